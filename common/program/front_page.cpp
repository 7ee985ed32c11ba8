/*
 * Builds and runs the parts that the communication windows share: start-up, the look of the front
 * page, its lists, file errors, messages and closing. A window describes its controls in a
 * Frontespizio, and costruiscifrontespizio applies those tables once; the other functions keep no
 * state and work on what the caller passes. File operations report through vb::Err, which is
 * turned into a message here, so callers need only the returned result where there is one.
 */
#include "common/program/front_page.h"

#include "common/program/skeleton.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/file_written.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/textfile.h"

#include <utility>

namespace amb::program {

namespace {

// Sets text and visibility only; the places come from the array's constructor. The control array
// needs a control for each table entry, even those of width 0, since they are captioned before
// being hidden.
template <class C> void metti(const Testi<C>& t)
{
    for (std::size_t i = 0; i < t.testi.size(); ++i) {
        C& c = t.controlli[static_cast<int>(i)];
        c.setCaption(t.testi[i].testo);
        c.setVisible(t.testi[i].w > 0);
    }
}

} // namespace

bool avviacomunicazione(forms::Form& finestra, forms::Control& sfondo, ProgramCore& program,
                        archives::CommunicationSettings& impostazioni)
{
    finestra.centre();
    sfondo.move(0, 0, finestra.width() - 60, 8550);
    if (!program.avvia())
        return false;
    vb::Err err;
    // Settings that cannot be read do not stop the window: the error is shown and the load still
    // returns true. Only a failed avvia gives false, and then the settings are not read at all.
    if (!archives::CommunicationSettings::read(err, program.install(), impostazioni))
        forms::showFileError(program.app(), err);
    return true;
}

void costruiscifrontespizio(forms::Form& finestra, const Frontespizio& f)
{
    finestra.setBorderStyle(forms::BorderStyle::FixedSingle);
    finestra.setMaxButton(false);
    finestra.setBackColor(forms::rgb(58, 112, 177));
    for (const Testi<forms::Label>& t : f.etichette)
        metti(t);
    for (const Testi<forms::CheckBox>& t : f.spunte)
        metti(t);
    // Each box is a line of the front page's file, stored at most its length.
    for (const Lunghezze& l : f.caselle)
        for (std::size_t i = 0; i < l.massime.size(); ++i)
            forms::bindWidth(l.caselle[static_cast<int>(i)], l.massime[i]);
    for (forms::ControlArray<forms::TextBox>* d : f.date)
        for (int i = 0; i < d->count(); ++i)
            (*d)[i].setMaxLength(10);
    // The order matters: leggifrontespizio stores 0 when the first option is chosen and 1
    // otherwise, and mostrafrontespizio selects by the same number.
    for (forms::ControlArray<forms::OptionButton>* s : f.sesso) {
        (*s)[0].setCaption("Maschio");
        (*s)[1].setCaption("Femmina");
    }
    const Comandi& c = f.comandi;
    for (std::size_t i = 0; i < c.testi.size(); ++i) {
        forms::ImageButton& b = c.bottoni[static_cast<int>(i)];
        // A null caption keeps the indexes of the row aligned with the button array while hiding a
        // button this window does not use.
        if (c.testi[i] == nullptr) {
            b.setVisible(false);
            continue;
        }
        b.setCaption(c.testi[i]);
        forms::pressedLook(b, 8010, 8030);
    }
    // The loop above has captioned this button like the others, so it has to be hidden separately.
    c.bottoni[c.indietro].setVisible(false);
    c.sfoglia.setCaption("Sfoglia");
    // The two heights differ by 20, as in the command row: an altezzaSfoglia of 7080 gives 7080
    // and 7100.
    forms::pressedLook(c.sfoglia, c.altezzaSfoglia, c.altezzaSfoglia + 20);
    c.cartella[0].setCaption("Crea il file telematico sull'unità");
    c.cartella[1].setCaption(c.cartellaIniziale);
    for (forms::Control* p : f.pagine)
        p->setVisible(false);
}

void caricainvio(forms::ComboBox& tipoinvio, forms::ComboBox& mittente)
{
    // The position of each item is what the front page record stores through listIndex, so
    // reordering or inserting items would change the meaning of saved records. "Annullamento", for
    // example, is 2. The lists must be filled before mostrafrontespizio selects in them.
    tipoinvio.clear();
    for (const char* s : {"Invio ordinario", "Invio sostitutivo", "Annullamento"})
        tipoinvio.addItem(s);
    mittente.clear();
    for (const char* s : {"Soggetto che invia in proprio la comunicazione", "Intermediario"})
        mittente.addItem(s);
}

bool filefrontespizio(forms::Application& app, const std::string& path,
                      const std::function<bool(vb::Err&, const std::string&)>& op)
{
    vb::Err err;
    if (!op(err, path))
        return forms::showFileError(app, err, path);
    return true;
}

void scriviesportazione(forms::Application& app, const std::string& path,
                        const std::vector<std::string>& righe)
{
    vb::Err err;
    // Written whole through a work copy renamed in: a failure leaves no part of a file.
    const bool scritto = vb::writeTextFile(err, path, righe);
    // The pointer is restored before the outcome is tested, so neither the error nor the closing
    // message appears under the hourglass.
    app.setMousePointer(forms::MousePointer::Default);
    if (!scritto) {
        forms::showFileError(app, err, path);
        return;
    }
    app.msgBox("Operazione conclusa", forms::MsgStyle::OkOnly | forms::MsgIcon::Information,
               "Esportazione dati");
}

void campoerrato(forms::Application& app, const std::string& campo, const std::string& aggiunta)
{
    // The space before aggiunta is added only when there is one, so callers pass it without a
    // leading space.
    app.msgBox("Il campo " + campo +
                   " non è stato compilato correttamente oppure è in conflitto con quanto "
                   "definito per altri campi." +
                   (aggiunta.empty() ? std::string() : " " + aggiunta),
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
}

bool confermacreazione(forms::Application& app, const std::string& della)
{
    return app.msgBox("Confermi la creazione del file per la presentazione telematica " + della +
                          "?",
                      forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                      "Creazione file") == forms::MsgResult::Yes;
}

void filecreato(forms::Application& app, const std::string& path)
{
    // Nothing is checked here, so call it only once the file has been written. The full stop after
    // fileCreato's sentence is added here.
    app.msgBox("Operazione eseguita. " + forms::fileCreato(path) +
                   ". Controllate che il file telematico sia stato creato correttamente e che i "
                   "dati in esso contenuti siano coerenti e corretti. Zulmark non si assume "
                   "alcuna responsabilità in caso di errate presentazioni e/o omissioni di dati.",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Information, "Creazione file");
}

void chiusuracomunicazione(forms::Form& finestra, std::function<bool()> pagina,
                           std::function<bool()> salva, std::function<void()> fine)
{
    // The callbacks are moved into the form's handler and run when it unloads, so whatever they
    // refer to must still exist then.
    finestra.QueryUnload = [pagina = std::move(pagina), salva = std::move(salva),
                            fine = std::move(fine)](bool& cancel, forms::UnloadMode mode) {
        // The order of the tests matters: pagina is asked only when the user closes the window
        // from its control menu, and salva runs only if a page shows. A failed save sets cancel
        // and returns before fine, so the program goes on; every other path reaches fine.
        if (mode == forms::UnloadMode::FormControlMenu && pagina() && !salva()) {
            cancel = true;
            return;
        }
        fine();
    };
}

} // namespace amb::program
