// The VAT program's main window: the launch check, the period grid of the working year, the
// takings files it makes, the second company joined through `prec`, and its buttons.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "common/ambivai/ambivai.h"
#include "platform/vb/strings.h"
#include "tax/ambiva/ambivac.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/ambivav.h"
#include "tax/ambiva/ambivax.h"

#include <utility>

namespace {

using ambtest::fattura;
using ambtest::notaCredito;

// The tests in this fixture write archives and settings to disk, start the program over them, and
// then read the grid, the messages and the window states. What must be found at launch is
// therefore prepared before startProgram.
class MainWindow : public ambtest::VatProgram
{
protected:
    // Cells are compared trimmed, so padding around an amount cannot fail a test, and a cell of
    // blanks counts as empty.
    std::string cell(int r, int c) { return vb::trim(main().elenco.textMatrix(r, c)); }
};

// Expected figures by hand: the sales total is 3 + 500 - 22 + 7 = 488, and takings of 122 at 22 %
// hold 22 of VAT. March is -22 - 40 = -62, because the deductible 40 of the 100 received is
// subtracted and the other 60 is not. The first quarter is 481 - 40 = 441.
TEST_F(MainWindow, TheGridCountsTheYearByRegistrationMonthAndLeavesDeletedInvoicesOut)
{
    putCodes(1, "22", "40");
    ambtest::Fattura deleted = fattura("20240315", 100);
    deleted.h.eliminata = 1;
    // Registered in 2023 but issued in March 2024. It must stay out, which shows that the year
    // comes from the registration date; counted by issue date, its 100 would change row 3.
    ambtest::Fattura otherYear = fattura("20230315", 100);
    otherYear.h.dataemissione = "20240310";
    // A month past 12 is counted in December, as month 00 below is counted in January, so neither
    // amount drops out of the yearly total.
    ambtest::Fattura month13 = fattura("20241315", 7);
    putIssued({fattura("20240215", 500), notaCredito("20240310", 22), deleted, otherYear,
               fattura("20240005", 3), month13});
    putReceived({fattura("20240305", 100)});
    putTakings(2024, 5, 15, 122);
    startProgram();
    ASSERT_TRUE(main().visible());
    const struct
    {
        int row;
        const char* vendite;
        const char* corrispettivi;
        const char* acquisti;
        const char* detraibile;
        const char* nondetraibile;
        const char* differenza;
    } rows[] = {
        {1, "3,00", "", "", "", "", "3,00"},
        {2, "500,00", "", "", "", "", "500,00"},
        {3, "-22,00", "", "100,00", "40,00", "60,00", "-62,00"},
        {5, "", "22,00", "", "", "", "22,00"},
        {12, "7,00", "", "", "", "", "7,00"},
        {ambiva::rigaTotale, "488,00", "22,00", "100,00", "40,00", "60,00", "470,00"},
        {ambiva::rigaTrimestre, "481,00", "", "100,00", "40,00", "60,00", "441,00"},
        {ambiva::rigaTrimestre + 1, "", "22,00", "", "", "", "22,00"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(cell(r.row, 1), r.vendite);
        EXPECT_EQ(cell(r.row, 2), r.corrispettivi);
        EXPECT_EQ(cell(r.row, 3), r.acquisti);
        EXPECT_EQ(cell(r.row, 4), r.detraibile);
        EXPECT_EQ(cell(r.row, 5), r.nondetraibile);
        EXPECT_EQ(cell(r.row, 6), r.differenza);
    }
    EXPECT_EQ(cell(3, 0), "Marzo");
    EXPECT_EQ(cell(ambiva::rigaTotale, 0), "Totale");
    EXPECT_EQ(cell(ambiva::rigaTrimestre + 3, 0), "4' trimestre");
    // Row 13 stays empty although one invoice carries month 13: its 7,00 was put in row 12.
    EXPECT_EQ(cell(13, 1), "");
}

// Each day's takings go to their own month: the first and last days of a month, and the
// first and last days of the year, included.
TEST_F(MainWindow, TheTakingsOfAMonthsFirstAndLastDaysCountInThatMonth)
{
    // The VAT is taken out of the gross amount: 122 gives 22, 12.2 gives 2.20, 244 gives 44 and 61
    // gives 11, together 79.20. The amounts differ, so a day counted in a neighbouring month shows
    // in both rows. April and November are checked as empty for the same reason.
    putCodes(1, "22", "40");
    putTakings(2024, 1, 1, 122);
    putTakings(2024, 2, 29, 12.2);
    putTakings(2024, 3, 1, 244);
    putTakings(2024, 12, 31, 61);
    startProgram();
    ASSERT_TRUE(main().visible());
    const std::pair<int, const char*> rows[] = {
        {1, "22,00"}, {2, "2,20"}, {3, "44,00"}, {4, ""}, {11, ""}, {12, "11,00"},
        {ambiva::rigaTotale, "79,20"}};
    for (const auto& [row, corrispettivi] : rows)
        EXPECT_EQ(cell(row, 2), corrispettivi) << row;
}

TEST_F(MainWindow, AWorkingYearWithoutTakingsGetsItsTwoFiles)
{
    // No takings are put on disk here, so the start itself has to make both files. With nothing to
    // count, the difference column is blank and does not read 0,00.
    startProgram();
    EXPECT_EQ(readBytes(companyFile("amb2024.cor")).size(), 38688u);
    EXPECT_EQ(readBytes(companyFile("amb2024.crr")).size(), 38688u);
    for (int r = 1; r <= 19; ++r)
        EXPECT_EQ(cell(r, 6), "") << r;
}

TEST_F(MainWindow, AWrongLaunchLineEndsTheProgramAndAnOlderOneSaysWhy)
{
    // An unknown token ends the program without a word, while the older token gets one message.
    // The tokens are read from the installation, so the test holds no copy of them.
    startProgram("XXXXXX0000");
    EXPECT_TRUE(program->app().quitting());
    EXPECT_TRUE(host.messages().empty());
    const amb::launch::Tokens t = amb::launch::readTokens(install());
    // The first program is destroyed before the second starts. The host outlives both, and its
    // message list was still empty, so the single message found later belongs to the second start.
    program.reset();
    startProgram(t.older + "0000");
    EXPECT_TRUE(program->app().quitting());
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
}

TEST_F(MainWindow, TheCompanyListPresetsTheGeneralRecordsCompany)
{
    installation().addCompany(3, "TERZA SRL");
    installation().addCompany(12, "DODICESIMA SRL");
    amb::printing::Settings s(install(), 0);
    // The settings are loaded before the one field is changed, because the record is then written
    // back.
    s.caricaconfig();
    s.generale.aziendaprec = " 12";
    vb::Err err;
    ASSERT_TRUE(s.scrivegnr(err));
    startProgram();
    ASSERT_EQ(main().Combo1.listCount(), 3);
    EXPECT_EQ(vb::left(main().Combo1.list(0), 4), "000 ");
    EXPECT_EQ(vb::left(main().Combo1.list(1), 4), "003 ");
    // Companies 0, 3 and 12 stand in that order, so " 12", leading space included, must select
    // index 2. The preset selects the company without joining it: prec stays at 0.
    EXPECT_EQ(main().Combo1.listIndex(), 2);
    EXPECT_EQ(main().prec.value(), 0);
}

TEST_F(MainWindow, PrecJoinsAnotherCompanyAndRefusesTheCurrentOne)
{
    installation().addCompany(3, "TERZA SRL");
    startProgram();
    main().Combo1.setListIndex(0);
    // Cleared here so that the count below covers the ticking of prec and nothing that came before
    // it.
    host.clearMessages();
    main().prec.setValue(1);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Selezionare una azienda diversa da quella in uso. Se non "
                                       "disponibile non abilitare questa casella");
    EXPECT_EQ(main().prec.value(), 0);
    EXPECT_FALSE(program->precedente());

    main().Combo1.setListIndex(1);
    main().prec.setValue(1);
    EXPECT_EQ(program->files().seconda, 3);
    EXPECT_TRUE(exists(companyFile("ambrelo.f2r", 3)));
    // Choosing the current company while joined: reopened alone, then refused.
    host.clearMessages();
    main().Combo1.setListIndex(0);
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(main().prec.value(), 0);
    EXPECT_FALSE(program->precedente());
}

TEST_F(MainWindow, EachButtonOpensItsWindowAndTheSettlementReturnsToTheMainWindow)
{
    startProgram();
    const std::pair<int, forms::Form*> opens[] = {
        {ambiva::bottoneIvaVendite, &program->ambivax()},
        {ambiva::bottoneIvaAcquisti, &program->ambivax()},
        {ambiva::bottoneCorrispettivi, &program->ambivac()},
        {ambiva::bottoneRiepilogo, &program->ambivar()},
        {ambiva::bottoneQuadroVT, &program->ambivav()},
        {ambiva::bottoneImpostazioni, &program->ambivai()},
    };
    // The sales and purchase buttons share one window, so it has to be hidden again before its
    // second turn. The test goes back by hand and does not use the windows' own exits.
    for (const auto& [button, window] : opens) {
        host.clearMessages();
        main().bottone[button].click();
        EXPECT_FALSE(main().visible()) << button;
        EXPECT_TRUE(window->visible()) << button;
        window->hide();
        main().show();
    }
    main().bottone[ambiva::bottoneLiquidazione].click();
    EXPECT_FALSE(main().visible());
    EXPECT_TRUE(settlement().visible());
    // Leaving the settlement asks about the residue, so the answer must be queued before the
    // click.
    host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
    settlement().bottone[ambiva::bottoneEsci].click();
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(settlement().visible());
    main().bottone[ambiva::bottoneFine].click();
    EXPECT_TRUE(program->app().quitting());
}

} // namespace
