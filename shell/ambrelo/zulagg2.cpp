/*
 * Runs a software update from the form's button 1: it searches for packages, then installs them
 * one by one, logging each step in List1 and going on to the next when one is refused. The work is
 * done inside the click handler, so log lets pending events run. closing_ ties the steps to
 * Deactivate: while it is false, losing the activation to another of the program's windows ends
 * the program, so it is set before the window closes itself.
 */
#include "shell/ambrelo/zulagg2.h"

#include "common/service/signature.h"

#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/files.h"
#include "shell/ambrelo/catalogue.h"
#include "shell/ambrelo/program.h"

namespace ambrelo {

Zulagg2::Zulagg2(Program& program)
    : forms::Form(program.app(), "zulagg2", {0, 0, 14910, 8520},
                  "Aggiornamento software da Internet"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    xsfondo.setStretch(true);
    pan.setCaption("Aggiornamento software");
    Label1[0].setVisible(false); // no text of its own
    Label1[1].setCaption("Se avete installato gli aggiornamenti da floppy o da CD-ROM non è "
                         "necessario richiamare questa funzione.");
    cancella.setValue(forms::CheckBox::Checked);
    bottone[1].setCaption("Aggiorna");
    bottone[0].setCaption("Esci");
    Load = [this] { Form_Load(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
    // Another window of the main program made active ends the main program at once.
    Deactivate = [this] {
        // With no active form at all nothing ends; the test needs another form of this program to
        // be active.
        if (!closing_ && program_.app().activeForm() && program_.app().activeForm() != this)
            program_.endProgram();
    };
}

void Zulagg2::Form_Load()
{
    // An earlier run left this true; without the reset Deactivate would no longer react after
    // reopening.
    closing_ = false;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Removal of the downloaded files is chosen again at each load, whatever was set the last
    // time.
    cancella.setValue(forms::CheckBox::Checked);
}

void Zulagg2::log(const std::string& line)
{
    List1.addItem(line);
    // Selecting the newest line keeps the list's selection at the end of the log.
    List1.setListIndex(List1.listCount() - 1);
    // The caller is still inside its click handler; without this the window could not show the
    // line before the whole update ends.
    program_.app().doEvents();
}

void Zulagg2::bottone_Click(int index)
{
    if (index == 1)
        installapacchetti();
    // Must precede unload, which takes the activation away and may raise Deactivate.
    closing_ = true;
    // Events run by log or a message box may already have unloaded the form.
    if (loaded())
        unload();
}

bool Zulagg2::cercapacchetti()
{
    vb::Err err;
    // The result stays in found_, where installapacchetti reads it and found() shows it after the
    // run.
    found_ = findPackages(err, program_.install());
    if (err)
        return forms::showFileError(program_.app(), err, program_.install().ambwinFolder());
    for (const FoundPackage& p : found_)
        log("--> Trovato il programma: " + descrizioneprogramma(p.number));
    return true;
}

void Zulagg2::installapacchetti()
{
    program_.app().setMousePointer(forms::MousePointer::Hourglass);
    List1.clear();
    log("Ricerca dei files scaricati da Internet");
    if (!cercapacchetti()) {
        program_.app().setMousePointer(forms::MousePointer::Default);
        closing_ = true;
        return;
    }
    if (found_.empty()) {
        program_.app().setMousePointer(forms::MousePointer::Default);
        // Set before the message box, so that Deactivate lets the box and the closing pass.
        closing_ = true;
        program_.app().msgBox("Non è stato trovato alcun file scaricato da Internet.",
                              forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                              "Aggiornamento software");
        return;
    }
    int installed = 0;
    log("Verifica ed aggiornamento del sistema");
    // One verifier serves all packages of the run; it looks for the key in the starter's programs
    // folder.
    const amb::service::Verifier verifier(program_.starter().executablesFolder());
    for (const FoundPackage& p : found_) {
        // A number without a program code is passed over: it was logged as found, but is neither
        // installed nor counted.
        const std::optional<std::string> code = nomeprogramma(p.number);
        if (!code)
            continue;
        log("--> Aggiornamento programma " + descrizioneprogramma(p.number));
        vb::Err err;
        // A code "abc" asks the starter for the executable of "\ambwin\ambwin\abc.EXE".
        const std::string target =
            program_.starter().executableFor("\\ambwin\\ambwin\\" + *code + ".EXE");
        // Declared inside the loop, like err, so the details reported below belong to this package
        // and not to the one before.
        Refusal refused;
        const Installed done =
            installPackage(err, verifier, p.path, target, *code,
                           cancella.value() == forms::CheckBox::Checked ? AfterInstall::RemovePair
                                                                        : AfterInstall::KeepPair,
                           &refused);
        // Each refusal below logs its own reason and continues, so one bad package does not stop
        // the others and does not raise the count.
        if (done == Installed::NotAuthentic) {
            // Without the maker's key beside the programs no package is genuine: that is said,
            // naming where the key is looked for.
            log(verifier.hasKey() ? std::string("--> Pacchetto non autentico o danneggiato: non "
                                                "installato")
                                  : "--> Manca la chiave pubblica del produttore " +
                                        verifier.keyFile() + ": non installato");
            continue;
        }
        if (done == Installed::OtherProgram) {
            log("--> Pacchetto del programma " + refused.manifest.program +
                ", non di questo: non installato");
            continue;
        }
        if (done == Installed::Older) {
            log("--> Pacchetto della versione " + refused.manifest.version +
                ", precedente a quella installata (" + refused.installed + "): non installato");
            continue;
        }
        if (done == Installed::Failed || done == Installed::HeldByAnother) {
            log("--> Aggiornamento non riuscito: il programma potrebbe essere in uso (" +
                forms::fileErrorText(err) + ")");
            continue;
        }
        // No continue here: the error is logged, but the package still counts as installed.
        if (done == Installed::NotRemoved)
            log("--> " + forms::fileErrorText(err));
        ++installed;
    }
    program_.app().setMousePointer(forms::MousePointer::Default);
    closing_ = true;
    // One success is enough for the good message: of three packages with two refused, installed is
    // 1. The reasons for the refusals stand only in the log.
    program_.app().msgBox(
        installed != 0 ? "Aggiornamento effettuato"
                       : "Non è stato trovato alcun programma da aggiornare: verificate "
                         "che la cartella indicata sia corretta (o il dischetto sia "
                         "correttamente inserito)",
        forms::MsgStyle::OkOnly | forms::MsgIcon::Information, "Aggiornamento software");
}

} // namespace ambrelo
