#pragma once
// The communication program's launch arguments as the main program's menu gives them
// ("Contabilità", "Comunicazioni fiscali", "Spesometro"), for the Qt tests on the demo.

#include "platform/qt/tests/test_qt_host.h"
#include "platform/vb/installation.h"
#include "platform/vb/process.h"
#include "shell/ambrelo/testing/menu_start.h"

#include <gtest/gtest.h>

#include <string>

namespace ambtest {

// Empty, the test failing, when the menu has no such entry.
inline std::string dopeMenuArguments(qthost::testing::TestQtHost& host,
                                     const vb::Installation& install)
{
    const std::string line = ambrelo::testing::menuCommandLine(
        host, install, {"Contabilità", "Comunicazioni fiscali", "Spesometro"});
    EXPECT_FALSE(line.empty());
    return line.empty() ? std::string() : vb::splitCommandLine(line).arguments;
}

} // namespace ambtest
