/*
 * Edits, prints and stores one page of rich text notes for a record of the customer, supplier,
 * agent or subject archive. The free functions work out the file name, read the page and build the
 * window caption. apri() fixes the record, Form_Load() derives the file from it and fills the
 * editor, and the exit button and the close box store the text through chiedieSalva(). Two flags
 * steer that path: `modificato_` for text not yet stored, and `illeggibile_` for a page that could
 * not be read and must not be overwritten.
 */
#include "common/ambnote/ambnote.h"

#include "common/ambnote/merge.h"
#include "common/ambnote/rtf_file.h"
#include "common/program/skeleton.h"
#include "common/records/agent.h"
#include "common/records/customer.h"
#include "common/records/subject.h"
#include "common/records/supplier.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

namespace amb::ambnote {

namespace {

constexpr const char* titoloNote = "Annotazioni";

// The archive file of the records of `archivio`.
std::string archivioDi(Archivio archivio)
{
    return "ambrelo." + std::string(estensione(archivio));
}

// "Scheda:" and what the record of type R shows of itself.
template <class R, class Shown>
std::string schedaDi(vb::Err& err, const std::string& path, long numeroscheda, Shown shown)
{
    vb::Archive<R> archive(err);
    if (!archive.open(path, vb::Access::Read))
        return "Scheda:";
    R record;
    // Only a failed read is turned away here; with any other status the name is taken from
    // `record` as it stands.
    if (archive.read(numeroscheda, record) == vb::ReadStatus::Failed)
        return "Scheda:";
    return "Scheda:" + shown(record);
}

std::string primi40(const std::string& name)
{
    // Padding before cutting gives exactly 40 characters for any name: "ABC" gets 37 blanks, a
    // name of 45 loses its last 5.
    return vb::left(name + std::string(40, ' '), 40);
}

} // namespace

std::string_view estensione(Archivio archivio)
{
    switch (archivio) {
    case Archivio::Clienti:
        return "cli";
    case Archivio::Fornitori:
        return "for";
    case Archivio::Agenti:
        return "age";
    case Archivio::Soggetti:
        return "soc";
    }
    return "cli";
}

// Record 12 of the suppliers gives "amb12.for". The extension keeps it apart from customer 12 of
// the same company, whose page is "amb12.cli".
std::string filenote(const vb::Installation& install, int company, long numeroscheda,
                     Archivio archivio)
{
    return install.companyFile(company, "amb" + std::to_string(numeroscheda) + "." +
                                            std::string(estensione(archivio)));
}

bool leggiNote(vb::Err& err, const std::string& path, forms::RichText& into)
{
    // Only a name where nothing stands is an empty page: a link or anything else there is a
    // page that cannot be read.
    const std::string bytes = vb::readFile(err, path);
    // A missing file is the normal state of a record without notes: the error is cleared, `into`
    // is emptied of what it held and the result is true. On other errors `into` is left as it was
    // and `err` tells why.
    if (vb::isMissing(err)) {
        vb::clearIfMissing(err);
        into = forms::RichText();
        return true;
    }
    if (err)
        return false;
    into = forms::RichText::fromRtf(bytes);
    return true;
}

std::string intestazione(vb::Err& err, const vb::Installation& install, int company,
                         long numeroscheda, Archivio archivio)
{
    const std::string path = install.companyFile(company, archivioDi(archivio));
    switch (archivio) {
    case Archivio::Clienti:
        return schedaDi<records::RecCliente>(err, path, numeroscheda,
                                             [](const auto& r) { return primi40(r.ragsoc1); });
    case Archivio::Fornitori:
        return schedaDi<records::RecFornitore>(err, path, numeroscheda,
                                               [](const auto& r) { return primi40(r.nome); });
    case Archivio::Agenti:
        return schedaDi<records::RecAgente>(err, path, numeroscheda,
                                            [](const auto& r) { return primi40(r.nome); });
    case Archivio::Soggetti:
        // The two fields are trimmed and joined by a blank, with no padding to 40 as for the other
        // archives.
        return schedaDi<records::RecSoggetto>(err, path, numeroscheda, [](const auto& r) {
            return vb::trim(r.denominazione) + " " + vb::trim(r.nomepersona);
        });
    }
    return "Scheda:";
}

Ambnote::Ambnote(program::ProgramCore& program)
    : forms::Form(program.app(), "ambnote", {0, 0, 12060, 8925}, "Scheda cliente: "),
      program_(program),
      editor_(*this, testo, Toolbar, Combo3, Combo4, CMDialog1, Options{.tabInsertion = true, .undo = true, .finalSeparator = false})
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartCentred(true);
    static const char* const captions[4] = {"Esci", "", "Stampa", "Stampante"};
    for (int i = 0; i < 4; ++i)
        bottone[i].setCaption(captions[i]);
    bottone[1].setVisible(false);
    forms::pressedLook(bottone, 8010, 8030);
    Load = [this] { Form_Load(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    testo.Change = [this] { modificato_ = true; };
    // The close box asks as the store button does, but only when the text changed.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        // Cancels only when the user chose to store and the write failed; a "No" lets the window
        // close.
        if (mode == forms::UnloadMode::FormControlMenu && modificato_ && !chiedieSalva())
            cancel = true;
    };
}

void Ambnote::apri(long numeroscheda, Archivio archivio)
{
    // While loaded, the window keeps its record: `file_` and the text belong to it, so a call with
    // another number just shows the page already open.
    if (!loaded()) {
        numeroscheda_ = numeroscheda;
        archivio_ = archivio;
    }
    show();
}

void Ambnote::Form_Load()
{
    editor_.avvio();
    show();
    const vb::Installation& install = program_.install();
    const int company = program_.company;
    file_ = filenote(install, company, numeroscheda_, archivio_);
    vb::Err err;
    setCaption(intestazione(err, install, company, numeroscheda_, archivio_));
    if (err)
        forms::showFileError(app(), err, install.companyFile(company, archivioDi(archivio_)));
    forms::RichText notes;
    // A page that cannot be read is not offered for editing: saving would replace it.
    illeggibile_ = !leggiNote(err, file_, notes);
    if (illeggibile_)
        forms::showFileError(app(), err, file_);
    testo.setDocument(notes);
    testo.setLocked(illeggibile_);
    testo.setBackColor(forms::colorWhite);
    // Filling the editor can raise Change, which sets this flag, so it is cleared after
    // setDocument().
    modificato_ = false;
    xsfondo.move(0, 0, width() - 60, 8550);
    testo.setFocus();
}

// True means leaving may go on: the text was stored, the user declined, or the page is unreadable
// and nothing may be written. A failed write gives false, and `modificato_` stays as it was.
bool Ambnote::chiedieSalva()
{
    if (illeggibile_)
        return true;
    if (app().msgBox("Memorizzare le modifiche?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     titoloNote) != forms::MsgResult::Yes)
        return true;
    vb::Err err;
    if (!scriviprospetto(err, file_, testo.document()))
        return forms::showFileError(app(), err, file_);
    modificato_ = false;
    return true;
}

void Ambnote::stampa()
{
    if (app().msgBox("Iniziare la stampa?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     "Stampa annotazioni") != forms::MsgResult::Yes)
        return;
    forms::RichText part = testo.document();
    const int start = testo.selStart();
    const int length = testo.selLength();
    if (length > 0) {
        const int end = start + length;
        // The tail goes first, since cutting the head would shift `end`. With 20 characters and 4
        // selected from 5, `end` is 9: 11 are cut from 9 on, then 5 from 0, and the 4 selected
        // remain.
        part.replace(end, part.length() - end, "", part.formatAt(end));
        part.replace(0, start, "", part.formatAt(0));
    }
    stampalettera(app().printer(), part);
}

void Ambnote::bottone_Click(int index)
{
    switch (index) {
    case 0:
        if (chiedieSalva()) {
            // After a "No" the flag may still be set; it is cleared here because the changes are
            // given up.
            modificato_ = false;
            unload();
        }
        break;
    case 2:
        stampa();
        break;
    case 3:
        CMDialog1.orientation = app().printer().orientation();
        CMDialog1.showPrinter();
        break;
    default:
        break;
    }
}

} // namespace amb::ambnote
