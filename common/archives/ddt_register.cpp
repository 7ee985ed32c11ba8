#include "common/archives/ddt_register.h"

#include "common/archives/invoiced_marks.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"

namespace amb::archives {

using records::CounterSlot;
using records::RecDdt;

DdtPlace registerDdt(CountersFile& tot, vb::Archive<RecDdt>& bol,
                     const std::function<std::string(const std::string&)>& pathOf,
                     const RecDdt& record, const GoodsRows& body,
                     const std::function<bool(long numero)>& numeroUsato)
{
    auto bodyPath = [&](float serial) { return pathOf(goodsFileName(GoodsKind::Ddt, serial)); };
    InsertRules rules = rulesFor(CounterSlot::DocumentiTrasporto);
    rules.serialInUse = [&](float serial) { return vb::fileExists(bodyPath(serial)); };
    DdtPlace place;
    NumberClaim number{record.numero, numeroUsato, {}};
    auto added = insertRecord(
        tot, CounterSlot::DocumentiTrasporto, rules,
        [&](long n, float serial) {
            const std::string file = bodyPath(serial);
            vb::Err err;
            if (!writeGoodsRows(err, file, GoodsKind::Ddt, body)) {
                place.failed = file;
                err.dismiss("the caller says it, naming the file");
                return false;
            }
            RecDdt stored = record;
            stored.serial = serial;
            if (!bol.put(n, stored)) {
                place.failed = bol.path();
                // A rows file left behind is written over by the DDT that next takes its
                // serial, so a failed removal is let go.
                vb::Err ignored;
                (void)vb::deleteFile(ignored, file);
                ignored.dismiss("a rows file left behind is written over by the DDT that next "
                                "takes its serial");
                return false;
            }
            return true;
        },
        &number);
    if (added) {
        place.recordNumber = added->recordNumber;
        place.serial = added->serial;
        return place;
    }
    if (number.refused) {
        place.refused = number.refused;
        return place;
    }
    if (place.failed.empty()) {
        place.full = slotFull(tot, CounterSlot::DocumentiTrasporto);
        place.failed = place.full ? bol.path() : tot.path();
    }
    return place;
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
        float serial = nextSerial(slot.serial);
        for (long tries = 0;
             tries <= maxCount && vb::fileExists(pathOf(goodsFileName(GoodsKind::Ddt, serial)));
             ++tries)
            serial = nextSerial(serial);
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
    plan.slotAfter = [](records::RecContatore& slot) { slot.deleted = 0; };
    return riordinaarchivio(tot, bolPath, workPath, plan, progress);
}

} // namespace amb::archives
