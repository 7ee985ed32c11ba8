/*
 * Eight free functions that keep no state between calls: four turn a byte string into an encoded
 * string they return, four do the reverse into `out`. Each decoder empties `out` before it reads,
 * so `in` must not be a view of `out`, and after a false return `out` holds whatever was decoded
 * up to that point. The run-length and LZW decoders also take an output limit and test it before
 * appending. The LZW pair is the delicate one: encoder and decoder build the same table separately
 * and must change code width at the same code.
 */
#include "pdf/ambxpdf/writer/encoders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace pdf {

namespace {
// Bytes go through unsigned char because a plain char may be signed, and a byte from 0x80 up would
// then sign-extend and spoil the shifts, keys and comparisons made with it.
unsigned char at(std::string_view s, size_t i)
{
    return static_cast<unsigned char>(s[i]);
}
bool isPdfSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}
} // namespace

// ---- run-length -------------------------------------------------------------------------

std::string runLengthEncode(std::string_view data)
{
    std::string out;
    out.reserve(data.size() + data.size() / 128 + 2);
    const size_t n = data.size();
    size_t i = 0;
    while (i < n) {
        // The last byte has no successor to compare with, so it goes out as a literal run of one;
        // this also keeps data[i + 1] below in range.
        if (i + 1 == n) {
            out.push_back(0);
            out.push_back(data[i]);
            ++i;
        } else if (data[i] == data[i + 1]) {
            size_t count = 1;
            while (count < 128 && i + count < n && data[i + count] == data[i])
                ++count;
            // Two equal bytes give 255 and 128 give 129, so a repeat never yields 128, the end
            // byte. "AAB" becomes 255 'A' 0 'B' 128.
            out.push_back(static_cast<char>(257 - count));
            out.push_back(data[i]);
            i += count;
        } else {
            const size_t start = i;
            while (i < n && i - start < 128) {
                // The literal run stops before a pair of equal bytes, which the next pass codes as
                // a repeat. The first test cannot break, since this branch starts at two differing
                // bytes, so the run is never empty.
                if (i + 1 < n && data[i] == data[i + 1])
                    break;
                ++i;
            }
            out.push_back(static_cast<char>(i - start - 1));
            out.append(data.substr(start, i - start));
        }
    }
    out.push_back(static_cast<char>(128));
    return out;
}

bool runLengthDecode(std::string_view in, std::string& out, size_t maxOutput)
{
    out.clear();
    size_t i = 0;
    while (i < in.size()) {
        const unsigned len = at(in, i++);
        if (len == 128)
            return true;
        if (len < 128) {
            const size_t count = len + 1;
            // Both tests subtract rather than add, which cannot wrap: i never passes in.size() and
            // out.size() never passes maxOutput.
            if (in.size() - i < count || maxOutput - out.size() < count)
                return false;
            out.append(in.substr(i, count));
            i += count;
        } else {
            const size_t count = 257 - len;
            if (i >= in.size() || maxOutput - out.size() < count)
                return false;
            out.append(count, in[i++]);
        }
    }
    return true; // a missing end byte is tolerated
}

// ---- LZW --------------------------------------------------------------------------------

namespace {

// Packs codes most significant bit first. Fewer than 8 bits wait between calls, so a 12-bit code
// brings the buffer to 19 bits at most. finish() must follow the last put(), or those waiting bits
// are lost.
class CodeWriter
{
public:
    explicit CodeWriter(std::string& out) : out_(out) {}
    void put(uint32_t code, int width)
    {
        buffer_ = (buffer_ << width) | code;
        count_ += width;
        while (count_ >= 8) {
            out_.push_back(static_cast<char>((buffer_ >> (count_ - 8)) & 0xFF));
            count_ -= 8;
        }
        // Drops the bits already written, leaving only the count_ low ones.
        buffer_ &= (1u << count_) - 1u;
    }
    void finish()
    {
        if (count_ > 0)
            out_.push_back(static_cast<char>((buffer_ << (8 - count_)) & 0xFF));
        count_ = 0;
        buffer_ = 0;
    }

private:
    std::string& out_;
    uint32_t buffer_ = 0;
    int count_ = 0;
};

constexpr uint32_t kClear = 256;
constexpr uint32_t kEnd = 257;

} // namespace

std::string lzwEncode(std::string_view data, int quality)
{
    const int q = std::clamp(quality, 0, 3);
    // Highest code made before the table restarts: 511 for quality 0, 4095 for quality 3.
    const uint32_t resetAt = (1u << (9 + q)) - 1;
    std::string out;
    out.reserve(data.size() * 3 / 2 + 4);
    CodeWriter w(out);
    // String table: (prefix code, byte) -> code; 4096 codes x 256 bytes would be 4 MB, so
    // an open-addressing hash keyed on both.
    constexpr size_t kSlots = 8192;
    std::vector<uint32_t> slotKey(kSlots), slotCode(kSlots);
    std::vector<uint8_t> slotUsed(kSlots);
    auto clearTable = [&] { std::fill(slotUsed.begin(), slotUsed.end(), 0); };
    // Linear probing. On a miss `slot` is left at the free slot where the caller stores the new
    // string. At most 3838 strings (codes 258 to 4095) share the 8192 slots, so a free one always
    // ends the probe.
    auto find = [&](uint32_t key, size_t& slot) {
        slot = (key * 2654435761u) & (kSlots - 1);
        while (slotUsed[slot]) {
            if (slotKey[slot] == key)
                return true;
            slot = (slot + 1) & (kSlots - 1);
        }
        return false;
    };
    int width = 9;
    uint32_t nextCode = 258;
    w.put(kClear, width);
    // The decoder's table runs one string behind, since it completes an entry only on the
    // following code. When 511 is made here, the decoder's nextCode is 511, and its early-change
    // test 511 + 1 >= 512 widens to 10 bits at the same point.
    auto added = [&] {
        // The code just made; the width grows one code early.
        const uint32_t made = nextCode++;
        if (made == 511 && width < 10)
            width = 10;
        else if (made == 1023 && width < 11)
            width = 11;
        else if (made == 2047 && width < 12)
            width = 12;
    };
    if (data.empty()) {
        w.put(kEnd, width);
        w.finish();
        return out;
    }
    uint32_t prefix = at(data, 0);
    for (size_t i = 1; i < data.size(); ++i) {
        // The clear code goes out at the old width, before the reset to 9. `prefix` survives the
        // reset because this point is reached right after a string was added, when it is a single
        // byte and needs no table entry.
        if (nextCode - 1 >= resetAt) {
            w.put(kClear, width);
            clearTable();
            width = 9;
            nextCode = 258;
        }
        const uint32_t c = at(data, i);
        const uint32_t key = (prefix << 8) | c;
        size_t slot;
        if (find(key, slot)) {
            prefix = slotCode[slot];
            continue;
        }
        w.put(prefix, width);
        slotUsed[slot] = 1;
        slotKey[slot] = key;
        slotCode[slot] = nextCode;
        added();
        prefix = c;
    }
    w.put(prefix, width);
    // The decoder may widen after this last code too, so the step is counted here as well to give
    // the end code the right width.
    added();
    w.put(kEnd, width);
    w.finish();
    return out;
}

bool lzwDecode(std::string_view in, std::string& out, int earlyChange, size_t maxOutput)
{
    out.clear();
    const int early = earlyChange ? 1 : 0;
    // Each code is (prefix code, last byte, length); strings are rebuilt backwards.
    std::vector<uint32_t> prefix(4096);
    std::vector<uint8_t> last(4096), first(4096);
    std::vector<uint32_t> length(4096);
    for (uint32_t c = 0; c < 256; ++c) {
        prefix[c] = 0;
        last[c] = first[c] = static_cast<uint8_t>(c);
        length[c] = 1;
    }
    uint32_t nextCode = 258;
    int width = 9;
    int64_t previous = -1;
    uint32_t buffer = 0;
    int count = 0;
    size_t pos = 0;
    std::string piece;
    for (;;) {
        while (count < width) {
            if (pos >= in.size())
                return true; // data ended without the end code
            buffer = (buffer << 8) | at(in, pos++);
            count += 8;
        }
        // Bits of earlier codes may remain above the live ones; the mask removes them.
        const uint32_t code = (buffer >> (count - width)) & ((1u << width) - 1u);
        count -= width;
        if (code == kClear) {
            nextCode = 258;
            width = 9;
            previous = -1;
            continue;
        }
        if (code == kEnd)
            return true;
        uint32_t entry;
        if (code < 256 || code < nextCode) {
            if (code >= 256 && code < 258)
                return false;
            // After a clear code `previous` is -1 and nextCode 258, so the next data code must be
            // a plain byte.
            entry = code;
        } else if (code == nextCode && previous >= 0) {
            entry = code; // the string being defined: previous string + its first byte
        } else {
            return false;
        }
        // Must run before length[entry] is read, as `entry` may be the very string defined here.
        // "AAA" is sent as 65, 258: 258 arrives while it is still nextCode and becomes "A" plus
        // its own first byte. Once 4096 codes exist, nothing more is added.
        if (previous >= 0 && nextCode < 4096) {
            const auto p = static_cast<uint32_t>(previous);
            prefix[nextCode] = p;
            first[nextCode] = first[p];
            last[nextCode] = entry == nextCode ? first[p] : first[entry];
            length[nextCode] = length[p] + 1;
            ++nextCode;
        }
        const uint32_t len = length[entry];
        if (maxOutput - out.size() < len)
            return false;
        piece.resize(len);
        uint32_t c = entry;
        for (uint32_t k = len; k-- > 0;) {
            piece[k] = static_cast<char>(last[c]);
            c = prefix[c];
        }
        out += piece;
        previous = entry;
        // One step is enough, since nextCode grows by at most one per code.
        if (nextCode + static_cast<uint32_t>(early) >= (1u << width) && width < 12)
            ++width;
    }
}

// ---- ASCII85 ----------------------------------------------------------------------------

std::string ascii85Encode(std::string_view data)
{
    std::string out;
    out.reserve(data.size() * 5 / 4 + 8);
    size_t i = 0;
    while (i < data.size()) {
        const size_t k = std::min<size_t>(4, data.size() - i);
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j)
            v = (v << 8) | (j < k ? at(data, i + j) : 0u);
        // Only a full group may shorten to 'z': a lone zero byte is written as "!!", which keeps
        // its length.
        if (k == 4 && v == 0) {
            out.push_back('z');
        } else {
            char digits[5];
            for (int j = 4; j >= 0; --j) {
                digits[j] = static_cast<char>('!' + v % 85);
                v /= 85;
            }
            out.append(digits, k + 1);
        }
        i += k;
    }
    out += "~>";
    return out;
}

bool ascii85Decode(std::string_view in, std::string& out)
{
    out.clear();
    uint64_t v = 0;
    int n = 0;
    // Missing digits are filled with 84, the highest, to make up for those the encoder cut off.
    // "A" is sent as "5l" (digits 20, 75); filling with 84 gives a top byte of 65 again, whereas
    // zeros would give 64.
    auto flush = [&](int k) { // k + 1 characters read into a group of k bytes
        for (int j = n; j < 5; ++j)
            v = v * 85 + 84;
        // Five digits can reach 85^5 - 1 = 4,437,053,124, above 32 bits, hence the 64-bit `v`.
        if (v > 0xFFFFFFFFu)
            return false;
        for (int j = 0; j < k; ++j)
            out.push_back(static_cast<char>((v >> (24 - 8 * j)) & 0xFF));
        v = 0;
        n = 0;
        return true;
    };
    size_t i = 0;
    // Skipped up front because '<' is itself a valid digit.
    if (in.substr(0, 2) == "<~")
        i = 2;
    for (; i < in.size(); ++i) {
        const unsigned char c = at(in, i);
        if (isPdfSpace(c))
            continue;
        if (c == '~')
            break;
        // Inside a group 'z' falls through to the range test and is refused.
        if (c == 'z' && n == 0) {
            out.append(4, '\0');
            continue;
        }
        if (c < '!' || c > 'u')
            return false;
        v = v * 85 + (c - '!');
        if (++n == 5 && !flush(4))
            return false;
    }
    // A single leftover character cannot hold a whole byte.
    if (n == 1)
        return false;
    if (n > 1 && !flush(n - 1))
        return false;
    return true;
}

// ---- ASCIIHex ---------------------------------------------------------------------------

std::string asciiHexEncode(std::string_view data)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(data.size() * 2);
    for (char ch : data) {
        // Without the unsigned cast, a negative char would index before kDigits.
        const auto c = static_cast<unsigned char>(ch);
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

bool asciiHexDecode(std::string_view in, std::string& out)
{
    out.clear();
    // The pending first digit of a pair, -1 when there is none.
    int high = -1;
    for (char ch : in) {
        const auto c = static_cast<unsigned char>(ch);
        if (isPdfSpace(c))
            continue;
        if (c == '>')
            break;
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        if (high < 0) {
            high = d;
        } else {
            out.push_back(static_cast<char>(high * 16 + d));
            high = -1;
        }
    }
    // A lone last digit is the high half: "4" gives 0x40.
    if (high >= 0)
        out.push_back(static_cast<char>(high * 16));
    return true;
}

} // namespace pdf
