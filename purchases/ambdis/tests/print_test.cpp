// The printouts of the analysis windows: the print description file of the card and of the
// cost analysis against hand-written expectations, portrait and landscape, and the PDF made
// from it by the PDF program checked by the outside tools.
#include "purchases/ambdis/ambdisa.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdisd.h"
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"

#include "common/report/print_file.h"
#include "common/report/testing/print_expectation.h"
#include "pdf/ambxpdf/program/comandopdf.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/process.h"
#include "platform/vb/working_date.h"

namespace {

using forms::MsgResult;

// Fixture for the printouts of one product with a comment line and a sub-product, MOTORE. Its
// costs work out as 4 * 0.25 + 1 * 30 = 31, plus labour of 12.5 makes 43.5, plus 20 % of that,
// 8.7, makes 52.2: the amounts looked for in the cost PDF.
class Printouts : public DisProgram
{
protected:
    void SetUp() override
    {
        putArticles({{"TRAPANO"}, {"VITE", 40, 10}, {"MOTORE", 1, 1}, {"CAVO", 0, 5}});
        // The flag in each of the last two pairs tells a percentage from an amount: labour is a
        // flat 12.5, the revenue 20 %.
        product = sheet(1,
                        {{2, 4, 0.25, "Viti di fissaggio"},
                         {0, 0, 0, "Montaggio a mano"},
                         {3, 1, 30, "Motore completo"}},
                        {false, 12.5}, {true, 20});
        sheet(3, {{4, 2.5, 1, "Cavo di alimentazione"}});
        // The pages carry the working date.
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(16, 3, 2026)));
        startProgram();
        select(product);
    }
    std::string printFile() const { return readBytes(amb::report::printFilePath(install())); }
    // The print file a hand-written expectation describes (positions, texts and amounts worked
    // out from the print rules), portrait or landscape by its format line.
    static std::string expected(const std::string& name, bool landscape = false)
    {
        return ambtest::expectedFile(AMBDIS_TEST_DATA, name,
                                     landscape ? "#FILEFORMAT=ZUL-RTO-O" : "#FILEFORMAT=ZUL-RTO");
    }
    // The printer answer is queued first, because the click on the setup button asks for it at
    // once.
    void landscape(amb::report::ReportWindow& w)
    {
        forms::PrinterSetup setup;
        setup.orientation = forms::Orientation::Landscape;
        host.answerPrinter(setup);
        w.bottone[3].click();
    }
    // The PDF program runs in the test on the arguments of its command line.
    void convertPdfs()
    {
        // Runs the converter inside this process in place of starting a program, and finishes
        // before the click returns, so the PDF can be read right after it. The converter gets its
        // own host, which acknowledges its boxes and keeps them out of the messages the test
        // answers.
        program->runProgram = [this](const std::string& line) {
            started.push_back(line);
            ambtest::HeadlessHost quiet;
            quiet.setAutoAcknowledge(true);
            ambxpdf::Program converter(quiet, install(), vb::splitCommandLine(line).arguments);
            EXPECT_EQ(converter.run(), 0);
            return vb::ProcessStatus{};
        };
    }
    // Has qpdf check the structure of the PDF, then returns its text laid out as on the page, so
    // that a label and its amount stay on one line.
    std::string pdfText(const std::string& name)
    {
        const std::string pdf = install().resolve("c:\\" + name);
        const auto qpdf = pdftest::run("qpdf --check " + pdftest::quote(pdf));
        EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output;
        return pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -").output;
    }

    int32_t product = 0;
    // The command lines the PDF program was started with; one is expected for each PDF.
    std::vector<std::string> started;
};

TEST_F(Printouts, CardAndCostPrintFilesPortraitAndLandscape)
{
    form().bottone[3].click();
    auto& card = program->ambdisc();
    card.Combo1.setListIndex(1);
    card.Combo2.setListIndex(1);
    // Only the print description file is compared, so no other program is started.
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    card.bottone[1].click();
    EXPECT_EQ(printFile(), expected("card_portrait.txt"));
    landscape(card);
    card.bottone[1].click();
    EXPECT_EQ(printFile(), expected("card_landscape.txt", true));

    form().bottone[6].click();
    auto& costs = program->ambdisd();
    costs.Combo1.setListIndex(1);
    costs.bottone[1].click();
    EXPECT_EQ(printFile(), expected("costs_landscape.txt", true));
    // The cost window has just printed landscape with no setup answered for it. A PrinterSetup
    // left at its defaults turns it to portrait.
    forms::PrinterSetup portrait;
    host.answerPrinter(portrait);
    costs.bottone[3].click();
    costs.bottone[1].click();
    EXPECT_EQ(printFile(), expected("costs_portrait.txt"));
}

TEST_F(Printouts, EveryAnalysisMakesItsPdfWithItsRowsAndTotals)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    convertPdfs();
    struct Case
    {
        int button;
        std::string file;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {3,
         "schedaprodotto.pdf",
         {"Prodotto: TRAPANO Articolo TRAPANO", "Viti di fissaggio", "Manodopera 12,50"}},
        {5, "analisifabbisogno.pdf", {"Viti di fissaggio", "4,00", "Motore completo"}},
        {6,
         "analisicosti.pdf",
         {"Totale costo materie prime", "31,00", "Manodopera", "43,50", "Prezzo di vendita",
          "52,20"}},
        {4, "analisisottoscorta.pdf", {"Motore completo", "VITE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        form().bottone[c.button].click();
        forms::Form* w = nullptr;
        // Each button opens its own window, so these cases must match the button numbers in the
        // table; the default stands for 6.
        switch (c.button) {
        case 3:
            w = &program->ambdisc();
            break;
        case 4:
            w = &program->ambdiss();
            break;
        case 5:
            w = &program->ambdisa();
            break;
        default:
            w = &program->ambdisd();
            break;
        }
        // The cast is unchecked and holds because all four windows are report windows; a window of
        // another kind added to the table would break it.
        auto& report = static_cast<amb::report::ReportWindow&>(*w);
        // The answer carries the full text expected and must be queued before the click that
        // raises the box.
        host.answerNext(MsgResult::Ok, "Il file " + std::string(c.file) +
                                           " è stato creato all'interno della cartella " +
                                           install().resolve("C:"));
        report.bottone[1].click();
        const std::string text = pdfText(c.file);
        for (const std::string& s : c.shown)
            EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
        report.bottone[0].click();
    }
    EXPECT_EQ(started.size(), cases.size());
}

} // namespace
