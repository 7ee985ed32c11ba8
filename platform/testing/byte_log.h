#pragma once
// The logs a crash test's child hands its parent (power_cut.h, lost_pages.h) are bytes: numbers
// and texts one after the other, each text after its length.

#include <cstdint>
#include <string>

namespace ambtest::powercut {

inline void putNumber(std::string& out, std::int64_t n)
{
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}

inline void putText(std::string& out, const std::string& s)
{
    putNumber(out, static_cast<std::int64_t>(s.size()));
    out += s;
}

// Reads what putNumber() and putText() wrote, in order; `ok` false once the log ran short.
struct LogReader
{
    const std::string& in;
    std::size_t at = 0;
    bool ok = true;

    std::int64_t number()
    {
        std::int64_t n = 0;
        if (at + sizeof n > in.size()) {
            ok = false;
            return 0;
        }
        in.copy(reinterpret_cast<char*>(&n), sizeof n, at);
        at += sizeof n;
        return n;
    }
    std::string text()
    {
        const std::int64_t n = number();
        if (!ok || n < 0 || at + static_cast<std::size_t>(n) > in.size()) {
            ok = false;
            return {};
        }
        std::string s = in.substr(at, static_cast<std::size_t>(n));
        at += static_cast<std::size_t>(n);
        return s;
    }
};

} // namespace ambtest::powercut
