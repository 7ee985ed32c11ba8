/*
 * Walks the customers by their position in the name index and shows the one found, as the way into
 * the services table and the customer's sheet. The scroll bar, the name search and the list lead
 * to cercacliente, which turns posizione_ into a record number, reads the record into cliente_ and
 * has mostracliente fill the boxes. clienteattuale_ is 0 when there is no customer or the read
 * failed, and the sheet button relies on that. The sheet learns its customer through fields of the
 * shared Program object.
 */
#include "sales/ambscp/ambscp.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_filling.h"
#include "common/program/selection_list.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/strings.h"
#include "sales/ambscp/ambscpt.h"
#include "sales/ambscp/ambscpx.h"
#include "sales/ambscp/program.h"

namespace ambscp {

using amb::records::CounterSlot;

namespace {

// The accounts block: customer, revenue, VAT and exempt-sales accounts, each group, ledger and
// account in three boxes (30 .. 41), one group of boxes after the other along the frame.
constexpr int primoConto = 30;
constexpr int banca = 25;

// k runs from 0 to 11: k / 3 picks the account, k % 3 its part. Box 34 comes here as k = 4, so
// group 1, part 1: left edge 1640 + 3600 + 440 = 5680, width 400.
forms::Rect contoBox(int k)
{
    const int gruppo = k / 3, parte = k % 3;
    static constexpr int dx[3] = {0, 440, 880};
    static constexpr int w[3] = {400, 400, 700};
    return {1640 + gruppo * 3600 + dx[parte], 4300, w[parte], 315};
}

} // namespace

// Indexes outside the customer block, the bank box and the accounts get an empty rectangle. The
// constructor hides those same indexes with its own test, so a new box must be added in both
// places.
forms::Rect Ambscp::campoCliente(int i)
{
    if (i < amb::docedit::campiClienteBlocco)
        return amb::docedit::posizioneCampoCliente(i);
    if (i == banca)
        return {9000, 3840, 4000, 315};
    if (i >= primoConto)
        return contoBox(i - primoConto);
    return {};
}

// Labels 2 to 5 step by the same 3600 as contoBox, which keeps them beside their boxes: label 3
// spans 3840 to 5190 and its first box starts at 5240.
forms::Rect Ambscp::etichettaContabile(int i)
{
    if (i == 0)
        return {240, 3870, 1500, 255};
    if (i == 1)
        return {7560, 3870, 1380, 255};
    return {240 + (i - 2) * 3600, 4330, 1350, 255};
}

Ambscp::Ambscp(Program& program)
    : forms::Form(program.app(), "ambscp", {0, 0, 14910, 8520}, "Gestione prestazioni clienti"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[3] = {"Fine lavoro", "Tabella prestazioni", "Scheda cliente"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(captions[i]);
    for (int i = 0; i < amb::docedit::etichetteCliente; ++i)
        Label1[i].setCaption(amb::docedit::etichettaCliente(i));
    static const char* const contabili[6] = {"Tipo pagamento", "Banca appoggio", "Conto cliente",
                                             "Conto ricavi",   "Conto iva",      "Conto esenti"};
    for (int i = 0; i < 6; ++i)
        Label4[i].setCaption(contabili[i]);
    for (int i = 0; i < campiCliente; ++i) {
        const bool used = i < amb::docedit::campiClienteBlocco || i == banca || i >= primoConto;
        Text2[i].setVisible(used);
    }
    label2.setCaption("Attenzione:questo cliente è stato eliminato!");
    label2.setForeColor(forms::rgb(255, 255, 255));
    label2.setBackColor(forms::rgb(192, 0, 0));
    label2.setVisible(false);
    Label3.setCaption(amb::docedit::aiutoRicercaCliente);
    Lab1.setCaption(amb::docedit::titoloRicercaCliente);
    xx_versione.setCaption("Dez. U.15.1");
    nome.setMaxLength(40);
    forms::pressedLook(bottone, 8010, 8030);
    forms::pressedLook(b_cerca, 7440, 7460);
    forms::pressedLook(b_lista, 7440, 7460);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    amb::program::wireListSearch(nome, b_cerca, b_lista, program_, program_.chiamante, codiceAmbscp,
                                 [this] { cercanome(); });
    HScroll1.Change = [this] { HScroll1_Change(); };
    // The boxes and the payment list only display: focus that reaches them is sent on to the
    // search box.
    Text2.GotFocus = [this](int) { nome.setFocus(); };
    Combo1.GotFocus = [this] { nome.setFocus(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

void Ambscp::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.avvia())
        return;
    program_.caricatabelle();
    amb::docedit::caricapagamenti(program_.tabelle(), Combo1);
    if (!program_.openArchives())
        return;
}

void Ambscp::Form_Activate()
{
    // Coming back from the selection list goes to the customer picked and skips the reset below;
    // other activations start again at the first customer.
    if (amb::ambsel::ritornoDaLista(program_.chiamante, program_.ambsel(),
                                    [this](long scelto) { cercanome(scelto); }))
        return;
    posizione_ = 1;
    const long n = program_.files().tot.read(CounterSlot::Clienti).count;
    HScroll1.setMin(1);
    // With no customers the range stays 1 to 1, so the maximum does not fall below the minimum,
    // and posizione_ becomes 0, which sends cercacliente to its blank branch.
    HScroll1.setMax(static_cast<int>(n < 1 ? 1 : n));
    HScroll1.setValue(1);
    if (n < 1)
        posizione_ = 0;
    cercacliente();
}

void Ambscp::cercacliente()
{
    if (posizione_ > 0) {
        clienteattuale_ = program_.files().customers.entry(posizione_).numrec;
        cliente_ = {};
        // One that cannot be read is said naming its file: blank boxes, none to confirm.
        if (clienteattuale_ > 0 &&
            !forms::readRecord(app(), program_.files().cli, clienteattuale_, cliente_))
            clienteattuale_ = 0;
        mostracliente();
    } else {
        for (int i = 0; i < campiCliente; ++i)
            Text2[i].setText("");
        Combo1.setListIndex(-1);
        clienteattuale_ = 0;
        cliente_ = {};
        label2.setVisible(false);
    }
    nome.setFocus();
}

void Ambscp::mostracliente()
{
    amb::docedit::mostracliente(Text2, cliente_);
    amb::docedit::segnaeliminato(Text2, label2, cliente_);
    Text2[banca].setText(vb::trim(cliente_.banca));
    const std::string* conti[4] = {&cliente_.contocliente, &cliente_.contoricavi,
                                   &cliente_.contoiva, &cliente_.contoesenti};
    // An account is one text cut at fixed places, 2 + 2 + 4 characters: "12345678" gives "12",
    // "34" and "5678". The revenue account, g = 1, fills boxes 33 to 35.
    for (int g = 0; g < 4; ++g) {
        Text2[primoConto + 3 * g].setText(vb::trim(vb::mid(*conti[g], 1, 2)));
        Text2[primoConto + 3 * g + 1].setText(vb::trim(vb::mid(*conti[g], 3, 2)));
        Text2[primoConto + 3 * g + 2].setText(vb::trim(vb::mid(*conti[g], 5, 4)));
    }
    const int termine = cliente_.pagamento;
    // Payment terms count from 1 and the list from 0: term 3 selects item 2. A term of 0 or past
    // the end of the list selects nothing.
    Combo1.setListIndex(termine >= 1 && termine <= Combo1.listCount() ? termine - 1 : -1);
}

void Ambscp::HScroll1_Change()
{
    // With an empty archive the bar still stands at 1; without this test a Change would set
    // posizione_ to 1 where no customer exists.
    if (program_.files().tot.read(CounterSlot::Clienti).count > 1) {
        posizione_ = HScroll1.value();
        cercacliente();
    }
}

void Ambscp::cercanome(long scelto)
{
    amb::docedit::cercaposizione(app(), program_.files().customers.search(nome.text(), scelto),
                                 HScroll1, posizione_, [this] { cercacliente(); });
    nome.setText("");
    nome.setFocus();
}

void Ambscp::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneTabella:
        hide();
        program_.ambscpt().show();
        break;
    case bottoneScheda:
        // No sheet without a customer, nor for a deleted one.
        if (clienteattuale_ <= 0 || cliente_.eliminato != 0)
            return;
        // Set before the sheet is shown: its activation reads the sheet of clientecorrente only
        // when schedacaricata is 0.
        program_.clientecorrente = clienteattuale_;
        program_.schedacaricata = 0;
        hide();
        program_.ambscpx().show();
        break;
    default:
        break;
    }
}

} // namespace ambscp
