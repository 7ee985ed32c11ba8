#pragma once
// The settlement's carry-over residues `ambrelo.res` of the company folder: the one reader
// and writer. Thirteen lines ending in CR LF, line k holding slot k: the residue entering
// month k (1 .. 12; slots 1, 4, 7, 10 also the quarters) and, in slot 13, the residue carried
// into the next year. A value is written with a decimal comma, no thousands separator, a blank
// before a value that is not negative ("  1250,5", "-3"); it is read back the Italian way
// (points dropped, the comma the decimal separator), blanks around it ignored.

#include "platform/vb/error.h"

#include <array>
#include <string>
#include <vector>

namespace ambiva {

inline constexpr int slotResidui = 13;

struct Residui
{
    // Slots 1 .. 13; slot 0 unused. Positive a credit, negative a debt.
    std::array<double, slotResidui + 1> slot{};
};

// Reads the file into `r`; a missing file or line reads as 0. False, with the failure in
// `err` and `r` all 0, when the file is there and cannot be read.
[[nodiscard]] bool leggeresiduo(vb::Err& err, const std::string& path, Residui& r);
// The line a slot value takes in the file.
std::string rigaResiduo(double value);
// Rewrites the file whole; false with the error recorded (the old file stays).
[[nodiscard]] bool scriviresiduo(vb::Err& err, const std::string& path, const Residui& r);

// How a save of some slots of the table went.
enum class SalvataggioResidui {
    Scritto,   // the slots put over the file's table and the file written
    Conflitto, // another program changed one of the slots since it was read: nothing written
    Fallito,   // no lock, or the file could not be read or written: the error is in `err`
};

// Puts slots `slots` of `residui` over the table as the file holds it now, read again under
// the file's lock, and writes the thirteen lines back; the other slots keep what the file
// holds, so another program's residues stay. `letti` is the table as this program last read
// or wrote it: a slot the file now holds with a value other than that one and other than the
// one being put was changed by another program meanwhile, and the save is refused. After a
// write or a refusal, `residui` and `letti` are the file's table (with the slots put, when
// written); after a failure they are left as they were. No slots rewrites the file as it is.
[[nodiscard]] SalvataggioResidui salvaresidui(vb::Err& err, const std::string& path,
                                              Residui& residui, Residui& letti,
                                              const std::vector<int>& slots);

// The slot of the sheet's previous residue (box 1) of list position 0 .. 18, and the slot that
// takes the residue the period leaves.
int slotCarico(int posizione);
int slotSuccessivo(int posizione);
// Whether leaving the period saves its residue. The December advances do not: their slots are
// the residue entering the fourth quarter and December, which those settlements still need.
bool salvaResiduo(int posizione);
// The residue of the period being left: box 1 into its load slot, then the negated box 11 into
// its next slot.
void salvaresiduoperiodo(Residui& r, int posizione, double box1, double box11);

} // namespace ambiva
