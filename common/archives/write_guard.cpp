#include "common/archives/write_guard.h"

#include "platform/vb/files.h"
#include "platform/vb/lock.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace amb::archives {

std::string restoreFailedNote(const std::string& file)
{
    return " e il ripristino non è riuscito: controllare il file " + file;
}

namespace {

// The running totals a record's values hold.
bool holdsTotals(const std::vector<GuardedValue>* values)
{
    return values != nullptr && std::any_of(values->begin(), values->end(),
                                            [](const GuardedValue& v) { return v.load; });
}

} // namespace

WriteGuard::~WriteGuard()
{
    if (!done_)
        (void)rollback();
    unwatchAll();
}

WriteGuard::Place WriteGuard::place(const vb::RandomFile& file, long n) const
{
    // The last kept at or before n: n itself, or an absent run that may hold it.
    auto at = records_.upper_bound({&file, n});
    if (at == records_.begin())
        return {};
    --at;
    if (at->first.first != &file)
        return {};
    const Kept& k = kept_[at->second];
    if (k.absent.empty())
        return at->first.second == n ? Place{at->second} : Place{};
    const auto offset = static_cast<std::size_t>(n - k.record);
    if (offset >= k.absent.size())
        return {};
    if (k.absent[offset] == keptAsPart)
        for (const std::size_t p : k.parts)
            if (kept_[p].record == n)
                return Place{p};
    return Place{npos, at->second, offset};
}

void WriteGuard::watchFile(vb::RandomFile& file)
{
    if (!done_ && std::find(watched_.begin(), watched_.end(), &file) == watched_.end()) {
        file.watch(*this);
        watched_.push_back(&file);
    }
}

bool WriteGuard::keep(vb::RandomFile& file, long n, const std::vector<GuardedValue>* values)
{
    if (place(file, n))
        return true;
    std::string bytes;
    const vb::ReadStatus read = file.read(n, bytes);
    if (read == vb::ReadStatus::Failed) {
        failed_ = file.path();
        return false;
    }
    keepRead(file, n, std::move(bytes), read == vb::ReadStatus::Found, values, false);
    return true;
}

void WriteGuard::keepRead(vb::RandomFile& file, long n, std::string bytes, bool existed,
                          const std::vector<GuardedValue>* values, bool underLock)
{
    if (const Place at = place(file, n)) {
        if (!underLock)
            return;
        std::size_t own = at.kept;
        if (own == npos) {
            unsigned char& state = kept_[at.run].absent[at.at];
            if (state != notWritten)
                return; // written: never put back, so nothing of it is kept
            // Found before the save wrote it: kept from now on as a record of its own, as the
            // run kept it (no bytes in the file then), in the run's place.
            state = keptAsPart;
            const Kept& run = kept_[at.run];
            Kept part;
            part.file = run.file;
            part.record = n;
            part.path = run.path;
            part.values = run.values;
            part.underLock = true;
            part.lost = run.lost;
            part.bytes.assign(static_cast<size_t>(file.recordLength()), '\0');
            part.after = part.bytes;
            part.totals = run.totals;
            part.part = true;
            own = kept_.size();
            kept_.push_back(std::move(part));
            kept_[at.run].parts.push_back(own);
        }
        Kept& k = kept_[own];
        k.found = true;
        k.foundExisted = existed;
        k.foundBytes = std::move(bytes);
        k.foundBytes.resize(static_cast<size_t>(file.recordLength()), '\0');
        return;
    }
    Kept& k = newKept(file, n, values, underLock);
    k.existed = existed;
    k.bytes = std::move(bytes);
    k.bytes.resize(static_cast<size_t>(file.recordLength()), '\0');
    k.after = k.bytes;
}

WriteGuard::Kept& WriteGuard::newKept(vb::RandomFile& file, long n,
                                      const std::vector<GuardedValue>* values, bool underLock)
{
    // Made in its place in kept_, not moved there.
    records_.emplace(std::pair<const vb::RandomFile*, long>{&file, n}, kept_.size());
    Kept& k = kept_.emplace_back();
    k.file = &file;
    k.record = n;
    k.path = file.path();
    k.values = values;
    k.underLock = underLock;
    k.totals = holdsTotals(values);
    watchFile(file);
    return k;
}

void WriteGuard::keepAbsent(vb::RandomFile& file, long from, long to,
                            const std::vector<GuardedValue>* values, bool found)
{
    for (long n = from; n <= to;) {
        if (place(file, n)) {
            if (found)
                keepRead(file, n, std::string(), false, values, true);
            ++n;
            continue;
        }
        // Up to the next record kept already: none of them is.
        long last = to;
        const auto next = records_.lower_bound({&file, n});
        if (next != records_.end() && next->first.first == &file && next->first.second <= to)
            last = next->first.second - 1;
        Kept& k = newKept(file, n, values, true);
        k.absent.assign(static_cast<std::size_t>(last - n + 1), found ? notWritten : notPutBack);
        n = last + 1;
    }
}

bool WriteGuard::keepRun(vb::RandomFile& file, long first, long count,
                         const std::vector<GuardedValue>* values)
{
    std::string run;
    if (!file.readRun(first, count, run)) {
        failed_ = file.path();
        return false;
    }
    const auto length = static_cast<std::size_t>(file.recordLength());
    for (long k = 0; k < count; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * length;
        if (at >= run.size()) {
            // The rest lay past the end of the file.
            keepAbsent(file, first + k, first + count - 1, values, true);
            break;
        }
        keepRead(file, first + k, run.substr(at, length), true, values, true);
    }
    return true;
}

template <class F, class A>
void WriteGuard::eachKept(const vb::RandomFile& file, long first, long count, F&& f, A&& absent)
{
    auto it = records_.lower_bound({&file, first});
    // An absent run that starts before `first` may hold it.
    if (it != records_.begin()) {
        const auto before = std::prev(it);
        if (before->first.first == &file && !kept_[before->second].absent.empty())
            it = before;
    }
    for (; it != records_.end() && it->first.first == &file && it->first.second < first + count;
         ++it) {
        Kept& k = kept_[it->second];
        if (k.absent.empty()) {
            f(k);
            continue;
        }
        const long from = std::max(first, k.record);
        const long to = std::min(first + count, k.record + static_cast<long>(k.absent.size()));
        for (long n = from; n < to; ++n) {
            unsigned char& state = k.absent[static_cast<std::size_t>(n - k.record)];
            if (state != keptAsPart) {
                absent(state, n);
                continue;
            }
            for (const std::size_t p : k.parts)
                if (kept_[p].record == n)
                    f(kept_[p]);
        }
    }
}

namespace {

// Calls f(offset, size, value) for each value of a record of `length` bytes: the whole record
// when it has no value table (value nullptr then), with its position in the table.
template <class F>
void eachValue(const std::vector<GuardedValue>* values, std::size_t length, F&& f)
{
    if (values == nullptr) {
        f(std::size_t{0}, length, static_cast<const GuardedValue*>(nullptr), std::size_t{0});
        return;
    }
    for (std::size_t i = 0; i < values->size(); ++i) {
        const GuardedValue& v = (*values)[i];
        f(static_cast<std::size_t>(v.offset), static_cast<std::size_t>(v.size), &v, i);
    }
}

} // namespace

void WriteGuard::takeOthers(Kept& k, const std::string& now)
{
    if (now == k.after)
        return;
    eachValue(k.values, k.bytes.size(),
              [&](std::size_t at, std::size_t size, const GuardedValue* v, std::size_t i) {
                  if (now.compare(at, size, k.after, at, size) == 0)
                      return;
                  const double own = k.increments.empty() ? 0 : k.increments[i];
                  if (v == nullptr || v->load == nullptr || own == 0) {
                      k.bytes.replace(at, size, now, at, size);
                      return;
                  }
                  // Another program's change of a total the save raised: what it would hold
                  // without the save's increments.
                  v->store(v->load(now.data() + at) - own, k.bytes.data() + at);
              });
}

void WriteGuard::writing(vb::RandomFile& file, long first, long count, std::string_view bytes)
{
    const auto length = static_cast<std::size_t>(file.recordLength());
    // A record of an absent run, once written, is never put back: what the file holds before
    // a later write is not needed, so it is not read.
    const auto absent = [](unsigned char& state, long) { state = notPutBack; };
    eachKept(file, first, count, [&](Kept& k) {
        // The record as the writer found it, under the lock it holds. A record kept as it was
        // read under that lock, not written since, is as the writer found it already.
        // So is one the writer read again under its lock since its last write.
        std::string now;
        bool read = true;
        if (k.found) {
            k.found = false;
            now = std::move(k.foundBytes);
            if (!k.written)
                k.existed = k.foundExisted;
            takeOthers(k, now);
        } else if (!k.written && k.underLock) {
            // As kept: nothing another program wrote to take.
            if (k.totals)
                now = k.bytes;
        } else {
            const vb::ReadStatus status = file.read(k.record, now);
            read = status != vb::ReadStatus::Failed;
            if (read && !k.written)
                k.existed = status == vb::ReadStatus::Found;
            if (read)
                takeOthers(k, now);
        }
        if (k.totals) {
            if (read)
                k.before = std::move(now);
            else
                k.before = k.after;
            k.increments.resize(k.values->size(), 0.0);
        }
        k.written = true;
        const std::size_t at = static_cast<std::size_t>(k.record - first) * length;
        if (at < bytes.size())
            k.after.assign(bytes.substr(at, length));
        else
            k.after.clear();
        k.after.resize(length, '\0');
    }, absent);
}

void WriteGuard::wrote(vb::RandomFile& file, long first, long count, bool ok)
{
    // A record of an absent run is never put back: what a failed write left of it is not read.
    const auto absent = [](unsigned char&, long) {};
    eachKept(file, first, count, [&](Kept& k) {
        if (!ok) {
            // A failed write may have left part of its bytes: the save's are what the file
            // holds now.
            std::string now;
            if (file.read(k.record, now) == vb::ReadStatus::Found)
                k.after = std::move(now);
        }
        if (k.increments.empty())
            return;
        for (std::size_t i = 0; i < k.values->size(); ++i) {
            const GuardedValue& v = (*k.values)[i];
            if (v.load != nullptr)
                k.increments[i] +=
                    v.load(k.after.data() + v.offset) - v.load(k.before.data() + v.offset);
        }
    }, absent);
}

void WriteGuard::moved(vb::RandomFile& from, vb::RandomFile& to)
{
    std::map<std::pair<const vb::RandomFile*, long>, std::size_t> records;
    for (const auto& [key, at] : records_)
        records.emplace(std::pair<const vb::RandomFile*, long>{key.first == &from ? &to : key.first,
                                                               key.second},
                        at);
    records_ = std::move(records);
    for (Kept& k : kept_)
        if (k.file == &from)
            k.file = &to;
    std::replace(watched_.begin(), watched_.end(), &from, &to);
}

void WriteGuard::gone(vb::RandomFile& file)
{
    for (Kept& k : kept_)
        if (k.file == &file)
            k.lost = true;
    std::erase(watched_, &file);
}

void WriteGuard::unwatchAll()
{
    for (vb::RandomFile* file : std::exchange(watched_, {}))
        file->unwatch(*this);
}

void WriteGuard::commit()
{
    done_ = true;
    unwatchAll();
}

bool WriteGuard::writeFile(const std::string& path, long long limit,
                           const std::function<bool()>& write)
{
    auto found = files_.find(path);
    if (found == files_.end()) {
        Kept k;
        k.path = path;
        k.existed = vb::fileExists(path);
        if (k.existed) {
            vb::Err err;
            k.bytes = vb::readFile(err, path, limit);
            if (err) {
                err.dismiss("handed back as the file failed(), which the caller names");
                failed_ = path;
                return false;
            }
        }
        k.limit = limit;
        found = files_.emplace(path, kept_.size()).first;
        kept_.push_back(std::move(k));
    }
    const bool ok = write();
    Kept& k = kept_[found->second];
    k.written = true;
    // What the write left (all of it, part of it or nothing), to be put back only while the
    // file still holds it.
    vb::Err err;
    k.afterExists = vb::fileExists(path);
    k.after = k.afterExists ? vb::readFile(err, path, k.limit) : std::string();
    k.afterKnown = !err;
    err.dismiss("a file not read again is put back whatever it holds");
    return ok;
}

std::string WriteGuard::putBack(Kept& k)
{
    if (k.file == nullptr) {
        if (!k.written)
            return {};
        vb::Err err;
        if (k.afterKnown) {
            const bool exists = vb::fileExists(k.path);
            const std::string now = exists ? vb::readFile(err, k.path, k.limit) : std::string();
            if (err) {
                err.dismiss("handed back as the file not put back, which the caller names");
                return k.path;
            }
            if (exists != k.afterExists || now != k.after)
                return {}; // another program wrote it since: theirs stays
        }
        bool ok = true;
        if (k.existed)
            ok = vb::writeFile(err, k.path, k.bytes);
        else if (vb::fileExists(k.path))
            ok = vb::deleteFile(err, k.path);
        // The failure is handed back as the file that was not put back.
        err.dismiss("handed back as the file not put back, which the caller names");
        return ok ? std::string() : k.path;
    }
    if (!k.written || !k.existed)
        return {};
    if (k.lost)
        return k.path;
    const long long length = k.file->recordLength();
    const vb::FileLock lock(*k.file, (k.record - 1) * length, length);
    if (!lock.locked())
        return k.path;
    std::string now;
    const vb::ReadStatus read = k.file->read(k.record, now);
    if (read == vb::ReadStatus::Failed)
        return k.path;
    if (read == vb::ReadStatus::PastEnd)
        return {}; // the file was cut short since: nothing of the save's is left there
    std::string restored = now;
    eachValue(k.values, now.size(),
              [&](std::size_t at, std::size_t size, const GuardedValue* v, std::size_t i) {
                  if (now.compare(at, size, k.after, at, size) == 0) {
                      restored.replace(at, size, k.bytes, at, size);
                      return;
                  }
                  // A total another program changed since: the save's increments taken off
                  // what the file holds, theirs kept.
                  const double own = k.increments.empty() ? 0 : k.increments[i];
                  if (v != nullptr && v->load != nullptr && own != 0 && std::isfinite(own))
                      v->store(v->load(now.data() + at) - own, restored.data() + at);
              });
    if (restored == now)
        return {};
    return k.file->write(k.record, restored) ? std::string() : k.path;
}

std::string WriteGuard::rollback()
{
    std::string notRestored;
    if (done_)
        return notRestored;
    done_ = true;
    // The put-back's own writes are not the save's.
    unwatchAll();
    const auto put = [&](Kept& k) {
        const std::string failed = putBack(k);
        if (!failed.empty() && notRestored.empty())
            notRestored = failed;
    };
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
        if (k->part)
            continue;
        if (k->absent.empty()) {
            put(*k);
            continue;
        }
        // The records of an absent run kept as their own, in the run's place, the last first.
        std::vector<std::size_t> parts = k->parts;
        std::sort(parts.begin(), parts.end(), [&](std::size_t a, std::size_t b) {
            return kept_[a].record > kept_[b].record;
        });
        for (const std::size_t p : parts)
            put(kept_[p]);
    }
    return notRestored;
}

std::string WriteGuard::undo(const std::string& message)
{
    const std::string notRestored = rollback();
    return notRestored.empty() ? message : message + restoreFailedNote(notRestored);
}

} // namespace amb::archives
