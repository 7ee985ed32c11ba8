/*
 * Fills a grid with the register's delivery notes whose date falls between two date boxes, and
 * describes the same list for printing. Loading sets up the columns, puts the current year into
 * the boxes and runs the first fill. Each fill reads both boxes again, scans the register from
 * record 1 up to the count held in the counters file, and takes customer names through a cache
 * that lives for that fill only. The sort buttons reorder the rows already in the grid without
 * reading the files again.
 */
#include "sales/ambble/ambbles.h"

#include "common/docedit/grid_sort.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/program.h"

#include <array>

namespace ambble {

using amb::records::CounterSlot;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr std::array<GridColumn, 6> colonne = {{{"DDT", 1000, forms::Alignment::Right},
                                                {"Data", 1000},
                                                {"Cliente", 9400},
                                                {"Status", 0},
                                                {"", -1},
                                                {"", -1}}};
constexpr std::array<ListingColumn, 4> stampate = {
    {{"DDT", 7, 0}, {"Data", 7, 0}, {"Cliente", 35, 0}, {"Status", 11, 0}}};

// "dd/mm/yyyy" as the stored "yyyymmdd".
std::string memorizzata(const std::string& shown)
{
    // Positions count from 1: "05/03/2024" gives "2024" + "03" + "05", that is "20240305". With
    // the year first, comparing two such strings as text also compares their dates.
    return vb::mid(shown, 7, 4) + vb::mid(shown, 4, 2) + vb::mid(shown, 1, 2);
}

} // namespace

Ambbles::Ambbles(Program& program)
    : ReportWindow(program.reportContext(), "ambbles", "Elenco documenti di trasporto"),
      program_(program)
{
    elenco.setHeight(6135);
    etichetta[0].setCaption("Dalla data");
    etichetta[1].setCaption("Alla data");
    for (int i = 0; i < srx.count(); ++i) {
        srx[i].setCaption(i < 3 ? "Riordina" : " ");
        srx[i].setFontSize(7);
    }
    Load = [this] { Form_Load(); };
    srx.Click = [this](int i) {
        riordinaddtelenco(app(), elenco, righe(), i, settings().generale);
        elenco.setFocus();
    };
    showOnClose(program.ambble());
}

void Ambbles::Form_Load()
{
    loadFrame(colonne);
    colonneddt(elenco);
    // Here the offset counts from 0, so "31/12/2024" yields "2024".
    const std::string anno = vb::today(program_.install()).format().substr(6, 4);
    text[0].setText("01/01/" + anno);
    text[1].setText("31/12/" + anno);
    amb::docedit::dispostipulsanti(elenco, srx, srx.count());
    // Must come after the two dates are set, because the fill takes its period from those boxes.
    elabora();
}

void Ambbles::elabora()
{
    BleFiles& f = program_.files();
    beginFill();
    const std::string dal = memorizzata(text[0].text());
    const std::string al = memorizzata(text[1].text());
    const long count = f.tot.read(CounterSlot::DocumentiTrasporto).count;
    const long clienti = f.tot.read(CounterSlot::Clienti).count;
    // The register read in runs, each customer once. A record that cannot be read is said
    // naming its file and the list stops before it.
    NomiClienti nomi(f.cli, clienti);
    bool clienteLetto = true;
    amb::records::RecDdt d;
    const bool letto =
        vb::scan(f.bol, 1, count, [&](long i, vb::RecordBytes<amb::records::RecDdt> m) {
            membririgaddt(m, d);
            // Both ends of the period are included; returning true skips this record and goes on
            // with the scan, while false below ends it.
            if (d.data < dal || d.data > al)
                return true;
            const int r = nextRow();
            if (r < 0)
                return false;
            clienteLetto = rigaddt(nomi, elenco, r, i, d);
            return clienteLetto;
        });
    // A failed register read takes precedence, so at most one error box appears per fill.
    if (!letto)
        forms::showArchiveError(app(), f.bol);
    else if (!clienteLetto)
        forms::showArchiveError(app(), f.cli);
    // Reached after a failure too, so the fill begun above is closed on every path.
    endFill(26);
}

amb::report::ReportWindow::PrintSpec Ambbles::printSpec() const
{
    return {stampate, "Elenco documenti di trasporto", "Stampa elenco documenti di trasporto",
            "elencoddt.pdf"};
}

} // namespace ambble
