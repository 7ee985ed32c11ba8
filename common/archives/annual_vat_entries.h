#pragma once
// The saved entries of the annual VAT communication, `ambrelo.tlm` of the company folder: what
// the person types on the sender, telematic and model print pages, kept from one use of the
// program to the next. The one reader and writer.
//
//     amb::archives::DatiComunicazioneIva d;
//     vb::Err err;
//     if (!amb::archives::leggidatisalvati(err, path, d)) ...   // there and unreadable
//     d.Text3[0] = "ROSSI SRL";
//     if (!amb::archives::scrivedatisalvati(err, path, d)) ...  // the old file stays
//
// A text file of 53 lines (CR LF, Windows-1252): line 1 the sender type (0 or 5), line 2 the
// sex (0 or 1), lines 3 to 12 the check boxes 0, 5, 6, 7, 12 .. 17, lines 13 to 35 the 23 sender
// boxes, 36 to 48 the 13 contributor boxes, 49 empty, 50 the model file, 51 and 52 the print
// shifts, 53 the check box 1. Numbers are written " n "; texts as typed, and trimmed on reading.
// A missing file gives the defaults; a file shorter than 50 lines gives the default model file.

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

inline constexpr const char* fileDatiComunicazioneIva = "ambrelo.tlm";
inline constexpr const char* modelloPredefinito = "C:\\AMBWIN\\AMBWIN\\COMIVA.PDF";
inline constexpr int righeDatiComunicazioneIva = 53;

// The check boxes kept, in file order (lines 3 to 12); `flag(1)` is on line 53.
inline constexpr std::array<int, 10> flagSalvati{0, 5, 6, 7, 12, 13, 14, 15, 16, 17};

struct DatiComunicazioneIva
{
    int tipofornitore = 0; // index of the chosen `tipofor` option: 0 or 5
    int sessofor = 0;      // 0 "Maschio", 1 "Femmina"
    std::array<bool, 18> flag{};       // the check boxes by index (2 .. 4 and 8 .. 11 unused)
    std::array<std::string, 23> Text2; // sender
    std::array<std::string, 13> Text3; // contributor, declarant, intermediary
    std::string filemodello = modelloPredefinito;
    std::string spostamentox;
    std::string spostamentoy;

    bool operator==(const DatiComunicazioneIva&) const = default;
};

// The 53 lines of the file.
std::array<std::string, righeDatiComunicazioneIva> righeDatiSalvati(const DatiComunicazioneIva& d);

// Fills `d` from the file: the defaults first, then what the file holds. True when the file was
// read or is missing; false with the failure in `err` when it is there and cannot be read.
[[nodiscard]] bool leggidatisalvati(vb::Err& err, const std::string& path,
                                    DatiComunicazioneIva& d);
// Rewrites the file whole through a work copy renamed in; false with the failure in `err`.
[[nodiscard]] bool scrivedatisalvati(vb::Err& err, const std::string& path,
                                     const DatiComunicazioneIva& d);

} // namespace amb::archives
