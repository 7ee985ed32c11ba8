#pragma once
// The nine archives of the export kit: the field catalogue of each (label and width of every
// exportable field, in the order of the export file's columns), the code-table texts the
// readers look up, and the export itself: every record of the chosen archive, in record-number
// order, deleted records left out, turned into the values of its catalogue and written as one
// line of the chosen layout.
//
// The export reads only: the archives are opened for reading and never created, so a company
// without the chosen archive exports nothing and is told so. The lines are made in memory and
// the file is written whole at the end, through a temporary file: an export stopped by a record
// that cannot be read, or by a number too wide for its fixed width, leaves no half file and
// names the file and the record. A lookup with nothing to find (a payment mode past 60, a VAT
// code past its list, a party 0) gives empty values, never those of the record before.

#include "common/archives/code_tables.h"
#include "kits/ambkexp/export_writer.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>
#include <vector>

namespace ambkexp {

// The archives by their position in `Combo1`.
enum class Archivio : int {
    Clienti = 0,
    Fornitori = 1,
    Articoli = 2,
    Conti = 3,
    FattureEmesse = 4,
    RicevuteFiscali = 5,
    FattureRicevute = 6,
    MovimentiMagazzino = 7,
    MovimentiContabili = 8,
};
inline constexpr int archivi = 9;

// The texts of `Combo1`, positions 0 to 8.
extern const char* const nomiArchivi[archivi];

struct VoceCatalogo
{
    std::string etichetta;
    int larghezza = 0;
};

// The catalogue of the archive at `posizione` (0 .. 8): entry k - 1 is field k.
const std::vector<VoceCatalogo>& catalogo(int posizione);

// The code-table texts of the readers, each the first line of its entry as stored:
// 1 .. 16 the VAT codes, 17 .. 32 the exemption codes; 1 .. 60 the payment modes.
struct TabelleExp
{
    std::array<std::string, 33> tabivaemesse;
    std::array<std::string, 33> tabivaricevute;
    std::array<std::string, 61> tabpagamenti;
};

// The texts of the company's code tables (caricatabexp).
TabelleExp caricatabexp(const amb::archives::CodeTables& tabelle);

// What the window asks for.
struct Esportazione
{
    int archivio = 0;
    std::vector<int> campi; // field numbers (1 .. n) exported, in catalogue order
    Formato formato;
    std::string file; // the export file, as the person gave it
};

struct EsitoEsportazione
{
    bool riuscita = false;
    std::string messaggio; // the failure, naming the file (empty on success)
    long righe = 0;        // lines written
};

// Exports the archive of `richiesta` of company `azienda` into `richiesta.file`.
EsitoEsportazione esporta(const vb::Installation& install, int azienda, const TabelleExp& tabelle,
                          const Esportazione& richiesta);

} // namespace ambkexp
