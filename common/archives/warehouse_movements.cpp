#include "common/archives/warehouse_movements.h"

#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/order_row.h"
#include "platform/vb/lock.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/write_order.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace amb::archives {

using records::CounterSlot;
using records::RecArticolo;
using records::RecMovMag;

namespace {

struct OwnSet;
struct Resumed;
bool resume(vb::Archive<RecMovMag>& mag, vb::Archive<RecArticolo>* art, long count, long adding,
            OwnSet* also, Resumed& resumed, std::string& failed, bool& readFailed);

// The movement past the count and past the markers the count takes in, after what a change
// killed after its count left still to cancel (resume()).
MovementPlace insertMovement(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                             vb::Archive<RecArticolo>& art, const RecMovMag& movement,
                             const std::function<bool(std::string& failed)>& alongside);

// Article n read under `lock`, which the caller holds until it has written the article back:
// Failed when the lock is not held or the read failed (`failed` names the file, `readFailed`
// tells a failed read), PastEnd for a record past the end of the file.
vb::ReadStatus readLocked(vb::Archive<RecArticolo>& art, long n, const vb::FileLock& lock,
                          std::string& bytes, std::string& failed, bool* readFailed)
{
    if (!lock.locked()) {
        failed = art.path();
        return vb::ReadStatus::Failed;
    }
    // A record that cannot be read is never written back from the empty one the read gave.
    const vb::ReadStatus read = art.file().read(n, bytes);
    if (read == vb::ReadStatus::Failed) {
        failed = art.path();
        if (readFailed)
            *readFailed = true;
    }
    return read;
}

} // namespace

bool changeArticle(vb::Archive<RecArticolo>& art, long n,
                   const std::function<void(RecArticolo&)>& change, std::string& failed,
                   WriteGuard* guard, bool* readFailed)
{
    const vb::FileLock lock = vb::lockRecord(art, n);
    std::string bytes;
    const vb::ReadStatus read = readLocked(art, n, lock, bytes, failed, readFailed);
    if (read == vb::ReadStatus::Failed)
        return false;
    if (read == vb::ReadStatus::PastEnd)
        return true;
    RecArticolo article = vb::decodeRecord<RecArticolo>(bytes);
    // Kept as read under the lock, not read once more.
    if (guard)
        guard->keepRead(art, n, std::move(bytes), true);
    change(article);
    if (!art.put(n, article)) {
        failed = art.path();
        return false;
    }
    return true;
}

namespace {

// Article n read again under its lock, changed by `change` and written back, with the failures
// of changeArticle(), but of its bytes only the figures the stock rules read and change
// (effettoMovimento(), costoAcquisto(), changeStock()) are decoded, and put back into the
// bytes as read: the record written is the one read with those figures changed, what a whole
// decode and encode gives (every field's bytes come back as they were), without its texts
// converted twice. `bytes` is the caller's room for the record, kept from one article to the
// next.
template <class Change>
bool changeFigures(vb::Archive<RecArticolo>& art, long n, const Change& change,
                   std::string& bytes, std::string& failed, WriteGuard* guard, bool* readFailed)
{
    const vb::FileLock lock = vb::lockRecord(art, n);
    const vb::ReadStatus read = readLocked(art, n, lock, bytes, failed, readFailed);
    if (read == vb::ReadStatus::Failed)
        return false;
    if (read == vb::ReadStatus::PastEnd)
        return true;
    RecArticolo article;
    vb::decodeMembers<RecArticolo, &RecArticolo::disponibile, &RecArticolo::valoremedio,
                      &RecArticolo::prezzoacquisto, &RecArticolo::qtaacquistata,
                      &RecArticolo::importoacquisti, &RecArticolo::qtavenduta,
                      &RecArticolo::importovendite>(bytes, article);
    // Kept as read under the lock, not read once more.
    if (guard)
        guard->keepRead(art, n, bytes, true);
    change(article);
    vb::encodeMembers<RecArticolo, &RecArticolo::disponibile, &RecArticolo::valoremedio,
                      &RecArticolo::prezzoacquisto, &RecArticolo::qtaacquistata,
                      &RecArticolo::importoacquisti, &RecArticolo::qtavenduta,
                      &RecArticolo::importovendite>(article, bytes);
    if (!art.file().write(n, bytes)) {
        failed = art.path();
        return false;
    }
    return true;
}

} // namespace

bool movementsFit(CountersFile& tot, long more)
{
    const std::optional<long> count = slotCount(tot, CounterSlot::MovimentiMagazzino);
    if (!count) {
        // Told by the insert, which reads the count again under its lock.
        tot.err().dismiss("a check made again under the slot's lock, which says its failure");
        return true;
    }
    return *count + more <= maxCount;
}

MovementPlace addMovement(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                          vb::Archive<RecArticolo>& art, const RecMovMag& movement)
{
    return insertMovement(tot, mag, art, movement, {});
}

double importoVendita(double quantita, double prezzo)
{
    return quantita * prezzo;
}

MovementPlace addIssue(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                       vb::Archive<RecArticolo>& art, const RecMovMag& movement)
{
    bool readFailed = false;
    MovementPlace place = insertMovement(tot, mag, art, movement, [&](std::string& failed) {
        return changeStock(art, movement.articolo, -movement.quantita, movement.quantita,
                           importoVendita(movement.quantita, movement.prezzo), failed, nullptr,
                           &readFailed);
    });
    place.readFailed = place.readFailed || readFailed;
    return place;
}

MovementPlace addStockMovement(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                               vb::Archive<RecArticolo>& art, const RecMovMag& movement)
{
    bool readFailed = false;
    const double sign =
        movement.tipo == static_cast<int16_t>(records::TipoMovimento::Carico) ? 1 : -1;
    MovementPlace place = insertMovement(tot, mag, art, movement, [&](std::string& failed) {
        return changeStock(art, movement.articolo, sign * movement.quantita, 0, 0, failed, nullptr,
                           &readFailed);
    });
    place.readFailed = place.readFailed || readFailed;
    return place;
}

bool changeStock(vb::Archive<RecArticolo>& art, long n, double stock, double sold, double value,
                 std::string& failed, WriteGuard* guard, bool* readFailed)
{
    std::string bytes;
    return changeFigures(
        art, n,
        [&](RecArticolo& article) {
            article.disponibile += stock;
            article.qtavenduta += sold;
            article.importovendite += value;
        },
        bytes, failed, guard, readFailed);
}

void effettoMovimento(RecArticolo& a, const RecMovMag& m, int sign)
{
    const double q = m.quantita;
    if (m.tipo == static_cast<int16_t>(records::TipoMovimento::Carico)) {
        a.disponibile += sign * q;
        if (m.progressivi == 1) {
            a.qtaacquistata += sign * q;
            a.importoacquisti += sign * (q * m.prezzo);
        }
        return;
    }
    a.disponibile -= sign * q;
    if (m.progressivi == 1) {
        a.qtavenduta += sign * q;
        a.importovendite += sign * importoVendita(q, m.prezzo);
    }
}

RigaOrdinata rigaordinata(long articolo, double quantita, double evaso, bool impegnati,
                          long articoli, bool fornitori)
{
    if (quantita == 0 || articolo < 1 || articolo > articoli)
        return {};
    return {articolo, quantita - evaso, impegnati && !fornitori, fornitori};
}

void muoviordinato(RecArticolo& a, const RigaOrdinata& r, bool rilascio)
{
    if (r.articolo < 1 || !(r.aperto > 0))
        return;
    if (r.fornitori) {
        a.ordinatofornitori += rilascio ? -r.aperto : r.aperto;
        return;
    }
    a.ordinatoclienti += rilascio ? -r.aperto : r.aperto;
    if (!r.impegnati)
        return;
    const double x = std::max(0.0, std::min(r.aperto, rilascio ? a.impegnato : a.disponibile));
    a.disponibile += rilascio ? x : -x;
    a.impegnato += rilascio ? -x : x;
}

void muoviarticolo(RecArticolo& a, long n, const std::vector<CambioRiga>& righe)
{
    for (const CambioRiga& c : righe) {
        if (c.prima.articolo == n)
            muoviordinato(a, c.prima, true);
        if (c.dopo.articolo == n)
            muoviordinato(a, c.dopo, false);
    }
}

bool impegnaordine(vb::Archive<RecArticolo>& art, const std::vector<CambioRiga>& righe,
                   WriteGuard& guard, std::string& failed, bool standsOnWritten)
{
    std::vector<long> articoli;
    for (const CambioRiga& c : righe)
        for (const long n : {c.prima.articolo, c.dopo.articolo})
            if (n > 0 && std::find(articoli.begin(), articoli.end(), n) == articoli.end())
                articoli.push_back(n);
    // Of each article read under its lock only the four quantities an order moves are decoded,
    // and put back into its bytes as read: the record written is the one read, those changed.
    RecArticolo a;
    std::string bytes;
    for (const long n : articoli) {
        vb::FileLock lock = vb::lockRecord(art, n);
        const vb::ReadStatus read =
            lock.locked() ? art.file().read(n, bytes) : vb::ReadStatus::Failed;
        if (read == vb::ReadStatus::Failed) {
            failed = art.path();
            return false;
        }
        if (read == vb::ReadStatus::PastEnd)
            continue;
        vb::decodeMembers<RecArticolo, &RecArticolo::ordinatoclienti, &RecArticolo::disponibile,
                          &RecArticolo::impegnato, &RecArticolo::ordinatofornitori>(bytes, a);
        const double ordinatoclienti = a.ordinatoclienti, disponibile = a.disponibile,
                     impegnato = a.impegnato, ordinatofornitori = a.ordinatofornitori;
        muoviarticolo(a, n, righe);
        if (a.ordinatoclienti == ordinatoclienti && a.disponibile == disponibile &&
            a.impegnato == impegnato && a.ordinatofornitori == ordinatofornitori)
            continue;
        // Kept as read just now under the lock held until the write: not read again.
        guard.keepRead(art, n, bytes, true);
        vb::encodeMembers<RecArticolo, &RecArticolo::ordinatoclienti, &RecArticolo::disponibile,
                          &RecArticolo::impegnato, &RecArticolo::ordinatofornitori>(a, bytes);
        if (std::exchange(standsOnWritten, false) && !vb::flushChanges(art.file().err())) {
            failed = art.file().err().file();
            return false;
        }
        if (!art.file().write(n, bytes)) {
            failed = art.path();
            return false;
        }
    }
    return true;
}

} // namespace amb::archives

namespace amb::archives {

// A change of a document's movements that replaces some in force (its own, cancelOwn) is made in
// an order a crash cannot turn into a document with none: the new movements go past the count,
// then what goes with them (alongside), then the marker of the replacement past them, then the
// count that makes the new ones count, and only then the old ones are cancelled. Killed before
// the count, the old movements are still those in force; killed after it, the marker stands just
// past the count, where the next writer of the slot (changeMovements, addMovement and the others
// through insertMovement) finds it and cancels what the killed change had still to cancel
// (resume()). A change that adds nothing arms its marker by writing it; one that adds nothing
// and cancels a single movement writes none, its one cancellation being already all or nothing
// (the articles follow from the movements at the stock recalculation). The marker is a
// record no reader takes: past the count, and marked cancelled. Once the replacement is whole
// it stays there: the next writer of the slot does again what it names (nothing, then) and
// counts it, so that it is never written over before the cancellations are on the disk, and
// no change waits for the movements file more than once; once counted it is written over by a
// cancelled movement of its document with no quantity.
//
// A deletion that marks its document deleted with its movements (`deletes`) cannot wait for a
// count: the mark is the one write that makes the document deleted. Its marker goes first, armed
// at once, and names the record that carries the mark; the next writer of the slot cancels the
// movements it names only when that record holds the mark under the document's key, and writes
// it over otherwise. Killed before the mark, the document stays in force with its movements;
// killed after it, they are cancelled by the next writer.

namespace {

// The put-back of a failed change of the movements, made while counters slot 11 is still
// locked: another program that takes the slot next finds the movements and articles as they
// were (a movement this change had cancelled is in force again before anyone sees it
// cancelled), and what it then stores is never put back over.
class PutBack
{
public:
    explicit PutBack(WriteGuard& g) : guard(g) {}
    WriteGuard& guard;
    bool done = false;
    std::string notRestored;
    void operator()()
    {
        notRestored = guard.rollback();
        done = true;
    }
};

constexpr const char* markerDocument = "#RIPOSTA#";
constexpr const char* markerText = "#MOVIMENTI SOSTITUITI#";

// The marker of a replacement: the document's own movements (`own`), and the new ones at
// `first` .. `first + added - 1`, which stay while every other own movement in force goes.
RecMovMag marker(const MovimentiPropri& own, long first, long added)
{
    RecMovMag m;
    m.descrizione = markerText;
    m.documento = markerDocument;
    m.marcatempo = own.chiave;
    m.progressivi = own.tipo99 ? tipoPropri : 0;
    m.tipo = own.direzione;
    m.quantita = static_cast<double>(first);
    m.prezzo = static_cast<double>(added);
    m.annullato = 1;
    return m;
}

constexpr const char* deletionText = "#MOVIMENTI DI DOCUMENTO ELIMINATO#";

// The marker of a deletion, at `at` just past the count: the document's own movements (`own`),
// every one of them to go, and the record that tells the document deleted, by its archive's file
// name (`documento`), its number in digits (`data`) and its kind (`anagrafica`).
RecMovMag deletionMarker(const MovimentiPropri& own, long at, const DeletionMark& mark)
{
    RecMovMag m = marker(own, at, 0);
    m.descrizione = deletionText;
    const auto slash = mark.archive.find_last_of('/');
    m.documento = slash == std::string::npos ? mark.archive : mark.archive.substr(slash + 1);
    m.data = std::to_string(mark.record);
    m.anagrafica = static_cast<int16_t>(mark.kind);
    return m;
}

// The deletion a marker read at `at` names, when it is one that stands just past the count
// `count`: the document's movements, and in `mark` the record that tells it deleted (`archive`
// its file name, a plain name).
std::optional<MovimentiPropri> readDeletionMarker(const RecMovMag& m, long at, long count,
                                                  DeletionMark& mark)
{
    if (at != count + 1 || m.articolo != 0 || m.annullato != 1 || m.marcatempo == 0 ||
        vb::trim(m.descrizione) != deletionText || m.quantita != static_cast<double>(at) ||
        m.prezzo != 0 ||
        (m.anagrafica != static_cast<int16_t>(DeletedRecord::Ddt) &&
         m.anagrafica != static_cast<int16_t>(DeletedRecord::OrderHeader) &&
         m.anagrafica != static_cast<int16_t>(DeletedRecord::Invoice)))
        return std::nullopt;
    const std::string name = vb::trim(m.documento);
    const std::string digits = vb::trim(m.data);
    long record = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), record);
    if (!vb::isSafeName(name) || digits.empty() || ec != std::errc() ||
        end != digits.data() + digits.size() || record < 1)
        return std::nullopt;
    mark = {static_cast<DeletedRecord>(m.anagrafica), name, record};
    return MovimentiPropri{m.marcatempo, m.tipo, m.progressivi == tipoPropri};
}

// Whether the record `mark` names, its archive's file name found in the movements file's folder,
// holds the document of key `chiave` marked deleted: false too when the archive or the record is
// not there. Nothing, with `failed` the archive (`readFailed`), when it cannot be opened or read.
// The path of the archive a deletion's mark lies in: its file name in the movements file's
// folder; empty, the failure in `err`, when the name makes no path there.
std::string markArchive(const vb::Archive<RecMovMag>& mag, const DeletionMark& mark, vb::Err& err)
{
    const auto slash = mag.path().find_last_of('/');
    return vb::childPath(
        err, slash == std::string::npos ? std::string(".") : mag.path().substr(0, slash),
        mark.archive);
}

std::optional<bool> markWritten(const vb::Archive<RecMovMag>& mag, const DeletionMark& mark,
                                double chiave, std::string& failed, bool& readFailed)
{
    vb::Err err;
    const std::string path = markArchive(mag, mark, err);
    const bool ddt = mark.kind == DeletedRecord::Ddt;
    const bool invoice = mark.kind == DeletedRecord::Invoice;
    vb::RandomFile file(err, ddt       ? records::RecDdt::length
                             : invoice ? records::RecFattura::length
                                       : records::RecRigaOrd::length);
    std::string bytes;
    vb::ReadStatus read = vb::ReadStatus::Failed;
    if (!path.empty() && file.open(path, vb::Access::Read))
        read = file.read(mark.record, bytes);
    else if (err.code() == vb::ErrorCode::FileNotFound) {
        err.dismiss("no archive holds the document: none was deleted");
        return false;
    }
    if (read == vb::ReadStatus::Failed) {
        err.dismiss("said by the caller, naming the file");
        failed = path.empty() ? mark.archive : path;
        readFailed = true;
        return std::nullopt;
    }
    if (read == vb::ReadStatus::PastEnd)
        return false;
    if (ddt) {
        records::RecDdt d;
        vb::decodeMembers<records::RecDdt, &records::RecDdt::marcatempo,
                          &records::RecDdt::eliminato>(bytes, d);
        return d.marcatempo == chiave && d.eliminato == 1;
    }
    if (invoice) {
        records::RecFattura f;
        vb::decodeMembers<records::RecFattura, &records::RecFattura::marcatempo,
                          &records::RecFattura::eliminata>(bytes, f);
        return f.marcatempo == chiave && f.eliminata == 1;
    }
    records::RecRigaOrd r;
    vb::decodeMembers<records::RecRigaOrd, &records::RecRigaOrd::dataora,
                      &records::RecRigaOrd::eliminato>(bytes, r);
    return r.dataora == chiave && r.eliminato == 1;
}

// A deletion's mark on a document of a block archive lies on every record of its block, written
// in one write that a power cut may keep in part (any of its pages): the block is made whole as
// its first record, the one the marker names, tells it (`deleted`), each record of the document
// (of key `chiave`) marked deleted with it or unmarked with it, under the block's lock. What this
// writes is on the disk before the marker is counted, as the cancellations are (the barrier
// before the count). False, with `failed` the archive (`readFailed`), when it cannot be opened,
// locked, read or written.
bool wholeBlock(const vb::Archive<RecMovMag>& mag, const DeletionMark& mark, double chiave,
                bool deleted, std::string& failed, bool& readFailed)
{
    vb::Err err;
    const std::string path = markArchive(mag, mark, err);
    vb::RandomFile file(err, records::RecRigaOrd::length);
    const long count = records::recordsPerDocument;
    std::string run;
    const bool opened = !path.empty() && file.open(path);
    if (!opened && err.code() == vb::ErrorCode::FileNotFound) {
        err.dismiss("no archive holds the document: there is no block to make whole");
        return true;
    }
    const vb::FileLock lock =
        opened ? vb::FileLock(file, static_cast<long long>(mark.record - 1) * file.recordLength(),
                              static_cast<long long>(count) * file.recordLength())
               : vb::FileLock();
    if (!opened || !lock.locked() || !file.readRun(mark.record, count, run)) {
        readFailed = opened && lock.locked();
        err.dismiss("said by the caller, naming the file");
        failed = path.empty() ? mark.archive : path;
        return false;
    }
    const auto length = static_cast<std::size_t>(records::RecRigaOrd::length);
    const int16_t flag = deleted ? 1 : 0;
    for (std::size_t at = 0; at + length <= run.size(); at += length) {
        records::RecRigaOrd r;
        const std::string_view bytes = std::string_view(run).substr(at, length);
        vb::decodeMembers<records::RecRigaOrd, &records::RecRigaOrd::dataora,
                          &records::RecRigaOrd::eliminato>(bytes, r);
        if (r.dataora != chiave || r.eliminato == flag)
            continue;
        std::string record(bytes);
        r.eliminato = flag;
        vb::encodeMembers<records::RecRigaOrd, &records::RecRigaOrd::eliminato>(r, record);
        if (!file.write(mark.record + static_cast<long>(at / length), record)) {
            err.dismiss("said by the caller, naming the file");
            failed = path;
            return false;
        }
    }
    return true;
}

// The replacement a marker read at `at` names, when it is one that stands just past the count
// `count`: `first` and `added` are its new movements.
std::optional<MovimentiPropri> readMarker(const RecMovMag& m, long at, long count, long& first,
                                          long& added)
{
    if (at != count + 1 || m.articolo != 0 || m.annullato != 1 || m.marcatempo == 0 ||
        vb::trim(m.documento) != markerDocument || vb::trim(m.descrizione) != markerText)
        return std::nullopt;
    first = static_cast<long>(m.quantita);
    added = static_cast<long>(m.prezzo);
    if (static_cast<double>(first) != m.quantita || static_cast<double>(added) != m.prezzo ||
        first < 1 || added < 0 || first + added != at)
        return std::nullopt;
    return MovimentiPropri{m.marcatempo, m.tipo, m.progressivi == tipoPropri};
}

// The cancellation of one movement in force with its effect on its article, the movement read
// again under its own lock (another program may have cancelled it meanwhile: nothing is done
// then). Without `art` the articles are left to the stock recalculation.
struct Cancellation
{
    vb::Archive<RecMovMag>& mag;
    vb::Archive<RecArticolo>* art;
    WriteGuard& guard;
    std::string& failed;
    bool& readFailed;
    long cancelled = 0;
    std::string article; // the article's bytes, their room kept from one to the next

    bool operator()(long n)
    {
        RecMovMag m;
        vb::FileLock lock = vb::lockRecord(mag, n);
        if (!lock.locked()) {
            failed = mag.path();
            return false;
        }
        std::string bytes;
        if (mag.file().read(n, bytes) != vb::ReadStatus::Found) {
            failed = mag.path();
            readFailed = true;
            return false;
        }
        // Of its bytes only what the cancellation and the stock rule read are decoded, and
        // the mark put back into them: the record written is the one read, marked cancelled.
        vb::decodeMembers<RecMovMag, &RecMovMag::progressivi, &RecMovMag::articolo,
                          &RecMovMag::quantita, &RecMovMag::prezzo, &RecMovMag::tipo,
                          &RecMovMag::annullato>(bytes, m);
        if (m.annullato != 0)
            return true;
        m.annullato = 1;
        guard.keepRead(mag, n, bytes, true);
        vb::encodeMembers<RecMovMag, &RecMovMag::annullato>(m, bytes);
        if (!mag.file().write(n, bytes)) {
            failed = mag.path();
            return false;
        }
        lock.release();
        if (art && m.articolo > 0 &&
            !changeFigures(
                *art, m.articolo, [&](RecArticolo& a) { effettoMovimento(a, m, -1); }, article,
                failed, &guard, &readFailed))
            return false;
        ++cancelled;
        return true;
    }
};

// The movements of one document the one pass over the movements looks for (ownInForce()):
// those in force among 1 .. count that are `own` (movimentoProprio), but those of
// `keepFirst` .. `keepFirst + keepCount - 1`, put into `out` in record order.
struct OwnSet
{
    MovimentiPropri own;
    long keepFirst = 0;
    long keepCount = 0;
    std::vector<long>* out = nullptr;
    long seen = 0; // the last movement of the document, in force or not
};

// The movements of each of `sets` in one pass; false with `failed` set (and `readFailed`)
// when they could not be read.
bool ownInForce(vb::Archive<RecMovMag>& mag, const std::vector<OwnSet*>& sets, long count,
                std::string& failed, bool& readFailed)
{
    // One pass over the movements' bytes: only the members that tell a movement of a
    // document in force are decoded. A file whose size tells nothing (a device, a pipe) passes
    // for empty in the scan: its failed reads are told by the error they leave.
    const bool clean = !mag.file().err();
    // One record for the pass, only those members decoded into it; the stamp first, which
    // most records of other documents already fail.
    RecMovMag m;
    // The runs' memory is kept from one save to the next (the pass makes no other pass).
    static thread_local std::string runs;
    bool read = vb::scan(mag, 1, count, runs, [&](long n, vb::RecordBytes<RecMovMag> bytes) {
        if (bytes.empty())
            return true;
        const double stamp = bytes.get<&RecMovMag::marcatempo>();
        bool decoded = false;
        for (OwnSet* set : sets) {
            if (stamp != set->own.chiave)
                continue;
            if (!std::exchange(decoded, true))
                bytes.into<&RecMovMag::marcatempo, &RecMovMag::progressivi, &RecMovMag::tipo,
                           &RecMovMag::annullato>(m);
            if (!movimentoProprio(m, set->own))
                continue;
            set->seen = n;
            if (m.annullato == 0 && (n < set->keepFirst || n >= set->keepFirst + set->keepCount))
                set->out->push_back(n);
        }
        return true;
    });
    read = read && !(clean && mag.file().err());
    if (!read) {
        // The file that failed, as its error names it.
        failed = mag.file().err().file().empty() ? mag.path() : mag.file().err().file();
        readFailed = true;
    }
    return read;
}

bool ownInForce(vb::Archive<RecMovMag>& mag, const MovimentiPropri& own, long count,
                std::vector<long>& out, std::string& failed, bool& readFailed)
{
    OwnSet set{own, 0, 0, &out};
    return ownInForce(mag, {&set}, count, failed, readFailed);
}

// The marker at `at` written over by an empty record; false with `failed` the file when it
// cannot be.
bool disarm(vb::Archive<RecMovMag>& mag, long at, std::string& failed)
{
    if (mag.put(at, RecMovMag{}))
        return true;
    failed = mag.path();
    return false;
}

// What resume() found past the count: the markers whose work is done, which the writer's
// count takes in, and whether it made the pass over the movements, filling the writer's own
// set with it.
struct Resumed
{
    bool scanned = false;
    // Each marker taken in, and a movement of its document to put in its place once counted.
    std::vector<std::pair<long, long>> taken;
    long absorbed() const { return static_cast<long>(taken.size()); }
};

// The markers a count took in, each written over, now that it counts them, by a cancelled
// movement of its document with no quantity: what any reader of cancelled movements finds of
// that document already, in place of a record whose fields name no customer, article or date.
// One that cannot be written stays a cancelled record, harmless.
void putInPlace(vb::Archive<RecMovMag>& mag, const Resumed& resumed)
{
    for (const auto& [at, from] : resumed.taken) {
        RecMovMag m;
        if (from > 0 && mag.read(from, m) != vb::ReadStatus::Found)
            m = RecMovMag{};
        m.quantita = 0;
        m.prezzo = 0;
        m.annullato = 1;
        if (!mag.put(at, m))
            mag.file().err().dismiss("a counted marker is a cancelled record all the same");
    }
}

// What the changes before this writer left past the count `count` as the slot holds it, done
// under the slot's lock before the writer adds `adding` movements: each marker from count + 1
// on, one after the other, names a document and the movements of it that stay, and every
// other movement of the document still in force is cancelled with its effect on its article.
// A replacement's marker is taken only when the new movements it names are the document's in
// force where it says (one an archive's re-sort left names other records); a deletion's only
// when the record it names holds the deletion's mark, and it is written over when it does not
// (the deletion was killed before its mark). The markers taken are counted by the writer's
// count, as the cancelled records they are, so that none is ever written over before what it
// names is on the disk: the movements and articles files join the barrier before that count,
// since the cancellations may be another program's, left to the system. With no room in the
// slot for them they are written over once that is on the disk. The writer's own set (`also`)
// is filled by the same pass when one is made. False, with `failed` naming the file, when a
// movement, an article or a record named could not be locked, read or written: what was
// cancelled then is put back, and the next writer tries again.
bool resume(vb::Archive<RecMovMag>& mag, vb::Archive<RecArticolo>* art, long count, long adding,
            OwnSet* also, Resumed& resumed, std::string& failed, bool& readFailed)
{
    resumed = {};
    // Through a file this program could not open nothing is written either: the write that
    // follows fails and is said.
    if (!mag.file().isOpen())
        return true;
    struct Pending
    {
        long at;
        OwnSet set;
        std::vector<long> old;
    };
    std::vector<Pending> pending;
    for (long at = count + 1; at <= maxCount + 1; ++at) {
        RecMovMag m;
        const vb::ReadStatus read = mag.read(at, m);
        if (read == vb::ReadStatus::Failed) {
            failed = mag.path();
            readFailed = true;
            return false;
        }
        if (read != vb::ReadStatus::Found)
            break;
        long first = 0, added = 0;
        std::optional<MovimentiPropri> own = readMarker(m, at, at - 1, first, added);
        if (own) {
            bool named = true;
            for (long n = first; named && n < first + added; ++n) {
                RecMovMag movement;
                if (mag.read(n, movement) != vb::ReadStatus::Found) {
                    failed = mag.path();
                    readFailed = true;
                    return false;
                }
                named = movimentoProprio(movement, *own) && movement.annullato == 0;
            }
            if (!named)
                break;
        } else {
            DeletionMark mark;
            own = readDeletionMarker(m, at, at - 1, mark);
            if (!own)
                break;
            const std::optional<bool> deleted =
                markWritten(mag, mark, own->chiave, failed, readFailed);
            if (!deleted)
                return false;
            if (mark.kind == DeletedRecord::OrderHeader &&
                !wholeBlock(mag, mark, own->chiave, *deleted, failed, readFailed))
                return false;
            if (!*deleted) {
                if (!disarm(mag, at, failed))
                    return false;
                break;
            }
            first = at;
        }
        pending.push_back({at, {*own, first, added, nullptr}, {}});
    }
    if (pending.empty())
        return true;
    std::vector<OwnSet*> sets;
    for (Pending& p : pending) {
        p.set.out = &p.old;
        sets.push_back(&p.set);
    }
    if (also)
        sets.push_back(also);
    if (!ownInForce(mag, sets, count, failed, readFailed))
        return false;
    resumed.scanned = true;
    WriteGuard guard;
    Cancellation cancel{mag, art, guard, failed, readFailed, 0, {}};
    for (const Pending& p : pending)
        for (const long n : p.old)
            if (!cancel(n)) {
                // What could not be cancelled now is found again by the next writer.
                const std::string notRestored = guard.rollback();
                if (!notRestored.empty())
                    failed = notRestored;
                return false;
            }
    guard.commit();
    mag.file().flushAtNextBarrier();
    if (art)
        art->file().flushAtNextBarrier();
    const long done = static_cast<long>(pending.size());
    if (count + done + adding <= maxCount) {
        for (const Pending& p : pending)
            resumed.taken.emplace_back(p.at, p.set.seen);
        return true;
    }
    if (!vb::flushChanges(mag.file().err())) {
        failed = mag.file().err().file();
        return false;
    }
    for (const Pending& p : pending)
        if (!disarm(mag, p.at, failed))
            return false;
    return true;
}

} // namespace

std::optional<long> finishKilledChanges(vb::Archive<RecMovMag>& mag, vb::Archive<RecArticolo>* art,
                                        long count, std::string& failed, bool& readFailed)
{
    Resumed resumed;
    if (!resume(mag, art, count, 0, nullptr, resumed, failed, readFailed))
        return std::nullopt;
    return count + resumed.absorbed();
}

namespace {

MovementPlace insertMovement(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                             vb::Archive<RecArticolo>& art, const RecMovMag& movement,
                             const std::function<bool(std::string& failed)>& alongside)
{
    MovementPlace place;
    long n = 0;
    Resumed resumed;
    const bool written =
        tot.update(CounterSlot::MovimentiMagazzino, [&](records::RecContatore& slot) {
            // A count below 0 comes from a damaged file and names no record.
            if (slot.count < 0) {
                tot.err().raise(vb::ErrorCode::BadRecordNumber, tot.path(),
                                static_cast<long>(CounterSlot::MovimentiMagazzino));
                return false;
            }
            if (slot.count >= maxCount) {
                place.full = true;
                return false;
            }
            if (!resume(mag, &art, slot.count, 1, nullptr, resumed, place.failed, place.readFailed))
                return false;
            n = slot.count + resumed.absorbed() + 1;
            if (!mag.put(n, movement)) {
                place.failed = mag.path();
                return false;
            }
            if (alongside && !alongside(place.failed))
                return false;
            slot.count = static_cast<int16_t>(n);
            slot.changed = 1;
            if (resumed.absorbed() > 0)
                slot.deleted = 1;
            return true;
        });
    if (written) {
        putInPlace(mag, resumed);
        place.recordNumber = n;
        return place;
    }
    if (place.full)
        place.failed = mag.path();
    else if (place.failed.empty())
        place.failed = tot.failedFile();
    return place;
}

} // namespace

bool movimentoProprio(const RecMovMag& m, const MovimentiPropri& p)
{
    return m.marcatempo == p.chiave && (m.progressivi == tipoPropri) == p.tipo99 &&
           m.tipo == p.direzione;
}

std::string putBackCountedMovements(CountersFile& tot, WriteGuard& guard,
                                    const records::RecContatore& before)
{
    std::string notRestored = guard.rollback();
    if (!tot.putBack(CounterSlot::MovimentiMagazzino, before) && notRestored.empty())
        notRestored = tot.path();
    return notRestored;
}

MovimentiPropri scarichiPropri(double marcatempo)
{
    return {marcatempo, static_cast<int16_t>(records::TipoMovimento::Scarico), false};
}

MovementChangeResult changeMovements(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                                     vb::Archive<RecArticolo>& art, WriteGuard& guard,
                                     const MovementChange& change)
{
    MovementChangeResult result;
    // The slot's lock from the first read to the last write: the count it raises and the
    // cancellations after it are one step to every other program.
    const SlotHold hold(tot, CounterSlot::MovimentiMagazzino);
    records::RecContatore before;
    long count = 0;
    long base = 0; // the count and the markers it takes in (resume())
    long added = 0;
    Resumed resumed;          // what the changes before left past the count
    long markerAt = 0;        // where the marker was written, 0 none
    long long sizeBefore = 0; // the movements file's size just before it
    std::vector<long> old;
    const bool replaces = change.cancelOwn && change.cancelOwn->chiave != 0;
    const auto post = [&](records::RecContatore& slot) {
        before = slot;
        count = slot.count;
        if (count + static_cast<long>(change.movements.size()) > maxCount) {
            result.full = true;
            result.failed = mag.path();
            return false;
        }
        const long k = static_cast<long>(change.movements.size());
        // What the changes before left past the count goes first, the pass over the movements
        // it makes finding this change's own ones too.
        OwnSet mine{replaces ? *change.cancelOwn : MovimentiPropri{}, 0, 0, &old};
        if (!resume(mag, &art, count, k, replaces ? &mine : nullptr, resumed, result.failed,
                    result.readFailed))
            return false;
        if (replaces && !resumed.scanned &&
            !ownInForce(mag, *change.cancelOwn, count, old, result.failed, result.readFailed))
            return false;
        base = count + resumed.absorbed();
        // The new movements go past the count and the markers it takes in, which nobody else
        // writes under the slot's lock, in one run before the articles they change. No reader
        // sees what the file holds there (an earlier year's movements, what a failed posting
        // left): nothing of it is put back.
        std::string run, record;
        run.reserve(static_cast<size_t>(k) * RecMovMag::length);
        for (const RecMovMag& m : change.movements) {
            vb::encodeRecord(m, record);
            run += record;
        }
        guard.keepPastCount(mag, base + 1, k + (old.empty() ? 0 : 1));
        if (k > 0 && !mag.file().writeRun(base + 1, run)) {
            result.failed = mag.path();
            return false;
        }
        for (const RecMovMag& m : change.movements) {
            const bool atCost = change.arrotprezzo &&
                                m.tipo == static_cast<int16_t>(records::TipoMovimento::Carico);
            auto apply = [&](RecArticolo& a) {
                if (atCost)
                    costoAcquisto(a, m.quantita, m.prezzo, m.progressivi == 1, change.arrotprezzo);
                else
                    effettoMovimento(a, m, 1);
            };
            if (!changeFigures(art, m.articolo, apply, record, result.failed, &guard,
                               &result.readFailed))
                return false;
            ++added;
        }
        // The marker of the old movements that go: armed by the count below, or at once when
        // no movement is added.
        const auto writeMarker = [&](const RecMovMag& m) {
            sizeBefore = mag.file().size();
            if (!mag.put(base + k + 1, m)) {
                result.failed = mag.path();
                return false;
            }
            markerAt = base + k + 1;
            return true;
        };
        // A deletion's goes before its mark, naming it, and is on the disk before the mark is
        // written: a mark kept without it would leave the document deleted with its movements
        // in force.
        const auto flushed = [&] {
            if (vb::flushChanges(mag.file().err()))
                return true;
            result.failed = mag.file().err().file();
            return false;
        };
        const bool markFirst = change.deletes && k == 0 && !old.empty();
        if (markFirst &&
            (!writeMarker(deletionMarker(*change.cancelOwn, base + 1, *change.deletes)) ||
             !flushed()))
            return false;
        if (change.alongside && !change.alongside(result.failed))
            return false;
        // With no movement added the marker is armed once written: what it stands on, the
        // document written with the change, is on the disk first.
        const bool single = k == 0 && old.size() == 1;
        if (!old.empty() && !markFirst && !single &&
            ((k == 0 && !flushed()) || !writeMarker(marker(*change.cancelOwn, base + 1, k))))
            return false;
        slot.count = static_cast<int16_t>(base + added);
        if (added > 0 || change.markChanged)
            slot.changed = 1;
        if (change.markDeleted || base > count)
            slot.deleted = 1;
        return true;
    };
    // Every failure puts back what was written while the slot is still held, so that another
    // program that takes it next finds the movements and articles as they were (a movement
    // this change had cancelled is in force again before anyone sees it cancelled), and what
    // it then stores is never put back over; a marker written is disarmed.
    // The marker goes once its replacement is whole or put back: the file cut back to where it
    // ended when the marker lay past that end, else the marker written over.
    const auto disarmMarker = [&] {
        if (markerAt == 0)
            return true;
        // What the marker names is done on the disk before the marker goes.
        if (!vb::flushChanges(mag.file().err()))
            return false;
        return sizeBefore <= static_cast<long long>(markerAt - 1) * RecMovMag::length
                   ? mag.file().shorten(sizeBefore)
                   : mag.put(markerAt, RecMovMag{});
    };
    const auto putBack = [&](bool counted) {
        result.notRestored = guard.rollback();
        if (!disarmMarker() && result.notRestored.empty())
            result.notRestored = mag.path();
        if (counted && !tot.putBack(CounterSlot::MovimentiMagazzino, before) &&
            result.notRestored.empty())
            result.notRestored = tot.path();
    };
    if (!hold.held() || !tot.update(CounterSlot::MovimentiMagazzino, post)) {
        if (result.failed.empty())
            result.failed = tot.failedFile();
        // The lock or the slot not had, nothing of the change's was written: what the caller
        // wrote before it goes back all the same.
        putBack(false);
        return result;
    }
    putInPlace(mag, resumed);
    Cancellation cancel{mag, &art, guard, result.failed, result.readFailed, 0, {}};
    for (const long n : old)
        if (!cancel(n)) {
            putBack(true);
            return result;
        }
    // Whole: the marker stays past the count, for the next writer of the slot to count once
    // what it names is on the disk (resume()), so that this change waits for the disk no more
    // than its count does. One past what the slot can ever count goes now. One that cannot be
    // written over is harmless: every old movement it names is cancelled already.
    if (markerAt > maxCount && !disarmMarker())
        mag.file().err().dismiss("a marker whose replacement is whole only finds it done");
    result.ok = true;
    result.cancelled = cancel.cancelled;
    result.added = added;
    result.firstAdded = added > 0 ? base + 1 : 0;
    return result;
}

namespace {

// The article count of counters slot 3: the articles a movement may change.
long articleCount(CountersFile& tot)
{
    return tot.read(CounterSlot::Articoli).count;
}

} // namespace

MovementRewrite rewriteMovement(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                                vb::Archive<RecArticolo>& art, WriteGuard& guard, long n,
                                const RecMovMag& loaded, const RecMovMag* edited)
{
    MovementRewrite result;
    const long articles = articleCount(tot);
    auto inRange = [&](long a) { return a >= 1 && a <= articles; };
    const auto rewrite = [&](records::RecContatore& slot) {
        RecMovMag stored;
        {
            vb::FileLock lock = vb::lockRecord(mag, n);
            if (!lock.locked()) {
                result.failed = mag.path();
                return false;
            }
            if (mag.read(n, stored) != vb::ReadStatus::Found) {
                result.failed = mag.path();
                result.readFailed = true;
                return false;
            }
            if (stored.annullato == 1) {
                result.status = RewriteStatus::Cancelled;
                return false;
            }
            RecMovMag next = stored;
            if (edited) {
                vb::RecordSave<RecMovMag> merged = vb::mergeChanges(mag, n, loaded, *edited);
                if (merged.status == vb::SaveStatus::Conflict) {
                    result.status = RewriteStatus::Conflict;
                    return false;
                }
                if (merged.status != vb::SaveStatus::Written) {
                    result.failed = mag.path();
                    result.readFailed = true;
                    return false;
                }
                next = merged.written;
                next.annullato = 0;
            } else {
                next.annullato = 1;
            }
            if (!guard.keep(mag, n)) {
                result.failed = guard.failed();
                return false;
            }
            if (!mag.put(n, next)) {
                result.failed = mag.path();
                return false;
            }
            result.written = next;
        }
        std::string bytes;
        if (inRange(stored.articolo) &&
            !changeFigures(
                art, stored.articolo, [&](RecArticolo& a) { effettoMovimento(a, stored, -1); },
                bytes, result.failed, &guard, &result.readFailed))
            return false;
        if (edited && inRange(result.written.articolo) &&
            !changeFigures(
                art, result.written.articolo,
                [&](RecArticolo& a) { effettoMovimento(a, result.written, 1); }, bytes,
                result.failed, &guard, &result.readFailed))
            return false;
        if (edited)
            slot.changed = 1;
        else
            slot.deleted = 1;
        return true;
    };
    PutBack putBack(guard);
    const bool ok = tot.update(CounterSlot::MovimentiMagazzino, rewrite, [&] { putBack(); });
    if (ok) {
        result.status = RewriteStatus::Done;
        return result;
    }
    if (!putBack.done)
        putBack();
    if (result.status == RewriteStatus::Cancelled || result.status == RewriteStatus::Conflict)
        return result;
    result.status = RewriteStatus::Failed;
    if (result.failed.empty())
        result.failed = tot.path();
    result.notRestored = putBack.notRestored;
    return result;
}

std::string MovementsResult::message() const
{
    if (ok)
        return {};
    const std::string said =
        full ? std::string(movementsFullMessage)
             : (readFailed ? "Impossibile leggere il file " : "Impossibile scrivere il file ") +
                   file + ": i movimenti di magazzino del documento non sono stati aggiornati";
    return notRestored.empty() ? said : said + restoreFailedNote(notRestored);
}

namespace {

MovementsResult changed(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                        vb::Archive<RecArticolo>& art, const MovementChange& change)
{
    WriteGuard guard;
    const MovementChangeResult done = changeMovements(tot, mag, art, guard, change);
    MovementsResult result;
    result.ok = done.ok;
    result.cancelled = done.cancelled;
    result.added = done.added;
    result.file = done.failed;
    result.full = done.full;
    result.readFailed = done.readFailed;
    result.notRestored = done.notRestored;
    if (done)
        guard.commit();
    return result;
}

} // namespace

MovementsResult annullaPropri(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                              vb::Archive<RecArticolo>& art, const MovimentiPropri& own,
                              bool deletionFlag)
{
    if (own.chiave == 0)
        return {};
    MovementChange change;
    change.cancelOwn = own;
    change.markDeleted = deletionFlag;
    return changed(tot, mag, art, change);
}

MovementChange cambioMovimenti(const MovementDocument& doc, const std::vector<RowMovement>& rows)
{
    MovementChange change;
    change.cancelOwn = scarichiPropri(doc.marcatempo);
    for (const RowMovement& row : rows) {
        RecMovMag m;
        m.data = doc.data;
        m.descrizione = doc.descrizione;
        m.progressivi = doc.progressivi;
        m.documento = doc.documento;
        m.marcatempo = doc.marcatempo;
        m.articolo = row.articolo;
        m.anagrafica = doc.cliente;
        m.quantita = doc.notaCredito ? -row.quantita : row.quantita;
        m.prezzo = row.prezzo;
        m.tipo = static_cast<int16_t>(records::TipoMovimento::Scarico);
        m.annullato = 0;
        change.movements.push_back(m);
    }
    return change;
}

MovementsResult rifaiMovimenti(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                               vb::Archive<RecArticolo>& art, const MovementDocument& doc,
                               const std::vector<RowMovement>& rows)
{
    return changed(tot, mag, art, cambioMovimenti(doc, rows));
}

MovementsResult movimentiNuovi(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                               vb::Archive<RecArticolo>& art, const MovementDocument& doc,
                               const std::vector<RowMovement>& rows)
{
    MovementChange change = cambioMovimenti(doc, rows);
    change.cancelOwn.reset();
    return changed(tot, mag, art, change);
}

} // namespace amb::archives
