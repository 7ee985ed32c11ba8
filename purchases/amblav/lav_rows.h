#pragma once
// What the two rows windows of a processing entry share: the new entry `amborcs` and the
// stored entry `amborcz` host the same document line editor, price options, article lookup
// and VAT list; the lines go to and come from the entry's rows the same way.

#include "common/archives/custody_documents.h"
#include "common/archives/order_archive.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/records/customer.h"
#include "common/report/document_tables.h"
#include "platform/forms/dialogs.h"

#include <string>

namespace amblav {

class Program;
class LavHeader;

class RigheLavorazione : public amb::docedit::RowsWindow
{
public:
    RigheLavorazione(Program& program, std::string name, std::string caption);

    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

protected:
    // The part of the Load handler the rows windows share: centring, the VAT rates and the
    // VAT list from the code tables (`leggetabelle`).
    void leggetabelle();
    // The customer's price choice as the options show it.
    void impostacliente();
    // The article count of counters slot 3.
    long articoli();
    // Empties every line and shows the rows from line 1.
    void svuotarighe();
    // Lines 1 to 200 from the rows of a stored entry: the article's current code.
    void righedalavorazione(const amb::archives::Ordine& o);
    // The lines into the rows of `o`, the header's boxes into its header and the price choice
    // into its `condizioni`; the customer is the caller's.
    void inlavorazione(amb::archives::Ordine& o, const LavHeader& h) const;
    // The files the entry's saves write.
    amb::archives::ArchiviCustodia archivi();
    // The entry `o` as its saves take it: its loads referred to as "n." and the customer's DDT
    // (the third reference line) cut to 12, and dated the day of the save.
    amb::archives::DocumentoCustodia documento(const amb::archives::Ordine& o);
    // The moment of a save, a day serial with the time of day as fraction.
    double adesso();

    void aggiornatotali() override;

    Program& program_;
    amb::records::RecCliente bufcliente_;

private:
    void dallalista(std::optional<long> numero) override;

    amb::docedit::AliquoteRighe aliquote_;
    amb::report::TabelleDocumento tabelle_;
};

} // namespace amblav
