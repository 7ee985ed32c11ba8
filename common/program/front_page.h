#pragma once
// The front page of the telematic communications (goods granted to members, operations
// communication, annual VAT communication), built the same way by each window: the window's
// look, the captions and check boxes laid and named from tables, the boxes' lengths, the
// declarant's sex, the command row with its pressed look and the row of the telematic file's
// folder. Each window gives its controls and tables to one call in its constructor:
//
//     amb::program::costruiscifrontespizio(
//         *this, {.comandi = {bottone, etichetteBottoni, bottoneIndietro, xbottone[0], 7080,
//                             Label3, cartellaIniziale},
//                 .etichette = {{Label6, etichette}}, .caselle = {{Text2, lunghezze}}, ...});
//
// and says a field the check refused, asks before the file and says it made through the
// three messages below.

#include "common/archives/communication_settings.h"
#include "platform/vb/error.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace forms {
class Application;
}

namespace amb::program {

// A caption or check box of a page: its text and place, 255 high. A width of 0 is an index
// the page has no control for: it stays hidden.
struct Didascalia
{
    const char* testo;
    int x, y, w;
};
// A box of a page: its place, altezzaCasella high.
struct Casella
{
    int x, y, w;
};
inline constexpr int altezzaCasella = 285;
inline constexpr int altezzaDidascalia = 255;

// The places of a control array from its table, for the array's constructor.
template <std::size_t N>
std::function<forms::Rect(int)> postiDidascalie(const std::array<Didascalia, N>& t)
{
    return [&t](int i) {
        const Didascalia& d = t[static_cast<std::size_t>(i)];
        return forms::Rect{d.x, d.y, d.w, altezzaDidascalia};
    };
}
template <std::size_t N>
std::function<forms::Rect(int)> postiCaselle(const std::array<Casella, N>& t)
{
    return [&t](int i) {
        const Casella& c = t[static_cast<std::size_t>(i)];
        return forms::Rect{c.x, c.y, c.w, altezzaCasella};
    };
}
// The calendar buttons right of the date boxes of the table.
template <std::size_t N>
std::function<forms::Rect(int)> postiCalendari(const std::array<Casella, N>& t)
{
    return [&t](int i) {
        const Casella& c = t[static_cast<std::size_t>(i)];
        return forms::Rect{c.x + c.w + 40, c.y, 285, 300};
    };
}

template <class C> struct Testi
{
    forms::ControlArray<C>& controlli;
    std::span<const Didascalia> testi;
};
struct Lunghezze
{
    forms::ControlArray<forms::TextBox>& caselle;
    std::span<const int> massime;
};

// The command row and the row of the telematic file's folder.
struct Comandi
{
    // A caption per index, none for an index the window does not show; the back button
    // (`indietro`) is hidden until a page shows.
    forms::ControlArray<forms::ImageButton>& bottoni;
    std::span<const char* const> testi;
    int indietro;
    // "Sfoglia" at height `altezzaSfoglia`, and the folder row: its caption and the folder.
    forms::ImageButton& sfoglia;
    int altezzaSfoglia;
    forms::ControlArray<forms::Label>& cartella;
    std::string cartellaIniziale;
};

struct Frontespizio
{
    Comandi comandi;
    std::vector<Testi<forms::Label>> etichette{};
    // The commitment and signature boxes.
    std::vector<Testi<forms::CheckBox>> spunte{};
    std::vector<Lunghezze> caselle{};
    // Date boxes "dd/mm/yyyy": ten characters each.
    std::vector<forms::ControlArray<forms::TextBox>*> date{};
    // Each a pair "Maschio", "Femmina".
    std::vector<forms::ControlArray<forms::OptionButton>*> sesso{};
    // The pages, hidden while the window opens on its list.
    std::vector<forms::Control*> pagine{};
};

void costruiscifrontespizio(forms::Form& finestra, const Frontespizio& f);

// The close box of a communication window, which ends the program (`fine`): while a page of
// typed entries shows (`pagina`), the page is saved first as "Indietro" saves it (`salva`, which
// says a failure naming the file), and a save that failed keeps the window. An unload by the
// program ends it unasked.
void chiusuracomunicazione(forms::Form& finestra, std::function<bool()> pagina,
                           std::function<bool()> salva, std::function<void()> fine);

class ProgramCore;
// The start of a communication window's load: the window centred with its background laid over
// it, the program started (ProgramCore::avvia) and the communications' settings read into
// `impostazioni` (a file that cannot be read is said, the defaults stay). False when the
// program is ending.
bool avviacomunicazione(forms::Form& finestra, forms::Control& sfondo, ProgramCore& program,
                        archives::CommunicationSettings& impostazioni);

// The texts of a row of boxes into the front page's record, as typed, and back.
template <std::size_t N>
void leggicaselle(const forms::ControlArray<forms::TextBox>& caselle,
                  std::array<std::string, N>& testi)
{
    for (std::size_t i = 0; i < N; ++i)
        testi[i] = caselle[static_cast<int>(i)].text();
}
template <std::size_t N>
void mostracaselle(forms::ControlArray<forms::TextBox>& caselle,
                   const std::array<std::string, N>& testi)
{
    for (std::size_t i = 0; i < N; ++i)
        caselle[static_cast<int>(i)].setText(testi[i]);
}

// The lists of the kind of sending ("Invio ordinario", "Invio sostitutivo", "Annullamento")
// and of the sender ("Soggetto che invia in proprio la comunicazione", "Intermediario"),
// filled afresh.
void caricainvio(forms::ComboBox& tipoinvio, forms::ComboBox& mittente);

// What a communication's front page record holds of every front page, read from the page's
// controls and shown back on them: the boxes `Text2`, the dates, the declarant's sex (0 the
// first option chosen, "Maschio", else 1), the kind of sending and the sender.
template <class F>
void leggifrontespizio(F& f, const forms::ControlArray<forms::TextBox>& caselle,
                       const forms::ControlArray<forms::TextBox>& date,
                       const forms::ControlArray<forms::OptionButton>& sesso,
                       const forms::ComboBox& tipoinvio, const forms::ComboBox& mittente)
{
    leggicaselle(caselle, f.Text2);
    leggicaselle(date, f.text);
    f.sessofor = sesso[0].value() ? 0 : 1;
    f.tipoinvio = tipoinvio.listIndex();
    f.mittente = mittente.listIndex();
}
template <class F>
void mostrafrontespizio(const F& f, forms::ControlArray<forms::TextBox>& caselle,
                        forms::ControlArray<forms::TextBox>& date,
                        forms::ControlArray<forms::OptionButton>& sesso,
                        forms::ComboBox& tipoinvio, forms::ComboBox& mittente)
{
    mostracaselle(caselle, f.Text2);
    mostracaselle(date, f.text);
    sesso[f.sessofor == 0 ? 0 : 1].setValue(true);
    tipoinvio.setListIndex(f.tipoinvio);
    mittente.setListIndex(f.mittente);
}

// The front page's file `path` read or written by `op`; a failure is said naming the file.
// False on failure.
bool filefrontespizio(forms::Application& app, const std::string& path,
                      const std::function<bool(vb::Err&, const std::string&)>& op);

// The end of a communication's export under the hourglass: the lines written whole to `path`,
// the pointer back, then "Operazione conclusa", or the failure said naming the file.
void scriviesportazione(forms::Application& app, const std::string& path,
                        const std::vector<std::string>& righe);

// "Il campo ... non è stato compilato correttamente ...", with `aggiunta` after it when given.
void campoerrato(forms::Application& app, const std::string& campo,
                 const std::string& aggiunta = "");
// "Confermi la creazione del file per la presentazione telematica " + `della`, e.g. "della
// comunicazione annuale dati iva": true on Yes.
bool confermacreazione(forms::Application& app, const std::string& della);
// "Operazione eseguita. Il file <name> è stato creato all'interno della cartella <folder>.
// Controllate che il file telematico ..." for the file written at `path`.
void filecreato(forms::Application& app, const std::string& path);

} // namespace amb::program
