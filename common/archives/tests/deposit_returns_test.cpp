// The check of the deposits' returned quantities against the loads that put them back into
// stock, on deposits and movements written record by record.

#include "common/archives/deposit_returns.h"

#include "common/archives/tests/company_folder.h"
#include "common/archives/warehouse_movements.h"
#include "platform/testing/failing_reads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using amb::archives::CountersFile;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;

// Both keys are exactly representable in a double (fractions .5 and .25), so a key read back from
// a deposit row equals the one stored in its loads without rounding.
constexpr double chiave7 = 45366.5;  // 15/03/2024 12:00
constexpr double chiave8 = 45367.25; // 16/03/2024 06:00

// Each case writes its own rows, movements and counters straight to the files, with no call to the
// code that saves deposits. That allows states in which returns and loads disagree. The check is
// then judged by its message alone, empty when there is no deposit to name.
class DepositReturns : public amb::archives::testing::CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(dep.open(path("ambrelo.dep")));
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        // Two articles are on file, so a row naming article 3 lies past the count; the last case
        // of the table relies on it.
        count(CounterSlot::Articoli, 2);
    }
    void count(CounterSlot slot, long n)
    {
        // The slot is written from a fresh record, so whatever else it held goes back to the
        // defaults.
        RecContatore c;
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(slot, c));
    }
    struct Riga
    {
        int16_t articolo;
        double quantita, evaso;
    };
    // Deposit `numero` of 15/03/2024 in `block`, its rows from row 1, the key in every record.
    void deposito(long block, const char* numero, double chiave, const std::vector<Riga>& righe,
                  int16_t eliminato = 0)
    {
        // A block is 200 records whatever the number of rows given, so block 2 begins at record (2
        // - 1) * 200 + 0 + 1 = 201. Rows past the given ones keep the default article and
        // quantities but still carry number, date, key and annulled flag.
        for (size_t k = 0; k < 200; ++k) {
            RecRigaOrd r;
            r.numero = numero;
            r.data = "20240315";
            r.dataora = chiave;
            r.eliminato = eliminato;
            if (k < righe.size()) {
                r.articolo = righe[k].articolo;
                r.quantita = righe[k].quantita;
                r.evaso = righe[k].evaso;
            }
            ASSERT_TRUE(dep.put((block - 1) * 200 + static_cast<long>(k) + 1, r));
        }
    }
    // The movements of kind 99 (a load unless `tipo` says otherwise), in record order.
    struct Movimento
    {
        double chiave, quantita;
        // The defaults describe a live load of kind 99, so a case spells out only what departs
        // from it: {chiave7, 4} is such a load, {chiave7, 4, 1} the same load cancelled.
        int16_t annullato = 0;
        int16_t tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
        int16_t progressivi = amb::archives::tipoPropri;
    };
    void movimenti(const std::vector<Movimento>& all)
    {
        for (size_t n = 0; n < all.size(); ++n) {
            RecMovMag m;
            m.marcatempo = all[n].chiave;
            m.articolo = 1;
            m.quantita = all[n].quantita;
            m.annullato = all[n].annullato;
            m.tipo = all[n].tipo;
            m.progressivi = all[n].progressivi;
            ASSERT_TRUE(mag.put(static_cast<long>(n) + 1, m));
        }
        // The slot must follow the list, since the count says how many movements exist; an empty
        // list stores 0.
        count(CounterSlot::MovimentiMagazzino, static_cast<long>(all.size()));
    }

    // Declared before the archives because each of them is built on it, and so destroyed after
    // them.
    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecRigaOrd> dep{err};
    vb::Archive<RecMovMag> mag{err};
};

// Only an excess of loads over returns is named. Returns without a load, in the cases below, leave
// the message empty.
TEST_F(DepositReturns, ADepositIsNamedWhenItsLoadsPutBackMoreThanItsReturns)
{
    const std::string header =
        "Depositi le cui quantità rese non corrispondono ai carichi di magazzino del reso:\n";
    // The unload that took the ten pieces out when the deposit was made. It carries the deposit's
    // key too, so the check has to tell it from a load by its type: counted as one, it would add
    // 10 and name deposit 7 in nearly every case.
    const Movimento unload7{chiave7, 10, 0,
                            static_cast<int16_t>(amb::records::TipoMovimento::Scarico)};
    struct Case
    {
        const char* what;
        // Run inside the loop, after the files have been emptied, not while the table is built.
        std::function<void()> data;
        std::string said;
    };
    const Case cases[] = {
        {"returns of two rows of one article, each with its load, and a text row",
         [&] {
             // The article rows returned 4 + 2.5 = 6.5 and the loads put back 4 + 2.5 = 6.5. The
             // text row has article 0.
             deposito(1, "7", chiave7, {{1, 10, 4}, {1, 5, 2.5}, {0, 3, 3}});
             movimenti({unload7, {chiave7, 4}, {chiave7, 2.5}});
         },
         ""},
        {"a load without its return",
         [&] {
             deposito(1, "7", chiave7, {{1, 10, 0}});
             // Quantities are summed per deposit, not matched row by row: deposit 8 returned 0 + 1
             // = 1 and its loads make 1 + 2 = 3. Deposit 7 has 0 against 2.5, and the message
             // writes that with a decimal comma.
             deposito(2, "8", chiave8, {{1, 6, 0}, {1, 4, 1}});
             movimenti({unload7, {chiave7, 2.5}, {chiave8, 1}, {chiave8, 2}});
         },
         header + "Deposito n. 7 del 15/03/2024: quantità resa 0, caricata in magazzino 2,5\n" +
             "Deposito n. 8 del 15/03/2024: quantità resa 1, caricata in magazzino 3"},
        // What the annual reset leaves of a deposit returned in part before the cut-off, and a
        // load a person cancelled: no extinction lost there.
        {"a return whose load was dropped",
         [&] {
             deposito(1, "7", chiave7, {{1, 10, 4}});
             // Six returned and no load under this key: the shortfall is on the side of the loads,
             // so deposit 8 is not named.
             deposito(2, "8", chiave8, {{1, 6, 6}});
             movimenti({unload7, {chiave7, 4}});
         },
         ""},
        {"a load cancelled",
         [&] {
             deposito(1, "7", chiave7, {{1, 10, 4}});
             movimenti({unload7, {chiave7, 4, 1}});
         },
         ""},
        // Its first loads cancelled, the same loads posted anew.
        {"a closing DDT saved again",
         [&] {
             deposito(1, "7", chiave7, {{1, 10, 4}, {1, 5, 2.5}});
             // Returned 4 + 2.5 = 6.5, live loads 6.5. Were the cancelled loads counted as well,
             // the sum would be 13 and the deposit would be named.
             movimenti({unload7, {chiave7, 4, 1}, {chiave7, 2.5, 1}, {chiave7, 4}, {chiave7, 2.5}});
         },
         ""},
        {"a movement of the key that is no load of kind 99",
         [&] {
             // Nothing was returned, so a single counted load would be enough to name the deposit;
             // the movement of 4 has progressivi 0 and is left out.
             deposito(1, "7", chiave7, {{1, 10, 0}});
             movimenti(
                 {unload7,
                  {chiave7, 4, 0, static_cast<int16_t>(amb::records::TipoMovimento::Carico), 0}});
         },
         ""},
        {"an annulled deposit, and a row of an article past the count",
         [&] {
             deposito(1, "7", chiave7, {{1, 10, 4}}, 1);
             deposito(2, "8", chiave8, {{3, 6, 6}});
             movimenti({});
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases write one block or two, or no movement at all; without this a shorter case would
        // still find the records of a longer one behind its own.
        ASSERT_TRUE(dep.file().shorten(0) && mag.file().shorten(0));
        count(CounterSlot::ContiDeposito, 0);
        c.data();
        // The count comes from what the case wrote: a block takes 200 * 284 = 56,800 bytes, so a
        // file of 113,600 bytes gives 2.
        count(CounterSlot::ContiDeposito, static_cast<long>(dep.file().size() / (200 * 284)));
        const amb::archives::DepositReturnsCheck check =
            amb::archives::carichiSenzaResi(tot, dep, mag);
        EXPECT_EQ(check.message(), c.said);
    }
    // A load without its return through the company's files, then a movements file or a
    // counters file that cannot be read (a count that cannot be read is no empty archive).
    ASSERT_TRUE(dep.file().shorten(0) && mag.file().shorten(0));
    cases[1].data();
    // Set by hand, since the data of a case leaves the deposits' count to the loop above.
    count(CounterSlot::ContiDeposito, 2);
    EXPECT_EQ(amb::archives::carichiSenzaResi(install(), 0).message(), cases[1].said);
    for (const char* name : {"ambrelo.mag", "ambrelo.tot"}) {
        SCOPED_TRACE(name);
        // Both files are opened again on each pass, before one of them is made to fail, so the
        // second pass meets only the counters file's failure.
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ambtest::failReads(std::string(name) == "ambrelo.mag" ? mag.file() : tot.file());
        EXPECT_EQ(amb::archives::carichiSenzaResi(tot, dep, mag).message(),
                  "Impossibile leggere il file " + path(name) +
                      ": le quantità rese dai depositi non possono essere controllate");
        // The three archives share this Err, so the failure just provoked must not reach the next
        // pass.
        err.clear();
    }
}

} // namespace
