#pragma once
// The F24 contributor memory `ff24\ambrelo.chk` of a company folder: one line per box of the
// contributor section of the F24 form, in box order, as typed. The F24 program writes the 13
// lines when the user stores a contributor; a memory made empty (by the F24 program or by
// the VAT settlement, whichever finds it missing first) has 12 empty lines, and a missing
// 13th line reads as empty. Both programs read and write it only here.
//
//     vb::Err err;
//     amb::archives::ContributorLines lines;
//     if (amb::archives::predisponiContribuente(err, install, company) &&
//         amb::archives::leggiContribuente(err, path, lines)) ...
//
// The file is always replaced whole (a work copy renamed in) or made whole in one step, so a
// reader in another program sees one complete file, the old or the new one, never a mix.

#include "common/records/f24.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>

namespace amb::archives {

// The boxes of the contributor section, and the lines of a memory made empty.
inline constexpr int righeContribuente = 13;
inline constexpr int righeContribuenteVuoto = 12;

using ContributorLines = std::array<std::string, righeContribuente>;

// The folder `ff24` of the company folder and the memory file in it.
std::string cartellaF24(const vb::Installation& install, int company);
std::string fileContribuente(const vb::Installation& install, int company);

// The field of the F24 record that contributor box `box` (0 .. 12) fills: the boxes of sex
// and street come before those of birth date and municipality in the record.
std::string& campoContribuente(records::RecF24& record, int box);
const std::string& campoContribuente(const records::RecF24& record, int box);

// Makes the folder `ff24` and the memory with 12 empty lines when the memory is missing; a
// memory that another program makes at the same moment is left as it is. False, with the
// error recorded, when either cannot be made.
[[nodiscard]] bool predisponiContribuente(vb::Err& err, const vb::Installation& install,
                                          int company);

// The lines of the memory at `path`, a line missing at its end empty. False with the error
// recorded when the file is missing (FileNotFound) or cannot be read; `lines` then all empty.
[[nodiscard]] bool leggiContribuente(vb::Err& err, const std::string& path,
                                     ContributorLines& lines);

// Replaces the memory at `path` with the 13 lines; the old file stays as it was on failure.
[[nodiscard]] bool scriviContribuente(vb::Err& err, const std::string& path,
                                      const ContributorLines& lines);

} // namespace amb::archives
