// The printed list of a payment: the marked rows into the print file (format line, rows and
// their positions, page breaks by orientation, the frame of the last page), the cells by kind
// as this program prints them, and the PDF made by the PDF program.

#include "tax/ambkracc/tests/ambkracc_fixture.h"
#include "tax/ambkracc/tests/print_file.h"

#include "common/report/report.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"

#include <string>
#include <vector>

namespace {

using ambtest::fattura;
using ambtest::PrintFileRecords;
using ambtest::parsePrintFile;
using ambtest::rowCells;
using ambtest::countRecords;

class PaymentPrint : public ambtest::WithholdingProgram
{
protected:
    void open(int invoices)
    {
        std::vector<ambtest::Fattura> many;
        for (int i = 1; i <= invoices; ++i)
            many.push_back(fattura(1, "F" + std::to_string(i), 1234.5, {100, 0, 0, 0},
                                   {"20062024"}));
        putSupplier(1, "Rossi Studio");
        putReceived(many);
        startProgram();
        main().bottone[ambkracc::bottoneVersamento].click();
        program->runProgram = [this](const std::string& commandLine) {
            started.push_back(commandLine);
            return vb::ProcessStatus{};
        };
    }
    PrintFileRecords printFile() { return parsePrintFile(readText(install().resolve("c:\\ambdoc.rto"))); }
    std::vector<std::string> started;
};

TEST_F(PaymentPrint, OnlyMarkedRowsArePrintedIntoTheFileAndThePdfProgramIsStarted)
{
    open(3);
    payment().elenco.userClickCell(2, 0); // row 2 unmarked
    host.answerNext(forms::MsgResult::Ok);
    payment().bottone[ambkracc::versamentoPdf].click();
    const PrintFileRecords p = printFile();
    EXPECT_EQ(p.formato, "#FILEFORMAT=ZUL-RTO");
    const auto cells = rowCells(p);
    ASSERT_EQ(cells.size(), 12u) << "two rows of six cells";
    EXPECT_EQ(cells[0][7], "F1");
    EXPECT_EQ(cells[0][2], "27");
    EXPECT_EQ(cells[3][7], "1.234,50");
    EXPECT_EQ(cells[4][7], "100,00");
    EXPECT_EQ(cells[5][7], "20/06/2024");
    EXPECT_EQ(cells[6][7], "F3");
    EXPECT_EQ(cells[6][2], "31");
    EXPECT_EQ(countRecords(p, "9"), 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("ambxpdf ***,c:\\ambdoc.rto,C:\\prospetto.pdf, ***"),
              std::string::npos)
        << started[0];
    // The converter started but made no PDF: no success is told.
    EXPECT_EQ(host.lastMessage().text, "Il file prospetto.pdf non è stato creato.");

    program->runProgram = [](const std::string&) {
        vb::ProcessStatus failed;
        failed.error = vb::ErrorCode::FileNotFound;
        return failed;
    };
    host.answerNext(forms::MsgResult::Ok);
    payment().bottone[ambkracc::versamentoPdf].click();
    EXPECT_EQ(host.lastMessage().text,
              "Non è possibile eseguire il programma di generazione dei files PDF.");
}

TEST_F(PaymentPrint, PagesBreakAfter63RowsInPortraitAnd43InLandscape)
{
    open(64);
    payment().bottone[ambkracc::versamentoPdf].click();
    PrintFileRecords p = printFile();
    auto cells = rowCells(p);
    ASSERT_EQ(cells.size(), 64u * 6);
    EXPECT_EQ(cells[62 * 6][2], "275") << "row 63 ends page 1";
    EXPECT_EQ(cells[63 * 6][2], "27") << "row 64 begins page 2";
    EXPECT_EQ(countRecords(p, "9"), 2);

    forms::PrinterSetup setup = program->app().printer().setup();
    setup.orientation = forms::Orientation::Landscape;
    program->app().printer().setSetup(setup);
    payment().bottone[ambkracc::versamentoPdf].click();
    p = printFile();
    EXPECT_EQ(p.formato, "#FILEFORMAT=ZUL-RTO-O");
    cells = rowCells(p);
    EXPECT_EQ(cells[42 * 6][2], std::to_string(27 + 4 * 42));
    EXPECT_EQ(cells[43 * 6][2], "27");
    EXPECT_EQ(countRecords(p, "9"), 2);
}

TEST_F(PaymentPrint, AFrameClosingBelowTheTextEndsUnderTheLastRow)
{
    open(10);
    program->settings().tabstampa[0].modo = 1; // "Griglia lunghezza testo"
    payment().bottone[ambkracc::versamentoPdf].click();
    const PrintFileRecords p = printFile();
    int frames = 0;
    for (const auto& r : p.records) {
        if (r[0] != "2")
            continue;
        ++frames;
        EXPECT_EQ(r[2], "5");
        EXPECT_EQ(r[4], "69");
    }
    EXPECT_EQ(frames, 1);
}

// The fixture was laid out by hand from the rules of the file route, with the Arial widths in
// thousandths of the size (digits 556, "." "," and "/" 278; at 9 pt a thousand units are
// 9 x 25.4 / 72 mm):
// - widths 8 + 8 + 30 + 9 + 9 + 8 = 72 on 200 mm: columns of 22, 22, 83, 25, 25 and 22 mm from
//   x 5, 27, 49, 132, 157 and 182; the text cells 1 mm after their left edge, as the grid
//   holds them;
// - "1.234,50" is 3892 units, 12.36 mm: x = 157 - 12 - 2; "100,00" 3058 units, 9.71 mm:
//   x = 182 - 9 - 2; rows at y 27 and 31;
// - no frame below the headings (`cornice` 0): the frame to y 25, the band lines at 19 and 25,
//   the separators from 19 to 25, neither banner nor page text;
// - the title at (6, 10) in 14 pt; the company lines right-aligned 1 mm before 205 ("ROSSI
//   SRL" 5335 units, 16.9 mm; "VIA ROMA 1" 5724, 18.2; "MILANO" 3834, 12.2) at y 6, 10, 14;
//   the headings at y 20, "Importo" (3390 units, 10.8 mm) at 157 - 10 - 2 and "Rit.acconto"
//   (5002 units, 15.9 mm) at 182 - 15 - 2; then the end of the page.
TEST_F(PaymentPrint, TheListOfTwoInstalmentsMatchesTheHandMadePrintFile)
{
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    open(2);
    program->settings().tabstampa[0].modo = 0; // "Nessuna griglia"
    host.answerNext(forms::MsgResult::Ok);
    payment().bottone[ambkracc::versamentoPdf].click();
    EXPECT_EQ(readBytes(install().resolve("c:\\ambdoc.rto")),
              readBytes(AMBKRACC_TEST_DATA "/payment_two_rows.rto"));
}

TEST(PaymentCells, AmountsPrintByKindAndKindOneIsWholeInLire)
{
    ambtest::TestInstallation installation;
    amb::printing::Settings s(installation.install(), 0);
    s.caricaconfig();
    amb::report::Report report(s);
    report.lireSenzaDecimali = true;
    auto cell = [&](int kind, const std::string& text) {
        s.tabstampa[1].formato = static_cast<int16_t>(kind);
        s.tabstampa[1].testo = text;
        report.preparacella(1, 1000, [](const std::string&) { return 0.0; });
        return s.tabstampa[1].testo;
    };
    s.config[1] = "1";
    const struct
    {
        int kind;
        const char* in;
        const char* out;
    } euro[] = {{2, "1.234,5", "1.234,50"}, {2, "0", ""},          {2, "0,00", ""},
                {8, "-12,5", "(-12,50)"},   {1, "1500", "1.500,00"}, {0, "testo", "testo"}};
    for (const auto& c : euro)
        EXPECT_EQ(cell(c.kind, c.in), c.out) << c.kind << " " << c.in;
    s.config[1] = "0";
    EXPECT_EQ(cell(1, "1500"), "1.500");
    report.lireSenzaDecimali = false;
    EXPECT_EQ(cell(1, "1500"), "1.500,00");
}

TEST_F(PaymentPrint, ThePdfShowsTheListsColumnsAndAmounts)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    open(2);
    const std::string pdf = install().resolve("C:\\prospetto.pdf");
    program->runProgram = [&](const std::string&) {
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    host.answerNext(forms::MsgResult::Ok);
    payment().bottone[ambkracc::versamentoPdf].click();
    EXPECT_EQ(host.lastMessage().text.rfind("Il file prospetto.pdf è stato creato", 0), 0u)
        << host.lastMessage().text;
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text = pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    for (const char* shown : {"Versamento ritenute d'acconto", "Fornitore", "Rit.acconto",
                              "Rossi Studio", "1.234,50", "100,00", "20/06/2024"})
        EXPECT_NE(text.output.find(shown), std::string::npos) << shown << "\n" << text.output;
}

} // namespace
