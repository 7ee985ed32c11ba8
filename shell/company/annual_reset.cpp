#include "shell/company/annual_reset.h"

#include "common/archives/company_use.h"
#include "common/archives/counters_file.h"
#include "common/archives/interrupted_reset.h"
#include "common/archives/invoiced_marks.h"
#include "common/archives/movement_cutoff.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/proforma_lock.h"
#include "common/archives/takings_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/account.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "common/records/takings.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/write_order.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace amb::company {

namespace {

using records::CounterSlot;
using records::RecContatore;

// Document numbers the deletion by number covers.
constexpr long lastNumberedFile = 30000;

// A step that cannot go on: what failed, naming the file.
struct StepFailure
{
    std::string detail;
};

std::string cause(const vb::Err& err)
{
    return err.description().empty() ? std::string("errore di accesso al file")
                                     : err.description();
}

[[noreturn]] void fail(const std::string& path, const vb::Err& err)
{
    throw StepFailure{path + ": " + cause(err)};
}

// A number in a file name: decimal digits without blanks.
std::string nameNumber(double n)
{
    return vb::trim(vb::str(n));
}

// Whether `upperName` is `prefix` + a number from 1 to 30000 written without leading zeros +
// `suffix` (all in capitals).
bool isNumberedName(const std::string& upperName, const std::string& prefix,
                    const std::string& suffix)
{
    if (upperName.size() <= prefix.size() + suffix.size() ||
        upperName.compare(0, prefix.size(), prefix) != 0 ||
        upperName.compare(upperName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string digits =
        upperName.substr(prefix.size(), upperName.size() - prefix.size() - suffix.size());
    if (digits.size() > 5 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return false;
    return std::stol(digits) <= lastNumberedFile;
}

// What a step changes in a counters slot.
struct SlotChange
{
    RecContatore value;  // the slot as read, with the step's changes
    RecContatore before; // the slot as read
    bool count = false;
    bool flags = false; // changed and deletion flags
    bool lastNumber = false;
    bool serial = false;
};

// Records 1 .. count of `file` (of `length` bytes, at `path`) compacted: read in runs, each
// record's bytes given to `stays`; the records that stay move down over those that go and are
// written back in one run, the file not shortened (the records past the new count stay as they
// were). Gives the count of the records gone; a read or write that fails fails the step.
template <class Stays>
long compattarecord(vb::RandomFile& file, vb::Err& err, const std::string& path, int length,
                    long count, Stays&& stays)
{
    constexpr long perRun = 1024;
    const size_t size = static_cast<size_t>(length);
    long gone = 0;
    long firstMoved = 0; // where the moved records start
    std::string moved, run;
    for (long first = 1; first <= count; first += perRun) {
        const long n = std::min(perRun, count - first + 1);
        file.readRun(first, n, run);
        if (err)
            fail(path, err);
        for (long k = 0; k < n; ++k) {
            const size_t at = static_cast<size_t>(k) * size;
            // A record past the end of the file comes as no bytes, one cut short by it as its
            // bytes in the file, as a read of it gives them.
            const std::string_view bytes =
                at < run.size() ? std::string_view(run).substr(at, size) : std::string_view();
            if (!stays(bytes)) {
                ++gone;
                continue;
            }
            if (gone == 0)
                continue; // it stays where it is
            if (moved.empty())
                firstMoved = first + k - gone;
            moved.append(bytes);
        }
    }
    if (!moved.empty() && !file.writeRun(firstMoved, moved))
        fail(path, err);
    return gone;
}

class Reset
{
public:
    Reset(const vb::Installation& install, int company, const ResetRequest& request,
          const std::function<void(const std::string&)>& progress, const vb::FileLock* given)
        : install_(install), company_(company), request_(request), progress_(progress),
          folder_(install.companyFolder(company)), given_(given)
    {
    }

    ResetOutcome run();

private:
    bool ticked(int box) const { return request_.azz[static_cast<size_t>(box)]; }
    const std::string& key(int box) const { return request_.cutoff[static_cast<size_t>(box)]; }
    std::string yy(int box) const { return vb::right(request_.year[static_cast<size_t>(box)], 2); }
    // A file of the company folder, found whatever the case of its name on disk.
    std::string companyPath(const std::string& name) const
    {
        return install_.companyFile(company_, name);
    }

    void begin(const std::string& step)
    {
        step_ = step;
        if (progress_)
            progress_(step);
    }

    // The slot as the reset sees it so far: as read under its lock, which the reset keeps to
    // its end, with the changes of the steps before.
    SlotChange& slot(CounterSlot s);
    // The work file of an archive of the company folder, made from the archive at first use
    // under the archive's lock, which the reset keeps to its end.
    std::string work(const std::string& name);

    // The locks every writer of the archives the ticked steps change takes: the counters slot
    // of each (inserts) and the whole archive (changes of its records), all taken before any is
    // read and kept until the reset ends, so that what another program stores meanwhile waits
    // for the reset, and lands in the archives as the reset left them.
    void lockArchives();
    // Before the steps of the movements (9, 10): what a change of them killed past its count
    // left still to cancel is cancelled in the live archives, as the next writer of counters
    // slot 11 would, since its marker past the count names movements by the places the steps
    // move or write over.
    void finishKilledChanges();
    // The whole file of an archive of the company folder, when it exists; a file renamed into
    // its place is locked before it is.
    void lockArchive(const std::string& path);

    // --- the steps that build work files ---
    void documents(int box, int dateBox, const std::string& step, const std::string& archive,
                   const std::string& secondPart, CounterSlot s,
                   const std::function<void(const records::RecFattura&)>& removed);
    void unmarkRemoved();
    template <class R> void unmarkRemoved(const std::string& archive, CounterSlot s);
    void movements();
    void openingMovements();
    void ddt();
    void createTakings();
    void journal();
    void blocks(int box, const std::string& step, const std::string& archive, CounterSlot s,
                bool quotes, bool deposits);

    // --- after the archives are in place ---
    void commit();
    void rollBack();
    void writeCounters();
    void restoreCounters();
    void deleteCompanions();
    void deleteNumbered(const std::string& step, const std::string& folder,
                        const std::vector<std::pair<std::string, std::string>>& names);
    void deleteNamed(const std::string& step, const std::string& folder,
                     const std::set<std::string>& upperNames);
    void deleteProforma();
    void deleteFile(const std::string& path);
    // The entries of a folder (files only); empty when it cannot be listed.
    std::vector<std::string> filesOf(const std::string& folder);

    const vb::Installation& install_;
    int company_;
    ResetRequest request_;
    const std::function<void(const std::string&)>& progress_;
    const std::string folder_;
    // The caller's hold of the company alone, when it gives one.
    const vb::FileLock* given_;
    std::string step_;

    // The counters file records into totErr_, which therefore outlives it.
    vb::Err totErr_;
    std::optional<archives::CountersFile> tot_;
    // The company alone (archives::companyAlone), and the whole-file locks of the archives, by
    // path, kept to the end.
    std::optional<vb::FileLock> alone_;
    std::map<std::string, vb::FileLock> archiveLocks_;
    std::map<int, SlotChange> slots_;
    std::map<int, RecContatore> written_; // slots updated so far, as they were before

    struct Work
    {
        std::string original;
        std::string work;
        std::string backup;
        bool existed = false;
        bool swapped = false;
    };
    std::vector<Work> works_;

    // --- the journal (interrupted_reset.h), from the work files ready to the reset's end ---
    // Its name in the folder, found by the listing that removes the stale work copies: a
    // journal missing is not looked for again in a folder of many files at each use.
    std::string journalPath() const
    {
        return journal_.empty() ? companyPath(archives::resetJournalName) : journal_;
    }
    std::string journal_;
    // The stale kept copies out of the way, before the journal: a kept copy whose archive is
    // missing is the only copy of that archive and fails the step, naming it.
    void prepareCommit();
    // The journal of this reset: what it asked, its work files, its slots as they were and as
    // they become, its companion files; `forward` says whether an interruption is finished
    // ("avanti") or undone ("indietro"). Written whole in place of the one there.
    [[nodiscard]] bool writeJournal(vb::Err& err, bool forward);
    // The reset an interruption left, finished or undone by its journal before this one reads
    // anything; false, the outcome filled, when it could not be (the journal stays).
    bool finishInterrupted(ResetOutcome& outcome);
    void readJournal(bool& forward);
    // One archive taken to its reset state, or back to the one before, by what is there: each
    // step done again or skipped when done, so that a run cut anywhere can be run again.
    void forwardWork(const Work& w);
    void undoWork(const Work& w);
    // The slot's members the step changes, from `values`, under the slot's lock; `was`, when
    // given, receives the slot as it was.
    bool putSlot(int n, const SlotChange& c, const RecContatore& values, RecContatore* was);
    bool journalWritten_ = false;
    // The work copies the file layer writes a work file or the journal through
    // (".ambrelo.fte.azz.<process>.<random>"), which a reset cut while writing one leaves: no
    // other program writes those files, and the company is held alone.
    void removeStaleWorkCopies();

    // Companion files of the removed documents, in the company folder, by name in capitals.
    std::set<std::string> rowsFiles_;  // issued invoices and fee notes
    std::set<std::string> receiptRows_;
    std::set<std::string> receivedRows_;
    std::set<std::string> ddtBodies_;
    // The stamps, as invoiced marks carry them, of the issued invoices removed.
    std::set<std::string> removedInvoices_;
    // Takings files the creation replaced: the deletion of the same year leaves them.
    std::set<std::string> created_;
    std::vector<std::string> notDeleted_;
    std::vector<std::string> notRestored_;
};

SlotChange& Reset::slot(CounterSlot s)
{
    const int n = static_cast<int>(s);
    auto it = slots_.find(n);
    if (it == slots_.end()) {
        if (!tot_->hold(s))
            fail(companyPath("ambrelo.tot"), totErr_);
        SlotChange c;
        c.value = tot_->read(s);
        if (totErr_)
            fail(companyPath("ambrelo.tot"), totErr_);
        c.before = c.value;
        it = slots_.emplace(n, c).first;
    }
    return it->second;
}

std::string Reset::work(const std::string& name)
{
    const std::string original = companyPath(name);
    for (const Work& w : works_)
        if (w.original == original)
            return w.work;
    lockArchive(original);
    Work w;
    w.original = original;
    w.work = original + ".azz";
    w.backup = original + ".pre";
    w.existed = vb::fileExists(original);
    vb::Err err;
    // A work file left by a reset that was cut off is stale.
    if (vb::fileExists(w.work) || vb::folderExists(w.work))
        if (!vb::deleteFile(err, w.work))
            fail(w.work, err);
    const bool made = w.existed ? vb::copyFile(err, original, w.work)
                                : vb::writeFile(err, w.work, std::string_view{});
    if (!made)
        fail(w.work, err);
    works_.push_back(w);
    return w.work;
}

// Steps 1, 5 and 10: the headers dated before the cut-off leave; the second parts of issued
// and received invoices move with their headers, initialised when they never were.
void Reset::documents(int box, int dateBox, const std::string& step, const std::string& archive,
                      const std::string& secondPart, CounterSlot s,
                      const std::function<void(const records::RecFattura&)>& removed)
{
    if (!ticked(box))
        return;
    begin(step);
    SlotChange& c = slot(s);
    const long count = c.value.count;
    if (count <= 0)
        return;
    vb::Err err;
    vb::RandomFile headers(err, records::RecFattura::length);
    vb::RandomFile seconds(err, records::RecFattura2::length);
    const std::string path = work(archive);
    if (!headers.open(path))
        fail(path, err);
    std::string secondPath;
    if (!secondPart.empty()) {
        secondPath = work(secondPart);
        if (!seconds.open(secondPath))
            fail(secondPath, err);
    }
    long gone = 0;
    for (long i = 1; i <= count; ++i) {
        const std::string bytes = headers.read(i);
        if (err)
            fail(path, err);
        const auto header = vb::decodeRecord<records::RecFattura>(bytes);
        if (header.dataregistrazione < key(dateBox)) {
            ++gone;
            removed(header);
            continue;
        }
        if (!headers.write(i - gone, bytes))
            fail(path, err);
        if (secondPath.empty())
            continue;
        std::string second = seconds.read(i);
        if (err)
            fail(secondPath, err);
        auto r = vb::decodeRecord<records::RecFattura2>(second);
        if (r.marcatore != records::marcatoreFattura2) {
            // The payment part of a record that predates it: amounts 0, dates and codes blank.
            r.marcatore = records::marcatoreFattura2;
            r.imponibile = {};
            r.imposta = {};
            r.esente = {};
            r.scadenza = {};
            r.datapagamento = {};
            r.rata = {};
            r.pagato = {};
            r.ivacompetenza = {};
            r.periodoiva = {};
            r.riserva.clear();
            second = vb::encodeRecord(r);
        }
        if (!seconds.write(i - gone, second))
            fail(secondPath, err);
    }
    c.value.count = static_cast<int16_t>(count - gone);
    c.count = true;
}

// After step 1: a DDT or receipt that stays, marked invoiced by an invoice the step removed,
// stays invoiced with its mark's stamp taken off. A stamp names a counted invoice: one that names
// none is what a lost save leaves, and the checks would ask to bill it again.
void Reset::unmarkRemoved()
{
    if (removedInvoices_.empty())
        return;
    unmarkRemoved<records::RecDdt>("ambrelo.bol", CounterSlot::DocumentiTrasporto);
    unmarkRemoved<records::RecFattura>("ambrelo.ric", CounterSlot::RicevuteFiscali);
}

// Records 1 .. count of the archive as the reset sees it so far, read in runs; a work file is
// made only for an archive with a mark to change, and each such record written there.
template <class R> void Reset::unmarkRemoved(const std::string& archive, CounterSlot s)
{
    const long count = slot(s).value.count;
    const std::string original = companyPath(archive);
    if (count <= 0 || !vb::fileExists(original))
        return;
    std::string path = original;
    for (const Work& w : works_)
        if (w.original == original)
            path = w.work;
    vb::Err err;
    vb::Archive<R> file(err);
    if (!file.open(path, vb::Access::Read))
        fail(path, err);
    std::vector<std::pair<long, R>> changed;
    const bool read = vb::scan(file, 1, count, [&](long n, vb::RecordBytes<R> bytes) {
        if (bytes.empty())
            return;
        R r = bytes.record();
        if (!removedInvoices_.count(archives::marcaDi(r)))
            return;
        archives::senzaMarca(r);
        changed.emplace_back(n, std::move(r));
    });
    if (!read)
        fail(path, err);
    file.close();
    if (changed.empty())
        return;
    const std::string target = work(archive);
    if (!file.open(target))
        fail(target, err);
    for (const auto& [n, r] : changed)
        if (!file.put(n, r))
            fail(target, err);
}

void Reset::movements()
{
    if (!ticked(9))
        return;
    begin("Azzero l'archivio movimenti di magazzino");
    SlotChange& c = slot(CounterSlot::MovimentiMagazzino);
    const long count = c.value.count;
    if (count <= 0)
        return;
    vb::Err err;
    vb::RandomFile file(err, records::RecMovMag::length);
    const std::string path = work("ambrelo.mag");
    if (!file.open(path))
        fail(path, err);
    records::RecMovMag m;
    const long gone =
        compattarecord(file, err, path, records::RecMovMag::length, count, [&](std::string_view b) {
            vb::RecordBytes<records::RecMovMag>(b).into<&records::RecMovMag::data>(m);
            return !(m.data < key(7));
        });
    c.value.count = static_cast<int16_t>(count - gone);
    c.count = true;
    // The invoices registered before the cut-off keep no movement: the checks pass over them.
    archives::segnaMovimentiAzzeratiPrima(c.value, key(7));
    c.serial = true;
}

// Step 12: one load movement dated on the cut-off day carries each article's stock into the
// new period, and the article's initial progressives restart from it. The movements kept from
// the cut-off day on are already in the stock: the opening quantity leaves them out, so that a
// stock recalculation does not count them twice.
void Reset::openingMovements()
{
    if (!ticked(10))
        return;
    begin("Creo i movimenti di apertura di magazzino");
    const long articles = slot(CounterSlot::Articoli).value.count;
    if (articles <= 0)
        return;
    SlotChange& c = slot(CounterSlot::MovimentiMagazzino);
    long count = c.value.count;
    vb::Err err;
    vb::Archive<records::RecArticolo> art(err);
    vb::Archive<records::RecMovMag> mag(err);
    const std::string artPath = work("ambrelo.art");
    const std::string magPath = work("ambrelo.mag");
    if (!art.open(artPath))
        fail(artPath, err);
    if (!mag.open(magPath))
        fail(magPath, err);

    std::vector<double> later(static_cast<size_t>(articles) + 1, 0.0);
    for (long i = 1; i <= count; ++i) {
        const records::RecMovMag m = mag.get(i);
        if (err)
            fail(magPath, err);
        if (m.data < key(7) || m.annullato == 1 || m.articolo < 1 || m.articolo > articles)
            continue;
        const bool load = m.tipo == static_cast<int16_t>(records::TipoMovimento::Carico);
        later[static_cast<size_t>(m.articolo)] += load ? m.quantita : -m.quantita;
    }

    for (long i = 1; i <= articles; ++i) {
        records::RecArticolo a = art.get(i);
        if (err)
            fail(artPath, err);
        const double opening = a.disponibile + a.impegnato - later[static_cast<size_t>(i)];
        if (opening > 0) {
            if (count + 1 > maxArchiveRecords)
                throw StepFailure{magPath + ": l'archivio non può contenere più di " +
                                  std::to_string(maxArchiveRecords) + " movimenti"};
            records::RecMovMag m;
            m.data = key(7);
            m.descrizione = "Riporto inizio anno";
            m.articolo = static_cast<int16_t>(i);
            m.quantita = opening;
            m.prezzo = a.valoremedio;
            m.tipo = static_cast<int16_t>(records::TipoMovimento::Carico);
            ++count;
            if (!mag.put(count, m))
                fail(magPath, err);
        }
        a.qtainiziale = opening;
        a.valoreunitario = a.valoremedio;
        a.qtaacquistata = 0;
        a.qtavenduta = 0;
        a.importoacquisti = 0;
        a.importovendite = 0;
        if (!art.put(i, a))
            fail(artPath, err);
    }
    c.value.count = static_cast<int16_t>(count);
    c.value.changed = 1;
    c.value.deleted = 0;
    c.value.lastNumber = 0;
    c.count = c.flags = c.lastNumber = true;
}

void Reset::ddt()
{
    if (!ticked(11))
        return;
    begin("Azzero l'archivio DDT emessi");
    SlotChange& c = slot(CounterSlot::DocumentiTrasporto);
    const long count = c.value.count;
    if (count <= 0)
        return;
    vb::Err err;
    vb::RandomFile file(err, records::RecDdt::length);
    const std::string path = work("ambrelo.bol");
    if (!file.open(path))
        fail(path, err);
    const double cutoff = vb::val(key(8));
    long gone = 0;
    for (long i = 1; i <= count; ++i) {
        const std::string bytes = file.read(i);
        if (err)
            fail(path, err);
        const auto d = vb::decodeRecord<records::RecDdt>(bytes);
        if (d.eliminato == 1 || vb::val(d.data) < cutoff) {
            ++gone;
            if (ticked(12) && d.serial > 0)
                ddtBodies_.insert(vb::ucase("b" + nameNumber(d.serial)));
            continue;
        }
        if (!file.write(i - gone, bytes))
            fail(path, err);
    }
    c.value.count = static_cast<int16_t>(count - gone);
    c.count = true;
}

// Step 9: the empty files of a takings year. A year the deletion of the same year (ticked too)
// takes away is replaced through its work file with the other archives; the files still
// missing are made at once by the one routine that makes a takings year, which never replaces
// a file another program made meanwhile (with the days it wrote).
void Reset::createTakings()
{
    if (!ticked(7))
        return;
    const std::string& year = request_.year[5];
    begin("Creo l'archivio corrispettivi anno " + year);
    const bool replaced = ticked(6) && request_.year[4] == year;
    const std::string content = records::emptyTakingsYear();
    for (const archives::TakingsKind kind :
         {archives::TakingsKind::ConIva, archives::TakingsKind::SenzaIva}) {
        const std::optional<std::string> name = archives::takingsFileName(year, kind);
        if (!name)
            return; // only a four-digit year names a takings file
        created_.insert(vb::ucase(*name));
        if (!replaced || !vb::fileExists(companyPath(*name)))
            continue;
        const std::string path = work(*name);
        vb::Err err;
        if (!vb::writeFile(err, path, content))
            fail(path, err);
    }
    vb::Err err;
    if (!archives::ensureTakingsYear(err, install_, company_, static_cast<int>(vb::val(year))))
        fail(err.file(), err);
}

void Reset::journal()
{
    if (!ticked(14))
        return;
    begin("Azzero l'archivio movimenti contabili");
    const long accounts = slot(CounterSlot::Conti).value.count;
    SlotChange& c = slot(CounterSlot::MovimentiContabili);
    const long entries = c.value.count;
    if (entries <= 0)
        return;
    vb::Err err;
    vb::RandomFile con(err, records::RecConto::length);
    vb::RandomFile gio(err, records::RecMovimento::length);
    const std::string conPath = work("ambrelo.con");
    const std::string gioPath = work("ambrelo.gio");
    if (!con.open(conPath))
        fail(conPath, err);
    if (!gio.open(gioPath))
        fail(gioPath, err);

    // The chart read in one run: an account past the end of the file is an empty record, one
    // cut short by it its bytes padded with zeros, as a read of each one gives them.
    const size_t accountLength = static_cast<size_t>(records::RecConto::length);
    std::string accountBytes;
    if (accounts > 0 && !con.readRun(1, accounts, accountBytes))
        fail(conPath, err);
    std::vector<records::RecConto> chart;
    chart.reserve(static_cast<size_t>(std::max(accounts, 0L)));
    std::map<double, size_t> byValue; // the first account of each numeric code
    for (long a = 1; a <= accounts; ++a) {
        const size_t at = static_cast<size_t>(a - 1) * accountLength;
        records::RecConto r =
            at < accountBytes.size()
                ? vb::decodeRecord<records::RecConto>(
                      std::string_view(accountBytes).substr(at, accountLength))
                : records::RecConto{};
        r.progdare = 0;
        r.progavere = 0;
        byValue.emplace(vb::val(r.codice), chart.size());
        chart.push_back(std::move(r));
    }
    const long gone = compattarecord(
        gio, err, gioPath, records::RecMovimento::length, entries, [&](std::string_view bytes) {
            const vb::RecordBytes<records::RecMovimento> entry(bytes);
            if (entry.get<&records::RecMovimento::data>() < key(10))
                return false;
            // An annulled entry stays in the journal and adds to no account, as in every book.
            if (!records::movimentoInVigore(entry.get<&records::RecMovimento::annullato>()))
                return true;
            const records::RigheMovimento rows(bytes);
            for (int k = 1; k <= records::righeMovimento; ++k) {
                const records::RigheMovimento::Riga& row = rows.riga(k);
                if (row.importo == 0)
                    continue;
                const auto account = byValue.find(row.codice);
                if (account == byValue.end())
                    continue;
                records::RecConto& to = chart[account->second];
                (row.segno == static_cast<int16_t>(records::Segno::Dare) ? to.progdare
                                                                         : to.progavere) +=
                    row.importo;
            }
            return true;
        });
    // The chart written back in one run, each account as its own write would store it.
    std::string written, account;
    written.reserve(chart.size() * accountLength);
    for (const records::RecConto& r : chart) {
        vb::encodeRecord(r, account);
        written += account;
    }
    if (!written.empty() && !con.writeRun(1, written))
        fail(conPath, err);
    c.value.count = static_cast<int16_t>(entries - gone);
    c.count = true;
}

// Boxes 15, 17, 19, 21 and 22: the documents that stay move down block by block; the slot
// restarts the numbering, also when the archive holds no document.
void Reset::blocks(int box, const std::string& step, const std::string& archive, CounterSlot s,
                   bool quotes, bool deposits)
{
    if (!ticked(box))
        return;
    begin(step);
    SlotChange& c = slot(s);
    const long documents = c.value.count;
    long kept = 0;
    if (documents > 0) {
        vb::Err err;
        vb::RandomFile file(err, records::RecRigaOrd::length);
        const std::string path = work(archive);
        if (!file.open(path))
            fail(path, err);
        auto fulfilled = [&](long d) {
            for (long r = 0; r < records::recordsPerDocument; ++r) {
                const std::string bytes = file.read(records::firstRecordOfDocument(d) + r);
                if (err)
                    fail(path, err);
                const auto row = vb::decodeRecord<records::RecRigaOrd>(bytes);
                if (row.quantita > row.evaso)
                    return false;
            }
            return true;
        };
        for (long d = 1; d <= documents; ++d) {
            const std::string first = file.read(records::firstRecordOfDocument(d));
            if (err)
                fail(path, err);
            bool stays;
            if (quotes) {
                const auto q = vb::decodeRecord<records::RecRigaPrev>(first);
                stays = q.eliminato == 0 && q.evaso == 0;
            } else {
                const auto o = vb::decodeRecord<records::RecRigaOrd>(first);
                stays = o.eliminato == 0 && (!deposits || o.ordineevaso == 0) && !fulfilled(d);
            }
            if (!stays)
                continue;
            ++kept;
            for (long r = 0; r < records::recordsPerDocument; ++r) {
                const std::string bytes = file.read(records::firstRecordOfDocument(d) + r);
                if (err)
                    fail(path, err);
                if (!file.write(records::firstRecordOfDocument(kept) + r, bytes))
                    fail(path, err);
            }
        }
    }
    c.value.count = static_cast<int16_t>(kept);
    c.value.changed = 0;
    c.value.deleted = 0;
    c.value.lastNumber = 0;
    c.count = c.flags = c.lastNumber = true;
}

void Reset::finishKilledChanges()
{
    if (!ticked(9) && !ticked(10))
        return;
    step_ = "Completamento delle modifiche interrotte dei movimenti di magazzino";
    const long count = slot(CounterSlot::MovimentiMagazzino).value.count;
    const std::string magPath = companyPath("ambrelo.mag");
    const std::string artPath = companyPath("ambrelo.art");
    if (!vb::fileExists(magPath))
        return;
    vb::Err err;
    vb::Archive<records::RecMovMag> mag(err);
    vb::Archive<records::RecArticolo> art(err);
    if (!mag.open(magPath))
        fail(magPath, err);
    // Without articles the effects are left to the stock recalculation.
    if (vb::fileExists(artPath) && !art.open(artPath))
        fail(artPath, err);
    std::string failed;
    bool readFailed = false;
    if (!archives::finishKilledChanges(mag, art.isOpen() ? &art : nullptr, count, failed,
                                       readFailed))
        fail(failed, err);
    // The movements cancelled are on the disk before the archives the reset replaces stand on
    // them.
    if (!vb::flushChanges(err))
        fail(err.file().empty() ? magPath : err.file(), err);
}

void Reset::lockArchive(const std::string& path)
{
    if (archiveLocks_.count(path) || !vb::fileExists(path))
        return;
    vb::Err err;
    vb::FileLock lock(err, path, 0, 0, vb::LockMode::Exclusive);
    if (!lock.locked())
        fail(path, err);
    archiveLocks_.emplace(path, std::move(lock));
}

void Reset::lockArchives()
{
    step_ = "Accesso esclusivo agli archivi";
    struct Step
    {
        int box;
        std::vector<const char*> archives;
        std::vector<CounterSlot> slots;
    };
    const Step steps[] = {
        // The DDT and receipts the removed invoices marked keep their marks (unmarkRemoved).
        {0,
         {"ambrelo.fte", "ambrelo.f2e", "ambrelo.bol", "ambrelo.ric"},
         {CounterSlot::FattureEmesse, CounterSlot::RicevuteFiscali,
          CounterSlot::DocumentiTrasporto}},
        {3, {"ambrelo.ric"}, {CounterSlot::RicevuteFiscali}},
        {8, {"ambrelo.ftr", "ambrelo.f2r"}, {CounterSlot::FattureRicevute}},
        {9, {"ambrelo.mag"}, {CounterSlot::MovimentiMagazzino}},
        {10, {"ambrelo.art", "ambrelo.mag"}, {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino}},
        {11, {"ambrelo.bol"}, {CounterSlot::DocumentiTrasporto}},
        {14, {"ambrelo.con", "ambrelo.gio"}, {CounterSlot::Conti, CounterSlot::MovimentiContabili}},
        {15, {"ambrelo.orc"}, {CounterSlot::OrdiniClienti}},
        {17, {"ambrelo.orf"}, {CounterSlot::OrdiniFornitori}},
        {19, {"ambrelo.prv"}, {CounterSlot::Preventivi}},
        {21, {"ambrelo.lav"}, {CounterSlot::ContiLavorazione}},
        {22, {"ambrelo.dep"}, {CounterSlot::ContiDeposito}},
    };
    // Each archive's locks in the order its writers take theirs, so that the reset and a writer
    // never wait on each other crosswise. A warehouse posting or an account insert takes its
    // slot before the records it changes (the movements and articles, the chart), so those
    // slots come first; a journal posting locks its accounts' records before slot 13, so the
    // journal's slot comes last, after the chart and the journal are held whole.
    std::set<int> slots;
    std::set<std::string> names;
    for (const Step& s : steps)
        if (ticked(s.box)) {
            for (CounterSlot c : s.slots)
                slots.insert(static_cast<int>(c));
            names.insert(s.archives.begin(), s.archives.end());
        }
    // A takings year the creation replaces through its work file.
    if (ticked(7) && ticked(6) && request_.year[4] == request_.year[5])
        for (const archives::TakingsKind kind :
             {archives::TakingsKind::ConIva, archives::TakingsKind::SenzaIva})
            if (const auto name = archives::takingsFileName(request_.year[5], kind))
                names.insert(*name);
    const auto hold = [&](int n) {
        if (!tot_->hold(static_cast<CounterSlot>(n)))
            fail(companyPath("ambrelo.tot"), totErr_);
    };
    constexpr int journalSlot = static_cast<int>(CounterSlot::MovimentiContabili);
    for (int n : slots)
        if (n != journalSlot)
            hold(n);
    for (const std::string& name : names)
        lockArchive(companyPath(name));
    if (slots.count(journalSlot))
        hold(journalSlot);
}

void Reset::prepareCommit()
{
    for (const Work& w : works_) {
        vb::Err err;
        if (!vb::fileExists(w.backup) && !vb::folderExists(w.backup))
            continue;
        if (!vb::fileExists(w.original))
            throw StepFailure{w.backup + ": unica copia dell'archivio " + w.original +
                              ", che manca"};
        if (!vb::deleteFile(err, w.backup))
            fail(w.backup, err);
    }
}

void Reset::commit()
{
    step_ = "Sostituzione degli archivi azzerati";
    prepareCommit();
    vb::Err err;
    // The work files reach the disk before the journal that names them, and the journal
    // before the renames that stand on it: after a power cut the journal finds its work files
    // whole, and a name renamed finds its reset archive whole and the journal that finishes or
    // undoes the reset.
    const auto flushed = [&] {
        if (!vb::flushChanges(err))
            fail(err.file().empty() ? companyPath("") : err.file(), err);
    };
    flushed();
    if (!writeJournal(err, true))
        fail(journalPath(), err);
    flushed();
    for (Work& w : works_) {
        // The work file is the archive from now on: locked before it takes its name.
        vb::FileLock next(err, w.work, 0, 0, vb::LockMode::Exclusive);
        if (!next.locked())
            fail(w.work, err);
        // From here on the archive may be part renamed: a failure puts it back by what it finds.
        w.swapped = true;
        forwardWork(w);
        archiveLocks_.insert_or_assign(w.work, std::move(next));
    }
}

void Reset::forwardWork(const Work& w)
{
    vb::Err err;
    if (!vb::fileExists(w.work)) {
        // Renamed into place already; with neither file nothing holds the reset archive.
        if (!vb::fileExists(w.original))
            throw StepFailure{w.original + ": file non trovato"};
        return;
    }
    if (w.existed && vb::fileExists(w.original)) {
        if (vb::fileExists(w.backup) || vb::folderExists(w.backup))
            throw StepFailure{w.backup + ": file già esistente"};
        if (!vb::renameFile(err, w.original, w.backup))
            fail(w.original, err);
    }
    if (!vb::renameFile(err, w.work, w.original))
        fail(w.original, err);
}

void Reset::undoWork(const Work& w)
{
    vb::Err err;
    if (vb::fileExists(w.backup)) {
        // The archive goes back: the reset one is removed and the kept one renamed back. One
        // that cannot go back is told with the copy that holds the archive as it was.
        if (vb::fileExists(w.original) && !vb::deleteFile(err, w.original)) {
            notRestored_.push_back(w.original + ": " + cause(err));
            return;
        }
        if (!vb::renameFile(err, w.backup, w.original)) {
            notRestored_.push_back(w.backup + ": " + cause(err));
            return;
        }
    } else if (!w.existed && !vb::fileExists(w.work) && vb::fileExists(w.original) &&
               !vb::deleteFile(err, w.original)) {
        // An archive the reset made (a takings year) goes.
        notRestored_.push_back(w.original + ": " + cause(err));
        return;
    }
    // A work file left behind is stale: the next reset replaces it.
    if (vb::fileExists(w.work) && !vb::deleteFile(err, w.work))
        notDeleted_.push_back(w.work + ": " + cause(err));
}

void Reset::rollBack()
{
    for (auto w = works_.rbegin(); w != works_.rend(); ++w) {
        vb::Err err;
        if (w->swapped)
            undoWork(*w);
        else if (vb::fileExists(w->work) && !vb::deleteFile(err, w->work))
            notDeleted_.push_back(w->work + ": " + cause(err));
    }
}

bool Reset::putSlot(int n, const SlotChange& c, const RecContatore& values, RecContatore* was)
{
    return tot_->update(static_cast<CounterSlot>(n), [&](RecContatore& r) {
        if (was != nullptr)
            *was = r;
        if (c.count)
            r.count = values.count;
        if (c.flags) {
            r.changed = values.changed;
            r.deleted = values.deleted;
        }
        if (c.lastNumber)
            r.lastNumber = values.lastNumber;
        if (c.serial)
            r.serial = values.serial;
        return true;
    });
}

namespace {

std::string slotValues(const RecContatore& r)
{
    return std::to_string(r.count) + "|" + std::to_string(r.changed) + "|" +
           std::to_string(r.deleted) + "|" + std::to_string(r.lastNumber) + "|" +
           std::to_string(std::bit_cast<uint32_t>(r.serial));
}

std::vector<std::string> fields(const std::string& line, char separator)
{
    std::vector<std::string> out(1);
    for (char c : line)
        if (c == separator)
            out.emplace_back();
        else
            out.back() += c;
    return out;
}

RecContatore slotOf(const std::vector<std::string>& f, size_t at)
{
    RecContatore r;
    r.count = static_cast<int16_t>(std::stoi(f.at(at)));
    r.changed = static_cast<int16_t>(std::stoi(f.at(at + 1)));
    r.deleted = static_cast<int16_t>(std::stoi(f.at(at + 2)));
    r.lastNumber = static_cast<int16_t>(std::stoi(f.at(at + 3)));
    r.serial = std::bit_cast<float>(static_cast<uint32_t>(std::stoul(f.at(at + 4))));
    return r;
}

// Whether the members of the slot that `c` changes hold the same in `a` and `b`.
bool sameSlot(const SlotChange& c, const RecContatore& a, const RecContatore& b)
{
    return (!c.count || a.count == b.count) &&
           (!c.flags || (a.changed == b.changed && a.deleted == b.deleted)) &&
           (!c.lastNumber || a.lastNumber == b.lastNumber) &&
           (!c.serial || std::bit_cast<uint32_t>(a.serial) == std::bit_cast<uint32_t>(b.serial));
}

std::string nameIn(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

} // namespace

bool Reset::writeJournal(vb::Err& err, bool forward)
{
    std::string text = forward ? "avanti\n" : "indietro\n";
    text += "R|";
    for (const bool b : request_.azz)
        text += b ? '1' : '0';
    const auto joined = [](const auto& texts) {
        std::string t;
        for (size_t i = 0; i < texts.size(); ++i)
            t += (i == 0 ? "" : ",") + texts[i];
        return t;
    };
    text += "\nC|" + joined(request_.cutoff) + "\nY|" + joined(request_.year) + "\n";
    for (const Work& w : works_)
        text += "A|" + nameIn(w.original) + "|" + (w.existed ? "1" : "0") + "\n";
    for (const auto& [n, c] : slots_)
        if (c.count || c.flags || c.lastNumber || c.serial)
            text += "S|" + std::to_string(n) + "|" + (c.count ? "1" : "0") +
                    (c.flags ? "1" : "0") + (c.lastNumber ? "1" : "0") + (c.serial ? "1" : "0") +
                    "|" + slotValues(c.value) + "|" + slotValues(c.before) + "\n";
    const std::pair<char, const std::set<std::string>*> sets[] = {
        {'f', &rowsFiles_}, {'r', &receiptRows_}, {'a', &receivedRows_},
        {'b', &ddtBodies_}, {'c', &created_}};
    for (const auto& [kind, names] : sets)
        for (const std::string& name : *names)
            text += std::string("F|") + kind + "|" + name + "\n";
    if (!vb::writeFile(err, journalPath(), text))
        return false;
    journalWritten_ = true;
    return true;
}

void Reset::readJournal(bool& forward)
{
    const std::string path = journalPath();
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    if (err)
        fail(path, err);
    const auto unreadable = [&] { throw StepFailure{path + ": contenuto non valido"}; };
    if (lines.empty() || (lines[0] != "avanti" && lines[0] != "indietro"))
        unreadable();
    forward = lines[0] == "avanti";
    try {
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> f = fields(lines[i], '|');
            if (f[0] == "R" && f.size() == 2 && f[1].size() == request_.azz.size()) {
                for (size_t b = 0; b < request_.azz.size(); ++b)
                    request_.azz[b] = f[1][b] == '1';
            } else if ((f[0] == "C" || f[0] == "Y") && f.size() == 2) {
                const std::vector<std::string> t = fields(f[1], ',');
                const auto into = [&](auto& texts) {
                    if (t.size() != texts.size())
                        unreadable();
                    std::copy(t.begin(), t.end(), texts.begin());
                };
                if (f[0] == "C")
                    into(request_.cutoff);
                else
                    into(request_.year);
            } else if (f[0] == "A" && f.size() == 3 && !f[1].empty()) {
                Work w;
                w.original = companyPath(f[1]);
                w.work = w.original + ".azz";
                w.backup = w.original + ".pre";
                w.existed = f[2] == "1";
                works_.push_back(w);
            } else if (f[0] == "S" && f.size() == 13 && f[2].size() == 4) {
                SlotChange c;
                c.count = f[2][0] == '1';
                c.flags = f[2][1] == '1';
                c.lastNumber = f[2][2] == '1';
                c.serial = f[2][3] == '1';
                c.value = slotOf(f, 3);
                c.before = slotOf(f, 8);
                slots_[std::stoi(f[1])] = c;
            } else if (f[0] == "F" && f.size() == 3 && f[1].size() == 1) {
                std::set<std::string>* into = f[1] == "f"   ? &rowsFiles_
                                              : f[1] == "r" ? &receiptRows_
                                              : f[1] == "a" ? &receivedRows_
                                              : f[1] == "b" ? &ddtBodies_
                                              : f[1] == "c" ? &created_
                                                            : nullptr;
                if (into == nullptr)
                    unreadable();
                into->insert(f[2]);
            } else
                unreadable();
        }
    } catch (const std::logic_error&) {
        unreadable();
    }
}

void Reset::removeStaleWorkCopies()
{
    const std::string journal = std::string(".") + archives::resetJournalName + ".";
    std::string journalName = archives::resetJournalName;
    bool journalSeen = false;
    for (const std::string& name : filesOf(folder_)) {
        const std::string lower = vb::lcase(name);
        if (lower == archives::resetJournalName) {
            // Spelt in any case, as every name of the folder is found; the first in order
            // when there are several.
            if (!journalSeen || name < journalName)
                journalName = name;
            journalSeen = true;
        } else if (!lower.empty() && lower[0] == '.' &&
                   (lower.find(".azz.") != std::string::npos || lower.rfind(journal, 0) == 0)) {
            deleteFile(folder_ + "/" + name);
        }
    }
    journal_ = folder_ + "/" + journalName;
}

bool Reset::finishInterrupted(ResetOutcome& outcome)
{
    if (!vb::fileExists(journalPath()))
        return true;
    begin("Completamento dell'azzeramento interrotto");
    // The interrupted reset's request, files and slots stand in for this one's while it is
    // finished, and this one's come back after.
    const ResetRequest asked = request_;
    try {
        bool forward = true;
        readJournal(forward);
        // Each slot holds what the interrupted reset found or what it wrote: other counts mean
        // the archives changed since (a restore, say), and nothing is done over them.
        for (const auto& [n, c] : slots_) {
            const RecContatore now = tot_->read(static_cast<CounterSlot>(n));
            if (totErr_)
                fail(companyPath("ambrelo.tot"), totErr_);
            if (!sameSlot(c, now, c.before) && !sameSlot(c, now, c.value))
                throw StepFailure{journalPath() +
                                  ": i contatori non sono più quelli dell'azzeramento interrotto"};
        }
        if (forward) {
            for (const Work& w : works_)
                forwardWork(w);
            for (const auto& [n, c] : slots_)
                if (!putSlot(n, c, c.value, nullptr))
                    fail(companyPath("ambrelo.tot"), totErr_);
            for (const Work& w : works_)
                if (w.existed)
                    deleteFile(w.backup);
            deleteCompanions();
        } else {
            for (auto w = works_.rbegin(); w != works_.rend(); ++w)
                undoWork(*w);
            for (const auto& [n, c] : slots_)
                if (!putSlot(n, c, c.before, nullptr))
                    notRestored_.push_back(companyPath("ambrelo.tot") + ": " + cause(totErr_));
            if (!notRestored_.empty())
                throw StepFailure{notRestored_.front()};
        }
        vb::Err err;
        if (!vb::deleteFile(err, journalPath()))
            fail(journalPath(), err);
        outcome.earlier = forward ? "L'azzeramento interrotto in precedenza è stato completato."
                                  : "L'azzeramento interrotto in precedenza è stato annullato.";
    } catch (const StepFailure& f) {
        outcome.step = step_;
        outcome.detail = f.detail;
        outcome.notDeleted = notDeleted_;
        outcome.notRestored = notRestored_;
        return false;
    }
    request_ = asked;
    works_.clear();
    slots_.clear();
    rowsFiles_.clear();
    receiptRows_.clear();
    receivedRows_.clear();
    ddtBodies_.clear();
    created_.clear();
    return true;
}

void Reset::writeCounters()
{
    step_ = "Aggiornamento del file contatori";
    for (const auto& slot : slots_) {
        const int n = slot.first;
        const SlotChange& c = slot.second;
        if (!c.count && !c.flags && !c.lastNumber && !c.serial)
            continue;
        RecContatore before;
        if (!putSlot(n, c, c.value, &before)) {
            // A slot the failed update could not put back may hold the reset's values over the
            // archives that go back: it goes back with the slots written, or is named.
            if (!tot_->slotAsBefore(static_cast<CounterSlot>(n)))
                written_[n] = before;
            fail(companyPath("ambrelo.tot"), totErr_);
        }
        written_[n] = before;
    }
}

void Reset::restoreCounters()
{
    for (const auto& slot : written_) {
        const int n = slot.first;
        const RecContatore& before = slot.second;
        if (!putSlot(n, slots_.at(n), before, nullptr))
            notRestored_.push_back(companyPath("ambrelo.tot") + ": " + cause(totErr_));
    }
}

std::vector<std::string> Reset::filesOf(const std::string& folder)
{
    vb::Err err;
    std::vector<std::string> names = vb::listFolder(err, folder);
    vb::clearIfMissing(err); // no folder: nothing in it to delete
    if (err)
        notDeleted_.push_back(folder + ": " + cause(err));
    return names;
}

void Reset::deleteFile(const std::string& path)
{
    vb::Err err;
    if (vb::deleteFile(err, path))
        return;
    if (vb::fileExists(path))
        notDeleted_.push_back(path + ": " + cause(err));
    else
        err.dismiss("a file already gone needs no deleting");
}

void Reset::deleteNamed(const std::string& step, const std::string& folder,
                        const std::set<std::string>& upperNames)
{
    if (upperNames.empty())
        return;
    begin(step);
    for (const std::string& name : filesOf(folder))
        if (upperNames.count(vb::ucase(name)))
            deleteFile(folder + "/" + name);
}

// Deletes, in `folder`, every file named by a prefix, a number from 1 to 30000 and a suffix
// of `names` (case ignored).
void Reset::deleteNumbered(const std::string& step, const std::string& folder,
                           const std::vector<std::pair<std::string, std::string>>& names)
{
    begin(step);
    std::vector<std::pair<std::string, std::string>> upperNames;
    for (const auto& [prefix, suffix] : names)
        upperNames.emplace_back(vb::ucase(prefix), vb::ucase(suffix));
    for (const std::string& name : filesOf(folder)) {
        const std::string upper = vb::ucase(name);
        for (const auto& [prefix, suffix] : upperNames)
            if (isNumberedName(upper, prefix, suffix)) {
                deleteFile(folder + "/" + name);
                break;
            }
    }
}

// Step 4: the proforma fee notes "fp<customer>.<sequence>" (customers 1 to the count,
// sequences 1 to 99) stored before the cut-off day of their box, each read and deleted under
// its customer's lock (archives::ProformaLock), so that a note stored again meanwhile, with
// today's date, stays.
void Reset::deleteProforma()
{
    begin("Cancello le fatture proforma");
    const std::string totPath = companyPath("ambrelo.tot");
    RecContatore counted;
    if (tot_->read(CounterSlot::Clienti, counted) == vb::ReadStatus::Failed) {
        notDeleted_.push_back(totPath + ": " + cause(totErr_));
        return;
    }
    const long customers = counted.count;
    for (const std::string& name : filesOf(folder_)) {
        const std::string upper = vb::ucase(name);
        const size_t dot = upper.find('.');
        if (upper.size() < 5 || upper.compare(0, 2, "FP") != 0 || dot == std::string::npos)
            continue;
        const std::string customer = upper.substr(2, dot - 2);
        const std::string sequence = upper.substr(dot + 1);
        auto number = [](const std::string& t, long max) -> long {
            if (t.empty() || t.size() > 5 || t[0] == '0' ||
                !std::all_of(t.begin(), t.end(), [](char ch) {
                    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
                }))
                return 0;
            const long n = std::stol(t);
            return n <= max ? n : 0;
        };
        const long c = number(customer, customers);
        if (c == 0 || number(sequence, 99) == 0)
            continue;
        const std::string path = folder_ + "/" + name;
        const archives::ProformaLock lock(install_, company_, c);
        if (!lock.locked()) {
            notDeleted_.push_back(path + ": " + cause(lock.err()));
            continue;
        }
        vb::Err err;
        const std::vector<std::string> lines = vb::readTextFile(err, path);
        vb::clearIfMissing(err); // gone meanwhile: nothing to delete
        if (err) {
            // Its date unknown, the note stays; the person is told it was not deleted.
            notDeleted_.push_back(path + ": " + cause(err));
            continue;
        }
        if (lines.size() < 2)
            continue;
        const std::string& d = lines[1];
        if (vb::mid(d, 7, 4) + vb::mid(d, 4, 2) + vb::mid(d, 1, 2) < key(11))
            deleteFile(path);
    }
}

void Reset::deleteCompanions()
{
    // The PDF settings are read only for a reset that deletes PDF files: a missing settings
    // file is otherwise looked for, whatever the case of its name, in a folder of many files.
    const bool pdfFiles = ticked(2) || ticked(5) || ticked(13) || ticked(16) || ticked(18) ||
                          ticked(20);
    const archives::PdfSettings pdf =
        pdfFiles ? archives::PdfSettings::read(install_, company_) : archives::PdfSettings{};
    auto pdfFolder = [&](archives::PdfKind kind) {
        const std::string f = pdf.folder(kind);
        return f.empty() ? f : install_.resolve(f);
    };
    deleteNamed("Azzero l'archivio fatture emesse", folder_, rowsFiles_);
    if (ticked(1)) {
        const std::string a = ".a" + yy(1);
        deleteNumbered("Cancello i files di ristampa delle fatture emesse", folder_,
                       {{"par", ""}, {"ftr", ""}, {"par", a}, {"ftr", a}});
    }
    if (ticked(2)) {
        const std::string invoices = pdfFolder(archives::PdfKind::FattureEmesse);
        const std::string notes = pdfFolder(archives::PdfKind::Parcelle);
        if (!invoices.empty())
            deleteNumbered("Cancello i files PDF delle fatture emesse", invoices,
                           {{"ftr", ".pdf"}});
        if (!notes.empty())
            deleteNumbered("Cancello i files PDF delle fatture emesse", notes, {{"par", ".pdf"}});
    }
    if (ticked(23))
        deleteProforma();
    deleteNamed("Azzero l'archivio ricevute fiscali emesse", folder_, receiptRows_);
    if (ticked(4)) {
        const std::string a = ".a" + yy(3);
        deleteNumbered("Cancello i files di ristampa delle ricevute fiscali emesse", folder_,
                       {{"ric", ""}, {"rfs", ""}, {"ric", a}, {"rfs", a}});
    }
    if (ticked(5))
        if (const std::string f = pdfFolder(archives::PdfKind::RicevuteFiscali); !f.empty())
            deleteNumbered("Cancello i files PDF delle fatture ricevute fiscali", f,
                           {{"ric", ".pdf"}});
    if (ticked(6)) {
        const std::string& year = request_.year[4];
        std::set<std::string> names;
        for (const char* ext : {".cor", ".crr"})
            if (!created_.count(vb::ucase("amb" + year + ext)))
                names.insert(vb::ucase("amb" + year + ext));
        deleteNamed("Cancello l'archivio corrispettivi anno " + year, folder_, names);
    }
    deleteNamed("Azzero l'archivio fatture ricevute", folder_, receivedRows_);
    deleteNamed("Azzero l'archivio DDT emessi", folder_, ddtBodies_);
    if (ticked(12))
        deleteNumbered("Cancello i files di ristampa dei DDT emessi", folder_,
                       {{"bll", ""}, {"bll", ".a" + yy(9)}});
    if (ticked(13))
        if (const std::string f = pdfFolder(archives::PdfKind::Ddt); !f.empty())
            deleteNumbered("Cancello i files PDF dei DDT", f, {{"bll", ".pdf"}});
    const struct
    {
        int box;
        archives::PdfKind kind;
        const char* step;
        const char* prefix;
    } orderPdfs[] = {
        {16, archives::PdfKind::OrdiniClienti, "Cancello i files PDF degli ordini clienti", "orc"},
        {18, archives::PdfKind::OrdiniFornitori, "Cancello i files PDF degli ordini fornitori",
         "orf"},
        {20, archives::PdfKind::Preventivi, "Cancello i files PDF dei preventivi", "prv"},
    };
    for (const auto& p : orderPdfs)
        if (ticked(p.box))
            if (const std::string f = pdfFolder(p.kind); !f.empty())
                deleteNumbered(p.step, f, {{p.prefix, ".pdf"}});
}

ResetOutcome Reset::run()
{
    ResetOutcome outcome;
    step_ = "Apertura del file contatori";
    const std::string totPath = companyPath("ambrelo.tot");
    try {
        if (!vb::fileExists(totPath))
            throw StepFailure{totPath + ": file non trovato"};
        tot_.emplace(totErr_);
        if (!tot_->open(totPath))
            fail(totPath, totErr_);
        // No other program may hold the archives open: one that did would go on in the files
        // the reset replaces, or at places the compaction moved.
        if (!given_ || !given_->locked()) {
            vb::Err err;
            alone_.emplace(archives::companyAlone(err, totPath));
            if (!alone_->locked()) {
                outcome.companyInUse = err.pendingIs(vb::ErrorCode::PermissionDenied);
                fail(totPath, err);
            }
        }
        removeStaleWorkCopies();
        if (!finishInterrupted(outcome))
            return outcome;
        finishKilledChanges();
        lockArchives();

        documents(0, 0, "Azzero l'archivio fatture emesse", "ambrelo.fte", "ambrelo.f2e",
                  CounterSlot::FattureEmesse, [&](const records::RecFattura& h) {
                      if (ticked(1) && h.link > 0) {
                          rowsFiles_.insert(vb::ucase("f" + nameNumber(h.link)));
                          rowsFiles_.insert(vb::ucase("p" + nameNumber(h.link)));
                      }
                      if (h.marcatempo != 0)
                          removedInvoices_.insert(archives::marcaFattura(h.marcatempo));
                  });
        unmarkRemoved();
        documents(3, 2, "Azzero l'archivio ricevute fiscali emesse", "ambrelo.ric", "",
                  CounterSlot::RicevuteFiscali, [&](const records::RecFattura& h) {
                      if (ticked(4) && h.link > 0)
                          receiptRows_.insert(vb::ucase("r" + nameNumber(h.link)));
                  });
        createTakings();
        documents(8, 6, "Azzero l'archivio fatture ricevute", "ambrelo.ftr", "ambrelo.f2r",
                  CounterSlot::FattureRicevute, [&](const records::RecFattura& h) {
                      receivedRows_.insert(vb::ucase(nameNumber(h.link) + ".ftr"));
                  });
        movements();
        openingMovements();
        ddt();
        journal();
        blocks(15, "Azzero l'archivio ordini clienti", "ambrelo.orc", CounterSlot::OrdiniClienti,
               false, false);
        blocks(17, "Azzero l'archivio ordini fornitori", "ambrelo.orf",
               CounterSlot::OrdiniFornitori, false, false);
        blocks(19, "Azzero l'archivio preventivi emessi", "ambrelo.prv", CounterSlot::Preventivi,
               true, false);
        blocks(21, "Azzero l'archivio del c/lavorazione", "ambrelo.lav",
               CounterSlot::ContiLavorazione, false, false);
        blocks(22, "Azzero l'archivio del c/deposito", "ambrelo.dep", CounterSlot::ContiDeposito,
               false, true);

        commit();
        writeCounters();
    } catch (const StepFailure& f) {
        // Once the journal is there, it says "undo" before anything goes back: a run cut while
        // it goes back is undone at the next start. A journal that cannot say so leaves the
        // reset to be finished then, and nothing is put back.
        vb::Err err;
        if (journalWritten_ && !writeJournal(err, false)) {
            notRestored_.push_back(journalPath() + ": " + cause(err));
        } else {
            restoreCounters();
            rollBack();
            if (journalWritten_ && notRestored_.empty() && !vb::deleteFile(err, journalPath()))
                notDeleted_.push_back(journalPath() + ": " + cause(err));
        }
        outcome.step = step_;
        outcome.detail = f.detail;
        outcome.notDeleted = notDeleted_;
        outcome.notRestored = notRestored_;
        return outcome;
    }

    // The archives and slots are in place: the kept archives go, then the companion files.
    for (const Work& w : works_)
        if (w.existed)
            deleteFile(w.backup);
    deleteCompanions();
    // The journal goes last: a run cut before this is finished at the next start.
    deleteFile(journalPath());
    tot_->close();
    outcome.done = true;
    outcome.notDeleted = notDeleted_;
    return outcome;
}

} // namespace

std::string cutoffKey(const std::string& ddmmyyyy)
{
    const std::string t = vb::trim(ddmmyyyy);
    return vb::mid(t, 7, 4) + vb::mid(t, 4, 2) + vb::mid(t, 1, 2);
}

ResetOutcome azzeraarchivi(const vb::Installation& install, int company,
                           const ResetRequest& request,
                           const std::function<void(const std::string&)>& progress,
                           const vb::FileLock* alone)
{
    Reset reset(install, company, request, progress, alone);
    return reset.run();
}

} // namespace amb::company
