#pragma once
// The goods of the goods-granted subjects, `ambrelo.ben` (record length 513): the subject whose
// record number is n owns the 200 records (n - 1) x 200 + 1 .. n x 200, its goods in slots
// 1 .. k with no gap and the rest blank. These routines are the one writer of the file: each
// change of a block runs under the lock of the whole block, so two programs changing one
// subject's goods never interleave.

#include "common/records/subject.h"
#include "platform/vb/archive.h"
#include "platform/vb/record_save.h"

#include <array>

namespace amb::archives {

using records::RecBene;

inline constexpr int slotBeni = RecBene::slotsPerSubject;

// The goods block of a subject: slot 1 .. 200 in [0 .. 199].
using BloccoBeni = std::array<RecBene, slotBeni>;

// Record of slot s (1 .. 200) of the subject with record number n.
inline long recordBene(long n, int s)
{
    return (n - 1) * slotBeni + s;
}

// A slot holds a good when the numeric value of `utilizzo` is above 0.
bool inUso(const RecBene& b);
// Whether a good goes into the communication, the print and the export: marked and in use.
bool elencato(const RecBene& b);

// The blank good: spaces in the texts, "0" in the four codes.
RecBene beneVuoto();

// Reads the 200 slots of subject n in one run; false when they cannot be read (the error in
// the archive's Err names the file); slots past the end of the file are blank.
bool leggiblocco(vb::Archive<RecBene>& ben, long n, BloccoBeni& out);
// The first slot, walking from 1, that holds no good; 0 when all 200 hold one.
int slotLibero(const BloccoBeni& b);

// Writes the 200 slots of subject n blank, in one write (a subject stored over a deleted one
// gets none of its goods). False with the error in the archive's Err.
[[nodiscard]] bool svuotablocco(vb::Archive<RecBene>& ben, long n);

// Stores a new good into slot `slot` of subject n: under the lock of the block the slot is read
// again and must still be free (another program may have taken it meanwhile). Written, or
// Conflict when the slot is taken, or Failed.
[[nodiscard]] vb::SaveStatus salvabenenuovo(vb::Archive<RecBene>& ben, long n, int slot, const RecBene& b);

// Writes back a stored good changed on the form: under the lock of the block, only the fields
// changed from `loaded` are put over the record as the file now holds it.
[[nodiscard]] vb::SaveStatus salvabene(vb::Archive<RecBene>& ben, long n, int slot, RecBene& loaded,
                                       RecBene& edited);

// Deletes the good of `slot` of subject n and closes the block up: under the lock of the
// block the slots after it move down by one, in order, and the last slot is written blank.
// The slots in use stay 1 .. k without a gap. False with the error in the archive's Err.
[[nodiscard]] bool eliminabene(vb::Archive<RecBene>& ben, long n, int slot);

} // namespace amb::archives
