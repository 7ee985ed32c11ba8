// Frame VT: the issued invoices of the year or of a month split between final consumers and
// VAT subjects and by region, credit notes and deleted invoices, a customer number that reads
// no record, the reset at each activation and the PDF route.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "common/report/print_file.h"
#include "platform/vb/files.h"
#include "tax/ambiva/ambivav.h"

#include <vector>

namespace {

using ambtest::fattura;
using ambtest::notaCredito;
using namespace ambiva;

// Checks the VT grid end to end: a test stores customers and issued invoices, opens the frame from
// the main window and compares the amounts the grid shows as text. The records go in before
// openFrame, because opening the frame already computes the grid for the current year, with no
// further click. After that, the month list and the year box drive new computations on the same
// stored invoices. The grid is read through cell and filled, so the Italian number format is
// checked together with the sums.
class FrameVT : public ambtest::VatProgram
{
protected:
    Ambivav& frame() { return program->ambivav(); }
    std::string cell(int r, int c) { return frame().elenco.textMatrix(r, c); }
    // The ASSERT ends only this helper, not the calling test, which goes on with its own checks
    // even when the frame did not open.
    void openFrame()
    {
        startProgram();
        main().bottone[bottoneQuadroVT].click();
        ASSERT_TRUE(frame().visible());
    }
    // Customer n: a final consumer ("1") or not, in region `regione`.
    void customer(long n, const std::string& consumatore, int regione)
    {
        putCustomer(n, "CLIENTE " + std::to_string(n), [&](amb::records::RecCliente& c) {
            c.consumatore = consumatore;
            c.regione = static_cast<int16_t>(regione);
        });
    }
    // Takes the invoice by value, so the caller's copy keeps its own customer number. The number
    // is stored in 16 bits, and zero or a negative one is passed on unchanged.
    static ambtest::Fattura to(long customer, ambtest::Fattura f)
    {
        f.h.numcli = static_cast<int16_t>(customer);
        return f;
    }
    // Rows 2 .. 27 that show an amount, with their taxable amount.
    std::vector<std::pair<int, std::string>> filled()
    {
        std::vector<std::pair<int, std::string>> out;
        // The scan starts at row 1, so an amount appearing there would also be listed and break an
        // exact comparison. A row counts as filled when either column has text.
        for (int r = 1; r <= righeVT; ++r)
            if (!cell(r, 1).empty() || !cell(r, 2).empty())
                out.emplace_back(r, cell(r, 1) + " / " + cell(r, 2));
        return out;
    }
};

using Filled = std::vector<std::pair<int, std::string>>;

TEST_F(FrameVT, EachInvoiceCountsInTheTotalAndInItsCustomersKindAndRegion)
{
    customer(1, "1", 7);  // Lazio
    customer(2, "1", 2);  // Bolzano
    customer(3, "1", 17); // Trento
    customer(4, "1", 21); // abroad
    customer(5, "0", 7);
    customer(6, " ", 9);
    // The credit note subtracts: customer 1 has 500 - 100 = 400 taxable and 110 - 22 = 88 VAT. The
    // deleted invoice would have cancelled that subtraction if it were counted.
    ambtest::Fattura credit = notaCredito("20240310", 22);
    credit.h.imponibile[0] = 100;
    ambtest::Fattura deleted = fattura("20240311", 22, 1, 100);
    deleted.h.eliminata = 1;
    // Customers 0, 99 and -2 have no record. Their 60, 70 and 80 still count, with the VAT
    // subjects and in no region. The last invoice falls in 2025 and is left out of the year shown.
    putIssued({to(1, fattura("20240105", 110, 1, 500)), to(1, credit), to(1, deleted),
               to(2, fattura("20240201", 2, 1, 10)), to(3, fattura("20240202", 4, 10, 20)),
               to(4, fattura("20240203", 6, 1, 30)), to(5, fattura("20240204", 8, 1, 40)),
               to(6, fattura("20240205", 10, 1, 50)), to(0, fattura("20240206", 12, 1, 60)),
               to(99, fattura("20240207", 14, 1, 70)), to(-2, fattura("20240208", 16, 1, 80)),
               to(1, fattura("20250105", 1, 1, 1))});
    openFrame();
    EXPECT_EQ(frame().Text.text(), "2024");
    EXPECT_EQ(frame().Combo1.listIndex(), 0);
    EXPECT_EQ(cell(14, 0), "   Lazio");
    // Row 2 is the total, 760 = 460 + 300. Row 3 holds the final consumers, 400 + 10 + 20 + 30,
    // and row 4 the others, 40 + 50 + 60 + 70 + 80. Only final consumers are split by region:
    // regions 2, 7 and 17 land on rows 9, 14 and 24, so customer 5 adds nothing to Lazio. The
    // regional rows add up to 430, because the 30 of region 21 has no row.
    const Filled expected = {{2, "760,00 / 160,00"}, {3, "460,00 / 100,00"}, {4, "300,00 / 60,00"},
                             {9, "10,00 / 2,00"},    {14, "400,00 / 88,00"}, {24, "20,00 / 4,00"}};
    EXPECT_EQ(filled(), expected);
}

TEST_F(FrameVT, AMonthTakesTheInvoicesRegisteredInItAndTheYearBoxOnEnter)
{
    customer(1, "0", 0);
    putIssued({to(1, fattura("20241231", 22, 1, 100)), to(1, fattura("20241130", 11, 1, 50)),
               to(1, fattura("20250101", 5, 1, 25))});
    openFrame();
    EXPECT_EQ(cell(rigaTotaleVT, 1), "150,00");
    // Choosing a month computes at once, unlike typing a year. Index 0 is the whole year, so the
    // month number is the index itself.
    frame().Combo1.setListIndex(12); // Dicembre
    EXPECT_EQ(cell(rigaTotaleVT, 1), "100,00");
    frame().Combo1.setListIndex(11); // Novembre
    EXPECT_EQ(cell(rigaTotaleVT, 1), "50,00");
    // January 2024 has no invoices, which empties the total first. The empty cell after typing
    // 2025 therefore shows that the old result is still there.
    frame().Combo1.setListIndex(1);
    frame().Text.setText("2025");
    EXPECT_EQ(cell(rigaTotaleVT, 1), ""); // typing alone does not compute
    // KeyPress takes the key code by reference, so it needs a variable. 13 is Enter.
    int enter = 13;
    frame().Text.KeyPress(enter);
    EXPECT_EQ(cell(rigaTotaleVT, 1), "25,00");
    // Another activation: the current year and the whole year again.
    main().show();
    main().userActivate();
    frame().userActivate();
    EXPECT_EQ(frame().Text.text(), "2024");
    EXPECT_EQ(frame().Combo1.listIndex(), 0);
    EXPECT_EQ(cell(rigaTotaleVT, 1), "150,00");
    frame().bottone[0].click();
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(frame().bottone[4].visible());
}

TEST_F(FrameVT, ThePrintFileHoldsTheGridUnderItsTitleAndThePdfIsQuadroVT)
{
    customer(1, "1", 7);
    putIssued({to(1, fattura("20240105", 22, 1, 100))});
    openFrame();
    std::vector<std::string> started;
    // Replaces the start of the external program: the command line is recorded and nothing runs.
    // No PDF can then appear, which is why the message that it was not created is expected.
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    frame().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find(",c:\\ambdoc.rto,C:\\quadroVT.pdf, ***"), std::string::npos)
        << started[0];
    EXPECT_EQ(host.lastMessage().text, "Il file quadroVT.pdf non è stato creato.");
    // The print file is written even though the PDF is not, so its contents can be checked here.
    // The rfind from position 0 tests that the file begins with the format line.
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    EXPECT_EQ(rto.rfind("#FILEFORMAT=ZUL-RTO\r\n", 0), 0u);
    for (const char* shown : {"Ripartizione operazioni - Quadro VT", "   Lazio", "100,00",
                              "Ripartizione su base regionale", "Pagina 1"})
        EXPECT_NE(rto.find(shown), std::string::npos) << shown;
    // The answer has to be queued before the click, since the question is asked while the click is
    // handled. Answering No must leave the printer without a job.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    frame().bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
}

} // namespace
