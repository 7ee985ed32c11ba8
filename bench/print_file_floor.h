#pragma once
// The print files of the floors written by hand: the records of the print description file
// appended to one text (numbers as the print statement writes them, texts, lines and
// rectangles), a text's width from the font's width table, the file put in place whole as ours
// puts it (a work file beside it, flushed to the disk, renamed over it); and a listing in the
// classic layout (ListingFloor), the least code that gives the bytes the listing print writes.
//
//     bench::ListingFloor floor(install, settings, {{"Numero", 6}, ...}, "Elenco clienti");
//     floor.begin();
//     for (...) floor.row({number, name, ...});   // one std::string_view per column
//     floor.finish();
//
// printFileAgainstFloor checks that a floor leaves the same bytes as ours before both are
// timed.

#include "bench/by_hand.h"
#include "bench/ours_and_floor.h"
#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "platform/fontmetrics/fontmetrics.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/format.h"
#include "platform/vb/installation.h"
#include "platform/vb/print_format.h"
#include "platform/vb/working_date.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace bench {

// The width in millimetres of Windows-1252 bytes in regular Arial of `size` points.
inline double arialWidthMm(std::string_view cp1252, double size)
{
    return fontmetrics::textWidthPoints(fontmetrics::Family::Arial, 0, cp1252, size) * 25.4 / 72.0;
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
    // A text record in Arial aligned at its start; the rows write their bold and italic lines
    // as "0", the frames as numbers.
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

// `bytes` put in place at `path` whole.
inline void putPrintFile(const std::string& path, const std::string& bytes)
{
    putFileWhole(path, bytes);
}

// One column of a listing: its title, relative width, whether its cells are figures already
// written as they show (right-aligned, a run of "#" when wider than the column) and whether a
// text too wide prints whole in a smaller font.
struct PrintColumn
{
    std::string_view titolo;
    int larghezza;
    bool numeric = false;
    bool restringi = false;
};

// What differs between the listings: the page, the page's text, the cells' encoding.
struct PrintLayout
{
    int orientamento = 1; // 1 portrait (63 rows a page), 2 landscape (43)
    // "Stampato in data ... - Pagina n" at every page's foot; otherwise the page's label
    // (ListingFloor::etichetta) at its top when set, or no page text.
    bool datedPages = true;
    bool utf8Cells = false; // the cells in UTF-8, else already in Windows-1252
};

// A listing's print file in the classic layout: each row's cells placed as they are held (a
// text cut to its column or, in a column that keeps its texts whole, in a smaller font; a
// figure as a run of "#" when wider than its column), the rule under a row, every full page
// framed with its rules, footer, title, company heading and column titles. The geometry, the
// heading and the column titles are worked out once; the file is built in one text and put in
// place once, under the print file's lock held from begin() to finish().
class ListingFloor
{
public:
    ListingFloor(const vb::Installation& install, const amb::printing::Settings& s,
                 std::span<const PrintColumn> columns, std::string_view titolo,
                 PrintLayout layout = {})
        : install_(install), path_(amb::report::printFilePath(install)), layout_(layout),
          right_(layout.orientamento == 2 ? 280 : 205),
          bottom_(layout.orientamento == 2 ? 205 : 280),
          perPage_(layout.orientamento == 2 ? 43 : 63), gridKind_(s.tabstampa[0].modo),
          rule_(s.tabstampa[1].opzione == 1), rowSize_(s.tabstampa[4].dimfont),
          rowColour_(s.tabstampa[4].colfont), titleSize_(s.tabstampa[1].dimfont),
          titleColour_(s.tabstampa[1].colfont), gridColour_(s.tabstampa[5].colfont),
          title_(vb::toCp1252(titolo)),
          date_(vb::formatDate(vb::today(s.installation()), "dd/mm/yyyy"))
    {
        if (s.tabstampa[1].modo != 0)
            throw std::runtime_error("the floor writes the classic layout only");
        double sum = 0;
        for (const PrintColumn& c : columns)
            sum += c.larghezza;
        const double unit = sum != 0 ? (right_ - 5) / sum : 0;
        const double titles = s.tabstampa[3].dimfont;
        double x = 5;
        for (const PrintColumn& c : columns) {
            Column k;
            k.c = std::floor(unit * c.larghezza);
            k.x = x;
            k.numeric = c.numeric;
            k.restringi = c.restringi;
            // The title cut from its end until it fits its column, as the frame cuts it (a
            // figures' title in a column that keeps its texts whole starts inside it too).
            std::string t = vb::toCp1252(c.titolo);
            const double room = c.restringi && c.numeric ? k.c - 2 : k.c;
            while (arialWidthMm(trimmedView(t), titles) > room) {
                const std::string_view b = trimmedView(t);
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
            heading_.text(std::floor(right_ - std::floor(arialWidthMm(line, size)) - 1),
                          2.0 + 4 * static_cast<double>(i), size, s.tabstampa[2].colfont, line,
                          false);
        }
    }
    ListingFloor(const vb::Installation& install, const amb::printing::Settings& s,
                 std::initializer_list<PrintColumn> columns, std::string_view titolo,
                 PrintLayout layout = {})
        : ListingFloor(install, s, std::span(columns.begin(), columns.size()), titolo, layout)
    {
    }

    int perPage() const { return perPage_; }
    int riga() const { return riga_; }
    // Without dated pages, written at the top of every frame as the page's label when not
    // empty ("12/2014").
    std::string etichetta;

    // A new print file: the lock taken, the format line.
    void begin()
    {
        lock_.emplace(install_);
        if (!lock_->locked())
            throw std::runtime_error("the floor cannot take the print file's lock");
        bytes_.out.clear();
        bytes_.out
            .append(layout_.orientamento == 2 ? amb::report::formatLineLandscape
                                              : amb::report::formatLinePortrait)
            .append("\r\n");
        riga_ = 0;
        pagina_ = 0;
    }

    // One row, a cell per column (missing ones empty), ruled as the settings say.
    void row(std::initializer_list<std::string_view> cells)
    {
        row(std::span(cells.begin(), cells.size()), rule_);
    }
    void row(std::span<const std::string_view> cells) { row(cells, rule_); }
    // One row ruled when `rule`; the figures' columns whose bit is set in `asText` written as
    // texts. A full page is framed.
    void row(std::span<const std::string_view> cells, bool rule, unsigned asText = 0)
    {
        const double y = std::floor(27.0 + 4 * riga_);
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column& k = columns_[i];
            std::string_view t = i < cells.size() ? cells[i] : std::string_view();
            if (layout_.utf8Cells &&
                std::any_of(t.begin(), t.end(), [](char ch) { return ch & 0x80; })) {
                converted_ = vb::toCp1252(std::string(t));
                t = converted_;
            }
            double x1 = k.x + 1, size = rowSize_;
            if (k.numeric && (asText >> i & 1) == 0) {
                // A figure wider than its column is a run of "#" as wide as the column holds.
                const std::string_view digits = trimmedView(t);
                if (arialWidthMm(digits, rowSize_) > k.c - 2) {
                    hashes_.clear();
                    while (hashes_.size() < digits.size() &&
                           arialWidthMm(hashes_ + "#", rowSize_) <= k.c - 2)
                        hashes_ += '#';
                    t = hashes_;
                }
                const double w = std::floor(arialWidthMm(t, rowSize_));
                x1 = i + 1 == columns_.size() ? right_ - w - 2 : std::floor(k.x + k.c - w) - 2;
            } else {
                if (k.restringi)
                    while (size > 4 && arialWidthMm(trimmedView(t), size) > k.c - 2)
                        size = std::max(4.0, std::ceil(size) - 1);
                // Cut from its end until the text without its blanks fits.
                while (arialWidthMm(trimmedView(t), size) > k.c - 2) {
                    const std::string_view b = trimmedView(t);
                    t = b.substr(0, b.empty() ? 0 : b.size() - 1);
                    if (b.size() <= 1)
                        break;
                }
            }
            bytes_.text(x1, y, size, rowColour_, t, true);
        }
        if (rule)
            bytes_.line(5, y + 4, right_, y + 4, 0, 1);
        if (++riga_ >= perPage_)
            frame();
    }
    // A row on the page's last line at the latest (a carry row closing the page).
    void rowAtFoot(std::span<const std::string_view> cells)
    {
        riga_ = std::max(riga_, perPage_ - 1);
        row(cells);
    }

    // The last page framed when it holds rows and the file put in place; the lock let go.
    void finish()
    {
        if (riga_ > 0)
            frame();
        putPrintFile(path_, bytes_.out);
        lock_.reset();
    }

private:
    struct Column
    {
        double c, x;
        bool numeric, restringi;
    };

    void frame()
    {
        const double b = gridKind_ == 1 ? 25.0 + 4 * (riga_ + 1) : gridKind_ == 2 ? bottom_ : 25;
        bytes_.rectangle(5, 5, right_, b, gridColour_, 0);
        bytes_.line(5, 19, right_, 19, gridColour_, 0);
        bytes_.line(5, 25, right_, 25, gridColour_, 0);
        for (size_t i = 1; i < columns_.size(); ++i)
            bytes_.line(columns_[i].x, 19, columns_[i].x, std::floor(b), gridColour_, 0);
        if (gridKind_ > 0) {
            bytes_.text(6, b, 5, titleColour_, "Ambrelo per Windows - www.ambrelo.it", false);
            if (layout_.datedPages) {
                const std::string page =
                    "Stampato in data " + date_ + " - Pagina " + std::to_string(++pagina_);
                bytes_.text(std::floor(right_ - std::floor(arialWidthMm(page, 5)) - 1), b, 5,
                            titleColour_, page, false);
            } else if (!etichetta.empty()) {
                bytes_.text(6, 16, 7, titleColour_, "Pagina " + etichetta, false);
            }
        }
        bytes_.text(6, 10, titleSize_, titleColour_, title_, false);
        bytes_.out += heading_.out;
        bytes_.out += titles_.out;
        bytes_.pageEnd();
        riga_ = 0;
    }

    const vb::Installation& install_;
    std::string path_;
    PrintLayout layout_;
    double right_, bottom_;
    int perPage_, gridKind_;
    bool rule_;
    double rowSize_, rowColour_, titleSize_, titleColour_, gridColour_;
    std::string title_, date_;
    std::vector<Column> columns_;
    PrintBytes heading_, titles_; // the frame's company heading and column titles
    PrintBytes bytes_;
    std::string hashes_, converted_;
    std::optional<amb::report::PrintFileLock> lock_;
    int riga_ = 0;
    long pagina_ = 0;
};

// Each row 1 .. rows - 1 of a list's grid marked "SI" in column `mark`, with the bytes of the
// record its column `record` names in the archive at `path` (records `length` bytes long, the
// file read whole once into `file`, whose memory the caller keeps from one pass to the next):
// each(n, bytes). A record past the end of the file is passed over.
template <class Each>
void markedRecords(const forms::FlexGrid& grid, int rows, int mark, int record,
                   const std::string& path, int length, std::string& file, Each each)
{
    vb::Err err;
    vb::RandomFile archive(err, length);
    if (!archive.open(path, vb::Access::Read) ||
        !archive.readRun(1, static_cast<long>((archive.size() + length - 1) / length), file))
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

// A print file by ours beside the floor that writes it: both run once and must leave the same
// bytes at the print file's place (where they part is told otherwise), and only then both are
// timed; the counters add the file's size.
inline void printFileAgainstFloor(benchmark::State& state, const vb::Installation& install,
                                  const std::function<void()>& ours,
                                  const std::function<void()>& floor, long records)
{
    const std::string path = amb::report::printFilePath(install);
    vb::Err err;
    ours();
    const std::string made = vb::readFile(err, path);
    floor();
    const std::string byHand = err ? std::string() : vb::readFile(err, path);
    if (err || made.empty() || byHand != made) {
        const auto at = std::mismatch(made.begin(), made.end(), byHand.begin(), byHand.end());
        std::fprintf(stderr, "the print files part at byte %td\n", at.first - made.begin());
        state.SkipWithError("the floor's print file is not ours");
        return;
    }
    oursAgainstFloor(state, ours, floor, records);
    state.counters["print_file_mb"] = static_cast<double>(made.size()) / (1024 * 1024);
}

} // namespace bench
