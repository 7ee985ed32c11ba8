#include "common/archives/movement_resort.h"

#include "common/archives/warehouse_movements.h"
#include "common/records/movement.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

namespace amb::archives {

using records::CounterSlot;
using records::RecArticolo;
using records::RecMovMag;

namespace {

// Record n's bytes: empty when it lies wholly past the end, cut short when the file ends in it.
std::string_view recordAt(std::string_view file, int length, long n)
{
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(length);
    return at < file.size() ? file.substr(at, static_cast<size_t>(length)) : std::string_view();
}

} // namespace

long chiavedata(std::string_view data)
{
    long key = 0;
    for (size_t i = 0; i < data.size() && i < 8 && data[i] >= '0' && data[i] <= '9'; ++i)
        key = key * 10 + (data[i] - '0');
    return key;
}

namespace {

// The records kept, with their keys, in record order.
std::vector<std::pair<long, long>> chiavi(std::string_view file, int length, long count,
                                          const std::function<bool(std::string_view)>& keep,
                                          const std::function<long(std::string_view)>& key)
{
    std::vector<std::pair<long, long>> entries; // key, record number
    for (long n = 1; n <= count; ++n) {
        const std::string_view r = recordAt(file, length, n);
        if (keep(r))
            entries.emplace_back(key(r), n);
    }
    return entries;
}

// The record numbers in key order, equal keys in record order. The keys are sorted as
// unsigned numbers (the sign bit turned over, so that they order as signed ones) a byte at a
// time from the lowest, each pass stable, a pass left out where every key has the same byte:
// the entries come in record order, so equal keys stay in it, as a stable comparison sort
// leaves them, and the time per record does not grow with the count.
std::vector<long> ordinati(std::vector<std::pair<long, long>> entries)
{
    constexpr uint64_t sign = uint64_t{1} << 63;
    const auto cifra = [](long key, int pass) {
        return static_cast<size_t>(((static_cast<uint64_t>(key) ^ sign) >> (8 * pass)) & 0xff);
    };
    const size_t n = entries.size();
    std::vector<long> order;
    if (n == 0)
        return order;
    std::array<std::array<size_t, 256>, 8> counts{};
    for (const auto& e : entries)
        for (int pass = 0; pass < 8; ++pass)
            ++counts[static_cast<size_t>(pass)][cifra(e.first, pass)];
    std::vector<std::pair<long, long>> moved(n);
    for (int pass = 0; pass < 8; ++pass) {
        std::array<size_t, 256>& count = counts[static_cast<size_t>(pass)];
        if (count[cifra(entries.front().first, pass)] == n)
            continue;
        size_t at = 0;
        for (size_t& c : count) {
            const size_t here = c;
            c = at;
            at += here;
        }
        for (const auto& e : entries)
            moved[count[cifra(e.first, pass)]++] = e;
        entries.swap(moved);
    }
    order.reserve(n);
    for (const auto& e : entries)
        order.push_back(e.second);
    return order;
}

} // namespace

std::vector<long> ordineStabile(std::string_view file, int length, long count,
                                const std::function<bool(std::string_view record)>& keep,
                                const std::function<long(std::string_view record)>& key)
{
    return ordinati(chiavi(file, length, count, keep, key));
}

void riordinato(std::string_view file, int length, const std::vector<long>& order,
                std::string_view empty, std::string& out)
{
    const size_t width = static_cast<size_t>(length);
    const size_t sorted = order.size() * width;
    out.clear();
    out.reserve(std::max(file.size(), sorted));
    for (long n : order) {
        const std::string_view bytes = recordAt(file, length, n);
        out.append(bytes);
        // A record the file ends inside is completed as the record codec reads it.
        if (bytes.size() < width)
            out.append(empty.substr(std::min(bytes.size(), empty.size())));
    }
    if (file.size() > sorted)
        out.append(file.substr(sorted));
}

Resort riordinaarchivio(CountersFile& tot, const std::string& path, const std::string& workPath,
                        const ResortPlan& plan,
                        const std::function<void(long position, long total)>& progress)
{
    Resort result;
    result.stage = Resort::Stage::Load;
    const size_t width = static_cast<size_t>(plan.length);
    const bool counted = tot.update(plan.slot, [&](records::RecContatore& slot) {
        result.before = slot.count;
        long count = slot.count;
        if (plan.first) {
            const std::optional<long> taken = plan.first(count, result.err);
            if (!taken)
                return false;
            count = *taken;
        }
        std::string old = vb::readFile(result.err, path);
        if (result.err && result.err.code() != vb::ErrorCode::FileNotFound)
            return false;
        result.err.dismiss("no archive yet: nothing to resort");
        long seen = 0;
        std::vector<std::pair<long, long>> entries = chiavi(
            old, plan.length, count,
            [&](std::string_view r) {
                if (progress)
                    progress(++seen, count);
                return plan.keep(r);
            },
            plan.key);
        if (plan.maxKept > 0 && static_cast<long>(entries.size()) > plan.maxKept) {
            result.err.raise(vb::ErrorCode::BadRecordNumber, path, 0,
                             "Troppi record da riordinare (più di " +
                                 std::to_string(plan.maxKept) + ")");
            return false;
        }
        result.kept = static_cast<long>(entries.size());
        // A record the plan keeps would count records twice until the count is written.
        if (result.kept < count && (plan.dropped.size() != width || plan.keep(plan.dropped))) {
            result.err.raise(vb::ErrorCode::BadRecordNumber, path, 0,
                             "Nessun record escluso dal riordino per i record oltre quelli tenuti");
            return false;
        }

        auto enter = [&](Resort::Stage stage) {
            result.stage = stage;
            if (plan.entering)
                plan.entering(stage);
        };
        std::vector<long> order;
        try {
            enter(Resort::Stage::Sort);
            order = ordinati(std::move(entries));
        } catch (const std::bad_alloc&) {
            result.err.raise(vb::ErrorCode::DeviceIo, path, 0, "Memoria insufficiente per il riordino");
            return false;
        }

        enter(Resort::Stage::Copy);
        if (!vb::writeFile(result.err, workPath, old))
            return false;
        // The copy is what the archive is rebuilt from and what puts it back: read it again.
        enter(Resort::Stage::Open);
        const std::string copy = vb::readFile(result.err, workPath);
        if (result.err)
            return false;
        if (copy != old) {
            result.err.raise(vb::ErrorCode::DeviceIo, workPath);
            return false;
        }
        enter(Resort::Stage::Write);
        // The archive as read is the copy's bytes (checked): its room takes the new file.
        std::string& fresh = old;
        riordinato(copy, plan.length, order, plan.empty, fresh);
        // Until the count is lowered it still covers records kept + 1 .. count: records left
        // out, so that a crash before the count leaves each record kept counted once.
        const size_t end = static_cast<size_t>(count) * width;
        if (fresh.size() < end)
            fresh.resize(end);
        for (size_t at = static_cast<size_t>(result.kept) * width; at < end; at += width)
            fresh.replace(at, width, plan.dropped);
        if (!vb::writeFile(result.err, path, fresh))
            return false;
        enter(Resort::Stage::Counters);
        slot.count = static_cast<int16_t>(result.kept);
        if (plan.slotAfter)
            plan.slotAfter(slot);
        return true;
    });
    if (counted) {
        result.stage = Resort::Stage::None;
        return result;
    }
    if (result.stage == Resort::Stage::Counters) {
        // The count could not follow: the archive goes back as the copy holds it, unless the
        // slot may hold the new count (its put-back failed too). Either way the archive is
        // whole under the count it has: the re-sorted one holds each record kept once under
        // the old count as under the new.
        result.err = tot.err();
        vb::Err restore;
        if (!tot.slotAsBefore(plan.slot)) {
            result.notRestored = path;
            return result;
        }
        const std::string copy = vb::readFile(restore, workPath);
        if (restore || !vb::writeFile(restore, path, copy)) {
            restore.dismiss("said as the archive not put back, naming it");
            result.notRestored = path;
        }
    } else if (result.stage == Resort::Stage::Load && !result.err) {
        result.err = tot.err();
    }
    return result;
}

Resort riordinamovimenti(CountersFile& tot, vb::Archive<RecArticolo>& art,
                         const std::string& magPath, const std::string& workPath,
                         const std::function<void(long position, long total)>& progress,
                         const std::function<void(Resort::Stage)>& entering)
{
    ResortPlan plan;
    // A change killed past its count left its marker past the count, naming the movements that
    // go by their places, which the re-sort changes: what it names is done first, as the next
    // writer of the slot would do it, and the marker, a cancelled record, is left out with
    // the others.
    plan.first = [&](long count, vb::Err& err) -> std::optional<long> {
        vb::Err magErr;
        vb::Archive<RecMovMag> mag(magErr);
        if (!vb::fileExists(magPath))
            return count;
        if (!mag.open(magPath)) {
            err = magErr;
            return std::nullopt;
        }
        std::string failed;
        bool readFailed = false;
        const std::optional<long> taken = finishKilledChanges(mag, &art, count, failed, readFailed);
        if (!taken) {
            // The failure as the file layer recorded it, in the outcome, which says it.
            vb::Err& recorded = magErr ? magErr : art.file().err();
            err = recorded;
            recorded.dismiss("handed to the re-sort's outcome, which says it naming the file");
            if (!err)
                err.raise(vb::ErrorCode::DeviceIo, failed);
        }
        return taken;
    };
    plan.slot = CounterSlot::MovimentiMagazzino;
    plan.length = RecMovMag::length;
    // The movements in force: a record not yet on file reads as an empty, valid movement.
    plan.keep = [](std::string_view r) {
        if (r.size() < static_cast<size_t>(RecMovMag::length))
            return true;
        RecMovMag m;
        vb::decodeMembers<RecMovMag, &RecMovMag::annullato>(r, m);
        return m.annullato != 1;
    };
    plan.key = [](std::string_view r) { return chiavedata(r.substr(0, 8)); };
    plan.empty = vb::encodeRecord(RecMovMag{});
    RecMovMag cancelled;
    cancelled.annullato = 1;
    plan.dropped = vb::encodeRecord(cancelled);
    plan.maxKept = 32000;
    plan.entering = entering;
    return riordinaarchivio(tot, magPath, workPath, plan, progress);
}

} // namespace amb::archives
