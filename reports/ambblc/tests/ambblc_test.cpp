#include "reports/ambblc/tests/ambblc_fixture.h"

#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "platform/testing/outside_tools.h"
#include "reports/testing/pdf_stand_in.h"
#include "reports/testing/printed_rows.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using amb::records::RecFattura2;
using ambblc::Parte;

std::string golden(const std::string& name)
{
    std::ifstream in(std::string(AMBBLC_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parts of one document: the splits to their positions, the rest to the main one, every
// position brought into 1 .. 100, a credit note negative; a received document's
// non-deductible VAT by its code's share when asked for.
TEST_F(StatementTest, EachDocumentGivesItsPartsToItsPositions)
{
    amb::printing::Settings settings(install(), 0);
    settings.caricaconfig();
    amb::vat::PerCodice detr{};
    detr[1] = 40;
    detr[2] = 100;
    const struct
    {
        const char* caso;
        bool ricevuta, nondett;
        std::function<void(Fattura&, RecFattura2&)> set;
        std::vector<Parte> parti;
    } cases[] = {
        {"a credit note of 300.00 with 100.00 to position 5",
         false,
         false,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 300;
             h.voce = 2;
             h.notacredito = 1;
             h.voce2 = 5;
             h.importovoce2 = 100;
         },
         {{5, -100}, {2, -200}}},
        {"both splits, the exempt amount and the second part's slots counted",
         false,
         false,
         [](Fattura& h, RecFattura2& h2) {
             h.imponibile[0] = 500;
             h.esente[2] = 200;
             h2.imponibile[1] = 300;
             h2.esente[0] = 100;
             h.voce = 1;
             h.voce2 = 5;
             h.importovoce2 = 100;
             h.voce3 = 2;
             h.importovoce3 = 250;
         },
         {{5, 100}, {2, 250}, {1, 750}}},
        {"a FatturaPA invoice (kind 7) is no credit note",
         false,
         false,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 610;
             h.voce = 2;
             h.notacredito = static_cast<int16_t>(amb::records::TipoFattura::FatturaPA);
         },
         {{2, 610}}},
        {"main position 0 counts on 1",
         false,
         false,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 100;
             h.voce = 0;
         },
         {{1, 100}}},
        {"main position 150 counts on 100",
         false,
         false,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 100;
             h.voce = 150;
         },
         {{100, 100}}},
        {"a split to position 0 stays with the main one; one to -3 goes to 1",
         false,
         false,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 1000;
             h.voce = 2;
             h.voce2 = 0;
             h.importovoce2 = 300;
             h.voce3 = -3;
             h.importovoce3 = 100;
         },
         {{1, 100}, {2, 900}}},
        {"a split above the amount leaves a negative rest",
         false,
         false,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 100;
             h.voce = 2;
             h.voce2 = 5;
             h.importovoce2 = 150;
         },
         {{5, 150}, {2, -50}}},
        {"VAT 100.00 at 40 % deductible, nondett: cost + 60.00",
         true,
         true,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 500;
             h.imposta[0] = 100;
             h.voce = 2;
         },
         {{2, 560}}},
        {"VAT 100.00 at 40 % deductible without nondett: the taxable alone",
         true,
         false,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 500;
             h.imposta[0] = 100;
             h.voce = 2;
         },
         {{2, 500}}},
        {"VAT 100.00 at 100 % deductible, nondett: nothing added",
         true,
         true,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[1] = 500;
             h.imposta[1] = 100;
             h.voce = 2;
         },
         {{2, 500}}},
        {"VAT 100.00 of a code with no percentage, nondett: all of it",
         true,
         true,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[2] = 500;
             h.imposta[2] = 100;
             h.voce = 2;
         },
         {{2, 600}}},
        {"VAT 220 at 40 % on slot 9, a received credit note: -(1000 + 132)",
         true,
         true,
         [](Fattura& h, RecFattura2& h2) {
             h2.imponibile[0] = 1000;
             h2.imposta[0] = 220;
             h.voce = 2;
             h.notacredito = 1;
         },
         {{2, -1132}}},
        {"an issued invoice's VAT is never part of it",
         false,
         true,
         [](Fattura& h, RecFattura2&) {
             h.imponibile[0] = 100;
             h.imposta[0] = 22;
             h.voce = 2;
         },
         {{2, 100}}},
    };
    detr[9] = 40;
    for (const auto& c : cases) {
        Fattura h;
        RecFattura2 h2;
        c.set(h, h2);
        const auto parti = ambblc::partidocumento(settings, h, h2, c.ricevuta, c.nondett, detr);
        ASSERT_EQ(parti.size(), c.parti.size()) << c.caso;
        for (size_t i = 0; i < parti.size(); ++i) {
            EXPECT_EQ(parti[i].voce, c.parti[i].voce) << c.caso;
            EXPECT_NEAR(parti[i].importo, c.parti[i].importo, 1e-9) << c.caso;
        }
    }
}

// The gathering of a period: both ends inside, the day before out, a deleted document out, the
// deductible share of each position's costs.
TEST_F(StatementTest, ThePeriodCountsItsDocumentsFromTheFirstToTheLastDay)
{
    emessa(1, "20240101", 1000, 2);
    emessa(2, "20240331", 500, 2);
    emessa(3, "20231231", 700, 2);
    emessa(4, "20240401", 800, 2);
    emessa(5, "20240215", 900, 2, [](Fattura& h, RecFattura2&) { h.eliminata = 1; });
    ricevuta(1, "20240110", 300, 2);
    ricevuta(2, "20240110", 333.33, 1);
    ricevuta(3, "20240110", 200, 5);
    startProgram();
    compute("01/01/2024", "31/03/2024");
    EXPECT_DOUBLE_EQ(importo(2, 0), 1500);
    EXPECT_DOUBLE_EQ(importo(2, 1), 300);
    EXPECT_DOUBLE_EQ(importo(2, 2), 150);    // 50 %
    EXPECT_DOUBLE_EQ(importo(1, 1), 333.33); // no percentage: nothing deductible
    EXPECT_DOUBLE_EQ(importo(1, 2), 0);
    EXPECT_DOUBLE_EQ(importo(5, 2), 200);
}

// The takings of the columns "Conteggia" sets, each month from its own year's file, whole.
TEST_F(StatementTest, TakingsCountTheirTaxablePartMonthByMonthFromEachYearsFile)
{
    colonne("1100000010000000");                 // codes 1 and 2, exemption 1
    corrispettivo(true, 2024, 1, 15, 1, 122.00); // 100.00 at 22 %
    corrispettivo(true, 2024, 3, 31, 2, 110.00); // 100.00 at 10 %
    corrispettivo(true, 2024, 3, 5, 3, 500.00);  // a column not counted
    corrispettivo(false, 2024, 2, 1, 1, 40.00);  // exemption 1: as it is
    corrispettivo(false, 2024, 2, 1, 2, 60.00);  // exemption 2: not counted
    corrispettivo(true, 2024, 4, 1, 1, 244.00);  // after the period
    corrispettivo(true, 2023, 10, 1, 1, 12.20);  // October 2023: 10.00
    corrispettivo(true, 2023, 12, 31, 1, 24.40); // December 2023: 20.00
    corrispettivo(true, 2023, 9, 30, 1, 99.00);  // before the period
    startProgram();
    const struct
    {
        const char *dal, *al;
        double iva, esenti;
    } cases[] = {
        {"01/10/2023", "31/03/2024", 230.00, 40.00},
        {"15/03/2024", "10/04/2024", 300.00, 0}, // March and April whole
        {"01/02/2024", "29/02/2024", 0, 40.00},
        {"01/04/2024", "31/01/2024", 0, 0},          // the end before the start
        {"01/01/2023", "31/12/2024", 511.15, 40.00}, // both years, September's too
    };
    for (const auto& c : cases) {
        compute(c.dal, c.al);
        EXPECT_NEAR(importo(ambblc::corrispettiviIva, 0), c.iva, 1e-9) << c.dal << " " << c.al;
        EXPECT_NEAR(importo(ambblc::corrispettiviEsenti, 0), c.esenti, 1e-9)
            << c.dal << " " << c.al;
    }
}

// Of the 32 lines of the takings columns only "Conteggia" counts; a shorter file keeps the
// defaults of the code tables for the lines it lacks; without the file a column counts when its
// code has a rate or its exemption a text.
TEST_F(StatementTest, TheTakingsColumnsCountedAreThoseOfConteggia)
{
    writeTables([](amb::archives::CodeTables& t) {
        amb::archives::ExemptionCode e;
        e.articolo = "ART. 10";
        e.descrizione = "ESENTE";
        t.setExemptionIssued(1, e);
    });
    corrispettivo(true, 2024, 1, 1, 1, 122.00);
    corrispettivo(true, 2024, 1, 1, 2, 110.00);
    corrispettivo(false, 2024, 1, 1, 1, 50.00);
    const struct
    {
        std::vector<std::string> righe; // empty: no file
        double iva, esenti;
    } cases[] = {
        {{}, 200, 50},
        // "Stampa" none, "Conteggia" code 2 alone.
        {{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         100,
         0},
        // Only the 16 "Stampa" lines: the counted columns are the defaults.
        {std::vector<std::string>(16, "0"), 200, 50},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(companyFile("ambrelo.itc"));
        if (!c.righe.empty())
            writeText(companyFile("ambrelo.itc"), c.righe);
        startProgram();
        compute("01/01/2024", "31/01/2024");
        EXPECT_NEAR(importo(ambblc::corrispettiviIva, 0), c.iva, 1e-9) << c.righe.size();
        EXPECT_NEAR(importo(ambblc::corrispettiviEsenti, 0), c.esenti, 1e-9) << c.righe.size();
    }
}

// The summary: a row per position with an amount, the takings, the totals and the difference
// of the revenues and the deductible costs on the side that is larger.
TEST_F(StatementTest, TheSummaryPutsTheDifferenceOnTheLargerSide)
{
    startProgram();
    compute("01/01/2024", "31/12/2024");
    EXPECT_EQ(rows(5), (Rows{{"Corrispettivi", "", "", "", ""},
                             {"", "", "", "", ""},
                             {"Totale ricavi", "", "Totale costi", "", ""}}));
    EXPECT_EQ(window().elenco.rows(), 28);

    // Revenues 1000 and costs 1200, deductible as each case's positions and shares give.
    emessa(1, "20240110", 1000, 2);
    const std::string dif = "Differenza tra ricavi e costi deducibili";
    const struct
    {
        const char* percentuale; // of position 2, ACQUISTI MERCI
        int voce;                // of the second cost of 200, 0 for none
        Rows righe;              // the costs' rows, then the totals and the difference
    } cases[] = {
        {"75",
         0,
         {{"VENDITE MERCI", "1.000,00", "ACQUISTI MERCI", "1.200,00", "900,00"},
          {"Corrispettivi", "", "", "", ""},
          {"", "", "", "", ""},
          {"Totale ricavi", "1.000,00", "Totale costi", "1.200,00", "900,00"},
          {dif, "100,00", "", "", ""}}},
        // 1000 at 100 % (SERVIZI) and 200 at 50 %.
        {"50",
         2,
         {{"VENDITE MERCI", "1.000,00", "ACQUISTI MERCI", "200,00", "100,00"},
          {"PRESTAZIONI", "", "SERVIZI", "1.000,00", "1.000,00"},
          {"Corrispettivi", "", "", "", ""},
          {"", "", "", "", ""},
          {"Totale ricavi", "1.000,00", "Totale costi", "1.200,00", "1.100,00"},
          {"", "", dif, "100,00", ""}}},
        // 1000 at 100 % and 200 of no share: equal, no difference.
        {"50",
         1,
         {{"VENDITE VARIE", "", "COSTI VARI", "200,00", ""},
          {"VENDITE MERCI", "1.000,00", "ACQUISTI MERCI", "", ""},
          {"PRESTAZIONI", "", "SERVIZI", "1.000,00", "1.000,00"},
          {"Corrispettivi", "", "", "", ""},
          {"", "", "", "", ""},
          {"Totale ricavi", "1.000,00", "Totale costi", "1.200,00", "1.000,00"}}},
    };
    for (const auto& c : cases) {
        writeTables([&](amb::archives::CodeTables& t) {
            t.setCostType(2, {"ACQUISTI MERCI", c.percentuale});
        });
        if (c.voce == 0) {
            ricevuta(1, "20240110", 1200, 2);
        } else {
            ricevuta(1, "20240110", 1000, 5);
            ricevuta(2, "20240110", 200, c.voce);
        }
        startProgram();
        compute("01/01/2024", "31/12/2024");
        EXPECT_EQ(rows(5), c.righe) << c.percentuale << " " << c.voce;
    }
}

// "Escludi": the summary leaves positions 99 and 100 out on both sides; the detail leaves out
// their revenues and keeps their costs. It counts at the next computation.
TEST_F(StatementTest, EscludiLeavesOutTheReverseChargeAndIntraPositions)
{
    emessa(1, "20240110", 1000, 2);
    emessa(2, "20240110", 300, 99);
    emessa(3, "20240110", 200, 100);
    ricevuta(1, "20240110", 300, 99);
    ricevuta(2, "20240110", 200, 100);
    startProgram();
    compute("01/01/2024", "31/12/2024");
    ASSERT_EQ(cell(4, 0), "Corrispettivi");
    EXPECT_EQ(cell(6, 1), "1.500,00");
    EXPECT_EQ(cell(6, 3), "500,00");

    window().escludi.setValue(1);
    EXPECT_EQ(cell(6, 1), "1.500,00"); // nothing until the next computation
    window().bottone[4].click();
    EXPECT_EQ(rows(5),
              (Rows{{"VENDITE MERCI", "1.000,00", "ACQUISTI MERCI", "", ""},
                    {"Corrispettivi", "", "", "", ""},
                    {"", "", "", "", ""},
                    {"Totale ricavi", "1.000,00", "Totale costi", "", ""},
                    {"Differenza tra ricavi e costi deducibili", "1.000,00", "", "", ""}}));

    window().dett.setValue(1);
    const Rows shown = rows(6);
    auto has = [&](const std::string& text) {
        for (const auto& r : shown)
            for (const auto& c : r)
                if (c == text)
                    return true;
        return false;
    };
    EXPECT_FALSE(has("REVERSE CHARGE"));
    EXPECT_FALSE(has("INTRACOMUNITARIE"));
    EXPECT_TRUE(has("ACQUISTI REVERSE CHARGE"));
    EXPECT_TRUE(has("ACQUISTI INTRA"));
    EXPECT_EQ(shown.back(), (std::vector<std::string>{"Differenza tra ricavi e costi deducibili",
                                                      "", "", "", "", "500,00"}));
}

// The detail: under each position its documents' parts in record order, the position's total
// equal to the sum of its rows, then the takings, the totals and the difference.
TEST_F(StatementTest, TheDetailListsEachDocumentPartUnderItsPosition)
{
    emessa(1, "20240110", 1000, 2, [](Fattura& h, RecFattura2&) {
        h.voce2 = 5;
        h.importovoce2 = 300;
    });
    emessa(2, "20240220", 1000, 2, [](Fattura& h, RecFattura2&) {
        h.notacredito = 1;
        h.voce2 = 5;
        h.importovoce2 = 300;
    });
    emessa(3, "20240301", 400, 2);
    // An invoice and its credit note cancelling out: position 1 is not shown, nor position 5
    // of the two splits that cancel out.
    emessa(4, "20240301", 50, 1);
    emessa(5, "20240302", 50, 1, [](Fattura& h, RecFattura2&) { h.notacredito = 1; });
    ricevuta(1, "20240115", 500, 2, [](Fattura& h, RecFattura2&) { h.imposta[0] = 110; });
    startProgram();
    window().nondett.setValue(1); // computes: 110 of VAT at 40 %, 66 not deductible
    window().dett.setValue(1);    // switches the columns and computes
    EXPECT_EQ(window().elenco.textMatrix(0, 0), "Bilancio");
    EXPECT_EQ(window().elenco.textMatrix(0, 5), "Totale");
    const Rows expected{
        {"R I C A V I", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"VENDITE MERCI", "1", "10/01/2024", "ROSSI MARIO", "700,00", ""},
        {"", "2", "20/02/2024", "ROSSI MARIO", "-700,00", ""},
        {"", "3", "01/03/2024", "ROSSI MARIO", "400,00", ""},
        {"", "", "", "Totale VENDITE MERCI", "", "400,00"},
        {"", "", "", "", "", ""},
        {"Corrispettivi", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"Totale Ricavi", "", "", "", "", "400,00"},
        {"", "", "", "", "", ""},
        {"C O S T I", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"ACQUISTI MERCI", "1", "15/01/2024", "BIANCHI SPA", "566,00", ""},
        {"", "", "", "Totale ACQUISTI MERCI/Quota deducibile", "566,00", "283,00"},
        {"", "", "", "", "", ""},
        {"Totale Costi/Totale costi deducibili", "", "", "", "566,00", "283,00"},
        {"", "", "", "", "", ""},
        {"Differenza tra ricavi e costi deducibili", "", "", "", "", "117,00"},
    };
    EXPECT_EQ(rows(6), expected);
}

// The positions' texts and percentages as the code tables hold them: a cost line of a text, blanks
// to character 95 and the percentage at 96.
TEST_F(StatementTest, TheCostLineGivesItsTextAndItsPercentageFromCharacter96)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setCell(8, 3, 0, vb::padRight("SPESE TELEFONICHE", 95) + "40");
        t.setCell(8, 4, 0, "SPESE BREVI 40");
        t.setCell(8, 6, 0, vb::padRight("SPESE LUNGHE", 95) + "25   OLTRE");
    });
    ricevuta(1, "20240110", 1000, 3);
    ricevuta(2, "20240110", 1000, 4);
    ricevuta(3, "20240110", 1000, 6);
    startProgram();
    const ambblc::Parametri& p = window().parametri();
    EXPECT_EQ(p.costo[3], "SPESE TELEFONICHE");
    EXPECT_EQ(p.percentuale[3], "40");
    EXPECT_EQ(p.costo[4], "SPESE BREVI 40");
    EXPECT_EQ(p.percentuale[4], "");
    EXPECT_EQ(p.percentuale[6], "25");
    EXPECT_DOUBLE_EQ(importo(3, 2), 400);
    EXPECT_DOUBLE_EQ(importo(4, 2), 0);
    EXPECT_DOUBLE_EQ(importo(6, 2), 250);
}

// The period boxes: Enter on the start goes to the end; on an end before the start back to
// the start. Neither computes.
TEST_F(StatementTest, EnterInThePeriodMovesTheFocusWithoutComputing)
{
    startProgram();
    emessa(1, "20240110", 1000, 2);
    int key = 13;
    window().text1[0].setFocus();
    window().scegliperiodo(0, key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(window().text1[1].hasFocus());
    window().text1[1].setText("31/12/2023");
    key = 13;
    window().scegliperiodo(1, key);
    EXPECT_TRUE(window().text1[0].hasFocus());
    EXPECT_EQ(cell(1, 0), "Corrispettivi"); // the invoice is not counted yet
}

// A file that is there and cannot be read is told naming it; nothing is computed from it.
TEST_F(StatementTest, AnUnreadableFileIsToldNamingIt)
{
    for (const char* file : {"ambrelo.tab", "ambrelo.itc", "amb2024.cor"}) {
        std::filesystem::remove_all(companyFile("ambrelo.tab"));
        std::filesystem::remove_all(companyFile("ambrelo.itc"));
        std::filesystem::remove_all(companyFile("amb2024.cor"));
        std::filesystem::create_directories(companyFile(file));
        host.clearMessages();
        startProgram(ambtest::Messages::Acknowledged);
        bool told = false;
        for (const auto& m : host.messages())
            told = told || m.text.find(file) != std::string::npos;
        EXPECT_TRUE(told) << file;
        EXPECT_TRUE(window().visible()) << file;
    }
}

// Print and PDF: the summary in five columns, the detail in six, under "Bilancino contabile",
// into bilancino.pdf. The detail's print file was worked out by hand from the rules of the file
// route, with the Arial widths in thousandths of the size (digits 556, "." and "," 278, the
// letters as the base font has them):
// - six columns of 18, 7, 7, 24, 8 and 8 units: unitacolonna = 200 / 72, the columns 50, 19,
//   19, 66, 22 and 22 mm wide from x = 5 (texts at 6, 56, 75 and 94), separators at 55, 74, 93,
//   159 and 181;
// - 20 rows from y = 27, 4 mm apart, empty cells and blank rows written as empty texts; the
//   amounts right-aligned 2 mm inside their column ("700,00" 3058 units at 9 pt: 9 mm, so x =
//   181 - 9 - 2 in the fifth column and 205 - 9 - 2 in the last);
// - the texts of the first column cut to 48 mm: "Totale Costi/Totale costi deducibil" and
//   "Differenza tra ricavi e costi deduci";
// - the frame as every classic page has it: grid to the bottom edge, title band at 19 and 25,
//   banner and page text at 280, the title at (6, 10), the heading lines right-aligned at 6, 10
//   and 14, the column titles at 20, "Importo" (3390 units: 10 mm) at 159 + 22 - 10 - 2 and
//   "Totale" (2779: 8 mm) at 181 + 22 - 8 - 2; then the end-of-page record.
TEST_F(StatementTest, TheStatementPrintsItsLayoutsColumnsAndBecomesBilancinoPdf)
{
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    emessa(1, "20240110", 1000, 2, [](Fattura& h, RecFattura2&) {
        h.voce2 = 5;
        h.importovoce2 = 300;
    });
    ricevuta(1, "20240115", 500, 2);
    colonne("1000000000000000");
    corrispettivo(true, 2024, 2, 3, 1, 122.00);
    startProgram();
    std::vector<std::string> started;
    program->runProgram = reportstest::pdfStandIn(install(), started);
    host.setAutoAcknowledge(true);
    compute("01/01/2024", "31/12/2024");
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("bilancino.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file bilancino.pdf è stato creato"),
              std::string::npos);
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Ricavi"),
              "page\n"
              "VENDITE MERCI | 700,00 | ACQUISTI MERCI | 500,00 | 250,00\n"
              "PRESTAZIONI | 300,00 | SERVIZI\n"
              "Corrispettivi | 100,00\n"
              "Totale ricavi | 1.100,00 | Totale costi | 500,00 | 250,00\n"
              "Differenza tra ricavi e costi deducibili | 850,00\n");

    window().dett.setValue(1);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())), golden("statement_detail.rto"));
}

// A document stored while the window is open counts at the next computation.
TEST_F(StatementTest, ADocumentStoredMeanwhileCountsAtTheNextComputation)
{
    emessa(1, "20240110", 1000, 2);
    startProgram();
    EXPECT_EQ(cell(1, 1), "1.000,00");
    emessa(2, "20240111", 250, 2);
    EXPECT_EQ(cell(1, 1), "1.000,00");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 1), "1.250,00");
}

// Outside the suite: the invoices' bytes summed per position by python agree with the totals
// the detail prints under each position, and each total with the sum of its rows.
TEST_F(StatementTest, EachPositionsTotalIsTheSumOfItsRowsAndOfTheInvoicesBytes)
{
    AMB_NEED_TOOLS("python3");
    for (long n = 1; n <= 40; ++n) {
        emessa(n, "202401" + std::string(n % 3 ? "1" : "2") + std::to_string(n % 10),
               12.5 * static_cast<double>(n), static_cast<int>(n % 4),
               [n](Fattura& h, RecFattura2& h2) {
                   h.notacredito = n % 5 == 0 ? 1 : 0;
                   h2.imponibile[0] = n % 3 == 0 ? 7.25 : 0;
                   h.esente[1] = n % 4 == 0 ? 1.1 : 0;
                   if (n % 2) {
                       h.voce2 = static_cast<int16_t>(5 + n % 2);
                       h.importovoce2 = 3.5;
                   }
                   h.voce3 = n % 7 == 0 ? 140 : 0;
                   h.importovoce3 = n % 7 == 0 ? 2 : 0;
                   h.eliminata = n % 11 == 0 ? 1 : 0;
               });
    }
    emessa(41, "20231231", 999, 2);
    startProgram();
    compute("01/01/2024", "31/12/2024");
    window().dett.setValue(1);
    int totali = 0;
    double somma = 0;
    for (int r = 1; r < window().righe(); ++r) {
        if (cell(r, 0) == "Corrispettivi")
            break;
        if (!cell(r, 4).empty()) {
            somma += vb::val(vb::replace(vb::replace(cell(r, 4), ".", ""), ",", "."));
        } else if (!cell(r, 5).empty()) {
            EXPECT_EQ(amb::printing::formimporto(program->settings(), somma), cell(r, 5))
                << cell(r, 3);
            somma = 0;
            ++totali;
        }
    }
    std::vector<std::string> gathered;
    for (int v = 1; v <= ambblc::voci; ++v)
        if (amb::printing::arrotimporto(program->settings(), importo(v, 0)) != 0) {
            char line[64];
            std::snprintf(line, sizeof line, "%d %.2f", v, importo(v, 0));
            gathered.emplace_back(line);
        }
    const auto sums = ambtest::runCommand(
        "python3 '" AMB_STATEMENT_SUMS "' '" + companyFile("ambrelo.tot") + "' '" +
        companyFile("ambrelo.fte") + "' '" + companyFile("ambrelo.f2e") + "' 20240101 20241231");
    ASSERT_EQ(sums.status, 0);
    EXPECT_EQ(sums.lines, gathered);
    EXPECT_GE(gathered.size(), 5u);
    EXPECT_EQ(static_cast<size_t>(totali), gathered.size());
}

} // namespace
