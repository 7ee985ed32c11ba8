#pragma once
// The members of the stored issued invoices that the question of a later date and the checks
// of a new invoice's number and stamp look at, kept from the pass of the question (made outside
// the save's lock) for the save's own pass under the lock. While the archive is the file it
// was, with the same size and times (vb::unchangedSince), the records kept are what it holds,
// and the save reads only the records past them; otherwise it reads the whole archive again,
// as it does without a kept pass.
//
//     amb::invoices::PassataEmesse passata;
//     auto successiva = dataSuccessiva(fte, count, registro, data, illeggibile, &passata);
//     ...                                   // the question asked, then the save:
//     files.passata = &passata;
//     salvaNuova(files, ...);               // takes what is still valid and empties it

#include "common/records/invoice.h"
#include "platform/vb/file_identity.h"
#include "platform/vb/scan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace amb::invoices {

// What one stored invoice tells those checks.
struct EmessaLetta
{
    bool presente = false; // the record lies in the file
    int16_t eliminata = 0;
    int16_t notacredito = 0;
    int16_t registroiva = 0;
    std::string dataemissione;
    long numero = 0; // archives::documentNumber of its number; 0 for a deleted invoice
    double marcatempo = 0;
};

// The members of a record's bytes (those of an empty record when it lies past the file).
EmessaLetta emessaLetta(vb::RecordBytes<records::RecFattura> f);

struct PassataEmesse
{
    std::optional<vb::FileState> stato; // the archive's, taken before the pass read it
    std::vector<EmessaLetta> lette;     // records 1 .. size()

    void clear()
    {
        stato.reset();
        lette.clear();
    }
};

} // namespace amb::invoices
