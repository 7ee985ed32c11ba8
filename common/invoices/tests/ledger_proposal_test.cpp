// The journal entry proposed for an issued invoice, row by row, and the rows of an entry
// recorded earlier as the ledger-movement form gets them back; the entry proposed for a
// received invoice and the integrated entry of a reverse-charge or intra-EU purchase.

#include "common/invoices/ledger_proposal.h"

#include "common/printing/settings.h"
#include "platform/vb/installation.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace amb::invoices;
using amb::payments::EntryRow;
using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

// Positional order: the customer's own account, then revenue, VAT and exempt. All four are plain
// strings, so swapped codes would still compile and only show up as amounts on the wrong account.
const InvoiceAccounts accounts{"05030001", "60010001", "28030001", "62010001"};

// Each call returns a fresh table, so a test may change templates or flags without affecting
// another case. The withholding and deferred-VAT accounts live here rather than in InvoiceAccounts
// because they replace or join the ordinary rows only in some cases.
InvoicePostingTables tables()
{
    InvoicePostingTables t;
    t.contoRitenuta = "05080001";
    t.contoIvaDifferita = "28040001";
    t.descrizioneFattura = "emessa fattura $D";
    t.descrizioneNotaCredito = "Nota di credito $D a $N";
    return t;
}

// Amounts are text, as in the form. An empty string means nothing is posted on that side, which is
// not the same as "0": some proposals below do expect a row with "0".
EntryRow row(const std::string& code, const std::string& dare, const std::string& avere)
{
    EntryRow r = amb::payments::accountRow(code);
    r.dare = dare;
    r.avere = avere;
    return r;
}

// Adds up every row of the entry, the unused ones included, so an empty side has to read as zero.
// The result is positive when debit exceeds credit, and 0 for a balanced entry.
double debitMinusCredit(const amb::payments::ProposedEntry& e)
{
    double d = 0;
    for (const EntryRow& r : e.rows)
        d += amb::payments::amountOf(r.dare) - amb::payments::amountOf(r.avere);
    return d;
}

} // namespace

// The customer row carries the total less the withholding: 1000 + 220 - 200 = 1020, with the 200
// on its own account. A credit note swaps debit and credit on every row. Under reverse charge the
// taxable amount is not posted at all, so 500 + 110 gives just 110 against 110.
TEST(InvoiceProposal, RowsOfEachKindOfInvoiceBalance)
{
    struct Case
    {
        const char* what;
        int16_t notacredito;
        // line9Taxable goes to the first line of the second record. In its case the revenue row
        // sums both records, 100 + 50 = 150, and the customer owes 150 + 22 + 10 = 182.
        double taxable, vat, exempt, line9Taxable, withholding;
        bool reverseCharge;
        // A text flag, as the record holds it: "1" sends the VAT row to contoIvaDifferita in place
        // of the ordinary VAT account, with the amounts unchanged.
        const char* ivadifferita;
        // Only the leading rows are listed, in the order expected. The loop below requires
        // everything after them to be empty.
        std::vector<EntryRow> rows;
    };
    const std::vector<Case> cases = {
        {"invoice 1000 + 220",
         0,
         1000,
         220,
         0,
         0,
         0,
         false,
         "0",
         {row("05030001", "1220", ""), row("60010001", "", "1000"), row("28030001", "", "220")}},
        {"credit note 1000 + 220",
         1,
         1000,
         220,
         0,
         0,
         0,
         false,
         "0",
         {row("05030001", "", "1220"), row("60010001", "1000", ""), row("28030001", "220", "")}},
        {"kind 7 posts as an invoice",
         7,
         1000,
         220,
         0,
         0,
         0,
         false,
         "0",
         {row("05030001", "1220", ""), row("60010001", "", "1000"), row("28030001", "", "220")}},
        {"withholding 200 on a fee invoice",
         0,
         1000,
         220,
         0,
         0,
         200,
         false,
         "0",
         {row("05030001", "1020", ""), row("05080001", "200", ""), row("60010001", "", "1000"),
          row("28030001", "", "220")}},
        {"withholding on a credit note",
         1,
         1000,
         220,
         0,
         0,
         200,
         false,
         "0",
         {row("05030001", "", "1020"), row("05080001", "", "200"), row("60010001", "1000", ""),
          row("28030001", "220", "")}},
        {"reverse charge 500 + 110",
         0,
         500,
         110,
         0,
         0,
         0,
         true,
         "0",
         {row("05030001", "110", ""), row("28030001", "", "110")}},
        {"exempt only",
         0,
         0,
         0,
         300,
         0,
         0,
         false,
         "0",
         {row("05030001", "300", ""), row("62010001", "", "300")}},
        {"deferred VAT",
         0,
         1000,
         220,
         0,
         0,
         0,
         false,
         "1",
         {row("05030001", "1220", ""), row("60010001", "", "1000"), row("28040001", "", "220")}},
        {"VAT line 9 in the second record",
         0,
         100,
         22,
         10,
         50,
         0,
         false,
         "0",
         {row("05030001", "182", ""), row("60010001", "", "150"), row("28030001", "", "22"),
          row("62010001", "", "10")}},
    };
    for (const Case& c : cases) {
        RecFattura f;
        RecFattura2 f2;
        f.notacredito = c.notacredito;
        f.imponibile[0] = c.taxable;
        f.imposta[0] = c.vat;
        f.esente[2] = c.exempt;
        f.ivadifferita = c.ivadifferita;
        f2.imponibile[0] = c.line9Taxable;
        // The arguments are positional: after the withholding come the number, issue date,
        // registration date, protocol and customer name. The two dates differ on purpose, so that
        // the check on e.data proves the entry takes the registration date.
        auto e = proponiFattura(tables(), {f, f2, accounts, c.reverseCharge, c.withholding, "15",
                                           "03/02/2014", "05/02/2014", "", "ROSSI SPA"});
        // Copies as many leading rows as the case lists, to compare them in one go. A case must
        // not list more rows than the entry holds, or the end iterator would run past it.
        std::vector<EntryRow> rows(e.rows.begin(),
                                   e.rows.begin() + static_cast<long>(c.rows.size()));
        EXPECT_EQ(rows, c.rows) << c.what;
        // The proposal fills rows without gaps: an amount that is zero takes no row, and what
        // follows the last posting equals a default EntryRow.
        for (size_t k = c.rows.size(); k < e.rows.size(); ++k)
            EXPECT_EQ(e.rows[k], EntryRow{}) << c.what << " row " << k;
        // Exact comparison with 0 works because all the amounts in these cases are whole numbers.
        // The fee-note test, which has decimals, needs a tolerance.
        EXPECT_EQ(debitMinusCredit(e), 0) << c.what;
        EXPECT_EQ(e.data, "05/02/2014") << c.what;
        EXPECT_EQ(e.documento, "") << c.what;
    }
}

// The total is 1000 - 1200 + 220 = 20, debited to the customer. The taxable sum is -200 and gets
// no row, neither as a negative credit nor moved to debit, so VAT follows directly in the second
// row and the entry is off by 20 - 220 = -200.
TEST(InvoiceProposal, ANegativeTotalLeavesTheEntryUnbalanced)
{
    RecFattura f;
    RecFattura2 f2;
    f.imponibile[0] = 1000;
    f.imponibile[1] = -1200;
    f.imposta[0] = 220;
    auto e = proponiFattura(tables(), {f, f2, accounts, false, 0, "1", "", "", "", ""});
    EXPECT_EQ(e.rows[0], row("05030001", "20", ""));
    EXPECT_EQ(e.rows[1], row("28030001", "", "220"));
    EXPECT_EQ(debitMinusCredit(e), -200);
}

// Each placeholder is filled at its first occurrence only, so "$D e $D" becomes "15 e $D". Names
// are case-sensitive, which leaves "$d" as written, and values are trimmed before they go in.
TEST(InvoiceProposal, DescriptionPlaceholders)
{
    struct Case
    {
        const char* templ;
        // Whether the number is followed by the year. The registration date is empty in this test,
        // so the 2014 in "15/2014" can come only from the issue date, 03/02/2014.
        bool year;
        int16_t notacredito;
        const char* expected;
    };
    for (const Case& c :
         {Case{"emessa fattura $D", true, 0, "emessa fattura 15/2014"},
          Case{"emessa fattura $D", false, 0, "emessa fattura 15"},
          Case{"Fattura emessa", false, 0, "Fattura emessa"}, Case{"$D e $D", false, 0, "15 e $D"},
          Case{"fattura $d", false, 0, "fattura $d"},
          Case{"$N del $G prot. $P", false, 0, "ROSSI SPA del 03/02/2014 prot. 88"},
          Case{"Nota $D", false, 1, "Nota 15"}}) {
        // Starts from a new table for each case. The template then goes into the field for the
        // kind being tested, while the other kind keeps its default text, so reading the wrong
        // field would give a visibly different description.
        InvoicePostingTables t = tables();
        (c.notacredito ? t.descrizioneNotaCredito : t.descrizioneFattura) = c.templ;
        t.annoNelNumero = c.year;
        RecFattura f;
        RecFattura2 f2;
        f.notacredito = c.notacredito;
        f.imponibile[0] = 10;
        // Protocol and name are passed with surrounding spaces to show that they are trimmed: the
        // expected text has "88" and "ROSSI SPA" with single spaces around them.
        auto e = proponiFattura(
            t, {f, f2, accounts, false, 0, "15", "03/02/2014", "", " 88 ", " ROSSI SPA "});
        EXPECT_EQ(e.descrizione, c.expected) << c.templ;
    }
}

// Reading back does not check the balance: the amounts with a real account are 1220 in debit
// against 1000 + 120 + 100.5 = 1220.5 in credit, and they are returned as stored. The date turns
// from year-first to day/month/year, and text fields lose their padding.
TEST(RecordedEntry, RowsComeBackAsStoredAndEmptyRowsStayEmpty)
{
    amb::records::RecMovimento m;
    m.data = "20240316";
    m.descrizione = "Fattura emessa 12   ";
    m.documento = " FT 12 ";
    // setRiga counts rows from 1 while e.rows counts from 0, so this one comes back as e.rows[0].
    // The first value is the side: 0 puts the amount in dare, 1 in avere.
    m.setRiga(1, {0, "05030001", 1220});
    m.setRiga(2, {1, "60010001", 1000});
    m.setRiga(3, {1, "28030001", 120});
    m.setRiga(4, {1, "28040001", 100.5});
    m.setRiga(5, {1, "00000000", 7}); // a code of value 0 brings no amount
    auto e = movimentoRegistrato(m);
    EXPECT_EQ(e.data, "16/03/2024");
    EXPECT_EQ(e.descrizione, "Fattura emessa 12");
    EXPECT_EQ(e.documento, "FT 12");
    EXPECT_EQ(e.rows[0], row("05030001", "1220", ""));
    EXPECT_EQ(e.rows[1], row("60010001", "", "1000"));
    EXPECT_EQ(e.rows[3], row("28040001", "", "100.5"));
    // The code itself is kept even though its amount of 7 is dropped from both sides.
    EXPECT_EQ(e.rows[4], row("00000000", "", ""));
    for (size_t k = 5; k < e.rows.size(); ++k)
        EXPECT_EQ(e.rows[k], EntryRow{}) << k;
}

namespace {

// A fee note of fees, expenses and advances split by the fee-note arithmetic at code 1 (VAT
// 22, withholding 20, integrative contribution 4, no recharge) for fees and expenses and the
// exemption code 2 for advances.
amb::docedit::ScomposizioneParcella feeTotals(double onorari, double spese, double anticipazioni,
                                              bool applicaIva)
{
    // The path is not meant to lead to a real installation: what the arithmetic needs is set by
    // hand below, so the result does not depend on files on the machine.
    vb::Installation install{"/nonexistent"};
    amb::printing::Settings euro(install, 0);
    euro.config[1] = "1";
    // The braces leave every other code blank. Code 2, used for the advances, therefore has no
    // rates, and advances carry no VAT, withholding or contribution.
    amb::docedit::AliquoteParcella rates{};
    rates[1].iva = "22";
    rates[1].ra = "20";
    rates[1].ci = "4";
    rates[1].cp = "0";
    // The row takes expenses, then advances, then fees, which is not the order of this function's
    // parameters. All three are doubles, so a swap would compile and change the totals silently.
    const std::vector<amb::docedit::RigaParcella> rows = {
        {"05/03/2014", "Consulenza", spese, anticipazioni, onorari}};
    return amb::docedit::scomponiparcella(rows, {1, 1, 2}, rates, applicaIva, euro);
}

// Builds on tables(), so withholding and deferred VAT use the same accounts as an invoice. It adds
// the accounts a fee note alone needs and turns on the year after the number, giving "12/2014".
InvoicePostingTables feeTables()
{
    InvoicePostingTables t = tables();
    t.contoIntegrativo = "29010001";
    t.contoRivalsa = "29020001";
    t.descrizioneFattura = "Parcella $D del $G - $N";
    t.descrizioneNotaCredito = "Storno parcella $D";
    t.annoNelNumero = true;
    return t;
}

} // namespace

// Fees of 1000 add a 4 % contribution of 40, VAT of 22 % on 1040 = 228.8 and a withholding of 20 %
// on the fees alone = 200, so the customer owes 1000 + 40 + 228.8 - 200 = 1068.8. With no VAT on
// the contribution the VAT is 220 and the total 1060. Without any amount the customer row is still
// there, with "0".
TEST(FeeNoteProposal, RowsOfEachKindOfFeeNote)
{
    struct Case
    {
        const char* what;
        int16_t notacredito;
        double onorari, spese, anticipazioni;
        // Decides whether the integrative contribution is part of the VAT base. It does not affect
        // the contribution itself, which stays at 40 either way.
        bool applicaIva;
        const char* ivadifferita;
        std::vector<EntryRow> rows;
    };
    const std::vector<Case> cases = {
        {"fees 1000 at 22/20/4",
         0,
         1000,
         0,
         0,
         true,
         "0",
         {row("05030001", "1068.8", ""), row("05080001", "200", ""), row("60010001", "", "1000"),
          row("28030001", "", "228.8"), row("29010001", "", "40")}},
        {"the same credit note",
         1,
         1000,
         0,
         0,
         true,
         "0",
         {row("05030001", "", "1068.8"), row("05080001", "", "200"), row("60010001", "1000", ""),
          row("28030001", "228.8", ""), row("29010001", "40", "")}},
        {"no VAT on the integrative contribution",
         0,
         1000,
         0,
         0,
         false,
         "0",
         {row("05030001", "1060", ""), row("05080001", "200", ""), row("60010001", "", "1000"),
          row("28030001", "", "220"), row("29010001", "", "40")}},
        {"advances alone",
         0,
         0,
         0,
         50,
         true,
         "0",
         {row("05030001", "50", ""), row("62010001", "", "50")}},
        {"deferred VAT",
         0,
         100,
         0,
         0,
         true,
         "1",
         {row("05030001", "106.88", ""), row("05080001", "20", ""), row("60010001", "", "100"),
          row("28040001", "", "22.88"), row("29010001", "", "4")}},
        {"no rows", 0, 0, 0, 0, true, "0", {row("05030001", "0", "")}},
    };
    for (const Case& c : cases) {
        // The record supplies only the kind and the deferred-VAT flag. Its taxable and VAT lines
        // are left unset, so the amounts posted must come from the totals.
        RecFattura f;
        f.notacredito = c.notacredito;
        f.ivadifferita = c.ivadifferita;
        const auto totals = feeTotals(c.onorari, c.spese, c.anticipazioni, c.applicaIva);
        const auto e = proponiParcella(feeTables(), {f, accounts, totals, "12", "05/03/2014",
                                                     "06/03/2014", "", "ROSSI MARIO"});
        for (size_t k = 0; k < e.rows.size(); ++k) {
            // Past the listed rows the expectation is a default row, so this loop covers the whole
            // entry, including that nothing follows the last posting.
            const EntryRow expected = k < c.rows.size() ? c.rows[k] : EntryRow{};
            // The three parts of the code are joined, so a mismatch prints the whole account code
            // instead of a fragment.
            EXPECT_EQ(e.rows[k].cn1 + e.rows[k].cn2 + e.rows[k].cn3,
                      expected.cn1 + expected.cn2 + expected.cn3)
                << c.what << " row " << k;
            EXPECT_EQ(e.rows[k].dare, expected.dare) << c.what << " row " << k;
            EXPECT_EQ(e.rows[k].avere, expected.avere) << c.what << " row " << k;
        }
        // Values such as 1068.8 and 228.8 have no exact binary form, so their sum may miss zero by
        // a tiny remainder even when the entry balances.
        EXPECT_NEAR(debitMinusCredit(e), 0, 1e-9) << c.what;
        EXPECT_EQ(e.data, "06/03/2014");
    }
}

TEST(FeeNoteProposal, TheDescriptionTakesTheTemplateOfTheKind)
{
    const auto totals = feeTotals(1000, 0, 0, true);
    RecFattura f;
    auto e = proponiParcella(feeTables(), {f, accounts, totals, "12", "05/03/2014", "06/03/2014",
                                           "", "  ROSSI MARIO  "});
    EXPECT_EQ(e.descrizione, "Parcella 12/2014 del 05/03/2014 - ROSSI MARIO");
    f.notacredito = 1;
    // From here the record is a credit note, so the text must come from descrizioneNotaCredito.
    // Turning the year off gives plain "12", and the second $D stays, as it does for invoices.
    InvoicePostingTables t = feeTables();
    t.annoNelNumero = false;
    t.descrizioneNotaCredito = "$D e $D";
    e = proponiParcella(t, {f, accounts, totals, "12", "05/03/2014", "06/03/2014", "", "X"});
    EXPECT_EQ(e.descrizione, "12 e $D");
}

// The invoice's template names a fee note as a fee note, in the case the template writes the
// word; the word inside another word, or a template without it, is kept.
TEST(FeeNoteProposal, AFeeNoteIsNamedAFeeNoteNotAnInvoice)
{
    // In "Fatturato $D, fattura" the first match is part of a longer word. The search has to go on
    // past it, since the later whole word is still replaced.
    const std::pair<const char*, const char*> cases[] = {
        {"Fattura emessa n. $D del $G", "Parcella emessa n. 12/2014 del 05/03/2014"},
        {"Registrazione fattura $D", "Registrazione parcella 12/2014"},
        {"FATTURA $D - $N", "PARCELLA 12/2014 - ROSSI"},
        {"Fatturato $D, fattura", "Fatturato 12/2014, parcella"},
        {"Ft. $D", "Ft. 12/2014"},
    };
    const auto totals = feeTotals(1000, 0, 0, true);
    RecFattura f;
    for (const auto& [modello, atteso] : cases) {
        InvoicePostingTables t = feeTables();
        t.descrizioneFattura = modello;
        EXPECT_EQ(proponiParcella(t, {f, accounts, totals, "12", "05/03/2014", "06/03/2014", "",
                                      "ROSSI"})
                      .descrizione,
                  atteso);
        // An invoice keeps the template's words.
        RecFattura2 f2;
        // The same template and table go through the invoice path, which shows that the change of
        // word belongs to proponiParcella and is not made in the shared table.
        const std::string fattura = proponiFattura(t, {f, f2, accounts, false, 0, "12",
                                                       "05/03/2014", "06/03/2014", "", "ROSSI"})
                                        .descrizione;
        // Lower-casing first catches the word in any of the three forms the fee-note path can
        // write.
        EXPECT_EQ(vb::lcase(fattura).find("parcella"), std::string::npos) << fattura;
    }
}

// --- Received invoices ---

namespace {

// Supplier's own, cost, VAT and exempt accounts.
const InvoiceAccounts supplier{"40010001", "60010001", "28010001", "60020001"};

// Every place of detraibile starts at 100, so all the VAT goes to the VAT account unless a test
// lowers the percentage.
ReceivedPostingTables receivedTables()
{
    ReceivedPostingTables t;
    t.contoRitenuta = "40080001";
    t.contoIvaDifferita = "28050001";
    t.descrizioneFattura = "Ricevuta fattura $D";
    t.descrizioneNotaCredito = "Nota credito $D";
    t.detraibile.fill(100);
    return t;
}

// Keeps the installation alive alongside the settings built from it. The order of the two members
// matters: they are initialised as declared, and settings needs install to be constructed already.
struct Euro
{
    vb::Installation install{"/nonexistent"};
    amb::printing::Settings settings{install, 0};
    Euro() { settings.config[1] = "1"; }
};

} // namespace

// The sides mirror an issued invoice: the supplier in credit, cost and VAT in debit. VAT that
// cannot be deducted joins the cost: at 40 % of 220, 88 goes to the VAT account and 132 to cost,
// making 1132. At 0 % the cost is 1220 and the VAT row disappears. Withholding lowers what the
// supplier is owed, 1220 - 200 = 1020, and is credited to its own account.
TEST(ReceivedInvoiceProposal, RowsOfEachKindOfReceivedInvoice)
{
    struct Case
    {
        const char* what;
        int16_t notacredito;
        // deductible is a percentage from 0 to 100, whereas the other four are amounts.
        double taxable, vat, exempt, withholding, deductible;
        const char* ivadifferita;
        std::vector<EntryRow> rows;
    };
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
        ReceivedPostingTables t = receivedTables();
        // All places get the same percentage, so the result does not depend on which of them the
        // VAT line used below reads.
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
        // Here whole rows are compared, and the empty ones after the listed postings are part of
        // the check.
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
    ReceivedPostingTables t = receivedTables();
    t.detraibile.fill(33.33);
    RecFattura f;
    RecFattura2 f2;
    f.imposta[0] = 10.01;
    f.imposta[1] = 10.01;
    f2.imposta[0] = 10.01;
    Euro euro;
    const auto e = proponiFatturaRicevuta(t, {f, f2, supplier, 0, "", ""}, euro.settings);
    // No taxable amount was entered, so the cost row holds only the VAT not deducted: 30.03 -
    // 10.01 = 20.02. The two rows together give back the full VAT.
    EXPECT_EQ(e.rows[1], row("60010001", "20.02", ""));
    EXPECT_EQ(e.rows[2], row("28010001", "10.01", ""));
}

// Number, issue date and protocol come from the record here, and only the name is passed in. A
// name that itself contains placeholders is kept literally: with "$N $P" and the name "Rossi $P
// $G", the 45 replaces the template's $P and not the one inside the name.
TEST(ReceivedInvoiceProposal, DescriptionFillsEachPlaceholderOnce)
{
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
        ReceivedPostingTables t = receivedTables();
        t.descrizioneFattura = c.templ;
        RecFattura f;
        RecFattura2 f2;
        // The leading spaces must not reach the description, which expects "12/A" at its very
        // start.
        f.numero = "  12/A";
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
    // Lines are numbered from 1 across both records, so 3 is index 2 of the first and 10 is index
    // 1 of the second. The flag that follows the accounts chooses the description: true for
    // reverse charge, false for intra-EU.
    const auto rc = proponiIntegrata(f, f2, {3, 10}, supplier, true, "31/01/2024");
    EXPECT_EQ(rc.descrizione, "Fattura operazione reverse charge");
    EXPECT_EQ(rc.data, "31/01/2024");
    EXPECT_EQ(rc.documento, "");
    EXPECT_EQ(rc.rows[0], row("40010001", "26.4", ""));
    EXPECT_EQ(rc.rows[1], row("28010001", "", "26.4"));
    for (size_t k = 2; k < rc.rows.size(); ++k)
        EXPECT_EQ(rc.rows[k], EntryRow{}) << k;

    f.notacredito = 1; // the sides do not follow the kind
    // With no lines listed both rows are still proposed, each with "0" on its usual side, instead
    // of an empty entry.
    const auto intra = proponiIntegrata(f, f2, {}, supplier, false, "");
    EXPECT_EQ(intra.descrizione, "Fattura operazione intracomunitaria");
    EXPECT_EQ(intra.rows[0], row("40010001", "0", ""));
    EXPECT_EQ(intra.rows[1], row("28010001", "", "0"));
}
