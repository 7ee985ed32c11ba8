/*
 * Edits one layout, made of an index record with its description and an RTF file with its text.
 * Form_Load takes the number from prospettoScelto into numero_, and everything after that works on
 * numero_. Saving writes the index record first, because that step gives a new layout its number,
 * and the text file second under that number. Saving and deleting both refresh the main window's
 * list before the editor closes. Text can also come in from another layout, through Ambsel and
 * copiaprospetto, or from an RTF file on disk.
 */
#include "kits/ambkmail/ambnote.h"

#include "kits/ambkmail/ambkmail.h"
#include "kits/ambkmail/ambsel.h"
#include "kits/ambkmail/layouts.h"
#include "kits/ambkmail/merge.h"
#include "kits/ambkmail/program.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <fstream>

namespace ambkmail {

Ambnote::Ambnote(Program& program)
    : forms::Form(program.app(), "ambnote", {0, 0, 12060, 8925}, "Gestione prospetti"),
      program_(program), editor_(*this, testo, Toolbar, Combo3, Combo4, CMDialog1,
                                 amb::ambnote::Options{true, false})
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    // The layout's description is stored into its index record: bound for its length.
    (void)forms::bind<&RecMailing::descrizione>(Text2);
    static const char* const captions[8] = {"Esci", "Copia", "Elimina", "", "", "", "Apri",
                                            "Salva"};
    for (int i = 0; i < 8; ++i) {
        bottone[i].setCaption(captions[i]);
        bottone[i].setVisible(i <= 2 || i == 6 || i == 7);
    }
    forms::pressedLook(bottone, 8010, 8030);
    Load = [this] { Form_Load(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    Combo2.Click = [this] {
        if (Combo2.listIndex() >= 0)
            editor_.inseriscicampo(Combo2.list(Combo2.listIndex()));
    };
    // Closed in any way, the editor shows the main window again; its close box first asks
    // before it drops a description or a text typed and not saved.
    forms::closeBoxAsks(*this, [this] { return typed_.typed(); }, {});
    Unload = [this](bool&) { program_.ambkmail().show(); };
}

void Ambnote::Form_Load()
{
    editor_.avvio();
    show();
    numero_ = program_.prospettoScelto;
    testo.setText("");
    if (numero_ > 0) {
        testo.loadFile(layoutPath(program_.install(), numeroProspetto(numero_)));
        // A description that cannot be read is said and the layout cannot be saved: the save
        // would store an empty description over it.
        vb::Err err;
        vb::Archive<RecMailing> index(err);
        RecMailing r;
        // The record is read only if the index opened; a failure of either step sets the flag.
        illeggibile_ = !index.open(indexPath(program_.install())) ||
                       index.read(numero_, r) == vb::ReadStatus::Failed;
        if (illeggibile_)
            forms::showFileError(app(), err, indexPath(program_.install()));
        Text2.setText(vb::trim(r.descrizione));
    } else {
        // The form can be loaded again after showing an unreadable layout, and the flag of that
        // time would otherwise block this save too.
        illeggibile_ = false;
        Text2.setText("Nuovo");
    }
    bottone[7].setEnabled(!illeggibile_);
    // Only a stored layout can be deleted.
    bottone[2].setEnabled(numero_ > 0);
    Combo2.clear();
    // Code 1 lands at list index 0. Combo2.Click inserts the text of the entry, so the index is
    // never turned back into a code.
    for (int code = 1; code <= maxCampo; ++code)
        Combo2.addItem(vocecampo(code));
    xsfondo.move(0, 0, width() - 60, 8550);
    // Must follow the filling of the text and the description: taken earlier, the loaded content
    // itself would count as typed work and the close box would ask about it.
    typed_.take();
    testo.setFocus();
}

void Ambnote::salva()
{
    if (illeggibile_)
        return;
    vb::Err err;
    // With numero_ 0 this takes the first free slot; otherwise it rewrites the layout's own
    // record.
    const int n = scriviprospetto(program_.install(), numero_, Text2.text(), err);
    // 0 has two causes, told apart by err: set, the index could not be opened, read or written;
    // clear, all the slots are in use.
    if (n == 0) {
        if (err)
            forms::showFileError(app(), err, indexPath(program_.install()));
        else
            app().msgBox("Sono già memorizzati 99 prospetti: per crearne uno nuovo occorre "
                         "modificarne uno esistente.",
                         forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                         forms::titleAttenzione);
        return;
    }
    // Kept before the text is written: if that write fails the editor stays open, and the next
    // save goes to this same slot instead of taking another one.
    numero_ = n;
    program_.ambkmail().loadprospetto(n);
    const std::string path = layoutPath(program_.install(), numeroProspetto(n));
    if (!testo.saveFile(path)) {
        forms::showFileError(app(), path);
        return;
    }
    unload();
}

// Does nothing for a layout not stored yet. A refusal or a failed deletion leaves the editor open
// with its text; after a success the main list goes back to its first entry.
void Ambnote::elimina()
{
    if (numero_ <= 0)
        return;
    if (app().msgBox("Eliminare il prospetto?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     "Gestione prospetti") != forms::MsgResult::Yes)
        return;
    vb::Err err;
    if (!cancellaprospetto(program_.install(), numero_, err)) {
        forms::showFileError(app(), err, indexPath(program_.install()));
        return;
    }
    program_.ambkmail().loadprospetto();
    unload();
}

// Replaces only the text. numero_ and the description stay, so a save stores the copied text under
// the layout being edited. typed_ is not taken again, so the copy counts as unsaved work.
void Ambnote::copiaprospetto(int m)
{
    if (m <= 0)
        return;
    if (!testo.loadFile(layoutPath(program_.install(), numeroProspetto(m))))
        app().msgBox("Il prospetto è danneggiato o illeggibile",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
}

void Ambnote::bottone_Click(int index)
{
    switch (index) {
    case 7:
        salva();
        break;
    case 0:
        // This button asks every time, even when nothing was typed, whereas the close box asks
        // only about typed work.
        if (app().msgBox("Abbandonare le modifiche apportate al prospetto?",
                         forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                         "Gestione prospetti") == forms::MsgResult::Yes)
            unload();
        break;
    case 1:
        // The list answers by calling back: the editor stays usable meanwhile.
        program_.rispostaLista = rispostaInAttesa;
        // While the pending value set above stands, Ambsel's close box knows that no answer was
        // given and writes 0.
        program_.ambsel().show();
        break;
    case 2:
        elimina();
        break;
    case 6: {
        CMDialog1.fileName = "*.rtf";
        // Cancelling puts the pattern back. Its asterisk fails the test below, so nothing is
        // loaded.
        if (!CMDialog1.showOpen())
            CMDialog1.fileName = "*.rtf";
        // The upper-case copy serves only the test: "lettera.rtf" becomes "LETTERA.RTF" and
        // passes, while the file is opened under the name as chosen.
        const std::string name = vb::ucase(vb::trim(CMDialog1.fileName));
        if (name.find("RTF") != std::string::npos && name.find('*') == std::string::npos)
            testo.loadFile(CMDialog1.fileName);
        break;
    }
    default:
        break;
    }
}

} // namespace ambkmail
