/*
 * Edits the counters file ambrelo.tot through a window of numbered text boxes, each tied to one
 * field of one slot, with box numbers that do not follow slot numbers. The tests fill the file,
 * open the window, change texts, then press bottone[1] to save or bottone[0] to leave, and read
 * the slots back from the disk. The file has to be written before the window is opened, since the
 * boxes are filled at that moment.
 */
#include "shell/company/tests/company_fixture.h"

#include "common/archives/counters_file.h"
#include "shell/company/zulaind.h"

#include <filesystem>

namespace amb::company::test {

namespace {

using records::CounterSlot;
using records::RecContatore;

// The same text is expected when a box is left and when saving is refused.
const std::string invalidNumber = "Il numero di record o di documento non è valido";

} // namespace

class ZulaindTest : public CompanyTest
{
protected:
    // Writes slot n (1 to 22) with values that tell the fields apart: count n, changed flag 1,
    // deletion flag 1, last number 100 + n, serial 1000 + n; slot 3's serial 1234567.
    void writeCounters()
    {
        vb::Err err;
        archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        for (int s = 1; s <= 22; ++s) {
            RecContatore r;
            r.count = static_cast<int16_t>(s);
            r.changed = 1;
            r.deleted = 1;
            r.lastNumber = static_cast<int16_t>(100 + s);
            // A float holds every whole number up to 16777216 exactly, so a serial of seven
            // digits, the most its box takes, can be compared without rounding.
            r.serial = s == 3 ? 1234567.0f : static_cast<float>(1000 + s);
            ASSERT_TRUE(tot.write(static_cast<CounterSlot>(s), r));
        }
    }
    // Opens the file anew at each call, so it sees what is on the disk and not what the window
    // holds. The check is an EXPECT because an ASSERT can be used only in a function returning
    // void.
    RecContatore slot(int s)
    {
        vb::Err err;
        archives::CountersFile tot(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        return tot.read(static_cast<CounterSlot>(s));
    }
    Zulaind& open()
    {
        company.show("zulaind");
        return company.zulaind();
    }
};

TEST_F(ZulaindTest, ShowsTheCountsAndLastNumbersAndSavingUnchangedKeepsEveryByte)
{
    writeCounters();
    const std::string before = readBytes(companyFile("ambrelo.tot"));
    Zulaind& w = open();
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(w.Text1[0].hasFocus());
    // The values tell which field a box shows: "16" in box 1 is the count of slot 16, while "107"
    // in box 3 is 100 + 7, the last number of slot 7.
    EXPECT_EQ(w.Text1[0].text(), "1");        // customers
    EXPECT_EQ(w.Text1[1].text(), "16");       // agents
    EXPECT_EQ(w.Text1[3].text(), "107");      // last issued invoice
    EXPECT_EQ(w.Text1[23].text(), "5");       // FatturaPA sending progressive
    EXPECT_EQ(w.Text1[24].text(), "105");     // last FatturaPA
    EXPECT_EQ(w.Text1[22].text(), "1234567"); // last barcode
    EXPECT_EQ(w.Text1[16].text(), "15");      // supplier orders
    EXPECT_EQ(w.Text1[21].text(), "13");      // journal entries
    // Five characters fit the highest value allowed, 32767, but also 40000, so the length does not
    // replace the check of the range.
    EXPECT_EQ(w.Text1[0].maxLength(), 5);
    EXPECT_EQ(w.Text1[22].maxLength(), 7);
    w.bottone[1].click();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), before);
}

TEST_F(ZulaindTest, BoxTextsAreStoredAsWholeNumbersWithHalvesToEven)
{
    struct Case
    {
        int box;
        std::string text;
        int slot;
        bool lastNumber;
        int16_t stored;
    };
    // Text is read up to the first character that is no part of a number: "12abc" gives 12, "abc"
    // and an empty box give 0, and a leading space is skipped. The halves 2.5 and 3.5 go to 2 and
    // 4, the even neighbours. Boxes 2 and 3 both belong to slot 7, so storing one field must not
    // undo the other.
    const Case cases[] = {
        {0, "12abc", 1, false, 12}, {1, "abc", 16, false, 0},  {2, "", 7, false, 0},
        {3, "2.5", 7, true, 2},     {5, "3.5", 8, true, 4},    {21, "32767", 13, false, 32767},
        {14, " 42", 12, true, 42},  {23, "7", 5, false, 7},
    };
    writeCounters();
    Zulaind& w = open();
    for (const Case& c : cases)
        w.Text1[c.box].setText(c.text);
    w.Text1[22].setText("7654321");
    w.bottone[1].click();
    EXPECT_TRUE(host.messages().empty());
    for (const Case& c : cases) {
        const RecContatore r = slot(c.slot);
        EXPECT_EQ(c.lastNumber ? r.lastNumber : r.count, c.stored) << "box " << c.box;
        EXPECT_EQ(r.changed, 1) << "box " << c.box; // fields the window does not show stay
        EXPECT_EQ(r.deleted, 1) << "box " << c.box;
    }
    EXPECT_EQ(slot(3).serial, 7654321.0f);
    // Box 22 sets only the serial of slot 3; its count has to survive the save.
    EXPECT_EQ(slot(3).count, 3);
    EXPECT_EQ(slot(20).count, 20); // slot 20 has no box
}

TEST_F(ZulaindTest, ValuesOutsideZeroTo32767AreRefusedWhenTheBoxIsLeftAndOnSaving)
{
    writeCounters();
    const std::string before = readBytes(companyFile("ambrelo.tot"));
    Zulaind& w = open();
    // -1 is just below the range and 32768 just above it, one more than a 16-bit count can hold.
    for (const char* bad : {"-1", "40000", "32768"}) {
        host.clearMessages();
        w.Text1[0].setFocus();
        w.Text1[0].setText(bad);
        // Moving the focus away sets off the check, which shows one message and brings the focus
        // back to the box at fault.
        w.Text1[1].setFocus();
        ASSERT_EQ(host.messages().size(), 1u) << bad;
        EXPECT_EQ(host.lastMessage().text, invalidNumber);
        EXPECT_EQ(host.lastMessage().title, "Attenzione");
        EXPECT_TRUE(w.Text1[0].hasFocus()) << bad;
    }
    // Saving with the bad value still there is refused as a whole: nothing is written.
    host.clearMessages();
    w.Text1[21].setText("5"); // a valid change elsewhere
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, invalidNumber);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), before);

    // The barcode box is not checked: -1 goes into the serial.
    w.Text1[0].setText("0");
    w.Text1[22].setFocus();
    w.Text1[22].setText("-1");
    host.clearMessages();
    w.Text1[10].setFocus();
    EXPECT_TRUE(host.messages().empty());
    w.bottone[1].click();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(slot(3).serial, -1.0f);
    EXPECT_EQ(slot(1).count, 0);
    // The 5 typed before the refused save was kept in its box and is written by this one.
    EXPECT_EQ(slot(13).count, 5);
}

// The window must not write back whole records as read at opening, or it would erase what was
// stored in the meantime.
TEST_F(ZulaindTest, SavingWritesOnlyTheChangedFieldsSoAnotherProgramsRaiseStays)
{
    writeCounters();
    Zulaind& w = open();
    w.Text1[3].setText("300"); // last invoice number of slot 7
    // Meanwhile another program adds an invoice and a customer.
    {
        vb::Err err;
        archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(tot.update(CounterSlot::FattureEmesse, [](RecContatore& r) {
            r.count = 8;
            r.serial = 5000;
            return true;
        }));
        ASSERT_TRUE(tot.update(CounterSlot::Clienti, [](RecContatore& r) {
            r.count = 2;
            return true;
        }));
    }
    w.bottone[1].click();
    EXPECT_FALSE(w.visible());
    // One record with changes from both sides: 300 comes from the window, the count 8 and the
    // serial 5000 from the other program.
    const RecContatore invoices = slot(7);
    EXPECT_EQ(invoices.lastNumber, 300);
    EXPECT_EQ(invoices.count, 8);
    EXPECT_EQ(invoices.serial, 5000.0f);
    // Box 0 still showed "1", but nobody changed it, so the 2 in the file stands.
    EXPECT_EQ(slot(1).count, 2);
}

TEST_F(ZulaindTest, ExitClosesWithoutSavingAndEachOpeningReadsTheFileAgain)
{
    writeCounters();
    Zulaind& w = open();
    w.Text1[0].setText("99");
    w.bottone[0].click();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(slot(1).count, 1);
    // The same window object is shown again, so w stays valid; the abandoned "99" must not
    // reappear.
    open();
    EXPECT_EQ(w.Text1[0].text(), "1");
}

TEST_F(ZulaindTest, AFileThatCannotBeWrittenIsSaidAndTheWindowKeepsTheChanges)
{
    // A folder where the file should be: it can be neither read nor written, even by root.
    std::filesystem::create_directories(companyFile("ambrelo.tot"));
    Zulaind& w = open();
    // With no readable file the boxes start from zero.
    EXPECT_EQ(w.Text1[0].text(), "0");
    w.Text1[0].setText("4");
    w.bottone[1].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.tot"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(w.visible());
    // The typed value stays in the box, so the save can be tried again without entering it anew.
    EXPECT_EQ(w.Text1[0].text(), "4");
}

TEST_F(ZulaindTest, EnterAndTabGoThroughTheBoxesInScreenOrder)
{
    // Boxes 23 and 24 come right after 3, and 22 between 10 and 11, so the index alone does not
    // give the next box.
    const int order[] = {0,  1,  2,  3,  23, 24, 4,  5,  6,  7,  8,  9, 10,
                         22, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    Zulaind& w = open();
    // Stops one short of the end, as each step checks a box and then leaves it: Enter at even
    // positions, Tab at odd ones. The last box, 21, is handled apart because Enter there keeps the
    // focus instead of going round to box 0.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        ASSERT_TRUE(w.Text1[order[i]].hasFocus()) << order[i];
        w.Text1[order[i]].pressKey(i % 2 == 0 ? forms::Key::Enter : forms::Key::Tab);
    }
    ASSERT_TRUE(w.Text1[21].hasFocus());
    w.Text1[21].pressKey(forms::Key::Enter);
    EXPECT_TRUE(w.Text1[21].hasFocus());
}

} // namespace amb::company::test
