// The fiscal receipt program's save and print over a company of 30,000 articles and 30,000
// warehouse movements: a receipt of 200 article rows stored (record, rows file, 200 issue
// movements with their stock, under the counters lock) and printed on the receipt layout
// into the print file.

#include "bench/bench_company.h"
#include "common/invoices/receipt_save.h"
#include "common/layouts/default_positions.h"
#include "common/layouts/field_catalogue.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/report/invoice_page.h"
#include "common/report/print_file.h"
#include "platform/forms/printer.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

constexpr long articleCount = 30000;
constexpr long movementCount = 30000;
constexpr int rows = amb::invoices::righeRicevuta;

class Company
{
public:
    Company()
    {
        std::string articles, movements;
        for (long n = 1; n <= articleCount; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(n);
            a.descrizione = "Articolo " + std::to_string(n);
            a.disponibile = 1000;
            articles += vb::encodeRecord(a);
        }
        for (long n = 1; n <= movementCount; ++n) {
            RecMovMag m;
            m.data = "20260105";
            m.descrizione = "Carico iniziale";
            m.articolo = static_cast<int16_t>(1 + n % articleCount);
            m.quantita = 1;
            m.marcatempo = 46000 + static_cast<double>(n) / 100000;
            movements += vb::encodeRecord(m);
        }
        vb::Err err;
        if (!vb::writeFile(err, company_.companyFile("ambrelo.art"), articles) ||
            !vb::writeFile(err, company_.companyFile("ambrelo.mag"), movements))
            throw std::runtime_error("cannot write the company's files");
        articles_ = articles;
        movements_ = movements;
        settings_.caricaconfig();
        const amb::layouts::Catalogue c = amb::layouts::buildCatalogue(2);
        layout_ = amb::layouts::defaultLayout(c.fields, c.columns);
        amb::layouts::coordinatedefault(layout_, 2, false);
        receipt_.numcliente = 1;
        receipt_.numero = "1";
        receipt_.dataemissione = receipt_.dataregistrazione = "05/03/2026";
        receipt_.pagamento = 0;
        receipt_.scorporo = true;
        receipt_.aliquote.aliquote[1] = "22";
        for (int r = 1; r <= rows; ++r) {
            amb::docedit::RigaDoc l;
            l.numart = static_cast<int16_t>(r * 149);
            l.codice = "ART" + std::to_string(l.numart);
            l.descrizione = "Articolo " + std::to_string(l.numart);
            l.um = "PZ";
            l.iva = 1;
            l.quantita = 2;
            l.prezzo = 12.20;
            l.sconto1 = 10;
            receipt_.righe.push_back(l);
        }
        receipt_.momento = 46086.5;
        reset();
    }

    // The archives as made: no receipt, the 30,000 movements and articles as they were.
    void reset()
    {
        vb::Err err;
        if (!vb::writeFile(err, company_.companyFile("ambrelo.art"), articles_) ||
            !vb::writeFile(err, company_.companyFile("ambrelo.mag"), movements_) ||
            !vb::writeFile(err, company_.companyFile("ambrelo.ric"), ""))
            throw std::runtime_error("cannot write the company's files");
        std::remove(company_.companyFile("r1").c_str());
        company_.setCounts({{CounterSlot::Articoli, articleCount},
                            {CounterSlot::MovimentiMagazzino, movementCount},
                            {CounterSlot::RicevuteFiscali, 0}});
    }

    amb::invoices::EsitoRicevuta save()
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecFattura> ric(err);
        vb::Archive<RecArticolo> art(err);
        vb::Archive<RecMovMag> mag(err);
        if (!tot.open(company_.companyFile("ambrelo.tot")) ||
            !ric.open(company_.companyFile("ambrelo.ric")) ||
            !art.open(company_.companyFile("ambrelo.art")) ||
            !mag.open(company_.companyFile("ambrelo.mag")))
            throw std::runtime_error("cannot open the company's files");
        amb::invoices::ReceiptFiles files{tot, ric, art, mag, company_.companyFile("")};
        return amb::invoices::salvaricevuta(files, settings_, receipt_);
    }

    amb::report::EsitoFattura print()
    {
        amb::report::DatiFattura d;
        d.ricevuta = true;
        d.numero = receipt_.numero;
        d.dataEmissione = receipt_.dataemissione;
        d.riepiva[1] = {2000, 440, 0};
        d.aliquota[1] = "22";
        for (const amb::docedit::RigaDoc& l : receipt_.righe)
            d.righe.push_back(
                {l.numart, l.descrizione, l.um, l.iva, l.quantita, l.prezzo, l.sconto1, 0});
        d.codiceArticolo = [](long n) { return "ART" + std::to_string(n); };
        forms::Printer printer(company_.host);
        vb::Err err;
        amb::layouts::Grid grid;
        return amb::report::stampafattura(printer, err,
                                          amb::report::printFilePath(company_.install()), settings_,
                                          d, layout_, grid);
    }

private:
    bench::Company company_;
    std::string articles_, movements_;
    amb::printing::Settings settings_{company_.install(), 0};
    amb::layouts::Layout layout_;
    amb::invoices::DatiRicevuta receipt_;
};

Company& company()
{
    static Company c;
    return c;
}

void BM_SaveReceiptOf200Rows(benchmark::State& state)
{
    Company& c = company();
    for (auto _ : state) {
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
        const amb::invoices::EsitoRicevuta e = c.save();
        if (!e)
            state.SkipWithError(e.message.c_str());
        benchmark::DoNotOptimize(e.link);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SaveReceiptOf200Rows)->Unit(benchmark::kMillisecond);

void BM_PrintReceiptOf200Rows(benchmark::State& state)
{
    Company& c = company();
    int pages = 0;
    for (auto _ : state) {
        const amb::report::EsitoFattura e = c.print();
        if (!e.stampaok)
            state.SkipWithError("the print file was not written");
        pages = e.pagine;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintReceiptOf200Rows)->Unit(benchmark::kMillisecond);

} // namespace
