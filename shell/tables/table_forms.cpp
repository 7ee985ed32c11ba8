#include "shell/tables/table_forms.h"

#include "shell/tables/ambkfpa.h"
#include "shell/tables/zultban.h"
#include "shell/tables/zultiva.h"
#include "shell/tables/zultmas.h"
#include "shell/tables/zultpag.h"

namespace amb::tables {

TableForms::TableForms(MainWindow& main) : main_(main) {}

TableForms::~TableForms() = default;

const std::vector<std::string>& TableForms::names()
{
    static const std::vector<std::string> list = {"zultiva", "zultmas", "zultpag", "zultban",
                                                  "ambkfpa"};
    return list;
}

bool TableForms::show(const std::string& name)
{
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
    return true;
}

template <class F> static F& made(std::unique_ptr<F>& form, MainWindow& main)
{
    if (!form)
        form = std::make_unique<F>(main);
    return *form;
}

Zultiva& TableForms::zultiva() { return made(zultiva_, main_); }
Zultmas& TableForms::zultmas() { return made(zultmas_, main_); }
Zultpag& TableForms::zultpag() { return made(zultpag_, main_); }
Zultban& TableForms::zultban() { return made(zultban_, main_); }
Ambkfpa& TableForms::ambkfpa() { return made(ambkfpa_, main_); }

} // namespace amb::tables
