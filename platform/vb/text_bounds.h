#pragma once
// Whether a text lies between two bounds as std::string compares texts (byte by byte as
// unsigned numbers, a text that begins another before it), for a pass that keeps the records
// of a period by their stored dates:
//
//     const vb::TextBounds period(dal, al);
//     if (!period.holds(m.stored<&RecMovMag::data>())) return;
//
// Texts of eight bytes against bounds of eight, the stored dates, are compared in one step
// each, as the numbers their bytes make in order.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vb {

class TextBounds
{
public:
    TextBounds(std::string_view from, std::string_view to)
        : from_(from), to_(to), eight_(from.size() == 8 && to.size() == 8),
          fromKey_(eight_ ? keyOf(from) : 0), toKey_(eight_ ? keyOf(to) : 0)
    {
    }

    // !(text < from) && !(text > to).
    bool holds(std::string_view text) const
    {
        if (eight_ && text.size() == 8) {
            const std::uint64_t key = keyOf(text);
            return key >= fromKey_ && key <= toKey_;
        }
        return !(text < from_) && !(text > to_);
    }

private:
    // Eight bytes as the number that orders like them.
    static std::uint64_t keyOf(std::string_view eight)
    {
        unsigned char b[8];
        std::memcpy(b, eight.data(), 8);
        std::uint64_t key = 0;
        for (const unsigned char c : b)
            key = (key << 8) | c;
        return key;
    }

    std::string_view from_, to_;
    bool eight_;
    std::uint64_t fromKey_, toKey_;
};

} // namespace vb
