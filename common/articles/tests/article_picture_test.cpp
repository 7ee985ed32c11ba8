#include "common/articles/article_picture.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/own_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>

namespace {

using amb::articles::placePicture;

TEST(PicturePlacing, FitsAndCentresInTheArea)
{
    struct Case
    {
        double w, h;
        double left, top, width, height;
        bool stretch;
    };
    const Case cases[] = {
        {2000, 1000, 1137.5, 527.5, 2000, 1000, false},
        {8310, 1695, 60, 603.5, 4155, 847.5, true}, // Int(847.5) = 847, halved, plus 180
        {4155, 1695, 60, 180, 4155, 1695, false},   // exactly the area
        {1000, 3390, 1887.5, 180, 500, 1695, true}, // too tall: the height decides
        {15, 15, 2130, 1020, 15, 15, false},        // never enlarged
    };
    for (const Case& c : cases) {
        const auto at = placePicture(c.w, c.h);
        EXPECT_DOUBLE_EQ(at.left, c.left) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(at.top, c.top) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(at.width, c.width) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(at.height, c.height) << c.w << "x" << c.h;
        EXPECT_EQ(at.stretch, c.stretch) << c.w << "x" << c.h;
    }
    // The warehouse movement form's narrower area.
    const auto narrow = placePicture(7110, 1000, {3555, 1695, 60, 180});
    EXPECT_DOUBLE_EQ(narrow.width, 3555);
    EXPECT_DOUBLE_EQ(narrow.height, 500);
}

class Visfoto : public ambtest::InstallationTest
{
protected:
    // A bitmap header of w x h pixels (the size is all the loader reads).
    std::string bmp(int32_t w, int32_t h)
    {
        std::string b(54, '\0');
        b[0] = 'B';
        b[1] = 'M';
        auto put32 = [&b](size_t at, int32_t v) {
            for (int i = 0; i < 4; ++i)
                b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
        };
        put32(2, 54);
        put32(10, 54);
        put32(14, 40);
        put32(18, w);
        put32(22, h);
        b[26] = 1;
        b[28] = 24;
        return b;
    }
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "ambart", {0, 0, 12000, 9000}};
    forms::Image picture1{form, "picture1", {60, 180, 100, 100}};
    forms::SharedPictures pictures{app, install()};
};

TEST_F(Visfoto, ShowsAPictureAtItsPlaceAndHidesWhatCannotBeLoaded)
{
    const std::string file = root() + "/foto.bmp";
    writeBytes(file, bmp(554, 113)); // 8310 x 1695 twips
    amb::articles::visfoto(picture1, pictures, "  " + file + "  ");
    EXPECT_TRUE(picture1.visible());
    EXPECT_EQ(picture1.picture().path, file);
    EXPECT_TRUE(picture1.stretch());
    EXPECT_EQ(picture1.rect(), (forms::Rect{60, 603, 4155, 847}));

    for (const std::string& foto : {std::string(), root() + "/missing.bmp", root() + "/bad.bmp"}) {
        writeBytes(root() + "/bad.bmp", "not a picture");
        amb::articles::visfoto(picture1, pictures, file);
        amb::articles::visfoto(picture1, pictures, foto);
        EXPECT_FALSE(picture1.visible()) << foto;
        EXPECT_TRUE(picture1.picture().empty()) << foto;
        EXPECT_FALSE(picture1.stretch()) << foto;
        EXPECT_EQ(picture1.rect(), (forms::Rect{60, 180, 4155, 1695})) << foto;
    }
}

// The article's record names its picture, and anyone who can write the shared folder writes the
// record: a picture of the person's own (outside the installation, or reached by a link put in
// the installation) is said once, naming it, and left out, none of its bytes on the screen; a
// picture of the installation named by a path of the programs is shown.
TEST_F(Visfoto, APictureOutsideTheInstallationIsSaidOnceAndLeftOut)
{
    const ambtest::OwnFolder own;
    const std::string secret = own.file("foto.bmp");
    writeBytes(secret, bmp(20, 10) + "segreto della persona");
    const std::string link = root() + "/foto.bmp";
    ASSERT_EQ(::symlink(secret.c_str(), link.c_str()), 0);
    struct Case
    {
        const char* what;
        std::string foto;
        std::string said;
    };
    const Case cases[] = {
        {"a path of the person's own", secret, secret},
        {"a path that climbs out of the installation",
         root() + "/ambwin/../.." + secret.substr(secret.find('/', 1)), ""},
        {"a link in the installation", "\\foto.bmp", link},
    };
    host.setAutoAcknowledge(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearMessages();
        for (int shown = 0; shown < 2; ++shown)
            amb::articles::visfoto(picture1, pictures, c.foto);
        EXPECT_FALSE(picture1.visible());
        EXPECT_TRUE(picture1.picture().empty());
        EXPECT_EQ(picture1.picture().bytes, nullptr);
        ASSERT_EQ(host.messages().size(), 1u);
        if (!c.said.empty()) {
            EXPECT_NE(host.messages()[0].text.find(c.said), std::string::npos)
                << host.messages()[0].text;
        }
    }
    writeBytes(root() + "/ambwin/logo.bmp", bmp(20, 10));
    host.clearMessages();
    amb::articles::visfoto(picture1, pictures, "c:\\ambwin\\logo.bmp");
    EXPECT_TRUE(picture1.visible());
    ASSERT_NE(picture1.picture().bytes, nullptr);
    EXPECT_EQ(*picture1.picture().bytes, bmp(20, 10));
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(Visfoto, PicturesMadeByImageMagickScaleAsTheirPixelsSay)
{
    AMB_NEED_TOOLS("convert");
    struct Case
    {
        const char* name;
        forms::Rect rect;
    };
    // 200 x 100 pixels are 3000 x 1500 twips and fit; 600 x 100 are 9000 x 1500, scaled by
    // 9000 / 4155.
    const Case cases[] = {
        {"small.bmp", {637, 277, 3000, 1500}},
        {"small.jpg", {637, 277, 3000, 1500}},
        {"wide.jpg", {60, 681, 4155, 692}},
    };
    for (const Case& c : cases) {
        const std::string file = root() + "/" + c.name;
        const std::string size = std::string(c.name).starts_with("wide") ? "600x100" : "200x100";
        ASSERT_EQ(ambtest::runCommand("convert -size " + size + " xc:red '" + file + "'").status,
                  0);
        amb::articles::visfoto(picture1, pictures, file);
        EXPECT_TRUE(picture1.visible()) << c.name;
        EXPECT_EQ(picture1.rect(), c.rect) << c.name;
    }
}

} // namespace
