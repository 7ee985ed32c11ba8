// Issuing a document (step 99): the two header records at the next record, the counters, the
// stock movements and article figures, the rows file, and the refusals that stop the step.

#include "sales/ambemf/tests/ambemf_fixture.h"

#include "common/ambinc/ambxord.h"

#include "common/archives/invoice_parts.h"
#include "common/archives/rows_file.h"
#include "common/invoices/invoice_store.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/partial_write.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace {

using amb::records::RecArticolo;
using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovMag;

class Issue : public IssueProgram
{
public:
    void setLast(Slot slot, int16_t last)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        auto rec = tot.read(slot);
        rec.lastNumber = last;
        ASSERT_TRUE(tot.write(slot, rec));
    }
    void SetUp() override
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
        });
        putCustomer(1, "COMUNE DI PRATO", [](RecCliente& c) { c.pa = "1"; });
        putArticle();
    }
};

TEST_F(Issue, AnInvoiceIsStoredAtTheNextRecordWithItsMovementAndRowsFile)
{
    setCount(Slot::FattureEmesse, 2);
    compose(ambemf::bottoneFattura, 10, 4, "15/B");
    issue();
    EXPECT_EQ(doc().passoemissione, ambemf::Passo::Emetti);
    // The ledger movement of the saved invoice is offered next.
    EXPECT_TRUE(program->ambxord().visible());
    EXPECT_FALSE(customers().visible());
    const RecFattura h = read<RecFattura>("ambrelo.fte", 3);
    EXPECT_EQ(h.numcli, 1);
    EXPECT_EQ(vb::trim(h.numero), "15/B");
    EXPECT_EQ(h.notacredito, 0);
    EXPECT_DOUBLE_EQ(h.imponibile[0], 100);
    EXPECT_DOUBLE_EQ(h.imposta[0], 22);
    EXPECT_GT(h.marcatempo, 0);
    EXPECT_GT(h.link, 0);
    const RecFattura2 s = read<RecFattura2>("ambrelo.f2e", 3);
    // Not printed, no PDF: no path is stored for the list or the editor to offer.
    EXPECT_EQ(vb::trim(s.percorsopdf), "");
    EXPECT_DOUBLE_EQ(s.numeropa, -1);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 3);
    EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, 15);
    // Only what the source document has not taken out leaves the store.
    const RecMovMag m = read<RecMovMag>("ambrelo.mag", 1);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
    EXPECT_EQ(vb::trim(m.documento), "FT 15/B");
    EXPECT_EQ(vb::trim(m.descrizione), "Scarico per vendita diretta");
    EXPECT_DOUBLE_EQ(m.quantita, 6);
    EXPECT_DOUBLE_EQ(m.marcatempo, h.marcatempo);
    EXPECT_DOUBLE_EQ(read<RecArticolo>("ambrelo.art", 1).disponibile, 94);

    const std::string path =
        companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, h.link));
    const std::vector<std::string> lines = readText(path);
    ASSERT_EQ(lines.size(), 5015u);
    EXPECT_EQ(vb::trim(lines[0]), "1");
    EXPECT_EQ(vb::trim(lines[1]), "0");
    EXPECT_EQ(lines[12], "15/B");
    EXPECT_EQ(lines[17], "AB1            ");
    EXPECT_EQ(lines[18].size(), 60u);
    EXPECT_EQ(vb::trim(lines[23]), "10");
    // The last row is written too, empty.
    EXPECT_EQ(vb::trim(lines[5005]), "0");
    EXPECT_EQ(lines[5008].size(), 60u);
}

// The stored bytes of the saved invoice, read from the files at the owners' offsets: header
// record 3 of 522 bytes, its second record of 838, movement 1 of 94 and the counters' slots 7
// and 11 of 12 bytes each.
TEST_F(Issue, TheSavedInvoiceLiesAtTheOwnersOffsets)
{
    setCount(Slot::FattureEmesse, 2);
    compose(ambemf::bottoneFattura, 10, 4, "15/B");
    const std::string emissione = finish().text3[1].text();
    const std::string registrazione = finish().text3[2].text();
    issue();
    ASSERT_TRUE(program->ambxord().visible());
    auto ymd = [](const std::string& d) {
        return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
    };
    auto at = [](const std::string& file, size_t length, long n) {
        EXPECT_GE(file.size(), length * static_cast<size_t>(n));
        return file.substr(length * static_cast<size_t>(n - 1), length);
    };
    auto i16 = [](const std::string& b, size_t o) {
        return static_cast<int16_t>(static_cast<uint8_t>(b[o]) |
                                    (static_cast<uint8_t>(b[o + 1]) << 8));
    };
    auto f64 = [](const std::string& b, size_t o) {
        double v = 0;
        std::memcpy(&v, b.data() + o, sizeof v); // the build host is little-endian
        return v;
    };
    auto f32 = [](const std::string& b, size_t o) {
        float v = 0;
        std::memcpy(&v, b.data() + o, sizeof v);
        return v;
    };

    const std::string fte = readBytes(companyFile("ambrelo.fte"));
    EXPECT_EQ(fte.size(), 3u * 522);
    const std::string h = at(fte, 522, 3);
    EXPECT_EQ(i16(h, 0), 1);
    EXPECT_EQ(h.substr(2, 10), "15/B      ");
    EXPECT_EQ(h.substr(14, 8), ymd(registrazione));
    EXPECT_EQ(h.substr(22, 8), ymd(emissione));
    EXPECT_EQ(f64(h, 94), 100.0);
    EXPECT_EQ(f64(h, 158), 22.0);
    EXPECT_EQ(f64(h, 222), 0.0);
    EXPECT_EQ(i16(h, 350), 0);
    EXPECT_EQ(i16(h, 396), 0);
    const double stamp = f64(h, 444);
    EXPECT_GT(stamp, 0);
    const float link = f32(h, 455);
    EXPECT_GT(link, 0);
    EXPECT_TRUE(
        exists(companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, link))));
    EXPECT_EQ(i16(h, 520), 0);

    const std::string f2e = readBytes(companyFile("ambrelo.f2e"));
    EXPECT_EQ(f2e.size(), 3u * 838);
    const std::string s = at(f2e, 838, 3);
    EXPECT_EQ(i16(s, 0), 999);
    EXPECT_EQ(s.substr(338, 60), std::string(60, ' ')); // no PDF made: no path
    EXPECT_EQ(f64(s, 579), -1.0);

    const std::string mag = readBytes(companyFile("ambrelo.mag"));
    EXPECT_EQ(mag.size(), 94u);
    EXPECT_EQ(mag.substr(0, 8), ymd(registrazione));
    EXPECT_EQ(mag.substr(8, 40),
              vb::left("Scarico per vendita diretta" + std::string(40, ' '), 40));
    EXPECT_EQ(mag.substr(50, 12), "FT 15/B     ");
    EXPECT_EQ(f64(mag, 62), stamp);
    EXPECT_EQ(i16(mag, 70), 1); // the article
    EXPECT_EQ(i16(mag, 72), 1); // the customer
    EXPECT_EQ(f64(mag, 74), 6.0);
    EXPECT_EQ(i16(mag, 90), 1); // goods out
    EXPECT_EQ(i16(mag, 92), 0);

    const std::string tot = readBytes(companyFile("ambrelo.tot"));
    const std::string invoices = at(tot, 12, 7);
    EXPECT_EQ(i16(invoices, 0), 3);
    EXPECT_EQ(i16(invoices, 6), 15);
    EXPECT_EQ(i16(at(tot, 12, 11), 0), 1);
}

TEST_F(Issue, TheLedgerProposalTakesTheCustomerAccountsAndSides)
{
    putCustomer(1, "ROSSI MARIO", [](RecCliente& c) {
        c.contocliente = "01020003";
        c.contoricavi = "05010001";
        c.contoiva = "02030004";
    });
    struct Case
    {
        int button;
        bool invoice;
        const char* number; // invoices and credit notes share one numbering
    };
    for (const Case& c :
         {Case{ambemf::bottoneFattura, true, "8"}, Case{ambemf::bottoneNotaCredito, false, "9"}}) {
        compose(c.button, 1, 0, c.number);
        issue();
        const amb::payments::ProposedEntry& e = doc().movimento;
        EXPECT_EQ(e.rows[0].cn1 + e.rows[0].cn2 + e.rows[0].cn3, "01020003");
        EXPECT_DOUBLE_EQ(vb::val(c.invoice ? e.rows[0].dare : e.rows[0].avere), 12.2);
        EXPECT_EQ(e.rows[1].cn1 + e.rows[1].cn2 + e.rows[1].cn3, "05010001");
        EXPECT_DOUBLE_EQ(vb::val(c.invoice ? e.rows[1].avere : e.rows[1].dare), 10);
        EXPECT_EQ(e.rows[2].cn1 + e.rows[2].cn2 + e.rows[2].cn3, "02030004");
        EXPECT_DOUBLE_EQ(vb::val(c.invoice ? e.rows[2].avere : e.rows[2].dare), 2.2);
        EXPECT_EQ(e.data, finish().text3[1].text()); // the issue date
        program.reset();
    }
}

TEST_F(Issue, ACreditNoteReturnsTheGoods)
{
    compose(ambemf::bottoneNotaCredito, 2, 0, "3");
    issue();
    const RecMovMag m = read<RecMovMag>("ambrelo.mag", 1);
    EXPECT_EQ(vb::trim(m.documento), "NC 3");
    EXPECT_DOUBLE_EQ(m.quantita, -2);
    EXPECT_DOUBLE_EQ(read<RecArticolo>("ambrelo.art", 1).disponibile, 102);
    EXPECT_EQ(read<RecFattura>("ambrelo.fte", 1).notacredito, 1);
    const RecFattura h = read<RecFattura>("ambrelo.fte", 1);
    const auto lines = readText(
        companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, h.link)));
    ASSERT_EQ(lines.size(), 5015u);
    EXPECT_EQ(vb::trim(lines[1]), "1");
}

TEST_F(Issue, AFatturaPANumberedApartKeepsItsProgressiveInSlotFive)
{
    struct Case
    {
        int16_t stored;
        std::string typed;
        int16_t expected; // the progressive never goes back
        const char* number;
    };
    for (const Case& c : {Case{4, "7", 7, "21"}, Case{9, "7", 9, "22"}}) {
        setCount(Slot::FatturaPA, c.stored);
        compose(ambemf::bottoneFatturaPA, 1, 0, c.number);
        finish().numera.setValue(forms::CheckBox::Checked);
        finish().Text2[4].setText(c.typed);
        const int16_t last7 = counter(Slot::FattureEmesse).lastNumber;
        // Stored without its XML file.
        host.answerNext(forms::MsgResult::Yes, "La fatturaPA non è stata creata: memorizzare il "
                                               "documento senza generare il file XML?");
        issue();
        EXPECT_EQ(counter(Slot::FatturaPA).count, c.expected) << c.stored;
        EXPECT_EQ(counter(Slot::FatturaPA).lastNumber, vb::val(c.number));
        EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, last7);
        const long n = counter(Slot::FattureEmesse).count;
        EXPECT_EQ(read<RecFattura>("ambrelo.fte", n).notacredito, 7);
        EXPECT_EQ(vb::trim(read<RecMovMag>("ambrelo.mag", n).documento),
                  std::string("FT ") + c.number);
        program.reset();
    }
}

TEST_F(Issue, ARefusedSaveLeavesTheSendingProgressiveOfSlotFiveAsItWas)
{
    setCount(Slot::FatturaPA, 4);
    compose(ambemf::bottoneFatturaPA, 1, 0, "21");
    finish().numera.setValue(forms::CheckBox::Checked);
    finish().Text2[4].setText("5");
    program->files().fte.close(); // the invoice cannot be stored
    host.answerNext(forms::MsgResult::Yes, "La fatturaPA non è stata creata: memorizzare il "
                                           "documento senza generare il file XML?");
    host.clearMessages();
    finish().comando[ambemf::comandoEmetti].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.fte"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(finish().visible());
    EXPECT_EQ(counter(Slot::FatturaPA).count, 4);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
}

TEST_F(Issue, AFullArchiveOrAFailedWriteStopsTheStep)
{
    struct Case
    {
        const char* what;
        bool full;
    };
    for (const Case& c : {Case{"full", true}, Case{"write fails", false}}) {
        setCount(Slot::FattureEmesse, c.full ? 32767 : 0);
        compose(ambemf::bottoneFattura, 1, 0, "1");
        if (!c.full)
            program->files().fte.close();
        host.clearMessages();
        // A failed save prints nothing: no question is asked.
        finish().comando[ambemf::comandoEmetti].click();
        ASSERT_FALSE(host.messages().empty()) << c.what;
        if (c.full)
            EXPECT_EQ(host.lastMessage().text, amb::invoices::invoiceArchiveFullMessage);
        else
            EXPECT_NE(host.lastMessage().text.find("ambrelo.fte"), std::string::npos)
                << host.lastMessage().text;
        // Nothing else ran: no movement, no rows file, the finalisation is shown again.
        EXPECT_EQ(host.messages().size(), 1u) << c.what;
        EXPECT_TRUE(finish().visible()) << c.what;
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0) << c.what;
        EXPECT_EQ(counter(Slot::FattureEmesse).count, c.full ? 32767 : 0) << c.what;
        EXPECT_DOUBLE_EQ(read<RecArticolo>("ambrelo.art", 1).disponibile, 100) << c.what;
        program.reset();
    }
}

// Another desk stored invoice 12 of the same year while this one was open on the proposed 12:
// the save says so, stores nothing and proposes 13 in the number box; confirming again stores
// 13. A number typed below the last one is stored and the last number stays.
TEST_F(Issue, ANumberAnotherDeskTookMeanwhileIsRefusedAndTheNextFreeOneProposed)
{
    setLast(Slot::FattureEmesse, 11);
    compose(ambemf::bottoneFattura, 1, 0, "12");
    EXPECT_EQ(finish().Text2[3].text(), "12"); // the protocol box holds the proposal too
    const std::string oggi = finish().text3[1].text();
    RecFattura other;
    other.numero = "12";
    other.dataemissione = oggi.substr(6, 4) + oggi.substr(3, 2) + oggi.substr(0, 2);
    writeRecord("ambrelo.fte", 1, other);
    setCount(Slot::FattureEmesse, 1);
    setLast(Slot::FattureEmesse, 12);
    host.clearMessages();
    finish().comando[ambemf::comandoEmetti].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Il numero 12 è già stato usato da un altro documento: si propone il numero 13");
    EXPECT_TRUE(finish().visible());
    EXPECT_EQ(finish().Text2[0].text(), "13");
    EXPECT_EQ(finish().Text2[3].text(), "13");
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);

    issue();
    EXPECT_TRUE(program->ambxord().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_EQ(vb::trim(read<RecFattura>("ambrelo.fte", 2).numero), "13");
    EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, 13);
    program.reset();

    compose(ambemf::bottoneFattura, 1, 0, "5");
    issue();
    EXPECT_EQ(vb::trim(read<RecFattura>("ambrelo.fte", 3).numero), "5");
    EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, 13);
}

// The slot holds 16-bit numbers: an invoice numbered past 32,767 is stored with its number and
// the slot keeps the last number it had, as the record editor does.
TEST_F(Issue, ANumberPastSixteenBitsKeepsTheLastNumber)
{
    setLast(Slot::FattureEmesse, 7);
    compose(ambemf::bottoneFattura, 1, 0, "40000");
    issue();
    EXPECT_EQ(vb::trim(read<RecFattura>("ambrelo.fte", 1).numero), "40000");
    EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, 7);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
}

// What a counted invoice needs, written before its count is raised: a part that cannot be
// written stores nothing (the rows file removed, movements counted cancelled with their effect),
// and a count whose write failed after it reached the file stores the invoice whole.
TEST_F(Issue, AnInvoiceIsStoredWithItsRowsFileAndMovementOrNotAtAll)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> fail; // makes the step fail; the file the message names
        bool stored;
        int landing = -1; // the bytes of slot 7's write that reach the file, when it fails
    };
    const std::string rows1 =
        companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, 1));
    const Case cases[] = {
        {"the rows file cannot be made",
         [&] {
             std::filesystem::create_directory(vb::ownWorkCopy(rows1));
             return rows1;
         },
         false},
        {"the movements cannot be written",
         [&] {
             program->files().mag.close();
             return companyFile("ambrelo.mag");
         },
         false},
        {"the count is not written", [&] { return companyFile("ambrelo.tot"); }, false, 0},
        {"the count reached the file though its write failed", [] { return std::string(); },
         true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        compose(ambemf::bottoneFattura, 10, 0, "15");
        const std::string named = c.fail();
        std::optional<ambtest::LandsThenFails> count;
        if (c.landing >= 0)
            count.emplace(program->files().tot.file(),
                          static_cast<long>(Slot::FattureEmesse), c.landing);
        host.clearMessages();
        if (c.stored)
            declinePrint();
        finish().comando[ambemf::comandoEmetti].click();
        if (count) {
            EXPECT_TRUE(count->happened());
        }
        count.reset();
        const RecFattura h = read<RecFattura>("ambrelo.fte", 1);
        if (c.stored) {
            EXPECT_TRUE(program->ambxord().visible());
            EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
            EXPECT_EQ(readText(rows1).at(12), "15");
            EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
            EXPECT_DOUBLE_EQ(read<RecMovMag>("ambrelo.mag", 1).marcatempo, h.marcatempo);
            EXPECT_DOUBLE_EQ(read<RecArticolo>("ambrelo.art", 1).disponibile, 90);
        } else {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.lastMessage().text,
                      "Impossibile scrivere il file " + named +
                          ": il documento non è stato memorizzato");
            EXPECT_TRUE(finish().visible());
            EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
            EXPECT_FALSE(exists(rows1));
            // A movement counted before the count failed is cancelled, its stock given back.
            const long moved = counter(Slot::MovimentiMagazzino).count;
            for (long m = 1; m <= moved; ++m)
                EXPECT_EQ(read<RecMovMag>("ambrelo.mag", m).annullato, 1);
            EXPECT_DOUBLE_EQ(read<RecArticolo>("ambrelo.art", 1).disponibile, 100);
        }
        program.reset();
        std::filesystem::remove_all(vb::ownWorkCopy(rows1));
        std::filesystem::remove(rows1);
        for (const char* f : {"ambrelo.fte", "ambrelo.f2e", "ambrelo.mag"})
            std::filesystem::remove(companyFile(f));
        setCount(Slot::FattureEmesse, 0);
        setCount(Slot::MovimentiMagazzino, 0);
        putArticle();
    }
}

// An issue killed at each of its writes, as a crash or a power cut would stop it: the invoice
// is counted with its rows file and its movement, or not counted at all; the next issue takes
// the number and the place the killed one would have had (or the next ones, after it), writes
// over what the killed one left, cancels what it had counted, and leaves no work copy behind.
TEST_F(Issue, AnIssueKilledAtAnyOfItsWritesIsStoredWholeOrLostWhole)
{
    setLast(Slot::FattureEmesse, 14);
    const std::filesystem::path root(this->root());
    const std::filesystem::path folder = std::filesystem::path(companyFile("ambrelo.tot")).parent_path();
    // The installation as it was before the issue, put back before each kill.
    const ambtest::FolderSnapshot before(root.string());
    // The issue of invoice 15 for 10 pieces of article 1, its number the one proposed.
    auto composeProposed = [&](const std::string& proposed) {
        startProgram();
        program->settings().config[1] = "1";
        startDocument();
        amb::docedit::RigaDoc& l = row(1);
        l.numart = 1;
        l.codice = "AB1";
        l.descrizione = "VITE";
        l.iva = 1;
        l.quantita = 10;
        l.prezzo = 10;
        rows().comando[ambemf::comandoAvanti].click();
        EXPECT_EQ(finish().Text2[0].text(), proposed);
        declinePrint();
    };
    const auto prepare = [&] { composeProposed("15"); };
    const auto work = [&] {
        finish().comando[ambemf::comandoEmetti].click();
        return program->ambxord().visible();
    };
    // Every counted invoice has its rows file and its movement in force; the movements in force
    // are those of the counted invoices, each its own. Between the movement's count and the
    // invoice's, the one write the two counts take apart, a killed issue leaves its movement
    // counted under the stamp of the header it left past the invoices' count, with the serial
    // the slot hands out next: the next issue cancels it.
    auto whole = [&](long invoices) {
        EXPECT_EQ(counter(Slot::FattureEmesse).count, invoices);
        std::vector<double> stamps;
        const RecFattura left = read<RecFattura>("ambrelo.fte", invoices + 1);
        const bool lostSave =
            left.link == amb::archives::nextSerial(counter(Slot::FattureEmesse).serial);
        for (long n = 1; n <= invoices; ++n) {
            const RecFattura h = read<RecFattura>("ambrelo.fte", n);
            const std::string path =
                companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, h.link));
            ASSERT_TRUE(exists(path)) << "invoice " << n;
            EXPECT_EQ(readText(path).at(12), vb::trim(h.numero));
            stamps.push_back(h.marcatempo);
        }
        std::vector<double> moved;
        for (long m = 1; m <= counter(Slot::MovimentiMagazzino).count; ++m)
            if (const RecMovMag mov = read<RecMovMag>("ambrelo.mag", m); mov.annullato == 0) {
                EXPECT_DOUBLE_EQ(mov.quantita, 10);
                if (!lostSave || mov.marcatempo != left.marcatempo)
                    moved.push_back(mov.marcatempo);
            }
        EXPECT_EQ(moved, stamps);
    };
    auto workCopies = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename().string().front() == '.')
                names.push_back(e.path().filename().string());
        return names;
    };
    bool lost = false;
    bool orphansNamed = false;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        const long counted = counter(Slot::FattureEmesse).count;
        ASSERT_LE(counted, 1);
        whole(counted);
        if (counted == 1) {
            EXPECT_DOUBLE_EQ(read<RecArticolo>("ambrelo.art", 1).disponibile, 90);
        }
        lost = lost || counted == 0;
        // A movement the kill left counted for the invoice it did not count, the accounting check
        // and the stock recalculation name, with how many.
        {
            const RecFattura left = read<RecFattura>("ambrelo.fte", counted + 1);
            long orphans = 0;
            if (left.link == amb::archives::nextSerial(counter(Slot::FattureEmesse).serial))
                for (long m = 1; m <= counter(Slot::MovimentiMagazzino).count; ++m)
                    if (const RecMovMag mov = read<RecMovMag>("ambrelo.mag", m);
                        mov.annullato == 0 && mov.marcatempo == left.marcatempo)
                        ++orphans;
            const amb::archives::InvoicePartsCheck check =
                amb::archives::fattureSenzaParti(install(), 0);
            EXPECT_EQ(check.unreadable, "");
            EXPECT_EQ(check.perso ? check.perso->movimenti : 0, orphans);
            orphansNamed = orphansNamed || orphans > 0;
        }

        // The next issue takes the next number at the next place.
        composeProposed(counted == 1 ? "16" : "15");
        finish().comando[ambemf::comandoEmetti].click();
        EXPECT_TRUE(program->ambxord().visible());
        program.reset();
        whole(counted + 1);
        EXPECT_EQ(vb::trim(read<RecFattura>("ambrelo.fte", counted + 1).numero),
                  counted == 1 ? "16" : "15");
        EXPECT_EQ(workCopies(), std::vector<std::string>{});
    });
    ASSERT_GE(changes, 8); // two records, the rows file's copy and name, movement, article, slots
    before.putBack();
    EXPECT_TRUE(lost);
    EXPECT_TRUE(orphansNamed);
}

} // namespace

namespace {

// The finalisation window's header boxes, as the header record stores them.
TEST_F(Issue, TheFinalisationBoxesGoIntoTheHeader)
{
    setCount(Slot::FattureEmesse, 2);
    compose(ambemf::bottoneFattura, 10, 4, "15/B");
    ambemf::Ambemft& t = finish();
    t.Text2[3].setText("88");
    t.Text2[11].setText("12.5");
    t.Text2[12].setText("3");
    t.pro[0].setText(" 5 ");
    t.pro[1].setText("7.5");
    t.xxiva[0].setValue(forms::CheckBox::Checked);
    t.xxiva[3].setValue(forms::CheckBox::Checked);
    t.rib.setValue(forms::CheckBox::Checked);
    t.dsca[3].setText("5/3/27"); // no whole date, no amount: stored blank
    t.sca[3].setText("0");
    const std::string pagamento = " " + std::to_string(t.combo[1].listIndex() + 1);
    issue();
    ASSERT_TRUE(program->ambxord().visible());
    const RecFattura h = read<RecFattura>("ambrelo.fte", 3);
    EXPECT_EQ(h.protocollo, 88);
    EXPECT_EQ(h.importovoce2, 12.5);
    EXPECT_EQ(h.importovoce3, 3);
    EXPECT_EQ(h.aliqprovv, "5   ");
    EXPECT_EQ(h.provvigione, 7.5);
    EXPECT_EQ(h.spesometro + h.leasing + h.ivanonesposta + h.autofattura + h.riepilogativo,
              "10010");
    EXPECT_EQ(h.riba, 1);
    EXPECT_EQ(h.scadenza[3], std::string(8, ' '));
    EXPECT_EQ(h.pagamento, vb::left(pagamento + std::string(40, ' '), 40));
    EXPECT_EQ(h.voce, t.combo[2].listIndex() + 1);
    EXPECT_EQ(h.registroiva, std::max(0, t.combo[5].listIndex()));
}

} // namespace
