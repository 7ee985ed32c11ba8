#pragma once
// The column layout editor "Imposta forma di stampa del tabulato": the columns of a list
// printed with chosen columns, one grid column each with its field's name as heading. The
// person drags the column borders (the width check turns the widths back into per cent every
// 250 ms), clicks a column to change its field or delete it, adds a column at the left or the
// right of a clicked one (15 at most) and stores the layout file whole. The list program gives
// the catalogue (names of codes 1 .. n), the default layout and the file; the editor is shown
// without waiting and shows its list window again when it closes.

#include "common/report/column_layout.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <span>
#include <string>
#include <vector>

namespace amb::report {

struct LayoutCatalogue
{
    std::vector<std::string> nomi;          // the names of codes 1 .. n
    std::span<const LayoutColumn> predefinito; // the layout without a readable file
    std::string file;                       // the layout file's path
};

class Zultab : public forms::Form
{
public:
    Zultab(forms::Application& app, LayoutCatalogue catalogue, forms::Form& owner);

    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 3855}};
    forms::PictureBox Picture1{*this, "Picture1", {240, 4320, 14475, 2535}};
    // The default panel (0), the edit panel (1), the add panel (2): one shows at a time.
    forms::ControlArray<forms::Frame> frame3d1{
        *this, "frame3d1", 3, [](int) { return forms::Rect{60, 60, 14355, 2415}; }, &Picture1};

    forms::Label Label1{*this, "Label1", {240, 240, 13800, 255}, &frame3d1[0],
                        "Modificate la larghezza delle colonne agendo direttamente sui limiti delle stesse"};
    forms::Label Label2{*this, "Label2", {240, 600, 13800, 255}, &frame3d1[0],
                        "Per modificare il contenuto di una colonna oppure eliminarla, clic sulla colonna stessa"};
    forms::Label Label3{*this, "Label3", {240, 960, 13800, 255}, &frame3d1[0],
                        "Per inserire una nuova colonna, clic sul  bottone 'aggiungi colonna'"};
    forms::CommandButton aggiungi{*this, "aggiungi", {11700, 1800, 2400, 375}, &frame3d1[0],
                                  "Aggiungi colonna"};

    forms::Label panel3d3{*this, "panel3d3", {240, 120, 13800, 255}, &frame3d1[1]};
    forms::Label Label4{*this, "Label4", {240, 480, 13800, 255}, &frame3d1[1],
                        "Per modificare il contenuto della colonna utilizzare l'apposito selettore sottostante"};
    forms::Label Label5{*this, "Label5", {240, 840, 13800, 255}, &frame3d1[1],
                        "Per eliminare la colonna clic sul bottone 'elimina'"};
    forms::Label Label6{*this, "Label6", {240, 1340, 2400, 255}, &frame3d1[1],
                        "Contenuto della colonna"};
    forms::ComboBox Combo1{*this, "Combo1", {2700, 1300, 4500, 315}, &frame3d1[1],
                           forms::ComboBox::Style::DropDownList};
    forms::CommandButton elimina{*this, "elimina", {8700, 1800, 1700, 375}, &frame3d1[1], "Elimina"};
    forms::CommandButton annullaModifica{*this, "annullaModifica", {10500, 1800, 1700, 375},
                                         &frame3d1[1], "Annulla"};
    forms::CommandButton confermaModifica{*this, "confermaModifica", {12300, 1800, 1700, 375},
                                          &frame3d1[1], "Conferma"};

    forms::Label Label7{*this, "Label7", {240, 160, 3700, 255}, &frame3d1[2],
                        "La nuova colonna dovrà essere aggiunta"};
    forms::OptionButton sinistra{*this, "sinistra", {4000, 120, 1400, 315}, &frame3d1[2], "a sinistra"};
    forms::OptionButton destra{*this, "destra", {5450, 120, 1400, 315}, &frame3d1[2], "a destra"};
    forms::Label Label8{*this, "Label8", {6900, 160, 1300, 255}, &frame3d1[2], "della colonna"};
    forms::Label nomecol{*this, "nomecol", {8250, 160, 5800, 255}, &frame3d1[2]};
    forms::Label Label9{*this, "Label9", {240, 560, 13800, 255}, &frame3d1[2],
                        "Selezionate la colonna alla cui destra (o sinistra ) aggiungere la nuova colonna clickando sulla griglia soprastante"};
    forms::Label Label10{*this, "Label10", {240, 1040, 2900, 255}, &frame3d1[2],
                         "Contenuto della nuova colonna"};
    forms::ComboBox Combo2{*this, "Combo2", {3200, 1000, 4500, 315}, &frame3d1[2],
                           forms::ComboBox::Style::DropDownList};
    forms::CommandButton annullaAggiunta{*this, "annullaAggiunta", {10500, 1800, 1700, 375},
                                         &frame3d1[2], "Annulla"};
    forms::CommandButton confermaAggiunta{*this, "confermaAggiunta", {12300, 1800, 1700, 375},
                                          &frame3d1[2], "Conferma"};

    // "Esci" (0) and "Memorizza" (1).
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return i == 0 ? forms::Rect{13560, 8010, 1245, 375} : forms::Rect{12240, 8010, 1245, 375};
        }};

    const ColumnLayout& layout() const { return layout_; }
    int numcolonne() const { return numcolonne_; }
    // The grid rebuilt from the layout.
    void mostracolonne();
    // The grid's widths back into per cent, the last column taking the rest.
    void checkcol();

private:
    // The grid stands for the sheet's printable width: its width inside the borders, so that
    // the last column is never cut.
    static constexpr int bordoGriglia = 60;
    int foglio() const;
    void Form_Load();
    void elenco_Click();
    void mostraPannello(int i);
    std::string nome(int codice) const;
    void memorizza();

    LayoutCatalogue catalogo_;
    ColumnLayout layout_;
    // The layout as the editor showed it at its opening: the close box asks while it differs.
    ColumnLayout mostrato_;
    // The layout file is there and could not be read: the columns shown are not stored.
    bool illeggibile_ = false;
    int numcolonne_ = 0;
    int colonnasel_ = 1;
};

} // namespace amb::report
