// Bookmarks (the outline tree) and named destinations.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include <array>

namespace pdf {

namespace {

// Destination text of a bookmark or named destination, in PDF page coordinates.
std::string destination(int32_t type, float x, float y, float w, float h, float zoom, float k)
{
    using N = PdfWriter::Impl;
    // The position arrives in points, but width and height are still in user units and are scaled
    // here. Zoom is in percent, so 150 is written as 1.5. An unknown type gives an empty text,
    // which AddBookmark stores as a bookmark without a target.
    switch (type) {
    case 0: return "/FitB";
    case 1: return "/FitV " + N::zzNum(x);
    case 2: return "/FitH " + N::zzNum(y);
    case 3:
        return "/FitR " + N::zzNum(x) + " " + N::zzNum(y) + " " + N::zzNum(x + w * k) + " " +
               N::zzNum(y - h * k);
    case 4: return "/XYZ " + N::zzNum(x) + " " + N::zzNum(y) + " " + N::zzNum(zoom / 100);
    default: return {};
    }
}

}  // namespace

// Returns "@" and the bookmark's index, or an empty text if the tree would become too deep. The
// first bookmark becomes the title at level 0, whatever level is asked for.
std::string PdfWriter::AddBookmark(std::string_view Caption, int Level, int32_t TypeOfBookmark,
                                   float X, float Y, float Width, float Height, float Zoom,
                                   std::string_view Color, int32_t FontStyle)
{
    Impl& s = *d;
    int level = 0;
    // Entry 0 of the table is not a bookmark, so a size above 1 means that the title exists.
    if (s.outlineTable.size() > 1) {
        int p = s.outlineTable.back().level;
        // A bookmark may be at most one level below the one before it. After level 2, -1 gives 3,
        // 0 gives 2, 1 gives 1 and 5 is cut to 3.
        if (Level == -1)
            level = p + 1;
        else if (Level == 0)
            level = p;
        else
            level = Level <= p + 1 ? Level : p + 1;
        // Only the title stands at level 0: every bookmark hangs below it.
        if (level < 1)
            level = 1;
    }
    // Keeps levels within the 256 slots that zzPutOutlines uses to find parents.
    if (level >= 255)
        return {};
    OutlineEntry e;
    e.title = toBytes(Caption);
    e.level = level;
    e.pageNo = s.pageCount > 0 ? s.pageCount : 1;
    float k = s.scaleFactor;
    e.destText = destination(TypeOfBookmark, X * k, s.pageHeight - Y * k, Width, Height, Zoom, k);
    if (!Color.empty()) {
        std::string colour(Color), second;
        Impl::zzColorValue(colour, second);
        // Throws for a colour that is not plain, before the bookmark has been added.
        e.rgb = Impl::zzHexColor(colour);
        s.zzNeedVersion(1);
    }
    if (FontStyle != 0) {
        // PDF uses 1 for italic and 2 for bold, the reverse of FontStyle, so the two bits change
        // places: 1 becomes 2, 2 becomes 1 and 3 stays 3.
        e.fontFlags = ((FontStyle & 2) ? 1 : 0) + ((FontStyle & 1) ? 2 : 0);
        s.zzNeedVersion(1);
    }
    s.outlineTable.push_back(e);
    return "@" + std::to_string(s.outlineTable.size() - 1);
}

// Links the flat list into a tree and writes it, returning the root's object number. With fewer
// than two bookmarks, a title alone included, nothing is written and 0 is returned.
int32_t PdfWriter::Impl::zzPutOutlines()
{
    size_t count = outlineTable.size() - 1;
    if (count < 2)
        return 0;
    // Entries refer to others written after them, so all numbers are fixed in advance. If 20 is
    // the last object, three bookmarks get root 21 and entries 22 to 24; no other object may be
    // started until they are out.
    int32_t root = lastObject + 1;
    for (size_t i = 1; i <= count; ++i) {
        OutlineEntry& e = outlineTable[i];
        e.selfObj = root + static_cast<int32_t>(i);
        e.parentObj = e.firstObj = e.lastObj = e.nextObj = e.prevObj = 0;
    }
    outlineTable[1].parentObj = root;
    // Holds, for each level, the index of the latest bookmark there. The parent of a bookmark is
    // the latest one a level higher, a slot that is filled because levels go down one step at a
    // time.
    std::array<size_t, 256> lastAtLevel{};
    lastAtLevel[0] = 1;
    int levelOne = 0;
    for (size_t j = 2; j <= count; ++j) {
        OutlineEntry& e = outlineTable[j];
        int L = e.level;
        lastAtLevel[static_cast<size_t>(L)] = j;
        // Forgets the deeper bookmark of an earlier branch, which cannot be a parent in this one.
        if (L < 255)
            lastAtLevel[static_cast<size_t>(L) + 1] = 0;
        OutlineEntry& parent = outlineTable[lastAtLevel[static_cast<size_t>(L) - 1]];
        e.parentObj = parent.selfObj;
        if (parent.firstObj == 0)
            parent.firstObj = e.selfObj;
        parent.lastObj = e.selfObj;
        if (L == 1)
            ++levelOne;
        // The next sibling is the next entry of the same level, unless a higher one ends the
        // branch first. For levels 0, 1, 2, 1 the second entry is linked to the fourth, and the
        // third has no sibling.
        for (size_t m = j + 1; m <= count; ++m) {
            if (outlineTable[m].level < L)
                break;
            if (outlineTable[m].level == L) {
                e.nextObj = outlineTable[m].selfObj;
                outlineTable[m].prevObj = e.selfObj;
                break;
            }
        }
    }
    zzNewObj(root);
    // The title is the one child of the root, hence both first and last.
    zzOut("<< /Count 1 /First " + std::to_string(root + 1) + " 0 R /Last " +
          std::to_string(root + 1) + " 0 R >>");
    zzEndObj();
    for (size_t i = 1; i <= count; ++i) {
        const OutlineEntry& e = outlineTable[i];
        zzNewObj(e.selfObj);
        std::string t = "<< /Title " + zzPdfString(e.title) + CR;
        t += "/Parent " + std::to_string(e.parentObj) + " 0 R" + CR;
        // Object number 0 stands for no such relative, and the key is left out.
        auto ref = [&](const char* key, int32_t n) {
            if (n)
                t += std::string(key) + std::to_string(n) + " 0 R" + CR;
        };
        ref("/First ", e.firstObj);
        ref("/Last ", e.lastObj);
        ref("/Prev ", e.prevObj);
        ref("/Next ", e.nextObj);
        // A positive count shows the title opened, with its direct children visible.
        if (i == 1 && levelOne != 0)
            t += "/Count " + std::to_string(levelOne) + CR;
        if (!e.destText.empty()) {
            // A bookmark set before the first page was stored with page 1, and the limits keep the
            // index within the pages that exist.
            int32_t page = std::min<int32_t>(std::max<int32_t>(e.pageNo, 1), pageCount);
            t += "/Dest [" + std::to_string(pageTable[static_cast<size_t>(page)].objectNumber) +
                 " 0 R " + e.destText + "]" + CR;
        }
        if (!e.rgb.empty())
            t += "/C [" + e.rgb + "]" + CR;
        if (e.fontFlags != 0)
            t += "/F " + std::to_string(e.fontFlags) + CR;
        t += ">>";
        zzOut(t);
        zzEndObj();
    }
    return root;
}

// Remembers a named place on the current page. A coordinate of 0 means the cursor, which is
// already in points and so is not scaled, unlike a coordinate that is given.
void PdfWriter::DefineRef(std::string_view RefName, int32_t TypeOfBookmark, float X, float Y,
                          float Width, float Height, float Zoom)
{
    Impl& s = *d;
    float k = s.scaleFactor;
    float x = X != 0 ? X * k : s.cursorX;
    float y = Y != 0 ? s.pageHeight - Y * k : s.pageHeight - s.cursorY;
    RefEntry r;
    r.page = s.pageCount;
    r.name = "/_REF_" + std::string(RefName);
    r.dest = destination(TypeOfBookmark, x, y, Width, Height, Zoom, k);
    // A destination needs a view: an unknown type shows the whole page.
    if (r.dest.empty())
        r.dest = "/FitB";
    s.refTable.push_back(r);
}

}  // namespace pdf
