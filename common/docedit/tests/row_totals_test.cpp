// The totals of document lines: the worked examples of amounts, discounts, VAT extraction,
// withholding, pieces and weight.

#include "common/docedit/row_totals.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace amb::docedit;

// Runs totalirighe on small documents and compares the per-code VAT lines, the grand totals,
// pieces, weight and withholding with amounts worked out by hand. Each test builds its lines with
// line() and document(), passes the shared rate table or its own, and picks euro or lire rounding
// through settings(). GoogleTest constructs a new fixture object for each test, so a test may
// change rates without affecting the others.
class RowTotals : public ambtest::InstallationTest
{
public:
    // "1" selects euro, with amounts rounded to cents; "0" selects lire, with whole amounts. The
    // entry is set after construction, so it replaces whatever the Settings constructor put there.
    amb::printing::Settings settings(const std::string& euro = "1")
    {
        amb::printing::Settings s(install(), 0);
        s.config[1] = euro;
        return s;
    }
    // The discounts and the unit weight default to zero, so a test names them only when its result
    // depends on them. The casts keep a code or discount intact only up to 32767.
    static RigaDoc line(double quantita, double prezzo, int iva, int sc1 = 0, int sc2 = 0,
                        double peso = 0)
    {
        RigaDoc r;
        r.quantita = quantita;
        r.prezzo = prezzo;
        r.iva = static_cast<int16_t>(iva);
        r.sconto1 = static_cast<int16_t>(sc1);
        r.sconto2 = static_cast<int16_t>(sc2);
        r.peso = peso;
        return r;
    }
    // 500 lines, the given ones first.
    static std::vector<RigaDoc> document(std::initializer_list<RigaDoc> filled)
    {
        std::vector<RigaDoc> lines(filled);
        // The added lines are value-initialised and must contribute nothing to any total. A list
        // longer than 500 would be cut here.
        lines.resize(500);
        return lines;
    }
    // The index is the VAT code a line carries. Codes from 4 up stay without a rate, and several
    // tests use them to look at an amount with no VAT in it.
    AliquoteRighe rates;
    void SetUp() override
    {
        rates.aliquote[1] = "22";
        rates.aliquote[2] = "20";
        rates.aliquote[3] = "10,5"; // counts as 10
    }
};

TEST_F(RowTotals, DiscountsCascadeAndTheVatIsRoundedFromPointFortyNine)
{
    // 3 x 10 is 30, less 10 % is 27, less 5 % of that is 25.65. Adding the discounts to 15 % would
    // give 25.50 instead.
    const auto lines = document({line(3, 10, 1, 10, 5)});
    struct Case
    {
        bool scorporo;
        double imponibile;
        double imposta;
        double complessivo;
    };
    // Without extraction, 22 % of 25.65 is 5.643, so 5.64 is added on top. With it, 25.65 / 1.22
    // is 21.02 net and the VAT is the remainder, 4.63, so the total stays at 25.65.
    for (const Case& c : {Case{false, 25.65, 5.64, 31.29}, Case{true, 21.02, 4.63, 25.65}}) {
        const TotaliRighe t = totalirighe(lines, rates, c.scorporo, settings());
        EXPECT_NEAR(t.riepilogoiva[1].imponibile, c.imponibile, 1e-9) << c.scorporo;
        EXPECT_NEAR(t.riepilogoiva[1].imposta, c.imposta, 1e-9) << c.scorporo;
        EXPECT_NEAR(t.totaleComplessivo, c.complessivo, 1e-9) << c.scorporo;
        EXPECT_NEAR(t.totaleImponibile, c.imponibile, 1e-9) << c.scorporo;
        EXPECT_DOUBLE_EQ(t.pezzi, 3);
    }
}

TEST_F(RowTotals, LireExtractionRoundsTheNetDownToTheLira)
{
    // 1000 / 1.2 is 833.33: the net drops to 833 and the VAT takes the remaining 167, so the two
    // still add up to the price.
    const auto lines = document({line(1, 1000, 2)});
    const TotaliRighe t = totalirighe(lines, rates, true, settings("0"));
    EXPECT_DOUBLE_EQ(t.riepilogoiva[2].imponibile, 833);
    EXPECT_DOUBLE_EQ(t.riepilogoiva[2].imposta, 167);
    // Without extraction the lire VAT is rounded up: 20 % of 1001 is 200.2, so 201.
    const TotaliRighe u = totalirighe(document({line(1, 1001, 2)}), rates, false, settings("0"));
    EXPECT_DOUBLE_EQ(u.riepilogoiva[2].imposta, 201);
}

TEST_F(RowTotals, HalfCentsRoundUpFromFortyNineThousandths)
{
    // 0.48495 x 1 rounds to 0.49 (floor(48.495 + 0.51) / 100); 0.4848 to 0.48.
    struct Case
    {
        double prezzo;
        double atteso;
    };
    for (const Case& c : {Case{0.48495, 0.49}, Case{0.4848, 0.48}}) {
        // Code 4 has no rate, so the taxable amount shows the rounding of the line alone.
        const TotaliRighe t = totalirighe(document({line(1, c.prezzo, 4)}), rates, false,
                                          settings());
        EXPECT_NEAR(t.riepilogoiva[4].imponibile, c.atteso, 1e-9) << c.prezzo;
    }
}

TEST_F(RowTotals, QuantitiesThatCountTheBarePrice)
{
    // Both quantities make the line worth its price as it stands: 50.004 keeps its third decimal,
    // where an ordinary line would be rounded to 50.00. Such a line adds no pieces, and no weight
    // despite its unit weight of 2.
    for (double q : {0.0, quantitaSenzaPezzi}) {
        const TotaliRighe t =
            totalirighe(document({line(q, 50.004, 1, 0, 0, 2)}), rates, false, settings());
        EXPECT_DOUBLE_EQ(t.riepilogoiva[1].imponibile, 50.004) << q;
        EXPECT_DOUBLE_EQ(t.pezzi, 0) << q;
        EXPECT_DOUBLE_EQ(t.peso, 0) << q;
    }
    // An ordinary fractional quantity counts in full: 2.5 pieces, and 2.5 x 1.2 = 3 of weight.
    const TotaliRighe w =
        totalirighe(document({line(2.5, 4, 1, 0, 0, 1.2)}), rates, false, settings());
    EXPECT_DOUBLE_EQ(w.pezzi, 2.5);
    EXPECT_DOUBLE_EQ(w.peso, 3);
}

TEST_F(RowTotals, CodesOutsideTheRangeCountAsOneAndExemptionsGoToTheirLine)
{
    const auto lines = document({line(1, 10, 0), line(1, 20, 25), line(1, 30, 13),
                                 line(1, 40, 24), line(1, 5, 3)});
    const TotaliRighe t = totalirighe(lines, rates, false, settings());
    EXPECT_DOUBLE_EQ(t.riepilogoiva[1].imponibile, 30);
    EXPECT_DOUBLE_EQ(t.riepilogoiva[1].esente, 30);
    EXPECT_DOUBLE_EQ(t.riepilogoiva[12].esente, 40);
    EXPECT_DOUBLE_EQ(t.riepilogoiva[12].imponibile, 0);
    EXPECT_DOUBLE_EQ(t.riepilogoiva[3].imposta, 0.5); // 10 % of 5: "10,5" reads as 10
    // Exempt amounts are part of this total: 30 + 30 + 40 + 5. The VAT added to it below is 22 %
    // of 30 and 10 % of 5.
    EXPECT_DOUBLE_EQ(t.totaleImponibile, 105);
    EXPECT_NEAR(t.totaleComplessivo, 105 + 6.6 + 0.5, 1e-9);
}

TEST_F(RowTotals, EveryVatCodeUpToTwelveHasItsOwnLine)
{
    // Code n at rate n %: 100 at each code gives VAT n at line n, with and without extraction
    // (104 at code 4 includes 4 of VAT); code 12, the last, counts like the others.
    AliquoteRighe twelve;
    std::vector<RigaDoc> lines;
    for (int code = 1; code <= 12; ++code) {
        twelve.aliquote[static_cast<size_t>(code)] = std::to_string(code);
        lines.push_back(line(1, 100, code));
    }
    lines.resize(500);
    const TotaliRighe t = totalirighe(lines, twelve, false, settings());
    for (int code = 1; code <= 12; ++code) {
        EXPECT_DOUBLE_EQ(t.riepilogoiva[static_cast<size_t>(code)].imponibile, 100) << code;
        EXPECT_DOUBLE_EQ(t.riepilogoiva[static_cast<size_t>(code)].imposta, code) << code;
    }
    EXPECT_DOUBLE_EQ(t.totaleImponibile, 1200);
    // 78 is the sum of the rates from 1 to 12, each applied to 100.
    EXPECT_DOUBLE_EQ(t.totaleComplessivo, 1200 + 78);
    const TotaliRighe s =
        totalirighe(document({line(1, 112, 12), line(1, 50, 1)}), twelve, true, settings());
    EXPECT_DOUBLE_EQ(s.riepilogoiva[12].imponibile, 100);
    EXPECT_DOUBLE_EQ(s.riepilogoiva[12].imposta, 12);
    EXPECT_DOUBLE_EQ(s.totaleComplessivo, 162);
    // The withholding rate is that of the highest code with a taxable amount: code 12.
    twelve.ritenute[1] = "20";
    // Code 12 comes first in the document below, so a rate taken from the last line read would be
    // 20, not 4. The amount still uses each code's own rate: 4 % of 100 plus 20 % of 50 is 14.
    twelve.ritenute[12] = "4";
    const TotaliRighe w =
        totalirighe(document({line(1, 100, 12), line(1, 50, 1)}), twelve, false, settings());
    EXPECT_DOUBLE_EQ(w.aliquotaritenuta, 4);
    EXPECT_DOUBLE_EQ(w.importoritenuta, 14);
    EXPECT_DOUBLE_EQ(w.imponibileritenuta, 150);
}

TEST_F(RowTotals, AVatInclusiveAmountWhoseNetHasHalfACentRoundsTheNetUp)
{
    // 1.17 at 4 % is 1.125 net: half up 1.13, VAT 0.04. 1.17 / 1.04 in binary falls just
    // short of 1.125, so a net taken from that quotient plus 0.005 would be cut to 1.12.
    struct Case
    {
        const char* rate;
        double lordo;
        double netto;
    };
    // Most rows have a net ending in exactly half a cent, such as 3.51 / 1.04 = 3.375. The rows
    // for 25.65 and 1.18 do not, and check that an ordinary net is still rounded down. For 0.13
    // and 0.03 the net takes the whole price and the VAT is zero.
    const Case cases[] = {
        {"4", 1.17, 1.13}, {"4", 3.51, 3.38},    {"4", 17.81, 17.13}, {"20", 12.03, 10.03},
        {"4", 0.13, 0.13}, {"22", 25.65, 21.02}, {"20", 0.03, 0.03},  {"4", 1.18, 1.13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " % of " + std::to_string(c.lordo));
        AliquoteRighe r;
        r.aliquote[2] = c.rate;
        const TotaliRighe t = totalirighe(document({line(1, c.lordo, 2)}), r, true, settings());
        EXPECT_NEAR(t.riepilogoiva[2].imponibile, c.netto, 1e-9);
        // The VAT is what the rounded net leaves of the price, so net and VAT always add back to
        // the amount charged.
        EXPECT_NEAR(t.riepilogoiva[2].imposta, c.lordo - c.netto, 1e-9);
        EXPECT_NEAR(t.totaleComplessivo, c.lordo, 1e-9);
    }
}

TEST_F(RowTotals, AnEmptyRateKeepsEverythingTaxableAndEmptyLinesGiveZero)
{
    // Code 5 has no rate, so extraction has nothing to take out and the whole 100 stays taxable.
    const TotaliRighe t = totalirighe(document({line(1, 100, 5)}), rates, true, settings());
    EXPECT_DOUBLE_EQ(t.riepilogoiva[5].imponibile, 100);
    EXPECT_DOUBLE_EQ(t.riepilogoiva[5].imposta, 0);
    const TotaliRighe e = totalirighe(document({}), rates, true, settings());
    EXPECT_DOUBLE_EQ(e.totaleComplessivo, 0);
    EXPECT_DOUBLE_EQ(e.pezzi, 0);
}

TEST_F(RowTotals, WithholdingAddsOverEveryCodeWithARate)
{
    rates.ritenute[1] = "20";
    rates.ritenute[2] = "4";
    // 20 % of 100 plus 4 % of 50 is 22. Code 4 has no withholding rate, so its 70 stays out of the
    // base as well, leaving 150.
    const auto lines = document({line(1, 100, 1), line(1, 50, 2), line(1, 70, 4)});
    const TotaliRighe t = totalirighe(lines, rates, false, settings());
    EXPECT_DOUBLE_EQ(t.importoritenuta, 22);
    EXPECT_DOUBLE_EQ(t.imponibileritenuta, 150);
    // With extraction the base is the net that remains.
    const TotaliRighe s = totalirighe(document({line(1, 122, 1)}), rates, true, settings());
    EXPECT_DOUBLE_EQ(s.imponibileritenuta, 100);
    EXPECT_DOUBLE_EQ(s.importoritenuta, 20);
}

// The receipts' sixteen codes: 1 to 8 taxed, 9 to 16 exempt (line n - 8), any other as code 1.
TEST_F(RowTotals, TheReceiptSplitTaxesEightCodesAndExemptsTheNextEight)
{
    struct Case
    {
        int code;
        int line;
        bool exempt;
    };
    const Case cases[] = {{1, 1, false}, {8, 8, false}, {9, 1, true},   {12, 4, true},
                          {16, 8, true}, {0, 1, false}, {17, 1, false}, {24, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Quantity 0 makes the line worth its bare price of 10.
        const TotaliRighe t = totalirighe(document({line(0, 10, c.code)}), rates, false, settings(),
                                          aliquoteRicevuta);
        const LineaIva& l = t.riepilogoiva[static_cast<size_t>(c.line)];
        EXPECT_DOUBLE_EQ(c.exempt ? l.esente : l.imponibile, 10);
        EXPECT_DOUBLE_EQ(t.totaleImponibile, 10);
        // No rate past the eighth: code 9's line holds no taxable amount of its own.
        for (size_t k = 9; k <= 12; ++k)
            EXPECT_DOUBLE_EQ(t.riepilogoiva[k].imponibile + t.riepilogoiva[k].esente, 0) << k;
    }
    // Code 1 at 22% in the receipt split, prices with VAT: 122 gives 100 + 22.
    const TotaliRighe s =
        totalirighe(document({line(1, 122, 1)}), rates, true, settings(), aliquoteRicevuta);
    EXPECT_DOUBLE_EQ(s.riepilogoiva[1].imponibile, 100);
    EXPECT_DOUBLE_EQ(s.riepilogoiva[1].imposta, 22);
}

} // namespace
