// The map of the boxes onto the record, the cleaning of stored fields, the marks and the names
// of saved forms.

#include "tax/ambkf24/f24_boxes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ambkf24;
using namespace std::string_literals;

TEST(F24Boxes, StoredFieldsAreCleanedOfControlCharactersAndOuterBlanks)
{
    EXPECT_EQ(puliscicampo(" AB\0\0CD "s), "AB  CD");
    EXPECT_EQ(puliscicampo(std::string(20, '\0')), "");
    EXPECT_EQ(puliscicampo("\t3802\r\n"), "3802");
}

TEST(F24Boxes, MarksSexAndFileNamesFollowTheirRules)
{
    struct Case
    {
        std::string in, segno, sesso;
    };
    for (const Case& c : {Case{"x", "X", ""}, Case{"X", "X", ""}, Case{"a", "", ""},
                          Case{"1", "", ""}, Case{"f", "", "F"}, Case{"M", "", "M"},
                          Case{"m", "", "M"}, Case{"", "", ""}}) {
        EXPECT_EQ(normalizzaSegno(c.in), c.segno) << c.in;
        EXPECT_EQ(normalizzaSesso(c.in), c.sesso) << c.in;
    }
    struct Name
    {
        std::string in, out;
    };
    for (const Name& n : {Name{"modello", "modello.f24"}, Name{"a.F24", "a.F24"},
                          Name{"a.f2", "a.f2.f24"}, Name{"/x/b.f24", "/x/b.f24"}})
        EXPECT_EQ(nomeFileF24(n.in), n.out) << n.in;
}

TEST(F24Boxes, EachBoxTakesAtMostWhatItsPlaceInTheRecordHolds)
{
    struct Case
    {
        int quadro, index, length;
    };
    for (const Case& c : {Case{Inps, 2, 20},          // matricola INPS: 25 typed, 20 kept
                          Case{Erario, 30, 5},        // codice ufficio
                          Case{Erario, 31, 20},       // codice atto
                          Case{Contribuente, 3, 30},  // nome
                          Case{Contribuente, 4, 8},   // data di nascita
                          Case{Contribuente, 12, 5},  // codice identificativo
                          Case{Intestazione, 0, 60},  // bank: its field's width
                          Case{Imu, 5, 2},            // number of properties
                          Case{Inps, 3, 2},           // month from
                          Case{Erario, 32, 0}})       // a total takes nothing
        EXPECT_EQ(lunghezzaBox(c.quadro, c.index), c.length) << c.quadro << " " << c.index;
}

TEST(F24Boxes, ABoxWritesOnlyItsPieceOfTheSlotAndReadsItBackCleaned)
{
    amb::records::RecF24 r = recordVuoto();
    // Row 1 of the INPS period: month from at characters 21-22, year from at 24-27.
    campoBox(Inps, 9 + 3)->put(r, "3");
    campoBox(Inps, 9 + 4)->put(r, " 2014 ");
    EXPECT_EQ(r.inpsperiodo.substr(20, 8), "3 \0002014\0"s.substr(0, 8));
    EXPECT_EQ(r.inpsperiodo.substr(0, 20), std::string(20, '\0'));
    EXPECT_EQ(campoBox(Inps, 9 + 3)->get(r), "3");
    // The fourth INAIL slot is nobody's: the third row is the last one shown.
    EXPECT_EQ(campoBox(Inail, 20)->start, 41);
    EXPECT_FALSE(campoBox(Inail, 21).has_value());
    // The other bodies' row 1 debit, slot 2 of its field.
    EXPECT_EQ(campoBox(Inail, 25 + 9 + 7)->start, 21);
    EXPECT_EQ(campoBox(Inail, 25 + 9 + 7)->campo, &amb::records::RecF24::entedebito);
}

} // namespace
