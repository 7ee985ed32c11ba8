#include "common/archives/counters_file.h"

#include "platform/vb/lock.h"
#include "platform/vb/write_order.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

// Every change of a slot goes through update(), which holds the advisory lock of the slot's
// bytes from the read to the write; insertRecord() writes the new records inside that window,
// so the record number it hands out cannot be handed out twice.

namespace amb::archives {

using records::CounterSlot;
using records::RecContatore;

namespace {

// The slots of the file's first sector, which the disk writes whole: two counts there written
// back to back reach the disk in their order with one flush. Every slot of the suite lies there.
constexpr long slotsInFirstSector = 512 / RecContatore::length;
static_assert(static_cast<long>(CounterSlot::Soggetti) <= slotsInFirstSector);

} // namespace

CountersFile::CountersFile(vb::Err& err) : err_(&err), file_(err)
{
    // A slot written is a count: what it covers reaches the disk first, the slot after it.
    file_.file().countWrites();
}

bool CountersFile::open(const std::string& path)
{
    return file_.open(path);
}

void CountersFile::close()
{
    release();
    file_.close();
}

bool CountersFile::hold(CounterSlot slot)
{
    const long n = static_cast<long>(slot);
    if (std::find(held_.begin(), held_.end(), n) != held_.end())
        return true;
    vb::FileLock lock = vb::lockRecord(file_, n);
    if (!lock.locked())
        return false;
    held_.push_back(n);
    kept_.emplace_back(n, std::move(lock));
    return true;
}

void CountersFile::release()
{
    for (auto& [n, lock] : kept_) {
        held_.erase(std::find(held_.begin(), held_.end(), n));
        lock.release();
    }
    kept_.clear();
}

void CountersFile::release(CounterSlot slot)
{
    const long n = static_cast<long>(slot);
    const auto kept =
        std::find_if(kept_.begin(), kept_.end(), [n](const auto& k) { return k.first == n; });
    if (kept == kept_.end())
        return;
    held_.erase(std::find(held_.begin(), held_.end(), n));
    kept->second.release();
    kept_.erase(kept);
}

bool CountersFile::holds(CounterSlot slot) const
{
    return std::find(held_.begin(), held_.end(), static_cast<long>(slot)) != held_.end();
}

SlotHold::SlotHold(CountersFile& tot, CounterSlot slot) : tot_(tot), slot_(slot)
{
    own_ = !tot.holds(slot);
    held_ = tot.hold(slot);
    own_ = own_ && held_;
}

SlotHold::~SlotHold()
{
    if (own_)
        tot_.release(slot_);
}

bool CountersFile::isOpen() const
{
    return file_.isOpen();
}

std::string CountersFile::failedFile() const
{
    return *err_ && !err_->file().empty() ? err_->file() : file_.path();
}

const std::string& CountersFile::path() const
{
    return file_.path();
}

RecContatore CountersFile::read(CounterSlot slot)
{
    // Read again before every block of a report, so the twelve bytes go straight onto the
    // stack: no buffer resized or padded. A record cut short by the end of the file keeps
    // zeros in the bytes not read; past the end, or a failed read (the error recorded, naming
    // the file), an empty record, as Archive::get gives.
    char bytes[RecContatore::length] = {};
    std::size_t got = 0;
    if (!file_.file().readRun(static_cast<long>(slot), 1, bytes, got) || got == 0)
        return RecContatore{};
    return vb::decodeRecord<RecContatore>(std::string_view(bytes, sizeof bytes));
}

vb::ReadStatus CountersFile::read(CounterSlot slot, RecContatore& value)
{
    return file_.read(static_cast<long>(slot), value);
}

bool CountersFile::write(CounterSlot slot, const RecContatore& value)
{
    return file_.put(static_cast<long>(slot), value);
}

bool CountersFile::update(CounterSlot slot, const std::function<bool(RecContatore&)>& change)
{
    return update(slot, change, {});
}

bool CountersFile::update(CounterSlot slot, const std::function<bool(RecContatore&)>& change,
                          const std::function<void()>& notWritten)
{
    const long n = static_cast<long>(slot);
    // The locks are the open file's: taking the slot again would succeed, and ending the inner
    // one would end the outer one with it.
    const bool held = std::find(held_.begin(), held_.end(), n) != held_.end();
    std::optional<vb::FileLock> lock;
    if (!held) {
        lock.emplace(vb::lockRecord(file_, n));
        if (!lock->locked())
            return false;
        held_.push_back(n);
    }
    struct Release
    {
        std::vector<long>& held;
        long n;
        bool own;
        ~Release()
        {
            if (own)
                held.erase(std::find(held.begin(), held.end(), n));
        }
    } release{held_, n, !held};
    // A slot that cannot be read is no zero count to go on from.
    RecContatore value;
    if (file_.read(n, value) == vb::ReadStatus::Failed)
        return false;
    const RecContatore before = value;
    const int16_t countBefore = value.count;
    // Inside another update's change, that update's count follows this one's.
    const bool inner = changing_ > 0;
    bool changed;
    {
        struct Changing
        {
            int& depth;
            explicit Changing(int& d) : depth(++d) {}
            ~Changing() { --depth; }
        } running(changing_);
        changed = change(value);
    }
    if (changed) {
        const vb::FlushWithNextCount together(file_.file().descriptor(),
                                              inner && n <= slotsInFirstSector);
        if (file_.put(n, value) || landed(n, value, countBefore)) {
            asWritten(n, false);
            return true;
        }
        // Not counted: a slot the failed write changed all the same goes back to what it held,
        // so that it agrees with what the caller puts back of its own (a failure of that write
        // is the one said: it names the same file). One that cannot be read back is put back
        // all the same; one whose put-back fails may hold what this update wrote, and is kept
        // so for slotAsBefore().
        RecContatore onFile;
        const bool read = file_.read(n, onFile) == vb::ReadStatus::Found;
        const bool changedOnFile = !read || vb::encodeRecord(onFile) != vb::encodeRecord(before);
        asWritten(n, changedOnFile && !file_.put(n, before));
    }
    if (!inner) {
        // An inner count whose flush was left to this one, which is not written after all.
        vb::Err owed;
        if (!vb::flushOwedCount(owed))
            owed.dismiss("the update fails all the same, and what its caller puts back says so");
    }
    if (notWritten)
        notWritten();
    return false;
}

bool CountersFile::slotAsBefore(CounterSlot slot) const
{
    return std::find(notPutBack_.begin(), notPutBack_.end(), static_cast<long>(slot)) ==
           notPutBack_.end();
}

void CountersFile::asWritten(long n, bool notPutBack)
{
    const auto at = std::find(notPutBack_.begin(), notPutBack_.end(), n);
    if (notPutBack && at == notPutBack_.end())
        notPutBack_.push_back(n);
    else if (!notPutBack && at != notPutBack_.end())
        notPutBack_.erase(at);
}

bool CountersFile::putBack(CounterSlot slot, const RecContatore& before)
{
    return update(slot, [&](RecContatore& value) {
        value = before;
        return true;
    });
}

bool CountersFile::landed(long n, const RecContatore& written, int16_t countBefore)
{
    // Read back under the lock still held: what is on file is what every reader takes.
    // A slot on file whole as written failed after its bytes: at its flush, so that the count
    // may not be on the disk. A count is done only once it is: not counted.
    RecContatore onFile;
    if (file_.read(n, onFile) != vb::ReadStatus::Found)
        return false;
    const bool same = vb::encodeRecord(onFile) == vb::encodeRecord(written);
    const bool counted = written.count != countBefore && onFile.count == written.count;
    if (same || !counted)
        return false;
    // The raised count landed, the rest of the slot not: written again whole, it is counted once
    // that write and its flush are done.
    err_->dismiss("the raised count is on file; the slot is written again whole");
    return file_.put(n, written);
}

bool CountersFile::create(const std::string& path, vb::Err& err)
{
    vb::Archive<RecContatore> file(err);
    if (!file.open(path))
        return false;
    bool ok = true;
    for (long n = 1; n <= RecContatore::slotsInNewFile; ++n)
        ok = file.put(n, RecContatore{}) && ok;
    return ok;
}

bool slotFull(CountersFile& counters, CounterSlot slot)
{
    return counters.read(slot).count >= maxCount;
}

std::optional<long> slotCount(CountersFile& counters, CounterSlot slot)
{
    RecContatore value;
    if (counters.read(slot, value) == vb::ReadStatus::Failed)
        return std::nullopt;
    return value.count;
}

std::optional<bool> slotHasRecords(CountersFile& counters, CounterSlot slot)
{
    const std::optional<long> count = slotCount(counters, slot);
    if (!count)
        return std::nullopt;
    return *count > 0;
}

InsertRules rulesFor(CounterSlot slot)
{
    InsertRules rules;
    switch (slot) {
    case CounterSlot::Clienti:
    case CounterSlot::Fornitori:
    case CounterSlot::Articoli:
    case CounterSlot::Agenti:
    case CounterSlot::Soggetti:
    case CounterSlot::MovimentiMagazzino:
        rules.setChanged = true;
        break;
    default:
        break;
    }
    switch (slot) {
    case CounterSlot::FatturaPA:
    case CounterSlot::FattureEmesse:
    case CounterSlot::RicevuteFiscali:
    case CounterSlot::Scontrini:
    case CounterSlot::DocumentiTrasporto:
    case CounterSlot::Preventivi:
        rules.takesLastNumber = true;
        break;
    default:
        break;
    }
    switch (slot) {
    case CounterSlot::FattureEmesse:
    case CounterSlot::RicevuteFiscali:
    case CounterSlot::FattureRicevute:
    case CounterSlot::DocumentiTrasporto:
        rules.takesSerial = true;
        break;
    default:
        break;
    }
    return rules;
}

float nextSerial(float serial)
{
    // Taken in Double so that the comparison sees the true successor; a serial past the bound
    // (one stored by hand or by older data, or no number at all) starts again at 1 as well.
    const double next = static_cast<double>(serial) + 1.0;
    return next >= 1.0 && next <= static_cast<double>(maxSerial) ? static_cast<float>(next) : 1.0f;
}

namespace {

// The serial a new document takes after `last`: the next one no live document uses.
float freeSerial(float last, const InsertRules& rules)
{
    float serial = nextSerial(last);
    // One more try than there can be live documents in an archive.
    for (long tries = 0; rules.serialInUse && rules.serialInUse(serial) && tries <= maxCount;
         ++tries)
        serial = nextSerial(serial);
    return serial;
}

} // namespace

std::optional<Inserted>
insertRecord(CountersFile& counters, CounterSlot slot,
             const std::function<bool(long recordNumber, float serial)>& writeRecords,
             NumberClaim* number)
{
    return insertRecord(counters, slot, rulesFor(slot), writeRecords, number);
}

std::optional<Inserted>
insertRecord(CountersFile& counters, CounterSlot slot, const InsertRules& rules,
             const std::function<bool(long recordNumber, float serial)>& writeRecords,
             NumberClaim* number)
{
    std::optional<Inserted> result;
    if (number)
        number->refused.reset();
    bool written = counters.update(slot, [&](RecContatore& value) {
        if (value.count >= maxCount)
            return false;
        // A count below 0 comes from a damaged file and names no record.
        if (value.count < 0) {
            counters.err().raise(vb::ErrorCode::BadRecordNumber, counters.path(),
                                 static_cast<long>(slot));
            return false;
        }
        if (number) {
            // Taken for good only here, under the lock: another program may have stored a
            // document with this number since the window proposed it.
            number->refused = checkNumber(*number, value.lastNumber);
            if (number->refused)
                return false;
        }
        Inserted at;
        at.recordNumber = value.count + 1L;
        at.serial = rules.takesSerial ? freeSerial(value.serial, rules) : value.serial;
        if (!writeRecords(at.recordNumber, at.serial))
            return false;
        value.count = static_cast<int16_t>(at.recordNumber);
        if (rules.setChanged)
            value.changed = 1;
        if (rules.takesLastNumber && number)
            value.lastNumber = lastNumberAfter(value.lastNumber, number->number);
        if (rules.setLastNumber)
            value.lastNumber = *rules.setLastNumber;
        if (rules.takesSerial)
            value.serial = at.serial;
        result = at;
        return true;
    });
    return written ? result : std::nullopt;
}

} // namespace amb::archives
