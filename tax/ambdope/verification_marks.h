#pragma once
// The communication marks of a document header, as the verification lists show and change
// them: which field each flag column of a list stands for, how a stored value shows ("SI" or
// "NO"), the value a mark stores, and the writing of one mark into its archive.
//
//     const Campo campo = camposegno(modo, colonna);          // nullptr: no field there
//     switch (scrivisegno(fte, n, riga.numero, riga.registrazione, campo, "0")) { ... }
//
// A mark is one byte of the 522: the record is read again under its lock, checked to be still
// the listed document (number and registration date as loaded), and only that byte is put.
// An archive that another program wrote anew in its place (a reorder renames a new file over
// the old one) is not written through the old file still open: the mark would be lost.

#include "common/records/invoice.h"
#include "platform/vb/archive.h"

#include <string>

namespace ambdope {

// The list modes of the verification window (`tipoverifica`).
inline constexpr int modoFattureEmesse = 1;
inline constexpr int modoRicevute = 2;
inline constexpr int modoFattureRicevute = 3;

// Grid columns of the marks.
inline constexpr int primaColonnaSegni = 8;
inline constexpr int colonnaElenca = 12;
inline constexpr int colonnaNoleggio = 8; // NL in list modes 1 and 2

using Campo = std::string amb::records::RecFattura::*;

// The field column `colonna` stands for in list mode `modo`; nullptr where it has none.
// Offset 461 (`leasing`) is the rental type of issued invoices and receipts, the reverse
// charge mark of received invoices.
Campo camposegno(int modo, int colonna);

// Whether the stored `valore` of column `colonna` shows as "SI": "Elenca" only for "1", the
// rental type for any number above 0, the other marks for the number 1.
bool segnato(int modo, int colonna, const std::string& valore);

// The value a mark stores: "0" for NO; for SI "1", or under NL the rental type the row kept
// from loading when it had one.
std::string valoresegno(int modo, int colonna, bool si, const std::string& tipoNoleggio);

enum class EsitoSegno {
    Scritto,    // only the mark's byte changed
    Cambiato,   // the record no longer holds the listed document: nothing written
    Sostituito, // another file has taken the archive's place: nothing written, to be reopened
    Fallito,    // no lock, or a read or write failed: the error (naming the file) in the Err
};

// Writes `valore` into field `campo` of record `n` of `archivio`, when the record still holds
// the document numbered `numero` registered on `registrazione`.
EsitoSegno scrivisegno(vb::Archive<amb::records::RecFattura>& archivio, long n,
                       const std::string& numero, const std::string& registrazione, Campo campo,
                       const std::string& valore);

} // namespace ambdope
