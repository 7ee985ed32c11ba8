#pragma once
// What the benchmarks of the two invoice registers (issued and received) share: the company
// and its program, the list and the reorder timed beside their floors, and what the floors
// work out by hand: the names, the total and the PDF cell of a row from the invoice's two
// records, and the reorder's floor, which reads both archives once, sorts the keys of the
// live invoices, writes each archive reordered once into files of its own and fills the list
// floor.

#include "bench/bench_company.h"
#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace bench {

// The row's total: the eight VAT lines of the first record and the four of the second, taken
// negative for a credit note.
inline double invoiceTotalByHand(const amb::records::RecFattura& a,
                                 const amb::records::RecFattura2& b)
{
    auto lines = [](const auto& r, size_t n) {
        double sum = 0;
        for (size_t k = 0; k < n; ++k)
            sum += r.imponibile[k] + r.imposta[k] + r.esente[k];
        return sum;
    };
    const double total = lines(a, 8) + lines(b, 4);
    return a.notacredito == 1 ? -total : total;
}

// "PDF" where the second record, marked as written, names a PDF file: `path` is the path's
// stored bytes, blank or not whatever their code page.
inline std::string pdfCellByHand(const amb::records::RecFattura2& b, std::string_view path)
{
    return b.marcatore == amb::records::marcatoreFattura2 &&
                   path.find_first_not_of(' ') != std::string_view::npos
               ? "PDF"
               : "";
}

// The stored bytes of the second record's PDF path.
inline std::string_view pdfPathBytes(std::string_view second)
{
    using amb::records::RecFattura2;
    constexpr size_t at = static_cast<size_t>(
        vb::fieldOffset<RecFattura2, vb::fieldIndex<&RecFattura2::percorsopdf>()>());
    return at < second.size() ? second.substr(at, 60) : std::string_view();
}

// Field 0 (the name) of records 1 .. `count` of a master file's bytes into `names`, place 0
// left empty.
template <class R>
void namesByHand(std::string_view file, long count, std::vector<std::string>& names)
{
    names.assign(static_cast<size_t>(count) + 1, std::string());
    for (long k = 1; k <= count; ++k)
        names[static_cast<size_t>(k)] = vb::decodeField<R, 0>(recordOf(file, k, R::length));
}

// The company of a register of invoices and program P started on it, once the benchmark's
// company has laid out its `invoices` invoices and called start.
template <class P> class InvoiceCompany
{
public:
    explicit InvoiceCompany(long invoices) : invoices_(invoices) {}
    P& program() { return *program_; }
    ambtest::HeadlessHost& host() { return company_.host; }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }
    // The decimals the amount cells show by the program's settings, worked out once at the
    // start (a floor asks for them at every row).
    int decimals() const { return decimals_; }

protected:
    void start()
    {
        company_.start(program_);
        decimals_ = amb::printing::formimporto(program_->settings(), 1) == "1" ? 0 : 2;
    }

    bench::Company company_;

private:
    long invoices_;
    int decimals_ = 2;
    std::unique_ptr<P> program_;
};

// A text of `n` bytes at `offset` into `out`, blanks kept: as stored when it is plain ASCII
// (every stored text of these lists), converted from Windows-1252 otherwise.
inline void textInto(std::string_view r, size_t offset, size_t n, std::string& out)
{
    const std::string_view t = offset + n <= r.size() ? r.substr(offset, n) : std::string_view();
    if (t.empty())
        out.clear();
    else if (std::all_of(t.begin(), t.end(), [](char ch) { return (ch & 0x80) == 0; }))
        out.assign(t);
    else
        vb::fromCp1252(t, out);
}

// A register's list floor: it reads the archives `first` and `second` once each in runs (see
// FileRuns) and the masters file `masters` once, takes the names of its `masterCount` records, and
// of each invoice's two records only the members its register shows (the protocol where D::protocol
// says so, the public-administration progressive where D::progressive does; of the PDF path only
// whether its bytes are blank, the cell being "PDF" or empty), and has D::cellsOf build the eight
// cells of invoice i from them; checked against the register's grid of company C. That is
// what the cells need and no more.
template <class D, class C, class Master> class RegisterFloor
{
public:
    struct Files
    {
        const char* first;
        const char* second;
        const char* masters;
        long masterCount;
    };
    RegisterFloor(C& c, Files files) : c_(c), files_(files) {}

    void fill()
    {
        using amb::records::RecFattura;
        using amb::records::RecFattura2;
        vb::Err err;
        FileRuns first(c_.file(files_.first), RecFattura::length);
        FileRuns second(c_.file(files_.second), RecFattura2::length);
        const std::string masters = vb::readFile(err, c_.file(files_.masters));
        if (err)
            throw std::runtime_error("cannot read the register's archives");
        namesByHand<Master>(masters, files_.masterCount, names_);
        // The cells' strings are kept from fill to fill, as the grid keeps its own.
        cells_.resize(static_cast<size_t>(c_.invoices()) * 8);
        RecFattura a;
        RecFattura2 b;
        for (long i = 1; i <= c_.invoices(); ++i) {
            const std::string_view one = first.record(i);
            const std::string_view two = second.record(i);
            a.numcli = at<int16_t>(one, offsetOf<&RecFattura::numcli>());
            textInto(one, offsetOf<&RecFattura::numero>(), 10, a.numero);
            textInto(one, offsetOf<&RecFattura::dataregistrazione>(), 8, a.dataregistrazione);
            textInto(one, offsetOf<&RecFattura::dataemissione>(), 8, a.dataemissione);
            a.imponibile = at<std::array<double, 8>>(one, offsetOf<&RecFattura::imponibile>());
            a.imposta = at<std::array<double, 8>>(one, offsetOf<&RecFattura::imposta>());
            a.esente = at<std::array<double, 8>>(one, offsetOf<&RecFattura::esente>());
            a.notacredito = at<int16_t>(one, offsetOf<&RecFattura::notacredito>());
            a.eliminata = at<int16_t>(one, offsetOf<&RecFattura::eliminata>());
            if constexpr (D::protocol)
                a.protocollo = at<double>(one, offsetOf<&RecFattura::protocollo>());
            b.marcatore = at<int16_t>(two, offsetOf<&RecFattura2::marcatore>());
            b.imponibile = at<std::array<double, 4>>(two, offsetOf<&RecFattura2::imponibile>());
            b.imposta = at<std::array<double, 4>>(two, offsetOf<&RecFattura2::imposta>());
            b.esente = at<std::array<double, 4>>(two, offsetOf<&RecFattura2::esente>());
            if constexpr (D::progressive)
                b.numeropa = at<double>(two, offsetOf<&RecFattura2::numeropa>());
            static_cast<D&>(*this).cellsOf(i, a, b, pdfPathBytes(two),
                                           &cells_[static_cast<size_t>(i - 1) * 8]);
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    // Whether the register's grid shows the floor's cells.
    bool matchesTheGrid() const { return gridShows(c_.list().elenco, cells_, 8); }

protected:
    C& c_;
    std::vector<std::string> names_;

private:
    Files files_;
    std::vector<std::string> cells_;
};

// The register `list()` of company C (state.range(0) invoices, made once) filled again by its
// button 1, beside the floor F that builds its cells.
template <class C, class F> void registerAgainstFloor(benchmark::State& state)
{
    C& c = companyOf<C>(state.range(0));
    F floor(c);
    auto& list = c.list();
    listAgainstFloor(
        state, [&] { list.bottone[1].click(); }, [&] { floor.fill(); },
        [&] { return list.rigalista() == c.invoices() + 1 && floor.matchesTheGrid(); },
        c.invoices(), "invoices");
}

// The register's reorder, confirmed, by the kind `next(kind)` each time (starting from the one
// after `kind`), beside `floor` for the same kind; then the register must still count every
// invoice and the list floor show the grid's cells, or the benchmark says `lost`.
template <class C, class F>
void reorderAgainstFloor(benchmark::State& state, int kind, int (*next)(int),
                         void (*reorder)(C&, int), void (*floor)(C&, F&, int), const char* lost)
{
    C& c = companyOf<C>(state.range(0));
    F list(c);
    auto ours = [&] {
        kind = next(kind);
        c.host().answerNext(forms::MsgResult::Yes);
        reorder(c, kind);
    };
    // Both sides write and put on the disk the same four files, renamed over the files they
    // replace, whose blocks the file system frees and discards at its next commit: a sync
    // before each side, untimed, leaves neither to pay for what the other left pending. A
    // first pair, not counted, meets the fresh memory and files of the size.
    const auto settle = [] { ::sync(); };
    const auto floorOnce = [&] { floor(c, list, kind); };
    settle();
    ours();
    settle();
    floorOnce();
    pairedAgainstFloor(state, settle, ours, settle, floorOnce, c.invoices());
    if (c.list().contatore().count != c.invoices() || !list.matchesTheGrid())
        state.SkipWithError(lost);
    state.counters["invoices"] = static_cast<double>(c.invoices());
}

// The invoice archives `first` and `second` of `count` records reordered as the program
// reorders them into `firstOut` and `secondOut`, after the archives as they were are put on
// the disk at `firstCopy` and `secondCopy`, as the program keeps them: `key(record, i, k)`
// reads the members it needs from record i, puts its sort key in k and says true, or false for
// an invoice marked deleted; `takeSecond` gives back the second record to write. Each file is
// written and put on the disk on a thread of its own, the copies while the keys are made. Then
// `list` fills the list floor.
template <class Key, class TakeSecond, class List>
void reorderFloor(const std::string& first, const std::string& second, const std::string& firstCopy,
                  const std::string& secondCopy, const std::string& firstOut,
                  const std::string& secondOut, long count, Key key, TakeSecond takeSecond,
                  List list)
{
    vb::Err err;
    const std::string fte = vb::readFile(err, first);
    const std::string f2e = vb::readFile(err, second);
    if (err)
        throw std::runtime_error("cannot read " + first + " or " + second);
    // Each write's failure, the file named, "" when it went.
    const auto put = [](const std::string& path, const std::string& bytes) {
        return std::async(std::launch::async, [&path, &bytes] {
            vb::Err e;
            return vb::writeFile(e, path, bytes) ? std::string() : path + ": " + e.description();
        });
    };
    std::future<std::string> copy1 = put(firstCopy, fte);
    std::future<std::string> copy2 = put(secondCopy, f2e);
    std::vector<std::pair<std::string, long>> keys;
    keys.reserve(static_cast<size_t>(count));
    std::string k;
    for (long i = 1; i <= count; ++i)
        if (key(recordOf(fte, i, amb::records::RecFattura::length), i, k))
            keys.emplace_back(std::move(k), i);
    std::sort(keys.begin(), keys.end());
    const std::string out1 = reorderedRecords(fte, keys, amb::records::RecFattura::length);
    const std::string out2 =
        reorderedRecords(f2e, keys, amb::records::RecFattura2::length, takeSecond);
    std::future<std::string> write1 = put(firstOut, out1);
    std::future<std::string> write2 = put(secondOut, out2);
    for (std::future<std::string>* w : {&copy1, &copy2, &write1, &write2})
        if (const std::string failure = w->get(); !failure.empty())
            throw std::runtime_error("the floor's reorder could not write: " + failure);
    list();
}

} // namespace bench
