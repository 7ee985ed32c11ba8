#include "platform/vb/open_folder.h"

#include "platform/vb/files.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using OpenFolderTest = vbtest::TempFolder;

// A folder the suite alone makes is refused when a link stands in its place, whatever the link
// names, and nothing is made through the link; a folder the person chose is followed; a missing
// folder is made when asked, and what is no folder is not taken for one.
TEST_F(OpenFolderTest, ALinkInTheFoldersPlaceIsRefusedWhenAskedAndFollowedOtherwise)
{
    fs::create_directory(path("casa"));
    struct Case
    {
        const char* what;
        std::function<void(const std::string&)> put; // what stands at the folder's place
        vb::FolderLink link;
        bool opened;
        bool linkRefused;
        vb::ErrorCode error;
    };
    const auto linkTo = [&](const char* target) {
        return [&, target](const std::string& at) { fs::create_symlink(path(target), at); };
    };
    const auto nothing = [](const std::string&) {};
    const Case cases[] = {
        {"a folder", [](const std::string& at) { fs::create_directory(at); },
         vb::FolderLink::Refused, true, false, vb::ErrorCode::None},
        {"nothing: made", nothing, vb::FolderLink::Refused, true, false, vb::ErrorCode::None},
        {"a link to a folder", linkTo("casa"), vb::FolderLink::Refused, false, true,
         vb::ErrorCode::PathFileAccess},
        {"a link to nothing", linkTo("casa/nuova"), vb::FolderLink::Refused, false, true,
         vb::ErrorCode::PathFileAccess},
        {"a link to a folder, followed", linkTo("casa"), vb::FolderLink::Followed, true, false,
         vb::ErrorCode::None},
        {"a file", [](const std::string& at) { std::ofstream(at) << "x"; }, vb::FolderLink::Refused,
         false, false, vb::ErrorCode::PathNotFound},
    };
    const std::string at = path("ambaz0.bak");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(at);
        c.put(at);
        vb::Err err;
        const vb::OpenFolder folder(err, at, c.link, vb::FolderMissing::Made);
        EXPECT_EQ(folder.isOpen(), c.opened);
        EXPECT_EQ(folder.linkRefused(), c.linkRefused);
        EXPECT_EQ(err.code(), c.error);
        if (err) {
            EXPECT_EQ(err.file(), at);
            err.dismiss("looked at by the test");
        }
        EXPECT_TRUE(fs::is_empty(path("casa")));
    }
    fs::remove_all(at);
    vb::Err err;
    EXPECT_FALSE(vb::OpenFolder(err, at, vb::FolderLink::Refused).isOpen());
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
    err.dismiss("looked at by the test");
    EXPECT_FALSE(fs::exists(at));
}

// Once open, the folder is the one written into, listed and read, whatever is put in its place:
// here it is moved away and a link to another folder put under its name.
TEST_F(OpenFolderTest, WhatGoesThroughAnOpenFolderStaysInIt)
{
    fs::create_directory(path("copie"));
    putBytes("copie/a.cli", "della copia");
    fs::create_directory(path("altrove"));
    putBytes("altrove/a.cli", "di altri");
    vb::Err err;
    const vb::OpenFolder folder(err, path("copie"), vb::FolderLink::Refused);
    ASSERT_TRUE(folder.isOpen());
    fs::rename(path("copie"), path("spostata"));
    fs::create_directory_symlink(path("altrove"), path("copie"));

    EXPECT_TRUE(vb::writeFile(err, folder, "b.cli", "scritto"));
    {
        vb::WorkCopy copy(err, folder, "c.cli");
        EXPECT_TRUE(copy.write("creato"));
        EXPECT_TRUE(copy.create());
    }
    std::string bytes;
    bool notOrdinary = false;
    EXPECT_TRUE(vb::readOrdinaryFile(err, folder, "a.cli", bytes, notOrdinary));
    EXPECT_EQ(bytes, "della copia");
    EXPECT_EQ(vb::entryKind(folder, "b.cli"), vb::EntryKind::File);
    EXPECT_EQ(vb::listFolder(err, folder), (std::vector<std::string>{"a.cli", "b.cli", "c.cli"}));
    const vb::OpenFolder other(err, path("altrove"));
    EXPECT_EQ(vb::copyOrdinaryFile(err, other, "a.cli", folder), vb::Copied::Done);
    EXPECT_FALSE(err);

    EXPECT_EQ(bytesOf("spostata/a.cli"), "di altri");
    EXPECT_EQ(bytesOf("spostata/b.cli"), "scritto");
    EXPECT_EQ(bytesOf("spostata/c.cli"), "creato");
    EXPECT_EQ(vb::listFolder(err, path("altrove")), std::vector<std::string>{"a.cli"});
    EXPECT_EQ(bytesOf("altrove/a.cli"), "di altri");
}

// A file moved from one open folder into another goes between the folders opened, whatever is
// put in the place of either since, never over a file there, and a link is not moved.
TEST_F(OpenFolderTest, AFileMovedBetweenOpenFoldersGoesBetweenTheFoldersOpened)
{
    fs::create_directory(path("pdf"));
    fs::create_directory(path("annullati"));
    fs::create_directory(path("casa"));
    putBytes("pdf/ftr8.pdf", "fattura 8");
    putBytes("pdf/ftr9.pdf", "fattura 9");
    putBytes("annullati/ftr9.pdf", "annullata prima");
    putBytes("casa/segreto", "della persona");
    fs::create_symlink(path("casa/segreto"), path("pdf/ftr10.pdf"));
    vb::Err err;
    const vb::OpenFolder from(err, path("pdf"), vb::FolderLink::Refused);
    const vb::OpenFolder into(err, path("annullati"), vb::FolderLink::Refused);
    ASSERT_TRUE(from.isOpen() && into.isOpen());
    fs::rename(path("pdf"), path("pdf-spostata"));
    fs::create_directory_symlink(path("casa"), path("pdf"));
    fs::rename(path("annullati"), path("annullati-spostata"));
    fs::create_directory_symlink(path("casa"), path("annullati"));

    EXPECT_EQ(vb::moveOrdinaryFile(err, from, "ftr8.pdf", into), vb::Copied::Done);
    EXPECT_EQ(vb::moveOrdinaryFile(err, from, "ftr10.pdf", into), vb::Copied::NotOrdinary);
    EXPECT_FALSE(err);
    EXPECT_EQ(vb::moveOrdinaryFile(err, from, "ftr9.pdf", into), vb::Copied::Failed);
    EXPECT_EQ(err.code(), vb::ErrorCode::FileExists);
    err.dismiss("looked at by the test");

    EXPECT_EQ(bytesOf("annullati-spostata/ftr8.pdf"), "fattura 8");
    EXPECT_FALSE(fs::exists(path("pdf-spostata/ftr8.pdf")));
    EXPECT_EQ(bytesOf("pdf-spostata/ftr9.pdf"), "fattura 9");
    EXPECT_EQ(bytesOf("annullati-spostata/ftr9.pdf"), "annullata prima");
    EXPECT_TRUE(fs::is_symlink(path("pdf-spostata/ftr10.pdf")));
    EXPECT_EQ(vb::listFolder(err, path("casa")), std::vector<std::string>{"segreto"});
}

} // namespace
