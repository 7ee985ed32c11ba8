// The received-invoice list: the suppliers' invoices of ambrelo.ftr under their names, the
// supplier's heading and the PDF's name.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "platform/testing/layout_check.h"
#include "reports/ambstff/program.h"

namespace {

using amb::invoicelists::Lato;

class ReceivedListTest : public ambtest::InvoiceProgramTest<ambstff::Program>
{
};

TEST_F(ReceivedListTest, ListsTheReceivedInvoicesUnderTheirSuppliers)
{
    putSupplier(1, "FORNITORE UNO");
    // An issued invoice of the same number is not the list's.
    putCustomer(1, "CLIENTE");
    putDocument(Lato::Emesse, 1, ambtest::fattura("20240105", 1, 999, 0));
    auto f = ambtest::fattura("20240105", 1, 100, 22);
    f.protocollo = 7;
    putDocument(Lato::Ricevute, 1, f);
    startProgram();
    EXPECT_EQ(window().caption(), "Elenco fatture ricevute");
    EXPECT_EQ(window().elenco.textMatrix(0, 4), "Fornitore");
    window().text1[0].setText("01/01/2024");
    window().text1[1].setText("31/12/2024");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 1), "7");
    EXPECT_EQ(cell(1, 4), "FORNITORE UNO");
    EXPECT_EQ(cell(1, 5), "122,00");
    EXPECT_EQ(cell(2, 5), "122,00");
    EXPECT_NE(requestPdf().find("fatturericevute.pdf"), std::string::npos);
    const std::vector<std::string> texts = printedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Fornitore"), texts.end());
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

// A deleted received invoice is listed annulled, without its amount, which the total leaves
// out, on the screen and in the PDF's print file.
TEST_F(ReceivedListTest, ADeletedReceivedInvoiceIsListedWithoutItsAmount)
{
    putSupplier(1, "FORNITORE UNO");
    putDocument(Lato::Ricevute, 1, ambtest::fattura("20240105", 1, 100, 22));
    auto eliminata = ambtest::fattura("20240106", 1, 500, 110);
    eliminata.eliminata = 1;
    putDocument(Lato::Ricevute, 2, eliminata);
    startProgram();
    window().text1[0].setText("01/01/2024");
    window().text1[1].setText("31/12/2024");
    window().bottone[4].click();
    EXPECT_EQ(cell(2, 4), "Fattura eliminata");
    EXPECT_EQ(cell(2, 5), "");
    EXPECT_EQ(cell(3, 4), "Totale");
    EXPECT_EQ(cell(3, 5), "122,00");
    requestPdf();
    const std::vector<std::string> texts = printedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Fattura eliminata"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "610,00"), texts.end());
}

TEST_F(ReceivedListTest, DeletedInvoicesAreAnnulledOnEverySheetOnPaperAndInThePdf)
{
    putSupplier(1, "FORNITORE UNO");
    expectDeletedAnnulledOverSheets(Lato::Ricevute);
}

} // namespace
