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

// Writes `eliminato` over register record `n`, read as `letto`, and cancels the DDT's
// movements with their stock effect when it has a link, all or nothing. False, with the file
// that failed (and one that could not be put back), when nothing was written.
bool eliminaconmovimenti(Program& program, long n, const amb::records::RecDdt& letto,
                         amb::records::RecDdt& eliminato, std::string& failed,
                         std::string& notRestored);

// Says a failed write naming `file` and what was not done (`what`), with the file that could
// not be put back when there is one; the error record is cleared.
void fallito(Program& program, const std::string& file, const std::string& notRestored,
             const char* what);

// False when nothing was stored (a failure was said); the form then stays open.
bool modificaddt(Program& program);
// False when nothing was deleted (a failure was said).
bool cancelladdt(Program& program);

} // namespace ambble
