#pragma once
// Form-style page elements on the printer, on a grid of rows (200 twips) and columns (100
// twips), in Arial; they draw into the page begun by the caller and start or end nothing.
//
//     ambfass::PrintArea area{0, printer.width() - 1000};
//     ambfass::kprint(printer, area, "Dati dell'azienda", 2, 6);
//     ambfass::lprint(printer, area, "Ragione sociale", 4, 4, 10);
//     ambfass::bprint(printer, area, 10, 5);

#include "platform/forms/printer.h"

#include <string>

namespace ambfass {

struct PrintArea
{
    double left = 0;  // twips
    double width = 0; // the printable width, twips
};

inline constexpr forms::Color printGrey = 0xBBBBBB;

// One text: `hg` above 100 bold at hg - 100 points, 1 to 100 regular at hg points, at column
// `xx`; 0 or less bold 11 points, centred on the width.
void lprint(forms::Printer& p, const PrintArea& a, const std::string& txt, double xx, double yy,
            double hg);
// A heading bar of half the width with a frame `al` rows high under it.
void xprint(forms::Printer& p, const PrintArea& a, const std::string& txt, double yy, double al);
// A heading bar across the width with a frame `al` rows high under it.
void kprint(forms::Printer& p, const PrintArea& a, const std::string& txt, double yy, double al);
// An empty check box with its shadow at column `al`, row `yy`.
void bprint(forms::Printer& p, const PrintArea& a, double al, double yy);

} // namespace ambfass
