#include "common/archives/write_guard.h"

#include "platform/vb/files.h"
#include "platform/vb/lock.h"

#include <algorithm>
#include <cmath>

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

bool WriteGuard::keep(vb::RandomFile& file, long n, const std::vector<GuardedValue>* values)
{
    if (records_.contains({&file, n}))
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
    if (const auto at = records_.find({&file, n}); at != records_.end()) {
        if (underLock) {
            Kept& k = kept_[at->second];
            k.found = true;
            k.foundExisted = existed;
            k.foundBytes = std::move(bytes);
            k.foundBytes.resize(static_cast<size_t>(file.recordLength()), '\0');
        }
        return;
    }
    // Made in its place in kept_, not moved there.
    records_.emplace(std::pair<const vb::RandomFile*, long>{&file, n}, kept_.size());
    Kept& k = kept_.emplace_back();
    k.file = &file;
    k.record = n;
    k.path = file.path();
    k.values = values;
    k.existed = existed;
    k.underLock = underLock;
    k.bytes = std::move(bytes);
    k.bytes.resize(static_cast<size_t>(file.recordLength()), '\0');
    k.after = k.bytes;
    k.totals = holdsTotals(values);
    if (!done_ && std::find(watched_.begin(), watched_.end(), &file) == watched_.end()) {
        file.watch(*this);
        watched_.push_back(&file);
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
        const bool existed = at < run.size();
        keepRead(file, first + k, existed ? run.substr(at, length) : std::string(), existed, values,
                 true);
    }
    return true;
}

template <class F>
void WriteGuard::eachKept(const vb::RandomFile& file, long first, long count, F&& f)
{
    for (auto it = records_.lower_bound({&file, first});
         it != records_.end() && it->first.first == &file && it->first.second < first + count; ++it)
        f(kept_[it->second]);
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
    });
}

void WriteGuard::wrote(vb::RandomFile& file, long first, long count, bool ok)
{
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
    });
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

bool WriteGuard::writeFile(const std::string& path, const std::function<bool()>& write)
{
    auto found = files_.find(path);
    if (found == files_.end()) {
        Kept k;
        k.path = path;
        k.existed = vb::fileExists(path);
        if (k.existed) {
            vb::Err err;
            k.bytes = vb::readFile(err, path);
            if (err) {
                err.dismiss("handed back as the file failed(), which the caller names");
                failed_ = path;
                return false;
            }
        }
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
    k.after = k.afterExists ? vb::readFile(err, path) : std::string();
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
            const std::string now = exists ? vb::readFile(err, k.path) : std::string();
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
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
        const std::string failed = putBack(*k);
        if (!failed.empty() && notRestored.empty())
            notRestored = failed;
    }
    return notRestored;
}

std::string WriteGuard::undo(const std::string& message)
{
    const std::string notRestored = rollback();
    return notRestored.empty() ? message : message + restoreFailedNote(notRestored);
}

} // namespace amb::archives
