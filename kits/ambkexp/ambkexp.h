#pragma once
// The window `ambkexp` ("Kit esportazione archivi"): the archive to export and the name of the
// file to create, the layout of the file (comma-separated, fixed width, custom with the
// characters typed in the five boxes), and the fields of the archive in seven scrolling rows,
// each with its "Esporta" box. The export button writes the file, the exit button ends the kit.

#include "kits/ambkexp/export_archives.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <string>
#include <vector>

namespace ambkexp {

class Program;

// `bottone` indexes.
inline constexpr int bottoneEsci = 0;
inline constexpr int bottoneEsporta = 1;
inline constexpr int bottoneFile = 2;
// Field rows shown at once.
inline constexpr int righeCampi = 7;

// One entry of the field catalogue of the chosen archive (`campi`).
struct VoceCampo
{
    std::string etichetta;
    std::string esporta; // "" after loading, then "1" or "0" from the "Esporta" box
    int larghezza = 0;
};

class Ambkexp : public forms::Form
{
public:
    explicit Ambkexp(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 9540, 8550}};
    forms::Frame Frame1{*this, "Frame1", {240, 120, 9060, 1080}};
    forms::Label Label1{*this, "Label1", {120, 300, 2400, 255}, &Frame1};
    forms::ComboBox Combo1{
        *this, "Combo1", {2640, 270, 6240, 315}, &Frame1, forms::ComboBox::Style::DropDownList};
    forms::Label Label2{*this, "Label2", {120, 690, 2400, 255}, &Frame1};
    forms::Frame Frame2{*this, "Frame2", {240, 1320, 9060, 3180}};
    forms::ControlArray<forms::OptionButton> tipofile{
        *this, "tipofile", 3,
        [](int i) {
            return forms::Rect{120, 270 + 300 * i, 8760, 255};
        },
        &Frame2};
    forms::CheckBox opz{*this, "opz", {120, 1170, 4000, 255}, &Frame2};
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 5,
                                             [](int i) {
                                                 return forms::Rect{120, 1530 + 300 * i, 6900, 255};
                                             },
                                             &Frame2};
    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", 6,
        [](int i) {
            return i == 0 ? forms::Rect{2640, 660, 5280, 285}
                          : forms::Rect{7200, 1500 + 300 * (i - 1), 600, 285};
        },
        &Frame2};
    forms::Frame Frame3{*this, "Frame3", {240, 4620, 9060, 3240}};
    forms::ControlArray<forms::Label> voce{*this, "voce", righeCampi,
                                           [](int i) {
                                               return forms::Rect{120, 300 + 405 * i, 6720, 255};
                                           },
                                           &Frame3};
    forms::ControlArray<forms::CheckBox> expo{
        *this, "expo", righeCampi,
        [](int i) {
            return forms::Rect{6960, 300 + 405 * i, 1200, 255};
        },
        &Frame3};
    forms::VScrollBar VScroll1{*this, "VScroll1", {8580, 240, 255, 2880}, &Frame3};
    forms::Label xx_versione{*this, "xx_versione", {240, 8070, 1500, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            return i == bottoneFile
                       ? forms::Rect{8040, 640, 795, 300}
                       : forms::Rect{i == bottoneEsporta ? 6840 : 8100, 8010, 1155, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // The archive's catalogue loaded, every mark clear, the rows from entry 1 (caricacampi).
    void caricacampi();
    // The seven rows redrawn from `primocampo` (mostracampi).
    void mostracampi();
    // The export of the ticked fields into the file named in Text2(0) (esportaarchivio).
    void esportaarchivio();

    std::vector<VoceCampo> campi; // entry k - 1 is field k
    int primocampo = 1;
    bool aggiornamentorighe = false;
    TabelleExp tabelle;

private:
    void Form_Load();
    void bottone_Click(int index);
    void sceglifile();

    Program& program_;
};

} // namespace ambkexp
