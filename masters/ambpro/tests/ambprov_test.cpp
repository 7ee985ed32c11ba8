/*
 * Drives the usage window from the main form: sheets are written to the archives, the program is
 * started, the scroll bar picks an article, and a button opens the list of products whose sheet
 * names it. The tests store their sheets before startProgram, through archive objects that live
 * just for one helper call, while the program reads through its own. What is checked is the grid's
 * text and righe(), which in these tests is one more than the number of filled rows. The last test
 * also follows the printed list through the PDF converter, run inside the test process.
 */
#include "masters/ambpro/ambprov.h"
#include "masters/ambpro/tests/ambpro_fixture.h"

#include "common/archives/product_sheets.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/program/comandopdf.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/process.h"

#include <vector>

namespace {

using forms::MsgResult;

// Articles 1 to 5 exist before a test starts; their numbers serve both as component and product
// numbers in sheet() and as scroll positions in check().
class Usage : public ProductProgram
{
protected:
    void SetUp() override
    {
        putArticle(1, "ACCIAIO", 1);
        putArticle(2, "BULLONE", 1);
        putArticle(3, "TELAIO", 1);
        putArticle(4, "VERNICE", 1);
        putArticle(5, "ZINCATO", 1);
    }
    // Sheets stored straight through the writers, in the order given.
    void sheet(int16_t product, std::vector<amb::archives::SheetLine> lines)
    {
        vb::Err err;
        vb::Archive<RecArticolo> art(err);
        vb::Archive<amb::records::RecProdotto> pro(err);
        amb::archives::CountersFile tot(err);
        // A failed ASSERT in a helper leaves the helper alone: the calling test is marked as
        // failed but carries on.
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")) && pro.open(companyFile("ambrelo.pro")) &&
                    tot.open(companyFile("ambrelo.tot")));
        amb::archives::ProductSheets sheets(pro, art, tot);
        amb::archives::ProductSheet s;
        // Element i becomes sheet line i + 1 and the rest keep their default values, so an empty
        // {} in a caller's list stands for a blank line. The list must not be longer than righe.
        for (size_t i = 0; i < lines.size(); ++i)
            s.righe[i] = lines[i];
        // Numbers come from the allocation, so the order of the calls to sheet() is the order of
        // the sheets: in the first test ZINCATO gets the first and VERNICE the fourth.
        const int32_t n = sheets.allocate();
        ASSERT_GT(n, 0);
        ASSERT_TRUE(sheets.store(n, product, s));
    }
    // Needs startProgram first, since it works on the main form. The scroll must precede the
    // click, because the window is filled for the article selected at that moment. The reference
    // belongs to the program and is good as long as the program lives.
    ambpro::Ambprov& check(int position)
    {
        form().HScroll1.userScroll(position);
        form().bottone[4].click();
        return program->ambprov();
    }
};

TEST_F(Usage, OneRowPerSheetInSheetOrderOneLevelDeep)
{
    // ZINCATO's sheet first, then TELAIO's, which names ACCIAIO on lines 3 and 10 and
    // BULLONE; BULLONE uses ACCIAIO; VERNICE's sheet, deleted, named ACCIAIO too.
    sheet(5, {{1, 0, 2, ""}});
    sheet(3, {{0, 0, 0, "testo"},
              {2, 1, 0, ""},
              {1, 2.5, 0, ""},
              {},
              {},
              {},
              {},
              {},
              {},
              {1, 9, 0, ""}});
    sheet(2, {{1, 0.25, 0, ""}});
    sheet(4, {{1, 1, 0, ""}});
    startProgram();
    // The answer is queued ahead because the question is put while the click on the delete button
    // is being handled.
    host.answerNext(MsgResult::Yes);
    form().HScroll1.userScroll(4);
    form().bottone[3].click(); // VERNICE's sheet deleted

    ambpro::Ambprov& w = check(1);
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Verifica utilizzi:ACCIAIO Articolo ACCIAIO");
    // Three uses and one more: ZINCATO, TELAIO and BULLONE fill rows 1 to 3. VERNICE would have
    // made it 5.
    EXPECT_EQ(w.righe(), 4);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "ZINCATO");
    EXPECT_EQ(w.elenco.textMatrix(1, 3), "") << "quantity 0";
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 0)), "TELAIO");
    // TELAIO names ACCIAIO with 2.5 and again with 9. A single row with 2,50 shows that the
    // quantities are neither added (11,50) nor taken from the last line (9,00).
    EXPECT_EQ(w.elenco.textMatrix(2, 3), "2,50") << "the first line naming it";
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 0)), "BULLONE");
    EXPECT_EQ(w.elenco.textMatrix(3, 3), "0,25");
    // The grid has 28 rows here with three uses and also in the unused-article test with one
    // message, so rows() does not tell how many are filled; righe() does.
    EXPECT_EQ(w.elenco.rows(), 28);

    // Checking BULLONE lists TELAIO only, not what uses TELAIO.
    w.bottone[0].click();
    EXPECT_FALSE(w.visible());
    ambpro::Ambprov& b = check(2);
    EXPECT_EQ(b.righe(), 2);
    EXPECT_EQ(vb::trim(b.elenco.textMatrix(1, 0)), "TELAIO");
}

// Sheets or articles that cannot be read are said naming the file and nothing is listed: never
// "not used" for sheets that could not be read; readable again, the uses come back.
TEST_F(Usage, SheetsOrArticlesThatCannotBeReadAreSaidAndNothingListed)
{
    sheet(5, {{1, 0, 2, ""}});
    startProgram();
    ambpro::Ambprov& w = check(1);
    ASSERT_EQ(w.righe(), 2);
    // Reads must be made to fail on the program's own archives, which the window uses, not on the
    // ones sheet() opened.
    ambpro::ProductFiles& f = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"the sheets", "ambrelo.pro", f.pro.file()},
        {"the articles", "ambrelo.art", f.art.file()},
    };
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        // Messages are cleared before each pass, so that "said once" counts what this call to
        // elabora() reported and nothing earlier.
        host.clearMessages();
        w.elabora();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        // 1 means no filled row at all. The "not used" text would fill row 1 and give 2, so this
        // tells a failed read from an unused article; the empty cell below is where that text
        // would be.
        EXPECT_EQ(w.righe(), 1);
        EXPECT_EQ(w.elenco.textMatrix(1, 1), "");
        // Opening the archive again at its own path ends the forced failure, so the second case
        // starts with both archives readable.
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        w.elabora();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(w.righe(), 2);
        EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "ZINCATO");
    }
}

TEST_F(Usage, UnusedArticleShowsTheMessageRowAndItsPdfPassesTheChecks)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    // TELAIO takes 4 of BULLONE, which leaves VERNICE unused for the message and gives BULLONE one
    // use to print.
    sheet(3, {{2, 4, 0, ""}});
    startProgram();
    ambpro::Ambprov& w = check(4);
    EXPECT_EQ(w.righe(), 2);
    EXPECT_EQ(w.elenco.textMatrix(1, 1),
              "Questo articolo non viene utilizzato in alcuna distinta base");
    EXPECT_EQ(w.elenco.rows(), 28);
    w.bottone[0].click();

    // The PDF program runs in the test on the arguments of its command line.
    std::vector<std::string> started;
    // Must be set before the print button is clicked. The converter gets a host of its own, so its
    // messages do not use up the answer queued on the window's host, and the same installation, so
    // both resolve c: to the same folder.
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        ambtest::HeadlessHost quiet;
        quiet.setAutoAcknowledge(true);
        ambxpdf::Program converter(quiet, install(), vb::splitCommandLine(line).arguments);
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    ambpro::Ambprov& b = check(2);
    // Queued before the click with the full expected text, including the folder that C: stands for
    // in this installation.
    host.answerNext(MsgResult::Ok,
                    "Il file verificautilizzi.pdf è stato creato all'interno della cartella " +
                        install().resolve("C:"));
    b.bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    // The command line is taken apart with the converter's own splitter, so the path checked below
    // is the one it was told to write.
    const auto fields = ambxpdf::splitComandoPdf(vb::splitCommandLine(started[0]).arguments);
    ASSERT_TRUE(fields.complete) << started[0];
    const std::string pdf = install().resolve(fields.pdfPath);
    EXPECT_EQ(pdf, install().resolve("c:\\verificautilizzi.pdf"));
    const auto qpdf = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output;
    // The final "-" makes pdftotext write to standard output, where the test can search it;
    // -layout keeps the columns in place.
    const auto text = pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    EXPECT_NE(text.output.find("Utilizzo: BULLONE Articolo BULLONE"), std::string::npos)
        << text.output;
    EXPECT_NE(text.output.find("TELAIO"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("4,00"), std::string::npos) << text.output;
}

} // namespace
