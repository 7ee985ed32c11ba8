#pragma once
// The print file of a listing written by hand, for the floors of the list windows' PDF route:
// the file the PDF program is started on, in the classic layout of a portrait page as the
// listing print lays it out (rows of cells cut to their columns, 63 rows a page, each page
// framed with its rules, footer, title, company heading and column titles), its bytes built
// in one text and written once (a temporary file fsynced and put in place, as ours), under
// the print file's lock held from the first row to the end.
//
//     bench::ListingFloor floor(install, settings, {{"Numero", 6, 0}, ...}, "Elenco clienti");
//     floor.begin();
//     for (...) floor.row({number, name, ...});   // the cells' stored (Windows-1252) bytes
//     floor.finish();
//
// The geometry, the titles cut to their columns and the date of the footer are worked out
// once, when the floor is made; each cell is measured from the font's widths as it is written.
// printFileAgainstFloor checks that the floor leaves the same bytes as ours before both are
// timed.

#include "bench/ours_and_floor.h"
#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "platform/fontmetrics/fontmetrics.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/format.h"
#include "platform/vb/print_format.h"
#include "platform/vb/working_date.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace bench {

// A text without its blanks at either end.
inline std::string_view trimmedBytes(std::string_view s)
{
    const size_t a = s.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string_view()
                                       : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The width in millimetres of Windows-1252 bytes in regular Arial of `size` points.
inline double arialWidthMm(std::string_view bytes, double size)
{
    const auto& w = fontmetrics::widths(fontmetrics::Family::Arial, 0);
    long units = 0;
    for (const char ch : bytes)
        units += w[static_cast<unsigned char>(ch)];
    return static_cast<double>(units) * size / 1000.0 * 25.4 / 72.0;
}

// The records of a print file appended to one text, numbers as the print statement writes
// them (" 3 ", "-2 ").
class PrintBytes
{
public:
    std::string out;

    void number(double v)
    {
        if (v == std::trunc(v) && v > -1e15 && v < 1e15) {
            char buf[24];
            char* e = std::to_chars(buf + 1, buf + 23, static_cast<long long>(v)).ptr;
            char* b = buf + 1;
            if (*b != '-')
                *--b = ' ';
            out.append(b, e).append(" \r\n");
        } else {
            vb::appendPrintNumber(v, out); // fractions: the text is the runtime's own
            out += "\r\n";
        }
    }
    // A text record; the rows write their bold and italic lines as "0", the frames as numbers.
    void text(double x1, double y1, double size, double colour, std::string_view bytes, bool row)
    {
        number(3);
        number(x1);
        number(y1);
        out += " 0 \r\n 0 \r\n";
        number(size);
        number(colour);
        out.append(bytes).append(row ? "\r\nArial\r\n0\r\n0\r\n" : "\r\nArial\r\n 0 \r\n 0 \r\n");
    }
    void line(double x1, double y1, double x2, double y2, double colour, int flag)
    {
        shape(1, x1, y1, x2, y2, colour, flag);
    }
    void rectangle(double x1, double y1, double x2, double y2, double colour, int filled)
    {
        shape(2, x1, y1, x2, y2, colour, filled);
    }
    // A line (1) or a rectangle (2): no size, text nor font, `flag` the line's bold or the
    // rectangle's filling.
    void shape(int kind, double x1, double y1, double x2, double y2, double colour, int flag)
    {
        number(kind);
        number(x1);
        number(y1);
        number(x2);
        number(y2);
        number(0);
        number(colour);
        out += "\r\n\r\n";
        number(flag);
        number(0);
    }
    void pageEnd() { out += " 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"; }
};

// One column of the listing: its title, relative width and cell kind (0 text, else a
// figure already written as its cell shows it, right-aligned).
struct FloorColumn
{
    std::string titolo;
    int larghezza;
    int formato = 0;
};

class ListingFloor
{
public:
    ListingFloor(const vb::Installation& install, const amb::printing::Settings& s,
                 std::vector<FloorColumn> columns, std::string_view title)
        : install_(install), path_(amb::report::printFilePath(install)),
          gridKind_(s.tabstampa[0].modo), rule_(s.tabstampa[1].opzione == 1),
          rowSize_(s.tabstampa[4].dimfont), rowColour_(s.tabstampa[4].colfont),
          titleSize_(s.tabstampa[1].dimfont), titleColour_(s.tabstampa[1].colfont),
          gridColour_(s.tabstampa[5].colfont), title_(vb::toCp1252(title))
    {
        if (s.tabstampa[1].modo != 0)
            throw std::runtime_error("the floor writes the classic layout only");
        double sum = 0;
        for (const FloorColumn& c : columns)
            sum += c.larghezza;
        const double unit = sum != 0 ? 200 / sum : 0;
        double x = 5;
        const double titles = s.tabstampa[3].dimfont;
        for (const FloorColumn& c : columns) {
            Column k;
            k.c = std::floor(unit * c.larghezza);
            k.x = x;
            k.numeric = c.formato != 0;
            // The title cut from its end until it fits its column, as the frame cuts it.
            std::string t = vb::toCp1252(c.titolo);
            while (arialWidthMm(trimmedBytes(t), titles) > k.c) {
                const std::string_view b = trimmedBytes(t);
                t = std::string(b.substr(0, b.empty() ? 0 : b.size() - 1));
                if (b.size() <= 1)
                    break;
            }
            const double tx =
                k.numeric ? (x + k.c - std::floor(arialWidthMm(t, titles))) - 2 : x + 1;
            titles_.text(tx, 20, titles, s.tabstampa[3].colfont, t, false);
            columns_.push_back(k);
            x += k.c;
        }
        for (size_t i = 1; i <= 3; ++i) {
            const std::string line = vb::toCp1252(s.intestazione[i]);
            const double size = s.tabstampa[2].dimfont;
            heading_.text(std::floor(205 - std::floor(arialWidthMm(line, size)) - 1),
                          2.0 + 4 * static_cast<double>(i), size, s.tabstampa[2].colfont, line,
                          false);
        }
        date_ = vb::formatDate(vb::today(s.installation()), "dd/mm/yyyy");
    }

    // A new print file: the lock taken, the format line.
    void begin()
    {
        lock_.emplace(install_);
        if (!lock_->locked())
            throw std::runtime_error("the floor cannot take the print file's lock");
        bytes_.out.clear();
        bytes_.out += "#FILEFORMAT=ZUL-RTO\r\n";
        riga_ = 0;
        pagina_ = 0;
    }

    // One row of cells, a stored text (Windows-1252) per column.
    void row(std::initializer_list<std::string_view> cells) { row(cells.begin(), cells.size()); }
    void row(const std::string_view* cells, size_t count)
    {
        const double y = std::floor(27.0 + 4 * riga_);
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column& k = columns_[i];
            std::string_view t = i < count ? cells[i] : std::string_view();
            double x1 = std::floor(k.x) + 1;
            if (k.numeric) {
                // A figure wider than its column is a run of "#" as wide as the column holds.
                const std::string_view digits = trimmedBytes(t);
                if (arialWidthMm(digits, rowSize_) > k.c - 2) {
                    hashes_.clear();
                    while (hashes_.size() < digits.size() &&
                           arialWidthMm(hashes_ + "#", rowSize_) <= k.c - 2)
                        hashes_ += '#';
                    t = hashes_;
                }
                const double w = std::floor(arialWidthMm(t, rowSize_));
                x1 = i + 1 == columns_.size() ? 205 - w - 2 : std::floor(k.x + k.c - w) - 2;
            } else {
                // Cut from its end until the text without its blanks fits.
                while (arialWidthMm(trimmedBytes(t), rowSize_) > k.c - 2) {
                    const std::string_view b = trimmedBytes(t);
                    t = b.substr(0, b.empty() ? 0 : b.size() - 1);
                    if (b.size() <= 1)
                        break;
                }
            }
            bytes_.text(x1, y, rowSize_, rowColour_, t, true);
        }
        if (rule_)
            bytes_.line(5, y + 4, 205, y + 4, 0, 1);
        if (++riga_ >= 63)
            frame();
    }

    // The last page framed and the file put in place; the lock let go.
    void finish()
    {
        if (riga_ > 0)
            frame();
        const std::string temp = path_ + ".floor";
        const std::string& out = bytes_.out;
        FILE* f = std::fopen(temp.c_str(), "wb");
        const bool written = f && std::fwrite(out.data(), 1, out.size(), f) == out.size() &&
                             std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
        if (f && std::fclose(f) != 0)
            throw std::runtime_error("the floor cannot close the print file");
        if (!written || std::rename(temp.c_str(), path_.c_str()) != 0)
            throw std::runtime_error("the floor cannot write the print file");
        lock_.reset();
    }

private:
    struct Column
    {
        double c, x;
        bool numeric;
    };

    void frame()
    {
        const double b = gridKind_ == 1 ? 25.0 + 4 * (riga_ + 1) : gridKind_ == 2 ? 280 : 25;
        bytes_.rectangle(5, 5, 205, b, gridColour_, 0);
        bytes_.line(5, 19, 205, 19, gridColour_, 0);
        bytes_.line(5, 25, 205, 25, gridColour_, 0);
        for (size_t i = 1; i < columns_.size(); ++i)
            bytes_.line(columns_[i].x, 19, columns_[i].x, std::floor(b), gridColour_, 0);
        if (gridKind_ > 0) {
            bytes_.text(6, b, 5, titleColour_, "Ambrelo per Windows - www.ambrelo.it", false);
            const std::string page =
                "Stampato in data " + date_ + " - Pagina " + std::to_string(++pagina_);
            bytes_.text(std::floor(205 - std::floor(arialWidthMm(page, 5)) - 1), b, 5, titleColour_,
                        page, false);
        }
        bytes_.text(6, 10, titleSize_, titleColour_, title_, false);
        bytes_.out += heading_.out;
        bytes_.out += titles_.out;
        bytes_.pageEnd();
        riga_ = 0;
    }

    const vb::Installation& install_;
    std::string path_;
    int gridKind_;
    bool rule_;
    double rowSize_, rowColour_, titleSize_, titleColour_, gridColour_;
    std::string title_, date_;
    std::vector<Column> columns_;
    PrintBytes heading_, titles_; // the frame's company heading and column titles
    PrintBytes bytes_;
    std::string hashes_;
    std::optional<amb::report::PrintFileLock> lock_;
    int riga_ = 0;
    long pagina_ = 0;
};

// Each row 1 .. rows - 1 of a list's grid marked "SI" in column `mark`, with the bytes of the
// record its column `record` names in the archive at `path` (records `length` bytes long, the
// file read whole once): each(n, bytes). A record past the end of the file is passed over.
template <class Each>
void markedRecords(const forms::FlexGrid& grid, int rows, int mark, int record,
                   const std::string& path, int length, Each each)
{
    vb::Err err;
    const std::string file = vb::readFile(err, path);
    if (err)
        throw std::runtime_error("cannot read " + path);
    for (int r = 1; r < rows; ++r) {
        if (grid.textMatrix(r, mark) != "SI")
            continue;
        const long n = std::atol(grid.textMatrix(r, record).c_str());
        const std::string_view bytes = recordOf(file, n, length);
        if (!bytes.empty())
            each(n, bytes);
    }
}

// A list's print file by ours beside the floor that writes it: both run once and must leave
// the same bytes at the print file's place, and only then both are timed.
inline void printFileAgainstFloor(benchmark::State& state, const vb::Installation& install,
                                  const std::function<void()>& ours,
                                  const std::function<void()>& floor, long records)
{
    const std::string path = amb::report::printFilePath(install);
    vb::Err err;
    ours();
    const std::string made = vb::readFile(err, path);
    floor();
    if (err || made.empty() || vb::readFile(err, path) != made) {
        state.SkipWithError("the floor's print file is not ours");
        return;
    }
    oursAgainstFloor(state, ours, floor, records);
}

} // namespace bench
