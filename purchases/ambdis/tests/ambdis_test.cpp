#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"

#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdisx.h"
#include "purchases/ambdis/dis_files.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

namespace {

using forms::MsgResult;

class MainWindow : public DisProgram
{
protected:
    void SetUp() override
    {
        putArticles({{"ALFA"}, {"BETA"}, {"GAMMA", 0, 1, 1}, {"DELTA"}, {"EPSILON"}, {"ZETA"}});
    }
};

TEST_F(MainWindow, ListsLiveProductsInSheetOrderWithoutGaps)
{
    sheet(1, {{2, 1, 0, ""}});
    sheet(2, {{1, 1, 0, ""}});
    sheet(3, {{1, 1, 0, ""}}); // deleted article
    sheet(4, {{1, 1, 0, ""}});
    sheet(5, {{1, 1, 0, ""}});
    sheet(6, {{1, 1, 0, ""}});
    sheet(9, {{1, 1, 0, ""}}); // beyond the article count
    withSheets([](amb::archives::ProductSheets& sheets) {
        EXPECT_EQ(sheets.remove(5), amb::archives::ProductSheets::Removal::Removed);
    });
    startProgram();
    auto& g = form().elenco;
    EXPECT_EQ(form().numrighe(), 5);
    EXPECT_EQ(g.rows(), 26);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"ALFA", "1"}, {"BETA", "2"}, {"DELTA", "4"}, {"ZETA", "6"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(vb::trim(g.textMatrix(r, 0)), expected[i].first) << r;
        EXPECT_EQ(g.textMatrix(r, 4), expected[i].second) << r;
        EXPECT_EQ(g.textMatrix(r, 3), expected[i].second) << "the product's article";
    }
    EXPECT_EQ(g.textMatrix(0, 1), "Descrizione prodotto");
    EXPECT_FALSE(form().visart.visible());
}

// A sheet head or product the list cannot read is said once naming its file and no blank row
// stands for it; readable again, the products are listed.
TEST_F(MainWindow, AHeadOrProductThatCannotBeReadIsSaidAndNotListedBlank)
{
    sheet(1, {{2, 1, 0, ""}});
    sheet(2, {{1, 1, 0, ""}});
    startProgram();
    ambdis::DisFiles& f = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"the sheets", "ambrelo.pro", f.pro.file()},
        {"the products", "ambrelo.art", f.art.file()},
    };
    auto& g = form().elenco;
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        form().caricaelencodis();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_EQ(form().numrighe(), 1);
        EXPECT_EQ(g.textMatrix(1, 0), "");
        EXPECT_FALSE(f.err);

        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        form().caricaelencodis();
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        EXPECT_EQ(form().numrighe(), 3);
        EXPECT_EQ(vb::trim(g.textMatrix(1, 0)), "ALFA");
    }
}

TEST_F(MainWindow, SelectionMarksOneRowNamesItAndSurvivesASort)
{
    sheet(2, {{1, 1, 0, ""}});
    sheet(1, {{2, 1, 0, ""}});
    startProgram();
    auto& g = form().elenco;
    // Buttons that need a product refuse while none is chosen ("Produzione" lies in the strip,
    // hidden until a product is chosen); an empty row chooses none.
    EXPECT_FALSE(form().bottone[7].visible() && form().visart.visible());
    for (int b = 3; b <= 6; ++b) {
        host.clearMessages();
        form().bottone[b].click();
        EXPECT_EQ(host.lastMessage().text, "Nessun prodotto selezionato") << b;
    }
    g.userClickCell(10, 0);
    EXPECT_EQ(form().selprodotto(), 0);

    select(1);
    select(2);
    EXPECT_EQ(form().selprodotto(), 2);
    EXPECT_EQ(form().selarticolo(), 1);
    EXPECT_EQ(form().Label1.caption(), "Prodotto selezionato: ALFA Articolo ALFA");
    EXPECT_EQ(program->selezione(), "ALFA Articolo ALFA");
    EXPECT_TRUE(form().visart.visible());
    EXPECT_EQ(g.cellBackColorAt(2, 0), ambdis::Ambdis::coloreSelezione);
    EXPECT_EQ(g.cellBackColorAt(2, 1), ambdis::Ambdis::coloreSelezione);
    EXPECT_NE(g.cellBackColorAt(1, 0), ambdis::Ambdis::coloreSelezione) << "BETA unmarked";
    EXPECT_EQ(g.cellBackColorAt(1, 0), g.cellBackColorAt(1, 2)) << "back to its stripe";

    // Sorting by code puts ALFA first, keeps its mark, and leaves the filler rows after.
    form().srx[0].click();
    EXPECT_EQ(vb::trim(g.textMatrix(1, 0)), "ALFA");
    EXPECT_EQ(g.cellBackColorAt(1, 0), ambdis::Ambdis::coloreSelezione);
    EXPECT_NE(g.cellBackColorAt(2, 0), ambdis::Ambdis::coloreSelezione);
    EXPECT_EQ(g.rows(), 26);
    EXPECT_EQ(g.textMatrix(3, 0), "");
    EXPECT_EQ(form().selprodotto(), 2);
}

TEST_F(MainWindow, WindowsOpenOnceAndTheRunHidesTheMainWindow)
{
    sheet(1, {{2, 1, 0, ""}});
    sheet(2, {{1, 1, 0, ""}});
    startProgram();
    select(1);
    form().bottone[3].click();
    auto& card = program->ambdisc();
    ASSERT_TRUE(card.visible());
    EXPECT_EQ(card.caption(), "Scheda prodotto: ALFA Articolo ALFA");
    // Another product chosen: the open card only comes to the front, its caption unchanged,
    // but its next fill takes the product chosen last.
    select(2);
    form().bottone[3].click();
    EXPECT_EQ(card.caption(), "Scheda prodotto: ALFA Articolo ALFA");
    EXPECT_EQ(vb::trim(card.elenco.textMatrix(1, 0)), "BETA");
    card.bottone[4].click();
    EXPECT_EQ(vb::trim(card.elenco.textMatrix(1, 0)), "ALFA");
    EXPECT_TRUE(form().visible());

    form().bottone[7].click();
    EXPECT_FALSE(form().visible());
    auto& run = program->ambdisx();
    ASSERT_TRUE(run.visible());
    EXPECT_EQ(run.caption(), "Produzione: BETA Articolo BETA");
    run.bottone[0].click();
    EXPECT_FALSE(run.visible());
    EXPECT_TRUE(form().visible());
}

} // namespace
