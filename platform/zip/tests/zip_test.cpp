/*
 * Packs small folders with ziparchive::creazip and checks both the Result it gives and the archive
 * left on the disk. Each test writes its files under the fixture's root, calls creazip, then looks
 * at the bytes with readBytes and, where the tools are used, lists or unpacks the archive with
 * unzip, zipinfo or Python's zipfile, so that the format is judged by readers other than the
 * library that wrote it. The failure cases first put known bytes at the archive's name, to tell an
 * untouched archive from a rewritten one.
 */
#include "platform/zip/zip.h"

#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

class ZipTest : public ambtest::InstallationTest
{
protected:
    std::string folder() const { return root() + "/ambwin/ambwin/ambaz0.001"; }
    // Beside the inner ambwin folder and outside the packed one, so that listing root()/ambwin
    // shows the archive, that folder and whatever work copy was left behind.
    std::string archive() const { return root() + "/ambwin/ambrelo.zip"; }
};

TEST_F(ZipTest, TheFolderFilesAreStoredWithTheirPathFromTheRootAndNoSubfolder)
{
    std::string big(200000, 'x');
    // Every seventh byte becomes a letter that changes with its place (0 gives 'a', 7 gives 'h',
    // 28 gives 'c'), so that bytes lost or moved in the middle show in the comparison.
    for (size_t i = 0; i < big.size(); i += 7)
        big[i] = static_cast<char>('a' + i % 26);
    writeBytes(folder() + "/ambrelo.cli", big);
    writeBytes(folder() + "/amb2024.cor", "corrispettivi");
    writeBytes(folder() + "/vuoto.txt", "");
    // The same file name as one that is packed: a packing that went down into subfolders would
    // count a fourth file.
    writeBytes(folder() + "/sotto/ambrelo.cli", "non va");
    writeBytes(folder() + "/.nascosto", "non va");

    const ziparchive::Result r = ziparchive::creazip(archive(), folder(), root());
    ASSERT_EQ(r.code, 0) << r.cause;
    // The empty file counts as stored like the other two; the subfolder and the dot file are
    // passed over.
    EXPECT_EQ(r.files, 3);
    EXPECT_FALSE(exists(archive() + ".tmp"));

    if (ambtest::useTool("unzip")) {
        const ambtest::CommandOutput t = ambtest::runCommand("unzip -t '" + archive() + "'");
        EXPECT_EQ(t.status, 0);
        const ambtest::CommandOutput x =
            ambtest::runCommand("unzip -p '" + archive() + "' ambwin/ambwin/ambaz0.001/ambrelo.cli");
        // The content holds no line break, so joining the lines of the output gives back the exact
        // bytes.
        std::string joined;
        for (const std::string& l : x.lines)
            joined += l;
        EXPECT_EQ(joined, big);
    }
    if (ambtest::useTool("zipinfo")) {
        ambtest::CommandOutput names = ambtest::runCommand("zipinfo -1 '" + archive() + "'");
        ASSERT_EQ(names.status, 0);
        std::sort(names.lines.begin(), names.lines.end());
        EXPECT_EQ(names.lines, (std::vector<std::string>{"ambwin/ambwin/ambaz0.001/amb2024.cor",
                                                         "ambwin/ambwin/ambaz0.001/ambrelo.cli",
                                                         "ambwin/ambwin/ambaz0.001/vuoto.txt"}));
    }
    if (ambtest::toolFound(ambtest::systemPython)) {
        // testzip() reads each member through and checks its CRC; it gives None when no member is
        // bad.
        const ambtest::CommandOutput py = ambtest::runCommand(
            std::string(ambtest::systemPython) +
            " -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); print(z.testzip())\" '" +
            archive() + "'");
        EXPECT_EQ(py.lines, std::vector<std::string>{"None"});
    }
}

// A link in the folder, to a file or a folder of someone else's, is not packed but named: what
// it points at never goes into the archive.
TEST_F(ZipTest, ALinkIsNamedAndWhatItPointsAtNotPacked)
{
    writeBytes(folder() + "/ambrelo.cli", "clienti");
    writeBytes(root() + "/casa/chiave", "segreto");
    writeBytes(root() + "/casa/altro/file", "segreto");
    // One link to a file and one to a folder: both must be recognised as links before what they
    // point at is considered.
    std::filesystem::create_symlink(root() + "/casa/chiave", folder() + "/ambrelo.key");
    std::filesystem::create_symlink(root() + "/casa/altro", folder() + "/ambrelo.dir");

    const ziparchive::Result r = ziparchive::creazip(archive(), folder(), root());
    ASSERT_EQ(r.code, 0) << r.cause;
    EXPECT_EQ(r.files, 1);
    // In name order, since creazip sorts leftOut before it returns.
    EXPECT_EQ(r.leftOut, (std::vector<std::string>{"ambrelo.dir", "ambrelo.key"}));
    EXPECT_EQ(readBytes(archive()).find("segreto"), std::string::npos);
    if (ambtest::useTool("zipinfo")) {
        const ambtest::CommandOutput names = ambtest::runCommand("zipinfo -1 '" + archive() + "'");
        EXPECT_EQ(names.lines, std::vector<std::string>{"ambwin/ambwin/ambaz0.001/ambrelo.cli"});
    }
}

// The archive is written into a work copy made new beside it and renamed into place: a link that
// anyone who can write the shared folder plants at the old work file's name or at the archive's
// own name, to a person's file, is never written through, for an empty archive as for one with
// files; no work copy is left behind.
TEST_F(ZipTest, ALinkPlantedAtTheArchiveOrItsWorkFileIsNeverWrittenThrough)
{
    const std::string person = root() + "/casa/.bashrc";
    writeBytes(person, "della persona");
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "an empty archive" : "an archive of one file");
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        if (!empty)
            writeBytes(folder() + "/ambrelo.cli", "clienti");
        for (const std::string& name : {archive() + ".tmp", archive()}) {
            // Removes the link itself and not its target, and does nothing when the name is free.
            // The second round needs it: the first left a real archive at one name and its planted
            // link at the other, and create_symlink throws on a name already taken.
            std::filesystem::remove(name);
            std::filesystem::create_symlink(person, name);
        }
        const ziparchive::Result r = ziparchive::creazip(archive(), folder(), root());
        ASSERT_EQ(r.code, 0) << r.cause;
        EXPECT_EQ(r.files, empty ? 0 : 1);
        EXPECT_EQ(readBytes(person), "della persona");
        // The rename puts a regular file in the link's place; a write through the link would have
        // left the link standing and changed the person's file.
        EXPECT_FALSE(std::filesystem::is_symlink(archive()));
        EXPECT_EQ(readBytes(archive()).substr(0, 2), "PK");
        // An empty archive is its end record alone, 22 bytes; one with a file also has that file's
        // headers, so its size must differ.
        EXPECT_EQ(readBytes(archive()).size() == 22u, empty);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root() + "/ambwin"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        // The planted .tmp link is still there because the work copy is made under another name; a
        // fourth entry would be a work copy not cleaned up.
        EXPECT_EQ(names, (std::vector<std::string>{"ambrelo.zip", "ambrelo.zip.tmp", "ambwin"}));
    }
}

// An archive that cannot be written whole (a full disk) fails naming it: the old archive stays
// as it was and no work copy is left beside it.
TEST_F(ZipTest, AnArchiveCutShortLeavesTheOldOneAndNoWorkCopy)
{
    // Bytes from a fixed seed, the same at each run, which deflate can hardly shrink: 20000 of
    // them stay well over the 4096 byte limit below, where 20000 spaces would pack into a few
    // bytes and fit. The shift takes the higher bits, as the low ones of such a generator repeat
    // after a few steps.
    std::string noise(20000, ' ');
    unsigned state = 7;
    for (char& c : noise)
        c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    writeBytes(folder() + "/ambrelo.cli", noise);
    writeBytes(archive(), "vecchio");
    ziparchive::Result r;
    {
        // The limit covers the packing alone: the source file and the old archive are written
        // before it, and the checks run after the block. As the archive is built in memory, it is
        // the work copy that meets the limit.
        ambtest::FileSizeLimit full(4096);
        ASSERT_TRUE(full.active());
        r = ziparchive::creazip(archive(), folder(), root());
    }
    EXPECT_NE(r.code, 0);
    // rfind from position 0 asks that the cause begin with this text; the system's reason may
    // follow it.
    EXPECT_EQ(r.cause.rfind("impossibile scrivere il file " + archive(), 0), 0u) << r.cause;
    EXPECT_EQ(readBytes(archive()), "vecchio");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root() + "/ambwin"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ambrelo.zip", "ambwin"}));
}

TEST_F(ZipTest, AnEmptyFolderGivesAnEmptyArchiveAndAMissingOneAFailure)
{
    // Writing in a subfolder makes the folder exist with no file directly in it.
    writeBytes(folder() + "/sotto/x", "x");
    ziparchive::Result r = ziparchive::creazip(archive(), folder(), root());
    ASSERT_EQ(r.code, 0) << r.cause;
    EXPECT_EQ(r.files, 0);
    EXPECT_EQ(readBytes(archive()).size(), 22u);
    if (ambtest::useTool(ambtest::systemPython)) {
        const ambtest::CommandOutput py = ambtest::runCommand(
            std::string(ambtest::systemPython) +
            " -c \"import zipfile,sys; print(len(zipfile.ZipFile(sys.argv[1]).namelist()))\" '" +
            archive() + "'");
        EXPECT_EQ(py.lines, std::vector<std::string>{"0"});
    }

    // Known bytes in place of the good archive just made, so that a failed call that touched it
    // would show.
    writeBytes(archive(), "vecchio");
    // The missing folder lies under the root, so it passes the check that the folder is inside the
    // root and fails at the listing, whose cause names it.
    r = ziparchive::creazip(archive(), root() + "/manca", root());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.cause.find(root() + "/manca"), std::string::npos) << r.cause;
    EXPECT_EQ(readBytes(archive()), "vecchio");
}

} // namespace

namespace {

// The file read first is stored first, with its bytes, and the others after it; a missing one
// is no failure.
TEST_F(ZipTest, TheFileReadFirstIsStoredFirstAndAMissingOneIsNoFailure)
{
    AMB_NEED_TOOLS("zipinfo", "unzip");
    // By name .bol comes before .tot, so the order expected below can come only from the file read
    // first being stored ahead of the sorted ones. The listing is compared unsorted for that
    // reason.
    writeBytes(folder() + "/ambrelo.bol", "ddt");
    writeBytes(folder() + "/ambrelo.tot", "contatori");
    ziparchive::Result r = ziparchive::creazip(archive(), folder(), root(), "ambrelo.tot");
    ASSERT_EQ(r.code, 0) << r.cause;
    // Two and not three: the file read first is skipped when the folder's listing comes to it.
    EXPECT_EQ(r.files, 2);
    EXPECT_EQ(ambtest::runCommand("zipinfo -1 '" + archive() + "'").lines,
              (std::vector<std::string>{"ambwin/ambwin/ambaz0.001/ambrelo.tot",
                                        "ambwin/ambwin/ambaz0.001/ambrelo.bol"}));
    EXPECT_EQ(
        ambtest::runCommand("unzip -p '" + archive() + "' ambwin/ambwin/ambaz0.001/ambrelo.tot")
            .lines,
        std::vector<std::string>{"contatori"});

    // Now the name asked for is not there: creazip drops the not-found error and packs what the
    // folder still holds.
    std::filesystem::remove(folder() + "/ambrelo.tot");
    r = ziparchive::creazip(archive(), folder(), root(), "ambrelo.tot");
    ASSERT_EQ(r.code, 0) << r.cause;
    EXPECT_EQ(r.files, 1);
}

} // namespace
