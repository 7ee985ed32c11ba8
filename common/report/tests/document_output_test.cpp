// The run of the PDF program on a document's command line: the notice of a mail that cannot go
// said before the run, where the PDF was written said after it when the run wrote it, and
// nothing claimed for a file the run left as it found it.

#include "common/report/document_output.h"

#include "platform/forms/application.h"
#include "platform/forms/file_written.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* senzaIndirizzo =
    "Il cliente non ha un indirizzo e-mail: il documento non sarà inviato per posta elettronica";

class DocumentPdfRun : public ambtest::InstallationTest
{
protected:
    DocumentPdfRun() { host.setAutoAcknowledge(true); }
    // The line of invoice 15 into C:\ftr15.pdf, mail asked to `email`.
    amb::report::RigaPdf riga(bool postael, const std::string& email)
    {
        return amb::report::rigaPdf("\\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxf",
                                    "C:", "C:\\ftr15.pdf", postael, email, "");
    }
    std::string pdf() { return install().resolve("C:\\ftr15.pdf"); }

    ambtest::HeadlessHost host;
    forms::Application app{host};
};

TEST(DocumentPdfMail, AMailAskedForARecipientWithoutAnAddressIsSaid)
{
    struct Case
    {
        bool postael;
        const char* email;
        bool fornitore;
        std::string avviso;
    };
    const Case cases[] = {
        {true, "", false, senzaIndirizzo},
        {true, "   ", false, senzaIndirizzo},
        {true, "", true,
         "Il fornitore non ha un indirizzo e-mail: il documento non sarà inviato per posta "
         "elettronica"},
        {true, "anna@rossi.it", false, ""},
        {false, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + (c.postael ? " ticked" : " not ticked"));
        EXPECT_EQ(amb::report::postaSenzaIndirizzo(c.postael, c.email, c.fornitore), c.avviso);
        // The document's line carries the notice and its PDF path.
        const amb::report::RigaPdf r = amb::report::rigaPdf("\\m.lxf", "C:", "C:\\ftr1.pdf",
                                                            c.postael, c.email, "", c.fornitore);
        EXPECT_EQ(r.avviso, c.avviso);
        EXPECT_EQ(r.percorso, "C:\\ftr1.pdf");
    }
}

TEST_F(DocumentPdfRun, WhereThePdfWasWrittenIsSaidOnlyWhenTheRunWroteIt)
{
    namespace fs = std::filesystem;
    const std::string creato = forms::fileCreato(pdf());
    struct Case
    {
        const char* what;
        bool earlier; // a file of that name was there before the run
        bool writes;  // the run writes the PDF
        bool starts;  // the PDF program can be started
        std::vector<std::string> said;
        int exit = 0;           // the PDF program's exit code
        std::string reported{}; // the cause it writes into its mail report
    };
    const std::string cause = "il server 127.0.0.1 non accetta connessioni sulla porta 1";
    const Case cases[] = {
        {"a new file", false, true, true, {creato}},
        {"a file written over an earlier one", true, true, true, {creato}},
        {"nothing written", false, false, true, {}},
        {"an earlier file left as it was", true, false, true, {}},
        {"a program that cannot start",
         false,
         false,
         false,
         {"Non è possibile eseguire il programma invio del documento a mezzo internet."}},
        // The PDF program's own box said the mail could not go and where the PDF is.
        {"a PDF whose mail could not go", false, true, true, {}, amb::report::pdfSenzaPosta},
        // It reported the cause instead: said here, with where the PDF is.
        {"a PDF whose mail could not go, reported",
         false,
         true,
         true,
         {amb::report::postaNonRiuscita(cause, pdf())},
         amb::report::pdfSenzaPosta,
         cause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(pdf(), ec);
        if (c.earlier) {
            writeBytes(pdf(), "%PDF earlier");
            fs::last_write_time(pdf(), fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        host.clearMessages();
        std::vector<std::string> lines;
        const bool ran = amb::report::eseguipdf(
            app, install(),
            [&](const std::string& line) {
                lines.push_back(line);
                if (c.writes)
                    writeBytes(pdf(), "%PDF-1.4 new");
                // The report is there, empty, while the PDF program runs.
                EXPECT_EQ(readBytes(amb::report::mailReportPath(install())), "");
                if (!c.reported.empty())
                    writeBytes(amb::report::mailReportPath(install()), c.reported + "\r\n");
                vb::ProcessStatus s;
                if (!c.starts)
                    s.error = vb::ErrorCode::FileNotFound;
                s.exitCode = c.exit;
                return s;
            },
            riga(false, ""));
        EXPECT_EQ(ran, c.starts);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], riga(false, "").riga);
        std::vector<std::string> said;
        for (const auto& m : host.messages())
            said.push_back(m.text);
        EXPECT_EQ(said, c.said);
        EXPECT_FALSE(fs::exists(amb::report::mailReportPath(install())));
    }
}

// The notice comes before the PDF program runs, which runs all the same with the empty
// recipient the line carries; the PDF it wrote is said after it.
TEST_F(DocumentPdfRun, TheMailToNobodyIsSaidBeforeTheRun)
{
    size_t saidBeforeRun = 0;
    std::vector<std::string> lines;
    amb::report::eseguipdf(
        app, install(),
        [&](const std::string& line) {
            saidBeforeRun = host.messages().size();
            lines.push_back(line);
            writeBytes(pdf(), "%PDF-1.4");
            return vb::ProcessStatus{};
        },
        riga(true, ""));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("C:\\ftr15.pdf,")) << lines[0];
    ASSERT_EQ(saidBeforeRun, 1u);
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.messages()[0].text, senzaIndirizzo);
    EXPECT_EQ(host.messages()[1].text, forms::fileCreato(pdf()));
}

} // namespace
