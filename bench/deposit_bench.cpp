// The save of a changed deposit on a company whose warehouse holds 3,000, 10,000 and 30,000
// movements, beside its floor: the deposit's own 30 unloads found among them by key, kind and
// direction, cancelled with their stock, the block rewritten and 30 unloads posted again,
// ours through the writer of the documents held for others. The floor does the same on a twin
// company under the same locks: one read of the movements' bytes for the four members that
// tell the deposit's, each of those read again under its lock and marked, each article read
// and written back under its lock, the block read under its lock and the changed quantities
// put, the new movements written in one run and the slot.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/archives/custody_documents.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/records.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;
using bench::offsetOf;
using bench::putValue;
using bench::valueOf;

constexpr long articleCount = 100;
constexpr int depositRows = 30;
constexpr long depositBlock = 1;

class Company
{
public:
    explicit Company(long movementCount) : tot_(err_), dep_(err_), mag_(err_), art_(err_)
    {
        std::string articles;
        for (long n = 1; n <= articleCount; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(n);
            a.disponibile = 1000000;
            articles += vb::encodeRecord(a);
        }
        // Movements of other documents, none of them the deposit's.
        std::string movements;
        for (long n = 1; n <= movementCount; ++n) {
            RecMovMag m;
            m.data = "20240101";
            m.descrizione = "Scarico per vendita";
            m.progressivi = 1;
            m.marcatempo = 45000 + static_cast<double>(n) / 100000;
            m.articolo = static_cast<int16_t>(1 + n % articleCount);
            m.quantita = 1;
            m.tipo = 1;
            movements += vb::encodeRecord(m);
        }
        company_.writeFile("ambrelo.art", articles);
        company_.writeFile("ambrelo.mag", movements);
        company_.writeFile("ambrelo.dep", "");
        company_.setCounts({{CounterSlot::Articoli, articleCount},
                            {CounterSlot::MovimentiMagazzino, movementCount}});
        if (!tot_.open(companyFile("ambrelo.tot")) || !dep_.open(companyFile("ambrelo.dep")) ||
            !mag_.open(companyFile("ambrelo.mag")) || !art_.open(companyFile("ambrelo.art")))
            throw std::runtime_error("cannot open the company's files");
        auto a = archivi();
        amb::archives::DocumentoCustodia d;
        d.documento.numero = "1";
        d.documento.data = "20240315";
        d.documento.cliente = 1;
        for (int k = 1; k <= depositRows; ++k) {
            d.documento.righe[static_cast<size_t>(k)].articolo = static_cast<int16_t>(k);
            d.documento.righe[static_cast<size_t>(k)].quantita = 2;
        }
        d.riferimento = "DDT 1";
        if (!amb::archives::nuovodocumentocustodia(a, amb::archives::varianteDeposito, d,
                                                   articleCount, 45366.5))
            throw std::runtime_error("cannot store the deposit");
    }
    std::string companyFile(const std::string& name) const { return company_.companyFile(name); }
    amb::archives::ArchiviCustodia archivi()
    {
        return {tot_, dep_, mag_, art_, [this](const std::string& n) { return companyFile(n); }};
    }

    // Ours: the deposit as the form loads it, every row's quantity set to `q`, saved.
    bool save(double q)
    {
        const amb::archives::Ordine caricato = amb::archives::leggiordine(dep_, depositBlock);
        amb::archives::DocumentoCustodia d;
        d.documento = caricato;
        for (int k = 1; k <= depositRows; ++k)
            d.documento.righe[static_cast<size_t>(k)].quantita = q;
        d.riferimento = "1";
        auto a = archivi();
        const auto e = amb::archives::salvadocumentocustodia(
            a, amb::archives::varianteDeposito, depositBlock, caricato, d, articleCount, 45367);
        return e && e.annullati == depositRows;
    }

    // The floor of the same save, on the block's bytes as the form loaded them.
    void floor(double q)
    {
        const long first = amb::records::firstRecordOfDocument(depositBlock);
        constexpr int blockRecords = amb::archives::righeOrdine;
        const std::string loaded = dep_.file().readRun(first, blockRecords);
        if (err_ || loaded.size() != static_cast<size_t>(blockRecords) * RecRigaOrd::length)
            throw std::runtime_error("cannot read the deposit");
        const std::string_view head = bench::recordOf(loaded, 1, RecRigaOrd::length);
        const double key = valueOf<&RecRigaOrd::dataora>(head);
        const int16_t customer = valueOf<&RecRigaOrd::cliente>(head);
        const std::string date(head.substr(offsetOf<&RecRigaOrd::data>(), 8));
        constexpr int16_t direction = amb::archives::varianteDeposito.direzione;
        // The bytes each record held before it was written, as a save keeps them.
        std::vector<std::string> kept;

        const vb::FileLock slotLock = bench::lockSlot(counters_, CounterSlot::MovimentiMagazzino);
        RecContatore moved = bench::slotOf(counters_, CounterSlot::MovimentiMagazzino);
        auto stock = [&](int16_t article, double by) {
            const vb::FileLock lock = vb::lockRecord(art_, article);
            std::string a = art_.file().read(article);
            if (!lock.locked() || err_)
                throw std::runtime_error("cannot read the floor's article");
            kept.push_back(a);
            putValue<&RecArticolo::disponibile>(a, valueOf<&RecArticolo::disponibile>(a) + by);
            if (!art_.file().writeRun(article, a))
                throw std::runtime_error("cannot write the floor's article");
        };
        // The last movement of the deposit, in force or not: what the marker the last save left
        // past the count is written over by once counted.
        long last = 0;
        {
            bench::FileRuns runs(companyFile("ambrelo.mag"), RecMovMag::length, runBuffer_);
            for (long n = 1; n <= moved.count; ++n) {
                const std::string_view r = runs.record(n);
                if (r.size() < RecMovMag::length || valueOf<&RecMovMag::marcatempo>(r) != key ||
                    valueOf<&RecMovMag::progressivi>(r) != amb::archives::tipoPropri ||
                    valueOf<&RecMovMag::tipo>(r) != direction)
                    continue;
                last = n;
                if (valueOf<&RecMovMag::annullato>(r) != 0)
                    continue;
                const vb::FileLock lock = vb::lockRecord(mag_, n);
                std::string m = mag_.file().read(n);
                if (!lock.locked() || err_)
                    throw std::runtime_error("cannot read the floor's movement");
                if (valueOf<&RecMovMag::annullato>(m) != 0)
                    continue;
                kept.push_back(m);
                putValue<&RecMovMag::annullato>(m, 1);
                if (!mag_.file().writeRun(n, m))
                    throw std::runtime_error("cannot write the floor's movement");
                stock(valueOf<&RecMovMag::articolo>(m), valueOf<&RecMovMag::quantita>(m));
            }
        }
        std::string posted;
        for (int k = 1; k <= blockRecords; ++k) {
            const std::string_view r = bench::recordOf(loaded, k, RecRigaOrd::length);
            const int16_t article = valueOf<&RecRigaOrd::articolo>(r);
            if (k > depositRows || article < 1 || article > articleCount)
                continue;
            RecMovMag m;
            m.data = date;
            m.descrizione = amb::archives::varianteDeposito.descrizione;
            m.progressivi = amb::archives::tipoPropri;
            m.documento = "1";
            m.marcatempo = key;
            m.articolo = article;
            m.anagrafica = customer;
            m.quantita = q;
            m.tipo = direction;
            posted += vb::encodeRecord(m);
            stock(article, -q);
        }
        // The last save's marker, just past the count, counted before the new movements.
        const long base = moved.count + (markerLeft_ ? 1 : 0);
        if (!mag_.file().writeRun(base + 1, posted))
            throw std::runtime_error("cannot write the floor's movements");
        const long added = static_cast<long>(posted.size() / RecMovMag::length);
        RecMovMag marker;
        marker.descrizione = "#MOVIMENTI SOSTITUITI#";
        marker.documento = "#RIPOSTA#";
        marker.marcatempo = key;
        marker.progressivi = amb::archives::tipoPropri;
        marker.tipo = direction;
        marker.quantita = static_cast<double>(base + 1);
        marker.prezzo = static_cast<double>(added);
        marker.annullato = 1;
        if (!mag_.file().writeRun(base + added + 1, vb::encodeRecord(marker)))
            throw std::runtime_error("cannot write the floor's marker");
        {
            const vb::FileLock lock(dep_.file(),
                                    static_cast<long long>(first - 1) * RecRigaOrd::length,
                                    static_cast<long long>(blockRecords) * RecRigaOrd::length);
            std::string now = dep_.file().readRun(first, blockRecords);
            if (!lock.locked() || err_)
                throw std::runtime_error("cannot read the floor's deposit");
            if (now != loaded)
                throw std::runtime_error("the deposit changed meanwhile");
            kept.push_back(now);
            for (int k = 1; k <= depositRows; ++k) {
                std::string r(bench::recordOf(now, k, RecRigaOrd::length));
                putValue<&RecRigaOrd::quantita>(r, q);
                now.replace(static_cast<size_t>(k - 1) * RecRigaOrd::length, RecRigaOrd::length, r);
            }
            if (!dep_.file().writeRun(
                    first, std::string_view(now).substr(0, depositRows * RecRigaOrd::length)))
                throw std::runtime_error("cannot write the floor's deposit");
        }
        moved.count = static_cast<int16_t>(base + added);
        moved.changed = 1;
        if (markerLeft_)
            moved.deleted = 1;
        if (!counters_.put(static_cast<long>(CounterSlot::MovimentiMagazzino), moved))
            throw std::runtime_error("cannot write the counters");
        if (markerLeft_) {
            std::string copy = mag_.file().read(last);
            putValue<&RecMovMag::quantita>(copy, 0.0);
            putValue<&RecMovMag::prezzo>(copy, 0.0);
            putValue<&RecMovMag::annullato>(copy, int16_t{1});
            if (err_ || !mag_.file().writeRun(base, copy))
                throw std::runtime_error("cannot write the floor's counted marker");
        }
        markerLeft_ = true;
        benchmark::DoNotOptimize(kept.data());
    }

private:
    bench::Company company_;
    vb::Err err_;
    amb::archives::CountersFile tot_;
    vb::Archive<RecRigaOrd> dep_;
    vb::Archive<RecMovMag> mag_;
    vb::Archive<RecArticolo> art_;
    vb::Archive<RecContatore> counters_{err_};
    bool opened_ = counters_.open(company_.companyFile("ambrelo.tot"));
    // The floor's runs of movements, read into memory kept from one save to the next.
    std::string runBuffer_;
    // A save left its marker past the count.
    bool markerLeft_ = false;
};

void SaveChangedDeposit(benchmark::State& state)
{
    auto& twins = bench::companyOf<bench::Twins<Company>>(state.range(0));
    double q = 2;
    auto next = [&] { return q = q == 2 ? 3 : 2; };
    // Once each, then the twins must hold the same bytes.
    const double first = next();
    if (!twins.ours.save(first)) {
        state.SkipWithError("the save failed");
        return;
    }
    twins.floor.floor(first);
    if (!twins.sameFiles({"ambrelo.mag", "ambrelo.art", "ambrelo.dep", "ambrelo.tot"})) {
        state.SkipWithError("the floor's save is not ours");
        return;
    }
    bench::oursAgainstFloor(
        state,
        [&] {
            if (!twins.ours.save(next()))
                throw std::runtime_error("the save failed");
        },
        [&] { twins.floor.floor(q); }, state.range(0));
    if (!twins.sameFiles({"ambrelo.mag", "ambrelo.art", "ambrelo.dep", "ambrelo.tot"}))
        state.SkipWithError("the floor's saves are not ours");
}
// Each save adds 30 movements to the archive (32,767 at most): a fixed count of saves.
BENCHMARK(SaveChangedDeposit)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
