#pragma once
// The goods-granted program's Qt tests on a new user's demo installation: the program made as
// the main program's menu starts it.

#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambdben/program.h"

#include <memory>

namespace ambtest {

class DemoGoodsQtTest : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // The program of "Contabilità", "Comunicazioni fiscali", "Comunicazione beni concessi ai
    // soci/familiari", not started yet; null when the menu has no such entry.
    std::unique_ptr<ambdben::Program> fromMenu()
    {
        return ambrelo::testing::programFromMenu<ambdben::Program>(
            host, install,
            {"Contabilità", "Comunicazioni fiscali",
             "Comunicazione beni concessi ai soci/familiari"});
    }
    qthost::testing::TestQtHost host;
};

} // namespace ambtest
