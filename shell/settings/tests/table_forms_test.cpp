/*
 * Checks mainly three table forms that edit different lines of one shared file of 930 lines,
 * ambrelo.tab; zultcau also keeps 500 categories in ambrelo.tb2. A typical test writes numbered
 * lines, so that a box showing L408 proves which line it came from, then opens a form, edits,
 * confirms with bottone[1] and reads the file back. Because the forms share the file, the tests
 * also compare lines that belong to another form. Cancelling with bottone[0] closes a form without
 * saving.
 */
#include "shell/settings/zultbil.h"
#include "shell/settings/zultcau.h"
#include "shell/settings/zultvet.h"

#include "settings_fixture.h"

#include "shell/tables/testing/company_hold_check.h"

#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Line numbers (1-based) of the code tables file.
int transportLine(int entry, int value)
{
    return 401 + (entry - 1) * 6 + value;
}
int issuedTypeLine(int entry)
{
    return entry <= 40 ? 170 + entry : 810 + entry - 40;
}
int receivedTypeLine(int entry)
{
    return entry <= 40 ? 210 + entry : 870 + entry - 40;
}

class TableForms : public settingstest::SettingsTest
{
protected:
    std::string tab() const { return companyFile("ambrelo.tab"); }
    std::string tb2() const { return companyFile("ambrelo.tb2"); }
    // Every line of the file as `before`, except the given ones.
    void expectOnlyChanged(const std::vector<std::string>& after,
                           const std::vector<std::string>& before, std::vector<int> changed)
    {
        // A size mismatch must end the helper here, since the loop indexes both vectors by the
        // size of after. It ends only the helper; the calling test goes on.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            bool isChanged = false;
            for (int line : changed)
                isChanged = isChanged || line == static_cast<int>(i) + 1;
            if (!isChanged) {
                EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
            }
        }
    }
};

TEST_F(TableForms, ReasonsAppearanceAndCategoriesAreSavedIntoTheirLinesOnly)
{
    const std::vector<std::string> tabBefore = numbered("L", 930);
    writeText(tab(), tabBefore);
    writeText(tb2(), numbered("C", 200));
    ASSERT_TRUE(settingsForms->show("zultcau"));
    amb::settings::Zultcau& f = settingsForms->zultcau();
    EXPECT_EQ(filesClosed, 1);
    EXPECT_TRUE(f.sc4[0].hasFocus());
    EXPECT_EQ(f.sc4[0].text(), "L401");
    EXPECT_EQ(f.text[1].text(), "L408");
    EXPECT_EQ(f.text1[17].text(), "C18");

    f.sc4[0].userEdit("carico da fornitore");
    f.text[1].userEdit("Scatole");
    // The scroll value is the entry shown in row 0, so row 3 shows entry 120 + 3 = 123, stored at
    // index 122.
    f.VScroll2.userScroll(120);
    EXPECT_EQ(f.text1[3].text(), "C123");
    f.text1[3].userEdit("Ferramenta");
    f.bottone[1].click();
    EXPECT_FALSE(f.loaded());

    const std::vector<std::string> tabAfter = readText(tab());
    expectOnlyChanged(tabAfter, tabBefore, {transportLine(1, 0), transportLine(2, 1)});
    EXPECT_EQ(tabAfter[transportLine(1, 0) - 1], "carico da fornitore");
    EXPECT_EQ(tabAfter[transportLine(2, 1) - 1], "Scatole");
    const std::vector<std::string> categories = readText(tb2());
    // Saving extends the 200 lines to 500: the old ones keep their text and the added ones are
    // empty.
    ASSERT_EQ(categories.size(), 500u);
    EXPECT_EQ(categories[122], "Ferramenta");
    EXPECT_EQ(categories[121], "C122");
    EXPECT_EQ(categories[199], "C200");
    EXPECT_EQ(categories[200], "");
}

TEST_F(TableForms, MissingFilesAreCreatedWholeOnConfirmAndLeftAloneOnCancel)
{
    settingsForms->show("zultcau");
    settingsForms->zultcau().text1[0].userEdit("Alimentari");
    settingsForms->zultcau().bottone[0].click();
    EXPECT_FALSE(exists(tab()));
    EXPECT_FALSE(exists(tb2()));

    settingsForms->show("zultcau");
    EXPECT_EQ(settingsForms->zultcau().text1[0].text(), "") << "each opening reads anew";
    settingsForms->zultcau().text1[0].userEdit("Alimentari");
    // Activating the main window drops the edit just as bottone[0] does.
    mainWindow.userActivate();
    EXPECT_FALSE(settingsForms->zultcau().loaded());
    EXPECT_FALSE(exists(tb2()));

    settingsForms->show("zultcau");
    settingsForms->zultcau().text1[0].userEdit("Alimentari");
    settingsForms->zultcau().bottone[1].click();
    EXPECT_EQ(readText(tab()).size(), 930u);
    const std::vector<std::string> categories = readText(tb2());
    ASSERT_EQ(categories.size(), 500u);
    EXPECT_EQ(categories[0], "Alimentari");
}

TEST_F(TableForms, EnterInTheLastRowMovesThePageUntilTheLastEntry)
{
    writeText(tab(), numbered("L", 930));
    settingsForms->show("zultcau");
    amb::settings::Zultcau& f = settingsForms->zultcau();
    f.sc4[3].pressKey(13);
    EXPECT_TRUE(f.sc4[4].hasFocus());

    f.selpag.userScroll(22);
    f.sc4[17].setFocus();
    f.sc4[17].pressKey(13);
    EXPECT_EQ(f.selpag.value(), 23);
    EXPECT_TRUE(f.sc4[17].hasFocus());
    EXPECT_EQ(f.sc4[17].text(), "L" + std::to_string(transportLine(40, 0)));
    // 23 + 17 = 40 is already the last entry, so another Enter moves nothing.
    f.sc4[17].pressKey(13);
    EXPECT_EQ(f.selpag.value(), 23);
    EXPECT_TRUE(f.sc4[17].hasFocus());
    EXPECT_EQ(f.VScroll1.value(), 1) << "each list has its own page";
}

TEST_F(TableForms, ATableFileThatCannotBeReadIsNotRewritten)
{
    // Writing a file below this path makes ambrelo.tab a folder: it exists but cannot be read as a
    // file.
    writeText(tab() + "/x", {"x"});
    settingsForms->show("zultcau");
    settingsForms->zultcau().text1[0].userEdit("Alimentari");
    host.answerNext(forms::MsgResult::Ok);
    settingsForms->zultcau().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Non è stato possibile leggere completamente il file " + tab() +
                  ": le modifiche non vengono salvate per non danneggiarlo.");
    EXPECT_EQ(readText(tab() + "/x"), std::vector<std::string>{"x"});
    EXPECT_EQ(readText(tb2())[0], "Alimentari") << "the readable category file is saved";
}

TEST_F(TableForms, InvoiceTypesLoadTheReservedEntriesAndPackTheReceivedLines)
{
    std::vector<std::string> lines = numbered("L", 930);
    lines[receivedTypeLine(1) - 1] = "Spese telefoniche";
    // A received line packs 95 characters of description and 5 for the sc4 box. Both parts are
    // trimmed on loading, which gives "Carburante" and "40".
    lines[receivedTypeLine(2) - 1] = vb::padRight("  Carburante", 95) + " 40  ";
    // Entry 99 is blank, so the form puts its reserved text there; entry 100 already has a text
    // and keeps it.
    lines[issuedTypeLine(99) - 1] = "    ";
    lines[issuedTypeLine(100) - 1] = "Vendite estere";
    writeText(tab(), lines);
    settingsForms->show("zultbil");
    amb::settings::Zultbil& f = settingsForms->zultbil();
    EXPECT_EQ(f.text2[0].text(), "Spese telefoniche");
    EXPECT_EQ(f.sc4[0].text(), "");
    EXPECT_EQ(f.text2[1].text(), "Carburante");
    EXPECT_EQ(f.sc4[1].text(), "40");
    f.selpag.userScroll(83);
    EXPECT_EQ(f.text1[16].text(), "Fatture integrate operazioni Reverse Charge");
    EXPECT_EQ(f.text1[17].text(), "Vendite estere");

    f.selpag.userScroll(41);
    f.text1[0].userEdit(" Consulenze ");
    // Longer than its field: the save cuts these 100 characters to 95 and "100.00" to "100.0", so
    // the packed line stays 100 wide.
    f.text2[0].userEdit(std::string(100, 'x'));
    f.sc4[0].userEdit("100.00");
    f.text1[0].pressKey(13);
    EXPECT_TRUE(f.text2[0].hasFocus());
    f.sc4[0].setFocus();
    f.sc4[0].pressKey(13);
    EXPECT_TRUE(f.text1[1].hasFocus());
    f.bottone[1].click();

    const std::vector<std::string> after = readText(tab());
    ASSERT_EQ(after.size(), 930u);
    EXPECT_EQ(after[issuedTypeLine(41) - 1], " Consulenze ");
    EXPECT_EQ(after[receivedTypeLine(41) - 1], std::string(95, 'x') + "100.0");
    // Entries 1 and 2 were not edited, yet their received lines are saved repacked, trimmed and
    // then padded to 95 + 5. Issued lines such as " Consulenze " keep their spaces.
    EXPECT_EQ(after[receivedTypeLine(2) - 1], vb::padRight("Carburante", 95) + "40   ");
    EXPECT_EQ(after[receivedTypeLine(1) - 1], vb::padRight("Spese telefoniche", 100));
    EXPECT_EQ(after[issuedTypeLine(99) - 1], "Fatture integrate operazioni Reverse Charge");
    EXPECT_EQ(after[issuedTypeLine(100) - 1], "Vendite estere");
    EXPECT_EQ(after[issuedTypeLine(1) - 1], lines[issuedTypeLine(1) - 1]);
    EXPECT_EQ(after[transportLine(3, 2) - 1], lines[transportLine(3, 2) - 1]);
}

TEST_F(TableForms, WithoutATableFileTheReservedTypesReachTheFileOnlyOnConfirm)
{
    settingsForms->show("zultbil");
    settingsForms->zultbil().bottone[0].click();
    EXPECT_FALSE(exists(tab()));
    settingsForms->show("zultbil");
    settingsForms->zultbil().bottone[1].click();
    const std::vector<std::string> after = readText(tab());
    ASSERT_EQ(after.size(), 930u);
    EXPECT_EQ(after[issuedTypeLine(99) - 1], amb::settings::tipoReverseCharge);
    EXPECT_EQ(after[issuedTypeLine(100) - 1], amb::settings::tipoIntracomunitarie);
}

TEST_F(TableForms, CarriersKeepTheIdentificationLineInItsLayout)
{
    std::vector<std::string> lines = numbered("L", 930);
    // The layout is 502 characters: an asterisk, 2 for text4, 16 for text5, 16 for sc4, 466 spaces
    // and a closing asterisk.
    const std::string old = "*IT" + vb::padRight("01234567890", 16) +
                            vb::padRight("RSSMRA80A01H501U", 16) + vb::space(466) + "*";
    lines[transportLine(1, 5) - 1] = old;
    lines[transportLine(2, 5) - 1] = "";
    // Text outside the layout is not kept: the save puts the empty identification in its place.
    lines[transportLine(3, 5) - 1] = "vecchio testo";
    writeText(tab(), lines);
    settingsForms->show("zultvet");
    amb::settings::Zultvet& f = settingsForms->zultvet();
    EXPECT_EQ(f.text1[0].text(), "L" + std::to_string(transportLine(1, 2)));
    EXPECT_EQ(f.text4[0].text(), "IT");
    EXPECT_EQ(f.text5[0].text(), "01234567890");
    EXPECT_EQ(f.sc4[0].text(), "RSSMRA80A01H501U");
    EXPECT_EQ(f.text4[2].text(), "");

    f.text5[0].userEdit("0123456789");
    f.sc4[0].userEdit("");
    f.text4[1].setFocus();
    // The box holds two characters, so the third one typed is dropped.
    f.text4[1].type("ITA");
    EXPECT_EQ(f.text4[1].text(), "IT");
    f.text1[1].userEdit("Corriere espresso");
    for (int box = 0; box < 5; ++box)
        f.text1[0].pressKey(13);
    EXPECT_FALSE(f.text1[0].hasFocus());
    f.bottone[1].click();

    const std::vector<std::string> after = readText(tab());
    ASSERT_EQ(after.size(), 930u);
    EXPECT_EQ(after[transportLine(1, 5) - 1],
              "*IT" + vb::padRight("0123456789", 16) + vb::space(16) + vb::space(466) + "*");
    EXPECT_EQ(after[transportLine(2, 5) - 1], "*IT" + vb::space(498) + "*");
    EXPECT_EQ(after[transportLine(2, 2) - 1], "Corriere espresso");
    EXPECT_EQ(after[transportLine(3, 5) - 1], amb::settings::Zultvet::emptyIdentification());
    // Entry 40 held "L640" and was not edited, but its identification line is still rewritten in
    // the full layout.
    EXPECT_EQ(after[transportLine(40, 5) - 1].size(), 502u);
    // Values 0 and 1 are the ones zultcau edits, so a save from zultvet must leave them as they
    // were in all 40 entries.
    for (int entry = 1; entry <= 40; ++entry) {
        EXPECT_EQ(after[transportLine(entry, 0) - 1], lines[transportLine(entry, 0) - 1]);
        EXPECT_EQ(after[transportLine(entry, 1) - 1], lines[transportLine(entry, 1) - 1]);
    }
    EXPECT_EQ(after[issuedTypeLine(5) - 1], lines[issuedTypeLine(5) - 1]);
}

} // namespace

// Each settings window over the company's files holds the company from its load until it
// closes: a restore or a reset of any desk cannot start under it, and while one runs the window
// opens nothing.
TEST_F(TableForms, EveryCompanySettingsWindowHoldsTheCompanyWhileOpen)
{
    std::vector<amb::tables::testing::HeldWindow> windows;
    // name is a std::string that each lambda copies, because the lambdas are called after the loop
    // has ended.
    for (const std::string name : {"zultbil", "zultvet", "zultcau", "zultcas", "zultimp"})
        windows.push_back({name, [this, name] { settingsForms->show(name); },
                           [this, name] { app.findForm(name)->unload(); },
                           [this, name]() -> forms::Form& { return *app.findForm(name); }});
    amb::tables::testing::expectWindowsHoldTheCompany(host, install(), 0, windows);
}

// A table form writes only the lines it changed over the file as it stands at its save: what
// another program saved meanwhile in other lines stays.
TEST_F(TableForms, ATableFormKeepsTheLinesAnotherProgramSavedSinceItOpened)
{
    const std::vector<std::string> lines = numbered("L", 930);
    writeText(tab(), lines);
    settingsForms->show("zultbil");
    amb::settings::Zultbil& f = settingsForms->zultbil();
    f.text1[0].userEdit("Consulenze");
    std::vector<std::string> theirs = lines;
    theirs[transportLine(3, 2) - 1] = "Corriere espresso";
    writeText(tab(), theirs);
    f.bottone[1].click();
    EXPECT_FALSE(f.loaded());
    const std::vector<std::string> after = readText(tab());
    ASSERT_EQ(after.size(), 930u);
    EXPECT_EQ(after[issuedTypeLine(1) - 1], "Consulenze");
    EXPECT_EQ(after[transportLine(3, 2) - 1], "Corriere espresso");
}
