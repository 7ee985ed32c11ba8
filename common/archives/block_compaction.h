#pragma once
// The compaction of a block archive (quotes, customer orders, supplier orders, goods for
// processing): document n is the block of records (n - 1) x perBlock + 1 to n x perBlock,
// counted in one counters slot. The blocks that the keep rule passes move down over the
// dropped ones, in order; the places they free up to the old count take blocks the rule drops
// (every record a given record that carries nothing but its mark), the rest of the file keeps
// its bytes and the file does not shrink.
//
//     RecRigaPrev deleted;
//     deleted.eliminato = 1;
//     auto esito = amb::archives::compattablocchi<RecRigaPrev>(tot, CounterSlot::Preventivi, prv,
//         200, [&](long, vb::RecordBytes<RecRigaPrev> first) {
//             return first.get<&RecRigaPrev::eliminato>() != 1;
//         },
//         deleted, [&](long n) { bar.setValue(n); app.doEvents(); });
//
// Given a sort key, the kept blocks go in its order (a stable sort, n log n).
//
// The archive is read and the copy written in runs of about a megabyte, a block at least;
// with a sort key the counted blocks (at most 32,767 of them) are read in one run and held
// until they are written in order.
//
// The work is done on a copy beside the archive, put on the disk and then in the archive's
// place by a rename only when it is complete; the count (and the deletion flag 0) is written
// last, once the rename is on the disk. The slot's lock, which every insert takes, is held from
// the read of the count to that write, so that no block is appended to the archive the copy
// replaces. A crash at any step leaves the archive as it was or compacted, each block kept
// counted once under the old count as under the new. A failure at any step before the rename
// leaves archive and count as they were; a failure of the count leaves the compacted archive
// under the old count.

#include "common/archives/counters_file.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/scan.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace amb::archives {

struct EsitoCompattazione
{
    long kept = 0;
    long dropped = 0;
    std::optional<std::string> messaggio; // set when the compaction did not complete
};

// Whether block n (its first record's bytes) stays.
using RegolaBlocchi = std::function<bool(long block, std::string_view firstRecord)>;
// `dropped` below: the bytes of a record the rule drops as a block's first record, which carries
// nothing else (no key another archive could name it by), such as an empty record marked
// deleted; every record of a block freed by the compaction up to the old count is written so.
// One the rule keeps is refused when a block is dropped, nothing done.

// The sort key of block n (its first record's bytes): with one given, the kept blocks are
// written in ascending order of their keys, blocks of equal keys in their former order.
using ChiaveBlocchi = std::function<std::string(long block, std::string_view firstRecord)>;

// Compacts the archive at `path` (records of `recordLength` bytes, `perBlock` to a block)
// whose count is `slot` of `tot`. `progress` (when given) is called with each block number
// before the block is looked at. The archive must not be held open for writing by anyone
// else; a program that holds it open must open it again afterwards (the file is replaced).
// With `keepAs`, the archive as it stood stays under that name (a file there before is
// replaced): a second name of the replaced file, or a copy of it where the folder takes none;
// a failure there leaves archive and count as they were.
EsitoCompattazione compattablocchi(CountersFile& tot, records::CounterSlot slot,
                                   const std::string& path, int recordLength, int perBlock,
                                   const RegolaBlocchi& keep, std::string_view dropped,
                                   const std::function<void(long block)>& progress = {},
                                   const ChiaveBlocchi& order = {}, const std::string& keepAs = {});

// The same on an archive the caller holds open: it is closed before the rename and opened
// again after it. The rule and the key read the members they need from the block's first
// record (the bytes of a first record cut short or missing read as zeros).
template <class R>
EsitoCompattazione
compattablocchi(CountersFile& tot, records::CounterSlot slot, vb::Archive<R>& archive, int perBlock,
                const std::function<bool(long block, vb::RecordBytes<R> first)>& keep,
                const R& dropped, const std::function<void(long block)>& progress = {},
                const std::function<std::string(long block, vb::RecordBytes<R> first)>& order = {},
                const std::string& keepAs = {})
{
    const std::string path = archive.path();
    archive.close();
    ChiaveBlocchi key;
    if (order)
        key = [&](long block, std::string_view first) {
            return order(block, vb::RecordBytes<R>(first));
        };
    EsitoCompattazione esito = compattablocchi(
        tot, slot, path, R::length, perBlock,
        [&](long block, std::string_view first) { return keep(block, vb::RecordBytes<R>(first)); },
        vb::encodeRecord(dropped), progress, key, keepAs);
    if (!archive.open(path) && !esito.messaggio)
        esito.messaggio = "Impossibile riaprire il file " + path;
    return esito;
}

} // namespace amb::archives
