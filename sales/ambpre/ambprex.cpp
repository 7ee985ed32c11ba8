/*
 * Starts a new quote: each fresh activation refills the boxes, and button 1 checks them and passes
 * control to the rows window `ambpres`. The customer travels in `numscelto`, while the other
 * header values stay in these boxes until the rows window saves.
 */
#include "sales/ambpre/ambprex.h"

#include "common/ambsel/ambsel.h"
#include "common/records/quote_row.h"
#include "platform/forms/application.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambpres.h"
#include "sales/ambpre/program.h"

namespace ambpre {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

Ambprex::Ambprex(Program& program) : QuoteHeader(program, "ambprex", codiceAmbprex)
{
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box goes back to the register, asking first while the new quote's number, dates
    // or references were typed.
    chiusuraNuovo<amb::records::RecRigaPrev>([this] { program_.ambpre().show(); });
}

void Ambprex::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricatabintestazione();
}

void Ambprex::Form_Activate()
{
    // An activation that comes back from the selection list stops here, since going on would wipe
    // what was typed and put the first customer back.
    if (ritornoDaLista(program_.codicechiamante))
        return;
    const amb::records::RecContatore quotes =
        program_.files().tot.read(CounterSlot::Preventivi);
    // Emptying the number box too matters at the limit: after quote 41 it shows 42, but after
    // 32,767 nothing is written and it stays blank.
    for (int i = 0; i < campiPreventivo; ++i)
        Text3[i].setText("");
    // At 32,767 no number can follow.
    if (quotes.lastNumber < 32767)
        Text3[0].setText(std::to_string(quotes.lastNumber + 1));
    const std::string today = vb::today(program_.install()).format();
    Text3[1].setText(today);
    Text3[2].setText(today);
    primovettore();
    posizionabarra(1);
    caricacliente(1);
    Text3[0].setFocus();
    documentoImpostato();
}

void Ambprex::bottone_Click(int index)
{
    if (index != 1)
        return;
    // The first check that fails ends the confirmation with the dialog still shown and `numscelto`
    // untouched.
    if (!dataValida(Text3[1].text())) {
        app().msgBox("La data del preventivo non è corretta", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        Text3[1].setFocus();
        return;
    }
    if (!dataValida(Text3[2].text())) {
        app().msgBox("La data di scadenza della validità del preventivo non è corretta",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        Text3[2].setFocus();
        return;
    }
    if (!contropartevalida())
        return;
    program_.filtriimpostati = 0;
    // Set before `ambpres` is shown, because its activation reads the customer record with this
    // number.
    program_.numscelto = numerocliente_;
    // The dialog stays loaded: the rows window reads its boxes when it saves.
    hide();
    program_.ambpres().show();
}

} // namespace ambpre
