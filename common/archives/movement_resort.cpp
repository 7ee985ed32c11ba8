#include "common/archives/movement_resort.h"

#include "common/records/movement.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

namespace amb::archives {

using records::CounterSlot;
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

// The record numbers in key order, equal keys in record order.
std::vector<long> ordinati(std::vector<std::pair<long, long>> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<long> order;
    order.reserve(entries.size());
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

std::string riordinato(std::string_view file, int length, const std::vector<long>& order,
                       std::string_view empty)
{
    std::string out(file);
    const size_t width = static_cast<size_t>(length);
    if (out.size() < order.size() * width)
        out.resize(order.size() * width, '\0');
    for (size_t i = 0; i < order.size(); ++i) {
        std::string bytes(recordAt(file, length, order[i]));
        // A record the file ends inside is completed as the record codec reads it.
        if (bytes.size() < width)
            bytes = bytes.empty() ? std::string(empty)
                                  : bytes + std::string(empty.substr(bytes.size()));
        out.replace(i * width, width, bytes);
    }
    return out;
}

Resort riordinaarchivio(CountersFile& tot, const std::string& path, const std::string& workPath,
                        const ResortPlan& plan,
                        const std::function<void(long position, long total)>& progress)
{
    Resort result;
    result.stage = Resort::Stage::Load;
    const bool counted = tot.update(plan.slot, [&](records::RecContatore& slot) {
        result.before = slot.count;
        const std::string old = vb::readFile(result.err, path);
        if (result.err && result.err.code() != vb::ErrorCode::FileNotFound)
            return false;
        result.err.dismiss("no archive yet: nothing to resort");
        long seen = 0;
        std::vector<std::pair<long, long>> entries = chiavi(
            old, plan.length, slot.count,
            [&](std::string_view r) {
                if (progress)
                    progress(++seen, slot.count);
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
        const std::string fresh = riordinato(copy, plan.length, order, plan.empty);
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
        // The count could not follow: the archive goes back as the copy holds it.
        result.err = tot.err();
        vb::Err restore;
        const std::string copy = vb::readFile(restore, workPath);
        if (restore || !vb::writeFile(restore, path, copy))
            result.notRestored = path;
    } else if (result.stage == Resort::Stage::Load && !result.err) {
        result.err = tot.err();
    }
    return result;
}

Resort riordinamovimenti(CountersFile& tot, const std::string& magPath, const std::string& workPath,
                         const std::function<void(long position, long total)>& progress,
                         const std::function<void(Resort::Stage)>& entering)
{
    ResortPlan plan;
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
    plan.maxKept = 32000;
    plan.entering = entering;
    return riordinaarchivio(tot, magPath, workPath, plan, progress);
}

} // namespace amb::archives
