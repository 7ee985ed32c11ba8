// The VAT rules of one record: takings VAT, deductible shares, the period of an invoice by its
// registration date or by its collections and expiry, the December advance cut and the
// agricultural deduction.

#include "tax/ambiva/tests/ambiva_fixture.h"
#include "tax/ambiva/vat_rules.h"

#include "common/printing/settings.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <cstddef>
#include <string>
#include <utility>

namespace {

using ambtest::fattura;
using ambtest::Fattura;
using namespace ambiva;

class VatRules : public ambtest::InstallationTest
{
protected:
    VatRules() : settings(install(), 0) { settings.caricaconfig(); }
    amb::printing::Settings settings;
};

TEST(Takings, TheVatContainedInAnAmountIsWhatRemainsOfTheTaxableRoundedHalfUp)
{
    const struct
    {
        double importo, aliquota, iva;
    } cases[] = {
        {122.00, 22, 22.00},  {100.00, 22, 18.03}, {100.00, 10, 9.09},
        {1000.00, 10, 90.91}, {100.00, 0, 0},      {0, 22, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(scorporaiva(c.importo, c.aliquota), c.iva, 1e-9)
            << c.importo << " at " << c.aliquota;
}

TEST(Takings, ADayAddsTheVatOfItsEightLinesEachAtItsOwnCode)
{
    amb::records::RecCorrispettivo giorno;
    giorno.importo = {122, 110, 0, 0, 0, 0, 0, 500};
    PerCodice aliquote{};
    aliquote[1] = 22;
    aliquote[2] = 10; // code 8 has no rate: no VAT
    EXPECT_NEAR(ivaGiorno(giorno, aliquote), 32.00, 1e-9);
}

TEST_F(VatRules, EachSlotKeepsItsDeductiblePercentageRoundedToTheCent)
{
    PerCodice detr{};
    detr[1] = 40;
    detr[2] = 100;
    detr[10] = 50; // slot 10 lies in the second part
    Fattura f = fattura("20240305", 22.00, 1);
    f.h.imposta[1] = 10;
    f.h.imposta[2] = 5; // code 3: blank percentage, all non-deductible
    f.h2.imposta[1] = 3.33;
    EXPECT_NEAR(ivaNonDetraibile(settings, f.h, f.h2, detr), 13.20 + 0 + 5 + 1.66, 1e-9);
}

TEST_F(VatRules, AnImmediateInvoiceCountsInThePeriodOfItsRegistrationDateOnly)
{
    Detrforfettaria detr{};
    const PerCodice nessuna{};
    const struct
    {
        const char* data;
        int posizione;
        double anno;
        double iva;
    } cases[] = {
        {"20240315", 0, 2024, 100},                               // first quarter
        {"20240315", 7, 2024, 100},                               // March
        {"20240315", 18, 2024, 100},                              // the year
        {"20240401", 0, 2024, 0},                                 // the second quarter's
        {"20230315", 0, 2024, 0},                                 // another year
        {"20241220", 17, 2024, 100},                              // day 20 counts in the advance
        {"20241221", 17, 2024, 0},                                // day 21 does not
        {"20241221", 4, 2024, 0},    {"20241221", 16, 2024, 100}, // but in December
        {"20241221", 3, 2024, 100},                               // and in the fourth quarter
        {"20241125", 4, 2024, 100}, // the cut looks at the last month only
        {"        ", 18, 2024, 0},  // a blank date falls nowhere
        {"20240:15", 3, 2024, 0},   // ':' follows '9' but is no digit: the month reads as 0
        {"2024 315", 0, 2024, 100}, // a blank in the month: " 3" reads as March
    };
    for (const auto& c : cases) {
        const Fattura f = fattura(c.data, 100);
        EXPECT_EQ(ivaVendita(settings, f.h, f.h2, periodoDi(c.posizione, c.anno), nessuna, detr),
                  c.iva)
            << c.data << " position " << c.posizione;
    }
}

TEST_F(VatRules, DeletedDocumentsCountOnNeitherSide)
{
    Fattura f = fattura("20240215", 100);
    f.h.eliminata = 1;
    Detrforfettaria detr{};
    const Periodo q1 = periodoDi(0, 2024);
    EXPECT_EQ(ivaVendita(settings, f.h, f.h2, q1, {}, detr), 0);
    f.h.ivadifferita = "1";
    f.h2.ivacompetenza[0] = 100;
    f.h2.periodoiva[0] = "022024";
    EXPECT_EQ(ivaVendita(settings, f.h, f.h2, q1, {}, detr), 0);
    const QuotaAcquisto q = ivaAcquisto(settings, f.h, f.h2, q1, {});
    EXPECT_EQ(q.iva, 0);
    EXPECT_EQ(q.nondetraibile, 0);
}

// Only kind 1 is a credit note: an invoice issued as FatturaPA (kind 7) adds its VAT on both
// sides, in the settlement as in the registers.
TEST_F(VatRules, AFatturaPAInvoiceAddsItsVatAndOnlyKindOneSubtracts)
{
    Detrforfettaria detr{};
    const Periodo q1 = periodoDi(0, 2024);
    for (const auto& [kind, sign] : {std::pair{0, 1}, {7, 1}, {1, -1}}) {
        SCOPED_TRACE(kind);
        Fattura f = fattura("20240310", 22);
        f.h.notacredito = static_cast<int16_t>(kind);
        EXPECT_EQ(segno(f.h), sign);
        EXPECT_NEAR(ivaVendita(settings, f.h, f.h2, q1, {}, detr), 22 * sign, 1e-9);
        EXPECT_NEAR(ivaAcquisto(settings, f.h, f.h2, q1, {}).iva, 22 * sign, 1e-9);
    }
}

TEST_F(VatRules, ACreditNoteSubtractsItsVatAndItsNonDeductiblePart)
{
    Fattura f = ambtest::notaCredito("20240310", 22);
    PerCodice detr{};
    detr[1] = 40;
    const QuotaAcquisto q = ivaAcquisto(settings, f.h, f.h2, periodoDi(0, 2024), detr);
    EXPECT_NEAR(q.iva, -22, 1e-9);
    EXPECT_NEAR(q.nondetraibile, -13.20, 1e-9);
}

// A deferred invoice of 100 VAT issued `emissione` with collections {amount, "mmyyyy"}.
Fattura differita(const std::string& emissione, std::vector<std::pair<double, std::string>> quote,
                  const std::string& termine = "")
{
    Fattura f = fattura(emissione, 100);
    f.h.ivadifferita = "1";
    for (size_t j = 0; j < quote.size(); ++j) {
        f.h2.ivacompetenza[j] = quote[j].first;
        f.h2.periodoiva[j] = quote[j].second;
    }
    f.h2.termineiva = termine;
    return f;
}

TEST_F(VatRules, TheUnpaidRestOfADeferralCountsOnceInThePeriodOfItsExpiry)
{
    // Issued 15/03/2023, 40 of 100 collected in May 2023, no expiry set: it expires in March
    // 2024 and the rest of 60 falls there, not in the later settlements.
    const Fattura f = differita("20230315", {{40, "052023"}});
    Detrforfettaria detr{};
    const struct
    {
        int posizione;
        double anno;
        double iva;
    } cases[] = {
        {0, 2024, 60}, {7, 2024, 60}, {18, 2024, 60}, {6, 2024, 0},
        {1, 2024, 0},  {0, 2025, 0},  {18, 2025, 0},  {9, 2023, 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ivaVendita(settings, f.h, f.h2, periodoDi(c.posizione, c.anno), {}, detr), c.iva)
            << "position " << c.posizione << " of " << c.anno;
}

TEST_F(VatRules, ADeferralAddsItsCollectionsOfThePeriodAndNeverANegativeRest)
{
    Detrforfettaria detr{};
    const Periodo q2 = periodoDi(1, 2024);
    // Collections in the period count whatever the registration date; the December cut does
    // not apply to them.
    const Fattura f = differita("20231010", {{30, "042024"}, {25, "062024"}, {10, "072024"}});
    EXPECT_EQ(ivaVendita(settings, f.h, f.h2, q2, {}, detr), 55);
    const Fattura dic = differita("20240101", {{30, "122024"}}, "032026");
    EXPECT_EQ(ivaVendita(settings, dic.h, dic.h2, periodoDi(17, 2024), {}, detr), 30);
    // Collected more than its VAT and expiring in the period: no rest is taken off.
    const Fattura oltre = differita("20230401", {{120, "042024"}}, "042024");
    EXPECT_EQ(ivaVendita(settings, oltre.h, oltre.h2, q2, {}, detr), 120);
}

TEST_F(VatRules, ADeferredPurchaseTakesItsNonDeductibleShareInProportion)
{
    // VAT 100 at 50 % deductible, 40 paid in the period, 30 before, expiring in the period.
    const Fattura f = differita("20230315", {{40, "022024"}, {30, "112023"}}, "032024");
    PerCodice detr{};
    detr[1] = 50;
    const QuotaAcquisto q = ivaAcquisto(settings, f.h, f.h2, periodoDi(0, 2024), detr);
    EXPECT_NEAR(q.iva, 70, 1e-9);
    EXPECT_NEAR(q.nondetraibile, 35.00, 1e-9);
    // Wholly deductible: nothing non-deductible.
    detr[1] = 100;
    EXPECT_EQ(ivaAcquisto(settings, f.h, f.h2, periodoDi(0, 2024), detr).nondetraibile, 0);
}

TEST_F(VatRules, AnOlderSecondPartCountsWithItsHeaderAloneAndExpiresByItsIssueDate)
{
    Fattura f = differita("20230315", {{40, "032024"}}, "122024");
    f.h2.marcatore = 0;
    f.h2.imposta[0] = 50; // slot 9
    azzerafattura2(f.h2);
    EXPECT_EQ(f.h2.marcatore, amb::records::marcatoreFattura2);
    EXPECT_EQ(f.h2.imposta[0], 0);
    EXPECT_EQ(f.h2.ivacompetenza[0], 0);
    EXPECT_EQ(f.h2.termineiva, "");
    Detrforfettaria detr{};
    // No collections any more, and the expiry falls back on March 2024: the whole 100.
    EXPECT_EQ(ivaVendita(settings, f.h, f.h2, periodoDi(0, 2024), {}, detr), 100);
}

TEST_F(VatRules, TheAgriculturalDeductionIsKeptPerCodeAlsoPastTheTwentiethOfDecember)
{
    PerCodice agr{};
    agr[2] = 4;
    Fattura f = fattura("20241222", 100, 2, 1000);
    f.h.imponibile[0] = 500; // code 1 has no flat rate
    Detrforfettaria detr{};
    EXPECT_EQ(ivaVendita(settings, f.h, f.h2, periodoDi(accontoMensile, 2024), agr, detr), 0);
    EXPECT_NEAR(detr[2].imponibile, 1000, 1e-9);
    EXPECT_NEAR(detr[2].iva, 40.00, 1e-9);
    EXPECT_EQ(detr[1].iva, 0);
    const Fattura nota = ambtest::notaCredito("20241201", 0);
    Fattura n2 = nota;
    n2.h.imponibile[1] = 250;
    ivaVendita(settings, n2.h, n2.h2, periodoDi(accontoMensile, 2024), agr, detr);
    EXPECT_NEAR(detr[2].imponibile, 750, 1e-9);
    EXPECT_NEAR(detr[2].iva, 30.00, 1e-9);
}

TEST(StoredText, ValOfAPartReadsDigitsInPlaceAndAnythingElseAsValDoes)
{
    const struct
    {
        const char* text;
        int start, length;
    } cases[] = {{"20240315", 1, 4},
                 {"20240315", 5, 2},
                 {"20240315", 7, 4},
                 {"0012", 1, 4},
                 {" 3", 1, 2},
                 {"12x4", 1, 4},
                 {"-5", 1, 2},
                 {"", 1, 4},
                 {"2024", 6, 2},
                 {"1", 1, 1},
                 // Pieces cut by characters where a letter before them takes two bytes.
                 {"\xc3\xa8 12", 2, 3},
                 {"\xc3\xa8\x31\x32 4", 2, 4},
                 {" 1\xc3\xa8", 1, 3},
                 {"  7  ", 2, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(valDi(c.text, c.start, c.length), vb::val(vb::mid(c.text, c.start, c.length)))
            << c.text << " " << c.start << " " << c.length;
}

TEST_F(VatRules, TheMembersAScanDecodesGiveTheRulesWhatTheWholeRecordsGive)
{
    Fattura deferred = fattura("20240110", 50, 9, 200);
    deferred.h.ivadifferita = "1";
    deferred.h.dataemissione = "20230305";
    deferred.h2.ivacompetenza[0] = 20;
    deferred.h2.periodoiva[0] = "022024";
    deferred.h2.termineiva = "032024";
    Fattura older = deferred;
    older.h2.marcatore = 0;
    Fattura credit = fattura("20240220", 30, 2, 100);
    credit.h.notacredito = 1;
    Fattura cut = fattura("20241225", 40, 1, 150);
    Fattura deleted = fattura("20240115", 70);
    deleted.h.eliminata = 1;
    const std::vector<Fattura> invoices = {deferred, fattura("20240115", 22, 1, 100), older,
                                           credit,   cut,                           deleted,
                                           Fattura{}};
    PerCodice forfettarie{};
    forfettarie[1] = 4;
    forfettarie[9] = 2;
    PerCodice detraibilita{};
    detraibilita[1] = 40;
    detraibilita[9] = 50;
    amb::records::RecFattura h;
    amb::records::RecFattura2 h2;
    for (int posizione : {0, 5, 6, 7, accontoMensile, annuale}) {
        const Periodo p = periodoDi(posizione, 2024);
        Detrforfettaria whole{}, scanned{};
        // Whole records, and records cut short as the last of a file that ends early is read
        // (the header within its VAT, the second part within its deferred months).
        for (const auto& [keepH, keep2] : {std::pair{std::string::npos, std::string::npos},
                                           std::pair{std::size_t{200}, std::size_t{320}}})
            for (const Fattura& f : invoices) {
                const bool empty = f.h.dataregistrazione.empty();
                const std::string bh =
                    empty ? std::string() : vb::encodeRecord(f.h).substr(0, keepH);
                const std::string b2 =
                    empty ? std::string() : vb::encodeRecord(f.h2).substr(0, keep2);
                auto wh = vb::decodeRecord<amb::records::RecFattura>(bh);
                auto w2 = vb::decodeRecord<amb::records::RecFattura2>(b2);
                if (empty)
                    wh = {}, w2 = {};
                azzerafattura2(w2);
                membriTestata(bh, h);
                membriSeconda(b2, h, h2);
                azzerafattura2(h2);
                const std::string what = std::to_string(posizione) + " " + f.h.dataregistrazione +
                                         " " + std::to_string(bh.size()) + " " +
                                         std::to_string(b2.size());
                EXPECT_EQ(ivaVendita(settings, h, h2, p, forfettarie, scanned),
                          ivaVendita(settings, wh, w2, p, forfettarie, whole))
                    << what;
                const QuotaAcquisto a = ivaAcquisto(settings, h, h2, p, detraibilita);
                const QuotaAcquisto b = ivaAcquisto(settings, wh, w2, p, detraibilita);
                EXPECT_EQ(a.iva, b.iva) << what;
                EXPECT_EQ(a.nondetraibile, b.nondetraibile) << what;
                // The pass's two steps: the header judged once, then its figures.
                const ContoPeriodo c = contoNelPeriodo(h, p);
                EXPECT_EQ(contaNelPeriodo(c, true), contaNelPeriodo(wh, p, true)) << what;
                EXPECT_EQ(contaNelPeriodo(c, false), contaNelPeriodo(wh, p, false)) << what;
                Detrforfettaria unused{};
                EXPECT_EQ(ivaVendita(settings, h, h2, p, c, forfettarie, unused),
                          ivaVendita(settings, wh, w2, p, forfettarie, unused))
                    << what;
                const QuotaAcquisto d = ivaAcquisto(settings, h, h2, p, c, detraibilita);
                EXPECT_EQ(d.iva, b.iva) << what;
                EXPECT_EQ(d.nondetraibile, b.nondetraibile) << what;
            }
        for (size_t k = 1; k <= 16; ++k) {
            EXPECT_EQ(scanned[k].imponibile, whole[k].imponibile) << posizione << " code " << k;
            EXPECT_EQ(scanned[k].iva, whole[k].iva) << posizione << " code " << k;
        }
    }
}

} // namespace
