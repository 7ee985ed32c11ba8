// The register settings saved at once through the windows of the two programs that carry
// them, the VAT program and the annual communication, each in its own process, while a third
// process reads the two files again and again: every read meets one whole save (the 96 flag
// lines and the three heading lines of one save), and each window opens again on a whole file.
//
// Each program owns rows of its own: the VAT program the sales exemptions and sales capital
// goods of entries 1 to 8, the communication the purchase ones. A save flips its own rows
// together (all "Esente" with capital goods ticked, or all "Non imponibile" with capital goods
// unticked) and writes the other's rows as its window read them, so a whole file is one of
// four; the entries the windows never change keep their marks.

#include "common/ambivai/ambivai.h"
#include "common/archives/vat_register_settings.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/textfile.h"
#include "tax/ambdiva/ambdiva.h"
#include "tax/ambdiva/program.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/program.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::archives::FlagCodiciIva;

constexpr int rounds = 200;

// 0 the VAT program's rows (sales), 1 the communication's (purchases).
enum Lato : int { vendite = 0, acquisti = 1 };

// The flags file with the VAT program's rows in state `v` and the communication's in `a`:
// state 0 "Esente" and capital goods, state 1 "Non imponibile" and no capital goods. The
// entries no save changes carry marks of their own.
FlagCodiciIva flags(int v, int a)
{
    FlagCodiciIva f;
    for (std::size_t n = 1; n <= 16; ++n) {
        f.flagaliquote[n] = {"3", "3", "7", "7"};
        f.flagesenzioni[n] = {"7", "7"};
    }
    for (std::size_t n = 1; n <= 8; ++n) {
        f.flagesenzioni[n][vendite] = v == 0 ? "1" : "2";
        f.flagesenzioni[n][acquisti] = a == 0 ? "1" : "2";
        f.flagaliquote[n][FlagCodiciIva::beniStrumentaliVendite] = v == 0 ? "1" : "0";
        f.flagaliquote[n][FlagCodiciIva::beniStrumentaliAcquisti] = a == 0 ? "1" : "0";
    }
    return f;
}

// Empty when `lines` are the lines of one of the four whole flags files.
std::string flagsFault(const std::vector<std::string>& lines)
{
    for (int v = 0; v < 2; ++v)
        for (int a = 0; a < 2; ++a) {
            const auto whole = flags(v, a).righe();
            if (std::vector<std::string>(whole.begin(), whole.end()) == lines)
                return {};
        }
    return "ambrelo.ilx of " + std::to_string(lines.size()) + " lines, not one whole save";
}

std::string heading(const std::string& who, int line)
{
    return who + " riga " + std::to_string(line);
}

// Empty when `lines` are the three heading lines of one save.
std::string headingsFault(const std::vector<std::string>& lines)
{
    const std::string suffix = " riga 1";
    if (lines.size() != 3 || lines[0].size() < suffix.size() ||
        lines[0].compare(lines[0].size() - suffix.size(), suffix.size(), suffix) != 0)
        return "ambrelo.itv of " + std::to_string(lines.size()) + " lines, not one whole save";
    const std::string who = lines[0].substr(0, lines[0].size() - suffix.size());
    if (lines[1] != heading(who, 2) || lines[2] != heading(who, 3))
        return "ambrelo.itv mixes saves: " + lines[0] + " / " + lines[1] + " / " + lines[2];
    return {};
}

class SettingsWindows : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        vb::Err err;
        ASSERT_TRUE(flags(0, 0).scrivi(err, companyFile("ambrelo.ilx")));
        writeText(companyFile("ambrelo.itv"), {heading("inizio", 1), heading("inizio", 2),
                                               heading("inizio", 3)});
    }
    std::string step(const char* name) const { return root() + "/" + name; }

    // Both files read through the suite's text reader: the first fault, empty when both whole.
    std::string readFault() const
    {
        vb::Err err;
        const auto ilx = vb::readTextFile(err, companyFile("ambrelo.ilx"));
        if (err)
            return "ambrelo.ilx unreadable: " + err.description();
        std::string fault = flagsFault(ilx);
        const auto itv = vb::readTextFile(err, companyFile("ambrelo.itv"));
        if (err)
            return "ambrelo.itv unreadable: " + err.description();
        return fault.empty() ? headingsFault(itv) : fault;
    }

    // The rounds of one program: the settings opened from its main window (`open`), checked
    // whole as the window shows them, the headings typed, its own rows flipped, saved with the
    // button. The rounds begin once both programs are started (`name`, `other`).
    template <class P>
    bool saveRounds(const char* name, const char* other, Lato lato,
                    const std::function<void(P&)>& open)
    {
        ambtest::HeadlessHost host;
        std::unique_ptr<P> p;
        ambtest::startModule(p, host, install(), {}, ambtest::Messages::Acknowledged);
        host.clearMessages();
        if (!ambtest::markStep(step(name)) || !ambtest::waitForStep(step(other)))
            return false;
        amb::ambivai::Ambivai& w = p->ambivai();
        auto fault = [&](int round, const std::string& what) {
            ADD_FAILURE() << name << " round " << round << ": " << what;
            return false;
        };
        auto shownWhole = [&](int round) {
            open(*p);
            if (!w.visible())
                return fault(round, "the settings window did not open");
            const auto shown = w.flag().righe();
            std::string f = flagsFault({shown.begin(), shown.end()});
            if (f.empty())
                f = headingsFault({w.Text1[0].text(), w.Text1[1].text(), w.Text1[2].text()});
            return f.empty() || fault(round, "opened on " + f);
        };
        for (int round = 0; round < rounds; ++round) {
            if (!shownWhole(round))
                return false;
            const std::string who = std::string(name) + " " + std::to_string(round);
            for (int k = 0; k < 3; ++k) {
                w.Text1[k].setText("");
                w.Text1[k].type(heading(who, k + 1));
            }
            const bool nonImponibile = round % 2 == 0;
            for (int r = 0; r < 8; ++r) {
                const int box = r + 8 * lato;
                (nonImponibile ? w.nonimpo[box] : w.esente[box]).setValue(1);
                w.esente[32 + box].setValue(nonImponibile ? 0 : 1);
            }
            w.bottone[amb::ambivai::bottoneSalva].click();
            if (w.visible())
                return fault(round, "the save did not close the window");
            if (!host.messages().empty())
                return fault(round, "said " + host.messages().front().text);
        }
        // The last save's own rows and headings are the ones the window shows now, unless the
        // other program saved after it.
        if (!shownWhole(rounds))
            return false;
        w.bottone[amb::ambivai::bottoneChiudi].click();
        return true;
    }
};

} // namespace

TEST_F(SettingsWindows, TwoProgramsSavingThroughTheirWindowsLeaveEveryReadOneWholeSave)
{
    // The reader: reads both files until the two programs are done, and once more after.
    const std::string faultFile = step("lettore");
    const pid_t reader = fork();
    ASSERT_NE(reader, -1);
    if (reader == 0) {
        std::string fault;
        int reads = 0;
        ambtest::repeatUntilStep(step("fatto"), [&] {
            fault = readFault();
            ++reads;
            return fault.empty();
        });
        if (fault.empty() && reads > 1)
            _exit(0);
        writeBytes(faultFile, fault.empty() ? "no read" : fault);
        _exit(1);
    }
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 1)
            return saveRounds<ambiva::Program>("ambiva", "ambdiva", vendite, [](ambiva::Program& p) {
                p.ambiva().bottone[ambiva::bottoneImpostazioni].click();
            });
        return saveRounds<ambdiva::Program>(
            "ambdiva", "ambiva", acquisti, [](ambdiva::Program& p) {
                p.ambdiva().bottone[ambdiva::bottoneImpostazioni].click();
            });
    });
    EXPECT_TRUE(ambtest::markStep(step("fatto")));
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readBytes(faultFile);
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(readFault(), "");
}
