// Output layer: lines of the file, numbered objects and their cross-reference entries,
// streams, the number form and PDF strings.
//
// Invariant: every object number from 1 to lastObject is started exactly once before
// writeXrefAndTrailer runs; zzNewObj records the offset of its "obj" line in xrefEntries.
// Objects 1 to 3 and the page objects are numbered early and started later by EndDoc.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "platform/vb/files.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace pdf {

void PdfWriter::Impl::requireOpenFile() const
{
    if (!fileOpen)
        throw std::runtime_error("PdfWriter: no document is open");
}

void PdfWriter::Impl::zzOut(std::string_view text)
{
    requireOpenFile();
    out.append(text);
    out.push_back(LF);
}

// Number 0 takes the next free number; any other starts an object whose number was given out
// earlier. Entry 0 of xrefEntries stays unused, so the index is the object number.
int32_t PdfWriter::Impl::zzNewObj(int32_t number)
{
    requireOpenFile();
    if (number == 0)
        number = lastObject + 1;
    if (number > lastObject)
        lastObject = number;
    if (static_cast<int32_t>(xrefEntries.size()) <= lastObject)
        xrefEntries.resize(static_cast<size_t>(lastObject) + 1);
    char entry[32];
    // The offset must be taken before the "obj" line is written. An entry has to be exactly 20
    // bytes long: 10 + 1 + 5 + 1 + 1 characters, the CR here and the LF that zzOut adds.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n\r", out.size());
    xrefEntries[static_cast<size_t>(number)] = entry;
    zzOut(std::to_string(number) + " 0 obj");
    // Strings and streams written from here on are enciphered for this object number.
    currentObject = number;
    return number;
}

void PdfWriter::Impl::zzEndObj()
{
    zzOut("endobj");
}

// The caller must have opened the dictionary with "<<" and may have added entries; it is closed
// here. Object number 0 stands for the current object.
void PdfWriter::Impl::zzWriteStream(std::string data, int32_t objectNumber, std::string filter,
                                    int32_t length1)
{
    data = encodeStream(std::move(data), filter);
    // Encryption follows the filter because a reader deciphers first and decodes afterwards.
    // /Length is therefore the size after both steps, without the LF before "endstream".
    if (protectionOn)
        data = encryptFor(objectNumber == 0 ? currentObject : objectNumber, data);
    if (!filter.empty())
        zzOut("/Filter [" + filter + "]");
    if (length1 > 0)
        zzOut("/Length1 " + std::to_string(length1));
    // The stream goes straight into the document's bytes, not through a copy of its own.
    requireOpenFile();
    out += "/Length ";
    out += std::to_string(data.size());
    out += " >>";
    out += CR;
    out += "stream";
    out += LF;
    out += data;
    out += LF;
    out += "endstream";
    out += LF;
}

// The text becomes the data of a new stream object, not entries of its dictionary. The number is
// returned for references to it.
int32_t PdfWriter::Impl::zzWriteDict(std::string_view text)
{
    int32_t n = zzNewObj();
    zzOut("<<");
    zzWriteStream(std::string(text), 0, {}, 0);
    zzEndObj();
    return n;
}

void PdfWriter::Impl::zzNeedVersion(int32_t level)
{
    if (level > versionLevel)
        versionLevel = level;
}

void PdfWriter::Impl::flushToFile()
{
    vb::Err err;
    if (!vb::writeFile(err, fileName, out))
        throw std::runtime_error("PdfWriter: cannot write " + fileName + ": " + err.description());
}

void PdfWriter::Impl::writeXrefAndTrailer(int32_t infoObj, int32_t catalogObj, int32_t encryptObj)
{
    // startxref must point at the word "xref", so the offset is taken before anything is added.
    size_t xrefOffset = out.size();
    std::string head = "xref";
    head += LF;
    // The count includes object 0, the head of the free list, and so is one more than the last
    // number.
    head += "0 " + std::to_string(lastObject + 1);
    head += LF;
    head += "0000000000 65535 f";
    head += CR;
    zzOut(head);
    for (int32_t n = 1; n <= lastObject; ++n) {
        const std::string& entry = xrefEntries[static_cast<size_t>(n)];
        if (entry.empty())
            throw std::logic_error("PdfWriter: object " + std::to_string(n) + " never written");
        zzOut(entry);
    }
    std::string trailer = "trailer";
    trailer += LF;
    trailer += "<< /Size " + std::to_string(lastObject + 1) + " /Info " + std::to_string(infoObj) +
               " 0 R /Root " + std::to_string(catalogObj) + " 0 R";
    zzOut(trailer);
    if (protectionOn) {
        std::string id;
        static const char hex[] = "0123456789ABCDEF";
        // Two hex digits a byte, high half first: 0x3F becomes "3F". The unsigned type keeps the
        // shift from giving a negative index.
        for (unsigned char c : fileId) {
            id.push_back(hex[c >> 4]);
            id.push_back(hex[c & 15]);
        }
        zzOut("/Encrypt " + std::to_string(encryptObj) + " 0 R /ID [<" + id + "><" + id + ">]");
    }
    std::string tail = ">>";
    tail += LF;
    tail += "startxref";
    tail += LF;
    tail += std::to_string(xrefOffset);
    tail += LF;
    tail += "%%EOF";
    zzOut(tail);
    // Byte 7 is the last digit of "%PDF-1.x", so level 1 makes it 4 and level 2 makes it 5. Level
    // 0 leaves the header as written.
    if (versionLevel > 0)
        out[7] = static_cast<char>('0' + 3 + versionLevel);
}

void PdfWriter::Impl::closeDocument()
{
    closedFileSize = static_cast<int32_t>(out.size());
    // The document counts as closed before the write; if flushToFile throws, out still holds the
    // bytes.
    fileOpen = false;
    flushToFile();
    out.clear();
}

// ---- content and numbers ----

std::string* PdfWriter::Impl::contentTarget()
{
    // The innermost open content wins: an object before a tiling, a tiling before the page. With
    // none open, zzPutContent drops its line.
    if (inObject)
        return &objectBuffer;
    if (inTiling)
        return &tilingBuffer;
    if (pageOpen)
        return &pageBuffer;
    return nullptr;
}

void PdfWriter::Impl::zzPutContent(std::string_view line)
{
    std::string* const target = contentTarget();
    if (!target)
        return;
    target->push_back(CR);
    target->append(line);
}

std::string PdfWriter::Impl::zzNum(float value)
{
    return contentNumber(value);
}

std::string PdfWriter::Impl::zzUserNum(float value) const
{
    return zzNum(value * scaleFactor);
}

// ---- strings ----

void PdfWriter::Impl::appendEscaped(std::string& out, std::string_view text)
{
    // Runs without a character to escape, as nearly every text is whole, go in at once.
    size_t from = 0;
    // For "a(b" the run "a" goes in at the bracket, then the escape, and from moves past it; "b"
    // follows after the loop.
    for (size_t i = 0; i < text.size(); ++i) {
        const char* escape = nullptr;
        switch (text[i]) {
        case '\\':
            escape = "\\\\";
            break;
        case '(':
            escape = "\\(";
            break;
        case ')':
            escape = "\\)";
            break;
        // A bare CR in a literal string is read back as LF, which would change enciphered bytes.
        case CR:
            escape = "\\r";
            break;
        case LF:
            escape = "\\n";
            break;
        default:
            continue;
        }
        out.append(text.substr(from, i - from));
        out.append(escape);
        from = i + 1;
    }
    out.append(text.substr(from));
}

std::string PdfWriter::Impl::zzEscape(std::string_view text)
{
    std::string r;
    r.reserve(text.size());
    appendEscaped(r, text);
    return r;
}

// Enciphers before escaping, since cipher bytes may themselves be brackets or backslashes. The key
// depends on currentObject, so call this only after zzNewObj has started the object that holds the
// string.
std::string PdfWriter::Impl::zzPdfString(std::string_view bytes)
{
    if (bytes.empty())
        return "()";
    std::string content(bytes);
    if (protectionOn)
        content = encryptFor(currentObject, content);
    return "(" + zzEscape(content) + ")";
}

} // namespace pdf
