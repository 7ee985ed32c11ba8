// Annotations: links over the last drawn box, box notes and icon notes.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include <cmath>

namespace pdf {

// Writes links, box notes and icon notes as annotation objects and collects their references for
// the page or form object being drawn. The public methods build a dictionary that is still open
// and pass it to zzWriteAnnot, which adds the optional entries, closes it, writes the object and
// registers it through addAnnotRef. Links to pages and bookmarks store a named destination in
// refTable and carry just its name; EndDoc ties the name to a page object once the page count is
// final. A link covers lastBox, so the box must be drawn before LinkTo is called.
void PdfWriter::Impl::addAnnotRef(int32_t number)
{
    std::string ref = std::to_string(number) + " 0 R ";
    // back() is undefined on an empty container, hence the second test; with no object entry to
    // hold it, the reference goes to the page.
    if (inObject && !objectTable.empty())
        objectTable.back().annotRefs += ref;
    else
        pageAnnots += ref;
}

// Takes a dictionary begun with "<<" and not yet closed, and changes it in place. An empty
// argument leaves its entry out. Any object the annotation refers to, such as a script, must be
// finished before the call, because this opens an object of its own.
void PdfWriter::Impl::zzWriteAnnot(std::string& dict, std::string_view contents,
                                   std::string_view title, std::string_view appearance,
                                   std::string_view action)
{
    int32_t n = zzNewObj();
    if (!title.empty())
        dict += " /T " + zzPdfString(title);
    if (!contents.empty())
        dict += " /Contents " + zzPdfString(contents);
    if (!appearance.empty())
        dict += " /DA " + zzPdfString(appearance);
    if (!action.empty()) {
        // A "file:" target loses its prefix and becomes a jump into another PDF: "file:docs/a.pdf"
        // gives /F with docs/a.pdf. Other targets keep their scheme, since a URI action needs the
        // whole address.
        if (action.substr(0, 5) == "file:")
            dict += " /A << /Type /Action /S /GoToR /F " + zzPdfString(action.substr(5)) +
                    " /D [-1 /XYZ 0 0 0] >> ";
        else
            dict += " /A << /S /URI /URI " + zzPdfString(action) + " >> ";
    }
    dict += " >>";
    zzOut(dict);
    zzEndObj();
    addAnnotRef(n);
}

// The prefix of Destination selects the kind of link. TypeOfLink, X, Y, Width, Height and Zoom
// describe the view shown at the target of a "page:" link, not the clickable area, and the other
// kinds ignore them.
void PdfWriter::LinkTo(std::string_view Destination, int BorderWidth, int32_t OnMouseDown,
                       int32_t TypeOfLink, float X, float Y, float Width, float Height,
                       float Zoom)
{
    Impl& s = *d;
    std::string target = toBytes(Destination);
    auto starts = [&](std::string_view prefix) { return target.rfind(prefix, 0) == 0; };
    std::string rect = Impl::zzNum(s.lastBox[0]) + " " + Impl::zzNum(s.lastBox[1]) + " " +
                       Impl::zzNum(s.lastBox[2]) + " " + Impl::zzNum(s.lastBox[3]);
    // Zero must be written out, because a PDF reader draws a border one unit wide when /Border is
    // absent.
    std::string border = BorderWidth == 0
                             ? std::string("/Border [ 0 0 0] ")
                             : "/Border [ 0 0 " + std::to_string(BorderWidth) + "]" + CR;
    // Indexed by OnMouseDown: no effect, invert, outline, push. Outside 0 to 3 no /H is written
    // and the reader uses its default, invert.
    static const char* highlights[] = {" /H /N", " /H /I", " /H /O", " /H /P"};
    if (OnMouseDown >= 0 && OnMouseDown <= 3)
        border += std::string(highlights[OnMouseDown]) + CR;
    float k = s.scaleFactor;

    if (starts("page:") || starts("bookmark:@")) {
        RefEntry r;
        if (starts("page:")) {
            std::string rest = target.substr(5);
            int32_t page = 1;
            // A sign makes the page relative to the number of pages begun so far: with pageCount
            // 3, "page:-1" gives 2 and "page:+2" gives 5, which may not exist yet.
            if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
                page = s.pageCount + roundHalfEven(leadingNumber(rest));
                // Must be clamped here and not left to the test below, where -1 stands for the
                // last page: "page:-2" on page 1 gives -1 and would otherwise jump to the end.
                page = std::max<int32_t>(page, 1);
            } else if (!rest.empty() && rest[0] == '#') {
                // The words match in any letter case, and an unknown one leads to page 1. LAST
                // stays -1 because the final count is known only in EndDoc, which also brings a
                // NEXT beyond the end back to the last page.
                std::string word = upperAscii(rest.substr(1));
                if (word == "FIRST")
                    page = 1;
                else if (word == "NEXT")
                    page = s.pageCount + 1;
                else if (word == "PREV")
                    page = s.pageCount - 1;
                else if (word == "LAST")
                    page = -1;
                else
                    page = 1;
            } else {
                page = roundHalfEven(leadingNumber(rest));
            }
            if (page != -1 && page < 1)
                page = 1;
            // PDF measures y from the bottom edge, so the scaled Y is taken from the page height:
            // with k = 2 and a height of 800, Y = 100 becomes 600.
            float x = X * k, y = s.pageHeight - Y * k;
            switch (TypeOfLink) {
            case 0: r.dest = " /FitB"; break;
            case 1: r.dest = " /FitV " + Impl::zzNum(x); break;
            case 2: r.dest = " /FitH " + Impl::zzNum(y); break;
            case 3:
                r.dest = " /FitR " + Impl::zzNum(x) + " " + Impl::zzNum(y) + " " +
                         Impl::zzNum(x + Width * k) + " " + Impl::zzNum(y - Height * k);
                break;
            // Zoom is a percentage and PDF wants a factor: 150 becomes 1.5. The default 0 tells
            // the reader to keep its current zoom.
            case 4:
                r.dest = " /XYZ " + Impl::zzNum(x) + " " + Impl::zzNum(y) + " " +
                         Impl::zzNum(Zoom / 100);
                break;
            default: r.dest = " /FitB"; break;
            }
            r.page = page;
        } else {
            // The number follows the ten characters of "bookmark:@". Negative values are raised to
            // 0 before the cast, since converting a negative double to an unsigned type is
            // undefined.
            size_t entry = static_cast<size_t>(std::max(0.0, leadingNumber(target.substr(10))));
            // A number that names no bookmark makes no link, so no destination lacks a page.
            if (entry < 1 || entry >= s.outlineTable.size())
                return;
            r.page = s.outlineTable[entry].pageNo;
            r.dest = s.outlineTable[entry].destText;
            if (r.dest.empty())
                r.dest = "/FitB";
        }
        // The number comes from the table size before the entry is added, so an empty table gives
        // /_LINK_1. Names stay distinct as long as entries are only appended.
        r.name = "/_LINK_" + std::to_string(s.refTable.size() + 1);
        s.refTable.push_back(r);
        std::string dict = std::string("<< /Type /Annot") + CR + "/Subtype /Link" + CR +
                           "/Rect [" + rect + "]" + CR + border + "/Dest " + r.name;
        s.zzWriteAnnot(dict, {}, {}, {}, {});
        return;
    }

    std::string dict = std::string("<< /Type /Annot") + CR + "/Subtype /Link /Rect [" + rect +
                       "]" + CR + border + CR;
    // The target is passed with its prefix, which zzWriteAnnot needs to tell a file jump from a
    // URI.
    if (starts("mailto:") || starts("http:") || starts("file:")) {
        s.zzWriteAnnot(dict, {}, {}, {}, target);
        return;
    }
    if (starts("script:")) {
        // The script becomes an object of its own first, so its number is known when the
        // annotation is written.
        int32_t js = s.zzWriteDict(target.substr(7));
        dict += "/A << /S /JavaScript /JS " + std::to_string(js) + " 0 R >>";
        s.zzWriteAnnot(dict, {}, {}, {}, {});
        return;
    }
    // Turns commands such as "layer:ON(A,B) OFF(C)" into a script that sets the state of the named
    // layers. Every space is removed, also inside names, and names are compared in upper case.
    if (starts("layer:")) {
        std::string commands = replaceAll(target.substr(6), " ", "");
        std::string lines;
        struct Command
        {
            const char* key;
            const char* state;
        };
        // Lines are generated in this order whatever the order in the text, and one group per key
        // is read. A layer named in both ON and TOGGLE is therefore switched on and then off.
        for (Command c : {Command{"ON(", "true"}, Command{"OFF(", "false"},
                          Command{"TOGGLE(", "!ocgArray[i].state"}}) {
            size_t begin = commands.find(c.key);
            if (begin == std::string::npos)
                continue;
            // Moves past the key to the list: in "ON(A,B)OFF(C)" begin becomes 3 and end is 6,
            // which leaves "A,B".
            begin += std::string_view(c.key).size();
            size_t end = commands.find(')', begin);
            // A command without its closing bracket takes the rest of the text.
            std::string list = commands.substr(begin, end == std::string::npos
                                                          ? std::string::npos
                                                          : end - begin);
            for (const std::string& name : zzSplit(list, ","))
                lines += "if (ocgArray[i].name == '" + upperAscii(name) +
                         "') { ocgArray[i].state = " + c.state + "; };" + CR;
        }
        std::string script = "var ocgArray = this.getOCGs();for (var i=0; i < ocgArray.length; "
                             "i++) {" +
                             std::string(1, CR) + lines + "}";
        int32_t js = s.zzWriteDict(script);
        dict += "/A << /S /JavaScript /JS " + std::to_string(js) + " 0 R >> ";
        s.zzWriteAnnot(dict, {}, {}, {}, {});
        return;
    }
    // The name is inserted without escaping, so it must hold only characters that a PDF name can
    // carry. A target that matches none of the prefixes writes no annotation.
    if (starts("ref:")) {
        dict += "/Dest /_REF_" + target.substr(4);
        s.zzWriteAnnot(dict, {}, {}, {}, {});
    }
}

// Colours, border width and font size come from the current drawing state, so they must be set
// before the call; the author of the document becomes the note's title.
void PdfWriter::AddNoteBox(std::string_view Text, float X, float Y, float Width, float Height,
                           int32_t TextAlign, int32_t Border, float DashOn, float DashOff,
                           int32_t Flag)
{
    Impl& s = *d;
    float k = s.scaleFactor;
    float x = X * k, y = s.pageHeight - Y * k;
    std::string dict = std::string("<< /Type /Annot /Subtype /FreeText") + CR + "/Rect [" +
                       Impl::zzNum(x) + " " + Impl::zzNum(y) + " " + Impl::zzNum(x + Width * k) +
                       " " + Impl::zzNum(y - Height * k) + "]" + CR + " /F " +
                       std::to_string(Flag);
    // PDF counts alignments differently: 2 is right in both, 4 becomes 1 for centred, and other
    // values write no /Q, which means left. CR is a single character, so the literal must be a
    // std::string; adding CR to a plain literal would only move its pointer.
    if (TextAlign == 2)
        dict += CR + std::string("/Q 2");
    else if (TextAlign == 4)
        dict += CR + std::string("/Q 1");
    // Only "#" colours have components to write here; with a name or pattern alias the entry is
    // left out.
    if (Impl::isHashColour(s.fillColor))
        dict += CR + std::string("/C [") + Impl::zzHexColor(s.fillColor) + "]";
    std::string style;
    switch (Border) {
    case 0: style = "/S /S"; break;
    case 1: style = "/S /D /D [" + Impl::zzNum(DashOn) + " " + Impl::zzNum(DashOff) + "]"; break;
    case 2: style = "/S /B"; break;
    case 3: style = "/S /I"; break;
    case 4: style = "/S /U"; break;
    default: break;
    }
    // The style can follow the width without a space because its slash starts a new token. An
    // unknown Border leaves the style empty and keeps the width.
    dict += CR + std::string("/BS << /Type /Border /W ") + Impl::zzNum(s.lineWidth) + style +
            ">>" + CR;
    std::string appearance = Impl::zzNum(s.fontSize) + " Tf";
    if (Impl::isHashColour(s.lineColor))
        appearance += " " + Impl::zzHexColor(s.lineColor) + " rg ";
    s.zzWriteAnnot(dict, toBytes(Text), s.docAuthor, appearance, {});
}

void PdfWriter::AddNoteIcon(std::string_view Text, int32_t Icon, float X, float Y, bool Opened,
                            int32_t Flag)
{
    Impl& s = *d;
    float k = s.scaleFactor;
    std::string x = Impl::zzNum(X * k), y = Impl::zzNum(s.pageHeight - Y * k);
    // Both corners are the same point, so the rectangle gives a position and no size: k = 2,
    // height 800, X = 10 and Y = 50 give "20 700 20 700".
    std::string dict = std::string("<< /Type /Annot") + CR + "/Subtype /Text" + CR + "/Rect [" +
                       x + " " + y + " " + x + " " + y + "]" + CR + "/F " + std::to_string(Flag);
    if (Impl::isHashColour(s.fillColor))
        dict += CR + std::string("/C [") + Impl::zzHexColor(s.fillColor) + "]";
    static const char* icons[] = {" /Name /Note",      " /Name /Comment",      " /Name /Key",
                                  " /Name /Help",      " /Name /Paragraph",    " /Name /NewParagraph",
                                  " /Name /Insert"};
    // Outside the table no /Name is written, and the reader falls back to its Note icon.
    if (Icon >= 0 && Icon <= 6)
        dict += CR + std::string(icons[Icon]);
    dict += CR + std::string(" /Open ") + (Opened ? "true" : "false") + " ";
    s.zzWriteAnnot(dict, toBytes(Text), s.docAuthor, {}, {});
}

}  // namespace pdf
