#include "common/archives/warehouse_movements.h"

#include "platform/vb/lock.h"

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

MovementPlace addIssue(CountersFile& tot, vb::Archive<RecMovMag>& mag,
                       vb::Archive<RecArticolo>& art, const RecMovMag& movement, double value)
{
    bool readFailed = false;
    MovementPlace place = insertMovement(tot, mag, movement, [&](std::string& failed) {
        return changeStock(art, movement.articolo, -movement.quantita, movement.quantita, value,
                           failed, readFailed);
    });
    place.readFailed = readFailed;
    return place;
}

bool changeStock(vb::Archive<RecArticolo>& art, long n, double stock, double sold, double value,
                 std::string& failed, bool& readFailed)
{
    vb::FileLock lock = vb::lockRecord(art, n);
    if (!lock.locked()) {
        failed = art.path();
        return false;
    }
    RecArticolo article;
    const vb::ReadStatus read = art.read(n, article);
    if (read == vb::ReadStatus::Failed) {
        failed = art.path();
        readFailed = true;
        return false;
    }
    if (read == vb::ReadStatus::PastEnd)
        return true;
    article.disponibile += stock;
    article.qtavenduta += sold;
    article.importovendite += value;
    if (!art.put(n, article)) {
        failed = art.path();
        return false;
    }
    return true;
}

} // namespace amb::archives
