// The production window and its posting: the rows of a run, the movements and stock it writes
// (byte for byte), the questions and refusals, and two programs posting at once.
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "purchases/ambdis/ambdisx.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"

#include "common/records/movement.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"
#include "platform/vb/working_date.h"
#include "purchases/ambdis/dis_files.h"
#include "purchases/ambdis/production_posting.h"

#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using amb::records::RecMovMag;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;
using forms::MsgResult;

// Fixture for the production window. Expected file contents are built field by field from raw
// bytes, so a change of record layout in the program cannot also change what the tests expect.
class Production : public DisProgram
{
protected:
    // Opens the window from the main form with the product already selected. The combo counts from
    // 0, so level 1 is list index 0.
    ambdis::Ambdisx& open(int32_t s, int level = 1)
    {
        select(s);
        form().bottone[7].click();
        auto& w = program->ambdisx();
        w.Combo1.setListIndex(level - 1);
        return w;
    }
    std::string bytes(const std::string& file) const { return readBytes(companyFile(file)); }
    // One movement as it lies on disk: 8 + 40 + 2 + 12 + 8 + 2 + 2 + 8 + 8 + 2 + 2 = 94 bytes, the
    // record length the write-failure test counts with. A kind of 0 is a load and 1 an unload.
    std::string movement(const std::string& description, int16_t article, double quantity,
                         int16_t kind) const
    {
        return pad(vb::today(install()).ymd(), 8) + pad(description, 40) + i16(0) + pad("", 12) +
               f64(0) + i16(article) + i16(0) + f64(quantity) + f64(0) + i16(kind) + i16(0);
    }
    // Article records are 327 bytes long and numbered from 1, so article 2 starts at byte 327.
    std::string articleRecord(long n) const
    {
        return bytes("ambrelo.art").substr((n - 1) * 327, 327);
    }
};

// P takes 2 S, S takes 3 T and T takes 4 X, so 5 pieces need 10 S, 30 T and 120 X. What is made
// within the run is both loaded and unloaded; X, at the last level shown, is only unloaded. The
// sheet line without an article gives no row.
TEST_F(Production, SubProductsAboveTheLimitAreLoadedAndUnloadedWithinTheRun)
{
    putArticles({{"P"}, {"S"}, {"T"}, {"X"}});
    const int32_t p = sheet(1, {{2, 2, 0, "S"}, {0, 0, 9, "prezzo senza articolo"}});
    sheet(2, {{3, 3, 0, "T"}});
    sheet(3, {{4, 4, 0, "X"}});
    startProgram();
    auto& w = open(p, 3);
    w.Text1[0].setText("5");
    int enter = 13;
    w.Text1.KeyPress(0, enter);
    auto& g = w.elenco;
    // numrighe() is one past the last filled row: four rows give 5.
    ASSERT_EQ(w.numrighe(), 5);
    struct Row
    {
        std::string code, description, load, unload, article;
    };
    const std::vector<Row> rows{
        {vb::padRight("P", 15), vb::padRight("Articolo P", 40), "5,00", "", "1"},
        {vb::padRight("S", 15), vb::padRight("S", 40), "10,00", "10,00", " 2"},
        {"", "      T - " + vb::padRight("T", 40), "30,00", "30,00", " 3"},
        {"", "           X - " + vb::padRight("X", 40), "", "120,00", " 4"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(cells(g, r, 4), (std::vector<std::string>{rows[i].code, rows[i].description,
                                                            rows[i].load, rows[i].unload}))
            << r;
        EXPECT_EQ(g.textMatrix(r, 6), rows[i].article) << r;
        EXPECT_EQ(g.textMatrix(r, 7), std::to_string(r + 1)) << r;
    }
    EXPECT_EQ(g.rows(), 28);
    // At level 2, T is only unloaded and X is not there.
    w.Combo1.setListIndex(1);
    ASSERT_EQ(w.numrighe(), 4);
    EXPECT_EQ(g.textMatrix(3, 2), "");
    EXPECT_EQ(g.textMatrix(3, 3), "30,00");
}

// A product that cannot be read is said once naming its file and no row is shown to produce;
// readable again, the run's rows are shown.
TEST_F(Production, AProductThatCannotBeReadIsSaidAndShowsNoRow)
{
    putArticles({{"P"}, {"S"}});
    const int32_t p = sheet(1, {{2, 2, 0, "S"}});
    startProgram();
    auto& w = open(p);
    vb::RandomFile& art = program->files().art.file();
    w.Text1[0].setText("5");
    // The failure is set on the program's own archive object, and only once the window is open, so
    // it strikes when the rows are filled.
    ambtest::failReads(art);
    host.clearMessages();
    int enter = 13;
    w.Text1.KeyPress(0, enter);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.art")));
    EXPECT_EQ(w.numrighe(), 1);
    EXPECT_EQ(w.elenco.textMatrix(1, 0), "");
    EXPECT_EQ(w.elenco.textMatrix(1, 2), "");

    ASSERT_TRUE(art.open(art.path())); // reads again
    host.clearMessages();
    enter = 13;
    w.Text1.KeyPress(0, enter);
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(w.numrighe(), 3);
    EXPECT_EQ(w.elenco.textMatrix(1, 2), "5,00");
}

// For 4 pieces: load 4 P, unload 4 * 3 = 12 A, 4 * 0.5 = 2 B and 4 * 0.333 = 1.332 B. The two
// lines for B stay two movements, each checked against the stock the one before it left.
TEST_F(Production, ARunPostsItsMovementsAndStockByteForByte)
{
    putArticles({{"P", 1}, {"A", 20}, {"B", 0.5}});
    const int32_t p = sheet(1, {{2, 3, 0, ""}, {3, 0.5, 0, ""}, {3, 0.333, 0, ""}});
    setCount(Slot::MovimentiMagazzino, 0);
    startProgram();
    auto& w = open(p);
    const std::string before[3] = {articleRecord(1), articleRecord(2), articleRecord(3)};
    // Typed and not confirmed by Enter or by leaving the box: the run takes it all the same.
    w.Text1[0].setText("4");
    w.Text1[1].setText("Produzione lotto 7");
    host.answerNext(MsgResult::Yes, "Confermi?");
    // B: stock 0.5 + nothing loaded, 2 to unload: asked, and unloaded all the same.
    host.answerNext(MsgResult::Yes, "La giacenza dell' articolo B Articolo B e' insufficiente. "
                                    "Lo si deve scaricare ugualmente?");
    // The second B line is asked about too: the first left 0.5 - 2 = -1.5 against the 1.332
    // needed. A has 20 for 12 and raises no question, so the answers are queued in this order.
    host.answerNext(MsgResult::Yes);
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Operazione completata");
    EXPECT_EQ(host.lastMessage().title, "Movimentazione magazzino per produzione");
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(form().visible());

    const std::string d = "Produzione lotto 7";
    EXPECT_EQ(bytes("ambrelo.mag"), movement(d, 1, 4, 0) + movement(d, 2, 12, 1) +
                                        movement(d, 3, 2, 1) + movement(d, 3, 4 * 0.333, 1));
    EXPECT_EQ(bytes("ambrelo.tot").substr(10 * 12, 12),
              i16(4) + i16(1) + i16(0) + i16(0) + std::string(4, '\0'));
    // The terms follow the order of the posting. Stock is compared as raw doubles, where another
    // order of the same terms could differ in the last bit.
    const double stock[3] = {1 + 4, 20 - 12, 0.5 - 2 - 4 * 0.333};
    for (int i = 0; i < 3; ++i) {
        std::string expected = before[i];
        // The stock is the eight bytes at offset 123; replacing them with eight keeps the record's
        // length, and a change to any other byte fails the comparison.
        expected.replace(123, 8, f64(stock[i]));
        EXPECT_EQ(articleRecord(i + 1), expected) << "only the stock changes, article " << i + 1;
    }
}

// A needs 12 and has 5. After No only P is loaded and A keeps 5, so the second run asks again;
// after Yes A ends at 5 - 12 = -7. No pieces are typed: the window starts at 1, which is why two
// runs leave P at 2.
TEST_F(Production, InsufficientStockAnsweredNoSkipsThatUnloadOnly)
{
    putArticles({{"P"}, {"A", 5}});
    const int32_t p = sheet(1, {{2, 12, 0, ""}});
    startProgram();
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        auto& w = open(p);
        host.answerNext(MsgResult::Yes, "Confermi?");
        host.answerNext(answer);
        host.answerNext(MsgResult::Ok, "Operazione completata");
        w.bottone[1].click();
    }
    EXPECT_EQ(article(2).disponibile, -7);
    EXPECT_EQ(article(1).disponibile, 2);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 3) << "two loads, one unload";
}

TEST_F(Production, PiecesNotAboveZeroOrADeclinedRunWriteNothing)
{
    putArticles({{"P"}, {"A", 5}});
    const int32_t p = sheet(1, {{2, 1, 0, ""}});
    startProgram();
    auto& w = open(p);
    // Text that is no number is refused like zero. The single message shows that the run stops
    // before it asks for confirmation.
    for (const char* pieces : {"0", "", "abc", "-2", "0,0"}) {
        SCOPED_TRACE(pieces);
        w.Text1[0].setText(pieces);
        host.clearMessages();
        w.bottone[1].click();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text, "Numero pezzi da produrre non valido");
        EXPECT_TRUE(w.visible());
    }
    w.Text1[0].setText("1");
    host.answerNext(MsgResult::No, "Confermi?");
    w.bottone[1].click();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(bytes("ambrelo.mag"), "");
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);
    EXPECT_EQ(article(2).disponibile, 5);
}

TEST_F(Production, AFailedMovementWritePutsBackWhatTheRunWroteNamingTheFile)
{
    putArticles({{"P"}, {"A", 50}, {"B", 50}});
    const int32_t p = sheet(1, {{2, 1, 0, ""}, {3, 1, 0, ""}});
    // Twenty movements on file: the first new one fits under the limit, the second does not.
    writeRecord("ambrelo.mag", 20, RecMovMag{});
    setCount(Slot::MovimentiMagazzino, 20);
    startProgram();
    const std::string articles = bytes("ambrelo.art");
    const std::string movements = bytes("ambrelo.mag").substr(0, 20 * 94);
    auto& w = open(p);
    host.answerNext(MsgResult::Yes, "Confermi?");
    host.clearMessages();
    {
        // The limit is 21 * 94 + 10 = 1984 bytes. Movement 21, the load of P, ends at 1974 and
        // fits; movement 22, the unload of A, would end at 2068 and fails. So there is already
        // something to put back when the failure comes.
        ambtest::FileSizeLimit limit(21 * 94 + 10);
        ASSERT_TRUE(limit.active());
        w.bottone[1].click();
    }
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().text, "Impossibile scrivere il file " +
                                           companyFile("ambrelo.mag") +
                                           ": la produzione non è stata registrata");
    for (const auto& m : host.messages())
        EXPECT_NE(m.text, "Operazione completata");
    EXPECT_TRUE(w.visible());
    // The load written before the failure and its stock were put back.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 20);
    EXPECT_EQ(bytes("ambrelo.art"), articles);
    // Only the twenty old records are compared; the count of 20 checked above says that nothing
    // after them is in use.
    EXPECT_EQ(bytes("ambrelo.mag").substr(0, 20 * 94), movements);
    EXPECT_EQ(article(1).disponibile, 0);
    EXPECT_EQ(article(2).disponibile, 50);
}

// The run needs two movements, a load and an unload, and 32766 + 2 = 32768 is more than the signed
// 16-bit count in the counter record can hold.
TEST_F(Production, ARunThatDoesNotFitInTheRegisterIsRefusedBeforeAnyWrite)
{
    putArticles({{"P"}, {"A", 50}});
    const int32_t p = sheet(1, {{2, 1, 0, ""}});
    setCount(Slot::MovimentiMagazzino, 32766);
    startProgram();
    auto& w = open(p);
    host.answerNext(MsgResult::Yes, "Confermi?");
    w.bottone[1].click();
    EXPECT_NE(host.lastMessage().text.find("è pieno"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 32766);
    EXPECT_EQ(article(1).disponibile, 0);
    EXPECT_EQ(bytes("ambrelo.mag"), "");
}

TEST_F(Production, TwoProgramsPostingAHundredRunsEachTakeDistinctMovements)
{
    putArticles({{"P"}, {"A"}});
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = ::fork();
        ASSERT_GE(children[k], 0);
        // Each child opens its own files after the fork, so the two share no handle and only the
        // posting itself keeps their movements apart.
        if (children[k] == 0) {
            vb::Err err;
            ambdis::DisFiles files(err);
            files.open(install(), 0);
            int failures = 0;
            for (int i = 0; i < 100; ++i) {
                // Article, quantity loaded, quantity unloaded: one P in and one A out. A starts at
                // 0, so its unloads go below stock and pass only because the callback returns
                // true.
                const std::vector<ambdis::RunRow> rows{{1, 1, 0}, {2, 0, 1}};
                const auto out = ambdis::registraMovimenti(
                    files, rows, "run " + std::to_string(k) + " " + std::to_string(i), "20260101",
                    [](const amb::records::RecArticolo&) { return true; });
                failures += out.ok && out.written == 2 ? 0 : 1;
            }
            // The child leaves by _exit, which runs no destructors and no test teardown, so it
            // closes its files itself and leaves the cleaning up to the parent.
            files.close();
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 400);
    std::set<std::string> seen;
    for (long n = 1; n <= 400; ++n) {
        const auto m = readRecord<RecMovMag>("ambrelo.mag", n);
        // The load and the unload of a run share a description, so the article number completes
        // the key. A movement written over another would leave fewer than 400 keys.
        seen.insert(vb::trim(m.descrizione) + "/" + std::to_string(m.articolo));
    }
    EXPECT_EQ(seen.size(), 400u) << "every movement of every run, none over another";
    // A stock update lost between the two programs would leave less than 200 here.
    EXPECT_EQ(article(1).disponibile, 200);
    EXPECT_EQ(article(2).disponibile, -200);
}

} // namespace
