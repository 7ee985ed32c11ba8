// The goods issue and the goods receipt over a company of 30,000 articles and 30,000
// movements: "Conferma" of a rows window of 200 rows, each on its own article, posting 200
// movements with their article changes (and, for the issue, registering the DDT), through the
// programs' own windows.

#include "bench/bench_company.h"
#include "common/docedit/testing/row_fill.h"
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

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

constexpr long articleCount = 30000;
constexpr long movementCount = 30000;
constexpr int rows = 200;

class WarehouseCompany : public bench::Company
{
public:
    WarehouseCompany()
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

// 200 rows on articles 1, 151, 301 ..., 2 pieces at 10.
void fill(amb::docedit::LineEditor& e)
{
    amb::docedit::testing::fillRows(
        e, rows, [](int r) { return 1 + (r - 1) * 150; }, 2, 10);
}

void BM_IssueTwoHundredRowsWithDdt(benchmark::State& state)
{
    WarehouseCompany company;
    company.host.answerWhenShown("Stampare il documento di trasporto?", forms::MsgResult::No);
    std::unique_ptr<ambbol::Program> program;
    company.start(program);
    for (auto _ : state) {
        state.PauseTiming();
        company.resetMovements();
        program->ambbol().bottone[ambbol::bottoneContinua].click();
        ambbol::Ambbola& w = program->ambbola();
        fill(w.righe);
        state.ResumeTiming();
        w.comando[amb::docedit::righeConferma].click();
        if (w.visible())
            throw std::runtime_error("the issue was not confirmed");
    }
    state.counters["rows"] = rows;
    state.counters["articles"] = articleCount;
    state.counters["movements"] = movementCount;
}
BENCHMARK(BM_IssueTwoHundredRowsWithDdt)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReceiveTwoHundredRowsAtCost(benchmark::State& state)
{
    WarehouseCompany company;
    std::unique_ptr<ambacq::Program> program;
    company.start(program);
    for (auto _ : state) {
        state.PauseTiming();
        company.resetMovements();
        program->ambacq().b_ins.click();
        ambacq::Ambacqa& w = program->ambacqa();
        fill(w.righe);
        state.ResumeTiming();
        w.comando[amb::docedit::righeConferma].click();
        if (w.visible())
            throw std::runtime_error("the receipt was not confirmed");
    }
    state.counters["rows"] = rows;
    state.counters["articles"] = articleCount;
    state.counters["movements"] = movementCount;
}
BENCHMARK(BM_ReceiveTwoHundredRowsAtCost)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
