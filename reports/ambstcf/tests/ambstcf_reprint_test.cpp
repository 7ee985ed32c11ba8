// The reprint of the listed issued documents from their stored records and rows files: pages
// and fields as the invoice layout puts them, documents passed over or stopping the reprint,
// the order of the list, the row amounts and the withholding.

#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/invoicelists/testing/invoice_fixture.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/report/testing/print_expectation.h"
#include "reports/ambstcf/program.h"
#include "sales/ambfte/tests/print_expectation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

using amb::archives::InvoiceRows;
using amb::invoicelists::Lato;
using amb::layouts::Layout;
using ambtest::fattura;

// The texts of a printed page by the place they start at, in whole millimetres from the left
// and the top ("x,y").
std::map<std::string, std::string> testiPagina(const forms::PrintPage& page)
{
    std::map<std::string, std::string> out;
    for (const forms::PrintOp& op : page.ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op))
            out[std::to_string(std::lround(t->x / 56.7)) + "," +
                std::to_string(std::lround(t->y / 56.7))] += t->text;
    return out;
}

// The texts printed on the line `y` millimetres from the top, in order of their text.
std::vector<std::string> riga(const forms::PrintPage& page, int y)
{
    std::vector<std::string> out;
    for (const forms::PrintOp& op : page.ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op))
            if (std::lround(t->y / 56.7) == y)
                out.push_back(t->text);
    std::sort(out.begin(), out.end());
    return out;
}

bool contiene(const forms::PrintPage& page, const std::string& text)
{
    for (const auto& [at, t] : testiPagina(page))
        if (t == text)
            return true;
    return false;
}

class ReprintTest : public ambtest::InvoiceProgramTest<ambstcf::Program>
{
protected:
    void SetUp() override
    {
        InvoiceProgramTest::SetUp();
        putCustomer(1, "ZETA SRL");
        putCustomer(2, "ALFA SERVIZI");
        Layout l = amb::layouts::defaultLayout(84, 9);
        const auto at = [&](int n, const char* pos) { l.record(n)[0] = pos; };
        at(18, "010040");
        at(33, "150020");
        at(35, "200020");
        at(50, "010250");
        at(69, "100260");
        at(70, "150260");
        at(80, "150270");
        at(81, "010280");
        at(82, "050280");
        at(85, "060");
        at(86, "100"); // 40 mm: ten rows a page
        at(87, "010");
        at(88, "030");
        at(89, "100");
        at(92, "150");
        at(93, "170");
        at(94, "190");
        vb::Err err;
        ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyf"), l));
    }
    // A rows file of `described` rows "Riga n", one piece at 10 each.
    static InvoiceRows righe(int described, const std::string& numero)
    {
        InvoiceRows r;
        r.numero = numero;
        r.dataemissione = "10/01/2024";
        for (int n = 0; n < described; ++n)
            r.righe[static_cast<size_t>(n)] = {"0", "", "", "Riga " + std::to_string(n + 1), "pz",
                                               "0", "0", "1", "1", "10"};
        return r;
    }
    void writeRows(const std::string& name, const InvoiceRows& r)
    {
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeInvoiceRows(err, companyFile(name), r));
    }
    // The list of 2024's documents, on the screen.
    void start()
    {
        startProgram();
        window().text1[0].setText("01/01/2024");
        window().text1[1].setText("31/12/2024");
        window().bottone[4].click();
    }
    int reprint(forms::MsgResult answer = forms::MsgResult::Yes)
    {
        host.answerNext(answer);
        return window().ristampa();
    }
};

TEST_F(ReprintTest, EveryListedDocumentWithARowsFilePrintsAsAJobOfItsOwn)
{
    auto f1 = fattura("20240110", 1, 250, 55);
    f1.link = 1;
    putDocument(Lato::Emesse, 1, f1);
    writeRows("f1", righe(25, "1"));
    // No link recorded: the file under the older name, from the number and the year.
    auto nota = fattura("20240115", 2, 30, 6.6);
    nota.notacredito = 1;
    nota.link = -1;
    putDocument(Lato::Emesse, 2, nota);
    writeRows("ftr2.a24", righe(3, "2"));
    // Neither file: passed over without a word.
    auto senza = fattura("20240120", 1, 10, 0);
    senza.link = 5;
    putDocument(Lato::Emesse, 3, senza);
    // A deleted document is listed, and reprinted like the others.
    auto eliminata = fattura("20240125", 1, 40, 0);
    eliminata.eliminata = 1;
    eliminata.link = 4;
    putDocument(Lato::Emesse, 4, eliminata);
    writeRows("f4", righe(4, "4"));
    start();
    program->settings().config[4] = "EUR";

    // No: nothing printed.
    EXPECT_EQ(reprint(forms::MsgResult::No), 0);
    EXPECT_TRUE(host.printJobs().empty());

    EXPECT_EQ(reprint(), 3);
    ASSERT_EQ(host.printJobs().size(), 3u);
    const forms::PrintJob& prima = host.printJobs()[0];
    // 25 rows, ten a page: three pages; the heading and the page number on each, the totals,
    // the currency code and the document's name on the last only.
    ASSERT_EQ(prima.pages.size(), 3u);
    for (size_t p = 0; p < 3; ++p) {
        const auto t = testiPagina(prima.pages[p]);
        EXPECT_EQ(t.at("10,40"), "ZETA SRL");
        EXPECT_EQ(t.at("150,20"), "1");
        EXPECT_EQ(t.at("200,20"), std::to_string(p + 1));
        EXPECT_EQ(t.count("10,280"), p == 2 ? 1u : 0u);
        EXPECT_EQ(contiene(prima.pages[p], "305,00"), p == 2);
    }
    const auto ultima = testiPagina(prima.pages[2]);
    EXPECT_EQ(ultima.at("10,280"), "EUR");
    EXPECT_EQ(ultima.at("50,280"), "FATTURA");
    // Page 3 holds rows 21 to 25 from the top of the rows area, 4 mm apart.
    EXPECT_EQ(ultima.at("30,60"), "Riga 21");
    EXPECT_EQ(ultima.at("30,76"), "Riga 25");
    EXPECT_TRUE(contiene(host.printJobs()[1].pages.back(), "NOTA CREDITO"));
    EXPECT_EQ(testiPagina(host.printJobs()[2].pages[0]).at("30,60"), "Riga 1");
    EXPECT_EQ(testiPagina(host.printJobs()[2].pages[0]).at("150,20"), "4");
}

TEST_F(ReprintTest, TheDocumentsPrintInTheOrderTheListShowsThem)
{
    for (long n = 1; n <= 3; ++n) {
        auto f = fattura("2024011" + std::to_string(n), 1, 100.0 * static_cast<double>(4 - n), 0);
        f.link = static_cast<float>(n);
        putDocument(Lato::Emesse, n, f);
        writeRows("f" + std::to_string(n), righe(1, std::to_string(n)));
    }
    start();
    window().srx_Click(5); // by amount: 100, 200, 300
    ASSERT_EQ(reprint(), 3);
    std::vector<std::string> numeri;
    for (const forms::PrintJob& j : host.printJobs())
        numeri.push_back(testiPagina(j.pages[0]).at("150,20"));
    EXPECT_EQ(numeri, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(ReprintTest, RowAmountsDiscountsAndTheStoredCode)
{
    auto f = fattura("20240110", 1, 97.5, 0);
    f.link = 1;
    putDocument(Lato::Emesse, 1, f);
    InvoiceRows r = righe(0, "1");
    r.righe[0] = {"7", "", "A1", "Senza quantita", "", "0", "0", "1", "0", "12.5"};
    r.righe[1] = {"0", "", "", "Scontata", "pz", "10", "5", "1", "1", "100"};
    r.righe[2] = {"0", "", "", "", "", "0", "0", "0", "0", "0"};
    r.righe[3] = {"0", "", "", "Ultima", "", "0", "0", "0", "0", "0"};
    writeRows("f1", r);
    start();
    ASSERT_EQ(reprint(), 1);
    const forms::PrintPage& page = host.printJobs()[0].pages[0];
    using V = std::vector<std::string>;
    // Quantity 0: the price is the total (and the net), no quantity prints; the stored code.
    EXPECT_EQ(riga(page, 60), (V{"12,50", "12,50", "A1", "Senza quantita"}));
    // 10 off 100, then 5 off 90.
    EXPECT_EQ(riga(page, 64), (V{"1", "10+5", "100,00", "85,50", "Scontata"}));
    // An empty row in between prints nothing; the last described row is printed.
    EXPECT_TRUE(riga(page, 68).empty());
    EXPECT_EQ(riga(page, 72), (V{"Ultima"}));
}

TEST_F(ReprintTest, TheWithholdingOfTheCodesUsedAndTheRateOfTheLast)
{
    amb::archives::CodeTables tables;
    tables.setVatCodeIssued(1, {"22", "20", "", "", ""});
    tables.setVatCodeIssued(2, {"10", "4", "", "", ""});
    tables.setVatCodeIssued(3, {"4", "50", "", "", ""}); // not used by the document
    vb::Err err;
    ASSERT_TRUE(tables.scrivitabelle(companyFile("ambrelo.tab"), err));
    auto f = fattura("20240110", 1, 100, 22);
    f.imponibile[1] = 200;
    f.imposta[1] = 20;
    f.link = 1;
    putDocument(Lato::Emesse, 1, f);
    writeRows("f1", righe(1, "1"));
    start();
    ASSERT_EQ(reprint(), 1);
    const auto& page = host.printJobs()[0].pages[0];
    // 20 % of 100 and 4 % of 200.
    EXPECT_TRUE(contiene(page, "28,00"));
    EXPECT_EQ(testiPagina(page).at("100,260"), "4");
}

TEST_F(ReprintTest, ARowsFileThatCannotBeReadStopsTheReprintNamingIt)
{
    for (long n = 1; n <= 2; ++n) {
        auto f = fattura("2024011" + std::to_string(n), 1, 10, 0);
        f.link = static_cast<float>(n);
        putDocument(Lato::Emesse, n, f);
    }
    std::filesystem::create_directory(companyFile("f1"));
    writeRows("f2", righe(1, "2"));
    start();
    host.answerNext(forms::MsgResult::Yes);
    host.answerNext(forms::MsgResult::Ok);
    EXPECT_EQ(window().ristampa(), 0);
    EXPECT_TRUE(host.printJobs().empty());
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.messages().back().text.find("f1"), std::string::npos)
        << host.messages().back().text;
}

// The reprint of a stored invoice writes the print file the invoicing program writes for it:
// the invoicing program's own hand-made expectation of 27 rows over two pages, with its layout,
// form grid, number with the year and VAT line.
TEST_F(ReprintTest, AStoredInvoiceReprintsAsTheInvoicingProgramPrintsIt)
{
    Layout l;
    const auto at = [&](int n, const char* pos) { l.record(n) = ambtest::at(pos); };
    for (int n = 1; n <= amb::layouts::layoutRecords; ++n)
        l.record(n) = ambtest::at("000000");
    at(18, "110055");
    at(33, "150020");
    at(34, "180020");
    at(35, "200020");
    at(60, "050250");
    at(61, "060250");
    at(62, "090250");
    at(80, "190270");
    at(82, "010270");
    at(85, "060");
    at(86, "120");
    at(88, "020");
    at(89, "110");
    at(92, "150");
    at(95, "170");
    at(99, "1");
    amb::layouts::Grid grid;
    grid.append({2, 5, 5, 205, 290, 0, 0, 0, 0});
    grid.append({3, 150, 15, 0, 0, 0, 7, 0, 0}, "FATTURA NUMERO", "Arial");
    amb::archives::CodeTables tables;
    tables.setVatCodeIssued(1, {"22", "", "", "", ""});
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyf"), l));
    ASSERT_TRUE(amb::layouts::writeGrid(err, companyFile("ambrelo.lkf"), grid,
                                        amb::layouts::NumberForm::Window));
    ASSERT_TRUE(tables.scrivitabelle(companyFile("ambrelo.tab"), err));
    putCustomer(3, "BIANCHI SPA");
    auto f = fattura("20240305", 3, 3765, 828.3);
    f.dataemissione = "20150305";
    f.numero = "12";
    f.rata[0] = 0;
    f.link = 1;
    putDocument(Lato::Emesse, 1, f);
    InvoiceRows r = righe(0, "12");
    r.dataemissione = "05/03/2015";
    for (int n = 1; n <= 27; ++n)
        r.righe[static_cast<size_t>(n - 1)] = {"0", "", "", "Articolo " + std::to_string(n), "",
                                               "0", "0", "1", n == 4 ? "2.5" : std::to_string(n),
                                               "10"};
    writeRows("f1", r);
    start();
    program->settings().generale.annonumero = "1";
    ASSERT_EQ(reprint(), 1);
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMB_INVOICE_PRINT_DATA, "invoice_27_rows.txt"));
}

} // namespace
