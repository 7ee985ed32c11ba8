#pragma once
// The account codes check of customers or suppliers on a new user's demo installation, on the Qt
// host, for the tests of both programs: every demo party's account in the chart, a name range of
// the first party alone typed, and the list made a PDF that qpdf accepts and that shows the
// title and the party.

#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/codescheck/codes_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"

#include <QTest>

#include <string>
#include <vector>

namespace reportstest {

template <class P> class DemoCodesCheckQt : public ambdemo::testing::DemoTest
{
protected:
    void checkAndPrint(amb::codescheck::CodesCheck& (P::*window)(), const std::string& pdfName,
                       const std::string& title)
    {
        AMB_NEED_TOOLS("pdftotext", "qpdf");
        makeDemo();
        std::vector<std::string> asked;
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
        P program(host, install, args());
        program.start();
        std::vector<std::string> pdfs;
        program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
        amb::codescheck::CodesCheck& w = (program.*window)();
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        ASSERT_GT(w.righe(), 1);
        for (int r = 1; r < w.righe(); ++r)
            EXPECT_FALSE(vb::trim(w.elenco.textMatrix(r, 2)).empty()) << w.elenco.textMatrix(r, 0);
        const std::string first = vb::trim(w.elenco.textMatrix(1, 0));
        qthost::testing::typeText(host, w.t_inizio, first.c_str());
        qthost::testing::typeText(host, w.t_fine, first.c_str());
        qthost::testing::click(host, w.bottone[4]);
        EXPECT_EQ(w.righe(), 2);
        qthost::testing::click(host, w.bottone[1]);
        ASSERT_EQ(pdfs.size(), 1u);
        EXPECT_NE(pdfs[0].find(pdfName), std::string::npos);
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
        const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
        for (const std::string& t : {title, first})
            EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
    }
    qthost::testing::TestQtHost host;
};

} // namespace reportstest
