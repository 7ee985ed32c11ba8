/*
 * Compresses a byte string into one deflate stream, bare or in a zlib wrapper with an Adler-32
 * checksum. Pass 1 walks the input once, looks up earlier repeats in hash chains and records
 * literal and match tokens together with symbol frequencies. Those frequencies give estimated
 * sizes for the stored, fixed and dynamic block forms, and the smallest estimate decides which one
 * is written. Pass 2 sends the recorded tokens through a bit writer with the codes of the chosen
 * form. The frequencies, code lengths and tokens must therefore describe the same symbols, the
 * end-of-block symbol included.
 */
#include "pdf/ambxpdf/writer/deflate.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pdf {

// Continues the checksum `adler`, whose low half is the byte sum a and whose high half is the sum
// b of all values a has taken. Empty data returns `adler` unchanged. Starting from 1, the single
// byte 97 gives a = 98 and b = 98, so 0x00620062.
uint32_t adler32(std::string_view data, uint32_t adler)
{
    constexpr uint32_t kMod = 65521;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    uint64_t a = adler & 0xFFFF;
    uint64_t b = adler >> 16;
    size_t left = data.size();
    while (left > 0) {
        // 5552 bytes is the longest run for which the sums cannot overflow 32 bits.
        size_t run = std::min<size_t>(left, 5552);
        left -= run;
#if defined(__SSE2__)
        // Blocks of 16 bytes: a gains their sum; b gains each byte weighted by how many sums
        // it enters (16 down to 1 within its block), plus 16 times the sum of the blocks
        // before it in the run, plus the run's length times a at its start.
        const size_t blocks = run / 16;
        if (blocks > 0) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            // A run holds at most 5552 / 16 = 347 blocks, so the 32-bit lanes of `weighted` cannot
            // overflow before they are folded into b.
            __m128i sums = zero, before = zero, weighted = zero;
            for (size_t k = 0; k < blocks; ++k, p += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                // Adds the sum of the blocks before this one, so it has to come before `sums`
                // takes in the current block; the block's own share of b is in `weighted`.
                before = _mm_add_epi64(before, sums);
                sums = _mm_add_epi64(sums, _mm_sad_epu8(v, zero));
                weighted = _mm_add_epi32(
                    weighted, _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(v, zero), weightsLow),
                                            _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), weightsHigh)));
            }
            alignas(16) uint64_t s64[2], b64[2];
            alignas(16) uint32_t w32[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(s64), sums);
            _mm_store_si128(reinterpret_cast<__m128i*>(b64), before);
            _mm_store_si128(reinterpret_cast<__m128i*>(w32), weighted);
            // b needs the value a had at the start of the run, so it is updated before a.
            b += 16 * blocks * a + 16 * (b64[0] + b64[1]) + w32[0] + w32[1] + w32[2] + w32[3];
            a += s64[0] + s64[1];
            run -= blocks * 16;
        }
#endif
        // With SSE2 this handles the last 0 to 15 bytes of a run, otherwise the whole run. b adds
        // the a that already includes the current byte.
        for (; run > 0; --run, ++p) {
            a += *p;
            b += a;
        }
        a %= kMod;
        b %= kMod;
    }
    return static_cast<uint32_t>((b << 16) | a);
}

namespace deflate {

// Maps quality 0 to 3 onto rows 4 to 7 of the table; values outside the range are clamped, so -1
// acts like 0 and 9 like 3.
LevelParams levelParams(int quality)
{
    static constexpr LevelParams kRows[10] = {
        {0, 0, 0, 0},         {4, 4, 8, 4},        {4, 5, 16, 8},     {4, 6, 32, 32},
        {4, 4, 16, 16},       {8, 16, 32, 32},     {8, 16, 128, 128}, {8, 32, 128, 256},
        {32, 128, 258, 1024}, {32, 258, 258, 4096}};
    return kRows[4 + std::clamp(quality, 0, 3)];
}

// ---- bit output -------------------------------------------------------------------------

void BitWriter::spill()
{
    const uint32_t low = static_cast<uint32_t>(bitBuffer_);
    const char bytes[4] = {static_cast<char>(low & 0xFF), static_cast<char>((low >> 8) & 0xFF),
                           static_cast<char>((low >> 16) & 0xFF), static_cast<char>(low >> 24)};
    out_.append(bytes, 4);
    bitBuffer_ >>= 32;
    bitCount_ -= 32;
}

// Writes out the whole bytes held in the buffer and leaves 0 to 7 bits behind.
void BitWriter::drain()
{
    while (bitCount_ >= 8) {
        out_.push_back(static_cast<char>(bitBuffer_ & 0xFF));
        bitBuffer_ >>= 8;
        bitCount_ -= 8;
    }
}

// Deflate sends Huffman codes from their top bit but packs every other value from its lowest bit.
// Turning a code round lets both go through putBits: code 110 of length 3 becomes 011. Length 0
// gives 0.
uint32_t reverseBits(uint32_t code, int length)
{
    uint32_t r = 0;
    for (int i = 0; i < length; ++i) {
        r = (r << 1) | (code & 1u);
        code >>= 1;
    }
    return r;
}

void BitWriter::putCode(uint32_t code, int length)
{
    putBits(reverseBits(code, length), length);
}

// Appends a byte past the bit buffer and returns its index in the output. Up to 7 bits may stay in
// the buffer and would land behind this byte, so a caller that needs them in front has to call
// flush first.
size_t BitWriter::outByte(uint8_t value)
{
    drain();
    out_.push_back(static_cast<char>(value));
    return out_.size() - 1;
}

// Ends the stream on a byte boundary: a partly filled last byte goes out whole. On an empty buffer
// it writes nothing, so a second call has no effect.
void BitWriter::flush()
{
    drain();
    if (bitCount_ > 0)
        out_.push_back(static_cast<char>(bitBuffer_ & 0xFF));
    bitBuffer_ = 0;
    bitCount_ = 0;
}

// ---- match dictionary -------------------------------------------------------------------

namespace {

constexpr uint32_t kWindow = 32768;
constexpr uint32_t kMaxDistance = 32767;

// Copying with memcpy allows any alignment. The value depends on the byte order of the machine, so
// it serves only for equality tests against another load2.
uint32_t load2(const unsigned char* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

uint64_t load8(const unsigned char* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The three bytes at `p`, the first in the low byte, where four can be read.
uint32_t earlierPrefix(const unsigned char* p)
{
    // Both branches yield the same number, which has to match the form prefixAt returns, since
    // search compares the two directly.
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t word;
        std::memcpy(&word, p, 4);
        return word & 0xFFFFFFu;
    } else {
        return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
    }
}

// How many bytes of `a` and `b` agree, from `start` up to `limit`.
[[gnu::always_inline]] inline int commonLength(const unsigned char* a, const unsigned char* b,
                                               int start, int limit)
{
    // The bytes before `start` are taken as equal without a look, so the caller must have compared
    // them already.
    int len = start;
    while (len + 8 <= limit) {
        const uint64_t diff = load8(a + len) ^ load8(b + len);
        if (diff != 0) {
            // The first differing byte in memory is the lowest one of `diff` on a little-endian
            // machine and the highest one otherwise. If it is byte 3, there are 24 to 31 zero bits
            // before the first set bit, and dividing by 8 gives 3.
            if constexpr (std::endian::native == std::endian::little)
                return len + std::countr_zero(diff) / 8;
            else
                return len + std::countl_zero(diff) / 8;
        }
        len += 8;
    }
    while (len < limit && a[len] == b[len])
        ++len;
    return len;
}

} // namespace

// Both table sizes are powers of two, so a shift and a mask can index them. An input of 1000 bytes
// gets 10 hash bits, 1024 heads, a window of 1024 and the mask 1023. The chain limit is raised to
// at least 1.
MatchDictionary::MatchDictionary(std::string_view input, int chainLimit)
    : input_(input), chainLimit_(std::max(1, chainLimit))
{
    // The tables grow with the input up to 32K hashes and the 32 KB window: a short stream
    // clears little, and its hash heads (one for about four positions) stay in the cache.
    int bits = 8;
    while (bits < 15 && (size_t{1} << bits) < input.size())
        ++bits;
    hashShift_ = 32 - bits;
    head_.assign(size_t{1} << bits, 0);
    uint32_t window = 1;
    while (window < kWindow && window < input.size())
        window <<= 1;
    windowMask_ = window - 1;
    prev_.assign(window, 0);
}

// Table entries are 16-bit offsets from base_, with 0 for none. Moving base_ up by 32768 and every
// offset down by as much keeps the positions they stand for: 40000 becomes 7232. Offsets up to
// 32768 are dropped. The step is a multiple of the window size, so a position keeps its slot in
// prev_ under the mask.
void MatchDictionary::slide()
{
    base_ += kWindow;
    const auto shift = [](uint16_t& v) {
        v = v > kWindow ? static_cast<uint16_t>(v - kWindow) : uint16_t{0};
    };
    std::for_each(head_.begin(), head_.end(), shift);
    std::for_each(prev_.begin(), prev_.end(), shift);
}

// Inlined into both searches: it runs once per position of the input.
[[gnu::always_inline]] inline int MatchDictionary::search(uint32_t position, int best, int maxLength, int chainLimit, int stop,
                            Walk& walk, uint32_t& from) const
{
    // Follows one hash chain from newer to older positions and returns the length of the longest
    // match above `best`, or 0 if none beats it; `from` is written only on success. `best` must be
    // at least 1 and below maxLength, so that the two-byte loads at best - 1 stay inside the
    // compared range.
    const auto* in = reinterpret_cast<const unsigned char*>(input_.data());
    const unsigned char* here = in + position;
    const uint32_t prefix = prefixAt(position);
    int found = 0;
    uint32_t foundAt = 0;
    int left = chainLimit - walk.tried;
    uint32_t scanEnd = load2(here + best - 1);
    const uint32_t mask = windowMask_;
    const uint16_t* prev = prev_.data();
    // Offsets: a position is base_ - 1 + its offset. Offsets below `lowest` (0 among them) are
    // out of reach or none; from `self` on they are not earlier positions.
    const uint32_t toPosition = base_ - 1u;
    // Unsigned wrap-around is intended here: with base_ 0, toPosition is 0xFFFFFFFF and position 0
    // still gets offset 1. At position 40000 `self` is 40001 and `lowest` 7234, which is position
    // 7233, exactly 32767 bytes back.
    const uint32_t self = position - toPosition;
    const uint32_t lowest =
        position > kMaxDistance && position - kMaxDistance > base_ ? self - kMaxDistance : 1u;
    uint32_t c = walk.next < 0 || static_cast<uint32_t>(walk.next) < base_
                     ? 0u
                     : static_cast<uint32_t>(walk.next) - toPosition;
    // Every position on the chain counts against the limit; one of another prefix that shares
    // the hash is passed over.
    while (left > 0) {
        if (c < lowest) {
            c = 0;
            break;
        }
        // The link is followed before the candidate is tested, so each `continue` below moves on
        // to an older entry instead of looking at the same one again.
        const uint32_t candidate = c;
        // Within the window the slot still holds this position's link.
        c = prev[candidate & mask];
        --left;
        if (candidate >= self)
            continue; // not an earlier position
        const uint32_t at = candidate + toPosition;
        const unsigned char* there = in + at;
        // Early reject: a longer match agrees at the best length so far and the byte before.
        // An earlier position has at least four bytes after it, the word read whole.
        if (load2(there + best - 1) != scanEnd || earlierPrefix(there) != prefix)
            continue;
        // Counting starts at 3 because the prefix test has just shown the first three bytes to be
        // equal.
        const int len = commonLength(there, here, 3, maxLength);
        if (len > best) {
            best = len;
            found = len;
            foundAt = at;
            if (len >= stop || len >= maxLength)
                break;
            // The reject test must follow the new best length, or candidates that can only tie
            // would still be compared in full.
            scanEnd = load2(here + best - 1);
        }
    }
    // Saves the steps used and the next link so that a later call can resume behind the last
    // candidate within the same limit. The link is stored as an absolute position, which stays
    // meaningful after slide changes base_; search drops it if it has fallen below base_.
    walk.tried = chainLimit - left;
    if (found > 0)
        from = foundAt;
    walk.next = c == 0 ? -1 : static_cast<int32_t>(c + toPosition);
    return found;
}

// A single search with its own walk, so the walk kept for findMatch is not disturbed. It returns 0
// at once when fewer than three bytes remain or `best` already fills maxLength, which also keeps
// the precondition of search.
int MatchDictionary::longestMatch(uint32_t position, int32_t older, int best, int maxLength,
                                  int chain, int nice, uint32_t& from) const
{
    if (best >= maxLength || static_cast<size_t>(position) + 3 > input_.size())
        return 0;
    Walk walk{older, 0};
    return search(position, best, maxLength, std::min(chain, chainLimit_), nice, walk, from);
}

// Leaves its result in matchLength_ and matchPosition_; length 2 means no match, and the position
// is then not updated. As long as the three-byte prefix stays the same, a call continues the
// previous walk and its step count; `restart` or a new prefix begins again at the head of the
// chain.
void MatchDictionary::findMatch(uint32_t position, int stopLength, bool restart)
{
    matchLength_ = 2;
    const size_t n = input_.size();
    if (static_cast<size_t>(position) + 2 >= n)
        return;
    // The limit stops one byte short of the end of the input, so a match found here never covers
    // the last byte.
    const int maxLength = static_cast<int>(std::min<size_t>(258, n - 1 - position));
    const uint32_t prefix = prefixAt(position);
    if (restart || !walkValid_ || walkPrefix_ != prefix) {
        walk_ = Walk{headAt(hashAt(position)), 0};
        walkPrefix_ = prefix;
        walkValid_ = true;
    }
    if (maxLength < 3)
        return;
    uint32_t from = 0;
    const int len = search(position, 2, maxLength, chainLimit_, stopLength, walk_, from);
    if (len >= 3) {
        matchLength_ = len;
        matchPosition_ = from;
    }
}

// ---- Huffman codes ----------------------------------------------------------------------

namespace {

// Canonical codes: per length, codes follow in symbol order.
void assignCanonical(std::vector<HuffCode>& codes, int lastSymbol,
                     const std::vector<int>& countPerLength)
{
    // Each length starts where the codes of the length before it ended, shifted left by one.
    // Lengths 2, 1, 3, 3 start at 0 for length 1, 2 for length 2 and 6 for length 3, giving the
    // codes 10, 0, 110 and 111. countPerLength[0] must be 0, or every start would be shifted.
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

// Builds a Huffman code from frequencies in three steps: tree depths, a cut to maxLength, then
// canonical codes. Symbols with frequency 0 get length 0. It returns false and leaves `codes`
// alone when lastSymbol is out of range or no symbol is used.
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
    // One leaf alone would get depth 0 and so no bits. The first unused symbol joins with weight
    // 1, and both get a length of 1 bit.
    if (used == 1) {
        for (size_t s = 0; s < n; ++s)
            if (weight[s] == 0) {
                weight[s] = 1;
                break;
            }
    }

    // Huffman's merges over two queues: the leaves sorted by weight, and the merged nodes,
    // which come out in order of weight by themselves. A node's depth is one more than its
    // parent's.
    std::vector<uint32_t> leaves;
    leaves.reserve(n);
    for (size_t s = 0; s < n; ++s)
        if (weight[s] > 0)
            leaves.push_back(static_cast<uint32_t>(s));
    // The stable sort keeps equal weights in symbol order, so the same frequencies always give the
    // same lengths.
    std::stable_sort(leaves.begin(), leaves.end(),
                     [&weight](uint32_t a, uint32_t b) { return weight[a] < weight[b]; });
    const size_t m = leaves.size();
    std::vector<uint64_t> nodeWeight(2 * m - 1);
    std::vector<uint32_t> parent(2 * m - 1, 0);
    for (size_t i = 0; i < m; ++i)
        nodeWeight[i] = weight[leaves[i]];
    size_t nextLeaf = 0, nextMerged = m;
    // Takes the lighter front of the two queues. On a tie the leaf goes first, which keeps the
    // tree shallow. `made` bounds the merged nodes that exist so far.
    auto lightest = [&](size_t made) {
        if (nextLeaf < m && (nextMerged >= made || nodeWeight[nextLeaf] <= nodeWeight[nextMerged]))
            return nextLeaf++;
        return nextMerged++;
    };
    for (size_t made = m; made < 2 * m - 1; ++made) {
        const size_t a = lightest(made);
        const size_t b = lightest(made);
        nodeWeight[made] = nodeWeight[a] + nodeWeight[b];
        parent[a] = parent[b] = static_cast<uint32_t>(made);
    }
    std::vector<int> nodeDepth(2 * m - 1, 0);
    std::vector<int> depth(n, 0);
    // Nodes are visited from the root down: a parent always has a higher index than its children,
    // so its depth is known by then. Weights 1, 1, 2 merge the first two leaves into node 3, then
    // leaf 2 with node 3 into root 4, giving depths 2, 2, 1.
    for (size_t i = 2 * m - 1; i-- > 0;) {
        if (i + 1 < 2 * m - 1)
            nodeDepth[i] = nodeDepth[parent[i]] + 1;
        if (i < m)
            depth[leaves[i]] = nodeDepth[i];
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
            // Two codes of length len are replaced by one of len - 1, and a code of a shorter
            // length j makes room for the other by splitting into two of j + 1. Neither the number
            // of symbols nor the code space used changes. With len 8 and j 6, two 8s and a 6
            // become three 7s.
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
    // Walking the depths upwards gives the short lengths to the symbols that were nearest the
    // root, so frequent symbols keep the short codes after the cut.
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

// Makes canonical codes from given lengths and returns the unused code space at the longest
// length: 0 for a complete code, above 0 for an incomplete one. Too many codes give a negative
// result and leave `codes` alone; so does a lastSymbol out of range, with result 0. Lengths 1, 2,
// 2 leave 1 and then 0; lengths 1, 1, 1 give -1.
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
    // Symbols without a code were counted at length 0. They take no code space, and
    // assignCanonical would add them to the first code.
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
    // Trailing zero lengths are not sent. The shortened lastSymbol goes back to the caller through
    // the reference, and compress writes it into the block header.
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
        // The -1 behind the last symbol equals no length, so the final run is always closed and
        // emitted.
        next = i + 1 <= lastSymbol ? codes[static_cast<size_t>(i + 1)].length : -1;
        ++count;
        if (count < maxCount && cur == next)
            continue;
        // Runs too short for a repeat symbol go out one by one. Symbol 16 repeats the length
        // before it, so a new length is first sent once by itself: six 8s become an 8 and a 16
        // with extra value 2, five repeats. Twenty zeros become an 18 with extra value 9.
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
        // Sets the limits for the next run. When the same non-zero length goes on, symbol 16 can
        // start at once and covers 3 to 6; a new length allows one more at both ends, as its first
        // occurrence is sent separately.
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

// Adds to `freq` without clearing it, so the literal and distance lengths can be counted into one
// table by two calls. lastSymbol comes back without its trailing zeros.
void scanLengths(std::span<const HuffCode> codes, int& lastSymbol, std::array<uint32_t, 19>& freq)
{
    walkLengths(codes, lastSymbol,
                [&](int symbol, int, int) { ++freq[static_cast<size_t>(symbol)]; });
}

// Sends the same symbols scanLengths counted, as both use one walk; lengthCode therefore has a
// code for each of them. Extra bits follow their code as a plain number.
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

// A token of pass 1: a literal byte, or a match (kMatch | (length - 3) << 16 | distance).
constexpr uint32_t kMatch = 0x80000000u;

// Symbol tables by length and by distance, made once.
struct CodeTables
{
    std::array<uint8_t, 256> lengthIndex{};       // by length - 3
    std::array<uint8_t, deflate::kWindow + 1> distance{}; // by distance
    // Turns the search for a length or distance symbol into one table read per match. The distance
    // symbol only moves up as d grows, so a single pass fills that table; entry 0 stays unused, as
    // distances start at 1.
    CodeTables()
    {
        for (int len = 3; len <= 258; ++len) {
            int i = 28;
            while (deflate::kLengthBase[static_cast<size_t>(i)] > len)
                --i;
            lengthIndex[static_cast<size_t>(len - 3)] = static_cast<uint8_t>(i);
        }
        int c = 0;
        for (uint32_t d = 1; d <= deflate::kWindow; ++d) {
            while (c < 29 && deflate::kDistanceBase[static_cast<size_t>(c + 1)] <= d)
                ++c;
            distance[d] = static_cast<uint8_t>(c);
        }
    }
};

const CodeTables& codeTables()
{
    // Built on the first call and shared afterwards; the language guarantees a single
    // initialisation even if several threads arrive together.
    static const CodeTables tables;
    return tables;
}

// The length field of a stored block has 16 bits.
constexpr size_t kMaxStored = 65535;

void writeStored(deflate::BitWriter& out, std::string_view data)
{
    size_t pos = 0;
    // The loop body runs at least once, so empty data still yields one final block of length 0.
    // 70000 bytes become blocks of 65535 and 4465, with only the second marked final.
    do {
        const size_t len = std::min(kMaxStored, data.size() - pos);
        const bool final = pos + len == data.size();
        out.putBits(final ? 1 : 0, 1);
        out.putBits(0, 2);
        // The length field must start on a byte boundary, and the three header bits have to be out
        // before outByte writes behind them.
        out.flush();
        out.outByte(static_cast<uint8_t>(len & 0xFF));
        out.outByte(static_cast<uint8_t>(len >> 8));
        // The length is repeated with all bits inverted, as the format demands: length 5 is
        // written as 05 00 FA FF.
        out.outByte(static_cast<uint8_t>(~len & 0xFF));
        out.outByte(static_cast<uint8_t>((~len >> 8) & 0xFF));
        out.bytes().append(data.substr(pos, len));
        pos += len;
    } while (pos < data.size());
}

// Pass 1: LZ77 with one step of lazy evaluation. A match found at p is held back while the
// search at p + 1 may find a longer one; that search is skipped once the held match reaches
// the lazy length, and runs on a quarter of the chain once it reaches the good length.
[[gnu::flatten]] void findTokens(std::string_view data, const deflate::LevelParams& par, std::vector<uint32_t>& tokens,
                std::array<uint32_t, 288>& litFreq, std::array<uint32_t, 32>& distFreq)
{
    const CodeTables& tab = codeTables();
    const size_t n = data.size();
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    deflate::MatchDictionary dict(data, par.chain);
    // At most one token a byte: reserved at once, the tokens of data that hardly repeats
    // are never copied to a larger buffer.
    tokens.reserve(n + 1);
    auto literal = [&](size_t pos) {
        tokens.push_back(in[pos]);
        ++litFreq[in[pos]];
    };
    // These three variables carry the state of position p - 1 into the next step. A length of 2
    // stands for no match, and every match taken over is at least 3 long.
    int heldLength = 2; // the match at p - 1, when 3 or more
    uint32_t heldFrom = 0;
    bool heldLiteral = false; // the byte at p - 1 waits to be written
    size_t p = 0;
    while (p < n) {
        int len = 2;
        uint32_t from = 0;
        dict.prefetch(static_cast<uint32_t>(p + 2));
        const int32_t older = dict.enter(static_cast<uint32_t>(p));
        // A chain whose newest position is out of reach holds nothing within it.
        if (older >= 0 && p - static_cast<size_t>(older) <= deflate::kMaxDistance &&
            heldLength < par.lazy) {
            const int chain = heldLength >= par.good ? std::max(1, par.chain >> 2) : par.chain;
            const int maxLength = static_cast<int>(std::min<size_t>(258, n - p));
            // The held length is passed as the length to beat, so a result of 3 or more is always
            // longer than the held match.
            const int found = dict.longestMatch(static_cast<uint32_t>(p), older, heldLength,
                                                maxLength, chain, par.nice, from);
            if (found >= 3)
                len = found;
            // A 3-byte match far back costs about what its literals cost.
            if (len == 3 && p - from > 4096)
                len = 2;
        }
        // The held match won, so it is written from p - 1. With length 5 held at position 10 and
        // nothing longer at 11, the token covers 10 to 14 and the walk goes on at 15.
        if (heldLength >= 3 && len <= heldLength) {
            const size_t start = p - 1;
            const auto distance = static_cast<uint32_t>(start - heldFrom);
            // Length - 3 fits 8 bits and the distance 15, so the fields do not overlap: length 10
            // at distance 300 gives 0x8007012C.
            tokens.push_back(kMatch | (static_cast<uint32_t>(heldLength - 3) << 16) | distance);
            ++litFreq[257 + tab.lengthIndex[static_cast<size_t>(heldLength - 3)]];
            ++distFreq[tab.distance[distance]];
            const size_t end = start + static_cast<size_t>(heldLength);
            // Position p was already entered at the top of this step, so the skipped positions are
            // added from p + 1 on; later matches can then start inside this one.
            dict.insertRange(static_cast<uint32_t>(p + 1), static_cast<uint32_t>(end));
            p = end;
            heldLength = 2;
            heldLiteral = false;
            continue;
        }
        // The match at p is longer, or p - 1 had none, so the byte before goes out as a literal
        // and p is held in its place.
        if (heldLiteral)
            literal(p - 1);
        heldLiteral = true;
        heldLength = len;
        heldFrom = from;
        ++p;
    }
    // Only a literal can be left here. A match needs three bytes, so one held at p - 1 always
    // meets another step of the loop, which either writes it or gives it up.
    if (heldLiteral)
        literal(n - 1);
    // The end-of-block symbol is counted once, because writeTokens sends it once; without a count
    // it would get no code in a dynamic block.
    ++litFreq[256];
}

// A code as the bit writer sends it: the bits reversed, and its length.
struct SendCode
{
    uint32_t bits = 0;
    int length = 0;
};

// Reverses each code once per block instead of once per token. Symbols beyond the end of `codes`
// keep length 0.
template <size_t N> std::array<SendCode, N> sendCodes(const std::vector<HuffCode>& codes)
{
    std::array<SendCode, N> out{};
    for (size_t s = 0; s < N && s < codes.size(); ++s)
        out[s] = {deflate::reverseBits(codes[s].code, codes[s].length), codes[s].length};
    return out;
}

void writeTokens(deflate::BitWriter& out, const std::vector<uint32_t>& tokens,
                 const std::vector<HuffCode>& litCodes, const std::vector<HuffCode>& distCodes)
{
    const CodeTables& tab = codeTables();
    const std::array<SendCode, 288> lit = sendCodes<288>(litCodes);
    const std::array<SendCode, 32> dist = sendCodes<32>(distCodes);
    for (const uint32_t t : tokens) {
        if ((t & kMatch) == 0) {
            out.putBits(lit[t].bits, lit[t].length);
            continue;
        }
        const uint32_t length = ((t >> 16) & 0xFF) + 3;
        const uint32_t distance = t & 0xFFFF;
        const size_t li = tab.lengthIndex[length - 3];
        const SendCode& lc = lit[257 + li];
        const int lx = deflate::kLengthExtra[li];
        // The code sits in the low bits with the extra bits above it, so one call sends both in
        // the right order. Length 14 in the fixed code has the reversed code 40 in 7 bits and
        // extra value 1: 40 + 128 = 168, sent in 8 bits.
        out.putBits(lc.bits | ((length - deflate::kLengthBase[li]) << lc.length), lc.length + lx);
        const size_t dc = tab.distance[distance];
        const SendCode& dcode = dist[dc];
        const int dx = deflate::kDistanceExtra[dc];
        out.putBits(dcode.bits | ((distance - deflate::kDistanceBase[dc]) << dcode.length),
                    dcode.length + dx);
    }
    out.putBits(lit[256].bits, lit[256].length);
}

std::string compress(std::string_view data, int level)
{
    const deflate::LevelParams par = deflate::levelParams(level);
    const size_t n = data.size();

    std::vector<uint32_t> tokens;
    std::array<uint32_t, 288> litFreq{};
    std::array<uint32_t, 32> distFreq{};
    findTokens(data, par, tokens, litFreq, distFreq);

    // Block choice by estimated size.
    const size_t storedBlocks = std::max<size_t>(1, (n + kMaxStored - 1) / kMaxStored);
    // Each stored block costs 5 bytes: three header bits padded to a byte, and four bytes for the
    // length and its inverse.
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
    // The 3 added bits are the block header. Empty input has only the 7-bit end symbol: 10 bits,
    // so 2 bytes against 5 for a stored block.
    const uint64_t fixedSize = (fixedBits + 3) / 8 + 1;

    std::vector<HuffCode> litCodes(288), distCodes(32), clCodes(19);
    // This value stands when either huffLengths call below returns false, as the one for the
    // distances does if no match was found.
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
        // scanLengths also cuts lastLit and lastDist down to the last symbols in use. Symbol 256
        // always has a frequency, so lastLit never drops below 256.
        deflate::scanLengths(std::span<const HuffCode>(litCodes.data(), 288), lastLit, clFreq);
        deflate::scanLengths(std::span<const HuffCode>(distCodes.data(), 30), lastDist, clFreq);
        // These lengths are themselves sent in 3 bits each, hence the limit of 7.
        deflate::huffLengths(clCodes, clFreq, 18, 7);
        for (int i = 18; i >= 0; --i)
            if (clCodes[deflate::kCodeLengthOrder[static_cast<size_t>(i)]].length > 0) {
                // The block carries at least four of these lengths, so the last index is never
                // below 3.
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
    // The comparisons are strict: on a tie stored wins over fixed, and both win over dynamic.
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
    // The compressed forms always make a single block, so it is marked final.
    out.putBits(1, 1);
    out.putBits(static_cast<uint32_t>(type), 2);
    if (type == 1) {
        // The fixed code replaces whatever huffLengths left in the tables. All 288 symbols take
        // part, even those no token uses, because the canonical codes depend on the full counts:
        // the free space runs 104 at length 7, 56 at length 8 and 0 at length 9.
        std::array<int, 288> lens{};
        for (size_t s = 0; s < 288; ++s)
            lens[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        std::array<int, 32> dlens{};
        dlens.fill(5);
        deflate::huffCodes(litCodes, lens, 287);
        deflate::huffCodes(distCodes, dlens, 31);
    } else {
        // The header holds the number of literal lengths less 257, of distance lengths less 1, and
        // of code length lengths less 4. The three values are indexes of last entries, so they are
        // lowered by one less.
        out.putBits(static_cast<uint32_t>(lastLit - 256), 5);
        out.putBits(static_cast<uint32_t>(lastDist), 5);
        out.putBits(static_cast<uint32_t>(k - 3), 4);
        for (int i = 0; i <= k; ++i)
            out.putBits(clCodes[deflate::kCodeLengthOrder[static_cast<size_t>(i)]].length, 3);
        // sendLengths takes its last symbol by reference, so it works on a copy.
        int last = lastLit;
        deflate::sendLengths(std::span<const HuffCode>(litCodes.data(), 288), last, clCodes, out);
        last = lastDist;
        deflate::sendLengths(std::span<const HuffCode>(distCodes.data(), 30), last, clCodes, out);
    }
    writeTokens(out, tokens, litCodes, distCodes);
    out.flush();
    return std::move(out.bytes());
}

} // namespace

// The bare deflate stream, with no header and no checksum; `level` goes through the clamping in
// levelParams.
std::string deflateRaw(std::string_view data, int level)
{
    return compress(data, level);
}

// Puts the two zlib header bytes in front and the checksum behind. The header is the same for
// every level. Read as one number it must divide by 31, which 0x785E = 30814 = 31 * 994 does.
std::string deflateZlib(std::string_view data, int level)
{
    std::string out = "\x78\x5E";
    out += compress(data, level);
    // The checksum covers the uncompressed data and is stored with its highest byte first, unlike
    // the fields inside the deflate stream.
    const uint32_t a = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((a >> shift) & 0xFF));
    return out;
}

} // namespace pdf
