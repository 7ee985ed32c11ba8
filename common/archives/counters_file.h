#pragma once
// The counters file `ambrelo.tot` of a company and the insert protocol every archive shares.
//
//     vb::Err err;
//     amb::archives::CountersFile tot(err);
//     tot.open(install.companyFile(code, "ambrelo.tot"));
//     auto slot = tot.read(CounterSlot::Clienti);           // count, changed flag, ...
//     auto added = amb::archives::insertRecord(tot, CounterSlot::MovimentiMagazzino,
//         [&](long n, float) { return movements.put(n, movement); });
//
// Record n of the file is the slot of archive n (records::CounterSlot). Every change of a
// slot is a read-raise-write done under a short advisory lock of that slot's twelve bytes, so
// two programs that insert into the same archive at once never take the same record or
// document number. Readers take no lock.
// Every write of a slot is a count (vb::RandomFile::countWrites): what this process wrote
// before it reaches the disk first, and the slot is on the disk when the write returns.

#include "common/archives/document_numbers.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/lock.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace amb::archives {

class CountersFile
{
public:
    explicit CountersFile(vb::Err& err);

    // Opens the file shared for reading and writing (created empty when missing).
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& path() const;

    // The slot's record; a slot past the end of the file reads as zeros.
    records::RecContatore read(records::CounterSlot slot);
    // The slot's record into `value`, telling a slot past the end of the file (zeros) from a
    // read that failed (the error recorded).
    [[nodiscard]] vb::ReadStatus read(records::CounterSlot slot, records::RecContatore& value);
    // Writes the whole record back.
    [[nodiscard]] bool write(records::CounterSlot slot, const records::RecContatore& value);

    // Reads the slot, lets `change` modify it and writes it back, all under the slot's lock.
    // `change` returns false to leave the slot unwritten. Returns false when the lock could
    // not be taken (nothing is read or written then; the error is recorded), the slot could
    // not be read (nothing changed or written; the error is recorded) or the write failed.
    // A write that reports failure is read back under the same lock, as a write to a network
    // folder can fail after some bytes reached the file: when the slot holds the count the update
    // raised but not all the rest, the slot is written again whole and counts once that is done;
    // otherwise (a flush that failed, too) it is put back as it was and the update fails.
    // An update of a slot this file already holds locked (one called from inside another's
    // `change`) runs under the lock held: it neither takes it again nor ends it. An update run
    // from inside another's `change` (a document's movements counted inside the document's
    // count) leaves its flush to that one's count when nothing else is changed between: one
    // wait for the disk puts both there, in order (vb::FlushWithNextCount).
    [[nodiscard]] bool update(records::CounterSlot slot,
                              const std::function<bool(records::RecContatore&)>& change);
    // update(), with `notWritten` run when `change` ran and the slot was then not written
    // (`change` refused, or the write failed), still under the slot's lock: for a change that
    // puts back what it wrote in other files before another program takes the slot.
    [[nodiscard]] bool update(records::CounterSlot slot,
                              const std::function<bool(records::RecContatore&)>& change,
                              const std::function<void()>& notWritten);
    // Whether the slot holds, as far as this file knows, what it held before the last update
    // of it that failed: false once such an update's write changed the slot and its put-back
    // failed too (the failure recorded, naming the file), so that the slot may hold what the
    // update wrote, until a later write of the slot succeeds. A caller that puts back what it
    // wrote elsewhere puts the slot back as well then, or says that it could not.
    bool slotAsBefore(records::CounterSlot slot) const;

    // Writes the slot back as `before` held it, under its lock: a save that raised the count
    // puts it back so while it still holds the lock (SlotHold) from the read of `before` on, so
    // that no other program's count is put back over. False when the write failed.
    [[nodiscard]] bool putBack(records::CounterSlot slot, const records::RecContatore& before);

    // Takes the slot's lock and keeps it until release() or close(): what work that rewrites a
    // whole archive holds from its first read of the archive to its last write, so that no
    // insert falls between. Updates of the slot run under it meanwhile. True when held already;
    // false when the lock could not be taken (the error recorded).
    [[nodiscard]] bool hold(records::CounterSlot slot);
    // Ends the locks hold() took.
    void release();
    // Ends the lock hold() took of `slot` alone; the others stay.
    void release(records::CounterSlot slot);
    // Whether the slot's lock is held here: by hold(), or by an update running now.
    bool holds(records::CounterSlot slot) const;

    // Makes the file of a new company: 50 zero records, 600 bytes.
    [[nodiscard]] static bool create(const std::string& path, vb::Err& err);

    vb::Err& err() const { return *err_; }
    // The file a failed update names: the one its error recorded (another file, when the
    // barrier before the count could not flush it), else this file.
    std::string failedFile() const;
    // The open file, for what watches its writes (vb::WriteWatch); its slots are changed only
    // through update().
    vb::RandomFile& file() { return file_.file(); }

private:
    // Whether the failed write of `written` over slot n, whose count was `countBefore`, counts
    // all the same: its raised count landed, and the slot written again whole (update()).
    bool landed(long n, const records::RecContatore& written, int16_t countBefore);
    // Slot n is as an update wrote it (`notPutBack`: a failed one could not put it back), or
    // as it was or as written by one that succeeded.
    void asWritten(long n, bool notPutBack);

    vb::Err* err_;
    vb::Archive<records::RecContatore> file_;
    std::vector<long> held_; // the slots locked by the updates running now, and those kept
    std::vector<long> notPutBack_; // slots a failed update changed and could not put back
    std::vector<std::pair<long, vb::FileLock>> kept_; // the locks hold() took
    int changing_ = 0; // the updates whose `change` is running now
};

// The lock of a counters slot held for the life of the object (CountersFile::hold), so that
// several updates of the slot and the writes between them are one step to every other program;
// a lock the file held already stays held after it.
//
//     SlotHold hold(tot, CounterSlot::MovimentiMagazzino);
//     if (!hold.held()) ...the lock could not be taken (the error recorded)...
class SlotHold
{
public:
    SlotHold(CountersFile& tot, records::CounterSlot slot);
    ~SlotHold();
    SlotHold(const SlotHold&) = delete;
    SlotHold& operator=(const SlotHold&) = delete;
    bool held() const { return held_; }

private:
    CountersFile& tot_;
    records::CounterSlot slot_;
    bool held_ = false;
    bool own_ = false; // taken here: ended here
};

// The most records a slot counts: the count is a 16-bit number.
inline constexpr long maxCount = 32767;

// Whether the slot's count stands at maxCount, so that no insert can raise it: what tells a
// full archive from a failed lock or write after an insert was refused.
bool slotFull(CountersFile& counters, records::CounterSlot slot);

// The slot's count; none when it cannot be read (the error recorded, naming the file): for a
// count a save, a check or a rebuild goes on from, which a failed read must not make zero.
std::optional<long> slotCount(CountersFile& counters, records::CounterSlot slot);

// Whether the slot counts any record; none when its count cannot be read (the error recorded,
// naming the file): a question put only where such records exist, or a step taken only then,
// is never left out for a count that failed to read.
std::optional<bool> slotHasRecords(CountersFile& counters, records::CounterSlot slot);

// What the insert protocol does to the slot besides raising the count; rulesFor() gives the
// rules of each archive.
struct InsertRules
{
    bool setChanged = false;      // masters with an index and the warehouse movements
    bool takesLastNumber = false; // archives with a last document number
    bool takesSerial = false;     // documents with their own rows or body file
    // Whether a serial still names the rows or body file of a live document; a serial in use
    // is passed over after the serial wraps. Not set: every serial is free.
    std::function<bool(float serial)> serialInUse;
    // The last number the slot takes, whatever it held (a received invoice's supplier number,
    // which claims nothing); not set: the rule of `takesLastNumber`.
    std::optional<int16_t> setLastNumber;
};

InsertRules rulesFor(records::CounterSlot slot);

// The highest serial: the stored Single holds every whole number up to 2^24 and no further
// (2^24 + 1 reads back as 2^24), so a serial above it would name the same file every time.
inline constexpr float maxSerial = 16777216.0f;

// The serial that follows `serial`: one more, and 1 again after maxSerial.
float nextSerial(float serial);

struct Inserted
{
    long recordNumber = 0; // where the new record went: count + 1
    float serial = 0;      // the new document's serial (when the archive takes one)
};

// Adds a record at count + 1 (masters with a name index use MasterArchive::add instead, which
// first reuses the place of a deleted record): under the slot's lock reads the slot, checks the
// document number of `number` (when given; document_numbers.h), calls `writeRecords(n, serial)`
// to write the archive record (and index entry) at n, then raises the count, sets the flags of
// `rules` (and the last number, which never goes down, when the archive takes one) and writes
// the slot back. An archive that takes a serial gets the next one that `rules.serialInUse` does
// not claim (at most 32,767 documents are live, so one is always found).
// When the number is in use (`number->refused` is set then), or `writeRecords` returns false,
// the slot is left as it was and nothing is returned; the same when the lock cannot be taken or
// the count would pass 32,767. A write of the slot that reports failure while the raised count
// reached the file counts the record (CountersFile::update), and its place is returned.
std::optional<Inserted>
insertRecord(CountersFile& counters, records::CounterSlot slot,
             const std::function<bool(long recordNumber, float serial)>& writeRecords,
             NumberClaim* number = nullptr);
std::optional<Inserted>
insertRecord(CountersFile& counters, records::CounterSlot slot, const InsertRules& rules,
             const std::function<bool(long recordNumber, float serial)>& writeRecords,
             NumberClaim* number = nullptr);

} // namespace amb::archives
