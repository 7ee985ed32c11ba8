#pragma once
// The layout file `ambrelo.ly<X>` of a document kind: where and how each printable field is
// printed; and the e-mail text file `ambrelo.lx<X>`: the subject and body of the message that
// goes with the document sent as a PDF. Both in the company folder.
//
// The layout file has exactly 600 lines: six values for each record 1 to 100 (record n is
// field n of the kind's catalogue), each kept as text exactly as read or set:
//
//     1 position  "012045" (x then y in mm) for a field; "128", "128/128" for the rows area and
//                 its columns (the first three characters count); record 99: "1" prints the
//                 form grid under the document
//     2 size "9"  3 font "Arial"  4 bold "0"/"1"  5 italic "0"/"1"  6 colour " 0" (RGB)
//
// The e-mail text file holds the subject on line 1 and the body's lines after it.

#include "platform/vb/error.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace amb::layouts {

inline constexpr int layoutRecords = 100;

// Values of a layout record, from 0.
namespace layoutval {
inline constexpr int position = 0;
inline constexpr int size = 1;
inline constexpr int font = 2;
inline constexpr int bold = 3;
inline constexpr int italic = 4;
inline constexpr int colour = 5;
} // namespace layoutval

// The record that carries the print-grid switch in its position value.
inline constexpr int printGridRecord = 99;

using LayoutRecord = std::array<std::string, 6>;

struct Layout
{
    // Records 1 to 100; record 0 is not used.
    std::vector<LayoutRecord> campo = std::vector<LayoutRecord>(layoutRecords + 1);

    LayoutRecord& record(int n) { return campo[static_cast<size_t>(n)]; }
    const LayoutRecord& record(int n) const { return campo[static_cast<size_t>(n)]; }
    bool operator==(const Layout&) const = default;
};

// The record every field starts from: "000000", "9", "Arial", "0", "0", " 0".
LayoutRecord defaultLayoutRecord();

// The default layout of a kind with `columns` row columns after its `fields` positioned
// fields: every record the default, and when there are row columns the start and end of the
// rows area (records fields + 1 and fields + 2) at "000".
Layout defaultLayout(int fields, int columns);

struct LayoutRead
{
    Layout layout;
    bool complete = false; // 600 lines read; otherwise `layout` holds what the file gave
    int recordsRead = 0;   // records read whole
};

// Reads the first 600 lines (lines beyond are ignored).
LayoutRead readLayout(const std::string& path);
// The same from the bytes of a file already read (Windows-1252).
LayoutRead parseLayout(std::string_view bytes);
// Replaces the file whole; false with `err` when it could not be written.
bool writeLayout(vb::Err& err, const std::string& path, const Layout& layout);

struct EmailText
{
    std::string subject;
    std::string body; // lines ended by CR LF
    bool operator==(const EmailText&) const = default;
};

// Reads the subject and the body, each with its leading and trailing blanks removed (only
// blanks: the body's last CR LF stays); a missing or empty file gives both empty.
EmailText readEmailText(const std::string& path);
EmailText parseEmailText(std::string_view bytes);
// Writes the subject as one line and then the body followed by one line end.
bool writeEmailText(vb::Err& err, const std::string& path, const EmailText& text);

} // namespace amb::layouts
