// The goods issue and the goods receipt: "Conferma" of a rows window of 200 rows, each on its
// own article, posting 200 movements with their article changes (and, for the issue,
// registering the DDT), through the programs' own windows. The issue runs over a company of
// 30,000 articles and 30,000 movements; the receipt at cost over 3,000, 10,000 and 30,000 of
// each, beside its floor on a twin company: under slot 11's lock the 200 movements written in
// one run, each article read and written back under its lock with the stock-at-cost
// arithmetic on its five members, and the slot.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "common/docedit/testing/row_fill.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "sales/ambacq/ambacq.h"
#include "sales/ambacq/ambacqa.h"
#include "sales/ambacq/program.h"
#include "sales/ambbol/ambbol.h"
#include "sales/ambbol/ambbola.h"
#include "sales/ambbol/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

using amb::records::RecContatore;
using bench::putValue;
using bench::valueOf;

constexpr int rows = 200;

class WarehouseCompany : public bench::Company
{
public:
    const long articleCount, movementCount;
    explicit WarehouseCompany(long size) : articleCount(size), movementCount(size)
    {
        putCustomers(1);
        {
            auto for_ = archive<amb::records::RecFornitore>("ambrelo.for");
            amb::records::RecFornitore f;
            f.nome = "FORNITORE";
            f.tipoprezzo = "2";
            for_.put(1, f);
        }
        // The start windows show the first entry of their name index.
        for (const char* index : {"ambrelo.src", "ambrelo.srf"}) {
            amb::records::RecIndice e;
            e.chiave = "ROSSI";
            e.numrec = 1;
            archive<amb::records::RecIndice>(index).put(1, e);
        }
        std::string articles, movements;
        for (long n = 1; n <= articleCount; ++n) {
            RecArticolo a;
            a.codice = "A" + std::to_string(n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            a.disponibile = 1e6;
            a.valoremedio = 2;
            articles += vb::encodeRecord(a);
        }
        for (long n = 1; n <= movementCount; ++n) {
            RecMovMag m;
            m.data = "20240315";
            m.articolo = static_cast<int16_t>(1 + n % articleCount);
            m.quantita = 1;
            movements += vb::encodeRecord(m);
        }
        vb::Err err;
        if (!vb::writeFile(err, companyFile("ambrelo.art"), articles) ||
            !vb::writeFile(err, companyFile("ambrelo.mag"), movements))
            throw std::runtime_error("cannot write the company's files");
        setCounts({{CounterSlot::Articoli, articleCount}, {CounterSlot::Fornitori, 1}});
        installation().writeText(installation().programFile("ambrelo.cmd"), {"1"});
    }
    // Back to 30,000 movements, so that every run posts onto the same archive.
    void resetMovements() const { setCounts({{CounterSlot::MovimentiMagazzino, movementCount}}); }
};

// 200 rows spread over the articles (1, 151, 301 ... of 30,000), 2 pieces at 10.
void fill(amb::docedit::LineEditor& e, long articles)
{
    const long step = articles / rows;
    amb::docedit::testing::fillRows(
        e, rows, [step](int r) { return static_cast<int>(1 + (r - 1) * step); }, 2, 10);
}

void BM_IssueTwoHundredRowsWithDdt(benchmark::State& state)
{
    WarehouseCompany company(30000);
    company.host.answerWhenShown("Stampare il documento di trasporto?", forms::MsgResult::No);
    std::unique_ptr<ambbol::Program> program;
    company.start(program);
    for (auto _ : state) {
        state.PauseTiming();
        company.resetMovements();
        program->ambbol().bottone[ambbol::bottoneContinua].click();
        ambbol::Ambbola& w = program->ambbola();
        fill(w.righe, company.articleCount);
        state.ResumeTiming();
        w.comando[amb::docedit::righeConferma].click();
        if (w.visible())
            throw std::runtime_error("the issue was not confirmed");
    }
    state.counters["rows"] = rows;
    state.counters["articles"] = static_cast<double>(company.articleCount);
    state.counters["movements"] = static_cast<double>(company.movementCount);
}
BENCHMARK(BM_IssueTwoHundredRowsWithDdt)->Unit(benchmark::kMillisecond)->Iterations(10);

// The receipt at cost through the goods receipt program (ours) on one twin, and its floor on
// the other: the movements ours wrote give the floor the form's texts (date, description,
// document, supplier), the floor builds its own.
class Receiving
{
public:
    explicit Receiving(long size) : twins_(bench::companyOf<bench::Twins<WarehouseCompany>>(size))
    {
        twins_.ours.start(program_);
        settings_.caricaconfig();
        if (!countersOpen_ || !mag_.open(floorFile("ambrelo.mag")) ||
            !art_.open(floorFile("ambrelo.art")))
            throw std::runtime_error("cannot open the floor's files");
    }
    std::string floorFile(const std::string& name) const { return twins_.floor.companyFile(name); }
    void open()
    {
        twins_.ours.resetMovements();
        program_->ambacq().b_ins.click();
        fill(program_->ambacqa().righe, twins_.ours.articleCount);
    }
    void confirm()
    {
        ambacq::Ambacqa& w = program_->ambacqa();
        w.comando[amb::docedit::righeConferma].click();
        if (w.visible())
            throw std::runtime_error("the receipt was not confirmed");
    }
    // The floor's texts from the first movement ours wrote.
    void learn()
    {
        vb::Err err;
        vb::Archive<RecMovMag> mag(err);
        if (!mag.open(twins_.ours.companyFile("ambrelo.mag")))
            throw std::runtime_error("cannot open our movements");
        template_ = mag.get(twins_.ours.movementCount + 1);
        if (err)
            throw std::runtime_error("cannot read our movements");
    }
    void reset() { twins_.floor.resetMovements(); }
    void floor()
    {
        const double scale = priceScale();
        auto round = [&](double p) {
            return scale == 0 ? std::floor(p + 0.51) : std::floor(p * scale + 0.51) / scale;
        };
        const long articles = bench::slotOf(counters_, CounterSlot::Articoli).count;
        const long step = articles / rows;
        const bool purchase = template_.progressivi == 1;
        const vb::FileLock slotLock = bench::lockSlot(counters_, CounterSlot::MovimentiMagazzino);
        RecContatore moved = bench::slotOf(counters_, CounterSlot::MovimentiMagazzino);
        if (moved.count + rows > 32767)
            throw std::runtime_error("the movements are full");
        std::vector<std::string> kept;
        std::string posted;
        for (int r = 1; r <= rows; ++r) {
            RecMovMag m = template_;
            m.articolo = static_cast<int16_t>(1 + (r - 1) * step);
            m.quantita = 2;
            m.prezzo = 10;
            posted += vb::encodeRecord(m);
            const vb::FileLock lock = vb::lockRecord(art_, m.articolo);
            std::string a = art_.file().read(m.articolo);
            if (!lock.locked() || err_)
                throw std::runtime_error("cannot read the floor's article");
            kept.push_back(a);
            const double s = valueOf<&RecArticolo::disponibile>(a);
            const double q = m.quantita, p = m.prezzo;
            if (p != 0 && s <= 0)
                putValue<&RecArticolo::valoremedio>(a, round(p));
            else if (p != 0 && s + q != 0)
                putValue<&RecArticolo::valoremedio>(
                    a, round((s * valueOf<&RecArticolo::valoremedio>(a) + p * q) / (s + q)));
            if (purchase) {
                putValue<&RecArticolo::qtaacquistata>(a,
                                                      valueOf<&RecArticolo::qtaacquistata>(a) + q);
                putValue<&RecArticolo::importoacquisti>(
                    a, round(p * q + valueOf<&RecArticolo::importoacquisti>(a)));
                if (p != 0)
                    putValue<&RecArticolo::prezzoacquisto>(a, round(p));
            }
            putValue<&RecArticolo::disponibile>(a, s + q);
            if (!art_.file().writeRun(m.articolo, a))
                throw std::runtime_error("cannot write the floor's article");
        }
        if (!mag_.file().writeRun(moved.count + 1, posted))
            throw std::runtime_error("cannot write the floor's movements");
        moved.count = static_cast<int16_t>(moved.count + rows);
        moved.changed = 1;
        if (!counters_.put(static_cast<long>(CounterSlot::MovimentiMagazzino), moved))
            throw std::runtime_error("cannot write the counters");
        benchmark::DoNotOptimize(kept.data());
    }
    bool same() const { return twins_.sameFiles({"ambrelo.mag", "ambrelo.art", "ambrelo.tot"}); }

private:
    // The prices' rounding as the settings give it: 0 for whole lire, else the scale of the
    // decimals.
    double priceScale() const
    {
        if (settings_.config[1] == "0")
            return 0;
        const std::string& d = settings_.config[5];
        return d == "3" ? 1000 : d == "4" ? 10000 : d == "5" ? 100000 : 100;
    }
    bench::Twins<WarehouseCompany>& twins_;
    std::unique_ptr<ambacq::Program> program_;
    amb::printing::Settings settings_{twins_.floor.install(), 0};
    vb::Err err_;
    vb::Archive<RecContatore> counters_{err_};
    bool countersOpen_ = counters_.open(twins_.floor.companyFile("ambrelo.tot"));
    vb::Archive<RecMovMag> mag_{err_};
    vb::Archive<RecArticolo> art_{err_};
    RecMovMag template_;
};

void ReceiveTwoHundredRowsAtCost(benchmark::State& state)
{
    Receiving desk(state.range(0));
    desk.open();
    desk.confirm();
    desk.learn();
    desk.reset();
    desk.floor();
    if (!desk.same()) {
        state.SkipWithError("the floor's receipt is not ours");
        return;
    }
    bench::timedBetweenSteps(
        state, [&] { desk.open(); }, [&] { desk.confirm(); }, [&] { desk.reset(); },
        [&] { desk.floor(); });
    state.counters["rows"] = rows;
    state.counters["ours_us_per_record"] =
        state.counters["ours_ms"] * 1000 / static_cast<double>(state.range(0));
}
BENCHMARK(ReceiveTwoHundredRowsAtCost)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
