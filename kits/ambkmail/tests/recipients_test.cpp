/*
 * Checks how the recipients of a mailing are chosen and turned into rows. entra() decides on one
 * customer with the filters made ready by FiltriPronti, rigaDi() builds the row of one customer,
 * and elaboradestinatari() follows the name index to the customers' records and gives the rows of
 * those that pass. The walk tests work on archives on disk, so record numbers, deleted records and
 * read errors take part.
 */
#include "kits/ambkmail/recipients.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using amb::records::RecCliente;
using ambkmail::Filtri;
using ambkmail::FiltriPronti;

// Passes the empty filters, and the filter cases start from it. Agent 7, region 9 and the flags
// are the values those cases are set against; the second telephone is left unset.
RecCliente customer()
{
    RecCliente c;
    c.ragsoc1 = "MARIANI SRL";
    c.indirizzo = "via Roma 1";
    c.citta = "Bergamo";
    c.cap = "24100";
    c.telefono1 = "035 111";
    c.telefono3 = "333 444";
    c.partitaiva = "01234567890";
    c.codicefiscale = "MRNSRL";
    c.agente = 7;
    c.note1 = "cliente storico";
    c.regione = 9;
    c.email = "info@mariani.it";
    c.postael = "1";
    c.consumatore = "0";
    return c;
}

// The bounds compare the whole name, the other text filters only the beginning of their field: an
// upper bound MARIANI drops MARIANI SRL, which sorts after it, while the city filter berg keeps
// Bergamo. Case and outer blanks of a filter do not count.
TEST(RecipientFilters, EachFilterKeepsOrDropsTheCustomer)
{
    // Region entries are one above the region codes, so entry 10 is code 9 and entry 22 is code
    // 21. The agent is compared as a number, so 007 keeps agent 7.
    struct Case
    {
        const char* what;
        std::function<void(Filtri&, RecCliente&)> set;
        bool enters;
    } cases[] = {
        {"empty filters", [](Filtri&, RecCliente&) {}, true},
        {"bounds M to N hold it", [](Filtri& f, RecCliente&) { f.dal = "M"; f.al = "N"; }, true},
        {"an upper bound equal to the name",
         [](Filtri& f, RecCliente&) { f.al = "  mariani srl "; }, true},
        {"an upper bound before it", [](Filtri& f, RecCliente&) { f.al = "MARIANI"; }, false},
        {"NAPOLI is past N",
         [](Filtri& f, RecCliente& c) { f.dal = "M"; f.al = "N"; c.ragsoc1 = "NAPOLI"; }, false},
        {"a lower bound after it", [](Filtri& f, RecCliente&) { f.dal = "MARIO"; }, false},
        {"a name in lower case is upper-cased for the bounds",
         [](Filtri& f, RecCliente& c) { f.al = "MARIANI SRL"; c.ragsoc1 = " mariani srl"; },
         true},
        {"a blank name is before every bound",
         [](Filtri&, RecCliente& c) { c.ragsoc1 = "   "; }, false},
        {"an accented name sorts after the plain letters",
         [](Filtri& f, RecCliente& c) { f.al = "Z"; c.ragsoc1 = "émile"; }, false},
        {"an accented name upper-cased within its bounds",
         [](Filtri& f, RecCliente& c) { f.dal = "É"; f.al = "ÉN"; c.ragsoc1 = "émile"; }, true},
        {"address begins with", [](Filtri& f, RecCliente&) { f.indirizzo = "VIA R"; }, true},
        {"address elsewhere", [](Filtri& f, RecCliente&) { f.indirizzo = "ROMA"; }, false},
        {"city", [](Filtri& f, RecCliente&) { f.citta = " berg "; }, true},
        {"a city shorter than the filter",
         [](Filtri& f, RecCliente&) { f.citta = "bergamo alta"; }, false},
        {"a city the filter differs from in its last letter",
         [](Filtri& f, RecCliente&) { f.citta = "bergamx"; }, false},
        {"an accented city upper-cased",
         [](Filtri& f, RecCliente& c) { f.citta = "àre"; c.citta = "Àrezzo"; }, true},
        {"CAP", [](Filtri& f, RecCliente&) { f.cap = "25"; }, false},
        {"third telephone", [](Filtri& f, RecCliente&) { f.telefono = "333"; }, true},
        {"no telephone", [](Filtri& f, RecCliente&) { f.telefono = "02"; }, false},
        {"VAT number", [](Filtri& f, RecCliente&) { f.partitaiva = "0123"; }, true},
        {"fiscal code", [](Filtri& f, RecCliente&) { f.codicefiscale = "X"; }, false},
        {"agent by value", [](Filtri& f, RecCliente&) { f.agente = "007"; }, true},
        {"another agent", [](Filtri& f, RecCliente&) { f.agente = "8"; }, false},
        {"notes", [](Filtri& f, RecCliente&) { f.note = "cliente"; }, true},
        {"region entry 10 is code 9", [](Filtri& f, RecCliente&) { f.regione = 10; }, true},
        {"region entry 9", [](Filtri& f, RecCliente&) { f.regione = 9; }, false},
        {"entry 22 is abroad",
         [](Filtri& f, RecCliente& c) { f.regione = 22; c.regione = 21; }, true},
        {"final consumers only", [](Filtri& f, RecCliente&) { f.consumatore = true; }, false},
        {"a final consumer",
         [](Filtri& f, RecCliente& c) { f.consumatore = true; c.consumatore = "1"; }, true},
        {"with an address", [](Filtri& f, RecCliente&) { f.conEmail = true; }, true},
        {"an address of blanks",
         [](Filtri& f, RecCliente& c) { f.conEmail = true; c.email = "    "; }, false},
        {"documents by e-mail off",
         [](Filtri& f, RecCliente& c) { f.invioDocumenti = true; c.postael = "0"; }, false},
        {"deleted", [](Filtri&, RecCliente& c) { c.eliminato = 1; }, false},
    };
    for (const Case& k : cases) {
        // New filters and a new customer for each case, so that nothing set by one reaches the
        // next; FiltriPronti is built only after set() has run, because it takes its values from
        // f.
        Filtri f;
        RecCliente c = customer();
        k.set(f, c);
        EXPECT_EQ(ambkmail::entra(c, FiltriPronti(f)), k.enters) << k.what;
    }
}

TEST(RecipientRows, TheLabelFlagChoosesTheBlockAndAZeroCapIsLeftOut)
{
    RecCliente c = customer();
    c.nomesec1 = "MARIANI - MAGAZZINO";
    c.indirizzosec = "via Dante 4";
    c.cittasec = "Seriate";
    // The blank inside the postcode is dropped: 24 068 comes out as 24068.
    c.capsec = "24 068";
    ambkmail::Destinatario d = ambkmail::rigaDi(c, 9);
    EXPECT_EQ(d.numero, 9);
    EXPECT_EQ(d.nome1, "MARIANI SRL");
    EXPECT_EQ(d.citta, "24100 Bergamo");
    c.indeti = "1";
    d = ambkmail::rigaDi(c, 9);
    EXPECT_EQ(d.nome1, "MARIANI - MAGAZZINO");
    EXPECT_EQ(d.indirizzo, "via Dante 4");
    EXPECT_EQ(d.citta, "24068 Seriate");
    // Zeros, blanks and nothing all stand for no postcode, and the city then comes without a
    // leading blank.
    for (const char* cap : {"00000", "     ", ""}) {
        c.capsec = cap;
        EXPECT_EQ(ambkmail::rigaDi(c, 9).citta, "Seriate") << cap;
    }
}

// The walk lists the customers in the order of the name index, whatever the order of their
// records: an entry naming no record, or one past the end of the customers' file, lists
// nothing, nor does a deleted customer; the walk stops at the index count and at the limit.
class RecipientWalk : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ambtest::InstallationTest::SetUp();
        ASSERT_TRUE(src.open(companyFile("ambrelo.src")));
        ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
    }
    // Declared before the archives, which are bound to it: members are built in this order and
    // destroyed in reverse, so it outlives both.
    vb::Err err;
    vb::Archive<amb::records::RecIndice> src{err};
    vb::Archive<RecCliente> cli{err};
};

TEST_F(RecipientWalk, TheIndexOrderGivesTheRowsAndAnEntryOfNoCustomerListsNothing)
{
    const char* names[] = {"ROSSI", "BIANCHI", "VERDI", "NERI"};
    for (long n = 1; n <= 4; ++n) {
        RecCliente c = customer();
        c.ragsoc1 = names[n - 1];
        c.eliminato = n == 2 ? 1 : 0;
        ASSERT_TRUE(cli.put(n, c));
    }
    // Entry 1 names VERDI, 2 no record, 3 a record past the four stored, 4 ROSSI, 5 the deleted
    // BIANCHI and 6 NERI. The whole walk thus gives 3, 1, 4, and the first three entries give 3
    // alone.
    const int16_t entries[] = {3, 0, 9, 1, 2, 4};
    for (long e = 1; e <= 6; ++e)
        ASSERT_TRUE(src.put(e, amb::records::RecIndice{"", entries[e - 1]}));
    // Customer 4 in another city with another telephone and no e-mail: the filters read each
    // customer's own members, whatever the one before held.
    RecCliente other = customer();
    other.ragsoc1 = names[3];
    other.citta = "Milano";
    other.cap = "20100";
    other.telefono1 = "02 999";
    other.telefono3 = "";
    other.email = "";
    ASSERT_TRUE(cli.put(4, other));
    // berg leaves NERI out, 02 keeps NERI alone and the e-mail filter drops NERI again, so a value
    // carried over from another record would show up in the lists.
    Filtri city, phone, email, none;
    city.citta = "berg";
    phone.telefono = "02";
    email.conEmail = true;
    struct Case
    {
        // count is how many index entries are read, limit how many rows may be listed: limit 2
        // gives 3 and 1 although entries 2 and 3 list nothing, so skipped entries do not use it
        // up.
        long count, limit;
        const Filtri& filtri;
        std::vector<long> listed;
    };
    for (const Case& k :
         {Case{6, 100, none, {3, 1, 4}}, Case{6, 2, none, {3, 1}}, Case{3, 100, none, {3}},
          Case{0, 100, none, {}}, Case{6, 100, city, {3, 1}}, Case{6, 100, phone, {4}},
          Case{6, 100, email, {3, 1}}}) {
        SCOPED_TRACE(std::to_string(k.count) + " " + std::to_string(k.limit) + " " +
                     k.filtri.citta + k.filtri.telefono);
        // Starts with a mark of its own, so that the empty string below proves that the walk
        // resets it.
        std::string illeggibile = "?";
        const auto rows =
            ambkmail::elaboradestinatari(src, cli, k.count, k.filtri, k.limit, illeggibile);
        EXPECT_EQ(illeggibile, "");
        std::vector<long> listed;
        for (const ambkmail::Destinatario& d : rows) {
            listed.push_back(d.numero);
            EXPECT_EQ(vb::trim(d.nome1), names[d.numero - 1]);
            EXPECT_EQ(vb::trim(d.citta), d.numero == 4 ? "20100 Milano" : "24100 Bergamo");
        }
        EXPECT_EQ(listed, k.listed);
    }
}

// Rows kept from one walk to the next are written over: each walk into them gives the rows a
// walk into a new list gives, fewer or more than before, the other block or the city alone in
// a row that held a postcode; a walk that fails leaves none.
TEST_F(RecipientWalk, RowsKeptFromOneWalkAreWrittenOverAsANewWalkGivesThem)
{
    RecCliente rossi = customer(), bianchi = customer(), verdi = customer();
    rossi.ragsoc1 = "ROSSI MARIO E FIGLI SNC";
    bianchi.ragsoc1 = "BIANCHI";
    // Takes the second block, whose postcode of zeros leaves the city alone; written over a row
    // that held 24100 Bergamo, it would show any rest left behind.
    bianchi.indeti = "1";
    bianchi.nomesec1 = "BIANCHI - DEPOSITO DI SERIATE";
    bianchi.indirizzosec = "via Dante 4";
    bianchi.cittasec = "Seriate";
    bianchi.capsec = "00000";
    verdi.ragsoc1 = "VERDI";
    verdi.ragsoc2 = "SECONDA RIGA DEL NOME";
    verdi.citta = "Milano";
    verdi.cap = "20 100";
    const RecCliente* customers[] = {&rossi, &bianchi, &verdi};
    for (long n = 1; n <= 3; ++n) {
        ASSERT_TRUE(cli.put(n, *customers[n - 1]));
        ASSERT_TRUE(src.put(n, amb::records::RecIndice{"", static_cast<int16_t>(n)}));
    }
    Filtri none, bianchiSolo, milano;
    // Equal bounds keep just this name; they are in lower case, which the filter evens out.
    bianchiSolo.dal = bianchiSolo.al = "bianchi";
    milano.citta = "mil";
    std::vector<ambkmail::Destinatario> kept;
    std::string illeggibile;
    // Three rows, then one, one and three again: the first row is ROSSI, BIANCHI, VERDI and ROSSI
    // in turn, so the list shrinks, changes in place and grows.
    for (const Filtri* f : {&none, &bianchiSolo, &milano, &none}) {
        SCOPED_TRACE(f->dal + f->citta);
        ambkmail::elaboradestinatari(src, cli, 3, *f, 100, kept, illeggibile);
        EXPECT_EQ(illeggibile, "");
        const auto fresh = ambkmail::elaboradestinatari(src, cli, 3, *f, 100, illeggibile);
        // Two empty lists would agree without showing anything.
        ASSERT_FALSE(fresh.empty());
        ASSERT_EQ(kept.size(), fresh.size());
        for (size_t k = 0; k < fresh.size(); ++k) {
            EXPECT_EQ(kept[k].numero, fresh[k].numero) << k;
            EXPECT_EQ(kept[k].nome1, fresh[k].nome1) << k;
            EXPECT_EQ(kept[k].nome2, fresh[k].nome2) << k;
            EXPECT_EQ(kept[k].indirizzo, fresh[k].indirizzo) << k;
            EXPECT_EQ(kept[k].citta, fresh[k].citta) << k;
        }
    }
    // Only the customers' file fails: the index still gives a number, the customer behind it
    // cannot be read, illeggibile names that file and the rows kept so far are dropped.
    ambtest::failReads(cli.file());
    ambkmail::elaboradestinatari(src, cli, 3, none, 100, kept, illeggibile);
    EXPECT_NE(illeggibile.find("ambrelo.cli"), std::string::npos) << illeggibile;
    EXPECT_TRUE(kept.empty());
    // Drops the failure provoked here from the err that both archives share.
    err.clear();
}

} // namespace
