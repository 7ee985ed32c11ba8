/*
 * Turns the receipt total and the customer's payment term into due dates and instalments that the
 * user can correct. Form_Activate does the setup while the shared `attivato` is 0: it reads the
 * total from its caption, selects the term and runs dividirate and calcrateemf. Later changes of
 * term or issue date reach those two through handlers, which stay quiet while
 * `caricamentoPagamenti_` is nonzero. The buttons leave through comando_Click, which records the
 * step in the shared program state before the rows window is shown.
 */
#include "sales/ambemr/ambemrt.h"

#include "common/ambinc/date_boxes.h"
#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/due_dates.h"
#include "common/payments/collection.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemr/ambemr.h"
#include "sales/ambemr/ambemrx.h"
#include "sales/ambemr/program.h"

namespace ambemr {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

Ambemrt::Ambemrt(Program& program)
    : Form(program.app(), "ambemrt", {0, 0, 12000, 8550}, "Emissione ricevuta fiscale"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    // These captions run down the screen, while the indexes of `text3` cross them: text3[2] sits
    // on the second row (registration) and text3[1] on the third (issue).
    static const char* const etichette[4] = {"Numero del documento", "Data di registrazione",
                                             "Data di emissione", "Tipo di pagamento"};
    for (int i = 0; i < 4; ++i)
        etichetta[i].setCaption(etichette[i]);
    // The number goes into the invoice's number field through the receipt's data: bound for
    // its length alone.
    (void)forms::bind<&amb::records::RecFattura::numero>(Text2[0]);
    text3[0].setVisible(false);
    for (int i = 0; i < scadenzeRicevuta; ++i) {
        etichettascadenza[i].setCaption("Data " + std::to_string(i + 1) + "' scadenza");
        etichettaimporto[i].setCaption("Importo");
        // Rows 4 and 5 are hidden but still take part: calcrateemf and dividirate fill them, and
        // conferma adds them to the sum.
        const bool visibile = i < 4;
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &etichettascadenza[i], &dsca[i], &ddsca[i], &etichettaimporto[i], &sca[i]})
            c->setVisible(visibile);
    }
    static const char* const totali[5] = {"Totale imponibile", "Totale imposta",
                                          "Totale importi esenti / non imponibili",
                                          "Importo complessivo del documento", "Importo dovuto"};
    for (int i = 0; i < 5; ++i)
        etichettatotale[i].setCaption(totali[i]);
    xxiva[0].setCaption("Riporta il documento nello spesometro");
    xxiva[1].setCaption("Documento relativo a noleggi o leasing");
    static const char* const comandi[5] = {"Annulla", "Conferma", "Imposta", "Stampa", "Indietro"};
    for (int i = 0; i < 5; ++i)
        comando[i].setCaption(comandi[i]);
    pga.setValue(forms::CheckBox::Checked);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box drops the receipt being issued: its rows are not let go unasked.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        // The question comes second in the condition, so it is asked only when the user closes the
        // window; an unload for another reason goes ahead unasked.
        cancel = mode == forms::UnloadMode::FormControlMenu &&
                 !program_.ambemrx().lasciarighe("ricevuta");
        if (cancel)
            return;
        // With `attivato` back at 0, the customer window's activation sets up a new receipt
        // instead of returning early.
        program_.attivato = 0;
        program_.ambemr().show();
    };
    comando.Click = [this](int i) { comando_Click(i); };
    // Dates go first because calcrateemf blanks the amount of a row without a date, and dividirate
    // then writes every amount again. With an invalid issue date the old due dates stay, but the
    // amounts are still split anew.
    Combo1.Click = [this] {
        if (caricamentoPagamenti_ != 0)
            return;
        calcrateemf();
        dividirate();
    };
    // Enter moves through the boxes: number, registration date, issue date, then each due date
    // and its amount; it is swallowed in the last amount.
    Text2.KeyPress = [this](int, int& k) { amb::docedit::enterTo(text3[2], k); };
    text3.KeyPress = [this](int i, int& k) {
        amb::docedit::enterTo(i == 2 ? static_cast<forms::Control&>(text3[1])
                                     : static_cast<forms::Control&>(dsca[0]),
                              k);
    };
    // A day picked in a due date's calendar is written into its box, the box's date (today
    // when it holds none) shows in the calendar; Enter in a due date moves to its amount.
    amb::ambinc::collegadate(dsca, ddsca, program_.install(), &sca, true);
    sca.KeyPress = [this](int i, int& k) {
        if (i < 3)
            amb::docedit::enterTo(dsca[i + 1], k);
        else if (k == forms::Key::Enter)
            k = 0;
    };
    // Recomputes the due dates only, since the split depends on the total and the term. A date not
    // yet valid while being typed leaves the rows as they are; a valid one replaces due dates
    // entered by hand.
    text3[1].Change = [this] {
        if (caricamentoPagamenti_ == 0 && amb::payments::dataerrata(text3[1].text()) == 0)
            calcrateemf();
    };
}

void Ambemrt::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    for (int i = 0; i < 5; ++i)
        total[i].setCaption("0 ");
    caricamentoPagamenti_ = 1;
    caricatabelle();
}

void Ambemrt::caricatabelle()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    Combo1.clear();
    // Each term takes a position even if its description is blank, so list index p - 1 always
    // means term p; the lookups that add 1 to the index rely on this.
    for (int p = 1; p <= 60; ++p)
        Combo1.addItem(t.paymentTerm(p).descrizione);
    Combo7.clear();
    for (const char* v :
         {"Autovettura", "Caravan", "Altri veicoli", "Unità da diporto", "Aeromobili"})
        Combo7.addItem(v);
}

void Ambemrt::Form_Activate()
{
    // A further activation while the window is in use must not overwrite what was typed, so the
    // setup runs only after `attivato` was reset.
    if (program_.attivato != 0)
        return;
    program_.attivato = 1;
    caricamentoPagamenti_ = 1;
    if (Combo1.listCount() > 0)
        Combo1.setListIndex(0);
    // The caption is the channel for the total, so it must be filled before this window activates.
    // The number is taken first, then both total boxes are rewritten in the settings' format.
    totale_ = amb::printing::valnum(total[totaleDocumento].caption());
    const std::string testo = amb::printing::formimporto(program_.settings(), totale_) + " ";
    total[totaleDocumento].setCaption(testo);
    total[totaleDovuto].setCaption(testo);
    const amb::records::RecContatore slot = program_.files().tot.read(CounterSlot::RicevuteFiscali);
    // The customer's payment term sets the instalments: one that cannot be read is said naming
    // its file and the rows are shown again, as "Indietro" does; no receipt from an empty one.
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), program_.files().cli, program_.numcliente, cliente)) {
        caricamentoPagamenti_ = 0;
        program_.attivato = 0;
        program_.passo = passoRighe;
        hide();
        program_.ambemrx().show();
        return;
    }
    setCaption("Emissione ricevuta fiscale");
    // Only a proposal: with 41 as the last number the box shows 42, and the counter is not
    // advanced here.
    Text2[0].setText(std::to_string(slot.lastNumber + 1));
    const forms::Date oggi = forms::Date::fromVb(vb::today(program_.install()));
    text3[1].setValue(oggi);
    text3[2].setValue(oggi);
    // Term 3 selects index 2, and 0 or less clears the choice. A code beyond the list, such as 61
    // with 60 entries, matches neither branch and leaves the first term selected above.
    if (cliente.pagamento >= 1 && cliente.pagamento <= Combo1.listCount())
        Combo1.setListIndex(cliente.pagamento - 1);
    else if (cliente.pagamento < 1)
        Combo1.setListIndex(-1);
    caricamentoPagamenti_ = 0;
    // Called directly, because the handlers were held back during the setup. Here the dates come
    // last, so amounts in rows without a due date end up blank.
    dividirate();
    calcrateemf();
    for (int i = 0; i < 4; ++i)
        if (amb::payments::dataerrata(dsca[i].text()) != 0)
            ddsca[i].setValue(oggi);
    Text2[0].setFocus();
}

void Ambemrt::calcrateemf()
{
    const amb::archives::CodeTables& t = program_.tabelle();
    const amb::archives::PaymentRule rule =
        amb::invoices::regolapagamento(t, Combo1.listIndex() + 1);
    const vb::Date data = vb::Date::parse(text3[1].text());
    if (!data.isValid())
        return;
    const auto dates = amb::invoices::scadenze(data, rule, amb::invoices::spostamenti(t));
    for (int i = 0; i < scadenzeRicevuta; ++i) {
        const auto& d = dates[static_cast<size_t>(i)];
        dsca[i].setText(d ? *d : std::string());
        // An amount must not outlive its date, or conferma would still count it and refuse the row
        // for its missing date.
        if (!d)
            sca[i].setText("");
    }
}

// Needs `totale_` already read by Form_Activate; amounts corrected by hand are replaced.
void Ambemrt::dividirate()
{
    const amb::archives::PaymentRule rule =
        amb::invoices::regolapagamento(program_.tabelle(), Combo1.listIndex() + 1);
    const auto amounts = amb::invoices::rate(program_.settings(), totale_, rule);
    for (int i = 0; i < scadenzeRicevuta; ++i) {
        const auto& a = amounts[static_cast<size_t>(i)];
        // Str puts a space before a number that is not negative, so 50 gives " 50" and the trim
        // leaves "50".
        sca[i].setText(a ? vb::trim(vb::str(*a)) : std::string());
    }
}

bool Ambemrt::conferma()
{
    // Always returns false, so a failed check can show its message, move the focus and refuse in
    // one return statement.
    auto errore = [this](const std::string& testo, forms::Control& fuoco) {
        app().msgBox(testo, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        fuoco.setFocus();
        return false;
    };
    if (amb::payments::dataerrata(text3[1].text()) != 0)
        return errore("La data del documento non è valida", text3[1]);
    if (amb::payments::dataerrata(text3[2].text()) != 0)
        return errore("La data di registrazione del documento non è valida", text3[2]);
    double somma = 0;
    for (int i = 0; i < scadenzeRicevuta; ++i) {
        const double importo = amb::archives::valvirgola(sca[i].text());
        somma += importo;
        // A date is required only where there is an amount; a zero row may keep an empty or
        // invalid one.
        if (importo != 0 && amb::payments::dataerrata(dsca[i].text()) != 0)
            return errore("Una o più date di scadenza non sono valide", dsca[i]);
    }
    const amb::printing::Settings& s = program_.settings();
    // Both sides are rounded alike, so tiny remainders from adding doubles, as in 33.33 + 33.33 +
    // 33.34 against 100, raise no question. A real difference is allowed if the user answers Yes.
    if (amb::printing::arrotimporto(s, totale_) != amb::printing::arrotimporto(s, somma) &&
        app().msgBox("Il frazionamento in scadenze non coincide con il totale della fattura. "
                     "Continuare?",
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != forms::MsgResult::Yes)
        return false;
    return true;
}

void Ambemrt::comando_Click(int index)
{
    int passo = passoNessuno;
    switch (index) {
    case testataAnnulla:
        passo = passoAbbandona;
        break;
    case testataConferma:
        if (!conferma())
            return;
        passo = passoConferma;
        break;
    case testataImposta:
        cmDialog1.showPrinter();
        // The printer choice is not a step: the window stays up with `attivato` untouched, so
        // nothing typed is set up again.
        return;
    case testataStampa:
        passo = passoSoloStampa;
        break;
    case testataIndietro:
        passo = passoRighe;
        break;
    default:
        return;
    }
    // Both values must be in place before show(), since the rows window acts on them when it
    // activates.
    program_.attivato = 0;
    program_.passo = passo;
    hide();
    program_.ambemrx().show();
}

} // namespace ambemr
