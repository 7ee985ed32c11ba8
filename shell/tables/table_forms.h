#pragma once
// The code-table windows of the main program's menu "Utilità", "Gestione tabelle". One entry
// per window, each shown not modal and without arguments:
//
//     amb::tables::TableForms tables(mainWindow);
//     tables.show("zultiva");   // "Tabella codici iva"            (menu item x_iva)
//     tables.show("zultmas");   // "Tabella codici contabili"      (x_mas)
//     tables.show("zultpag");   // "Tabella modalità di pagamento" (x_pag)
//     tables.show("zultban");   // "Tabella banche"                (x_ban)
//     tables.show("ambkfpa");   // "Tabella impostazioni fatturaPA" (x_fpa)
//
// The windows are made with the object, which must therefore be made before the application
// starts (as the main program makes its own forms), and live as long as the application.

#include <memory>
#include <string>
#include <vector>

#include "shell/tables/main_window.h"

namespace amb::tables {

class Zultiva;
class Zultmas;
class Zultpag;
class Zultban;
class Ambkfpa;

class TableForms
{
public:
    explicit TableForms(MainWindow& main);
    ~TableForms();
    TableForms(const TableForms&) = delete;
    TableForms& operator=(const TableForms&) = delete;

    // The names show() takes.
    static const std::vector<std::string>& names();
    // Shows the window of that name, not modal; false (nothing shown) for another name.
    bool show(const std::string& name);

    Zultiva& zultiva();
    Zultmas& zultmas();
    Zultpag& zultpag();
    Zultban& zultban();
    Ambkfpa& ambkfpa();

private:
    [[maybe_unused]] MainWindow& main_;
    std::unique_ptr<Zultiva> zultiva_;
    std::unique_ptr<Zultmas> zultmas_;
    std::unique_ptr<Zultpag> zultpag_;
    std::unique_ptr<Zultban> zultban_;
    std::unique_ptr<Ambkfpa> ambkfpa_;
};

} // namespace amb::tables
