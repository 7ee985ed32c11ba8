#pragma once
// The sales to customers (or the purchases from suppliers) by article: customer by customer, in
// the order of the name index, each sale movement of a period (or, grouped, each article with
// its quantity, average price and value summed), then the customer's total. Cancelled
// movements are left out.
//
//     amb::partysales::PartySales& w = make<amb::partysales::PartySales>(*this, Parte::Clienti);

#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace amb::partysales {

// Which masters and which movements the window lists.
enum class Parte { Clienti, Fornitori };

// One counting movement of a party, as the lists need it.
struct Movimento
{
    std::string data; // "yyyymmdd"
    long articolo = 0;
    double quantita = 0;
    double prezzo = 0;
};

// One article of the grouped view: the quantities and the rounded values summed.
struct Somma
{
    double quantita = 0;
    double valore = 0;
};

// The grouped view of one party's movements, by article record number; `round` rounds each
// value (price x quantity) to the currency. Articles whose quantities add up to 0 are left out.
std::map<long, Somma> raggruppa(const std::vector<Movimento>& movimenti,
                                double (*round)(const printing::Settings&, double),
                                const printing::Settings& settings);

class PartySales : public reportprogram::FrameWindow
{
public:
    PartySales(reportprogram::ReportProgram& program, Parte parte);

    forms::Label Label1{*this, "Label1", {240, 7020, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {240, 7380, 1000, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{1300, 6960 + i * 360, 1515, 285};
        }};
    forms::Label Label3{*this, "Label3", {3120, 7020, 1200, 255}};
    forms::TextBox t_inizio{*this, "t_inizio", {4380, 6960, 3600, 285}};
    forms::Label Label4{*this, "Label4", {3120, 7380, 1200, 255}};
    forms::TextBox t_fine{*this, "t_fine", {4380, 7320, 3600, 285}};
    forms::CheckBox raggr{
        *this, "raggr", {8400, 7020, 3000, 255}, nullptr, "Raggruppa articoli uguali"};

    // Fills the grid from the controls and the archives (button 4 and the start).
    void elaboravendite();
    void elabora() override { elaboravendite(); }

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    Parte parte_;
    std::array<forms::DatePicker*, 2> date_{};
};

} // namespace amb::partysales
