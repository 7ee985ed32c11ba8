// The editor's save: the checks before anything is written, a new document after the last
// record and a stored one in its place (bytes at their offsets), the refusals and failures that
// store nothing, and the stock loads of the invoice's rows.

#include "purchases/ambftr/tests/ambftr_fixture.h"

#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"
#include "common/records/movement.h"
#include "common/testing/python_stamps.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/kill_points.h"
#include "platform/vb/working_date.h"
#include "purchases/ambftr/received_save.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using amb::records::RecArticolo;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovMag;
using ambtest::f32;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;
using forms::MsgResult;

constexpr const char* domandaMagazzino =
    "Desideri aggiornare anche gli eventuali movimento di magazzino?";

class ReceivedSave : public ReceivedProgram
{
protected:
    void SetUp() override
    {
        ReceivedProgram::SetUp();
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeReceived(1, {"22", "100", {}});
            t.setVatCodeReceived(3, {"22", "100", amb::archives::TipoIvaAcquisti::ReverseCharge});
            t.setVatCodeReceived(10, {"22", "100", amb::archives::TipoIvaAcquisti::Intra});
            t.setPaymentTerm(1, {"RIMESSA DIRETTA", "000000000000000000 000"});
            t.setPaymentTerm(2, {"30 60 90", "001002003000000000 000"});
        });
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        putSupplier(1, "ALFA SRL");
    }
    ambftr::Ambftea& editor() { return program->ambftea(); }

    // A new invoice of supplier 1 dated 05/03/2024 with 1000 at 22 on line 1.
    ambftr::Ambftea& typedInvoice(const std::string& numero = "125/A")
    {
        ambftr::Ambftea& ed = newInvoice();
        ed.Text2[0].setText(numero);
        ed.text3[1].setText("05/03/2024");
        ed.text3[2].setText("05/03/2024");
        ed.impon[0].setText("1000");
        return ed;
    }
    void openStored(long row)
    {
        reg().elenco.setRow(static_cast<int>(row));
        reg().elenco.setCol(0);
        reg().elenco.click();
    }
    std::string record(const std::string& file, int length, long n)
    {
        return bytesAt(file, length, n, 0, length);
    }
};

// The header of the new invoice as the save writes it, by hand at the owners' offsets; its
// stamp is the one on file (its value is checked apart).
std::string newHeader(double stamp, float link)
{
    std::string b = i16(1) + pad("125/A", 10) + i16(1) + "20240305" + "20240305";
    b += "05032024" + pad("", 24) + pad("", 32);              // due dates 30, payments 62
    b += f64(1000) + std::string(56, '\0');                   // 94 taxable
    b += f64(220) + std::string(56, '\0');                    // 158 VAT
    b += std::string(64, '\0');                               // 222 exempt
    b += f64(1220) + std::string(24, '\0');                   // 286 instalments
    b += std::string(32, '\0');                               // 318 paid
    b += i16(0) + i16(0) + i16(0) + pad("1", 40);             // 350 kind, riba, saldata, 356
    b += i16(0) + i16(0) + pad("", 2) + pad("0", 4) + f64(0); // 396 .. 406
    b += i16(1) + i16(1) + f64(0) + f64(0);                   // 414 .. 426
    b += f64(3) + i16(0) + f64(stamp);                        // 434 protocol, 442, 444 stamp
    b += "1"
         "0"
         "0" +
         f32(link) +
         "0"
         " "
         "0"
         "0";                                          // 452 .. 462
    b += pad("", 33) + std::string(24, '\0') + i16(0); // 463, 496, 520
    return b;
}

TEST_F(ReceivedSave, ANewInvoiceGoesAfterTheLastRecordWithItsFieldsAtTheirOffsets)
{
    putInvoice(1, "20240101", 1, 1);
    putInvoice(2, "20240102", 2, 1);
    amb::records::RecContatore slot = counter(Slot::FattureRicevute);
    slot.lastNumber = 900;
    writeCounter(Slot::FattureRicevute, slot);
    startProgram();
    ambftr::Ambftea& ed = typedInvoice();
    EXPECT_EQ(ed.Text2[3].text(), "3");
    EXPECT_EQ(ed.dsca[0].text(), "05/03/2024");
    EXPECT_EQ(ed.sca[0].text(), "1220");
    ed.tmese[2].setText("3");
    ed.tanno[2].setText("2024");
    const float link = ed.fattura().link;
    const vb::TimeOfDay before = vb::TimeOfDay::systemNow();
    ed.bottone[1].click();
    const vb::TimeOfDay after = vb::TimeOfDay::systemNow();

    EXPECT_TRUE(reg().visible());
    EXPECT_FALSE(ed.visible());
    const amb::records::RecContatore stored = counter(Slot::FattureRicevute);
    EXPECT_EQ(stored.count, 3);
    EXPECT_EQ(stored.changed, 1);
    EXPECT_EQ(stored.lastNumber, 125); // the supplier's number, taken as it is
    EXPECT_EQ(stored.serial, link);
    const RecFattura h = invoice(3);
    ASSERT_GT(h.marcatempo, 0);
    EXPECT_EQ(record("ambrelo.ftr", RecFattura::length, 3), newHeader(h.marcatempo, link));
    // The second record: the current layout, the deferred-VAT periods as mmyyyy, the first
    // tribute code.
    EXPECT_EQ(bytesAt("ambrelo.f2r", RecFattura2::length, 3, 0, 2), i16(999));
    EXPECT_EQ(bytesAt("ambrelo.f2r", RecFattura2::length, 3, 290, 18), "000000000000032024");
    EXPECT_EQ(bytesAt("ambrelo.f2r", RecFattura2::length, 3, 338, 60), pad("", 60));
    EXPECT_EQ(bytesAt("ambrelo.f2r", RecFattura2::length, 3, 526, 2), i16(1));
    EXPECT_EQ(bytesAt("ambrelo.f2r", RecFattura2::length, 3, 572, 6), "032025");
    EXPECT_EQ(program->aggiornaelenco, 1);
    // The stamp: the working day with the time of the save.
    if (ambtest::useTool(ambtest::systemPython)) {
        EXPECT_EQ(ambtest::pythonStampFaults({{h.marcatempo, "20240305", before, after}}), "ok");
    }
}

TEST_F(ReceivedSave, AStoredInvoiceIsWrittenInPlaceKeepingItsPaymentsAndStamp)
{
    putInvoice(1, "20240101", 0, 1);
    RecFattura r = invoice(1);
    r.marcatempo = 45292.5;
    r.datapagamento[0] = "10012024";
    r.pagato[0] = 50;
    r.scadenza[0] = "31012024";
    r.rata[0] = 122;
    r.pagamento = "1";
    writeRecord("ambrelo.ftr", 1, r);
    RecFattura2 e = readRecord<RecFattura2>("ambrelo.f2r", 1);
    e.imponibilerit[0] = 12.34495;
    e.ritenuta[0] = 12.34495;
    e.datapagamento[0] = "01022024";
    e.pagato[0] = 7;
    writeRecord("ambrelo.f2r", 1, e);
    startProgram();
    openStored(1);
    ambftr::Ambftea& ed = editor();
    // Loaded as stored: protocol 0 shows the record number, the withholding rounded.
    EXPECT_EQ(ed.Text2[3].text(), "1");
    EXPECT_EQ(ed.raimp[0].text(), "12.35");
    EXPECT_EQ(ed.dsca[0].text(), "31/01/2024");
    EXPECT_EQ(ed.sca[0].text(), "122");
    EXPECT_EQ(ed.dsca[1].text(), "");
    ed.Text2[0].setText("F1-BIS");
    ed.bottone[1].click();

    EXPECT_EQ(counter(Slot::FattureRicevute).count, 1);
    EXPECT_EQ(counter(Slot::FattureRicevute).changed, 1);
    EXPECT_EQ(bytesAt("ambrelo.ftr", RecFattura::length, 1, 2, 10), pad("F1-BIS", 10));
    EXPECT_EQ(bytesAt("ambrelo.ftr", RecFattura::length, 1, 444, 8), f64(45292.5));
    EXPECT_EQ(bytesAt("ambrelo.ftr", RecFattura::length, 1, 62, 8), "10012024");
    EXPECT_EQ(bytesAt("ambrelo.ftr", RecFattura::length, 1, 318, 8), f64(50));
    EXPECT_EQ(bytesAt("ambrelo.ftr", RecFattura::length, 1, 434, 8), f64(1));
    EXPECT_EQ(bytesAt("ambrelo.f2r", RecFattura2::length, 1, 114, 8), "01022024");
    EXPECT_EQ(bytesAt("ambrelo.f2r", RecFattura2::length, 1, 146, 8), f64(7));
    // The withholding shown rounded is stored as the box then reads.
    EXPECT_EQ(bytesAt("ambrelo.f2r", RecFattura2::length, 1, 398, 8), f64(12.35));
}

// Each check in turn: the message, the box at fault, and nothing written.
TEST_F(ReceivedSave, ChecksRefuseBeforeAnythingIsWritten)
{
    struct Case
    {
        const char* what;
        std::function<void(ambftr::Ambftea&)> type;
        std::vector<std::pair<std::string, MsgResult>> answers; // questions answered in turn
        std::string said;                                       // the last message
    };
    const Case cases[] = {
        {"a due date with an amount",
         [](ambftr::Ambftea& ed) {
             ed.dsca[1].setText("31/02/2024");
             ed.sca[1].setText("0.01");
             ed.dsca[3].setText("xx");
             ed.sca[3].setText("5");
         },
         {},
         "Una o più date di scadenza non sono valide"},
        {"a split that is not the total, declined",
         [](ambftr::Ambftea& ed) { ed.sca[0].setText("1219.99"); },
         {{"Il frazionamento in scadenze non coincide con il totale della fattura. Continuare?",
           MsgResult::No}},
         "Il frazionamento in scadenze non coincide con il totale della fattura. Continuare?"},
        {"a registration date other than today's, declined",
         [](ambftr::Ambftea& ed) { ed.text3[2].setText("06/03/2024"); },
         {{"La data di registrazione del documento è diversa dalla data di lavoro: continuare?",
           MsgResult::No}},
         "La data di registrazione del documento è diversa dalla data di lavoro: continuare?"},
    };
    startProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambftr::Ambftea& ed = typedInvoice();
        c.type(ed);
        for (const auto& [question, answer] : c.answers)
            host.answerNext(answer, question);
        ed.bottone[1].click();
        EXPECT_EQ(host.lastMessage().text, c.said);
        EXPECT_TRUE(ed.visible());
        EXPECT_EQ(counter(Slot::FattureRicevute).count, 0);
        if (std::string(c.what) == "a due date with an amount") {
            EXPECT_EQ(program->app().focusedControl(), &ed.dsca[1]);
        }
        // Leaving drops what was typed, once the person says so.
        host.answerNext(MsgResult::Yes,
                        "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?");
        ed.bottone[0].click();
    }
}

// The duplicate-number check over an archive of several reading runs: a number is found at
// either end of a run and at the archive's ends, only for its own supplier, never past the
// count, and not in a record the file ends inside.
TEST_F(ReceivedSave, TheDuplicateCheckFindsANumberAnywhereInTheCountedRecords)
{
    constexpr long stored = 150;
    for (long n = 1; n <= stored; ++n)
        putInvoice(n, "20240101", static_cast<double>(n), n == 66 ? 2 : 1);
    startProgram();
    ambftr::ReceivedFiles& files = program->files();
    struct Case
    {
        long count;     // slot 10's count
        long cutInside; // the file ends inside this record (0: whole)
        const char* numero;
        int fornitore;
        bool found;
    };
    const Case cases[] = {
        {stored, 0, "F1", 1, true},     {stored, 0, "F64", 1, true},   {stored, 0, "F65", 1, true},
        {stored, 0, "F128", 1, true},   {stored, 0, "F129", 1, true},  {stored, 0, "F150", 1, true},
        {stored, 0, " F150 ", 1, true}, {stored, 0, "F151", 1, false}, {stored, 0, "F66", 1, false},
        {stored, 0, "F66", 2, true},    {stored, 0, "F10", 2, false},  {140, 0, "F140", 1, true},
        {140, 0, "F141", 1, false},     {140, 140, "F140", 1, false},  {140, 140, "F139", 1, true},
    };
    const std::string path = companyFile("ambrelo.ftr");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numero) + " of supplier " + std::to_string(c.fornitore) +
                     " in " + std::to_string(c.count) + " cut at " + std::to_string(c.cutInside));
        setCount(Slot::FattureRicevute, c.count);
        if (c.cutInside > 0)
            std::filesystem::resize_file(
                path, static_cast<std::uintmax_t>((c.cutInside - 1) * RecFattura::length + 100));
        EXPECT_EQ(ambftr::numeroArchiviato(files, c.numero, c.fornitore), c.found);
    }
}

TEST_F(ReceivedSave, AnIntegratedInvoiceIsProposedForTheHighestQualifyingLine)
{
    startProgram();
    ambftr::Ambftea& ed = typedInvoice();
    ed.impon[2].setText("100"); // line 3, reverse charge
    ed.VScroll1.setValue(3);
    ed.impon[7].setText("50"); // line 10, intra-EU
    // A total of 1403.004 against instalments of 1403.00 rounds alike: no split question.
    ed.VScroll1.setValue(1);
    ed.ivai[0].setText("220.004");
    EXPECT_DOUBLE_EQ(ed.totaledoc(), 1403.004);
    ed.sca[0].setText("1403");
    host.answerNext(MsgResult::Yes, "Si desidera registrare la fattura integrata in automatico?");
    const size_t shown = host.messages().size();
    ed.bottone[1].click();
    ASSERT_EQ(host.messages().size(), shown + 1);
    EXPECT_EQ(host.lastMessage().title, "Operazione intracomitaria");
    EXPECT_EQ(program->rigarc, 10);
    EXPECT_EQ(program->tiporc, 2);
    EXPECT_EQ(counter(Slot::FattureRicevute).count, 1);
}

TEST_F(ReceivedSave, AFullArchiveOrAFailedWriteStoresNothingAndNamesTheFile)
{
    putArticle(1, "A1", "800", 2);
    startProgram();
    {
        setCount(Slot::FattureRicevute, 32767);
        ambftr::Ambftea& ed = typedInvoice();
        ed.bottone[1].click();
        EXPECT_EQ(host.lastMessage().text, amb::invoices::receivedArchiveFullMessage);
        EXPECT_EQ(counter(Slot::FattureRicevute).count, 32767);
        // Leaving drops what was typed, once the person says so.
        host.answerNext(MsgResult::Yes,
                        "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?");
        ed.bottone[0].click();
        setCount(Slot::FattureRicevute, 0);
    }
    putInvoice(1, "20240101", 1, 1);
    ambftr::Ambftea& ed = typedInvoice();
    ASSERT_TRUE(amb::archives::writeReceivedRows(
        program->err(), companyFile(amb::archives::receivedRowsFile(ed.fattura().link)),
        {{1, "", "A1", "Vite", "pz", 0, 0, 1, 3, 2}}));
    ed.bottone[5].click();
    program->ambftex().comando[0].click();
    const std::string before = bytes("ambrelo.mag");
    {
        // Record 2 of `ambrelo.ftr` reaches past the limit: its write fails.
        ambtest::FileSizeLimit limit(RecFattura::length + 100);
        ASSERT_TRUE(limit.active());
        host.answerNext(MsgResult::Yes, domandaMagazzino);
        ed.bottone[1].click();
    }
    program->err().clear();
    EXPECT_EQ(host.lastMessage().text, "Impossibile scrivere il file " +
                                           companyFile("ambrelo.ftr") +
                                           ": il documento non è stato memorizzato");
    EXPECT_EQ(counter(Slot::FattureRicevute).count, 1);
    // The loads asked for before the save went with the invoice: nothing moved.
    EXPECT_EQ(bytes("ambrelo.mag"), before);
    EXPECT_TRUE(ed.visible());
}

// The movements written for the invoice's rows, by hand at their offsets.
std::string load(double stamp, int16_t article, double q, double price)
{
    return "20240305" + pad("Carico per acquisto", 40) + i16(1) + pad("", 12) + f64(stamp) +
           i16(article) + i16(1) + f64(q) + f64(price) + i16(0) + i16(0);
}

TEST_F(ReceivedSave, TheRowsLoadTheStockAndASecondSaveReplacesTheLoads)
{
    putArticle(1, "A1", "800", 2);
    putArticle(2, "B2", "801", 3);
    RecArticolo a = readRecord<RecArticolo>("ambrelo.art", 1);
    a.disponibile = 10;
    a.qtaacquistata = 4;
    a.importoacquisti = 8;
    a.valoremedio = 1.5;
    writeRecord("ambrelo.art", 1, a);
    startProgram();
    ambftr::Ambftea& ed = typedInvoice();
    const std::string rows = companyFile(amb::archives::receivedRowsFile(ed.fattura().link));
    ASSERT_TRUE(amb::archives::writeReceivedRows(program->err(), rows,
                                                 {{1, "", "A1", "Vite", "pz", 0, 0, 1, 1.5, 2},
                                                  {0, "", "", "Nota", "", 0, 0, 0, 9, 9},
                                                  {2, "", "B2", "Dado", "pz", 0, 0, 1, 0, 3},
                                                  {1, "", "A1", "Vite", "pz", 0, 0, 1, 2, 2.5}}));
    ed.bottone[5].click();
    program->ambftex().comando[0].click();
    host.answerNext(MsgResult::Yes, domandaMagazzino);
    ed.bottone[1].click();
    const RecFattura h = invoice(1);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 3);
    EXPECT_EQ(record("ambrelo.mag", RecMovMag::length, 1), load(h.marcatempo, 1, 1.5, 2));
    EXPECT_EQ(record("ambrelo.mag", RecMovMag::length, 2), load(h.marcatempo, 2, 0, 3));
    EXPECT_EQ(record("ambrelo.mag", RecMovMag::length, 3), load(h.marcatempo, 1, 2, 2.5));
    // Stock, purchased quantity and value at 123, 171, 187; the average price stays.
    EXPECT_EQ(bytesAt("ambrelo.art", RecArticolo::length, 1, 123, 8), f64(13.5));
    EXPECT_EQ(bytesAt("ambrelo.art", RecArticolo::length, 1, 171, 8), f64(7.5));
    EXPECT_EQ(bytesAt("ambrelo.art", RecArticolo::length, 1, 187, 8), f64(16));
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 1).valoremedio, 1.5);

    // Reopened with one row less: the three loads are cancelled and one new one is added.
    openStored(1);
    ed.bottone[5].click();
    ASSERT_TRUE(amb::archives::writeReceivedRows(program->err(), rows,
                                                 {{1, "", "A1", "Vite", "pz", 0, 0, 1, 1, 2}}));
    program->ambftex().comando[0].click();
    host.answerNext(MsgResult::Yes, domandaMagazzino);
    ed.bottone[1].click();
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 4);
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", n).annullato, 1) << n;
    EXPECT_EQ(record("ambrelo.mag", RecMovMag::length, 4), load(h.marcatempo, 1, 1, 2));
    const RecArticolo after = readRecord<RecArticolo>("ambrelo.art", 1);
    EXPECT_DOUBLE_EQ(after.disponibile, 11);
    EXPECT_DOUBLE_EQ(after.qtaacquistata, 5);
    EXPECT_DOUBLE_EQ(after.importoacquisti, 10);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, 0);
    EXPECT_EQ(invoice(1).marcatempo, h.marcatempo);

    // No leaves the movements as they are.
    const std::string mag = bytes("ambrelo.mag");
    openStored(1);
    ed.bottone[5].click();
    program->ambftex().comando[0].click();
    host.answerNext(MsgResult::No, domandaMagazzino);
    ed.bottone[1].click();
    EXPECT_EQ(bytes("ambrelo.mag"), mag);
}

} // namespace

namespace {

// A new invoice with two rows that load stock, the loads asked for, killed at each of its save's
// changes of the files, then the next new invoice stored: the invoice is counted with its loads,
// or not counted, and then no load of it is left in force once the next invoice is stored.
TEST_F(ReceivedSave, ReviewANewInvoiceKilledAtAnyChangeIsNotCountedWithoutItsLoads)
{
    putArticle(1, "A1", "800", 2);
    putArticle(2, "B2", "801", 3);
    const auto prepare = [&] {
        startProgram();
        ambftr::Ambftea& ed = typedInvoice();
        ASSERT_TRUE(amb::archives::writeReceivedRows(
            program->err(), companyFile(amb::archives::receivedRowsFile(ed.fattura().link)),
            {{1, "", "A1", "Vite", "pz", 0, 0, 1, 3, 2}, {2, "", "B2", "Dado", "pz", 0, 0, 1, 4, 3}}));
        ed.bottone[5].click();
        program->ambftex().comando[0].click();
        host.answerNext(MsgResult::Yes, domandaMagazzino);
    };
    const auto work = [&] {
        editor().bottone[1].click();
        return reg().visible();
    };
    // The loads in force among the counted movements.
    const auto loadsInForce = [&] {
        long loads = 0;
        for (long n = 1; n <= counter(Slot::MovimentiMagazzino).count; ++n) {
            const RecMovMag m = readRecord<RecMovMag>("ambrelo.mag", n);
            loads += m.annullato == 0 && m.tipo == 0 ? 1 : 0;
        }
        return loads;
    };
    // A working date that cannot be read leaves the system date, which the save asks about.
    host.answerWhenShown(
        "La data di registrazione del documento è diversa dalla data di lavoro: continuare?",
        MsgResult::Yes);
    const ambtest::FolderSnapshot before(root());
    bool lostWithLoads = false;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        const bool counted = counter(Slot::FattureRicevute).count == 1;
        const long loads = loadsInForce();
        if (counted) {
            EXPECT_EQ(loads, 2) << "a counted invoice's loads";
        }
        lostWithLoads = lostWithLoads || (!counted && loads > 0);
        // The next new invoice, without rows.
        startProgram();
        typedInvoice("126/B").bottone[1].click();
        EXPECT_EQ(counter(Slot::FattureRicevute).count, counted ? 2 : 1);
        EXPECT_EQ(loadsInForce(), counted ? 2 : 0);
        program.reset();
    });
    // The records, the loads and their articles, the slots.
    EXPECT_GE(changes, 7);
    EXPECT_TRUE(lostWithLoads);
}


// A header past the count of the received invoices whose stamp a load in force carries is taken
// for a save lost by a crash, and its load cancelled by the next new invoice stored, only when its
// rows file is there and no counted invoice carries its stamp: what an annual reset left there (a
// header moved down, one removed with its rows file) keeps its load.
TEST_F(ReceivedSave, TheNextNewInvoiceCancelsOnlyTheLoadsOfASaveLostPastTheCount)
{
    struct Case
    {
        const char* left;
        bool rowsFile, counted, cancelled;
    };
    const Case cases[] = {{"a save lost after its loads", true, false, true},
                          {"a header a reset removed with its rows file", false, false, false},
                          {"a header a reset moved down", true, true, false}};
    const double stamp = 45356.25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        putArticle(1, "A1", "800", 2);
        putInvoice(1, "20240101", 1, 1);
        RecFattura moved = invoice(1);
        moved.marcatempo = c.counted ? stamp : 0;
        writeRecord("ambrelo.ftr", 1, moved);
        putInvoice(2, "20240102", 2, 1);
        RecFattura left = invoice(2);
        left.marcatempo = stamp;
        writeRecord("ambrelo.ftr", 2, left);
        setCount(Slot::FattureRicevute, 1);
        const std::string rows = companyFile(amb::archives::receivedRowsFile(left.link));
        std::filesystem::remove(rows);
        vb::Err err;
        if (c.rowsFile) {
            ASSERT_TRUE(amb::archives::writeReceivedRows(
                err, rows, {{1, "", "A1", "Vite", "pz", 0, 0, 1, 3, 2}}));
        }
        RecMovMag load;
        load.marcatempo = stamp;
        load.articolo = 1;
        load.quantita = 3;
        load.prezzo = 2;
        load.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
        writeRecord("ambrelo.mag", 1, load);
        setCount(Slot::MovimentiMagazzino, 1);
        startProgram();
        typedInvoice("126/B").bottone[1].click();
        EXPECT_EQ(counter(Slot::FattureRicevute).count, 2);
        EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 1).annullato, c.cancelled ? 1 : 0);
        program.reset();
    }
}
} // namespace
