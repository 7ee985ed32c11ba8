#include "sales/ambfte/ambftec.h"

#include "common/archives/rows_file.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/ledger_proposal.h"
#include "common/payments/journal.h"
#include "platform/forms/application.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/program.h"

namespace ambfte {

Ambftec::Ambftec(Program& program)
    : EntryRows({amb::payments::Side::Collections, program.app(), program.install(),
                 program.codazienda, program.settings(), program.files().tot, program.files().con},
                "ambftec"),
      program_(program)
{
    // The cash warning belongs to the collection entry: an invoice's entry has no cash row.
    Label4.setVisible(false);
    Activate = [this] { Form_Activate(); };
    // The close box does what "Indietro" does: the browser comes back, once the person said so
    // when the entry was typed into since it was proposed.
    closeBoxGoesBack([this] { program_.ambfte().show(); });
}

void Ambftec::Form_Activate()
{
    // An invoice that cannot be read is said naming its file: no entry is made from an empty
    // one, the browser comes back.
    if (!forms::readRecord(app(), program_.files().fte, program_.documento().numreg, fattura_)) {
        back();
        return;
    }
    setCaption(program_.modificamov == 1 ? "Modifica movimento contabile"
                                         : "Estremi movimento contabile");
    if (!List1.visible())
        caricalistaconti();
    verificaconti();
    calcolasbilancio();
    if (proposto_) {
        proposto_ = false;
        shown();
    }
    cn1[0].setFocus();
}

void Ambftec::command(int index)
{
    EntryRows::command(index);
    if (index == 1)
        program_.listamodificata = 1;
}

void Ambftec::back()
{
    hide();
    program_.ambfte().show();
}

void Ambftec::posted()
{
    hide();
    program_.ambfte().show();
}

amb::payments::EntryKind Ambftec::entryKind()
{
    InvoiceFiles& f = program_.files();
    return amb::payments::invoiceEntryOver(f.tot, f.gio, fattura_.marcatempo, "1",
                                           program_.modificamov == 1);
}

namespace {

// For a document opened stored, on request the entry recorded earlier (the first one that
// carries the document's stamp, not a collection entry, not annulled) into the form; true when
// it was put there. When none is found the person is told and a new entry follows.
bool ricaricaMovimento(Program& program, bool apertaMemorizzata)
{
    if (!apertaMemorizzata)
        return false;
    Ambftec& form = program.ambftec();
    const auto recorded = form.movimentoDaRiaprire(program.documento().fattura.marcatempo, "1");
    if (recorded)
        form.riempi(amb::invoices::movimentoRegistrato(*recorded));
    return recorded.has_value();
}

// The four accounts of the document: the customer's, or those of the header window once it
// was opened on a fee note.
amb::invoices::InvoiceAccounts contiDocumento(const Documento& doc)
{
    if (doc.parcella == 0)
        return {doc.cliente.contocliente, doc.cliente.contoricavi, doc.cliente.contoiva,
                doc.cliente.contoesenti};
    const auto& t = doc.testata.cliente;
    auto joined = [&](size_t first) { return t[first] + t[first + 1] + t[first + 2]; };
    return {joined(30), joined(33), joined(36), joined(39)};
}

} // namespace

void setfat(Program& program, bool apertaMemorizzata)
{
    Ambftec& form = program.ambftec();
    form.proposto();
    Ambftea& editor = program.ambftea();
    Documento& doc = program.documento();
    form.pulisciritighe();
    if (ricaricaMovimento(program, apertaMemorizzata))
        return;
    double ritenute = 0;
    for (int r = 0; r < 4; ++r)
        ritenute += amb::archives::valvirgola(editor.raimp[r].text());
    const auto tables =
        amb::invoices::InvoicePostingTables::load(program.tabelle(), program.settings().generale);
    form.riempi(amb::invoices::proponiFattura(
                     tables, {doc.fattura, doc.fattura2, contiDocumento(doc),
                              editor.Label3.visible(), ritenute,
                              amb::docedit::filtratesto(editor.Text2[0].text()),
                              editor.text3[1].text(), editor.text3[2].text(),
                              editor.Text2[3].text(), doc.cliente.ragsoc1}));
}

void setpar(Program& program, bool apertaMemorizzata)
{
    Ambftec& form = program.ambftec();
    form.proposto();
    Ambftea& editor = program.ambftea();
    Documento& doc = program.documento();
    form.pulisciritighe();
    if (ricaricaMovimento(program, apertaMemorizzata))
        return;
    const std::vector<amb::docedit::RigaParcella> righe = doc.righeparcella();
    const Testata& t = doc.testata;
    const auto totali = amb::docedit::scomponiparcella(
        righe, {t.ivaono + 1, t.ivaspe + 1, t.ivaant + 1},
        amb::docedit::aliquoteParcella(program.tabelle()), program.tabelle().applicaIva(),
        program.settings());
    const auto tables =
        amb::invoices::InvoicePostingTables::load(program.tabelle(), program.settings().generale);
    form.riempi(amb::invoices::proponiParcella(
                     tables, {doc.fattura, contiDocumento(doc), totali,
                              amb::docedit::filtratesto(editor.Text2[0].text()),
                              editor.text3[1].text(), editor.text3[2].text(),
                              editor.Text2[3].text(), doc.cliente.ragsoc1}));
}

} // namespace ambfte
