#include "common/archives/warehouse_movements.h"

#include "platform/vb/lock.h"

#include <algorithm>

namespace amb::archives {

using records::CounterSlot;
using records::RecArticolo;
using records::RecMovMag;

namespace {

MovementPlace insertMovement(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                             const RecMovMag& movement,
                             const std::function<bool(std::string& failed)>& alongside)
{
    MovementPlace place;
    auto added = insertRecord(tot, CounterSlot::MovimentiMagazzino, [&](long n, float) {
        if (!mag.put(n, movement)) {
            place.failed = mag.path();
            return false;
        }
        return !alongside || alongside(place.failed);
    });
    if (added) {
        place.recordNumber = added->recordNumber;
        return place;
    }
    if (place.failed.empty()) {
        place.full = slotFull(tot, CounterSlot::MovimentiMagazzino);
        place.failed = place.full ? mag.path() : tot.path();
    }
    return place;
}

} // namespace

bool movementsFit(CountersFile& tot, long more)
{
    return tot.read(CounterSlot::MovimentiMagazzino).count + more <= maxCount;
}

MovementPlace addMovement(CountersFile& tot, vb::Archive<RecMovMag>& mag, const RecMovMag& movement)
{
    return insertMovement(tot, mag, movement, {});
}

double importoVendita(double quantita, double prezzo)
{
    return quantita * prezzo;
}

MovementPlace addIssue(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                       vb::Archive<RecArticolo>& art, const RecMovMag& movement)
{
    bool readFailed = false;
    MovementPlace place = insertMovement(tot, mag, movement, [&](std::string& failed) {
        return changeStock(art, movement.articolo, -movement.quantita, movement.quantita,
                           importoVendita(movement.quantita, movement.prezzo), failed, nullptr,
                           &readFailed);
    });
    place.readFailed = readFailed;
    return place;
}

bool changeStock(vb::Archive<RecArticolo>& art, long n, double stock, double sold, double value,
                 std::string& failed, WriteGuard* guard, bool* readFailed)
{
    vb::FileLock lock = vb::lockRecord(art, n);
    if (!lock.locked()) {
        failed = art.path();
        return false;
    }
    // A record that cannot be read is never written back from the empty one the read gave.
    RecArticolo article;
    const vb::ReadStatus read = art.read(n, article);
    if (read == vb::ReadStatus::Failed) {
        failed = art.path();
        if (readFailed)
            *readFailed = true;
        return false;
    }
    if (read == vb::ReadStatus::PastEnd)
        return true;
    if (guard && !guard->keep(art, n)) {
        failed = guard->failed();
        return false;
    }
    article.disponibile += stock;
    article.qtavenduta += sold;
    article.importovendite += value;
    if (!art.put(n, article)) {
        failed = art.path();
        return false;
    }
    return true;
}

RigaOrdinata rigaordinata(long articolo, double quantita, double evaso, bool impegnati,
                          long articoli)
{
    if (quantita == 0 || articolo < 1 || articolo > articoli)
        return {};
    return {articolo, quantita - evaso, impegnati};
}

void muoviordinato(RecArticolo& a, const RigaOrdinata& r, bool rilascio)
{
    if (r.articolo < 1 || !(r.aperto > 0))
        return;
    a.ordinatoclienti += rilascio ? -r.aperto : r.aperto;
    if (!r.impegnati)
        return;
    const double x = std::max(0.0, std::min(r.aperto, rilascio ? a.impegnato : a.disponibile));
    a.disponibile += rilascio ? x : -x;
    a.impegnato += rilascio ? -x : x;
}

bool impegnaordine(vb::Archive<RecArticolo>& art, const std::vector<CambioRiga>& righe,
                   WriteGuard& guard, std::string& failed)
{
    std::vector<long> articoli;
    for (const CambioRiga& c : righe)
        for (const long n : {c.prima.articolo, c.dopo.articolo})
            if (n > 0 && std::find(articoli.begin(), articoli.end(), n) == articoli.end())
                articoli.push_back(n);
    for (const long n : articoli) {
        vb::FileLock lock = vb::lockRecord(art, n);
        RecArticolo a;
        const vb::ReadStatus read = lock.locked() ? art.read(n, a) : vb::ReadStatus::Failed;
        if (read == vb::ReadStatus::Failed) {
            failed = art.path();
            return false;
        }
        if (read == vb::ReadStatus::PastEnd)
            continue;
        const RecArticolo before = a;
        for (const CambioRiga& c : righe) {
            if (c.prima.articolo == n)
                muoviordinato(a, c.prima, true);
            if (c.dopo.articolo == n)
                muoviordinato(a, c.dopo, false);
        }
        if (a.ordinatoclienti == before.ordinatoclienti && a.disponibile == before.disponibile &&
            a.impegnato == before.impegnato)
            continue;
        if (!guard.keep(art, n)) {
            failed = guard.failed();
            return false;
        }
        if (!art.put(n, a)) {
            failed = art.path();
            return false;
        }
    }
    return true;
}

} // namespace amb::archives

namespace amb::archives {

namespace {

// Cancels the movements in force that carry `stamp` among 1 .. count; false with `failed` set
// (and `readFailed` when it could not be read).
bool cancelInForce(vb::Archive<RecMovMag>& mag, vb::Archive<RecArticolo>& art, WriteGuard& guard,
                   double stamp, long count, long& cancelled, std::string& failed,
                   bool& readFailed)
{
    for (long n = 1; n <= count; ++n) {
        RecMovMag m;
        const vb::ReadStatus seen = mag.read(n, m);
        if (seen == vb::ReadStatus::Failed) {
            failed = mag.path();
            readFailed = true;
            return false;
        }
        if (seen != vb::ReadStatus::Found || m.marcatempo != stamp || m.annullato != 0)
            continue;
        vb::FileLock lock = vb::lockRecord(mag, n);
        if (!lock.locked()) {
            failed = mag.path();
            return false;
        }
        // Read again under the lock: another program may have cancelled it meanwhile.
        if (mag.read(n, m) != vb::ReadStatus::Found) {
            failed = mag.path();
            readFailed = true;
            return false;
        }
        if (m.annullato != 0)
            continue;
        m.annullato = 1;
        if (!guard.keep(mag, n)) {
            failed = guard.failed();
            return false;
        }
        if (!mag.put(n, m)) {
            failed = mag.path();
            return false;
        }
        lock.release();
        const double q = m.quantita;
        if (m.articolo > 0 &&
            !changeStock(art, m.articolo, q, -q, -importoVendita(q, m.prezzo), failed, &guard,
                         &readFailed))
            return false;
        ++cancelled;
    }
    return true;
}

} // namespace

MovementChangeResult changeMovements(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                                     vb::Archive<RecArticolo>& art, WriteGuard& guard,
                                     const MovementChange& change)
{
    MovementChangeResult result;
    long cancelled = 0;
    long added = 0;
    const bool ok = tot.update(CounterSlot::MovimentiMagazzino, [&](records::RecContatore& slot) {
        const long count = slot.count;
        if (count + static_cast<long>(change.issues.size()) > maxCount) {
            result.full = true;
            result.failed = mag.path();
            return false;
        }
        if (change.cancelStamp != 0 &&
            !cancelInForce(mag, art, guard, change.cancelStamp, count, cancelled, result.failed,
                           result.readFailed))
            return false;
        for (const RecMovMag& m : change.issues) {
            const long n = count + added + 1;
            if (!guard.keep(mag, n)) {
                result.failed = guard.failed();
                return false;
            }
            if (!mag.put(n, m)) {
                result.failed = mag.path();
                return false;
            }
            if (!changeStock(art, m.articolo, -m.quantita, m.quantita,
                             importoVendita(m.quantita, m.prezzo), result.failed, &guard,
                             &result.readFailed))
                return false;
            ++added;
        }
        if (change.alongside && !change.alongside(result.failed))
            return false;
        slot.count = static_cast<int16_t>(count + added);
        if (added > 0 || change.markChanged)
            slot.changed = 1;
        if (change.markDeleted)
            slot.deleted = 1;
        result.firstAdded = added > 0 ? count + 1 : 0;
        return true;
    });
    if (ok) {
        result.ok = true;
        result.cancelled = cancelled;
        result.added = added;
        return result;
    }
    if (result.failed.empty())
        result.failed = tot.path();
    result.firstAdded = 0;
    result.notRestored = guard.rollback();
    return result;
}

} // namespace amb::archives
