// The check that names the issued invoices counted without their rows file or without the stock
// movements their rows make, as a crash of an earlier build left them.

#include "common/archives/invoice_parts.h"

#include "common/archives/rows_file.h"
#include "common/archives/tests/company_folder.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecMovMag;

class InvoiceParts : public CompanyFolder
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(fte.open(path("ambrelo.fte")));
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        count(CounterSlot::Articoli, 5);
    }
    void count(CounterSlot slot, long n)
    {
        RecContatore c = tot.read(slot);
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(slot, c));
    }
    // Invoice n, its stamp n, its link 100 + n.
    RecFattura invoice(long n, const std::string& numero)
    {
        RecFattura f;
        f.numero = numero;
        f.dataemissione = "20240302";
        f.marcatempo = static_cast<double>(n);
        f.link = static_cast<float>(100 + n);
        return f;
    }
    void put(long n, const RecFattura& f)
    {
        ASSERT_TRUE(fte.put(n, f));
        count(CounterSlot::FattureEmesse, std::max<long>(n, tot.read(CounterSlot::FattureEmesse).count));
    }
    // Its rows file with one row of `article`, quantity `qty`, second code `from`.
    void rows(const RecFattura& f, int article, const std::string& qty, const std::string& from = "")
    {
        InvoiceRows r;
        r.numero = vb::trim(f.numero);
        r.righe[0] = {std::to_string(article), from, "AB1", "VITE", "", "0", "0", "1", qty, "10"};
        vb::Err err;
        ASSERT_TRUE(
            writeInvoiceRows(err, path(rowsFileName(RowsKind::Invoice, f.link)), r));
    }
    std::string folder() const { return install().companyFolder(0); }
    void movement(double stamp, int16_t cancelled = 0)
    {
        RecMovMag m;
        m.marcatempo = stamp;
        m.articolo = 1;
        m.quantita = 1;
        m.annullato = cancelled;
        const long n = tot.read(CounterSlot::MovimentiMagazzino).count + 1;
        ASSERT_TRUE(mag.put(n, m));
        count(CounterSlot::MovimentiMagazzino, n);
    }

    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecFattura> fte{err};
    vb::Archive<RecMovMag> mag{err};
};

// Each invoice as a crash left it, or as it stands sound; only the half-made ones are named,
// with what they lack.
TEST_F(InvoiceParts, TheCheckNamesEachInvoiceCountedWithoutItsRowsOrItsMovements)
{
    // 1: whole, rows and movement.
    put(1, invoice(1, "1"));
    rows(invoice(1, "1"), 1, "2");
    movement(1);
    // 2: counted with no rows file and no movement.
    put(2, invoice(2, "2"));
    // 3: rows that move article 1, no movement.
    put(3, invoice(3, "3"));
    rows(invoice(3, "3"), 1, "2");
    // 4: rows of a service (no article) and no movement: nothing is missing.
    put(4, invoice(4, "4"));
    rows(invoice(4, "4"), 0, "1");
    // 5: imported rows (their goods left with the DDT), no movement: nothing is missing.
    put(5, invoice(5, "5"));
    rows(invoice(5, "5"), 1, "2", "##12");
    // 6: deleted, no rows file.
    RecFattura deleted = invoice(6, "6");
    deleted.eliminata = 1;
    put(6, deleted);
    // 7: a credit note whose only movement was cancelled.
    RecFattura credit = invoice(7, "7");
    credit.notacredito = 1;
    put(7, credit);
    rows(credit, 2, "1,5");
    movement(7, 1);
    // 8: no rows file ever (link 0).
    RecFattura none = invoice(8, "8");
    none.link = 0;
    put(8, none);
    // 9: a fee note without its rows file, with its movement-free rows kind.
    RecFattura fee = invoice(9, "9");
    fee.flagparcella = 1;
    put(9, fee);
    // 10: a row of an article the archive does not hold (above the count), no movement.
    put(10, invoice(10, "10"));
    rows(invoice(10, "10"), 6, "1");
    // Past the count: what a lost save left there is no counted invoice.
    ASSERT_TRUE(fte.put(11, invoice(11, "11")));

    const InvoicePartsCheck check = fattureSenzaParti(tot, fte, mag, folder());
    ASSERT_TRUE(check.unreadable.empty());
    std::vector<long> named;
    for (const InvoiceWithoutParts& f : check.found)
        named.push_back(f.record);
    EXPECT_EQ(named, (std::vector<long>{2, 3, 7, 9}));
    EXPECT_EQ(check.message(),
              "Fatture emesse memorizzate senza quanto serve loro:\n"
              "Fattura n. 2 del 02/03/2024: manca il file delle righe e nessun movimento di "
              "magazzino la riguarda\n"
              "Fattura n. 3 del 02/03/2024: le sue righe muovono il magazzino ma mancano i "
              "movimenti di magazzino\n"
              "Nota di credito n. 7 del 02/03/2024: le sue righe muovono il magazzino ma mancano "
              "i movimenti di magazzino\n"
              "Parcella n. 9 del 02/03/2024: manca il file delle righe");
}

TEST_F(InvoiceParts, ASoundArchiveSaysNothingAndOneThatCannotBeReadIsNamed)
{
    put(1, invoice(1, "1"));
    rows(invoice(1, "1"), 1, "2");
    movement(1);
    EXPECT_EQ(fattureSenzaParti(tot, fte, mag, folder()).message(), "");

    ambtest::failReads(mag.file());
    const InvoicePartsCheck check = fattureSenzaParti(tot, fte, mag, folder());
    EXPECT_EQ(check.message(), "Impossibile leggere il file " + mag.path() +
                                   ": le fatture emesse non possono essere controllate");
    EXPECT_TRUE(err);
    err.clear();
}

} // namespace
