// After a received invoice is stored: its journal entry through `ambftec`, the supplier's
// customer, the integrated self-invoice and its entry through `ambftecc`; and its deletion with
// its journal entry and stock movements.

#include "common/archives/received_rows.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/invoices/invoice_store.h"
#include "common/payments/entry.h"
#include "common/payments/journal.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/two_processes.h"
#include "purchases/ambftr/ambftec.h"
#include "purchases/ambftr/received_posting.h"
#include "purchases/ambftr/received_save.h"
#include "purchases/ambftr/tests/ambftr_fixture.h"

#include <functional>
#include <map>
#include <set>

using amb::archives::TipoIvaAcquisti;
using amb::records::RecCliente;
using amb::records::RecConto;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;
using amb::records::RecMovimento;
using amb::records::RecMovMag;
using ambtest::f64;
using forms::MsgResult;

namespace {

// The value is a day count with the time as its fraction: 45322 is 31 January 2024 and .5 is noon.
// It is the key that ties an invoice to its journal entry (`collegamento`), its stock movements
// and its self-invoice. A half is exact in a double, so the tests can compare it with plain
// equality and as raw bytes.
constexpr double stamp = 45322.5; // 31/01/2024 12:00

// Base fixture for the posting tests: one supplier with its four accounts, a few VAT codes, and
// helpers that write invoices straight to the archives. Records are prepared on disk first, then
// the program is started on them, and the results are read back from the files and not from the
// program's memory.
class ReceivedLedger : public ReceivedProgram
{
public:
    void SetUp() override
    {
        writeText(install().programFile("ambrelo.prg"), {"=FTR", "=PIA"});
        // An invoice's VAT line n takes its rate and treatment from received code n. Code 1 is
        // fully deductible, code 2 deducts 40 % of the tax, and codes 3 and 10 are reverse charge.
        // Code 10 falls in the invoice's second record, so a test can spread reverse charge over
        // both records.
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeReceived(1, {"22", "100", {}});
            t.setVatCodeReceived(2, {"22", "40", {}});
            t.setVatCodeReceived(3, {"22", "100", TipoIvaAcquisti::ReverseCharge});
            t.setVatCodeReceived(10, {"22", "100", TipoIvaAcquisti::ReverseCharge});
            // The entry's description is built from this pattern: `$D` becomes the invoice number
            // and `$N` the supplier's name, which gives "Fattura 12/A di ..." in the entry window.
            t.setPostingDescription(amb::archives::PostingDescription::FatturaRicevuta,
                                    "Fattura $D di $N");
        });
        putSupplier(1, "Verdi Forniture");
        // The supplier is read back and completed, so what `putSupplier` wrote stays in the
        // record. The account codes set here are where the proposed entry gets its rows from.
        RecFornitore s = readRecord<RecFornitore>("ambrelo.for", 1);
        s.contofornitore = "40010001";
        s.contocosti = "60010001";
        s.contoiva = "28010001";
        s.contoesenti = "60020001";
        s.partitaiva = "00743110157";
        writeRecord("ambrelo.for", 1, s);
        // The order matters: it fixes each account's record number in `ambrelo.con`. Account 1 is
        // the supplier's, 2 the costs, 3 the VAT and 4 the exempt account, and the tests use these
        // numbers with `progressives` and in labels such as "CONTO 3".
        putAccounts({"40010001", "60010001", "28010001", "60020001"});
    }
    // Received invoice n of supplier 1, stored with `stamp`: line `line` taxable `taxable`
    // at 22 %.
    void putReceived(long n, int line, double taxable, double at = stamp)
    {
        // The registration date and the stamp default to the same day, 31 January 2024. A test
        // that needs a second invoice must pass its own `at`, or both would carry one stamp and
        // their entries could not be told apart.
        RecFattura r;
        r.numcli = 1;
        r.numero = "  12/A";
        r.dataregistrazione = "20240131";
        r.dataemissione = "20240125";
        r.marcatempo = at;
        RecFattura2 b;
        amb::records::azzeraest(b);
        (line <= 8 ? r.imponibile[line - 1] : b.imponibile[line - 9]) = taxable;
        (line <= 8 ? r.imposta[line - 1] : b.imposta[line - 9]) = taxable * 0.22;
        // Both halves of an invoice sit at the same record number in their two files, so they are
        // written together.
        writeRecord("ambrelo.ftr", n, r);
        writeRecord("ambrelo.f2r", n, b);
        // The count is raised but not lowered, so rewriting an earlier invoice does not cut off
        // the later ones.
        if (counter(Slot::FattureRicevute).count < n)
            setCount(Slot::FattureRicevute, n);
    }
    ambftr::Ambftec& entry() { return program->ambftec(); }
    ambftr::Ambftecc& integrated() { return program->ambftecc(); }
    // Reads account n from disk and returns its running totals, debit first and credit second. n
    // is the position in the list given to `putAccounts`, not the account code.
    std::pair<double, double> progressives(long n)
    {
        RecConto a = readRecord<RecConto>("ambrelo.con", n);
        return {a.progdare, a.progavere};
    }
    // Opens the entry window for invoice n, which the program takes from `numregistrazione` and
    // not from an argument. Mode 0 proposes a fresh entry from the invoice. Mode 1 first asks
    // whether to bring back the entry recorded earlier.
    void showEntry(long n, int mode)
    {
        program->numregistrazione = static_cast<int>(n);
        ambftr::mostraMovimento(*program, mode);
    }
};

} // namespace

TEST_F(ReceivedLedger, TheEntryOfANewInvoiceIsStoredWithItsStampAndOrigin)
{
    // The tax on 1000 is 220, of which 40 %, 88, is deductible. The other 132 is added to the
    // cost, so the supplier is credited 1220 against debits of 1132 and 88.
    putReceived(1, 2, 1000); // 40 % deductible
    startProgram(ambtest::Messages::Scripted);
    showEntry(1, 0);
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().caption(), "Estremi movimento contabile");
    EXPECT_EQ(entry().Text1[0].text(), "Fattura 12/A di Verdi Forniture");
    EXPECT_EQ(entry().avere[0].text(), "1220");
    EXPECT_EQ(entry().dare[1].text(), "1132");
    EXPECT_EQ(entry().dare[2].text(), "88");
    EXPECT_EQ(entry().ds[0].text(), "CONTO 1");
    entry().bottone[1].click();
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    // Nine bytes are read from offset 254 of a 296-byte record: the eight of the stamp as a
    // double, then the origin character, "2" for a received invoice. Checking bytes and not fields
    // also pins the layout of the file on disk.
    EXPECT_EQ(bytesAt("ambrelo.gio", 296, 1, 254, 9), f64(stamp) + "2");
    EXPECT_EQ(bytesAt("ambrelo.gio", 296, 1, 48, 2), ambtest::i16(0));
    // Offset 58 of an account holds its two totals as doubles, debit then credit. The supplier
    // gets its 1220 in the second one, while costs and VAT below get theirs in the first.
    EXPECT_EQ(bytesAt("ambrelo.con", 150, 1, 58, 16), f64(0) + f64(1220));
    EXPECT_EQ(bytesAt("ambrelo.con", 150, 2, 58, 16), f64(1132) + f64(0));
    EXPECT_EQ(bytesAt("ambrelo.con", 150, 3, 58, 16), f64(88) + f64(0));
    EXPECT_FALSE(entry().visible());
    EXPECT_TRUE(reg().visible());
    EXPECT_EQ(program->aggiornaelenco, 1);
}

// The entry's close box does what "Indietro" does: the register comes back and nothing is
// posted, once the person said so when the entry was typed into since it was proposed.
TEST_F(ReceivedLedger, TheEntrysCloseBoxAsksBeforeItDropsATypedEntry)
{
    putReceived(1, 2, 1000);
    startProgram(ambtest::Messages::Scripted);
    showEntry(1, 0);
    ASSERT_TRUE(entry().visible());
    // The helper returns a list of what went wrong, so an empty list is the pass. Comparing it
    // with an empty vector makes a failing run print the entries.
    EXPECT_EQ(ambtest::closeBoxFaults(entry(), reg(), host), std::vector<std::string>{});
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
}

// The entry is proposed from the invoice's two records and its supplier: one that cannot be read
// when the entry window opens is said naming its file, no entry is proposed or posted and the
// register comes back; readable again, the entry is proposed.
TEST_F(ReceivedLedger, WhatTheEntryCannotReadIsSaidAndNoEntryIsProposed)
{
    putReceived(1, 2, 1000);
    startProgram(ambtest::Messages::Scripted);
    ambftr::ReceivedFiles& f = program->files();
    // Each case refers to the archive object the running program itself uses. Making that object
    // fail leaves the file on disk intact, so the test can still read it and later restore the
    // reads.
    const ambtest::ArchiveCase cases[] = {
        {"the invoice", "ambrelo.ftr", f.ftr.file()},
        {"its second record", "ambrelo.f2r", f.f2r.file()},
        {"its supplier", "ambrelo.for", f.forn.file()},
    };
    // The messages are not scripted here because the test searches their text for the file name.
    // Acknowledging them automatically lets the program go on after each one.
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal is copied before the failing attempt and compared after it, so even a change
        // that leaves the entry count alone would be seen.
        const std::string gio = readBytes(companyFile("ambrelo.gio"));
        ambtest::failReads(c.archive);
        // Old messages are dropped so that `front()` is the first one of this attempt, not one
        // left by the previous archive.
        host.clearMessages();
        showEntry(1, 0);
        ASSERT_FALSE(host.messages().empty());
        EXPECT_NE(host.messages().front().text.find(companyFile(c.file)), std::string::npos)
            << host.messages().front().text;
        EXPECT_FALSE(entry().visible());
        EXPECT_TRUE(reg().visible());
        EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), gio);

        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        showEntry(1, 0);
        ASSERT_TRUE(entry().visible());
        EXPECT_EQ(entry().Text1[0].text(), "Fattura 12/A di Verdi Forniture");
        EXPECT_EQ(entry().avere[0].text(), "1220");
        // The proposed entry is put away without being stored. The next case expects the window to
        // be hidden after its failure, and it would find it still open from this one.
        entry().hide();
    }
}

TEST_F(ReceivedLedger, AnUpdateFindsTheEntryInForceAndReplacesIt)
{
    putReceived(1, 1, 1000);
    // An annulled entry of the same invoice comes first: it is not the one recorded.
    RecMovimento gone;
    // The annulled entry has the same date and stamp as the invoice, and stands before the valid
    // one. Its amount, 999, appears nowhere else, so a later read can tell whether it was touched.
    gone.data = "20240131";
    gone.collegamento = stamp;
    gone.annullato = 1;
    gone.setRiga(1, {1, "40010001", 999});
    writeRecord("ambrelo.gio", 1, gone);
    // This is the entry in force. Its description differs from the one the program would propose,
    // so the text in the window shows whether the entry was brought back or generated again.
    RecMovimento m;
    m.data = "20240131";
    m.descrizione = "Registrata";
    m.collegamento = stamp;
    m.tipofattura = "2";
    // A row is given as side, account and amount: side 1 is credit and 0 is debit. The three rows
    // balance, 1220 against 1000 plus 220.
    m.setRiga(1, {1, "40010001", 1220});
    m.setRiga(2, {0, "60010001", 1000});
    m.setRiga(3, {0, "28010001", 220});
    writeRecord("ambrelo.gio", 2, m);
    setCount(Slot::MovimentiContabili, 2);
    // The account totals must already contain the recorded entry, because replacing it takes the
    // old amounts off before adding the new ones. Starting from zero would end with negative
    // leftovers.
    RecConto a = readRecord<RecConto>("ambrelo.con", 1);
    a.progavere = 1220;
    writeRecord("ambrelo.con", 1, a);
    a = readRecord<RecConto>("ambrelo.con", 2);
    a.progdare = 1000;
    writeRecord("ambrelo.con", 2, a);
    a = readRecord<RecConto>("ambrelo.con", 3);
    a.progdare = 220;
    writeRecord("ambrelo.con", 3, a);
    startProgram(ambtest::Messages::Scripted);

    host.answerNext(MsgResult::Yes, "Se desideri modificare il movimento contabile registrato in "
                                    "precedenza clic su 'SI', se invece desideri far generare un "
                                    "nuovo movimento sulla base delle nuove caratteristiche della "
                                    "fattura, clic su 'NO'");
    // Mode 1 with the answer Yes looks the entry up by the invoice's stamp and passes over the
    // annulled one in record 1.
    showEntry(1, 1);
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().caption(), "Modifica movimento contabile");
    EXPECT_EQ(entry().Text1[0].text(), "Registrata");
    EXPECT_EQ(entry().avere[0].text(), "1220");

    // An unbalanced entry asks first; No stores nothing.
    entry().dare[1].setText("900");
    host.answerNext(MsgResult::No, "La partita non è in pareggio. Memorizzarla ugualmente?");
    entry().bottone[1].click();
    EXPECT_TRUE(entry().visible());
    // After No the costs still show 1000: the old entry must not be taken off the accounts before
    // the person has agreed.
    EXPECT_EQ(progressives(2), std::make_pair(1000.0, 0.0));

    // The question comes again at the next attempt, since the earlier No is not remembered.
    host.answerNext(MsgResult::Yes, "La partita non è in pareggio. Memorizzarla ugualmente?");
    entry().bottone[1].click();
    // The count stays at 2 because the entry is rewritten in its own record. The costs go 1000 -
    // 1000 + 900 = 900, while the two untouched rows are taken off and added back to the same
    // totals.
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 2);
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).riga(1).importo, 999);
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 2).riga(2).importo, 900);
    EXPECT_EQ(progressives(1), std::make_pair(0.0, 1220.0));
    EXPECT_EQ(progressives(2), std::make_pair(900.0, 0.0));
    EXPECT_EQ(progressives(3), std::make_pair(220.0, 0.0));
}

// Follows a reverse charge purchase through its whole chain: copy of the supplier among the
// customers, self-invoice in the issued register, the purchase's entry and then the entry of the
// self-invoice. The order is part of the test, because the last window depends on the self-invoice
// made before it.
TEST_F(ReceivedLedger, AReverseChargePurchaseGetsCustomerSelfInvoiceAndIntegratedEntry)
{
    putReceived(1, 3, 100);
    RecFattura2 b = readRecord<RecFattura2>("ambrelo.f2r", 1);
    b.imponibile[1] = 20; // line 10
    b.imposta[1] = 4.4;
    writeRecord("ambrelo.f2r", 1, b);
    startProgram(ambtest::Messages::Scripted);
    program->numregistrazione = 1;
    program->rigarc = 10;
    program->tiporc = 1;
    // This step runs before any entry window is opened. It creates the customer and the
    // self-invoice and leaves the latter's stamp in `datainsaf`.
    ASSERT_TRUE(ambftr::dopoMemorizzazione(*program, true));

    // The supplier's customer, keyed in upper case, and the supplier's link at 581.
    EXPECT_EQ(counter(Slot::Clienti).count, 1);
    EXPECT_EQ(bytesAt("ambrelo.cli", 752, 1, 0, 15), "Verdi Forniture");
    EXPECT_EQ(bytesAt("ambrelo.src", 42, 1, 0, 42),
              ambtest::pad("VERDI FORNITURE", 40) + ambtest::i16(1));
    EXPECT_EQ(bytesAt("ambrelo.for", 600, 1, 581, 2), ambtest::i16(1));
    // The self-invoice: both lines, collected, tied to the purchase.
    ASSERT_EQ(counter(Slot::FattureEmesse).count, 1);
    const RecFattura self = readRecord<RecFattura>("ambrelo.fte", 1);
    // This is the customer's number, not the supplier's. They are both 1 here because each is the
    // first record of its own archive.
    EXPECT_EQ(self.numcli, 1);
    EXPECT_EQ(self.voce, 99);
    EXPECT_EQ(self.rata[0], 146.4);
    EXPECT_EQ(bytesAt("ambrelo.fte", 522, 1, 354, 4), ambtest::i16(1) + "60");
    // The self-invoice's second record keeps the purchase's stamp as the link back to it. Its own
    // stamp is a new, later one, so entries of the two documents stay distinct.
    EXPECT_EQ(bytesAt("ambrelo.f2e", 838, 1, 564, 8), f64(stamp));
    EXPECT_EQ(program->datainsaf, self.marcatempo);
    EXPECT_GT(self.marcatempo, stamp);

    showEntry(1, 0);
    ASSERT_TRUE(entry().visible());
    // Registering the purchase's entry leads to a second window here, where an invoice without a
    // self-invoice goes straight back to the register.
    entry().bottone[1].click();
    ASSERT_TRUE(integrated().visible());
    EXPECT_EQ(integrated().caption(), "Estremi movimento contabile (reverse charge)");
    EXPECT_EQ(integrated().Text1[0].text(), "Fattura operazione reverse charge");
    // The tax of both lines, 22 plus 4.4, is posted once in debit and once in credit, so the
    // integrated entry balances.
    EXPECT_EQ(integrated().dare[0].text(), "26.4");
    EXPECT_EQ(integrated().avere[1].text(), "26.4");
    EXPECT_EQ(integrated().ds[1].text(), "CONTO 3");
    integrated().bottone[1].click();
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 2);
    // The second entry carries the self-invoice's stamp and origin "1", the kind used for issued
    // invoices. A search for the purchase's entry, by its own stamp and "2", does not meet it.
    EXPECT_EQ(bytesAt("ambrelo.gio", 296, 2, 254, 9), f64(self.marcatempo) + "1");
    EXPECT_TRUE(reg().visible());

    // A second purchase of the same supplier reuses its customer.
    putReceived(2, 3, 50, stamp + 1);
    program->numregistrazione = 2;
    ASSERT_TRUE(ambftr::dopoMemorizzazione(*program, true));
    EXPECT_EQ(counter(Slot::Clienti).count, 1);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 2).numcli, 1);
}

TEST_F(ReceivedLedger, TheCopyOfADeletedSupplierIsRefusedAndNoSelfInvoiceFollows)
{
    putReceived(1, 3, 100);
    RecFornitore s = readRecord<RecFornitore>("ambrelo.for", 1);
    // The supplier is marked as deleted but its record is still there and readable, so the refusal
    // comes from the mark and not from a failed read.
    s.eliminato = 1;
    writeRecord("ambrelo.for", 1, s);
    startProgram(ambtest::Messages::Scripted);
    program->numregistrazione = 1;
    program->rigarc = 3;
    program->tiporc = 1;
    host.answerNext(MsgResult::Ok,
                    "Il fornitore è stato eliminato: recuperarlo prima di copiarlo nei clienti");
    // The customer copy comes before the self-invoice, so a refusal stops the chain with neither
    // of them written. The false result tells the caller that the follow-up did not complete.
    EXPECT_FALSE(ambftr::dopoMemorizzazione(*program, true));
    EXPECT_EQ(counter(Slot::Clienti).count, 0);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
}

// Deletes one invoice three times over: refused by the person, then confirmed with entry and
// stock, then confirmed again on the already deleted invoice. Records are marked and totals are
// corrected, while nothing is removed from the files.
TEST_F(ReceivedLedger, DeletionMarksTheInvoiceAndOnRequestAnnulsItsEntryAndStock)
{
    putReceived(1, 1, 100);
    // The origin of this entry is left at its default and the deletion still finds it by its
    // stamp.
    RecMovimento m;
    m.data = "20240131";
    m.collegamento = stamp;
    m.setRiga(1, {1, "40010001", 122});
    m.setRiga(2, {0, "60010001", 122});
    writeRecord("ambrelo.gio", 1, m);
    setCount(Slot::MovimentiContabili, 1);
    // The totals are set as if the entry had been posted: 122 in credit on the supplier's account
    // and 122 in debit on the costs. Annulling it must bring both back to zero.
    for (long n : {1L, 2L}) {
        RecConto a = readRecord<RecConto>("ambrelo.con", n);
        (n == 1 ? a.progavere : a.progdare) = 122;
        writeRecord("ambrelo.con", n, a);
    }
    putArticle(1, "A1", "800", 10);
    amb::records::RecArticolo art = readRecord<amb::records::RecArticolo>("ambrelo.art", 1);
    // The five pieces available are the ones brought in by the load below, so annulling that load
    // should leave none.
    art.disponibile = 5;
    writeRecord("ambrelo.art", 1, art);
    RecMovMag load;
    load.marcatempo = stamp;
    load.articolo = 1;
    load.quantita = 5;
    writeRecord("ambrelo.mag", 1, load);
    setCount(Slot::MovimentiMagazzino, 1);
    startProgram(ambtest::Messages::Scripted);

    RecFattura loaded = invoice(1);
    RecFattura header = loaded;
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    // No to the first question returns false before anything is written. The later questions are
    // not reached, which is why no answers are prepared for them.
    EXPECT_FALSE(ambftr::eliminafatftr(*program, 1, loaded, header));
    EXPECT_EQ(invoice(1).eliminata, 0);

    // Answers are prepared in the order the program asks: the deletion itself, the journal entry,
    // the notice of its outcome, then the stock movements.
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Yes, "Desideri eliminare anche l'eventuale movimento contabile?");
    host.answerNext(MsgResult::Ok, "Il movimento associato alla fattura è stato eliminato. "
                                   "Riordinare l'archivio dei movimenti contabili.");
    host.answerNext(MsgResult::Yes, "Desideri annullare anche gli eventuali movimenti di "
                                    "magazzino della fattura?");
    EXPECT_TRUE(ambftr::eliminafatftr(*program, 1, loaded, header));
    // The deletion mark is the last two bytes of the 522-byte invoice record. The counters record
    // it too, as one changed and one deleted invoice.
    EXPECT_EQ(bytesAt("ambrelo.ftr", 522, 1, 520, 2), ambtest::i16(1));
    EXPECT_EQ(counter(Slot::FattureRicevute).changed, 1);
    EXPECT_EQ(counter(Slot::FattureRicevute).deleted, 1);
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).annullato, 1);
    EXPECT_EQ(progressives(1), std::make_pair(0.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 0.0));
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 1).annullato, 1);
    // The load of 5 is taken off the 5 available. If the second deletion below took it off again,
    // the stock would show -5 and the supplier's credit -122.
    EXPECT_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, 0);
    EXPECT_EQ(program->aggiornaelenco, 1);

    // The entry, now annulled, is not found again and nothing is taken off twice.
    RecFattura again = invoice(1);
    RecFattura againHeader = again;
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Yes, "Desideri eliminare anche l'eventuale movimento contabile?");
    host.answerNext(MsgResult::Ok,
                    "Non è stato trovato alcun movimento contabile associato alla fattura");
    host.answerNext(MsgResult::Yes, "Desideri annullare anche gli eventuali movimenti di "
                                    "magazzino della fattura?");
    EXPECT_TRUE(ambftr::eliminafatftr(*program, 1, again, againHeader));
    EXPECT_EQ(progressives(1), std::make_pair(0.0, 0.0));
    EXPECT_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, 0);
}

TEST_F(ReceivedLedger, FromTheEditorAChangeUpdatesTheEntryAndTheDeleteCommandAnnulsIt)
{
    putReceived(1, 1, 1000);
    startProgram(ambtest::Messages::Scripted);
    // Opens the editor the way a click in the register does: the row and column are set first,
    // because the click handler reads the current cell.
    auto open = [&] {
        reg().elenco.setRow(1);
        reg().elenco.setCol(0);
        reg().elenco.click();
        ASSERT_TRUE(program->ambftea().visible());
    };
    const char* update = "Desideri aggiornare l'eventuale movimento contabile?";
    const char* reload = "Se desideri modificare il movimento contabile registrato in precedenza "
                         "clic su 'SI', se invece desideri far generare un nuovo movimento sulla "
                         "base delle nuove caratteristiche della fattura, clic su 'NO'";

    // No entry yet: the update finds none, is told so, and appends a new one.
    open();
    host.answerNext(MsgResult::Yes, update);
    host.answerNext(MsgResult::Yes, reload);
    host.answerNext(MsgResult::Ok, "Non è stato possibile recuperare il movimento contabile "
                                   "registrato in precedenza: verrà generato un nuovo movimento "
                                   "contabile");
    // The editor's command stores the invoice and then goes on to the entry. Since the search
    // found nothing, the window shows amounts computed from the invoice.
    program->ambftea().bottone[1].click();
    ASSERT_TRUE(entry().visible());
    EXPECT_FALSE(program->ambftea().visible());
    EXPECT_EQ(entry().avere[0].text(), "1220");
    entry().bottone[1].click();
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    EXPECT_TRUE(reg().visible());

    // Stored again with its entry brought back: the entry is rewritten in place.
    open();
    // The same two answers are enough this time. The notice about a missing entry does not come,
    // because the entry stored a moment ago is found by its stamp.
    host.answerNext(MsgResult::Yes, update);
    host.answerNext(MsgResult::Yes, reload);
    program->ambftea().bottone[1].click();
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().dare[1].text(), "1000");
    entry().bottone[1].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
    // The supplier's credit is 1220 and not 2440, so the old amounts were taken off before the new
    // ones were added.
    EXPECT_EQ(progressives(1), std::make_pair(0.0, 1220.0));

    open();
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Yes, "Desideri eliminare anche l'eventuale movimento contabile?");
    host.answerNext(MsgResult::Ok, "Il movimento associato alla fattura è stato eliminato. "
                                   "Riordinare l'archivio dei movimenti contabili.");
    host.answerNext(MsgResult::No, "Desideri annullare anche gli eventuali movimenti di "
                                   "magazzino della fattura?");
    // The editor's delete command asks the same questions as a direct call to `eliminafatftr`,
    // then closes the editor and returns to the register.
    program->ambftea().bottone[4].click();
    EXPECT_TRUE(reg().visible());
    EXPECT_FALSE(program->ambftea().visible());
    EXPECT_EQ(invoice(1).eliminata, 1);
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).annullato, 1);
    EXPECT_EQ(progressives(1), std::make_pair(0.0, 0.0));
}

// A received invoice stored without its journal entry (its entry undone by a restore) is posted
// the way the person is told to (invoices::daContabilizzare, Registro::Ricevute): opened with a
// click in the list of "Gestione fatture ricevute", "Memorizza", Yes to the entry's question, No
// to the one on an earlier entry, then "Registra". No other question comes, and the entry
// carries the invoice's stamp and origin.
TEST_F(ReceivedLedger, AnInvoiceWithoutItsEntryIsPostedTheWayThePersonIsTold)
{
    putReceived(1, 1, 1000);
    startProgram(ambtest::Messages::Scripted);
    EXPECT_EQ(reg().caption(), "Gestione fatture ricevute");
    reg().elenco.userClickCell(1, 2);
    ASSERT_TRUE(program->ambftea().visible());
    EXPECT_EQ(program->ambftea().bottone[1].caption(), "Memorizza");
    // Messages shown so far are dropped, so the later count of two covers just the questions
    // between storing the invoice and registering the entry.
    host.clearMessages();
    host.answerNext(MsgResult::Yes, "Desideri aggiornare l'eventuale movimento contabile?");
    // No generates the entry without a search, so the notice that no earlier entry was found does
    // not appear. With Yes there would be a third message.
    host.answerNext(MsgResult::No,
                    "Se desideri modificare il movimento contabile registrato in precedenza clic "
                    "su 'SI', se invece desideri far generare un nuovo movimento sulla base delle "
                    "nuove caratteristiche della fattura, clic su 'NO'");
    program->ambftea().bottone[1].click();
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().bottone[1].caption(), "Registra");
    entry().bottone[1].click();
    EXPECT_EQ(host.messages().size(), 2u);
    EXPECT_FALSE(entry().visible());
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", 1);
    EXPECT_EQ(m.collegamento, stamp);
    EXPECT_EQ(m.tipofattura, "2");
    EXPECT_EQ(progressives(1), std::make_pair(0.0, 1220.0));
}

TEST_F(ReceivedLedger, ANegativeAmountPostsOnTheOtherSideAndATwoSidedRowIsRefused)
{
    putReceived(1, 1, 1000);
    startProgram(ambtest::Messages::Scripted);
    showEntry(1, 0);
    ASSERT_TRUE(entry().visible());
    // Row 2 already has 1000 in debit, so 5 in credit fills both sides. The control at index 1 is
    // called "Riga 2" in the message, since the rows are counted from 1 for the person.
    entry().avere[1].setText("5");
    host.answerNext(MsgResult::Ok, "Riga 2: indicare l'importo in dare oppure in avere, non "
                                   "entrambi");
    entry().bottone[1].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
    EXPECT_TRUE(entry().visible());

    // -220 in credit is 220 in debit: the entry balances and the VAT account takes a debit.
    entry().avere[1].setText("");
    // The VAT's 220 is taken out of the debit column and entered as a negative credit. The entry
    // still balances, so no question is expected before it is stored.
    entry().dare[2].setText("");
    entry().avere[2].setText("-220");
    entry().bottone[1].click();
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    const amb::records::RigaMovimento vat = readRecord<RecMovimento>("ambrelo.gio", 1).riga(3);
    // The sign is normalised on storing: the row is written as a debit with a positive amount, so
    // whoever reads the journal does not meet a negative one here.
    EXPECT_EQ(vat.segno, 0);
    EXPECT_EQ(vat.importo, 220);
    EXPECT_EQ(progressives(3), std::make_pair(220.0, 0.0));
}

namespace {

// Older data gave an issued invoice the stamp of a received one: the sale's movement and entry
// carry it too. The received invoice's change and deletion match their own by kind as well.
class SharedStamp : public ReceivedLedger
{
public:
    void SetUp() override
    {
        ReceivedLedger::SetUp();
        // The list is given again with a fifth account for the sale. The first four keep their
        // numbers, so the base class's helpers stay valid.
        putAccounts({"40010001", "60010001", "28010001", "60020001", "05030001"});
        putReceived(1, 1, 1000);
        RecFattura r = invoice(1);
        // The link selects the invoice's rows file. The test writes the new rows under the same
        // number, 7, for the stock update to pick them up.
        r.link = 7;
        writeRecord("ambrelo.ftr", 1, r);
        // The sale's entry is put first in the journal. A search by stamp alone would stop at it,
        // so the purchase can be found only if the origin is compared as well.
        RecMovimento sale;
        sale.data = "20240131";
        sale.descrizione = "Vendita";
        sale.collegamento = stamp;
        sale.tipofattura = "1";
        sale.setRiga(1, {0, "05030001", 500});
        sale.setRiga(2, {1, "60020001", 500});
        writeRecord("ambrelo.gio", 1, sale);
        RecMovimento purchase;
        purchase.data = "20240131";
        purchase.descrizione = "Acquisto";
        purchase.collegamento = stamp;
        purchase.tipofattura = "2";
        purchase.setRiga(1, {1, "40010001", 1220});
        purchase.setRiga(2, {0, "60010001", 1000});
        purchase.setRiga(3, {0, "28010001", 220});
        writeRecord("ambrelo.gio", 2, purchase);
        setCount(Slot::MovimentiContabili, 2);
        // Each item is an account number with its debit and credit. Together they are the sum of
        // the two entries: 1, 2 and 3 belong to the purchase, 4 and 5 to the sale.
        const std::pair<long, std::pair<double, double>> progressive[] = {
            {1, {0, 1220}}, {2, {1000, 0}}, {3, {220, 0}}, {4, {0, 500}}, {5, {500, 0}}};
        for (const auto& [n, p] : progressive) {
            RecConto a = readRecord<RecConto>("ambrelo.con", n);
            a.progdare = p.first;
            a.progavere = p.second;
            writeRecord("ambrelo.con", n, a);
        }
        putArticle(1, "A1", "800", 10);
        amb::records::RecArticolo art = readRecord<amb::records::RecArticolo>("ambrelo.art", 1);
        art.disponibile = 4; // the sale's 1 off, the purchase's 5 on
        writeRecord("ambrelo.art", 1, art);
        RecMovMag issue;
        issue.marcatempo = stamp;
        issue.articolo = 1;
        issue.quantita = 1;
        issue.progressivi = 1;
        issue.tipo = 1;
        writeRecord("ambrelo.mag", 1, issue);
        // The load is a copy of the issue with another quantity and `tipo` 0 in place of 1.
        // Article and stamp are the same, which leaves the kind to tell the two movements apart.
        RecMovMag load = issue;
        load.quantita = 5;
        load.tipo = 0;
        writeRecord("ambrelo.mag", 2, load);
        setCount(Slot::MovimentiMagazzino, 2);
    }
    double stock() { return readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile; }
};

} // namespace

TEST_F(SharedStamp, TheReceivedInvoicesChangeAndDeletionLeaveTheSalesEntryAndMovementsInForce)
{
    // The sale is the journal's first record. Its raw bytes are kept so that the later comparisons
    // cover every field of it.
    const std::string sale = bytes("ambrelo.gio").substr(0, RecMovimento::length);
    startProgram(ambtest::Messages::Scripted);

    // The entry brought back and replaced is the purchase's.
    host.answerNext(MsgResult::Yes, "Se desideri modificare il movimento contabile registrato in "
                                    "precedenza clic su 'SI', se invece desideri far generare un "
                                    "nuovo movimento sulla base delle nuove caratteristiche della "
                                    "fattura, clic su 'NO'");
    showEntry(1, 1);
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().Text1[0].text(), "Acquisto");
    entry().dare[1].setText("900");
    // The credit is lowered along with the debit, 1120 against 900 plus 220. The entry stays
    // balanced and no further question has to be answered.
    entry().avere[0].setText("1120");
    entry().bottone[1].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 2);
    EXPECT_EQ(bytes("ambrelo.gio").substr(0, RecMovimento::length), sale);
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 2).riga(2).importo, 900);
    EXPECT_EQ(progressives(2), std::make_pair(900.0, 0.0));
    EXPECT_EQ(progressives(5), std::make_pair(500.0, 0.0));

    // The stock change cancels the purchase's load only.
    program->fatturaAperta().fattura = invoice(1);
    ASSERT_TRUE(amb::archives::writeReceivedRows(
        program->err(), companyFile(amb::archives::receivedRowsFile(7)),
        {{1, "", "A1", "Vite", "pz", 0, 0, 1, 2, 3}}));
    host.answerNext(MsgResult::Yes, "Desideri aggiornare anche gli eventuali movimento di "
                                    "magazzino?");
    EXPECT_TRUE(ambftr::aggiornamagftr(*program));
    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 3);
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 1).annullato, 0);
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 2).annullato, 1);
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 3).quantita, 2);
    // The old load of 5 is cancelled and the new one of 2 added: 4 - 5 + 2 = 1. Cancelling the
    // sale's issue as well would have given 2.
    EXPECT_DOUBLE_EQ(stock(), 1);

    // The deletion annuls the purchase's entry and its loads only.
    RecFattura loaded = invoice(1);
    RecFattura header = loaded;
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Yes, "Desideri eliminare anche l'eventuale movimento contabile?");
    host.answerNext(MsgResult::Ok, "Il movimento associato alla fattura è stato eliminato. "
                                   "Riordinare l'archivio dei movimenti contabili.");
    host.answerNext(MsgResult::Yes, "Desideri annullare anche gli eventuali movimenti di "
                                    "magazzino della fattura?");
    EXPECT_TRUE(ambftr::eliminafatftr(*program, 1, loaded, header));
    EXPECT_EQ(bytes("ambrelo.gio").substr(0, RecMovimento::length), sale);
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 2).annullato, 1);
    EXPECT_EQ(progressives(4), std::make_pair(0.0, 500.0));
    EXPECT_EQ(progressives(5), std::make_pair(500.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 0.0));
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 1).annullato, 0);
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 3).annullato, 1);
    // The new load is taken off, 1 - 2 = -1. What remains is the sale's single piece, still
    // issued.
    EXPECT_DOUBLE_EQ(stock(), -1);
}

// An entry of the journal that cannot be read might be the invoice's: neither the deletion nor
// the change posts or annuls anything, and both say so naming the journal.
TEST_F(ReceivedLedger, AnUnreadableEntryStopsTheDeletionAndTheChangeOfTheInvoicesEntry)
{
    putReceived(1, 1, 1000);
    RecMovimento other;
    // This entry can be read and has another stamp, so it is surely not the invoice's. The doubt
    // comes entirely from the second one.
    other.data = "20240131";
    other.collegamento = stamp + 1;
    other.setRiga(1, {1, "40010001", 10});
    writeRecord("ambrelo.gio", 1, other);
    setCount(Slot::MovimentiContabili, 2); // entry 2 lies past the end of the file
    // Both files are copied before the program starts, so the comparisons show that neither the
    // journal nor the account totals were written.
    const std::string journal = bytes("ambrelo.gio");
    const std::string accounts = bytes("ambrelo.con");
    startProgram(ambtest::Messages::Scripted);
    const std::string gio = program->companyFile("ambrelo.gio");

    RecFattura loaded = invoice(1);
    RecFattura header = loaded;
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Yes, "Desideri eliminare anche l'eventuale movimento contabile?");
    host.answerNext(MsgResult::Ok, "Impossibile leggere il file " + gio +
                                       ": il movimento contabile non è stato eliminato");
    host.answerNext(MsgResult::No, "Desideri annullare anche gli eventuali movimenti di "
                                   "magazzino della fattura?");
    // The result is still true: failing to read the journal holds back the entry's annulment, not
    // the deletion of the invoice.
    EXPECT_TRUE(ambftr::eliminafatftr(*program, 1, loaded, header));
    EXPECT_EQ(bytes("ambrelo.gio"), journal);

    host.answerNext(MsgResult::Yes, "Se desideri modificare il movimento contabile registrato in "
                                    "precedenza clic su 'SI', se invece desideri far generare un "
                                    "nuovo movimento sulla base delle nuove caratteristiche della "
                                    "fattura, clic su 'NO'");
    host.answerNext(MsgResult::Ok, "Impossibile leggere il file " + gio +
                                       ": il movimento contabile registrato in precedenza non "
                                       "può essere recuperato");
    // The window opens in spite of the failed search, but registering is refused too. Going ahead
    // could add a second entry next to one that may already exist.
    showEntry(1, 1);
    ASSERT_TRUE(entry().visible());
    host.answerNext(MsgResult::Ok,
                    "Impossibile leggere il file " + gio + ": il movimento non è stato registrato");
    entry().bottone[1].click();
    EXPECT_TRUE(entry().visible());
    EXPECT_EQ(bytes("ambrelo.gio"), journal);
    EXPECT_EQ(bytes("ambrelo.con"), accounts);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 2);
}

namespace {

// The archives one program opens on the company, for the invoice store and the postings.
struct Desk
{
    // Takes a function that turns an archive's name into its path. The openings are chained, so
    // the first failure skips the rest and leaves `opened` false, which the caller must check
    // before using any archive.
    explicit Desk(const std::function<std::string(const std::string&)>& file)
    {
        opened = tot.open(file("ambrelo.tot")) && fte.open(file("ambrelo.fte")) &&
                 f2e.open(file("ambrelo.f2e")) && ftr.open(file("ambrelo.ftr")) &&
                 f2r.open(file("ambrelo.f2r")) && mag.open(file("ambrelo.mag")) &&
                 art.open(file("ambrelo.art")) && gio.open(file("ambrelo.gio")) &&
                 con.open(file("ambrelo.con"));
    }
    // Declared first because members are built in this order and every archive below is given a
    // reference to it.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecFattura> fte{err};
    vb::Archive<RecFattura2> f2e{err};
    vb::Archive<RecFattura> ftr{err};
    vb::Archive<RecFattura2> f2r{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<amb::records::RecArticolo> art{err};
    vb::Archive<RecMovimento> gio{err};
    vb::Archive<RecConto> con{err};
    bool opened = false;
};

// Builds a two-row balanced entry: `amount` in debit on account `dare` and in credit on account
// `avere`. Both are account numbers from 1 to 4; the empty code at index 0 keeps numbers and
// positions aligned. The remaining rows stay blank.
std::array<amb::payments::PostingRow, amb::payments::entryRows> entryRows(long dare, long avere,
                                                                          double amount)
{
    static const char* const codes[] = {"", "40010001", "60010001", "28010001", "60020001"};
    std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
    rows[0] = {dare, codes[dare], amount, 0};
    rows[1] = {avere, codes[avere], 0, amount};
    return rows;
}

} // namespace

// An issued and a received invoice saved at one moment by two programs take their stamps under
// one lock: no stamp is carried by both, so the change and the deletion of every received
// invoice leave every sale's movement and entry in force.
TEST_F(ReceivedLedger, IssuedAndReceivedInvoicesSavedAtOnceShareNoStamp)
{
    constexpr int perRegister = 150;
    putArticle(1, "A1", "800", 10);
    putArticle(2, "B2", "801", 10);
    // Day and time are fixed, so all 300 saves ask for the same moment. Each one has to be moved
    // to a stamp still free in both registers, which is what brings the two programs into
    // conflict.
    const vb::Date day = vb::Date::fromDmy(5, 3, 2024);
    const vb::TimeOfDay ten{10, 0, 0};
    auto file = [this](const std::string& name) { return companyFile(name); };
    const std::string folder = companyFile("");
    // The function runs once in each process, with `process` choosing the role: 1 issues sales,
    // the other stores purchases. Each opens its own `Desk`, so the two meet through the files and
    // not through shared objects.
    const auto done = ambtest::inTwoProcesses([&](int process) {
        Desk d(file);
        if (!d.opened)
            return false;
        for (int i = 0; i < perRegister; ++i) {
            RecFattura f;
            f.numcli = 1;
            f.dataregistrazione = "20240305";
            f.dataemissione = "20240305";
            f.link = -1;
            RecFattura2 s;
            amb::records::azzeraest(s);
            RecMovimento working;
            if (process == 1) {
                amb::invoices::InvoiceFiles issued{d.tot, d.fte, d.f2e, d.mag, d.art, d.gio,
                                                   folder};
                // The save is told about the other register, and the purchase side below is given
                // the issued one in turn. Without this each side would check its stamps against
                // its own invoices alone.
                issued.altre = &d.ftr.file();
                f.numero = std::to_string(i + 1);
                if (!amb::invoices::salvaNuova(issued, f, s, {f.numero}, day, ten))
                    return false;
                amb::archives::MovementDocument sale;
                sale.marcatempo = f.marcatempo;
                sale.data = f.dataregistrazione;
                sale.documento = "FT " + f.numero;
                // The movement and the entry use `f.marcatempo`, which holds the final stamp only
                // after `salvaNuova` has returned. The 0 given to `issuedInvoiceEntry` asks for a
                // new entry, where an existing number would have that one replaced.
                if (!amb::archives::rifaiMovimenti(d.tot, d.mag, d.art, sale, {{1, 1, 10}}) ||
                    !amb::payments::registramovimento(
                        d.tot, d.con, d.gio, working, {"05/03/2024", "Vendita", ""},
                        entryRows(3, 4, 10), amb::payments::issuedInvoiceEntry(f.marcatempo, 0)))
                    return false;
                continue;
            }
            amb::invoices::InvoiceFiles received{d.tot,  d.ftr,  d.f2r, d.mag,
                                                 d.art,  d.gio,  folder,
                                                 Slot::FattureRicevute, &d.fte.file()};
            f.numero = "R" + std::to_string(i + 1);
            if (!amb::invoices::salvaNuova(received, f, s, {f.numero}, day, ten))
                return false;
            // The change first cancels the invoice's own movements, then adds the new ones. For an
            // invoice just saved there should be none to cancel, but it is the same path an update
            // takes.
            amb::archives::MovementChange change;
            change.cancelOwn = ambftr::movimentiRicevuta(f);
            RecMovMag load;
            load.data = f.dataregistrazione;
            load.marcatempo = f.marcatempo;
            load.articolo = 2;
            load.quantita = 3;
            load.progressivi = 1;
            change.movements.push_back(load);
            amb::archives::WriteGuard guard;
            if (!amb::archives::changeMovements(d.tot, d.mag, d.art, guard, change))
                return false;
            // The guard is committed after the whole change has succeeded. The early return above
            // leaves it uncommitted.
            guard.commit();
            if (!amb::payments::registramovimento(
                    d.tot, d.con, d.gio, working, {"05/03/2024", "Acquisto", ""},
                    entryRows(2, 1, 12), amb::payments::receivedInvoiceEntry(f.marcatempo, 0)))
                return false;
        }
        return true;
    });
    ASSERT_TRUE(done.first);
    ASSERT_TRUE(done.second);

    Desk d(file);
    ASSERT_TRUE(d.opened);
    // A set drops duplicates, so 150 invoices in each register must leave exactly 300 stamps. One
    // shared stamp would make it 299.
    std::set<double> stamps;
    for (long n = 1; n <= perRegister; ++n) {
        stamps.insert(d.fte.get(n).marcatempo);
        stamps.insert(d.ftr.get(n).marcatempo);
    }
    EXPECT_EQ(stamps.size(), 2u * perRegister);

    // Each received invoice: its loads replaced, its entry replaced, then deleted with both.
    startProgram(ambtest::Messages::Scripted);
    ambftr::ReceivedFiles& f = program->files();
    for (long n = 1; n <= perRegister; ++n) {
        const RecFattura r = invoice(n);
        // From here the purchases are worked on one at a time, after both processes have ended.
        // For each, the load of 3 pieces becomes one of 2 and the entry of 12 becomes one of 20,
        // before the deletion takes both away.
        program->fatturaAperta().fattura = r;
        ASSERT_TRUE(amb::archives::writeReceivedRows(
            program->err(), companyFile(amb::archives::receivedRowsFile(r.link)),
            {{2, "", "B2", "Dado", "pz", 0, 0, 1, 2, 10}}));
        host.answerNext(MsgResult::Yes, "Desideri aggiornare anche gli eventuali movimento di "
                                        "magazzino?");
        ASSERT_TRUE(ambftr::aggiornamagftr(*program)) << n;
        // The origin "2" limits the search to received invoices. The number found is passed on so
        // that the entry is replaced in its record and not added again.
        const auto earlier = amb::payments::findInvoiceEntry(f.tot, f.gio, r.marcatempo, "2");
        ASSERT_GT(earlier.numero, 0) << n;
        // The recorded entry is loaded first because replacing it needs the old rows, whose
        // amounts must come off the accounts.
        RecMovimento working = f.gio.get(earlier.numero);
        ASSERT_TRUE(amb::payments::registramovimento(
            f.tot, f.con, f.gio, working, {"05/03/2024", "Acquisto", ""}, entryRows(2, 1, 20),
            amb::payments::receivedInvoiceEntry(r.marcatempo, earlier.numero)));
        RecFattura loaded = r;
        RecFattura header = r;
        host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
        host.answerNext(MsgResult::Yes,
                        "Desideri eliminare anche l'eventuale movimento contabile?");
        host.answerNext(MsgResult::Ok, "Il movimento associato alla fattura è stato eliminato. "
                                       "Riordinare l'archivio dei movimenti contabili.");
        host.answerNext(MsgResult::Yes, "Desideri annullare anche gli eventuali movimenti di "
                                        "magazzino della fattura?");
        ASSERT_TRUE(ambftr::eliminafatftr(*program, n, loaded, header)) << n;
    }

    // Every sale keeps its issue and its entry; nothing of a purchase is left in force.
    std::map<double, int> issues;
    const long movements = counter(Slot::MovimentiMagazzino).count;
    for (long n = 1; n <= movements; ++n) {
        const RecMovMag m = readRecord<RecMovMag>("ambrelo.mag", n);
        if (m.tipo == 1 && m.annullato == 0)
            ++issues[m.marcatempo];
        // Each movement must be either a sale's issue or annulled. This covers both the first
        // loads and those that replaced them.
        EXPECT_TRUE(m.tipo == 1 || m.annullato == 1) << n;
    }
    for (long n = 1; n <= perRegister; ++n) {
        const double sale = d.fte.get(n).marcatempo;
        // Exactly one issue in force per sale: 0 would mean that a purchase cancelled it, 2 that
        // two movements share its stamp.
        EXPECT_EQ(issues[sale], 1) << n;
        const long entry = amb::payments::findInvoiceEntry(d.tot, d.gio, sale, "1").numero;
        ASSERT_GT(entry, 0) << n;
        EXPECT_EQ(d.gio.get(entry).riga(1).importo, 10) << n;
    }
    const long entries = counter(Slot::MovimentiContabili).count;
    // Two entries per pair of invoices, 300 in all. The 150 replacements add none, because they
    // reuse their records.
    EXPECT_EQ(entries, 2 * perRegister);
    for (long n = 1; n <= entries; ++n) {
        const RecMovimento m = d.gio.get(n);
        EXPECT_EQ(m.annullato, m.tipofattura == "2" ? 1 : 0) << n;
    }
    // Each sale issued one piece and the article started from none, so 150 sales leave -150.
    // Article 2 went up by 3, was corrected to 2 and then fell back to 0 for every purchase.
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile,
                     -perRegister);
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 2).disponibile, 0);
    // The sales put 10 in debit on account 3 and in credit on account 4, 1500 each over 150 sales.
    // Accounts 1 and 2 served the purchases alone and must be back at zero after replacement and
    // deletion.
    EXPECT_EQ(progressives(3), std::make_pair(10.0 * perRegister, 0.0));
    EXPECT_EQ(progressives(4), std::make_pair(0.0, 10.0 * perRegister));
    EXPECT_EQ(progressives(1), std::make_pair(0.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 0.0));
}
