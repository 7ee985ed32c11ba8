#pragma once
// The main window of the customer list: the grid of the customers in name-index order with
// their print mark (column 4, flipped by a click on the row), the filters under it and the
// buttons: fill (4), select none and select all, print (2), PDF (1), printer set-up (3), end (0).
// The marked rows print with the columns chosen in the column layout file.
// No filter acts before the fill button; every fill marks all its rows "SI" again.

#include "common/records/customer.h"
#include "common/report/column_layout.h"
#include "common/reportprogram/master_list.h"
#include "platform/vb/scan.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ambstcc {

class Program;

using amb::reportprogram::colonnaRecord;
using amb::reportprogram::colonnaSegno;

// The filters as a fill takes them from the boxes, and their test: those of the labels.
using amb::report::capCitta;
using amb::report::Filtri;
using amb::report::passa;
using amb::reportprogram::conto;
// The region list: "Tutte le regioni", the regions in stored order, "Estero".
const std::array<std::string, 23>& voci_regioni();

// The printable fields of a customer, codes 1 .. 37: the heading printed for `codice` ("" for
// a code outside the catalogue), and the cell of customer `numero` (record number) `c`;
// `pagamenti` are the payment-term descriptions 1 .. 30 (entry 0 empty).
inline constexpr int campiCliente = 37;
const char* intestazione(int codice);
std::string campo(int codice, long numero, const amb::records::RecCliente& c,
                  const std::array<std::string, 31>& pagamenti);
// The layout the printout follows when the layout file cannot be read.
std::span<const amb::report::LayoutColumn> layoutPredefinito();
// The names of the 37 printable fields, in code order, as the column layout editor offers them.
const std::vector<std::string>& catalogo();
// The list's side: texts, filter boxes, layout file and catalogue.
const amb::reportprogram::ListSide& lato();

class Ambstcc : public amb::reportprogram::MasterListWindow
{
public:
    explicit Ambstcc(Program& program);

    forms::Label Label4{*this, "Label4", {10080, 7260, 1000, 255}, nullptr, "Regione"};
    forms::ComboBox Combo2{
        *this, "Combo2", {11160, 7220, 3300, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CheckBox consumatore{*this,
                                "consumatore",
                                {10080, 7620, 4400, 255},
                                nullptr,
                                "Visualizza solo consumatori finali"};

    Filtri filtri() const;
    // Fills the grid with the customers that pass the filters (button 4).
    void elaboraelenco();
    void elabora() override { elaboraelenco(); }

protected:
    void leggetabelle() override;
    bool celle(long numero, std::span<const int> codici, std::vector<std::string>& out) override;
    std::string fileArchivio() const override;
    void inizioStampa() override;
    void fineStampa() override;

private:
    // The customers of a printout, read in runs, each run once.
    std::optional<vb::Masters<amb::records::RecCliente>> stampati_;
    std::string record_; // a record read alone
};

} // namespace ambstcc
