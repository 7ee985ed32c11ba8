#include "sales/amborc/amborcx.h"

#include "common/ambsel/ambsel.h"
#include "platform/forms/application.h"
#include "platform/vb/working_date.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/program.h"

namespace amborc {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

Amborcx::Amborcx(Program& program) : OrderHeader(program, "amborcx", codiceAmborcx)
{
    setWidth(14910);
    // The person goes on searching by name.
    fuocoSulNome_ = true;
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.amborc().show(); };
}

void Amborcx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaspedizione();
}

void Amborcx::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    if (program_.primaattivazione != 0)
        return;
    program_.primaattivazione = 1;
    const amb::records::RecContatore orders = program_.files().tot.read(CounterSlot::OrdiniClienti);
    for (int i = 0; i < campiDocumento; ++i)
        Text3[i].setText("");
    // At 32,767 no number can follow.
    if (orders.lastNumber < 32767)
        Text3[0].setText(std::to_string(orders.lastNumber + 1));
    const std::string today = vb::today(program_.install()).format();
    Text3[1].setText(today);
    Text3[2].setText(today);
    posizionabarra(1);
    caricacliente(1);
    nome.setFocus();
}

void Amborcx::bottone_Click(int index)
{
    if (index != 1)
        return;
    if (!dataValida(Text3[1].text())) {
        app().msgBox("La data dell'ordine non è corretta", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        Text3[1].setFocus();
        return;
    }
    if (!dataValida(Text3[2].text())) {
        app().msgBox("La data presunta di evasione non è corretta",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        Text3[2].setFocus();
        return;
    }
    if (numerocliente_ <= 0 || cliente_.eliminato != 0)
        return;
    program_.codcliente = static_cast<int16_t>(numerocliente_);
    program_.modoapertura = 0;
    // The dialog stays loaded: the rows window reads its boxes when it saves.
    hide();
    program_.amborcs().show();
}

} // namespace amborc
