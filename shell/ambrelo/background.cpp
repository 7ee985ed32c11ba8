#include "shell/ambrelo/background.h"

#include "platform/forms/file_error.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace ambrelo {

BackgroundChoice readBackground(const vb::Installation& install)
{
    BackgroundChoice b;
    vb::Err err;
    const std::string path = install.programFile("ambrelo.bgr");
    const std::vector<std::string> lines = vb::readTextFile(err, path, vb::settingsFileLimit);
    if (err && !vb::isMissing(err))
        b.unreadable = forms::fileErrorText(err, path);
    if (err || lines.size() < 2)
        return b;
    b.read = true;
    b.choice = lines[0];
    b.path = vb::trim(lines[1]);
    if (lines.size() >= 3) {
        b.hasColorLine = true;
        const std::string t = vb::trim(lines[2]);
        if (!t.empty() && (t[0] == '-' || (t[0] >= '0' && t[0] <= '9'))) {
            b.color = static_cast<forms::Color>(static_cast<long long>(vb::val(t)));
            b.colorRead = true;
        }
    }
    return b;
}

bool writeBackground(const vb::Installation& install, const std::string& choice,
                     const std::string& path, forms::Color color)
{
    vb::Err err;
    return vb::toldByCaller(
        err, vb::writeTextFile(err, install.programFile("ambrelo.bgr"),
                               {choice, vb::trim(path), " " + std::to_string(color) + " "}));
}

std::string backgroundPicture(const vb::Installation& install, int choice, const std::string& own)
{
    if (choice == 1)
        return install.resolve(own);
    return install.programFile("sfondo" + std::to_string(choice - 1) + ".bmp");
}

namespace {

unsigned u16le(const std::string& b, size_t at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
long s32le(const std::string& b, size_t at)
{
    return static_cast<int32_t>(u16le(b, at) | (u16le(b, at + 2) << 16));
}
unsigned u16be(const std::string& b, size_t at)
{
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

} // namespace

std::optional<forms::Size> pictureSize(const std::string& path)
{
    vb::Err err;
    const std::string b = vb::readFileRange(err, path, 0, 65536);
    if (err)
        return std::nullopt;
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        const long w = s32le(b, 18), h = s32le(b, 22);
        if (w <= 0 || h == 0)
            return std::nullopt;
        return forms::Size{static_cast<int>(w * 15), static_cast<int>((h < 0 ? -h : h) * 15)};
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8) {
        size_t at = 2;
        while (at + 9 < b.size()) {
            if (static_cast<unsigned char>(b[at]) != 0xFF)
                return std::nullopt;
            const unsigned marker = static_cast<unsigned char>(b[at + 1]);
            const unsigned length = u16be(b, at + 2);
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                marker != 0xCC) {
                const unsigned h = u16be(b, at + 5), w = u16be(b, at + 7);
                if (w == 0 || h == 0)
                    return std::nullopt;
                return forms::Size{static_cast<int>(w * 15), static_cast<int>(h * 15)};
            }
            at += 2 + length;
        }
    }
    return std::nullopt;
}

} // namespace ambrelo
