/*
 * Mixes the key into a table of 256 bytes once, then enciphers each text with a copy of that
 * table, so that one schedule serves many texts.
 */
#include "pdf/ambxpdf/writer/rc4.h"

#include <utility>

namespace pdf {

Rc4::Rc4(std::string_view key) : key_(key)
{
    for (int i = 0; i < 256; ++i)
        schedule_[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    if (key.empty())
        return;
    uint8_t j = 0;
    for (size_t i = 0; i < 256; ++i) {
        // The uint8_t casts keep the sums modulo 256, and a short key is repeated.
        j = static_cast<uint8_t>(j + schedule_[i] + static_cast<uint8_t>(key[i % key.size()]));
        std::swap(schedule_[i], schedule_[j]);
    }
}

std::string Rc4::apply(std::string_view data) const
{
    if (key_.empty())
        return std::string(data);
    // Enciphering swaps entries, so it works on a copy; schedule_ must stay unchanged for the next
    // call.
    std::array<uint8_t, 256> s = schedule_;
    std::string out(data);
    uint8_t i = 0, j = 0;
    for (char& c : out) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + s[i]);
        std::swap(s[i], s[j]);
        c = static_cast<char>(static_cast<uint8_t>(c) ^ s[static_cast<uint8_t>(s[i] + s[j])]);
    }
    return out;
}

std::string rc4(std::string_view key, std::string_view data)
{
    return Rc4(key).apply(data);
}

std::string Rc4Cache::apply(std::string_view key, std::string_view data)
{
    if (!last_ || last_->key() != key)
        last_.emplace(key);
    return last_->apply(data);
}

} // namespace pdf
