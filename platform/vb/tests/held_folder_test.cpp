#include "platform/vb/held_folder.h"

#include "platform/vb/archive.h"
#include "platform/vb/file_identity.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/paths.h"
#include "platform/vb/posix_io_private.h"
#include "platform/vb/tests/temp_folder.h"
#include "platform/vb/textfile.h"
#include "platform/vb/write_order.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A company folder "ditta" held, then swapped for a link to "fuori" (a folder of the person) as a
// share writer would swap it after the program opened it. Each test runs with the kernel going
// down the names (openat2) and with the names opened one at a time, as on a kernel without it.
class HeldFolderTest : public vbtest::TempFolder, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        kernelBefore = vb::io::setBeneathByKernel(GetParam());
        vbtest::TempFolder::SetUp();
        fs::create_directories(path("ditta/sub"));
        fs::create_directories(path("ditta/propria"));
        fs::create_directories(path("fuori/sub"));
        putBytes("ditta/a.txt", "vero");
        putBytes("fuori/a.txt", "segreto");
        putBytes("ditta/sub/b.txt", "vero b");
        putBytes("fuori/sub/b.txt", "segreto b");
        vb::Err err;
        held = vb::HeldFolder(vb::OpenFolder(err, path("ditta"), vb::FolderLink::Refused));
        ASSERT_TRUE(held.isOpen());
        // The two b.txt written at days apart: the time read tells which was looked at.
        fs::last_write_time(path("ditta/sub/b.txt"), fs::file_time_type::clock::now() - 48h);
        writtenInside = modified("ditta/sub/b.txt");
        fs::rename(path("ditta"), path("vera"));
        fs::create_directory_symlink(path("fuori"), path("ditta"));
    }
    void TearDown() override
    {
        held.release();
        vbtest::TempFolder::TearDown();
        vb::io::setBeneathByKernel(kernelBefore);
    }
    // The names and bytes of every file below `name`, so that a change anywhere shows.
    std::string tree(const std::string& name) const
    {
        std::string all;
        for (const auto& e : fs::recursive_directory_iterator(path(name))) {
            all += e.path().string().substr(path(name).size()) + "=";
            if (e.is_regular_file())
                all += bytesOf(e.path().string().substr(dir.size() + 1));
            all += ";";
        }
        return all;
    }
    std::time_t modified(const std::string& name) const
    {
        struct stat st
        {
        };
        return ::stat(path(name).c_str(), &st) == 0 ? st.st_mtime : 0;
    }
    vb::HeldFolder held;
    bool kernelBefore = true;
    std::time_t writtenInside = 0;
};

// Every way the layer has of naming a path below the held folder reaches the folder that was
// opened, never the one a link put in its place: nothing of the person's folder is read, written,
// listed, renamed or removed.
TEST_P(HeldFolderTest, PathsBelowAHeldFolderReachTheFolderOpenedNotALinkPutInItsPlace)
{
    const std::string outside = tree("fuori");
    const std::string d = path("ditta");
    struct Case
    {
        const char* what;
        std::function<bool(vb::Err&)> run;
    };
    const Case cases[] = {
        {"readFile", [&](vb::Err& err) { return vb::readFile(err, d + "/a.txt") == "vero"; }},
        {"readFile below a subfolder",
         [&](vb::Err& err) { return vb::readFile(err, d + "/sub/b.txt") == "vero b"; }},
        {"fileExists", [&](vb::Err&) { return vb::fileExists(d + "/a.txt"); }},
        {"fileLength", [&](vb::Err& err) { return vb::fileLength(err, d + "/a.txt") == 4; }},
        {"entryKind",
         [&](vb::Err&) { return vb::entryKind(d + "/propria") == vb::EntryKind::Folder; }},
        {"folderExists", [&](vb::Err&) { return vb::folderExists(d + "/propria"); }},
        {"listFolder",
         [&](vb::Err& err) {
             return vb::listFolder(err, d, "*.*", vb::ListKind::Files).size() == 1;
         }},
        {"writeFile", [&](vb::Err& err) { return vb::writeFile(err, d + "/n.txt", "nuovo"); }},
        {"createFile", [&](vb::Err& err) { return vb::createFile(err, d + "/c.txt", "c"); }},
        {"makeFolder", [&](vb::Err& err) { return vb::makeFolder(err, d + "/nuova"); }},
        {"renameFile",
         [&](vb::Err& err) { return vb::renameFile(err, d + "/c.txt", d + "/r.txt"); }},
        {"deleteFile", [&](vb::Err& err) { return vb::deleteFile(err, d + "/r.txt"); }},
        {"an archive written",
         [&](vb::Err& err) {
             vb::RandomFile f(err, 3);
             return f.open(d + "/arc.dat") && f.write(1, "rec") && vb::stillAtPath(f);
         }},
        {"a text written",
         [&](vb::Err& err) {
             vb::TextWriter w(err);
             return w.open(d + "/t.txt", vb::TextMode::Replace) && w.writeLine("riga") && w.close();
         }},
        {"a lock file taken",
         [&](vb::Err& err) { return vb::FileLock(err, d + "/x.lck").locked(); }},
        {"a name matched without regard to case",
         [&](vb::Err&) { return vb::findName(d, "A.TXT") == "a.txt"; }},
        {"a file made anew",
         [&](vb::Err& err) {
             const int fd = vb::openNewFile(err, d + "/a.txt");
             const bool written = fd >= 0 && ::write(fd, "nuova", 5) == 5;
             if (fd >= 0)
                 ::close(fd);
             return written;
         }},
        {"the time a file was written",
         [&](vb::Err&) {
             std::time_t when = 0;
             return vb::fileWrittenAt(d + "/sub/b.txt", when) && when == writtenInside;
         }},
        {"a folder tree removed",
         [&](vb::Err& err) { return vb::removeFolderTree(err, d + "/sub"); }},
    };
    for (const Case& c : cases) {
        vb::Err err;
        EXPECT_TRUE(c.run(err)) << c.what << ": " << err.description();
        EXPECT_FALSE(err) << c.what;
        EXPECT_EQ(tree("fuori"), outside) << c.what;
    }
    EXPECT_EQ(bytesOf("vera/n.txt"), "nuovo");
    EXPECT_EQ(bytesOf("vera/t.txt"), "riga\r\n");
    EXPECT_EQ(bytesOf("vera/a.txt"), "nuova");
    EXPECT_FALSE(fs::exists(path("vera/sub")));
    EXPECT_TRUE(fs::is_directory(path("vera/nuova")));
    EXPECT_TRUE(fs::exists(path("vera/arc.dat")));
    EXPECT_TRUE(fs::exists(path("vera/x.lck")));
    EXPECT_FALSE(fs::exists(path("vera/r.txt")));
}

// Below the held folder a link is followed nowhere, at the last name or on the way, and ".."
// never leads out of it; once let go, the path is the path again.
TEST_P(HeldFolderTest, ALinkBelowTheHeldFolderIsRefusedAndTheFolderLetGoIsNamedByItsPath)
{
    fs::remove_all(path("vera/sub"));
    fs::create_directory_symlink(path("fuori/sub"), path("vera/sub"));
    fs::create_symlink(path("fuori/a.txt"), path("vera/l.txt"));
    const std::string outside = tree("fuori");
    const std::string d = path("ditta");
    // "propria" is a real folder: a ".." after it would climb out of the held one.
    const std::string climbing = d + "/propria/../../fuori/a.txt";
    for (const std::string& p : {d + "/l.txt", d + "/sub/b.txt", d + "/sub/../a.txt", climbing}) {
        vb::Err err;
        EXPECT_EQ(vb::readFile(err, p), "") << p;
        EXPECT_TRUE(err) << p;
    }
    for (const std::string& p :
         {d + "/sub/b.txt", d + "/sub/../a.txt", d + "/propria/../../fuori/n.txt"}) {
        vb::Err err;
        EXPECT_FALSE(vb::writeFile(err, p, "scritto")) << p;
        EXPECT_TRUE(err) << p;
    }
    // A link's target is never looked at either: a link to a file or a folder of the person's
    // is no file and no folder of the held one.
    EXPECT_FALSE(vb::fileExists(d + "/l.txt"));
    EXPECT_FALSE(vb::folderExists(d + "/sub"));
    {
        vb::Err err;
        EXPECT_EQ(vb::readFile(err, d + "/sub/b.txt"), "");
        EXPECT_EQ(err.description(), "Collegamento simbolico non ammesso");
    }
    // A file written whole replaces a link at its name, never writes through it.
    vb::Err err;
    EXPECT_TRUE(vb::writeFile(err, d + "/l.txt", "scritto"));
    EXPECT_EQ(bytesOf("vera/l.txt"), "scritto");
    EXPECT_EQ(tree("fuori"), outside);

    held.release();
    EXPECT_EQ(vb::readFile(err, d + "/a.txt"), "segreto");
}

INSTANTIATE_TEST_SUITE_P(ByKernelAndNameByName, HeldFolderTest, ::testing::Bool());

// An installation's root and its program folder held, as every program holds them; the programs
// spell their paths in lower case, the installation's names may be in any case.
class HeldByWhatItIs : public vbtest::TempFolder
{
};

// A held folder is found by what it is, whatever the letters of the path that names it: the
// names are matched without regard to case once, down from the held root through its
// descriptors, and a folder reached that is held goes on as that folder. A link a share writer
// puts later at another spelling of a name on the way (`ambwin` beside `AMBWIN`) is passed over:
// nothing of the person's folder it points at is read or written.
TEST_F(HeldByWhatItIs, AHeldFolderIsReachedWhateverTheLettersThatNameItAndALinkBesideItIsNot)
{
    fs::create_directories(path("radice/AMBWIN/ambwin"));
    fs::create_directories(path("casa/ambwin"));
    putBytes("radice/AMBWIN/ambwin/ambrelo.cli", "vero");
    putBytes("casa/ambwin/ambrelo.cli", "segreto");
    const std::string root = path("radice");
    vb::Err err;
    vb::HeldFolder heldRoot(vb::OpenFolder(err, root));
    const std::string program = vb::resolveUnder(root, "ambwin/ambwin");
    EXPECT_EQ(program, root + "/AMBWIN/ambwin");
    vb::HeldFolder heldProgram(vb::OpenFolder(err, program, vb::FolderLink::Refused));
    ASSERT_TRUE(heldRoot.isOpen() && heldProgram.isOpen()) << err.description();

    fs::create_directory_symlink(path("casa"), path("radice/ambwin"));
    // Renamed in another case: the folder is still the held one, named as it was held.
    fs::rename(path("radice/AMBWIN/ambwin"), path("radice/AMBWIN/Ambwin"));
    const std::string cli = program + "/ambrelo.cli";
    for (const char* spelt : {"ambwin/ambwin/ambrelo.cli", "AMBWIN/AMBWIN/AMBRELO.CLI",
                              "Ambwin\\Ambwin\\ambrelo.cli"}) {
        SCOPED_TRACE(spelt);
        const std::string found = vb::resolveUnder(root, spelt);
        EXPECT_EQ(found, cli);
        EXPECT_EQ(vb::readFile(err, found), "vero");
        EXPECT_FALSE(err) << err.description();
    }
    EXPECT_TRUE(vb::writeFile(err, vb::resolveUnder(root, "ambwin/ambwin/ambrelo.nte"), "nota"));
    EXPECT_TRUE(vb::fileExists(vb::resolveUnder(root, "ambwin/ambwin/ambrelo.nte")));
    EXPECT_FALSE(err) << err.description();
    EXPECT_EQ(bytesOf("radice/AMBWIN/Ambwin/ambrelo.nte"), "nota");
    std::vector<std::string> there;
    for (const auto& e : fs::recursive_directory_iterator(path("casa")))
        there.push_back(e.path().filename().string());
    EXPECT_EQ(there, (std::vector<std::string>{"ambwin", "ambrelo.cli"}));
    EXPECT_EQ(bytesOf("casa/ambwin/ambrelo.cli"), "segreto");
}

// Made before main, as a program object a static holds: it lets its folder go at the exit, after
// everything the layer made later in the process.
std::optional<vb::HeldFolder> heldUntilExit;

class HeldToTheExit : public vbtest::TempFolder
{
};

// A program whose folder is held by an object destroyed at the process's exit ends cleanly: the
// layer's own tables are still there when it lets the folder go (a process that ran a save and a
// copy's gate too).
TEST_F(HeldToTheExit, AFolderHeldUntilTheExitIsLetGoWithoutHarm)
{
    fs::create_directories(path("ditta"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vb::Err err;
        heldUntilExit.emplace(vb::OpenFolder(err, path("ditta"), vb::FolderLink::Refused));
        const bool written = heldUntilExit->isOpen() &&
                             vb::writeFile(err, path("ditta/a.txt"), "scritto") &&
                             vb::flushChanges(err);
        std::exit(written ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(bytesOf("ditta/a.txt"), "scritto");
}

} // namespace
