#include "platform/vb/save_gate.h"

#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A company folder "ambaz0.000" with its lock file beside it, enlisted in this process.
class SaveGateTest : public vbtest::TempFolder
{
protected:
    void SetUp() override
    {
        vbtest::TempFolder::SetUp();
        company = path("ambaz0.000");
        lock = company + ".lck";
        steps = path("passi");
        std::filesystem::create_directories(company);
        std::filesystem::create_directories(steps);
        std::filesystem::create_directories(path("stampe"));
        putBytes("ambaz0.000.lck", "");
        vb::enlistGate(company, lock, waitText);
    }
    void TearDown() override
    {
        vb::setGateNote(nullptr);
        vbtest::TempFolder::TearDown();
    }
    bool write(const std::string& file, const std::string& bytes) const
    {
        vb::Err err;
        return vb::writeFile(err, file, bytes);
    }
    std::string read(const std::string& file) const
    {
        vb::Err err;
        const std::string bytes = vb::readFile(err, file);
        if (err)
            err.dismiss("a file not written reads as nothing");
        return bytes;
    }

    const std::string waitText = "Attendere: è in corso una copia degli archivi della ditta 000";
    const std::string savesText = "Attendere: è in corso un salvataggio";
    std::string company;
    std::string lock;
    std::string steps;
};

// A copy that starts while another desk's save has written its first file and not its second
// waits for the save to end, saying so, and then finds both files.
TEST_F(SaveGateTest, ACopyWaitsForTheSaveUnderWayAtAnotherDeskAndTakesItWhole)
{
    std::vector<std::string> notes;
    std::string first;
    std::string second;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            const vb::SaveSpan span;
            return write(company + "/ambrelo.fte", "testata") &&
                   ambtest::markStep(steps + "/prima") && ambtest::waitForStep(steps + "/via") &&
                   write(company + "/f1", "righe");
        }
        if (!ambtest::waitForStep(steps + "/prima"))
            return false;
        vb::setGateNote(
            [&](const std::string& text) {
                notes.push_back(text);
                if (!text.empty())
                    ambtest::markStep(steps + "/via");
            },
            0);
        vb::Err err;
        {
            const vb::CopyGate gate(err, company, lock, "copia di prova", waitText, savesText);
            first = read(company + "/ambrelo.fte");
            second = read(company + "/f1");
            if (!gate.held())
                return false;
        }
        ambtest::markStep(steps + "/via"); // the other desk is not left waiting
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(first, "testata");
    EXPECT_EQ(second, "righe") << "the copy took the save half made";
    EXPECT_EQ(notes, (std::vector<std::string>{savesText, ""}));
}

// A save at another desk waits while a copy holds the folder, saying so with the copy's name,
// and then goes on; what it writes outside the folder does not wait.
TEST_F(SaveGateTest, ASaveWaitsForACopyNamingItAndWritesElsewhereDoNot)
{
    bool writtenUnderTheCopy = true;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            std::vector<std::string> notes;
            vb::setGateNote(
                [&](const std::string& text) {
                    notes.push_back(text);
                    if (!text.empty())
                        ambtest::markStep(steps + "/attende");
                },
                0);
            if (!ambtest::waitForStep(steps + "/copia"))
                return false;
            const vb::SaveSpan span;
            return write(path("stampe/ambdoc.rto"), "stampa") &&
                   ambtest::markStep(steps + "/stampa") &&
                   write(company + "/ambrelo.fte", "testata") &&
                   notes == std::vector<std::string>{waitText + " (copia di prova)", ""};
        }
        vb::Err err;
        {
            const vb::CopyGate gate(err, company, lock, "copia di prova", waitText, savesText);
            if (!gate.held() || !ambtest::markStep(steps + "/copia") ||
                !ambtest::waitForStep(steps + "/stampa") || !ambtest::waitForStep(steps + "/attende"))
                return false;
            writtenUnderTheCopy = !read(company + "/ambrelo.fte").empty();
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second) << "the save did not wait saying the copy's name, or did not end";
    EXPECT_FALSE(writtenUnderTheCopy);
    EXPECT_EQ(read(company + "/ambrelo.fte"), "testata");
}

// The gate a save took goes at the end of its span, or before the program waits for a person,
// so that another desk's copy goes on; a copy made by the program that holds it never waits for
// itself, and the program's next write takes the gate again.
TEST_F(SaveGateTest, TheGateGoesAtTheSpansEndOrBeforeAPersonIsAskedAndNeverHoldsUpItsOwnCopy)
{
    struct Case
    {
        const char* what;
        bool letGo; // letGatesGo, as before a box, instead of the span's end
    };
    for (const Case c : {Case{"span ended", false}, Case{"box shown", true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(steps);
        std::filesystem::create_directories(steps);
        bool ownCopyHeld = false;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                if (!ambtest::waitForStep(steps + "/riscritto"))
                    return false;
                vb::setGateNote(
                    [&](const std::string& text) {
                        if (!text.empty())
                            ambtest::markStep(steps + "/attende");
                    },
                    0);
                vb::Err err;
                const vb::CopyGate gate(err, company, lock, "copia di prova", waitText, savesText);
                return gate.held() && ambtest::markStep(steps + "/copiato");
            }
            std::optional<vb::SaveSpan> span;
            span.emplace();
            if (!write(company + "/ambrelo.fte", "testata"))
                return false;
            vb::Err err;
            {
                const vb::CopyGate own(err, company, lock, "copia propria", waitText, savesText);
                ownCopyHeld = own.held();
            }
            if (!write(company + "/f1", "righe") || !ambtest::markStep(steps + "/riscritto") ||
                !ambtest::waitForStep(steps + "/attende"))
                return false;
            if (c.letGo)
                vb::letGatesGo();
            else
                span.reset();
            // Still running, the span open in the box's case: the copy goes on all the same.
            return ambtest::waitForStep(steps + "/copiato");
        });
        EXPECT_TRUE(ownCopyHeld);
        EXPECT_TRUE(done.first) << "the other desk's copy did not wait for the write after the "
                                   "program's own copy, or was not let in";
        EXPECT_TRUE(done.second) << "the other desk's copy did not have the gate let go";
    }
}

} // namespace
