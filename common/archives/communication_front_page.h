#pragma once
// The front page of the communication (frames A and B) and its file `ambrelo.tlx` of the
// company folder: 34 text lines, one value a line, written and read whole by this one reader
// and writer.
//
//   1 .. 24  Text2(0) .. Text2(23), as typed (neither padded nor trimmed)
//  25 .. 29  the date boxes text(0) .. text(4), as typed ("dd/mm/yyyy" or nothing)
//  30        the constant "1", skipped when reading
//  31, 32    sessofor, xsessofor: "0" "Maschio", "1" "Femmina"
//  33, 34    the list indexes of Combo2 (kind of sending) and Combo3 (sender)

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

inline constexpr const char* fileFrontespizio = "ambrelo.tlx";
inline constexpr int righeFrontespizio = 34;

// Elements of Text2 the other parts name.
inline constexpr int cfFornitore = 0;       // "Codice fiscale del fornitore"
inline constexpr int protocolloTelematico = 1;
inline constexpr int protocolloDocumento = 2;
inline constexpr int partitaIvaSoggetto = 3;
inline constexpr int cfSoggetto = 4;
inline constexpr int cognomeSoggetto = 9;
inline constexpr int cognomeDichiarante = 16;
inline constexpr int cfObbligato = 23;      // "Codice fiscale del soggetto obbligato"

struct Frontespizio
{
    std::array<std::string, 24> Text2;
    std::array<std::string, 5> text; // the dates
    int sessofor = 0;                // 0 "Maschio", 1 "Femmina"
    int xsessofor = 0;
    int tipoinvio = 0; // Combo2: 0 "Invio ordinario", 1 "Invio sostitutivo", 2 "Annullamento"
    int mittente = 0;  // Combo3: 0 "Soggetto che invia in proprio...", 1 "Intermediario"
};

// Reads the file: a missing file gives an empty front page, "Maschio" twice and index 0 in
// both lists; a line the file lacks reads as empty (0), never as the last line read; an index
// out of its list's range reads as 0. False, with the error in `err` and the front page empty,
// when the file is there and cannot be read.
bool caricafrontespizio(vb::Err& err, const std::string& path, Frontespizio& out);

// Rewrites the file whole through a work copy renamed in, so a failed save keeps the old file
// and two saves at once leave one whole file. False with the error in `err`.
[[nodiscard]] bool salvafrontespizio(vb::Err& err, const std::string& path, const Frontespizio& f);

} // namespace amb::archives
