// The writer object as a whole: construction and reset, units, paper sizes, margins, document
// information and error recording.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace pdf {

PdfWriter::PdfWriter() : d(std::make_unique<Impl>(*this))
{
    Abort();
}

PdfWriter::~PdfWriter() = default;

std::string PdfWriter::Impl::nowCreationDate() const
{
    if (!fixedCreationDate.empty())
        return fixedCreationDate;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    long offset = local.tm_gmtoff / 60;
    char sign = offset < 0 ? '-' : '+';
    offset = std::labs(offset);
    char buf[64];
    std::snprintf(buf, sizeof buf, "D:%04d%02d%02d%02d%02d%02d%c%02ld'%02ld'", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign,
                  offset / 60, offset % 60);
    return buf;
}

void PdfWriter::setFixedCreationDate(std::string_view pdfDate)
{
    d->fixedCreationDate = std::string(pdfDate);
    d->docCreationDate = d->fixedCreationDate;
}

void PdfWriter::Abort()
{
    Impl& s = *d;
    if (s.fileOpen)
        s.flushToFile();
    s.fileOpen = false;
    s.fileName.clear();
    s.out.clear();
    s.closedFileSize = 0;
    s.versionLevel = 0;
    s.lastObject = 0;
    s.currentObject = 0;
    s.xrefEntries.clear();

    s.docTitle = "(senza titolo)";
    s.docSubject.clear();
    s.docKeywords.clear();
    s.docAuthor = "Ambrelo";
    s.docCreator = "Ambrelo";
    s.docProducer = kProductText;
    s.docCreationDate = s.nowCreationDate();

    s.marginLeft = s.marginRight = s.marginTop = s.marginBottom = 0;
    s.clipToMargins = false;
    s.defaultRotation = s.pageRotation = 0;
    s.pageOpen = false;
    s.pageCount = 0;
    s.pageTable.assign(1, PageEntry{});
    s.pageBuffer.clear();
    s.pageAnnots.clear();
    s.pageKids.clear();
    s.pageLabels.clear();
    s.viewerPreferences = 0;
    s.jsPageOpen.clear();
    s.jsPageClose.clear();
    s.jsDocOpen.clear();
    s.jsWillClose.clear();
    s.jsWillPrint.clear();
    s.jsWillSave.clear();
    s.jsDidPrint.clear();
    s.jsDidSave.clear();
    s.jsGlobal.clear();
    s.memoryUsage = 1;

    s.errNumber = 0;
    s.protectionOn = false;
    s.filterFlags = 0;
    s.flateLevel = 0;

    s.fillColor = "#FFFFFF";
    s.lineColor = "#000000";
    s.textColor = "#000000";
    s.gstateCount = 0;
    s.gstateResources.clear();

    s.cursorX = s.cursorY = 0;
    s.charSpacing = s.wordSpacing = 0;
    s.horizScaling = 100;
    s.lineSpacing = 1;
    s.fontTable.assign(1, FontEntry{});
    s.fontChoices = {};
    s.fontResources.clear();
    s.familyName.clear();
    s.fontSize = 0;
    // The selection is dropped with the table, so no text names a font of the old document.
    s.currentFontIndex = 0;
    s.currentFontName.clear();
    s.trueTypeFiles.clear();

    s.inObject = false;
    s.objectBuffer.clear();
    s.objectTable.clear();
    s.formResources.clear();
    s.layerTable.clear();
    s.inTiling = false;
    s.uncoloredTiling = false;
    s.patternResources.clear();
    s.refTable.clear();
    s.pageFields.clear();
    s.acroFields.clear();
    s.calcOrder.clear();
    s.imageTable.assign(1, ImageEntry{});
    s.imageResources.clear();
    s.stateStack.clear();
    s.clearImports();

    SetScale(0);
    SetPaperSize(0);
    s.outlineTable.assign(1, OutlineEntry{});
    AddBookmark(vb::fromCp1252(s.docTitle));
}

int32_t PdfWriter::ErrNumber() const
{
    return d->errNumber;
}
std::string PdfWriter::ErrSource() const
{
    return d->errSource;
}
std::string PdfWriter::ErrDescription() const
{
    return d->errDescription;
}
std::string PdfWriter::Version() const
{
    return kRelease;
}

void PdfWriter::Impl::zzSetError(std::string_view operation, int32_t number,
                                 std::string_view description, std::string_view detail)
{
    errNumber = number;
    errSource = "PdfWriter." + std::string(operation);
    errDescription = std::string(description);
    if (!detail.empty())
        errDescription += " - " + std::string(detail);
}

float PdfWriter::GetPageWidth(bool KeepMargins) const
{
    float margins = KeepMargins ? d->marginLeft + d->marginRight : 0.0f;
    return (d->pageWidth - margins) / d->scaleFactor;
}

float PdfWriter::GetPageHeight(bool KeepMargins) const
{
    float margins = KeepMargins ? d->marginTop + d->marginBottom : 0.0f;
    return (d->pageHeight - margins) / d->scaleFactor;
}

void PdfWriter::SetDocProperty(std::string_view DocTitle, std::string_view DocSubject,
                               std::string_view DocAuthor, std::string_view DocCreator,
                               std::string_view DocProducer, std::string_view DocKeywords)
{
    d->docTitle = toBytes(DocTitle);
    d->outlineTable[1].title = d->docTitle;
    d->docSubject = toBytes(DocSubject);
    d->docKeywords = toBytes(DocKeywords);
    if (!DocAuthor.empty())
        d->docAuthor = toBytes(DocAuthor);
    if (!DocCreator.empty())
        d->docCreator = toBytes(DocCreator);
    if (!DocProducer.empty())
        d->docProducer = toBytes(DocProducer);
}

void PdfWriter::SetMargins(float Left, float Right, float Top, float Bottom, bool ClipPage)
{
    d->marginLeft = Left * d->scaleFactor;
    d->marginRight = Right * d->scaleFactor;
    d->marginTop = Top * d->scaleFactor;
    d->marginBottom = Bottom * d->scaleFactor;
    d->clipToMargins = ClipPage;
}

void PdfWriter::SetMemoryUsage(int Value)
{
    // The growth rule needs at least 1; the tables here are growable vectors, so the value
    // is kept only for what callers read back.
    if (Value <= 10 && Value >= 1)
        d->memoryUsage = Value;
}

void PdfWriter::SetPaperSize(int32_t PaperSize, float UserWidth, float UserHeight)
{
    struct Size
    {
        int32_t code;
        float w, h;
    };
    static constexpr Size sizes[] = {
        {-8, 2384, 3371}, {-7, 3371, 2384}, {-6, 1685, 2384}, {-5, 2384, 1685}, {-4, 1192, 1685},
        {-3, 1685, 1192}, {-2, 842, 1192},  {-1, 1192, 842},  {0, 596, 842},    {1, 842, 596},
        {2, 421, 596},    {3, 596, 421},    {4, 298, 421},    {5, 421, 298},    {6, 210, 298},
        {7, 298, 210},    {8, 612, 792},    {9, 792, 612},    {10, 792, 1224},  {11, 1224, 792},
        {12, 612, 1008},  {13, 1008, 612},  {14, 396, 612},   {15, 612, 396},   {16, 522, 756},
        {17, 756, 522},
    };
    if (PaperSize == 255) {
        d->pageWidth = UserWidth * d->scaleFactor;
        d->pageHeight = UserHeight * d->scaleFactor;
        return;
    }
    for (const Size& s : sizes) {
        if (s.code == PaperSize) {
            d->pageWidth = s.w;
            d->pageHeight = s.h;
            return;
        }
    }
}

void PdfWriter::SetScale(int32_t ScaleMode, float UserFactor)
{
    switch (ScaleMode) {
    case 0:
        d->scaleFactor = 1;
        break;
    case 1:
        d->scaleFactor = 72;
        break;
    case 2:
        d->scaleFactor = 2.8346455f;
        break;
    case 3:
        d->scaleFactor = 28.346457f;
        break;
    case 255:
        d->scaleFactor = UserFactor;
        break;
    default:
        break;
    }
}

// ---- text helpers ----

std::string toBytes(std::string_view utf8)
{
    return vb::toCp1252(utf8);
}

std::string upperAscii(std::string_view text)
{
    std::string r(text);
    for (char& c : r)
        c = vb::upperAscii(c);
    return r;
}

std::string trimBlanks(std::string_view text)
{
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

std::string replaceAll(std::string text, std::string_view find, std::string_view with)
{
    if (find.empty())
        return text;
    std::string r;
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(find, pos);
        if (hit == std::string::npos)
            break;
        r.append(text, pos, hit - pos);
        r.append(with);
        pos = hit + find.size();
    }
    r.append(text, pos, std::string::npos);
    return r;
}

std::vector<std::string> zzSplit(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    if (text.empty() || separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) {
            parts.emplace_back(text.substr(pos));
            break;
        }
        parts.emplace_back(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
    return parts;
}

int32_t roundHalfEven(double value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace pdf
