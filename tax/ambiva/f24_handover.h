#pragma once
// The hand-over of a settlement to the F24 payment form program: the data record built from
// the contributor file, the sheet, the period and the year (`leggecontribuente`), the
// hand-over file `ff24\$$iva.f24` of the company folder and the command line that starts
// `ambkf24` on it in its mode "M".

#include "common/archives/contributor_memory.h"
#include "common/launch/launch.h"
#include "common/records/f24.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "tax/ambiva/settlement_sheet.h"

#include <string>

namespace ambiva {

// The contributor memory of the F24 program and the hand-over file, in the company folder.
using amb::archives::fileContribuente;
std::string fileConsegnaF24(const vb::Installation& install, int company);
// The hand-over file as the F24 program reads its path: "\ambwin\ambwin\ambaz0.NNN\ff24\$$iva.f24".
std::string percorsoConsegnaF24(int company);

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

// "\ambwin\ambwin\ambkf24.exe", a blank, the launch token, the company, "0", "M" and the
// hand-over file's path.
std::string comandof24(const amb::launch::Tokens& tokens, int company);

} // namespace ambiva
