// The VAT register printout: a document's rows kept on one page, the page closed by empty lines
// and "A riportare" with the totals printed so far, the summary at the foot of the last page,
// the register page labels, against a hand-made reading of the print file; and its PDF.

#include "tax/ambiva/ambivac.h"
#include "tax/ambiva/ambivax.h"
#include "tax/ambiva/tests/ambiva_fixture.h"
#include "tax/ambiva/tests/print_pages.h"
#include "tax/ambiva/vat_register_print.h"

#include "common/printing/listing_style.h"
#include "common/report/print_file.h"
#include "common/report/testing/banded_layout.h"
#include "common/report/testing/print_expectation.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "reports/testing/carried_pages.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace {

using ambiva::RigaRegistro;
using ambtest::pagine;

class RegisterPrint : public ambtest::VatProgram
{
protected:
    ambiva::Ambivax& window() { return program->ambivax(); }
    std::string printFile() const { return amb::report::printFilePath(install()); }
    std::string pdfPath() const { return install().resolve("C:\\registroiva.pdf"); }

    // The last "A riportare" and the summary's first line of the printout, their amount cells:
    // "A riportare|total|taxable|VAT", "Riepilogo|1|taxable|VAT".
    std::vector<std::string> closingFigures() const
    {
        std::vector<std::string> printed;
        std::istringstream pages(pagine(printFile()));
        for (std::string l; std::getline(pages, l);) {
            if (vb::right(l, 2) == " _")
                l = vb::left(l, static_cast<long>(l.size()) - 2);
            std::vector<std::string> cells;
            for (size_t from = 0, bar = 0; bar != std::string::npos; from = bar + 1) {
                bar = l.find('|', from);
                cells.push_back(l.substr(from, bar - from));
            }
            if (cells.size() == 9 && cells[4] == "A riportare")
                printed.assign(1, "A riportare|" + cells[5] + "|" + cells[7] + "|" + cells[8]);
            else if (cells.size() == 9 && cells[4] == "Riepilogo importi")
                printed.push_back("Riepilogo|1|" + cells[7] + "|" + cells[8]);
        }
        return printed;
    }
    // The same figures worked out by python3's decimal arithmetic from the company's archives,
    // for the sales register of March 2024 carried from 1 January.
    std::vector<std::string> outsideFigures() const
    {
        const ambtest::CommandOutput out =
            ambtest::runCommand("python3 " AMBIVA_TEST_DATA "/register_totals.py '" +
                                install().companyFolder(0) + "' 20240301 20240331 20240101");
        EXPECT_EQ(out.status, 0);
        return out.lines;
    }

    // Carried from February: A 1000 + 220; then 21 invoices of 5 March, 100 + 22 each, to
    // ROSSI MARIO of Milano.
    void march()
    {
        writeTables([](amb::archives::CodeTables& t) {
            auto e = t.exemptionIssued(1);
            e.descrizione = "Iva 22%";
            t.setExemptionIssued(1, e);
        });
        putCustomer(1, "ROSSI MARIO", [](amb::records::RecCliente& c) { c.citta = "Milano"; });
        std::vector<ambtest::Fattura> docs;
        auto doc = [&](const std::string& data, double imponibile, double iva) {
            ambtest::Fattura f = ambtest::fattura(data, iva, 1, imponibile);
            f.h.numero = std::to_string(docs.size() + 1);
            f.h.numcli = 1;
            docs.push_back(f);
        };
        doc("20240215", 1000, 220);
        for (int k = 0; k < 21; ++k)
            doc("20240305", 100, 22);
        putIssued(docs);
        startProgram();
        main().bottone[ambiva::bottoneIvaVendite].click();
        window().text1[0].setText("01/03/2024");
        window().text1[1].setText("31/03/2024");
        window().bottone[ambiva::bottoneRegistroCalcola].click();
        window().numera.setValue(1);
        window().Text[0].setText("15");
        window().Text[1].setText("2024");
    }
};

TEST_F(RegisterPrint, TwoLandscapePagesKeepEachInvoiceWholeAndEndWithTheSummary)
{
    march();
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    window().bottone[ambiva::bottoneRegistroPdf].click();
    EXPECT_EQ(vb::left(readBytes(printFile()), 23), "#FILEFORMAT=ZUL-RTO-O\r\n");
    const std::string golden =
        readBytes(std::string(AMBIVA_TEST_DATA) + "/registro_vendite_due_pagine.txt");
    EXPECT_EQ(pagine(printFile()), golden);
    // The whole print file, byte for byte, against the records written by hand.
    EXPECT_EQ(readBytes(printFile()),
              ambtest::expectedFile(AMBIVA_TEST_DATA, "registro_vendite_due_pagine_print.txt",
                                    "#FILEFORMAT=ZUL-RTO-O"));
    // The first page number is not advanced by printing.
    EXPECT_EQ(window().Text[0].text(), "15");
}

// The window's first page box below 1 or empty: the pages are numbered from 1 of the year and
// the box shows "1" after the printout; the number is not advanced in the box.
TEST_F(RegisterPrint, AFirstPageBelowOneNumbersFromOneAndTheBoxSaysOne)
{
    march();
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    for (const char* typed : {"0", "", "-3"}) {
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        window().Text[0].setText(typed);
        window().bottone[ambiva::bottoneRegistroPdf].click();
        EXPECT_EQ(window().Text[0].text(), "1");
        std::vector<std::string> labels;
        std::istringstream text(pagine(printFile()));
        for (std::string l; std::getline(text, l);)
            if (l.rfind("== ", 0) == 0)
                labels.push_back(l.substr(3));
        EXPECT_EQ(labels, (std::vector<std::string>{"Pagina 1/2024", "Pagina 2/2024"}));
    }
}

// Suppliers' numbers of 7 to 10 characters print whole, as stored, inside the number column of
// a portrait page (the narrowest): one too wide for the column takes a smaller font there, so
// numbers that differ never print alike.
TEST_F(RegisterPrint, SuppliersNumbersPrintWholeInsideTheirColumn)
{
    startProgram();
    program->app().printer().setOrientation(forms::Orientation::Portrait);
    const std::vector<std::string> numeri = {"2024/77",    "2024/7",     "R26-10",
                                             "R26-100",    "FT-2024-99", "A/2024/123",
                                             "0000012345", "2024/00077", "2024/00078"};
    std::vector<RigaRegistro> righe;
    for (size_t n = 0; n < numeri.size(); ++n) {
        RigaRegistro r;
        r[0] = std::to_string(n + 1);
        r[2] = numeri[n];
        r[4] = "FORNITORE DI PROVA";
        r[6] = "Iva 22%";
        r[10] = " " + std::to_string(n + 1);
        righe.push_back(r);
    }
    ambiva::TotaliRegistro tot{};
    ambiva::NumerazioneRegistro pagine_{false, "", ""};
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    // The print file is read back; the PDF program is not run.
    ambiva::stamparegistroiva(program->app(), install(), program->settings(), program->runProgram,
                              1, ambiva::TipoRegistro::Acquisti, righe, tot, ambiva::Descrizioni{},
                              pagine_);
    const ambtest::PaginaStampata p = ambtest::primaPagina(printFile());
    ASSERT_EQ(p.bordi.size(), 10u); // the nine columns' edges
    std::vector<std::string> stampati;
    for (const ambtest::TestoStampato& t : p.testi)
        if (p.colonna(t.x) == 2 && t.y >= 27 && (t.y - 27) % 4 == 0 && !vb::trim(t.testo).empty()) {
            stampati.push_back(t.testo);
            EXPECT_LE(t.x + t.larghezza, p.bordi[3]) << t.testo << " at " << t.size << " points";
        }
    EXPECT_EQ(stampati, numeri);
}

TEST_F(RegisterPrint, PagesFillWithEmptyLinesBeforeTheNextDocumentAndTheSummary)
{
    startProgram();
    amb::printing::Settings& s = program->settings();
    ambiva::Descrizioni d;
    for (size_t k = 1; k <= 16; ++k)
        d[k] = {"Esente " + std::to_string(k), "Iva " + std::to_string(k)};
    // 59 one-row documents and one of five: three empty lines, "A riportare" on line 63.
    {
        std::vector<RigaRegistro> righe;
        for (int n = 1; n <= 60; ++n)
            for (int k = 0; k < (n == 60 ? 5 : 1); ++k) {
                RigaRegistro r;
                r[0] = k == 0 ? std::to_string(n) : "";
                r[5] = k == 0 ? "10,00" : "";
                r[10] = " " + std::to_string(n);
                righe.push_back(r);
            }
        ambiva::TotaliRegistro tot{};
        ambiva::NumerazioneRegistro pagine_{true, "0", "2024"};
        program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
        ambiva::stamparegistroiva(program->app(), install(), s, program->runProgram, 1,
                                  ambiva::TipoRegistro::Vendite, righe, tot, d, pagine_);
        EXPECT_EQ(pagine_.primaPagina, "1");
        std::istringstream text(pagine(printFile()));
        std::vector<std::string> lines;
        for (std::string l; std::getline(text, l);)
            lines.push_back(l);
        ASSERT_EQ(lines.size(), 1u + 63 + 1 + 5);
        EXPECT_EQ(lines[0], "== Pagina 1/2024");
        EXPECT_EQ(lines[59], "59|||||10,00||| _");
        EXPECT_EQ(lines[60], "||||||||");
        EXPECT_EQ(lines[62], "|||||||| _");
        EXPECT_EQ(lines[63], "||||A riportare|590,00|||");
        EXPECT_EQ(lines[64], "== Pagina 2/2024");
        EXPECT_EQ(lines[65], "60|||||10,00|||");
    }
    // 60 rows and a summary of six: the page is filled, the next holds 57 empty lines and the
    // summary, its label only on the first VAT line.
    {
        std::vector<RigaRegistro> righe;
        for (int n = 1; n <= 60; ++n) {
            RigaRegistro r;
            r[0] = std::to_string(n);
            r[10] = " " + std::to_string(n);
            righe.push_back(r);
        }
        ambiva::TotaliRegistro tot{};
        for (size_t k = 1; k <= 5; ++k)
            tot[k] = {100.0 * static_cast<double>(k), 22};
        tot[16 + 3][0] = 50;
        ambiva::NumerazioneRegistro pagine_{false, "", ""};
        ambiva::stamparegistroiva(program->app(), install(), s, program->runProgram, 1,
                                  ambiva::TipoRegistro::Acquisti, righe, tot, d, pagine_);
        std::istringstream text(pagine(printFile()));
        std::vector<std::string> lines;
        for (std::string l; std::getline(text, l);)
            lines.push_back(l);
        ASSERT_EQ(lines.size(), 2u + 63 + 63);
        EXPECT_EQ(lines[0], "== ");
        EXPECT_EQ(lines[61], "||||||||");
        EXPECT_EQ(lines[63], "||||||||");
        EXPECT_EQ(lines[64], "== ");
        for (size_t k = 1; k < 57; ++k)
            EXPECT_EQ(lines[64 + k], "||||||||") << "line " << k << " of the last page";
        EXPECT_EQ(lines[64 + 57], "|||||||| _");
        EXPECT_EQ(lines[64 + 58], "||||Riepilogo importi||Iva 1|100,00|22,00");
        EXPECT_EQ(lines[64 + 59], "||||||Iva 2|200,00|22,00");
        EXPECT_EQ(lines[64 + 63], "||||||Esente 3|50,00| _");
    }
}

// On the printer, as in the print file, the page's last row is "A riportare" with the total
// of the documents printed so far, and a document's rows stay on one page.
TEST_F(RegisterPrint, PrinterPagesCloseOnTheirLastRowWithTheTotalSoFar)
{
    startProgram();
    std::vector<RigaRegistro> righe;
    std::map<int, int> rowsOf; // document: its rows
    for (int n = 1; n <= 90; ++n) {
        rowsOf[n] = n % 3 + 1;
        for (int k = 0; k < rowsOf[n]; ++k) {
            RigaRegistro r;
            r[0] = k == 0 ? std::to_string(n) : "";
            r[5] = k == 0 ? "10,00" : "";
            r[6] = "Iva";
            r[10] = " " + std::to_string(n);
            righe.push_back(r);
        }
    }
    ambiva::NumerazioneRegistro numeri{false, "", ""};
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    ASSERT_TRUE(ambiva::stamparegistroiva(program->app(), install(), program->settings(),
                                          program->runProgram, 0, ambiva::TipoRegistro::Vendite,
                                          righe, ambiva::TotaliRegistro{}, ambiva::Descrizioni{},
                                          numeri));
    ASSERT_FALSE(host.printJobs().empty());
    const auto p = reportstest::printerPages(host.printJobs().back(), "Reg.");
    ASSERT_GE(p.size(), 3u);
    int next = 1;
    for (size_t k = 0; k < p.size(); ++k) {
        SCOPED_TRACE(k);
        const auto& rows = p[k];
        const size_t end = k + 1 == p.size() ? rows.size() : rows.size() - 1;
        for (size_t i = 0; i < end; i += static_cast<size_t>(rowsOf[next++])) {
            ASSERT_EQ(rows[i].text, std::to_string(next) + " | 10,00 | Iva");
            for (int c = 1; c < rowsOf[next]; ++c)
                ASSERT_EQ(rows.at(i + static_cast<size_t>(c)).text, "Iva") << "document " << next;
        }
        if (k + 1 < p.size()) {
            EXPECT_EQ(rows.back().text,
                      reportstest::carryRow("A riportare",
                                            {reportstest::twoDecimals(10.0 * (next - 1))}));
        }
    }
    EXPECT_EQ(next, 91);
}

TEST_F(RegisterPrint, ThePdfPassesTheOutsideChecksAndIsToldOnceMade)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    march();
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    program->runProgram = [&](const std::string&) {
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdfPath() + ",***");
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    host.clearMessages();
    window().bottone[ambiva::bottoneRegistroPdf].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().text.rfind("Il file registroiva.pdf è stato creato", 0), 0u)
        << host.lastMessage().text;
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdfPath()));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdfPath()) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    for (const char* shown : {"Registro iva vendite", "A riportare", "Riepilogo importi",
                              "Pagina 15/2024", "Pagina 16/2024", "3.782,00", "2.100,00", "462,00"})
        EXPECT_NE(text.output.find(shown), std::string::npos) << shown;

    // The amounts of a column end together at its right edge, on both pages: the invoices'
    // totals; the carried and closing totals, taxable amounts (with the summary's) and VAT.
    const pdftest::ToolResult box =
        pdftest::run("pdftotext -bbox " + pdftest::quote(pdfPath()) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    for (const std::vector<const char*>& column :
         std::vector<std::vector<const char*>>{{"122,00"},
                                               {"1.220,00", "3.660,00", "3.782,00"},
                                               {"1.000,00", "3.000,00", "3.100,00", "2.100,00"},
                                               {"220,00", "660,00", "682,00", "462,00"}}) {
        const std::vector<double> edge = pdftest::rightEdgesMm(box.output, column[0]);
        ASSERT_FALSE(edge.empty()) << column[0];
        for (const char* amount : column) {
            const std::vector<double> x = pdftest::rightEdgesMm(box.output, amount);
            EXPECT_EQ(x.size(), std::string(amount) == "122,00" ? 21u : 1u) << amount;
            for (double e : x)
                EXPECT_NEAR(e, edge[0], 0.2) << amount;
        }
    }
}

TEST_F(RegisterPrint, WithTheBandedLayoutChosenEveryAmountEndsAtItsColumnsRightEnd)
{
    AMB_NEED_TOOLS("pdftotext");
    writeText(programFile(amb::printing::listingStyleFile),
              ambtest::bandedListingStyle("Times New Roman"));
    putCustomer(1, "ROSSI MARIO");
    std::vector<ambtest::Fattura> docs;
    auto doc = [&](ambtest::Fattura f) {
        f.h.numero = std::to_string(docs.size() + 1);
        f.h.numcli = 1;
        docs.push_back(f);
    };
    doc(ambtest::fattura("20240305", 220, 1, 1000));
    doc(ambtest::fattura("20240306", 22, 1, 100));
    doc(ambtest::fattura("20240307", 2226269.97, 1, 10119408.93));
    ambtest::Fattura credit = ambtest::fattura("20240308", 22, 1, 100);
    credit.h.notacredito = 1;
    doc(credit);
    putIssued(docs);
    startProgram();
    ASSERT_EQ(program->settings().tabstampa[1].modo, 1);
    main().bottone[ambiva::bottoneIvaVendite].click();
    window().text1[0].setText("01/03/2024");
    window().text1[1].setText("31/03/2024");
    window().text1[2].setText("01/03/2024");
    window().bottone[ambiva::bottoneRegistroCalcola].click();
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    program->runProgram = [&](const std::string&) {
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdfPath() + ",***");
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    window().bottone[ambiva::bottoneRegistroPdf].click();
    const pdftest::ToolResult box =
        pdftest::run("pdftotext -bbox " + pdftest::quote(pdfPath()) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    // Reg., dates, number, customer, total, description, taxable amount, VAT.
    const std::vector<double> r = ambtest::bandedColumnEnds({6, 11, 8, 11, 25, 13, 19, 12, 12}, 0);
    // Each column's amounts: the four documents, then "A riportare" and the summary of code 1.
    ambtest::expectColumnEnds(
        box.output,
        {{r[5], {"1.220,00", "122,00", "12.345.678,90", "-122,00", "12.346.898,90"}},
         {r[7],
          {"1.000,00", "100,00", "10.119.408,93", "-100,00", "10.120.408,93", "10.120.408,93"}},
         {r[8], {"220,00", "22,00", "2.226.269,97", "-22,00", "2.226.489,97", "2.226.489,97"}}});
}

TEST_F(RegisterPrint, TheClosingAndSummaryFiguresAreThoseOfAnOutsideDecimalSum)
{
    AMB_NEED_TOOLS("python3");
    march();
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    window().bottone[ambiva::bottoneRegistroPdf].click();
    const std::vector<std::string> printed = closingFigures();
    ASSERT_EQ(printed.size(), 2u) << pagine(printFile());
    EXPECT_EQ(outsideFigures(), printed);
}

// The same outside sum over a carried invoice, one with an exempt line, a deleted one and a
// credit note, in that archive order: the deleted one counts nowhere, the credit note negative.
TEST_F(RegisterPrint, TheOutsideSumLeavesTheDeletedInvoiceOutAndTakesTheCreditNoteOff)
{
    AMB_NEED_TOOLS("python3");
    putCustomer(1, "ROSSI MARIO");
    auto doc = [](const char* numero, const char* data, double imponibile, double iva) {
        ambtest::Fattura f = ambtest::fattura(data, iva, 1, imponibile);
        f.h.numero = numero;
        f.h.numcli = 1;
        return f;
    };
    ambtest::Fattura a = doc("1", "20240215", 1000, 220);
    ambtest::Fattura b = doc("2", "20240305", 500, 110);
    b.h.esente[2] = 200;
    ambtest::Fattura d = doc("3", "20240325", 500, 100);
    d.h.eliminata = 1;
    ambtest::Fattura c = doc("4", "20240320", 100, 22);
    c.h.notacredito = 1;
    putIssued({a, b, d, c});
    startProgram();
    main().bottone[ambiva::bottoneIvaVendite].click();
    window().text1[0].setText("01/03/2024");
    window().text1[1].setText("31/03/2024");
    window().text1[2].setText("01/01/2024");
    window().bottone[ambiva::bottoneRegistroCalcola].click();
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    window().bottone[ambiva::bottoneRegistroPdf].click();
    const std::vector<std::string> printed = closingFigures();
    EXPECT_EQ(printed, (std::vector<std::string>{"A riportare|1.908,00|1.600,00|308,00",
                                                 "Riepilogo|1|400,00|88,00"}))
        << pagine(printFile());
    EXPECT_EQ(outsideFigures(), printed);
}

TEST_F(RegisterPrint, APrintFileThatCannotBeWrittenIsToldNamingIt)
{
    march();
    std::filesystem::remove(printFile());
    std::filesystem::create_directory(printFile()); // a folder where the file should be
    std::vector<std::string> started;
    program->runProgram = [&](const std::string& l) {
        started.push_back(l);
        return vb::ProcessStatus{};
    };
    host.clearMessages();
    window().bottone[ambiva::bottoneRegistroPdf].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambdoc.rto"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(started.empty());
}

} // namespace

namespace {

// The PDF of either register is told made only when the PDF program left the file: a program
// that ends without making it, or one that cannot be started, is told as such and never as made.
TEST_F(RegisterPrint, BothRegistersTellThePdfMadeOnlyWhenTheFileIsThere)
{
    march();
    struct Case
    {
        const char* what;
        vb::ProcessStatus status;
        const char* told;
    };
    const Case cases[] = {
        {"the program ends without a file", vb::ProcessStatus{vb::ErrorCode::None, 1, 0},
         " non è stato creato."},
        {"the program cannot be started", vb::ProcessStatus{vb::ErrorCode::FileNotFound, 0, -1},
         "Non è possibile eseguire il programma di generazione dei files PDF."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program->runProgram = [&](const std::string&) { return c.status; };
        for (const bool takings : {false, true}) {
            SCOPED_TRACE(takings ? "takings register" : "sales register");
            if (takings) {
                window().bottone[ambiva::bottoneRegistroEsci].click();
                main().bottone[ambiva::bottoneCorrispettivi].click();
            }
            host.clearMessages();
            (takings ? program->ambivac().bottone[ambiva::bottoneRegistroPdf]
                     : window().bottone[ambiva::bottoneRegistroPdf])
                .click();
            ASSERT_FALSE(host.messages().empty());
            EXPECT_NE(host.lastMessage().text.find(c.told), std::string::npos)
                << host.lastMessage().text;
            EXPECT_EQ(host.lastMessage().text.find("è stato creato all'interno"), std::string::npos);
            if (takings) {
                program->ambivac().bottone[ambiva::bottoneRegistroEsci].click();
                main().bottone[ambiva::bottoneIvaVendite].click();
                window().text1[0].setText("01/03/2024");
                window().text1[1].setText("31/03/2024");
                window().bottone[ambiva::bottoneRegistroCalcola].click();
            }
        }
    }
}

} // namespace
