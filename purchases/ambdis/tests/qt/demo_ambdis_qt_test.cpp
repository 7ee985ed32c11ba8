// The bill-of-materials program on a new user's demo installation, on the Qt host, in one run:
// the demo's drill, whose case of minuteria is itself a product; its card at level 3 with the
// comments, the requirement for 5 pieces, the costs and the under-stock for 10 pieces, each
// printed and made a PDF by the suite's converter; a production run and the stock it moves;
// both lists filtered, marked and printed.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/ambdisa.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdisd.h"
#include "purchases/ambdis/ambdise.h"
#include "purchases/ambdis/ambdisp.h"
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/ambdisx.h"
#include "purchases/ambdis/program.h"
#include "purchases/ambdis/tests/qt/dis_qt_steps.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_installation.h"

#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using qthost::testing::activate;
using qthost::testing::clickCell;

struct DemoDisBase : ambdemo::testing::DemoTest
{
    qthost::testing::TestQtHost host;
};

class DemoDisQt : public DisQtSteps<DemoDisBase>
{
protected:
    // Prints the window on the host's paper, then makes its PDF through the converter; both
    // must show `shown`.
    void printAndPdf(amb::report::ReportWindow& w, const std::string& shown)
    {
        print(w);
        const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
        EXPECT_NE(paper.find(shown), std::string::npos) << w.name() << "\n" << paper;
        std::vector<std::string> made;
        program->runProgram = ambdemo::testing::pdfConverter(host, install, made);
        asked.clear();
        click(w.bottone[1]);
        ASSERT_EQ(made.size(), 1u) << w.name();
        const std::string& pdf = made[0];
        ASSERT_FALSE(asked.empty());
        EXPECT_NE(asked.back().find("è stato creato"), std::string::npos) << asked.back();
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;
        const std::string text = ambdemo::testing::pdfText(pdf);
        EXPECT_NE(text.find(shown), std::string::npos) << w.name() << "\n" << text;
    }
    // Each article's stock by code, and the count of movements.
    std::map<std::string, double> stock()
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        std::map<std::string, double> s;
        EXPECT_TRUE(art.open(install.companyFile(0, "ambrelo.art")));
        for (long n = 1; n <= art.records(); ++n) {
            const amb::records::RecArticolo a = art.get(n);
            if (!vb::trim(a.codice).empty())
                s[vb::trim(a.codice)] = a.disponibile;
        }
        return s;
    }
    long movements()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(install.companyFile(0, "ambrelo.tot")) ? long{tot.get(11).count} : -1L;
    }

    std::unique_ptr<ambdis::Program> program;
};

} // namespace

TEST_F(DemoDisQt, TheDemoDrillThroughEveryAnalysisToARunAndTheLists)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    makeDemo();
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    program = std::make_unique<ambdis::Program>(host, install, args());
    program->start();
    ambdis::Ambdis& form = program->ambdis();
    ASSERT_NE(activate(host, form), nullptr);
    expectReachable(form);
    const std::string drill = ambdemo::demoProductSheet.product;
    int row = 0;
    for (int r = 1; r < form.numrighe() && row == 0; ++r)
        if (vb::trim(form.elenco.textMatrix(r, 0)) == drill)
            row = r;
    ASSERT_GT(row, 0);
    clickCell(host, form.elenco, row, 1);
    EXPECT_GT(form.selprodotto(), 0);

    // The card at level 3 with the comments: the case's own lines one level down.
    click(form.bottone[3]);
    auto& card = program->ambdisc();
    ASSERT_NE(activate(host, card), nullptr);
    card.Combo1.setListIndex(2);
    card.Combo2.setListIndex(1);
    std::string lines;
    for (int r = 1; r < card.righe(); ++r)
        lines += card.elenco.textMatrix(r, 1) + "\n";
    EXPECT_NE(lines.find("Confezione in valigetta con minuteria"), std::string::npos) << lines;
    EXPECT_NE(lines.find("      BUL-M8X40 -"), std::string::npos) << lines;
    expectReachable(card);
    printAndPdf(card, "BUL-M8X40");
    click(card.bottone[0]);
    EXPECT_FALSE(card.visible());

    // The requirement for 5 pieces: 10 bolts a drill and 6 a case, 80 bolts in all.
    click(form.bottone[5]);
    auto& req = program->ambdisa();
    ASSERT_NE(activate(host, req), nullptr);
    req.Combo1.setListIndex(1);
    type(req.Text1, "5");
    enter(req.Text1);
    EXPECT_GT(req.righe(), 2);
    expectReachable(req);
    printAndPdf(req, "DAD-M8");
    click(req.bottone[0]);

    // The costs at the first level: bolts 10 x 0.12 and nuts 10 x 0.03 make 1.50 (the case
    // has no cost of its own), labour 10 %: 1.65.
    click(form.bottone[6]);
    auto& costs = program->ambdisd();
    ASSERT_NE(activate(host, costs), nullptr);
    std::string costRows;
    for (int r = 1; r < costs.righe(); ++r)
        costRows += costs.elenco.textMatrix(r, 1) + " | " + costs.elenco.textMatrix(r, 5) + "\n";
    EXPECT_NE(costRows.find("Totale costo materie prime | 1,50"), std::string::npos) << costRows;
    EXPECT_NE(costRows.find("Totale costo di produzione | 1,65"), std::string::npos) << costRows;
    expectReachable(costs);
    printAndPdf(costs, "1,65");
    click(costs.bottone[0]);

    // Under stock for 10 pieces, only what is under stock: the case, 10 needed and 2 in stock.
    click(form.bottone[4]);
    auto& under = program->ambdiss();
    ASSERT_NE(activate(host, under), nullptr);
    under.Combo1.setListIndex(1);
    under.Combo2.setListIndex(1);
    type(under.Text1, "10");
    enter(under.Text1);
    ASSERT_EQ(under.righe(), 2);
    EXPECT_EQ(vb::trim(under.elenco.textMatrix(1, 0)), "VAL-MIN");
    expectReachable(under);
    printAndPdf(under, "VAL-MIN");
    click(under.bottone[0]);

    // A run of 2 drills at level 2: the cases are made within the run from bolts and nuts.
    const std::map<std::string, double> before = stock();
    const long movedBefore = movements();
    click(form.bottone[7]);
    auto& run = program->ambdisx();
    ASSERT_NE(activate(host, run), nullptr);
    run.Combo1.setListIndex(1);
    type(run.Text1[0], "2");
    type(run.Text1[1], "Lotto dimostrativo");
    expectReachable(run);
    asked.clear();
    click(run.bottone[1]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "Confermi?");
    EXPECT_EQ(asked.back(), "Operazione completata");
    EXPECT_TRUE(form.visible());
    std::map<std::string, double> after = stock();
    EXPECT_EQ(after[drill], before.at(drill) + 2);
    EXPECT_EQ(after["BUL-M8X40"], before.at("BUL-M8X40") - 2 * 10 - 2 * 6);
    EXPECT_EQ(after["DAD-M8"], before.at("DAD-M8") - 2 * 10 - 2 * 12);
    EXPECT_EQ(after["VAL-MIN"], before.at("VAL-MIN"));
    EXPECT_GT(movements(), movedBefore);

    // The lists: the products, then the articles from "b" to "d", one marked, printed.
    click(form.bottone[2]);
    auto& products = program->ambdisp();
    ASSERT_NE(activate(host, products), nullptr);
    EXPECT_EQ(products.numrighe(), 3); // the drill, the case and the empty row
    click(products.bottone[0]);
    click(form.bottone[1]);
    auto& list = program->ambdise();
    ASSERT_NE(activate(host, list), nullptr);
    type(list.t_inizio, "b");
    enter(list.t_inizio);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(list.t_fine));
    type(list.t_fine, "d");
    click(list.bottone[4]);
    ASSERT_GE(list.numrighe(), 2);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 0)), "BUL-M8X40");
    const std::string mark = list.elenco.textMatrix(1, 5);
    clickCell(host, list.elenco, 1, 1);
    EXPECT_NE(list.elenco.textMatrix(1, 5), mark);
    expectReachable(list);
    asked.clear();
    click(list.bottone[2]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "Iniziare la stampa?");
    click(list.bottone[0]);
    program->endProgram();
}
