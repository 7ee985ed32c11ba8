#include "common/archives/ddt_register.h"

#include "common/archives/invoiced_marks.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"

namespace amb::archives {

using records::CounterSlot;
using records::RecDdt;

namespace {

// The serial a new DDT takes after `last`: the next one that names no body file.
float serialeLibero(float last, const std::function<std::string(const std::string&)>& pathOf)
{
    float serial = nextSerial(last);
    for (long tries = 0;
         tries <= maxCount && vb::fileExists(pathOf(goodsFileName(GoodsKind::Ddt, serial)));
         ++tries)
        serial = nextSerial(serial);
    return serial;
}

} // namespace

DdtPlace preparaddt(CountersFile& tot, vb::Archive<RecDdt>& bol,
                    const std::function<std::string(const std::string&)>& pathOf,
                    const RecDdt& record, const GoodsRows& body,
                    const std::function<bool(long numero)>& numeroUsato)
{
    DdtPlace place;
    const NumberClaim number{record.numero, numeroUsato, {}};
    bool ran = false;
    // The slot is only read here: contaddt() writes it.
    (void)tot.update(CounterSlot::DocumentiTrasporto, [&](records::RecContatore& value) {
        ran = true;
        if (value.count >= maxCount) {
            place.full = true;
            place.failed = bol.path();
            return false;
        }
        // A count below 0 comes from a damaged file and names no record.
        if (value.count < 0) {
            tot.err().raise(vb::ErrorCode::BadRecordNumber, tot.path(),
                            static_cast<long>(CounterSlot::DocumentiTrasporto));
            place.failed = tot.path();
            return false;
        }
        // Taken for good only here, under the lock: another program may have stored a DDT
        // with this number since the window proposed it.
        place.refused = checkNumber(number, value.lastNumber);
        if (place.refused)
            return false;
        const long n = value.count + 1L;
        const float serial = serialeLibero(value.serial, pathOf);
        const std::string file = pathOf(goodsFileName(GoodsKind::Ddt, serial));
        vb::Err err;
        // The serial names no file and only this registration writes it, under the slot's
        // lock: the body's own work copy, which a save killed while writing it leaves and the
        // next write of the body removes.
        if (!writeGoodsRows(err, file, GoodsKind::Ddt, body, vb::WorkName::Own)) {
            place.failed = file;
            err.dismiss("the caller says it, naming the file");
            return false;
        }
        RecDdt stored = record;
        stored.serial = serial;
        if (!bol.put(n, stored)) {
            place.failed = bol.path();
            // A body file left behind is written over by the DDT that next takes its serial,
            // so a failed removal is let go.
            vb::Err ignored;
            (void)vb::deleteFile(ignored, file);
            ignored.dismiss("a body file left behind is written over by the DDT that next "
                            "takes its serial");
            return false;
        }
        place.recordNumber = n;
        place.serial = serial;
        return false;
    });
    if (!ran)
        place.failed = tot.path();
    return place;
}

bool contaddt(CountersFile& tot, const DdtPlace& at, int16_t numero, std::string& failed)
{
    const bool ok = tot.update(CounterSlot::DocumentiTrasporto, [&](records::RecContatore& value) {
        // Under the lock held since preparaddt() nobody else counted a DDT.
        if (value.count != at.recordNumber - 1)
            return false;
        value.count = static_cast<int16_t>(at.recordNumber);
        value.lastNumber = lastNumberAfter(value.lastNumber, numero);
        value.serial = at.serial;
        return true;
    });
    if (!ok)
        failed = tot.path();
    return ok;
}

DdtPlace registerDdt(CountersFile& tot, vb::Archive<RecDdt>& bol,
                     const std::function<std::string(const std::string&)>& pathOf,
                     const RecDdt& record, const GoodsRows& body,
                     const std::function<bool(long numero)>& numeroUsato)
{
    const SlotHold hold(tot, CounterSlot::DocumentiTrasporto);
    if (!hold.held()) {
        DdtPlace place;
        place.failed = tot.path();
        return place;
    }
    DdtPlace place = preparaddt(tot, bol, pathOf, record, body, numeroUsato);
    if (place && !contaddt(tot, place, record.numero, place.failed)) {
        // The record and the body stay past the count, where no reader sees them.
        place.recordNumber = 0;
        place.serial = 0;
    }
    return place;
}

bool recuperaddt(CountersFile& tot, vb::Archive<RecDdt>& bol, vb::Archive<records::RecMovMag>& mag,
                 vb::Archive<records::RecArticolo>& art,
                 const std::function<std::string(const std::string&)>& pathOf, std::string& failed,
                 bool& readFailed)
{
    // The movements' slot before the DDTs', as every goods issue with a DDT takes them.
    const SlotHold movements(tot, CounterSlot::MovimentiMagazzino);
    const SlotHold ddts(tot, CounterSlot::DocumentiTrasporto);
    records::RecContatore slot;
    if (!movements.held() || !ddts.held() ||
        tot.read(CounterSlot::DocumentiTrasporto, slot) == vb::ReadStatus::Failed) {
        failed = tot.path();
        return false;
    }
    RecDdt left;
    const vb::ReadStatus at = bol.read(slot.count + 1L, left);
    if (at == vb::ReadStatus::Failed) {
        failed = bol.path();
        readFailed = true;
        return false;
    }
    if (at != vb::ReadStatus::Found || slot.count < 0)
        return true;
    const auto bodyOf = [&](float serial) { return pathOf(goodsFileName(GoodsKind::Ddt, serial)); };
    // A lost registration's record carries the serial the slot hands out next: the first after
    // the slot's that names no body file, or the one it wrote itself.
    float next = nextSerial(slot.serial);
    for (long tries = 0; tries <= maxCount && next != left.serial && vb::fileExists(bodyOf(next));
         ++tries)
        next = nextSerial(next);
    if (next != left.serial || !vb::fileExists(bodyOf(left.serial)))
        return true;
    // A counted DDT with its serial or its stamp makes it no lost registration's.
    bool claimed = false;
    static thread_local std::string runs;
    const bool read = vb::scan(bol, 1, slot.count, runs, [&](long, vb::RecordBytes<RecDdt> d) {
        claimed = !d.empty() &&
                  (d.get<&RecDdt::serial>() == left.serial ||
                   (left.marcatempo != 0 && d.get<&RecDdt::marcatempo>() == left.marcatempo));
        return !claimed;
    });
    if (!read) {
        failed = bol.path();
        readFailed = true;
        return false;
    }
    if (claimed)
        return true;
    // Its movements, counted before it was, are cancelled with their effect: the DDT is lost
    // whole, and the goods are back in stock.
    if (left.marcatempo != 0 && left.noscarico == 0) {
        WriteGuard guard;
        MovementChange change;
        change.cancelOwn = scarichiPropri(left.marcatempo);
        change.markDeleted = true;
        const MovementChangeResult undone = changeMovements(tot, mag, art, guard, change);
        if (!undone) {
            failed = undone.failed;
            readFailed = undone.readFailed;
            return false;
        }
        guard.commit();
    }
    // Its body goes, so that the next DDT takes its serial again.
    vb::Err err;
    if (!vb::deleteFile(err, bodyOf(left.serial))) {
        failed = bodyOf(left.serial);
        err.dismiss("said by the caller, naming the file");
        return false;
    }
    return true;
}

namespace {
// The status texts, each made once for the whole run.
const std::string statiDdt[] = {"Eliminato", "Fatturato", "Da fatturare", "Da non fatturare",
                                "Non definito"};
} // namespace

const std::string& statoddt(const RecDdt& d)
{
    // The last mark that holds decides: a deleted DDT before an invoiced one, before the rest.
    if (d.eliminato == 1)
        return statiDdt[0];
    if (d.fatturato == 1)
        return statiDdt[1];
    if (d.fatturare == 1)
        return statiDdt[2];
    if (d.fatturare == 0)
        return statiDdt[3];
    return statiDdt[4];
}

std::string ddtNonFatturabile(const RecDdt& ora, const RecDdt* elencato)
{
    const std::string ddt =
        "Il documento di trasporto n. " + std::to_string(elencato ? elencato->numero : ora.numero);
    if (ora.fatturato != 0)
        return ddt + " è già stato fatturato da un'altra postazione";
    if (ora.eliminato != 0)
        return ddt + " è stato eliminato da un'altra postazione";
    // Another status, or another DDT in its place (the register re-sorted), or its customer,
    // date or number changed.
    if (ora.fatturare != static_cast<int16_t>(records::StatoFatturazione::Fatturare) ||
        (elencato && vb::encodeRecord(ora) != vb::encodeRecord(*elencato)))
        return ddt + " è stato modificato da un'altra postazione";
    return {};
}

std::optional<GoodsRows> readDdtBodyOf(vb::Err& err,
                                       const std::function<std::string(const std::string&)>& pathOf,
                                       const RecDdt& d)
{
    const bool closing = !d.tipo.empty() && d.tipo[0] == 'R';
    return readDdtBody(err, pathOf, d.serial, closing, closing ? d.estinzione : d.numero, d.data);
}

std::string ddtBodyChanged(const std::function<std::string(const std::string&)>& pathOf,
                           const RecDdt& ora, long numero,
                           const std::function<bool(const GoodsRows& body)>& same)
{
    vb::Err err;
    const std::optional<GoodsRows> body = readDdtBodyOf(err, pathOf, ora);
    if (!body) {
        err.dismiss("said by the message, naming the file");
        return "Impossibile leggere il file " + pathOf(goodsFileName(GoodsKind::Ddt, ora.serial)) +
               " delle righe del documento di trasporto n. " + std::to_string(numero);
    }
    if (same(*body))
        return {};
    return "Il documento di trasporto n. " + std::to_string(numero) +
           " è stato modificato da un'altra postazione";
}

Marcatura segnaddtfatturato(vb::Archive<RecDdt>& bol, long n, WriteGuard* guard, double fattura,
                            const RecDdt* elencato,
                            const std::function<std::string(const RecDdt&)>& ancheSe)
{
    return marcasottolock(
        bol, n, guard,
        [&](const RecDdt& d) {
            std::string refused = ddtNonFatturabile(d, elencato);
            if (refused.empty() && ancheSe)
                refused = ancheSe(d);
            return refused;
        },
        [fattura](RecDdt& d) { segnaDdt(d, fattura); });
}

bool nuovoSerialeDdt(CountersFile& tot,
                     const std::function<std::string(const std::string&)>& pathOf,
                     const std::function<bool(float serial, std::string& failed)>& write,
                     std::string& failed)
{
    failed.clear();
    const bool ok = tot.update(CounterSlot::DocumentiTrasporto, [&](records::RecContatore& slot) {
        const float serial = serialeLibero(slot.serial, pathOf);
        if (!write(serial, failed))
            return false;
        slot.serial = serial;
        return true;
    });
    if (!ok && failed.empty())
        failed = tot.path();
    return ok;
}

Resort riordinaddt(CountersFile& tot, const std::string& bolPath, const std::string& workPath,
                   const std::function<void(long position, long total)>& progress)
{
    ResortPlan plan;
    plan.slot = CounterSlot::DocumentiTrasporto;
    plan.length = RecDdt::length;
    // A record not yet on file reads as an empty DDT, which is not deleted.
    plan.keep = [](std::string_view r) {
        if (r.size() < static_cast<size_t>(RecDdt::length))
            return true;
        RecDdt d;
        vb::decodeMembers<RecDdt, &RecDdt::eliminato>(r, d);
        return d.eliminato != 1;
    };
    plan.key = [](std::string_view r) {
        RecDdt d;
        if (r.size() >= 2)
            vb::decodeMembers<RecDdt, &RecDdt::numero>(r, d);
        return static_cast<long>(d.numero);
    };
    plan.empty = vb::encodeRecord(RecDdt{});
    RecDdt deleted;
    deleted.eliminato = 1;
    plan.dropped = vb::encodeRecord(deleted);
    plan.slotAfter = [](records::RecContatore& slot) { slot.deleted = 0; };
    return riordinaarchivio(tot, bolPath, workPath, plan, progress);
}

} // namespace amb::archives
