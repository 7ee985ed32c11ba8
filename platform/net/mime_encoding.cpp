#include "platform/net/mime_encoding.h"

#include "platform/vb/codepage.h"

#include <array>
#include <cstdio>
#include <random>

namespace net {

namespace {

constexpr char base64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char hexDigits[] = "0123456789ABCDEF";

std::string noLineBreaks(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

bool plainAscii(std::string_view s)
{
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E)
            return false;
    }
    return true;
}

void appendHex(std::string& out, unsigned char byte)
{
    out += '=';
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 15];
}

} // namespace

std::string base64Lines(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 4 / 3 + bytes.size() / 57 * 2 + 8);
    int column = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (n > 1)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (n > 2)
            v |= static_cast<unsigned char>(bytes[i + 2]);
        out += base64Alphabet[(v >> 18) & 63];
        out += base64Alphabet[(v >> 12) & 63];
        out += n > 1 ? base64Alphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? base64Alphabet[v & 63] : '=';
        column += 4;
        if (column == 76) {
            out += "\r\n";
            column = 0;
        }
    }
    if (column != 0)
        out += "\r\n";
    return out;
}

std::string quotedPrintable(std::string_view bytes)
{
    enum class End { Hard, Soft, Last };
    std::string out;
    std::string line;
    auto endLine = [&](End end) {
        // A blank or tab before a real line end would be taken away by the reader: coded.
        if (end != End::Soft && !line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            const auto last = static_cast<unsigned char>(line.back());
            line.pop_back();
            appendHex(line, last);
        }
        out += line;
        out += end == End::Hard ? "\r\n" : end == End::Soft ? "=\r\n" : "";
        line.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            endLine(End::Hard);
            ++i;
            continue;
        }
        std::string piece;
        if ((b >= 33 && b <= 126 && b != '=') || b == ' ' || b == '\t')
            piece = static_cast<char>(b);
        else
            appendHex(piece, b);
        // A coded line holds at most 76 characters with its soft break "=".
        if (line.size() + piece.size() > 75)
            endLine(End::Soft);
        line += piece;
    }
    // The text's last line keeps no line end of its own: the part's end follows.
    if (!line.empty())
        endLine(End::Last);
    return out;
}

std::string headerText(std::string_view utf8)
{
    const std::string text = noLineBreaks(utf8);
    if (plainAscii(text))
        return text;
    const std::string bytes = vb::toCp1252(text);
    const std::string open = "=?windows-1252?Q?";
    std::string out;
    std::string word;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        std::string piece;
        if (b == ' ')
            piece = "_";
        else if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                 b == '!' || b == '*' || b == '+' || b == '-' || b == '/')
            piece = c;
        else
            appendHex(piece, b);
        if (open.size() + word.size() + piece.size() + 2 > 75) {
            out += (out.empty() ? "" : "\r\n ") + open + word + "?=";
            word.clear();
        }
        word += piece;
    }
    out += (out.empty() ? "" : "\r\n ") + open + word + "?=";
    return out;
}

std::string mailbox(std::string_view displayName, std::string_view address)
{
    const std::string addr = "<" + noLineBreaks(address) + ">";
    const std::string name = noLineBreaks(displayName);
    if (name.empty())
        return addr;
    if (!plainAscii(name))
        return headerText(name) + " " + addr;
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\" " + addr;
}

std::string mailDate(std::time_t when)
{
    static constexpr std::array<const char*, 7> days = {"Sun", "Mon", "Tue", "Wed",
                                                        "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&when, &local);
    const long offset = local.tm_gmtoff / 60;
    const long magnitude = offset < 0 ? -offset : offset;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  days[static_cast<std::size_t>(local.tm_wday)], local.tm_mday,
                  months[static_cast<std::size_t>(local.tm_mon)], local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                  magnitude / 60, magnitude % 60);
    return buffer;
}

std::string messageId(std::string_view domain)
{
    std::random_device device;
    std::string id = "<";
    for (int i = 0; i < 4; ++i) {
        char part[16];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id + "@" + (domain.empty() ? std::string("localhost") : noLineBreaks(domain)) + ">";
}

} // namespace net
