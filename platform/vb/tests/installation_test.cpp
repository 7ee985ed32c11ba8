#include "platform/vb/installation.h"

#include "platform/testing/kill_points.h"
#include "platform/vb/kept_listings.h"
#include "platform/vb/paths.h"
#include "platform/vb/tests/temp_folder.h"
#include "platform/vb/working_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using InstallationTest = vbtest::TempFolder;

TEST(SafeName, NamesThatWouldLeaveTheirFolderAreRefused)
{
    struct Case
    {
        std::string name;
        bool safe;
    };
    const Case cases[] = {
        {"F00012.txt", true},
        {"documento 12.pdf", true},
        {"...", true},
        {"città.pdf", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../ambrelo.azi", false},
        {"a/b", false},
        {"a\\b", false},
        {"..\\x", false},
        {"c:x", false},
        {"C:\\ambdoc.rto", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::isSafeName(c.name), c.safe) << c.name;

    vb::Err err;
    EXPECT_EQ(vb::childPath(err, "/tmp/pdf", "../../etc/passwd"), "");
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileName);
}

// A name is matched without regard to case whether it is short enough to be looked for by
// its spellings or long enough that the folder is listed: the exact entry first, else the
// first in name order, else the name as given (a file about to be created); alike whether the
// folder is listed for each name or its listing is kept for all of them.
TEST_F(InstallationTest, NamesAreFoundWithoutRegardToCase)
{
    for (const char* name : {"F12", "aB7", "Ab7", "x9.FTR", "AMBRELO.BAK", "Ambrelo.Tab",
                             "AMBRELO.TAB", "n\xc3\xa0.TXT"})
        std::ofstream(dir + "/" + name) << "x";
    std::filesystem::create_directory(dir + "/Sub");
    struct Case
    {
        const char* asked;
        const char* found;
    };
    const Case cases[] = {
        {"f12", "F12"},
        {"F12", "F12"},
        {"ab7", "Ab7"},
        {"aB7", "aB7"},
        {"X9.ftr", "x9.FTR"},
        {"sub", "Sub"},
        {"N\xc3\xa0.txt", "n\xc3\xa0.TXT"},
        {"N\xc3\x80.txt", "N\xc3\x80.txt"},
        {"f13", "f13"},
        {"ambrelo.bak", "AMBRELO.BAK"},
        {"ambrelo.tab", "AMBRELO.TAB"},
        {"ambrelo.nuovo", "ambrelo.nuovo"},
        {"Sub/f12", "Sub/f12"},
    };
    for (const bool keep : {false, true}) {
        std::optional<vb::KeptListings> kept;
        if (keep)
            kept.emplace();
        for (const Case& c : cases)
            EXPECT_EQ(vb::findName(dir, c.asked), c.found) << c.asked << (keep ? " (kept)" : "");
    }
}

// A kept listing answers for the entries under other cases until it is forgotten or the
// outermost KeptListings ends; a name there as given is looked up each time.
TEST_F(InstallationTest, KeptListingsLastUntilForgottenOrTheOutermostEnds)
{
    std::filesystem::create_directories(dir + "/ambwin/ambwin/ambaz0.000");
    vb::Installation install(dir);
    const std::string company = dir + "/ambwin/ambwin/ambaz0.000";
    struct Case
    {
        const char* name;   // looked for first, when it is not there
        const char* stored; // then made under this name
        const char* found;  // and looked for again
    };
    // Each way the kept listings can end, and what the name then finds.
    enum class End { None, Forgotten, InnerEnds, OutermostEnds };
    const Case cases[] = {
        {"ambrelo.int", "AMBRELO.INT", "AMBRELO.INT"},
        {"ambrelo.lyv", "ambrelo.lyv", "ambrelo.lyv"},
    };
    for (const End end : {End::None, End::Forgotten, End::InnerEnds, End::OutermostEnds})
        for (const Case& c : cases) {
            std::filesystem::remove_all(company);
            std::filesystem::create_directories(company);
            std::optional<vb::KeptListings> outer;
            outer.emplace();
            std::optional<vb::KeptListings> inner;
            inner.emplace();
            EXPECT_EQ(install.companyFile(0, c.name), company + "/" + c.name);
            putBytes(std::string("ambwin/ambwin/ambaz0.000/") + c.stored, "x");
            if (end == End::Forgotten)
                vb::forgetKeptListings();
            if (end != End::None)
                inner.reset();
            if (end == End::OutermostEnds)
                outer.reset();
            // Only a listing still kept misses the entry under another case.
            const bool missed =
                std::string(c.name) != c.stored && (end == End::None || end == End::InnerEnds);
            EXPECT_EQ(install.companyFile(0, c.name), company + "/" + (missed ? c.name : c.found))
                << c.name << " " << static_cast<int>(end);
        }
}

TEST(CompanyCode, LastThreeDigitsWithLeadingZeros)
{
    EXPECT_EQ(vb::Installation::companyCode(0), "000");
    EXPECT_EQ(vb::Installation::companyCode(7), "007");
    EXPECT_EQ(vb::Installation::companyCode(12), "012");
    EXPECT_EQ(vb::Installation::companyCode(999), "999");
    EXPECT_EQ(vb::Installation::companyCode(1234), "234");
}

TEST_F(InstallationTest, ProgramPathsMapOntoTheDriveRoot)
{
    vb::Installation install(dir + "/");
    const std::string pf = dir + "/ambwin/ambwin";
    struct Case
    {
        const char* path;
        std::string expected;
    };
    const Case cases[] = {
        {"\\ambwin\\ambwin\\ambrelo.azi", pf + "/ambrelo.azi"},
        {"\\ambwin\\ambwin\\ambaz0.007\\ambrelo.cli", pf + "/ambaz0.007/ambrelo.cli"},
        {"c:\\ambdoc.rto", dir + "/ambdoc.rto"},
        {"C:/ambdoc.rto", dir + "/ambdoc.rto"},
        {"\\AMBWIN\\PDF", dir + "/AMBWIN/PDF"},
        {"a:\\", dir + "/drives/a"},
        {"A:\\ambrelo.001", dir + "/drives/a/ambrelo.001"},
        {"ambaz0.000\\ambrelo.tot", pf + "/ambaz0.000/ambrelo.tot"},
        {"\\..\\..\\etc\\passwd", dir + "/etc/passwd"},
        {"/home/anna/fatture/f1.pdf", "/home/anna/fatture/f1.pdf"},
        {"/home/anna/fatture\\bll000001.pdf", "/home/anna/fatture/bll000001.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(install.resolve(c.path), c.expected) << c.path;

    EXPECT_EQ(install.resolve("ambrelo.cli", install.companyFolder(3)),
              pf + "/ambaz0.003/ambrelo.cli");
    install.setDrive('A', "/media/chiavetta/");
    EXPECT_EQ(install.resolve("a:\\ambrelo.001"), "/media/chiavetta/ambrelo.001");
    EXPECT_EQ(install.programFolder(), pf);
    EXPECT_EQ(install.ambwinFolder(), dir + "/ambwin");
    EXPECT_EQ(install.pdfFolder(), dir + "/ambwin/pdf");
    EXPECT_EQ(install.companyFile(12, "ambrelo.gnr"), pf + "/ambaz0.012/ambrelo.gnr");
}

TEST_F(InstallationTest, ExistingNamesAreFoundWithoutRegardToCase)
{
    std::filesystem::create_directories(dir + "/AmbWin/AMBWIN/AMBAZ0.000");
    putBytes("AmbWin/AMBWIN/AMBRELO.BAK", "x");
    putBytes("AmbWin/AMBWIN/AMBAZ0.000/Ambrelo.Cli", "y");
    vb::Installation install(dir);
    EXPECT_EQ(install.programFile("ambrelo.bak"), dir + "/AmbWin/AMBWIN/AMBRELO.BAK");
    EXPECT_EQ(install.resolve("\\ambwin\\ambwin\\ambaz0.000\\ambrelo.cli"),
              dir + "/AmbWin/AMBWIN/AMBAZ0.000/Ambrelo.Cli");
    // A new file keeps the name as given, inside the existing folders.
    EXPECT_EQ(install.companyFile(0, "ambrelo.For"), dir + "/AmbWin/AMBWIN/AMBAZ0.000/ambrelo.For");
    EXPECT_EQ(install.companyFile(1, "ambrelo.cli"), dir + "/AmbWin/AMBWIN/ambaz0.001/ambrelo.cli");

    vb::Err err;
    EXPECT_EQ(vb::childPath(err, install.programFolder(), "AmBrElO.bAk"),
              dir + "/AmbWin/AMBWIN/AMBRELO.BAK");
    EXPECT_FALSE(err);
}

// Below folders named as the program names them, a file is matched as below any others: the
// name as given when it is there, else its entry without regard to case, else the name as given;
// a name's ".." never climbs above its own folder.
TEST_F(InstallationTest, FilesBelowFoldersNamedAsGivenAreMatchedAsBelowAnyOthers)
{
    std::filesystem::create_directories(dir + "/ambwin/ambwin/ambaz0.000/Sub");
    putBytes("ambwin/ambwin/ambrelo.azi", "a");
    putBytes("ambwin/ambwin/ambaz0.000/ambrelo.cli", "c");
    putBytes("ambwin/ambwin/ambaz0.000/AMBRELO.TAB", "t");
    putBytes("ambwin/ambwin/ambaz0.000/Sub/F1", "f");
    vb::Installation install(dir);
    const std::string pf = dir + "/ambwin/ambwin";
    const std::string company = pf + "/ambaz0.000";
    struct Case
    {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {install.companyFile(0, "ambrelo.cli"), company + "/ambrelo.cli"},
        {install.companyFile(0, "ambrelo.tab"), company + "/AMBRELO.TAB"},
        {install.companyFile(0, "ambrelo.nuovo"), company + "/ambrelo.nuovo"},
        {install.companyFile(0, "sub/f1"), company + "/Sub/F1"},
        {install.companyFile(0, "..\\ambrelo.azi"), company + "/ambrelo.azi"},
        {install.companyFile(0, ""), company},
        {install.programFile("AMBRELO.AZI"), pf + "/ambrelo.azi"},
        {install.programFile("ambaz0.000/./ambrelo.cli"), company + "/ambrelo.cli"},
        {install.companyFolder(0), company},
        {install.companyFile(1, "ambrelo.cli"), pf + "/ambaz0.001/ambrelo.cli"},
        {vb::resolveUnder(dir + "/", "ambwin//ambwin/AMBAZ0.000/ambrelo.CLI"),
         company + "/ambrelo.cli"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.path, c.expected);
}

TEST_F(InstallationTest, RootComesFromTheEnvironment)
{
    const char* saved = std::getenv("AMBWIN_ROOT");
    const std::string keep = saved ? saved : "";
    ::setenv("AMBWIN_ROOT", dir.c_str(), 1);
    EXPECT_EQ(vb::Installation::fromEnvironment().root(), dir);
    ::unsetenv("AMBWIN_ROOT");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", "/srv/dati", 1);
    EXPECT_EQ(vb::Installation::defaultRoot(), "/srv/dati/ambrelo");
    if (xdg)
        ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (saved)
        ::setenv("AMBWIN_ROOT", keep.c_str(), 1);
}

TEST_F(InstallationTest, WorkingDateReplacesTheSystemDateUntilCleared)
{
    vb::Installation install(dir);
    std::filesystem::create_directories(install.programFolder());
    const vb::Date system = vb::Date::systemToday();
    EXPECT_EQ(vb::today(install), system);

    vb::Err err;
    const vb::Date chosen = vb::Date::fromDmy(29, 2, 2024);
    ASSERT_TRUE(vb::setWorkingDate(err, install, chosen));
    EXPECT_EQ(vb::today(install), chosen);
    EXPECT_EQ(bytesOf("ambwin/ambwin/ambrelo.dtw"), "29/02/2024\r\n");

    putBytes("ambwin/ambwin/ambrelo.dtw", "31/02/2024\r\n");
    EXPECT_EQ(vb::today(install), system); // a damaged file does not give a false date

    ASSERT_TRUE(vb::setWorkingDate(err, install, chosen));
    ASSERT_TRUE(vb::clearWorkingDate(err, install));
    EXPECT_EQ(vb::today(install), system);
    EXPECT_FALSE(err);
}

// A working date set by a program killed at any of its writes leaves the date as it was or
// the new one, and whatever work copy it left is gone once the next date is set.
TEST_F(InstallationTest, TheNextWorkingDateRemovesTheCopyAKilledOneLeft)
{
    vb::Installation install(dir);
    std::filesystem::create_directories(install.programFolder());
    const vb::Date first = vb::Date::fromDmy(29, 2, 2024);
    const vb::Date killed = vb::Date::fromDmy(1, 3, 2024);
    const vb::Date next = vb::Date::fromDmy(2, 3, 2024);
    auto namesInFolder = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(install.programFolder()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto setKilled = [&] {
        vb::Err err;
        const bool set = vb::setWorkingDate(err, install, killed);
        err.dismiss("a failed date is judged by the date the next program reads");
        return set;
    };
    vb::Err err;
    ASSERT_TRUE(vb::setWorkingDate(err, install, first));
    const ambtest::FolderSnapshot before(install.programFolder());
    bool leftOne = false;
    const int changes = ambtest::killedAtEachChange(before, {}, setKilled, [&] {
        const vb::Date after = vb::today(install);
        EXPECT_TRUE(after == first || after == killed) << after.format();
        leftOne = leftOne || namesInFolder().size() > 1;
        ASSERT_TRUE(vb::setWorkingDate(err, install, next));
        EXPECT_EQ(vb::today(install), next);
        EXPECT_EQ(namesInFolder(), std::vector<std::string>{"ambrelo.dtw"});
    });
    ASSERT_GE(changes, 3); // the copy made, written, renamed
    // Some kill left a work copy behind for the next date to remove.
    EXPECT_TRUE(leftOne);
}

} // namespace
