// The older PDF program converting a print description file of 50, 200 and 600 pages, each
// with a grey heading band, a frame, a heading and 50 rows of two texts over a rule, beside a
// floor that writes the same PDF: the print file read once, each record's values read once,
// the same page contents, objects and cross-reference table built in memory and written in
// one go. Before timing, the floor's PDF is checked to be ours object by object.

#include "bench/ours_and_floor.h"
#include "bench/pdf_floor.h"

#include "pdf/ambypdf/conversion.h"
#include "pdf/ambypdf/font_metrics13.h"
#include "pdf/ambypdf/pdf_writer13.h"

#include "common/report/print_file.h"
#include "platform/vb/files.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// Given to the converter and written into the floor's /CreationDate alike, so both PDFs carry the
// same date whatever the clock says.
constexpr const char* fixedDate = "D:20240301120000+01'00'";

// A page is two rectangles, a heading and 50 rows of three records, 153 records before its page
// end; 600 pages make 91,800. A print file that cannot be opened or closed throws, so nothing is
// timed on a partial one.
void writePrintout(const std::string& path, int pages)
{
    vb::Err err;
    amb::report::PrintFile rto(err);
    if (!rto.open(path, 1))
        throw std::runtime_error("cannot make the print file " + path);
    for (int page = 1; page <= pages; ++page) {
        rto.write(amb::report::rectangleRecord(5, 5, 205, 20, 12632256, 1));
        rto.write(amb::report::rectangleRecord(5, 25, 205, 280, 0, 0));
        rto.write(amb::report::textRecord(
            10, 8, 0, 12, 0, "Elenco clienti - pagina " + std::to_string(page), "Arial", 1, 0));
        for (int row = 0; row < 50; ++row) {
            // Rows run from y = 30 to 275, and the last rule falls at 279.5, just inside the
            // frame's lower edge at 280.
            const double y = 30 + row * 5;
            rto.write(amb::report::textRecord(10, y, 0, 8, 0,
                                              "Cliente n. " + std::to_string(page * 100 + row) +
                                                  " Città di Forlì",
                                              "Times New Roman", 0, 0));
            rto.write(amb::report::textRecord(180, y, 0, 8, 0, std::to_string(row * 37) + ",50",
                                              "Courier New", 0, 0));
            rto.write(amb::report::lineRecord(5, y + 4.5, 205, y + 4.5, 8421504, 1));
        }
        rto.pageEnd();
    }
    if (!rto.close())
        throw std::runtime_error("cannot write the print file " + path);
}

// --- The floor: the same document written by hand ---

class Floor13
{
public:
    // The PDF of the print file at `rto`, written to `pdf`.
    void convert(const std::string& rto, const std::string& pdf)
    {
        const std::string bytes = bench::pdf::fileBytes(rto);
        // One Floor13 serves all the runs, so whatever a run accumulates is emptied first; entries
        // left in xref_ would be counted as objects of the new PDF. fontRes_ is emptied in
        // document().
        out_.clear();
        out_.reserve(bytes.size());
        xref_.clear();
        last_ = 0;
        kids_.clear();
        pages_ = 0;
        line("%PDF-1.3");
        document();
        long long streamAt = 0;
        int page = 0;
        bench::pdf::eachRecord(
            bytes,
            [&] {
                page = startPage();
                // Taken after startPage() has written "stream" and its line end, so the length
                // counts from the first byte of the page's contents.
                streamAt = static_cast<long long>(out_.size());
            },
            [&](char kind, const std::string_view* v) {
                if (kind == '3')
                    text(v);
                else
                    shape(kind == '1', v);
            },
            [&] { endPage(page, static_cast<long long>(out_.size()) - streamAt); });
        close();
        bench::pdf::writeBytes(pdf, out_);
    }

private:
    void line(std::string_view text)
    {
        out_ += text;
        out_ += '\r';
    }
    // Opens object n, or the next free number when n is 0, and notes where it starts. Keeping the
    // maximum in last_ lets close() go back to objects 5 and 4 without disturbing the numbering.
    int begin(int n = 0)
    {
        if (n == 0)
            n = last_ + 1;
        last_ = std::max(last_, n);
        if (static_cast<size_t>(n) > xref_.size())
            xref_.resize(static_cast<size_t>(n));
        // Object n sits at index n - 1, because object 0 is the free entry that close() writes by
        // itself. The offset must be noted before the object's number is appended.
        xref_[static_cast<size_t>(n - 1)] = static_cast<long long>(out_.size());
        bench::pdf::appendInt(out_, n);
        out_ += " 0 obj\r";
        return n;
    }
    void end() { out_ += "endobj\r\n"; }
    void number(double v) { bench::pdf::appendNumber(out_, v); }
    // A length in centimetres as points.
    void points(float cm) { number(static_cast<float>(static_cast<double>(cm) * 72.0 / 2.54)); }
    // Zero or a negative value is a grey level: 0 gives 0, black, and -255 gives 1, white. A
    // positive value holds red in its lowest byte, then green and blue: 12632256 is 192 in all
    // three, written as 192/255, about 0.753. The operators come with their leading blank.
    void colour(std::int32_t rgb, const char* rgbOp, const char* grayOp)
    {
        if (rgb <= 0) {
            number(-static_cast<double>(rgb) / 255);
            line(grayOp);
            return;
        }
        number(rgb % 256 / 255.0);
        out_ += ' ';
        number(rgb / 256 % 256 / 255.0);
        out_ += ' ';
        number(rgb / 65536 % 256 / 255.0);
        line(rgbOp);
    }

    void document()
    {
        // The first three objects must stay in this order, since other objects name them by
        // number: the trailer takes 1 as /Info and 2 as /Root, and the fonts take 3 as their
        // encoding.
        begin();
        line("<<");
        line("/Title (Ambrelo DRUMO per Windows)");
        line("/Author (Zulmark)");
        line("/Creator  (Ambrelo DRUMO per Windows)");
        line(std::string("/Producer (") + ambypdf::producerNotice + ")");
        line(std::string("/CreationDate (") + fixedDate + ")");
        line(">>");
        end();
        begin();
        line("<<");
        line("/Type /Catalog");
        line("/Pages 4 0 R");
        line("/PageLayout /OneColumn");
        line("/PageMode /UseNone");
        line("/Lang (it) ");
        line("/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false "
             ">>");
        line(">>");
        end();
        begin();
        line("<<");
        line("/Type /Encoding");
        line("/BaseEncoding /WinAnsiEncoding");
        line(">>");
        end();
        // Numbers 4 and 5 are held back for the page tree and the shared resources, which close()
        // writes once the pages are known. Their table entries stay 0 until then, and the next
        // begin() gives 6.
        last_ = 5;
        xref_.resize(5);
        fontRes_.clear();
        // Fnt1, object 6, has no widths or descriptor. text() falls back on it for a font name it
        // does not know.
        const int first = begin();
        line("<< /Type /Font /Subtype /Type1 /Name /Fnt1 /BaseFont /Arial /Encoding 3 0 R >>");
        end();
        fontRes_ += "/Fnt1 " + std::to_string(first) + " 0 R \r";
        // Fnt2 to Fnt13: Arial, Times New Roman, Courier New in four styles, then Symbol.
        const int families[] = {3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 4};
        const int styles[] = {2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1};
        for (int f = 0; f < 12; ++f)
            font("Fnt" + std::to_string(f + 2), families[f], styles[f]);
    }
    // Writes two objects in a row, the font as n and its descriptor as n + 1. The font names the
    // descriptor before it exists, so no other object may be begun between them. Fnt2 takes 7 and
    // 8, Fnt13 takes 29 and 30.
    void font(const std::string& name, int family, int style)
    {
        const ambypdf::FontMetrics& r = ambypdf::fontMetrics(family, style);
        const int n = begin();
        line("<< /Type /Font ");
        line("/Subtype /" + r.Subtype);
        line("/Name /" + name);
        line("/BaseFont /" + r.BaseFont);
        line("/FirstChar " + std::to_string(r.FirstChar));
        line("/LastChar " + std::to_string(r.LastChar));
        line("/FontDescriptor " + std::to_string(n + 1) + " 0 R");
        // Symbol keeps its built-in encoding; the WinAnsi one of object 3 does not describe its
        // glyphs.
        if (family != 4)
            line("/Encoding 3 0 R");
        line("/Widths [");
        // Widths is indexed by the character code itself, not by the distance from FirstChar. A
        // line holds 16 widths: with a FirstChar of 32 the first break comes after code 47.
        for (int c = r.FirstChar; c <= r.LastChar; ++c) {
            bench::pdf::appendInt(out_, r.Widths[static_cast<size_t>(c)]);
            out_ += ' ';
            if ((c - r.FirstChar + 1) % 16 == 0 || c == r.LastChar)
                out_ += '\r';
        }
        line("] >>");
        end();
        fontRes_ += "/" + name + " " + std::to_string(n) + " 0 R \r";
        begin();
        line("<<");
        line("/Type /FontDescriptor");
        line("/FontName /" + r.BaseFont);
        // The array fixes the order of the keys. The bounding box is text while the others are
        // integers, so its 0 is not written: the loop below puts r.FontBBox there.
        const std::pair<const char*, std::int32_t> values[] = {{"/Flags ", r.Flags},
                                                               {"/FontBBox ", 0},
                                                               {"/MissingWidth ", r.MissingWidth},
                                                               {"/StemV ", r.StemV},
                                                               {"/StemH ", r.StemH},
                                                               {"/ItalicAngle ", r.ItalicAngle},
                                                               {"/CapHeight ", r.CapHeight},
                                                               {"/XHeight ", r.XHeight},
                                                               {"/Ascent ", r.Ascent},
                                                               {"/Descent ", r.Descent},
                                                               {"/Leading ", r.Leading},
                                                               {"/MaxWidth ", r.MaxWidth},
                                                               {"/AvgWidth ", r.AvgWidth}};
        for (const auto& [key, value] : values)
            line(key +
                 (key == std::string_view("/FontBBox ") ? r.FontBBox : std::to_string(value)));
        line(">>");
        end();
    }

    // Takes three numbers for a page: p for the page, p + 1 for its contents and p + 2 for their
    // length. The first page has 31, 32 and 33, the second starts at 34. The length is a separate
    // object because it is unknown until the contents have been written.
    int startPage()
    {
        ++pages_;
        const int p = begin();
        line("<<");
        line("/Type /Page");
        line("/Parent 4 0 R");
        out_ += "/Contents ";
        bench::pdf::appendInt(out_, p + 1);
        line(" 0 R");
        line(">>");
        end();
        // Gathered here for the /Kids array, which close() writes after the last page.
        kids_ += std::to_string(p) + " 0 R ";
        begin(p + 1);
        out_ += "<< /Length ";
        bench::pdf::appendInt(out_, p + 2);
        line(" 0 R >>");
        out_ += "stream\r\n";
        return p;
    }
    // Ends the contents and writes their length as object p + 2, to which startPage() has already
    // pointed. p must be the number startPage() returned for this page.
    void endPage(int p, long long size)
    {
        line("endstream");
        end();
        begin(p + 2);
        bench::pdf::appendInt(out_, size);
        out_ += '\r';
        end();
    }

    // The print file measures in millimetres: 105 becomes 10.5 cm.
    static float cmX(std::string_view v)
    {
        return static_cast<float>(bench::pdf::numberOf(v) / 10);
    }
    // The print file counts down from the top and PDF up from the bottom, so y is turned over
    // against a height of 290 mm: 5 becomes 28.5 cm and 280 becomes 1 cm.
    static float cmY(std::string_view v)
    {
        return static_cast<float>((290 - bench::pdf::numberOf(v)) / 10);
    }
    static std::int32_t colourOf(std::string_view v)
    {
        // Rounds to the nearest integer, with halves going to the even one in the default rounding
        // mode: 2.5 gives 2.
        return static_cast<std::int32_t>(std::nearbyint(bench::pdf::numberOf(v)));
    }

    // v: x1, y1, x2, y2, size, colour, text, font, bold, italic.
    void shape(bool isLine, const std::string_view* v)
    {
        const float x1 = cmX(v[0]), y1 = cmY(v[1]), x2 = cmX(v[2]), y2 = cmY(v[3]);
        const std::int32_t c = colourOf(v[5]);
        // In a rectangle's record the ninth value tells whether it is filled: with 1 it is
        // painted, otherwise only its outline is stroked. A line is always stroked.
        const bool fill = !isLine && bench::pdf::numberOf(v[8]) == 1;
        if (!isLine)
            colour(c, " rg", " g");
        colour(c, " RG", " G");
        line("n");
        points(x1);
        out_ += ' ';
        points(y1);
        out_ += ' ';
        // A line goes out as a rectangle as well. The rule under a row has equal y values, so its
        // height is 0 and the stroke shows as a single line.
        points(x2 - x1);
        out_ += ' ';
        points(y2 - y1);
        line(" re");
        line(fill ? "f" : "S");
        // Black is set again for whatever was coloured above, so that no colour carries over to
        // the next record.
        if (!isLine)
            line("0 g");
        line("0 G");
    }
    // Compares without regard to case by dropping the bit that tells small ASCII letters from
    // capitals. That suits the names asked for here, which hold only letters and blanks.
    static bool named(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if ((a[i] & ~0x20) != (b[i] & ~0x20))
                return false;
        return true;
    }
    void text(const std::string_view* v)
    {
        float x = cmX(v[0]), y = cmY(v[1]);
        const float size = static_cast<float>(bench::pdf::numberOf(v[4]));
        const std::int32_t c = colourOf(v[5]);
        const double bold = bench::pdf::numberOf(v[8]);
        const double italic = std::nearbyint(bench::pdf::numberOf(v[9]));
        // Lowers the text from the position in the record to its baseline by an amount that grows
        // with the size. Size 12 gives 0.3 + 0.1 = 0.4 cm, so the heading at y = 8 goes from 28.2
        // to 27.8 cm; size 8 gives 0.3 cm.
        y = static_cast<float>(y - std::floor(size / 4.0) / 10 - 0.1);
        // A text placed off the sheet is brought back to its edge rather than dropped.
        x = std::min(std::max(x, 0.1f), 20.8f);
        y = std::min(std::max(y, 0.1f), 29.0f);
        // The number of the family's plain font; bold adds 1 and italic 2. Bold Arial is Fnt2,
        // italic Times New Roman Fnt7, bold italic Courier New Fnt12. Symbol has one style, so its
        // flags are ignored, and an unknown name stays with Fnt1.
        int first = named(v[7], "Arial")             ? 1
                    : named(v[7], "Times New Roman") ? 5
                    : named(v[7], "Courier New")     ? 9
                                                     : 0;
        int key = 1;
        if (named(v[7], "Symbol"))
            key = 13;
        else if (first != 0 && (bold == 0 || bold == 1) && (italic == 0 || italic == 1))
            key = first + (bold == 1 ? 1 : 0) + (italic == 1 ? 2 : 0);
        colour(c, " rg", " g");
        line("BT");
        out_ += "/Fnt";
        bench::pdf::appendInt(out_, key);
        out_ += ' ';
        number(size);
        line(" Tf");
        points(x);
        out_ += ' ';
        points(y);
        line(" Td");
        out_ += '(';
        // Parentheses delimit a PDF string and the backslash escapes, so these three get a
        // backslash before them: a(b) is written as a\(b\). Other bytes pass unchanged.
        for (const char ch : v[6]) {
            if (ch == '\\' || ch == '(' || ch == ')')
                out_ += '\\';
            out_ += ch;
        }
        line(") Tj");
        line("ET");
        line("0 g");
    }

    // Writes what had to wait for the last page: the resources as 5, the page tree as 4, then the
    // cross-reference table and the trailer. Objects may stand in any order in the file, since the
    // table gives their offsets.
    void close()
    {
        begin(5);
        line("<<");
        line("/Font <<\r" + fontRes_ + ">>");
        line("/ProcSet [/PDF /Text ]");
        line(">>");
        end();
        begin(4);
        line("<<");
        line("/Type /Pages");
        line("/Count " + std::to_string(pages_));
        line("/MediaBox [0 0 595.2 842]");
        line("/CropBox [0 0 595.2 842]");
        line("/Kids [" + kids_ + " ]");
        line("/Resources 5 0 R");
        line(">>");
        end();
        // Where the table begins, for startxref; it must be taken before "xref" is appended.
        const long long at = static_cast<long long>(out_.size());
        line("xref");
        // One more than the objects, for free entry 0: 50 pages make 30 + 150 = 180 objects and a
        // count of 181.
        line("0 " + std::to_string(xref_.size() + 1));
        out_ += "0000000000 65535 f\r\n";
        for (const long long offset : xref_) {
            char entry[32];
            // An entry must be exactly 20 bytes, line end included, because readers reach entry n
            // by its position. Here it is 10 + 1 + 5 + 1 + 1 + 2; line() would add only one byte
            // at the end.
            std::snprintf(entry, sizeof entry, "%010lld 00000 n\r\n", offset);
            out_ += entry;
        }
        line("trailer");
        line("<<");
        line("/Size " + std::to_string(xref_.size() + 1));
        line("/Info 1 0 R");
        line("/Root 2 0 R");
        line(">>");
        line("startxref");
        line(std::to_string(at));
        line("%%EOF");
    }

    std::string out_;
    // Byte offset in out_ of object n, at index n - 1.
    std::vector<long long> xref_;
    std::string kids_, fontRes_;
    int pages_ = 0;
    // The highest object number given out so far.
    int last_ = 0;
};

void BM_OlderConversion(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    // mkdtemp writes the folder's name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/ypdf_bench.XXXXXX";
    const std::string root = mkdtemp(templ);
    const std::string rto = root + "/ambdoc.rto";
    const std::string pdf = root + "/elenco.pdf";
    const std::string floorPdf = root + "/floor.pdf";
    writePrintout(rto, pages);
    Floor13 floor;
    // Checks the page count too, so that a conversion that stops early is not timed as a fast one.
    const auto ours = [&] {
        const ambypdf::Conversion c = ambypdf::convertirtobase(rto, pdf, fixedDate);
        if (!c.made || c.pages != pages)
            throw std::runtime_error("the conversion failed: " + c.cause);
    };
    const auto byHand = [&] { floor.convert(rto, floorPdf); };
    // Both run once outside the timing, which leaves the two files there to be compared.
    ours();
    byHand();
    std::string why;
    if (!bench::pdf::samePdf(bench::pdf::fileBytes(pdf), bench::pdf::fileBytes(floorPdf), why)) {
        state.SkipWithError(("the floor's PDF is not ours: " + why).c_str());
    } else {
        bench::oursAgainstFloor(state, ours, byHand, pages);
        state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    }
    std::error_code ec;
    // With an error code given, a folder that cannot be removed does not throw after the
    // measurements are done.
    std::filesystem::remove_all(root, ec);
}
// Pages of the print file, not records.
BENCHMARK(BM_OlderConversion)
    ->Arg(50)
    ->Arg(200)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
