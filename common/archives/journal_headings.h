#pragma once
// The heading lines of a company's journal book `ambrelo.itg`: three text lines, printed at the
// top of every page of the journal book in place of the company's own heading. Written whole
// by the heading lines dialog of the journal book program, read by its compilation.
//
//     vb::Err err;
//     auto lines = amb::archives::leggiintestazionigiornale(err, path);
//     vb::clearIfMissing(err);            // no file: the company heading stays
//     if (err) ...tell the failure...
//     if (!amb::archives::scriviintestazionigiornale(err, path, {a, b, c})) ...

#include "platform/vb/error.h"

#include <array>
#include <string>
#include <vector>

namespace amb::archives {

inline constexpr int righeIntestazioneGiornale = 3;

// The lines the file holds, at most three, as stored (no trimming); a file of two lines gives
// two. Empty, with the error in `err`, when the file cannot be read (a missing file too).
std::vector<std::string> leggiintestazionigiornale(vb::Err& err, const std::string& path);

// Writes the three lines (CR LF each) in place of the old file; false with the error in `err`,
// the old file unchanged.
[[nodiscard]] bool scriviintestazionigiornale(
    vb::Err& err, const std::string& path,
    const std::array<std::string, righeIntestazioneGiornale>& righe);

} // namespace amb::archives
