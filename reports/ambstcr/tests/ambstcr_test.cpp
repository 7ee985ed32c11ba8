// The fiscal receipts list on company 000: the period, deleted receipts, the sorts and the
// printout with the record number first.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "platform/testing/layout_check.h"
#include "reports/ambstcr/program.h"

namespace {

using ambtest::fattura;

class ReceiptsListTest : public ambtest::InvoiceProgramTest<ambstcr::Program>
{
protected:
    // The count becomes n at each call, so receipts must be written in ascending order for the
    // last call to leave the highest number. The record is taken by value, and the caller's copy
    // keeps its own numero.
    void putReceipt(long n, amb::records::RecFattura f)
    {
        f.numero = "R" + std::to_string(n);
        writeRecord("ambrelo.ric", n, f);
        setCount(Slot::RicevuteFiscali, n);
    }
};

// The total is 122 + 10 = 132: the deleted receipt keeps its row, but its 61 is not added.
TEST_F(ReceiptsListTest, ListsTheMonthsReceiptsWithTheDeletedOnesAddingNothing)
{
    putCustomer(1, "ROSSI");
    putCustomer(2, "BIANCHI");
    putReceipt(1, fattura("20240301", 1, 100, 22));
    auto eliminata = fattura("20240315", 2, 50, 11);
    eliminata.eliminata = 1;
    putReceipt(2, eliminata);
    putReceipt(3, fattura("20240331", 2, 10, 0));
    putReceipt(4, fattura("20240401", 2, 999, 0));
    startProgram();
    // Receipts 3 and 4 sit on either side of the period's end: 31 March is listed, 1 April with
    // its 999 is not.
    window().text1[0].setText("01/03/2024");
    window().text1[1].setText("31/03/2024");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 0), "R1");
    EXPECT_EQ(cell(1, 3), "122,00");
    EXPECT_EQ(cell(2, 3), "Ricevuta eliminata");
    EXPECT_EQ(cell(3, 1), "31/03/2024");
    EXPECT_EQ(cell(4, 2), "Totale");
    EXPECT_EQ(cell(4, 3), "132,00");
    // Five rows are the headings, three receipts and the total.
    EXPECT_EQ(window().righe(), 5);
    // By customer: BIANCHI's two first, the total last.
    window().srx[2].click();
    EXPECT_EQ(cell(1, 2), "BIANCHI");
    EXPECT_EQ(cell(3, 2), "ROSSI");
    EXPECT_EQ(cell(4, 2), "Totale");
    EXPECT_NE(requestPdf().find("ricevutefiscali.pdf"), std::string::npos);
    // The texts are compared whole, so each must be printed as an item of its own.
    const std::vector<std::string> texts = printedTexts();
    for (const char* t :
         {"Elenco ricevute fiscali emesse", "Reg.", "R1", "Ricevuta eliminata", "Totale", "132,00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

} // namespace
