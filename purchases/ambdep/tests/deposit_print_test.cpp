// The DDT of a new deposit through the window: its print file against a hand-written one, the
// page of a DDT without rows, and the PDF the PDF program makes of it, checked with the outside
// PDF tools.

#include "purchases/ambdep/tests/ambdep_fixture.h"

#include "common/layouts/layout_file.h"
#include "common/report/print_file.h"
#include "common/report/testing/print_expectation.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "sales/ambfte/tests/print_expectation.h"

#include <regex>
#include <string>

namespace {

using ambtest::at;
using forms::MsgResult;

class DepositPrint : public DepositProgram
{
protected:
    void SetUp() override
    {
        DepositProgram::SetUp();
        amb::records::RecContatore ddts;
        ddts.lastNumber = 11;
        writeCounter(Slot::DocumentiTrasporto, ddts);
        // Heading fields, the rows area from 128 to 235 mm (26 rows) and the row columns; the
        // discount column 58 is placed but a deposit's DDT never prints it.
        amb::layouts::Layout layout = amb::layouts::defaultLayout(50, 6);
        const std::pair<int, const char*> places[] = {
            {18, "110055"}, {33, "150020"}, {34, "180020"}, {35, "200020"}, {36, "020060"},
            {48, "020015"}, {51, "128"},    {52, "235"},    {53, "010"},    {54, "030"},
            {55, "110"},    {56, "120"},    {57, "150"},    {58, "170"}};
        for (const auto& [field, position] : places)
            layout.record(field) = at(position);
        vb::Err err;
        ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyb"), layout));
        startProgram();
    }
    // Rows 1 .. n: code An, "Articolo n", n pieces at 10.00, no article.
    void typeRows(int n)
    {
        for (int r = 1; r <= n; ++r) {
            auto& l = rows().righe.righe[static_cast<size_t>(r)];
            l.codice = vb::padRight("A" + std::to_string(r), 15);
            l.descrizione = vb::padRight("Articolo " + std::to_string(r), 60);
            l.um = "PZ";
            l.quantita = r;
            l.prezzo = 10;
            l.sconto1 = 10;
        }
    }
    void createAndPrint()
    {
        host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
        host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
        host.answerNext(MsgResult::No, "Stampa altra copia?");
        host.answerNext(
            MsgResult::No,
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
        rows().comando[ambdep::comandoConferma].click();
        ASSERT_TRUE(list().visible());
    }
    std::string printFile() { return readBytes(amb::report::printFilePath(install())); }
};

TEST_F(DepositPrint, TwentySevenRowsMatchTheHandWrittenTwoPagePrintFile)
{
    toRows();
    typeRows(27);
    createAndPrint();
    EXPECT_EQ(printFile(), ambtest::expectedFile(AMBDEP_TEST_DATA, "ddt_27_rows.txt"));
}

TEST_F(DepositPrint, ADdtWithoutDescribedRowsPrintsItsOnePage)
{
    toRows();
    createAndPrint();
    const std::string rto = printFile();
    EXPECT_NE(rto.find("DOCUMENTO DI TRASPORTO"), std::string::npos);
    // One page-break record: the kind 9 and ten empty lines.
    const std::string pageBreak = "\r\n 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_NE(rto.find(pageBreak), std::string::npos);
    EXPECT_EQ(rto.find(pageBreak), rto.rfind(pageBreak));
}

TEST_F(DepositPrint, ThePdfOfTheDdtHoldsItsRowsWithTheQuantitiesAtTheirPlace)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    toRows();
    typeRows(27);
    createAndPrint();
    const std::string pdf = install().resolve("c:\\bll12.pdf");
    const std::string t = ambtest::pdfFromPrintFile(host, install(), pdf);
    ASSERT_FALSE(t.empty());
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    for (const char* shown : {"DOCUMENTO DI TRASPORTO", "VERDI LUCA", "Articolo 1 ", "Articolo 26"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    EXPECT_NE(t.find("Articolo 27", page2), std::string::npos) << t;
    // No discount column: the row ends with its price.
    EXPECT_TRUE(std::regex_search(t, std::regex("A1 +Articolo 1 +1 +PZ +10,00\\s*\n"))) << t;
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    const std::vector<double> quantities = pdftest::rightEdgesMm(box.output, "27");
    ASSERT_FALSE(quantities.empty());
    EXPECT_NEAR(quantities.back(), 110, 0.2);
    const std::vector<double> prices = pdftest::rightEdgesMm(box.output, "10,00");
    EXPECT_EQ(prices.size(), 27u);
    for (double x : prices)
        EXPECT_NEAR(x, 150, 0.2);
}

} // namespace
