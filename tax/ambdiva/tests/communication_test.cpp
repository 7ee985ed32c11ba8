// The rounding of the figures, the balance of the VAT due and the telematic file's fields.
#include "tax/ambdiva/communication.h"
#include "tax/ambdiva/telematic_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ambdiva;

TEST(ArrotondaEuro, AddsFiftyOneCentsAndTakesTheWholeEurosBelow)
{
    struct Case
    {
        double x;
        long long euro;
    };
    // After 0.51 is added, the result goes down to the integer below: 0.49 becomes 1.00 and gives
    // 1, 0.48 becomes 0.99 and gives 0. Below zero, -0.6 becomes -0.09 and gives -1, where cutting
    // off the decimals would give 0.
    const Case cases[] = {{0.49, 1},  {0.48, 0},  {-10.2, -10}, {10.49, 11}, {10.48, 10},
                          {20.6, 21}, {10.3, 10}, {0, 0},       {-0.4, 0},   {-0.6, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(arrotondaeuro(c.x), c.euro) << c.x;
    // A sum whose binary value lies under its decimal one rounds as the decimal.
    EXPECT_EQ(arrotondaeuro(0.1 + 0.1 + 0.1 + 0.09 + 0.1 - 0.0), 1);
}

TEST(CalcolaSaldoIva, PutsThePositiveDifferenceOnItsSideAndEmptiesBothWhenEqual)
{
    struct Case
    {
        std::string esigibile, detratta, debito, credito;
    };
    // A text that is no number counts as zero, as an empty one does, so "abc" against 40 leaves a
    // credit of 40. The balance keeps its decimals: 10.5 is not rounded to whole euros.
    const Case cases[] = {
        {"1200", "1500", "", "300"}, {"1500", "1200", "300", ""}, {"", "", "", ""},
        {"100", "100", "", ""},      {"abc", "40", "", "40"},    {"80", "100", "", "20"},
        {" 10.5", "0", "10.5", ""},
    };
    for (const Case& c : cases) {
        std::array<std::string, numeroImporti> b;
        b[ivaesigibile] = c.esigibile;
        b[ivadetratta] = c.detratta;
        // Both results start with a leftover text, so a case fails if only the side with the
        // balance is written; with 100 against 100 both must be cleared.
        b[ivadebito] = "vecchio";
        b[ivacredito] = "vecchio";
        calcolasaldoiva(b);
        EXPECT_EQ(b[ivadebito], c.debito) << c.esigibile << " " << c.detratta;
        EXPECT_EQ(b[ivacredito], c.credito) << c.esigibile << " " << c.detratta;
    }
}

TEST(NomeContribuente, TakesTheCompanyNameAsTypedElseSurnameAndName)
{
    struct Case
    {
        std::string denominazione, cognome, nome, atteso;
    };
    // A company name made of blanks gives way to the person's name, while a filled one keeps its
    // leading blank. Surname and name are each trimmed and joined by one blank, which remains
    // alone when both are empty.
    const Case cases[] = {
        {" Rossi srl", "X", "Y", " Rossi srl"},
        {"   ", " Rossi ", " Mario", "Rossi Mario"},
        {"", "", "", " "},
    };
    for (const Case& c : cases) {
        DatiComunicazioneIva d;
        d.Text3[contrdenominazione] = c.denominazione;
        d.Text3[contrcognome] = c.cognome;
        d.Text3[contrnome] = c.nome;
        EXPECT_EQ(nomeContribuente(d), c.atteso);
    }
}

// Positions p to q (from 1) of record n (from 1) of the file.
std::string campo(const std::string& file, int record, int p, int q)
{
    // A record takes 1900 characters, line end included: positions 248 to 258 of record 2 start at
    // offset 1900 + 248 - 1 = 2147 and take 11. substr throws when the start lies past the end of
    // the file.
    return file.substr(static_cast<std::size_t>((record - 1) * 1900 + p - 1),
                       static_cast<std::size_t>(q - p + 1));
}

TEST(FileTelematico, AmountsAreRightAlignedOnElevenWithBlanksAndTheLastElevenKept)
{
    struct Case
    {
        std::string box, campo;
    };
    // Blanks around the text are dropped before it is aligned; of twelve digits the leading 1 is
    // lost.
    const Case cases[] = {{"1234", "       1234"},     {"-250", "       -250"},
                          {"123456789012", "23456789012"}, {"", "           "},
                          {"  77 ", "         77"}};
    for (const Case& c : cases) {
        EXPECT_EQ(importoTelematico(c.box), c.campo);
        Comunicazione com;
        com.importi[ivacredito] = c.box;
        com.importi[totaleattive] = c.box;
        const std::string f = creafiletelematico(com, "");
        // The amounts fill positions 248 to 445, eighteen fields of eleven; the first and the last
        // are read here.
        EXPECT_EQ(campo(f, 2, 248, 258), c.campo);
        EXPECT_EQ(campo(f, 2, 435, 445), c.campo);
    }
}

TEST(FileTelematico, CodesDatesAndFlagsTakeTheirFixedForms)
{
    Comunicazione c;
    c.anno = "2014";
    c.dati.Text3[codicecarica] = "1";
    c.dati.Text3[iscrizionecaf] = "123";
    c.dati.Text3[cfsocietadichiarante] = " 123 ";
    c.dati.Text3[dataimpegno] = "05/03/2015";
    c.dati.Text3[contrdenominazione] = " società rossi";
    c.dati.flag[impegnosoggetto] = true;
    c.dati.tipofornitore = tipoIntermediario;
    c.dati.Text2[cffornitore] = "RSSMRA80A01H501U";
    const std::string f = creafiletelematico(c, "01234567897");
    // Three records of 1900; the test stops on another length because campo's offsets depend on
    // it.
    ASSERT_EQ(f.size(), 5700u);
    EXPECT_EQ(campo(f, 1, 16, 22), "IVC1010");
    EXPECT_EQ(campo(f, 1, 23, 38), "RSSMRA80A01H501U");
    EXPECT_EQ(campo(f, 2, 235, 236), "01");
    EXPECT_EQ(campo(f, 2, 237, 247), "00000000123");
    EXPECT_EQ(campo(f, 2, 463, 467), "00123");
    EXPECT_EQ(campo(f, 2, 470, 477), "05032015");
    EXPECT_EQ(campo(f, 2, 468, 469), "01");
    // The tax code passed as second argument is aligned left on sixteen positions: eleven digits,
    // then five blanks.
    EXPECT_EQ(campo(f, 2, 74, 89), "01234567897     ");
    EXPECT_EQ(campo(f, 2, 195, 198), "2014");
    // The name keeps its leading blank and its small letters, in Windows-1252.
    EXPECT_EQ(campo(f, 2, 91, 104), std::string(" societ\xE0 rossi"));
}

TEST(FileTelematico, AnEmptyCommunicationGivesZerosBlanksAndTheFixedRecords)
{
    const std::string f = creafiletelematico(Comunicazione{}, "");
    ASSERT_EQ(f.size(), 5700u);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(campo(f, r, 1898, 1900), "A\r\n");
    EXPECT_EQ(campo(f, 1, 1, 1), "A");
    EXPECT_EQ(campo(f, 1, 16, 22), "IVC1001");
    EXPECT_EQ(campo(f, 1, 522, 529), "00000000");
    EXPECT_EQ(campo(f, 2, 1, 1), "B");
    EXPECT_EQ(campo(f, 2, 90, 90), "0");
    EXPECT_EQ(campo(f, 2, 216, 218), "000");
    EXPECT_EQ(campo(f, 2, 235, 247), "0000000000000");
    EXPECT_EQ(campo(f, 2, 248, 445), std::string(198, ' '));
    EXPECT_EQ(campo(f, 2, 446, 446), "0");
    EXPECT_EQ(campo(f, 2, 463, 469), "0000000");
    // An empty date gives blanks, unlike the codes and flags around it, which give zeros.
    EXPECT_EQ(campo(f, 2, 470, 477), std::string(8, ' '));
    EXPECT_EQ(campo(f, 2, 478, 478), "0");
    EXPECT_EQ(campo(f, 3, 1, 1), "Z");
    EXPECT_EQ(campo(f, 3, 16, 24), "000000001");
    EXPECT_EQ(campo(f, 3, 25, 1897), std::string(1873, ' '));
}

TEST(ControllaCampi, RefusesTheSenderThenTheContributorTaxCodeByName)
{
    struct Case
    {
        std::string fornitore, contribuente, campo;
    };
    // The result names the refused field and is empty when both codes pass. The final X for U and
    // the final 0 for 7 break the check character, while small letters and surrounding blanks are
    // accepted.
    const Case cases[] = {
        {"", "01234567897", "Codice fiscale fornitore"},
        {"RSSMRA80A01H501X", "01234567897", "Codice fiscale fornitore"},
        {"rssmra80a01h501u", "", "Codice fiscale contribuente"},
        {"01234567897", "01234567890", "Codice fiscale contribuente"},
        {" 01234567897 ", "RSSMRA80A01H501U", ""},
    };
    for (const Case& c : cases) {
        Comunicazione com;
        com.dati.Text2[cffornitore] = c.fornitore;
        com.dati.Text3[contrcodicefiscale] = c.contribuente;
        EXPECT_EQ(controllacampi(com), c.campo) << c.fornitore << " / " << c.contribuente;
    }
}

} // namespace
