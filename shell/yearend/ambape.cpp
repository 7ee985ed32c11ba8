#include "shell/yearend/ambape.h"

#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"

namespace amb::yearend {

namespace {

constexpr const char* titoloApertura = "Apertura contabile";

} // namespace

Ambape::Ambape(YearEndContext& context)
    : YearEndWindow(context, "ambape", "Apertura automatica conti patrimoniali")
{
    Frame1.setCaption("Selezione parametri di apertura");
    Label1[3].setCaption("Conto 'bilancio di apertura'");
    Label1[4].setCaption("Esamina i conti dell'azienda");
    Label2.setCaption("Clic sul bottone 'Conferma' per analizzare e visualizzare le "
                      "registrazioni di apertura che verranno eseguite in caso di conferma "
                      "definitiva");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
}

std::string Ambape::missingAccount() const
{
    return "Il conto BILANCIO DI APERTURA non è stato indicato correttamente";
}

void Ambape::Form_Load()
{
    caricafinestra();
}

void Ambape::Form_Activate()
{
    if (c_.primaattivazione != 0)
        return;
    c_.primaattivazione = 1;
    pronto_ = false;
    Combo1.clear();
    int preferred = static_cast<int>(vb::val(settings_.generale.aziendaprec));
    if (preferred < 0)
        preferred = c_.company();
    vb::Err err;
    const std::vector<std::string> companies =
        vb::readTextFile(err, c_.install.programFile("ambrelo.azi"));
    int selected = 0;
    for (size_t code = 0; code < companies.size() && code < 1000; ++code) {
        if (companies[code] == "*")
            continue;
        const int at =
            Combo1.addItem(vb::zeroPad(static_cast<long>(code), 3) + " " + companies[code]);
        if (static_cast<int>(code) == preferred)
            selected = at;
    }
    if (Combo1.listCount() > 0)
        Combo1.setListIndex(selected);
    List2.clear();
    text.setText(vb::today(c_.install).format());
    Text1[0].setText("Apertura contabile");
    Text1[0].setFocus();
    pronto_ = true;
}

int Ambape::aziendascelta() const
{
    return Combo1.listCount() > 0 ? static_cast<int>(vb::val(vb::left(Combo1.text(), 3)))
                                  : c_.company();
}

bool Ambape::leggisaldi(Analysis& analysis)
{
    const int other = aziendascelta();
    if (other == c_.company()) {
        analysis = analizzaapertura(settings_, tot_, con_, nullptr, nullptr);
        return true;
    }
    // Another company's chart: read where it is, never made where it is missing.
    if (!vb::folderExists(c_.install.companyFolder(other))) {
        analysis.failure = "La cartella dell'azienda " + vb::zeroPad(other, 3) +
                           " non esiste: i suoi conti non possono essere letti";
        return false;
    }
    vb::Err err;
    archives::CountersFile tot(err);
    vb::Archive<records::RecConto> con(err);
    tot.open(c_.install.companyFile(other, "ambrelo.tot"));
    con.open(c_.install.companyFile(other, "ambrelo.con"));
    if (err) {
        analysis.failure = "Impossibile aprire il file " + err.file() + " (" + err.description() +
                           "): i conti dell'azienda " + vb::zeroPad(other, 3) +
                           " non possono essere letti";
        return false;
    }
    analysis = analizzaapertura(settings_, tot_, con_, &tot, &con);
    return true;
}

void Ambape::analizza()
{
    if (!parametri(text))
        return;
    if (aziendascelta() != c_.company() &&
        app().msgBox("E' stata selezionata l'apertura dei conti con lettura del piano dei conti "
                     "di una diversa azienda. E' fondamentale che entrambe le aziende utilizzino "
                     "lo stesso piano dei conti, altrimenti le scritture contabili potrebbero non "
                     "venir generate correttamente. Continuare?",
                     forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     titoloApertura) != forms::MsgResult::Yes)
        return;
    iniziaanteprima();
    Analysis a;
    leggisaldi(a);
    if (!a.failure.empty()) {
        app().setMousePointer(forms::MousePointer::Default);
        Label2.setCaption("");
        messaggio(a.failure);
        return;
    }
    lines_ = a.lines;
    for (const YearEndLine& line : lines_)
        rigaanteprima(line, line.saldo > 0);
    mostraanteprima(settings_);
}

void Ambape::conferma()
{
    if (!confermato("Confermi l'apertura dei conti", titoloApertura))
        return;
    registrato(registraapertura(tot_, con_, gio_, contoscelto_, codicescelto(), lines_, testata()),
               "Apertura dei conti eseguita. Eseguire il controllo contabile per riallineare i "
               "saldi dei conti.",
               titoloApertura);
}

} // namespace amb::yearend
