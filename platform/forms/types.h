#pragma once
// Small value types shared by the form model: geometry in twips, colours, fonts, pictures,
// dates, key codes and the property tags with which the model tells its host what changed.

#include <cstdint>
#include <memory>
#include <string>

namespace vb {
class Date;
}

namespace forms {

// Twips: 1440 to the inch, 567 to the centimetre. Positions are relative to the container.
struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Size
{
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// A colour number as the programs store it: 0x00BBGGRR (red in the low byte).
using Color = uint32_t;
constexpr Color rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Color c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr Color colorBlack = 0x000000;
constexpr Color colorWhite = 0xFFFFFF;
constexpr Color colorWindowText = 0x000000;
constexpr Color colorWindow = 0xFFFFFF;
constexpr Color colorButtonFace = 0xC0C0C0;

struct Font
{
    std::string name = "Arial";
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const Font&) const = default;
};

// A picture of a file, or an icon of the desktop's icon theme named as freedesktop names its
// icons ("document-print"): the desktop host draws the theme's icon when its theme has one by
// that name, else the file's bytes. Neither is no picture. The file is read by the program
// (forms::readPictureFile), and only its bytes are drawn: a host never opens a picture by its
// name, where a link could stand by then.
struct Picture
{
    Picture() = default;
    Picture(std::string file, std::string icon = {})
        : path(std::move(file)), themeIcon(std::move(icon))
    {
    }
    std::string path;
    std::string themeIcon;
    // The file's bytes as read, shared by the copies of the picture; none: only the theme's icon
    // is drawn.
    std::shared_ptr<const std::string> bytes;
    bool empty() const { return path.empty() && themeIcon.empty(); }
    bool operator==(const Picture& other) const
    {
        return path == other.path && themeIcon == other.themeIcon &&
               (bytes == other.bytes || (bytes && other.bytes && *bytes == *other.bytes));
    }
};

// A calendar date; year 0 is no date.
struct Date
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool valid() const;
    // dd/mm/yyyy, always ten characters; empty for an invalid date.
    std::string text() const;
    // Reads d/m/yyyy or dd/mm/yyyy (also with '-' or '.') or ddmmyyyy; an invalid text gives an
    // invalid date.
    static Date fromText(const std::string& text);
    // The same day as the runtime's date type (the empty date is no date).
    static Date fromVb(const vb::Date& d);
    vb::Date toVb() const;
    auto operator<=>(const Date&) const = default;
};

// Key codes passed to KeyDown and KeyUp; KeyPress receives the character code.
namespace Key {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F3 = 114;
constexpr int F4 = 115;
constexpr int F5 = 116;
constexpr int F10 = 121;
constexpr int F12 = 123;
} // namespace Key

// Shift state bits passed with key and mouse events.
namespace ShiftMask {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace ShiftMask

// Mouse button bits passed with mouse events.
namespace MouseButton {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
} // namespace MouseButton

enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11 };

enum class Alignment { Left = 0, Right = 1, Center = 2 };

// What changed on a control or form, so that a host can update its window.
enum class Prop {
    Geometry,
    Visible,
    Enabled,
    Text,  // text or caption
    Value, // check state, option value, scroll value, list position, date, progress
    Items, // list contents, menu children, toolbar buttons
    Picture,
    Font,
    Colors,
    Cells,  // grid cell texts and formats
    Layout, // grid rows, columns, widths, fixed rows, alignment
    Style,  // other appearance (password mask, border, locked, max length...)
    Focus,
    Selection, // a text box's selection start and length
    Drawing,   // a form's drawing under its controls
    ZOrder,    // brought in front of the other controls of its container
};

} // namespace forms
