// The issued-DDT program over 30,000 DDT and 30,000 movements: the register's fill over 3,000,
// 10,000 and 30,000 DDT beside a floor that reads the register in runs and the customers once
// and builds the same cells (checked equal to the grid's), the re-sort of the register (one DDT in
// ten deleted, the numbers out of order) at the same sizes beside a floor that re-sorts it by
// hand (its register checked equal to ours); and over 3,000, 10,000 and 30,000 DDT and as many
// movements the rebuild of a body from the movements of its link and the deletion of a DDT with
// its movements (the list filled again after it), each beside a floor on a twin company whose
// files (and, after the deletion, cells) are checked equal to ours.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/archives/ddt_register.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/records.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecDdt;
using amb::records::RecMovMag;

constexpr long ddtCount = 30000;
constexpr long movementCount = 30000;
constexpr long customerCount = 50;
constexpr double link1 = 45000.5;

class Company
{
public:
    explicit Company(long ddt = ddtCount, long movements = movementCount)
        : ddt_(ddt), movements_(movements)
    {
        company_.putIndexedCustomers(customerCount,
                                     [](long n) { return "CLIENTE " + std::to_string(1000 - n); });
        {
            auto art = company_.archive<amb::records::RecArticolo>("ambrelo.art");
            for (long n = 1; n <= customerCount; ++n) {
                amb::records::RecArticolo a;
                a.codice = "ART" + std::to_string(n);
                a.disponibile = 1000;
                art.put(n, a);
            }
        }
        company_.setCounts({{CounterSlot::Articoli, customerCount}});
        {
            vb::Err err;
            art_ = vb::readFile(err, file("ambrelo.art"));
            if (err)
                throw std::runtime_error("cannot read the articles");
        }
        std::string bol;
        for (long n = 1; n <= ddt; ++n) {
            RecDdt d;
            d.numero = static_cast<int16_t>((n * 7919) % 30011 - 15000);
            d.data = "20240316";
            d.cliente = static_cast<int16_t>(1 + n % customerCount);
            d.serial = static_cast<float>(n);
            d.marcatempo = n == 1 ? link1 : 0;
            d.fatturare = 1;
            d.eliminato = n % 10 == 0 ? 1 : 0;
            bol += vb::encodeRecord(d);
        }
        bol_ = bol;
        std::string mag;
        for (long n = 1; n <= movements; ++n) {
            RecMovMag m;
            m.data = "20240316";
            m.descrizione = "Vendita";
            m.progressivi = 1;
            m.marcatempo = n % 3000 == 0 ? link1 : link1 + static_cast<double>(n);
            m.articolo = static_cast<int16_t>(1 + n % customerCount);
            m.anagrafica = 1;
            m.quantita = 1;
            m.prezzo = 10;
            m.tipo = 1;
            mag += vb::encodeRecord(m);
        }
        mag_ = mag;
        reset();
    }
    // The register, the movements, the articles and their counts as first laid out, and no
    // rebuilt body.
    void reset() const
    {
        amb::records::RecContatore ddt;
        ddt.count = static_cast<int16_t>(ddt_);
        ddt.serial = static_cast<float>(ddt_);
        amb::records::RecContatore movements;
        movements.count = static_cast<int16_t>(movements_);
        // In place, so that a program holding the files open sees them as laid out.
        bench::writeInPlace(file("ambrelo.bol"), bol_);
        bench::writeInPlace(file("ambrelo.mag"), mag_);
        bench::writeInPlace(file("ambrelo.art"), art_);
        std::filesystem::remove(file(rebuiltBody()));
        company_.setSlot(CounterSlot::DocumentiTrasporto, ddt);
        company_.setSlot(CounterSlot::MovimentiMagazzino, movements);
    }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    std::string companyFile(const std::string& name) const { return file(name); }
    long ddt() const { return ddt_; }
    long movements() const { return movements_; }
    // The body file a rebuild after reset() writes: the serial after the slot's.
    std::string rebuiltBody() const { return "b" + std::to_string(ddt_ + 1); }
    ambtest::HeadlessHost& host() { return company_.host; }
    // Starts the program on the company, its messages acknowledged and the deletion confirmed.
    void start(std::unique_ptr<ambble::Program>& program)
    {
        company_.host.answerWhenShown("Confermi l'eliminazione dei DDT?", forms::MsgResult::Yes);
        company_.start(program);
    }

private:
    long ddt_;
    long movements_;
    bench::Company company_;
    std::string bol_;
    std::string mag_;
    std::string art_;
};

struct Running
{
    std::unique_ptr<ambble::Program> program;
    explicit Running(Company& c) { c.start(program); }
    // The DDT of record 1 as the register window's click leaves it.
    void choose()
    {
        program->recordcorrente = 1;
        program->ddtcorrente = program->files().bol.get(1);
    }
};

// The register's floor: the customers' names read once, the register's bytes in runs; of
// each DDT its number, date, type, customer and the three marks of its status decoded, the six
// cells of the list (the stored date and the record number out of sight) and each row's colour
// of the two the list alternates.
class ListFloor
{
public:
    ListFloor(const Company& c, const amb::records::RecGenerale& g)
        : c_(c), even_(static_cast<forms::Color>(static_cast<int32_t>(g.colore1))),
          odd_(static_cast<forms::Color>(static_cast<int32_t>(g.colore2)))
    {
    }

    void fill()
    {
        const std::vector<std::string> names = bench::namesByHand(
            c_.file("ambrelo.cli"), customerCount, amb::records::RecCliente::length);
        bench::FileRuns bol(c_.file("ambrelo.bol"), RecDdt::length);
        // The cells of the fill before keep their room: each is written over in place.
        cells_.resize(static_cast<size_t>(c_.ddt()) * 6);
        colours_.assign(static_cast<size_t>(c_.ddt()), odd_);
        RecDdt d;
        for (long i = 1; i <= c_.ddt(); ++i) {
            const std::string_view bytes = bol.record(i);
            vb::decodeMembers<RecDdt, &RecDdt::numero, &RecDdt::cliente, &RecDdt::fatturare,
                              &RecDdt::fatturato, &RecDdt::eliminato>(bytes, d);
            std::string* row = &cells_[static_cast<size_t>(i - 1) * 6];
            const std::string_view date = bytes.substr(2, 8);
            if (bytes[27] == 'R')
                row[0] = "Estinzione c/deposito";
            else
                bench::numberInto(row[0], d.numero);
            bench::shownDateInto(row[1], date);
            if (d.cliente >= 1 && d.cliente <= customerCount)
                row[2] = names[static_cast<size_t>(d.cliente)];
            else
                row[2].clear();
            row[3] = d.eliminato == 1   ? "Eliminato"
                     : d.fatturato == 1 ? "Fatturato"
                     : d.fatturare == 1 ? "Da fatturare"
                     : d.fatturare == 0 ? "Da non fatturare"
                                        : "Non definito";
            row[4].assign(date);
            bench::numberInto(row[5], i);
            if (i % 2 == 0)
                colours_[static_cast<size_t>(i - 1)] = even_;
        }
        benchmark::DoNotOptimize(cells_.data());
        benchmark::DoNotOptimize(colours_.data());
    }
    // Whether the grid shows the floor's cells in the floor's colours.
    bool matches(const forms::FlexGrid& grid) const
    {
        if (!bench::gridShows(grid, cells_, 6))
            return false;
        for (size_t r = 0; r < colours_.size(); ++r)
            for (int col = 0; col < 6; ++col)
                if (grid.cellBackColorAt(static_cast<int>(r + 1), col) != colours_[r])
                    return false;
        return true;
    }

private:
    const Company& c_;
    forms::Color even_, odd_;
    std::vector<std::string> cells_;
    std::vector<forms::Color> colours_;
};

struct ListCompany
{
    explicit ListCompany(long ddt) : c(ddt), running(c) {}
    Company c;
    Running running;
};

void DdtList(benchmark::State& state)
{
    ListCompany& l = bench::companyOf<ListCompany>(state.range(0));
    ambble::Ambble& list = l.running.program->ambble();
    ListFloor floor(l.c, l.running.program->settings().generale);
    bench::listAgainstFloor(
        state, [&] { list.caricaddt(); }, [&] { floor.fill(); },
        [&] { return list.righepresenti() == l.c.ddt() + 1 && floor.matches(list.elenco); },
        l.c.ddt(), "ddt");
}
BENCHMARK(DdtList)->Apply(bench::atThreeSizes)->Iterations(9);

// The re-sort's floor: as the re-sort leaves the register, by number, the deleted DDT left out
// and the deleted count cleared.
void resortFloor(const Company& c)
{
    RecDdt d, deleted;
    deleted.eliminato = 1;
    bench::resortByHand(
        c.file("ambrelo.tot"), CounterSlot::DocumentiTrasporto, c.file("ambrelo.bol"),
        c.file("floor.$bl"), c.file("floor.bol"), RecDdt::length, vb::encodeRecord(deleted),
        [&](std::string_view bytes) {
            vb::decodeMembers<RecDdt, &RecDdt::eliminato>(bytes, d);
            return d.eliminato != 1;
        },
        [&](std::string_view bytes) {
            vb::decodeMembers<RecDdt, &RecDdt::numero>(bytes, d);
            return static_cast<double>(d.numero);
        },
        [](amb::records::RecContatore& slot) { slot.deleted = 0; });
}

void DdtResort(benchmark::State& state)
{
    const Company& c = bench::companyOf<Company>(state.range(0));
    amb::archives::Resort done;
    auto ours = [&] {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(c.file("ambrelo.tot")))
            throw std::runtime_error("cannot open the counters");
        done = amb::archives::riordinaddt(tot, c.file("ambrelo.bol"), c.file("ambrelo.$bl"));
    };
    auto floor = [&] { resortFloor(c); };
    c.reset();
    ours();
    vb::Err err;
    const std::string sorted = vb::readFile(err, c.file("ambrelo.bol"));
    c.reset();
    floor();
    if (!done || done.kept != c.ddt() - c.ddt() / 10 ||
        vb::readFile(err, c.file("floor.bol")) != sorted) {
        state.SkipWithError("the floor's re-sorted register is not ours");
        return;
    }
    bench::preparedAgainstFloor(
        state, [&] { c.reset(); }, ours, [&] { c.reset(); }, floor, c.ddt());
    if (!done)
        state.SkipWithError("the re-sort failed");
    state.counters["ddt"] = static_cast<double>(c.ddt());
}
BENCHMARK(DdtResort)->Apply(bench::atThreeSizes)->Iterations(5);

// --- The rebuild and the deletion of DDT 1, whose own issues are one movement in 3,000 ---

using bench::offsetOf;
using bench::putValue;
using bench::valueOf;

// Whether a movement's bytes are one of DDT `link`'s own issues in force.
bool ownIssueInForce(std::string_view m, double link)
{
    return m.size() == static_cast<size_t>(RecMovMag::length) &&
           valueOf<&RecMovMag::marcatempo>(m) == link &&
           valueOf<&RecMovMag::progressivi>(m) != amb::archives::tipoPropri &&
           valueOf<&RecMovMag::tipo>(m) ==
               static_cast<int16_t>(amb::records::TipoMovimento::Scarico) &&
           valueOf<&RecMovMag::annullato>(m) == 0;
}

// A number as the body files write it: a sign place, the shortest digits, a blank.
std::string numberByHand(double v)
{
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.15g", std::fabs(v));
    std::string_view t = digits;
    if (t.size() > 1 && t[0] == '0' && t[1] == '.')
        t.remove_prefix(1);
    std::string out(1, v < 0 ? '-' : ' ');
    out.append(t).push_back(' ');
    return out;
}

// A stored text of `size` bytes padded with blanks to `width`.
std::string paddedByHand(std::string_view stored, size_t width)
{
    std::string out(stored.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// A record of `file` written back under its lock as ours writes it back: read again under
// the lock, `change` put over the bytes the file now holds.
template <class Change>
void rewriteUnderLock(vb::RandomFile& file, long n, int length, Change change)
{
    const vb::FileLock lock(file, static_cast<long long>(n - 1) * length, length);
    if (!lock.locked())
        throw std::runtime_error("cannot lock " + file.path());
    std::string bytes = file.read(n);
    if (bytes.size() != static_cast<size_t>(length))
        throw std::runtime_error("cannot read " + file.path());
    change(bytes);
    if (!file.writeRun(n, bytes))
        throw std::runtime_error("cannot write " + file.path());
}

// The rebuild's floor: the movements' bytes in runs, of each the four members that tell one of
// the DDT's own issues, of one that is the article, quantity and price, its article read; the
// body's text by hand (the 10 heading lines, 200 rows of 10 lines); under counters slot 12's
// lock the next serial naming no body, the body written through a work file, the register
// record's serial put over the record read again under its lock, and the slot's serial.
void rebuildFloor(const Company& c, const RecDdt& d)
{
    vb::Err err;
    vb::Archive<amb::records::RecContatore> tot(err);
    vb::RandomFile bol(err, RecDdt::length), art(err, amb::records::RecArticolo::length);
    if (!tot.open(c.file("ambrelo.tot")) || !bol.open(c.file("ambrelo.bol")) ||
        !art.open(c.file("ambrelo.art"), vb::Access::Read))
        throw std::runtime_error("cannot open the floor's files");
    using amb::records::RecArticolo;
    std::string text;
    auto line = [&](std::string_view s) { text.append(s).append("\r\n"); };
    line(numberByHand(d.cliente));
    line(numberByHand(d.numero));
    line(bench::shownDateByHand(d.data));
    for (const char* s : {"", "", "", "", "0", "0", "0"})
        line(s);
    const long count = bench::slotOf(tot, CounterSlot::MovimentiMagazzino).count;
    bench::FileRuns mag(c.file("ambrelo.mag"), RecMovMag::length);
    long rows = 0;
    for (long n = 1; n <= count && rows < 200; ++n) {
        const std::string_view m = mag.record(n);
        if (!ownIssueInForce(m, d.marcatempo))
            continue;
        const int16_t article = valueOf<&RecMovMag::articolo>(m);
        const std::string a = art.read(article);
        if (err)
            throw std::runtime_error("cannot read the articles");
        auto stored = [&](size_t at, size_t size) {
            return std::string_view(a).substr(std::min(at, a.size()), size);
        };
        line(numberByHand(article));
        line("");
        line(paddedByHand(stored(offsetOf<&RecArticolo::codice>(), 15), 15));
        line(paddedByHand(stored(offsetOf<&RecArticolo::descrizione>(), 40), 60));
        line(paddedByHand(stored(offsetOf<&RecArticolo::um>(), 2), 2));
        line(" 0 ");
        line(" 0 ");
        line(numberByHand(a.size() == RecArticolo::length ? valueOf<&RecArticolo::codiceiva>(a)
                                                          : 0));
        line(numberByHand(valueOf<&RecMovMag::quantita>(m)));
        line(numberByHand(valueOf<&RecMovMag::prezzo>(m)));
        ++rows;
    }
    if (rows == 0)
        throw std::runtime_error("the floor found none of the DDT's movements");
    for (long r = rows; r < 200; ++r)
        for (const char* s : {" 0 ", "", "               ",
                              "                                                            ", "  ",
                              " 0 ", " 0 ", " 0 ", " 0 ", " 0 "})
            line(s);

    const vb::FileLock lock = bench::lockSlot(tot, CounterSlot::DocumentiTrasporto);
    amb::records::RecContatore slot = bench::slotOf(tot, CounterSlot::DocumentiTrasporto);
    float serial = slot.serial + 1;
    while (std::filesystem::exists(c.file("b" + std::to_string(static_cast<long>(serial)))))
        serial += 1;
    const std::string body = c.file("b" + std::to_string(static_cast<long>(serial)));
    if (!vb::writeFile(err, body + ".tmp", text) || !vb::renameFile(err, body + ".tmp", body))
        throw std::runtime_error("cannot write " + body);
    rewriteUnderLock(bol, 1, RecDdt::length,
                     [&](std::string& r) { putValue<&RecDdt::serial>(r, serial); });
    slot.serial = serial;
    if (!tot.put(static_cast<long>(CounterSlot::DocumentiTrasporto), slot))
        throw std::runtime_error("cannot write the counters");
}

// The deletion's floor: under counters slot 11's lock the movements' bytes in runs, each of the
// DDT's own issues in force read again under its lock and marked cancelled, its article read
// again under its lock with the issue's stock and sales taken off (the old bytes kept, as ours
// keeps them to put back); the register record's deletion mark put over the record read again
// under its lock, the slot's deletion flag; then the register's list filled again.
void deletionFloor(const Company& c, const RecDdt& d, ListFloor& list)
{
    using amb::records::RecArticolo;
    vb::Err err;
    vb::Archive<amb::records::RecContatore> tot(err);
    vb::RandomFile bol(err, RecDdt::length), art(err, RecArticolo::length),
        mag(err, RecMovMag::length);
    if (!tot.open(c.file("ambrelo.tot")) || !bol.open(c.file("ambrelo.bol")) ||
        !art.open(c.file("ambrelo.art")) || !mag.open(c.file("ambrelo.mag")))
        throw std::runtime_error("cannot open the floor's files");
    std::vector<std::string> kept;
    {
        const vb::FileLock lock = bench::lockSlot(tot, CounterSlot::MovimentiMagazzino);
        amb::records::RecContatore slot = bench::slotOf(tot, CounterSlot::MovimentiMagazzino);
        bench::FileRuns runs(c.file("ambrelo.mag"), RecMovMag::length);
        for (long n = 1; n <= slot.count; ++n) {
            if (!ownIssueInForce(runs.record(n), d.marcatempo))
                continue;
            double q = 0, price = 0;
            int16_t article = 0, progressives = 0;
            rewriteUnderLock(mag, n, RecMovMag::length, [&](std::string& m) {
                kept.push_back(m);
                if (!ownIssueInForce(m, d.marcatempo))
                    return;
                q = valueOf<&RecMovMag::quantita>(m);
                price = valueOf<&RecMovMag::prezzo>(m);
                article = valueOf<&RecMovMag::articolo>(m);
                progressives = valueOf<&RecMovMag::progressivi>(m);
                putValue<&RecMovMag::annullato>(m, 1);
            });
            if (article <= 0)
                continue;
            rewriteUnderLock(art, article, RecArticolo::length, [&](std::string& a) {
                kept.push_back(a);
                putValue<&RecArticolo::disponibile>(a, valueOf<&RecArticolo::disponibile>(a) + q);
                if (progressives == 1) {
                    putValue<&RecArticolo::qtavenduta>(a, valueOf<&RecArticolo::qtavenduta>(a) - q);
                    putValue<&RecArticolo::importovendite>(
                        a, valueOf<&RecArticolo::importovendite>(a) - q * price);
                }
            });
        }
        rewriteUnderLock(bol, 1, RecDdt::length, [&](std::string& r) {
            kept.push_back(r);
            putValue<&RecDdt::eliminato>(r, 1);
        });
        // The record past the count that names the deletion for the next posting to count.
        RecMovMag marker;
        marker.descrizione = "#MOVIMENTI DI DOCUMENTO ELIMINATO#";
        marker.documento = "ambrelo.bol";
        marker.data = "1";
        marker.marcatempo = d.marcatempo;
        marker.anagrafica = 1;
        marker.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
        marker.quantita = static_cast<double>(slot.count + 1);
        marker.annullato = 1;
        std::string bytes;
        vb::encodeRecord(marker, bytes);
        if (!mag.write(slot.count + 1L, bytes))
            throw std::runtime_error("cannot write the movements");
        slot.deleted = 1;
        if (!tot.put(static_cast<long>(CounterSlot::MovimentiMagazzino), slot))
            throw std::runtime_error("cannot write the counters");
    }
    benchmark::DoNotOptimize(kept.data());
    list.fill();
}

// The twin companies of the rebuild and the deletion: `records` DDT and as many movements,
// each with the program started and DDT 1 chosen.
struct DdtCompany
{
    explicit DdtCompany(long records) : c(records, records), running(c) {}
    std::string companyFile(const std::string& name) const { return c.file(name); }
    Company c;
    Running running;
};

void RebuildOfADdt(benchmark::State& state)
{
    auto& twins = bench::companyOf<bench::Twins<DdtCompany>>(state.range(0));
    Company& o = twins.ours.c;
    const std::string rows = "con " + std::to_string(o.movements() / 3000) + " articoli";
    auto before = [&] {
        o.reset();
        twins.ours.running.choose();
    };
    auto ours = [&] { twins.ours.running.program->ambble().ricostruisciddt(); };
    const RecDdt loaded = twins.floor.running.program->files().bol.get(1);
    auto floor = [&] { rebuildFloor(twins.floor.c, loaded); };
    before();
    ours();
    twins.floor.c.reset();
    floor();
    if (o.host().lastMessage().text.find(rows) == std::string::npos ||
        !twins.sameFiles({"ambrelo.bol", "ambrelo.tot", o.rebuiltBody().c_str()})) {
        state.SkipWithError("the floor's rebuilt DDT is not ours");
        return;
    }
    bench::pairedAgainstFloor(
        state, before, ours, [&] { twins.floor.c.reset(); }, floor, o.movements());
    state.counters["movements"] = static_cast<double>(o.movements());
}
BENCHMARK(RebuildOfADdt)->Apply(bench::atThreeSizes)->Iterations(9);

void DeletionOfADdt(benchmark::State& state)
{
    auto& twins = bench::companyOf<bench::Twins<DdtCompany>>(state.range(0));
    Company& o = twins.ours.c;
    ambble::Ambble& window = twins.ours.running.program->ambble();
    auto before = [&] {
        o.reset();
        twins.ours.running.choose();
    };
    auto ours = [&] { window.eliminaddt(); };
    const RecDdt loaded = twins.floor.running.program->files().bol.get(1);
    ListFloor list(twins.floor.c, twins.floor.running.program->settings().generale);
    auto floor = [&] { deletionFloor(twins.floor.c, loaded, list); };
    before();
    ours();
    twins.floor.c.reset();
    floor();
    if (twins.ours.running.program->files().bol.get(1).eliminato != 1 ||
        !twins.sameFiles({"ambrelo.bol", "ambrelo.tot", "ambrelo.mag", "ambrelo.art"}) ||
        window.righepresenti() != o.ddt() + 1 || !list.matches(window.elenco)) {
        state.SkipWithError("the floor's deletion is not ours");
        return;
    }
    bench::pairedAgainstFloor(
        state, before, ours, [&] { twins.floor.c.reset(); }, floor, o.movements());
    state.counters["movements"] = static_cast<double>(o.movements());
}
BENCHMARK(DeletionOfADdt)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
