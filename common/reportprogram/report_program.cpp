#include "common/reportprogram/report_program.h"

#include "common/docedit/grid_sort.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"

#include <algorithm>

namespace amb::reportprogram {

namespace {

bool listed(const std::string& archivi, const char* ext)
{
    return (" " + archivi + " ").find(std::string(" ") + ext + " ") != std::string::npos;
}

} // namespace

void AccountingFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    if (listed(archivi, "tot"))
        tot.open(path("tot"));
    if (listed(archivi, "con"))
        con.open(path("con"));
    if (listed(archivi, "mas"))
        mas.open(path("mas"));
    if (listed(archivi, "gio"))
        gio.open(path("gio"));
    if (listed(archivi, "art"))
        art.open(path("art"));
    if (listed(archivi, "sra"))
        sra.open(path("sra"));
    if (listed(archivi, "mag"))
        mag.open(path("mag"));
    if (listed(archivi, "cli"))
        cli.open(path("cli"));
    if (listed(archivi, "src"))
        src.open(path("src"));
    if (listed(archivi, "for"))
        forn.open(path("for"));
    if (listed(archivi, "srf"))
        srf.open(path("srf"));
    if (listed(archivi, "fte"))
        fte.open(path("fte"));
    if (listed(archivi, "f2e"))
        f2e.open(path("f2e"));
    if (listed(archivi, "ftr"))
        ftr.open(path("ftr"));
    if (listed(archivi, "f2r"))
        f2r.open(path("f2r"));
}

void AccountingFiles::close()
{
    tot.close();
    con.close();
    mas.close();
    gio.close();
    art.close();
    sra.close();
    mag.close();
    cli.close();
    src.close();
    forn.close();
    srf.close();
    fte.close();
    f2e.close();
    ftr.close();
    f2r.close();
}

ReportProgram::ReportProgram(forms::Host& host, vb::Installation install, std::string arguments,
                             const ReportValues& values)
    : Skeleton(host, std::move(install), std::move(arguments)), valori_(values)
{
    files().archivi = values.archivi;
}

bool ReportProgram::avviaProgramma()
{
    if (!avvia())
        return false;
    openArchives();
    leggicontatori();
    return true;
}

bool ReportProgram::leggicontatori()
{
    for (size_t i = 0; i < contatori.size(); ++i) {
        const auto& slot = valori_.contatori[i];
        if (!slot)
            continue;
        records::RecContatore c;
        if (files().tot.read(*slot, c) == vb::ReadStatus::Failed) {
            forms::showFileError(app(), err(), companyFile("ambrelo.tot"));
            return false;
        }
        contatori[i] = c.count;
    }
    return true;
}

FrameWindow::FrameWindow(ReportProgram& program)
    : report::ReportWindow(program.reportContext(), program.valori().nome,
                           program.valori().caption),
      program_(program)
{
    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
}

void FrameWindow::Form_Load()
{
    if (!program_.avviaProgramma())
        return;
    loadFrame(colonne(), false);
    std::span<forms::DatePicker* const> d = date();
    if (d.size() >= 2) {
        report::presetYear(*d[0], *d[1], program_.install());
        for (size_t i = 2; i < d.size(); ++i)
            d[i]->setText(d[0]->text());
    }
    avviata();
}

report::ReportWindow::PrintSpec FrameWindow::printSpec() const
{
    const ReportValues& v = program_.valori();
    return {colonneStampa(), v.titoloStampa, v.titoloDomanda, v.filePdf};
}

void FrameWindow::riordina(int col, forms::SortMode mode)
{
    docedit::riordina(app(), elenco, righe(), col, true, program_.settings().generale, -1, mode);
}

void FrameWindow::disponipulsanti(forms::ControlArray<forms::CommandButton>& srx)
{
    const auto cols = colonne();
    const int visible = static_cast<int>(std::count_if(
        cols.begin(), cols.end(), [](const report::GridColumn& c) { return c.larghezza >= 0; }));
    docedit::dispostipulsanti(elenco, srx, visible);
}

} // namespace amb::reportprogram
