// The printout of an invoice made from two DDT of fourteen rows each: thirty rows with the two
// DDT headings, fifteen to a page, against a hand-written print file; the PDF handed over only
// once that file was written whole, and made by the PDF program into a valid PDF whose
// amounts end at their layout X.

#include "sales/ambemx/tests/ambemx_fixture.h"
#include "sales/ambfte/tests/print_expectation.h"

#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/report/print_file.h"
#include "common/report/testing/print_expectation.h"
#include "common/records/article.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"

#include <string>
#include <vector>

namespace {

using ambtest::at;

class EmxPrint : public EmxProgram
{
protected:
    void SetUp() override
    {
        EmxProgram::SetUp();
        putBillableCustomer(1, "ROSSI SRL");
        writeCounter(Slot::FattureEmesse, {40, 0, 0, 26, 117});
        std::vector<Cells> first, second;
        for (int n = 1; n <= 28; ++n)
            (n <= 14 ? first : second)
                .push_back(row("Articolo " + std::to_string(n), std::to_string(n), "10"));
        putDdt(1, 12, 1, first);
        putDdt(2, 15, 1, second);

        // The heading, the VAT line, the total and the title; rows from 60 to 120 mm (15 a
        // page): description, quantity, amount and rate; the grid on.
        amb::layouts::Layout l;
        for (int n = 1; n <= amb::layouts::layoutRecords; ++n)
            l.record(n) = amb::layouts::defaultLayoutRecord();
        const std::pair<int, const char*> places[] = {
            {18, "110055"}, {33, "150020"}, {34, "180020"}, {35, "200020"},
            {60, "050250"}, {61, "060250"}, {62, "090250"}, {80, "190270"},
            {82, "010270"}, {85, "060"},    {86, "120"},    {88, "020"},
            {89, "110"},    {92, "150"},    {95, "170"},    {99, "1"}};
        for (const auto& [n, position] : places)
            l.record(n) = at(position);
        amb::layouts::Grid g;
        g.append({2, 5, 5, 205, 290, 0, 0, 0, 0});
        g.append({3, 150, 15, 0, 0, 0, 7, 0, 0}, "FATTURA NUMERO", "Arial");
        vb::Err err;
        ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyf"), l));
        ASSERT_TRUE(amb::layouts::writeGrid(err, companyFile("ambrelo.lkf"), g,
                                            amb::layouts::NumberForm::Window));
    }
    std::string printFile() const { return amb::report::printFilePath(install()); }
};

TEST_F(EmxPrint, ThirtyRowsOfTwoDdtMatchTheHandWrittenTwoPagePrintFile)
{
    startProgram();
    runDefinitive();
    EXPECT_EQ(readBytes(printFile()),
              ambtest::expectedFile(AMBEMX_TEST_DATA, "invoice_30_rows.txt"));
    // Written and closed: the PDF of invoice 27 was handed over, once.
    ASSERT_EQ(pdfLines.size(), 1u);
    EXPECT_NE(pdfLines[0].find("c:\\ambdoc.rto,C:\\ftr27.pdf"), std::string::npos) << pdfLines[0];
    EXPECT_EQ(ddt(1).fatturato, 1);
    EXPECT_EQ(ddt(2).fatturato, 1);
}

// The article codes are read before an invoice is printed: an article archive that cannot be
// read is said naming it, and nothing is printed or handed to the PDF program (the rows
// printed blank codes before).
TEST_F(EmxPrint, AnArticleArchiveThatCannotBeReadIsSaidAndNothingIsPrinted)
{
    writeRecord("ambrelo.art", 1, amb::records::RecArticolo{});
    Cells withArticle = row("Vite", "2", "10");
    withArticle[0] = "1";
    putDdt(3, 16, 1, {withArticle});
    startProgram();
    auto trialRun = [this] {
        window().definitivo.setValue(forms::CheckBox::Unchecked);
        host.answerWhenShown(confirmation, forms::MsgResult::Yes);
        window().bottone[ambemx::bottoneAvvia].click();
    };
    trialRun();
    const std::string printed = readBytes(printFile());
    ASSERT_EQ(pdfLines.size(), 1u);

    ambtest::failReads(program->files().art.file());
    host.clearMessages();
    trialRun();
    // The confirmation, then the one message naming the archive.
    const std::vector<ambtest::ShownMessage>& shown = host.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, confirmation);
    EXPECT_NE(shown[1].text.find(companyFile("ambrelo.art")), std::string::npos) << shown[1].text;
    EXPECT_EQ(readBytes(printFile()), printed);
    EXPECT_EQ(pdfLines.size(), 1u);
}

TEST_F(EmxPrint, ThePdfProgramMakesAValidPdfOfBothPagesWithTheAmountsAtTheirPlaces)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    startProgram();
    runDefinitive();
    ASSERT_EQ(pdfLines.size(), 1u);
    const std::string pdf = install().resolve("c:\\ftr27.pdf");
    const std::string t = ambtest::pdfFromPrintFile(host, install(), pdf);
    ASSERT_FALSE(t.empty());
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos) << t;
    for (const char* shown : {"FATTURA NUMERO", "ROSSI SRL", "27", "05/03/2015",
                              "Documento trasporto n.12 del 05/03/2015", "Articolo 14", "140,00"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    for (const char* shown : {"Documento trasporto n.15 del 05/03/2015", "Articolo 28", "280,00",
                              "4.060,00", "893,20", "4.953,20", "FATTURA"})
        EXPECT_NE(t.find(shown, page2), std::string::npos) << shown << "\n" << t;
    EXPECT_EQ(t.find("4.953,20"), t.find("4.953,20", page2)) << t;
    ambtest::expectWordEnds(pdf,
                            {{"4.953,20", 190}, {"893,20", 90}, {"4.060,00", 50}, {"140,00", 150}});
}

} // namespace
