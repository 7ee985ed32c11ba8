#pragma once
// The form grid of a document kind and its file `ambrelo.lk<X>` in the company folder: the
// lines, boxes, captions and logo of a blank form, printed under the document's data when it
// goes on plain paper.
//
//     GridRead r = readGrid(path);           // r.complete false: missing, short or damaged
//     Grid g = r.complete ? r.grid : defaultGrid(kind);
//     writeGrid(err, path, g, NumberForm::Window);
//
// The file has 5501 lines ended by CR LF: the count, then for each item 1 to 500 its text,
// its font name and its nine numbers, one a line, whatever the count. Number lines use "."
// and no thousands separator; a reader skips leading blanks and takes the number up to the
// next blank, comma or line end.

#include "platform/vb/error.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace amb::layouts {

inline constexpr int gridItems = 500;

// The kinds of item, the value in column 0.
enum class GridItemKind : int { None = 0, Line = 1, Rectangle = 2, Text = 3, Picture = 4 };

// Columns of `grigliavalori`.
namespace gridcol {
inline constexpr int kind = 0;
inline constexpr int x1 = 1;
inline constexpr int y1 = 2;
inline constexpr int x2 = 3;  // of a picture: its width in PDF output
inline constexpr int y2 = 4;  // of a picture: its height in PDF output
inline constexpr int colour = 5;
inline constexpr int size = 6; // rectangle: 1 filled; text: font size in points
inline constexpr int bold = 7;
inline constexpr int italic = 8;
} // namespace gridcol

// Columns of `grigliatesti`.
namespace gridtext {
inline constexpr int text = 0; // the text printed, or the picture's path
inline constexpr int font = 1;
} // namespace gridtext

struct Grid
{
    // Row 0, column 0 is the count; rows 1 to 500 the items. Millimetres on an A4 page from
    // its top-left corner; colours are RGB numbers (red + 256 green + 65536 blue).
    std::array<std::array<double, 9>, gridItems + 1> grigliavalori{};
    // Held in a vector: 1002 texts in an array make some compilers fail on its initialisation.
    std::vector<std::array<std::string, 2>> grigliatesti =
        std::vector<std::array<std::string, 2>>(gridItems + 1);

    // The count as stored, taken within 0 .. gridItems (a file may hold any number there).
    int count() const
    {
        const double v = grigliavalori[0][0];
        if (!(v > 0))
            return 0;
        return v < gridItems ? static_cast<int>(v) : gridItems;
    }
    void setCount(int n) { grigliavalori[0][0] = n; }
    // Item i (1 to 500): the value of a column, the kind, a text.
    double value(int item, int column) const
    {
        return grigliavalori[static_cast<size_t>(item)][static_cast<size_t>(column)];
    }
    // A kind column outside the kinds (a file may hold any number there) is no item.
    GridItemKind kind(int item) const
    {
        const double v = value(item, gridcol::kind);
        if (!(v >= 0 && v < 5))
            return GridItemKind::None;
        return static_cast<GridItemKind>(static_cast<int>(v));
    }
    const std::string& text(int item, int column) const
    {
        return grigliatesti[static_cast<size_t>(item)][static_cast<size_t>(column)];
    }
    // Empties every item and sets the count to 0.
    void clear() { *this = Grid{}; }
    // Appends an item after the last one; false when the grid holds 500 already.
    bool append(const std::array<double, 9>& values, std::string text = {},
                std::string font = {});

    bool operator==(const Grid&) const = default;
};

struct GridRead
{
    Grid grid;              // what was read, as far as the file went
    bool complete = false;  // the count and all 500 items read, the count within 0 to 500
    int itemsRead = 0;      // items whose eleven lines the file holds
};

// Reads the file. The numbers are kept as read (12.5 stays 12.5). A missing or short file, a
// number line that holds no number and a count outside 0 to 500 make it incomplete.
GridRead readGrid(const std::string& path);
// The same from the bytes of a file already read (Windows-1252).
GridRead parseGrid(std::string_view bytes);
// readGrid and parseGrid into a grid already held (a window's, read at each of its loads):
// the grid they give, made in its memory instead of a new one copied over it; true when
// complete, with the items read in `itemsRead`.
bool readGridOver(const std::string& path, Grid& grid, int& itemsRead);
bool parseGridOver(std::string_view bytes, Grid& grid, int& itemsRead);
// Makes `grid` a new grid's equal (every item empty, count 0) in its own memory.
void blankGrid(Grid& grid);

// How the item numbers are written: the grid window's shortest decimal form (".5", "-.25",
// "16777215", up to 15 digits), or the layout editor's whole numbers with a blank before
// (a minus sign in its place) and one after. The count line is " N " in both.
enum class NumberForm { Window, Editor };

// Replaces the file whole; false with `err` when it could not be written (the old file then
// stays as it was).
bool writeGrid(vb::Err& err, const std::string& path, const Grid& grid, NumberForm form);

// Moves an existing grid file that could not be read out of the way, to
// "<path>-illeggibile-<yyyymmdd>", before a new grid replaces it. True when the file is
// missing, was moved, or a file of that day is aside already (the file then stays); false
// with `err` when it could not be moved.
bool keepGridAside(vb::Err& err, const std::string& path, int yyyymmdd);

} // namespace amb::layouts
