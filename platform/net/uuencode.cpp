#include "platform/net/uuencode.h"

namespace net {

namespace {

char uuChar(unsigned value)
{
    return value == 0 ? '`' : static_cast<char>(value + 32);
}

} // namespace

std::string attachmentName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string codificauue(std::string_view name, std::string_view bytes)
{
    // The name is one line of the message body: a control character in it, a line break above
    // all, becomes "_", so that it cannot open a line of its own.
    std::string shown(name);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = '_';
    std::string out = "\r\nbegin 666 " + shown + "\r\n";
    out.reserve(out.size() + bytes.size() * 4 / 3 + bytes.size() / 45 * 3 + 16);
    for (std::size_t start = 0; start < bytes.size(); start += 45) {
        const std::size_t n = std::min<std::size_t>(45, bytes.size() - start);
        out += uuChar(static_cast<unsigned>(n));
        for (std::size_t i = 0; i < n; i += 3) {
            auto at = [&](std::size_t k) {
                return i + k < n ? static_cast<unsigned char>(bytes[start + i + k]) : 0u;
            };
            const unsigned b1 = at(0), b2 = at(1), b3 = at(2);
            out += uuChar(b1 >> 2);
            out += uuChar(((b1 & 3) << 4) | (b2 >> 4));
            out += uuChar(((b2 & 15) << 2) | (b3 >> 6));
            out += uuChar(b3 & 63);
        }
        out += "\r\n";
    }
    out += "`\r\nend\r\n\r\n";
    return out;
}

} // namespace net
