#pragma once
// The front page of the communication of goods granted to members and family (`ambrelo.tbk`
// of the company folder): 23 text lines, one value a line, ended by CR LF, written and read
// whole by this one reader and writer.
//
//   1 .. 14  Text2(0) .. Text2(13), as typed (neither padded nor trimmed)
//  15, 16    the date boxes text(0) (birth) and text(1) (commitment), as typed
//  17 .. 19  impegno(0) .. impegno(2): "1" ticked, "0" not
//  20        "0" "Maschio", "1" "Femmina"
//  21 .. 23  the list positions of Combo1 (kind of subject), Combo2 (kind of sending) and
//            Combo3 (sender), "-1" when a list shows nothing

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

inline constexpr const char* fileFrontespizioBeni = "ambrelo.tbk";
inline constexpr int righeFrontespizioBeni = 23;

// Entries of the three lists.
inline constexpr int voci1FrontespizioBeni = 10;
inline constexpr int voci2FrontespizioBeni = 3;
inline constexpr int voci3FrontespizioBeni = 2;

struct FrontespizioBeni
{
    std::array<std::string, 14> Text2;
    std::array<std::string, 2> text; // birth date, commitment date
    std::array<bool, 3> impegno{};
    int sessofor = 0;    // 0 "Maschio", 1 "Femmina"
    int tiposoggetto = 0; // Combo1
    int tipoinvio = 0;    // Combo2: 0 "Invio ordinario", 1 "Invio sostitutivo", 2 "Annullamento"
    int mittente = 0;     // Combo3: 0 own sending, 1 "Intermediario"
};

// Reads the file. A missing file, or the lines a short file lacks, give empty boxes, unticked
// boxes, "Maschio" and the first entries; a list line out of its list's range gives the first
// entry. False, with the error in `err` and the front page empty, when the file is there and
// cannot be read.
bool leggefrontespizio(vb::Err& err, const std::string& path, FrontespizioBeni& out);

// Rewrites the file whole through a work copy renamed in: a failed save keeps the old file.
// False with the error in `err`.
[[nodiscard]] bool scrivefrontespizio(vb::Err& err, const std::string& path,
                                      const FrontespizioBeni& f);

} // namespace amb::archives
