#pragma once
// What the floors of the PDF conversions share: the print file's lines read once, its numbers
// read as the conversions read them, a plain three-decimal number text, and the check that a
// floor's PDF is ours object by object.

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench::pdf {

// The whole of a file, read in one go.
inline std::string fileBytes(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        throw std::runtime_error("cannot open " + path);
    std::string bytes;
    char run[1 << 16];
    size_t n = 0;
    while ((n = std::fread(run, 1, sizeof run, f)) > 0)
        bytes.append(run, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

// The whole of a file read in one go into `bytes`, whose memory the caller keeps from one read
// to the next: a file of the size read before lands in the same memory, not cleared first.
inline void fileBytesInto(const std::string& path, std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        throw std::runtime_error("cannot open " + path);
    const bool sized = std::fseek(f, 0, SEEK_END) == 0;
    const long size = sized ? std::ftell(f) : -1;
    bool failed = size < 0 || std::fseek(f, 0, SEEK_SET) != 0;
    if (!failed) {
        bytes.resize(static_cast<size_t>(size));
        failed = std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size();
    }
    std::fclose(f);
    if (failed)
        throw std::runtime_error("cannot read " + path);
}

// Writes `bytes` as the whole of a file.
inline void writeBytes(const std::string& path, std::string_view bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        throw std::runtime_error("cannot make " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
}

// The lines of a print file, each without its line end.
class Lines
{
public:
    explicit Lines(std::string_view bytes) : rest_(bytes) {}
    bool next(std::string_view& line)
    {
        if (rest_.empty())
            return false;
        const size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }
    // The next line, empty past the end.
    std::string_view next()
    {
        std::string_view line;
        return next(line) ? line : std::string_view();
    }

private:
    std::string_view rest_;
};

// The records of a print file's bytes, its format line passed over: `start()` before the
// first record of each page, `draw(kind, values)` for a record of kind '1', '2' or '3' (its
// ten value lines), `end()` at a page end record and after the last record of a page left
// open; a line of any other kind comes alone and draws nothing.
template <class Start, class Draw, class End>
void eachRecord(std::string_view bytes, Start start, Draw draw, End end)
{
    Lines lines(bytes);
    lines.next();
    std::string_view kind, values[10];
    bool pageOpen = false;
    while (lines.next(kind)) {
        if (!pageOpen) {
            start();
            pageOpen = true;
        }
        while (!kind.empty() && kind.front() == ' ')
            kind.remove_prefix(1);
        const char k = kind.empty() ? ' ' : kind.front();
        if (k != '1' && k != '2' && k != '3' && k != '9')
            continue;
        for (std::string_view& value : values)
            value = lines.next();
        if (k == '9') {
            end();
            pageOpen = false;
        } else {
            draw(k, values);
        }
    }
    if (pageOpen)
        end();
}

// A value line's number as far as it reads: blanks first, digits with a decimal point
// (`comma` true takes a comma for the point too); 0 where no number starts.
inline double numberOf(std::string_view line, bool comma = false)
{
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    std::string text;
    std::string_view digits = line;
    if (comma && line.find(',') != std::string_view::npos) {
        text.assign(line);
        for (char& c : text)
            if (c == ',')
                c = '.';
        digits = text;
    }
    double v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

// A number as thousandths rounded half to even, written in its shortest form with a point
// ("14.173", "42.52", "0"), appended to `out`.
inline void appendNumber(std::string& out, double value)
{
    long long m = std::llrint(value * 1000);
    if (m == 0) {
        out.push_back('0');
        return;
    }
    if (m < 0) {
        out.push_back('-');
        m = -m;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, m / 1000).ptr;
    out.append(digits, end);
    int rest = static_cast<int>(m % 1000);
    if (rest != 0) {
        out.push_back('.');
        for (int unit = 100; rest != 0; unit /= 10) {
            out.push_back(static_cast<char>('0' + rest / unit));
            rest %= unit;
        }
    }
}

inline void appendInt(std::string& out, long long value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// One object of a PDF: its number, its dictionary (a direct /Length taken out) and its
// stream, inflated where the dictionary names /FlateDecode.
struct PdfObject
{
    std::string number;
    std::string dictionary;
    std::string stream;
};

inline std::string inflated(std::string_view deflated)
{
    std::string out(deflated.size() * 4 + 1024, '\0');
    for (;;) {
        uLongf size = static_cast<uLongf>(out.size());
        const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                  reinterpret_cast<const Bytef*>(deflated.data()),
                                  static_cast<uLong>(deflated.size()));
        if (rc == Z_OK) {
            out.resize(size);
            return out;
        }
        if (rc != Z_BUF_ERROR)
            throw std::runtime_error("a stream that does not inflate");
        out.resize(out.size() * 2);
    }
}

// The objects of a PDF in file order, and what follows the last (the trailer without the
// cross-reference table and its offset) in `tail`.
inline std::vector<PdfObject> objectsOf(std::string_view pdf, std::string& head, std::string& tail)
{
    std::vector<PdfObject> objects;
    size_t at = pdf.find(" 0 obj");
    size_t lineStart = at == std::string_view::npos ? pdf.size() : pdf.find_last_of("\r\n", at) + 1;
    head.assign(pdf.substr(0, lineStart));
    while (at != std::string_view::npos) {
        PdfObject o;
        o.number.assign(pdf.substr(lineStart, at - lineStart));
        const size_t end = pdf.find("endobj", at);
        if (end == std::string_view::npos)
            throw std::runtime_error("an object without its end");
        std::string_view body = pdf.substr(at + 6, end - at - 6);
        const size_t stream = body.find("stream\n") != std::string_view::npos
                                  ? body.find("stream\n")
                                  : body.find("stream\r\n");
        if (stream != std::string_view::npos) {
            const size_t data = body.find('\n', stream) + 1;
            size_t last = body.rfind("endstream");
            while (last > data && (body[last - 1] == '\r' || body[last - 1] == '\n'))
                --last;
            std::string_view bytes = body.substr(data, last - data);
            o.dictionary.assign(body.substr(0, stream));
            o.stream = o.dictionary.find("/FlateDecode") != std::string::npos ? inflated(bytes)
                                                                              : std::string(bytes);
        } else {
            o.dictionary.assign(body);
        }
        // A direct /Length differs with the compressor: it is left out.
        const size_t length = o.dictionary.find("/Length ");
        if (length != std::string::npos) {
            size_t digitsEnd = length + 8;
            while (digitsEnd < o.dictionary.size() && o.dictionary[digitsEnd] >= '0' &&
                   o.dictionary[digitsEnd] <= '9')
                ++digitsEnd;
            if (o.dictionary.compare(digitsEnd, 4, " 0 R") != 0)
                o.dictionary.erase(length + 8, digitsEnd - length - 8);
        }
        objects.push_back(std::move(o));
        lineStart = end + 6;
        at = pdf.find(" 0 obj", lineStart);
        if (at != std::string_view::npos) {
            const size_t nl = pdf.find_last_of("\r\n", at);
            lineStart = nl == std::string_view::npos || nl < lineStart ? lineStart : nl + 1;
        }
    }
    const size_t trailer = pdf.find("trailer", lineStart);
    const size_t startxref = pdf.find("startxref", lineStart);
    if (trailer == std::string_view::npos || startxref == std::string_view::npos)
        throw std::runtime_error("a PDF without its trailer");
    tail.assign(pdf.substr(trailer, startxref - trailer));
    return objects;
}

// Whether two PDFs hold the same objects in the same order: each dictionary the same but for
// a direct /Length, each stream the same once inflated, the same header and trailer (the
// cross-reference offsets aside). `why` says the first difference.
inline bool samePdf(std::string_view ours, std::string_view floor, std::string& why)
{
    std::string headA, headB, tailA, tailB;
    const std::vector<PdfObject> a = objectsOf(ours, headA, tailA);
    const std::vector<PdfObject> b = objectsOf(floor, headB, tailB);
    if (headA != headB) {
        why = "the header differs";
        return false;
    }
    if (a.size() != b.size()) {
        why =
            "object counts differ: " + std::to_string(a.size()) + " / " + std::to_string(b.size());
        return false;
    }
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].number != b[k].number || a[k].dictionary != b[k].dictionary ||
            a[k].stream != b[k].stream) {
            why = "object " + a[k].number + " (place " + std::to_string(k) + ") differs";
            return false;
        }
    if (tailA != tailB) {
        why = "the trailer differs";
        return false;
    }
    return true;
}

} // namespace bench::pdf
