/*
 * Prints fee notes through stampapar into the print file of a test installation, then reads the
 * file back to check amounts, positions and page breaks. The fixture fills the rates, document,
 * layout and grid; a test adds its rows or changes a setting, and must do so before it calls
 * print(). The totals come from the returned result, the printed texts from testi(), which cuts
 * the file into records. The last test feeds the same file to the PDF program and measures the PDF
 * with outside tools.
 */
#include "sales/ambfte/fee_print.h"
#include "sales/ambfte/tests/print_expectation.h"

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using ambtest::at;
using ambtest::expectedFile;

// The texts of the text records of a print file, with their position, in file order.
struct Testo
{
    // Position in millimetres; for a right-aligned amount x is where the text starts, not its
    // column.
    int x, y;
    std::string text;
};
std::vector<Testo> testi(const std::string& bytes)
{
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    // getline stops at the line feed, so the last character dropped here is the carriage return. A
    // line without one would lose a character of its text.
    for (std::string l; std::getline(in, l);)
        lines.push_back(l.substr(0, l.size() - 1));
    std::vector<Testo> out;
    // x may carry decimals and is rounded to the nearest millimetre, 119.6 to 120, while y is read
    // as a whole number.
    for (size_t i = 1; i + 10 < lines.size(); i += 11)
        if (lines[i] == " 3 ")
            out.push_back({static_cast<int>(std::stod(lines[i + 1]) + 0.5),
                           std::stoi(lines[i + 2]), lines[i + 7]});
    return out;
}

// Holds the whole input of one print as members, so a test can change a single setting and print
// again with the rest untouched.
class FeePrint : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        // Code 1: VAT 22%, withholding 20%, integrative contribution 4%.
        parcella.aliquote[1] = {"22", "20", "4", "", ""};
        // The contribution enters the VAT base: 4 % of 1000 is 40, and 22 % of that adds 8.80 of
        // VAT.
        parcella.applicaIva = true;
        parcella.descrizioneIntegrativo = "Cassa previdenza ";
        dati.esenzione[1] = "Art.15";
        // Number 12 with the year of the issue date prints as 12/2014.
        dati.numeroConAnno = true;
        dati.dsca[0] = "31/03/2014";
        dati.sca[0] = "1068.8";
        doc.fattura.flagparcella = 1;
        doc.numero = "12";
        doc.dataEmissione = "05/03/2014";
        doc.testata.cliente[0] = " ROSSI AVV. MARIO ";
        doc.testata.pratica[0] = "Pratica 7/2014";
        // Positions are three digits of x, then three of y: "190250" is x 190, y 250. Entries 80
        // and 81 hold the top and bottom of the rows area, 82 to 86 the x of its columns. With
        // rows 4 mm apart, 60 to 68 has room for the rows at 60 and 64, so a third one opens a
        // second page.
        const std::pair<int, const char*> places[] = {
            {18, "110050"}, {33, "150020"}, {34, "180020"}, {35, "200020"}, {36, "020040"},
            {42, "020230"}, {43, "080230"}, {54, "060200"}, {55, "070200"}, {56, "090200"},
            {57, "120200"}, {59, "020205"}, {62, "070210"}, {63, "090210"}, {65, "070215"},
            {66, "020220"}, {67, "090215"}, {68, "120215"}, {73, "190240"}, {74, "190245"},
            {75, "190250"}, {76, "190255"}, {77, "010270"}, {80, "060"},    {81, "068"},
            {82, "010"},    {83, "030"},    {84, "120"},    {85, "150"},    {86, "180"},
            {99, "1"}};
        for (const auto& [entry, position] : places)
            layout.record(entry) = at(position);
        grid.append({2, 5, 5, 205, 290, 0, 0, 0, 0});
        grid.append({3, 150, 15, 0, 0, 0, 7, 0, 0}, "PARCELLA NUMERO", "Arial");
    }
    // n counts from 1, the table from 0. Expenses come before advances here, while on paper the
    // advances column is to the left of the expenses.
    void row(int n, const char* date, const char* description, const char* expenses,
             const char* advances, const char* fees)
    {
        ambfte::TabellaRighe& r = doc.righeNota;
        r.setCell(n - 1, ambfte::colonnaData, date);
        r.setCell(n - 1, ambfte::colonnaDescrizioneP, description);
        r.setCell(n - 1, ambfte::colonnaSpese, expenses);
        r.setCell(n - 1, ambfte::colonnaAnticipazioni, advances);
        r.setCell(n - 1, ambfte::colonnaOnorari, fees);
    }
    // Fees of 600 and 400 make 1000. The third row has no amount and leaves the totals alone, but
    // it does not fit on the first page and so forces the second.
    void fixtureRows()
    {
        row(1, "03/03/2014", "Consulenza fiscale", "", "", "600");
        row(2, "04/03/2014", "Dichiarazione annuale", "", "", "400");
        row(3, "05/03/2014", "Spese di segreteria comprese", "", "", "");
    }
    // The Err of the last print is kept in printErr, for a test that makes it fail.
    ambfte::EsitoParcella print(const std::string& to = {})
    {
        forms::Printer printer(host);
        // An empty `to` means the installation's own print file; a test passes another path to
        // make the write fail.
        return ambfte::stampapar(printer, printErr, to.empty() ? path() : to, settings, doc, dati,
                                 parcella, layout, grid);
    }
    vb::Err printErr;
    std::string path() const { return amb::report::printFilePath(install()); }

    ambtest::HeadlessHost host;
    amb::printing::Settings settings{install(), 0};
    ambfte::Documento doc;
    ambfte::DatiStampa dati;
    ambfte::TabelleParcella parcella;
    amb::layouts::Layout layout;
    amb::layouts::Grid grid;
};

// The total is 1000 + 40 + 220 + 8.80 = 1268.80, and taking off the 20 % withholding on the fees,
// 200, leaves 1068.80. The file is compared byte for byte, so a change to the fixture's layout,
// grid or rows also needs a new expected file.
TEST_F(FeePrint, TheFixtureFeeNoteMatchesItsHandWrittenPrintFile)
{
    fixtureRows();
    const ambfte::EsitoParcella e = print();
    EXPECT_TRUE(e.stampaok);
    EXPECT_EQ(e.pagine, 2);
    EXPECT_EQ(e.totali.integrativo, 40);
    EXPECT_EQ(e.totali.ivaOnorari, 220);
    EXPECT_NEAR(e.totali.ivaIntegrativo, 8.8, 1e-9);
    EXPECT_EQ(e.totali.ritenuta, 200);
    EXPECT_NEAR(e.totali.totale(), 1268.8, 1e-9);
    EXPECT_NEAR(e.totali.netto(), 1068.8, 1e-9);
    EXPECT_EQ(readBytes(path()), expectedFile(AMBFTE_TEST_DATA, "fee_note_two_pages.txt"));
}

// Without VAT on the contribution the total is 1000 + 40 + 220 = 1260, and the net 1260 - 200 =
// 1060. The 40 is still owed, but the taxable amount stays at 1000.
TEST_F(FeePrint, TheContributionWithoutVatStaysInTheTotalButNotInTheTaxable)
{
    fixtureRows();
    parcella.applicaIva = false;
    const ambfte::EsitoParcella e = print();
    EXPECT_EQ(e.totali.ivaIntegrativo, 0);
    EXPECT_EQ(e.totali.imponibile(false), 1000);
    EXPECT_NEAR(e.totali.totale(), 1260, 1e-9);
    EXPECT_NEAR(e.totali.netto(), 1060, 1e-9);
    std::vector<std::string> atTotals;
    // At y 215 the text at x 70 is the contribution's percentage, left out to keep its amount and
    // VAT. From y 240 to 255 come taxable, VAT, total and net.
    for (const Testo& t : testi(readBytes(path())))
        if ((t.y == 215 && t.x != 70) || (t.y >= 240 && t.y <= 255))
            atTotals.push_back(t.text);
    // Contribution 40 with no VAT (empty), taxable, VAT, total, net.
    EXPECT_EQ(atTotals, (std::vector<std::string>{"40,00", "", "1.000,00", "220,00", "1.260,00",
                                                  "1.060,00"}));
}

// The second row checks the cuts: the date keeps 10 characters, the description 50, and amounts of
// "0" print as empty texts. Empty ones are still written as records, hence five texts a row and
// ten in all.
TEST_F(FeePrint, RowColumnsShowDateDescriptionAdvancesExpensesAndFees)
{
    row(1, "01/02/2014", "Visura", "30", "16,5", "100");
    row(2, "02/02/2014 ore 9", "Descrizione lunga che supera i cinquanta caratteri della riga",
        "0", "0", "0");
    ASSERT_TRUE(print().stampaok);
    std::vector<Testo> rows;
    for (const Testo& t : testi(readBytes(path())))
        if (t.y == 60 || t.y == 64)
            rows.push_back(t);
    ASSERT_EQ(rows.size(), 10u);
    const char* const expected[10] = {
        "01/02/2014", "Visura", "16,50", "30,00", "100,00",
        "02/02/2014", "Descrizione lunga che supera i cinquanta caratteri", "", "", ""};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(rows[i].text, expected[i]) << i;
    // Amounts end at their column: advances 120, expenses 150, fees 180.
    EXPECT_LT(rows[2].x, 120);
    // Starting to the right of the previous column's end shows that the amount does not run into
    // its neighbour.
    EXPECT_GT(rows[3].x, 120);
    EXPECT_GT(rows[4].x, 150);
}

// A row without a description gets no printed line, yet its 1000 of fees goes into the totals.
TEST_F(FeePrint, AFeeNoteWithoutDescribedRowsPrintsOnePageWithItsTotals)
{
    row(5, "", "", "", "", "1000"); // amounts without a description still count
    const ambfte::EsitoParcella e = print();
    EXPECT_TRUE(e.stampaok);
    EXPECT_EQ(e.pagine, 1);
    const std::string bytes = readBytes(path());
    EXPECT_NE(bytes.find("\r\n1.268,80\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nPARCELLA\r\n"), std::string::npos);
    // A page-end record: the " 9 " line and ten empty ones, 11 lines in all. The first and last
    // match being the same proves that there is one page.
    const std::string pageEnd = "\r\n 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    ASSERT_NE(bytes.find(pageEnd), std::string::npos);
    EXPECT_EQ(bytes.find(pageEnd), bytes.rfind(pageEnd));
}

TEST_F(FeePrint, ThirtyRowsFillTheDefaultRowsAreaOfTwentySixAndGoOnOnASecondPage)
{
    layout.record(80) = at("128");
    layout.record(81) = at("235");
    for (int n = 1; n <= 30; ++n)
        row(n, "", ("Servizio " + std::to_string(n)).c_str(), "", "", "10");
    const ambfte::EsitoParcella e = print();
    EXPECT_TRUE(e.stampaok);
    EXPECT_EQ(e.pagine, 2);
    EXPECT_NEAR(e.totali.totale(), 380.64, 1e-9); // 300 of fees, 4 % contribution, 22 % VAT
    const std::string bytes = readBytes(path());
    const std::string pageEnd = "\r\n 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    const size_t end1 = bytes.find(pageEnd);
    ASSERT_NE(end1, std::string::npos);
    // The cut falls before the line end that precedes " 9 ", so page1 lacks its last line end and
    // page2 begins with one.
    const std::string page1 = bytes.substr(0, end1), page2 = bytes.substr(end1);
    // Rows 4 mm apart from 128: 26 on the first page, the other four on the second.
    std::vector<int> ys1, ys2;
    // Gives the last line back its line end, which testi() expects to strip.
    for (const Testo& t : testi(page1 + "\r\n"))
        if (t.text.rfind("Servizio ", 0) == 0)
            ys1.push_back(t.y);
    // testi() skips the first line, so a dummy "#" replaces the line end page2 starts with, and
    // the records line up from " 9 " on.
    for (const Testo& t : testi("#\r\n" + page2.substr(2)))
        if (t.text.rfind("Servizio ", 0) == 0)
            ys2.push_back(t.y);
    ASSERT_EQ(ys1.size(), 26u);
    EXPECT_EQ(ys1.front(), 128);
    EXPECT_EQ(ys1.back(), 128 + 25 * 4);
    ASSERT_EQ(ys2.size(), 4u);
    EXPECT_EQ(ys2.front(), 128);
    EXPECT_NE(page1.find("\r\nServizio 26\r\n"), std::string::npos);
    EXPECT_NE(page2.find("\r\nServizio 27\r\n"), std::string::npos);
    // The totals only on the last page.
    EXPECT_EQ(page1.find("\r\n380,64\r\n"), std::string::npos);
    EXPECT_NE(page2.find("\r\n380,64\r\n"), std::string::npos);
}

// The parent folders do not exist, so the file cannot be created. The failure shows in stampaok,
// and printErr names the path.
TEST_F(FeePrint, AnUnwritablePrintFileIsNotAPrint)
{
    fixtureRows();
    const std::string to = install().root() + "/nessuna/cartella/ambdoc.rto";
    EXPECT_FALSE(print(to).stampaok);
    EXPECT_EQ(printErr.file(), to);
    printErr.clear();
}

// With ivaono at -1 neither VAT nor withholding is worked out, and the percentage texts are
// written empty.
TEST_F(FeePrint, ARegimeWithNothingChosenPrintsNoRates)
{
    fixtureRows();
    doc.testata.ivaono = -1;
    const ambfte::EsitoParcella e = print();
    EXPECT_EQ(e.totali.ivaOnorari, 0);
    EXPECT_EQ(e.totali.ritenuta, 0);
    // Counts the texts checked, because a loop that matched none would otherwise pass.
    int rates = 0;
    for (const Testo& t : testi(readBytes(path()))) {
        if (t.x == 70 && t.y >= 200 && t.y <= 215) {
            EXPECT_EQ(t.text, "") << t.y;
            ++rates;
        }
    }
    EXPECT_EQ(rates, 3); // VAT, withholding and contribution percentages
}

} // namespace

#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"

#include <regex>

namespace {

// Gives the PDF test a suite name of its own, so that it can be selected apart from the print
// tests.
class FeePdfFile : public FeePrint
{
};

TEST_F(FeePdfFile, ThePdfProgramMakesAValidPdfWithTheFeeTotalsAtTheirPlaces)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    fixtureRows();
    ASSERT_TRUE(print().stampaok);
    const std::string pdf = install().resolve("c:\\par12.pdf");
    {
        // The argument is a comma-separated hand-off: the second field is the print file, the
        // third the PDF to write, the fourth the mail recipient, with "***" for none. The inner
        // block ends the converter before the tools read its file.
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
        EXPECT_EQ(converter.run(), 0);
    }
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;

    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    const std::string& t = text.output;
    // pdftotext ends a page with a form feed, so the first one marks where page two begins.
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    for (const char* shown : {"12/2014", "ROSSI AVV. MARIO", "PARCELLA NUMERO",
                              "Consulenza fiscale", "600,00", "400,00"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    for (const char* shown : {"Spese di segreteria comprese", "1.220,00", "Cassa previdenza",
                              "1.268,80", "1.068,80"})
        EXPECT_GT(t.find(shown, page2), page2) << shown << "\n" << t;
    // The first match in the whole text is also the first from page two on, so page one does not
    // show the total.
    EXPECT_EQ(t.find("1.268,80"), t.find("1.268,80", page2)) << t;

    // Right-aligned amounts end at their layout X.
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    // PDF lengths are in points, 72 to the inch of 25.4 mm: 190 mm is about 538.6 points.
    const double ptPerMm = 72 / 25.4;
    struct Word { const char* text; double endMm; };
    for (const Word& w : {Word{"1.268,80", 190}, Word{"200,00", 90}, Word{"600,00", 180},
                          Word{"1.220,00", 120}}) {
        // Takes the right edge from the tag just before the word. The ">" ahead of the text keeps
        // "200,00" from matching the end of a longer amount.
        const std::regex word("xMax=\"([0-9.]+)\"[^>]*>" + std::string(w.text) + "<");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(box.output, m, word)) << w.text;
        EXPECT_NEAR(std::stod(m[1]) / ptPerMm, w.endMm, 0.2) << w.text;
    }
}

} // namespace
