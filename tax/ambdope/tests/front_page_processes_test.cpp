// Two communication programs storing the front page at once, each through its window ("Indietro"
// after typing the supplier's name): every read of `ambrelo.tlx` in between finds one whole
// page of one of them, and the page left at the end is one program's last, whole.

#include "tax/ambdope/tests/ambdope_fixture.h"

#include "common/archives/communication_front_page.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/textfile.h"

#include <string>
#include <vector>

namespace {

constexpr int giri = 60;

class FrontPageProcesses : public ambtest::DopeProgram
{
protected:
    std::string nome(int process, int giro) const
    {
        return "PROCESSO " + std::to_string(process) + " GIRO " + std::to_string(giro);
    }
    std::vector<std::string> pagina()
    {
        vb::Err err;
        std::vector<std::string> lines =
            vb::readTextFile(err, companyFile(amb::archives::fileFrontespizio));
        err.dismiss("a page that cannot be read is the fault the caller says");
        return lines;
    }
    // The fault of a page read back: not whole, or not one program's.
    std::string fault(const std::vector<std::string>& p)
    {
        if (static_cast<int>(p.size()) != amb::archives::righeFrontespizio)
            return std::to_string(p.size()) + " lines";
        if (p[1].rfind("PROCESSO ", 0) != 0)
            return "name line " + p[1];
        return {};
    }
    // One program storing its page `giri` times, each store read back at once.
    bool store(int process)
    {
        startProgram();
        for (int giro = 1; giro <= giri; ++giro) {
            form().bottone[ambdope::bottoneFrontespizio].click();
            form().Text2[1].setText(nome(process, giro));
            form().bottone[ambdope::bottoneIndietro].click();
            const std::string f = fault(pagina());
            if (!f.empty()) {
                ADD_FAILURE() << "process " << process << " round " << giro << ": " << f;
                return false;
            }
        }
        return true;
    }
};

} // namespace

TEST_F(FrontPageProcesses, TwoProgramsStoringTheFrontPageLeaveOneWholePage)
{
    const auto done = ambtest::inTwoProcesses([&](int process) { return store(process); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const std::vector<std::string> p = pagina();
    EXPECT_EQ(fault(p), "");
    ASSERT_GT(p.size(), 1u);
    EXPECT_TRUE(p[1] == nome(1, giri) || p[1] == nome(2, giri)) << p[1];
}
