// The warehouse journal through its own window over 3,000, 10,000 and 30,000 movements of 1,000
// articles, a twelfth of them dated the year before (carried forward) and every hundredth
// cancelled, each path beside its floor: the journal of the year and of one month beside a
// floor that builds the same cells, and the PDF route's print file of the month with its carry
// lines beside a floor that writes the same bytes. The rows listed are counted beside each
// time.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "bench/print_file_floor.h"
#include "bench/report_floor.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "reports/ambstmg/ambstmg.h"
#include "reports/ambstmg/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/printing/number_format.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "platform/vb/codepage.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/member_numbers.h"
#include "platform/vb/working_date.h"

namespace {

using bench::quantityByHand;

using amb::records::CounterSlot;

constexpr long articles = 1000;

void fill(bench::Company& c, long movements)
{
    {
        auto art = c.archive<amb::records::RecArticolo>("ambrelo.art");
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            a.codice = "ART" + std::to_string(10000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            a.um = "PZ";
            art.put(n, a);
        }
        auto mag = c.archive<amb::records::RecMovMag>("ambrelo.mag");
        for (long n = 1; n <= movements; ++n) {
            amb::records::RecMovMag m;
            const long month = 1 + n % 12;
            m.data = n % 12 == 0 ? "20231215" : bench::numbered("2024%02ld15", month);
            m.descrizione = "MOVIMENTO " + std::to_string(n);
            m.documento = "DOC " + std::to_string(n);
            m.progressivi = 1;
            m.articolo = static_cast<int16_t>(1 + n * 7 % articles);
            m.quantita = 1 + static_cast<double>(n % 5);
            m.prezzo = 2.5;
            m.tipo = n % 3 == 0 ? 0 : 1;
            m.annullato = n % 100 == 0 ? 1 : 0;
            mag.put(n, m);
        }
    }
    c.setCounts({{CounterSlot::Articoli, articles}, {CounterSlot::MovimentiMagazzino, movements}});
}

void period(ambstmg::Ambstmg& w, bool month)
{
    w.text1[0].setText(month ? "01/03/2024" : "01/01/2024");
    w.text1[1].setText(month ? "31/03/2024" : "31/12/2024");
    w.text1[2].setText("01/12/2023");
}

// A quantity as the journal shows it back as a number, as the journal adds what it shows
// (bench::quantityByHand writes it).
double shownValue(const std::string& text)
{
    std::string s = text;
    const size_t comma = s.find(',');
    if (comma != std::string::npos)
        s[comma] = '.';
    return s.empty() ? 0 : std::strtod(s.c_str(), nullptr);
}

// The journal by hand: the movements read once in runs, the articles' code and description
// once each; of a movement only what a cell shows or the carry reads, at its offset; the carry
// row, a row a movement of the period (the year, or March with `month`), the closing row.
struct JournalFloor
{
    bool month = false;
    std::vector<std::string> cells; // 8 to a row from column 0

    void operator()(const bench::Company& c, long movements)
    {
        using amb::records::RecArticolo;
        using amb::records::RecMovMag;
        vb::Err err;
        const std::string art = vb::readFile(err, c.companyFile("ambrelo.art"));
        if (err)
            throw std::runtime_error("cannot read the articles");
        std::vector<std::string> codice(articles + 1), descrizione(articles + 1);
        for (long a = 1; a <= articles; ++a) {
            const std::string_view r = bench::recordOf(art, a, RecArticolo::length);
            codice[static_cast<size_t>(a)] = vb::fromCp1252(r.substr(0, 15));
            descrizione[static_cast<size_t>(a)] = vb::fromCp1252(r.substr(15, 40));
        }
        bench::FileRuns mag(c.companyFile("ambrelo.mag"), RecMovMag::length);
        cells.assign(8, std::string());
        const std::string_view dal = month ? "20240301" : "20240101";
        const std::string_view al = month ? "20240331" : "20241231";
        double riportoCarichi = 0, riportoScarichi = 0, carichi = 0, scarichi = 0;
        for (long n = 1; n <= movements; ++n) {
            const std::string_view m = mag.record(n);
            if (vb::numberAt<&RecMovMag::annullato>(m) == 1)
                continue;
            const std::string_view d = m.substr(0, 8);
            const bool carico = vb::numberAt<&RecMovMag::tipo>(m) == 0;
            const double q = vb::numberAt<&RecMovMag::quantita>(m);
            if (d < dal) {
                if (d >= "20231201")
                    (carico ? riportoCarichi : riportoScarichi) += std::floor(q * 100) / 100;
                continue;
            }
            if (d > al)
                continue;
            const long a = vb::numberAt<&RecMovMag::articolo>(m);
            const bool known = a >= 1 && a <= articles;
            const std::string numero = std::to_string(n);
            const std::string testo = quantityByHand(q);
            (carico ? carichi : scarichi) += shownValue(testo);
            cells.push_back(numero);
            cells.push_back(bench::shownDateByHand(d));
            cells.push_back(known ? codice[static_cast<size_t>(a)] : std::string());
            cells.push_back(known ? descrizione[static_cast<size_t>(a)] : std::string());
            cells.push_back(vb::fromCp1252(m.substr(offsetDescrizione, 40)));
            cells.push_back(carico ? testo : std::string());
            cells.push_back(carico ? std::string() : testo);
            cells.push_back(numero);
        }
        cells[3] = "Riporto";
        cells[5] = quantityByHand(riportoCarichi);
        cells[6] = quantityByHand(riportoScarichi);
        cells.insert(cells.end(),
                     {"", "", "", "A riportare", "", quantityByHand(riportoCarichi + carichi),
                      quantityByHand(riportoScarichi + scarichi), ""});
    }

    static constexpr size_t offsetDescrizione = 8;
};

void BM_WarehouseJournal(benchmark::State& state)
{
    const long movements = state.range(0);
    bench::Started<ambstmg::Program> s([&](bench::Company& c) { fill(c, movements); });
    ambstmg::Ambstmg& w = s.program->ambstmg();
    period(w, false);
    JournalFloor floor;
    bench::reportAgainstFloor(
        state, w, [&] { floor(s.company, movements); }, floor.cells, 8, movements, "movements");
}
BENCHMARK(BM_WarehouseJournal)->Apply(bench::atThreeSizes);

void BM_WarehouseJournalMonth(benchmark::State& state)
{
    const long movements = state.range(0);
    bench::Started<ambstmg::Program> s([&](bench::Company& c) { fill(c, movements); });
    ambstmg::Ambstmg& w = s.program->ambstmg();
    period(w, true);
    JournalFloor floor;
    floor.month = true;
    bench::reportAgainstFloor(
        state, w, [&] { floor(s.company, movements); }, floor.cells, 8, movements, "movements");
}
BENCHMARK(BM_WarehouseJournalMonth)->Apply(bench::atThreeSizes);

// The print file of the journal's PDF route by hand, from the grid's rows as ours takes them
// (ours's time is up to the print file: the PDF program is not run, its writer is timed in
// its own benchmarks). Portrait, the classic layout: on every page the "Riporto" row, the
// movements, the "A riportare" row on its last line; each row's cells placed as the layout
// places them (a quantity re-made by the amount mask and ended 2 mm before its rule, a text
// cut to its column), measured by the font's width table; the frame of each page (rules,
// footer, title, heading lines, column titles), written through bench::ListingFloor.
class PrintFloor
{
public:
    PrintFloor(const vb::Installation& install, const amb::printing::Settings& s,
               std::string_view titolo)
        : out_(install, s, columns, titolo, {.utf8Cells = true})
    {
    }

    void write(const forms::FlexGrid& grid, int righe)
    {
        out_.begin();
        double carichi = amb::printing::valnum(grid.textMatrix(1, 5));
        double scarichi = amb::printing::valnum(grid.textMatrix(1, 6));
        std::string_view cells[7];
        std::string figures[2];
        const auto quantities = [&](std::string_view carico, std::string_view scarico) {
            figures[0] = shown(carico);
            figures[1] = shown(scarico);
            cells[5] = figures[0];
            cells[6] = figures[1];
        };
        const auto carry = [&](const char* text) {
            for (auto& c : cells)
                c = {};
            cells[3] = text;
            quantities(bench::quantityByHand(carichi), bench::quantityByHand(scarichi));
        };
        for (int r = 2; r <= righe - 2; ++r) {
            if (r > 2 && out_.riga() > 0 && out_.riga() + 2 > out_.perPage()) {
                carry("A riportare");
                out_.rowAtFoot(cells);
            }
            if (out_.riga() == 0) {
                carry("Riporto");
                out_.row(cells);
            }
            for (int c = 0; c < 5; ++c)
                cells[c] = grid.textMatrix(r, c);
            const std::string &carico = grid.textMatrix(r, 5), &scarico = grid.textMatrix(r, 6);
            carichi += amb::printing::valnum(carico);
            scarichi += amb::printing::valnum(scarico);
            quantities(carico, scarico);
            out_.row(cells);
        }
        if (out_.riga() > 0) {
            carry("A riportare");
            out_.rowAtFoot(cells);
        }
        out_.finish();
    }

private:
    static constexpr bench::PrintColumn columns[7] = {{"Reg.", 7},
                                                      {"Data", 11},
                                                      {"Articolo", 13},
                                                      {"Descrizione", 28},
                                                      {"Descrizione movimento", 28},
                                                      {"Carico", 13, true},
                                                      {"Scarico", 13, true}};
    // A quantity re-made by the amount mask, as the print re-makes a figure's cell.
    static std::string shown(std::string_view cell)
    {
        const double v = amb::printing::valnum(cell);
        return v == 0 ? std::string() : bench::amountByHand(v);
    }

    bench::ListingFloor out_;
};

void BM_WarehouseJournalPdfFile(benchmark::State& state)
{
    const long movements = state.range(0);
    bench::Started<ambstmg::Program> s([&](bench::Company& c) { fill(c, movements); });
    s.program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    ambstmg::Ambstmg& w = s.program->ambstmg();
    period(w, true);
    w.bottone[4].click();
    const std::string printFile = amb::report::printFilePath(s.company.install());
    PrintFloor floor(s.company.install(), s.program->settings(), s.program->valori().titoloStampa);
    bench::printFileAgainstFloor(
        state, s.company.install(),
        [&] {
            std::filesystem::remove(printFile);
            w.bottone[1].click();
        },
        [&] { floor.write(w.elenco, w.righe()); }, movements);
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_WarehouseJournalPdfFile)->Apply(bench::atThreeSizes);

} // namespace
