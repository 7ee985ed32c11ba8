// The price preview opened from the utilities panel: its rows are what the apply step writes.

#include "ambart_fixture.h"

#include "masters/ambart/ambartr.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

namespace {

using forms::MsgResult;

class PricePreview : public ArticleProgram
{
protected:
    // An article with the given prices and own percentages.
    void putPriced(long n, const std::string& code, double p1, double p2, double buy,
                   const std::string& r1 = "", const std::string& r2 = "",
                   const std::string& discount = "", const std::string& category = "0",
                   long position = 0, long count = 0)
    {
        RecArticolo a;
        a.codice = code;
        a.descrizione = "Articolo " + code;
        a.categoria = category;
        a.codiceiva = 1;
        a.prezzo1 = p1;
        a.prezzo2 = p2;
        a.prezzoacquisto = buy;
        a.ricarico1 = r1;
        a.ricarico2 = r2;
        a.scontoacquisto = discount;
        putArticle(n, a, position, count);
    }
    ambart::Ambartr& preview() { return program->ambartr(); }
    std::string cell(int row, int col) { return preview().elenco.textMatrix(row, col); }
    void openPanel() { form().bottone[11].click(); }
    // Applies kind `kind` from the panel, answering the question.
    void apply(int kind)
    {
        host.answerNext(MsgResult::Yes, "Confermi?");
        form().selpre.command3d6[kind].click();
    }
};

TEST_F(PricePreview, OwnPercentagesShowWhatTheApplyStepWrites)
{
    // The discount at 223 takes sale price 1 after its own recalculation (100 + 50 % = 150),
    // so the purchase price becomes 150 - 10 % = 135, not 100 - 10 % = 90.
    putPriced(1, "B", 80, 0, 100, "50", "", "10", "0", 2, 2);
    putPriced(2, "A", 10, 20, 30, "", "20", "", "0", 1, 2);
    startProgram();
    openPanel();
    form().selpre.command3d6[5].click();
    ASSERT_TRUE(preview().visible());
    EXPECT_EQ(program->tiporicalcolo, 0);
    // Code order: A before B, although B is record 1.
    EXPECT_EQ(vb::rtrim(cell(1, 0)), "A");
    EXPECT_EQ(vb::rtrim(cell(2, 0)), "B");
    const std::vector<std::string> rowA{"10,00", "10,00", "20,00", "36,00", "30,00", "30,00"};
    const std::vector<std::string> rowB{"80,00", "150,00", "", "", "100,00", "135,00"};
    for (int c = 2; c <= 7; ++c) {
        EXPECT_EQ(cell(1, c), rowA[static_cast<size_t>(c - 2)]) << c;
        EXPECT_EQ(cell(2, c), rowB[static_cast<size_t>(c - 2)]) << c;
    }
    EXPECT_EQ(vb::rtrim(cell(1, 1)), "Articolo A");
    EXPECT_EQ(preview().elenco.rows(), 28) << "cut to the rows in use, at least 28";
    EXPECT_EQ(article(1).prezzoacquisto, 100) << "the preview writes nothing";

    preview().bottone[0].click();
    EXPECT_FALSE(preview().visible());
    apply(0);
    EXPECT_DOUBLE_EQ(article(1).prezzo1, 150);
    EXPECT_DOUBLE_EQ(article(1).prezzoacquisto, 135);
    EXPECT_DOUBLE_EQ(article(2).prezzo2, 36);
}

// An index entry or article the preview cannot read is said once naming its file, and no row
// stands for it; readable again, the articles are listed.
TEST_F(PricePreview, AnEntryOrArticleThatCannotBeReadIsSaidNotLeftOut)
{
    putPriced(1, "B", 80, 0, 100, "", "", "", "0", 2, 2);
    putPriced(2, "A", 10, 20, 30, "", "", "", "0", 1, 2);
    startProgram();
    ambart::ArticleFiles& f = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"the code index", "ambrelo.sra", f.sra.file()},
        {"the articles", "ambrelo.art", f.art.file()},
    };
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        openPanel();
        ambtest::failReads(c.archive);
        host.clearMessages();
        form().selpre.command3d6[5].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_EQ(vb::rtrim(cell(1, 0)), "");
        preview().bottone[0].click();

        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        openPanel();
        host.clearMessages();
        form().selpre.command3d6[5].click();
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        EXPECT_EQ(vb::rtrim(cell(1, 0)), "A");
        EXPECT_EQ(vb::rtrim(cell(2, 0)), "B");
        preview().bottone[0].click();
    }
}

TEST_F(PricePreview, PanelKindsRangeCategoryAndRoundingAreThoseOfThePanel)
{
    putPriced(1, "A1", 123.4, 0, 50);
    putPriced(2, "A2", 10, 0, 12.34, "", "", "", "1");
    putPriced(3, "B1", 10, 0, 10);
    startProgram();
    openPanel();
    // Compared recalculation: sale price 2 from the new sale price 1 replaces the one from the
    // purchase price; rounding to the tenth.
    form().selpre.pre[3].setText("10");
    form().selpre.pre[4].setText("50");
    form().selpre.pre[5].setText("100");
    form().selpre.pre[12].setText("a2");
    form().selpre.arro[3].setValue(true);
    form().selpre.command3d6[7].click();
    EXPECT_EQ(program->tiporicalcolo, 2);
    EXPECT_EQ(vb::rtrim(cell(1, 0)), "A1");
    EXPECT_EQ(vb::rtrim(cell(2, 0)), "A2");
    EXPECT_EQ(cell(3, 0), "") << "B1 lies above the range";
    // A1: 50 + 10 % = 55; sale price 2 = 55 + 100 % = 110. A2: 12.34 + 10 % = 13.574 -> 13.6,
    // then 27.2.
    EXPECT_EQ(cell(1, 3), "55,00");
    EXPECT_EQ(cell(1, 5), "110,00");
    EXPECT_EQ(cell(2, 3), "13,60");
    EXPECT_EQ(cell(2, 5), "27,20");
    EXPECT_EQ(cell(2, 7), "12,34") << "no percentage for the purchase price: left unrounded";

    // Shown again while open: only brought to the front, the rows stay.
    form().selpre.pre[12].setText("");
    form().selpre.command3d6[6].click();
    EXPECT_EQ(program->tiporicalcolo, 1);
    EXPECT_EQ(cell(3, 0), "");

    // Closed and opened again: the category filter takes only category 1 (A2).
    preview().bottone[0].click();
    form().Combo1[2].setListIndex(2);
    form().selpre.command3d6[7].click();
    EXPECT_EQ(vb::rtrim(cell(1, 0)), "A2");
    EXPECT_EQ(cell(2, 0), "");
}

} // namespace
