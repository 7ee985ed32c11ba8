// The residue file ambrelo.res and the slots a period reads and fills.

#include "tax/ambiva/residue_file.h"
#include "tax/ambiva/tests/residue_read.h"

#include "platform/testing/fixture.h"
#include "platform/testing/open_descriptor.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/lock.h"

#include <filesystem>
#include <optional>

#include <unistd.h>

namespace {

using namespace ambiva;

class ResidueFile : public ambtest::InstallationTest
{
protected:
    std::string path() const { return companyFile("ambrelo.res"); }
};

TEST_F(ResidueFile, ThirteenLinesWithADecimalCommaAndABlankBeforeNonNegatives)
{
    Residui r;
    r.slot[1] = 1250.5;
    r.slot[2] = -3;
    r.slot[4] = 120.5;
    r.slot[13] = -0.0; // a negated empty box
    vb::Err err;
    ASSERT_TRUE(scriviresiduo(err, path(), r));
    std::string expected = " 1250,5\r\n-3\r\n 0\r\n 120,5\r\n";
    for (int k = 5; k <= 13; ++k)
        expected += " 0\r\n";
    EXPECT_EQ(readBytes(path()), expected);
    EXPECT_EQ(ambtest::residuiSalvati(path()).slot, r.slot);
}

TEST_F(ResidueFile, LinesAreReadTheItalianWayAndAMissingFileIsZeros)
{
    writeText(path(), {" 1250,5", "-3", "1.250,5", "", "abc"});
    const Residui r = ambtest::residuiSalvati(path());
    EXPECT_DOUBLE_EQ(r.slot[1], 1250.5);
    EXPECT_DOUBLE_EQ(r.slot[2], -3);
    EXPECT_DOUBLE_EQ(r.slot[3], 1250.5);
    EXPECT_EQ(r.slot[4], 0);
    EXPECT_EQ(r.slot[5], 0);
    EXPECT_EQ(r.slot[13], 0);
    EXPECT_EQ(ambtest::residuiSalvati(companyFile("nessuno.res")).slot, Residui{}.slot);
}

TEST_F(ResidueFile, ASaveOfSomeSlotsKeepsTheOthersAndRefusesOneChangedMeanwhile)
{
    // Slot 4 is put as 120.5 over a table read with 0 there; the file holds `onFile` in slot 4
    // and another program's 1250.5 in slot 7.
    const struct
    {
        double onFile;
        SalvataggioResidui expected;
        double slot4;
    } cases[] = {
        {0, SalvataggioResidui::Scritto, 120.5},     // not changed meanwhile
        {120.5, SalvataggioResidui::Scritto, 120.5}, // changed to the same value
        {30, SalvataggioResidui::Conflitto, 30},     // changed to another: kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onFile);
        Residui file;
        file.slot[4] = c.onFile;
        file.slot[7] = 1250.5;
        vb::Err err;
        ASSERT_TRUE(scriviresiduo(err, path(), file));
        Residui letti;
        Residui residui;
        residui.slot[4] = 120.5;
        EXPECT_EQ(salvaresidui(err, path(), residui, letti, {1, 4}), c.expected);
        const Residui r = ambtest::residuiSalvati(path());
        EXPECT_EQ(r.slot[4], c.slot4);
        EXPECT_EQ(r.slot[7], 1250.5);
        // The window goes on from the file's table.
        EXPECT_EQ(residui.slot, r.slot);
        EXPECT_EQ(letti.slot, r.slot);
        EXPECT_EQ(readText(path()).size(), 13u);
    }
}

// Another program holds the file's lock while this save waits for it, and renames a new file
// over the name (its own residue of 1250.5 in slot 7); then it lets the old file's lock go at
// once, or keeps it until this save is over. The save takes the lock of the file the name
// holds and puts its slot over that file's table.
TEST_F(ResidueFile, ASaveWaitingForTheLockOfAFileReplacedMeanwhileTakesTheNewFilesLock)
{
    const struct
    {
        const char* what;
        bool keepsOldLock;
    } cases[] = {
        {"the old file's lock let go at once", false},
        {"the old file's lock kept", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string locked = root() + "/locked";
        const std::string saved = root() + "/saved";
        for (const std::string& f : {locked, saved})
            std::filesystem::remove(f);
        vb::Err err;
        ASSERT_TRUE(scriviresiduo(err, path(), Residui{}));
        const auto done = ambtest::inTwoProcesses([&](int process) {
            vb::Err e;
            if (process == 2) {
                std::optional<vb::FileLock> old;
                old.emplace(e, path());
                if (!old->locked() || !ambtest::markStep(locked) ||
                    !ambtest::waitUntilOpenIn(::getppid(), path()))
                    return false;
                Residui nuovi;
                nuovi.slot[7] = 1250.5;
                if (!scriviresiduo(e, path(), nuovi))
                    return false;
                if (!c.keepsOldLock)
                    old.reset();
                return ambtest::waitForStep(saved);
            }
            if (!ambtest::waitForStep(locked))
                return false;
            Residui residui;
            Residui letti;
            residui.slot[4] = 120.5;
            const SalvataggioResidui esito = salvaresidui(e, path(), residui, letti, {1, 4});
            const bool told = ambtest::markStep(saved);
            if (esito != SalvataggioResidui::Scritto)
                ADD_FAILURE() << "not written: " << e.description();
            return told && esito == SalvataggioResidui::Scritto;
        });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second);
        const Residui r = ambtest::residuiSalvati(path());
        EXPECT_EQ(r.slot[4], 120.5);
        EXPECT_EQ(r.slot[7], 1250.5);
    }
}

TEST(ResidueSlots, EachPeriodLoadsOneSlotAndFillsTheNext)
{
    const struct
    {
        int posizione, carico, successivo;
    } cases[] = {{0, 1, 4}, {1, 4, 7}, {2, 7, 10},   {3, 10, 13},  {4, 10, 10},
                 {5, 1, 2}, {7, 3, 4}, {16, 12, 13}, {17, 12, 12}, {18, 12, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(slotCarico(c.posizione), c.carico) << c.posizione;
        EXPECT_EQ(slotSuccessivo(c.posizione), c.successivo) << c.posizione;
    }
}

TEST(ResidueSlots, LeavingAPeriodStoresItsResidueAndTheNegatedCarry)
{
    Residui r;
    salvaresiduoperiodo(r, 0, 100, -120.5);
    EXPECT_EQ(r.slot[1], 100);
    EXPECT_EQ(r.slot[4], 120.5);
    salvaresiduoperiodo(r, 7, 5, 10); // March: a small debt carried
    EXPECT_EQ(r.slot[3], 5);
    EXPECT_EQ(r.slot[4], -10);
    salvaresiduoperiodo(r, 18, 7, -30); // the year: both slots are 12, the carry wins
    EXPECT_EQ(r.slot[12], 30);
}

TEST(ResidueSlots, TheDecemberAdvancesLeaveTheResiduesOfTheFourthQuarterAndDecember)
{
    Residui r;
    r.slot[10] = 80;
    r.slot[12] = 15;
    for (int pos : {4, 17}) {
        EXPECT_FALSE(salvaResiduo(pos));
        salvaresiduoperiodo(r, pos, 1, -999);
    }
    EXPECT_EQ(r.slot[10], 80);
    EXPECT_EQ(r.slot[12], 15);
}

} // namespace
