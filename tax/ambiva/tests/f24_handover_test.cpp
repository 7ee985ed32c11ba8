// The F24 hand-over record, its file and the command line that starts the F24 program.

#include "tax/ambiva/f24_handover.h"

#include "platform/testing/fixture.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <chrono>
#include <filesystem>

namespace {

using namespace ambiva;

// Follows a hand-over through its steps: leggecontribuente builds a record from the contributor
// file, the sheet, the chosen period and the year; nuovaConsegnaF24 gives a file name;
// scriviConsegnaF24 writes the record under that name; and comandof24 puts the name into the
// command line. The tests on files work in a temporary installation with company 5 and compare raw
// bytes, because the record is read by position. The command and the tribute code are checked
// separately, without any files.
class F24Handover : public ambtest::InstallationTest
{
protected:
    static constexpr int company = 5;
    // The spaces around the bank name and the 70-character note are deliberate: the record must
    // hold the name trimmed and the note cut to 60.
    Prospetto sheet()
    {
        Prospetto p;
        p.box[versato] = "1500";
        p.box[ente] = " BANCA DI PROVA ";
        p.box[nota1] = std::string(70, 'N');
        p.box[dataversamento] = "16/08/2014";
        return p;
    }
    // `text` at `offset` of a 4593-byte record otherwise blank.
    static void put(std::string& record, size_t offset, const std::string& text)
    {
        record.replace(offset, text.size(), text);
    }
};

TEST_F(F24Handover, TheFileHoldsTheContributorTheTributeTheYearAndTheAmountInRecordOrder)
{
    installation().addCompany(company, "AZIENDA CINQUE");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, install().companyFolder(company) + "/ff24"));
    // The lines are in the contributor file's order, which is not the record's: here the birth
    // date precedes the sex and the municipality precedes the street. The twelfth line is longer
    // than its 16-character field, to show the cut.
    writeText(fileContribuente(install(), company),
              {"RSSMRA80A01H501U", "X", "ROSSI", "MARIO", "01011980", "M", "ROMA", "RM", "MILANO",
               "MI", "VIA ROMA 1", "CFCOOBBLIGATO123456", "AB"});
    // The year is passed with spaces around it. It must arrive trimmed, or its digits would start
    // one position after 788.
    const amb::records::RecF24 r =
        leggecontribuente(err, install(), company, sheet(),
                          "Liquidazione trimestrale - 2' trimestre (cod.tributo 6032)", " 2014 ");
    ASSERT_FALSE(err);
    const std::string name = nuovaConsegnaF24(err, install(), company);
    ASSERT_FALSE(name.empty()) << err.description();
    const std::string path = install().companyFolder(company) + "/ff24/" + name;
    ASSERT_TRUE(scriviConsegnaF24(err, path, r));

    // Offsets count from 0, and whatever is not put stays blank. Comparing the whole record
    // therefore also catches a value that spills into a neighbouring field: the note ends at 123,
    // leaving two blanks before the tax code at 125.
    std::string expected(4593, ' ');
    put(expected, 0, "999");
    put(expected, 3, "BANCA DI PROVA");
    put(expected, 63, std::string(60, 'N')); // the first note line, cut to 60
    put(expected, 125, "RSSMRA80A01H501U");
    put(expected, 141, "X");
    put(expected, 201, "ROSSI");
    put(expected, 261, "MARIO");
    put(expected, 321, "M");        // sex before
    put(expected, 322, "01011980"); // the date of birth
    put(expected, 332, "ROMA");
    put(expected, 392, "RM");
    put(expected, 394, "VIA ROMA 1"); // street before
    put(expected, 454, "MILANO");     // the municipality
    put(expected, 514, "MI");
    put(expected, 516, "CFCOOBBLIGATO123"); // cut to 16
    put(expected, 532, "AB");
    put(expected, 548, "6032");
    put(expected, 788, "2014");
    put(expected, 908, "1500");
    put(expected, 3593, "16/08/2014"); // the payment date typed on the sheet
    EXPECT_EQ(readBytes(path), expected);
    // The path handed to the F24 program has no drive and uses backslashes, so it differs from the
    // test installation's path where the file was really written.
    EXPECT_EQ(percorsoConsegnaF24(company, name), "\\ambwin\\ambwin\\ambaz0.005\\ff24\\" + name);
}

// Two desks hand over two periods before either F24 program read its file: each hand-over has
// a file of its own, which keeps its own figures, and the command of each names its own. A
// hand-over's file older than a day is removed by the next; a newer one is left for its F24
// program.
TEST_F(F24Handover, TwoHandOversAtOnceEachHaveTheirOwnFile)
{
    installation().addCompany(company, "AZIENDA CINQUE");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, install().companyFolder(company) + "/ff24"));
    const std::string ff24 = install().companyFolder(company) + "/ff24/";
    // Both old names carry the same date stamp, yet only this file is to be removed. What decides
    // is the file's last write time, set here to 25 hours ago, and not the date in the name.
    const std::string stale = "$$iva-20240101120000-7.f24";
    writeBytes(ff24 + stale, "vecchia");
    const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(25);
    std::filesystem::last_write_time(ff24 + stale, dayAgo);
    const std::string recent = "$$iva-20240101120000-8.f24";
    writeBytes(ff24 + recent, "appena consegnata");

    const amb::launch::Tokens t = amb::launch::defaultTokens();
    struct HandOver
    {
        const char* voce;
        std::string name;
    } handOvers[] = {
        {"Liquidazione trimestrale - 1' trimestre (cod.tributo 6031)", {}},
        {"Liquidazione trimestrale - 2' trimestre (cod.tributo 6032)", {}},
    };
    // Each record is written before the next name is requested, so the second hand-over meets the
    // first one's file already in place. No contributor file was stored: the first pass creates an
    // empty one and the second reads it.
    for (HandOver& h : handOvers) {
        const amb::records::RecF24 r =
            leggecontribuente(err, install(), company, sheet(), h.voce, "2014");
        h.name = nuovaConsegnaF24(err, install(), company);
        ASSERT_FALSE(h.name.empty()) << err.description();
        ASSERT_TRUE(scriviConsegnaF24(err, ff24 + h.name, r));
    }
    EXPECT_NE(handOvers[0].name, handOvers[1].name);
    // Read back only after both writes, so a second hand-over that overwrote the first would show
    // 6032 where 6031 is expected. 548 is the offset of the tribute code.
    for (const HandOver& h : handOvers) {
        SCOPED_TRACE(h.voce);
        EXPECT_EQ(readBytes(ff24 + h.name).substr(548, 4), codiceTributo(h.voce));
        const std::string command = comandof24(t, company, h.name);
        EXPECT_EQ(command.substr(command.size() - h.name.size()), h.name);
    }
    EXPECT_FALSE(std::filesystem::exists(ff24 + stale));
    EXPECT_EQ(readBytes(ff24 + recent), "appena consegnata");
}

// A missing contributor file is not an error: the record comes back with empty personal data, but
// still with the tribute code taken from the period's text. The empty sheet leaves the amount
// blank.
TEST_F(F24Handover, AMissingContributorFileIsMadeWithTwelveEmptyLines)
{
    installation().addCompany(company, "AZIENDA CINQUE");
    vb::Err err;
    const amb::records::RecF24 r = leggecontribuente(
        err, install(), company, Prospetto{}, "Liquidazione annuale (cod.tributo 6099)", "2024");
    ASSERT_FALSE(err);
    std::string lines;
    for (int k = 0; k < 12; ++k)
        lines += "\r\n";
    EXPECT_EQ(readBytes(fileContribuente(install(), company)), lines);
    EXPECT_EQ(r.codicefiscale, "");
    EXPECT_EQ(r.cognome, "");
    EXPECT_EQ(vb::trim(r.erariotributo), "6099");
    EXPECT_EQ(vb::trim(r.erariodebito), "");
}

// Only one space separates the program from its argument. Token, company, mode and path follow
// each other with nothing between them, so a change in the length of one part shifts all that come
// after it.
TEST(F24Command, TheTokenTheCompanyTheModeMAndTheHandOverPath)
{
    const amb::launch::Tokens t = amb::launch::defaultTokens();
    EXPECT_EQ(comandof24(t, 5, "$$iva-20240315102030-42.f24"),
              "\\ambwin\\ambwin\\ambkf24.exe " + t.current +
                  "0050M\\ambwin\\ambwin\\ambaz0.005\\ff24\\$$iva-20240315102030-42.f24");
}

// The last character is the closing bracket: from "(cod.tributo 6001)" the bracket is dropped and
// the four characters before it are kept. An empty text gives an empty code.
TEST(F24Command, TheTributeCodeIsTheFourCharactersBeforeTheLast)
{
    EXPECT_EQ(codiceTributo("Liquidazione mensile - Gennaio (cod.tributo 6001)"), "6001");
    EXPECT_EQ(codiceTributo("Liquidazione trimestrale - Acconto dicembre (cod.tributo 6035)"),
              "6035");
    EXPECT_EQ(codiceTributo(""), "");
}

} // namespace
