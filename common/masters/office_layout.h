#pragma once
// The layout the customer, supplier and agent windows share: the rows of their frames, the
// registered office and tax boxes of frame 1 with their captions, the second office's boxes of
// frame 2 with their captions, and the payment, bank and account rows of frame 3. Each window
// joins these blocks with its own boxes and captions into its tables, by index.

#include "common/masters/master_window.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace amb::masters {

// The rows of the frames stand 330 twips apart from 300.
constexpr int row(int r)
{
    return 300 + r * 330;
}

// The blocks in order, as one table.
template <class T, std::size_t... N>
constexpr std::array<T, (N + ...)> joined(const std::array<T, N>&... blocks)
{
    std::array<T, (N + ...)> all{};
    auto at = all.begin();
    ((at = std::copy(blocks.begin(), blocks.end(), at)), ...);
    return all;
}

// clang-format off

// Frame 1: the name in two lines, street, postcode and town, tax code, VAT country and number.
inline constexpr std::array<FramePlace, 8> registeredOfficeBoxes = {{
    {1, {1440, row(0), 4200, 300}},
    {1, {1440, row(1), 4200, 300}},
    {1, {1440, row(2), 4200, 300}},
    {1, {1440, row(3), 660, 300}},
    {1, {2160, row(3), 3480, 300}},
    {1, {1440, row(4), 2100, 300}},
    {1, {1440, row(5), 420, 300}},
    {1, {2040, row(5), 1500, 300}},
}};

// Captions sit 45 twips below the top of their row, level with the text in the boxes.
inline constexpr std::array<FrameCaption, 6> registeredOfficeCaptions = {{
    {{1, {120, row(0) + 45, 1260, 270}}, "Intestazione "},
    {{1, {120, row(2) + 45, 1260, 270}}, "Indirizzo"},
    {{1, {120, row(3) + 45, 1260, 270}}, "CAP Città"},
    {{1, {120, row(4) + 45, 1260, 270}}, "Codice fiscale"},
    {{1, {120, row(5) + 45, 1260, 270}}, "Partita iva"},
    {{1, {1890, row(5) + 45, 120, 270}}, "-"},
}};

// Frame 2: the second office's name in two lines, street, postcode and town, two telephones.
inline constexpr std::array<FramePlace, 7> secondOfficeBoxes = {{
    {2, {1620, row(0), 4020, 300}},
    {2, {1620, row(1), 4020, 300}},
    {2, {1620, row(2), 4020, 300}},
    {2, {1620, row(3), 660, 300}},
    {2, {2340, row(3), 3300, 300}},
    {2, {1620, row(4), 1300, 300}},
    {2, {2980, row(4), 1300, 300}},
}};

inline constexpr std::array<FrameCaption, 4> secondOfficeCaptions = {{
    {{2, {120, row(0) + 45, 1440, 270}}, "Intestazione "},
    {{2, {120, row(2) + 45, 1440, 270}}, "Indirizzo"},
    {{2, {120, row(3) + 45, 1440, 270}}, "CAP Città"},
    {{2, {120, row(4) + 45, 1440, 270}}, "Recapiti telefonici"},
}};

// Frame 3 of the customers and suppliers: the bank; the IBAN's country and check digits, CIN,
// ABI, CAB and account; then four accounts (the record's own, the revenue or cost account,
// VAT, exempt), each group, ledger and account.
inline constexpr std::array<FramePlace, 18> bankAccountBoxes = {{
    {3, {6600, row(0), 4920, 300}},
    {3, {1440, row(1), 600, 300}},
    {3, {2520, row(1), 300, 300}},
    {3, {3300, row(1), 720, 300}},
    {3, {4500, row(1), 720, 300}},
    {3, {5700, row(1), 1800, 300}},
    {3, {1440, row(2), 360, 300}},
    {3, {1860, row(2), 360, 300}},
    {3, {2280, row(2), 600, 300}},
    {3, {4260, row(2), 360, 300}},
    {3, {4680, row(2), 360, 300}},
    {3, {5100, row(2), 600, 300}},
    {3, {6900, row(2), 360, 300}},
    {3, {7320, row(2), 360, 300}},
    {3, {7740, row(2), 600, 300}},
    {3, {9720, row(2), 360, 300}},
    {3, {10140, row(2), 360, 300}},
    {3, {10560, row(2), 600, 300}},
}};

// The boxes of the customer and supplier windows, by index: the registered office, the second
// office with a third telephone, the window's own commercial data `own`, then the payment, bank
// and account rows.
template <std::size_t N>
constexpr std::array<FramePlace, 34 + N> partyBoxes(const std::array<FramePlace, N>& own)
{
    constexpr std::array<FramePlace, 1> thirdTelephone{{{2, {4340, row(4), 1300, 300}}}};
    return joined(registeredOfficeBoxes, secondOfficeBoxes, thirdTelephone, own, bankAccountBoxes);
}

// Their captions; `own` and `other` name the first two accounts ("Conto cliente",
// "Conto ricavi").
constexpr std::array<FrameCaption, 11> bankAccountCaptions(const char* own, const char* other)
{
    return {{
        {{3, {120, row(0) + 45, 1320, 270}}, "Tipo pagamento"},
        {{3, {5280, row(0) + 45, 1320, 270}}, "Banca appoggio"},
        {{3, {120, row(1) + 45, 1320, 270}}, "Codice IBAN"},
        {{3, {2160, row(1) + 45, 360, 270}}, "CIN"},
        {{3, {2940, row(1) + 45, 360, 270}}, "ABI"},
        {{3, {4140, row(1) + 45, 360, 270}}, "CAB"},
        {{3, {5340, row(1) + 45, 360, 270}}, "C/C"},
        {{3, {120, row(2) + 45, 1320, 270}}, own},
        {{3, {3120, row(2) + 45, 1140, 270}}, other},
        {{3, {5940, row(2) + 45, 960, 270}}, "Conto iva"},
        {{3, {8580, row(2) + 45, 1140, 270}}, "Conto esenti"},
    }};
}

// clang-format on

// The names a window's layout tables are written with, taken in one line:
//
//     using namespace amb::masters::layout;
namespace layout {
using masters::FrameCaption;
using masters::FramePlace;
using masters::joined;
using masters::row;
} // namespace layout

} // namespace amb::masters
