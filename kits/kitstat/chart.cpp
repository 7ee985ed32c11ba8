/*
 * Turns twelve months of figures into drawing operations and label places, without touching a
 * surface itself. disegnaGrafico first finds the highest and lowest figure, rounds both outward
 * with cimaScala, and only then maps values to heights, since the mapping divides by the resulting
 * span. Background, grid and figures are appended to one list in that order, so an operation that
 * must lie over another has to be pushed later.
 */
#include "kits/kitstat/chart.h"

#include "platform/vb/format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace amb::kitstat {

namespace {

constexpr forms::Color grigio = forms::rgb(192, 192, 192);
constexpr forms::Color bianco = forms::rgb(255, 255, 255);
constexpr forms::Color rosso = forms::rgb(255, 0, 0);
constexpr forms::Color blu = forms::rgb(0, 0, 128);

const char* const nomiMesi[12] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                  "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};

} // namespace

double cimaScala(double m)
{
    const double whole = std::floor(std::max(m, 0.0));
    // The digits are counted in the formatted text, not through a logarithm, so exact powers of
    // ten are not at the mercy of rounding: 1000 has four digits, u is 1000 and the result 2000.
    const std::string digits = vb::format(whole, "0");
    const double u = std::pow(10.0, static_cast<double>(digits.size()) - 1);
    return (std::floor(whole / u) + 1) * u;
}

std::string etichettaScala(double value)
{
    return vb::format(value, "##,###,###");
}

Grafico disegnaGrafico(const DatiGrafico& d, int modo, bool confronto, const Cornice& c)
{
    Grafico g;
    const int L = c.L, T = c.T, W = c.W, H = c.H;
    // The scale: the year totals (and, so that no line leaves the frame, the running totals)
    // for the lines, the largest month for the bars; the lowest figure below 0 for the bottom.
    double alto = 0, basso = 0;
    // Both extremes start at 0, so the zero line is inside the scale even when all figures share
    // one sign.
    auto copre = [&](double v) {
        alto = std::max(alto, v);
        basso = std::min(basso, v);
    };
    if (modo == 1) {
        copre(d.totale);
        copre(d.totaleConfronto);
    }
    for (int m = 1; m <= 12; ++m) {
        const size_t i = static_cast<size_t>(m);
        if (modo == 1) {
            copre(d.progressivo[i]);
            copre(d.progressivoConfronto[i]);
        } else {
            copre(d.mensile[i]);
            copre(d.mensileConfronto[i]);
        }
    }
    g.cima = cimaScala(alto);
    // The depth is rounded as a positive number and negated: a lowest figure of -250 gives -300.
    g.fondo = basso < 0 ? -cimaScala(-basso) : 0;
    // At least 1, because cimaScala never returns less; y() below relies on this when it divides.
    const double ampiezza = g.cima - g.fondo;

    g.ops.push_back(forms::DrawOp::filledBox(L + 15, T + 15, L + W - 30, T + H - 30, blu));
    auto x = [&](int i) { return static_cast<int>(std::floor(i * (W - 120) / 12.0)) + L; };
    for (int i = 1; i <= 12; ++i) {
        g.ops.push_back(forms::DrawOp::line(x(i), T + 15, x(i), T + H - 15, grigio, true));
        g.mesi[static_cast<size_t>(i - 1)] = {nomiMesi[i - 1], x(i) - 360, T + H + 30};
    }
    for (int k = 10; k >= 1; --k) {
        const int passo = static_cast<int>(std::floor((k - 1) * (H - 120) / 10.0));
        const int y = T + 120 + passo;
        g.ops.push_back(forms::DrawOp::line(L + 15, y, L + W - 15, y, grigio, true));
        // With cima 20000 and fondo 0 the labels run from 20000 (k = 1) down to 2000 (k = 10); the
        // bottom value itself gets none.
        const double valore = g.fondo + (11 - k) * ampiezza / 10;
        g.scala[static_cast<size_t>(k - 1)] = {etichettaScala(valore),
                                               L - (larghezzaEtichetta + 60), T + 30 + passo};
    }

    const double P = H - 120;
    auto y = [&](double v) {
        return T + H - static_cast<int>(std::floor((v - g.fondo) / ampiezza * P)) - 30;
    };
    const int zero = y(0);
    if (modo == 1) {
        auto linea = [&](const std::array<double, 13>& serie, int partenza, forms::Color colore) {
            int px = L, py = partenza;
            for (int i = 1; i <= 12; ++i) {
                const double v = serie[static_cast<size_t>(i)];
                const int qx = x(i), qy = y(v);
                // An empty running total (the months after the last figure) draws nothing.
                if (v != 0)
                    g.ops.push_back(forms::DrawOp::line(px, py, qx, qy, colore));
                // The point advances even when nothing was drawn, so the next segment starts at
                // the skipped month's place on the zero line.
                px = qx;
                py = qy;
            }
        };
        linea(d.progressivo, zero, bianco);
        if (confronto)
            linea(d.progressivoConfronto, zero - 15, rosso);
    } else {
        if (confronto)
            for (int i = 1; i <= 12; ++i) {
                const double v = d.mensileConfronto[static_cast<size_t>(i)];
                if (v != 0)
                    g.ops.push_back(
                        forms::DrawOp::filledBox(x(i) - 30, zero, x(i) + 90, y(v), rosso));
            }
        // Pushed after the comparison bars, which these overlap by 60 twips. A negative v gives a
        // y below zero, so the box hangs downward.
        for (int i = 1; i <= 12; ++i) {
            const double v = d.mensile[static_cast<size_t>(i)];
            if (v != 0)
                g.ops.push_back(forms::DrawOp::filledBox(x(i) - 90, zero, x(i) + 30, y(v), bianco));
        }
    }
    return g;
}

} // namespace amb::kitstat
