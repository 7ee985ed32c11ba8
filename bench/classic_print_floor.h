#pragma once
// The print file of a listing in the classic layout written by hand, the least code that gives
// the bytes the file route writes: the page geometry and the column titles worked out once;
// each row's cells written as they are held (a text cut to its column or, in a column that
// keeps its texts whole, in a smaller font; an amount as a run of "#" when wider than its
// column), the rule under a row, the frame of every full page; numbers
// as the print statement writes them; the whole file built in one text and put in place once
// under the print file's lock, through a temporary file as ours.
//
//     bench::ClassicPrintFloor out(settings, columns, 2, "Libro giornale");
//     out.begin();
//     out.row(cells, rule);              // one std::string_view per column
//     out.finish(path, install);

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "platform/fontmetrics/fontmetrics.h"
#include "platform/vb/codepage.h"
#include "platform/vb/installation.h"
#include "platform/vb/print_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace bench {

class ClassicPrintFloor
{
public:
    struct Column
    {
        const char* titolo;
        int larghezza;
        bool numeric;
        bool restringi = false; // a text too wide prints whole in a smaller font
    };

    // `orientamento` 1 portrait (63 rows a page), 2 landscape (43).
    ClassicPrintFloor(const amb::printing::Settings& s, std::span<const Column> columns,
                      int orientamento, std::string titolo)
        : s_(s), landscape_(orientamento == 2), right_(landscape_ ? 280 : 205),
          bottom_(landscape_ ? 205 : 280), perPage_(landscape_ ? 43 : 63),
          titolo_(std::move(titolo))
    {
        int sum = 0;
        for (const Column& c : columns)
            sum += c.larghezza;
        const double unit = (right_ - 5) / sum;
        double x = 5;
        for (const Column& c : columns) {
            Placed p;
            p.c = std::floor(unit * c.larghezza);
            p.x = x;
            p.numeric = c.numeric;
            p.restringi = c.restringi;
            // The title cut to its column, as the first frame leaves it for the next.
            p.titolo = c.titolo;
            while (!p.titolo.empty() && width(p.titolo, s.tabstampa[3].dimfont) > p.c)
                p.titolo.pop_back();
            x += p.c;
            cols_.push_back(std::move(p));
        }
    }

    int perPage() const { return perPage_; }
    int riga() const { return riga_; }
    // Written at the top of every frame as the page's label when not empty ("12/2014").
    std::string etichetta;

    void begin()
    {
        out_.clear();
        out_.append(landscape_ ? amb::report::formatLineLandscape : amb::report::formatLinePortrait)
            .append("\r\n");
        riga_ = 0;
    }

    // One row: a cell per column; the columns whose bit is set in `asText` are written as texts
    // whatever their kind. A full page is framed.
    void row(std::span<const std::string_view> cells, bool rule, unsigned asText = 0)
    {
        const auto& tab = s_.tabstampa;
        const double size = tab[4].dimfont, y = std::floor(27.0 + 4 * riga_);
        std::string converted;
        for (size_t i = 0; i < cols_.size(); ++i) {
            const Placed& k = cols_[i];
            std::string_view bytes = cells[i];
            if (!ascii(bytes)) {
                converted = vb::toCp1252(std::string(bytes));
                bytes = converted;
            }
            double x1 = k.x + 1, sz = size;
            if (k.numeric && (asText >> i & 1) == 0) {
                if (width(bytes, size) > k.c - 2) {
                    hashes_.clear();
                    while (hashes_.size() < bytes.size() && width(hashes_ + "#", size) <= k.c - 2)
                        hashes_ += '#';
                    bytes = hashes_;
                }
                const double t = std::floor(width(bytes, size));
                x1 = i + 1 == cols_.size() ? right_ - t - 2 : std::floor(k.x + k.c - t) - 2;
            } else {
                if (k.restringi)
                    while (sz > 4 && width(trimmed(bytes), sz) > k.c - 2)
                        sz = std::max(4.0, std::ceil(sz) - 1);
                while (width(trimmed(bytes), sz) > k.c - 2) {
                    const std::string_view t = trimmed(bytes);
                    bytes = t.substr(0, t.empty() ? 0 : t.size() - 1);
                    if (t.size() <= 1)
                        break;
                }
            }
            text(x1, y, sz, tab[4].colfont, bytes, "0\r\n0\r\n");
        }
        if (rule)
            line(5, y + 4, right_, y + 4, 0, 1);
        if (++riga_ >= perPage_)
            frame();
    }

    // The last page's frame when it holds rows, and the file put in place.
    void finish(const vb::Installation& install, const std::string& path)
    {
        if (riga_ > 0)
            frame();
        amb::report::PrintFileLock lock(install);
        if (!lock.locked())
            throw std::runtime_error("the floor cannot take the print file's lock");
        const std::string temp = path + ".floor";
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f || std::fwrite(out_.data(), 1, out_.size(), f) != out_.size() ||
            ::fsync(fileno(f)) != 0 || std::fclose(f) != 0 ||
            std::rename(temp.c_str(), path.c_str()) != 0)
            throw std::runtime_error("the floor cannot write the print file");
    }

private:
    struct Placed
    {
        double c, x;
        bool numeric, restringi;
        std::string titolo;
    };
    static bool ascii(std::string_view s)
    {
        for (const char c : s)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }
    static std::string_view trimmed(std::string_view s)
    {
        const size_t a = s.find_first_not_of(' ');
        return a == std::string_view::npos ? std::string_view()
                                           : s.substr(a, s.find_last_not_of(' ') - a + 1);
    }
    // The width in millimetres of code page bytes in Arial.
    static double width(std::string_view bytes, double size)
    {
        const auto& w = fontmetrics::widths(fontmetrics::Family::Arial, 0);
        long units = 0;
        for (const char ch : bytes)
            units += w[static_cast<unsigned char>(ch)];
        return static_cast<double>(units) * size / 1000.0 * 25.4 / 72.0;
    }
    void number(double v)
    {
        if (v == std::trunc(v) && v > -1e15 && v < 1e15) {
            char buf[24];
            char* e = std::to_chars(buf + 1, buf + 23, static_cast<long long>(v)).ptr;
            char* b = buf + 1;
            if (*b != '-')
                *--b = ' ';
            out_.append(b, e).append(" \r\n");
        } else {
            out_ += vb::printNumber(v); // fractions: the text is the runtime's own
            out_ += "\r\n";
        }
    }
    void text(double x1, double y1, double size, double colour, std::string_view bytes,
              const char* flags)
    {
        number(3);
        number(x1);
        number(y1);
        number(0);
        number(0);
        number(size);
        number(colour);
        out_.append(bytes).append("\r\nArial\r\n").append(flags);
    }
    void line(double x1, double y1, double x2, double y2, double colour, int flag)
    {
        number(1);
        number(x1);
        number(y1);
        number(x2);
        number(y2);
        number(0);
        number(colour);
        out_ += "\r\n\r\n";
        number(flag);
        number(0);
    }
    void frame()
    {
        const auto& tab = s_.tabstampa;
        const int kind = tab[0].modo;
        const double b = kind == 1 ? 25.0 + 4 * (riga_ + 1) : kind == 2 ? bottom_ : 25;
        const double grid = tab[5].colfont, style1 = tab[1].colfont;
        const char* frameFlags = " 0 \r\n 0 \r\n";
        number(2);
        number(5);
        number(5);
        number(right_);
        number(b);
        number(0);
        number(grid);
        out_ += "\r\n\r\n";
        number(0);
        number(0);
        line(5, 19, right_, 19, grid, 0);
        line(5, 25, right_, 25, grid, 0);
        for (size_t i = 1; i < cols_.size(); ++i)
            line(cols_[i].x, 19, cols_[i].x, std::floor(b), grid, 0);
        if (kind > 0) {
            text(6, b, 5, style1, "Ambrelo per Windows - www.ambrelo.it", frameFlags);
            if (!etichetta.empty())
                text(6, 16, 7, style1, "Pagina " + etichetta, frameFlags);
        }
        text(6, 10, tab[1].dimfont, style1, titolo_, frameFlags);
        for (size_t i = 1; i <= 3; ++i) {
            const std::string bytes = vb::toCp1252(s_.intestazione[i]);
            text(std::floor(right_ - std::floor(width(bytes, tab[2].dimfont)) - 1),
                 2.0 + 4 * static_cast<double>(i), tab[2].dimfont, tab[2].colfont, bytes,
                 frameFlags);
        }
        for (const Placed& k : cols_) {
            const double x =
                k.numeric ? k.x + k.c - std::floor(width(k.titolo, tab[3].dimfont)) - 2 : k.x + 1;
            text(x, 20, tab[3].dimfont, tab[3].colfont, k.titolo, frameFlags);
        }
        out_ += " 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
        riga_ = 0;
    }

    const amb::printing::Settings& s_;
    bool landscape_;
    double right_, bottom_;
    int perPage_;
    std::string titolo_;
    std::vector<Placed> cols_;
    std::string out_;
    std::string hashes_;
    int riga_ = 0;
};

} // namespace bench
