/*
 * Reads an existing PDF held in memory and copies single pages of it into another document.
 * Opening a file indexes it: cross-reference sections are followed from the newest to the oldest,
 * a scan of the bytes stands in where they fail, and the page tree is then flattened into a list
 * of object numbers. Objects are parsed on demand through objectAt(), which caches them, and the
 * lookups of boxes, information and resources go through it. copyPage() hands the page's content
 * back in a form, and sends the objects its resources reach to a sink under new numbers. Indexing
 * has to come first, since the later steps rely on the trailer, the cross-reference map and the
 * page list it leaves behind.
 */
#include "pdf/ambxpdf/writer/pdf_import.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace pdf {

namespace {

constexpr size_t kMaxFileSize = static_cast<size_t>(ImportedPdf::fileLimit);
// These bounds end walks that a damaged or circular file could otherwise stretch: sections
// followed through Prev, steps up through Parent, and loads nested within loads.
constexpr int kMaxXrefSections = 256;
constexpr int kMaxParentHops = 64;
constexpr int kMaxLoadDepth = 24;
constexpr size_t kMaxPages = 100000;
constexpr size_t kMaxCopiedObjects = 200000;

bool isWhite(unsigned char c)
{
    return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A comment counts as white space up to its line end; the line end itself is taken by the next
// turn of the loop.
void skipWhite(std::string_view d, size_t& pos)
{
    while (pos < d.size()) {
        if (isWhite(static_cast<unsigned char>(d[pos]))) {
            ++pos;
        } else if (d[pos] == '%') {
            while (pos < d.size() && d[pos] != '\n' && d[pos] != '\r')
                ++pos;
        } else {
            break;
        }
    }
}

// Stops after 15 digits, so the sum cannot overflow 64 bits; further digits are left at pos for
// the caller. With no digit at pos it returns false, n is 0 and pos has not moved.
bool readUnsigned(std::string_view d, size_t& pos, uint64_t& n)
{
    const size_t start = pos;
    n = 0;
    while (pos < d.size() && isDigit(d[pos]) && pos - start < 15)
        n = n * 10 + static_cast<uint64_t>(d[pos++] - '0');
    return pos > start;
}

// The test of pos comes first because substr throws when it starts beyond the end.
bool startsWith(std::string_view d, size_t pos, std::string_view word)
{
    return pos <= d.size() && d.substr(pos, word.size()) == word;
}

// "n g obj" at pos: the numbers, and pos moved past "obj".
bool readObjectHeader(std::string_view d, size_t& pos, uint64_t& number, uint64_t& generation)
{
    // pos moves even when the header turns out to be wrong, so callers pass a copy of the offset
    // they still need.
    skipWhite(d, pos);
    if (!readUnsigned(d, pos, number))
        return false;
    skipWhite(d, pos);
    if (!readUnsigned(d, pos, generation))
        return false;
    skipWhite(d, pos);
    if (!startsWith(d, pos, "obj"))
        return false;
    pos += 3;
    return true;
}

// Gives the fallback for a missing value, a non-number, a negative number or one above 1e15, which
// keeps the cast in range. A fraction is cut off. Callers choose a fallback that their next test
// refuses, or one that is a sensible default.
uint64_t numberOf(const PdfValue* v, uint64_t fallback)
{
    if (!v || !v->isNumber() || v->number < 0 || v->number > 1e15)
        return fallback;
    return static_cast<uint64_t>(v->number);
}

// Walks the header of an object stream: its /N pairs of object number and offset (from
// /First), stopping at the first pair that is not two numbers or when `visit` returns false.
// /N is bounded, so that a forged count cannot run the walk on; the content bounds it too.
template <class Visit>
void forEachStreamMember(const PdfValue& dictionary, std::string_view content, Visit visit)
{
    const uint64_t count = std::min<uint64_t>(numberOf(dictionary.find("N"), 0), 1000000);
    size_t pos = 0;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t member = 0, offset = 0;
        skipWhite(content, pos);
        if (!readUnsigned(content, pos, member))
            return;
        skipWhite(content, pos);
        if (!readUnsigned(content, pos, offset))
            return;
        // The visitor gets the position of the pair, counted from 0, which is what a type 2
        // cross-reference entry stores as its index.
        if (!visit(i, member, offset))
            return;
    }
}

// PDFDocEncoding codes 0x80-0xA0 that differ from Latin-1.
constexpr char32_t kPdfDoc80[33] = {
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212,
    0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141,
    0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0xFFFD, 0x20AC};

// The first bytes decide the encoding: FE FF means big-endian UTF-16, EF BB BF means UTF-8 that is
// passed on without its mark, and anything else is read byte by byte as PDFDocEncoding. An odd
// last byte of UTF-16 is dropped.
std::string textStringToUtf8(const std::string& s)
{
    std::string out;
    if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xFE &&
        static_cast<unsigned char>(s[1]) == 0xFF) {
        for (size_t i = 2; i + 1 < s.size(); i += 2) {
            char32_t u = static_cast<char32_t>(static_cast<unsigned char>(s[i]) << 8 |
                                               static_cast<unsigned char>(s[i + 1]));
            // A high surrogate joins with the low one after it: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600, and the extra step of i passes over the second half.
            if (u >= 0xD800 && u < 0xDC00 && i + 3 < s.size()) {
                const char32_t lo =
                    static_cast<char32_t>(static_cast<unsigned char>(s[i + 2]) << 8 |
                                          static_cast<unsigned char>(s[i + 3]));
                if (lo >= 0xDC00 && lo < 0xE000) {
                    u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                    i += 2;
                }
            }
            // What is still a surrogate here had no partner, and becomes the replacement
            // character, since UTF-8 has no form for it.
            if (u >= 0xD800 && u < 0xE000)
                u = 0xFFFD;
            vb::appendUtf8(out, u);
        }
        return out;
    }
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return s.substr(3);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        vb::appendUtf8(out,
                       c >= 0x80 && c <= 0xA0 ? kPdfDoc80[c - 0x80] : static_cast<char32_t>(c));
    }
    return out;
}

} // namespace

// ---- opening ----------------------------------------------------------------------------

ImportedPdf ImportedPdf::fromFile(const std::string& path)
{
    // Read through the file layer (never through a link, below a held folder through it), and
    // never more than the bound: a file that grows past it after its length was looked at is
    // cut there, and refused.
    vb::Err err;
    const long long size = vb::fileLength(err, path);
    if (err) {
        err.dismiss("told in the document's failure, naming the file");
        ImportedPdf doc;
        doc.fail(ImportError::Unreadable, "cannot open " + path);
        return doc;
    }
    if (size < 0 || static_cast<uint64_t>(size) > kMaxFileSize) {
        ImportedPdf doc;
        doc.fail(ImportError::Unreadable, "file too large or unreadable: " + path);
        return doc;
    }
    // One byte more than the length is asked for, so a file that has grown gives size + 1 bytes
    // and one that has shrunk gives fewer; both fail the comparison below.
    std::string bytes = vb::readFileRange(err, path, 0, static_cast<size_t>(size) + 1);
    if (err || bytes.size() != static_cast<size_t>(size)) {
        if (err)
            err.dismiss("told in the document's failure, naming the file");
        ImportedPdf doc;
        doc.fail(ImportError::Unreadable, "cannot read " + path);
        return doc;
    }
    return fromBytes(std::move(bytes));
}

ImportedPdf ImportedPdf::unreadable(std::string why)
{
    ImportedPdf doc;
    doc.fail(ImportError::Unreadable, std::move(why));
    return doc;
}

// The bytes go into data_ before index() runs, because the cross-reference entries are offsets
// into it. The document is returned whether or not indexing succeeded; a failure is recorded in
// it.
ImportedPdf ImportedPdf::fromBytes(std::string bytes)
{
    ImportedPdf doc;
    doc.data_ = std::move(bytes);
    doc.index();
    return doc;
}

// Marks the whole document as failed, in contrast to failCopy(), which concerns one copy.
bool ImportedPdf::fail(ImportError error, std::string text)
{
    error_ = error;
    errorText_ = std::move(text);
    return false;
}

// Sets the text alone and leaves error_ as it was, so one page that cannot be copied does not turn
// the document into a failed one. The result is false so that copyPage() can return the call
// directly.
bool ImportedPdf::failCopy(std::string text)
{
    errorText_ = std::move(text);
    return false;
}

void ImportedPdf::index()
{
    const std::string_view d = data_;
    // The header may stand anywhere in the first 1024 bytes. Offsets in the file are still counted
    // from the first byte of the data, not from the header.
    const size_t header = d.substr(0, 1024).find("%PDF-");
    if (header == std::string_view::npos) {
        fail(ImportError::NotPdf, "no PDF header");
        return;
    }
    // At most three characters are taken: "%PDF-1.7" gives version_ "1.7", and the digit after the
    // point gives level_ 7 - 3 = 4.
    size_t v = header + 5;
    while (v < d.size() && v < header + 8 && (isDigit(d[v]) || d[v] == '.'))
        version_ += d[v++];
    if (header + 7 < d.size() && isDigit(d[header + 7]))
        level_ = d[header + 7] - '0' - 3;

    bool haveXref = false;
    // The last "startxref" counts, and just when it begins within the final 2048 bytes; one
    // further up is not trusted to describe the end of the file.
    const size_t tailStart = d.size() > 2048 ? d.size() - 2048 : 0;
    const size_t sx = d.rfind("startxref");
    if (sx != std::string_view::npos && sx >= tailStart) {
        size_t pos = sx + 9;
        skipWhite(d, pos);
        uint64_t offset = 0;
        if (readUnsigned(d, pos, offset) && offset < d.size())
            haveXref = readXrefChain(static_cast<size_t>(offset));
    }
    // A chain that was read but gave no Root also leads to the reconstruction. That adds to what
    // the chain has put into xref_ and does not start afresh.
    if (!haveXref || !trailer_.find("Root"))
        reconstructXref();
    // Objects read while the sections were still being gathered may come from stale offsets.
    cache_.clear();
    // Decoded object streams are dropped for the same reason. xref_ is not changed after this
    // point, so what is cached from here on stays valid.
    objectStreams_.clear();
    // Tested before Root, so that an encrypted file is reported as encrypted even if its catalog
    // is also missing.
    if (trailer_.find("Encrypt")) {
        fail(ImportError::Encrypted, "the file is encrypted");
        return;
    }
    if (!trailer_.find("Root")) {
        fail(ImportError::Damaged, "no document catalog");
        return;
    }
    walkPages();
}

// ---- cross-reference sections -----------------------------------------------------------

bool ImportedPdf::readXrefChain(size_t offset)
{
    // Sections are visited from the newest back through Prev, and an entry already in xref_ is
    // kept, so the newest description of an object wins. The set of visited offsets ends a chain
    // that returns to itself. The result is true once one section was read, even if an older one
    // fails.
    std::set<size_t> seen;
    bool any = false;
    size_t off = offset;
    for (int hops = 0; hops < kMaxXrefSections; ++hops) {
        if (off >= data_.size() || !seen.insert(off).second)
            break;
        size_t pos = off;
        skipWhite(data_, pos);
        PdfValue trailer;
        if (startsWith(data_, pos, "xref")) {
            pos += 4;
            if (!readXrefTable(pos, trailer))
                return any;
            // A hybrid file: the cross-reference stream of the same section comes next.
            const uint64_t stm = numberOf(trailer.find("XRefStm"), 0);
            if (stm > 0 && stm < data_.size() && seen.insert(static_cast<size_t>(stm)).second) {
                // The stream adds entries to xref_, but its dictionary is discarded: the trailer
                // keys and Prev of this section come from the table's trailer.
                PdfValue ignored;
                readXrefStream(static_cast<size_t>(stm), ignored);
            }
        } else if (!readXrefStream(pos, trailer)) {
            return any;
        }
        any = true;
        // The newest trailer that has a key gives it.
        for (const char* key : {"Root", "Info", "Encrypt", "ID", "Size"})
            if (!trailer_.find(key))
                if (const PdfValue* v = trailer.find(key)) {
                    trailer_.kind = PdfValue::Kind::Dictionary;
                    trailer_.set(key, *v);
                }
        const PdfValue* prev = trailer.find("Prev");
        if (!prev || !prev->isNumber() || prev->number < 0)
            break;
        // An offset beyond what numberOf() accepts becomes the file size, which the test at the
        // top of the loop refuses.
        off = static_cast<size_t>(numberOf(prev, data_.size()));
    }
    return any;
}

// Reads subsections, each a line such as "0 6" (first number, count) followed by its entries,
// until the trailer keyword. pos must stand just after "xref". Entries taken before a malformed
// line remain in xref_ when this returns false.
bool ImportedPdf::readXrefTable(size_t& pos, PdfValue& trailer)
{
    const std::string_view d = data_;
    for (;;) {
        skipWhite(d, pos);
        if (startsWith(d, pos, "trailer")) {
            pos += 7;
            return parsePdfValue(d, pos, trailer) && trailer.isDictionary();
        }
        uint64_t first = 0, count = 0;
        if (!readUnsigned(d, pos, first))
            return false;
        while (pos < d.size() && (d[pos] == ' ' || d[pos] == '\t'))
            ++pos;
        if (!readUnsigned(d, pos, count))
            return false;
        // A count that the remaining bytes could not hold at 17 bytes an entry is refused: with
        // 1700 bytes left, the most is 101. The other two tests keep the object numbers below
        // within 32 bits.
        if (count > (d.size() - pos) / 17 + 1 || first > 0xFFFFFFFFu || first + count > 0xFFFFFFFFu)
            return false;
        for (uint64_t i = 0; i < count; ++i) {
            skipWhite(d, pos);
            uint64_t offset = 0, generation = 0;
            if (!readUnsigned(d, pos, offset))
                return false;
            while (pos < d.size() && d[pos] == ' ')
                ++pos;
            if (!readUnsigned(d, pos, generation))
                return false;
            while (pos < d.size() && d[pos] == ' ')
                ++pos;
            if (pos >= d.size() || (d[pos] != 'n' && d[pos] != 'f'))
                return false;
            const bool inUse = d[pos++] == 'n';
            const auto number = static_cast<uint32_t>(first + i);
            // Number 0 is not a real object, and a number already present came from a newer
            // section. The test stands after the entry has been parsed, so that pos is past it in
            // either case.
            if (number == 0 || xref_.count(number))
                continue;
            XrefEntry e;
            // Free entries are kept as free, so an older section does not bring the object back.
            if (inUse && offset > 0 && offset < d.size()) {
                e.type = 1;
                e.offset = offset;
            }
            xref_[number] = e;
        }
    }
}

// The section is itself an object, "n g obj" with a stream of fixed-width binary rows. trailer is
// set on success alone, and receives the stream's dictionary.
bool ImportedPdf::readXrefStream(size_t pos, PdfValue& trailer)
{
    uint64_t number = 0, generation = 0;
    size_t p = pos;
    if (!readObjectHeader(data_, p, number, generation) || number == 0 || number > 0xFFFFFFFFu)
        return false;
    // Loaded by offset and not through objectAt(), because xref_ may not list this object yet. A
    // Length given by reference can still go through the cache while the map is incomplete.
    const std::unique_ptr<Object> obj = loadAtOffset(static_cast<uint32_t>(number), pos, 0);
    if (!obj || !obj->hasStream || !obj->value.find("Type") ||
        !obj->value.find("Type")->isName("XRef"))
        return false;
    const PdfValue& dict = obj->value;
    const PdfValue* w = dict.find("W");
    if (!w || !w->isArray() || w->items.size() < 3)
        return false;
    size_t widths[3];
    for (int i = 0; i < 3; ++i) {
        // A width that is missing or not a usable number becomes 99 and fails the next test. At 8
        // bytes or less a field fits into 64 bits.
        widths[i] = static_cast<size_t>(numberOf(&w->items[static_cast<size_t>(i)], 99));
        if (widths[i] > 8)
            return false;
    }
    const size_t row = widths[0] + widths[1] + widths[2];
    // Rows of no bytes would never use up the data, and the loop below would run for as long as
    // the declared count says.
    if (row == 0)
        return false;
    std::string rows;
    if (!decodeStreamData(dict, obj->stream, rows))
        return false;
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    const uint64_t size = numberOf(dict.find("Size"), 0);
    if (const PdfValue* index = dict.find("Index"); index && index->isArray()) {
        for (size_t i = 0; i + 1 < index->items.size(); i += 2)
            ranges.emplace_back(numberOf(&index->items[i], 0), numberOf(&index->items[i + 1], 0));
    } else {
        // Without Index the rows describe the objects from 0 up to Size.
        ranges.emplace_back(0, size);
    }
    size_t at = 0;
    // Takes the next big-endian field and moves `at`, so the three fields of a row must be read in
    // order. With widths 1, 2, 1 the row 01 02 10 00 gives type 1, offset 0x0210 = 528 and
    // generation 0. A width of 0 takes no bytes and gives the default, which for the type is 1.
    auto field = [&](size_t width, uint64_t fallback) {
        if (width == 0)
            return fallback;
        uint64_t v = 0;
        for (size_t k = 0; k < width; ++k)
            v = (v << 8) | static_cast<unsigned char>(rows[at++]);
        return v;
    };
    for (const auto& [start, count] : ranges) {
        for (uint64_t k = 0; k < count; ++k) {
            // Checks the whole row at once, so the field reads need no test of their own. It ends
            // this range; `at` stays put, so a later range stops here as well.
            if (at + row > rows.size())
                break;
            const uint64_t type = field(widths[0], 1);
            const uint64_t f2 = field(widths[1], 0);
            const uint64_t f3 = field(widths[2], 0);
            const uint64_t n = start + k;
            // The row has been consumed by now, so skipping it keeps the following rows aligned.
            if (n == 0 || n > 0xFFFFFFFFu || xref_.count(static_cast<uint32_t>(n)))
                continue;
            XrefEntry e;
            if (type == 1 && f2 > 0 && f2 < data_.size()) {
                e.type = 1;
                e.offset = f2;
            } else if (type == 2 && f2 > 0 && f2 <= 0xFFFFFFFFu) {
                // For type 2 the offset member holds the number of the object stream, not a
                // position in the file, and index is the place within that stream. A row of
                // another type, or with a value out of range, is recorded as free.
                e.type = 2;
                e.offset = f2;
                e.index = static_cast<uint32_t>(std::min<uint64_t>(f3, 0xFFFFFFFFu));
            }
            xref_[static_cast<uint32_t>(n)] = e;
        }
    }
    trailer = dict;
    return true;
}

// Finds objects without a cross-reference table, by looking for "obj" and reading backwards. The
// flag makes it run once; the result serves both the reconstruction and loadObject().
void ImportedPdf::scanObjects() const
{
    if (scannedBuilt_)
        return;
    scannedBuilt_ = true;
    const std::string_view d = data_;
    for (size_t at = d.find("obj"); at != std::string_view::npos; at = d.find("obj", at + 3)) {
        if (at + 3 < d.size() && !isWhite(static_cast<unsigned char>(d[at + 3])) &&
            d[at + 3] != '<' && d[at + 3] != '[' && d[at + 3] != '/')
            continue; // "object", "objstm"...
        size_t p = at;
        auto back = [&](bool digits) {
            const size_t end = p;
            while (p > 0 &&
                   (digits ? isDigit(d[p - 1]) : isWhite(static_cast<unsigned char>(d[p - 1]))))
                --p;
            return p < end;
        };
        // Steps back over white space, generation, white space and number. For "12 0 obj" at
        // offset 100, p goes from 105 to 104, 103, 102 and 100, and object 12 is recorded at 100.
        // "endobj" fails at the first step, as no white space precedes its "obj".
        if (!back(false) || !back(true) || !back(false) || !back(true))
            continue;
        // The number must begin the file or follow white space, so digits at the tail of another
        // word are not taken for an object.
        if (p > 0 && !isWhite(static_cast<unsigned char>(d[p - 1])))
            continue;
        size_t q = p;
        uint64_t number = 0;
        readUnsigned(d, q, number);
        if (number > 0 && number <= 0xFFFFFFFFu)
            scanned_[static_cast<uint32_t>(number)] = p; // later ones win
    }
}

void ImportedPdf::reconstructXref()
{
    scanObjects();
    for (const auto& [number, offset] : scanned_) {
        auto it = xref_.find(number);
        // The scan fills gaps and replaces free entries, but leaves an offset that the sections
        // gave. These entries must exist before the loop further down, which loads the objects
        // through xref_.
        if (it == xref_.end() || it->second.type == 0)
            xref_[number] = XrefEntry{1, offset, 0};
    }
    // Objects inside object streams, and the trailer keys from the last trailer dictionary or
    // cross-reference stream, or failing those the catalog itself.
    PdfValue found;
    found.kind = PdfValue::Kind::Dictionary;
    for (size_t at = data_.find("trailer"); at != std::string::npos;
         at = data_.find("trailer", at + 7)) {
        size_t pos = at + 7;
        PdfValue t;
        // Later trailers overwrite earlier ones, so the last one in the file that names a Root
        // remains.
        if (parsePdfValue(data_, pos, t) && t.isDictionary() && t.find("Root"))
            found = t;
    }
    // The scan is complete, so the loads made here do not change scanned_ while it is being
    // walked.
    for (const auto& [number, offset] : scanned_) {
        const Object* obj = objectAt(number, 0);
        if (!obj || !obj->value.isDictionary())
            continue;
        const PdfValue* type = obj->value.find("Type");
        if (!type)
            continue;
        if (type->isName("XRef") && obj->value.find("Root") && !found.find("Root"))
            found = obj->value;
        if (type->isName("Catalog") && !found.find("Root"))
            found.set("Root", PdfValue::makeReference(number));
        if (type->isName("ObjStm") && obj->hasStream) {
            std::string content;
            if (!decodeStreamData(obj->value, obj->stream, content))
                continue;
            const auto stream = number; // a structured binding is not captured by every compiler
            forEachStreamMember(obj->value, content, [&](uint64_t i, uint64_t member, uint64_t) {
                if (member == 0 || member > 0xFFFFFFFFu)
                    return true;
                auto it = xref_.find(static_cast<uint32_t>(member));
                // An object that has a usable entry keeps it, so one found directly in the file is
                // preferred to a copy inside an object stream.
                if (it == xref_.end() || it->second.type == 0)
                    xref_[static_cast<uint32_t>(member)] =
                        XrefEntry{2, stream, static_cast<uint32_t>(i)};
                return true;
            });
        }
    }
    // Keys that the chain already supplied stand; the reconstruction gives just those that are
    // absent.
    for (const char* key : {"Root", "Info", "Encrypt", "ID"})
        if (!trailer_.find(key))
            if (const PdfValue* v = found.find(key)) {
                trailer_.kind = PdfValue::Kind::Dictionary;
                trailer_.set(key, *v);
            }
}

// ---- objects ----------------------------------------------------------------------------

std::unique_ptr<ImportedPdf::Object> ImportedPdf::loadAtOffset(uint32_t number, size_t offset,
                                                               int depth) const
{
    const std::string_view d = data_;
    size_t pos = offset;
    uint64_t n = 0, g = 0;
    // The number at the offset must be the one asked for. A table with shifted offsets is noticed
    // here, and loadObject() then turns to the scan.
    if (!readObjectHeader(d, pos, n, g) || n != number)
        return nullptr;
    auto obj = std::make_unique<Object>();
    if (!parsePdfValue(d, pos, obj->value))
        return nullptr;
    size_t after = pos;
    skipWhite(d, after);
    if (!obj->value.isDictionary() || !startsWith(d, after, "stream"))
        return obj;
    // The line end after the keyword is not data. CR LF is tried first, so that its LF does not
    // end up as the first byte of the stream.
    size_t start = after + 6;
    if (startsWith(d, start, "\r\n"))
        start += 2;
    else if (start < d.size() && (d[start] == '\n' || d[start] == '\r'))
        ++start;
    // The declared length, when it leads to "endstream"; otherwise the keyword is sought.
    uint64_t length = UINT64_MAX;
    if (const PdfValue* len = obj->value.find("Length")) {
        if (len->isNumber()) {
            length = numberOf(len, UINT64_MAX);
        } else if (len->isReference() && len->objectNumber != number) {
            const Object* lo = objectAt(len->objectNumber, depth + 1);
            if (lo)
                length = numberOf(&lo->value, UINT64_MAX);
        }
    }
    bool declared = false;
    // start cannot exceed the size, because "stream" was matched before it, so the subtraction
    // does not wrap. Comparing this way also avoids adding an unchecked length to start.
    if (length != UINT64_MAX && length <= d.size() - start) {
        size_t end = start + static_cast<size_t>(length);
        skipWhite(d, end);
        declared = startsWith(d, end, "endstream");
    }
    if (declared) {
        obj->stream.assign(d.substr(start, static_cast<size_t>(length)));
    } else {
        // Without a usable length the data runs to the next "endstream", or to the end of the file
        // if there is none. One line end before the keyword is taken off: LF first, then a CR in
        // front of it.
        size_t end = d.find("endstream", start);
        if (end == std::string_view::npos)
            end = d.size();
        if (end > start && d[end - 1] == '\n')
            --end;
        if (end > start && d[end - 1] == '\r')
            --end;
        obj->stream.assign(d.substr(start, end - start));
    }
    obj->hasStream = true;
    return obj;
}

std::unique_ptr<ImportedPdf::Object>
ImportedPdf::loadFromObjectStream(uint32_t number, const XrefEntry& entry, int depth) const
{
    const auto streamNumber = static_cast<uint32_t>(entry.offset);
    if (streamNumber == number)
        return nullptr;
    // The decoded content is kept by stream number, so a stream with many members is decoded once.
    // A stream that cannot be loaded or decoded is remembered as empty content, which gives no
    // object below.
    auto it = objectStreams_.find(streamNumber);
    if (it == objectStreams_.end()) {
        const Object* stm = objectAt(streamNumber, depth + 1);
        std::string content;
        if (!stm || !stm->hasStream || !decodeStreamData(stm->value, stm->stream, content))
            content.clear();
        it = objectStreams_.emplace(streamNumber, std::move(content)).first;
    }
    const std::string& content = it->second;
    const Object* stm = objectAt(streamNumber, depth + 1);
    if (content.empty() || !stm)
        return nullptr;
    // The offsets in the header count from First. A missing First becomes UINT64_MAX and is
    // refused here.
    const uint64_t first = numberOf(stm->value.find("First"), UINT64_MAX);
    if (first >= content.size())
        return nullptr;
    // The member at the entry's index; else the first member of that number.
    uint64_t found = UINT64_MAX;
    forEachStreamMember(stm->value, content, [&](uint64_t i, uint64_t member, uint64_t offset) {
        if (member == number && (i == entry.index || found == UINT64_MAX)) {
            found = offset;
            if (i == entry.index)
                return false;
        }
        return true;
    });
    // Neither number exceeds 1e15, so their sum cannot overflow before it is compared with the
    // size.
    if (found == UINT64_MAX || first + found >= content.size())
        return nullptr;
    auto obj = std::make_unique<Object>();
    size_t at = static_cast<size_t>(first + found);
    if (!parsePdfValue(content, at, obj->value))
        return nullptr;
    return obj;
}

// Tries the cross-reference entry first and the scan second. An object listed as free is absent on
// purpose, and is not searched for in the file.
std::unique_ptr<ImportedPdf::Object> ImportedPdf::loadObject(uint32_t number, int depth) const
{
    auto it = xref_.find(number);
    std::unique_ptr<Object> obj;
    if (it != xref_.end()) {
        if (it->second.type == 1)
            obj = loadAtOffset(number, static_cast<size_t>(it->second.offset), depth);
        else if (it->second.type == 2)
            obj = loadFromObjectStream(number, it->second, depth);
        else
            return nullptr; // free
    }
    if (!obj) {
        // A wrong offset in the table: the object where a scan of the file finds it.
        scanObjects();
        // The scan's offset is skipped when it is the one that has just failed.
        auto s = scanned_.find(number);
        if (s != scanned_.end() &&
            (it == xref_.end() || it->second.type != 1 || s->second != it->second.offset))
            obj = loadAtOffset(number, s->second, depth);
    }
    return obj;
}

// Every load by number passes through here. The result is cached even when it is null, so a broken
// object is not parsed again. The pointer belongs to cache_ and stays valid while other objects
// are loaded, as the map owns each object separately.
const ImportedPdf::Object* ImportedPdf::objectAt(uint32_t number, int depth) const
{
    if (number == 0 || depth > kMaxLoadDepth)
        return nullptr;
    if (auto it = cache_.find(number); it != cache_.end())
        return it->second.get();
    // Breaks circles. If object 5 has the Length 6 0 R and object 6 is a stream with the Length 5
    // 0 R, the second request for 5 gets null, and the data of 6 is then found by its keyword.
    if (loading_.count(number))
        return nullptr;
    loading_.insert(number);
    std::unique_ptr<Object> obj = loadObject(number, depth);
    loading_.erase(number);
    return (cache_[number] = std::move(obj)).get();
}

const ImportedPdf::Object* ImportedPdf::object(uint32_t number) const
{
    return objectAt(number, 0);
}

// Follows a chain of up to 8 references and returns a copy. A missing object or a longer chain
// gives null. Values inside an array or dictionary stay references, so callers resolve the ones
// they read.
PdfValue ImportedPdf::resolve(const PdfValue& value) const
{
    const PdfValue* v = &value;
    for (int hops = 0; hops < 8 && v->isReference(); ++hops) {
        const Object* obj = objectAt(v->objectNumber, 0);
        if (!obj)
            return PdfValue{};
        v = &obj->value;
    }
    return v->isReference() ? PdfValue{} : *v;
}

bool ImportedPdf::decodedStream(uint32_t number, std::string& out) const
{
    const Object* obj = objectAt(number, 0);
    out.clear();
    if (!obj || !obj->hasStream)
        return false;
    return decodeStreamData(obj->value, obj->stream, out);
}

// ---- pages and information --------------------------------------------------------------

void ImportedPdf::walkPages()
{
    // index() has made sure of Root before the call, so the pointer is not null. The tree is
    // walked with an explicit stack, and its depth does not load the call stack.
    const PdfValue root = resolve(*trailer_.find("Root"));
    const PdfValue* pagesRef = root.find("Pages");
    if (!pagesRef || !pagesRef->isReference())
        return;
    std::vector<uint32_t> stack{pagesRef->objectNumber};
    std::set<uint32_t> visited;
    while (!stack.empty() && pages_.size() < kMaxPages && visited.size() < kMaxPages * 2) {
        const uint32_t number = stack.back();
        stack.pop_back();
        if (!visited.insert(number).second)
            continue; // a tree that holds itself
        const Object* node = objectAt(number, 0);
        if (!node || !node->value.isDictionary())
            continue;
        const PdfValue* type = node->value.find("Type");
        const PdfValue kids =
            node->value.find("Kids") ? resolve(*node->value.find("Kids")) : PdfValue{};
        // A node without a Type is judged by its shape: with a Kids array it is a branch,
        // otherwise a page.
        const bool isPage = type ? type->isName("Page") : !kids.isArray();
        if (isPage) {
            pages_.push_back(number);
            continue;
        }
        if (type && !type->isName("Pages"))
            continue;
        // Pushed in reverse so that they are popped in document order: Kids 4, 7, 9 go in as 9, 7,
        // 4 and page 4 comes out first.
        for (auto it = kids.items.rbegin(); it != kids.items.rend(); ++it)
            if (it->isReference())
                stack.push_back(it->objectNumber);
    }
}

// Pages count from 1. Outside the range the result is 0, which objectAt() treats as no object.
uint32_t ImportedPdf::pageObject(int page) const
{
    return page >= 1 && page <= pageCount() ? pages_[static_cast<size_t>(page - 1)] : 0;
}

// Looks in the page first and then in each Parent, so the nearest value wins. A key that is
// present ends the search even if its reference leads nowhere; the result is then a null value,
// not nullopt.
std::optional<PdfValue> ImportedPdf::inherited(int page, std::string_view key) const
{
    uint32_t number = pageObject(page);
    std::set<uint32_t> visited;
    for (int hops = 0; number != 0 && hops < kMaxParentHops && visited.insert(number).second;
         ++hops) {
        const Object* node = objectAt(number, 0);
        if (!node)
            break;
        if (const PdfValue* v = node->value.find(key))
            return resolve(*v);
        const PdfValue* parent = node->value.find("Parent");
        number = parent && parent->isReference() ? parent->objectNumber : 0;
    }
    return std::nullopt;
}

std::optional<std::array<double, 4>> ImportedPdf::pageBox(int page, std::string_view key) const
{
    const std::optional<PdfValue> box = inherited(page, key);
    if (!box || !box->isArray() || box->items.size() < 4)
        return std::nullopt;
    std::array<double, 4> r{};
    for (size_t i = 0; i < 4; ++i) {
        const PdfValue v = resolve(box->items[i]);
        if (!v.isNumber())
            return std::nullopt;
        r[i] = v.number;
    }
    // The corners may be given in any order: 612 792 0 0 becomes 0 0 612 792, so width and height
    // do not come out negative.
    if (r[0] > r[2])
        std::swap(r[0], r[2]);
    if (r[1] > r[3])
        std::swap(r[1], r[3]);
    return r;
}

std::string ImportedPdf::info(std::string_view key) const
{
    const PdfValue* infoRef = trailer_.find("Info");
    if (!infoRef)
        return {};
    const PdfValue dict = resolve(*infoRef);
    const PdfValue* v = dict.find(key);
    if (!v)
        return {};
    const PdfValue s = resolve(*v);
    return s.kind == PdfValue::Kind::String ? textStringToUtf8(s.text) : std::string{};
}

// ---- copying a page ---------------------------------------------------------------------

bool ImportedPdf::renumber(PdfValue& value, ImportSink& sink, std::vector<uint32_t>& queue,
                           int depth)
{
    // Rewrites the references in a value, in place, to the sink's numbers. It goes down into
    // arrays and dictionaries but not through references; those are put in the queue for
    // copyPage(). The limit bounds the nesting of a single value.
    if (depth > 80)
        return false;
    switch (value.kind) {
    case PdfValue::Kind::Reference: {
        const uint32_t n = value.objectNumber;
        // copyPage() does not empty this map, so a font shared with a page copied earlier keeps
        // its number and is not written twice. The numbers belong to the sink that gave them, so
        // further pages must go to the same sink.
        if (auto it = newNumbers_.find(n); it != newNumbers_.end()) {
            value = PdfValue::makeReference(static_cast<uint32_t>(it->second));
            return true;
        }
        const Object* obj = objectAt(n, 0);
        const PdfValue* type = obj ? obj->value.find("Type") : nullptr;
        // A missing object reads as null; pages and page-tree nodes are not carried along
        // (they would bring the whole source document).
        if (!obj || (type && (type->isName("Page") || type->isName("Pages")))) {
            value = PdfValue{};
            return true;
        }
        if (copiedCount_ >= kMaxCopiedObjects)
            return false;
        ++copiedCount_;
        const int out = sink.newObjectNumber();
        // Recorded before the object is written, so that objects referring to each other find the
        // number already there and the copy comes to an end.
        newNumbers_[n] = out;
        queue.push_back(n);
        value = PdfValue::makeReference(static_cast<uint32_t>(out));
        return true;
    }
    case PdfValue::Kind::Array:
        for (auto& item : value.items)
            if (!renumber(item, sink, queue, depth + 1))
                return false;
        return true;
    case PdfValue::Kind::Dictionary:
        for (auto& entry : value.entries)
            if (!renumber(entry.second, sink, queue, depth + 1))
                return false;
        return true;
    default:
        return true;
    }
}

// Fills the form with the size, the content and the resources, and writes to the sink the objects
// that the resources reach. The page object itself is not written; the caller gets its parts in
// the form.
bool ImportedPdf::copyPage(int page, ImportSink& sink, ImportedPageForm& form)
{
    if (!ok())
        return failCopy(errorText_.empty() ? "the file cannot be read" : errorText_);
    const uint32_t pageNumber = pageObject(page);
    if (pageNumber == 0)
        return failCopy("no page " + std::to_string(page));
    const Object* pageObj = objectAt(pageNumber, 0);
    if (!pageObj)
        return failCopy("page object cannot be read");

    form = ImportedPageForm{};
    // The fallback is A4 in points: 210 by 297 mm at 72 points to the inch.
    form.mediaBox =
        pageBox(page, "MediaBox").value_or(std::array<double, 4>{0, 0, 595.276, 841.89});
    form.width = form.mediaBox[2] - form.mediaBox[0];
    form.height = form.mediaBox[3] - form.mediaBox[1];

    // Content: one stream as stored, several decoded and joined.
    std::vector<uint32_t> parts;
    if (const PdfValue* contents = pageObj->value.find("Contents")) {
        PdfValue list = *contents;
        // Contents may refer to a stream or to an array of streams. If the target cannot be read,
        // list stays a reference, no part is added and the content remains empty.
        if (list.isReference()) {
            const Object* target = objectAt(list.objectNumber, 0);
            if (target && target->hasStream)
                parts.push_back(list.objectNumber);
            else if (target)
                list = target->value;
        }
        if (list.isArray())
            for (const auto& item : list.items)
                if (item.isReference())
                    parts.push_back(item.objectNumber);
    }
    if (parts.size() == 1) {
        const Object* c = objectAt(parts[0], 0);
        if (!c || !c->hasStream)
            return failCopy("content stream cannot be read");
        // The stored bytes are passed on undecoded, so the filter and its parameters must go with
        // them.
        form.content = c->stream;
        if (const PdfValue* f = c->value.find("Filter")) {
            const PdfValue filter = resolve(*f);
            if (!filter.isNull())
                form.filter = serializePdfValue(filter);
        }
        if (const PdfValue* p = c->value.find("DecodeParms")) {
            PdfValue parms = resolve(*p);
            // The values are written out as text for another document, where the source's object
            // numbers mean nothing, so references inside the parameters are replaced by what they
            // point to.
            for (auto& item : parms.items)
                item = resolve(item);
            for (auto& entry : parms.entries)
                entry.second = resolve(entry.second);
            if (!parms.isNull())
                form.decodeParms = serializePdfValue(parms);
        }
    } else {
        for (size_t i = 0; i < parts.size(); ++i) {
            const Object* c = objectAt(parts[i], 0);
            if (!c || !c->hasStream)
                continue;
            std::string decoded;
            if (!decodeStreamData(c->value, c->stream, decoded))
                return failCopy("content stream " + std::to_string(parts[i]) +
                                " cannot be decoded");
            // Keeps tokens apart at the seam: a part ending in "10" and one beginning with "20 m"
            // would otherwise read as "1020 m".
            if (!form.content.empty())
                form.content += '\n';
            form.content += decoded;
        }
    }

    // Resources and everything they reference, each source object once.
    const std::optional<PdfValue> resources = inherited(page, "Resources");
    form.resourcesValue = resources && resources->isDictionary() ? *resources : PdfValue{};
    // Missing or unusable resources become an empty dictionary, so the form has one in either
    // case.
    form.resourcesValue.kind = PdfValue::Kind::Dictionary;
    std::vector<uint32_t> queue;
    if (!renumber(form.resourcesValue, sink, queue, 0))
        return failCopy("too many objects to copy");
    // The queue grows while it is being worked through, as renumber() appends what each object
    // refers to; hence the index and not an iterator.
    for (size_t next = 0; next < queue.size(); ++next) {
        const uint32_t source = queue[next];
        const int out = newNumbers_[source];
        const Object* obj = objectAt(source, 0);
        // A copy, because renumber() changes it in place and the cached object must keep the
        // source's numbers for later lookups.
        PdfValue value = obj ? obj->value : PdfValue{};
        const bool hasStream = obj && obj->hasStream;
        if (hasStream)
            value.erase("Length"); // written directly below: no length object needed
        if (!renumber(value, sink, queue, 0))
            return failCopy("too many objects to copy");
        // The count is that of the stored bytes, which are written unchanged with their Filter
        // entry still in the dictionary.
        if (hasStream)
            value.set("Length", PdfValue::makeNumber(static_cast<double>(obj->stream.size())));
        sink.writeObject(out, serializePdfValue(value), value, hasStream,
                         hasStream ? obj->stream : std::string{});
    }
    form.resources = serializePdfValue(form.resourcesValue);
    return true;
}

} // namespace pdf
