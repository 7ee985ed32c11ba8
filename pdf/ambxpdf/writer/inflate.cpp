#include "pdf/ambxpdf/writer/inflate.h"

#include "pdf/ambxpdf/writer/deflate.h"

#include <array>
#include <cstdint>

namespace pdf {

namespace {

constexpr int kMaxBits = 15;

struct Fault
{
};

class BitReader
{
public:
    explicit BitReader(std::string_view in) : in_(in) {}
    uint32_t bits(int n)
    { // n <= 16, least significant bit first
        while (count_ < n) {
            if (pos_ >= in_.size())
                throw Fault{};
            buffer_ |= static_cast<uint32_t>(static_cast<unsigned char>(in_[pos_++])) << count_;
            count_ += 8;
        }
        const uint32_t v = buffer_ & ((1u << n) - 1u);
        buffer_ >>= n;
        count_ -= n;
        return v;
    }
    void alignToByte()
    {
        buffer_ = 0;
        count_ = 0;
    }
    uint8_t byte()
    {
        if (pos_ >= in_.size())
            throw Fault{};
        return static_cast<uint8_t>(in_[pos_++]);
    }
    std::string_view take(size_t n)
    {
        if (in_.size() - pos_ < n)
            throw Fault{};
        const std::string_view s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    // Input bytes consumed, the buffered whole bytes given back.
    size_t consumed() const { return pos_ - static_cast<size_t>(count_ / 8); }

private:
    std::string_view in_;
    size_t pos_ = 0;
    uint32_t buffer_ = 0;
    int count_ = 0;
};

// Canonical Huffman decoding table: symbols per length, symbols sorted by code.
struct Huffman
{
    std::array<uint16_t, kMaxBits + 1> count{};
    std::array<uint16_t, 320> symbol{};
};

// zzDecodeTable: false when the lengths over-subscribe the code space. An incomplete code is
// accepted; a bit sequence without a code then fails when it is met.
bool build(Huffman& h, const uint8_t* lengths, int n)
{
    h.count.fill(0);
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
    return true;
}

int decode(BitReader& br, const Huffman& h)
{
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        code |= static_cast<int>(br.bits(1));
        const int count = h.count[static_cast<size_t>(len)];
        if (code - count < first)
            return h.symbol[static_cast<size_t>(index + (code - first))];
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
    }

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
    void put(char c)
    {
        if (out_.size() >= max_)
            throw Fault{};
        out_.push_back(c);
    }

    void stored()
    {
        br_.alignToByte();
        const uint32_t len = br_.byte() | (uint32_t{br_.byte()} << 8);
        const uint32_t nlen = br_.byte() | (uint32_t{br_.byte()} << 8);
        if ((len ^ 0xFFFF) != nlen)
            throw Fault{};
        if (max_ - out_.size() < len)
            throw Fault{};
        out_.append(br_.take(len));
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
        Huffman lit, dist;
        if (!build(lit, lengths.data(), nlen))
            throw Fault{};
        if (!build(dist, lengths.data() + nlen, ndist))
            throw Fault{};
        codes(lit, dist);
    }

    void codes(const Huffman& lit, const Huffman& dist)
    {
        for (;;) {
            const int sym = decode(br_, lit);
            if (sym < 256) {
                put(static_cast<char>(sym));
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
            if (distance > out_.size())
                throw Fault{};
            if (max_ - out_.size() < length)
                throw Fault{};
            size_t from = out_.size() - distance;
            for (size_t i = 0; i < length; ++i)
                out_.push_back(out_[from++]);
        }
    }

    BitReader br_;
    std::string& out_;
    size_t max_;
    bool long_;
    bool fixedBuilt_ = false;
    Huffman fixedLit_, fixedDist_;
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
