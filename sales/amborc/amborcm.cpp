#include "sales/amborc/amborcm.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_filling.h"
#include "platform/forms/application.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcm::Amborcm(Program& program) : OrderHeader(program, "amborcm", codiceAmborcm)
{
    setCaption("Modifica cliente");
    bottone[1].setCaption("Conferma");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The browsing does nothing while the activation stands the bar on the order's customer.
    HScroll1.Change = [this] {
        if (caricamento_ == 0)
            HScroll1_Change();
    };
    // The order window's save reads the boxes: closing keeps them and the choice as they were.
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
    mostracondizioni(o.condizioni);
}

void Amborcm::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    // The bar stands on the order's customer; the boxes keep what was put there.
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

} // namespace amborc
