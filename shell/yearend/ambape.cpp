/*
 * Prepares and posts the entries that open the balance-sheet accounts from closing balances, taken
 * from this company or from another one chosen in Combo1. analizza reads the balances through
 * leggisaldi, puts the doubtful cases to the user and keeps the accepted lines in lines_ for the
 * preview. conferma posts those same lines, so an analysis has to come first. Balances already
 * opened in the year are described by elencoaperti, which serves both the questions before posting
 * and the report after it.
 */
#include "shell/yearend/ambape.h"

#include "common/archives/company_at_work.h"
#include "common/archives/own_folders.h"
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

#include <algorithm>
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
    // Only the first activation fills the window; later ones leave the user's choices as they are.
    if (c_.primaattivazione != 0)
        return;
    c_.primaattivazione = 1;
    // Stays false while the controls receive their defaults and turns true only at the end, when
    // all of them are set.
    pronto_ = false;
    Combo1.clear();
    // A negative setting stands for no preferred company, and the one being worked on is
    // preselected.
    int preferred = static_cast<int>(vb::val(settings_.generale.aziendaprec));
    if (preferred < 0)
        preferred = hold_.company();
    vb::Err err;
    const std::string list = c_.install.programFile("ambrelo.azi");
    const std::vector<std::string> companies = vb::readTextFile(err, list);
    // Without a companies list only this company's chart is offered (the list stays empty).
    vb::clearIfMissing(err);
    if (err)
        forms::showFileError(app(), err, list);
    int selected = 0;
    // The index of a line in the list is the company's code, so "*" lines are skipped but still
    // counted. Codes stop at 999 because aziendascelta reads back exactly three digits: the line
    // at index 7 is offered as "007 " and its name.
    for (size_t code = 0; code < companies.size() && code < 1000; ++code) {
        if (companies[code] == "*")
            continue;
        // The position in the combo box falls behind the code after a skipped line, so the
        // position is what gets remembered. If the preferred company is not listed, the first
        // entry stays selected.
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
    // Must stay in step with the three-digit prefix written by Form_Activate; with an empty list
    // the answer is this company.
    return Combo1.listCount() > 0 ? static_cast<int>(vb::val(vb::left(Combo1.text(), 3)))
                                  : hold_.company();
}

// Fills analysis and returns true only if its failure text is empty. Each obstacle met before the
// analysis itself leaves its reason in that text, which analizza then shows.
bool Ambape::leggisaldi(Analysis& analysis)
{
    const payments::PostingHeader header = testata();
    const int other = aziendascelta();
    // For the company's own chart the two source files are passed as null. No second hold is
    // attempted on this path, since the window already has its own.
    if (other == hold_.company()) {
        analysis =
            analizzaapertura(settings_, tot_, con_, gio_, header, codicescelto(), nullptr, nullptr);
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
    // Held while its chart is read: no restore or reset replaces it under the reading.
    amb::tables::CompanyHold held;
    const amb::tables::CompanyHold::Taken taken = held.hold(c_.install, other);
    // Each outcome that rules out reading gets its own explanation, and all of them return before
    // any of the other company's files is opened.
    if (taken == amb::tables::CompanyHold::Taken::InWork) {
        analysis.failure = archives::companyAtWork(other) + ":" + unreadable;
        return false;
    }
    if (taken == amb::tables::CompanyHold::Taken::Unheld ||
        taken == amb::tables::CompanyHold::Taken::ResetInterrupted) {
        analysis.failure = held.failure() + unreadable;
        return false;
    }
    if (taken == amb::tables::CompanyHold::Taken::Linked) {
        analysis.failure = archives::linkedFolderText(c_.install.companyFolder(other)) + ":" +
                           unreadable;
        return false;
    }
    // The three steps share one error object: the chart is opened only if the counters file exists
    // and opens, and the single check below catches a failure of any of them.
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
    // The first three files are this company's, where the opening entries will be posted; the last
    // two supply the other company's balances.
    analysis = analizzaapertura(settings_, tot_, con_, gio_, header, codicescelto(), &tot, &con);
    return analysis.failure.empty();
}

// Tells whether the analysis may go on: true when no account is missing, otherwise the user's
// answer. Amounts are shown without sign and the side carries it, so a balance of -120.50 reads as
// 120.50 "Avere".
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

// Builds one line per balance, each beginning with a line break; diversi counts those breaks to
// choose between singular and plural, so a line must keep exactly one. With otherAmountsOnly,
// balances opened at their closing amount are left out.
std::string Ambape::elencoaperti(const std::vector<OpenedBalance>& opened, bool otherAmountsOnly)
{
    const auto side = [](double amount) { return amount > 0 ? " Dare" : " Avere"; };
    std::string list;
    for (const OpenedBalance& o : opened) {
        // Amounts are compared in whole cents, so tiny floating-point differences do not count:
        // 100.1 and 100.1000001 both round to 10010.
        const bool same = std::llround(o.aperto * 100) == std::llround(o.line.saldo * 100);
        if (same && otherAmountsOnly)
            continue;
        // The opened amount is added only where it differs. A closing balance of 500 opened at 450
        // shows both figures, each with its side; an opened amount of 0 has no side to show.
        list += "\n" + contomostrato(o.line.codice) + " " + vb::trim(o.line.descrizione) + " " +
                printing::formimporto(settings_, std::abs(o.line.saldo)) + side(o.line.saldo) +
                ", aperto" +
                (same ? std::string()
                      : " per " + printing::formimporto(settings_, std::abs(o.aperto)) +
                            (o.aperto == 0 ? "" : side(o.aperto))) +
                (o.entries.size() == 1 ? " con il movimento " : " con i movimenti ");
        for (size_t k = 0; k < o.entries.size(); ++k)
            list += std::string(k == 0 ? "" : ", ") + "n. " + std::to_string(o.entries[k].entry) +
                    " del " + vb::shownFromYmd(o.entries[k].data);
    }
    return list;
}

bool Ambape::giaaperti(const std::vector<OpenedBalance>& opened)
{
    if (opened.empty())
        return true;
    const bool one = opened.size() == 1;
    // The filtered list is built only to learn whether it is empty; the advice on correcting an
    // opening is added just when some amount differs.
    const bool otherAmounts = !elencoaperti(opened, true).empty();
    const std::string text =
        std::string(one ? "Il conto seguente è già stato aperto nell'anno e non verrà aperto di "
                          "nuovo:"
                        : "I conti seguenti sono già stati aperti nell'anno e non verranno aperti "
                          "di nuovo:") +
        elencoaperti(opened, false) + "\n\nVerranno aperti soltanto gli altri conti." +
        (otherAmounts ? " Un saldo aperto per un importo diverso da quello di chiusura si "
                        "corregge annullandone la registrazione di apertura e ripetendo "
                        "l'apertura."
                      : "") +
        " Continuare?";
    return app().msgBox(text, forms::MsgStyle::YesNo | forms::MsgIcon::Question, titoloApertura) ==
           forms::MsgResult::Yes;
}

// Returns an empty string when no amount differs, so callers can append the result without a
// check. Otherwise it starts with a blank line that sets it apart from the text before it.
std::string Ambape::diversi(const std::vector<OpenedBalance>& opened)
{
    const std::string list = elencoaperti(opened, true);
    if (list.empty())
        return {};
    return std::string("\n\n") +
           (std::count(list.begin(), list.end(), '\n') == 1
                ? "Il saldo seguente è stato aperto per un importo diverso da quello di chiusura:"
                : "I saldi seguenti sono stati aperti per importi diversi da quelli di chiusura:") +
           list;
}

void Ambape::analizza()
{
    if (!parametri(text))
        return;
    if (aziendascelta() != hold_.company() &&
        app().msgBox("E' stata selezionata l'apertura dei conti con lettura del piano dei conti "
                     "di una diversa azienda. E' fondamentale che entrambe le aziende utilizzino "
                     "lo stesso piano dei conti, altrimenti le scritture contabili potrebbero non "
                     "venir generate correttamente. Continuare?",
                     forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     titoloApertura) != forms::MsgResult::Yes)
        return;
    // The caption is saved before the preview starts, so that a failed or declined analysis can
    // bring the original instructions back.
    const std::string waiting = Label2.caption();
    iniziaanteprima();
    Analysis a;
    const bool read = leggisaldi(a);
    // The order matters: the questions are asked only after a successful reading, and the one on
    // balances already opened only if the missing accounts were accepted. A "No" ends quietly,
    // while a failed reading also shows its reason.
    if (!read || !senzaconti(a.missing) || !giaaperti(a.opened)) {
        app().setMousePointer(forms::MousePointer::Default);
        Label2.setCaption(waiting);
        if (!read)
            messaggio(a.failure + diversi(a.opened));
        return;
    }
    // Kept only once every question has been passed; conferma posts from this copy and does not
    // read the balances again.
    lines_ = a.lines;
    for (const YearEndLine& line : lines_)
        rigaanteprima(line, line.saldo > 0);
    mostraanteprima(settings_);
}

void Ambape::conferma()
{
    if (!confermato("Confermi l'apertura dei conti", titoloApertura))
        return;
    // The header and the opening account are taken from the window at this moment, while the
    // balances are those of the analysis. registraapertura reports in posting.opened the balances
    // it found already opened.
    Posting posting = registra([&](const std::function<void()>& yield) {
        return registraapertura(tot_, con_, gio_, contoscelto_, codicescelto(), lines_, testata(),
                                yield);
    });
    // Refused with every balance opened meanwhile: those opened at another amount are named.
    if (!posting.failure.empty() && posting.opened.size() == lines_.size())
        posting.failure += diversi(posting.opened);
    // The balances another desk's opening entries opened since the analysis were left out.
    const bool one = posting.opened.size() == 1;
    // Empty when nothing was left out, so the success message below then ends with its own text.
    // The full list is used here, including balances opened at the right amount, because none of
    // them was posted by this run.
    const std::string left =
        posting.opened.empty()
            ? std::string()
            : std::string(one ? "\n\nIl conto seguente, aperto nel frattempo da una "
                                "registrazione di apertura, non è stato aperto di nuovo:"
                              : "\n\nI conti seguenti, aperti nel frattempo da registrazioni "
                                "di apertura, non sono stati aperti di nuovo:") +
                  elencoaperti(posting.opened, false);
    registrato(posting,
               "Apertura dei conti eseguita. Eseguire il controllo contabile per riallineare i "
               "saldi dei conti." +
                   left,
               titoloApertura);
}

} // namespace amb::yearend
