/*
 * Checks the accounting entry of a collection or payment, from the rows proposed on the form to
 * the records on disk. proponimov fills the form from the tables, the invoice, the other party and
 * the typed boxes; rowSides, journalRow and progressiveChange then decide which side an amount is
 * stored on and what it adds to an account. The Posting tests run registramovimento and postEntry
 * on archives in a test installation, where the journal entry, the account progressives and the
 * journal count must agree. The count is what makes an entry part of the journal, so the failure
 * tests break one step at a time and check that the count and the accounts still tell the same
 * story.
 */
#include "common/payments/entry.h"

#include "common/archives/chart.h"
#include "common/printing/settings.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture.h"
#include "platform/testing/open_descriptor.h"
#include "platform/testing/partial_write.h"
#include "platform/vb/lock.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace amb::payments;
using amb::records::CounterSlot;
using amb::records::RecConto;
using amb::records::RecFattura;
using amb::records::RecMovimento;

namespace {

// Tables shared by the tests. Of the bank rows they use, 3 has an account and 4 has none, which
// gives one case of each kind.
EntryTables tables()
{
    EntryTables t;
    t.contocassa = "02060001";
    t.descrizioneFattura = "Incasso fattura $D del $G - $N";
    t.descrizioneNotaCredito = "Pagamento nota $D";
    t.contoivadifferita = "28040001";
    // The index is the number at the start of the means text: "003 BANCA TRE" reads entry 3.
    t.contibanca[3] = "02070003";
    return t;
}

// The number is padded to ten characters as in a stored record and the date is year, month, day;
// the description tests expect them as "125" and "31/01/2024".
RecFattura invoice(int16_t notacredito, const std::string& ivadifferita)
{
    RecFattura f;
    f.numero = "125       ";
    f.dataemissione = "20240131";
    f.notacredito = notacredito;
    f.ivadifferita = ivadifferita;
    return f;
}

// The first account takes the party's row of the entry, the second is used for the deferred VAT in
// row 4. The blanks after the name must not reach a description.
const Counterpart alfa{"ALFA SRL  ", "05030001", "40010002"};

// The amounts of a form row are texts, so an empty box and "0" are different rows when compared.
EntryRow row(const std::string& code, const std::string& dare, const std::string& avere)
{
    EntryRow r = accountRow(code);
    r.dare = dare;
    r.avere = avere;
    return r;
}

class Proposal : public ambtest::InstallationTest
{
protected:
    amb::printing::Settings settings{install(), 0};
};

} // namespace

TEST_F(Proposal, RowsFollowTheSideTheDocumentAndTheDeferredVat)
{
    struct Case
    {
        const char* what;
        Side side;
        int16_t notacredito;
        const char* ivadifferita;
        const char* mezzo;
        // The first four rows. With deferred VAT, rows 3 and 4 are filled as well, and 28040001
        // stands on the same side as the cash or bank account in row 1.
        std::array<EntryRow, 4> rows;
    };
    const EntryRow none;
    // Rows 1 and 2 hold the same sum on opposite sides. Collecting an invoice and being paid for a
    // credit note debit cash; the other two pairings credit it. A flag of 1 alone means a credit
    // note, as the cases with 7 and 2 show, and a deferred VAT flag of blank, "0" or empty gives
    // no VAT rows.
    const std::vector<Case> cases = {
        {"collection of an invoice in cash",
         Side::Collections,
         0,
         " ",
         "000 Cassa contanti",
         {row("02060001", "150.5", ""), row("05030001", "", "150.5"), none, none}},
        {"collection through bank row 3",
         Side::Collections,
         0,
         "0",
         "003 BANCA TRE",
         {row("02070003", "150.5", ""), row("05030001", "", "150.5"), none, none}},
        {"credit note with deferred VAT",
         Side::Collections,
         1,
         "1",
         "",
         {row("02060001", "", "150.5"), row("05030001", "150.5", ""), row("28040001", "", "22.35"),
          row("40010002", "22.35", "")}},
        {"an invoice issued as FatturaPA (kind 7) is collected as an invoice",
         Side::Collections,
         7,
         "",
         "",
         {row("02060001", "150.5", ""), row("05030001", "", "150.5"), none, none}},
        {"payment of an invoice with deferred VAT",
         Side::Payments,
         0,
         "1",
         "",
         {row("02060001", "", "150.5"), row("05030001", "150.5", ""), row("28040001", "", "22.35"),
          row("40010002", "22.35", "")}},
        {"payment of a credit note",
         Side::Payments,
         1,
         "",
         "",
         {row("02060001", "150.5", ""), row("05030001", "", "150.5"), none, none}},
        {"any other flag keeps the invoice sides when paying",
         Side::Payments,
         2,
         "",
         "",
         {row("02060001", "", "150.5"), row("05030001", "150.5", ""), none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryTables t = tables();
        t.contoivadifferita = "28040001";
        CollectionBoxes boxes;
        // The boxes are summed: 100 + 50.5 is 150.5, and "abc" and the empty boxes add 0.
        boxes.ver = {"100", "50.5", "", "abc", "", ""};
        boxes.mezzo = c.mezzo;
        boxes.tiva = "22.349"; // rounded to the currency
        auto p =
            proponimov(c.side, t, invoice(c.notacredito, c.ivadifferita), alfa, boxes, settings);
        for (size_t r = 0; r < 4; ++r)
            EXPECT_EQ(p.rows[r], c.rows[r]) << "row " << r;
        // The rows after the fourth must equal a default row, so the proposal leaves nothing in
        // them.
        for (size_t r = 4; r < entryRows; ++r)
            EXPECT_EQ(p.rows[r], none) << "row " << r;
        EXPECT_EQ(p.documento, "");
    }
}

TEST_F(Proposal, DeferredVatOfZeroStillFillsTheVatRows)
{
    CollectionBoxes boxes;
    boxes.ver[0] = "80";
    // The flag of the invoice decides whether rows 3 and 4 exist, not the amount: a VAT of 0 is
    // written as "0" and not left empty.
    boxes.tiva = "0";
    auto p = proponimov(Side::Collections, tables(), invoice(0, "1"), alfa, boxes, settings);
    EXPECT_EQ(p.rows[2], row("28040001", "0", ""));
    EXPECT_EQ(p.rows[3], row("40010002", "", "0"));
}

TEST_F(Proposal, DateIsTheFirstCompleteCollectionDate)
{
    struct Case
    {
        std::array<std::string, 6> dver;
        std::string data;
    };
    // Complete means ten characters once the blanks around it are gone. " 1/3/2024 " is ten
    // characters as typed but eight when trimmed, so it is passed over and the next box is used.
    // With no complete date the result is empty.
    const std::vector<Case> cases = {
        {{"", "15/03/2024", "20/03/2024", "", "", ""}, "15/03/2024"},
        {{" 1/3/2024 ", "  01/04/2024 ", "", "", "", ""}, "01/04/2024"},
        {{"", "", "", "", "", ""}, ""},
        {{"1/3/24", "", "", "", "", "31/12/2024"}, "31/12/2024"},
    };
    for (const Case& c : cases) {
        CollectionBoxes boxes;
        boxes.dver = c.dver;
        EXPECT_EQ(
            proponimov(Side::Collections, tables(), invoice(0, ""), alfa, boxes, settings).data,
            c.data);
    }
}

TEST(EntryDescription, TokensAreReplacedOnceAndTheResultIsCutToTheBox)
{
    RecFattura f = invoice(0, "");
    f.protocollo = 42;
    struct Case
    {
        const char* templ;
        const char* expected;
    };
    // The letter after $ is case sensitive, so "$d" stays as it is, while every "$D" is replaced.
    // Blanks at both ends of the result are removed.
    const std::vector<Case> cases = {
        {"Incasso fattura $D del $G - $N", "Incasso fattura 125 del 31/01/2024 - ALFA SRL"},
        {"$D e $D, $d", "125 e $D, $d"},
        {"Prot. $P", "Prot. 42"},
        {"  Senza segnaposto  ", "Senza segnaposto"},
        {"", ""},
    };
    // The first case gives 45 characters and comes back whole, so fillTemplate itself does not cut
    // to the box.
    for (const Case& c : cases)
        EXPECT_EQ(fillTemplate(c.templ, f, alfa.nome), c.expected);
    // A value put in is not searched again: a name holding a placeholder keeps it.
    EXPECT_EQ(fillTemplate("$N prot. $P del $G", f, " Rossi $P $G "),
              "Rossi $P $G prot. 42 del 31/01/2024");

    EntryTables t = tables();
    t.descrizioneFattura = "Incasso della fattura numero $D intestata a $N";
    ambtest::TestInstallation inst;
    amb::printing::Settings s(inst.install(), 0);
    // The cut belongs to proponimov: the filled text is longer than the box and comes back as its
    // first 40 characters, ending inside "intestata".
    auto p = proponimov(Side::Collections, t, f, alfa, {}, s);
    EXPECT_EQ(p.descrizione, "Incasso della fattura numero 125 intesta");
}

TEST(EntryAccounts, CashOrBankAndTheCashRowTest)
{
    EntryTables t = tables();
    EXPECT_EQ(cashOrBankAccount(t, ""), "02060001");
    EXPECT_EQ(cashOrBankAccount(t, "000 Cassa contanti"), "02060001");
    EXPECT_EQ(cashOrBankAccount(t, "003 BANCA TRE"), "02070003");
    // Bank row 4 has no account in the tables, so the cash account stands in for it, as it does
    // for an empty means or number 000.
    EXPECT_EQ(cashOrBankAccount(t, "004 BANCA SENZA CONTO"), "02060001");

    struct Case
    {
        const char* code;
        const char* dare;
        const char* avere;
        bool cash;
    };
    // A cash row needs the cash account and at least 1000 on either side: 1000 counts and 999.99
    // does not. The bank account does not count even with 5000, nor does a code one digit short.
    const std::vector<Case> cases = {
        {"02060001", "1000", "", true},     {"02060001", "999.99", "", false},
        {"02060001", "1.000,00", "", true}, {"02060001", "", "2500", true},
        {"0206001", "1000", "", false},     {"02070003", "5000", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isCashRow(c.code, t.contocassa, amountOf(c.dare), amountOf(c.avere)), c.cash)
            << c.code << " " << c.dare << " " << c.avere;
}

TEST(EntryRowRule, ANegativeAmountGoesToTheOtherSideAndBothSidesAreRefused)
{
    struct Case
    {
        double dare, avere;
        // The amounts after the rule was applied, with negatives moved across.
        std::optional<RowSides> sides; // nullopt: refused
        int16_t segno;                 // as stored
        double importo;
    };
    // Any two amounts other than 0 are refused, even when moving the negative one would put both
    // on one side: 100 and -30 are not merged into 130 in debit.
    const Case cases[] = {
        {100, 0, RowSides{100, 0}, 0, 100}, {0, 60, RowSides{0, 60}, 1, 60},
        {-50, 0, RowSides{0, 50}, 1, 50},   {0, -50, RowSides{50, 0}, 0, 50},
        {0, 0, RowSides{0, 0}, 1, 0}, // an emptied row: credit side, no amount
        {100, 30, std::nullopt, 0, 0},      {100, -30, std::nullopt, 0, 0},
        {-0.01, 0.01, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dare << " / " << c.avere);
        const auto sides = rowSides(c.dare, c.avere);
        // An ASSERT that also compares the refused cases, so the continue below skips just those
        // rows for which a refusal was expected.
        ASSERT_EQ(sides, c.sides);
        if (!sides)
            continue;
        // The sides go into a stored row and are read back from it, so storing and posting cannot
        // disagree about what `segno` means: 0 is debit, 1 is credit.
        const auto riga = journalRow("05030001", *sides);
        EXPECT_EQ(riga.conto, "05030001");
        EXPECT_EQ(riga.segno, c.segno);
        EXPECT_EQ(riga.importo, c.importo);
        // What the stored row adds is what the rule made of the amounts.
        EXPECT_EQ(progressiveChange(riga), *sides);
    }
    // The argument is a zero-based index, while the message counts rows from 1 as the form does.
    EXPECT_EQ(bothSidesRefusal(0),
              "Riga 1: indicare l'importo in dare oppure in avere, non entrambi");
    EXPECT_EQ(bothSidesRefusal(9),
              "Riga 10: indicare l'importo in dare oppure in avere, non entrambi");
}

// Fixture with a chart of three records, the first one blank, and a journal of one entry. Record
// numbers matter, because the rows of the tests carry the number at which an account was found.
class Posting : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        tot.open(companyFile("ambrelo.tot"));
        con.open(companyFile("ambrelo.con"));
        gio.open(companyFile("ambrelo.gio"));
        account(1, "", ""); // a blank record is no account
        account(2, "02060001  ", "CASSA");
        account(3, "05030001  ", "ALFA SRL");
        // Searches of the chart stop at this count, so an account put after it is in the file but
        // is not found by its code.
        auto slot = tot.read(CounterSlot::Conti);
        slot.count = 3;
        EXPECT_TRUE(tot.write(CounterSlot::Conti, slot));
        RecMovimento existing;
        existing.descrizione = "ESISTENTE";
        EXPECT_TRUE(gio.put(1, existing));
        auto journal = tot.read(CounterSlot::MovimentiContabili);
        journal.count = 1;
        EXPECT_TRUE(tot.write(CounterSlot::MovimentiContabili, journal));
    }
    // Each account starts with 10 in debit, so a posting that replaced the progressive instead of
    // adding to it would show. The count of the chart is left alone; a test that adds an account
    // raises it itself where it needs to.
    void account(long n, const std::string& code, const std::string& name)
    {
        RecConto a;
        a.codice = code;
        a.descrizione = name;
        a.progdare = 10;
        EXPECT_TRUE(con.put(n, a));
    }
    // Declared before the archives, which hold a reference to it.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecConto> con{err};
    vb::Archive<RecMovimento> gio{err};
    // Plays the part of the form's record: it lives through several postings of one test, and what
    // one posting leaves in it the next one finds.
    RecMovimento working;
    // The date is as typed on the form; the stored entry has it as 20240315.
    const PostingHeader header{"15/03/2024", "Incasso fattura 125", "DOC"};
};

TEST_F(Posting, AccountsAreFoundByNumericValueAndNeverByAZeroCode)
{
    using amb::archives::findAccount;
    EXPECT_EQ(findAccount(con, 3, "05030001"), 3);
    // Codes are compared as numbers, so a missing leading zero makes no difference.
    EXPECT_EQ(findAccount(con, 3, "5030001"), 3);
    // Empty and all-zero codes have the value 0, as the blank record 1 does; without this rule
    // they would be found there.
    EXPECT_EQ(findAccount(con, 3, ""), 0);
    EXPECT_EQ(findAccount(con, 3, "00000000"), 0);
    EXPECT_EQ(findAccount(con, 2, "05030001"), 0); // beyond the count
}

TEST_F(Posting, EntryGoesAfterTheLastOneAndRaisesTheProgressives)
{
    std::array<PostingRow, entryRows> rows{};
    // A row is the record number found earlier, the code, the debit and the credit. The debits
    // here are 130 and the credits 100, so posting does not ask for the two to balance.
    rows[0] = {2, "02060001", 130, 0};
    rows[1] = {3, "05030001", 0, 60};
    rows[2] = {3, "05030001", 0, 40}; // the same account twice
    rows[4] = {2, "", 0, 0};          // found earlier, emptied since
    auto result = registramovimento(tot, con, gio, working, header, rows);
    ASSERT_EQ(result.status, AppendStatus::Appended);
    EXPECT_EQ(result.numero, 2);
    auto slot = tot.read(CounterSlot::MovimentiContabili);
    EXPECT_EQ(slot.count, 2);
    EXPECT_EQ(slot.changed, 1);
    EXPECT_EQ(vb::trim(gio.get(1).descrizione), "ESISTENTE");

    RecMovimento m = gio.get(2);
    EXPECT_EQ(m.data, "20240315");
    // The text fields come back from the archive padded to their width, hence the trim.
    EXPECT_EQ(vb::trim(m.descrizione), "Incasso fattura 125");
    EXPECT_EQ(vb::trim(m.documento), "DOC");
    EXPECT_EQ(m.tipo, 99);
    EXPECT_EQ(m.tipofattura, "0");
    EXPECT_EQ(m.collegamento, 0);
    EXPECT_EQ(m.annullato, 0);
    EXPECT_EQ(m.riga(1).segno, 0);
    EXPECT_EQ(m.riga(1).conto, "02060001");
    EXPECT_EQ(m.riga(1).importo, 130);
    EXPECT_EQ(m.riga(2).segno, 1);
    EXPECT_EQ(m.riga(2).importo, 60);
    EXPECT_EQ(m.riga(3).importo, 40);
    EXPECT_EQ(m.riga(4).conto, "        "); // never had an account: left as it was
    EXPECT_EQ(m.riga(4).importo, 0);
    EXPECT_EQ(m.riga(5).segno, 1); // emptied row: credit side, no code, no amount
    EXPECT_EQ(m.riga(5).conto, "        ");

    // 10 from the fixture + 130.
    EXPECT_EQ(con.get(2).progdare, 140);
    EXPECT_EQ(con.get(2).progavere, 0);
    EXPECT_EQ(con.get(3).progdare, 10);
    // Both rows on this account count: 60 + 40. The second addition has to start from the result
    // of the first, not from the value on file before the posting.
    EXPECT_EQ(con.get(3).progavere, 100);
    EXPECT_EQ(con.get(1).progdare, 10);

    // The working record keeps the rows of earlier postings whose account is still 0 here.
    std::array<PostingRow, entryRows> second{};
    // Just row 1 is given, with record number 0 in all the others.
    second[0] = {2, "02060001", 5, 0};
    result = registramovimento(tot, con, gio, working, header, second);
    ASSERT_EQ(result.status, AppendStatus::Appended);
    EXPECT_EQ(result.numero, 3);
    EXPECT_EQ(gio.get(3).riga(1).importo, 5);
    EXPECT_EQ(gio.get(3).riga(2).importo, 60);
}

TEST_F(Posting, ARowWhoseAccountLeftTheChartIsFoundByCodeOrRefusesThePosting)
{
    // Record 7 was found before the chart lost its end: it holds no account now. A code that
    // is still in the chart is found again; one that is not refuses the whole entry.
    std::array<PostingRow, entryRows> rows{};
    rows[0] = {2, "02060001", 50, 0};
    rows[1] = {7, "09090009", 0, 50};
    auto result = registramovimento(tot, con, gio, working, header, rows);
    EXPECT_EQ(result.status, AppendStatus::Refused);
    EXPECT_EQ(result.message(), "Il conto 09090009 non è più nel piano dei conti: il movimento "
                                "non è stato registrato");
    // Writing to record 7 would have made the chart longer, so an unchanged size shows that the
    // stale number was never written to.
    EXPECT_EQ(std::filesystem::file_size(companyFile("ambrelo.con")), 3u * RecConto::length);
    // The first row was good and still nothing was added: all accounts are settled before any is
    // written.
    EXPECT_EQ(con.get(2).progdare, 10);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 1);
    EXPECT_EQ(gio.records(), 1);

    rows[1] = {7, "05030001", 0, 50};
    result = registramovimento(tot, con, gio, working, header, rows);
    ASSERT_EQ(result.status, AppendStatus::Appended);
    EXPECT_EQ(std::filesystem::file_size(companyFile("ambrelo.con")), 3u * RecConto::length);
    // 10 + 50 from this posting; had the refused one left its amount, this would be 110.
    EXPECT_EQ(con.get(2).progdare, 60);
    EXPECT_EQ(con.get(3).progavere, 50);
    EXPECT_EQ(gio.get(2).riga(2).conto, "05030001");
}

TEST_F(Posting, ARecordNoLongerHoldingTheRowsCodeIsNotTheRowsAccount)
{
    // The form found the customer at record 3; since then the chart moved it to record 4 and
    // record 3 holds another account.
    account(3, "04010001  ", "NUOVO");
    // The account moves with its code, and the count goes up to 4 below so that a search by code
    // reaches it.
    account(4, "05030001  ", "ALFA SRL");
    auto slot = tot.read(CounterSlot::Conti);
    slot.count = 4;
    ASSERT_TRUE(tot.write(CounterSlot::Conti, slot));
    std::array<PostingRow, entryRows> rows{};
    rows[0] = {2, "02060001", 80, 0};
    // The number is out of date, the code is not. The code decides: record 3 now holds 04010001
    // and must stay as it is, and the 80 goes to record 4.
    rows[1] = {3, "05030001", 0, 80};
    ASSERT_EQ(registramovimento(tot, con, gio, working, header, rows).status,
              AppendStatus::Appended);
    EXPECT_EQ(con.get(3).progavere, 0);
    EXPECT_EQ(con.get(4).progavere, 80);
    EXPECT_EQ(con.get(2).progdare, 90);
}

TEST_F(Posting, FullJournalRefusesAndWritesNothing)
{
    auto journal = tot.read(CounterSlot::MovimentiContabili);
    // The last number an int16_t count can give. The refusal has to come before the journal and
    // the accounts are written, as the checks below confirm.
    journal.count = 32767;
    EXPECT_TRUE(tot.write(CounterSlot::MovimentiContabili, journal));
    std::array<PostingRow, entryRows> rows{};
    rows[0] = {2, "02060001", 100, 0};
    auto result = registramovimento(tot, con, gio, working, header, rows);
    EXPECT_EQ(result.status, AppendStatus::JournalFull);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 32767);
    EXPECT_EQ(gio.records(), 1);
    EXPECT_EQ(con.get(2).progdare, 10);
}

TEST_F(Posting, AnAccountThatCannotBeLockedPostsNothing)
{
    // Another program holds the customer's account.
    vb::Err otherErr;
    // A second archive on the same file has a lock owner of its own, so its lock keeps the one
    // under test out even within one process.
    vb::Archive<RecConto> other{otherErr};
    ASSERT_TRUE(other.open(companyFile("ambrelo.con")));
    vb::FileLock held = vb::lockRecord(other, 3);
    ASSERT_TRUE(held.locked());

    std::array<PostingRow, entryRows> rows{};
    // This account is free and the next one is held. A posting that locked and wrote one account
    // at a time would leave 100 here before failing.
    rows[0] = {2, "02060001", 100, 0};
    rows[1] = {3, "05030001", 0, 100};
    auto result = registramovimento(tot, con, gio, working, header, rows);
    EXPECT_EQ(result.status, AppendStatus::Failed);
    EXPECT_EQ(result.file, con.path());
    EXPECT_NE(result.message().find(con.path()), std::string::npos) << result.message();
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 1);
    EXPECT_EQ(gio.records(), 1);
    EXPECT_EQ(con.get(2).progdare, 10);
    EXPECT_EQ(con.get(3).progavere, 0);
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
    err.clear();
}

TEST_F(Posting, AProgressiveThatCannotBeWrittenPutsBackTheOthersAndLeavesTheJournal)
{
    // Account 5 is cut short by the end of the chart, and no file may grow past that end:
    // writing account 5 back fails while the journal entry (which ends before it) and
    // account 2 are written.
    account(5, "07010001  ", "SPESE");
    // Account 5 starts after four whole records, so 100 bytes of it are left. Writing it back
    // whole needs bytes past the end, which the limit refuses.
    const long cut = 4 * RecConto::length + 100;
    ASSERT_EQ(::truncate(con.path().c_str(), cut), 0);
    // The limit applies to every file the process writes, so the new journal entry, record 2, must
    // end below it; otherwise the journal would fail first and the accounts would not be tested.
    ASSERT_LT(2L * RecMovimento::length, cut);

    std::array<PostingRow, entryRows> rows{};
    rows[0] = {2, "02060001", 100, 0};
    // The chart's count is still 3, so a search by code would not reach this account; the row gets
    // there by its record number, which holds the right code.
    rows[1] = {5, "07010001", 0, 100};
    {
        // The limit ends with this block, so the checks and the second posting run without it.
        ambtest::FileSizeLimit limit(cut);
        ASSERT_TRUE(limit.active());
        auto result = registramovimento(tot, con, gio, working, header, rows);
        EXPECT_EQ(result.status, AppendStatus::Failed);
        EXPECT_EQ(result.file, con.path());
    }
    // The count was not raised, so whatever was written after entry 1 is not part of the journal.
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 1);
    EXPECT_EQ(con.get(2).progdare, 10); // raised, then put back
    EXPECT_EQ(con.get(5).progavere, 0); // written in part, then put back

    // Without the limit the same posting goes through.
    auto result = registramovimento(tot, con, gio, working, header, rows);
    ASSERT_EQ(result.status, AppendStatus::Appended);
    EXPECT_EQ(result.numero, 2);
    // 10 + 100: the failed attempt left nothing behind, or this would be 210.
    EXPECT_EQ(con.get(2).progdare, 110);
    EXPECT_EQ(con.get(5).progavere, 100);
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull);
    err.clear();
}

// Once the journal holds the new entry, the counters file takes no more writes through the
// descriptor its archive reads and writes with (the slot's lock, taken on a descriptor of its
// own, stays): writing the raised count back is what fails, after the entry and the accounts.
class CountersFailAfterTheEntry final : private vb::WriteWatch
{
public:
    // The descriptors are listed here, before the posting opens one of its own for the lock, so
    // the list holds the archive's alone. The watch stays on the journal until the destructor, so
    // both the journal and the object must live that long.
    CountersFailAfterTheEntry(vb::RandomFile& journal, const std::string& counters)
        : journal_(journal), counters_(counters), fds_(ambtest::descriptorsOn(counters))
    {
        journal_.watch(*this);
    }
    // Takes the watch off before the object goes, as the journal would otherwise call a watcher
    // that no longer exists.
    ~CountersFailAfterTheEntry() { journal_.unwatch(*this); }
    // Exactly one descriptor must be open on the counters file; with none or several it would not
    // be known which one the archive writes through.
    bool armed() const { return fds_.size() == 1; }
    bool fired() const { return fired_; }

    void writing(vb::RandomFile&, long, long, std::string_view) override {}
    // Acts on the first successful write to the journal and then no more, so writes made while the
    // entry is being undone change nothing.
    void wrote(vb::RandomFile&, long, long, bool ok) override
    {
        if (!ok || fired_ || !armed())
            return;
        // Read only rather than closed: the count can still be read back through the descriptor,
        // and just the writes fail.
        ambtest::reopenDescriptor(fds_.front(), counters_, O_RDONLY);
        fired_ = true;
    }
    void moved(vb::RandomFile&, vb::RandomFile&) override {}
    void gone(vb::RandomFile&) override {}

private:
    vb::RandomFile& journal_;
    std::string counters_;
    std::vector<int> fds_;
    bool fired_ = false;
};

// A new entry whose count cannot be written back is not in the journal, and so none of its
// amounts stays on the accounts: stored again, it counts once. The same for a form's posting
// and for an entry posted whole (the cash book's, the collections').
TEST_F(Posting, ANewEntryWhoseCountCannotBeWrittenLeavesEveryAccountAsItWas)
{
    struct Case
    {
        const char* what;
        // Run twice for each case, once with the failure and once without, so it builds its rows
        // afresh on every call.
        std::function<AppendResult()> post;
    };
    const Case cases[] = {
        {"registramovimento",
         [&] {
             std::array<PostingRow, entryRows> rows{};
             rows[0] = {2, "02060001", 150, 0};
             rows[1] = {3, "05030001", 0, 150};
             return registramovimento(tot, con, gio, working, header, rows);
         }},
        {"postEntry",
         [&] {
             // The entry comes with its rows already made, by code and without record numbers, so
             // postEntry finds the accounts itself.
             RecMovimento entry;
             entry.data = "20240315";
             entry.setRiga(1, journalRow("02060001", {150, 0}));
             entry.setRiga(2, journalRow("05030001", {0, 150}));
             return postEntry(tot, con, gio, entry);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken again for each case, as the first one leaves an entry and 150 on both accounts for
        // the second.
        const long before = tot.read(CounterSlot::MovimentiContabili).count;
        const double bank = con.get(2).progdare;
        const double customer = con.get(3).progavere;
        // The raw bytes of the last entry that counts: the failed posting must not touch them.
        const std::string journal = gio.file().read(before);
        {
            CountersFailAfterTheEntry failing(gio.file(), tot.path());
            ASSERT_TRUE(failing.armed());
            const AppendResult result = c.post();
            // Without this check a posting that stopped before the journal would pass the checks
            // below without having met the failure.
            ASSERT_TRUE(failing.fired());
            EXPECT_EQ(result.status, AppendStatus::Failed);
            EXPECT_EQ(result.file, tot.path());
            // Empty because every account could be put back; the message therefore says no more
            // than that the entry was not stored.
            EXPECT_EQ(result.notRestored, "");
            EXPECT_EQ(result.message(), "Impossibile scrivere il file " + tot.path() +
                                            ": il movimento non è stato registrato");
        }
        // The descriptor is still read only from the failure, so the archive is opened again
        // before the count is read and the entry is stored a second time.
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, before);
        EXPECT_EQ(gio.file().read(before), journal);
        EXPECT_EQ(con.get(2).progdare, bank);
        EXPECT_EQ(con.get(3).progavere, customer);

        // Stored again, it is in the journal once and on the accounts once.
        const AppendResult again = c.post();
        ASSERT_EQ(again.status, AppendStatus::Appended);
        // The same number the failed posting would have had: the place after the last counted
        // entry is used again.
        EXPECT_EQ(again.numero, before + 1);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, before + 1);
        EXPECT_EQ(con.get(2).progdare, bank + 150);
        EXPECT_EQ(con.get(3).progavere, customer + 150);
        EXPECT_EQ(err.code(), vb::ErrorCode::BadFileMode) << err.description();
        err.clear();
    }
}

// A write of the raised count that reports failure after the count reached the file (as on a
// network folder): the entry is in the journal, read back so, and its amounts stay on the
// accounts; a write of which nothing reached the file leaves the accounts as they were.
TEST_F(Posting, ACountThatReachedTheFileThoughItsWriteFailedKeepsTheEntryOnTheAccounts)
{
    struct Case
    {
        const char* what;
        int landing; // bytes of slot 13 that reach the file: 2 are its count
        bool counted;
    };
    const Case cases[] = {{"the count landed", 2, true}, {"nothing landed", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Relative to the state at the start of each case, since the first one adds an entry that
        // stays.
        const long before = tot.read(CounterSlot::MovimentiContabili).count;
        const double bank = con.get(2).progdare;
        const double customer = con.get(3).progavere;
        RecMovimento entry;
        entry.data = "20240315";
        entry.descrizione = "INCASSO";
        entry.setRiga(1, journalRow("02060001", {150, 0}));
        entry.setRiga(2, journalRow("05030001", {0, 150}));
        AppendResult result;
        {
            // The slot number serves as the record number in the counters file. The object goes at
            // the end of the block, so the reads below are not disturbed.
            ambtest::LandsThenFails failing(
                tot.file(), static_cast<long>(CounterSlot::MovimentiContabili), c.landing);
            result = postEntry(tot, con, gio, entry);
            ASSERT_TRUE(failing.happened());
        }
        // The count in the file, and not the result of the write, decides whether the entry
        // exists: 2 bytes landed give before + 1, none give before.
        const long after = tot.read(CounterSlot::MovimentiContabili).count;
        if (c.counted) {
            EXPECT_EQ(result.status, AppendStatus::Appended);
            EXPECT_EQ(result.numero, before + 1);
            ASSERT_EQ(after, before + 1);
            EXPECT_EQ(vb::trim(gio.get(after).descrizione), "INCASSO");
            // The rest of the slot is written too.
            EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).changed, 1);
            EXPECT_EQ(con.get(2).progdare, bank + 150);
            EXPECT_EQ(con.get(3).progavere, customer + 150);
            // Since the entry was stored after all, the failed write must not be left as an error
            // for the caller to find.
            EXPECT_FALSE(err) << err.description();
        } else {
            EXPECT_EQ(result.status, AppendStatus::Failed);
            EXPECT_EQ(result.file, tot.path());
            EXPECT_EQ(after, before);
            EXPECT_EQ(con.get(2).progdare, bank);
            EXPECT_EQ(con.get(3).progavere, customer);
            EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull) << err.description();
            err.clear();
        }
    }
}

TEST_F(Posting, ARowWithBothAmountsRefusesTheEntryBeforeAnythingIsWritten)
{
    // Tried on the first row and on the fifth. With the fifth, rows 1 and 2 are good, so nothing
    // may be written until every row has been checked.
    for (size_t at : {size_t{0}, size_t{4}}) {
        std::array<PostingRow, entryRows> rows{};
        rows[0] = {2, "02060001", 70, 0};
        rows[1] = {3, "05030001", 0, 70};
        rows[at] = {at == 0 ? 2L : 3L, at == 0 ? "02060001" : "05030001", 100, 30};
        // A copy of the form's record: a refused posting must not change that either, and
        // comparing the encoded bytes covers all its fields.
        RecMovimento kept = working;
        auto result = registramovimento(tot, con, gio, working, header, rows);
        EXPECT_EQ(result.status, AppendStatus::Refused);
        // The message names the offending row, "Riga 1" for index 0 and "Riga 5" for index 4.
        EXPECT_EQ(result.message(), bothSidesRefusal(static_cast<int>(at)));
        EXPECT_EQ(vb::encodeRecord(working), vb::encodeRecord(kept));
        EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 1);
        EXPECT_EQ(gio.records(), 1);
        EXPECT_EQ(con.get(2).progdare, 10);
        EXPECT_EQ(con.get(3).progavere, 0);
    }
}

TEST_F(Posting, ANegativeAmountIsPostedAndStoredAsThatAmountOnTheOtherSide)
{
    struct Case
    {
        double dare, avere;
        int16_t segno;
        double progdare, progavere; // of account 3 afterwards, from 10 / 0
    };
    // The second case starts from the result of the first: -50 in credit adds 50 to the debit, 10
    // + 50 = 60, and the 50 in credit from before stays.
    const Case cases[] = {
        {-50, 0, 1, 10, 50},
        {0, -50, 0, 60, 50},
    };
    // The number of the entry made by the fixture; each posting must give the next one.
    long numero = 1;
    for (const Case& c : cases) {
        std::array<PostingRow, entryRows> rows{};
        rows[0] = {3, "05030001", c.dare, c.avere};
        auto result = registramovimento(tot, con, gio, working, header, rows);
        ASSERT_EQ(result.status, AppendStatus::Appended);
        // The increment happens here, once, and the lines below read the entry by the new number.
        EXPECT_EQ(result.numero, ++numero);
        EXPECT_EQ(gio.get(numero).riga(1).segno, c.segno) << c.dare << " / " << c.avere;
        EXPECT_EQ(gio.get(numero).riga(1).importo, 50);
        EXPECT_EQ(con.get(3).progdare, c.progdare);
        EXPECT_EQ(con.get(3).progavere, c.progavere);
    }
}

TEST_F(Posting, AChartThatCannotBeReadUnderTheLockIsSaidAndNothingIsPosted)
{
    std::array<PostingRow, entryRows> rows{};
    rows[0] = {2, "02060001", 100, 0};
    rows[1] = {3, "05030001", 0, 100};
    // The reads fail once the rows are ready, so the accounts cannot be checked against their
    // codes.
    ambtest::failReads(con.file());
    auto result = registramovimento(tot, con, gio, working, header, rows);
    // A status of its own, apart from Refused: a chart that cannot be read must not be taken for
    // one from which the account is missing.
    EXPECT_EQ(result.status, AppendStatus::ReadFailed);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.file, con.path());
    EXPECT_EQ(result.message(), "Impossibile leggere il file " + con.path() +
                                    ": il movimento non è stato registrato");
    EXPECT_EQ(err.file(), con.path());

    // Opened again so that reads work and the checks see what is really on file.
    ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 1);
    EXPECT_EQ(gio.records(), 1);
    EXPECT_EQ(con.get(2).progdare, 10);
    EXPECT_EQ(con.get(3).progavere, 0);
}

TEST(EntryAmounts, ABoxReadsADecimalCommaAsTypedAndElseItsLeadingNumber)
{
    struct Case
    {
        const char* text;
        double amount;
    };
    // With a comma, points before it are dropped as thousands separators; without one, the point
    // is the decimal sign. Reading stops at the first character that cannot belong to the number,
    // so "12,5x" is 12.5, and a text with no leading number is 0.
    const Case cases[] = {
        {"1234,56", 1234.56}, {"1.234,56", 1234.56}, {"-0,5", -0.5},  {"1234.5", 1234.5},
        {".25", 0.25},        {"12abc", 12},         {"12,5x", 12.5}, {"", 0},
        {"abc", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amountOf(c.text), c.amount) << c.text;
}
