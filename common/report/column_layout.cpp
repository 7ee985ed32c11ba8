/*
 * Keeps a printout's columns as pairs of texts, content and width, and turns them into numbers
 * only when asked. Printing loads a layout or falls back on defaults, then filters the columns by
 * code. Editing adds, removes and resizes columns around a total of 100, and saving first trims
 * the entries and refreshes the count in entry 0.
 */
#include "common/report/column_layout.h"

#include "platform/vb/numbers.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <cmath>

namespace amb::report {

namespace {

int numero(const std::string& text)
{
    return static_cast<int>(vb::val(text));
}

} // namespace

ColumnLayout ColumnLayout::predefinito(std::span<const LayoutColumn> columns)
{
    ColumnLayout l;
    int k = 1;
    for (const LayoutColumn& c : columns) {
        if (k >= voci)
            break;
        l.contenuto(k) = std::to_string(c.codice);
        l.larghezzaTesto(k) = std::to_string(c.larghezza);
        ++k;
    }
    return l;
}

bool ColumnLayout::leggi(vb::Err& err, const std::string& path, ColumnLayout& out)
{
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    if (err || lines.size() < 2 * voci)
        return false;
    for (int k = 0; k < voci; ++k) {
        out.contenuto(k) = lines[static_cast<size_t>(2 * k)];
        out.larghezzaTesto(k) = lines[static_cast<size_t>(2 * k + 1)];
    }
    return true;
}

std::optional<ColumnLayout> ColumnLayout::perStampa(vb::Err& err, const std::string& path,
                                                    std::span<const LayoutColumn> fallback)
{
    ColumnLayout l;
    if (leggi(err, path, l))
        return l;
    // A file that is merely short leaves `err` clear and so reaches the defaults like a missing
    // one; other errors end here.
    if (err.code() != vb::ErrorCode::FileNotFound && err)
        return std::nullopt;
    err.dismiss("no layout file: the printout takes the default columns");
    l = predefinito(fallback);
    l.contenuto(0) = std::to_string(fallback.size());
    return l;
}

int ColumnLayout::codice(int k) const
{
    return numero(contenuto(k));
}

int ColumnLayout::larghezza(int k) const
{
    return numero(larghezzaTesto(k));
}

int ColumnLayout::conteggio() const
{
    return std::clamp(numero(contenuto(0)), 0, voci - 1);
}

std::vector<LayoutColumn> ColumnLayout::colonneStampate(int codici) const
{
    std::vector<LayoutColumn> out;
    for (int k = 1; k <= conteggio(); ++k)
        if (codice(k) >= 1 && codice(k) <= codici)
            out.push_back({codice(k), larghezza(k)});
    return out;
}

int ColumnLayout::colonneMostrate() const
{
    int n = 0;
    for (int k = 1; k <= colonneMassime; ++k)
        if (larghezza(k) > 0)
            ++n;
    return n;
}

bool ColumnLayout::aggiungi(int sel, bool aDestra, int code)
{
    if (colonneMostrate() >= colonneMassime)
        return false;
    const int pos = std::clamp(aDestra ? sel + 1 : sel, 1, voci - 1);
    // Moves from the end backwards so that no entry is overwritten before it is copied; what stood
    // in entry 20 drops out.
    for (int k = voci - 2; k >= pos; --k)
        voci_[static_cast<size_t>(k) + 1] = voci_[static_cast<size_t>(k)];
    contenuto(pos) = std::to_string(code);
    // A provisional width above 0, so that the new column is counted below and the division never
    // meets a zero.
    larghezzaTesto(pos) = "10";
    int c = 0;
    for (int k = 1; k < voci; ++k)
        if (larghezza(k) > 0)
            ++c;
    const int share = 100 / c;
    bool first = true;
    for (int k = 1; k < voci; ++k) {
        if (larghezza(k) <= 0)
            continue;
        // Three columns get a share of 33 each, and the first takes 100 - 2 * 33 = 34.
        larghezzaTesto(k) = std::to_string(first ? 100 - (c - 1) * share : share);
        first = false;
    }
    return true;
}

bool ColumnLayout::elimina(int sel)
{
    if (colonneMostrate() <= 1 || sel < 1 || sel >= voci)
        return false;
    for (int k = sel + 1; k < voci; ++k)
        voci_[static_cast<size_t>(k) - 1] = voci_[static_cast<size_t>(k)];
    // After the shift, entry 20 would still hold a copy of what moved to 19.
    voci_[voci - 1] = {};
    int sum = 0, last = 0;
    for (int k = 1; k < voci; ++k)
        if (larghezza(k) > 0) {
            sum += larghezza(k);
            last = k;
        }
    // Widths 50, 30, 20 without the second sum to 70, so the last becomes 20 + 100 - 70 = 50.
    if (last > 0 && sum != 100)
        larghezzaTesto(last) = " " + std::to_string(larghezza(last) + 100 - sum);
    return true;
}

void ColumnLayout::cambia(int sel, int code)
{
    if (sel >= 1 && sel < voci)
        contenuto(sel) = " " + std::to_string(code);
}

// The last width passed in is ignored and derived from the others. With `w` 9000 and widths 3000
// and 4500 before the last, this returns 1500 and stores 33, 50 and 17. `g` may hold at most 20
// widths, as they go to entries 1 .. n.
int ColumnLayout::controllaLarghezze(std::vector<int> g, int w)
{
    const int n = static_cast<int>(g.size());
    if (n == 0 || w <= 0)
        return 0;
    long s = 0;
    for (int k = 0; k < n - 1; ++k)
        s += g[static_cast<size_t>(k)];
    if (s > w)
        s = w - 120;
    const int ultima = static_cast<int>(w - s);
    int t = 0;
    for (int k = 1; k <= n - 1; ++k) {
        // To the nearest per cent: the grid shows a width rounded down to the twip, and taking
        // the integer part again would lose one per cent at every opening of the editor until
        // a column reached 0 and vanished from a layout that still counts it.
        const int p = static_cast<int>(
            std::lround(static_cast<double>(g[static_cast<size_t>(k) - 1]) / w * 100.0));
        larghezzaTesto(k) = " " + std::to_string(p);
        t += p;
    }
    // Leaves the last column at least 1 per cent, so that it still counts as shown. The earlier
    // widths stay as computed: 67 and 50 give 67, 50, 1, which troppoLargo() then reports.
    if (t > 99)
        t = 99;
    larghezzaTesto(n) = " " + std::to_string(100 - t);
    return ultima;
}

bool ColumnLayout::troppoLargo() const
{
    int sum = 0;
    for (int k = 1; k <= colonneMassime; ++k)
        sum += larghezza(k);
    return sum > 100;
}

// Changes the layout itself, not just the lines returned. The shown columns must stand in entries
// 1 .. n without a gap, since whatever lies past n is erased.
std::vector<std::string> ColumnLayout::righe()
{
    const int n = colonneMostrate();
    for (int k = n + 1; k < voci; ++k)
        voci_[static_cast<size_t>(k)] = {};
    contenuto(0) = std::to_string(n);
    larghezzaTesto(0).clear();
    std::vector<std::string> out;
    for (const auto& [c, l] : voci_) {
        out.push_back(c);
        out.push_back(l);
    }
    return out;
}

bool ColumnLayout::scrivi(vb::Err& err, const std::string& path)
{
    return vb::writeTextFile(err, path, righe());
}

} // namespace amb::report
