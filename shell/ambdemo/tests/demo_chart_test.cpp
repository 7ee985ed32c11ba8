// The demo's chart of accounts as the chart-of-accounts program shows it: every account stands
// under a named ledger of a named group, the integrity check finds nothing to correct and the
// standard chart adds no account twice.
#include "accounting/ambpia/ambpia.h"
#include "accounting/ambpia/program.h"
#include "common/launch/launch.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

// Fixture that gives the test a demo company built from scratch in a temporary folder named after
// the process, so that two runs side by side don't share files.
class DemoChart : public ::testing::Test
{
protected:
    DemoChart()
        : root(std::filesystem::temp_directory_path() /
               ("ambdemo-chart-" + std::to_string(::getpid()))),
          install(root.string())
    {
    }
    void SetUp() override
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        const auto outcome = ambdemo::makeDemoInstallation(install);
        ASSERT_EQ(outcome.result, ambdemo::DemoResult::Created) << outcome.failure;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Must stay declared before install: members are initialised in declaration order, and install
    // is built from this path.
    const std::filesystem::path root;
    const vb::Installation install;
};

TEST_F(DemoChart, EveryAccountIsListedUnderItsLedgerAndTheChartNeedsNoCorrection)
{
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambpia::Program program(host, install,
                            amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
    program.start();
    ambpia::Ambpia& w = program.ambpia();
    // Rows start at 1, and those with a blank code column are passed over, so the set holds
    // account codes alone.
    std::set<std::string> listed;
    for (int r = 1; r < w.righepiano(); ++r)
        if (!vb::trim(w.elenco.textMatrix(r, ambpia::colonnaCodice)).empty())
            listed.insert(w.elenco.textMatrix(r, ambpia::colonnaCodice));
    const size_t accounts = w.indiceconti().size();
    EXPECT_GT(accounts, 7u);
    for (const ambpia::VoceIndice& v : w.indiceconti())
        EXPECT_EQ(listed.count(ambpia::codicemostrato(v.codice)), 1u) << v.codice;
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "01 Immobilizzazioni");

    // The answer is queued before the click, because the question is asked and answered within it.
    host.answerNext(forms::MsgResult::Yes);
    w.bottone[ambpia::bottoneVerifica].click();
    EXPECT_EQ(host.lastMessage().text, "Nessun errore rilevato");
    host.answerNext(forms::MsgResult::Yes);
    w.bottone[ambpia::bottonePianoStandard].click();
    EXPECT_EQ(w.indiceconti().size(), accounts);
    // Two answered questions and the check's result make three, so neither the program's start nor
    // the end of the standard chart may show a message of its own.
    EXPECT_EQ(host.messages().size(), 3u);
}

} // namespace
