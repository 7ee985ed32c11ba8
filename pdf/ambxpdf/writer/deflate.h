#pragma once
// Deflate compressor of the Flate stream filter (zlib format) and the coding primitives it
// is built from: the three-byte-prefix match dictionary, Huffman code lengths and canonical
// codes, the run-length coding of code lengths and the bit writer.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// Adler-32 checksum, continuing from `adler` (1 starts a new checksum).
uint32_t adler32(std::string_view data, uint32_t adler = 1);

// zzToFlateDecode: the zlib stream of `data`: header 0x78 0x5E, Deflate blocks, Adler-32.
// `level` is the writer's compression quality 0 to 3 (above 3 acts as 3, below 0 as 0).
// One block, stored, fixed or dynamic, whichever is estimated smallest; a stored form of
// more than 65,535 bytes is split into several stored blocks.
std::string deflateZlib(std::string_view data, int level);

// The same Deflate blocks without the zlib header and checksum.
std::string deflateRaw(std::string_view data, int level);

namespace deflate {

// Length codes 257-285 and distance codes 0-29 (two further rows of distance 32769 and
// 49153 with 14 extra bits, which the match search never reaches), code-length code order.
inline constexpr std::array<uint16_t, 29> kLengthBase = {
    3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<uint8_t, 29> kLengthExtra = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr std::array<uint32_t, 32> kDistanceBase = {
    1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
    49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
inline constexpr std::array<uint8_t, 32> kDistanceExtra = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3, 4,
                                                           4,  5,  5,  6,  6,  7,  7,  8,  8,  9, 9,
                                                           10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
inline constexpr std::array<uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                             11, 4,  12, 3, 13, 2, 14, 1, 15};

// Match search parameters of one compression level (the rows of levels 0 to 9; the writer's
// quality q uses row 4 + q).
struct LevelParams
{
    int good;
    int lazy;
    int nice;
    int chain;
};
LevelParams levelParams(int quality);

struct HuffCode
{
    uint16_t length = 0; // 0: the symbol has no code
    uint32_t code = 0;
};

// zzPutBits, zzPutCode, zzOutByte: bits are packed from the least significant bit of each byte.
// Bits gather in a 64-bit buffer and go out four bytes at a time; bytes() hands out every
// whole byte written so far.
class BitWriter
{
public:
    // The `count` (0-32) low bits of `value`.
    void putBits(uint32_t value, int count)
    {
        bitBuffer_ |= static_cast<uint64_t>(value & lowBits(count)) << bitCount_;
        bitCount_ += count;
        if (bitCount_ >= 32)
            spill();
    }
    void putCode(uint32_t code, int length); // a Huffman code, most significant bit first
    size_t outByte(uint8_t value);           // appends a byte, returns its position
    void flush();                            // pads pending bits with zeros to a whole byte
    int pendingBits() const { return bitCount_ & 7; }
    std::string& bytes()
    {
        drain();
        return out_;
    }

private:
    static uint32_t lowBits(int count)
    {
        return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
    }
    void spill(); // writes the low 32 bits
    void drain(); // writes the whole bytes of the buffer

    std::string out_;
    uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
};

// Bit order reversed within the low `length` bits: a Huffman code as the bit writer sends it.
uint32_t reverseBits(uint32_t code, int length);

// zzInsertString, zzFindMatch: the positions of each three-byte prefix, newest first, on hash
// chains over a window of 32 KB; a search tries at most `chainLimit` positions of the prefix.
class MatchDictionary
{
public:
    MatchDictionary(std::string_view input, int chainLimit);
    // Enters `position` (which needs two bytes after it) under its three-byte prefix.
    // Positions are entered in increasing order.
    void insertString(uint32_t position) { (void)enter(position); }
    // Enters the positions from `first` up to `end` (excluded), in order.
    void insertRange(uint32_t first, uint32_t end)
    {
        const auto* in = reinterpret_cast<const unsigned char*>(input_.data());
        // Where a whole word can be read at every position, without a test on each.
        const uint32_t wordEnd = input_.size() >= 4
                                     ? std::min<uint32_t>(end, static_cast<uint32_t>(input_.size() - 3))
                                     : first;
        uint32_t q = first;
        if constexpr (std::endian::native == std::endian::little) {
            for (; q < wordEnd; ++q) {
                uint32_t word;
                std::memcpy(&word, in + q, 4);
                link(q, ((word & 0xFFFFFFu) * 0x9E3779B1u) >> hashShift_);
            }
        }
        for (; q < end; ++q)
            insertString(q);
    }
    // Starts loading the chain head of `position` into the cache, for an enter() to come.
    void prefetch(uint32_t position) const
    {
        if (static_cast<size_t>(position) + 4 <= input_.size())
            __builtin_prefetch(&head_[hashAt(position)]);
    }
    // As insertString; returns the position entered before it on its chain, or -1.
    int32_t enter(uint32_t position)
    {
        if (static_cast<size_t>(position) + 2 >= input_.size())
            return -1;
        return link(position, hashAt(position));
    }
    // Longest earlier match at `position`, newest candidate first, at most 32,767 bytes back,
    // at most 258 bytes long and never taking in the input's last byte. Stops at a match of
    // `stopLength`; `restart` starts at the newest candidate, otherwise the search goes on
    // where the previous search stopped (a resumed search at another prefix starts afresh).
    // matchLength() is 2 when nothing of three bytes or more was found, and matchPosition()
    // then keeps its former value.
    void findMatch(uint32_t position, int stopLength, bool restart);
    int matchLength() const { return matchLength_; }
    uint32_t matchPosition() const { return matchPosition_; }

    // The compressor's search, once `position` is entered: the longest match longer than
    // `best` along the chain from `older` (what enter() returned), up to `maxLength` bytes,
    // trying at most `chain` candidates and stopping at `nice`. Returns its length and sets
    // `from`, or returns 0 when there is none longer than `best`.
    int longestMatch(uint32_t position, int32_t older, int best, int maxLength, int chain,
                     int nice, uint32_t& from) const;

private:
    // One walk down a chain: where it goes on and how many positions of the prefix it tried.
    struct Walk
    {
        int32_t next = -1;
        int tried = 0;
    };
    int search(uint32_t position, int best, int maxLength, int chainLimit, int stop, Walk& walk,
               uint32_t& from) const;
    // The three bytes at `position` (two must follow it), the first in the low byte.
    uint32_t prefixAt(uint32_t position) const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(input_.data()) + position;
        if (static_cast<size_t>(position) + 4 <= input_.size()) {
            uint32_t word;
            std::memcpy(&word, p, 4);
            if constexpr (std::endian::native == std::endian::little)
                return word & 0xFFFFFFu;
        }
        return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
    }
    uint32_t hashAt(uint32_t position) const
    {
        return (prefixAt(position) * 0x9E3779B1u) >> hashShift_;
    }
    // Positions are kept in 16 bits, as their offset from base_ plus one (0: none), so that
    // the two tables stay small enough for the cache and a walk down a chain is one load a
    // step. Before the offsets run out, base_ moves on by 32K and the positions before it, out
    // of reach of every search to come, are dropped (slide()).
    static constexpr uint32_t kMaxOffset = 65535;
    void slide();
    // The newest position entered under `hash`, or -1.
    int32_t headAt(uint32_t hash) const
    {
        const uint16_t h = head_[hash];
        return h == 0 ? -1 : static_cast<int32_t>(base_ + h - 1u);
    }
    // Puts `position` at the head of chain `hash`; returns the former head.
    int32_t link(uint32_t position, uint32_t hash)
    {
        uint32_t offset = position - base_ + 1u;
        if (offset > kMaxOffset) [[unlikely]] {
            slide();
            offset = position - base_ + 1u;
        }
        uint16_t& h = head_[hash];
        const uint16_t older = h;
        // The window slot goes by the offset: base_ moves by whole windows.
        prev_[offset & windowMask_] = older;
        h = static_cast<uint16_t>(offset);
        return older == 0 ? -1 : static_cast<int32_t>(base_ + older - 1u);
    }

    std::string_view input_;
    int chainLimit_;
    int hashShift_;
    uint32_t windowMask_;
    uint32_t base_ = 0;
    std::vector<uint16_t> head_; // per hash: the offset of its newest position, 0 when none
    std::vector<uint16_t> prev_; // per window slot: the offset of the older position, 0 at the end
    Walk walk_;
    uint32_t walkPrefix_ = 0;
    bool walkValid_ = false;
    int matchLength_ = 2;
    uint32_t matchPosition_ = 0;
};

// zzHuffLengths: code lengths limited to `maxLength` and canonical codes from the frequencies
// of symbols 0..lastSymbol; `codes` is resized to hold them. Returns false (and changes nothing)
// when no symbol has a frequency. A lone symbol with a frequency is paired with the
// lowest-numbered symbol without one, so that two symbols get 1-bit codes.
bool huffLengths(std::vector<HuffCode>& codes, std::span<const uint32_t> freq, int lastSymbol,
                 int maxLength);

// zzHuffCodes: canonical codes for given lengths of symbols 0..lastSymbol. Returns the code
// space left (0 for a complete code); a negative result means the lengths over-subscribe the
// code space, and then no code is given.
int huffCodes(std::vector<HuffCode>& codes, std::span<const int> lengths, int lastSymbol);

// zzScanLengths: counts into `freq` the code-length symbols that sendLengths will write.
// Both first lower `lastSymbol` while its length is 0.
void scanLengths(std::span<const HuffCode> codes, int& lastSymbol, std::array<uint32_t, 19>& freq);
// zzSendLengths: writes the code lengths of `codes` with the code-length code `lengthCode`.
void sendLengths(std::span<const HuffCode> codes, int& lastSymbol,
                 std::span<const HuffCode> lengthCode, BitWriter& out);

} // namespace deflate
} // namespace pdf
