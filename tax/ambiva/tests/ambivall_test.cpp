// The settlement detail: the documents of the period row by row, its summary equal to the
// settlement's boxes, the December advance, deferred VAT, the second company's documents named
// from its own masters, the print file and the PDF command line.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "common/report/print_file.h"
#include "platform/vb/files.h"
#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/settlement_sheet.h"

#include <vector>

namespace {

using ambtest::fattura;
using ambtest::notaCredito;
using namespace ambiva;

// Fixture for the detail form. A test fills the archives first, then opens the detail by way of
// the main form and the settlement, because the amounts are computed from what is stored at that
// moment.
class Detail : public ambtest::VatProgram
{
protected:
    Ambivall& detail() { return program->ambivall(); }
    // Text exactly as the grid holds it. Names taken from the masters can carry trailing blanks,
    // so tests trim them before comparing.
    std::string cell(int r, int c) { return detail().elenco.textMatrix(r, c); }
    // The settlement of `position` in `year`, then its invoice check.
    void openDetail(int position = 0, const std::string& year = "2024")
    {
        startProgram();
        main().bottone[bottoneLiquidazione].click();
        if (position != 0) {
            // Changing the period raises this question, so the answer has to be queued before
            // setListIndex. Position 0 is already selected and asks nothing.
            host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
            settlement().Combo1.setListIndex(position);
        }
        settlement().anno.setText(year);
        settlement().bottone[bottoneVerifica].click();
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after openDetail still run.
        ASSERT_TRUE(detail().visible());
    }
    // Columns 4 and 8 of rows 1 .. righe() - 1.
    std::vector<std::pair<std::string, std::string>> labelsAndAmounts()
    {
        std::vector<std::pair<std::string, std::string>> out;
        // righe() is one past the last row in use, and row 0 holds the column headings. With no
        // documents it is 15 and the last text stands in row 14.
        for (int r = 1; r < detail().righe(); ++r)
            out.emplace_back(cell(r, 4), cell(r, 8));
        return out;
    }
    // The rows of the summary, from "RIEPILOGO" on, with their amounts.
    std::vector<std::pair<std::string, std::string>> summary()
    {
        const auto all = labelsAndAmounts();
        size_t at = 0;
        // If the heading is missing, the index stops at the end and the result is empty. A caller
        // that takes back() must check for that first.
        while (at < all.size() && all[at].first != "RIEPILOGO")
            ++at;
        return {all.begin() + static_cast<long>(at), all.end()};
    }
    // Writes into the customers of the given company. Storing the same number n under two
    // companies shows which master a name was read from.
    void putCustomerOf(int company, long n, const std::string& name)
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        ASSERT_TRUE(cli.open(companyFile("ambrelo.cli", company)));
        amb::records::RecCliente c;
        c.ragsoc1 = name;
        ASSERT_TRUE(cli.put(n, c));
    }
    void putSupplierOf(int company, long n, const std::string& name)
    {
        vb::Err err;
        vb::Archive<amb::records::RecFornitore> forn(err);
        ASSERT_TRUE(forn.open(companyFile("ambrelo.for", company)));
        amb::records::RecFornitore f;
        f.nome = name;
        ASSERT_TRUE(forn.put(n, f));
    }
};

using Righe = std::vector<std::pair<std::string, std::string>>;

TEST_F(Detail, TheFirstQuarterListsEachDocumentAndItsSummaryEqualsTheSettlement)
{
    // Code 1 is deductible at 40 percent, so the received VAT of 110,00 splits into 44,00 of
    // credit and 66,00 not deductible.
    putCodes(1, "22", "40");
    putCustomer(1, "ROSSI SPA");
    putSupplier(1, "FORNITORE SRL");
    ambtest::Fattura invoice = fattura("20240215", 220);
    invoice.h.numcli = 1;
    // Stored with blanks on both sides. The grid is expected to show 7/A without the leading one,
    // since the test trims only the right side.
    invoice.h.numero = " 7/A      ";
    invoice.h.dataemissione = "20240214";
    // The total in column 5 adds taxable, exempt and VAT: 1000 + 5 + 220 = 1.225,00.
    invoice.h.imponibile[0] = 1000;
    invoice.h.esente[1] = 5;
    ambtest::Fattura deleted = fattura("20240120", 100);
    deleted.h.eliminata = 1;
    ambtest::Fattura received = fattura("20240305", 110);
    received.h.numcli = 1;
    // The order of storage matters: the credit note is second in the archive and shows 2 in column
    // 0, while the deleted invoice comes last and gets no row.
    putIssued({invoice, notaCredito("20240310", 22), deleted});
    putReceived({received});
    // Takings are stored with VAT included: 1220 at 22 percent is 1000 taxable and 220 VAT.
    putTakings(2024, 1, 31, 1220);
    openDetail();

    // The registration date in column 1 differs from the issue date in column 3 on purpose, so a
    // swap of the two would fail here.
    const std::vector<std::string> first = {"1",          "15/02/2024", "7/A",
                                            "14/02/2024", "ROSSI SPA",  "1.225,00",
                                            "Normale",    "02/2024",    "220,00"};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(vb::rtrim(cell(2, c)), first[static_cast<size_t>(c)]) << "column " << c;
    EXPECT_EQ(cell(3, 0), "2");
    EXPECT_EQ(cell(3, 5), "22,00"); // a credit note's total as stored, its VAT negative
    EXPECT_EQ(cell(3, 8), "-22,00");
    EXPECT_EQ(vb::rtrim(cell(6, 4)), "FORNITORE SRL");
    // A received document that is not fully deductible takes a second row directly below its own,
    // with the non-deductible VAT in column 8.
    EXPECT_EQ(cell(7, 6), "Non detrabile");
    const Righe expected = {{"DETTAGLIO FATTURE EMESSE", ""},
                            {"ROSSI SPA", "220,00"},
                            {"", "-22,00"}, // the deleted invoice is not listed
                            {"", ""},
                            {"DETTAGLIO FATTURE RICEVUTE", ""},
                            {"FORNITORE SRL", "110,00"},
                            {"", "66,00"},
                            {"", ""},
                            {"RIEPILOGO", ""},
                            {"Importo iva sulle vendite", "198,00"},
                            {"Importo iva sui corrispettivi", "220,00"},
                            {"Importo complessivo iva a debito", "418,00"},
                            {"", ""},
                            {"Importo iva sugli acquisti", "110,00"},
                            {"Importo iva non detraibile", "66,00"},
                            {"Importo complessivo iva a credito", "44,00"},
                            {"", ""},
                            {"Differenza a debito", "374,00"}};
    Righe shown = labelsAndAmounts();
    // Only the labels are trimmed. The amounts must match exactly, as they are formatted.
    for (auto& [label, amount] : shown)
        label = vb::rtrim(label);
    EXPECT_EQ(shown, expected);
    // The same amounts as the settlement's boxes of the period.
    EXPECT_DOUBLE_EQ(detail().ivavendite, importoDi(box(vendite)));
    // These compare the numbers the form has summed, not grid text, with the boxes of the
    // settlement. The two forms must agree on which documents and takings belong to the period.
    EXPECT_DOUBLE_EQ(detail().ivacorrispettivi, importoDi(box(corrispettivi)));
    EXPECT_DOUBLE_EQ(detail().ivaacquisti, importoDi(box(acquisti)));
    EXPECT_DOUBLE_EQ(detail().ivanondetraibile, importoDi(box(nondetraibile)));
    // Debit 198 + 220 = 418, less credit 110 - 66 = 44, leaves 374.
    EXPECT_DOUBLE_EQ(374, importoDi(box(risultato)));
}

// One pass of the test below: the VAT of a single sale and a single purchase, the deductible
// percentage of code 1, and the summary rows they must give. The name labels a failure.
struct SummaryCase
{
    const char* name;
    double sales;
    double purchases;
    const char* deductible;
    Righe expected;
};

TEST_F(Detail, TheSummaryTellsDebitOrCreditAndEmptiesZeroAmounts)
{
    // In the first case 75 percent of 40 gives 30 of credit and 10 not deductible, so 100 - 30 =
    // 70 is due. In the second, 50 - 50 is zero, which takes the credit label and a blank amount.
    const std::vector<SummaryCase> cases = {
        {"debit",
         100,
         40,
         "75",
         {{"RIEPILOGO", ""},
          {"Importo iva sulle vendite", "100,00"},
          {"Importo iva sui corrispettivi", ""},
          {"Importo complessivo iva a debito", "100,00"},
          {"", ""},
          {"Importo iva sugli acquisti", "40,00"},
          {"Importo iva non detraibile", "10,00"},
          {"Importo complessivo iva a credito", "30,00"},
          {"", ""},
          {"Differenza a debito", "70,00"}}},
        {"even",
         50,
         50,
         "100",
         {{"RIEPILOGO", ""},
          {"Importo iva sulle vendite", "50,00"},
          {"Importo iva sui corrispettivi", ""},
          {"Importo complessivo iva a debito", "50,00"},
          {"", ""},
          {"Importo iva sugli acquisti", "50,00"},
          {"Importo iva non detraibile", ""},
          {"Importo complessivo iva a credito", "50,00"},
          {"", ""},
          {"Differenza a credito", ""}}},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        putCodes(1, "22", c.deductible);
        // The documents stored here stand in place of those of the previous pass: the second case
        // expects sales of 50,00, not 150,00.
        putIssued({fattura("20240110", c.sales)});
        putReceived({fattura("20240111", c.purchases)});
        openDetail();
        EXPECT_EQ(summary(), c.expected);
        // Ends the program before the next pass rewrites the archives. openDetail then starts a
        // new one that reads them afresh.
        program.reset();
    }
}

TEST_F(Detail, VatDueAndInCreditEqualToTheCentLeaveNoDifference)
{
    // 1,10 + 2,20 of sales VAT is a little above 3,30 as a binary number.
    putCodes(1, "22", "100");
    // The raw difference is about 4e-16. Taken as it is, it would count as positive and choose the
    // debit label, so the sums have to be compared at the cent.
    putIssued({fattura("20240110", 1.10), fattura("20240111", 2.20)});
    putReceived({fattura("20240112", 3.30)});
    openDetail();
    const Righe r = summary();
    // back() on an empty vector is undefined, and summary() returns one when the heading is
    // missing.
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back(), (std::pair<std::string, std::string>{"Differenza a credito", ""}));
}

TEST_F(Detail, WithNoDocumentsTheHeadingsAndSummaryStandInTheirRows)
{
    openDetail();
    EXPECT_EQ(detail().righe(), 15);
    // The grid has more rows than are in use: rows 15 to 27 exist and must stay blank, which is
    // why the last loop runs to 28 and not to righe().
    EXPECT_EQ(detail().elenco.rows(), 28);
    const std::vector<std::pair<int, std::string>> rows = {
        {1, "DETTAGLIO FATTURE EMESSE"},
        {3, "DETTAGLIO FATTURE RICEVUTE"},
        {5, "RIEPILOGO"},
        {6, "Importo iva sulle vendite"},
        {8, "Importo complessivo iva a debito"},
        {10, "Importo iva sugli acquisti"},
        {12, "Importo complessivo iva a credito"},
        {14, "Differenza a credito"}};
    for (const auto& [r, text] : rows)
        EXPECT_EQ(cell(r, 4), text) << r;
    for (int r = 1; r < 28; ++r)
        EXPECT_EQ(cell(r, 8), "") << r;
}

TEST_F(Detail, TheDecemberAdvanceCountsUpToTheTwentieth)
{
    putCodes(1, "22", "100");
    // The 20th is the last day counted and the 21st the first left out, so the pair fixes the
    // boundary on both sides.
    putIssued({fattura("20241220", 10), fattura("20241221", 20)});
    putReceived({fattura("20241221", 5)});
    // 122 with VAT included gives 22. Counting the 21st as well would add 220.
    putTakings(2024, 12, 20, 122);
    putTakings(2024, 12, 21, 1220);
    openDetail(accontoMensile);
    EXPECT_EQ(cell(2, 0), "1");
    EXPECT_EQ(cell(2, 8), "10,00");
    // The heading of received invoices follows one sale and a blank row. A second sale would push
    // it down to row 5.
    EXPECT_EQ(cell(4, 4), "DETTAGLIO FATTURE RICEVUTE"); // neither the 21st's sale nor purchase
    EXPECT_DOUBLE_EQ(detail().ivavendite, 10);
    EXPECT_DOUBLE_EQ(detail().ivacorrispettivi, 22);
    EXPECT_DOUBLE_EQ(detail().ivaacquisti, 0);
}

TEST_F(Detail, ADeferredDocumentShowsTheCollectionsOfThePeriodAndTheRestAtItsExpiry)
{
    putCodes(1, "22", "60");
    ambtest::Fattura sale = fattura("20240105", 100);
    sale.h.ivadifferita = "1";
    // ivacompetenza and periodoiva go in pairs by index: the VAT collected and its month and year
    // as MMYYYY. Here 50 falls in February and 20 in May, and 30 of the 100 stays uncollected.
    sale.h2.ivacompetenza[0] = 50;
    sale.h2.periodoiva[0] = "022024";
    sale.h2.ivacompetenza[1] = 20;
    sale.h2.periodoiva[1] = "052024";
    // Issued 15/04/2023, no collections, no expiry: all due in April 2024.
    ambtest::Fattura old = fattura("20230415", 80);
    old.h.ivadifferita = "1";
    ambtest::Fattura purchase = fattura("20240110", 100);
    purchase.h.ivadifferita = "1";
    // Uses the third pair and leaves the first two unset, so the search for collections must not
    // stop at the first empty slot.
    purchase.h2.ivacompetenza[2] = 30;
    purchase.h2.periodoiva[2] = "032024";
    putIssued({sale, old});
    putReceived({purchase});
    openDetail();
    EXPECT_EQ(cell(2, 6), "Differita");
    EXPECT_EQ(cell(2, 7), "02/2024");
    EXPECT_EQ(cell(2, 8), "50,00");
    EXPECT_EQ(cell(3, 0), ""); // the 2023 invoice is not due in the first quarter
    // Row 1 is the heading, row 2 the deferred sale, row 3 blank and row 4 the next heading, so
    // the first purchase is in row 5.
    const int received = 5;
    EXPECT_EQ(cell(received - 1, 4), "DETTAGLIO FATTURE RICEVUTE");
    EXPECT_EQ(cell(received, 7), "03/2024");
    EXPECT_EQ(cell(received, 8), "30,00");
    // 40 of 100 not deductible: 30 of it counted gives 12.
    EXPECT_EQ(cell(received + 1, 6), "Non detrabile");
    EXPECT_EQ(cell(received + 1, 8), "12,00");
    EXPECT_DOUBLE_EQ(detail().ivanondetraibile, 12);
    // Just the February collection counts, not the 100 on the invoice.
    EXPECT_DOUBLE_EQ(detail().ivavendite, 50);

    // The second quarter: the May collection and the 2023 invoice's whole VAT at its expiry.
    host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
    // The detail has no period of its own. The test goes back to the settlement, changes the
    // quarter there, activates it and repeats the check.
    settlement().Combo1.setListIndex(1);
    settlement().show();
    settlement().userActivate();
    settlement().bottone[bottoneVerifica].click();
    EXPECT_EQ(cell(2, 7), "05/2024");
    EXPECT_EQ(cell(2, 8), "20,00");
    EXPECT_EQ(cell(3, 0), "2");
    // At the expiry the period column shows this text instead of a month. The row carries the
    // whole 80, as nothing was collected before.
    EXPECT_EQ(cell(3, 7), "Termine diff.");
    EXPECT_EQ(cell(3, 8), "80,00");
    // The May collection of 20 and the expired 80. The 30 of the first sale still uncollected is
    // not due until its own term.
    EXPECT_DOUBLE_EQ(detail().ivavendite, 100);
}

TEST_F(Detail, TheSecondCompanysDocumentsFollowNamedFromItsOwnMasters)
{
    installation().addCompany(3, "ANNO PRECEDENTE");
    putCustomer(1, "CLIENTE DELLA DITTA");
    // Customer 1 exists in both companies under different names, so a lookup in the wrong master
    // would be seen.
    putCustomerOf(3, 1, "CLIENTE ANNO PRIMA");
    ambtest::Fattura own = fattura("20240110", 10);
    own.h.numcli = 1;
    ambtest::Fattura earlier = fattura("20240112", 30);
    earlier.h.numcli = 1;
    ambtest::Fattura nobody = fattura("20240113", 5);
    nobody.h.numcli = 9; // past the end of the customers: no name
    putIssued({own});
    putIssued({earlier, nobody}, 3);
    putCodes(1, "22", "100");
    putSupplier(1, "FORNITORE DELLA DITTA");
    putSupplierOf(3, 1, "FORNITORE ANNO PRIMA");
    ambtest::Fattura bought = fattura("20240115", 20);
    bought.h.numcli = 1;
    ambtest::Fattura boughtEarlier = fattura("20240116", 7);
    boughtEarlier.h.numcli = 1;
    putReceived({bought});
    putReceived({boughtEarlier}, 3);
    startProgram();
    // The second company is chosen on the main form before the settlement opens, so this test
    // cannot use openDetail, which goes straight there.
    main().Combo1.setListIndex(1);
    main().prec.setValue(1);
    main().bottone[bottoneLiquidazione].click();
    settlement().bottone[bottoneVerifica].click();
    EXPECT_EQ(vb::rtrim(cell(2, 4)), "CLIENTE DELLA DITTA");
    EXPECT_EQ(vb::rtrim(cell(3, 4)), "CLIENTE ANNO PRIMA");
    EXPECT_EQ(cell(3, 8), "30,00");
    // Column 0 is the document's place in its own company's archive, not a running count: the
    // third row listed is the second invoice of company 3.
    EXPECT_EQ(cell(4, 0), "2");
    EXPECT_EQ(vb::trim(cell(4, 4)), "");
    EXPECT_EQ(cell(6, 4), "DETTAGLIO FATTURE RICEVUTE");
    EXPECT_EQ(vb::rtrim(cell(7, 4)), "FORNITORE DELLA DITTA");
    EXPECT_EQ(vb::rtrim(cell(8, 4)), "FORNITORE ANNO PRIMA");
    EXPECT_EQ(cell(8, 8), "7,00");
    EXPECT_EQ(cell(10, 4), "RIEPILOGO");
    // Sales of both companies, 10 + 30 + 5. The invoice without a customer name still counts.
    EXPECT_DOUBLE_EQ(detail().ivavendite, 45);
    EXPECT_DOUBLE_EQ(detail().ivavendite, importoDi(box(vendite)));
    // Purchases of both companies, 20 + 7.
    EXPECT_DOUBLE_EQ(detail().ivaacquisti, 27);
    EXPECT_DOUBLE_EQ(detail().ivaacquisti, importoDi(box(acquisti)));
}

TEST_F(Detail, AFullGridKeepsTheSummaryAndSaysTheListWasCut)
{
    putCodes(1, "22", "100");
    std::vector<ambtest::Fattura> many;
    for (int i = 0; i < 10; ++i)
        many.push_back(fattura("20240110", 10));
    putIssued(many);
    putReceived({fattura("20240111", 5)});
    startProgram();
    main().bottone[bottoneLiquidazione].click();
    // Must be set before the check fills the grid. An empty detail takes 15 rows with the column
    // headings, so a limit of 20 leaves 5 for documents.
    detail().capacita = 20; // the heading row, 5 document rows and the rest of the detail
    host.clearMessages();
    settlement().bottone[bottoneVerifica].click();
    EXPECT_EQ(detail().righe(), 20);
    EXPECT_EQ(cell(6, 0), "5");
    EXPECT_EQ(cell(7, 0), ""); // the other five invoices and the purchase have no row
    EXPECT_EQ(cell(8, 4), "DETTAGLIO FATTURE RICEVUTE");
    EXPECT_EQ(cell(9, 0), "");
    EXPECT_EQ(cell(10, 4), "RIEPILOGO");
    // 10 invoices of 10 each, though 5 are listed. The sums must not depend on whether a document
    // found a row.
    EXPECT_EQ(cell(11, 8), "100,00"); // every document counts all the same
    EXPECT_EQ(cell(15, 8), "5,00");
    EXPECT_EQ(cell(19, 4), "Differenza a debito");
    // 100 of sales less the 5 of the purchase that has no row.
    EXPECT_EQ(cell(19, 8), "95,00");
    ASSERT_FALSE(host.messages().empty());
    // rfind with position 0 tests that the message begins with this text. What follows it is left
    // open.
    EXPECT_EQ(host.lastMessage().text.rfind("Il prospetto ha raggiunto il limite di 20 righe", 0),
              0u)
        << host.lastMessage().text;
}

TEST_F(Detail, AYearWithoutTakingsReadsTheEmptyFallbackAsNoTakings)
{
    putCodes(1, "22", "100");
    openDetail(0, "2023");
    // No takings are stored for 2023, so the fallback file is read. It must be there and add
    // nothing to the amounts.
    EXPECT_TRUE(vb::fileExists(companyFile("ambrelo.cor")));
    EXPECT_DOUBLE_EQ(detail().ivacorrispettivi, 0);
    EXPECT_EQ(detail().righe(), 15);
}

TEST_F(Detail, LeavingShowsTheSettlementAndComingBackRecomputes)
{
    putCodes(1, "22", "100");
    openDetail();
    EXPECT_TRUE(settlement().visible()); // the settlement stays open behind
    EXPECT_EQ(cell(2, 0), "");
    // Another process stores an invoice meanwhile: the next activation counts it.
    putIssued({fattura("20240301", 22)});
    // Activating the settlement and then the detail imitates the user coming back to the windows.
    // No button is pressed, so the recomputing comes from the activation alone.
    settlement().userActivate();
    detail().userActivate();
    EXPECT_EQ(cell(2, 8), "22,00");
    detail().bottone[0].click();
    EXPECT_FALSE(detail().visible());
    EXPECT_TRUE(settlement().visible());
    EXPECT_FALSE(detail().bottone[4].visible());
}

TEST_F(Detail, ThePdfRouteWritesThePrintFileAndNamesThePdfInTheFolder)
{
    putCodes(1, "22", "100");
    putIssued({fattura("20240215", 220)});
    openDetail();
    std::vector<std::string> started;
    // Replaces the start of outside programs with a recorder. It is set after openDetail, because
    // the program object has to exist first.
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    detail().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    // Searched inside the line, not compared with the whole, so whatever stands before the
    // program's name does not matter.
    EXPECT_NE(started[0].find("ambxpdf ***,c:\\ambdoc.rto,C:\\dettaglioliquidazione.pdf, ***"),
              std::string::npos)
        << started[0];
    // The PDF program made nothing: no PDF is announced.
    EXPECT_EQ(host.lastMessage().text, "Il file dettaglioliquidazione.pdf non è stato creato.");
    // The print file is complete on disk although the PDF program never ran, so it is written
    // independently of that program's result.
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    EXPECT_EQ(rto.rfind("#FILEFORMAT=ZUL-RTO\r\n", 0), 0u);
    for (const char* shown : {"Dettaglio fatture liquidazione iva", "DETTAGLIO FATTURE EMESSE",
                              "220,00", "Differenza a debito", "Pagina 1", "Nominativo"})
        EXPECT_NE(rto.find(shown), std::string::npos) << shown;
}

} // namespace
