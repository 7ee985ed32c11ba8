/*
 * Lists, for the articles that pass the filters, either their stock figures or what must be
 * reordered. The index of Combo1 is the shared switch: it selects the grid captions, the cells,
 * the print columns and the print title. Choosing a kind runs Combo1_Click, which relabels the
 * grid and calls elaborascorte; that reads the articles, and scorteArticolo turns each into five
 * cells or drops it, with riordino rounding the shortfall to packs.
 */
#include "reports/ambstmr/ambstmr.h"

#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"
#include "reports/ambstmr/program.h"

#include <cmath>

namespace ambstmr {

using amb::records::RecArticolo;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr int keyEnter = 13;

// The captions of columns 3 to 7 are placeholders that Combo1_Click overwrites. Column 8 has no
// caption and carries the article's number.
const std::array<GridColumn, 9> griglia{{{"Articolo", 2200},
                                         {"Descrizione", 5300},
                                         {"C.M", 500},
                                         {"Disponibile", 1250, forms::Alignment::Right},
                                         {"Impegnato", 1250, forms::Alignment::Right},
                                         {"Totale", 1250, forms::Alignment::Right},
                                         {"Ordini clienti", 1250, forms::Alignment::Right},
                                         {"Ordini fornitori", 0, forms::Alignment::Right},
                                         {"", -1}}};

// One entry for each of grid columns 0 to 7, in the same order; the article number in column 8 has
// no entry.
const std::array<ListingColumn, 8> stampaRiordini{{{"Articolo", 13, 0},
                                                   {"Descrizione", 27, 0},
                                                   {"C.M", 4, 0},
                                                   {"Disponibilità", 10, 2},
                                                   {"Sc.minima", 10, 2},
                                                   {"Pz.confez.", 10, 2},
                                                   {"Riordino", 10, 2},
                                                   {"Valore", 11, 1}}};
const std::array<ListingColumn, 8> stampaGiacenze{{{"Articolo", 13, 0},
                                                   {"Descrizione", 27, 0},
                                                   {"C.M", 4, 0},
                                                   {"Giacenza", 10, 2},
                                                   {"Impegnato", 10, 2},
                                                   {"Totale", 10, 2},
                                                   {"Ord.clienti", 10, 2},
                                                   {"Ord.fornitori", 11, 2}}};

// Row 0 serves the reorder analysis, row 1 the stock analysis. The captions must keep the order of
// the cells that scorteArticolo returns.
const std::array<std::array<const char*, 5>, 2> intestazioni{
    {{"Giacenza", "Scorta minima", "Pz.confezione", "Riordino", "Valore"},
     {"Disponibile", "Impegnato", "Totale", "Ord.clienti", "Ord.fornitori"}}};

// Element i captions ordcli[i], which elaborascorte copies by position into Esame, so both orders
// must change together.
constexpr std::array<const char*, 3> esami{"Esamina anche ordini clienti",
                                           "Esamina anche ordini fornitori",
                                           "Esamina anche quantità impegnate"};

} // namespace

double riordino(double mancante, double pezzi)
{
    // Division by 0 would give infinity for a shortfall, and the final multiplication by 0 would
    // turn that into NaN.
    if (pezzi == 0)
        return 0;
    double x = mancante / pezzi;
    const double intero = std::round(x);
    // A shortfall of 25 in packs of 10 gives 2.5, so 3 packs and 30 pieces. A quotient of
    // 3.0000000001, off by rounding error, counts as 3; floor plus 1 alone would order a fourth
    // pack, even for an exact 3.
    x = std::abs(x - intero) < 1e-9 ? intero : std::floor(x) + 1;
    return x * pezzi;
}

std::optional<std::array<std::string, 5>> scorteArticolo(const amb::printing::Settings& st,
                                                         bool riordini, const Esame& esame,
                                                         const RecArticolo& a)
{
    // The stock analysis ignores `esame` and drops no article, whatever its quantities.
    if (!riordini)
        return std::array<std::string, 5>{
            amb::printing::formquantita(st, a.disponibile),
            amb::printing::formquantita(st, a.impegnato),
            amb::printing::formquantita(st, a.disponibile + a.impegnato),
            amb::printing::formquantita(st, a.ordinatoclienti),
            amb::printing::formquantita(st, a.ordinatofornitori)};
    // With 5 available, 3 ordered by customers, 10 ordered from suppliers and both order boxes
    // ticked, q is 5 - 3 + 10 = 12. Against a minimum stock of 20 the shortfall is 8, which packs
    // of 6 raise to a reorder of 12.
    double q = a.disponibile;
    if (esame.ordiniclienti)
        q -= a.ordinatoclienti;
    if (esame.ordinifornitori)
        q += a.ordinatofornitori;
    if (esame.impegnati)
        q += a.impegnato;
    // The test for a positive minimum keeps out articles without one even when customer orders
    // push q below 0. Past this line the shortfall is above 0.
    if (!(a.scortaminima > 0 && a.scortaminima > q))
        return std::nullopt;
    // Without pieces per pack the reorder and its value are not defined: left empty.
    const double r = riordino(a.scortaminima - q, a.pezziconfezione);
    // The value is that of the whole packs to order, not of the bare shortfall.
    const double valore = amb::printing::arrotimporto(st, r * a.prezzoacquisto);
    return std::array<std::string, 5>{
        amb::printing::formquantita(st, q), amb::printing::formquantita(st, a.scortaminima),
        amb::printing::formquantita(st, a.pezziconfezione), amb::printing::formquantita(st, r),
        amb::printing::formimporto(st, valore)};
}

Ambstmr::Ambstmr(Program& program) : FrameWindow(program)
{
    // The grid ends above the sort buttons.
    elenco.move(240, 420, 14475, 5715);
    // Text is declared with no elements, so filtro can read Text[1] only after this load.
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(6840, 6960, 700, 315);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
    for (int i = 0; i < 3; ++i)
        ordcli[i].setCaption(esami[static_cast<size_t>(i)]);
    // The category column is too narrow for a longer caption.
    for (int i = 0; i < 8; ++i)
        srx[i].setCaption(i < 2 ? "Riordina" : i == 2 ? "R" : "");
    Combo1.Click = [this] { Combo1_Click(); };
    // Only the text columns 0 to 2 are sorted. The others hold formatted numbers, which a string
    // sort would misplace, "10" before "9"; their buttons just move the focus.
    srx.Click = [this](int i) {
        if (i <= 2)
            riordina(i, forms::SortMode::StringAscending);
        t_inizio.setFocus();
    };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    t_fine.KeyPress = [this](int& key) {
        if (key != keyEnter)
            return;
        // As in VB, a key set to 0 is swallowed, so the box does not handle the Enter itself.
        key = 0;
        Text3.setFocus();
    };
}

std::span<const GridColumn> Ambstmr::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstmr::colonneStampa() const
{
    return Combo1.listIndex() == 0 ? std::span<const ListingColumn>(stampaRiordini)
                                   : std::span<const ListingColumn>(stampaGiacenze);
}

Ambstmr::PrintSpec Ambstmr::printSpec() const
{
    PrintSpec spec = FrameWindow::printSpec();
    spec.titolo = Combo1.listIndex() == 0 ? "Analisi riordini" : "Analisi giacenze";
    return spec;
}

void Ambstmr::avviata()
{
    Combo1.clear();
    Combo1.addItem("Analisi riordini");
    Combo1.addItem("Analisi giacenze");
    // The categories must be loaded before a kind is selected below, because filling the list
    // looks up names in categorie_.
    categorie_ = amb::reportprogram::caricacategorie(program_, Combo0[0]);
    disponipulsanti(srx);
    Combo1.setListIndex(0);
}

void Ambstmr::Combo1_Click()
{
    // An index of -1, nothing chosen, counts as the reorder analysis here and in elaborascorte.
    const bool riordini = Combo1.listIndex() <= 0;
    const auto& h = intestazioni[riordini ? 0 : 1];
    for (int c = 0; c < 5; ++c)
        elenco.setTextMatrix(0, 3 + c, h[static_cast<size_t>(c)]);
    // The boxes matter only to the reorder analysis, so the stock analysis hides them.
    for (int i = 0; i < 3; ++i)
        ordcli[i].setVisible(riordini);
    elaborascorte();
}

amb::reportprogram::ArticleFilter Ambstmr::filtro() const
{
    return amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                                 Text3.text(), Combo0[0].listIndex());
}

void Ambstmr::elaborascorte()
{
    beginFill();
    const bool riordini = Combo1.listIndex() <= 0;
    const Esame esame{ordcli[0].value() == 1, ordcli[1].value() == 1, ordcli[2].value() == 1};
    const amb::printing::Settings& st = program_.settings();
    // When the counters cannot be read the count is 0, so no articles are asked for.
    const long count = program_.leggicontatori() ? program_.contatori[0] : 0;
    std::string failed;
    const bool letti = amb::reportprogram::elencaArticoli(
        program_.files(), count, filtro(),
        [&](long n, const RecArticolo& a) {
            // The cells are computed before a row is taken, so an article that needs no reorder
            // leaves no blank line; returning true moves on to the next one.
            const auto celle = scorteArticolo(st, riordini, esame, a);
            if (!celle)
                return true;
            const int r = nextRow();
            if (r < 0)
                return false;
            elenco.setTextMatrix(r, 8, std::to_string(n));
            elenco.setTextMatrix(r, 0, a.codice);
            elenco.setTextMatrix(r, 1, a.descrizione);
            elenco.setTextMatrix(r, 2, amb::reportprogram::nomeCategoria(categorie_, a));
            for (int c = 0; c < 5; ++c)
                elenco.setTextMatrix(r, 3 + c, (*celle)[static_cast<size_t>(c)]);
            return true;
        },
        failed);
    // The fill is closed before any error is shown, so after a failed read the grid is still
    // completed, with the rows found so far.
    endFill(program_.valori().righeMinime);
    if (!letti)
        forms::showFileError(app(), program_.err(), failed);
}

} // namespace ambstmr
