// The customer list: which customers a fill keeps, in which order and with which cells, the
// print marks, and the printout of the marked rows only.

#include "reports/ambstcc/tests/ambstcc_fixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/vb/numbers.h"
#include "platform/vb/textfile.h"

using amb::records::RecCliente;
using ambstcc::Filtri;

namespace {

// Two empty bounds leave the name range open at both ends, so each test narrows only the filter it
// is about.
Filtri noFilter()
{
    Filtri f;
    f.nomi = amb::report::NameRange::of("", "");
    return f;
}

} // namespace

// Each case starts from the open filter and a customer named ROSSI, then changes one or both. An
// empty function in the table means that side stays as it is.
TEST(CustomerFilter, EachFilterKeepsOrDropsAsItsRuleSays)
{
    struct Case
    {
        const char* what;
        std::function<void(Filtri&)> filter;
        std::function<void(RecCliente&)> customer;
        bool kept;
    };
    // The inner lambda copies the two pointers, not the characters; that holds because the callers
    // pass string literals, which live for the whole run.
    const auto range = [](const char* from, const char* to) {
        return [=](Filtri& f) { f.nomi = amb::report::NameRange::of(from, to); };
    };
    const std::vector<Case> cases{
        {"no filter", {}, {}, true},
        {"blank name", {}, [](RecCliente& c) { c.ragsoc1 = ""; }, false},
        {"deleted", {}, [](RecCliente& c) { c.eliminato = 1; }, false},
        {"upper bound ALFA keeps ALFA", range("", "ALFA"),
         [](RecCliente& c) { c.ragsoc1 = "ALFA"; }, true},
        {"upper bound ALFA drops ALFA SRL", range("", "ALFA"),
         [](RecCliente& c) { c.ragsoc1 = "ALFA SRL"; }, false},
        {"lower case bound and name", range("", "alfa"), [](RecCliente& c) { c.ragsoc1 = "alfa"; },
         true},
        {"lower bound above", range("BETA", ""), [](RecCliente& c) { c.ragsoc1 = "ALFA"; }, false},
        {"city prefix", [](Filtri& f) { f.citta = "MIL"; },
         [](RecCliente& c) { c.citta = "milano"; }, true},
        {"city prefix not met", [](Filtri& f) { f.citta = "MIL"; },
         [](RecCliente& c) { c.citta = "ROMA"; }, false},
        {"address taken untrimmed", [](Filtri& f) { f.indirizzo = "VIA"; },
         [](RecCliente& c) { c.indirizzo = " VIA ROMA"; }, false},
        {"second phone", [](Filtri& f) { f.telefono = "02"; },
         [](RecCliente& c) {
             c.telefono1 = "06123";
             // The first number fails the prefix 02 and the second meets it: one matching phone is
             // enough.
             c.telefono2 = "02999";
         },
         true},
        {"no phone", [](Filtri& f) { f.telefono = "02"; },
         [](RecCliente& c) { c.telefono1 = "06123"; }, false},
        {"agent", [](Filtri& f) { f.agente = "3"; }, [](RecCliente& c) { c.agente = 3; }, true},
        {"other agent", [](Filtri& f) { f.agente = "3"; }, [](RecCliente& c) { c.agente = 4; },
         false},
        {"agent not a number is agent 0", [](Filtri& f) { f.agente = "X"; }, {}, true},
        {"agent not a number drops agent 2", [](Filtri& f) { f.agente = "X"; },
         [](RecCliente& c) { c.agente = 2; }, false},
        {"final consumer", [](Filtri& f) { f.consumatori = true; },
         [](RecCliente& c) { c.consumatore = "1"; }, true},
        {"not a final consumer", [](Filtri& f) { f.consumatori = true; },
         [](RecCliente& c) { c.consumatore = "0"; }, false},
        {"Estero keeps region 21", [](Filtri& f) { f.regione = 22; },
         [](RecCliente& c) { c.regione = 21; }, true},
        {"Estero drops region 20", [](Filtri& f) { f.regione = 22; },
         [](RecCliente& c) { c.regione = 20; }, false},
        {"all regions", [](Filtri& f) { f.regione = 0; }, [](RecCliente& c) { c.regione = 5; },
         true},
        {"notes prefix", [](Filtri& f) { f.note = "VIP"; },
         [](RecCliente& c) { c.note1 = "vip cliente"; }, true},
        {"fiscal code prefix not met", [](Filtri& f) { f.codicefiscale = "RSS"; },
         [](RecCliente& c) { c.codicefiscale = "BNC"; }, false},
    };
    for (const Case& k : cases) {
        Filtri f = noFilter();
        // Calling an empty std::function throws, hence the test before the call.
        if (k.filter)
            k.filter(f);
        RecCliente c;
        // The name must be filled in, since a blank one is dropped whatever the filter and would
        // hide the rule under test.
        c.ragsoc1 = "ROSSI";
        if (k.customer)
            k.customer(c);
        EXPECT_EQ(ambstcc::passa(f, c), k.kept) << k.what;
    }
}

// The postcode is judged by its numeric value but printed as text: "0010 " counts as 10 and shows
// as 0010, while "A1234" counts as 0 and is left out like "00000".
TEST(CustomerFilter, ThePostcodeStandsBeforeTheCityUnlessItsValueIsZero)
{
    const std::vector<std::pair<std::string, std::string>> cases{{"20100", "20100 MILANO"},
                                                                 {"00000", "MILANO"},
                                                                 {"", "MILANO"},
                                                                 {"A1234", "MILANO"},
                                                                 {"0010 ", "0010 MILANO"}};
    for (const auto& [cap, shown] : cases)
        EXPECT_EQ(ambstcc::capCitta(cap, "MILANO"), shown) << cap;
}

// The entry number is the stored region plus one, which the region filter relies on; a shift here
// would make the window filter on the wrong region.
TEST(CustomerFilter, TheRegionListBeginsWithAllAndEndsWithAbroad)
{
    const auto& v = ambstcc::voci_regioni();
    EXPECT_EQ(v[0], "Tutte le regioni");
    EXPECT_EQ(v[1], "Abruzzo");
    EXPECT_EQ(v[21], "Veneto");
    EXPECT_EQ(v[22], "Estero");
}

TEST_F(CustomerListTest, TheStartListsTheCustomersInIndexOrderWithTheirCellsAndMarks)
{
    // Record numbers and name order are opposed on purpose: VERDI is record 1 and BIANCHI record
    // 2, so a list in file order would fail.
    putCustomer(1, "VERDI", [](RecCliente& c) {
        c.indirizzo = "VIA ROMA 1";
        c.cap = "20100";
        c.citta = "MILANO";
    });
    putCustomer(2, "BIANCHI", [](RecCliente& c) {
        c.ragsoc2 = "SRL";
        c.cap = "00000";
        c.citta = "TORINO";
        // With indeti at "1" the row shows the second name and address: BIANCHI AMMINISTRAZIONE
        // and 14100 ASTI instead of BIANCHI and TORINO.
        c.indeti = "1";
        c.nomesec1 = "BIANCHI AMMINISTRAZIONE";
        c.cittasec = "ASTI";
        c.capsec = "14100";
    });
    putCustomer(3, "CANCELLATO", [](RecCliente& c) { c.eliminato = 1; });
    // The index gives the order: BIANCHI, VERDI, the deleted one.
    putNameIndex("ambrelo.src", 1, "BIANCHI", 2);
    // The arguments are the place in the index, the name and the record it leads to: second place,
    // VERDI, record 1.
    putNameIndex("ambrelo.src", 2, "VERDI", 1);
    startProgram();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(window().caption(), "Elenco clienti");
    // Two names only: the deleted customer gets no row.
    EXPECT_EQ(names(), (std::vector<std::string>{"BIANCHI AMMINISTRAZIONE", "VERDI"}));
    EXPECT_EQ(cell(1, 3), "14100 ASTI");
    // The hidden link from row to customer is the record number, here 2 in row 1; the printout
    // finds its customers by it, not by the row.
    EXPECT_EQ(cell(1, ambstcc::colonnaRecord), "2");
    EXPECT_EQ(cell(2, 2), "VIA ROMA 1");
    EXPECT_EQ(cell(2, 3), "20100 MILANO");
    EXPECT_EQ(cell(2, ambstcc::colonnaSegno), "SI");
    EXPECT_EQ(window().elenco.textMatrix(2, 0).size(), 40u); // the field as stored
    // The grid keeps its 26 rows even with two customers, so blank rows follow the listed ones.
    EXPECT_EQ(window().elenco.rows(), 26);
    EXPECT_EQ(window().Combo2.text(), "Tutte le regioni");
}

// ROSSI shows its second address in ROMA but is registered in MILANO. The filter MIL must keep it,
// which proves that the test reads the registered city and not the one in the grid.
TEST_F(CustomerListTest, FiltersActOnlyAtTheFillAndTestTheRegisteredOffice)
{
    putCustomer(1, "ROSSI", [](RecCliente& c) {
        c.citta = "MILANO";
        c.regione = 9;
        c.indeti = "1";
        c.nomesec1 = "ROSSI SEDE";
        c.cittasec = "ROMA";
    });
    putCustomer(2, "NERI", [](RecCliente& c) {
        c.citta = "MILANO";
        c.regione = 7;
    });
    putCustomer(3, "GIALLI", [](RecCliente& c) { c.citta = "ROMA"; });
    startProgram();
    ASSERT_EQ(names().size(), 3u);
    // Blanks around the text and lower case do not matter: " mil " is taken as MIL.
    window().Text1[1].setText(" mil ");
    // Typing alone changes nothing; the list still has its three rows until the fill button is
    // clicked.
    EXPECT_EQ(names().size(), 3u);
    window().bottone[4].click();
    EXPECT_EQ(names(), (std::vector<std::string>{"ROSSI SEDE", "NERI"}));
    window().Combo2.userSelect(10); // "Lombardia", region 9
    ASSERT_EQ(window().Combo2.text(), "Lombardia");
    window().bottone[4].click();
    // Filters add up: NERI still meets the city but has region 7, so only ROSSI is left.
    EXPECT_EQ(names(), (std::vector<std::string>{"ROSSI SEDE"}));
}

// Two customers leave row 3 and those below blank, which lets the test check that no way of
// marking writes into an empty row.
TEST_F(CustomerListTest, MarksFlipByRowAndAllTogetherAndTheFillSetsThemBack)
{
    putCustomer(1, "ALFA");
    putCustomer(2, "BETA");
    startProgram();
    auto& g = window().elenco;
    g.userClickCell(1, 0);
    EXPECT_EQ(cell(1, 4), "NO");
    EXPECT_EQ(cell(2, 4), "SI");
    // A click in another column flips the same mark back, so the whole row reacts and not just the
    // mark's cell.
    g.userClickCell(1, 2);
    EXPECT_EQ(cell(1, 4), "SI");
    g.userClickCell(5, 0); // a blank row stays blank
    EXPECT_EQ(cell(5, 4), "");
    // segni[0] takes the mark from the listed rows and segni[1] sets it again.
    window().segni[0].click();
    EXPECT_EQ(cell(1, 4), "NO");
    EXPECT_EQ(cell(2, 4), "NO");
    EXPECT_EQ(cell(3, 4), "");
    window().segni[1].click();
    EXPECT_EQ(cell(2, 4), "SI");
    EXPECT_EQ(cell(3, 4), "");
    // BETA goes to "NO" first, so the "SI" after the fill can only come from the fill itself.
    g.userClickCell(2, 0);
    window().bottone[4].click();
    EXPECT_EQ(cell(2, 4), "SI");
}

// The number of customers is taken at the start. BETA is in the archive by the time of the second
// fill, yet the list still ends after ALFA.
TEST_F(CustomerListTest, ACustomerAddedAfterTheStartWaitsForTheNextStart)
{
    putCustomer(1, "ALFA");
    startProgram();
    putCustomer(2, "BETA");
    window().bottone[4].click();
    EXPECT_EQ(names(), (std::vector<std::string>{"ALFA"}));
}

TEST_F(CustomerListTest, ThePdfHoldsOnlyTheMarkedRows)
{
    putCustomer(1, "ALFA");
    putCustomer(2, "BETA");
    putCustomer(3, "GAMMA");
    startProgram();
    // Every row starts marked, so this one click takes out BETA alone, the middle row, and the
    // rows on both sides of it must still print.
    window().elenco.userClickCell(2, 0);
    const auto started = reportstest::makePdf(*program, host, window().bottone[1]);
    // One PDF means exactly one command started; its text names the output file.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("elencoclienti.pdf"), std::string::npos);
    const auto t = printedTexts();
    EXPECT_NE(std::find(t.begin(), t.end(), "ALFA"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "GAMMA"), t.end());
    EXPECT_EQ(std::find(t.begin(), t.end(), "BETA"), t.end());
}

// The PDF goes to the reports' folder of the company's PDF settings (the row's third element),
// joined to the file name by one backslash; no folder there is drive C:.
TEST_F(CustomerListTest, ThePdfGoesToTheReportsFolderOfThePdfSettings)
{
    putCustomer(1, "ALFA");
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\pdf\\", "D:\\pdf\\elencoclienti.pdf"},
        {"C:", "C:\\elencoclienti.pdf"},
        {"", "C:\\elencoclienti.pdf"},
    };
    for (const auto& [folder, pdf] : cases) {
        std::vector<std::string> settings(84);
        settings[36] = "1";
        settings[37] = "0";
        settings[38] = folder;
        writeText(companyFile("ambrelo.pdf"), settings);
        // The program of the previous case is ended first, so each start finds the settings file
        // just written.
        program.reset();
        startProgram();
        const auto started = makePdf();
        ASSERT_EQ(started.size(), 1u) << folder;
        // The whole command is compared, so a doubled or lacking backslash shows up: "D:\pdf\"
        // keeps its own one, while "C:" gets one added.
        EXPECT_EQ(started[0],
                  std::string("\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,") + pdf + ", ***")
            << folder;
    }
}

TEST(CustomerFields, EachCodePrintsItsFieldAndOutOfRangeValuesPrintEmpty)
{
    RecCliente c;
    c.ragsoc1 = "ROSSI";
    c.pagamento = 3;
    c.regione = 21;
    c.contocliente = "02060001";
    c.agente = 7;
    std::array<std::string, 31> pagamenti{};
    pagamenti[3] = "RIMESSA DIRETTA";
    struct Case
    {
        int codice;
        std::function<void(RecCliente&)> change;
        std::string shown;
    };
    // Codes 0 and 38 lie just outside the catalogue. Payment 31 and region 22 lie just past the
    // last valid value, and region 0 is a real region, not an empty one.
    const std::vector<Case> cases{
        {1, {}, "12"},
        {2, {}, "ROSSI"},
        {24, {}, "RIMESSA DIRETTA"},
        {24, [](RecCliente& r) { r.pagamento = 0; }, ""},
        {24, [](RecCliente& r) { r.pagamento = 31; }, ""},
        {37, {}, "Estero"},
        {37, [](RecCliente& r) { r.regione = 22; }, ""},
        {37, [](RecCliente& r) { r.regione = 0; }, "Abruzzo"},
        {33, {}, "02.06.0001"},
        {34, {}, "  .  .    "},
        {28, {}, "7"},
        {0, {}, ""},
        {38, {}, ""},
    };
    for (const Case& k : cases) {
        // A fresh copy for each case, so a change made by one case does not reach the next.
        RecCliente r = c;
        if (k.change)
            k.change(r);
        // The 12 is the record number that code 1 prints. Both sides lose their trailing blanks,
        // so padding does not decide the result, while the leading blanks of the empty account
        // still count.
        EXPECT_EQ(vb::rtrim(ambstcc::campo(k.codice, 12, r, pagamenti)), vb::rtrim(k.shown))
            << k.codice;
    }
    EXPECT_STREQ(ambstcc::intestazione(4), "Indirizzo");
    // Codes 4 and 9, the two addresses, share one heading on paper.
    EXPECT_STREQ(ambstcc::intestazione(9), "Indirizzo");
    EXPECT_STREQ(ambstcc::intestazione(19), "IBAN");
    EXPECT_STREQ(ambstcc::intestazione(0), "");
    EXPECT_STREQ(ambstcc::intestazione(38), "");
}

// No ambstcc.tab is written here, so the printout falls back on the built-in layout.
TEST_F(CustomerListTest, WithoutALayoutFileThePrintoutHasTheSixDefaultColumns)
{
    putCustomer(1, "ALFA", [](RecCliente& c) { c.cap = "20100"; });
    startProgram();
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    const auto t = printedTexts();
    for (const char* h :
         {"Numero", "Nominativo", "Nominativo (riga 2)", "Indirizzo", "CAP", "Città"})
        EXPECT_NE(std::find(t.begin(), t.end(), h), t.end()) << h;
    EXPECT_NE(std::find(t.begin(), t.end(), "20100"), t.end());
}

TEST_F(CustomerListTest, TheLayoutFileChoosesTheColumnsAndSharesTheWidth)
{
    putCustomer(1, "ALFA", [](RecCliente& c) { c.email = "alfa@posta.example"; });
    startProgram();
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    host.setAutoAcknowledge(true);
    // The x of each text of the PDF route's print file, by its text, under a two-column layout.
    auto print = [&](const char* first, const char* second) {
        // The layout file holds the number of columns, an empty line, then a field code and a
        // width for each column: here the name (2) and the e-mail (17).
        std::vector<std::string> lines{"2", "", "2", first, " 17", second};
        lines.resize(42);
        vb::Err err;
        EXPECT_TRUE(vb::writeTextFile(err, install().programFile("ambstcc.tab"), lines));
        window().bottone[1].click();
        std::map<std::string, double> x;
        const auto file = installation().readText(amb::report::printFilePath(install()));
        // After the first line the print file goes in groups of 11 lines. A group whose first line
        // is 3 is a text, with its x in the second line and the text itself in the eighth. The
        // bound lets the last group lack its final line, which is not read.
        for (size_t i = 1; i + 10 < file.size() + 1; i += 11)
            if (vb::trim(file[i]) == "3")
                x[vb::trim(file[i + 7])] = vb::val(file[i + 1]);
        return x;
    };
    auto x = print("10", " 30");
    ASSERT_TRUE(x.count("ALFA"));
    ASSERT_TRUE(x.count("alfa@posta.example"));
    EXPECT_TRUE(x.count("E-mail"));
    EXPECT_FALSE(x.count("Indirizzo"));
    // The distance between the two texts is the width of the first column: 10 of 10 + 30, a
    // quarter of the whole.
    const double quarter = x["alfa@posta.example"] - x["ALFA"];
    // Read again at the next printout: the first column now takes three quarters.
    x = print("30", "10");
    // Now 30 of 30 + 10, so the distance must be three times the first one, within one unit.
    const double threeQuarters = x["alfa@posta.example"] - x["ALFA"];
    EXPECT_NEAR(threeQuarters, 3 * quarter, 1.0);
    // Shares, not per cents of the sheet: widths 1 and 3 give the same quarter.
    x = print("1", " 3");
    // A quarter above 10 gives the next check its force: if the widths were per cents, 1 in place
    // of 10 would give a tenth of the distance, more than 9 units away and far outside the
    // tolerance.
    EXPECT_GT(quarter, 10.0);
    EXPECT_NEAR(x["alfa@posta.example"] - x["ALFA"], quarter, 1.0);
}

// The texts are kept in a vector because the order counts and ALFA comes twice; a map by text
// would merge the two.
TEST_F(CustomerListTest, AFieldChosenTwiceAndANumberFieldPrintInEachOfTheirColumns)
{
    putCustomer(1, "ALFA", [](RecCliente& c) {
        c.agente = 7;
        c.citta = "MILANO";
    });
    startProgram();
    program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    host.setAutoAcknowledge(true);
    // The name twice, the agent's code, the city: four columns of equal width.
    std::vector<std::string> lines{"4", "", "2", "10", " 28", "10", "2", "10", " 6", "10"};
    // Padded to 42 lines, as in the layout test above; the lines after the four columns are empty.
    lines.resize(42);
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, install().programFile("ambstcc.tab"), lines));
    window().bottone[1].click();
    // The row's texts in print order (the page frame follows the row).
    std::vector<std::string> row;
    const auto file = installation().readText(amb::report::printFilePath(install()));
    // Stops at four texts, one for each column, so what is printed after the row is not collected.
    for (size_t i = 1; i + 10 < file.size() + 1 && row.size() < 4; i += 11)
        if (vb::trim(file[i]) == "3")
            row.push_back(vb::trim(file[i + 7]));
    EXPECT_EQ(row, (std::vector<std::string>{"ALFA", "7", "ALFA", "MILANO"}));
}

TEST_F(CustomerListTest, EnterMovesThroughTheFilterBoxesAndTheLastKeepsTheFocus)
{
    putCustomer(1, "ALFA");
    startProgram();
    // A result of 0 means the key was used up and is not passed on to the box.
    EXPECT_EQ(window().t_inizio.userKeyPress(13), 0);
    EXPECT_TRUE(window().t_fine.hasFocus());
    window().Text1[0].setFocus();
    // i stops at 6, so the last step goes from box 6 to box 7, the end of the chain.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(window().Text1[i].userKeyPress(13), 0);
        EXPECT_TRUE(window().Text1[i + 1].hasFocus()) << i;
    }
    // Enter in the last box is used up too, but has no next box to go to.
    EXPECT_EQ(window().Text1[7].userKeyPress(13), 0);
    EXPECT_TRUE(window().Text1[7].hasFocus());
}

// A folder with the file's name makes the read fail on a path that exists, which is a different
// case from a missing file.
TEST_F(CustomerListTest, UnreadableCodeTablesAreToldNamingTheFile)
{
    putCustomer(1, "ALFA");
    // A folder where the code tables should be: there, but not readable as a file.
    std::filesystem::create_directories(install().companyFile(0, "ambrelo.tab"));
    // The messages are acknowledged automatically, so the start runs through to the end and they
    // can be looked up afterwards.
    ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    bool told = false;
    // Any one message naming the file is enough; the others may say something else.
    for (const auto& m : host.messages())
        told = told || m.text.find("ambrelo.tab") != std::string::npos;
    EXPECT_TRUE(told);
    // The failure is told but does not stop the program: the window still opens.
    EXPECT_TRUE(window().visible());
}
