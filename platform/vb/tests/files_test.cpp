#include "platform/vb/files.h"

#include "platform/vb/tests/temp_folder.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using FilesTest = vbtest::TempFolder;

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

} // namespace
