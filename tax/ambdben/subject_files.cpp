// The goods blocks: subject n owns the records (n - 1) x 200 + 1 .. n x 200 of `ambrelo.ben`,
// its goods in slots 1 .. k with no gap and the rest blank. svuotablocco, salvabenenuovo,
// salvabene and eliminabene keep that: each change of a block runs under the lock of the whole
// block, so two programs changing one subject's goods never interleave.
#include "tax/ambdben/subject_files.h"

#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"

namespace ambdben {

void SubjectFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    soc.open(path("soc"));
    srs.open(path("srs"));
    ben.open(path("ben"));
    err.dismiss(
        "an archive that cannot be opened lists as empty and fails, said, at its first write");
}

void SubjectFiles::close()
{
    tot.close();
    soc.close();
    srs.close();
    ben.close();
}

bool inUso(const RecBene& b)
{
    return vb::val(b.utilizzo) > 0;
}

bool elencato(const RecBene& b)
{
    return vb::val(b.elencabene) == 1 && inUso(b);
}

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

vb::FileLock lockBlocco(SubjectFiles& f, long n)
{
    const long long first = static_cast<long long>(recordBene(n, 1) - 1) * RecBene::length;
    return vb::FileLock(f.ben.file(), first, static_cast<long long>(slotBeni) * RecBene::length);
}

} // namespace

bool leggiblocco(SubjectFiles& f, long n, BloccoBeni& out)
{
    const long first = recordBene(n, 1);
    return vb::scan(f.ben, first, first + slotBeni - 1,
                    [&](long r, vb::RecordBytes<RecBene> b) {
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
    return 0;
}

namespace {

bool scriviblocco(SubjectFiles& f, long n, int from, const BloccoBeni& b)
{
    std::string run;
    run.reserve(static_cast<std::size_t>(slotBeni - from + 1) * RecBene::length);
    for (int s = from; s <= slotBeni; ++s)
        run += vb::encodeRecord(b[static_cast<std::size_t>(s - 1)]);
    return f.ben.file().writeRun(recordBene(n, from), run);
}

} // namespace

bool svuotablocco(SubjectFiles& f, long n)
{
    BloccoBeni b;
    b.fill(beneVuoto());
    const vb::FileLock lock = lockBlocco(f, n);
    if (!lock.locked())
        return false;
    return scriviblocco(f, n, 1, b);
}

vb::SaveStatus salvabenenuovo(SubjectFiles& f, long n, int slot, const RecBene& b)
{
    if (slot < 1 || slot > slotBeni)
        return vb::SaveStatus::Conflict;
    const vb::FileLock lock = lockBlocco(f, n);
    if (!lock.locked())
        return vb::SaveStatus::Failed;
    RecBene current;
    if (f.ben.read(recordBene(n, slot), current) == vb::ReadStatus::Failed)
        return vb::SaveStatus::Failed;
    if (inUso(current))
        return vb::SaveStatus::Conflict;
    // The slots in use stay 1 .. k: a slot before this one freed meanwhile takes the good.
    BloccoBeni block;
    if (!leggiblocco(f, n, block))
        return vb::SaveStatus::Failed;
    const int free = slotLibero(block);
    const int at = free > 0 && free < slot ? free : slot;
    return f.ben.put(recordBene(n, at), b) ? vb::SaveStatus::Written : vb::SaveStatus::Failed;
}

vb::SaveStatus salvabene(SubjectFiles& f, long n, int slot, RecBene& loaded, RecBene& edited)
{
    const vb::FileLock lock = lockBlocco(f, n);
    if (!lock.locked())
        return vb::SaveStatus::Failed;
    const long r = recordBene(n, slot);
    vb::RecordSave<RecBene> merged = vb::mergeChanges(f.ben, r, loaded, edited);
    if (!vb::writeMerged(f.ben, r, merged))
        return merged.status;
    edited = merged.written;
    loaded = merged.written;
    return vb::SaveStatus::Written;
}

bool eliminabene(SubjectFiles& f, long n, int slot)
{
    if (slot < 1 || slot > slotBeni)
        return true;
    const vb::FileLock lock = lockBlocco(f, n);
    if (!lock.locked())
        return false;
    BloccoBeni b;
    if (!leggiblocco(f, n, b))
        return false;
    for (int s = slot; s < slotBeni; ++s)
        b[static_cast<std::size_t>(s - 1)] = b[static_cast<std::size_t>(s)];
    b[slotBeni - 1] = beneVuoto();
    return scriviblocco(f, n, slot, b);
}

} // namespace ambdben
