// The pieces of the start-up: the argument text, the number and colour forms of the print
// file, the installed fonts, the font names of a print file and the company's settings.

#include "pdf/ambxpdf/program/comandopdf.h"
#include "pdf/ambxpdf/program/installed_fonts.h"
#include "pdf/ambxpdf/program/print_values.h"
#include "pdf/ambxpdf/program/program.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace ambxpdf;

// Three commas are the least a complete text needs: the first case has three and gets an empty
// background, while the case with two leaves all the fields empty and complete false, not partly
// filled. Only the first field keeps its outer blanks; the others are trimmed. Commas behind the
// fourth belong to the background path, so "a,b.pdf" stays whole.
TEST(ComandoPdf, FieldsAreSplitAtTheFirstFourCommas)
{
    struct Case
    {
        const char* text;
        ComandoPdf expected;
    };
    const Case cases[] = {
        {"***,c:\\ambdoc.rto,\\ambwin\\pdf\\r.pdf, ***",
         {"***", "c:\\ambdoc.rto", "\\ambwin\\pdf\\r.pdf", "***", "", true}},
        {" \\ambwin\\ambwin\\ambaz0.001\\ambrelo.lxf , c:\\ambdoc.rto ,  , rossi@x.it , "
         "\\sfondi\\a,b.pdf ",
         {" \\ambwin\\ambwin\\ambaz0.001\\ambrelo.lxf ", "c:\\ambdoc.rto", "", "rossi@x.it",
          "\\sfondi\\a,b.pdf", true}},
        {"***,c:\\ambdoc.rto,x.pdf", {"", "", "", "", "", false}},
        {"", {"", "", "", "", "", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ComandoPdf got = splitComandoPdf(c.text);
        EXPECT_EQ(got.emailTextPath, c.expected.emailTextPath);
        EXPECT_EQ(got.printFilePath, c.expected.printFilePath);
        EXPECT_EQ(got.pdfPath, c.expected.pdfPath);
        EXPECT_EQ(got.recipient, c.expected.recipient);
        EXPECT_EQ(got.backgroundPath, c.expected.backgroundPath);
        EXPECT_EQ(got.complete, c.expected.complete);
    }
}

// A comma counts as the decimal sign just as a point does, reading stops at the first character
// that does not fit, so " 4,5cm" is 4.5, and text without a leading number is 0.
TEST(PrintValues, NumbersReadTheirDecimalsWithAPointOrAComma)
{
    const std::pair<const char*, double> cases[] = {
        {" 150 ", 150}, {" 2,5 ", 2.5}, {" 12.75 ", 12.75}, {"-3,25 ", -3.25},
        {"", 0},        {"abc", 0},     {" 4,5cm", 4.5},    {" 16777215 ", 16777215},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(numero(text), value) << text;
    // The largest float is about 3.4e38, so 1e39 has no single-precision value and must come back
    // empty rather than as infinity.
    EXPECT_FALSE(toSingle(1e39).has_value());
    EXPECT_EQ(toSingle(29.7).value(), 29.7f);
}

// The expected value is asked of vb::val itself, so numero is tied to that function and not to
// figures written here. The list mixes plain whole numbers with tabs, inner blanks, exponents and
// a hexadecimal form, because a shortcut for simple numbers must not change the result for the
// others.
TEST(PrintValues, WholeNumbersReadAsTheLanguageReadsThem)
{
    // Lines without a comma read as vb::val reads them, whole numbers between blanks included.
    const char* const texts[] = {
        " 10 ",   "10",       "-3 ",  "  007  ", "-0 ",  "0",    " 123456789012345 ",
        " 1234567890123456 ", "\t5 ", " 5\t",    "5 x",  " - 5 ", "+5",  " 5e2 ",
        " 5 6 ",  " 5d1",     "&H10", " 12 34", "-",    "  ",   " 5\n",
    };
    for (const char* text : texts) {
        const double expected = vb::val(text);
        EXPECT_EQ(numero(text), expected) << "'" << text << "'";
        // Negative and positive zero compare equal, so the line above cannot tell "-0" from "0";
        // the sign bit can.
        EXPECT_EQ(std::signbit(numero(text)), std::signbit(expected)) << "'" << text << "'";
    }
}

// The lowest byte is red and the third is blue, the reverse of the text's order: 0x123456 holds
// red 56, green 34, blue 12 and gives "#563412". The top byte is ignored, so -16777216, which is
// 0xFF000000, is black.
TEST(PrintValues, ColoursBecomeRedGreenBlue)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {255, "#FF0000"},      {0, "#000000"},  {16711680, "#0000FF"},  {12632256, "#C0C0C0"},
        {0x123456, "#563412"}, {-1, "#FFFFFF"}, {-16777216, "#000000"}, {0x7F123456, "#563412"},
    };
    for (const auto& [colour, text] : cases)
        EXPECT_EQ(convertecolore(colour), text) << colour;
}

TEST(InstalledFonts, NamesAndLookup)
{
    EXPECT_EQ(nomefont("Arial Bold (TrueType)"), "Arial Bold");
    EXPECT_EQ(nomefont(" Verdana "), " Verdana ");
    // The explicit length 12 carries the null and the two characters behind it into the string;
    // built from the bare literal, it would end at the null and the test would prove nothing.
    EXPECT_EQ(troncanullo(std::string("arial.ttf\0xx", 12)), "arial.ttf");

    const FontLister lister = [] {
        return std::vector<InstalledFont>{{"Arial (TrueType)", "/f/arial.ttf"},
                                          {"Arial Bold (TrueType)", "/f/arialbd.ttf"},
                                          {"Senza percorso", "relativo.ttf"},
                                          {"Arial (TrueType)", "/f/arial2.ttf"}};
    };
    const std::vector<InstalledFont> table = elencafonts(lister);
    // Four rows go in and three come out. The lookups below ignore case and outer blanks, find the
    // first of the two Arial files, and answer "*" for a name not in the table.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].name, "Arial Bold");
    EXPECT_EQ(filefont(table, " arial "), "/f/arial.ttf");
    EXPECT_EQ(filefont(table, "ARIAL BOLD"), "/f/arialbd.ttf");
    EXPECT_EQ(filefont(table, "Verdana"), "*");

    // Past the limit, each further font replaces the last row.
    const std::vector<InstalledFont> many = elencafonts([] {
        std::vector<InstalledFont> v;
        for (std::size_t i = 0; i < maxInstalledFonts + 2; ++i)
            v.push_back({"F" + std::to_string(i), "/f/" + std::to_string(i) + ".ttf"});
        return v;
    });
    ASSERT_EQ(many.size(), maxInstalledFonts);
    // The names run from F0 to F(max + 1), two more than fit, so the last row must hold the very
    // last name while the table keeps its size.
    EXPECT_EQ(many.back().name, "F" + std::to_string(maxInstalledFonts + 1));
}

// The tool's own listing is the reference where it is available. Both sides are gathered in sets,
// so order and repeated files do not matter.
TEST(InstalledFonts, FontconfigListsTrueTypeFilesThatExist)
{
    const std::vector<InstalledFont> fonts = listTrueTypeFonts();
    // Every first face of a TrueType file the system lists, and only those.
    if (ambtest::useTool("fc-list")) {
        const ambtest::CommandOutput listed =
            ambtest::runCommand("fc-list --format '%{index}|%{fontformat}|%{file}\\n'");
        ASSERT_EQ(listed.status, 0);
        std::set<std::string> expected, got;
        for (const std::string& line : listed.lines) {
            // Index 0 keeps the first face of a file. The length test asks for at least one
            // character before the extension, and the extension is compared in capitals.
            const std::string face = "0|TrueType|";
            if (line.rfind(face, 0) == 0 && line.size() > face.size() + 4 &&
                vb::ucase(line.substr(line.size() - 4)) == ".TTF")
                expected.insert(line.substr(face.size()));
        }
        for (const InstalledFont& f : fonts)
            got.insert(f.file);
        EXPECT_EQ(got, expected);
    }
    // With an empty list the loop below would pass without having checked anything.
    AMB_NEED(fonts.empty() ? "a TrueType font (fonts-dejavu-core)" : "");
    for (const InstalledFont& f : fonts) {
        EXPECT_FALSE(f.name.empty());
        EXPECT_TRUE(vb::fileExists(f.file)) << f.file;
        EXPECT_EQ(f.file.substr(f.file.size() - 4), ".ttf");
    }
}

// Each test writes its input files below the installation folder, runs a whole Program on an
// argument text and then reads the state the program holds. The host is a member of the fixture,
// so it outlives the program a test keeps in a local variable.
class StartUp : public ambtest::InstallationTest
{
protected:
    // The font lister returns nothing, so results do not depend on the fonts of the machine the
    // tests run on.
    std::unique_ptr<Program> runOn(const std::string& args)
    {
        auto p = std::make_unique<Program>(host, install(), args,
                                           [] { return std::vector<InstalledFont>{}; });
        p->run();
        return p;
    }
    std::string printFile() const { return install().resolve("c:\\ambdoc.rto"); }
    void SetUp() override
    {
        host.setAutoAcknowledge(true);
        vb::Err err;
        EXPECT_TRUE(vb::makeFolders(err, install().pdfFolder()));
    }
    ambtest::HeadlessHost host;
};

// Names are compared with their case, so "Arial" and "ARIAL" take two rows and the second "Arial"
// none. With Font0 to Font48 that makes 51 different names for 50 rows.
TEST_F(StartUp, FontNamesOfThePrintFileAreCollectedAsWrittenUpToFifty)
{
    std::string rto = "#FILEFORMAT=ZUL-RTO\r\n";
    auto text = [&](const std::string& font) {
        rto += " 3 \r\n 10 \r\n 10 \r\n 0 \r\n 0 \r\n 10 \r\n 0 \r\nx\r\n" + font +
               "\r\n 0 \r\n 0 \r\n";
    };
    text("Arial");
    text("ARIAL");
    text("Arial");
    // This record has the same eleven lines as the others but begins with 1 instead of 3. Its
    // "Arial Nascosto" must not be collected, which is why Font0 directly follows "ARIAL" in the
    // third row.
    rto += " 1 \r\n 1 \r\n 1 \r\n 2 \r\n 2 \r\n 0 \r\n 0 \r\n\r\nArial Nascosto\r\n 1 \r\n 0 \r\n";
    for (int i = 0; i < 49; ++i)
        text("Font" + std::to_string(i));
    writeBytes(printFile(), rto);
    auto p = runOn("***,c:\\ambdoc.rto,,***");
    const std::vector<FontRow>& fonts = p->fonts();
    ASSERT_EQ(fonts.size(), maxPrintFonts);
    EXPECT_EQ(fonts[0].name, "Arial");
    EXPECT_EQ(fonts[1].name, "ARIAL");
    EXPECT_EQ(fonts[2].name, "Font0");
    // The 51st name replaced the 50th.
    EXPECT_EQ(fonts[49].name, "Font48");
    // Standard families keep their writer names; a font not installed is drawn as Arial.
    EXPECT_EQ(fonts[0].alias, "Arial");
    // Font0 is not installed, since the lister of runOn is empty.
    EXPECT_EQ(fonts[2].alias, "Arial");
}

TEST_F(StartUp, FontNamesWithOtherThanAsciiBytesAreCollectedAsTheirText)
{
    // "Café" as the print file holds it (Windows-1252) and its UTF-8 text.
    const std::string stored = "Caf\xE9", text = "Caf\xC3\xA9";
    std::string rto = "#FILEFORMAT=ZUL-RTO\r\n";
    // Four records give three rows: the repeated Windows-1252 name is taken once, which shows that
    // names are compared after conversion in the same way for each.
    for (const std::string& font : {stored, stored, std::string("Arial"), text})
        rto += " 3 \r\n 10 \r\n 10 \r\n 0 \r\n 0 \r\n 10 \r\n 0 \r\nx\r\n" + font +
               "\r\n 0 \r\n 0 \r\n";
    writeBytes(printFile(), rto);
    auto p = runOn("***,c:\\ambdoc.rto,,***");
    const std::vector<FontRow>& fonts = p->fonts();
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0].name, text);
    EXPECT_EQ(fonts[1].name, "Arial");
    // The UTF-8 bytes read as Windows-1252 are another name.
    EXPECT_EQ(fonts[2].name, vb::fromCp1252(text));
}

TEST_F(StartUp, CompanySettingsAreReadOnlyFromACompanyFolder)
{
    std::vector<std::string> settings(84);
    settings[80] = "1";
    settings[1] = "copia@ditta.it";
    writeText(companyFile("ambrelo.pdf"), settings);
    writeText(companyFile("ambrelo.lxf"), {"Fattura n. 3", "Gentile cliente,", "saluti."});
    // A settings file outside the company folders that a crafted path would reach.
    writeText(install().resolve("\\ambwin\\ambrelo.pdf"), {"X", "fuori@x.it"});
    writeText(install().resolve("\\ambwin\\ambrelo.lxf"), {"Oggetto fuori"});

    struct Case
    {
        std::string field1;
        bool settingsRead;
        const char* subject;
    };
    // The settings and the message text are decided separately: the fourth case reads the settings
    // of the company folder, yet its subject comes from the file that the whole path leads to.
    const Case cases[] = {
        {"\\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxf", true, "Fattura n. 3"},
        {companyFile("ambrelo.lxf"), true, "Fattura n. 3"},
        {"\\ambwin\\ambwin\\..\\ambaz0.000\\ambrelo.lxf", false, ""},
        // The company folder is the path's first 26 characters: a real one here.
        {"\\ambwin\\ambwin\\ambaz0.000\\..\\..\\ambrelo.lxf", true, "Oggetto fuori"},
        // A path of this computer is used as given, but below the installation's root, which
        // the program holds, a ".." is refused: no text is read.
        {install().programFolder() + "/ambaz0.000/../../ambrelo.lxf", false, ""},
        {"***", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field1);
        writeBytes(printFile(), "#FILEFORMAT=ZUL-RTO\r\n");
        auto p = runOn(c.field1 + ",c:\\ambdoc.rto,,***");
        EXPECT_EQ(p->pdfSettings()[20].first, c.settingsRead ? "1" : "");
        EXPECT_EQ(p->pdfSettings()[0].second, c.settingsRead ? "copia@ditta.it" : "");
        EXPECT_EQ(p->subject(), c.subject);
        // The subject is a plain character pointer; it is made a string so that the text is
        // compared and not the address. The body is the lines after the first, each ended by a
        // carriage return and line feed.
        if (std::string(c.subject) == "Fattura n. 3") {
            EXPECT_EQ(p->body(), "Gentile cliente,\r\nsaluti.\r\n");
        }
    }
}

} // namespace
