// Invoice issuing over 3,000, 10,000 and 30,000 issued invoices: the list of the invoice
// selector filled from all of them (the invoice and its customer read for each; the grid lists
// the first 15,999), beside a floor that reads the invoices once, each customer's name once,
// and builds the same cells; and, over 30,000, the rows file of a document of 500 rows written
// at the issue, beside a floor that writes the same bytes.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/rows_file.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/issue_save.h"
#include "sales/ambemf/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long customerCount = 500;

class Company
{
public:
    explicit Company(long invoiceCount) : invoices_(invoiceCount)
    {
        company_.putCustomers(customerCount);
        {
            auto fte = company_.archive<amb::records::RecFattura>("ambrelo.fte");
            for (long n = 1; n <= invoiceCount; ++n) {
                amb::records::RecFattura a;
                a.numcli = static_cast<int16_t>(1 + n % customerCount);
                a.numero = std::to_string(n);
                a.dataemissione = "20240315";
                a.link = static_cast<float>(n);
                fte.put(n, a);
            }
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoiceCount}});
        company_.start(program_);
        program_->ambemf().bottone[ambemf::bottoneFattura].click();
        // The first showing loads the selector and fills it once.
        program_->ambemfx().comando[ambemf::comandoFattura].click();
    }
    ambemf::Program& program() { return *program_; }
    std::string companyFile(const std::string& name) { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambemf::Program> program_;
};

template <auto member> constexpr size_t offsetOf()
{
    return static_cast<size_t>(vb::fieldOffset<vb::RecordOf<member>, vb::fieldIndex<member>()>());
}

// A text member's stored bytes without their blanks (the texts here are plain ASCII).
template <auto member> std::string textOf(std::string_view record)
{
    constexpr size_t size = static_cast<size_t>(
        std::get<vb::fieldIndex<member>()>(vb::RecordOf<member>::fields).size());
    return std::string(vb::trimView(record.substr(offsetOf<member>(), size)));
}

// The selector's floor: the invoices read once in runs into memory kept from one fill to the
// next, the deletion mark, number, issue date, customer and link of each taken from their
// bytes, each customer's name read once (the customers' file read in one call into kept
// memory), the five cells of the first 15,999 invoices not deleted built, the others counted.
class SelectorFloor
{
public:
    explicit SelectorFloor(Company& c) : c_(c), cli_(err_, amb::records::RecCliente::length)
    {
        if (!cli_.open(c_.companyFile("ambrelo.cli"), vb::Access::Read))
            throw std::runtime_error("cannot open the customers");
    }
    void fill()
    {
        cells_.clear();
        customersRead_ = false;
        excluded_ = 0;
        std::vector<std::string> names(customerCount + 1);
        std::vector<bool> named(customerCount + 1);
        bench::FileRuns runs(c_.companyFile("ambrelo.fte"), amb::records::RecFattura::length,
                             invoices_);
        using amb::records::RecFattura;
        for (long n = 1; n <= c_.invoices(); ++n) {
            const std::string_view r = runs.record(n);
            int16_t gone = 0, customer = 0;
            std::memcpy(&gone, r.data() + offsetOf<&RecFattura::eliminata>(), 2);
            if (gone != 0)
                continue;
            if (cells_.size() >= (ambemf::righeSelettore - 1) * 5) {
                ++excluded_;
                continue;
            }
            std::memcpy(&customer, r.data() + offsetOf<&RecFattura::numcli>(), 2);
            float link = 0;
            std::memcpy(&link, r.data() + offsetOf<&RecFattura::link>(), sizeof link);
            if (!named[static_cast<size_t>(customer)]) {
                named[static_cast<size_t>(customer)] = true;
                names[static_cast<size_t>(customer)] =
                    textOf<&amb::records::RecCliente::ragsoc1>(nameRecord(customer));
            }
            cells_.push_back(textOf<&RecFattura::numero>(r));
            cells_.push_back(
                bench::shownDateByHand(r.substr(offsetOf<&RecFattura::dataemissione>(), 8)));
            cells_.push_back(names[static_cast<size_t>(customer)]);
            cells_.push_back(std::to_string(static_cast<long>(link)));
            cells_.push_back(std::to_string(n));
        }
    }
    bool same(const forms::FlexGrid& grid) const
    {
        return grid.rows() == static_cast<int>(cells_.size() / 5) + 1 &&
               bench::gridShows(grid, cells_, 5);
    }

private:
    // Customer n's record from the customers' file, read once per fill.
    std::string_view nameRecord(long n)
    {
        if (!customersRead_) {
            customersRead_ = true;
            if (!cli_.readRun(1, cli_.records(), customers_))
                throw std::runtime_error("cannot read the customers");
        }
        return bench::recordOf(customers_, n, amb::records::RecCliente::length);
    }

    Company& c_;
    vb::Err err_;
    vb::RandomFile cli_;
    std::vector<std::string> cells_;
    std::string invoices_, customers_;
    bool customersRead_ = false;
    long excluded_ = 0;
};

void InvoiceSelectorFilled(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ambemf::SelettoreDaImportare& sel = c.program().ambemff();
    SelectorFloor floor(c);
    bench::listAgainstFloor(
        state, [&] { sel.carica(); }, [&] { floor.fill(); }, [&] { return floor.same(sel.elenco); },
        c.invoices(), "invoices");
}
BENCHMARK(InvoiceSelectorFilled)->Apply(bench::atThreeSizes)->Iterations(6);

// A number as the rows file writes it: "0" for zero, otherwise its fifteen digits with no zero
// before the point, a blank in front of it unless it is negative, one blank after.
void numberLineByHand(std::string& out, double v)
{
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.15g", v == 0 ? 0.0 : v);
    std::string_view d = digits;
    const bool negative = d.front() == '-';
    if (negative)
        d.remove_prefix(1);
    if (d.size() > 1 && d[0] == '0' && d[1] == '.')
        d.remove_prefix(1);
    out += negative ? '-' : ' ';
    out.append(d).append(" \r\n");
}

// A text of `width` characters, cut or padded with blanks, as a line.
void fixedLineByHand(std::string& out, const std::string& text, size_t width)
{
    const size_t taken = std::min(text.size(), width);
    out.append(text, 0, taken).append(width - taken, ' ').append("\r\n");
}

// The rows file by hand: the fifteen heading lines from the same boxes, then each row's ten
// lines from its members (the numbers straight from their values, the texts cut or padded to
// their widths), the whole text converted once and written in one go.
std::string rowsFloor(ambemf::Program& p, const std::string& path)
{
    const ambemf::Composizione& doc = p.documento();
    ambemf::Ambemf& c = p.ambemf();
    ambemf::Ambemft& t = p.ambemft();
    std::string text;
    text.reserve(64 * 1024);
    auto line = [&](const std::string& s) { text.append(s).append("\r\n"); };
    numberLineByHand(text, static_cast<double>(doc.numcliente));
    numberLineByHand(text, doc.tipodocumento);
    for (int i = 0; i < 6; ++i)
        line(c.Text3[i].text());
    numberLineByHand(text, c.Combo1.listIndex());
    numberLineByHand(text, c.Combo2.listIndex());
    line(c.sped[0].value() ? "0" : c.sped[1].value() ? "1" : "2");
    line(p.ambemfx().scorporo.value() == forms::CheckBox::Checked ? "1" : "0");
    line(t.Text2[0].text());
    line(t.text3[1].text());
    line(t.text3[2].text());
    for (int r = 1; r <= amb::archives::invoiceRowCount; ++r) {
        const amb::docedit::RigaDoc& l = p.righe()[static_cast<size_t>(r)];
        numberLineByHand(text, l.numart);
        fixedLineByHand(text, l.codice2, 15);
        fixedLineByHand(text, l.codice, 15);
        fixedLineByHand(text, l.descrizione, 60);
        fixedLineByHand(text, l.um, 2);
        numberLineByHand(text, l.sconto1);
        numberLineByHand(text, l.sconto2);
        numberLineByHand(text, l.iva);
        numberLineByHand(text, l.quantita);
        numberLineByHand(text, l.prezzo);
    }
    const std::string bytes = vb::toCp1252(text);
    vb::Err err;
    if (!vb::writeFile(err, path, bytes))
        throw std::runtime_error("cannot write " + path);
    return bytes;
}

// One size: the rows file holds the document's 500 rows (5,015 lines) whatever the count of
// invoices, and a document has no more rows than that.
void BM_RowsFileOf500RowsWritten(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(30000);
    ambemf::Program& p = c.program();
    for (int r = 1; r <= ambemf::righeDocumento; ++r) {
        amb::docedit::RigaDoc& l = p.righe()[static_cast<size_t>(r)];
        l.numart = static_cast<int16_t>(r);
        l.codice = vb::padRight("ART" + std::to_string(r), 15);
        l.descrizione = vb::padRight("Articolo numero " + std::to_string(r), 60);
        l.quantita = 1.5;
        l.prezzo = 12.25;
        l.iva = 1;
    }
    std::string message;
    const std::string path =
        c.companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, 77));
    auto ours = [&] {
        vb::Err err;
        if (!amb::archives::writeInvoiceRows(err, path, ambemf::righeemf(p), vb::WorkName::Own)) {
            message = "Impossibile scrivere il file " + path;
            err.dismiss("said by the benchmark's error");
        }
    };
    const std::string floorPath = c.companyFile("floor_f77");
    ours();
    const std::string floor = rowsFloor(p, floorPath);
    vb::Err err;
    if (!message.empty() || vb::readFile(err, c.companyFile("f77")) != floor || err) {
        state.SkipWithError("the floor's rows file is not the one written");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { rowsFloor(p, floorPath); }, amb::archives::invoiceRowCount);
    if (!message.empty())
        state.SkipWithError(message.c_str());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(c.companyFile("f77")));
}
BENCHMARK(BM_RowsFileOf500RowsWritten)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
