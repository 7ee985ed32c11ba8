#include "common/archives/ddt_register.h"

#include "platform/vb/files.h"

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
                err.clear(); // the caller names the file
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
                ignored.clear();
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

} // namespace amb::archives
