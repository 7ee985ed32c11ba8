/*
 * Turns the windows of a confirmed document into stored records, and handles the service sheet and
 * journal entry that go with it. caselleTestata and righeparcella copy the controls into plain
 * values, which salvaparcella joins with program.totali and hands to salvaNuova. On success it
 * leaves the stored header in Program, where generamovparcella reads it, so the entry can be
 * proposed only after a save. azzerascheda relies on the records read and the lock taken by
 * riprendischeda, which must run first.
 */
#include "sales/ambemp/fee_save.h"

#include "common/ambinc/ambxord.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/header_boxes.h"
#include "common/invoices/invoice_store.h"
#include "common/invoices/ledger_proposal.h"
#include "common/invoices/pdf_path.h"
#include "common/report/document_pdf.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/program.h"

#include <algorithm>
#include <cmath>

namespace ambemp {

using amb::records::RecScheda;

namespace {

bool spuntata(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked;
}

} // namespace

amb::invoices::HeaderBoxes caselleTestata(const Ambempt& t)
{
    amb::invoices::HeaderBoxes b;
    b.numero = t.Text2[0].text();
    b.dataemissione = t.text3[1].text();
    b.dataregistrazione = t.text3[2].text();
    b.protocollo = t.Text2[3].text();
    for (int i = 0; i < 5; ++i)
        b.xxiva[static_cast<size_t>(i)] = spuntata(t.xxiva[i]);
    b.leasing = t.Combo7.listIndex();
    b.esig = spuntata(t.esig);
    for (int i = 0; i < rateDocumento; ++i) {
        b.dsca[static_cast<size_t>(i)] = t.dsca[i].text();
        b.sca[static_cast<size_t>(i)] = t.sca[i].text();
    }
    b.rib = spuntata(t.rib);
    // With nothing chosen listIndex is -1, raised to 0 for this field alone; the combos below keep
    // their -1, so readers of pagamento and voce must expect it.
    b.registroiva = std::max(0, t.Combo5.listIndex());
    b.pagamento = t.Combo1.listIndex();
    b.voce = t.Combo2.listIndex();
    b.voce2 = t.Combo3.listIndex();
    b.voce3 = t.Combo4.listIndex();
    b.importovoce2 = t.Text2[11].text();
    b.importovoce3 = t.Text2[12].text();
    return b;
}

// Both records are complete before salvaNuova runs, except for what it assigns itself. Program is
// updated only after success, so a refused save leaves its earlier testata, numreg and percorsopdf
// in place.
EsitoSalvataggio salvaparcella(Program& program)
{
    const Ambempt& t = program.ambempt();
    const amb::docedit::ScomposizioneParcella& tot = program.totali;
    const amb::invoices::HeaderBoxes caselle = caselleTestata(t);

    amb::records::RecFattura h;
    amb::records::RecFattura2 s;
    amb::records::azzeraest(s);
    amb::invoices::compilaTestata(caselle, {static_cast<int16_t>(program.condivisi.numcliente), 0},
                                  {.pagamentoDopoSpazio = true, .dateBrevi8Spazi = true}, h, s);
    // Must follow compilaTestata: these blanks replace whatever it put in the four payment dates.
    for (size_t i = 0; i < 4; ++i)
        h.datapagamento[i] = std::string(8, ' ');
    // Each part's amounts in the slot of its VAT code: codes 1 .. 8 in the header, 9 .. 12 in
    // the second record.
    for (size_t k = 0; k < 8; ++k) {
        // riepilogoiva is indexed by the VAT code itself and the record from zero: code 3 lands in
        // slot 2 here, and code 10 in slot 1 of s below.
        h.imponibile[k] = tot.riepilogoiva[k + 1].imponibile;
        h.imposta[k] = tot.riepilogoiva[k + 1].imposta;
        h.esente[k] = tot.riepilogoiva[k + 1].esente;
    }
    for (size_t m = 0; m < 4; ++m) {
        s.imponibile[m] = tot.riepilogoiva[9 + m].imponibile;
        s.imposta[m] = tot.riepilogoiva[9 + m].imposta;
        s.esente[m] = tot.riepilogoiva[9 + m].esente;
    }
    h.notacredito = program.condivisi.tipodoc;
    h.flagparcella = 1;
    h.link = -1; // the save gives the next free link
    h.marcatempo = 0;
    std::string percorsopdf;
    const amb::archives::PdfSettings& pdf = program.impostazionipdf;
    // When element 0 of these settings reads as 0, no name is prepared and percorsopdf stays
    // empty.
    if (vb::val(pdf.element(static_cast<int>(amb::archives::PdfKind::Parcelle), 0)) != 0) {
        // The name the document's PDF will take: one no other document's PDF has.
        amb::report::RichiestaPdf r;
        r.parcella = true;
        r.numero = caselle.numero;
        r.cartella = pdf.element(static_cast<int>(amb::archives::PdfKind::Parcelle), 2);
        const vb::Installation& install = program.install();
        percorsopdf =
            amb::invoices::percorsoPdfArchiviato(amb::report::preparapdf(r, install).percorso);
    }
    s.ritenuta[0] = tot.ritenuta;
    s.imponibilerit[0] = tot.imponibileRitenuta;
    // The term is month and year, one year after issue: 20240315 gives 03 from position 4 and 2024
    // + 1, so 032025. The date is the one compilaTestata wrote, not the text of the box. In the
    // other case six blanks keep the field's width.
    if (h.ivadifferita == "1" && h.dataemissione.size() == 8)
        s.termineiva = h.dataemissione.substr(4, 2) +
                       std::to_string(static_cast<int>(vb::val(h.dataemissione.substr(0, 4))) + 1);
    else
        s.termineiva = std::string(6, ' ');

    vb::Date data;
    vb::TimeOfDay ora;
    vb::splitDateTimeSerial(program.dataregistrazione, data, ora);
    amb::invoices::InvoiceFiles files = amb::invoices::InvoiceFiles::of(program);
    // The rows file goes in before the count, and is put back unless the document is stored.
    const amb::archives::FeeRows righe = righeparcella(program);
    // Declared outside the callback that fills it, because the fate of the file is settled only
    // after salvaNuova returns, by undo or commit.
    amb::archives::WriteGuard fileRighe;
    const amb::invoices::SaveResult saved = amb::invoices::salvaNuova(
        files, h, s, amb::invoices::Numerazione{vb::trim(caselle.numero)}, data, ora,
        [&](long, const amb::records::RecFattura& stored, std::string& failed) {
            // The name needs the final link, so it comes from stored; h.link was still -1 when the
            // call began.
            const std::string path = program.companyFile(
                amb::archives::rowsFileName(amb::archives::RowsKind::FeeNote, stored.link));
            return amb::invoices::scriviRighe(
                fileRighe, path,
                [&](vb::Err& err) {
                    return amb::archives::writeFeeRows(err, path, righe, vb::WorkName::Own);
                },
                failed);
        });
    if (!saved)
        return {false, fileRighe.undo(saved.message())};
    fileRighe.commit();
    // The stamp taken under the lock is the one the journal entry carries.
    program.dataregistrazione = h.marcatempo;
    program.testata = h;
    program.testata2 = s;
    program.numreg = saved.numreg;
    program.percorsopdf = percorsopdf;
    return {true, {}};
}

// Reads the windows as they stand, so they must still hold the document at the save. Blank rows
// are copied too, which keeps each row at its place.
amb::archives::FeeRows righeparcella(Program& program)
{
    const Ambemp& c = program.ambemp();
    const Ambempt& t = program.ambempt();
    amb::archives::FeeRows rows;
    rows.numcliente = static_cast<double>(program.condivisi.numcliente2);
    rows.tipodoc = program.condivisi.tipodoc;
    for (size_t i = 0; i < 4; ++i)
        rows.pratica[i] = c.Text3[static_cast<int>(i)].text();
    rows.ivaant = c.ivaant.listIndex();
    rows.ivaspe = c.ivaspe.listIndex();
    rows.ivaono = c.ivaono.listIndex();
    rows.numero = t.Text2[0].text();
    rows.dataemissione = t.text3[1].text();
    rows.dataregistrazione = t.text3[2].text();
    const Ambempx& x = program.ambempx();
    for (size_t r = 0; r < amb::archives::feeRowCount; ++r) {
        const amb::docedit::RigaParcella& l = x.righe()[r];
        // The values are positional: expenses come before advances here, while a proforma's lines
        // put advances first. A swap would still compile and exchange the two amounts.
        rows.righe[r] = {
            amb::docedit::campoParcella(l.data, 10), amb::docedit::campoParcella(l.descrizione, 50),
            amb::archives::cellNumber(l.spese), amb::archives::cellNumber(l.anticipazioni),
            amb::archives::cellNumber(l.onorari)};
    }
    return rows;
}

// When the sheet was not taken and need not be emptied, the result is ok with no lock and nothing
// read. Otherwise the lock travels inside the result and lasts as long as the caller keeps it.
// Changed entries are not a failure: they are listed in cambiate for the caller to act on.
SchedaAllaSalvata riprendischeda(Program& program, bool svuota)
{
    SchedaAllaSalvata scheda;
    vb::Archive<RecScheda>& sch = program.files().sch;
    const long cliente = program.condivisi.numcliente;
    const bool presa = program.schedaCliente == cliente;
    if (!presa && !svuota)
        return scheda;
    auto fallita = [&](const char* what) {
        program.err().dismiss("said by the message, naming the file");
        scheda.ok = false;
        // Released at once, so the sheet is not kept from other desks while the message is shown.
        scheda.lock.reset();
        scheda.messaggio = std::string(what) + sch.path() +
                           ": la scheda prestazioni del cliente non è stata ripresa e il "
                           "documento non è stato memorizzato";
        return std::move(scheda);
    };
    constexpr long voci = RecScheda::vociPerCliente;
    // Records count from 1 and file positions from 0, hence the minus 1: if the customer's first
    // record were number 201, the range would start after 200 record lengths and cover the next
    // 200.
    scheda.lock.emplace(sch.file(), (RecScheda::record(cliente, 1) - 1) * RecScheda::length,
                        voci * RecScheda::length);
    if (!scheda.lock->locked())
        return fallita("Impossibile bloccare il file ");
    for (int i = 1; i <= voci; ++i) {
        const auto at = static_cast<size_t>(i - 1);
        if (sch.read(RecScheda::record(cliente, i), scheda.ora[at]) == vb::ReadStatus::Failed)
            return fallita("Impossibile leggere il file ");
        // Comparing the encoded records makes a difference in any stored field count. Entries the
        // document did not take are passed over, since a change there does not affect it.
        if (presa && program.schedaPresa[at] &&
            vb::encodeRecord(scheda.ora[at]) != vb::encodeRecord(program.schedaLetta[at]))
            scheda.cambiate.push_back(i);
    }
    return scheda;
}

// Needs the result of riprendischeda for the same customer, its lock still held; neither is
// checked here. It stops at the first failed write, and the records before it stay blank.
EsitoSalvataggio azzerascheda(Program& program, const SchedaAllaSalvata& scheda)
{
    RecScheda vuota;
    vuota.data = std::string(10, ' ');
    vuota.descrizione = std::string(50, ' ');
    vuota.marcatore = RecScheda::voce;
    vb::Archive<RecScheda>& sch = program.files().sch;
    const long cliente = program.condivisi.numcliente;
    const bool presa = program.schedaCliente == cliente;
    for (int i = 1; i <= RecScheda::vociPerCliente; ++i) {
        const auto at = static_cast<size_t>(i - 1);
        // With a taken sheet, entry 5 is blanked if taken and unchanged, and kept if it was
        // changed since; entry 7, present but not taken, is kept as well, so that it can still be
        // billed.
        const RecScheda& letta = program.schedaLetta[at];
        // What the file holds, read under the lock still held: an entry taken and found as it
        // was taken, or a record that held no entry and still holds what it held.
        const bool daSvuotare =
            !presa || ((program.schedaPresa[at] || letta.marcatore != RecScheda::voce) &&
                       vb::encodeRecord(scheda.ora[at]) == vb::encodeRecord(letta));
        if (daSvuotare && !sch.put(RecScheda::record(cliente, i), vuota)) {
            program.err().dismiss("said by the message, naming the file");
            return {false, "Impossibile scrivere il file " + sch.path() +
                               ": la scheda prestazioni del cliente non è stata cancellata"};
        }
    }
    return {true, {}};
}

// Combines the header, totals and customer held by Program with texts still in the header window,
// so that window must not be cleared between the save and this call.
void generamovparcella(Program& program)
{
    const Ambempt& t = program.ambempt();
    const amb::records::RecCliente& c = program.cliente;
    const auto tables =
        amb::invoices::InvoicePostingTables::load(program.tabelle(), program.settings().generale);
    amb::payments::ProposedEntry movimento = amb::invoices::proponiParcella(
        tables, {program.testata,
                 {c.contocliente, c.contoricavi, c.contoiva, c.contoesenti},
                 program.totali,
                 amb::docedit::filtratesto(t.Text2[0].text()),
                 t.text3[1].text(),
                 t.text3[2].text(),
                 t.Text2[3].text(),
                 c.ragsoc1});
    // The movement is dated on the issue date of the header window.
    movimento.data = t.text3[1].text();
    program.ambxord().riempi(movimento);
}

} // namespace ambemp
