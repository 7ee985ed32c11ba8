#pragma once
// The words of the F24 model drawn on the window's panels: each panel's heading and the
// caption of every box, as labels placed in the free room of the panel (over a column, or just
// left of a box on its row), so a person reads which box is the tribute code, the year, the
// debit or the credit. The words are the model's; the drawing is ours.

#include "platform/forms/types.h"

#include <span>

namespace ambkf24 {

// The panels that carry captions: the header strip `Image1`, the contributor `Picture2`, then
// the five sections `Picture1(0..4)`.
enum Pannello : int {
    pannelloIntestazione = 0,
    pannelloContribuente = 1,
    pannelloErario = 2,
    pannelloInps = 3,
    pannelloRegioni = 4,
    pannelloImu = 5,
    pannelloInail = 6,
};
inline constexpr int pannelli = 7;

struct Didascalia
{
    forms::Rect posto; // in twips inside the panel
    const char* testo; // a line break where a long word must go on the next line
    bool titolo;       // a heading of the panel (bold and larger) rather than a box caption
    forms::Alignment allineamento;
    double corpo = 0; // a font size of its own where the room is narrow; 0 the panel's
};

// The captions of panel `pannello` (0 .. pannelli - 1).
std::span<const Didascalia> didascalie(int pannello);

// Their colours: dark blue words on a pale panel, the boxes white.
inline constexpr forms::Color coloreDidascalia = 0x00800000;
inline constexpr forms::Color colorePannello = 0x00F8F0D8;
inline constexpr double fontDidascalia = 6;
inline constexpr double fontStretto = 5;
inline constexpr double fontTitolo = 7;

} // namespace ambkf24
