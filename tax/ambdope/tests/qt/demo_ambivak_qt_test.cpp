// The verification lists on a new user's demo installation, on the Qt host, driven by real
// clicks: "Verifica fatture emesse" chosen in the combo and opened, Nessuno and Tutti, one
// document marked out and the demo's rental type toggled off and back, the window left with its
// warning, the list gathered again without that document; "Verifica fatture ricevute" with the
// demo's reverse charge toggled.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "tax/ambdope/tests/qt/demo_dope.h"
#include "tax/ambdope/tests/qt/dialog_answers.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/ambivak.h"
#include "tax/ambdope/program.h"

#include <deque>
#include <string>
#include <vector>

namespace {

class DemoVerificaQt : public ambtest::DemoDopeQtTest
{
protected:
    void clickCell(forms::FlexGrid& g, int r, int c) { qthost::testing::clickCell(host, g, r, c); }
    // The stored byte `offset` of the document of grid row `r` of the window's list.
    char stored(ambdope::Ambivak& w, const char* ext, int r, int offset)
    {
        const long n = static_cast<long>(vb::val(vb::right(w.elenco.textMatrix(r, 13), 5)));
        vb::Err err;
        const std::string bytes =
            vb::readFile(err, install.companyFile(0, std::string("ambrelo.") + ext));
        const std::size_t at = static_cast<std::size_t>((n - 1) * 522 + offset);
        return at < bytes.size() ? bytes[at] : '?';
    }
    static int righeFE(const ambdope::Elenco& e)
    {
        int n = 0;
        for (int r = 1; r < e.righeusate(); ++r)
            n += vb::left(e.cella(r, ambdope::colonnaQuadroAnalitica), 2) == "FE" ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(DemoVerificaQt, ThePersonMarksDocumentsOutAndBackAndGathersAgain)
{
    makeDemo();
    std::deque<std::string> names;
    std::vector<std::string> asked;
    ambtest::answerDialogs(host, names, asked);
    const std::unique_ptr<ambdope::Program> started = fromMenu();
    ASSERT_NE(started, nullptr);
    ambdope::Program& program = *started;
    program.start();
    ambdope::Ambdope& f = program.ambdope();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    const int fe = righeFE(program.elenco);
    ASSERT_GT(fe, 1);

    f.Combo5.userSelect(0);
    click(f.bottonex);
    ambdope::Ambivak& w = program.ambivak();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.caption(), "Verifica fatture emesse");
    ASSERT_GT(w.righe, 2);
    EXPECT_EQ(w.elenco.textMatrix(1, 12), "SI");
    // The demo's first issued invoice is a rental of kind 2.
    EXPECT_EQ(w.elenco.textMatrix(1, 8), "SI");
    EXPECT_EQ(stored(w, "fte", 1, 461), '2');

    click(w.bottone[ambdope::verificaNessuno]);
    for (int r = 1; r < w.righe; ++r) {
        EXPECT_EQ(w.elenco.textMatrix(r, 12), "NO") << r;
        EXPECT_EQ(stored(w, "fte", r, 452), '0') << r;
    }
    click(w.bottone[ambdope::verificaTutti]);
    for (int r = 1; r < w.righe; ++r)
        EXPECT_EQ(stored(w, "fte", r, 452), '1') << r;

    clickCell(w.elenco, 2, 12);
    EXPECT_EQ(w.elenco.textMatrix(2, 12), "NO");
    EXPECT_EQ(w.elenco.cellBackColorAt(2, 0), 12632319u);
    EXPECT_EQ(stored(w, "fte", 2, 452), '0');
    clickCell(w.elenco, 1, 8);
    EXPECT_EQ(w.elenco.textMatrix(1, 8), "NO");
    EXPECT_EQ(stored(w, "fte", 1, 461), '0');
    clickCell(w.elenco, 1, 8);
    EXPECT_EQ(w.elenco.textMatrix(1, 8), "SI");
    EXPECT_EQ(stored(w, "fte", 1, 461), '2');

    asked.clear();
    click(w.bottone[ambdope::verificaIndietro]);
    EXPECT_EQ(asked, std::vector<std::string>{
                         "Sono state apportate variazioni: sarà necessario ricaricare la lista"});
    EXPECT_FALSE(w.visible());
    click(f.bottone[ambdope::bottoneAggiorna]);
    EXPECT_EQ(righeFE(program.elenco), fe - 1);

    f.Combo5.userSelect(1);
    click(f.bottonex);
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.caption(), "Verifica fatture ricevute");
    ASSERT_GT(w.righe, 1);
    // The demo's first received invoice is a reverse charge operation.
    EXPECT_EQ(w.elenco.textMatrix(1, 10), "SI");
    clickCell(w.elenco, 1, 10);
    EXPECT_EQ(w.elenco.textMatrix(1, 10), "NO");
    EXPECT_EQ(stored(w, "ftr", 1, 461), '0');
    clickCell(w.elenco, 1, 10);
    EXPECT_EQ(stored(w, "ftr", 1, 461), '1');
    click(w.bottone[ambdope::verificaIndietro]);
    EXPECT_TRUE(f.visible());
}
