#pragma once
// What the two rows windows of an order share: the new order `amborcs` and the stored order
// `amborcz` host the same document line editor and price options and run the same article
// lookup; the lines go to and come from the order archive's rows the same way.

#include "common/archives/order_archive.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/layouts/grid_file.h"
#include "common/records/customer.h"
#include "common/report/document_tables.h"
#include "platform/forms/dialogs.h"

#include <string>

namespace amborc {

class Program;
class OrderHeader;

class RigheOrdine : public amb::docedit::RowsWindow
{
public:
    RigheOrdine(Program& program, std::string name, std::string caption, bool evaso);

    forms::CheckBox impegno{
        *this, "impegno", {10200, 6060, 4500, 300}, nullptr, "Impegna articoli ordinati"};
    forms::CheckBox postael{
        *this, "postael", {10200, 6420, 4500, 300}, nullptr, "Invia documento via e-mail"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // 1 once the printout wrote and closed the print file.
    int stampapronta = 0;
    const amb::report::TabelleDocumento& tabelle() const { return tabelle_; }

protected:
    // The part of the Load handler the rows windows share: centring, the document tables of
    // customer orders, the VAT rates and list, and the order's form grid.
    void caricatabelle();
    // The customer's price and e-mail choices as the options show them.
    void impostacliente();
    // Asks whether to print (title `titolo`), prints as many copies as asked, then offers
    // the PDF when the print file of the last copy was written.
    void stampacopie(const OrderHeader& h, const char* titolo);
    // One copy after its confirmation; false when the print file could not be written (said
    // in a message).
    bool stampaordine(const OrderHeader& h);
    // Offers the PDF of the last print file and starts the PDF program; the recipient is the
    // e-mail address the header shows.
    void generapdf(const OrderHeader& h);
    // The article count of counters slot 3.
    long articoli();
    // Empties every line and shows the rows from line 1.
    void svuotarighe();
    // Lines 1 to 200 from the rows of a stored order: the article's current code, the
    // description padded to 60.
    void righedaordine(const amb::archives::Ordine& o);
    // Line `l` from an order row, its code the article's current one.
    void riga(amb::docedit::RigaDoc& l, const amb::archives::RigaOrdine& q) const;
    // The lines into the rows of `o`, and the header's boxes into its header (`h`'s customer
    // choice aside: the caller sets `cliente`).
    void inordine(amb::archives::Ordine& o, const OrderHeader& h) const;

    void aggiornatotali() override;

    Program& program_;
    amb::records::RecCliente bufcliente_;

private:
    void dallalista(std::optional<long> numero) override;

    amb::docedit::AliquoteRighe aliquote_;
    amb::docedit::TotaliRighe totaliiva_;
    amb::report::TabelleDocumento tabelle_;
    amb::layouts::Grid griglia_;
};

} // namespace amborc
