// The VAT summary by code: its labels, the amounts of issued and received invoices in the
// range, the deductible share, the takings of whole months, the warning of a range over two
// years, the reset at each activation and the PDF route.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "common/report/print_file.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"
#include "tax/ambiva/ambivar.h"

#include <vector>

namespace {

using ambtest::fattura;
using ambtest::notaCredito;
using namespace ambiva;

class Summary : public ambtest::VatProgram
{
protected:
    Ambivar& summary() { return program->ambivar(); }
    std::string cell(int r, int c) { return summary().elenco.textMatrix(r, c); }
    void openSummary()
    {
        startProgram();
        main().bottone[bottoneRiepilogo].click();
        ASSERT_TRUE(summary().visible());
        ASSERT_FALSE(main().visible());
    }
    // A range typed, then computed by button 4.
    void compute(const std::string& from, const std::string& to)
    {
        summary().text1[0].setText(from);
        summary().text1[1].setText(to);
        summary().bottone[4].click();
    }
};

TEST_F(Summary, OpeningShowsTheYearComputedWithTheLabelsOfTheCodes)
{
    putCodes(1, "22", "40");
    putCodes(2, "10", "100");
    ambtest::Fattura sale = fattura("20240301", 22, 1, 100);
    sale.h.esente[2] = 7;
    ambtest::Fattura deleted = fattura("20240302", 50, 1, 500);
    deleted.h.eliminata = 1;
    ambtest::Fattura credit = notaCredito("20240303", 2.2);
    credit.h.imponibile[0] = 10;
    putIssued({sale, deleted, credit, fattura("20240304", 4, 10, 40)});
    putReceived({fattura("20240305", 22, 1, 100), fattura("20240306", 10, 2, 100)});
    openSummary();
    EXPECT_EQ(summary().text1[0].text(), "01/01/2024");
    EXPECT_EQ(summary().text1[1].text(), "31/12/2024");
    EXPECT_EQ(cell(1, 0), "Vendite");
    EXPECT_EQ(cell(1, 1), "Aliquota 22%");
    EXPECT_EQ(cell(16, 1), "Aliquota 10% (detr.100%)");
    EXPECT_EQ(cell(15, 1), "Aliquota 22% (detr.40%)");
    const std::vector<std::tuple<int, int, std::string>> cells = {
        {1, 2, "90,00"},   {1, 3, "19,80"},  {3, 7, "7,00"},   {10, 2, "40,00"},  {10, 3, "4,00"},
        {13, 2, "130,00"}, {13, 3, "23,80"}, {13, 7, "7,00"},  {15, 2, "100,00"}, {15, 3, "22,00"},
        {15, 4, "8,80"},   {15, 5, "13,2"},  {16, 4, "10,00"}, {16, 5, ""},       {27, 3, "32,00"},
        {27, 4, "18,80"},  {27, 5, "13,20"}, {29, 2, "23,80"}, {30, 2, "32,00"},  {31, 2, "18,80"},
        {32, 2, "13,20"},  {33, 2, "5,00"},  {14, 2, ""},      {28, 2, ""}};
    for (const auto& [r, c, text] : cells)
        EXPECT_EQ(cell(r, c), text) << r << "," << c;
    EXPECT_EQ(summary().righe(), 34);
    EXPECT_EQ(summary().elenco.rows(), 35);
}

TEST_F(Summary, OnlyInvoicesRegisteredInTheRangeCountAndTakingsTakeWholeMonths)
{
    putCodes(1, "22", "100");
    ambtest::Fattura issuedEarly = fattura("20240321", 22, 1, 100);
    issuedEarly.h.dataemissione = "20240318"; // issued in the range, registered after it
    putIssued({fattura("20240315", 2.2, 1, 10), fattura("20240320", 22, 1, 100), issuedEarly});
    putTakings(2024, 3, 1, 122);
    putTakings(2024, 3, 31, 10);
    putTakings(2024, 4, 1, 1000);
    openSummary();
    summary().corr.setValue(1);
    compute("15/03/2024", "20/03/2024");
    // Invoices 10 + 100 taxable; takings 100.00 + 8.20 taxable, 22.00 + 1.80 VAT.
    EXPECT_EQ(cell(1, 2), "218,20");
    EXPECT_EQ(cell(1, 3), "48,00");
    EXPECT_NEAR(summary().totali()(1, impostaVendite), 24.2 + 23.8, 1e-9);
    summary().corr.setValue(0); // unticking recomputes
    EXPECT_EQ(cell(1, 2), "110,00");
}

TEST_F(Summary, ARangeOverTwoYearsWarnsCountsNoTakingsAndTheInvoicesOfBoth)
{
    putCodes(1, "22", "100");
    putIssued({fattura("20241115", 22, 1, 100), fattura("20250110", 11, 1, 50),
               fattura("20250201", 1, 1, 5)});
    putTakings(2024, 11, 5, 122);
    openSummary();
    summary().corr.setValue(1);
    host.clearMessages();
    compute("01/11/2024", "31/01/2025");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "L'anno di inizio conteggio non corrisponde con l'anno di fine conteggio: i "
              "corrispettivi potrebbero non essere calcolati correttamente!");
    EXPECT_EQ(cell(1, 2), "150,00");
    EXPECT_EQ(cell(1, 3), "33,00");
    host.clearMessages();
    compute("01/01/2024", "31/12/2024");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(Summary, EachActivationPutsTheYearBackAndRecomputes)
{
    putCodes(1, "22", "100");
    openSummary();
    compute("01/02/2024", "28/02/2024");
    putIssued({fattura("20240601", 22, 1, 100)}); // stored meanwhile by another program
    main().show();
    main().userActivate();
    summary().userActivate();
    EXPECT_EQ(summary().text1[0].text(), "01/01/2024");
    EXPECT_EQ(cell(1, 3), "22,00");
    summary().bottone[0].click();
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(summary().loaded());
}

TEST_F(Summary, ThePdfGoesIntoTheCompanysFolderWithOneBackslash)
{
    for (const char* folder : {"", "D:\\archivio\\"}) {
        SCOPED_TRACE(folder);
        std::vector<std::string> lines(84);
        lines[38] = folder;
        vb::Err err;
        ASSERT_TRUE(vb::writeTextFile(err, companyFile("ambrelo.pdf"), lines));
        openSummary();
        std::vector<std::string> started;
        program->runProgram = [&](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
        summary().bottone[1].click();
        ASSERT_EQ(started.size(), 1u);
        const std::string pdf =
            std::string(*folder ? "D:\\archivio\\" : "C:\\") + "riepilogoiva.pdf, ***";
        EXPECT_NE(started[0].find(",c:\\ambdoc.rto," + pdf), std::string::npos) << started[0];
        const std::string rto = readBytes(amb::report::printFilePath(install()));
        EXPECT_EQ(rto.rfind("#FILEFORMAT=ZUL-RTO\r\n", 0), 0u);
        for (const char* shown : {"Riepilogo iva", "Iva non detraibile", "Pagina 1"})
            EXPECT_NE(rto.find(shown), std::string::npos) << shown;
        program.reset();
    }
}

} // namespace
