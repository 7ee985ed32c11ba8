#pragma once
// The store of a customer's proforma fee notes in the company folder: the base proforma "fp"
// + the customer's record number (the 200 fee rows, five lines each: 1,000 lines) and up to
// 99 numbered ones "fp<C>.<N>", which add a description and the date of their last storing
// before the rows (1,002 lines). Amounts are written as "Str" writes them (" 0", " 12.5").

#include "common/docedit/fee_note.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ambemp {

inline constexpr int proformeMassime = 99;

// The file name of the customer's base proforma (no number) or of its proforma `numero`.
std::string nomeProforma(long cliente, std::optional<int> numero);

// A numbered proforma as the lists show it, with the lines its file held when it was listed:
// what a load, an update or a deletion finds again before it acts.
struct VoceProforma
{
    int numero = 0;
    std::string descrizione;
    std::string data; // dd/mm/yyyy as stored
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

inline constexpr const char* proformeEsaurite =
    "Il cliente ha già 99 parcelle proforma memorizzate: aggiornarne una selezionandola nella "
    "griglia oppure eliminarne una prima di memorizzarne una nuova.";

// The acts on a customer's store, each under the store's lock (the lock file "fp<C>.lck" of
// the company folder, removed when the lock ends), so that what one checks no other desk
// changes before it writes. "" when done, else what the person is told, naming the file.
//
// Stores `righe` as the customer's base proforma (no `voce`), as a new numbered one (`voce`
// without `aggiornata`: the lowest number free in the store as it is under the lock, whatever
// number the list proposed), or over the listed `aggiornata`, whose file must still hold the
// lines the list read.
std::string memorizzaproforma(const vb::Installation& install, int company, long cliente,
                              std::span<const amb::docedit::RigaParcella> righe,
                              std::optional<VoceProforma> voce, const VoceProforma* aggiornata);
// Deletes the listed proforma, when its file still holds the lines the list read.
std::string eliminaproforma(const vb::Installation& install, int company, long cliente,
                            const VoceProforma& elencata);
// Reads the listed proforma's rows into `righe`, when its file still holds the lines the list
// read (else `righe` is left as it was).
std::string caricaproformaelencata(const vb::Installation& install, int company, long cliente,
                                   const VoceProforma& elencata,
                                   std::span<amb::docedit::RigaParcella> righe);

} // namespace ambemp
