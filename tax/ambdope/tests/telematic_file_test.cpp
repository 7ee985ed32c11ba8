// The telematic file byte for byte: hand-made record descriptions of tests/data (each record
// 1900 blanks with the fields the format names at their positions) against what the list and
// the front page give, and the rules of the detail records by table.
#include "tax/ambdope/telematic_file.h"

#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "tax/ambdope/gathering.h"
#include "tax/ambdope/tests/nsp_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ambdope::Elenco;
using ambdope::Frontespizio;
using ambdope::RigaOperazione;
using ambdope::test::data;
using ambdope::test::fixture;

// Builds operation lists in memory, turns them into a file with creafiletelematico and checks the
// bytes by offset. The helpers give one valid front page and the rows of a list; each test varies
// a single cell, count or option against them. Records are 1900 bytes: the first two are A and B,
// so details start at 3800, followed by E and Z. In a detail record slot s starts at 89 + 24 * s
// and holds an 8-byte code, such as FE001010, and a 16-byte value. Offsets in the code count from
// 0, one less than the format's positions.
Frontespizio fronte()
{
    Frontespizio f;
    f.Text2[0] = "01234567897";
    f.Text2[23] = "12345678903";
    f.Text2[3] = "12345678903";
    f.Text2[5] = "620100";
    f.Text2[7] = "0212345678";
    f.Text2[6] = "info@rossi.it";
    f.Text2[13] = "Rossi Srl";
    f.Text2[14] = "RSSMRA80A01H501U";
    f.Text2[15] = "1";
    f.Text2[16] = "Rossi";
    f.Text2[17] = "Mario";
    f.Text2[18] = "Roma";
    f.Text2[19] = "RM";
    f.text[3] = "01/01/1980";
    return f;
}

// Makes an operation row from column and value pairs. Columns left out keep the value of a new
// row, and a column given twice keeps the last one. The number is used as the index as it stands,
// so it must be a column the row has.
RigaOperazione riga(std::initializer_list<std::pair<int, std::string>> cells)
{
    RigaOperazione r;
    for (const auto& [c, v] : cells)
        r.cella[static_cast<std::size_t>(c)] = v;
    return r;
}

// A heading has its text in column 1, no progressive in column 0 and the intestazione mark, so
// that the lists here also show that headings give no fields.
RigaOperazione titolo(const char* t)
{
    RigaOperazione r = riga({{1, t}});
    r.intestazione = true;
    return r;
}

// The analytic list. FE operations go six to a module, so the seventh opens module 2 and the file
// needs two D records. Analytic rows name their frame in column 9, the aggregated ones of fasa in
// column 19.
Elenco fe7df3()
{
    Elenco e = ambdope::elencoVuoto(false);
    e.righe.push_back(titolo("FATTURE EMESSE (quadro FE)"));
    // The progressive must stay a single digit: it completes an 11-digit VAT number and a
    // two-digit day by plain joining.
    for (int p = 1; p <= 7; ++p)
        e.righe.push_back(riga({{0, std::to_string(p)},
                                {1, "CLIENTE"},
                                {3, "0000000000" + std::to_string(p)},
                                {4, "F" + std::to_string(p)},
                                {5, "0" + std::to_string(p) + "/03/2014"},
                                {7, "100,50"},
                                {8, "22,11"},
                                {9, "FE    ."},
                                {10, "1"}}));
    // A blank row parts the two frames, as another one closes the list; neither may add a field to
    // the file.
    e.righe.emplace_back();
    e.righe.push_back(titolo("RICEVUTE FISCALI (quadro DF)"));
    for (int q = 1; q <= 3; ++q)
        e.righe.push_back(riga({{0, std::to_string(q)},
                                {2, "RSSMRA80A01H501U"},
                                {5, "1" + std::to_string(q) + "/04/2014"},
                                {7, "50,00"},
                                {9, "DF    ."},
                                {10, "1"}}));
    e.righe.emplace_back();
    return e;
}

// The aggregated list, with one subject known by VAT number and the others by tax code. Its
// amounts cover a thousands dot (1.300,00), a value under one euro (0,40) and cents to be dropped
// or rounded (12,99).
Elenco fasa()
{
    Elenco e = ambdope::elencoVuoto(true);
    e.righe.push_back(titolo("OPERAZIONI CON FATTURA (quadro FA)"));
    e.righe.push_back(riga({{0, "1"}, {3, "01234567897"}, {4, "2"}, {5, "1.300,00"}, {6, "220,00"},
                            {7, "1"}, {12, "50,00"}, {13, "11,00"}, {16, "B"}, {19, "FA"}}));
    e.righe.push_back(riga({{0, "2"}, {2, "RSSMRA80A01H501U"}, {7, "1"}, {8, "0,40"},
                            {9, "12,99"}, {17, "1"}, {19, "FA"}}));
    e.righe.emplace_back();
    e.righe.push_back(titolo("OPERAZIONI SENZA FATTURA (quadro SA)"));
    e.righe.push_back(
        riga({{0, "1"}, {2, "RSSMRA80A01H501U"}, {4, "3"}, {5, "150,00"}, {19, "SA"}}));
    return e;
}

// Where two byte strings part, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b)
{
    // Only the common length is compared, and the place is told from 1 as the format does: index
    // 3817 is record 3 (3817 / 1900 + 1), position 18 (3817 % 1900 + 1).
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "record " + std::to_string(i / 1900 + 1) + " position " +
                   std::to_string(i % 1900 + 1) + ": \"" + a.substr(i, 24) + "\" against \"" +
                   b.substr(i, 24) + "\"";
    // Reached when one string begins with the whole of the other, so that only the sizes can tell
    // them apart.
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

TEST(TelematicFile, AnalyticAndAggregatedFilesMatchTheirHandMadeRecords)
{
    // The last member is the number of operations by frame, handed to the outside checker.
    const struct
    {
        const char* fixture;
        Elenco elenco;
        const char* operazioni;
    } casi[] = {{"nsp_fe7_df3.txt", fe7df3(), "FE=7,DF=3"}, {"nsp_fa_sa.txt", fasa(), "FA=2,SA=1"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.fixture);
        const ambdope::FileTelematico file =
            ambdope::creafiletelematico(fronte(), "2014", "01234567897", c.elenco);
        ASSERT_EQ(file.rifiuto, "");
        const std::string expected = fixture(c.fixture);
        // Compared as a truth value so that a failure prints the first differing place and not two
        // files of several thousand bytes.
        EXPECT_TRUE(file.byte == expected) << firstDifference(file.byte, expected);
        // Without the tool the case still counts through the byte comparison above; only the
        // second opinion of the script is left out.
        if (!ambtest::useTool("python3"))
            continue;
        ambtest::TestInstallation install;
        const std::string path = install.root() + "/ambrelo.nsp";
        install.writeBytes(path, file.byte);
        // The script gets the path and the expected counts; an exit status of 0 means it accepted
        // both.
        EXPECT_EQ(std::system(("python3 " + data + "/check_nsp.py " + path + " " + c.operazioni)
                                  .c_str()),
                  0);
    }
}

TEST(TelematicFile, AnEmptyListGivesTheFourRecordsWithoutDetails)
{
    const ambdope::FileTelematico file =
        ambdope::creafiletelematico(fronte(), "2014", "01234567897", ambdope::elencoVuoto(false));
    ASSERT_EQ(file.byte.size(), 4u * 1900);
    // Twelve one-character flags from position 118, one for each frame. The last, for TA, is set
    // even when no operation is listed.
    EXPECT_EQ(file.byte.substr(1900 + 117, 12), "000000000001");
    // The E record has no summary field: everything from its first slot to the closing bytes is
    // blank.
    EXPECT_EQ(file.byte.substr(2 * 1900 + 89, 1897 - 89), std::string(1897 - 89, ' '));
    // After the letter and 14 blanks come four nine-digit numbers, at offsets 15, 24, 33 and 42.
    // The second and third count the C and D records, here zero.
    EXPECT_EQ(file.byte.substr(3 * 1900, 51), "Z" + std::string(14, ' ') +
                                                   "000000001000000000000000000000000001");
}

TEST(TelematicFile, FrontPageFieldsFollowTheirForms)
{
    Frontespizio f = fronte();
    f.Text2[9] = "bianchi";       // a natural person: sex and birth date
    f.sessofor = 1;
    f.Text2[1] = " 123 ";         // zero-padded, not in capitals
    f.Text2[6] = std::string(60, 'x'); // cut to 50
    f.text[1] = "01/02/2014";
    f.tipoinvio = 2;
    f.mittente = 1;
    // Cuts out record B, so that the offsets below count from its own start.
    const std::string b =
        ambdope::creafiletelematico(f, "2014", "PRODUTTORE1234567890", ambdope::elencoVuoto(false))
            .byte.substr(1900, 1900);
    // The surname is put in capitals and filled with blanks to 24 bytes.
    EXPECT_EQ(b.substr(220, 24), "BIANCHI" + std::string(17, ' '));
    EXPECT_EQ(b.substr(264, 9), "F        "); // no birth date typed: blank
    // The outer blanks go before the zeros are added: " 123 " becomes 14 zeros and 123, 17 digits
    // in all.
    EXPECT_EQ(b.substr(92, 17), "00000000000000123");
    EXPECT_EQ(b.substr(170, 50), std::string(50, 'X'));
    EXPECT_EQ(b.substr(399, 8), "01022014");
    // Three flags of which one is set: tipoinvio 2 sets the third, which the viewer shows as a
    // cancellation.
    EXPECT_EQ(b.substr(89, 3), "001");
    EXPECT_EQ(b.substr(591, 1), "2");
    // The third argument fills 16 bytes and is cut there, losing the final 7890.
    EXPECT_EQ(b.substr(73, 16), "PRODUTTORE123456");
}

// Cents are dropped, not rounded, so 12,99 gives 12; an amount other than zero but under one euro
// becomes 1 with its sign, so 0,40 gives 1 and -0,40 gives -1. Zero and an empty cell write no
// field. The dot parts thousands and the comma decimals: 1.234 is 1234, while 12,345 is 12.
TEST(TelematicFile, AmountsAreWholeEurosAndTheMillionMarkFollowsThem)
{
    const struct
    {
        const char* importo;
        const char* campo010; // empty: no field 010
        // True when field 012 is expected: 1.000.000,00 has it, 999.999,99 does not.
        bool campo012;
    } casi[] = {{"0,40", "1", false},
                {"12,99", "12", false},
                {"-0,40", "-1", false},
                {"", "", false},
                {"1.000.000,00", "1000000", true},
                {"999.999,99", "999999", false},
                {"1,00", "1", false},
                {"1,01", "1", false},
                {"2,00", "2", false},
                {"0,00", "", false},
                {" 7 ", "7", false},
                {"1.234", "1234", false},
                {"12,345", "12", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.importo);
        Elenco e = ambdope::elencoVuoto(false);
        e.righe.push_back(riga({{0, "1"}, {3, "01234567897"}, {4, "1"}, {5, "01/03/2014"},
                                {6, "02/03/2014"}, {7, c.importo}, {9, "FE    ."}}));
        const std::string d =
            ambdope::creafiletelematico(fronte(), "2014", "", e).byte.substr(2 * 1900, 1900);
        std::vector<std::string> campi;
        // All 75 slots are gathered, not just the expected ones, so a field too many fails the
        // comparison as well as a missing one.
        for (int s = 0; s < 75; ++s) {
            const std::string slot = d.substr(89 + 24 * static_cast<std::size_t>(s), 24);
            if (slot != std::string(24, ' '))
                campi.push_back(slot);
        }
        // Identifiers and document numbers are left-aligned in their 16 bytes, dates and amounts
        // right-aligned. The date of column 6 goes to 008; that of column 5 is in none of the FE
        // fields.
        std::vector<std::string> attesi = {"FE001001" + vb::padRight("01234567897", 16),
                                           "FE001008" + std::string(8, ' ') + "02032014",
                                           "FE001009" + vb::padRight("1", 16)};
        if (*c.campo010)
            attesi.push_back("FE001010" + vb::padLeft(c.campo010, 16));
        if (c.campo012)
            attesi.push_back("FE001012" + vb::padLeft("1", 16));
        EXPECT_EQ(campi, attesi);
    }
}

TEST(TelematicFile, AModuleOfMoreThan75FieldsGoesOnInARecordOfTheSameModule)
{
    // Ten NE operations of six fields, then FE operations of five: the 76th field of module 1
    // is the first of the fourth invoice; three invoices fill exactly 75 slots.
    auto elenco = [](int fatture) {
        // The NE rows take 10 * 6 = 60 slots and leave 15 in the first record, room for three
        // invoices of five fields.
        Elenco e = ambdope::elencoVuoto(false);
        for (int p = 1; p <= 10; ++p)
            e.righe.push_back(riga({{0, std::to_string(p)}, {3, "01234567897"}, {4, "N"},
                                    {5, "01/03/2014"}, {6, "02/03/2014"}, {7, "1.500.000,00"},
                                    {8, "10,00"}, {9, "NE    ."}}));
        for (int p = 1; p <= fatture; ++p)
            e.righe.push_back(riga({{0, std::to_string(p)}, {3, "01234567897"}, {4, "F"},
                                    {5, "01/03/2014"}, {6, "02/03/2014"}, {7, "5,00"},
                                    {8, "1,00"}, {9, "FE    ."}}));
        return e;
    };
    const ambdope::FileTelematico full = ambdope::creafiletelematico(fronte(), "2014", "", elenco(3));
    EXPECT_EQ(full.byte.size(), 5u * 1900);
    EXPECT_EQ(full.conteggi.dettagli, 1);
    // Slot 74 is the last one, and the third invoice's last field fills it without opening a
    // further record.
    EXPECT_EQ(full.byte.substr(2 * 1900 + 89 + 74 * 24, 8), "FE003011");

    // Six invoices make 60 + 30 = 90 fields, so 75 stay in the first D record and 15 go on in a
    // second.
    const ambdope::FileTelematico file = ambdope::creafiletelematico(fronte(), "2014", "", elenco(6));
    ASSERT_EQ(file.byte.size(), 6u * 1900);
    EXPECT_EQ(file.conteggi.dettagli, 2);
    EXPECT_EQ(file.byte.substr(3 * 1900, 1), "D");
    // The second record repeats module number 1: the module goes on, and no new one begins.
    EXPECT_EQ(file.byte.substr(3 * 1900 + 17, 8), "00000001");
    EXPECT_EQ(file.byte.substr(3 * 1900 + 89, 8), "FE004001");
    EXPECT_EQ(file.byte.substr(3 * 1900 + 89 + 14 * 24, 8), "FE006011");
    EXPECT_EQ(file.byte.substr(3 * 1900 + 89 + 15 * 24, 24), std::string(24, ' '));
    // The Z record counts D records and not modules, so one module in two records gives 2.
    EXPECT_EQ(file.byte.substr(5 * 1900 + 33, 9), "000000002");
}

TEST(TelematicFile, TextFieldsAreSixteenBytesOfTheFileForPlainAndAccentedCells)
{
    // The value after a field's code in the first detail record.
    auto valore = [](const Elenco& e, const std::string& codice) {
        const std::string d = ambdope::creafiletelematico(fronte(), "2014", "", e).byte;
        // The search starts after records A and B, so that their text cannot be taken for a field
        // code. A code that is not found gives "(none)", which fails the comparison with a
        // readable value.
        const std::size_t at = d.find(codice, 2 * 1900);
        return at == std::string::npos ? std::string("(none)") : d.substr(at + 8, 16);
    };
    // An NE document number: left-aligned, cut to 16 characters, in the file's bytes.
    struct Caso
    {
        const char* cella;
        // Widths count bytes of the file, where an accented letter is one byte: "N\xba 7" is four
        // bytes and takes 12 blanks. The last literal is split after \xc0 because B to F would
        // otherwise be read as more hexadecimal digits.
        std::string atteso;
    } numeri[] = {{"12", "12" + std::string(14, ' ')},
                  {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOP"},
                  {" 7 ", " 7" + std::string(14, ' ')},
                  {"N\u00ba 7", "N\xba 7" + std::string(12, ' ')},
                  {"\u00c0BCDEFGHIJKLMNOPQR", "\xc0" "BCDEFGHIJKLMNOP"}};
    for (const Caso& c : numeri) {
        SCOPED_TRACE(c.cella);
        Elenco e = ambdope::elencoVuoto(false);
        e.righe.push_back(riga({{0, "1"}, {3, "01234567897"}, {4, c.cella}, {5, "01/03/2014"},
                                {7, "5,00"}, {9, "NE    ."}}));
        EXPECT_EQ(valore(e, "NE001005"), c.atteso);
    }
    // An SA count: without its outer blanks, right-aligned, its first 16 characters.
    Caso conteggi[] = {{" 12 ", std::string(14, ' ') + "12"},
                       {"12345678901234567890", "1234567890123456"},
                       {"1\u00ba", std::string(14, ' ') + "1\xba"}};
    // The count is handled as text: 1\xba passes unchanged, and twenty digits keep their first
    // sixteen.
    for (const Caso& c : conteggi) {
        SCOPED_TRACE(c.cella);
        Elenco e = ambdope::elencoVuoto(true);
        e.righe.push_back(riga({{0, "1"}, {2, "RSSMRA80A01H501U"}, {4, c.cella}, {5, "10,00"},
                                {19, "SA"}}));
        EXPECT_EQ(valore(e, "SA001002"), c.atteso);
    }
}

// Progressive p belongs to module (p - 1) / 6 + 1, whatever its place in the list. With 1 and 13,
// modules 1 and 3 have operations, but the empty module 2 ends the file after the first; with 7
// alone, module 1 is empty and no detail is written.
TEST(TelematicFile, ModulesRunFromTheFirstUpToTheFirstWithoutOperations)
{
    // FE operations, six to a module, by their progressives (0: none, in no module): the
    // modules written and the module number of each detail record.
    struct Caso
    {
        std::vector<int> progressivi;
        std::vector<std::string> moduli;
    } casi[] = {{{1, 7}, {"00000001", "00000002"}},
                {{7, 1, 2}, {"00000001", "00000002"}},
                {{1, 13}, {"00000001"}},
                {{1, 0, 6}, {"00000001"}},
                {{7}, {}},
                {{}, {}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::PrintToString(c.progressivi));
        Elenco e = ambdope::elencoVuoto(false);
        for (int p : c.progressivi)
            e.righe.push_back(riga({{0, p > 0 ? std::to_string(p) : ""}, {3, "01234567897"},
                                    {4, "1"}, {5, "01/03/2014"}, {7, "5,00"}, {9, "FE    ."}}));
        const ambdope::FileTelematico file = ambdope::creafiletelematico(fronte(), "2014", "", e);
        // Operations left out behind a gap do not make the file a refused one.
        ASSERT_EQ(file.rifiuto, "");
        std::vector<std::string> moduli;
        // The steps go on through E and Z too, so the letter picks out the details before their
        // module number is read.
        for (std::size_t at = 2 * 1900; at + 1900 <= file.byte.size(); at += 1900)
            if (file.byte[at] == 'D')
                moduli.push_back(file.byte.substr(at + 17, 8));
        EXPECT_EQ(moduli, c.moduli);
        EXPECT_EQ(file.conteggi.dettagli, static_cast<long>(c.moduli.size()));
    }
}

// With three FA rows to a module, 29997 is the last row of module 9999 and 29998 would open module
// 10000. The refusal goes by the number itself, although neither row has the modules before it
// filled.
TEST(TelematicFile, ACutListOrAFramePastTheLastModuleIsRefusedWhole)
{
    Elenco cut = ambdope::elencoVuoto(true);
    cut.tagliato = true;
    EXPECT_NE(ambdope::creafiletelematico(fronte(), "2014", "", cut).rifiuto, "");

    Elenco e = ambdope::elencoVuoto(true);
    e.righe.push_back(riga({{0, "29997"}, {3, "01234567897"}, {4, "1"}, {19, "FA"}}));
    EXPECT_EQ(ambdope::creafiletelematico(fronte(), "2014", "", e).rifiuto, "");
    e.righe.push_back(riga({{0, "29998"}, {3, "01234567897"}, {4, "1"}, {19, "FA"}}));
    const ambdope::FileTelematico file = ambdope::creafiletelematico(fronte(), "2014", "", e);
    EXPECT_NE(file.rifiuto, "");
    // A refusal leaves no bytes at all, so no partial file can be mistaken for a good one.
    EXPECT_EQ(file.byte, "");
}

TEST(TelematicFile, AVatNumberBlanksTheTaxCodeExceptInFrameDf)
{
    // A VAT-number cell that holds text but no number: NE writes the tax code, blanked.
    Elenco e = ambdope::elencoVuoto(false);
    // The text "IT" is no VAT number, yet it is enough to blank the tax code. Field 002 is still
    // written, and takes the first slot because no 001 comes before it.
    e.righe.push_back(riga({{0, "1"}, {2, "RSSMRA80A01H501U"}, {3, "IT"}, {4, "1"},
                            {5, "01/03/2014"}, {7, "5,00"}, {9, "NE    ."}}));
    e.righe.push_back(riga({{0, "1"}, {2, "RSSMRA80A01H501U"}, {3, "01234567897"},
                            {5, "01/03/2014"}, {7, "5,00"}, {9, "DF    ."}}));
    const std::string d = ambdope::creafiletelematico(fronte(), "2014", "", e).byte.substr(3800);
    EXPECT_EQ(d.substr(89, 24), "NE001002" + std::string(16, ' '));
    // Found by its code, since its slot depends on how many fields the NE operation wrote. Here
    // the tax code stays, though the VAT number is filled in.
    const std::size_t df = d.find("DF001001");
    ASSERT_NE(df, std::string::npos);
    EXPECT_EQ(d.substr(df + 8, 16), "RSSMRA80A01H501U");
}

} // namespace
