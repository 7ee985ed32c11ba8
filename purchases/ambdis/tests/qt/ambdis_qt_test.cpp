// The bill-of-materials program on the Qt host, driven with real clicks and keys as a person
// would: a product with a sub-product, stock and packs; its card, requirement, costs and
// under-stock printed and sent to PDF; a production run; both lists filtered, marked, printed.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/vb/files.h"
#include "purchases/ambdis/ambdisa.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdisd.h"
#include "purchases/ambdis/ambdise.h"
#include "purchases/ambdis/ambdisp.h"
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/ambdisx.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"
#include "purchases/ambdis/tests/qt/dis_qt_steps.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace {

using qthost::testing::activate;
using qthost::testing::clickCell;
using qthost::testing::TestQtHost;

class DisProgramQt : public DisQtSteps<DisProgramOn<TestQtHost>>
{
protected:
    // Sends the window to PDF: the PDF program stands in by writing the file it is asked for.
    void makePdf(amb::report::ReportWindow& w, const std::string& file)
    {
        const std::string pdf = install().resolve("c:\\" + file);
        program->runProgram = [pdf](const std::string&) {
            vb::Err err;
            EXPECT_TRUE(vb::writeFile(err, pdf, "%PDF-1.4\n"));
            return vb::ProcessStatus{};
        };
        const size_t before = asked.size();
        click(w.bottone[1]);
        ASSERT_GT(asked.size(), before);
        EXPECT_NE(asked.back().find("è stato creato"), std::string::npos) << asked.back();
    }
};

TEST_F(DisProgramQt, FromTheProductWindowThroughEveryAnalysisToARunAndTheLists)
{
    // The drill: 10 bolts, a case (a product of 6 bolts and 12 nuts), a comment, labour.
    putArticles({{"TRAPANO", 0, 1}, {"BULLONE", 50, 50}, {"VALIGETTA", 2, 5}, {"DADO", 100, 100}});
    const int32_t drill = sheet(1, {{2, 10, 0.12, ""}, {3, 1, 4, ""}, {0, 0, 0, "In valigetta"}},
                                {true, 10}, {true, 25});
    sheet(3, {{2, 6, 0, ""}, {4, 12, 0, ""}});
    startProgram();
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ASSERT_NE(activate(host, form()), nullptr);
    expectReachable(form());
    clickCell(host, form().elenco, static_cast<int>(drill), 1);
    EXPECT_EQ(form().selprodotto(), drill);
    EXPECT_EQ(form().Label1.caption(), "Prodotto selezionato: TRAPANO Articolo TRAPANO");

    // The card at level 3 with comments.
    click(form().bottone[3]);
    auto& card = program->ambdisc();
    ASSERT_NE(activate(host, card), nullptr);
    card.Combo1.setListIndex(2);
    card.Combo2.setListIndex(1);
    EXPECT_EQ(card.elenco.textMatrix(3, 1), "      BULLONE - " + vb::padRight("", 40));
    EXPECT_EQ(card.elenco.textMatrix(5, 1), vb::padRight("In valigetta", 40));
    expectReachable(card);
    print(card);
    makePdf(card, "schedaprodotto.pdf");
    click(card.bottone[0]);
    EXPECT_FALSE(card.visible());

    // The requirement for 5 pieces.
    click(form().bottone[5]);
    auto& req = program->ambdisa();
    ASSERT_NE(activate(host, req), nullptr);
    req.Combo1.setListIndex(1);
    type(req.Text1, "5");
    enter(req.Text1);
    EXPECT_EQ(req.elenco.textMatrix(1, 3), "50,00");
    EXPECT_EQ(req.elenco.textMatrix(4, 3), "(60,00)");
    expectReachable(req);
    print(req);
    makePdf(req, "analisifabbisogno.pdf");
    click(req.bottone[0]);

    // The costs: 1,20 + 4,00, labour 10 % 0,52, revenue 25 % of 5,72: 1,43.
    click(form().bottone[6]);
    auto& costs = program->ambdisd();
    ASSERT_NE(activate(host, costs), nullptr);
    EXPECT_EQ(costs.elenco.textMatrix(3, 5), "5,20");
    EXPECT_EQ(costs.elenco.textMatrix(8, 1), "Prezzo di vendita");
    EXPECT_EQ(costs.elenco.textMatrix(8, 5), "7,15");
    expectReachable(costs);
    print(costs);
    makePdf(costs, "analisicosti.pdf");
    click(costs.bottone[0]);

    // Under stock for 10 pieces, only what is under stock: the bolts, 50 short, one pack; the
    // case, 8 short, two packs; below it the bolts and the nuts, each against its whole stock.
    click(form().bottone[4]);
    auto& under = program->ambdiss();
    ASSERT_NE(activate(host, under), nullptr);
    under.Combo1.setListIndex(1);
    under.Combo2.setListIndex(1);
    type(under.Text1, "10");
    enter(under.Text1);
    ASSERT_EQ(under.righe(), 5);
    EXPECT_EQ(vb::trim(under.elenco.textMatrix(1, 0)), "BULLONE");
    EXPECT_EQ(under.elenco.textMatrix(1, 6), "50,00");
    EXPECT_EQ(vb::trim(under.elenco.textMatrix(2, 0)), "VALIGETTA");
    EXPECT_EQ(under.elenco.textMatrix(2, 6), "10,00");
    EXPECT_EQ(under.elenco.textMatrix(3, 6), "(50,00)");
    EXPECT_EQ(under.elenco.textMatrix(4, 6), "(100,00)");
    expectReachable(under);
    print(under);
    makePdf(under, "analisisottoscorta.pdf");
    click(under.bottone[0]);

    // A run of 2 at level 2: the case is produced within the run.
    click(form().bottone[7]);
    auto& run = program->ambdisx();
    ASSERT_NE(activate(host, run), nullptr);
    EXPECT_FALSE(form().visible());
    run.Combo1.setListIndex(1);
    type(run.Text1[0], "2");
    type(run.Text1[1], "Lotto di prova");
    expectReachable(run);
    asked.clear();
    click(run.bottone[1]);
    EXPECT_EQ(asked.front(), "Confermi?");
    EXPECT_EQ(asked.back(), "Operazione completata");
    EXPECT_FALSE(run.visible());
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(article(1).disponibile, 2);
    EXPECT_EQ(article(2).disponibile, 50 - 20 - 12);
    EXPECT_EQ(article(3).disponibile, 2);
    EXPECT_EQ(article(4).disponibile, 100 - 24);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 6);

    // The lists: the products only, then every article filtered by code and marked.
    click(form().bottone[2]);
    auto& products = program->ambdisp();
    ASSERT_NE(activate(host, products), nullptr);
    EXPECT_EQ(products.numrighe(), 3);
    click(products.bottone[0]);
    click(form().bottone[1]);
    auto& list = program->ambdise();
    ASSERT_NE(activate(host, list), nullptr);
    type(list.t_inizio, "b");
    enter(list.t_inizio);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(list.t_fine));
    type(list.t_fine, "u");
    click(list.bottone[4]);
    ASSERT_EQ(list.numrighe(), 4);
    clickCell(host, list.elenco, 2, 1);
    EXPECT_EQ(list.elenco.textMatrix(2, 5), "NO");
    expectReachable(list);
    print(list);
    click(list.bottone[0]);
    expectReachable(form());
    program->endProgram();
}

} // namespace
