// The issued-DDT program over 30,000 DDT and 30,000 movements: the register's fill, the
// re-sort of the register (one DDT in ten deleted, the numbers out of order), the rebuild of a
// body from the movements of its link and the deletion of a DDT with its movements, each
// reading the whole movement archive once.

#include "common/archives/counters_file.h"
#include "common/archives/ddt_register.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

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
        : root_(std::filesystem::temp_directory_path() /
                ("amb_ambble_bench_" + std::to_string(::getpid()))),
          install_(root_.string())
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecCliente> cli(err);
        vb::Archive<amb::records::RecIndice> src(err);
        vb::Archive<amb::records::RecArticolo> art(err);
        if (!tot.open(file("ambrelo.tot")) || !cli.open(file("ambrelo.cli")) ||
            !src.open(file("ambrelo.src")) || !art.open(file("ambrelo.art")))
            throw std::runtime_error("cannot open the archives");
        for (long n = 1; n <= customerCount; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(1000 - n);
            amb::records::RecIndice e;
            e.chiave = c.ragsoc1;
            e.numrec = static_cast<int16_t>(n);
            amb::records::RecArticolo a;
            a.codice = "ART" + std::to_string(n);
            a.disponibile = 1000;
            if (!cli.put(n, c) || !src.put(n, e) || !art.put(n, a))
                throw std::runtime_error("cannot write the customers and articles");
        }
        amb::records::RecContatore slot;
        slot.count = static_cast<int16_t>(customerCount);
        if (!tot.write(CounterSlot::Clienti, slot) || !tot.write(CounterSlot::Articoli, slot))
            throw std::runtime_error("cannot write the counters");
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
    ~Company()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // The register, the movements and their counts as first laid out.
    void reset() const
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        amb::records::RecContatore ddt;
        ddt.count = static_cast<int16_t>(ddtCount);
        ddt.serial = static_cast<float>(ddtCount);
        amb::records::RecContatore movements;
        movements.count = static_cast<int16_t>(movementCount);
        if (!vb::writeFile(err, file("ambrelo.bol"), bol_) ||
            !vb::writeFile(err, file("ambrelo.mag"), mag_) || !tot.open(file("ambrelo.tot")) ||
            !tot.write(CounterSlot::DocumentiTrasporto, ddt) ||
            !tot.write(CounterSlot::MovimentiMagazzino, movements))
            throw std::runtime_error("cannot lay out the register");
    }
    std::string file(const std::string& name) const { return install_.companyFile(0, name); }
    vb::Installation& install() { return install_; }

private:
    std::filesystem::path root_;
    vb::Installation install_;
    std::string bol_;
    std::string mag_;
};

struct Running
{
    ambtest::HeadlessHost host;
    std::unique_ptr<ambble::Program> program;
    explicit Running(Company& c)
    {
        host.setAutoAcknowledge(true);
        host.answerWhenShown("Confermi l'eliminazione dei DDT?", forms::MsgResult::Yes);
        program = std::make_unique<ambble::Program>(
            host, c.install(),
            amb::launch::moduleArguments(amb::launch::readTokens(c.install()), 0));
        program->start();
    }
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
    if (running.host.lastMessage().text.find("con 10 articoli") == std::string::npos)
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
