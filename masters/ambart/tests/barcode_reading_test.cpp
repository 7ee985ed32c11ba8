// The internal barcodes of the article window as a scanner sees them: each code made by the
// EAN-8 and EAN-13 images, drawn by the suite's PDF writer from its data digits, rendered by
// pdftoppm and read back by zbarimg whole, check digit included.
#include "masters/ambart/tests/ambart_fixture.h"

#include "pdf/ambxpdf/writer/pdf_writer.h"
#include "platform/testing/outside_tools.h"

#include <string>
#include <vector>

namespace {

class BarcodeReading : public ArticleProgram
{
};

TEST_F(BarcodeReading, GeneratedCodesAreReadBackFromTheRenderedPage)
{
    AMB_NEED_TOOLS("pdftoppm", "zbarimg");
    startProgram();
    form().bottone[1].click();
    struct Case
    {
        int button;      // xbottone: 0 EAN-8, 1 EAN-13
        const char* box; // what the box holds first
        bool ottanta;
    };
    const Case cases[] = {{0, "", false},
                          {1, "", false},
                          {0, "", true},
                          {1, "", true},
                          {1, "590123412345", false},
                          {0, "1234565", false}};
    int k = 0;
    for (const Case& c : cases) {
        form().Text2[2].setText(c.box);
        form().ottanta.setValue(c.ottanta ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        form().xbottone[c.button].click();
        const std::string code = form().Text2[2].text();
        ASSERT_EQ(code.size(), c.button == 0 ? 8u : 13u) << code;
        if (c.ottanta) {
            EXPECT_EQ(code.substr(0, 2), "80");
        }
        const std::string pdf = root() + "/bar" + std::to_string(k) + ".pdf";
        const std::string png = root() + "/bar" + std::to_string(k++);
        pdf::PdfWriter w;
        w.BeginDoc(pdf);
        w.BeginPage();
        // The writer adds the check digit itself: it must be the one the window gave.
        EXPECT_GT(w.DrawBarCode(c.button == 0 ? 5 : 0, code.substr(0, code.size() - 1), 40, 40,
                                true, 2, 120, false),
                  0)
            << code;
        w.EndDoc();
        ASSERT_EQ(
            ambtest::runCommand("pdftoppm -r 150 -png -singlefile '" + pdf + "' '" + png + "'")
                .status,
            0);
        const auto read = ambtest::runCommand("zbarimg --quiet '" + png + ".png'");
        const std::string expected = (c.button == 0 ? "EAN-8:" : "EAN-13:") + code;
        EXPECT_EQ(read.lines, std::vector<std::string>{expected}) << code;
    }
}

} // namespace
