// The goods-granted communication over 10,000 subjects with 5 goods each: the subjects grid of
// the main window filled from the name index, and the telematic file BIG00 of their 50,000
// marked goods (every subject's 200 slots read, as the communication reads them), beside the
// floor of reading the same goods file once. The goods past the fifth slot of a block are
// holes of the file, which read as empty slots. And the subjects grid over 3,000, 10,000 and
// 30,000 subjects (without goods) beside its floor, whose cells are checked to be the grid's
// before both are timed.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/records/subject.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "tax/ambdben/ambdben.h"
#include "tax/ambdben/goods_outputs.h"
#include "tax/ambdben/goods_telematic.h"
#include "tax/ambdben/program.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecBene;
using amb::records::RecIndiceSog;
using amb::records::RecSoggetto;

constexpr long subjectCount = 10000;
constexpr int goodsEach = 5;

class Register
{
public:
    // `count` subjects, with five goods each when `goods`.
    explicit Register(long count = subjectCount, bool goods = true) : subjects_(count)
    {
        {
            auto soc = company_.archive<RecSoggetto>("ambrelo.soc");
            auto srs = company_.archive<RecIndiceSog>("ambrelo.srs");
            for (long n = 1; n <= subjects_; ++n) {
                RecSoggetto s;
                s.denominazione = "SOGGETTO " + std::to_string(100000 + n);
                s.nomepersona = "NOME";
                s.personafisica = n % 2 == 0 ? "1" : "0";
                s.sesso = "0";
                s.datanascita = "01/01/1970";
                s.codicefiscale = "RSSMRA80A01H501U";
                s.qualifica = std::to_string(n % 10);
                s.elencasoggetto = "1";
                soc.put(n, s);
                RecIndiceSog e;
                e.chiave = s.denominazione;
                e.numero = static_cast<int16_t>(n);
                srs.put(n, e);
            }
        }
        if (goods)
            putGoods();
        company_.setCounts({{CounterSlot::Soggetti, subjects_}});
        company_.start(program_);
    }
    ambdben::Program& program() { return *program_; }
    bench::Company& company() { return company_; }
    long subjects() const { return subjects_; }

private:
    void putGoods()
    {
        company_.putBlocks<RecBene>("ambrelo.ben", subjects_, goodsEach, [](long, int k) {
            RecBene b;
            b.descrizione = "BENE " + std::to_string(k);
            b.corrispettivo = "1.000";
            b.valoremercato = "2.000";
            b.datainizio = "01/01/2013";
            b.datafine = "31/12/2013";
            b.telaio = "ZFA12345678901234";
            b.elencabene = "1";
            b.tipobene = std::to_string(k % 6);
            b.utilizzo = std::to_string(1 + k % 3);
            b.contratto = std::to_string(k % 5);
            return b;
        });
        // The blocks are 200 slots: the goods file reaches the last one, the rest are holes.
        {
            auto ben = company_.archive<RecBene>("ambrelo.ben");
            RecBene last;
            last.utilizzo = "0";
            ben.put(subjects_ * 200, last);
        }
    }

    long subjects_;
    bench::Company company_;
    std::unique_ptr<ambdben::Program> program_;
};

Register& reg()
{
    static Register r;
    return r;
}

void SubjectsGrid(benchmark::State& state)
{
    ambdben::Ambdben& w = reg().program().ambdben();
    for (auto _ : state)
        w.caricasoggetti();
    state.counters["rows"] = w.righeelenco();
}

void TelematicFile(benchmark::State& state)
{
    ambdben::Ambdben& w = reg().program().ambdben();
    ambdben::SubjectFiles& f = reg().program().files();
    std::size_t bytes = 0;
    long modules = 0;
    for (auto _ : state) {
        ambdben::FileBeni file(w.frontespizio(), "2013", "12345678903");
        const bool read = ambdben::perBeniElencati(
            f, w.numeri(),
            [&](const RecSoggetto& s, const RecBene& b, bool) { file.modulo(s, b); });
        const std::string out = file.chiudi();
        bytes = out.size();
        modules = file.moduli();
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["modules"] = static_cast<double>(modules);
}

// The walk of the telematic file alone: every subject and block read, the marked goods
// decoded, no module made.
void GoodsWalk(benchmark::State& state)
{
    ambdben::Ambdben& w = reg().program().ambdben();
    ambdben::SubjectFiles& f = reg().program().files();
    long goods = 0;
    for (auto _ : state) {
        goods = 0;
        const bool read = ambdben::perBeniElencati(
            f, w.numeri(), [&](const RecSoggetto&, const RecBene&, bool) { ++goods; });
        benchmark::DoNotOptimize(read);
    }
    state.counters["goods"] = static_cast<double>(goods);
}

// The floor: the subjects and the goods file read once, in runs, with nothing decoded.
void ReadFloor(benchmark::State& state)
{
    ambdben::SubjectFiles& f = reg().program().files();
    std::size_t total = 0;
    for (auto _ : state) {
        total = f.soc.file().readRun(1, subjectCount).size();
        for (long n = 1; n <= subjectCount; ++n)
            total += f.ben.file().readRun((n - 1) * 200 + 1, 200).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["bytes"] = static_cast<double>(total);
}

// A register of subjects without goods, for the grid.
struct Subjects : Register
{
    explicit Subjects(long n) : Register(n, false) {}
};

// The grid's floor: the name index read once (its record numbers at their offset) and the
// subjects' file once; of each subject it names its deleted flag and the five members the grid
// shows, decoded from its bytes; the cells by hand.
class SubjectsFloor
{
public:
    explicit SubjectsFloor(Subjects& r) : r_(r) {}

    void fill()
    {
        vb::Err err;
        const std::string soc = vb::readFile(err, r_.company().companyFile("ambrelo.soc"));
        if (err)
            throw std::runtime_error("the floor cannot read the subjects");
        bench::FileRuns srs(r_.company().companyFile("ambrelo.srs"), RecIndiceSog::length);
        cells_.clear();
        RecSoggetto s;
        for (long n = 1; n <= r_.subjects(); ++n) {
            const std::string_view e = srs.record(n);
            int16_t numero = 0;
            if (e.size() >= 62)
                std::memcpy(&numero, e.data() + 60, sizeof numero);
            if (numero <= 0)
                continue;
            const std::string_view b = bench::recordOf(soc, numero, RecSoggetto::length);
            int16_t eliminato = 0;
            if (b.size() >= 521)
                std::memcpy(&eliminato, b.data() + 519, sizeof eliminato);
            if (eliminato != 0)
                continue;
            vb::decodeMembers<RecSoggetto, &RecSoggetto::denominazione, &RecSoggetto::nomepersona,
                              &RecSoggetto::codicefiscale, &RecSoggetto::comunedomicilio>(b, s);
            cells_.push_back(std::to_string(n));
            cells_.push_back(s.denominazione);
            cells_.push_back(s.nomepersona);
            cells_.push_back(s.codicefiscale);
            cells_.push_back(s.comunedomicilio);
            cells_.push_back(b.size() > 218 && b[218] == '1' ? "SI" : "NO");
            cells_.emplace_back();
            cells_.push_back(std::to_string(numero));
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Subjects& r_;
    std::vector<std::string> cells_;
};

void SubjectsGridAgainstFloor(benchmark::State& state)
{
    Subjects& r = bench::companyOf<Subjects>(state.range(0));
    ambdben::Ambdben& w = r.program().ambdben();
    SubjectsFloor floor(r);
    bench::listAgainstFloor(
        state, [&] { w.caricasoggetti(); }, [&] { floor.fill(); },
        [&] {
            return w.righeelenco() == r.subjects() + 1 &&
                   bench::gridShows(w.elenco, floor.cells(), 8);
        },
        r.subjects(), "subjects");
}

BENCHMARK(SubjectsGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(TelematicFile)->Unit(benchmark::kMillisecond);
BENCHMARK(GoodsWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SubjectsGridAgainstFloor)->Apply(bench::atThreeSizes)->Iterations(7);

} // namespace
