// The PDF service program converting a generated print description file of 50, 200 and 600
// pages, each with a frame, column rules, a heading and 50 rows of texts in two fonts, beside a
// floor that writes the same PDF: the print file read once (into memory kept from run to run), each
// record's values read once, the same page contents, fonts, objects and cross-reference table built
// in memory and put in place in one go as ours puts it (flushed to the disk and renamed over), and
// the print file deleted as ours deletes it; like ours, it asks the system whether the printout's
// fonts are installed. Before timing, the floor's PDF is checked to be ours object by object. This
// conversion writes its streams uncompressed.

#include "bench/ours_and_floor.h"
#include "bench/pdf_floor.h"

#include "pdf/ambxpdf/program/program.h"

#include "platform/fontmetrics/fontmetrics.h"
#include "platform/forms/host.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <stdexcept>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A host without a screen that answers every box with its first button.
class QuietHost : public forms::Host
{
public:
    // Returns at once, as does runModal, so nothing waits for a user and Program::run can come
    // back to the benchmark; posted work still runs when the program calls doEvents.
    void runLoop(forms::Application&) override {}
    void runModal(forms::Form&) override {}
    void doEvents(forms::Application& app) override { app.runPosted(); }
    forms::MsgResult msgBox(const std::string&, forms::MsgStyle, const std::string&) override
    {
        ++boxes;
        return forms::MsgResult::Ok;
    }
    // The dialogs below give back an empty optional, meaning no choice was made, so no path,
    // colour, font or printer comes from outside the benchmark.
    std::optional<std::string> inputBox(const std::string&, const std::string&,
                                        const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<forms::FileDialogResult> fileDialog(const forms::FileDialogRequest&) override
    {
        return std::nullopt;
    }
    std::optional<forms::Color> colorDialog(forms::Color) override { return std::nullopt; }
    std::optional<forms::FontChoice> fontDialog(const forms::FontChoice&,
                                                const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    std::optional<forms::PrinterSetup> printerDialog(const forms::PrinterSetup&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> folderDialog(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    forms::PrinterInfo printerInfo() override { return {}; }
    bool printJob(const forms::PrintJob&, std::string*) override { return true; }
    void setClipboardText(const std::string&) override {}
    std::string clipboardText() override { return {}; }
    bool openWithDesktop(const std::string&, std::string* = nullptr) override { return false; }
    bool activateWindowByCaption(std::string_view) override { return false; }
    int closeWindowsByCaption(std::string_view) override { return 0; }

    // Counts over the host's whole life: the benchmark shares one host between the untimed check
    // and the timed runs, so its "boxes" counter is a total, not a figure per conversion.
    int boxes = 0;
};

// A value as a print file line: six decimals from to_string, trailing zeros and then a bare point
// cut, comma for point, a space on either side. 34.5 goes "34.500000", "34.5", " 34,5 ". The
// cutting stops at the point, so 200 keeps its own zeros and 0 stays " 0 ".
void number(std::vector<std::string>& lines, double v)
{
    std::string text = std::to_string(v);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    for (char& c : text)
        if (c == '.')
            c = ',';
    lines.push_back(" " + text + " ");
}

// Eleven lines: the kind, then the ten values FloorPdf::text reads by position as v[0] to v[9].
// The order is the format: x and y are v[0] and v[1], align v[3], size v[4], the text v[6], the
// font v[7] and bold v[8]. Adding or dropping a line shifts the records after it.
void textRecord(std::vector<std::string>& lines, double x, double y, int align, int size,
                const std::string& text, const std::string& font, int bold)
{
    lines.push_back(" 3 ");
    number(lines, x);
    number(lines, y);
    number(lines, 0);
    number(lines, align);
    number(lines, size);
    number(lines, 0);
    lines.push_back(text);
    lines.push_back(font);
    number(lines, bold);
    number(lines, 0);
}

// The same eleven lines with other meanings: v[0] to v[3] are two corners in millimetres, v[5] the
// colour and v[8] the fill flag. The two empty lines hold the places of text and font. Kind 1 is a
// line, kind 2 a rectangle.
void shapeRecord(std::vector<std::string>& lines, int kind, double x1, double y1, double x2,
                 double y2, int colour, int fill)
{
    number(lines, kind);
    number(lines, x1);
    number(lines, y1);
    number(lines, x2);
    number(lines, y2);
    number(lines, 0);
    number(lines, colour);
    lines.push_back("");
    lines.push_back("");
    number(lines, fill);
    number(lines, 0);
}

// One header line, then for each page 3 records, 50 rows of 3 and a closing one: 154 records of 11
// lines, 1,694 lines a page.
std::vector<std::string> printout(int pages)
{
    std::vector<std::string> lines{"#FILEFORMAT=ZUL-RTO"};
    for (int page = 1; page <= pages; ++page) {
        shapeRecord(lines, 2, 5, 5, 205, 20, 12632256, 1);
        shapeRecord(lines, 2, 5, 25, 205, 280, 0, 0);
        textRecord(lines, 10, 8, 0, 12,
                   "Elenco movimenti di magazzino - pagina " + std::to_string(page), "Arial", 1);
        for (int row = 0; row < 50; ++row) {
            // Rows run from 30 to 275 mm and the last rule lies at 279.5, just inside the frame's
            // lower edge at 280.
            const double y = 30 + row * 5;
            textRecord(lines, 10, y, 0, 8,
                       "Articolo n. " + std::to_string(page * 100 + row) + " quantità consegnata",
                       "Times New Roman", 0);
            textRecord(lines, 200, y, 1, 8, std::to_string(row * 37) + ",50 €", "Verdana", 0);
            shapeRecord(lines, 1, 5, y + 4.5, 205, y + 4.5, 8421504, 1);
        }
        // The end of a page is kind 9, padded with ten empty lines to the length of the other
        // records.
        lines.push_back("9");
        lines.insert(lines.end(), 10, "");
    }
    return lines;
}

// Given to the program and written by the floor alike, so that the clock cannot make the two PDFs
// differ.
constexpr const char* fixedDate = "D:20240301120000+01'00'";

// --- The floor: the same document written by hand ---

class FloorPdf
{
public:
    // The width tables are looked up once, before any timing, and held by reference: they must
    // outlive this object.
    FloorPdf()
        : arial_(fontmetrics::widths(fontmetrics::familyFromName("Arial"), 0)),
          arialBold_(fontmetrics::widths(fontmetrics::familyFromName("Arial"), 1)),
          times_(fontmetrics::widths(fontmetrics::familyFromName("Times New Roman"), 0))
    {
    }

    // The PDF of the print file at `rto`, written to `pdf`; the print file then goes.
    void convert(const std::string& rto, const std::string& pdf)
    {
        // text() takes names and widths on the footing that Verdana becomes Arial. With Verdana
        // present the comparison would mean nothing, so the conversion stops before it touches a
        // file.
        if (verdanaInstalled())
            throw std::runtime_error("the floor draws Verdana in Arial, as a machine without it");
        bench::pdf::fileBytesInto(rto, bytes_);
        const std::string& bytes = bytes_;
        out_.clear();
        out_.reserve(bytes.size() + bytes.size() / 4);
        // Objects 1 to 3 are set aside for the page tree and two resource dictionaries, which can
        // only be written in close(), once pages and fonts are known. Offsets are indexed by
        // object number, slot 0 staying unused, and new numbers start at 4.
        offsets_.assign(4, 0);
        pageObjects_.clear();
        fontsWritten_.clear();
        last_ = 3;
        out_ += "%PDF-1.3\n% Ambrelo PdfWriter rel. 2.4.10";
        bench::pdf::eachRecord(
            bytes,
            [&] {
                // Page contents gather in page_ and reach out_ only in endPage(), because the
                // stream's length has to be written before its bytes.
                page_.clear();
                page_ += "\r0 0 0 rg\r0 0 0 RG";
            },
            [&](char kind, const std::string_view* v) {
                if (kind == '3')
                    text(v);
                else
                    shape(kind == '1', v);
            },
            [&] { endPage(); });
        close();
        bench::putFileWhole(pdf, out_);
        // Deleted only after the PDF has been put in place, so an exception on the way leaves the
        // print file there. Each conversion therefore needs the file written anew.
        if (std::remove(rto.c_str()) != 0)
            throw std::runtime_error("cannot delete " + rto);
    }

    // Whether the system has a TrueType file of the printout's Verdana: ours looks among the
    // installed fonts for the fonts a printout names, and so does the floor, for this one.
    static bool verdanaInstalled()
    {
        // Takes a reference on the current configuration, which the FcConfigDestroy below gives
        // back.
        FcConfig* config = FcConfigReference(nullptr);
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Verdana"));
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FONTFORMAT, nullptr);
        // FcFontList returns only fonts that match the pattern, whereas FcFontMatch would offer a
        // substitute and make a missing Verdana look installed. If one of the three objects could
        // not be made, the set stays null and the answer is false.
        FcFontSet* set =
            config && pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
        bool found = false;
        for (int i = 0; set != nullptr && i < set->nfont; ++i) {
            // The string belongs to the pattern inside the set: it is not freed here and must not
            // be used after FcFontSetDestroy.
            FcChar8* format = nullptr;
            found =
                found ||
                (FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                 std::string_view(reinterpret_cast<const char*>(format)) == "TrueType");
        }
        if (set)
            FcFontSetDestroy(set);
        if (objects)
            FcObjectSetDestroy(objects);
        if (pattern)
            FcPatternDestroy(pattern);
        if (config)
            FcConfigDestroy(config);
        return found;
    }

private:
    // Points in a centimetre, 72 / 2.54.
    static constexpr float k = 28.346457f;

    // A number as the content streams write it: thousandths of the single-precision value.
    static void number(std::string& out, float value)
    {
        // Rounds the magnitude, halves upwards, and puts the sign back afterwards, so negatives
        // round like positives. 192 / 255 = 0.75294 gives 752.94, plus 0.5 and cut 753, written as
        // 0.753. The scaling is done in single precision and only the last division in double;
        // another precision can change the last digit.
        const float whole = std::trunc(std::fabs(value) * 1000.0f + 0.5f);
        bench::pdf::appendNumber(out, value < 0 ? -whole / 1000.0 : whole / 1000.0);
    }
    void user(float cm) { number(page_, cm * k); }
    void put(std::string_view line)
    {
        page_ += '\r';
        page_ += line;
    }
    // "r g b" of a Windows colour (red in the low byte).
    void rgb(std::int32_t colour, const char* op)
    {
        page_ += '\r';
        // 12632256 is 192 in all three bytes and comes out as "0.753 0.753 0.753" followed by the
        // operator, whose leading space the caller supplies.
        const int parts[] = {colour & 255, (colour >> 8) & 255, (colour >> 16) & 255};
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                page_ += ' ';
            number(page_, static_cast<float>(parts[i] / 255.0));
        }
        page_ += op;
    }
    int begin(int n)
    {
        if (static_cast<size_t>(n) >= offsets_.size())
            offsets_.resize(static_cast<size_t>(n) + 1);
        // The newline goes out before the offset is taken, so that the offset points at the
        // object's number, as the cross-reference table needs. Numbers may be begun in any order,
        // the vector growing as required, but an object must be ended before the next one begins,
        // since both write to out_.
        out_ += '\n';
        offsets_[static_cast<size_t>(n)] = static_cast<long long>(out_.size());
        bench::pdf::appendInt(out_, n);
        out_ += " 0 obj\n";
        return n;
    }
    void end() { out_ += "\nendobj"; }

    static std::int32_t colourOf(std::string_view v)
    {
        // Under the default rounding mode halves go to the even number.
        return static_cast<std::int32_t>(std::nearbyint(bench::pdf::numberOf(v, true)));
    }
    static float cm(std::string_view v)
    {
        // Millimetres in the print file, centimetres from here on: " 205 " becomes 20.5.
        return static_cast<float>(bench::pdf::numberOf(v, true) / 10.0);
    }

    // v: x1, y1, x2, y2, size, colour, text, font, bold, italic.
    void shape(bool isLine, const std::string_view* v)
    {
        const float x1 = cm(v[0]), y1 = cm(v[1]), x2 = cm(v[2]), y2 = cm(v[3]);
        const std::int32_t c = colourOf(v[5]);
        rgb(c, " RG");
        if (isLine) {
            put("0.283 w");
            page_ += '\r';
            user(x1);
            page_ += ' ';
            user(y1);
            page_ += " m ";
            user(x2);
            page_ += ' ';
            user(y2);
            // Only the stroke colour was changed for a line, so only that goes back to black; the
            // rectangle below changes both and resets both.
            page_ += " l\rS\r0 0 0 RG";
            return;
        }
        rgb(c, " rg");
        put("0.283 w");
        page_ += '\r';
        user(x1);
        page_ += ' ';
        user(y1);
        page_ += ' ';
        // The re operator wants width and height, not a second corner: from 5 to 205 mm across and
        // 5 to 20 down gives 20 cm by 1.5, written as 566.929 and 42.52.
        user(x2 - x1);
        page_ += ' ';
        user(y2 - y1);
        page_ += " re";
        // B* fills and strokes, S only strokes, so without the flag the fill colour set above has
        // no effect.
        put(bench::pdf::numberOf(v[8], true) == 1 ? "B*" : "S");
        put("0 0 0 rg\r0 0 0 RG");
    }

    // The printout's fonts as this machine resolves them: Verdana is not installed and is
    // drawn in Arial.
    void text(const std::string_view* v)
    {
        float x = cm(v[0]), y = cm(v[1]);
        const int align = static_cast<int>(bench::pdf::numberOf(v[3], true));
        const float size = static_cast<float>(bench::pdf::numberOf(v[4], true));
        const bool bold = bench::pdf::numberOf(v[8], true) == 1;
        // Lowers the text from the given y by a step that grows with the size: a heading of size
        // 12 at 8 mm gets floor(3) / 10 + 0.8 + 0.1 = 1.2 cm. The division by 4 is cut to a whole
        // number, so sizes 8 to 11 move alike.
        y = static_cast<float>(std::floor(static_cast<double>(size) / 4) / 10 + y + 0.1);
        // A position off the page is pulled to its edge and the text still drawn, not dropped.
        x = std::min(std::max(x, 0.1f), 20.8f);
        y = std::min(std::max(y, 0.1f), 29.0f);
        const bool times = v[7] == "Times New Roman";
        // A name other than Times New Roman falls to Arial, which is how the Verdana amounts get
        // theirs. Bold is looked at for Arial alone.
        const char* name = times ? "TimesNewRoman" : bold ? "Arial,Bold" : "Arial";
        const std::array<int16_t, 256>& widths = times ? times_ : bold ? arialBold_ : arial_;
        font(name);
        float xp = x * k;
        // Right-aligned: x is where the text ends. Widths are thousandths of the size, so a sum of
        // 2780 at size 8 is 22.24 points, or 0.7846 cm, and x = 20 cm starts the text at 544.69
        // points. The steps cancel on paper, but each may round in single precision; shortening
        // them can change the last digit written and so the match with the program's PDF.
        if (align == 1) {
            float sum = 0;
            // Read as unsigned because accented letters and the euro sign lie above 127 and would
            // otherwise index before the table.
            for (const unsigned char ch : v[6])
                sum += widths[ch];
            float t = sum * size / 1000.0f;
            t = t + 0.0f;
            t = t + 0.0f;
            t = t * 100 / 100.0f / k;
            xp = (x - t) * k;
        }
        page_ += "\r0 0 0 rg\rBT\r/";
        page_ += name;
        page_ += ' ';
        number(page_, size);
        page_ += " Tf ";
        number(page_, size);
        // The page is flipped by the matrix endPage() puts first, so that y grows downwards; the
        // -1 here turns the letters upright again.
        page_ += " TL\r1 0 0 -1 ";
        number(page_, xp);
        page_ += ' ';
        user(y);
        page_ += " Tm\r(";
        for (const char ch : v[6]) {
            // Unescaped, a parenthesis in the text could end the PDF string early, and a backslash
            // would swallow the character after it.
            if (ch == '\\' || ch == '(' || ch == ')')
                page_ += '\\';
            page_ += ch;
        }
        page_ += ") Tj\rET\r0 0 0 rg";
    }
    // Writes a font object on the first use of its name and notes its number for the resources. It
    // may be called in the middle of a page because it writes to out_, while the page's own
    // contents are still in page_.
    void font(const char* name)
    {
        for (const auto& f : fontsWritten_)
            if (f.first == name)
                return;
        const int n = begin(++last_);
        out_ += "<< /Type /Font /Subtype /Type1 /Name /";
        out_ += name;
        out_ += " /BaseFont /";
        out_ += name;
        out_ += " /FirstChar 0 /LastChar 255\n/Encoding << /Type /Encoding /BaseEncoding "
                "/WinAnsiEncoding>>\n >>";
        end();
        fontsWritten_.emplace_back(name, n);
    }

    void endPage()
    {
        // The two numbers must be taken together: close() finds a page's contents at its page
        // object's number plus one. Only the contents are written now, the page dictionary later.
        const int pageObject = ++last_;
        const int content = ++last_;
        pageObjects_.push_back(pageObject);
        begin(content);
        out_ += "<<\n/Length ";
        // The 38 is the length of the two fixed lines written ahead of page_, both carriage
        // returns included (19 + 19). Changing those lines means changing this number.
        bench::pdf::appendInt(out_, static_cast<long long>(page_.size()) + 38);
        out_ += " >>\rstream\n1 0 0 -1 0 842 cm \r0 0 596 842 re W n\r";
        out_ += page_;
        out_ += "\nendstream";
        end();
    }

    // Writes what depends on the whole document, in the order metadata, resources, page tree, page
    // dictionaries, catalogue, info, then the table of offsets. That table comes last because it
    // needs the offset of each object.
    void close()
    {
        std::string xmp;
        const auto line = [&](const std::string& t) { xmp += t + "\r"; };
        const std::string date = fixedDate;
        const std::string rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
        const std::string ix = "http://ns.adobe.com/iX/1.0/";
        const std::string pdfNs = "http://ns.adobe.com/pdf/1.3/";
        const std::string xap = "http://ns.adobe.com/xap/1.0/";
        const std::string dc = "http://purl.org/dc/elements/1.1/";
        const std::string title = "Ambrelo per Windows";
        line("<rdf:RDF xmlns:rdf='" + rdf + "' xmlns:iX='" + ix + "'>");
        line(" <rdf:Description about='' xmlns='" + pdfNs + "' xmlns:pdf='" + pdfNs + "'>");
        line("  <pdf:Producer>Ambrelo PdfWriter</pdf:Producer>");
        line("  <pdf:Author>Zulmark</pdf:Author>");
        line("  <pdf:Creator>Ambrelo</pdf:Creator>");
        line("  <pdf:ModDate>" + date + "</pdf:ModDate>");
        line("  <pdf:Title>" + title + "</pdf:Title>");
        line("  <pdf:CreationDate>" + date + "</pdf:CreationDate>");
        line("  <pdf:Subject></pdf:Subject>");
        line("  <pdf:Keywords></pdf:Keywords>");
        line(" </rdf:Description>");
        line(" <rdf:Description about='' xmlns='" + xap + "' xmlns:xap='" + xap + "'>");
        line("  <xap:Author>Zulmark</xap:Author>");
        line("  <xap:ModifyDate>" + date + "</xap:ModifyDate>");
        line("  <xap:Title>");
        line("   <rdf:Alt>");
        line("  <rdf:li xml:lang='x-default'>" + title + "</rdf:li>");
        line("   </rdf:Alt>");
        line("  </xap:Title>");
        line("  <xap:CreateDate>" + date + "</xap:CreateDate>");
        line("  <xap:Description>");
        line("   <rdf:Alt>");
        line("  <rdf:li xml:lang='x-default'></rdf:li>");
        line("   </rdf:Alt>");
        line("  </xap:Description>");
        line("  <xap:MetadataDate>" + date + "</xap:MetadataDate>");
        line(" </rdf:Description>");
        line(" <rdf:Description about='' xmlns='" + dc + "' xmlns:dc='" + dc + "'>");
        line("  <dc:creator>Ambrelo</dc:creator>");
        line("  <dc:title>" + title + "</dc:title>");
        line("  <dc:description></dc:description>");
        line(" </rdf:Description>");
        line("</rdf:RDF>");
        xmp += "<?xpacket end='r'?>";
        // The header states the packet's length, its own included: 56 characters before the
        // number, 4 after it and 4 digits make 64. That holds while the count has four digits, as
        // it does with these texts.
        xmp = "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d' bytes='" +
              std::to_string(xmp.size() + 64) + "'?>\r" + xmp;
        const int metadata = begin(++last_);
        out_ += "<< /Type /Metadata /Subtype /XML\n/Length " + std::to_string(xmp.size()) +
                " >>\rstream\n" + xmp + "\nendstream";
        end();
        std::string resources = "<<\r/Font <<\r";
        for (const auto& [name, n] : fontsWritten_)
            resources += "/" + name + " " + std::to_string(n) + " 0 R ";
        resources += ">>\r/ProcSet [/PDF /Text ]\r\r>>";
        // The same dictionary goes out twice; the pages refer to object 2. Writing 3 before 2 does
        // no harm, as readers find objects by offset.
        for (const int n : {3, 2}) {
            begin(n);
            out_ += resources;
            end();
        }
        begin(1);
        out_ += "<<\r/Type /Pages /Count " + std::to_string(pageObjects_.size()) + "\r/Kids [";
        for (const int p : pageObjects_) {
            bench::pdf::appendInt(out_, p);
            out_ += " 0 R ";
        }
        out_ += "] \r>>";
        end();
        for (const int p : pageObjects_) {
            begin(p);
            out_ += "<< /Type /Page /Parent 1 0 R /Contents ";
            bench::pdf::appendInt(out_, p + 1);
            out_ += " 0 R\r/MediaBox [0 0 596 842]\r/CropBox [0 0 596 842]\r/BleedBox [0 0 596 "
                    "842]\r/Resources 2 0 R>>";
            end();
        }
        const int catalog = begin(++last_);
        out_ += "<< /Type /Catalog\r/Pages 1 0 R\r/Metadata " + std::to_string(metadata) +
                " 0 R\n/ViewerPreferences <<  >>\n>>";
        end();
        const int info = begin(++last_);
        out_ += "<<\r/Title (" + title +
                ")\r/Author (Zulmark)\r/Creator (Ambrelo)\r/Producer (Ambrelo PdfWriter)\r"
                "/CreationDate (" +
                date + ")\r/Subject ()\r/Keywords ()\r>>";
        end();
        out_ += '\n';
        // Taken after the newline, so that startxref points at the x of "xref".
        const long long xref = static_cast<long long>(out_.size());
        out_ += "xref\n0 " + std::to_string(last_ + 1) + "\n0000000000 65535 f\r\n";
        // Numbers from 1 to last_ must all have been begun by now, or an entry would carry no real
        // offset. The table's size is last_ + 1 because the free entry 0 counts.
        for (int n = 1; n <= last_; ++n) {
            char entry[32];
            // Entries must be exactly 20 bytes, as readers compute their position: 10 digits, a
            // space, 5 digits, a space, n and the two line-end characters.
            std::snprintf(entry, sizeof entry, "%010lld 00000 n\r\n",
                          offsets_[static_cast<size_t>(n)]);
            out_ += entry;
        }
        out_ += "trailer\n<< /Size " + std::to_string(last_ + 1) + " /Info " +
                std::to_string(info) + " 0 R /Root " + std::to_string(catalog) +
                " 0 R\n>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    }

    const std::array<int16_t, 256>& arial_;
    const std::array<int16_t, 256>& arialBold_;
    const std::array<int16_t, 256>& times_;
    std::string bytes_; // the print file's bytes, their memory kept from one conversion to the next
    // The whole PDF so far, and the contents of the page being read.
    std::string out_, page_;
    std::vector<long long> offsets_;
    std::vector<int> pageObjects_;
    std::vector<std::pair<std::string, int>> fontsWritten_;
    // The highest object number given out; taking a new one means raising it first.
    int last_ = 3;
};

void BM_ConvertPrintout(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the six
    // X's.
    char templ[] = "/tmp/xpdf_bench.XXXXXX";
    const std::string root = mkdtemp(templ);
    vb::Installation install(root);
    vb::Err err;
    if (!vb::makeFolders(err, install.pdfFolder()))
        throw std::runtime_error("cannot make the PDF folder");
    const std::vector<std::string> lines = printout(pages);
    const std::string rto = install.resolve("c:\\ambdoc.rto");
    const std::string pdf = install.pdfFolder() + "/elenco.pdf";
    const std::string floorPdf = install.pdfFolder() + "/floor.pdf";
    QuietHost host;
    FloorPdf floor;
    // Both conversions delete the print file they read, so this runs before each of them, and
    // outside what is being compared.
    const auto writeRto = [&] {
        if (!vb::writeTextFile(err, rto, lines))
            throw std::runtime_error("cannot write the print file");
    };
    // The program is built anew for each conversion, its start included in the time, while the
    // floor object and its buffers live on.
    const auto ours = [&] {
        ambxpdf::Program program(host, install, "***,c:\\ambdoc.rto," + pdf + ",***");
        program.setFixedCreationDate(fixedDate);
        program.run();
    };
    const auto byHand = [&] { floor.convert(rto, floorPdf); };
    writeRto();
    ours();
    writeRto();
    byHand();
    std::string why;
    // The PDF's existence is tested first, so its bytes are read only if it is there; the reason
    // stays empty when the comparison was not reached.
    if (!vb::fileExists(pdf) || vb::fileExists(rto) ||
        !bench::pdf::samePdf(bench::pdf::fileBytes(pdf), bench::pdf::fileBytes(floorPdf), why)) {
        state.SkipWithError(("the floor's PDF is not ours: " + why).c_str());
    } else {
        // writeRto serves both as the preparation and as the step between the two sides, since the
        // first side has used up the file the second one needs.
        bench::pairedAgainstFloor(state, writeRto, ours, writeRto, byHand, pages);
        state.counters["pdf_bytes"] = static_cast<double>(vb::fileLength(err, pdf));
        state.counters["boxes"] = host.boxes;
    }
    std::error_code ec;
    // With the error code this overload reports a failed removal instead of throwing, so leftovers
    // in the temporary folder do not spoil a finished measurement.
    std::filesystem::remove_all(root, ec);
}
// Pages of the print file, not records.
BENCHMARK(BM_ConvertPrintout)
    ->Arg(50)
    ->Arg(200)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
