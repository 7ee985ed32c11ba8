#pragma once
// The address labels of the customers (or of the suppliers): the masters of a name range and
// of the address filters in the order of the name index, each with its copies, printed on the
// kind's label sheet. A master whose label flag is on shows and prints its secondary address.
//
//     amb::labels::AddressLabels& w = make<amb::labels::AddressLabels>(*this, Parte::Clienti);

#include "common/labels/label_window.h"
#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "common/report/party_filter.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace amb::labels {

enum class Parte { Clienti, Fornitori };

// The field texts of a customer's label (element k for field k, 1 .. 23) and of a supplier's
// (1 .. 18); the fixed texts from `layout`.
std::vector<std::string> campiCliente(const records::RecCliente& c,
                                      const layouts::LabelLayout& layout);
std::vector<std::string> campiFornitore(const records::RecFornitore& f,
                                        const layouts::LabelLayout& layout);

class AddressLabels : public LabelWindow
{
public:
    AddressLabels(reportprogram::ReportProgram& program, Parte parte);

    forms::Label Label1{*this, "Label1", {240, 6600, 1000, 255}};
    forms::TextBox t_inizio{*this, "t_inizio", {1300, 6540, 2800, 285}};
    forms::Label Label2{*this, "Label2", {240, 6960, 1000, 255}};
    forms::TextBox t_fine{*this, "t_fine", {1300, 6900, 2800, 285}};
    // The captions of the filter boxes `Text1`(2) to (9).
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 0};

    report::Filtri filtri() const;
    // Fills the list (button 4 and the start): every master of the filters with one copy.
    void elaboraetichette();
    void elabora() override { elaboraetichette(); }

protected:
    std::span<const report::GridColumn> colonne() const override;
    void avviata() override;
    std::vector<std::string> campi(long record) override;
    void preparaStampa() override;

private:
    int ultimoFiltro() const { return parte_ == Parte::Clienti ? 9 : 7; }

    Parte parte_;
    layouts::LabelLayout layout_;
};

} // namespace amb::labels
