#include "platform/forms/text_util_private.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

namespace forms::detail {

int charCount(std::string_view s)
{
    int n = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        vb::nextCodePoint(s, pos);
        ++n;
    }
    return n;
}

size_t byteOffset(std::string_view s, int index)
{
    size_t pos = 0;
    for (int i = 0; i < index && pos < s.size(); ++i)
        vb::nextCodePoint(s, pos);
    return pos;
}

std::string charSlice(std::string_view s, int start, int count)
{
    if (start < 0)
        start = 0;
    if (count <= 0)
        return {};
    size_t a = byteOffset(s, start);
    size_t b = a + byteOffset(s.substr(a), count);
    return std::string(s.substr(a, b - a));
}

constexpr uint64_t highBits = 0x8080808080808080ull;

void appendUpperCase(std::string& out, std::string_view s)
{
    size_t pos = 0;
    while (pos < s.size()) {
        // A run of plain bytes is copied in one go and put in capitals where it lies, eight
        // bytes at a time: in a word of bytes below 0x80, adding 0x1F sets the high bit of
        // each byte from 'a' up and adding 0x05 that of each byte past 'z', without carries.
        size_t end = pos;
        uint64_t word;
        while (end + 8 <= s.size() && (std::memcpy(&word, s.data() + end, 8), word & highBits) == 0)
            end += 8;
        while (end < s.size() && static_cast<unsigned char>(s[end]) < 0x80)
            ++end;
        if (end > pos) {
            const size_t at = out.size();
            out.append(s.data() + pos, end - pos);
            char* c = out.data() + at;
            char* const last = out.data() + out.size();
            for (; c + 8 <= last; c += 8) {
                std::memcpy(&word, c, 8);
                const uint64_t lower =
                    (word + 0x1F1F1F1F1F1F1F1Full) & ~(word + 0x0505050505050505ull) & highBits;
                word -= lower >> 2;
                std::memcpy(c, &word, 8);
            }
            for (; c != last; ++c) {
                if (*c >= 'a' && *c <= 'z')
                    *c = static_cast<char>(*c - 32);
            }
            pos = end;
            continue;
        }
        vb::appendUtf8(out, vb::upperOf(vb::nextCodePoint(s, pos)));
    }
}

std::string upperCase(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    appendUpperCase(out, s);
    return out;
}

int compareNoCase(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Eight plain ASCII bytes the same in both are eight equal characters: passed at once,
        // as the long heads that the items of a list often share are.
        if (i + 8 <= a.size() && j + 8 <= b.size()) {
            uint64_t x, y;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + j, 8);
            if (x == y && (x & highBits) == 0) {
                i += 8;
                j += 8;
                continue;
            }
        }
        // Two plain ASCII bytes are two characters of one byte: compared without decoding
        // (of them only a .. z have other capitals).
        const auto p = static_cast<unsigned char>(a[i]), q = static_cast<unsigned char>(b[j]);
        if (p < 0x80 && q < 0x80) {
            if (p != q) {
                const auto x = static_cast<unsigned char>(vb::upperAscii(static_cast<char>(p)));
                const auto y = static_cast<unsigned char>(vb::upperAscii(static_cast<char>(q)));
                if (x != y)
                    return x < y ? -1 : 1;
            }
            ++i;
            ++j;
            continue;
        }
        char32_t x = vb::upperOf(vb::nextCodePoint(a, i));
        char32_t y = vb::upperOf(vb::nextCodePoint(b, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

std::vector<size_t> orderNoCase(std::span<const std::string> texts)
{
    // Each text's head folded once into one buffer: its characters in upper case, in UTF-8,
    // whose bytes order like the characters, so that comparing the folded bytes (a shorter one
    // first when it begins the other) is compareNoCase. Only the first `head` folded bytes are
    // kept: most texts differ within them, and a list of long texts (blanks and a record number
    // after what it shows) would otherwise fold and keep every byte of every item. Texts whose
    // heads are equal and of which one goes on are then put in order, among themselves, by the
    // folded bytes after their heads.
    static constexpr size_t head = 32;
    // Where a text is cut for its head: after a plain ASCII byte, which no other character
    // takes as its own, so that the folded bytes of the head are the first ones of the folded
    // text.
    const auto cutOf = [](std::string_view t) {
        size_t cut = std::min(head, t.size());
        while (cut < t.size() && static_cast<unsigned char>(t[cut - 1]) >= 0x80)
            ++cut;
        return cut;
    };
    // A list none of whose texts goes beyond a head folds each whole, its folded bytes its
    // place, with no step for equal heads.
    const bool cutHeads = std::any_of(texts.begin(), texts.end(),
                                      [](const std::string& t) { return t.size() > head; });
    const size_t n = texts.size();
    // The folded heads and their places keep their memory from one list to the next on the
    // thread, as the ordering's own vectors do: a list filled again and again asks for no fresh
    // memory each time.
    static thread_local std::string folded;
    static thread_local std::vector<size_t> start;
    static thread_local std::vector<unsigned char> after;
    folded.clear();
    size_t bytes = 0;
    for (const std::string& t : texts)
        bytes += cutHeads ? std::min(t.size(), head) : t.size();
    folded.reserve(bytes); // capitals of other characters may take more: then it grows
    start.assign(n + 1, 0);
    // What follows the head: nothing (0), the folded bytes of the text after its cut (1), or
    // the folded bytes of the whole text after the head (2).
    after.assign(cutHeads ? n : 0, 0);
    for (size_t i = 0; i < n; ++i) {
        const std::string_view t = texts[i];
        start[i] = folded.size();
        if (!cutHeads) {
            appendUpperCase(folded, t);
            continue;
        }
        const size_t cut = cutOf(t);
        appendUpperCase(folded, t.substr(0, cut));
        const size_t length = folded.size() - start[i];
        if (cut < t.size() && length < head) {
            // Capitals shorter than their letters: the whole text folded.
            folded.resize(start[i]);
            appendUpperCase(folded, t);
            after[i] = folded.size() - start[i] > head ? 2 : 0;
        } else {
            after[i] = length > head ? 2 : cut < t.size() ? 1 : 0;
        }
        if (folded.size() - start[i] > head)
            folded.resize(start[i] + head);
    }
    start[n] = folded.size();
    const auto headOf = [&](size_t i) {
        return std::string_view(folded).substr(start[i], start[i + 1] - start[i]);
    };
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    orderByBytes(order.begin(), order.end(), headOf);
    if (!cutHeads)
        return order;
    // Equal heads stand together, in the order given (only heads of full length can be equal
    // to one that goes on).
    std::string rests, whole;
    std::vector<size_t> restStart, run, places;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        if (headOf(order[i]).size() == head) {
            bool anyGoesOn = after[order[i]] != 0;
            while (j < n && headOf(order[j]) == headOf(order[i])) {
                anyGoesOn = anyGoesOn || after[order[j]] != 0;
                ++j;
            }
            if (j - i > 1 && anyGoesOn) {
                rests.clear();
                restStart.clear();
                run.assign(order.begin() + static_cast<std::ptrdiff_t>(i),
                           order.begin() + static_cast<std::ptrdiff_t>(j));
                for (const size_t r : run) {
                    const std::string_view t = texts[r];
                    restStart.push_back(rests.size());
                    if (after[r] == 1) {
                        appendUpperCase(rests, t.substr(cutOf(t)));
                    } else if (after[r] == 2) {
                        whole.clear();
                        appendUpperCase(whole, t);
                        rests.append(whole, head);
                    }
                }
                restStart.push_back(rests.size());
                places.resize(run.size());
                for (size_t k = 0; k < run.size(); ++k)
                    places[k] = k;
                orderByBytes(places.begin(), places.end(), [&](size_t k) {
                    return std::string_view(rests).substr(restStart[k],
                                                          restStart[k + 1] - restStart[k]);
                });
                for (size_t k = 0; k < run.size(); ++k)
                    order[i + k] = run[places[k]];
            }
        }
        i = j;
    }
    return order;
}

double leadingNumber(std::string_view s, bool* found)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    double value = 0;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        digits = true;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            value += (s[i] - '0') * scale;
            scale /= 10;
            digits = true;
            ++i;
        }
    }
    if (digits && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        bool expNegative = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
            expNegative = s[k] == '-';
            ++k;
        }
        if (k < s.size() && s[k] >= '0' && s[k] <= '9') {
            int e = 0;
            while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
                e = e * 10 + (s[k] - '0');
                if (e > 400)
                    e = 400;
                ++k;
            }
            value *= std::pow(10.0, expNegative ? -e : e);
        }
    }
    if (found)
        *found = digits;
    return negative ? -value : value;
}

} // namespace forms::detail
