#pragma once
// The company windows and procedures of the main program's menus "Aziende" and "Utilità" and
// of its exit command. One entry per window or procedure:
//
//     amb::company::CompanyForms company(mainWindow);
//     company.show("zulcrea");        // company window in mainWindow.modoazienda() (0 .. 4):
//                                     // m_azi 1 to 4, and the start-up without companies list
//     company.show("duplicaazienda"); // m_azi 5 "Duplica azienda"
//     company.show("eliminaazienda"); // m_azi 6 "Elimina azienda"
//     company.show("zularip");        // x_res "Ripristina copie di backup"
//     company.show("zulabem");        // x_bem "Conversione archivi versioni compatibili"
//     company.show("zulaver");        // x_ver "Verifica impostazioni"
//     company.show("zulalet");        // x_let "Verifica attributi sola lettura"
//     company.show("zulabak");        // x_bak "Copie di backup", toolbar, end-of-work reminder
//     company.show("zulaind");        // x_pro "Variazione indici"
//     company.show("zulaazz");        // x_azz "Azzeramento annuale"
//
//     std::string giorni;                            // exit command "Fine lavoro":
//     int due = company.leggipromemoria(giorni);     // 0 nothing, 1 reminder, 2 automatic copy
//     if (due == 2 && yes) company.copiaautomatica();
//
// The windows are made with the object, which must therefore be made before the application
// starts, and live as long as the application.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/archives/companies.h"
#include "shell/tables/main_window.h"

namespace amb::company {

using amb::tables::MainWindow;

class Zulcrea;
class Zularip;
class Zulabem;
class Zulaver;
class Zulalet;
class Zulabak;
class Zulaind;
class Zulaazz;

class CompanyForms
{
public:
    explicit CompanyForms(MainWindow& main);
    ~CompanyForms();
    CompanyForms(const CompanyForms&) = delete;
    CompanyForms& operator=(const CompanyForms&) = delete;

    // The names show() takes.
    static const std::vector<std::string>& names();
    // Shows the window (or runs the procedure) of that name; false for another name.
    bool show(const std::string& name);

    Zulcrea& zulcrea();
    Zularip& zularip();
    Zulabem& zulabem();
    Zulaver& zulaver();
    Zulalet& zulalet();
    Zulabak& zulabak();
    Zulaind& zulaind();
    Zulaazz& zulaazz();

    // "Elimina azienda": asks, then frees the code of the company shown and makes 000 current.
    void eliminaazienda();
    // "Duplica azienda": copies company 000 on line into the first free code of 991 to 999.
    void duplicaazienda();
    // Whether an automatic copy (2) or a backup reminder (1) is due, else 0; `giorni` the days
    // since the last one, empty when never (left alone with 0).
    int leggipromemoria(std::string& giorni);
    // Copies every company into its `ambaz0.bkk` folder and records today in `ambrelo.pry`.
    void copiaautomatica();

    // The six lines of `ambrelo.pry` as leggipromemoria read them.
    std::array<std::string, 6> righepromemoria{};

private:
    // The companies list as the main window holds it, then as `ambrelo.azi` holds it now, so
    // that changes made since the start stay; none, said naming the file, when the list is
    // there and cannot be read (it names every company: it is not written over).
    std::optional<archives::CompaniesList> elencosudisco();
    // The duplicate's code, still free in the companies list as it is now; said when not.
    bool codiceancoralibero(int code);
    // Lists the duplicate made on `code` in the list as it is now, when the code is still free
    // there; false when the list could not be changed or another desk's company took the code
    // meanwhile (each said).
    bool listaduplicato(int code);
    // "Il codice NNN è stato occupato da un'altra azienda " + `when` (error icon).
    void codiceoccupato(int code, const std::string& when);

    MainWindow& main_;
    std::unique_ptr<Zulcrea> zulcrea_;
    std::unique_ptr<Zularip> zularip_;
    std::unique_ptr<Zulabem> zulabem_;
    std::unique_ptr<Zulaver> zulaver_;
    std::unique_ptr<Zulalet> zulalet_;
    std::unique_ptr<Zulabak> zulabak_;
    std::unique_ptr<Zulaind> zulaind_;
    std::unique_ptr<Zulaazz> zulaazz_;
};

} // namespace amb::company
