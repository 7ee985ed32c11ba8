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
// footer, title, heading lines, column titles); the file put in place under the print file's
// lock.
class PrintFloor
{
public:
    PrintFloor(const vb::Installation& install, const amb::printing::Settings& s,
               std::string titolo)
        : install_(install), s_(s), titolo_(std::move(titolo)),
          oggi_(vb::formatDate(vb::today(s.installation()), "dd/mm/yyyy"))
    {
        double x = 5;
        for (size_t i = 0; i < columns; ++i) {
            col_[i].c = std::floor(200.0 / 113 * larghezze[i]);
            col_[i].x = x;
            x += col_[i].c;
        }
    }

    void write(const forms::FlexGrid& grid, int righe, const std::string& path)
    {
        if (s_.tabstampa[1].modo != 0)
            throw std::runtime_error("the floor writes the classic layout only");
        amb::report::PrintFileLock lock(install_);
        if (!lock.locked())
            throw std::runtime_error("the floor cannot take the print file's lock");
        out_.assign("#FILEFORMAT=ZUL-RTO\r\n");
        riga_ = 0;
        pagina_ = 0;
        double carichi = amb::printing::valnum(grid.textMatrix(1, 5));
        double scarichi = amb::printing::valnum(grid.textMatrix(1, 6));
        std::array<std::string, columns> cells;
        const auto carry = [&](const char* text) {
            cells.fill(std::string());
            cells[3] = text;
            cells[5] = bench::quantityByHand(carichi);
            cells[6] = bench::quantityByHand(scarichi);
        };
        for (int r = 2; r <= righe - 2; ++r) {
            if (r > 2 && riga_ > 0 && riga_ + 2 > perPage) {
                carry("A riportare");
                atFoot(cells);
            }
            if (riga_ == 0) {
                carry("Riporto");
                row(cells);
            }
            for (size_t c = 0; c < columns; ++c)
                cells[c] = grid.textMatrix(r, static_cast<int>(c));
            carichi += amb::printing::valnum(cells[5]);
            scarichi += amb::printing::valnum(cells[6]);
            row(cells);
        }
        if (riga_ > 0) {
            carry("A riportare");
            atFoot(cells);
        }
        if (riga_ > 0)
            frame();
        bench::putPrintFile(path, out_);
    }

private:
    static constexpr size_t columns = 7;
    static constexpr int perPage = 63;
    static constexpr int larghezze[columns] = {7, 11, 13, 28, 28, 13, 13};
    static constexpr const char* titoli[columns] = {
        "Reg.", "Data", "Articolo", "Descrizione", "Descrizione movimento", "Carico", "Scarico"};
    struct Column
    {
        double c = 0, x = 0;
    };
    static bool numeric(size_t i) { return i >= 5; }
    static double widthMm(std::string_view cp1252, double size)
    {
        return bench::arialWidthMm(cp1252, size);
    }
    static std::string_view trimmed(std::string_view t)
    {
        const size_t a = t.find_first_not_of(' ');
        return a == std::string_view::npos ? std::string_view()
                                           : t.substr(a, t.find_last_not_of(' ') - a + 1);
    }
    void text(double x1, double y1, double size, double colour, std::string_view cp1252,
              bool flagsAsText)
    {
        bench::printTextRecord(out_, x1, y1, size, colour, cp1252,
                               flagsAsText ? "0\r\n0\r\n" : " 0 \r\n 0 \r\n");
    }
    void shape(int kind, double x1, double y1, double x2, double y2, double colour, int flag)
    {
        bench::printShapeRecord(out_, kind, x1, y1, x2, y2, colour, flag);
    }
    void row(std::array<std::string, columns>& cells)
    {
        const auto& tab = s_.tabstampa;
        const double size = tab[4].dimfont, y = std::floor(27.0 + 4 * riga_);
        for (size_t i = 0; i < columns; ++i) {
            const Column& k = col_[i];
            std::string bytes;
            double x1 = k.x + 1;
            if (numeric(i)) {
                const double v = amb::printing::valnum(cells[i]);
                bytes = v == 0 ? std::string() : bench::amountByHand(v);
                const double t = std::floor(widthMm(bytes, size));
                x1 = i + 1 == columns ? 205 - t - 2 : std::floor(k.x + k.c - t) - 2;
            } else {
                bytes = vb::toCp1252(cells[i]);
                while (widthMm(trimmed(bytes), size) > k.c - 2) {
                    const std::string_view t = trimmed(bytes);
                    bytes = std::string(t.substr(0, t.empty() ? 0 : t.size() - 1));
                    if (t.size() <= 1)
                        break;
                }
            }
            text(x1, y, size, tab[4].colfont, bytes, true);
        }
        if (tab[1].opzione == 1)
            shape(1, 5, y + 4, 205, y + 4, 0, 1);
        if (++riga_ >= perPage)
            frame();
    }
    void atFoot(std::array<std::string, columns>& cells)
    {
        riga_ = std::max(riga_, perPage - 1);
        row(cells);
    }
    void frame()
    {
        const auto& tab = s_.tabstampa;
        const int kind = tab[0].modo;
        const double b = kind == 1 ? 25.0 + 4 * (riga_ + 1) : kind == 2 ? 280 : 25;
        const double grid = tab[5].colfont, style1 = tab[1].colfont;
        shape(2, 5, 5, 205, b, grid, 0);
        shape(1, 5, 19, 205, 19, grid, 0);
        shape(1, 5, 25, 205, 25, grid, 0);
        for (size_t i = 1; i < columns; ++i)
            shape(1, col_[i].x, 19, col_[i].x, std::floor(b), grid, 0);
        if (kind > 0) {
            text(6, b, 5, style1, "Ambrelo per Windows - www.ambrelo.it", false);
            const std::string page =
                "Stampato in data " + oggi_ + " - Pagina " + std::to_string(++pagina_);
            text(std::floor(205 - std::floor(widthMm(page, 5)) - 1), b, 5, style1, page, false);
        }
        text(6, 10, tab[1].dimfont, style1, vb::toCp1252(titolo_), false);
        for (size_t i = 1; i <= 3; ++i) {
            const std::string line = vb::toCp1252(s_.intestazione[i]);
            text(std::floor(205 - std::floor(widthMm(line, tab[2].dimfont)) - 1),
                 2.0 + 4 * static_cast<double>(i), tab[2].dimfont, tab[2].colfont, line, false);
        }
        for (size_t i = 0; i < columns; ++i) {
            const Column& k = col_[i];
            const double x = numeric(i)
                                 ? k.x + k.c - std::floor(widthMm(titoli[i], tab[3].dimfont)) - 2
                                 : k.x + 1;
            text(x, 20, tab[3].dimfont, tab[3].colfont, titoli[i], false);
        }
        bench::printPageEnd(out_);
        riga_ = 0;
    }

    const vb::Installation& install_;
    const amb::printing::Settings& s_;
    std::string titolo_, oggi_, out_;
    std::array<Column, columns> col_;
    int riga_ = 0, pagina_ = 0;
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
    const auto ours = [&] {
        std::filesystem::remove(printFile);
        w.bottone[1].click();
    };
    const auto bytes = [&] {
        vb::Err err;
        return vb::readFile(err, printFile);
    };
    ours();
    const std::string written = bytes();
    floor.write(w.elenco, w.righe(), printFile);
    const std::string byHand = bytes();
    if (written.empty() || byHand != written) {
        const auto at = std::mismatch(written.begin(), written.end(), byHand.begin(), byHand.end());
        std::fprintf(stderr, "the print files part at byte %td\n", at.first - written.begin());
        state.SkipWithError("the floor's print file is not ours");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { floor.write(w.elenco, w.righe(), printFile); }, movements);
    state.counters["rows"] = w.righe() - 1;
    state.counters["print_file_kb"] = static_cast<double>(written.size()) / 1024;
}
BENCHMARK(BM_WarehouseJournalPdfFile)->Apply(bench::atThreeSizes);

} // namespace
