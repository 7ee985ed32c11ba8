// The integrity check of the chart and the standard chart, started by the bottom buttons.

#include "accounting/ambpia/tests/ambpia_fixture.h"

#include "common/archives/company_use.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/partial_write.h"
#include "platform/vb/lock.h"

#include <optional>

namespace {

constexpr const char* checkQuestion = "Questa funzione verifica l'integrità del piano dei conti "
                                      "correggendo automaticamente eventuali errori. Confermi?";
constexpr const char* corrected = "L'archivio è stato verificato: gli errori rilevati sono stati "
                                  "corretti automaticamente";
constexpr const char* noErrors = "Nessun errore rilevato";
constexpr const char* standardQuestion =
    "Questa funzione inserisce automaticamente un piano dei conti minimo. Confermi?";

class ChartCheck : public ChartProgram
{
protected:
    void check(bool yes = true)
    {
        host.answerNext(yes ? forms::MsgResult::Yes : forms::MsgResult::No, checkQuestion);
        window().bottone[ambpia::bottoneVerifica].click();
    }
    void standard(bool yes = true)
    {
        host.answerNext(yes ? forms::MsgResult::Yes : forms::MsgResult::No, standardQuestion);
        window().bottone[ambpia::bottonePianoStandard].click();
    }
};

TEST_F(ChartCheck, InvalidCodesGoAndTheRestComesBackInCodeOrder)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> before, after;
        const char* message;
    };
    const std::vector<Case> cases{
        {"in order",
         {"01010001", "02060001", "51010001"},
         {"01010001", "02060001", "51010001"},
         noErrors},
        {"blank third of five",
         {"01010001", "01010002", "", "01010004", "01010005"},
         {"01010001", "01010002", "01010004", "01010005"},
         corrected},
        {"invalid last", {"01010001", "01010002", "ABC"}, {"01010001", "01010002"}, corrected},
        {"reversed", {"51010001", "02060001"}, {"02060001", "51010001"}, corrected},
        {"same code twice", {"02060001", "02060001"}, {"02060001", "02060001"}, noErrors},
        {"nine digits, digits and a letter",
         {"123456789", "02060001X", "00000000"},
         {"02060001X"},
         corrected},
        {"empty", {}, {}, noErrors},
        {"one", {"02060001"}, {"02060001"}, noErrors},
        {"shuffled",
         {"52010002", "02030001", "28030001", "52010001", "02060001", "51010002", "51010001"},
         {"02030001", "02060001", "28030001", "51010001", "51010002", "52010001", "52010002"},
         corrected},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        program.reset();
        writeBytes(companyFile("ambrelo.con"), "");
        putChart(k.before);
        const std::string before = readBytes(companyFile("ambrelo.con"));
        startProgram();
        window().elenco.setTopRow(1);
        check();
        EXPECT_EQ(codes(), k.after);
        ASSERT_EQ(host.messages().size(), 2u);
        EXPECT_EQ(host.lastMessage().text, k.message);
        EXPECT_EQ(host.lastMessage().title, "Verifica integrità archivio");
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information);
        if (k.message == noErrors) {
            EXPECT_EQ(readBytes(companyFile("ambrelo.con")), before);
        }
        // The records freed up to the old count are blank accounts (a blank code is no
        // account), so that a crash before the count lists none twice; the index follows the
        // file.
        std::string freed;
        for (size_t n = k.after.size(); n < k.before.size(); ++n)
            freed += vb::encodeRecord(amb::records::RecConto{});
        EXPECT_TRUE(readBytes(companyFile("ambrelo.con")).substr(k.after.size() * 150) == freed);
        EXPECT_EQ(window().indiceconti().size(), k.after.size());
        host.clearMessages();
    }
}

// An account that cannot be read is not taken for an invalid code: the check says the chart
// could not be read, naming it, and corrects nothing.
TEST_F(ChartCheck, AnAccountThatCannotBeReadIsSaidAndNothingIsCorrected)
{
    putChart({"51010001", "02060001"});
    const std::string before = readBytes(companyFile("ambrelo.con"));
    startProgram();
    host.clearMessages();
    ambtest::failReads(program->files().con.file());
    check();
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.con")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), before);
    EXPECT_FALSE(program->files().con.file().err());
}

TEST_F(ChartCheck, AfterCheckAndRemovalTheChartHoldsItsRecordsByteForByte)
{
    putName(1, 0, "UNO");
    putName(1, 1, "UNO UNO");
    putChart({"01010002", "", "01010001", "01010003"});
    amb::records::RecConto posted = account(1);
    posted.progdare = 12.5; // what postings wrote moves with its account
    writeRecord("ambrelo.con", 1, posted);
    const std::string before = readBytes(companyFile("ambrelo.con"));
    auto rec = [&](int n) { return before.substr(static_cast<size_t>(n - 1) * 150, 150); };
    startProgram();
    check();
    const std::string blank = vb::encodeRecord(amb::records::RecConto{});
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), rec(3) + rec(1) + rec(4) + blank);
    EXPECT_EQ(counter(Slot::Conti).count, 3);
    EXPECT_EQ(window().primariga(), 0); // the list shows its first rows
    // Then account 01.01.0002 is removed from the list.
    clickCell(rowOf(2, "01.01.0002"), 2);
    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    window().xbottone[ambpia::eliminaConto].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), rec(3) + rec(4) + rec(4) + blank);
    EXPECT_EQ(counter(Slot::Conti).count, 2);
}

TEST_F(ChartCheck, NoWritesNothingAndAnotherOpenProgramStopsTheCheckNamingAMainWindow)
{
    putChart({"51010001", "02060001"});
    const std::string before = readBytes(companyFile("ambrelo.con"));
    startProgram();
    check(false);
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), before);
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(window().indiceconti().size(), 2u);
    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    // Refused before the question: nothing is asked that cannot be done, the holders said.
    const std::string refused = "Prima di procedere alla verifica del piano dei conti è "
                                "necessario chiudere i programmi di Ambrelo in uso sull'azienda "
                                "000";
    const auto refusal = [&] {
        host.clearMessages();
        window().bottone[ambpia::bottoneVerifica].click();
        return host.messages().size() == 1 ? host.lastMessage().text : std::string("(messaggi)");
    };
    EXPECT_EQ(refusal(), refused + ", anche sugli altri computer.");
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), before);
    // The holder is a window of the main program, at this desk or another: it is named.
    amb::archives::WindowMark mark;
    ASSERT_TRUE(mark.set(companyFile("ambrelo.tot"), "Controllo contabile"));
    EXPECT_EQ(refusal(), refused + ": Controllo contabile.");
}

// An account record as the standard chart writes it: every amount 0, the free text blank.
std::string standardAccount(const std::string& code, const std::string& description)
{
    return vb::padRight(code, 10) + vb::padRight(description, 40) + std::string(62, '\0') +
           std::string(36, ' ') + std::string(2, '\0');
}

TEST_F(ChartCheck, TheStandardChartOnANewCompanyIsWrittenByteForByte)
{
    startProgram();
    standard();
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")),
              standardAccount("02030001", "Erario c/iva a credito") +
                  standardAccount("02060001", "Cassa") +
                  standardAccount("28030001", "Erario c/iva a debito") +
                  standardAccount("51010001", "Ricavi per vendite o prestazioni") +
                  standardAccount("51010002", "Spese sulle vendite") +
                  standardAccount("52010001", "Acquisti di merci o servizi") +
                  standardAccount("52010002", "Spese sugli acquisti"));
    EXPECT_EQ(counter(Slot::Conti).count, 7);
    const std::string mas = readBytes(companyFile("ambrelo.mas"));
    EXPECT_EQ(mas.substr((2775 - 1) * 40, 40), vb::padRight("Debiti v/erario", 40));
    EXPECT_EQ(mas.substr((5545 - 1) * 40, 40), vb::padRight("Imposte dell'esercizio", 40));
    EXPECT_EQ(name(52, 5), vb::padRight("Svalutazione", 40));
    // The list shows the 13 groups with their ledgers and accounts.
    EXPECT_EQ(cell(1, 0), "01 Immobilizzazioni");
    EXPECT_EQ(cell(rowOf(2, "02.06.0001"), 3), "Cassa");
    int groups = 0;
    for (int r = 1; r < window().righepiano(); ++r)
        groups += !cell(r, 0).empty() && cell(r, 0) != "Aggiungi un nuovo gruppo";
    EXPECT_EQ(groups, 13);
}

TEST_F(ChartCheck, TheStandardChartAddsOnlyWhatTheChartLacksAndKeepsOtherNames)
{
    putName(2, 0, "MIO GRUPPO");
    putName(2, 7, "MIO MASTRO");
    putChart({"02030001", "99990001"});
    amb::records::RecConto mine = account(1);
    mine.descrizione = "IVA MIA";
    writeRecord("ambrelo.con", 1, mine);
    startProgram();
    standard(false);
    EXPECT_EQ(counter(Slot::Conti).count, 2);
    EXPECT_EQ(name(2), vb::padRight("MIO GRUPPO", 40));
    standard();
    standard();
    EXPECT_EQ(codes(), (std::vector<std::string>{"02030001", "02060001", "28030001", "51010001",
                                                 "51010002", "52010001", "52010002", "99990001"}));
    EXPECT_EQ(vb::trim(account(1).descrizione), "IVA MIA");
    EXPECT_EQ(name(2), vb::padRight("Attivo circolante", 40));
    EXPECT_EQ(name(2, 7), vb::padRight("MIO MASTRO", 40));
    EXPECT_EQ(window().indiceconti().size(), 8u);
}

TEST_F(ChartCheck, AStandardChartThatCannotBeWrittenSaysTheFile)
{
    startProgram();
    host.answerNext(forms::MsgResult::Yes, standardQuestion);
    {
        ambtest::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.active());
        window().bottone[ambpia::bottonePianoStandard].click();
    }
    EXPECT_EQ(host.lastMessage().text,
              "Impossibile scrivere il file " + companyFile("ambrelo.mas"));
    EXPECT_EQ(counter(Slot::Conti).count, 0);
}

} // namespace

namespace {

TEST_F(ChartCheck, ACountThatCannotBeWrittenLeavesNoAccountTwice)
{
    putChart({"02060002", "", "02060001", "51010001"});
    startProgram();
    // The chart's slot held by another program: the check, which holds it from its first read
    // to its last write, is refused before it reads or writes anything.
    {
        vb::Err otherErr;
        vb::Archive<amb::records::RecContatore> raw(otherErr);
        ASSERT_TRUE(raw.open(companyFile("ambrelo.tot")));
        vb::FileLock held = vb::lockRecord(raw, static_cast<long>(Slot::Conti));
        ASSERT_TRUE(held.locked());
        check();
        ASSERT_EQ(host.messages().size(), 2u);
        EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.tot")), std::string::npos)
            << host.lastMessage().text;
        EXPECT_EQ(codes(), (std::vector<std::string>{"02060002", "", "02060001", "51010001"}));
    }
    // The count's write fails once the sorted chart is in.
    host.clearMessages();
    {
        const ambtest::LandsThenFails count(program->files().tot.file(),
                                            static_cast<long>(Slot::Conti), 0);
        check();
        EXPECT_TRUE(count.happened());
    }
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.tot")), std::string::npos)
        << host.lastMessage().text;
    // The count stayed 4: the sorted accounts, then a blank record in place of a second copy.
    EXPECT_EQ(counter(Slot::Conti).count, 4);
    EXPECT_EQ(codes(), (std::vector<std::string>{"02060001", "02060002", "51010001", ""}));
    EXPECT_EQ(program->err().code(), vb::ErrorCode::None);
}

} // namespace
