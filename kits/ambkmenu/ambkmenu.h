#pragma once
// The window `ambkmenu` ("Kit privilegi utenti"): the users of the installation in `Combo1`
// ("nn name", the administrator first and never edited) under a copy of the main menu whose
// check marks are the rights of the chosen user. A click on an item flips its mark; leaving a
// user (another one chosen, or the exit button) stores the marks as that user's rights line.

#include "kits/ambkmenu/catalogue.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace ambkmenu {

class Program;

// `bottone` indexes.
inline constexpr int bottoneEsci = 0;
inline constexpr int bottoneConcedi = 1;
inline constexpr int bottoneRevoca = 2;
inline constexpr int lunghezzaPrivilegi = 500;

class Ambkmenu : public forms::Form
{
public:
    explicit Ambkmenu(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11025, 5730}};
    forms::Label xx_versione{*this, "xx_versione", {9900, 60, 975, 255}};
    forms::Frame Frame1{*this, "Frame1", {240, 420, 10635, 3615}};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 8, [](int i) {
                                                 static constexpr int tops[8] = {0,    0,    0,    0,
                                                                                 960,  1260, 1560, 2340};
                                                 static constexpr int heights[8] = {100, 100, 100, 100,
                                                                                    255, 255, 735, 495};
                                                 return i < 4 ? forms::Rect{240, 300, 100, 100}
                                                              : forms::Rect{240, tops[i], 10155, heights[i]};
                                             }, &Frame1};
    forms::Label Label1{*this, "Label1", {180, 4500, 2895, 255}};
    forms::ComboBox Combo1{*this, "Combo1", {3120, 4440, 7695, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            return i == bottoneEsci ? forms::Rect{9600, 5190, 1245, 375}
                                    : forms::Rect{i == bottoneConcedi ? 300 : 1500, 5190, 1155, 375};
        }};

    // An item of the menu by its key ("name" or "name(index)"). Throws for an unknown key.
    forms::Menu& menu(const std::string& key);

    // The users file read into `utenti`, the list refilled, `numeroutenti` counted.
    void caricautenti();
    // Slot 0 copied into the current user's slot and that user's rights line stored.
    void salvautenti();
    // The rights line of slot 0 with the marks put in.
    std::string segnati();
    // The marks into the rights line of slot 0, then salvautenti.
    void memorizzaprivilegi();
    // Slot 0 from the current user, the installed programs shown, every mark from slot 0.
    void preparamenu();

    // utenti[slot][line]: slots 1 .. 99 as read, slot 0 the user being edited.
    std::array<std::array<std::string, 5>, 100> utenti{};
    int utentecorrente = -1;
    int numeroutenti = 0;

private:
    void Form_Load();
    void Combo1_Click();
    void bottone_Click(int index);
    void applicariga(const std::string& riga);
    bool marcata(int posizione) const;
    void mostra(const std::string& key, bool visible = true);

    Program& program_;
    // The rights line the marks gave when the user was chosen: the close box asks while the
    // marks give another.
    std::string mostrati_;
    std::map<std::string, std::unique_ptr<forms::Menu>> menus_;
    std::map<std::string, std::unique_ptr<forms::ArrayEvents>> menuArrays_;
};

} // namespace ambkmenu
