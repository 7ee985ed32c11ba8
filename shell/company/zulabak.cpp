/*
 * Runs the backup window: the person picks which archives to copy and where, and sets the backup
 * reminders. The constructor wires the handlers, and Load takes the company's hold, closes the
 * open files and fills the reminder fields before the window shows. Every field handler writes its
 * value into `righe`, which stays in memory until Esci writes the lines out. The label `perif` is
 * more than a display: for a chosen folder it is where the copy reads its destination.
 */
#include "shell/company/zulabak.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/company/backup_reminders.h"
#include "shell/tables/window_helpers.h"

namespace amb::company {

namespace {

constexpr const char* title = "Copie di backup";

constexpr std::array<const char*, 2> selections = {
    "Solo gli archivi operativi ",
    "Gli archivi operativi ed i files necessari per la ristampa dei documenti (DDT, Fatture, "
    "Parcelle ecc)"};

constexpr std::array<const char*, 6> targets = {
    "Copia su unità floppy A:",
    "Copia su PenDrive USB",
    "Copia su hard disk nella cartella di backup interna del programma Ambrelo",
    "Copia su hard disk in una cartella personalizzata",
    "Copia su masterizzatore (utilizzabile solo se sono stati installati gli appositi drivers)",
    "Copia su altra unità"};

// The caption of the drive and folder choice for the targets that open it.
const char* choiceCaption(int target)
{
    // Targets 0 and 2 never get here, because copia_Click returns before asking for a caption;
    // target 5 takes the default.
    switch (target) {
    case 1:
        return "Selezione unità PenDrive USB";
    case 3:
        return "Selezione cartella hard disk";
    case 4:
        return "Selezione unità masterizzatore";
    default:
        return "Selezione altra unità a disco";
    }
}

// A line's number as the file keeps it: no blanks.
std::string numberLine(const std::string& text)
{
    // The text goes through a number and back, so "007" becomes "7" and an empty box becomes "0".
    return vb::trim(vb::str(vb::val(text)));
}

} // namespace

Zulabak::Zulabak(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulabak", {0, 0, 14910, 8520}, title), main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    for (int i = 0; i < 2; ++i)
        selcop[i].setCaption(selections[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i)
        copia[i].setCaption(targets[static_cast<size_t>(i)]);
    // These defaults are set before the Click handlers are assigned below, so copia_Click does not
    // run for them; `perif` already starts as "A:".
    selcop[0].setValue(true);
    copia[0].setValue(true);
    pan.setVisible(false);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Copia");
    bottone[2].setCaption("Conferma");

    Load = [this] {
        // The hold comes first: when it is refused the window closes before any file is closed or
        // any reminder read.
        if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
            unload();
            return;
        }
        amb::tables::layWindow(*this, xsfondo);
        bottone[2].setVisible(false);
        // Conferma gets the same place as Esci and starts hidden, as it serves the folder choice
        // alone.
        bottone[2].setLeft(bottone[0].left());
        bottone[2].setTop(bottone[0].top());
        main_.closeAllFiles();
        leggipromemoria();
        show();
    };
    // Closing this way does not write the reminder lines; that happens in bottone_Click when Esci
    // is pressed.
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) { hold_.release(); };
    Check3d1.Click = [this] { righe[0] = Check3d1.value() == forms::CheckBox::Checked ? "1" : "0"; };
    Check3d2.Click = [this] { righe[1] = Check3d2.value() == forms::CheckBox::Checked ? "1" : "0"; };
    Text1.Change = [this](int i) { righe[static_cast<size_t>(2 + i)] = numberLine(Text1[i].text()); };
    Text1.KeyPress = [this](int i, int& keyAscii) {
        // Enter in the first day box moves to the second; zeroing the key keeps it from reaching
        // the box as a character.
        if (i == 0 && keyAscii == 13) {
            keyAscii = 0;
            Text1[1].setFocus();
        }
    };
    copia.Click = [this](int i) { copia_Click(i); };
    Drive1.Change = [this] {
        // Dir1 has to follow the drive first, since mostrapercorso reads its path.
        amb::tables::followDrive(main_, Drive1, Dir1);
        mostrapercorso();
    };
    Dir1.Change = [this] { mostrapercorso(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

std::string Zulabak::floppyFolder() const
{
    return main_.install().driveFolder('a');
}

std::string Zulabak::companyFolder() const
{
    return main_.install().companyFolder(main_.aziendacorrente());
}

void Zulabak::leggipromemoria()
{
    righe = readBackupReminders(main_.install()).lines;
    // Setting a box runs its Click (and a day box its Change), which writes the line back in
    // the window's own form.
    Check3d1.setValue(vb::val(righe[0]) == 1 ? forms::CheckBox::Checked
                                             : forms::CheckBox::Unchecked);
    // Written again so that the line is "0" or "1" whether or not setting the box ran its Click:
    // an empty line becomes "0".
    righe[0] = Check3d1.value() == forms::CheckBox::Checked ? "1" : "0";
    Check3d2.setValue(vb::val(righe[1]) == 1 ? forms::CheckBox::Checked
                                             : forms::CheckBox::Unchecked);
    righe[1] = Check3d2.value() == forms::CheckBox::Checked ? "1" : "0";
    // A day count of 0 or one that is no number becomes 7 on reading. A box emptied by the person
    // is kept as "0", and so shows 7 when read back.
    for (size_t line : {size_t{2}, size_t{3}})
        if (vb::val(righe[line]) == 0)
            righe[line] = "7";
    Text1[0].setText(righe[2]);
    Text1[1].setText(righe[3]);
    righe[2] = numberLine(Text1[0].text());
    righe[3] = numberLine(Text1[1].text());
}

bool Zulabak::scrivipromemoria()
{
    vb::Err err;
    if (vb::toldByCaller(err, writeBackupReminders(err, main_.install(), righe)))
        return true;
    main_.app().msgBox("Impossibile scrivere il file " +
                           main_.install().programFile("ambrelo.pry") +
                           ": gli avvisi delle copie di backup non sono stati salvati.",
                       forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

void Zulabak::mostrapercorso()
{
    // Label4 shows the path inside the folder choice; `perif` hands the same path to
    // copiacartella.
    Label4.setCaption(vb::trim(Dir1.path()));
    perif.setCaption(vb::trim(Dir1.path()));
}

void Zulabak::copia_Click(int index)
{
    // For the diskette and the internal folder the caption is for the eye alone: copiafloppy and
    // copiainterna work out their own folders.
    if (index == 0) {
        perif.setCaption("a:");
        return;
    }
    if (index == 2) {
        perif.setCaption("Cartella di backup di Ambrelo");
        return;
    }
    pan.setCaption(choiceCaption(index));
    Dir1.setPath(main_.install().resolve("c:\\"));
    // Called outright so as not to depend on Dir1 raising Change; otherwise `perif` could still
    // hold "a:" from an earlier choice, and copiacartella would use it.
    mostrapercorso();
    // The list and the choice panel occupy the same rectangle, so one is hidden while the other
    // shows; Conferma brings the list back.
    List1.setVisible(false);
    amb::tables::showFolderChoice(pan, bottone, true);
}

void Zulabak::bottone_Click(int index)
{
    if (index == 0) {
        // The window stays open with the person's settings when they could not be saved.
        if (scrivipromemoria())
            unload();
        return;
    }
    if (index == 2) {
        amb::tables::showFolderChoice(pan, bottone, false);
        List1.setVisible(true);
        return;
    }
    if (main_.app().msgBox("Sei proprio sicuro?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                           title) != forms::MsgResult::Yes)
        return;
    bool complete = false;
    // Targets 1, 3, 4 and 5 all end in copiacartella, which differs for them just by the path in
    // `perif`.
    if (copia[0].value())
        complete = copiafloppy();
    else if (copia[2].value())
        complete = copiainterna();
    else
        complete = copiacartella();
    // Only a complete copy counts as the last copy made, so that the reminder keeps asking.
    if (complete)
        righe[4] = reminderDate(vb::today(main_.install()));
}

} // namespace amb::company
