#pragma once
// What the rows windows of a document of goods held for a customer share (the deposits of
// `ambdep`, the processing entries of `amblav`): the document line editor and price options,
// the article lookup and the VAT list; the lines go to and come from the document's rows the
// same way, and the import appends a stored document's rows.

#include "common/archives/custody_documents.h"
#include "common/archives/order_archive.h"
#include "common/docedit/document_files.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/program/skeleton.h"
#include "common/records/customer.h"
#include "common/report/document_tables.h"
#include "platform/forms/dialogs.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace amb::custody {

// What the rows windows take from their program.
struct ProgrammaCustodia
{
    program::ProgramCore& core;
    int& codiceazienda;
    docedit::CustodyFiles& files;
    std::array<std::string, 84>& impostazionipdf;
    const archives::VarianteCustodia& documenti;

    // A program on the skeleton whose files() are the custody archives, with its
    // `impostazionipdf`.
    template <class Program>
    static ProgrammaCustodia of(Program& p, const archives::VarianteCustodia& documenti)
    {
        return {p, p.codiceazienda, p.files(), p.impostazionipdf, documenti};
    }
};

class RigheCustodia : public docedit::RowsWindow
{
public:
    // `evaso`: the "Evaso" cells shown; `posta`: the box "Invia documento via e-mail".
    RigheCustodia(const ProgrammaCustodia& program, std::string name, std::string caption,
                  bool evaso, bool posta);

private:
    // Made before the printer dialog, in the windows that have it.
    std::unique_ptr<forms::CheckBox> postael_;

public:
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    const report::TabelleDocumento& tabelle() const { return tabelle_; }

protected:
    // The part of the Load handler the rows windows share: centring, the DDT tables (company
    // heading, VAT rates and list, layout).
    void caricatabelle();
    // The customer's price choice as the options show it, and its e-mail choice in the box.
    void impostacliente();
    // The article count of counters slot 3.
    long articoli();
    // Lines 1 to 200 from the rows of a stored document: the article's current code. False
    // when an article could not be read: said naming the file, its code left blank (as in the
    // two below).
    bool righedadocumento(const archives::Ordine& d);
    // The lines after the last one in use, up to line 200, from the rows of `d`.
    void accodadocumento(const archives::Ordine& d);
    // Lines 1 to 200 from the rows of `d`, nothing returned yet, a row whose price is 0 without
    // a VAT code.
    void sostituiscidocumento(const archives::Ordine& d);
    // The lines into the rows of `d`.
    void inrighe(archives::Ordine& d) const;
    // `letti`, said naming the articles' file when false.
    bool articoliletti(bool letti);
    // The price choice the options show.
    archives::SceltaPrezzo sceltaprezzo() const;
    // The files the document's saves write.
    archives::ArchiviCustodia archivi();
    // The moment of a save, a day serial with the time of day as fraction.
    double adesso();
    // The e-mail box, in the windows that have one.
    forms::CheckBox& postael() { return *postael_; }

    void aggiornatotali() override;

    ProgrammaCustodia programma_;
    records::RecCliente bufcliente_;

private:
    void dallalista(std::optional<long> numero) override;

    docedit::AliquoteRighe aliquote_;
    report::TabelleDocumento tabelle_;
};

} // namespace amb::custody
