// The VAT register settings window opened from the VAT program: headings typed, an exemption
// made non-taxable, purchase capital goods ticked on scrolled rows, saved into the two files
// and shown again; entries it never shows kept; a save that cannot write told.

#include "common/ambivai/ambivai.h"
#include "platform/testing/close_box_check.h"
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
    // The close box after a change, its question answered Yes, leaves both files as they were.
    window().Text1[2].setText("Milano");
    host.answerNext(forms::MsgResult::Yes);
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

// The close box shows the VAT window as "Chiudi" does, asking first while headings or flags were
// changed and not saved: a heading typed, a flag ticked on a scrolled row; scrolling alone
// changes nothing and goes back unasked, as does the next showing after Yes.
TEST_F(RegisterSettings, TheCloseBoxAsksBeforeItDropsChangedHeadingsOrFlags)
{
    startProgram();
    open();
    EXPECT_EQ(ambtest::closeBoxFaults(window(), window().Text1[0], main(), host),
              std::vector<std::string>{});

    open();
    window().VScroll1[amb::ambivai::scorriEsenzioni].setValue(3);
    window().nonimpo[9].setValue(1);
    EXPECT_EQ(ambtest::changedCloseBoxFaults(window(), main(), host,
                                             [&] { return window().nonimpo[9].value() == 1; }),
              std::vector<std::string>{});

    open();
    window().VScroll1[amb::ambivai::scorriAliquote].setValue(5);
    window().VScroll1[amb::ambivai::scorriEsenzioni].setValue(5);
    const size_t before = host.messages().size();
    EXPECT_TRUE(window().userClose());
    EXPECT_EQ(host.messages().size(), before) << "nothing changed, nothing asked";
    EXPECT_TRUE(main().visible());
}

} // namespace

namespace {

// Scrolling both frames to their ends and back sets every box in code; the entries keep what
// they mean (an empty line may become "0"), a "2" on a rate line shows ticked, and the
// classes and flags of entries 1 to 12 reach the saved file unchanged in value.
TEST_F(RegisterSettings, ScrollingShowsEveryEntryAndChangesNoneInMeaning)
{
    // Sales class of entry n: 1, 2, 0 in turn; purchase class the next one; rate flags "2" on
    // even positions (sales, without VAT shown) and "1" on positions 3, 6, 9 (purchase, capital
    // goods); the rest empty.
    amb::archives::FlagCodiciIva f;
    for (size_t n = 1; n <= 16; ++n) {
        f.flagesenzioni[n][0] = std::to_string(n % 3 == 1 ? 1 : n % 3 == 2 ? 2 : 0);
        f.flagesenzioni[n][1] = std::to_string(n % 3 == 0 ? 1 : n % 3 == 1 ? 2 : 0);
        f.flagaliquote[n][amb::archives::FlagCodiciIva::senzaIvaVendite] = n % 2 == 0 ? "2" : "";
        f.flagaliquote[n][amb::archives::FlagCodiciIva::beniStrumentaliAcquisti] =
            n % 3 == 0 ? "1" : "";
    }
    vb::Err err;
    ASSERT_TRUE(f.scrivi(err, companyFile("ambrelo.ilx")));
    startProgram();
    open();
    // Row 1 shows entry 2: "2" on its sales rate line shows ticked; entry 2's classes.
    EXPECT_EQ(window().esente[17].value(), 1);
    EXPECT_EQ(window().nonimpo[1].value(), 1);
    EXPECT_EQ(window().esente[1].value(), 0);
    for (int k : {amb::ambivai::scorriAliquote, amb::ambivai::scorriEsenzioni}) {
        for (int v : {2, 3, 4, 5, 4, 1, 5, 1})
            window().VScroll1[k].setValue(v);
    }
    // At the top again: the rows show entries 1 to 8 as at the opening.
    for (int r = 0; r < 8; ++r) {
        const size_t n = static_cast<size_t>(r) + 1;
        SCOPED_TRACE("entry " + std::to_string(n));
        EXPECT_EQ(window().esente[r].value(), n % 3 == 1 ? 1 : 0);
        EXPECT_EQ(window().nonimpo[r].value(), n % 3 == 2 ? 1 : 0);
        EXPECT_EQ(window().esente[r + 16].value(), n % 2 == 0 ? 1 : 0);
        EXPECT_EQ(window().esente[r + 40].value(), n % 3 == 0 ? 1 : 0);
    }
    window().bottone[amb::ambivai::bottoneSalva].click();
    amb::archives::FlagCodiciIva saved;
    ASSERT_TRUE(saved.leggi(err, companyFile("ambrelo.ilx")));
    using F = amb::archives::FlagCodiciIva;
    for (size_t n = 1; n <= 16; ++n) {
        SCOPED_TRACE("entry " + std::to_string(n));
        for (size_t side = 0; side < 2; ++side)
            EXPECT_EQ(F::numero(saved.flagesenzioni[n][side]), F::numero(f.flagesenzioni[n][side]));
        for (size_t c = 0; c < 4; ++c)
            EXPECT_EQ(F::numero(saved.flagaliquote[n][c]) != 0,
                      F::numero(f.flagaliquote[n][c]) != 0);
        if (n > 12) {
            EXPECT_EQ(saved.flagesenzioni[n], f.flagesenzioni[n]);
            EXPECT_EQ(saved.flagaliquote[n], f.flagaliquote[n]);
        }
    }
}

} // namespace
