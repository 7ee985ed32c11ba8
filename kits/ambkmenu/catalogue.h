#pragma once
// The kit's view of the main program's menu table: the items that carry a rights position,
// the headers above them and the password change, and which items a line of the installed
// programs list `ambrelo.prg` governs.

#include "common/menus/menu_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace ambkmenu {

struct Voce
{
    std::string key; // "name" or "name(index)"
    const amb::menus::MenuDef* def;
    int posizione; // rights position; 0 for headers and the password change
    bool testata;  // opens a submenu
};

// The entries of the kit's menu, in the menu's order.
const std::vector<Voce>& catalogo();

// The program items that the line `code` of `ambrelo.prg` shows and marks, by position. The
// two items of goods issue and of goods receipt both go with their first code ("=BOL",
// "=ACQ"); the year-end items are not governed by a code here.
std::vector<const amb::menus::ModuleItem*> governate(std::string_view code);

// Positions of the program items and of the fixed items.
inline constexpr int primaProgramma = 101;
inline constexpr int ultimaProgramma = 188;
inline constexpr int primaAzienda = 201;
inline constexpr int ultimaAzienda = 205;
inline constexpr int primaFissa = 301;

} // namespace ambkmenu
