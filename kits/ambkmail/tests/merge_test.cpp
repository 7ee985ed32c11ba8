/*
 * Checks the merge of a customer's values into a letter: valorecampo() gives the text for a field
 * code, vocecampo() its labelled entry, and unisciprospetto() replaces each marker, a three digit
 * code between $$$, with that text. MergeData carries the customer, the record number and the
 * payment terms. The values are tested first on their own, then inside letters and with formats.
 */
#include "kits/ambkmail/merge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::records::RecCliente;
using ambkmail::MergeData;
using ambkmail::PaymentTerms;

// Only 1 to 60 are filled; the entry at 0 stays empty, which is where a customer without a payment
// term points.
PaymentTerms terms()
{
    PaymentTerms t{};
    for (int k = 1; k <= 60; ++k)
        t[static_cast<size_t>(k)] = "TERMINE " + std::to_string(k);
    return t;
}

TEST(MergeValues, EachFieldTakesItsValueWithoutBlanks)
{
    const PaymentTerms t = terms();
    RecCliente c;
    c.ragsoc1 = "Rossi Mario" + std::string(29, ' ');
    c.citta = "MILANO";
    c.agente = -3;
    c.sconto1 = 0;
    c.contocliente = "12030045";
    // Split 2, 2, 4 with dots, eight blanks give two blanks, a dot, two blanks, a dot and four
    // blanks; cutting the outer ones leaves a dot, two blanks and a dot.
    c.contoricavi = "        ";
    c.cin = "X";
    struct Case
    {
        const char* what;
        int code;
        int16_t pagamento;
        int16_t regione;
        std::string expected;
    } cases[] = {
        {"record number", 2, 0, 0, "15"},
        {"name without its trailing blanks", 3, 0, 0, "Rossi Mario"},
        {"city", 7, 0, 0, "MILANO"},
        {"CIN", 23, 0, 0, "X"},
        {"negative agent", 28, 0, 0, "-3"},
        {"zero discount", 29, 0, 0, "0"},
        {"account split 2, 2, 4", 33, 0, 0, "12.03.0045"},
        {"blank account keeps its inner blanks", 34, 0, 0, ".  ."},
        {"no payment term", 24, 0, 0, ""},
        {"payment term 2", 24, 2, 0, "TERMINE 2"},
        {"payment term 45 of the sixty", 24, 45, 0, "TERMINE 45"},
        {"payment term past the table", 24, 61, 0, ""},
        {"negative payment term", 24, -1, 0, ""},
        {"region 9", 37, 0, 9, "Lombardia"},
        {"region 21", 37, 0, 21, "Estero"},
        {"region 22", 37, 0, 22, ""},
        {"unused code 1", 1, 0, 0, ""},
        {"code without a label", 150, 0, 0, ""},
    };
    for (const Case& k : cases) {
        c.pagamento = k.pagamento;
        c.regione = k.regione;
        EXPECT_EQ(ambkmail::valorecampo(k.code, MergeData{c, 15, t}), k.expected) << k.what;
    }
    EXPECT_EQ(ambkmail::vocecampo(3), "003 Nominativo riga 1");
    EXPECT_EQ(ambkmail::vocecampo(37), "037 Regione");
    EXPECT_EQ(ambkmail::vocecampo(38), "038 ");
}

TEST(MergeLetter, MarkersAreReplacedAndOtherTextStays)
{
    const PaymentTerms t = terms();
    RecCliente c;
    c.ragsoc1 = "BIANCHI";
    // Code 31 is this note and 32 the next, and codes are merged in rising order: for [$$$031$$$]
    // the note goes in at 31, its 032 becomes SECONDA at 32, and its 031 and 003 come too late.
    c.note1 = "$$$032$$$ e $$$031$$$ e $$$003$$$";
    c.note2 = "SECONDA";
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"Caro $$$003$$$ e ancora $$$003$$$.", "Caro BIANCHI e ancora BIANCHI."},
        {"a $$$001$$$ b $$$150$$$ c", "a  b  c"}, // the blanks around a removed marker stay
        {"$$$000$$$ $$$201$$$ $$$ 003 $$$ $$$03$$$", "$$$000$$$ $$$201$$$ $$$ 003 $$$ $$$03$$$"},
        // Notes holding markers: a higher code is merged when it comes, its own and lower ones
        // stay, and nothing loops.
        {"[$$$031$$$]", "[SECONDA e $$$031$$$ e $$$003$$$]"},
        {"$$$003$$$$$$003$$$", "BIANCHIBIANCHI"},
        {"", ""},
    };
    for (const Case& k : cases) {
        forms::RichText letter(k.in);
        ambkmail::unisciprospetto(letter, MergeData{c, 4, t});
        EXPECT_EQ(letter.text(), k.out) << k.in;
    }
}

TEST(MergeLetter, TheValueTakesTheFormatOfTheMarkersFirstCharacter)
{
    const PaymentTerms t = terms();
    RecCliente c;
    c.citta = "ROMA";
    forms::CharFormat bold;
    bold.bold = true;
    bold.color = forms::rgb(255, 0, 0);
    forms::RichText letter;
    // Seven characters, so ROMA takes positions 7 to 10 and the blank after it 11. Positions count
    // characters, not bytes: à takes two bytes in UTF-8.
    letter.append("Città: ", forms::CharFormat{});
    // The marker is split over two formats: it must be found all the same, and the bold red of its
    // first $ goes to the whole value.
    letter.append("$$$", bold);
    letter.append("007$$$ fine", forms::CharFormat{});
    letter.setParagraphFormat(0, {forms::Alignment::Center, false});
    ambkmail::unisciprospetto(letter, MergeData{c, 1, t});
    EXPECT_EQ(letter.text(), "Città: ROMA fine");
    EXPECT_TRUE(letter.formatAt(7).bold);
    EXPECT_TRUE(letter.formatAt(10).bold);
    EXPECT_EQ(letter.formatAt(10).color, forms::rgb(255, 0, 0));
    EXPECT_FALSE(letter.formatAt(11).bold);
    EXPECT_EQ(letter.paragraphFormat(0).alignment, forms::Alignment::Center);
}

} // namespace
