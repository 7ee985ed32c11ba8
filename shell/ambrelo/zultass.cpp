#include "shell/ambrelo/zultass.h"

#include "platform/forms/pressed_look.h"
#include "shell/ambrelo/program.h"

#include <map>

namespace ambrelo {

namespace {
constexpr forms::MsgStyle errorOk = forms::MsgStyle::OkOnly | forms::MsgIcon::Critical;

// The buttons that have an action, at rest.
const std::map<int, int>& restingTops()
{
    static const std::map<int, int> tops = {{1, 2520}, {2, 3540},  {3, 4560}, {4, 5520},
                                            {6, 1560}, {10, 1620}, {11, 3840}};
    return tops;
}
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
    Label3[18].setCaption(program.settings().callbackMailbox);
    Label3[18].setForeColor(forms::rgb(0, 0, 255));
    Label3[18].setFontUnderline(true);
    Label3[19].setCaption(program.settings().remoteMailbox);
    Label3[19].setForeColor(forms::rgb(0, 0, 255));
    Label3[19].setFontUnderline(true);
    Load = [this] { Form_Load(); };
    Deactivate = [this] {
        program_.app().post([this] {
            if (loaded() && program_.app().activeForm() != this)
                unload();
        });
    };
    bottone.Click = [this] { unload(); };
    forms::pressedLook(bottone, 8010, 8030);
    bottoni1.Click = [this](int i) { bottoni1_Click(i); };
    bottoni1.MouseDown = [this](int i, int, int, int, int) {
        const auto it = restingTops().find(i);
        if (it != restingTops().end())
            bottoni1[i].setTop(it->second + 20);
    };
    bottoni1.MouseUp = [this](int i, int, int, int, int) {
        const auto it = restingTops().find(i);
        if (it != restingTops().end())
            bottoni1[i].setTop(it->second);
    };
    Label3.Click = [this](int i) { Label3_Click(i); };
}

void Zultass::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3}) {
        f->setTop(420);
        f->setLeft(300);
    }
    Frame1.setVisible(true);
    Frame2.setVisible(false);
    Frame3.setVisible(false);
    if (program_.tipofunzione == 2) {
        Frame1.setVisible(false);
        Frame2.setVisible(true);
    } else if (program_.tipofunzione == 3) {
        Frame1.setVisible(false);
        Frame3.setVisible(true);
    }
}

void Zultass::startClient(const std::string& commandLine)
{
    if (program_.startProgram(commandLine))
        unload();
}

void Zultass::bottoni1_Click(int index)
{
    static const std::map<int, std::string> codes = {
        {1, "007"}, {2, "008"}, {6, "017"}, {10, "016"}};
    if (const auto it = codes.find(index); it != codes.end()) {
        if (program_.host().activateWindowByCaption("Centro di assistenza telematica di Zulmark"))
            return;
        startClient("\\ambwin\\ambwin\\ambfass " + it->second);
    } else if (index == 3) {
        Frame2.setVisible(true);
        Frame1.setVisible(false);
    } else if (index == 4) {
        Frame3.setVisible(true);
        Frame1.setVisible(false);
    } else if (index == 11) {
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
    if (index != 18 && index != 19)
        return;
    const std::string mailbox =
        index == 18 ? program_.settings().callbackMailbox : program_.settings().remoteMailbox;
    if (!program_.host().openWithDesktop("mailto:" + mailbox))
        program_.app().msgBox(
            "Errore in fase di apertura del programma di posta elettronica: errore31", errorOk,
            forms::titleAttenzione);
}

} // namespace ambrelo
