#pragma once
// What the two rows windows of a quote share: the new quote `ambpres` and the stored quote
// `ambprez` host the same document line editor, price options, switches and totals, and run
// the same article lookup by code, barcode or description and the same VAT list. Each window
// adds its own commands and the way it fills and stores its lines.

#include "common/archives/quote_archive.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/layouts/grid_file.h"
#include "common/records/customer.h"
#include "common/report/document_tables.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <optional>
#include <string>

namespace ambpre {

using amb::report::impostaconfigpdf;
using amb::report::leggelayout;
using amb::report::leggetabelledoc;
using amb::report::TabelleDocumento;
using amb::report::tipoDdt;
using amb::report::tipoPreventivo;
using amb::report::vocepdf;

class Program;
class QuoteHeader;

// What the Articolo cell shows after an article was found by its barcode.
enum class CellaBarcode { Codice, Barcode };

class RigheForm : public amb::docedit::RowsWindow
{
public:
    RigheForm(Program& program, std::string name, std::string caption, CellaBarcode cella);

    forms::CheckBox postael{
        *this, "postael", {10200, 6420, 4500, 300}, nullptr, "Invia documento via e-mail"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    ~RigheForm() override = default;
    // totalipreventivo: the totals by VAT code and the three total labels (a rows form may add
    // to them).
    virtual void totalipreventivo();

    // 1 once a printout has written the print file.
    int stampato = 0;
    const TabelleDocumento& tabelle() const { return tabelle_; }
    const amb::layouts::Grid& griglia() const { return griglia_; }
    const amb::docedit::TotaliRighe& totaliiva() const { return totaliiva_; }
    const amb::records::RecCliente& bufcliente() const { return bufcliente_; }

protected:
    // The part of the Load handler the rows windows share: tables, VAT list and form grid of
    // document kind `tipo` (the quote's, or the DDT's).
    void caricatabelle(int tipo = tipoPreventivo);
    // Empties every line and cell, the VAT summary, and scrolls to line 1.
    void visrighe();
    // The customer's price choice and e-mail choice as the switches show them.
    void impostacliente();
    // The customer's e-mail choice, off when the PDF settings switch the e-mail off.
    void impostaposta();
    // Lines 1 to 200 from the rows of a stored quote: the article's current code, the
    // description padded to 60, no VAT code on a line without price; false, said naming the
    // articles' file, when an article's code cannot be read.
    [[nodiscard]] bool righedapreventivo(const amb::archives::Preventivo& p);
    // The quote as the window holds it, its header from the boxes of `h`.
    amb::archives::Preventivo preventivoda(const QuoteHeader& h, long cliente) const;
    // Asks whether to print, prints as many copies as asked, then offers the PDF when the
    // print file of the last copy was written.
    void stampacopie(const QuoteHeader& h);
    // Prints one copy on the printer and into the print file after its confirmation, the
    // print file taken by `turno`; false when it is another program's or could not be written
    // (said in a message).
    bool stampapreventivo(const QuoteHeader& h, amb::report::TurnoStampa& turno);
    // Offers the PDF of the last print file of document `numero` of kind `tipo` (a quote or a
    // DDT) and runs the PDF program, waiting for it.
    void offripdf(const std::string& numero, int tipo = tipoPreventivo);

    Program& program_;
    amb::records::RecCliente bufcliente_;
    // The form grid of the document kind, clamped to the page by its first printed page.
    amb::layouts::Grid griglia_;

private:
    void aggiornatotali() override { totalipreventivo(); }
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const amb::records::RecArticolo& articolo) override;
    void prendi(long numero, const std::optional<std::string>& codice);

    CellaBarcode cella_;
    TabelleDocumento tabelle_;
    amb::docedit::AliquoteRighe aliquote_;
    amb::docedit::TotaliRighe totaliiva_;
};

bool spuntato(const forms::CheckBox& c);

} // namespace ambpre
