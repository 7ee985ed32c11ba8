#pragma once
// The hand-over of a settlement to the F24 payment form program: the data record built from
// the contributor file, the sheet, the period and the year (`leggecontribuente`), a hand-over
// file of its own in the folder `ff24` of the company folder and the command line that starts
// `ambkf24` on it in its mode "M". Each hand-over has its own file, for the F24 program reads
// the file some time after it starts: two desks settling two periods at once, writing one file,
// would start each F24 form on the figures of whichever wrote last.

#include "common/archives/contributor_memory.h"
#include "common/launch/launch.h"
#include "common/records/f24.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "tax/ambiva/settlement_sheet.h"

#include <string>

namespace ambiva {

// The contributor memory of the F24 program, in the company folder.
using amb::archives::fileContribuente;
// A new hand-over file, "$$iva-" + the day and time as yyyymmddhhmmss + "-" + this process's
// number (and "-2", "-3"... when taken) + ".f24" in the folder `ff24` of the company folder,
// made empty and exclusively, so that no other hand-over takes it: its name, or "" with the
// error recorded (the folder naming it) when none can be made. The hand-over files of earlier
// hand-overs older than a day, which their F24 form read long ago, are removed first; one that
// cannot be removed is left.
std::string nuovaConsegnaF24(vb::Err& err, const vb::Installation& install, int company);
// The hand-over file `name` as the F24 program reads its path:
// "\ambwin\ambwin\ambaz0.NNN\ff24\" + `name`.
std::string percorsoConsegnaF24(int company, const std::string& name);

// The tribute code of a period list entry: the four characters before its last one.
std::string codiceTributo(const std::string& voce);

// The record of a hand-over. Reads the contributor memory (lines 0 .. 12 into the contributor
// boxes); when it is missing, makes the folder `ff24` and the memory with 12 empty lines, and
// leaves the contributor blank. `err` records a memory that could not be made or read.
amb::records::RecF24 leggecontribuente(vb::Err& err, const vb::Installation& install, int company,
                                       const Prospetto& sheet, const std::string& voce,
                                       const std::string& anno);

// Writes the record as record 1 of the hand-over file; false with the error recorded.
[[nodiscard]] bool scriviConsegnaF24(vb::Err& err, const std::string& path,
                                     const amb::records::RecF24& record);

// "\ambwin\ambwin\ambkf24.exe", a blank, the launch token, the company, "0", "M" and the path
// of the hand-over file `name`.
std::string comandof24(const amb::launch::Tokens& tokens, int company, const std::string& name);

} // namespace ambiva
