// The journal entry proposed for a received invoice and the integrated entry of a
// reverse-charge or intra-EU purchase, row by row.

#include "common/invoices/ledger_proposal.h"

#include "common/printing/settings.h"
#include "platform/vb/installation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace amb::invoices;
using amb::payments::EntryRow;
using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

// Supplier's own, cost, VAT and exempt accounts.
const InvoiceAccounts supplier{"40010001", "60010001", "28010001", "60020001"};

// Baseline with full deductibility on each line, so VAT goes wholly to the VAT account and the
// cost row equals the taxable amount. Cases that need another percentage refill detraibile on
// their own copy.
ReceivedPostingTables tables()
{
    ReceivedPostingTables t;
    t.contoRitenuta = "40080001";
    t.contoIvaDifferita = "28050001";
    t.descrizioneFattura = "Ricevuta fattura $D";
    t.descrizioneNotaCredito = "Nota credito $D";
    t.detraibile.fill(100);
    return t;
}

// Expected rows start from accountRow, so the comparison covers the whole EntryRow and not just
// the amounts. An empty string means that side of the row stays blank, which differs from "0".
EntryRow row(const std::string& code, const std::string& dare, const std::string& avere)
{
    EntryRow r = amb::payments::accountRow(code);
    r.dare = dare;
    r.avere = avere;
    return r;
}

struct Euro
{
    // Must stay declared before settings: members are initialised in declaration order, and
    // settings is constructed from install.
    vb::Installation install{"/nonexistent"};
    amb::printing::Settings settings{install, 0};
    Euro() { settings.config[1] = "1"; }
};

} // namespace

TEST(ReceivedInvoiceProposal, RowsOfEachKindOfReceivedInvoice)
{
    // The rows field lists only the leading rows in their exact order; whatever follows them in
    // the proposal has to be blank.
    struct Case
    {
        const char* what;
        int16_t notacredito;
        double taxable, vat, exempt, withholding, deductible;
        const char* ivadifferita;
        std::vector<EntryRow> rows;
    };
    // The supplier row balances the others. With 40 % deductible, 220 of VAT splits into 88 on the
    // VAT account and 132 added to the cost, 1000 + 132 = 1132. At 0 % the cost takes the full
    // 1220 and no VAT row appears at all, not even one with a zero. A withholding of 200 gets its
    // own credit row and lowers the supplier to 1020, while the credit note swaps the two sides of
    // each row.
    const std::vector<Case> cases = {
        {"invoice",
         0,
         1000,
         220,
         0,
         0,
         100,
         "0",
         {row("40010001", "", "1220"), row("60010001", "1000", ""), row("28010001", "220", "")}},
        {"credit note",
         1,
         1000,
         220,
         0,
         0,
         100,
         "0",
         {row("40010001", "1220", ""), row("60010001", "", "1000"), row("28010001", "", "220")}},
        {"40 % deductible",
         0,
         1000,
         220,
         0,
         0,
         40,
         "0",
         {row("40010001", "", "1220"), row("60010001", "1132", ""), row("28010001", "88", "")}},
        {"nothing deductible",
         0,
         1000,
         220,
         0,
         0,
         0,
         "0",
         {row("40010001", "", "1220"), row("60010001", "1220", "")}},
        {"withholding",
         0,
         1000,
         220,
         0,
         200,
         100,
         "0",
         {row("40010001", "", "1020"), row("40080001", "", "200"), row("60010001", "1000", ""),
          row("28010001", "220", "")}},
        {"deferred VAT",
         0,
         1000,
         220,
         0,
         0,
         100,
         "1",
         {row("40010001", "", "1220"), row("60010001", "1000", ""), row("28050001", "220", "")}},
        {"exempt only",
         0,
         0,
         0,
         300,
         0,
         100,
         "0",
         {row("40010001", "", "300"), row("60020001", "300", "")}},
    };
    Euro euro;
    for (const Case& c : cases) {
        ReceivedPostingTables t = tables();
        t.detraibile.fill(c.deductible);
        RecFattura f;
        RecFattura2 f2;
        f.notacredito = c.notacredito;
        f.imponibile[2] = c.taxable;
        f.imposta[2] = c.vat;
        f2.esente[1] = c.exempt; // line 10
        f.ivadifferita = c.ivadifferita;
        const auto e = proponiFatturaRicevuta(
            t, {f, f2, supplier, c.withholding, "ROSSI", "31/01/2024"}, euro.settings);
        // Going through the proposal's own rows rather than the expected ones also catches a
        // surplus row: past the end of the expected list, a default EntryRow is required.
        for (size_t k = 0; k < e.rows.size(); ++k)
            EXPECT_EQ(e.rows[k], k < c.rows.size() ? c.rows[k] : EntryRow{}) << c.what << k;
        EXPECT_EQ(e.data, "31/01/2024");
        EXPECT_EQ(e.documento, "");
    }
}

TEST(ReceivedInvoiceProposal, DeductibleVatIsRoundedOnceOverTheLines)
{
    // 33.33 % of 10.01 on each of three lines: 3.3363 each, 10.009 in all, 10.01 once rounded
    // (three roundings would give 10.02).
    ReceivedPostingTables t = tables();
    t.detraibile.fill(33.33);
    RecFattura f;
    RecFattura2 f2;
    f.imposta[0] = 10.01;
    f.imposta[1] = 10.01;
    f2.imposta[0] = 10.01;
    Euro euro;
    const auto e = proponiFatturaRicevuta(t, {f, f2, supplier, 0, "", ""}, euro.settings);
    // No taxable amount is set, so the cost row is purely the VAT that cannot be deducted: 30.03 -
    // 10.01 = 20.02. Both rows together still give the 30.03 owed to the supplier.
    EXPECT_EQ(e.rows[1], row("60010001", "20.02", ""));
    EXPECT_EQ(e.rows[2], row("28010001", "10.01", ""));
}

TEST(ReceivedInvoiceProposal, DescriptionFillsEachPlaceholderOnce)
{
    // The first template shows what goes in: $D the number, $G the issue date, $N the name and $P
    // the protocol number, with outer blanks trimmed from number and name. The second leaves a
    // repeated $D and the lower-case $n as they are. In the third the name itself contains $P and
    // $G, which must survive: filling $N first and then searching for $P would give "Rossi 45 $G
    // $P".
    struct Case
    {
        const char* templ;
        const char* nome;
        const char* expected;
    };
    Euro euro;
    for (const Case& c : {
             Case{"$D del $G - $N prot. $P", " Verdi Srl ",
                  "12/A del 31/01/2024 - Verdi Srl prot. 45"},
             Case{"$D e $D, $n", "X", "12/A e $D, $n"},
             Case{"$N $P", "Rossi $P $G", "Rossi $P $G 45"},
         }) {
        ReceivedPostingTables t = tables();
        t.descrizioneFattura = c.templ;
        RecFattura f;
        RecFattura2 f2;
        f.numero = "  12/A";
        // Stored as year, month, day but shown as 31/01/2024. The date argument of the proposal is
        // empty here, so $G can only come from this field.
        f.dataemissione = "20240131";
        f.protocollo = 45;
        f.imponibile[0] = 10;
        EXPECT_EQ(
            proponiFatturaRicevuta(t, {f, f2, supplier, 0, c.nome, ""}, euro.settings).descrizione,
            c.expected)
            << c.templ;
    }
}

TEST(IntegratedProposal, PostsTheVatOfTheSelfInvoicedLinesOnly)
{
    RecFattura f;
    RecFattura2 f2;
    f.imponibile[0] = 500;
    f.imposta[0] = 110; // an ordinary line: not in the integrated entry
    f.imponibile[2] = 100;
    f.imposta[2] = 22;
    f2.imponibile[1] = 20;
    f2.imposta[1] = 4.4; // line 10
    // Lines are passed by number, not by index: 3 is in the first record and 10 in the second,
    // giving 22 + 4.4 = 26.4. The flag selects the reverse-charge description, and false the
    // intra-EU one.
    const auto rc = proponiIntegrata(f, f2, {3, 10}, supplier, true, "31/01/2024");
    EXPECT_EQ(rc.descrizione, "Fattura operazione reverse charge");
    EXPECT_EQ(rc.data, "31/01/2024");
    EXPECT_EQ(rc.documento, "");
    // The sides are the reverse of an ordinary received invoice, which credits the supplier and
    // debits the VAT account. The VAT is thereby taken off what the supplier is owed.
    EXPECT_EQ(rc.rows[0], row("40010001", "26.4", ""));
    EXPECT_EQ(rc.rows[1], row("28010001", "", "26.4"));
    for (size_t k = 2; k < rc.rows.size(); ++k)
        EXPECT_EQ(rc.rows[k], EntryRow{}) << k;

    f.notacredito = 1; // the sides do not follow the kind
    const auto intra = proponiIntegrata(f, f2, {}, supplier, false, "");
    EXPECT_EQ(intra.descrizione, "Fattura operazione intracomunitaria");
    // An empty line list still yields both rows, with "0" written as the amount instead of a
    // blank.
    EXPECT_EQ(intra.rows[0], row("40010001", "0", ""));
    EXPECT_EQ(intra.rows[1], row("28010001", "", "0"));
}
