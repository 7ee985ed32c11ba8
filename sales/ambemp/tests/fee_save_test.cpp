// The save of a confirmed fee note or credit note: its two records and counters, its rows
// file, the customer's service sheet emptied on request, a number already taken refused with
// nothing stored, a failed write that stops the flow, and the journal entry proposed after.

#include "sales/ambemp/tests/ambemp_fixture.h"

#include "common/ambinc/ambxord.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/invoices/unposted_documents.h"
#include "common/layouts/default_positions.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/field_catalogue.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/records/invoice.h"
#include "common/records/service_sheet.h"
#include "common/report/print_file.h"
#include "platform/testing/at_write.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/lock.h"
#include "platform/vb/strings.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambscp/sheet_entries.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using amb::archives::CodeTables;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecScheda;

class FeeSave : public FeeProgram
{
public:
    void SetUp() override
    {
        writeTables([](CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "20", "0", "4", ""});
            // The one template of issued invoices and fee notes: a fee note's entry names a
            // fee note.
            t.setPostingDescription(amb::archives::PostingDescription::FatturaEmessa,
                                    "Fattura emessa n. $D a $N");
            t.setPostingDescription(amb::archives::PostingDescription::NotaCreditoEmessa,
                                    "Nota $D");
            t.setDefaultAccount(amb::archives::DefaultAccount::RitenutaVendite, "02050001");
            t.setDefaultAccount(amb::archives::DefaultAccount::RivalsaContributi, "05020001");
        });
        for (long n : {1L, 2L, 3L})
            putCustomer(n, "CLIENTE " + std::to_string(n), [](amb::records::RecCliente& c) {
                c.contocliente = "01020003";
                c.contoricavi = "05010001";
                c.contoiva = "02030004";
            });
        amb::records::RecContatore c = counter(Slot::FattureEmesse);
        c.count = 4;
        c.lastNumber = 11;
        c.serial = 40;
        writeCounter(Slot::FattureEmesse, c);
        amb::archives::PdfSettings pdf;
        pdf.setElement(3, 0, "1");
        pdf.setElement(3, 2, "D:\\pdf\\fee");
        vb::Err err;
        ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    }
    // Declines the printout of the next confirmation: no other copy is offered then.
    void noPrint() { host.answerNext(forms::MsgResult::No, "Iniziare la stampa?"); }
    ambemp::Ambempx& rows() { return program->ambempx(); }
    ambemp::Ambempt& header() { return program->ambempt(); }
    // A document of fees 1,000 at code 1 for customer `n`, to its header, numbered `numero`.
    void compose(int button, long n = 3, const std::string& numero = "12/A")
    {
        startProgram();
        program->settings().config[1] = "1";
        customers().HScroll1.setValue(static_cast<int>(n));
        customers().Text3[0].setText("PRATICA EDILIZIA");
        customers().bottone[button].click();
        rows().ds[0].setText("PROGETTO");
        rows().prezzo[0].setText("1000");
        rows().comando[ambemp::comandoConferma].click();
        ASSERT_TRUE(header().visible());
        header().Text2[0].setText(numero);
        header().text3[1].setText("15/03/2024");
        header().text3[2].setText("15/03/2024");
    }
    void confirm() { header().comando[ambemp::headerConferma].click(); }
    // Entries 1 .. `count` of customer 3's sheet: "VISITA <e>" on `data`, fees 50.
    void putVisits(int count, const std::string& data)
    {
        for (int e = 1; e <= count; ++e) {
            RecScheda v;
            v.data = data;
            v.descrizione = "VISITA " + std::to_string(e);
            v.onorari = 50;
            v.marcatore = RecScheda::voce;
            writeRecord("ambrelo.sch", RecScheda::record(3, e), v);
        }
    }
};

TEST_F(FeeSave, AFeeNoteAndACreditNoteAreAppendedWithTheirSlotsWithholdingAndRows)
{
    for (const auto& [button, kind] :
         {std::pair{ambemp::bottoneParcella, 0}, std::pair{ambemp::bottoneNotaCredito, 1}}) {
        SCOPED_TRACE(kind);
        const long count = counter(Slot::FattureEmesse).count;
        const float serial = counter(Slot::FattureEmesse).serial;
        compose(button, 3, kind == 0 ? "12/A" : "13");
        noPrint();
        // The rows file is in place before the count is raised: a crash leaves no counted
        // document whose link names no file.
        bool rowsBeforeCount = false;
        ambtest::AtWrite counted(
            program->files().tot.file(), static_cast<long>(Slot::FattureEmesse),
            ambtest::AtWrite::Before, [&] {
                rowsBeforeCount = exists(companyFile(
                    amb::archives::rowsFileName(amb::archives::RowsKind::FeeNote, serial + 1)));
            });
        confirm();
        EXPECT_TRUE(counted.called());
        EXPECT_TRUE(rowsBeforeCount);
        EXPECT_TRUE(customers().visible()); // no accounts kept: back to the customers
        const amb::records::RecContatore c = counter(Slot::FattureEmesse);
        ASSERT_EQ(c.count, count + 1);
        EXPECT_EQ(c.lastNumber, kind == 0 ? 12 : 13);
        EXPECT_EQ(c.changed, 1);
        const RecFattura h = readRecord<RecFattura>("ambrelo.fte", c.count);
        EXPECT_EQ(h.numcli, 3);
        EXPECT_EQ(vb::trim(h.numero), kind == 0 ? "12/A" : "13");
        EXPECT_EQ(h.notacredito, kind);
        EXPECT_EQ(h.flagparcella, 1);
        EXPECT_EQ(h.dataemissione, "20240315");
        EXPECT_GT(h.marcatempo, 0);
        EXPECT_DOUBLE_EQ(h.marcatempo, program->dataregistrazione);
        EXPECT_FLOAT_EQ(h.link, serial + 1);
        EXPECT_DOUBLE_EQ(h.imponibile[0], 1040); // fees and pension contribution
        EXPECT_DOUBLE_EQ(h.imposta[0], 228.8);
        EXPECT_EQ(h.pagamento.substr(0, 2), " 0"); // no payment term chosen
        const RecFattura2 s = readRecord<RecFattura2>("ambrelo.f2e", c.count);
        EXPECT_EQ(s.marcatore, amb::records::marcatoreFattura2);
        EXPECT_DOUBLE_EQ(s.ritenuta[0], 208);
        EXPECT_DOUBLE_EQ(s.imponibilerit[0], 1040);
        // The PDF's name is reserved for it; the record names it only once the PDF is made.
        EXPECT_EQ(vb::trim(s.percorsopdf), "");
        EXPECT_EQ(program->percorsopdf,
                  kind == 0 ? "\\pdf\\fee\\par12.pdf" : "\\pdf\\fee\\par13.pdf");

        vb::Err err;
        const auto file = amb::archives::readFeeRows(
            err,
            companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::FeeNote, h.link)));
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->lines, amb::archives::feeFileLines);
        EXPECT_DOUBLE_EQ(file->numcliente, 3);
        EXPECT_DOUBLE_EQ(file->tipodoc, kind);
        EXPECT_EQ(file->pratica[0], "PRATICA EDILIZIA");
        EXPECT_EQ(file->numero, kind == 0 ? "12/A" : "13");
        EXPECT_EQ(file->righe[0][1], "PROGETTO");
        EXPECT_EQ(file->righe[0][4], "1000");
        EXPECT_EQ(file->righe[199][1], "");
    }
}

TEST_F(FeeSave, TheFeeNoteAndCreditNoteRecordsHoldExactlyWhatWasConfirmed)
{
    using ambtest::f32;
    using ambtest::f64;
    using ambtest::firstDifference;
    using ambtest::i16;
    using ambtest::pad;
    using ambtest::repeat;
    const std::string blank8(8, ' ');
    for (const auto& [button, kind] :
         {std::pair{ambemp::bottoneParcella, 0}, std::pair{ambemp::bottoneNotaCredito, 1}}) {
        SCOPED_TRACE(kind);
        compose(button, 3, kind == 0 ? "12/A" : "13");
        noPrint();
        confirm();
        const long n = counter(Slot::FattureEmesse).count;
        const std::string fte =
            readBytes(companyFile("ambrelo.fte"))
                .substr(static_cast<size_t>((n - 1) * RecFattura::length), RecFattura::length);
        // The stamp is the moment of the save: taken from the record, checked elsewhere.
        const double stamp = readRecord<RecFattura>("ambrelo.fte", n).marcatempo;
        ASSERT_NE(stamp, 0);
        // Fees 1,000 with the 4 % contribution: 1,040 taxable at 22 %, 228.80 of VAT, 20 %
        // withholding 208 on the taxable amount, one instalment of 1,060.80.
        const std::string header =
            i16(3) + pad(kind == 0 ? "12/A" : "13", 10) + i16(1) + "20240315" + "20240315" +
            "15032024" + repeat(blank8, 3) + repeat(blank8, 4) +             // due, collected
            f64(1040) + repeat(f64(0), 7) + f64(228.8) + repeat(f64(0), 7) + // taxable, VAT
            repeat(f64(0), 8) + f64(1060.8) + repeat(f64(0), 3) + repeat(f64(0), 4) +
            i16(static_cast<int16_t>(kind)) + i16(0) + i16(0) + pad(" 0", 40) + // 350 kind
            i16(1) + i16(0) + "  " + pad("", 4) + f64(0) + // 396 fee note .. commission
            i16(1) + i16(1) + f64(0) + f64(0) +            // revenue items 2 and 3
            f64(12 + kind) + i16(0) + f64(stamp) +         // protocol, register, 444 stamp
            "1" + "0" + "0" + f32(static_cast<float>(40 + (kind + 1))) + // 455 link
            "0" + " " + "0" + "0" + std::string(33, ' ') + std::string(24, '\0') + i16(0);
        ASSERT_EQ(header.size(), size_t{RecFattura::length});
        EXPECT_EQ(fte, header) << firstDifference(fte, header);

        const std::string f2e =
            readBytes(companyFile("ambrelo.f2e"))
                .substr(static_cast<size_t>((n - 1) * RecFattura2::length), RecFattura2::length);
        const std::string second =
            i16(999) + repeat(f64(0), 12) + repeat(blank8, 4) + repeat(f64(0), 4) +
            repeat(f64(0), 16) + repeat(std::string(6, ' '), 8) +
            pad("", 60) + // 338 the PDF's path: none made
            f64(208) + repeat(f64(0), 3) + repeat(blank8, 8) + // 398 withholding
            f64(1040) + repeat(f64(0), 3) + i16(1) +           // 494 its taxable amount
            pad("", 36) + f64(0) + pad("", 6) + " " + f64(0) + pad("", 251);
        ASSERT_EQ(second.size(), size_t{RecFattura2::length});
        EXPECT_EQ(f2e, second) << firstDifference(f2e, second);
    }
}

TEST_F(FeeSave, ANumberAlreadyStoredIsRefusedWithNothingWritten)
{
    compose(ambemp::bottoneParcella);
    noPrint();
    confirm();
    const long count = counter(Slot::FattureEmesse).count;
    compose(ambemp::bottoneParcella, 2, "12");
    confirm();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, count);
    EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, 12);
    EXPECT_TRUE(header().visible()); // to be given another number
    EXPECT_FALSE(host.messages().empty());
}

TEST_F(FeeSave, TheSheetIsEmptiedOnlyWhenAskedAndAFailedWriteSaysWhichFile)
{
    auto sheet = [&](long cliente) {
        RecScheda v;
        v.descrizione = "VISITA";
        v.onorari = 50;
        v.marcatore = RecScheda::voce;
        writeRecord("ambrelo.sch", RecScheda::record(cliente, 1), v);
    };
    sheet(2);
    sheet(3);
    compose(ambemp::bottoneParcella);
    noPrint();
    confirm();
    EXPECT_EQ(vb::trim(readRecord<RecScheda>("ambrelo.sch", 401).descrizione), "VISITA");

    compose(ambemp::bottoneParcella, 3, "13");
    header().cansch.setValue(forms::CheckBox::Checked);
    noPrint();
    confirm();
    for (long r : {401L, 500L, 600L}) {
        const RecScheda v = readRecord<RecScheda>("ambrelo.sch", r);
        EXPECT_EQ(v.descrizione, std::string(50, ' '));
        EXPECT_DOUBLE_EQ(v.onorari, 0);
        EXPECT_EQ(v.marcatore, RecScheda::voce);
    }
    EXPECT_EQ(vb::trim(readRecord<RecScheda>("ambrelo.sch", 201).descrizione), "VISITA");

    // The emptying's write fails once the fee note is stored: said, and the flow stops. The
    // sheet's records from 466 on lie past 40,000 bytes, which the other files never reach.
    writeText(install().programFile("ambrelo.prg"), {"=PIA"});
    sheet(3);
    compose(ambemp::bottoneParcella, 3, "14");
    header().cansch.setValue(forms::CheckBox::Checked);
    long count = counter(Slot::FattureEmesse).count;
    {
        const ambtest::FileSizeLimit limit(40000);
        ASSERT_TRUE(limit.active());
        confirm();
    }
    EXPECT_EQ(host.lastMessage().text, "Impossibile scrivere il file " +
                                           companyFile("ambrelo.sch") +
                                           ": la scheda prestazioni del cliente non è stata "
                                           "cancellata");
    EXPECT_EQ(counter(Slot::FattureEmesse).count, count + 1);
    EXPECT_FALSE(program->ambxord().visible()); // the flow stopped
    EXPECT_TRUE(customers().visible());

    // A sheet that cannot be locked is said before anything is stored: the fee note, which
    // would empty it, is not stored and the header comes back.
    compose(ambemp::bottoneParcella, 3, "15");
    header().cansch.setValue(forms::CheckBox::Checked);
    program->files().sch.close();
    count = counter(Slot::FattureEmesse).count;
    confirm();
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.sch")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(counter(Slot::FattureEmesse).count, count);
    EXPECT_TRUE(header().visible());
    program->err().clear();
}

// The customer's sheet, which the fee note empties, stays locked while the note is stored and
// until it is emptied: another desk that would bill or change its entries meanwhile cannot lock
// it, and can once the note is stored and the sheet emptied.
TEST_F(FeeSave, TheSheetStaysLockedWhileTheFeeNoteIsStored)
{
    putVisits(1, "01/03/2024");
    compose(ambemp::bottoneParcella);
    header().cansch.setValue(forms::CheckBox::Checked);
    const auto anotherDeskLocksTheSheet = [&] {
        vb::Err err;
        vb::RandomFile sch(err, RecScheda::length);
        EXPECT_TRUE(sch.open(companyFile("ambrelo.sch")));
        const vb::FileLock lock(sch, (RecScheda::record(3, 1) - 1) * RecScheda::length,
                                RecScheda::vociPerCliente * RecScheda::length, vb::LockWait{1, 0});
        const bool got = lock.locked();
        err.dismiss("a lock another holder keeps is what is looked for");
        return got;
    };
    const long place = counter(Slot::FattureEmesse).count + 1;
    bool lockedAtTheNote = false;
    const ambtest::AtWrite atTheNote(program->files().fte.file(), place, ambtest::AtWrite::Before,
                                     [&] { lockedAtTheNote = !anotherDeskLocksTheSheet(); });
    noPrint();
    confirm();
    EXPECT_TRUE(atTheNote.called());
    EXPECT_TRUE(lockedAtTheNote);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, place);
    EXPECT_EQ(readRecord<RecScheda>("ambrelo.sch", RecScheda::record(3, 1)).onorari, 0);
    EXPECT_TRUE(anotherDeskLocksTheSheet());
}

// Entries of the sheet that did not fit in the rows were not billed: the emptying keeps them.
TEST_F(FeeSave, TheSheetsEntriesThatDidNotFitInTheRowsStayWhenTheSheetIsEmptied)
{
    putVisits(3, "");
    startProgram();
    program->settings().config[1] = "1";
    customers().HScroll1.setValue(3);
    customers().bottone[ambemp::bottoneParcella].click();
    for (int r = 1; r <= 198; ++r)
        rows().riga(r).descrizione = amb::docedit::campoParcella("RIGA", 50);
    rows().comando[ambemp::comandoScheda].click();
    EXPECT_EQ(vb::trim(rows().riga(200).descrizione), "VISITA 2");
    rows().comando[ambemp::comandoConferma].click();
    header().Text2[0].setText("12/A");
    header().text3[1].setText("15/03/2024");
    header().text3[2].setText("15/03/2024");
    header().cansch.setValue(forms::CheckBox::Checked);
    noPrint();
    confirm();
    ASSERT_TRUE(customers().visible());
    for (int e : {1, 2})
        EXPECT_EQ(readRecord<RecScheda>("ambrelo.sch", RecScheda::record(3, e)).descrizione,
                  std::string(50, ' '))
            << e;
    EXPECT_EQ(vb::trim(readRecord<RecScheda>("ambrelo.sch", RecScheda::record(3, 3)).descrizione),
              "VISITA 3");
    // A record that held no entry is blanked with the sheet's mark, as the whole sheet is.
    EXPECT_EQ(readRecord<RecScheda>("ambrelo.sch", RecScheda::record(3, 4)).marcatore,
              RecScheda::voce);
}

// The fee note takes customer 3's sheet; before it is stored, the service-sheet program stores
// the same sheet with a fee changed and an entry added. The save finds the changed entry under
// the sheet's lock: its row is taken out of the document and nothing is stored; confirmed
// again, the fee note bills the entry it took as it was and empties only that one: the changed
// and the added entries stay.
TEST_F(FeeSave, TheSheetEmptiedKeepsWhatTheSheetProgramStoredMeanwhileInTwoProcesses)
{
    putVisits(2, "01/03/2024");
    const std::string taken = root() + "/sheet_taken";
    const std::string stored = root() + "/sheet_stored";
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            vb::Err err;
            vb::Archive<RecScheda> sch(err);
            ambscp::Scheda sheet;
            if (!sch.open(companyFile("ambrelo.sch")) ||
                !ambscp::caricaschedacliente(sch, 3, sheet) || !ambtest::waitForStep(taken))
                return false;
            sheet[2].onorari = 70;
            sheet[3] = {"05/03/2024", "SOPRALLUOGO", 0, 0, 80};
            return ambscp::scrivischeda(sch, 3, sheet).scritta && ambtest::markStep(stored);
        }
        startProgram();
        program->settings().config[1] = "1";
        customers().HScroll1.setValue(3);
        customers().Text3[0].setText("PRATICA EDILIZIA");
        customers().bottone[ambemp::bottoneParcella].click();
        rows().comando[ambemp::comandoScheda].click();
        if (vb::trim(rows().ds[1].text()) != "VISITA 2" || !ambtest::markStep(taken) ||
            !ambtest::waitForStep(stored))
            return false;
        const long count = counter(Slot::FattureEmesse).count;
        const auto confirmed = [&] {
            rows().comando[ambemp::comandoConferma].click();
            header().Text2[0].setText("12/A");
            header().text3[1].setText("15/03/2024");
            header().text3[2].setText("15/03/2024");
            header().cansch.setValue(forms::CheckBox::Checked);
            confirm();
        };
        confirmed();
        if (!rows().visible() || counter(Slot::FattureEmesse).count != count ||
            vb::trim(rows().ds[0].text()) != "VISITA 1" || vb::trim(rows().ds[1].text()) != "" ||
            host.lastMessage().text.find("\n01/03/2024 VISITA 2\n") == std::string::npos)
            return false;
        noPrint();
        confirmed();
        return customers().visible() && counter(Slot::FattureEmesse).count == count + 1;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    // Only the fees of the entry taken as it was: 50 and the 4 % contribution.
    EXPECT_DOUBLE_EQ(
        readRecord<RecFattura>("ambrelo.fte", counter(Slot::FattureEmesse).count).imponibile[0],
        52);
    const RecScheda first = readRecord<RecScheda>("ambrelo.sch", RecScheda::record(3, 1));
    EXPECT_EQ(first.descrizione, std::string(50, ' '));
    EXPECT_DOUBLE_EQ(first.onorari, 0);
    EXPECT_EQ(first.marcatore, RecScheda::voce);
    const RecScheda second = readRecord<RecScheda>("ambrelo.sch", RecScheda::record(3, 2));
    EXPECT_EQ(vb::trim(second.descrizione), "VISITA 2");
    EXPECT_DOUBLE_EQ(second.onorari, 70);
    const RecScheda third = readRecord<RecScheda>("ambrelo.sch", RecScheda::record(3, 3));
    EXPECT_EQ(vb::trim(third.descrizione), "SOPRALLUOGO");
    EXPECT_DOUBLE_EQ(third.onorari, 80);
    EXPECT_EQ(third.marcatore, RecScheda::voce);
}

// Two desks take customer 3's sheet into a fee note; one stores it and empties the sheet
// before the other confirms. The other finds the sheet billed under its lock: it stores no
// second fee note, and nothing is left in its document to bill.
TEST_F(FeeSave, ASheetAnotherDeskBilledMeanwhileIsNotBilledAgain)
{
    putVisits(2, "01/03/2024");
    const long count = counter(Slot::FattureEmesse).count;
    const auto step = [&](const std::string& name, int process) {
        return root() + "/" + name + std::to_string(process);
    };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        startProgram();
        program->settings().config[1] = "1";
        customers().HScroll1.setValue(3);
        customers().bottone[ambemp::bottoneParcella].click();
        rows().comando[ambemp::comandoScheda].click();
        // Both desks hold the sheet in their document before either confirms; desk 2 bills
        // it first.
        if (vb::trim(rows().ds[1].text()) != "VISITA 2" ||
            !ambtest::markStep(step("taken", process)) ||
            !ambtest::waitForStep(step("taken", 3 - process)) ||
            (process == 1 && !ambtest::waitForStep(step("billed", 2))))
            return false;
        rows().comando[ambemp::comandoConferma].click();
        header().Text2[0].setText(process == 2 ? "12/A" : "13/A");
        header().text3[1].setText("15/03/2024");
        header().text3[2].setText("15/03/2024");
        header().cansch.setValue(forms::CheckBox::Checked);
        if (process == 2) {
            noPrint();
            confirm();
            return customers().visible() && ambtest::markStep(step("billed", 2));
        }
        confirm();
        // Both rows came from the billed sheet: they are gone, and so is the document's total.
        if (!rows().visible() || vb::trim(rows().ds[0].text()) != "" ||
            host.lastMessage().text.find("il documento non è stato memorizzato") ==
                std::string::npos)
            return false;
        rows().comando[ambemp::comandoConferma].click();
        return customers().visible();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    ASSERT_EQ(counter(Slot::FattureEmesse).count, count + 1);
    EXPECT_EQ(vb::trim(readRecord<RecFattura>("ambrelo.fte", count + 1).numero), "12/A");
    for (int e : {1, 2})
        EXPECT_EQ(readRecord<RecScheda>("ambrelo.sch", RecScheda::record(3, e)).descrizione,
                  std::string(50, ' '))
            << e;
}

TEST_F(FeeSave, TheJournalEntryFollowsWhenTheCompanyKeepsTheAccounts)
{
    writeText(install().programFile("ambrelo.prg"), {"=FTE", "=PIA"});
    struct Case
    {
        int button;
        bool creditNote;
        std::string descrizione;
    };
    for (const Case& c : {Case{ambemp::bottoneParcella, false, "Parcella emessa n. 12/A a CLIENTE 3"},
                          Case{ambemp::bottoneNotaCredito, true, "Nota 13"}}) {
        SCOPED_TRACE(c.descrizione);
        host.clearMessages();
        compose(c.button, 3, c.creditNote ? "13" : "12/A");
        noPrint();
        confirm();
        amb::ambinc::Ambxord& m = program->ambxord();
        EXPECT_EQ(host.messages().size(), 1u); // the print declined, nothing else asked
        ASSERT_TRUE(m.visible());
        EXPECT_EQ(m.Text1[0].text(), c.descrizione);
        EXPECT_EQ(m.text2.text(), "15/03/2024");
        // customer, withholding, revenue, VAT, pension contribution
        const std::string conti[5] = {"01020003", "02050001", "05010001", "02030004", "05020001"};
        const std::string importi[5] = {"1060.8", "208", "1000", "228.8", "40"};
        for (int r = 0; r < 5; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(m.cn1[r].text() + m.cn2[r].text() + m.cn3[r].text(), conti[r]);
            const bool dare = (r < 2) != c.creditNote;
            EXPECT_EQ((dare ? m.dare : m.avere)[r].text(), importi[r]);
            EXPECT_EQ((dare ? m.avere : m.dare)[r].text(), "");
        }
        EXPECT_EQ(m.cn1[5].text(), "");
        // Going back leaves the document without its entry, which the person is told, naming
        // it, with the way to post it.
        host.clearMessages();
        m.bottone[0].click();
        EXPECT_TRUE(customers().visible());
        ASSERT_EQ(host.messages().size(), 1u);
        const std::string documento = (c.creditNote ? "nota di credito n. 13" : "parcella n. 12/A");
        EXPECT_EQ(host.lastMessage().text, amb::invoices::daContabilizzare(documento, false));
        EXPECT_EQ(
            host.lastMessage().text.rfind("La " + documento + " resta da contabilizzare: ", 0), 0u);
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
        program.reset();
    }
}

TEST_F(FeeSave, APrintedFeeNoteIsHandedToThePdfProgramOnlyOnceItsFileIsClosed)
{
    compose(ambemp::bottoneParcella);
    std::vector<std::string> started;
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::Yes, "Stampa altra copia");
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?"); // the second copy declined
    host.answerNext(forms::MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    confirm();
    EXPECT_EQ(rows().stampata, 1);
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    EXPECT_EQ(bytes.rfind("#FILEFORMAT=ZUL-RTO\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\r\nPROGETTO\r\n"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxp,"
                          "c:\\ambdoc.rto,D:\\pdf\\fee\\par12.pdf,***");
    EXPECT_TRUE(customers().visible());

    // Every print declined: no PDF is offered, the document is stored all the same.
    const long count = counter(Slot::FattureEmesse).count;
    compose(ambemp::bottoneParcella, 3, "13");
    noPrint();
    confirm();
    EXPECT_EQ(rows().stampata, 0);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, count + 1);
}

// A copy declined at "Iniziare la stampa?" ends the copies: no other copy is offered after it,
// and with none printed no PDF either.
TEST_F(FeeSave, ACopyDeclinedEndsTheCopiesWithoutOfferingAnother)
{
    struct Case
    {
        std::vector<forms::MsgResult> answers;
        std::vector<std::string> asked;
        int stampata;
    };
    using forms::MsgResult;
    const std::string inizio = "Iniziare la stampa?", altra = "Stampa altra copia",
                      pdf = "Generare il file PDF ed eventualmente inviarlo tramite posta "
                            "elettronica?";
    const Case cases[] = {
        {{MsgResult::No}, {inizio}, 0},
        {{MsgResult::Yes, MsgResult::Yes, MsgResult::No, MsgResult::No},
         {inizio, altra, inizio, pdf},
         1},
    };
    int numero = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.size());
        compose(ambemp::bottoneParcella, 3, std::to_string(numero++));
        program->runProgram =
            program->startProgram = [](const std::string&) { return vb::ProcessStatus{}; };
        for (size_t i = 0; i < c.answers.size(); ++i)
            host.answerNext(c.answers[i], c.asked[i]);
        host.clearMessages();
        confirm();
        std::vector<std::string> asked;
        for (const auto& m : host.messages())
            if (m.buttons == forms::MsgStyle::YesNo)
                asked.push_back(m.text);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(rows().stampata, c.stampata);
        program.reset();
    }
}

// The PDF made for a stored fee note is named by its second record, so that the list of issued
// invoices shows "PDF" and the PDF panel opens it, whether or not the PDF settings of fee notes
// make their PDF by themselves and reserved its name at the save.
TEST_F(FeeSave, ThePdfMadeIsNamedByTheFeeNoteWhateverTheSettingsReserved)
{
    struct Case
    {
        const char* settings; // element 0 of the fee notes' PDF settings; nullptr: no file
        const char* made;     // the PDF's path as the record names it
    };
    const Case cases[] = {
        {"1", "\\pdf\\fee\\par12.pdf"}, {"0", "\\pdf\\fee\\par13.pdf"}, {nullptr, "\\par14.pdf"}};
    int numero = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings");
        if (c.settings) {
            amb::archives::PdfSettings pdf;
            pdf.setElement(3, 0, c.settings);
            pdf.setElement(3, 2, "D:\\pdf\\fee");
            vb::Err err;
            ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
        } else {
            std::filesystem::remove(companyFile("ambrelo.pdf"));
        }
        compose(ambemp::bottoneParcella, 3, std::to_string(numero++));
        std::vector<std::string> started;
        // The PDF program writes the file its line names.
        program->runProgram = program->startProgram = [&](const std::string& line) {
            started.push_back(line);
            std::vector<std::string> fields;
            for (size_t from = 0, comma = 0; comma != std::string::npos; from = comma + 1) {
                comma = line.find(',', from);
                fields.push_back(line.substr(from, comma - from));
            }
            const std::string made = install().resolve(fields.at(2));
            std::filesystem::create_directories(std::filesystem::path(made).parent_path());
            writeText(made, {"%PDF"});
            return vb::ProcessStatus{};
        };
        host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
        host.answerNext(forms::MsgResult::No, "Stampa altra copia");
        host.answerNext(
            forms::MsgResult::Yes,
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
        confirm();
        ASSERT_EQ(started.size(), 1u);
        const RecFattura2 s =
            readRecord<RecFattura2>("ambrelo.f2e", counter(Slot::FattureEmesse).count);
        EXPECT_EQ(vb::trim(s.percorsopdf), c.made) << started[0];
        program.reset();
    }
}

TEST_F(FeeSave, ThePdfOfAnotherDocumentIsNeverReplaced)
{
    amb::archives::PdfSettings pdf;
    pdf.setElement(3, 0, "1");
    pdf.setElement(3, 2, "\\ambwin\\pdf");
    vb::Err err;
    ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    const std::string other = install().resolve("\\ambwin\\pdf\\par12.pdf");
    std::filesystem::create_directories(std::filesystem::path(other).parent_path());
    writeText(other, {"%PDF"});
    // The PDF program writes the file its line names, or (a failure) nothing: the record names
    // the PDF only once it is made.
    for (const bool writes : {false, true}) {
        SCOPED_TRACE(writes);
        compose(ambemp::bottoneParcella, 3, writes ? "13" : "12");
        std::vector<std::string> started;
        program->runProgram = program->startProgram = [&](const std::string& line) {
            started.push_back(line);
            if (writes)
                writeText(install().resolve("\\ambwin\\pdf\\par13.pdf"), {"%PDF"});
            return vb::ProcessStatus{};
        };
        host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
        host.answerNext(forms::MsgResult::No, "Stampa altra copia");
        host.answerNext(forms::MsgResult::Yes,
                        "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
        confirm();
        const RecFattura2 s =
            readRecord<RecFattura2>("ambrelo.f2e", counter(Slot::FattureEmesse).count);
        EXPECT_EQ(vb::trim(s.percorsopdf), writes ? "\\ambwin\\pdf\\par13.pdf" : "");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_NE(started[0].find(writes ? ",\\ambwin\\pdf\\par13.pdf,"
                                         : ",\\ambwin\\pdf\\par12-2.pdf,"),
                  std::string::npos)
            << started[0];
    }
}

TEST_F(FeeSave, ACreditNotesGridSaysNotaCreditoNumeroWhereItSaysFatturaNumero)
{
    amb::layouts::Layout layout = amb::layouts::defaultLayout(
        amb::layouts::buildCatalogue(3).fields, amb::layouts::buildCatalogue(3).columns);
    amb::layouts::coordinatedefault(layout, 3, false);
    layout.record(amb::layouts::printGridRecord)[amb::layouts::layoutval::position] = "1";
    vb::Err err;
    ASSERT_TRUE(
        amb::layouts::writeLayout(err, companyFile(amb::layouts::layoutFileName(3)), layout));
    amb::layouts::Grid grid;
    std::array<double, 9> text{};
    text[amb::layouts::gridcol::kind] = static_cast<double>(amb::layouts::GridItemKind::Text);
    text[amb::layouts::gridcol::x1] = 120;
    text[amb::layouts::gridcol::y1] = 40;
    text[amb::layouts::gridcol::size] = 10;
    ASSERT_TRUE(grid.append(text, " fattura numero ", "Arial"));
    ASSERT_TRUE(amb::layouts::writeGrid(err, companyFile(amb::layouts::gridFileName(3)), grid,
                                        amb::layouts::NumberForm::Window));
    for (const auto& [button, caption] :
         {std::pair{ambemp::bottoneNotaCredito, "Nota credito numero"},
          std::pair{ambemp::bottoneParcella, " fattura numero "}}) {
        SCOPED_TRACE(caption);
        compose(button, 3, button == ambemp::bottoneParcella ? "20" : "21");
        host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
        host.answerNext(forms::MsgResult::No, "Stampa altra copia");
        host.answerNext(
            forms::MsgResult::No,
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
        confirm();
        const std::string bytes = readBytes(amb::report::printFilePath(install()));
        EXPECT_NE(bytes.find(std::string("\r\n") + caption + "\r\n"), std::string::npos);
    }
}

TEST_F(FeeSave, AProformaPrintsWithoutNumberOnItsOwnLayoutAndHandsOverTheProformaFile)
{
    compose(ambemp::bottoneProforma, 3, "55");
    std::vector<std::string> started;
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    program->impostazionipdf.setElement(4, 2, "\\ambwin\\proforme");
    const long count = counter(Slot::FattureEmesse).count;
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::No, "Stampa altra copia");
    host.answerNext(forms::MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    host.answerNext(forms::MsgResult::No, "Memorizzare la parcella proforma?");
    confirm();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, count); // a proforma is not an invoice
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(bytes.find("\r\nPROGETTO\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\r\n55\r\n"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxm,"
                          "c:\\ambdoc.rto,\\ambwin\\proforme\\proforma.pdf,***");
    EXPECT_TRUE(customers().visible());
}

} // namespace
