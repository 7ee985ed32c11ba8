// The archive volumes of a company made while another desk saves or rewrites it.
#include "assistance/ambfa/older_client.h"

#include "common/archives/company_use.h"
#include "common/testing/copy_at_each_change.h"
#include "common/testing/issue_while_copying.h"
#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"

#include <filesystem>

namespace {

class VolumesWhileSaving : public ambtest::InstallationTest
{
protected:
    std::string volume(int k) const { return root() + "/ambwin/amb" + std::to_string(k) + ".bak"; }
    // The files of volume 1 restored into `out` by the service's reader.
    bool restore(const std::string& out) const
    {
        std::filesystem::create_directories(out);
        const ambtest::CommandOutput run =
            ambtest::runCommand(std::string(ambtest::systemPython) + " '" + AMBFA_TEST_DATA +
                                "/../restore_volumes.py' '" + out + "' '" + volume(1) + "'");
        return run.status == 0;
    }
};

// The other desk issues invoice 2 of DDT 1 once the volumes' counters file is taken, before the
// next file: the volumes restored hold every counted invoice whole and DDT 1 marked by the
// invoice that billed it, or by its header past the count (a lost save).
TEST_F(VolumesWhileSaving, VolumesMadeWhileAnotherDeskIssuesRestoreACompanyACrashCouldLeave)
{
    AMB_NEED_TOOLS(ambtest::systemPython);
    ambtest::IssueWhileCopying race(install());
    ASSERT_TRUE(race.layCompany());
    ambfa::Volumes v;
    const bool ran = race.run([&](const std::function<void()>& issueNow) {
        v = ambfa::creabackup(install(), "000", [&] { issueNow(); });
    });
    ASSERT_TRUE(ran) << "the other desk issued no invoice while the volumes were made";
    EXPECT_EQ(v.failure, "");
    const std::string out = root() + "/ricevuti";
    ASSERT_TRUE(restore(out));
    // The volumes hold the archives, not the rows files.
    EXPECT_EQ(ambtest::IssueWhileCopying::tornIn(out, false), "");
}

// The volumes made while another desk's save is stopped at each of its changes in turn
// (copy_at_each_change.h) wait for the save to end, and, restored by the service's reader, hold
// every archive the save touches as before it or as it left them.
TEST_F(VolumesWhileSaving, VolumesStartedAtAnyChangeOfAnotherDesksSaveHoldThatSaveWholeOrNotAtAll)
{
    AMB_NEED_TOOLS(ambtest::systemPython);
    const std::string out = root() + "/ricevuti";
    ambfa::Volumes v;
    const ambtest::CopyRoute volumes{
        "archive volumes",
        [&] {
            std::filesystem::remove_all(out);
            v = {};
        },
        [&] { v = ambfa::creabackup(install(), "000", [] {}); },
        [&] {
            EXPECT_EQ(v.failure, "");
            EXPECT_TRUE(restore(out)) << "the volumes cannot be read back";
            return ambtest::filesIn(out);
        },
        // The volumes hold the archives, not the rows files.
        [](const std::string& name) { return name.rfind("ambrelo.", 0) == 0; }};
    const ambtest::CopyAtEachChange saves(install());
    for (const ambtest::CopyAtEachChange::Save& save : saves.saves())
        saves.judge(save, {volumes});
}

// While the volumes are made no work that rewrites the company can have it alone; while such
// work has it, no volume is made and the failure says why.
TEST_F(VolumesWhileSaving, TheVolumesHoldTheCompanyAndNoneIsMadeOfACompanyBeingRewritten)
{
    const std::string counters = companyFile("ambrelo.tot");
    writeBytes(counters, std::string(600, '\0'));
    writeBytes(companyFile("ambrelo.cli"), "ROSSI");
    bool tried = false;
    ambfa::Volumes v = ambfa::creabackup(install(), "000", [&] {
        if (std::exchange(tried, true))
            return;
        vb::Err err;
        const vb::FileLock alone = amb::archives::companyAlone(err, counters);
        EXPECT_FALSE(alone.locked()) << "work that rewrites the company started under the copy";
        if (!alone.locked())
            err.dismiss("expected: the volumes hold the company");
    });
    EXPECT_TRUE(tried);
    EXPECT_EQ(v.failure, "");
    EXPECT_FALSE(v.refused);

    std::filesystem::remove(volume(1));
    vb::Err err;
    const vb::FileLock alone = amb::archives::companyAlone(err, counters);
    ASSERT_TRUE(alone.locked());
    v = ambfa::creabackup(install(), "000", [] {});
    EXPECT_TRUE(v.refused);
    EXPECT_EQ(v.failure.rfind("Gli archivi della ditta 000 sono in corso di riscrittura", 0), 0u)
        << v.failure;
    EXPECT_FALSE(std::filesystem::exists(volume(1)));
}

} // namespace
