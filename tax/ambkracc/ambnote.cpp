/*
 * Edits the company's certificate template as rich text. Loading puts the stored document into the
 * text box and refills the field list; picking an entry hands its text to the shared editor, which
 * inserts the field. Three flags steer the window: one mutes change events while loading, one
 * remembers edits, and one tells the unload query that a button has already settled the closing.
 */
#include "tax/ambkracc/ambnote.h"

#include "common/ambnote/rtf_file.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/certificates.h"
#include "tax/ambkracc/program.h"

namespace ambkracc {

namespace {

constexpr const char* titolo = "Gestione prospetti";

} // namespace

Ambnote::Ambnote(Program& program)
    : forms::Form(program.app(), "ambnote", {0, 0, 14880, 8490}, titolo), program_(program),
      editor_(*this, testo, Toolbar, Combo3, Combo4, CMDialog1, amb::ambnote::Options{true, false})
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(forms::rgb(58, 112, 177));
    Label2.setForeColor(forms::rgb(255, 255, 255));
    Label2.setTransparent(true);
    bottone[prospettoAbbandona].setCaption("Abbandona");
    bottone[prospettoMemorizza].setCaption("Memorizza");
    forms::pressedLook(bottone, 8010, 8030);
    nomefile.setVisible(false);
    errore.setVisible(false);

    Load = [this] { Form_Load(); };
    testo.Change = [this] {
        // Form_Load sets the text itself, and that change must not pass for an edit by the person.
        if (!caricamento_)
            modificato_ = true;
    };
    Combo2.Click = [this] {
        if (Combo2.listIndex() >= 0)
            editor_.inseriscicampo(Combo2.list(Combo2.listIndex()));
    };
    bottone.Click = [this](int i) {
        if (i == prospettoMemorizza)
            memorizza();
        else if (i == prospettoAbbandona && abbandona())
            unload();
    };
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        // Only the close box over changed text leads to the question. After "Abbandona" or a
        // successful store chiusura_ is already true, so the person is not asked twice.
        if (!chiusura_ && mode == forms::UnloadMode::FormControlMenu && modificato_ && !abbandona())
            cancel = true;
    };
    // Closed in any way, the editor shows the main window again.
    Unload = [this](bool&) {
        // Program keeps this window object and returns it again. Were the flag left true, the
        // close box would drop the edits of the next session without a question.
        chiusura_ = false;
        program_.ambkracc().show();
    };
}

void Ambnote::Form_Load()
{
    caricamento_ = true;
    editor_.avvio();
    xsfondo.move(0, 0, width() - 60, 8550);
    show();
    const std::string path = program_.companyFile(amb::ambnote::prospettoCertificati);
    nomefile.setCaption(path);
    forms::RichText prospetto;
    // A template that cannot be read gives an empty text, with no message.
    if (amb::ambnote::leggiprospetto(path, prospetto))
        testo.setDocument(prospetto);
    else
        testo.setText("");
    // Load can run again on the same object, and without this the hundred entries would be listed
    // twice.
    Combo2.clear();
    for (int code = 1; code <= campiProspetto; ++code)
        Combo2.addItem(vocecertificato(code));
    testo.setFocus();
    caricamento_ = false;
    // Abandoning or storing leaves modificato_ true, so each load resets it, after the text is in
    // place.
    modificato_ = false;
}

void Ambnote::memorizza()
{
    const std::string path = program_.companyFile(amb::ambnote::prospettoCertificati);
    nomefile.setCaption(path);
    vb::Err err;
    if (!amb::ambnote::scriviprospetto(err, path, testo.document())) {
        forms::showFileError(app(), err, path);
        return;
    }
    chiusura_ = true;
    unload();
}

bool Ambnote::abbandona()
{
    // The "Abbandona" button comes here directly, so it asks even when nothing was changed.
    if (app().msgBox("Abbandonare le modifiche apportate al prospetto?",
                     forms::MsgStyle::YesNo | forms::MsgIcon::Question, titolo) !=
        forms::MsgResult::Yes)
        return false;
    chiusura_ = true;
    return true;
}

} // namespace ambkracc
