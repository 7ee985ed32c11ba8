#pragma once
// RC4 stream cipher of the standard security handler (40-bit and 128-bit keys).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdf {

// zzRC4: `data` enciphered (or deciphered: the same operation) with `key` (1 to 256 bytes;
// an empty key leaves the data unchanged).
std::string rc4(std::string_view key, std::string_view data);

// The key schedule kept for reuse, as the writer does while the same key comes again.
class Rc4
{
public:
    explicit Rc4(std::string_view key);
    std::string apply(std::string_view data) const; // from the start of the key stream
    const std::string& key() const { return key_; }

private:
    std::string key_;
    std::array<uint8_t, 256> schedule_{};
};

// zzRC4 with its key-schedule cache: the schedule is computed again only when the key changes.
class Rc4Cache
{
public:
    std::string apply(std::string_view key, std::string_view data);
    void clear() { last_.reset(); }

private:
    std::optional<Rc4> last_;
};

} // namespace pdf
