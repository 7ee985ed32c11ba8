#pragma once
// The windows of the older assistance client: the main window `ambfa` with its seven buttons
// and the choice of service site, the list download's wait window `scaricaagg`, the list
// window `listaagg`, the download window `scaraggnew`, the mail settings `parametri`, the
// message window `messaggio`, the archive window `archivi` and its wait window `attendi`.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambfa {

// A dark red: 0xC0 reads at only 3.6:1 on the grey of the labels.
inline constexpr forms::Color noteRed = 0x000080;

class Ambfa : public forms::Form
{
public:
    explicit Ambfa(forms::Application& app);
    static constexpr const char* windowCaption = "Ambrelo - Centro di assistenza telematica";

    forms::Label Label1{*this,
                        "Label1",
                        {240, 120, 9900, 255},
                        nullptr,
                        "Benvenuto nel software di dialogo con il centro di assistenza "
                        "telematica di Zulmark."};
    forms::Label Label2{*this, "Label2", {240, 420, 9900, 870}};
    // connessione(1) the main site (chosen at opening), (0) the alternative one.
    forms::ControlArray<forms::OptionButton> connessione{
        *this, "connessione", {{5280, 1380, 4860, 285}, {240, 1380, 4860, 285}}};
    forms::CommandButton Command2{
        *this, "Command2", {240, 1800, 3300, 435}, nullptr, "Invia messaggio"};
    forms::CommandButton Command1{
        *this, "Command1", {240, 2310, 3300, 435}, nullptr, "Invia archivi"};
    forms::CommandButton Command3{
        *this, "Command3", {240, 2820, 3300, 435}, nullptr, "Controlla aggiornamenti"};
    forms::CommandButton Command4{
        *this, "Command4", {240, 3330, 3300, 435}, nullptr, "Scarica nuovi aggiornamenti"};
    forms::CommandButton Command5{
        *this, "Command5", {240, 3840, 3300, 435}, nullptr, "Scarica tutti gli aggiornamenti"};
    forms::CommandButton Command7{
        *this, "Command7", {240, 4350, 3300, 435}, nullptr, "Aggiorna parametri posta elettronica"};
    forms::CommandButton Command8{
        *this, "Command8", {240, 4860, 3300, 435}, nullptr, "Fine lavoro"};
    // The description beside each button, in the buttons' order from the top.
    forms::ControlArray<forms::Label> descrizione{*this, "descrizione", 7,
                                                  forms::downFrom({3660, 1800, 6480, 480}, 510)};
    // The download mode handed to the download window: "new" or "all".
    forms::TextBox comando{*this, "comando", {0, 0, 600, 285}};
};

// A small fixed window with one centred text, shown while a step runs.
class WaitWindow : public forms::Form
{
public:
    WaitWindow(forms::Application& app, const char* name, const char* caption, int width,
               const char* text);
    forms::Label Label1;
};

inline constexpr const char* scaricaaggText = "Ricezione lista aggiornamenti: attendere....";
inline constexpr const char* attendiText = "Preparazione ed invio messaggio: attendere....";

class Listaagg : public forms::Form
{
public:
    explicit Listaagg(forms::Application& app);
    forms::ListBox List1{*this, "List1", {120, 120, 8655, 4020}};
    forms::Line Line1{*this, "Line1", 120, 4260, 8775, 4260};
    // Option1(0) every update, Option1(1) the latest only (chosen at opening).
    forms::ControlArray<forms::OptionButton> Option1{*this, "Option1", 2,
                                                     forms::downFrom({120, 4380, 6600, 285}, 330)};
    forms::CommandButton Command1{*this, "Command1", {7380, 4440, 1395, 375}, nullptr, "Esci"};
};

class Scaraggnew : public forms::Form
{
public:
    explicit Scaraggnew(forms::Application& app);
    forms::ListBox List1{*this, "List1", {120, 120, 8655, 3900}};
    forms::Line Line1{*this, "Line1", 120, 4110, 8775, 4110};
    forms::CommandButton Command1{
        *this, "Command1", {7380, 4230, 1395, 375}, nullptr, "Interrompi"};
    // Option1(1) every update, Option1(2) the latest only; both hidden.
    forms::ControlArray<forms::OptionButton> Option1{*this, "Option1", 3, [](int) {
                                                         return forms::Rect{120, 4230, 3000, 285};
                                                     }};
    forms::ListBox List2{*this, "List2", {3300, 4230, 1200, 285}};
};

class Parametri : public forms::Form
{
public:
    explicit Parametri(forms::Application& app);
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 3,
                                             forms::downFrom({240, 270, 1800, 255}, 1560)};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 3,
                                              forms::downFrom({2160, 240, 5400, 315}, 1560)};
    forms::ControlArray<forms::Label> aiuto{*this, "aiuto", 3,
                                            forms::downFrom({2160, 600, 5400, 1155}, 1560)};
    forms::CommandButton Command1{*this, "Command1", {6165, 4980, 1395, 375}, nullptr, "Esci"};
};

// The red note of the message and archive windows.
inline constexpr const char* sendNote =
    "Clickate sul bottone \"Invia\" per porre il messaggio nella coda dei messag- gi in uscita. "
    "Verificate che sia stata attivata la connessione ad Internet op- pure che il computer sia "
    "in linea. In caso contrario il messaggio non verrà recapitato immediatamente ma alla "
    "prima esecuzione del programma di gestione della posta elettronica.";
inline constexpr const char* sendCaption = "Invia messaggio al centro di assistenza";

class Messaggio : public forms::Form
{
public:
    explicit Messaggio(forms::Application& app);
    forms::Label Label1{*this, "Label1", {240, 270, 1800, 255}, nullptr, "Oggetto"};
    forms::TextBox Text1{*this, "Text1", {2160, 240, 6600, 315}};
    forms::Label Label2{*this, "Label2", {240, 720, 1800, 495}, nullptr, "Testo del messaggio"};
    forms::TextBox Text2{*this, "Text2", {2160, 720, 6600, 2700}};
    forms::Line Line1{*this, "Line1", 240, 3570, 8760, 3570};
    forms::ControlArray<forms::Label> Label6{*this, "Label6", {{240, 3690, 8520, 915}}};
    forms::CommandButton Command2{*this, "Command2", {5880, 4740, 1395, 375}, nullptr, "Invia"};
    forms::CommandButton Command1{*this, "Command1", {7365, 4740, 1395, 375}, nullptr, "Esci"};
    forms::ListBox List1{*this, "List1", {240, 4740, 1200, 285}};
};

class Archivi : public forms::Form
{
public:
    explicit Archivi(forms::Application& app);
    forms::Label Label1{
        *this, "Label1", {240, 240, 8520, 255}, nullptr, "Descrizione del problema riscontrato"};
    forms::TextBox Text2{*this, "Text2", {240, 540, 8520, 2100}};
    forms::Label Label2{*this,
                        "Label2",
                        {240, 2820, 8520, 255},
                        nullptr,
                        "Allega gli archivi dei seguenti software"};
    forms::ControlArray<forms::OptionButton> prg{*this, "prg", {{240, 3180, 3000, 285}}};
    forms::ComboBox Combo1{*this, "Combo1", {3360, 3150, 5400, 315}};
    forms::Line Line1{*this, "Line1", 240, 3660, 8760, 3660};
    forms::ControlArray<forms::Label> Label6{*this, "Label6", {{240, 3780, 8520, 915}}};
    forms::CommandButton Command2{*this, "Command2", {5880, 4830, 1395, 375}, nullptr, "Invia"};
    forms::CommandButton Command1{*this, "Command1", {7365, 4830, 1395, 375}, nullptr, "Esci"};
    forms::ListBox List1{*this, "List1", {240, 4830, 1200, 285}};
};

} // namespace ambfa
