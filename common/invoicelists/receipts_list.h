#pragma once
// The list of the fiscal receipts of a registration period: one row per receipt with its
// number, date, customer and amount, then the total row; sorted by number, date, customer or
// amount; printed with the receipt's record number first. A deleted receipt is listed as
// "Ricevuta eliminata" and adds nothing to the total; a receipt of kind 1 counts negative.

#include "common/invoicelists/list_window.h"

#include <array>
#include <span>

namespace amb::invoicelists {

class ElencoRicevute : public Elenco
{
public:
    explicit ElencoRicevute(reportprogram::ReportProgram& program);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 4, [](int i) {
            return forms::Rect{240 + i * 1275, 6600, 1275, 255};
        }};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 1, [](int) {
                                                 return forms::Rect{12060, 7200, 1035, 195};
                                             }};
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 1, [](int) {
                                                 return forms::Rect{12060, 7500, 1035, 195};
                                             }};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{13140, 7140 + i * 300, 1515, 285};
        }};

    void elaboraricevute();
    void elabora() override { elaboraricevute(); }
    void srx_Click(int index);
    double totalericevute() const { return totale_; }

protected:
    void avviata() override;
    void preparaRiga(int r) override;

private:
    double totale_ = 0;
};

} // namespace amb::invoicelists
