#include "shell/yearend/ambape.h"

#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"

#include <cmath>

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
    const std::string list = c_.install.programFile("ambrelo.azi");
    const std::vector<std::string> companies = vb::readTextFile(err, list);
    // Without a companies list only this company's chart is offered (the list stays empty).
    vb::clearIfMissing(err);
    if (err)
        forms::showFileError(app(), err, list);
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
    const std::string dateYmd = vb::ymdFromShown(datascelta());
    const int other = aziendascelta();
    if (other == c_.company()) {
        analysis = analizzaapertura(settings_, tot_, con_, gio_, dateYmd, nullptr, nullptr);
        return analysis.failure.empty();
    }
    // Another company's chart: read where it is, never made where it is missing.
    const std::string unreadable =
        " I conti dell'azienda " + vb::zeroPad(other, 3) + " non possono essere letti.";
    if (!vb::folderExists(c_.install.companyFolder(other))) {
        analysis.failure = "La cartella dell'azienda " + vb::zeroPad(other, 3) +
                           " non esiste: i suoi conti non possono essere letti";
        return false;
    }
    vb::Err err;
    archives::CountersFile tot(err);
    vb::Archive<records::RecConto> con(err);
    const std::string totFile = c_.install.companyFile(other, "ambrelo.tot");
    const std::string conFile = c_.install.companyFile(other, "ambrelo.con");
    // The counters file is opened for writing too, which would make a missing one.
    if (!vb::fileExists(totFile))
        err.raise(vb::ErrorCode::FileNotFound, totFile);
    else if (tot.open(totFile))
        (void)con.open(conFile, vb::Access::Read);
    if (err) {
        analysis.failure = forms::fileErrorText(err, conFile) + unreadable;
        return false;
    }
    analysis = analizzaapertura(settings_, tot_, con_, gio_, dateYmd, &tot, &con);
    return analysis.failure.empty();
}

bool Ambape::senzaconti(const std::vector<YearEndLine>& missing)
{
    if (missing.empty())
        return true;
    std::string list;
    for (const YearEndLine& line : missing)
        list += "\n" + contomostrato(line.codice) + " " + vb::trim(line.descrizione) + " " +
                printing::formimporto(settings_, std::abs(line.saldo)) +
                (line.saldo > 0 ? " Dare" : " Avere");
    const std::string text =
        std::string(missing.size() == 1 ? "Il conto seguente dell'azienda "
                                        : "I conti seguenti dell'azienda ") +
        vb::zeroPad(aziendascelta(), 3) + (missing.size() == 1 ? " manca" : " mancano") +
        " nel piano dei conti di questa azienda:" + list + "\n\n" +
        (missing.size() == 1 ? "Il suo saldo non verrà aperto e il conto 'bilancio di apertura' "
                               "non sarà in pareggio."
                             : "I loro saldi non verranno aperti e il conto 'bilancio di "
                               "apertura' non sarà in pareggio.") +
        " Continuare senza " + (missing.size() == 1 ? "questo conto?" : "questi conti?");
    return app().msgBox(text, forms::MsgStyle::YesNo | forms::MsgIcon::Question, titoloApertura) ==
           forms::MsgResult::Yes;
}

bool Ambape::conaperture(const std::vector<OpeningLookalike>& lookalikes)
{
    if (lookalikes.empty())
        return true;
    constexpr size_t shown = 10;
    std::string list;
    for (size_t k = 0; k < lookalikes.size() && k < shown; ++k) {
        const OpeningLookalike& l = lookalikes[k];
        list += "\nmovimento n. " + std::to_string(l.entry) + " del " + vb::shownFromYmd(l.data) +
                ": " + contomostrato(l.line.codice) + " " + vb::trim(l.line.descrizione) + " " +
                printing::formimporto(settings_, l.importo) +
                (l.line.saldo > 0 ? " Dare" : " Avere") + ", contropartita " +
                contomostrato(l.against);
    }
    if (lookalikes.size() > shown)
        list += "\ne altri " + std::to_string(lookalikes.size() - shown) + " movimenti";
    const std::string text =
        "Nel giornale dell'anno ci sono movimenti che aprono il saldo di alcuni di questi conti "
        "come lo aprirebbe l'apertura dei conti:" +
        list +
        "\n\nSe sono registrazioni di un'apertura già eseguita, anche solo in parte, quei saldi "
        "verrebbero aperti due volte: in tal caso rispondere No, annullare quelle registrazioni "
        "e ripetere l'apertura. Se sono movimenti ordinari dell'anno, rispondere Sì. Continuare "
        "con l'apertura dei conti?";
    return app().msgBox(text, forms::MsgStyle::YesNo | forms::MsgIcon::Question, titoloApertura) ==
           forms::MsgResult::Yes;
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
    const std::string waiting = Label2.caption();
    iniziaanteprima();
    Analysis a;
    const bool read = leggisaldi(a);
    if (!read || !senzaconti(a.missing) || !conaperture(a.lookalikes)) {
        app().setMousePointer(forms::MousePointer::Default);
        Label2.setCaption(waiting);
        if (!read)
            messaggio(a.failure);
        return;
    }
    lines_ = a.lines;
    accepted_ = a.lookalikes;
    for (const YearEndLine& line : lines_)
        rigaanteprima(line, line.saldo > 0);
    mostraanteprima(settings_);
}

void Ambape::conferma()
{
    if (!confermato("Confermi l'apertura dei conti", titoloApertura))
        return;
    for (;;) {
        const Posting posting = registra([&](const std::function<void()>& yield) {
            return registraapertura(tot_, con_, gio_, contoscelto_, codicescelto(), lines_,
                                    testata(), yield, accepted_);
        });
        if (!posting.changed) {
            registrato(posting,
                       "Apertura dei conti eseguita. Eseguire il controllo contabile per "
                       "riallineare i saldi dei conti.",
                       titoloApertura);
            return;
        }
        // Entries that look like an opening came in since the analysis: the person is told of
        // them and goes on beside them, or nothing is written and the window closes.
        app().setMousePointer(forms::MousePointer::Default);
        Label2.setCaption("");
        if (!conaperture(posting.lookalikes)) {
            chiudi();
            return;
        }
        accepted_ = posting.lookalikes;
        app().setMousePointer(forms::MousePointer::Hourglass);
        Label2.setCaption("Attendere...");
    }
}

} // namespace amb::yearend
