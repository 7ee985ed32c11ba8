// The fee-note arithmetic and the wrapping of service descriptions.

#include "common/docedit/fee_note.h"

#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::docedit;

class FeeNote : public ambtest::InstallationTest
{
public:
    void SetUp() override
    {
        settings.config[1] = "1";
        // The percentages stand in the order VAT, withholding, integrativo, previdenziale. Code 1
        // therefore means 22, 20, 4 and 0 %.
        rates[1] = {"22", "20", "4", "0", ""};
        rates[2] = {"10", "0", "", "", ""};
        // Like code 1 but with 2 % in the fourth place, so that previdenziale is not zero.
        rates[5] = {"22", "20", "4", "2", ""};
    }
    std::vector<RigaParcella> rows(double fees, double expenses, double advances)
    {
        std::vector<RigaParcella> r(200);
        // The amounts stand in the first, the fourth and the last row, so the totals come out
        // right only if the sums run over the whole table.
        r[0].onorari = fees;
        r[3].spese = expenses;
        r[199].anticipazioni = advances;
        return r;
    }
    amb::printing::Settings settings{install(), 0};
    AliquoteParcella rates{};
};

TEST_F(FeeNote, TheWorkedExampleWithAndWithoutVatOnTheContribution)
{
    const auto r = rows(1000, 100, 50);
    // The VAT codes of the fees, the expenses and the advances, in that order.
    const CodiciParcella codes{1, 1, 3};
    const ScomposizioneParcella on = scomponiparcella(r, codes, rates, true, settings);
    // 4 % of fees and expenses together, 1100; the advances of 50 are left out.
    EXPECT_DOUBLE_EQ(on.integrativo, 44);
    EXPECT_DOUBLE_EQ(on.previdenziale, 0);
    EXPECT_DOUBLE_EQ(on.ivaOnorari, 220);
    EXPECT_DOUBLE_EQ(on.ivaSpese, 22);
    EXPECT_NEAR(on.ivaIntegrativo, 9.68, 1e-9);
    EXPECT_DOUBLE_EQ(on.ritenuta, 220);
    EXPECT_DOUBLE_EQ(on.imponibileRitenuta, 1100);
    EXPECT_DOUBLE_EQ(on.riepilogoiva[1].imponibile, 1144);
    // The VAT on fees, expenses and contribution: 220 + 22 + 9.68. The taxable amount above is
    // 1000 + 100 + 44.
    EXPECT_NEAR(on.riepilogoiva[1].imposta, 251.68, 1e-9);
    EXPECT_DOUBLE_EQ(on.riepilogoiva[3].esente, 50);
    // Codes that none of the three amounts uses must stay at zero.
    for (size_t n : {2u, 4u, 12u})
        EXPECT_EQ(on.riepilogoiva[n].imponibile + on.riepilogoiva[n].imposta +
                      on.riepilogoiva[n].esente,
                  0)
            << n;
    const ScomposizioneParcella off = scomponiparcella(r, codes, rates, false, settings);
    EXPECT_DOUBLE_EQ(off.riepilogoiva[1].imponibile, 1144);
    // Without VAT on the contribution the tax is 220 + 22, yet the 44 stays in the taxable amount.
    EXPECT_DOUBLE_EQ(off.riepilogoiva[1].imposta, 242);
}

TEST_F(FeeNote, ExpensesWithoutWithholdingStayOutOfTheBaseAndAMissingFeesCodeCountsNothing)
{
    const auto r = rows(1000, 100, 0);
    // The expenses now go under code 2, whose withholding is 0, so the base is 1000 instead of
    // 1100.
    const ScomposizioneParcella s = scomponiparcella(r, {1, 2, 0}, rates, true, settings);
    EXPECT_DOUBLE_EQ(s.ritenuta, 200);
    EXPECT_DOUBLE_EQ(s.imponibileRitenuta, 1000);
    EXPECT_DOUBLE_EQ(s.riepilogoiva[2].imponibile, 100);
    EXPECT_DOUBLE_EQ(s.riepilogoiva[2].imposta, 10);
    // Code 0 for the fees takes them out of the withholding, the contribution and the summary; the
    // expenses are still counted under code 2.
    const ScomposizioneParcella none = scomponiparcella(r, {0, 2, 0}, rates, true, settings);
    EXPECT_DOUBLE_EQ(none.ritenuta, 0);
    EXPECT_DOUBLE_EQ(none.integrativo, 0);
    EXPECT_DOUBLE_EQ(none.riepilogoiva[1].imponibile, 0);
    EXPECT_DOUBLE_EQ(none.riepilogoiva[2].imponibile, 100);
}

TEST_F(FeeNote, TheSocialSecurityContributionBearsVatAndWithholding)
{
    // Fees 1000 at code 5: C.P. 2 % = 20, on which 22 % VAT and 20 % withholding.
    const ScomposizioneParcella s = scomponiparcella(rows(1000, 0, 0), {5, 5, 0}, rates, true,
                                                     settings);
    EXPECT_DOUBLE_EQ(s.previdenziale, 20);
    EXPECT_NEAR(s.ivaPrevidenziale, 4.4, 1e-9);
    EXPECT_DOUBLE_EQ(s.ritenuta, 204);
    EXPECT_DOUBLE_EQ(s.imponibileRitenuta, 1020);
    // Fees 1000, previdenziale 20 and integrativo 40. The 4 % is taken on the fees alone: on 1020
    // it would be 40.8 and the total 1060.8.
    EXPECT_DOUBLE_EQ(s.riepilogoiva[5].imponibile, 1060);
}

TEST_F(FeeNote, DescriptionsWrapAtTheLastBlankWithinFiftyCharacters)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string w10 = "abcdefghij";
    std::string long120;
    // Ends at exactly 120 characters: eleven words of 10 with ten blanks between them.
    while (vb::len(long120) < 120)
        long120 += (long120.empty() ? "" : " ") + w10;
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"  Consulenza  ", {"Consulenza"}},
        {std::string(50, 'x'), {std::string(50, 'x')}},
        {std::string(60, 'y'), {std::string(50, 'y'), std::string(10, 'y')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spezzadescrizione(c.text), c.lines) << c.text;
    const auto lines = spezzadescrizione(long120);
    // Four words take 43 characters and a fifth would reach 54, so the lines hold four, four and
    // three words.
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& l : lines) {
        EXPECT_LE(vb::len(l), 50);
        EXPECT_FALSE(l.starts_with(" "));
        EXPECT_FALSE(l.ends_with(" "));
    }
    // Joining the lines with one blank gives the text back, so a break drops its blank and nothing
    // else.
    EXPECT_EQ(lines[0] + " " + lines[1] + " " + lines[2], long120);
}

} // namespace
