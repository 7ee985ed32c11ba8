// The issued-DDT program over 30,000 DDT and 30,000 movements: the register's fill over 3,000,
// 10,000 and 30,000 DDT beside a floor that reads the register in runs and the customers once
// and builds the same cells (checked equal to the grid's), the re-sort of the register (one DDT in
// ten deleted, the numbers out of order) at the same sizes beside a floor that re-sorts it by
// hand (its register checked equal to ours), the rebuild of a body from the movements of its link
// and the deletion of a DDT with its movements, each reading the whole movement archive once.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/archives/ddt_register.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
    explicit Company(long ddt = ddtCount) : ddt_(ddt)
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
        for (long n = 1; n <= ddt; ++n) {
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
        ddt.count = static_cast<int16_t>(ddt_);
        ddt.serial = static_cast<float>(ddt_);
        amb::records::RecContatore movements;
        movements.count = static_cast<int16_t>(movementCount);
        company_.writeFile("ambrelo.bol", bol_);
        company_.writeFile("ambrelo.mag", mag_);
        company_.setSlot(CounterSlot::DocumentiTrasporto, ddt);
        company_.setSlot(CounterSlot::MovimentiMagazzino, movements);
    }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long ddt() const { return ddt_; }
    ambtest::HeadlessHost& host() { return company_.host; }
    // Starts the program on the company, its messages acknowledged and the deletion confirmed.
    void start(std::unique_ptr<ambble::Program>& program)
    {
        company_.host.answerWhenShown("Confermi l'eliminazione dei DDT?", forms::MsgResult::Yes);
        company_.start(program);
    }

private:
    long ddt_;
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

// The register's floor: the customers' names read once, the register's bytes in runs; of
// each DDT its number, date, type, customer and the three marks of its status decoded, the six
// cells of the list (the stored date and the record number out of sight) and each row's colour
// of the two the list alternates.
class ListFloor
{
public:
    ListFloor(const Company& c, const amb::records::RecGenerale& g)
        : c_(c), even_(static_cast<forms::Color>(static_cast<int32_t>(g.colore1))),
          odd_(static_cast<forms::Color>(static_cast<int32_t>(g.colore2)))
    {
    }

    void fill()
    {
        const std::vector<std::string> names = bench::namesByHand(
            c_.file("ambrelo.cli"), customerCount, amb::records::RecCliente::length);
        bench::FileRuns bol(c_.file("ambrelo.bol"), RecDdt::length);
        cells_.assign(static_cast<size_t>(c_.ddt()) * 6, std::string());
        colours_.assign(static_cast<size_t>(c_.ddt()), odd_);
        RecDdt d;
        for (long i = 1; i <= c_.ddt(); ++i) {
            const std::string_view bytes = bol.record(i);
            vb::decodeMembers<RecDdt, &RecDdt::numero, &RecDdt::cliente, &RecDdt::fatturare,
                              &RecDdt::fatturato, &RecDdt::eliminato>(bytes, d);
            std::string* row = &cells_[static_cast<size_t>(i - 1) * 6];
            const std::string_view date = bytes.substr(2, 8);
            row[0] = bytes[27] == 'R' ? "Estinzione c/deposito" : std::to_string(d.numero);
            row[1] = bench::shownDateByHand(date);
            if (d.cliente >= 1 && d.cliente <= customerCount)
                row[2] = names[static_cast<size_t>(d.cliente)];
            row[3] = d.eliminato == 1   ? "Eliminato"
                     : d.fatturato == 1 ? "Fatturato"
                     : d.fatturare == 1 ? "Da fatturare"
                     : d.fatturare == 0 ? "Da non fatturare"
                                        : "Non definito";
            row[4] = std::string(date);
            row[5] = std::to_string(i);
            if (i % 2 == 0)
                colours_[static_cast<size_t>(i - 1)] = even_;
        }
        benchmark::DoNotOptimize(cells_.data());
        benchmark::DoNotOptimize(colours_.data());
    }
    // Whether the grid shows the floor's cells in the floor's colours.
    bool matches(const forms::FlexGrid& grid) const
    {
        if (!bench::gridShows(grid, cells_, 6))
            return false;
        for (size_t r = 0; r < colours_.size(); ++r)
            for (int col = 0; col < 6; ++col)
                if (grid.cellBackColorAt(static_cast<int>(r + 1), col) != colours_[r])
                    return false;
        return true;
    }

private:
    const Company& c_;
    forms::Color even_, odd_;
    std::vector<std::string> cells_;
    std::vector<forms::Color> colours_;
};

struct ListCompany
{
    explicit ListCompany(long ddt) : c(ddt), running(c) {}
    Company c;
    Running running;
};

void DdtList(benchmark::State& state)
{
    ListCompany& l = bench::companyOf<ListCompany>(state.range(0));
    ambble::Ambble& list = l.running.program->ambble();
    ListFloor floor(l.c, l.running.program->settings().generale);
    bench::listAgainstFloor(
        state, [&] { list.caricaddt(); }, [&] { floor.fill(); },
        [&] { return list.righepresenti() == l.c.ddt() + 1 && floor.matches(list.elenco); },
        l.c.ddt(), "ddt");
}
BENCHMARK(DdtList)->Apply(bench::atThreeSizes)->Iterations(9);

// The re-sort's floor: as the re-sort leaves the register, by number, the deleted DDT left out
// and the deleted count cleared.
void resortFloor(const Company& c)
{
    RecDdt d;
    bench::resortByHand(
        c.file("ambrelo.tot"), CounterSlot::DocumentiTrasporto, c.file("ambrelo.bol"),
        c.file("floor.$bl"), c.file("floor.bol"), RecDdt::length,
        [&](std::string_view bytes) {
            vb::decodeMembers<RecDdt, &RecDdt::eliminato>(bytes, d);
            return d.eliminato != 1;
        },
        [&](std::string_view bytes) {
            vb::decodeMembers<RecDdt, &RecDdt::numero>(bytes, d);
            return static_cast<double>(d.numero);
        },
        [](amb::records::RecContatore& slot) { slot.deleted = 0; });
}

void DdtResort(benchmark::State& state)
{
    const Company& c = bench::companyOf<Company>(state.range(0));
    amb::archives::Resort done;
    auto ours = [&] {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(c.file("ambrelo.tot")))
            throw std::runtime_error("cannot open the counters");
        done = amb::archives::riordinaddt(tot, c.file("ambrelo.bol"), c.file("ambrelo.$bl"));
    };
    auto floor = [&] { resortFloor(c); };
    c.reset();
    ours();
    vb::Err err;
    const std::string sorted = vb::readFile(err, c.file("ambrelo.bol"));
    c.reset();
    floor();
    if (!done || done.kept != c.ddt() - c.ddt() / 10 ||
        vb::readFile(err, c.file("floor.bol")) != sorted) {
        state.SkipWithError("the floor's re-sorted register is not ours");
        return;
    }
    bench::preparedAgainstFloor(
        state, [&] { c.reset(); }, ours, [&] { c.reset(); }, floor, c.ddt());
    if (!done)
        state.SkipWithError("the re-sort failed");
    state.counters["ddt"] = static_cast<double>(c.ddt());
}
BENCHMARK(DdtResort)->Apply(bench::atThreeSizes)->Iterations(5);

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
