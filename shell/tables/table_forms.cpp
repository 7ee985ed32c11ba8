/*
 * Builds one object per table window over the same main window and keeps it for its own lifetime,
 * so show() by name and the typed accessors reach the same instance at each opening.
 */
#include "shell/tables/table_forms.h"

#include "shell/tables/ambkfpa.h"
#include "shell/tables/zultban.h"
#include "shell/tables/zultiva.h"
#include "shell/tables/zultmas.h"
#include "shell/tables/zultpag.h"

namespace amb::tables {

TableForms::TableForms(MainWindow& main)
    : main_(main), zultiva_(std::make_unique<Zultiva>(main)),
      zultmas_(std::make_unique<Zultmas>(main)), zultpag_(std::make_unique<Zultpag>(main)),
      zultban_(std::make_unique<Zultban>(main)), ambkfpa_(std::make_unique<Ambkfpa>(main))
{
}

// Defined here because destroying the unique_ptr members needs the complete window types, which
// the header only forward-declares.
TableForms::~TableForms() = default;

const std::vector<std::string>& TableForms::names()
{
    // Kept in step with the branches of show(): a name listed here without a branch there would
    // get false.
    static const std::vector<std::string> list = {"zultiva", "zultmas", "zultpag", "zultban",
                                                  "ambkfpa"};
    return list;
}

bool TableForms::show(const std::string& name)
{
    // The match is exact, case included: "Zultiva" gives false.
    if (name == "zultiva")
        zultiva().show();
    else if (name == "zultmas")
        zultmas().show();
    else if (name == "zultpag")
        zultpag().show();
    else if (name == "zultban")
        zultban().show();
    else if (name == "ambkfpa")
        ambkfpa().show();
    else
        return false;
    // Says the name was known, not that the window stayed open; loaded() on the form tells that.
    return true;
}

Zultiva& TableForms::zultiva() { return *zultiva_; }
Zultmas& TableForms::zultmas() { return *zultmas_; }
Zultpag& TableForms::zultpag() { return *zultpag_; }
Zultban& TableForms::zultban() { return *zultban_; }
Ambkfpa& TableForms::ambkfpa() { return *ambkfpa_; }

} // namespace amb::tables
