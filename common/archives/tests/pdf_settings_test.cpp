#include "common/archives/pdf_settings.h"
#include "common/archives/tests/company_folder.h"

#include <gtest/gtest.h>

namespace amb::archives::testing {

namespace {

class PdfSettingsFile : public CompanyFolder
{
protected:
    // 84 lines, line n reading "L<n>", with the folders of some kinds set.
    void writeFile(int lineCount)
    {
        std::string content;
        for (int n = 1; n <= lineCount; ++n) {
            std::string line = "L" + std::to_string(n);
            // The blanks on both sides are there to be trimmed: folder() must give the bare path.
            if (n == 7)
                line = "  \\ambwin\\pdf\\fatture  "; // kind 1, line 4 x 1 + 3
            if (n == 23)
                line = "\\ambwin\\pdf\\ddt";           // kind 5
            if (n == 35)
                line = "   ";                          // kind 8: blank
            content += line + "\r\n";
        }
        putBytes("ambrelo.pdf", content);
    }
    PdfSettings read() const { return PdfSettings::read(install(), 0); }
};

} // namespace

TEST_F(PdfSettingsFile, TheFolderOfKindKIsLine4kPlus3Trimmed)
{
    writeFile(84);
    const PdfSettings s = read();
    EXPECT_TRUE(s.complete);
    struct Case
    {
        PdfKind kind;
        std::string folder;
    };
    const Case cases[] = {{PdfKind::FattureEmesse, "\\ambwin\\pdf\\fatture"},
                          {PdfKind::RicevuteFiscali, "L11"},
                          {PdfKind::Parcelle, "L15"},
                          {PdfKind::Ddt, "\\ambwin\\pdf\\ddt"},
                          {PdfKind::OrdiniClienti, "L27"},
                          {PdfKind::OrdiniFornitori, "L31"},
                          {PdfKind::Preventivi, ""},
                          {PdfKind::Prospetti, "L39"}};
    for (const Case& c : cases)
        EXPECT_EQ(s.folder(c.kind), c.folder) << static_cast<int>(c.kind);
    // Element (0, 0), the first line, belongs to no kind.
    EXPECT_EQ(s.element(0, 0), "L1");
    // 4 x 20 + 3 + 1 = 84, so the last element is the last line of a complete file.
    EXPECT_EQ(s.element(20, 3), "L84");
}

TEST_F(PdfSettingsFile, AShortFileGivesTheLinesItHasAndAMissingOneNothing)
{
    writeFile(10);
    PdfSettings s = read();
    EXPECT_FALSE(s.complete);
    EXPECT_EQ(s.folder(PdfKind::FattureEmesse), "\\ambwin\\pdf\\fatture");
    EXPECT_EQ(s.folder(PdfKind::RicevuteFiscali), "");
    EXPECT_EQ(s.folder(PdfKind::Ddt), "");

    s = PdfSettings::read(install(), 7);
    EXPECT_FALSE(s.complete);
    EXPECT_TRUE(s.lines.empty());
    EXPECT_EQ(s.folder(PdfKind::FattureEmesse), "");
}

} // namespace amb::archives::testing

namespace amb::archives::testing {

TEST_F(PdfSettingsFile, WrittenSettingsAreReadBackWithAllTheirLines)
{
    writeFile(10); // a short file: the other lines are written empty
    PdfSettings s = read();
    s.setElement(static_cast<int>(PdfKind::Parcelle), 2, "\\ambwin\\pdf\\parcelle");
    s.setElement(20, 3, "ultimo");
    s.setElement(21, 0, "oltre"); // past the file: ignored
    s.setElement(1, 4, "oltre");
    vb::Err err;
    ASSERT_TRUE(s.write(err, install().companyFile(0, "ambrelo.pdf")));
    const PdfSettings back = read();
    EXPECT_TRUE(back.complete);
    EXPECT_EQ(back.element(0, 0), "L1");
    EXPECT_EQ(back.element(2, 1), "L10");
    EXPECT_EQ(back.element(2, 2), "");
    EXPECT_EQ(back.folder(PdfKind::Parcelle), "\\ambwin\\pdf\\parcelle");
    EXPECT_EQ(back.element(20, 3), "ultimo");
    // A folder that cannot be written to keeps the failure in the error.
    vb::Err bad;
    // The folder manca does not exist, so the file cannot be created.
    EXPECT_FALSE(s.write(bad, install().companyFile(0, "manca/ambrelo.pdf")));
    EXPECT_TRUE(static_cast<bool>(bad));
}

} // namespace amb::archives::testing
