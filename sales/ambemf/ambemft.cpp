/*
 * Drives the last step of issuing an invoice or credit note: it proposes number, dates and
 * instalments, lets the person correct them, can write the electronic-invoice XML file, and hands
 * the chosen step back to the rows window. The shared state is the document in
 * program_.documento(), with the record datipa and the pending file guard filexml_ beside it.
 * Form_Load fills the lists, and Form_Activate fills the boxes once per visit, guarded by
 * attivazione, which consegna resets on the way out. The due amount is read back from the total
 * captions, so riepilogo must have run before the window is activated. A written XML file stays
 * provisional until tienifilexml keeps it or lasciafilexml takes it back.
 */
#include "sales/ambemf/ambemft.h"

#include "common/ambinc/date_boxes.h"
#include "common/archives/rows_file.h"
#include "common/docedit/window_behaviour.h"
#include "common/fatturapa/code_lists.h"
#include "common/fatturapa/fatturapa.h"
#include "common/fatturapa/invoice_input.h"
#include "common/fatturapa/sending_progressive.h"
#include "common/invoices/due_dates.h"
#include "common/invoices/invoice_store.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/types.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <algorithm>
#include <span>

namespace ambemf {

using amb::records::CounterSlot;
using forms::MsgDefault;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;
using R = amb::records::RecFatturaPA;

namespace {

constexpr const char* titolo = "Attenzione";
constexpr const char* titoloPA = "Fattura elettronica PA";

const char* const veicoli[] = {"Autovettura", "Caravan", "Altri veicoli", "Unità da diporto",
                               "Aeromobili"};
// The field of the electronic-invoice record each reference box writes through (index 1 ..
// 15), with the length the box accepts.
struct Riferimento
{
    amb::records::FieldAt campo;
    int lunghezza;
};
// The position in this table is the index of the Text4 box, so the order must match the boxes laid
// out in place(): 1 is the DDT, 2 to 4 the order, 5 to 7 the contract, 8 to 10 the convention, 11
// to 13 the receipt. Text4[7], for instance, writes commessaContratto and accepts 40 characters.
// Entry 0 only fills the slot, as the loops over the table start at 1.
const Riferimento riferimenti[16] = {
    {R::numeroDdt, 0},        {R::numeroDdt, 20},           {R::numeroOrdine, 20},
    {R::itemOrdine, 20},      {R::commessaOrdine, 40},      {R::numeroContratto, 20},
    {R::itemContratto, 20},   {R::commessaContratto, 40},   {R::numeroConvenzione, 20},
    {R::itemConvenzione, 20}, {R::commessaConvenzione, 40}, {R::numeroRicezione, 20},
    {R::itemRicezione, 20},   {R::commessaRicezione, 40},   {R::codiceCup, 15},
    {R::codiceCig, 15}};
// The reference dates dsca(6) .. dsca(10).
const amb::records::FieldAt dateRiferimento[5] = {R::dataDdt, R::dataOrdine, R::dataContratto,
                                                  R::dataConvenzione, R::dataRicezione};

// Clearing first keeps a second fill from doubling the entries.
template <class T> void fill(forms::ComboBox& c, const T& items)
{
    c.clear();
    for (const char* s : items)
        c.addItem(s);
}

// An entry that is not in the list leaves the present selection as it was, so a caller cannot tell
// from here whether the choice took effect.
void choose(forms::ComboBox& c, const std::string& item)
{
    const int at = c.findItem(item);
    if (at >= 0)
        c.setListIndex(at);
}

// The amount a person typed in a box, the Italian way or the plain way.
double valore(const std::string& text)
{
    return amb::archives::valvirgola(text);
}

bool dataValida(const std::string& text)
{
    return vb::Date::parse(vb::trim(text)).isValid();
}

int spunta(bool on)
{
    return on ? forms::CheckBox::Checked : forms::CheckBox::Unchecked;
}

} // namespace

// Sets the fixed look, places the controls and wires the events. Nothing here reads the document
// or a file: that waits for Form_Load and Form_Activate.
Ambemft::Ambemft(Program& program)
    : forms::Form(program.app(), "ambemft", {0, 0, 14910, 8550}, "Emissione fattura"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    xsfondo.setStretch(true);
    place();

    static const char* const commands[8] = {
        "Abbandona", "Conferma", "Imposta stampante", "Stampa copie", "Righe",
        "",          "",         "Crea file XML"};
    for (int i = 0; i < 8; ++i) {
        comando[i].setCaption(commands[i]);
        // Commands 5 and 6 have no caption and stay hidden, yet keep their places so that the
        // index of a button remains the command number that comando_Click switches on.
        comando[i].setVisible(i != 5 && i != 6);
    }
    ccomando[0].setCaption("Riepilogo fatturaPA");
    ccomando[1].setCaption("Riepilogo documento");
    forms::pressedLook(comando, 8010, 8030);
    Frame4.setVisible(false);
    numera.setVisible(false);
    combo[0].setVisible(false);
    Text4[0].setVisible(false);
    // Just these five boxes get a position in place(); the rest of the array stays out of sight.
    for (int i = 0; i < 13; ++i)
        Text2[i].setVisible(i == 0 || i == 3 || i == 4 || i == 11 || i == 12);
    // The number goes into the invoice's number field through the header's boxes: bound for
    // its length alone.
    (void)forms::bind<&amb::records::RecFattura::numero>(Text2[0]);
    text3[0].setVisible(false);
    // Instalments after the fourth have no row of their own. Their boxes are hidden but still hold
    // dates and amounts, which the sums, the checks and the XML file go on reading.
    for (int i = 4; i < dateScadenza; ++i) {
        dsca[i].setVisible(false);
        ddsca[i].setVisible(false);
        sca[i].setVisible(false);
    }
    ddsca[0].setVisible(true);
    // The limit comes from the same table that names the record field, so a box and its field are
    // changed together in one place.
    for (int i = 1; i <= 15; ++i)
        Text4[i].setMaxLength(riferimenti[i].lunghezza);
    for (int i = 0; i < 5; ++i)
        total[i].setAlignment(forms::Alignment::Right);
    for (int i = 1; i <= 7; ++i)
        combo[i].setStyle(forms::ComboBox::Style::DropDownList);
    for (int i = 0; i < 5; ++i)
        Combo8[i].setStyle(forms::ComboBox::Style::DropDownList);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Closing undoes things in a fixed order: the rows are asked about first, and only after that
    // answer is the unstored XML file taken back. Swapping the two would lose the file even when
    // the person decides to stay.
    QueryUnload = [this](bool& cancel, forms::UnloadMode) {
        // The close box drops the document: its rows are not let go unasked.
        cancel = !program_.ambemfx().lasciarighe(program_.documento().nome());
        if (cancel)
            return;
        lasciafilexml();
        program_.ambemf().show();
    };
    comando.Click = [this](int i) { comando_Click(i); };
    ccomando.Click = [this](int i) {
        if (i == 0) {
            program_.documento().riepilogopa = 1;
            mostrariepilogopa(true);
            Text4[1].setFocus();
        } else {
            mostrariepilogopa(false);
            Text2[0].setFocus();
        }
    };
    combo.Click = [this](int i) {
        // caricamento is 1 from Form_Load until Form_Activate has set up the boxes, so a selection
        // made while the form is being filled does not compute instalments from a half-prepared
        // document.
        if (i == 1 && caricamento == 0) {
            // Dates go first because calcrateemf blanks the amount of every instalment the new
            // terms do not have, while dividirate only writes amounts and never clears one. Going
            // from three instalments to one, the first call empties rows 2 and 3 and the second
            // puts the whole amount in row 1.
            calcrateemf();
            dividirate();
        }
    };
    text3.Change = [this](int i) {
        if (i == 1)
            dataEmissione_Change();
    };
    // Enter walks the header from the number to the registration date (text3[2]), then the issue
    // date (text3[1]), then the protocol number, where Text2_KeyPress swallows it.
    text3.KeyPress = [this](int i, int& k) {
        if (i == 2)
            amb::docedit::enterTo(text3[1], k);
        else if (i == 1)
            amb::docedit::enterTo(Text2[3], k);
    };
    Text2.KeyPress = [this](int i, int& k) { Text2_KeyPress(i, k); };
    dsca.KeyPress = [this](int i, int& k) { dsca_KeyPress(i, k); };
    dsca.Change = [this](int i) { dsca_Change(i); };
    dsca.GotFocus = [this](int i) { dsca_GotFocus(i); };
    dsca.LostFocus = [this](int i) { dsca_LostFocus(i); };
    // The picker writes into the text box only when its list closes. The opposite direction runs
    // through dsca_Change, so typing a date does not come back through the picker.
    ddsca.CloseUp = [this](int i) { ddsca_Change(i); };
    sca.KeyPress = [this](int i, int& k) {
        if (i <= 2)
            amb::docedit::enterTo(i == 2 ? quartariga.dueDateBox() : dsca[i + 1], k);
        else if (k == 13)
            k = 0;
    };
    // Amounts from index 3 on are shown together in the fourth row, which has to be refreshed
    // whichever of them changes.
    sca.Change = [this](int i) {
        if (i >= 3)
            quartariga.update();
    };
    pro.KeyPress = [this](int i, int& k) {
        if (i == 0)
            amb::docedit::enterTo(pro[1], k);
        else if (k == 13)
            k = 0;
    };
    Text4.KeyPress = [this](int i, int& k) { Text4_KeyPress(i, k); };
    // Keeps datipa in step with the boxes while the person types; scrivixmlpaemf copies them once
    // more before the file is made.
    Text4.Change = [this](int i) {
        if (i >= 1 && i <= 15)
            datipa.set(riferimenti[i].campo, Text4[i].text());
    };
}

// Puts each control in its frame with its rectangle. The positions carry meaning, since the row
// arithmetic below has to agree with the index arithmetic in dsca_KeyPress and Text4_KeyPress.
void Ambemft::place()
{
    // Captions: the label, its frame and its rectangle there.
    struct Caption
    {
        int index;
        forms::Frame* frame;
        forms::Rect rect;
        const char* text;
    };
    const Caption captions[] = {
        {0, &Frame1, {120, 330, 3300, 255}, "Numero del documento"},
        {1, &Frame1, {120, 690, 3300, 255}, "Data di registrazione"},
        {2, &Frame1, {120, 1050, 3300, 255}, "Data di emissione"},
        {3, &Frame1, {120, 1410, 3300, 255}, "Numero registro iva"},
        {4, &Frame1, {120, 1770, 3300, 255}, "Numero di protocollo personalizzato"},
        {45, &Frame1, {120, 2130, 3300, 255}, "Progressivo invio"},
        {5, &Frame2, {120, 330, 1650, 255}, "Tipo di pagamento"},
        {6, &Frame2, {1860, 1020, 1300, 240}, "Scadenza"},
        {7, &Frame2, {3600, 1020, 1300, 240}, "Importo"},
        {8, &Frame2, {120, 2880, 3960, 240}, "Totale imponibile"},
        {9, &Frame2, {120, 3130, 3960, 240}, "Totale imposta"},
        {10, &Frame2, {120, 3380, 3960, 240}, "Totale importi esenti / non imponibili"},
        {11, &Frame2, {120, 3630, 3960, 240}, "Importo complessivo del documento"},
        {12, &Frame2, {120, 3880, 3960, 240}, "Importo dovuto"},
        {13, &Frame2, {120, 4200, 1650, 255}, "Aliquota provvigione"},
        {14, &Frame2, {2640, 4200, 1650, 255}, "Importo provvigione"},
        {15, &Frame2, {120, 1320, 1650, 255}, "Rata 1"},
        {16, &Frame2, {120, 1680, 1650, 255}, "Rata 2"},
        {17, &Frame2, {120, 2040, 1650, 255}, "Rata 3"},
        {18, &Frame2, {120, 2400, 1650, 255}, "Rata 4"},
        {19, &Frame3, {120, 270, 7100, 240}, "Tipo di documento (voce di ricavo principale)"},
        {20, &Frame3, {120, 900, 7100, 240}, "Scorpora e attribusci l'importo alla diversa voce"},
        {21, &Frame3, {120, 1530, 7100, 240}, "Scorpora e attribusci l'importo alla diversa voce"},
        {22, &Frame4, {120, 330, 2400, 255}, "Tipo documento"},
        {23, &Frame4, {120, 690, 2400, 255}, "Condizioni pagamento"},
        {24, &Frame4, {120, 1050, 2400, 255}, "Modalità pagamento"},
        {25, &Frame4, {120, 1410, 2400, 255}, "Tipo ritenuta"},
        {26, &Frame4, {120, 1770, 2400, 255}, "Causale pagamanto"},
        {27, &Frame4, {120, 2040, 2400, 240}, "(come da modello 770S)"},
        {28, &Frame4, {120, 2430, 2400, 255}, "Vettore"},
        {29, &Frame4, {1440, 2820, 1860, 240}, "Numero"},
        {30, &Frame4, {3330, 2820, 1000, 240}, "Data"},
        {31, &Frame4, {4620, 2820, 1200, 240}, "Articolo"},
        {32, &Frame4, {5880, 2820, 1320, 240}, "Commessa"},
        {33, &Frame4, {120, 3120, 1260, 255}, "DDT"},
        {34, &Frame4, {120, 3480, 1260, 255}, "Ordine"},
        {35, &Frame4, {120, 3840, 1260, 255}, "Contratto"},
        {36, &Frame4, {120, 4200, 1260, 255}, "Convenzione"},
        {37, &Frame4, {120, 4560, 1260, 255}, "Ricezione"},
        {38, &Frame4, {120, 5010, 7100, 240}, "Codici progetto investimento pubblico / gara"},
        {39, &Frame4, {120, 5330, 1260, 255}, "Codice CUP"},
        {40, &Frame4, {3480, 5330, 1100, 255}, "Codice CIG"},
    };
    // All the labels are hidden first and only those listed in the table are shown again, so
    // indexes 41 to 44, which have no entry, stay invisible.
    for (int i = 0; i < 46; ++i)
        Label1[i].setVisible(false);
    for (const Caption& c : captions) {
        forms::Label& l = Label1[c.index];
        l.setContainer(c.frame);
        l.move(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        l.setCaption(c.text);
        l.setVisible(true);
    }
    auto at = [](forms::Control& c, forms::Frame& f, forms::Rect r) {
        c.setContainer(&f);
        c.move(r.left, r.top, r.width, r.height);
    };
    // The document's details.
    at(Text2[0], Frame1, {3540, 300, 1800, 315});
    at(text3[2], Frame1, {3540, 660, 1800, 315});
    at(text3[1], Frame1, {3540, 1020, 1800, 315});
    at(combo[5], Frame1, {3540, 1380, 1000, 315});
    at(Text2[3], Frame1, {3540, 1740, 1800, 315});
    at(Text2[4], Frame1, {3540, 2100, 1800, 315});
    static const char* const xx[5] = {
        "Riporta il documento nello spesometro", "Documento relativo a noleggi o leasing",
        "Documento con iva non esposta in fattura", "Autofattura", "Documento riepilogativo"};
    static constexpr int xxTop[5] = {2490, 2790, 3120, 3380, 3640};
    for (int i = 0; i < 5; ++i) {
        at(xxiva[i], Frame1, {120, xxTop[i], i == 1 ? 3900 : 6960, 240});
        xxiva[i].setCaption(xx[i]);
    }
    at(combo[7], Frame1, {4140, 2760, 2940, 315});
    // The document's summary: payment, instalments, totals, commission.
    at(combo[1], Frame2, {1860, 300, 5340, 315});
    for (int i = 0; i < dateScadenza; ++i) {
        // Rows are 360 apart and stop at the fourth: index 0 sits at 1290, index 2 at 2010, and
        // indexes 3, 4 and 5 all land on 2370, under the combined row.
        const int top = 1290 + (i < 4 ? i : 3) * 360;
        at(dsca[i], Frame2, {1860, top, 1300, 315});
        at(ddsca[i], Frame2, {3180, top, 300, 315});
        at(sca[i], Frame2, {3600, top, 1300, 315});
    }
    quartariga.place();
    at(pro[0], Frame2, {1860, 4170, 700, 315});
    at(pro[1], Frame2, {4350, 4170, 1300, 315});
    at(ccomando[0], Frame2, {5880, 4140, 1320, 375});
    // The simplified accounting.
    at(combo[2], Frame3, {120, 510, 7100, 315});
    at(combo[3], Frame3, {120, 1140, 5500, 315});
    at(Text2[11], Frame3, {5760, 1140, 1440, 315});
    at(combo[4], Frame3, {120, 1770, 5500, 315});
    at(Text2[12], Frame3, {5760, 1770, 1440, 315});
    // The electronic-invoice summary.
    static constexpr int codici[5] = {0, 3, 4, 2, 1}; // Combo8 index by row
    for (int r = 0; r < 5; ++r)
        at(Combo8[codici[r]], Frame4, {2580, 300 + r * 360, 4620, 315});
    at(combo[6], Frame4, {2580, 2400, 4620, 315});
    for (int r = 0; r < 5; ++r) {
        const int top = 3090 + r * 360;
        // Each reference after the DDT takes three boxes in a row: number, item and commessa. For
        // the contract, r is 2, so the number is Text4[5] and the other two are Text4[6] and
        // Text4[7]. The DDT has a number only, which is why r equal to 0 is handled apart.
        const int numero = r == 0 ? 1 : 3 * r - 1; // Text4 of the number: 1, 2, 5, 8, 11
        at(Text4[numero], Frame4, {1440, top, 1860, 315});
        at(dsca[primaDataRiferimento + r], Frame4, {3330, top, 1000, 315});
        at(ddsca[primaDataRiferimento + r], Frame4, {4340, top, 260, 315});
        if (r > 0) {
            at(Text4[numero + 1], Frame4, {4620, top, 1200, 315});
            at(Text4[numero + 2], Frame4, {5880, top, 1320, 315});
        }
    }
    at(Text4[14], Frame4, {1440, 5300, 1860, 315});
    at(Text4[15], Frame4, {4620, 5300, 2580, 315});
    at(ccomando[1], Frame4, {5880, 6360, 1320, 375});
}

void Ambemft::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width(), height());
    for (int i = 0; i < 5; ++i)
        total[i].setCaption("0 ");
    // Raised before the lists are filled, so that the Click handler of the payment terms stays
    // idle until Form_Activate lowers it.
    caricamento = 1;
    caricacodicipaemf();
}

// Fills the choice lists and starts datipa from the company's electronic-invoice settings. The
// lists of terms, revenue types and carriers begin with code 1 at position 0, so elsewhere a code
// is the list index plus one.
void Ambemft::caricacodicipaemf()
{
    // The code tables are the company's, read once by the program's start (CodeTables).
    const amb::archives::CodeTables& t = program_.tabelle();
    combo[5].clear();
    for (int i = 1; i <= 10; ++i)
        combo[5].addItem(std::to_string(i));
    combo[1].clear();
    for (int p = 1; p <= 60; ++p)
        combo[1].addItem(t.paymentTerm(p).descrizione);
    for (int c = 2; c <= 4; ++c) {
        combo[c].clear();
        for (int v = 1; v <= 100; ++v)
            combo[c].addItem(t.revenueType(v));
    }
    fill(combo[7], veicoli);
    vb::Err err;
    const std::string fpa = program_.companyFile("ambrelo.fpa");
    const std::optional<R> letto = amb::fatturapa::leggifpa(err, fpa);
    // Settings there but unreadable give neither the VAT register nor the numbering to
    // propose: the window says the file and issues nothing until it can be read.
    erroreFpa_ = err ? forms::fileErrorText(err, fpa) : std::string();
    // datipa serves both as the settings and as the record of the invoice being made: the
    // document's fields are later written over this copy, in memory.
    datipa = letto ? *letto : R{};
    if (!letto)
        datipa.set(R::marca, " 0");
    combo[6].clear();
    for (int v = 1; v <= 40; ++v)
        combo[6].addItem(t.carrierName(v));
    fill(Combo8[0], amb::fatturapa::tipiDocumento);
    fill(Combo8[1], amb::fatturapa::causaliRitenuta);
    fill(Combo8[2], amb::fatturapa::tipiRitenuta);
    fill(Combo8[3], amb::fatturapa::condizioniPagamento);
    fill(Combo8[4], amb::fatturapa::modalitaPagamento);
}

// Changes the proposed number and carries the protocol number along only while the two boxes still
// agree. With 12 in both, a new 15 goes into both; if the person had typed 12/A as protocol
// number, that stays.
void Ambemft::proponinumero(long numero)
{
    // The comparison has to come before Text2[0] is overwritten, or the two would no longer match
    // and the protocol number would be left behind.
    if (vb::trim(Text2[3].text()) == vb::trim(Text2[0].text()))
        Text2[3].setText(std::to_string(numero));
    Text2[0].setText(std::to_string(numero));
}

void Ambemft::Form_Activate()
{
    Composizione& doc = program_.documento();
    // The window can become active again while the same document is on it, and filling it a second
    // time would wipe what the person typed. The flag lets the code below run once, until consegna
    // sets it back to 0.
    if (doc.attivazione != 0)
        return;
    doc.attivazione = 1;
    app().doEvents();
    const amb::printing::Settings& s = program_.settings();
    IssueFiles& f = program_.files();
    // Every list gets a first entry selected before the document's own choices are applied, so a
    // choice that is not made below still leaves a valid selection.
    for (int i = 1; i <= 5; ++i)
        if (combo[i].listCount() > 0)
            combo[i].setListIndex(0);
    total[3].setCaption(amb::printing::formimporto(s, amb::printing::valnum(total[3].caption())) +
                        " ");
    // The amount to be split into instalments is the one shown in the caption, so the instalments
    // are compared with the figure the person sees. Formatting it again right after does not
    // change what was read.
    importodovuto = amb::printing::valnum(total[4].caption());
    total[4].setCaption(amb::printing::formimporto(s, importodovuto) + " ");
    // The counts the numbers proposed stand on: one that cannot be read is said naming its file
    // and no number is proposed from an empty slot; the rows come back.
    if (f.tot.read(CounterSlot::FattureEmesse, contatori[7]) == vb::ReadStatus::Failed ||
        f.tot.read(CounterSlot::FatturaPA, contatori[5]) == vb::ReadStatus::Failed) {
        forms::showFileError(app(), f.tot.err(), f.tot.path());
        f.tot.err().clear();
        consegna(static_cast<int>(Passo::Righe));
        return;
    }
    // A customer that cannot be read is said naming its file: no document is finished, printed
    // or made into an electronic invoice for an empty one; the rows come back.
    if (!forms::readRecord(app(), f.cli, doc.numcliente, cliente)) {
        // Returning through consegna also resets attivazione, so the next time the window opens
        // these reads are tried again.
        consegna(static_cast<int>(Passo::Righe));
        return;
    }

    if (doc.tipodocumento == tipoNotaCredito)
        setCaption("Emissione nota credito");
    else
        setCaption("Emissione fattura");
    if (doc.fatturaPA())
        setCaption("Emissione fatturaPA");
    comando[comandoFatturaPA].setVisible(doc.fatturaPA());
    ccomando[0].setVisible(doc.fatturaPA());
    Text2[4].setVisible(doc.fatturaPA());
    Label1[45].setVisible(doc.fatturaPA());
    mostrariepilogopa(false);

    // The electronic-invoice choices are proposed only when the document has neither a progressive
    // nor a file. On a return with one of them, the boxes keep what was chosen for it.
    const bool nuovaPA = doc.progressivopa == 0 && doc.progressivoxml == 0;
    if (nuovaPA) {
        // A proposal: the progressive is taken for good as the file is made.
        Text2[4].setText(std::to_string(amb::fatturapa::ultimoprogressivo(contatori[5], datipa) + 1));
        choose(Combo8[0], amb::fatturapa::tipodocumentoproposto(doc.tipodocumento));
        art73.setValue(forms::CheckBox::Unchecked);
        // The stored register is used directly as the list position, so a value of 0 selects the
        // first entry, shown as 1.
        combo[5].setListIndex(static_cast<int>(vb::val(datipa.get(R::registroIva))));
        combo[6].setListIndex(program_.ambemf().Combo3.listIndex());
        Combo8[1].setListIndex(0);
        Combo8[2].setListIndex(0);
    } else {
        combo[5].setListIndex(0);
    }

    // Electronic invoices numbered apart take their number from slot 5.
    const bool separata = amb::fatturapa::numerazioneSeparata(datipa) && doc.fatturaPA();
    // The proposal is one more than the last number of the chosen counter: with 7 as the last
    // number in slot 5 and separate numbering, 8 is proposed. Nothing is reserved here.
    const int numero = (separata ? contatori[5] : contatori[7]).lastNumber + 1;
    Text2[0].setText(std::to_string(numero));
    Text2[3].setText(std::to_string(numero));
    numera.setValue(spunta(separata));

    const forms::Date oggi = forms::Date::fromVb(vb::today(program_.install()));
    text3[1].setValue(oggi);
    text3[2].setValue(oggi);
    Text2[11].setText("");
    Text2[12].setText("");
    rib.setValue(spunta(cliente.riba == 1));
    const bool differita = program_.tabelle().ivaDifferita();
    esig.setEnabled(differita);
    // The box is ticked only where the company uses deferred VAT and the customer is not marked 1
    // in nondifferibile. Without deferred VAT it is both disabled and unticked, so a leftover tick
    // cannot reach the file.
    esig.setValue(spunta(differita && cliente.nondifferibile != "1"));
    // Payment codes start at 1 and list positions at 0. A customer without a code gives -1, that
    // is no selection, the case allowed for below when the payment mode is proposed.
    combo[1].setListIndex(cliente.pagamento - 1);
    caricamento = 0;
    // Called directly because the Click handler was held back while caricamento was set.
    // calcrateemf comes last, so amounts left in rows without a due date are blanked before the
    // second instalment is tested below.
    dividirate();
    calcrateemf();

    if (nuovaPA) {
        choose(Combo8[3],
               valore(sca[1].text()) != 0 ? "TP01 Pagamento a rate" : "TP02 Pagamento completo");
        // No payment mode chosen: no type digit, a cheque.
        const int modo = combo[1].listIndex() + 1;
        const char tipo =
            modo >= 1 ? amb::invoices::regolapagamento(program_.tabelle(), modo).tipoCarattere
                      : ' ';
        const char* mezzo = tipo == '0'   ? "MP12 RIBA"
                            : tipo == '1' ? "MP05 Bonifico"
                            : tipo == '2' ? "MP01 Contanti"
                            : tipo == '3' ? "MP09 RID"
                                          : "MP02 Assegno";
        choose(Combo8[4], mezzo);
    }
    // Covers instalment and reference dates alike. Only the picker is set to today, giving it a
    // sensible starting point; the text box stays empty, so no date is stored that the person did
    // not choose.
    for (int i = 0; i < 11; ++i)
        if (!dataValida(dsca[i].text()))
            ddsca[i].setValue(oggi);
    Text2[0].setFocus();
    // The answer is not needed here, as the window may stay open for consultation. conferma and
    // scrivixmlpaemf ask again and stop on true.
    impostazioniIllegibili();
}

bool Ambemft::impostazioniIllegibili()
{
    if (erroreFpa_.empty())
        return false;
    app().msgBox(erroreFpa_, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    return true;
}

// Empties the reference boxes so that one document's order or contract data do not pass to the
// next, and takes back an XML file that was never kept. The instalment dates, below
// primaDataRiferimento, are left to calcrateemf.
void Ambemft::svuotariepilogo()
{
    lasciafilexml();
    for (int i = 1; i <= 15; ++i)
        Text4[i].setText("");
    for (int i = primaDataRiferimento; i < 11; ++i)
        dsca[i].setText("");
}

void Ambemft::nuovodocumento(const amb::records::RecCliente& c)
{
    // Only an explicit 0 on the customer leaves the box unticked; a blank field counts as yes.
    xxiva[0].setValue(spunta(c.spesometro != "0"));
    for (int i = 1; i <= 4; ++i)
        xxiva[i].setValue(forms::CheckBox::Unchecked);
    if (combo[7].listCount() > 0)
        combo[7].setListIndex(0);
}

// The five values go into the captions in the order of labels 8 to 12. The last one, the amount
// due, is more than display: Form_Activate parses it back into importodovuto.
void Ambemft::riepilogo(double imponibile, double imposta, double esente, double totale,
                        double dovuto)
{
    const amb::printing::Settings& s = program_.settings();
    const double values[5] = {imponibile, imposta, esente, totale, dovuto};
    for (int i = 0; i < 5; ++i)
        total[i].setCaption(amb::printing::formimporto(s, values[i]) + " ");
}

// The rate is shown as it was given, trimmed, while the amount is computed from its numeric value,
// so a rate written with a comma works as well.
void Ambemft::provvigione(const std::string& aliquota, double base)
{
    const std::string rate = vb::trim(aliquota);
    pro[0].setText(rate);
    pro[1].setText(
        vb::trim(vb::str(amb::printing::calcperc(program_.settings(), base, valore(rate)))));
}

// The list was filled from payment term 1 onwards, so position 0 stands for term 1.
amb::archives::PaymentRule Ambemft::regolascelta() const
{
    return amb::invoices::regolapagamento(program_.tabelle(), combo[1].listIndex() + 1);
}

// Rewrites all the due dates from the issue date and the chosen terms, replacing any date typed by
// hand. With no valid issue date it counts from today.
void Ambemft::calcrateemf()
{
    // All six instalments are computed and stored; the fourth row shows the later ones added
    // into it (quartariga).
    vb::Date base = vb::Date::parse(vb::trim(text3[1].text()));
    if (!base.isValid())
        base = vb::today(program_.install());
    const auto date = amb::invoices::scadenze(base, regolascelta(),
                                              amb::invoices::spostamenti(program_.tabelle()));
    for (int i = 0; i < dateScadenza; ++i) {
        const auto& d = date[static_cast<size_t>(i)];
        dsca[i].setText(d ? *d : std::string());
        // An instalment the terms do not provide loses its amount together with its date;
        // otherwise an old amount would still enter the sum that conferma checks.
        if (!d)
            sca[i].setText("");
    }
}

// Writes only the amounts the rule yields and leaves the other boxes alone; emptying those is the
// work of calcrateemf.
void Ambemft::dividirate()
{
    const auto rate = amb::invoices::rate(program_.settings(), importodovuto, regolascelta());
    for (int i = 0; i < dateScadenza; ++i)
        if (const auto& r = rate[static_cast<size_t>(i)])
            sca[i].setText(vb::trim(vb::str(*r)));
}

void Ambemft::dataEmissione_Change()
{
    // A date still being typed is usually not valid yet. Without this test calcrateemf would fall
    // back to today, and the due dates would jump about at each keystroke.
    if (dataValida(text3[1].text()))
        calcrateemf();
}

// Runs for typed and computed dates alike and carries a valid one to the picker. An unfinished or
// empty text leaves the picker where it was.
void Ambemft::dsca_Change(int i)
{
    if (i >= 3 && i < dateScadenza)
        quartariga.update();
    const vb::Date d = vb::Date::parse(vb::trim(dsca[i].text()));
    if (d.isValid())
        ddsca[i].setValue(forms::Date::fromVb(d));
}

void Ambemft::ddsca_Change(int i)
{
    dsca[i].setText(ddsca[i].text());
}

void Ambemft::dsca_GotFocus(int i)
{
    const vb::Date d = vb::Date::parse(vb::trim(dsca[i].text()));
    // Entering the box rewrites a recognised date in the standard format; text that is not a date
    // is left for the person to correct.
    if (d.isValid())
        dsca[i].setText(d.format());
}

void Ambemft::dsca_LostFocus(int i)
{
    amb::ambinc::lasciadata(dsca[i]);
}

// Key 13 is Enter. Setting it to 0 swallows it in the boxes that have no next field.
void Ambemft::Text2_KeyPress(int i, int& keyAscii)
{
    if (i == 0)
        amb::docedit::enterTo(text3[2], keyAscii);
    else if (keyAscii == 13)
        keyAscii = 0;
}

void Ambemft::dsca_KeyPress(int i, int& keyAscii)
{
    // The box that follows each reference date: the DDT's date, dsca[6], leads to the order number
    // in Text4[2], having no item of its own; the contract's date, dsca[8], leads to its item in
    // Text4[6].
    static constexpr int dopoRiferimento[5] = {2, 3, 6, 9, 12};
    if (i < dateScadenza)
        amb::docedit::enterTo(sca[i], keyAscii);
    else
        amb::docedit::enterTo(Text4[dopoRiferimento[i - primaDataRiferimento]], keyAscii);
}

void Ambemft::Text4_KeyPress(int i, int& keyAscii)
{
    switch (i) {
    case 1:
    case 2:
    case 5:
    case 8:
    case 11: {
        // Turns the index of a number box into its row: 2 gives 3 / 3 = 1, the order; 11 gives 12
        // / 3 = 4, the receipt. Box 1 would give 0 by the same division, but is spelled out
        // because it lies outside the step of three.
        const int r = i == 1 ? 0 : (i + 1) / 3;
        amb::docedit::enterTo(dsca[primaDataRiferimento + r], keyAscii);
        break;
    }
    default:
        // Items and commesse move on by one, so Text4[4], the order's commessa, leads to the
        // contract number in Text4[5]. Box 15 is the last and swallows Enter.
        if (i < 15)
            amb::docedit::enterTo(Text4[i + 1], keyAscii);
        else if (keyAscii == 13)
            keyAscii = 0;
    }
}

// Built afresh from the boxes on each call, so the summary and the file both see the instalments
// as they are now, corrections included.
std::vector<amb::fatturapa::RataPa> Ambemft::ratepa() const
{
    const auto rate = amb::invoices::ratescatole(sca, dsca);
    return {rate.begin(), rate.end()};
}

// Frame4 shares the window with Frame2 and Frame3, so one side is hidden whenever the other is
// shown.
void Ambemft::mostrariepilogopa(bool show)
{
    // The summary shows the payment terms the file will carry for the instalments as they
    // stand, as the file's writing chooses them.
    if (show)
        choose(Combo8[3], amb::fatturapa::vocecondizioni(Combo8[3].text(), ratepa()));
    Frame4.setVisible(show);
    Frame2.setVisible(!show);
    Frame3.setVisible(!show);
}

// Only giving up takes the XML file back here. Going to the rows or printing copies leaves it
// pending, so it still belongs to the document on return.
void Ambemft::comando_Click(int index)
{
    switch (index) {
    case comandoAbbandona:
        lasciafilexml();
        consegna(static_cast<int>(Passo::Abbandona));
        break;
    case comandoEmetti:
        conferma();
        break;
    case comandoStampante:
        CMDialog1.showPrinter();
        break;
    case comandoRistampa:
        consegna(static_cast<int>(Passo::Ristampa));
        break;
    case comandoRighe:
        consegna(static_cast<int>(Passo::Righe));
        break;
    case comandoFatturaPA:
        // riepilogopa becomes 1 when the summary is opened, not when it is filled in, so this
        // question is for someone who never looked at it.
        if (program_.documento().riepilogopa == 0 &&
            app().msgBox("Il quadro relativo al riepilogo dati fatturaPA non è ancora stato "
                         "compilato: creare ugualmente il file XML?",
                         MsgStyle::YesNo | MsgIcon::Question, titolo) != MsgResult::Yes)
            return;
        scrivixmlpaemf();
        break;
    default:
        break;
    }
}

// Runs the checks one after another, and the first one that fails or is refused leaves the window
// open. Nothing is stored here: once all are passed, the step Emetti is handed over through
// consegna.
void Ambemft::conferma()
{
    if (impostazioniIllegibili())
        return;
    Composizione& doc = program_.documento();
    // A file written for another number no longer describes the document.
    if (doc.progressivoxml > 0 && vb::trim(datipa.get(R::numeroDocumento)) !=
                                      vb::trim(vb::left(vb::trim(Text2[0].text()), 20)))
        lasciafilexml();
    if (doc.progressivopa == 0 && doc.progressivoxml == 0 &&
        app().msgBox("La fatturaPA non è stata creata: memorizzare il documento senza generare "
                     "il file XML?",
                     MsgStyle::YesNo | MsgIcon::Question, titolo) != MsgResult::Yes)
        return;
    auto errore = [this](const char* text, forms::Control& focus) {
        app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, titolo);
        focus.setFocus();
    };
    if (!dataValida(text3[1].text()))
        return errore("La data del documento non è valida", text3[1]);
    if (!dataValida(text3[2].text()))
        return errore("La data di registrazione del documento non è valida", text3[2]);
    double somma = 0;
    for (int i = 0; i < dateScadenza; ++i) {
        const double importo = valore(sca[i].text());
        // An instalment with no amount may lack a date; one with an amount may not. The focus goes
        // to the first date at fault.
        if (importo != 0 && !dataValida(dsca[i].text()))
            return errore("Una o più date di scadenza non sono valide", dsca[i]);
        somma += importo;
    }
    const amb::printing::Settings& s = program_.settings();
    // The person who let the XML file carry these instalments already answered for them.
    const bool accettate = doc.progressivoxml > 0 && !rateAccettate_.empty() &&
                           rateAccettate_ == rateEDovuto();
    // Both sides are rounded before being compared, because adding decimal amounts in binary can
    // leave a tiny remainder: 33.33 + 33.33 + 33.34 must count as 100.
    if (amb::printing::arrotimporto(s, somma) != amb::printing::arrotimporto(s, importodovuto) &&
        !accettate &&
        app().msgBox("Il frazionamento in scadenze non coincide con il totale della fattura. "
                     "Continuare?",
                     MsgStyle::YesNo | MsgIcon::Question, titolo) != MsgResult::Yes)
        return;
    // The numbering follows the dates: a document dated before one already in its register
    // is stored only when the person says so.
    IssueFiles& f = program_.files();
    const vb::Date data = vb::Date::parse(vb::trim(text3[1].text()));
    bool illeggibile = false;
    const auto successiva = amb::invoices::dataSuccessiva(
        f.fte, f.tot.read(CounterSlot::FattureEmesse).count, std::max(0, combo[5].listIndex()),
        data, illeggibile, &doc.emesse);
    // The invoices that cannot be read may hold a later date: said, nothing is issued.
    if (illeggibile)
        return forms::showArchiveError(app(), f.fte);
    if (successiva &&
        app().msgBox(amb::invoices::domandaDataPrecedente(data, *successiva),
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes) {
        text3[1].setFocus();
        return;
    }
    // Keeps the later date the person agreed to go before, or nothing when no later one was found,
    // so the document carries the outcome of this check with it.
    doc.dataAccettata = successiva;
    consegna(static_cast<int>(Passo::Emetti));
}

// The single way back to the rows window. The step is recorded before that window is shown, so it
// never appears with the previous one still set.
void Ambemft::consegna(int passo)
{
    Composizione& doc = program_.documento();
    doc.attivazione = 0;
    doc.passoemissione = static_cast<Passo>(passo);
    hide();
    program_.ambemfx().show();
}

// Copies the rows from the grid of the other window, so corrections made there are picked up each
// time a file is made.
void Ambemft::caricarighepa()
{
    const forms::FlexGrid& g = program_.ambemfx().elenco2;
    // Rows are counted from 1 like the grid's, where row 0 is not a document row; slot 0 of the
    // vector exists only to keep the two indexes equal.
    righepa.resize(righeDocumento + 1);
    // Text without a number, or a number that does not fit, becomes 0 instead of stopping the
    // copy.
    auto intero = [](const std::string& t) {
        return static_cast<int16_t>(vb::cint(vb::val(t)).value_or(0));
    };
    // Padding first and cutting afterwards gives exactly the width asked for: a code of 4
    // characters gets 11 spaces to reach 15, and one of 20 loses its last 5.
    auto testo = [](const std::string& t, long width) {
        return vb::left(vb::padRight(t, width), width);
    };
    for (int r = 1; r <= righeDocumento && r < g.rows(); ++r) {
        amb::docedit::RigaDoc& l = righepa[static_cast<size_t>(r)];
        l.numart = intero(g.textMatrix(r, 0));
        l.codice = testo(g.textMatrix(r, 1), 15);
        l.descrizione = testo(g.textMatrix(r, 2), 60);
        l.um = testo(g.textMatrix(r, 3), 2);
        l.sconto1 = intero(g.textMatrix(r, 4));
        l.sconto2 = intero(g.textMatrix(r, 5));
        l.iva = intero(g.textMatrix(r, 6));
        l.quantita = vb::val(g.textMatrix(r, 7));
        l.prezzo = vb::val(g.textMatrix(r, 8));
        l.peso = vb::val(g.textMatrix(r, 9));
        l.evaso = vb::val(g.textMatrix(r, 10));
    }
}

// Needs the rows already loaded by caricarighepa. The resize only guarantees that the span below,
// which skips slot 0, has memory behind it.
void Ambemft::totaliivapa()
{
    righepa.resize(righeDocumento + 1);
    const std::span<const amb::docedit::RigaDoc> rows(righepa.data() + 1, righeDocumento);
    riepilogoiva = amb::docedit::totalirighe(
        rows, program_.documento().aliquote,
        program_.ambemfx().scorporo.value() == forms::CheckBox::Checked, program_.settings());
}

void Ambemft::puliscifpaemf()
{
    // Blanks 512 bytes, positions 709 to 1220 counted from 0, and puts back as many spaces, so the
    // fields that follow do not shift.
    datipa.bytes.replace(709, 1221 - 709, std::string(1221 - 709, ' '));
}

// Gathers rows, totals, header and choices, has the file written under a progressive, and then
// records which file and number belong to the document. State changes only after a successful run;
// a refusal or an abandoned question leaves an earlier file in force.
void Ambemft::scrivixmlpaemf()
{
    if (impostazioniIllegibili())
        return;
    Composizione& doc = program_.documento();
    const amb::fatturapa::ProgressivoDigitato digitato =
        amb::fatturapa::progressivodigitato(Text2[4].text());
    if (!digitato.rifiuto.empty()) {
        app().msgBox(digitato.rifiuto, MsgStyle::OkOnly | MsgIcon::Critical, titoloPA);
        Text2[4].setFocus();
        return;
    }
    caricarighepa();
    totaliivapa();
    R& d = datipa;
    // The file wants only the code, which is the first four characters of the list entry; the rest
    // is a description for the person.
    d.set(R::tipoDocumento, vb::left(Combo8[0].text(), 4));
    d.set(R::dataDocumento, text3[1].text());
    d.set(R::numeroDocumento, vb::trim(Text2[0].text()));
    d.set(R::codiceDestinatario, cliente.codiceufficio);
    // Copied again from the boxes even though Text4.Change already does so, because datipa is
    // loaded anew from the settings whenever the lists are filled.
    for (int i = 1; i <= 15; ++i)
        d.set(riferimenti[i].campo, Text4[i].text());
    for (int r = 0; r < 5; ++r)
        d.set(dateRiferimento[r], dsca[primaDataRiferimento + r].text());
    amb::fatturapa::FatturaPa invoice{
        std::span<const amb::docedit::RigaDoc>(righepa.data() + 1, righeDocumento),
        program_.ambemfx().scorporo.value() == forms::CheckBox::Checked,
        ratepa()};
    // The fields are filled by position, and the withholding type, Combo8[2], comes before the
    // reason, Combo8[1]. The carrier is passed as a code, so no selection becomes 0.
    const amb::fatturapa::SceltePa scelte{Combo8[0].text(),
                                          Combo8[2].text(),
                                          Combo8[1].text(),
                                          Combo8[3].text(),
                                          Combo8[4].text(),
                                          art73.value() == forms::CheckBox::Checked,
                                          esig.value() == forms::CheckBox::Checked,
                                          combo[6].listIndex() + 1};
    // The payment terms shown are those the file carries.
    choose(Combo8[3], amb::fatturapa::vocecondizioni(Combo8[3].text(), invoice.rate));

    // The progressive is taken for good under slot 5's lock as the file is made, whatever
    // program gave the ones before: the one typed when no file carries it yet, or the one this
    // document took for a file made before; otherwise nothing is made and the next free one is
    // proposed. What the file replaces is kept until the document is stored; a run that writes
    // the file again under the same name keeps what the first run found there. A question on the
    // instalments is asked with the lock let go, and the whole taken again on Yes.
    auto guard = std::make_unique<amb::archives::WriteGuard>();
    // Declared outside the callback because the path and the message it produces are needed once
    // the progressive has been settled.
    amb::fatturapa::EsitoPa esito;
    const amb::fatturapa::FileConProgressivo fatto = amb::fatturapa::creaconprogressivo(
        program_.files().tot, program_.companyFile("ambrelo.fpa"),
        {digitato.progressivo, doc.progressivopreso},
        [&](int progressivo, const R&, const amb::fatturapa::ConfermaPa& conferma) {
            // The number goes into the record inside the callback, since only there is it known
            // which of the candidates was accepted.
            d.set(R::progressivoInvio, std::to_string(progressivo));
            const amb::fatturapa::DocumentoPa pa = amb::fatturapa::preparafatturapa(
                d, d, cliente, invoice, scelte, program_.tabelle(), program_.settings());
            esito = amb::fatturapa::scrivixmlpa(program_.install(), program_.settings(), pa,
                                                guard.get(), conferma);
            return esito.ok;
        },
        [&](const std::string& domanda) {
            return app().msgBox(domanda, MsgStyle::YesNo | MsgIcon::Question | MsgDefault::Button2,
                                titoloPA) == MsgResult::Yes;
        });
    if (fatto.abbandonato)
        return;
    const amb::fatturapa::ProgressivoInvio& preso = fatto.preso;
    if (preso.esito == amb::fatturapa::EsitoProgressivo::Preso) {
        // On a second run under the same name, filexml_ already remembers what was there before
        // the first. The new guard knows only the file of the first run, so it is committed and
        // dropped; keeping it instead would make a later rollback bring back that unstored file.
        if (filexml_ && percorsoxml_ == esito.path) {
            guard->commit();
        } else {
            // The file of an earlier run is let go first: that clears what it answered for.
            lasciafilexml();
            filexml_ = std::move(guard);
            percorsoxml_ = esito.path;
        }
        rateAccettate_ = fatto.confermato ? rateEDovuto() : std::string();
        doc.progressivoxml = static_cast<int16_t>(preso.progressivo);
        // progressivoxml tells that a file is pending and returns to 0 when it is let go;
        // progressivopreso is left alone by lasciafilexml, so a later run can offer the same
        // number again instead of using up another.
        doc.progressivopreso = static_cast<int16_t>(preso.progressivo);
        Text2[4].setText(std::to_string(preso.progressivo));
        app().msgBox(esito.message, MsgStyle::OkOnly | MsgIcon::Information, titoloPA);
        return;
    }
    // The box receives the next free number before the message appears, and the focus follows
    // after it, so the person can accept the proposal by asking for the file again.
    if (preso.esito == amb::fatturapa::EsitoProgressivo::Usato)
        Text2[4].setText(std::to_string(preso.progressivo));
    const std::string rifiuto = preso.rifiuto("il file XML non è stato creato");
    // An empty message: the file refused it, and says why (or the person chose not to write it).
    const std::string detto = rifiuto.empty() ? esito.message : rifiuto;
    if (!detto.empty())
        app().msgBox(detto, MsgStyle::OkOnly | MsgIcon::Critical, titoloPA);
    if (preso.esito == amb::fatturapa::EsitoProgressivo::Usato)
        Text2[4].setFocus();
}

// Builds a text that changes with any instalment amount, date or the amount due, and is compared
// only for equality. A due amount of 100 with 60 in the first row begins with 100, then 60 and its
// date, separated by bars; empty rows still add their bars, so moving an amount to another row is
// noticed too.
std::string Ambemft::rateEDovuto() const
{
    std::string r = vb::str(importodovuto);
    for (int i = 0; i < dateScadenza; ++i)
        r += "|" + vb::trim(sca[i].text()) + "|" + vb::trim(dsca[i].text());
    return r;
}

// Takes back the file that was not stored, restoring through the guard what it had replaced. It
// may be called at any time: with nothing pending it just clears the accepted instalments and the
// progressive.
void Ambemft::lasciafilexml()
{
    rateAccettate_.clear();
    program_.documento().progressivoxml = 0;
    if (!filexml_)
        return;
    // The result is kept in a variable because the guard is destroyed before the message. An empty
    // text means that everything was put back.
    const std::string failed = filexml_->rollback();
    filexml_.reset();
    percorsoxml_.clear();
    if (!failed.empty())
        app().msgBox("Il file XML " + failed + " della fattura non memorizzata non è stato tolto",
                     MsgStyle::OkOnly | MsgIcon::Critical, titoloPA);
}

// The counterpart of lasciafilexml: the commit makes the file permanent, so the guard must not be
// rolled back afterwards. Clearing the same fields lets the next document start with no file of
// its own.
void Ambemft::tienifilexml()
{
    if (filexml_)
        filexml_->commit();
    filexml_.reset();
    percorsoxml_.clear();
    rateAccettate_.clear();
    program_.documento().progressivoxml = 0;
}

} // namespace ambemf
