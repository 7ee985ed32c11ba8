// The issued-receipt program over receipts (one in ten deleted) and as many warehouse
// movements: the register's fill over 3,000, 10,000 and 30,000 receipts beside a floor that
// reads the receipts in runs and the customers once and builds the same cells (checked equal to
// the grid's), the re-sort of the archive by number at the same sizes (each run on a fresh copy
// of the archive) beside a floor that re-sorts it by hand (its archive checked equal to ours),
// and, over 3,000, 10,000 and 30,000 receipts and as many movements, a receipt opened and saved
// with its stock replaced (whose undo reads every movement for the receipt's key) beside a floor
// on a twin company that writes the same bytes under the same locks.

#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/launch/launch.h"
#include "common/printing/number_format.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long receipts = 30000;
constexpr long customerCount = 50;

class Company
{
public:
    // `tag` tells apart the folders of two companies of the same size.
    explicit Company(long stored = receipts, const std::string& tag = "")
        : root_(std::filesystem::temp_directory_path() /
                ("amb_receipts_bench_" + std::to_string(::getpid()) + "_" + std::to_string(stored) +
                 tag)),
          install_(root_.string()), count_(stored)
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecCliente> cli(err);
        vb::RandomFile ric(err, amb::records::RecFattura::length);
        vb::RandomFile mag(err, amb::records::RecMovMag::length);
        vb::Archive<amb::records::RecArticolo> art(err);
        if (!tot.open(file("ambrelo.tot")) || !cli.open(file("ambrelo.cli")) ||
            !ric.open(file("ambrelo.ric")) || !mag.open(file("ambrelo.mag")) ||
            !art.open(file("ambrelo.art")))
            throw std::runtime_error("cannot open the archives");
        for (long n = 1; n <= 50; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(n);
            if (!cli.put(n, c))
                throw std::runtime_error("cannot write the customers");
        }
        amb::records::RecArticolo a;
        a.codice = "VITE";
        a.disponibile = 1000000;
        if (!art.put(1, a))
            throw std::runtime_error("cannot write the article");
        std::string bytes;
        for (long n = 1; n <= stored; ++n) {
            amb::records::RecFattura r;
            r.numcli = static_cast<int16_t>(1 + n % 50);
            r.numero = std::to_string((n * 7919) % receipts + 1);
            r.dataregistrazione = "2024" + std::to_string(1001 + n % 300).substr(1);
            r.dataemissione = r.dataregistrazione;
            r.imponibile[0] = 100;
            r.imposta[0] = 22;
            r.marcatempo = static_cast<double>(n);
            r.eliminata = n % 10 == 0 ? 1 : 0;
            bytes += vb::encodeRecord(r);
        }
        if (!ric.writeRun(1, bytes))
            throw std::runtime_error("cannot write the receipts");
        bytes.clear();
        // As many movements as receipts, receipt 1's (key 1) the last.
        for (long n = 1; n <= stored; ++n) {
            amb::records::RecMovMag m;
            m.data = "20240115";
            m.marcatempo = static_cast<double>(1 + n % stored);
            m.articolo = 1;
            m.quantita = 1;
            m.tipo = 1;
            bytes += vb::encodeRecord(m);
        }
        if (!mag.writeRun(1, bytes))
            throw std::runtime_error("cannot write the movements");
        const auto count = [&](CounterSlot slot, long n) {
            amb::records::RecContatore c;
            c.count = static_cast<int16_t>(n);
            if (!tot.write(slot, c))
                throw std::runtime_error("cannot write the counters");
        };
        count(CounterSlot::Clienti, 50);
        count(CounterSlot::Articoli, 1);
        count(CounterSlot::RicevuteFiscali, count_);
        count(CounterSlot::MovimentiMagazzino, stored);
        archive_ = readAll("ambrelo.ric");
        movements_ = readAll("ambrelo.mag");
        articles_ = readAll("ambrelo.art");
    }
    ~Company() { std::filesystem::remove_all(root_); }
    const vb::Installation& install() const { return install_; }
    std::string file(const std::string& name) const { return install_.companyFile(0, name); }
    long receiptCount() const { return count_; }
    // The receipts as they were made (the re-sort opens the archive again).
    void restore() const
    {
        vb::Err err;
        if (!vb::writeFile(err, file("ambrelo.ric"), archive_))
            throw std::runtime_error("cannot restore the archive");
    }

    // The receipts, movements and articles as they were made, written in place so that a
    // program holding them open reads them so.
    void restoreInPlace() const
    {
        bench::writeInPlace(file("ambrelo.ric"), archive_);
        bench::writeInPlace(file("ambrelo.mag"), movements_);
        bench::writeInPlace(file("ambrelo.art"), articles_);
    }

private:
    std::string readAll(const std::string& name) const
    {
        vb::Err err;
        return vb::readFile(err, file(name));
    }
    std::filesystem::path root_;
    vb::Installation install_;
    long count_;
    std::string archive_, movements_, articles_;
};

struct Running
{
    ambtest::HeadlessHost host;
    std::unique_ptr<ambrfe::Program> program;
    explicit Running(const Company& c)
    {
        host.setAutoAcknowledge(true);
        host.answerWhenShown("Confermi il riordino per numero di ricevuta?", forms::MsgResult::Yes);
        host.answerWhenShown("Desideri aggiornare anche gli eventuali movimento di magazzino?",
                             forms::MsgResult::Yes);
        program = std::make_unique<ambrfe::Program>(
            host, c.install(),
            amb::launch::moduleArguments(amb::launch::readTokens(c.install()), 0));
        program->start();
    }
};

// The register's floor: the customers' names read once, the receipts' bytes in runs (into
// memory kept from one fill to the next); of each
// receipt its customer, number, two dates, amounts and deleted mark decoded, the total summed
// in the list's order, and the seven cells the list writes (the stored date out of sight).
class RegisterFloor
{
public:
    RegisterFloor(const Company& c, int decimals) : c_(c), decimals_(decimals) {}

    void fill()
    {
        using amb::records::RecFattura;
        const std::vector<std::string> names = bench::namesByHand(
            c_.file("ambrelo.cli"), customerCount, amb::records::RecCliente::length);
        bench::FileRuns ric(c_.file("ambrelo.ric"), RecFattura::length, run_);
        // The cells of the fill before keep their room: each is written over in place.
        cells_.resize(static_cast<size_t>(c_.receiptCount()) * columns);
        RecFattura r;
        for (long i = 1; i <= c_.receiptCount(); ++i) {
            vb::decodeMembers<RecFattura, &RecFattura::numcli, &RecFattura::numero,
                              &RecFattura::dataregistrazione, &RecFattura::dataemissione,
                              &RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
                              &RecFattura::eliminata>(ric.record(i), r);
            double total = 0;
            for (int k = 0; k < 8; ++k)
                total += r.imponibile[k] + r.imposta[k] + r.esente[k];
            std::string* row = &cells_[static_cast<size_t>(i - 1) * columns];
            bench::numberInto(row[0], i);
            bench::shownDateInto(row[1], r.dataregistrazione);
            row[2].assign(vb::trimView(r.numero));
            bench::shownDateInto(row[3], r.dataemissione);
            if (r.eliminata == 1)
                row[4] = "Ricevuta eliminata";
            else if (r.numcli >= 1 && r.numcli <= customerCount)
                row[4] = names[static_cast<size_t>(r.numcli)];
            else
                row[4].clear();
            if (total != 0)
                bench::amountInto(row[5], total, decimals_);
            else
                row[5].clear();
            row[8] = r.dataregistrazione;
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }
    static constexpr int columns = 9;

private:
    const Company& c_;
    int decimals_;
    std::vector<std::string> cells_;
    std::string run_; // the receipts' runs, kept from one fill to the next
};

struct RegisterCompany
{
    explicit RegisterCompany(long count) : c(count), run(c) {}
    Company c;
    Running run;
};

void ReceiptRegister(benchmark::State& state)
{
    RegisterCompany& r = bench::companyOf<RegisterCompany>(state.range(0));
    ambrfe::Ambfte& list = r.run.program->ambfte();
    RegisterFloor floor(r.c,
                        amb::printing::formimporto(r.run.program->settings(), 1) == "1" ? 0 : 2);
    bench::listAgainstFloor(
        state, [&] { list.bottone[ambrfe::bottoneAggiorna].click(); }, [&] { floor.fill(); },
        [&] {
            return list.rigalista() == r.c.receiptCount() + 1 &&
                   bench::gridShows(list.elenco, floor.cells(), RegisterFloor::columns);
        },
        r.c.receiptCount(), "receipts");
}
BENCHMARK(ReceiptRegister)->Apply(bench::atThreeSizes)->Iterations(9);

// The re-sort's floor: under the lock of the receipts' count the archive read once, the live
// receipts' numbers decoded and sorted with their places, the archive copied whole to a work file
// and read back to check it, the re-sorted archive (the live receipts in order, then the old bytes
// after them) written in one go and the count set; then the register's floor.
void resortFloor(const Company& c, RegisterFloor& list)
{
    using amb::records::RecFattura;
    RecFattura r, deleted;
    deleted.eliminata = 1;
    bench::resortByHand(
        c.file("ambrelo.tot"), CounterSlot::RicevuteFiscali, c.file("ambrelo.ric"),
        c.file("floor.$$$"), c.file("floor.ric"), RecFattura::length, vb::encodeRecord(deleted),
        [&](std::string_view bytes) {
            vb::decodeMembers<RecFattura, &RecFattura::eliminata>(bytes, r);
            return r.eliminata != 1;
        },
        [&](std::string_view bytes) {
            vb::decodeMembers<RecFattura, &RecFattura::numero>(bytes, r);
            return vb::val(r.numero);
        },
        [](amb::records::RecContatore&) {});
    list.fill();
}

void ResortByNumber(benchmark::State& state)
{
    RegisterCompany& r = bench::companyOf<RegisterCompany>(state.range(0));
    const Company& c = r.c;
    ambrfe::Ambfte& list = r.run.program->ambfte();
    RegisterFloor floor(c, amb::printing::formimporto(r.run.program->settings(), 1) == "1" ? 0 : 2);
    const auto prepare = [&] {
        c.restore();
        // The count through the program's own counters file, which stays open.
        if (!r.run.program->files().tot.update(CounterSlot::RicevuteFiscali,
                                               [&](amb::records::RecContatore& k) {
                                                   k.count = static_cast<int16_t>(c.receiptCount());
                                                   return true;
                                               }))
            throw std::runtime_error("cannot restore the count");
    };
    auto ours = [&] { list.riordinaricevute(0); };
    auto byHand = [&] { resortFloor(c, floor); };
    prepare();
    ours();
    const long kept = list.contatore().count;
    vb::Err err;
    const std::string sorted = vb::readFile(err, c.file("ambrelo.ric"));
    prepare();
    byHand();
    // The floor's list is of the archive as it was (restored): its re-sorted archive and count
    // must be ours.
    if (kept != c.receiptCount() - c.receiptCount() / 10 ||
        vb::readFile(err, c.file("floor.ric")) != sorted) {
        state.SkipWithError("the floor's re-sorted archive is not ours");
        return;
    }
    bench::preparedAgainstFloor(state, prepare, ours, prepare, byHand, c.receiptCount());
    state.counters["kept"] = static_cast<double>(list.contatore().count);
}
BENCHMARK(ResortByNumber)->Apply(bench::atThreeSizes)->Iterations(5);

// --- A receipt opened and saved with its stock replaced ---

// The save's floor, under the same locks, its files opened once (as the program holds its
// archives open from its start; the company's files are laid out again in place): the
// receipt's record and its customer read as the editor opens it; the record as the form stores
// it put in place under its lock, read again first; the receipts' slot marked changed under its
// lock; under the movements' slot lock the movements' bytes in runs (into memory kept from one
// save to the next), each of the receipt's own issues in force read again under its lock and
// marked cancelled, its article read again under its lock with the stock given back (the old
// bytes kept); then, when ours lists the register again after the save, its floor.
class SaveFloor
{
public:
    SaveFloor(const Company& c, RegisterFloor& list)
        : list_(list), tot_(err_), ric_(err_, amb::records::RecFattura::length),
          mag_(err_, amb::records::RecMovMag::length),
          art_(err_, amb::records::RecArticolo::length),
          cli_(err_, amb::records::RecCliente::length)
    {
        if (!tot_.open(c.file("ambrelo.tot")) || !ric_.open(c.file("ambrelo.ric")) ||
            !mag_.open(c.file("ambrelo.mag")) || !art_.open(c.file("ambrelo.art")) ||
            !cli_.open(c.file("ambrelo.cli"), vb::Access::Read))
            throw std::runtime_error("cannot open the floor's files");
    }
    // What the form stores (the record ours wrote) and whether the register lists again.
    void set(std::string stored, bool relists)
    {
        stored_ = std::move(stored);
        relists_ = relists;
    }

    void save()
    {
        using amb::records::RecArticolo;
        using amb::records::RecContatore;
        using amb::records::RecFattura;
        using amb::records::RecMovMag;
        using bench::putValue;
        using bench::valueOf;
        vb::Err& err = err_;
        // The opening: the record and its customer.
        const std::string opened = ric_.read(1);
        amb::records::RecCliente customer;
        vb::decodeMembers<amb::records::RecCliente, &amb::records::RecCliente::ragsoc1>(
            cli_.read(valueOf<&RecFattura::numcli>(opened)), customer);
        benchmark::DoNotOptimize(customer.ragsoc1.data());
        if (err)
            throw std::runtime_error("cannot read the receipt");
        const double key = valueOf<&RecFattura::marcatempo>(opened);
        std::vector<std::string> kept;
        {
            const vb::FileLock lock(ric_, 0, RecFattura::length);
            kept.push_back(ric_.read(1));
            if (!lock.locked() || err || !ric_.writeRun(1, stored_))
                throw std::runtime_error("cannot write the floor's receipt");
        }
        {
            const vb::FileLock lock = bench::lockSlot(tot_, CounterSlot::RicevuteFiscali);
            RecContatore slot = bench::slotOf(tot_, CounterSlot::RicevuteFiscali);
            slot.changed = 1;
            if (!tot_.put(static_cast<long>(CounterSlot::RicevuteFiscali), slot))
                throw std::runtime_error("cannot write the counters");
        }
        const auto own = [key](std::string_view m) {
            return m.size() == static_cast<size_t>(RecMovMag::length) &&
                   valueOf<&RecMovMag::marcatempo>(m) == key &&
                   valueOf<&RecMovMag::progressivi>(m) != 99 &&
                   valueOf<&RecMovMag::tipo>(m) ==
                       static_cast<int16_t>(amb::records::TipoMovimento::Scarico) &&
                   valueOf<&RecMovMag::annullato>(m) == 0;
        };
        {
            const vb::FileLock lock = bench::lockSlot(tot_, CounterSlot::MovimentiMagazzino);
            const RecContatore slot = bench::slotOf(tot_, CounterSlot::MovimentiMagazzino);
            bench::FileRuns runs(mag_, RecMovMag::length, runs_);
            for (long n = 1; n <= slot.count; ++n) {
                if (!own(runs.record(n)))
                    continue;
                const vb::FileLock record(mag_, static_cast<long long>(n - 1) * RecMovMag::length,
                                          RecMovMag::length);
                std::string m = mag_.read(n);
                if (!record.locked() || err)
                    throw std::runtime_error("cannot read the floor's movement");
                if (!own(m))
                    continue;
                kept.push_back(m);
                putValue<&RecMovMag::annullato>(m, 1);
                if (!mag_.writeRun(n, m))
                    throw std::runtime_error("cannot write the floor's movement");
                const long a = valueOf<&RecMovMag::articolo>(m);
                if (a <= 0)
                    continue;
                const vb::FileLock article(
                    art_, static_cast<long long>(a - 1) * RecArticolo::length, RecArticolo::length);
                std::string r = art_.read(a);
                if (!article.locked() || err ||
                    r.size() != static_cast<size_t>(RecArticolo::length))
                    throw std::runtime_error("cannot read the floor's article");
                kept.push_back(r);
                const double q = valueOf<&RecMovMag::quantita>(m);
                putValue<&RecArticolo::disponibile>(r, valueOf<&RecArticolo::disponibile>(r) + q);
                if (valueOf<&RecMovMag::progressivi>(m) == 1) {
                    putValue<&RecArticolo::qtavenduta>(r, valueOf<&RecArticolo::qtavenduta>(r) - q);
                    putValue<&RecArticolo::importovendite>(
                        r, valueOf<&RecArticolo::importovendite>(r) -
                               q * valueOf<&RecMovMag::prezzo>(m));
                }
                if (!art_.writeRun(a, r))
                    throw std::runtime_error("cannot write the floor's article");
            }
            if (!tot_.put(static_cast<long>(CounterSlot::MovimentiMagazzino), slot))
                throw std::runtime_error("cannot write the counters");
        }
        benchmark::DoNotOptimize(kept.data());
        if (relists_)
            list_.fill();
    }

private:
    RegisterFloor& list_;
    vb::Err err_;
    vb::Archive<amb::records::RecContatore> tot_;
    vb::RandomFile ric_, mag_, art_, cli_;
    std::string stored_;
    bool relists_ = false;
    std::string runs_; // the movements' runs, kept from one save to the next
};

// Two companies of the same size, ours with the program started.
struct SaveTwins
{
    explicit SaveTwins(long count) : ours(count), floor(count, "_floor"), run(ours) {}
    Company ours, floor;
    Running run;
};

// Receipt 1 opened from the register and saved, the stock of its one movement replaced, over
// 3,000, 10,000 and 30,000 receipts and as many movements, beside the floor on a twin company
// (the receipts, movements and articles laid out again before each run); after one run each the
// two hold the same bytes and the register the floor's cells.
void SaveScanningMovements(benchmark::State& state)
{
    SaveTwins& t = bench::companyOf<SaveTwins>(state.range(0));
    auto& program = *t.run.program;
    RegisterFloor list(t.floor, amb::printing::formimporto(program.settings(), 1) == "1" ? 0 : 2);
    SaveFloor floor(t.floor, list);
    const long count = t.ours.receiptCount();
    auto ours = [&] {
        program.ambfte().elenco.userClickCell(1, 2);
        program.ambftea().bottone[ambrfe::editorSalva].click();
    };
    t.ours.restoreInPlace();
    ours();
    // Receipt 1's movement (the last one, key 1) was found and cancelled: the save ran whole.
    vb::Err err;
    const bool relists = program.aggiornaelenco == 0;
    floor.set(std::string(bench::recordOf(vb::readFile(err, t.ours.file("ambrelo.ric")), 1,
                                          amb::records::RecFattura::length)),
              relists);
    t.floor.restoreInPlace();
    floor.save();
    bool same = program.files().mag.get(count).annullato == 1;
    for (const char* name : {"ambrelo.ric", "ambrelo.mag", "ambrelo.art", "ambrelo.tot"})
        same =
            same && vb::readFile(err, t.ours.file(name)) == vb::readFile(err, t.floor.file(name));
    if (!same || (relists && !bench::gridShows(program.ambfte().elenco, list.cells(),
                                               RegisterFloor::columns))) {
        state.SkipWithError("the floor's saved receipt is not ours");
        return;
    }
    bench::pairedAgainstFloor(
        state, [&] { t.ours.restoreInPlace(); }, ours, [&] { t.floor.restoreInPlace(); },
        [&] { floor.save(); }, count);
    state.counters["movements"] = static_cast<double>(count);
    state.counters["relists"] = relists ? 1 : 0;
}
BENCHMARK(SaveScanningMovements)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
