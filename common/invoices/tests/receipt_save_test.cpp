// The receipt's save against its files: the record's bytes, slot 8, the rows file, the
// movements and the stock, the net prices with and without VAT-inclusive prices, the totals,
// the refusals that leave every file as it was, and a failed save beside another desk's save.

#include "common/invoices/receipt_save.h"

#include "common/archives/rows_file.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/at_write.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/partial_write.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using amb::records::RecArticolo;
using amb::records::RecFattura;
using amb::records::RecMovMag;

class ReceiptSave : public ambtest::ArchivesTest
{
public:
    void SetUp() override
    {
        settings.caricaconfig();
        RecArticolo a;
        a.codice = "A1";
        a.disponibile = 10;
        writeRecord("ambrelo.art", 1, a);
        writeRecord("ambrelo.art", 2, a);
        setCount(Slot::Articoli, 2);
        setCount(Slot::RicevuteFiscali, 0);
        setCount(Slot::MovimentiMagazzino, 0);
        tot.open(companyFile("ambrelo.tot"));
        ric.open(companyFile("ambrelo.ric"));
        art.open(companyFile("ambrelo.art"));
        mag.open(companyFile("ambrelo.mag"));
    }
    void TearDown() override
    {
        tot.close();
        ric.close();
        art.close();
        mag.close();
        EXPECT_FALSE(err) << err.description();
    }
    // A receipt "12/A" with a row of 2 pieces of article 1 at 12.20 less 10 %, code 1 at 22 %,
    // and a row of free text.
    static amb::invoices::DatiRicevuta receipt()
    {
        amb::invoices::DatiRicevuta d;
        d.numcliente = 4;
        d.numero = "12/A";
        d.dataemissione = "04/03/2026";
        d.dataregistrazione = "05/03/2026";
        d.dsca[0] = "30/04/2026";
        d.sca[0] = "18.00";
        d.pagamento = 0;
        d.pagato = true;
        d.riepilogativa = true;
        d.spesometro = true;
        d.leasing = true;
        d.veicolo = 2;
        d.scorporo = true;
        d.aliquote.aliquote[1] = "22";
        amb::docedit::RigaDoc sold;
        sold.numart = 1;
        sold.codice = "A1";
        sold.descrizione = "Vite";
        sold.um = "pz";
        sold.iva = 1;
        sold.quantita = 2;
        sold.prezzo = 12.20;
        sold.sconto1 = 10;
        amb::docedit::RigaDoc text;
        text.descrizione = "Montaggio";
        text.iva = 1;
        text.quantita = 1;
        text.prezzo = 5;
        d.righe = {sold, text};
        d.totali.riepilogoiva[1] = {22.54, 4.96, 0};
        d.totali.riepilogoiva[9] = {7, 0, 0}; // no place in the record
        d.momento = vb::dateTimeSerial(vb::Date::fromDmy(5, 3, 2026), {10, 0, 0});
        return d;
    }
    std::string missingFolder() const { return companyFile("missing-folder"); }
    std::string at(long n, int offset, int width) const
    {
        return bytesAt("ambrelo.ric", RecFattura::length, n, offset, width);
    }
    template <class T> T number(long n, int offset) const
    {
        T v{};
        const std::string b = at(n, offset, sizeof(T));
        std::memcpy(&v, b.data(), sizeof(T));
        return v;
    }

    amb::printing::Settings settings{install(), 0};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<amb::records::RecFattura> ric{err};
    vb::Archive<amb::records::RecArticolo> art{err};
    vb::Archive<amb::records::RecMovMag> mag{err};
    amb::invoices::ReceiptFiles files{tot, ric, art, mag, companyFile("")};
    std::optional<ambtest::LandsThenFails> failing;
};

TEST_F(ReceiptSave, AReceiptIsStoredWithItsSlotRowsFileMovementAndStock)
{
    const amb::invoices::EsitoRicevuta e = amb::invoices::salvaricevuta(files, settings, receipt());
    ASSERT_TRUE(e) << e.message;
    EXPECT_EQ(e.numreg, 1);
    EXPECT_EQ(e.link, 1.0f);
    const std::pair<int, std::string> texts[] = {
        {2, "12/A      "},
        {14, "20260305"},
        {22, "20260304"},
        {30, "30042026"},
        {38, std::string(8, ' ')},
        {62, std::string(32, ' ')},
        {356, " 1" + std::string(38, ' ')},
        {400, std::string(2, '\0')},
        {402, std::string(4, ' ')},
        {452, "1"},
        {453, std::string(2, '\0')},
        {459, std::string(2, '\0')},
        {461, "3"},
        {462, std::string(34, '\0')},
        {496, std::string(24, '\0')},
    };
    for (const auto& [offset, text] : texts)
        EXPECT_EQ(at(1, offset, static_cast<int>(text.size())), text) << offset;
    EXPECT_EQ(number<int16_t>(1, 0), 4);
    EXPECT_EQ(number<int16_t>(1, 12), 0);
    EXPECT_DOUBLE_EQ(number<double>(1, 94), 22.54);
    EXPECT_DOUBLE_EQ(number<double>(1, 158), 4.96);
    EXPECT_DOUBLE_EQ(number<double>(1, 286), 18);
    EXPECT_EQ(number<int16_t>(1, 350), 1); // to be invoiced
    EXPECT_EQ(number<int16_t>(1, 352), 0);
    EXPECT_EQ(number<int16_t>(1, 354), 1); // paid
    EXPECT_DOUBLE_EQ(number<double>(1, 444), e.marcatempo);
    EXPECT_DOUBLE_EQ(e.marcatempo, receipt().momento);
    EXPECT_EQ(number<float>(1, 455), 1.0f);
    EXPECT_EQ(number<int16_t>(1, 520), 0);
    // Slot 8: count, changed flag, the number's leading value and the serial.
    const amb::records::RecContatore slot = counter(Slot::RicevuteFiscali);
    EXPECT_EQ(slot.count, 1);
    EXPECT_EQ(slot.changed, 1);
    EXPECT_EQ(slot.lastNumber, 12);
    EXPECT_EQ(slot.serial, 1.0f);
    // One movement, for the row of an article, at the net price without VAT.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).changed, 1);
    const RecMovMag m = readRecord<RecMovMag>("ambrelo.mag", 1);
    EXPECT_EQ(m.data, "20260305");
    EXPECT_EQ(vb::trim(m.descrizione), "Scarico per vendita diretta");
    EXPECT_EQ(m.progressivi, 1);
    EXPECT_EQ(m.documento, "RF 12/A     ");
    EXPECT_DOUBLE_EQ(m.marcatempo, e.marcatempo);
    EXPECT_EQ(m.articolo, 1);
    EXPECT_EQ(m.anagrafica, 4);
    EXPECT_DOUBLE_EQ(m.quantita, 2);
    EXPECT_DOUBLE_EQ(m.prezzo, 9.00);
    EXPECT_EQ(m.tipo, 1);
    const RecArticolo a = readRecord<RecArticolo>("ambrelo.art", 1);
    EXPECT_DOUBLE_EQ(a.disponibile, 8);
    EXPECT_DOUBLE_EQ(a.qtavenduta, 2);
    EXPECT_DOUBLE_EQ(a.importovendite, 18.00);
    // The rows file under the link, with its 2,015 lines.
    vb::Err readErr;
    const auto rows =
        amb::archives::readGoodsRows(readErr, companyFile("r1"), amb::archives::GoodsKind::Receipt);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->lines, 2015);
    EXPECT_EQ(rows->testata[11], "1");
    EXPECT_EQ(rows->testata[12], "12/A");
    EXPECT_EQ(rows->righe[0][3], "Vite");
    EXPECT_EQ(rows->righe[0][9], "12,2");
    EXPECT_EQ(rows->righe[1][3], "Montaggio");
}

TEST_F(ReceiptSave, TheStoredRecordIsExactlyTheOneWrittenByHand)
{
    using ambtest::f32;
    using ambtest::f64;
    using ambtest::firstDifference;
    using ambtest::i16;
    using ambtest::pad;
    using ambtest::repeat;
    const amb::invoices::EsitoRicevuta e = amb::invoices::salvaricevuta(files, settings, receipt());
    ASSERT_TRUE(e) << e.message;
    const std::string blank8(8, ' ');
    const std::string expected =
        i16(4) + pad("12/A", 10) + i16(0) + "20260305" + "20260304" +    // customer .. issue date
        "30042026" + repeat(blank8, 3) + repeat(blank8, 4) +             // due and paid dates
        f64(22.54) + repeat(f64(0), 7) + f64(4.96) + repeat(f64(0), 7) + // taxable, VAT
        repeat(f64(0), 8) + f64(18) + repeat(f64(0), 3) + repeat(f64(0), 4) + // instalments
        i16(1) + i16(0) + i16(1) + pad(" 1", 40) + // to be invoiced, no RIBA, paid, term
        i16(0) + i16(0) + std::string(2, '\0') + pad("", 4) + f64(0) + // 396 .. commission
        i16(0) + i16(0) + f64(0) + f64(0) +                            // revenue items 2 and 3
        f64(0) + i16(0) + f64(receipt().momento) + // protocol, register, 444 stamp
        "1" + std::string(2, '\0') + f32(1) + std::string(2, '\0') + "3" + // 452 .. 461
        std::string(34, '\0') + std::string(24, '\0') + i16(0);
    ASSERT_EQ(expected.size(), size_t{RecFattura::length});
    const std::string stored = at(1, 0, RecFattura::length);
    EXPECT_EQ(stored, expected) << firstDifference(stored, expected);
}

TEST_F(ReceiptSave, TheNetPriceTakesTheVatOutOnlyOfInclusivePricesOfRateCodes)
{
    struct Case
    {
        bool scorporo;
        int iva;
        double prezzo, vendite;
    };
    const Case cases[] = {
        {true, 1, 9.00, 18.00}, {false, 1, 10.98, 21.96}, {true, 13, 10.98, 21.96}};
    for (const Case& c : cases) {
        amb::invoices::DatiRicevuta d = receipt();
        d.scorporo = c.scorporo;
        d.righe[0].iva = static_cast<int16_t>(c.iva);
        const auto moves = amb::invoices::movimentiRicevuta(settings, d, 2, 0);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_DOUBLE_EQ(moves[0].prezzo, c.prezzo) << c.scorporo << c.iva;
        EXPECT_DOUBLE_EQ(moves[0].quantita * moves[0].prezzo, c.vendite) << c.scorporo << c.iva;
    }
    // Rows past the articles count, without an article or without a quantity move nothing.
    amb::invoices::DatiRicevuta d = receipt();
    EXPECT_TRUE(amb::invoices::movimentiRicevuta(settings, d, 0, 0).empty());
    d.righe[0].quantita = 0;
    EXPECT_TRUE(amb::invoices::movimentiRicevuta(settings, d, 2, 0).empty());
}

TEST_F(ReceiptSave, ASecondReceiptOfTheSameMomentTakesTheNextStampAndSkipsATakenRowsFile)
{
    writeBytes(companyFile("r2"), "another document\r\n");
    const amb::invoices::EsitoRicevuta first =
        amb::invoices::salvaricevuta(files, settings, receipt());
    ASSERT_TRUE(first) << first.message;
    const amb::invoices::EsitoRicevuta second =
        amb::invoices::salvaricevuta(files, settings, receipt());
    ASSERT_TRUE(second) << second.message;
    EXPECT_EQ(second.numreg, 2);
    EXPECT_EQ(second.link, 3.0f);
    EXPECT_GT(second.marcatempo, first.marcatempo);
    EXPECT_EQ(readBytes(companyFile("r2")), "another document\r\n");
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 2);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 1).disponibile, 6);
}

// A full archive, movements that do not fit and a rows file that cannot be written: nothing
// is stored, slot 8 and the stock stay as they were, and the message says why.
TEST_F(ReceiptSave, ARefusedOrFailedSaveLeavesEveryFileAsItWas)
{
    struct Case
    {
        const char* what;
        std::function<void(ReceiptSave&)> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"receipts full", [](ReceiptSave& t) { t.setCount(Slot::RicevuteFiscali, 32767); },
         "L'archivio delle ricevute fiscali è pieno"},
        {"movements full", [](ReceiptSave& t) { t.setCount(Slot::MovimentiMagazzino, 32767); },
         "L'archivio dei movimenti di magazzino è pieno"},
        {"rows file", [](ReceiptSave& t) { t.files.folder = t.missingFolder(); },
         "Impossibile scrivere il file "},
        // After the movements were counted, the receipt's count does not reach the file.
        {"count",
         [](ReceiptSave& t) {
             t.failing.emplace(t.tot.file(), static_cast<long>(Slot::RicevuteFiscali), 0);
         },
         "Impossibile scrivere il file "},
    };
    for (const Case& c : cases) {
        setCount(Slot::RicevuteFiscali, 0);
        setCount(Slot::MovimentiMagazzino, 0);
        files.folder = companyFile("");
        c.prepare(*this);
        const amb::records::RecContatore before = counter(Slot::RicevuteFiscali);
        const std::string article =
            bytesAt("ambrelo.art", RecArticolo::length, 1, 0, RecArticolo::length);
        const amb::invoices::EsitoRicevuta e =
            amb::invoices::salvaricevuta(files, settings, receipt());
        EXPECT_FALSE(e) << c.what;
        EXPECT_EQ(e.message.rfind(c.message, 0), 0u) << c.what << ": " << e.message;
        const amb::records::RecContatore after = counter(Slot::RicevuteFiscali);
        EXPECT_EQ(after.count, before.count) << c.what;
        EXPECT_EQ(after.lastNumber, before.lastNumber) << c.what;
        EXPECT_EQ(after.serial, before.serial) << c.what;
        EXPECT_EQ(bytesAt("ambrelo.art", RecArticolo::length, 1, 0, RecArticolo::length), article)
            << c.what;
        EXPECT_FALSE(vb::fileExists(companyFile("r1"))) << c.what;
        // No movement of the receipt stays in force.
        const std::string movements =
            exists(companyFile("ambrelo.mag")) ? readBytes(companyFile("ambrelo.mag")) : "";
        for (size_t at = 0; at + RecMovMag::length <= movements.size(); at += RecMovMag::length)
            EXPECT_EQ(vb::decodeRecord<RecMovMag>(
                          std::string_view(movements).substr(at, RecMovMag::length))
                          .annullato,
                      1)
                << c.what;
        if (failing) {
            EXPECT_TRUE(failing->happened());
            failing.reset();
            EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull) << err.description();
            err.clear();
        }
    }
    // The failed rows file is named.
    files.folder = companyFile("missing-folder");
    EXPECT_NE(
        amb::invoices::salvaricevuta(files, settings, receipt()).message.find("missing-folder"),
        std::string::npos);
}

// Desk A's save fails once its receipt is written in the place past the count (the count, the
// save's last write, cannot be written: the disk is full), a place that held last year's
// receipt 40/A (the annual reset lowers the count, not the file); desk B then saves receipt 13/B
// as soon as the locks let it, before a put-back of that place by A, should A make one. B's receipt
// stands there as B stored it, counted, with its rows file, and A's failure names the counters
// file.
TEST_F(ReceiptSave, AFailedSaveLeavesTheReceiptAnotherDeskStoresAfterItInThePlacePastTheCount)
{
    // Receipts of text rows only: no movements, so the receipts' slot alone orders the desks.
    const auto ofText = [](const char* numero, const char* text) {
        amb::invoices::DatiRicevuta d = receipt();
        d.numero = numero;
        d.righe.erase(d.righe.begin());
        d.righe[0].descrizione = text;
        return d;
    };
    amb::invoices::DatiRicevuta lastYear = ofText("40/A", "Riparazione");
    lastYear.dataemissione = lastYear.dataregistrazione = "22/12/2025";
    RecFattura old = amb::invoices::recordRicevuta(lastYear);
    old.link = 37;
    old.marcatempo = vb::dateTimeSerial(vb::Date::fromDmy(22, 12, 2025), {9, 0, 0});
    const std::string oldBytes = vb::encodeRecord(old);
    tot.close();
    ric.close();
    art.close();
    mag.close();
    writeRecord("ambrelo.ric", 1, old);
    const std::string putBack = companyFile("A puts back"), stored = companyFile("B stored");
    const std::string storedRecord = companyFile("B record"), storedRows = companyFile("B rows");
    const long slot = static_cast<long>(Slot::RicevuteFiscali);
    const long slotAt = (slot - 1) * static_cast<long>(amb::records::RecContatore::length);
    std::string messageA;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        amb::archives::CountersFile t(e);
        vb::Archive<RecFattura> r(e);
        vb::Archive<RecArticolo> a(e);
        vb::Archive<RecMovMag> m(e);
        if (!t.open(companyFile("ambrelo.tot")) || !r.open(companyFile("ambrelo.ric")) ||
            !a.open(companyFile("ambrelo.art")) || !m.open(companyFile("ambrelo.mag")))
            return false;
        amb::invoices::ReceiptFiles own{t, r, a, m, companyFile("")};
        if (process == 2) {
            // Desk B saves once A's put-back of the place is under way, or A's save is over.
            if (!ambtest::waitForStep(putBack))
                return false;
            const amb::invoices::EsitoRicevuta b =
                amb::invoices::salvaricevuta(own, settings, ofText("13/B", "Collaudo"));
            vb::Err handOff;
            return b && b.numreg == 1 &&
                   vb::writeFile(handOff, storedRecord, vb::encodeRecord(b.record)) &&
                   vb::writeFile(
                       handOff, storedRows,
                       vb::readFile(handOff, companyFile("r" + vb::trim(vb::str(b.link))))) &&
                   ambtest::markStep(stored) && !handOff && !e;
        }
        // Desk A. From its count's write on, a write of record 1 is its put-back of the place:
        // B saves first, as far as the receipts' slot lock lets it.
        vb::Err probeErr;
        vb::Archive<amb::records::RecContatore> probe(probeErr);
        if (!probe.open(companyFile("ambrelo.tot")))
            return false;
        std::optional<ambtest::AtWrite> atPutBack;
        bool stepped = true;
        const ambtest::LandsThenFails count(t.file(), slot, 0);
        const ambtest::AtWrite countWritten(t.file(), slot, ambtest::AtWrite::Before, [&] {
            atPutBack.emplace(r.file(), 1, ambtest::AtWrite::Before, [&] {
                stepped = ambtest::letOtherChange(
                    probe.file(), slotAt, amb::records::RecContatore::length, putBack, stored);
            });
        });
        const amb::invoices::EsitoRicevuta failed =
            amb::invoices::salvaricevuta(own, settings, ofText("12/A", "Sopralluogo"));
        if (e.code() == vb::ErrorCode::DiskFull)
            e.dismiss("the failure the test made, told by the message");
        // Nothing of A's was put back in the place: B saves now.
        if (!atPutBack || !atPutBack->called())
            stepped = ambtest::markStep(putBack);
        messageA = failed.message;
        return stepped && count.happened() && !failed && !e && !probeErr &&
               failed.message.rfind("Impossibile scrivere il file " + t.path() +
                                        ": la ricevuta non è stata memorizzata",
                                    0) == 0;
    });
    EXPECT_TRUE(done.first) << messageA;
    EXPECT_TRUE(done.second);
    ASSERT_TRUE(exists(storedRecord));
    const std::string ofB = readBytes(storedRecord);
    const RecFattura b = vb::decodeRecord<RecFattura>(ofB);
    ASSERT_EQ(vb::trim(b.numero), "13/B");
    const std::string first = at(1, 0, RecFattura::length);
    EXPECT_TRUE(first == ofB) << "record 1 holds "
                              << vb::trim(readRecord<RecFattura>("ambrelo.ric", 1).numero)
                              << (first == oldBytes ? ", as last year left it" : "") << ": "
                              << ambtest::firstDifference(first, ofB);
    const amb::records::RecContatore counted = counter(Slot::RicevuteFiscali);
    EXPECT_EQ(counted.count, 1);
    EXPECT_EQ(counted.lastNumber, 13);
    EXPECT_EQ(counted.serial, b.link);
    // B's rows file as B wrote it, and no other.
    const std::string rows = companyFile("r" + vb::trim(vb::str(b.link)));
    ASSERT_TRUE(exists(rows));
    EXPECT_EQ(readBytes(rows), readBytes(storedRows));
    EXPECT_NE(readBytes(rows).find("Collaudo"), std::string::npos);
    for (const char* other : {"r1", "r2"})
        EXPECT_TRUE(companyFile(other) == rows || !exists(companyFile(other))) << other;
    tot.open(companyFile("ambrelo.tot"));
    ric.open(companyFile("ambrelo.ric"));
    art.open(companyFile("ambrelo.art"));
    mag.open(companyFile("ambrelo.mag"));
}

// Two programs saving at once: every receipt gets its own record, link and rows file, every
// movement its own place, and the stock falls by the sum.
TEST_F(ReceiptSave, TwoProgramsSavingTwoHundredReceiptsEachTakeDistinctRecordsAndLinks)
{
    tot.close();
    ric.close();
    art.close();
    mag.close();
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = ::fork();
        ASSERT_GE(children[k], 0);
        if (children[k] == 0) {
            vb::Err e;
            amb::archives::CountersFile ctot(e);
            vb::Archive<RecFattura> cric(e);
            vb::Archive<RecArticolo> cart(e);
            vb::Archive<RecMovMag> cmag(e);
            ctot.open(companyFile("ambrelo.tot"));
            cric.open(companyFile("ambrelo.ric"));
            cart.open(companyFile("ambrelo.art"));
            cmag.open(companyFile("ambrelo.mag"));
            amb::invoices::ReceiptFiles own{ctot, cric, cart, cmag, companyFile("")};
            int failures = 0;
            for (int i = 0; i < 200; ++i) {
                amb::invoices::DatiRicevuta d = receipt();
                d.numero = std::to_string(k) + "/" + std::to_string(i);
                d.righe[0].numart = static_cast<int16_t>(k + 1);
                d.righe[0].quantita = 1;
                failures += amb::invoices::salvaricevuta(own, settings, d) ? 0 : 1;
            }
            e.clear();
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 400);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 400);
    std::set<std::string> numbers;
    std::set<float> links;
    std::set<double> stamps;
    for (long n = 1; n <= 400; ++n) {
        const RecFattura r = readRecord<RecFattura>("ambrelo.ric", n);
        numbers.insert(vb::trim(r.numero));
        links.insert(r.link);
        stamps.insert(r.marcatempo);
        EXPECT_TRUE(vb::fileExists(companyFile("r" + vb::trim(vb::str(r.link))))) << n;
    }
    EXPECT_EQ(numbers.size(), 400u);
    EXPECT_EQ(links.size(), 400u);
    EXPECT_EQ(stamps.size(), 400u);
    std::set<std::string> moved;
    for (long n = 1; n <= 400; ++n)
        moved.insert(readRecord<RecMovMag>("ambrelo.mag", n).documento);
    EXPECT_EQ(moved.size(), 400u);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 1).disponibile, -190);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, -190);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 1).qtavenduta, 200);
    tot.open(companyFile("ambrelo.tot"));
    ric.open(companyFile("ambrelo.ric"));
    art.open(companyFile("ambrelo.art"));
    mag.open(companyFile("ambrelo.mag"));
}

// A receipt killed at each of its writes, as a crash or a power cut would stop it, then another
// document's goods issue of the same second, its stamp taken as every document takes it: no
// receipt counts without its rows file and movement. The next receipt, saved in that second
// too, undoes what the killed one counted: after it, every counted receipt has its rows file
// and its movement in force, every issue in force is a counted receipt's or the other
// document's, which keeps its own, and no work copy is left.
TEST_F(ReceiptSave, AReceiptKilledAtAnyOfItsWritesIsStoredWholeOrLostWhole)
{
    tot.close();
    ric.close();
    art.close();
    mag.close();
    const std::string folder = std::filesystem::path(companyFile("ambrelo.tot")).parent_path();
    const ambtest::FolderSnapshot before(folder);
    struct Aperti
    {
        explicit Aperti(const std::function<std::string(const std::string&)>& f) : folder(f(""))
        {
            ok = tot.open(f("ambrelo.tot")) && ric.open(f("ambrelo.ric")) &&
                 art.open(f("ambrelo.art")) && mag.open(f("ambrelo.mag"));
        }
        vb::Err err;
        amb::archives::CountersFile tot{err};
        vb::Archive<RecFattura> ric{err};
        vb::Archive<RecArticolo> art{err};
        vb::Archive<RecMovMag> mag{err};
        std::string folder;
        amb::invoices::ReceiptFiles files{tot, ric, art, mag, folder};
        bool ok = false;
    };
    const auto file = [this](const std::string& name) { return companyFile(name); };
    const auto save = [&](const char* numero) {
        Aperti a(file);
        amb::invoices::DatiRicevuta d = receipt();
        d.numero = numero;
        return a.ok && amb::invoices::salvaricevuta(a.files, settings, d) && !a.err;
    };
    // The other document's issue of one piece of article 2: its stamp, 0 when not posted.
    const auto otherIssue = [&] {
        Aperti a(file);
        double given = 0;
        bool lockFailed = false;
        vb::Err stampErr;
        const bool posted = a.ok && amb::archives::underStampLock(
                                        a.tot, a.mag.file(), file, receipt().momento,
                                        [&](double stamp) {
                                            given = stamp;
                                            amb::archives::MovementDocument doc;
                                            doc.marcatempo = stamp;
                                            doc.data = "20260305";
                                            doc.documento = "DDT 3";
                                            return static_cast<bool>(amb::archives::movimentiNuovi(
                                                a.tot, a.mag, a.art, doc, {{2, 1, 4}}));
                                        },
                                        lockFailed, stampErr);
        return posted && !a.err && !stampErr ? given : 0;
    };
    struct Stato
    {
        std::vector<double> ricevute; // the stamps of the counted receipts
        std::vector<double> inForce;  // the stamps of the movements in force
    };
    const auto stato = [&] {
        Stato st;
        for (long n = 1; n <= counter(Slot::RicevuteFiscali).count; ++n) {
            const RecFattura r = readRecord<RecFattura>("ambrelo.ric", n);
            st.ricevute.push_back(r.marcatempo);
            EXPECT_TRUE(exists(companyFile("r" + vb::trim(vb::str(r.link))))) << "receipt " << n;
        }
        for (long n = 1; n <= counter(Slot::MovimentiMagazzino).count; ++n)
            if (const RecMovMag m = readRecord<RecMovMag>("ambrelo.mag", n); m.annullato == 0)
                st.inForce.push_back(m.marcatempo);
        return st;
    };
    // Each counted receipt has its one movement in force (of its one stocked row).
    const auto whole = [](const Stato& st) {
        for (const double s : st.ricevute)
            EXPECT_EQ(std::count(st.inForce.begin(), st.inForce.end(), s), 1) << "stamp " << s;
    };
    bool orphans = false;
    const int changes = ambtest::killedAtEachChange(
        before, {}, [&] { return save("12/A"); },
        [&] {
            const Stato killed = stato();
            whole(killed);
            orphans = orphans || !killed.inForce.empty();
            const double other = otherIssue();
            ASSERT_NE(other, 0);
            ASSERT_TRUE(save("13/A"));
            const Stato after = stato();
            EXPECT_EQ(after.ricevute.size(), killed.ricevute.size() + 1);
            whole(after);
            EXPECT_EQ(std::count(after.inForce.begin(), after.inForce.end(), other), 1);
            for (const double s : after.inForce)
                EXPECT_TRUE(s == other || std::find(after.ricevute.begin(), after.ricevute.end(),
                                                    s) != after.ricevute.end())
                    << "movement of " << s;
            EXPECT_EQ(ambtest::workCopiesIn(folder), std::vector<std::string>{});
        });
    // The record, the rows file's copy and name, the movement and its article, two counts.
    EXPECT_GE(changes, 6);
    EXPECT_TRUE(orphans);
    tot.open(companyFile("ambrelo.tot"));
    ric.open(companyFile("ambrelo.ric"));
    art.open(companyFile("ambrelo.art"));
    mag.open(companyFile("ambrelo.mag"));
}

TEST(ReceiptVat, TheListStoresOnlyCodesTheReceiptHolds)
{
    const std::pair<int, int> entries[] = {{1, 1},   {8, 8},   {9, 8},   {10, 8},  {12, 8},
                                           {13, 13}, {20, 20}, {21, 20}, {22, 20}, {24, 20}};
    for (const auto& [entry, code] : entries)
        EXPECT_EQ(amb::invoices::codiceListaIva(entry), code) << entry;
}

TEST(ReceiptVat, ConfirmationIsRefusedNamingTheFirstRowWithACodeWithoutAPlace)
{
    std::vector<amb::docedit::RigaDoc> righe(5);
    righe[0].descrizione = "Vite";
    righe[0].iva = 8;
    righe[1].descrizione = "Dado";
    righe[1].iva = 20;
    EXPECT_EQ(amb::invoices::rigaIvaNonAmmessa(righe), "");
    righe[4].iva = 10; // an empty row is not looked at
    EXPECT_EQ(amb::invoices::rigaIvaNonAmmessa(righe), "");
    for (int code : {9, 12, 21, 24}) {
        righe[3].descrizione = "Perno";
        righe[3].iva = static_cast<int16_t>(code);
        const std::string m = amb::invoices::rigaIvaNonAmmessa(righe);
        EXPECT_EQ(m.rfind("La riga 4 ha il codice iva " + std::to_string(code) + ",", 0), 0u) << m;
    }
}

// The totals of the rows: 2 x 10.00 less 10 + 5 at 22 %, with prices net and inclusive.
TEST(ReceiptTotals, TwoDiscountsAtTwentyTwoPercentNetAndInclusive)
{
    ambtest::TestInstallation inst;
    amb::printing::Settings settings(inst.install(), 0);
    settings.caricaconfig();
    amb::docedit::AliquoteRighe rates;
    rates.aliquote[1] = "22";
    amb::docedit::RigaDoc r;
    r.descrizione = "Vite";
    r.iva = 1;
    r.quantita = 2;
    r.prezzo = 10;
    r.sconto1 = 10;
    r.sconto2 = 5;
    const std::vector<amb::docedit::RigaDoc> righe{r};
    struct Case
    {
        bool scorporo;
        double imponibile, imposta, totale;
    };
    for (const Case& c : {Case{false, 17.10, 3.76, 20.86}, Case{true, 14.02, 3.08, 17.10}}) {
        const amb::docedit::TotaliRighe t =
            amb::docedit::totalirighe(righe, rates, c.scorporo, settings);
        EXPECT_NEAR(t.riepilogoiva[1].imponibile, c.imponibile, 1e-9) << c.scorporo;
        EXPECT_NEAR(t.riepilogoiva[1].imposta, c.imposta, 1e-9) << c.scorporo;
        EXPECT_NEAR(t.totaleComplessivo, c.totale, 1e-9) << c.scorporo;
    }
}

} // namespace
