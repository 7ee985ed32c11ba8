#include "platform/vb/save_gate.h"

#include "platform/testing/two_processes.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/tests/gated_company.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using SaveGateTest = vbtest::GatedCompany;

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
    // The note names the desk whose save holds the gate.
    EXPECT_EQ(notes, (std::vector<std::string>{savesText + " (" + vb::deskName() + ")", ""}));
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
                   notes == std::vector<std::string>{
                                waitText + " (copia di prova: " + vb::deskName() + ")", ""};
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

// A second copy of the folder asked in the program whose first copy holds the gate (the person
// pressing "Copia" again while the first one draws its windows) is refused at once, saying so:
// it would wait for ever for the gate its own first copy holds, and keep every desk's saves
// waiting behind it. Once the first copy ends, the gate is free: the refused one left nothing.
TEST_F(SaveGateTest, ASecondCopyAskedWhileThisProgramsFirstHoldsTheGateIsRefusedAtOnce)
{
    const bool ended = ambtest::endsWithin(10000, [&] {
        vb::Err err;
        std::optional<vb::CopyGate> first;
        first.emplace(err, company, lock, "copia di backup", waitText, savesText);
        if (!first->held())
            return false;
        vb::Err second;
        {
            const vb::CopyGate again(second, company, lock, "duplicazione", waitText, savesText);
            if (again.held() || again.refusal() != vb::CopyGate::Refusal::OwnCopy)
                return false;
        }
        const bool said =
            second.file() == company &&
            second.description().find("in questo programma è già in corso una copia") == 0 &&
            second.description().find("nulla è stato copiato") != std::string::npos;
        first.reset();
        // Another desk's save goes on at once, and a copy after it has the gate.
        vb::setGateNote([&](const std::string& text) {
            if (!text.empty())
                ambtest::markStep(steps + "/attesa");
        }, 0);
        const auto desks = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                const vb::SaveSpan span;
                return write(company + "/ambrelo.fte", "testata");
            }
            return true;
        });
        vb::Err third;
        const vb::CopyGate after(third, company, lock, "copia di backup", waitText, savesText);
        return said && desks.first && desks.second && after.held() &&
               !std::filesystem::exists(steps + "/attesa");
    });
    EXPECT_TRUE(ended) << "the second copy waited for the first one, or was not said";
}

// Three desks, a copy between two saves that contend for one lock: desk B holds the gate and is
// about to lock the DDT register; desk A's copy waits for B; desk C, starting after the copy
// began to wait, waits for the gate before it locks the register, so that B has the lock, B's
// save ends, the copy is made whole without C's save, and C's save goes on after it. C is told
// the name of the copy it waits for, the copy still waiting.
TEST_F(SaveGateTest, AThirdDesksSaveWaitsForAWaitingCopyBeforeItTakesALockAndBothSavesAreStored)
{
    constexpr int recordLength = 100;
    const std::string register_ = company + "/ambrelo.bol";
    putBytes("ambaz0.000/ambrelo.bol", std::string(2 * recordLength, ' '));
    // A save of record `n` of the register under the lock of its first record, as the DDT
    // programs lock a DDT before they write it.
    const auto saveRecord = [&](long n, const std::string& text) {
        vb::Err err;
        vb::RandomFile bol(err, recordLength);
        if (!bol.open(register_))
            return false;
        const vb::FileLock held(bol, 0, recordLength);
        std::string record = text;
        record.resize(recordLength, ' ');
        const bool stored = held.locked() && bol.write(n, record);
        if (err)
            err.dismiss("the result says it");
        return stored;
    };
    std::string copied;
    bool cInCopy = true;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 1) {
            // Desk A: the copy, once B holds the gate.
            if (!ambtest::waitForStep(steps + "/b"))
                return false;
            vb::setGateNote(
                [&](const std::string& text) {
                    if (!text.empty())
                        ambtest::markStep(steps + "/a-attende");
                },
                0);
            vb::Err err;
            const vb::CopyGate gate(err, company, lock, "copia di prova", waitText, savesText);
            if (!gate.held())
                return false;
            copied = read(register_);
            cInCopy = std::filesystem::exists(company + "/c");
            return true;
        }
        const auto desks = ambtest::inTwoProcesses([&](int inner) {
            if (inner == 1) {
                // Desk B: holds the gate, then locks the register once C waits.
                const vb::SaveSpan span;
                return write(company + "/ambrelo.fte", "testata di B") &&
                       ambtest::markStep(steps + "/b") &&
                       ambtest::waitForStep(steps + "/c-attende") && saveRecord(1, "DDT di B");
            }
            // Desk C: its save starts once the copy waits.
            if (!ambtest::waitForStep(steps + "/a-attende"))
                return false;
            std::string note;
            vb::setGateNote(ambtest::firstNoteMarks(steps + "/c-attende", note), 0);
            const vb::SaveSpan span;
            return saveRecord(2, "DDT di C") && write(company + "/c", "C") &&
                   note == waitText + " (copia di prova: " + vb::deskName() + ")";
        });
        return desks.first && desks.second;
    });
    EXPECT_TRUE(done.first) << "the copy was not made";
    EXPECT_TRUE(done.second) << "a save was not stored, or C was not told the copy's name";
    EXPECT_EQ(copied.substr(0, 8), "DDT di B") << "the copy does not hold B's save whole";
    EXPECT_FALSE(cInCopy) << "C's save went into the folder while the copy waited for it";
    const std::string stored = read(register_);
    EXPECT_EQ(stored.substr(0, 8), "DDT di B");
    EXPECT_EQ(stored.substr(recordLength, 8), "DDT di C");
}

// A wait for the gate that lasts can be given up: a save waiting for a copy another desk does
// not end, and a copy waiting for a save another desk does not end. The save's change is not
// made, nor any other of its span, and says that nothing was saved, naming the copy and its
// desk; the copy is not made, and says that nothing was copied, naming the desk of the save.
// Both end while the other desk still holds the gate.
TEST_F(SaveGateTest, AWaitThatLastsIsGivenUpNamingTheDeskThatHoldsTheGate)
{
    struct Case
    {
        const char* what;
        bool copyWaits; // the copy waits for the save (else the save for the copy)
        std::string note;
        std::string said;
    };
    const std::string desk = vb::deskName();
    const Case cases[] = {
        {"save waiting for a copy", false, waitText + " (copia di prova: " + desk + ")",
         "attesa abbandonata della copia degli archivi in corso (copia di prova: " + desk +
             "): nulla è stato salvato"},
        {"copy waiting for a save", true, savesText + " (" + desk + ")",
         "attesa abbandonata dei salvataggi in corso (" + desk + "): nulla è stato copiato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(steps);
        std::filesystem::create_directories(steps);
        std::filesystem::remove(company + "/ambrelo.fte");
        std::string note;
        std::string said;
        bool heldMeanwhile = false;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                // The desk that does not end: it lets the gate go only once the other gave up,
                // or after a while.
                const auto holdOn = [&] {
                    return ambtest::markStep(steps + "/tiene") &&
                           (ambtest::waitForStep(steps + "/rinuncia", 8000) || true) &&
                           ambtest::markStep(steps + "/lascia");
                };
                if (c.copyWaits) {
                    const vb::SaveSpan span;
                    return write(company + "/f1", "righe") && holdOn();
                }
                vb::Err err;
                const vb::CopyGate gate(err, company, lock, "copia di prova", waitText, savesText);
                return gate.held() && holdOn();
            }
            if (!ambtest::waitForStep(steps + "/tiene"))
                return false;
            vb::setGateNote([&](const std::string& text) {
                if (!text.empty())
                    note = text;
            }, 0);
            vb::setGateGiveUp([&] { return !note.empty(); });
            bool gaveUp = false;
            if (c.copyWaits) {
                vb::Err err;
                const vb::CopyGate gate(err, company, lock, "copia di prova", waitText, savesText);
                gaveUp = !gate.held() && gate.refusal() == vb::CopyGate::Refusal::GivenUp;
                said = err ? err.description() : std::string();
            } else {
                const vb::SaveSpan span;
                vb::Err err;
                gaveUp = !vb::writeFile(err, company + "/ambrelo.fte", "testata");
                said = err ? err.description() : std::string();
                // The span's next change is refused at once too.
                vb::Err again;
                gaveUp = gaveUp && !vb::writeFile(again, company + "/ambrelo.ftx", "altro");
                if (again)
                    again.dismiss("the first refusal is the one looked at");
            }
            heldMeanwhile = !std::filesystem::exists(steps + "/lascia");
            ambtest::markStep(steps + "/rinuncia");
            return gaveUp;
        });
        EXPECT_TRUE(done.first) << "the wait was not given up";
        EXPECT_TRUE(done.second);
        EXPECT_TRUE(heldMeanwhile) << "the wait ended only once the other desk let the gate go";
        EXPECT_EQ(note, c.note);
        EXPECT_EQ(said, c.said);
        EXPECT_FALSE(std::filesystem::exists(company + "/ambrelo.fte"));
    }
}

} // namespace
