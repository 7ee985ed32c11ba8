#pragma once
// What the floors of the print files share: the records of the print description file written
// by hand into a text (numbers as the runtime prints them, texts, lines and rectangles), a
// text's width in millimetres by the font's width table, and the file put in place whole as
// ours puts it (a work file beside it, flushed to the disk, renamed over it).

#include "platform/fontmetrics/fontmetrics.h"
#include "platform/vb/print_format.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

namespace bench {

// A number line: a whole number with its sign place and a blank after it, a fraction as the
// runtime writes it.
inline void printNumberLine(std::string& out, double v)
{
    if (v == std::trunc(v) && v > -1e15 && v < 1e15) {
        const long long w = static_cast<long long>(v);
        out += w < 0 ? "-" : " ";
        out += std::to_string(w < 0 ? -w : w);
        out += " \r\n";
    } else {
        out += vb::printNumber(v);
        out += "\r\n";
    }
}

// A text record at (x1, y1), aligned at its start, in Arial; `flags` are its bold and italic
// lines as they are written (" 0 " numbers, or "0" texts in the classic rows).
inline void printTextRecord(std::string& out, double x1, double y1, double size, double colour,
                            std::string_view cp1252, std::string_view flags)
{
    for (const double v : {3.0, x1, y1, 0.0, 0.0, size, colour})
        printNumberLine(out, v);
    out.append(cp1252).append("\r\nArial\r\n").append(flags);
}

// A line (kind 1) or a rectangle (kind 2) between two corners, its flag the bold line or the
// fill.
inline void printShapeRecord(std::string& out, int kind, double x1, double y1, double x2, double y2,
                             double colour, int flag)
{
    for (const double v : {static_cast<double>(kind), x1, y1, x2, y2, 0.0, colour})
        printNumberLine(out, v);
    out += "\r\n\r\n";
    printNumberLine(out, flag);
    printNumberLine(out, 0);
}

// The end of a page.
inline void printPageEnd(std::string& out)
{
    printNumberLine(out, 9);
    out += "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
}

// The width in millimetres of Windows-1252 text in Arial of `size` points.
inline double arialWidthMm(std::string_view cp1252, double size)
{
    return fontmetrics::textWidthPoints(fontmetrics::Family::Arial, 0, cp1252, size) * 25.4 / 72.0;
}

// `bytes` put in place at `path` whole.
inline void putPrintFile(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".floor";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
        ::fsync(fileno(f)) != 0 || std::fclose(f) != 0 ||
        std::rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("the floor cannot write the print file");
}

} // namespace bench
