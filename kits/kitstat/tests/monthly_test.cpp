// The monthly sums: the month of a date, what one invoice or one movement adds under the
// filters, and a pass over the archives.
#include "kits/kitstat/monthly.h"
#include "kits/kitstat/tests/stat_fixture.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/failing_reads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

using namespace kitstattest;
using amb::kitstat::contributoFattura;
using amb::kitstat::contributoMovimento;
using amb::kitstat::FiltroFatture;
using amb::kitstat::FiltroMovimenti;
using amb::kitstat::meseDi;
using amb::kitstat::Parte;

// Only "01" to "12" at this place give a month; everything else gives 0 instead of an error.
// "15012024" has "20" there and so is no month, and "2024 5" gives 0 although a lenient number
// conversion would read its " 5" as May.
TEST(StatisticsMonth, TheMonthIsCharactersFiveAndSixOfTheDate)
{
    const struct
    {
        const char* data;
        int mese;
    } cases[] = {{"20240115", 1}, {"20241231", 12}, {"20240930", 9}, {"20240015", 0},
                 {"20241301", 0}, {"2024  15", 0},  {"2024ab01", 0}, {"2024 5", 0},
                 {"", 0},         {"15012024", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(meseDi(c.data), c.mese) << c.data;
}

TEST(StatisticsInvoice, TheNetAmountLeavesVatOutAndOnlyKindOneIsACreditNote)
{
    // The second record adds its own lines to those of the first: 100 there, 40 taxable and 5
    // exempt here make 145. The VAT of 8.8 must not appear in the sum.
    RecFattura2 lines9to12;
    lines9to12.imponibile[3] = 40;
    lines9to12.imposta[3] = 8.8;
    lines9to12.esente[0] = 5;
    const struct
    {
        const char* caso;
        RecFattura f;
        RecFattura2 f2;
        // An empty value means that the invoice does not count at all, which is a different answer
        // from a contribution of 0.
        std::optional<double> conta;
    } cases[] = {
        {"1000 taxable, 220 VAT, 50 exempt", fattura("20240115", 1000, 220, 50), {}, 1050},
        {"lines 9 to 12 of the second record", fattura("20240115", 100), lines9to12, 145},
        {"credit note (kind 1)",
         [] {
             // The amounts of a credit note are stored positive, and the kind turns the sign: 100
             // is recorded and -100 is added.
             RecFattura f = fattura("20240210", 100, 22);
             f.notacredito = 1;
             return f;
         }(),
         {},
         -100},
        {"public-administration invoice (kind 7)",
         [] {
             // A kind other than 0 is not enough to turn the sign. This case fails if the code
             // tests notacredito for non-zero instead of for 1.
             RecFattura f = fattura("20240210", 100, 22);
             f.notacredito = 7;
             return f;
         }(),
         {},
         100},
        {"cancelled invoice",
         [] {
             RecFattura f = fattura("20240210", 100);
             f.eliminata = 1;
             return f;
         }(),
         {},
         std::nullopt},
    };
    // With no filter set the party may be null. The comparison is exact, without a tolerance,
    // which works because the expected amounts are whole numbers.
    for (const auto& c : cases)
        EXPECT_EQ(contributoFattura(c.f, c.f2, nullptr, {}), c.conta) << c.caso;
}

TEST(StatisticsInvoice, TheRevenueItemFilterCountsOnlyTheItemsShare)
{
    // The invoice is split between two items: 300 belongs to item 5 and the rest, 1000 - 300 =
    // 700, to the main item 2. Filter 0 means no filter and takes the full 1000, while item 7 has
    // no share and gives an empty value, not 0.
    RecFattura f = fattura("20240301", 1000);
    f.voce = 2;
    f.voce2 = 5;
    f.importovoce2 = 300;
    const struct
    {
        int voce;
        std::optional<double> conta;
    } cases[] = {{0, 1000}, {2, 700}, {5, 300}, {7, std::nullopt}};
    for (const auto& c : cases) {
        FiltroFatture filtro;
        filtro.voce = c.voce;
        EXPECT_EQ(contributoFattura(f, {}, nullptr, filtro), c.conta) << c.voce;
    }
    // A received invoice of main cost item 3 with 120 attributed to its second item.
    RecFattura r = fattura("20240601", 500);
    r.voce = 3;
    r.voce2 = 4;
    r.importovoce2 = 120;
    // The main item gets what the second one leaves: 500 - 120 = 380.
    FiltroFatture tre;
    tre.voce = 3;
    EXPECT_EQ(contributoFattura(r, {}, nullptr, tre), 380);
}

TEST(StatisticsInvoice, TheCustomerFiltersAndAnInvoiceWithoutCustomer)
{
    const RecFattura f = fattura("20240301", 100);
    // Builds a filter from a default one by setting a single field, so that each case below tests
    // one condition with the others left unset.
    auto con = [](std::function<void(FiltroFatture&)> set) {
        FiltroFatture x;
        set(x);
        return x;
    };
    const FiltroFatture alf = con([](FiltroFatture& x) { x.nome = "ALF"; });
    // An empty name that has been set is still a filter. It accepts a party of any name but,
    // unlike an unset name, it requires that there is a party.
    const FiltroFatture vuoto = con([](FiltroFatture& x) { x.nome = ""; });
    const FiltroFatture lazio = con([](FiltroFatture& x) { x.regione = 7; });
    // Region -1 accepts every region, even that of a party whose own region is -1, yet it counts
    // as a customer filter and refuses an invoice without a party.
    const FiltroFatture nessuna = con([](FiltroFatture& x) { x.regione = -1; });
    // Agent 0 is a real value to match, not the absence of a filter: it takes parties with agent 0
    // and refuses the one with agent 3.
    const FiltroFatture agente0 = con([](FiltroFatture& x) { x.agente = 0; });
    const FiltroFatture agente3 = con([](FiltroFatture& x) { x.agente = 3; });
    // The fields are name, agent and region, in this order. "Beta Alfa" holds the searched text in
    // the middle, to show that the name filter compares from the start only.
    const Parte alfa{"ALFA SRL", 3, 7}, alfabeta{"Alfabeta", 0, -1}, beta{"Beta Alfa", 0, 7};
    const struct
    {
        const char* caso;
        const Parte* parte;
        // The filter is held by reference. The named filters above outlive the table, and the
        // temporary in the last row lives as long as the table because it is bound in a braced
        // aggregate initialisation; a constructor taking the filter by reference would lose that.
        const FiltroFatture& filtro;
        bool passa;
    } cases[] = {
        {"ALFA SRL under alf", &alfa, alf, true},
        {"Alfabeta under alf", &alfabeta, alf, true},
        {"Beta Alfa under alf", &beta, alf, false},
        {"empty prefix", &beta, vuoto, true},
        {"region 7", &alfa, lazio, true},
        {"region -1 under 7", &alfabeta, lazio, false},
        {"no region chosen", &alfabeta, nessuna, true},
        {"agent 0", &alfabeta, agente0, true},
        {"agent 3 under 0", &alfa, agente0, false},
        {"agent 3", &alfa, agente3, true},
        // A number that addresses no customer matches no customer filter ...
        {"no customer, name filter", nullptr, vuoto, false},
        {"no customer, region filter", nullptr, nessuna, false},
        {"no customer, agent filter", nullptr, agente0, false},
        // ... and counts when there is none.
        {"no customer, no filter", nullptr, FiltroFatture{}, true},
    };
    // Only whether the invoice counts is checked here; the amount is the subject of the tests
    // above.
    for (const auto& c : cases)
        EXPECT_EQ(contributoFattura(f, {}, c.parte, c.filtro).has_value(), c.passa) << c.caso;
}

TEST(StatisticsMovement, OnlyIssuesToACustomerCountAsSales)
{
    RecCliente rossi;
    rossi.ragsoc1 = "ROSSI";
    rossi.regione = 4;
    RecArticolo ab;
    ab.codice = "AB12";
    // The stored category is padded with a blank. The filter compares prefixes, so "1" takes
    // category 15 while "2" does not.
    ab.categoria = "15 ";
    auto m = [](std::function<void(RecMovMag&)> set) {
        RecMovMag x = scarico("20240510", 1, 1, 3, 10);
        // The cases that want the plain unload pass {}, which makes an empty std::function;
        // calling that would throw std::bad_function_call, hence the test.
        if (set)
            set(x);
        return x;
    };
    // There is no test for an empty function here, so a case without a filter must pass {} as the
    // filter itself and not call f({}).
    auto f = [](std::function<void(FiltroMovimenti&)> set) {
        FiltroMovimenti x;
        set(x);
        return x;
    };
    const struct
    {
        const char* caso;
        RecMovMag mov;
        // These say whether the record is handed over or a null pointer in its place, as for a
        // number that addresses no record. They are independent of the numbers in mov, so a case
        // has to keep the two consistent.
        bool cliente, articolo;
        FiltroMovimenti filtro;
        // Quantity and value, the value being quantity times price: 3 at 10.50 gives 31.5. A
        // return has a negative quantity and lowers both sums, so -2 at 10 gives -20.
        std::optional<std::pair<double, double>> conta;
    } cases[] = {
        {"unload of 3 at 10", m({}), true, true, {}, std::pair{3.0, 30.0}},
        {"unload of 3 at 10.50",
         m([](RecMovMag& x) { x.prezzo = 10.5; }),
         true,
         true,
         {},
         std::pair{3.0, 31.5}},
        {"returned -2 at 10",
         m([](RecMovMag& x) { x.quantita = -2; }),
         true,
         true,
         {},
         std::pair{-2.0, -20.0}},
        {"load with a customer", m([](RecMovMag& x) { x.tipo = 0; }), true, true, {}, {}},
        {"unload without customer", m([](RecMovMag& x) { x.anagrafica = 0; }), false, true, {}, {}},
        {"cancelled unload", m([](RecMovMag& x) { x.annullato = 1; }), true, true, {}, {}},
        {"article prefix AB", m({}), true, true, f([](auto& x) { x.articolo = "AB"; }),
         std::pair{3.0, 30.0}},
        {"article prefix AC", m({}), true, true, f([](auto& x) { x.articolo = "AC"; }), {}},
        {"category 1 takes 15", m({}), true, true, f([](auto& x) { x.categoria = "1"; }),
         std::pair{3.0, 30.0}},
        {"category 2", m({}), true, true, f([](auto& x) { x.categoria = "2"; }), {}},
        {"region 4", m({}), true, true, f([](auto& x) { x.regione = 4; }), std::pair{3.0, 30.0}},
        {"region 5", m({}), true, true, f([](auto& x) { x.regione = 5; }), {}},
        {"customer ROS", m({}), true, true, f([](auto& x) { x.nome = "ROS"; }),
         std::pair{3.0, 30.0}},
        // Customer or article numbers past their archive: no data to filter on.
        {"customer past the count, name filter",
         m({}),
         false,
         true,
         f([](auto& x) { x.nome = ""; }),
         {}},
        {"article past the count, article filter",
         m({}),
         true,
         false,
         f([](auto& x) { x.articolo = ""; }),
         {}},
        {"article past the count, no filter", m({}), true, false, {}, std::pair{3.0, 30.0}},
    };
    for (const auto& c : cases) {
        const auto v = contributoMovimento(c.mov, c.cliente ? &rossi : nullptr,
                                           c.articolo ? &ab : nullptr, c.filtro);
        // This has to come before the values are read: it ends the test when only one side is
        // empty, so that c.conta is not dereferenced without a value below.
        ASSERT_EQ(v.has_value(), c.conta.has_value()) << c.caso;
        if (v) {
            EXPECT_DOUBLE_EQ(v->quantita, c.conta->first) << c.caso;
            EXPECT_DOUBLE_EQ(v->valore, c.conta->second) << c.caso;
        }
    }
}

// The tests on this fixture run whole passes over archive files, where the ones above call the
// contribution functions on records in memory.
class StatPass : public StatTest
{
};

TEST_F(StatPass, TheInvoicesOfACompanyAddToTheMonthOfTheirRegistration)
{
    emptyArchives(0);
    addCustomer(0, 1, "ROSSI", 0, 3);
    addInvoice(0, fattura("20240115", 1000, 220, 50));
    RecFattura nota = fattura("20240210", 100, 22);
    nota.notacredito = 1;
    addInvoice(0, nota);
    RecFattura annullata = fattura("20240305", 500);
    annullata.eliminata = 1;
    addInvoice(0, annullata);
    // Customer 0 and customer 9 (past the count of 1) address nobody.
    addInvoice(0, fattura("20240401", 70, 0, 0, 0));
    // These two invoices count in April while no customer filter is set, 70 + 30 = 100, and drop
    // out as soon as one is.
    addInvoice(0, fattura("20240401", 30, 0, 0, 9));
    vb::Err err;
    amb::kitstat::StatArchives set(err);
    ASSERT_EQ(set.open(install(), 0, amb::kitstat::Tipo::Clienti), "");
    amb::kitstat::Mesi mesi{};
    ASSERT_EQ(amb::kitstat::sommaFatture(set, amb::kitstat::Tipo::Clienti, {}, mesi), "");
    // The 220 of VAT stays out: 1000 taxable and 50 exempt make 1050. The cancelled invoice of
    // March leaves its month at 0.
    EXPECT_DOUBLE_EQ(mesi[1], 1050);
    EXPECT_DOUBLE_EQ(mesi[2], -100);
    EXPECT_DOUBLE_EQ(mesi[3], 0);
    EXPECT_DOUBLE_EQ(mesi[4], 100);
    // Cleared so that the 1050 expected again below can come only from the second pass and not be
    // left over from the first.
    mesi.fill(0);
    FiltroFatture regione;
    regione.regione = 3;
    ASSERT_EQ(amb::kitstat::sommaFatture(set, amb::kitstat::Tipo::Clienti, regione, mesi), "");
    EXPECT_DOUBLE_EQ(mesi[1], 1050);
    EXPECT_DOUBLE_EQ(mesi[4], 0);
}

// The party filters of an invoice pass look at each customer or supplier once, as stored:
// names of any case, with and without accented letters, a party with several invoices, and
// numbers that address nobody.
TEST_F(StatPass, TheInvoiceFiltersTakeEachPartyOfThePassAsStored)
{
    emptyArchives(0);
    addCustomer(0, 1, "rossi", 3, 5);
    addCustomer(0, 2, "ROSSI SPA", 0, 5);
    addCustomer(0, 3, "Ròssi");
    addCustomer(0, 4, "BIANCHI", 3);
    const char* const fornitori[] = {"rossi", "ROSSI SPA", "Ròssi", "BIANCHI"};
    // Suppliers get a name and nothing else. That is why the agent and region cases further down
    // expect 0 for them, while the name cases expect the same sums as for customers.
    for (long n = 1; n <= 4; ++n) {
        RecFornitore s;
        s.nome = fornitori[n - 1];
        put(0, "ambrelo.for", n, s);
    }
    // put() writes the record but not the count, and it is the count that decides which numbers
    // address a party.
    setCountOf(0, CounterSlot::Fornitori, 4);
    // One invoice a month, amounts 1, 2, 4 ... so that a sum tells which counted; party 9 lies
    // past the count and 0 addresses nobody.
    const int parti[] = {1, 2, 3, 4, 1, 9, 0, 3};
    for (size_t k = 0; k < std::size(parti); ++k) {
        // The index also sets the month, k = 0 giving "20240110", so the list can have at most
        // twelve entries.
        const std::string data =
            "2024" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "10";
        const RecFattura f = fattura(data.c_str(), 1 << k, 0, 0, parti[k]);
        addInvoice(0, f);
        // The same invoice is stored as received too. Its party number then addresses a supplier,
        // and one table of cases serves both kinds of pass.
        addInvoice(0, f, {}, true);
    }
    // The failing-read checks below use rows 0 and 1 by position: row 0 must stay without a party
    // filter and row 1 must keep one.
    const struct
    {
        const char* caso;
        FiltroFatture f;         // name, item, region, agent
        long clienti, fornitori; // the sums in cents over the year
    } cases[] = {
        {"no filter", {{}, 0, {}, {}}, 25500, 25500},
        {"name ROS", {"ROS", 0, {}, {}}, 1900, 1900},
        {"name RÒS", {"RÒS", 0, {}, {}}, 13200, 13200},
        {"name longer than any", {"ROSSI SPA XXXXXXXXXXXXXXXXXX", 0, {}, {}}, 0, 0},
        {"agent 3", {{}, 0, {}, 3}, 2500, 0},
        {"region 5", {{}, 0, 5, {}}, 1900, 0},
        {"name ROS, agent 3", {"ROS", 0, {}, 3}, 1700, 0},
    };
    vb::Err err;
    for (const auto tipo : {amb::kitstat::Tipo::Clienti, amb::kitstat::Tipo::Fornitori}) {
        // Each kind of pass gets its own set, so the reads made to fail at the end of one round
        // belong to archives that the next round does not use.
        amb::kitstat::StatArchives set(err);
        ASSERT_EQ(set.open(install(), 0, tipo), "");
        for (const auto& c : cases) {
            amb::kitstat::Mesi mesi{};
            ASSERT_EQ(amb::kitstat::sommaFatture(set, tipo, c.f, mesi), "") << c.caso;
            double anno = 0;
            // Adds the whole array and not just months 1 to 12, so an amount booked outside the
            // twelve months would show in the total as well.
            for (double m : mesi)
                anno += m;
            EXPECT_EQ(ambtest::inCents(anno),
                      tipo == amb::kitstat::Tipo::Clienti ? c.clienti : c.fornitori)
                << c.caso;
        }
        // A party that cannot be read ends a pass that filters on parties, naming the file;
        // without such a filter the parties are not read.
        ambtest::failReads(tipo == amb::kitstat::Tipo::Clienti ? set.clienti.file()
                                                               : set.fornitori.file());
        amb::kitstat::Mesi mesi{};
        EXPECT_EQ(amb::kitstat::sommaFatture(set, tipo, cases[1].f, mesi),
                  companyFile(tipo == amb::kitstat::Tipo::Clienti ? "ambrelo.cli" : "ambrelo.for"));
        err.dismiss("the test reads the failure");
        // The failed pass may have left partial sums; the next check must see the figures of its
        // own pass only.
        mesi.fill(0);
        EXPECT_EQ(amb::kitstat::sommaFatture(set, tipo, cases[0].f, mesi), "");
        // August holds the eighth invoice, 1 << 7 = 128, whose party 3 now cannot be read. It is
        // counted all the same because nothing is filtered on parties.
        EXPECT_EQ(ambtest::inCents(mesi[8]), 12800);
    }
}

// The filters of a pass look at each article and customer as stored: codes and names of any
// case, with and without accented letters, and numbers that address no record.
TEST_F(StatPass, TheWarehouseFiltersTakeEachArticleAndCustomerOfThePass)
{
    emptyArchives(0);
    addArticle(0, 1, "ab01", "1");
    addArticle(0, 2, "AB02", "15");
    addArticle(0, 3, "àb03", "2");
    addArticle(0, 4, "AC04", "1");
    addCustomer(0, 1, "rossi");
    addCustomer(0, 2, "ROSSI SPA", 0, 5);
    addCustomer(0, 3, "Ròssi");
    addCustomer(0, 4, "BIANCHI");
    // One movement a month, quantities 1, 2, 4 ... so that a sum tells which counted; article
    // 9 and customer 9 lie past their archives.
    const struct
    {
        const char* data;
        int articolo, cliente;
        double quantita;
    } movimenti[] = {{"20240115", 1, 1, 1}, {"20240215", 2, 2, 2},  {"20240315", 3, 3, 4},
                     {"20240415", 4, 4, 8}, {"20240515", 9, 1, 16}, {"20240615", 1, 9, 32}};
    for (const auto& m : movimenti)
        addMovement(0, scarico(m.data, m.articolo, m.cliente, m.quantita, 10));
    auto filtro = [](std::function<void(FiltroMovimenti&)> set) {
        FiltroMovimenti f;
        set(f);
        return f;
    };
    // The failing-read check at the end takes row 1 by position, which therefore has to keep a
    // filter on articles.
    const struct
    {
        const char* caso;
        FiltroMovimenti f;
        double quantita;
    } cases[] = {
        {"no filter", {}, 63},
        {"article AB", filtro([](auto& f) { f.articolo = "AB"; }), 1 + 2 + 32},
        {"article AB02", filtro([](auto& f) { f.articolo = "AB02"; }), 2},
        {"article ÀB", filtro([](auto& f) { f.articolo = "ÀB"; }), 4},
        {"article longer than any code", filtro([](auto& f) { f.articolo = "AB01XXXXXXXXXXXX"; }),
         0},
        {"category 1", filtro([](auto& f) { f.categoria = "1"; }), 1 + 2 + 8 + 32},
        {"customer ROS", filtro([](auto& f) { f.nome = "ROS"; }), 1 + 2 + 16},
        {"customer RÒS", filtro([](auto& f) { f.nome = "RÒS"; }), 4},
        {"region 5", filtro([](auto& f) { f.regione = 5; }), 2},
        {"customer ROS, article AB", filtro([](auto& f) {
             f.nome = "ROS";
             f.articolo = "AB";
         }),
         1 + 2},
    };
    vb::Err err;
    // The archives are opened once and serve all the cases, so each pass must start again at the
    // first movement wherever the previous one ended.
    amb::kitstat::StatArchives set(err);
    ASSERT_EQ(set.open(install(), 0, amb::kitstat::Tipo::Magazzino), "");
    for (const auto& c : cases) {
        amb::kitstat::Mesi q{}, v{};
        ASSERT_EQ(amb::kitstat::sommaMovimenti(set, c.f, q, v), "") << c.caso;
        double quantita = 0;
        for (int m = 1; m <= 12; ++m) {
            quantita += q[static_cast<size_t>(m)];
            // The movements share the price of 10, so in each month the value must be ten times
            // the quantity, under every filter.
            EXPECT_DOUBLE_EQ(v[static_cast<size_t>(m)], 10 * q[static_cast<size_t>(m)]) << c.caso;
        }
        EXPECT_DOUBLE_EQ(quantita, c.quantita) << c.caso;
    }
    // An article that cannot be read ends a pass that filters on articles, naming the file.
    ambtest::failReads(set.articoli.file());
    amb::kitstat::Mesi q{}, v{};
    EXPECT_EQ(amb::kitstat::sommaMovimenti(set, cases[1].f, q, v), companyFile("ambrelo.art"));
    err.dismiss("the test reads the failure");
}

TEST_F(StatPass, MissingArchivesCountNothingAndAnUnreadableOneIsNamed)
{
    vb::Err err;
    amb::kitstat::StatArchives set(err);
    // No archive has been written yet at this point. Opening still succeeds, and the pass over
    // nothing returns no error and leaves the months at zero.
    ASSERT_EQ(set.open(install(), 0, amb::kitstat::Tipo::Magazzino), "");
    amb::kitstat::Mesi q{}, v{};
    EXPECT_EQ(amb::kitstat::sommaMovimenti(set, {}, q, v), "");
    EXPECT_EQ(q, amb::kitstat::Mesi{});
    // The set has to be closed before the archives are created, because the same object is opened
    // again on them below.
    set.close();
    // Movements that cannot be read: the pass stops and names the archive.
    emptyArchives(0);
    addMovement(0, scarico("20240510", 1, 1, 3, 10));
    ASSERT_EQ(set.open(install(), 0, amb::kitstat::Tipo::Magazzino), "");
    ambtest::failReads(set.movimenti.file());
    EXPECT_EQ(amb::kitstat::sommaMovimenti(set, {}, q, v), companyFile("ambrelo.mag"));
    // The movement of May would have added 3; a pass that fails at it must not have counted it.
    EXPECT_DOUBLE_EQ(q[5], 0);
    err.dismiss("the test reads the failure");
}

} // namespace
