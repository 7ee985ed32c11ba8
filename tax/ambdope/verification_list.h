#pragma once
// The rows of a verification list (`caricaverifica`): every document of the data year of one
// archive (issued invoices, fiscal receipts or received invoices) of the company in use and,
// for invoices, of the second company while its archives are open, in record order, the
// company's first. A row shows the document's number and dates, its customer's or supplier's
// name and codes, its amounts, its marks as "SI" or "NO" and, in column 13, its key: "0" (the
// company in use) or "1" (the second company) and the record number in five digits.
//
//     ListaVerifica lista;
//     if (!caricaverifica({files.corrente, &files.precedente, 2014, modoFattureEmesse, settings},
//                         lista))
//         ...;                    // a file could not be read: its archive's Err names it
//
// The list reads each archive in one scan, each customer or supplier record once; it writes
// nothing. A row keeps what the marks need to find its record again (number and registration
// date as loaded) and the rental type it was loaded with.

#include "common/printing/settings.h"
#include "tax/ambdope/dope_files.h"

#include <array>
#include <string>
#include <vector>

namespace ambdope {

inline constexpr int colonneVerifica = 14;
inline constexpr int colonnaChiave = 13;
// Rows the grid holds, heading row included: 24,999 documents.
inline constexpr int limiteVerifica = 25000;

struct RigaVerifica
{
    std::array<std::string, colonneVerifica> cella;
    bool rossa = false; // not reported: cells 0 to 12 light red
    std::string numero; // the document's number and registration date as loaded
    std::string registrazione;
    std::string tipoNoleggio; // `leasing` as loaded (the rental type of modes 1 and 2)
    int azienda = 0;          // 0 the company in use, 1 the second company
    long record = 0;          // record number in that company's archive
};

struct ListaVerifica
{
    std::vector<RigaVerifica> righe; // the document rows, grid row 1 first
    // More documents than the grid holds: only the first are listed.
    bool tagliata = false;
};

struct Verifica
{
    CompanyArchives& corrente;
    CompanyArchives* seconda = nullptr; // the second company's set, read for invoices only
    int anno = 0;                       // the data year
    int modo = 0;                       // list mode: 1 issued, 2 receipts, 3 received
    const amb::printing::Settings& settings;
};

// The key of column 13: "0" or "1" and the record number in five digits ("000042").
std::string chiavedocumento(int azienda, long record);

// Fills `out` anew. False when a file could not be read (its archive's Err names it): `out`
// then holds no row, never a part of the year shown as the whole.
bool caricaverifica(const Verifica& in, ListaVerifica& out);

} // namespace ambdope
