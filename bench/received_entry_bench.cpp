// The search of a received invoice's journal entry over 3,000, 10,000 and 30,000 entries, as the
// movement window runs it when an invoice's entry is updated and as the deletion runs it: the
// entry sought is the last one, every tenth entry is annulled and the invoice's own stamp is
// also carried by payment entries and an annulled earlier entry, which the search passes over.
// Beside it its floor: the count read from the counters' bytes, the journal's bytes read once in
// runs into memory kept from one pass to the next, of each entry the link code, and of one that
// carries the stamp its register, kind and annulled flag, at their offsets.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/payments/journal.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecMovimento;

constexpr double stamp = 45322.5;

// A file the floor keeps open for reading, closed when the journal's company goes.
struct Fd
{
    int fd = -1;
    void open(const std::string& path)
    {
        fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0)
            throw std::runtime_error("cannot open " + path);
    }
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

class Journal
{
public:
    explicit Journal(long count) : entries(count)
    {
        {
            auto gio = company.archive<RecMovimento>("ambrelo.gio");
            for (long n = 1; n <= entries; ++n) {
                RecMovimento m;
                m.data = "20240131";
                m.descrizione = "MOVIMENTO " + std::to_string(n);
                m.collegamento = 40000 + static_cast<double>(n) / 1000;
                m.tipofattura = "2";
                m.annullato = n % 10 == 0 ? 1 : 0;
                if (n == entries / 2) {
                    m.collegamento = stamp; // annulled before: not in force
                    m.annullato = 1;
                } else if (n % 1000 == 1) {
                    m.collegamento = stamp; // payments of the invoice
                    m.tipo = static_cast<int16_t>(
                        amb::records::TipoMovimentoContabile::IncassoPagamento);
                } else if (n == entries) {
                    m.collegamento = stamp;
                    m.annullato = 0;
                }
                m.setRiga(1, {1, "40010001", 122});
                m.setRiga(2, {0, "60010001", 122});
                gio.put(n, m);
            }
        }
        company.setCounts({{CounterSlot::MovimentiContabili, entries}});
        tot.open(company.companyFile("ambrelo.tot"));
        gio.open(company.companyFile("ambrelo.gio"));
        totFd.open(company.companyFile("ambrelo.tot"));
        gioFd.open(company.companyFile("ambrelo.gio"));
    }
    long entries;
    bench::Company company;
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecMovimento> gio{err};
    // The counters and the journal open for the floor as ours keeps its archives open, and
    // the memory it reads the journal's runs into, kept from one pass to the next.
    Fd totFd, gioFd;
    std::string runs;
};

// The floor: the entry in force of register "2" that carries the stamp, by hand, on the files
// kept open: the count read from the counters' bytes, the journal read in runs of 1,024
// entries.
long entryByHand(Journal& j)
{
    int16_t count = 0;
    if (::pread(j.totFd.fd, &count, 2,
                12 * (static_cast<off_t>(CounterSlot::MovimentiContabili) - 1)) != 2)
        throw std::runtime_error("cannot read the counters");
    const size_t length = RecMovimento::length, perRun = 1024, room = perRun * length;
    if (j.runs.size() < room)
        j.runs.resize(room);
    for (long first = 1; first <= count; first += static_cast<long>(perRun)) {
        const ssize_t got =
            ::pread(j.gioFd.fd, j.runs.data(), room, static_cast<off_t>(first - 1) * length);
        if (got < 0)
            throw std::runtime_error("cannot read the journal");
        for (long n = first; n < first + static_cast<long>(perRun) && n <= count; ++n) {
            const size_t at = static_cast<size_t>(n - first) * length;
            if (at >= static_cast<size_t>(got))
                return 0;
            const char* e = j.runs.data() + at;
            double link = 0;
            std::memcpy(&link, e + 254, 8);
            if (link != stamp || e[262] == '1')
                continue;
            int16_t kind = 0, annulled = 0;
            std::memcpy(&kind, e + 48, 2);
            std::memcpy(&annulled, e + 294, 2);
            if (kind != 99 && annulled != 1)
                return n;
        }
    }
    return 0;
}

void ReceivedEntrySearch(benchmark::State& state)
{
    Journal j(state.range(0));
    long found = 0, byHand = 0;
    auto ours = [&] { found = amb::payments::findInvoiceEntry(j.tot, j.gio, stamp, "2").numero; };
    auto floor = [&] { byHand = entryByHand(j); };
    ours();
    floor();
    if (found != j.entries || byHand != found) {
        state.SkipWithError(("the entry in force was not found: " + std::to_string(found) + ", " +
                             std::to_string(byHand))
                                .c_str());
        return;
    }
    bench::oursAgainstFloor(state, ours, floor, j.entries);
    state.counters["voce"] = static_cast<double>(found);
}
BENCHMARK(ReceivedEntrySearch)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
