#pragma once
// The goods-granted program's Qt tests on a new user's demo installation: the program made as
// the main program's menu starts it ("Contabilità", "Comunicazioni fiscali", "Comunicazione
// beni concessi ai soci/familiari").

#include "platform/qt/tests/test_qt_host.h"
#include "platform/vb/process.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambdben/program.h"

#include <memory>

namespace ambtest {

class DemoGoodsQtTest : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // The program on the command line of the menu's entry, not started yet; null when the
    // menu has no such entry.
    std::unique_ptr<ambdben::Program> fromMenu()
    {
        const std::string line = ambrelo::testing::menuCommandLine(
            host, install,
            {"Contabilità", "Comunicazioni fiscali", "Comunicazione beni concessi ai soci/familiari"});
        EXPECT_FALSE(line.empty());
        if (line.empty())
            return nullptr;
        return std::make_unique<ambdben::Program>(host, install,
                                                  vb::splitCommandLine(line).arguments);
    }
    qthost::testing::TestQtHost host;
};

} // namespace ambtest
