#pragma once
// The communication program's Qt tests on a new user's demo installation: the program made as
// the main program's menu starts it ("Contabilità", "Comunicazioni fiscali", "Spesometro").

#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "platform/vb/process.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/program.h"

#include <memory>

namespace ambtest {

class DemoDopeQtTest : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // The program on the command line of the menu's entry, not started yet; null when the
    // menu has no such entry.
    std::unique_ptr<ambdope::Program> fromMenu()
    {
        return ambrelo::testing::programFromMenu<ambdope::Program>(
            host, install, {"Contabilità", "Comunicazioni fiscali", "Spesometro"});
    }
    // The same, started, with its main window active.
    std::unique_ptr<ambdope::Program> startFromMenu()
    {
        std::unique_ptr<ambdope::Program> program = fromMenu();
        if (program) {
            program->start();
            EXPECT_NE(qthost::testing::activate(host, program->ambdope()), nullptr);
        }
        return program;
    }
    qthost::testing::TestQtHost host;
};

} // namespace ambtest
