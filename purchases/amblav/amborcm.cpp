#include "purchases/amblav/amborcm.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_filling.h"
#include "platform/forms/application.h"
#include "purchases/amblav/amborcz.h"
#include "purchases/amblav/program.h"

namespace amblav {

namespace {

constexpr amb::docheader::TestiDocumento testiModifica = {
    "Riferimenti ordine",
    {"Numero attribuito alla lavorazione", "Data di registrazione", "Data pesunta di evasione",
     "Riferimenti ordine", "Pagamento"}};

} // namespace

Amborcm::Amborcm(Program& program) : LavHeader(program, "amborcm", codiceAmborcm, testiModifica)
{
    setCaption("Modifica cliente");
    bottone[1].setCaption("Conferma");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The browsing does nothing while the activation stands the bar on the entry's customer.
    HScroll1.Change = [this] {
        if (caricamento_ == 0)
            HScroll1_Change();
    };
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        cancel = true;
        hide();
        program_.amborcz().show();
    };
}

void Amborcm::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaspedizione();
}

void Amborcm::riempi(const amb::archives::Ordine& o)
{
    const amb::records::RecCliente c =
        o.cliente > 0 ? program_.files().cli.get(o.cliente) : amb::records::RecCliente{};
    amb::docedit::mostracliente(Text2, c);
    amb::docheader::mostraordine(*this, o);
    // The stored payment term; an entry stored without one shows the first.
    const int p = o.condizioni.pagamento < 0 ? 0 : o.condizioni.pagamento;
    Combo1.setListIndex(p < Combo1.listCount() ? p : -1);
}

void Amborcm::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    // The bar stands on the entry's customer; the boxes keep what was put there.
    sulcliente(program_.codcliente);
    nome.setFocus();
}

void Amborcm::bottone_Click(int index)
{
    if (index != 1 || numerocliente_ <= 0 || cliente_.eliminato != 0)
        return;
    program_.codcliente = static_cast<int16_t>(numerocliente_);
    hide();
    program_.amborcz().show();
}

} // namespace amblav
