#pragma once
// The conversion window "Conversione archivi di programmi compatibili": takes the archives of
// a folder that holds `ambrelo.tot` over into the company in use, after copying the company's
// current files aside.

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "shell/tables/main_window.h"

namespace amb::company {

class Zulabem : public forms::Form
{
public:
    explicit Zulabem(amb::tables::MainWindow& main);

    forms::Frame pan{
        *this, "pan", {240, 420, 14430, 6000}, nullptr, "Selezione periferica o cartella"};
    forms::DriveListBox Drive1{*this, "Drive1", {240, 360, 6000, 315}, &pan};
    forms::DirListBox Dir1{*this, "Dir1", {240, 780, 6000, 5000}, &pan};
    forms::Label Label3{*this, "Label3", {6600, 780, 3000, 255}, &pan, "Cartella selezionata"};
    forms::Label Label4{*this, "Label4", {6600, 1080, 7500, 255}, &pan, "C:\\"};
    forms::Label controll{*this,
                          "controll",
                          {240, 6600, 12000, 255},
                          nullptr,
                          "Seleziona la cartella ove sono stati memorizzati gli archivi da "
                          "convertire ed importare in Ambrelo"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    std::string cartella; // the chosen folder, "$$@" when the check failed

    void mostrapercorso();
    void controllafirma();
    // Copies the chosen folder into the company in use; returns the files not copied
    // (sub-folders, never copied, are not counted), or -1 when the folder could not be listed
    // (said, naming it; nothing copied). What it left out, no ordinary file, is kept for the
    // end message.
    int convertiarchivi();

private:
    // False, said naming it, when the company's folder is a link and no folder of the
    // installation: nothing is copied aside nor converted.
    bool companyFolderIsReal();
    void Form_Load();
    void bottone_Click(int index);

    amb::tables::MainWindow& main_;
    std::string target_;
    std::vector<std::string> leftOut_; // by the last conversion: no ordinary files
};

} // namespace amb::company
