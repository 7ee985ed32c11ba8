/*
 * Prints invoices with stampafat and checks the bytes of the print file, or the PDF made from
 * them. The base fixture supplies one document, its print data, a sparse layout and a grid; tests
 * change these before calling print(), and each test gets a fresh set. After one leading line the
 * print file is a run of eleven-line entries ended by CR LF, and some tests pick texts by their
 * offset in an entry. The derived fixtures add nothing and only name groups of tests.
 */
#include "sales/ambfte/invoice_print.h"
#include "sales/ambfte/tests/print_expectation.h"

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using amb::layouts::Grid;
using amb::layouts::Layout;
using amb::layouts::LayoutRecord;
using ambtest::at;
using ambtest::expectedFile;

class InvoicePrint : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        dati.aliquota[1] = "22";
        dati.numeroConAnno = true;
        doc.numero = "12";
        doc.dataEmissione = "05/03/2015";
        doc.testata.cliente[0] = " BIANCHI SPA ";
        // Positions are millimetres, three digits for X and three for Y: 110055 is 110 across and
        // 55 down. Records 88 to 95 carry X alone, since Y comes from the row.
        layout.record(18) = at("110055");
        layout.record(33) = at("150020");
        layout.record(34) = at("180020");
        layout.record(35) = at("200020");
        layout.record(60) = at("050250");
        layout.record(61) = at("060250");
        layout.record(62) = at("090250");
        layout.record(80) = at("190270");
        layout.record(82) = at("010270");
        // Rows start at 60 and stop before 120. At 4 a row that is 15 rows on a page, the last at
        // 116, so 27 rows split into 15 and 12.
        layout.record(85) = at("060");
        layout.record(86) = at("120");
        layout.record(88) = at("020");
        layout.record(89) = at("110");
        layout.record(92) = at("150");
        layout.record(95) = at("170");
        layout.record(99) = at("1");
        grid.append({2, 5, 5, 205, 290, 0, 0, 0, 0});
        grid.append({3, 150, 15, 0, 0, 0, 7, 0, 0}, "FATTURA NUMERO", "Arial");
    }
    // Row n sits at index n - 1 and has quantity n, except row 4 with 2,5, so that a decimal
    // quantity is printed too.
    void rows(int count)
    {
        for (int n = 1; n <= count; ++n) {
            doc.righe.setCell(n - 1, ambfte::colonnaDescrizione, "Articolo " + std::to_string(n));
            doc.righe.setCell(n - 1, ambfte::colonnaQuantita, n == 4 ? "2,5" : std::to_string(n));
            doc.righe.setCell(n - 1, ambfte::colonnaPrezzo, "10");
            doc.righe.setCell(n - 1, ambfte::colonnaIva, "1");
        }
    }
    ambfte::EsitoStampa print()
    {
        forms::Printer printer(host);
        vb::Err err;
        return ambfte::stampafat(printer, err, path(), settings, doc, dati, layout, grid);
    }
    std::string path() const { return amb::report::printFilePath(install()); }

    ambtest::HeadlessHost host;
    amb::printing::Settings settings{install(), 0};
    ambfte::Documento doc;
    ambfte::DatiStampa dati;
    Layout layout;
    Grid grid;
};

TEST_F(InvoicePrint, TwentySevenRowsFillTwoPagesWithTheTotalsOnTheLast)
{
    rows(27);
    // The amounts by VAT code are set by hand to agree with the rows: quantities 1 to 27 add up to
    // 378, less 4 plus 2,5 gives 376,5, times 10 is 3765, and 22 % of that is 828,30.
    doc.setImportoIva(1, ambfte::ImportoIva::Imponibile, 3765);
    doc.setImportoIva(1, ambfte::ImportoIva::Imposta, 828.3);
    const ambfte::EsitoStampa e = print();
    EXPECT_TRUE(e.stampaok);
    EXPECT_EQ(e.pagine, 2);
    EXPECT_EQ(readBytes(path()), expectedFile(AMBFTE_TEST_DATA, "invoice_27_rows.txt"));
}

TEST_F(InvoicePrint, ACreditNoteNamesItselfAndItsNumberBox)
{
    rows(27);
    doc.setImportoIva(1, ambfte::ImportoIva::Imponibile, 3765);
    doc.setImportoIva(1, ambfte::ImportoIva::Imposta, 828.3);
    doc.tipodoc = 1;
    ASSERT_TRUE(print().stampaok);
    std::string expected = expectedFile(AMBFTE_TEST_DATA, "invoice_27_rows.txt");
    // The expected bytes are those of the invoice with two texts exchanged, so another difference
    // in the credit note would fail. The line ends around FATTURA keep the second exchange to the
    // title line.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"FATTURA NUMERO", "Nota credito numero"},
                                   {"\r\nFATTURA\r\n", "\r\nNOTA CREDITO\r\n"}}) {
        size_t at = 0;
        while ((at = expected.find(from, at)) != std::string::npos) {
            expected.replace(at, from.size(), to);
            at += to.size();
        }
    }
    EXPECT_EQ(readBytes(path()), expected);
}

// The rows' article codes come from the article archive, read before anything is printed: an
// archive that cannot be read leaves the invoice unprinted (none with blank codes), its failure
// handed back naming the file.
TEST_F(InvoicePrint, TheArticleCodesAreReadFirstAndAnUnreadableArchivePrintsNothing)
{
    vb::Err archiveErr;
    vb::Archive<amb::records::RecArticolo> art(archiveErr);
    ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
    amb::records::RecArticolo a;
    a.codice = "AB1";
    ASSERT_TRUE(art.put(1, a));
    layout.record(87) = at("005"); // the code column
    rows(2);
    doc.righe.setCell(0, ambfte::colonnaNumart, "1");
    dati.articoli = &art;
    ASSERT_TRUE(print().stampaok);
    EXPECT_NE(readBytes(path()).find("\r\nAB1\r\n"), std::string::npos);

    // The first print left its file behind; it has to go, or the check for no file below would
    // find the old one.
    std::filesystem::remove(path());
    const size_t jobs = host.printJobs().size();
    ambtest::failReads(art.file());
    // Called directly rather than through print(), whose error object is gone when it returns:
    // here the error is examined.
    forms::Printer printer(host);
    vb::Err err;
    const ambfte::EsitoStampa e =
        ambfte::stampafat(printer, err, path(), settings, doc, dati, layout, grid);
    EXPECT_FALSE(e.stampaok);
    EXPECT_EQ(err.file(), companyFile("ambrelo.art"));
    EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_EQ(host.printJobs().size(), jobs);
}

TEST_F(InvoicePrint, ADocumentWithoutDescribedRowsPrintsOnePage)
{
    doc.righe.setCell(0, ambfte::colonnaPrezzo, "10"); // amounts without a description
    const ambfte::EsitoStampa e = print();
    EXPECT_TRUE(e.stampaok);
    EXPECT_EQ(e.pagine, 1);
    const std::string bytes = readBytes(path());
    EXPECT_NE(bytes.find("\r\nFATTURA\r\n"), std::string::npos);
    const std::string pageEnd = "\r\n 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    ASSERT_NE(bytes.find(pageEnd), std::string::npos);
    EXPECT_EQ(bytes.find(pageEnd), bytes.rfind(pageEnd));
}

TEST_F(InvoicePrint, RowColumnsFollowQuantityDiscountAndVatRules)
{
    layout.record(89) = at("110");
    layout.record(93) = at("130");
    layout.record(94) = at("140");
    layout.record(99) = at("0");
    struct Case { const char* qty; const char* price; const char* s1; const char* s2;
                  const char* iva; const char* qtyText; const char* discounted;
                  const char* discounts; const char* rate; };
    // The discounts follow one another: 100 less 10 % is 90, less 5 % is 85,50, not 85. Quantity 0
    // prints blank but the price still counts once, giving 5,00. 1,25 times 10 less 5 % is 11,875,
    // printed as 11,87. A price of 0 leaves the amount blank while its discount still shows, and
    // code 14 shows no rate.
    const Case cases[] = {
        {"1", "100", "10", "5", "1", "1", "85,50", "10+5", "22"},
        {"0", "5", "0", "0", "1", "", "5,00", "", "22"},
        {"1,25", "10", "0", "5", "14", "1,25", "11,87", "5", ""},
        {"3", "0", "20", "0", "1", "3", "", "20", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        doc.righe.setCell(n, ambfte::colonnaDescrizione, "riga");
        doc.righe.setCell(n, ambfte::colonnaQuantita, c.qty);
        doc.righe.setCell(n, ambfte::colonnaPrezzo, c.price);
        doc.righe.setCell(n, ambfte::colonnaSconto1, c.s1);
        doc.righe.setCell(n, ambfte::colonnaSconto2, c.s2);
        doc.righe.setCell(n, ambfte::colonnaIva, c.iva);
        ++n;
    }
    ASSERT_TRUE(print().stampaok);
    // Records of row r: 88 description, 89, 92, 93, 94, 95; entries come first.
    std::istringstream in(readBytes(path()));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l.substr(0, l.size() - 1));
    std::vector<std::vector<std::string>> byRow(4);
    // One line precedes the entries, hence the start at 1. In an entry the kind comes first, then
    // X and Y, and the text at offset 7; kind 3 is a text. The bound keeps out an incomplete last
    // entry.
    for (size_t i = 1; i + 10 < lines.size(); i += 11) {
        if (lines[i] != " 3 ")
            continue;
        const int y = std::stoi(lines[i + 2]);
        // The four rows are at 60, 64, 68 and 72: an entry at 68 goes to index 2. Other Y values
        // belong to headings, totals or the empty rows below.
        if (y >= 60 && y < 76)
            byRow[static_cast<size_t>((y - 60) / 4)].push_back(lines[i + 7]);
    }
    for (size_t r = 0; r < 4; ++r) {
        const Case& c = cases[r];
        // Blank columns are written as entries with empty text, so the count is six whatever the
        // row holds and the indexes below stay fixed: 1 quantity, 3 discounted amount, 4
        // discounts, 5 rate.
        ASSERT_EQ(byRow[r].size(), 6u) << r;
        EXPECT_EQ(byRow[r][1], c.qtyText) << r;
        EXPECT_EQ(byRow[r][3], c.discounted) << r;
        EXPECT_EQ(byRow[r][4], c.discounts) << r;
        EXPECT_EQ(byRow[r][5], c.rate) << r;
    }
}

TEST_F(InvoicePrint, AnUnwritablePrintFileIsNotAPrint)
{
    rows(1);
    forms::Printer printer(host);
    vb::Err err;
    const ambfte::EsitoStampa e = ambfte::stampafat(printer, err, install().root() + "/nessuna/cartella/ambdoc.rto",
                                                    settings, doc, dati, layout, grid);
    EXPECT_FALSE(e.stampaok);
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
}

} // namespace

namespace {

class InvoiceWithholding : public InvoicePrint
{
};

TEST_F(InvoiceWithholding, ThePercentageShownIsThatOfACodeTheInvoiceUses)
{
    layout.record(69) = at("010200");
    layout.record(70) = at("050200");
    layout.record(71) = at("090200");
    layout.record(99) = at("0");
    rows(1);
    // Codes 3 and 5 both carry a withholding, but only code 3 has amounts. Its 20 % must be shown,
    // not the 4 of the later code: 20 % of 1000 is 200, and 1000 plus 220 less 200 is 1.020.
    dati.ritenuta[3] = "20";
    dati.ritenuta[5] = "4";
    doc.setImportoIva(3, ambfte::ImportoIva::Imponibile, 1000);
    doc.setImportoIva(3, ambfte::ImportoIva::Imposta, 220);
    const ambfte::EsitoStampa e = print();
    EXPECT_EQ(e.ritenutapar, 200);
    EXPECT_EQ(e.aliquota2, 20);
    const std::string bytes = readBytes(path());
    EXPECT_NE(bytes.find("\r\n20\r\nArial\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n200,00\r\nArial\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n1.020,00\r\nArial\r\n"), std::string::npos);
}

TEST_F(InvoiceWithholding, WithoutWithholdingTheNetDueIsTheTotal)
{
    layout.record(69) = at("010200");
    layout.record(71) = at("090200");
    layout.record(80) = at("090210");
    layout.record(99) = at("0");
    rows(1);
    dati.ritenuta[5] = "4";
    doc.setImportoIva(1, ambfte::ImportoIva::Imponibile, 100);
    doc.setImportoIva(1, ambfte::ImportoIva::Imposta, 22);
    const ambfte::EsitoStampa e = print();
    EXPECT_EQ(e.ritenutapar, 0);
    const std::string bytes = readBytes(path());
    EXPECT_NE(bytes.find(" 10 \r\n 200 \r\n 0 \r\n 0 \r\n 9 \r\n 0 \r\n\r\nArial"), std::string::npos);
    // 122,00 has to stand twice, once as the net due and once as the invoice total, so the second
    // search starts past the first hit.
    size_t first = bytes.find("\r\n122,00\r\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(bytes.find("\r\n122,00\r\n", first + 1), std::string::npos);
}

} // namespace

#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"

#include <regex>

namespace {

class InvoicePdfFile : public InvoicePrint
{
};

TEST_F(InvoicePdfFile, ThePdfProgramMakesAValidPdfWithTheFieldsAtTheirPlaces)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    rows(27);
    doc.setImportoIva(1, ambfte::ImportoIva::Imponibile, 3765);
    doc.setImportoIva(1, ambfte::ImportoIva::Imposta, 828.3);
    ASSERT_TRUE(print().stampaok);
    const std::string pdf = install().resolve("c:\\ftr12.pdf");
    {
        // Converts the file that print() has just written, so the print must come first. The inner
        // block ends the converter before the tools open the PDF.
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
        EXPECT_EQ(converter.run(), 0);
    }
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;

    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    const std::string& t = text.output;
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    // The space after Articolo 1 keeps it from matching Articolo 10. A text not found gives npos,
    // which is greater than page2 and fails.
    for (const char* shown : {"12/2015", "05/03/2015", "BIANCHI SPA", "FATTURA NUMERO",
                              "Articolo 1 ", "Articolo 15", "2,50", "40,00"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    for (const char* shown : {"Articolo 16", "Articolo 27", "3.765,00", "828,30", "4.593,30",
                              "FATTURA\n"})
        EXPECT_GT(t.find(shown, page2), page2) << shown << "\n" << t;
    // The number and the date share their line, the date to the right.
    const std::regex heading("12/2015 +05/03/2015");
    EXPECT_TRUE(std::regex_search(t, heading)) << t;

    // Right-aligned amounts end at their layout X.
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    const double ptPerMm = 72 / 25.4;
    struct Word { const char* text; double endMm; };
    for (const Word& w : {Word{"4.593,30", 190}, Word{"828,30", 90}, Word{"3.765,00", 50},
                          Word{"270,00", 150}}) {
        // The brackets around the text make it match a whole word, so 270,00 is not found inside a
        // longer amount.
        const std::regex word("xMax=\"([0-9.]+)\"[^>]*>" + std::string(w.text) + "<");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(box.output, m, word)) << w.text;
        EXPECT_NEAR(std::stod(m[1]) / ptPerMm, w.endMm, 0.2) << w.text;
    }
}

} // namespace

namespace {

class InvoiceVatCodes : public InvoicePrint
{
};

TEST_F(InvoiceVatCodes, RowsShowTheRateOfVatCodesAndNoneForExemptionCodes)
{
    // Codes 1 .. 12 bear VAT; 13 .. 24 are exemption codes 1 .. 12. The code tables also hold
    // rates for codes 13 .. 16, which no row code reaches.
    amb::archives::CodeTables tables;
    tables.setVatCodeIssued(1, {"22", "", "", "", ""});
    tables.setVatCodeIssued(12, {"4", "", "", "", ""});
    // A rate of 99 must not appear: it would show if codes 13 to 16 were looked up among the VAT
    // codes and not as exemptions 1 to 4.
    for (int k = 13; k <= 16; ++k)
        tables.setVatCodeIssued(k, {"99", "", "", "", ""});
    tables.setExemptionIssued(5, {"Art.10", "Esente", std::nullopt, ' '});
    dati = {};
    ambfte::caricaaliquote(dati, tables);
    EXPECT_EQ(dati.esenzione[5], "Art.10");
    // The rate column of each printed row.
    layout.record(99) = at("0");
    // Both ends of each range, 1 and 12, 13 and 24, with 16 and 17 between, then 0, 25 and -1,
    // which belong to neither. Code 17 is exemption 5, which has a text but no rate.
    const int codes[] = {1, 17, 12, 24, 13, 16, 0, 25, -1};
    int n = 0;
    for (int code : codes) {
        doc.righe.setCell(n, ambfte::colonnaDescrizione, "riga");
        doc.righe.setCell(n, ambfte::colonnaPrezzo, "10");
        doc.righe.setCell(n, ambfte::colonnaIva, std::to_string(code));
        ++n;
    }
    ASSERT_TRUE(print().stampaok);
    std::istringstream in(readBytes(path()));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l.substr(0, l.size() - 1));
    std::vector<std::string> rates;
    // Kind 3 at X 170 is the rate column of record 95; blank rates are entries too, so the list
    // keeps the order of the rows.
    for (size_t i = 1; i + 10 < lines.size(); i += 11)
        if (lines[i] == " 3 " && lines[i + 1] == " 170 ")
            rates.push_back(lines[i + 7]);
    ASSERT_GE(rates.size(), std::size(codes));
    rates.resize(std::size(codes)); // the empty rows of the page follow
    EXPECT_EQ(rates, (std::vector<std::string>{"22", "", "4", "", "", "", "", "", ""}));
}

} // namespace
