// The annual reset of a company with 3,000, 10,000 and 30,000 journal entries on a chart of
// 2,000 accounts and as many warehouse movements, half of each before the cut-off, beside a
// floor that reads each archive once, moves the records that stay down in memory, sums the
// progressives of the accounts from the entries that stay, writes each work file once and puts
// it in place as ours does (the old archive kept aside until the end), and sets both counts
// under the counters' lock; the files and counts it leaves are checked equal to ours before it
// is timed. And the deletion by number of the reprint files (numbers 1 to 30,000) in a company
// folder holding 300, 1,000 and 3,000 of them (and as many other files), beside a floor that
// lists the folder once and deletes what ours deletes.

#include "bench/journal_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/archives/movement_cutoff.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "platform/testing/fixture.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "shell/company/annual_reset.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 2000;
constexpr long entries = 30000;
constexpr long movements = 30000;
const std::string cutoff = "20250101";

std::string accountCode(long a)
{
    const std::string n = std::to_string(10000000 + a);
    return n.substr(0, 8) + "  ";
}

// The archives as they are before each reset.
struct Company
{
    explicit Company(long records = entries) : records(records)
    {
        for (long a = 1; a <= accounts; ++a) {
            amb::records::RecConto c;
            c.codice = accountCode(a);
            c.descrizione = "Conto " + std::to_string(a);
            chart += vb::encodeRecord(c);
        }
        for (long i = 1; i <= records; ++i) {
            amb::records::RecMovimento m;
            m.data = i <= records / 2 ? "20241215" : "20250215";
            m.segno1 = 0;
            m.conto1 = accountCode(i % accounts + 1).substr(0, 8);
            m.importo1 = static_cast<double>(i % 97) + 0.5;
            m.segno2 = 1;
            m.conto2 = accountCode((i * 7) % accounts + 1).substr(0, 8);
            m.importo2 = m.importo1;
            journal += vb::encodeRecord(m);
        }
        for (long i = 1; i <= records; ++i) {
            amb::records::RecMovMag m;
            m.data = i <= records / 2 ? "20241120" : "20250120";
            m.articolo = static_cast<int16_t>(i % 500 + 1);
            m.quantita = 1;
            warehouse += vb::encodeRecord(m);
        }
    }
    void write() const
    {
        install.writeBytes(install.companyFile("ambrelo.con"), chart);
        install.writeBytes(install.companyFile("ambrelo.gio"), journal);
        install.writeBytes(install.companyFile("ambrelo.mag"), warehouse);
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!amb::archives::CountersFile::create(install.companyFile("ambrelo.tot"), err) ||
            !tot.open(install.companyFile("ambrelo.tot")))
            return;
        const auto set = [&](CounterSlot s, long count) {
            amb::records::RecContatore r;
            r.count = static_cast<int16_t>(count);
            return tot.write(s, r);
        };
        ready = set(CounterSlot::Conti, accounts) &&
                set(CounterSlot::MovimentiContabili, records) &&
                set(CounterSlot::MovimentiMagazzino, records);
    }
    long records;
    ambtest::TestInstallation install;
    std::string chart, journal, warehouse;
    mutable bool ready = false;
};

// Record n of `bytes` (of `length` each) replaced by `record`.
void putRecord(std::string& bytes, long n, int length, std::string_view record)
{
    std::memcpy(bytes.data() + static_cast<size_t>(n - 1) * static_cast<size_t>(length),
                record.data(), record.size());
}

// The work file `bytes` of archive `name` put in place: written beside it, the archive kept
// aside while the work file takes its name, then the kept one deleted.
void putInPlace(const Company& c, const std::string& name, const std::string& bytes)
{
    const std::string path = c.install.companyFile(name);
    vb::Err err;
    if (!vb::writeFile(err, path + ".azz", bytes) || !vb::renameFile(err, path, path + ".pre") ||
        !vb::renameFile(err, path + ".azz", path) || !vb::deleteFile(err, path + ".pre"))
        throw std::runtime_error("cannot put " + path + " in place");
}

// The reset of the journal and the warehouse by hand (see the top).
void resetByHand(const Company& c)
{
    using amb::records::RecConto;
    using amb::records::RecMovimento;
    using amb::records::RecMovMag;
    vb::Err err;
    std::string mag = vb::readFile(err, c.install.companyFile("ambrelo.mag"));
    std::string gio = vb::readFile(err, c.install.companyFile("ambrelo.gio"));
    std::string con = vb::readFile(err, c.install.companyFile("ambrelo.con"));
    if (err)
        throw std::runtime_error("cannot read the archives");
    const std::string magRead = mag, gioRead = gio;
    long goneMovements = 0;
    for (long i = 1; i <= c.records; ++i) {
        const std::string_view m = bench::recordOf(magRead, i, RecMovMag::length);
        if (m.substr(0, 8) < cutoff)
            ++goneMovements;
        else if (goneMovements > 0)
            putRecord(mag, i - goneMovements, RecMovMag::length, m);
    }
    // The progressives of each numeric code go to its first account.
    struct Sums
    {
        double dare = 0, avere = 0;
    };
    std::vector<Sums> sums(accounts + 1);
    std::map<double, long> byValue;
    for (long a = 1; a <= accounts; ++a)
        byValue.emplace(vb::val(bench::recordOf(con, a, RecConto::length).substr(0, 10)), a);
    long goneEntries = 0;
    for (long i = 1; i <= c.records; ++i) {
        const std::string_view e = bench::recordOf(gioRead, i, RecMovimento::length);
        if (e.substr(0, 8) < cutoff) {
            ++goneEntries;
            continue;
        }
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const bench::RowByHand row = bench::rowByHand(e, k);
            if (row.importo == 0)
                continue;
            const auto account = byValue.find(vb::val(row.conto));
            if (account == byValue.end())
                continue;
            Sums& to = sums[static_cast<size_t>(account->second)];
            (row.segno == 0 ? to.dare : to.avere) += row.importo;
        }
        if (goneEntries > 0)
            putRecord(gio, i - goneEntries, RecMovimento::length, e);
    }
    constexpr size_t dare =
        static_cast<size_t>(vb::fieldOffset<RecConto, vb::fieldIndex<&RecConto::progdare>()>());
    constexpr size_t avere =
        static_cast<size_t>(vb::fieldOffset<RecConto, vb::fieldIndex<&RecConto::progavere>()>());
    for (long a = 1; a <= accounts; ++a) {
        char* at = con.data() + static_cast<size_t>(a - 1) * RecConto::length;
        std::memcpy(at + dare, &sums[static_cast<size_t>(a)].dare, sizeof(double));
        std::memcpy(at + avere, &sums[static_cast<size_t>(a)].avere, sizeof(double));
    }
    putInPlace(c, "ambrelo.mag", mag);
    putInPlace(c, "ambrelo.con", con);
    putInPlace(c, "ambrelo.gio", gio);
    amb::archives::CountersFile tot(err);
    const auto count = [&](CounterSlot s, long n) {
        return tot.update(s, [s, n](amb::records::RecContatore& r) {
            r.count = static_cast<int16_t>(n);
            // The movements' slot records the cut-off of the movements dropped.
            if (s == CounterSlot::MovimentiMagazzino)
                amb::archives::segnaMovimentiAzzeratiPrima(r, cutoff);
            return true;
        });
    };
    if (!tot.open(c.install.companyFile("ambrelo.tot")) ||
        !count(CounterSlot::MovimentiMagazzino, c.records - goneMovements) ||
        !count(CounterSlot::MovimentiContabili, c.records - goneEntries))
        throw std::runtime_error("cannot write the counters");
}

// Whether the two companies' archives and counters are the same.
bool sameArchives(const Company& a, const Company& b)
{
    for (const char* name : {"ambrelo.con", "ambrelo.gio", "ambrelo.mag", "ambrelo.tot"})
        if (a.install.readBytes(a.install.companyFile(name)) !=
            b.install.readBytes(b.install.companyFile(name)))
            return false;
    return true;
}

amb::company::ResetRequest request(std::initializer_list<int> boxes)
{
    amb::company::ResetRequest r;
    for (int b : boxes)
        r.azz[static_cast<size_t>(b)] = true;
    r.cutoff.fill("20250101");
    r.year.fill("2024");
    return r;
}

struct TwoCompanies
{
    explicit TwoCompanies(long records) : ours(records), floor(records) {}
    Company ours, floor;
};

void ResetJournalAndWarehouse(benchmark::State& state)
{
    TwoCompanies& t = bench::companyOf<TwoCompanies>(state.range(0));
    const amb::company::ResetRequest r = request({9, 14});
    bool done = true;
    auto ours = [&] {
        const amb::company::ResetOutcome o =
            amb::company::azzeraarchivi(t.ours.install.install(), 0, r, {});
        done = done && o.done && t.ours.ready;
    };
    auto floor = [&] { resetByHand(t.floor); };
    t.ours.write();
    ours();
    t.floor.write();
    floor();
    if (!done || !sameArchives(t.ours, t.floor)) {
        state.SkipWithError("the floor's archives are not ours");
        return;
    }
    bench::preparedAgainstFloor(
        state, [&] { t.ours.write(); }, ours, [&] { t.floor.write(); }, floor, 2 * t.ours.records);
    if (!done)
        state.SkipWithError("the reset failed");
    state.counters["records"] = static_cast<double>(2 * t.ours.records);
}
BENCHMARK(ResetJournalAndWarehouse)->Apply(bench::atThreeSizes)->Iterations(5);

// --- The deletion of the reprint files by number ---

// The reprint files of a company folder: `count` of them, numbered 97 apart, of the five
// kinds of invoices, fee notes, receipts and DDT, with and without the year's suffix, and as
// many other files the deletion keeps.
void putReprintFiles(const Company& c, long count)
{
    static const char* const names[] = {"ftr", "par", "ric", "rfs", "bll"};
    for (long n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n * 97 % 30000 + 1);
        const std::string suffix = n % 3 == 0 ? ".a24" : "";
        c.install.writeBytes(c.install.companyFile(names[n % 5] + number + suffix), "x");
        c.install.writeBytes(c.install.companyFile("tenuto" + number + suffix), "x");
    }
}

// The deletion's floor: the counters file looked for, the company folder listed once (in the
// folder's own order: nothing here depends on the order) and every file named by a reprint
// prefix, a number from 1 to 30,000 (no leading zero) and no suffix or the year's deleted, each
// name looked at in place, case ignored.
bool isReprintName(std::string_view name, std::string_view suffix)
{
    const auto upper = [](char ch) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    };
    const auto sameText = [&](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [&](char x, char y) { return upper(x) == y; });
    };
    if (name.size() < 4)
        return false;
    const std::string_view prefix = name.substr(0, 3);
    if (!sameText(prefix, "FTR") && !sameText(prefix, "PAR") && !sameText(prefix, "RIC") &&
        !sameText(prefix, "RFS") && !sameText(prefix, "BLL"))
        return false;
    std::string_view digits = name.substr(3);
    if (digits.size() > suffix.size() &&
        sameText(digits.substr(digits.size() - suffix.size()), suffix))
        digits.remove_suffix(suffix.size());
    if (digits.empty() || digits.size() > 5 || digits[0] == '0')
        return false;
    long number = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return false;
        number = number * 10 + (ch - '0');
    }
    return number <= 30000;
}

void deleteReprintsByHand(const Company& c, const std::string& year)
{
    vb::Err err;
    const std::string folder = c.install.companyFile("");
    if (!vb::fileExists(c.install.companyFile("ambrelo.tot")))
        throw std::runtime_error("no counters file");
    const std::string suffix = ".A" + year.substr(2, 2);
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        throw std::runtime_error("cannot list " + folder);
    std::vector<std::string> gone;
    while (const dirent* e = ::readdir(d))
        if (isReprintName(e->d_name, suffix))
            gone.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : gone)
        if (!vb::deleteFile(err, folder + "/" + name))
            throw std::runtime_error("cannot delete " + name);
}

// The files left in a company folder, by name.
std::vector<std::string> filesLeft(const Company& c)
{
    vb::Err err;
    std::vector<std::string> names = vb::listFolder(err, c.install.companyFile(""));
    std::sort(names.begin(), names.end());
    return names;
}

// The reset of the three reprint boxes alone over 300, 1,000 and 3,000 reprint files (and as
// many other files), beside its floor on a twin company; the files left and the counters are
// checked equal before timing.
void DeleteReprintFilesByNumber(benchmark::State& state)
{
    const long files = state.range(0);
    Company ours(100), floor(100);
    const amb::company::ResetRequest r = request({1, 4, 12});
    std::string failed;
    auto prepare = [files](const Company& c) {
        c.write();
        putReprintFiles(c, files);
    };
    auto run = [&] {
        const amb::company::ResetOutcome done =
            amb::company::azzeraarchivi(ours.install.install(), 0, r, {});
        if (!done.done)
            failed = done.detail;
    };
    auto byHand = [&] { deleteReprintsByHand(floor, r.year[1]); };
    prepare(ours);
    run();
    prepare(floor);
    byHand();
    if (!failed.empty() || filesLeft(ours) != filesLeft(floor) || !sameArchives(ours, floor)) {
        state.SkipWithError("the floor's folder is not ours");
        return;
    }
    bench::preparedAgainstFloor(
        state, [&] { prepare(ours); }, run, [&] { prepare(floor); }, byHand, files);
    if (!failed.empty())
        state.SkipWithError(("reset failed: " + failed).c_str());
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(DeleteReprintFilesByNumber)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

} // namespace
