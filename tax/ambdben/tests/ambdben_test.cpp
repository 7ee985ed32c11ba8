// The main window: the subjects listed from the index, the front page kept in its file.
#include "tax/ambdben/tests/ambdben_fixture.h"

#include "common/archives/goods_front_page.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

#include <string>
#include <vector>

using ambtest::GoodsProgram;

// The thirty records are written before the program starts, so the first listing already finds
// them. The heading takes one grid row, which makes 30 subjects give 31 rows.
TEST_F(GoodsProgram, ThirtySubjectsGiveThirtyOneRowsAndTheirRecordNumbers)
{
    for (long n = 1; n <= 30; ++n)
        putSubject(n, ambtest::persona("ROSSI" + std::to_string(n), "MARIO"));
    startProgram();
    EXPECT_EQ(form().elenco.rows(), 31);
    EXPECT_EQ(form().righeelenco(), 31);
    // Column 0 is the position in the index and column 7 the record number. They agree here only
    // because putSubject writes entry n for record n.
    EXPECT_EQ(form().elenco.textMatrix(30, 0), "30");
    EXPECT_EQ(form().elenco.textMatrix(30, 7), "30");
    EXPECT_EQ(vb::trim(form().elenco.textMatrix(1, 1)), "ROSSI1");
    EXPECT_EQ(form().elenco.textMatrix(1, 5), "SI");
}

// A deleted subject keeps its index entry and still counts: the stored count is 3, yet righeelenco
// is 3 because it adds the heading to two listed subjects.
TEST_F(GoodsProgram, ADeletedSubjectHasNoRowAndTheProgressiveJumpsOverIt)
{
    putSubject(1, ambtest::persona("ALFA", "A"));
    putSubject(2, ambtest::persona("BETA", "B"), true);
    auto c = ambtest::societa("GAMMA SRL");
    c.elencasoggetto = "0";
    putSubject(3, c);
    startProgram();
    EXPECT_EQ(form().righeelenco(), 3);
    // The grid never has fewer rows than this minimum, so rows() does not tell how many subjects
    // are listed; righeelenco does.
    EXPECT_EQ(form().elenco.rows(), ambdben::righeMinimeElenco);
    EXPECT_EQ(form().elenco.textMatrix(1, 0), "1");
    EXPECT_EQ(form().elenco.textMatrix(2, 0), "3");
    EXPECT_EQ(form().elenco.textMatrix(2, 5), "NO");
    EXPECT_EQ(form().numeri(), (std::vector<long>{1, 3}));
}

// These entries replace the three that putSubject wrote and leave the key empty, so the names
// shown have to come from the subject records.
TEST_F(GoodsProgram, RowsFollowTheIndexWhateverTheOrderOfTheRecordsItNames)
{
    putSubject(1, ambtest::persona("ALFA", "A"));
    putSubject(2, ambtest::persona("BETA", "B"));
    putSubject(3, ambtest::persona("GAMMA", "C"));
    // The entries name records 3, 1, none, 3 again and 2.
    for (const auto& [position, numero] : {std::pair{1, 3}, {2, 1}, {3, 0}, {4, 3}, {5, 2}}) {
        amb::records::RecIndiceSog e;
        e.numero = static_cast<int16_t>(numero);
        writeRecord("ambrelo.srs", position, e);
    }
    // putSubject left the count at 3; without raising it, positions 4 and 5 would lie past the end
    // of the index.
    setCount(Slot::Soggetti, 5);
    startProgram();
    // Position 3 names record 0 and gives no row, while record 3 is named twice and is listed
    // twice.
    EXPECT_EQ(form().numeri(), (std::vector<long>{3, 1, 3, 2}));
    const char* const names[] = {"GAMMA", "ALFA", "GAMMA", "BETA"};
    const char* const positions[] = {"1", "2", "4", "5"};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(vb::trim(form().elenco.textMatrix(row, 1)), names[row - 1]) << row;
        EXPECT_EQ(form().elenco.textMatrix(row, 0), positions[row - 1]) << row;
    }
}

// A subjects' file whose reads fail: the grid lists none of its subjects and the file is named.
TEST_F(GoodsProgram, AnUnreadableSubjectsFileIsNamedAndListsNothing)
{
    for (long n = 1; n <= 3; ++n)
        putSubject(n, ambtest::persona("ROSSI" + std::to_string(n), "MARIO"));
    startProgram();
    // The good listing is checked first, so that the drop to the heading row alone can only come
    // from the failing reads.
    ASSERT_EQ(form().righeelenco(), 4);
    ambtest::failReads(program->files().soc.file());
    // Messages from the start are dropped, so that the single one expected belongs to the reload.
    host.clearMessages();
    form().caricasoggetti();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.soc")));
    EXPECT_EQ(form().righeelenco(), 1);
    EXPECT_TRUE(form().numeri().empty());
}
