// The demo's warehouse register as the register program lists it.
#include "common/launch/launch.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/program.h"
#include "shell/ambdemo/demo_installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

TEST(DemoWarehouse, TheRegisterListsTheReceiptsAndTheCancelledCorrection)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("ambdemo-warehouse-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const vb::Installation install(root.string());
    const auto outcome = ambdemo::makeDemoInstallation(install);
    ASSERT_EQ(outcome.result, ambdemo::DemoResult::Created) << outcome.failure;
    {
        ambtest::HeadlessHost host;
        ambmag::Program program(host, install,
                                amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
        program.start();
        ambmag::Ambmag& list = program.ambmag();
        ASSERT_TRUE(list.visible());
        const int last = list.righeelenco() - 1;
        ASSERT_GE(last, 3);
        // The DDT's issues come first; the demo's own movements close the list.
        auto cell = [&](int r, int c) { return vb::trim(list.elenco.textMatrix(r, c)); };
        EXPECT_EQ(cell(last, ambmag::colonnaMovimento), "Movimento annullato");
        EXPECT_EQ(cell(last - 1, ambmag::colonnaMovimento), "Carico manuale");
        EXPECT_EQ(cell(last - 1, ambmag::colonnaCarico), "30,00");
        EXPECT_EQ(cell(last - 2, ambmag::colonnaCarico), "50,00");
        EXPECT_TRUE(host.messages().empty());
    }
    std::filesystem::remove_all(root);
}
