/*
 * Computes the simplified statement on request and lays it out in the window's grid. The start
 * reads the tables into `parametri_`, which must be filled before anything is computed; from then
 * on the start itself, the clicks and elabora all go through elaborabilancino. That gathers the
 * period into `bilancino_` with sommabilancino and hands it to riepilogo or dettaglio, which write
 * the rows. The `dett` box decides both the columns and which of the two runs, so columns and rows
 * have to change together.
 */
#include "reports/ambblc/ambblc.h"

#include "common/ambstis/ambstis.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambblc/program.h"

namespace ambblc {

using amb::records::RecCliente;
using amb::records::RecFornitore;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// riepilogo and dettaglio write by column index, so the order here is tied to theirs. "Deducibile"
// has width 0 in this grid but 10 in the listing below, which is why its cells are filled all the
// same; "Totale" in the detail is a like case.
const std::array<GridColumn, 7> grigliaRiepilogo{{{"Ricavi", 5260},
                                                  {"Importo", 1200, forms::Alignment::Right},
                                                  {"Costi", 5260},
                                                  {"Importo", 1200, forms::Alignment::Right},
                                                  {"Deducibile", 0, forms::Alignment::Right},
                                                  {"", -1},
                                                  {"", -1}}};
const std::array<GridColumn, 7> grigliaDettaglio{{{"Bilancio", 4750},
                                                  {"Fattura", 1200},
                                                  {"Data", 1000},
                                                  {"Cliente/Fornitore", 4750},
                                                  {"Importo", 1200, forms::Alignment::Right},
                                                  {"Totale", 0, forms::Alignment::Right},
                                                  {"", -1}}};

const std::array<ListingColumn, 5> stampaRiepilogo{{{"Ricavi", 27, 0},
                                                    {"Importo", 10, 1},
                                                    {"Costi", 27, 0},
                                                    {"Importo", 10, 1},
                                                    {"Deducibile", 10, 1}}};
const std::array<ListingColumn, 6> stampaDettaglio{{{"Bilancio", 18, 0},
                                                    {"Fattura", 7, 0},
                                                    {"Data", 7, 0},
                                                    {"Cliente/Fornitore", 24, 0},
                                                    {"Importo", 8, 1},
                                                    {"Totale", 8, 1}}};

const char* const differenza = "Differenza tra ricavi e costi deducibili";

} // namespace

// A click on `dett` sets the columns before computing, because the rows that follow are written
// for the new layout. `nondett` changes amounts only and leaves the columns alone. `escludi` gets
// no handler here: its state is read at the next computation.
Ambblc::Ambblc(Program& program) : FrameWindow(program)
{
    text1.KeyPress = [this](int i, int& key) { scegliperiodo(i, key); };
    text1.LostFocus = [this](int i) {
        text1[i].setText(
            amb::ambstis::checkedDateText(text1[i].text(), vb::today(program_.install()).format()));
    };
    dett.Click = [this] {
        impostagrigliabil();
        elaborabilancino();
    };
    nondett.Click = [this] { elaborabilancino(); };
}

std::span<const GridColumn> Ambblc::colonne() const
{
    return dett.value() != 0 ? std::span<const GridColumn>(grigliaDettaglio)
                             : std::span<const GridColumn>(grigliaRiepilogo);
}

std::span<const ListingColumn> Ambblc::colonneStampa() const
{
    return dett.value() != 0 ? std::span<const ListingColumn>(stampaDettaglio)
                             : std::span<const ListingColumn>(stampaRiepilogo);
}

// The array is a member because the span returned points into it and must outlive the call.
std::span<forms::DatePicker* const> Ambblc::date()
{
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void Ambblc::avviata()
{
    // Without its tables the statement would name no position: nothing is computed then.
    if (!leggeparametribil())
        return;
    elaborabilancino();
}

// The tables come first, since the default takings columns are derived from them. `parametri_` is
// assigned only after both reads have succeeded, so a failure leaves its earlier content.
bool Ambblc::leggeparametribil()
{
    // Read here rather than through the program's caricatabelle, so that tables that cannot be
    // read stop the start (told naming the file) instead of giving a statement of no positions.
    const std::string tab = program_.companyFile("ambrelo.tab");
    // Starts from empty tables, so that nothing of an earlier reading remains.
    program_.tabelle() = amb::archives::CodeTables();
    // Only a file that cannot be read stops here; any other status goes on with what the tables
    // hold.
    if (program_.tabelle().leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        return forms::showFileError(app(), tab);
    const std::string path = program_.companyFile("ambrelo.itc");
    auto itc = amb::archives::ColonneCorrispettivi::predefinite(program_.tabelle());
    vb::Err err;
    if (!itc.leggi(err, path))
        return forms::showFileError(app(), err, path);
    // The namespace is spelled out because the method's own name hides the free function.
    parametri_ = ambblc::leggeparametribil(program_.tabelle(), itc);
    return true;
}

void Ambblc::impostagrigliabil()
{
    impostaColonne(colonne());
}

void Ambblc::scegliperiodo(int index, int& keyAscii)
{
    amb::report::periodKeyPress(text1, index, keyAscii);
}

// Takes the result of nextRow as it comes: a row number of 0 or below writes nothing, so the
// callers need not test it before each cell.
void Ambblc::put(int r, int col, const std::string& v)
{
    if (r > 0)
        elenco.setTextMatrix(r, col, v);
}

bool Ambblc::nonZero(double v) const
{
    // At the cent: the sums of an invoice and of its credit note that cancel out are no amount.
    return amb::printing::arrotimporto(program_.settings(), v) != 0;
}

std::string Ambblc::importo(double v) const
{
    return amb::printing::formimporto(program_.settings(), v);
}

void Ambblc::elaborabilancino()
{
    // A call that arrives while another is running is dropped; it would reset `bilancino_` and the
    // grid under the one still filling them. Each way out below must release the flag.
    if (inCorso_)
        return;
    inCorso_ = true;
    beginFill();
    auto& files = program_.files();
    Archivi archivi{files.tot, files.fte, files.f2e, files.ftr, files.f2r};
    const Periodo periodo{amb::report::periodKey(text1[0]), amb::report::periodKey(text1[1])};
    vb::Err& err = program_.err();
    // The summary shows the positions' sums only: the documents' parts are kept for the detail.
    const bool conDettaglio = dett.value() != 0;
    if (!sommabilancino(err, program_.settings(), archivi, program_.install(), program_.company,
                        periodo, parametri_, nondett.value() == 1, bilancino_, conDettaglio)) {
        // The gathering may have stopped halfway, so its partial sums are thrown away. The grid is
        // closed and the flag released before the error is shown, and `err` is cleared afterwards
        // because the program shares it with later operations.
        bilancino_ = Bilancino{};
        endFill(program_.valori().righeMinime);
        inCorso_ = false;
        forms::showFileError(app(), err);
        err.clear();
        return;
    }
    // With the box ticked n is 98 instead of 100. The sums of 99 and 100 are still gathered; the
    // limit acts only when rows are written.
    const int n = escludi.value() == 1 ? voci - 2 : voci;
    if (!conDettaglio)
        riepilogo(bilancino_, n);
    else
        dettaglio(bilancino_, n);
    endFill(program_.valori().righeMinime);
    inCorso_ = false;
}

// Lists a position when its revenue or its cost is not zero at the cent, and totals just the
// positions listed. The number given to nextRow follows the rows still to come: after
// "Corrispettivi", at 4, there can be the exempt takings, a blank row, the totals and the
// difference. A row added near the foot therefore shifts the numbers above it.
void Ambblc::riepilogo(const Bilancino& b, int n)
{
    double ricavi = 0, costi = 0, deducibili = 0;
    for (int v = 1; v <= n; ++v) {
        const auto& riga = b.importi[static_cast<size_t>(v)];
        if (!nonZero(riga[0]) && !nonZero(riga[1]))
            continue;
        const int r = nextRow(5);
        put(r, 0, parametri_.ricavo[static_cast<size_t>(v)]);
        put(r, 1, importo(riga[0]));
        put(r, 2, parametri_.costo[static_cast<size_t>(v)]);
        put(r, 3, importo(riga[1]));
        put(r, 4, importo(riga[2]));
        ricavi += riga[0];
        costi += riga[1];
        deducibili += riga[2];
    }
    // The takings with VAT have their row even at zero; those without VAT get one only when there
    // is an amount.
    int r = nextRow(4);
    put(r, 0, "Corrispettivi");
    put(r, 1, importo(b.importi[corrispettiviIva][0]));
    ricavi += b.importi[corrispettiviIva][0];
    if (nonZero(b.importi[corrispettiviEsenti][0])) {
        r = nextRow(3);
        put(r, 0, "Importi registrati nei corrispettivi non soggetti ad iva ");
        put(r, 1, importo(b.importi[corrispettiviEsenti][0]));
        ricavi += b.importi[corrispettiviEsenti][0];
    }
    nextRow(2);
    r = nextRow(1);
    put(r, 0, "Totale ricavi");
    put(r, 1, importo(ricavi));
    put(r, 2, "Totale costi");
    put(r, 3, importo(costi));
    put(r, 4, importo(deducibili));
    // Compared at the cent, so that sums of amounts that balance show no difference.
    const double diff = amb::printing::arrotimporto(program_.settings(), ricavi - deducibili);
    // The sign picks the side: revenues of 1000 against deductible costs of 800 put 200 under the
    // revenues, while 1000 against 1200 puts 200, made positive, under the costs. At zero there is
    // no row.
    if (diff > 0) {
        r = nextRow();
        put(r, 0, differenza);
        put(r, 1, importo(diff));
    } else if (diff < 0) {
        r = nextRow();
        put(r, 2, differenza);
        put(r, 3, importo(-diff));
    }
}

// Writes each position's documents, then its total, revenues first and costs after. Names are
// looked up while the rows are written, and a failed lookup does not stop the filling.
void Ambblc::dettaglio(const Bilancino& b, int n)
{
    auto& files = program_.files();
    vb::Masters<RecCliente, &RecCliente::ragsoc1> clienti(files.cli);
    vb::Masters<RecFornitore, &RecFornitore::nome> fornitori(files.forn);
    // The rows of the documents under one position; false when none fell under it.
    auto righe = [&](int lato, int v, const std::string& testo) {
        const auto& parti = b.dettaglio[static_cast<size_t>(lato)][static_cast<size_t>(v)];
        bool prima = true;
        for (const RigaDettaglio& d : parti) {
            const int r = nextRow(12);
            // Leaving before `prima` is cleared makes the lambda return false when not even the
            // first document got a row, and the caller then writes no total for it.
            if (r < 0)
                break;
            if (prima)
                put(r, 0, testo);
            prima = false;
            put(r, 1, d.numero);
            put(r, 2, vb::shownFromYmd(d.data));
            // `numcli` holds a customer number on the issued side and a supplier number on the
            // received side, so `lato` has to choose the archive.
            put(r, 3, lato == 0 ? clienti(d.numcli).ragsoc1 : fornitori(d.numcli).nome);
            put(r, 4, importo(d.importo));
        }
        return !prima;
    };
    double ricavi = 0, costi = 0, deducibili = 0;
    put(nextRow(12), 0, "R I C A V I");
    nextRow(12);
    for (int v = 1; v <= n; ++v) {
        const auto& riga = b.importi[static_cast<size_t>(v)];
        const std::string& testo = parametri_.ricavo[static_cast<size_t>(v)];
        // The sum is tested first, as righe writes rows while it runs. An invoice of 100 and its
        // credit note of -100 under one position leave 0, so neither document is listed.
        if (!nonZero(riga[0]) || !righe(0, v, testo))
            continue;
        const int r = nextRow(11);
        put(r, 3, "Totale " + testo);
        put(r, 5, importo(riga[0]));
        nextRow(11);
        ricavi += riga[0];
    }
    int r = nextRow(10);
    put(r, 0, "Corrispettivi");
    put(r, 5, importo(b.importi[corrispettiviIva][0]));
    ricavi += b.importi[corrispettiviIva][0];
    if (nonZero(b.importi[corrispettiviEsenti][0])) {
        r = nextRow(9);
        put(r, 0, "Importi corrispettivi non soggetti ad iva");
        put(r, 5, importo(b.importi[corrispettiviEsenti][0]));
        ricavi += b.importi[corrispettiviEsenti][0];
    }
    nextRow(8);
    r = nextRow(7);
    put(r, 0, "Totale Ricavi");
    put(r, 5, importo(ricavi));
    nextRow(6);
    put(nextRow(5), 0, "C O S T I");
    nextRow(4);
    // The costs of every position, 99 and 100 among them.
    for (int v = 1; v <= voci; ++v) {
        const auto& riga = b.importi[static_cast<size_t>(v)];
        const std::string& testo = parametri_.costo[static_cast<size_t>(v)];
        if (!nonZero(riga[1]) || !righe(1, v, testo))
            continue;
        r = nextRow(4);
        put(r, 3, "Totale " + testo + "/Quota deducibile");
        // Column 4 holds the full cost and column 5 the deductible share; only the latter enters
        // the final difference.
        put(r, 4, importo(riga[1]));
        put(r, 5, importo(riga[2]));
        nextRow(4);
        costi += riga[1];
        deducibili += riga[2];
    }
    r = nextRow(2);
    put(r, 0, "Totale Costi/Totale costi deducibili");
    put(r, 4, importo(costi));
    put(r, 5, importo(deducibili));
    nextRow(1);
    r = nextRow();
    put(r, 0, differenza);
    // Unlike the summary, the detail always writes this row, with its sign and even at zero.
    put(r, 5, importo(amb::printing::arrotimporto(program_.settings(), ricavi - deducibili)));
    // A failed reading of names is told once, after the rows are in place, and not at each
    // document.
    if (clienti.failed() || fornitori.failed()) {
        forms::showFileError(app(), program_.err());
        program_.err().clear();
    }
}

} // namespace ambblc
