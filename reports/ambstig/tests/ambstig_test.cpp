// The journal book window: the compilation of a period with its carry-forward, the lines of
// an entry, the VAT details of its invoice and the invoice kind written back.

#include "reports/ambstig/tests/ambstig_fixture.h"

#include "common/printing/number_format.h"
#include "common/records/account.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

using amb::records::RecConto;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RigaMovimento;

constexpr char dare[] = "01010001";
constexpr char avere[] = "02010001";

class JournalBook : public ambtest::JournalBookTest
{
};

// Entries 1 .. 30 of 2024, ten a month from January to March, entry i moving i from one
// account to the other; entry 31 registered late with a January date and 100.
class ThirtyEntries : public JournalBook
{
protected:
    void SetUp() override
    {
        JournalBook::SetUp();
        putAccounts({dare, avere});
        for (int i = 1; i <= 30; ++i) {
            const int month = (i - 1) / 10 + 1;
            entry(i, "20240" + std::to_string(month) + "10", "MOVIMENTO " + std::to_string(i),
                  {{0, dare, double(i)}, {1, avere, double(i)}});
        }
        entry(31, "20240115", "TARDIVO", {{0, dare, 100}, {1, avere, 100}});
        startProgram();
    }
};

struct CarryCase
{
    const char* name;
    const char* from;
    const char* to;
    const char* carry;
    int limsta; // 0: every entry by its date
    const char* riporto;
    const char* aRiportare;
    long firstListed;
};

TEST_F(ThirtyEntries, CarryForwardAndRunningTotalsFollowPeriodAndStartingNumber)
{
    static const CarryCase cases[] = {
        // January and February (1 .. 20) carried; March added; 31 carried after the Riporto
        // row was written, so it shows nowhere.
        {"march", "01/03/2024", "31/03/2024", "01/01/2024", 0, "210,00", "465,00", 21},
        {"carry from february", "01/03/2024", "31/03/2024", "01/02/2024", 0, "155,00", "410,00",
         21},
        // Entries 1 .. 9 carried although dated in the period; 10 and 31 listed.
        {"from number 10", "01/01/2024", "31/01/2024", "01/01/2024", 10, "45,00", "155,00", 10},
        {"from number 10, whole year", "01/01/2024", "31/12/2024", "01/01/2024", 10, "45,00",
         "565,00", 10},
    };
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(c.name);
        main().limsta.setValue(c.limsta > 0 ? 1 : 0);
        main().Text2.setText(c.limsta > 0 ? std::to_string(c.limsta) : "");
        compile(c.from, c.to, c.carry);
        EXPECT_EQ(cell(1, 2), "Riporto");
        EXPECT_EQ(cell(1, 7), c.riporto);
        EXPECT_EQ(cell(1, 8), c.riporto);
        EXPECT_EQ(cell(2, 0), std::to_string(c.firstListed));
        const auto [d, a] = closing();
        EXPECT_EQ(d, c.aRiportare);
        EXPECT_EQ(a, c.aRiportare);
    }
    // The late entry is in no row of the March listing.
    compile("01/03/2024", "31/03/2024", "01/01/2024");
    EXPECT_TRUE(rowsOf(31).empty());
    EXPECT_EQ(rowsOf(21).size(), 2u);
}

// The default period is the working date's year; the counts are read again at every
// compilation, so an entry added meanwhile is listed at the next one.
// The grid heads each column with what it shows, as the printed journal does.
TEST_F(JournalBook, TheGridHeadsEachColumnWithWhatItShows)
{
    startProgram();
    const char* const headings[] = {"Registr",           "Data",    "Descrizione movimento",
                                    "Dati iva",          "Importo", "Conto",
                                    "Descrizione conto", "Dare",    "Avere"};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(main().elenco.textMatrix(0, c), headings[c]) << "column " << c;
}

TEST_F(JournalBook, OpensOnTheWorkingYearAndSeesEntriesAddedMeanwhile)
{
    putAccounts({dare, avere});
    entry(1, "20240201", "PRIMO", {{0, dare, 10}, {1, avere, 10}});
    entry(2, "20230201", "ANNO PRIMA", {{0, dare, 99}, {1, avere, 99}});
    startProgram();
    EXPECT_EQ(main().text1[0].text(), "01/01/2024");
    EXPECT_EQ(main().text1[1].text(), "31/12/2024");
    EXPECT_EQ(main().text1[2].text(), "01/01/2024");
    ASSERT_EQ(rowsOf(1).size(), 2u);
    EXPECT_EQ(rowsOf(1)[0][1], "01/02/2024");
    EXPECT_EQ(rowsOf(1)[0][5], "01.01.0001");
    EXPECT_EQ(rowsOf(1)[0][6], "CONTO 1");
    EXPECT_EQ(rowsOf(1)[1][8], "10,00");
    EXPECT_TRUE(rowsOf(2).empty());
    putAccounts({dare, avere, "03010001"});
    entry(3, "20240301", "NUOVO", {{0, "03010001", 5}, {1, avere, 5}});
    main().bottone[4].click();
    ASSERT_EQ(rowsOf(3).size(), 2u);
    EXPECT_EQ(rowsOf(3)[0][6], "CONTO 3");
    EXPECT_EQ(closing(), std::make_pair(std::string("15,00"), std::string("15,00")));
}

// The period proposed is the company's management year (line 17 of its header), so that the
// copy of an earlier year prints that year's book; a header without a year, in the older
// layout or missing, leaves the working date's year.
TEST_F(JournalBook, ProposesTheCompanysYear)
{
    putAccounts({dare, avere});
    entry(1, "20230201", "ANNO PRIMA", {{0, dare, 99}, {1, avere, 99}});
    std::vector<std::string> current(16, "");
    current[0] = "COPIA SRL";
    current.push_back("2023");
    const struct
    {
        const char* what;
        std::vector<std::string> header; // empty: no header file
        const char* year;
    } cases[] = {
        {"the year of the header", current, "2023"},
        {"older layout, no year", {"VECCHIA SRL", "VIA ROMA 1"}, "2024"},
        {"no header", {}, "2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.header.empty())
            std::remove(companyFile("ambrelo.int").c_str());
        else
            writeText(companyFile("ambrelo.int"), c.header);
        startProgram();
        const std::string y = c.year;
        EXPECT_EQ(main().text1[0].text(), "01/01/" + y);
        EXPECT_EQ(main().text1[1].text(), "31/12/" + y);
        EXPECT_EQ(main().text1[2].text(), "01/01/" + y);
        // The first compilation is of that year: the entry of 2023 is listed only in its book.
        EXPECT_EQ(rowsOf(1).size(), y == "2023" ? 2u : 0u);
    }
}

// Ten rows with two address lines each give thirty lines, every one of them shown and
// totalled; rows with a blank account or no amount are not listed.
TEST_F(JournalBook, AnEntryShowsEveryLineItHasAndTotalsThem)
{
    std::vector<std::string> codes;
    for (int k = 1; k <= 10; ++k)
        codes.push_back("0501" + std::string(k < 10 ? "000" : "00") + std::to_string(k));
    putAccounts(codes);
    std::vector<RigaMovimento> rows;
    for (int k = 1; k <= 10; ++k) {
        putCustomer(k, "CLIENTE " + std::to_string(k), [&](amb::records::RecCliente& c) {
            c.indirizzo = "VIA " + std::to_string(k);
            c.citta = "CITTA " + std::to_string(k);
        });
        RecConto a = readRecord<RecConto>("ambrelo.con", k);
        a.cliente = static_cast<int16_t>(k);
        writeRecord("ambrelo.con", k, a);
        rows.push_back({int16_t(k <= 5 ? 0 : 1), codes[size_t(k - 1)], 10.0 * k});
    }
    entry(1, "20240110", "DIECI RIGHE", rows);
    entry(2, "20240111", "RIGHE VUOTE",
          {{0, "        ", 7}, {0, codes[0], 0}, {0, codes[1], 3}, {1, codes[2], 3}});
    startProgram();
    main().clifor.setValue(1);
    main().bottone[4].click();
    const auto lines = rowsOf(1);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0][0], "1");
    EXPECT_EQ(lines[0][6], "CONTO 1");
    EXPECT_EQ(lines[1][6], "VIA 1");
    EXPECT_EQ(lines[2][6], "CITTA 1");
    EXPECT_EQ(lines[27][5], "05.01.0010");
    EXPECT_EQ(lines[27][8], "100,00");
    EXPECT_EQ(lines[29][6], "CITTA 10");
    // Two rows listed, each with its customer's two address lines.
    EXPECT_EQ(rowsOf(2).size(), 6u);
    // 10 + 20 + ... + 50 = 150 Dare, 60 + ... + 100 = 400 Avere, and entry 2's 3 and 3.
    EXPECT_EQ(closing(), std::make_pair(std::string("153,00"), std::string("403,00")));
    main().clifor.setValue(0);
    main().bottone[4].click();
    EXPECT_EQ(rowsOf(1).size(), 10u);
}

class VatDetails : public JournalBook
{
protected:
    void SetUp() override
    {
        JournalBook::SetUp();
        putAccounts({dare, avere});
        writeTables([](amb::archives::CodeTables& t) {
            t.setCell(1, 1, 0, " 22 ");
            t.setCell(1, 2, 0, "10");
            t.setCell(3, 1, 0, "Esente art.10");
            t.setCell(2, 1, 0, "22");
        });
        RecFattura issued;
        issued.marcatempo = 45000.5;
        issued.imponibile[0] = 100;
        issued.imposta[0] = 22;
        issued.imponibile[1] = 50; // taxable without VAT
        issued.esente[0] = 30;
        invoice('e', 1, RecFattura{});
        invoice('e', 2, issued);
        RecFattura credit;
        credit.marcatempo = 45001.25;
        credit.notacredito = 1;
        credit.imponibile[0] = 200;
        credit.imposta[0] = 44;
        invoice('r', 1, credit);
        entry(1, "20240105", "FATTURA 1", {{0, dare, 202}, {1, avere, 202}}, 45000.5, "0");
        entry(2, "20240106", "NOTA CREDITO", {{0, avere, 244}, {1, dare, 244}}, 45001.25, " ");
        // A payment: its kind is not an invoice posting's.
        entry(3, "20240107", "INCASSO", {{0, dare, 5}, {1, avere, 5}}, 45000.5, "1", 99);
        journalBefore = readBytes(companyFile("ambrelo.gio"));
        startProgram();
    }
    std::string journalBefore;
};

TEST_F(VatDetails, EachInvoiceShowsItsVatBesideTheAccountRowsAndIsMarked)
{
    // Without the VAT details nothing is searched and nothing written.
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), journalBefore);
    main().visiva.setValue(1);
    main().bottone[4].click();
    const auto first = rowsOf(1);
    ASSERT_EQ(first.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> vat = {
        {"Imponibile 22% ", "100,00"}, {"Imposta", "22,00"}, {"Imponibile 10% ", "50,00"},
        {"Imposta", ""},               {"Esente art.10", "30,00"}};
    for (size_t k = 0; k < vat.size(); ++k) {
        EXPECT_EQ(first[k][3], vat[k].first) << k;
        EXPECT_EQ(first[k][4], vat[k].second) << k;
    }
    EXPECT_EQ(first[0][5], "01.01.0001");
    EXPECT_EQ(first[1][8], "202,00");
    const auto credit = rowsOf(2);
    ASSERT_EQ(credit.size(), 2u);
    EXPECT_EQ(credit[0][4], "-200,00");
    EXPECT_EQ(credit[1][4], "-44,00");
    EXPECT_EQ(rowsOf(3).size(), 2u);
    EXPECT_EQ(rowsOf(3)[0][3], "");
    const auto& totiva = main().giornale().totiva;
    EXPECT_EQ(totiva[1][0], 100);
    EXPECT_EQ(totiva[1][1], 22);
    EXPECT_EQ(totiva[2][0], 50);
    EXPECT_EQ(totiva[17][0], 30);
    EXPECT_EQ(totiva[1][2], -200);
    EXPECT_EQ(totiva[1][3], -44);
    // Only byte 262 of the two invoice entries changed: "1" issued, "2" received.
    std::string expected = journalBefore;
    expected[262] = '1';
    expected[296 + 262] = '2';
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), expected);
    EXPECT_EQ(main().giornale().marcate, (std::vector<long>{1, 2}));
    // Marked entries are not written again.
    main().bottone[4].click();
    EXPECT_TRUE(main().giornale().marcate.empty());
    EXPECT_EQ(rowsOf(2)[0][4], "-200,00");
}

// The carry-forward's first day is carried and the day before it nowhere; the period's first
// and last days are listed and in "A riportare", the day after nowhere.
TEST_F(JournalBook, TheBoundaryDaysOfTheCarryForwardAndOfThePeriod)
{
    putAccounts({dare, avere});
    const std::pair<const char*, double> dated[] = {{"20231231", 1},  {"20240101", 2},
                                                    {"20240229", 4},  {"20240301", 8},
                                                    {"20240331", 16}, {"20240401", 32}};
    long n = 0;
    for (const auto& [date, amount] : dated)
        entry(++n, date, "MOV", {{0, dare, amount}, {1, avere, amount}});
    startProgram();
    compile("01/03/2024", "31/03/2024", "01/01/2024");
    EXPECT_EQ(cell(1, 2), "Riporto");
    EXPECT_EQ(cell(1, 7), "6,00");
    EXPECT_EQ(cell(2, 0), "4");
    EXPECT_EQ(rowsOf(5).size(), 2u);
    EXPECT_TRUE(rowsOf(6).empty());
    EXPECT_EQ(closing(), (std::pair<std::string, std::string>{"30,00", "30,00"}));
}

// Entries annulled with their rows kept, as an invoice's deletion leaves them, count nowhere:
// not in "Riporto", not in the running totals, not in the VAT summary, with or without the
// VAT details; in the period the entry keeps its number and date as "Movimento annullato",
// without amounts, and its invoice kind is not written back.
TEST_F(JournalBook, AnAnnulledEntryCountsNowhereAndKeepsItsNumberAsAnnulled)
{
    putAccounts({dare, avere});
    writeTables([](amb::archives::CodeTables& t) { t.setCell(1, 1, 0, "22"); });
    RecFattura f;
    f.marcatempo = 45000.5;
    f.imponibile[0] = 818.85;
    f.imposta[0] = 180.15;
    invoice('e', 1, f);
    entry(1, "20240115", "FATTURA 1", {{0, dare, 500}, {1, avere, 500}});
    entry(2, "20240210", "GIROCONTO", {{0, dare, 10}, {1, avere, 10}});
    entry(3, "20240220", "FATTURA 2", {{0, dare, 999}, {1, avere, 999}}, 45000.5, "0");
    annul(1);
    annul(3);
    const std::string journalBefore = readBytes(companyFile("ambrelo.gio"));
    startProgram();
    for (const int visiva : {0, 1}) {
        SCOPED_TRACE(visiva);
        main().visiva.setValue(visiva);
        compile("01/02/2024", "31/12/2024", "01/01/2024");
        EXPECT_EQ(cell(1, 2), "Riporto");
        EXPECT_EQ(cell(1, 7), "");
        EXPECT_EQ(cell(1, 8), "");
        EXPECT_EQ(rowsOf(2).size(), 2u);
        EXPECT_EQ(rowsOf(3),
                  (std::vector<std::vector<std::string>>{
                      {"3", "20/02/2024", "Movimento annullato", "", "", "", "", "", ""}}));
        EXPECT_EQ(closing(), (std::pair<std::string, std::string>{"10,00", "10,00"}));
        for (const auto& code : main().giornale().totiva)
            for (const double v : code)
                EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), journalBefore);
}

// The book's running totals are the journal's own sums read outside the suite with annulled
// entries passed over, as the ledgers' and the balance's tests read them: entries annulled
// with their rows kept, carried or listed, count in none of the three.
TEST_F(JournalBook, TheClosingTotalsAreTheJournalsSumsWithoutTheAnnulledEntries)
{
    AMB_NEED_TOOLS("python3");
    const std::vector<std::string> codes = {dare, avere, "03010001"};
    putAccounts(codes);
    for (long n = 1; n <= 40; ++n) {
        const int day = 1 + static_cast<int>(n % 28);
        // January's entries first: the carry-forward holds them all.
        const std::string date = std::string(n <= 16 ? "202401" : "202403") +
                                 (day < 10 ? "0" : "") + std::to_string(day);
        const double v = 1.25 * static_cast<double>(n) + 0.01 * static_cast<double>(n % 3);
        entry(n, date, "MOV", {{0, codes[size_t(n % 3)], v}, {1, codes[size_t((n + 1) % 3)], v}});
        if (n % 7 == 0)
            annul(n);
    }
    startProgram();
    compile("01/03/2024", "31/12/2024", "01/01/2024");
    const ambtest::CommandOutput sums =
        ambtest::runCommand("python3 '" AMB_JOURNAL_SUMS "' '" + companyFile("ambrelo.gio") +
                            "' 20240101 20240101 20241231");
    ASSERT_EQ(sums.status, 0);
    ASSERT_EQ(sums.lines.size(), 3u);
    long debit = 0, credit = 0; // cents
    for (const std::string& l : sums.lines) {
        const std::string rest = l.substr(l.find('|') + 1);
        debit += std::lround(amb::printing::importoDi(rest.substr(0, rest.find('|'))) * 100);
        credit += std::lround(amb::printing::importoDi(rest.substr(rest.find('|') + 1)) * 100);
    }
    const auto [d, a] = closing();
    EXPECT_EQ(std::lround(amb::printing::importoDi(d) * 100), debit);
    EXPECT_EQ(std::lround(amb::printing::importoDi(a) * 100), credit);
    EXPECT_GT(debit, 0);
}

// A journal that cannot be read is told naming it and nothing is listed.
TEST_F(JournalBook, AnUnreadableJournalIsToldAndNothingIsListed)
{
    putAccounts({dare, avere});
    entry(1, "20240110", "UNO", {{0, dare, 1}, {1, avere, 1}});
    startProgram();
    program->files().gio.close();
    std::filesystem::remove(companyFile("ambrelo.gio"));
    std::filesystem::create_directory(companyFile("ambrelo.gio"));
    ASSERT_FALSE(program->files().gio.open(companyFile("ambrelo.gio")));
    program->files().err.dismiss("the test opened a folder on purpose");
    main().bottone[4].click();
    EXPECT_EQ(main().righe(), 1);
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.gio"), std::string::npos)
        << host.lastMessage().text;
}

// The heading lines stored in the dialog are the pages' heading from the next compilation.
TEST_F(JournalBook, HeadingLinesStoredInTheDialogAreUsedAtTheNextCompilation)
{
    writeText(companyFile("ambrelo.int"), {"AZIENDA SRL", "VIA ROMA 1", "MILANO"});
    startProgram();
    EXPECT_EQ(program->settings().intestazione[1], "AZIENDA SRL");
    main().bottone[5].click();
    auto& dialog = program->ambstigi();
    EXPECT_EQ(dialog.Text1[0].text(), "");
    dialog.Text1[0].setText("LIBRO GIORNALE, \"2024\"");
    dialog.Text1[1].setText("");
    dialog.Text1[2].setText("PAGINE NUMERATE");
    dialog.bottone[1].click();
    EXPECT_FALSE(dialog.loaded());
    EXPECT_EQ(readBytes(companyFile("ambrelo.itg")),
              "LIBRO GIORNALE, \"2024\"\r\n\r\nPAGINE NUMERATE\r\n");
    main().bottone[4].click();
    EXPECT_EQ(program->settings().intestazione[1], "LIBRO GIORNALE, \"2024\"");
    EXPECT_EQ(program->settings().intestazione[2], "");
    EXPECT_EQ(program->settings().intestazione[3], "PAGINE NUMERATE");
    // Opened again it shows what is stored; leaving with button 0 writes nothing.
    main().bottone[5].click();
    EXPECT_EQ(dialog.Text1[2].text(), "PAGINE NUMERATE");
    dialog.Text1[2].setText("CAMBIATA");
    dialog.bottone[0].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.itg")),
              "LIBRO GIORNALE, \"2024\"\r\n\r\nPAGINE NUMERATE\r\n");
}

// A save that fails is told naming the file and the dialog stays open with what was typed.
TEST_F(JournalBook, AFailedSaveOfTheHeadingLinesKeepsTheDialogOpen)
{
    startProgram();
    main().bottone[5].click();
    auto& dialog = program->ambstigi();
    std::filesystem::create_directory(companyFile("ambrelo.itg"));
    dialog.Text1[0].setText("PRIMA");
    dialog.bottone[1].click();
    EXPECT_TRUE(dialog.loaded());
    EXPECT_EQ(dialog.Text1[0].text(), "PRIMA");
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.itg"), std::string::npos)
        << host.lastMessage().text;
}

// Ticking the page numbering fills its empty boxes with 1 and the period's year.
TEST_F(JournalBook, PageNumberingDefaultsToOneAndThePeriodsYear)
{
    startProgram();
    main().text1[0].setText("01/01/2014");
    main().numera.setValue(1);
    EXPECT_EQ(main().Text[0].text(), "1");
    EXPECT_EQ(main().Text[1].text(), "2014");
    main().numera.setValue(0);
    main().Text[0].setText("5");
    main().Text[1].setText("2013");
    main().numera.setValue(1);
    EXPECT_EQ(main().Text[0].text(), "5");
    EXPECT_EQ(main().Text[1].text(), "2013");
}

} // namespace
