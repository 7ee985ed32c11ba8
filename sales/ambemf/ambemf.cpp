/*
 * Lets the person pick a customer, fill in the shipping data and start one document, then hands
 * over to the composition window. Form_Load checks the launch, reads settings and tables and opens
 * the archives; Form_Activate then presets the shipping boxes. The scroll bar, the name search and
 * the list lead to mostracliemf, which reads the customer at posizioneindice_ and keeps its record
 * number in clienteattuale_, 0 when there is none to issue for. bottone_Click refuses that 0 and
 * writes the choice into the program's shared Composizione, whose attivazione tells Form_Activate
 * whether to set the window up again.
 */
#include "sales/ambemf/ambemf.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_boxes.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/settings_load.h"
#include "common/program/selection_list.h"
#include "common/report/unread_settings.h"
#include "platform/forms/application.h"
#include "platform/forms/typed_work.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

namespace ambemf {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

using amb::docedit::HeaderBox;
using amb::docedit::HeaderCaption;
constexpr auto row = amb::docedit::headerRow;

// The shipping frame (frame 2): the lists and the references on the left, packages, weight and
// the transport's start on the right, the carriers' list under them, the transport by on the
// last row.
constexpr HeaderBox shippingBoxes[] = {
    {0, 2, {1980, row(2), 3900, 300}}, {1, 2, {1980, row(3), 3900, 300}},
    {2, 2, {7680, row(0), 1200, 300}}, {3, 2, {7680, row(1), 1200, 300}},
    {4, 2, {7680, row(2), 1200, 300}}, {5, 2, {7680, row(3), 1200, 300}},
    {6, 2, {1980, row(4), 3900, 300}},
};

// Four of these captions have no box in shippingBoxes: the first two on the left belong to Combo1
// and Combo2, "Vettori" to Combo3 and the last to the sped buttons. Those controls have their
// places in the header, so moving such a row means changing both.
constexpr HeaderCaption shippingCaptions[] = {
    {"Causale trasporto", 2, {120, row(0), 1500, 300}},
    {"Aspetto dei beni", 2, {120, row(1), 1500, 300}},
    {"DDT", 2, {120, row(2), 1500, 300}},
    {"Ordine", 2, {120, row(3), 1500, 300}},
    {"Descrizione magazzino", 2, {120, row(4), 1800, 300}},
    {"Numero colli", 2, {6120, row(0), 1500, 300}},
    {"Peso", 2, {6120, row(1), 1500, 300}},
    {"Inizio trasporto", 2, {6120, row(2), 1500, 300}},
    {"Ora", 2, {6120, row(3), 1500, 300}},
    {"Vettori", 2, {6120, row(4), 1500, 300}},
    {"Spedizione a mezzo:", 2, {120, row(5), 1800, 300}},
};

} // namespace

// Only builds and wires the window: settings, tables and archives wait for Form_Load, after the
// launch has been checked.
Ambemf::Ambemf(Program& program)
    : forms::Form(program.app(), "ambemf", {0, 0, 12090, 8580}, "Emissione fatture"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    // The box and caption tables name a frame by its index here, so their 2 means Frame3, the
    // lower one.
    forms::Control* const frames[3] = {&Frame1, &Frame2, &Frame3};
    amb::docedit::placeBoxes(Text2, frames, amb::docedit::customerCardBoxes(4200));
    amb::docedit::placeBoxes(Text3, frames, shippingBoxes);
    // The card's captions and the shipping captions share etichetta: the second group starts from
    // the k the first returns, and both together must fit in its 23 labels.
    const int k = amb::docedit::placeCardCaptions(etichetta, frames, amb::docedit::noteCaptions(0),
                                                  amb::docedit::contactCaptions(1));
    amb::docedit::placeCaptions(etichetta, frames, shippingCaptions, k);
    static const char* const captions[10] = {"Fattura", "Nota credito", "", "", "", "",
                                             "",        "FatturaPA",    "", "Fine lavoro"};
    // FatturaPA starts hidden because no customer is shown yet; mostracliemf shows or hides it for
    // each customer. The buttons without a caption stay hidden.
    for (int i = 0; i < 10; ++i) {
        bottone[i].setCaption(captions[i]);
        bottone[i].setVisible(i == 0 || i == 1 || i == 9);
    }
    static const char* const spedizione[3] = {"Mittente", "Destinatario", "Vettore"};
    for (int i = 0; i < 3; ++i)
        sped[i].setCaption(spedizione[i]);
    label2.setCaption("Attenzione:questo cliente è stato eliminato!");
    label2.setVisible(false);
    Label3.setCaption(amb::docedit::aiutoRicercaCliente);
    Lab1.setCaption(amb::docedit::titoloRicercaCliente);
    nome.setMaxLength(40);
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Any unload ends the program; the close box first asks while the shipping data were changed
    // since the window set up the next document, or the customer's boxes since the customer was
    // shown ("Fine lavoro" ends unasked; choosing a customer alone is no change).
    impostato_ = forms::TypedWork(forms::controlli(Combo1, Combo2, Combo3, sped, Text3));
    cartella_ = forms::TypedWork(forms::controlli(Text2));
    forms::closeBoxAsks(
        *this, [this] { return impostato_.typed() || cartella_.typed(); },
        [this] { program_.endProgram(); });
    HScroll1.Change = [this] { HScroll1_Change(); };
    amb::program::wireListSearch(nome, b_cerca, b_lista, program_, program_.chiamante, codiceAmbemf,
                                 [this] { cercanome(); });
    Combo3.Click = [this] {
        amb::docedit::sceltavettore(Text2, program_.tabelle(), Combo3.listIndex(), caricamento_);
    };
    Text3.KeyPress = [this](int i, int& key) { amb::docedit::enterToNext(Text3, i, key, 6); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

void Ambemf::Form_Load()
{
    if (!program_.checkLaunch())
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.settings().config[19] = "0";
    // 0 makes the first Form_Activate set up a new document.
    program_.documento().attivazione = 0;
    program_.settings() = amb::printing::Settings(program_.install(), program_.codazienda);
    amb::printing::caricaconfig(app(), program_.settings());
    if (!amb::report::impostazioniLette(app(), program_.settings())) {
        app().quit(0); // nothing printed or worked out on the defaults
        return;
    }
    // The settings object was replaced and loaded since element 19 was first set, so the "0" is
    // written again, whatever the load left there.
    program_.settings().config[19] = "0";
    caricatabelleemf();
    if (!program_.openArchives())
        return;
}

// Entries go in unfiltered, blank ones too, so list position and table number keep step: carrier 3
// is vettori_[3] and sits at index 2 of Combo3. Skipping an entry would shift every later choice.
void Ambemf::caricatabelleemf()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    caricamento_ = 1;
    Combo1.clear();
    Combo2.clear();
    Combo3.clear();
    for (int n = 1; n <= vettoriTabella; ++n) {
        Vettore& v = vettori_[static_cast<size_t>(n)];
        v = {t.carrierName(n), t.carrierLine1(n), t.carrierLine2(n)};
        Combo1.addItem(t.warehouseReason(n));
        Combo2.addItem(t.goodsAppearance(n));
        Combo3.addItem(v.nome);
    }
    // No carrier until one is chosen: the document names none.
    Combo3.setListIndex(-1);
    // Reset only after setListIndex(-1), so that change too still counts as loading for the Combo3
    // handler.
    caricamento_ = 0;
}

// Coming back from the selection list only places the chosen customer, keeping the shipping data
// already typed. Otherwise the setup runs once for each time attivazione is put back to 0; a mere
// return of the focus finds it at 1 and changes nothing.
void Ambemf::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.chiamante, program_.ambsel(),
                                    [this](long scelto) { cercanome(scelto); }))
        return;
    Composizione& doc = program_.documento();
    if (doc.attivazione != 0)
        return;
    doc.attivazione = 1;
    for (int i = 0; i < 7; ++i)
        Text3[i].setText("");
    Text3[4].setText(vb::today(program_.install()).format());
    Text3[5].setText(vb::TimeOfDay::systemNow().formatHourMinute());
    Text3[6].setText("Scarico per vendita diretta");
    if (Combo1.listCount() > 0)
        Combo1.setListIndex(0);
    if (Combo2.listCount() > 0)
        Combo2.setListIndex(0);
    sped[0].setValue(true);
    const long n = program_.files().tot.read(CounterSlot::Clienti).count;
    // The customer chosen stays until the person chooses another (back from the rows window,
    // or after an issue), as long as the index still holds it where it was; else the first.
    const bool scelto = posizioneindice_ >= 1 && posizioneindice_ <= n && clienteattuale_ > 0 &&
                        program_.files().customers.entry(posizioneindice_).numrec ==
                            clienteattuale_;
    if (!scelto)
        posizioneindice_ = 1;
    // With no customers the bar still gets the range 1 to 1 and the value 1; only afterwards does
    // the position drop to 0, which makes mostracliemf empty the card.
    HScroll1.setMin(1);
    HScroll1.setMax(static_cast<int>(n < 1 ? 1 : n));
    HScroll1.setValue(static_cast<int>(posizioneindice_));
    if (n < 1)
        posizioneindice_ = 0;
    // Called directly, since HScroll1_Change shows nothing when there are fewer than two
    // customers.
    mostracliemf();
    // Taken after the presets, so today's date, the hour and the default choices do not make the
    // close box ask.
    impostato_.take();
    nome.setFocus();
}

// Shows an empty card for position 0. Both there and after a failed read clienteattuale_ ends at
// 0, which is what keeps bottone_Click from starting a document.
void Ambemf::mostracliemf()
{
    if (posizioneindice_ <= 0) {
        for (int i = 0; i < campiCliente; ++i)
            Text2[i].setText("");
        clienteattuale_ = 0;
        label2.setVisible(false);
        bottone[bottoneFatturaPA].setVisible(false);
        cartella_.take();
        nome.setFocus();
        return;
    }
    const amb::records::RecIndice e = program_.files().customers.entry(posizioneindice_);
    clienteattuale_ = e.numrec;
    // Emptied before the read, so an index entry without a record number shows a blank card and
    // not the previous customer's data.
    cliente_ = {};
    // A customer that cannot be read is said naming its file and leaves none to issue for.
    if (clienteattuale_ > 0 &&
        !forms::readRecord(app(), program_.files().cli, clienteattuale_, cliente_))
        clienteattuale_ = 0;
    amb::docedit::mostracliente(Text2, cliente_);
    bottone[bottoneFatturaPA].setVisible(cliente_.pa == "1");
    amb::docedit::segnaeliminato(Text2, label2, cliente_);
    // Taken last, because segnaeliminato is handed the boxes too: what the window itself writes
    // must not count as typed.
    cartella_.take();
    nome.setFocus();
}

void Ambemf::HScroll1_Change()
{
    if (program_.files().tot.read(CounterSlot::Clienti).count > 1) {
        posizioneindice_ = HScroll1.value();
        mostracliemf();
    }
}

// A search giving 0 or less shows the current customer again from the archive, which drops changes
// typed in the card. The search text is emptied either way.
void Ambemf::cercanome(long scelto)
{
    const long p = program_.files().customers.search(nome.text(), scelto);
    amb::docedit::cercaposizione(app(), p, HScroll1, posizioneindice_, [this] { mostracliemf(); });
    if (p <= 0)
        mostracliemf();
    nome.setText("");
    nome.setFocus();
}

// The exit is tested first, so it works with no customer. The other buttons do nothing, without a
// message, when no customer is held or the one shown is deleted.
void Ambemf::bottone_Click(int index)
{
    if (index == bottoneFine) {
        program_.endProgram();
        return;
    }
    if (clienteattuale_ <= 0 || cliente_.eliminato != 0)
        return;
    program_.ambemft().svuotariepilogo();
    // The document is filled in before the composition window is shown. The button index itself
    // becomes the document type: "Nota credito" gives type 1 with progressivopa -1, FatturaPA
    // gives type 7 with progressivopa 0.
    Composizione& doc = program_.documento();
    doc.attivazione = 0;
    doc.tipodocumento = static_cast<int16_t>(index);
    doc.passoemissione = Passo::Nuovo;
    doc.numcliente = clienteattuale_;
    doc.progressivopa = index == bottoneFatturaPA ? 0 : -1;
    doc.progressivopreso = 0;
    doc.riepilogopa = 0;
    hide();
    program_.ambemfx().show();
}

} // namespace ambemf
