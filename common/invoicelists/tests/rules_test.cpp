// The rules of the invoice lists and the schedules without their windows: the registration
// number boxes, the document amount, the open instalments of a document, the name prefix and
// the payment kind of a term.

#include "common/archives/code_tables.h"
#include "common/invoicelists/rules.h"
#include "common/invoicelists/schedule.h"
#include "common/printing/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::invoicelists::correggiNumeri;
using amb::invoicelists::rateAperte;
using amb::records::RecFattura;
using amb::records::RecFattura2;

// correggiNumeri rewrites both texts in place and returns the range to read. The two can differ:
// with "12" and an empty last number on a count of 10, the first box keeps "12" while the range is
// 10 to 10. With a count of 0 the range is 1 to 0, so a loop from primo to ultimo does nothing.
TEST(InvoiceNumberBoxes, AreCorrectedBeforeTheListIsBuilt)
{
    struct Case
    {
        std::string dal, al;
        long conteggio;
        std::string dalCorretto, alCorretto;
        long primo, ultimo;
    };
    const std::vector<Case> cases{
        {"0", "5", 10, "1", "5", 1, 5},
        {"-3", "5", 10, "1", "5", 1, 5},
        {"abc", "5", 10, "1", "5", 1, 5},
        {"2", "99", 10, "2", "10", 2, 10},
        // An empty last number takes the first: that registration only.
        {"4", "", 10, "4", "4", 4, 4},
        {"7", "3", 10, "7", "7", 7, 7},
        // A first number beyond the count lists the last registration.
        {"12", "", 10, "12", "10", 10, 10},
        // No document stored: nothing to read.
        {"1", "0", 0, "1", "0", 1, 0},
    };
    for (const Case& c : cases) {
        // Copies, because the call changes its arguments; the messages below still need the texts
        // as typed.
        std::string dal = c.dal, al = c.al;
        const auto range = correggiNumeri(dal, al, c.conteggio);
        EXPECT_EQ(dal, c.dalCorretto) << c.dal << " " << c.al;
        EXPECT_EQ(al, c.alCorretto) << c.dal << " " << c.al;
        EXPECT_EQ(range.primo, c.primo) << c.dal << " " << c.al;
        EXPECT_EQ(range.ultimo, c.ultimo) << c.dal << " " << c.al;
    }
}

// 1000 + 220 + 5 from the first record and 10 + 2.2 + 1 from the second make 1238.2. Indices 7 and
// 3 are the last lines of their records, so a sum that stops one line short fails here.
TEST(DocumentAmount, AddsTheTwelveVatLinesOfBothRecords)
{
    RecFattura f;
    RecFattura2 f2;
    f.imponibile[0] = 1000;
    f.imposta[0] = 220;
    f.esente[7] = 5;
    f2.imponibile[3] = 10;
    f2.imposta[3] = 2.2;
    f2.esente[0] = 1;
    EXPECT_DOUBLE_EQ(amb::records::importoDocumento(f, f2), 1238.2);
    // The field holds a kind of document, not a yes or no: FatturaPA must not turn the sign, while
    // 1 must.
    f.notacredito = static_cast<int16_t>(amb::records::TipoFattura::FatturaPA);
    EXPECT_FALSE(amb::records::notaCredito(f));
    f.notacredito = 1;
    EXPECT_TRUE(amb::records::notaCredito(f));
}

// One instalment as the cases write it, numbered from 1 across both records; put() spreads it over
// them.
struct Instalment
{
    int numero; // 1 .. 6
    std::string scadenza;
    double importo, pagato;
};

// Amounts in euro, as the demo company keeps them.
const amb::printing::Settings& euro()
{
    // Both objects are made once, at the first call, and live on, so the returned reference stays
    // good for every case. The installation comes first because the settings are built from it.
    static const vb::Installation install{"/nonexistent"};
    static const amb::printing::Settings settings(install, 0);
    return settings;
}

// Instalments 1 to 4 go to places 0 to 3 of the first record, 5 and 6 to places 0 and 1 of the
// second. A number outside 1 to 6 would write outside the arrays. Instalments that a case doesn't
// name keep the new record's own values.
void put(RecFattura& f, RecFattura2& f2, const std::vector<Instalment>& rate)
{
    // Set even where a case has no instalment 5 or 6: without this mark the second record's
    // instalments are not counted.
    f2.marcatore = amb::records::marcatoreFattura2;
    for (const Instalment& r : rate) {
        const size_t k = static_cast<size_t>(r.numero - 1);
        if (k < 4) {
            f.scadenza[k] = r.scadenza;
            f.rata[k] = r.importo;
            f.pagato[k] = r.pagato;
        } else {
            f2.scadenza[k - 4] = r.scadenza;
            f2.rata[k - 4] = r.importo;
            f2.pagato[k - 4] = r.pagato;
        }
    }
}

// Two levels are checked. A document whose collections reach its total lists nothing, whichever
// instalment took the money; otherwise each instalment is judged alone. With 100 and 100 due and
// 150 and 0 collected, 150 is below 200, so the document is open; the first has nothing left and
// the second is listed with its whole 100, not with the 50 the document still lacks.
TEST(OpenInstalments, FollowTheDocumentsAndTheInstalmentsCollections)
{
    struct Case
    {
        const char* what;
        std::vector<Instalment> rate;
        std::string dadata, adata;
        // Expected: instalment number and uncovered amount of each listed one.
        std::vector<std::pair<int, double>> aperte;
    };
    // The cent cases fix where rounding happens. 33.336 counts as 33.34, so 0.01 is left after
    // 33.33; 10.004 counts as 10.00 and nothing is left after 10. As binary numbers 1.10 + 2.20
    // comes out slightly above 3.30, so a comparison of the raw sums would leave that document
    // open and list its first instalment.
    const std::vector<Case> cases{
        {"100 and 100 collected 150 and 0: the second only",
         {{1, "01022024", 100, 150}, {2, "01032024", 100, 0}},
         "",
         "20241231",
         {{2, 100}}},
        {"collected 200 and 0 reach the total: nothing",
         {{1, "01022024", 100, 200}, {2, "01032024", 100, 0}},
         "",
         "20241231",
         {}},
        {"instalment 5 of the second record",
         {{1, "10012024", 20, 20}, {5, "10032024", 80, 0}},
         "",
         "20240331",
         {{5, 80}}},
        {"instalment 6 partly collected",
         {{6, "10042024", 80, 30}},
         "20240101",
         "20241231",
         {{6, 50}}},
        {"due on the upper bound: listed; the day after: not",
         {{1, "31032024", 10, 0}, {2, "01042024", 10, 0}},
         "",
         "20240331",
         {{1, 10}}},
        {"before the period's start: not listed",
         {{1, "31122023", 10, 0}, {2, "01012024", 10, 0}},
         "20240101",
         "20241231",
         {{2, 10}}},
        {"a blank due date counts as due when no start is set",
         {{1, "", 40, 0}},
         "",
         "20240101",
         {{1, 40}}},
        {"an amount beyond the cent collected to the cent: settled",
         {{1, "01022024", 100.004, 100}, {2, "01032024", 33.333333, 33.33}},
         "",
         "20241231",
         {}},
        {"the open rest at the cent: half a cent or more is open",
         {{1, "01022024", 33.336, 33.33}, {2, "01032024", 50.004, 0}, {3, "01042024", 10.004, 10}},
         "",
         "20241231",
         {{1, 0.01}, {2, 50}}},
        {"1,10 and 2,20 (above 3,30 as binary numbers) collected 3,30 on the second: settled",
         {{1, "01022024", 1.10, 0}, {2, "01032024", 2.20, 3.30}},
         "",
         "20241231",
         {}},
        {"an instalment not in use is never listed",
         {{1, "01012024", 0, 0}, {2, "01012024", 10, 0}},
         "",
         "20241231",
         {{2, 10}}},
    };
    for (const Case& c : cases) {
        RecFattura f;
        RecFattura2 f2;
        put(f, f2, c.rate);
        const auto aperte = rateAperte(euro(), f, f2, c.dadata, c.adata);
        // Has to stop the test on a mismatch: the loop below indexes the expected list by the size
        // of the actual one and could read past its end.
        ASSERT_EQ(aperte.size(), c.aperte.size()) << c.what;
        for (size_t k = 0; k < aperte.size(); ++k) {
            EXPECT_EQ(aperte[k].numero, c.aperte[k].first) << c.what;
            EXPECT_DOUBLE_EQ(aperte[k].scoperto, c.aperte[k].second) << c.what;
        }
    }
}

// The second document has a first instalment out of the period and a third within it, so the third
// must land in place 0: places follow the listed instalments, not their numbers. The third
// document lists nothing after one that listed something, and the last takes its instalment from
// the second record.
TEST(OpenInstalments, APassKeepingItsPlacesListsEachDocumentsOwnInstalments)
{
    // One vector kept from document to document, as the schedule's pass keeps it: a document
    // with fewer open instalments than the one before, and one whose instalments fall outside
    // the period, list only their own.
    struct Document
    {
        std::vector<Instalment> rate;
        std::vector<std::pair<int, std::string>> aperte; // number and due key
    };
    const std::vector<Document> documents{
        {{{1, "01022024", 10, 0}, {2, "01032024", 10, 0}, {5, "01042024", 10, 0}},
         {{1, "20240201"}, {2, "20240301"}, {5, "20240401"}}},
        {{{1, "01012023", 10, 0}, {3, "15052024", 10, 0}}, {{3, "20240515"}}},
        {{{1, "01012025", 10, 0}, {2, "01012023", 10, 0}}, {}},
        {{{6, "30062024", 10, 4}}, {{6, "20240630"}}},
    };
    // Declared outside the loop so that it carries over, while the two records are new for each
    // document.
    std::vector<amb::invoicelists::RataAperta> kept;
    for (size_t d = 0; d < documents.size(); ++d) {
        RecFattura f;
        RecFattura2 f2;
        put(f, f2, documents[d].rate);
        // The returned count says how many places belong to this document. The vector's size is no
        // substitute, as places beyond the count may still hold instalments of an earlier
        // document.
        const size_t count = rateAperte(euro(), f, f2, "20240101", "20241231", kept);
        ASSERT_EQ(count, documents[d].aperte.size()) << "document " << d;
        for (size_t k = 0; k < count; ++k) {
            EXPECT_EQ(kept[k].numero, documents[d].aperte[k].first) << "document " << d;
            EXPECT_EQ(kept[k].chiave, documents[d].aperte[k].second) << "document " << d;
            // The key is the due date turned round to sort as text, "01022024" to "20240201", and
            // must agree with the date kept beside it.
            EXPECT_EQ(amb::invoicelists::chiaveScadenza(kept[k].scadenza), kept[k].chiave);
        }
    }
}

TEST(OpenInstalments, NoneOfADeletedDocumentNorOfASecondRecordBeforeItsLayout)
{
    RecFattura f;
    RecFattura2 f2;
    put(f, f2, {{1, "01012024", 100, 0}, {5, "01022024", 80, 0}});
    EXPECT_DOUBLE_EQ(amb::records::instalmentSums(f, f2).due, 180);
    // A second record that predates its layout holds no instalments.
    f2.marcatore = 0;
    // Instalment 5 with its 80 is still in the record, but without the mark it is neither listed
    // nor summed: the amount due falls from 180 to 100.
    auto aperte = rateAperte(euro(), f, f2, "", "20241231");
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].numero, 1);
    EXPECT_DOUBLE_EQ(amb::records::instalmentSums(f, f2).due, 100);
    // The deleted flag outweighs the amounts: instalment 1 still has its 100 uncollected and yet
    // is not listed.
    f.eliminata = 1;
    EXPECT_TRUE(rateAperte(euro(), f, f2, "", "20241231").empty());
}

// Blanks around the typed prefix don't count, and the match needs no word boundary: " alfa " finds
// "ALFACOM". An empty prefix lets every name through, so an empty box doesn't filter.
TEST(NamePrefix, ComparesTheStartInCapitals)
{
    using amb::invoicelists::iniziaPer;
    EXPECT_TRUE(iniziaPer("Alfa Servizi", "alfa"));
    EXPECT_TRUE(iniziaPer("ALFACOM", " alfa "));
    EXPECT_FALSE(iniziaPer("Beta Alfa", "alfa"));
    EXPECT_TRUE(iniziaPer("Beta Alfa", ""));
}

// A round trip: formatRule writes the rule as the term's text, and modalitaTermine must read the
// same kind back from that text.
TEST(PaymentKind, IsTheKindOfTheTermsRule)
{
    using amb::archives::CodeTables;
    for (auto tipo : {amb::archives::TipoPagamento::Riba, amb::archives::TipoPagamento::Contanti,
                      amb::archives::TipoPagamento::Altro}) {
        amb::archives::PaymentRule rule;
        rule.tipo = tipo;
        // The kind is also kept as its digit, which works for kinds 0 to 9. Both fields have to
        // name the same kind.
        rule.tipoCarattere = static_cast<char>('0' + static_cast<int>(tipo));
        const amb::archives::PaymentTerm term{"Termine", CodeTables::formatRule(rule)};
        EXPECT_EQ(amb::invoicelists::modalitaTermine(term), static_cast<int>(tipo));
    }
}

} // namespace
