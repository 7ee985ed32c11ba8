/*
 * Runs the common life of a report: opening the archives it names, reading its counters, loading
 * the window and printing the marked rows. The window's load handler starts the program first and
 * goes on only if that succeeds; it then builds the grid, presets the dates and hands over to the
 * derived window. The printout takes from the grid only which rows to print and their record
 * numbers, and gets the cell texts through the callbacks of the chosen columns. A read failure is
 * shown to the user with the name of the file.
 */
#include "common/reportprogram/report_program.h"

#include "common/docedit/grid_sort.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::reportprogram {

namespace {

// The spaces added around both strings make this a whole-word test: in "tot cli" the extension
// "cli" is found, but "cl" is not. Names must therefore be separated by spaces, and an empty list
// matches no extension.
bool listed(const std::string& archivi, const char* ext)
{
    return (" " + archivi + " ").find(std::string(" ") + ext + " ") != std::string::npos;
}

} // namespace

// Opens just the archives listed in `archivi`; the others stay as they were. close() makes no such
// distinction and goes through them all, so an archive added here needs its line there too.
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
    if (listed(archivi, "ric"))
        ric.open(path("ric"));
    if (listed(archivi, "bol"))
        bol.open(path("bol"));
    if (listed(archivi, "tmp"))
        tmp.open(path("tmp"));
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
    tmp.close();
    ric.close();
    bol.close();
    fte.close();
    f2e.close();
    ftr.close();
    f2r.close();
}

ReportProgram::ReportProgram(forms::Host& host, vb::Installation install, std::string arguments,
                             const ReportValues& values)
    : Skeleton(host, std::move(install), std::move(arguments)), valori_(values)
{
    // open() chooses the archives by this list, so it is set at construction, before
    // avviaProgramma can run.
    files().archivi = values.archivi;
}

bool ReportProgram::avviaProgramma()
{
    if (!avvia())
        return false;
    if (!openArchives())
        return false;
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
        // Only a failed read stops the loop, leaving the later counters unchanged. A record that
        // is merely not found is no error: its counter takes the count that `c` holds after the
        // read.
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
    // Form_Load calls virtual methods such as colonne() and avviata(). It is attached as a handler
    // because a call from this constructor would not reach the overrides of the derived window.
    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
}

void FrameWindow::Form_Load()
{
    if (!program_.avviaProgramma())
        return;
    loadFrame(colonne(), false);
    std::span<forms::DatePicker* const> d = date();
    // The first two pickers are the period. Further ones take the start date, so with four pickers
    // the third and fourth repeat the first; a window with fewer than two keeps its dates
    // untouched.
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
    // A negative width marks a column that gets no button, while zero still counts: widths 1200, 0
    // and -1 give 2.
    const int visible = static_cast<int>(std::count_if(
        cols.begin(), cols.end(), [](const report::GridColumn& c) { return c.larghezza >= 0; }));
    docedit::dispostipulsanti(elenco, srx, visible);
}

void FrameWindow::stampaColonneScelte(int modo, const ChosenColumns& c)
{
    const auto destination =
        modo == 1 ? report::Destination::PrintFile : report::Destination::Printer;
    printing::Settings& s = settings();
    const ReportValues& v = program_.valori();
    vb::Err err;
    // The layout is read before the print job is created, so an unreadable file leaves no printout
    // begun.
    const std::optional<report::ColumnLayout> layout =
        report::ColumnLayout::perStampa(err, c.file, c.predefinito);
    // The layout chosen for the printout cannot be read: printing the default columns in its
    // place would print what the person did not choose.
    if (!layout) {
        forms::showFileError(app(), err, c.file);
        return;
    }
    report::ListingPrint job(app(), program_.install(), s, destination, v.titoloDomanda);
    if (!job.started())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    // `scelte` and `colonne` keep the same order, so index k pairs a printed column with its cell
    // in the row loop below.
    const std::vector<report::LayoutColumn> scelte = layout->colonneStampate(c.codici);
    std::vector<report::ListingColumn> colonne;
    for (const report::LayoutColumn& l : scelte)
        colonne.push_back(c.colonna(l.codice, l.larghezza));
    job.setColumns(colonne);
    bool letti = true;
    for (int r = 1; r < righe(); ++r) {
        if (!stampaRiga(r))
            continue;
        const long n = static_cast<long>(vb::val(elenco.textMatrix(r, c.colonnaRecord)));
        const vb::ReadStatus st = c.leggi(n);
        // A failed read ends the printout, whereas a record that is not found only drops its row.
        if (st == vb::ReadStatus::Failed) {
            letti = false;
            break;
        }
        if (st != vb::ReadStatus::Found)
            continue;
        // The print cells count from 1: the first chosen column, k = 0, goes into tabstampa[1].
        for (size_t k = 0; k < scelte.size(); ++k)
            s.tabstampa[k + 1].testo = c.cella(scelte[k].codice, n, job.report());
        job.row(v.titoloStampa);
    }
    // The job is finished and the pointer restored even after a failed read, before the message
    // appears. Rows already passed to the job are not withdrawn.
    const bool complete = job.finish(v.titoloStampa);
    app().setMousePointer(forms::MousePointer::Default);
    if (!letti) {
        forms::showFileError(app(), program_.err(), c.archivio);
        return;
    }
    // The PDF program starts only for a print file whose job finished completely.
    if (destination != report::Destination::PrintFile || !complete)
        return;
    report::startPdfProgram(app(), program_.install(), program_.runProgram, vb::trim(s.config[7]),
                            v.filePdf);
}

// The handlers keep references to the text boxes, which must live as long as the handlers can
// fire. `srx` needs at least `pulsanti` elements.
void FrameWindow::filtriarticoli(forms::TextBox& t_inizio, forms::TextBox& t_fine,
                                 forms::TextBox& Text3, forms::ComboBox& categoria,
                                 forms::ControlArray<forms::CommandButton>& srx, int pulsanti,
                                 int chiave, forms::SortMode mode)
{
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    categoria.setStyle(forms::ComboBox::Style::DropDownList);
    for (int i = 0; i < pulsanti; ++i)
        srx[i].setCaption(i < 2 ? "Riordina" : i == 2 ? "R" : "");
    srx.Click = [this, &t_inizio, chiave, mode](int i) {
        // Buttons 0 to 2 sort on consecutive columns from `chiave`: with `chiave` 1, button 2
        // sorts column 3. Later buttons, which have blank captions, only return the focus to the
        // first box.
        if (i <= 2)
            riordina(chiave + i, mode);
        t_inizio.setFocus();
    };
    t_inizio.KeyPress = [&t_fine](int& key) { t_inizio_KeyPress(t_fine, key); };
    t_fine.KeyPress = [&Text3](int& key) { t_fine_KeyPress(Text3, key); };
}

} // namespace amb::reportprogram
