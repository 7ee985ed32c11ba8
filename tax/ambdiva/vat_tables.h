#pragma once
// What the annual communication takes from the company's settings files, once per run: the
// VAT rates of the sales codes and the deductible percentages of the purchase codes (code
// tables `ambrelo.tab`), the capital-goods flags and the exempt / non-taxable classes of the
// VAT register settings (`ambrelo.ilx`), the field positions of the official model and the
// PDF folder. Settings saved meanwhile in the register settings window reach the computation
// at the next start of the program.

#include "common/archives/vat_register_settings.h"
#include "common/vat/vat_rules.h"

#include <array>
#include <string>

namespace ambdiva {

// One row of the official model's field table.
struct PosizioneModello
{
    std::string posizione = "000000"; // xxxyyy in millimetres
    std::string dimensione = "9";
    std::string font = "Arial";
    std::string grassetto = "0";
    std::string corsivo = "0";
    std::string colore = "0";
};
inline constexpr int righeModello = 34;
using TabellaModello = std::array<PosizioneModello, 101>;
// Rows 1 .. 34 at the places of the model's boxes, the rest at "000000".
TabellaModello posmodello();

struct TabelleIva
{
    amb::vat::PerCodice aliquote{};      // `ivavendite` column 0, sales codes 1 .. 16
    amb::vat::PerCodice detraibilita{};  // `ivaacquisti` column 1, purchase codes 1 .. 16
    amb::archives::FlagCodiciIva flag;   // `flagcodiva` / `esenzcodiva`
    TabellaModello modello = posmodello();

    // The class of exemption code k (1 .. 16) on a side (0 sales, 1 purchases): 1 exempt,
    // 2 non-taxable, anything else neither.
    int classe(int k, int lato) const;
    // Whether rate code k is a capital-goods code on a side: only a flag that reads 1.
    bool strumentale(int k, int lato) const;
};

} // namespace ambdiva
