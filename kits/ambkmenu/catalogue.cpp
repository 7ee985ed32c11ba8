/*
 * Filters the main program's menu table down to the entries this kit can use, and finds the module
 * items that answer to one program code. Both results point into the tables of `amb::menus`
 * instead of copying them, so those tables must stay alive and unmoved. The menu list is built on
 * the first call and shared by later ones.
 */
#include "kits/ambkmenu/catalogue.h"

#include <algorithm>
#include <set>

namespace ambkmenu {

using amb::menus::MenuDef;
using amb::menus::ModuleItem;

const std::vector<Voce>& catalogo()
{
    static const std::vector<Voce> voci = [] {
        const std::vector<MenuDef>& tree = amb::menus::menuTree();
        std::set<std::string> parents;
        for (const MenuDef& d : tree)
            if (d.parent)
                parents.insert(d.parent);
        // An item is carried when it has a position (or is the password change); a header
        // when something under it is carried. The tree is at most four levels deep.
        std::set<std::string> kept;
        for (const MenuDef& d : tree) {
            const std::string key = amb::menus::menuKey(d.name, d.index);
            if (amb::menus::rightsPosition(key) > 0 || key == "s_pwd")
                kept.insert(key);
        }
        // Each pass lifts the mark at least one level, so the result does not depend on parents
        // preceding children in the table.
        for (int level = 0; level < 4; ++level)
            for (const MenuDef& d : tree)
                if (d.parent && kept.count(amb::menus::menuKey(d.name, d.index)))
                    kept.insert(d.parent);
        std::vector<Voce> out;
        for (const MenuDef& d : tree) {
            const std::string key = amb::menus::menuKey(d.name, d.index);
            if (kept.count(key))
                out.push_back({key, &d, amb::menus::rightsPosition(key), parents.count(key) > 0});
        }
        return out;
    }();
    return voci;
}

std::vector<const ModuleItem*> governate(std::string_view code)
{
    std::vector<const ModuleItem*> out;
    for (const ModuleItem& m : amb::menus::moduleItems()) {
        if (!m.item || m.position < primaProgramma || m.position > ultimaProgramma)
            continue;
        const std::string_view own = m.code;
        // `=SCA` itself therefore yields nothing: its items come back under `=BOL`, as those of
        // `=CAR` do under `=ACQ`.
        const std::string_view governing = own == "=SCA" ? "=BOL" : own == "=CAR" ? "=ACQ" : own;
        if (governing == code)
            out.push_back(&m);
    }
    std::stable_sort(out.begin(), out.end(), [](const ModuleItem* a, const ModuleItem* b) {
        return a->position < b->position;
    });
    return out;
}

} // namespace ambkmenu
