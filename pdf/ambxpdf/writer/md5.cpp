/*
 * Computes MD5 digests, either piecewise through the class or in one call through the helper
 * functions. Input passes through add, which hands full 64-byte blocks to block and keeps the
 * remainder in buffer_ for the next call. The running total length_ also tells how full that
 * buffer is, so the two must change together. finish pads the message through add itself and reads
 * the digest from state_, which is not reset, so each message needs a new object.
 */
#include "pdf/ambxpdf/writer/md5.h"

#include <cstring>

namespace pdf {

namespace {

// One constant for each of the 64 steps in block, picked by the step number, like the rotation
// counts below.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// c must lie between 1 and 31, as a shift by 32 is undefined; the counts in kShift run from 4 to
// 23.
uint32_t rotl(uint32_t x, int c)
{
    return (x << c) | (x >> (32 - c));
}

} // namespace

Md5::Md5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

// Mixes the 64 bytes at p into state_; the caller guarantees that all of them are readable.
void Md5::block(const uint8_t* p)
{
    uint32_t m[16];
    // Words are put together byte by byte, low byte first, so the host's byte order has no effect:
    // 01 02 03 04 gives 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t{p[4 * i]} | uint32_t{p[4 * i + 1]} << 8 | uint32_t{p[4 * i + 2]} << 16 |
               uint32_t{p[4 * i + 3]} << 24;
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each group of 16 steps visits every message word once in its own order; step 17
            // takes word (85 + 1) % 16 = 6.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is saved first because it becomes the next a, while the new b still needs the
        // old a.
        const uint32_t t = d;
        d = c;
        c = b;
        b = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
        a = t;
    }
    // Adding to the previous state, modulo 2^32, chains each block to those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::add(std::string_view data)
{
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    size_t n = data.size();
    // Taken before length_ grows: the number of bytes left waiting by earlier calls.
    size_t have = static_cast<size_t>(length_ % 64);
    length_ += n;
    if (have > 0) {
        const size_t take = std::min(n, 64 - have);
        std::memcpy(buffer_.data() + have, p, take);
        have += take;
        p += take;
        n -= take;
        if (have < 64)
            return;
        block(buffer_.data());
    }
    for (; n >= 64; n -= 64, p += 64)
        block(p);
    if (n > 0)
        std::memcpy(buffer_.data(), p, n);
}

Md5Digest Md5::finish()
{
    // Must be read before add(pad), which raises length_ by the padding.
    const uint64_t bits = length_ * 8;
    const size_t have = static_cast<size_t>(length_ % 64);
    // Fills up to 56 bytes modulo 64, leaving 8 for the bit count. With 55 bytes waiting one pad
    // byte is enough; with 56 it takes 64, which runs into a further block. The length is never 0,
    // so pad[0] exists.
    std::string pad(have < 56 ? 56 - have : 120 - have, '\0');
    pad[0] = static_cast<char>(0x80);
    for (int i = 0; i < 8; ++i)
        pad.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    add(pad);
    Md5Digest out;
    for (int i = 0; i < 16; ++i)
        out[static_cast<size_t>(i)] =
            static_cast<uint8_t>(state_[static_cast<size_t>(i / 4)] >> (8 * (i % 4)));
    return out;
}

Md5Digest md5(std::string_view data)
{
    Md5 m;
    m.add(data);
    return m.finish();
}

std::string md5Bytes(std::string_view data)
{
    const Md5Digest d = md5(data);
    return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

std::string md5Hex(std::string_view data)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : md5(data)) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

} // namespace pdf
