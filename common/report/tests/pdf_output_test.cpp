/*
 * Checks the way of a report's PDF from the settings to the desktop: finding the folder, joining
 * the path, running the PDF program and opening a stored copy. The PDF program is replaced by a
 * function that records its command line and may write the file, and the desktop by a headless
 * host that records messages and openings. DOS paths are resolved inside the test's own
 * installation, so files are made and looked for there. An expected message has to be queued on
 * the host before the call that shows it.
 */
#include "common/report/pdf_output.h"

#include "platform/forms/application.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/own_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using forms::MsgIcon;
using forms::MsgResult;

class PdfOutput : public ambtest::InstallationTest
{
protected:
    // A run of the PDF program that is recorded and, when `makes`, writes `bytes` at the
    // path the reports go to.
    amb::report::ProgramRun runner(bool makes, const std::string& bytes = "%PDF-1.4\n")
    {
        // The lambda outlives this call, so it keeps its own copies of makes and bytes. It also
        // holds the fixture's pointer, to add to lines, and must not be used after the test ends.
        return [this, makes, bytes](const std::string& line) {
            lines.push_back(line);
            if (makes)
                writeBytes(install().resolve("C:\\report.pdf"), bytes);
            // The status reports no error even when nothing was written, so a missing file has to
            // be noticed by looking for it.
            return vb::ProcessStatus{};
        };
    }
    bool start(const amb::report::ProgramRun& run)
    {
        return amb::report::startPdfProgram(app, install(), run, "C:", "report.pdf");
    }

    // The host is declared before app because members are built in declaration order and app is
    // constructed from it.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    std::vector<std::string> lines;
};

TEST_F(PdfOutput, TheReportsFolderIsTheThirdElementOfItsRowOrTheDefault)
{
    struct Case
    {
        const char* name;
        int lineCount;
        const char* copy; // the row's first line, the PDF copy flag
        const char* folder;
        const char* expected;
        const char* first;
    };
    // A file of 83 lines counts as no settings at all: its folder line is filled in, yet the
    // default "C:" comes back and both flags are empty. A folder of blanks also gives the default,
    // but there the flags are still read.
    const Case cases[] = {
        {"full settings", 84, "1", "\\ambwin\\pdf\\", "\\ambwin\\pdf\\", "1"},
        {"empty folder", 84, "1", "", "C:", "1"},
        {"a folder line of blanks", 84, "1", "   ", "C:", "1"},
        {"blanks around the folder and the flag", 84, " 1  ", "  \\ambwin\\pdf\\ ",
         "\\ambwin\\pdf\\", "1"},
        {"short file", 83, "1", "\\ambwin\\pdf\\", "C:", ""},
        {"no file", 0, "1", "", "C:", ""},
    };
    for (const Case& c : cases) {
        // Removing the file of the case before is what makes the "no file" case true.
        std::filesystem::remove(companyFile("ambrelo.pdf"));
        if (c.lineCount > 0) {
            std::vector<std::string> settings(static_cast<size_t>(c.lineCount));
            // The row asked for, number 0, is made of the elements 36, 37 and 38: two flags, then
            // the folder.
            settings[36] = c.copy;
            settings[37] = " 0 ";
            if (c.lineCount > 38)
                settings[38] = c.folder;
            writeText(companyFile("ambrelo.pdf"), settings);
        }
        // Both start as "x", so an empty result shows that the function cleared them and did not
        // just leave them alone.
        std::string first = "x", second = "x";
        EXPECT_EQ(amb::report::reportPdfFolder(install(), 0, &first, &second), c.expected)
            << c.name;
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(second, c.lineCount == 84 ? "0" : "") << c.name;
    }
}

TEST_F(PdfOutput, PdfPathsJoinFolderAndNameWithOneBackslash)
{
    // The blanks around the folder are trimmed and the missing backslash is added; in the next
    // check the folder already ends with one and it is not doubled.
    EXPECT_EQ(amb::report::pdfPath(" C: ", "a.pdf"), "C:\\a.pdf");
    EXPECT_EQ(amb::report::pdfPath("\\ambwin\\pdf\\", "a.pdf"), "\\ambwin\\pdf\\a.pdf");
    EXPECT_EQ(amb::report::pdfProgramCommandLine("C:\\a.pdf"),
              "\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,C:\\a.pdf, ***");
}

TEST_F(PdfOutput, TheFileIsReportedOnlyWhenThePdfProgramMadeIt)
{
    // The message names the real folder this path resolves to, not the "C:" that was passed in.
    const std::string made = install().resolve("C:\\report.pdf");
    // The file is named as written: there is no REPORT.PDF on a system that tells the case.
    host.answerNext(MsgResult::Ok, "Il file report.pdf è stato creato all'interno della cartella " +
                                       std::filesystem::path(made).parent_path().string());
    EXPECT_TRUE(start(runner(true)));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,C:\\report.pdf, ***");

    // The file of the run before does not pass for a new one.
    ASSERT_TRUE(std::filesystem::exists(made));
    host.answerNext(MsgResult::Ok, "Il file report.pdf non è stato creato.");
    // The run ends without error but writes nothing, and the file of the first run is still there
    // when it starts. The failure is told because the old file is deleted before the program runs.
    EXPECT_FALSE(start(runner(false)));
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Critical);
    EXPECT_FALSE(std::filesystem::exists(made));

    // A PDF program that cannot be started.
    host.answerNext(MsgResult::Ok,
                    "Non è possibile eseguire il programma di generazione dei files PDF.");
    // Here the run itself reports an error, which has its own message, different from the one for
    // a program that ran and made no file.
    EXPECT_FALSE(start([](const std::string&) {
        vb::ProcessStatus s;
        s.error = vb::ErrorCode::FileNotFound;
        return s;
    }));
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Critical);
}

TEST_F(PdfOutput, AStoredCopyOpensWithTheDesktopOrTheCauseIsTold)
{
    const std::string inFolder = install().resolve("C:\\pdf\\f1.pdf");
    host.answerNext(MsgResult::Ok, "Si è verificato l'errore 3 - Cartella o Percorso non trovato");
    amb::report::ApriPDF(app, host, install(), "C:\\pdf\\f1.pdf");
    // Writing another file creates the folder C:\pdf, so the same path now fails with error 2, the
    // file, where it failed with error 3, the folder.
    writeBytes(install().resolve("C:\\pdf\\other.pdf"), "%PDF-1.4");
    host.answerNext(MsgResult::Ok, "Si è verificato l'errore 2 - File PDF non trovato");
    amb::report::ApriPDF(app, host, install(), " C:\\pdf\\f1.pdf ");
    EXPECT_EQ(host.lastMessage().title, "ApriPDF");
    EXPECT_TRUE(host.opened().empty());
    writeBytes(inFolder, "%PDF-1.4");
    amb::report::ApriPDF(app, host, install(), "C:\\pdf\\f1.pdf");
    ASSERT_EQ(host.opened().size(), 1u);
    // The desktop is handed the resolved path, not the DOS path as stored.
    EXPECT_EQ(host.opened()[0], inFolder);
}

TEST_F(PdfOutput, EachFailureOfTheOpeningIsToldWithItsNumberAndCause)
{
    writeBytes(install().resolve("C:\\pdf\\f1.pdf"), "%PDF-1.4");
    // Writing x inside it makes cartella.pdf a folder: the name ends as a PDF's should, but there
    // is no regular file to open.
    writeBytes(install().resolve("C:\\pdf\\cartella.pdf\\x"), "");
    // Regular files that are no PDF by their name: never handed to the desktop.
    writeBytes(install().resolve("C:\\pdf\\avvia.sh"), "#!/bin/sh");
    writeBytes(install().resolve("C:\\pdf\\f1.pdf.exe"), "MZ");
    // A stored path at a link to a file of the person's own named ".pdf" (anyone who can write
    // the shared folder can put one there), and at a pipe: no ordinary file where it is opened.
    const ambtest::OwnFolder own;
    writeBytes(own.file("segreto.pdf"), "%PDF-1.4 della persona");
    ASSERT_EQ(::symlink(own.file("segreto.pdf").c_str(),
                        install().resolve("C:\\pdf\\collegato.pdf").c_str()),
              0);
    // Opening a pipe for reading normally waits for a writer, and this one has none, so the
    // refusal must come without such a wait.
    ASSERT_EQ(::mkfifo(install().resolve("C:\\pdf\\tubo.pdf").c_str(), 0600), 0);
    struct Case
    {
        const char* path;
        const char* message; // empty: opened without a message
    };
    const Case cases[] = {
        {"C:\\pdf\\f1.pdf", ""},
        {"\\pdf\\f1.pdf", ""},
        {"C:\\pdf\\f2.pdf", "Si è verificato l'errore 2 - File PDF non trovato"},
        {"   ", "Si è verificato l'errore 2 - File PDF non trovato"},
        {"C:\\pdf\\cartella.pdf", "Si è verificato l'errore 2 - File PDF non trovato"},
        {"C:\\pdf\\avvia.sh", "Si è verificato l'errore 2 - File PDF non trovato"},
        {"C:\\pdf\\f1.pdf.exe", "Si è verificato l'errore 2 - File PDF non trovato"},
        {"C:\\pdf\\collegato.pdf", "Si è verificato l'errore 2 - File PDF non trovato"},
        {"C:\\pdf\\tubo.pdf", "Si è verificato l'errore 2 - File PDF non trovato"},
        {"C:\\nessuna\\f1.pdf", "Si è verificato l'errore 3 - Cartella o Percorso non trovato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new host for each case makes the counts of messages and openings below start from
        // zero.
        ambtest::HeadlessHost h;
        forms::Application a{h};
        if (*c.message)
            h.answerNext(MsgResult::Ok, std::string(c.message));
        amb::report::ApriPDF(a, h, install(), c.path);
        if (*c.message) {
            ASSERT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(h.lastMessage().title, "ApriPDF");
            EXPECT_EQ(h.lastMessage().icon, MsgIcon::Critical);
            EXPECT_TRUE(h.opened().empty());
        } else {
            EXPECT_TRUE(h.messages().empty());
            ASSERT_EQ(h.opened().size(), 1u);
            // Both paths that open, with and without the drive, lead to the same file.
            EXPECT_EQ(h.opened()[0], install().resolve("C:\\pdf\\f1.pdf"));
        }
    }
}

TEST_F(PdfOutput, ADesktopWithNoPdfProgramIsToldWithTheFolderOfTheFile)
{
    writeBytes(install().resolve("C:\\pdf\\f1.pdf"), "%PDF-1.4");
    // The file exists and is a PDF by name, so the failure comes from the desktop alone. The
    // reason given here does not appear in the message, which tells instead where the file was
    // saved.
    host.refuseOpening("nessun programma disponibile per aprire questo tipo di file");
    const std::string folder =
        std::filesystem::path(install().resolve("C:\\pdf\\f1.pdf")).parent_path().string();
    host.answerNext(MsgResult::Ok, "Non è installato alcun programma per aprire i file PDF. Il "
                                   "file f1.pdf è stato salvato nella cartella " +
                                       folder);
    amb::report::ApriPDF(app, host, install(), "C:\\pdf\\f1.pdf");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().title, "ApriPDF");
    // This case is shown as a warning, unlike the missing files and folders, which are critical.
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Exclamation);
}

} // namespace
