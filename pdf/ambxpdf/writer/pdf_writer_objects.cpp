// Form objects (recorded content painted on pages), layers, tiling patterns and gradients.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

namespace pdf {

// Recordings do not nest: a call during a recording is ignored. The record is added at once, and
// EndObject takes the last one in the table as its own.
void PdfWriter::BeginObject(std::string_view Alias, int32_t Options)
{
    Impl& s = *d;
    if (s.inObject)
        return;
    s.inObject = true;
    s.objectTable.push_back(ObjectRecord{std::string(Alias), {}, Options});
    s.objectBuffer.clear();
}

void PdfWriter::EndObject()
{
    Impl& s = *d;
    // Without an object being recorded there is nothing to end.
    if (!s.inObject || s.objectTable.empty())
        return;
    const ObjectRecord& record = s.objectTable.back();
    std::string bytes = s.objectBuffer;
    int32_t n = s.zzNewObj();
    // The box reaches two page sizes in every direction, so content drawn beyond the page is not
    // cut off: a page of 600 by 800 points gives [-1200 -1600 1200 1600].
    s.zzOut("<< /Type /XObject /Subtype /Form /FormType 1 /Name /" + record.alias + CR +
            "/BBox [" + Impl::zzNum(-2 * s.pageWidth) + " " + Impl::zzNum(-2 * s.pageHeight) +
            " " + Impl::zzNum(2 * s.pageWidth) + " " + Impl::zzNum(2 * s.pageHeight) + "]" + CR +
            "/Matrix [1 0 0 1 0 0]");
    s.zzWriteStream(bytes, 0, {}, 0);
    s.zzEndObj();
    s.formResources += "/" + record.alias + " " + std::to_string(n) + " 0 R " + CR;
    s.inObject = false;
    // Must match, down to the blank at the end, what PlayObject writes for an object it does not
    // know yet. Pages that played the object early now get its annotation references.
    std::string placeholder = "##" + record.alias + "## ";
    for (int32_t p = 1; p <= s.pageCount; ++p) {
        PageEntry& page = s.pageTable[static_cast<size_t>(p)];
        if (page.hasPlaceholders && page.pageDict.find(placeholder) != std::string::npos) {
            page.pageDict = replaceAll(page.pageDict, placeholder, record.annotRefs);
            // Marks left by other objects may remain, so the page is searched again on later calls
            // until no "##" is left.
            page.hasPlaceholders = page.pageDict.find("##") != std::string::npos;
        }
    }
}

// An object may be played before it is recorded, because the page refers to it by name. Its
// annotations cannot be named that early, so a mark takes their place until EndObject replaces it.
// Names are compared exactly, case included.
void PdfWriter::PlayObject(std::string_view Name)
{
    Impl& s = *d;
    s.zzPutContent("q /" + std::string(Name) + " Do Q");
    for (const ObjectRecord& o : s.objectTable) {
        if (o.alias == Name) {
            s.pageAnnots += o.annotRefs;
            return;
        }
    }
    s.pageAnnots += "##" + std::string(Name) + "## ";
}

// Layers are known by name without regard to case. Reopening one reuses its entry, so the start
// state and list setting of the first call stay in force. Each call opens a marked section that
// needs its own EndLayer.
void PdfWriter::BeginLayer(std::string_view Layer, bool StartState, bool ShowInList)
{
    Impl& s = *d;
    std::string wanted = upperAscii(Layer);
    size_t index = 0;
    for (size_t i = 0; i < s.layerTable.size(); ++i) {
        if (upperAscii(s.layerTable[i].name) == wanted) {
            index = i + 1;
            break;
        }
    }
    // Positions count from 1, which leaves 0 for a name not found.
    if (index == 0) {
        s.layerTable.push_back(LayerRecord{toBytes(Layer), StartState, ShowInList});
        index = s.layerTable.size();
    }
    s.zzPutContent("/OC /_LAY_" + std::to_string(index) + " BDC");
}

// Without a layer in the table, no marked section was opened that "EMC" could close.
void PdfWriter::EndLayer()
{
    if (!d->layerTable.empty())
        d->zzPutContent("EMC");
}

// Prepares the pattern's dictionary as text and starts its content; the object itself is written
// by EndTiling. Style 0 makes a coloured pattern. Style 1 makes an uncoloured one, and colour
// calls are ignored until it ends.
void PdfWriter::BeginTiling(std::string_view Alias, float XMin, float YMin, float XMax,
                            float YMax, float XStep, float YStep, int32_t Style)
{
    Impl& s = *d;
    if (!s.inTiling) {
        s.inTiling = true;
        s.tilingAlias = upperAscii(trimBlanks(Alias));
        s.tilingDict = "<< /Type /Pattern /PatternType 1 /PaintType " +
                       std::string(Style == 0 ? "1" : "2") + CR + "/TilingType 1" + CR +
                       "/BBox [" + s.zzUserNum(XMin) + " " + s.zzUserNum(YMin) + " " +
                       s.zzUserNum(XMax) + " " + s.zzUserNum(YMax) + "]" + CR +
                       "/Resources 3 0 R" + CR + "/XStep " + s.zzUserNum(XStep) + " /YStep " +
                       s.zzUserNum(YStep) + CR + "/Matrix [1 0 0 1 0 0]";
        // Turns the y axis round inside the cell, so the content is drawn downwards as on a page.
        // With YMin 0 and YMax 20, a point at y 5 lands at 20 - 5 = 15.
        s.tilingBuffer = "1 0 0 -1 0 " + s.zzUserNum(YMax - YMin) + " cm";
    }
    s.uncoloredTiling = Style == 1;
}

void PdfWriter::EndTiling()
{
    Impl& s = *d;
    // Without a pattern being recorded there is nothing to end.
    if (!s.inTiling)
        return;
    std::string bytes = s.tilingBuffer;
    s.inTiling = false;
    // Left on, this flag would make the colour setters ignore every colour after the pattern.
    s.uncoloredTiling = false;
    int32_t n = s.zzNewObj();
    s.zzOut(s.tilingDict);
    s.zzWriteStream(bytes, 0, {}, 0);
    s.zzEndObj();
    s.patternResources += "/" + s.tilingAlias + " " + std::to_string(n) + " 0 R " + CR;
}

// Writes the gradient as a pattern, to be used like a colour through its alias. Both colours must
// be plain: for a pattern name zzHexColor throws before any object is started.
void PdfWriter::AddGradient(std::string_view Alias, int32_t Style, std::string_view StartColor,
                            std::string_view EndColor, float XStart, float YStart, float XEnd,
                            float YEnd, float RStart, float REnd, bool ExtendBefore,
                            bool ExtendAfter)
{
    Impl& s = *d;
    std::string start(StartColor), end(EndColor), second;
    // The second part of either colour has no use here; the variable just takes what zzColorValue
    // hands back.
    Impl::zzColorValue(start, second);
    Impl::zzColorValue(end, second);
    std::string c0 = Impl::zzHexColor(start), c1 = Impl::zzHexColor(end);
    // Inside a recorded object y is measured from the other edge: with a page height of 30, a
    // start at 5 becomes 25.
    if (s.inObject) {
        float g = GetPageHeight(true);
        YStart = g - YStart;
        YEnd = g - YEnd;
    }
    auto U = [&](float v) { return s.zzUserNum(v); };
    // The matrix turns y round and moves it up by the page height, so the coordinates below can
    // count from the top of the page.
    std::string t = "<</Type /Pattern /PatternType 2 /Matrix [ 1 0 0 -1 0 " +
                    Impl::zzNum(s.pageHeight) + "] /Shading <<" + CR + LF;
    t += "/ColorSpace /DeviceRGB";
    t += CR;
    // Style 1 is radial and runs between two circles; any other style is linear, and the radii are
    // ignored.
    if (Style == 1)
        t += "/ShadingType 3 /Coords [" + U(XStart) + " " + U(YStart) + " " + U(RStart) + " " +
             U(XEnd) + " " + U(YEnd) + " " + U(REnd) + "]";
    else
        t += "/ShadingType 2 /Coords [" + U(XStart) + " " + U(YStart) + " " + U(XEnd) + " " +
             U(YEnd) + "]";
    t += CR;
    t += std::string("/Extend [") + (ExtendBefore ? "true" : "false") + " " +
         (ExtendAfter ? "true" : "false") + "]" + " " + CR;
    // The outer function joins pieces but has a single one here, hence no bounds and one encode
    // pair. The inner function blends evenly from the start colour to the end colour, as its
    // exponent is 1.
    t += std::string("/Function ") + CR +
         "<< /FunctionType 3 /Domain [0.000 1.000] /Bounds [] /Encode [0 1 ] " + CR;
    t += std::string("/Functions [") + CR +
         "<< /FunctionType 2 /Domain [0.000 1.000] /C0 [" + c0 + "] /C1 [" + c1 + "] /N 1 >>]" +
         CR;
    t += std::string(">>") + CR + ">>" + CR + ">>";
    int32_t n = s.zzNewObj();
    s.zzOut(t);
    s.zzEndObj();
    s.patternResources += "/" + upperAscii(trimBlanks(Alias)) + " " + std::to_string(n) + " 0 R " +
                          CR;
}

}  // namespace pdf
