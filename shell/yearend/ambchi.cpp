/*
 * Closes one class of accounts in two steps that share `lines_`: the analysis fills it and shows
 * it, the confirmation posts against it. The context's function number picks the class, and with
 * it the captions, the messages and the mode given to both steps. Balances can move between the
 * two steps, so the posting gets the previewed lines too and may come back with changed ones,
 * which must be shown and confirmed again before anything is written.
 */
#include "shell/yearend/ambchi.h"

#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <utility>

namespace amb::yearend {

Ambchi::Ambchi(YearEndContext& context)
    : YearEndWindow(context, "ambchi", "Chiusura automatica conti patrimoniali")
{
    Frame1.setCaption("Selezione parametri di chiusura");
    Label2.setCaption("Clic sul bottone 'Conferma' per analizzare e visualizzare le "
                      "registrazioni di chiusura che verranno eseguite in caso di conferma "
                      "definitiva");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
}

Mode Ambchi::mode() const
{
    // Worked out from the context at each call, not stored: 1 gives the income statement, any
    // other value, 0 included, the balance sheet.
    return c_.tipofunzione == 1 ? Mode::IncomeStatement : Mode::BalanceSheet;
}

std::string Ambchi::missingAccount() const
{
    return mode() == Mode::BalanceSheet
               ? "Il conto BILANCIO DI CHIUSURA non è stato indicato correttamente"
               : "Il conto PROFITTI E PERDITE non è stato indicato correttamente";
}

std::string Ambchi::titolo() const
{
    return mode() == Mode::BalanceSheet ? "Chiusura stato patrimoniale"
                                        : "Chiusura conto economico";
}

void Ambchi::Form_Load()
{
    setCaption(mode() == Mode::BalanceSheet ? "Chiusura automatica conti patrimoniali"
                                            : "Chiusura automatica conti economici");
    Label1[3].setCaption(mode() == Mode::BalanceSheet ? "Conto 'Bilancio di chiusura'"
                                                      : "Conto 'Profitti e perdite'");
    Label1[4].setVisible(false);
    caricafinestra();
}

void Ambchi::Form_Activate()
{
    // Activation can come more than once while the window is open; without this flag each one
    // would clear the list and put back the default description and date over what was typed.
    // Whoever opens the window sets the flag to 0 first.
    if (c_.primaattivazione != 0)
        return;
    c_.primaattivazione = 1;
    List2.clear();
    Text1[0].setText("Chiusura contabile");
    text.setText(vb::today(c_.install).format());
    Text1[2].setText("");
    Text1[0].setFocus();
}

void Ambchi::analizza()
{
    if (!parametri(Text1[0]))
        return;
    // Taken before the preview starts, so that a failed analysis can put the instructions back.
    const std::string waiting = Label2.caption();
    iniziaanteprima();
    List2.addItem("Ricalcolo saldi di chiusura");
    const AccountIndex index(tot_, con_, runs_.conti);
    // The analysis takes the date as year, month and day: 31/12/2024 goes in as 20241231.
    const Analysis a = analizzachiusura(settings_, tot_, con_, gio_, index, mode(),
                                        vb::ymdFromShown(datascelta()), codicescelto(), runs_);
    if (!a.failure.empty()) {
        app().setMousePointer(forms::MousePointer::Default);
        Label2.setCaption(waiting);
        messaggio(a.failure);
        return;
    }
    // Reached only on success, so a failed analysis leaves the earlier lines as they were.
    lines_ = a.lines;
    anteprima();
}

void Ambchi::anteprima()
{
    for (const YearEndLine& line : lines_)
        rigaanteprima(line, line.saldo < 0);
    mostraanteprima(settings_);
}

void Ambchi::conferma()
{
    if (!confermato("Confermi la chiusura dei conti", titolo()))
        return;
    // Each round posts against the lines last shown; it ends when the posting reports no change,
    // or when the person declines the new preview.
    for (;;) {
        const Posting posting = registra([&](const std::function<void()>& yield) {
            return registrachiusura(settings_, tot_, con_, gio_, contoscelto_, codicescelto(),
                                    mode(), testata(), yield, &lines_);
        });
        if (!posting.changed) {
            registrato(posting, "Chiusura dei conti eseguita", titolo());
            return;
        }
        // The balances moved since the preview: the preview shows them as they now are and the
        // person confirms those, or nothing is written.
        lines_ = posting.lines;
        iniziaanteprima();
        anteprima();
        if (!confermato("Dopo l'analisi sono stati registrati movimenti che cambiano i saldi dei "
                        "conti: l'elenco mostra ora le registrazioni di chiusura con i saldi "
                        "attuali. Confermi la chiusura dei conti?",
                        titolo()))
            return;
    }
}

} // namespace amb::yearend
