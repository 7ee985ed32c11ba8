#include "shell/ambdemo/demo_installation.h"

#include "common/archives/companies.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

class DemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path() /
               ("ambdemo-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(DemoTest, MakesCompanyZeroWithCustomersOnAnEmptyRoot)
{
    const vb::Installation install(root.string());
    ASSERT_EQ(ambdemo::makeDemoInstallation(install), ambdemo::DemoResult::Created);

    amb::archives::CompaniesList list;
    ASSERT_TRUE(list.read(install.programFile("ambrelo.azi")));
    EXPECT_FALSE(list.isFree(0));
    EXPECT_EQ(amb::archives::CompaniesList::split(list.line(0)).name, "AZIENDA DIMOSTRATIVA SRL");
    EXPECT_TRUE(list.isFree(1));
    EXPECT_TRUE(vb::fileExists(install.companyFile(0, "ambrelo.tot")));

    vb::Err err;
    EXPECT_EQ(vb::fileLength(err, install.companyFile(0, "ambrelo.cli")), 4 * 752);
    vb::Archive<amb::records::RecCliente> cli(err);
    ASSERT_TRUE(cli.open(install.companyFile(0, "ambrelo.cli")));
    EXPECT_EQ(vb::trim(cli.get(1).ragsoc1), "ROSSI MARIO");
}

TEST_F(DemoTest, LeavesAnExistingInstallationAlone)
{
    const vb::Installation install(root.string());
    ASSERT_EQ(ambdemo::makeDemoInstallation(install), ambdemo::DemoResult::Created);
    vb::Err err;
    const std::string before = vb::readFile(err, install.programFile("ambrelo.azi"));
    EXPECT_EQ(ambdemo::makeDemoInstallation(install), ambdemo::DemoResult::AlreadyThere);
    EXPECT_EQ(vb::readFile(err, install.programFile("ambrelo.azi")), before);
    EXPECT_EQ(vb::fileLength(err, install.companyFile(0, "ambrelo.cli")), 4 * 752);
}

} // namespace
