// Print description files written by the suite's own report engine, converted into PDFs.

#include "pdf/ambxpdf/program/program.h"

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "common/report/report.h"
#include "pdf/ambxpdf/writer/tests/image_bytes_builders.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/working_date.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

using pdftest::quote;
using pdftest::run;

// Carries print description files through the PDF program and checks the result from outside. A
// test writes the print file with the suite's own writer, closes it, calls `convert`, then reads
// the PDF back with command-line tools, so writer and converter have to agree on the format. The
// two meet only on disk, at the print file's path.
class ReportToPdf : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        AMB_NEED_TOOLS("qpdf", "pdftotext", "pdfimages");
        host.setAutoAcknowledge(true);
        // The first of these lines, "ROSSI SRL", is looked for again in the text of the converted
        // report.
        writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(17, 3, 2024)));
        EXPECT_TRUE(vb::makeFolders(err, install().pdfFolder()));
    }

    void convert(const std::string& pdf)
    {
        // The command line has four comma-separated fields, with the print file second and the PDF
        // third. The font list handed over is empty, so no installed font of the machine is
        // offered to the run.
        ambxpdf::Program program(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***",
                                 [] { return std::vector<ambxpdf::InstalledFont>{}; });
        EXPECT_EQ(program.run(), 0);
    }

    ambtest::HeadlessHost host;
};

TEST_F(ReportToPdf, AReportOfTwoPagesWrittenByTheReportEngine)
{
    amb::printing::Settings settings(install(), 0);
    settings.caricaconfig();
    amb::report::Report report(settings);
    // A reference into `settings`: the cell texts set in the loop reach the report through this
    // table, not as arguments of `stamparigopdf`.
    auto& tab = settings.tabstampa;
    tab[0].ncolonne = 2;
    tab[0].tipotitoli = 1;
    tab[1].titolo = "Articolo";
    tab[1].larghezza = 2;
    tab[2].titolo = "Quantità";
    tab[2].larghezza = 1;
    tab[2].formato = 1;
    report.contapagine = -1;

    vb::Err err;
    amb::report::PrintFile file(err);
    ASSERT_TRUE(file.open(amb::report::printFilePath(install()), 1));
    // The same counter goes through every row and into the closing call.
    int riga = 0;
    for (int row = 0; row < 70; ++row) {
        tab[1].testo = "Bullone n. " + std::to_string(row);
        tab[2].testo = "1.234,5";
        report.stamparigopdf(file, riga, "Elenco articoli €", 1);
    }
    ASSERT_TRUE(report.chiudistampapdf(file, riga, "Elenco articoli €", 1));

    const std::string pdf = install().pdfFolder() + "/elenco.pdf";
    convert(pdf);
    EXPECT_TRUE(host.messages().empty());
    // The run consumes its input: the print file is gone once the PDF is made.
    EXPECT_FALSE(exists(amb::report::printFilePath(install())));
    EXPECT_EQ(run("qpdf --check " + quote(pdf)).exitCode, 0);
    const std::string info = run("pdfinfo " + quote(pdf)).output;
    // The newline in the pattern keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    const std::string text = run("pdftotext " + quote(pdf) + " -").output;
    for (const char* expected :
         {"Elenco articoli €", "Quantità", "Bullone n. 0", "Bullone n. 69", "ROSSI SRL"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// Sizes with decimals show whether the comma survives: cut at it, 3,5 and 1,5 would become 3 and 1
// cm, and the densities 34/51 instead of 29/34.
TEST_F(ReportToPdf, APictureSizedWithADecimalCommaByThePrintFileWriter)
{
    std::string pixels;
    // The modulo keeps the first component within a byte over the 800 pixels. A row takes 40 x 3 =
    // 120 bytes, already the multiple of four that BMP rows need, so no padding is added here.
    for (int i = 0; i < 40 * 20; ++i)
        pixels += imgtest::bytesOf({i % 256, 64, 200});
    writeBytes(programFile("logo.bmp"), imgtest::bmpFile(40, 20, 24, 0, {}, pixels));

    vb::Err err;
    amb::report::PrintFile file(err);
    ASSERT_TRUE(file.open(amb::report::printFilePath(install()), 1));
    const amb::report::RecStampa picture =
        amb::report::pictureRecord(10, 10, 3.5, 1.5, "\\ambwin\\ambwin\\logo.bmp");
    ASSERT_EQ(picture.x2, " 3,5 "); // the writer's regional decimal comma
    file.write(picture);
    file.pageEnd();
    ASSERT_TRUE(file.close());

    const std::string pdf = install().pdfFolder() + "/logo.pdf";
    convert(pdf);
    std::istringstream lines(run("pdfimages -list " + quote(pdf)).output);
    std::string line;
    std::vector<std::string> found;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string page, num, type, width, height, colour, comp, bpc, enc, interp, object, id,
            xppi, yppi;
        f >> page >> num >> type >> width >> height >> colour >> comp >> bpc >> enc >> interp >>
            object >> id >> xppi >> yppi;
        // Passes over the heading, whose third word is "type", and the dashed rule, which leaves
        // `type` empty.
        if (type == "image")
            found.push_back(width + "x" + height + " " + xppi + "/" + yppi);
    }
    // 40 pixels over 3.5 cm and 20 over 1.5 cm: 29 and 34 pixels per inch.
    EXPECT_EQ(found, std::vector<std::string>{"40x20 29/34"});
}

} // namespace
