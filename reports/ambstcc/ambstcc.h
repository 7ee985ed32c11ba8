#pragma once
// The main window of the customer list: the grid of the customers in name-index order with
// their print mark (column 4, flipped by a click on the row), the filters under it and the
// buttons: fill (4), select none and select all, print (2), PDF (1), printer set-up (3), end (0).
// The marked rows print with the columns chosen in the column layout file.
// No filter acts before the fill button; every fill marks all its rows "SI" again.

#include "common/records/customer.h"
#include "common/report/column_layout.h"
#include "common/report/party_filter.h"
#include "common/report/report_window.h"
#include "common/report/zultab.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace ambstcc {

class Program;

// The grid's mark column and the record-number column beyond the visible width.
inline constexpr int colonnaSegno = 4;
inline constexpr int colonnaRecord = 5;

// The filters as a fill takes them from the boxes.
using amb::report::Filtri;
using amb::report::passa;
using amb::report::capCitta;
// The region list: "Tutte le regioni", the regions in stored order, "Estero".
const std::array<std::string, 23>& voci_regioni();

// The printable fields of a customer, codes 1 .. 37: the heading printed for `codice` ("" for
// a code outside the catalogue), and the cell of customer `numero` (record number) `c`;
// `pagamenti` are the payment-term descriptions 1 .. 30 (entry 0 empty).
inline constexpr int campiCliente = 37;
const char* intestazione(int codice);
std::string campo(int codice, long numero, const amb::records::RecCliente& c,
                  const std::array<std::string, 31>& pagamenti);
// An account code as group.ledger.account: "02060001" "02.06.0001".
std::string conto(const std::string& codice);
// The layout the printout follows when the layout file cannot be read.
std::span<const amb::report::LayoutColumn> layoutPredefinito();
// The names of the 37 printable fields, in code order, as the column layout editor offers them.
const std::vector<std::string>& catalogo();

class Ambstcc : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstcc(Program& program);

    forms::Label Label1{*this, "Label1", {240, 6540, 1200, 255}, nullptr, "Dal cliente"};
    forms::TextBox t_inizio{*this, "t_inizio", {1500, 6500, 3300, 315}};
    forms::Label Label2{*this, "Label2", {240, 6900, 1200, 255}, nullptr, "Al cliente"};
    forms::TextBox t_fine{*this, "t_fine", {1500, 6860, 3300, 315}};
    // The filter boxes "Indirizzo" .. "Note": elements 0 .. 7 stand for the boxes 2 .. 9.
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3", 8, [](int i) { return filterRect(i, true); }};
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 8, [](int i) { return filterRect(i, false); }};
    forms::Label Label4{*this, "Label4", {10080, 7260, 1000, 255}, nullptr, "Regione"};
    forms::ComboBox Combo2{*this, "Combo2", {11160, 7220, 3300, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::CheckBox consumatore{*this, "consumatore", {10080, 7620, 4400, 255}, nullptr,
                                "Visualizza solo consumatori finali"};
    // Select none (0) and select all (1).
    forms::ControlArray<forms::ImageButton> segni{
        *this, "segni", 2, [](int i) { return forms::Rect{5640 - i * 1560, 8010, 1485, 375}; }};
    // The column layout editor, shown without waiting; this window shows again when it closes.
    forms::ImageButton colonne_{*this, "colonne", {240, 8010, 2970, 375}, nullptr,
                                "Imposta colonne di stampa"};
    void apriZultab();

    Filtri filtri() const;
    // Fills the grid with the customers that pass the filters (button 4).
    void elaboraelenco();
    void elabora() override { elaboraelenco(); }
    // Column 4 of the listed rows set to `segno`.
    void segna(const std::string& segno);
    // The marked rows with the columns of the layout file `ambstcc.tab`, read again for each
    // printout: on the printer (0) or as elencoclienti.pdf (1).
    void stampatabulato(int modo);
    void stampa(int modo) override { stampatabulato(modo); }
    // The payment-term descriptions the settings reader took from the code tables.
    std::array<std::string, 31> descpagamento;

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    void avviata() override;
    bool stampaRiga(int r) const override;

private:
    static forms::Rect filterRect(int i, bool label);
    void leggetabellecli();
};

} // namespace ambstcc
