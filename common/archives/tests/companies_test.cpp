/*
 * Checks the list of companies (ambrelo.azi), the company header (ambrelo.int), the global
 * settings (ambrelo.eur) and createCompany, which brings list and header together. createCompany
 * takes the lowest free code from the list, fills the company's folder with its first files,
 * enters the company in the list and puts its code in ambrelo.uso. A missing list means a first
 * company, while a list that is there but cannot be read has to stop the creation before anything
 * is written. The readers therefore report in two ways, by their result and by the error object,
 * and the tests look at both.
 */
#include "common/archives/companies.h"
#include "common/archives/company_creation.h"
#include "common/archives/global_settings.h"

#include "platform/testing/fixture.h"
#include "platform/testing/planted_pipe.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace amb::archives;

// A line holds the name in 200 places with the year right behind it, and a lone "*" marks a free
// code. split can only tell a year by its position, so a line without the full name field has
// none.
TEST(CompanyLines, MakeSplitAndBox)
{
    // Fills the name field exactly; the "XYZ" added below has to be cut off, or the year would no
    // longer start at place 201.
    const std::string exact200(200, 'N');
    struct Case
    {
        std::string line;
        bool free;
        std::string name;
        std::string year;
    };
    const Case cases[] = {
        {"*", true, "", ""},
        {CompaniesList::makeLine("ROSSI SRL", " 2026 "), false, "ROSSI SRL", "2026"},
        {CompaniesList::makeLine(exact200 + "XYZ", "2025"), false, exact200, "2025"},
        // A quick duplicate has no year: the whole line is the name.
        {"Copia di ROSSI SRL", false, "Copia di ROSSI SRL", ""},
        // An empty name: 200 blanks and the year trim to 4 characters, so no year is found.
        {CompaniesList::makeLine("", "2024"), false, std::string(200, ' ') + "2024", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        CompanyLine split = CompaniesList::split(c.line);
        EXPECT_EQ(split.free, c.free) << c.line;
        EXPECT_EQ(split.name, c.name) << c.line;
        EXPECT_EQ(split.year, c.year) << c.line;
    }
    EXPECT_EQ(vb::len(CompaniesList::makeLine(exact200, "2024")), 204);

    // The code is shown with three digits, so 7 becomes "007"; the year goes to a field of its
    // own.
    CompanyBox box = CompaniesList::box(7, CompaniesList::makeLine("ROSSI SRL", "2026"));
    EXPECT_EQ(box.selazienda, "007 ROSSI SRL");
    EXPECT_EQ(box.selazienda2, "2026");
    CompanyBox copy = CompaniesList::box(991, "Copia di ROSSI SRL");
    EXPECT_EQ(copy.selazienda, "991 Copia di ROSSI SRL");
    EXPECT_EQ(copy.selazienda2, "");
    // The code becomes the extension of the folder name, filled up to three digits: 12 gives
    // ".012".
    EXPECT_EQ(companyFolderName(12), "ambaz0.012");
}

// Adds nothing to its base, but GoogleTest wants one fixture class for each suite name, and
// NewCompany needs helpers of its own.
class CompanyFiles : public ambtest::InstallationTest
{
};

TEST_F(CompanyFiles, ListReadWriteAndTheLowestFreeCode)
{
    CompaniesList list;
    vb::Err err;
    ASSERT_TRUE(list.read(err, programFile("ambrelo.azi")));
    // The test installation already has company 000, so the search starts to succeed at 1.
    EXPECT_FALSE(list.isFree(0));
    EXPECT_EQ(list.firstFree(), 1);
    list.setLine(1, ""); // an empty line is a company, never a free code
    EXPECT_EQ(list.firstFree(), 2);
    // The search can be kept to a range: 2 is free as well, but lies below 991.
    EXPECT_EQ(list.firstFree(991, 999), 991);
    ASSERT_TRUE(list.write(programFile("ambrelo.azi")));
    std::vector<std::string> lines = installation().readText(programFile("ambrelo.azi"));
    // The list is written with a line for every code from 0 to 999, because a company is found by
    // its line number.
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[999], "*");

    // A short list counts as incomplete.
    installation().writeText(programFile("ambrelo.azi"), {"*", "*"});
    CompaniesList shortList;
    // The result is false but the error stays clear: that is how a caller tells a short list from
    // one that could not be read.
    EXPECT_FALSE(shortList.read(err, programFile("ambrelo.azi")));
    EXPECT_FALSE(err);

    // No list yet: every code free, nothing to say.
    vb::Err none;
    EXPECT_TRUE(vb::deleteFile(none, programFile("ambrelo.azi")));
    CompaniesList missing;
    EXPECT_FALSE(missing.read(none, programFile("ambrelo.azi")));
    EXPECT_FALSE(none);
    // After a read that found no file the codes are all free, 000 included, which is what the
    // first company relies on.
    EXPECT_EQ(missing.firstFree(), 0);
}

TEST_F(CompanyFiles, HeaderOfSeventeenLinesAndTheOlderOrder)
{
    CompanyHeader header;
    for (size_t i = 0; i < header.lines.size(); ++i)
        header.lines[i] = " riga " + std::to_string(i + 1);
    header.anno = " 2026 ";
    ASSERT_TRUE(header.write(companyFile("ambrelo.int")));
    std::vector<std::string> lines = installation().readText(companyFile("ambrelo.int"));
    ASSERT_EQ(lines.size(), 17u);
    // The leading blank of a line is kept, while the year is trimmed.
    EXPECT_EQ(lines[0], " riga 1");
    EXPECT_EQ(lines[16], "2026");
    CompanyHeader back;
    ASSERT_TRUE(back.read(companyFile("ambrelo.int")));
    EXPECT_EQ(back.lines, header.lines);
    EXPECT_EQ(back.anno, "2026");

    // Older order: 6 VAT number, 7 fiscal code, 8 telephone, 9 fax, 10 dropped.
    installation().writeText(companyFile("ambrelo.int"),
                             {"Nome", "Via", "Citta", "Via2", "Citta2", "IVA", "CF", "TEL", "FAX",
                              "VECCHIA", "CCIAA", "TRIB", "N1"});
    // This file has thirteen lines and no year, so the lines have to be moved to their present
    // places and the year stays empty.
    CompanyHeader older;
    ASSERT_TRUE(older.read(companyFile("ambrelo.int")));
    EXPECT_EQ(older.lines[CompanyHeader::Telefono], "TEL");
    EXPECT_EQ(older.lines[CompanyHeader::Fax], "FAX");
    // The older order has no e-mail line; the dropped "VECCHIA" must not slip into this field.
    EXPECT_EQ(older.lines[CompanyHeader::Email], "");
    EXPECT_EQ(older.lines[CompanyHeader::CodiceFiscale], "CF");
    EXPECT_EQ(older.lines[CompanyHeader::PartitaIva], "IVA");
    EXPECT_EQ(older.lines[CompanyHeader::Cciaa], "CCIAA");
    EXPECT_EQ(older.lines[CompanyHeader::Note1], "N1");
    EXPECT_EQ(older.anno, "");
}

// A file with fewer than five lines is ignored as a whole, because a rate taken from it could end
// up beside a default currency it does not belong to.
TEST_F(CompanyFiles, GlobalSettingsTakeTheirDefaultsTogether)
{
    struct Case
    {
        std::vector<std::string> lines;
        bool write;
        std::vector<std::string> expected;
    };
    // In the second case "0", "1000" and "LIT" are all given up for the defaults. In a full file
    // the first line is reduced to "0" or "1": "2" becomes "1", while "" and "si", which are no
    // numbers, become "0".
    const Case cases[] = {
        {{}, false, {"1", "1936.27", "ITL", "EUR", "2"}},
        {{"0", "1000", "LIT"}, true, {"1", "1936.27", "ITL", "EUR", "2"}},
        {{"0", "1936.27", "ITL", "EURO", "4"}, true, {"0", "1936.27", "ITL", "EURO", "4"}},
        {{"2", "1936.27", "ITL", "EUR", "3"}, true, {"1", "1936.27", "ITL", "EUR", "3"}},
        {{"", "1936.27", "ITL", "EUR", "3"}, true, {"0", "1936.27", "ITL", "EUR", "3"}},
        {{"si", "1936.27", "ITL", "EUR", "5"}, true, {"0", "1936.27", "ITL", "EUR", "5"}},
    };
    for (const Case& c : cases) {
        vb::Err err;
        static_cast<void>(vb::deleteFile(err, programFile("ambrelo.eur"))); // none at first
        // The first deletion finds no file and may leave an error, which the check after the read
        // would take for its own.
        err.clear();
        if (c.write)
            installation().writeText(programFile("ambrelo.eur"), c.lines);
        GlobalSettings s;
        s.read(programFile("ambrelo.eur"), err);
        EXPECT_FALSE(err) << "a missing or short file is no failure";
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<std::string>{s.euro, s.lirePerEuro, s.vecchiaValuta, s.valutaEuro,
                                            s.decimaliPrezzi}),
                  c.expected)
            << (c.lines.empty() ? "missing" : c.lines[0]);
    }
    // A file that is there and cannot be read is a failure for the caller, not the defaults.
    {
        // A folder under the file's name: the path exists, but it cannot be read as a file.
        ambtest::FolderInPlace folder(programFile("ambrelo.eur"));
        vb::Err err;
        GlobalSettings unread;
        EXPECT_FALSE(unread.read(programFile("ambrelo.eur"), err));
        ASSERT_TRUE(err);
        EXPECT_EQ(err.file(), programFile("ambrelo.eur"));
        err.dismiss("seen by the test");
        folder.restore();
    }
    // The three fields left alone are written with the values a new object starts with, the same
    // as the defaults above.
    GlobalSettings s;
    s.valutaEuro = "EUR";
    s.decimaliPrezzi = "3";
    ASSERT_TRUE(s.write(programFile("ambrelo.eur")));
    EXPECT_EQ(installation().readText(programFile("ambrelo.eur")),
              (std::vector<std::string>{"1", "1936.27", "ITL", "EUR", "3"}));
}

// Date and time are fixed, so that the names createCompany derives from them can be written out in
// the tests.
class NewCompany : public ambtest::InstallationTest
{
protected:
    CompanyHeader header(const std::string& name)
    {
        CompanyHeader h;
        h.lines[CompanyHeader::Denominazione] = name;
        h.lines[CompanyHeader::SedeCitta] = "Milano";
        h.anno = "2026";
        return h;
    }
    // The year differs from the header's 2026 on purpose: the files amb2027.cor and amb2027.crr
    // follow today's date, while list and header keep 2026. Using one for the other would show.
    const vb::Date today = vb::Date::fromDmy(1, 1, 2027);
    // One-digit hour, minute and second show whether they are filled up with zeros, as in
    // "090507".
    const vb::TimeOfDay now{9, 5, 7};
};

TEST_F(NewCompany, FilesHaveTheirLengthsAndContents)
{
    auto code = createCompany(install(), header("NUOVA SRL"), today, now);
    ASSERT_EQ(code, 1); // 000 is taken by the test installation
    struct Case
    {
        const char* name;
        size_t length;
    };
    // The files have their full length from the start, number of records times record size: 372 *
    // 104 = 38688 bytes, 9999 * 40 = 399960 and 999 * 170 = 169830.
    for (Case c :
         {Case{"ambrelo.tot", 600}, Case{"amb2027.cor", 372 * 104}, Case{"amb2027.crr", 372 * 104},
          Case{"ambrelo.mas", 9999 * 40}, Case{"ambrelo.aut", 999 * 170}}) {
        EXPECT_EQ(installation().readBytes(companyFile(c.name, 1)).size(), c.length) << c.name;
    }
    EXPECT_EQ(installation().readBytes(companyFile("ambrelo.tot", 1)), std::string(600, '\0'));
    const std::string cor = installation().readBytes(companyFile("amb2027.cor", 1));
    // An empty record is not of one kind of byte: its first 64 bytes are zero and the last 40 are
    // blanks.
    EXPECT_EQ(cor.substr(0, 104), std::string(64, '\0') + std::string(40, ' '));
    EXPECT_EQ(installation().readBytes(companyFile("ambrelo.mas", 1)), std::string(9999 * 40, ' '));
    const std::string aut = installation().readBytes(companyFile("ambrelo.aut", 1));
    EXPECT_EQ(aut.substr(0, 78), std::string(78, ' ')); // 30 + 40 + the first text of 8
    EXPECT_EQ(aut.substr(78, 2), std::string(2, '\0'));
    // After 30 + 40 bytes, ten groups of 8 blanks and two zero bytes fill the record: 70 + 10 * 10
    // = 170. These checks look at the first group and the last.
    EXPECT_EQ(aut.substr(160, 10), std::string(8, ' ') + std::string(2, '\0'));
    // Still the full first content; CodeTables cuts it to 930 lines only when it writes the tables
    // back.
    EXPECT_EQ(installation().readText(companyFile("ambrelo.tab", 1)).size(), 5640u);
    std::vector<std::string> intLines = installation().readText(companyFile("ambrelo.int", 1));
    ASSERT_EQ(intLines.size(), 17u);
    EXPECT_EQ(intLines[0], "NUOVA SRL");
    EXPECT_EQ(intLines[16], "2026");

    std::vector<std::string> list = installation().readText(programFile("ambrelo.azi"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list[1], CompaniesList::makeLine("NUOVA SRL", "2026"));
    // The code stands here as a plain number, without the leading zeros of the folder name.
    EXPECT_EQ(installation().readText(programFile("ambrelo.uso")), (std::vector<std::string>{"1"}));
}

TEST_F(NewCompany, FirstCompanyOnAnEmptyDriveRoot)
{
    vb::Err err;
    // Takes away the program folder with its list, so createCompany has to make the folder as well
    // as the files.
    EXPECT_TRUE(vb::removeFolderTree(err, install().programFolder()));
    auto code = createCompany(install(), header("PRIMA SPA"), today, now);
    ASSERT_EQ(code, 0);
    std::vector<std::string> list = installation().readText(programFile("ambrelo.azi"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list[0], CompaniesList::makeLine("PRIMA SPA", "2026"));
    // The other 999 codes must be marked free, not left empty, since an empty line counts as a
    // company.
    for (size_t i = 1; i < list.size(); ++i)
        ASSERT_EQ(list[i], "*");
    EXPECT_EQ(installation().readText(programFile("ambrelo.uso")), (std::vector<std::string>{"0"}));
    for (const char* name : {"ambrelo.tot", "amb2027.cor", "amb2027.crr", "ambrelo.mas",
                             "ambrelo.aut", "ambrelo.tab", "ambrelo.int"})
        EXPECT_TRUE(installation().exists(companyFile(name))) << name;
}

TEST_F(NewCompany, ANewCompanyOnADeletedCodeDoesNotInheritItsFiles)
{
    installation().addCompany(1, "VECCHIA SRL");
    // Two kinds of leftovers: ambrelo.cli is no file of a new company and would simply stay, with
    // the old company's data in it, while ambrelo.tot is written anew and must not keep its old 12
    // bytes.
    installation().writeBytes(companyFile("ambrelo.cli", 1), std::string(752, 'X'));
    installation().writeBytes(companyFile("ambrelo.tot", 1), std::string(12, '\x05'));
    CompaniesList list;
    vb::Err err;
    ASSERT_TRUE(list.read(err, programFile("ambrelo.azi")));
    list.setLine(1, "*"); // the company is deleted: its folder stays on disk
    EXPECT_TRUE(list.write(programFile("ambrelo.azi")));

    auto code = createCompany(install(), header("NUOVA SRL"), today, now);
    ASSERT_EQ(code, 1);
    EXPECT_FALSE(installation().exists(companyFile("ambrelo.cli", 1)));
    EXPECT_EQ(installation().readBytes(companyFile("ambrelo.tot", 1)), std::string(600, '\0'));
    // The old folder is renamed, not deleted: its name is followed by "-eliminata-", the date and
    // the time, here 1 January 2027 at 09:05:07.
    const std::string aside = install().programFolder() + "/ambaz0.001-eliminata-20270101-090507";
    EXPECT_EQ(installation().readBytes(aside + "/ambrelo.cli"), std::string(752, 'X'));

    // Once more on the same code in the same second: a second name, nothing overwritten.
    ASSERT_TRUE(list.read(err, programFile("ambrelo.azi")));
    list.setLine(1, "*");
    EXPECT_TRUE(list.write(programFile("ambrelo.azi")));
    ASSERT_EQ(createCompany(install(), header("TERZA SRL"), today, now), 1);
    // The files of NUOVA SRL went to the name ending in "-2", because date and time are the same
    // as before; those of VECCHIA SRL are still under the first name.
    EXPECT_TRUE(installation().exists(aside + "-2/ambrelo.int"));
    EXPECT_EQ(installation().readBytes(aside + "/ambrelo.cli"), std::string(752, 'X'));
}

// A list that is there and cannot be read names the installation's companies: a new company
// is refused and nothing is written (taken for the first company, the list was written anew
// with the new company as 000 and every other code free).
TEST_F(NewCompany, AListThatCannotBeReadIsNotWrittenOver)
{
    // Whether ambrelo.uso exists at this point is left open, so its presence and its bytes are
    // noted first and compared after the refusal.
    const bool usoThere = installation().exists(programFile("ambrelo.uso"));
    const std::string uso = usoThere ? installation().readBytes(programFile("ambrelo.uso")) : "";
    ambtest::FolderInPlace list(programFile("ambrelo.azi"));
    vb::Err err;
    CompaniesList read;
    EXPECT_FALSE(read.read(err, programFile("ambrelo.azi")));
    EXPECT_TRUE(err);
    EXPECT_EQ(err.file(), programFile("ambrelo.azi"));

    EXPECT_FALSE(createCompany(install(), header("NUOVA SRL"), today, now));
    EXPECT_TRUE(vb::folderExists(programFile("ambrelo.azi")));
    EXPECT_EQ(installation().exists(programFile("ambrelo.uso")), usoThere);
    if (usoThere) {
        EXPECT_EQ(installation().readBytes(programFile("ambrelo.uso")), uso);
    }
    EXPECT_FALSE(installation().exists(companyFile("ambrelo.int", 1)));
    list.restore();
    // With the list back, the same call succeeds and gets code 1: the refusal was due to the list
    // alone and used up no code.
    EXPECT_EQ(createCompany(install(), header("NUOVA SRL"), today, now), 1);
}

// A link to a file of the person, or a pipe (never waited on), in the list's place: the list is
// not read, said naming it, and a new company writes nothing over it.
TEST_F(NewCompany, AListThatIsALinkOrAPipeIsNeitherReadNorWritten)
{
    const std::string path = programFile("ambrelo.azi");
    const std::string person = root() + "/casa/.pgpass";
    writeText(person, {"localhost:5432:*:mario:segreta"});
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a pipe");
        // Removes the entry itself, not what a link points to, so the person's file is still there
        // for the second pass.
        std::filesystem::remove(path);
        // Declared outside the if, so that the pipe lasts until the checks at the end of the pass.
        std::unique_ptr<ambtest::PlantedPipe> pipe;
        if (link)
            std::filesystem::create_symlink(person, path);
        else
            pipe = std::make_unique<ambtest::PlantedPipe>(path, 5);
        vb::Err err;
        CompaniesList read;
        EXPECT_FALSE(read.read(err, path));
        // Link and pipe give the same error code, and the error names the list's own path, not the
        // target of the link.
        EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
        EXPECT_EQ(err.file(), path);
        err.dismiss("looked at by the test");
        EXPECT_FALSE(createCompany(install(), header("NUOVA SRL"), today, now));
        // The entry must still be a link or a pipe: a write that replaced it by a new file would
        // leave the person's file intact and yet be wrong.
        EXPECT_EQ(link ? std::filesystem::is_symlink(path) : std::filesystem::is_fifo(path), true);
        EXPECT_EQ(readText(person), std::vector<std::string>{"localhost:5432:*:mario:segreta"});
        EXPECT_FALSE(installation().exists(companyFile("ambrelo.int", 1)));
        if (pipe) {
            EXPECT_FALSE(pipe->waitedOn());
        }
    }
}

TEST_F(NewCompany, NoFreeCodeWritesNothing)
{
    CompaniesList list;
    // Fills all the codes, 000 included, so that no "*" is left to find.
    for (int c = 0; c < CompaniesList::companies; ++c)
        list.setLine(c, CompaniesList::makeLine("PIENA", "2026"));
    EXPECT_TRUE(list.write(programFile("ambrelo.azi")));
    const std::string before = installation().readBytes(programFile("ambrelo.azi"));
    EXPECT_FALSE(createCompany(install(), header("NUOVA"), today, now));
    // Compared byte for byte: a refusal must not even write the same list again in another form.
    EXPECT_EQ(installation().readBytes(programFile("ambrelo.azi")), before);
}

} // namespace
