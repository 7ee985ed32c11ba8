#pragma once
// The reading of a telematic file of the communication for the viewer `ambivav`: records of
// 1900 characters, A (the supplier), B (the front page), the detail records C (aggregated) or
// D (analytic) with their 75 field slots, E (the summary counts) and Z (the record counts),
// turned into the lines of the viewer's grid, columns Rec, Tipo, Posiz and Dati. The file is
// only read.
//
//     vb::Err err;
//     const ambdope::Visura v = ambdope::leggifiletelematico(err, path);
//     if (v.esito == ambdope::Visura::Esito::Illeggibile) ...   // err names the file
//     for (int r = 1; r < v.contarighe; ++r) ... v.righe[r] ...

#include "platform/vb/error.h"

#include <functional>
#include <string>
#include <vector>

namespace ambdope {

// Rows of the viewer's grid, heading row included; lines past them are not shown.
inline constexpr int righeVisore = 32000;

// One row of the viewer: Rec, Tipo, Posiz, Dati. Column 4 of the grid is never written.
struct RigaVisore
{
    std::string rec, tipo, posiz, dati;
    bool operator==(const RigaVisore&) const = default;
};

struct Visura
{
    enum class Esito {
        Letto,         // the file was decoded (perhaps up to a read failure, told in a line)
        NonSpesometro, // record 1 neither begins with "A" nor holds "NSP00" at 16-20
        Illeggibile,   // the file could not be opened or its first record read: err says it
    };
    Esito esito = Esito::Letto;
    // Rows 0 to contarighe - 1 (row 0, the headings, left empty here); rows advanced over and
    // never written are empty.
    std::vector<RigaVisore> righe;
    int contarighe = 1;
    // The number of the read-failure line, 0 when the file was read to its E or Z record.
    int errore = 0;
};

// The failure number of the read-failure line when the file ends before an E or Z record.
inline constexpr int erroreFineFile = static_cast<int>(vb::ErrorCode::InputPastEnd);

// Decodes the file at `path`. A read that fails after record 1 ends the detail records with
// the line "Riscontrato errore in lettura file <n>" and stays in err, to be told naming the
// file; the end of the file before an E or Z record gives that line with erroreFineFile.
Visura leggifiletelematico(vb::Err& err, const std::string& path);

// The same over a reader of record n (from 1): its 1900 bytes, `trovato` false past the end of
// the file; a read that fails records its error in err.
using LeggiRecord = std::function<std::string(long n, bool& trovato)>;
Visura leggifiletelematico(vb::Err& err, const LeggiRecord& leggi);

} // namespace ambdope
