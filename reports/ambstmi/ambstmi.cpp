/*
 * Values the stock of the articles and lists it with a closing total. The constructor connects the
 * controls, `avviata` fills the choices, and a chosen valuation or a click on `chk` runs
 * `elaborainventario`, which goes through the articles again with the current filter. The
 * recalculation has period quantities computed for the articles, sets `ricalcolo_` and refills the
 * list, so later fills take the final quantity from that result. Each article row carries its sort
 * keys and record number in hidden columns beside the shown cells.
 */
#include "reports/ambstmi/ambstmi.h"

#include "common/archives/period_stock.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"
#include "reports/ambstmi/program.h"

namespace ambstmi {

using amb::records::RecArticolo;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr int keyEnter = 13;
// The hidden sort keys: code, description, category name; then the record number.
constexpr int chiaveCodice = 7;
// Written for article rows only; the total row leaves this cell unset.
constexpr int colonnaRecord = 10;

// The order fixes the column numbers `elaborainventario` writes to: the four entries of width -1
// are columns 7 to 10, the sort keys and the record number.
const std::array<GridColumn, 11> griglia{{{"Articolo", 2200},
                                          {"Descrizione", 6750},
                                          {"C.M", 500},
                                          {"Q.tà iniziale", 1250, forms::Alignment::Right},
                                          {"Q.tà finale", 1250, forms::Alignment::Right},
                                          {"Val.unitario", 1250, forms::Alignment::Right},
                                          {"Val.totale", 0, forms::Alignment::Right},
                                          {"", -1},
                                          {"", -1},
                                          {"", -1},
                                          {"", -1}}};

// One entry for each of the grid's first seven columns, in the same order; the hidden columns have
// none.
const std::array<ListingColumn, 7> colonneInventario{{{"Articolo", 15, 0},
                                                      {"Descrizione", 30, 0},
                                                      {"C.M", 4, 0},
                                                      {"Q.ta iniziale", 10, 2},
                                                      {"Q.ta finale", 10, 2},
                                                      {"Val.unitario", 10, 5},
                                                      {"Val.totale", 10, 1}}};

// The position here is the `tipo` given to `costoUnitario`: choosing the third entry gives 2, the
// purchase price. Reordering the captions would pair them with the wrong cost.
constexpr std::array<const char*, 3> valutazioni{"Inventario valorizzato al valore medio",
                                                 "Inventario valorizzato al costo iniziale",
                                                 "Inventario valorizzato al costo ultimo"};

} // namespace

// Any `tipo` other than 1 and 2 gives the average value.
double costoUnitario(int tipo, const RecArticolo& a)
{
    return tipo == 1 ? a.valoreunitario : tipo == 2 ? a.prezzoacquisto : a.valoremedio;
}

Ambstmi::Ambstmi(Program& program) : FrameWindow(program)
{
    // The grid ends above the sort buttons.
    elenco.move(240, 420, 14475, 5745);
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(8940, 7380, 615, 285);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    // Setting the key to 0 swallows Enter; other keys pass unchanged.
    fornitore.KeyPress = [](int& key) {
        if (key == keyEnter)
            key = 0;
    };
    // The button joins the frame's array, so its events arrive through the handlers shared with
    // the bar. That is why each handler below treats index 5 apart.
    forms::ImageButton& ricalcola = bottone.load(5);
    ricalcola.move(4920, 6900, 795, 300);
    ricalcola.setCaption("Esegui");
    ricalcola.setVisible(true);
    // The recalculation's button sinks by 10 twips while pressed, the bar's as the frame says.
    auto giu = bottone.MouseDown;
    auto su = bottone.MouseUp;
    bottone.MouseDown = [this, giu](int i, int b, int s, int x, int y) {
        if (i == 5)
            bottone[5].setTop(6910);
        else if (giu)
            giu(i, b, s, x, y);
    };
    bottone.MouseUp = [this, su](int i, int b, int s, int x, int y) {
        if (i == 5)
            bottone[5].setTop(6900);
        else if (su)
            su(i, b, s, x, y);
    };
    // The frame's handler is copied before the assignment replaces it; without the copy the bar's
    // other buttons would lose their action.
    auto clic = bottone.Click;
    bottone.Click = [this, clic](int i) {
        if (i == 5)
            ricalcolagiacenze();
        else
            clic(i);
    };
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
    // Set before `Click` is connected below, so the starting value cannot run a fill from here.
    chk.setValue(1);
    // The category column is too narrow for a longer caption.
    for (int i = 0; i < 7; ++i)
        srx[i].setCaption(i < 2 ? "Riordina" : i == 2 ? "R" : "");
    Combo1.Click = [this] { elaborainventario(); };
    chk.Click = [this] { elaborainventario(); };
    // Buttons 0 to 2 sort by hidden columns 7 to 9: button 1 gives 7 + 1 = 8, the description. The
    // others only move the focus.
    srx.Click = [this](int i) {
        if (i <= 2)
            riordina(chiaveCodice + i, forms::SortMode::GenericAscending);
        t_inizio.setFocus();
    };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    t_fine.KeyPress = [this](int& key) {
        if (key != keyEnter)
            return;
        key = 0;
        Text3.setFocus();
    };
}

std::span<const GridColumn> Ambstmi::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstmi::colonneStampa() const
{
    return colonneInventario;
}

std::span<forms::DatePicker* const> Ambstmi::date()
{
    // The returned span points into this member, so the array has to outlive the call; a local one
    // would leave it dangling.
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void Ambstmi::avviata()
{
    Combo1.clear();
    for (const char* v : valutazioni)
        Combo1.addItem(v);
    categorie_ = amb::reportprogram::caricacategorie(program_, Combo0[0]);
    disponipulsanti(srx);
    // Comes last because the `Click` of `Combo1` fills the list, which uses the categories loaded
    // above.
    Combo1.setListIndex(0);
}

amb::reportprogram::ArticleFilter Ambstmi::filtro() const
{
    // The boxes are read at each call, so a fill uses what they hold at that moment.
    return amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                                 Text3.text(), Combo0[0].listIndex());
}

void Ambstmi::elaborainventario()
{
    beginFill();
    // With nothing chosen the index is -1, which becomes valuation 0.
    const int tipo = std::max(0, Combo1.listIndex());
    const bool giacenti = chk.value() == 1;
    const amb::printing::Settings& st = program_.settings();
    // Unreadable counters give a count of 0.
    const long count = program_.leggicontatori() ? program_.contatori[0] : 0;
    double totale = 0, totalequantita = 0;
    std::string failed;
    const bool letti = amb::reportprogram::elencaArticoli(
        program_.files(), count, filtro(),
        [&](long n, const RecArticolo& a) {
            // Before a recalculation, 7 available and 3 committed give a final quantity of 10;
            // afterwards the period quantity is taken instead.
            const double finale = ricalcolo_ == 1 ? a.giacenzaperiodo : a.disponibile + a.impegnato;
            if (giacenti && finale == 0)
                return true;
            // A negative row means no row was obtained, and the callback returns false; a skipped
            // article returns true like a listed one.
            const int r = nextRow(1);
            if (r < 0)
                return false;
            const double costo = costoUnitario(tipo, a);
            // Rounded row by row before summing: if amounts went to cents, three values of 0.333
            // would total 0.99, not 1.00.
            const double valore = amb::printing::arrotimporto(st, costo * finale);
            const std::string categoria = amb::reportprogram::nomeCategoria(categorie_, a);
            elenco.setTextMatrix(r, colonnaRecord, std::to_string(n));
            elenco.setTextMatrix(r, 7, a.codice);
            elenco.setTextMatrix(r, 8, a.descrizione);
            elenco.setTextMatrix(r, 9, categoria);
            elenco.setTextMatrix(r, 0, a.codice);
            elenco.setTextMatrix(r, 1, a.descrizione);
            elenco.setTextMatrix(r, 2, categoria);
            elenco.setTextMatrix(r, 3, amb::printing::formquantita(st, a.qtainiziale));
            elenco.setTextMatrix(r, 4, amb::printing::formquantita(st, finale));
            elenco.setTextMatrix(r, 5, amb::printing::formprezzo(st, costo));
            elenco.setTextMatrix(r, 6, amb::printing::formimporto(st, valore));
            // The total is the sum of the rounded values the rows show.
            totale += valore;
            totalequantita += finale;
            return true;
        },
        failed);
    const int r = nextRow();
    if (r > 0) {
        elenco.setTextMatrix(r, 1, "Valore complessivo");
        elenco.setTextMatrix(r, 4, amb::printing::formimporto(st, totalequantita));
        elenco.setTextMatrix(r, 6, amb::printing::formimporto(st, totale));
        // Fills the sort keys so that in ascending order the total stays below ordinary texts:
        // "A10" comes before "zzzzzz".
        for (int c = 7; c <= 9; ++c)
            elenco.setTextMatrix(r, c, "zzzzzz");
    }
    // The fill is closed before a read error is reported, so the rows obtained so far stay listed
    // with their total.
    endFill(program_.valori().righeMinime);
    if (!letti)
        forms::showFileError(app(), program_.err(), failed);
}

// Once set here, `ricalcolo_` is not put back to 0 by this class, so changing the dates alone does
// not alter the quantities shown; the recalculation must be run again.
void Ambstmi::ricalcolagiacenze()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    const std::string from = amb::report::periodKey(text1[0]);
    const std::string to = amb::report::periodKey(text1[1]);
    auto& files = program_.files();
    const long count = program_.leggicontatori() ? program_.contatori[0] : 0;
    const auto result =
        amb::archives::ricalcolaperiodo(files.art, files.mag, files.tot, count, from, to);
    // The pointer is restored before a message can open.
    app().setMousePointer(forms::MousePointer::Default);
    if (!result.failed.empty())
        forms::showFileError(app(), program_.err(), result.failed);
    // A run that wrote nothing leaves the final quantity as it was.
    if (result.ok || result.failed != files.mag.path())
        ricalcolo_ = 1;
    // Runs after a failure too, so the list is refilled in either case.
    elaborainventario();
}

} // namespace ambstmi
