#pragma once
// The sales still to invoice: customer by customer in the order of the name index, the DDTs of
// a period that are to be invoiced and are neither invoiced nor deleted, in register order.
// The short view gives one row per DDT; the detailed one adds the article rows of each DDT's
// body file with their amounts, a total per customer and the grand total.

#include "common/invoicelists/list_window.h"
#include "common/printing/settings.h"

#include <array>
#include <string>

namespace amb::invoicelists {

// The cells of a body row in the detailed view: quantity, price, discounts and amount, as the
// grid shows them; `importo` the row's amount.
struct RigaArticolo
{
    std::string articolo;
    std::string quantita;
    std::string prezzo;
    std::string sconto;
    std::string importoMostrato;
    double importo = 0;
};

// Whether a body row is listed: one with no description and no positive quantity is not.
bool rigaElencata(const std::array<std::string, 10>& riga);
// The shown cells of a listed body row: the price times the quantity (the price alone when the
// quantity is 0), rounded, less both discounts.
RigaArticolo rigaArticolo(const printing::Settings& st, const std::array<std::string, 10>& riga);

class VenditeDaFatturare : public Elenco
{
public:
    explicit VenditeDaFatturare(reportprogram::ReportProgram& program);

    forms::ControlArray<forms::OptionButton> sint{
        *this, "sint", 2, [](int i) {
            return i == 0 ? forms::Rect{240, 7500, 3255, 255} : forms::Rect{3600, 7500, 2835, 255};
        }};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 2, [](int i) {
                                                 return forms::Rect{6960 + i * 3180, 7200, 1035, 195};
                                             }};
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 2, [](int i) {
                                                 return forms::Rect{6960 + i * 3180, 7500, 1035, 195};
                                             }};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{8040, 7140 + i * 300, 1515, 285};
        }};
    forms::TextBox t_inizio{*this, "t_inizio", {11340, 7140, 3375, 285}};
    forms::TextBox t_fine{*this, "t_fine", {11340, 7440, 3375, 285}};

    void elaboradafatturare();
    void elabora() override { elaboradafatturare(); }
    bool dettaglio() const { return sint[1].value(); }
    double totalecomplessivo() const { return totale_; }

protected:
    void avviata() override;

private:
    double totale_ = 0;
};

} // namespace amb::invoicelists
