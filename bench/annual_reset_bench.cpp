// The annual reset of a company with 30,000 journal entries on a chart of 2,000 accounts and
// 30,000 warehouse movements, half of each before the cut-off; and the deletion by number of
// the reprint files (numbers 1 to 30,000) in a company folder holding a few hundred of them.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "platform/testing/fixture.h"
#include "shell/company/annual_reset.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 2000;
constexpr long entries = 30000;
constexpr long movements = 30000;

std::string accountCode(long a)
{
    const std::string n = std::to_string(10000000 + a);
    return n.substr(0, 8) + "  ";
}

// The archives as they are before each reset.
struct Company
{
    Company()
    {
        for (long a = 1; a <= accounts; ++a) {
            amb::records::RecConto c;
            c.codice = accountCode(a);
            c.descrizione = "Conto " + std::to_string(a);
            chart += vb::encodeRecord(c);
        }
        for (long i = 1; i <= entries; ++i) {
            amb::records::RecMovimento m;
            m.data = i <= entries / 2 ? "20241215" : "20250215";
            m.segno1 = 0;
            m.conto1 = accountCode(i % accounts + 1).substr(0, 8);
            m.importo1 = static_cast<double>(i % 97) + 0.5;
            m.segno2 = 1;
            m.conto2 = accountCode((i * 7) % accounts + 1).substr(0, 8);
            m.importo2 = m.importo1;
            journal += vb::encodeRecord(m);
        }
        for (long i = 1; i <= movements; ++i) {
            amb::records::RecMovMag m;
            m.data = i <= movements / 2 ? "20241120" : "20250120";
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
        ready = set(CounterSlot::Conti, accounts) && set(CounterSlot::MovimentiContabili, entries) &&
                set(CounterSlot::MovimentiMagazzino, movements);
    }
    ambtest::TestInstallation install;
    std::string chart, journal, warehouse;
    mutable bool ready = false;
};

amb::company::ResetRequest request(std::initializer_list<int> boxes)
{
    amb::company::ResetRequest r;
    for (int b : boxes)
        r.azz[static_cast<size_t>(b)] = true;
    r.cutoff.fill("20250101");
    r.year.fill("2024");
    return r;
}

void BM_ResetJournalAndWarehouse(benchmark::State& state)
{
    Company company;
    const amb::company::ResetRequest r = request({9, 14});
    for (auto _ : state) {
        state.PauseTiming();
        company.write();
        state.ResumeTiming();
        const amb::company::ResetOutcome done =
            amb::company::azzeraarchivi(company.install.install(), 0, r, {});
        if (!company.ready || !done.done)
            state.SkipWithError(("reset failed: " + done.detail).c_str());
    }
    state.counters["records"] = static_cast<double>(entries + movements);
}
BENCHMARK(BM_ResetJournalAndWarehouse)->Unit(benchmark::kMillisecond);

void BM_DeleteReprintFilesByNumber(benchmark::State& state)
{
    Company company;
    const amb::company::ResetRequest r = request({1, 4, 12});
    for (auto _ : state) {
        state.PauseTiming();
        company.write();
        for (int n = 1; n <= 300; ++n)
            company.install.writeBytes(company.install.companyFile("ftr" + std::to_string(n * 97)),
                                       "x");
        state.ResumeTiming();
        const amb::company::ResetOutcome done =
            amb::company::azzeraarchivi(company.install.install(), 0, r, {});
        if (!done.done)
            state.SkipWithError(("reset failed: " + done.detail).c_str());
    }
}
BENCHMARK(BM_DeleteReprintFilesByNumber)->Unit(benchmark::kMillisecond);

} // namespace
