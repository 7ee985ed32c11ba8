// PDF syntax of the import reader: values, their text form, and stream filters.

#include "pdf/ambxpdf/writer/encoders.h"
#include "pdf/ambxpdf/writer/inflate.h"
#include "pdf/ambxpdf/writer/pdf_import.h"
#include "platform/vb/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pdf {

// A plain linear scan, so any other kind gives nullptr and callers may probe a value without
// testing its kind first. An entry whose value is null is still found, which is why callers such
// as decodeStreamData also test isNull. The pointer leads into entries and is good only until set
// or erase changes that vector.
const PdfValue* PdfValue::find(std::string_view key) const
{
    if (kind != Kind::Dictionary)
        return nullptr;
    for (const auto& [k, v] : entries)
        if (k == key)
            return &v;
    return nullptr;
}

PdfValue* PdfValue::find(std::string_view key)
{
    if (kind != Kind::Dictionary)
        return nullptr;
    for (auto& [k, v] : entries)
        if (k == key)
            return &v;
    return nullptr;
}

// Replaces in place, so an existing key keeps its position in the file order; a new key goes to
// the end. The kind is not changed here, so the value must already be a Dictionary for find and
// the serializer to see the entry.
void PdfValue::set(std::string key, PdfValue value)
{
    if (PdfValue* v = find(key)) {
        *v = std::move(value);
        return;
    }
    entries.push_back({std::move(key), std::move(value)});
}

// Stops after the first match: the parser and set both keep keys unique, and the iterator is no
// longer valid once the entry is gone. An absent key is no error.
void PdfValue::erase(std::string_view key)
{
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->first == key) {
            entries.erase(it);
            return;
        }
}

// Also fills text, because the serializer writes the spelling rather than the double. Fixed
// notation is used throughout since PDF numbers have no exponent form.
PdfValue PdfValue::makeNumber(double value)
{
    PdfValue v;
    v.kind = Kind::Number;
    v.number = value;
    char buf[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
    } else {
        std::snprintf(buf, sizeof buf, "%.6f", value);
        std::string s = buf;
        // Trims the six fixed decimals: 12.5 prints as "12.500000" and becomes "12.5", and
        // 0.0000001 prints as "0.000000" and becomes "0". The loop stops at the point, so zeros of
        // the integer part are never eaten.
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        v.text = s;
        return v;
    }
    v.text = buf;
    return v;
}

PdfValue PdfValue::makeName(std::string name)
{
    PdfValue v;
    v.kind = Kind::Name;
    v.text = std::move(name);
    return v;
}

PdfValue PdfValue::makeReference(uint32_t number, uint32_t generation)
{
    PdfValue v;
    v.kind = Kind::Reference;
    v.objectNumber = number;
    v.generation = generation;
    return v;
}

// ---- parsing ----------------------------------------------------------------------------

namespace {

// Bounds the recursion of the parser, so a long run of "[" in a damaged file ends with false
// instead of exhausting the stack. The outermost value has depth 0.
constexpr int kMaxNesting = 64;

// The six white-space bytes of PDF: NUL, tab, line feed, form feed, carriage return and space.
bool isWhite(unsigned char c)
{
    return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}
bool isDelimiter(unsigned char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}
// Regular bytes make up names, numbers and keywords; such a token ends at the first byte that is
// white space or a delimiter.
bool isRegular(unsigned char c)
{
    return !isWhite(c) && !isDelimiter(c);
}
// Recursive descent over a view, where the first byte of a value picks the method that reads it.
// The position is a reference to the caller's variable: after success it stands just past the
// value, after a failure generally where reading stopped. The text and the position must both
// outlive the parser.
class Parser
{
public:
    Parser(std::string_view t, size_t& p) : t_(t), p_(p) {}

    void skipSpace()
    {
        while (p_ < t_.size()) {
            const auto c = static_cast<unsigned char>(t_[p_]);
            if (isWhite(c)) {
                ++p_;
            } else if (c == '%') {
                // Stops before the line end, which the next round of the outer loop takes as white
                // space.
                while (p_ < t_.size() && t_[p_] != '\n' && t_[p_] != '\r')
                    ++p_;
            } else {
                break;
            }
        }
    }

    bool value(PdfValue& v, int depth)
    {
        if (depth > kMaxNesting)
            return false;
        skipSpace();
        if (p_ >= t_.size())
            return false;
        const auto c = static_cast<unsigned char>(t_[p_]);
        // Clears what the caller's object held before, since the methods below append to text,
        // items and entries. It also makes "null" complete without further work, as Null is the
        // default kind.
        v = PdfValue{};
        if (c == '/')
            return name(v);
        if (c == '(')
            return literal(v);
        if (c == '<') {
            // Two angle brackets open a dictionary, a single one a hex string, so the second byte
            // has to be looked at first.
            if (p_ + 1 < t_.size() && t_[p_ + 1] == '<')
                return dictionary(v, depth);
            return hex(v);
        }
        if (c == '[')
            return array(v, depth);
        // Must come before the keyword test, because digits, signs and the point are regular bytes
        // too.
        if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))
            return numberOrReference(v);
        if (isRegular(c)) {
            const size_t start = p_;
            while (p_ < t_.size() && isRegular(static_cast<unsigned char>(t_[p_])))
                ++p_;
            const std::string_view word = t_.substr(start, p_ - start);
            if (word == "true" || word == "false") {
                v.kind = PdfValue::Kind::Boolean;
                v.boolean = word == "true";
                return true;
            }
            if (word == "null")
                return true;
            // Puts the position back to the start of the word, so the caller can still read it as
            // a keyword.
            p_ = start;
            return false; // a keyword where a value should be
        }
        return false;
    }

private:
    // Cannot fail: a lone "/" gives an empty name. "/A#42" reads as "AB", while a "#" without two
    // hex digits after it stays as an ordinary character.
    bool name(PdfValue& v)
    {
        ++p_;
        v.kind = PdfValue::Kind::Name;
        while (p_ < t_.size() && isRegular(static_cast<unsigned char>(t_[p_]))) {
            const char c = t_[p_];
            if (c == '#' && p_ + 2 < t_.size() && vb::hexDigit(t_[p_ + 1]) >= 0 &&
                vb::hexDigit(t_[p_ + 2]) >= 0) {
                v.text.push_back(
                    static_cast<char>(vb::hexDigit(t_[p_ + 1]) * 16 + vb::hexDigit(t_[p_ + 2])));
                p_ += 3;
            } else {
                v.text.push_back(c);
                ++p_;
            }
        }
        return true;
    }

    // Unescaped parentheses may nest and belong to the string: "(a(b)c)" gives a(b)c. The counter
    // starts at 1 for the opening one, and the string ends when it falls to 0.
    bool literal(PdfValue& v)
    {
        ++p_;
        v.kind = PdfValue::Kind::String;
        int nesting = 1;
        while (p_ < t_.size()) {
            const char c = t_[p_++];
            if (c == '\\') {
                if (p_ >= t_.size())
                    return false;
                const char e = t_[p_++];
                switch (e) {
                case 'n':
                    v.text.push_back('\n');
                    break;
                case 'r':
                    v.text.push_back('\r');
                    break;
                case 't':
                    v.text.push_back('\t');
                    break;
                case 'b':
                    v.text.push_back('\b');
                    break;
                case 'f':
                    v.text.push_back('\f');
                    break;
                case '\r':
                    // A backslash before a line end continues the string on the next line and adds
                    // nothing; CR LF counts as one line end.
                    if (p_ < t_.size() && t_[p_] == '\n')
                        ++p_;
                    break;
                case '\n':
                    break;
                default:
                    if (e >= '0' && e <= '7') {
                        int octal = e - '0';
                        // Takes at most two more digits after the first, so "\0534" is byte 43
                        // followed by the character 4. Three digits can exceed a byte, and the
                        // mask below keeps the low eight bits: "\777" is 511 and gives 255.
                        for (int k = 0; k < 2 && p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '7';
                             ++k)
                            octal = octal * 8 + (t_[p_++] - '0');
                        v.text.push_back(static_cast<char>(octal & 0xFF));
                    } else {
                        v.text.push_back(e); // \( \) \\ and unknown escapes give the character
                    }
                }
            } else if (c == '(') {
                ++nesting;
                v.text.push_back(c);
            } else if (c == ')') {
                if (--nesting == 0)
                    return true;
                v.text.push_back(c);
            } else {
                v.text.push_back(c);
            }
        }
        return false; // no closing parenthesis
    }

    bool hex(PdfValue& v)
    {
        ++p_;
        v.kind = PdfValue::Kind::String;
        v.hexString = true;
        // The first digit of a pair waiting for its second, or -1 when none is waiting.
        int high = -1;
        while (p_ < t_.size()) {
            const auto c = static_cast<unsigned char>(t_[p_++]);
            if (c == '>') {
                // An odd last digit counts as if a 0 followed it: "<ABC>" gives the bytes AB and
                // C0.
                if (high >= 0)
                    v.text.push_back(static_cast<char>(high * 16));
                return true;
            }
            if (isWhite(c))
                continue;
            const int d = vb::hexDigit(static_cast<char>(c));
            if (d < 0)
                return false;
            if (high < 0) {
                high = d;
            } else {
                v.text.push_back(static_cast<char>(high * 16 + d));
                high = -1;
            }
        }
        return false;
    }

    bool array(PdfValue& v, int depth)
    {
        ++p_;
        v.kind = PdfValue::Kind::Array;
        for (;;) {
            skipSpace();
            if (p_ >= t_.size())
                return false;
            if (t_[p_] == ']') {
                ++p_;
                return true;
            }
            PdfValue item;
            if (!value(item, depth + 1))
                return false;
            v.items.push_back(std::move(item));
        }
    }

    // Alternates name keys and values until ">>". A key without a value, as in "<< /A >>", fails
    // because value() finds ">" where the value should begin.
    bool dictionary(PdfValue& v, int depth)
    {
        p_ += 2;
        v.kind = PdfValue::Kind::Dictionary;
        for (;;) {
            skipSpace();
            if (p_ + 1 < t_.size() && t_[p_] == '>' && t_[p_ + 1] == '>') {
                p_ += 2;
                return true;
            }
            if (p_ >= t_.size() || t_[p_] != '/')
                return false;
            PdfValue key;
            name(key);
            PdfValue item;
            if (!value(item, depth + 1))
                return false;
            // The first of two equal keys wins: "<< /A 1 /A 2 >>" keeps 1. The second value has
            // been parsed all the same, which is what moves the position past it.
            if (v.find(key.text) == nullptr)
                v.entries.push_back({std::move(key.text), std::move(item)});
        }
    }

    // An unsigned integer at `at`, its end in `end`.
    bool unsignedAt(size_t at, size_t& end, uint64_t& n) const
    {
        end = at;
        n = 0;
        // Twelve digits at most keep n far from overflow. A longer run fails the check below,
        // since the next digit is a regular byte; "12.5" fails there too because of its point.
        while (end < t_.size() && t_[end] >= '0' && t_[end] <= '9' && end - at < 12)
            n = n * 10 + static_cast<uint64_t>(t_[end++] - '0');
        return end > at && (end >= t_.size() || !isRegular(static_cast<unsigned char>(t_[end])));
    }

    // Looks ahead for "n g R" without moving the position, so when that fails only the first
    // number is consumed: "12 0 R" is one reference, but "12 0 obj" gives 12 and leaves the rest
    // to the caller.
    bool numberOrReference(PdfValue& v)
    {
        const size_t start = p_;
        size_t end;
        uint64_t number;
        if (unsignedAt(start, end, number)) {
            // "n g R"?
            size_t q = end;
            while (q < t_.size() && isWhite(static_cast<unsigned char>(t_[q])))
                ++q;
            size_t gend;
            uint64_t gen;
            if (q > end && unsignedAt(q, gend, gen)) {
                size_t r = gend;
                while (r < t_.size() && isWhite(static_cast<unsigned char>(t_[r])))
                    ++r;
                // The R has to stand alone; in "1 0 RG" it begins a longer word, and the 1 is then
                // read as a plain number.
                if (r > gend && r < t_.size() && t_[r] == 'R' &&
                    (r + 1 >= t_.size() || !isRegular(static_cast<unsigned char>(t_[r + 1])))) {
                    v.kind = PdfValue::Kind::Reference;
                    // A number that does not fit becomes 0, which no real object has: PDF reserves
                    // object 0 for the head of the free list.
                    v.objectNumber = number > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(number);
                    v.generation = gen > 65535 ? 65535 : static_cast<uint32_t>(gen);
                    p_ = r + 1;
                    return true;
                }
            }
        }
        // Takes the whole run of regular bytes even if only its start is numeric, so no remainder
        // is mistaken for the next token. The spelling is kept in text and is written back
        // unchanged.
        while (p_ < t_.size() && isRegular(static_cast<unsigned char>(t_[p_])))
            ++p_;
        v.kind = PdfValue::Kind::Number;
        v.text = std::string(t_.substr(start, p_ - start));
        char* stop = nullptr;
        v.number = std::strtod(v.text.c_str(), &stop);
        // A spelling too large for a double converts to infinity, which later arithmetic and casts
        // could not handle.
        if (!std::isfinite(v.number))
            v.number = 0;
        if (stop == v.text.c_str())
            v.number = 0; // "-" or "." alone read as 0
        return true;
    }

    std::string_view t_;
    size_t& p_;
};

} // namespace

// Reads exactly one value and ignores what follows it; the caller goes on from pos.
bool parsePdfValue(std::string_view text, size_t& pos, PdfValue& value)
{
    Parser p(text, pos);
    return p.value(value, 0);
}

// ---- text form --------------------------------------------------------------------------

namespace {

// Appends to one shared string rather than returning pieces. The depth limit lies a little above
// the parser's, so a parsed tree is written in full, and only a deeper tree built in memory has
// its inner parts replaced by null.
void serializeInto(const PdfValue& v, std::string& out, int depth)
{
    if (depth > kMaxNesting + 2) {
        out += "null";
        return;
    }
    switch (v.kind) {
    case PdfValue::Kind::Null:
        out += "null";
        break;
    case PdfValue::Kind::Boolean:
        out += v.boolean ? "true" : "false";
        break;
    case PdfValue::Kind::Number:
        // The spelling from the file comes first, so copying a number never rounds it; the double
        // is formatted only when there is no text.
        out += v.text.empty() ? PdfValue::makeNumber(v.number).text : v.text;
        break;
    case PdfValue::Kind::Name:
        out += '/';
        for (char ch : v.text) {
            const auto c = static_cast<unsigned char>(ch);
            // The name "A B" is written as "/A#20B". The "#" itself is escaped as well, otherwise
            // a name holding "#41" would be read back with an "A" in its place.
            if (c < 33 || c > 126 || c == '#' || isDelimiter(c)) {
                char buf[4];
                std::snprintf(buf, sizeof buf, "#%02X", c);
                out += buf;
            } else {
                out += ch;
            }
        }
        break;
    case PdfValue::Kind::String:
        if (v.hexString) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            out += '<';
            for (char ch : v.text) {
                out += kDigits[static_cast<unsigned char>(ch) >> 4];
                out += kDigits[static_cast<unsigned char>(ch) & 15];
            }
            out += '>';
        } else {
            out += '(';
            for (char ch : v.text) {
                const auto c = static_cast<unsigned char>(ch);
                // Escapes every parenthesis, balanced or not, so the output does not depend on
                // nesting.
                if (c == '(' || c == ')' || c == '\\') {
                    out += '\\';
                    out += ch;
                } else if (c == '\r') {
                    out += "\\r";
                } else if (c == '\n') {
                    out += "\\n";
                } else {
                    out += ch;
                }
            }
            out += ')';
        }
        break;
    case PdfValue::Kind::Array:
        out += '[';
        for (size_t i = 0; i < v.items.size(); ++i) {
            if (i > 0)
                out += ' ';
            serializeInto(v.items[i], out, depth + 1);
        }
        out += ']';
        break;
    case PdfValue::Kind::Dictionary:
        out += "<<";
        for (const auto& [k, item] : v.entries) {
            out += ' ';
            // Keys are stored without "/" and already unescaped, so they go through the name case
            // to get both back. An empty dictionary comes out as "<< >>".
            serializeInto(PdfValue::makeName(k), out, depth + 1);
            out += ' ';
            serializeInto(item, out, depth + 1);
        }
        out += " >>";
        break;
    case PdfValue::Kind::Reference:
        out += std::to_string(v.objectNumber) + " " + std::to_string(v.generation) + " R";
        break;
    }
}

} // namespace

std::string serializePdfValue(const PdfValue& value)
{
    std::string out;
    serializeInto(value, out, 0);
    return out;
}

// ---- filters ----------------------------------------------------------------------------

namespace {

// Reads an integer parameter, giving the fallback when the dictionary or key is missing or the
// value is no number. References are not followed here, so they give the fallback too.
int intParam(const PdfValue* parms, std::string_view key, int fallback)
{
    if (!parms)
        return fallback;
    const PdfValue* v = parms->find(key);
    if (!v || !v->isNumber())
        return fallback;
    // Clamping comes before the cast, because converting a double outside the range of int is
    // undefined.
    return static_cast<int>(std::clamp(v->number, -1e6, 1e6));
}

// Undoes the PNG and TIFF predictors of Flate and LZW data.
bool unpredict(const PdfValue* parms, std::string& data)
{
    const int predictor = intParam(parms, "Predictor", 1);
    if (predictor <= 1)
        return true;
    const int colors = intParam(parms, "Colors", 1);
    const int bpc = intParam(parms, "BitsPerComponent", 8);
    const int columns = intParam(parms, "Columns", 1);
    // These limits also bound the row buffers: 32 colors of 16 bits in 2^20 columns make 64 MiB
    // per row.
    if (colors < 1 || colors > 32 || columns < 1 || columns > (1 << 20) ||
        (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8 && bpc != 16))
        return false;
    // The distance back to the same byte of the previous pixel, rounded up and at least 1: three
    // 8-bit colors give 3, one 1-bit color gives 1.
    const size_t bytesPerPixel = std::max<size_t>(1, static_cast<size_t>(colors * bpc + 7) / 8);
    // Rows are padded to whole bytes: 10 columns of one 1-bit color need 10 bits and so take 2
    // bytes.
    const size_t rowBytes =
        (static_cast<size_t>(colors) * static_cast<size_t>(bpc) * static_cast<size_t>(columns) +
         7) /
        8;
    if (predictor == 2) {
        if (bpc != 8)
            return false;
        // TIFF prediction stores differences from the left neighbour. Working left to right in
        // place adds values already restored: 10 5 5 with one byte per pixel becomes 10 15 20.
        // Every row starts afresh, and an incomplete last row is left as it is.
        for (size_t row = 0; row + rowBytes <= data.size(); row += rowBytes)
            for (size_t i = bytesPerPixel; i < rowBytes; ++i)
                data[row + i] =
                    static_cast<char>(static_cast<unsigned char>(data[row + i]) +
                                      static_cast<unsigned char>(data[row + i - bytesPerPixel]));
        return true;
    }
    // From 10 upwards all values are handled alike, since each PNG row names its own method in a
    // leading byte.
    if (predictor < 10)
        return false;
    std::string out;
    out.reserve(data.size());
    // The first row has no row above it and is predicted from zeros.
    std::string prev(rowBytes, '\0');
    std::string cur(rowBytes, '\0');
    size_t pos = 0;
    while (pos < data.size()) {
        const auto type = static_cast<unsigned char>(data[pos++]);
        // The last row may be cut short; only the bytes present are decoded and appended, without
        // padding.
        const size_t n = std::min(rowBytes, data.size() - pos);
        std::fill(cur.begin(), cur.end(), '\0');
        for (size_t i = 0; i < n; ++i) {
            const unsigned raw = static_cast<unsigned char>(data[pos + i]);
            // The neighbours of PNG prediction: a is to the left, b above, c above and to the
            // left. Those outside the image count as 0, and a comes from the row being restored.
            const unsigned a =
                i >= bytesPerPixel ? static_cast<unsigned char>(cur[i - bytesPerPixel]) : 0u;
            const unsigned b = static_cast<unsigned char>(prev[i]);
            const unsigned c =
                i >= bytesPerPixel ? static_cast<unsigned char>(prev[i - bytesPerPixel]) : 0u;
            unsigned value;
            switch (type) {
            case 0:
                value = raw;
                break;
            case 1:
                value = raw + a;
                break;
            case 2:
                value = raw + b;
                break;
            case 3:
                // The sum is formed in unsigned, not in a byte, so it keeps its carry: a 200 and b
                // 100 average 150, and raw 10 gives 160.
                value = raw + (a + b) / 2;
                break;
            case 4: {
                // Paeth picks the neighbour nearest to a + b - c, with ties going to a, then b.
                // With a 10, b 20 and c 12, p is 18, the distances are 8, 2 and 6, and b is added.
                const int p = static_cast<int>(a + b) - static_cast<int>(c);
                const int pa = std::abs(p - static_cast<int>(a)),
                          pb = std::abs(p - static_cast<int>(b)),
                          pc = std::abs(p - static_cast<int>(c));
                value = raw + ((pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c));
                break;
            }
            default:
                // Output is collected apart from the input, so data still holds the predicted
                // bytes after this failure.
                return false;
            }
            cur[i] = static_cast<char>(value & 0xFF);
        }
        out.append(cur, 0, n);
        pos += n;
        // The restored row becomes the row above for the next round, without copying.
        std::swap(prev, cur);
    }
    data.swap(out);
    return true;
}

} // namespace

// Runs the filters in listed order, each one reading out and writing next before the two are
// swapped. The filter entries must be direct values: a reference as /Filter fails the name test
// below, and one as the parameters is ignored.
bool decodeStreamData(const PdfValue& dictionary, std::string_view stored, std::string& out)
{
    out.assign(stored);
    const PdfValue* filter = dictionary.find("Filter");
    // The short key is the spelling PDF uses for inline images; the full key takes precedence.
    if (!filter)
        filter = dictionary.find("F");
    if (!filter || filter->isNull())
        return true;
    std::vector<const PdfValue*> filters, parms;
    const PdfValue* parm = dictionary.find("DecodeParms");
    if (!parm)
        parm = dictionary.find("DP");
    if (filter->isArray()) {
        for (size_t i = 0; i < filter->items.size(); ++i) {
            filters.push_back(&filter->items[i]);
            const PdfValue* p =
                (parm && parm->isArray() && i < parm->items.size()) ? &parm->items[i] : nullptr;
            // Pushed even when there are no parameters, so parms[i] belongs to filters[i]
            // throughout. Both vectors point into the caller's dictionary.
            parms.push_back(p && p->isDictionary() ? p : nullptr);
        }
    } else {
        filters.push_back(filter);
        parms.push_back(parm && parm->isDictionary() ? parm : nullptr);
    }
    // Each filter can enlarge its input many times over, so a damaged or endless-looking chain is
    // refused before any decoding.
    if (filters.size() > 16)
        return false;
    std::string next;
    for (size_t i = 0; i < filters.size(); ++i) {
        const PdfValue& f = *filters[i];
        if (f.kind != PdfValue::Kind::Name)
            return false;
        const std::string& name = f.text;
        bool good;
        if (name == "FlateDecode" || name == "Fl") {
            good = inflateZlib(out, next);
            if (!good) {
                // Some writers leave out the zlib header or damage the checksum: keep what
                // the blocks give.
                std::string raw;
                // The second attempt skips the two bytes where the zlib header stands and reads
                // bare deflate data.
                const bool rawGood =
                    out.size() > 2 && inflateRaw(std::string_view(out).substr(2), raw);
                // A complete raw result replaces the first one; an incomplete one does so only if
                // it is longer, and then the function still returns false with those bytes.
                if (rawGood || raw.size() > next.size())
                    next.swap(raw);
                good = rawGood;
            }
            // The predictor runs on completely inflated data only; partial output is handed back
            // still predicted.
            if (good)
                good = unpredict(parms[i], next);
        } else if (name == "LZWDecode" || name == "LZW") {
            good = lzwDecode(out, next, intParam(parms[i], "EarlyChange", 1)) &&
                   unpredict(parms[i], next);
        } else if (name == "ASCII85Decode" || name == "A85") {
            good = ascii85Decode(out, next);
        } else if (name == "ASCIIHexDecode" || name == "AHx") {
            good = asciiHexDecode(out, next);
        } else if (name == "RunLengthDecode" || name == "RL") {
            good = runLengthDecode(out, next);
        } else {
            // Leaves out as the earlier filters made it: for ASCII85Decode followed by DCTDecode
            // it holds the JPEG data.
            return false;
        }
        // Swapped before the result is tested, so the caller receives the partial output of a
        // filter that failed.
        out.swap(next);
        if (!good)
            return false;
    }
    return true;
}

} // namespace pdf
