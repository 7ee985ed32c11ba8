// The document, its objects and its file; pages and form objects.

#include "pdf/ambypdf/pdf_writer13.h"

#include "pdf/ambypdf/font_metrics13.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace ambypdf {

namespace {

// A PDF literal string stands between parentheses, so a backslash goes in front of each backslash
// and parenthesis: "Bozza (1)" becomes "Bozza \(1\)". Without it a lone parenthesis would end the
// string early or leave it open.
std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\\' || c == '(' || c == ')')
            out += '\\';
        out += c;
    }
    return out;
}

// Pads with zeros on the left, 1234 giving "0000001234": the cross-reference table needs offsets
// of a fixed width.
std::string tenDigits(long long value)
{
    std::string digits = std::to_string(value);
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits;
}

} // namespace

PdfWriter13::PdfWriter13()
{
    Title("AMBRELO DRUMO per Windows");
}

PdfWriter13::~PdfWriter13()
{
    // The result of writePending is dropped here, since reporting it would mean throwing from a
    // destructor.
    if (mFile != nullptr) {
        writePending();
        std::fclose(mFile);
    }
}

// ---- settings ----

float PdfWriter13::convertepunti(float value) const
{
    // The arithmetic is done in double and narrowed once at the end: 2 centimetres give 2 * 72 /
    // 2.54 = 56.693 points. The mode in force at the call counts, so a later change of ScaleMode
    // leaves lengths already stored as they are.
    switch (mScaleMode) {
    case 0:
        return value;
    case 1:
        return static_cast<float>(static_cast<double>(value) * 72.0);
    case 2:
        return static_cast<float>(static_cast<double>(value) * 72.0 / 25.4);
    case 3:
        return static_cast<float>(static_cast<double>(value) * 72.0 / 2.54);
    default:
        return 0;
    }
}

// The inverse of convertepunti, with which length gives its result in user units.
float PdfWriter13::convertedapunti(float value) const
{
    switch (mScaleMode) {
    case 0:
        return value;
    case 1:
        return static_cast<float>(static_cast<double>(value) / 72.0);
    case 2:
        return static_cast<float>(static_cast<double>(value) / 72.0 * 25.4);
    case 3:
        return static_cast<float>(static_cast<double>(value) / 72.0 * 2.54);
    default:
        return 0;
    }
}

void PdfWriter13::Margin(float vData)
{
    mMargin = convertepunti(vData);
}

void PdfWriter13::PaperWidth(float vData)
{
    mPaperWidth = convertepunti(vData);
}

void PdfWriter13::PaperHeight(float vData)
{
    mPaperHeight = convertepunti(vData);
}

void PdfWriter13::PaperSize(std::int32_t New_PaperSize)
{
    mPaperSize = New_PaperSize;
    // These sizes are already in points and are stored without convertepunti, so they hold under
    // any ScaleMode.
    switch (New_PaperSize) {
    case 0:
        mPaperWidth = 595.2f;
        mPaperHeight = 842.0f;
        break;
    case 1:
        mPaperWidth = 842.0f;
        mPaperHeight = 1190.5f;
        break;
    case 2:
        mPaperWidth = 612.0f;
        mPaperHeight = 792.0f;
        break;
    case 3:
        mPaperWidth = 612.0f;
        mPaperHeight = 864.0f;
        break;
    default:
        break;
    }
}

void PdfWriter13::Title(std::string_view New_Title)
{
    // Kept in its final form, converted and escaped, so that InitPDFFile only has to put the
    // parentheses round it.
    mTitle = escaped(vb::toCp1252(New_Title));
}

// ---- numbers ----

void PdfWriter13::appendNumber(std::string& out, double value)
{
    // Thousandths below 10,000 that lie clear of a half round alike however the value is
    // written out: their digits come from whole numbers, without the decimal expansion.
    if (std::fabs(value) < 10000) {
        const double scaled = value * 1000;
        // The floor, unlike a cut towards zero, keeps the fraction from 0 up to 1 for negative
        // values too: -1.2346 gives -1234.6, whole -1235 and fraction 0.4, hence -1235
        // thousandths. 2.8346 gives whole 2834 and fraction 0.6, hence 2835, written 2.835.
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > 1e-6) {
            vb::appendThousandthsText(out,
                                      static_cast<long long>(fraction < 0.5 ? whole : whole + 1));
            return;
        }
    }
    // Reached by values of 10,000 or more in size and by those within a millionth of a half
    // thousandth, where the tie has to be settled by rounding half to even.
    out += roundedText(value, 3);
}

std::string PdfWriter13::formattanumero(double value, int decimals)
{
    if (decimals == 3) {
        std::string text;
        appendNumber(text, value);
        return text;
    }
    return roundedText(value, decimals);
}

std::string PdfWriter13::roundedText(double value, int decimals)
{
    const double rounded = vb::roundHalfEven(value, decimals);
    // Negative zero compares equal to 0 as well, so a tiny negative value never comes out as "-0".
    if (rounded == 0)
        return "0";
    // PDF has no exponent form: a value of 10^7 or more is written with all its digits.
    if (std::fabs(rounded) >= 1e7) {
        // The value is narrowed to single precision first, so 123456789 is written 123456792. The
        // largest float has 39 digits, which fit the buffer with their sign.
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.0f",
                      static_cast<double>(static_cast<float>(rounded)));
        return digits;
    }
    return vb::numberText(rounded, vb::Precision::Single, '.', true);
}

std::string PdfWriter13::pdfDate(const std::tm& local, long offsetSeconds)
{
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    std::string text = std::string("D:") + stamp;
    if (offsetSeconds == 0)
        return text + "Z";
    // The sign is written apart, so the minutes are counted on the absolute offset: -12600 seconds
    // give 210 minutes, written -03'30'. The remainder by a day keeps the hours to two digits.
    const int minutes =
        static_cast<int>((offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60 % (24 * 60));
    char offset[32];
    std::snprintf(offset, sizeof offset, "%c%02d'%02d'", offsetSeconds < 0 ? '-' : '+',
                  minutes / 60, minutes % 60);
    return text + offset;
}

// ---- the file ----

void PdfWriter13::fileFailure() const
{
    // A failure that left errno at 0 is reported as EIO: the exception's own fileFailure() tells a
    // file system failure by a number other than 0.
    const int e = errno != 0 ? errno : EIO;
    throw PdfWriter13Error("impossibile scrivere il file " + mFileName + ": " + std::strerror(e), e,
                           mFileName);
}

void PdfWriter13::requireFile() const
{
    if (mFile == nullptr)
        throw PdfWriter13Error("nessun file PDF aperto");
}

void PdfWriter13::requireNoStream(const char* what) const
{
    // Objects cannot nest in a PDF file, so whatever starts one passes through this check, which
    // also refuses a writer with no file.
    requireFile();
    if (mStreamOpen)
        throw PdfWriter13Error(std::string(what) + " con una pagina o un oggetto aperto");
}

void PdfWriter13::requireStream(const char* what) const
{
    requireFile();
    if (!mStreamOpen)
        throw PdfWriter13Error(std::string(what) + " senza una pagina o un oggetto aperto");
}

bool PdfWriter13::writePending()
{
    // The file is this writer's alone: its stream needs no lock.
    const bool written =
        mPending.empty() ||
        ::fwrite_unlocked(mPending.data(), 1, mPending.size(), mFile) == mPending.size();
    // Emptied even when the write failed, so that a later call, from abandonFile or the destructor
    // for instance, does not send the same bytes again.
    mPending.clear();
    return written;
}

void PdfWriter13::writeRaw(std::string_view bytes)
{
    requireFile();
    // The bytes go to the file in blocks of 64 KiB, as a buffered stream would hand them.
    mPending.append(bytes);
    // Counts bytes as they are accepted, not as they reach the file. The cross-reference offsets
    // and stream lengths are taken from this count, so bytes added to mPending elsewhere must be
    // counted too, as scriveriga does for its carriage return.
    mPosition += static_cast<long long>(bytes.size());
    if (mPending.size() >= pendingBlock && !writePending())
        fileFailure();
}

void PdfWriter13::scriveriga(std::string_view text)
{
    writeRaw(text);
    // Added without the block test: the next writeRaw, or the final writePending, hands it over.
    mPending += '\r';
    ++mPosition;
}

void PdfWriter13::scriveLinea()
{
    // mLine is not emptied here and still holds the line and its end afterwards; whoever builds
    // the next line must start it afresh.
    mLine += '\r';
    writeRaw(mLine);
}

// With 0 the object takes the next free number, which is written back to the caller; any other
// value is used as it stands, which lets an object be referred to before it is written. The second
// overload takes plain values such as 0 or p + 1.
std::int32_t PdfWriter13::iniziaoggetto(std::int32_t& number)
{
    requireNoStream("un nuovo oggetto");
    if (number == 0) {
        if (mLastObj == INT32_MAX)
            throw PdfWriter13Error("troppi oggetti nel documento");
        number = mLastObj + 1;
    }
    // A number given from outside may run ahead of the count, and the next automatic number must
    // come after it.
    if (number > mLastObj)
        mLastObj = number;
    if (mXref.size() < static_cast<std::size_t>(mLastObj))
        mXref.resize(static_cast<std::size_t>(mLastObj));
    // The offset has to be taken before the "obj" line is written, as it must point at the
    // object's number. The entry is 18 bytes, and the line end added in ClosePDFFile brings it to
    // the 20 the format requires.
    mXref[static_cast<std::size_t>(number - 1)] = tenDigits(mPosition) + " 00000 n";
    scriveriga(std::to_string(number) + " 0 obj");
    return number;
}

void PdfWriter13::chiudeoggetto()
{
    writeRaw("endobj\r\n");
}

std::string PdfWriter13::InitPDFFile(std::string& strFileName)
{
    // A document still in progress is closed unfinished before the new one begins.
    if (mFile != nullptr) {
        writePending();
        std::fclose(mFile);
        mFile = nullptr;
    }
    mPending.clear();
    if (strFileName.empty()) {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
        if (ec)
            folder = "/tmp";
        std::string pattern = (folder / "~XXXXXX.pdf").string();
        // The 4 is the length of the ".pdf" suffix, which mkstemps leaves alone while it fills in
        // the X characters within pattern itself.
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) {
            const int e = errno;
            throw PdfWriter13Error("impossibile creare un file temporaneo in " + folder.string() +
                                       ": " + std::strerror(e),
                                   e, folder.string());
        }
        mFile = ::fdopen(fd, "wb");
        if (mFile == nullptr) {
            // errno is saved first, because close and the building of the message may change it.
            const int e = errno;
            ::close(fd);
            throw PdfWriter13Error("impossibile aprire il file " + pattern, e, pattern);
        }
        strFileName = pattern;
    } else {
        // A new file where the old one was, never opened through a name another program put
        // there: the old file (or a link in its place) goes, and the new one is made only where
        // nothing stands, so a link planted at the name meanwhile is refused, not written
        // through. Below a folder the program holds, both are done in the folder reached from
        // it, whatever is put in the place of any folder on the way.
        vb::Err err;
        const int fd = vb::openNewFile(err, strFileName);
        if (fd < 0) {
            const int e = errno;
            throw PdfWriter13Error(
                "impossibile creare il file " + strFileName + ": " + err.description(), err, e);
        }
        mFile = ::fdopen(fd, "wb");
        if (mFile == nullptr) {
            const int e = errno;
            ::close(fd);
            throw PdfWriter13Error("impossibile creare il file " + strFileName + ": " +
                                       std::strerror(e),
                                   e, strFileName);
        }
    }
    // The writer keeps its own block of bytes (mPending): the stream adds no buffer of its own.
    std::setvbuf(mFile, nullptr, _IONBF, 0);
    // Twice the block, because up to a block may be waiting when the next bytes are appended; with
    // that room ordinary writes do not move the buffer.
    mPending.reserve(2 * pendingBlock);
    mFileName = strFileName;
    mPosition = 0;
    mStreamOpen = false;
    mXref.clear();

    scriveriga("%PDF-1.3");
    // Numbering starts again here, so the three objects below become 1, 2 and 3. The trailer names
    // 1 and 2 by fixed number, so their order must not change.
    mLastObj = 0;
    std::string date = mFixedDate;
    if (date.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        date = pdfDate(local, local.tm_gmtoff);
    }
    iniziaoggetto(0);
    scriveriga("<<");
    scriveriga("/Title (" + mTitle + ")");
    scriveriga("/Author (Zulmark)");
    scriveriga("/Creator  (Ambrelo DRUMO per Windows)");
    scriveriga(std::string("/Producer (") + producerNotice + ")");
    scriveriga("/CreationDate (" + date + ")");
    scriveriga(">>");
    chiudeoggetto();

    // The page tree is referred to as object 4 although it is written only by ClosePDFFile, when
    // the pages are known.
    iniziaoggetto(0);
    scriveriga("<<");
    scriveriga("/Type /Catalog");
    scriveriga("/Pages 4 0 R");
    scriveriga("/PageLayout /OneColumn");
    scriveriga("/PageMode /UseNone");
    scriveriga("/Lang (it) ");
    scriveriga("/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI "
               "false >>");
    scriveriga(">>");
    chiudeoggetto();

    mEncodingObj = iniziaoggetto(0);
    scriveriga("<<");
    scriveriga("/Type /Encoding");
    scriveriga("/BaseEncoding /WinAnsiEncoding");
    scriveriga(">>");
    chiudeoggetto();

    // Sets numbers 4 and 5 aside for the page tree and the resources, so the next automatic number
    // is 6. Their two entries stay empty until ClosePDFFile writes the objects.
    mLastObj = 5;
    mXref.resize(5);
    return strFileName;
}

void PdfWriter13::ClosePDFFile()
{
    requireNoStream("la chiusura del documento");
    // Written at the end because fonts, images and forms add to these lists while the document is
    // made; each page reaches them through the page tree.
    iniziaoggetto(mResourcesObj);
    scriveriga("<<");
    if (!mFontRes.empty())
        scriveriga("/Font <<\r" + mFontRes + ">>");
    scriveriga(std::string("/ProcSet [/PDF /Text") +
               (mImageRes.empty() ? "" : " /ImageB /ImageC /ImageI") + " ]");
    if (!mImageRes.empty() || !mFormRes.empty())
        scriveriga("/XObject <<\r" + mImageRes + "\r" + mFormRes + ">>");
    scriveriga(">>");
    chiudeoggetto();

    iniziaoggetto(4);
    scriveriga("<<");
    scriveriga("/Type /Pages");
    scriveriga("/Count " + std::to_string(mPages));
    // Size, crop box, rotation and resources stand on the page tree, and the pages inherit them.
    // The values at closing time therefore hold for all pages, including those already written.
    scriveriga("/MediaBox [0 0 " + formattanumero(mPaperWidth) + " " +
               formattanumero(mPaperHeight) + "]");
    scriveriga("/CropBox [" + formattanumero(mMargin) + " " + formattanumero(mMargin) + " " +
               formattanumero(mPaperWidth - mMargin) + " " +
               formattanumero(mPaperHeight - mMargin) + "]");
    if (mOrientation == 2)
        scriveriga("/Rotate 90");
    scriveriga("/Kids [" + mKids + " ]");
    scriveriga("/Resources " + std::to_string(mResourcesObj) + " 0 R");
    scriveriga(">>");
    chiudeoggetto();

    // Taken before the "xref" line, since startxref must give the offset of that keyword.
    const long long xref = mPosition;
    scriveriga("xref");
    // The count includes entry 0, the head of the free list: with 12 objects the line is "0 13".
    scriveriga("0 " + std::to_string(mLastObj + 1));
    writeRaw("0000000000 65535 f\r\n");
    // Entries go by object number, not by place in the file: objects 4 and 5 are written last but
    // listed fourth and fifth.
    for (std::size_t i = 0; i < static_cast<std::size_t>(mLastObj); ++i) {
        // A number never started (none in a document this class writes) is a free entry.
        writeRaw(i < mXref.size() && !mXref[i].empty() ? mXref[i] : "0000000000 65535 f");
        writeRaw("\r\n");
    }
    scriveriga("trailer");
    scriveriga("<<");
    scriveriga("/Size " + std::to_string(mLastObj + 1));
    scriveriga("/Info 1 0 R");
    scriveriga("/Root 2 0 R");
    scriveriga(">>");
    scriveriga("startxref");
    scriveriga(std::to_string(xref));
    scriveriga("%%EOF");

    const bool written = writePending();
    std::FILE* file = mFile;
    // Cleared before any failure is thrown, so that the destructor does not close the same stream
    // a second time.
    mFile = nullptr;
    const bool flushed = written && std::fflush(file) == 0 && std::ferror(file) == 0;
    int e = errno;
    const bool closed = std::fclose(file) == 0;
    // If everything was flushed, only fclose can have failed and its errno is the one to report;
    // otherwise the number saved before fclose is kept, as fclose may have replaced it.
    if (flushed)
        e = errno;
    if (!flushed || !closed) {
        errno = e;
        fileFailure();
    }
}

// Write failures are not reported, and calling it with no file open does no harm.
void PdfWriter13::abandonFile()
{
    if (mFile != nullptr) {
        writePending();
        std::fclose(mFile);
    }
    mFile = nullptr;
    mStreamOpen = false;
}

float PdfWriter13::length(std::string_view Text, std::string_view FontName, float Fontsize) const
{
    // The angle brackets keep one name from matching inside another, as FNT1 would in FNT12.
    // Upper-casing both sides makes the search ignore case.
    const std::string key = "<" + vb::ucase(FontName) + ">";
    const std::size_t at = vb::ucase(mFontList).find(key);
    if (at == std::string::npos)
        return 0;
    // After the closing bracket the list holds the family as two hexadecimal digits and the style
    // as one digit. The position was found in the upper-cased copy, so this counts on vb::ucase
    // keeping the length.
    const std::size_t after = at + key.size();
    const int family = std::stoi(mFontList.substr(after, 2), nullptr, 16);
    const int style = mFontList[after + 2] - '0';
    const FontMetrics& r = fontMetrics(family, style);
    const std::string bytes = vb::toCp1252(Text);
    double sum = 0;
    long spaces = 0;
    for (const char ch : bytes) {
        // Through unsigned char, or bytes from 128 up would be negative where char is signed and
        // miss their widths.
        const int c = static_cast<unsigned char>(ch);
        if (c == 0)
            throw PdfWriter13Error("carattere 0 nel testo da misurare");
        sum += c >= r.FirstChar && c <= r.LastChar ? r.Widths[static_cast<std::size_t>(c)]
                                                   : r.MissingWidth;
        if (c == 32)
            ++spaces;
    }
    // Widths are in thousandths of the font size. A sum of 2500 at 10 points gives 25; one space
    // with a word spacing of 2 makes 27, and a horizontal scaling of 50 makes 13.5 points.
    // Character spacing counts once per byte, the last included. The spacings are those in force
    // at the call.
    const float width =
        static_cast<float>((sum * Fontsize / 1000 + static_cast<double>(spaces) * mWordSpacing +
                            static_cast<double>(bytes.size()) * mCharSpacing) *
                           mHorizScaling / 100);
    return convertedapunti(width);
}

// ---- pages and form objects ----

void PdfWriter13::startStream()
{
    writeRaw("stream\r\n");
    // Taken after the "stream" line, whose bytes are not part of the length.
    mStreamPos = mPosition;
    mStreamOpen = true;
}

void PdfWriter13::endStream()
{
    requireStream("la chiusura di una pagina");
    // Measured before "endstream" is written.
    const long long size = mPosition - mStreamPos;
    // Has to come before iniziaoggetto, which refuses to start an object while a stream is open.
    mStreamOpen = false;
    scriveriga("endstream");
    chiudeoggetto();
    // The stream's dictionary has already named this object as its length. The number agrees
    // because no object can be started while the stream is open, so the next one is free.
    iniziaoggetto(0);
    scriveriga(std::to_string(size));
    chiudeoggetto();
}

int PdfWriter13::StartPage()
{
    requireNoStream("una nuova pagina");
    // A page takes three numbers: itself, its content and the content's length. The first page is
    // 6, 7 and 8, the second begins at 9.
    if (mPages == INT32_MAX || mLastObj > INT32_MAX - 3)
        throw PdfWriter13Error("troppe pagine nel documento");
    ++mPages;
    const std::int32_t p = iniziaoggetto(0);
    scriveriga("<<");
    scriveriga("/Type /Page");
    scriveriga("/Parent 4 0 R");
    scriveriga("/Contents " + std::to_string(p + 1) + " 0 R");
    scriveriga(">>");
    chiudeoggetto();
    mKids += std::to_string(p) + " 0 R ";
    iniziaoggetto(p + 1);
    scriveriga("<< /Length " + std::to_string(p + 2) + " 0 R >>");
    startStream();
    const std::int32_t n = mPages;
    const bool first = n == 1;
    // Forms are drawn in the order they were made, and only now, since DrawObject needs the open
    // stream.
    for (const Form& f : mForms) {
        const auto has = [&](const char* m) { return f.markers.find(m) != std::string::npos; };
        const bool notFirst = has("\\F") && first;
        // One condition covers all the markers, so a form with several is drawn once. Options 12
        // (odd pages, not the first) gives \o and \F: page 1 is skipped, pages 3 and 5 get it.
        if ((has("\\a") && !notFirst) || (has("\\e") && n % 2 == 0) ||
            (has("\\o") && n % 2 == 1 && !notFirst) || (has("\\f") && first))
            DrawObject(f.name);
    }
    // Each page's content begins with the default text state, so the values length works with go
    // back to the defaults too.
    mCharSpacing = 0;
    mWordSpacing = 0;
    mHorizScaling = 100;
    return mPages;
}

void PdfWriter13::EndPage()
{
    endStream();
}

// The name is written as it comes, so it must be a valid PDF name without blanks or delimiters.
// The box uses the paper size and margin of this moment, which should be set beforehand.
void PdfWriter13::StartObject(std::string_view name, std::int32_t Options)
{
    requireNoStream("un nuovo oggetto");
    if (mLastObj > INT32_MAX - 2)
        throw PdfWriter13Error("troppi oggetti nel documento");
    const std::int32_t d = iniziaoggetto(0);
    scriveriga("<<");
    scriveriga("/Type /XObject");
    scriveriga("/Subtype /Form");
    scriveriga("/FormType 1");
    scriveriga("/Name /" + std::string(name));
    scriveriga("/BBox [" + formattanumero(mMargin) + " " + formattanumero(mMargin) + " " +
               formattanumero(mPaperWidth - mMargin) + " " +
               formattanumero(mPaperHeight - mMargin) + "]");
    scriveriga("/Matrix [1 0 0 1 0 0]");
    scriveriga("/Length " + std::to_string(d + 1) + " 0 R >>");
    startStream();
    // ClosePDFFile puts this list in the shared resources, where "/name Do" finds the form.
    mFormRes += "/" + std::string(name) + " " + std::to_string(d) + " 0 R \r";
    std::string markers;
    if ((Options & 7) == 7)
        markers += "\\a";
    if (Options & 2)
        markers += "\\e";
    if (Options & 1)
        markers += "\\f";
    if (Options & 4)
        markers += "\\o";
    if (Options & 8)
        markers += "\\F";
    // StartPage reads this list, so the form appears by itself only on pages started later.
    mForms.push_back({std::string(name), markers});
}

void PdfWriter13::EndObject()
{
    endStream();
}

void PdfWriter13::DrawObject(std::string_view name)
{
    requireStream("il disegno di un oggetto");
    scriveriga("/" + std::string(name) + " Do");
}

} // namespace ambypdf
