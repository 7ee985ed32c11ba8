/*
 * Runs the customer choice that a document starts from and hands it to the program object. A
 * position in the name index, moved by the scroll bar or by a search, leads to a record number and
 * then to the customer record that fills the boxes. A kind button copies that record number and
 * the kind of document into the shared `condivisi` and starts the document. The flag
 * `condivisi.attivato` ties this together: at 0 the next activation sets the window up afresh, at
 * 1 it leaves the choices alone.
 */
#include "sales/ambemp/ambemp.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "common/program/selection_list.h"
#include "platform/forms/application.h"
#include "platform/forms/typed_work.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambemp/program.h"

namespace ambemp {

using amb::records::CounterSlot;

// The rates are texts: vb::val decides whether a rate counts, so a blank or "0" withholding is
// left out, while what is shown is the text itself, trimmed. The VAT rate is shown even at zero,
// as "Iva 0%".
std::string voceRegime(const amb::archives::VatCodeIssued& codice)
{
    std::string text = "Iva " + vb::trim(codice.iva) + "%";
    if (vb::val(codice.ra) != 0)
        text += " - R.A." + vb::trim(codice.ra) + "%";
    if (vb::val(codice.ci) != 0)
        text += " - C.I." + vb::trim(codice.ci) + "%";
    if (vb::val(codice.cp) != 0)
        text += " - C.P." + vb::trim(codice.cp) + "%";
    return text;
}

Ambemp::Ambemp(Program& program)
    : forms::Form(program.app(), "ambemp", {0, 0, 14910, 8520}, "Emissione parcella"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[4] = {"Fine lavoro", "Parcella", "Nota credito", "Proforma"};
    for (int i = 0; i < 4; ++i)
        bottone[i].setCaption(captions[i]);
    for (int i = 0; i < amb::docedit::etichetteCliente; ++i)
        Label1[i].setCaption(amb::docedit::etichettaCliente(i));
    static const char* const fatturazione[4] = {"Regime iva anticipazioni", "Regime iva spese",
                                                "Regime iva onorari", "Descrizione pratica"};
    for (int i = 0; i < 4; ++i)
        Label4[i].setCaption(fatturazione[i]);
    for (int i = 0; i < campiCliente; ++i)
        Text2[i].setMaxLength(amb::docedit::lunghezzaCampoCliente(i));
    for (int i = 0; i < 4; ++i)
        Text3[i].setMaxLength(150);
    label2.setCaption("Attenzione:questo cliente è stato eliminato!");
    label2.setForeColor(forms::rgb(255, 255, 255));
    label2.setBackColor(forms::rgb(192, 0, 0));
    label2.setVisible(false);
    Label3.setCaption(amb::docedit::aiutoRicercaCliente);
    Lab1.setCaption(amb::docedit::titoloRicercaCliente);
    xx_versione.setCaption("Dez. U.15.1");
    nome.setMaxLength(40);
    forms::pressedLook(bottone, 7560, 7580);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Any unload ends the program; the close box first asks while the VAT regimes or the
    // engagement's lines were changed since the window set up the next document, or the
    // customer's boxes since the customer was shown ("Fine lavoro" ends unasked; choosing a
    // customer alone is no change).
    impostato_ = forms::TypedWork(forms::controlli(ivaant, ivaspe, ivaono, Text3));
    cartella_ = forms::TypedWork(forms::controlli(Text2));
    forms::closeBoxAsks(
        *this, [this] { return impostato_.typed() || cartella_.typed(); },
        [this] { program_.endProgram(); });
    amb::program::wireListSearch(nome, b_cerca, b_lista, program_, program_.condivisi.chiamante,
                                 codiceAmbemp, [this] { cercanome(); });
    HScroll1.Change = [this] { HScroll1_Change(); };
    Text3.KeyPress = [this](int i, int& key) { amb::docedit::enterToNext(Text3, i, key, 3); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

// A step that fails ends the sequence: without settings the lists are not filled, and the archives
// are opened last. `attivato` goes to 0 so that the first activation sets the window up.
void Ambemp::Form_Load()
{
    if (!program_.checkLaunch())
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.condivisi.attivato = 0;
    if (!program_.loadSettings())
        return;
    caricatabelle();
    if (!program_.openArchives())
        return;
}

void Ambemp::caricatabelle()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    ivaant.clear();
    ivaspe.clear();
    ivaono.clear();
    // Codes start at 1 and list entries at 0, so code k sits at index k - 1. The setup in
    // Form_Activate relies on this shift; an entry skipped or sorted here would make it select the
    // wrong regime.
    for (int k = 1; k <= regimiOfferti; ++k) {
        ivaant.addItem(t.exemptionIssued(k).articolo);
        const std::string voce = voceRegime(t.vatCodeIssued(k));
        ivaspe.addItem(voce);
        ivaono.addItem(voce);
    }
    ivaant.setListIndex(0);
    ivaspe.setListIndex(0);
    ivaono.setListIndex(0);
}

void Ambemp::Form_Activate()
{
    Condivisi& c = program_.condivisi;
    // Coming back from the selection list activates the window too. It is dealt with before the
    // flag is looked at, and the early return keeps the regimes and the description already
    // entered.
    if (amb::ambsel::ritornoDaLista(c.chiamante, program_.ambsel(),
                                    [this](long scelto) { cercanome(scelto); }))
        return;
    if (c.attivato != 0)
        return;
    c.attivato = 1;
    for (int i = 0; i < 4; ++i)
        Text3[i].setText("");
    // The company's default VAT code, when it is one of the regimes offered.
    const int predefinito = static_cast<int>(vb::val(program_.settings().generale.ivadefault));
    // Code 3 gives index 2; 0 or 15 lies outside 1 .. 12 and gives -1, which leaves both lists
    // with nothing chosen.
    const int voce = predefinito >= 1 && predefinito <= regimiOfferti ? predefinito - 1 : -1;
    ivaspe.setListIndex(voce);
    ivaono.setListIndex(voce);
    ivaant.setListIndex(0);
    posizione_ = 1;
    const long n = program_.files().tot.read(CounterSlot::Clienti).count;
    HScroll1.setMin(1);
    // With no customers the maximum is still 1, so it does not fall below the minimum;
    // `posizione_` then goes to 0, which makes cercacliente blank the boxes.
    HScroll1.setMax(static_cast<int>(n < 1 ? 1 : n));
    HScroll1.setValue(static_cast<int>(posizione_));
    if (n < 1)
        posizione_ = 0;
    cercacliente();
    // Taken last, once the defaults are in place, so that they do not count as something the user
    // typed.
    impostato_.take();
}

void Ambemp::cercacliente()
{
    if (posizione_ > 0) {
        clienteattuale_ = program_.files().customers.entry(posizione_).numrec;
        // Emptied before reading, so that a record number of 0 shows blanks and not the previous
        // customer.
        cliente_ = {};
        // A customer that cannot be read is said naming its file and leaves none to go on with.
        if (clienteattuale_ > 0 &&
            !forms::readRecord(app(), program_.files().cli, clienteattuale_, cliente_))
            clienteattuale_ = 0;
        amb::docedit::mostracliente(Text2, cliente_);
        amb::docedit::segnaeliminato(Text2, label2, cliente_);
    } else {
        for (int i = 0; i < campiCliente; ++i)
            Text2[i].setText("");
        clienteattuale_ = 0;
        cliente_ = {};
        label2.setVisible(false);
    }
    // The customer just shown becomes the new point of comparison, so moving to another customer
    // does not make the close box ask.
    cartella_.take();
    Text3[0].setFocus();
}

void Ambemp::HScroll1_Change()
{
    // The count is read again at each move; with one customer or none there is nowhere to go and
    // the bar is ignored.
    if (program_.files().tot.read(CounterSlot::Clienti).count > 1) {
        posizione_ = HScroll1.value();
        cercacliente();
    }
}

void Ambemp::cercanome(long scelto)
{
    amb::docedit::cercaposizione(app(), program_.files().customers.search(nome.text(), scelto),
                                 HScroll1, posizione_, [this] { cercacliente(); });
    nome.setText("");
    Text3[0].setFocus();
}

void Ambemp::bottone_Click(int index)
{
    if (index == bottoneFine) {
        program_.endProgram();
        return;
    }
    // No document without a customer, nor for a deleted one.
    if (clienteattuale_ <= 0 || cliente_.eliminato != 0)
        return;
    Condivisi& c = program_.condivisi;
    c.numcliente2 = clienteattuale_;
    c.attivato = 0;
    // The kind is the button index less one: fee note 1 gives 0, credit note 2 gives 1, proforma 3
    // gives 2. The header window picks its title by the same numbers.
    c.tipodoc = static_cast<int16_t>(index - 1);
    c.passo = 0;
    c.numcliente = clienteattuale_;
    program_.iniziaDocumento();
}

} // namespace ambemp
