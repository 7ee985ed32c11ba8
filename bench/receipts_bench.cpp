// The issued-receipt program over 30,000 receipts (one in ten deleted) and 30,000 warehouse
// movements: the register's fill, the re-sort of the archive by number (each run on a fresh
// copy of the archive), and a receipt saved with its stock replaced, whose undo reads every
// movement for the receipt's key.

#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/records.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;

constexpr long receipts = 30000;
constexpr long movements = 30000;

class Company
{
public:
    Company()
        : root_(std::filesystem::temp_directory_path() /
                ("amb_receipts_bench_" + std::to_string(::getpid()))),
          install_(root_.string())
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecCliente> cli(err);
        vb::RandomFile ric(err, amb::records::RecFattura::length);
        vb::RandomFile mag(err, amb::records::RecMovMag::length);
        vb::Archive<amb::records::RecArticolo> art(err);
        if (!tot.open(file("ambrelo.tot")) || !cli.open(file("ambrelo.cli")) ||
            !ric.open(file("ambrelo.ric")) || !mag.open(file("ambrelo.mag")) ||
            !art.open(file("ambrelo.art")))
            throw std::runtime_error("cannot open the archives");
        for (long n = 1; n <= 50; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(n);
            if (!cli.put(n, c))
                throw std::runtime_error("cannot write the customers");
        }
        amb::records::RecArticolo a;
        a.codice = "VITE";
        a.disponibile = 1000000;
        if (!art.put(1, a))
            throw std::runtime_error("cannot write the article");
        std::string bytes;
        for (long n = 1; n <= receipts; ++n) {
            amb::records::RecFattura r;
            r.numcli = static_cast<int16_t>(1 + n % 50);
            r.numero = std::to_string((n * 7919) % receipts + 1);
            r.dataregistrazione = "2024" + std::to_string(1001 + n % 300).substr(1);
            r.dataemissione = r.dataregistrazione;
            r.imponibile[0] = 100;
            r.imposta[0] = 22;
            r.marcatempo = static_cast<double>(n);
            r.eliminata = n % 10 == 0 ? 1 : 0;
            bytes += vb::encodeRecord(r);
        }
        if (!ric.writeRun(1, bytes))
            throw std::runtime_error("cannot write the receipts");
        bytes.clear();
        for (long n = 1; n <= movements; ++n) {
            amb::records::RecMovMag m;
            m.data = "20240115";
            m.marcatempo = static_cast<double>(1 + n % receipts);
            m.articolo = 1;
            m.quantita = 1;
            m.tipo = 1;
            bytes += vb::encodeRecord(m);
        }
        if (!mag.writeRun(1, bytes))
            throw std::runtime_error("cannot write the movements");
        const auto count = [&](CounterSlot slot, long n) {
            amb::records::RecContatore c;
            c.count = static_cast<int16_t>(n);
            if (!tot.write(slot, c))
                throw std::runtime_error("cannot write the counters");
        };
        count(CounterSlot::Clienti, 50);
        count(CounterSlot::Articoli, 1);
        count(CounterSlot::RicevuteFiscali, receipts);
        count(CounterSlot::MovimentiMagazzino, movements);
        archive_ = readAll("ambrelo.ric");
    }
    ~Company() { std::filesystem::remove_all(root_); }
    const vb::Installation& install() const { return install_; }
    std::string file(const std::string& name) const { return install_.companyFile(0, name); }
    // The receipts as they were made (the re-sort opens the archive again).
    void restore() const
    {
        vb::Err err;
        if (!vb::writeFile(err, file("ambrelo.ric"), archive_))
            throw std::runtime_error("cannot restore the archive");
    }

private:
    std::string readAll(const std::string& name) const
    {
        vb::Err err;
        return vb::readFile(err, file(name));
    }
    std::filesystem::path root_;
    vb::Installation install_;
    std::string archive_;
};

struct Running
{
    ambtest::HeadlessHost host;
    std::unique_ptr<ambrfe::Program> program;
    explicit Running(const Company& c)
    {
        host.setAutoAcknowledge(true);
        host.answerWhenShown("Confermi il riordino per numero di ricevuta?", forms::MsgResult::Yes);
        host.answerWhenShown("Desideri aggiornare anche gli eventuali movimento di magazzino?",
                             forms::MsgResult::Yes);
        program = std::make_unique<ambrfe::Program>(
            host, c.install(),
            amb::launch::moduleArguments(amb::launch::readTokens(c.install()), 0));
        program->start();
    }
};

void RegisterFillOf30000Receipts(benchmark::State& state)
{
    Company c;
    Running run(c);
    for (auto _ : state)
        run.program->ambfte().bottone[ambrfe::bottoneAggiorna].click();
    state.counters["rows"] = run.program->ambfte().rigalista() - 1;
}
BENCHMARK(RegisterFillOf30000Receipts)->Unit(benchmark::kMillisecond);

void ResortByNumberOf30000Receipts(benchmark::State& state)
{
    Company c;
    Running run(c);
    for (auto _ : state) {
        state.PauseTiming();
        c.restore();
        // The count through the program's own counters file, which stays open.
        if (!run.program->files().tot.update(CounterSlot::RicevuteFiscali,
                                             [](amb::records::RecContatore& k) {
                                                 k.count = static_cast<int16_t>(receipts);
                                                 return true;
                                             }))
            throw std::runtime_error("cannot restore the count");
        state.ResumeTiming();
        run.program->ambfte().riordinaricevute(0);
    }
    state.counters["kept"] = run.program->ambfte().contatore().count;
}
BENCHMARK(ResortByNumberOf30000Receipts)->Unit(benchmark::kMillisecond)->Iterations(5);

void SaveScanningMovementsOf30000(benchmark::State& state)
{
    Company c;
    Running run(c);
    for (auto _ : state) {
        run.program->ambfte().elenco.userClickCell(1, 2);
        run.program->ambftea().bottone[ambrfe::editorSalva].click();
    }
    // Receipt 1's movement (the last one, key 1) was found and cancelled: the saves ran whole.
    if (run.program->files().mag.get(movements).annullato != 1)
        state.SkipWithError("the save did not replace the receipt's movements");
    state.counters["movements"] = movements;
}
BENCHMARK(SaveScanningMovementsOf30000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
