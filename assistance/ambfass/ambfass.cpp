#include "assistance/ambfass/ambfass.h"

#include "platform/forms/pressed_look.h"

namespace ambfass {

Ambfass::Ambfass(forms::Application& app)
    : forms::Form(app, "ambfass", {0, 0, 14910, 8475}, "Centro di assistenza telematica di Zulmark")
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartCentred(true);
    xx_versione.setTransparent(true);
    xx_versione.setAlignment(forms::Alignment::Right);
    for (forms::Frame* page : {&posta, &chkagg, &scarica, &messaggio, &archivi, &ricagg, &teleass,
                               &ricass})
        page->setVisible(false);
    // The pages are white: their texts lie on them.
    for (forms::Label* l : {&Label20, &Label21, &Label22, &Label23, &Label24, &Label25, &Label26,
                            &Label27, &Label28, &Label29, &Label30, &Label31, &Label40, &Label41,
                            &Label42, &Label43, &Label44, &Label45, &Label46, &Label47, &Label48,
                            &Label49, &Label50, &Label51, &Label52, &Label53, &Label54, &Label56,
                            &Label57})
        l->setTransparent(true);
    for (forms::Label* l : {&Label40, &Label41, &Label42, &Label45, &Label48, &Label49, &Label51,
                            &Label52, &Label53, &Label54})
        l->setWordWrap(true);
    for (forms::Label* l : {&Label48, &Label51, &Label53})
        l->setForeColor(0x000080); // a darker red: 0xC0 reads at 3.6:1 on grey
    Text1[3].setPasswordChar("*");
    Option3[0].setCaption(captionMapi);
    Option3[1].setCaption(captionSimplified);
    Option3[2].setCaption(captionAuthenticated);
    Label28.setWordWrap(true);
    Label29.setWordWrap(true);
    Label30.setWordWrap(true);
    Label31.setWordWrap(true);
    flag[0].setCaption("Richiedi conferma lettura messaggio");
    flag[1].setCaption("Alta priorità");
    command2[0].setCaption("Verifica");
    command2[1].setCaption("Registra");
    command2[2].setCaption("Registra");
    command2[2].setContainer(&archivi);
    command2[2].setTop(5340);
    command2[2].setLeft(9600);
    // The mail and compression components are part of the program: nothing to register, and
    // the buttons that would register them are not shown.
    command2[1].setVisible(false);
    command2[2].setVisible(false);
    Label32.setWordWrap(true);
    forms::pressedLook(command2, 6180, 6200);

    Option1[0].setCaption("Visualizza tutti gli aggiornamenti disponibili per tutti i prodotti");
    Option1[1].setVisible(false);
    Option1[2].setCaption("Visualizza solo gli ultimi aggiornamenti disponibili");
    Option1[2].setValue(true);
    for (int i = 0; i < 5; ++i)
        Option2[i].setVisible(false);
    Option2[3].setCaption("Scarica solo ultimi aggiornamenti");
    Option2[4].setCaption("Scarica tutto");
    Option2[3].setValue(true);
    forms::pressedLook(command4, 6240, 6250);
    forms::pressedLook(command5, 6240, 6250);

    Text2.setMultiLine(true);
    ricevi[0].setCaption("Ricevi copia del messaggio inviato al Centro di Assistenza di Zulmark");
    ricevi[1].setCaption("Ricevi copia del messaggio inviato al Centro di Assistenza di Zulmark");
    ricevi[1].setContainer(&archivi);
    forms::pressedLook(command3, 6300, 6310);

    Text5.setMultiLine(true);
    command6[0].setCaption("Invio compresso");
    command6[1].setCaption("Invio normale");
    forms::pressedLook(command6, 6300, 6320);

    codagg[0].setCaption("Aggiornamenti del programma Ambrelo");
    codagg[1].setCaption("Starter Kit");
    codagg[2].setCaption("Librerie della cartella AMBWIN");
    codagg[3].setCaption("Librerie della cartella WINDOWS");
    codagg[0].setValue(true);
    forms::pressedLook(command7, 6300, 6320);

    static const char* const captions[] = {"Nome utente", "Numero ID", "Password",
                                           "Nome utente", "Telefono", "Eventuale fascia oraria"};
    for (int i = 0; i < 6; ++i) {
        Label55[i].setCaption(captions[i]);
        Label55[i].setTransparent(true);
        if (i >= 3) {
            Text4[i].setContainer(&ricass);
            Label55[i].setContainer(&ricass);
        }
    }
    Text7.setMultiLine(true);
    Text8.setMultiLine(true);
    Image1[0].setCaption("Invia richiesta");
    Image1[1].setCaption("Invia richiesta");
    Image1[1].setContainer(&ricass);
    forms::pressedLook(Image1, 6300, 6320);

    List2.setVisible(false);
    b_fine.setPicture(forms::Picture{{}, "application-exit"});
    forms::pressedLook(b_fine, 7560, 7580);
}

WaitWindow::WaitWindow(forms::Application& app, const char* name, const char* caption,
                       const char* text)
    : forms::Form(app, name, {0, 0, 4380, 615}, caption),
      Label1(*this, "Label1", {650, 220, 3600, 255}, nullptr, text)
{
    setBorderStyle(forms::BorderStyle::None);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartCentred(true);
}

} // namespace ambfass
