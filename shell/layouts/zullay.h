#pragma once
// The layout editor "Impostazione modulistica": for one document kind, where each printable
// field is printed (millimetres from the page's top-left corner), in which font and colour,
// where the rows area and its columns lie, whether the document goes on plain paper with its
// form grid, and the e-mail text sent with its PDF. Everything changes in memory only until
// "Conferma" writes the layout and e-mail text files; a grid file that cannot be read is
// replaced by the kind's default grid when the window opens (the old one kept aside).

#include "common/layouts/field_catalogue.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "platform/forms/forms.h"
#include "platform/forms/typed_work.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

#include <functional>
#include <memory>
#include <string>

namespace amb::layouts {

class Zullay : public forms::Form
{
public:
    explicit Zullay(amb::tables::MainWindow& main);

    // Opens the window on the kind (1, 2, 3, 5, 6, 7, 9, 10); it keeps that kind while open,
    // whatever the main program's current kind becomes.
    void open(int kind);
    // Shows the grid editor of the kind ("Personalizza").
    std::function<void(int kind)> showGridEditor;

    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 4155}};
    forms::TextBox dato{*this, "dato", {0, 0, 1000, 285}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    forms::ControlArray<forms::Label> avvisi{
        *this, "avvisi", {{3740, 4620, 4000, 600}, {7800, 4620, 4000, 255}, {11880, 4620, 2835, 600}}};
    forms::Frame Frame1{*this, "Frame1", {240, 5220, 14475, 1635}, nullptr,
                        "Testo da utilizzare per l'invio del documento tramite e-mail"};
    forms::ControlArray<forms::Label> etichetta{
        *this, "etichetta", {{120, 300, 1300, 255}, {120, 660, 1300, 255}}, &Frame1};
    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", {{1500, 270, 12855, 285}, {1500, 630, 12855, 885}}, &Frame1};
    forms::CheckBox bianca{*this, "bianca", {8100, 7500, 4800, 255}, nullptr,
                           "Stampa il documento su carta bianca (stampa griglia)"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this,
        "bottone",
        {{13560, 8010, 1155, 375},
         {12360, 8010, 1155, 375},
         {10830, 8010, 1455, 375},
         {9150, 8010, 1605, 375},
         {6090, 8010, 1455, 375},
         {7620, 8010, 1455, 375}}};
    forms::ControlArray<forms::ImageButton> command3d5{
        *this, "command3d5", {{0, 0, 0, 0}, {0, 0, 0, 0}, {13080, 7380, 1635, 375}}};
    forms::Label xx_versione{*this, "xx_versione", {240, 8070, 1500, 255}, nullptr, "Dez. U.15.1"};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    // The window's tables: the layout `campo`, the field catalogue `elencocampi` and the
    // copy of the form grid `griglia`.
    Layout campo;
    Catalogue elencocampi;
    Grid griglia;
    int kind() const { return kind_; }

    // Reads the grid file into `griglia`; false when it could not be read whole.
    bool leggigriglia();
    // Writes `griglia` into the grid file in the editor's number form.
    bool scrivigriglia();
    // Builds the kind's default grid into `griglia` and writes it, keeping an unreadable
    // file aside first.
    void grigliadefault();
    // Builds the catalogue and reads the layout and the e-mail text into the window.
    void leggilayout();
    // Writes the layout and the e-mail text; false, with the message said, on failure.
    bool scrivilayout();
    void riempielenco();
    void elenco_Click();
    // "Azzera tutto" after its question: every record back to its default.
    void azzeratutto();

    // The sample print and the coordinates list, on the printer.
    void stampaesempio();
    void stampacoordinate();

    // The paths of the kind's files in the company folder.
    std::string gridPath() const;
    std::string layoutPath() const;
    std::string emailPath() const;

private:
    void Form_Load();
    void bottone_Click(int index);
    void openEditBox(int row, int column);
    void dato_Change();
    void chooseFont(int row);
    void chooseColour(int row);
    int typeOf(int row) const;
    bool ask(const std::string& title, const std::string& text);
    std::string companyFile(const std::string& name) const;

    amb::tables::MainWindow& main_;
    // The company's hold while the window is open.
    amb::tables::CompanyHold hold_;
    std::unique_ptr<amb::printing::Settings> settings_;
    int kind_ = 1;
    int currentRow_ = 1;
    int currentCol_ = 0;
    // The edit box is being filled by the window, not typed into.
    bool filling_ = false;
    // The layout and the e-mail text as the window showed them at its opening: the close box
    // asks while they differ.
    Layout mostrato_;
    forms::TypedWork testi_{&Text2[0], &Text2[1]};
};

// The window caption of a kind, and its name in the coordinates list.
std::string layoutCaption(int kind);
std::string kindName(int kind);

} // namespace amb::layouts
