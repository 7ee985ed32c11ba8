#pragma once
// A list program on a new user's demo installation under the Qt host:
//
//     class DemoReceivedScheduleQt : public ambtest::DemoListQt<ambstfd::Program> {};
//     auto& w = start();                          // the demo made, the program started
//
// and the walk of its list (common/invoicelists/testing/list_walk_qt.h).

#include "common/invoicelists/testing/list_walk_qt.h"
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <memory>
#include <string>
#include <vector>

namespace ambtest {

// The demo made and P started on it, every box answered Yes, its PDFs made by the suite's
// converter into `pdfs`; P's main window.
template <class P> class DemoListQt : public ambdemo::testing::DemoTest
{
protected:
    auto& start()
    {
        makeDemo();
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
        program = std::make_unique<P>(host, install, args());
        program->start();
        program->runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
        return program->window();
    }
    void click(forms::Control& c) { qthost::testing::click(host, c); }

    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    std::vector<std::string> pdfs;
    std::unique_ptr<P> program;
};

} // namespace ambtest
