// The save of a changed deposit on a company whose warehouse holds 30,000 movements: the
// deposit's own 30 unloads found among them by key, kind and direction, cancelled with their
// stock, the block rewritten and 30 unloads posted again, all through the writer of the
// documents held for others.

#include "bench/bench_company.h"
#include "common/archives/counters_file.h"
#include "common/archives/custody_documents.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/records.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;

constexpr long movementCount = 30000;
constexpr long articleCount = 100;
constexpr int depositRows = 30;

class Company
{
public:
    Company() : tot_(err_), dep_(err_), mag_(err_), art_(err_)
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
        if (!tot_.open(path("ambrelo.tot")) || !dep_.open(path("ambrelo.dep")) ||
            !mag_.open(path("ambrelo.mag")) || !art_.open(path("ambrelo.art")))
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
    std::string path(const std::string& name) const { return company_.companyFile(name); }
    amb::archives::ArchiviCustodia archivi()
    {
        return {tot_, dep_, mag_, art_, [this](const std::string& n) { return path(n); }};
    }
    vb::Archive<RecRigaOrd>& dep() { return dep_; }

private:
    bench::Company company_;
    vb::Err err_;
    amb::archives::CountersFile tot_;
    vb::Archive<RecRigaOrd> dep_;
    vb::Archive<RecMovMag> mag_;
    vb::Archive<RecArticolo> art_;
};

void BM_SaveChangedDeposit(benchmark::State& state)
{
    Company company;
    double q = 2;
    for (auto _ : state) {
        const amb::archives::Ordine caricato = amb::archives::leggiordine(company.dep(), 1);
        amb::archives::DocumentoCustodia d;
        d.documento = caricato;
        q = q == 2 ? 3 : 2;
        for (int k = 1; k <= depositRows; ++k)
            d.documento.righe[static_cast<size_t>(k)].quantita = q;
        d.riferimento = "1";
        auto a = company.archivi();
        const auto e = amb::archives::salvadocumentocustodia(a, amb::archives::varianteDeposito, 1,
                                                             caricato, d, articleCount, 45367);
        if (!e || e.annullati != depositRows)
            state.SkipWithError("the save failed");
        benchmark::DoNotOptimize(e.movimenti);
    }
    state.counters["movements_on_file"] = static_cast<double>(movementCount);
}
// Each save adds 30 movements to the archive (32,767 at most): a fixed count of saves.
BENCHMARK(BM_SaveChangedDeposit)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
