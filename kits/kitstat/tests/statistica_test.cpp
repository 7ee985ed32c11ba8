// The statistics window driven through the headless host: the monthly grid of each variant,
// the comparison company and its refusals, the chart view and the printout.
#include "kits/kitstat/tests/stat_fixture.h"

#include "common/report/print_file.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/working_date.h"
#include "reports/testing/pdf_stand_in.h"
#include "reports/testing/printed_rows.h"

#include <filesystem>
#include <functional>

namespace {

using namespace kitstattest;
using amb::kitstat::bottoneAggiorna;
using amb::kitstat::bottoneBarre;
using amb::kitstat::bottoneGrafico;
using amb::kitstat::bottonePdf;
using amb::kitstat::bottoneTesto;

std::string golden(const std::string& name)
{
    return reportstest::golden(AMB_KITSTAT_TEST_DATA, name);
}

// Adds to the fixture the data of two companies, with results that are easy to tell apart, and the
// two steps a user takes to compare them.
class Statistics : public StatTest
{
protected:
    // January 1000 + 220 VAT + 50 exempt, February a credit note of 100, in company 000;
    // January 800 in company 001.
    void twoYears()
    {
        emptyArchives(0);
        addCustomer(0, 1, "ROSSI SRL", 2, 9);
        addInvoice(0, fattura("20240115", 1000, 220, 50));
        RecFattura nota = fattura("20240212", 100, 22);
        nota.notacredito = 1;
        addInvoice(0, nota);
        // The company must be registered before its records are added, because this call also
        // creates the archives they go into.
        addComparison(1);
        addCustomer(1, 1, "ROSSI SRL", 2, 9);
        addInvoice(1, fattura("20230120", 800, 176));
    }
    void compareWith(int company)
    {
        // The company is chosen before the box is clicked: the click computes at once with the
        // current choice and refuses the working company.
        choose(company);
        w().prec.click();
    }
};

TEST_F(Statistics, CustomerTurnoverMonthByMonthWithRunningTotals)
{
    twoYears();
    start(amb::kitstat::fatturatoClienti());
    EXPECT_EQ(w().caption(), "Statistica fatturato clienti");
    EXPECT_EQ(w().elenco.cols(), 5);
    EXPECT_EQ(w().elenco.colWidth(4), 1380);
    EXPECT_EQ(cell(1, 0), "Gennaio");
    EXPECT_EQ(cell(1, 1), "1.050,00");
    EXPECT_EQ(cell(1, 2), "1.050,00");
    // The credit note lowers the month and the running total: 1050 - 100 = 950.
    EXPECT_EQ(cell(2, 1), "-100,00");
    EXPECT_EQ(cell(2, 2), "950,00");
    // The months after February have no running total; the comparison is off.
    for (int m = 3; m <= 12; ++m)
        EXPECT_EQ(cell(m, 2), "") << m;
    for (int m = 1; m <= 14; ++m) {
        EXPECT_EQ(cell(m, 3), "") << m;
        EXPECT_EQ(cell(m, 4), "") << m;
    }
    // Row 13 stays blank between December and the totals in row 14. With the heading in row 0 this
    // makes the 15 rows in use, fewer than the 26 the grid has.
    EXPECT_EQ(cell(13, 0), "");
    EXPECT_EQ(cell(14, 0), "Totali");
    EXPECT_EQ(cell(14, 2), "950,00");
    EXPECT_EQ(w().righeusate, 15);
    EXPECT_EQ(w().elenco.rows(), 26);
    EXPECT_EQ(w().elenco.cellBackColorAt(5, 0), forms::rgb(255, 255, 192));
    EXPECT_EQ(w().elenco.cellBackColorAt(5, 3), forms::rgb(255, 224, 192));

    // Against company 001: its January in columns 3 and 4 and its year in row 14.
    compareWith(1);
    EXPECT_EQ(w().prec.value(), 1);
    // The comparison takes the taxable 800 without its VAT of 176. Its rows go by month, so the
    // January of another year stands beside this one.
    EXPECT_EQ(cell(1, 3), "800,00");
    EXPECT_EQ(cell(1, 4), "800,00");
    EXPECT_EQ(cell(2, 4), "");
    EXPECT_EQ(cell(14, 4), "800,00");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(Statistics, TheFiltersOfTheCustomerTurnover)
{
    emptyArchives(0);
    addCustomer(0, 1, "ALFA SRL", 3, 7);
    addCustomer(0, 2, "BETA SPA", 0, 2);
    RecFattura a = fattura("20240305", 200, 0, 0, 1);
    a.voce = 2;
    a.voce2 = 5;
    a.importovoce2 = 50;
    addInvoice(0, a);
    addInvoice(0, fattura("20240306", 400, 0, 0, 2));
    // Customer 9 lies past the count: no filter on customers takes it.
    addInvoice(0, fattura("20240307", 1, 0, 0, 9));
    // 200 + 400 + 1 = 601: without a filter the invoice of the unknown customer counts too. It is
    // in none of the filtered results below.
    start(amb::kitstat::fatturatoClienti());
    EXPECT_EQ(cell(3, 1), "601,00");
    struct Case
    {
        const char* caso;
        std::function<void(amb::kitstat::Statistica&)> set;
        const char* marzo;
    };
    const Case cases[] = {
        {"name alf",
         [](auto& x) {
             x.nomi.setValue(1);
             // The blanks around the text are dropped and case is ignored, so this finds customer
             // 1.
             x.Text1.setText(" alf ");
         },
         "200,00"},
        {"agent 3",
         [](auto& x) {
             x.age.setValue(1);
             x.Text2.setText("3");
         },
         "200,00"},
        {"agent typed as text",
         [](auto& x) {
             x.age.setValue(1);
             // Text that is no number is taken as agent 0, which is the agent of customer 2, hence
             // 400.
             x.Text2.setText("x");
         },
         "400,00"},
        {"region Bolzano",
         [](auto& x) {
             x.regio.setValue(1);
             // The position in the list is the region number, counted from 0; customer 2 was added
             // with region 2.
             x.Combo3.setListIndex(2);
         },
         "400,00"},
        {"revenue item 5",
         [](auto& x) {
             x.rica.setValue(1);
             // Items start at 1 and list positions at 0, so position 4 is item 5, which has 50 of
             // the 200. The case after this takes item 2 at position 1 and gets the remaining 150.
             x.Combo2.setListIndex(4);
         },
         "50,00"},
        {"revenue item 2",
         [](auto& x) {
             x.rica.setValue(1);
             x.Combo2.setListIndex(1);
         },
         "150,00"},
    };
    for (const Case& c : cases) {
        // All the boxes are cleared before each case, but the texts and list choices of earlier
        // cases stay. The results therefore also show that an unticked filter is ignored whatever
        // its field holds.
        for (forms::CheckBox* b : {&w().nomi, &w().age, &w().regio, &w().rica})
            b->setValue(0);
        c.set(w());
        w().bottone[bottoneAggiorna].click();
        EXPECT_EQ(cell(3, 1), c.marzo) << c.caso;
    }
    EXPECT_EQ(w().Combo3.list(2), "Bolzano");
    EXPECT_EQ(w().Combo3.list(21), "Stato estero");
    EXPECT_EQ(w().Combo2.listCount(), 100);
}

TEST_F(Statistics, TheWorkingCompanyIsNoComparisonAndAMissingCompanyIsSaid)
{
    twoYears();
    // Company 002 is in the companies list but its folder is gone.
    installation().addCompany(2, "SENZA ARCHIVI");
    // The folder goes after the company has been registered and before the program starts, so the
    // list still offers company 002 but its archives cannot be opened.
    std::filesystem::remove_all(install().companyFolder(2));
    start(amb::kitstat::fatturatoClienti());
    // Each message is acknowledged at once, so the clicks below return and the text can be checked
    // afterwards.
    host.setAutoAcknowledge(true);

    compareWith(0);
    // The box unticks itself on a refusal, so it does not claim a comparison that the grid does
    // not show.
    EXPECT_EQ(w().prec.value(), 0);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text.rfind("Selezionare una azienda diversa", 0), 0u);
    EXPECT_EQ(cell(1, 3), "");

    // Cleared between the steps so that the count of one message below refers to the last action
    // alone.
    host.clearMessages();
    compareWith(2);
    EXPECT_EQ(w().prec.value(), 0);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "Archivi dell'azienda 002 non disponibili");
    EXPECT_EQ(cell(1, 3), "");
    // A refused comparison leaves the figures of the working company in place.
    EXPECT_EQ(cell(1, 1), "1.050,00");

    // On, then the working company chosen while on: unticked and computed without it.
    host.clearMessages();
    compareWith(1);
    EXPECT_EQ(cell(1, 3), "800,00");
    // Choosing a company while the comparison is on computes again at once, without a click on the
    // box.
    choose(0);
    EXPECT_EQ(w().prec.value(), 0);
    EXPECT_EQ(cell(1, 3), "");
    // Choosing while the comparison is off changes nothing until it is ticked.
    host.clearMessages();
    choose(1);
    EXPECT_EQ(cell(1, 3), "");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(Statistics, TheChartViewIsDrawnFromTheGridAndRedrawnOnACompute)
{
    twoYears();
    start(amb::kitstat::fatturatoClienti());
    // The chart replaces the grid in the window, and the PDF button gives way to the one that
    // leads back to the text.
    w().bottone[bottoneGrafico].click();
    EXPECT_FALSE(w().elenco.visible());
    EXPECT_TRUE(w().griglia.visible());
    EXPECT_FALSE(w().bottone[bottonePdf].visible());
    EXPECT_TRUE(w().bottone[bottoneTesto].visible());
    ASSERT_FALSE(w().drawing().empty());
    // Lines: scale from the year total 950 (the running 1050 covered): top 2000.
    EXPECT_EQ(w().lab_v[0].caption(), "2.000");
    EXPECT_EQ(w().lab_o[0].caption(), "GEN");
    w().bottone[bottoneBarre].click();
    EXPECT_EQ(w().modografico, 2);
    // A copy, not a reference, since the drawing itself is about to change and is compared with
    // this afterwards.
    const auto bars = w().drawing();
    // A new invoice and a compute: the chart is drawn again and the grid stays hidden.
    addInvoice(0, fattura("20240310", 5000));
    w().bottone[bottoneAggiorna].click();
    EXPECT_FALSE(w().elenco.visible());
    EXPECT_NE(w().drawing(), bars);
    // The new invoice brings the year to 950 + 5000 = 5950, and the top of the scale goes up to
    // 6000.
    EXPECT_EQ(w().lab_v[0].caption(), "6.000");
    w().bottone[bottoneTesto].click();
    EXPECT_TRUE(w().elenco.visible());
    EXPECT_TRUE(w().bottone[bottonePdf].visible());
    EXPECT_TRUE(w().drawing().empty());
}

TEST_F(Statistics, ThePrintFileHoldsTheFourteenRows)
{
    twoYears();
    // The page's footer carries the working date.
    vb::Err err;
    // A fixed date keeps the footer the same on every run, as the comparison byte for byte below
    // requires.
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    start(amb::kitstat::fatturatoClienti());
    compareWith(1);
    std::vector<std::string> started;
    // Replaces the launch of the external program: the command line is recorded and nothing runs.
    // The print file it would have read stays in place for the checks.
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    host.setAutoAcknowledge(true);
    w().bottone[bottonePdf].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("statisticaclienti.pdf"), std::string::npos);
    // The rows are compared first, from the heading "Mese" on, because a difference there is
    // easier to read than one in the whole file.
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Mese"),
              golden("clienti_confronto.txt"));
    // The whole print file, byte for byte, against the records written by hand: the cells at
    // their columns' whole-millimetre places, the page's frame, title, headings and footer.
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMB_KITSTAT_TEST_DATA, "clienti_confronto_print.txt"));
}

TEST_F(Statistics, ThePrinterQuestionTheLandscapeTagAndThePdfFolder)
{
    twoYears();
    // The reports' PDF folder is line 39 of the PDF settings, here ending in "\".
    std::vector<std::string> pdf(84);
    pdf[38] = "C:\\pdf\\";
    writeText(companyFile("ambrelo.pdf"), pdf);
    start(amb::kitstat::venditeMagazzino());
    // The answer has to be prepared before the click, because the question is asked while the
    // click is being handled. After a "No" there must be no print job.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    w().bottone[amb::kitstat::bottoneStampa].click();
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_EQ(host.lastMessage().title, "Stampa statistica vendite magazzino");

    // The orientation is set on the printer before the file is written; it shows in the "-O" at
    // the end of the file's first line.
    w().app().printer().setOrientation(forms::Orientation::Landscape);
    std::vector<std::string> started;
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    host.setAutoAcknowledge(true);
    w().bottone[bottonePdf].click();
    // The folder already ends in a backslash, so the file name follows it without a second one.
    EXPECT_EQ(started, std::vector<std::string>{"\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,"
                                                "C:\\pdf\\statisticavendite.pdf, ***"});
    const auto lines = readText(amb::report::printFilePath(install()));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "#FILEFORMAT=ZUL-RTO-O");
}

TEST_F(Statistics, SupplierTurnoverCountsReceivedInvoicesByCostItemAndName)
{
    emptyArchives(0);
    RecFornitore beta;
    beta.nome = "Beta forniture";
    put(0, "ambrelo.for", 1, beta);
    setCountOf(0, CounterSlot::Fornitori, 1);
    RecFattura nota = fattura("20240605", 80);
    nota.notacredito = 1;
    addInvoice(0, nota, {}, true);
    RecFattura r = fattura("20240606", 500);
    r.voce = 3;
    r.voce2 = 4;
    r.importovoce2 = 120;
    addInvoice(0, r, {}, true);
    addInvoice(0, fattura("20240607", 7, 0, 0, 0), {}, true);
    start(amb::kitstat::fatturatoFornitori());
    EXPECT_EQ(w().caption(), "Statistica fatturato fornitori");
    EXPECT_FALSE(w().regio.visible());
    EXPECT_FALSE(w().age.visible());
    // The credit note is subtracted and the invoice without a supplier counts: 500 - 80 + 7 = 427.
    // The name filter then drops the 7 and leaves 420.
    EXPECT_EQ(cell(6, 1), "427,00");
    w().nomi.setValue(1);
    w().Text1.setText("beta");
    w().bottone[bottoneAggiorna].click();
    EXPECT_EQ(cell(6, 1), "420,00");
    w().rica.setValue(1);
    // Position 2 is cost item 3. The name filter is still on; the credit note has no such item,
    // and the invoice gives 500 - 120 = 380.
    w().Combo2.setListIndex(2);
    w().bottone[bottoneAggiorna].click();
    EXPECT_EQ(cell(6, 1), "380,00");
}

TEST_F(Statistics, WarehouseSalesInQuantityAndValueForBothCompanies)
{
    emptyArchives(0);
    addCustomer(0, 1, "ROSSI", 0, 4);
    addArticle(0, 1, "AB12", "15 ");
    addArticle(0, 2, "CD01", "2  ");
    addMovement(0, scarico("20240510", 1, 1, 3, 10.5));
    addMovement(0, scarico("20240511", 2, 1, 2, 12));
    // This movement, the load and the unload without a customer must all stay out. Their
    // quantities of 100, 50 and 9 are far from the expected 5, so any one of them counted would
    // show.
    RecMovMag annullato = scarico("20240512", 1, 1, 100, 1);
    annullato.annullato = 1;
    addMovement(0, annullato);
    RecMovMag carico = scarico("20240513", 1, 1, 50, 1);
    carico.tipo = 0;
    addMovement(0, carico);
    addMovement(0, scarico("20240514", 1, 0, 9, 9));
    addComparison(1);
    addCustomer(1, 1, "ROSSI", 0, 4);
    addArticle(1, 1, "AB12", "15 ");
    addMovement(1, scarico("20230120", 1, 1, 3, 10));
    start(amb::kitstat::venditeMagazzino());
    EXPECT_EQ(w().elenco.cols(), 9);
    EXPECT_EQ(w().elenco.colWidth(8), 1180);
    // 3 + 2 pieces make 5, and 3 x 10.5 + 2 x 12 = 55.50. Each company has four columns: quantity,
    // its running total, value, its running total; the comparison fills 5 to 8.
    EXPECT_EQ(cell(5, 1), "5,00");
    EXPECT_EQ(cell(5, 3), "55,50");
    EXPECT_EQ(cell(14, 2), "5,00");
    EXPECT_EQ(cell(14, 4), "55,50");
    EXPECT_EQ(cell(14, 8), "");
    compareWith(1);
    EXPECT_EQ(cell(1, 5), "3,00");
    EXPECT_EQ(cell(1, 7), "30,00");
    EXPECT_EQ(cell(14, 6), "3,00");
    EXPECT_EQ(cell(14, 8), "30,00");
    w().arti.setValue(1);
    w().Text3.setText("ab");
    w().bottone[bottoneAggiorna].click();
    // Of the two articles only AB12 begins with "ab", whatever the case: 3 x 10.5 = 31.50.
    EXPECT_EQ(cell(5, 3), "31,50");
    w().arti.setValue(0);
    // In this variant the box and its text filter on the article category, not on the agent.
    // Category 2 leaves 2 x 12 = 24, and the other company, with category 15 alone, has nothing to
    // show.
    w().age.setValue(1);
    w().Text2.setText("2");
    w().bottone[bottoneAggiorna].click();
    EXPECT_EQ(cell(5, 3), "24,00");
    EXPECT_EQ(cell(1, 7), "");
}

TEST_F(Statistics, AnArchiveThatCannotBeReadIsNamedAndNoFigureShows)
{
    emptyArchives(0);
    addCustomer(0, 1, "ROSSI");
    addArticle(0, 1, "AB12", "1");
    addMovement(0, scarico("20240510", 1, 1, 3, 10));
    start(amb::kitstat::venditeMagazzino());
    // Checks that the figure is there before the failure, so that the empty cell further down
    // proves it was removed.
    EXPECT_EQ(cell(5, 1), "3,00");
    ambtest::failReads(program->corrente.movimenti.file());
    host.setAutoAcknowledge(true);
    w().bottone[bottoneAggiorna].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].text.find(companyFile("ambrelo.mag")), std::string::npos)
        << host.messages()[0].text;
    // After a failed pass the old figures must not remain on show as if they were current; even
    // the label of the totals row goes.
    EXPECT_EQ(cell(5, 1), "");
    EXPECT_EQ(cell(14, 0), "");
    EXPECT_TRUE(w().elenco.visible());
    program->err().dismiss("the test reads the failure");
}

TEST_F(Statistics, OnlyTheMainProgramsLaunchLineStartsTheProgram)
{
    emptyArchives(0);
    const amb::launch::Tokens tokens = amb::launch::readTokens(install());
    const struct
    {
        // The arguments decide before any window is used. The older token is refused with a
        // message, while an unknown or empty line makes the program quit without one.
        std::string arguments;
        bool starts;
        const char* message;
    } cases[] = {
        {amb::launch::kitArguments(tokens, 0), true, nullptr},
        {tokens.older + "000", false,
         "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione"},
        {"XXXXXX000", false, nullptr},
        {"", false, nullptr},
    };
    host.setAutoAcknowledge(true);
    for (const auto& c : cases) {
        host.clearMessages();
        program = std::make_unique<amb::kitstat::Program>(host, install(), c.arguments,
                                                          amb::kitstat::fatturatoClienti());
        program->start();
        EXPECT_EQ(program->app().quitting(), !c.starts) << c.arguments;
        if (c.message) {
            ASSERT_EQ(host.messages().size(), 1u) << c.arguments;
            EXPECT_EQ(host.messages()[0].text, c.message);
        } else {
            EXPECT_TRUE(host.messages().empty()) << c.arguments;
        }
        // Ends this program before the next one is built on the same host.
        program.reset();
    }
}

TEST_F(Statistics, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    for (const amb::kitstat::Variante* v :
         {&amb::kitstat::fatturatoClienti(), &amb::kitstat::fatturatoFornitori(),
          &amb::kitstat::venditeMagazzino()}) {
        start(*v);
        EXPECT_EQ(ambtest::layoutFaults(w()), std::vector<std::string>{}) << v->programma;
        // The chart shows other controls than the grid, so the layout is checked a second time in
        // that view.
        w().bottone[bottoneGrafico].click();
        EXPECT_EQ(ambtest::layoutFaults(w()), std::vector<std::string>{}) << v->programma;
        program.reset();
    }
}

} // namespace
