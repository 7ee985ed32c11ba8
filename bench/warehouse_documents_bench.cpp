// The goods issue and the goods receipt: "Conferma" of a rows window of 200 rows, each on its
// own article, posting 200 movements with their article changes (and, for the issue,
// registering the DDT), through the programs' own windows, over 3,000, 10,000 and 30,000
// articles and movements, each beside its floor on a twin company. The receipt at cost's
// floor: under slot 11's lock the 200 movements written in one run, each article read and
// written back under its lock with the stock-at-cost arithmetic on its five members, and the
// slot; the issue's is told at its class.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "bench/stamp_floor.h"
#include "common/docedit/testing/row_fill.h"
#include "common/launch/launch.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/records.h"
#include "sales/ambacq/ambacq.h"
#include "sales/ambacq/ambacqa.h"
#include "sales/ambacq/program.h"
#include "sales/ambbol/ambbol.h"
#include "sales/ambbol/ambbola.h"
#include "sales/ambbol/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecDdt;
using amb::records::RecFattura;
using amb::records::RecMovimento;
using amb::records::RecMovMag;

using amb::records::RecContatore;
using bench::putValue;
using bench::stampsFrom;
using bench::valueOf;

// Also the divisor of the step between articles, in fill() and in the receipt's floor: a company
// with fewer than 200 articles would give a step of 0 and put all rows on article 1.
constexpr int rows = 200;

// One twin's data, the same for a given size. Articles and movements are equal in number, so the
// seeded movements fall one to an article.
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
        // Both archives are built in memory and written in one go, not record by record; the slots
        // below then say how many records count.
        std::string articles, movements;
        for (long n = 1; n <= articleCount; ++n) {
            RecArticolo a;
            a.codice = "A" + std::to_string(n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            // A stock this large against 2 pieces a row keeps the issue's stock question from
            // coming up, though the runs never put the stock back.
            a.disponibile = 1e6;
            a.valoremedio = 2;
            articles += vb::encodeRecord(a);
        }
        for (long n = 1; n <= movementCount; ++n) {
            RecMovMag m;
            m.data = "20240315";
            // The remainder plus 1 stays within 1..articleCount: of 3,000, movement 1 goes to
            // article 2 and movement 3,000 to article 1. The number is stored in 16 bits, so a
            // size above 32,767 would not fit.
            m.articolo = static_cast<int16_t>(1 + n % articleCount);
            m.quantita = 1;
            movements += vb::encodeRecord(m);
        }
        vb::Err err;
        if (!vb::writeFile(err, companyFile("ambrelo.art"), articles) ||
            !vb::writeFile(err, companyFile("ambrelo.mag"), movements))
            throw std::runtime_error("cannot write the company's files");
        // The movements' slot is not set here: resetMovements() must run on a twin before anything
        // is posted to it.
        setCounts({{CounterSlot::Articoli, articleCount}, {CounterSlot::Fornitori, 1}});
    }
    // The launch text of a sale or purchase start on the company: the kind on its launch line.
    std::string saleOrPurchase()
    {
        return amb::launch::moduleArguments(amb::launch::readTokens(install()), 0, 1);
    }
    // Back to 30,000 movements, so that every run posts onto the same archive.
    void resetMovements() const { setCounts({{CounterSlot::MovimentiMagazzino, movementCount}}); }
};

// 200 rows spread over the articles (1, 151, 301 ... of 30,000), 2 pieces at 10.
void fill(amb::docedit::LineEditor& e, long articles)
{
    // Whole division: 3,000 articles give a step of 15, and row 200 falls on article 2986. With a
    // step of at least 1 no article comes twice.
    const long step = articles / rows;
    amb::docedit::testing::fillRows(
        e, rows, [step](int r) { return static_cast<int>(1 + (r - 1) * step); }, 2, 10);
}

// A whole number as the body files print it: its sign place, digits and a blank.
std::string printedWhole(double v)
{
    // 10 gives " 10 " and -3 gives "-3 ". The fraction is cut, not rounded, so only whole values
    // come out right.
    return (v < 0 ? "-" : " ") + std::to_string(static_cast<long>(std::fabs(v))) + " ";
}

// Fills with blanks on the right up to the width; a longer text comes back uncut.
std::string padded(const std::string& s, size_t width)
{
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// A type of its own, so that the issue's twins are not the object the receipt asks
// bench::companyOf for: each benchmark changes stock and slots in its own companies.
struct IssueTwins : bench::Twins<WarehouseCompany>
{
    using Twins::Twins;
};

// The goods issue with its DDT through the goods issue program (ours) on one twin, and its
// floor on the other. The form's rows and the texts ours wrote (the movements' date,
// description and document, the DDT's heading and shipping lines) give the floor its input;
// the floor does what ours does: the DDT number looked for in the register, each row's stock
// read for the stock question, then under slot 7's lock the stamp (the first second from now
// that no issued or received invoice, receipt, movement, journal entry or DDT carries, each
// file read once), under slot 11's the movements' places kept, each article locked, read,
// kept, issued and written back, the movements in one run, under slot 12's the number looked
// for again, the first serial whose body file is not there, the body file and the DDT record,
// slot 12 and then slot 11.
class Issuing
{
public:
    // The twins are held by reference and outlive the desk, so the stock changes of one run are
    // still there for the next.
    explicit Issuing(long size) : twins_(bench::companyOf<IssueTwins>(size))
    {
        // The answer is set before the program starts, so that a confirmation goes through with
        // nobody at the window.
        twins_.ours.host.answerWhenShown("Stampare il documento di trasporto?",
                                         forms::MsgResult::No);
        twins_.ours.start(program_, twins_.ours.saleOrPurchase());
        if (!counters_.open(floorFile("ambrelo.tot")) || !mag_.open(floorFile("ambrelo.mag")) ||
            !art_.open(floorFile("ambrelo.art")) || !bol_.open(floorFile("ambrelo.bol")))
            throw std::runtime_error("cannot open the floor's files");
    }
    std::string floorFile(const std::string& name) const { return twins_.floor.companyFile(name); }

    // Both twins back to their movements and an empty DDT register.
    void reset()
    {
        // Both twins go back together, so open() prepares the floor's run too and the benchmark
        // needs no separate step for it.
        for (WarehouseCompany* c : {&twins_.ours, &twins_.floor}) {
            c->resetMovements();
            // An empty slot also puts the serial back to 0, which makes the next body file b1 and
            // the next DDT record 1; learn() and same() count on both.
            c->setSlot(CounterSlot::DocumentiTrasporto, RecContatore{});
            vb::Err err;
            // A b1 left behind would push the next DDT to b2, as the serial search passes over
            // files that exist.
            if (vb::fileExists(c->companyFile("b1")) && !vb::deleteFile(err, c->companyFile("b1")))
                throw std::runtime_error("cannot remove a DDT body");
        }
    }
    void open()
    {
        reset();
        program_->ambbol().bottone[ambbol::bottoneContinua].click();
        ambbol::Ambbola& w = program_->ambbola();
        fill(w.righe, twins_.ours.articleCount);
        // Copied after the fill, as the floor's input. Row 0 is not used: the rows count from 1.
        rows_ = w.righe.righe;
    }
    void confirm()
    {
        ambbol::Ambbola& w = program_->ambbola();
        w.comando[amb::docedit::righeConferma].click();
        // A window still open means the rows were refused; without the throw a refusal would be
        // timed as a confirmation.
        if (w.visible())
            throw std::runtime_error("the issue was not confirmed");
    }
    // The floor's texts from what ours wrote.
    void learn()
    {
        // Runs after confirm() and before the next open(), which deletes b1 and empties the
        // register.
        vb::Err err;
        vb::Archive<RecMovMag> mag(err);
        vb::Archive<RecDdt> bol(err);
        if (!mag.open(twins_.ours.companyFile("ambrelo.mag")) ||
            !bol.open(twins_.ours.companyFile("ambrelo.bol")))
            throw std::runtime_error("cannot open our files");
        // The first place after the seeded movements, 30,001 at the largest size. The fields the
        // floor doesn't set itself are taken from this record.
        movement_ = mag.get(twins_.ours.movementCount + 1);
        ddt_ = bol.get(1);
        const std::string body = vb::readFile(err, twins_.ours.companyFile("b1"));
        if (err)
            throw std::runtime_error("cannot read our files");
        std::string_view rest = body;
        // Takes the next line off `rest` without its line end. With no line end left it gives what
        // remains and leaves `rest` empty, so further calls give empty lines.
        auto line = [&] {
            const size_t end = rest.find("\r\n");
            const std::string_view l = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
            return std::string(l);
        };
        heading_.clear();
        for (int k = 0; k < amb::archives::ddtHeaderLines; ++k)
            heading_ += line() + "\r\n";
        // The cells of the goods rows are passed over, a line to a cell, because the floor prints
        // them itself from rows_.
        for (int k = 0; k < amb::archives::goodsRowCount * amb::archives::goodsRowCells; ++k)
            line();
        // Whatever follows the rows is kept byte for byte, line ends included.
        trailer_.assign(rest);
    }

    // Needs open() for the rows and learn() for the texts. The locks are taken in the order 7, 11,
    // 12, and slots 7 and 11 stay locked until the method returns, so the stamp and the movements'
    // places stay reserved until the work is written.
    void floor()
    {
        const long articles = bench::slotOf(counters_, CounterSlot::Articoli).count;
        const std::string anno = ddt_.data.substr(0, 4);
        // Reads the register in one run and compares number and year. A cancelled DDT doesn't hold
        // its number, and the same number in another year is no clash.
        const auto numberUsed = [&](long count) {
            const std::string bytes = bol_.file().readRun(1, count);
            if (err_)
                throw std::runtime_error("cannot read the floor's register");
            for (long n = 1; n <= count; ++n) {
                const std::string_view d = bench::recordOf(bytes, n, RecDdt::length);
                if (valueOf<&RecDdt::numero>(d) == ddt_.numero &&
                    valueOf<&RecDdt::eliminato>(d) != 1 && d.substr(2, 4) == anno)
                    return true;
            }
            return false;
        };
        if (numberUsed(bench::slotOf(counters_, CounterSlot::DocumentiTrasporto).count))
            throw std::runtime_error("the DDT number is in use");
        // The stock question: each row's stock against what the rows before it take.
        std::vector<const amb::docedit::RigaDoc*> issued;
        // Adds up what earlier rows take of an article: with 5 in stock and two rows of 3, the
        // first passes and the second finds only 2 left.
        std::unordered_map<long, double> taken;
        for (size_t r = 1; r < rows_.size() && r <= amb::archives::goodsRowCount; ++r) {
            const amb::docedit::RigaDoc& g = rows_[r];
            // Rows without a quantity or with an article number outside the archive post nothing.
            if (g.quantita == 0 || g.numart < 1 || g.numart > articles)
                continue;
            const std::string a = art_.file().read(g.numart);
            // Too little stock is an error here: the floor has no window to ask in, and going on
            // would no longer be the same work as ours.
            if (err_ || valueOf<&RecArticolo::disponibile>(a) - taken[g.numart] < g.quantita)
                throw std::runtime_error("the floor's stock question is asked");
            taken[g.numart] += g.quantita;
            // Pointers into rows_, which must not change while the floor runs.
            issued.push_back(&g);
        }
        // Taken before the stamp lock; the search below only moves up from this moment, so earlier
        // stamps can't collide.
        const double from = vb::dateTimeSerial(vb::Date::systemToday(), vb::TimeOfDay::systemNow());
        // Held beyond the search, until the records carrying the stamp are written; released
        // sooner, another station taking this lock could pick the same second.
        const vb::FileLock stampLock = bench::lockSlot(counters_, CounterSlot::FattureEmesse);
        std::vector<double> stamps;
        const auto slot = [&](CounterSlot s) { return bench::slotOf(counters_, s).count; };
        stampsFrom(floorFile("ambrelo.fte"), RecFattura::length,
                   bench::offsetOf<&RecFattura::marcatempo>(), slot(CounterSlot::FattureEmesse),
                   from, stamps);
        stampsFrom(floorFile("ambrelo.mag"), RecMovMag::length,
                   bench::offsetOf<&RecMovMag::marcatempo>(), slot(CounterSlot::MovimentiMagazzino),
                   from, stamps);
        stampsFrom(floorFile("ambrelo.gio"), RecMovimento::length,
                   bench::offsetOf<&RecMovimento::collegamento>(),
                   slot(CounterSlot::MovimentiContabili), from, stamps);
        stampsFrom(floorFile("ambrelo.bol"), RecDdt::length, bench::offsetOf<&RecDdt::marcatempo>(),
                   slot(CounterSlot::DocumentiTrasporto), from, stamps);
        stampsFrom(floorFile("ambrelo.ftr"), RecFattura::length,
                   bench::offsetOf<&RecFattura::marcatempo>(), slot(CounterSlot::FattureRicevute),
                   from, stamps);
        stampsFrom(floorFile("ambrelo.ric"), RecFattura::length,
                   bench::offsetOf<&RecFattura::marcatempo>(), slot(CounterSlot::RicevuteFiscali),
                   from, stamps);
        // Dates are counted in days, so 1/86400 is one second. If `from` is taken and the second
        // after it is not, the stamp is one second later than now.
        double stamp = from;
        while (std::find(stamps.begin(), stamps.end(), stamp) != stamps.end())
            stamp += 1.0 / 86400;

        const vb::FileLock movedLock = bench::lockSlot(counters_, CounterSlot::MovimentiMagazzino);
        // Read only once the lock is held: a count read earlier could be out of date, and the run
        // would land on another station's movements.
        RecContatore moved = bench::slotOf(counters_, CounterSlot::MovimentiMagazzino);
        const long batch = static_cast<long>(issued.size());
        // The count is a 16-bit number. 30,000 + 200 fits; 32,600 + 200 would not, and is refused
        // before anything is written.
        if (moved.count + batch > 32767)
            throw std::runtime_error("the movements are full");
        // The old bytes of the places about to be overwritten. They serve only as work to be
        // timed, which is why they go to DoNotOptimize at the end.
        const std::string keptMovements = mag_.file().readRun(moved.count + 1, batch);
        std::unordered_map<long, std::string> keptArticles;
        std::string posted;
        for (const amb::docedit::RigaDoc* g : issued) {
            // A copy of the learned movement: only stamp, article, quantity and price differ from
            // row to row.
            RecMovMag m = movement_;
            m.marcatempo = stamp;
            m.articolo = g->numart;
            m.quantita = g->quantita;
            m.prezzo = g->prezzo;
            posted += vb::encodeRecord(m);
            // Locked before the read and released at the end of the turn, so that no other
            // station's change falls between read and write back.
            const vb::FileLock lock = vb::lockRecord(art_, m.articolo);
            std::string a = art_.file().read(m.articolo);
            if (!lock.locked() || err_)
                throw std::runtime_error("cannot read the floor's article");
            // emplace leaves an entry that is already there, so an article met twice would keep
            // its bytes from before the first change.
            keptArticles.emplace(m.articolo, a);
            const double q = m.quantita;
            // Changed in place in the record's bytes, the other members untouched. A row of 2 at
            // 10 takes a stock of 1,000,000 to 999,998.
            putValue<&RecArticolo::disponibile>(a, valueOf<&RecArticolo::disponibile>(a) - q);
            // Only movements that count in the totals add to what was sold: here 2 pieces and 20
            // in value.
            if (m.progressivi == 1) {
                putValue<&RecArticolo::qtavenduta>(a, valueOf<&RecArticolo::qtavenduta>(a) + q);
                putValue<&RecArticolo::importovendite>(a, valueOf<&RecArticolo::importovendite>(a) +
                                                              q * m.prezzo);
            }
            if (!art_.file().writeRun(m.articolo, a))
                throw std::runtime_error("cannot write the floor's article");
        }
        // The new records lie past the slot's count until the slot itself is written, at the very
        // end.
        if (!mag_.file().writeRun(moved.count + 1, posted))
            throw std::runtime_error("cannot write the floor's movements");

        {
            // The block ends this lock before slot 11 is written, so slot 12 is complete and free
            // first.
            const vb::FileLock ddtLock =
                bench::lockSlot(counters_, CounterSlot::DocumentiTrasporto);
            RecContatore d = bench::slotOf(counters_, CounterSlot::DocumentiTrasporto);
            // Looked for again under the lock, since another station may have registered the
            // number after the first look.
            if (d.count >= 32767 || numberUsed(d.count))
                throw std::runtime_error("the DDT cannot be registered");
            // After a reset the serial is 0 and b1 is gone, so b1 is taken. Were b1 and b2 there,
            // the serial would go on to 3.
            float serial = static_cast<float>(d.serial) + 1;
            while (vb::fileExists(floorFile("b" + std::to_string(static_cast<long>(serial)))))
                serial += 1;
            std::string body = heading_;
            for (size_t r = 1; r <= amb::archives::goodsRowCount; ++r) {
                // Rows beyond those in the window are printed as empty ones, so the body always
                // has the same number of row lines, the number learn() passes over.
                const amb::docedit::RigaDoc g =
                    r < rows_.size() ? rows_[r] : amb::docedit::RigaDoc{};
                // The order and widths of these ten cells must match ours exactly: same() compares
                // b1 byte for byte.
                for (const std::string& cell :
                     {printedWhole(g.numart), padded(g.codice2, 15), padded(g.codice, 15),
                      padded(g.descrizione, 60), padded(g.um, 2), printedWhole(g.sconto1),
                      printedWhole(g.sconto2), printedWhole(g.iva), printedWhole(g.quantita),
                      printedWhole(g.prezzo)})
                    body.append(cell).append("\r\n");
            }
            body += trailer_;
            vb::Err err;
            if (!vb::writeFile(err, floorFile("b" + std::to_string(static_cast<long>(serial))),
                               body))
                throw std::runtime_error("cannot write the floor's DDT body");
            // The learned DDT with this run's own stamp and serial; its number stays the one
            // checked above.
            RecDdt stored = ddt_;
            stored.marcatempo = stamp;
            stored.serial = serial;
            if (!bol_.put(d.count + 1, stored))
                throw std::runtime_error("cannot write the floor's register");
            d.count = static_cast<int16_t>(d.count + 1);
            // A lower number doesn't pull the last number back: after 12, registering 7 leaves 12.
            d.lastNumber = std::max(d.lastNumber, ddt_.numero);
            d.serial = serial;
            // Written after the body and the record, so the count never takes in a DDT that is not
            // there yet.
            if (!counters_.put(static_cast<long>(CounterSlot::DocumentiTrasporto), d))
                throw std::runtime_error("cannot write the counters");
        }
        moved.count = static_cast<int16_t>(moved.count + batch);
        // Part of what same() compares: without the mark the two counter files would differ.
        moved.changed = 1;
        if (!counters_.put(static_cast<long>(CounterSlot::MovimentiMagazzino), moved))
            throw std::runtime_error("cannot write the counters");
        benchmark::DoNotOptimize(keptMovements.data());
        benchmark::DoNotOptimize(keptArticles.size());
    }

    // The twins' files alike, the stamps of the movements and the DDT apart (each takes the
    // second it runs in).
    bool same() const
    {
        // Reads a file and zeroes the stamp's 8 bytes in each whole record. Any name but the
        // movements' is taken for the register, so it serves these two files only.
        const auto withoutStamps = [&](const WarehouseCompany& c, const char* name) {
            vb::Err err;
            std::string bytes = vb::readFile(err, c.companyFile(name));
            const bool movements = std::string_view(name) == "ambrelo.mag";
            const int length = movements ? RecMovMag::length : RecDdt::length;
            const size_t at = movements ? bench::offsetOf<&RecMovMag::marcatempo>()
                                        : bench::offsetOf<&RecDdt::marcatempo>();
            for (size_t r = 0; r + static_cast<size_t>(length) <= bytes.size(); r += length)
                std::memset(bytes.data() + r + at, 0, sizeof(double));
            return bytes;
        };
        for (const char* name : {"ambrelo.mag", "ambrelo.bol"})
            if (withoutStamps(twins_.ours, name) != withoutStamps(twins_.floor, name)) {
                std::fprintf(stderr, "%s: the floor's bytes are not ours\n", name);
                return false;
            }
        // These are compared whole.
        return twins_.sameFiles({"ambrelo.art", "ambrelo.tot", "b1"});
    }

private:
    IssueTwins& twins_;
    std::unique_ptr<ambbol::Program> program_;
    // Declared before the archives, which are built on it and report their failures into it;
    // members are built in the order they are declared.
    vb::Err err_;
    vb::Archive<RecContatore> counters_{err_};
    vb::Archive<RecMovMag> mag_{err_};
    vb::Archive<RecArticolo> art_{err_};
    vb::Archive<RecDdt> bol_{err_};
    std::vector<amb::docedit::RigaDoc> rows_;
    RecMovMag movement_;
    RecDdt ddt_;
    std::string heading_, trailer_;
};

// A first run, not timed, proves that the floor leaves the same files as ours; only then are the
// two timed against each other.
void IssueTwoHundredRowsWithDdt(benchmark::State& state)
{
    Issuing desk(state.range(0));
    desk.open();
    desk.confirm();
    desk.learn();
    // No reset in between: open() has already put both twins back, and confirm() touched only
    // ours.
    desk.floor();
    if (!desk.same()) {
        state.SkipWithError("the floor's issue is not ours");
        return;
    }
    // The empty step is the one before the floor, which open() already covers.
    bench::timedBetweenSteps(
        state, [&] { desk.open(); }, [&] { desk.confirm(); }, {}, [&] { desk.floor(); });
    state.counters["rows"] = rows;
    // Read after the timing, which sets ours_ms. The time is spread over the archive's size, not
    // over the 200 rows: 30 ms over 30,000 records is 1 microsecond.
    state.counters["ours_us_per_record"] =
        state.counters["ours_ms"] * 1000 / static_cast<double>(state.range(0));
}
BENCHMARK(IssueTwoHundredRowsWithDdt)->Apply(bench::atThreeSizes)->Iterations(9);

// The receipt at cost through the goods receipt program (ours) on one twin, and its floor on
// the other: the movements ours wrote give the floor the form's texts (date, description,
// document, supplier), the floor builds its own.
class Receiving
{
public:
    explicit Receiving(long size) : twins_(bench::companyOf<bench::Twins<WarehouseCompany>>(size))
    {
        twins_.ours.start(program_, twins_.ours.saleOrPurchase());
        // Loaded before any floor run, as priceScale() reads the rounding from these settings.
        settings_.caricaconfig();
        if (!countersOpen_ || !mag_.open(floorFile("ambrelo.mag")) ||
            !art_.open(floorFile("ambrelo.art")))
            throw std::runtime_error("cannot open the floor's files");
    }
    std::string floorFile(const std::string& name) const { return twins_.floor.companyFile(name); }
    void open()
    {
        // Only our twin goes back here; the floor's has its own reset(), which must run before
        // each floor().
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
        // Read whole, stamp included; the floor writes that stamp unchanged, so same() can compare
        // the movements without blanking anything.
        template_ = mag.get(twins_.ours.movementCount + 1);
        if (err)
            throw std::runtime_error("cannot read our movements");
    }
    void reset() { twins_.floor.resetMovements(); }
    void floor()
    {
        const double scale = priceScale();
        // Adds 0.51, not 0.5, before cutting: at two decimals 10.495 becomes 1049.5 + 0.51 =
        // 1050.01, cut to 1050, so 10.50. The articles' bytes match ours only with the same
        // arithmetic.
        auto round = [&](double p) {
            return scale == 0 ? std::floor(p + 0.51) : std::floor(p * scale + 0.51) / scale;
        };
        const long articles = bench::slotOf(counters_, CounterSlot::Articoli).count;
        // Must give the articles fill() gives, since this floor makes its rows by formula and not
        // from the window; quantity and price below repeat fill()'s as well.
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
            // The stock before the receipt. The average below needs this value, so it is read
            // once, ahead of the changes.
            const double s = valueOf<&RecArticolo::disponibile>(a);
            const double q = m.quantita, p = m.prezzo;
            // With nothing in stock, or less than nothing, there is no old value to average with:
            // the price becomes the average. A price of 0 leaves the average alone.
            if (p != 0 && s <= 0)
                putValue<&RecArticolo::valoremedio>(a, round(p));
            else if (p != 0 && s + q != 0)
                putValue<&RecArticolo::valoremedio>(
                    a, round((s * valueOf<&RecArticolo::valoremedio>(a) + p * q) / (s + q)));
            if (purchase) {
                putValue<&RecArticolo::qtaacquistata>(a,
                                                      valueOf<&RecArticolo::qtaacquistata>(a) + q);
                // The running total is rounded as a whole, not the row's amount before it is
                // added.
                putValue<&RecArticolo::importoacquisti>(
                    a, round(p * q + valueOf<&RecArticolo::importoacquisti>(a)));
                // Goods received without a price keep the last purchase price.
                if (p != 0)
                    putValue<&RecArticolo::prezzoacquisto>(a, round(p));
            }
            putValue<&RecArticolo::disponibile>(a, s + q);
            if (!art_.file().writeRun(m.articolo, a))
                throw std::runtime_error("cannot write the floor's article");
        }
        // Movements first and the slot after them, so the count never covers records still to be
        // written.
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
        // The first setting decides between whole lire and decimals; the number of decimals
        // matters only in the second case, and a value other than 3, 4 or 5 gives two.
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
    // Opened while the members are built, so it must stand after counters_; the constructor's body
    // checks the result.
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
    // Needed before the first floor run, because open() put back only our twin and the floor posts
    // after the count it finds in its slot.
    desk.reset();
    desk.floor();
    if (!desk.same()) {
        state.SkipWithError("the floor's receipt is not ours");
        return;
    }
    // Here the step before the floor is filled in, unlike the issue's.
    bench::timedBetweenSteps(
        state, [&] { desk.open(); }, [&] { desk.confirm(); }, [&] { desk.reset(); },
        [&] { desk.floor(); });
    state.counters["rows"] = rows;
    state.counters["ours_us_per_record"] =
        state.counters["ours_ms"] * 1000 / static_cast<double>(state.range(0));
}
// The number of iterations is fixed, so the stock and averages that pile up on the twins do so
// over the same number of runs at each size.
BENCHMARK(ReceiveTwoHundredRowsAtCost)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
