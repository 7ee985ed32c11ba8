#pragma once
// MD5 message digest (RFC 1321), used by the standard security handler for its keys and by
// the document identifier.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pdf {

using Md5Digest = std::array<uint8_t, 16>;

// Incremental digest: add() any number of times, then finish() once.
class Md5
{
public:
    Md5();
    void add(std::string_view data);
    Md5Digest finish();

private:
    void block(const uint8_t* p);
    std::array<uint32_t, 4> state_;
    std::array<uint8_t, 64> buffer_{};
    uint64_t length_ = 0; // bytes added
};

Md5Digest md5(std::string_view data);

// The digest as 16 bytes in a string, and as 32 lower-case hexadecimal digits.
std::string md5Bytes(std::string_view data);
std::string md5Hex(std::string_view data);

} // namespace pdf
