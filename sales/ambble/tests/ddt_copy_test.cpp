// A copy of the company taken while another desk deletes a DDT from the register window.

#include "sales/ambble/tests/ambble_fixture.h"

#include "common/archives/company_copy.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/stop_at_change.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/save_gate.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using forms::MsgResult;

constexpr double link45 = 45367.4375;

// A copy of the company as every copy route takes it (archives::takeInCopyOrder), into `to`.
bool copyCompany(const std::string& from, const std::string& to)
{
    fs::create_directories(to);
    vb::Err err;
    const bool copied = amb::archives::takeInCopyOrder(
        err, from, "copia di prova",
        [&]() -> std::optional<std::vector<std::string>> {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(from))
                if (e.is_regular_file())
                    names.push_back(e.path().filename().string());
            return names;
        },
        [&](const std::string& name) {
            vb::Err fileErr;
            const std::string bytes = vb::readFile(fileErr, from + "/" + name);
            return !fileErr && vb::writeFile(fileErr, to + "/" + name, bytes);
        });
    if (err)
        err.dismiss("the copy's result says it");
    return copied;
}

} // namespace

// The other desk deletes DDT 45 with its movement from the register window (the register's
// deleted mark, the movement cancelled, the stock given back), stopped at each of its changes
// in turn while this desk copies the company: the copy waits for the deletion to end and holds
// the register, the movements and the articles as they were before it or as it left them.
TEST_F(DdtProgram, ACopyTakenAtAnyChangeOfADeletionAtAnotherDeskHoldsItWholeOrNotAtAll)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 7, 3, 30);
    putDdt(1, 45, "20240316", 1, 6, link45);
    putMovement(1, link45, 1, 3, 10);
    const std::string folder = install().companyFolder(0);
    const std::string copy = root() + "/copia";
    const auto prepare = [&] {
        startProgram();
        clickRecord(1);
        host.answerNext(MsgResult::Yes, "Confermi l'eliminazione dei DDT?");
    };
    const auto deletion = [&] {
        registro().bottone[ambble::bottoneElimina].click();
        return ddt(1).eliminato == 1;
    };
    const std::map<std::string, std::string> before = ambtest::filesIn(folder);
    const ambtest::FolderSnapshot untouched(folder);
    const int count = ambtest::changesOf(prepare, deletion);
    ASSERT_GT(count, 2);
    const std::map<std::string, std::string> after = ambtest::filesIn(folder);
    ASSERT_NE(after.at("ambrelo.bol"), before.at("ambrelo.bol"));
    ASSERT_NE(after.at("ambrelo.mag"), before.at("ambrelo.mag"));
    ASSERT_NE(after.at("ambrelo.art"), before.at("ambrelo.art"));
    const std::string steps = root() + "/passi";
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("copy started at change " + std::to_string(n));
        untouched.putBack();
        fs::remove_all(copy);
        fs::remove_all(steps);
        fs::create_directories(steps);
        bool waited = false;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                prepare();
                ambtest::stopAtChange(n, steps);
                return deletion();
            }
            if (!ambtest::waitForStep(steps + "/ferma"))
                return false;
            const vb::GateNote shown = vb::setGateNote(
                [&](const std::string& text) {
                    waited = waited || !text.empty();
                    ambtest::markStep(steps + "/via");
                },
                0);
            const bool copied = copyCompany(folder, copy);
            vb::setGateNote(shown);
            return ambtest::markStep(steps + "/via") && copied;
        });
        ASSERT_TRUE(done.first);
        ASSERT_TRUE(done.second) << "the other desk's deletion did not end";
        EXPECT_TRUE(waited) << "the copy did not wait for the deletion under way";
        const std::map<std::string, std::string> copied = ambtest::filesIn(copy);
        std::map<std::string, std::string> asBefore;
        std::map<std::string, std::string> asAfter;
        std::map<std::string, std::string> held;
        for (const char* name : {"ambrelo.bol", "ambrelo.mag", "ambrelo.art", "ambrelo.tot"}) {
            asBefore[name] = before.at(name);
            asAfter[name] = after.at(name);
            held[name] = copied.count(name) ? copied.at(name) : std::string();
        }
        EXPECT_TRUE(held == asBefore || held == asAfter) << "the copy holds the deletion half made";
    }
}
