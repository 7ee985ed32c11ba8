#include "purchases/amblav/amborcx.h"

#include "common/ambsel/ambsel.h"
#include "platform/forms/application.h"
#include "platform/vb/working_date.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcs.h"
#include "purchases/amblav/program.h"

namespace amblav {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr amb::docheader::TestiDocumento testiNuova = {
    "Riferimenti ordine",
    {"Numero attribuito alla lavorazione", "Data di registrazione", "Data presunta di evasione",
     "Riferimenti ordine", "Pagamento"}};

} // namespace

Amborcx::Amborcx(Program& program) : LavHeader(program, "amborcx", codiceAmborcx, testiNuova)
{
    setCaption("Selezione cliente");
    fuocoSulNome_ = true;
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.amblav().show(); };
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
    const amb::records::RecContatore slot =
        program_.files().tot.read(CounterSlot::ContiLavorazione);
    for (int i = 0; i < campiDocumento; ++i)
        Text3[i].setText("");
    // At 32,767 no number can follow.
    if (slot.lastNumber < 32767)
        Text3[0].setText(std::to_string(slot.lastNumber + 1));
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
    hide();
    program_.amborcs().show();
}

} // namespace amblav
