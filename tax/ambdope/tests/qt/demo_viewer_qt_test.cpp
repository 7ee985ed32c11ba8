// The viewer on a new user's demo installation, on the Qt host: the telematic file just
// written by "Crea file" into a folder of the person's choice, opened in "Verifica file
// telematico", shows its supplier, its front page, the analytic documents and the closing
// counts of the file.
#include "platform/qt/tests/test_qt_host.h"
#include "tax/ambdope/tests/qt/demo_dope.h"
#include "tax/ambdope/tests/qt/dialog_answers.h"
#include "tax/ambdope/tests/qt/folder_panel.h"

#include "platform/vb/files.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/ambivav.h"
#include "tax/ambdope/program.h"

#include <QTemporaryDir>

#include <deque>
#include <string>
#include <vector>

namespace {

using DemoViewerQt = ambtest::DemoDopeQtTest;

} // namespace

TEST_F(DemoViewerQt, TheFileJustWrittenShowsRecordByRecord)
{
    makeDemo();
    QTemporaryDir out;
    std::deque<std::string> names;
    std::vector<std::string> asked;
    ambtest::answerDialogs(host, names, asked);
    const std::unique_ptr<ambdope::Program> started = startFromMenu();
    ASSERT_NE(started, nullptr);
    ambdope::Program& program = *started;
    ambdope::Ambdope& w = program.ambdope();
    ambtest::chooseOutputFolder(host, w, out.path().toStdString());
    click(w.bottone[ambdope::bottoneCreaFile]);
    const std::string nsp = out.path().toStdString() + "/ambrelo.nsp";
    ASSERT_TRUE(vb::fileExists(nsp)) << ::testing::PrintToString(asked);

    asked.clear();
    names.push_back(nsp);
    w.Combo5.userSelect(3);
    click(w.bottonex);
    ambdope::Ambivav& viewer = program.ambivav();
    ASSERT_TRUE(viewer.visible());
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    const forms::FlexGrid& g = viewer.elenco;
    EXPECT_EQ(g.textMatrix(1, 0), "A");
    EXPECT_EQ(g.textMatrix(3, 0), "B");
    EXPECT_EQ(g.textMatrix(3, 3), "Codice fiscale soggetto obbligato " +
                                      vb::left(w.Text2[3].text() + std::string(16, ' '), 16));
    std::vector<std::string> recs;
    bool fe = false;
    for (int r = 1; r < g.rows(); ++r) {
        if (!g.textMatrix(r, 0).empty())
            recs.push_back(g.textMatrix(r, 0));
        fe = fe ||
             (g.textMatrix(r, 1) == "FE" && g.textMatrix(r, 3).rfind("Fattura emessa: ", 0) == 0);
    }
    EXPECT_TRUE(fe);
    ASSERT_GE(recs.size(), 5u);
    EXPECT_EQ(recs[2], "D:1");
    EXPECT_EQ(recs[recs.size() - 2], "E");
    EXPECT_EQ(recs.back(), "Z");
    click(viewer.bottone[10]);
    EXPECT_FALSE(viewer.visible());
    EXPECT_TRUE(w.visible());
}
