/*
 * Runs whole listings to the printer and to the print file, and checks the messages shown, the
 * pages or lines produced and the settings written. A job tells through started() whether it may
 * go on; then columns are set, each row is filled with cells() before row() prints it, and
 * finish() closes the listing. The headless host gives the answers queued beforehand and keeps
 * messages and print jobs for the checks. Both routes use the same settings, so the tests that
 * change them reload or restore them where a later run depends on it.
 */
#include "common/report/listing_print.h"

#include "report_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/printer.h"
#include "platform/forms/text_metrics.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace reporttest {
namespace {

using amb::report::Destination;
using amb::report::ListingColumn;
using amb::report::ListingPrint;

// The last value of a column is its format: the 1 on "Importo" prints "2500,5" as "2.500,50".
constexpr std::array<ListingColumn, 3> listingColumns{
    {{"Data", 10, 0}, {"Descrizione", 30, 0}, {"Importo", 12, 1}}};

class ListingPrintTest : public ReportTest
{
protected:
    // Runs a listing of two rows on `destination`; whether it started.
    bool print(Destination destination, int inUse = -1)
    {
        // A job that did not start returns before any column or row is set, so the caller can
        // check that nothing was produced.
        ListingPrint job(app, install(), settings, destination, "Stampa elenco");
        if (!job.started())
            return false;
        // With -1 all three columns are in use.
        job.setColumns(listingColumns, inUse);
        for (const char* amount : {"10", "2500,5"}) {
            cells({"17/03/2024", "VITI", amount});
            job.row("Elenco prove");
        }
        EXPECT_TRUE(job.finish("Elenco prove"));
        return true;
    }
    std::vector<std::string> printFile()
    {
        return installation().readText(amb::report::printFilePath(install()));
    }
    // Compares whole lines, so a text that is only part of a line is not found.
    static bool holds(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    // Declared before the application, which is built on it.
    ambtest::HeadlessHost host;
    forms::Application app{host};
};

TEST_F(ListingPrintTest, PrinterRouteAsksFirstAndPrintsOnlyOnYes)
{
    // The answer is queued before the run, together with the question it belongs to. After a No
    // there must be neither a print job nor a print file.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    EXPECT_FALSE(print(Destination::Printer));
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_FALSE(exists(amb::report::printFilePath(install())));

    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    EXPECT_TRUE(print(Destination::Printer));
    // Messages add up over both runs, so the second entry belongs to the run that was answered
    // Yes.
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.messages()[1].title, "Stampa elenco");
    EXPECT_EQ(host.messages()[1].icon, forms::MsgIcon::Question);
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].pages.size(), 1u);
}

TEST_F(ListingPrintTest, FileRouteAsksNothingAndHeadsTheFileWithThePrintersOrientation)
{
    struct Case
    {
        forms::Orientation orientation;
        std::string formatLine;
    };
    // Landscape adds "-O" to the first line of the file.
    for (const Case& c : {Case{forms::Orientation::Portrait, "#FILEFORMAT=ZUL-RTO"},
                          Case{forms::Orientation::Landscape, "#FILEFORMAT=ZUL-RTO-O"}}) {
        SCOPED_TRACE(c.formatLine);
        // The orientation comes from the application's printer, although this route sends nothing
        // to it.
        app.printer().setOrientation(c.orientation);
        // A print file left by an earlier listing is replaced, not added to.
        writeText(amb::report::printFilePath(install()), {"#FILEFORMAT=ZUL-RTO", "VECCHIO"});
        EXPECT_TRUE(print(Destination::PrintFile));
        auto lines = printFile();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.formatLine);
        EXPECT_FALSE(holds(lines, "VECCHIO"));
        EXPECT_TRUE(holds(lines, "Elenco prove"));
        EXPECT_TRUE(holds(lines, "2.500,50"));
    }
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(host.printJobs().empty());
}

// The printer route's foot row ("A riportare") after a page filled to its last row: below every
// row already printed, at most the first position past the rows the page holds, and the page
// ends with it. The two layouts put the page's foot line on either side of its rows: banded
// rows with a row height of 480 hold 55 rows while the foot line is the 29th position;
// classic rows in 20 points hold 57 while the foot line is the 58th.
TEST_F(ListingPrintTest, TheFootRowOfThePrinterGoesBelowTheRowsAndStaysOnThePage)
{
    struct Case
    {
        const char* what;
        std::function<void(amb::printing::Settings&)> style;
        bool footLineAboveTheRows;
    };
    const Case cases[] = {
        {"banded rows, row height 480",
         [](amb::printing::Settings& s) {
             s.tabstampa[1].modo = 1;
             s.tabstampa[0].opzione = 480;
         },
         true},
        {"classic rows in 20 points",
         [](amb::printing::Settings& s) { s.tabstampa[4].dimfont = 20; }, false},
    };
    // A copy of the styles, put back before each case so that the row height of the first does not
    // reach the second.
    const auto styles = settings.tabstampa;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.tabstampa = styles;
        host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
        ListingPrint job(app, install(), settings, Destination::Printer, "Stampa elenco");
        ASSERT_TRUE(job.started());
        job.setColumns(listingColumns);
        // Applied after setColumns, which writes to the same table, and before the page is
        // measured, so that the measures follow the style.
        c.style(settings);
        const int page = job.righePagina();
        const int footLine = job.report().calcolafondopagina(app.printer());
        // Confirms that each case really puts the foot line on the side it stands for; otherwise
        // both could end up testing the same layout.
        if (c.footLineAboveTheRows)
            ASSERT_LT(footLine, page - 1);
        else
            ASSERT_GT(footLine, page);
        // Every row position of the page but the last one taken, then the foot row.
        while (job.riga() < page - 1) {
            // riga() counts the positions taken, so the loop stops with one left: 54 rows on a
            // page of 55, or 56 on a page of 57. The position in the text makes each row
            // recognisable.
            cells({"17/03/2024", "VITI " + std::to_string(job.riga()), "10"});
            job.row("Elenco prove");
        }
        cells({"", "A riportare", "580"});
        job.rowAtFoot("Elenco prove");
        // Back to 0 because the foot row ended the page; the next row opens a new one.
        EXPECT_EQ(job.riga(), 0);
        cells({"", "Riporto", "580"});
        job.row("Elenco prove");
        ASSERT_TRUE(job.finish("Elenco prove"));

        // Both cases print on the same host, so the job of this one is the last.
        const forms::PrintJob& printed = host.printJobs().back();
        ASSERT_EQ(printed.pages.size(), 2u);
        std::vector<forms::TextOp> rows, foot, carried;
        for (const forms::PrintOp& op : printed.pages[0].ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op)) {
                // Each row is counted through its description cell, so the number of texts found
                // equals the number of rows.
                if (t->text.starts_with("VITI "))
                    rows.push_back(*t);
                else if (t->text == "A riportare")
                    foot.push_back(*t);
            }
        for (const forms::PrintOp& op : printed.pages[1].ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op); t && t->text == "Riporto")
                carried.push_back(*t);
        ASSERT_EQ(rows.size(), static_cast<size_t>(page - 1));
        ASSERT_EQ(foot.size(), 1u);
        // Y grows downwards, so a smaller Y means the row stands above the foot row.
        for (const forms::TextOp& r : rows)
            EXPECT_LT(r.y, foot[0].y) << r.text;
        // The line height is in points and a point is 20 twips, so this is the lower edge of the
        // foot row, which may touch `ybasso` but not pass it.
        EXPECT_LE(foot[0].y + forms::lineHeightPoints(foot[0].font) * 20, job.report().ybasso);
        // The next page starts with its first row.
        ASSERT_EQ(carried.size(), 1u);
        // The same Y as the first row of page one, so nothing of the foot row carried over.
        EXPECT_EQ(carried[0].y, rows[0].y);
    }
}

TEST_F(ListingPrintTest, ColumnsInUseCanBeFewerThanTheColumnsSet)
{
    // Two of the three columns are in use.
    EXPECT_TRUE(print(Destination::PrintFile, 2));
    EXPECT_EQ(settings.tabstampa[0].ncolonne, 2);
    EXPECT_EQ(settings.tabstampa[0].tipotitoli, 1);
    // Entry 0 holds the values of the whole table and the columns start at 1. The third column is
    // still written to the settings, though its title must not appear in the file.
    EXPECT_EQ(settings.tabstampa[3].titolo, "Importo");
    EXPECT_EQ(settings.tabstampa[3].formato, 1);
    auto lines = printFile();
    EXPECT_TRUE(holds(lines, "Descrizione"));
    EXPECT_FALSE(holds(lines, "Importo"));
}

TEST_F(ListingPrintTest, APrintFileThatCannotBeCreatedIsNamedAndLeavesTheJobNotStarted)
{
    // A folder where the print file should be.
    const std::string path = amb::report::printFilePath(install());
    // A folder of that name makes creating the file fail.
    std::filesystem::create_directories(path);
    host.answerNext(forms::MsgResult::Ok);
    ListingPrint job(app, install(), settings, Destination::PrintFile, "Stampa elenco");
    EXPECT_FALSE(job.started());
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].text.find(path), std::string::npos) << host.messages()[0].text;
    EXPECT_EQ(host.messages()[0].icon, forms::MsgIcon::Critical);
    // Rows and the finish can still be called on a job that did not start; finish then reports
    // false.
    job.row("Elenco prove");
    EXPECT_FALSE(job.finish("Elenco prove"));
}

TEST_F(ListingPrintTest, SettingsWhoseHeadingOrCurrencyCouldNotBeReadPrintNothing)
{
    // Each file is made unreadable for both destinations, four rounds in all.
    for (const std::string& file : {companyFile("ambrelo.int"), programFile("ambrelo.eur")})
        for (const Destination destination : {Destination::Printer, Destination::PrintFile}) {
            SCOPED_TRACE(file);
            ambtest::FolderInPlace folder(file);
            // The settings are loaded again while the file is unreadable, which is what the job
            // must notice.
            settings.caricaconfig();
            host.clearMessages();
            // Answers the error message, so the run does not wait for a queued reply.
            host.setAutoAcknowledge(true);
            // No question first: the one message names the file.
            EXPECT_FALSE(print(destination));
            EXPECT_TRUE(ambtest::saidOnceNaming(host, file));
            EXPECT_TRUE(host.printJobs().empty());
            EXPECT_FALSE(exists(amb::report::printFilePath(install())));
            // Put back before the next round, so that only one file at a time is unreadable.
            folder.restore();
        }
    // Once the files are back, a reload is enough to print again: the earlier failure leaves
    // nothing behind.
    settings.caricaconfig();
    EXPECT_TRUE(print(Destination::PrintFile));
}

} // namespace
} // namespace reporttest
