#pragma once
// The two report windows of the article on show: "Analisi vendite", the quantity, average
// price and amount that each customer bought of it in a period, from the sale unloads of the
// warehouse movements; and "Schede articoli", its stock card: every movement of the period
// with the loads and unloads carried from a third date. Both leave cancelled movements out,
// read the article in `numrecord` when they compute and print or make a PDF through the shared
// report frame.

#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/report/report_window.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"

#include <string>
#include <vector>

namespace ambart {

class Program;

// One customer row of the sales analysis.
struct CustomerSales
{
    long cliente = 0;
    double quantita = 0;
    double importo = 0; // the sum of the rounded amounts of its sales
};

// The sales of article `article` from `from` to `to` ("yyyymmdd", both included): the sale
// unloads (kind flag 1, direction 1) that are not cancelled, summed per customer 1 .. 32767
// in ascending customer number; customers whose quantities add up to 0 are left out. `round`
// rounds each amount (price x quantity) to the currency.
std::vector<CustomerSales> venditeArticolo(const std::vector<amb::records::RecMovMag>& movements,
                                           long article, const std::string& from,
                                           const std::string& to,
                                           const std::function<double(double)>& round);

class Ambarta : public amb::report::ReportWindow
{
public:
    explicit Ambarta(Program& program);

    forms::ControlArray<forms::DatePicker> text1{*this, "text1", 2,
                                                 forms::downFrom({13140, 7140, 1515, 285}, 300)};
    forms::Label Label2{*this, "Label2", {11760, 7200, 1035, 195}, nullptr, "Dalla data"};
    forms::Label Label3{*this, "Label3", {11760, 7500, 1035, 195}, nullptr, "Alla data"};

    void elabora() override;

protected:
    PrintSpec printSpec() const override;

private:
    Program& program_;
    amb::records::RecArticolo articolo_;
};

class Ambstms : public amb::report::ReportWindow
{
public:
    explicit Ambstms(Program& program);

    // 0 start, 1 end, 2 the carry date.
    forms::ControlArray<forms::DatePicker> text1{*this, "text1", 3,
                                                 forms::downFrom({13140, 6840, 1515, 285}, 300)};
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3", 3, [](int i) {
            return forms::Rect{11100, 6900 + i * 300, i == 2 ? 1815 : 1035, 195};
        }};

    void elabora() override;

protected:
    PrintSpec printSpec() const override;

private:
    Program& program_;
    amb::records::RecArticolo articolo_;
    long movimenti_ = 0; // the movement count read when the window opened
};

} // namespace ambart
