// The takings register and its column window: a month's days by the leap rule, the columns of
// `ambrelo.itc` or the code tables' defaults, the day and month totals over the shown columns,
// the printout against a hand-made reading, and the columns changed and saved.

#include "tax/ambiva/ambivac.h"
#include "tax/ambiva/ambivax.h"
#include "tax/ambiva/ambivaz.h"
#include "tax/ambiva/takings_register.h"
#include "tax/ambiva/tests/ambiva_fixture.h"
#include "tax/ambiva/tests/print_pages.h"

#include "common/printing/listing_style.h"
#include "common/report/testing/banded_layout.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/outside_tools.h"
#include "shell/ambdemo/testing/demo_pdf.h"

#include <filesystem>

namespace {

using ambiva::Ambivac;

// The fixture prepares code tables and takings on disk, opens the register from the main window
// and reads its grid by row and column. Unlike the main window's helper, cell does not trim, so
// padding such as " 5" is part of what is compared.
class TakingsRegister : public ambtest::VatProgram
{
protected:
    Ambivac& window() { return program->ambivac(); }
    ambiva::Ambivaz& columns() { return program->ambivaz(); }
    std::string cell(int r, int c) { return window().elenco.textMatrix(r, c); }

    // Code 1 at 22 %, code 2 at 0 %, exemption 1 "Esente art.10", exemption 2 blank.
    void codes()
    {
        putCodes(1, "22", "100");
        putCodes(2, "0", "100");
        writeTables([](amb::archives::CodeTables& t) {
            auto e = t.exemptionIssued(1);
            e.articolo = "Esente art.10";
            t.setExemptionIssued(1, e);
        });
    }
    // Puts an exempt amount under exemption 1, the first slot of the day's record in the .crr
    // file, making the year's files first if they are not there. A failed ASSERT leaves this
    // helper and not the calling test, so the first failure reported is the one to look at.
    void putExempt(int year, int month, int day, double amount)
    {
        vb::Err err;
        ASSERT_TRUE(amb::archives::ensureTakingsYear(err, install(), 0, year));
        amb::archives::TakingsFile crr(err);
        ASSERT_TRUE(crr.open(companyFile("amb" + std::to_string(year) + ".crr")));
        // The day is read, changed and put back whole, so that what it already holds is kept.
        amb::records::RecCorrispettivo r = crr.day(month, day);
        r.importo[0] = amount;
        ASSERT_TRUE(crr.putDay(month, day, r));
    }
    // March 2024 as the tests below expect it: 122 of code 1 and a note on day 5, then 30 of code
    // 2 and 50 exempt on day 20. putTakings has to come before the note, since the file opened
    // here must already exist, and everything is written before the program starts.
    void march()
    {
        codes();
        putTakings(2024, 3, 5, 122, 1);
        putTakings(2024, 3, 20, 30, 2); // code 2 is not shown
        putExempt(2024, 3, 20, 50);
        vb::Err err;
        amb::archives::TakingsFile cor(err);
        ASSERT_TRUE(cor.open(companyFile("amb2024.cor")));
        auto r = cor.day(3, 5);
        r.annotazioni = "Chiusura";
        ASSERT_TRUE(cor.putDay(3, 5, r));
        startProgram();
        main().bottone[ambiva::bottoneCorrispettivi].click();
        // The month list counts from 0, so index 2 is March.
        window().Combo1.setListIndex(2);
    }
};

// Months count from 1 in this function, unlike the positions of the register's month list.
TEST(TakingsDays, TheMonthsHaveTheirDaysByTheLeapRule)
{
    const std::tuple<int, int, int> cases[] = {{2, 2024, 29}, {2, 2023, 28}, {2, 2100, 29},
                                               {4, 2024, 30}, {11, 2023, 30}, {1, 2023, 31},
                                               {12, 2024, 31}};
    for (const auto& [month, year, days] : cases)
        EXPECT_EQ(ambiva::giorniDelMese(month, year), days) << month << "/" << year;
}

TEST_F(TakingsRegister, MarchShowsTheDefaultColumnsWithDayAndMonthTotals)
{
    march();
    EXPECT_FALSE(main().visible());
    EXPECT_EQ(window().caption(), "Registro corrispettivi");
    const std::vector<std::string> headings = {"Giorno", "Iva 22 %", "Esente art.10", "Totale"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(cell(0, c), headings[static_cast<size_t>(c)]);
    // One heading row, 31 days, an empty row and the total make 34 rows, so a day's row number is
    // the day itself and the total stands in row 33. February 2024, with 29 days, gives 32 rows
    // and its total in row 31.
    EXPECT_EQ(window().righe(), 34);
    EXPECT_EQ(cell(5, 0), " 5");
    EXPECT_EQ(cell(5, 1), "122,00");
    EXPECT_EQ(cell(5, 3), "122,00");
    EXPECT_EQ(vb::trim(cell(5, 4)), "Chiusura");
    EXPECT_EQ(cell(20, 2), "50,00");
    EXPECT_EQ(cell(20, 3), "50,00"); // the hidden code 2 is not in the day total
    EXPECT_EQ(cell(33, 0), "Totale");
    // 122 + 50: the 30 of code 2 is left out of the month's total as well.
    EXPECT_EQ(cell(33, 3), "172,00");
    // The totals kept behind the grid still hold the 30 of code 2, although no column shows it.
    // Hiding a column changes what is displayed and added up in "Totale", not what is counted per
    // code.
    EXPECT_EQ(window().totali()[2], 30);

    // February: 29 days in 2024.
    window().Combo1.setListIndex(1);
    EXPECT_EQ(window().righe(), 32);
    EXPECT_EQ(cell(31, 0), "Totale");
}

TEST_F(TakingsRegister, ALandscapePrintoutHoldsEveryDayTheEmptyRowAndTheTotals)
{
    march();
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    // With the box ticked, the number typed in Text is the one printed on the page, hence "pagina
    // 5" below.
    window().numera.setValue(1);
    window().Text.setText("5");
    std::vector<std::string> started;
    // Stands in for the program that would make the PDF: the command line is recorded and nothing
    // runs, so the print file can be compared without a converter.
    program->runProgram = [&](const std::string& l) {
        started.push_back(l);
        return vb::ProcessStatus{};
    };
    window().bottone[ambiva::bottoneRegistroPdf].click();
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    EXPECT_EQ(vb::left(rto, 23), "#FILEFORMAT=ZUL-RTO-O\r\n");
    EXPECT_NE(rto.find("Registro dei corrispettivi Marzo 2024 - pagina 5"), std::string::npos);
    EXPECT_EQ(ambtest::pagine(amb::report::printFilePath(install())),
              readBytes(std::string(AMBIVA_TEST_DATA) + "/corrispettivi_marzo_2024.txt"));
    // The whole print file, byte for byte, against the records written by hand.
    EXPECT_EQ(rto, ambtest::expectedFile(AMBIVA_TEST_DATA, "corrispettivi_marzo_2024_print.txt",
                                         "#FILEFORMAT=ZUL-RTO-O"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("registrocorrispettivi.pdf"), std::string::npos);
    // Entry 0 carries the number of columns: the day, code 1, exemption 1, the total and the note.
    // The columns themselves start at entry 1, so entry 2 is code 1.
    EXPECT_EQ(program->settings().tabstampa[0].ncolonne, 5);
    EXPECT_EQ(program->settings().tabstampa[2].larghezza, 47); // Int(95 / 2)
}

TEST_F(TakingsRegister, WithTheBandedLayoutChosenEveryAmountEndsAtItsColumnsRightEnd)
{
    AMB_NEED_TOOLS("pdftotext");
    // The style file must be in place before the start, because the settings checked below already
    // hold it when the program has started.
    writeText(programFile(amb::printing::listingStyleFile),
              ambtest::bandedListingStyle("Times New Roman"));
    codes();
    // Amounts of different lengths and one negative: with left-aligned or centred text their right
    // ends would differ. Code 1 adds up to 12.346.776,90 and the exemption to 1.270,00, together
    // 12.348.046,90.
    putTakings(2024, 3, 5, 1220, 1);
    putTakings(2024, 3, 6, 12345678.90, 1);
    putTakings(2024, 3, 7, -122, 1);
    putExempt(2024, 3, 20, 50);
    putExempt(2024, 3, 21, 1220);
    startProgram();
    ASSERT_EQ(program->settings().tabstampa[1].modo, 1);
    main().bottone[ambiva::bottoneCorrispettivi].click();
    window().Combo1.setListIndex(2);
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    std::vector<std::string> pdfs;
    // Here the conversion really takes place, and the path of the PDF made is added to pdfs.
    program->runProgram = ambdemo::testing::pdfConverter(host, install(), pdfs);
    window().bottone[ambiva::bottoneRegistroPdf].click();
    ASSERT_EQ(pdfs.size(), 1u);
    // The -bbox option gives the coordinates of each word, and the final dash sends them to
    // standard output, where the right ends can be read.
    const pdftest::ToolResult box =
        pdftest::run("pdftotext -bbox " + pdftest::quote(pdfs[0]) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    // The day, code 1 and exemption 1 at Int(95 / 2), the day's total, the note.
    const std::vector<double> r = ambtest::bandedColumnEnds({8, 47, 47, 47, 25}, 0);
    ambtest::expectColumnEnds(
        box.output,
        {{r[1], {"1.220,00", "12.345.678,90", "-122,00", "12.346.776,90"}},
         {r[2], {"50,00", "1.220,00", "1.270,00"}},
         {r[3], {"1.220,00", "12.345.678,90", "-122,00", "50,00", "1.220,00", "12.348.046,90"}}});
}

TEST_F(TakingsRegister, TheColumnsFollowTheFileSixteenOrNone)
{
    codes();
    std::string sixteen, none;
    for (int j = 1; j <= 32; ++j) {
        sixteen += "1\r\n";
        none += "0\r\n";
    }
    startProgram();
    // Written after the program has started and still followed, so the columns are read when the
    // register opens. The second file below likewise needs the register closed and opened again.
    writeBytes(companyFile("ambrelo.itc"), sixteen);
    main().bottone[ambiva::bottoneCorrispettivi].click();
    // Codes 1 to 8 take columns 1 to 8 and the exemptions follow from 9, which puts the total in
    // column 17.
    EXPECT_EQ(cell(0, 9), "Esente art.10");
    EXPECT_EQ(cell(0, 1), "Iva 22 %");
    EXPECT_EQ(cell(0, 2), "Iva 0 %");
    EXPECT_EQ(cell(0, 17), "Totale");
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    window().bottone[ambiva::bottoneRegistroPdf].click();
    // Day, sixteen amounts, total and note make 19. The width of 95 is shared by sixteen columns,
    // and Int(95 / 16) is 5 for the first of them, entry 2, as for the last, entry 17.
    EXPECT_EQ(program->settings().tabstampa[0].ncolonne, 19);
    EXPECT_EQ(program->settings().tabstampa[2].larghezza, 5);
    EXPECT_EQ(program->settings().tabstampa[17].larghezza, 5);

    window().bottone[ambiva::bottoneRegistroEsci].click();
    writeBytes(companyFile("ambrelo.itc"), none);
    main().bottone[ambiva::bottoneCorrispettivi].click();
    EXPECT_EQ(cell(0, 0), "Giorno");
    EXPECT_EQ(cell(0, 1), "Totale");
    // With no amount columns, "Totale" takes the rest of the grid's width.
    EXPECT_EQ(window().elenco.colWidth(1), window().elenco.width() - 940 - 2400);
    window().bottone[ambiva::bottoneRegistroPdf].click();
    const auto& tab = program->settings().tabstampa;
    EXPECT_EQ(tab[0].ncolonne, 3);
    // "Totale" takes no width (its title does not fit and the page frame cuts it).
    EXPECT_EQ(tab[2].larghezza, 0);
    EXPECT_EQ(tab[2].formato, 1);
    EXPECT_EQ(tab[3].titolo, "Note");
}

TEST_F(TakingsRegister, TheColumnWindowSavesItsBoxesAndTheRegisterShowsThem)
{
    codes();
    startProgram();
    main().bottone[ambiva::bottoneCorrispettivi].click();
    window().bottone[ambiva::bottoneCorrispettiviColonne].click();
    EXPECT_FALSE(window().visible());
    ASSERT_TRUE(columns().visible());
    EXPECT_EQ(columns().iv[0].caption(), " Aliquota 22%");
    EXPECT_EQ(columns().iv[8].caption(), " Esente art.10");
    // The defaults: code 1 and exemption 1.
    EXPECT_EQ(columns().stamp[0].value(), 1);
    EXPECT_EQ(columns().stamp[1].value(), 0);
    EXPECT_EQ(columns().bila[8].value(), 1);
    columns().stamp[0].setValue(0);
    columns().stamp[1].setValue(1);
    columns().bottone[ambiva::bottoneColonneSalva].click();
    EXPECT_FALSE(columns().visible());
    EXPECT_TRUE(window().visible());
    std::string expected;
    for (int j = 1; j <= 32; ++j)
        expected += std::string(j == 2 || j == 9 || j == 17 || j == 25 ? "1" : "0") + "\r\n";
    EXPECT_EQ(readBytes(companyFile("ambrelo.itc")), expected);
    // The register reads the new choice on coming back: code 2 has taken the place of code 1.
    EXPECT_EQ(cell(0, 1), "Iva 0 %");
    EXPECT_EQ(cell(0, 2), "Esente art.10");
    EXPECT_EQ(window().Combo1.listIndex(), 0);

    // Back without saving keeps the file; a save that cannot be written is told and stays.
    window().bottone[ambiva::bottoneCorrispettiviColonne].click();
    columns().stamp[3].setValue(1);
    columns().bottone[ambiva::bottoneColonneIndietro].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.itc")), expected);
    window().bottone[ambiva::bottoneCorrispettiviColonne].click();
    std::filesystem::remove(companyFile("ambrelo.itc"));
    // A folder under the file's name makes the write fail whatever rights the test runs with,
    // which removing write permission would not do for an administrator.
    std::filesystem::create_directory(companyFile("ambrelo.itc"));
    host.clearMessages();
    columns().bottone[ambiva::bottoneColonneSalva].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.itc"), std::string::npos);
    EXPECT_TRUE(columns().visible());
    // The close box shows the main window.
    EXPECT_TRUE(columns().userClose());
    EXPECT_FALSE(columns().visible());
    EXPECT_TRUE(main().visible());
}

} // namespace
