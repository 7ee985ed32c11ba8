// Storing issued invoices: record numbers, counters, stamps and links as another program
// reading the archives sees them, the movements a change replaces, and the deletion.

#include "common/invoices/invoice_store.h"

#include "common/archives/invoiced_marks.h"
#include "common/archives/unique_stamp.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/read_count.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace amb::invoices;
using amb::archives::annullaPropri;
using amb::archives::MovementDocument;
using amb::archives::movementsFullMessage;
using amb::archives::MovementsResult;
using amb::archives::movimentiNuovi;
using amb::archives::rifaiMovimenti;
using amb::archives::RowMovement;
using amb::archives::scarichiPropri;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;
using amb::records::RecMovMag;

namespace {

long documentNumberOf(const std::string& text)
{
    return amb::archives::documentNumber(text);
}

const vb::Date day = vb::Date::fromDmy(15, 3, 2024);
const vb::TimeOfDay ten{10, 20, 30};

// The archives of company 000, opened as a program opens them.
struct Company
{
    explicit Company(const std::string& folder) : files{tot, fte, f2e, mag, art, gio, folder}
    {
        tot.open(folder + "/ambrelo.tot");
        fte.open(folder + "/ambrelo.fte");
        f2e.open(folder + "/ambrelo.f2e");
        mag.open(folder + "/ambrelo.mag");
        art.open(folder + "/ambrelo.art");
        gio.open(folder + "/ambrelo.gio");
    }
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecFattura> fte{err};
    vb::Archive<RecFattura2> f2e{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<RecArticolo> art{err};
    vb::Archive<RecMovimento> gio{err};
    InvoiceFiles files;
};

class Store : public ambtest::InstallationTest
{
protected:
    std::string folder() const
    {
        const std::string f = companyFile("ambrelo.tot");
        return f.substr(0, f.rfind('/'));
    }
    void slot(CounterSlot s, int16_t count, float serial = 0, int16_t last = 0)
    {
        RecContatore c;
        c.count = count;
        c.serial = serial;
        c.lastNumber = last;
        ASSERT_TRUE(co.tot.write(s, c));
    }
    static RecFattura invoice(float link = 0)
    {
        RecFattura f;
        f.numcli = 4;
        f.numero = "17";
        f.imponibile[0] = 100;
        f.imposta[0] = 22;
        f.link = link;
        return f;
    }
    static RecFattura2 second()
    {
        RecFattura2 s;
        amb::records::azzeraest(s);
        return s;
    }

    Company co{folder()};
    amb::printing::Settings settings{install(), 0};
};

} // namespace

TEST_F(Store, ANewDocumentGoesAtCountPlusOneWithItsNumberStampAndLink)
{
    slot(CounterSlot::FattureEmesse, 41, 41, 16);
    RecFattura f = invoice(-1);
    RecFattura2 s = second();
    auto saved = salvaNuova(co.files, f, s, Numerazione{"17"}, day, ten);
    ASSERT_EQ(saved.status, SaveStatus::Stored) << saved.message();
    EXPECT_EQ(saved.numreg, 42);
    EXPECT_EQ(f.link, 42.0f);
    EXPECT_EQ(f.marcatempo, marcatempo(day, ten));

    // Slot 7 as its 12 bytes: count 42, changed 1, deleted 0, last number 17, serial 42.
    const std::string slot7 = co.tot.path();
    vb::Err err;
    std::string bytes = vb::readFileRange(err, slot7, 6 * 12, 12);
    const float serial = 42.0f;
    std::string expected("\x2a\x00\x01\x00\x00\x00\x11\x00", 8);
    expected.append(reinterpret_cast<const char*>(&serial), 4);
    EXPECT_EQ(bytes, expected);

    // Both records at 42: the header's stamp at 444 and link at 455.
    std::string header = co.fte.file().read(42);
    double stamp = 0;
    float link = 0;
    std::memcpy(&stamp, header.data() + 444, 8);
    std::memcpy(&link, header.data() + 455, 4);
    EXPECT_EQ(stamp, f.marcatempo);
    EXPECT_EQ(link, 42.0f);
    EXPECT_EQ(co.f2e.get(42).marcatore, 999);
}

TEST_F(Store, OnlyALinkOfMinusOneTakesASerial)
{
    struct Case
    {
        float link;
        float stored;
        float serialAfter;
    };
    for (const Case& c : {Case{0, 0, 41}, Case{5, 5, 41}, Case{-1, 42, 42}}) {
        slot(CounterSlot::FattureEmesse, 3, 41);
        RecFattura f = invoice(c.link);
        RecFattura2 s = second();
        ASSERT_TRUE(salvaNuova(co.files, f, s, Numerazione{}, day, ten));
        EXPECT_EQ(f.link, c.stored) << c.link;
        EXPECT_EQ(co.tot.read(CounterSlot::FattureEmesse).serial, c.serialAfter) << c.link;
        EXPECT_EQ(co.tot.read(CounterSlot::FattureEmesse).lastNumber, 0) << c.link;
    }
}

TEST_F(Store, ASerialWhoseRowsFileExistsIsPassedOverAndTheSingleLimitRestartsAtOne)
{
    writeBytes(companyFile("f42"), "x");
    writeBytes(companyFile("p43"), "x");
    slot(CounterSlot::FattureEmesse, 0, 41);
    RecFattura f = invoice(-1);
    RecFattura2 s = second();
    ASSERT_TRUE(salvaNuova(co.files, f, s, Numerazione{}, day, ten));
    EXPECT_EQ(f.link, 44.0f);

    // 16,777,216 is the last whole number a Single holds: the next link is 1, or the first
    // free one after it.
    writeBytes(companyFile("f1"), "x");
    slot(CounterSlot::FattureEmesse, 1, 16777216.0f);
    RecFattura g = invoice(-1);
    ASSERT_TRUE(salvaNuova(co.files, g, s, Numerazione{}, day, ten));
    EXPECT_EQ(g.link, 2.0f);
}

TEST_F(Store, StampsAreTheDaySerialThatPythonsDatetimeGives)
{
    FILE* p = ::popen("python3 -c \"from datetime import datetime as D\n"
                      "for t in [(2024,3,15,10,20,30),(2026,12,19,23,59,59),(2000,2,29,0,0,0),"
                      "(1999,12,31,12,0,1),(1900,3,1,6,0,0)]:\n"
                      " d=D(*t)-D(1899,12,30); print(repr(d.days+d.seconds/86400))\" 2>/dev/null",
                      "r");
    ASSERT_NE(p, nullptr);
    std::vector<double> python;
    char line[64];
    while (std::fgets(line, sizeof line, p))
        python.push_back(std::strtod(line, nullptr));
    if (::pclose(p) != 0 || python.size() != 5)
        GTEST_SKIP() << "python3 is not available";
    const std::vector<std::pair<vb::Date, vb::TimeOfDay>> moments = {
        {vb::Date::fromDmy(15, 3, 2024), {10, 20, 30}},
        {vb::Date::fromDmy(19, 12, 2026), {23, 59, 59}},
        {vb::Date::fromDmy(29, 2, 2000), {0, 0, 0}},
        {vb::Date::fromDmy(31, 12, 1999), {12, 0, 1}},
        {vb::Date::fromDmy(1, 3, 1900), {6, 0, 0}}};
    for (size_t i = 0; i < moments.size(); ++i)
        EXPECT_EQ(marcatempo(moments[i].first, moments[i].second), python[i]) << i;
}

TEST_F(Store, AStampThatAnotherRecordCarriesMovesOnBySeconds)
{
    const vb::TimeOfDay late{23, 59, 58};
    // An invoice carries 23:59:58, a movement 23:59:59, a journal entry midnight.
    slot(CounterSlot::FattureEmesse, 1);
    RecFattura taken = invoice();
    taken.marcatempo = marcatempo(day, late);
    ASSERT_TRUE(co.fte.put(1, taken));
    slot(CounterSlot::MovimentiMagazzino, 1);
    RecMovMag m;
    m.marcatempo = marcatempo(day, {23, 59, 59});
    ASSERT_TRUE(co.mag.put(1, m));
    slot(CounterSlot::MovimentiContabili, 1);
    RecMovimento e;
    e.collegamento = marcatempo(day.addDays(1), {0, 0, 0});
    ASSERT_TRUE(co.gio.put(1, e));

    RecFattura f = invoice();
    RecFattura2 s = second();
    ASSERT_TRUE(salvaNuova(co.files, f, s, Numerazione{}, day, late));
    EXPECT_EQ(f.marcatempo, marcatempo(day.addDays(1), {0, 0, 1}));
    EXPECT_TRUE(stampInUse(co.files, f.marcatempo));

    // A stamp already given is kept by every later save.
    RecFattura loaded = f;
    RecFattura again = f;
    RecFattura2 loadedSecond = s;
    ASSERT_TRUE(salvaModificata(co.files, 2, loaded, again, loadedSecond, s, day, ten));
    EXPECT_EQ(again.marcatempo, f.marcatempo);
}

// The received pair under slot 10: its stamps and the issued ones are told apart from each
// other's, its link names a "<link>.ftr" file, and its last number is the supplier's number.
TEST_F(Store, AReceivedInvoiceIsStoredUnderSlotTenWithAStampNoIssuedOrReceivedInvoiceCarries)
{
    vb::Archive<RecFattura> ftr{co.err};
    vb::Archive<RecFattura2> f2r{co.err};
    ASSERT_TRUE(ftr.open(folder() + "/ambrelo.ftr"));
    ASSERT_TRUE(f2r.open(folder() + "/ambrelo.f2r"));
    InvoiceFiles received{co.tot,        ftr,    f2r,      co.mag,
                          co.art,        co.gio, folder(), CounterSlot::FattureRicevute,
                          &co.fte.file()};
    co.files.altre = &ftr.file();
    slot(CounterSlot::FattureEmesse, 1);
    RecFattura issued = invoice();
    issued.marcatempo = marcatempo(day, ten);
    ASSERT_TRUE(co.fte.put(1, issued));
    slot(CounterSlot::FattureRicevute, 0, 4, 900);
    ASSERT_TRUE(vb::writeFile(co.err, folder() + "/5.ftr", ""));

    RecFattura f = invoice(-1);
    f.numero = "125/A";
    RecFattura2 s = second();
    const SaveResult saved = salvaNuova(received, f, s, Numerazione{"125/A"}, day, ten);
    ASSERT_TRUE(saved) << saved.message();
    EXPECT_EQ(saved.numreg, 1);
    EXPECT_EQ(f.marcatempo, marcatempo(day, {10, 20, 31}));
    EXPECT_EQ(f.link, 6.0f);
    const RecContatore r = co.tot.read(CounterSlot::FattureRicevute);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.lastNumber, 125);
    EXPECT_EQ(r.serial, 6.0f);
    EXPECT_EQ(co.tot.read(CounterSlot::FattureEmesse).count, 1);
    EXPECT_EQ(ftr.get(1).marcatempo, f.marcatempo);

    // An issued invoice of the same moment passes over both stamps.
    RecFattura next = invoice();
    RecFattura2 nextSecond = second();
    ASSERT_TRUE(salvaNuova(co.files, next, nextSecond, Numerazione{"18"}, day, ten));
    EXPECT_EQ(next.marcatempo, marcatempo(day, {10, 20, 32}));
    EXPECT_TRUE(stampInUse(received, next.marcatempo));

    slot(CounterSlot::FattureRicevute, 32767);
    RecFattura full = invoice();
    RecFattura2 fullSecond = second();
    const SaveResult refused = salvaNuova(received, full, fullSecond, Numerazione{}, day, ten);
    EXPECT_EQ(refused.status, SaveStatus::ArchiveFull);
    EXPECT_EQ(refused.message(), receivedArchiveFullMessage);
}

TEST_F(Store, AFullArchiveAndAFailedWriteStoreNothing)
{
    slot(CounterSlot::FattureEmesse, 32767, 9);
    RecFattura f = invoice(-1);
    RecFattura2 s = second();
    auto full = salvaNuova(co.files, f, s, Numerazione{"17"}, day, ten);
    EXPECT_EQ(full.status, SaveStatus::ArchiveFull);
    EXPECT_EQ(full.message(), invoiceArchiveFullMessage);
    EXPECT_EQ(co.fte.records(), 0);
    EXPECT_EQ(f.link, -1.0f);

    // The second archive cannot grow to record 3.
    slot(CounterSlot::FattureEmesse, 2, 9, 5);
    {
        ambtest::FileSizeLimit limit(2 * RecFattura2::length + 10);
        ASSERT_TRUE(limit.active());
        auto failed = salvaNuova(co.files, f, s, Numerazione{"17"}, day, ten);
        EXPECT_EQ(failed.status, SaveStatus::Failed);
        EXPECT_EQ(failed.file, co.f2e.path());
        EXPECT_NE(failed.message().find("ambrelo.f2e"), std::string::npos);
    }
    auto slot7 = co.tot.read(CounterSlot::FattureEmesse);
    EXPECT_EQ(slot7.count, 2);
    EXPECT_EQ(slot7.serial, 9.0f);
    EXPECT_EQ(slot7.lastNumber, 5);
    EXPECT_EQ(f.marcatempo, 0);
    // The failure the test made is the one left.
    EXPECT_EQ(co.err.code(), vb::ErrorCode::DiskFull);
    co.err.clear();
}

TEST_F(Store, AChangedDocumentIsRewrittenInPlaceAndKeepsCountAndNumber)
{
    slot(CounterSlot::FattureEmesse, 3, 41, 16);
    RecFattura f = invoice(-1);
    RecFattura2 s = second();
    s.ritenuta[0] = 20;
    RecFattura loaded = co.fte.get(2);
    RecFattura2 loadedSecond = co.f2e.get(2);
    auto saved = salvaModificata(co.files, 2, loaded, f, loadedSecond, s, day, ten);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.numreg, 2);
    EXPECT_EQ(f.link, 42.0f);
    EXPECT_NE(f.marcatempo, 0);
    auto slot7 = co.tot.read(CounterSlot::FattureEmesse);
    EXPECT_EQ(slot7.count, 3);
    EXPECT_EQ(slot7.lastNumber, 16);
    EXPECT_EQ(slot7.changed, 1);
    EXPECT_EQ(slot7.serial, 42.0f);
    EXPECT_EQ(co.f2e.get(2).ritenuta[0], 20);
    EXPECT_EQ(co.fte.get(2).link, 42.0f);
}

TEST_F(Store, TheNetPriceOfAMovement)
{
    struct Case
    {
        double prezzo, sconto1, sconto2;
        bool scorporo;
        int iva;
        double rate, net;
    };
    for (const Case& c : {Case{10, 10, 0, false, 1, 22, 9}, Case{100, 10, 5, false, 1, 22, 85.5},
                          Case{12.2, 0, 0, true, 1, 22, 10}, Case{12.2, 0, 0, true, 13, 22, 12.2},
                          Case{10, 0, 0, true, 2, 0, 10}})
        EXPECT_DOUBLE_EQ(
            prezzoMovimento(settings, c.prezzo, c.sconto1, c.sconto2, c.scorporo, c.iva, c.rate),
            c.net)
            << c.prezzo << " " << c.iva;
}

TEST_F(Store, MovementsOfAChangeReplaceOnlyTheOnesInForce)
{
    RecArticolo a;
    a.disponibile = 100;
    ASSERT_TRUE(co.art.put(12, a));
    ASSERT_TRUE(co.art.put(13, a));
    slot(CounterSlot::Articoli, 13);
    const double stamp = marcatempo(day, ten);
    // A movement of the invoice that an earlier change already cancelled: never undone again.
    RecMovMag old;
    old.marcatempo = stamp;
    old.articolo = 13;
    old.quantita = 50;
    old.prezzo = 1;
    old.annullato = 1;
    ASSERT_TRUE(co.mag.put(1, old));
    slot(CounterSlot::MovimentiMagazzino, 1);

    MovementDocument doc{stamp, false, "20240316", "FT 17", 4};
    auto first = rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, {{12, 3, 9}});
    ASSERT_TRUE(first) << first.message();
    EXPECT_EQ(first.cancelled, 0);
    EXPECT_EQ(first.added, 1);
    RecArticolo after = co.art.get(12);
    EXPECT_EQ(after.disponibile, 97);
    EXPECT_EQ(after.qtavenduta, 3);
    EXPECT_EQ(after.importovendite, 27);

    // Hand-made image of movement 2 at the owner's offsets.
    std::string expected(94, ' ');
    auto put = [&](size_t at, const void* p, size_t n) { std::memcpy(&expected[at], p, n); };
    const int16_t one = 1, art12 = 12, cli4 = 4, zero = 0;
    const double q = 3, p = 9;
    expected.replace(0, 8, "20240316");
    expected.replace(8, 19, "Scarico per vendita");
    put(48, &one, 2);
    expected.replace(50, 5, "FT 17");
    put(62, &stamp, 8);
    put(70, &art12, 2);
    put(72, &cli4, 2);
    put(74, &q, 8);
    put(82, &p, 8);
    put(90, &one, 2);
    put(92, &zero, 2);
    EXPECT_EQ(co.mag.file().read(2), expected);
    // Slot 11 as its 12 bytes: count 2, changed 1, deletion flag 0, last number 0, serial 0.
    vb::Err err;
    EXPECT_EQ(vb::readFileRange(err, co.tot.path(), 10 * 12, 12),
              std::string("\x02\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12));

    // The second change cancels movement 2 only and writes its own.
    auto second = rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, {{12, 2, 10.005}});
    ASSERT_TRUE(second);
    EXPECT_EQ(second.cancelled, 1);
    EXPECT_EQ(co.mag.get(2).annullato, 1);
    EXPECT_EQ(co.mag.get(3).quantita, 2);
    after = co.art.get(12);
    EXPECT_EQ(after.disponibile, 98);
    EXPECT_EQ(after.qtavenduta, 2);
    EXPECT_DOUBLE_EQ(after.importovendite, 20.01); // rounded as it was added
    EXPECT_EQ(co.art.get(13).disponibile, 100);
}

// The movements of a document whose stamp is new are posted as a replacement posts them when
// none is in force: the same movements, article figures and slot, for an invoice and a credit
// note.
TEST_F(Store, ANewDocumentsMovementsArePostedAsAReplacementPostsThem)
{
    RecArticolo a;
    a.disponibile = 100;
    const double stamp = marcatempo(day, ten);
    for (const bool notaCredito : {false, true}) {
        SCOPED_TRACE(notaCredito ? "credit note" : "invoice");
        const MovementDocument doc{stamp, notaCredito, "20240316", "FT 17", 4};
        const std::vector<RowMovement> rows{{12, 3, 9}, {13, 2, 10.005}};
        std::string files[2][3];
        for (int way = 0; way < 2; ++way) {
            ASSERT_TRUE(co.art.put(12, a));
            ASSERT_TRUE(co.art.put(13, a));
            slot(CounterSlot::Articoli, 13);
            slot(CounterSlot::MovimentiMagazzino, 0);
            const MovementsResult posted =
                way == 0 ? rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, rows)
                         : movimentiNuovi(co.files.tot, co.files.mag, co.files.art, doc, rows);
            ASSERT_TRUE(posted) << posted.message();
            EXPECT_EQ(posted.added, 2);
            files[way][0] = readBytes(co.mag.path());
            files[way][1] = readBytes(co.art.path());
            files[way][2] = readBytes(co.tot.path());
        }
        EXPECT_EQ(co.art.get(12).disponibile, notaCredito ? 103 : 97);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(files[1][k], files[0][k]) << k;
    }
}

TEST_F(Store, ACreditNotesMovementsCarryNegativeQuantitiesAndDeletionUndoesThem)
{
    RecArticolo a;
    a.disponibile = 10;
    ASSERT_TRUE(co.art.put(12, a));
    ASSERT_TRUE(co.art.put(14, a));
    const double stamp = marcatempo(day, ten);
    MovementDocument doc{stamp, true, "20240316", "NC 3", 4};
    ASSERT_TRUE(
        rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, {{12, 3, 10}, {14, 2, 10}}));
    EXPECT_EQ(co.mag.get(1).quantita, -3);
    EXPECT_EQ(co.art.get(12).disponibile, 13);
    EXPECT_EQ(co.art.get(12).qtavenduta, -3);
    EXPECT_EQ(co.art.get(12).importovendite, -30);

    auto deleted = annullaPropri(co.files.tot, co.files.mag, co.files.art, scarichiPropri(stamp), true);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted.cancelled, 2);
    for (long n : {12L, 14L}) {
        EXPECT_EQ(co.art.get(n).disponibile, 10) << n;
        EXPECT_EQ(co.art.get(n).qtavenduta, 0) << n;
        EXPECT_EQ(co.art.get(n).importovendite, 0) << n;
    }
    // Slot 11 after the deletion: count 2, changed 1, deletion flag 1.
    vb::Err err;
    EXPECT_EQ(vb::readFileRange(err, co.tot.path(), 10 * 12, 12),
              std::string("\x02\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00", 12));
    // Deleting again finds nothing in force.
    EXPECT_EQ(annullaPropri(co.files.tot, co.files.mag, co.files.art, scarichiPropri(stamp), true).cancelled, 0);
    EXPECT_EQ(co.art.get(12).disponibile, 10);
}

// A read of the movements or of an article failing under the undo (a FIFO opened in the
// file's place: it opens, and every positioned read of it fails) is said, and is not taken for
// a movement or an article that is not there: no movement stays cancelled, no article changes
// and the deletion flag stays off.
TEST_F(Store, AReadFailureUnderTheUndoIsSaidAndLeavesEveryFileAsItWas)
{
    const std::string unreadable = companyFile("ambrelo.fifo");
    ASSERT_EQ(::mkfifo(unreadable.c_str(), 0600), 0);
    RecArticolo a;
    a.disponibile = 10;
    ASSERT_TRUE(co.art.put(12, a));
    const double stamp = marcatempo(day, ten);
    MovementDocument doc{stamp, false, "20240316", "FT 17", 4};
    ASSERT_TRUE(rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, {{12, 3, 9}}));
    const std::string movements = readBytes(co.mag.path());
    const std::string articles = readBytes(co.art.path());
    const std::string counters = readBytes(co.tot.path());

    struct Case
    {
        const char* what;
        vb::RandomFile& file; // the archive opened on the FIFO
        std::string original;
    };
    const Case cases[] = {
        {"movements", co.mag.file(), co.mag.path()},
        {"article", co.art.file(), co.art.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.file.open(unreadable));
        const MovementsResult undone =
            annullaPropri(co.files.tot, co.files.mag, co.files.art, scarichiPropri(stamp), true);
        EXPECT_FALSE(undone);
        EXPECT_TRUE(undone.readFailed);
        EXPECT_EQ(undone.file, unreadable);
        EXPECT_EQ(undone.cancelled, 0);
        EXPECT_EQ(undone.message(), "Impossibile leggere il file " + unreadable +
                                        ": i movimenti di magazzino del documento non sono "
                                        "stati aggiornati");
        EXPECT_EQ(co.err.file(), unreadable);
        co.err.clear();
        ASSERT_TRUE(c.file.open(c.original));
        EXPECT_EQ(readBytes(co.mag.path()), movements);
        EXPECT_EQ(readBytes(co.art.path()), articles);
        EXPECT_EQ(readBytes(co.tot.path()), counters);
    }
}

TEST_F(Store, DeletionMarksTheInvoiceAndRemovesItsRowsFile)
{
    slot(CounterSlot::FattureEmesse, 2);
    RecFattura f = invoice(7);
    RecFattura2 s = second();
    s.ritenuta[0] = 5;
    ASSERT_TRUE(co.fte.put(2, f));
    ASSERT_TRUE(co.f2e.put(2, s));
    writeBytes(companyFile("f7"), "rows");
    writeBytes(companyFile("p7"), "rows of another document kind");
    RecFattura loaded = f;
    ASSERT_TRUE(eliminaFattura(co.files, 2, loaded, f));
    EXPECT_EQ(co.fte.get(2).eliminata, 1);
    EXPECT_EQ(co.f2e.get(2).ritenuta[0], 5);
    auto slot7 = co.tot.read(CounterSlot::FattureEmesse);
    EXPECT_EQ(slot7.count, 2);
    EXPECT_EQ(slot7.changed, 1);
    EXPECT_EQ(slot7.deleted, 1);
    EXPECT_TRUE(cancellaRighe(co.files, f));
    EXPECT_FALSE(exists(companyFile("f7")));
    EXPECT_TRUE(exists(companyFile("p7")));
    EXPECT_TRUE(cancellaRighe(co.files, f)); // already gone: no error
    f.flagparcella = 1;
    EXPECT_TRUE(cancellaRighe(co.files, f));
    EXPECT_FALSE(exists(companyFile("p7")));
}

// A deletion of an invoice another desk changed since the window loaded it: what the other desk
// changed and the deletion did not stays on the record marked deleted, and the window takes the
// record as written; a field both changed is a conflict, and nothing is written.
TEST_F(Store, ADeletionKeepsAnotherDesksChangeAndRefusesOneOfAFieldItChangedToo)
{
    slot(CounterSlot::FattureEmesse, 2);
    const RecFattura f = invoice(7);
    ASSERT_TRUE(co.fte.put(2, f));
    ASSERT_TRUE(co.f2e.put(2, second()));
    // Another desk collects the first instalment meanwhile.
    RecFattura other = f;
    other.pagato[0] = 50;
    ASSERT_TRUE(co.fte.put(2, other));
    RecFattura loaded = f;
    RecFattura header = f;
    ASSERT_TRUE(eliminaFattura(co.files, 2, loaded, header));
    EXPECT_EQ(co.fte.get(2).eliminata, 1);
    EXPECT_DOUBLE_EQ(co.fte.get(2).pagato[0], 50);
    EXPECT_DOUBLE_EQ(header.pagato[0], 50);
    EXPECT_EQ(loaded.eliminata, 1);

    // The window changed the first instalment too, as the other desk did: refused.
    ASSERT_TRUE(co.fte.put(2, other));
    loaded = f;
    header = f;
    header.pagato[0] = 20;
    const std::string before = readBytes(co.fte.path()) + readBytes(co.tot.path());
    const SaveResult refused = eliminaFattura(co.files, 2, loaded, header);
    EXPECT_EQ(refused.status, SaveStatus::Conflict);
    EXPECT_EQ(readBytes(co.fte.path()) + readBytes(co.tot.path()), before);
    EXPECT_EQ(loaded.eliminata, 0);
}

TEST_F(Store, TwoProcessesSavingFiveHundredInvoicesEachTakeDistinctPlacesStampsAndLinks)
{
    const std::string where = folder();
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Company own(where);
            int failures = 0;
            for (int i = 0; i < 500; ++i) {
                RecFattura f = invoice(-1);
                RecFattura2 s = second();
                // Every save asks for the same moment: the stamps must still differ.
                if (!salvaNuova(own.files, f, s, Numerazione{}, day, ten))
                    ++failures;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_EQ(co.tot.read(CounterSlot::FattureEmesse).count, 1000);
    EXPECT_EQ(co.tot.read(CounterSlot::FattureEmesse).serial, 1000.0f);
    EXPECT_EQ(co.fte.records(), 1000);
    EXPECT_EQ(co.f2e.records(), 1000);
    std::set<double> stamps;
    std::set<float> links;
    for (long n = 1; n <= 1000; ++n) {
        RecFattura f = co.fte.get(n);
        stamps.insert(f.marcatempo);
        links.insert(f.link);
        EXPECT_EQ(co.f2e.get(n).marcatore, 999) << n;
    }
    EXPECT_EQ(stamps.size(), 1000u);
    EXPECT_EQ(links.size(), 1000u);
    EXPECT_EQ(*links.begin(), 1.0f);
    EXPECT_EQ(*links.rbegin(), 1000.0f);
    EXPECT_EQ(*stamps.begin(), marcatempo(day, ten));
}

// A stored invoice numbered `numero` at record n, issued on `data` ("yyyymmdd").
static RecFattura numbered(const std::string& numero, const std::string& data, int16_t kind = 0,
                           int16_t eliminata = 0)
{
    RecFattura f;
    f.numero = numero;
    f.dataemissione = data;
    f.notacredito = kind;
    f.eliminata = eliminata;
    return f;
}

TEST_F(Store, ANumberAnotherInvoiceOfTheRegisterAndYearHasIsRefusedAndTheNextFreeProposed)
{
    struct Case
    {
        const char* what;
        RecFattura stored; // record 1
        Numerazione numero;
        int16_t last7, last5; // slots 7 and 5 before
        bool taken;
        int16_t last7After, last5After;
        long proposed;
    };
    const Case cases[] = {
        {"12 free", numbered("11", "20240110"), {"12"}, 11, 0, true, 12, 0, 0},
        {"12 taken", numbered("12", "20240110"), {"12"}, 12, 0, false, 12, 0, 13},
        {"12 taken, its date not of plain ASCII", numbered("12", "2024011é"), {"12"}, 12, 0,
         false, 12, 0, 13},
        {"12 taken as 12/B", numbered("12/B", "20240110"), {"12"}, 12, 0, false, 12, 0, 13},
        {"12 of last year", numbered("12", "20231220"), {"12"}, 12, 0, true, 12, 0, 0},
        {"12 deleted", numbered("12", "20240110", 0, 1), {"12"}, 12, 0, true, 12, 0, 0},
        {"a credit note 12", numbered("12", "20240110", 1), {"12"}, 12, 0, false, 12, 0, 13},
        {"5 after 12", numbered("12", "20240110"), {"5"}, 12, 0, true, 12, 0, 0},
        {"past 32,767", numbered("12", "20240110"), {"40000"}, 12, 0, true, 12, 0, 0},
        {"past 32,767 taken", numbered("40000", "20240110"), {"40000"}, 12, 0, false, 12, 0, 13},
        {"65,535 taken", numbered("65535", "20240110"), {"65535"}, 12, 0, false, 12, 0, 13},
        {"65,536 taken", numbered("65536", "20240110"), {"65536"}, 12, 0, false, 12, 0, 13},
        {"65,536 after 65,535", numbered("65535", "20240110"), {"65536"}, 12, 0, true, 12, 0, 0},
        {"65,535 after 65,536", numbered("65536", "20240110"), {"65535"}, 12, 0, true, 12, 0, 0},
        {"FatturaPA 12 numbered apart",
         numbered("12", "20240110", 7),
         {"12", true},
         12,
         3,
         true,
         12,
         3,
         0},
        {"12 in the FatturaPA register",
         numbered("12", "20240110", 7),
         {"12", true, true},
         3,
         12,
         false,
         3,
         12,
         13},
        {"3 in the FatturaPA register",
         numbered("12", "20240110"),
         {"3", true, true, 4},
         12,
         2,
         true,
         12,
         3,
         0},
    };
    for (const Case& c : cases) {
        slot(CounterSlot::FattureEmesse, 1, 1, c.last7);
        slot(CounterSlot::FatturaPA, 0, 0, c.last5);
        ASSERT_TRUE(co.fte.put(1, c.stored));
        ASSERT_TRUE(co.fte.put(2, RecFattura{}));
        RecFattura f = numbered(c.numero.numero, "20240315");
        f.link = -1;
        RecFattura2 s = second();
        const SaveResult saved = salvaNuova(co.files, f, s, c.numero, day, ten);
        const auto slot7 = co.tot.read(CounterSlot::FattureEmesse);
        const auto slot5 = co.tot.read(CounterSlot::FatturaPA);
        if (c.taken) {
            EXPECT_EQ(saved.status, SaveStatus::Stored) << c.what << ": " << saved.message();
            EXPECT_EQ(slot7.count, 2) << c.what;
            EXPECT_EQ(vb::trim(co.fte.get(2).numero), c.numero.numero) << c.what;
        } else {
            ASSERT_EQ(saved.status, SaveStatus::NumberInUse) << c.what;
            EXPECT_EQ(saved.numeroUsato.proposed, c.proposed) << c.what;
            EXPECT_EQ(saved.message(), "Il numero " +
                                           std::to_string(documentNumberOf(c.numero.numero)) +
                                           " è già stato usato da un altro documento: si propone "
                                           "il numero " +
                                           std::to_string(c.proposed))
                << c.what;
            // Nothing was stored: the slots and the document are as they were.
            EXPECT_EQ(slot7.count, 1) << c.what;
            EXPECT_EQ(slot7.serial, 1.0f) << c.what;
            EXPECT_EQ(vb::trim(co.fte.get(2).numero), "") << c.what;
            EXPECT_EQ(f.link, -1.0f) << c.what;
        }
        EXPECT_EQ(slot7.lastNumber, c.last7After) << c.what;
        EXPECT_EQ(slot5.lastNumber, c.last5After) << c.what;
        if (c.numero.separataPA && c.taken) {
            EXPECT_EQ(slot5.count, c.numero.progressivoPA) << c.what;
        }
    }
}

// A FatturaPA invoice carries the sending progressive `progressivoPA` taken for it before: it is
// stored with its records and its data file, under slot 5's lock, whose count it raises when the
// count is below it and never lowers; or nothing is stored when its data file cannot be written.
TEST_F(Store, ASendingProgressiveIsStoredWithTheRecordsOrNothingIsStored)
{
    struct Case
    {
        const char* what;
        int16_t count5;      // slot 5 before
        int16_t progressivo; // the invoice's
        bool separata;       // numbered apart too (number 12 after 11)
        bool datiOk;         // the data file's write
        SaveStatus status;
        int16_t count5After;
    };
    const Case cases[] = {
        {"taken, the count at it", 5, 5, false, true, SaveStatus::Stored, 5},
        {"a count below it", 4, 9, false, true, SaveStatus::Stored, 9},
        {"numbered apart", 5, 5, true, true, SaveStatus::Stored, 5},
        {"a count past it", 7, 5, true, true, SaveStatus::Stored, 7},
        {"data file fails", 5, 5, false, false, SaveStatus::Failed, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot(CounterSlot::FattureEmesse, 0, 0, 11);
        slot(CounterSlot::FatturaPA, c.count5, 0, 11);
        std::vector<int> given;
        Numerazione n{"12", c.separata, c.separata, c.progressivo};
        n.prendeProgressivoPA = true;
        n.datiPA = [&](int progressivo, std::string& failed) {
            given.push_back(progressivo);
            if (!c.datiOk)
                failed = "fpa" + std::to_string(progressivo);
            return c.datiOk;
        };
        RecFattura f = invoice(-1);
        f.numero = "12";
        RecFattura2 s = second();
        const SaveResult saved = salvaNuova(co.files, f, s, n, day, ten);
        ASSERT_EQ(saved.status, c.status) << saved.message();
        const auto slot5 = co.tot.read(CounterSlot::FatturaPA);
        EXPECT_EQ(slot5.count, c.count5After);
        EXPECT_EQ(slot5.lastNumber, c.separata && saved ? 12 : 11);
        EXPECT_EQ(given, std::vector<int>{c.progressivo});
        const long stored = co.tot.read(CounterSlot::FattureEmesse).count;
        if (saved) {
            EXPECT_EQ(stored, 1);
            EXPECT_DOUBLE_EQ(s.numeropa, c.progressivo);
            EXPECT_DOUBLE_EQ(co.f2e.get(1).numeropa, c.progressivo);
            continue;
        }
        EXPECT_EQ(stored, 0);
        EXPECT_DOUBLE_EQ(s.numeropa, 0);
        EXPECT_EQ(f.link, -1.0f);
        EXPECT_EQ(saved.file, "fpa5");
        EXPECT_EQ(saved.message(),
                  "Impossibile scrivere il file fpa5: il documento non è stato memorizzato");
    }
}

// A stored invoice whose number or issue year is changed takes the new number as a new one
// would: one another invoice of the register and year has is refused, nothing is written.
TEST_F(Store, AStoredInvoiceChangedToANumberAlreadyUsedIsRefusedAndNothingStored)
{
    struct Case
    {
        const char* what;
        const char* numero;
        const char* data;
        bool taken;
    };
    const Case cases[] = {
        {"the number of invoice 1", "12", "20240110", false},
        {"the same number written otherwise", "12/B", "20240110", false},
        {"a free number", "14", "20240110", true},
        {"its own number, another field changed", "13", "20240110", true},
        {"12 moved to a year where it is free", "12", "20230110", true},
        {"its own number moved to a year where it is taken", "13", "20230110", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot(CounterSlot::FattureEmesse, 3, 1, 13);
        ASSERT_TRUE(co.fte.put(1, numbered("12", "20240110")));
        ASSERT_TRUE(co.fte.put(2, numbered("13", "20240110")));
        ASSERT_TRUE(co.fte.put(3, numbered("13", "20230110")));
        ASSERT_TRUE(co.f2e.put(2, second()));
        const std::string before = readBytes(co.fte.path());
        RecFattura loaded = co.fte.get(2);
        RecFattura2 loadedSecond = co.f2e.get(2);
        RecFattura f = numbered(c.numero, c.data);
        f.numcli = 9;
        RecFattura2 s = loadedSecond;
        const Numerazione numerazione{c.numero};
        const SaveResult saved = salvaModificata(co.files, 2, loaded, f, loadedSecond, s, day, ten,
                                                 nullptr, nullptr, &numerazione);
        if (c.taken) {
            EXPECT_EQ(saved.status, SaveStatus::Stored) << saved.message();
            EXPECT_EQ(vb::trim(co.fte.get(2).numero), c.numero);
            EXPECT_EQ(co.fte.get(2).numcli, 9);
        } else {
            ASSERT_EQ(saved.status, SaveStatus::NumberInUse);
            EXPECT_EQ(saved.message(), "Il numero " + std::to_string(documentNumberOf(c.numero)) +
                                           " è già stato usato da un altro documento: si propone "
                                           "il numero 14");
            EXPECT_EQ(readBytes(co.fte.path()), before);
        }
        EXPECT_EQ(co.tot.read(CounterSlot::FattureEmesse).lastNumber, 13);
    }
}

// Invoices that cannot be read when a number is checked may carry it: the save says the file
// and stores nothing, for a new document and for a changed one; readable again, it stores.
TEST_F(Store, ANumberCheckedOverInvoicesThatCannotBeReadStoresNothing)
{
    struct Case
    {
        const char* what;
        Numerazione numero;
        bool modificata;
    };
    const Case cases[] = {
        {"a new invoice", {"14"}, false},
        {"a new FatturaPA invoice numbered apart", {"14", true, true}, false},
        {"a stored invoice given another number", {"14"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot(CounterSlot::FattureEmesse, 2, 1, 13);
        slot(CounterSlot::FatturaPA, 0, 0, 13);
        ASSERT_TRUE(co.fte.put(1, numbered("14", "20230110")));
        ASSERT_TRUE(co.fte.put(2, numbered("13", "20240110")));
        ASSERT_TRUE(co.f2e.put(2, second()));
        const std::string before = readBytes(co.fte.path());
        RecFattura loaded = co.fte.get(2);
        RecFattura2 loadedSecond = co.f2e.get(2);
        auto save = [&] {
            RecFattura f = numbered(c.numero.numero, "20240315");
            RecFattura2 s = loadedSecond;
            if (c.modificata)
                return salvaModificata(co.files, 2, loaded, f, loadedSecond, s, day, ten, nullptr,
                                       nullptr, &c.numero);
            f.link = -1;
            return salvaNuova(co.files, f, s, c.numero, day, ten);
        };
        ambtest::failReads(co.fte.file());
        const SaveResult refused = save();
        ASSERT_EQ(refused.status, SaveStatus::Unreadable) << refused.message();
        EXPECT_EQ(refused.message(), "Impossibile leggere il file " + co.fte.path() +
                                         ": il numero del documento non può essere controllato e "
                                         "il documento non è stato memorizzato");
        EXPECT_EQ(readBytes(co.fte.path()), before);
        const auto slot7 = co.tot.read(CounterSlot::FattureEmesse);
        EXPECT_EQ(slot7.count, 2);
        EXPECT_EQ(slot7.lastNumber, 13);
        EXPECT_EQ(co.tot.read(CounterSlot::FatturaPA).lastNumber, 13);
        co.err.clear();

        ASSERT_TRUE(co.fte.open(co.fte.path()));
        const SaveResult stored = save();
        EXPECT_EQ(stored.status, SaveStatus::Stored) << stored.message();
        EXPECT_EQ(vb::trim(co.fte.get(c.modificata ? 2 : 3).numero), "14");
        EXPECT_EQ(co.tot.read(CounterSlot::FattureEmesse).count, c.modificata ? 2 : 3);
        ASSERT_TRUE(co.fte.put(3, RecFattura{}));
    }
}

// Two issuing programs at once, each with its own files, numbering as the window does: the
// last number plus one, and on a refusal the number proposed.
TEST_F(Store, TwoProcessesIssuingTwoHundredInvoicesEachNeverShareANumber)
{
    const std::string where = folder();
    const auto done = ambtest::inTwoProcesses([&](int) {
        Company own(where);
        for (int i = 0; i < 200; ++i) {
            long numero = own.tot.read(CounterSlot::FattureEmesse).lastNumber + 1;
            for (int tries = 0;; ++tries) {
                RecFattura f = numbered(std::to_string(numero), "20240315");
                f.link = -1;
                RecFattura2 s = second();
                const SaveResult saved =
                    salvaNuova(own.files, f, s, Numerazione{std::to_string(numero)}, day, ten);
                if (saved)
                    break;
                if (saved.status != SaveStatus::NumberInUse || tries > 400)
                    return false;
                numero = saved.numeroUsato.proposed;
            }
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const auto slot7 = co.tot.read(CounterSlot::FattureEmesse);
    ASSERT_EQ(slot7.count, 400);
    EXPECT_EQ(slot7.lastNumber, 400);
    std::set<long> numbers;
    for (long n = 1; n <= 400; ++n)
        numbers.insert(documentNumberOf(co.fte.get(n).numero));
    EXPECT_EQ(numbers.size(), 400u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 400);
}

TEST_F(Store, GridRowsWithAnArticleAndNoSecondCodeMoveStock)
{
    std::array<std::array<std::string, 10>, 500> grid{};
    grid[0] = {"12", "", "A1", "Vite", "pz", "10", "", "1", "3", "10"};
    grid[1] = {"13", "##7", "B", "Da scontrino", "", "", "", "1", "5", "4"}; // imported row
    grid[2] = {"0", "", "", "Trasporto", "", "", "", "1", "1", "20"};        // free row
    grid[3] = {"14", "  ", "C", "Vino", "", "", "", "2", "2,5", "12,2"};     // comma, VAT incl.
    grid[4] = {"15", "", "D", "Esente", "", "", "", "13", "1", "12,2"};      // exemption code
    const auto rate = [](int iva) { return iva == 2 ? 22.0 : 10.0; };
    auto rows = movimentiDaRighe(grid, settings, true, rate);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].articolo, 12);
    EXPECT_EQ(rows[0].quantita, 3);
    EXPECT_DOUBLE_EQ(rows[0].prezzo, 8.18); // 9.00 without 10 % VAT
    EXPECT_EQ(rows[1].articolo, 14);
    EXPECT_EQ(rows[1].quantita, 2.5);
    EXPECT_DOUBLE_EQ(rows[1].prezzo, 10);
    EXPECT_EQ(rows[2].articolo, 15);
    EXPECT_DOUBLE_EQ(rows[2].prezzo, 12.2);
    EXPECT_DOUBLE_EQ(movimentiDaRighe(grid, settings, false, rate)[0].prezzo, 9);
}

TEST_F(Store, AFullMovementsArchiveChangesNothing)
{
    RecArticolo a;
    ASSERT_TRUE(co.art.put(12, a));
    const double stamp = marcatempo(day, ten);
    RecMovMag old;
    old.marcatempo = stamp;
    old.articolo = 12;
    old.quantita = 1;
    old.prezzo = 4;
    ASSERT_TRUE(co.mag.put(32767, old));
    slot(CounterSlot::MovimentiMagazzino, 32767);
    MovementDocument doc{stamp, false, "20240316", "FT 17", 4};
    auto result = rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, {{12, 3, 9}});
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.full);
    EXPECT_EQ(result.cancelled, 0);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(result.message(), movementsFullMessage);
    EXPECT_EQ(co.tot.read(CounterSlot::MovimentiMagazzino).count, 32767);
    EXPECT_EQ(co.mag.get(32767).annullato, 0);
    EXPECT_EQ(co.art.get(12).disponibile, 0);
    // With room for the rows the same change goes through.
    slot(CounterSlot::MovimentiMagazzino, 32766);
    ASSERT_TRUE(co.mag.put(32766, old));
    EXPECT_TRUE(rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, {{12, 3, 9}}));
}

// A change whose second new movement cannot be written leaves the movements, the slot and the
// article as they were: the old movements stay in force and the new ones are not counted.
TEST_F(Store, AFailurePartWayThroughAReplacementLeavesTheOldMovementsInForce)
{
    RecArticolo a;
    a.disponibile = 95;
    a.qtavenduta = 5;
    a.importovendite = 50;
    ASSERT_TRUE(co.art.put(1, a));
    slot(CounterSlot::Articoli, 1);
    const double stamp = marcatempo(day, ten);
    RecMovMag old;
    old.marcatempo = stamp;
    old.articolo = 1;
    old.quantita = 3;
    old.prezzo = 10;
    old.tipo = 1;
    old.progressivi = 1;
    ASSERT_TRUE(co.mag.put(1, old));
    old.quantita = 2;
    ASSERT_TRUE(co.mag.put(2, old));
    RecMovMag other = old;
    other.marcatempo = stamp + 1;
    ASSERT_TRUE(co.mag.put(3, other));
    slot(CounterSlot::MovimentiMagazzino, 3);
    const std::string movementsBefore = readBytes(co.mag.path());
    const std::string articlesBefore = readBytes(co.art.path());
    const std::string countersBefore = readBytes(co.tot.path());

    MovementDocument doc{stamp, false, "20240316", "FT 17", 4};
    MovementsResult result;
    {
        // Movement 4 (bytes 282 to 375) goes in, movement 5 does not.
        ambtest::FileSizeLimit limit(4 * RecMovMag::length + 10);
        ASSERT_TRUE(limit.active());
        result =
            rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, {{1, 1, 7}, {1, 4, 7}});
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.file, co.mag.path());
    EXPECT_EQ(result.notRestored, "");
    EXPECT_EQ(result.message(), "Impossibile scrivere il file " + co.mag.path() +
                                    ": i movimenti di magazzino del documento non sono stati "
                                    "aggiornati");
    EXPECT_EQ(readBytes(co.mag.path()).substr(0, movementsBefore.size()), movementsBefore);
    EXPECT_EQ(readBytes(co.art.path()), articlesBefore);
    EXPECT_EQ(readBytes(co.tot.path()), countersBefore);
    for (long n : {1L, 2L})
        EXPECT_EQ(co.mag.get(n).annullato, 0) << n;
    EXPECT_EQ(co.err.code(), vb::ErrorCode::DiskFull);
    EXPECT_EQ(co.err.file(), co.mag.path());
    co.err.clear();

    // Without the fault the same change goes through: old ones cancelled, new ones counted.
    ASSERT_TRUE(
        rifaiMovimenti(co.files.tot, co.files.mag, co.files.art, doc, {{1, 1, 7}, {1, 4, 7}}));
    EXPECT_EQ(co.tot.read(CounterSlot::MovimentiMagazzino).count, 5);
    EXPECT_EQ(co.mag.get(1).annullato, 1);
    EXPECT_EQ(co.mag.get(3).annullato, 0);
    EXPECT_EQ(co.art.get(1).disponibile, 95);
    EXPECT_EQ(co.art.get(1).qtavenduta, 5);
    EXPECT_DOUBLE_EQ(co.art.get(1).importovendite, 35);
}

// A movement another program cancels while this one waits for its lock is not undone again:
// the cancellation reads it once more under the lock.
TEST_F(Store, AMovementCancelledByAnotherProgramMeanwhileIsNotUndoneTwice)
{
    RecArticolo a;
    a.disponibile = 7;
    ASSERT_TRUE(co.art.put(1, a));
    const double stamp = marcatempo(day, ten);
    RecMovMag m;
    m.marcatempo = stamp;
    m.articolo = 1;
    m.quantita = 3;
    m.prezzo = 10;
    m.tipo = 1;
    ASSERT_TRUE(co.mag.put(1, m));
    slot(CounterSlot::MovimentiMagazzino, 1);

    vb::Err otherErr;
    vb::Archive<RecMovMag> other(otherErr);
    ASSERT_TRUE(other.open(co.mag.path()));
    vb::FileLock held = vb::lockRecord(other, 1);
    ASSERT_TRUE(held.locked());
    MovementsResult result;
    std::thread cancelling(
        [&] { result = annullaPropri(co.files.tot, co.files.mag, co.files.art, scarichiPropri(stamp), false); });
    // The cancellation has seen the movement in force and waits for its lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m.annullato = 1;
    ASSERT_TRUE(other.put(1, m));
    held.release();
    cancelling.join();
    EXPECT_TRUE(result) << result.message();
    EXPECT_EQ(result.cancelled, 0);
    EXPECT_EQ(co.art.get(1).disponibile, 7);
}

namespace {

// Waits until the file's times lie behind the clock by more than any step a file system's
// clock moves in (20 s at most), as they do at a desk where an invoice is composed for
// seconds: the times alone would then vouch for what a pass read.
bool timesBehindClock(const std::string& path)
{
    auto nanoseconds = [](const struct timespec& t) {
        return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
    };
    for (int i = 0; i < 2000; ++i) {
        struct stat st
        {
        };
        struct timespec now
        {
        };
        if (::stat(path.c_str(), &st) != 0 || ::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
            return false;
        if (std::max(nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)) + 50'000'000LL <=
            nanoseconds(now))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A stamp in whole seconds (its day serial times 86,400): two stamps a second apart are told
// apart when shown.
long long secondsOf(double stamp)
{
    return std::llround(stamp * 86400);
}

// Record 1 of an archive written the way a write lands after the file's times were stamped
// when it began: through a shared mapping of the file, whose first store (made by begin())
// stamps the times and whose later stores land without moving them.
class WriteUnderWay
{
public:
    explicit WriteUnderWay(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR)),
          at_(fd_ < 0
                  ? MAP_FAILED
                  : ::mmap(nullptr, RecFattura::length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0))
    {
    }
    ~WriteUnderWay()
    {
        if (at_ != MAP_FAILED)
            ::munmap(at_, RecFattura::length);
        if (fd_ >= 0)
            ::close(fd_);
    }
    WriteUnderWay(const WriteUnderWay&) = delete;
    WriteUnderWay& operator=(const WriteUnderWay&) = delete;

    // The write begins: its page is made writable, the file's times stamped.
    bool begin()
    {
        if (at_ == MAP_FAILED)
            return false;
        volatile char* first = static_cast<volatile char*>(at_);
        *first = *first;
        return true;
    }
    // Its bytes land.
    bool land(const RecFattura& record)
    {
        if (at_ == MAP_FAILED)
            return false;
        const std::string bytes = vb::encodeRecord(record);
        std::memcpy(at_, bytes.data(), bytes.size());
        return true;
    }

private:
    int fd_;
    void* at_;
};

} // namespace

// Desk 1 asks the question of a later date, desk 2 writes the issued invoices (or not), then
// desk 1 issues number 13 with what its question read: the checks under the lock see what
// desk 2 wrote, however its bytes landed and whatever the file's times tell, and the save
// reads the archive once.
TEST_F(Store, WhatAnotherDeskWritesWhileTheDateQuestionReadsIsSeenUnderTheLock)
{
    enum class Change { None, Added, Rewritten };
    struct Case
    {
        const char* what;
        Change change;
        // Desk 2's write of record 1 began before the question and its bytes land after it.
        bool underWay;
        RecFattura first; // what record 1 becomes
        SaveStatus status;
        double stamp; // the stamp stored, when stored
    };
    RecFattura stamped = numbered("11", "20240110");
    stamped.marcatempo = marcatempo(day, ten);
    const Case cases[] = {
        {"nothing written meanwhile",
         Change::None,
         false,
         {},
         SaveStatus::Stored,
         marcatempo(day, ten)},
        {"an invoice 13 added", Change::Added, false, {}, SaveStatus::NumberInUse, 0},
        {"invoice 1 renumbered 13 in place", Change::Rewritten, false, numbered("13", "20240110"),
         SaveStatus::NumberInUse, 0},
        {"invoice 1 renumbered 13, its bytes landing after the question read them",
         Change::Rewritten, true, numbered("13", "20240110"), SaveStatus::NumberInUse, 0},
        {"invoice 1 given the stamp of the moment, its bytes landing after the question",
         Change::Rewritten, true, stamped, SaveStatus::Stored,
         marcatempo(day, vb::TimeOfDay{10, 20, 31})},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot(CounterSlot::FattureEmesse, 2, 2, 12);
        // What the round before stored past these two goes: a header past the count is a lost
        // save's, whose stamp no save takes.
        std::filesystem::resize_file(co.fte.path(), 0);
        ASSERT_TRUE(co.fte.put(1, numbered("11", "20240110")));
        ASSERT_TRUE(co.fte.put(2, numbered("12", "20240210")));
        const std::string step = folder() + "/step" + std::to_string(round++);
        SaveResult saved;
        RecFattura issued;
        long long read = -1;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            Company desk(folder());
            if (process == 2) {
                WriteUnderWay write(desk.fte.path());
                if ((c.underWay && !write.begin()) || !ambtest::markStep(step + "ready") ||
                    !ambtest::waitForStep(step + "asked"))
                    return false;
                bool ok = true;
                if (c.change == Change::Added) {
                    RecFattura f = numbered("13", "20240301");
                    f.link = -1;
                    RecFattura2 s = second();
                    ok = salvaNuova(desk.files, f, s, Numerazione{"13"}, day, ten).status ==
                         SaveStatus::Stored;
                } else if (c.change == Change::Rewritten) {
                    ok = c.underWay ? write.land(c.first) : desk.fte.put(1, c.first);
                }
                // The mapping is kept until desk 1 has saved.
                return ok && ambtest::markStep(step + "written") &&
                       ambtest::waitForStep(step + "saved");
            }
            if (!ambtest::waitForStep(step + "ready") || !timesBehindClock(desk.fte.path()))
                return false;
            PassataEmesse passata;
            bool illeggibile = false;
            const auto later = dataSuccessiva(desk.fte, 2, 0, vb::Date::fromDmy(15, 3, 2024),
                                              illeggibile, &passata);
            if (later || illeggibile || passata.lette.size() != 2 ||
                passata.lette[0].numero != 11 || !ambtest::markStep(step + "asked") ||
                !ambtest::waitForStep(step + "written"))
                return false;
            desk.files.passata = &passata;
            issued = numbered("13", "20240315");
            issued.link = -1;
            RecFattura2 s = second();
            const long long before = vb::bytesReadFrom(desk.fte.file().descriptor());
            saved = salvaNuova(desk.files, issued, s, Numerazione{"13"}, day, ten);
            read = vb::bytesReadFrom(desk.fte.file().descriptor()) - before;
            // What the question kept is taken once.
            return ambtest::markStep(step + "saved") && passata.lette.empty();
        });
        ASSERT_TRUE(done.first);
        ASSERT_TRUE(done.second);
        EXPECT_EQ(saved.status, c.status) << saved.message();
        // One pass under the lock over the records stored then.
        const long stored = c.change == Change::Added ? 3 : 2;
        EXPECT_EQ(read, stored * RecFattura::length);
        if (c.status == SaveStatus::NumberInUse) {
            EXPECT_EQ(saved.numeroUsato.proposed, 14);
        } else {
            EXPECT_EQ(secondsOf(issued.marcatempo), secondsOf(c.stamp));
            EXPECT_EQ(co.fte.get(saved.numreg).marcatempo, issued.marcatempo);
        }
    }
}

// Desk 1 asks the question of a later date for its invoice of 15/03/2024 in register 0, desk 2
// then stores an invoice, then desk 1 saves with the answer given: the save finds under the
// lock a later date of the register and year than the one the person accepted, and writes
// nothing, on the same one pass.
TEST_F(Store, ALaterDateStoredAfterTheQuestionIsFoundUnderTheLockAndNothingIsWritten)
{
    struct Case
    {
        const char* what;
        const char* storedSecond; // the date of stored invoice 2, which the question sees
        const char* added;        // the date of desk 2's invoice
        int16_t registro;         // its register
        SaveStatus status;
        vb::Date successiva;     // LaterDate: the date found
        bool stampGiven = false; // desk 1's invoice carries its stamp already
    };
    const Case cases[] = {
        {"none at the question, a later one of the register added", "20240210", "20240320", 0,
         SaveStatus::LaterDate, vb::Date::fromDmy(20, 3, 2024)},
        {"a later one added in the other register",
         "20240210",
         "20240320",
         1,
         SaveStatus::Stored,
         {}},
        {"a later one of the register added in the next year",
         "20240210",
         "20250102",
         0,
         SaveStatus::Stored,
         {}},
        {"an earlier one of the register added", "20240210", "20240311", 0, SaveStatus::Stored, {}},
        {"20/03 accepted, a later one added", "20240320", "20240325", 0, SaveStatus::LaterDate,
         vb::Date::fromDmy(25, 3, 2024)},
        {"20/03 accepted, one before it added", "20240320", "20240318", 0, SaveStatus::Stored, {}},
        {"the stamp given, a later one of the register added", "20240210", "20240320", 0,
         SaveStatus::LaterDate, vb::Date::fromDmy(20, 3, 2024), true},
        {"the stamp given, an earlier one of the register added",
         "20240210",
         "20240311",
         0,
         SaveStatus::Stored,
         {},
         true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot(CounterSlot::FattureEmesse, 2, 2, 12);
        ASSERT_TRUE(co.fte.put(1, numbered("11", "20240110")));
        ASSERT_TRUE(co.fte.put(2, numbered("12", c.storedSecond)));
        ASSERT_TRUE(co.f2e.put(1, second()));
        ASSERT_TRUE(co.f2e.put(2, second()));
        ASSERT_EQ(::truncate(co.fte.path().c_str(), 2 * RecFattura::length), 0);
        ASSERT_EQ(::truncate(co.f2e.path().c_str(), 2 * RecFattura2::length), 0);
        const std::string step = folder() + "/later" + std::to_string(round++);
        SaveResult saved;
        long long read = -1;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            Company desk(folder());
            if (process == 2) {
                if (!ambtest::waitForStep(step + "asked"))
                    return false;
                RecFattura f = numbered("20", c.added);
                f.registroiva = c.registro;
                f.link = -1;
                RecFattura2 s = second();
                return salvaNuova(desk.files, f, s, Numerazione{"20"}, day, ten).status ==
                           SaveStatus::Stored &&
                       ambtest::markStep(step + "written");
            }
            PassataEmesse passata;
            bool illeggibile = false;
            const vb::Date data = vb::Date::fromDmy(15, 3, 2024);
            const auto later = dataSuccessiva(desk.fte, 2, 0, data, illeggibile, &passata);
            if (illeggibile || !ambtest::markStep(step + "asked") ||
                !ambtest::waitForStep(step + "written"))
                return false;
            // The person said yes to the date shown, if any.
            desk.files.passata = &passata;
            desk.files.dataChiesta = true;
            desk.files.dataAccettata = later;
            RecFattura issued = numbered("13", "20240315");
            issued.link = -1;
            if (c.stampGiven)
                issued.marcatempo = marcatempo(day, vb::TimeOfDay{11, 0, 0});
            RecFattura2 s = second();
            const long long before = vb::bytesReadFrom(desk.fte.file().descriptor());
            saved = salvaNuova(desk.files, issued, s, Numerazione{"13"}, day, ten);
            read = vb::bytesReadFrom(desk.fte.file().descriptor()) - before;
            return true;
        });
        ASSERT_TRUE(done.first);
        ASSERT_TRUE(done.second);
        EXPECT_EQ(saved.status, c.status) << saved.message();
        // One pass under the lock over the three records stored then; a given stamp reads them
        // for the number and again for the dates.
        const long passes = c.stampGiven ? 2 : 1;
        EXPECT_EQ(read, passes * 3 * RecFattura::length);
        const long count = c.status == SaveStatus::Stored ? 4 : 3;
        EXPECT_EQ(co.tot.read(CounterSlot::FattureEmesse).count, count);
        struct stat fte
        {
        };
        struct stat f2e
        {
        };
        ASSERT_EQ(::stat(co.fte.path().c_str(), &fte), 0);
        ASSERT_EQ(::stat(co.f2e.path().c_str(), &f2e), 0);
        EXPECT_EQ(fte.st_size, count * RecFattura::length);
        EXPECT_EQ(f2e.st_size, count * RecFattura2::length);
        if (c.status == SaveStatus::LaterDate) {
            EXPECT_EQ(saved.successiva, c.successiva);
            EXPECT_NE(saved.message().find(c.successiva.format()), std::string::npos)
                << saved.message();
        } else {
            EXPECT_EQ(vb::trim(co.fte.get(4).numero), "13");
        }
    }
}

// The later date of a register is the latest valid emission date of its invoices in force in
// the year of the date asked, past that date.
TEST_F(Store, TheLaterDateIsTheLatestValidOneOfTheRegisterInTheYear)
{
    RecFattura otherRegister = numbered("6", "20240325");
    otherRegister.registroiva = 1;
    const RecFattura stored[] = {
        numbered("1", "20250101"), otherRegister,
        numbered("2", "2024033X"), numbered("3", "20240328", 0, 1),
        numbered("4", "20240320"), numbered("5", "20240322"),
        numbered("7", "20240321"),
    };
    const long count = static_cast<long>(std::size(stored));
    for (long n = 1; n <= count; ++n)
        ASSERT_TRUE(co.fte.put(n, stored[n - 1]));
    struct Case
    {
        vb::Date data;
        int registro;
        const char* later; // "yyyymmdd", empty for none
    };
    const Case cases[] = {
        {vb::Date::fromDmy(15, 3, 2024), 0, "20240322"},
        {vb::Date::fromDmy(21, 3, 2024), 0, "20240322"},
        {vb::Date::fromDmy(22, 3, 2024), 0, ""},
        {vb::Date::fromDmy(15, 3, 2024), 1, "20240325"},
        {vb::Date::fromDmy(25, 3, 2024), 1, ""},
        {vb::Date::fromDmy(31, 12, 2023), 0, ""},
        {vb::Date::fromDmy(20, 3, 2025), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.ymd() + " register " + std::to_string(c.registro));
        // No pass kept, a pass keeping its records, one keeping only its runs' memory.
        for (const int mode : {0, 1, 2}) {
            const bool keeping = mode == 1;
            PassataEmesse passata;
            passata.conservaRecord = mode != 2;
            bool illeggibile = true;
            const auto later = dataSuccessiva(co.fte, count, c.registro, c.data, illeggibile,
                                              mode != 0 ? &passata : nullptr);
            EXPECT_FALSE(illeggibile);
            EXPECT_EQ(later ? later->ymd() : "", c.later) << "mode " << mode;
            EXPECT_EQ(passata.lette.size(), keeping ? static_cast<size_t>(count) : 0u);
        }
    }
}

// The question of a later date keeps every record it reads in record order, whatever its
// register, and the save under the lock checks every record the archive then holds: invoice
// 11 of VAT register 1 when the question was asked for register 0, and an invoice 13 stored
// past the records the question read.
TEST_F(Store, TheIssueChecksEveryStoredRecordWhateverTheDateQuestionKept)
{
    RecFattura otherRegister = numbered("11", "20240110");
    otherRegister.registroiva = 1;
    struct Case
    {
        const char* what;
        std::vector<RecFattura> records;
        long asked; // the count the question was asked on
        std::string numero;
        SaveStatus status;
        int16_t proposed;
    };
    const Case cases[] = {
        {"invoice 11 of the other register",
         {otherRegister, numbered("12", "20240210")},
         2,
         "11",
         SaveStatus::NumberInUse,
         13},
        {"a number free in both registers",
         {otherRegister, numbered("12", "20240210")},
         2,
         "13",
         SaveStatus::Stored,
         0},
        {"invoice 13 stored past the records read",
         {numbered("11", "20240110"), numbered("12", "20240210"), numbered("13", "20240301")},
         2,
         "13",
         SaveStatus::NumberInUse,
         14},
    };
    // The question's pass keeping its records, then keeping only its runs' memory.
    for (const bool conserva : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (conserva ? "" : ", no record kept"));
            const auto count = static_cast<int16_t>(c.records.size());
            slot(CounterSlot::FattureEmesse, count, static_cast<float>(count), 12);
            for (size_t i = 0; i < c.records.size(); ++i)
                ASSERT_TRUE(co.fte.put(static_cast<long>(i) + 1, c.records[i]));
            ASSERT_TRUE(timesBehindClock(co.fte.path()));
            PassataEmesse passata;
            passata.conservaRecord = conserva;
            bool illeggibile = false;
            ASSERT_FALSE(dataSuccessiva(co.fte, c.asked, 0, day, illeggibile, &passata));
            ASSERT_FALSE(illeggibile);
            EXPECT_EQ(passata.lette.size(), conserva ? static_cast<size_t>(c.asked) : 0u);
            for (long n = 1; n <= std::min(c.asked, static_cast<long>(passata.lette.size())); ++n) {
                const RecFattura& r = c.records[static_cast<size_t>(n - 1)];
                EXPECT_EQ(passata.lette[static_cast<size_t>(n - 1)].numero,
                          documentNumberOf(r.numero))
                    << n;
                EXPECT_EQ(passata.lette[static_cast<size_t>(n - 1)].registroiva, r.registroiva)
                    << n;
            }
            co.files.passata = &passata;
            RecFattura f = numbered(c.numero, "20240315");
            RecFattura2 s = second();
            const SaveResult saved = salvaNuova(co.files, f, s, Numerazione{c.numero}, day, ten);
            co.files.passata = nullptr;
            EXPECT_EQ(saved.status, c.status) << saved.message();
            if (c.status == SaveStatus::NumberInUse) {
                EXPECT_EQ(saved.numeroUsato.proposed, c.proposed);
                EXPECT_EQ(co.tot.read(CounterSlot::FattureEmesse).count, count);
            } else {
                EXPECT_EQ(saved.numreg, count + 1);
            }
        }
    }
}

namespace {

// A save of an issued invoice killed before its count: its two records at count + 1 with the
// serial the slot hands out next and stamp `stamp`, its rows file in place. The slot counts
// `count` invoices and gave serial `serial` last.
class LostSave : public Store
{
protected:
    void leaveLostSave(int16_t count, float serial, double stamp)
    {
        slot(CounterSlot::FattureEmesse, count, serial, 14);
        RecFattura lost = invoice(amb::archives::nextSerial(serial));
        lost.numero = "15";
        lost.marcatempo = stamp;
        ASSERT_TRUE(co.fte.put(count + 1, lost));
        ASSERT_TRUE(co.f2e.put(count + 1, second()));
        writeBytes(
            companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, lost.link)),
            "righe");
    }
    // Invoice 1 counted under stamp `counted`, then a save lost under stamp `lost`.
    void leaveLostSaveAfter(double counted, double lost)
    {
        RecFattura billing = invoice(10);
        billing.marcatempo = counted;
        ASSERT_TRUE(co.fte.put(1, billing));
        leaveLostSave(1, 10, lost);
    }
    // DDT n of the register, marked as `mark` does.
    void putDdt(long n, const std::function<void(amb::records::RecDdt&)>& mark)
    {
        amb::records::RecDdt d;
        d.numero = static_cast<int16_t>(n);
        d.fatturare = 1;
        mark(d);
        ASSERT_TRUE(ddt.put(n, d));
        slot(CounterSlot::DocumentiTrasporto, static_cast<int16_t>(n));
    }
    void putReceipt(long n, const std::function<void(RecFattura&)>& mark)
    {
        RecFattura r;
        r.numero = "R" + std::to_string(n);
        r.notacredito = 1;
        mark(r);
        ASSERT_TRUE(ric.put(n, r));
        slot(CounterSlot::RicevuteFiscali, static_cast<int16_t>(n));
    }
    // A new invoice stored at the next place, with the next serial it can take.
    SaveResult saveNext(RecFattura& f)
    {
        f = invoice(-1);
        RecFattura2 s = second();
        return salvaNuova(co.files, f, s, Numerazione{"15"}, day, ten);
    }
    vb::Err err;
    vb::Archive<amb::records::RecDdt> ddt{err};
    vb::Archive<RecFattura> ric{err};
    void SetUp() override
    {
        Store::SetUp();
        ASSERT_TRUE(ddt.open(companyFile("ambrelo.bol")));
        ASSERT_TRUE(ric.open(companyFile("ambrelo.ric")));
    }
};

} // namespace

// The next save takes off the invoiced marks the lost save set, and only those: a mark of a
// counted invoice, one set by hand and a document not marked stay as they are.
TEST_F(LostSave, TheNextSaveTakesOffTheMarksOfTheLostSaveAndNoOther)
{
    const double lost = marcatempo(day, {9, 0, 0});
    const double counted = marcatempo(day, {8, 0, 0});
    leaveLostSaveAfter(counted, lost);
    using amb::records::RecDdt;
    putDdt(1, [&](RecDdt& d) { amb::archives::segnaDdt(d, lost); });
    putDdt(2, [&](RecDdt& d) { amb::archives::segnaDdt(d, counted); });
    putDdt(3, [](RecDdt& d) { d.fatturato = 1; });
    putDdt(4, [](RecDdt&) {});
    putDdt(5, [&](RecDdt& d) { amb::archives::segnaDdt(d, lost); });
    putReceipt(1, [&](RecFattura& r) { amb::archives::segnaRicevuta(r, lost); });
    putReceipt(2, [&](RecFattura& r) { amb::archives::segnaRicevuta(r, counted); });
    const std::string others = readBytes(ddt.path()).substr(RecDdt::length, 3 * RecDdt::length);
    const std::string receipt2 = readBytes(ric.path()).substr(RecFattura::length);

    RecFattura next;
    ASSERT_TRUE(saveNext(next));
    EXPECT_EQ(next.link, 11.0f); // the lost save's serial, taken again
    for (long n : {1L, 5L}) {
        EXPECT_EQ(ddt.get(n).fatturato, 0) << n;
        EXPECT_EQ(vb::trim(ddt.get(n).marcafattura), "") << n;
    }
    EXPECT_EQ(readBytes(ddt.path()).substr(RecDdt::length, 3 * RecDdt::length), others);
    EXPECT_EQ(ric.get(1).notacredito, 1);
    EXPECT_EQ(ric.get(1).riservato463, std::string(33, '\0'));
    EXPECT_EQ(readBytes(ric.path()).substr(RecFattura::length), receipt2);
    // What the new invoice marks names it.
    EXPECT_FALSE(amb::archives::segnatoDa(ddt.get(2), next.marcatempo));
}

// A save that posts its entry before its count (the automatic invoicing) lost after the
// posting: the next save annuls that entry, taking its rows off their accounts, and leaves the
// entry of a counted invoice in force.
TEST_F(LostSave, TheNextSaveAnnulsTheEntryTheLostSavePostedAndNoOther)
{
    const double lost = marcatempo(day, {9, 0, 0});
    const double counted = marcatempo(day, {8, 0, 0});
    leaveLostSaveAfter(counted, lost);
    vb::Archive<amb::records::RecConto> con{err};
    ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
    amb::records::RecConto cliente;
    cliente.codice = "01010001";
    cliente.progdare = 150; // 50 of the counted invoice, 100 of the lost one
    ASSERT_TRUE(con.put(1, cliente));
    slot(CounterSlot::Conti, 1);
    vb::Archive<amb::records::RecMovimento> gio{err};
    ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
    for (const auto& [n, stamp, amount] : {std::tuple{1L, counted, 50.0}, {2L, lost, 100.0}}) {
        amb::records::RecMovimento m;
        m.data = "20240315";
        m.conto1 = "01010001";
        m.importo1 = amount;
        m.collegamento = stamp;
        m.tipofattura = "1";
        ASSERT_TRUE(gio.put(n, m));
    }
    slot(CounterSlot::MovimentiContabili, 2);

    RecFattura next;
    ASSERT_TRUE(saveNext(next));
    EXPECT_EQ(gio.get(1).annullato, 0);
    EXPECT_EQ(gio.get(2).annullato, 1);
    EXPECT_DOUBLE_EQ(con.get(1).progdare, 50);
}

// A header past the count whose serial is not the one the slot hands out next is no lost save
// (an annual reset leaves there the records it moved down): the invoice it copies keeps its
// rows file, its movement and the marks of what it bills, though the next serial's rows file
// is there too.
TEST_F(LostSave, AHeaderPastTheCountWithAnotherSerialIsNoLostSave)
{
    const double stamp = marcatempo(day, {8, 0, 0});
    RecFattura live = invoice(12);
    live.marcatempo = stamp;
    ASSERT_TRUE(co.fte.put(1, live));
    ASSERT_TRUE(co.fte.put(2, live)); // the copy past the count
    slot(CounterSlot::FattureEmesse, 1, 10, 14);
    for (const char* name : {"p11", "f12"})
        writeBytes(companyFile(name), name);
    RecArticolo a;
    a.disponibile = 10;
    ASSERT_TRUE(co.art.put(1, a));
    slot(CounterSlot::Articoli, 1);
    ASSERT_TRUE(movimentiNuovi(co.tot, co.mag, co.art, {stamp, false, "20240315", "FT 14", 4},
                               {{1, 3, 10}}));
    putDdt(1, [&](amb::records::RecDdt& d) { amb::archives::segnaDdt(d, stamp); });

    RecFattura next;
    ASSERT_TRUE(saveNext(next));
    EXPECT_EQ(next.link, 13.0f);
    EXPECT_EQ(co.mag.get(1).annullato, 0);
    EXPECT_DOUBLE_EQ(co.art.get(1).disponibile, 7);
    EXPECT_EQ(readBytes(companyFile("f12")), "f12");
    EXPECT_TRUE(amb::archives::segnatoDa(ddt.get(1), stamp));
}

// A document stored in the second of a lost save (a DDT with its movement, taking its stamp
// under the stamp lock as every writer does) takes another stamp than the one the lost header
// carries, so the next save's recovery, which cancels what carries that stamp, leaves its
// movement in force.
TEST_F(LostSave, ADocumentOfTheSecondOfALostSaveKeepsItsMovementThroughTheRecovery)
{
    const double lost = marcatempo(day, ten);
    leaveLostSave(0, 10, lost);
    RecArticolo a;
    a.disponibile = 10;
    ASSERT_TRUE(co.art.put(1, a));
    slot(CounterSlot::Articoli, 1);
    bool lockFailed = false;
    vb::Err stampErr;
    double taken = 0;
    ASSERT_TRUE(amb::archives::underStampLock(
        co.tot, co.mag.file(), [&](const std::string& name) { return folder() + "/" + name; }, lost,
        [&](double stamp) {
            taken = stamp;
            return static_cast<bool>(movimentiNuovi(
                co.tot, co.mag, co.art, {stamp, false, "20240315", "DDT 6", 4}, {{1, 2, 10}}));
        },
        lockFailed, stampErr));
    EXPECT_NE(taken, lost);

    RecFattura next;
    ASSERT_TRUE(saveNext(next));
    EXPECT_EQ(next.link, 11.0f);
    EXPECT_EQ(co.mag.get(1).annullato, 0);
    EXPECT_DOUBLE_EQ(co.art.get(1).disponibile, 8);
}
