// The issued-receipt program over 30,000 receipts (one in ten deleted) and 30,000 warehouse
// movements: the register's fill over 3,000, 10,000 and 30,000 receipts beside a floor that
// reads the receipts in runs and the customers once and builds the same cells (checked equal to
// the grid's), the re-sort of the archive by number at the same sizes (each run on a fresh copy
// of the archive) beside a floor that re-sorts it by hand (its archive checked equal to ours),
// and a receipt saved with its stock replaced, whose undo reads every
// movement for the receipt's key.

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
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long receipts = 30000;
constexpr long movements = 30000;
constexpr long customerCount = 50;

class Company
{
public:
    explicit Company(long stored = receipts)
        : root_(
              std::filesystem::temp_directory_path() /
              ("amb_receipts_bench_" + std::to_string(::getpid()) + "_" + std::to_string(stored))),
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
        for (long n = 1; n <= movements; ++n) {
            amb::records::RecMovMag m;
            m.data = "20240115";
            m.marcatempo = static_cast<double>(1 + n % receipts);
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
        count(CounterSlot::MovimentiMagazzino, movements);
        archive_ = readAll("ambrelo.ric");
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

private:
    std::string readAll(const std::string& name) const
    {
        vb::Err err;
        return vb::readFile(err, file(name));
    }
    std::filesystem::path root_;
    vb::Installation install_;
    long count_;
    std::string archive_;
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

// The register's floor: the customers' names read once, the receipts' bytes in runs; of each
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
        bench::FileRuns ric(c_.file("ambrelo.ric"), RecFattura::length);
        cells_.assign(static_cast<size_t>(c_.receiptCount()) * columns, std::string());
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
            row[0] = std::to_string(i);
            row[1] = bench::shownDateByHand(r.dataregistrazione);
            row[2] = vb::trim(r.numero);
            row[3] = bench::shownDateByHand(r.dataemissione);
            if (r.eliminata == 1)
                row[4] = "Ricevuta eliminata";
            else if (r.numcli >= 1 && r.numcli <= customerCount)
                row[4] = names[static_cast<size_t>(r.numcli)];
            if (total != 0)
                row[5] = bench::amountByHand(total, decimals_);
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
    RecFattura r;
    bench::resortByHand(
        c.file("ambrelo.tot"), CounterSlot::RicevuteFiscali, c.file("ambrelo.ric"),
        c.file("floor.$$$"), c.file("floor.ric"), RecFattura::length,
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

void SaveScanningMovementsOf30000(benchmark::State& state)
{
    Company c;
    Running run(c);
    for (auto _ : state) {
        run.program->ambfte().elenco.userClickCell(1, 2);
        run.program->ambftea().bottone[ambrfe::editorSalva].click();
    }
    // Receipt 1's movement (the last one, key 1) was found and cancelled: the saves ran whole.
    if (run.program->files().mag.get(movements).annullato != 1)
        state.SkipWithError("the save did not replace the receipt's movements");
    state.counters["movements"] = movements;
}
BENCHMARK(SaveScanningMovementsOf30000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
