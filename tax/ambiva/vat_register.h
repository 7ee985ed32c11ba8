#pragma once
// The sales or purchase VAT register of a period (`elaboraregistro`): every issued (received)
// invoice in archive order, the documents of the chosen VAT register only; those registered
// from the carry-forward date to the day before the start go into the carry-forward, those of
// the period are listed with one row per VAT line, exempt line or party line; a "Riporto" row
// before the first listed document and the "A riportare" row last.
//
//     ambiva::SceltaRegistro scelta{TipoRegistro::Vendite, 0, "20240301", "20240331",
//                                   "20240101"};
//     ambiva::Registro r;
//     if (!ambiva::elaboraregistro(settings, files, scelta, descrizioni, r)) ...  // read failed
//     for (const ambiva::RigaRegistro& row : r.righe) ...   // grid columns 0 .. 10
//
// A deleted document (flag at 520 not 0) is neither listed nor totalled nor carried forward,
// as the settlement leaves it out; it still takes its internal protocol number, so the numbers
// of the others do not move between printouts. Amounts are summed as stored, credit notes
// negative; there is no rounding.

#include "common/printing/settings.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/vat_files.h"

#include <array>
#include <string>
#include <vector>

namespace amb::archives {
class CodeTables;
}

namespace ambiva {

// The descriptions of one side of the code tables by position k = 1 .. 16: (k,0) the text of
// exemption code k, (k,1) the register description of VAT code k (cut to 100 characters).
using Descrizioni = std::array<std::array<std::string, 2>, 17>;
// `leggetabreg`'s descriptions of the sales (vendite) or purchase side.
Descrizioni descrizioniRegistro(const amb::archives::CodeTables& tables, TipoRegistro tipo);

struct SceltaRegistro
{
    TipoRegistro tipo = TipoRegistro::Vendite;
    // The register list's position: 0 every register, k the VAT register k (index k - 1).
    int registro = 0;
    // "yyyymmdd" keys.
    std::string datainizio;
    std::string datafine;
    std::string datariporto;
    // `indi`: the party's four address lines instead of name and city.
    bool indirizzi = false;
    // `proto` 0: the internal protocol (the ordinal in the register); else the custom one.
    bool protocolloInterno = true;
};

// Grid columns: 0 protocol, 1 registration date, 2 number, 3 issue date, 4 party or the words
// of the carry-forward rows, 5 total, 6 description, 7 taxable, 8 VAT, 9 unused, 10 the
// record number with a leading blank (the document key, empty on the carry-forward rows).
using RigaRegistro = std::array<std::string, 11>;
inline constexpr int colonnaChiave = 10;

// Per position k: (k,0) taxable, (k,1) VAT; (16 + k, 0) the exempt amount of position k.
using TotaliRegistro = std::array<std::array<double, 2>, 33>;

struct Registro
{
    // The rows below the heading, the "A riportare" row last.
    std::vector<RigaRegistro> righe;
    TotaliRegistro totperiodo{};
    TotaliRegistro totriporto{};
};

// Computes the register over the company's archives of `files` (never the second company's).
// False when a record could not be read: the archive's Err names the file and `out` holds no
// rows.
[[nodiscard]] bool elaboraregistro(const amb::printing::Settings& settings, VatFiles& files,
                                   const SceltaRegistro& scelta, const Descrizioni& descrizioni,
                                   Registro& out);

} // namespace ambiva
