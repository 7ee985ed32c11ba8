#include "common/report/listing_print.h"

#include "report_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/printer.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace reporttest {
namespace {

using amb::report::Destination;
using amb::report::ListingColumn;
using amb::report::ListingPrint;

constexpr std::array<ListingColumn, 3> listingColumns{
    {{"Data", 10, 0}, {"Descrizione", 30, 0}, {"Importo", 12, 1}}};

class ListingPrintTest : public ReportTest
{
protected:
    // Runs a listing of two rows on `destination`; whether it started.
    bool print(Destination destination, int inUse = -1)
    {
        ListingPrint job(app, install(), settings, destination, "Stampa elenco");
        if (!job.started())
            return false;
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
    static bool holds(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
};

TEST_F(ListingPrintTest, PrinterRouteAsksFirstAndPrintsOnlyOnYes)
{
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    EXPECT_FALSE(print(Destination::Printer));
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_FALSE(exists(amb::report::printFilePath(install())));

    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    EXPECT_TRUE(print(Destination::Printer));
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
    for (const Case& c : {Case{forms::Orientation::Portrait, "#FILEFORMAT=ZUL-RTO"},
                          Case{forms::Orientation::Landscape, "#FILEFORMAT=ZUL-RTO-O"}}) {
        SCOPED_TRACE(c.formatLine);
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

TEST_F(ListingPrintTest, ColumnsInUseCanBeFewerThanTheColumnsSet)
{
    EXPECT_TRUE(print(Destination::PrintFile, 2));
    EXPECT_EQ(settings.tabstampa[0].ncolonne, 2);
    EXPECT_EQ(settings.tabstampa[0].tipotitoli, 1);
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
    std::filesystem::create_directories(path);
    host.answerNext(forms::MsgResult::Ok);
    ListingPrint job(app, install(), settings, Destination::PrintFile, "Stampa elenco");
    EXPECT_FALSE(job.started());
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].text.find(path), std::string::npos) << host.messages()[0].text;
    EXPECT_EQ(host.messages()[0].icon, forms::MsgIcon::Critical);
    job.row("Elenco prove");
    EXPECT_FALSE(job.finish("Elenco prove"));
}

TEST_F(ListingPrintTest, SettingsWhoseHeadingOrCurrencyCouldNotBeReadPrintNothing)
{
    for (const std::string& file : {companyFile("ambrelo.int"), programFile("ambrelo.eur")})
        for (const Destination destination : {Destination::Printer, Destination::PrintFile}) {
            SCOPED_TRACE(file);
            ambtest::FolderInPlace folder(file);
            settings.caricaconfig();
            host.clearMessages();
            host.setAutoAcknowledge(true);
            // No question first: the one message names the file.
            EXPECT_FALSE(print(destination));
            EXPECT_TRUE(ambtest::saidOnceNaming(host, file));
            EXPECT_TRUE(host.printJobs().empty());
            EXPECT_FALSE(exists(amb::report::printFilePath(install())));
            folder.restore();
        }
    settings.caricaconfig();
    EXPECT_TRUE(print(Destination::PrintFile));
}

} // namespace
} // namespace reporttest
