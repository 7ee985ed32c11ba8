#include "platform/forms/flex_grid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/text_util_private.h"
#include "platform/vb/codepage.h"

namespace forms {

namespace {

// A cell's text copied without a call for the short texts most cells hold: two words that may
// overlap for 4 to 16 bytes, the library beyond.
void copyText(char* to, const char* from, size_t n)
{
    if (n >= 8 && n <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 16) {
        std::memcpy(to, from, n);
    } else {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

const std::string emptyText;

// How far ahead the sort asks the memory for the rows and texts it is coming to.
constexpr size_t prefetchAhead = 8;

// Whether the whole text (blanks around allowed) reads as a number.
bool readsAsNumber(const std::string& s, double& value)
{
    bool found = false;
    value = detail::leadingNumber(s, &found);
    if (!found)
        return false;
    // The rest after the number must be blanks only.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'))
        ++i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (k < s.size() && s[k] >= '0' && s[k] <= '9') {
            i = k;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9')
                ++i;
        }
    }
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i == s.size();
}

// A cell as the sort compares it, worked out once per cell.
struct SortKey
{
    bool isNumber = false;
    double number = 0;
    std::string folded; // upper case, for the comparisons without regard to case
    const std::string* raw = nullptr;
};

SortKey keyOf(SortMode mode, const std::string& cell)
{
    SortKey k;
    k.raw = &cell;
    switch (mode) {
    case SortMode::GenericAscending:
    case SortMode::GenericDescending:
        k.isNumber = readsAsNumber(cell, k.number);
        if (!k.isNumber)
            k.folded = detail::upperCase(cell);
        break;
    case SortMode::NumericAscending:
    case SortMode::NumericDescending:
        k.number = detail::leadingNumber(cell);
        break;
    case SortMode::StringNoCaseAscending:
    case SortMode::StringNoCaseDescending:
        k.folded = detail::upperCase(cell);
        break;
    default:
        break;
    }
    return k;
}

int compareText(const std::string& a, const std::string& b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Generic comparison: two numbers by value; a number before a text; two texts without
// regard to case, then by their bytes so that the order is total.
int compareKeys(SortMode mode, const SortKey& a, const SortKey& b)
{
    switch (mode) {
    case SortMode::GenericAscending:
    case SortMode::GenericDescending:
        if (a.isNumber && b.isNumber)
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        if (a.isNumber != b.isNumber)
            return a.isNumber ? -1 : 1;
        if (int c = compareText(a.folded, b.folded))
            return c;
        return compareText(*a.raw, *b.raw);
    case SortMode::NumericAscending:
    case SortMode::NumericDescending:
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case SortMode::StringNoCaseAscending:
    case SortMode::StringNoCaseDescending:
        return compareText(a.folded, b.folded);
    case SortMode::StringAscending:
    case SortMode::StringDescending:
        return compareText(*a.raw, *b.raw);
    case SortMode::None:
        break;
    }
    return 0;
}

bool descending(SortMode m)
{
    return m == SortMode::GenericDescending || m == SortMode::NumericDescending ||
           m == SortMode::StringNoCaseDescending || m == SortMode::StringDescending;
}

// A cell's place in the order of one column, as far as its first bytes tell: numbers (by value)
// before texts, a text by its first eight bytes (of the folded text where the mode folds), the
// whole reversed when descending. Two cells whose places differ compare the same way in
// compareKeys; two numbers with the same place are equal; two texts with the same place may
// still differ.
struct SortPlace
{
    uint64_t value = 0;
    uint8_t group = 0; // 0 number, 1 text
    int index = 0;
};

uint64_t leadingBytes(std::string_view t)
{
    uint64_t v = 0;
    for (size_t i = 0; i < 8; ++i)
        v = (v << 8) | (i < t.size() ? static_cast<unsigned char>(t[i]) : 0u);
    return v;
}

// A double's bits in an order that is the order of the values (-0 taken as 0); false for a NaN.
bool orderedBits(double d, uint64_t& v)
{
    if (d != d)
        return false;
    if (d == 0)
        d = 0;
    std::memcpy(&v, &d, sizeof v);
    v = (v >> 63) != 0 ? ~v : v | (uint64_t{1} << 63);
    return true;
}

// The place of `cell` in `mode`; false when a number cannot be placed (a NaN). A text the
// mode folds is folded whole onto the end of `folds`, its first bytes its place; `changed`, when
// given, is set when the folding changed the text.
bool placeOf(SortMode mode, const std::string& cell, SortPlace& p, std::string& folds,
             bool* changed = nullptr)
{
    double number = 0;
    auto foldedPlace = [&] {
        const size_t from = folds.size();
        detail::appendUpperCase(folds, cell);
        if (changed)
            *changed = folds.compare(from, std::string::npos, cell) != 0;
        return leadingBytes(std::string_view(folds).substr(from));
    };
    switch (mode) {
    case SortMode::GenericAscending:
    case SortMode::GenericDescending:
        if (readsAsNumber(cell, number)) {
            if (!orderedBits(number, p.value))
                return false;
        } else {
            p.group = 1;
            p.value = foldedPlace();
        }
        break;
    case SortMode::NumericAscending:
    case SortMode::NumericDescending:
        if (!orderedBits(detail::leadingNumber(cell), p.value))
            return false;
        break;
    case SortMode::StringNoCaseAscending:
    case SortMode::StringNoCaseDescending:
        p.group = 1;
        p.value = foldedPlace();
        break;
    default:
        p.group = 1;
        p.value = leadingBytes(cell);
        break;
    }
    if (descending(mode)) {
        p.value = ~p.value;
        p.group = static_cast<uint8_t>(1 - p.group);
    }
    return true;
}

// Orders `places` by group, then value, keeping the order of equal ones: one counting pass per
// byte that differs somewhere (least significant first), so the cost per row stays the same
// however many rows there are.
void radixOrder(std::vector<SortPlace>& places)
{
    std::vector<SortPlace> other(places.size());
    auto pass = [&](auto digit) {
        size_t counts[256] = {};
        for (const SortPlace& p : places)
            ++counts[digit(p)];
        if (counts[digit(places.front())] == places.size())
            return;
        size_t at = 0;
        for (size_t& c : counts)
            at += std::exchange(c, at);
        for (const SortPlace& p : places)
            other[counts[digit(p)]++] = p;
        places.swap(other);
    };
    for (int shift = 0; shift < 64; shift += 8)
        pass(
            [shift](const SortPlace& p) { return static_cast<size_t>((p.value >> shift) & 0xff); });
    pass([](const SortPlace& p) { return static_cast<size_t>(p.group); });
}

// How many rows ahead of the one stored again a list filled again brings in its long texts'
// room.
constexpr size_t prefetchRows = 8;
constexpr size_t cacheLine = 64;

// Asks the memory for every cache line of [from, to), a row's cells or formats: a row seldom
// begins on a line, so that asking at the addresses of some of its cells can miss its last one.
template <class T> void prefetchLines(const T* from, const T* to)
{
    const auto end = reinterpret_cast<uintptr_t>(to);
    for (auto line = reinterpret_cast<uintptr_t>(from) & ~(uintptr_t{cacheLine} - 1); line < end;
         line += cacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace

FlexGrid::FlexGrid(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
    columns_.resize(cols_);
}

void FlexGrid::storeRows(int r)
{
    const size_t from = static_cast<size_t>(stored_) * cols_;
    const size_t to = static_cast<size_t>(r + 1) * cols_;
    // Rows stored again after a smaller Rows hold their old texts: emptied, their room kept.
    // The formats and stripes are as many as the cells (or none): they grow only with them.
    const size_t held = cells_.size();
    if (to <= held && formats_.empty()) {
        // A list filled again: its rows' cells and stripes are there already.
        for (std::string *cell = cells_.data() + from, *end = cells_.data() + to; cell < end;
             ++cell)
            cell->clear();
        // The long texts' room lies wherever the heap had it when the grid was first filled,
        // often scattered: the room of the row some way ahead is asked for now, so that its
        // cells are in the cache when they are written instead of each waited on in turn.
        const size_t ahead = to + prefetchRows * static_cast<size_t>(cols_);
        // The cells themselves as many rows further on are asked for first, so that reading
        // those rows' room later finds them in the cache instead of waiting on each in turn.
        const size_t further = ahead + prefetchRows * static_cast<size_t>(cols_);
        if (further <= held) {
            const char* const first =
                reinterpret_cast<const char*>(cells_.data() + further - (to - from));
            const char* const last = reinterpret_cast<const char*>(cells_.data() + further);
            for (const char* line = first; line < last; line += cacheLine)
                __builtin_prefetch(line, 1);
        }
        const size_t shortText = std::string().capacity(); // what a cell holds inside itself
        if (ahead <= held)
            for (const std::string *cell = cells_.data() + ahead - (to - from),
                                   *end = cells_.data() + ahead;
                 cell < end; ++cell)
                if (cell->capacity() > shortText)
                    __builtin_prefetch(cell->data(), 1);
        for (size_t row = static_cast<size_t>(stored_);
             row < stripes_.size() && row <= static_cast<size_t>(r); ++row)
            stripes_[row] = RowStripe{};
        stored_ = r + 1;
        return;
    }
    for (std::string *cell = cells_.data() + from, *end = cells_.data() + std::min(to, held);
         cell < end; ++cell)
        cell->clear();
    if (held < to)
        cells_.resize(to);
    if (!formats_.empty()) {
        std::fill(formats_.begin() + static_cast<std::ptrdiff_t>(from),
                  formats_.begin() + static_cast<std::ptrdiff_t>(std::min(to, held)), CellFormat{});
        if (held < to)
            formats_.resize(to);
    }
    if (!stripes_.empty()) {
        const size_t rowsHeld = stripes_.size();
        for (size_t row = static_cast<size_t>(stored_),
                    end = std::min(static_cast<size_t>(r) + 1, rowsHeld);
             row < end; ++row)
            stripes_[row] = RowStripe{};
        if (held < to)
            stripes_.resize(static_cast<size_t>(r) + 1);
    }
    stored_ = r + 1;
}

void FlexGrid::resize(int rows, int cols)
{
    // Rows past the last one written stay unstored: a list set to its most rows before it is
    // filled costs no more than the rows it gets.
    const int keepRows = std::min(rows, storedRows());
    if (cols != cols_) {
        std::vector<std::string> cells(static_cast<size_t>(keepRows) * cols);
        std::vector<CellFormat> formats;
        if (!formats_.empty())
            formats.resize(cells.size());
        const int keepCols = std::min(cols, cols_);
        for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c) {
                size_t from = at(r, c);
                size_t to = static_cast<size_t>(r) * cols + c;
                cells[to] = std::move(cells_[from]);
                if (!formats.empty())
                    formats[to] = formats_[from];
            }
        cells_ = std::move(cells);
        formats_ = std::move(formats);
        if (cols == 0)
            stripes_.clear();
        if (!stripes_.empty()) {
            stripes_.resize(static_cast<size_t>(keepRows));
            for (RowStripe& s : stripes_)
                s.lastCol = std::min(s.lastCol, cols - 1);
        }
        columns_.resize(cols);
    }
    stored_ = cols > 0 ? keepRows : 0;
    rows_ = rows;
    cols_ = cols;
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
    int oldRow = row_, oldCol = col_;
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows_ - 1));
    colSel_ = std::clamp(colSel_, 0, std::max(0, cols_ - 1));
    topRow_ =
        std::clamp(topRow_, std::min(fixedRows_, std::max(0, rows_ - 1)), std::max(0, rows_ - 1));
    notify(Prop::Layout);
    if (oldRow != row_ || oldCol != col_)
        raise(RowColChange, nullptr);
}

void FlexGrid::setRows(int n)
{
    touch();
    if (n < fixedRows_ || n > maxRows || n < 0 || n == rows_)
        return;
    resize(n, cols_);
}

void FlexGrid::setCols(int n)
{
    touch();
    if (n < fixedCols_ || n < 0 || n == cols_)
        return;
    resize(rows_, n);
}

void FlexGrid::setFixedRows(int n)
{
    touch();
    if (n < 0 || n > rows_)
        return;
    fixedRows_ = n;
    notify(Prop::Layout);
}

void FlexGrid::setFixedCols(int n)
{
    touch();
    if (n < 0 || n > cols_)
        return;
    fixedCols_ = n;
    notify(Prop::Layout);
}

void FlexGrid::setRow(int r)
{
    touch();
    if (r < 0 || r >= rows_)
        return;
    rowSel_ = r;
    if (r == row_)
        return;
    row_ = r;
    raise(RowColChange, nullptr);
}

void FlexGrid::setCol(int c)
{
    touch();
    if (c < 0 || c >= cols_)
        return;
    colSel_ = c;
    if (c == col_)
        return;
    col_ = c;
    raise(RowColChange, nullptr);
}

void FlexGrid::setRowSel(int r)
{
    if (r < 0 || r >= rows_)
        return;
    rowSel_ = r;
}

void FlexGrid::setColSel(int c)
{
    if (c < 0 || c >= cols_)
        return;
    colSel_ = c;
}

void FlexGrid::setTopRow(int r)
{
    touch();
    if (r < fixedRows_ || r >= rows_)
        return;
    topRow_ = r;
    notify(Prop::Value);
}

void FlexGrid::setRowTexts(int r, std::span<const std::string_view> texts)
{
    touch();
    const size_t n = std::min(texts.size(), static_cast<size_t>(std::max(cols_, 0)));
    if (r < 0 || r >= rows_ || n == 0)
        return;
    const std::span<const std::string_view> shown = texts.first(n);
    bool changed = false;
    if (!isStored(r)) {
        // A row not stored is stored by its first text that is not empty, as setTextMatrix
        // does.
        if (std::all_of(shown.begin(), shown.end(), [](std::string_view t) { return t.empty(); }))
            return;
        const size_t cols = static_cast<size_t>(cols_);
        const size_t to = static_cast<size_t>(r + 1) * cols;
        if (r == stored_ && to <= cells_.size() && formats_.empty()) {
            // The next row of a list filled again, stored as storeRows stores it but with
            // only the cells past the texts emptied: the others are written next. The room
            // ahead is not asked for: a whole row goes in at once, in order, and asking cost
            // the lists written so more than it saved, even over room the heap scattered.
            for (std::string *cell = cells_.data() + to - (cols - n), *end = cells_.data() + to;
                 cell < end; ++cell)
                cell->clear();
            if (static_cast<size_t>(r) < stripes_.size())
                stripes_[static_cast<size_t>(r)] = RowStripe{};
            stored_ = r + 1;
        } else {
            storeRows(r);
        }
        std::string* cell = &cells_[at(r, 0)];
        for (size_t c = 0; c < n; ++c) {
            // A cell of a list filled again still holds its old text, most often of the same
            // length: it takes the new text's length and then its bytes, without looking for
            // an overlap the texts cannot have.
            const std::string_view t = shown[c];
            cell[c].resize(t.size());
            copyText(cell[c].data(), t.data(), t.size());
        }
        changed = true;
    } else {
        std::string* cell = &cells_[at(r, 0)];
        for (size_t c = 0; c < n; ++c)
            if (cell[c] != shown[c]) {
                cell[c].assign(shown[c]);
                changed = true;
            }
    }
    if (changed)
        cellsChanged();
}

const std::string& FlexGrid::textMatrix(int r, int c) const
{
    if (!inside(r, c) || r >= storedRows())
        return emptyText;
    return cells_[at(r, c)];
}

int FlexGrid::colWidth(int c) const
{
    if (c < 0 || c >= cols_)
        return 0;
    return columns_[c].width;
}

void FlexGrid::setAllowUserResizing(bool v)
{
    allowUserResizing_ = v;
    notify(Prop::Layout);
}

void FlexGrid::userSetColWidth(int c, int twips)
{
    if (!allowUserResizing_ || c < 0 || c >= cols_)
        return;
    setColWidth(c, std::max(0, twips));
    if (ColWidthChange)
        ColWidthChange(c);
}

void FlexGrid::setColWidth(int c, int twips)
{
    touch();
    if (c < 0 || c >= cols_ || twips < -1)
        return;
    columns_[c].width = twips;
    notify(Prop::Layout);
}

bool FlexGrid::colHidden(int c) const
{
    return c >= 0 && c < cols_ && (columns_[c].hidden || columns_[c].width == 0);
}

void FlexGrid::setColHidden(int c, bool hidden)
{
    touch();
    if (c < 0 || c >= cols_)
        return;
    columns_[c].hidden = hidden;
    notify(Prop::Layout);
}

Alignment FlexGrid::colAlignment(int c) const
{
    if (c < 0 || c >= cols_)
        return Alignment::Left;
    return columns_[c].alignment;
}

void FlexGrid::setColAlignment(int c, Alignment a)
{
    touch();
    if (c < 0 || c >= cols_)
        return;
    columns_[c].alignment = a;
    notify(Prop::Layout);
}

void FlexGrid::setRowHeight(int twips)
{
    if (twips <= 0)
        return;
    rowHeight_ = twips;
    notify(Prop::Layout);
}

FlexGrid::CellFormat& FlexGrid::formatOf(int r, int c)
{
    store(r);
    if (formats_.empty())
        formats_.resize(cells_.size());
    return formats_[at(r, c)];
}

void FlexGrid::unstripe(int r)
{
    const RowStripe* s = stripeOf(r);
    if (!s)
        return;
    const RowStripe was = *s;
    for (int c = 0; c <= was.lastCol && c < cols_; ++c) {
        CellFormat& f = formatOf(r, c);
        if (f.back == CellFormat::unset)
            f.back = was.back;
    }
    stripes_[static_cast<size_t>(r)] = RowStripe{};
}

void FlexGrid::setCellBackColor(Color c)
{
    touch();
    if (!inside(row_, col_))
        return;
    // A cell without a colour of its own shows the grid's, not the row's stripe.
    if (c == CellFormat::unset)
        unstripe(row_);
    formatOf(row_, col_).back = c;
    cellsChanged();
}

void FlexGrid::setCellForeColor(Color c)
{
    touch();
    if (!inside(row_, col_))
        return;
    formatOf(row_, col_).fore = c;
    cellsChanged();
}

void FlexGrid::setCellFontBold(bool b)
{
    touch();
    if (!inside(row_, col_))
        return;
    formatOf(row_, col_).bold = b;
    cellsChanged();
}

Color FlexGrid::cellBackColorAt(int r, int c) const
{
    bool fixed = r < fixedRows_ || c < fixedCols_;
    Color fallback = fixed ? backColorFixed_ : backColor();
    if (!inside(r, c) || !isStored(r))
        return fallback;
    if (!formats_.empty()) {
        if (const Color v = formats_[at(r, c)].back; v != CellFormat::unset)
            return v;
    }
    if (const RowStripe* s = stripeOf(r); s && c <= s->lastCol)
        return s->back;
    return fallback;
}

Color FlexGrid::cellForeColorAt(int r, int c) const
{
    if (!inside(r, c) || r >= storedRows() || formats_.empty())
        return foreColor();
    Color v = formats_[at(r, c)].fore;
    return v == CellFormat::unset ? foreColor() : v;
}

bool FlexGrid::cellBoldAt(int r, int c) const
{
    if (!inside(r, c) || r >= storedRows() || formats_.empty())
        return font().bold;
    return formats_[at(r, c)].bold || font().bold;
}

void FlexGrid::stripeBackColors(int fromRow, int lastCol, Color even, Color odd,
                                std::span<const Color> keep)
{
    touch();
    fromRow = std::max(fromRow, 0);
    if (fromRow >= rows_)
        return;
    const int last = std::min(lastCol, cols_ - 1);
    bool changed = false;
    const auto kept = [&](Color now) {
        return std::find(keep.begin(), keep.end(), now) != keep.end();
    };
    const Color plain = backColor();
    // Whether a cell without a colour of its own, fixed or not, takes each stripe.
    const auto takes = [&](Color colour, Color fallback) {
        return fallback != colour && !kept(fallback);
    };
    // A row whose cells without a colour of their own all take the stripe keeps it once, for
    // those cells; one where none of them takes it keeps none; one where only those of the
    // fixed columns take it keeps it for the fixed columns alone (the others show their own
    // colour or the grid's, as before). Either way the cells with their own colour are looked
    // at one by one. Which of these a row is depends only on its parity and on whether it is
    // fixed: worked out once for each.
    bool allTakeOf[2][2] = {};   // [odd row][fixed row]
    bool noneTakesOf[2][2] = {}; // [odd row][fixed row]
    bool fixedTakeOf[2][2] = {}; // [odd row][fixed row]
    for (int parity = 0; parity < 2; ++parity)
        for (int fixed = 0; fixed < 2; ++fixed) {
            const Color colour = parity == 0 ? even : odd;
            const bool fixedRow = fixed != 0;
            const bool fixedShown = fixedRow || fixedCols_ > 0;
            const bool plainShown = !fixedRow && last >= fixedCols_;
            const bool fixedTakes = takes(colour, backColorFixed_);
            const bool plainTakes = takes(colour, plain);
            allTakeOf[parity][fixed] = colour != CellFormat::unset && (!fixedShown || fixedTakes) &&
                                       (!plainShown || plainTakes);
            noneTakesOf[parity][fixed] =
                (!fixedShown || !fixedTakes) && (!plainShown || !plainTakes);
            fixedTakeOf[parity][fixed] = colour != CellFormat::unset && !fixedRow &&
                                         fixedCols_ > 0 && fixedTakes && plainShown && !plainTakes;
        }
    for (int r = fromRow; r < rows_; ++r) {
        const Color colour = r % 2 == 0 ? even : odd;
        const bool fixedRow = r < fixedRows_;
        const bool allTake = allTakeOf[r % 2][fixedRow ? 1 : 0];
        const bool noneTakes = noneTakesOf[r % 2][fixedRow ? 1 : 0];
        const bool fixedTake = fixedTakeOf[r % 2][fixedRow ? 1 : 0];
        // The columns the row's stripe is for, and the last one it takes (-1 for none).
        const int striped = fixedTake ? std::min(last, fixedCols_ - 1) : last;
        const int newLast = allTake || fixedTake ? striped : -1;
        // A row striped before in a colour not kept, over no column past `last` and none past
        // the new stripe whose own colour is not the new one, has its stripe put right in
        // place: its cells show what turning the old stripe into colours of their own and
        // colouring those shows, and a list sorted and striped again gets no colour for each
        // of its cells to move on the next sort.
        const RowStripe* had = stripeOf(r);
        const RowStripe was = had ? *had : RowStripe{};
        bool restriped = had && was.lastCol <= last && !kept(was.back);
        for (int c = newLast + 1; restriped && c <= was.lastCol; ++c)
            restriped = (fixedRow || c < fixedCols_ ? backColorFixed_ : plain) == colour;
        if (last >= 0 && (!had || restriped) && (allTake || noneTakes || fixedTake)) {
            bool someUnset = !isStored(r) || formats_.empty();
            // Whether a cell without a colour of its own showed the old stripe, and whether one
            // past it takes the new one: the colours that change.
            bool unsetInOld = someUnset && was.lastCol >= 0;
            bool unsetPastOld = someUnset && newLast > was.lastCol;
            if (!someUnset) {
                CellFormat* own = &formats_[at(r, 0)];
                for (int c = 0; c <= last; ++c) {
                    const Color set = own[c].back;
                    if (set == CellFormat::unset) {
                        someUnset = someUnset || c <= striped;
                        unsetInOld = unsetInOld || c <= was.lastCol;
                        unsetPastOld = unsetPastOld || (c > was.lastCol && c <= newLast);
                    } else if (set != colour && !kept(set)) {
                        own[c].back = colour;
                        changed = true;
                    }
                }
            }
            if (had)
                changed = changed || (unsetInOld && was.back != colour) || unsetPastOld;
            if (someUnset && (allTake || fixedTake)) {
                store(r);
                if (stripes_.empty())
                    stripes_.resize(cells_.size() / static_cast<size_t>(cols_));
                stripes_[static_cast<size_t>(r)] = RowStripe{colour, striped};
                changed = changed || !had;
            } else if (had) {
                stripes_[static_cast<size_t>(r)] = RowStripe{};
            }
            continue;
        }
        unstripe(r);
        // Each cell's colour as cellBackColorAt gives it, the row's formats looked at in place.
        CellFormat* formats = isStored(r) && !formats_.empty() ? &formats_[at(r, 0)] : nullptr;
        for (int c = 0; c <= last; ++c) {
            const Color fallback = r < fixedRows_ || c < fixedCols_ ? backColorFixed_ : plain;
            const Color set = formats ? formats[c].back : CellFormat::unset;
            const Color now = set == CellFormat::unset ? fallback : set;
            if (now == colour || kept(now))
                continue;
            if (!formats) {
                // The row is stored and its formats made once, then written in place.
                formats = &formatOf(r, 0);
            }
            formats[c].back = colour;
            changed = true;
        }
    }
    const bool moved = row_ != rows_ - 1 || (last >= 0 && col_ != last);
    row_ = rowSel_ = rows_ - 1;
    if (last >= 0)
        col_ = colSel_ = last;
    if (moved)
        raise(RowColChange, nullptr);
    if (changed)
        cellsChanged();
}

void FlexGrid::setBackColorFixed(Color c)
{
    backColorFixed_ = c;
    notify(Prop::Colors);
}

void FlexGrid::setRedraw(bool v)
{
    if (redraw_ == v)
        return;
    redraw_ = v;
    if (redraw_)
        notify(Prop::Cells);
}

void FlexGrid::sort(SortMode mode)
{
    touch();
    if (mode == SortMode::None || rows_ - fixedRows_ < 2)
        return;
    int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    if (r1 == r2) {
        r1 = fixedRows_;
        r2 = rows_ - 1;
    }
    r1 = std::max(r1, fixedRows_);
    if (r2 <= r1)
        return;
    int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    int width = c2 - c1 + 1;
    store(r2);
    size_t count = static_cast<size_t>(r2 - r1 + 1);
    // Whole keys are made only for the rows compared whole.
    std::vector<SortKey> keys;
    auto keysOf = [&](size_t i) {
        if (keys.empty())
            keys.resize(count * width);
        for (int c = c1; c <= c2; ++c)
            keys[i * width + (c - c1)] = keyOf(mode, cells_[at(r1 + static_cast<int>(i), c)]);
    };
    std::vector<int> order(count);
    bool desc = descending(mode);
    auto before = [&](int a, int b) {
        for (int c = 0; c < width; ++c) {
            int k = compareKeys(mode, keys[static_cast<size_t>(a) * width + c],
                                keys[static_cast<size_t>(b) * width + c]);
            if (k != 0)
                return desc ? k > 0 : k < 0;
        }
        return false;
    };
    // The folded texts of the rows, one after the other (placeOf puts them there).
    std::string folds;
    std::vector<size_t> foldAt(width == 1 ? count + 1 : 0);
    const bool byFolded = mode != SortMode::StringAscending && mode != SortMode::StringDescending;
    const bool byRaw =
        mode != SortMode::StringNoCaseAscending && mode != SortMode::StringNoCaseDescending;
    // Whether the folding changed a row's text (put something in capitals), made on the first
    // text it changes: texts equal once folded that it changed none of are equal as they stand.
    std::vector<bool> changedByFolding;
    // Rows of texts whose first bytes tie, in the order of a stable sort by `before`: by the
    // bytes of the folded texts and then (generic) of the texts, or of the texts alone, each
    // by a radix sort on those bytes; descending, the runs of equal texts in reverse order,
    // each run in the order it had.
    auto orderTexts = [&](std::vector<int>::iterator from, std::vector<int>::iterator to) {
        auto folded = [&](int r) {
            const auto i = static_cast<size_t>(r);
            return std::string_view(folds).substr(foldAt[i], foldAt[i + 1] - foldAt[i]);
        };
        auto raw = [&](int r) { return std::string_view(cells_[at(r1 + r, c1)]); };
        const auto asItStands = [&](int r) {
            return changedByFolding.empty() || !changedByFolding[static_cast<size_t>(r)];
        };
        if (byFolded) {
            detail::orderByBytes(from, to, folded);
            // Texts that all stand as folded are in order already: no run of equal ones is
            // looked for.
            if (byRaw && !changedByFolding.empty() && !std::all_of(from, to, asItStands))
                for (auto run = from; run != to;) {
                    auto end = run + 1;
                    while (end != to && folded(*end) == folded(*run))
                        ++end;
                    if (!std::all_of(run, end, asItStands))
                        detail::orderByBytes(run, end, raw);
                    run = end;
                }
        } else {
            detail::orderByBytes(from, to, raw);
        }
        if (!desc)
            return;
        auto same = [&](int a, int b) {
            return (!byFolded || folded(a) == folded(b)) && (!byRaw || raw(a) == raw(b));
        };
        std::reverse(from, to);
        for (auto run = from; run != to;) {
            auto end = run + 1;
            while (end != to && same(*end, *run))
                ++end;
            std::reverse(run, end);
            run = end;
        }
    };
    // By one column, the rows are placed by their keys' first bytes, and only the texts whose
    // first bytes tie are ordered by the bytes that follow: the order of one stable sort by
    // `before`, at a cost per row that does not grow with the rows.
    std::vector<SortPlace> places(width == 1 ? count : 0);
    bool placed = width == 1;
    for (size_t i = 0; placed && i < places.size(); ++i) {
        // The texts of the rows a little further on are asked of the memory ahead of time:
        // after sorts they lie scattered, not in the order of the rows.
        if (i + prefetchAhead < places.size())
            __builtin_prefetch(cells_[at(r1 + static_cast<int>(i + prefetchAhead), c1)].data());
        places[i].index = static_cast<int>(i);
        foldAt[i] = folds.size();
        const std::string& cell = cells_[at(r1 + static_cast<int>(i), c1)];
        bool changed = false;
        placed = placeOf(mode, cell, places[i], folds, byFolded && byRaw ? &changed : nullptr);
        foldAt[i + 1] = folds.size();
        if (changed) {
            if (changedByFolding.empty())
                changedByFolding.resize(count);
            changedByFolding[i] = true;
        }
    }
    if (placed) {
        radixOrder(places);
        for (size_t i = 0; i < count; ++i)
            order[i] = places[i].index;
        for (size_t i = 0; i < count;) {
            size_t j = i + 1;
            while (j < count && places[j].value == places[i].value &&
                   places[j].group == places[i].group)
                ++j;
            if (j - i > 1 && places[i].group == (desc ? 0 : 1)) {
                orderTexts(order.begin() + static_cast<std::ptrdiff_t>(i),
                           order.begin() + static_cast<std::ptrdiff_t>(j));
            }
            i = j;
        }
    } else {
        for (size_t i = 0; i < count; ++i)
            keysOf(i);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), before);
    }
    // The stripes go with their rows.
    if (!stripes_.empty()) {
        std::vector<RowStripe> sorted(count);
        for (size_t i = 0; i < count; ++i)
            sorted[i] = stripes_[static_cast<size_t>(r1) + static_cast<size_t>(order[i])];
        std::copy(sorted.begin(), sorted.end(), stripes_.begin() + static_cast<std::ptrdiff_t>(r1));
    }
    // The rows are put in their new order in place, cycle by cycle: each row moves straight
    // into its new place (the first of a cycle by way of a spare row), with no copy of the
    // grid, and every cache line of the row a few moves on in the cycle is asked of the memory
    // meanwhile. The cells are moved in one pass and their formats in another, so that each
    // pass jumps about one block of memory only.
    std::vector<bool> moved;
    const auto permute = [&](auto* block) {
        using T = std::remove_pointer_t<decltype(block)>;
        const auto rowLength = static_cast<size_t>(cols_);
        T* const rows = block + at(r1, 0);
        const auto rowAt = [&](size_t i) { return rows + i * rowLength; };
        std::vector<T> spare(rowLength);
        moved.assign(count, false);
        for (size_t i = 0; i < count; ++i) {
            if (moved[i] || static_cast<size_t>(order[i]) == i) {
                moved[i] = true;
                continue;
            }
            std::move(rowAt(i), rowAt(i + 1), spare.begin());
            // `ahead` walks the cycle prefetchAhead moves before the one being made, asking
            // the memory for each row it comes to, until the cycle closes.
            size_t ahead = i;
            bool closed = false;
            const auto askAhead = [&] {
                if (closed)
                    return;
                ahead = static_cast<size_t>(order[ahead]);
                if (ahead == i)
                    closed = true;
                else
                    prefetchLines(rowAt(ahead), rowAt(ahead + 1));
            };
            for (size_t step = 0; step < prefetchAhead; ++step)
                askAhead();
            size_t j = i;
            while (true) {
                moved[j] = true;
                const auto k = static_cast<size_t>(order[j]);
                if (k == i) {
                    std::move(spare.begin(), spare.end(), rowAt(j));
                    break;
                }
                askAhead();
                std::move(rowAt(k), rowAt(k + 1), rowAt(j));
                j = k;
            }
        }
    };
    permute(cells_.data());
    if (!formats_.empty())
        permute(formats_.data());
    cellsChanged();
}

void FlexGrid::addItem(const std::string& tabSeparated, int index)
{
    touch();
    if (rows_ >= maxRows)
        return;
    if (index < 0)
        index = rows_;
    if (index > rows_)
        return;
    std::vector<std::string> texts;
    size_t start = 0;
    while (true) {
        size_t tab = tabSeparated.find('\t', start);
        texts.push_back(
            tabSeparated.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    if (index < storedRows()) {
        cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(at(index, 0)),
                      static_cast<size_t>(cols_), std::string());
        if (!formats_.empty())
            formats_.insert(formats_.begin() + static_cast<std::ptrdiff_t>(at(index, 0)),
                            static_cast<size_t>(cols_), CellFormat{});
        if (!stripes_.empty())
            stripes_.insert(stripes_.begin() + index, RowStripe{});
        ++stored_;
    } else {
        store(index); // the rows after it are unstored, so empty: nothing moves
    }
    ++rows_;
    for (int c = 0; c < cols_ && c < static_cast<int>(texts.size()); ++c)
        cells_[at(index, c)] = texts[c];
    notify(Prop::Layout);
    cellsChanged();
}

void FlexGrid::removeItem(int index)
{
    touch();
    if (index < fixedRows_ || index >= rows_ || rows_ - 1 < fixedRows_)
        return;
    if (index < storedRows()) {
        auto row = cells_.begin() + static_cast<std::ptrdiff_t>(at(index, 0));
        cells_.erase(row, row + cols_);
        if (!formats_.empty()) {
            auto f = formats_.begin() + static_cast<std::ptrdiff_t>(at(index, 0));
            formats_.erase(f, f + cols_);
        }
        if (!stripes_.empty())
            stripes_.erase(stripes_.begin() + index);
        --stored_;
    }
    --rows_;
    row_ = std::min(row_, std::max(0, rows_ - 1));
    rowSel_ = std::min(rowSel_, std::max(0, rows_ - 1));
    notify(Prop::Layout);
    cellsChanged();
}

void FlexGrid::clear()
{
    touch();
    stored_ = 0; // the cells' room stays for the next fill
    formats_.clear();
    stripes_.clear();
    cellsChanged();
}

void FlexGrid::userClickCell(int r, int c, int x, int y)
{
    if (!inside(r, c) || !shownOnScreen() || !effectivelyEnabled() || !app().acceptsInput(form()))
        return;
    userFocus();
    mouseRow_ = r;
    mouseCol_ = c;
    userMouseDown(MouseButton::Left, 0, x, y);
    // Fixed cells are not selectable: a click on them leaves the current cell.
    if (r >= fixedRows_ && c >= fixedCols_) {
        bool moved = r != row_ || c != col_;
        row_ = r;
        col_ = c;
        rowSel_ = r;
        colSel_ = c;
        if (moved) {
            notify(Prop::Value);
            raise(RowColChange, nullptr);
            raise(SelChange, nullptr);
        }
    }
    userMouseUp(MouseButton::Left, 0, x, y);
    raise(Click, &ArrayEvents::Click);
}

void FlexGrid::userDblClickCell(int r, int c)
{
    userClickCell(r, c);
    if (inside(r, c))
        raise(DblClick, &ArrayEvents::DblClick);
}

void FlexGrid::userScrollTo(int r)
{
    if (r < fixedRows_ || r >= rows_ || r == topRow_)
        return;
    topRow_ = r;
    raise(Scroll, &ArrayEvents::Scroll);
}

void FlexGrid::saveDesign()
{
    Control::saveDesign();
    const auto storedEnd = static_cast<std::ptrdiff_t>(static_cast<size_t>(stored_) * cols_);
    design_ = {
        rows_,
        cols_,
        fixedRows_,
        fixedCols_,
        rowHeight_,
        stored_,
        {cells_.begin(), cells_.begin() + storedEnd},
        formats_.empty() ? std::vector<CellFormat>()
                         : std::vector<CellFormat>(formats_.begin(), formats_.begin() + storedEnd),
        stripes_.empty() ? std::vector<RowStripe>()
                         : std::vector<RowStripe>(stripes_.begin(), stripes_.begin() + stored_),
        columns_};
}

void FlexGrid::restoreDesign()
{
    Control::restoreDesign();
    rows_ = design_.rows;
    cols_ = design_.cols;
    fixedRows_ = design_.fixedRows;
    fixedCols_ = design_.fixedCols;
    rowHeight_ = design_.rowHeight;
    stored_ = design_.stored;
    cells_ = design_.cells;
    formats_ = design_.formats;
    stripes_ = design_.stripes;
    columns_ = design_.columns;
    row_ = std::min(fixedRows_, rows_ - 1);
    col_ = std::min(fixedCols_, cols_ - 1);
    rowSel_ = row_;
    colSel_ = col_;
    topRow_ = row_;
    redraw_ = true;
}

} // namespace forms
