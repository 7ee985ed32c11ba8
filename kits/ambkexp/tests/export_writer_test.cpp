// The lines of the three layouts and the text of stored numbers, without a window.

#include "kits/ambkexp/export_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ambkexp::Campo;
using ambkexp::Formato;
using ambkexp::TipoFile;

// For records that must be accepted. largo starts at -2, a value the function does not give, so
// finding -1 proves that it was set to "no field too wide".
std::string riga(const Formato& f, const std::vector<Campo>& campi)
{
    std::string r;
    int largo = -2;
    EXPECT_TRUE(ambkexp::rigaEsportazione(f, campi, r, largo));
    EXPECT_EQ(largo, -1);
    return r;
}

// The five characters are, in order, before and after a text, before and after a number, and the
// separator. fissa matters only for the custom layout, which it fills to the widths.
Formato formato(TipoFile tipo, std::array<std::string, 5> caratteri = {" ", " ", " ", " ", " "},
                bool fissa = false)
{
    Formato f;
    f.tipo = tipo;
    f.caratteri = caratteri;
    f.lunghezzaFissa = fissa;
    return f;
}

// Width 9 marks a number, written without quotes and filled with zeros; other widths are texts.
// The blanks around MILANO must be trimmed in each layout.
const std::vector<Campo> rossi = {{"ROSSI", 40}, {" MILANO ", 40}, {"125", 9}};

// A separator of one character is not written after the last field, while a longer one is: ";"
// gives ROSSI;MILANO;125 but ";;" also ends the line. With five blanks, " AB " and " 3 " are
// joined by one more blank.
TEST(ExportWriter, TheThreeLayoutsOfOneRecord)
{
    const struct
    {
        Formato formato;
        std::vector<Campo> campi;
        std::string atteso;
    } cases[] = {
        {formato(TipoFile::Virgola), rossi, "\"ROSSI\",\"MILANO\",125"},
        // A quote inside a text is doubled, a comma stays inside the quotes.
        {formato(TipoFile::Virgola),
         {{"ROSSI \"R\"", 40}, {"A,B", 5}},
         "\"ROSSI \"\"R\"\"\",\"A,B\""},
        {formato(TipoFile::Virgola), {{"", 0}, {"", 0}, {"", 9}}, "\"\",\"\","},
        {formato(TipoFile::Fissa), rossi,
         "ROSSI" + std::string(35, ' ') + "MILANO" + std::string(34, ' ') + "000000125"},
        // Texts cut at their width; a sign stays where it stands.
        {formato(TipoFile::Fissa),
         {{"Nota credito", 10}, {"-1.5", 9}, {"", 0}},
         "Nota credi00000-1.5"},
        // The boxes as the window opens: one blank each.
        {formato(TipoFile::Personalizzato), {{"AB", 5}, {"3", 9}}, " AB   3 "},
        {formato(TipoFile::Personalizzato, {"", "", "", "", ";"}), rossi, "ROSSI;MILANO;125"},
        {formato(TipoFile::Personalizzato, {"", "", "", "", ";;"}), rossi, "ROSSI;;MILANO;;125;;"},
        {formato(TipoFile::Personalizzato, {"'", "'", "<", ">", ""}), rossi,
         "'ROSSI''MILANO'<125>"},
        {formato(TipoFile::Personalizzato, {"", "", "", "", "|"}, true),
         {{"AB", 4}, {"3", 9}},
         "AB  |000000003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(riga(c.formato, c.campi), c.atteso) << c.atteso;
}

TEST(ExportWriter, ANumberWiderThanItsWidthIsRefusedOnlyInTheFixedLayouts)
{
    const std::vector<Campo> campi = {{"ROSSI", 40}, {"12345678901", 9}};
    std::string r;
    int largo = -1;
    EXPECT_FALSE(ambkexp::rigaEsportazione(formato(TipoFile::Fissa), campi, r, largo));
    // The index counts from 0, so 1 is the second field. The line comes back empty even though
    // ROSSI fitted, so no partial record can be written.
    EXPECT_EQ(largo, 1);
    EXPECT_EQ(r, "");
    EXPECT_FALSE(ambkexp::rigaEsportazione(
        formato(TipoFile::Personalizzato, {"", "", "", "", ";"}, true), campi, r, largo));
    EXPECT_EQ(largo, 1);
    EXPECT_EQ(riga(formato(TipoFile::Virgola), campi), "\"ROSSI\",12345678901");
    EXPECT_EQ(riga(formato(TipoFile::Personalizzato, {"", "", "", "", ";"}), campi),
              "ROSSI;12345678901");
}

// At most 15 significant digits are kept, which turns 0.30000000000000004 into .3. A whole number
// of 15 digits is written in full; from 1e15, which needs 16, the exponent form is used. The zero
// before the point is dropped after a minus sign too.
TEST(ExportWriter, TheTextOfStoredNumbers)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0.5, ".5"},
                 {-2, "-2"},
                 {1234.25, "1234.25"},
                 {0, "0"},
                 {1250, "1250"},
                 {-0.25, "-.25"},
                 {0.30000000000000004, ".3"},
                 {1e15, "1E+15"},
                 {2.5e16, "2.5E+16"},
                 {999999999999999, "999999999999999"}};
    for (const auto& c : cases)
        EXPECT_EQ(ambkexp::testonumero(c.value), c.text) << c.text;
}

} // namespace
