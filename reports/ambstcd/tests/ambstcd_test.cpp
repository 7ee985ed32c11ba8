// The due-date schedule of the issued invoices on company 000: the open instalments of a
// period (1 to 6), credit notes and deleted documents, the filters, the second company and
// the PDF's print file.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "common/invoicelists/testing/python_figures.h"
#include "common/printing/number_format.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcd/program.h"
#include "reports/ambstcx/program.h"

#include <cstdio>

namespace {

using amb::invoicelists::Lato;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using ambtest::fattura;

// A document of instalments {due "ddmmyyyy", amount, collected} 1 .. 4, to party `parte`,
// under payment term `termine`.
RecFattura conRate(int parte, const std::vector<std::tuple<std::string, double, double>>& rate,
                   int termine = 1)
{
    RecFattura f = fattura("20240101", parte, 0, 0);
    for (size_t k = 0; k < rate.size() && k < 4; ++k) {
        f.scadenza[k] = std::get<0>(rate[k]);
        f.rata[k] = std::get<1>(rate[k]);
        f.pagato[k] = std::get<2>(rate[k]);
    }
    f.pagamento = " " + std::to_string(termine);
    return f;
}

class ScheduleTest : public ambtest::InvoiceProgramTest<ambstcd::Program>
{
protected:
    void SetUp() override
    {
        InvoiceProgramTest::SetUp();
        putCustomer(1, "Alfa Servizi", [](amb::records::RecCliente& c) { c.agente = 3; });
        putCustomer(2, "ALFACOM");
        putCustomer(3, "Beta Alfa");
        writeTables([](amb::archives::CodeTables& t) {
            amb::archives::PaymentRule contanti;
            contanti.tipo = amb::archives::TipoPagamento::Contanti;
            contanti.tipoCarattere = '2';
            t.setPaymentTerm(1, {"Rimessa diretta", amb::archives::CodeTables::formatRule({})});
            t.setPaymentTerm(
                45, {"Contanti alla consegna", amb::archives::CodeTables::formatRule(contanti)});
        });
    }
    void year2024()
    {
        window().text1[0].setText("01/01/2024");
        window().text1[1].setText("31/12/2024");
        window().bottone[4].click();
    }
    // The invoice numbers of the listed rows, with their due date and uncovered amount.
    std::vector<std::string> rows()
    {
        std::vector<std::string> got;
        for (int r = 1; r < window().righe() - 1; ++r)
            got.push_back(cell(r, 0) + " " + cell(r, 4) + " " + cell(r, 5));
        return got;
    }
    std::string total() { return cell(window().righe() - 1, 5); }
};

TEST_F(ScheduleTest, ListsTheOpenInstalmentsOfThePeriodWithTheirUncoveredAmounts)
{
    putDocument(Lato::Emesse, 1, conRate(1, {{"01022024", 100, 150}, {"01032024", 100, 0}}));
    putDocument(Lato::Emesse, 2, conRate(1, {{"01022024", 100, 200}, {"01032024", 100, 0}}));
    auto nota = conRate(2, {{"10042024", 50, 0}});
    nota.notacredito = 1;
    putDocument(Lato::Emesse, 3, nota);
    RecFattura2 seconda;
    amb::records::azzeraest(seconda);
    seconda.scadenza[0] = "10032024";
    seconda.rata[0] = 80;
    putDocument(Lato::Emesse, 4, conRate(3, {{"10012024", 20, 20}}), seconda);
    auto eliminata = conRate(1, {{"01052024", 70, 0}});
    eliminata.eliminata = 1;
    putDocument(Lato::Emesse, 5, eliminata);
    putDocument(Lato::Emesse, 6, conRate(1, {{"01012025", 60, 0}}));
    startProgram();
    year2024();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 01/03/2024 100,00", "3 10/04/2024 -50,00",
                                                "4 10/03/2024 80,00"}));
    EXPECT_EQ(cell(1, 3), "200,00");
    EXPECT_EQ(cell(1, 2), "Alfa Servizi");
    EXPECT_EQ(cell(1, 6), "Rimessa diretta");
    EXPECT_EQ(cell(2, 3), "-50,00");
    EXPECT_EQ(cell(3, 3), "100,00");
    EXPECT_EQ(cell(4, 2), "Totale");
    EXPECT_EQ(total(), "130,00");
    EXPECT_DOUBLE_EQ(window().totalescoperto(), 130);
    // By due date: the hidden key, not the shown text; the total stays last.
    window().srx[4].click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 01/03/2024 100,00", "4 10/03/2024 80,00",
                                                "3 10/04/2024 -50,00"}));
    EXPECT_EQ(cell(4, 2), "Totale");
}

TEST_F(ScheduleTest, TheFiltersNarrowByNameAgentTermAndKind)
{
    putDocument(Lato::Emesse, 1, conRate(1, {{"01022024", 10, 0}}));
    putDocument(Lato::Emesse, 2, conRate(2, {{"01022024", 20, 0}}, 45));
    putDocument(Lato::Emesse, 3, conRate(3, {{"01022024", 30, 0}}));
    startProgram();
    year2024();
    // Sixty terms after "Tutti le modalità".
    EXPECT_EQ(window().Combo1.listCount(), 61);
    struct Case
    {
        std::string cliente, agente;
        int termine, modalita;
        std::vector<std::string> numeri;
    };
    const std::vector<Case> cases{
        {"alfa", "", 0, 0, {"1", "2"}}, {"", "3", 0, 0, {"1"}}, {"", "9", 0, 0, {}},
        {"", "", 45, 0, {"2"}},         {"", "", 0, 3, {"2"}},  {"", "", 0, 1, {"1", "3"}}};
    for (const Case& c : cases) {
        window().Text2.setText(c.cliente);
        window().Text3.setText(c.agente);
        window().Combo3.setListIndex(c.modalita);
        window().Combo1.setListIndex(c.termine);
        window().bottone[4].click();
        std::vector<std::string> numeri;
        for (int r = 1; r < window().righe() - 1; ++r)
            numeri.push_back(cell(r, 0));
        EXPECT_EQ(numeri, c.numeri) << c.cliente << "|" << c.agente << "|" << c.termine;
        EXPECT_EQ(cell(window().righe() - 1, 2), "Totale");
    }
}

TEST_F(ScheduleTest, ASecondCompanyAddsItsInstalmentsButThisCompanyIsRefused)
{
    installation().addCompany(1, "Anno precedente");
    putDocument(Lato::Emesse, 1, conRate(1, {{"01022024", 10, 0}}));
    putDocument(Lato::Emesse, 1, conRate(1, {{"01032024", 25, 5}}), {}, 1);
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        ASSERT_TRUE(cli.open(companyFile("ambrelo.cli", 1)));
        amb::records::RecCliente c;
        c.ragsoc1 = "Cliente anno prima";
        ASSERT_TRUE(cli.put(1, c));
    }
    startProgram();
    auto& w = window();
    ASSERT_GE(w.Combo2[0].listCount(), 2);
    // This company chosen: refused, the box unticked, its instalments listed once.
    w.Combo2[0].setListIndex(0);
    host.answerNext(forms::MsgResult::Ok);
    w.prec[0].setValue(1);
    EXPECT_EQ(w.prec[0].value(), 0);
    EXPECT_NE(host.lastMessage().text.find("diversa da quella in uso"), std::string::npos);
    year2024();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 01/02/2024 10,00"}));
    // The other company: its instalment follows, one total for both.
    w.Combo2[0].setListIndex(1);
    w.prec[0].setValue(1);
    w.bottone[4].click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 01/02/2024 10,00", "1 01/03/2024 20,00"}));
    EXPECT_EQ(cell(2, 2), "Cliente anno prima");
    EXPECT_EQ(total(), "30,00");
    // A document the other company registers meanwhile is listed by the next build.
    putDocument(Lato::Emesse, 2, conRate(1, {{"01042024", 7, 0}}), {}, 1);
    w.bottone[4].click();
    EXPECT_EQ(total(), "37,00");
}

TEST_F(ScheduleTest, ThePdfPrintsTheScheduleAndItsTotal)
{
    putDocument(Lato::Emesse, 1, conRate(1, {{"01022024", 1234.5, 0}}));
    startProgram();
    year2024();
    const std::string line = requestPdf();
    EXPECT_NE(line.find("scadenziariofattureemesse.pdf"), std::string::npos) << line;
    const std::vector<std::string> texts = printedTexts();
    for (const char* t : {"Scadenziario fatture emesse", "Scoperto", "Pagamento", "Alfa Servizi",
                          "01/02/2024", "1.234,50", "Totale"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

// The whole print file of the schedule of one invoice's two open instalments, one partly
// collected, and the total, byte for byte, against the records written by hand.
TEST_F(ScheduleTest, ThePrintFileIsTheOneWrittenByHand)
{
    vb::Err err;
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    putDocument(Lato::Emesse, 1, conRate(1, {{"01022024", 600, 100}, {"01032024", 634.5, 0}}));
    startProgram();
    year2024();
    requestPdf();
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBSTCD_TEST_DATA, "schedule_print.txt"));
}

TEST_F(ScheduleTest, AnArchiveThatCannotBeReadIsNamedAndNoInstalmentListedFromIt)
{
    for (const ambtest::ArchiveRead& c : ambtest::issuedArchives) {
        putDocument(Lato::Emesse, 1, conRate(1, {{"01022024", 100, 0}}));
        putDocument(Lato::Emesse, 2, conRate(2, {{"01032024", 50, 0}}));
        startProgram();
        year2024();
        ASSERT_EQ(rows().size(), 2u) << c.file;
        buildWithFailingReads(c);
        if (HasFatalFailure())
            return;
        // Neither instalment is shown, with its own figures or those of one read before.
        EXPECT_EQ(rows(), std::vector<std::string>{}) << c.file;
        EXPECT_DOUBLE_EQ(window().totalescoperto(), 0) << c.file;
        program.reset();
    }
}

TEST_F(ScheduleTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
    EXPECT_EQ(cell(1, 2), "Totale");
    EXPECT_EQ(window().righe(), 2);
}

} // namespace

namespace {

TEST_F(ScheduleTest, AnOutsideReaderOfTheArchivesFindsTheUncoveredTotal)
{
    AMB_NEED_TOOLS("python3");
    putVariedDocuments(120);
    startProgram();
    year2024();
    const auto f =
        ambtest::pythonInvoiceFigures(install().companyFolder(0), "20240101", "20241231");
    ASSERT_FALSE(f.totaleScoperto.empty()) << f.totaleFatture;
    char cents[32];
    std::snprintf(cents, sizeof cents, "%.2f", window().totalescoperto());
    EXPECT_EQ(cents, f.totaleScoperto);
}

// The payment status of the issued invoices over the same documents and year: its total
// "Scoperto" is the schedule's uncovered total. Every instalment falls due in the year of its
// invoice's registration and none is paid beyond its amount, so the two reports look at the
// same instalments: credit notes, deleted invoices, settled ones and second records of the
// older layout among them.
TEST_F(ScheduleTest, ThePaymentStatusLeavesUncoveredWhatTheScheduleLists)
{
    putVariedDocuments(120);
    startProgram();
    year2024();
    ambtest::HeadlessHost statusHost;
    std::unique_ptr<ambstcx::Program> status;
    ambtest::startModule(status, statusHost, install());
    auto& w = status->ambstcx();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.bottone[4].click();
    const int totale = w.righe() - 1;
    ASSERT_GT(totale, 1);
    ASSERT_EQ(vb::trim(w.elenco.textMatrix(totale, 2)), "Totale");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(totale, 4)), total());
    double righe = 0;
    for (int r = 1; r < totale; ++r)
        righe += amb::printing::valnum(vb::trim(w.elenco.textMatrix(r, 4)));
    EXPECT_NEAR(righe, window().totalescoperto(), 0.005);
    EXPECT_NE(window().totalescoperto(), 0);
}

} // namespace
