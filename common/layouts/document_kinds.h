#pragma once
// The document kinds that have a printed form: the number the menus keep (`tipofunzione`) and
// the letter X of their files `ambrelo.ly<X>` (layout), `ambrelo.lx<X>` (e-mail text) and
// `ambrelo.lk<X>` (form grid) in the company folder. The stored files depend on these letters.
//
//      1 f invoice            5 b transport document   9 m pro-forma fee note
//      2 r fiscal receipt     6 o customer order      10 t supplier order
//      3 p fee note           7 v quote               11 j pro-forma invoice
//                             8 g commission invoice
//
// Kind 4 has no form. The layout editor serves the kinds but 8 and 11, whose layouts come
// from their own programs.

#include <optional>
#include <string>

namespace amb::layouts {

// The letter of a kind that has a grid file; none for another number.
std::optional<char> gridLetter(int kind);

// "ambrelo.lk<X>", "ambrelo.ly<X>", "ambrelo.lx<X>"; empty for a kind without that file.
std::string gridFileName(int kind);
std::string layoutFileName(int kind);
std::string emailFileName(int kind);

} // namespace amb::layouts
