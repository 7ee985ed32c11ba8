// The turnover analysis by customer on company 000: the sums of a customer's invoices and
// credit notes, deleted invoices and customers left out, the name range, the work file after a
// run, the sorts, the PDF, an archive that cannot be read, the rows found again by an outside
// reader of the archives, and two analyses of the company running at once.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "common/invoicelists/testing/python_figures.h"
#include "common/printing/number_format.h"
#include "common/records/analysis.h"
#include "platform/testing/layout_check.h"
#include "reports/ambstca/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

using amb::invoicelists::Lato;
using amb::records::RecAnalisi;
using ambtest::fattura;

class TurnoverTest : public ambtest::InvoiceProgramTest<ambstca::Program>
{
protected:
    void SetUp() override
    {
        InvoiceProgramTest::SetUp();
        putCustomer(1, "ALFA");
        putCustomer(2, "ALFA SERVIZI");
        putCustomer(3, "BETA", [](amb::records::RecCliente& c) { c.eliminato = 1; });
        putCustomer(4, "GAMMA");
        putDocument(Lato::Emesse, 1, fattura("20240110", 2, 1000, 220));
        auto nota = fattura("20240210", 2, 100, 22);
        nota.notacredito = 1;
        putDocument(Lato::Emesse, 2, nota);
        auto eliminata = fattura("20240310", 2, 500, 0);
        eliminata.eliminata = 1;
        putDocument(Lato::Emesse, 3, eliminata);
        putDocument(Lato::Emesse, 4, fattura("20240410", 3, 50, 0));
        auto esente = fattura("20240510", 1, 0, 0);
        esente.esente[2] = 30;
        putDocument(Lato::Emesse, 5, esente);
        // Registered outside 2024.
        putDocument(Lato::Emesse, 6, fattura("20250101", 4, 70, 0));
        // Sums and cancels out: not listed.
        putDocument(Lato::Emesse, 7, fattura("20240601", 4, 10, 0));
        auto annulla = fattura("20240602", 4, 10, 0);
        annulla.notacredito = 1;
        putDocument(Lato::Emesse, 8, annulla);
    }
    void analyse(const std::string& from, const std::string& to)
    {
        window().text1[0].setText(from);
        window().text1[1].setText(to);
        window().bottone[4].click();
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> got;
        for (int r = 1; r < window().righe(); ++r) {
            std::string row;
            for (int c = 0; c <= 4; ++c)
                row += (c ? "|" : "") + cell(r, c);
            got.push_back(row);
        }
        return got;
    }
};

TEST_F(TurnoverTest, SumsEachCustomersInvoicesLessItsCreditNotes)
{
    startProgram();
    analyse("01/01/2024", "31/12/2024");
    EXPECT_EQ(rows(), (std::vector<std::string>{"ALFA|||30,00|30,00",
                                                "ALFA SERVIZI|900,00|198,00||1.098,00",
                                                "Totale|900,00|198,00|30,00|1.128,00"}));
    EXPECT_EQ(window().elenco.rows(), 26);
    // The name range: both bounds included, a longer name after the upper one.
    window().t_inizio.setText("alfa");
    window().t_fine.setText("alfa");
    window().bottone[4].click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"ALFA|||30,00|30,00", "Totale|||30,00|30,00"}));
}

TEST_F(TurnoverTest, TheWorkFileHoldsEachCustomersSumsAfterARun)
{
    // A work file left by another analysis: records 1 .. 4 are reset, record 5 stays.
    RecAnalisi old;
    old.quantita = old.valore = old.esente = old.riservato = 7;
    old.liberi.fill(7);
    for (long n = 1; n <= 5; ++n)
        writeRecord("ambrelo.tmp", n, old);
    startProgram();
    analyse("01/01/2024", "31/12/2024");
    // By hand: eleven little-endian Doubles per record, the first four the analysis's.
    auto record = [](double a, double b, double c, double d, double rest) {
        std::string bytes;
        for (double v : {a, b, c, d, rest, rest, rest, rest, rest, rest, rest}) {
            char raw[8];
            std::memcpy(raw, &v, 8);
            bytes.append(raw, 8);
        }
        return bytes;
    };
    const std::string expected = record(0, 0, 30, 0, 0) + record(900, 198, 0, 0, 0) +
                                 record(50, 0, 0, 0, 0) + record(0, 0, 0, 0, 0) +
                                 record(7, 7, 7, 7, 7);
    EXPECT_EQ(readBytes(companyFile("ambrelo.tmp")), expected);
}

TEST_F(TurnoverTest, SortsByNameOrTotalWithTheTotalsRowLastAndPrintsThem)
{
    putDocument(Lato::Emesse, 9, fattura("20240701", 4, 5000, 0));
    startProgram();
    analyse("01/01/2024", "31/12/2024");
    window().srx[4].click();
    EXPECT_EQ(cell(1, 0), "ALFA");
    EXPECT_EQ(cell(3, 0), "GAMMA");
    EXPECT_EQ(cell(4, 0), "Totale");
    window().srx[0].click();
    EXPECT_EQ(cell(1, 0), "ALFA");
    EXPECT_EQ(cell(2, 0), "ALFA SERVIZI");
    EXPECT_EQ(cell(4, 0), "Totale");
    EXPECT_NE(requestPdf().find("fatturatoclienti.pdf"), std::string::npos);
    const std::vector<std::string> texts = printedTexts();
    for (const char* t : {"Analisi fatturato clienti", "Imponibile", "ALFA SERVIZI", "1.098,00",
                          "Totale", "6.128,00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

TEST_F(TurnoverTest, AnArchiveThatCannotBeReadIsNamedAndNoCustomerListedFromIt)
{
    for (const ambtest::ArchiveRead& c : ambtest::issuedArchives) {
        startProgram();
        analyse("01/01/2024", "31/12/2024");
        ASSERT_EQ(window().righe(), 4) << c.file;
        buildWithFailingReads(c);
        if (HasFatalFailure())
            return;
        // No customer is shown, with its own sums or those of a run before.
        EXPECT_EQ(window().righe(), 2) << c.file;
        EXPECT_EQ(cell(1, 0), "Totale") << c.file;
        program.reset();
    }
}

TEST_F(TurnoverTest, AnOutsideReaderOfTheArchivesFindsTheTurnoverRows)
{
    AMB_NEED_TOOLS("python3");
    // Over the documents above: three years, credit notes, deleted documents, second records
    // of both layouts, a deleted customer among the parties.
    putVariedDocuments(120);
    startProgram();
    // 2023 to 2025: every party's documents, the deleted customer's among them.
    analyse("01/01/2023", "31/12/2025");
    const std::vector<std::string> expected =
        ambtest::pythonTurnoverRows(install().companyFolder(0), "20230101", "20251231");
    // ALFA and ALFA SERVIZI; BETA is a deleted customer.
    ASSERT_EQ(expected.size(), 2u)
        << "the outside reader: " << (expected.empty() ? "no answer" : expected[0]);
    auto cents = [](const std::string& shown) {
        char out[32];
        std::snprintf(out, sizeof out, "%.2f", amb::printing::valnum(shown));
        return std::string(out);
    };
    std::vector<std::string> got;
    std::array<double, 4> sums{};
    for (int r = 1; r < window().righe() - 1; ++r) {
        std::string row = cell(r, 0);
        for (int c = 1; c <= 4; ++c) {
            row += "|" + cents(cell(r, c));
            sums[static_cast<size_t>(c - 1)] += amb::printing::valnum(cell(r, c));
        }
        got.push_back(row);
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    // The totals row adds the listed rows.
    const int last = window().righe() - 1;
    EXPECT_EQ(cell(last, 0), "Totale");
    for (int c = 1; c <= 4; ++c)
        EXPECT_NEAR(amb::printing::valnum(cell(last, c)), sums[static_cast<size_t>(c - 1)], 0.005)
            << c;
}

TEST_F(TurnoverTest, TwoAnalysesOfTheCompanyAtOnceEachGiveTheirOwnFigures)
{
    struct Run
    {
        const char* from;
        const char* to;
        const char* total;
    };
    const Run runs[2] = {{"01/01/2024", "31/12/2024", "1.128,00"},
                         {"01/01/2025", "31/12/2025", "70,00"}};
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = ::fork();
        ASSERT_GE(children[k], 0);
        if (children[k] == 0) {
            int wrong = 0;
            {
                ambtest::HeadlessHost own;
                own.setAutoAcknowledge(true);
                std::unique_ptr<ambstca::Program> p;
                ambtest::startModule(p, own, install());
                auto& w = p->window();
                w.text1[0].setText(runs[k].from);
                w.text1[1].setText(runs[k].to);
                for (int i = 0; i < 40; ++i) {
                    w.bottone[4].click();
                    if (vb::trim(w.elenco.textMatrix(w.righe() - 1, 4)) != runs[k].total)
                        ++wrong;
                }
            }
            ::_exit(wrong == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

} // namespace
