#include "pdf/ambxpdf/writer/inflate.h"

#include "pdf/ambxpdf/writer/deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace pdf {

namespace {

constexpr int kMaxBits = 15;

struct Fault
{
};

// Bits least significant first, gathered up to 64 at a time.
class BitReader
{
public:
    explicit BitReader(std::string_view in)
        : in_(reinterpret_cast<const unsigned char*>(in.data())), size_(in.size())
    {
    }
    // Tops the buffer up to at least 57 bits while input is left. A whole word is read at a
    // time: the bits above the counted ones are the next bytes' own, so the next refill ORs
    // in the same bits again.
    void refill()
    {
        if (size_ - pos_ >= 8) {
            uint64_t v;
            std::memcpy(&v, in_ + pos_, 8);
            if constexpr (std::endian::native == std::endian::big)
                v = byteSwapped(v);
            buffer_ |= v << count_;
            const int taken = (63 - count_) >> 3;
            pos_ += static_cast<size_t>(taken);
            count_ += taken * 8;
            return;
        }
        while (count_ <= 56 && pos_ < size_) {
            buffer_ |= uint64_t{in_[pos_++]} << count_;
            count_ += 8;
        }
    }
    int available() const { return count_; }
    uint64_t peek() const { return buffer_; }
    void drop(int n)
    {
        buffer_ >>= n;
        count_ -= n;
    }
    uint32_t bits(int n)
    { // n <= 16
        if (count_ < n) {
            refill();
            if (count_ < n)
                throw Fault{};
        }
        const auto v = static_cast<uint32_t>(buffer_ & ((uint64_t{1} << n) - 1u));
        drop(n);
        return v;
    }
    void alignToByte() { drop(count_ & 7); }
    uint8_t byte() { return static_cast<uint8_t>(bits(8)); }
    // `n` bytes from a byte boundary: those still in the buffer first.
    void take(size_t n, std::string& out, size_t at)
    {
        while (n > 0 && count_ >= 8) {
            out[at++] = static_cast<char>(buffer_ & 0xFF);
            drop(8);
            --n;
        }
        // Above the buffered bits stand copies of the bytes at pos_: gone, as those bytes are
        // now taken directly.
        buffer_ = 0;
        count_ = 0;
        if (size_ - pos_ < n)
            throw Fault{};
        std::memcpy(out.data() + at, in_ + pos_, n);
        pos_ += n;
    }
    // Input bytes consumed, the buffered whole bytes given back.
    size_t consumed() const { return pos_ - static_cast<size_t>(count_ / 8); }

private:
    static uint64_t byteSwapped(uint64_t v)
    {
        uint64_t r = 0;
        for (int i = 0; i < 8; ++i) {
            r = (r << 8) | (v & 0xFF);
            v >>= 8;
        }
        return r;
    }

    const unsigned char* in_;
    size_t size_;
    size_t pos_ = 0;
    uint64_t buffer_ = 0;
    int count_ = 0;
};

// Canonical Huffman decoding table: symbols per length, symbols sorted by code, and a table
// by the next kFastBits input bits for the codes that fit in them.
constexpr int kFastBits = 10;

struct Huffman
{
    std::array<uint16_t, kMaxBits + 1> count{};
    std::array<uint16_t, 320> symbol{};
    // symbol << 4 | code length; 0 where the code is longer (or there is none).
    std::array<uint16_t, size_t{1} << kFastBits> fast{};
};

// zzDecodeTable: false when the lengths over-subscribe the code space. An incomplete code is
// accepted; a bit sequence without a code then fails when it is met.
bool build(Huffman& h, const uint8_t* lengths, int n)
{
    h.count.fill(0);
    h.fast.fill(0);
    for (int s = 0; s < n; ++s)
        ++h.count[lengths[s]];
    if (h.count[0] == n)
        return true; // no codes at all: any use fails
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left = 2 * left - h.count[static_cast<size_t>(len)];
        if (left < 0)
            return false;
    }
    std::array<uint16_t, kMaxBits + 2> offs{};
    for (int len = 1; len < kMaxBits; ++len)
        offs[static_cast<size_t>(len + 1)] = static_cast<uint16_t>(
            offs[static_cast<size_t>(len)] + h.count[static_cast<size_t>(len)]);
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0)
            h.symbol[offs[lengths[s]]++] = static_cast<uint16_t>(s);
    // Canonical codes in symbol order per length; each short code fills every table slot
    // whose low bits are its bits reversed (the stream sends codes most significant bit first).
    std::array<uint32_t, kMaxBits + 1> next{};
    uint32_t code = 0;
    for (int len = 2; len <= kMaxBits; ++len) {
        code = (code + h.count[static_cast<size_t>(len - 1)]) << 1;
        next[static_cast<size_t>(len)] = code;
    }
    for (int s = 0; s < n; ++s) {
        const int len = lengths[s];
        if (len == 0 || len > kFastBits) {
            if (len != 0)
                ++next[static_cast<size_t>(len)];
            continue;
        }
        const uint32_t c = next[static_cast<size_t>(len)]++;
        const uint32_t reversed = deflate::reverseBits(c, len);
        const auto entry = static_cast<uint16_t>((s << 4) | len);
        for (uint32_t slot = reversed; slot < (1u << kFastBits); slot += 1u << len)
            h.fast[slot] = entry;
    }
    return true;
}

inline int decode(BitReader& br, const Huffman& h)
{
    if (br.available() < kMaxBits)
        br.refill();
    const uint64_t bits = br.peek();
    const uint16_t entry = h.fast[bits & ((1u << kFastBits) - 1u)];
    const int fastLength = entry & 15;
    if (fastLength != 0 && fastLength <= br.available()) {
        br.drop(fastLength);
        return entry >> 4;
    }
    // A long code (or the input's end): bit by bit over the counts per length.
    int code = 0, first = 0, index = 0;
    const int have = br.available();
    for (int len = 1; len <= kMaxBits && len <= have; ++len) {
        code |= static_cast<int>((bits >> (len - 1)) & 1u);
        const int count = h.count[static_cast<size_t>(len)];
        if (code - count < first) {
            br.drop(len);
            return h.symbol[static_cast<size_t>(index + (code - first))];
        }
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    throw Fault{};
}

class Inflater
{
public:
    Inflater(std::string_view in, std::string& out, size_t maxOutput, bool longLengths)
        : br_(in), out_(out), max_(maxOutput), long_(longLengths)
    {
        out_.clear();
        out_.resize(std::min(max_, in.size() * 2 + 4096));
    }
    ~Inflater() { out_.resize(size_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    void run()
    {
        bool final = false;
        while (!final) {
            final = br_.bits(1) == 1;
            switch (br_.bits(2)) {
            case 0:
                stored();
                break;
            case 1:
                fixed();
                break;
            case 2:
                dynamic();
                break;
            default:
                throw Fault{};
            }
        }
    }
    size_t consumed() const { return br_.consumed(); }

private:
    // Room for `n` more bytes within the limit.
    void reserve(size_t n)
    {
        if (max_ - size_ < n)
            throw Fault{};
        if (out_.size() - size_ >= n)
            return;
        out_.resize(std::min(max_, std::max(size_ + n, out_.size() * 2)));
    }

    void stored()
    {
        br_.alignToByte();
        const uint32_t len = br_.byte() | (uint32_t{br_.byte()} << 8);
        const uint32_t nlen = br_.byte() | (uint32_t{br_.byte()} << 8);
        if ((len ^ 0xFFFF) != nlen)
            throw Fault{};
        reserve(len);
        br_.take(len, out_, size_);
        size_ += len;
    }

    void fixed()
    {
        if (!fixedBuilt_) {
            std::array<uint8_t, 288> l{};
            for (int s = 0; s < 288; ++s)
                l[static_cast<size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
            build(fixedLit_, l.data(), 288);
            std::array<uint8_t, 32> d{};
            d.fill(5);
            build(fixedDist_, d.data(), 32);
            fixedBuilt_ = true;
        }
        codes(fixedLit_, fixedDist_);
    }

    void dynamic()
    {
        const int nlen = static_cast<int>(br_.bits(5)) + 257;
        const int ndist = static_cast<int>(br_.bits(5)) + 1;
        const int ncode = static_cast<int>(br_.bits(4)) + 4;
        if (nlen > 286 + (long_ ? 2 : 0) || ndist > (long_ ? 32 : 30))
            throw Fault{};
        std::array<uint8_t, 19> clLengths{};
        for (int i = 0; i < ncode; ++i)
            clLengths[deflate::kCodeLengthOrder[static_cast<size_t>(i)]] =
                static_cast<uint8_t>(br_.bits(3));
        Huffman cl;
        if (!build(cl, clLengths.data(), 19))
            throw Fault{};
        std::array<uint8_t, 320> lengths{};
        int index = 0;
        while (index < nlen + ndist) {
            const int sym = decode(br_, cl);
            if (sym < 16) {
                lengths[static_cast<size_t>(index++)] = static_cast<uint8_t>(sym);
                continue;
            }
            uint8_t value = 0;
            int repeat;
            if (sym == 16) {
                if (index == 0)
                    throw Fault{};
                value = lengths[static_cast<size_t>(index - 1)];
                repeat = 3 + static_cast<int>(br_.bits(2));
            } else if (sym == 17) {
                repeat = 3 + static_cast<int>(br_.bits(3));
            } else {
                repeat = 11 + static_cast<int>(br_.bits(7));
            }
            if (index + repeat > nlen + ndist)
                throw Fault{};
            while (repeat-- > 0)
                lengths[static_cast<size_t>(index++)] = value;
        }
        if (lengths[256] == 0)
            throw Fault{}; // no end-of-block code
        if (!build(lit_, lengths.data(), nlen))
            throw Fault{};
        if (!build(dist_, lengths.data() + nlen, ndist))
            throw Fault{};
        codes(lit_, dist_);
    }

    void codes(const Huffman& lit, const Huffman& dist)
    {
        for (;;) {
            // One refill serves a literal, or a length with its distance (48 bits at most).
            if (br_.available() < 48)
                br_.refill();
            const int sym = decode(br_, lit);
            if (sym < 256) {
                if (size_ == out_.size())
                    reserve(1);
                out_[size_++] = static_cast<char>(sym);
                continue;
            }
            if (sym == 256)
                return;
            const int li = sym - 257;
            if (li >= 29)
                throw Fault{};
            size_t length = deflate::kLengthBase[static_cast<size_t>(li)] +
                            br_.bits(deflate::kLengthExtra[static_cast<size_t>(li)]);
            if (long_ && li == 28)
                length = 3 + br_.bits(16);
            const int dc = decode(br_, dist);
            if (dc >= (long_ ? 32 : 30))
                throw Fault{};
            const size_t distance = deflate::kDistanceBase[static_cast<size_t>(dc)] +
                                    br_.bits(deflate::kDistanceExtra[static_cast<size_t>(dc)]);
            if (distance > size_)
                throw Fault{};
            reserve(length);
            char* to = out_.data() + size_;
            const char* from = to - distance;
            if (distance >= length) {
                std::memcpy(to, from, length);
            } else {
                for (size_t i = 0; i < length; ++i)
                    to[i] = from[i]; // overlapping: each byte may repeat one just written
            }
            size_ += length;
        }
    }

    BitReader br_;
    std::string& out_;
    size_t size_ = 0; // bytes decoded; out_ is longer while decoding
    size_t max_;
    bool long_;
    bool fixedBuilt_ = false;
    Huffman fixedLit_, fixedDist_, lit_, dist_;
};

bool inflateInto(std::string_view in, std::string& out, size_t maxOutput, bool longLengths,
                 size_t* consumed)
{
    Inflater inf(in, out, maxOutput, longLengths);
    try {
        inf.run();
    } catch (const Fault&) {
        return false;
    }
    if (consumed)
        *consumed = inf.consumed();
    return true;
}

} // namespace

bool inflateRaw(std::string_view in, std::string& out, size_t maxOutput, bool longLengths)
{
    out.clear();
    return inflateInto(in, out, maxOutput, longLengths, nullptr);
}

bool inflateZlib(std::string_view in, std::string& out, size_t maxOutput)
{
    out.clear();
    if (in.size() < 2)
        return false;
    const auto cmf = static_cast<unsigned char>(in[0]);
    const auto flg = static_cast<unsigned char>(in[1]);
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20) != 0)
        return false;
    size_t used = 0;
    if (!inflateInto(in.substr(2), out, maxOutput, false, &used))
        return false;
    const std::string_view rest = in.substr(2 + used);
    if (rest.size() < 4)
        return true; // no checksum written after the blocks
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored = (stored << 8) | static_cast<unsigned char>(rest[static_cast<size_t>(i)]);
    return stored == adler32(out);
}

} // namespace pdf
