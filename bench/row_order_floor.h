#pragma once
// The floors' order of a grid's rows sorted on one column, as the grid's generic ascending
// sort puts them: each cell of the column read once as a number when the whole of it (blanks
// around allowed) is one, else put in capitals (a .. z) into one buffer; numbers by value
// before every text, texts by their folded bytes then by their bytes (texts equal once folded
// read again only where the folding changed one of them), ties in row order; all by stable
// radix sorts, so the time per row does not grow with the count. Its memory is kept from one
// sort to the next.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vb/byte_order.h"

namespace bench {

class RowOrderByHand
{
public:
    // Calls `take(row)` for the rows of `cells` (`columns` a row) in their sorted order on
    // column `col`.
    template <class Take>
    void inOrder(const std::vector<std::string>& cells, size_t columns, size_t col, Take take)
    {
        const size_t rows = cells.size() / columns;
        numbers_.clear();
        texts_.clear();
        folds_.clear();
        foldAt_.assign(rows + 1, 0);
        asItStands_.assign(rows, true);
        for (size_t r = 0; r < rows; ++r) {
            const std::string& cell = cells[r * columns + col];
            uint64_t bits = 0;
            if (numberBits(cell, bits)) {
                numbers_.push_back({bits, static_cast<uint32_t>(r)});
            } else {
                texts_.push_back(static_cast<uint32_t>(r));
                foldAt_[r] = folds_.size();
                folds_.append(cell);
                for (size_t k = foldAt_[r]; k < folds_.size(); ++k)
                    if (folds_[k] >= 'a' && folds_[k] <= 'z') {
                        folds_[k] = static_cast<char>(folds_[k] - 'a' + 'A');
                        asItStands_[r] = false;
                    }
            }
            foldAt_[r + 1] = folds_.size();
        }
        byBits(numbers_, spare_);
        const auto folded = [&](uint32_t r) {
            return std::string_view(folds_).substr(foldAt_[r], foldAt_[r + 1] - foldAt_[r]);
        };
        const auto raw = [&](uint32_t r) { return std::string_view(cells[r * columns + col]); };
        const auto asItStands = [&](uint32_t r) { return static_cast<bool>(asItStands_[r]); };
        vb::orderByBytes(texts_.begin(), texts_.end(), folded);
        // Texts equal once folded, none of them changed by the folding, are equal: where the
        // folding changed no text at all, no run of equal ones is looked for.
        if (!std::all_of(texts_.begin(), texts_.end(), asItStands))
            for (auto run = texts_.begin(); run != texts_.end();) {
                auto end = run + 1;
                while (end != texts_.end() && folded(*end) == folded(*run))
                    ++end;
                if (end - run > 1 && !std::all_of(run, end, asItStands))
                    vb::orderByBytes(run, end, raw);
                run = end;
            }
        for (const Number& n : numbers_)
            take(static_cast<size_t>(n.row));
        for (uint32_t r : texts_)
            take(static_cast<size_t>(r));
    }

private:
    struct Number
    {
        uint64_t bits;
        uint32_t row;
    };
    // Whether the cell (blanks around allowed) reads whole as a number, and its value's bits in
    // an order that is the order of the values.
    static bool numberBits(const std::string& cell, uint64_t& bits)
    {
        std::string_view v(cell);
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
        double number = 0;
        if (v.empty())
            return false;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
        if (ec != std::errc() || end != v.data() + v.size())
            return false;
        if (number == 0)
            number = 0;
        std::memcpy(&bits, &number, sizeof bits);
        bits = (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
        return true;
    }
    // A stable least-digit-first radix sort on the bits, a byte a pass, passes over a byte
    // that all share skipped.
    static void byBits(std::vector<Number>& v, std::vector<Number>& spare)
    {
        spare.resize(v.size());
        for (int shift = 0; shift < 64 && !v.empty(); shift += 8) {
            size_t counts[256] = {};
            for (const Number& n : v)
                ++counts[(n.bits >> shift) & 0xff];
            if (counts[(v.front().bits >> shift) & 0xff] == v.size())
                continue;
            size_t at = 0;
            for (size_t& c : counts)
                at += std::exchange(c, at);
            for (const Number& n : v)
                spare[counts[(n.bits >> shift) & 0xff]++] = n;
            v.swap(spare);
        }
    }
    std::vector<Number> numbers_, spare_;
    std::vector<uint32_t> texts_;
    std::string folds_;
    std::vector<size_t> foldAt_;
    std::vector<bool> asItStands_; // whether the row's text has no letter to put in capitals
};

} // namespace bench
