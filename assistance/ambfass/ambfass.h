#pragma once
// The assistance client's window "Centro di assistenza telematica di Zulmark": one page per
// function; the page of the run is shown at 240, 420: `scarica` (001), `chkagg` (005),
// `messaggio` (007), `archivi` (008), `posta` (009), `ricagg` (011), `teleass` (016),
// `ricass` (017). `b_fine`, at the bottom right, ends the run. Beside it the two small wait
// windows, `attendere` (a message being sent) and `attendi2` (the update list being fetched).

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambfass {

// The captions of the send-mode options; the index of an option is not the mode it stores.
inline constexpr const char* captionMapi =
    "Invia i documenti utilizzando il programma di posta elettronica installato nel computer";
inline constexpr const char* captionSimplified =
    "Invia i documenti utilizzando le procedure di posta elettronica di Ambrelo (invio "
    "semplificato)";
inline constexpr const char* captionAuthenticated =
    "Invia i documenti utilizzando le procedure di posta elettronica di Ambrelo (invio "
    "autenticato con password)";

class Ambfass : public forms::Form
{
public:
    explicit Ambfass(forms::Application& app);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {12600, 60, 2160, 255}, nullptr, "Dez. U.15.1"};

    // The mail settings page.
    forms::Frame posta{*this, "posta", {240, 420, 14400, 7050}};
    forms::Label Label20{*this, "Label20", {240, 120, 9000, 315}, &posta,
                         "Parametri posta elettronica"};
    forms::Label Label21{*this, "Label21", {240, 600, 2040, 255}, &posta, "Identificativo"};
    forms::Label Label22{*this, "Label22", {240, 1000, 2040, 255}, &posta, "Indirizzo E-mail"};
    forms::Label Label23{*this, "Label23", {240, 1400, 2040, 255}, &posta, "Server SMTP"};
    forms::Label Label24{*this, "Label24", {240, 1800, 2040, 255}, &posta, "Porta"};
    forms::Label Label25{*this, "Label25", {240, 5000, 2040, 255}, &posta, "Username"};
    forms::Label Label26{*this, "Label26", {240, 5400, 2040, 255}, &posta, "Password"};
    // Text1(0) display name, (1) sender address, (2) user name, (3) password, (4) SMTP server,
    // (5) port.
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 6,
                                              [](int i) {
                                                  static const forms::Rect at[] = {
                                                      {2400, 570, 5400, 315},
                                                      {2400, 970, 5400, 315},
                                                      {2400, 4970, 3600, 315},
                                                      {2400, 5370, 3600, 315},
                                                      {2400, 1370, 5400, 315},
                                                      {2400, 1770, 900, 315}};
                                                  return at[i];
                                              },
                                              &posta};
    forms::Label Label27{*this, "Label27", {3420, 1800, 4380, 255}, &posta,
                         "(normalmente la porta è 25)"};
    forms::ControlArray<forms::OptionButton> Option3{*this, "Option3", 3,
                                                     [](int i) {
                                                         static const int top[] = {3240, 2400,
                                                                                   4080};
                                                         return forms::Rect{240, top[i], 13800,
                                                                            315};
                                                     },
                                                     &posta};
    forms::Label Label28{*this, "Label28", {600, 2760, 13440, 435}, &posta,
                         "Il server SMTP e la porta indicati sopra ricevono i messaggi senza "
                         "richiedere nome utente e password."};
    forms::Label Label29{*this, "Label29", {600, 3600, 13440, 435}, &posta,
                         "Il messaggio viene preparato nel programma di posta elettronica "
                         "del computer, da cui lo si invia."};
    forms::Label Label30{*this, "Label30", {600, 4440, 13440, 435}, &posta,
                         "L'invio autenticato usa il server SMTP e la password del proprio "
                         "fornitore di posta e permette conferma di lettura e alta priorità."};
    forms::Label Label31{*this, "Label31", {6240, 5400, 7800, 435}, &posta,
                         "i caratteri inseriti nel campo password non vengono visualizzati per "
                         "motivi di sicurezza!"};
    // flag(0) read receipt, flag(1) high priority.
    forms::ControlArray<forms::CheckBox> flag{*this, "flag", 2,
                                              [](int i) {
                                                  return forms::Rect{240, 5880 + 360 * i, 6000,
                                                                     315};
                                              },
                                              &posta};
    forms::Label Label32{*this,
                         "Label32",
                         {240, 6660, 9000, 255},
                         &posta,
                         "Le impostazioni di posta elettronica vengono memorizzate all'uscita "
                         "dal programma."};
    // command2(0) the test message, (1) the mail component, (2) on `archivi` the zip component;
    // the two components are part of the program and their buttons stay hidden.
    forms::ControlArray<forms::ImageButton> command2{*this, "command2",
                                                     {{9600, 6180, 4440, 375},
                                                      {9600, 6660, 4440, 375},
                                                      {9600, 6660, 4440, 375}},
                                                     &posta};

    // The update list, latest or all (005).
    forms::Frame chkagg{*this, "chkagg", {240, 420, 14400, 7050}};
    forms::Label Label40{*this, "Label40", {240, 120, 13920, 675}, &chkagg,
                         "L'elenco mostra gli aggiornamenti trovati per i programmi Ambrelo in "
                         "uso. Lo scaricamento si esegue con la funzione \"scarica "
                         "aggiornamenti\" del menu \"Internet\"."};
    forms::ListBox List1{*this, "List1", {240, 900, 13920, 5160}, &chkagg};
    // Option1(0) every update, Option1(2) the latest only; Option1(1) is not used.
    forms::ControlArray<forms::OptionButton> Option1{*this, "Option1",
                                                     {{240, 6240, 9000, 315},
                                                      {240, 6600, 9000, 315},
                                                      {240, 6600, 9000, 315}},
                                                     &chkagg};

    // The download (001).
    forms::Frame scarica{*this, "scarica", {240, 420, 14400, 7050}};
    forms::Label Label41{*this, "Label41", {240, 120, 13920, 675}, &scarica,
                         "\"Ultimi aggiornamenti\" scarica solo i nuovi aggiornamenti della "
                         "lista; \"Tutti gli aggiornamenti\" scarica tutti i moduli aggiornati, "
                         "per esempio per riparare un programma danneggiato."};
    forms::ListBox List4{*this, "List4", {240, 900, 13920, 5160}, &scarica};
    forms::ImageButton command4{*this, "command4", {240, 6240, 3600, 615}, &scarica,
                                "Ultimi aggiornamenti"};
    forms::ImageButton command5{*this, "command5", {4080, 6240, 3600, 615}, &scarica,
                                "Tutti gli aggiornamenti"};
    // The choice carried into the download: Option2(3) latest, Option2(4) all.
    forms::ControlArray<forms::OptionButton> Option2{*this, "Option2", 5,
                                                     [](int) {
                                                         return forms::Rect{8000, 6240, 4000, 315};
                                                     },
                                                     &scarica};

    // The free message (007).
    forms::Frame messaggio{*this, "messaggio", {240, 420, 14400, 7050}};
    forms::Label Label42{*this, "Label42", {240, 120, 13920, 675}, &messaggio,
                         "Invia un messaggio al Centro di Assistenza di Zulmark. Occorre prima "
                         "definire i \"Parametri posta elettronica\" del menu \"Internet\", "
                         "altrimenti il messaggio resta nella coda dei messaggi in uscita."};
    forms::Label Label43{*this, "Label43", {240, 960, 2040, 255}, &messaggio, "Oggetto"};
    forms::TextBox Text3{*this, "Text3", {2400, 930, 11760, 315}, &messaggio};
    forms::Label Label44{*this, "Label44", {240, 1440, 4000, 255}, &messaggio,
                         "Testo del messaggio"};
    forms::TextBox Text2{*this, "Text2", {240, 1740, 13920, 4200}, &messaggio};
    // ricevi(0) on `messaggio`, ricevi(1) on `archivi`.
    forms::ControlArray<forms::CheckBox> ricevi{*this, "ricevi",
                                                {{240, 6120, 9000, 315}, {240, 5400, 9000, 315}},
                                                &messaggio};
    forms::ImageButton command3{*this, "command3", {10560, 6300, 3600, 615}, &messaggio, "Invia"};

    // The company archives (008).
    forms::Frame archivi{*this, "archivi", {240, 420, 14400, 7050}};
    forms::Label Label45{*this, "Label45", {240, 120, 13920, 675}, &archivi,
                         "Invia una copia degli archivi di lavoro al Centro di Assistenza di "
                         "Zulmark per un controllo. Indicare il proprio nome e il motivo "
                         "dell'invio; occorre prima definire i parametri di posta elettronica."};
    forms::Label Label46{*this, "Label46", {240, 900, 6000, 255}, &archivi,
                         "Descrizione del problema riscontrato"};
    forms::TextBox Text5{*this, "Text5", {240, 1200, 13920, 3000}, &archivi};
    forms::Label Label47{*this, "Label47", {240, 4440, 2040, 255}, &archivi, "Archivi azienda"};
    forms::Label Label48{*this, "Label48", {240, 5820, 9120, 435}, &archivi,
                         "Se il programma è utilizzato in rete, gli archivi possono essere "
                         "inviati solo dal server, i cui dati si trovano sul disco locale."};
    forms::ControlArray<forms::ImageButton> command6{*this, "command6",
                                                     {{240, 6300, 3600, 615},
                                                      {4080, 6300, 3600, 615}},
                                                     &archivi};

    // The update request (011).
    forms::Frame ricagg{*this, "ricagg", {240, 420, 14400, 7050}};
    forms::Label Label49{*this, "Label49", {240, 120, 13920, 675}, &ricagg,
                         "Richiede l'invio per posta elettronica degli aggiornamenti. Occorre "
                         "prima definire i \"Parametri posta elettronica\" del menu "
                         "\"Internet\"."};
    forms::Label Label50{*this, "Label50", {240, 960, 9000, 255}, &ricagg,
                         "Selezionare il tipo di aggiornamento che desiderate ricevere:"};
    forms::ControlArray<forms::OptionButton> codagg{*this, "codagg", 4,
                                                    forms::downFrom({600, 1400, 9000, 315}, 420),
                                                    &ricagg};
    forms::Label Label51{*this, "Label51", {240, 3360, 13920, 435}, &ricagg,
                         "Attenzione: nel caso desideriate ricevere 2 o più aggiornamenti, dovrete "
                         "inviare più richieste selezionando, per ciascuna, un diverso tipo di "
                         "aggiornamento!"};
    forms::ImageButton command7{*this, "command7", {10560, 6300, 3600, 615}, &ricagg, "Invia"};

    // The remote-assistance request (016) and the call-back request (017).
    forms::Frame teleass{*this, "teleass", {240, 420, 14400, 7050}};
    forms::Frame ricass{*this, "ricass", {240, 420, 14400, 7050}};
    forms::Label Label52{*this, "Label52", {240, 120, 13920, 435}, &teleass,
                         "Richiede una sessione di teleassistenza. Occorre prima definire i "
                         "\"Parametri posta elettronica\" del menu \"Internet\"."};
    forms::Label Label53{*this, "Label53", {240, 600, 13920, 435}, &teleass,
                         "L'ID e la password si leggono nel programma di teleassistenza, che va "
                         "avviato prima dell'invio e lasciato attivo fino alla fine della sessione."};
    forms::Label Label54{*this, "Label54", {240, 120, 13920, 435}, &ricass,
                         "Richiede di essere contattati per telefono. Occorre prima definire i "
                         "\"Parametri posta elettronica\" del menu \"Internet\"."};
    // Text4(0) to (2) on `teleass`, (3) to (5) on `ricass`.
    forms::ControlArray<forms::TextBox> Text4{*this, "Text4", 6,
                                              [](int i) {
                                                  return forms::Rect{3000, 1200 + (i % 3) * 420,
                                                                     6000, 315};
                                              },
                                              &teleass};
    // Their captions, in the same order.
    forms::ControlArray<forms::Label> Label55{*this, "Label55", 6,
                                              [](int i) {
                                                  return forms::Rect{240, 1230 + (i % 3) * 420,
                                                                     2640, 255};
                                              },
                                              &teleass};
    forms::Label Label56{*this, "Label56", {240, 2520, 4000, 255}, &teleass,
                         "Motivo della richiesta"};
    forms::TextBox Text7{*this, "Text7", {240, 2820, 13920, 3240}, &teleass};
    forms::Label Label57{*this, "Label57", {240, 2520, 4000, 255}, &ricass,
                         "Motivo della richiesta"};
    forms::TextBox Text8{*this, "Text8", {240, 2820, 13920, 3240}, &ricass};
    // Image1(0) sends on `teleass`, Image1(1) on `ricass`.
    forms::ControlArray<forms::ImageButton> Image1{*this, "Image1",
                                                   {{10560, 6300, 3600, 615},
                                                    {10560, 6300, 3600, 615}},
                                                   &teleass};

    // The hidden reply log of the SMTP route.
    forms::ListBox List2{*this, "List2", {0, 0, 1200, 300}};
    forms::ComboBox Combo1{*this, "Combo1", {2400, 4410, 9000, 315}, &archivi};

    forms::ImageButton b_fine{*this, "b_fine", {13800, 7560, 855, 615}};
};

// A small borderless window shown while a step runs.
class WaitWindow : public forms::Form
{
public:
    WaitWindow(forms::Application& app, const char* name, const char* caption, const char* text);
    forms::Label Label1;
};

inline constexpr const char* attendereText = "Preparazione ed invio messaggio: attendere....";
inline constexpr const char* attendi2Text = "Ricezione lista aggiornamenti: attendere....";

} // namespace ambfass
