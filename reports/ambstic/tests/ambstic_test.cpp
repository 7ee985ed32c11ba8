// The customers' account cards: which documents and journal entries reach a card, in which
// column, the card's totals and difference, and the cards of the name range after the fill.

#include "common/ambstis/ledger_lines.h"
#include "common/archives/counters_file.h"
#include "common/payments/collection.h"
#include "common/payments/entry.h"
#include "common/printing/number_format.h"
#include "common/records/account.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"
#include "reports/ambstic/program.h"
#include "reports/ambstif/program.h"
#include "reports/ambstin/ambstin.h"
#include "reports/ambstin/program.h"
#include "reports/testing/carried_pages.h"
#include "reports/testing/print_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;
namespace rp = amb::reportprogram;

namespace {

// An invoice of party 1 with two instalments. Its amount on a card is their sum, so fattura(610,
// 610) shows as 1.220,00. The registration date, not an issue date, is what the tests move in and
// out of the period.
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

// A cash-book collection in the shape the cards read: side and amount stand in row 1, while the
// party's account stands in conto3.
RecMovimento incasso(double importo, const char* data = "20240220", const char* conto = "02060001")
{
    RecMovimento m;
    m.data = data;
    m.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Cassa);
    // The spaces and capitals are deliberate: the card shows this text trimmed and in lower case
    // after its own prefix.
    m.documento = "  FATT. 7 DEL 15/01  ";
    m.segno1 = static_cast<int16_t>(amb::records::Segno::Avere);
    m.importo1 = importo;
    m.conto3 = conto;
    return m;
}

} // namespace

TEST(AccountCardRows, EachDocumentGoesToItsColumnOrStaysOffTheCard)
{
    // The table is indexed by the payment code, so the "2" that fattura() sets finds entry 2; 61
    // entries cover the codes 0 to 60.
    std::array<std::string, 61> pagamenti{};
    pagamenti[2] = "RIMESSA DIRETTA";
    // A cleared second record adds nothing to the sum, which leaves the main record's 610 + 610 =
    // 1220 as the base of the cases.
    RecFattura2 vuota;
    amb::records::azzeraest(vuota);
    struct Case
    {
        const char* what;
        // Changes a fresh pair of records; left empty when the plain invoice is the case itself.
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
             // Instalments 5 and 6 live in the second record: 1220 + 30 + 20 = 1270.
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
        // Both records are built anew for every case, so one case's change cannot reach the next.
        RecFattura2 s = vuota;
        // Calling an empty std::function throws, hence the test before the call.
        if (k.change)
            k.change(f, s);
        const auto r =
            rp::rigaFattura(rp::schedeClienti(), f, s, "20240101", "20240229", pagamenti);
        // A fatal check, since the lines below dereference the row; a case that is rightly off the
        // card ends at the continue.
        ASSERT_EQ(r.has_value(), k.shown) << k.what;
        if (!r)
            continue;
        EXPECT_DOUBLE_EQ(r->importo, k.importo) << k.what;
        EXPECT_EQ(r->credito, k.credito) << k.what;
        EXPECT_EQ(vb::rtrim(r->descrizione), k.descrizione) << k.what;
        EXPECT_EQ(r->pagamento, "RIMESSA DIRETTA") << k.what;
        // One operand is made a std::string so that the texts are compared and not the addresses
        // of two literals. The case of the last day proves that the end of the period, 29/02/2024,
        // is included.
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

TEST(AccountCardRows, OnlyCollectionEntriesOnTheAccountInThePeriodReachTheCard)
{
    const auto& side = rp::schedeClienti();
    // The expected column is opposite to the invoice's: an invoice of a customer has credito true,
    // its collection credito false, and so the two can cancel out in the totals.
    auto r = rp::rigaMovimento(side, incasso(1220), "02060001", "20240101", "20241231");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->credito); // a collection: first row on the credit side, "Debito"
    EXPECT_EQ(r->descrizione, "Incasso/pagamento fatt. 7 del 15/01");
    EXPECT_EQ(r->data, "20/02/2024");
    // The same entry with the sign turned round is money given back, which moves it to the other
    // column.
    RecMovimento refund = incasso(50);
    refund.segno1 = static_cast<int16_t>(amb::records::Segno::Dare);
    EXPECT_TRUE(rp::rigaMovimento(side, refund, "02060001", "20240101", "20241231")->credito);
    RecMovimento other = incasso(1220);
    // Account and date still match here, so the kind of the entry alone keeps it off the card.
    other.tipo = 0;
    EXPECT_FALSE(rp::rigaMovimento(side, other, "02060001", "20240101", "20241231"));
    EXPECT_FALSE(rp::rigaMovimento(side, incasso(1220), "02060002", "20240101", "20241231"));
    // The first day after the period, the counterpart of the invoice dated 20240301 above.
    EXPECT_FALSE(
        rp::rigaMovimento(side, incasso(1220, "20250101"), "02060001", "20240101", "20241231"));
}

// The entry the entry window of a collection posts (kind 99): the bank in debit, the
// customer's account in credit, the document box left empty as proposed, the description from
// the code tables' template.
RecMovimento scrittura(double importo, const char* data = "20240220",
                       const char* conto = "02060001")
{
    // Unlike incasso(), this entry names the party in an ordinary row with its own side and
    // amount, and leaves documento empty, so the card has to take its text from descrizione.
    RecMovimento m;
    m.data = data;
    m.descrizione = "Incasso fattura 7 del 15/01/2024 - ROSSI";
    m.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::IncassoPagamento);
    m.tipofattura = "0";
    m.setRiga(1, {static_cast<int16_t>(amb::records::Segno::Dare), "02050002", importo});
    m.setRiga(2, {static_cast<int16_t>(amb::records::Segno::Avere), conto, importo});
    return m;
}

// Which entries reach the customer's card of account 02060001 for 2024, in which column, with
// which amount: a collection posted either way, once per entry; no other kind of entry.
TEST(AccountCardRows, ACollectionReachesTheCardWhicheverWayItWasPostedAndNothingElseDoes)
{
    using amb::records::RigaMovimento;
    using amb::records::Segno;
    using amb::records::TipoMovimentoContabile;
    constexpr auto dare = static_cast<int16_t>(Segno::Dare);
    constexpr auto avere = static_cast<int16_t>(Segno::Avere);
    // One instalment of 610.05 gives amounts with cents, which show up a sum that is not rounded
    // well.
    RecFattura invoice = fattura(610.05, 0);
    const auto& collections = amb::payments::variant(amb::payments::Side::Collections);
    struct Case
    {
        const char* what;
        RecMovimento entry;
        bool shown;
        // The defaults serve the cases that stay off the card, which need give no amount, column
        // or text.
        long long cents = 0;
        bool credito = false;
        const char* descrizione = "";
    };
    // Takes the entry by value and returns the changed copy, so a case can be written as one
    // expression and shares nothing with the others.
    auto changed = [](RecMovimento m, const std::function<void(RecMovimento&)>& f) {
        f(m);
        return m;
    };
    // In the texts a leading "Incasso" is replaced by the card's own "Incasso/pagamento" rather
    // than repeated after it, and a document, when typed, is preferred to the description.
    const std::vector<Case> cases{
        {"accounting entry of a collection", scrittura(610.05), true, 61005, false,
         "Incasso/pagamento fattura 7 del 15/01/2024 - ROSSI"},
        {"with the document typed",
         changed(scrittura(610.05), [](RecMovimento& m) { m.documento = "  FATT. 7  "; }), true,
         61005, false, "Incasso/pagamento fatt. 7"},
        {"with its deferred-VAT rows: the customer's row alone",
         changed(scrittura(610.05),
                 [](RecMovimento& m) {
                     // The added rows lie on other accounts. Were they summed too, the amount
                     // would no longer be 61005 cents.
                     m.setRiga(3, {dare, "02070001", 110.01});
                     m.setRiga(4, {avere, "02060009", 110.01});
                 }),
         true, 61005, false, "Incasso/pagamento fattura 7 del 15/01/2024 - ROSSI"},
        {"the customer's row moved to row 5",
         changed(scrittura(610.05),
                 [](RecMovimento& m) {
                     // Row 2 is emptied first, so the account is found in row 5 alone and the
                     // search cannot stop at the usual place or at the first empty row.
                     m.setRiga(2, {});
                     m.setRiga(5, {avere, "02060001", 610.05});
                 }),
         true, 61005, false, "Incasso/pagamento fattura 7 del 15/01/2024 - ROSSI"},
        {"the customer's row on the last row of the entry",
         changed(scrittura(610.05),
                 [](RecMovimento& m) {
                     m.setRiga(2, {});
                     // The upper bound of the search: righeMovimento is itself a valid row number,
                     // as rows count from 1.
                     m.setRiga(amb::records::righeMovimento, {avere, "02060001", 610.05});
                 }),
         true, 61005, false, "Incasso/pagamento fattura 7 del 15/01/2024 - ROSSI"},
        {"the account typed without its leading zero", scrittura(610.05, "20240220", "2060001 "),
         true, 61005, false, "Incasso/pagamento fattura 7 del 15/01/2024 - ROSSI"},
        {"two rows on the account make one row of their net",
         changed(scrittura(400.03),
                 [](RecMovimento& m) {
                     // 400.03 + 300.02 in credit less 90.00 in debit is 610.05. The bank's row
                     // stays at 400.03, which shows that the amount comes from the rows on the
                     // account and not from the counterpart.
                     m.setRiga(3, {avere, "02060001", 300.02});
                     m.setRiga(4, {dare, "02060001", 90.00});
                 }),
         true, 61005, false, "Incasso/pagamento fattura 7 del 15/01/2024 - ROSSI"},
        {"refund of a credit note: the account in debit",
         changed(scrittura(50.10),
                 [](RecMovimento& m) {
                     // Both rows change side, so the entry still balances and the customer's row
                     // lands in the other column.
                     m.setRiga(1, {avere, "02050002", 50.10});
                     m.setRiga(2, {dare, "02060001", 50.10});
                 }),
         true, 5010, true, "Incasso/pagamento fattura 7 del 15/01/2024 - ROSSI"},
        {"last day of the period", scrittura(1, "20241231"), true, 100, false,
         "Incasso/pagamento fattura 7 del 15/01/2024 - ROSSI"},
        {"after the period", scrittura(610.05, "20250101"), false},
        {"annulled, its rows kept",
         changed(scrittura(610.05), [](RecMovimento& m) { m.annullato = 1; }), false},
        {"on another customer's account", scrittura(610.05, "20240220", "02060002"), false},
        {"an invoice's entry on the account (kind 0)",
         changed(scrittura(610.05),
                 [](RecMovimento& m) {
                     // The account is present and in debit, yet the row must stay off: the card
                     // already shows the invoice from the invoices' archive and would count it
                     // twice.
                     m.tipo = static_cast<int16_t>(TipoMovimentoContabile::Ordinario);
                     m.setRiga(1, {dare, "02060001", 610.05});
                     m.setRiga(2, {avere, "51010001", 610.05});
                 }),
         false},
        {"a closing entry on the account (kind 1)",
         changed(scrittura(610.05),
                 [](RecMovimento& m) {
                     // Apart from the kind, this is the accepted entry of the first case.
                     m.tipo = static_cast<int16_t>(TipoMovimentoContabile::Chiusura);
                 }),
         false},
        {"cash-book entry of a collection (kind 100)",
         amb::payments::cashBookEntry(collections, invoice, "02060001", 2, 610.05, "20240220"),
         true, 61005, false, "Incasso/pagamento fattura 7"},
        {"cash-book entry of another customer",
         amb::payments::cashBookEntry(collections, invoice, "02060002", 2, 610.05, "20240220"),
         false},
        {"cash-book entry annulled, its rows kept",
         changed(
             amb::payments::cashBookEntry(collections, invoice, "02060001", 2, 610.05, "20240220"),
             [](RecMovimento& m) { m.annullato = 1; }),
         false},
    };
    for (const Case& c : cases) {
        // Names the case in every failure message below, including that of the fatal check.
        SCOPED_TRACE(c.what);
        const auto r =
            rp::rigaMovimento(rp::schedeClienti(), c.entry, "02060001", "20240101", "20241231");
        ASSERT_EQ(r.has_value(), c.shown);
        if (!r)
            continue;
        // Compared in whole cents, because a net such as 400.03 + 300.02 - 90.00 need not be
        // exactly 610.05 in binary floating point.
        EXPECT_EQ(ambtest::inCents(r->importo), c.cents);
        EXPECT_EQ(r->credito, c.credito);
        EXPECT_EQ(vb::rtrim(r->descrizione), c.descrizione);
        EXPECT_EQ(r->data, c.entry.data == "20241231" ? "31/12/2024" : "20/02/2024");
        // The fill finds the entry under the customer's account number.
        const auto conti = rp::contiMovimento(c.entry);
        // The account is looked up as a number, which is why "02060001" and "2060001 " with its
        // trailing space both lead to 2060001 and a lost leading zero does no harm.
        EXPECT_NE(std::find(conti.begin(), conti.end(), 2060001.0), conti.end());
    }
    // The entry of a payment on the supplier's card: the supplier's account in debit, in
    // "Credito" against the received invoice in "Debito".
    RecMovimento pagamento = scrittura(300, "20240220", "26010001");
    // scrittura() puts the bank in debit and the party in credit; a payment needs the reverse, so
    // both rows are written again.
    pagamento.setRiga(1, {avere, "02050002", 300});
    pagamento.setRiga(2, {dare, "26010001", 300});
    pagamento.descrizione = "Pagamento fattura n. A/118 a fornitore BIANCHI";
    const auto p =
        rp::rigaMovimento(rp::schedeFornitori(), pagamento, "26010001", "20240101", "20241231");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->credito);
    // The description already begins with the supplier side's word "Pagamento", so the card leaves
    // it as it is and adds no second prefix.
    EXPECT_EQ(p->descrizione, "Pagamento fattura n. A/118 a fornitore BIANCHI");
    // The account numbers an entry is kept under: each used row's once, row 3 of a cash-book
    // entry, none of the cash book's own movements or of other kinds.
    RecMovimento due = scrittura(10);
    // Repeats the bank's account of row 1 with amount 0; the list expected next holds 2050002 once
    // all the same.
    due.setRiga(3, {dare, "02050002", 0});
    EXPECT_EQ(rp::contiMovimento(due), (std::vector<double>{2050002, 2060001}));
    // With an empty party account the cash-book entry belongs to nobody's card, and the list of
    // accounts comes back empty.
    RecMovimento cassa = amb::payments::cashBookEntry(collections, invoice, "", 0, 5, "20240220");
    EXPECT_EQ(rp::contiMovimento(cassa), std::vector<double>{});
    // The same rows that gave two accounts above give none once the kind is 0, so the kind is
    // judged before the rows.
    due.tipo = 0;
    EXPECT_EQ(rp::contiMovimento(due), std::vector<double>{});
}

TEST(AccountCardRows, TheDifferenceStandsInTheLargerColumnAndIsEmptyWhenEven)
{
    // 610 + 610 in credit against 1220 in debit: the totals are equal, and both differences must
    // be 0.
    const std::vector<rp::RigaScheda> pari{
        {"", "", "", 610, true}, {"", "", "", 610, true}, {"", "", "", 1220, false}};
    const rp::TotaliScheda t = rp::totali(pari);
    EXPECT_DOUBLE_EQ(t.credito, 1220);
    EXPECT_DOUBLE_EQ(t.debito, 1220);
    EXPECT_DOUBLE_EQ(t.differenzaCredito(), 0);
    EXPECT_DOUBLE_EQ(t.differenzaDebito(), 0);
    // Debit exceeds credit by 300 - 100 = 200, which belongs to the debit side; the credit side
    // gives 0 and not -200.
    const std::vector<rp::RigaScheda> aperto{{"", "", "", 100, true}, {"", "", "", 300, false}};
    EXPECT_DOUBLE_EQ(rp::totali(aperto).differenzaDebito(), 200);
    EXPECT_DOUBLE_EQ(rp::totali(aperto).differenzaCredito(), 0);
}

// Fixture for the customers' cards over real archives. A test writes customers, invoices and
// entries first, then starts the program, sets the period and clicks bottone[4], which fills the
// grid.
class AccountCardsTest : public ambtest::ArchivesTest
{
protected:
    void startProgram() { ambtest::startModule(program, host, install()); }
    rp::AccountCardsWindow& window() { return program->ambstic(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // Stores the invoice with a cleared second record of the same number. The counter is set to n
    // and not raised by one, so invoices are put in ascending order without gaps; a lower n
    // written last would hide the ones above it.
    void putInvoice(long n, const RecFattura& f)
    {
        writeRecord("ambrelo.fte", n, f);
        RecFattura2 s;
        amb::records::azzeraest(s);
        writeRecord("ambrelo.f2e", n, s);
        setCount(amb::records::CounterSlot::FattureEmesse, n);
    }
    // Writes the entry straight into the journal and, as with invoices, sets the counter to n. The
    // account progressives stay untouched, which the cards do not mind since they are built from
    // the entries.
    void putEntry(long n, const RecMovimento& m)
    {
        writeRecord("ambrelo.gio", n, m);
        setCount(amb::records::CounterSlot::MovimentiContabili, n);
    }
    // Dates are typed as dd/mm/yyyy, unlike the yyyymmdd of the records, and take effect at the
    // next click of the fill button.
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
    // The account number is the link between the customer and the journal entries; the invoices
    // are tied to the customer by numcli instead.
    putCustomer(1, "ROSSI", [](RecCliente& c) { c.contocliente = "02060001"; });
    putCustomer(2, "VERDI", [](RecCliente& c) { c.contocliente = "02060002"; });
    putInvoice(1, fattura(610, 610));
    // A different split of the same 1220, so VERDI's card can be told from ROSSI's by its missing
    // collection and not by its amount.
    RecFattura verdi = fattura(1000, 220);
    verdi.numcli = 2;
    putInvoice(2, verdi);
    // Still on customer 1: if the deleted invoice were counted, ROSSI's total would be 1.720,00
    // and a difference of 500,00 would appear.
    RecFattura cancellata = fattura(500, 0);
    cancellata.eliminata = 1;
    putInvoice(3, cancellata);
    putEntry(1, incasso(1220));
    startProgram();
    EXPECT_EQ(window().caption(), "Schede contabili clienti");
    // The count includes the heading row, so 1 means an empty list.
    EXPECT_EQ(window().righe(), 1); // nothing before the fill button
    period("01/01/2024", "31/12/2024");
    window().bottone[4].click();
    // ROSSI: the invoice, the collection, Totale, Differenza, a blank row; VERDI likewise
    // without the collection.
    EXPECT_EQ(cell(1, 0), "ROSSI");
    // On this card column 4 holds the invoices, "Credito", and column 5 the collections, "Debito".
    EXPECT_EQ(cell(1, 2), "Emessa fattura 7");
    EXPECT_EQ(cell(1, 4), "1.220,00");
    // The name stands on the first row of a card and is left blank on the following ones.
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_EQ(cell(2, 5), "1.220,00");
    EXPECT_EQ(cell(3, 2), "Totale");
    EXPECT_EQ(cell(3, 4), "1.220,00");
    EXPECT_EQ(cell(3, 5), "1.220,00");
    EXPECT_EQ(cell(4, 2), "Differenza");
    // An even card shows empty cells in the difference row, not 0,00.
    EXPECT_EQ(cell(4, 4), "");
    EXPECT_EQ(cell(4, 5), "");
    EXPECT_EQ(cell(5, 2), "");
    EXPECT_EQ(cell(6, 0), "VERDI");
    EXPECT_EQ(cell(7, 2), "Totale");
    EXPECT_EQ(cell(7, 5), "");
    // Nothing was collected from VERDI, so the whole 1.220,00 stays open and stands in the larger
    // column, the credit.
    EXPECT_EQ(cell(8, 4), "1.220,00");
    // The heading, five rows for ROSSI and four for VERDI make 10.
    EXPECT_EQ(window().righe(), 10);
    // The grid itself has more rows than are filled, so code that walks the list must stop at
    // righe() and not at rows().
    EXPECT_EQ(window().elenco.rows(), 28);

    // The start of the name range is typed in lower case and still matches VERDI; ROSSI sorts
    // before it and drops out.
    window().t_inizio.setText("verdi");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 0), "VERDI");
    // The second fill replaces the first: the heading and VERDI's four rows, with nothing left
    // over from the ten.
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
    // The total is counted in cents by the helper and not by adding the doubles, so it is the
    // exact figure the card's own sum has to meet.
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
        // Numbering starts again at 1 in each case: the hundred invoices overwrite the two before
        // them, and entry 1 is likewise overwritten by the new collection.
        for (size_t k = 0; k < c.invoices.size(); ++k)
            putInvoice(static_cast<long>(k) + 1, fattura(c.invoices[k], 0));
        putEntry(1, incasso(c.collected));
        // The program of the previous case is destroyed before a new one starts, so each case is
        // read by a fresh window.
        program.reset();
        startProgram();
        period("01/01/2024", "31/12/2024");
        window().bottone[4].click();
        // With n invoices the collection takes row n + 1, the total n + 2 and the difference n +
        // 3: row 5 for the first case and row 103 for the second.
        const int d = static_cast<int>(c.invoices.size()) + 3;
        ASSERT_EQ(cell(d - 1, 2), "Totale");
        ASSERT_EQ(cell(d, 2), "Differenza");
        // Empty cells are the point of the test: a remainder of the floating-point sums, however
        // small, would put an amount here.
        EXPECT_EQ(cell(d, 4), "");
        EXPECT_EQ(cell(d, 5), "");
    }
}

TEST_F(AccountCardsTest, TheSupplierCardPutsReceivedInvoicesInDebitoAndPaymentsInCredito)
{
    putSupplier(1, "FORNITORE UNO",
                [](amb::records::RecFornitore& f) { f.contofornitore = "26010001"; });
    // In this archive the numcli of 1 set by fattura() stands for supplier 1, not for a customer.
    writeRecord("ambrelo.ftr", 1, fattura(610, 610));
    RecFattura2 s;
    amb::records::azzeraest(s);
    writeRecord("ambrelo.f2r", 1, s);
    setCount(amb::records::CounterSlot::FattureRicevute, 1);
    RecMovimento pagamento = incasso(1000, "20240220", "26010001");
    // incasso() builds a credit entry; a payment to a supplier is in debit, so the sign is turned
    // round.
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
    // 1.220,00 received less 1.000,00 paid leaves 220,00 in the column of the invoice, here column
    // 5.
    EXPECT_EQ(c(4, 5), "220,00");
}

// One rule for an entry in force in every report that reads the collections' cash movements:
// an annulled collection whose rows were kept counts nowhere. The journal holds ROSSI's
// collection of 1.220,00 in cash, in force, and one of 500,00, annulled with its rows kept;
// each report's figure of the cash or of the customer is the 1.220,00 alone.
TEST_F(AccountCardsTest, AnAnnulledCollectionWhoseRowsWereKeptCountsInNoReport)
{
    putCustomer(1, "ROSSI", [](RecCliente& c) { c.contocliente = "02060001"; });
    // The order fixes the record numbers: the cash account 25019999 becomes record 2, which the
    // ledger and the trial balance below ask for by number.
    putAccounts({"02060001", "25019999", "51010001"});
    // 1720 is 1220 + 500, so both collections could belong to the invoice and only the annulment
    // tells them apart.
    RecFattura invoice = fattura(1720, 0);
    putInvoice(1, invoice);
    const auto& collections = amb::payments::variant(amb::payments::Side::Collections);
    // The argument 0 after the customer's account is what books the collection on the cash account
    // 25019999; the tests that pass 2 find the money on 25010002.
    putEntry(1,
             amb::payments::cashBookEntry(collections, invoice, "02060001", 0, 1220, "20240220"));
    RecMovimento annulled =
        amb::payments::cashBookEntry(collections, invoice, "02060001", 0, 500, "20240221");
    // The flag alone is set, while accounts and amounts stay in the record, so a report that looks
    // at the rows without the flag would add the 500,00.
    annulled.annullato = 1;
    putEntry(2, annulled);

    // The cell of the first row whose column `label` holds `text`, in column `column`.
    auto totalOf = [](forms::FlexGrid& grid, int rows, int label, const char* text, int column) {
        // Starts at 1 to pass over the heading.
        for (int r = 1; r < rows; ++r)
            if (vb::trim(grid.textMatrix(r, label)) == text)
                return ambtest::inCents(amb::printing::valnum(grid.textMatrix(r, column)));
        // ADD_FAILURE does not stop the test, so a value must still be returned: -1 can equal no
        // expected amount, and the remaining reports are still checked.
        ADD_FAILURE() << "no row " << text;
        return -1LL;
    };
    struct Case
    {
        const char* report;
        // Each report is held as a function and runs when the loop below calls it, so the programs
        // start one after another.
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
             // The 2 is the number of journal entries to read and includes the annulled one, so it
             // is the rule for annulled entries that leaves it out, not the limit.
             EXPECT_TRUE(amb::ambstis::ledgerLines(gio, 2, {"20240101", "20241231", "20240101"},
                                                   false, {}, conti));
             return ambtest::inCents(conti[0].totdare);
         }},
        {"trial balance: the cash's period debit",
         [&] {
             std::unique_ptr<ambbil::Program> balance;
             // This program shows message boxes during its work, which the fixture's helper
             // acknowledges.
             ambtest::startModule(balance, host, install(), {}, ambtest::Messages::Acknowledged);
             balance->ambbil().text1[0].setText("01/01/2024");
             balance->ambbil().text1[1].setText("31/12/2024");
             balance->ambbil().bottone[4].click();
             // The figure is read from the account's record, where the trial balance leaves its
             // period sums, instead of from a grid.
             return ambtest::inCents(
                 readRecord<amb::records::RecConto>("ambrelo.con", 2).dareperiodo);
         }},
    };
    // 1.220,00 in cents; a report that counted the annulled entry would give 172000.
    for (const Case& c : cases)
        EXPECT_EQ(c.figure(), 122000) << c.report;
}

// The journal entries a collection leaves, posted as the programs post them: the entry of the
// entry window (kind 99, its rows on the chart's accounts), the cash-book entry (kind 100) and
// the entry of an invoice (kind 0), each through the journal writer that raises the progressives.
class CollectedCardsTest : public AccountCardsTest
{
protected:
    // The three archives a posting needs, sharing one error object. err has to stay the first
    // member: members are initialised in the order they are declared, and the others take it in
    // their initialisers.
    struct Files
    {
        vb::Err err;
        amb::archives::CountersFile tot{err};
        vb::Archive<amb::records::RecConto> con{err};
        vb::Archive<RecMovimento> gio{err};
    };
    // A failed ASSERT leaves this function but not its caller, which is why each caller wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    void open(Files& f)
    {
        ASSERT_TRUE(f.tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(f.con.open(companyFile("ambrelo.con")));
        ASSERT_TRUE(f.gio.open(companyFile("ambrelo.gio")));
    }
    // `dare` in debit on the first account, in credit on the second, as typed in the form.
    void post(const char* data, const char* descrizione, const std::string& inDare,
              const std::string& inAvere, double importo, const amb::payments::EntryKind& kind)
    {
        // The files are opened anew for each posting, so every call starts from what the last one
        // stored.
        Files f;
        ASSERT_NO_FATAL_FAILURE(open(f));
        bool unreadable = false;
        // The braces set every row to zero; two are filled below and the rest stay unused. In a
        // row the third value is the debit and the fourth the credit.
        std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
        rows[0] = {amb::payments::trovaconto(f.tot, f.con, inDare, unreadable), inDare, importo, 0};
        rows[1] = {amb::payments::trovaconto(f.tot, f.con, inAvere, unreadable), inAvere, 0,
                   importo};
        // One flag serves both lookups and is looked at once, after the second.
        ASSERT_FALSE(unreadable);
        // An account number of 0 means that the code was not found in the chart, so putAccounts()
        // must have listed every code a test posts on; the message names the missing one.
        ASSERT_GT(rows[0].account, 0) << inDare;
        ASSERT_GT(rows[1].account, 0) << inAvere;
        RecMovimento working;
        ASSERT_TRUE(amb::payments::registramovimento(f.tot, f.con, f.gio, working,
                                                     {data, descrizione, ""}, rows, kind));
    }
    // The collection of `importo` as the entry window posts it: the bank in debit, the
    // customer's account in credit (a supplier's payment: the other way round).
    void collectAsEntry(const char* data, const char* descrizione, const std::string& party,
                        double importo, bool collection = true)
    {
        // The default entry kind is the one the cards accept as a collection or payment. The
        // invoices' own entries go through post() with a different kind and stay off the cards.
        post(data, descrizione, collection ? bank : party, collection ? party : bank, importo,
             amb::payments::EntryKind{});
    }
    void collectInCashBook(const RecFattura& invoice, const std::string& party, double importo,
                           const char* ymd)
    {
        Files f;
        ASSERT_NO_FATAL_FAILURE(open(f));
        // The date is passed here as yyyymmdd, whereas post() takes it as typed in the form,
        // dd/mm/yyyy. The 2 selects the money account, 25010002 in the checks further down.
        ASSERT_TRUE(amb::payments::postEntry(
            f.tot, f.con, f.gio,
            amb::payments::cashBookEntry(amb::payments::variant(amb::payments::Side::Collections),
                                         invoice, party, 2, importo, ymd)));
    }
    // Since entries are numbered from 1, the count is also the number of the latest entry, which
    // is how one test picks the entry to annul.
    long entries() { return counter(Slot::MovimentiContabili).count; }
    // The grid's rows 1 .. righe - 1, each its non-empty cells of columns 0 to 5 joined by
    // " | ", as a printed line joins them.
    static std::vector<std::string> lines(rp::AccountCardsWindow& w)
    {
        // Empty cells are dropped, so a blank row becomes an empty string, and a joined line no
        // longer tells which column an amount stood in. Tests that care about the column check the
        // cell as well.
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r) {
            std::string line;
            for (int c = 0; c <= 5; ++c)
                if (const std::string t = vb::trim(w.elenco.textMatrix(r, c)); !t.empty())
                    line += (line.empty() ? "" : " | ") + t;
            out.push_back(line);
        }
        return out;
    }

    const std::string bank = "02050002";
};

// ROSSI's invoice of 1.000,10, collected 400,05 through the cash book and 600,05 through the
// entry window, and VERDI's of 277,80 with 100,00 collected through the entry window, beside
// the invoices' own entries (kind 0) and an annulled collection; thirty customers more, each
// with an invoice and its collection, so that the cards take more than one sheet. Every figure
// below is worked out by hand from the rows of the cards.
TEST_F(CollectedCardsTest, CollectionsPostedEitherWayStandOnTheCardsOnceAndPrintOnBothRoutes)
{
    constexpr int others = 30;
    // The position in this list is the account's record number: the bank is 1, ROSSI's account 2,
    // VERDI's 3, 51010001 is 4 and 25010002 is 5. The table of expected ledgers relies on it, so
    // new codes belong at the end.
    std::vector<std::string> codes{bank, "02060001", "02060002", "51010001", "25010002"};
    // Gives 02070001 to 02070030, one account for each further customer.
    for (int k = 1; k <= others; ++k)
        codes.push_back("0207" + vb::zeroPad(k, 4));
    putAccounts(codes);
    putCustomer(1, "ROSSI", [](RecCliente& c) { c.contocliente = "02060001"; });
    putCustomer(2, "VERDI", [](RecCliente& c) { c.contocliente = "02060002"; });
    // The two instalments add up to 1.000,10, the amount of the two collections that follow.
    RecFattura rossi = fattura(600.05, 400.05);
    rossi.numero = "1";
    // With code "0" the card shows no payment term, so the expected lines have no text between the
    // description and the amount.
    rossi.pagamento = "0";
    putInvoice(1, rossi);
    RecFattura verdi = fattura(277.80, 0);
    verdi.numcli = 2;
    verdi.numero = "2";
    verdi.pagamento = "0";
    putInvoice(2, verdi);
    // These entries touch the customers' accounts as well. They must show in the ledgers but not
    // on the cards, where the invoice already has its row.
    post("15/01/2024", "Fattura emessa n. 1", "02060001", "51010001", 1000.10,
         amb::payments::issuedInvoiceEntry(1, 0));
    post("15/01/2024", "Fattura emessa n. 2", "02060002", "51010001", 277.80,
         amb::payments::issuedInvoiceEntry(2, 0));
    collectInCashBook(rossi, "02060001", 400.05, "20240220");
    collectAsEntry("21/02/2024", "Fatt. 1", "02060001", 600.05);
    collectAsEntry("22/02/2024", "Fatt. 2", "02060002", 100.00);
    // This collection exists to be annulled and must stay the last one posted before the block
    // below, which annuls whatever entry has the highest number.
    collectAsEntry("23/02/2024", "Fatt. 2", "02060002", 50.00);
    {
        Files f;
        ASSERT_NO_FATAL_FAILURE(open(f));
        // Goes through the same annulment the programs use, rather than setting the flag by hand
        // as the earlier test does.
        ASSERT_TRUE(amb::payments::annullamovimento(f.tot, f.con, f.gio, entries()));
    }
    for (int k = 1; k <= others; ++k) {
        const std::string conto = "0207" + vb::zeroPad(k, 4);
        // Numbers 1 and 2 are taken, so customer k is number 2 + k, and so is its invoice. The
        // name is padded with a zero to keep the cards in numerical order when sorted by name.
        putCustomer(2 + k, "CLIENTE " + vb::zeroPad(k, 2),
                    [&](RecCliente& c) { c.contocliente = conto; });
        // From 10,01 for the first to 300,01 for the last: each amount differs, so a collection
        // put on the wrong card would leave a difference.
        RecFattura f = fattura(10 * k + 0.01, 0);
        f.numcli = 2 + k;
        f.numero = std::to_string(2 + k);
        f.pagamento = "0";
        putInvoice(2 + k, f);
        collectAsEntry("01/03/2024", "Incasso", conto, 10 * k + 0.01);
    }

    startProgram();
    period("01/01/2024", "31/12/2024");
    window().bottone[4].click();
    const std::vector<std::string> shown = lines(window());
    // The cards of ROSSI and VERDI in full and the first of the thirty; empty strings are the
    // blank rows that close each card.
    const std::vector<std::string> expected{
        "ROSSI | 15/01/2024 | Emessa fattura 1 | 1.000,10",
        "20/02/2024 | Incasso/pagamento fattura 1 | 400,05",
        "21/02/2024 | Incasso/pagamento Fatt. 1 | 600,05",
        "Totale | 1.000,10 | 1.000,10",
        "Differenza",
        "",
        "VERDI | 15/01/2024 | Emessa fattura 2 | 277,80",
        "22/02/2024 | Incasso/pagamento Fatt. 2 | 100,00",
        "Totale | 277,80 | 100,00",
        "Differenza | 177,80",
        "",
        "CLIENTE 01 | 15/01/2024 | Emessa fattura 3 | 10,01",
        "01/03/2024 | Incasso/pagamento | 10,01",
        "Totale | 10,01 | 10,01",
        "Differenza",
        "",
    };
    // ROSSI takes 6 rows, VERDI 5 and each other customer 5, which makes 11 + 150 = 161. The check
    // is fatal because the slices and offsets below would run past the end of a shorter list.
    ASSERT_EQ(shown.size(), 11 + 5u * others);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 16), expected);
    // The columns: invoices in "Credito", collections in "Debito", VERDI's open 177,80 in
    // "Credito".
    EXPECT_EQ(cell(1, 4), "1.000,10");
    // Checked cell by cell, because the joined lines above would look the same with the amounts in
    // the wrong column.
    EXPECT_EQ(cell(2, 5), "400,05");
    EXPECT_EQ(cell(3, 5), "600,05");
    EXPECT_EQ(cell(4, 5), "1.000,10");
    EXPECT_EQ(cell(8, 5), "100,00");
    EXPECT_EQ(cell(10, 4), "177,80");
    EXPECT_EQ(cell(10, 5), "");
    for (int k = 1; k <= others; ++k) {
        // Card k begins 5 rows after the one before, the first at index 11; index 3 within a card
        // is its difference row. The bare word means that no amount follows it.
        const auto at = shown.begin() + 11 + 5 * (k - 1);
        EXPECT_EQ(at[3], "Differenza") << k;
    }

    // Both print routes: every row of the grid, in order, over more than one sheet.
    std::vector<std::string> grid;
    // The blank rows are left out because the texts read back from the printed pages do not
    // contain them.
    for (const std::string& l : shown)
        if (!l.empty())
            grid.push_back(l);
    struct Route
    {
        const char* what;
        int button;
    };
    for (const Route& route : {Route{"PDF", 1}, Route{"printer", 2}}) {
        SCOPED_TRACE(route.what);
        std::vector<std::string> started;
        // Notes the command line and reports a default status, so no outside program is started.
        program->runProgram = [&started](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
        host.setAutoAcknowledge(true);
        // The printer route asks for confirmation, and the answer has to be queued before the
        // click that brings up the question.
        if (route.button == 2)
            host.answerNext(forms::MsgResult::Yes);
        window().bottone[route.button].click();
        // The first argument tells the helper which route was taken, as the two leave their pages
        // in different places.
        const auto pages = reportstest::lastPrintout(
            route.button == 1, amb::report::printFilePath(install()), host, "Cliente");
        // Guards the purpose of the thirty customers: on a single page the test would say nothing
        // about rows carried over to the next.
        EXPECT_GE(pages.size(), 2u);
        EXPECT_EQ(reportstest::rowTexts(pages), grid);
        if (route.button == 1) {
            // Checked for the PDF alone, the route that hands its file to an outside program.
            ASSERT_EQ(started.size(), 1u);
            EXPECT_NE(started[0].find("schedeclienti.pdf"), std::string::npos);
        }
    }

    // The ledger of each customer's account and the trial balance count each entry once: the
    // invoice's entry in debit, the collection of the entry window in credit; the cash-book
    // entry moves its own accounts (its row 3 carries no amount) and the annulled one nothing.
    struct Account
    {
        // The account's number in the chart, as given by the order of codes above.
        long record;
        const char* code;
        // Period sums in cents. For 51010001 the credit is 1.000,10 + 277,80 + 400,05 = 1.677,95:
        // the two posted invoices and the cash-book collection. The thirty other invoices were
        // written to their archive without a journal entry and add nothing.
        long long dare, avere;
    };
    // The bank: 600,05 + 100,00 + the thirty collections of 10 x k + 0,01 (4.650,30).
    const Account accounts[] = {{2, "02060001", 100010, 60005},
                                {3, "02060002", 27780, 10000},
                                {1, "02050002", 535035, 0},
                                {4, "51010001", 0, 167795},
                                {5, "25010002", 40005, 0}};
    for (const Account& a : accounts) {
        SCOPED_TRACE(a.code);
        vb::Err err;
        vb::Archive<RecMovimento> gio(err);
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
        std::vector<amb::ambstis::AccountLedger> conti(1);
        conti[0].record = a.record;
        conti[0].codice = a.code;
        // entries() covers the whole journal, the annulled entry included, so its 50,00 must be
        // left out by the reading itself.
        ASSERT_TRUE(amb::ambstis::ledgerLines(gio, entries(), {"20240101", "20241231", "20240101"},
                                              false, {}, conti));
        EXPECT_EQ(ambtest::inCents(conti[0].totdare), a.dare);
        EXPECT_EQ(ambtest::inCents(conti[0].totavere), a.avere);
    }
    std::unique_ptr<ambbil::Program> balance;
    ambtest::startModule(balance, host, install(), {}, ambtest::Messages::Acknowledged);
    balance->ambbil().text1[0].setText("01/01/2024");
    balance->ambbil().text1[1].setText("31/12/2024");
    // One run works out every account; the loop below then reads the stored sums back and compares
    // them with the same figures as the ledgers.
    balance->ambbil().bottone[4].click();
    for (const Account& a : accounts) {
        SCOPED_TRACE(a.code);
        const auto conto = readRecord<amb::records::RecConto>("ambrelo.con", a.record);
        EXPECT_EQ(ambtest::inCents(conto.dareperiodo), a.dare);
        EXPECT_EQ(ambtest::inCents(conto.avereperiodo), a.avere);
    }
}

// The supplier's card: a received invoice of 500,50 paid 200,25 through the entry window (the
// supplier's account in debit) and 300,25 through the cash book, both in "Credito" against the
// invoice in "Debito", nothing left open.
TEST_F(CollectedCardsTest, ASuppliersPaymentsPostedEitherWayCloseItsCard)
{
    // Must come before the postings, because post() fails on a code that is not in the chart.
    putAccounts({bank, "26010001", "52010001", "25010002"});
    putSupplier(1, "FORNITORE UNO",
                [](amb::records::RecFornitore& f) { f.contofornitore = "26010001"; });
    // 500,50 is 200,25 + 300,25, the two payments made below.
    RecFattura invoice = fattura(500.50, 0);
    invoice.numero = "9";
    invoice.pagamento = "0";
    writeRecord("ambrelo.ftr", 1, invoice);
    RecFattura2 s;
    amb::records::azzeraest(s);
    writeRecord("ambrelo.f2r", 1, s);
    setCount(amb::records::CounterSlot::FattureRicevute, 1);
    // The false turns the entry round: the supplier's account goes in debit and the bank in
    // credit.
    collectAsEntry("20/02/2024", "Fatt. 9", "26010001", 200.25, false);
    {
        Files f;
        ASSERT_NO_FATAL_FAILURE(open(f));
        ASSERT_TRUE(amb::payments::postEntry(
            f.tot, f.con, f.gio,
            amb::payments::cashBookEntry(amb::payments::variant(amb::payments::Side::Payments),
                                         invoice, "26010001", 2, 300.25, "20240221")));
    }
    std::unique_ptr<ambstif::Program> suppliers;
    ambtest::startModule(suppliers, host, install());
    rp::AccountCardsWindow& w = suppliers->ambstif();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.bottone[4].click();
    // The text "Fatt. 9" does not begin with the word for a payment, so the card puts "Pagamento"
    // before it, and the cash-book entry gets its text from the invoice number. The bare
    // "Differenza" shows the card is closed.
    EXPECT_EQ(lines(w), (std::vector<std::string>{
                            "FORNITORE UNO | 15/01/2024 | Ricevuta fattura 9 | 500,50",
                            "20/02/2024 | Pagamento Fatt. 9 | 200,25",
                            "21/02/2024 | Pagamento fattura 9 | 300,25",
                            "Totale | 500,50 | 500,50",
                            "Differenza",
                            "",
                        }));
    auto c = [&](int r, int col) { return vb::trim(w.elenco.textMatrix(r, col)); };
    // The supplier's columns are the reverse of the customer's: the invoice stands in column 5 and
    // the payments in column 4.
    EXPECT_EQ(c(1, 5), "500,50");
    EXPECT_EQ(c(2, 4), "200,25");
    EXPECT_EQ(c(3, 4), "300,25");
}
