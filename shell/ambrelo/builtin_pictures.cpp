/*
 * Draws the window's small pictures in code and keeps them as bitmap files, and maps commands and
 * pictures to desktop icon names. A request for a picture goes first to the file on disk; only
 * when that is missing are the pixels drawn, packed into a bitmap and written. The enum's numeric
 * values serve both as toolbar positions and in the file names, so their order matters.
 */
#include "shell/ambrelo/builtin_pictures.h"

#include "platform/vb/files.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace ambrelo {

namespace {

struct Rgb
{
    uint8_t r, g, b;
};

// A 24-bit bottom-up bitmap of w x h drawn by `pixel(x, y)` (y from the top).
template <class F> std::string bitmap(int w, int h, F pixel)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 32 needs 96 bytes and stays
    // 96, a width of 5 needs 15 and becomes 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    // The 54 bytes are the file header of 14 and the info header of 40. A 32 x 32 icon has 32 rows
    // of 96 bytes, so 3126 bytes in all.
    const uint32_t size = 54 + static_cast<uint32_t>(rowBytes * h);
    std::string b(size, '\0');
    // Stores the lowest byte first, as the format demands, whatever the byte order of the machine.
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    // Offset 10 says where the pixels start and offset 14 how long the info header is. The height
    // at 22 is positive, which tells readers that the rows run from the bottom up.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    // One plane and 24 bits a pixel. Both fields are two bytes wide, and their upper bytes, like
    // the compression field, keep the zeros the string was filled with.
    b[26] = 1;
    b[28] = 24;
    put32(34, static_cast<uint32_t>(rowBytes * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The first row stored is the lowest one: with h = 32, y = 0 asks `pixel` for row 31.
            const Rgb c = pixel(x, h - 1 - y);
            const size_t at = 54 + static_cast<size_t>(y * rowBytes + x * 3);
            // The format keeps each pixel as blue, green, red.
            b[at] = static_cast<char>(c.b);
            b[at + 1] = static_cast<char>(c.g);
            b[at + 2] = static_cast<char>(c.r);
        }
    return b;
}

// A round button of `face` with a white mark; `mark` chooses the mark's shape.
std::string icon(Rgb face, int mark)
{
    const Rgb back{0xDE, 0xE6, 0xF0};
    const Rgb white{255, 255, 255};
    return bitmap(32, 32, [&](int x, int y) -> Rgb {
        // The centre of 32 pixels numbered 0 to 31 lies between 15 and 16, so 15.5 keeps the
        // button symmetrical.
        const double dx = x - 15.5, dy = y - 15.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 15)
            return back;
        // Pixels between radius 13.5 and 15 form a rim at half the brightness of the face.
        if (r > 13.5)
            return Rgb{static_cast<uint8_t>(face.r / 2), static_cast<uint8_t>(face.g / 2),
                       static_cast<uint8_t>(face.b / 2)};
        const bool on = [&] {
            switch (mark % 5) {
            case 0:
                return std::abs(dx) < 2.5 && dy > -7 && dy < 9; // bar
            case 1:
                return std::abs(dy) < 2.5 && std::abs(dx) < 8; // dash
            case 2:
                return std::abs(std::abs(dx) - std::abs(dy)) < 2.5 && r < 9; // cross
            case 3:
                return r < 5; // dot
            default:
                return std::abs(dx) + std::abs(dy) < 8 && dy < 4; // arrow
            }
        }();
        return on ? white : face;
    });
}

std::string strip()
{
    return bitmap(400, 40, [](int, int y) -> Rgb {
        // Spreads rows 0 to 39 over 0 to 255. The top row is (200, 215, 235) and the bottom one
        // (137, 164, 204), so no component leaves the range of a byte.
        const int t = y * 255 / 39;
        return Rgb{static_cast<uint8_t>(200 - t / 4), static_cast<uint8_t>(215 - t / 5),
                   static_cast<uint8_t>(235 - t / 8)};
    });
}

std::string bytesOf(BuiltinPicture which)
{
    switch (which) {
    case BuiltinPicture::Info:
        return icon({60, 90, 160}, 2);
    case BuiltinPicture::Help:
        return icon({30, 110, 210}, 3);
    case BuiltinPicture::Assistance:
        return icon({90, 140, 90}, 3);
    case BuiltinPicture::Backup:
        return icon({40, 150, 60}, 4);
    case BuiltinPicture::Restore:
        return icon({40, 150, 60}, 0);
    case BuiltinPicture::Calculator:
        return icon({110, 110, 120}, 1);
    case BuiltinPicture::Printer:
        return icon({70, 80, 130}, 1);
    case BuiltinPicture::Internet:
        return icon({30, 140, 190}, 3);
    case BuiltinPicture::Mail:
        return icon({200, 160, 60}, 1);
    case BuiltinPicture::End:
        return icon({200, 30, 30}, 2);
    case BuiltinPicture::Placeholder:
        return icon({220, 40, 40}, 0);
    case BuiltinPicture::Strip:
        return strip();
    case BuiltinPicture::Company:
        return icon({150, 100, 50}, 3);
    case BuiltinPicture::User:
        return icon({80, 120, 170}, 3);
    case BuiltinPicture::Compact:
        return icon({90, 90, 110}, 1);
    case BuiltinPicture::Restore2:
        return icon({90, 90, 110}, 4);
    }
    return {};
}

} // namespace

BuiltinPicture toolbarPicture(int index)
{
    // The cast relies on Info to End being the first ten enumerators, in toolbar order; an
    // enumerator inserted among them would shift the buttons after it.
    return index >= 0 && index <= 9 ? static_cast<BuiltinPicture>(index)
                                    : BuiltinPicture::Placeholder;
}

std::string toolbarIcon(const std::string& command)
{
    static const std::map<std::string, std::string> icons = {
        {"*info", "help-about"},
        {"*help1", "help-browser"},
        {"*help2", "help-contents"},
        {"*assistenza", "audio-headset"},
        {"*backup", "document-save"},
        {"*restore", "document-revert"},
        {"*calcolatrice", "accessories-calculator"},
        {"*print", "printer"},
        {"*agg", "system-software-install"},
        {"*dispo", "software-update-available"},
        {"*internet", "system-software-update"},
        {"*richagg", "mail-send"},
        {"*mail", "mail-message-new"},
        {"*mailarc", "mail-attachment"},
        {"*sito", "web-browser"},
        {"*posta", "mail-send-receive"},
        {"*kit1", "applications-utilities"},
        {"*kit2", "applications-utilities"},
        {"*kit3", "applications-utilities"},
        {"*kit4", "applications-utilities"},
        {"*kit51", "applications-utilities"},
        {"*kit52", "applications-utilities"},
        {"*kit53", "applications-utilities"},
        {"*kit6", "applications-utilities"},
        {"*fine", "application-exit"},
    };
    if (const auto it = icons.find(command); it != icons.end())
        return it->second;
    // A lone "=" carries no module code and gets no icon. Lookup in the map is exact, so a command
    // in other letter case or with blanks around it is not found there.
    return command.size() > 1 && command[0] == '=' ? "applications-office" : "";
}

std::string themeIconOf(BuiltinPicture which)
{
    switch (which) {
    case BuiltinPicture::Company:
        return "folder-documents";
    case BuiltinPicture::User:
        return "system-users";
    case BuiltinPicture::Compact:
        return "view-restore";
    case BuiltinPicture::Restore2:
        return "view-fullscreen";
    default:
        return {};
    }
}

std::string builtinPicture(const vb::Installation& install, BuiltinPicture which)
{
    const std::string folder = install.programFile("ambimg");
    const std::string path = folder + "/img" + std::to_string(static_cast<int>(which)) + ".bmp";
    // A file already there is used as it is, so a changed drawing shows only once the old file is
    // gone. Renumbering the enum would likewise pair old files with other pictures.
    if (vb::fileExists(path))
        return path;
    vb::Err err;
    // The folder has to exist before the write, and the short circuit skips the write when it
    // cannot be made.
    if (!vb::makeFolders(err, folder) || !vb::writeFile(err, path, bytesOf(which))) {
        // The picture is the program's own, made again at the next use: without it the
        // control shows its theme icon or none, and nothing is lost.
        err.dismiss("a built-in picture that cannot be written is shown as none");
        return {};
    }
    return path;
}

} // namespace ambrelo
