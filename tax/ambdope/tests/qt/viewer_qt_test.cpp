// The telematic file viewer on the Qt host: the fourth entry of the verification list chosen,
// the file picked in the desktop's open dialog, its lines shown in the grid on the screen,
// every control reached, and the close button giving the main window back.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/ambivav.h"
#include "tax/ambdope/tests/ambdope_fixture.h"
#include "tax/ambdope/tests/nsp_fixture.h"
#include "tax/ambdope/tests/qt/dialog_answers.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTableView>
#include <QTest>

#include <deque>
#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

// Drives the whole program through its Qt widgets, from the main window to the viewer and back.
// The base fixture supplies the host, the company's files, the program and its main form; the test
// adds the queued answer for the open dialog, which has to be in place before the button that
// opens the dialog is clicked. What is checked is then read from the widgets and their models as
// well as from the forms.
class ViewerQt : public ambtest::DopeProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(ViewerQt, AFilePickedInTheOpenDialogShowsItsLinesAndClosingGivesTheMainWindowBack)
{
    const std::string nsp = companyFile("AMBRELO.NSP");
    writeBytes(nsp, ambdope::test::fixture("nsp_fa_sa.txt"));
    std::deque<std::string> names{nsp};
    std::vector<std::string> asked;
    ambtest::answerDialogs(host, names, asked);
    startProgram();
    ambdope::Ambdope& f = form();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    // The entries count from 0, so 3 is the fourth; the text of the Qt combo box, read below,
    // shows that the choice reached the widget.
    f.Combo5.userSelect(3);
    auto* combo = qobject_cast<QComboBox*>(host.widget(f.Combo5));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Verifica file telematico (Ambrelo.nsp)"));
    click(f.bottonex);
    // The queue held one path, so an empty queue means the open dialog took it.
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);

    ambdope::Ambivav& viewer = program->ambivav();
    ASSERT_TRUE(viewer.visible());
    ASSERT_NE(qthost::testing::activate(host, viewer), nullptr);
    auto* table = qobject_cast<QTableView*>(host.widget(viewer.elenco));
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel* model = table->model();
    // Reads the model behind the table on the screen; its row 0 holds the headings, so the first
    // record's line is row 1.
    auto cell = [model](int r, int c) { return model->data(model->index(r, c)).toString(); };
    EXPECT_EQ(cell(0, 3), QStringLiteral("Dati"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("A"));
    EXPECT_EQ(cell(14, 1), QStringLiteral("FA:1"));
    EXPECT_TRUE(cell(14, 3).startsWith(QStringLiteral("P.Iva 01234567897 | Noleggi tipo B")));
    EXPECT_EQ(cell(22, 3), QStringLiteral("Numero quadri C compilati 1"));
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, viewer);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    click(viewer.bottone[10]);
    EXPECT_FALSE(viewer.visible());
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    program->endProgram();
}
