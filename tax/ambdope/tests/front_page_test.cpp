// The front page file and the checks of the codes: the 34 lines written and read back (the
// hand-made file of tests/data), a short or damaged file, controllacf by table and the order
// of the front page's checks.
#include "tax/ambdope/code_checks.h"
#include "common/archives/communication_exclusions.h"
#include "common/archives/communication_front_page.h"

#include "platform/testing/fixture.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ambdope::controllacf;
using amb::archives::Frontespizio;
using ambdope::TipoCodice;

const std::string data = AMBDOPE_TEST_DATA;

class FrontPage : public ambtest::InstallationTest
{
};

// A page with each kind of field filled: 24 texts in Text2, five in text and the option numbers.
// "Rossi " keeps its trailing blank and "Città" brings a letter outside ASCII, so both must
// survive the writing and the reading.
Frontespizio esempio()
{
    Frontespizio f;
    f.Text2 = {"01234567897", "", "", "12345678903", "RSSMRA80A01H501U", "620100",
               "info@rossi.it", "02 1234", "", "Rossi ", "Mario", "Roma", "RM", "", "", "1", "",
               "", "", "", "Città Srl", "", "", "12345678903"};
    f.text = {"01/01/1980", "", "", "", "15/02/2015"};
    f.sessofor = 1;
    f.xsessofor = 0;
    f.tipoinvio = 2;
    f.mittente = 1;
    return f;
}

TEST_F(FrontPage, TheFrontPageFileIsWrittenAsItsThirtyFourLinesAndReadBack)
{
    const std::string path = companyFile("ambrelo.tlx");
    vb::Err err;
    ASSERT_TRUE(amb::archives::salvafrontespizio(err, path, esempio()));
    vb::Err e2;
    // The bytes are checked against the hand-made file before the page is read back. A round trip
    // alone would also pass if writer and reader shared the same wrong order of lines.
    EXPECT_EQ(vb::readFile(e2, path), vb::readFile(e2, data + "/frontespizio.tlx"));
    Frontespizio back;
    ASSERT_TRUE(amb::archives::caricafrontespizio(err, path, back));
    const Frontespizio f = esempio();
    EXPECT_EQ(back.Text2, f.Text2);
    EXPECT_EQ(back.text, f.text);
    EXPECT_EQ(back.sessofor, 1);
    EXPECT_EQ(back.tipoinvio, 2);
    EXPECT_EQ(back.mittente, 1);
}

TEST_F(FrontPage, AMissingShortOrDamagedFileReadsItsMissingLinesAsEmpty)
{
    const std::string path = companyFile("ambrelo.tlx");
    vb::Err err;
    Frontespizio f;
    // No page has been stored yet. A missing file counts as a successful read of an empty page,
    // not as an error.
    ASSERT_TRUE(amb::archives::caricafrontespizio(err, path, f));
    EXPECT_EQ(f.Text2[0], "");
    EXPECT_EQ(f.tipoinvio, 0);

    // Five lines: the sixth field and the option lines read empty, not as the fifth line.
    writeText(path, {"A", "B", "C", "D", "1"});
    // The fifth line is "1" on purpose: if the last value read were carried over to the lines that
    // are lacking, sessofor would come back as 1 instead of 0. The same f is loaded again, so a
    // load must also replace what it held.
    ASSERT_TRUE(amb::archives::caricafrontespizio(err, path, f));
    EXPECT_EQ(f.Text2[4], "1");
    EXPECT_EQ(f.Text2[5], "");
    EXPECT_EQ(f.sessofor, 0);

    // A page of full length whose last two lines hold option numbers out of range, one too high
    // and one negative. Both options fall back to 0.
    std::vector<std::string> lines(34, "");
    lines[32] = "3"; // out of Combo2's range
    lines[33] = "-1";
    writeText(path, lines);
    ASSERT_TRUE(amb::archives::caricafrontespizio(err, path, f));
    EXPECT_EQ(f.tipoinvio, 0);
    EXPECT_EQ(f.mittente, 0);
}

TEST_F(FrontPage, ExclusionFlagsAreSetOnlyByLinesThatReadAsOne)
{
    const std::string path = companyFile("ambrelo.ils");
    // Each of the 16 entries takes four lines: entry i has its sales flag at index 4(i-1) and its
    // purchase flag two further on. Entry 3 gives index 8, and entry 12 gives 44 + 2 = 46.
    std::vector<std::string> lines(64, "0");
    lines[8] = "1";   // sales flag of entry 3
    lines[46] = " 1"; // purchase flag of entry 12
    // Entry 1 gets two flags that merely contain a 1, "10" for sales and "x1" for purchases.
    // Neither may exclude it.
    lines[0] = "10";
    lines[2] = "x1";
    writeText(path, lines);
    vb::Err err;
    amb::archives::Esclusioni e;
    ASSERT_TRUE(amb::archives::leggiesclusioni(err, path, e));
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(e.esclude(i, amb::archives::Lato::Vendite), i == 3) << i;
        EXPECT_EQ(e.esclude(i, amb::archives::Lato::Acquisti), i == 12) << i;
    }
    ASSERT_TRUE(amb::archives::salvaesclusioni(err, path, e));
    // Saving writes the flags afresh instead of copying the lines read: " 1" becomes "1", while
    // "10" and "x1" become "0".
    std::vector<std::string> saved(64, "0");
    saved[8] = "1";
    saved[46] = "1";
    EXPECT_EQ(readText(path), saved);
    // A short file excludes nothing it does not hold.
    writeText(path, {"1"});
    // The one line present is the sales flag of entry 1. Its purchase flag would be the third
    // line, so it reads as not set.
    ASSERT_TRUE(amb::archives::leggiesclusioni(err, path, e));
    EXPECT_TRUE(e.esclude(1, amb::archives::Lato::Vendite));
    EXPECT_FALSE(e.esclude(1, amb::archives::Lato::Acquisti));
}

TEST(CodeChecks, TaxCodesAndVatNumbersByLengthAndCheckCharacter)
{
    const struct
    {
        TipoCodice tipo;
        const char* codice;
        // 1 for a right code, 0 for a wrong check character, -1 for a wrong length and -2 for an
        // empty or blank code. Case and outer blanks do not matter for a tax code, which may also
        // be an 11-digit number. For 01234567897 the odd places add up to 20 and the doubled even
        // places, less 9 when above 9, to 23. From 43 to the next ten is 7, the last digit.
        int atteso;
    } casi[] = {
        {TipoCodice::CodiceFiscale, "RSSMRA80A01H501U", 1},
        {TipoCodice::CodiceFiscale, " rssmra80a01h501u ", 1},
        {TipoCodice::CodiceFiscale, "RSSMRA80A01H501A", 0},
        {TipoCodice::CodiceFiscale, "01234567897", 1},
        {TipoCodice::CodiceFiscale, "01234567890", 0},
        {TipoCodice::CodiceFiscale, "RSSMRA80A01H", -1},
        {TipoCodice::CodiceFiscale, "   ", -2},
        {TipoCodice::CodiceFiscale, "", -2},
        {TipoCodice::PartitaIva, "01234567897", 1},
        {TipoCodice::PartitaIva, "01234567890", 0},
        {TipoCodice::PartitaIva, "RSSMRA80A01H501U", -1},
        {TipoCodice::PartitaIva, "012345678970", -1},
        {TipoCodice::PartitaIva, "", -2},
    };
    for (const auto& c : casi)
        EXPECT_EQ(controllacf(c.tipo, c.codice), c.atteso) << c.codice;
}

TEST(CodeChecks, TheFrontPageNamesItsFirstWrongCodeInTheirOrder)
{
    // A page that passes, the base for the cases below. Fields 0 and 4 hold 11-digit numbers
    // although they are tax codes, which is allowed.
    Frontespizio f;
    f.Text2[0] = "01234567897";
    f.Text2[23] = "RSSMRA80A01H501U";
    f.Text2[3] = "12345678903";
    f.Text2[4] = "12345678903";
    EXPECT_EQ(ambdope::controllafrontespizio(f), "");
    // Each case spoils one field. Field 3 gets a tax code that is right in itself but is refused
    // there because that field wants a VAT number.
    const struct
    {
        int campo;
        const char* valore;
        const char* nome;
    } casi[] = {
        {0, "", "Codice fiscale fornitore della comunicazione fiscale"},
        {23, "RSSMRA80A01H501A", "Codice fiscale soggetto obbligato"},
        {3, "RSSMRA80A01H501U", "Partita iva soggetto cui si riferisce la comunicazione"},
        {4, "123", "Codice fiscale soggetto cui si riferisce la comunicazione"},
    };
    for (const auto& c : casi) {
        // A fresh copy for each case, so that the field spoiled before is right again and the name
        // returned belongs to this one.
        Frontespizio g = f;
        g.Text2[static_cast<std::size_t>(c.campo)] = c.valore;
        EXPECT_EQ(ambdope::controllafrontespizio(g), c.nome);
    }
    // On an empty page the supplier's code, checked first, gives the name returned.
    Frontespizio tutti;
    EXPECT_EQ(ambdope::controllafrontespizio(tutti),
              "Codice fiscale fornitore della comunicazione fiscale");
}

} // namespace
