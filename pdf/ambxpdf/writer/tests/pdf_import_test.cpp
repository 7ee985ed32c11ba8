/*
 * Checks the import of pages from existing PDF files, from the syntax of single values and stream
 * filters up to whole documents. letterhead() builds a file with known numbers and texts; it is
 * read as it stands, after qpdf has rewritten it, and after an incremental update. Page copies go
 * into a CollectingSink, which can wrap the resulting forms in a new document for outside tools to
 * judge. The numbers that the sink hands out start at 10, and several expectations depend on this.
 */
#include "pdf/ambxpdf/writer/deflate.h"
#include "pdf/ambxpdf/writer/encoders.h"
#include "pdf/ambxpdf/writer/inflate.h"
#include "pdf/ambxpdf/writer/pdf_import.h"
#include "pdf/ambxpdf/writer/tests/pdf_builder.h"
#include "pdf/ambxpdf/writer/tests/test_data.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using pdf::ImportedPdf;
using pdf::testdata::PdfBuilder;

// A file that cannot be opened gives an empty string, which is why the tests that embed the font
// check for it first.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* kFontPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A three-page letterhead: nested page tree, inherited MediaBox and Resources (by reference),
// a page with two Flate content parts, a page with an ASCIIHex content stream, a TrueType font
// embedded with an indirect /Length, and an information dictionary.
std::string letterhead()
{
    // Object numbers follow the order of the calls below, and some are used as plain numbers: the
    // font is 7 in `fontRef`, and the incremental update test replaces object 6, the content of
    // page 1. A new object in front of these would shift them.
    PdfBuilder b;
    const int catalog = b.reserve(), pages = b.reserve();
    std::string fontRef = "/Font << /F1 7 0 R /F2 7 0 R >>";
    const int p1 = b.reserve(), p2 = b.reserve(), resources = b.reserve();
    const int c1 =
        b.addStream("/Filter /FlateDecode",
                    pdf::deflateZlib("BT /F1 24 Tf 72 720 Td (Carta intestata) Tj ET", 2));
    const int font = b.reserve(); // 7
    const int info = b.add(
        "<< /Title (Carta \\(intestata\\)) /Author <FEFF00520061006600E8> /Producer (builder) >>");
    const int sub = b.reserve();
    const int c2a =
        b.addStream("/Filter /FlateDecode", pdf::deflateZlib("BT /F1 12 Tf 72 500 Td", 1));
    // The filter is given as an array with one name here and as a bare name for the first part;
    // both forms are valid PDF and must decode alike.
    const int c2b =
        b.addStream("/Filter [/FlateDecode]", pdf::deflateZlib("(Seconda pagina) Tj ET", 3));
    const int p3 = b.reserve();
    const int c3 = b.addStream("/Filter /ASCIIHexDecode",
                               pdf::asciiHexEncode("BT /F1 10 Tf 50 50 Td (Terza) Tj ET"));
    // /Length1 is the size of the font before compression, while /Length counts the compressed
    // bytes and is kept in an object of its own.
    std::string ttf = readFile(kFontPath);
    const int file = b.addStream("/Length1 " + std::to_string(ttf.size()) + " /Filter /FlateDecode",
                                 pdf::deflateZlib(ttf, 0), true);
    const int descriptor =
        b.add("<< /Type /FontDescriptor /FontName /LiberationSans /Flags 32 /FontBBox [-543 -303 "
              "1301 979]"
              " /ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 1409 /StemV 80 /FontFile2 " +
              std::to_string(file) + " 0 R >>");
    // One width for each code from 32 to 126, 95 in all, to agree with /FirstChar and /LastChar.
    std::string widths;
    for (int c = 32; c <= 126; ++c)
        widths += "600 ";
    b.set(font, "<< /Type /Font /Subtype /TrueType /BaseFont /LiberationSans /FirstChar 32 "
                "/LastChar 126 /Widths [" +
                    widths + "] /Encoding /WinAnsiEncoding /FontDescriptor " +
                    std::to_string(descriptor) + " 0 R >>");
    b.set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
    // MediaBox and Resources stand on the root node alone, so pages 1 and 3 have to inherit them.
    // /Count is the number of pages below the node, not of its direct kids, although both are 3
    // here.
    b.set(pages, "<< /Type /Pages /Kids [" + std::to_string(p1) + " 0 R " + std::to_string(p2) +
                     " 0 R " + std::to_string(sub) +
                     " 0 R] /Count 3 /MediaBox [0 0 595.28 841.89] /Resources " +
                     std::to_string(resources) + " 0 R >>");
    b.set(resources, "<< " + fontRef + " /ProcSet [/PDF /Text] >>");
    b.set(p1, "<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /Contents " +
                  std::to_string(c1) + " 0 R >>");
    // This page overrides both inherited entries with its own box and a direct resource
    // dictionary.
    b.set(p2, "<< /Type /Page /Parent " + std::to_string(pages) +
                  " 0 R /MediaBox [0 0 842 595] /Resources << " + fontRef + " >> /Contents [" +
                  std::to_string(c2a) + " 0 R " + std::to_string(c2b) + " 0 R] >>");
    // The third page hangs one level deeper, so its inherited entries are two /Parent steps away.
    b.set(sub, "<< /Type /Pages /Parent " + std::to_string(pages) + " 0 R /Kids [" +
                   std::to_string(p3) + " 0 R] /Count 1 >>");
    b.set(p3, "<< /Type /Page /Parent " + std::to_string(sub) + " 0 R /Contents " +
                  std::to_string(c3) + " 0 R >>");
    return b.build(catalog, info);
}

// Collects what a page copy writes, and writes it into a one-page document of its own that
// paints the imported form, for the outside tools to read.
class CollectingSink : public pdf::ImportSink
{
public:
    // The first number is 10, which leaves 1 to 4 free for the catalog, page tree, page and
    // content that document() adds.
    int newObjectNumber() override { return next_++; }
    void writeObject(int number, const std::string& text, const pdf::PdfValue&, bool hasStream,
                     const std::string& stream) override
    {
        // A second write under the same number would replace the first one in the map unnoticed.
        EXPECT_EQ(objects.count(number), 0u) << "object written twice: " << number;
        objects[number] = hasStream ? text + "\nstream\n" + stream + "\nendstream" : text;
        order.push_back(number);
    }
    // Each form becomes a form XObject with a number from 1000 up, well above the copied objects,
    // and is painted once by the single page. The resources text of a form is used as it is, so
    // its references must match the numbers given out by this sink.
    std::string document(const std::vector<pdf::ImportedPageForm>& forms) const
    {
        std::map<int, std::string> all = objects;
        std::string xobjects, paint;
        int formNumber = 1000;
        for (const auto& f : forms) {
            std::string dict = "<< /Type /XObject /Subtype /Form /BBox [" + num(f.mediaBox[0]) +
                               " " + num(f.mediaBox[1]) + " " + num(f.mediaBox[2]) + " " +
                               num(f.mediaBox[3]) + "] /Resources " + f.resources + " /Length " +
                               std::to_string(f.content.size());
            // Filter and parameters are left out when empty, because a key without a value would
            // break the dictionary.
            if (!f.filter.empty())
                dict += " /Filter " + f.filter;
            if (!f.decodeParms.empty())
                dict += " /DecodeParms " + f.decodeParms;
            all[formNumber] = dict + " >>\nstream\n" + f.content + "\nendstream";
            xobjects +=
                "/P" + std::to_string(formNumber) + " " + std::to_string(formNumber) + " 0 R ";
            // q and Q keep the graphics state that one form is painted with from reaching the
            // next.
            paint += "q /P" + std::to_string(formNumber) + " Do Q\n";
            ++formNumber;
        }
        all[1] = "<< /Type /Catalog /Pages 2 0 R >>";
        all[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
        // The square page is large enough for the upright forms and for the 842 wide one.
        all[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 842] /Resources << /XObject << " +
                 xobjects + ">> >> /Contents 4 0 R >>";
        all[4] =
            "<< /Length " + std::to_string(paint.size()) + " >>\nstream\n" + paint + "\nendstream";
        std::string out = "%PDF-1.4\n";
        std::map<int, size_t> offsets;
        for (const auto& [n, body] : all) {
            offsets[n] = out.size();
            out += std::to_string(n) + " 0 obj\n" + body + "\nendobj\n";
        }
        // The table must cover each number up to the highest, so with three forms ending at 1002
        // the size is 1003.
        const int size = all.rbegin()->first + 1;
        const size_t xref = out.size();
        out += "xref\n0 " + std::to_string(size) + "\n";
        // Numbers without an object, 0 among them, get a free entry. Leaving them out would shift
        // the later entries, since a reader finds an entry by its position.
        for (int n = 0; n < size; ++n) {
            char line[32];
            if (offsets.count(n))
                std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[n]);
            else
                std::snprintf(line, sizeof line, "%010d 65535 f \n", 0);
            out += line;
        }
        out += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R >>\nstartxref\n" +
               std::to_string(xref) + "\n%%EOF\n";
        return out;
    }
    std::map<int, std::string> objects;
    std::vector<int> order;

private:
    static std::string num(double v) { return pdf::PdfValue::makeNumber(v).text; }
    int next_ = 10;
};

// A form's content decoded through its own filter.
std::string formText(const pdf::ImportedPageForm& form)
{
    // The form carries its filter as PDF text, so a small dictionary is written around it and
    // parsed again, which also tests that the text is valid syntax.
    std::string text = "<<" + (form.filter.empty() ? "" : " /Filter " + form.filter) +
                       (form.decodeParms.empty() ? "" : " /DecodeParms " + form.decodeParms) +
                       " >>";
    size_t pos = 0;
    pdf::PdfValue dict;
    EXPECT_TRUE(pdf::parsePdfValue(text, pos, dict)) << text;
    std::string out;
    EXPECT_TRUE(pdf::decodeStreamData(dict, form.content, out)) << text;
    return out;
}

// The checks every form of the letterhead passes, whatever tool rewrote the file.
void expectLetterhead(ImportedPdf& doc)
{
    // A failed ASSERT leaves this function only; the calling test carries on after it.
    ASSERT_TRUE(doc.ok()) << doc.errorText();
    EXPECT_EQ(doc.pageCount(), 3);
    const auto box1 = doc.pageBox(1, "MediaBox");
    ASSERT_TRUE(box1);
    EXPECT_DOUBLE_EQ((*box1)[2], 595.28);
    EXPECT_DOUBLE_EQ((*box1)[3], 841.89);
    EXPECT_DOUBLE_EQ((*doc.pageBox(2, "MediaBox"))[2], 842);
    EXPECT_DOUBLE_EQ((*doc.pageBox(3, "MediaBox"))[3], 841.89); // through two /Parent hops
    // A missing CropBox is reported as absent and is not replaced by the MediaBox.
    EXPECT_FALSE(doc.pageBox(1, "CropBox"));
    EXPECT_EQ(doc.info("Title"), "Carta (intestata)");
    // The file holds the bytes FE FF as a mark, then 0052 0061 0066 00E8. The last unit comes back
    // as the two UTF-8 bytes C3 A8.
    EXPECT_EQ(doc.info("Author"), "Raf\xC3\xA8"); // UTF-16 decoded, accented letter kept
    EXPECT_EQ(doc.info("Subject"), "");

    // One sink serves all three copies, because the sharing of objects between pages is part of
    // what is tested.
    CollectingSink sink;
    pdf::ImportedPageForm f1, f2, f3;
    ASSERT_TRUE(doc.copyPage(1, sink, f1)) << doc.errorText();
    EXPECT_EQ(f1.filter, "/FlateDecode"); // one stream: its stored bytes and filter
    EXPECT_EQ(formText(f1), "BT /F1 24 Tf 72 720 Td (Carta intestata) Tj ET");
    // The count is kept to show that page 2 adds nothing to it.
    const size_t afterFirst = sink.objects.size();
    EXPECT_EQ(afterFirst, 3u); // font, descriptor, font file (its /Length becomes direct)
    // Both font names point at one copy.
    EXPECT_NE(f1.resources.find("/F1 10 0 R"), std::string::npos) << f1.resources;
    EXPECT_NE(f1.resources.find("/F2 10 0 R"), std::string::npos) << f1.resources;
    // Post-order is not required, but each reference points at a written object.
    for (const auto& [n, text] : sink.objects)
        for (size_t at = text.find(" 0 R"); at != std::string::npos && at < text.find("stream");
             at = text.find(" 0 R", at + 1)) {
            // Walks back over the digits in front of " 0 R" to find the object number. The search
            // ends at the word "stream", so binary font data is not taken for references.
            size_t s = at;
            while (s > 0 && std::isdigit(static_cast<unsigned char>(text[s - 1])))
                --s;
            EXPECT_EQ(sink.objects.count(std::stoi(text.substr(s, at - s))), 1u) << text;
        }

    ASSERT_TRUE(doc.copyPage(2, sink, f2));
    // Page 2 names the font in its own resource dictionary, yet it is the same source object, so
    // the copy from page 1 must be reused.
    EXPECT_EQ(sink.objects.size(), afterFirst); // the shared font is not copied again
    EXPECT_EQ(f2.filter, "");                   // two parts: decoded and joined
    // The parts are joined with a line break, since without a separator the last token of one part
    // could run into the first of the next.
    EXPECT_EQ(f2.content, "BT /F1 12 Tf 72 500 Td\n(Seconda pagina) Tj ET");
    EXPECT_DOUBLE_EQ(f2.width, 842);
    EXPECT_DOUBLE_EQ(f2.height, 595);

    // Compared after decoding, because the test does not care whether the stored filter was kept.
    ASSERT_TRUE(doc.copyPage(3, sink, f3));
    EXPECT_EQ(formText(f3), "BT /F1 10 Tf 50 50 Td (Terza) Tj ET");
    pdf::ImportedPageForm none;
    // Page numbers start at 1, so 4 and 0 are the nearest ones outside the document.
    EXPECT_FALSE(doc.copyPage(4, sink, none));
    EXPECT_FALSE(doc.copyPage(0, sink, none));
    EXPECT_TRUE(doc.ok()); // a failed copy leaves the file usable

    // Outside check: the copies make a valid document whose text reads back.
    if (!ambtest::useTool("qpdf") || !ambtest::useTool("pdftotext"))
        return;
    pdf::testdata::TempDir dir;
    const auto out = (dir.path() / "imported.pdf").string();
    pdf::testdata::writeFile(out, sink.document({f1, f2, f3}));
    int status = -1;
    // The error output is merged into the result so that warnings can be searched for as well.
    const std::string check = pdf::testdata::run("qpdf --check " + out + " 2>&1", &status);
    EXPECT_EQ(status, 0) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
    // All three texts come from one page, because document() paints the forms on top of each
    // other.
    const std::string text = pdf::testdata::run("pdftotext " + out + " - 2>&1");
    EXPECT_NE(text.find("Carta intestata"), std::string::npos) << text;
    EXPECT_NE(text.find("Seconda pagina"), std::string::npos) << text;
    EXPECT_NE(text.find("Terza"), std::string::npos) << text;
    const std::string fonts = pdf::testdata::run("pdffonts " + out + " 2>&1");
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
}

TEST(ImportedPdf, ClassicCrossReferenceTable)
{
    AMB_NEED(ambtest::missingFile(kFontPath, "fonts-liberation2"));
    ImportedPdf doc = ImportedPdf::fromBytes(letterhead());
    // The file is read exactly as PdfBuilder wrote it, so a failure here points at the reader and
    // not at an outside tool.
    EXPECT_EQ(doc.level(), 1);
    EXPECT_EQ(doc.headerVersion(), "1.4");
    expectLetterhead(doc);
}

// Outside tool: qpdf rewrites the file with object streams and a cross-reference stream.
TEST(ImportedPdf, ObjectStreamsAndCrossReferenceStreams)
{
    AMB_NEED(ambtest::missingFile(kFontPath, "fonts-liberation2"));
    AMB_NEED_TOOLS("qpdf");
    pdf::testdata::TempDir dir;
    const auto in = (dir.path() / "in.pdf").string();
    pdf::testdata::writeFile(in, letterhead());
    // The three option sets vary the layout: plain object streams, a linearized file, which has
    // the cross-reference data of its first page near the start, and streams that are compressed
    // again.
    for (const char* options :
         {"--object-streams=generate", "--object-streams=generate --linearize",
          "--object-streams=generate --compress-streams=y --recompress-flate"}) {
        const auto out = (dir.path() / "out.pdf").string();
        int status = -1;
        pdf::testdata::run(std::string("qpdf ") + options + " " + in + " " + out + " 2>&1",
                           &status);
        ASSERT_EQ(status, 0);
        const std::string bytes = readFile(out);
        // Without these two checks the test would also pass if qpdf had written a classic table,
        // and the newer structures would go unread.
        ASSERT_NE(bytes.find("/ObjStm"), std::string::npos) << options;
        ASSERT_NE(bytes.find("/XRef"), std::string::npos) << options;
        ImportedPdf doc = ImportedPdf::fromBytes(bytes);
        SCOPED_TRACE(options);
        expectLetterhead(doc);
    }
}

TEST(ImportedPdf, IncrementalUpdateReadsTheNewestObjects)
{
    AMB_NEED(ambtest::missingFile(kFontPath, "fonts-liberation2"));
    const std::string base = letterhead();
    // The update replaces the content of page 1, object 6, and adds object 20 as a new information
    // dictionary. Size 21 is the highest number plus one; the numbers between the old objects and
    // 20 stay unused.
    const std::string updated = PdfBuilder::update(
        base,
        {{6, "<< /Length 38 >>\nstream\nBT /F1 24 Tf 72 720 Td (Nuova) Tj ET\nendstream"},
         {20, "<< /Title (Aggiornata) >>"}},
        21, 1, 20);
    ImportedPdf doc = ImportedPdf::fromBytes(updated);
    ASSERT_TRUE(doc.ok()) << doc.errorText();
    EXPECT_EQ(doc.pageCount(), 3);
    // The old dictionary with its own title is still in the file, so this value shows that the
    // newest trailer was followed.
    EXPECT_EQ(doc.info("Title"), "Aggiornata");
    CollectingSink sink;
    pdf::ImportedPageForm form;
    ASSERT_TRUE(doc.copyPage(1, sink, form));
    // The page object was not touched and still points at object 6. New text without a filter
    // proves that the lookup found the later copy, since the first one was Flate compressed.
    EXPECT_EQ(form.content, "BT /F1 24 Tf 72 720 Td (Nuova) Tj ET");
    EXPECT_EQ(form.filter, "");
}

// Outside tool: a page made by ghostscript.
TEST(ImportedPdf, FileMadeByGhostscript)
{
    AMB_NEED_TOOLS("ps2pdf", "pdftotext");
    pdf::testdata::TempDir dir;
    const auto ps = (dir.path() / "page.ps").string();
    const auto made = (dir.path() / "made.pdf").string();
    pdf::testdata::writeFile(
        ps,
        "%!PS\n/Helvetica findfont 30 scalefont setfont\n72 700 moveto (Intestazione Ditta) show\n"
        "0.5 setgray 72 72 400 50 rectfill showpage\n72 700 moveto (Pagina due) show showpage\n");
    int status = -1;
    pdf::testdata::run("ps2pdf -sPAPERSIZE=a4 " + ps + " " + made + " 2>&1", &status);
    ASSERT_EQ(status, 0);
    ImportedPdf doc = ImportedPdf::fromFile(made);
    ASSERT_TRUE(doc.ok()) << doc.errorText();
    EXPECT_EQ(doc.pageCount(), 2);
    const auto box = doc.pageBox(1, "MediaBox");
    ASSERT_TRUE(box);
    // A4 is 595.28 by 841.89 points and the tool may round it, hence the tolerance of 1.
    // Differences of the corners are used so that the box need not start at 0.
    EXPECT_NEAR((*box)[2] - (*box)[0], 595, 1);
    EXPECT_NEAR((*box)[3] - (*box)[1], 842, 1);
    CollectingSink sink;
    pdf::ImportedPageForm form;
    ASSERT_TRUE(doc.copyPage(1, sink, form)) << doc.errorText();
    const auto out = (dir.path() / "out.pdf").string();
    pdf::testdata::writeFile(out, sink.document({form}));
    const std::string check = pdf::testdata::run("qpdf --check " + out + " 2>&1", &status);
    EXPECT_EQ(status, 0) << check;
    // The text has to survive both ghostscript's own font handling and the copy into a new
    // document.
    EXPECT_NE(pdf::testdata::run("pdftotext " + out + " - 2>&1").find("Intestazione Ditta"),
              std::string::npos);
}

TEST(PdfSyntax, Values)
{
    struct Case
    {
        const char* text;
        const char* serialized;
    };
    // Each text is parsed and written back, and the output shows how it was understood. In a
    // string a backslash before a line end joins the lines, and \101 is octal for 65, the letter
    // A. An odd number of hex digits is filled up with 0, so 414 becomes the bytes 41 40. In the
    // array, "1 0 R" must be seen as one reference while the 3 stays a number, which takes a look
    // ahead.
    const Case cases[] = {
        {"(a\\)b)", "(a\\)b)"},
        {"(a(b)c)", "(a\\(b\\)c)"}, // balanced parentheses belong to the string
        {"(line\\\nfolded\\101)", "(linefoldedA)"},
        {"<4142 43>", "<414243>"},
        {"<414>", "<4140>"},
        {"/Name#20with#2Fslash", "/Name#20with#2Fslash"},
        {"[1 0 R 2 0 R 3 -1.5]", "[1 0 R 2 0 R 3 -1.5]"},
        {"<< /A 1 /B [true false null] /C << /D /E >> >>",
         "<< /A 1 /B [true false null] /C << /D /E >> >>"},
        {"<< /A 1 /A 2 >>", "<< /A 1 >>"}, // the first of a repeated key holds
        {"  % comment\n 12 0 R", "12 0 R"},
        {"-.5", "-.5"},
    };
    for (const auto& c : cases) {
        size_t pos = 0;
        pdf::PdfValue v;
        ASSERT_TRUE(pdf::parsePdfValue(c.text, pos, v)) << c.text;
        EXPECT_EQ(pdf::serializePdfValue(v), c.serialized) << c.text;
    }
    // Among these are unclosed strings, arrays and dictionaries, a negative generation in a
    // reference, a key without a value, a bare keyword and characters that are not hex digits.
    const char* bad[] = {"",         "[1 -1 R]", "(open",  "<41", "[1 2",
                         "<< /A >>", "<< /A 1",  "endobj", "<zz>"};
    for (const char* text : bad) {
        size_t pos = 0;
        pdf::PdfValue v;
        EXPECT_FALSE(pdf::parsePdfValue(text, pos, v)) << text;
    }
    // Nesting deeper than the parser allows fails instead of exhausting the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets balance, so the depth of 100000 is the only ground for refusing this value.
    size_t pos = 0;
    pdf::PdfValue v;
    EXPECT_FALSE(pdf::parsePdfValue(deep, pos, v));
}

TEST(PdfSyntax, StreamFilters)
{
    const std::string data = pdf::testdata::pageLikeText(5000, 1);
    std::string out;
    // EXPECT is used here because ASSERT cannot stand in a function that returns a value.
    auto dict = [](const std::string& text) {
        size_t pos = 0;
        pdf::PdfValue v;
        EXPECT_TRUE(pdf::parsePdfValue(text, pos, v));
        return v;
    };
    // Filters are listed in the order of decoding, so the data is deflated first and the ASCII85
    // layer goes around it.
    ASSERT_TRUE(pdf::decodeStreamData(dict("<< /Filter [/ASCII85Decode /FlateDecode] >>"),
                                      pdf::ascii85Encode(pdf::deflateZlib(data, 2)), out));
    EXPECT_EQ(out, data);
    // With EarlyChange 1 the code length grows one code earlier than the table strictly needs. A
    // decoder that ignores this loses step at the first change of width.
    ASSERT_TRUE(
        pdf::decodeStreamData(dict("<< /Filter /LZWDecode /DecodeParms << /EarlyChange 1 >> >>"),
                              pdf::lzwEncode(data, 1), out));
    EXPECT_EQ(out, data);
    ASSERT_TRUE(pdf::decodeStreamData(dict("<< /Filter /RunLengthDecode >>"),
                                      pdf::runLengthEncode(data), out));
    EXPECT_EQ(out, data);
    // PNG predictors (Up on every row, then Sub/Average/Paeth rows) over 4 columns of 1 byte.
    std::string rows =
        std::string("\x02\x01\x02\x03\x04", 5) + std::string("\x02\x01\x01\x01\x01", 5) +
        std::string("\x01\x05\x01\x01\x01", 5) + std::string("\x03\x00\x00\x00\x00", 5) +
        std::string("\x04\x01\x00\x00\x00", 5);
    // Predictor 12 names Up, but each row starts with a tag byte that says which predictor it
    // really uses, and the decoder must follow the tag. The rows are built with explicit lengths
    // because some contain zero bytes.
    ASSERT_TRUE(pdf::decodeStreamData(
        dict("<< /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 4 >> >>"),
        pdf::deflateZlib(rows, 1), out));
    // Up adds the row above: 1 2 3 4 plus ones gives 2 3 4 5. Sub adds the left neighbour: 5, then
    // 6, 7, 8. Average takes half the sum of left and above, rounded down: (0 + 5) / 2 = 2, then
    // (2 + 6) / 2 = 4, then 5 and 6. In the Paeth row the value above is the best guess each time,
    // so 2 + 1 = 3, then 4 5 6.
    EXPECT_EQ(
        out, std::string(
                 "\x01\x02\x03\x04\x02\x03\x04\x05\x05\x06\x07\x08\x02\x04\x05\x06\x03\x04\x05\x06",
                 20));
    // TIFF predictor 2, 3 colours.
    ASSERT_TRUE(pdf::decodeStreamData(
        dict("<< /Filter /FlateDecode /DecodeParms << /Predictor 2 /Colors 3 /Columns 2 >> >>"),
        pdf::deflateZlib(std::string("\x0A\x14\x1E\x01\x01\x01", 6), 1), out));
    // Each component is added to the same component of the pixel on its left, three bytes back:
    // 10, 20, 30 plus 1 each gives 11, 21, 31.
    EXPECT_EQ(out, std::string("\x0A\x14\x1E\x0B\x15\x1F", 6));
    // JPEG data is not turned into bytes here, so the filter is refused and not passed through as
    // if decoded.
    EXPECT_FALSE(pdf::decodeStreamData(dict("<< /Filter /DCTDecode >>"), "xx", out));
    EXPECT_FALSE(pdf::decodeStreamData(dict("<< /Filter /FlateDecode >>"), "not flate", out));
}

// Damaged files end with an error or a partial result, never with a crash or a hang.
TEST(ImportedPdf, MalformedFiles)
{
    // The objects are numbered in the order of the calls: 1 catalog, 2 page tree, 3 page, 4
    // content, 5 font and 6 a dictionary that points back at the font. The extra font keys make a
    // cycle that a careless copy would follow without end.
    const std::string good = [] {
        PdfBuilder b;
        b.add("<< /Type /Catalog /Pages 2 0 R >>");
        b.add("<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 100] >>");
        b.add("<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
              ">>");
        b.addStream("", "BT /F1 12 Tf (x) Tj ET");
        b.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Self 5 0 R /Loop 6 0 R >>");
        b.add("<< /Back 5 0 R /Missing 99 0 R /Page 3 0 R >>");
        return b.build(1);
    }();
    // Changes the first match and leaves the offsets alone. A longer replacement therefore also
    // moves what follows: the longer /Kids array adds 12 bytes, and the table no longer points at
    // the later objects.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        if (at != std::string::npos)
            s.replace(at, from.size(), to);
        return s;
    };
    struct Case
    {
        const char* name;
        std::string bytes;
        int usable; // 1: the page can still be found and copied, 0: it cannot, -1: either
    };
    // Rows marked 1 ask for recovery: with a lost startxref, for example, the objects have to be
    // found without the table. The /Kids row lists the page's own ancestors as pages and must
    // still count one page. The parent row makes the page its own parent, so the search for
    // inherited entries has to notice the loop.
    const Case cases[] = {
        {"empty", "", 0},
        {"not a pdf", "hello world", 0},
        {"header only", "%PDF-1.7\n", 0},
        {"no startxref", replaced("startxref", "startxreX"), 1},
        {"startxref beyond the end", replaced("startxref\n", "startxref\n99999999"), 1},
        {"xref offsets all wrong", replaced("0000000009 00000 n", "0000000200 00000 n"), 1},
        {"prev pointing to itself",
         replaced("/Root 1 0 R >>",
                  "/Root 1 0 R /Prev " + std::to_string(good.rfind("xref")) + " >>"),
         1},
        {"kids holding the tree", replaced("/Kids [3 0 R]", "/Kids [3 0 R 2 0 R 1 0 R]"), 1},
        {"parent loop without media box", replaced("/Parent 2 0 R", "/Parent 3 0 R"), 1},
        {"huge length", replaced("/Length 22", "/Length 999999999999"), 1},
        {"negative length", replaced("/Length 22", "/Length -5"), 1},
        {"length pointing to itself", replaced("/Length 22", "/Length 4 0 R"), 1},
        {"encrypted", replaced("/Root 1 0 R", "/Root 1 0 R /Encrypt << /Filter /Standard >>"), 0},
        {"truncated in the middle", good.substr(0, good.size() / 2), 1},
        {"truncated early", good.substr(0, 60), 0},
        {"xref stream with huge index",
         "%PDF-1.5\n1 0 obj\n<< /Type /XRef /W [8 8 8] /Index [0 4000000000] /Size 5 /Length 0 "
         ">>\nstream\n\nendstream\nendobj\n"
         "startxref\n9\n%%EOF",
         false},
        {"object stream with huge count",
         "%PDF-1.5\n1 0 obj\n<< /Type /ObjStm /N 99999999 /First 2 /Length 6 >>\nstream\n1 0 "
         "<<\nendstream\nendobj\n"
         "trailer << /Root 1 0 R >>\n%%EOF",
         -1},
    };
    for (const auto& c : cases) {
        ImportedPdf doc = ImportedPdf::fromBytes(c.bytes);
        CollectingSink sink;
        pdf::ImportedPageForm form;
        // The copy is tried even when opening failed, because a document in an error state must
        // refuse it and not crash.
        const bool copied = doc.copyPage(1, sink, form);
        // Rows marked -1 reach neither branch; they pass if reading and copying come to an end.
        if (c.usable == 1) {
            EXPECT_TRUE(doc.ok()) << c.name << ": " << doc.errorText();
            EXPECT_EQ(doc.pageCount(), 1) << c.name;
            EXPECT_TRUE(copied) << c.name << ": " << doc.errorText();
        } else if (c.usable == 0) {
            EXPECT_FALSE(copied) << c.name;
        }
    }
    // Index 12 is the "encrypted" row, so a row added above it would shift this number.
    EXPECT_EQ(ImportedPdf::fromBytes(cases[12].bytes).error(), pdf::ImportError::Encrypted);
    EXPECT_EQ(ImportedPdf::fromBytes("hello").error(), pdf::ImportError::NotPdf);
    EXPECT_EQ(ImportedPdf::fromFile("/nonexistent/file.pdf").error(), pdf::ImportError::Unreadable);

    // The cycle among objects 5 and 6 is copied once each; the missing object and the page
    // reference become null.
    {
        ImportedPdf doc = ImportedPdf::fromBytes(good);
        CollectingSink sink;
        pdf::ImportedPageForm form;
        ASSERT_TRUE(doc.copyPage(1, sink, form));
        // Font 5 becomes 10 and dictionary 6 becomes 11. The font needs its new number before its
        // text is written, because it refers to itself.
        ASSERT_EQ(sink.objects.size(), 2u);
        // Keeping the page reference would pull the page, and through /Parent the old page tree,
        // into the target document.
        EXPECT_NE(sink.objects.at(10).find("/Self 10 0 R /Loop 11 0 R"), std::string::npos)
            << sink.objects.at(10);
        EXPECT_EQ(sink.objects.at(11), "<< /Back 10 0 R /Missing null /Page null >>");
        // The box comes from the page tree node, as the page has none itself.
        EXPECT_DOUBLE_EQ(form.width, 200);
        EXPECT_DOUBLE_EQ(form.height, 100);
    }

    // Random damage anywhere in the file.
    for (uint32_t seed = 0; seed < 400; ++seed) {
        std::string bytes = good;
        // The seed is the loop counter, so a failing input can be made again from its number.
        std::mt19937 rng(seed);
        // One to five bytes are overwritten; seed 7, for example, gives 1 + 7 % 5 = 3.
        for (int k = 0; k < 1 + static_cast<int>(seed % 5); ++k)
            bytes[rng() % bytes.size()] = static_cast<char>(rng());
        // Every third file is also cut at a random length, which may be 0. This comes last, so the
        // damage above has the whole file to choose from.
        if (seed % 3 == 0)
            bytes.resize(rng() % bytes.size());
        // No result is expected from these calls, as damage may or may not hit something that
        // matters. The test is that each one returns.
        ImportedPdf doc = ImportedPdf::fromBytes(bytes);
        CollectingSink sink;
        pdf::ImportedPageForm form;
        (void)doc.copyPage(1, sink, form);
        (void)doc.info("Title");
    }
}

} // namespace
