/*
 * Exercises the import of master records from a text file in its two halves: cutting the bytes
 * into records through a map of starts and lengths, and appending those records to the archives.
 * The reading tests work on strings alone, while the writing tests use the counters, supplier,
 * index and chart files of a test installation. During writing a callback adds an account for each
 * supplier, so a run that stops half way has to put the chart back as well as leave the supplier
 * count alone.
 */
#include "common/masters/import_run.h"

#include "common/archives/chart.h"
#include "common/records/supplier.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using amb::archives::SupplierMaster;
using amb::masters::ImportField;
using amb::masters::ImportLayout;
using amb::masters::ImportOutcome;
using amb::records::CounterSlot;
using amb::records::RecConto;
using amb::records::RecFornitore;
using amb::records::RecIndice;
using R = RecFornitore;

// Entry 0 is empty because fields are numbered from 1, so start[1] and length[1] belong to "Nome".
// A text field fills the first member pointer and leaves the last one null; a numeric field does
// the reverse.
const ImportField<R> supplierFields[] = {
    {},
    {"Nome", &R::nome, 6, nullptr},
    {"Città", &R::citta, 4, nullptr},
    {"Sconto 1", nullptr, 0, &R::sconto1},
};

struct Map
{
    std::array<double, 4> start{};
    std::array<double, 4> length{};
    std::array<std::string, 4> values;
};

amb::masters::ImportReading<R> readSuppliers(const std::string& bytes, const ImportLayout& layout,
                                             Map& map)
{
    // The closing callback sets a value that the file does not carry; the first test finds it in
    // the records returned.
    return amb::masters::readImportRecords<R>(bytes, layout, supplierFields, map.start, map.length,
                                              map.values, {}, [](R& r) { r.tipoprezzo = "2"; });
}

TEST(ImportReadingOfAMaster, FieldsComeFromTheMapAndBadNumbersLeaveTheRecordOut)
{
    Map map;
    // Starts count from 1. With these numbers "ROSSI MILA5 |" gives "ROSSI " from bytes 1 to 6,
    // "MILA" from 7 to 10 and "5 " from 11 and 12; the bar is byte 13, the last of the record.
    map.start = {0, 1, 7, 11};
    map.length = {0, 6, 4, 2};
    ImportLayout layout;
    layout.recordLength = 13;
    // Record 2 holds no number in its discount; the last piece is short. A field is read
    // when it ends before the last byte of the record.
    const auto r = readSuppliers("ROSSI MILA5 |"
                                 "BIANCHROMAx |"
                                 "VERDI TORI-3|"
                                 "SHORT",
                                 layout, map);
    // Four pieces give two records. A bad piece does not stop the reading, and the problems are
    // numbered by place in the file: "VERDI " is record 3 there but records[1] here.
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0].nome, "ROSSI ");
    EXPECT_EQ(r.records[0].citta, "MILA");
    EXPECT_EQ(r.records[0].sconto1, 5);
    EXPECT_EQ(r.records[0].tipoprezzo, "2");
    EXPECT_EQ(r.records[1].nome, "VERDI ");
    EXPECT_EQ(r.records[1].sconto1, -3);
    EXPECT_EQ(r.problems, (std::vector<std::string>{
                              "Record 2: il campo \"Sconto 1\" non contiene un numero valido",
                              "Record 4: più corto della lunghezza del record indicata"}));

    // A field the map does not place keeps the value of the record before; a field that
    // ends past the record length is not read.
    map.start[2] = 0;
    // Start 12 with length 2 covers bytes 12 and 13, so the field reaches the last byte of the
    // record and is skipped.
    map.start[3] = 12;
    const auto kept = readSuppliers("NERI  ROMA7 |", layout, map);
    ASSERT_EQ(kept.records.size(), 1u);
    // "TORI" and -3 were left by record 3 of the earlier call. Both calls are given the same
    // map.values, so the texts carry over from one call to the next; a fresh Map would not have
    // them.
    EXPECT_EQ(kept.records[0].citta, "TORI");
    EXPECT_EQ(kept.records[0].sconto1, -3);
}

TEST(ImportReadingOfAMaster, TheLabelsAreTheTablesAndEmptyOutsideIt)
{
    const amb::masters::ImportLabels labels(supplierFields);
    // Number 0 meets the empty entry of the table, while 4 and -1 lie outside its four entries;
    // all three must give an empty text.
    const struct
    {
        int field;
        const char* label;
    } cases[] = {{1, "Nome"}, {2, "Città"}, {3, "Sconto 1"}, {0, ""}, {4, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(labels.at(c.field), c.label) << c.field;
}

TEST(ImportReadingOfAMaster, AnotherEncodingGivesNoRecords)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool other;
    };
    // The lone byte C0 and the pair C3 80 are the same accented letter in Windows-1252 and in
    // UTF-8. C3 followed by 28 is not valid UTF-8, so it passes as single-byte text. The UTF-16
    // case gives its length of 4 because a string built from the bare literal would end at the
    // first zero byte.
    const Case cases[] = {
        {"plain text", "ROSSI", false},
        {"Windows-1252 letter", "CITT\xC0", false},
        {"UTF-8 letter", "CITT\xC3\x80", true},
        {"byte-order mark", "\xEF\xBB\xBFROSSI", true},
        {"UTF-16", std::string("R\0O\0", 4), true},
        {"a broken UTF-8 sequence", "\xC3\x28", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amb::masters::looksLikeOtherEncoding(c.bytes), c.other) << c.name;
        Map map;
        map.start[1] = 1;
        map.length[1] = 5;
        ImportLayout layout;
        layout.recordLength = 10;
        // With line ends in use, the 5 bytes of "ROSSI" still give a record although recordLength
        // is 10.
        layout.crlf = true;
        const auto r = readSuppliers(c.bytes, layout, map);
        EXPECT_EQ(r.wrongEncoding, c.other) << c.name;
        EXPECT_EQ(r.records.empty(), c.other) << c.name;
    }
}

// Opens the four archives an import works on and puts one account in the chart, so that undoing a
// run has something to preserve. All four archives report to the same err.
class ImportWriting : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ambtest::InstallationTest::SetUp();
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(forn.open(companyFile("ambrelo.for")));
        ASSERT_TRUE(srf.open(companyFile("ambrelo.srf")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        RecConto a;
        a.codice = "40010001";
        ASSERT_TRUE(con.put(1, a));
        // The chart archive knows nothing of the counters file, so putting the account does not
        // count it; the count is set separately.
        setCount(CounterSlot::Conti, 1);
    }
    // Changes the count and writes the rest of the slot back as read. The value must fit an
    // int16_t. A failed ASSERT leaves this helper, not the test that called it.
    void setCount(CounterSlot slot, long n)
    {
        auto c = tot.read(slot);
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(slot, c));
    }
    std::vector<R> suppliers(std::initializer_list<const char*> names)
    {
        std::vector<R> out;
        for (const char* n : names) {
            R r;
            r.nome = n;
            // Numbering starts at 40010002 because SetUp has taken 40010001. The code keeps its 8
            // characters for up to eight names, which end in 2 to 9.
            r.contofornitore = "4001000" + std::to_string(out.size() + 2);
            out.push_back(r);
        }
        return out;
    }
    // The supplier's account, as the supplier import makes it.
    bool addAccount(const R& r)
    {
        RecConto a;
        a.codice = r.contofornitore;
        a.descrizione = r.nome;
        return amb::archives::insertAccount(tot, con, a).status ==
               amb::archives::AccountInsert::Created;
    }

    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<R> forn{err};
    vb::Archive<RecIndice> srf{err};
    vb::Archive<RecConto> con{err};
};

TEST_F(ImportWriting, RecordsGoAfterTheCountReadUnderTheLock)
{
    // Another program added two suppliers after the import window read the count.
    setCount(CounterSlot::Fornitori, 2);
    auto records = suppliers({"Rossi", "Bianchi"});
    std::vector<long> placed;
    // The first callback completes a record before it is stored, which is why the postcode is
    // found in the file. The second gets the record and its number, and its answer decides whether
    // the run goes on.
    const auto wrote = amb::masters::appendImported<SupplierMaster>(
        tot, forn, srf, con, records, [&](R& r) { r.cap = "20100"; },
        [&](const R& r, long at) {
            placed.push_back(at);
            return addAccount(r);
        });
    EXPECT_EQ(wrote.outcome, ImportOutcome::Written);
    EXPECT_EQ(wrote.written, 2);
    EXPECT_EQ(placed, (std::vector<long>{3, 4}));
    EXPECT_EQ(wrote.counter.count, 4);
    EXPECT_EQ(wrote.counter.changed, 1);
    EXPECT_EQ(tot.read(CounterSlot::Fornitori).count, 4);
    EXPECT_EQ(vb::trim(forn.get(3).nome), "Rossi");
    EXPECT_EQ(vb::trim(forn.get(4).cap), "20100");
    EXPECT_EQ(vb::trim(srf.get(4).chiave), "BIANCHI");
    EXPECT_EQ(srf.get(4).numrec, 4);
    // One account from SetUp and one for each of the two suppliers.
    EXPECT_EQ(tot.read(CounterSlot::Conti).count, 3);
}

TEST_F(ImportWriting, AStoppedRunLeavesCountAndChartAsTheyWere)
{
    setCount(CounterSlot::Fornitori, 1);
    auto records = suppliers({"Rossi", "Bianchi", "Verdi"});
    int calls = 0;
    // The first call adds an account and answers true. On the second, ++calls < 2 is already
    // false, so no account is added, the run stops, and the third supplier is not reached.
    const auto failed = amb::masters::appendImported<SupplierMaster>(
        tot, forn, srf, con, records, {},
        [&](const R& r, long) { return ++calls < 2 && addAccount(r); });
    EXPECT_EQ(failed.outcome, ImportOutcome::Failed);
    EXPECT_EQ(failed.written, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tot.read(CounterSlot::Fornitori).count, 1);
    // The first call had added an account, so a count of 1 shows that the chart was put back.
    EXPECT_EQ(tot.read(CounterSlot::Conti).count, 1);
    EXPECT_EQ(vb::trim(con.get(1).codice), "40010001");

    // A run that would pass 32,767 suppliers writes nothing.
    setCount(CounterSlot::Fornitori, 32766);
    calls = 0;
    // 32766 + 3 is 32769. One supplier would still have fitted, but the limit is tested for the
    // whole batch before the first callback.
    const auto full = amb::masters::appendImported<SupplierMaster>(
        tot, forn, srf, con, records, {}, [&](const R&, long) { return ++calls > 0; });
    EXPECT_EQ(full.outcome, ImportOutcome::TooMany);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tot.read(CounterSlot::Fornitori).count, 32766);
}

// The chart is kept to be put back when the run stops: a chart that cannot be read so stops the
// run before anything is written (an account put back empty would be lost); readable again, the
// run goes ahead.
TEST_F(ImportWriting, AChartThatCannotBeKeptStopsTheRunBeforeAnyWrite)
{
    setCount(CounterSlot::Fornitori, 1);
    auto records = suppliers({"Rossi"});
    // The bytes of the four files are kept before reads of the chart are made to fail and compared
    // whole afterwards, so a stray write shows even where the counts agree.
    std::vector<std::string> before;
    for (const char* f : {"ambrelo.tot", "ambrelo.for", "ambrelo.srf", "ambrelo.con"})
        before.push_back(readBytes(companyFile(f)));
    ambtest::failReads(con.file());
    int calls = 0;
    const auto stopped = amb::masters::appendImported<SupplierMaster>(
        tot, forn, srf, con, records, {}, [&](const R&, long) { return ++calls > 0; });
    EXPECT_EQ(stopped.outcome, ImportOutcome::Failed);
    EXPECT_TRUE(stopped.chartUnreadable);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(err.file(), companyFile("ambrelo.con"));
    // The failed read stays in the shared err, so it is cleared before the same archives are used
    // for the second run.
    err.clear();
    std::vector<std::string> after;
    for (const char* f : {"ambrelo.tot", "ambrelo.for", "ambrelo.srf", "ambrelo.con"})
        after.push_back(readBytes(companyFile(f)));
    EXPECT_EQ(after, before);

    ASSERT_TRUE(con.open(companyFile("ambrelo.con"))); // reads again
    const auto wrote = amb::masters::appendImported<SupplierMaster>(
        tot, forn, srf, con, records, {}, [&](const R& r, long) { return addAccount(r); });
    EXPECT_EQ(wrote.outcome, ImportOutcome::Written);
    EXPECT_FALSE(wrote.chartUnreadable);
    EXPECT_EQ(tot.read(CounterSlot::Fornitori).count, 2);
}

} // namespace
