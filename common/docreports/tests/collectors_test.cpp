// What the report windows list, from blocks held in memory: the values, the filters and
// ranges, the order of the rows, and deleted documents left out.

#include "common/docreports/collectors.h"

#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using amb::docreports::Blocco;
using amb::docreports::Intervallo;
using amb::docreports::Riga;
using amb::docreports::RigaBlocco;

class Collectors : public ambtest::InstallationTest
{
protected:
    void SetUp() override { settings.caricaconfig(); }

    // Document n of customer `cliente` with the given lines (records 1 ..).
    Blocco& documento(long n, int16_t cliente, std::vector<RigaBlocco> linee,
                      const std::string& descrizione = "DESCRIZIONE")
    {
        Blocco b;
        b.letto = true;
        b.descrizione = descrizione;
        b.righe.resize(201);
        for (size_t k = 1; k <= 200; ++k) {
            RigaBlocco& l = b.righe[k];
            l.numero = std::to_string(n);
            l.data = "20240305";
            l.controparte = cliente;
            l.scadenza = "20240430";
            if (k <= linee.size()) {
                const RigaBlocco& d = linee[k - 1];
                l.articolo = d.articolo;
                l.descrizione = d.descrizione;
                l.quantita = d.quantita;
                l.prezzo = d.prezzo;
                l.sconto1 = d.sconto1;
                l.sconto2 = d.sconto2;
                l.codiceiva = d.codiceiva;
                if (d.controparte != 0)
                    l.controparte = d.controparte;
            }
        }
        return blocchi[n] = b;
    }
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
    amb::docreports::LettoreBlocchi leggi()
    {
        return [this](long n) {
            ++letture[n];
            auto it = blocchi.find(n);
            return it == blocchi.end() ? Blocco{} : it->second;
        };
    }
    amb::docreports::Fonti fonti()
    {
        amb::docreports::Fonti f;
        f.nomeControparte = [this](long n) {
            auto it = nomi.find(n);
            return it == nomi.end() ? std::string() : it->second;
        };
        f.articolo = [this](long n) { return articoli[n]; };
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
    const amb::docreports::AliquoteIva aliquote{"", "22", "10"};
    struct Case
    {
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
        settings.config[1] = c.lire ? "0" : "1";
        blocchi.clear();
        documento(1, 1, {linea("RIGA", c.q, c.p, c.s1, c.s2, 0, c.iva)}).scorporo = c.scorporo;
        const std::vector<Riga> rows = amb::docreports::valorizzapreventivi(
            leggi(), {"1", "1"}, 0, aliquote, fonti(), settings);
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
    documento(1, 1, {linea("A", 1, 100), linea("B", 2, 50)});
    documento(2, 2, {linea("C", 1, 30)}).chiuso = 1;
    documento(3, 1, {linea("SOLO TESTO", 0, 0)});
    documento(4, 9, {linea("D", 1, 40)}).eliminato = 1;
    documento(5, 9, {linea("E", 1, -50)});
    struct Case
    {
        int filtro;
        std::vector<std::string> numbers;
        const char* total;
    } cases[] = {{0, {"1", "2", "5"}, "180,00"},
                 {1, {"1", "5"}, "150,00"},
                 {2, {"2"}, "30,00"},
                 {-1, {}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filtro);
        const auto rows = amb::docreports::valorizzapreventivi(leggi(), {"0", "9"}, c.filtro, {},
                                                               fonti(), settings);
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
    EXPECT_EQ(
        amb::docreports::valorizzapreventivi(leggi(), {"3", "1"}, 0, {}, fonti(), settings).size(),
        1u);
}

TEST_F(Collectors, ScheduleListsOpenQuotesExpiredByTheDate)
{
    documento(1, 1, {linea("A", 0.5, 10), linea("B", 0, 0), linea("C", 2, 0)});
    documento(2, 2, {linea("ACCETTATO", 1, 1)}).chiuso = 1;
    documento(3, 2, {linea("ELIMINATO", 1, 1)}).eliminato = 1;
    documento(4, 2, {linea("", 1, 1), linea("SECONDA", 1, 1)});
    for (const char* cutoff : {"20240430", "20240429"}) {
        SCOPED_TRACE(cutoff);
        const bool due = std::string(cutoff) == "20240430";
        const auto summary = amb::docreports::caricascadpreventivi(leggi(), {"1", "4"}, cutoff,
                                                                   false, fonti(), settings);
        ASSERT_EQ(summary.size(), due ? 1u : 0u);
        const auto detail = amb::docreports::caricascadpreventivi(leggi(), {"1", "4"}, cutoff, true,
                                                                  fonti(), settings);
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
        EXPECT_EQ(detail[3][5], "SECONDA" + std::string(33, ' ') + std::string(10, ' '));
    }
}

TEST_F(Collectors, ListInSummaryAndLineByLineWithTheFilters)
{
    amb::records::RecArticolo a;
    a.codice = "A001           ";
    a.descrizione = "VITI";
    articoli[1] = a;
    documento(1, 1, {linea("VITI", 2, 10, 0, 0, 1), linea("TESTO", 0, 0)});
    documento(2, 2, {linea("", 1, 1), linea("SOLO SECONDA", 1, 1)}).chiuso = 1;
    documento(3, 2, {linea("ELIMINATO", 1, 1)}).eliminato = 1;
    struct Case
    {
        int filtro;
        bool analitico;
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
            EXPECT_EQ(rows[0][4], "A001 VITI" + std::string(36, ' '));
            EXPECT_EQ(rows[0][5], "2,00");
            EXPECT_EQ(rows[1][5], "");
        }
    }
}

TEST_F(Collectors, CustomerCardsReadEachBlockOnceAndGroupByCustomerInIndexOrder)
{
    documento(1, 1,
              {linea("PREZZO NETTO", 2, 100, 10, 5), linea("SOLO DESCRIZIONE", 0, 0),
               linea("SENZA QUANTITA", 0, 10, 10, 0)});
    documento(2, 2, {linea("ALTRO", 1, 20)});
    // A line naming another customer goes under the customer it names.
    RigaBlocco altrui = linea("DI ROSSI", 1, 5);
    altrui.controparte = 1;
    documento(3, 2, {linea("ANCORA", 1, 30), altrui});
    documento(4, 1, {linea("ELIMINATO", 1, 1)}).eliminato = 1;
    const std::vector<amb::docreports::Controparte> ordine{
        {2, "BIANCHI SRL", false}, {3, "CANCELLATO", true}, {1, "ROSSI MARIO", false}};
    const auto rows = amb::docreports::caricaschedecli(
        leggi(), {"1", "4"}, ordine, amb::report::NameRange::of("", ""), fonti(), settings);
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
    deleted.codice = "A5";
    deleted.eliminato = 1;
    articoli[4] = deleted;
    for (long n = 1; n <= 10; ++n)
        documento(n, 1,
                  {linea("RIGA", 2, 100, 10, 5, 1), linea("RIGA", 0, 0, 0, 0, 2),
                   linea("RIGA", 1, 1, 0, 0, 3), linea("RIGA", 1, 1, 0, 0, 4)});
    const std::vector<long> ordine{3, 4, 1, 2};
    struct Case
    {
        const char* what;
        const char* from;
        const char* to;
        const char* supplier;
        const char* description;
        int category;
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
        const auto rows = amb::docreports::caricaschedeart(leggi(), {"3", "3"}, ordine, filtro,
                                                           fonti(), settings);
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
    EXPECT_EQ(rows[2], Riga(9));

    // The range as the cards take it, with 10 quotes stored.
    struct Range
    {
        const char* from;
        const char* to;
        const char* start;
        const char* end;
    } ranges[] = {{"5", "3", "3", "3"}, {"50", "20", "10", "10"}, {"0", "4", "1", "4"}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(std::string(r.from) + "/" + r.to);
        const Intervallo i = amb::docreports::intervalloSchede({r.from, r.to}, 10);
        EXPECT_EQ(i.inizio, r.start);
        EXPECT_EQ(i.fine, r.end);
    }
}

} // namespace
