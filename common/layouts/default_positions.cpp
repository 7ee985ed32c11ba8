/*
 * Writes the default print position of each placed field into a Layout, as text of three digits
 * per coordinate. `coordinatedefault` first resets the positions, then adds the heading and the
 * addressee shared by the kinds, and last the kind's own fields. Field numbers are those of
 * `field_catalogue.cpp`, so one number can mean different things in two kinds. The coordinates are
 * chosen to fall inside the boxes of `default_grids.cpp`, and a box moved there needs its fields
 * moved here.
 */
#include "common/layouts/default_positions.h"

#include <initializer_list>
#include <string>

namespace amb::layouts {

namespace {

struct Place
{
    int field;
    // For the two limits of the rows area this single number is a height on the page, 128 and 235,
    // between the line at y 124 and the box edge at 240; for a column it is the x.
    int x;
    int y; // -1 for the rows area and its columns, which keep one number
};

// Pads to three digits by keeping the end of the string: 5 gives "0005" and then "005", 235 gives
// "235". Values must be 0 to 999, as a longer number would lose its leading digits.
std::string three(int v)
{
    const std::string s = "000" + std::to_string(v);
    return s.substr(s.size() - 3);
}

// {18, 110, 55} is stored as "110055" and {85, 128, -1} as "128". The sign is tested first, so the
// -1 never reaches `three`. Nothing but the position of a record is changed.
void place(Layout& layout, std::initializer_list<Place> places)
{
    for (const Place& p : places)
        layout.record(p.field)[layoutval::position] = p.y < 0 ? three(p.x) : three(p.x) + three(p.y);
}

// The addressee's block on the right, under the grid's "Spett.", and its VAT number.
void addressee(Layout& l)
{
    place(l, {{18, 110, 55}, {19, 110, 60}, {20, 110, 65}, {21, 110, 70}, {22, 120, 70},
              {23, 80, 95}});
}

// The destination box of the transport documents, orders and quotes.
void destination(Layout& l)
{
    place(l, {{25, 5, 55}, {26, 5, 60}, {27, 5, 65}, {28, 5, 70}, {29, 15, 70}});
}

void invoice(Layout& l, bool withholding)
{
    place(l, {{33, 5, 95},   {34, 40, 95},   {24, 130, 95},  {49, 5, 105},  {48, 97, 105},
              {50, 5, 115},  {51, 97, 115},  {60, 45, 245},  {61, 65, 245}, {62, 115, 245},
              {63, 45, 250}, {64, 65, 250},  {65, 115, 250}, {66, 45, 255}, {67, 65, 255},
              {68, 115, 255}, {72, 45, 260}, {73, 75, 260},  {85, 128, -1}, {86, 235, -1},
              {89, 22, -1},  {88, 30, -1},   {95, 122, -1},  {94, 132, -1}, {91, 165, -1},
              {93, 190, -1}});
    // With the tax, the invoice total (80) goes to the upper box and the amount due (71) takes the
    // lower one; without it, the total has the lower box.
    if (withholding)
        place(l, {{69, 65, 265}, {70, 115, 265}, {71, 190, 262}, {80, 190, 250}});
    else
        place(l, {{80, 190, 262}});
}

void feeNoteRows(Layout& l)
{
    place(l, {{80, 128, -1}, {81, 235, -1}, {82, 2, -1}, {83, 32, -1}, {84, 140, -1},
              {85, 165, -1}, {86, 190, -1}});
}

void feeNote(Layout& l)
{
    // Each y is a line of the grid's summary: 245 advances, 250 expenses, 255 fees, 260
    // withholding tax. Field 66 supplies the label for the line at 265.
    place(l, {{33, 5, 95},    {34, 40, 95},   {24, 130, 95},  {36, 5, 105},   {40, 5, 115},
              {41, 97, 115},  {58, 65, 245},  {59, 117, 245}, {50, 65, 250},  {51, 75, 250},
              {52, 140, 250}, {54, 65, 255},  {55, 75, 255},  {56, 140, 255}, {61, 65, 260},
              {62, 75, 260},  {63, 110, 260}, {66, 2, 265},   {64, 65, 265},  {65, 75, 265},
              {67, 110, 265}, {68, 140, 265}, {69, 65, 270},  {70, 75, 270},  {71, 110, 270},
              {72, 140, 270}, {75, 190, 252}, {76, 190, 267}});
    feeNoteRows(l);
}

void proformaFeeNote(Layout& l)
{
    // Field 24 is left out, since the grid prints its notice in that box.
    place(l, {{33, 5, 95}, {34, 40, 95}, {36, 5, 105}, {40, 5, 115}, {41, 97, 115},
              {76, 190, 267}});
    feeNoteRows(l);
}

void transport(Layout& l)
{
    destination(l);
    place(l, {{33, 15, 95},  {34, 40, 95},  {46, 140, 95}, {47, 160, 95}, {43, 5, 105},
              {44, 5, 110},  {45, 5, 115},  {36, 5, 245},  {39, 5, 255},  {37, 110, 255},
              {38, 170, 255}, {51, 128, -1}, {52, 235, -1}, {53, 5, -1},  {54, 40, -1},
              {56, 150, -1}, {55, 185, -1}});
}

void order(Layout& l, bool supplier)
{
    destination(l);
    place(l, {{33, 15, 95}, {34, 40, 95}, {40, 130, 95}, {36, 5, 105}, {37, 5, 110},
              {38, 5, 115}, {41, 5, 245}, {42, 5, 250},  {43, 5, 255},  {68, 128, -1},
              {69, 235, -1}});
    // Only the columns differ, as the supplier's grid has fewer and wider ones.
    if (supplier)
        place(l, {{70, 3, -1}, {71, 42, -1}, {73, 138, -1}, {72, 165, -1}, {74, 190, -1}});
    else
        place(l, {{70, 3, -1}, {71, 32, -1}, {73, 112, -1}, {72, 138, -1}, {74, 158, -1},
                  {77, 162, -1}, {76, 190, -1}});
}

void quote(Layout& l)
{
    destination(l);
    place(l, {{33, 15, 95},  {34, 40, 95},  {39, 130, 95}, {36, 5, 105},  {37, 5, 110},
              {38, 5, 115},  {40, 5, 245},  {41, 5, 250},  {42, 5, 255},  {65, 190, 265},
              {69, 128, -1}, {70, 235, -1}, {71, 3, -1},   {72, 32, -1},  {74, 111, -1},
              {73, 135, -1}, {75, 155, -1}, {78, 161, -1}, {77, 190, -1}});
}

} // namespace

void intestazionedefault(Layout& l)
{
    place(l, {{1, 1, 5}, {2, 1, 10}, {3, 1, 15}, {6, 1, 20}, {7, 31, 20}, {10, 1, 25},
              {11, 1, 30}, {12, 1, 35}});
}

void coordinatedefault(Layout& l, int kind, bool withholding)
{
    // Must come first, as it would wipe out positions already set. A field that no table names
    // keeps the six zeros.
    for (int n = 1; n <= 95; ++n)
        l.record(n)[layoutval::position] = "000000";
    intestazionedefault(l);
    addressee(l);
    switch (kind) {
    case 1:
        invoice(l, withholding);
        break;
    case 2:
        invoice(l, false);
        break;
    case 3:
        feeNote(l);
        l.record(75)[layoutval::size] = "10";
        l.record(76)[layoutval::size] = "10";
        break;
    case 5:
        transport(l);
        break;
    case 6:
        order(l, false);
        break;
    case 7:
        quote(l);
        break;
    case 9:
        proformaFeeNote(l);
        l.record(76)[layoutval::size] = "10";
        break;
    case 10:
        order(l, true);
        break;
    // Other kinds, such as 8 and 11, get the heading and the addressee only.
    default:
        break;
    }
}

} // namespace amb::layouts
