#include "sales/ambemf/issue_save.h"

#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "common/docedit/invoice_rows.h"
#include "common/docedit/window_behaviour.h"
#include "common/fatturapa/fatturapa.h"
#include "common/invoices/header_boxes.h"
#include "common/invoices/invoice_store.h"
#include "common/invoices/ledger_proposal.h"
#include "common/invoices/pdf_path.h"
#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/imports.h"
#include "sales/ambemf/program.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ambemf {

using amb::records::CounterSlot;

namespace {

bool spuntata(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked;
}

int16_t intero(double v)
{
    return vb::cint(v).value_or(0);
}

// The header boxes of the finalisation window.
amb::invoices::HeaderBoxes caselleTestata(const Ambemft& t)
{
    amb::invoices::HeaderBoxes b;
    b.numero = vb::trim(t.Text2[0].text());
    b.dataemissione = t.text3[1].text();
    b.dataregistrazione = t.text3[2].text();
    b.protocollo = t.Text2[3].text();
    for (int i = 0; i < 5; ++i)
        b.xxiva[static_cast<size_t>(i)] = spuntata(t.xxiva[i]);
    b.leasing = t.combo[7].listIndex();
    b.esig = spuntata(t.esig);
    for (int i = 0; i < 6; ++i) {
        b.dsca[static_cast<size_t>(i)] = t.dsca[i].text();
        b.sca[static_cast<size_t>(i)] = t.sca[i].text();
    }
    b.rib = spuntata(t.rib);
    b.registroiva = std::max(0, t.combo[5].listIndex());
    b.pagamento = t.combo[1].listIndex();
    b.voce = t.combo[2].listIndex();
    b.voce2 = t.combo[3].listIndex();
    b.voce3 = t.combo[4].listIndex();
    b.importovoce2 = t.Text2[11].text();
    b.importovoce3 = t.Text2[12].text();
    b.aliquota = t.pro[0].text();
    b.provvigione = t.pro[1].text();
    return b;
}

} // namespace

amb::archives::InvoiceRows righeemf(Program& program)
{
    Composizione& doc = program.documento();
    Ambemf& c = program.ambemf();
    Ambemft& t = program.ambemft();
    amb::archives::InvoiceRows rows;
    rows.numcliente = static_cast<double>(doc.numcliente);
    rows.tipodoc = doc.tipodocumento;
    for (size_t i = 0; i < 6; ++i)
        rows.spedizione[i] = c.Text3[static_cast<int>(i)].text();
    rows.causale = c.Combo1.listIndex();
    rows.aspetto = c.Combo2.listIndex();
    rows.sped = c.sped[0].value() ? "0" : c.sped[1].value() ? "1" : "2";
    rows.scorporo = program.ambemfx().scorporo.value() == forms::CheckBox::Checked ? "1" : "0";
    rows.numero = t.Text2[0].text();
    rows.dataemissione = t.text3[1].text();
    rows.dataregistrazione = t.text3[2].text();
    // Lines 1 .. 500 of the document.
    amb::docedit::celleRighe(std::span<const amb::docedit::RigaDoc>(program.righe())
                                 .subspan(1, amb::archives::invoiceRowCount),
                             rows);
    return rows;
}

EsitoEmissione salvafatemf(Program& program)
{
    Composizione& doc = program.documento();
    Ambemft& t = program.ambemft();
    Ambemfx& x = program.ambemfx();
    const amb::docedit::TotaliRighe& tot = doc.totaliiva;
    const amb::invoices::HeaderBoxes caselle = caselleTestata(t);
    const std::string& numero = caselle.numero;
    const double numeroValore = vb::val(numero);

    amb::records::RecFattura h;
    amb::records::RecFattura2 s;
    amb::records::azzeraest(s);
    // The payment mode goes after a blank; a date box shorter than a whole date is blank.
    amb::invoices::compilaTestata(
        caselle, {static_cast<int16_t>(doc.numcliente), static_cast<double>(doc.progressivopa)},
        {.pagamentoDopoSpazio = true, .dateBrevi8Spazi = true}, h, s);
    for (size_t i = 0; i < 4; ++i)
        h.datapagamento[i] = std::string(8, ' ');
    for (size_t i = 0; i < 8; ++i) {
        h.imponibile[i] = tot.riepilogoiva[i + 1].imponibile;
        h.imposta[i] = tot.riepilogoiva[i + 1].imposta;
        h.esente[i] = tot.riepilogoiva[i + 1].esente;
    }
    h.notacredito = doc.tipodocumento;
    h.link = -1; // the save gives the next free link
    h.marcatempo = 0;
    for (size_t k = 0; k < 4; ++k) {
        s.imponibile[k] = tot.riepilogoiva[9 + k].imponibile;
        s.imposta[k] = tot.riepilogoiva[9 + k].imposta;
        s.esente[k] = tot.riepilogoiva[9 + k].esente;
    }
    std::string cartella = vb::trim(program.settings().config[7]);
    // The list and the editor offer the PDF of an invoice whose second record names one: the
    // path is stored once the PDF is made (registrapdfemf), not with an invoice never printed.
    doc.percorsopdf = amb::invoices::percorsoPdfArchiviato(
        (cartella.empty() ? std::string("C:") : cartella) + "\\ftr" +
        vb::trim(vb::str(std::trunc(numeroValore))) + ".pdf");
    s.ritenuta[0] = tot.importoritenuta;
    s.imponibilerit[0] = tot.imponibileritenuta;
    if (h.ivadifferita == "1" && h.dataemissione.size() == 8)
        s.termineiva = h.dataemissione.substr(4, 2) +
                       std::to_string(static_cast<int>(vb::val(h.dataemissione.substr(0, 4))) + 1);
    else
        s.termineiva = std::string(6, ' ');

    IssueFiles& f = program.files();
    // A FatturaPA invoice numbered apart keeps its number and progressive in slot 5; the
    // progressive never goes back. The number is taken for good by the save, under the lock.
    const bool numeraPA = doc.fatturaPA() && t.numera.value() == forms::CheckBox::Checked;
    // The progressive of the XML file written for the document, taken for good as the file was
    // made, is stored with it, and its per-invoice data file written in the same locked step: put
    // back unless it is stored.
    const bool conFile = doc.fatturaPA() && doc.progressivopa == 0 && doc.progressivoxml > 0;
    amb::invoices::Numerazione numerazione{numero, amb::fatturapa::numerazioneSeparata(t.datipa),
                                           numeraPA,
                                           conFile    ? doc.progressivoxml
                                           : numeraPA ? intero(vb::val(t.Text2[4].text()))
                                                      : int16_t{0}};
    amb::archives::WriteGuard datiPA;
    numerazione.prendeProgressivoPA = conFile;
    numerazione.datiPA = [&](int progressivo, std::string& failed) {
        const std::string path =
            amb::fatturapa::percorsofpa(program.install(), program.codazienda, progressivo);
        vb::Err err;
        if (datiPA.writeFile(path, amb::fatturapa::fpaFileLimit,
                             [&] { return amb::fatturapa::scrivifpa(err, path, t.datipa); }))
            return true;
        // The save's message names the file that failed.
        err.dismiss("the save's message names the file that failed");
        failed = path;
        return false;
    };

    // Stock: each row tied to an existing article moves what its source has not moved yet.
    // An articles' count that cannot be read is no archive without articles: nothing is moved
    // for a row then, so the invoice is not issued.
    const std::optional<long> contaArticoli =
        amb::archives::slotCount(f.tot, CounterSlot::Articoli);
    if (!contaArticoli) {
        f.tot.err().dismiss("said by the message, naming the file");
        return {false, "Impossibile leggere il file " + f.tot.path() +
                           ": la fattura non è stata memorizzata"};
    }
    const long articoli = *contaArticoli;
    std::vector<amb::archives::RowMovement> movimenti;
    const bool scorporo = x.scorporo.value() == forms::CheckBox::Checked;
    for (int r = 1; r <= righeDocumento; ++r) {
        const amb::docedit::RigaDoc& l = program.righe()[static_cast<size_t>(r)];
        const double q = l.quantita - l.evaso;
        if (q <= 0 || l.numart <= 0 || l.numart > articoli)
            continue;
        const int code = l.iva;
        const double rate =
            code >= 1 && code <= 12 ? vb::val(doc.aliquote.aliquote[static_cast<size_t>(code)])
                                    : 0;
        movimenti.push_back({l.numart, q,
                             amb::invoices::prezzoMovimento(program.settings(), l.prezzo,
                                                            l.sconto1, l.sconto2, scorporo,
                                                            code, rate)});
    }
    amb::archives::MovementDocument md;
    md.notaCredito = doc.tipodocumento == tipoNotaCredito;
    md.data = h.dataregistrazione;
    md.documento = vb::left((md.notaCredito ? "NC " : "FT ") + numero, 12);
    md.cliente = h.numcli;
    md.descrizione = program.ambemf().Text3[6].text();

    // What the counted invoice needs is written before the count is raised, under the slot's
    // lock: its rows file (through its own work copy, so that one a killed issue left goes now),
    // then the invoiced marks of the imported DDT and receipts, each naming the invoice's stamp
    // (checked under their locks: one another desk invoiced meanwhile refuses the issue), then
    // its movements. The marks and the rows file are put back unless the invoice is stored, the
    // marks first; movements counted for an invoice whose count could not be written are
    // cancelled with their effect.
    const amb::archives::InvoiceRows righe = righeemf(program);
    amb::archives::WriteGuard fileRighe;
    amb::archives::MovementsResult moved;
    std::string rifiuto;    // a mark refused, or one that could not be written
    double movimentiDi = 0; // the stamp of the movements counted
    auto parti = [&](long, const amb::records::RecFattura& stored, std::string& failed) {
        const std::string path = program.companyFile(
            amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, stored.link));
        if (!amb::invoices::scriviRighe(
                fileRighe, path,
                [&](vb::Err& err) {
                    return amb::archives::writeInvoiceRows(err, path, righe, vb::WorkName::Own);
                },
                failed))
            return false;
        rifiuto = segnafatturati(program, fileRighe, stored.marcatempo);
        if (!rifiuto.empty())
            return false;
        if (movimenti.empty())
            return true;
        // The stamp was taken by this save: no earlier movement of the document can exist.
        md.marcatempo = stored.marcatempo;
        moved = amb::archives::movimentiNuovi(f.tot, f.mag, f.art, md, movimenti);
        if (!moved) {
            failed = moved.file;
            return false;
        }
        movimentiDi = stored.marcatempo;
        return true;
    };

    vb::Date dataMomento;
    vb::TimeOfDay oraMomento;
    vb::splitDateTimeSerial(doc.momentoregistrazione, dataMomento, oraMomento);
    amb::invoices::InvoiceFiles files = amb::invoices::InvoiceFiles::of(program);
    files.passata = &doc.emesse;
    files.dataChiesta = true;
    files.dataAccettata = doc.dataAccettata;
    const amb::invoices::SaveResult saved =
        amb::invoices::salvaNuova(files, h, s, numerazione, dataMomento, oraMomento, parti);
    if (!saved && movimentiDi != 0) {
        const amb::archives::MovementsResult undone = amb::archives::annullaPropri(
            f.tot, f.mag, f.art, amb::archives::scarichiPropri(movimentiDi), true);
        if (!undone)
            return {false, datiPA.undo(fileRighe.undo(saved.message())) + ". " +
                               undone.message()};
    }
    // Movements that could not be posted leave the document unstored: said as the movements'
    // failure, which a full archive or a failed read tell apart from a failed write.
    std::string failedMessage = saved.message();
    if (moved.full)
        failedMessage = std::string(amb::archives::movementsFullMessage) +
                        " e il documento non è stato memorizzato";
    else if (moved.readFailed)
        failedMessage =
            "Impossibile leggere il file " + moved.file + ": il documento non è stato memorizzato";
    if (!moved.notRestored.empty())
        failedMessage += amb::archives::restoreFailedNote(moved.notRestored);
    if (!rifiuto.empty())
        return {false, datiPA.undo(fileRighe.undo(rifiuto))};
    if (saved.status == amb::invoices::SaveStatus::NumberInUse)
        return {false, saved.message(), saved.numeroUsato.proposed};
    if (saved.status == amb::invoices::SaveStatus::LaterDate) {
        EsitoEmissione later{false, datiPA.undo(saved.message())};
        // A file that could not be put back is said instead of the question.
        if (later.message == saved.message())
            later.dataSuccessiva = saved.successiva;
        return later;
    }
    if (!saved)
        return {false, datiPA.undo(fileRighe.undo(failedMessage))};
    datiPA.commit();
    fileRighe.commit();
    if (conFile) {
        doc.progressivopa = doc.progressivoxml;
        t.tienifilexml();
    }
    doc.momentoregistrazione = h.marcatempo;
    doc.testata = h;
    doc.testata2 = s;
    doc.numreg = saved.numreg;
    return {true, {}};
}

void generamovemf(Program& program)
{
    Composizione& doc = program.documento();
    Ambemft& t = program.ambemft();
    const amb::records::RecCliente& c = program.ambemfx().clientedoc();
    const auto tables =
        amb::invoices::InvoicePostingTables::load(program.tabelle(), program.settings().generale);
    doc.movimento = amb::invoices::proponiFattura(
        tables, {doc.testata, doc.testata2,
                 {c.contocliente, c.contoricavi, c.contoiva, c.contoesenti},
                 false, doc.totaliiva.importoritenuta,
                 amb::docedit::filtratesto(t.Text2[0].text()), t.text3[1].text(),
                 t.text3[2].text(), t.Text2[3].text(), c.ragsoc1});
    // At issuing the movement is dated on the issue date of the finalisation window.
    doc.movimento.data = t.text3[1].text();
}

} // namespace ambemf
