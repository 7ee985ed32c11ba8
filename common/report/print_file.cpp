#include "common/report/print_file.h"

#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/print_format.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace amb::report {

namespace {

std::string kindLine(RecordKind kind)
{
    return numberLine(static_cast<int>(kind));
}

// A line or a rectangle: its two corners, size 0, colour, no text or font, the bold-line or
// filled flag and italic 0.
RecStampa shapeRecord(RecordKind kind, double x1, double y1, double x2, double y2, double colour,
                      int flag)
{
    return {kindLine(kind),
            numberLine(x1),
            numberLine(y1),
            numberLine(x2),
            numberLine(y2),
            numberLine(0),
            numberLine(colour),
            "",
            "",
            numberLine(flag),
            numberLine(0)};
}

} // namespace

std::array<std::string, 11> RecStampa::lines() const
{
    return {tipo, x1, y1, x2, y2, size, colore, testo, font, grassetto, corsivo};
}

std::string numberLine(double value)
{
    return vb::printNumber(value);
}

RecStampa textRecord(double x1, double y1, int alignment, double size, double colour,
                     std::string_view text, std::string_view font, int bold, int italic)
{
    return {kindLine(RecordKind::Text), numberLine(x1),   numberLine(y1),     numberLine(0),
            numberLine(alignment),      numberLine(size), numberLine(colour), std::string(text),
            std::string(font),          numberLine(bold), numberLine(italic)};
}

RecStampa lineRecord(double x1, double y1, double x2, double y2, double colour, int flag)
{
    return shapeRecord(RecordKind::Line, x1, y1, x2, y2, colour, flag);
}

RecStampa rectangleRecord(double x1, double y1, double x2, double y2, double colour, int filled)
{
    return shapeRecord(RecordKind::Rectangle, x1, y1, x2, y2, colour, filled);
}

RecStampa pictureRecord(double x1, double y1, double widthCm, double heightCm,
                        std::string_view path)
{
    return {kindLine(RecordKind::Picture),
            numberLine(x1),
            numberLine(y1),
            numberLine(widthCm),
            numberLine(heightCm),
            numberLine(0),
            "",
            std::string(path),
            "",
            numberLine(0),
            numberLine(0)};
}

RecStampa pageEndRecord()
{
    RecStampa r;
    r.tipo = kindLine(RecordKind::PageEnd);
    return r;
}

std::string printFilePath(const vb::Installation& install)
{
    return install.resolve("c:\\ambdoc.rto");
}

bool PrintFile::open(const std::string& path, int orientamento)
{
    // A file still open is abandoned for the new one: its failure no longer matters.
    if (out_.isOpen()) {
        handOver();
        static_cast<void>(out_.close());
    }
    pending_ = 0;
    used_ = 0;
    orientamento_ = orientamento;
    records_ = 0;
    failed_ = false;
    // Put in place whole at close(): a program that reads it never finds half a file.
    opened_ = out_.open(path, vb::TextMode::Replace);
    if (!opened_)
        return false;
    if (!out_.writeLine(orientamento == 1 ? formatLinePortrait : formatLineLandscape))
        failed_ = true;
    return true;
}

namespace {

// Whether a word of bytes holds a CR or an LF: a byte of `cr` or `lf` that is zero is one.
template <class Word> [[gnu::always_inline]] inline bool breakIn(Word word)
{
    constexpr Word ones = static_cast<Word>(0x0101010101010101ull);
    constexpr Word highs = static_cast<Word>(0x8080808080808080ull);
    const Word cr = word ^ static_cast<Word>(ones * '\r');
    const Word lf = word ^ static_cast<Word>(ones * '\n');
    return ((((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs) != 0;
}

template <class Word> [[gnu::always_inline]] inline Word load(const char* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

template <class Word> [[gnu::always_inline]] inline void store(char* p, Word w)
{
    std::memcpy(p, &w, sizeof w);
}

// A value as one line at `out` (CR and LF as blanks), `value.size() + 2` bytes of room there;
// the place after it. A value of up to 16 bytes, as most are, is copied and checked as two
// words that may overlap; a longer one eight bytes at a time, its last word overlapping.
[[gnu::always_inline]] inline char* putLine(char* out, std::string_view value)
{
    const std::size_t n = value.size();
    const char* in = value.data();
    bool found = false;
    if (n >= 8 && n <= 16) {
        const auto a = load<std::uint64_t>(in), b = load<std::uint64_t>(in + n - 8);
        store(out, a);
        store(out + n - 8, b);
        found = breakIn(a) || breakIn(b);
    } else if (n > 16) {
        std::memcpy(out, in, n);
        for (std::size_t i = 0; i + 8 <= n && !found; i += 8)
            found = breakIn(load<std::uint64_t>(in + i));
        found = found || breakIn(load<std::uint64_t>(in + n - 8));
    } else if (n >= 4) {
        const auto a = load<std::uint32_t>(in), b = load<std::uint32_t>(in + n - 4);
        store(out, a);
        store(out + n - 4, b);
        found = breakIn(a) || breakIn(b);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = in[i];
            found = found || in[i] == '\r' || in[i] == '\n';
        }
    }
    if (found)
        for (std::size_t i = 0; i < n; ++i)
            if (out[i] == '\r' || out[i] == '\n')
                out[i] = ' ';
    out[n] = '\r';
    out[n + 1] = '\n';
    return out + n + 2;
}

// Room a value line needs past its bytes: its line end.
constexpr std::size_t lineSlack = 2;

// The line of each whole number 0 .. 999 as the print statement writes it (" 27 ", CR LF) in
// the first of eight bytes, the eighth its length: copied whole, the bytes after the line
// written over by the next one.
struct SmallLine
{
    char bytes[8];
};
constexpr std::array<SmallLine, 1000> smallLines = [] {
    std::array<SmallLine, 1000> lines{};
    for (unsigned n = 0; n < 1000; ++n) {
        char* p = lines[n].bytes;
        *p++ = ' ';
        if (n >= 100)
            *p++ = static_cast<char>('0' + n / 100);
        if (n >= 10)
            *p++ = static_cast<char>('0' + n / 10 % 10);
        *p++ = static_cast<char>('0' + n % 10);
        *p++ = ' ';
        *p++ = '\r';
        *p++ = '\n';
        lines[n].bytes[7] = static_cast<char>(p - lines[n].bytes);
    }
    return lines;
}();

// Room a whole number's line needs at the place it is put.
constexpr std::size_t wholeRoom = 24;

// Whether the print statement writes `value` from its whole digits: a whole number within
// the double's exact range (as vb::appendPrintNumber tells it).
bool whole(double value)
{
    return value > -1e15 && value < 1e15 &&
           static_cast<double>(static_cast<long long>(value)) == value;
}

// The line of a whole number (whole(value), or an int) at `out`, `wholeRoom` bytes of room
// there, as the print statement writes it: " 27 ", "-3 ", CR LF; the place after it.
char* putWhole(char* out, long long value)
{
    if (value >= 0 && value < 1000) {
        const SmallLine& line = smallLines[static_cast<std::size_t>(value)];
        std::memcpy(out, line.bytes, 8);
        return out + line.bytes[7];
    }
    char* p = out;
    if (value >= 0)
        *p++ = ' ';
    p = std::to_chars(p, out + wholeRoom - 3, value).ptr;
    *p++ = ' ';
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

} // namespace

void PrintFile::grow(size_t n)
{
    lines_.resize(std::max(2 * lines_.size(), used_ + n + 256));
}

void PrintFile::line(std::string_view value)
{
    char* const out = room(value.size() + lineSlack);
    used_ += static_cast<std::size_t>(putLine(out, value) - out);
}

void PrintFile::fixedLine(std::string_view bytes)
{
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    used_ += bytes.size();
}

void PrintFile::number(double value)
{
    // The whole numbers that most lines hold (positions, sizes, flags, colours) are written
    // straight from their digits, as the print statement writes them: " 27 ".
    if (whole(value)) {
        char* const out = room(wholeRoom);
        used_ += static_cast<size_t>(putWhole(out, static_cast<long long>(value)) - out);
        return;
    }
    numberText_.clear();
    vb::appendPrintNumber(value, numberText_);
    numberText_.append("\r\n", 2);
    fixedLine(numberText_);
}

void PrintFile::endRecord()
{
    if (!out_.isOpen()) {
        failed_ = true;
        used_ = pending_;
        return;
    }
    ++records_;
    pending_ = used_;
    // The records go to the writer some kilobytes at a time: one conversion to the code page
    // and one append for many of them.
    if (pending_ >= 16384)
        handOver();
}

void PrintFile::handOver()
{
    if (pending_ > 0 && !out_.write(std::string_view(lines_.data(), pending_)))
        failed_ = true;
    pending_ = 0;
    used_ = 0;
}

PrintFile::~PrintFile()
{
    // The records not yet handed over go with the file the writer closes.
    if (out_.isOpen())
        handOver();
}

void PrintFile::write(const RecStampa& record)
{
    used_ = pending_;
    for (const std::string* value :
         {&record.tipo, &record.x1, &record.y1, &record.x2, &record.y2, &record.size,
          &record.colore, &record.testo, &record.font, &record.grassetto, &record.corsivo})
        line(*value);
    endRecord();
}

void PrintFile::pageEnd()
{
    // The kind line and ten empty value lines, as pageEndRecord() writes.
    used_ = pending_;
    fixedLine(" 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    endRecord();
}

void PrintFile::textLines(double x1, double y1, int alignment, double size, double colour,
                          std::string_view text, std::string_view font, std::size_t tail)
{
    used_ = pending_;
    if (whole(x1) && whole(y1) && whole(size) && whole(colour)) {
        // The whole record in one room: the kind, five numbers and x2, the two texts, and the
        // lines that follow.
        char* const start =
            room(5 * wholeRoom + 16 + text.size() + font.size() + 2 * lineSlack + tail);
        char* p = start;
        // The kind and x2 lines are the same in every text record.
        std::memcpy(p, " 3 \r\n", 5);
        p = putWhole(p + 5, static_cast<long long>(x1));
        p = putWhole(p, static_cast<long long>(y1));
        std::memcpy(p, " 0 \r\n", 5);
        p = putWhole(p + 5, alignment);
        p = putWhole(p, static_cast<long long>(size));
        p = putWhole(p, static_cast<long long>(colour));
        p = putLine(p, text);
        p = putLine(p, font);
        used_ += static_cast<std::size_t>(p - start);
        return;
    }
    fixedLine(" 3 \r\n");
    number(x1);
    number(y1);
    fixedLine(" 0 \r\n");
    number(alignment);
    number(size);
    number(colour);
    line(text);
    line(font);
}

void PrintFile::writeText(double x1, double y1, int alignment, double size, double colour,
                          std::string_view text, std::string_view font, int bold, int italic)
{
    textLines(x1, y1, alignment, size, colour, text, font, 2 * wholeRoom);
    char* const start = room(2 * wholeRoom);
    used_ += static_cast<std::size_t>(putWhole(putWhole(start, bold), italic) - start);
    endRecord();
}

void PrintFile::writeText(double x1, double y1, int alignment, double size, double colour,
                          std::string_view text, std::string_view font, std::string_view bold,
                          std::string_view italic)
{
    textLines(x1, y1, alignment, size, colour, text, font,
              bold.size() + italic.size() + 2 * lineSlack);
    char* const start = room(bold.size() + italic.size() + 2 * lineSlack);
    used_ += static_cast<std::size_t>(putLine(putLine(start, bold), italic) - start);
    endRecord();
}

void PrintFile::shape(RecordKind kind, double x1, double y1, double x2, double y2, double colour,
                      int flag)
{
    // As write(shapeRecord(...)): size 0, no text nor font, italic 0.
    used_ = pending_;
    fixedLine(kind == RecordKind::Line ? " 1 \r\n" : " 2 \r\n");
    number(x1);
    number(y1);
    number(x2);
    number(y2);
    fixedLine(" 0 \r\n");
    number(colour);
    fixedLine("\r\n\r\n");
    number(flag);
    fixedLine(" 0 \r\n");
    endRecord();
}

void PrintFile::writeLine(double x1, double y1, double x2, double y2, double colour, int flag)
{
    shape(RecordKind::Line, x1, y1, x2, y2, colour, flag);
}

void PrintFile::writeRectangle(double x1, double y1, double x2, double y2, double colour,
                               int filled)
{
    shape(RecordKind::Rectangle, x1, y1, x2, y2, colour, filled);
}

bool PrintFile::close()
{
    if (!opened_)
        return false;
    opened_ = false;
    if (out_.isOpen())
        handOver();
    bool ok = out_.close();
    return ok && !failed_;
}

namespace {

std::array<std::string*, 10> valueFields(RecStampa& r)
{
    return {&r.x1,     &r.y1,    &r.x2,   &r.y2,        &r.size,
            &r.colore, &r.testo, &r.font, &r.grassetto, &r.corsivo};
}

void clearRecord(RecStampa& record)
{
    record.tipo.clear();
    for (std::string* value : valueFields(record))
        value->clear();
}

} // namespace

namespace {

// The kind a lone digit names; none for another byte.
std::optional<RecordKind> kindOfDigit(char digit)
{
    switch (digit) {
    case '0':
        return RecordKind::Picture;
    case '1':
        return RecordKind::Line;
    case '2':
        return RecordKind::Rectangle;
    case '3':
        return RecordKind::Text;
    case '9':
        return RecordKind::PageEnd;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<RecordKind> kindOf(std::string_view kindLine)
{
    // One digit between blanks, as the suite writes every kind.
    const std::string_view bare = vb::trimView(kindLine);
    if (bare.size() == 1) {
        if (const std::optional<RecordKind> kind = kindOfDigit(bare.front()))
            return kind;
        if (bare.front() >= '4' && bare.front() <= '8')
            return std::nullopt;
    }
    const std::string kind(bare);
    if (kind == "0")
        return RecordKind::Picture;
    if (kind == "9")
        return RecordKind::PageEnd;
    const std::optional<double> number = vb::cdbl(kind);
    if (number == 1)
        return RecordKind::Line;
    if (number == 2)
        return RecordKind::Rectangle;
    if (number == 3)
        return RecordKind::Text;
    return std::nullopt;
}

namespace {

// The kind of a kind line as the file holds it: one digit between blanks, as the suite writes
// every kind, is read at once; any other line as kindOf reads it, converted first when it has
// other than ASCII bytes (into `converted`).
std::optional<RecordKind> kindOfBytes(std::string_view line, std::string& converted)
{
    if (line.size() == 3 && line[0] == ' ' && line[2] == ' ')
        if (const std::optional<RecordKind> kind = kindOfDigit(line[1]))
            return kind;
    if (vb::isAscii(line))
        return kindOf(line);
    vb::fromCp1252(line, converted);
    return kindOf(converted);
}

} // namespace

bool PrintFileReader::open(const std::string& path)
{
    format_.clear();
    lastValue_.clear();
    lastBytes_ = {};
    truncated_ = false;
    if (!in_.open(path))
        return false;
    in_.readLine(format_);
    return true;
}

void PrintFileReader::rewind()
{
    format_.clear();
    lastValue_.clear();
    lastBytes_ = {};
    truncated_ = false;
    in_.rewind();
    if (in_.isOpen())
        in_.readLine(format_);
}

bool PrintFileReader::read(RecStampa& record)
{
    // Each line is read into its own field, which keeps its room from the record before.
    const std::array<std::string*, 10> values = valueFields(record);
    clearRecord(record);
    if (!in_.readLine(record.tipo))
        return false;
    if (!kindOf(record.tipo))
        return true;
    // A record cut short takes the last line read for the values it lacks.
    const std::string* last = &lastValue_;
    for (std::string* value : values) {
        if (in_.readLine(*value)) {
            last = value;
        } else {
            truncated_ = true;
            *value = *last;
        }
    }
    if (last != &lastValue_)
        lastValue_ = *last;
    return true;
}

bool PrintFileReader::readKindAndFont(RecStampa& record)
{
    clearRecord(record);
    if (!in_.readLine(record.tipo))
        return false;
    if (!kindOf(record.tipo))
        return true;
    // The font is the eighth value line; a record cut short takes the last line read.
    constexpr int fontLine = 7;
    std::string_view line, last;
    int read = 0;
    while (read < 10 && in_.readLineBytes(line)) {
        if (read == fontLine)
            vb::fromCp1252(line, record.font);
        last = line;
        ++read;
    }
    if (read > 0)
        vb::fromCp1252(last, lastValue_);
    if (read < 10) {
        truncated_ = true;
        if (read <= fontLine)
            record.font = lastValue_;
    }
    return true;
}

bool PrintFileReader::readBytes(RecordBytes& record)
{
    if (!in_.readLineBytes(record.tipo)) {
        record.values.fill({});
        return false;
    }
    // The kind as read from the converted line: only a line with other than ASCII bytes needs
    // the conversion.
    record.kind = kindOfBytes(record.tipo, kindText_);
    if (!record.kind) {
        record.values.fill({});
        return true;
    }
    // Every value is set below. A record cut short takes the last line read for the values it
    // lacks, each of them recorded as a read past the end.
    std::string_view* const values = record.values.data();
    const std::size_t read = in_.readLineBytes(values, record.values.size());
    if (read > 0)
        lastBytes_ = values[read - 1];
    for (std::size_t i = read; i < record.values.size(); ++i) {
        std::string_view none;
        static_cast<void>(in_.readLineBytes(none));
        truncated_ = true;
        values[i] = lastBytes_;
    }
    return true;
}

void PrintFileReader::eachTextFont(const std::function<void(std::string_view font)>& each)
{
    rewind();
    constexpr std::size_t fontLine = RecordBytes::Font;
    std::array<std::string_view, std::tuple_size_v<decltype(RecordBytes::values)>> values;
    std::string_view kindLine;
    std::string_view last; // the last value line read, as readBytes keeps it
    std::string kindText;
    while (in_.readLineBytes(&kindLine, 1) == 1) {
        const std::optional<RecordKind> kind = kindOfBytes(kindLine, kindText);
        if (!kind)
            continue;
        const std::size_t read = in_.readLineBytes(values.data(), values.size());
        if (read > 0)
            last = values[read - 1];
        if (*kind == RecordKind::Text)
            each(read > fontLine ? values[fontLine] : last);
    }
    rewind();
}

} // namespace amb::report
