// The customers' account cards: which documents and journal entries reach a card, in which
// column, the card's totals and difference, and the cards of the name range after the fill.

#include "common/ambstis/ledger_lines.h"
#include "common/payments/collection.h"
#include "common/printing/number_format.h"
#include "common/records/account.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"
#include "reports/ambstic/program.h"
#include "reports/ambstif/program.h"
#include "reports/ambstin/ambstin.h"
#include "reports/ambstin/program.h"
#include "reports/testing/print_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;
namespace rp = amb::reportprogram;

namespace {

RecFattura fattura(double r1, double r2, const char* registrata = "20240115")
{
    RecFattura f;
    f.numcli = 1;
    f.numero = "7";
    f.dataregistrazione = registrata;
    f.rata[0] = r1;
    f.rata[1] = r2;
    f.pagamento = "2";
    return f;
}

RecMovimento incasso(double importo, const char* data = "20240220", const char* conto = "02060001")
{
    RecMovimento m;
    m.data = data;
    m.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Cassa);
    m.documento = "  FATT. 7 DEL 15/01  ";
    m.segno1 = static_cast<int16_t>(amb::records::Segno::Avere);
    m.importo1 = importo;
    m.conto3 = conto;
    return m;
}

} // namespace

TEST(AccountCardRows, EachDocumentGoesToItsColumnOrStaysOffTheCard)
{
    std::array<std::string, 61> pagamenti{};
    pagamenti[2] = "RIMESSA DIRETTA";
    RecFattura2 vuota;
    amb::records::azzeraest(vuota);
    struct Case
    {
        const char* what;
        std::function<void(RecFattura&, RecFattura2&)> change;
        bool shown;
        double importo;
        bool credito;
        const char* descrizione;
    };
    const std::vector<Case> cases{
        {"invoice", {}, true, 1220, true, "Emessa fattura 7"},
        {"credit note, kind 1", [](RecFattura& f, RecFattura2&) { f.notacredito = 1; }, true, 1220,
         false, "Emessa nota credito 7"},
        {"kind 7 is an invoice", [](RecFattura& f, RecFattura2&) { f.notacredito = 7; }, true, 1220,
         true, "Emessa fattura 7"},
        {"instalments 5 and 6 count",
         [](RecFattura&, RecFattura2& s) {
             s.rata = {30, 20};
         },
         true, 1270, true, "Emessa fattura 7"},
        {"deleted", [](RecFattura& f, RecFattura2&) { f.eliminata = 1; }, false, 0, true, ""},
        {"sum 0", [](RecFattura& f, RecFattura2&) { f.rata = {}; }, false, 0, true, ""},
        {"last day of the period",
         [](RecFattura& f, RecFattura2&) { f.dataregistrazione = "20240229"; }, true, 1220, true,
         "Emessa fattura 7"},
        {"day after the period",
         [](RecFattura& f, RecFattura2&) { f.dataregistrazione = "20240301"; }, false, 0, true, ""},
    };
    for (const Case& k : cases) {
        RecFattura f = fattura(610, 610);
        RecFattura2 s = vuota;
        if (k.change)
            k.change(f, s);
        const auto r =
            rp::rigaFattura(rp::schedeClienti(), f, s, "20240101", "20240229", pagamenti);
        ASSERT_EQ(r.has_value(), k.shown) << k.what;
        if (!r)
            continue;
        EXPECT_DOUBLE_EQ(r->importo, k.importo) << k.what;
        EXPECT_EQ(r->credito, k.credito) << k.what;
        EXPECT_EQ(vb::rtrim(r->descrizione), k.descrizione) << k.what;
        EXPECT_EQ(r->pagamento, "RIMESSA DIRETTA") << k.what;
        EXPECT_EQ(r->data,
                  k.what == std::string("last day of the period") ? "29/02/2024" : "15/01/2024");
    }
    // The supplier's card puts a received invoice in "Debito", its credit note in "Credito".
    RecFattura f = fattura(100, 0);
    EXPECT_FALSE(rp::rigaFattura(rp::schedeFornitori(), f, vuota, "20240101", "20241231", pagamenti)
                     ->credito);
    f.notacredito = 1;
    EXPECT_TRUE(rp::rigaFattura(rp::schedeFornitori(), f, vuota, "20240101", "20241231", pagamenti)
                    ->credito);
}

TEST(AccountCardRows, OnlyKind100EntriesOnTheAccountInThePeriodReachTheCard)
{
    const auto& side = rp::schedeClienti();
    auto r = rp::rigaMovimento(side, incasso(1220), "02060001", "20240101", "20241231");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->credito); // a collection: first row on the credit side, "Debito"
    EXPECT_EQ(r->descrizione, "Incasso/pagamento fatt. 7 del 15/01");
    EXPECT_EQ(r->data, "20/02/2024");
    RecMovimento refund = incasso(50);
    refund.segno1 = static_cast<int16_t>(amb::records::Segno::Dare);
    EXPECT_TRUE(rp::rigaMovimento(side, refund, "02060001", "20240101", "20241231")->credito);
    RecMovimento other = incasso(1220);
    other.tipo = 0;
    EXPECT_FALSE(rp::rigaMovimento(side, other, "02060001", "20240101", "20241231"));
    EXPECT_FALSE(rp::rigaMovimento(side, incasso(1220), "02060002", "20240101", "20241231"));
    EXPECT_FALSE(
        rp::rigaMovimento(side, incasso(1220, "20250101"), "02060001", "20240101", "20241231"));
}

TEST(AccountCardRows, TheDifferenceStandsInTheLargerColumnAndIsEmptyWhenEven)
{
    const std::vector<rp::RigaScheda> pari{
        {"", "", "", 610, true}, {"", "", "", 610, true}, {"", "", "", 1220, false}};
    const rp::TotaliScheda t = rp::totali(pari);
    EXPECT_DOUBLE_EQ(t.credito, 1220);
    EXPECT_DOUBLE_EQ(t.debito, 1220);
    EXPECT_DOUBLE_EQ(t.differenzaCredito(), 0);
    EXPECT_DOUBLE_EQ(t.differenzaDebito(), 0);
    const std::vector<rp::RigaScheda> aperto{{"", "", "", 100, true}, {"", "", "", 300, false}};
    EXPECT_DOUBLE_EQ(rp::totali(aperto).differenzaDebito(), 200);
    EXPECT_DOUBLE_EQ(rp::totali(aperto).differenzaCredito(), 0);
}

class AccountCardsTest : public ambtest::ArchivesTest
{
protected:
    void startProgram() { ambtest::startModule(program, host, install()); }
    rp::AccountCardsWindow& window() { return program->ambstic(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    void putInvoice(long n, const RecFattura& f)
    {
        writeRecord("ambrelo.fte", n, f);
        RecFattura2 s;
        amb::records::azzeraest(s);
        writeRecord("ambrelo.f2e", n, s);
        setCount(amb::records::CounterSlot::FattureEmesse, n);
    }
    void putEntry(long n, const RecMovimento& m)
    {
        writeRecord("ambrelo.gio", n, m);
        setCount(amb::records::CounterSlot::MovimentiContabili, n);
    }
    void period(const char* from, const char* to)
    {
        window().text1[0].setText(from);
        window().text1[1].setText(to);
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstic::Program> program;
};

TEST_F(AccountCardsTest, ACustomerCollectedInFullHasEvenTotalsAndNoDifference)
{
    putCustomer(1, "ROSSI", [](RecCliente& c) { c.contocliente = "02060001"; });
    putCustomer(2, "VERDI", [](RecCliente& c) { c.contocliente = "02060002"; });
    putInvoice(1, fattura(610, 610));
    RecFattura verdi = fattura(1000, 220);
    verdi.numcli = 2;
    putInvoice(2, verdi);
    RecFattura cancellata = fattura(500, 0);
    cancellata.eliminata = 1;
    putInvoice(3, cancellata);
    putEntry(1, incasso(1220));
    startProgram();
    EXPECT_EQ(window().caption(), "Schede contabili clienti");
    EXPECT_EQ(window().righe(), 1); // nothing before the fill button
    period("01/01/2024", "31/12/2024");
    window().bottone[4].click();
    // ROSSI: the invoice, the collection, Totale, Differenza, a blank row; VERDI likewise
    // without the collection.
    EXPECT_EQ(cell(1, 0), "ROSSI");
    EXPECT_EQ(cell(1, 2), "Emessa fattura 7");
    EXPECT_EQ(cell(1, 4), "1.220,00");
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_EQ(cell(2, 5), "1.220,00");
    EXPECT_EQ(cell(3, 2), "Totale");
    EXPECT_EQ(cell(3, 4), "1.220,00");
    EXPECT_EQ(cell(3, 5), "1.220,00");
    EXPECT_EQ(cell(4, 2), "Differenza");
    EXPECT_EQ(cell(4, 4), "");
    EXPECT_EQ(cell(4, 5), "");
    EXPECT_EQ(cell(5, 2), "");
    EXPECT_EQ(cell(6, 0), "VERDI");
    EXPECT_EQ(cell(7, 2), "Totale");
    EXPECT_EQ(cell(7, 5), "");
    EXPECT_EQ(cell(8, 4), "1.220,00");
    EXPECT_EQ(window().righe(), 10);
    EXPECT_EQ(window().elenco.rows(), 28);

    window().t_inizio.setText("verdi");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 0), "VERDI");
    EXPECT_EQ(window().righe(), 5);

    const auto started = reportstest::makePdf(*program, host, window().bottone[1]);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("schedeclienti.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

// Invoices with cents settled by one collection of their total: 100,10 + 200,20 against
// 300,30, then a hundred random amounts against their total counted in whole cents.
TEST_F(AccountCardsTest, InvoicesSettledToTheCentLeaveNoDifference)
{
    putCustomer(1, "ROSSI", [](RecCliente& c) { c.contocliente = "02060001"; });
    const ambtest::CentAmounts hundred = ambtest::randomCentAmounts(100);
    struct Case
    {
        const char* what;
        std::vector<double> invoices;
        double collected;
    };
    const Case cases[] = {
        {"100,10 + 200,20 against 300,30", {100.10, 200.20}, 300.30},
        {"a hundred amounts against their total", hundred.amounts, hundred.total},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t k = 0; k < c.invoices.size(); ++k)
            putInvoice(static_cast<long>(k) + 1, fattura(c.invoices[k], 0));
        putEntry(1, incasso(c.collected));
        program.reset();
        startProgram();
        period("01/01/2024", "31/12/2024");
        window().bottone[4].click();
        const int d = static_cast<int>(c.invoices.size()) + 3;
        ASSERT_EQ(cell(d - 1, 2), "Totale");
        ASSERT_EQ(cell(d, 2), "Differenza");
        EXPECT_EQ(cell(d, 4), "");
        EXPECT_EQ(cell(d, 5), "");
    }
}

TEST_F(AccountCardsTest, TheSupplierCardPutsReceivedInvoicesInDebitoAndPaymentsInCredito)
{
    putSupplier(1, "FORNITORE UNO",
                [](amb::records::RecFornitore& f) { f.contofornitore = "26010001"; });
    writeRecord("ambrelo.ftr", 1, fattura(610, 610));
    RecFattura2 s;
    amb::records::azzeraest(s);
    writeRecord("ambrelo.f2r", 1, s);
    setCount(amb::records::CounterSlot::FattureRicevute, 1);
    RecMovimento pagamento = incasso(1000, "20240220", "26010001");
    pagamento.segno1 = static_cast<int16_t>(amb::records::Segno::Dare);
    putEntry(1, pagamento);
    std::unique_ptr<ambstif::Program> suppliers;
    ambtest::startModule(suppliers, host, install());
    rp::AccountCardsWindow& w = suppliers->ambstif();
    EXPECT_EQ(w.caption(), "Schede contabili fornitori");
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
    EXPECT_EQ(w.elenco.textMatrix(0, 0), "Fornitore");
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.bottone[4].click();
    auto c = [&](int r, int col) { return vb::trim(w.elenco.textMatrix(r, col)); };
    EXPECT_EQ(c(1, 2), "Ricevuta fattura 7");
    EXPECT_EQ(c(1, 5), "1.220,00");
    EXPECT_EQ(c(2, 2), "Pagamento fatt. 7 del 15/01");
    EXPECT_EQ(c(2, 4), "1.000,00");
    EXPECT_EQ(c(4, 2), "Differenza");
    EXPECT_EQ(c(4, 5), "220,00");
}

// One rule for an entry in force in every report that reads the collections' cash movements:
// an annulled collection whose rows were kept counts nowhere. The journal holds ROSSI's
// collection of 1.220,00 in cash, in force, and one of 500,00, annulled with its rows kept;
// each report's figure of the cash or of the customer is the 1.220,00 alone.
TEST_F(AccountCardsTest, AnAnnulledCollectionWhoseRowsWereKeptCountsInNoReport)
{
    putCustomer(1, "ROSSI", [](RecCliente& c) { c.contocliente = "02060001"; });
    putAccounts({"02060001", "25019999", "51010001"});
    RecFattura invoice = fattura(1720, 0);
    putInvoice(1, invoice);
    const auto& collections = amb::payments::variant(amb::payments::Side::Collections);
    putEntry(1,
             amb::payments::cashBookEntry(collections, invoice, "02060001", 0, 1220, "20240220"));
    RecMovimento annulled =
        amb::payments::cashBookEntry(collections, invoice, "02060001", 0, 500, "20240221");
    annulled.annullato = 1;
    putEntry(2, annulled);

    // The cell of the first row whose column `label` holds `text`, in column `column`.
    auto totalOf = [](forms::FlexGrid& grid, int rows, int label, const char* text, int column) {
        for (int r = 1; r < rows; ++r)
            if (vb::trim(grid.textMatrix(r, label)) == text)
                return ambtest::inCents(amb::printing::valnum(grid.textMatrix(r, column)));
        ADD_FAILURE() << "no row " << text;
        return -1LL;
    };
    struct Case
    {
        const char* report;
        std::function<long long()> figure;
    };
    const Case cases[] = {
        {"customers' account cards: Totale of Debito",
         [&] {
             startProgram();
             period("01/01/2024", "31/12/2024");
             window().bottone[4].click();
             return totalOf(window().elenco, window().righe(), 2, "Totale", 5);
         }},
        {"cash movements list: Totale of Entrate",
         [&] {
             std::unique_ptr<ambstin::Program> cash;
             ambtest::startModule(cash, host, install());
             cash->ambstin().text1[0].setText("01/01/2024");
             cash->ambstin().text1[1].setText("31/12/2024");
             cash->ambstin().bottone[4].click();
             return totalOf(cash->ambstin().elenco, cash->ambstin().righe(), 1, "Totale", 4);
         }},
        {"ledger of the cash: its debit",
         [&] {
             vb::Err err;
             vb::Archive<RecMovimento> gio(err);
             EXPECT_TRUE(gio.open(companyFile("ambrelo.gio")));
             std::vector<amb::ambstis::AccountLedger> conti(1);
             conti[0].record = 2;
             conti[0].codice = "25019999";
             EXPECT_TRUE(amb::ambstis::ledgerLines(gio, 2, {"20240101", "20241231", "20240101"},
                                                   false, {}, conti));
             return ambtest::inCents(conti[0].totdare);
         }},
        {"trial balance: the cash's period debit",
         [&] {
             std::unique_ptr<ambbil::Program> balance;
             ambtest::startModule(balance, host, install(), {}, ambtest::Messages::Acknowledged);
             balance->ambbil().text1[0].setText("01/01/2024");
             balance->ambbil().text1[1].setText("31/12/2024");
             balance->ambbil().bottone[4].click();
             return ambtest::inCents(
                 readRecord<amb::records::RecConto>("ambrelo.con", 2).dareperiodo);
         }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.figure(), 122000) << c.report;
}
