// The product and article lists: the filters, the marks, the re-sort and the marked rows'
// printout.
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "purchases/ambdis/ambdise.h"
#include "purchases/ambdis/ambdisp.h"
#include "purchases/ambdis/dis_files.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"

#include "common/archives/category_table.h"
#include "common/report/print_file.h"

#include <algorithm>

namespace {

using forms::MsgResult;

// Fixture with six articles chosen so that the filters split them: mixed case, leading spaces, a
// blank category beside "0", the same supplier in different places, and a sixth article, ZETA,
// flagged so that no list shows it.
class Lists : public DisProgram
{
protected:
    void SetUp() override
    {
        struct Row
        {
            const char* code;
            const char* description;
            const char* category;
            const char* suppliers[3];
            const char* barcode;
        };
        const Row rows[] = {
            {"AB", "Bullone zincato", "", {"F1", "", ""}, "10"},
            {"ABC", "bullone inox", "2", {"X9", "ZZ", "F1A"}, "9"},
            {"BETA", "  Bullone con spazio", "1", {"", "", ""}, "100"},
            {"CAVO", "Cavo elettrico", "0", {"F2", "", ""}, ""},
            {"DADO", "Dado cieco", "2", {"", "F1", ""}, ""},
            {"ZETA", "Eliminato", "", {"F1", "", ""}, ""},
        };
        long n = 0;
        for (const Row& r : rows) {
            ++n;
            putArticle(n, {r.code, 0, 1, static_cast<int16_t>(n == 6)});
            // putArticle is given only a few of the fields, so the record is read back, completed
            // and written over itself.
            auto a = article(n);
            a.descrizione = r.description;
            a.categoria = r.category;
            a.codfornitore1 = r.suppliers[0];
            a.codfornitore2 = r.suppliers[1];
            a.codfornitore3 = r.suppliers[2];
            a.codicebarre = r.barcode;
            writeRecord("ambrelo.art", n, a);
        }
        sheet(3, {{4, 1, 0, ""}}); // BETA is a product
        amb::archives::CategoryTable table;
        table.lines[0] = "Prima";
        table.lines[1] = "Seconda";
        table.lines[2] = "Terza";
        vb::Err err;
        ASSERT_TRUE(table.write(err, companyFile("ambrelo.tb2")));
        startProgram();
    }
    // The codes of the filled rows only, without their padding; the filler rows from numrighe() on
    // are left out.
    std::vector<std::string> codes(const ambdis::ArticleList& w)
    {
        std::vector<std::string> out;
        for (int r = 1; r < w.numrighe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
        return out;
    }
};

TEST_F(Lists, FiltersTakeEffectAtTheNextFill)
{
    form().bottone[1].click();
    auto& w = program->ambdise();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(codes(w), (std::vector<std::string>{"AB", "ABC", "BETA", "CAVO", "DADO"}));
    EXPECT_EQ(w.elenco.rows(), 26);
    EXPECT_EQ(w.elenco.textMatrix(2, 3), "Terza");
    EXPECT_EQ(w.elenco.textMatrix(1, 3), "Prima") << "a blank category is the first";
    EXPECT_EQ(w.elenco.textMatrix(2, 5), "SI");
    EXPECT_EQ(w.elenco.textMatrix(2, 6), "2");
    struct Case
    {
        const char *from, *to, *supplier, *description;
        int category;
        std::vector<std::string> listed;
    };
    // Codes compare without regard to case, and the upper bound is the text as typed: CAVO sorts
    // after "c" and falls out, as ABC does after "ab". A supplier is looked for in all three
    // fields, and "f1" also finds F1A. A description must start with the text, so its leading
    // spaces keep BETA out of "bull".
    const std::vector<Case> cases{
        {"ab", "ab", "", "", 0, {"AB"}},          {"", "ab", "", "", 0, {"AB"}},
        {"abc", "c", "", "", 0, {"ABC", "BETA"}}, {"", "", "f1", "", 0, {"AB", "ABC", "DADO"}},
        {"", "", "", "bull", 0, {"AB", "ABC"}},   {"", "", "", "", 1, {"AB", "CAVO"}},
        {"", "", "", "", 3, {"ABC", "DADO"}},     {"", "", "f1", "", 3, {"ABC", "DADO"}},
        {"", "", "F1", "d", 0, {"DADO"}},         {"", "", "", "", 2, {"BETA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + " " + c.supplier + " " + c.description +
                     " " + std::to_string(c.category));
        w.t_inizio.setText(c.from);
        w.t_fine.setText(c.to);
        w.Text[1].setText(c.supplier);
        w.Text3.setText(c.description);
        w.Combo0[0].setListIndex(c.category);
        EXPECT_EQ(w.numrighe(), 6) << "typing refills nothing";
        w.bottone[4].click();
        EXPECT_EQ(codes(w), c.listed);
        // Clearing the filters and refilling brings back all five articles, which the numrighe()
        // check of the next case relies on: five rows and one.
        w.t_inizio.setText("");
        w.t_fine.setText("");
        w.Text[1].setText("");
        w.Text3.setText("");
        w.Combo0[0].setListIndex(0);
        w.bottone[4].click();
    }
}

// An index entry or article the list cannot read is said once naming its file and no blank row
// stands for it; readable again, the articles are listed.
TEST_F(Lists, AnEntryOrArticleThatCannotBeReadIsSaidAndNotListedBlank)
{
    form().bottone[1].click();
    auto& w = program->ambdise();
    ASSERT_TRUE(w.visible());
    ambdis::DisFiles& f = program->files();
    // A list row needs two reads, the index entry and then the article it names, so each file is
    // made to fail in turn.
    const ambtest::ArchiveCase cases[] = {
        {"the code index", "ambrelo.sra", f.sra.file()},
        {"the articles", "ambrelo.art", f.art.file()},
    };
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        w.bottone[4].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_TRUE(codes(w).empty());
        // No error may stay behind in the files object, which the whole program shares.
        EXPECT_FALSE(f.err);

        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        w.bottone[4].click();
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        EXPECT_EQ(codes(w), (std::vector<std::string>{"AB", "ABC", "BETA", "CAVO", "DADO"}));
    }
}

// Entry 2 of the code index is ABC. Records are numbered from 1, so 0 names none. The entry itself
// can be read, which is why the message names the articles file and not the index.
TEST_F(Lists, AnEntryNamingNoRecordIsSaidAsAnUnreadableArticle)
{
    auto entry = readRecord<amb::records::RecIndiceCod>("ambrelo.sra", 2);
    entry.record = 0;
    writeRecord("ambrelo.sra", 2, entry);
    form().bottone[1].click();
    auto& w = program->ambdise();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.art")));
    EXPECT_EQ(codes(w), (std::vector<std::string>{"AB"})) << "the list ends at the entry";
}

TEST_F(Lists, TheProductListPrintsOnlyTheMarkedRowsInTheOrderShown)
{
    form().bottone[2].click();
    auto& products = program->ambdisp();
    EXPECT_EQ(products.caption(), "Elenco prodotti");
    EXPECT_EQ(codes(products), (std::vector<std::string>{"BETA"}));
    products.bottone[0].click();

    form().bottone[1].click();
    auto& w = program->ambdise();
    // Sorted by barcode as numbers: 9 before 10 before 100, the empty ones first.
    w.srx[4].click();
    // Compared as text, the barcodes would come as 10, 100, 9.
    EXPECT_EQ(codes(w), (std::vector<std::string>{"CAVO", "DADO", "ABC", "AB", "BETA"}));
    EXPECT_EQ(w.elenco.rows(), 26);
    w.elenco.userClickCell(2, 1); // DADO
    EXPECT_EQ(w.elenco.textMatrix(2, 5), "NO");
    w.elenco.userClickCell(10, 1);
    EXPECT_EQ(w.elenco.textMatrix(10, 5), "NO") << "a filler row takes the mark";
    // Nothing is started for the print, so the print file stays as written and can be read.
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    w.bottone[1].click();
    const std::string file = readBytes(amb::report::printFilePath(install()));
    const std::vector<std::string> order{"CAVO", "ABC", "AB", "BETA"};
    // Each search starts one byte past the last match, so the codes must come in this order. It
    // does not skip the whole match, because the line break that closes one code may open the
    // next. The padding to 15 keeps AB from matching ABC.
    size_t at = 0;
    for (const std::string& code : order) {
        const size_t found = file.find("\r\n" + vb::padRight(code, 15) + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << code;
        at = found + 1;
    }
    EXPECT_EQ(file.find(vb::padRight("DADO", 15)), std::string::npos);
    EXPECT_NE(file.find("Elenco articoli"), std::string::npos);

    w.bottone[6].click();
    for (int r = 1; r < w.numrighe(); ++r)
        EXPECT_EQ(w.elenco.textMatrix(r, 5), "NO");
    w.bottone[1].click();
    // With no row marked, the print file holds its format line alone.
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())), "#FILEFORMAT=ZUL-RTO\r\n");
    w.bottone[5].click();
    // Row 2 is DADO, unmarked by the click and again with all the others; the button for all rows
    // marks it again.
    EXPECT_EQ(w.elenco.textMatrix(2, 5), "SI");
}

} // namespace
