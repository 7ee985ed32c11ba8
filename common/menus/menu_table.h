#pragma once
// The menu tree of the main window as designed, the module list with the rights position of
// each module item, and the module codes of the toolbar.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace amb::menus {

// One menu of the bar or one item. `index` is the element of a control array (-1 for a single
// control); the key of an element is "name(index)". `program` and `windowCaption` are set for
// the items that start a module program.
struct MenuDef
{
    const char* name;
    int index;
    const char* caption;
    const char* parent; // key of the menu above; nullptr for a title of the bar
    bool shown;         // visible as designed, before the menu build
    const char* program = nullptr;
    const char* windowCaption = nullptr;
};

std::string menuKey(std::string_view name, int index = -1);
const std::vector<MenuDef>& menuTree();
// The caption of the window that the menu item starting `program` opens ("ambmag": "Gestione
// movimenti di magazzino"), the program's name compared without case; empty when no item
// starts it.
std::string windowCaptionOf(std::string_view program);

// One item of a module code: the code, the item's rights position (0: none), the item and the
// menus that the code makes visible (area menu first, then the submenu; either may be null).
struct ModuleItem
{
    const char* code;
    int position;
    const char* item; // key of the menu item; nullptr for "=BLA"
    const char* area;
    const char* submenu;
};
// The module list with every item of every code, in order.
const std::vector<ModuleItem>& moduleItems();
// The rights position of each item that no module code governs: the companies, the tables,
// archive maintenance and the year-end items, forms setup, the kits, the Internet items,
// printer, update and calculator. Items without a position (headers, the password change,
// the items added after the rights string was laid out) are not listed.
struct FixedItem
{
    const char* item; // key of the menu item
    int position;
};
const std::vector<FixedItem>& fixedItems();
// The rights position of the item with `key` in either list; 0 when it has none.
int rightsPosition(std::string_view key);

// The distinct module codes of the installed programs, in order (the lines of ambrelo.prg).
std::vector<std::string> moduleCodes();

// A module code of the toolbar: the menu item whose states give the rights, and the program.
struct ToolbarModule
{
    std::string item;
    std::string program;
};
// Compared whole and with case; none for a code that is not in the table.
std::optional<ToolbarModule> toolbarModule(std::string_view code);

} // namespace amb::menus
