#include "platform/vb/files.h"

#include "platform/testing/file_size_limit.h"
#include "platform/testing/huge_file.h"
#include "platform/testing/planted_pipe.h"
#include "platform/vb/archive.h"
#include "platform/vb/change_points.h"
#include "platform/vb/tests/temp_folder.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using FilesTest = vbtest::TempFolder;

// A reader of a whole file, for the tables of readers below: its bytes, or what it gives.
struct Reader
{
    const char* name;
    std::function<std::string(vb::Err&, const std::string&)> read;
};

TEST(FilePattern, WildcardsIgnoreCase)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"ambrelo.cli", "*.cli", true},
        {"AMBRELO.CLI", "*.cli", true},
        {"ambrelo.clix", "*.cli", false},
        {"ambrelo.cl", "*.cli", false},
        {"ambaz0.000", "ambaz0.*", true},
        {"AMBAZ0.123", "ambaz0.*", true},
        {"ambaz1.000", "ambaz0.*", false},
        {"ambaz0.", "ambaz0.*", true},
        {"leggimi", "*.*", true},
        {"f123.txt", "f???.txt", true},
        {"f12.txt", "f???.txt", false},
        {"a.b.c", "*.c", true},
        {"abc", "a*b*c", true},
        {"acb", "a*b*c", false},
        {"x", "", false},
        {"qualunque", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST_F(FilesTest, ListFolderGivesSortedMatchingNames)
{
    for (const char* name : {"b.cli", "A.CLI", "c.for", "ambaz0.001"})
        putBytes(name, "x");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolder(err, path("ambaz0.000")));
    EXPECT_EQ(vb::listFolder(err, dir, "*.cli"), (std::vector<std::string>{"A.CLI", "b.cli"}));
    EXPECT_EQ(vb::listFolder(err, dir, "ambaz0.*", vb::ListKind::Folders),
              (std::vector<std::string>{"ambaz0.000"}));
    EXPECT_EQ(vb::listFolder(err, dir, "ambaz0.*", vb::ListKind::All),
              (std::vector<std::string>{"ambaz0.000", "ambaz0.001"}));
    EXPECT_FALSE(err);
    EXPECT_TRUE(vb::listFolder(err, path("manca"), "*").empty());
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
}

TEST_F(FilesTest, ListFolderSortsNamesByEveryByte)
{
    // Names that differ only past their eighth or sixteenth byte, one a prefix of another,
    // shorter than eight bytes, of capitals and small letters and with bytes above 0x7f.
    std::vector<std::string> names = {
        "fattura-numero-00002",
        "fattura-numero-00001",
        "fattura-numero-0000",
        "fattura-numero-0",
        "tenuto12345.a24",
        "tenuto12345",
        "tenuto1234",
        "tenuto12",
        "tenuto1",
        "tenuto2",
        "Tenuto12",
        "ftr9",
        "ftr10",
        "ftr1",
        "f",
        "fattura\xe0",
        "fattura\xc3\xa8",
        "fatturaz",
        "fattura",
        "zz",
        "ZZ",
        "\xe0zz",
    };
    for (const std::string& name : names)
        putBytes(name, "x");
    std::sort(names.begin(), names.end());
    vb::Err err;
    EXPECT_EQ(vb::listFolder(err, dir), names);
    EXPECT_FALSE(err);
}

TEST_F(FilesTest, ListFolderFollowsLinksToTellFilesFromFolders)
{
    putBytes("file", "x");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolder(err, path("folder")));
    std::filesystem::create_symlink(path("file"), path("link-file"));
    std::filesystem::create_directory_symlink(path("folder"), path("link-folder"));
    std::filesystem::create_symlink(path("missing"), path("link-missing"));
    EXPECT_EQ(vb::listFolder(err, dir),
              (std::vector<std::string>{"file", "link-file", "link-missing"}));
    EXPECT_EQ(vb::listFolder(err, dir, "*", vb::ListKind::Folders),
              (std::vector<std::string>{"folder", "link-folder"}));
    EXPECT_FALSE(err);
}

TEST_F(FilesTest, WholeFilesAndRanges)
{
    vb::Err err;
    const std::string bytes("\x00\x01\xFF"
                            "abc",
                            6);
    ASSERT_TRUE(vb::writeFile(err, path("b.bin"), bytes));
    EXPECT_EQ(vb::readFile(err, path("b.bin")), bytes);
    EXPECT_EQ(vb::fileLength(err, path("b.bin")), 6);
    EXPECT_EQ(vb::readFileRange(err, path("b.bin"), 2, 2), "\xFF"
                                                           "a");
    EXPECT_EQ(vb::readFileRange(err, path("b.bin"), 4, 10), "bc"); // short at the end
    ASSERT_TRUE(vb::writeFileRange(err, path("b.bin"), 8, "Z"));
    EXPECT_EQ(vb::readFile(err, path("b.bin")), bytes + std::string("\0\0Z", 3));
    ASSERT_TRUE(vb::appendFile(err, path("b.bin"), "!"));
    EXPECT_EQ(vb::fileLength(err, path("b.bin")), 10);
    EXPECT_FALSE(err);

    EXPECT_EQ(vb::readFile(err, path("manca.bin")), "");
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    err.clear();
    EXPECT_EQ(vb::fileLength(err, path("manca.bin")), 0);
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
}

// What lies in the shared folder may be a link to a person's file or a pipe a program would wait
// on for good: the readers take an ordinary file only, opened without following a link in its
// place and without waiting, and refuse anything else naming it.
TEST_F(FilesTest, TheReadersTakeAnOrdinaryFileOnlyNeverALinkOrAPipe)
{
    putBytes("segreto", "token: di una persona\r\n");
    std::filesystem::create_symlink(path("segreto"), path("collegamento"));
    std::filesystem::create_symlink(path("manca"), path("rotto"));
    std::filesystem::create_directory(path("cartella"));
    ambtest::PlantedPipe pipe(path("tubo"), 5);
    const Reader readers[] = {
        {"readFile", [](vb::Err& err, const std::string& p) { return vb::readFile(err, p); }},
        {"readFileRange",
         [](vb::Err& err, const std::string& p) { return vb::readFileRange(err, p, 0, 64); }},
        {"TextReader",
         [](vb::Err& err, const std::string& p) {
             vb::TextReader in(err);
             return in.open(p) ? std::string(in.bytes()) : std::string();
         }},
        {"readTextFile",
         [](vb::Err& err, const std::string& p) {
             std::string all;
             for (const std::string& line : vb::readTextFile(err, p))
                 all += line;
             return all;
         }},
    };
    struct Entry
    {
        const char* name;
        const char* refusal;
    };
    const Entry entries[] = {{"collegamento", "Collegamento simbolico non ammesso"},
                             {"rotto", "Collegamento simbolico non ammesso"},
                             {"cartella", "Non è un file ordinario"},
                             {"tubo", "Non è un file ordinario"}};
    for (const Reader& r : readers) {
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::string(r.name) + " of " + e.name);
            vb::Err err;
            EXPECT_EQ(r.read(err, path(e.name)), "");
            EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
            EXPECT_EQ(err.file(), path(e.name));
            EXPECT_EQ(err.description(), e.refusal);
            err.dismiss("looked at by the test");
        }
        SCOPED_TRACE(r.name);
        vb::Err err;
        EXPECT_NE(r.read(err, path("segreto")), "");
        EXPECT_FALSE(err);
    }
    EXPECT_FALSE(pipe.waitedOn());
    EXPECT_FALSE(vb::fileExists(path("tubo")));
    EXPECT_TRUE(vb::fileExists(path("segreto")));
}

// A file read whole is held in memory at once: one longer than its reader's bound (a sparse
// file of a terabyte takes no room on the disk) is refused before anything is read, naming it
// and saying it is too large, while an archive of real size is read whole as it is.
TEST_F(FilesTest, AWholeReadRefusesAFileLongerThanItsBoundNamingIt)
{
    ASSERT_TRUE(ambtest::plantHugeFile(path("enorme")));
    const Reader readers[] = {
        {"readFile", [](vb::Err& err, const std::string& p) { return vb::readFile(err, p); }},
        {"readOrdinaryFile",
         [](vb::Err& err, const std::string& p) {
             std::string bytes;
             bool notOrdinary = false;
             EXPECT_FALSE(vb::readOrdinaryFile(err, p, bytes, notOrdinary));
             EXPECT_FALSE(notOrdinary);
             return bytes;
         }},
        {"copyOrdinaryFile",
         [this](vb::Err& err, const std::string& p) {
             EXPECT_EQ(vb::copyOrdinaryFile(err, p, path("copia")), vb::Copied::Failed);
             return std::string();
         }},
        {"TextReader",
         [](vb::Err& err, const std::string& p) {
             vb::TextReader in(err);
             EXPECT_FALSE(in.open(p));
             return std::string(in.bytes());
         }},
        {"readTextFile",
         [](vb::Err& err, const std::string& p) {
             return std::to_string(vb::readTextFile(err, p).size()) + " righe";
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        vb::Err err;
        const std::string bytes = r.read(err, path("enorme"));
        EXPECT_TRUE(bytes.empty() || bytes == "0 righe") << bytes.size();
        EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
        EXPECT_EQ(err.file(), path("enorme"));
        EXPECT_EQ(err.description().rfind("File troppo grande: 1099511627776 byte", 0), 0u)
            << err.description();
        err.dismiss("looked at by the test");
    }
    EXPECT_FALSE(vb::fileExists(path("copia")));

    // A bound the caller states holds to the byte.
    putBytes("impostazioni", std::string(100, 'x'));
    vb::Err err;
    EXPECT_EQ(vb::readFile(err, path("impostazioni"), 100).size(), 100u);
    EXPECT_FALSE(err);
    EXPECT_EQ(vb::readFile(err, path("impostazioni"), 99), "");
    EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
    EXPECT_EQ(err.description(), "File troppo grande: 100 byte, al massimo 99");
    err.dismiss("looked at by the test");
    EXPECT_EQ(vb::readTextFile(err, path("impostazioni"), 100).size(), 1u);
    EXPECT_FALSE(err);
    EXPECT_TRUE(vb::readTextFile(err, path("impostazioni"), 99).empty());
    EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
    err.dismiss("looked at by the test");

    // An archive of 30,000 customers is read and copied whole by the default bound.
    constexpr long long customers = 30000LL * 752;
    ASSERT_TRUE(ambtest::plantHugeFile(path("ambrelo.cli"), customers));
    EXPECT_EQ(static_cast<long long>(vb::readFile(err, path("ambrelo.cli")).size()), customers);
    EXPECT_EQ(vb::copyOrdinaryFile(err, path("ambrelo.cli"), path("copia.cli")), vb::Copied::Done);
    EXPECT_FALSE(err);
    EXPECT_EQ(static_cast<long long>(std::filesystem::file_size(path("copia.cli"))), customers);
}

// A copy takes an ordinary file only: a link, whatever it points at, a folder or a pipe is no
// file to copy (the pipe is not waited on), and a link at the target's name is replaced, never
// written through.
TEST_F(FilesTest, ACopyTakesOrdinaryFilesOnlyAndNeverWritesThroughALink)
{
    putBytes("segreto", "di un altro");
    putBytes("a.txt", "uno");
    std::filesystem::create_symlink(path("segreto"), path("collegamento"));
    std::filesystem::create_symlink(path("manca"), path("rotto"));
    std::filesystem::create_directory(path("cartella"));
    ASSERT_EQ(::mkfifo(path("tubo").c_str(), 0600), 0);
    struct Case
    {
        const char* name;
        vb::EntryKind kind;
    };
    const Case others[] = {{"collegamento", vb::EntryKind::Link},
                           {"rotto", vb::EntryKind::Link},
                           {"cartella", vb::EntryKind::Folder},
                           {"tubo", vb::EntryKind::Other}};
    for (const Case& c : others) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vb::entryKind(path(c.name)), c.kind);
        vb::Err err;
        EXPECT_EQ(vb::copyOrdinaryFile(err, path(c.name), path("copia")), vb::Copied::NotOrdinary);
        EXPECT_FALSE(err);
        EXPECT_FALSE(std::filesystem::exists(path("copia")));
        EXPECT_FALSE(vb::copyFile(err, path(c.name), path("copia")));
        EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
        err.dismiss("looked at by the test");
    }
    EXPECT_EQ(vb::entryKind(path("a.txt")), vb::EntryKind::File);
    EXPECT_EQ(vb::entryKind(path("manca")), vb::EntryKind::Missing);

    // Over a link at the target's name: the link goes, what it pointed at stays as it was.
    std::filesystem::create_symlink(path("segreto"), path("b.txt"));
    vb::Err err;
    EXPECT_EQ(vb::copyOrdinaryFile(err, path("a.txt"), path("b.txt")), vb::Copied::Done);
    EXPECT_FALSE(std::filesystem::is_symlink(path("b.txt")));
    EXPECT_EQ(bytesOf("b.txt"), "uno");
    EXPECT_EQ(bytesOf("segreto"), "di un altro");

    EXPECT_EQ(vb::copyOrdinaryFile(err, path("manca"), path("c.txt")), vb::Copied::Failed);
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    err.dismiss("looked at by the test");
}

TEST_F(FilesTest, CopyDeleteRenameAndFolders)
{
    vb::Err err;
    putBytes("a.txt", "uno");
    putBytes("b.txt", "vecchio contenuto");
    ASSERT_TRUE(vb::copyFile(err, path("a.txt"), path("b.txt")));
    EXPECT_EQ(bytesOf("b.txt"), "uno");

    EXPECT_FALSE(vb::renameFile(err, path("a.txt"), path("b.txt")));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileExists);
    EXPECT_EQ(bytesOf("b.txt"), "uno");
    err.clear();
    ASSERT_TRUE(vb::renameFile(err, path("a.txt"), path("c.txt")));
    EXPECT_FALSE(vb::fileExists(path("a.txt")));
    EXPECT_TRUE(vb::fileExists(path("c.txt")));

    ASSERT_TRUE(vb::deleteFile(err, path("c.txt")));
    EXPECT_FALSE(vb::deleteFile(err, path("c.txt")));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    err.clear();

    EXPECT_FALSE(vb::copyFile(err, path("manca.txt"), path("d.txt")));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    EXPECT_FALSE(vb::fileExists(path("d.txt")));
    err.clear();

    ASSERT_TRUE(vb::makeFolder(err, path("pdf")));
    EXPECT_FALSE(vb::makeFolder(err, path("pdf")));
    EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
    err.clear();
    EXPECT_FALSE(vb::makeFolder(err, path("x/y")));
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
    err.clear();
    ASSERT_TRUE(vb::makeFolders(err, path("x/y/z")));
    putBytes("x/y/z/f.1", "1");
    putBytes("x/y/z/f.2", "2");
    putBytes("x/y/z/g.1", "3");
    ASSERT_TRUE(vb::deleteFiles(err, path("x/y/z"), "f.*"));
    EXPECT_EQ(vb::listFolder(err, path("x/y/z")), (std::vector<std::string>{"g.1"}));
    ASSERT_TRUE(vb::removeFolderTree(err, path("x")));
    EXPECT_FALSE(vb::folderExists(path("x")));
    EXPECT_FALSE(err);
    EXPECT_FALSE(vb::removeFolderTree(err, path("x")));
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
}

// A tree removed goes down through its own folders: a link in it is removed itself and what it
// points at (a folder or a file of the person) is left whole; a link in the tree's own place is
// refused, named, and left where it is.
TEST_F(FilesTest, AFolderTreeRemovedRemovesItsLinksNeverWhatTheyPointAt)
{
    namespace fs = std::filesystem;
    fs::create_directories(path("fuori/dentro"));
    putBytes("fuori/dentro/f.txt", "della persona");
    putBytes("fuori/g.txt", "della persona");
    fs::create_directories(path("albero/a/b"));
    putBytes("albero/a/b/c.txt", "c");
    putBytes("albero/x.txt", "x");
    fs::create_directory_symlink(path("fuori"), path("albero/a/cartella"));
    fs::create_symlink(path("fuori/g.txt"), path("albero/a/b/file"));
    fs::create_symlink(path("manca"), path("albero/rotto"));

    vb::Err err;
    ASSERT_TRUE(vb::removeFolderTree(err, path("albero"))) << err.description();
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("albero"))));
    EXPECT_EQ(bytesOf("fuori/dentro/f.txt"), "della persona");
    EXPECT_EQ(bytesOf("fuori/g.txt"), "della persona");

    fs::create_directory_symlink(path("fuori"), path("collegata"));
    EXPECT_FALSE(vb::removeFolderTree(err, path("collegata")));
    EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
    EXPECT_EQ(err.file(), path("collegata"));
    EXPECT_EQ(err.description(), "Collegamento simbolico non ammesso");
    EXPECT_TRUE(fs::is_symlink(path("collegata")));
    EXPECT_EQ(bytesOf("fuori/dentro/f.txt"), "della persona");

    putBytes("file", "f");
    EXPECT_FALSE(vb::removeFolderTree(err, path("file")));
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
    err.dismiss("looked at by the test");
    EXPECT_EQ(bytesOf("file"), "f");
}

// A file made anew takes the place of the file there, or of a link there, never writing through
// the link; a folder in its place is refused and left as it was.
TEST_F(FilesTest, AFileMadeAnewReplacesALinkAtItsNameNeverWritesThroughIt)
{
    namespace fs = std::filesystem;
    putBytes("segreto", "di un altro");
    putBytes("vecchio.pdf", "vecchio e lungo");
    fs::create_symlink(path("segreto"), path("collegato.pdf"));
    for (const char* name : {"vecchio.pdf", "collegato.pdf", "nuovo.pdf"}) {
        SCOPED_TRACE(name);
        vb::Err err;
        const int fd = vb::openNewFile(err, path(name));
        ASSERT_GE(fd, 0) << err.description();
        EXPECT_EQ(::write(fd, "pdf", 3), 3);
        ::close(fd);
        EXPECT_EQ(vb::entryKind(path(name)), vb::EntryKind::File);
        EXPECT_EQ(bytesOf(name), "pdf");
    }
    EXPECT_EQ(bytesOf("segreto"), "di un altro");

    fs::create_directory(path("cartella.pdf"));
    vb::Err err;
    EXPECT_LT(vb::openNewFile(err, path("cartella.pdf")), 0);
    EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
    EXPECT_EQ(err.file(), path("cartella.pdf"));
    EXPECT_TRUE(fs::is_directory(path("cartella.pdf")));
    EXPECT_LT(vb::openNewFile(err, path("manca/a.pdf")), 0);
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
    err.dismiss("looked at by the test");
}

// A file written in parts holds them one after the other, and replaces a longer file whole; made
// new in parts, it is refused over a file already there, which is left as it was.
TEST_F(FilesTest, AFileWrittenInPartsHoldsThePartsInOrder)
{
    vb::Err err;
    putBytes("p.bin", std::string(100, 'x'));
    const std::string_view parts[] = {"ab", "", std::string_view("c\0d", 3), "ef"};
    ASSERT_TRUE(vb::writeFileInParts(err, path("p.bin"), parts));
    EXPECT_EQ(bytesOf("p.bin"), std::string("abc\0def", 7));
    ASSERT_TRUE(vb::createFileInParts(err, path("q.bin"), parts));
    EXPECT_EQ(bytesOf("q.bin"), std::string("abc\0def", 7));
    const std::string_view other[] = {"zz"};
    EXPECT_FALSE(vb::createFileInParts(err, path("q.bin"), other));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileExists);
    EXPECT_EQ(bytesOf("q.bin"), std::string("abc\0def", 7));
}

// The names in the test's folder, the work copies with them.
std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned modeOf(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A work copy written piece by piece becomes the file only when put in place: linked when no
// file of that name is there, or, when one is, kept aside until it is renamed over it (with the
// old file's mode) or discarded (the old file as it was). Until then the folder shows the old
// state under the target's name.
TEST_F(FilesTest, AWorkCopyTakesTheFilesPlaceOnlyWhenPutThere)
{
    enum class Then { Create, Replace, Discard, Destroy };
    struct Case
    {
        const char* what;
        const char* old; // nullptr: no file there
        Then then;
        bool placed;
    };
    const Case cases[] = {
        {"new file, created", nullptr, Then::Create, true},
        {"new file, replace", nullptr, Then::Replace, true},
        {"new file, discarded", nullptr, Then::Discard, false},
        {"file there, replaced after create refused", "vecchio", Then::Replace, true},
        {"file there, kept after create refused", "vecchio", Then::Discard, false},
        {"file there, work copy dropped unplaced", "vecchio", Then::Destroy, false},
    };
    const std::string pieces[] = {std::string(70000, 'a'), "", std::string("b\0c", 3),
                                  std::string(1 << 20, 'd')};
    const std::string whole = pieces[0] + pieces[1] + pieces[2] + pieces[3];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path("ambrelo.txt"));
        if (c.old) {
            putBytes("ambrelo.txt", c.old);
            ::chmod(path("ambrelo.txt").c_str(), 0600);
        }
        vb::Err err;
        {
            vb::WorkCopy copy(err, path("ambrelo.txt"));
            for (const std::string& p : pieces)
                EXPECT_TRUE(copy.write(p));
            // Written, not yet in place: the target is as it was, the work copy beside it.
            EXPECT_EQ(namesIn(dir).size(), c.old ? 2u : 1u);
            if (c.old) {
                EXPECT_EQ(bytesOf("ambrelo.txt"), c.old);
            }
            if (c.then == Then::Create || c.old) {
                EXPECT_EQ(copy.create(), !c.old);
                if (c.old) {
                    EXPECT_EQ(err.code(), vb::ErrorCode::FileExists);
                    EXPECT_EQ(err.file(), path("ambrelo.txt"));
                    err.dismiss("the file there is the case");
                    EXPECT_EQ(bytesOf("ambrelo.txt"), c.old);
                    EXPECT_EQ(namesIn(dir).size(), 2u) << "the work copy waits for the answer";
                }
            }
            if (c.then == Then::Replace) {
                EXPECT_TRUE(copy.replace());
            }
            if (c.then == Then::Discard)
                copy.discard();
            EXPECT_TRUE(copy.good());
        }
        EXPECT_FALSE(err);
        EXPECT_EQ(namesIn(dir), (c.placed || c.old ? std::vector<std::string>{"ambrelo.txt"}
                                                   : std::vector<std::string>{}));
        if (c.placed) {
            EXPECT_EQ(bytesOf("ambrelo.txt"), whole);
            EXPECT_EQ(modeOf(path("ambrelo.txt")), c.old ? 0600u : 0644u);
        } else if (c.old) {
            EXPECT_EQ(bytesOf("ambrelo.txt"), c.old);
        }
    }
}

// What a share writer puts at a file's own work copy name in the instant between the removal of
// the copy a killed save left and the making of the new one (the change point stands there): a
// link to a file of the person's, or a second name of that file (a hard link). The copy is made
// afresh or not at all: the write fails naming the file, and the person's file keeps its bytes.
std::string plantAt;
std::string plantedTarget;
bool plantHard = false;

void plantOnce()
{
    if (plantAt.empty())
        return;
    if (plantHard)
        std::filesystem::create_hard_link(plantedTarget, plantAt);
    else
        std::filesystem::create_symlink(plantedTarget, plantAt);
    plantAt.clear();
}

TEST_F(FilesTest, AFilesOwnWorkCopyIsMadeAfreshNeverThroughAnEntryPutAtItsNameMeanwhile)
{
    putBytes("segreto.txt", "segreto");
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        std::filesystem::remove(path(".ambrelo.txt~"));
        putBytes(".ambrelo.txt~", "lasciato da un salvataggio interrotto");
        plantAt = path(".ambrelo.txt~");
        plantedTarget = path("segreto.txt");
        plantHard = hard;
        const vb::ChangePoint before = vb::setChangePoint([] {
            // The first change removes the copy left there; the one after it makes the new copy.
            static int calls = 0;
            if (++calls % 2 == 0)
                plantOnce();
        });
        vb::Err err;
        {
            vb::WorkCopy copy(err, path("ambrelo.txt"), vb::WorkName::Own);
            EXPECT_FALSE(copy.good());
            EXPECT_FALSE(copy.write("scritto"));
            EXPECT_FALSE(copy.replace());
        }
        vb::setChangePoint(before);
        EXPECT_TRUE(plantAt.empty()) << "nothing was planted";
        EXPECT_TRUE(err);
        EXPECT_EQ(err.file(), path("ambrelo.txt"));
        EXPECT_EQ(bytesOf("segreto.txt"), "segreto");
        EXPECT_FALSE(std::filesystem::exists(path("ambrelo.txt")));
    }
}

// A write that fails part of the way (the disk full) removes the work copy at once and names
// the target, not the work copy; nothing written later is taken and the copy cannot be put in
// place, so the folder keeps the old file, or none. A folder that is not there fails at once,
// naming the target too.
TEST_F(FilesTest, AFailedWorkCopyLeavesNothingBehind)
{
    struct Case
    {
        const char* what;
        const char* old;
        bool placeWithReplace;
    };
    const Case cases[] = {
        {"new file", nullptr, false},
        {"file there", "vecchio", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path("ambrelo.txt"));
        if (c.old)
            putBytes("ambrelo.txt", c.old);
        vb::Err err;
        vb::WorkCopy copy(err, path("ambrelo.txt"));
        EXPECT_TRUE(copy.write(std::string(3000, 'a')));
        {
            ambtest::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.active());
            EXPECT_FALSE(copy.write(std::string(3000, 'b')));
        }
        EXPECT_FALSE(copy.good());
        EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull);
        EXPECT_EQ(err.file(), path("ambrelo.txt"));
        EXPECT_EQ(namesIn(dir).size(), c.old ? 1u : 0u) << "the work copy was left behind";
        EXPECT_FALSE(copy.write("c"));
        EXPECT_FALSE(c.placeWithReplace ? copy.replace() : copy.create());
        EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull) << "the first failure stays the one said";
        EXPECT_EQ(namesIn(dir).size(), c.old ? 1u : 0u);
        if (c.old) {
            EXPECT_EQ(bytesOf("ambrelo.txt"), c.old);
        }
    }

    vb::Err err;
    vb::WorkCopy copy(err, path("manca/ambrelo.txt"));
    EXPECT_FALSE(copy.good());
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
    EXPECT_EQ(err.file(), path("manca/ambrelo.txt"));
    EXPECT_FALSE(copy.write("x"));
    EXPECT_FALSE(copy.create());
    EXPECT_FALSE(std::filesystem::exists(path("manca")));
}

// A program killed while it rewrites a whole file leaves the old file or the new one, never a
// file cut short or a mix of the two.
TEST_F(FilesTest, AWriterKilledMidWayLeavesTheOldFileOrTheNew)
{
    constexpr std::size_t size = 1 << 20;
    const std::string versions[2] = {std::string(size, 'A'), std::string(size, 'B')};
    const std::vector<std::string> lines[2] = {
        std::vector<std::string>(size / 100, std::string(98, 'A')),
        std::vector<std::string>(size / 100, std::string(98, 'B'))};
    auto textBytes = [](const std::vector<std::string>& l) {
        std::string out;
        for (const std::string& line : l)
            out += line + "\r\n";
        return out;
    };
    putBytes("A.src", versions[0]);
    putBytes("B.src", versions[1]);

    struct Writer
    {
        const char* name;
        std::function<bool(vb::Err&, int version)> write;
        std::string contents[2];
    };
    const std::string target = path("target");
    const Writer writers[] = {
        {"writeFile",
         [&](vb::Err& err, int v) { return vb::writeFile(err, target, versions[v]); },
         {versions[0], versions[1]}},
        {"copyFile",
         [&](vb::Err& err, int v) { return vb::copyFile(err, path(v ? "B.src" : "A.src"), target); },
         {versions[0], versions[1]}},
        {"writeTextFile",
         [&](vb::Err& err, int v) { return vb::writeTextFile(err, target, lines[v]); },
         {textBytes(lines[0]), textBytes(lines[1])}},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        putBytes("target", w.contents[0]);
        for (int k = 0; k < 12; ++k) {
            pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                vb::Err err;
                for (int i = 1;; ++i)
                    if (!w.write(err, i % 2))
                        _exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3 + 2 * k));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // Killed, not ended by a failed write.
            ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << k;
            const std::string now = bytesOf("target");
            EXPECT_TRUE(now == w.contents[0] || now == w.contents[1])
                << "kill " << k << ": " << now.size() << " bytes";
        }
    }
}

// A file written whole takes, when new, the mode any new file of its folder takes (0666 less the
// umask), so that a company kept within the office's group stays within it; a file it replaces
// keeps its own mode, but never a set-user or set-group bit. An archive made new takes the
// umask too.
TEST_F(FilesTest, AFileWrittenWholeTakesTheUmaskWhenNewAndKeepsItsModeWhenReplaced)
{
    struct Umask
    {
        explicit Umask(mode_t m) : kept(::umask(m)) {}
        ~Umask() { ::umask(kept); }
        mode_t kept;
    };
    struct Case
    {
        const char* what;
        mode_t umask;
        int old; // the mode of the file there; -1: none
        unsigned expected;
    };
    const Case cases[] = {
        {"new, umask 027", 027, -1, 0640u},
        {"new, umask 007", 007, -1, 0660u},
        {"new, umask 022", 022, -1, 0644u},
        {"replaced, its mode kept", 027, 0604, 0604u},
        {"replaced, its set-user bit dropped", 022, 04755, 0755u},
    };
    struct Writer
    {
        const char* what;
        bool replaces; // writes the file there anew (an archive is opened as it is)
        std::function<bool(vb::Err&, const std::string& name)> write;
    };
    putBytes("origine", "copiato");
    const Writer writers[] = {
        {"whole file", true,
         [&](vb::Err& err, const std::string& name) {
             return vb::writeFile(err, path(name), "nuovo");
         }},
        {"whole file in an open folder", true,
         [&](vb::Err& err, const std::string& name) {
             const vb::OpenFolder folder(err, dir);
             return vb::writeFile(err, folder, name, "nuovo");
         }},
        {"copy", true,
         [&](vb::Err& err, const std::string& name) {
             return vb::copyFile(err, path("origine"), path(name));
         }},
        {"archive made new", false,
         [&](vb::Err& err, const std::string& name) {
             vb::RandomFile f(err, 4);
             return f.open(path(name)) && f.write(1, "nuov");
         }},
    };
    for (const Writer& w : writers)
        for (const Case& c : cases) {
            if (c.old >= 0 && !w.replaces)
                continue;
            SCOPED_TRACE(std::string(w.what) + ", " + c.what);
            std::filesystem::remove(path("ambrelo.eml"));
            if (c.old >= 0) {
                putBytes("ambrelo.eml", "vecchio");
                ASSERT_EQ(::chmod(path("ambrelo.eml").c_str(), static_cast<mode_t>(c.old)), 0);
            }
            const Umask umask(c.umask);
            vb::Err err;
            EXPECT_TRUE(w.write(err, "ambrelo.eml"));
            EXPECT_FALSE(err);
            EXPECT_EQ(modeOf(path("ambrelo.eml")), c.expected);
        }
}

} // namespace
