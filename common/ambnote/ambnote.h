#pragma once
// The notes window `ambnote`: the free page of formatted notes of one master record
// (customer, supplier, agent or goods-granted subject), kept as an RTF file of its own in the
// company folder, amb<record>.<cli|for|age|soc>. Each program that keeps notes owns one
// window and opens it from its record window for the record on display:
//
//     // Program constructor:
//     ambnote_ = &own(std::make_unique<amb::ambnote::Ambnote>(*this));
//     // the notes button of the record window:
//     program_.ambnote().apri(window_.recordNumber, amb::ambnote::Archivio::Agenti);
//
// The window is modeless; while it is open, opening it again only brings it to the front and
// it keeps showing the record it was opened for. Nothing is written until the person answers
// Yes on closing it, by its button or by its close box.

#include "common/ambnote/note_editor.h"
#include "platform/forms/forms.h"
#include "platform/forms/rich_text.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>
#include <string_view>

namespace amb::program {
class ProgramCore;
}

namespace amb::ambnote {

// The archive of the record whose notes are shown; the value is the caller code.
enum class Archivio : int {
    Clienti = 1,   // ambrelo.cli
    Fornitori = 2, // ambrelo.for
    Agenti = 3,    // ambrelo.age
    Soggetti = 4,  // ambrelo.soc, the goods-granted subjects
};

// The extension of the notes files of an archive: "cli", "for", "age" or "soc".
std::string_view estensione(Archivio archivio);

// The notes file of record `numeroscheda`: amb<record>.<ext> in the folder of `company`, the
// record number written plainly ("amb12.cli").
std::string filenote(const vb::Installation& install, int company, long numeroscheda,
                     Archivio archivio);

// The notes stored in `path` into `into`. A missing file is an empty page (true, `into`
// empty); false when the file is there but cannot be read, the cause in err, `into` unchanged.
[[nodiscard]] bool leggiNote(vb::Err& err, const std::string& path, forms::RichText& into);

// The window caption for record `numeroscheda`: "Scheda:" followed at once by the first 40
// characters of the record (the name with its blanks), for a subject by its trimmed surname or
// company name, a blank and its trimmed first name. "Scheda:" alone when the record cannot be
// read, the cause in err.
std::string intestazione(vb::Err& err, const vb::Installation& install, int company,
                         long numeroscheda, Archivio archivio);

class Ambnote : public forms::Form
{
public:
    explicit Ambnote(program::ProgramCore& program);

    // Shows the notes of record `numeroscheda` of `archivio` in the company of the launch
    // line; when the window is already open it only comes to the front.
    void apri(long numeroscheda, Archivio archivio);

    // The file the window shows (the hidden `nomefile`); empty before the first opening.
    const std::string& file() const { return file_; }

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::Toolbar Toolbar{*this, "Toolbar", {120, 120, 11700, 420}};
    forms::ComboBox Combo3{*this, "Combo3", {120, 600, 3200, 315}};
    forms::ComboBox Combo4{*this, "Combo4", {3400, 600, 900, 315}};
    forms::RichTextBox testo{*this, "testo", {120, 1020, 11700, 6840}};
    // 0 store and close, 2 print, 3 printer set-up; there is no button 1.
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 4, [](int i) {
        static constexpr int place[4] = {2, 0, 0, 1};
        return forms::Rect{8220 + place[i] * 1300, 8010, 1200, 375};
    }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

private:
    void Form_Load();
    void bottone_Click(int index);
    // Asks "Memorizzare le modifiche?"; on Yes saves. False when the window must stay open
    // (the save failed and was told).
    bool chiedieSalva();
    void stampa();

    program::ProgramCore& program_;
    NoteEditor editor_;
    long numeroscheda_ = 0;
    Archivio archivio_ = Archivio::Clienti;
    std::string file_;
    bool modificato_ = false;
    bool illeggibile_ = false; // the stored page could not be read: shown locked, never saved
};

} // namespace amb::ambnote
