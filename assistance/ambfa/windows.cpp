/*
 * Sets the opening state of the older client's windows: long texts, wrapping, colours, preselected
 * options and hidden controls. Positions and most short captions come from the member initialisers
 * in the header, which run before these constructor bodies, so the bodies adjust controls that
 * already exist. No click handler is attached here: the windows are passive, and the code that
 * owns them works through their public controls.
 */
#include "assistance/ambfa/windows.h"

namespace ambfa {

namespace {

// Shared by the windows that behave as dialogs. Listaagg and Scaraggnew do not call it: they ask
// for centring alone and keep the form's defaults for border, buttons and taskbar.
void fixedDialog(forms::Form& f)
{
    f.setBorderStyle(forms::BorderStyle::FixedDialog);
    f.setMinButton(false);
    f.setMaxButton(false);
    f.setShowInTaskbar(false);
    f.setStartCentred(true);
}

} // namespace

Ambfa::Ambfa(forms::Application& app)
    : forms::Form(app, "ambfa", {0, 0, 10365, 5955}, windowCaption)
{
    fixedDialog(*this);
    setBackColor(forms::Color(0xC0C0C0));
    Label2.setCaption("Utilizzando questo prodotto potrete scaricare gli aggiornamenti "
                      "disponibili, inviare messaggi e/o archivi danneggiati al centro di "
                      "assistenza semplicemente premendo un bottone. E' importante che la "
                      "connessione con Internet sia stata attivata e quindi che il computer sia "
                      "\"in linea\".");
    Label2.setWordWrap(true);
    static const char* const texts[] = {
        "Questa funzione permette di inviare un messaggio di posta elettronica al centro di "
        "assistenza.",
        "Questa funzione permette di creare una copia di backup degli archivi e di inoltrarla "
        "tramite posta elettronica al centro di assistenza.",
        "Questa funzione permette di verificare se sono disponibili nuovi aggiornamenti per il "
        "programma Ambrelo",
        "Questa funzione permette di scaricare gli ultimi aggiornamenti pubblicati per il "
        "programma Ambrelo",
        "Questa funzione permette di scaricare tutti gli aggiornamenti disponibili per il "
        "programma Ambrelo anche se questi sono già stati scaricati in precedenza",
        "Questa funzione permette di verificare ed aggiornare la tabella dei parametri di posta "
        "elettronica necessari per l'invio dei messaggi al centro di assistenza",
        "Termina la sessione di dialogo con il centro di assistenza"};
    // Texts pair with buttons by height, not by the number in the button's name: descrizione[0] at
    // 1800 describes Command2, descrizione[1] at 2310 describes Command1. An added entry needs
    // this bound, the array above and the count in the header changed together, or texts[i] reads
    // past its end.
    for (int i = 0; i < 7; ++i) {
        descrizione[i].setCaption(texts[i]);
        descrizione[i].setWordWrap(true);
    }
    connessione[1].setValue(true);
    // Carries a value between windows and is not for the user; at 0,0 and 600 by 285 it would
    // cover the start of Label1 if shown.
    comando.setVisible(false);
}

// Label1 is built here rather than in the header because its size follows the width given: 3390
// leaves a label of 3150, with 120 free on either side.
WaitWindow::WaitWindow(forms::Application& app, const char* name, const char* caption, int width,
                       const char* text)
    : forms::Form(app, name, {0, 0, width, 660}, caption),
      Label1(*this, "Label1", {120, 120, width - 240, 255}, nullptr, text)
{
    fixedDialog(*this);
    Label1.setAlignment(forms::Alignment::Center);
}

Listaagg::Listaagg(forms::Application& app)
    : forms::Form(app, "listaagg", {0, 0, 9015, 5475}, "Aggiornamenti disponibili")
{
    setStartCentred(true);
    Option1[0].setCaption("Visualizza tutti gli aggiornamenti disponibili per tutti i prodotti");
    Option1[1].setCaption("Visualizza solo gli ultimi aggiornamenti disponibili");
    Option1[1].setValue(true);
}

Scaraggnew::Scaraggnew(forms::Application& app)
    : forms::Form(app, "scaraggnew", {0, 0, 9015, 5250}, "Scaricamento aggiornamenti")
{
    setStartCentred(true);
    // The three buttons share one rectangle, so showing more than one would stack them.
    for (int i = 0; i < 3; ++i)
        Option1[i].setVisible(false);
    // The indexes differ from Listaagg, where 0 is everything and 1 the latest; here 1 is
    // everything and 2 the latest.
    Option1[1].setCaption("Scarica tutto");
    Option1[2].setCaption("Scarica solo ultimi aggiornamenti");
    List2.setVisible(false);
}

Parametri::Parametri(forms::Application& app)
    : forms::Form(app, "parametri", {0, 0, 7800, 5880}, "Parametri posta elettronica")
{
    fixedDialog(*this);
    static const char* const labels[] = {"Identificativo", "Indirizzo E-mail", "Server SMTP"};
    static const char* const help[] = {
        "Compilare il campo con il nome da utilizzare come identificativo del messaggio di "
        "posta elettronica. Esempio: Mario Rossi oppure Rossi Srl",
        "Compilare il campo con il proprio indirizzo di posta elettronica. Esempio: "
        "mario.rossi@esempio.it oppure info@rossisrl.it",
        "Compilare il campo con il nome del server SMTP da utilizzare per l'invio dei mes- "
        "saggi di posta elettronica. La corretta compilazione di questo campo è fondamen- tale "
        "per poter inviare messaggi di posta elettronica. Se non conoscete il nome del server, "
        "contattare il supporto di assistenza della società che vi fornisce l'accesso ad "
        "Internet."};
    // Rows are 1560 apart: the first help text runs from 600 to 1755 and the next box starts at
    // 1800, so a longer text has only 45 to spare.
    for (int i = 0; i < 3; ++i) {
        Label1[i].setCaption(labels[i]);
        aiuto[i].setCaption(help[i]);
        aiuto[i].setWordWrap(true);
        aiuto[i].setForeColor(noteRed);
    }
}

Messaggio::Messaggio(forms::Application& app)
    : forms::Form(app, "messaggio", {0, 0, 9000, 5640}, sendCaption)
{
    fixedDialog(*this);
    Label2.setWordWrap(true);
    Text2.setMultiLine(true);
    Label6[0].setCaption(sendNote);
    Label6[0].setWordWrap(true);
    Label6[0].setForeColor(noteRed);
    List1.setVisible(false);
}

Archivi::Archivi(forms::Application& app)
    : forms::Form(app, "archivi", {0, 0, 9000, 5730}, sendCaption)
{
    fixedDialog(*this);
    Text2.setMultiLine(true);
    prg[0].setCaption("Ambrelo Gestione aziendale");
    // Stays hidden until the user picks the program in prg[0], which is not preselected here.
    Combo1.setVisible(false);
    Label6[0].setCaption(sendNote);
    Label6[0].setWordWrap(true);
    Label6[0].setForeColor(noteRed);
    List1.setVisible(false);
}

} // namespace ambfa
