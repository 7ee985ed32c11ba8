// What the report windows list, from blocks held in memory: the values, the filters and
// ranges, the order of the rows, and deleted documents left out.

#include "common/docreports/collectors.h"

#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using amb::docreports::Blocco;
using amb::docreports::Intervallo;
using amb::docreports::Riga;
using amb::docreports::RigaBlocco;

// Fixture that keeps documents, customer names and articles in maps. A test fills them, passes
// leggi(), fonti() and settings to a collector, then compares the cells of the rows returned.
// googletest builds a new fixture for each test, so blocks, read counts and changed settings do
// not pass from one test to the next, but cases looped inside one test do share them.
class Collectors : public ambtest::InstallationTest
{
protected:
    // Runs before the test's body, so a test that writes an item of settings.config afterwards, as
    // the valuations do with item 1, overrides what was loaded here.
    void SetUp() override { settings.caricaconfig(); }

    // Document n of customer `cliente` with the given lines (records 1 ..).
    Blocco& documento(long n, int16_t cliente, std::vector<RigaBlocco> linee,
                      const std::string& descrizione = "DESCRIZIONE")
    {
        // The block is built whole and then copied into the map, so calling again with the same
        // number replaces the earlier document entirely, its marks included.
        Blocco b;
        b.letto = true;
        b.descrizione = descrizione;
        // 201 elements let record k sit at index k, with element 0 unused as Blocco lays down.
        b.righe.resize(201);
        // All 200 records get a number, date, counterparty and due date, even those past the given
        // lines. An empty record therefore differs from a line only in its blank text and zero
        // amounts, and that is what the collectors have to tell apart. Lines given beyond the
        // 200th would be dropped.
        for (size_t k = 1; k <= 200; ++k) {
            RigaBlocco& l = b.righe[k];
            l.numero = std::to_string(n);
            l.data = "20240305";
            l.controparte = cliente;
            l.scadenza = "20240430";
            if (k <= linee.size()) {
                // Only the members copied here are taken from a given line. Its numero, data,
                // descrizione2 and testo are ignored, so a test that needs them sets them on the
                // block returned.
                const RigaBlocco& d = linee[k - 1];
                l.articolo = d.articolo;
                l.descrizione = d.descrizione;
                l.quantita = d.quantita;
                l.prezzo = d.prezzo;
                l.sconto1 = d.sconto1;
                l.sconto2 = d.sconto2;
                l.codiceiva = d.codiceiva;
                l.evaso = d.evaso;
                // An empty due date keeps the default of 30 April 2024, on which the quote
                // schedule's cutoffs rely.
                if (!d.scadenza.empty())
                    l.scadenza = d.scadenza;
                // 0 stands for the document's own customer; another number makes the record name
                // someone else, which quotes and orders treat differently.
                if (d.controparte != 0)
                    l.controparte = d.controparte;
            }
        }
        // The reference points into the map, so a test can still mark the document deleted, closed
        // or VAT included after storing it. std::map keeps it valid while other documents are
        // added, but blocchi.clear() ends it.
        return blocchi[n] = b;
    }
    // A quote line. The VAT code defaults to 1, and the due date and counterparty stay unset so
    // that documento fills in its own.
    static RigaBlocco linea(const std::string& d, double q, double p, int16_t s1 = 0,
                            int16_t s2 = 0, int16_t articolo = 0, int16_t iva = 1)
    {
        RigaBlocco l;
        l.descrizione = d;
        l.quantita = q;
        l.prezzo = p;
        l.sconto1 = s1;
        l.sconto2 = s2;
        l.articolo = articolo;
        l.codiceiva = iva;
        return l;
    }
    // An order line: ordered `q`, fulfilled `e`, due `scadenza` (the block's default when
    // empty).
    static RigaBlocco riga(const std::string& d, double q, double e, double p = 0,
                           const std::string& scadenza = "", int16_t articolo = 0)
    {
        // Discounts are passed as 0 to reach the article argument; a test that wants discounts on
        // an order line sets them on the result.
        RigaBlocco l = linea(d, q, p, 0, 0, articolo);
        l.evaso = e;
        l.scadenza = scadenza;
        return l;
    }
    // Compares cells after trimming, so padding is not checked here. Only as many cells as the
    // expected row names are read: extra cells in a row go unnoticed, and a row must have at least
    // that many.
    static void expectRows(const std::vector<Riga>& rows,
                           const std::vector<std::vector<std::string>>& expected)
    {
        // A failed ASSERT leaves this helper only, which avoids indexing past the shorter list;
        // the calling test goes on with its next statement.
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t c = 0; c < expected[i].size(); ++c)
                EXPECT_EQ(vb::trim(rows[i][c]), expected[i][c]) << i << " " << c;
    }
    // Takes a number and returns a block, so it becomes a LettoreBlocchi through the constructor
    // for whole blocks. The collectors then receive every member of every record, whatever their
    // Lettura asks for.
    amb::docreports::LettoreBlocchi leggi()
    {
        return [this](long n) {
            // Counted before the lookup, so a request for a number not stored is counted as well.
            // The card tests check these counts to see that a block is not read again for each
            // customer.
            ++letture[n];
            auto it = blocchi.find(n);
            // A number not stored gives a default Blocco with letto false, as a real reader does
            // past the last document. Tests can thus ask for ranges wider than what they stored.
            return it == blocchi.end() ? Blocco{} : it->second;
        };
    }
    amb::docreports::Fonti fonti()
    {
        amb::docreports::Fonti f;
        // A customer missing from the names gives an empty string, which the valuations show as an
        // empty cell without dropping the document.
        f.nomeControparte = [this](long n) {
            auto it = nomi.find(n);
            return it == nomi.end() ? std::string() : it->second;
        };
        // Indexing the map creates an empty record for a number it lacks, so the reference
        // returned is valid for any n. That also enlarges the map, and with it the count a later
        // fonti() would report.
        f.articolo = [this](long n) -> const amb::records::RecArticolo& { return articoli[n]; };
        // The count is the map's size at the moment of the call, so articles are to be stored
        // before fonti() is called and numbered from 1 without gaps. With article 1 alone, article
        // 7 lies past the count.
        f.articoli = static_cast<long>(articoli.size());
        return f;
    }

    amb::printing::Settings settings{install(), 0};
    std::map<long, Blocco> blocchi;
    std::map<long, int> letture;
    std::map<long, std::string> nomi{{1, "ROSSI MARIO"}, {2, "BIANCHI SRL"}};
    std::map<long, amb::records::RecArticolo> articoli;
};

TEST_F(Collectors, ValuationRowValuesTable)
{
    // Rates are found by VAT code: code 1 is 22, code 2 is 10, and element 0 is unused. Code 13
    // has no entry here, so its price is left as it is even when VAT is included.
    const amb::docreports::AliquoteIva aliquote{"", "22", "10"};
    struct Case
    {
        // Worked values: 10 less 10% is 9, less 5% is 8,55, and three of them make 25,65. With VAT
        // included, 25,65 / 1,22 gives 21,02, and 100 at code 2 gives 100 / 1,10 = 90,91. A
        // quantity of 0 or -9999 values the line at one unit's price, while -2 is a true quantity
        // and gives -20,00. In lire 25,65 is rounded to 26.
        const char* what;
        double q, p;
        int16_t s1, s2, iva;
        int16_t scorporo;
        bool lire;
        const char* value;
    } cases[] = {
        {"discounts", 3, 10, 10, 5, 1, 0, false, "25,65"},
        {"VAT included", 3, 10, 10, 5, 1, 1, false, "21,02"},
        {"exemption code stays", 3, 10, 10, 5, 13, 1, false, "25,65"},
        {"code 2 at its own rate", 1, 100, 0, 0, 2, 1, false, "90,91"},
        {"no quantity", 0, 10, 0, 0, 1, 0, false, "10,00"},
        {"no-quantity mark", -9999, 10, 0, 0, 1, 0, false, "10,00"},
        {"negative", -2, 10, 0, 0, 1, 0, false, "-20,00"},
        {"lire", 3, 10, 10, 5, 1, 0, true, "26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Item 1 chooses the currency of the amounts: "0" for lire without decimals, "1" for two
        // decimals. It is set in each case because the previous case's choice would otherwise
        // remain.
        settings.config[1] = c.lire ? "0" : "1";
        blocchi.clear();
        documento(1, 1, {linea("RIGA", c.q, c.p, c.s1, c.s2, 0, c.iva)}).scorporo = c.scorporo;
        const std::vector<Riga> rows = amb::docreports::valorizzapreventivi(
            leggi(), {"1", "1"}, 0, aliquote, fonti(), settings);
        // One row for the document and one for the total. With a single document the two amounts
        // must be equal.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][4], c.value);
        EXPECT_EQ(rows[0][3], "ROSSI MARIO");
        EXPECT_EQ(rows[0][8], "1");
        EXPECT_EQ(rows[1][2], "Importo complessivo");
        EXPECT_EQ(rows[1][4], c.value);
    }
}

TEST_F(Collectors, ValuationFiltersSkipsZeroAndDeletedAndTotalsTheRest)
{
    // The values are 100 + 100 = 200, then 30, 0, 40 in a deleted quote, and -50. Quote 3 has no
    // row because it comes to zero, while the negative quote 5 is listed and lowers the total.
    documento(1, 1, {linea("A", 1, 100), linea("B", 2, 50)});
    documento(2, 2, {linea("C", 1, 30)}).chiuso = 1;
    documento(3, 1, {linea("SOLO TESTO", 0, 0)});
    documento(4, 9, {linea("D", 1, 40)}).eliminato = 1;
    documento(5, 9, {linea("E", 1, -50)});
    struct Case
    {
        int filtro;
        std::vector<std::string> numbers;
        // All quotes: 200 + 30 - 50 = 180. Open ones, filter 1: 200 - 50 = 150. Accepted ones,
        // filter 2: 30. Filter -1, no item chosen, leaves the total cell empty, not "0,00".
        const char* total;
    } cases[] = {{0, {"1", "2", "5"}, "180,00"},
                 {1, {"1", "5"}, "150,00"},
                 {2, {"2"}, "30,00"},
                 {-1, {}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filtro);
        // The range 0 to 9 runs past both ends of the five stored quotes, so numbers without a
        // document must add no row.
        const auto rows = amb::docreports::valorizzapreventivi(leggi(), {"0", "9"}, c.filtro, {},
                                                               fonti(), settings);
        // The extra row is the total, present even when no quote passes the filter.
        ASSERT_EQ(rows.size(), c.numbers.size() + 1);
        for (size_t i = 0; i < c.numbers.size(); ++i)
            EXPECT_EQ(rows[i][8], c.numbers[i]);
        EXPECT_EQ(rows.back()[4], c.total);
    }
    // A customer outside the names gives an empty cell; the range end below the start: only
    // the total row.
    EXPECT_EQ(
        amb::docreports::valorizzapreventivi(leggi(), {"5", "5"}, 0, {}, fonti(), settings)[0][3],
        "");
    // The filter accepts every quote here, so the single row comes from the reversed range alone.
    EXPECT_EQ(
        amb::docreports::valorizzapreventivi(leggi(), {"3", "1"}, 0, {}, fonti(), settings).size(),
        1u);
}

TEST_F(Collectors, ScheduleListsOpenQuotesExpiredByTheDate)
{
    // Line B has a description but no quantity or price, and still counts as a line; its amounts
    // must come out blank, not as zeros.
    documento(1, 1, {linea("A", 0.5, 10), linea("B", 0, 0), linea("C", 2, 0)});
    documento(2, 2, {linea("ACCETTATO", 1, 1)}).chiuso = 1;
    documento(3, 2, {linea("ELIMINATO", 1, 1)}).eliminato = 1;
    // The first record has a quantity and a price but no description, so it is not listed. This
    // keeps quote 4 out of the summary, which looks at the first record, while the detail starts
    // from its second.
    documento(4, 2, {linea("", 1, 1), linea("SECONDA", 1, 1)});
    // The quotes expire on 30 April 2024. A cutoff on that same day lists them and one a day
    // earlier does not, so the cutoff day itself is included.
    for (const char* cutoff : {"20240430", "20240429"}) {
        SCOPED_TRACE(cutoff);
        const bool due = std::string(cutoff) == "20240430";
        const auto summary = amb::docreports::caricascadpreventivi(leggi(), {"1", "4"}, cutoff,
                                                                   false, fonti(), settings);
        ASSERT_EQ(summary.size(), due ? 1u : 0u);
        const auto detail = amb::docreports::caricascadpreventivi(leggi(), {"1", "4"}, cutoff, true,
                                                                  fonti(), settings);
        // Three lines of quote 1 and one of quote 4; the accepted and the deleted quote add none.
        ASSERT_EQ(detail.size(), due ? 4u : 0u);
        if (!due)
            continue;
        EXPECT_EQ(summary[0][0], "1");
        EXPECT_EQ(summary[0][1], "05/03/2024");
        EXPECT_EQ(summary[0][3], "30/04/2024");
        EXPECT_EQ(summary[0][4], "ROSSI MARIO");
        EXPECT_EQ(summary[0][5], "");
        // Three lines of quote 1, the header cells on the first; quote 4 from its second.
        EXPECT_EQ(detail[0][6], "0,50");
        EXPECT_EQ(detail[0][7], "10,00");
        EXPECT_EQ(detail[1][0], "");
        EXPECT_EQ(detail[1][6], "");
        EXPECT_EQ(detail[1][7], "");
        EXPECT_EQ(detail[2][8], "3");
        EXPECT_EQ(detail[3][0], "4");
        EXPECT_EQ(detail[3][8], "602");
        // Compared without trimming: the first part of the description is filled to 40 characters
        // and the second to 10, although the fixture stores them unpadded.
        EXPECT_EQ(detail[3][5], "SECONDA" + std::string(33, ' ') + std::string(10, ' '));
    }
}

TEST_F(Collectors, ListInSummaryAndLineByLineWithTheFilters)
{
    amb::records::RecArticolo a;
    // Stored with trailing blanks on purpose: the article cell must show the code trimmed.
    a.codice = "A001           ";
    a.descrizione = "VITI";
    articoli[1] = a;
    documento(1, 1, {linea("VITI", 2, 10, 0, 0, 1), linea("TESTO", 0, 0)});
    // Quote 2 has a blank first description, so it is missing from the summary and appears in the
    // detail from its second line, which then carries the number.
    documento(2, 2, {linea("", 1, 1), linea("SOLO SECONDA", 1, 1)}).chiuso = 1;
    documento(3, 2, {linea("ELIMINATO", 1, 1)}).eliminato = 1;
    struct Case
    {
        int filtro;
        bool analitico;
        // An empty string marks a further line of the same quote, as the number is written only on
        // the first line shown.
        std::vector<std::string> first; // column 0 of each row
    } cases[] = {
        {0, false, {"1"}},
        {0, true, {"1", "", "2"}},
        {1, true, {"1", ""}},
        {2, true, {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.filtro) + (c.analitico ? " analitico" : ""));
        const auto rows = amb::docreports::caricaelenco(leggi(), {"1", "9"}, c.filtro, c.analitico,
                                                        fonti(), settings);
        ASSERT_EQ(rows.size(), c.first.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i][0], c.first[i]);
        if (c.analitico && c.filtro < 2) {
            // The cell is the trimmed code, a blank and the description filled to 40 characters: 4
            // + 1 + 40 = 45, hence 36 blanks after the 9 characters of "A001 VITI".
            EXPECT_EQ(rows[0][4], "A001 VITI" + std::string(36, ' '));
            EXPECT_EQ(rows[0][5], "2,00");
            EXPECT_EQ(rows[1][5], "");
        }
    }
}

TEST_F(Collectors, CustomerCardsReadEachBlockOnceAndGroupByCustomerInIndexOrder)
{
    // Net price 100 less 10% and 5% is 85,50, and two make 171. The line without quantity counts
    // once at its net 9,00. With the 5,00 from quote 3 the card's total is 185,00, although the
    // price column shows only unit prices.
    documento(1, 1,
              {linea("PREZZO NETTO", 2, 100, 10, 5), linea("SOLO DESCRIZIONE", 0, 0),
               linea("SENZA QUANTITA", 0, 10, 10, 0)});
    documento(2, 2, {linea("ALTRO", 1, 20)});
    // A line naming another customer goes under the customer it names.
    RigaBlocco altrui = linea("DI ROSSI", 1, 5);
    // For quotes the customer named by the record itself decides the card, so this line leaves
    // quote 3's customer and appears under ROSSI MARIO with the quote's header repeated.
    altrui.controparte = 1;
    documento(3, 2, {linea("ANCORA", 1, 30), altrui});
    documento(4, 1, {linea("ELIMINATO", 1, 1)}).eliminato = 1;
    // The order of this list, not the record numbers, is the order of the cards. The flag true
    // marks a deleted customer, who gets no card.
    const std::vector<amb::docreports::Controparte> ordine{
        {2, "BIANCHI SRL", false}, {3, "CANCELLATO", true}, {1, "ROSSI MARIO", false}};
    const auto rows = amb::docreports::caricaschedecli(
        leggi(), {"1", "4"}, ordine, amb::report::NameRange::of("", ""), fonti(), settings);
    // Quotes 1 to 4 feed the cards of two customers yet are read once each, the deleted one
    // included. The check has to come before the calls further down, which raise the counts.
    for (long n = 1; n <= 4; ++n)
        EXPECT_EQ(letture[n], 1) << n;
    const std::vector<std::vector<std::string>> expected = {
        {"BIANCHI SRL", "2", "05/03/2024", "DESCRIZIONE", "ALTRO", "1,00", "20,00"},
        {"", "3", "05/03/2024", "DESCRIZIONE", "ANCORA", "1,00", "30,00"},
        {"", "", "", "Totale", "", "", "50,00"},
        {"", "", "", "", "", "", ""},
        {"ROSSI MARIO", "1", "05/03/2024", "DESCRIZIONE", "PREZZO NETTO", "2,00", "85,50"},
        {"", "", "", "", "SOLO DESCRIZIONE", "", ""},
        {"", "", "", "", "SENZA QUANTITA", "", "9,00"},
        {"", "3", "05/03/2024", "DESCRIZIONE", "DI ROSSI", "1,00", "5,00"},
        {"", "", "", "Totale", "", "", "185,00"},
        {"", "", "", "", "", "", ""},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7u);
        for (size_t c = 0; c < 7; ++c)
            EXPECT_EQ(vb::trim(rows[i][c]), expected[i][c]) << i << " " << c;
    }
    // Name bounds: whole names compared in capitals; a bound that is a name's start ends
    // before it.
    struct Case
    {
        const char* from;
        const char* to;
        // The card of BIANCHI SRL takes 4 rows and that of ROSSI MARIO 6, each including its total
        // and a blank row, so the row count tells which cards were listed. "ROSSI" as upper bound
        // leaves out "ROSSI MARIO", which sorts after it.
        size_t rows;
    } cases[] = {{"bianchi srl", "bianchi srl", 4}, {"", "ROSSI", 4}, {"C", "", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "/" + c.to);
        EXPECT_EQ(amb::docreports::caricaschedecli(leggi(), {"1", "4"}, ordine,
                                                   amb::report::NameRange::of(c.from, c.to),
                                                   fonti(), settings)
                      .size(),
                  c.rows);
    }
}

TEST_F(Collectors, ArticleCardsFiltersAndRanges)
{
    // Stores article n with only the members the filters and the article cell read.
    auto article = [&](long n, const char* code, const char* description, const char* supplier,
                       const char* category) {
        amb::records::RecArticolo a;
        a.codice = code;
        a.descrizione = description;
        a.codfornitore2 = supplier;
        a.categoria = category;
        articoli[n] = a;
    };
    article(1, "AZZ", "VITE M6", "ABX", "2");
    article(2, "B1", "VITE M8", "XAB", "");
    article(3, "A10", " VITE", "", "0");
    amb::records::RecArticolo deleted;
    // The code A5 falls between A and B, so only the deleted mark can keep this article out of
    // that case.
    deleted.codice = "A5";
    deleted.eliminato = 1;
    articoli[4] = deleted;
    // Each quote has one line for each of the four articles. The second has neither quantity nor
    // price and must still give article 2 a card.
    for (long n = 1; n <= 10; ++n)
        documento(n, 1,
                  {linea("RIGA", 2, 100, 10, 5, 1), linea("RIGA", 0, 0, 0, 0, 2),
                   linea("RIGA", 1, 1, 0, 0, 3), linea("RIGA", 1, 1, 0, 0, 4)});
    // Index order, deliberately different from record order: the results must follow 3, 1, 2.
    const std::vector<long> ordine{3, 4, 1, 2};
    struct Case
    {
        const char* what;
        const char* from;
        const char* to;
        const char* supplier;
        const char* description;
        // 0 applies no category filter; item k stands for the stored category k - 1. Item 3 finds
        // the "2" of article 1, and item 1 finds both "0" and an empty category, articles 3 and 2.
        int category;
        // The supplier and description filters match from the first character, ignoring case: "ab"
        // finds ABX and not XAB, and "vite" misses " VITE" with its leading blank. Code B1 sorts
        // after the bound B and is left out.
        std::vector<long> articles; // in the order listed
    } cases[] = {
        {"all but the deleted", "", "", "", "", 0, {3, 1, 2}},
        {"A to B", "a", "B", "", "", 0, {3, 1}},
        {"supplier ab", "", "", "ab", "", 0, {1}},
        {"category item 3", "", "", "", "", 3, {1}},
        {"category item 1", "", "", "", "", 1, {3, 2}},
        {"description vite", "", "", "", "vite", 0, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto filtro = amb::docreports::FiltroArticoli::of(c.from, c.to, c.supplier,
                                                                c.description, c.category);
        // With the range held to quote 3, each article has exactly one line.
        const auto rows = amb::docreports::caricaschedeart(leggi(), {"3", "3"}, ordine, filtro,
                                                           fonti(), settings);
        // Three rows for each article: the line, the total and a blank one. The article's number
        // therefore stands in column 8 of every third row.
        ASSERT_EQ(rows.size(), 3 * c.articles.size());
        for (size_t i = 0; i < c.articles.size(); ++i)
            EXPECT_EQ(rows[3 * i][8], std::to_string(c.articles[i]));
    }
    // 100 at 10 + 5: 85,50 net; 2 of them come to 171.
    const auto all = amb::docreports::FiltroArticoli::of("AZZ", "AZZ", "", "", 0);
    const auto rows =
        amb::docreports::caricaschedeart(leggi(), {"3", "3"}, ordine, all, fonti(), settings);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "AZZ VITE M6");
    EXPECT_EQ(rows[0][4], "ROSSI MARIO");
    EXPECT_EQ(rows[0][5], "2,00");
    EXPECT_EQ(rows[0][6], "85,50");
    EXPECT_EQ(rows[1][3], "Totale");
    EXPECT_EQ(rows[1][6], "171,00");
    // A separating row is nine empty cells, compared whole, so its width is checked too.
    EXPECT_EQ(rows[2], Riga(9));

    // The range as the cards take it, with 10 quotes stored.
    struct Range
    {
        const char* from;
        const char* to;
        const char* start;
        const char* end;
    } ranges[] = {{"5", "3", "3", "3"}, {"50", "20", "10", "10"}, {"0", "4", "1", "4"}};
    // Both bounds are brought within 1 to 10, and a start above the end is lowered to it: 5 to 3
    // becomes 3 to 3, 50 to 20 becomes 10 to 10, and 0 to 4 becomes 1 to 4.
    for (const Range& r : ranges) {
        SCOPED_TRACE(std::string(r.from) + "/" + r.to);
        const Intervallo i = amb::docreports::intervalloSchede({r.from, r.to}, 10);
        EXPECT_EQ(i.inizio, r.start);
        EXPECT_EQ(i.fine, r.end);
    }
}

TEST_F(Collectors, OrderValuationOrderedOutstandingAndFulfilledTable)
{
    struct Case
    {
        const char* what;
        double q, e, p;
        int16_t s1, s2;
        bool lire;
        // Indexed by the filter. For 4 ordered and 1 fulfilled at 10 they are 4 * 10, (4 - 1) * 10
        // and 1 * 10. A line without quantity counts as one unit to fulfil. With 2 ordered and 3
        // fulfilled the outstanding value would be -10, and the order gets no row.
        std::array<const char*, 3> values; // all, to fulfil, fulfilled; "" no order row
    } cases[] = {
        {"part fulfilled", 4, 1, 10, 0, 0, false, {"40,00", "30,00", "10,00"}},
        {"fulfilled with discounts", 3, 3, 10, 10, 5, false, {"25,65", "", "25,65"}},
        {"no quantity", 0, 0, 10, 0, 0, false, {"10,00", "10,00", ""}},
        {"no-quantity mark", -9999, 0, 10, 0, 0, false, {"10,00", "10,00", ""}},
        {"fulfilled beyond", 2, 3, 10, 0, 0, false, {"20,00", "", "30,00"}},
        {"lire", 3, 0, 10, 10, 5, true, {"26", "26", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.config[1] = c.lire ? "0" : "1";
        blocchi.clear();
        RigaBlocco l = riga("RIGA", c.q, c.e, c.p);
        l.sconto1 = c.s1;
        l.sconto2 = c.s2;
        documento(1, 1, {l});
        for (int filtro = 0; filtro < 3; ++filtro) {
            SCOPED_TRACE(filtro);
            const std::string value = c.values[static_cast<size_t>(filtro)];
            const auto rows = amb::docreports::valorizzaordini(leggi(), {"1", "1"}, filtro,
                                                               fonti(), settings);
            // When the order has no value under the filter only the total row remains, and its
            // amount is empty as well.
            ASSERT_EQ(rows.size(), value.empty() ? 1u : 2u);
            EXPECT_EQ(rows.back()[2], "Importo complessivo");
            EXPECT_EQ(rows.back()[4], value);
            if (!value.empty()) {
                EXPECT_EQ(rows[0][4], value);
                EXPECT_EQ(rows[0][8], "1");
            }
        }
    }
}

TEST_F(Collectors, OrderValuationSumsPerOrderAndLeavesDeletedOut)
{
    // Within an order a line fulfilled beyond its quantity offsets one still open.
    documento(1, 1, {riga("APERTA", 2, 0, 10), riga("OLTRE", 1, 2, 10)});
    // Customer 9 has no name, so the order keeps its row and its share of the total with an empty
    // name cell.
    documento(2, 9, {riga("ALTRO", 1, 0, 5)});
    documento(3, 1, {riga("ELIMINATO", 1, 0, 40)}).eliminato = 1;
    const auto rows =
        amb::docreports::valorizzaordini(leggi(), {"1", "3"}, 1, fonti(), settings);
    expectRows(rows, {{"1", "05/03/2024", "DESCRIZIONE", "ROSSI MARIO", "10,00"},
                      {"2", "05/03/2024", "DESCRIZIONE", "", "5,00"},
                      {"", "", "Importo complessivo", "", "15,00"}});
    // No item chosen, or the end below the start: only the total row, empty.
    for (const Intervallo& r : {Intervallo{"1", "3"}, Intervallo{"3", "1"}}) {
        // The first range is valid and gets filter -1; the reversed one gets filter 0, which
        // accepts all orders. Each pass thus checks one cause of an empty result.
        const auto only = amb::docreports::valorizzaordini(leggi(), r, r.primo() > 1 ? 0 : -1,
                                                           fonti(), settings);
        ASSERT_EQ(only.size(), 1u);
        EXPECT_EQ(only[0][4], "");
    }
}

// The valuations made in the memory of a last fill's rows, their texts still there and their
// widths other, fewer or more of them than the rows made: the same rows as made anew, the rows
// not taken left at the start of the spare ones.
TEST_F(Collectors, TheValuationsMakeTheSameRowsInTheMemoryOfALastFillsRows)
{
    documento(1, 1, {riga("APERTA", 2, 0, 10), riga("OLTRE", 1, 2, 10)});
    documento(2, 9, {riga("ALTRO", 1, 0, 5)});
    documento(3, 1, {riga("ELIMINATO", 1, 0, 40)}).eliminato = 1;
    // Both valuations are wrapped to take only the spare rows, so one loop can test them; a null
    // pointer means that no rows are offered for reuse.
    const auto preventivi = [&](std::vector<Riga>* scorta) {
        return amb::docreports::valorizzapreventivi(leggi(), {"1", "3"}, 0, {}, fonti(), settings,
                                                    scorta);
    };
    const auto ordini = [&](std::vector<Riga>* scorta) {
        return amb::docreports::valorizzaordini(leggi(), {"1", "3"}, 1, fonti(), settings, scorta);
    };
    // The two lambdas have different types, so both are converted to the same std::function to
    // stand in one list.
    for (const auto& valuta : {std::function<std::vector<Riga>(std::vector<Riga>*)>(preventivi),
                               std::function<std::vector<Riga>(std::vector<Riga>*)>(ordini)}) {
        const std::vector<Riga> anew = valuta(nullptr);
        // Two documents and the total, for both valuations. One spare row is therefore too few and
        // five are too many.
        ASSERT_EQ(anew.size(), 3u);
        for (const size_t spare : {size_t{1}, size_t{5}}) {
            SCOPED_TRACE(spare);
            std::vector<Riga> scorta;
            // Rows of 9 and 12 cells alternate, all filled with old text. A reused row that is not
            // resized, or a cell that is not overwritten, makes the comparison below fail.
            for (size_t k = 0; k < spare; ++k)
                scorta.push_back(Riga(k % 2 == 0 ? 9 : 12, "TESTO DI UNA RIGA DI PRIMA " +
                                                               std::to_string(k)));
            EXPECT_EQ(valuta(&scorta), anew);
            // One spare row is used up, leaving none; of five, three are taken and two stay.
            ASSERT_EQ(scorta.size(), spare > anew.size() ? spare - anew.size() : 0u);
            // The rows left must be numbers 0 and 1 with their text untouched, which shows that
            // rows are taken from the end of the vector.
            for (size_t k = 0; k < scorta.size(); ++k)
                EXPECT_EQ(scorta[k].front(), "TESTO DI UNA RIGA DI PRIMA " + std::to_string(k));
        }
    }
}

TEST_F(Collectors, OrderScheduleListsOpenOrdersDueInTheDateRange)
{
    // The second line has no description but 3 pieces open, which is enough to list it. The third
    // has nothing and is skipped, and the fourth is due after the range.
    documento(1, 1,
              {riga("PRIMA", 5, 2, 0, "20240315"), riga("", 3, 0, 0, "20241231"),
               riga("", 0, 0, 0, "20240601"), riga("TARDI", 1, 0, 0, "20250101")});
    // Neither line is open: one is fulfilled exactly and the other beyond its quantity, although
    // both due dates lie within the range.
    documento(2, 1, {riga("TUTTA EVASA", 2, 2, 0, "20240320"), riga("OLTRE", 1, 3)});
    // Open on its second line only, which alone lies in the range.
    documento(3, 2, {riga("EVASA", 1, 1, 0, "20240101"), riga("APERTA", 4, 0, 0, "20240701")});
    documento(4, 1, {riga("ELIMINATO", 1, 0, 0, "20240401")}).eliminato = 1;
    const auto sintetico = amb::docreports::caricascadenze(leggi(), {"1", "4"}, "20240315",
                                                           "20241231", false, fonti(), settings);
    // The summary judges an order by its first line, so order 3, whose first line is fulfilled,
    // appears only in the detail.
    expectRows(sintetico, {{"1", "05/03/2024", "DESCRIZIONE", "15/03/2024", "ROSSI MARIO", "", "",
                            "", "1", "1"}});
    const auto analitico = amb::docreports::caricascadenze(leggi(), {"1", "4"}, "20240315",
                                                           "20241231", true, fonti(), settings);
    // Both ends of the range are included: the lines due on 15 March and on 31 December are
    // listed. Column 8 is the record number, 2 * 200 + 2 = 402 for order 3, and column 9 the order
    // number, written on the order's first row only.
    expectRows(analitico,
               {{"1", "05/03/2024", "DESCRIZIONE", "15/03/2024", "ROSSI MARIO", "PRIMA", "5,00",
                 "2,00", "1", "1"},
                {"", "", "", "", "", "", "3,00", "", "2", ""},
                {"3", "05/03/2024", "DESCRIZIONE", "01/07/2024", "BIANCHI SRL", "APERTA", "4,00",
                 "", "402", "3"}});
    // A day past the end leaves the row out.
    EXPECT_TRUE(amb::docreports::caricascadenze(leggi(), {"1", "1"}, "20240316", "20241230",
                                                false, fonti(), settings)
                    .empty());
}

TEST_F(Collectors, OrderListFiltersLineByLine)
{
    // One line for each state: partly fulfilled, fulfilled exactly, fulfilled beyond, open without
    // a description, and empty. The empty one is listed under no filter.
    documento(1, 1,
              {riga("DA EVADERE", 10, 4), riga("EVASA", 10, 10), riga("OLTRE", 10, 12),
               riga("", 3, 0), riga("", 0, 0)});
    documento(2, 2, {riga("TUTTA", 1, 1)}, "SECONDO");
    documento(3, 1, {riga("ELIMINATO", 1, 0)}).eliminato = 1;
    struct Case
    {
        // 0 lists all lines, 1 those with less fulfilled than ordered, 2 those fulfilled in full
        // or beyond. The test is made line by line, so order 1 appears under both 1 and 2.
        int filtro;
        std::vector<std::vector<std::string>> rows; // columns 0, 2, 4, 5, 6
    } cases[] = {
        {0,
         {{"1", "DESCRIZIONE", "DA EVADERE", "10,00", "4,00"},
          {"", "", "EVASA", "10,00", "10,00"},
          {"", "", "OLTRE", "10,00", "12,00"},
          {"", "", "", "3,00", ""},
          {"2", "SECONDO", "TUTTA", "1,00", "1,00"}}},
        {1, {{"1", "DESCRIZIONE", "DA EVADERE", "10,00", "4,00"}, {"", "", "", "3,00", ""}}},
        // The first line shown carries the order's header, whichever line it is.
        {2,
         {{"1", "DESCRIZIONE", "EVASA", "10,00", "10,00"},
          {"", "", "OLTRE", "10,00", "12,00"},
          {"2", "SECONDO", "TUTTA", "1,00", "1,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filtro);
        const auto rows = amb::docreports::caricaelencoordini(leggi(), {"1", "3"}, c.filtro, true,
                                                              fonti(), settings);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // Only the description and the line text are trimmed; the number and the quantities
            // must match exactly, blanks included.
            const std::vector<std::string> got{rows[i][0], vb::trim(rows[i][2]),
                                               vb::trim(rows[i][4]), rows[i][5], rows[i][6]};
            EXPECT_EQ(got, c.rows[i]) << i;
        }
    }
    // In summary each order gives its first line, without article and quantities.
    expectRows(amb::docreports::caricaelencoordini(leggi(), {"1", "3"}, 0, false, fonti(),
                                                   settings),
               {{"1", "05/03/2024", "DESCRIZIONE", "ROSSI MARIO", "", "", ""},
                {"2", "05/03/2024", "SECONDO", "BIANCHI SRL", "", "", ""}});
}

TEST_F(Collectors, OrderCustomerCardsFileByTheFirstRecordAndTotalQuantities)
{
    using amb::docreports::Famiglia;
    // Line 2 names customer 2 but its order belongs to customer 1.
    RigaBlocco altrui = riga("ALTRUI", 2, 0, 5);
    altrui.controparte = 2;
    documento(1, 1, {riga("PRIMA", 5, 5, 10), altrui, riga("SOLO PREZZO", 0, 0, 7)});
    // An order whose first record holds no line shows its lines without its header.
    documento(2, 1, {riga("", 0, 0), riga("SECONDA", 1, 0)});
    documento(3, 1, {riga("ELIMINATO", 9, 9)}).eliminato = 1;
    const std::vector<amb::docreports::Controparte> ordine{{2, "BIANCHI SRL", false},
                                                           {1, "ROSSI MARIO", false}};
    const auto rows = amb::docreports::caricaschedecli(leggi(), {"1", "3"}, ordine,
                                                       amb::report::NameRange::of("", ""),
                                                       fonti(), settings, {}, Famiglia::Ordini);
    // The deleted order is read once too, as its mark is known only from the block.
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(letture[n], 1) << n;
    // The totals are quantities, not values: 5 + 2 + 1 = 8 ordered and 5 fulfilled.
    expectRows(rows, {{"ROSSI MARIO", "1", "05/03/2024", "DESCRIZIONE", "PRIMA", "5,00", "5,00"},
                      {"", "", "", "", "ALTRUI", "2,00", ""},
                      {"", "", "", "", "SOLO PREZZO", "", ""},
                      {"", "", "", "", "SECONDA", "1,00", ""},
                      {"", "", "", "Totale", "", "8,00", "5,00"},
                      {"", "", "", "", "", "", ""}});
}

TEST_F(Collectors, OrderArticleCardsTotalOrderedAndFulfilled)
{
    using amb::docreports::Famiglia;
    for (long n : {1L, 2L}) {
        amb::records::RecArticolo a;
        a.codice = n == 1 ? "A1" : "B2";
        a.descrizione = n == 1 ? "VITI" : "DADI";
        articoli[n] = a;
    }
    // The lines have no description: naming an article with a quantity is enough to reach the
    // article's card. One order feeds two cards, each showing the order's header.
    documento(1, 1, {riga("", 5, 0, 10, "", 1), riga("", 2, 2, 3, "", 2)});
    // The line sits at record 7 after six empty ones, so the reading must not stop at the first
    // empty record.
    documento(2, 2, {riga("", 0, 0), riga("", 0, 0), riga("", 0, 0), riga("", 0, 0),
                     riga("", 0, 0), riga("", 0, 0), riga("", 4, 4, 0, "", 2)},
              "SETTIMA");
    const auto rows = amb::docreports::caricaschedeart(
        leggi(), {"1", "2"}, {1, 2}, amb::docreports::FiltroArticoli::of("", "", "", "", 0),
        fonti(), settings, {}, Famiglia::Ordini);
    // Article 2 totals 2 + 4 = 6 ordered and 2 + 4 = 6 fulfilled. The article's number stands in
    // column 8 of its first row only.
    expectRows(rows,
               {{"A1 VITI", "1", "05/03/2024", "DESCRIZIONE", "ROSSI MARIO", "5,00", "", "", "1"},
                {"", "", "", "Totale", "", "5,00", "", "", ""},
                {"", "", "", "", "", "", "", "", ""},
                {"B2 DADI", "1", "05/03/2024", "DESCRIZIONE", "ROSSI MARIO", "2,00", "2,00", "",
                 "2"},
                {"", "2", "05/03/2024", "SETTIMA", "BIANCHI SRL", "4,00", "4,00", "", ""},
                {"", "", "", "Totale", "", "6,00", "6,00", "", ""},
                {"", "", "", "", "", "", "", "", ""}});
}

// The cards of goods held for others: every deposit of the customer by its header, annulled
// and extinguished ones too, each row with its own record's number, date and first text, the
// customer's record number beside its first row, delivered and returned quantities totalled.
TEST_F(Collectors, CustodyCustomerCardsListEveryDepositOfTheCustomerRowByRow)
{
    using amb::docreports::Famiglia;
    amb::records::RecArticolo viti;
    viti.codice = "A1";
    viti.descrizione = "VITI";
    articoli[1] = viti;
    // Article 5 lies past the count of one article, so the row must show its own description.
    const RigaBlocco oltre = riga("FUORI ELENCO", 3, 0, 0, "", 5);
    // A row naming another customer stays with its deposit's customer.
    RigaBlocco altrui = riga("ALTRUI", 1, 0);
    altrui.controparte = 2;
    // Texts are written on records 1 to 3 even where a deposit has one line only. Deposits 2 and 3
    // still give one row each, so a text alone does not make a record a row.
    auto testi = [](Blocco& b, const char* primo) {
        b.righe[1].testo = primo;
        b.righe[2].testo = "UFFICIO";
        b.righe[3].testo = "50100";
    };
    Blocco& primo = documento(1, 1, {riga("VITI SFUSE", 10, 4, 2.5, "", 1), oltre, altrui});
    primo.righe[2].descrizione2 = "CODA";
    testi(primo, "RIF 1");
    Blocco& annullato = documento(2, 1, {riga("ANNULLATO", 1, 0)});
    annullato.eliminato = 1;
    testi(annullato, "RIF 2");
    Blocco& estinto = documento(3, 1, {riga("ESTINTO", 2, 2)});
    estinto.chiuso = 1;
    testi(estinto, "RIF 3");
    // Customer 2's deposit holds only empty rows; customer 3 is deleted.
    documento(4, 2, {riga("", 0, 0)});
    documento(5, 3, {riga("DI UN CANCELLATO", 1, 0)});
    const std::vector<amb::docreports::Controparte> ordine{
        {2, "BIANCHI SRL", false}, {3, "CANCELLATO", true}, {1, "ROSSI MARIO", false}};
    // Calls fonti() anew each time, so a change to the articles between two calls is seen. The
    // final true selects the custody cards.
    auto schede = [&](const Intervallo& r, const char* from, const char* to) {
        return amb::docreports::caricaschedecli(leggi(), r, ordine,
                                                amb::report::NameRange::of(from, to), fonti(),
                                                settings, {}, Famiglia::Ordini, true);
    };
    // The 12 characters of the first part are filled to 40 before the second part is joined, hence
    // the 28 blanks inside the cell.
    const std::string propria = "FUORI ELENCO" + std::string(28, ' ') + "CODA";
    // Unlike the order cards, every row repeats the deposit's number and date, and the annulled
    // deposit counts in the totals: 10 + 3 + 1 + 1 + 2 = 17 delivered and 4 + 2 = 6 returned.
    const std::vector<std::vector<std::string>> tutte = {
        {"ROSSI MARIO", "1", "05/03/2024", "RIF 1", "A1 VITI", "10,00", "4,00", "", "1"},
        {"", "1", "05/03/2024", "UFFICIO", propria, "3,00", "", "", ""},
        {"", "1", "05/03/2024", "50100", "ALTRUI", "1,00", "", "", ""},
        {"", "2", "05/03/2024", "RIF 2", "ANNULLATO", "1,00", "", "", ""},
        {"", "3", "05/03/2024", "RIF 3", "ESTINTO", "2,00", "2,00", "", ""},
        {"", "", "", "Totale", "", "17,00", "6,00", "", ""},
        {"", "", "", "", "", "", "", "", ""},
    };
    const auto rows = schede({"1", "5"}, "", "");
    for (long n = 1; n <= 5; ++n)
        EXPECT_EQ(letture[n], 1) << n;
    // expectRows does not look at a row's width, so the nine cells are checked here.
    for (const Riga& g : rows)
        EXPECT_EQ(g.size(), 9u);
    expectRows(rows, tutte);

    // Name and number bounds.
    struct Case
    {
        const char* what;
        Intervallo r;
        const char* from;
        const char* to;
        // An empty list means no card at all, not a card with an empty total. The upper bound C
        // would admit BIANCHI SRL, whose deposit has no rows to show.
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"whole name in capitals", {"1", "5"}, "rossi mario", "ROSSI MARIO", tutte},
        {"from a later name", {"1", "5"}, "S", "", {}},
        {"to an earlier name", {"1", "5"}, "", "C", {}},
        {"a name's start ends before it", {"1", "5"}, "", "ROSSI", {}},
        {"deposits 3 to 9",
         {"3", "9"},
         "",
         "",
         {{"ROSSI MARIO", "3", "05/03/2024", "RIF 3", "ESTINTO", "2,00", "2,00", "", "1"},
          {"", "", "", "Totale", "", "2,00", "2,00", "", ""},
          {"", "", "", "", "", "", "", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRows(schede(c.r, c.from, c.to), c.rows);
    }

    // Without articles every row shows its own description.
    articoli.clear();
    // The same row showed "A1 VITI" while article 1 existed; with a count of 0 it falls back on
    // the record's text.
    EXPECT_EQ(vb::trim(schede({"1", "1"}, "", "")[0][4]), "VITI SFUSE");
}

TEST_F(Collectors, EveryLineNamingAnArticleShowsItsCellAndOnePastTheCountItsOwnTexts)
{
    using amb::docreports::Famiglia;
    amb::records::RecArticolo viti;
    viti.codice = "A1";
    viti.descrizione = "VITI";
    articoli[1] = viti;
    // Article 1 on both customers' documents; article 7, past the count, twice with texts of
    // its own.
    documento(1, 1, {riga("RIGA UNO", 1, 0, 2, "", 1), riga("PRIMA", 1, 0, 2, "", 7)});
    documento(2, 2, {riga("RIGA DUE", 1, 0, 2, "", 1), riga("SECONDA", 1, 0, 2, "", 7)});
    const std::vector<amb::docreports::Controparte> ordine{{1, "ROSSI MARIO", false},
                                                           {2, "BIANCHI SRL", false}};
    struct Case
    {
        const char* what;
        Famiglia famiglia;
        bool custodia;
    } cases[] = {
        {"quotes", Famiglia::Preventivi, false},
        {"orders", Famiglia::Ordini, false},
        {"custody", Famiglia::Ordini, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> celle;
        // Column 4 is the article cell in all three kinds of card. The two empty strings after
        // each pair of cells come from the total row and the blank row.
        for (const Riga& g : amb::docreports::caricaschedecli(
                 leggi(), {"1", "2"}, ordine, amb::report::NameRange::of("", ""), fonti(),
                 settings, {}, c.famiglia, c.custodia))
            celle.push_back(vb::trim(g[4]));
        EXPECT_EQ(celle, (std::vector<std::string>{"A1 VITI", "PRIMA", "", "", "A1 VITI",
                                                   "SECONDA", "", ""}));
    }
}

// The index may name a customer twice: its card is listed each time, whole.
TEST_F(Collectors, ACustomerTheIndexNamesTwiceGetsItsWholeCardEachTime)
{
    using amb::docreports::Famiglia;
    Blocco& b = documento(1, 1, {riga("VITI", 2, 1), riga("DADI", 3, 0)});
    b.righe[1].testo = "RIF 1";
    b.righe[2].testo = "UFFICIO";
    struct Case
    {
        const char* what;
        bool custodia;
        // Both kinds use column 3 but fill it from different places: the document's description
        // for orders, the record's own text for custody.
        size_t colonnaTesto;
        const char* testo;
    } cases[] = {{"orders", false, 3, "DESCRIZIONE"}, {"custody", true, 3, "RIF 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto schede = [&](const std::vector<amb::docreports::Controparte>& ordine) {
            return amb::docreports::caricaschedecli(leggi(), {"1", "1"}, ordine,
                                                    amb::report::NameRange::of("", ""), fonti(),
                                                    settings, {}, Famiglia::Ordini, c.custodia);
        };
        const std::vector<Riga> una = schede({{1, "ROSSI MARIO", false}});
        ASSERT_FALSE(una.empty());
        EXPECT_EQ(vb::trim(una[0][c.colonnaTesto]), c.testo);
        std::vector<Riga> due = una;
        // Two entries in the index must give exactly the single card twice. A collector that used
        // up a customer's lines on the first card would leave the second short.
        due.insert(due.end(), una.begin(), una.end());
        EXPECT_EQ(schede({{1, "ROSSI MARIO", false}, {1, "ROSSI MARIO", false}}), due);
    }
}

// A date is shown by its characters' places: day, month and year of a stored date, whatever
// a shorter, longer or not plain text holds there.
TEST(ShownDate, TakesTheCharactersByTheirPlaces)
{
    const struct
    {
        const char* ymd;
        // Year, month and day are characters 1 to 4, 5 to 6 and 7 to 8, and missing ones are left
        // out: "2024031" has only "1" for the day. The last case counts characters, not bytes, so
        // the two bytes of the accented letter fill one place. Its literals are split because a
        // digit after a hex escape would be read as part of it.
        const char* shown;
    } cases[] = {{"20240315", "15/03/2024"}, {"202403159", "15/03/2024"},
                 {"2024031", "1/03/2024"},   {"2024", "//2024"},
                 {"", "//"},                 {"2024\xc3\xa9" "315", "15/\xc3\xa9" "3/2024"}};
    for (const auto& c : cases)
        EXPECT_EQ(amb::docreports::dataMostrata(c.ymd), c.shown) << c.ymd;
}

} // namespace
