/*
 * Draws single page frames through cornicepaginapdf, without any rows, and checks the records read
 * back from the closed print file. A test sets the columns and layout in settings, sets the page
 * counter where it matters, then calls frame and looks records up by position or by text prefix.
 * The report and its settings live for a whole test, so the counter and shortened titles carry
 * over from one frame to the next.
 */
#include "common/report/report.h"

#include "print_file_reader.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace reporttest {
namespace {

using amb::report::PrintFile;

class Frame : public ReportTest
{
protected:
    // The records of one frame of a page holding `riga` rows.
    std::vector<ReadRecord> frame(int riga, int orientamento = 1)
    {
        // The file has to be closed before it is read back. The expected 0 is the row counter for
        // the next page, whatever `riga` was. One page end per call also shows that opening the
        // same path again replaces the earlier frame.
        vb::Err err;
        PrintFile file(err);
        std::string path = amb::report::printFilePath(install());
        EXPECT_TRUE(file.open(path, orientamento));
        EXPECT_EQ(report.cornicepaginapdf(file, riga, "Titolo", orientamento), 0);
        EXPECT_TRUE(file.close());
        ReadFile read = readPrintFile(readBytes(path));
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.pageEnds, 1);
        return read.pages.empty() ? std::vector<ReadRecord>{} : read.pages[0];
    }
    // Returns the first match in drawing order as a pointer into `page`, so the caller must keep
    // that vector alive while using it.
    static const ReadRecord* find(const std::vector<ReadRecord>& page, const std::string& prefix)
    {
        for (const ReadRecord& r : page)
            if (r.kind == 3 && r.text().starts_with(prefix))
                return &r;
        return nullptr;
    }
};

TEST_F(Frame, PageTextByCounterInBothLayouts)
{
    struct Case
    {
        int layout;
        int before;
        const char* text;  // "" when no page text is drawn
        int after;
    };
    // A counter of -1 goes to 1, not to 0, the value that draws no page text. Other counters
    // advance by one before printing: 4 prints 5, and -5 prints -4 with no blank before the sign.
    // -9 prints the label instead and stays unchanged.
    const Case cases[] = {
        {0, -1, "Stampato in data 17/03/2024 - Pagina 1", 1},
        {0, 4, "Stampato in data 17/03/2024 - Pagina 5", 5},
        {0, -5, "Stampato in data 17/03/2024 - Pagina-4", -4},
        {0, -9, "Pagina 2024/17", -9},
        {0, 0, "", 0},
        {1, -1, "Stampato in data 17/03/2024 - Pagina 1", 1},
        {1, -9, "Pagina 2024/17", -9},
        {1, 0, "", 0},
    };
    columns({{"A", 1, 0}});
    report.etichettapagina = "2024/17";
    for (const Case& c : cases) {
        settings.tabstampa[1].modo = static_cast<int16_t>(c.layout);
        // Set again for each case, because the previous frame may have advanced it.
        report.contapagine = c.before;
        auto page = frame(3);
        // The numbered text contains "Pagina" but starts with "Stampato", so both prefixes are
        // needed to cover the numbered and the label form.
        const ReadRecord* text = find(page, "Stampato");
        if (!text)
            text = find(page, "Pagina");
        if (*c.text == 0) {
            EXPECT_EQ(text, nullptr) << c.layout << " " << c.before;
        } else {
            ASSERT_NE(text, nullptr) << c.layout << " " << c.before;
            EXPECT_EQ(text->text(), c.text);
        }
        EXPECT_EQ(report.contapagine, c.after) << c.layout << " " << c.before;
    }
}

TEST_F(Frame, LabelModeOfTheClassicLayoutGoesUnderTheTitle)
{
    columns({{"A", 1, 0}});
    report.contapagine = -9;
    report.etichettapagina = "XII";
    auto page = frame(1);
    const ReadRecord* text = find(page, "Pagina ");
    ASSERT_NE(text, nullptr);
    // x is the left edge 5 plus 1; y lies between the title at 10 and the band line at 19.
    EXPECT_EQ(text->number(2), 6);
    EXPECT_EQ(text->number(3), 16);
    EXPECT_EQ(text->number(6), 7);  // size
}

TEST_F(Frame, ClassicFrameBottomByGridKind)
{
    struct Case
    {
        int gridKind;
        int riga;
        double bottom;
        bool footer;
    };
    // Kind 0 stops under the column titles, 5 + 20 = 25. Kind 1 adds one row height of 4 more than
    // the rows held: 10 rows give 25 + 44 = 69. Kind 2 runs to the bottom edge whatever the row
    // count.
    const Case cases[] = {
        {0, 10, 25, false},
        {1, 0, 5 + 20 + 4, true},
        {1, 10, 5 + 20 + 4 * 11, true},
        {2, 10, 280, true},
    };
    columns({{"A", 1, 0}, {"B", 1, 1}});
    for (const Case& c : cases) {
        settings.tabstampa[0].modo = static_cast<int16_t>(c.gridKind);
        report.contapagine = -1;
        auto page = frame(c.riga);
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page[0].kind, 2);
        EXPECT_EQ(page[0].number(5), c.bottom) << "grid " << c.gridKind;
        const ReadRecord* banner = find(page, "Ambrelo per Windows");
        EXPECT_EQ(banner != nullptr, c.footer) << "grid " << c.gridKind;
        if (banner) {
            EXPECT_EQ(banner->number(3), c.bottom);
        }
        // Without a footer the counter keeps its value.
        EXPECT_EQ(report.contapagine, c.footer ? 1 : -1);
        // The column separator runs down to the bottom.
        EXPECT_EQ(page[3].kind, 1);
        // Two equal columns share 200 mm, so the separator is at 5 + 100.
        EXPECT_EQ(page[3].number(2), 105);
        EXPECT_EQ(page[3].number(5), c.bottom);
    }
}

TEST_F(Frame, TitlesThatDoNotFitAreShortenedForEveryLaterPage)
{
    columns({{"Descrizione dell'articolo in magazzino", 1, 0}, {"Importo", 39, 1}});
    // Column 1 is 200 / 40 = 5 mm wide: the title is cut from its end until it fits.
    auto page = frame(1);
    // The frame writes the cut title back into the settings, which is why later pages start from
    // it.
    std::string shortened = settings.tabstampa[1].titolo;
    EXPECT_LT(shortened.size(), 10u);
    EXPECT_TRUE(std::string("Descrizione").starts_with(shortened));
    EXPECT_LE(amb::report::textWidthMm(forms::Font{"Arial", 9}, shortened), 5);
    EXPECT_NE(find(page, shortened), nullptr);
    // The next page starts from the shortened title and keeps it.
    frame(1);
    EXPECT_EQ(settings.tabstampa[1].titolo, shortened);

    // 200 / 401 is below 1 and counts as 0, so not even one letter fits. Calling columns again
    // also restores the titles cut above.
    columns({{"W", 1, 0}, {"Importo", 400, 1}});  // column of 0 mm
    frame(1);
    EXPECT_EQ(settings.tabstampa[1].titolo, "");
}

TEST_F(Frame, BandedFrameOnTheFileRoute)
{
    columns({{"Cliente", 3, 0}, {"Importo", 1, 1}}, 2);
    banded();
    // Second-row titles follow the first-row ones: with two columns, entry 3 belongs under Cliente
    // and entry 4 under Importo.
    settings.tabstampa[3].titolo = "Città";
    settings.tabstampa[4].titolo = "Euro";
    report.contapagine = -1;
    auto page = frame(4);
    ASSERT_GE(page.size(), 14u);
    // Title bar, title, banner, company box, label, heading lines, page text.
    EXPECT_EQ(page[0].kind, 2);
    EXPECT_EQ(page[0].number(7), amb::report::coloreGrigio);
    EXPECT_EQ(page[1].text(), "Titolo");
    EXPECT_EQ(page[1].font(), "Verdana");
    EXPECT_EQ(page[2].text(), report.banner);
    EXPECT_EQ(page[2].number(5), 1);
    EXPECT_EQ(page[4].text(), "Azienda/Studio");
    EXPECT_EQ(page[5].text(), "ROSSI SRL");
    EXPECT_EQ(page[5].number(3), 5 + 6 + 4);
    EXPECT_EQ(page[7].text(), "MILANO");
    EXPECT_EQ(page[8].text(), "Stampato in data 17/03/2024 - Pagina 1");
    // Column boxes: the last ends exactly at the right edge; numeric titles end at x1.
    EXPECT_EQ(page[9].kind, 2);
    // One width unit is 200 / 4 = 50 mm, so the first box spans 150 less a gap of 1.
    EXPECT_EQ(page[9].number(4), 5 + 150 - 1);
    EXPECT_EQ(page[10].text(), "Cliente");
    EXPECT_EQ(page[10].number(3), 5 + 24);
    EXPECT_EQ(page[11].text(), "Citt\xE0");  // Windows-1252 in the file
    EXPECT_EQ(page[11].number(3), 5 + 27);
    EXPECT_EQ(page[12].number(4), 205);
    EXPECT_EQ(page[13].text(), "Importo");
    // With alignment 1 the x is the text's right end, so it equals the edge itself with no text
    // width subtracted.
    EXPECT_EQ(page[13].number(2), 205);
    EXPECT_EQ(page[13].number(5), 1);
    EXPECT_EQ(page[14].text(), "Euro");
    EXPECT_EQ(page[14].number(5), 1);
    // Closing rule where a fifth row would begin: 37 + 8 x 4.
    EXPECT_EQ(page.back().number(3), 37 + 32);
    EXPECT_EQ(page.back().number(5), 37 + 33);
}

}  // namespace
}  // namespace reporttest
