// The issued-DDT program over 30,000 DDT and 30,000 movements: the register's fill, the
// re-sort of the register (one DDT in ten deleted, the numbers out of order), the rebuild of a
// body from the movements of its link and the deletion of a DDT with its movements, each
// reading the whole movement archive once.

#include "bench/bench_company.h"
#include "common/archives/counters_file.h"
#include "common/archives/ddt_register.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "platform/vb/records.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecDdt;
using amb::records::RecMovMag;

constexpr long ddtCount = 30000;
constexpr long movementCount = 30000;
constexpr long customerCount = 50;
constexpr double link1 = 45000.5;

class Company
{
public:
    Company()
    {
        company_.putIndexedCustomers(customerCount,
                                     [](long n) { return "CLIENTE " + std::to_string(1000 - n); });
        {
            auto art = company_.archive<amb::records::RecArticolo>("ambrelo.art");
            for (long n = 1; n <= customerCount; ++n) {
                amb::records::RecArticolo a;
                a.codice = "ART" + std::to_string(n);
                a.disponibile = 1000;
                art.put(n, a);
            }
        }
        company_.setCounts({{CounterSlot::Articoli, customerCount}});
        std::string bol;
        for (long n = 1; n <= ddtCount; ++n) {
            RecDdt d;
            d.numero = static_cast<int16_t>((n * 7919) % 30011 - 15000);
            d.data = "20240316";
            d.cliente = static_cast<int16_t>(1 + n % customerCount);
            d.serial = static_cast<float>(n);
            d.marcatempo = n == 1 ? link1 : 0;
            d.fatturare = 1;
            d.eliminato = n % 10 == 0 ? 1 : 0;
            bol += vb::encodeRecord(d);
        }
        bol_ = bol;
        std::string mag;
        for (long n = 1; n <= movementCount; ++n) {
            RecMovMag m;
            m.data = "20240316";
            m.descrizione = "Vendita";
            m.progressivi = 1;
            m.marcatempo = n % 3000 == 0 ? link1 : link1 + static_cast<double>(n);
            m.articolo = static_cast<int16_t>(1 + n % customerCount);
            m.anagrafica = 1;
            m.quantita = 1;
            m.prezzo = 10;
            m.tipo = 1;
            mag += vb::encodeRecord(m);
        }
        mag_ = mag;
        reset();
    }
    // The register, the movements and their counts as first laid out.
    void reset() const
    {
        amb::records::RecContatore ddt;
        ddt.count = static_cast<int16_t>(ddtCount);
        ddt.serial = static_cast<float>(ddtCount);
        amb::records::RecContatore movements;
        movements.count = static_cast<int16_t>(movementCount);
        company_.writeFile("ambrelo.bol", bol_);
        company_.writeFile("ambrelo.mag", mag_);
        company_.setSlot(CounterSlot::DocumentiTrasporto, ddt);
        company_.setSlot(CounterSlot::MovimentiMagazzino, movements);
    }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    ambtest::HeadlessHost& host() { return company_.host; }
    // Starts the program on the company, its messages acknowledged and the deletion confirmed.
    void start(std::unique_ptr<ambble::Program>& program)
    {
        company_.host.answerWhenShown("Confermi l'eliminazione dei DDT?", forms::MsgResult::Yes);
        company_.start(program);
    }

private:
    bench::Company company_;
    std::string bol_;
    std::string mag_;
};

struct Running
{
    std::unique_ptr<ambble::Program> program;
    explicit Running(Company& c) { c.start(program); }
    // The DDT of record 1 as the register window's click leaves it.
    void choose()
    {
        program->recordcorrente = 1;
        program->ddtcorrente = program->files().bol.get(1);
    }
};

void ListOf30000(benchmark::State& state)
{
    Company c;
    Running running(c);
    for (auto _ : state)
        running.program->ambble().caricaddt();
    if (running.program->ambble().righepresenti() != ddtCount + 1)
        state.SkipWithError("the list does not hold every DDT");
    state.counters["ddt"] = ddtCount;
}
BENCHMARK(ListOf30000)->Unit(benchmark::kMillisecond);

void ResortOf30000(benchmark::State& state)
{
    Company c;
    amb::archives::Resort done;
    for (auto _ : state) {
        state.PauseTiming();
        c.reset();
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(c.file("ambrelo.tot")))
            state.SkipWithError("cannot open the counters");
        state.ResumeTiming();
        done = amb::archives::riordinaddt(tot, c.file("ambrelo.bol"), c.file("ambrelo.$bl"));
    }
    if (!done || done.kept != ddtCount - ddtCount / 10)
        state.SkipWithError("the re-sort did not keep the live DDT");
    state.counters["ddt"] = ddtCount;
}
BENCHMARK(ResortOf30000)->Unit(benchmark::kMillisecond);

void RebuildOver30000Movements(benchmark::State& state)
{
    Company c;
    Running running(c);
    for (auto _ : state) {
        running.choose();
        running.program->ambble().ricostruisciddt();
    }
    if (c.host().lastMessage().text.find("con 10 articoli") == std::string::npos)
        state.SkipWithError("the rebuild did not find the DDT's movements");
    state.counters["movements"] = movementCount;
}
BENCHMARK(RebuildOver30000Movements)->Unit(benchmark::kMillisecond);

void DeletionOver30000Movements(benchmark::State& state)
{
    Company c;
    Running running(c);
    for (auto _ : state) {
        state.PauseTiming();
        c.reset();
        running.choose();
        state.ResumeTiming();
        running.program->ambble().eliminaddt();
    }
    if (running.program->files().bol.get(1).eliminato != 1)
        state.SkipWithError("the DDT was not deleted");
    state.counters["movements"] = movementCount;
}
BENCHMARK(DeletionOver30000Movements)->Unit(benchmark::kMillisecond);

} // namespace
