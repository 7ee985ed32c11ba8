// The production cost analysis: line totals rounded one by one, the totals block with labour
// and revenue as amounts or percentages, the lower levels shown and never costed.
#include "purchases/ambdis/dis_files.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "purchases/ambdis/ambdisd.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"

namespace {

using amb::archives::SheetParameter;

class Costs : public DisProgram
{
protected:
    void SetUp() override { putArticles({{"P"}, {"A"}, {"B"}, {"S"}}); }
    // The label and amount of each row from `from` to the last filled one.
    std::vector<std::pair<std::string, std::string>> totals(ambdis::Ambdisd& w, int from)
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (int r = from; r < w.righe(); ++r)
            out.emplace_back(w.elenco.textMatrix(r, 1), w.elenco.textMatrix(r, 5));
        return out;
    }
    ambdis::Ambdisd& open(int32_t s)
    {
        select(s);
        form().bottone[6].click();
        return program->ambdisd();
    }
};

// A sheet that cannot be read is said once naming its file and no cost is shown, not even a
// total of nothing; readable again, the costs are worked out.
TEST_F(Costs, ASheetThatCannotBeReadIsSaidAndNothingIsCosted)
{
    const int32_t s = sheet(1, {{2, 4, 50, ""}}, {true, 10});
    startProgram();
    auto& w = open(s);
    vb::RandomFile& pro = program->files().pro.file();
    ambtest::failReads(pro);
    host.clearMessages();
    w.bottone[4].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.pro")));
    for (int r = 1; r < w.elenco.rows(); ++r) {
        EXPECT_EQ(w.elenco.textMatrix(r, 1), "") << r;
        EXPECT_EQ(w.elenco.textMatrix(r, 5), "") << r;
    }

    ASSERT_TRUE(pro.open(pro.path())); // reads again
    host.clearMessages();
    w.bottone[4].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(w.elenco.textMatrix(1, 5), "200,00");
    EXPECT_EQ(w.elenco.textMatrix(3, 1), "Manodopera (10%)");
}

TEST_F(Costs, TotalsBlockForEachWayOfSettingLabourAndRevenue)
{
    using Rows = std::vector<std::pair<std::string, std::string>>;
    struct Case
    {
        SheetParameter labour, revenue;
        Rows rows;
    };
    const std::vector<Case> cases{
        {{true, 10},
         {true, 25},
         {{"Totale costo materie prime", "200,00"},
          {"Manodopera (10%)", "20,00"},
          {"Totale costo di produzione", "220,00"},
          {"Ricavo (25% sul costo di produzione)", "55,00"},
          {"", ""},
          {"Prezzo di vendita", "275,00"}}},
        {{},
         {true, 25},
         {{"Totale costo materie prime", "200,00"},
          {"Ricavo (25% sul costo di produzione)", "50,00"},
          {"", ""},
          {"Prezzo di vendita", "250,00"}}},
        {{false, 30},
         {false, 15},
         {{"Totale costo materie prime", "200,00"},
          {"Manodopera", "30,00"},
          {"Totale costo di produzione", "230,00"},
          {"Ricavo", "15,00"},
          {"", ""},
          {"Prezzo di vendita", "245,00"}}},
        {{true, 12.5},
         {},
         {{"Totale costo materie prime", "200,00"},
          {"Manodopera (12.5%)", "25,00"},
          {"Totale costo di produzione", "225,00"},
          {"", ""},
          {"Prezzo di vendita", "225,00"}}},
    };
    std::vector<int32_t> sheets;
    for (const Case& c : cases)
        sheets.push_back(sheet(1, {{2, 4, 50, ""}}, c.labour, c.revenue));
    startProgram();
    auto& w = open(sheets[0]);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        program->numprodotto = sheets[i];
        w.bottone[4].click();
        EXPECT_EQ(w.elenco.textMatrix(1, 4), "50,00");
        EXPECT_EQ(w.elenco.textMatrix(1, 5), "200,00");
        EXPECT_EQ(totals(w, 2), cases[i].rows);
    }
}

TEST_F(Costs, LinesAreRoundedOneByOneAndOnlyTheFirstLevelIsCosted)
{
    // Two lines of 0.333; a price without quantity counting once; a quantity without price;
    // sub-product S priced 0 on its line whose own sheet has a priced line.
    const int32_t p = sheet(1, {{2, 1, 0.333, ""},
                                {3, 1, 0.333, ""},
                                {2, 0, 5, "a corpo"},
                                {3, 7, 0, ""},
                                {4, 2, 0, "sotto"}});
    sheet(4, {{2, 3, 100, ""}});
    startProgram();
    auto& w = open(p);
    w.Combo1.setListIndex(1);
    auto& g = w.elenco;
    EXPECT_EQ(cells(g, 1, 6)[5], "0,33");
    EXPECT_EQ(cells(g, 2, 6)[5], "0,33");
    EXPECT_EQ(cells(g, 3, 6),
              (std::vector<std::string>{vb::padRight("A", 15), vb::padRight("a corpo", 40), "PZ",
                                        "", "5,00", "5,00"}));
    EXPECT_EQ(cells(g, 4, 6)[4], "");
    EXPECT_EQ(cells(g, 4, 6)[5], "");
    EXPECT_EQ(cells(g, 6, 6), (std::vector<std::string>{"", "      A - " + vb::padRight("", 40),
                                                        "PZ", "(6,00)", "", ""}));
    EXPECT_EQ(g.textMatrix(7, 1), "Totale costo materie prime");
    EXPECT_EQ(g.textMatrix(7, 5), "5,66");
}

TEST_F(Costs, AnEmptySheetShowsTheBlockWithAnEmptyRawMaterialCost)
{
    const int32_t p = sheet(1, {}, {false, 12}, {true, 10});
    startProgram();
    auto& w = open(p);
    EXPECT_EQ(totals(w, 1), (std::vector<std::pair<std::string, std::string>>{
                                {"Totale costo materie prime", ""},
                                {"Manodopera", "12,00"},
                                {"Totale costo di produzione", "12,00"},
                                {"Ricavo (10% sul costo di produzione)", "1,20"},
                                {"", ""},
                                {"Prezzo di vendita", "13,20"}}));
    EXPECT_EQ(w.elenco.rows(), 28);
}

TEST_F(Costs, AStructurePastTheGridSaysSoAndItsTotalsCountEveryLine)
{
    // 200 lines of sub-product S at 1,00; S is 200 lines of A: 40,200 rows at level 2.
    std::vector<amb::archives::SheetLine> lines(200, {4, 1, 1, ""});
    const int32_t p = sheet(1, lines);
    sheet(4, std::vector<amb::archives::SheetLine>(200, {2, 1, 0, ""}));
    startProgram();
    auto& w = open(p);
    host.clearMessages();
    w.Combo1.setListIndex(1);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("32000"), std::string::npos) << host.lastMessage().text;
    // The lines stop short of the grid's end by the rows the totals may take.
    EXPECT_LE(w.righe(), 32000);
    EXPECT_GE(w.righe(), 32000 - 6);
    const int last = w.righe() - 1;
    EXPECT_EQ(w.elenco.textMatrix(last, 1), "Prezzo di vendita");
    EXPECT_EQ(w.elenco.textMatrix(last, 5), "200,00");
    EXPECT_EQ(w.elenco.textMatrix(last - 2, 1), "Totale costo materie prime");
    EXPECT_EQ(w.elenco.textMatrix(last - 2, 5), "200,00");
}

} // namespace
