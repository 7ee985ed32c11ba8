// The article list: the filters over the code index, the print marks, the sorts, the cells of
// the column catalogue, the printout with the chosen columns and the layout the editor stores.

#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "reports/ambstma/ambstma.h"
#include "reports/ambstma/program.h"
#include "reports/testing/article_variant_check.h"
#include "reports/testing/pdf_stand_in.h"
#include "reports/testing/printed_rows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using amb::records::RecArticolo;

// Reads a whole file unconverted, so that two files can be compared byte for byte. A file that
// cannot be opened fails the test and gives an empty string.
std::string bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Five articles cover what the filters tell apart: three spellings of category 0 ("0", "000",
// blank), supplier codes in the first and second place, barcodes of different lengths, and a
// deleted article, record 5, that must not be listed. A test may change the archives before
// startProgram, which makes the program and its first fill.
class ArticleList : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        std::vector<std::string> categorie(200);
        categorie[0] = "VARIE";
        categorie[5] = "FERRAMENTA";
        writeText(companyFile("ambrelo.tb2"), categorie);
        auto with = [](const char* cat, const char* f1, const char* f2, const char* bar) {
            return [=](RecArticolo& a) {
                a.categoria = cat;
                a.codfornitore1 = f1;
                a.codfornitore2 = f2;
                a.codicebarre = bar;
                a.um = "PZ";
            };
        };
        // The third argument is the quantity at hand, printed later as 1,00 and 2,00 under code
        // 12; D1 has none, so its cell comes out blank.
        putArticle(1, "AB", 1, with("0", "", "", "8000000000017"));
        putArticle(2, "AB1", 2, with("000", "999", "", "8000000000024"));
        putArticle(3, "C1", 2.5, with("", "999", "123", "700"));
        putArticle(4, "D1", 0, with("5", "45", "", "90"));
        putArticle(5, "E1", 0, [](RecArticolo& a) { a.eliminato = 1; });
    }
    void startProgram() { ambtest::startModule(program, host, install()); }
    ambstma::Ambstma& w() { return program->ambstma(); }
    // The codes in grid order, without the heading and the blank filler rows; the cells are
    // trimmed because a code is padded to 15 characters.
    std::vector<std::string> codes()
    {
        std::vector<std::string> out;
        for (int r = 1; r < w().righe(); ++r)
            out.push_back(vb::trim(w().elenco.textMatrix(r, 0)));
        return out;
    }
    void pdfStandIn()
    {
        program->runProgram = reportstest::pdfStandIn(install(), started);
        host.setAutoAcknowledge(true);
    }
    std::string printed(const std::string& firstTitle)
    {
        return reportstest::printedRows(amb::report::printFilePath(install()), firstTitle);
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstma::Program> program;
    std::vector<std::string> started;
};

TEST_F(ArticleList, EveryLiveArticleIsListedMarkedInIndexOrder)
{
    startProgram();
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Elenco articoli");
    reportstest::expectArticleVariant(w(), amb::reportprogram::ProgrammaArticoli::Elenco);
    EXPECT_EQ(codes(), (std::vector<std::string>{"AB", "AB1", "C1", "D1"}));
    const std::vector<std::string> row{w().elenco.textMatrix(4, 0),
                                       vb::trim(w().elenco.textMatrix(4, 1)),
                                       w().elenco.textMatrix(4, 2),
                                       w().elenco.textMatrix(4, 3),
                                       vb::trim(w().elenco.textMatrix(4, 4)),
                                       w().elenco.textMatrix(4, 5),
                                       w().elenco.textMatrix(4, 6)};
    EXPECT_EQ(row, (std::vector<std::string>{"D1             ", "Articolo D1", "PZ", "FERRAMENTA",
                                             "90", "SI", "4"}));
    EXPECT_EQ(w().elenco.textMatrix(1, 3), "VARIE");
    // Four articles, one heading and 21 blank rows make the minimum of 26.
    EXPECT_EQ(w().elenco.rows(), 26);
    EXPECT_EQ(w().Combo0[0].listCount(), 201);
    EXPECT_EQ(ambtest::layoutFaults(w()), std::vector<std::string>{});
}

// An index entry naming a record past the end is passed over without a message, and the scan goes
// on. The grid follows the index entry by entry, so article 2 appears again after D1, not beside
// its first row.
TEST_F(ArticleList, AnIndexEntryPastTheArticlesEndListsNothingAndTheNextOnesList)
{
    // Entry 6 names record 200, past the end of the articles; entry 7 names article 2 again.
    amb::records::RecIndiceCod past;
    past.codice = "ZZ";
    past.record = 200;
    writeRecord("ambrelo.sra", 6, past);
    amb::records::RecIndiceCod again;
    again.codice = "AB1";
    again.record = 2;
    writeRecord("ambrelo.sra", 7, again);
    // The counter has to cover entries 6 and 7, or the scan would end before them.
    setCount(Slot::Articoli, 7);
    startProgram();
    EXPECT_EQ(codes(), (std::vector<std::string>{"AB", "AB1", "C1", "D1", "AB1"}));
    EXPECT_EQ(w().elenco.textMatrix(5, 6), "2");
    // The barcode of article 2 itself shows that nothing was left over from the lookup that found
    // no record.
    EXPECT_EQ(w().elenco.textMatrix(5, 4).substr(0, 13), "8000000000024");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(ArticleList, TheFiltersActAtTheNextFill)
{
    startProgram();
    struct Case
    {
        const char* da;
        const char* a;
        const char* fornitore;
        const char* descrizione;
        int categoria;
        std::vector<std::string> elencati;
    };
    const Case cases[] = {
        // The end bound is a whole string: AB, not AB1; the start is taken in capitals.
        {"", "AB", "", "", 0, {"AB"}},
        {"ab1", "", "", "", 0, {"AB1", "C1", "D1"}},
        // A prefix of any of the three supplier codes.
        {"", "", "12", "", 0, {"C1"}},
        {"", "", "99", "", 0, {"AB1", "C1"}},
        // The first category line: 0, 000 and blank.
        {"", "", "", "", 1, {"AB", "AB1", "C1"}},
        {"", "", "", "", 6, {"D1"}},
        {"", "", "", "articolo a", 0, {"AB", "AB1"}},
        {"", "", "", "", 200, {}},
    };
    for (const Case& c : cases) {
        w().t_inizio.setText(c.da);
        w().t_fine.setText(c.a);
        w().Text[1].setText(c.fornitore);
        w().Text3.setText(c.descrizione);
        w().Combo0[0].setListIndex(c.categoria);
        w().bottone[4].click();
        EXPECT_EQ(codes(), c.elencati)
            << c.da << "/" << c.a << "/" << c.fornitore << "/" << c.categoria;
    }
    // A filter changed without the fill leaves the list.
    w().Combo0[0].setListIndex(0);
    w().t_fine.setText("");
    // The last case left the list empty, so rows showing up here would mean that changing a filter
    // had filled the grid.
    EXPECT_TRUE(codes().empty());
    w().bottone[4].click();
    EXPECT_EQ(codes().size(), 4u);
}

TEST_F(ArticleList, TheMarksFlipByRowAndByTheButtonsAndFillerRowsStayBlank)
{
    startProgram();
    w().elenco.userClickCell(2, 1);
    EXPECT_EQ(w().elenco.textMatrix(2, ambstma::colonnaSegno), "NO");
    w().elenco.userClickCell(2, 3);
    EXPECT_EQ(w().elenco.textMatrix(2, ambstma::colonnaSegno), "SI");
    w().elenco.userClickCell(0, 5);
    EXPECT_EQ(w().elenco.textMatrix(0, ambstma::colonnaSegno), "Stampa");
    w().elenco.userClickCell(9, 1);
    EXPECT_EQ(w().elenco.textMatrix(9, ambstma::colonnaSegno), "");
    w().bottone[6].click();
    EXPECT_EQ(w().elenco.textMatrix(4, ambstma::colonnaSegno), "NO");
    w().bottone[7].click();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(w().elenco.textMatrix(r, ambstma::colonnaSegno), "SI");
    EXPECT_EQ(w().elenco.textMatrix(5, ambstma::colonnaSegno), "");
    // The barcode sorts by number; the filler rows stay below.
    w().srx[4].click();
    // As numbers 90 < 700 < 8000000000017 < 8000000000024; sorted as text, 700 would come first
    // and 90 last.
    EXPECT_EQ(codes(), (std::vector<std::string>{"D1", "C1", "AB", "AB1"}));
    EXPECT_EQ(w().elenco.textMatrix(5, ambstma::colonnaSegno), "");
    EXPECT_EQ(w().elenco.rows(), 26);
}

TEST_F(ArticleList, EachCatalogueCellKeepsItsNumberAndItsDecimalsWhateverTheCurrency)
{
    amb::printing::Settings s(install(), 0);
    s.caricaconfig();
    // With the lira as the currency, cells that took its decimals would lose theirs; the expected
    // texts keep two for a quantity and four for a price.
    s.config[1] = "0"; // lire
    s.config[5] = "4";
    amb::report::Report formati(s);
    amb::reportprogram::CategoryNames categorie{};
    // A category's name is kept one place after its code, like the combo's lines, so category "2"
    // finds entry 3.
    categorie[3] = "BULLONERIA";
    RecArticolo a;
    a.codice = "X1             ";
    a.categoria = "2  ";
    a.codiceiva = 14;
    a.prezzo1 = 12.3456;
    a.disponibile = 2.5;
    a.qtavenduta = 1234.5;
    a.importovendite = 1500;
    // 1234.5 under code 22 becomes "1.234,50" and 1500 under code 23 "1.500,0000". Code 9 was left
    // at zero and prints blank; 0 and 24 lie just outside the catalogue. Text cells keep their
    // padding.
    const std::pair<int, std::string> cases[] = {
        {1, "57"}, {2, "X1             "}, {6, "BULLONERIA"}, {7, "14"},          {8, "12,3456"},
        {9, ""},   {12, "2,50"},           {22, "1.234,50"},  {23, "1.500,0000"}, {0, ""},
        {24, ""},
    };
    for (const auto& [codice, atteso] : cases)
        EXPECT_EQ(ambstma::campo(codice, 57, a, categorie, formati), atteso) << codice;
    EXPECT_EQ(ambstma::catalogo().size(), 23u);
    EXPECT_EQ(ambstma::catalogo()[19], "Progressivo acquisti (quantità)");
    EXPECT_EQ(std::string(ambstma::intestazione(20)), "Q.tà acquisti");
    EXPECT_EQ(ambstma::formato(20), 2);
    EXPECT_EQ(ambstma::formato(21), 5);
    EXPECT_EQ(ambstma::formato(7), 0);
}

TEST_F(ArticleList, TheMarkedRowsPrintWithTheDefaultColumnsInTheGridsOrder)
{
    startProgram();
    w().srx[1].click();
    w().elenco.userClickCell(2, 0);
    pdfStandIn();
    w().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("elencoarticoli.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find(
                  "Il file elencoarticoli.pdf è stato creato all'interno della cartella"),
              std::string::npos);
    // AB1 is missing because its mark was taken off in row 2. FERRAMENTA is cut to fit the 8 per
    // cent its column has.
    EXPECT_EQ(printed("Codice"), "page\n"
                                 "AB | Articolo AB | PZ | VARIE | 8000000000017\n"
                                 "C1 | Articolo C1 | PZ | VARIE | 700\n"
                                 "D1 | Articolo D1 | PZ | FERRAM | 90\n");
}

TEST_F(ArticleList, ALayoutOutsideItsFormatPrintsItsValidColumnsAndTheArticlesAsTheyAreNow)
{
    // 25 columns named, codes 7, 99, 0 and 12: only 7 and 12 print.
    std::vector<std::string> layout{"25", "", "7", "10", "99", "10", "0", "10", "12", "20"};
    layout.resize(42);
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, install().programFile("ambstma.tab"), layout));
    startProgram();
    auto a = readRecord<RecArticolo>("ambrelo.art", 3);
    // Changed after the fill, so 4,25 on paper proves that printing reads the article again; the
    // value at the fill was 2,5.
    a.disponibile = 4.25;
    writeRecord("ambrelo.art", 3, a);
    pdfStandIn();
    w().bottone[1].click();
    // Each row is the VAT code and the quantity. The fourth is D1, whose zero quantity leaves just
    // the 1.
    EXPECT_EQ(printed("C.I."), "page\n1 | 1,00\n1 | 2,00\n1 | 4,25\n1\n");
}

// The layout file of three columns as its writer stores it: the count and an empty line, three
// pairs, seventeen empty pairs.
TEST_F(ArticleList, AThreeColumnLayoutIsStoredAsFortyTwoLines)
{
    // The five default columns lose the fifth and then the fourth, which leaves codes 2, 3 and 5.
    // Taking the higher position first keeps the lower number valid.
    amb::report::ColumnLayout l =
        amb::report::ColumnLayout::predefinito(ambstma::layoutPredefinito());
    ASSERT_TRUE(l.elimina(5));
    ASSERT_TRUE(l.elimina(4));
    vb::Err err;
    const std::string file = install().programFile("ambstma.tab");
    ASSERT_TRUE(l.scrivi(err, file));
    // Compared byte for byte with a stored sample, since line ends and the empty trailing pairs
    // are part of the format.
    EXPECT_EQ(bytes(file), bytes(std::string(AMBSTMA_TEST_DATA) + "/ambstma_three.tab"));
}

TEST_F(ArticleList, TheEditorBeginsFromTheDefaultAndStoresAThreeColumnLayout)
{
    startProgram();
    w().bottone[5].click();
    amb::report::Zultab& z = program->zultab();
    ASSERT_TRUE(z.visible());
    ASSERT_EQ(z.numcolonne(), 5);
    EXPECT_EQ(z.elenco.textMatrix(0, 3), "C.M.");
    // Right to left, so that removing column 4 does not move column 3. The grid counts from 0:
    // column 3 is the fourth, C.M.
    for (int col : {4, 3}) {
        z.elenco.userClickCell(0, col);
        // The answer has to be queued before the click, because the question is asked within it.
        host.answerNext(forms::MsgResult::Yes,
                        "Confermi l'eliminazione della colonna \"" +
                            std::string(col == 4 ? "Codice a barre" : "C.M.") + "\"");
        z.elimina.click();
    }
    ASSERT_EQ(z.numcolonne(), 3);
    z.bottone[1].click();
    EXPECT_FALSE(z.visible());
    EXPECT_TRUE(w().visible());
    // The widths the grid shows, in per cent, adding up to 100.
    vb::Err err;
    amb::report::ColumnLayout stored;
    ASSERT_TRUE(
        amb::report::ColumnLayout::leggi(err, install().programFile("ambstma.tab"), stored));
    EXPECT_EQ(stored.conteggio(), 3);
    EXPECT_EQ(stored.codice(1), 2);
    EXPECT_EQ(stored.codice(2), 3);
    EXPECT_EQ(stored.codice(3), 5);
    EXPECT_EQ(stored.larghezza(1) + stored.larghezza(2) + stored.larghezza(3), 100);
    // The next printout follows it.
    pdfStandIn();
    w().bottone[1].click();
    EXPECT_EQ(printed("Codice"), "page\n"
                                 "AB | Articolo AB | PZ\n"
                                 "AB1 | Articolo AB1 | PZ\n"
                                 "C1 | Articolo C1 | PZ\n"
                                 "D1 | Articolo D1 | PZ\n");
}

} // namespace

namespace {

// The article list's and the customer list's editors storing their layouts at the same time,
// while a third program prints from them: every read finds one whole layout or the other.
TEST_F(ArticleList, TwoEditorsStoringAtOnceLeaveBothLayoutFilesWhole)
{
    const std::string files[2] = {install().programFile("ambstma.tab"),
                                  install().programFile("ambstcc.tab")};
    auto layout = [](int columns) {
        std::vector<amb::report::LayoutColumn> c;
        for (int k = 1; k <= columns; ++k)
            c.push_back({k, 100 / columns});
        amb::report::ColumnLayout l = amb::report::ColumnLayout::predefinito(c);
        l.contenuto(0) = std::to_string(columns);
        return l;
    };
    // Both files exist before the processes start, so the reader's first read cannot fail for a
    // missing file.
    for (const std::string& f : files) {
        vb::Err err;
        ASSERT_TRUE(layout(3).scrivi(err, f));
    }
    pid_t children[3];
    for (int k = 0; k < 3; ++k) {
        children[k] = ::fork();
        ASSERT_GE(children[k], 0);
        // The child reports by its exit status, because an EXPECT failing here would be recorded
        // in the child's memory and lost. Leaving with _exit keeps it from running the fixture's
        // teardown under the parent.
        if (children[k] == 0) {
            int faults = 0;
            for (int i = 0; i < 300; ++i) {
                vb::Err err;
                // Children 0 and 1 write, each its own file; child 2 reads both in every round.
                if (k < 2) {
                    // Even rounds write four columns and odd ones three, so the last round, 299,
                    // leaves three for the final check.
                    faults += layout(i % 2 ? 3 : 4).scrivi(err, files[k]) ? 0 : 1;
                    continue;
                }
                for (const std::string& f : files) {
                    amb::report::ColumnLayout read;
                    vb::Err e;
                    // A torn file would show as a failed read, a count other than 3 or 4, or a
                    // number of valid columns that differs from the count.
                    const bool whole = amb::report::ColumnLayout::leggi(e, f, read);
                    faults += whole && (read.conteggio() == 3 || read.conteggio() == 4) &&
                                      read.colonneMostrate() == read.conteggio()
                                  ? 0
                                  : 1;
                }
            }
            ::_exit(faults == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const std::string& f : files) {
        amb::report::ColumnLayout read;
        vb::Err err;
        ASSERT_TRUE(amb::report::ColumnLayout::leggi(err, f, read)) << f;
        EXPECT_EQ(read.conteggio(), 3);
    }
}

} // namespace
