// The reorder of the invoice archives.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/archives/company_use.h"
#include "platform/vb/files.h"

#include <optional>

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;

// Each invoice carries its starting record number in both archives, as the first amount of the
// header and the first instalment of the second record. After a reorder those two values tell
// which invoice came to a place, and whether its two records moved together.
class Reorder : public InvoiceProgram
{
public:
    void SetUp() override { putCustomer(1, "ROSSI MARIO"); }
    void put(long n, const std::string& numero, const std::string& data, double protocollo,
             int16_t eliminata = 0)
    {
        // The amount is the invoice's record number, which origin() reads back; the tests compare
        // places through it, so it must stay unique.
        RecFattura a = invoice(1, numero, static_cast<double>(n), 0);
        a.dataregistrazione = data;
        a.protocollo = protocollo;
        a.eliminata = eliminata;
        RecFattura2 b = second();
        b.rata[0] = static_cast<double>(n); // tells the second record's origin
        putInvoice(n, a, b);
    }
    // The origin of record i after the reorder (the record number it had before).
    double origin(long i) { return readRecord<RecFattura>("ambrelo.fte", i).imponibile[0]; }
    double originOfSecond(long i) { return readRecord<RecFattura2>("ambrelo.f2e", i).rata[0]; }
    // Buttons 5, 6 and 7 sort by date, protocol and number. The answer is queued before the last
    // click because the question is asked within it.
    void reorder(int button, forms::MsgResult answer = forms::MsgResult::Yes)
    {
        browser().bottone[2].click();
        host.answerNext(answer);
        browser().bottone[button].click();
    }
};

TEST_F(Reorder, ByNumberDropsCancelledInvoicesAndKeepsEqualKeysInOrder)
{
    // The numbers compare by value, not as text, which would put 101 before 12. Records 2 and 4
    // both hold 12 and must stay in that order, while 12/B follows them.
    const char* const numbers[10] = {"101", "12", "A5", "12", "7", "3", "9", "12/B", "50", "1"};
    for (long n = 1; n <= 10; ++n)
        put(n, numbers[n - 1], "20240101", 0, n == 3 || n == 7 ? 1 : 0);
    // Taken before the program starts, to be compared later with the copy the reorder leaves.
    const std::string before = readBytes(companyFile("ambrelo.fte"));
    startProgram();
    reorder(7);
    EXPECT_EQ(host.messages().back().text, "Confermi il riordino per numero di fattura?");
    // Ten invoices less the cancelled A5 and 9.
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 8);
    const double expected[8] = {10, 6, 5, 2, 4, 8, 9, 1}; // 1, 3, 7, 12, 12, 12/B, 50, 101
    for (long i = 1; i <= 8; ++i) {
        EXPECT_EQ(origin(i), expected[i - 1]) << i;
        EXPECT_EQ(originOfSecond(i), expected[i - 1]) << i;
    }
    // Records past the count keep their old bytes; the copies hold the archive as it was.
    EXPECT_EQ(origin(9), 9);
    // Invoice 50 now lies in the file twice, live at 7 and as an old record at 9; just the count
    // tells them apart.
    EXPECT_EQ(origin(10), 10);
    EXPECT_EQ(readBytes(companyFile("ambrelo.$$$")), before);
    EXPECT_FALSE(vb::fileExists(companyFile("ambrelo.n$$")));
    EXPECT_TRUE(browser().bottone[0].visible());
    EXPECT_FALSE(browser().bottone[5].visible());
    EXPECT_FALSE(browser().srt.visible());
    EXPECT_EQ(browser().elenco.textMatrix(8, 2), "101");
    // The archives are open again and usable.
    EXPECT_EQ(program->files().fte.get(1).imponibile[0], 10);
}

TEST_F(Reorder, ByDateAndByProtocol)
{
    put(1, "1", "20240301", 30);
    put(2, "2", "", 5);
    put(3, "3", "20240105", 100);
    startProgram();
    // An empty date sorts before every other: record 2 first, then 5 January (3) and 1 March (1).
    reorder(5);
    EXPECT_EQ(origin(1), 2);
    EXPECT_EQ(origin(2), 3);
    EXPECT_EQ(origin(3), 1);
    // Starts from the order the date sort left, with protocols 5, 100, 30, so the last two must
    // change places.
    reorder(6);
    // Protocols 5, 30, 100 of the invoices now at 1, 3, 2.
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).protocollo, 5);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 2).protocollo, 30);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 3).protocollo, 100);
}

TEST_F(Reorder, AnOldSecondRecordIsInitialisedAndKeepsItsPdfAndProgressive)
{
    RecFattura a = invoice(1, "1", 10, 2.2);
    // Not built with second(), so it lacks the mark of a current record. The reorder then
    // initialises it, carrying over the PDF path and numeropa: instalment 77 becomes 0 and
    // codicetributo 9 becomes 1.
    RecFattura2 b;
    b.rata[0] = 77;
    b.percorsopdf = "c:\\pdf\\f1.pdf";
    b.numeropa = 4;
    b.codicetributo = 9;
    putInvoice(1, a, b);
    startProgram();
    reorder(7);
    const RecFattura2 r = readRecord<RecFattura2>("ambrelo.f2e", 1);
    EXPECT_EQ(r.marcatore, amb::records::marcatoreFattura2);
    EXPECT_EQ(r.codicetributo, 1);
    EXPECT_EQ(r.rata[0], 0);
    EXPECT_EQ(vb::trim(r.percorsopdf), "c:\\pdf\\f1.pdf");
    EXPECT_EQ(r.numeropa, 4);
}

TEST_F(Reorder, NoAnotherProgramOrAnEmptyArchiveRewriteNothing)
{
    // Stored out of order on purpose: a reorder that did run would bring record 2 to the first
    // place, and origin(1) would be 2.
    put(1, "9", "20240101", 0);
    put(2, "1", "20240101", 0);
    startProgram();
    reorder(7, forms::MsgResult::No);
    EXPECT_EQ(origin(1), 1);
    EXPECT_TRUE(browser().bottone[3].visible());
    EXPECT_FALSE(vb::fileExists(companyFile("ambrelo.$$$")));

    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    // Held in an optional so that the lock can be let go halfway through the test.
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    // Clicked directly, with no answer queued: the refusal comes in place of the question.
    browser().bottone[2].click();
    browser().bottone[7].click();
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere al riordino è necessario chiudere i programmi di Ambrelo in uso "
              "sull'azienda 000, anche sugli altri computer.");
    EXPECT_EQ(origin(1), 1);
    EXPECT_TRUE(browser().bottone[3].visible());
    other.reset();
    host.setOtherWindows({"Anagrafica clienti"});

    // The records stay in the file and just the count goes to zero, so an unchanged first record
    // shows that nothing was rewritten.
    setCount(Slot::FattureEmesse, 0);
    browser().bottone[1].click();
    reorder(7);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
    EXPECT_EQ(origin(1), 1);
}

TEST_F(Reorder, TheArchivesKeepWhatLiesPastTheLiveInvoicesByteForByte)
{
    // Three counted invoices (the second cancelled) and a fourth record past the count; the
    // second records stop after record 2, so invoice 3 has none.
    put(1, "9", "20240101", 0);
    put(2, "1", "20240101", 0, 1);
    put(3, "5", "20240101", 0);
    put(4, "2", "20240101", 0);
    // Leaves record 4 in the file but out of the count.
    setCount(Slot::FattureEmesse, 3);
    vb::Err err;
    const std::string headers = vb::readFile(err, companyFile("ambrelo.fte"));
    const std::string seconds =
        vb::readFile(err, companyFile("ambrelo.f2e")).substr(0, 2 * RecFattura2::length);
    ASSERT_TRUE(vb::writeFile(err, companyFile("ambrelo.f2e"), seconds));
    startProgram();
    reorder(7);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    // Cuts record n, counted from 1, out of a file's bytes: record 3 starts at 2 * length.
    auto record = [](const std::string& file, long n, int length) {
        return file.substr(static_cast<size_t>((n - 1) * length), static_cast<size_t>(length));
    };
    const int h = RecFattura::length;
    // Two live invoices go over records 1 and 2. Invoice 3 therefore appears twice, in its new
    // place and in its old one, and the file keeps its four records.
    EXPECT_EQ(vb::readFile(err, companyFile("ambrelo.fte")),
              record(headers, 3, h) + record(headers, 1, h) + record(headers, 3, h) +
                  record(headers, 4, h))
        << "by number 5 then 9; records 3 and 4 stay as they were";
    RecFattura2 initialised;
    amb::records::azzeraest(initialised);
    // The second records follow the headers' order: invoice 3 comes first, with a fresh record,
    // then invoice 1 with its own.
    EXPECT_EQ(vb::readFile(err, companyFile("ambrelo.f2e")),
              vb::encodeRecord(initialised) + record(seconds, 1, RecFattura2::length))
        << "invoice 3's missing second record comes initialised";
    EXPECT_EQ(vb::readFile(err, companyFile("ambrelo.$$$")), headers);
    EXPECT_EQ(vb::readFile(err, companyFile("ambrelo.$2$")), seconds);
    EXPECT_FALSE(vb::fileExists(companyFile("ambrelo.n$$")));
    EXPECT_FALSE(vb::fileExists(companyFile("ambrelo.n2$")));
    EXPECT_FALSE(err);
}

TEST_F(Reorder, AFailedCopyLeavesArchivesAndCountAndSaysThePhase)
{
    put(1, "9", "20240101", 0);
    put(2, "1", "20240101", 0);
    startProgram();
    // A folder in the place of the first copy makes the copy fail.
    vb::Err err;
    // Made after the start, so the archives are already open when the reorder meets it.
    ASSERT_TRUE(vb::makeFolder(err, companyFile("ambrelo.$$$")));
    reorder(7);
    // The error's own number and wording are left out of the check; just the opening and the phase
    // are fixed.
    EXPECT_TRUE(host.lastMessage().text.starts_with("Si è verificato l'errore "));
    EXPECT_NE(host.lastMessage().text.find("durante la procedura di duplicazione del file indici."),
              std::string::npos);
    // Number 9 still comes before 1, so the failure came before any record was moved.
    EXPECT_EQ(origin(1), 1);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_TRUE(browser().bottone[0].visible());
}

} // namespace
