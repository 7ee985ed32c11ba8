#pragma once
// The posting of a production run: for each row of the run, in order, a load movement of its
// "Carico" quantity and an unload movement of its "Scarico" quantity, all written as one batch
// through the one writer of warehouse movements (under the lock of slot 11, each article's
// stock changed with its movement under the article's lock). A run whose movements do not fit
// in the register is refused before anything is written; a write that fails puts back every
// movement and article the run wrote, naming the file.

#include "common/records/article.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ambdis {

struct DisFiles;

// One row of the run: its article and the quantities it loads and unloads, as computed.
struct RunRow
{
    int16_t articolo = 0;
    double carico = 0;
    double scarico = 0;
};

struct PostingOutcome
{
    bool ok = false;
    bool full = false;       // refused: the movements would not fit in the register
    long written = 0;        // movements written (0 unless ok)
    std::string failed;      // the file a read or write failed on
    bool readFailed = false; // `failed` could not be read
    std::string notRestored; // after a failure: the file that could not be put back
};

// Asked before an unload greater than the article's stock: true unloads all the same.
using UnloadAnyway = std::function<bool(const amb::records::RecArticolo&)>;

// Posts `rows` with `descrizione` (cut to 40) and the date `data` ("yyyymmdd"). Rows whose
// article is not 1 .. the article count move nothing. `unloadAnyway` is asked, before anything
// is written, with the article's stock as the run's earlier rows leave it. The slot's changed
// flag is set, under its lock, also when no movement is written.
PostingOutcome registraMovimenti(DisFiles& files, const std::vector<RunRow>& rows,
                                 const std::string& descrizione, const std::string& data,
                                 const UnloadAnyway& unloadAnyway);

} // namespace ambdis
