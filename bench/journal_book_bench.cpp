// The journal book of a year over 3,000, 10,000 and 30,000 entries, each posting an invoice
// (half issued, half received, two VAT lines each) on a chart of 2,000 accounts: the
// compilation with the VAT details that finds each entry's invoice and marks its kind and the
// compilation of a journal already marked, and the book written as print file, each beside
// its floor. Figures: the book's rows, the entries marked and the print file's size.

#include "bench/journal_company.h"
#include "bench/ours_and_floor.h"
#include "bench/print_file_floor.h"
#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/report/report_window.h"
#include "platform/vb/codepage.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/working_date.h"
#include "reports/ambstig/ambstig.h"
#include "reports/ambstig/journal_print.h"
#include "reports/ambstig/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;

// BookFloor::compile reads this many chart records, so the chart put in by Book must hold at least
// as many.
constexpr long accounts = 2000;

// The fixture keeps a second copy of the journal taken before the program starts, so a run that
// marks entries can be repeated from the same state.
class Book
{
public:
    // The count has to be even: entries pair up on invoice numbers, and half the count is what
    // both the counters and the floor take as the invoices of each kind.
    explicit Book(long count) : entries(count), invoices(count / 2)
    {
        vb::Err err;
        if (!vb::setWorkingDate(err, company.install(), vb::Date::fromDmy(15, 6, 2024)))
            throw std::runtime_error("cannot set the working date");
        bench::putChart(company, accounts);
        auto fte = company.archive<RecFattura>("ambrelo.fte");
        auto f2e = company.archive<RecFattura2>("ambrelo.f2e");
        auto ftr = company.archive<RecFattura>("ambrelo.ftr");
        auto f2r = company.archive<RecFattura2>("ambrelo.f2r");
        auto gio = company.archive<RecMovimento>("ambrelo.gio");
        for (long n = 1; n <= entries; ++n) {
            const bool issued = n % 2 == 1;
            // Entries 1 and 2 both get invoice 1, entries 3 and 4 invoice 2: the odd one goes to
            // the issued archives, the even one to the received ones.
            const long k = (n + 1) / 2;
            RecFattura h;
            // This number is the invoice's key. The entry repeats it in collegamento, and that
            // equality is the sole link between the two.
            h.marcatempo = (issued ? 40000.0 : 50000.0) + static_cast<double>(k);
            h.imponibile[0] = 100;
            h.imposta[0] = 22;
            h.imponibile[1] = 50;
            h.imposta[1] = 5;
            (issued ? fte : ftr).put(k, h);
            (issued ? f2e : f2r).put(k, RecFattura2{});
            RecMovimento m;
            // The month runs from 10 to 12 and the day from 10 to 28, so both have two digits and
            // every date exists. Entry 1 gets month 11 and day 17, that is 20241117.
            m.data = "2024" + std::to_string(10 + n % 3) + std::to_string(10 + n * 7 % 19);
            m.descrizione = "FATTURA " + std::to_string(n);
            m.collegamento = h.marcatempo;
            // Neither '1' nor '2', so the first compilation has to look the invoice up and write
            // the kind back.
            m.tipofattura = "0";
            // The rows balance and agree with the invoice: 100 + 22 + 50 + 5 = 177 on one side,
            // 150 taxable and 27 VAT on the other. The multipliers 13 and 17 spread the accounts
            // over the chart; entry 1 uses accounts 2, 14 and 18.
            m.setRiga(1, {0, bench::accountCode(1 + n % accounts), 177});
            m.setRiga(2, {1, bench::accountCode(1 + (n * 13) % accounts), 150});
            m.setRiga(3, {1, bench::accountCode(1 + (n * 17) % accounts), 27});
            gio.put(n, m);
        }
        company.setCounts({{CounterSlot::Conti, accounts},
                           {CounterSlot::MovimentiContabili, entries},
                           {CounterSlot::FattureEmesse, invoices},
                           {CounterSlot::FattureRicevute, invoices}});
        // Copied before the program starts, since its first compilation may already write kinds
        // into the journal.
        unmarked = company.companyFile("ambrelo.gio") + ".unmarked";
        std::filesystem::copy_file(company.companyFile("ambrelo.gio"), unmarked);
        company.start(program);
        // Replaces the program's hook for launching other programs with one that returns a default
        // status, so a benchmark run starts nothing through it.
        program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
        program->ambstig().visiva.setValue(1);
    }
    // The program goes first, while the company whose files it holds open still exists.
    ~Book() { program.reset(); }

    // The journal as it was before any compilation marked it.
    void unmark()
    {
        // The program's own handle is closed before the file is replaced and opened again
        // afterwards, so it never works across the change of contents.
        program->files().gio.close();
        std::filesystem::copy_file(unmarked, company.companyFile("ambrelo.gio"),
                                   std::filesystem::copy_options::overwrite_existing);
        if (!program->files().gio.open(company.companyFile("ambrelo.gio")))
            throw std::runtime_error("cannot open the journal again");
    }
    void compile() { program->ambstig().bottone[4].click(); }

    long entries;
    // Invoices of each kind, not of both together: 3,000 entries give 1,500 issued and 1,500
    // received.
    long invoices;
    bench::Company company;
    std::unique_ptr<ambstig::Program> program;
    std::string unmarked;
};

// Copies the bytes because record fields need not be aligned; the link at offset 254, for one, is
// not on a multiple of eight. There is no bounds check: offset plus the size of T must lie within
// the record.
template <class T> T at(std::string_view bytes, size_t offset)
{
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// Strips spaces only, at both ends. A field of nothing but spaces gives an empty string, which the
// row filter and the cell comparison rely on.
std::string trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The book's floor: the chart read once into a map of code to trimmed description; each invoice
// archive read once, in runs, into its keys and the 12 taxable, VAT and exempt amounts and the
// credit note flag (the header's and the second record's); the journal read once, in runs, of
// each entry its date, flag, description, link, kind and rows at their offsets; the same lines
// laid out side by side as the book lays them out, the totals of the amounts rounded to the cent
// as shown, each amount written by hand. An entry of unknown kind whose invoice is found gets its
// kind written under the record's lock, the record read again under it and written only while
// the kind is still the one read.
class BookFloor
{
public:
    BookFloor(Book& b) : b_(b)
    {
        ambstig::Ambstig& w = b.program->ambstig();
        // The three keys are compared as text with the journal's eight-character dates. With year,
        // month and day in that order, text order is date order. They are read once here, so a
        // period changed later does not reach an existing floor.
        from_ = amb::report::periodKey(w.text1[0]);
        to_ = amb::report::periodKey(w.text1[1]);
        carry_ = amb::report::periodKey(w.text1[2]);
        const ambstig::VatLabels& l = w.etichette();
        // Labels are numbered from 1, so index 0 stays empty. The first index is the side, 0 for
        // issued and 1 for received. The space after the percent sign belongs to the cell, as
        // cells are compared character by character.
        for (size_t c = 1; c <= 16; ++c) {
            rate_[0][c] = "Imponibile " + trimmed(l.ivaemesse[c]) + "% ";
            rate_[1][c] = "Imponibile " + trimmed(l.ivaricevute[c]) + "% ";
            exempt_[0][c] = trimmed(l.esentiemesse[c]);
            exempt_[1][c] = trimmed(l.esentiricevute[c]);
        }
    }

    // Every result of an earlier run is cleared first, so one floor can be compiled repeatedly.
    // Without marking, the journal is not opened for writing and marked_ stays empty.
    void compile(bool marking)
    {
        text_.clear();
        ends_.clear();
        marked_.clear();
        chart_.clear();
        bench::FileRuns con(b_.company.companyFile("ambrelo.con"), amb::records::RecConto::length);
        for (long i = 1; i <= accounts; ++i) {
            const std::string_view r = con.record(i);
            std::string desc;
            vb::fromCp1252(r.substr(10, 40), desc);
            // emplace keeps the first description if a code occurs twice.
            chart_.emplace(trimmed(r.substr(0, 10)), trimmed(desc));
        }
        readInvoices(0, "ambrelo.fte", "ambrelo.f2e");
        readInvoices(1, "ambrelo.ftr", "ambrelo.f2r");
        vb::Err err;
        vb::RandomFile gioWrite(err, RecMovimento::length);
        if (marking && !gioWrite.open(b_.company.companyFile("ambrelo.gio")))
            throw std::runtime_error("cannot open the journal");
        bench::FileRuns gio(b_.company.companyFile("ambrelo.gio"), RecMovimento::length);
        // ripdare and ripavere gather what precedes the period; totdare and totavere start from
        // them at the first entry inside it and run on to the closing row.
        double ripdare = 0, ripavere = 0, totdare = 0, totavere = 0;
        bool riporto = false;
        std::vector<ambstig::JournalRow> lines;
        // Grows the entry's rows on demand. Growing may move them, so a reference from an earlier
        // call must not be used after the next one; the code below fills each row before asking
        // for another.
        auto line = [&](size_t k) -> ambstig::JournalRow& {
            if (lines.size() <= k)
                lines.resize(k + 1);
            return lines[k];
        };
        for (long n = 1; n <= b_.entries; ++n) {
            const std::string_view e = gio.record(n);
            const std::string_view d = e.substr(0, 8);
            const bool live = bench::annullatoByHand(e) != 1;
            if (d < from_) {
                // Entries dated from carry_ up to the day before from_ only feed the amounts
                // brought forward. Cancelled ones and those before carry_ count for nothing.
                if (d < carry_ || !live)
                    continue;
                for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                    const bench::RowByHand r = bench::rowByHand(e, k);
                    if (bench::accountByHand(r.conto))
                        (r.segno == 0 ? ripdare : ripavere) += r.importo;
                }
                continue;
            }
            if (d > to_)
                continue;
            // The opening row is written when the first entry of the period is met, with the
            // amounts gathered up to that record. If no entry falls in the period there is no
            // opening row, just the closing one.
            if (!riporto) {
                riporto = true;
                ambstig::JournalRow row{};
                row[2] = "Riporto";
                row[7] = shown(ripdare);
                row[8] = shown(ripavere);
                keep(row);
                totdare = ripdare;
                totavere = ripavere;
            }
            // Row 0 is a filler that is never kept. Row 1 carries number, date and description,
            // and both the VAT details and the account rows begin on it too. An entry of this
            // journal has four VAT rows beside three account rows, so it takes four rows in the
            // book.
            lines.assign(2, ambstig::JournalRow{});
            lines[1][0] = std::to_string(n);
            lines[1][1] = bench::shownDateByHand(d);
            if (live) {
                std::string desc;
                vb::fromCp1252(e.substr(8, 40), desc);
                lines[1][2] = trimmed(desc);
            } else {
                lines[1][2] = "Movimento annullato";
            }
            size_t k = 0;
            const double key = at<double>(e, 254);
            if (live && key > 0 && at<int16_t>(e, 48) == 0) {
                const char kind = e[262];
                int side = -1;
                const Invoice* inv = nullptr;
                // A known kind is looked up in its own archive only, and a miss there leaves the
                // entry without VAT details. An unknown kind tries the issued invoices first, then
                // the received ones.
                if (kind == '1' || kind == '2') {
                    side = kind - '1';
                    inv = find(side, key);
                } else if ((inv = find(0, key)) != nullptr) {
                    side = 0;
                } else if ((inv = find(1, key)) != nullptr) {
                    side = 1;
                }
                if (inv != nullptr && kind != '1' && kind != '2' && marking)
                    mark(gioWrite, n, kind, side);
                if (inv != nullptr) {
                    // A credit note shows all its amounts with the opposite sign.
                    const double sign = inv->nota ? -1 : 1;
                    for (size_t c = 0; c < 12; ++c) {
                        const double taxable = sign * inv->imponibile[c];
                        const double vat = sign * inv->imposta[c];
                        // A rate is left out only when both amounts are zero. A taxable amount
                        // without VAT still gets its Imposta row, with an empty amount.
                        if (taxable == 0 && vat == 0)
                            continue;
                        ambstig::JournalRow& a = line(++k);
                        a[3] = rate_[side][c + 1];
                        a[4] = shown(taxable);
                        ambstig::JournalRow& t = line(++k);
                        t[3] = "Imposta";
                        t[4] = shown(vat);
                    }
                    for (size_t c = 0; c < 12; ++c) {
                        const double v = sign * inv->esente[c];
                        if (v == 0)
                            continue;
                        ambstig::JournalRow& a = line(++k);
                        a[3] = exempt_[side][c + 1];
                        a[4] = shown(v);
                    }
                }
            }
            // Starts again from the first row, so the accounts stand beside the VAT details
            // instead of below them.
            k = 0;
            for (int r = 1; r <= amb::records::righeMovimento && live; ++r) {
                const bench::RowByHand row = bench::rowByHand(e, r);
                if (row.importo == 0 || !bench::accountByHand(row.conto))
                    continue;
                const std::string code = trimmed(row.conto);
                ambstig::JournalRow& l = line(++k);
                l[5] = bench::shownAccountByHand(row.conto);
                auto it = chart_.find(code);
                // An account missing from the chart keeps its row, with the description left
                // empty.
                if (it != chart_.end())
                    l[6] = it->second;
                l[row.segno == 0 ? 7 : 8] = shown(row.importo);
                (row.segno == 0 ? totdare : totavere) += cents(row.importo);
            }
            for (size_t i = 1; i < lines.size(); ++i) {
                ambstig::JournalRow& l = lines[i];
                // The number and date alone do not keep a row: a live entry with no description,
                // VAT details or account rows leaves no trace. A cancelled entry stays because of
                // its fixed text. The debit and credit cells need no test, as they are filled only
                // along with an account.
                if (l[2].empty() && l[3].empty() && l[4].empty() && l[5].empty() && l[6].empty())
                    continue;
                // The last cell repeats the entry number on every kept row, whereas the first cell
                // has it only on the entry's first row.
                l[9] = std::to_string(n);
                keep(l);
            }
        }
        ambstig::JournalRow closing{};
        closing[2] = "A riportare";
        closing[7] = shown(totdare);
        closing[8] = shown(totavere);
        keep(closing);
        benchmark::DoNotOptimize(text_.data());
    }
    size_t rows() const { return ends_.size() / 10; }
    // Each cell begins where the one before it ended: cell 3 of row 2 is number 23 and runs from
    // ends_[22] to ends_[23]. The view is valid until the next compile, which rewrites the text.
    std::string_view cell(size_t r, size_t c) const
    {
        const size_t i = r * 10 + c;
        const size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    const std::vector<long>& marked() const { return marked_; }

private:
    struct Invoice
    {
        // Slots 0 to 7 come from the invoice header and 8 to 11 from the second record.
        double imponibile[12];
        double imposta[12];
        double esente[12];
        bool nota;
    };

    // A row's cells one after the other in one text, as the book keeps them.
    void keep(const ambstig::JournalRow& row)
    {
        for (const std::string& c : row) {
            text_ += c;
            ends_.push_back(text_.size());
        }
    }
    // Adding 0.51 instead of 0.5 makes up for halves that binary fractions hold slightly too low:
    // 1.005 times 100 is 100.49999999999999, which becomes 101.00999 and so 1.01, where 0.5 would
    // give 1.00.
    static double cents(double v) { return std::floor(v * 100 + 0.51) / 100; }
    static std::string shown(double v) { return v == 0 ? std::string() : bench::amountByHand(v); }

    void readInvoices(int side, const char* headers, const char* seconds)
    {
        const long count = b_.invoices;
        keys_[side].clear();
        invoices_[side].assign(static_cast<size_t>(count), Invoice{});
        bench::FileRuns h(b_.company.companyFile(headers), RecFattura::length);
        bench::FileRuns s(b_.company.companyFile(seconds), RecFattura2::length);
        for (long i = 1; i <= count; ++i) {
            const std::string_view r = h.record(i);
            const std::string_view r2 = s.record(i);
            Invoice& v = invoices_[side][static_cast<size_t>(i - 1)];
            // Eight doubles take 64 bytes, so the three header groups follow one another at 94,
            // 158 and 222; the four of the second record take 32 bytes each, at 2, 34 and 66.
            std::memcpy(v.imponibile, r.data() + 94, 64);
            std::memcpy(v.imposta, r.data() + 158, 64);
            std::memcpy(v.esente, r.data() + 222, 64);
            std::memcpy(v.imponibile + 8, r2.data() + 2, 32);
            std::memcpy(v.imposta + 8, r2.data() + 34, 32);
            std::memcpy(v.esente + 8, r2.data() + 66, 32);
            v.nota = at<int16_t>(r, 350) == 1;
            // Stores the record number, counted from 1, which find turns back into an index. For a
            // repeated key the first invoice stays.
            keys_[side].emplace(at<double>(r, 444), i);
        }
    }
    // The match is exact equality of doubles, which works because the entry stores the very value
    // of the invoice's key. The pointer holds until readInvoices fills that side again.
    const Invoice* find(int side, double key) const
    {
        auto it = keys_[side].find(key);
        return it == keys_[side].end() ? nullptr
                                       : &invoices_[side][static_cast<size_t>(it->second - 1)];
    }
    // Side 0 is written as '1' and side 1 as '2'. If the kind has changed since the journal was
    // read, the record is left alone and is not counted in marked_. The lock covers this one
    // record and is released on every way out, exceptions included.
    void mark(vb::RandomFile& gio, long n, char kind, int side)
    {
        const vb::FileLock lock(gio, static_cast<long long>(n - 1) * RecMovimento::length,
                                RecMovimento::length);
        if (!lock.locked())
            throw std::runtime_error("cannot lock an entry");
        // Read again under the lock, because the copy from the run may be out of date and writing
        // it back whole would undo another writer's change.
        std::string r = gio.readRun(n, 1);
        if (r.size() != static_cast<size_t>(RecMovimento::length) || r[262] != kind)
            return;
        r[262] = static_cast<char>('1' + side);
        if (!gio.write(n, r))
            throw std::runtime_error("cannot write an entry");
        marked_.push_back(n);
    }

    Book& b_;
    std::string from_, to_, carry_;
    std::string rate_[2][17], exempt_[2][17];
    std::unordered_map<std::string, std::string> chart_;
    std::unordered_map<double, long> keys_[2];
    std::vector<Invoice> invoices_[2];
    std::string text_;
    std::vector<size_t> ends_;
    std::vector<long> marked_;
};

// The failure texts and the sizes are checked first, so the cell loop stays within both books. The
// marked entries must agree in order as well as in number.
bool sameBook(const Book& b, const BookFloor& floor)
{
    const ambstig::JournalBook& g = b.program->ambstig().giornale();
    if (!g.readFailure.empty() || !g.writeFailure.empty() || g.righe.size() != floor.rows() ||
        g.marcate != floor.marked())
        return false;
    for (size_t r = 0; r < floor.rows(); ++r)
        for (size_t c = 0; c < 10; ++c)
            if (g.righe.cell(r, c) != floor.cell(r, c))
                return false;
    return true;
}

void JournalBookCompiledMarkingKinds(benchmark::State& state)
{
    Book& b = bench::companyOf<Book>(state.range(0));
    BookFloor floor(b);
    // Each compilation leaves the kinds written, so the journal is put back before either side
    // runs; otherwise the second one would find nothing to mark. This first pair is not timed and
    // only proves that both sides give the same book.
    b.unmark();
    b.compile();
    b.unmark();
    floor.compile(true);
    // Also requires that every entry was marked, so a run that skipped some cannot pass as a
    // marking run. With every entry in the book at four rows, 3,000 entries give 12,002 rows,
    // opening and closing included.
    if (!sameBook(b, floor) || static_cast<long>(floor.marked().size()) != b.entries) {
        state.SkipWithError("the floor's rows or marks are not the book's");
        return;
    }
    std::vector<double> oursMs, floorMs;
    // One measurement of each side under the same conditions. Restoring the journal and settling
    // stay outside the timed calls.
    auto pair = [&] {
        b.unmark();
        bench::settleWrites();
        bench::leaveProcessorCaches();
        oursMs.push_back(bench::millisecondsOf([&] { b.compile(); }));
        b.unmark();
        bench::settleWrites();
        bench::leaveProcessorCaches();
        floorMs.push_back(bench::millisecondsOf([&] { floor.compile(true); }));
    };
    for (auto _ : state) {
        pair();
        // The framework is given only the time of the program's compilation, in seconds; the
        // floor's time appears in the counters.
        state.SetIterationTime(oursMs.back() / 1000);
    }
    // Adds pairs until there are enough for the medians, beyond the iterations the framework asked
    // for.
    while (oursMs.size() < bench::leastRepetitions)
        pair();
    const double o = bench::median(oursMs), f = bench::median(floorMs);
    state.counters["ours_ms"] = o;
    state.counters["floor_ms"] = f;
    state.counters["ratio"] = f > 0 ? o / f : 0;
    // Milliseconds times 1000 over the entries: 30 ms for 3,000 entries is 10 microseconds each.
    state.counters["ours_us_per_record"] = o * 1000 / static_cast<double>(b.entries);
    state.counters["rows"] = static_cast<double>(floor.rows());
    state.counters["marked"] = static_cast<double>(floor.marked().size());
}
BENCHMARK(JournalBookCompiledMarkingKinds)->Apply(bench::atThreeSizes)->Iterations(5);

void JournalBookCompiledAlreadyMarked(benchmark::State& state)
{
    Book& b = bench::companyOf<Book>(state.range(0));
    BookFloor floor(b);
    // Makes sure the kinds are written before anything is timed. From then on sameBook also
    // demands that the program marks nothing, since the floor's own list stays empty.
    b.compile();
    bench::listAgainstFloor(
        state, [&] { b.compile(); }, [&] { floor.compile(false); },
        [&] { return sameBook(b, floor); }, b.entries, "entries");
    state.counters["rows"] = static_cast<double>(floor.rows());
}
BENCHMARK(JournalBookCompiledAlreadyMarked)->Apply(bench::atThreeSizes)->Iterations(5);

// The book's print floor: the book's rows on landscape pages of nine columns as the print
// lays them out (each entry whole on a page, the carry rows at every page change with the
// running totals of the rows before, the blank rows that bring the carry row to the page's
// last line, the VAT summaries after the last entry), written by hand through
// bench::ListingFloor; the cells as the book holds them, the carried totals by hand.
class BookPrintFloor
{
public:
    BookPrintFloor(Book& b)
        : w_(b.program->ambstig()),
          out_(b.company.install(), b.program->settings(), columns, ambstig::titoloGiornale,
               {.orientamento = 2, .datedPages = false, .utf8Cells = true})
    {
    }

    void write()
    {
        const ambstig::JournalRows& righe = w_.giornale().righe;
        const ambstig::TotIva& totiva = w_.giornale().totiva;
        const ambstig::VatLabels& labels = w_.etichette();
        const int perPage = out_.perPage();
        out_.begin();
        // Row 0 of the book is its opening carry row; its amounts start the running totals.
        double dare = righe.empty() ? 0 : righe.dare(0);
        double avere = righe.empty() ? 0 : righe.avere(0);
        // The cells are views, so the strings behind them must outlive the call that writes the
        // row. That is why d and a are declared outside the lambda that fills them.
        std::string_view cells[9];
        const auto blank = [&] {
            for (auto& c : cells)
                c = {};
        };
        std::string d, a;
        const auto carry = [&](std::string_view label, bool rule) {
            blank();
            d = shown(dare);
            a = shown(avere);
            cells[2] = label;
            cells[7] = d;
            cells[8] = a;
            out_.row(cells, rule);
        };
        const auto fill = [&] {
            blank();
            if (out_.riga() < perPage - 1) {
                const int f = perPage - out_.riga();
                for (int i = 1; i <= f - 1; ++i)
                    out_.row(cells, i == f - 1);
            }
        };
        // Both carry rows show the same totals, as no amount is added between them.
        const auto pageChange = [&] {
            fill();
            carry("A riportare", false);
            carry("Riporto", true);
        };
        carry("Riporto", true);
        // The book's first and last rows are carry rows, written by carry instead, so the loop
        // covers only what lies between. A book of no rows or one row skips the loop.
        const size_t last = righe.size() >= 1 ? righe.size() - 1 : 0;
        for (size_t i = 1; i < last;) {
            size_t j = i;
            while (j + 1 < last && righe.entry(j + 1) == righe.entry(i))
                ++j;
            const int n = static_cast<int>(j - i + 1);
            // An entry that does not fit above the carry line moves whole to the next page. When
            // the page holds nothing but its carry row a new page would not help, so a longer
            // entry starts there and is broken by the check inside the loop.
            if (out_.riga() + n > perPage - 1 && out_.riga() > 1)
                pageChange();
            for (size_t k = i; k <= j; ++k) {
                if (out_.riga() >= perPage - 1)
                    pageChange();
                // The tenth cell, the entry number, is not printed.
                for (size_t c = 0; c < 9; ++c)
                    cells[c] = righe.cell(k, c);
                out_.row(cells, k == j);
                // Added after the row is written, so a page change before the next row carries
                // exactly the rows already printed.
                dare += righe.dare(k);
                avere += righe.avere(k);
            }
            i = j + 1;
        }
        // n counts the amount rows of both summaries, while issued and received become 0 or 1 and
        // double as the number of title rows. Two rates on each side give n = 4 plus two titles,
        // so six lines must be free for the summaries to stay on the page.
        int n = 0, issued = 0, received = 0;
        for (size_t c = 1; c <= 32; ++c) {
            n += (totiva[c][0] != 0) + (totiva[c][2] != 0);
            issued |= totiva[c][0] != 0;
            received |= totiva[c][2] != 0;
        }
        if (n > 0) {
            if (out_.riga() + n > perPage - 1 - issued - received)
                pageChange();
            // Counts on through both summaries, so only the very last amount row gets the rule.
            int k = 0;
            std::string label, x, y;
            const auto summary = [&](std::string_view title, size_t col, const auto& rates,
                                     const auto& exempt) {
                blank();
                cells[6] = title;
                cells[7] = "Importo";
                cells[8] = "Imposta";
                out_.row(cells, false, 1u << 7 | 1u << 8);
                for (size_t c = 1; c <= 32; ++c) {
                    if (totiva[c][col] == 0)
                        continue;
                    // Slots 1 to 16 are the VAT rates and 17 to 32 the exemptions, so slot 17
                    // takes exemption label 1. Exemptions have no tax and leave the last cell
                    // empty.
                    label = c <= 16 ? "Imponibile " + trimmed(rates[c]) + "% "
                                    : trimmed(exempt[c - 16]);
                    x = shown(totiva[c][col]);
                    y = c <= 16 ? shown(totiva[c][col + 1]) : std::string();
                    blank();
                    cells[6] = label;
                    cells[7] = x;
                    cells[8] = y;
                    out_.row(cells, ++k == n);
                }
            };
            if (issued)
                summary("Riepilogo Iva fatture emesse", 0, labels.ivaemesse, labels.esentiemesse);
            if (received)
                summary("Riepilogo Iva fatture ricevute", 2, labels.ivaricevute,
                        labels.esentiricevute);
        }
        // Also without summaries, the closing carry row is pushed down to the last line of the
        // final page.
        fill();
        carry("A riportare", false);
        out_.finish();
    }

private:
    static constexpr bench::PrintColumn columns[9] = {
        {"Reg.", 5},           {"Data", 9},  {"Descrizione movimento", 30}, {"Dati iva", 14},
        {"Importo", 10, true}, {"Conto", 9}, {"Descrizione conto", 30},     {"Dare", 12, true},
        {"Avere", 12, true}};
    static std::string shown(double v) { return v == 0 ? std::string() : bench::amountByHand(v); }

    ambstig::Ambstig& w_;
    bench::ListingFloor out_;
};

void JournalBookWrittenAsPrintFile(benchmark::State& state)
{
    Book& b = bench::companyOf<Book>(state.range(0));
    // Both sides print the book held by the program, so it has to be compiled before either runs;
    // the compilation itself is not part of the measurement.
    b.compile();
    BookPrintFloor floor(b);
    bench::printFileAgainstFloor(
        state, b.company.install(), [&] { b.program->ambstig().stampagiornale(1); },
        [&] { floor.write(); }, b.entries);
    state.counters["rows"] = static_cast<double>(b.program->ambstig().giornale().righe.size());
}
BENCHMARK(JournalBookWrittenAsPrintFile)->Apply(bench::atThreeSizes)->Iterations(5);

} // namespace
