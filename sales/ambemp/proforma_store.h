#pragma once
// The store of a customer's proforma fee notes in the company folder: the base proforma "fp"
// + the customer's record number (the 200 fee rows, five lines each: 1,000 lines) and up to
// 99 numbered ones "fp<C>.<N>", which add a description and the date of their last storing
// before the rows (1,002 lines). Amounts are written as "Str" writes them (" 0", " 12.5").
// A customer's proformas are written and deleted under the customer's lock
// (archives::lockProformas), each read again under it first.

#include "common/docedit/fee_note.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ambemp {

inline constexpr int proformeMassime = 99;
inline constexpr const char* proformeEsaurite =
    "Il cliente ha già 99 parcelle proforma memorizzate: aggiornarne una selezionandola nella "
    "griglia oppure eliminarne una prima di memorizzarne una nuova.";

// The file name of the customer's base proforma (no number) or of its proforma `numero`.
std::string nomeProforma(long cliente, std::optional<int> numero);

// A numbered proforma as the lists show it.
struct VoceProforma
{
    int numero = 0;
    std::string descrizione;
    std::string data; // dd/mm/yyyy as stored
    // The whole file as the list read it: what tells the listed proforma from one stored
    // under its number since.
    std::vector<std::string> righe;
};

// The lines of a proforma: description and date first for a numbered one.
std::vector<std::string> righeProforma(std::span<const amb::docedit::RigaParcella> righe,
                                       const std::optional<VoceProforma>& voce);
[[nodiscard]] bool scriviProforma(vb::Err& err, const std::string& path,
                                  std::span<const amb::docedit::RigaParcella> righe,
                                  const std::optional<VoceProforma>& voce);
// Reads the rows of a proforma into `righe` (rows 1 .. 200 at places 0 .. 199); false when the
// file cannot be read or ends before its last row (the rows read until then keep their values).
bool leggiProforma(vb::Err& err, const std::string& path, bool numerata,
                   std::span<amb::docedit::RigaParcella> righe);
// The customer's numbered proformas, in number order: those whose file holds at least its
// description and date lines.
std::vector<VoceProforma> elencoProforme(const vb::Installation& install, int company,
                                         long cliente);
// The lowest number 1 .. 99 no listed proforma carries; none when all 99 are in use.
std::optional<int> numeroLibero(const std::vector<VoceProforma>& elenco);
// Whether the file at `path` holds, read now, what the list read from it: false when it was
// stored again, deleted or replaced by another proforma since, or cannot be read.
bool comeElencata(const std::string& path, const VoceProforma& voce);

} // namespace ambemp
