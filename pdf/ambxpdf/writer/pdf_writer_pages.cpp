// Document and page lifecycle: opening the output, beginning and ending pages with their
// content stream, page dictionary, transitions, rotation and labels.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "platform/vb/files.h"

#include <cstdio>
#include <ctime>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

// Builds a PDF in memory, collecting each page's drawing in a buffer and turning it into a content
// stream and a page dictionary when the page ends. BeginDoc has to come first, since it empties
// the output and restarts the object counter; after that BeginPage and EndPage alternate, and
// BeginPage ends a page still open. The content stream goes to the output at once, while the
// finished dictionary waits in pageTable for EndDoc. Rotation and transition set with no page open
// become defaults that BeginPage copies; set inside a page, they hold for that page alone.
extern char** environ;

namespace pdf {

// Returns the name in use even when the file could not be created; the failure shows in the
// recorded error and in fileOpen staying false.
std::string PdfWriter::BeginDoc(std::string_view strFileName)
{
    Impl& s = *d;
    if (s.fileOpen) {
        // An output still open is closed without anything further being written to it.
        try {
            // A failed flush is recorded but not passed on, so the new document still begins.
            s.flushToFile();
        } catch (const std::exception&) {
            s.zzSetError("BeginDoc", errPathFileAccess, "Path/File access error", s.fileName);
        }
        s.fileOpen = false;
    }
    std::string name(strFileName);
    if (name.empty()) {
        // An empty name is replaced by one built from day, hour, minute, second and a random
        // digit, read as one decimal number and printed in hex. Day 5 at 14:03:09 with digit 7
        // gives 51403097, hence "~3105959.pdf".
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::random_device rd;
        unsigned digit = rd() % 10;
        char number[32];
        std::snprintf(number, sizeof number, "%d%02d%02d%02d%u", local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec, digit);
        char hex[32];
        std::snprintf(hex, sizeof hex, "%llX", std::strtoull(number, nullptr, 10));
        name = std::string("~") + hex + ".pdf";
    }
    s.fileName = name;
    s.out.clear();
    s.forgetImportedCopies();
    vb::Err err;
    // Writing zero bytes creates the file now, so an unusable path is noticed before any page is
    // drawn.
    s.fileOpen = vb::writeFile(err, name, {});
    if (!s.fileOpen) {
        s.zzSetError("BeginDoc", err.number(), err.description(), name);
    } else {
        std::string header = "%PDF-1.3";
        header += LF;
        header += std::string("% ") + kProductText + " rel. " + kRelease;
        s.zzOut(header);
    }
    // Numbers up to 3 are set aside; EndPage refers to object 1 as the page's parent and to object
    // 2 as its resources. xrefEntries is indexed by object number and so needs slots 0 to 3.
    s.lastObject = 3;
    if (s.xrefEntries.size() < 4)
        s.xrefEntries.resize(4);
    return name;
}

void PdfWriter::ReserveOutput(std::size_t bytes)
{
    d->out.reserve(bytes);
}

int32_t PdfWriter::BeginPage()
{
    Impl& s = *d;
    if (s.pageOpen)
        EndPage();
    ++s.pageCount;
    s.pageTable.resize(static_cast<size_t>(s.pageCount) + 1);
    s.pageAnnots.clear();
    s.jsPageOpen.clear();
    s.jsPageClose.clear();
    s.pageBuffer.clear();
    // Set before the colour calls and the played objects, whose operators reach the page buffer
    // only while a page is open.
    s.pageOpen = true;
    SetColorFill("Black");
    SetColorLine("Black");
    SetColorText("Black");
    if (!s.objectTable.empty())
        s.zzPlayPageObjects(false);
    s.pageRotation = s.defaultRotation;
    s.charSpacing = 0;
    s.wordSpacing = 0;
    s.horizScaling = 100;
    s.cursorX = s.cursorY = 0;
    s.lineSpacing = 1;
    s.pageTransition = s.defaultTransition;
    s.pageDuration = s.defaultPageDuration;
    s.pageFields.clear();
    return s.pageCount;
}

// Picks objects by the bits of options: 1 is page one, 2 even pages, 4 odd pages, 7 every page, 8
// leaves out page one, and 16 moves the object to the end of the page. Options 12 therefore plays
// on pages 3, 5, 7 and so on, at page start.
void PdfWriter::Impl::zzPlayPageObjects(bool atEnd)
{
    int32_t n = pageCount;
    for (const ObjectRecord& o : objectTable) {
        bool endPhase = (o.options & 16) != 0;
        if (endPhase != atEnd)
            continue;
        if (n == 1 && (o.options & 8))
            continue;
        bool play = (o.options & 7) == 7 || ((o.options & 4) && n % 2 == 1) ||
                    ((o.options & 2) && n % 2 == 0) || (n == 1 && (o.options & 1));
        if (!play)
            continue;
        // The q and Q pair restores the graphics state, so nothing the object sets reaches the
        // drawing after it.
        zzPutContent("q /" + o.alias + " Do Q");
        pageAnnots += o.annotRefs;
    }
}

void PdfWriter::EndPage()
{
    Impl& s = *d;
    if (!s.pageOpen)
        return;
    // End-phase objects draw into the page buffer, so they are played before pageOpen is cleared.
    if (!s.objectTable.empty())
        s.zzPlayPageObjects(true);
    s.pageOpen = false;

    // The matrix puts the origin at the top left margin corner with y growing downward. With
    // height 842 and no margins, y = 100 lands 742 above the bottom edge. It must precede the clip
    // rectangle, which is given in these flipped coordinates.
    std::string content = "1 0 0 -1 " + Impl::zzNum(s.marginLeft) + " " +
                          Impl::zzNum(s.pageHeight - s.marginTop) + " cm " + CR;
    if (s.clipToMargins)
        content += "0 0 " + Impl::zzNum(s.pageWidth - s.marginRight - s.marginLeft) + " " +
                   Impl::zzNum(s.pageHeight - s.marginBottom - s.marginTop) + " re W n" + CR;
    content += s.pageBuffer;

    int32_t openScript = 0, closeScript = 0;
    if (!s.jsPageOpen.empty())
        openScript = s.zzWriteDict(s.jsPageOpen);
    if (!s.jsPageClose.empty())
        closeScript = s.zzWriteDict(s.jsPageClose);

    // The fields need the page's number before it is assigned. With lastObject 10 and two fields
    // the page is foretold as 13; the fields take 11 and 12, and the content then gets 14. This
    // holds only while writePageFields uses one object number per field.
    int32_t pageObject = s.lastObject + static_cast<int32_t>(s.pageFields.size()) + 1;
    s.writePageFields(pageObject);

    int32_t contentObject = s.lastObject + 2;
    PageEntry& page = s.pageTable[static_cast<size_t>(s.pageCount)];
    page.objectNumber = contentObject - 1;
    s.lastObject = contentObject - 1; // the page object is started later by EndDoc
    s.zzNewObj(contentObject);
    s.zzOut("<<");
    s.zzWriteStream(std::move(content), 0, {}, 0);
    s.zzEndObj();

    std::string dict =
        "<< /Type /Page /Parent 1 0 R /Contents " + std::to_string(contentObject) + " 0 R" + CR;
    // /Rotate counts clockwise, so mode 1, a quarter turn the other way, is written as 270. Modes
    // outside 1 to 3 leave the page upright.
    switch (s.pageRotation) {
    case 1:
        dict += std::string("/Rotate 270") + CR;
        break;
    case 2:
        dict += std::string("/Rotate 180") + CR;
        break;
    case 3:
        dict += std::string("/Rotate 90") + CR;
        break;
    default:
        break;
    }
    std::string box = "[0 0 " + Impl::zzNum(s.pageWidth) + " " + Impl::zzNum(s.pageHeight) + "]";
    dict += "/MediaBox " + box + CR + "/CropBox " + box + CR + "/BleedBox " + box + CR;
    if (!s.pageAnnots.empty())
        dict += "/Annots [ " + s.pageAnnots + " ] ";
    dict += "/Resources 2 0 R";
    // The display time is written only along with a transition; without one, pageDuration has no
    // effect.
    if (!s.pageTransition.empty())
        dict +=
            CR + std::string("/Dur ") + Impl::zzNum(s.pageDuration) + " /Trans " + s.pageTransition;
    if (openScript || closeScript) {
        dict += LF + std::string("/AA <<");
        if (openScript)
            dict += " /O << /Type /Action /S /JavaScript /JS " + std::to_string(openScript) +
                    " 0 R >>" + CR;
        if (closeScript)
            dict += " /C << /Type /Action /S /JavaScript /JS " + std::to_string(closeScript) +
                    " 0 R >>" + CR;
        dict += ">> ";
    }
    dict += ">>";
    page.pageDict = dict;
    s.pageKids += std::to_string(page.objectNumber) + " 0 R ";
    page.hasPlaceholders = s.pageAnnots.find("##") != std::string::npos;
}

int32_t PdfWriter::GetPage() const
{
    return d->pageCount;
}

// While the file is open this is the size of the bytes gathered so far, so it grows with the
// document.
int32_t PdfWriter::FileSize() const
{
    return d->fileOpen ? static_cast<int32_t>(d->out.size()) : d->closedFileSize;
}

void PdfWriter::OpenDoc()
{
    // The desktop's handler for the file type opens the document; we do not wait for it.
    std::string program = "xdg-open";
    // argv takes writable characters, hence the local copies, which outlive the spawn call.
    std::string file = d->fileName;
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
        // Reap the launcher in the background is not possible without a thread; xdg-open
        // returns at once, so a short non-blocking wait keeps no zombie in most cases.
        int status = 0;
        waitpid(pid, &status, WNOHANG);
    }
}

void PdfWriter::SetLabel(int32_t PageLabel, std::string_view LabelPrefix, int FirstValue)
{
    static const char* styles[] = {"", " /S /D", " /S /R", " /S /r", " /S /A", " /S /a"};
    if (PageLabel < 1 || PageLabel > 5)
        return;
    // The qualifier is needed because the parameter PageLabel hides the type of the same name.
    pdf::PageLabel label;
    // Page indexes count from 0. With page 3 open the label starts at index 2; after page 3 has
    // ended it starts at index 3, the page still to come.
    label.pageIndex = d->pageOpen ? d->pageCount - 1 : d->pageCount;
    label.style = styles[PageLabel];
    label.prefix = toBytes(LabelPrefix);
    label.firstValue = FirstValue;
    d->pageLabels.push_back(label);
}

void PdfWriter::SetPageTransition(int32_t Transition, float ShowTime, float TransTime)
{
    static const char* styles[] = {
        "",
        "/S /Split /Dm /H /M /I >> ",
        "/S /Split /Dm /V /M /I >> ",
        "/S /Split /Dm /H /M /O >> ",
        "/S /Split /Dm /V /M /O >> ",
        "/S /Wipe /Di 180 >> ",
        "/S /Wipe /Di 0 >> ",
        "/S /Wipe /Di 270 >> ",
        "/S /Wipe /Di 90 >> ",
        "/S /Box /M /I >> ",
        "/S /Box /M /O >> ",
        "/S /Blinds /Dm /H >> ",
        "/S /Blinds /Dm /V >> ",
        "/S /Dissolve >> ",
        "/S /Glitter /Di 0 >> ",
        "/S /Glitter /Di 270 >> ",
        "/S /Glitter /Di 315 >> ",
        "/S /R >> ",
    };
    std::string text;
    // Values beyond the table write no transition, so the dictionary stays well formed.
    if (Transition >= 1 && Transition <= 17)
        text = "<< /Type /Trans /D " + Impl::zzNum(TransTime) + " " + styles[Transition];
    if (d->pageOpen) {
        d->pageTransition = text;
        d->pageDuration = ShowTime;
    } else {
        d->defaultTransition = text;
        d->defaultPageDuration = ShowTime;
    }
}

void PdfWriter::SetPageView(int32_t ViewMode)
{
    if (d->pageOpen)
        d->pageRotation = ViewMode;
    else
        d->defaultRotation = ViewMode;
}

} // namespace pdf
