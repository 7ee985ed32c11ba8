/*
 * Exercises the editor's 200-line composition in memory, then loading it from a stored sheet and
 * deciding whether one product's sheet may be copied into another's. The in-memory test needs no
 * archive. The others use a fixture that opens the article, sheet and counter archives and fills
 * in three articles with their count, and they store their own sheets through ProductSheets before
 * calling the code under test.
 */
#include "masters/ambpro/composition.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ambpro;
using amb::archives::ProductSheets;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecProdotto;

// Each line carries its own number as text, from L1 to L200, so after a move the text tells where
// a line came from.
CompositionLines numbered()
{
    CompositionLines c;
    for (int i = 0; i < 200; ++i)
        c.righe[i].descrizione = "L" + std::to_string(i + 1);
    return c;
}

TEST(CompositionLines, InsertAndDeleteMoveTheLinesAroundLine200)
{
    struct Case
    {
        bool insert;
        int at;
        int probe;
        std::string expected;
    };
    const Case cases[] = {
        {true, 200, 200, ""}, // insert at the last line blanks it
        {true, 200, 199, "L199"}, {true, 5, 5, ""},          {true, 5, 6, "L5"},
        {true, 5, 200, "L199"}, // the former line 200 is lost
        {false, 200, 200, ""},    {false, 200, 199, "L199"}, {false, 5, 5, "L6"},
        {false, 5, 199, "L200"},  {false, 5, 200, ""}, // deleting leaves line 200 blank
        {false, 1, 1, "L2"},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, since both operations change it in place.
        CompositionLines l = numbered();
        if (c.insert)
            l.insertAt(c.at);
        else
            l.removeAt(c.at);
        EXPECT_EQ(l.righe[c.probe - 1].descrizione, c.expected)
            << (c.insert ? "insert at " : "delete at ") << c.at << ", line " << c.probe;
    }
}

class Sheets : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(pro.open(companyFile("ambrelo.pro")));
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        for (int i = 1; i <= 3; ++i) {
            RecArticolo a;
            a.codice = "COD" + std::to_string(i);
            a.descrizione = "Articolo " + std::to_string(i);
            ASSERT_TRUE(art.put(i, a));
        }
        // The fixture writes the count itself, to agree with the three records put above.
        ASSERT_TRUE(tot.update(CounterSlot::Articoli, [](RecContatore& c) {
            c.count = 3;
            return true;
        }));
    }
    // Members are built in this order: the archives refer to err, and sheets refers to the
    // archives, so none may move above what it uses. SetUp opens the archives after sheets has
    // been built on them.
    vb::Err err;
    vb::Archive<RecArticolo> art{err};
    vb::Archive<RecProdotto> pro{err};
    amb::archives::CountersFile tot{err};
    ProductSheets sheets{pro, art, tot};
};

TEST_F(Sheets, LoadShowsTheComponentsPresentCodeAndTextLinesTheirOwnDescription)
{
    amb::archives::ProductSheet s;
    s.righe[0] = {2, 1, 5, "described when filled"};
    s.righe[1] = {0, 0, 0, "Solo testo"};
    s.righe[2] = {9, 2, 0, "component past the count"};
    const int32_t n = sheets.allocate();
    ASSERT_TRUE(sheets.store(n, 1, s));

    CompositionLines l;
    // The count of 3 decides which components exist. Article 2 is within it, so its current code
    // and description replace the stored text; article 9 is past it, so the line keeps its number
    // and stored text with an empty code.
    ASSERT_TRUE(l.load(sheets.read(n), art, 3));
    EXPECT_EQ(l.righe[0], (EditorLine{2, "COD2", "Articolo 2", 1, 5}));
    EXPECT_EQ(l.righe[1], (EditorLine{0, "", "Solo testo", 0, 0}));
    EXPECT_EQ(l.righe[2], (EditorLine{9, "", "component past the count", 2, 0}));
}

TEST_F(Sheets, DuplicationRefusals)
{
    const int32_t own = sheets.allocate();
    ASSERT_TRUE(sheets.store(own, 1, {}));
    const int32_t other = sheets.allocate();
    ASSERT_TRUE(sheets.store(other, 2, {}));

    struct Case
    {
        int16_t source;
        int32_t edited;
        Duplication expected;
        int32_t sheet;
    };
    // Product 3 has no sheet, and source 0 means no product is selected. Product 1 is refused
    // while its own sheet is edited but accepted when the edited sheet is 0.
    const Case cases[] = {
        {0, own, Duplication::NoneSelected, 0}, {3, own, Duplication::NoSheet, 0},
        {1, own, Duplication::SameSheet, 0},    {2, own, Duplication::Ok, other},
        {1, 0, Duplication::Ok, own}, // a product without a sheet copies any other
    };
    for (const Case& c : cases) {
        // Starts at -1, a value no case expects, so a refusal is seen to set the sheet number to 0
        // rather than leave it alone.
        int32_t got = -1;
        EXPECT_EQ(checkDuplication(sheets, c.source, c.edited, got), c.expected) << c.source;
        EXPECT_EQ(got, c.sheet) << c.source;
    }
    EXPECT_EQ(duplicationMessage(Duplication::SameSheet),
              "E' stato selezionato lo stesso articolo del quale si sta impostando la scheda");
}

} // namespace
