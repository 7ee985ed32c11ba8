// The VAT register settings window opened from the VAT program: headings typed, an exemption
// made non-taxable, purchase capital goods ticked on scrolled rows, saved into the two files
// and shown again; entries it never shows kept; a save that cannot write told.

#include "common/ambivai/ambivai.h"
#include "tax/ambiva/ambivax.h"
#include "tax/ambiva/tests/ambiva_fixture.h"

#include <filesystem>

namespace {

using amb::ambivai::Ambivai;

class RegisterSettings : public ambtest::VatProgram
{
protected:
    Ambivai& window() { return program->ambivai(); }
    void open()
    {
        main().bottone[ambiva::bottoneImpostazioni].click();
        ASSERT_TRUE(window().visible());
    }
    static std::string archivesData(const std::string& name)
    {
        return std::string(AMBIVA_TEST_DATA) + "/../../../../common/archives/tests/data/" + name;
    }
};

TEST_F(RegisterSettings, TheSavedHeadingsAndFlagsAreTheHandMadeFilesAndShowAgain)
{
    putCodes(1, "10", "100");
    putCodes(2, "0", "100");
    writeTables([](amb::archives::CodeTables& t) {
        auto e = t.exemptionIssued(3);
        e.articolo = "Non imp. art.8";
        t.setExemptionIssued(3, e);
    });
    startProgram();
    open();
    EXPECT_FALSE(main().visible());
    EXPECT_EQ(window().caption(), "Impostazioni registri iva");
    EXPECT_EQ(window().esx[16].caption(), "Imponibili iva 10%");
    EXPECT_EQ(window().esx[17].caption(), "Imponibili iva 0");
    EXPECT_EQ(window().esx[18].caption(), "Imponibili iva ");
    EXPECT_EQ(window().esx[2].caption(), "Non imp. art.8");

    window().Text1[0].setText("Rossi Srl");
    window().Text1[1].setText("Via Roma 1");
    // Enter moves from the second heading to the third, and does nothing in the third.
    int key = 13;
    window().Text1.KeyPress(1, key);
    EXPECT_EQ(key, 0);
    key = 13;
    window().Text1.KeyPress(2, key);
    EXPECT_EQ(key, 13);

    // Sales exemption 3: "Esente", then "Non imponibile", which unticks "Esente".
    window().esente[2].setValue(1);
    window().nonimpo[2].setValue(1);
    EXPECT_EQ(window().esente[2].value(), 0);
    EXPECT_EQ(window().flag().flagesenzioni[3][0], "2");
    // The rates scrolled to entry 2: "Beni strumentali" of purchase positions 5 and 6.
    window().VScroll1[amb::ambivai::scorriAliquote].setValue(2);
    EXPECT_EQ(window().esx[16].caption(), "Imponibili iva 0");
    window().esente[43].setValue(1);
    window().esente[44].setValue(1);
    window().bottone[amb::ambivai::bottoneSalva].click();
    EXPECT_FALSE(window().visible());
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.ilx")), readBytes(archivesData("esente3_beni5e6.ilx")));
    EXPECT_EQ(readBytes(companyFile("ambrelo.itv")), readBytes(archivesData("intestazione.itv")));

    open();
    EXPECT_EQ(window().Text1[0].text(), "Rossi Srl");
    EXPECT_EQ(window().nonimpo[2].value(), 1);
    EXPECT_EQ(window().esente[2].value(), 0);
    window().VScroll1[amb::ambivai::scorriAliquote].setValue(2);
    EXPECT_EQ(window().esente[44].value(), 1);
    // The close box after a change leaves both files as they were.
    window().Text1[2].setText("Milano");
    EXPECT_TRUE(window().userClose());
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.itv")), readBytes(archivesData("intestazione.itv")));

    // The registers head their pages with the saved lines.
    main().bottone[ambiva::bottoneIvaVendite].click();
    EXPECT_EQ(program->settings().intestazione[1], "Rossi Srl");
    EXPECT_EQ(program->settings().intestazione[2], "Via Roma 1");
}

TEST_F(RegisterSettings, EntriesNeverShownAreWrittenBackAsRead)
{
    std::string lines;
    for (int n = 1; n <= 96; ++n)
        lines += "L" + std::to_string(n) + "\r\n";
    writeBytes(companyFile("ambrelo.ilx"), lines);
    startProgram();
    open();
    window().VScroll1[amb::ambivai::scorriAliquote].setValue(5);
    window().VScroll1[amb::ambivai::scorriEsenzioni].setValue(5);
    window().bottone[amb::ambivai::bottoneSalva].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.ilx")), lines);
}

TEST_F(RegisterSettings, ASaveThatCannotWriteIsToldAndTheWindowStays)
{
    startProgram();
    std::filesystem::create_directory(companyFile("ambrelo.ilx"));
    open();
    host.clearMessages();
    window().bottone[amb::ambivai::bottoneSalva].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.ilx"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(window().visible());
    window().bottone[amb::ambivai::bottoneChiudi].click();
    EXPECT_TRUE(main().visible());
}

} // namespace
