#include "sales/ambpre/ambprem.h"

#include "common/ambsel/ambsel.h"
#include "platform/forms/application.h"
#include "sales/ambpre/ambprez.h"
#include "sales/ambpre/program.h"

namespace ambpre {

Ambprem::Ambprem(Program& program) : QuoteHeader(program, "ambprem", codiceAmbprem)
{
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        cancel = true;
        hide();
        program_.ambprez().show();
    };
}

void Ambprem::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricatabintestazione();
}

void Ambprem::caricapagamenti(const std::vector<std::string>& pagamenti)
{
    Combo1.clear();
    for (const std::string& p : pagamenti)
        Combo1.addItem(p);
}

void Ambprem::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    const long position = program_.files().customers.positionOf(program_.clientepreventivo);
    if (program_.testatadarighe == 1) {
        program_.testatadarighe = 0;
        program_.documentopronto = 1;
        // The boxes hold the quote's header: the bar moves without showing anything anew.
        caricamento_ = 1;
        posizione_ = position;
        numerocliente_ = program_.clientepreventivo;
        cliente_ = program_.files().cli.get(numerocliente_);
        const auto change = HScroll1.Change;
        HScroll1.Change = nullptr;
        posizionabarra(position);
        HScroll1.Change = change;
        caricamento_ = 0;
        return;
    }
    posizionabarra(position);
    caricacliente(position);
}

void Ambprem::bottone_Click(int index)
{
    if (index != 1)
        return;
    if (numerocliente_ <= 0 || cliente_.eliminato != 0)
        return;
    program_.clientepreventivo = numerocliente_;
    hide();
    program_.ambprez().show();
}

} // namespace ambpre
