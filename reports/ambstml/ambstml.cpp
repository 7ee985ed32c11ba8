/*
 * Fills the price list grid from the article archive, in one of nine kinds chosen in Combo1. At
 * start avviata loads the VAT texts and category names, then selects the first kind; each choice
 * rewrites four headings and runs elaboralistini, which passes the articles that meet filtro
 * through prezziListino. Kinds 7 and 8 show the mark-up over cost instead of VAT, and the same
 * test, ricarichi, picks the calculation, the headings and the print columns, so the three stay in
 * step.
 */
#include "reports/ambstml/ambstml.h"

#include "common/archives/code_tables.h"
#include "common/docedit/grid_sort.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "reports/ambstml/program.h"

#include <cmath>

namespace ambstml {

using amb::records::RecArticolo;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr int keyEnter = 13;

const std::array<GridColumn, 7> griglia{{{"Articolo", 2500},
                                         {"Descrizione", 6750},
                                         {"C.M", 500},
                                         {"Imponibile", 1100, forms::Alignment::Right},
                                         {"%Iva", 1100, forms::Alignment::Right},
                                         {"Iva", 1100, forms::Alignment::Right},
                                         {"Prezzo ivato", 0, forms::Alignment::Right}}};

// The "% Iva" column prints as the grid shows it: a rate or an exemption text, unchanged.
const std::array<ListingColumn, 7> stampaPrezzi{{{"Articolo", 15, 0},
                                                 {"Descrizione", 30, 0},
                                                 {"C.M", 4, 0},
                                                 {"Imponibile", 9, 5},
                                                 {"% Iva", 9, 0},
                                                 {"Importo iva", 9, 5},
                                                 {"Prezzo ivato", 9, 5}}};
const std::array<ListingColumn, 7> stampaRicarichi{{{"Articolo", 15, 0},
                                                    {"Descrizione", 30, 0},
                                                    {"C.M", 4, 0},
                                                    {"Vendita", 9, 5},
                                                    {"Acquisto", 9, 5},
                                                    {"Ricarico", 9, 5},
                                                    {"%Ricarico", 9, 2}}};

// Row 0 serves the priced kinds, row 1 the mark-up checks. The order is that of the cells
// prezziListino returns, for grid columns 3 to 6.
const std::array<std::array<const char*, 4>, 2> intestazioni{
    {{"Imponibile", "% Iva", "Iva", "Prezzo ivato"},
     {"Vendita", "Acquisto", "Ricarico", "%Ricarico"}}};

bool ricarichi(int tipo)
{
    return tipo == 7 || tipo == 8;
}

// The leading number of a box with "." as decimal point: "10,5" is 10, "" is 0.
double percentuale(const std::string& text)
{
    return vb::val(text);
}

} // namespace

// Works in two steps: the kind picks the price v, then v is shown either with its VAT or against
// the purchase price. The discount touches kinds 2 and 3 only, the mark-up kind 6 only.
std::array<std::string, 4> prezziListino(const amb::printing::Settings& st, int tipo,
                                         const RecArticolo& a, double sconto, double ricarico,
                                         const TabellaIva& tabiva)
{
    using amb::printing::calcperc;
    using amb::printing::formprezzo;
    double v = 0;
    switch (tipo) {
    case 1:
    case 8:
        v = a.prezzo2;
        break;
    case 2:
        v = a.prezzo1 - calcperc(st, a.prezzo1, sconto);
        break;
    case 3:
        v = a.prezzo2 - calcperc(st, a.prezzo2, sconto);
        break;
    case 4:
        v = a.prezzoacquisto;
        break;
    case 5:
        v = a.valoremedio;
        break;
    case 6:
        v = a.prezzoacquisto + calcperc(st, a.prezzoacquisto, ricarico);
        break;
    // Kinds 0 and 7 both start from sale price 1, as 1 and 8 do from price 2.
    default:
        v = a.prezzo1;
        break;
    }
    if (!ricarichi(tipo)) {
        const int code = a.codiceiva;
        // Only codes 1 to 12 hold a rate. An exemption, 13 to 24, shows its text with VAT 0;
        // without this test vb::val would take a number at the start of that text for a rate.
        // Other codes show an empty text and VAT 0, and the bounds keep the index inside the
        // table.
        const bool aliquota = code >= 1 && code <= 12;
        const double iva =
            aliquota ? amb::printing::calcolaiva(st, v, vb::val(tabiva[static_cast<size_t>(code)]))
                     : 0;
        const std::string testo =
            code >= 1 && code <= 24 ? tabiva[static_cast<size_t>(code)] : std::string();
        return {formprezzo(st, v), testo, formprezzo(st, iva), formprezzo(st, v + iva)};
    }
    // A missing or negative purchase price counts as 1, which avoids dividing by zero and also
    // shows as the cost: a sale price of 5 then gives a difference of 4 and 400 per cent.
    const double costo = a.prezzoacquisto > 0 ? a.prezzoacquisto : 1;
    const double p = (v / costo - 1) * 100;
    // Cut to two decimals downwards, not towards zero: price 10 over cost 3 gives 233.33, price 2
    // over cost 3 gives -33.34.
    double t = std::floor(p * 100) / 100;
    // Beyond 9999 either way the percentage is held at 9999.99 with its sign: price 200 with no
    // cost would be 19900.
    if (p > 9999)
        t = 9999.99;
    else if (p < -9999)
        t = -9999.99;
    return {formprezzo(st, v), formprezzo(st, costo), formprezzo(st, v - costo),
            amb::printing::formita(st, t, "##,###.#0")};
}

Ambstml::Ambstml(Program& program) : FrameWindow(program)
{
    // The grid ends above the sort buttons.
    elenco.move(240, 420, 14475, 6435);
    // The array starts without elements, so the supplier box has to be loaded here before filtro
    // reads Text[1].
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(6840, 7620, 700, 315);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    Text1.setMaxLength(3);
    Text2.setMaxLength(3);
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
    // The category column is too narrow for a longer caption.
    for (int i = 0; i < 7; ++i)
        srx[i].setCaption(i < 2 ? "Riordina" : i == 2 ? "R" : "");
    Combo1.Click = [this] { Combo1_Click(); };
    srx.Click = [this](int i) { srx_Click(i); };
    t_inizio.KeyPress = [this](int& key) {
        amb::report::ReportWindow::t_inizio_KeyPress(t_fine, key);
    };
    t_fine.KeyPress = [this](int& key) {
        if (key != keyEnter)
            return;
        // Clearing the key swallows the Enter, so that the box does not handle it as well.
        key = 0;
        Text3.setFocus();
    };
}

std::span<const GridColumn> Ambstml::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstml::colonneStampa() const
{
    // Read from the box at each call, so the print columns follow the kind now selected; with no
    // selection the price columns apply.
    return ricarichi(Combo1.listIndex()) ? std::span<const ListingColumn>(stampaRicarichi)
                                         : std::span<const ListingColumn>(stampaPrezzi);
}

Ambstml::PrintSpec Ambstml::printSpec() const
{
    const int tipo = Combo1.listIndex();
    const char* titolo = tipo == 4   ? "Listino prezzi acquisto"
                         : tipo == 5 ? "Listino prezzi medi"
                         : tipo == 7 ? "Listino ricarichi prezzo 1"
                         : tipo == 8 ? "Listino ricarichi prezzo 2"
                                     : "Listino prezzi";
    // Only the title depends on the kind; the rest of the base window's print settings stay. Kinds
    // 0 to 3 and 6 share the general title.
    PrintSpec spec = FrameWindow::printSpec();
    spec.titolo = titolo;
    return spec;
}

void Ambstml::avviata()
{
    // Comes before the selection below, which sets off Combo1_Click and the first fill: that fill
    // already needs the list kinds, tabiva_ and categorie_.
    leggecategorielistini();
    disponipulsanti(srx);
    Combo1.setListIndex(0);
}

void Ambstml::leggecategorielistini()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    // Rates go to elements 1 to 12 and exemptions follow on, exemption 3 to element 15, so an
    // article's VAT code serves directly as the index.
    for (int k = 1; k <= 12; ++k) {
        tabiva_[static_cast<size_t>(k)] = t.vatCodeIssued(k).iva;
        tabiva_[static_cast<size_t>(12 + k)] = t.exemptionIssued(k).articolo;
    }
    Combo1.clear();
    for (const char* item : tipilistino)
        Combo1.addItem(item);
    categorie_ = amb::reportprogram::caricacategorie(program_, Combo0[0]);
}

void Ambstml::Combo1_Click()
{
    // A box with nothing selected gives -1, which is taken as kind 0.
    const int tipo = std::max(0, Combo1.listIndex());
    const auto& h = intestazioni[ricarichi(tipo) ? 1 : 0];
    for (int c = 0; c < 4; ++c)
        elenco.setTextMatrix(0, 3 + c, h[static_cast<size_t>(c)]);
    elaboralistini();
}

amb::reportprogram::ArticleFilter Ambstml::filtro() const
{
    return amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                                 Text3.text(), Combo0[0].listIndex());
}

// Reads the boxes once, then writes one row per article between beginFill and endFill. Kind and
// percentages therefore stay the same for the whole list.
void Ambstml::elaboralistini()
{
    beginFill();
    const int tipo = std::max(0, Combo1.listIndex());
    const double sconto = percentuale(Text2.text()), ricarico = percentuale(Text1.text());
    const amb::printing::Settings& st = program_.settings();
    // If the counters cannot be read, the count is 0.
    const long count = program_.leggicontatori() ? program_.contatori[0] : 0;
    std::string failed;
    const bool letti = amb::reportprogram::elencaArticoli(
        program_.files(), count, filtro(),
        [&](long, const RecArticolo& a) {
            const int r = nextRow();
            // A negative row means there is none to write to; the cells are left alone and false
            // goes back to elencaArticoli.
            if (r < 0)
                return false;
            elenco.setTextMatrix(r, 0, a.codice);
            elenco.setTextMatrix(r, 1, a.descrizione);
            elenco.setTextMatrix(r, 2, amb::reportprogram::nomeCategoria(categorie_, a));
            const auto prezzi = prezziListino(st, tipo, a, sconto, ricarico, tabiva_);
            for (int c = 0; c < 4; ++c)
                elenco.setTextMatrix(r, 3 + c, prezzi[static_cast<size_t>(c)]);
            return true;
        },
        failed);
    // Runs after a failed read too, so the fill is closed before the error is shown.
    endFill(program_.valori().righeMinime);
    if (!letti)
        forms::showFileError(app(), program_.err(), failed);
}

void Ambstml::srx_Click(int index)
{
    // Only code, description and category are sorted; the other buttons just return the focus.
    // Prices are text in the grid, and text order would put 10,00 before 9,00.
    if (index <= 2)
        riordina(index, forms::SortMode::StringAscending);
    t_inizio.setFocus();
}

} // namespace ambstml
