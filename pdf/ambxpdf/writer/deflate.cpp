#include "pdf/ambxpdf/writer/deflate.h"

#include <algorithm>
#include <limits>

namespace pdf {

uint32_t adler32(std::string_view data, uint32_t adler)
{
    constexpr uint32_t kMod = 65521;
    uint32_t a = adler & 0xFFFF;
    uint32_t b = adler >> 16;
    size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes is the longest run for which the sums cannot overflow 32 bits.
        const size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += static_cast<unsigned char>(data[i]);
            b += a;
        }
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

namespace deflate {

LevelParams levelParams(int quality)
{
    static constexpr LevelParams kRows[10] = {
        {0, 0, 0, 0},         {4, 4, 8, 4},        {4, 5, 16, 8},     {4, 6, 32, 32},
        {4, 4, 16, 16},       {8, 16, 32, 32},     {8, 16, 128, 128}, {8, 32, 128, 256},
        {32, 128, 258, 1024}, {32, 258, 258, 4096}};
    return kRows[4 + std::clamp(quality, 0, 3)];
}

// ---- bit output -------------------------------------------------------------------------

void BitWriter::putBits(uint32_t value, int count)
{
    bitBuffer_ |= (value & ((1u << count) - 1u)) << bitCount_;
    bitCount_ += count;
    while (bitCount_ > 7) {
        outByte(static_cast<uint8_t>(bitBuffer_ & 0xFF));
        bitBuffer_ >>= 8;
        bitCount_ -= 8;
    }
}

void BitWriter::putCode(uint32_t code, int length)
{
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i)
        reversed |= ((code >> i) & 1u) << (length - 1 - i);
    putBits(reversed, length);
}

size_t BitWriter::outByte(uint8_t value)
{
    out_.push_back(static_cast<char>(value));
    return out_.size() - 1;
}

void BitWriter::flush()
{
    if (bitCount_ > 0)
        outByte(static_cast<uint8_t>(bitBuffer_ & 0xFF));
    bitBuffer_ = 0;
    bitCount_ = 0;
}

// ---- match dictionary -------------------------------------------------------------------

MatchDictionary::MatchDictionary(std::string_view input, int chainLimit)
    : input_(input), chainLimit_(std::max(1, chainLimit)), slots_(4096)
{
    entries_.reserve(std::min<size_t>(input.size(), size_t{1} << 20));
}

uint32_t MatchDictionary::keyAt(uint32_t position) const
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(input_[position])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(input_[position + 1])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(input_[position + 2]));
}

namespace {
size_t slotOf(uint32_t key, size_t mask)
{
    uint32_t x = key * 0x9E3779B1u;
    x ^= x >> 15;
    return x & mask;
}
} // namespace

MatchDictionary::Prefix* MatchDictionary::findPrefix(uint32_t key)
{
    const size_t mask = slots_.size() - 1;
    for (size_t s = slotOf(key, mask);; s = (s + 1) & mask) {
        if (slots_[s].key1 == 0)
            return nullptr;
        if (slots_[s].key1 == key + 1)
            return &slots_[s];
    }
}

MatchDictionary::Prefix& MatchDictionary::findOrAddPrefix(uint32_t key)
{
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Prefix> grown(slots_.size() * 2);
        const size_t mask = grown.size() - 1;
        for (const Prefix& pr : slots_) {
            if (pr.key1 == 0)
                continue;
            size_t s = slotOf(pr.key1 - 1, mask);
            while (grown[s].key1 != 0)
                s = (s + 1) & mask;
            grown[s] = pr;
        }
        slots_.swap(grown);
    }
    const size_t mask = slots_.size() - 1;
    size_t s = slotOf(key, mask);
    for (; slots_[s].key1 != 0; s = (s + 1) & mask)
        if (slots_[s].key1 == key + 1)
            return slots_[s];
    slots_[s].key1 = key + 1;
    ++used_;
    return slots_[s];
}

void MatchDictionary::insertString(uint32_t position)
{
    if (static_cast<size_t>(position) + 2 >= input_.size())
        return;
    Prefix& pr = findOrAddPrefix(keyAt(position));
    if (pr.count == 0) {
        entries_.push_back({-1, -1, position});
        pr.newest = pr.oldest = static_cast<int32_t>(entries_.size() - 1);
        pr.count = 1;
    } else if (pr.count != chainLimit_) {
        entries_.push_back({pr.newest, -1, position});
        const auto idx = static_cast<int32_t>(entries_.size() - 1);
        entries_[static_cast<size_t>(pr.newest)].newer = idx;
        pr.newest = idx;
        ++pr.count;
    } else if (pr.oldest == pr.newest) {
        entries_[static_cast<size_t>(pr.oldest)].position = position;
    } else {
        // The oldest entry is reused as the newest.
        const int32_t o = pr.oldest;
        Entry& reused = entries_[static_cast<size_t>(o)];
        pr.oldest = reused.newer;
        entries_[static_cast<size_t>(pr.oldest)].older = -1;
        entries_[static_cast<size_t>(pr.newest)].newer = o;
        reused.newer = -1;
        reused.older = pr.newest;
        reused.position = position;
        pr.newest = o;
    }
}

void MatchDictionary::findMatch(uint32_t position, int stopLength, bool restart)
{
    matchLength_ = 2;
    const size_t n = input_.size();
    if (static_cast<size_t>(position) + 2 >= n)
        return;
    Prefix* found = findPrefix(keyAt(position));
    if (!found)
        return;
    Prefix& pr = *found;
    if (restart)
        pr.cursor = pr.newest;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(input_.data());
    for (int tried = 1; tried <= pr.count; ++tried) {
        if (pr.cursor < 0)
            break;
        const Entry& e = entries_[static_cast<size_t>(pr.cursor)];
        const uint32_t q = e.position;
        pr.cursor = e.older;
        if (q >= position)
            continue; // not an earlier position
        if (position - q > 32767)
            break;
        size_t j = 2;
        while (j < 258 && position + j < n - 1 && in[q + j] == in[position + j])
            ++j;
        if (static_cast<int>(j) > matchLength_) {
            matchLength_ = static_cast<int>(j);
            matchPosition_ = q;
        }
        if (matchLength_ >= stopLength)
            break;
    }
}

// ---- Huffman codes ----------------------------------------------------------------------

namespace {

// Canonical codes: per length, codes follow in symbol order.
void assignCanonical(std::vector<HuffCode>& codes, int lastSymbol,
                     const std::vector<int>& countPerLength)
{
    std::vector<uint32_t> next(countPerLength.size() + 1, 0);
    uint32_t code = 0;
    for (size_t len = 1; len < countPerLength.size(); ++len) {
        code = (code + static_cast<uint32_t>(countPerLength[len - 1])) << 1;
        next[len] = code;
    }
    for (int s = 0; s <= lastSymbol; ++s) {
        const int len = codes[static_cast<size_t>(s)].length;
        if (len > 0)
            codes[static_cast<size_t>(s)].code = next[static_cast<size_t>(len)]++;
    }
}

} // namespace

bool huffLengths(std::vector<HuffCode>& codes, std::span<const uint32_t> freq, int lastSymbol,
                 int maxLength)
{
    if (lastSymbol < 0 || static_cast<size_t>(lastSymbol) >= freq.size())
        return false;
    const size_t n = static_cast<size_t>(lastSymbol) + 1;
    std::vector<uint64_t> weight(n);
    int used = 0;
    for (size_t s = 0; s < n; ++s) {
        weight[s] = freq[s];
        if (freq[s] > 0)
            ++used;
    }
    if (used == 0)
        return false;
    if (used == 1) {
        for (size_t s = 0; s < n; ++s)
            if (weight[s] == 0) {
                weight[s] = 1;
                break;
            }
    }

    // Merge the two lightest groups until one is left; every merge deepens both groups.
    std::vector<int> depth(n, 0);
    std::vector<int> groupNext(n, -1);
    std::vector<size_t> groupTail(n);
    for (size_t s = 0; s < n; ++s)
        groupTail[s] = s;
    constexpr uint64_t kEmpty = std::numeric_limits<uint64_t>::max();
    for (;;) {
        int e = -1, h = -1;
        uint64_t we = kEmpty, wh = kEmpty;
        for (size_t s = 0; s < n; ++s) {
            const uint64_t w = weight[s];
            if (w == 0 || w > wh)
                continue;
            if (w > we) {
                h = static_cast<int>(s);
                wh = w;
            } else {
                h = e;
                wh = we;
                e = static_cast<int>(s);
                we = w;
            }
        }
        if (h < 0)
            break;
        const auto ue = static_cast<size_t>(e), uh = static_cast<size_t>(h);
        weight[ue] += weight[uh];
        weight[uh] = 0;
        for (int s = e; s >= 0; s = groupNext[static_cast<size_t>(s)])
            ++depth[static_cast<size_t>(s)];
        for (int s = h; s >= 0; s = groupNext[static_cast<size_t>(s)])
            ++depth[static_cast<size_t>(s)];
        groupNext[groupTail[ue]] = h;
        groupTail[ue] = groupTail[uh];
    }

    // Count per depth; the table is sized by the alphabet, so any tree depth fits.
    int maxDepth = 0;
    for (int d : depth)
        maxDepth = std::max(maxDepth, d);
    std::vector<int> count(static_cast<size_t>(std::max(maxDepth, maxLength)) + 2, 0);
    for (int d : depth)
        if (d > 0)
            ++count[static_cast<size_t>(d)];

    // Bring the lengths within maxLength keeping the code complete.
    for (int len = maxDepth; len > maxLength; --len) {
        while (count[static_cast<size_t>(len)] > 0) {
            int j = len - 2;
            while (j >= 1 && count[static_cast<size_t>(j)] == 0)
                --j;
            if (j < 1)
                break; // cannot happen for a complete code of a small alphabet
            count[static_cast<size_t>(len)] -= 2;
            count[static_cast<size_t>(len - 1)] += 1;
            count[static_cast<size_t>(j + 1)] += 2;
            count[static_cast<size_t>(j)] -= 1;
        }
    }

    // Hand the lengths out again: symbols by their depth, then symbol order, shortest first.
    codes.assign(std::max(codes.size(), n), HuffCode{});
    for (size_t s = 0; s < n; ++s)
        codes[s] = HuffCode{};
    std::vector<int> left(count.begin(), count.end());
    int len = 1;
    for (int d = 1; d <= maxDepth; ++d) {
        for (size_t s = 0; s < n; ++s) {
            if (depth[s] != d)
                continue;
            while (len <= maxLength && left[static_cast<size_t>(len)] == 0)
                ++len;
            if (len > maxLength)
                break;
            codes[s].length = static_cast<uint16_t>(len);
            --left[static_cast<size_t>(len)];
        }
    }
    std::vector<int> perLength(static_cast<size_t>(maxLength) + 1, 0);
    for (size_t s = 0; s < n; ++s)
        if (codes[s].length > 0)
            ++perLength[codes[s].length];
    assignCanonical(codes, lastSymbol, perLength);
    return true;
}

int huffCodes(std::vector<HuffCode>& codes, std::span<const int> lengths, int lastSymbol)
{
    if (lastSymbol < 0 || static_cast<size_t>(lastSymbol) >= lengths.size())
        return 0;
    std::vector<int> count(17, 0);
    int longest = 0;
    for (int s = 0; s <= lastSymbol; ++s) {
        const int len = std::clamp(lengths[static_cast<size_t>(s)], 0, 16);
        ++count[static_cast<size_t>(len)];
        longest = std::max(longest, len);
    }
    int room = 1;
    for (int len = 1; len <= longest; ++len) {
        room = 2 * room - count[static_cast<size_t>(len)];
        if (room < 0)
            return room;
    }
    codes.assign(std::max(codes.size(), static_cast<size_t>(lastSymbol) + 1), HuffCode{});
    for (int s = 0; s <= lastSymbol; ++s)
        codes[static_cast<size_t>(s)] =
            HuffCode{static_cast<uint16_t>(std::clamp(lengths[static_cast<size_t>(s)], 0, 16)), 0};
    count[0] = 0;
    assignCanonical(codes, lastSymbol, count);
    return room;
}

namespace {

// The walk shared by scanLengths and sendLengths; `emit(symbol, extraBits, extraValue)`.
template <typename Emit>
void walkLengths(std::span<const HuffCode> codes, int& lastSymbol, Emit emit)
{
    if (lastSymbol >= static_cast<int>(codes.size()))
        lastSymbol = static_cast<int>(codes.size()) - 1;
    while (lastSymbol >= 0 && codes[static_cast<size_t>(lastSymbol)].length == 0)
        --lastSymbol;
    if (lastSymbol < 0)
        return;
    int prev = -1;
    int count = 0;
    int next = codes[0].length;
    int maxCount = next == 0 ? 138 : 7;
    int minCount = next == 0 ? 3 : 4;
    for (int i = 0; i <= lastSymbol; ++i) {
        const int cur = next;
        next = i + 1 <= lastSymbol ? codes[static_cast<size_t>(i + 1)].length : -1;
        ++count;
        if (count < maxCount && cur == next)
            continue;
        if (count < minCount) {
            for (int k = 0; k < count; ++k)
                emit(cur, 0, 0);
        } else if (cur != 0) {
            if (cur != prev) {
                emit(cur, 0, 0);
                --count;
            }
            emit(16, 2, count - 3);
        } else if (count <= 10) {
            emit(17, 3, count - 3);
        } else {
            emit(18, 7, count - 11);
        }
        count = 0;
        prev = cur;
        if (next == 0) {
            maxCount = 138;
            minCount = 3;
        } else if (cur == next) {
            maxCount = 6;
            minCount = 3;
        } else {
            maxCount = 7;
            minCount = 4;
        }
    }
}

} // namespace

void scanLengths(std::span<const HuffCode> codes, int& lastSymbol, std::array<uint32_t, 19>& freq)
{
    walkLengths(codes, lastSymbol,
                [&](int symbol, int, int) { ++freq[static_cast<size_t>(symbol)]; });
}

void sendLengths(std::span<const HuffCode> codes, int& lastSymbol,
                 std::span<const HuffCode> lengthCode, BitWriter& out)
{
    walkLengths(codes, lastSymbol, [&](int symbol, int extraBits, int extra) {
        const HuffCode& c = lengthCode[static_cast<size_t>(symbol)];
        out.putCode(c.code, c.length);
        if (extraBits > 0)
            out.putBits(static_cast<uint32_t>(extra), extraBits);
    });
}

} // namespace deflate

// ---- the compressor ---------------------------------------------------------------------

namespace {

using deflate::HuffCode;

struct Token
{
    uint16_t length;   // 0: a literal
    uint16_t distance; // or the literal byte
};

int lengthIndex(int length)
{
    int i = 28;
    while (deflate::kLengthBase[static_cast<size_t>(i)] > length)
        --i;
    return i;
}

int distanceCode(uint32_t distance)
{
    int c = 29;
    while (deflate::kDistanceBase[static_cast<size_t>(c)] > distance)
        --c;
    return c;
}

constexpr size_t kMaxStored = 65535;

void writeStored(deflate::BitWriter& out, std::string_view data)
{
    size_t pos = 0;
    do {
        const size_t len = std::min(kMaxStored, data.size() - pos);
        const bool final = pos + len == data.size();
        out.putBits(final ? 1 : 0, 1);
        out.putBits(0, 2);
        out.flush();
        out.outByte(static_cast<uint8_t>(len & 0xFF));
        out.outByte(static_cast<uint8_t>(len >> 8));
        out.outByte(static_cast<uint8_t>(~len & 0xFF));
        out.outByte(static_cast<uint8_t>((~len >> 8) & 0xFF));
        out.bytes().append(data.substr(pos, len));
        pos += len;
    } while (pos < data.size());
}

std::string compress(std::string_view data, int level)
{
    const deflate::LevelParams par = deflate::levelParams(level);
    const size_t n = data.size();
    const unsigned char* in = reinterpret_cast<const unsigned char*>(data.data());

    // Pass 1: matches with one step of lazy evaluation, and symbol frequencies.
    std::vector<Token> tokens;
    tokens.reserve(n / 2 + 16);
    std::array<uint32_t, 288> litFreq{};
    std::array<uint32_t, 32> distFreq{};
    deflate::MatchDictionary dict(data, par.chain);
    auto literal = [&](size_t pos) {
        tokens.push_back({0, in[pos]});
        ++litFreq[in[pos]];
    };
    size_t p = 0;
    while (n >= 4 && p + 3 <= n - 1) {
        const auto up = static_cast<uint32_t>(p);
        dict.findMatch(up, par.good, true);
        int len = dict.matchLength();
        uint32_t pos = dict.matchPosition();
        if (len >= 3 && len < par.lazy) {
            dict.findMatch(up, par.lazy, false);
            if (dict.matchLength() > len) {
                len = dict.matchLength();
                pos = dict.matchPosition();
            }
        }
        if (len >= 3 && len < par.nice) {
            dict.findMatch(up + 1, par.nice, true);
            if (dict.matchLength() > len) {
                dict.insertString(up);
                literal(p);
                ++p;
                len = dict.matchLength();
                pos = dict.matchPosition();
            }
        }
        if (len == 3 && p - pos > 4096)
            len = 1;
        if (len >= 3) {
            const auto distance = static_cast<uint32_t>(p - pos);
            tokens.push_back({static_cast<uint16_t>(len), static_cast<uint16_t>(distance)});
            ++litFreq[static_cast<size_t>(257 + lengthIndex(len))];
            ++distFreq[static_cast<size_t>(distanceCode(distance))];
            for (size_t q = p; q < p + static_cast<size_t>(len) && q + 2 <= n - 1; ++q)
                dict.insertString(static_cast<uint32_t>(q));
            p += static_cast<size_t>(len);
        } else {
            dict.insertString(up);
            literal(p);
            ++p;
        }
    }
    for (; p < n; ++p)
        literal(p);
    ++litFreq[256];

    // Block choice by estimated size.
    const size_t storedBlocks = std::max<size_t>(1, (n + kMaxStored - 1) / kMaxStored);
    const uint64_t storedSize = n + 5 * storedBlocks;
    uint64_t fixedBits = 0;
    for (size_t s = 0; s < 288; ++s) {
        uint64_t bits;
        if (s < 144)
            bits = 8;
        else if (s < 256)
            bits = 9;
        else if (s == 256)
            bits = 7;
        else if (s < 280)
            bits = 7 + (s <= 285 ? deflate::kLengthExtra[s - 257] : 0);
        else
            bits = 8 + (s <= 285 ? deflate::kLengthExtra[s - 257] : 0);
        fixedBits += bits * litFreq[s];
    }
    for (size_t d = 0; d < 32; ++d)
        fixedBits += (5u + deflate::kDistanceExtra[d]) * distFreq[d];
    const uint64_t fixedSize = (fixedBits + 3) / 8 + 1;

    std::vector<HuffCode> litCodes(288), distCodes(32), clCodes(19);
    uint64_t dynamicSize = uint64_t{1} << 30;
    int lastLit = 287, lastDist = 29, k = 3;
    if (deflate::huffLengths(litCodes, litFreq, 287, 15) &&
        deflate::huffLengths(distCodes, distFreq, 29, 15)) {
        uint64_t bits = 0;
        for (size_t s = 0; s <= 256; ++s)
            bits += uint64_t{litCodes[s].length} * litFreq[s];
        for (size_t s = 257; s < 288; ++s)
            bits += (litCodes[s].length + (s <= 285 ? deflate::kLengthExtra[s - 257] : 0u)) *
                    uint64_t{litFreq[s]};
        for (size_t d = 0; d < 30; ++d)
            bits += (distCodes[d].length + deflate::kDistanceExtra[d]) * uint64_t{distFreq[d]};
        std::array<uint32_t, 19> clFreq{};
        deflate::scanLengths(std::span<const HuffCode>(litCodes.data(), 288), lastLit, clFreq);
        deflate::scanLengths(std::span<const HuffCode>(distCodes.data(), 30), lastDist, clFreq);
        deflate::huffLengths(clCodes, clFreq, 18, 7);
        for (int i = 18; i >= 0; --i)
            if (clCodes[deflate::kCodeLengthOrder[static_cast<size_t>(i)]].length > 0) {
                k = std::max(i, 3);
                break;
            }
        bits += 3u * static_cast<uint64_t>(k);
        for (size_t s = 0; s < 16; ++s)
            bits += uint64_t{clCodes[s].length} * clFreq[s];
        bits += (clCodes[16].length + 2u) * uint64_t{clFreq[16]};
        bits += (clCodes[17].length + 3u) * uint64_t{clFreq[17]};
        bits += (clCodes[18].length + 7u) * uint64_t{clFreq[18]};
        bits += 3;
        dynamicSize = bits / 8 + 1;
    }
    int type = 0;
    uint64_t best = storedSize;
    if (fixedSize < best) {
        type = 1;
        best = fixedSize;
    }
    if (dynamicSize < best)
        type = 2;

    // Pass 2: the block.
    deflate::BitWriter out;
    out.bytes().reserve(static_cast<size_t>(std::min<uint64_t>(best, storedSize)) + 16);
    if (type == 0) {
        writeStored(out, data);
        return std::move(out.bytes());
    }
    out.putBits(1, 1);
    out.putBits(static_cast<uint32_t>(type), 2);
    if (type == 1) {
        std::array<int, 288> lens{};
        for (size_t s = 0; s < 288; ++s)
            lens[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        std::array<int, 32> dlens{};
        dlens.fill(5);
        deflate::huffCodes(litCodes, lens, 287);
        deflate::huffCodes(distCodes, dlens, 31);
    } else {
        out.putBits(static_cast<uint32_t>(lastLit - 256), 5);
        out.putBits(static_cast<uint32_t>(lastDist), 5);
        out.putBits(static_cast<uint32_t>(k - 3), 4);
        for (int i = 0; i <= k; ++i)
            out.putBits(clCodes[deflate::kCodeLengthOrder[static_cast<size_t>(i)]].length, 3);
        int last = lastLit;
        deflate::sendLengths(std::span<const HuffCode>(litCodes.data(), 288), last, clCodes, out);
        last = lastDist;
        deflate::sendLengths(std::span<const HuffCode>(distCodes.data(), 30), last, clCodes, out);
    }
    for (const Token& t : tokens) {
        if (t.length == 0) {
            const HuffCode& c = litCodes[t.distance];
            out.putCode(c.code, c.length);
            continue;
        }
        const int li = lengthIndex(t.length);
        const HuffCode& lc = litCodes[static_cast<size_t>(257 + li)];
        out.putCode(lc.code, lc.length);
        if (deflate::kLengthExtra[static_cast<size_t>(li)] > 0)
            out.putBits(t.length - deflate::kLengthBase[static_cast<size_t>(li)],
                        deflate::kLengthExtra[static_cast<size_t>(li)]);
        const int dc = distanceCode(t.distance);
        const HuffCode& dcode = distCodes[static_cast<size_t>(dc)];
        out.putCode(dcode.code, dcode.length);
        if (deflate::kDistanceExtra[static_cast<size_t>(dc)] > 0)
            out.putBits(t.distance - deflate::kDistanceBase[static_cast<size_t>(dc)],
                        deflate::kDistanceExtra[static_cast<size_t>(dc)]);
    }
    out.putCode(litCodes[256].code, litCodes[256].length);
    out.flush();
    return std::move(out.bytes());
}

} // namespace

std::string deflateRaw(std::string_view data, int level)
{
    return compress(data, level);
}

std::string deflateZlib(std::string_view data, int level)
{
    std::string out = "\x78\x5E";
    out += compress(data, level);
    const uint32_t a = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((a >> shift) & 0xFF));
    return out;
}

} // namespace pdf
