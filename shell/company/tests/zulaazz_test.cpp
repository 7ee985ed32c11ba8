#include "shell/company/tests/reset_fixture.h"

#include "common/archives/company_use.h"
#include "common/archives/interrupted_reset.h"
#include "common/records/movement.h"
#include "platform/testing/kill_points.h"
#include "platform/vb/change_points.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "shell/company/zulaazz.h"

#include <fstream>

namespace amb::company::test {

namespace {

using records::CounterSlot;

const std::string invalidDate =
    "La data di azzeramento per uno degli archivi selezionati non è valida";
const std::string confirmQuestion =
    "Confermi l'azzeramento degli archivi selezionati (se non è stata eseguita la duplicazione "
    "azienda clickare su 'NO')?";

} // namespace

class ZulaazzTest : public ResetTest
{
protected:
    ZulaazzTest()
    {
        vb::Err err;
        EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 6, 2026)));
    }
    Zulaazz& open()
    {
        company.show("zulaazz");
        return company.zulaazz();
    }
    // Folders of the program folder made by the copy before the reset.
    std::vector<std::string> asideCopies()
    {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(install().programFolder()))
            if (e.is_directory() &&
                e.path().filename().string().find("prima-dell-azzeramento") != std::string::npos)
                found.push_back(e.path().string());
        return found;
    }
    // Two movements, one before 1 January 2026; the box of the warehouse ticked.
    void twoMovements()
    {
        records::RecMovMag before, after;
        before.data = "20251231";
        after.data = "20260101";
        writeRecords("ambrelo.mag", std::vector<records::RecMovMag>{before, after});
        setSlot(CounterSlot::MovimentiMagazzino, 2);
    }
    // The advice acknowledged, both questions answered Yes, the reset run.
    void confirmReset(Zulaazz& w)
    {
        host.answerNext(forms::MsgResult::Ok);
        host.answerNext(forms::MsgResult::Yes, confirmQuestion);
        host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
        w.bottone[1].click();
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& m : host.messages())
            t.push_back(m.text);
        return t;
    }
};

TEST_F(ZulaazzTest, OpensWithEveryBoxUntickedAndTheDatesAndYearsOfTheWorkingDate)
{
    Zulaazz& w = open();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Azzeramento archivi");
    EXPECT_TRUE(w.Text1[1].hasFocus());
    for (int b = 0; b < Zulaazz::boxes; ++b)
        EXPECT_EQ(w.azz[b].value(), forms::CheckBox::Unchecked) << b;
    EXPECT_EQ(w.azz[23].caption(), "Elimina le parcelle proforma emesse prima del:");
    EXPECT_EQ(w.azz[7].caption(), "Crea l'archivo per l'anno");
    for (int i : {0, 2, 6, 7, 8, 10, 11}) {
        EXPECT_TRUE(w.text[i].visible()) << i;
        EXPECT_EQ(w.text[i].text(), "01/01/2026") << i;
    }
    for (int i : {1, 3, 4, 9})
        EXPECT_EQ(w.Text1[i].text(), "2025") << i;
    EXPECT_EQ(w.Text1[5].text(), "2026");
    EXPECT_FALSE(w.text[1].visible());
    EXPECT_FALSE(w.Text1[0].visible());
    EXPECT_EQ(w.msg.caption(), "Seleziona gli archivi da azzerare abilitando l'apposita casella "
                               "di controllo e compila il campo data (se previsto)");

    // A new opening starts afresh.
    w.azz[9].setValue(forms::CheckBox::Checked);
    w.Text1[1].setText("1999");
    w.bottone[0].click();
    EXPECT_FALSE(w.visible());
    open();
    EXPECT_EQ(w.azz[9].value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.Text1[1].text(), "2025");
}

// The date pickers always hold a day; the years name the files that steps delete or create.
TEST_F(ZulaazzTest, ATickedStepWhoseYearIsNotFourDigitsIsRefusedAsAnInvalidDate)
{
    twoMovements();
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, std::string>> ticked; // step box, text of its year box
        int focus;                                        // the year box that gets the focus
    };
    const Case cases[] = {
        {"empty year", {{6, ""}}, 4},
        {"two digits", {{1, "25"}}, 1},
        {"a letter", {{7, "2O26"}}, 5},
        {"five digits", {{12, "20255"}}, 9},
        {"path in the year", {{4, "../x"}}, 3},
        {"first in the order of the check", {{12, "1"}, {1, "x"}}, 1},
    };
    const std::map<int, int> yearOf = {{1, 1}, {4, 3}, {6, 4}, {7, 5}, {12, 9}};
    for (const Case& c : cases) {
        Zulaazz& w = open();
        w.azz[9].setValue(forms::CheckBox::Checked);
        for (const auto& [box, year] : c.ticked) {
            w.azz[box].setValue(forms::CheckBox::Checked);
            w.Text1[yearOf.at(box)].setText(year);
        }
        host.clearMessages();
        const auto before = snapshot();
        w.bottone[1].click();
        ASSERT_EQ(host.messages().size(), 1u) << c.name;
        EXPECT_EQ(host.lastMessage().text, invalidDate) << c.name;
        EXPECT_EQ(host.lastMessage().title, "Attenzione") << c.name;
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical) << c.name;
        EXPECT_TRUE(w.visible()) << c.name;
        EXPECT_EQ(app.focusedControl(), &w.Text1[c.focus]) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        w.bottone[0].click();
    }
    // An unticked step's year is not looked at; blanks around four digits are taken away.
    Zulaazz& w = open();
    w.Text1[4].setText("");
    w.azz[7].setValue(forms::CheckBox::Checked);
    w.Text1[5].setText(" 2026 ");
    EXPECT_EQ(w.request().year[5], "2026");
    host.clearMessages();
    host.answerNext(forms::MsgResult::Ok);
    host.answerNext(forms::MsgResult::No, confirmQuestion);
    w.bottone[1].click();
    EXPECT_EQ(texts().size(), 2u);
}

TEST_F(ZulaazzTest, NoToTheFirstQuestionSkipsTheSecondAndTouchesNothing)
{
    twoMovements();
    Zulaazz& w = open();
    w.azz[23].setValue(forms::CheckBox::Checked);
    w.azz[9].setValue(forms::CheckBox::Checked);
    const auto before = snapshot();
    host.answerNext(forms::MsgResult::Ok);
    host.answerNext(forms::MsgResult::No, confirmQuestion);
    w.bottone[1].click();
    EXPECT_EQ(texts().size(), 2u); // the advice and the first question only
    EXPECT_EQ(host.messages().front().icon, forms::MsgIcon::Exclamation);
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(asideCopies().empty());
}

// The programs of this computer on the company are named; a module of another company, or a
// window that holds nothing of this one, is no program to close.
TEST_F(ZulaazzTest, WhileAnotherProgramRunsOnTheCompanyTheResetIsRefusedNamingOnlyIt)
{
    twoMovements();
    host.setOtherWindows({"Anagrafica clienti", "Gestione prima nota cassa"});
    main.running[1] = {"Gestione prima nota cassa"};
    main.running[0] = {"Anagrafica clienti"};
    Zulaazz& w = open();
    w.azz[9].setValue(forms::CheckBox::Checked);
    const auto before = snapshot();
    w.bottone[1].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere all'azzeramento degli archivi è necessario chiudere i programmi "
              "di Ambrelo in uso sull'azienda 000: Anagrafica clienti.");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(snapshot(), before);

    // Only the module of company 001 left, with the windows still listed: the reset asks.
    main.running.erase(0);
    host.clearMessages();
    host.answerNext(forms::MsgResult::Ok);
    host.answerNext(forms::MsgResult::No, confirmQuestion);
    w.bottone[1].click();
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(host.messages().back().text.find("Confermi l'azzeramento"), 0u);
    EXPECT_EQ(snapshot(), before);
}

// A program that has the company's archives open, on this computer or another, is seen by the
// hold it keeps on the company: the reset is refused before its questions, nothing is copied
// aside or changed.
TEST_F(ZulaazzTest, WhileAProgramAnywhereHoldsTheCompanyTheResetIsRefused)
{
    twoMovements();
    vb::Err err;
    const vb::FileLock use = archives::useCompany(err, companyFile("ambrelo.tot"));
    ASSERT_TRUE(use.locked());
    Zulaazz& w = open();
    w.azz[9].setValue(forms::CheckBox::Checked);
    const auto before = snapshot();
    w.bottone[1].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere all'azzeramento degli archivi è necessario chiudere i programmi "
              "di Ambrelo che usano gli archivi dell'azienda, anche sugli altri computer: nessun "
              "archivio è stato modificato.");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(asideCopies().empty());
}

// A program of the suite at work on the company on this computer is named.
TEST_F(ZulaazzTest, WhileAProgramRunsOnTheCompanyTheResetIsRefusedNamingIt)
{
    twoMovements();
    main.running = {{0, {"Gestione c/depositi"}}};
    Zulaazz& w = open();
    w.azz[9].setValue(forms::CheckBox::Checked);
    const auto before = snapshot();
    w.bottone[1].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere all'azzeramento degli archivi è necessario chiudere i "
              "programmi di Ambrelo in uso sull'azienda 000: Gestione c/depositi.");
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(asideCopies().empty());
}

TEST_F(ZulaazzTest, AfterTwoYesTheCompanyIsCopiedAsideThenResetAndTheEndIsSaid)
{
    twoMovements();
    Zulaazz& w = open();
    w.azz[9].setValue(forms::CheckBox::Checked);
    std::vector<std::string> shown;
    host.answerNext(forms::MsgResult::Ok);
    host.answerNext(forms::MsgResult::Yes, confirmQuestion);
    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    host.atDoEvents([&] { shown.push_back(w.msg.caption()); });
    w.bottone[1].click();
    ASSERT_EQ(texts().size(), 4u);
    EXPECT_EQ(texts()[3], "Operazione effettuata");
    EXPECT_EQ(host.lastMessage().title, "Azzeramento archivi");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information);
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(shown, std::vector<std::string>{"Azzero l'archivio movimenti di magazzino"});
    EXPECT_EQ(w.msg.caption(), "");
    EXPECT_EQ(slot(CounterSlot::MovimentiMagazzino).count, 1);
    // The copy holds the archives as they were.
    const std::vector<std::string> copies = asideCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0] + "/ambrelo.mag").size(), 2u * records::RecMovMag::length);
    EXPECT_EQ(readBytes(copies[0] + "/ambrelo.tot").substr(120, 2), std::string("\x02\x00", 2));
}

namespace {

// What another desk finds when it tries, before each change of the file system made here, to
// take the company: the counters file it probes and how often it got in.
std::string probedCounters;
int probes = 0;
int gotIn = 0;

void probeCompany()
{
    ++probes;
    vb::Err err;
    if (archives::companyAlone(err, probedCounters).locked())
        ++gotIn;
    else
        err.dismiss("counted: the company held here");
}

} // namespace

// The company stays held alone from the last check before the work to the reset's end: at
// every write of the safety copy and of the reset, no program of any desk can take it, so the
// copy holds the archives the reset then rewrites, with nothing written between.
TEST_F(ZulaazzTest, TheSafetyCopyIsMadeUnderTheHoldTheResetKeeps)
{
    twoMovements();
    Zulaazz& w = open();
    w.azz[9].setValue(forms::CheckBox::Checked);
    host.answerNext(forms::MsgResult::Ok);
    host.answerNext(forms::MsgResult::Yes, confirmQuestion);
    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    probedCounters = companyFile("ambrelo.tot");
    probes = gotIn = 0;
    const vb::ChangePoint before = vb::setChangePoint(probeCompany);
    w.bottone[1].click();
    vb::setChangePoint(before);
    ASSERT_EQ(texts().size(), 4u);
    EXPECT_EQ(texts()[3], "Operazione effettuata");
    ASSERT_EQ(asideCopies().size(), 1u);
    EXPECT_GT(probes, 0);
    EXPECT_EQ(gotIn, 0) << "another desk took the company " << gotIn << " times of " << probes;
}

TEST_F(ZulaazzTest, WithNothingTickedTheQuestionsComeAndTheEndIsSaidWithNoArchiveChanged)
{
    twoMovements();
    const auto before = snapshot();
    Zulaazz& w = open();
    confirmReset(w);
    ASSERT_EQ(texts().size(), 4u);
    EXPECT_EQ(texts()[3], "Operazione effettuata");
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(snapshot(), before);
}

// A reset cut after its journal is finished by the next one the window runs, and the end says
// so; the window opens on such a company, which every other window refuses.
TEST_F(ZulaazzTest, AResetCutShortIsFinishedByTheNextAndTheEndSaysSo)
{
    twoMovements();
    const std::string journal = companyFile(archives::resetJournalName);
    const ambtest::FolderSnapshot before(root());
    ResetRequest movements;
    movements.azz[9] = true;
    movements.cutoff.fill("20260101");
    for (int n = 1; n < 100 && !exists(journal); ++n) {
        before.putBack();
        ASSERT_TRUE(ambtest::killedAtChange(n, {}, [&] { return run(movements).done; }));
    }
    ASSERT_TRUE(exists(journal));
    Zulaazz& w = open();
    confirmReset(w);
    ASSERT_EQ(texts().size(), 4u);
    EXPECT_EQ(texts()[3], "Operazione effettuata\r\nL'azzeramento interrotto in precedenza è "
                          "stato completato.");
    EXPECT_EQ(slot(CounterSlot::MovimentiMagazzino).count, 1);
    EXPECT_FALSE(exists(journal));
}

TEST_F(ZulaazzTest, WithoutTheCopyAsideNothingIsReset)
{
    twoMovements();
    // A file that cannot be copied, whoever runs the test: its name is as long as a name may
    // be, so that the work file its copy is written through cannot be named.
    std::ofstream(companyFile(std::string(250, 'x'))) << "archivio";
    const auto before = snapshot();
    Zulaazz& w = open();
    w.azz[9].setValue(forms::CheckBox::Checked);
    confirmReset(w);
    ASSERT_EQ(texts().size(), 4u);
    EXPECT_EQ(texts()[3], "Non è stato possibile copiare gli archivi dell'azienda prima "
                          "dell'azzeramento: nessun archivio è stato modificato.");
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(slot(CounterSlot::MovimentiMagazzino).count, 2);
    EXPECT_TRUE(asideCopies().empty());
}

TEST_F(ZulaazzTest, AFailedResetSaysItsStepAndNeverThatItWasDone)
{
    twoMovements();
    std::filesystem::create_directories(companyFile("ambrelo.mag.azz") + "/dentro");
    const auto before = snapshot();
    Zulaazz& w = open();
    w.azz[9].setValue(forms::CheckBox::Checked);
    confirmReset(w);
    ASSERT_EQ(texts().size(), 4u);
    EXPECT_NE(texts()[3].find("Azzero l'archivio movimenti di magazzino"), std::string::npos)
        << texts()[3];
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    for (const std::string& t : texts())
        EXPECT_NE(t, "Operazione effettuata");
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(snapshot(), before);
}

} // namespace amb::company::test
