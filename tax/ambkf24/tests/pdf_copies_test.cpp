// The PDF of each copy, made by the PDF program over the installed background page: a sound
// file for qpdf, and the digits of an amount where the form's rules put them.

#include "tax/ambkf24/tests/ambkf24_fixture.h"

#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "shell/ambdemo/demo_f24.h"

#include <filesystem>
#include <regex>

namespace {

using ambtest::F24Program;
using namespace ambkf24;

// The words of `pdftotext -bbox` with their left and top edges in millimetres.
struct Word
{
    double x, y;
    std::string text;
};
std::vector<Word> words(const std::string& bbox)
{
    const std::regex re("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)<");
    std::vector<Word> out;
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back({std::stod((*it)[1]) * 25.4 / 72, std::stod((*it)[2]) * 25.4 / 72, (*it)[3]});
    return out;
}

TEST_F(F24Program, ThePdfOfEachCopyIsSoundAndPutsTheDigitsOfAnAmountInTheirColumn)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    for (int k = 1; k <= 3; ++k)
        std::filesystem::remove(programFile("ambkf24_" + std::to_string(k) + ".pdf"));
    ASSERT_EQ(ambdemo::scriviSfondiF24(install()), std::nullopt);
    startProgram();
    const std::string pdf = install().resolve("\\ambwin\\ambwin\\ambaz0.000\\ff24\\f24.pdf");
    program->runProgram = [&](const std::string& line) {
        const std::string arguments = line.substr(line.find(' ') + 1);
        ambxpdf::Program converter(host, install(), arguments);
        EXPECT_EQ(converter.run(), 0) << line;
        return vb::ProcessStatus{};
    };
    form().Text2[0].userEdit("6031");
    form().Text2[3].userEdit("1234,50");
    for (int copia = 0; copia < 3; ++copia) {
        SCOPED_TRACE(copia);
        form().Combo1.setListIndex(copia);
        host.clearMessages();
        form().comando[comandoPdf].click();
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        ASSERT_TRUE(exists(pdf));
        const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const pdftest::ToolResult bbox =
            pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
        ASSERT_EQ(bbox.exitCode, 0) << bbox.output;
        // The copy's caption comes from its background page.
        const std::string caption = ambdemo::copieF24[copia];
        const std::string lastWord = caption.substr(caption.rfind(' ') + 1);
        EXPECT_NE(bbox.output.find(">" + lastWord + "<"), std::string::npos) << lastWord;
        // The digits 1, 2, 3, 4 from 128 mm and 5, 0 from 137 mm, on the first Erario row.
        std::string digits;
        double first = -1, top = -1;
        for (const Word& w : words(bbox.output))
            if (w.x > 126 && w.x < 142 && w.y > 80 && w.y < 90 &&
                w.text.find_first_not_of("0123456789") == std::string::npos) {
                if (first < 0)
                    first = w.x, top = w.y;
                digits += w.text;
            }
        EXPECT_EQ(digits, "123450") << bbox.output;
        EXPECT_NEAR(first, 128, 0.2);
        // The PDF program puts the text's top at Y 85 and its baseline Int(9 / 4) + 1 mm
        // below; pdftotext gives the top of the letters, the font's ascent (0.718 of the 9
        // points) above the baseline.
        EXPECT_NEAR(top + 0.718 * 9 * 25.4 / 72, 85 + 3, 0.2);
    }
}

} // namespace
