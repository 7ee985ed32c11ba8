// The exclusions window opened from the communication program: the code lines of the code
// tables at their places in the file (the lines a short file lacks shown empty), the ticks
// read from and saved into ambrelo.ils (the hand-made file), closing without saving (the close
// box asking while ticks were changed), a save that cannot write told with the window kept,
// and the layout.
#include "common/ambivai/exclusions.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "tax/ambdope/tests/ambdope_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using amb::ambivai::Esclusioni;

class ExclusionsWindow : public ambtest::DopeProgram
{
protected:
    Esclusioni& window() { return program->ambivai(); }
    void open()
    {
        form().bottone[ambdope::bottoneImpostazioni].click();
        ASSERT_TRUE(window().visible());
    }
    // 64 lines: "1" on the given line numbers, "0" elsewhere, CR LF ended.
    static std::string ils(const std::vector<int>& ticked)
    {
        std::string s;
        for (int n = 1; n <= 64; ++n) {
            bool on = false;
            for (int t : ticked)
                on = on || t == n;
            s += on ? "1\r\n" : "0\r\n";
        }
        return s;
    }
};

TEST_F(ExclusionsWindow, TheRowsShowTheCodeLinesAtTheirPlacesInTheTables)
{
    std::string tab;
    for (int n = 1; n <= 728; ++n)
        tab += " L" + std::to_string(n) + " \r\n";
    writeBytes(companyFile("ambrelo.tab"), tab);
    startProgram();
    open();
    EXPECT_FALSE(form().visible());
    EXPECT_EQ(window().caption(), "Voci da ecludere dallo spesometro");
    struct Case
    {
        int row;
        const char* vendite;
        const char* acquisti;
    };
    // Entries 1 .. 8 lie in the first part of the file, 9 .. 12 in its extension.
    for (const Case c : {Case{0, " L59 ", " L77 "}, Case{7, " L73 ", " L91 "},
                         Case{8, " L697 ", " L713 "}, Case{11, " L703 ", " L719 "}}) {
        EXPECT_EQ(window().esx[c.row].caption(), c.vendite) << c.row;
        EXPECT_EQ(window().xesx[c.row].caption(), c.acquisti) << c.row;
    }
}

TEST_F(ExclusionsWindow, ACodeTablesFileCutShortShowsTheLinesItLacksEmpty)
{
    // 62 lines: the sales codes of entries 1 and 2 (lines 59 and 61) are there, the rest of
    // both sides is not.
    std::string tab;
    for (int n = 1; n <= 62; ++n)
        tab += " L" + std::to_string(n) + " \r\n";
    writeBytes(companyFile("ambrelo.tab"), tab);
    startProgram();
    open();
    EXPECT_EQ(window().esx[0].caption(), " L59 ");
    EXPECT_EQ(window().esx[1].caption(), " L61 ");
    for (int r = 2; r < amb::ambivai::righeEsclusioni; ++r)
        EXPECT_EQ(window().esx[r].caption(), "") << r;
    for (int r = 0; r < amb::ambivai::righeEsclusioni; ++r)
        EXPECT_EQ(window().xesx[r].caption(), "") << r;
}

TEST_F(ExclusionsWindow, TicksAreReadFromTheFileSavedWholeAndKeptOnClosing)
{
    // Flags that tick and flags that do not, on sales entries 1 .. 7 and purchase entry 1.
    std::string mixed;
    const char* const sales[7] = {"1", " 1", "1.0", "10", "2", "x1", ""};
    for (int i = 1; i <= 16; ++i) {
        mixed += std::string(i <= 7 ? sales[i - 1] : "0") + "\r\n0\r\n";
        mixed += std::string(i == 1 ? "1" : "0") + "\r\n0\r\n";
    }
    writeBytes(companyFile("ambrelo.ils"), mixed);
    startProgram();
    open();
    const int expected[7] = {1, 1, 1, 0, 0, 0, 0};
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(window().esente[r].value(), expected[r]) << sales[r];
    EXPECT_EQ(window().xesente[0].value(), 1);

    // Only sales 3 and purchase 12 ticked: lines 9 and 47.
    for (int r = 0; r < amb::ambivai::righeEsclusioni; ++r) {
        window().esente[r].setValue(r == 2 ? 1 : 0);
        window().xesente[r].setValue(r == 11 ? 1 : 0);
    }
    window().bottone[amb::ambivai::esclusioniSalva].click();
    EXPECT_FALSE(window().visible());
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.ils")), ils({9, 47}));

    // Shown again from the file; the close box after a change asks, keeps the window and the
    // tick on No, and on Yes leaves the file as it was.
    open();
    EXPECT_EQ(window().esente[2].value(), 1);
    EXPECT_EQ(window().xesente[11].value(), 1);
    EXPECT_EQ(window().esente[0].value(), 0);
    window().esente[0].setValue(1);
    EXPECT_EQ(ambtest::changedCloseBoxFaults(window(), form(), host,
                                             [&] { return window().esente[0].value() == 1; }),
              std::vector<std::string>{});
    EXPECT_EQ(readBytes(companyFile("ambrelo.ils")), ils({9, 47}));
    // Shown afresh: nothing changed, the close box goes back unasked.
    open();
    EXPECT_EQ(window().esente[0].value(), 0);
    const size_t before = host.messages().size();
    EXPECT_TRUE(window().userClose());
    EXPECT_EQ(host.messages().size(), before);
    EXPECT_TRUE(form().visible());
    // "Chiudi" saves nothing either.
    open();
    window().esente[0].setValue(1);
    window().bottone[amb::ambivai::esclusioniChiudi].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.ils")), ils({9, 47}));
}

TEST_F(ExclusionsWindow, ASaveThatCannotWriteIsToldAndTheWindowStays)
{
    startProgram();
    std::filesystem::create_directory(companyFile("ambrelo.ils"));
    open();
    window().esente[0].setValue(1);
    host.clearMessages();
    window().bottone[amb::ambivai::esclusioniSalva].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.ils"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(window().visible());
    EXPECT_EQ(window().esente[0].value(), 1);
    window().bottone[amb::ambivai::esclusioniChiudi].click();
    EXPECT_TRUE(form().visible());
}

TEST_F(ExclusionsWindow, ItsControlsLieInsideWithoutCoveringEachOther)
{
    startProgram();
    open();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

} // namespace
