#pragma once
// One record of a telematic file of the tax authority: 1900 one-byte characters (Windows-1252),
// blanks where no field is written, the type letter at 1 and "A", CR, LF at 1898 to 1900. The
// fields are written by position (from 1) and cut to their width; the helpers below give the
// value forms the files use, already in the file's bytes.
//
//     amb::report::TelematicRecord a('A');
//     a.put(16, "BIG00");
//     a.put(23, amb::report::campoTesto(box, 16), 16);
//     bytes += a.bytes();

#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

#include <string>
#include <string_view>

namespace amb::report {

inline constexpr int lunghezzaRecordTelematico = 1900;

class TelematicRecord
{
public:
    explicit TelematicRecord(char tipo) : b_(lunghezzaRecordTelematico, ' ')
    {
        b_[0] = tipo;
        put(1898, "A\r\n");
    }
    // Writes `value` (bytes) from position `pos`, cut to `width` when given.
    void put(int pos, std::string_view value, int width = -1)
    {
        if (width >= 0 && static_cast<int>(value.size()) > width)
            value = value.substr(0, static_cast<std::size_t>(width));
        b_.replace(static_cast<std::size_t>(pos - 1), value.size(), value);
    }
    const std::string& bytes() const { return b_; }

private:
    std::string b_;
};

// A box's text as typed: padded with blanks, cut to `w` and in capitals.
inline std::string campoTesto(const std::string& box, int w)
{
    return vb::toCp1252(vb::ucase(vb::left(vb::padRight(box, w), w)));
}

// A text without outer blanks, `fill` in front, its last `w` characters.
inline std::string campoDestra(const std::string& text, int w, char fill = ' ')
{
    return vb::toCp1252(
        vb::right(std::string(static_cast<std::size_t>(w), fill) + vb::trim(text), w));
}

// ddmmyyyy from a text holding dd/mm/yyyy.
inline std::string campoData8(const std::string& text)
{
    return vb::toCp1252(vb::mid(text, 1, 2) + vb::mid(text, 4, 2) + vb::mid(text, 7, 4));
}

} // namespace amb::report
