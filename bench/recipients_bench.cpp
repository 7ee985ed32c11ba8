// The mailing kit's recipient fill over 3,000, 10,000 and 30,000 customers, each beside its
// floor: the walk of the name index with every customer record read once, with no filter and
// with a city filter, and the main window's whole fill into its grid.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/launch/launch.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "kits/ambkmail/ambkmail.h"
#include "kits/ambkmail/program.h"
#include "kits/ambkmail/recipients.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::RecCliente;
using amb::records::RecIndice;

// An installation whose company 000 holds `count` customers in index order, one in three in
// BERGAMO.
class Company : public bench::Company
{
public:
    explicit Company(long count) : customers(count)
    {
        installation().addCompany(0, "AZIENDA");
        {
            auto cli = archive<RecCliente>("ambrelo.cli");
            auto src = archive<RecIndice>("ambrelo.src");
            for (long n = 1; n <= count; ++n) {
                RecCliente r;
                r.ragsoc1 = "CLIENTE " + std::to_string(100000 + n);
                r.indirizzo = "VIA ROMA " + std::to_string(n);
                r.citta = n % 3 == 0 ? "BERGAMO" : "MILANO";
                r.cap = "20100";
                cli.put(n, r);
                src.put(n, RecIndice{r.ragsoc1, static_cast<int16_t>(n)});
            }
        }
        setCounts({{amb::records::CounterSlot::Clienti, count}});
    }
    long customers;
};

// The recipients' floor: the name index's bytes in runs (see FileRuns), each entry's record
// number; the customer of that number from runs of 1,024 records (the index names the
// customers in their own order), both into memory kept from one pass to the next; of a
// customer its deletion flag, its name (not blank: both name bounds are open), with the city
// filter its city's first letters upper-cased (plain ASCII here) against the filter; for one
// that passes the label flag and the block's two names, address, postcode and city decoded
// (they are shown) and the city column made as the row shows it. Nothing less finds and
// shows the recipients.
class RecipientsFloor
{
public:
    explicit RecipientsFloor(Company& c) : c_(c) {}

    void fill(const std::string& city)
    {
        using vb::decodeField;
        using vb::fieldIndex;
        bench::FileRuns src(c_.companyFile("ambrelo.src"), RecIndice::length, srcRuns_);
        bench::FileRuns customers(c_.companyFile("ambrelo.cli"), RecCliente::length, customerRuns_);
        rows_.clear();
        for (long e = 1; e <= c_.customers; ++e) {
            int16_t n;
            std::memcpy(&n, src.record(e).data() + 40, 2);
            if (n <= 0)
                continue;
            const std::string_view c = customers.record(n);
            int16_t deleted;
            std::memcpy(&deleted, c.data() + 750, 2);
            if (deleted != 0 || c.substr(0, 40).find_first_not_of(' ') == std::string_view::npos)
                continue;
            if (!city.empty()) {
                const std::string_view stored = c.substr(120, city.size());
                bool same = stored.size() == city.size();
                for (size_t k = 0; same && k < city.size(); ++k)
                    same = std::toupper(static_cast<unsigned char>(stored[k])) ==
                           static_cast<unsigned char>(city[k]);
                if (!same)
                    continue;
            }
            if (c[631] == '1')
                throw std::runtime_error("the floor lists the first block only");
            ambkmail::Destinatario d;
            d.numero = n;
            d.nome1 = decodeField<RecCliente, fieldIndex<&RecCliente::ragsoc1>()>(c);
            d.nome2 = decodeField<RecCliente, fieldIndex<&RecCliente::ragsoc2>()>(c);
            d.indirizzo = decodeField<RecCliente, fieldIndex<&RecCliente::indirizzo>()>(c);
            const std::string cap = decodeField<RecCliente, fieldIndex<&RecCliente::cap>()>(c);
            std::string town = decodeField<RecCliente, fieldIndex<&RecCliente::citta>()>(c);
            if (vb::val(cap) == 0) {
                d.citta = std::move(town);
            } else {
                for (char ch : cap)
                    if (ch != ' ')
                        d.citta.push_back(ch);
                d.citta += " " + town;
            }
            rows_.push_back(std::move(d));
        }
        benchmark::DoNotOptimize(rows_.data());
    }
    const std::vector<ambkmail::Destinatario>& rows() const { return rows_; }

private:
    Company& c_;
    std::vector<ambkmail::Destinatario> rows_;
    std::string srcRuns_, customerRuns_; // the runs' memory, kept from one pass to the next
};

bool sameRows(const std::vector<ambkmail::Destinatario>& a,
              const std::vector<ambkmail::Destinatario>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].numero != b[k].numero || a[k].nome1 != b[k].nome1 || a[k].nome2 != b[k].nome2 ||
            a[k].indirizzo != b[k].indirizzo || a[k].citta != b[k].citta)
            return false;
    return true;
}

void walk(benchmark::State& state, const ambkmail::Filtri& filtri, const std::string& city)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    vb::Err err;
    vb::Archive<RecCliente> cli(err);
    vb::Archive<RecIndice> src(err);
    cli.open(c.install().companyFile(0, "ambrelo.cli"));
    src.open(c.install().companyFile(0, "ambrelo.src"));
    std::vector<ambkmail::Destinatario> rows;
    std::string illeggibile;
    RecipientsFloor floor(c);
    auto ours = [&] {
        ambkmail::elaboradestinatari(src, cli, c.customers, filtri, 31999, rows, illeggibile);
        benchmark::DoNotOptimize(rows.data());
    };
    ours();
    floor.fill(city);
    if (!illeggibile.empty() || !sameRows(rows, floor.rows())) {
        state.SkipWithError("the floor's recipients are not the walk's");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { floor.fill(city); }, c.customers);
    state.counters["recipients"] = static_cast<double>(rows.size());
}

void RecipientWalkNoFilter(benchmark::State& state)
{
    walk(state, ambkmail::Filtri{}, "");
}
BENCHMARK(RecipientWalkNoFilter)->Apply(bench::atThreeSizes)->Iterations(7);

void RecipientWalkCityFilter(benchmark::State& state)
{
    ambkmail::Filtri f;
    f.citta = "berg";
    walk(state, f, "BERG");
}
BENCHMARK(RecipientWalkCityFilter)->Apply(bench::atThreeSizes)->Iterations(7);

// The main window's refill button: the walk and its rows into the grid (the five cells of
// each and its mark), beside the floor's walk and the same cells.
struct Mailing
{
    explicit Mailing(long count) : c(count)
    {
        c.start(program, amb::launch::kitArguments(amb::launch::readTokens(c.install()), 0),
                ambtest::Messages::Scripted);
    }
    Company c;
    std::unique_ptr<ambkmail::Program> program;
};

void RecipientListFill(benchmark::State& state)
{
    Mailing& m = bench::companyOf<Mailing>(state.range(0));
    auto& w = m.program->ambkmail();
    RecipientsFloor floor(m.c);
    std::vector<std::string> cells;
    auto floorFill = [&] {
        floor.fill("");
        cells.assign(floor.rows().size() * 6, std::string());
        for (size_t k = 0; k < floor.rows().size(); ++k) {
            const ambkmail::Destinatario& d = floor.rows()[k];
            std::string* row = &cells[k * 6];
            row[0] = d.nome1;
            row[1] = d.nome2;
            row[2] = d.indirizzo;
            row[3] = d.citta;
            row[ambkmail::colonnaSegno] = "SI";
            row[ambkmail::colonnaRecord] = std::to_string(d.numero);
        }
        benchmark::DoNotOptimize(cells.data());
    };
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, floorFill,
        [&] { return w.righeUsate() == m.c.customers + 1 && bench::gridShows(w.elenco, cells, 6); },
        m.c.customers, "customers");
}
BENCHMARK(RecipientListFill)->Apply(bench::atThreeSizes)->Iterations(7);

} // namespace
