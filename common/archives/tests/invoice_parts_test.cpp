// The check that names the issued invoices counted without their rows file or without the stock
// movements their rows make, as a crash of an earlier build left them.

#include "common/archives/invoice_parts.h"

#include "common/archives/movement_cutoff.h"
#include "common/archives/rows_file.h"
#include "common/archives/tests/company_folder.h"
#include "common/archives/warehouse_movements.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/write_order.h"
#include "platform/vb/change_points.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
    void movement(double stamp, int16_t cancelled = 0,
                  amb::records::TipoMovimento tipo = amb::records::TipoMovimento::Carico,
                  int16_t progressivi = 0)
    {
        RecMovMag m;
        m.marcatempo = stamp;
        m.articolo = 1;
        m.quantita = 1;
        m.annullato = cancelled;
        m.tipo = static_cast<int16_t>(tipo);
        m.progressivi = progressivi;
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
    constexpr int noFile = -1;
    enum Movement { None, InForce, Cancelled };
    struct Case
    {
        const char* what;
        std::function<void(RecFattura&)> change;
        int article; // of the rows file's one row; noFile: no rows file
        const char* quantity;
        const char* from; // the row's second code: imported rows carry one
        Movement movement;
        const char* said; // what the check says of it; empty: not named
    };
    const Case cases[] = {
        {"whole", {}, 1, "2", "", InForce, ""},
        {"no rows file, no movement", {}, noFile, "", "", None,
         "Fattura n. 2 del 02/03/2024: manca il file delle righe e nessun movimento di magazzino "
         "la riguarda"},
        {"rows of an article, no movement", {}, 1, "2", "", None,
         "Fattura n. 3 del 02/03/2024: le sue righe muovono il magazzino ma mancano i movimenti "
         "di magazzino"},
        {"a service row", {}, 0, "1", "", None, ""},
        {"rows whose goods left with their DDT", {}, 1, "2", "##12", None, ""},
        {"deleted", [](RecFattura& f) { f.eliminata = 1; }, noFile, "", "", None, ""},
        {"a credit note whose movement was cancelled", [](RecFattura& f) { f.notacredito = 1; },
         2, "1,5", "", Cancelled,
         "Nota di credito n. 7 del 02/03/2024: le sue righe muovono il magazzino ma mancano i "
         "movimenti di magazzino"},
        {"no rows file ever", [](RecFattura& f) { f.link = 0; }, noFile, "", "", None, ""},
        {"a fee note without its rows file", [](RecFattura& f) { f.flagparcella = 1; }, noFile,
         "", "", None, "Parcella n. 9 del 02/03/2024: manca il file delle righe"},
        {"an article the archive does not hold", {}, 6, "1", "", None, ""},
    };
    std::string expected = "Fatture emesse memorizzate senza quanto serve loro:";
    std::vector<long> named;
    long n = 0;
    for (const Case& c : cases) {
        ++n;
        RecFattura f = invoice(n, std::to_string(n));
        if (c.change)
            c.change(f);
        put(n, f);
        if (c.article != noFile)
            rows(f, c.article, c.quantity, c.from);
        if (c.movement != None)
            movement(f.marcatempo, c.movement == Cancelled ? 1 : 0);
        if (*c.said != '\0') {
            named.push_back(n);
            expected += std::string("\n") + c.said;
        }
    }
    // Past the count: what a lost save left there is no counted invoice.
    ASSERT_TRUE(fte.put(n + 1, invoice(n + 1, "99")));

    const InvoicePartsCheck check = fattureSenzaParti(tot, fte, mag, folder());
    ASSERT_TRUE(check.unreadable.empty());
    std::vector<long> found;
    for (const InvoiceWithoutParts& f : check.found)
        found.push_back(f.record);
    EXPECT_EQ(found, named);
    EXPECT_EQ(check.message(), expected);
}

// An invoice's change mark is on the disk before the first record of the change, and goes only
// once what the change wrote is on the disk: a flush that fails fails the mark's write, and
// keeps the mark in place when it is to go.
TEST_F(InvoiceParts, TheChangeMarkWaitsForItsFlushesBeforeTheChangeAndAfterIt)
{
    vb::Err err;
    const ambtest::WriteOrderCheck order; // the flushes made
    const auto failing = [](int) { return true; };
    ASSERT_TRUE(segnaModifica(err, path(""), 1, 7.5));
    EXPECT_EQ(order.unflushed(), std::vector<std::string>{}) << "the mark, before the change";
    ASSERT_TRUE(fte.put(1, invoice(1, "1")));
    const vb::FlushFault before = vb::setFlushFault(failing);
    EXPECT_FALSE(togliSegnoModifica(err, path(""), 1));
    err.dismiss("the failed flush is the case");
    vb::setFlushFault(before);
    EXPECT_TRUE(vb::fileExists(segnoModifica(path(""), 1))) << "the mark, kept";
    ASSERT_TRUE(togliSegnoModifica(err, path(""), 1));
    EXPECT_FALSE(vb::fileExists(segnoModifica(path(""), 1)));
    vb::setFlushFault(failing);
    EXPECT_FALSE(segnaModifica(err, path(""), 2, 8.5)) << "a mark not on the disk";
    err.dismiss("the failed flush is the case");
    vb::setFlushFault(before);
}

// After a reset that dropped the movements dated before its cut-off, an invoice registered
// before that day lacks them through the reset and is passed over; one of the cut-off day or
// after keeps its movements, and without them it is named.
TEST_F(InvoiceParts, TheCutOffDayOfAResetStillNamesAnInvoiceWithoutItsMovements)
{
    RecContatore slot11 = tot.read(CounterSlot::MovimentiMagazzino);
    segnaMovimentiAzzeratiPrima(slot11, "20240302");
    ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, slot11));
    struct Case
    {
        const char* registered;
        bool named;
    };
    const Case cases[] = {{"20240301", false}, {"20240302", true}, {"20240303", true}};
    std::vector<long> named;
    long n = 0;
    for (const Case& c : cases) {
        ++n;
        RecFattura f = invoice(n, std::to_string(n));
        f.dataregistrazione = c.registered;
        put(n, f);
        rows(f, 1, "2");
        if (c.named)
            named.push_back(n);
    }
    const InvoicePartsCheck check = fattureSenzaParti(tot, fte, mag, folder());
    ASSERT_TRUE(check.unreadable.empty());
    std::vector<long> found;
    for (const InvoiceWithoutParts& f : check.found) {
        EXPECT_TRUE(f.senzaMovimenti) << f.record;
        found.push_back(f.record);
    }
    EXPECT_EQ(found, named);
}

// A save killed between the count of its movements and its own leaves its header past the count
// of slot 7, with the serial the slot hands out next, and its issues counted: the check names
// them, for the next issue cancels them. Of its stamp only its own issues in force count; a
// header past the count with another serial (what an annual reset or a refused save leaves)
// names nothing.
TEST_F(InvoiceParts, TheIssuesASaveLostBeforeItsCountLeftCountedAreNamed)
{
    using amb::records::TipoMovimento;
    put(1, invoice(1, "15"));
    rows(invoice(1, "15"), 1, "2");
    movement(1, 0, TipoMovimento::Scarico);
    RecContatore slot = tot.read(CounterSlot::FattureEmesse);
    slot.serial = 101; // invoice 1's link: the lost save took 102
    ASSERT_TRUE(tot.write(CounterSlot::FattureEmesse, slot));
    const RecFattura lost = invoice(2, "16");
    ASSERT_TRUE(fte.put(2, lost));
    rows(lost, 1, "2");
    movement(2, 0, TipoMovimento::Scarico);
    movement(2, 0, TipoMovimento::Scarico);
    movement(2, 1, TipoMovimento::Scarico);             // cancelled
    movement(2, 0, TipoMovimento::Carico);              // a load of that stamp
    movement(2, 0, TipoMovimento::Scarico, tipoPropri); // a deposit's of that stamp

    InvoicePartsCheck check = fattureSenzaParti(tot, fte, mag, folder());
    ASSERT_TRUE(check.unreadable.empty());
    EXPECT_TRUE(check.found.empty());
    ASSERT_TRUE(check.perso.has_value());
    EXPECT_EQ(check.perso->movimenti, 2);
    EXPECT_EQ(check.message(),
              "Movimenti di magazzino di una fattura il cui salvataggio si è interrotto: "
              "Fattura n. 16 del 02/03/2024, 2 movimenti. La prossima fattura emessa li annulla.");

    // Beside an invoice counted without its movements, both said.
    put(3, invoice(3, "17"));
    rows(invoice(3, "17"), 1, "2");
    RecFattura at4 = lost;
    at4.link = 103; // the slot's next serial once invoice 3 took 102 by hand
    ASSERT_TRUE(fte.put(4, at4));
    slot = tot.read(CounterSlot::FattureEmesse);
    slot.serial = 102;
    ASSERT_TRUE(tot.write(CounterSlot::FattureEmesse, slot));
    check = fattureSenzaParti(tot, fte, mag, folder());
    EXPECT_EQ(check.message(),
              "Fatture emesse memorizzate senza quanto serve loro:\n"
              "Fattura n. 17 del 02/03/2024: le sue righe muovono il magazzino ma mancano i "
              "movimenti di magazzino\n"
              "Movimenti di magazzino di una fattura il cui salvataggio si è interrotto: "
              "Fattura n. 16 del 02/03/2024, 2 movimenti. La prossima fattura emessa li annulla.");

    // Another serial past the count: no lost save.
    at4.link = 150;
    ASSERT_TRUE(fte.put(4, at4));
    check = fattureSenzaParti(tot, fte, mag, folder());
    EXPECT_FALSE(check.perso.has_value());
    EXPECT_EQ(check.found.size(), 1u);
}

// Archives older than the stamps: every invoice and movement carries stamp 0, so a header past
// the count with the serial the slot hands out next shares it with every stampless issue and
// tells no lost save's.
TEST_F(InvoiceParts, AStamplessHeaderPastTheCountNamesNoLostIssue)
{
    using amb::records::TipoMovimento;
    RecFattura first = invoice(1, "15");
    first.marcatempo = 0;
    put(1, first);
    rows(first, 1, "2");
    movement(0, 0, TipoMovimento::Scarico);
    RecContatore slot = tot.read(CounterSlot::FattureEmesse);
    slot.serial = 101;
    ASSERT_TRUE(tot.write(CounterSlot::FattureEmesse, slot));
    RecFattura past = invoice(2, "16");
    past.marcatempo = 0;
    ASSERT_TRUE(fte.put(2, past));
    movement(0, 0, TipoMovimento::Scarico);

    const InvoicePartsCheck check = fattureSenzaParti(tot, fte, mag, folder());
    EXPECT_FALSE(check.perso.has_value());
    EXPECT_EQ(check.message(), "");
}

TEST_F(InvoiceParts, ASoundArchiveSaysNothingAndOneThatCannotBeReadIsNamed)
{
    put(1, invoice(1, "1"));
    rows(invoice(1, "1"), 1, "2");
    movement(1);
    EXPECT_EQ(fattureSenzaParti(tot, fte, mag, folder()).message(), "");

    // The movements, or the counters file: a count that cannot be read is no empty archive.
    for (vb::RandomFile* file : {&mag.file(), &tot.file()}) {
        SCOPED_TRACE(file->path());
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ambtest::failReads(*file);
        const InvoicePartsCheck check = fattureSenzaParti(tot, fte, mag, folder());
        EXPECT_EQ(check.message(), "Impossibile leggere il file " + file->path() +
                                       ": le fatture emesse non possono essere controllate");
        EXPECT_TRUE(err);
        err.clear();
    }
    // Each read of the counters alone: the articles' count, the invoices' slot, the movements'.
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    for (int nth = 1; nth <= 3; ++nth) {
        SCOPED_TRACE(nth);
        const ambtest::ReadFailsOnce fails("ambrelo.tot", nth);
        const InvoicePartsCheck check = fattureSenzaParti(tot, fte, mag, folder());
        EXPECT_TRUE(fails.happened());
        EXPECT_EQ(check.message(), "Impossibile leggere il file " + tot.path() +
                                       ": le fatture emesse non possono essere controllate");
        EXPECT_TRUE(err);
        err.clear();
    }
}

} // namespace
