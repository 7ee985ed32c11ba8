#pragma once
// Where each box of the F24 window keeps its value in the form's record: the field, the
// characters of it (a row slot, or a piece of a slot), the box's length, and the sections'
// amount boxes and totals. The window, the load, the print and the payment file all go by
// this one map.
//
//     const auto place = ambkf24::campoBox(ambkf24::Quadro::Erario, 3); // row 0 debit
//     place->put(record, "1234.56");
//     std::string shown = place->get(record);                           // cleaned

#include "common/records/f24.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ambkf24 {

// The box arrays of the window, by number: Text0 (header) .. Text6 (INAIL and other bodies).
enum Quadro : int {
    Intestazione = 0, // Text0
    Contribuente = 1, // Text1
    Erario = 2,       // Text2
    Inps = 3,         // Text3
    Regioni = 4,      // Text4
    Imu = 5,          // Text5
    Inail = 6,        // Text6 (with the other bodies)
};
inline constexpr int quadri = 7;
// Boxes of each array.
inline constexpr std::array<int, quadri> caselle = {3, 13, 35, 39, 27, 49, 46};

// A record empty as a new file is: every byte NUL.
amb::records::RecF24 recordVuoto();

// The text with every character below code 32 made a blank, then trimmed at both ends.
std::string puliscicampo(std::string_view text);

// Characters `start` (from 1) .. start + width - 1 of a record field.
struct PostoCampo
{
    std::string amb::records::RecF24::*campo = nullptr;
    int start = 1;
    int width = 0;

    // The characters as held.
    std::string raw(const amb::records::RecF24& record) const;
    // The characters through puliscicampo.
    std::string get(const amb::records::RecF24& record) const;
    // The text trimmed, padded with blanks or cut to the width, at its place; the rest of the
    // field stays as it was.
    void put(amb::records::RecF24& record, std::string_view text) const;
};

// The place of box `index` of array `quadro`; nullopt for a result box (totals, balance).
std::optional<PostoCampo> campoBox(int quadro, int index);
// The most characters the box takes: its own limit, never more than its place holds.
int lunghezzaBox(int quadro, int index);

// The X marks (tax year and the four marks of each local-tax row) and the sex box.
bool segnoX(int quadro, int index);
bool sessoBox(int quadro, int index);
// The normal text of a mark ("x" or "X" gives "X", anything else empty) and of the sex ("m"
// "M", "f" "F", anything else empty).
std::string normalizzaSegno(std::string_view text);
std::string normalizzaSesso(std::string_view text);

// One part of a section with totals: its rows' amount boxes, its result boxes (debit total,
// credit total, balance), the boxes whose change recomputes it and its `saldi` entry.
struct Sezione
{
    int quadro;
    int righe;
    int primoDebito; // the debit box of row 0; credit one after it
    int passo;       // boxes per row
    int risultato;   // the first of the three result boxes
    int primoCambio; // boxes primoCambio .. ultimoCambio recompute the totals
    int ultimoCambio;
    int saldo; // entry of `saldi`; the section of sezioniF24 is saldo - 1
    int debito(int r) const { return primoDebito + passo * r; }
    int credito(int r) const { return debito(r) + 1; }
};
inline constexpr std::array<Sezione, 6> sezioni = {{
    {Erario, 6, 3, 5, 32, 0, 31, 1},
    {Inps, 4, 7, 9, 36, 0, 35, 2},
    {Regioni, 4, 4, 6, 24, 0, 23, 3},
    {Imu, 4, 9, 11, 45, 0, 43, 4},
    {Inail, 3, 5, 7, 21, 0, 20, 5},
    {Inail, 2, 32, 9, 43, 25, 42, 6},
}};

// The name of a saved form: ".f24" added unless the name ends with ".f24" in any case.
std::string nomeFileF24(const std::string& name);

} // namespace ambkf24
