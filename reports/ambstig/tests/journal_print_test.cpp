// The journal book print: whole entries on each page, the carry rows at every page change,
// register page labels, the VAT summaries, the PDF hand-off.

#include "reports/ambstig/tests/ambstig_fixture.h"
#include "reports/testing/carried_pages.h"

#include "common/report/print_file.h"
#include "platform/forms/printer.h"
#include "platform/forms/text_metrics.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using amb::records::RecFattura;

constexpr char dare[] = "01010001";
constexpr char avere[] = "02010001";

// The print file as pages: each page's register label and its rows by their index on the page
// (rows 27 + 4 x index millimetres down), each row its non-empty cells joined by " | ".
struct PrintedPage
{
    std::string label;
    std::map<int, std::string> rows;
};

std::vector<PrintedPage> printedPages(const std::string& path)
{
    vb::Err err;
    amb::report::PrintFileReader in(err);
    EXPECT_TRUE(in.open(path)) << path;
    std::vector<PrintedPage> pages(1);
    amb::report::RecStampa r;
    while (in.read(r)) {
        const auto kind = amb::report::kindOf(r.tipo);
        if (kind == amb::report::RecordKind::PageEnd) {
            pages.emplace_back();
            continue;
        }
        if (kind != amb::report::RecordKind::Text)
            continue;
        const std::string text = vb::trim(r.testo);
        if (text.empty() || text.starts_with("Ambrelo per Windows"))
            continue;
        if (text.starts_with("Pagina ")) {
            pages.back().label = r.testo;
            continue;
        }
        const double y = vb::val(r.y1);
        if (y < 27)
            continue; // the frame's title, heading lines and column titles
        const int index = static_cast<int>(std::lround((y - 27) / 4));
        std::string& row = pages.back().rows[index];
        row += (row.empty() ? "" : " | ") + text;
    }
    vb::clearIfPastEnd(err); // read to its end
    EXPECT_FALSE(err) << err.description();
    if (pages.back().rows.empty() && pages.back().label.empty())
        pages.pop_back();
    return pages;
}

std::string dump(const std::vector<PrintedPage>& pages)
{
    std::string out;
    for (const PrintedPage& p : pages) {
        out += "page " + p.label + "\n";
        for (const auto& [i, text] : p.rows)
            out += std::to_string(i) + " " + text + "\n";
    }
    return out;
}

std::string golden(const std::string& name)
{
    std::ifstream in(std::string(AMBSTIG_TEST_DATA) + "/" + name);
    std::string out, line;
    while (std::getline(in, line))
        if (!line.starts_with("#"))
            out += line + "\n";
    return out;
}

class JournalPrint : public ambtest::JournalBookTest
{
protected:
    // Entries 1 .. count of January 2014, each moving `amount` between the two accounts.
    void entries(int count, double amount = 10)
    {
        putAccounts({dare, avere});
        for (int i = 1; i <= count; ++i)
            entry(i, "201401" + std::string(i < 10 ? "0" : "") + std::to_string(i),
                  "MOV " + std::to_string(i), {{0, dare, amount}, {1, avere, amount}});
    }
    void compileYear() { compile("01/01/2014", "31/12/2014", "01/01/2014"); }
    std::string printFile() { return amb::report::printFilePath(install()); }
};

TEST_F(JournalPrint, TwoPagesWithCarryRowsRegisterLabelsAndTheVatSummary)
{
    entries(21);
    writeTables([](amb::archives::CodeTables& t) { t.setCell(1, 1, 0, "22"); });
    RecFattura f;
    f.marcatempo = 41670.5;
    f.imponibile[0] = 100;
    f.imposta[0] = 22;
    invoice('e', 1, f);
    entry(21, "20140121", "MOV 21", {{0, dare, 10}, {1, avere, 10}}, 41670.5, "1");
    startProgram();
    // The nine columns on a landscape sheet, as the printer question advises.
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    main().visiva.setValue(1);
    compileYear();
    main().Text[0].setText("12");
    main().Text[1].setText("2014");
    main().numera.setValue(1);
    main().bottone[1].click();
    EXPECT_EQ(dump(printedPages(printFile())), golden("two_pages.txt"));
}

// Entries of 2 to 10 rows with their address lines, over many pages: every page ends with the
// "A riportare" row in its last row, the next one opens with the same totals as "Riporto", no
// entry is split, and the last carry row equals the journal's totals.
TEST_F(JournalPrint, EveryPageChangeCarriesTheTotalsAndKeepsEntriesWhole)
{
    std::vector<std::string> codes;
    for (int k = 1; k <= 10; ++k)
        codes.push_back("0501" + std::string(k < 10 ? "000" : "00") + std::to_string(k));
    putAccounts(codes);
    putCustomer(1, "CLIENTE", [](amb::records::RecCliente& c) {
        c.indirizzo = "VIA ROMA 1";
        c.citta = "MILANO";
    });
    auto a = readRecord<amb::records::RecConto>("ambrelo.con", 1);
    a.cliente = 1;
    writeRecord("ambrelo.con", 1, a);
    double total = 0;
    for (int i = 1; i <= 120; ++i) {
        std::vector<amb::records::RigaMovimento> rows;
        const int n = i % 9 + 1;
        for (int k = 1; k <= n; ++k)
            rows.push_back({0, codes[size_t(k - 1)], 1.5 * k});
        double sum = 0;
        for (const auto& r : rows)
            sum += r.importo;
        rows.push_back({1, codes[0], sum});
        total += sum;
        entry(i, "20140301", "MOV " + std::to_string(i), rows);
    }
    startProgram();
    main().clifor.setValue(1);
    compileYear();
    for (const auto& [orientation, perPage] :
         {std::pair{forms::Orientation::Portrait, 63}, std::pair{forms::Orientation::Landscape, 43}}) {
        SCOPED_TRACE(perPage);
        program->app().printer().setOrientation(orientation);
        main().bottone[1].click();
        const auto pages = printedPages(printFile());
        ASSERT_GT(pages.size(), 3u);
        std::string carried = "Riporto";
        int entriesSeen = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            const auto& rows = pages[p].rows;
            ASSERT_TRUE(rows.count(0)) << p;
            EXPECT_EQ(rows.at(0), carried) << p;
            ASSERT_TRUE(rows.count(perPage - 1)) << p;
            const std::string last = rows.at(perPage - 1);
            ASSERT_TRUE(last.starts_with("A riportare")) << p << ": " << last;
            carried = "Riporto" + last.substr(std::string("A riportare").size());
            // Each entry's lines follow its first line without a gap on the same page: entry
            // i has i % 9 + 2 account rows, two of them on the customer's account with its
            // two address lines.
            int current = 0, lines = 0, previous = -1;
            auto close = [&] {
                if (current > 0) {
                    EXPECT_EQ(lines, current % 9 + 6) << "entry " << current;
                }
                current = 0;
            };
            for (const auto& [i, text] : rows) {
                if (i == 0 || i == perPage - 1 || i != previous + 1)
                    close();
                previous = i;
                if (text.find(" | 01/03/2014 | MOV ") != std::string::npos) {
                    close();
                    current = static_cast<int>(vb::val(text));
                    lines = 0;
                    ++entriesSeen;
                }
                ++lines;
            }
            close();
        }
        EXPECT_EQ(entriesSeen, 120);
        // 1.5 x (1 + 3 + ... + 45) for each of thirteen runs of nine entries, and 3 + 6 + 10.
        EXPECT_EQ(total, 3246);
        EXPECT_EQ(pages.back().rows.at(perPage - 1), "A riportare | 3.246,00 | 3.246,00");
    }
}

// On each route, from a carry-forward that is not zero, over three sheets and more: every page
// opens with "Riporto" and ends, on its last line, with "A riportare", both with the totals of
// every entry before them, and each entry's lines stay on one page.
TEST_F(JournalPrint, BothRoutesCarryTheRunningTotalsFromPageToPageAndKeepEntriesWhole)
{
    const std::vector<std::string> codes = {"05010001", "05010002", "05010003", "05010004"};
    putAccounts(codes);
    entry(1, "20140101", "APERTURA", {{0, codes[0], 7.5}, {1, codes[1], 7.5}}); // carried
    std::map<long, std::pair<double, int>> shape; // entry: amount per side, account rows
    for (long i = 2; i <= 81; ++i) {
        const int n = static_cast<int>(i % 3) + 1;
        std::vector<amb::records::RigaMovimento> rows;
        for (int k = 0; k < n; ++k)
            rows.push_back({0, codes[static_cast<size_t>(k)], 0.5 * (k + 1)});
        const double sum = 0.5 * n * (n + 1) / 2;
        rows.push_back({1, codes[3], sum});
        entry(i, "20140301", "MOV " + std::to_string(i), rows);
        shape[i] = {sum, n + 1};
    }
    startProgram();
    compile("01/02/2014", "31/12/2014", "01/01/2014");
    for (const int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "PDF" : "printer");
        host.answerNext(button == 1 ? forms::MsgResult::Ok : forms::MsgResult::Yes);
        main().bottone[button].click();
        const auto p = reportstest::lastPrintout(button == 1, printFile(), host, "Reg.");
        ASSERT_GE(p.size(), 3u);
        double total = 7.5;
        auto carry = [&](const char* label) { return reportstest::carryRow(label, total, total); };
        long next = 2;
        for (size_t k = 0; k < p.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& rows = p[k];
            ASSERT_GE(rows.size(), 3u);
            EXPECT_EQ(rows.front().text, carry("Riporto"));
            size_t i = 1;
            while (i + 1 < rows.size()) {
                ASSERT_TRUE(rows[i].text.starts_with(std::to_string(next) + " | ")) << rows[i].text;
                const auto [sum, lines] = shape[next];
                ASSERT_LT(i + static_cast<size_t>(lines), rows.size()) << "entry " << next;
                for (int l = 1; l < lines; ++l)
                    EXPECT_TRUE(rows[i + static_cast<size_t>(l)].text.starts_with("05.01."))
                        << rows[i + static_cast<size_t>(l)].text;
                total += sum;
                i += static_cast<size_t>(lines);
                ++next;
            }
            EXPECT_EQ(rows.back().text, carry("A riportare"));
            if (k > 0) {
                EXPECT_EQ(rows.back().y, p[0].back().y);
            }
        }
        EXPECT_EQ(next, 82);
    }
}

// A book longer than the grid: the grid lists what it holds and says the rest was left out of
// it, while the book on paper holds every entry, with the totals of all of them, and is the
// very file a grid large enough would have given.
TEST_F(JournalPrint, TheBookOnPaperHoldsTheRowsPastTheGridsCapacity)
{
    putAccounts({dare, avere});
    for (int i = 1; i <= 70; ++i)
        entry(i, "20140301", "MOV " + std::to_string(i), {{0, dare, 10}, {1, avere, 10}});
    startProgram();
    compileYear();
    ASSERT_EQ(main().righe(), 143); // "Riporto", two lines per entry, "A riportare"
    main().bottone[1].click();
    const std::string whole = readBytes(printFile());

    main().capacita = 40;
    host.clearMessages();
    compileYear();
    EXPECT_EQ(main().righe(), 40);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Il prospetto ha raggiunto il limite di 40 righe: le righe "
                                       "successive non sono state elencate.");
    main().bottone[1].click();
    const auto pages = printedPages(printFile());
    int seen = 0;
    for (const PrintedPage& p : pages)
        for (const auto& [i, text] : p.rows) {
            if (text.find(" | MOV ") == std::string::npos)
                continue;
            ++seen;
            EXPECT_EQ(text, std::to_string(seen) + " | 01/03/2014 | MOV " + std::to_string(seen) +
                                " | 01.01.0001 | CONTO 1 | 10,00");
        }
    EXPECT_EQ(seen, 70);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().rows.rbegin()->second, "A riportare | 700,00 | 700,00");
    EXPECT_TRUE(readBytes(printFile()) == whole) << "not the print of the whole grid";
}

// No entry in the period: one page, its carry rows blank.
TEST_F(JournalPrint, AnEmptyPeriodPrintsOnePageWithBlankCarryRows)
{
    entries(3);
    startProgram();
    compile("01/01/2015", "31/12/2015", "01/01/2015");
    main().bottone[1].click();
    const auto pages = printedPages(printFile());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].rows, (std::map<int, std::string>{{0, "Riporto"}, {62, "A riportare"}}));
    EXPECT_EQ(pages[0].label, "");
}

// The PDF is said made only when the PDF program made it, in the PDF folder.
TEST_F(JournalPrint, ThePdfIsToldOnlyOnceThePdfProgramMadeIt)
{
    entries(2);
    startProgram();
    std::string commandLine;
    program->runProgram = [&](const std::string& line) {
        commandLine = line;
        return vb::ProcessStatus{};
    };
    main().bottone[1].click();
    EXPECT_NE(commandLine.find("giornalepd.pdf"), std::string::npos) << commandLine;
    EXPECT_EQ(host.lastMessage().text, "Il file giornalepd.pdf non è stato creato.");
    program->runProgram = [&](const std::string&) {
        vb::Err err;
        EXPECT_TRUE(vb::writeTextFile(err, install().resolve("C:\\giornalepd.pdf"), {"%PDF"}));
        return vb::ProcessStatus{};
    };
    main().bottone[1].click();
    EXPECT_TRUE(host.lastMessage().text.starts_with(
        "Il file giornalepd.pdf è stato creato all'interno della cartella "))
        << host.lastMessage().text;
}

// The printer asks first, naming the landscape sheet with the VAT details; No prints nothing.
TEST_F(JournalPrint, ThePrinterRouteAsksFirst)
{
    entries(2);
    startProgram();
    main().visiva.setValue(1);
    compileYear();
    host.setAutoAcknowledge(false);
    host.answerNext(forms::MsgResult::No,
                    "Iniziare la stampa (è consigliabile stampare questo prospetto in "
                    "orizzontale)?");
    main().bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    main().visiva.setValue(0);
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    main().bottone[2].click();
    // One sheet: the closing row fills the page, which the row routine ends; no blank sheet
    // follows.
    ASSERT_EQ(host.printJobs().size(), 1u);
    ASSERT_EQ(host.printJobs()[0].pages.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& op : host.printJobs()[0].pages[0].ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op))
            texts.push_back(t->text);
    for (const char* wanted : {"Riporto", "MOV 1", "MOV 2", "A riportare", "Libro giornale"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
}

// On paper each cell keeps inside its column, within the column's margins: a description as
// long as an entry holds, cut to its column, ends clear of the account code printed after it,
// which never reads as "ROSSI MA02.06.0001".
TEST_F(JournalPrint, APrintedDescriptionEndsClearOfTheAccountCodeAfterIt)
{
    putAccounts({dare, avere});
    const std::string text = "1234567890123456789012345678901234567890";
    entry(1, "20140110", text, {{0, dare, 10}, {1, avere, 10}});
    startProgram();
    compileYear();
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    main().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    const forms::TextOp* description = nullptr;
    const forms::TextOp* code = nullptr;
    for (const auto& op : host.printJobs()[0].pages[0].ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op)) {
            if (!t->text.empty() && text.starts_with(t->text))
                description = t;
            else if (description && !code && t->text == "01.01.0001" && t->y == description->y)
                code = t;
        }
    ASSERT_NE(description, nullptr);
    ASSERT_NE(code, nullptr);
    EXPECT_LT(description->text.size(), text.size()) << "not cut: the column is too wide";
    const double end =
        description->x + forms::textWidthPoints(description->font, description->text) * 20;
    // The code's column starts 50 twips before its text; the description's ends 50 after its
    // own text at the most.
    EXPECT_LE(end + 100, code->x) << description->text << " ends at " << end << ", the code at "
                                  << code->x;
}

} // namespace
