/*
 * Shows three pages of assistance instructions, one frame visible at a time, and starts outside
 * programs from their icons and links. The constructor fills the texts and puts each control on
 * its frame; Form_Load then chooses the first page from program_.tipofunzione. A click on an icon
 * either swaps the page or ends in startClient, which closes the window once the program has
 * started. The two mailbox links go to the desktop's mail program instead. The window also unloads
 * itself when it is no longer the program's active form.
 */
#include "shell/ambrelo/zultass.h"

#include "common/mail/address.h"
#include "common/menus/menu_table.h"
#include "platform/forms/pressed_look.h"
#include "shell/ambrelo/program.h"

#include <map>

namespace ambrelo {

namespace {
constexpr forms::MsgStyle errorOk = forms::MsgStyle::OkOnly | forms::MsgIcon::Critical;

// The buttons that have an action, at rest.
// The icon buttons that have an action take the pressed look.
bool pressable(int index)
{
    // The other icons (0, 5, 7, 8 and 9) have no branch in bottoni1_Click, so they do not move
    // when pressed. An icon that gains an action there has to be added here too.
    return index == 1 || index == 2 || index == 3 || index == 4 || index == 6 || index == 10 ||
           index == 11;
}

// Entry 0 is the introduction, then headings at odd indexes alternate with paragraphs at even
// ones. The constructor's bold underline and the heights in label3Rect both depend on that parity,
// so entries are added in pairs.
const char* const page1Texts[11] = {
    "Il servizio di assistenza offre il proprio supporto tecnico agli utenti di Ambrelo in "
    "diversi modi:",
    "Contattare telefonicamente il servizio di assistenza",
    "Il servizio risponde al telefono nei giorni e negli orari indicati nel contratto di "
    "assistenza, al numero che il contratto riporta.",
    "Inviare una mail al servizio di assistenza",
    "Potete scrivere una mail con il vostro programma di posta oppure inviarla con la funzione "
    "automatica: clic sull'icona alla sinistra.",
    "Inviare una copia degli archivi al servizio di assistenza",
    "Gli archivi della cartella dell'azienda possono essere inviati a mano per posta oppure con "
    "la funzione automatica: clic sull'icona alla sinistra.",
    "Richiedere un contatto telefonico da parte di un tecnico (servizio Richiamami)",
    "Un tecnico del servizio vi richiama al telefono: prenotate il contatto con la voce di menu "
    "\"Prenota servizio \"richiamami\"\" oppure con l'icona alla sinistra.",
    "Richiedere una sessione di teleassistenza",
    "Un tecnico si collega al vostro computer e opera su di esso: avviate la teleassistenza con "
    "la voce di menu \"Prenota servizio \"teleassistenza\"\" oppure con l'icona alla "
    "sinistra."};

// Last entry of both tables below, so it has to be defined before them.
const char* const serviceHours =
    "Il servizio di assistenza è attivo nei giorni e negli orari indicati nel contratto di "
    "assistenza.";

// Entry i goes to Label1[i], placed by page2Tops[i]. The constructor also colours entry 6, the
// sample message, by its index, so a text inserted before it shifts both the places and the
// colour.
const char* const page2Texts[9] = {
    "Il servizio \"richiamami\" consente di prenotare un contatto telefonico da parte di un "
    "tecnico del servizio di assistenza con un semplice SMS oppure con una mail.",
    "Potrete richiedere un contatto:",
    "utilizzando il sistema automatico previsto dal programma: clic sull'icona alla sinistra "
    "per inviare la richiesta.",
    "inviando un SMS al numero del servizio con nome, numero di telefono da richiamare, fascia "
    "oraria preferita e motivo della richiesta.",
    "inviando con il vostro programma di posta una mail con gli stessi dati all'indirizzo:",
    "Ad esempio potrete inviare un SMS o una mail tipo:",
    "Mario Rossi, 0541 123456, dalle 15 alle 17, errore nella stampa delle fatture",
    "Il tecnico vi richiamerà appena possibile oppure nella fascia oraria indicata, "
    "compatibilmente con altre richieste arrivate in precedenza.",
    serviceHours};

// Same scheme with Label4 and page3Tops; here the constructor colours entry 7 (the sample message)
// and entry 9 (the notice not to close the program) by index.
const char* const page3Texts[11] = {
    "Il servizio di teleassistenza consente ai tecnici del servizio di consulenza di collegarsi "
    "al vostro computer e di operare su di esso come se fossero nel vostro ufficio, per "
    "controllare il funzionameto del programma e correggere eventuali errori e/o installare "
    "aggiornamenti.",
    "Per poter richiedere una sessione di teleassistenza dovrete per prima cosa avviare il "
    "programma di teleassistenza clickando sull'icona sottostante e rilevare il numero ID e la "
    "password.",
    "Una volta in possesso di questi due codici, potrete richiedere la sessione di "
    "teleassistenza:",
    "utilizzando il sistema automatico previsto dal programma: clic sull'icona alla sinistra "
    "per inviare la richiesta.",
    "inviando un SMS al numero del servizio con nome, numero ID e password mostrati dal "
    "programma di teleassistenza e motivo della richiesta.",
    "inviando con il vostro programma di posta una mail con gli stessi dati all'indirizzo:",
    "Ad esempio potrete inviare un SMS o una mail tipo:",
    "Mario Rossi, ID 123 456 789, password 1234, errore nella stampa delle fatture",
    "avvia il programma di teleassistenza clickando sulla icona alla sinistra.",
    "Il programma di teleassistenza non deve essere chiuso fino al termine della "
    "teleassistenza.",
    serviceHours};

} // namespace

Zultass::Zultass(Program& program)
    : forms::Form(program.app(), "zultass", {0, 0, 14910, 8520},
                  "Contatta il servizio di assistenza"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    Frame1.setCaption("Come contattare il servizio di assistenza e consulenza di Zulmark");
    Frame2.setCaption("Il servizio richiamami");
    Frame3.setCaption("Il servizio di teleassistenza");
    // Each icon and text on its page.
    for (int i = 0; i < bottoni1.count(); ++i)
        bottoni1[i].setContainer(i <= 4 ? &Frame1 : i <= 7 ? &Frame2 : &Frame3);
    for (int i = 0; i < 11; ++i) {
        Label3[i].setContainer(&Frame1);
        Label3[i].setCaption(page1Texts[i]);
        if (i % 2 == 1) {
            Label3[i].setFontBold(true);
            Label3[i].setFontUnderline(true);
        }
    }
    for (int i = 11; i < 18; ++i)
        Label3[i].setVisible(false);
    // The mailbox links belong to the Label3 array although they sit on pages 2 and 3, so one
    // Click handler serves both. Each lies 30 below the text that introduces it: Label1[4] ends at
    // 2460 + 450 = 2910 and link 18 starts at 2940.
    Label3[18].setContainer(&Frame2);
    Label3[19].setContainer(&Frame3);
    // Runs to the number of labels, not of texts: Label1, page2Texts and page2Tops must keep the
    // same length (9), or the loop would read past the table. Label4 with its 11 texts follows the
    // same rule.
    for (int i = 0; i < Label1.count(); ++i)
        Label1[i].setCaption(page2Texts[i]);
    for (int i = 0; i < Label4.count(); ++i)
        Label4[i].setCaption(page3Texts[i]);
    // A dark orange: the bright one does not read on the grey of the labels.
    const forms::Color orange = forms::rgb(128, 48, 0);
    Label1[6].setForeColor(orange);
    Label4[7].setForeColor(orange);
    Label4[9].setForeColor(forms::colorWhite);
    Label4[9].setBackColor(forms::rgb(192, 0, 0));
    Label3[18].setCaption(program.settings().callbackMailbox);
    Label3[18].setForeColor(forms::rgb(0, 0, 255));
    Label3[18].setFontUnderline(true);
    Label3[19].setCaption(program.settings().remoteMailbox);
    Label3[19].setForeColor(forms::rgb(0, 0, 255));
    Label3[19].setFontUnderline(true);
    Load = [this] { Form_Load(); };
    // The test is posted, not made at once, so that it runs after the change of active window has
    // been handled. By then the window may already have been unloaded, by the Esci button or by
    // startClient, hence the check of loaded().
    Deactivate = [this] {
        program_.app().post([this] {
            if (loaded() && program_.app().activeForm() != this)
                unload();
        });
    };
    bottone.Click = [this] { unload(); };
    forms::pressedLook(bottone, 8010, 8030);
    bottoni1.Click = [this](int i) { bottoni1_Click(i); };
    // The pressed place is computed from the rest position, not from the current top, so a second
    // press without a release does not push the icon further down. Icon 1 rests at 840 + 1260 =
    // 2100 and goes to 2120.
    bottoni1.MouseDown = [this](int i, int, int, int, int) {
        if (pressable(i))
            bottoni1[i].setTop(buttonTop(i) + 20);
    };
    bottoni1.MouseUp = [this](int i, int, int, int, int) {
        if (pressable(i))
            bottoni1[i].setTop(buttonTop(i));
    };
    Label3.Click = [this](int i) { Label3_Click(i); };
}

void Zultass::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The three frames share one place, so visibility alone decides which page is seen; exactly
    // one may be visible.
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3}) {
        f->setTop(420);
        f->setLeft(300);
    }
    Frame1.setVisible(true);
    Frame2.setVisible(false);
    Frame3.setVisible(false);
    // Page 1 is the default: a tipofunzione other than 2 or 3 leaves it showing.
    if (program_.tipofunzione == 2) {
        Frame1.setVisible(false);
        Frame2.setVisible(true);
    } else if (program_.tipofunzione == 3) {
        Frame1.setVisible(false);
        Frame3.setVisible(true);
    }
}

// When the start fails the window stays open, so the person can try again or use another way of
// contact. bottoni1_Click calls this as its last action, since the window may be unloaded on
// return.
void Zultass::startClient(const std::string& commandLine)
{
    if (program_.startProgram(commandLine))
        unload();
}

void Zultass::bottoni1_Click(int index)
{
    // The client's code of each button and the rights position it needs: the message and the
    // archives sent to the service have the Internet menu's positions; the call-back and remote
    // assistance requests are messages to the service too and need the message's.
    struct Request
    {
        const char* code;
        int position;
    };
    const int message = amb::menus::rightsPosition(amb::menus::menuKey("x_zul", 4));
    const int archives = amb::menus::rightsPosition(amb::menus::menuKey("x_zul", 5));
    const std::map<int, Request> codes = {{1, {"007", message}},
                                          {2, {"008", archives}},
                                          {6, {"017", message}},
                                          {10, {"016", message}}};
    if (const auto it = codes.find(index); it != codes.end()) {
        // The right is checked first: without it, not even a client window already open is brought
        // forward.
        if (!program_.checkPosition(it->second.position))
            return;
        // An open client is brought to the front and no second one is started; the code of the
        // clicked icon is then not passed on. The window is found by its caption, so this text
        // must match the client's title exactly.
        if (program_.host().activateWindowByCaption("Centro di assistenza telematica di Zulmark"))
            return;
        // The code follows the program name as its argument, after the blank that ends the
        // literal: icon 6 passes 017.
        startClient("\\ambwin\\ambwin\\ambfass " + std::string(it->second.code));
    } else if (index == 3) {
        // Icons 3 and 4 just turn the page and need no right; no icon leads back to page 1.
        Frame2.setVisible(true);
        Frame1.setVisible(false);
    } else if (index == 4) {
        Frame3.setVisible(true);
        Frame1.setVisible(false);
    } else if (index == 11) {
        // The box offers OK alone, so its answer is not examined and the start follows when it is
        // closed.
        program_.app().msgBox(
            "Questa funzione avvia il programma di teleassistenza. Attendere qualche istante il "
            "caricamento del modulo e, all'avvio eseguito, comunicare al servizio di assistenza di "
            "Zulmark la ID e la password visualizzati nella nuova videatata. Clickare su OK per "
            "avviare il programma di teleassistenza",
            forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, forms::titleAttenzione);
        startClient("\\ambwin\\ambwin\\ambkass");
    }
}

void Zultass::Label3_Click(int index)
{
    // The headings and paragraphs of page 1 share this handler with the links; clicks on them do
    // nothing.
    if (index != 18 && index != 19)
        return;
    const std::string mailbox =
        index == 18 ? program_.settings().callbackMailbox : program_.settings().remoteMailbox;
    // The mailbox comes from the shared settings, and a mailto address carries the fields of a
    // whole message (a local file attached, a hidden recipient): only one mailbox goes.
    if (!amb::mail::validAddress(mailbox)) {
        program_.app().msgBox(amb::mail::msgBadAddress + mailbox, errorOk, forms::titleAttenzione);
        return;
    }
    // Unlike startClient, a successful opening does not unload the window here.
    if (!program_.host().openWithDesktop("mailto:" + mailbox))
        program_.app().msgBox(
            "Errore in fase di apertura del programma di posta elettronica: errore31", errorOk,
            forms::titleAttenzione);
}

} // namespace ambrelo
