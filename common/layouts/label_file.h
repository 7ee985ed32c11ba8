#pragma once
// The label sheet layout of a label kind, `ambrelo.et<X>` in the program folder, shared by all
// companies: where each printable field goes on a label, in which font and colour, the fixed
// texts, the sheet's size and borders and how many labels it holds across and down. The label
// layout window writes it; the label programs read it when they print.
//
//     LabelRead r = readLabelFile(path, kind);     // defaults of the kind when incomplete
//     LabelCell c = labelCell(r.layout, 2, 1);     // second column, first row: mm
//     writeLabelFile(err, path, r.layout);
//
// The file has 210 lines: records 1 to 30, values 1 to 7 of each, value k of record r on line
// 7 (r - 1) + k. Records 1 to 25 are the fields (horizontal and vertical offset, font, size,
// bold, italic, colour), 28 the five fixed texts, 29 columns and labels per column, 30 sheet
// width, height and left, right, top, bottom border, all in millimetres.

#include "platform/vb/error.h"

#include <array>
#include <optional>
#include <string>

namespace amb::layouts {

inline constexpr int labelRecords = 30;
inline constexpr int labelFileLines = labelRecords * 7;

// Values of a field record.
namespace labelval {
inline constexpr int x = 1;
inline constexpr int y = 2;
inline constexpr int font = 3;
inline constexpr int size = 4;
inline constexpr int bold = 5;
inline constexpr int italic = 6;
inline constexpr int colour = 7;
} // namespace labelval
inline constexpr int labelTextsRecord = 28; // values 1 to 5
inline constexpr int labelGridRecord = 29;  // 1 columns, 2 labels per column
inline constexpr int labelSheetRecord = 30; // 1 width, 2 height, 3 left, 4 right, 5 top, 6 bottom

struct LabelLayout
{
    // `datietichetta`: records 0 to 30, values 0 to 7. Record 0 value 0 and value 0 of the
    // field records hold the field count and the field names of the kind; they are not stored.
    std::array<std::array<std::string, 8>, labelRecords + 1> datietichetta;

    std::string& at(int record, int value)
    {
        return datietichetta[static_cast<size_t>(record)][static_cast<size_t>(value)];
    }
    const std::string& at(int record, int value) const
    {
        return datietichetta[static_cast<size_t>(record)][static_cast<size_t>(value)];
    }
    bool operator==(const LabelLayout&) const = default;
};

// The label kinds: 1 customers, 2 suppliers, 3 articles, 4 barcodes.
// "ambrelo.etc", "ambrelo.etf", "ambrelo.eta", "ambrelo.etb"; empty for another kind.
std::string labelFileName(int kind);
// Printable fields of the kind (23, 18, 17, 18; 0 for another kind) and their names.
int labelFieldCount(int kind);
std::string labelFieldName(int kind, int field);

struct LabelRead
{
    LabelLayout layout;
    bool complete = false; // all 210 lines read
    // The file is there but could not be read (a missing one is not): `error` says why.
    bool unreadable = false;
    vb::Err error;
};

// Reads the file; when it is missing or short, the kind's defaults replace what they cover.
// The kind's field names and count are put into values 0.
LabelRead readLabelFile(const std::string& path, int kind);
// Replaces the file whole with the 210 lines; false with `err` on failure.
bool writeLabelFile(vb::Err& err, const std::string& path, const LabelLayout& layout);

// Where a cell of the sheet starts, in millimetres from the sheet's corner: column and row
// from 1. The cells divide the sheet within its borders evenly; their corners are whole
// millimetres past the border.
struct LabelCell
{
    double x = 0, y = 0;
    double width = 0, height = 0;
    bool operator==(const LabelCell&) const = default;
};
LabelCell labelCell(const LabelLayout& layout, int column, int row);
// Whether a field is printed: both offsets above 0.
bool labelFieldPrinted(const LabelLayout& layout, int field);

} // namespace amb::layouts
