// The font configuration read for a program's start matches, font for font and match for
// match, the one the font library makes at its own initialisation, and gives way to it when
// the usual reading fails.

#include "platform/qt/font_configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>

namespace {

struct ConfigDone
{
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigDone>;

std::set<std::string> fontFiles(FcConfig* config)
{
    std::set<std::string> files;
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.insert(reinterpret_cast<const char*>(file));
    }
    return files;
}

// The font `pattern` matches under `config` with every property the configuration's rules
// give it (hinting, antialiasing, the substitutions), as text.
std::string matchOf(FcConfig* config, const char* pattern)
{
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(config, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, asked, &result);
    FcPatternDestroy(asked);
    if (!found)
        return "no match";
    FcChar8* text = FcNameUnparse(found);
    const std::string match = text ? reinterpret_cast<const char*>(text) : "";
    std::free(text);
    FcPatternDestroy(found);
    return match;
}

TEST(FontConfiguration, MatchesTheLibrarysOwnReading)
{
    const Config ours(qthost::readFontConfiguration());
    const Config library(FcInitLoadConfigAndFonts());
    ASSERT_TRUE(ours);
    ASSERT_TRUE(library);
    const std::set<std::string> files = fontFiles(library.get());
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(fontFiles(ours.get()), files);
    // The families the suite's forms and prints ask for, the generic ones they fall back on,
    // in their weights and slants.
    for (const char* pattern :
         {"MS Sans Serif", "MS Sans Serif:bold", "Arial", "Arial:italic", "Courier New",
          "Times New Roman:bold:italic", "Tahoma", "Verdana:pixelsize=11", "Helvetica",
          "sans-serif", "serif", "monospace:bold", ":lang=it", "Nessuna famiglia così"})
        EXPECT_EQ(matchOf(ours.get(), pattern), matchOf(library.get(), pattern)) << pattern;
    EXPECT_EQ(FcConfigGetRescanInterval(ours.get()), FcConfigGetRescanInterval(library.get()));
}

// The configuration file named by the environment, as the library reads it; when it cannot
// be read, the library's own initialisation (with its fallback) is left to do it.
class FontConfigurationFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* v = std::getenv("FONTCONFIG_FILE"))
            saved = v;
    }
    void TearDown() override
    {
        if (saved)
            ::setenv("FONTCONFIG_FILE", saved->c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
    }
    std::optional<std::string> saved;
};

TEST_F(FontConfigurationFile, UnreadableFileLeavesItToTheLibrary)
{
    ::setenv("FONTCONFIG_FILE", "/nonexistent/amb-fonts.conf", 1);
    EXPECT_EQ(qthost::readFontConfiguration(), nullptr);
}

TEST_F(FontConfigurationFile, FileWithoutCacheFolderLeavesItToTheLibrary)
{
    char path[] = "/tmp/ambfonts.XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts</dir>"
                             "</fontconfig>\n";
    const bool written = ::write(fd, text.data(), text.size()) ==
                         static_cast<ssize_t>(text.size());
    ::close(fd);
    ASSERT_TRUE(written) << path;
    ::setenv("FONTCONFIG_FILE", path, 1);
    EXPECT_EQ(qthost::readFontConfiguration(), nullptr);
    ::unlink(path);
}

} // namespace
