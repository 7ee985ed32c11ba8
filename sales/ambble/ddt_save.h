#pragma once
// Saving and deleting the DDT open in the modification form. `modificaddt` stores the rows,
// the status and the header dialog's values back into the register record and the body file
// and, when the person wants it and the DDT issued stock, replaces the DDT's movements by
// those of its rows; `cancelladdt` marks the DDT deleted, cancels its movements and removes
// the body files it was opened from. Each save is all or nothing (one write guard over the
// movements, the articles, the record and the body file); a failure is said naming the file.

#include "common/records/ddt.h"

#include <cstdint>
#include <string>

namespace ambble {

class Program;

// The register fields a status choice of the form stands for.
struct StatoScelto
{
    int16_t fatturare = 99;
    int16_t fatturato = 0;
    int16_t eliminato = 0;
};
// Choices 0 "Non definito", 1 "DDT da non fatturare", 2 "DDT da fatturare", 3 "DDT
// fatturato"; any other index counts as the first.
StatoScelto statoscelto(int indice);
// The choice that shows a register record: the later rule replacing the earlier (status 0,
// status 1, invoiced, deleted).
int statomostrato(const amb::records::RecDdt& d);

// Writes over register record `n` the fields `eliminato` changed from `caricato` (the record
// as the window showed it), under the record's lock, and cancels the DDT's movements (by the
// link of `letto`, the record as read last) with their stock effect when it has a link, all or
// nothing. A DDT found invoiced or deleted under the lock by another program since it was
// shown is not deleted: `motivo` says why. False, with the file that failed (and one that
// could not be put back) or the reason, when nothing was written.
bool eliminaconmovimenti(Program& program, long n, const amb::records::RecDdt& caricato,
                         const amb::records::RecDdt& letto, amb::records::RecDdt& eliminato,
                         std::string& failed, std::string& notRestored, std::string& motivo);

// Says a failed write naming `file` and what was not done (`what`), with the file that could
// not be put back when there is one; the error record is cleared.
void fallito(Program& program, const std::string& file, const std::string& notRestored,
             const char* what);
// Says why a save or deletion was refused, with the file that could not be put back when
// there is one.
void rifiutato(Program& program, const std::string& motivo, const std::string& notRestored);

// False when nothing was stored (a failure or a refusal was said); the form then stays open.
// What the window changed is put over the record as the file holds it, from the record the
// window showed (`ddtcorrente`): a status another program set meanwhile (the DDT invoiced)
// stays; a DDT another program deleted, or whose status it changed while the person changed
// it too, is refused naming the DDT.
bool modificaddt(Program& program);
// False when nothing was deleted (a failure or a refusal was said): a DDT another program
// invoiced or deleted since the window showed it is not deleted.
bool cancelladdt(Program& program);

} // namespace ambble
