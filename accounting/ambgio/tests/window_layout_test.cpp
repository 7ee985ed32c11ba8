// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "accounting/ambgio/ambgioa.h"
#include "accounting/ambgio/tests/ambgio_fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"

#include <string>
#include <vector>

TEST_F(JournalProgram, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    putChart({"02060001"});
    putEntries({entry("20240301", "VERSAMENTO", {{0, "02060001", 5}})});
    startProgram();
    auto expectLaidOut = [](const forms::Form& f, const std::string& state) {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(list(), "");
    list().bottone[ambgio::bottoneNuovo].click();
    expectLaidOut(entryForm(), "new entry");
    entryForm().bottone[0].click();
    list().elenco.setRow(1);
    list().elenco_Click();
    expectLaidOut(entryForm(), "stored entry");
    entryForm().bottone[0].click();
    list().bottone[ambgio::bottoneAutomatismi].click();
    expectLaidOut(program->ambgioa(), "templates");
}

// The close boxes ask before they drop a journal entry or a template being typed.
TEST_F(JournalProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putChart({"02060001"});
    putEntries({entry("20240301", "VERSAMENTO", {{0, "02060001", 5}})});
    startProgram();
    list().bottone[ambgio::bottoneNuovo].click();
    EXPECT_EQ(ambtest::closeBoxFaults(entryForm(), host), std::vector<std::string>{})
        << "new entry";
    entryForm().bottone[0].click();
    list().elenco.setRow(1);
    list().elenco_Click();
    EXPECT_EQ(ambtest::closeBoxFaults(entryForm(), host), std::vector<std::string>{})
        << "stored entry";
    entryForm().bottone[0].click();
    // The template window's close box stores the template, as its "Esci" does.
    list().bottone[ambgio::bottoneAutomatismi].click();
    const auto stored = [this](const std::string& typed) {
        const std::string file = readBytes(companyFile("ambrelo.aut"));
        // Template 1's identifying description, its first 30 characters.
        return file.size() >= 30 && vb::trim(file.substr(0, 30)) == vb::trim(typed);
    };
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambgioa(), host, stored), std::vector<std::string>{})
        << "template";
}
