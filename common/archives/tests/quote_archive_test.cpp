// The quote block reader and writer against bytes laid out by hand.

#include "common/archives/quote_archive.h"
#include "common/archives/tests/company_folder.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using amb::archives::CountersFile;
using amb::archives::leggipreventivo;
using amb::archives::marcaeliminato;
using amb::archives::nuovopreventivo;
using amb::archives::Preventivo;
using amb::archives::salvapreventivo;
using amb::archives::SceltaPrezzo;
using amb::records::CounterSlot;
using amb::records::RecRigaPrev;

// Bytes in one record of ambrelo.prv; a quote is a block of 200 such records, so block b starts at
// byte (b - 1) x 200 x 284.
constexpr size_t L = 284;

// Writers of a record's bytes at their offsets, independent of the record codec.
void text(std::string& rec, size_t at, size_t width, const std::string& s)
{
    // Cut first and then filled with blanks, so the replacement has exactly the width of the field
    // and the record keeps its length.
    std::string v = s.substr(0, width);
    v.resize(width, ' ');
    rec.replace(at, width, v);
}
void i16(std::string& rec, size_t at, int v)
{
    // Low byte first, whatever the machine's own order: 300 is stored as 2C 01.
    rec[at] = static_cast<char>(v & 0xff);
    rec[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
void f64(std::string& rec, size_t at, double v)
{
    char b[8];
    std::memcpy(b, &v, 8);
    rec.replace(at, 8, b, 8);
}

// Opens the counters and the quote file of an empty company for each test. Expected records are
// built from the byte helpers above and compared with the file, so an error made alike by the
// reader and the writer still shows.
class QuoteArchive : public amb::archives::testing::CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        tot.open(path("ambrelo.tot"));
        prv.open(path("ambrelo.prv"));
    }
    void TearDown() override
    {
        prv.close();
        tot.close();
        CompanyFolder::TearDown();
    }
    // Records are numbered from 1 through the whole file, not within a block: record 201 is the
    // first of block 2.
    std::string record(long n)
    {
        const std::string all = bytes("ambrelo.prv");
        return all.substr(static_cast<size_t>(n - 1) * L, L);
    }
    // Block `block` of the file as stored: every record filled with its own bytes where a
    // save must not write (reserved areas, first store time), plus earlier values elsewhere.
    void putStoredBlock(long block)
    {
        std::string all = bytes("ambrelo.prv");
        // Earlier blocks are kept and the file ends with this one, so blocks must be put in rising
        // order: putting block 1 after block 2 would cut block 2 off.
        all.resize(static_cast<size_t>(block) * 200 * L, '\0');
        for (int k = 1; k <= 200; ++k) {
            std::string rec(L, '\0');
            text(rec, 0, 10, "OLD");
            text(rec, 20, 40, "OLD TEXT");
            i16(rec, 240, 1); // accepted
            i16(rec, 282, 1); // deleted
            // The filler changes with the offset (byte 214 holds A6, byte 215 A7), so reserved
            // bytes that were shifted or copied from a wrong place differ from the expected ones.
            // The second area starts from C0 to tell the two apart.
            for (size_t b = 214; b < 238; ++b)
                rec[b] = static_cast<char>(0xA0 + (b % 16));
            f64(rec, 252, 45000.5);
            for (size_t b = 262; b < 282; ++b)
                rec[b] = static_cast<char>(0xC0 + (b % 16));
            all.replace(static_cast<size_t>((block - 1) * 200 + k - 1) * L, L, rec);
        }
        // The file is replaced as a whole underneath the archive, so the archive is closed before
        // and opened again afterwards.
        prv.close();
        putBytes("ambrelo.prv", all);
        prv.open(path("ambrelo.prv"));
    }
    Preventivo sample()
    {
        Preventivo p;
        p.numero = "12";
        p.datapreventivo = "20240315";
        p.datascadenza = "20240415";
        p.cliente = 3;
        p.testi = {{{"RIF 1", "RIF 2", "RIF 3"},
                    {"SEDE SRL", "UFFICIO ACQUISTI", "VIA ROMA 1"},
                    {"50100", "FIRENZE", "ignored"},
                    {"CORRIERE SPA", "VIA DEI TRASPORTI", "PRATO"}}};
        // Stored as text, "   1", in the third text of the block's third record. That is why the
        // third text given above for that record is marked as ignored: the choice takes its place.
        p.prezzo = SceltaPrezzo::Prezzo2;
        p.scorporo = 1;
        p.pagamento = 0;
        auto& r1 = p.righe[1];
        r1.articolo = 7;
        // 60 characters: the last ten are not stored.
        r1.descrizione = std::string(40, 'A') + std::string(10, 'B') + std::string(10, 'C');
        r1.um = "PZ";
        r1.quantita = 2.5;
        r1.prezzo = 100.25;
        r1.sconto1 = 10;
        r1.sconto2 = 5;
        r1.codiceiva = 0; // stored as 1
        auto& r2 = p.righe[2];
        r2.descrizione = "RIGA DI TESTO";
        r2.codiceiva = 25; // stored as 1
        // The highest code kept as it is; together with the 0 and 25 above this tries both ends of
        // the range 1 to 24.
        p.righe[3].codiceiva = 24;
        return p;
    }
    // The bytes a save must give record k of block 1 of sample(), over putStoredBlock(1).
    std::string expectedSaved(int k)
    {
        // Starting from zero bytes settles the numbers that are not set below, among them the
        // accepted and deleted flags that the stored block had at 1 and sample() has at 0. Text
        // fields must be blanked explicitly, since an empty text is stored as spaces and not as
        // zeros.
        std::string rec(L, '\0');
        text(rec, 0, 10, "12");
        text(rec, 10, 8, "20240315");
        i16(rec, 18, 3);
        static const char* const texts[4][3] = {{"RIF 1", "RIF 2", "RIF 3"},
                                                {"SEDE SRL", "UFFICIO ACQUISTI", "VIA ROMA 1"},
                                                {"50100", "FIRENZE", "   1"},
                                                {"CORRIERE SPA", "VIA DEI TRASPORTI", "PRATO"}};
        // The first four records carry one group of texts each and the rest repeat the fourth: k =
        // 3 takes group 2, k = 5 and k = 200 take group 3.
        const int t = k <= 4 ? k - 1 : 3;
        text(rec, 20, 40, texts[t][0]);
        text(rec, 60, 40, texts[t][1]);
        text(rec, 100, 40, texts[t][2]);
        text(rec, 142, 40, "");
        text(rec, 198, 2, "");
        text(rec, 242, 10, "");
        // A row without a valid code is stored with 1, so this holds for empty rows too; row 3
        // replaces it below.
        i16(rec, 204, 1);
        if (k == 1) {
            i16(rec, 140, 7);
            // A description is split over two fields: 40 characters here and the next ten at 242,
            // after the flags. The ten C's of the sample have no place in either.
            text(rec, 142, 40, std::string(40, 'A'));
            f64(rec, 182, 2.5);
            f64(rec, 190, 100.25);
            text(rec, 198, 2, "PZ");
            i16(rec, 200, 10);
            i16(rec, 202, 5);
            text(rec, 242, 10, std::string(10, 'B'));
        }
        if (k == 2)
            text(rec, 142, 40, "RIGA DI TESTO");
        if (k == 3)
            i16(rec, 204, 24);
        text(rec, 206, 8, "20240415");
        // Same pattern as in putStoredBlock: these bytes and the store time at 252 must come
        // through a save unchanged, so the two functions have to be altered together.
        for (size_t b = 214; b < 238; ++b)
            rec[b] = static_cast<char>(0xA0 + (b % 16));
        i16(rec, 238, 1);
        f64(rec, 252, 45000.5);
        for (size_t b = 262; b < 282; ++b)
            rec[b] = static_cast<char>(0xC0 + (b % 16));
        return rec;
    }

    // Comes before the files because both are built on it; a failure in either one shows up here.
    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecRigaPrev> prv{err};
};

TEST_F(QuoteArchive, SaveRewritesHeaderAndRowsAndKeepsReservedBytesAndStoreTime)
{
    putStoredBlock(1);
    // The second block is a neighbour that must not change: record 201 directly follows the last
    // record the save writes.
    putStoredBlock(2);
    const std::string otherBefore = record(201);
    ASSERT_EQ(salvapreventivo(prv, 1, amb::archives::leggipreventivo(prv, 1), sample()).stato,
              vb::SaveStatus::Written);
    // Rows 1 to 3 have contents of their own, 4 and 5 lie on both sides of the point where the
    // texts begin to repeat, and 200 is the last of the block.
    for (int k : {1, 2, 3, 4, 5, 200}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(record(k), expectedSaved(k));
    }
    EXPECT_EQ(record(201), otherBefore);
}

TEST_F(QuoteArchive, ReadBackGivesFiftyCharactersTheChoiceAndTheFileCodes)
{
    putStoredBlock(1);
    ASSERT_EQ(salvapreventivo(prv, 1, amb::archives::leggipreventivo(prv, 1), sample()).stato,
              vb::SaveStatus::Written);
    const Preventivo p = leggipreventivo(prv, 1);
    EXPECT_EQ(p.numero, "12");
    EXPECT_EQ(p.cliente, 3);
    EXPECT_EQ(p.datascadenza, "20240415");
    EXPECT_EQ(p.righe[1].descrizione, std::string(40, 'A') + std::string(10, 'B'));
    EXPECT_EQ(p.righe[1].codiceiva, 1);
    EXPECT_EQ(p.righe[2].codiceiva, 1);
    EXPECT_EQ(p.righe[3].codiceiva, 24);
    // Row 200 was never filled in, yet it reads 1: the code is put right when saving, so the file
    // has no row with code 0.
    EXPECT_EQ(p.righe[200].codiceiva, 1);
    EXPECT_EQ(p.righe[1].quantita, 2.5);
    EXPECT_EQ(p.prezzo, SceltaPrezzo::Prezzo2);
    EXPECT_EQ(p.scorporo, 1);
    EXPECT_EQ(p.pagamento, 0);
    EXPECT_EQ(p.evaso, 0);
    EXPECT_EQ(p.eliminato, 0);
    EXPECT_EQ(p.datainserimento, 45000.5);
    EXPECT_EQ(p.testi[1][2], "VIA ROMA 1");
}

// A quote read into one that held another (as a window opening quote after quote reads them)
// is the quote as a fresh read gives it: no row, text or header member left from the other.
TEST_F(QuoteArchive, AQuoteReadOverAnotherIsAsReadAfresh)
{
    Preventivo other = sample();
    // The number must differ from the sample's 12: both quotes are of 2024, and the second would
    // otherwise be refused as a duplicate.
    other.numero = "7";
    other.cliente = 9;
    other.testi[0] = {"ALTRO", "", ""};
    for (int k = 1; k <= 200; ++k) {
        auto& r = other.righe[static_cast<size_t>(k)];
        r.articolo = static_cast<int16_t>(k);
        // Mixes accented letters, which take two bytes here, with lengths that run past the 50
        // characters stored, so rows differ in both content and length from one quote to the
        // other.
        r.descrizione = (k % 3 == 0 ? "caff\xc3\xa8 " : "RIGA ") + std::to_string(k) +
                        std::string(static_cast<size_t>(k % 60), 'x');
        r.um = k % 2 == 0 ? "KG" : "";
        r.quantita = k;
        r.prezzo = 2.5 * k;
        r.sconto1 = static_cast<int16_t>(k % 7);
        r.codiceiva = static_cast<int16_t>(1 + k % 24);
    }
    ASSERT_EQ(nuovopreventivo(tot, prv, sample(), 45000).block, 1);
    ASSERT_EQ(nuovopreventivo(tot, prv, other, 45001).block, 2);
    // Full over sparse, sparse over full, and a quote over itself. With 2 then 1, rows 4 to 200
    // were filled by the first read and must be empty after the second.
    for (const auto& [before, after] : {std::pair{2L, 1L}, std::pair{1L, 2L}, std::pair{2L, 2L}}) {
        SCOPED_TRACE(std::to_string(before) + " then " + std::to_string(after));
        Preventivo p;
        ASSERT_TRUE(leggipreventivo(prv, before, p));
        ASSERT_TRUE(leggipreventivo(prv, after, p));
        const Preventivo fresh = leggipreventivo(prv, after);
        EXPECT_EQ(p.righe, fresh.righe);
        EXPECT_EQ(p.numero, fresh.numero);
        EXPECT_EQ(p.cliente, fresh.cliente);
        EXPECT_EQ(p.testi, fresh.testi);
        EXPECT_EQ(p.prezzo, fresh.prezzo);
        EXPECT_EQ(p.datainserimento, fresh.datainserimento);
        EXPECT_EQ(p.letti.size(), fresh.letti.size());
    }
}

TEST_F(QuoteArchive, PriceChoiceIsTheValueOfTheFourthCharacter)
{
    struct Case
    {
        const char* testo3;
        // The cases fix three rules: the first three characters do not count ("abc1" is 1), a
        // missing, blank or non-numeric fourth one counts as 0, and a digit above 1 means no
        // choice.
        SceltaPrezzo expected;
    } cases[] = {{"   0", SceltaPrezzo::Prezzo1}, {"   1", SceltaPrezzo::Prezzo2},
                 {"   2", SceltaPrezzo::Nessuna}, {"   9", SceltaPrezzo::Nessuna},
                 {"", SceltaPrezzo::Prezzo1},     {"    ", SceltaPrezzo::Prezzo1},
                 {"   X", SceltaPrezzo::Prezzo1}, {"abc1", SceltaPrezzo::Prezzo2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testo3);
        EXPECT_EQ(amb::archives::sceltaprezzo(c.testo3), c.expected);
    }
}

TEST_F(QuoteArchive, NewQuotesGoAtTheEndWithZeroReservedBytesAndRaiseSlot17)
{
    Preventivo p = sample();
    auto first = nuovopreventivo(tot, prv, p, 46000.25);
    ASSERT_EQ(first.messaggio, "");
    EXPECT_EQ(first.block, 1);
    p.numero = "13";
    auto second = nuovopreventivo(tot, prv, p, 46001.0);
    EXPECT_EQ(second.block, 2);
    const auto slot = tot.read(CounterSlot::Preventivi);
    EXPECT_EQ(slot.count, 2);
    EXPECT_EQ(slot.lastNumber, 13);
    EXPECT_EQ(bytes("ambrelo.prv").size(), 400 * L);
    // The first record of block 2, the one holding the price choice, and the last: the number and
    // the store time are repeated in every one of them.
    for (long n : {201L, 203L, 400L}) {
        SCOPED_TRACE(n);
        const std::string rec = record(n);
        // A new block has nothing to preserve, so the areas a save leaves alone start out as
        // zeros.
        EXPECT_EQ(rec.substr(214, 24), std::string(24, '\0'));
        EXPECT_EQ(rec.substr(262, 20), std::string(20, '\0'));
        std::string when(8, '\0');
        f64(when, 0, 46001.0);
        EXPECT_EQ(rec.substr(252, 8), when);
        EXPECT_EQ(rec.substr(0, 10), "13        ");
    }
    EXPECT_EQ(record(203).substr(100, 40), std::string("   1") + std::string(36, ' '));
}

TEST_F(QuoteArchive, NewQuoteIsRefusedAtTheLimitAndOnAFailedWriteLeavingTheSlot)
{
    amb::records::RecContatore full;
    // The highest value of a signed 16-bit number. The slot is written directly, so the limit is
    // reached with an empty quote file.
    full.count = 32767;
    full.lastNumber = 5;
    ASSERT_TRUE(tot.write(CounterSlot::Preventivi, full));
    const auto atLimit = nuovopreventivo(tot, prv, sample(), 1);
    EXPECT_EQ(atLimit.block, 0);
    EXPECT_NE(atLimit.messaggio.find("ambrelo.prv"), std::string::npos);
    EXPECT_NE(atLimit.messaggio.find("32767 preventivi"), std::string::npos) << atLimit.messaggio;
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).count, 32767);
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).lastNumber, 5);
    EXPECT_EQ(bytes("ambrelo.prv"), ""); // no record written past the limit

    // The slot is emptied again so that the next refusal can come from the failed write and not
    // from the limit.
    ASSERT_TRUE(tot.write(CounterSlot::Preventivi, amb::records::RecContatore{}));
    vb::Archive<RecRigaPrev> closed(err); // never opened: every write fails
    const auto failed = nuovopreventivo(tot, closed, sample(), 1);
    EXPECT_EQ(failed.block, 0);
    EXPECT_NE(failed.messaggio.find("Impossibile scrivere il file"), std::string::npos);
    // A count raised without its records would point to a block that was never written.
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).count, 0);
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).lastNumber, 0);
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileName);
    err.clear();
}

TEST_F(QuoteArchive, DeletionMarksOnlyTheFirstRecordAndRecoveryClearsIt)
{
    ASSERT_EQ(nuovopreventivo(tot, prv, sample(), 1).block, 1);
    // Taken before marking, to show that the flag goes into record 1 alone although each record
    // has room for it.
    const std::string second = record(2);
    ASSERT_EQ(marcaeliminato(prv, 1, 1), std::nullopt);
    // The length is given because the second byte is zero, where a plain string literal would end.
    EXPECT_EQ(record(1).substr(282, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(record(2), second);
    EXPECT_EQ(leggipreventivo(prv, 1).eliminato, 1);
    ASSERT_EQ(marcaeliminato(prv, 1, 0), std::nullopt);
    EXPECT_EQ(leggipreventivo(prv, 1).eliminato, 0);
    // A block that is not there cannot be marked.
    EXPECT_NE(marcaeliminato(prv, 5, 1), std::nullopt);
}

// A number counts as used by a quote of the same year that is not deleted; a refused quote
// writes nothing and proposes the first free number above the last.
TEST_F(QuoteArchive, ANumberUsedByAQuoteOfTheYearIsRefused)
{
    const auto quote = [](const char* numero, const char* data) {
        Preventivo p;
        p.numero = numero;
        p.datapreventivo = data;
        return p;
    };
    // Leaves one quote of each sort: 12 in use in 2024, 13 deleted, and 14 dated 2023. Their
    // blocks are 1 to 3, since deleting does not free a block.
    ASSERT_EQ(nuovopreventivo(tot, prv, quote("12", "20240110"), 1).block, 1);
    ASSERT_EQ(nuovopreventivo(tot, prv, quote("13", "20240110"), 1).block, 2);
    ASSERT_EQ(marcaeliminato(prv, 2, 1), std::nullopt);
    ASSERT_EQ(nuovopreventivo(tot, prv, quote("14", "20231220"), 1).block, 3);
    struct Case
    {
        const char* anno;
        long numero;
        bool used;
    };
    // The year comes from the first four digits of the quote's date. 14 is thus free in 2024 and
    // used in 2023, 12 the other way round, and 13 is free because its quote is deleted.
    for (const Case& c : {Case{"2024", 12, true}, Case{"2024", 13, false}, Case{"2024", 14, false},
                          Case{"2023", 14, true}, Case{"2023", 12, false}})
        EXPECT_EQ(amb::archives::numeroPreventivoUsato(prv, 3, c.anno, c.numero), c.used)
            << c.anno << " " << c.numero;

    const auto refused = nuovopreventivo(tot, prv, quote("12", "20240315"), 1);
    EXPECT_EQ(refused.block, 0);
    ASSERT_TRUE(refused.numeroUsato);
    // The search starts above the last number, 14, so it gives 15 and not the free 13.
    EXPECT_EQ(refused.numeroUsato->proposed, 15);
    EXPECT_EQ(refused.messaggio,
              "Il numero 12 è già stato usato da un altro documento: si propone il numero 15");
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).count, 3);
    EXPECT_EQ(prv.records(), 3 * 200);
    // The deleted 13 is free again; the last number stays at 14.
    EXPECT_EQ(nuovopreventivo(tot, prv, quote("13", "20240315"), 1).block, 4);
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).lastNumber, 14);
}

// The number is taken only when no quote of the archive carries it: a quote that cannot be read
// then may, so nothing is stored and the file is said; readable again, the quote is stored.
TEST_F(QuoteArchive, ANewQuoteOverAQuoteThatCannotBeReadIsNotStored)
{
    Preventivo p;
    p.numero = "12";
    p.datapreventivo = "20240110";
    ASSERT_EQ(nuovopreventivo(tot, prv, p, 1).block, 1);
    p.numero = "13";
    const std::string quotes = bytes("ambrelo.prv");
    const std::string counters = bytes("ambrelo.tot");
    // Set after both files were copied and before the attempt, so the number check is what meets
    // the failure.
    ambtest::failReads(prv.file());
    const auto refused = nuovopreventivo(tot, prv, p, 1);
    EXPECT_EQ(refused.block, 0);
    // Not reported as a used number: a caller that goes on with the proposed number would
    // otherwise retry over a file it cannot read.
    EXPECT_FALSE(refused.numeroUsato);
    EXPECT_EQ(refused.messaggio.rfind("Impossibile leggere il file " + prv.path() + " (", 0), 0u)
        << refused.messaggio;
    EXPECT_TRUE(refused.messaggio.ends_with(": il preventivo non è stato memorizzato"));
    // The failure is told in the message and the shared error is left clear, so nothing is
    // reported twice.
    EXPECT_FALSE(err);
    EXPECT_EQ(bytes("ambrelo.prv"), quotes);
    EXPECT_EQ(bytes("ambrelo.tot"), counters);
    ASSERT_TRUE(prv.open(prv.path())); // reads again
    EXPECT_EQ(nuovopreventivo(tot, prv, p, 1).block, 2);
}

// Two programs storing new quotes into one company at the same time: each quote takes a block
// of its own and its 200 records are written whole before the other program's next block.
TEST_F(QuoteArchive, TwoProcessesStoringAtOnceGetDistinctWholeBlocks)
{
    constexpr int perProcess = 200;
    // Process p's quote i is numbered p x 1000 + i and row k of it says so.
    const auto quote = [](int number) {
        Preventivo p;
        p.numero = std::to_string(number);
        p.datapreventivo = "20240315";
        p.cliente = static_cast<int16_t>(number / 1000);
        p.testi[0][0] = "PREVENTIVO " + p.numero;
        for (int k = 1; k <= 200; ++k) {
            auto& row = p.righe[static_cast<size_t>(k)];
            row.descrizione = p.numero + " riga " + std::to_string(k);
            row.quantita = k;
            row.prezzo = number;
        }
        return p;
    };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        // Each process opens the files for itself with an error of its own, as two separate
        // programs would; the fixture's archives are used again only after both have ended.
        vb::Err err;
        CountersFile counters(err);
        vb::Archive<RecRigaPrev> quotes(err);
        if (!counters.open(path("ambrelo.tot")) || !quotes.open(path("ambrelo.prv")))
            return false;
        for (int i = 0; i < perProcess; ++i) {
            const auto added = nuovopreventivo(counters, quotes, quote(process * 1000 + i), 46000);
            if (added.block == 0 || !added.messaggio.empty())
                return false;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    const auto slot = tot.read(CounterSlot::Preventivi);
    ASSERT_EQ(slot.count, 2 * perProcess);
    // Which process stores last is not fixed, so the highest number of either one is accepted:
    // 1199 or 2199.
    EXPECT_TRUE(slot.lastNumber == 1000 + perProcess - 1 ||
                slot.lastNumber == 2000 + perProcess - 1)
        << slot.lastNumber;
    EXPECT_EQ(bytes("ambrelo.prv").size(), static_cast<size_t>(2 * perProcess) * 200 * L);
    // Block of each quote number; each process's quotes follow one another in its order.
    std::map<int, long> blockOf;
    // Indexed by number / 1000, each entry one below that process's first number, so its first
    // quote already passes the rising check. Entry 0 is not used.
    int lastOf[3] = {0, 999, 1999};
    for (long n = 1; n <= 2 * perProcess; ++n) {
        SCOPED_TRACE(n);
        const long first = (n - 1) * 200 + 1;
        RecRigaPrev r;
        ASSERT_TRUE(prv.get(first, r));
        const int number = std::atoi(vb::trim(r.numero).c_str()); // 0 for a block not written
        const Preventivo expected = quote(number);
        // Must stay ahead of lastOf: a number outside 1000 to 2999 would index past the array or
        // hit the unused entry.
        ASSERT_TRUE(number / 1000 == 1 || number / 1000 == 2);
        EXPECT_TRUE(blockOf.emplace(number, n).second) << "quote " << number << " stored twice";
        // The blocks of the two processes may alternate in any way, but within one process the
        // numbers have to rise.
        EXPECT_GT(number, lastOf[number / 1000]);
        lastOf[number / 1000] = number;
        EXPECT_EQ(vb::trim(r.testo1), expected.testi[0][0]);
        // Every record of the block is the same quote's row.
        for (int k = 1; k <= 200; ++k) {
            ASSERT_TRUE(prv.get(first + k - 1, r));
            if (vb::trim(r.numero) != expected.numero || r.quantita != k || r.prezzo != number ||
                vb::trim(r.descrizione) != expected.righe[static_cast<size_t>(k)].descrizione) {
                ADD_FAILURE() << "record " << k << " of block " << n << " holds quote "
                              << vb::trim(r.numero) << " row " << vb::trim(r.descrizione);
                // One wrong record is enough to fail the block; without the break, a mixed-up
                // block could print 200 messages.
                break;
            }
        }
    }
    EXPECT_EQ(blockOf.size(), static_cast<size_t>(2 * perProcess));
}

// Two quote programs numbering as their header dialog does (the last number plus one, and on
// a refusal the number proposed): no two quotes of the year share a number.
TEST_F(QuoteArchive, TwoProcessesNumberingAtOnceNeverShareANumber)
{
    constexpr int perProcess = 100;
    const auto done = ambtest::inTwoProcesses([&](int) {
        vb::Err err;
        CountersFile counters(err);
        vb::Archive<RecRigaPrev> quotes(err);
        if (!counters.open(path("ambrelo.tot")) || !quotes.open(path("ambrelo.prv")))
            return false;
        for (int i = 0; i < perProcess; ++i) {
            Preventivo p;
            p.datapreventivo = "20240315";
            // Read without holding anything, so both processes can see the same last number and
            // ask for the same next one. The refusal inside nuovopreventivo settles it: one is
            // stored, the other gets a proposal.
            p.numero = std::to_string(counters.read(CounterSlot::Preventivi).lastNumber + 1);
            for (int tries = 0;; ++tries) {
                const auto added = nuovopreventivo(counters, quotes, p, 46000);
                if (added.block > 0)
                    break;
                // Any failure other than a used number ends the process. The limit on tries, above
                // the 200 quotes there will be in all, stops the loop if the proposals never lead
                // to a stored quote.
                if (!added.numeroUsato || tries > 2 * perProcess)
                    return false;
                p.numero = std::to_string(added.numeroUsato->proposed);
            }
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const auto slot = tot.read(CounterSlot::Preventivi);
    ASSERT_EQ(slot.count, 2 * perProcess);
    // 200 quotes and a last number of 200: with no number shared, which the set below shows, 1 to
    // 200 were all given out without a gap.
    EXPECT_EQ(slot.lastNumber, 2 * perProcess);
    std::set<std::string> numbers;
    for (long n = 1; n <= 2 * perProcess; ++n)
        numbers.insert(vb::trim(leggipreventivo(prv, n).numero));
    EXPECT_EQ(numbers.size(), static_cast<size_t>(2 * perProcess));
}

} // namespace

// A save compares three states of each field: as loaded (caricato), as edited (p) and as now on
// file. A field the user left alone keeps the file's value, one changed by the user alone is
// written, and one changed on both sides refuses the whole save.
TEST_F(QuoteArchive, SaveKeepsWhatAnotherProgramWroteAndRefusesAFieldBothChanged)
{
    putStoredBlock(1);
    ASSERT_EQ(salvapreventivo(prv, 1, amb::archives::leggipreventivo(prv, 1), sample()).stato,
              vb::SaveStatus::Written);
    // Kept unchanged through the test as the state the user started from; the edits go into the
    // copy p.
    const Preventivo caricato = leggipreventivo(prv, 1);
    Preventivo p = caricato;
    p.righe[2].quantita = 7;

    // Another program accepts the quote and changes row 5 meanwhile: both stay.
    ASSERT_EQ(amb::archives::marcaevaso(prv, 1, 1), std::nullopt);
    RecRigaPrev row5 = prv.get(5);
    row5.quantita = 9;
    ASSERT_TRUE(prv.put(5, row5));
    ASSERT_EQ(salvapreventivo(prv, 1, caricato, p).stato, vb::SaveStatus::Written);
    // p still has 0 here and 0 in row 5, the same as caricato, so neither counts as an edit and
    // the other program's 1 and 9 stay.
    EXPECT_EQ(prv.get(1).evaso, 1);
    EXPECT_EQ(prv.get(5).quantita, 9);
    EXPECT_EQ(prv.get(2).quantita, 7);

    // Both change row 2: refused, no record of the block written.
    RecRigaPrev row2 = prv.get(2);
    // caricato was not read again, so the file's 8 differs from the loaded value, and so does the
    // 6 set below: both sides changed the same field.
    row2.quantita = 8;
    ASSERT_TRUE(prv.put(2, row2));
    const std::string before = bytes("ambrelo.prv");
    // Row 1 has no conflict of its own. It is changed so that a save writing rows before it has
    // checked them all would alter the file, which the byte comparison would catch.
    p.righe[1].quantita = 3;
    p.righe[2].quantita = 6;
    EXPECT_EQ(salvapreventivo(prv, 1, caricato, p).stato, vb::SaveStatus::Conflict);
    EXPECT_EQ(bytes("ambrelo.prv"), before);
}
