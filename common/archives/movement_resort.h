#pragma once
// The re-sort of the warehouse movements `ambrelo.mag`: the movements in force, in ascending
// order of their date, numbered from 1.
//
//     auto done = amb::archives::riordinamovimenti(tot, magPath, workPath, progress);
//     if (!done) ...done.stage says which step failed, done.err why...
//
// The archive is read once, whole, under the lock of counters slot 11, so no movement is added
// or cancelled meanwhile; what a change killed past its count left still to cancel is cancelled
// first, as the next writer of the slot would (its marker would otherwise lie among records
// renumbered). The movements in force are ordered by the number their date reads as
// (year x 10000 + month x 100 + day; a date that does not start with a digit reads 0), equal
// dates keeping their registration order. The archive as it was is copied to the work file;
// then the new archive (the sorted movements as records 1 .. n, cancelled records with nothing
// else in them up to the old count, the old bytes after that, the file never shortened)
// replaces it whole, and only then the slot's count becomes n, its flags as they were. So a
// crash at any step leaves the archive as it was or re-sorted, under either count the same
// movements in force, each once. A failure before the count leaves the archive and the count
// as they were; one of the count puts the archive back from the copy (or, when the slot could
// not be put back either, leaves it re-sorted and names it in notRestored).
// The caller closes its own channel on the archive first and opens it again afterwards, since
// the file is replaced.

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace amb::archives {

// The order key of a movement date: its leading digits as a number, 0 when there are none.
long chiavedata(std::string_view data);

// The record numbers of the records of `file` (records of `length` bytes, 1 .. count) ordered
// by `key`, equal keys in their order; `keep` says which records take part.
std::vector<long> ordineStabile(std::string_view file, int length, long count,
                                const std::function<bool(std::string_view record)>& keep,
                                const std::function<long(std::string_view record)>& key);

// `file` with records 1 .. order.size() taken from `file`'s records order[0], order[1] ...,
// put in `out` (its room reused; `out` must not hold `file`); what lies past them stays as it
// was. A record lying past the end of `file` is taken as `empty` (the bytes of an empty record).
void riordinato(std::string_view file, int length, const std::vector<long>& order,
                std::string_view empty, std::string& out);

struct Resort
{
    enum class Stage {
        None,     // done
        Load,     // the archive could not be read, the slot not locked, or too many records kept
        Sort,     // the records kept could not be ordered in memory
        Copy,     // the work file could not be written
        Open,     // the work file could not be read back as it was written
        Write,    // the re-sorted archive could not be put in place
        Counters, // the count could not be written (the archive then is put back)
    };
    Stage stage = Stage::None;
    long before = 0;         // the count before
    long kept = 0;           // the movements in force, now 1 .. kept
    vb::Err err;             // the cause of a failure
    std::string notRestored; // Counters: the archive could not be put back (it is re-sorted)
    explicit operator bool() const { return stage == Stage::None; }
};

// How an archive of fixed-length records is re-sorted: its counters slot, its record length,
// which records stay (`keep`), their order key (equal keys keep their order), the bytes of an
// empty record, of a record left out, and what else the slot gets with the new count.
struct ResortPlan
{
    records::CounterSlot slot{};
    int length = 0;
    std::function<bool(std::string_view record)> keep;
    std::function<long(std::string_view record)> key;
    std::string empty;
    // A record `keep` leaves out that carries nothing else (no key another archive could name
    // it by): what records kept + 1 .. the old count of the new archive hold, so that the
    // archive read under the old count, before the new one is written, holds each record kept
    // once. One that `keep` takes is refused when a record is left out.
    std::string dropped;
    // Run under the slot's lock with the count as read, before the archive is read: work to be
    // done first. It gives the count the re-sort takes in (the records past the count it
    // made part of the archive), or nothing with the failure recorded in `err`.
    std::function<std::optional<long>(long count, vb::Err& err)> first;
    std::function<void(records::RecContatore& slot)> slotAfter;
    long maxKept = 0; // more records kept than this are refused at the load (0: no bound)
    // Told as each stage after the load begins (Sort, Copy, Open, Write, Counters).
    std::function<void(Resort::Stage)> entering;
};

// The re-sort of the archive at `path` by `plan`, as the movements' re-sort below does it, in
// its stages: `plan.first` done and the archive read whole under the slot's lock and the records
// kept taken with their keys (load), ordered (sort), copied to `workPath` (copy), the copy read
// back and checked to be the archive as read (open), the re-sorted file made from the copy and
// put in place whole, records 1 .. kept, `plan.dropped` up to the old count, the old bytes after
// them (write), then the count; a failure at any stage leaves the archive and the count as they
// were and names the stage (but for the count's, above). `progress` is told each record's
// position.
Resort riordinaarchivio(CountersFile& tot, const std::string& path, const std::string& workPath,
                        const ResortPlan& plan,
                        const std::function<void(long position, long total)>& progress = {});

// The re-sort described above; `art` takes the effects of the movements a killed change still
// had to cancel. `progress` (when given) is told each record's position. More than 32,000
// movements in force are refused at the load.
Resort riordinamovimenti(CountersFile& tot, vb::Archive<records::RecArticolo>& art,
                         const std::string& magPath, const std::string& workPath,
                         const std::function<void(long position, long total)>& progress = {},
                         const std::function<void(Resort::Stage)>& entering = {});

} // namespace amb::archives
