#pragma once
// Bounded reads of little- and big-endian integers for the image and font readers. A read
// outside the bytes gives 0 and marks the reader as overrun, so a reader checks once after
// a group of reads instead of before each one.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pdf {

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool overrun() const { return overrun_; }
    bool has(std::size_t pos, std::size_t count) const {
        return pos <= bytes_.size() && count <= bytes_.size() - pos;
    }

    std::uint32_t u8(std::size_t pos) {
        if (!has(pos, 1)) return fail();
        return static_cast<unsigned char>(bytes_[pos]);
    }
    std::uint32_t u16le(std::size_t pos) {
        if (!has(pos, 2)) return fail();
        return byteAt(pos) | byteAt(pos + 1) << 8;
    }
    std::uint32_t u32le(std::size_t pos) {
        if (!has(pos, 4)) return fail();
        return byteAt(pos) | byteAt(pos + 1) << 8 | byteAt(pos + 2) << 16 | byteAt(pos + 3) << 24;
    }
    std::int32_t s32le(std::size_t pos) { return static_cast<std::int32_t>(u32le(pos)); }
    std::int32_t s16le(std::size_t pos) { return static_cast<std::int16_t>(u16le(pos)); }
    std::uint32_t u16be(std::size_t pos) {
        if (!has(pos, 2)) return fail();
        return byteAt(pos) << 8 | byteAt(pos + 1);
    }
    std::uint32_t u32be(std::size_t pos) {
        if (!has(pos, 4)) return fail();
        return byteAt(pos) << 24 | byteAt(pos + 1) << 16 | byteAt(pos + 2) << 8 | byteAt(pos + 3);
    }
    std::int32_t s16be(std::size_t pos) { return static_cast<std::int16_t>(u16be(pos)); }
    std::int32_t s32be(std::size_t pos) { return static_cast<std::int32_t>(u32be(pos)); }

    std::string_view slice(std::size_t pos, std::size_t count) {
        if (!has(pos, count)) {
            fail();
            return {};
        }
        return bytes_.substr(pos, count);
    }

private:
    std::uint32_t byteAt(std::size_t pos) const {
        return static_cast<unsigned char>(bytes_[pos]);
    }
    std::uint32_t fail() {
        overrun_ = true;
        return 0;
    }

    std::string_view bytes_;
    bool overrun_ = false;
};

}  // namespace pdf
