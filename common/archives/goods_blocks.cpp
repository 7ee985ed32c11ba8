// Every change of a block is made under the lock of the block's 200 records; the goods keep
// their slot order and the slots in use stay 1 .. k.
#include "common/archives/goods_blocks.h"

#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"

#include <string>

namespace amb::archives {

bool inUso(const RecBene& b)
{
    // A blank or non-numeric text counts as 0, so such a slot is free.
    return vb::val(b.utilizzo) > 0;
}

bool elencato(const RecBene& b)
{
    return vb::val(b.elencabene) == 1 && inUso(b);
}

// The flags are "0" rather than blank, and inUso takes the record as free.
RecBene beneVuoto()
{
    RecBene b;
    b.elencabene = "0";
    b.tipobene = "0";
    b.utilizzo = "0";
    b.contratto = "0";
    return b;
}

namespace {

vb::FileLock lockBlocco(vb::Archive<RecBene>& ben, long n)
{
    // Records count from 1 and bytes from 0, so record r starts at (r - 1) * length.
    const long long first = static_cast<long long>(recordBene(n, 1) - 1) * RecBene::length;
    return vb::FileLock(ben.file(), first, static_cast<long long>(slotBeni) * RecBene::length);
}

} // namespace

bool leggiblocco(vb::Archive<RecBene>& ben, long n, BloccoBeni& out)
{
    const long first = recordBene(n, 1);
    return vb::scan(ben, first, first + slotBeni - 1,
                    [&](long r, vb::RecordBytes<RecBene> b) {
                        // A record with no bytes in the file becomes an empty good, so every slot
                        // of the block is filled in.
                        out[static_cast<std::size_t>(r - first)] =
                            b.empty() ? beneVuoto() : b.record();
                    },
                    slotBeni);
}

int slotLibero(const BloccoBeni& b)
{
    for (int s = 1; s <= slotBeni; ++s)
        if (!inUso(b[static_cast<std::size_t>(s - 1)]))
            return s;
    // 0 means the block is full; salvabenenuovo answers that slot with Conflict.
    return 0;
}

namespace {

// Writes slots `from` to the last as one run and leaves those before it alone. The caller must
// hold the block's lock.
bool scriviblocco(vb::Archive<RecBene>& ben, long n, int from, const BloccoBeni& b)
{
    std::string run;
    run.reserve(static_cast<std::size_t>(slotBeni - from + 1) * RecBene::length);
    for (int s = from; s <= slotBeni; ++s)
        run += vb::encodeRecord(b[static_cast<std::size_t>(s - 1)]);
    return ben.file().writeRun(recordBene(n, from), run);
}

} // namespace

bool svuotablocco(vb::Archive<RecBene>& ben, long n)
{
    BloccoBeni b;
    // Every slot is overwritten, so the old goods need not be read first.
    b.fill(beneVuoto());
    const vb::FileLock lock = lockBlocco(ben, n);
    if (!lock.locked())
        return false;
    return scriviblocco(ben, n, 1, b);
}

vb::SaveStatus salvabenenuovo(vb::Archive<RecBene>& ben, long n, int slot, const RecBene& b)
{
    if (slot < 1 || slot > slotBeni)
        return vb::SaveStatus::Conflict;
    const vb::FileLock lock = lockBlocco(ben, n);
    if (!lock.locked())
        return vb::SaveStatus::Failed;
    // Read again under the lock: another program may have filled the slot since the caller chose
    // it, and its good must not be overwritten.
    RecBene current;
    if (ben.read(recordBene(n, slot), current) == vb::ReadStatus::Failed)
        return vb::SaveStatus::Failed;
    if (inUso(current))
        return vb::SaveStatus::Conflict;
    // The slots in use stay 1 .. k: a slot before this one freed meanwhile takes the good.
    BloccoBeni block;
    if (!leggiblocco(ben, n, block))
        return vb::SaveStatus::Failed;
    const int free = slotLibero(block);
    // With slot 5 chosen while 1 to 4 were in use, a deletion meanwhile leaves 4 free: the good
    // goes there, as writing it to 5 would leave a gap.
    const int at = free > 0 && free < slot ? free : slot;
    return ben.put(recordBene(n, at), b) ? vb::SaveStatus::Written : vb::SaveStatus::Failed;
}

vb::SaveStatus salvabene(vb::Archive<RecBene>& ben, long n, int slot, RecBene& loaded, RecBene& edited)
{
    const vb::FileLock lock = lockBlocco(ben, n);
    if (!lock.locked())
        return vb::SaveStatus::Failed;
    const long r = recordBene(n, slot);
    // The merge and the write share one lock, so no other holder of it can change the record
    // between them.
    vb::RecordSave<RecBene> merged = vb::mergeChanges(ben, r, loaded, edited);
    if (!vb::writeMerged(ben, r, merged))
        return merged.status;
    // Both copies take the record as written, so the next save compares against what the file
    // holds now. After a failure this step is not reached.
    edited = merged.written;
    loaded = merged.written;
    return vb::SaveStatus::Written;
}

bool eliminabene(vb::Archive<RecBene>& ben, long n, int slot)
{
    // No such slot means nothing to delete, which counts as success.
    if (slot < 1 || slot > slotBeni)
        return true;
    const vb::FileLock lock = lockBlocco(ben, n);
    if (!lock.locked())
        return false;
    BloccoBeni b;
    if (!leggiblocco(ben, n, b))
        return false;
    // Closes the gap by moving each later good down one: deleting slot 3 of 5 puts 4 into 3 and 5
    // into 4, and the empty slot 6 into 5.
    for (int s = slot; s < slotBeni; ++s)
        b[static_cast<std::size_t>(s - 1)] = b[static_cast<std::size_t>(s)];
    // The last slot has no successor; without this a full block would hold its last good twice.
    b[slotBeni - 1] = beneVuoto();
    // Slots before the deleted one have not moved, so the run starts there.
    return scriviblocco(ben, n, slot, b);
}

} // namespace amb::archives
