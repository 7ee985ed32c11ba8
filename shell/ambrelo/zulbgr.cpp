/*
 * Lets the user choose the main window's background from 18 check boxes that act as one exclusive
 * choice, plus a colour and a picture path. Load fills the controls through leggisfondo; the
 * handlers then change the controls alone, and scrivisfondo gathers them, writes the file and has
 * the main form lay the result out. Closing without button 1 therefore changes nothing. busy_
 * keeps the boxes from answering one another's clicks.
 */
#include "shell/ambrelo/zulbgr.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/background.h"
#include "shell/ambrelo/program.h"

namespace ambrelo {

namespace {
// In the order of boxes 2 to 16: box 2 takes entry 0 and is captioned "immagine 1", box 16 takes
// entry 14.
const char* pictureNames[15] = {
    "Panorama cittadino",  "Tramonto sul mare",   "Tramonto in montagna",
    "Tramonto al mare",    "Foresta di ghiaccio", "Spiagge tropicali",
    "Primavera al lago",   "Inverno al lago",     "Deserto",
    "Vulcano in eruzione", "Orsi e cuccioli",     "Gattini",
    "Cucciolo di leone",   "Pesce tropicale",     "Cavallo al mare"};
}

Zulbgr::Zulbgr(Program& program)
    : forms::Form(program.app(), "zulbgr", {0, 0, 14910, 8520}, "Selezione sfondo"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    cornice.setCaption("Selezione sfondo");
    imm[0].setCaption("Non utilizzare alcuna immagine: utilizza come sfondo il colore");
    imm[1].setCaption("Utilizza una immagine personalizzata:");
    imm[17].setCaption("Utilizza uno sfondo trasparente");
    for (int i = 2; i <= 16; ++i)
        imm[i].setCaption("Utilizza immagine " + std::to_string(i - 1) + ": " +
                          pictureNames[i - 2]);
    carattere.setBackColor(0x00FEF7EB);
    bottone[1].setCaption("Memorizza");
    bottone[0].setCaption("Esci");
    xsfondo.setStretch(true);
    Load = [this] {
        centre();
        xsfondo.move(0, 0, width() - 60, 8550);
        leggisfondo();
        busy_ = 0;
    };
    Deactivate = [this] {
        // Decided a turn later, when the activation has settled: if it has come back to this form
        // the form stays open, and if the form is already unloaded nothing is done.
        program_.app().post([this] {
            if (loaded() && program_.app().activeForm() != this)
                unload();
        });
    };
    imm.Click = [this](int i) { imm_Click(i); };
    Command1.Click = [this] { Command1_Click(); };
    selcar.Click = [this] {
        CMDialog1.dialogTitle = "Seleziona il colore";
        // The dialog starts from the label's colour, which is where the chosen colour is kept
        // until it is stored.
        CMDialog1.color = carattere.backColor();
        CMDialog1.showColor();
        carattere.setBackColor(CMDialog1.color);
    };
    bottone.Click = [this](int i) {
        if (i == 1)
            scrivisfondo();
        unload();
    };
    forms::pressedLook(bottone, 8010, 8030);
    forms::pressedLook(selcar, 420, 430);
    forms::pressedLook(Command1, 5760, 5770);
}

void Zulbgr::leggisfondo()
{
    const BackgroundChoice b = readBackground(program_.install());
    forms::Color colour = defaultColor;
    if (!b.read) {
        sceltasfondo = "0";
        percorsosfondo.clear();
    } else {
        sceltasfondo = b.choice;
        percorsosfondo = b.path;
        // A colour line that is present but unreadable keeps the colour the label already shows;
        // with no such line defaultColor stays.
        if (b.colorRead)
            colour = b.color;
        else if (b.hasColorLine)
            colour = carattere.backColor();
    }
    // The range is tested before the cast, so a huge number never reaches it. "7" checks box 7,
    // while "7.5" and "18" check none.
    const double n = vb::val(sceltasfondo);
    if (n >= 0 && n <= 17 && n == static_cast<int>(n))
        imm[static_cast<int>(n)].setValue(forms::CheckBox::Checked);
    Text1.setCaption(percorsosfondo);
    carattere.setBackColor(colour);
}

void Zulbgr::imm_Click(int index)
{
    // Changing the boxes below may raise Click for them too; those calls end here.
    if (busy_ != 0)
        return;
    busy_ = 1;
    // A click on the box already chosen would clear it; it is checked again, so one choice
    // remains.
    if (imm[index].value() != forms::CheckBox::Checked)
        imm[index].setValue(forms::CheckBox::Checked);
    for (int i = 0; i <= 17; ++i)
        if (i != index)
            imm[i].setValue(forms::CheckBox::Unchecked);
    busy_ = 0;
}

void Zulbgr::Command1_Click()
{
    // The dialog opens with this pattern as its name. If it comes back unchanged, its "*" makes
    // the test below fail and the earlier path stays.
    CMDialog1.fileName = "*.bmp; *.jpg";
    CMDialog1.showOpen();
    const std::string name = vb::trim(CMDialog1.fileName);
    const std::string upper = vb::ucase(name);
    // Looks for the letters anywhere in the name, in either case: "mare.Jpg" passes.
    if ((vb::instr(upper, "JPG") > 0 || vb::instr(upper, "BMP") > 0) && vb::instr(upper, "*") == 0)
        Text1.setCaption(name);
}

void Zulbgr::scrivisfondo()
{
    // With no box checked, sceltasfondo keeps what leggisfondo read.
    for (int i = 0; i <= 17; ++i)
        if (imm[i].value() == forms::CheckBox::Checked)
            sceltasfondo = std::to_string(i);
    percorsosfondo = vb::trim(Text1.caption());
    const bool written =
        writeBackground(program_.install(), sceltasfondo, percorsosfondo, carattere.backColor());
    // If the choice could not be written, numbers 1 to 16, the pictures, are laid out as 0, the
    // plain colour; 0 and 17 go through unchanged.
    int n = static_cast<int>(vb::val(sceltasfondo));
    if (!written && n > 0 && n < 17)
        n = 0;
    program_.ambxelo().layOutBackground(n, percorsosfondo, carattere.backColor(), true);
}

} // namespace ambrelo
