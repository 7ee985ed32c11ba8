/*
 * Checks the settings loader and the writing of the general record against real files in a test
 * installation, then the view code conversions, which need no files. A loader test puts files in
 * the company or program folder, builds a Settings on that installation, runs caricaconfig and
 * compares the fields in memory or the record on disk. The files must be in place before the load,
 * since changes made afterwards show only at the next caricaconfig. A folder standing where a file
 * is expected plays the file that is there but cannot be read.
 */
#include "common/printing/settings.h"

#include "common/printing/settings_load.h"
#include "platform/forms/application.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace amb::printing;
using amb::records::RecGenerale;

// Writes and reads general records through an Archive of its own, apart from Settings, so that a
// test can compare what is on disk with what the loader holds in memory.
class SettingsLoader : public ambtest::InstallationTest
{
protected:
    // A failed ASSERT leaves this helper but not the test that called it: the failure is reported
    // and the test carries on.
    void putRecord(const std::string& path, const RecGenerale& g)
    {
        vb::Err err;
        vb::Archive<RecGenerale> file(err);
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(file.put(1, g));
    }
    // Reads record 1, the one scrivegnr writes, from the file afresh at each call, so that calls
    // before and after a load show what the load changed on disk.
    RecGenerale storedRecord(int company = 0)
    {
        vb::Err err;
        vb::Archive<RecGenerale> file(err);
        file.open(companyFile("ambrelo.gnr", company));
        return file.get(1);
    }
    // Puts the file's time in the past, so that a rewrite shows.
    void age(const std::string& path)
    {
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(24));
    }
    // Works only after age has set the file 24 hours back: a time within the last hour then means
    // a later write. The wide gap keeps coarse file times and a slow run from changing the answer.
    bool rewrittenSinceAged(const std::string& path)
    {
        return std::filesystem::last_write_time(path) >
               std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    }
    // A record the loader has no reason to mend, with view codes 11 and 2 where the default record
    // has 0 in both. A test can thus tell a record that was read from one made out of the
    // defaults.
    static RecGenerale currentRecord()
    {
        RecGenerale g = defaultGeneralRecord();
        g.vistafatture = 11;
        g.vistapreventivi = 2;
        return g;
    }
};

TEST_F(SettingsLoader, HeadingAndCurrencySettings)
{
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO", "ignored"});
    writeText(programFile("ambrelo.eur"), {"2", "1936.27", "ITL", "EUR", "4"});
    Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_EQ(s.intestazione[1], "ROSSI SRL");
    EXPECT_EQ(s.intestazione[3], "MILANO");
    EXPECT_EQ(s.intestazione[4], "");
    EXPECT_EQ(s.config[1], "1");
    EXPECT_EQ(s.config[5], "4");

    writeText(programFile("ambrelo.eur"), {"0", "1936.27", "ITL"});
    s.caricaconfig();
    EXPECT_EQ(
        (std::vector<std::string>{s.config[1], s.config[2], s.config[3], s.config[4], s.config[5]}),
        (std::vector<std::string>{"1", "1936.27", "ITL", "EUR", "2"}));
}

TEST_F(SettingsLoader, MissingListingSettingsGiveTheDefaults)
{
    Settings s(install(), 0);
    s.caricaconfig();
    const RecTabStampa& page = s.tabstampa[0];
    EXPECT_EQ(page.margsx, 30);
    EXPECT_EQ(page.margdx, 950);
    EXPECT_EQ(page.margsu, 30);
    EXPECT_EQ(page.marggiu, 950);
    EXPECT_EQ(static_cast<GridType>(page.modo), GridType::GrigliaLunghezzaFoglio);
    for (int n = 1; n <= 5; ++n) {
        // Font names are held padded with blanks to 30 characters, so they are trimmed before the
        // comparison.
        EXPECT_EQ(vb::rtrim(s.tabstampa[n].nomefont), "Arial");
        EXPECT_EQ(s.tabstampa[n].dimfont, n == 1 ? 14 : 9);
        EXPECT_EQ(s.tabstampa[n].grassetto, 0);
        EXPECT_EQ(s.tabstampa[n].colfont, 0);
    }
    EXPECT_EQ(page.colsfondo, 16777215);
    // 240 twips is what the row height rule, 25 x index + 140, gives for index 4.
    EXPECT_EQ(page.opzione, 240);
    EXPECT_EQ(s.tabstampa[1].modo, 0);
    EXPECT_EQ(s.tabstampa[1].opzione, 0);
    EXPECT_EQ(s.tabstampa[2].opzione, 0);
    EXPECT_EQ(s.tabstampa[1].colsfondo, 0);
}

TEST_F(SettingsLoader, ListingSettingsAreReadLineByLine)
{
    std::vector<std::string> lines = {"40", "900", "50", "920", "1"};
    for (int n = 0; n <= 5; ++n) {
        lines.push_back(n == 0 ? "2" : "x"); // row spacing index, then ignored lines
        lines.push_back("Font" + std::to_string(n));
        lines.push_back(std::to_string(8 + n));
        lines.push_back(n == 3 ? "1" : "0");
        lines.push_back(n == 4 ? "1" : "0");
        // Colours may be written in decimal or in Visual Basic's hexadecimal form: &hFF0000 is 255
        // x 65536 = 16711680.
        lines.push_back(n == 5 ? "&hFF0000" : std::to_string(n));
    }
    for (const char* l : {"a", "b", "c", "d", "e", "&hC0C0C0"})
        lines.push_back(l);
    for (const char* l : {"1", "1", "0", "255", "65280", "ignored"})
        lines.push_back(l);
    writeText(programFile("ambrelo.tbl"), lines);
    Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_EQ(s.tabstampa[0].margsx, 40);
    EXPECT_EQ(s.tabstampa[0].marggiu, 920);
    EXPECT_EQ(s.tabstampa[0].modo, 1);
    EXPECT_EQ(s.tabstampa[0].nomefont, vb::padRight("Font0", 30));
    EXPECT_EQ(s.tabstampa[4].dimfont, 12);
    EXPECT_EQ(s.tabstampa[3].grassetto, 1);
    EXPECT_EQ(s.tabstampa[4].corsivo, 1);
    EXPECT_EQ(s.tabstampa[5].colfont, 16711680);
    EXPECT_EQ(s.tabstampa[0].colsfondo, 12632256);
    EXPECT_EQ(s.tabstampa[0].opzione, 190); // index 2: 2 x 25 + 140
    EXPECT_EQ(static_cast<Layout>(s.tabstampa[1].modo), Layout::Bande);
    EXPECT_EQ(s.tabstampa[1].opzione, 1);
    EXPECT_EQ(s.tabstampa[2].opzione, 0);
    EXPECT_EQ(s.tabstampa[1].colsfondo, 255);
    EXPECT_EQ(s.tabstampa[2].colsfondo, 65280);
}

TEST_F(SettingsLoader, StyleLinesThatStopEarlyGiveDefaultsAndLeaveTheOptionsAsTheyWere)
{
    writeText(programFile("ambrelo.tbl"), {"30", "950", "30", "950", "0", "6", "Courier", "7"});
    Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_EQ(s.tabstampa[0].modo, 0);
    EXPECT_EQ(vb::rtrim(s.tabstampa[1].nomefont), "Arial");
    EXPECT_EQ(s.tabstampa[1].dimfont, 14);
    EXPECT_EQ(s.tabstampa[0].colsfondo, 16777215);
    EXPECT_EQ(s.tabstampa[0].opzione, 240);
    // Layout, separation line, coloured cells and row colours have no defaults.
    EXPECT_EQ(s.tabstampa[1].modo, 0);
    EXPECT_EQ(s.tabstampa[1].opzione, 0);
    EXPECT_EQ(s.tabstampa[2].opzione, 0);
    EXPECT_EQ(s.tabstampa[1].colsfondo, 0);
    EXPECT_EQ(s.tabstampa[2].colsfondo, 0);
}

TEST_F(SettingsLoader, ListingFilesOfOddShapes)
{
    // A margin line that is not a number gives all five defaults.
    std::vector<std::string> lines = {"40", "abc", "50", "920", "1"};
    writeText(programFile("ambrelo.tbl"), lines);
    {
        Settings s(install(), 0);
        s.caricaconfig();
        EXPECT_EQ(s.tabstampa[0].margsx, 30);
        EXPECT_EQ(s.tabstampa[0].marggiu, 950);
        EXPECT_EQ(s.tabstampa[0].modo, 2);
    }
    // Lines 1 to 41 only: the line-spacing colour is white, a first line of 600 is used as it
    // is, and step 20 gives rows of 640 twips.
    lines = {"600", "520", "30", "950", "1", " 20"};
    for (int i = 7; i <= 41; ++i)
        lines.push_back(i == 13 ? "Arial" : "9");
    writeText(programFile("ambrelo.tbl"), lines);
    Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_EQ(s.tabstampa[0].margsx, 600);
    EXPECT_EQ(s.tabstampa[0].margdx, 520);
    EXPECT_EQ(s.tabstampa[0].colsfondo, 16777215);
    EXPECT_EQ(s.tabstampa[0].opzione, 640);
    EXPECT_EQ(s.tabstampa[1].modo, 0);
    EXPECT_EQ(s.tabstampa[2].colsfondo, 0);
}

TEST_F(SettingsLoader, MissingGeneralRecordGetsTheDefaultAndThePdfFolder)
{
    Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_TRUE(vb::folderExists(install().pdfFolder()));
    const std::string bytes = readBytes(companyFile("ambrelo.gnr"));
    ASSERT_EQ(bytes.size(), 346u);
    // The whole record is compared byte by byte, so a field that moves or a stray value in the
    // zero bytes fails the test. Offsets count from 0, and the pieces at 183, 185, 193 and 201 lie
    // end to end.
    std::string expected(346, '\0');
    expected.replace(183, 2, "91");
    const double c1 = 16579315, c2 = 16777215;
    // The colours are stored as raw eight-byte doubles, so this expectation needs a machine whose
    // doubles have the byte order of the file.
    expected.replace(185, 8, std::string(reinterpret_cast<const char*>(&c1), 8));
    expected.replace(193, 8, std::string(reinterpret_cast<const char*>(&c2), 8));
    expected.replace(201, 2, "11");
    expected.replace(248, 2, "01");
    EXPECT_EQ(bytes, expected);
}

TEST_F(SettingsLoader, CompanyRecordIsMendedOnlyWhereNeeded)
{
    struct Case
    {
        std::string ivadefault;
        std::string livello;
        std::string expectedIva;
        bool rewritten;
    };
    // The first four cases have the current level "9" and try ivadefault at its edges: "00", "25"
    // and blanks become "01", while "24" is kept and the file is not touched. The last has a good
    // ivadefault but level "8", which alone is enough for a rewrite.
    const Case cases[] = {
        {"00", "9", "01", true},  {"25", "9", "01", true}, {"  ", "9", "01", true},
        {"24", "9", "24", false}, {"05", "8", "05", true},
    };
    for (const Case& c : cases) {
        RecGenerale g = currentRecord();
        g.ivadefault = c.ivadefault;
        g.livello = c.livello;
        // These values differ from the defaults, so the checks below show whether an upgrade reset
        // them or the record kept its own.
        g.autoliste = "0";
        g.colore1 = 1;
        g.riservato202 = "0";
        g.aziendaprec = "003";
        putRecord(companyFile("ambrelo.gnr"), g);
        age(companyFile("ambrelo.gnr"));
        Settings s(install(), 0);
        s.caricaconfig();
        EXPECT_EQ(rewrittenSinceAged(companyFile("ambrelo.gnr")), c.rewritten) << c.ivadefault;
        RecGenerale stored = storedRecord();
        EXPECT_EQ(stored.ivadefault, c.expectedIva);
        EXPECT_EQ(stored.vistafatture, 11);
        EXPECT_EQ(stored.vistapreventivi, 2);
        EXPECT_EQ(stored.aziendaprec, "003");
        // Mending ivadefault leaves the other fields alone. A level other than "9" also resets
        // autoliste, colore1 and riservato202, while the view codes and aziendaprec survive both.
        const bool upgraded = c.livello != "9";
        EXPECT_EQ(stored.livello, "9");
        EXPECT_EQ(stored.autoliste, upgraded ? "1" : "0") << c.ivadefault;
        EXPECT_EQ(stored.colore1, upgraded ? 16579315 : 1);
        EXPECT_EQ(stored.riservato202, upgraded ? "1" : "0");
    }
}

TEST_F(SettingsLoader, TemplateRecordIsCopiedAndMendedAtTheNextStart)
{
    RecGenerale g = currentRecord();
    g.ivadefault = "99";
    g.livello = "1";
    putRecord(programFile("ambrelo.gnr"), g);
    installation().addCompany(12, "DODICI");
    Settings s(install(), 12);
    s.caricaconfig();
    // The first load copies the template and brings its level from "1" to "9", but leaves the "99"
    // in ivadefault. The second load finds the company's own record, and there "99" is mended to
    // "01".
    EXPECT_EQ(storedRecord(12).ivadefault, "99");
    EXPECT_EQ(storedRecord(12).livello, "9");
    EXPECT_EQ(storedRecord(12).vistafatture, 11);
    s.caricaconfig();
    EXPECT_EQ(storedRecord(12).ivadefault, "01");
}

// A company record that is there and cannot be read is never written over: the defaults
// serve in memory, the file is named for the program to say it, and scrivegnr refuses.
TEST_F(SettingsLoader, AnUnreadableCompanyRecordIsNeverWrittenOver)
{
    const std::string path = companyFile("ambrelo.gnr");
    // A folder under the record's name exists but cannot be opened as a record file, which sets
    // this case apart from a missing one.
    std::filesystem::create_directory(path);
    Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_EQ(s.generaleIlleggibile, path);
    EXPECT_EQ(s.generale.ivadefault, "01");
    EXPECT_EQ(s.generale.livello, "9");
    vb::Err err;
    EXPECT_FALSE(s.scrivegnr(err));
    // The refusal fills err with the path the load kept, so the caller can name the file without
    // asking Settings for it.
    EXPECT_EQ(err.file(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    err.clear();

    // Readable again, the record is read and written as before.
    std::filesystem::remove(path);
    putRecord(path, currentRecord());
    // The same Settings is loaded again: a successful read must clear the path kept by the failed
    // one, or scrivegnr would go on refusing.
    s.caricaconfig();
    EXPECT_EQ(s.generaleIlleggibile, "");
    EXPECT_EQ(s.generale.vistafatture, 11);
    EXPECT_TRUE(s.scrivegnr(err));
}

// A template that is there and cannot be read is never copied to a new company as an empty
// record: the defaults serve in memory, the template is named for the program to say it and the
// company gets no record; readable again, it is copied.
TEST_F(SettingsLoader, AnUnreadableTemplateIsNeverCopiedToTheCompany)
{
    const std::string path = programFile("ambrelo.gnr");
    std::filesystem::create_directory(path);
    installation().addCompany(12, "DODICI");
    Settings s(install(), 12);
    s.caricaconfig();
    EXPECT_EQ(s.generaleIlleggibile, path);
    EXPECT_EQ(s.generale.ivadefault, "01");
    // A record made here from the defaults would be found at the next load and the template would
    // no longer be consulted, so the company must stay without one.
    EXPECT_FALSE(std::filesystem::exists(companyFile("ambrelo.gnr", 12)));
    vb::Err err;
    EXPECT_FALSE(s.scrivegnr(err));
    // The error names the template, not the company's own file, since the template is what could
    // not be read.
    EXPECT_EQ(err.file(), path);
    err.clear();

    std::filesystem::remove(path);
    RecGenerale g = currentRecord();
    g.ivadefault = "99";
    putRecord(path, g);
    s.caricaconfig();
    EXPECT_EQ(s.generaleIlleggibile, "");
    // The "99" shows that the record came from the template: one made from the defaults would hold
    // "01".
    EXPECT_EQ(storedRecord(12).ivadefault, "99");
}

// A heading or currency file that is there and cannot be read is no missing file: its
// defaults (blank heading, euro) could be the wrong ones, so the loader names it.
TEST_F(SettingsLoader, AnUnreadableHeadingOrCurrencyFileIsKeptNotTakenForItsDefaults)
{
    struct Case
    {
        const char* what;
        bool headingUnread; // a folder in the file's place
        bool currencyUnread;
    };
    const std::string heading = companyFile("ambrelo.int");
    const std::string currency = programFile("ambrelo.eur");
    const Case cases[] = {
        {"both read", false, false},
        {"heading unreadable", true, false},
        {"currency unreadable", false, true},
        {"both unreadable: the heading first", true, true},
    };
    for (const Case& c : cases) {
        writeText(heading, {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
        // Lire is chosen because the default is euro: with "1" here, a file that was read and one
        // that was not would give the same config 1.
        writeText(currency, {"0", "1936.27", "ITL", "EUR", "4"}); // amounts in lire
        // Left empty for a file that stays readable, so only the files named by the case are
        // replaced by a folder.
        std::optional<ambtest::FolderInPlace> unreadHeading;
        std::optional<ambtest::FolderInPlace> unreadCurrency;
        if (c.headingUnread)
            unreadHeading.emplace(heading);
        if (c.currencyUnread)
            unreadCurrency.emplace(currency);
        Settings s(install(), 0);
        s.caricaconfig();
        EXPECT_EQ(s.intestazioneIlleggibile, c.headingUnread ? heading : "") << c.what;
        EXPECT_EQ(s.valuteIlleggibile, c.currencyUnread ? currency : "") << c.what;
        EXPECT_EQ(s.illeggibile(),
                  c.headingUnread ? heading : c.currencyUnread ? currency : std::string())
            << c.what;
        EXPECT_EQ(s.intestazione[1], c.headingUnread ? "" : "ROSSI SRL") << c.what;
        // Read, the lire setting holds; not read, the euro default is there but flagged.
        EXPECT_EQ(s.config[1], c.currencyUnread ? "1" : "0") << c.what;
        // The folders must be gone before the next round, which writes both files again under the
        // same names.
        if (unreadHeading)
            unreadHeading->restore();
        if (unreadCurrency)
            unreadCurrency->restore();
    }

    // Missing files are their defaults, not failures.
    std::filesystem::remove(heading);
    std::filesystem::remove(currency);
    Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_EQ(s.illeggibile(), "");
    EXPECT_EQ(s.config[1], "1");
}

// A window's load of the settings says a company record it cannot read, naming the file, and
// nothing for one it read or made.
TEST_F(SettingsLoader, AWindowsLoadSaysACompanyRecordItCannotRead)
{
    const std::string path = companyFile("ambrelo.gnr");
    struct Case
    {
        const char* what;
        bool unreadable;
    } cases[] = {{"missing: made from the defaults", false},
                 {"there and read", false},
                 {"there and unreadable", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        forms::Application app{host};
        // The round before may have left a file here; remove_all clears a file or a folder and
        // accepts a missing path, so the first case really starts without a record.
        std::filesystem::remove_all(path);
        if (c.unreadable)
            std::filesystem::create_directory(path);
        else if (std::string(c.what).starts_with("there"))
            putRecord(path, currentRecord());
        Settings s(install(), 0);
        // The result is false only for the unreadable record: one made from the defaults counts as
        // a success and gives no message.
        EXPECT_EQ(caricaconfig(app, s), !c.unreadable);
        if (c.unreadable) {
            EXPECT_TRUE(ambtest::saidOnceNaming(host, path));
            EXPECT_TRUE(std::filesystem::is_directory(path));
        } else {
            EXPECT_TRUE(host.messages().empty());
        }
    }
}

TEST_F(SettingsLoader, ScrivegnrWritesUnlessLoadingAndNeverMakesTheCompanyFolder)
{
    Settings s(install(), 0);
    s.caricaconfig();
    s.generale.vistapreventivi = 10;
    s.caricamento = 1;
    vb::Err err;
    // True does not mean written: while caricamento is 1 the call succeeds and leaves the file
    // alone, so the stored code is still 0. The 10 stays in memory and reaches the disk with the
    // next call, once caricamento is back to 0.
    EXPECT_TRUE(s.scrivegnr(err));
    EXPECT_EQ(storedRecord().vistapreventivi, 0);
    s.caricamento = 0;
    EXPECT_TRUE(s.scrivegnr(err));
    EXPECT_EQ(storedRecord().vistapreventivi, 10);

    // Without the company folder the defaults serve in memory, and the load must not create the
    // folder in order to store them.
    Settings missing(install(), 5); // no folder ambaz0.005
    missing.caricaconfig();
    EXPECT_EQ(missing.generale.ivadefault, "01");
    EXPECT_FALSE(vb::folderExists(install().companyFolder(5)));
}

} // namespace

namespace {

// Codes are 10 x visua + selvis, so 12 is visua 1 with selvis 2. Codes 3 and 13 would need a
// selvis of 3, and 20 a visua of 2, which do not exist.
TEST(ViewCodes, OnlyTheSixPairsNameAChoice)
{
    struct Case
    {
        int16_t code;
        bool valid;
        int visua;
        int selvis;
    };
    const Case cases[] = {{0, true, 0, 0},   {1, true, 0, 1},   {2, true, 0, 2},  {10, true, 1, 0},
                          {11, true, 1, 1},  {12, true, 1, 2},  {5, false, 0, 0}, {3, false, 0, 0},
                          {13, false, 0, 0}, {-1, false, 0, 0}, {20, false, 0, 0}};
    for (const Case& c : cases) {
        auto choice = amb::printing::viewChoiceOf(c.code);
        ASSERT_EQ(choice.has_value(), c.valid) << c.code;
        // For a refused code there is no pair to compare, so the two zeros in its row are fillers.
        if (!choice)
            continue;
        EXPECT_EQ(choice->visua, c.visua) << c.code;
        EXPECT_EQ(choice->selvis, c.selvis) << c.code;
        EXPECT_EQ(amb::printing::viewCodeOf(*choice), c.code);
    }
    // The refusal holds in the other direction too: visua 2 gives no code rather than 20, which
    // viewChoiceOf would not accept.
    EXPECT_FALSE(amb::printing::viewCodeOf({2, 0}));
}

} // namespace
