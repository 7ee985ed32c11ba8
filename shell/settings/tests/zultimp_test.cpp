/*
 * Drives the general settings window through a scripted host and checks what reaches two files:
 * the programme's `ambrelo.eur`, compared line by line, and the company's `ambrelo.gnr`, a
 * fixed-layout record checked by byte offset. The window reads its data on opening, so a test
 * prepares a file before open(), works the controls, saves with bottone[1] or leaves with
 * bottone[0], and opens again to see what was stored.
 */
#include "shell/settings/zultimp.h"

#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using amb::settings::Zultimp;

class GeneralSettings : public settingstest::SettingsTest
{
protected:
    Zultimp& form() { return settingsForms->zultimp(); }
    std::string eur() const { return programFile("ambrelo.eur"); }
    std::string gnr() const { return companyFile("ambrelo.gnr"); }
    void open() { ASSERT_TRUE(settingsForms->show("zultimp")); }

    std::string gnrBytes(size_t offset, size_t width)
    {
        return readBytes(gnr()).substr(offset, width);
    }
    int16_t gnrInt(size_t offset)
    {
        int16_t v = 0;
        std::memcpy(&v, gnrBytes(offset, 2).data(), 2);
        return v;
    }
    // Copies the eight bytes out, since a field may start at an odd offset such as 185. The
    // temporary string lives until memcpy has returned.
    double gnrDouble(size_t offset)
    {
        double v = 0;
        std::memcpy(&v, gnrBytes(offset, 8).data(), 8);
        return v;
    }
    // Overwrites exactly as many bytes as it is given, so the record keeps its length and the
    // later fields their offsets. The file must already exist.
    void setGnrBytes(size_t offset, const std::string& bytes)
    {
        std::string all = readBytes(gnr());
        all.replace(offset, bytes.size(), bytes);
        writeBytes(gnr(), all);
    }
};

TEST_F(GeneralSettings, TheFirstThreeEuroLinesGoBackAsReadAndOnlyCodeAndDecimalsChange)
{
    writeText(eur(), {"0", "1936,27x", " LIT", "  EURO ", "7", "sesta"});
    open();
    EXPECT_EQ(filesClosed, 1);
    EXPECT_TRUE(form().text1[0].hasFocus());
    EXPECT_EQ(form().text1[0].text(), "EURO");
    // Button n of decim stands for n + 2 decimals: the stored 7 falls back to decim[0] and is
    // saved as 2, while decim[2] further down gives 4.
    EXPECT_TRUE(form().decim[0].value()) << "a line 5 other than 3, 4, 5 shows 2 decimals";
    form().text1[0].userEdit("");
    form().bottone[1].click();
    EXPECT_FALSE(form().loaded());
    EXPECT_EQ(readText(eur()),
              (std::vector<std::string>{"0", "1936,27x", " LIT", "", "2", "sesta"}));

    open();
    EXPECT_EQ(form().text1[0].text(), "");
    form().decim[2].click();
    form().text1[0].userEdit("EUR");
    form().bottone[1].click();
    EXPECT_EQ(readText(eur())[3], "EUR");
    EXPECT_EQ(readText(eur())[4], "4");
}

// Four lines of five are not completed with the missing one: even the 0 and the 2000 that could be
// read give way to defaults.
TEST_F(GeneralSettings, AShortEuroFileGivesAllFiveDefaults)
{
    writeText(eur(), {"0", "2000", "LIT", "XXX"});
    open();
    EXPECT_EQ(form().text1[0].text(), "EUR");
    form().bottone[1].click();
    EXPECT_EQ(readText(eur()), (std::vector<std::string>{"1", "1936.27", "ITL", "EUR", "2"}));
}

TEST_F(GeneralSettings, DefaultVatCodeListsRatesAndExemptionsAndSavesTwoDigits)
{
    std::vector<std::string> tab(930);
    tab[0] = "22";             // VAT code 1 rate
    tab[4] = " 10 ";           // VAT code 2 rate
    tab[58] = "Esente art.10"; // exemption code 1
    writeText(companyFile("ambrelo.tab"), tab);
    open();
    ASSERT_EQ(form().Combo1.listCount(), 24);
    EXPECT_EQ(form().Combo1.list(0), "1 Iva 22%");
    EXPECT_EQ(form().Combo1.list(1), "2 Iva 10%");
    EXPECT_EQ(form().Combo1.list(2), "3 Iva %");
    EXPECT_EQ(form().Combo1.list(12), "13 Esente art.10");
    EXPECT_EQ(form().Combo1.list(23), "24 ");
    form().Combo1.userSelect(12);
    form().bottone[1].click();
    EXPECT_EQ(gnrBytes(248, 2), "13");

    // The list covers 01 to 24, so 00, 25 and blanks fall back to the first entry. The record
    // patched here exists because the confirmation above wrote it.
    for (const char* stored : {"00", "25", "  "}) {
        setGnrBytes(248, stored);
        open();
        EXPECT_EQ(form().Combo1.listIndex(), 0) << stored;
        form().bottone[1].click();
        EXPECT_EQ(gnrBytes(248, 2), "01") << stored;
    }
}

TEST_F(GeneralSettings, TheCompanySwitchesAreSavedIntoTheGeneralRecord)
{
    open();
    EXPECT_EQ(form().liste.value(), 1) << "the loader's defaults";
    EXPECT_EQ(form().lettura.value(), 1);
    EXPECT_EQ(form().car[0].backColor(), amb::settings::coloreDefault1);
    form().scorporo.click();
    form().peso.click();
    form().anno.click();
    form().liste.click();
    host.answerColor(0x123456);
    form().command3d5[1].click();
    EXPECT_EQ(form().car[1].backColor(), 0x123456u);
    form().bottone[1].click();

    EXPECT_EQ(readBytes(gnr()).size(), 346u);
    EXPECT_EQ(gnrBytes(183, 2), "90");
    // Colours are stored as doubles, eight bytes apart: the untouched first one still holds the
    // default, the second the chosen value.
    EXPECT_EQ(gnrDouble(185), 16579315.0);
    EXPECT_EQ(gnrDouble(193), double(0x123456));
    EXPECT_EQ(gnrBytes(201, 1), "1");
    EXPECT_EQ(gnrInt(242), 1);
    EXPECT_EQ(gnrInt(244), 0);
    EXPECT_EQ(gnrInt(250), 1);
    EXPECT_EQ(gnrBytes(252, 1), "1");

    open();
    EXPECT_EQ(form().scorporo.value(), 1);
    EXPECT_EQ(form().cerca.value(), 0);
    EXPECT_EQ(form().anno.value(), 1);
    EXPECT_EQ(form().liste.value(), 0);
}

TEST_F(GeneralSettings, DefaultColoursThenCancelLeaveTheStoredColours)
{
    open();
    host.answerColor(0x00FF00);
    form().command3d5[0].click();
    form().bottone[1].click();
    const std::string saved = readBytes(gnr());

    open();
    EXPECT_EQ(form().car[0].backColor(), 0x00FF00u);
    // command3d5[2] resets both swatches in the window alone; leaving by bottone[0] then keeps
    // 0x00FF00 in the record.
    form().command3d5[2].click();
    EXPECT_EQ(form().car[0].backColor(), amb::settings::coloreDefault1);
    EXPECT_EQ(form().car[1].backColor(), amb::settings::coloreDefault2);
    form().bottone[0].click();
    EXPECT_EQ(readBytes(gnr()), saved);

    open();
    host.cancelNextDialog();
    form().command3d5[0].click();
    EXPECT_EQ(form().car[0].backColor(), 0x00FF00u) << "a cancelled dialog keeps the swatch";
    form().scorporo.click();
    mainWindow.userActivate();
    EXPECT_FALSE(form().loaded());
    EXPECT_EQ(readBytes(gnr()), saved);
}

} // namespace
