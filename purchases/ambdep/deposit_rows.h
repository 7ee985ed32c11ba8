#pragma once
// What the two rows windows of a deposit share: the new deposit `amborcs` and the stored
// deposit `amborcz` host the same document line editor and price options and run the same
// article lookup; the lines go to and come from the deposit archive's rows the same way, and
// the DDT tables (company heading, VAT list, DDT layout, form grid of kind 5) are read at load.

#include "common/archives/order_archive.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/layouts/grid_file.h"
#include "common/records/customer.h"
#include "common/report/document_tables.h"
#include "platform/forms/dialogs.h"

#include <string>

namespace amb::docheader {
class DocHeader;
}

namespace ambdep {

class Program;

class RigheDeposito : public amb::docedit::RowsWindow
{
public:
    RigheDeposito(Program& program, std::string name, std::string caption, bool evaso);

    forms::CheckBox postael{
        *this, "postael", {10200, 6420, 4500, 300}, nullptr, "Invia documento via e-mail"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    const amb::report::TabelleDocumento& tabelle() const { return tabelle_; }

protected:
    // The part of the Load handler the rows windows share.
    void caricatabelle();
    // The customer's price and e-mail choices as the options show them.
    void impostacliente();
    // The article count of counters slot 3.
    long articoli();
    // Empties every line and shows the rows from line 1.
    void svuotarighe();
    // Lines 1 to 200 from the rows of a stored deposit: the article's current code.
    void righedadeposito(const amb::archives::Ordine& d);
    // The lines after the last one in use, up to line 200, from the rows of `d`.
    void accodadeposito(const amb::archives::Ordine& d);
    // The lines and the header boxes `h` holds into `d` (the customer left to the caller): the
    // number, the two dates, the references, the office and carrier lines, `condizioni`.
    void indeposito(amb::archives::Ordine& d, const amb::docheader::DocHeader& h,
                    const amb::archives::CondizioniOrdine& condizioni) const;
    // The price choice the options show.
    amb::archives::SceltaPrezzo sceltaprezzo() const;

    void aggiornatotali() override;

    Program& program_;
    amb::records::RecCliente bufcliente_;
    amb::layouts::Grid griglia_;

private:
    void dallalista(std::optional<long> numero) override;

    amb::docedit::AliquoteRighe aliquote_;
    amb::docedit::TotaliRighe totaliiva_;
    amb::report::TabelleDocumento tabelle_;
};

} // namespace ambdep
