#pragma once
// The assistance client's window "Centro di assistenza telematica di Zulmark": one page per
// function; the page of the run is shown at 240, 420. Built here: the mail settings page
// `posta` (function 009). `b_fine`, at the bottom right, ends the run.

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
    forms::CommandButton Command10{*this, "Command10", {9600, 5880, 4440, 375}, &posta,
                                   "Invia messaggio di prova"};
    forms::CommandButton Command11{*this, "Command11", {9600, 6360, 4440, 375}, &posta,
                                   "Registra componenti di posta"};

    // The hidden reply log of the SMTP route and the company list of the archive page.
    forms::ListBox List2{*this, "List2", {0, 0, 1200, 300}};
    forms::ComboBox Combo1{*this, "Combo1", {0, 0, 4800, 315}};

    forms::ImageButton b_fine{*this, "b_fine", {13800, 7560, 855, 615}};
};

} // namespace ambfass
