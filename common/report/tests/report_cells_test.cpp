#include "common/report/report.h"

#include "report_fixture.h"

#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace reporttest {
namespace {

class Cells : public ReportTest
{
protected:
    // The cell of column 1 prepared with a width that any of these texts fits.
    std::string prepared(int formato, const std::string& text)
    {
        columns({{"A", 1, formato}});
        settings.tabstampa[1].testo = text;
        report.preparacella(1, 1000, [](const std::string& s) {
            return amb::report::textWidthMm(forms::Font{}, s);
        });
        return settings.tabstampa[1].testo;
    }
};

TEST_F(Cells, NumericCellsAreReadTheItalianWayAndFormattedByKind)
{
    struct Case
    {
        int formato;
        const char* decimals; // config element 5
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {1, "2", "0", ""},
        {1, "2", "0,00", ""},
        {1, "2", "", ""},
        {1, "2", "1.234,5", "1.234,50"},
        {1, "2", "1234,5", "1.234,50"},
        {1, "2", "1234.5", "12.345,00"}, // a point is always a thousands point
        {1, "2", "-3,5", "-3,50"},
        {2, "2", "12,5", "12,50"},
        {3, "2", "2,5", "2,500"},
        {4, "2", "1234567", "1.234.567"},
        {5, "4", "2,5", "2,5000"},
        {5, "2", "2,5", "2,50"},
        {5, "3", "1,25", "1,250"},
        {5, "9", "1,25", "1,25"},
        {8, "2", "12,5", "(12,50)"},
        {6, "2", "12,5", "12.5"},
        {7, "2", "1.234", "1234"},
        {9, "2", "0,25", ".25"},
        // Texts the report formatted itself, and rule rows, are printed as they are.
        {1, "2", "(12,50)", "(12,50)"},
        {1, "2", "-----------", "-----------"},
        {1, "2", "===========", "==========="},
        {0, "2", "1234,5", "1234,5"},
        {-1, "2", "1234,5", "1234,5"},
    };
    for (const Case& c : cases) {
        settings.config[5] = c.decimals;
        EXPECT_EQ(prepared(c.formato, c.text), c.printed)
            << "kind " << c.formato << " text '" << c.text << "'";
    }
}

TEST_F(Cells, TextsWiderThanTheColumnAreCutFromTheirEnd)
{
    columns({{"A", 1, 0}});
    // One unit per character, blanks not counted when they surround the text.
    auto chars = [](const std::string& s) { return static_cast<double>(vb::len(s)); };
    auto cut = [&](const std::string& text, double width) {
        settings.tabstampa[1].testo = text;
        report.preparacella(1, width, chars);
        return settings.tabstampa[1].testo;
    };
    EXPECT_EQ(cut("Bulloneria", 4), "Bull");
    // The cut that made it fit left a blank at its end, which is not measured.
    EXPECT_EQ(cut("  Città di prova  ", 5), "Città ");
    EXPECT_EQ(cut("  ab  ", 2), "  ab  "); // fits at once: blanks kept
    EXPECT_EQ(cut("abc", 0), "");
    EXPECT_EQ(cut("abc", -3), "");
    EXPECT_EQ(cut("", -3), "");
}

TEST_F(Cells, AnAmountWiderThanItsColumnIsNeverCutIntoAnotherFigure)
{
    auto chars = [](const std::string& s) { return static_cast<double>(vb::len(s)); };
    struct Case
    {
        int formato;
        const char* text;
        double width;
        const char* printed;
    };
    // One unit per character: "12.345.678,90" needs 13.
    const Case cases[] = {
        {1, "12345678,9", 13, "12.345.678,90"}, // fits
        {1, "12345678,9", 12, "############"},  // would have read "12.345.678,9"
        {1, "-122", 6, "######"},              // "-122,00" is 7
        {4, "1234567", 3, "###"},
        {1, "12345678,9", 0.5, ""},             // a hidden column prints nothing
        // Texts a report formatted itself are cut as any text.
        {1, "(12,50)", 4, "(12,"},
    };
    for (const Case& c : cases) {
        columns({{"A", 1, c.formato}});
        settings.config[5] = "2";
        settings.tabstampa[1].testo = c.text;
        report.preparacella(1, c.width, chars);
        EXPECT_EQ(settings.tabstampa[1].testo, c.printed) << c.text << " in " << c.width;
    }
}

TEST_F(Cells, ZeroWidthsPutEveryColumnOnTheLeftEdgeAndPrintNothing)
{
    columns({{"A", 0, 0}, {"B", 0, 1}});
    vb::Err err;
    amb::report::PrintFile file(err);
    ASSERT_TRUE(file.open(amb::report::printFilePath(install()), 1));
    int riga = 0;
    cells({"testo", "12,5"});
    report.stamparigopdf(file, riga, "T", 1);
    EXPECT_EQ(report.unitacolonna, 0);
    EXPECT_EQ(settings.tabstampa[1].testo, "");
    EXPECT_EQ(settings.tabstampa[2].testo, "");
    EXPECT_EQ(riga, 1);
}

} // namespace
} // namespace reporttest
