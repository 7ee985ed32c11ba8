#pragma once
// The account codes check: the customers (or the suppliers) of a name range in the order of
// their name index, each with the account code its record names and the description the chart
// gives for that code, empty when the chart lacks it. The list sorts on the name, the code or
// the description (an empty description first), and prints as three columns.
//
//     amb::codescheck::CodesCheck& w = make<amb::codescheck::CodesCheck>(*this, fornitori);

#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "common/reportprogram/report_program.h"

#include <span>
#include <string>

namespace amb::codescheck {

// Which masters the window lists.
enum class Anagrafica { Clienti, Fornitori };

class CodesCheck : public reportprogram::FrameWindow
{
public:
    CodesCheck(reportprogram::ReportProgram& program, Anagrafica anagrafica);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 3, [](int i) {
            return forms::Rect{240 + i * 1500, 6600, 1500, 300};
        }};
    forms::Label Label1{*this, "Label1", {240, 7080, 1100, 255}};
    forms::TextBox t_inizio{*this, "t_inizio", {1400, 7020, 3000, 315}};
    forms::Label Label2{*this, "Label2", {4700, 7080, 1000, 255}};
    forms::TextBox t_fine{*this, "t_fine", {5800, 7020, 3000, 315}};

    // Fills the grid with the masters of the range (button 4 and the start).
    void elaboracodici();
    void elabora() override { elaboracodici(); }

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    void avviata() override;

private:
    void srx_Click(int index);

    Anagrafica anagrafica_;
    vb::Archive<records::RecCliente> cli_;
    vb::Archive<records::RecFornitore> forn_;
    vb::Archive<records::RecIndice> indice_;
};

} // namespace amb::codescheck
