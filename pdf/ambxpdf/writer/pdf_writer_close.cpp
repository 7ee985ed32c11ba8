// Document closing: the objects that refer to the whole document (outline, encryption,
// scripts, layers, metadata, destinations, shared resources, page tree, pages, catalog and
// information), then the cross-reference section.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

namespace pdf {

// Finishes a document by writing the objects that describe it as a whole. EndDoc closes the open
// page, then writes outline, encryption, scripts, layers, metadata and destinations, remembering
// their numbers, because the catalog written later refers to them. Shared resources, page tree and
// pages have numbers fixed beforehand, so other objects can name them before they are written. The
// viewer mode is merely stored until EndDoc decodes it for the catalog, and resourceDictionary and
// zzXmpPacket return text for EndDoc to write.
void PdfWriter::SetViewerPreferences(int32_t Mode)
{
    d->viewerPreferences = Mode;
}

// Builds the resources from entries collected during drawing and leaves out empty groups, apart
// from /ProcSet. EndDoc must have filled layerObjects first, one number per entry of layerTable in
// the same order.
std::string PdfWriter::Impl::resourceDictionary(bool withPatterns) const
{
    bool images = !imageResources.empty();
    bool forms = !formResources.empty();
    std::string r = "<<";
    r += CR;
    if (!fontResources.empty())
        r += "/Font <<" + std::string(1, CR) + fontResources + ">>" + CR;
    r += "/ProcSet [/PDF /Text";
    if (images)
        r += " /ImageB /ImageC /ImageI";
    r += " ]";
    r += CR;
    if (!layerTable.empty()) {
        r += "/Properties <<";
        // Names count from 1 and the tables from 0: /_LAY_1 refers to layerObjects[0].
        for (size_t i = 0; i < layerTable.size(); ++i)
            r += "/_LAY_" + std::to_string(i + 1) + " " + std::to_string(layerObjects[i]) +
                 " 0 R ";
        r += ">>";
    }
    r += CR;
    if (images || forms) {
        r += "/XObject <<";
        r += CR;
        if (images)
            r += imageResources + CR;
        if (forms)
            r += formResources + CR;
        r += ">>";
        r += CR;
    }
    if (withPatterns && !patternResources.empty()) {
        // A pattern space based on RGB, which lets an uncoloured pattern be painted in a colour
        // given at the time of use.
        r += "/ColorSpace << /xxCSxx [ /Pattern /DeviceRGB ] >> ";
        r += CR;
        r += "/Pattern <<";
        r += CR;
        r += patternResources + ">>" + CR;
    }
    if (!gstateResources.empty())
        r += "/ExtGState << " + gstateResources + " >> " + CR;
    r += ">>";
    return r;
}

// Returns the document properties as XMP metadata. The body is built before the opening line,
// because that line carries a number derived from the body's length.
std::string PdfWriter::Impl::zzXmpPacket() const
{
    const std::string rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
    const std::string ix = "http://ns.adobe.com/iX/1.0/";
    const std::string pdfNs = "http://ns.adobe.com/pdf/1.3/";
    const std::string xap = "http://ns.adobe.com/xap/1.0/";
    const std::string dc = "http://purl.org/dc/elements/1.1/";
    std::string b;
    auto line = [&](const std::string& text) { b += text + CR; };
    // Works character by character, so the ampersand of an inserted entity is not escaped again:
    // "A&B<C" gives "A&amp;B&lt;C". Quotes may stay, as the values stand between tags and not in
    // attributes.
    auto xml = [](const std::string& text) {
        std::string r;
        for (char c : text) {
            switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default: r.push_back(c);
            }
        }
        return r;
    };
    std::string producer = xml(docProducer), author = xml(docAuthor), creator = xml(docCreator);
    std::string title = xml(docTitle), subject = xml(docSubject), keywords = xml(docKeywords);
    // One date serves as creation, modification and metadata date, so a fixed creation date also
    // fixes the packet.
    const std::string& date = docCreationDate;
    line("<rdf:RDF xmlns:rdf='" + rdf + "' xmlns:iX='" + ix + "'>");
    line(" <rdf:Description about='' xmlns='" + pdfNs + "' xmlns:pdf='" + pdfNs + "'>");
    line("  <pdf:Producer>" + producer + "</pdf:Producer>");
    line("  <pdf:Author>" + author + "</pdf:Author>");
    line("  <pdf:Creator>" + creator + "</pdf:Creator>");
    line("  <pdf:ModDate>" + date + "</pdf:ModDate>");
    line("  <pdf:Title>" + title + "</pdf:Title>");
    line("  <pdf:CreationDate>" + date + "</pdf:CreationDate>");
    line("  <pdf:Subject>" + subject + "</pdf:Subject>");
    line("  <pdf:Keywords>" + keywords + "</pdf:Keywords>");
    line(" </rdf:Description>");
    line(" <rdf:Description about='' xmlns='" + xap + "' xmlns:xap='" + xap + "'>");
    line("  <xap:Author>" + author + "</xap:Author>");
    line("  <xap:ModifyDate>" + date + "</xap:ModifyDate>");
    line("  <xap:Title>");
    line("   <rdf:Alt>");
    line("  <rdf:li xml:lang='x-default'>" + title + "</rdf:li>");
    line("   </rdf:Alt>");
    line("  </xap:Title>");
    line("  <xap:CreateDate>" + date + "</xap:CreateDate>");
    line("  <xap:Description>");
    line("   <rdf:Alt>");
    line("  <rdf:li xml:lang='x-default'>" + subject + "</rdf:li>");
    line("   </rdf:Alt>");
    line("  </xap:Description>");
    line("  <xap:MetadataDate>" + date + "</xap:MetadataDate>");
    line(" </rdf:Description>");
    line(" <rdf:Description about='' xmlns='" + dc + "' xmlns:dc='" + dc + "'>");
    line("  <dc:creator>" + creator + "</dc:creator>");
    line("  <dc:title>" + title + "</dc:title>");
    line("  <dc:description>" + subject + "</dc:description>");
    line(" </rdf:Description>");
    line("</rdf:RDF>");
    b += "<?xpacket end='r'?>";
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d' bytes='" +
           std::to_string(b.size() + 64) + "'?>" + CR + b;
}

// The order of the steps matters: an object's number must be known before another object refers to
// it, and the cross-reference section can come only after the last object.
void PdfWriter::EndDoc()
{
    Impl& s = *d;
    s.requireOpenFile();
    // A document without pages gets an empty one, so the page tree has at least one page and the
    // destinations below have a page to point to.
    if (s.pageCount == 0)
        BeginPage();
    if (s.pageOpen)
        EndPage();

    // A size of 2 means that only the title is there; the first real bookmark makes it 3.
    bool outline = s.outlineTable.size() > 2;  // entry 1 is the title
    int32_t outlineRoot = outline ? s.zzPutOutlines() : 0;

    // Zero means no encryption and is passed on as such to the trailer.
    int32_t encryptObj = 0;
    if (s.protectionOn) {
        encryptObj = s.zzNewObj();
        std::string text = "<< /Filter /Standard ";
        text += CR;
        // A reader needs both entries before it can decrypt anything, so they are written escaped
        // and not through zzPdfString.
        text += "/O (" + Impl::zzEscape(s.ownerEntry) + ")" + CR;
        text += "/U (" + Impl::zzEscape(s.userEntry) + ")" + CR;
        text += "/P " + std::to_string(s.permissionValue) + CR;
        // A key of 16 bytes is 128 bits and needs revision 3 of the standard handler; otherwise
        // the 40-bit form is declared.
        text += s.objectKeyLength == 16 ? "/V 2 /R 3 /Length 128 >>" : "/V 1 /R 2 >>";
        s.zzOut(text);
        s.zzEndObj();
    }

    // The order is tied to aaKeys below: index 0 runs on opening, 1 to 5 are the additional
    // actions. A script that is empty gets no object and keeps number 0.
    const std::string* docScripts[] = {&s.jsDocOpen,  &s.jsWillClose, &s.jsWillSave,
                                       &s.jsDidSave,  &s.jsWillPrint, &s.jsDidPrint};
    int32_t scriptObj[6] = {};
    for (int i = 0; i < 6; ++i)
        if (!docScripts[i]->empty())
            scriptObj[i] = s.zzWriteDict(*docScripts[i]);
    int32_t namesObj = 0;
    if (!s.jsGlobal.empty()) {
        int32_t g = s.zzWriteDict(s.jsGlobal);
        namesObj = s.zzNewObj();
        s.zzOut("<< /JavaScript << /Names [ " + s.zzPdfString("globalscript") +
                " << /S /JavaScript /JS " + std::to_string(g) + " 0 R >> ] >> >>");
        s.zzEndObj();
    }

    std::string allLayers, listedLayers, onLayers, offLayers;
    int32_t printLayer = 0, screenLayer = 0;
    // Refilled in step with layerTable, since resourceDictionary pairs the two by index.
    s.layerObjects.clear();
    for (const LayerRecord& layer : s.layerTable) {
        int32_t n = s.zzNewObj();
        s.layerObjects.push_back(n);
        s.zzOut("<</Type /OCG /Name " + s.zzPdfString(layer.name));
        bool visible = layer.startState;
        // The names SCREEN and PRINTER are special: their usage entries let the reader switch them
        // between viewing and printing, and their start state is that of viewing, whatever
        // startState says.
        if (layer.name == "SCREEN") {
            s.zzOut("/Usage <</Print <</PrintState /OFF>> /View <</ViewState /ON>>>>");
            visible = true;
            screenLayer = n;
        } else if (layer.name == "PRINTER") {
            s.zzOut("/Usage <</Print <</PrintState /ON>> /View <</ViewState /OFF>>>>");
            visible = false;
            printLayer = n;
        }
        s.zzOut(">>");
        s.zzEndObj();
        std::string ref = std::to_string(n) + " 0 R ";
        allLayers += ref;
        // A layer kept out of the list is still registered with its state; it is only missing from
        // the reader's layer panel.
        if (layer.showInList)
            listedLayers += ref;
        (visible ? onLayers : offLayers) += ref;
    }
    if (!s.layerTable.empty())
        s.zzNeedVersion(2);

    int32_t metadataObj = s.zzNewObj();
    // The dictionary is left open for zzWriteStream, which continues it with the stream.
    s.zzOut("<< /Type /Metadata /Subtype /XML");
    s.zzWriteStream(s.zzXmpPacket(), 0, {}, 0);
    s.zzEndObj();

    int32_t destsObj = 0;
    if (!s.refTable.empty()) {
        destsObj = s.zzNewObj();
        s.zzOut("<<");
        for (const RefEntry& ref : s.refTable) {
            int32_t page = ref.page;
            // Page numbers are settled only now that the count is final. With 5 pages, 9 and -1
            // both become 5, 0 becomes 1 and 3 stays.
            if (page >= s.pageCount || page == -1)
                page = s.pageCount;
            else if (page < 1)
                page = 1;
            s.zzOut(ref.name + " [" +
                    std::to_string(s.pageTable[static_cast<size_t>(page)].objectNumber) +
                    " 0 R " + ref.dest + "] ");
        }
        s.zzOut(">>");
        s.zzEndObj();
    }

    // Objects 3 and 2 are the shared resources without and with patterns. They come after the
    // layers, whose object numbers they contain.
    s.zzNewObj(3);
    s.zzOut(s.resourceDictionary(false));
    s.zzEndObj();
    s.zzNewObj(2);
    s.zzOut(s.resourceDictionary(true));
    s.zzEndObj();

    // The page tree must be object 1, as the catalog names it by that number.
    s.zzNewObj(1);
    s.zzOut(std::string("<<") + CR + "/Type /Pages /Count " + std::to_string(s.pageCount) + CR +
            "/Kids [" + s.pageKids + "] " + CR + ">>");
    s.zzEndObj();

    // Pages count from 1, so entry 0 of the table is skipped. Each dictionary goes out under the
    // number already given to its page, which the tree and the destinations use.
    for (int32_t p = 1; p <= s.pageCount; ++p) {
        const PageEntry& page = s.pageTable[static_cast<size_t>(p)];
        s.zzNewObj(page.objectNumber);
        s.zzOut(page.pageDict);
        s.zzEndObj();
    }

    int32_t catalogObj = s.zzNewObj();
    // The catalog stays open over several zzOut calls and is closed after the viewer preferences;
    // no other object may be started in between.
    std::string cat = "<< /Type /Catalog";
    cat += CR;
    cat += "/Pages 1 0 R";
    if (outline)
        cat += CR + std::string("/Outlines ") + std::to_string(outlineRoot) + " 0 R";
    if (!s.pageLabels.empty()) {
        cat += CR + std::string("/PageLabels << /Nums [ ");
        // The keys of a number tree must rise, and the labels are written as stored, without
        // sorting. A firstValue of -1 writes no /St, so the reader counts from 1.
        for (const PageLabel& label : s.pageLabels) {
            cat += std::to_string(label.pageIndex) + " << " + label.style;
            if (!label.prefix.empty())
                cat += " /P " + s.zzPdfString(label.prefix);
            if (label.firstValue != -1)
                cat += " /St " + std::to_string(label.firstValue);
            cat += " >> ";
        }
        cat += " ] >>";
    }
    cat += CR + std::string("/Metadata ") + std::to_string(metadataObj) + " 0 R";
    if (destsObj)
        cat += CR + std::string("/Dests ") + std::to_string(destsObj) + " 0 R";
    // The reader is told to build the look of the fields itself, so the form repeats the font
    // resources for it to use.
    if (!s.acroFields.empty())
        cat += CR + std::string("/AcroForm <</NeedAppearances true /Fields [") + s.acroFields +
               "] /CO [" + s.calcOrder + "] /DR << /Font <<" + CR + s.fontResources +
               ">> >> >>";
    if (namesObj)
        cat += CR + std::string("/Names ") + std::to_string(namesObj) + " 0 R";
    if (scriptObj[0])
        cat += CR + std::string("/OpenAction << /S /JavaScript /JS ") +
               std::to_string(scriptObj[0]) + " 0 R >>" + CR;
    s.zzOut(cat);

    static const char* aaKeys[] = {"", " /WC", " /WS", " /DS", " /WP", " /DP"};
    // Found out first so that no empty /AA is written. Index 0 is left out because the opening
    // script already stands in /OpenAction.
    bool anyAA = false;
    for (int i = 1; i < 6; ++i)
        anyAA = anyAA || scriptObj[i] != 0;
    if (anyAA) {
        std::string aa = LF + std::string("/AA <<");
        for (int i = 1; i < 6; ++i)
            if (scriptObj[i])
                aa += std::string(aaKeys[i]) + " << /Type /Action /S /JavaScript /JS " +
                      std::to_string(scriptObj[i]) + " 0 R >>" + CR;
        aa += ">> ";
        s.zzOut(aa);
    }

    if (!s.layerTable.empty()) {
        // Both special layers belong in each event's list: on printing the reader has to show
        // PRINTER and also hide SCREEN, and the reverse for viewing.
        std::string e2;
        if (printLayer)
            e2 += std::to_string(printLayer) + " 0 R ";
        if (screenLayer)
            e2 += std::to_string(screenLayer) + " 0 R ";
        std::string oc = "/OCProperties <</OCGs [" + allLayers + "] /D <</AS [ ";
        if (printLayer)
            oc += "<</Event /Print /OCGs [" + e2 + "] /Category [/Print]>> ";
        if (screenLayer)
            oc += "<</Event /View /OCGs [" + e2 + "] /Category [/View]>> ";
        // The document title serves as the heading above the listed layers.
        oc += "]" + std::string(1, LF) + "/ON [" + onLayers + "] " + LF + "/OFF [" + offLayers +
              "] " + LF + "/Order [" + s.zzPdfString(s.docTitle) + " " + listedLayers +
              "]>>  >>";
        s.zzOut(oc);
    }

    int32_t vp = s.viewerPreferences;
    // Clears the low twelve bits, which hold the page mode and the flags. For 8210 = 8192 + 16 + 2
    // the layout is 8192, the mode 2 and the menu bar hidden. It also works for the negative
    // value: -32750 gives -32768.
    int32_t layout = vp & ~0xFFF;
    if (layout == 8192)
        s.zzOut("/PageLayout /OneColumn");
    else if (layout == 16384)
        s.zzOut("/PageLayout /TwoColumnLeft");
    else if (layout == -32768)
        s.zzOut("/PageLayout /TwoColumnRight");
    // The low four bits are compared as one value, not as flags, so a sum such as 3 selects no
    // mode. The outline panel is requested only if an outline was written.
    switch (vp & 15) {
    case 1: s.zzOut("/PageMode /FullScreen"); break;
    case 2:
        if (outline)
            s.zzOut("/PageMode /UseOutlines");
        break;
    case 4: s.zzOut("/PageMode /UseThumbs"); break;
    case 8:
        s.zzOut("/PageMode /UseOC");
        s.zzNeedVersion(2);
        break;
    default: break;
    }
    std::string prefs = "/ViewerPreferences << ";
    if (vp & 16)
        prefs += "/HideMenubar true ";
    if (vp & 32)
        prefs += "/HideToolbar true ";
    if (vp & 64)
        prefs += "/HideWindowUI true ";
    if (vp & 128) {
        prefs += "/DisplayDocTitle true ";
        s.zzNeedVersion(1);
    }
    if (vp & 256)
        prefs += "/CenterWindow true ";
    if (vp & 512)
        prefs += "/FitWindow true ";
    prefs += " >>";
    s.zzOut(prefs);
    s.zzOut(">>");
    s.zzEndObj();

    // Holds the same properties as the XMP packet; a property added to one belongs in the other
    // too, or readers will show different values.
    int32_t infoObj = s.zzNewObj();
    std::string info = "<<";
    info += CR;
    info += "/Title " + s.zzPdfString(s.docTitle) + CR;
    info += "/Author " + s.zzPdfString(s.docAuthor) + CR;
    info += "/Creator " + s.zzPdfString(s.docCreator) + CR;
    info += "/Producer " + s.zzPdfString(s.docProducer) + CR;
    info += "/CreationDate " + s.zzPdfString(s.docCreationDate) + CR;
    info += "/Subject " + s.zzPdfString(s.docSubject) + CR;
    info += "/Keywords " + s.zzPdfString(s.docKeywords) + CR;
    info += ">>";
    s.zzOut(info);
    s.zzEndObj();

    // Comes after the last object, since the section lists where each object starts, and before
    // closeDocument, which ends the output.
    s.writeXrefAndTrailer(infoObj, catalogObj, encryptObj);
    s.closeDocument();
}

}  // namespace pdf
