/*
 * Builds the header window of a document and keeps its counterparty, boxes and calendars in step.
 * The browse bar, a name search and a list pick set an index position, from which mostracliente
 * finds the record number, reads the record and fills Text2. While caricamento_ is not 0, moves of
 * the bar and choices of a carrier made by the code itself do not run the work a person's action
 * would. Two TypedWork members keep a baseline of the boxes, so each path that fills them must end
 * by taking it afresh. The free functions at the end copy the boxes to an order, back from it, and
 * to a printout.
 */
#include "common/docheader/doc_header.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_boxes.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <algorithm>

namespace amb::docheader {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// Top of line r inside a frame, lines being 330 apart: row(2) is 300 + 2 * 330 = 960.
constexpr int row(int r)
{
    return 300 + r * 330;
}

// Placement of one Text3 box; `frame` indexes the `frames` array of the constructor, so the two
// must keep the same order.
struct Box
{
    int index;
    int frame; // 0 legal office, 1 administrative office, 2 the document
    forms::Rect rect;
    int width; // the most characters the box takes
};

// The dates get 10 characters, just what dataValida accepts. Indexes 3 to 5 are the references
// that intestazioneordine and datiinstampa read by position.
constexpr Box documentBoxes[] = {
    {0, 2, {2760, row(0), 1200, 300}, 10}, {1, 2, {2760, row(1), 1200, 300}, 10},
    {2, 2, {2760, row(2), 1200, 300}, 10}, {3, 2, {7620, row(0), 4020, 300}, 40},
    {4, 2, {7620, row(1), 4020, 300}, 40}, {5, 2, {7620, row(2), 4020, 300}, 40},
};

struct Caption
{
    // Null takes the next unused text of TestiDocumento::etichette.
    const char* text;
    int frame;
    forms::Rect rect;
};

// The order of the null entries is the order of `etichette`: number, two dates, references,
// payment term. The last stands at row(3) = 1290, the top of Combo1. A sixth null entry would read
// past the five texts.
constexpr Caption captions[] = {
    {"Intestazione ", 0, {120, row(0), 1400, 300}},
    {"Indirizzo", 0, {120, row(2), 1400, 300}},
    {"CAP Città", 0, {120, row(3), 1400, 300}},
    {"Codice fiscale", 0, {120, row(4), 1400, 300}},
    {"Partita iva", 0, {120, row(5), 1400, 300}},
    {"-", 0, {2040, row(5), 120, 300}},
    {"Note da stampare sui documenti", 0, {120, row(6), 5520, 300}},
    {"Intestazione ", 1, {120, row(0), 1400, 300}},
    {"Indirizzo", 1, {120, row(2), 1400, 300}},
    {"CAP Città", 1, {120, row(3), 1400, 300}},
    {"Recapiti telefonici", 1, {120, row(4), 1400, 300}},
    {"E Mail", 1, {120, row(5), 1400, 300}},
    {"Vettore usuale", 1, {120, row(6), 1400, 300}},
    // The document's own: the texts come from the window.
    {nullptr, 2, {120, row(0), 2580, 300}},
    {nullptr, 2, {120, row(1), 2580, 300}},
    {nullptr, 2, {120, row(2), 2580, 300}},
    {nullptr, 2, {5760, row(0), 1800, 300}},
    {nullptr, 2, {120, row(3), 2580, 300}},
};

} // namespace

DocHeader::DocHeader(forms::Application& app, const HeaderContext& context, std::string name,
                     int codiceLista, const TestiDocumento& testi)
    : forms::Form(app, std::move(name), {0, 0, 12000, 8580}, "Selezione cliente"),
      Text3(*this, "Text3", testi.caselle), text5(*this, "text5", testi.calendari),
      context_(context)
{
    cartella_ = forms::TypedWork(forms::controlli(Text2));
    Frame3.setCaption(testi.riquadro);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    forms::Control* const frames[3] = {&Frame1, &Frame2, &Frame3};
    // The first carrier line leaves room for the carriers' list beside it.
    docedit::placeBoxes(Text2, frames, docedit::customerCardBoxes(2580));
    for (const Box& b : documentBoxes) {
        Text3[b.index].setContainer(frames[b.frame]);
        Text3[b.index].setRect(b.rect);
        Text3[b.index].setMaxLength(b.width);
    }
    // Each calendar sits beside its date box, text5[0] on the line of Text3[1] and text5[1] on
    // that of Text3[2]. Calendars beyond the second are not placed here.
    for (int i = 0; i < 2 && i < text5.count(); ++i) {
        text5[i].setContainer(&Frame3);
        text5[i].setRect({4020, row(1 + i), 1500, 300});
    }
    int k = 0;
    size_t proprie = 0;
    for (const Caption& c : captions) {
        etichetta[k].setContainer(frames[c.frame]);
        etichetta[k].setRect(c.rect);
        etichetta[k].setCaption(c.text ? c.text : testi.etichette[proprie++]);
        ++k;
    }
    // The 18 captions leave two of the 20 labels without a text; they are hidden.
    for (; k < etichetta.count(); ++k)
        etichetta[k].setVisible(false);
    label2.setCaption(fornitori() ? "Attenzione:questo fornitore è stato eliminato!"
                                  : "Attenzione:questo cliente è stato eliminato!");
    label2.setForeColor(0x00000080); // bright red reads at 2.2:1 on the grey
    label2.setVisible(false);
    Label3.setCaption(fornitori() ? docedit::aiutoRicercaFornitore : docedit::aiutoRicercaCliente);
    Lab1.setCaption(fornitori() ? docedit::titoloRicercaFornitore : docedit::titoloRicercaCliente);
    if (fornitori())
        setCaption("Selezione fornitore");
    nome.setMaxLength(40);
    bottone[0].setVisible(false);
    bottone[1].setCaption("Conferma");
    forms::pressedLook(bottone, 8010, 8030);

    HScroll1.Change = [this] { HScroll1_Change(); };
    nome.KeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            cercanome();
        }
    };
    b_cerca.Click = [this] { cercanome(); };
    // codiceLista is captured by value because the constructor's parameter is gone by the time the
    // button is clicked.
    b_lista.Click = [this, codiceLista] {
        amb::ambsel::apriLista(context_.ambsel(), context_.codicechiamante, codiceLista, nome);
    };
    // The flag goes along so that primovettore can choose an item without its lines landing in the
    // carrier boxes.
    Combo3.Click = [this] {
        amb::docedit::sceltavettore(Text2, context_.tabelle, Combo3.listIndex(), caricamento_);
    };
    // The bound is 21, the last box: Enter in box 20 moves to 21, and in 21 it is swallowed with
    // the focus staying.
    Text2.KeyPress = [this](int i, int& key) {
        amb::docedit::enterToNext(Text2, i, key, campiCliente - 1);
    };
    // The bound is 5, so Enter goes from box 4 to box 5 and stops there; in boxes a window adds
    // from 6 on it is swallowed and moves nothing.
    Text3.KeyPress = [this](int i, int& key) {
        amb::docedit::enterToNext(Text3, i, key, campiDocumento - 1);
    };
    Text3.Change = [this](int i) { Text3_Change(i); };
    // A box with a calendar beside it holds a date: one that is no date is refused as it is
    // left.
    Text3.LostFocus = [this](int i) {
        if (std::find(caselleCalendario_.begin(), caselleCalendario_.end(), i) !=
            caselleCalendario_.end())
            forms::leaveDateBox(Text3[i]);
    };
    for (int i = 0; i < text5.count(); ++i)
        // A calendar paired with box -1 is one the window does not use.
        text5[i].CloseUp = [this, i] {
            if (static_cast<size_t>(i) < caselleCalendario_.size() &&
                caselleCalendario_[static_cast<size_t>(i)] >= 0)
                Text3[caselleCalendario_[static_cast<size_t>(i)]].setText(text5[i].text());
        };
}

// Each term gets an item whatever its description, since the list index stands for the code: item
// p - 1 is term p. Skipping one would shift the choice made in mostracontroparte.
void DocHeader::caricatabintestazione()
{
    context_.caricatabelle();
    const amb::archives::CodeTables& t = context_.tabelle;
    Combo1.clear();
    for (int p = 1; p <= 60; ++p)
        Combo1.addItem(t.paymentTerm(p).descrizione);
    riempivettori();
}

void DocHeader::riempivettori()
{
    const amb::archives::CodeTables& t = context_.tabelle;
    Combo3.clear();
    for (int n = 1; n <= 40; ++n)
        Combo3.addItem(t.carrierName(n));
}

void DocHeader::caricavettori()
{
    context_.caricatabelle();
    riempivettori();
    primovettore();
}

// Choosing the item runs Combo3.Click, so the flag must be set before and cleared after. It ends
// at 0 whatever it was, unlike in posizionabarra.
void DocHeader::primovettore()
{
    caricamento_ = 1;
    if (Combo3.listCount() > 0)
        Combo3.setListIndex(0);
    caricamento_ = 0;
}

void DocHeader::caricacliente(long p)
{
    posizione_ = p;
    mostracliente();
}

// posizione_ is left as it is, so that contropartevalida can try the same position again after a
// failed read. With numerocliente_ at 0 no confirmation goes on.
void DocHeader::nessunacontroparte()
{
    for (int i = 0; i < campiCliente; ++i)
        Text2[i].setText("");
    numerocliente_ = 0;
    cliente_ = {};
    fornitore_ = {};
    label2.setVisible(false);
}

// The baseline is taken here, outside mostracontroparte, so that its early returns are covered too
// and filling or blanking the boxes does not count as typing.
void DocHeader::mostracliente()
{
    mostracontroparte();
    cartellaMostrata();
}

void DocHeader::mostracontroparte()
{
    illeggibile_ = false;
    if (posizione_ <= 0) {
        nessunacontroparte();
        return;
    }
    // The position in the name index is not the record number: the index entry gives it.
    numerocliente_ = fornitori() ? context_.suppliers->entry(posizione_).numrec
                                 : context_.customers->entry(posizione_).numrec;
    if (!leggicontroparte(numerocliente_)) {
        illeggibile_ = true;
        nessunacontroparte();
        return;
    }
    if (fornitori()) {
        mostrafornitore();
        // The name of a deleted supplier is shown without its first character, "XRossi" as
        // "Rossi", and the warning label appears. This must follow mostrafornitore, which writes
        // the whole name into box 0.
        label2.setVisible(fornitore_.eliminato == 1);
        if (fornitore_.eliminato == 1)
            Text2[0].setText(vb::mid(Text2[0].text(), 2));
        return;
    }
    amb::docedit::mostracliente(Text2, cliente_);
    // A code outside 1 .. 60 leaves no payment term selected.
    const int p = cliente_.pagamento;
    // Code 30 selects item 29; codes 0 and 61 give -1. The combo is left alone where it holds
    // something other than payment terms.
    if (pagamentiInCombo1_)
        Combo1.setListIndex(p >= 1 && p <= Combo1.listCount() ? p - 1 : -1);
    if (cliente_.eliminato == 1) {
        Text2[0].setText(vb::mid(Text2[0].text(), 2));
        label2.setVisible(true);
    } else {
        label2.setVisible(false);
    }
}

// Both records are emptied first, so nothing of the previous counterparty survives. A number of 0
// or less counts as read, with an empty record. Callers set numerocliente_ before the call: a
// failure zeroes it here, and setting it afterwards would bring back a counterparty that was not
// read.
bool DocHeader::leggicontroparte(long numero)
{
    cliente_ = {};
    fornitore_ = {};
    if (numero <= 0)
        return true;
    const bool letto = fornitori() ? forms::readRecord(app(), *context_.forn, numero, fornitore_)
                                   : forms::readRecord(app(), *context_.cli, numero, cliente_);
    if (!letto) {
        cliente_ = {};
        fornitore_ = {};
        numerocliente_ = 0;
    }
    return letto;
}

// The retry goes through mostracliente, so when it succeeds the boxes are filled again from the
// record. The number is tested after it, because the retry may have set or zeroed it.
bool DocHeader::contropartevalida()
{
    if (illeggibile_)
        mostracliente();
    if (numerocliente_ <= 0)
        return false;
    return (fornitori() ? fornitore_.eliminato : cliente_.eliminato) == 0;
}

records::CounterSlot DocHeader::slotControparti() const
{
    return fornitori() ? CounterSlot::Fornitori : CounterSlot::Clienti;
}

// Fills boxes 0 to 16, each trimmed; 17 to 21 keep what they hold. The pointers refer to the
// member fornitore_, so the fields are not copied.
void DocHeader::mostrafornitore()
{
    const amb::records::RecFornitore& f = fornitore_;
    const std::pair<int, const std::string*> boxes[] = {
        {0, &f.nome},      {1, &f.intestazione},    {2, &f.indirizzo},     {3, &f.cap},
        {4, &f.citta},     {5, &f.codicefiscale},   {6, &f.nazione},       {7, &f.partitaiva},
        {8, &f.nomeamm},   {9, &f.intestazioneamm}, {10, &f.indirizzoamm}, {11, &f.capamm},
        {12, &f.cittaamm}, {13, &f.telefono1},      {14, &f.telefono2},    {15, &f.telefono3},
        {16, &f.email}};
    for (const auto& [box, field] : boxes)
        Text2[box].setText(vb::trim(*field));
    // A strict conversion: a field that is not a whole number leaves the list as it was.
    const std::string pagamento = vb::trim(f.pagamento);
    // Digits alone, and at most four, keep std::stoi from throwing. "0030" selects item 29, "75"
    // selects nothing, "3a" changes nothing.
    if (pagamento.empty() || pagamento.find_first_not_of("0123456789") != std::string::npos ||
        pagamento.size() > 4)
        return;
    const int p = std::stoi(pagamento);
    if (pagamentiInCombo1_)
        Combo1.setListIndex(p >= 1 && p <= Combo1.listCount() ? p - 1 : -1);
}

// The counter is read but not advanced here, so the number is a proposal. All Text3 boxes are
// cleared, those added by a window included. documentoImpostato comes last so that the number and
// dates set here are not taken for typing.
void DocHeader::nuovodocumento(records::CounterSlot slot)
{
    const records::RecContatore c = context_.tot.read(slot);
    for (int i = 0; i < Text3.count(); ++i)
        Text3[i].setText("");
    // At 32,767 no number can follow.
    if (c.lastNumber < 32767)
        Text3[0].setText(std::to_string(c.lastNumber + 1));
    const std::string today = vb::today(context_.install).format();
    Text3[1].setText(today);
    Text3[2].setText(today);
    // The bar is placed first, muted, so the first counterparty is read once, by caricacliente.
    posizionabarra(1);
    caricacliente(1);
    nome.setFocus();
    documentoImpostato();
}

// documento_ is replaced here and a baseline taken earlier goes with the old object, so
// documentoImpostato has to run after this. The question is put to documento_ at closing time,
// through `this`.
void DocHeader::chiusuraDocumento(std::function<void()> back)
{
    documento_ = forms::TypedWork(forms::controlli(Text3));
    docedit::closeBoxGoesBack(
        *this, [this] { return documento_.typed(); }, std::move(back));
}

bool DocHeader::datecorrette()
{
    static const char* const messaggi[2] = {"La data dell'ordine non è corretta",
                                            "La data presunta di evasione non è corretta"};
    // Box i has message i - 1. Checking stops at the first wrong date, so one message is shown at
    // a time.
    for (int i = 1; i <= 2; ++i)
        if (!dataValida(Text3[i].text())) {
            app().msgBox(messaggi[i - 1], MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            Text3[i].setFocus();
            return false;
        }
    return true;
}

// With no records the range is 1 to 1 and the value is not set. A position outside 1 to the count
// leaves the bar's value alone, though its range is still updated.
void DocHeader::posizionabarra(long p)
{
    const long n = context_.tot.read(slotControparti()).count;
    // The bar moves without the browsing reading and showing the counterparty there.
    const int prima = caricamento_;
    caricamento_ = 1;
    HScroll1.setMin(1);
    HScroll1.setMax(static_cast<int>(n < 1 ? 1 : n));
    if (p >= 1 && p <= n)
        HScroll1.setValue(static_cast<int>(p));
    // The earlier value is restored rather than 0 because sulcliente calls this with the flag
    // already set and still has work to do under it.
    caricamento_ = prima;
}

// Does not go through mostracliente, which would overwrite the stored document's texts with those
// of the record. When the index lacks the record the bar stands at 1 while numerocliente_ still
// holds `numero`, so the position does not identify the counterparty then.
void DocHeader::sulcliente(long numero)
{
    caricamento_ = 1;
    long position = fornitori() ? context_.suppliers->positionOf(numero)
                                : context_.customers->positionOf(numero);
    if (position < 1)
        position = 1;
    posizione_ = position;
    posizionabarra(position);
    // Set before the read, which zeroes it on failure.
    numerocliente_ = numero;
    (void)leggicontroparte(numero); // said; no counterparty to go on with
    caricamento_ = 0;
}

void DocHeader::HScroll1_Change()
{
    // Nothing while the window sets itself up (the bar placed, the lists filled).
    if (caricamento_ != 0)
        return;
    // With one counterparty or none there is nowhere to browse to.
    if (context_.tot.read(slotControparti()).count > 1)
        caricacliente(HScroll1.value());
}

// The picked record goes through cercanome, so a pick and a typed search show their result and set
// the focus in the same way.
bool DocHeader::ritornoDaLista(int16_t& codice)
{
    return ambsel::ritornoDaLista(codice, context_.ambsel(),
                                  [this](long scelto) { cercanome(scelto); });
}

void DocHeader::cercanome(long scelto)
{
    const long found = fornitori() ? context_.suppliers->search(nome.text(), scelto)
                                   : context_.customers->search(nome.text(), scelto);
    docedit::cercaposizione(app(), found, HScroll1, posizione_, [this] { mostracliente(); });
    // Without a hit the counterparty at posizione_ is shown again, which discards changes made in
    // its boxes.
    if (found <= 0)
        mostracliente();
    nome.setText("");
    if (fuocoSulNome_)
        nome.setFocus();
    else
        Text3[0].setFocus();
}

// Keeps the calendar on the date of its box; text that does not parse puts it on the working date.
// An unused calendar, paired with -1, matches no box.
void DocHeader::Text3_Change(int index)
{
    for (int i = 0; i < text5.count() && static_cast<size_t>(i) < caselleCalendario_.size(); ++i) {
        if (caselleCalendario_[static_cast<size_t>(i)] != index)
            continue;
        const vb::Date d = vb::Date::parse(vb::trim(Text3[index].text()));
        text5[i].setValue(forms::Date::fromVb(d.isValid() ? d : vb::today(context_.install)));
    }
}

bool DocHeader::dataValida(const std::string& text)
{
    const std::string t = vb::trim(text);
    // The length is tested first so that t[2] and t[5] exist. "05/03/2024" passes, "5/3/2024" has
    // 8 characters and fails; whether the day exists is left to the parse.
    return vb::len(t) == 10 && t[2] == '/' && t[5] == '/' && vb::Date::parse(t).isValid();
}

// testi[0] holds the references, testi[1] and testi[2] Text2 boxes 8 to 12, testi[3] boxes 17 to
// 19. The third text of testi[2] is not written. A date shown as 05/03/2024 is stored as 20240305.
void intestazioneordine(archives::Ordine& o, const DocHeader& h)
{
    o.numero = h.Text3[0].text();
    o.data = vb::ymdFromShown(vb::trim(h.Text3[1].text()));
    o.dataevasione = vb::ymdFromShown(vb::trim(h.Text3[2].text()));
    for (int i = 0; i < 3; ++i) {
        o.testi[0][static_cast<size_t>(i)] = h.Text3[3 + i].text();
        o.testi[1][static_cast<size_t>(i)] = h.Text2[8 + i].text();
        o.testi[3][static_cast<size_t>(i)] = h.Text2[17 + i].text();
    }
    o.testi[2][0] = h.Text2[11].text();
    o.testi[2][1] = h.Text2[12].text();
}

// Must keep the same pairs of box and field as intestazioneordine, or a document would change by
// being opened and stored. mostrafornitore also writes boxes 8 to 12, so showing a supplier after
// this would replace the stored lines.
void mostraordine(DocHeader& h, const archives::Ordine& o)
{
    h.Text3[0].setText(o.numero);
    h.Text3[1].setText(vb::shownFromYmd(o.data));
    h.Text3[2].setText(vb::shownFromYmd(o.dataevasione));
    for (int i = 0; i < 3; ++i) {
        h.Text3[3 + i].setText(o.testi[0][static_cast<size_t>(i)]);
        h.Text2[8 + i].setText(o.testi[1][static_cast<size_t>(i)]);
        h.Text2[17 + i].setText(o.testi[3][static_cast<size_t>(i)]);
    }
    h.Text2[11].setText(o.testi[2][0]);
    h.Text2[12].setText(o.testi[2][1]);
}

// The rows are copied, so `d` does not depend on the caller's span afterwards. The size of
// d.cliente decides how many Text2 boxes are read, from 0 on, and must not exceed campiCliente.
// The texts are taken as they stand in the boxes, edits included, not from the counterparty's
// record.
void datiinstampa(const DocHeader& h, const report::TabelleDocumento& t, const std::string& banca,
                  const docedit::TotaliRighe& totali, std::span<const docedit::RigaDoc> righe,
                  report::DatiRiepilogo& d)
{
    report::tabelleinstampa(t, d);
    d.banca = banca;
    d.totali = totali;
    d.righe.assign(righe.begin(), righe.end());
    for (size_t i = 0; i < d.cliente.size(); ++i)
        d.cliente[i] = h.Text2[static_cast<int>(i)].text();
    d.numero = h.Text3[0].text();
    d.dataEmissione = h.Text3[1].text();
    for (size_t j = 0; j < 3; ++j)
        d.riferimenti[j] = h.Text3[3 + static_cast<int>(j)].text();
    d.pagamento = h.Combo1.text();
}

} // namespace amb::docheader
