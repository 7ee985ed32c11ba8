#include "platform/vb/named_file.h"

#include "platform/vb/held_folder.h"
#include "platform/vb/installation.h"
#include "platform/vb/posix_io_private.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// An installation at "radice" beside a folder of the person's own, "persona", whose file a name
// or a link written into the shared folder may point at. Each test runs with the kernel going
// down the names (openat2) and with the names opened one at a time.
class NamedFileTest : public vbtest::TempFolder, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        kernelBefore = vb::io::setBeneathByKernel(GetParam());
        vbtest::TempFolder::SetUp();
        fs::create_directories(path("radice/ambwin/ambwin/ambimg"));
        fs::create_directories(path("radice/immagini"));
        fs::create_directories(path("persona/sub"));
        putBytes("radice/ambwin/ambwin/ambimg/img1.bmp", "BM del programma");
        putBytes("radice/immagini/logo.bmp", "BM della ditta");
        putBytes("persona/foto.jpg", "segreto della persona");
        putBytes("persona/sub/foto.jpg", "segreto della persona");
    }
    void TearDown() override
    {
        vbtest::TempFolder::TearDown();
        vb::io::setBeneathByKernel(kernelBefore);
    }

    bool kernelBefore = true;
};

// A file a file of the shared folder names is read from the installation, below a folder the
// program holds or down from the root, and from a folder the person chose and the program
// holds; nothing of the person's own is read, by its path, by a name that climbs out of the
// installation, nor through a link at the file or at a folder on the way.
TEST_P(NamedFileTest, AFileIsReadOnlyFromTheInstallationOrAFolderTheProgramHolds)
{
    const vb::Installation install(path("radice"));
    vb::Err err;
    const vb::HeldFolder program(
        vb::OpenFolder(err, install.programFolder(), vb::FolderLink::Refused));
    ASSERT_TRUE(program.isOpen());
    fs::create_symlink(path("persona/foto.jpg"), path("radice/immagini/collegata.bmp"));
    fs::create_directory_symlink(path("persona/sub"), path("radice/cartella"));
    fs::create_symlink(path("persona/foto.jpg"), path("radice/ambwin/ambwin/ambimg/img2.bmp"));

    struct Case
    {
        const char* what;
        std::string path;
        std::string bytes;       // read, when no failure
        vb::ErrorCode code;      // the failure, else None
        const char* description; // of the failure, when it is said so
    };
    const char* outside = vb::namedFileOutside;
    const char* link = vb::io::linkRefused;
    const Case cases[] = {
        {"below the program folder held", path("radice/ambwin/ambwin/ambimg/img1.bmp"),
         "BM del programma", vb::ErrorCode::None, nullptr},
        {"below the root", path("radice/immagini/logo.bmp"), "BM della ditta", vb::ErrorCode::None,
         nullptr},
        {"below the root, names doubled", path("radice//immagini/./logo.bmp"), "BM della ditta",
         vb::ErrorCode::None, nullptr},
        {"the person's own", path("persona/foto.jpg"), "", vb::ErrorCode::PathFileAccess, outside},
        {"a relative name", "persona/foto.jpg", "", vb::ErrorCode::PathFileAccess, outside},
        {"climbing out of the root", path("radice/../persona/foto.jpg"), "",
         vb::ErrorCode::PathFileAccess, outside},
        {"climbing out of the folder held", path("radice/ambwin/ambwin/../../../persona/foto.jpg"),
         "", vb::ErrorCode::PathFileAccess, nullptr},
        {"a link at the name below the root", path("radice/immagini/collegata.bmp"), "",
         vb::ErrorCode::PathFileAccess, link},
        {"a link at the name below the folder held", path("radice/ambwin/ambwin/ambimg/img2.bmp"),
         "", vb::ErrorCode::PathFileAccess, link},
        {"a link on the way below the root", path("radice/cartella/foto.jpg"), "",
         vb::ErrorCode::PathFileAccess, nullptr},
        {"missing below the root", path("radice/immagini/manca.bmp"), "",
         vb::ErrorCode::FileNotFound, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err e;
        const std::string bytes = vb::readNamedFile(e, install, c.path);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(e.code(), c.code);
        if (c.code != vb::ErrorCode::None) {
            EXPECT_EQ(e.file(), c.path);
        }
        if (c.description != nullptr) {
            EXPECT_EQ(e.description(), c.description);
        }
        e.dismiss("looked at by the test");
    }

    // A folder the person chose at this desk, held by the program: read from there, as given.
    {
        const vb::HeldFolder chosen(vb::OpenFolder(err, path("persona")));
        ASSERT_TRUE(chosen.isOpen());
        vb::Err e;
        EXPECT_EQ(vb::readNamedFile(e, install, path("persona/foto.jpg")), "segreto della persona");
        EXPECT_FALSE(e);
    }
    vb::Err e;
    EXPECT_EQ(vb::readNamedFile(e, install, path("persona/foto.jpg")), "");
    EXPECT_EQ(e.code(), vb::ErrorCode::PathFileAccess);
}

INSTANTIATE_TEST_SUITE_P(ByKernelAndNameByName, NamedFileTest, ::testing::Bool());

} // namespace
