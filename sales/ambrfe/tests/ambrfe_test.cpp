// The register of the issued receipts: the list, its views and sorts, and the re-sort of the
// archive.

#include "sales/ambrfe/tests/ambrfe_fixture.h"

#include "common/archives/company_use.h"
#include "common/records/movement.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/kill_points.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using amb::records::RecFattura;
using forms::MsgResult;

TEST_F(ReceiptProgram, TheListShowsEachReceiptWithItsCustomerAndTotal)
{
    putCustomer(1, "ROSSI SRL");
    putReceipt(1, "  7", "20240115", 1, 100);
    putReceipt(2, "8", "20240116", 1, 0);
    putReceipt(3, "9", "20240117", 1, 50, 1);
    startProgram();
    EXPECT_EQ(reg().caption(), "Gestione ricevute fiscali emesse");
    struct Row
    {
        const char* reg;
        const char* data;
        const char* numero;
        const char* cliente;
        const char* importo;
    };
    const Row rows[] = {{"1", "15/01/2024", "7", "ROSSI SRL", "122,00"},
                        {"2", "16/01/2024", "8", "ROSSI SRL", ""},
                        {"3", "17/01/2024", "9", "Ricevuta eliminata", "61,00"}};
    for (int r = 1; r <= 3; ++r) {
        const Row& x = rows[r - 1];
        EXPECT_EQ(cell(r, 0), x.reg);
        EXPECT_EQ(cell(r, 1), x.data);
        EXPECT_EQ(cell(r, 2), x.numero);
        EXPECT_EQ(cell(r, 3), x.data);
        EXPECT_EQ(vb::trim(cell(r, 4)), x.cliente);
        EXPECT_EQ(cell(r, 5), x.importo);
    }
    EXPECT_EQ(cell(1, 8), "20240115");
    EXPECT_EQ(reg().elenco.rows(), 26);
    EXPECT_EQ(cell(4, 0), "");
}

// Customers whose numbers lie 64 apart, a receipt without a customer and one with a negative
// number of the same remainder, met in turn and again after one another: each row shows its
// own receipt's customer, none where the number names no customer.
TEST_F(ReceiptProgram, EachRowShowsItsOwnCustomerAmongNumbersOfTheSameRemainder)
{
    const std::map<long, std::string> customers = {
        {3, "ROSSI SRL"}, {67, "BIANCHI SPA"}, {131, "VERDI SNC"}};
    for (const auto& [n, name] : customers)
        putCustomer(n, name);
    const std::vector<long> order = {3, 67, 3, 131, 0, 67, -61, 131, 3};
    for (size_t k = 0; k < order.size(); ++k)
        putReceipt(static_cast<long>(k + 1), std::to_string(k + 1), "20240115", order[k]);
    startProgram();
    for (size_t k = 0; k < order.size(); ++k) {
        const auto it = customers.find(order[k]);
        EXPECT_EQ(vb::trim(cell(static_cast<int>(k + 1), 4)),
                  it == customers.end() ? "" : it->second)
            << order[k];
    }
}

// A receipt that cannot be read ends the list there and is said, naming the archive, rather
// than listed as an empty receipt.
TEST_F(ReceiptProgram, AReceiptThatCannotBeReadIsSaidNamingTheArchive)
{
    putCustomer(1, "ROSSI SRL");
    putReceipt(1, "7", "20240115", 1, 100);
    startProgram();
    ASSERT_EQ(cell(1, 2), "7");
    host.clearMessages();
    ambtest::failReads(program->files().ric.file());
    reg().caricaricevute();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.ric")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_FALSE(program->files().ric.file().err());
}

TEST_F(ReceiptProgram, AnEmptyArchiveListsHeadingsAndBlankRows)
{
    startProgram();
    EXPECT_EQ(cell(0, 2), "Ricevuta");
    EXPECT_EQ(cell(0, 4), "Cliente");
    EXPECT_EQ(reg().elenco.rows(), 26);
    EXPECT_EQ(cell(1, 0), "");
}

TEST_F(ReceiptProgram, TheLast1000OfAShorterArchiveAreAllOfItAndTheViewIsItsOwn)
{
    putCustomer(1, "ROSSI SRL");
    for (long n = 1; n <= 600; ++n)
        putReceipt(n, std::to_string(n), "20240101", 1);
    startProgram();
    reg().selvis[1].click();
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(600, 0), "600");
    EXPECT_EQ(program->settings().generale.vistafatture, 1);
    EXPECT_EQ(program->settings().generale.vistaricevute, 0);
    reg().visua[1].click();
    EXPECT_EQ(program->settings().generale.vistafatture, 11);
    EXPECT_EQ(reg().elenco.topRow(), reg().elenco.rows() - 22);
}

TEST_F(ReceiptProgram, ADeletedReceiptIsRefusedAndASortedRowOpensItsOwnRegistration)
{
    putCustomer(1, "ROSSI SRL");
    putCustomer(2, "BIANCHI SPA");
    putReceipt(1, "1", "20240101", 1);
    putReceipt(2, "2", "20240102", 1, 100, 1);
    putReceipt(3, "3", "20240103", 2);
    startProgram();
    reg().srx[4].click();
    // The names as stored, 40 characters; the sort takes no account of case.
    EXPECT_EQ(cell(1, 4), vb::padRight("BIANCHI SPA", 40));
    EXPECT_EQ(cell(2, 4), "Ricevuta eliminata");
    EXPECT_EQ(cell(3, 4), vb::padRight("ROSSI SRL", 40));
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(4, 0), "");
    reg().elenco.userClickCell(2, 4);
    EXPECT_EQ(host.lastMessage().text, "Ricevuta annullata");
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_TRUE(reg().visible());
}

// Receipts with the numbers and dates of `keys`, registration n the n-th; the re-sort of
// `tipo` gives the registrations in `order`.
TEST_F(ReceiptProgram, TheResortOrdersByNumberValueOrDateAndDropsDeletedReceipts)
{
    putCustomer(1, "ROSSI SRL");
    struct Case
    {
        int tipo;
        std::vector<std::string> numbers, dates;
        std::vector<int> deleted;
        std::vector<std::string> order; // the receipt numbers after the re-sort
    };
    const Case cases[] = {
        {0, {"12", "7", "A5", "7", "3B"}, {"", "", "", "", ""}, {}, {"A5", "3B", "7", "7", "12"}},
        {0, {"12", "7", "1"}, {"", "", ""}, {2}, {"1", "12"}},
        {1,
         {"1", "2", "3", "4"},
         {"20240301", "        ", "20240101", "20240301"},
         {},
         {"2", "3", "1", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        for (size_t i = 0; i < c.numbers.size(); ++i) {
            const bool del = std::find(c.deleted.begin(), c.deleted.end(),
                                       static_cast<int>(i + 1)) != c.deleted.end();
            putReceipt(static_cast<long>(i + 1), c.numbers[i], c.dates[i], 1, 10.0 * (i + 1),
                       del ? 1 : 0);
        }
        setCount(Slot::RicevuteFiscali, static_cast<long>(c.numbers.size()));
        const std::string before = readBytes(companyFile("ambrelo.ric"));
        startProgram(ambtest::Messages::Scripted);
        reg().bottone[ambrfe::bottoneRiordina].click();
        EXPECT_TRUE(reg().label3.visible());
        host.answerNext(MsgResult::Yes, c.tipo == 0
                                            ? "Confermi il riordino per numero di ricevuta?"
                                            : "Confermi il riordino per data di registrazione?");
        reg().bottone[c.tipo == 0 ? ambrfe::bottonePerNumero : ambrfe::bottonePerData].click();
        EXPECT_EQ(counter(Slot::RicevuteFiscali).count, static_cast<long>(c.order.size()));
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(vb::trim(receipt(static_cast<long>(i + 1)).numero), c.order[i]) << i;
        // Equal keys keep their order: the two 7s are registrations 2 and 4 (20 and 40).
        if (c.tipo == 0 && c.deleted.empty()) {
            EXPECT_DOUBLE_EQ(receipt(3).imponibile[0], 20);
        }
        EXPECT_EQ(readBytes(companyFile("ambrelo.$$$")), before);
        EXPECT_FALSE(reg().label3.visible());
        EXPECT_TRUE(reg().bottone[ambrfe::bottoneRiordina].visible());
        EXPECT_EQ(cell(1, 2), c.order[0]);
        program.reset();
    }
}

// The re-sort killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: each receipt not deleted is in the archive once under its count,
// and the re-sort made again orders them by number.
TEST_F(ReceiptProgram, AResortKilledAnywhereLeavesEachReceiptOnce)
{
    putCustomer(1, "ROSSI SRL");
    const std::vector<std::string> numbers = {"12", "7", "1", "9", "3"};
    for (size_t i = 0; i < numbers.size(); ++i)
        putReceipt(static_cast<long>(i + 1), numbers[i], "20240101", 1, 10, i == 1 || i == 3);
    setCount(Slot::RicevuteFiscali, 5);
    const auto live = [&] {
        std::vector<std::string> kept;
        for (long n = 1; n <= counter(Slot::RicevuteFiscali).count; ++n)
            if (const auto r = receipt(n); r.eliminata != 1)
                kept.push_back(vb::trim(r.numero));
        return kept;
    };
    const auto prepare = [&] {
        startProgram();
        reg().bottone[ambrfe::bottoneRiordina].click();
        host.answerNext(MsgResult::Yes, "Confermi il riordino per numero di ricevuta?");
    };
    const auto work = [&] {
        reg().bottone[ambrfe::bottonePerNumero].click();
        return live() == std::vector<std::string>{"1", "3", "12"} &&
               counter(Slot::RicevuteFiscali).count == 3;
    };
    const ambtest::FolderSnapshot before(root());
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        std::vector<std::string> now = live();
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, (std::vector<std::string>{"1", "12", "3"}));
        prepare();
        EXPECT_TRUE(work()) << ::testing::PrintToString(live());
        program.reset();
    });
    // The work copy, the re-sorted archive, the count.
    EXPECT_GE(changes, 3);
}

TEST_F(ReceiptProgram, TheResortIsRefusedWhileAnotherProgramIsOpenAndChangesNothingOnNo)
{
    putCustomer(1, "ROSSI SRL");
    putReceipt(1, "2", "20240101", 1);
    putReceipt(2, "1", "20240101", 1, 100, 1);
    const std::string before = readBytes(companyFile("ambrelo.ric"));
    startProgram(ambtest::Messages::Scripted);
    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    reg().bottone[ambrfe::bottoneRiordina].click();
    host.answerNext(MsgResult::Ok,
                    "Prima di procedere al riordino è necessario chiudere i programmi di Ambrelo "
                    "in uso sull'azienda 000, anche sugli altri computer.");
    reg().bottone[ambrfe::bottonePerNumero].click();
    other.reset();
    host.setOtherWindows({"Gestione magazzino"});
    reg().bottone[ambrfe::bottoneRiordina].click();
    host.answerNext(MsgResult::No, "Confermi il riordino per numero di ricevuta?");
    reg().bottone[ambrfe::bottonePerNumero].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), before);
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 2);
    EXPECT_FALSE(vb::fileExists(companyFile("ambrelo.$$$")));
    EXPECT_TRUE(reg().bottone[ambrfe::bottoneFine].visible());
}

TEST_F(ReceiptProgram, ACopyThatCannotBeWrittenLeavesArchiveAndCountAsTheyWere)
{
    putCustomer(1, "ROSSI SRL");
    putReceipt(1, "2", "20240101", 1);
    putReceipt(2, "1", "20240101", 1, 100, 1);
    amb::records::RecMovMag m;
    m.descrizione = "Scarico per vendita";
    writeRecord("ambrelo.mag", 1, m);
    const std::string before = readBytes(companyFile("ambrelo.ric"));
    vb::Err err;
    ASSERT_TRUE(vb::makeFolder(err, companyFile("ambrelo.$$$")));
    startProgram(ambtest::Messages::Scripted);
    reg().bottone[ambrfe::bottoneRiordina].click();
    host.answerNext(MsgResult::Yes, "Confermi il riordino per numero di ricevuta?");
    host.answerNext(MsgResult::Ok);
    reg().bottone[ambrfe::bottonePerNumero].click();
    EXPECT_EQ(host.lastMessage().text.rfind("Si è verificato l'errore ", 0), 0u);
    EXPECT_NE(
        host.lastMessage().text.find(" durante la procedura di duplicazione del file indici."),
        std::string::npos);
    EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), before);
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 2);
    // The archives stay usable: the receipts are listed again, the movements read.
    EXPECT_EQ(program->files().ric.get(1).numero, receipt(1).numero);
    EXPECT_EQ(vb::trim(program->files().mag.get(1).descrizione), "Scarico per vendita");
}

// The key a re-sort by number orders by is the key text's number, whatever the text holds.
TEST(ReceiptKey, IsTheNumberOfItsKeyText)
{
    std::vector<std::string> numbers = {
        "",   "0",   "-0",        "  7",  "12 34", "7a",    "9999999999", "1E10", "12345678901",
        "-3", "2.5", "0.0000001", "&h1F", "abc",   " 0042", "1e3"};
    std::mt19937 random(11);
    std::uniform_int_distribution<long> draw(0, 9999999999L);
    for (int k = 0; k < 200; ++k)
        numbers.push_back(std::to_string(draw(random)));
    for (const std::string& n : numbers) {
        RecFattura r;
        r.numero = n;
        EXPECT_EQ(ambrfe::Ambfte::chiaveOrdine(r, 0),
                  ambrfe::Ambfte::chiaveDelTesto(ambrfe::Ambfte::chiaveRicevuta(r, 0), 0))
            << n;
    }
}

} // namespace
