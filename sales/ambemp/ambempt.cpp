/*
 * Proposes and checks the header data of a document, then passes control back to the body window
 * with a step code. The amounts come in through riepilogo; activation reads the amount due back
 * from its label, loads the customer's defaults and works out due dates and instalments from the
 * payment term. Later changes of term or issue date recompute them, unless `caricamento_` is set.
 * The buttons, except the printer setup, leave through consegna, which clears the shared
 * `attivato` so that the next activation starts afresh. Issuing a fee note or a credit note first
 * has to pass controlli.
 */
#include "sales/ambemp/ambempt.h"

#include "common/archives/rows_file.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/due_dates.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/program.h"

#include <cmath>

namespace ambemp {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr int usati[] = {0, 3, 11, 12}; // the Text2 boxes the window shows

// A due date typed or computed, as a date; invalid when the text is not one.
forms::Date comeData(const std::string& text)
{
    return forms::Date::fromText(vb::trim(text));
}

} // namespace

// The labels have no parent frame, so these are window coordinates, while the lists beside them
// are placed inside their frames. Label 15 at top 4980 lines up with Combo2, at 300 inside Frame3,
// which starts at 4680. Moving a frame therefore means moving its labels here as well.
forms::Rect Ambempt::etichetta(int i)
{
    static constexpr forms::Rect r[18] = {
        {360, 270, 3000, 255},   {3840, 270, 3300, 255},  {360, 870, 3000, 255},
        {3840, 870, 1500, 255},  {5520, 870, 1680, 255},  {7560, 390, 2000, 255},
        {7560, 1170, 2000, 255}, {7560, 1530, 2000, 255}, {7560, 1890, 2000, 255},
        {7560, 2250, 2000, 255}, {7560, 2610, 2000, 255}, {7560, 2970, 2000, 255},
        {7560, 3420, 4000, 255}, {7560, 3780, 4000, 255}, {7560, 4140, 4000, 255},
        {240, 4980, 3900, 255},  {240, 5410, 4500, 255},  {240, 5810, 4500, 255}};
    return r[i];
}

// Window coordinates too: box 11 at top 5380 matches Combo3, at 700 inside Frame3 (4680 + 700).
// The default is one shared small place for the indexes that the constructor keeps hidden.
forms::Rect Ambempt::casella(int i)
{
    switch (i) {
    case 0:
        return {360, 540, 1500, 315};
    case 3:
        return {3840, 540, 1500, 315};
    case 11:
        return {4860, 5380, 1440, 315};
    case 12:
        return {4860, 5780, 1440, 315};
    default:
        return {360, 7600, 100, 315};
    }
}

Ambempt::Ambempt(Program& program)
    : forms::Form(program.app(), "ambempt", {0, 0, 14910, 8550}, "Emissione parcella"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const etichette[18] = {"Numero del documento",
                                              "Numero di protocollo personalizzato",
                                              "Data di registrazione",
                                              "Data di emissione",
                                              "Registro iva",
                                              "Tipo di pagamento",
                                              "Data 1' scadenza",
                                              "Data 2' scadenza",
                                              "Data 3' scadenza",
                                              "Data 4' scadenza",
                                              "Data 5' scadenza",
                                              "Data 6' scadenza",
                                              "Importo complessivo del documento",
                                              "Ritenuta acconto applicata",
                                              "Importo dovuto",
                                              "Tipo di documento (voce di ricavo principale)",
                                              "Scorpora e attribusci l'importo alla diversa voce",
                                              "Scorpora e attribusci l'importo alla diversa voce"};
    for (int i = 0; i < 18; ++i)
        Label1[i].setCaption(etichette[i]);
    for (int i = 0; i < 13; ++i)
        Text2[i].setVisible(false);
    for (int i : usati) {
        Text2[i].setVisible(true);
        // Boxes 11 and 12 hold amounts and get 40 characters; the number and the protocol get 10.
        Text2[i].setMaxLength(i >= 11 ? 40 : 10);
    }
    // The number is the invoice record's own field.
    forms::bind<&amb::records::RecFattura::numero>(Text2[0]);
    text3[0].setVisible(false);
    total[2].setVisible(false);
    // The fifth and sixth instalments are hidden together with their labels, 10 and 11. The loops
    // over `rateDocumento` still run through them, so their amounts are filled in and count in the
    // sum that controlli makes.
    for (int i : {4, 5}) {
        dsca[i].setVisible(false);
        ddsca[i].setVisible(false);
        sca[i].setVisible(false);
        Label1[6 + i].setVisible(false);
    }
    for (int i = 0; i < rateDocumento; ++i)
        dsca[i].setMaxLength(10);
    static const char* const spunte[5] = {"Riporta il documento nello spesometro",
                                          "Noleggio o leasing", "Iva non esposta", "Autofattura",
                                          "Documento riepilogativo"};
    for (int i = 0; i < 5; ++i)
        xxiva[i].setCaption(spunte[i]);
    for (int i = 0; i < 4; ++i)
        total[i].setAlignment(forms::Alignment::Right);
    static const char* const comandi[5] = {"Annulla", "Conferma", "Imposta", "Stampa", "Indietro"};
    for (int i = 0; i < 5; ++i)
        comando[i].setCaption(comandi[i]);
    forms::pressedLook(comando, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box shows the customer choice again, once the person said so when the note's rows
    // were typed: the note is dropped as "Annulla" drops it.
    amb::docedit::closeBoxGoesBack(
        *this, [this] { return program_.ambempx().righeCambiate(); },
        [this] {
            program_.condivisi.attivato = 0;
            program_.ambemp().show();
        });
    comando.Click = [this](int i) { comando_Click(i); };
    // A new term changes both the dates and the way the amount is shared, so both are worked out
    // again and replace what was typed in those boxes.
    Combo1.Click = [this] {
        if (caricamento_ != 0)
            return;
        calcrateemf();
        dividirate();
    };
    // The issue date moves the due dates but has no part in how the amount is shared, so
    // dividirate is not called. An invalid date is ignored and the old due dates stay.
    text3[1].Change = [this] {
        if (caricamento_ == 0 && text3[1].value().valid())
            calcrateemf();
    };
    ddsca.Change = [this](int i) { dsca[i].setText(ddsca[i].text()); };
    // The picker follows the text when the text is a date; otherwise it keeps its last value while
    // the text stays as typed. controlli reads the text and not the picker.
    dsca.Change = [this](int i) {
        const forms::Date d = comeData(dsca[i].text());
        if (d.valid())
            ddsca[i].setValue(d);
    };
}

// The labels start at zero, so riepilogo has to come after the load or its amounts would be
// overwritten. `caricamento_` stays at 1 from here until Form_Activate has put the customer's
// defaults in place.
void Ambempt::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    for (int i : {0, 1, 3})
        total[i].setCaption("0 ");
    caricamento_ = 1;
    caricatabelle();
}

void Ambempt::caricatabelle()
{
    amb::docedit::caricalistetestata(program_.tabelle(), Combo5, Combo1,
                                     {&Combo2, &Combo3, &Combo4});
    Combo7.clear();
    for (const char* v :
         {"Autovettura", "Caravan", "Altri veicoli", "Unità da diporto", "Aeromobili"})
        Combo7.addItem(v);
}

void Ambempt::nuovodocumento(const amb::records::RecCliente& cliente)
{
    // Just the exact text "0" clears the flag; a customer whose field is blank gets it ticked.
    xxiva[0].setValue(cliente.spesometro == "0" ? forms::CheckBox::Unchecked
                                                : forms::CheckBox::Checked);
    for (int i = 1; i < 5; ++i)
        xxiva[i].setValue(forms::CheckBox::Unchecked);
    Combo7.setListIndex(0);
}

// The withholding is not passed in but is the difference: a total of 1220 with 1020 due shows 200.
// The space added after each amount keeps it off the right edge of its right-aligned label. Label
// 3 is also where Form_Activate reads the amount due, so its text must stay readable by valnum.
void Ambempt::riepilogo(double totale, double dovuto)
{
    const amb::printing::Settings& s = program_.settings();
    total[0].setCaption(amb::printing::formimporto(s, totale) + " ");
    total[1].setCaption(amb::printing::formimporto(s, totale - dovuto) + " ");
    total[3].setCaption(amb::printing::formimporto(s, dovuto) + " ");
}

void Ambempt::Form_Activate()
{
    Condivisi& c = program_.condivisi;
    // An activation that finds the flag at 1 is a mere return to the window and must not overwrite
    // what the user has entered.
    if (c.attivato != 0)
        return;
    c.attivato = 1;
    app().doEvents();
    // Held at 1 while lists and dates are set, so that their events do not compute with a
    // half-filled window; the two calculations are called once at the end.
    caricamento_ = 1;
    for (forms::ComboBox* l : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5})
        if (l->listCount() > 0)
            l->setListIndex(0);
    // Takes the figure as displayed, so the instalments share out the formatted amount. A call to
    // riepilogo after this point changes the labels but not `importodovuto_`.
    importodovuto_ = amb::printing::valnum(total[3].caption());
    const long ultimo = program_.files().tot.read(CounterSlot::FattureEmesse).lastNumber;
    // A customer that cannot be read is said naming its file: nothing is proposed, issued or
    // printed for an empty one; the rows come back.
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), program_.files().cli, c.numcliente, cliente)) {
        caricamento_ = 0;
        consegna(passoRighe);
        return;
    }
    static const char* const titoli[3] = {"Emissione parcella", "Emissione nota credito",
                                          "Emissione parcella proforma"};
    setCaption(titoli[c.tipodoc >= 0 && c.tipodoc <= 2 ? c.tipodoc : 0]);
    // A proposal, one above the last number issued: after 41 both number and protocol show 42. The
    // counter itself is not changed here.
    Text2[0].setText(std::to_string(ultimo + 1));
    const forms::Date oggi = forms::Date::fromVb(vb::today(program_.install()));
    text3[1].setValue(oggi);
    text3[2].setValue(oggi);
    Text2[3].setText(std::to_string(ultimo + 1));
    Text2[11].setText("");
    Text2[12].setText("");
    rib.setValue(cliente.riba == 1 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    if (!program_.tabelle().ivaDifferita()) {
        // Hidden and cleared together, so that a tick left from an earlier document cannot remain
        // where the user has no way to see it.
        esig.setVisible(false);
        esig.setValue(forms::CheckBox::Unchecked);
    } else {
        esig.setVisible(true);
        esig.setValue(cliente.nondifferibile == "1" ? forms::CheckBox::Unchecked
                                                    : forms::CheckBox::Checked);
    }
    // Terms 1 .. 60 become indexes 0 .. 59. Any other value selects nothing, and termine() then
    // returns 0.
    Combo1.setListIndex(cliente.pagamento >= 1 && cliente.pagamento <= 60 ? cliente.pagamento - 1
                                                                          : -1);
    caricamento_ = 0;
    // `caricamento_` is already 0 here. The amounts are shared first, because calcrateemf then
    // blanks the amount of an instalment that has no due date.
    dividirate();
    calcrateemf();
    for (int i = 0; i < 4; ++i)
        if (!comeData(dsca[i].text()).valid())
            ddsca[i].setValue(oggi);
    Text2[0].setFocus();
}

// An issue date that is not valid is replaced by the working date for the calculation, without
// touching the control. An instalment for which the rule gives no date loses both its date and its
// amount.
void Ambempt::calcrateemf()
{
    const amb::archives::PaymentRule rule =
        amb::invoices::regolapagamento(program_.tabelle(), termine());
    const forms::Date emissione = text3[1].value();
    const vb::Date da = emissione.valid() ? emissione.toVb() : vb::today(program_.install());
    const auto date =
        amb::invoices::scadenze(da, rule, amb::invoices::spostamenti(program_.tabelle()));
    for (int i = 0; i < rateDocumento; ++i) {
        if (date[static_cast<size_t>(i)]) {
            dsca[i].setText(*date[static_cast<size_t>(i)]);
        } else {
            dsca[i].setText("");
            sca[i].setText("");
        }
    }
}

// Writes the amounts and leaves the dates alone; an instalment outside the term gets an empty box.
// vb::str puts a space before a number that is not negative, hence the trim.
void Ambempt::dividirate()
{
    const amb::archives::PaymentRule rule =
        amb::invoices::regolapagamento(program_.tabelle(), termine());
    const auto importi = amb::invoices::rate(program_.settings(), importodovuto_, rule);
    for (int i = 0; i < rateDocumento; ++i) {
        const auto& v = importi[static_cast<size_t>(i)];
        sca[i].setText(v ? vb::trim(vb::str(*v)) : std::string());
    }
}

// Stops at the first problem and moves the focus to the box concerned. Wrong dates are refused,
// while instalments that do not add up are put to the user, whose "Yes" lets the document go on.
bool Ambempt::controlli()
{
    if (!text3[1].value().valid()) {
        app().msgBox("La data del documento non è valida", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        text3[1].setFocus();
        return false;
    }
    if (!text3[2].value().valid()) {
        app().msgBox("La data di registrazione del documento non è valida",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        text3[2].setFocus();
        return false;
    }
    double somma = 0;
    for (int i = 0; i < rateDocumento; ++i) {
        const double importo = amb::archives::valvirgola(sca[i].text());
        somma += importo;
        // A due date is required just where there is an amount, so the boxes of unused instalments
        // may stay empty.
        if (importo != 0 && !comeData(dsca[i].text()).valid()) {
            app().msgBox("Una o più date di scadenza non sono valide",
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            dsca[i].setFocus();
            return false;
        }
    }
    const amb::printing::Settings& s = program_.settings();
    // Both sides are rounded in the same way before they are compared, because a sum of doubles
    // can miss the total by a tiny fraction: 0.1 + 0.2 is not exactly 0.3.
    if (amb::printing::arrotimporto(s, somma) != amb::printing::arrotimporto(s, importodovuto_))
        return app().msgBox("Il frazionamento in scadenze non coincide con il totale della "
                            "fattura. Continuare?",
                            MsgStyle::YesNo | MsgIcon::Question, "Attenzione") == MsgResult::Yes;
    return true;
}

// The flag and the step are written before the body window is shown, since showing it can activate
// it at once and it must find them ready.
void Ambempt::consegna(int16_t passo)
{
    program_.condivisi.attivato = 0;
    program_.condivisi.passo = passo;
    hide();
    program_.ambempx().show();
}

void Ambempt::comando_Click(int index)
{
    const bool proforma = program_.condivisi.tipodoc == tipoProforma;
    switch (index) {
    case headerAnnulla:
        consegna(passoAnnulla);
        break;
    case headerConferma:
        // A proforma is handed over without the checks on dates and instalments; so is a printout,
        // below, of whatever kind.
        if (proforma)
            consegna(passoProforma);
        else if (controlli())
            consegna(passoEmetti);
        break;
    case headerImposta:
        // Opens the printer dialog and stays in this window: no step is handed over and the
        // entries remain.
        CMDialog1.showPrinter();
        break;
    case headerStampa:
        consegna(proforma ? passoStampaProforma : passoStampa);
        break;
    case headerIndietro:
        consegna(passoRighe);
        break;
    default:
        break;
    }
}

} // namespace ambemp
