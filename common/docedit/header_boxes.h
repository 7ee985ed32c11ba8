#pragma once
// The places of the boxes and captions of the header windows, which show a customer's or a
// supplier's card over two frames (the registered office, then the administrative office) in
// rows 330 twips apart, and the routines that put a window's tables of them in place.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/types.h"

#include <array>
#include <span>

namespace amb::docedit {

// The top of row `r` of a header frame.
constexpr int headerRow(int r)
{
    return 300 + r * 330;
}

// A data box: its index in the window's array, the frame that holds it (an index into the
// window's frames), its place and the most characters it takes (0: the box keeps its own).
struct HeaderBox
{
    int index;
    int frame;
    forms::Rect rect;
    int width = 0;
};

// A caption: its text, frame and place.
struct HeaderCaption
{
    const char* text;
    int frame;
    forms::Rect rect;
};

// The boxes of an office in `frame`, from box `first`: the name on two lines and the street,
// `nameWidth` wide, then the postcode and the town on one row.
constexpr std::array<HeaderBox, 5> officeBoxes(int first, int frame, int nameWidth)
{
    return {{{first, frame, {1560, headerRow(0), nameWidth, 300}, 40},
             {first + 1, frame, {1560, headerRow(1), nameWidth, 300}, 40},
             {first + 2, frame, {1560, headerRow(2), nameWidth, 300}, 40},
             {first + 3, frame, {1560, headerRow(3), 720, 300}, 5},
             {first + 4, frame, {2340, headerRow(3), nameWidth - 780, 300}, 40}}};
}

// The 22 boxes of a customer's card over the two upper frames. Frame 0: the registered office
// (Text2(0) to (4)), the tax code, the country code and the VAT number on one row, and the two
// note lines under their caption (Text2(20), (21)). Frame 1: the administrative office
// (Text2(8) to (12)), the three phones on one row, the e-mail and the usual carrier's three
// lines, the first `carrierWidth` wide (narrower where a list of carriers stands beside it).
constexpr std::array<HeaderBox, 22> customerCardBoxes(int carrierWidth)
{
    const std::array<HeaderBox, 5> registered = officeBoxes(0, 0, 4080);
    const std::array<HeaderBox, 5> administrative = officeBoxes(8, 1, 4200);
    return {{registered[0],
             registered[1],
             registered[2],
             registered[3],
             registered[4],
             {5, 0, {1560, headerRow(4), 2400, 300}, 16},
             {6, 0, {1560, headerRow(5), 480, 300}, 2},
             {7, 0, {2160, headerRow(5), 1800, 300}, 11},
             {20, 0, {120, headerRow(7), 5520, 300}, 40},
             {21, 0, {120, headerRow(8), 5520, 300}, 40},
             administrative[0],
             administrative[1],
             administrative[2],
             administrative[3],
             administrative[4],
             {13, 1, {1560, headerRow(4), 1380, 300}, 15},
             {14, 1, {2970, headerRow(4), 1380, 300}, 15},
             {15, 1, {4380, headerRow(4), 1380, 300}, 15},
             {16, 1, {1560, headerRow(5), 4200, 300}, 40},
             {17, 1, {1560, headerRow(6), carrierWidth, 300}, 40},
             {18, 1, {1560, headerRow(7), 4200, 300}, 38},
             {19, 1, {1560, headerRow(8), 4200, 300}, 38}}};
}

// The captions of an office in `frame`: the name, the street, the postcode and town.
constexpr std::array<HeaderCaption, 3> officeCaptions(int frame)
{
    return {{{"Intestazione ", frame, {120, headerRow(0), 1400, 300}},
             {"Indirizzo", frame, {120, headerRow(2), 1400, 300}},
             {"CAP Città", frame, {120, headerRow(3), 1400, 300}}}};
}

// The captions of the tax code and the VAT number under the registered office.
constexpr std::array<HeaderCaption, 2> fiscalCaptions(int frame)
{
    return {{{"Codice fiscale", frame, {120, headerRow(4), 1400, 300}},
             {"Partita iva", frame, {120, headerRow(5), 1400, 300}}}};
}

// The captions of a card besides the offices' and the tax data's: the note lines' in frame
// `registered`, the phones', the e-mail's and the usual carrier's in frame `administrative`.
constexpr std::array<HeaderCaption, 1> noteCaptions(int registered)
{
    return {{{"Note da stampare sui documenti", registered, {120, headerRow(6), 5520, 300}}}};
}
constexpr std::array<HeaderCaption, 3> contactCaptions(int administrative)
{
    return {{{"Recapiti telefonici", administrative, {120, headerRow(4), 1400, 300}},
             {"E Mail", administrative, {120, headerRow(5), 1400, 300}},
             {"Vettore usuale", administrative, {120, headerRow(6), 1400, 300}}}};
}

// Each box of `table` into its frame of `frames` at its place, with its length when it has
// one.
void placeBoxes(forms::ControlArray<forms::TextBox>& boxes, std::span<forms::Control* const> frames,
                std::span<const HeaderBox> table);
// The captions of `table` on `labels`, from label `k`, each into its frame at its place.
// Returns the label after the last one placed.
int placeCaptions(forms::ControlArray<forms::Label>& labels,
                  std::span<forms::Control* const> frames, std::span<const HeaderCaption> table,
                  int k);

// The captions of a card: the registered office's and the tax data's in frame 0, then
// `registered`, the administrative office's in frame 1, then `administrative`, on `labels`
// from the first. Returns the label after the last one placed.
int placeCardCaptions(forms::ControlArray<forms::Label>& labels,
                      std::span<forms::Control* const> frames,
                      std::span<const HeaderCaption> registered,
                      std::span<const HeaderCaption> administrative);

} // namespace amb::docedit
