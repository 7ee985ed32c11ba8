#pragma once
// The monthly chart of a statistics grid: the scale, the dotted grid, the ten scale labels and
// the twelve month labels, and either the running totals of the two companies as broken lines
// or their monthly figures as paired bars. It is worked out from the grid's figures only, into
// drawing operations for the form's surface and label captions and places; nothing is kept
// between two drawings.
//
// Negative figures (credit notes above the invoices of a month, returns) go below a zero line:
// the scale then reaches as far down as the lowest figure, by the same rule as its top, and
// bars and lines start from that line. Without negative figures the zero line is the bottom.

#include "platform/forms/drawing.h"

#include <array>
#include <string>
#include <vector>

namespace amb::kitstat {

// The chart frame in twips, as the frame control stands.
struct Cornice
{
    int L = 0, T = 0, W = 0, H = 0;
};

// The figures the chart reads from the grid: months 1 .. 12 (entry 0 unused) and the totals
// of row 14.
struct DatiGrafico
{
    std::array<double, 13> mensile{}, mensileConfronto{}, progressivo{}, progressivoConfronto{};
    double totale = 0, totaleConfronto = 0;
};

struct Etichetta
{
    std::string caption;
    int left = 0, top = 0;
};

struct Grafico
{
    std::vector<forms::DrawOp> ops;
    std::array<Etichetta, 10> scala; // lab_v 0 .. 9, element 0 at the top line
    std::array<Etichetta, 12> mesi;  // lab_o 0 .. 11
    double cima = 1;                 // the value of the top of the scale
    double fondo = 0;                // the value of the bottom (0, or below 0)
};

// Width of a scale label.
inline constexpr int larghezzaEtichetta = 735;

// The next multiple of the leading-digit unit strictly above the whole part of `m` (m >= 0):
// 12345.67 gives 20000, 9 gives 10, 20000 gives 30000, 0 gives 1.
double cimaScala(double m);
// A scale figure as whole units with thousands points ("1.000"), empty when it rounds to 0.
std::string etichettaScala(double value);

// `modo` 1: running totals as lines; otherwise monthly bars. `confronto`: the comparison
// company is drawn (its figures count for the scale all the same).
Grafico disegnaGrafico(const DatiGrafico& dati, int modo, bool confronto, const Cornice& c);

} // namespace amb::kitstat
