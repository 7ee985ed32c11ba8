// Pages of existing PDF files: their information (GetInfo) and their import as form objects
// laid on the current page (ImportPage). A page is copied into the document once, with the
// objects its resources reference; every later import of it only paints the form.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "pdf/ambxpdf/writer/pdf_import.h"
#include "pdf/ambxpdf/writer/rc4.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"

#include <set>
#include <stdexcept>

namespace pdf {

// What is kept of a page once it is in the document. The size lets a later import work out its
// scale without going back to the source file.
struct CopiedPage
{
    int32_t formObject = 0;
    float width = 0, height = 0; // points
};

// One source file, opened once and kept with its information. Its place in `imports`, counted from
// 1, is part of the names of its forms, so entries must not be reordered while a document uses
// them.
struct ImportEntry
{
    std::string name; // upper-cased file name
    std::string path;
    std::unique_ptr<ImportedPdf> pdf;
    int32_t pageCount = 0;
    std::string title, author, subject;
    std::map<int32_t, CopiedPage> copied;
};

PdfWriter::Impl::Impl(PdfWriter& owner) : q(owner) {}
// Defined here because destroying the owned import entries needs the complete ImportEntry type,
// which this file defines.
PdfWriter::Impl::~Impl() = default;

// The opened files and their places in the list stay; just the record of what was copied goes,
// both here and inside the parsed file. The next import of a page then writes it again.
void PdfWriter::Impl::forgetImportedCopies()
{
    // Copies belong to the document they were written into.
    for (auto& entry : imports) {
        entry->copied.clear();
        if (entry->pdf)
            entry->pdf->forgetCopies();
    }
}

// `importCurrent` is a position in the list and must not outlive its entries.
void PdfWriter::Impl::clearImports()
{
    imports.clear();
    importCurrent = 0;
}

namespace {

// Encrypts every string inside a value in place, going down through arrays and dictionaries.
// Dictionary keys and other kinds of value stay readable. The key belongs to the one object that
// contains the value.
void encryptStrings(PdfValue& value, const std::string& key)
{
    switch (value.kind) {
    case PdfValue::Kind::String:
        value.text = rc4(key, value.text);
        break;
    case PdfValue::Kind::Array:
        for (PdfValue& item : value.items)
            encryptStrings(item, key);
        break;
    case PdfValue::Kind::Dictionary:
        for (auto& [k, v] : value.entries)
            encryptStrings(v, key);
        break;
    default:
        break;
    }
}

// Writes the copied objects into the document. Every number handed out is written: those
// left over by a copy that failed half way become null objects, so the cross-reference
// section stays complete.
class WriterSink : public ImportSink
{
public:
    explicit WriterSink(PdfWriter::Impl& s) : s(s) {}

    // Reserves a number before the object's content is known, so that copied objects can refer to
    // each other in any order. It stays in `pending` until writeObject is called for it.
    int newObjectNumber() override
    {
        int32_t n = ++s.lastObject;
        // The table is indexed by object number, so number 7 needs at least 8 entries.
        if (s.xrefEntries.size() <= static_cast<size_t>(n))
            s.xrefEntries.resize(static_cast<size_t>(n) + 1);
        pending.insert(n);
        return n;
    }

    // Gets the object both as finished text and as a value. The text is enough for an unprotected
    // document; with protection the strings must be encrypted under the key of the new number, so
    // the value is encrypted and turned into text again.
    void writeObject(int number, const std::string& text, const PdfValue& value, bool hasStream,
                     const std::string& stream) override
    {
        s.zzNewObj(number);
        pending.erase(number);
        if (s.protectionOn) {
            // The value belongs to the caller and is not to be changed, hence the copy.
            PdfValue copy = value;
            encryptStrings(copy, s.zzObjectKey(number));
            s.zzOut(serializePdfValue(copy));
        } else {
            s.zzOut(text);
        }
        if (hasStream) {
            std::string bytes = s.protectionOn ? s.encryptFor(number, stream) : stream;
            s.zzOut("stream\r\n" + bytes + "\rendstream");
        }
        s.zzEndObj();
    }

    // To be called after the copying, whether or not it succeeded. If 8, 9 and 10 were handed out
    // and 9 was not written, 9 becomes a null object.
    void finish()
    {
        for (int32_t n : pending) {
            s.zzNewObj(n);
            s.zzOut("null");
            s.zzEndObj();
        }
        pending.clear();
    }

private:
    PdfWriter::Impl& s;
    std::set<int32_t> pending;
};

} // namespace

// Besides the information it returns, it leaves the file's position in `importCurrent`, counted
// from 1, which ImportPage relies on. A position of 0 means the file cannot be used; in that case
// the error is recorded, 0 is returned and the output texts are left untouched.
int32_t PdfWriter::GetInfo(std::string_view Filename, std::string& PDFTitle,
                           std::string& PDFSubject, std::string& PDFAuthor, bool& PDFEncrypted)
{
    Impl& s = *d;
    std::string path(Filename);
    // Reset first, so that a failure below cannot leave the previous file selected.
    s.importCurrent = 0;
    // A reader given says itself what is not there.
    if (!s.fileReader && !vb::fileExists(path)) {
        s.zzSetError("GetInfo", errFileNotFound, "File not found", path);
        return 0;
    }
    // Files are matched without regard to case, while `path` keeps the spelling needed to open
    // them.
    std::string name = upperAscii(path);
    for (size_t i = 0; i < s.imports.size(); ++i) {
        if (s.imports[i]->name == name) {
            s.importCurrent = i + 1;
            break;
        }
    }
    if (s.importCurrent == 0) {
        auto entry = std::make_unique<ImportEntry>();
        entry->name = name;
        entry->path = path;
        if (s.fileReader) {
            vb::Err err;
            std::string bytes = s.fileReader(err, path, ImportedPdf::fileLimit);
            if (vb::isMissing(err)) {
                err.dismiss("recorded as the writer's own error, which its caller reads");
                s.zzSetError("GetInfo", errFileNotFound, "File not found", path);
                return 0;
            }
            // A read error other than a missing file is wrapped in an unreadable ImportedPdf, so
            // it takes the same way through the error report below as a file that could not be
            // parsed.
            entry->pdf =
                std::make_unique<ImportedPdf>(err ? ImportedPdf::unreadable(err.description())
                                                  : ImportedPdf::fromBytes(std::move(bytes)));
        } else {
            entry->pdf = std::make_unique<ImportedPdf>(ImportedPdf::fromFile(path));
        }
        const ImportedPdf& pdf = *entry->pdf;
        // Returns before the entry is stored, so an encrypted file is not remembered and is opened
        // again on the next call.
        if (pdf.error() == ImportError::Encrypted) {
            s.zzSetError("GetInfo", errInvalidFormat, "Invalid file format", path);
            return 0;
        }
        // Here the error is recorded but the entry is still stored, so later calls find it without
        // opening the file again or repeating the report.
        if (!pdf.ok())
            s.zzSetError("GetInfo",
                         pdf.error() == ImportError::Unreadable ? errPathFileAccess
                                                                : errInvalidFormat,
                         pdf.errorText().empty() ? "Invalid file format" : pdf.errorText(), path);
        entry->pageCount = pdf.pageCount();
        entry->title = toBytes(pdf.info("Title"));
        entry->author = toBytes(pdf.info("Author"));
        entry->subject = toBytes(pdf.info("Subject"));
        s.imports.push_back(std::move(entry));
        s.importCurrent = s.imports.size();
    }
    const ImportEntry& e = *s.imports[s.importCurrent - 1];
    PDFTitle = vb::fromCp1252(e.title);
    PDFSubject = vb::fromCp1252(e.subject);
    PDFAuthor = vb::fromCp1252(e.author);
    PDFEncrypted = false;
    return e.pageCount;
}

// Copies the page into the document on its first use and then paints it as a form. A page number
// outside the file is ignored, whereas a page that cannot be copied throws.
void PdfWriter::ImportPage(std::string_view Filename, int32_t PageNumber, float DestX, float DestY,
                           float xDim, float YDim)
{
    Impl& s = *d;
    std::string title, subject, author;
    bool encrypted = false;
    GetInfo(Filename, title, subject, author, encrypted);
    // GetInfo has already recorded the reason.
    if (s.importCurrent == 0)
        return;
    ImportEntry& e = *s.imports[s.importCurrent - 1];
    if (PageNumber < 1 || PageNumber > e.pageCount || !e.pdf)
        return;

    auto found = e.copied.find(PageNumber);
    if (found == e.copied.end()) {
        s.requireOpenFile();
        ImportedPageForm form;
        WriterSink sink(s);
        bool copied = e.pdf->copyPage(PageNumber, sink, form);
        // Runs before the result is checked, so the numbers handed out are all written even when
        // the exception below is thrown.
        sink.finish();
        // The width and height become divisors when the scale is worked out, so a page without an
        // area is refused here.
        if (!copied || form.width <= 0 || form.height <= 0)
            throw std::runtime_error("PdfWriter: page " + std::to_string(PageNumber) + " of " +
                                     e.path + " cannot be imported: " + e.pdf->errorText());
        int32_t n = s.zzNewObj();
        s.zzOut("<< /Type /XObject /Subtype /Form /FormType 1");
        std::string box = "   /BBox [";
        for (size_t i = 0; i < 4; ++i)
            box += (i ? " " : "") + Impl::zzNum(static_cast<float>(form.mediaBox[i]));
        s.zzOut(box + " ]");
        s.zzOut("   /Resources " + form.resources);
        // Encryption depends on the object number, and /Length must count the bytes really
        // written, so the number comes first, then the encryption, then the length.
        std::string bytes = s.protectionOn ? s.encryptFor(n, form.content) : form.content;
        s.zzOut("   /Length " + std::to_string(bytes.size()));
        // The content stays compressed as it was in the source, so its filter and parameters have
        // to be carried over.
        if (!form.filter.empty())
            s.zzOut("   /Filter " + form.filter);
        if (!form.decodeParms.empty())
            s.zzOut("   /DecodeParms " + form.decodeParms);
        s.zzOut(">>");
        s.zzOut("stream\r\n" + bytes + "\rendstream");
        s.zzEndObj();
        // Page 5 of the second file is named "_PDF_2.5". The painting code below must build the
        // very same name.
        std::string name =
            "_PDF_" + std::to_string(s.importCurrent) + "." + std::to_string(PageNumber);
        s.formResources += "/" + name + " " + std::to_string(n) + " 0 R " + CR;
        CopiedPage page{n, static_cast<float>(form.width), static_cast<float>(form.height)};
        // Noted after the form is written, so a page whose copying threw is tried afresh next
        // time.
        found = e.copied.emplace(PageNumber, page).first;
    }
    const CopiedPage& page = found->second;

    SetXY(DestX, DestY);
    float k = s.scaleFactor;
    float W = page.width, H = page.height;
    float width = xDim, height = YDim;
    // A page of 600 by 800 points at a scale of 2 is 300 by 400 units in its own size. With just a
    // height of 200 the width becomes 200 * 600 / 800 = 150.
    if (width == 0 && height == 0) {
        width = W / k;
        height = H / k;
    } else if (width == 0) {
        width = height * W / H;
    } else if (height == 0) {
        height = width * H / W;
    }
    // The form is drawn in points of the source page, so the factors compare points with points:
    // 150 units * 2 / 600 = 0.5.
    float sx = width * k / W, sy = height * k / H;
    std::string name = "_PDF_" + std::to_string(s.importCurrent) + "." + std::to_string(PageNumber);
    s.zzPutContent("q");
    // The negative factor sets the page upright where y runs downwards, and the origin moves to
    // the lower edge to match.
    s.zzPutContent(Impl::zzNum(sx) + " 0 0 " + Impl::zzNum(-sy) + " " + s.zzUserNum(DestX) + " " +
                   s.zzUserNum(DestY + height) + " cm");
    s.zzPutContent("/" + name + " Do ");
    s.zzPutContent("Q");
    s.zzSetBox(s.cursorX, s.pageHeight - s.cursorY, s.cursorX + width * k,
               s.pageHeight - s.cursorY - height * k);
    s.zzNeedVersion(e.pdf->level());
}

} // namespace pdf
