// The PDF service program run end to end on the headless host: print description files
// converted into PDFs that the outside tools read back.

#include "pdf/ambxpdf/program/program.h"

#include "common/report/print_file.h"
#include "pdf/ambxpdf/writer/pdf_writer.h"
#include "pdf/ambxpdf/writer/tests/image_bytes_builders.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/own_folder.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

using ambxpdf::InstalledFont;
using ambxpdf::Program;
using pdftest::quote;
using pdftest::run;

constexpr const char* fixedDate = "D:20240301120000+01'00'";

// A TrueType font of the machine, listed under the name the fixtures ask for.
std::vector<InstalledFont> verdanaOnly()
{
    for (const InstalledFont& f : ambxpdf::listTrueTypeFonts())
        if (f.name == "DejaVu Sans" || f.name == "Liberation Sans")
            return {{"Verdana (TrueType)", f.file}};
    const auto all = ambxpdf::listTrueTypeFonts();
    if (all.empty())
        return {};
    return {{"Verdana (TrueType)", all.front().file}};
}

std::string fixture(const std::string& name)
{
    return pdftest::readFile("tests/data/" + name);
}

struct WordBox
{
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};

// The box of the first word `word` on page `page` as pdftotext -bbox gives it, in points.
WordBox wordBox(const std::string& pdf, int page, const std::string& word)
{
    const std::string html = run("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                 std::to_string(page) + " " + quote(pdf) + " -")
                                 .output;
    const std::regex re("<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\" xMax=\"(-?[0-9.]+)\" "
                        "yMax=\"(-?[0-9.]+)\">" +
                        word + "</word>");
    std::smatch m;
    WordBox box;
    if (std::regex_search(html, m, re)) {
        box.xMin = std::stod(m[1]);
        box.yMin = std::stod(m[2]);
        box.xMax = std::stod(m[3]);
        box.yMax = std::stod(m[4]);
    }
    return box;
}

// The value of a line of pdfinfo's output ("Pages", "Page size").
std::string infoValue(const std::string& pdf, const std::string& key)
{
    const std::string info = run("pdfinfo " + quote(pdf)).output;
    std::smatch m;
    if (std::regex_search(info, m, std::regex(key + ": *([^\n]*)")))
        return m[1];
    return "(" + key + " missing) " + info;
}

std::string pageText(const std::string& pdf, int page)
{
    return run("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
               " " + quote(pdf) + " -")
        .output;
}

class PdfProgram : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        AMB_NEED_TOOLS("qpdf", "pdfinfo", "pdftotext");
        host.setAutoAcknowledge(true);
        vb::Err err;
        EXPECT_TRUE(vb::makeFolders(err, install().pdfFolder()));
        // The picture the portrait fixture draws: 40 x 20 pixels of 24 bits.
        std::string pixels;
        for (int i = 0; i < 40 * 20; ++i)
            pixels += imgtest::bytesOf({i % 256, 128, 255 - i % 256});
        writeBytes(programFile("logo.bmp"), imgtest::bmpFile(40, 20, 24, 0, {}, pixels));
    }

    std::string printFile() const { return install().resolve("c:\\ambdoc.rto"); }
    std::string pdfPath(const std::string& name) const
    {
        return install().pdfFolder() + "/" + name;
    }

    std::unique_ptr<Program> program(const std::string& args,
                                     ambxpdf::FontLister fonts = verdanaOnly)
    {
        auto p = std::make_unique<Program>(host, install(), args, std::move(fonts));
        p->setFixedCreationDate(fixedDate);
        return p;
    }
    void convert(const std::string& args) { EXPECT_EQ(program(args)->run(), 0); }

    // A one-page PDF with a letterhead text, for the background page.
    std::string makeBackground(std::string path = {}, const char* text = "INTESTAZIONE")
    {
        if (path.empty())
            path = root() + "/carta_intestata.pdf";
        pdf::PdfWriter w;
        w.SetScale(3);
        w.SetPaperSize(0);
        w.BeginDoc(path);
        w.BeginPage();
        w.SetFont("Arial", 14);
        w.DrawText(2, 3, text);
        w.EndPage();
        w.EndDoc();
        return path;
    }

    ambtest::HeadlessHost host;
};

TEST_F(PdfProgram, PortraitPrintoutBecomesAnA4PdfWithItsTextsAndThePrintFileGoes)
{
    writeBytes(printFile(), fixture("three_pages_portrait.rto"));
    const std::string pdf = pdfPath("ftr12.pdf");
    convert("***,c:\\ambdoc.rto," + pdf + ",***");

    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(exists(pdf));
    EXPECT_FALSE(exists(printFile()));
    EXPECT_EQ(run("qpdf --check " + quote(pdf)).exitCode, 0);
    EXPECT_EQ(infoValue(pdf, "Pages"), "3");
    EXPECT_EQ(infoValue(pdf, "Page size"), "596 x 842 pts (A4)");
    EXPECT_EQ(infoValue(pdf, "Title"), "Ambrelo per Windows");
    EXPECT_EQ(infoValue(pdf, "Author"), "Zulmark");

    const std::string page1 = pageText(pdf, 1);
    for (const char* text : {"Fattura n. 12", "Quantità però è così", "Totale €", "Città di Forlì"})
        EXPECT_NE(page1.find(text), std::string::npos) << text << "\n" << page1;
    EXPECT_NE(pageText(pdf, 2).find("Seconda pagina"), std::string::npos);
    // The last page has no end-of-page record: it is ended all the same.
    EXPECT_NE(pageText(pdf, 3).find("Terza pagina senza fine"), std::string::npos);

    // The TrueType font asked for as Verdana is embedded; the standard families are not.
    const std::string fonts = run("pdffonts " + quote(pdf)).output;
    EXPECT_NE(fonts.find("TrueType"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("TimesNewRoman,Italic"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("Arial,Bold"), std::string::npos) << fonts;

    // The picture is drawn at 3.5 x 1.5 cm from its width and height lines "3,5" and "1,5".
    const std::string images = run("pdfimages -list " + quote(pdf)).output;
    std::istringstream lines(images);
    std::string line;
    int found = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string pageNo, num, type, width, height;
        fields >> pageNo >> num >> type >> width >> height;
        if (pageNo == "1" && type == "image") {
            ++found;
            EXPECT_EQ(width, "40");
            EXPECT_EQ(height, "20");
            std::string colour, comp, bpc, enc, interp, object, id, xppi, yppi;
            fields >> colour >> comp >> bpc >> enc >> interp >> object >> id >> xppi >> yppi;
            // 40 pixels over 3.5 cm: 29 ppi; 20 pixels over 1.5 cm: 34 ppi (over 3 and 1 cm,
            // had the decimals been lost: 34 and 51).
            EXPECT_EQ(xppi, "29");
            EXPECT_EQ(yppi, "34");
        }
    }
    EXPECT_EQ(found, 1) << images;
}

TEST_F(PdfProgram, PositionsWithADecimalCommaKeepTheirDecimals)
{
    writeBytes(printFile(), fixture("three_pages_portrait.rto"));
    const std::string pdf = pdfPath("posizioni.pdf");
    convert("***,c:\\ambdoc.rto," + pdf + ",***");

    const double pointsPerMm = 72.0 / 25.4;
    // "Città" starts at x " 20,5 " mm; without its decimals it would stand at 20 mm.
    const WordBox citta = wordBox(pdf, 1, "Città");
    EXPECT_NEAR(citta.xMin, 20.5 * pointsPerMm, 0.3);
    // "Totale €" ends at x " 150,5 " mm (alignment 1).
    const WordBox euro = wordBox(pdf, 1, "€");
    EXPECT_NEAR(euro.xMax, 150.5 * pointsPerMm, 0.5);
    // "Fattura" at x 20 mm, its baseline Int(12 / 4) + 1 mm below its top at 50 mm.
    const WordBox fattura = wordBox(pdf, 1, "Fattura");
    EXPECT_NEAR(fattura.xMin, 20 * pointsPerMm, 0.3);
    EXPECT_GT(fattura.yMax, 54 * pointsPerMm - 1);
    EXPECT_LT(fattura.yMin, 54 * pointsPerMm);
}

// A text record of the print file.
std::string textRecord(const std::string& x, const std::string& y, const std::string& text,
                       int bold, int italic)
{
    return " 3 \r\n " + x + " \r\n " + y + " \r\n 0 \r\n 0 \r\n 10 \r\n 0 \r\n" + text +
           "\r\nArial\r\n " + std::to_string(bold) + " \r\n " + std::to_string(italic) + " \r\n";
}

TEST_F(PdfProgram, TextsStayOnTheSheetOfTheirOrientationAndTakeTheirStyle)
{
    struct Case
    {
        const char* formatLine;
        double maxXcm; // where a text at x = 295 mm starts
        double maxYcm; // the baseline of a text at y = 295 mm
    };
    const double pointsPerCm = 72.0 / 2.54;
    for (const Case& c :
         {Case{"#FILEFORMAT=ZUL-RTO", 20.8, 29.0}, Case{"#FILEFORMAT=ZUL-RTO-O", 29.0, 20.8}}) {
        SCOPED_TRACE(c.formatLine);
        writeBytes(printFile(), std::string(c.formatLine) + "\r\n" +
                                    textRecord("0", "-5", "Sinistra", 1, 0) +
                                    textRecord("295", "100", "i", 0, 1) +
                                    textRecord("100", "295", "Fondo", 1, 1));
        const std::string pdf = pdfPath("bordi.pdf");
        convert("***,c:\\ambdoc.rto," + pdf + ",***");
        const WordBox left = wordBox(pdf, 1, "Sinistra");
        EXPECT_NEAR(left.xMin, 0.1 * pointsPerCm, 0.3);
        EXPECT_LT(left.yMin, 0.1 * pointsPerCm);
        // A narrow letter, so that it stays inside the page at the portrait edge.
        EXPECT_NEAR(wordBox(pdf, 1, "i").xMin, c.maxXcm * pointsPerCm, 0.3);
        const WordBox bottom = wordBox(pdf, 1, "Fondo");
        EXPECT_LT(bottom.yMin, c.maxYcm * pointsPerCm);
        EXPECT_GT(bottom.yMax, c.maxYcm * pointsPerCm);
        EXPECT_GT(bottom.yMin, (c.maxYcm - 0.5) * pointsPerCm);
        const std::string fonts = run("pdffonts " + quote(pdf)).output;
        for (const char* face : {"Arial,Bold ", "Arial,Italic ", "Arial,BoldItalic "})
            EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;
    }
}

TEST_F(PdfProgram, LandscapePrintoutKeepsATextFarToTheRightAndLaysTheBackgroundUnderEveryPage)
{
    writeBytes(printFile(), fixture("two_pages_landscape.rto"));
    const std::string pdf = pdfPath("registro.pdf");
    const std::string background = makeBackground();
    convert("***,c:\\ambdoc.rto," + pdf + ", *** ," + background);

    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(run("qpdf --check " + quote(pdf)).exitCode, 0);
    EXPECT_EQ(infoValue(pdf, "Pages"), "2");
    EXPECT_EQ(infoValue(pdf, "Page size"), "842 x 596 pts (A4)");
    for (int page = 1; page <= 2; ++page)
        EXPECT_NE(pageText(pdf, page).find("INTESTAZIONE"), std::string::npos) << page;
    EXPECT_NE(pageText(pdf, 2).find("Pagina due"), std::string::npos);
    // On a landscape page x = 250 mm is on the sheet and stays where it is.
    EXPECT_NEAR(wordBox(pdf, 1, "Riepilogo").xMin, 250 * 72.0 / 25.4, 0.3);
    // The background is drawn first on each page, so that the printout lies over it.
    const std::string qdf = root() + "/registro_qdf.pdf";
    run("qpdf --qdf --object-streams=disable " + quote(pdf) + " " + quote(qdf));
    const std::string content = pdftest::readFile(qdf);
    const std::size_t firstDo = content.find(" Do");
    const std::size_t firstText = content.find("BT");
    ASSERT_NE(firstDo, std::string::npos);
    EXPECT_LT(firstDo, firstText);
    EXPECT_FALSE(exists(printFile()));
}

// The print description and the command name pictures and a background page by any path, and
// anyone who can write the shared folder writes them: a picture or a page of the person's own
// (outside the installation, or reached through a link put in the installation) puts no byte of
// it into the PDF, which is made without it, each said naming it; the installation's own logo
// goes in.
TEST_F(PdfProgram, APictureOrAPageOfThePersonsOwnPutsNoByteIntoThePdfAndIsSaid)
{
    AMB_NEED_TOOLS("convert", "pdfimages");
    const ambtest::OwnFolder own;
    const std::string photo = own.file("foto.jpg");
    ASSERT_EQ(run("convert -size 20x10 xc:red -set comment SEGRETO-DELLA-PERSONA " + quote(photo))
                  .exitCode,
              0);
    ASSERT_NE(pdftest::readFile(photo).find("SEGRETO-DELLA-PERSONA"), std::string::npos);
    const std::string page = makeBackground(own.file("carta.pdf"), "CARTA DELLA PERSONA");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, root() + "/immagini"));
    const std::string linked = root() + "/immagini/logo.jpg";
    ASSERT_EQ(::symlink(photo.c_str(), linked.c_str()), 0);

    amb::report::PrintFile file(err);
    ASSERT_TRUE(file.open(printFile(), 1));
    file.write(amb::report::pictureRecord(10, 10, 2, 1, photo));
    file.write(amb::report::pictureRecord(40, 10, 2, 1, "c:\\immagini\\logo.jpg"));
    file.write(amb::report::pictureRecord(70, 10, 3.5, 1.5, "\\ambwin\\ambwin\\logo.bmp"));
    file.pageEnd();
    ASSERT_TRUE(file.close());
    const std::string pdf = pdfPath("ftr12.pdf");
    convert("***,c:\\ambdoc.rto," + pdf + ", *** ," + page);

    ASSERT_TRUE(exists(pdf));
    EXPECT_EQ(run("qpdf --check " + quote(pdf)).exitCode, 0);
    EXPECT_EQ(readBytes(pdf).find("SEGRETO-DELLA-PERSONA"), std::string::npos);
    EXPECT_EQ(pageText(pdf, 1).find("CARTA DELLA PERSONA"), std::string::npos);
    const std::string images = run("pdfimages -list " + quote(pdf)).output;
    // The installation's logo alone, of its 40 x 20 pixels.
    const std::regex image(" image +([0-9]+) +([0-9]+) ");
    const auto found = std::distance(std::sregex_iterator(images.begin(), images.end(), image),
                                     std::sregex_iterator());
    EXPECT_EQ(found, 1) << images;
    EXPECT_TRUE(std::regex_search(images, std::regex(" image +40 +20 "))) << images;
    const std::string said = [&] {
        std::string all;
        for (const auto& m : host.messages())
            all += m.text + "\n";
        return all;
    }();
    EXPECT_EQ(host.messages().size(), 3u) << said;
    for (const std::string& name : {photo, linked, page})
        EXPECT_NE(said.find(name), std::string::npos) << name << "\n" << said;
}

TEST_F(PdfProgram, FailuresGiveTheirMessageAndNoPdf)
{
    struct Case
    {
        const char* what;
        bool writePrintFile;
        std::string args;
        const char* message;
        bool printFileRemains;
    };
    const std::string missingFolder = root() + "/manca/x.pdf";
    const Case cases[] = {
        {"no print file", false, "***,c:\\ambdoc.rto," + pdfPath("a.pdf") + ",***",
         ambxpdf::msgPrintFileMissing, false},
        {"PDF folder missing", true, "***,c:\\ambdoc.rto," + missingFolder + ",***",
         ambxpdf::msgPdfNotCreated, false},
        {"fewer than three commas", true, "***,c:\\ambdoc.rto", ambxpdf::msgBadCommandLine, true},
        {"no arguments", true, "", ambxpdf::msgBadCommandLine, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearMessages();
        vb::Err err;
        static_cast<void>(vb::deleteFile(err, printFile())); // none at first
        err.clear();
        if (c.writePrintFile)
            writeBytes(printFile(), fixture("two_pages_landscape.rto"));
        convert(c.args);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, c.message);
        EXPECT_EQ(host.messages()[0].title, "Attenzione");
        EXPECT_EQ(host.messages()[0].icon, forms::MsgIcon::Critical);
        EXPECT_EQ(exists(printFile()), c.printFileRemains);
        EXPECT_FALSE(exists(pdfPath("a.pdf")));
        EXPECT_FALSE(exists(missingFolder));
    }
}

TEST_F(PdfProgram, AFileWithoutTheFormatLineGivesNoPdfAndOnlyTheFixedPrintFileIsDeleted)
{
    const std::string other = root() + "/appunti.txt";
    writeBytes(other, "#FILEFORMAT=ZUL-RTO \r\n3\r\n");
    convert("***," + other + "," + pdfPath("a.pdf") + ",***");
    EXPECT_TRUE(exists(other));

    writeBytes(printFile(), "#fileformat=zul-rto\r\n");
    convert("***," + other + "," + pdfPath("a.pdf") + ",***");
    EXPECT_FALSE(exists(printFile()));
    EXPECT_TRUE(exists(other));
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(exists(pdfPath("a.pdf")));
}

TEST_F(PdfProgram, TheFixedPrintFileWinsOverField2AndTheDefaultPdfPathIsUsed)
{
    const std::string other = root() + "/altro.rto";
    writeBytes(other, fixture("two_pages_landscape.rto"));
    writeBytes(printFile(), "#FILEFORMAT=ZUL-RTO\r\n");
    convert("***," + other + ",  ,***");
    const std::string pdf = install().resolve("\\ambwin\\pdf\\ambdoc.pdf");
    ASSERT_TRUE(exists(pdf));
    // Only the format line: one empty portrait page.
    EXPECT_EQ(infoValue(pdf, "Pages"), "1");
    EXPECT_EQ(infoValue(pdf, "Page size"), "596 x 842 pts (A4)");
    EXPECT_FALSE(exists(printFile()));
    EXPECT_TRUE(exists(other));
}

TEST_F(PdfProgram, BrokenRecordsEndTheDrawingButTheDocumentIsFinished)
{
    struct Case
    {
        const char* what;
        std::string tail;     // records after a first text "Prima"
        bool secondDrawn;     // a second text "Dopo" behind the broken part
        const char* expected; // text of the broken record, when it is drawn
    };
    const std::string after =
        "3\r\n 20 \r\n 40 \r\n 0 \r\n 0 \r\n 10 \r\n 0 \r\nDopo\r\nArial\r\n 0 \r\n 0 \r\n";
    const Case cases[] = {
        {"kind 5 is skipped by itself", " 5 \r\n" + after, true, nullptr},
        {"a kind of letters ends the loop", "x\r\n" + after, false, nullptr},
        {"a colour beyond 32 bits is drawn with the last colour, then the loop ends",
         "3\r\n 20 \r\n 30 \r\n 0 \r\n 0 \r\n 10 \r\n 4294967295 \r\nRotto\r\nArial\r\n 0 \r\n 0 "
         "\r\n" +
             after,
         false, "Rotto"},
        {"alignment 2 draws nothing",
         "3\r\n 20 \r\n 30 \r\n 0 \r\n 2 \r\n 10 \r\n 0 \r\nNascosto\r\nArial\r\n 0 \r\n 0 \r\n" +
             after,
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(printFile(),
                   "#FILEFORMAT=ZUL-RTO\r\n3\r\n 20 \r\n 20 \r\n 0 \r\n 0 \r\n 10 \r\n 0 \r\n"
                   "Prima\r\nArial\r\n 0 \r\n 0 \r\n" +
                       c.tail);
        const std::string pdf = pdfPath("rotto.pdf");
        convert("***,c:\\ambdoc.rto," + pdf + ",***");
        EXPECT_EQ(run("qpdf --check " + quote(pdf)).exitCode, 0);
        const std::string text = pageText(pdf, 1);
        EXPECT_NE(text.find("Prima"), std::string::npos);
        EXPECT_EQ(text.find("Dopo") != std::string::npos, c.secondDrawn) << text;
        EXPECT_EQ(text.find("Nascosto"), std::string::npos);
        if (c.expected) {
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        }
        EXPECT_TRUE(host.messages().empty());
    }
}

TEST_F(PdfProgram, RightAlignedAmountsEndAtTheirXWhateverTheirLengthFontAndStyle)
{
    // Font names as a listing's style stores them (30 characters, blanks behind) and as typed;
    // "Verdana" is the machine's TrueType font, embedded; "Gotico" is no font of the machine.
    const std::vector<std::string> fonts = {vb::padRight("Arial", 30),
                                            vb::padRight("Times New Roman", 30), "Courier New",
                                            "Verdana", vb::padRight("Gotico", 30)};
    const std::vector<std::string> amounts = {"122,00", "1.220,00", "-122,00", "12.345.678,90"};
    const double x = 150.5;
    vb::Err err;
    amb::report::PrintFile file(err);
    ASSERT_TRUE(file.open(printFile(), 1)); // portrait
    double y = 20;
    for (const std::string& font : fonts)
        for (int style = 0; style < 4; ++style)
            for (const std::string& amount : amounts) {
                file.write(
                    amb::report::textRecord(x, y, 1, 9, 0, amount, font, style & 1, style >> 1));
                y += 4;
                if (y > 280) {
                    file.pageEnd();
                    y = 20;
                }
            }
    ASSERT_TRUE(file.close());
    const std::string pdf = pdfPath("importi.pdf");
    convert("***,c:\\ambdoc.rto," + pdf + ",***");
    EXPECT_TRUE(host.messages().empty());
    const pdftest::ToolResult box = run("pdftotext -bbox " + quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    for (const std::string& amount : amounts) {
        SCOPED_TRACE(amount);
        const std::vector<double> edges =
            pdftest::rightEdgesMm(box.output, vb::replace(amount, ".", "\\."));
        EXPECT_EQ(edges.size(), fonts.size() * 4);
        for (size_t k = 0; k < edges.size(); ++k)
            EXPECT_NEAR(edges[k], x, 0.2) << fonts[k / 4] << " style " << k % 4;
    }
}

} // namespace
