#pragma once
// The overdue report `ambstoc` ("Lavorazioni scadute"): the processing entries whose goods
// are still (wholly or partly) held although their expected return date has come, as of a
// date the user chooses, in summary (one line per entry) or detail (one line per goods row),
// shown, printed or written as a PDF.

#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/order_row.h"
#include "common/report/report_window.h"
#include "platform/vb/archive.h"

#include <string>
#include <vector>

namespace amblav {

class Program;

// One listed line: the grid's ten columns as texts.
struct RigaScaduta
{
    std::array<std::string, 10> celle;
};

// What the fill reads.
struct ArchiviScadute
{
    vb::Archive<amb::records::RecRigaOrd>& lav;
    vb::Archive<amb::records::RecArticolo>& art;
    vb::Archive<amb::records::RecCliente>& cli;
    long clienti = 0; // the customer count: a customer past it has no name
};

// The lines of entries `da` to `a` overdue at `giorno` ("yyyymmdd"): an entry is open while a
// row holds more than it returned; a row is listed when it has a description and a quantity
// and is due on `giorno` or before. Summary looks at record 1 only; detail at all 200, the
// entry's columns on its first line only. Quantities through `formita` ("########0.#0"),
// empty for 0. The entries are read in runs; an entry, customer or article that cannot be read
// ends the list there, `fallito` naming its archive.
struct Scadute
{
    std::vector<RigaScaduta> righe;
    std::string fallito;
};
Scadute caricalavscadute(const ArchiviScadute& a, long da, long finoa, const std::string& giorno,
                         bool analitico, const amb::printing::Settings& settings);

class Ambstoc : public amb::report::ReportWindow
{
public:
    explicit Ambstoc(Program& program);

    forms::ControlArray<forms::TextBox> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{2460, 7140 + 300 * i, 1215, 285};
        }};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 2, [](int i) {
                                                 return forms::Rect{360, 7200 + 300 * i, 2055, 195};
                                             }};
    forms::ControlArray<forms::DatePicker> text2{*this, "text2", 1, [](int) {
                                                     return forms::Rect{7140, 7140, 1515, 285};
                                                 }};
    forms::Label Label2{*this, "Label2", {5220, 7200, 1815, 195}};
    forms::ComboBox Combo2{
        *this, "Combo2", {5220, 7500, 3435, 285}, nullptr, forms::ComboBox::Style::DropDownList};

    void elabora() override;

protected:
    PrintSpec printSpec() const override;

private:
    void Form_Activate();

    Program& program_;
    long lavorazioni_ = 0;
};

} // namespace amblav
