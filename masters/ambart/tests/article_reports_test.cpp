// The sales analysis and the stock card of the article on show: their figures from the
// warehouse movements, and their printouts made into real PDFs by the PDF program.

#include "ambart_fixture.h"

#include "masters/ambart/article_reports.h"
#include "pdf/ambxpdf/program/comandopdf.h"
#include "pdf/ambxpdf/program/program.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/working_date.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/process.h"

#include <cmath>

namespace {

using amb::records::RecMovMag;
using ambart::CustomerSales;

RecMovMag move(const char* date, int article, int customer, double qty, double price, int direction,
               int sale = 1, int cancelled = 0, const char* what = "")
{
    RecMovMag m;
    m.data = date;
    m.descrizione = what;
    m.articolo = static_cast<int16_t>(article);
    m.anagrafica = static_cast<int16_t>(customer);
    m.quantita = qty;
    m.prezzo = price;
    m.tipo = static_cast<int16_t>(direction);
    m.progressivi = static_cast<int16_t>(sale);
    m.annullato = static_cast<int16_t>(cancelled);
    return m;
}

double cents(double x)
{
    return std::floor(x * 100 + 0.51) / 100;
}

TEST(SalesOfAnArticle, WhatCountsAndHowCustomersAddUp)
{
    const std::vector<RecMovMag> moves{
        move("20260101", 7, 3, 3, 2.5, 1),     // first day of the period
        move("20261231", 7, 3, 3, 3.333, 1),   // last day; 9.999 rounds to 10.00
        move("20260301", 7, 3, 5, 1, 1, 1, 1), // cancelled
        move("20260301", 7, 3, 5, 1, 0),       // a load
        move("20260301", 7, 3, 5, 1, 1, 0),    // an unload that is no sale
        move("20260301", 8, 3, 5, 1, 1),       // another article
        move("20260301", 7, 0, 5, 1, 1),       // no customer
        move("20251231", 7, 3, 5, 1, 1),       // before the period
        move("20270101", 7, 3, 5, 1, 1),       // after it
        move("20260301", 7, 32767, 2, 4, 1),   // the last customer number counts
        move("20260301", 7, 20000, 1, 1, 1),   // so do customers above 16000 ...
        move("20260302", 7, 20000, -1, 1, 1),  // ... unless their quantities add up to 0
        move("20260301", 7, 2, 1, 9, 1),
    };
    const auto sales = ambart::venditeArticolo(moves, 7, "20260101", "20261231", cents);
    ASSERT_EQ(sales.size(), 3u);
    EXPECT_EQ(sales[0].cliente, 2) << "ascending customer number";
    EXPECT_EQ(sales[1].cliente, 3);
    EXPECT_DOUBLE_EQ(sales[1].quantita, 6);
    EXPECT_DOUBLE_EQ(sales[1].importo, 17.5) << "7.50 + 10.00, each rounded";
    EXPECT_EQ(sales[2].cliente, 32767);
    EXPECT_DOUBLE_EQ(sales[2].importo, 8);
    EXPECT_TRUE(ambart::venditeArticolo(moves, 7, "20261231", "20260101", cents).empty())
        << "a start after the end selects nothing";
}

class ArticleReports : public ArticleProgram
{
protected:
    void SetUp() override
    {
        // The reports propose the working date's year: the movements below are of 2026.
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 6, 2026)));
        putArticle(1, "ART1");
        RecArticolo a;
        a.codice = "VITE10";
        a.descrizione = "Vite da 10 mm";
        putArticle(2, a, 2, 2);
        for (auto [n, name] : {std::pair{1, "ROSSI SRL"}, {2, "BIANCHI SPA"}}) {
            amb::records::RecCliente c;
            c.ragsoc1 = name;
            writeRecord("ambrelo.cli", n, c);
        }
    }
    void putMoves(const std::vector<RecMovMag>& moves)
    {
        for (size_t i = 0; i < moves.size(); ++i)
            writeRecord("ambrelo.mag", static_cast<long>(i + 1), moves[i]);
        setCount(Slot::MovimentiMagazzino, static_cast<long>(moves.size()));
    }
    // Shows article 2 (VITE10) in the article window.
    void showSecond()
    {
        startProgram();
        form().nome.setText("VITE10");
        form().nome_search();
        ASSERT_EQ(form().recordcorrente(), 2);
    }
    // The PDF program runs in this process on the print file, as the real one would.
    void convertPdfs()
    {
        program->runProgram = [this](const std::string& line) {
            const std::string args = vb::splitCommandLine(line).arguments;
            pdfs.push_back(install().resolve(ambxpdf::splitComandoPdf(args).pdfPath));
            ambxpdf::Program pdf(host, install(), args,
                                 [] { return std::vector<ambxpdf::InstalledFont>{}; });
            pdf.run();
            return vb::ProcessStatus{};
        };
    }
    // qpdf finds no fault and pdftotext gives the text.
    std::string checkedText(const std::string& pdf)
    {
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "' >/dev/null 2>&1").status, 0);
        std::string text;
        for (const std::string& l : ambtest::runCommand("pdftotext -layout '" + pdf + "' -").lines)
            text += l + "\n";
        return text;
    }
    static std::vector<std::string> row(const forms::FlexGrid& g, int r)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < g.cols(); ++c)
            cells.push_back(vb::rtrim(g.textMatrix(r, c)));
        return cells;
    }
    std::vector<std::string> pdfs;
};

TEST_F(ArticleReports, SalesAnalysisOfTheArticleShownWithTwoSalesAtTwoPrices)
{
    putMoves({move("20260110", 2, 1, 3, 2.5, 1), move("20260220", 2, 1, 3, 3.333, 1),
              move("20260221", 2, 2, 1, 9, 1, 1, 1), move("20260301", 2, 2, 2, 4, 1),
              move("20260301", 1, 2, 9, 9, 1)});
    showSecond();
    form().bottone[7].click();
    ambart::Ambarta& w = program->ambarta();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(program->numrecord, 2);
    EXPECT_EQ(w.text1[0].text(), "01/01/2026");
    EXPECT_EQ(w.text1[1].text(), "31/12/2026");
    // The price is the sum of the rounded amounts over the quantity: 17.50 / 6.
    EXPECT_EQ(row(w.elenco, 1), (std::vector<std::string>{"ROSSI SRL", "6,00", "2,92", "17,50"}));
    EXPECT_EQ(row(w.elenco, 2), (std::vector<std::string>{"BIANCHI SPA", "2,00", "4,00", "8,00"}));
    EXPECT_EQ(row(w.elenco, 3), (std::vector<std::string>{"Totale", "8,00", "", "25,50"}));
    EXPECT_EQ(w.elenco.rows(), 28);
    EXPECT_EQ(w.righe(), 4);

    // A period that holds no sale: no total row.
    w.text1[0].setText("01/04/2026");
    w.bottone[4].click();
    EXPECT_EQ(w.righe(), 1);
    EXPECT_EQ(w.elenco.textMatrix(1, 0), "");
    w.text1[0].setText("01/01/2026");
    w.bottone[4].click();
    EXPECT_EQ(w.righe(), 4) << "computing again gives the same rows";

    if (!ambtest::useTool("qpdf") || !ambtest::useTool("pdftotext"))
        return;
    convertPdfs();
    host.clearMessages();
    w.bottone[1].click();
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("analisivendite.pdf"), std::string::npos);
    ASSERT_TRUE(exists(pdfs[0]));
    const std::string text = checkedText(pdfs[0]);
    for (const char* want :
         {"VITE10 Vite da 10 mm", "ROSSI SRL", "BIANCHI SPA", "Totale", "17,50", "25,50"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.messages().back().text.find("analisivendite.pdf"), std::string::npos);
}

// The article, its movements and the customers of the sales analysis, and the article of the
// stock card: one that cannot be read when the list is worked out is said naming its file and
// nothing is listed from it; readable again, the list comes back.
TEST_F(ArticleReports, AReportOverARecordThatCannotBeReadSaysItAndListsNothing)
{
    putMoves({move("20260110", 2, 1, 3, 2.5, 1), move("20260301", 2, 2, 2, 4, 1)});
    showSecond();
    form().bottone[7].click();
    ambart::Ambarta& sales = program->ambarta();
    ASSERT_EQ(sales.righe(), 4);
    sales.hide();
    form().bottone[6].click();
    ambart::Ambstms& card = program->ambstms();
    ASSERT_TRUE(card.visible());
    const int cardRows = card.righe();
    ASSERT_GT(cardRows, 1);
    ambart::ArticleFiles& f = program->files();
    struct Case
    {
        const char* what;
        const char* file;
        vb::RandomFile& archive;
        amb::report::ReportWindow& window;
        int rows;
    };
    const Case cases[] = {
        {"the analysis' article", "ambrelo.art", f.art.file(), sales, 4},
        {"the analysis' movements", "ambrelo.mag", f.mag.file(), sales, 4},
        {"the analysis' customers", "ambrelo.cli", f.cli.file(), sales, 4},
        {"the card's article", "ambrelo.art", f.art.file(), card, cardRows},
    };
    host.setAutoAcknowledge(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        c.window.elabora();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_EQ(c.window.righe(), 1);
        EXPECT_EQ(c.window.elenco.textMatrix(1, 0), "");
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        c.window.elabora();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(c.window.righe(), c.rows);
    }
}

TEST_F(ArticleReports, CardCarriesFromTheCarryDateAndLeavesCancelledMovementsOut)
{
    putMoves({move("20251201", 2, 0, 100, 0, 0, 0, 0, "Carico vecchio"),
              move("20260105", 2, 0, 10, 0, 0, 0, 0, "Carico gennaio"),
              move("20260106", 2, 1, 4, 0, 1, 1, 0, "Vendita"),
              move("20260107", 2, 1, 50, 0, 1, 1, 1, "Annullato"),
              move("20260108", 1, 0, 7, 0, 0, 0, 0, "Altro articolo"),
              move("20260110", 2, 0, 0, 0, 0, 0, 0, "Quantità zero"),
              move("20251215", 2, 0, 5, 0, 2, 0, 0, "Scarico prima, registrato dopo"),
              move("20270101", 2, 0, 8, 0, 0, 0, 0, "Dopo il periodo")});
    showSecond();
    form().bottone[6].click();
    ambart::Ambstms& w = program->ambstms();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.text1[2].text(), "01/01/2026");
    using Row = std::vector<std::string>;
    // Default dates: the carry date is the start, so nothing is carried.
    EXPECT_EQ(row(w.elenco, 1), (Row{"", "", "Riporto iniziale", "", ""}));
    EXPECT_EQ(row(w.elenco, 2), (Row{"2", "05/01/2026", "Carico gennaio", "10,00", ""}));
    EXPECT_EQ(row(w.elenco, 3), (Row{"3", "06/01/2026", "Vendita", "", "4,00"}));
    EXPECT_EQ(row(w.elenco, 4), (Row{"6", "10/01/2026", "Quantità zero", "", ""}));
    EXPECT_EQ(row(w.elenco, 5), (Row{"", "", "A riportare", "10,00", "4,00"}));
    EXPECT_EQ(row(w.elenco, 6), (Row{"", "", "", "", ""}));
    EXPECT_EQ(w.righe(), 7) << "the kept rows end with one empty row";

    // From an earlier carry date: the movement before the period that stands in the register
    // after the first one of the period is carried all the same, so that the opening and the
    // closing rows agree (any direction but 0 is an unload).
    w.text1[2].setText("01/01/2025");
    w.bottone[4].click();
    EXPECT_EQ(row(w.elenco, 1), (Row{"", "", "Riporto iniziale", "100,00", "5,00"}));
    EXPECT_EQ(row(w.elenco, 5), (Row{"", "", "A riportare", "110,00", "9,00"}));

    // No movement in the period: no opening and no closing row.
    w.text1[0].setText("01/02/2026");
    w.text1[1].setText("28/02/2026");
    w.bottone[4].click();
    EXPECT_EQ(w.righe(), 1);
    EXPECT_EQ(w.elenco.rows(), 28);

    if (!ambtest::useTool("qpdf") || !ambtest::useTool("pdftotext"))
        return;
    w.text1[0].setText("01/01/2026");
    w.text1[1].setText("31/12/2026");
    w.bottone[4].click();
    convertPdfs();
    w.bottone[1].click();
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("schedaarticolo.pdf"), std::string::npos);
    const std::string text = checkedText(pdfs[0]);
    for (const char* want : {"VITE10 Vite da 10 mm", "Riporto iniziale", "Carico gennaio",
                             "05/01/2026", "A riportare", "110,00"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    EXPECT_EQ(text.find("Annullato"), std::string::npos);
}

} // namespace
