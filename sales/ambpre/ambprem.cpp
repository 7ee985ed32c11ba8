#include "sales/ambpre/ambprem.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "sales/ambpre/ambprez.h"
#include "sales/ambpre/program.h"

namespace ambpre {

Ambprem::Ambprem(Program& program) : QuoteHeader(program, "ambprem", codiceAmbprem)
{
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    amb::docedit::closeBoxGoesBack(*this, [this] { program_.ambprez().show(); });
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
    if (ritornoDaLista(program_.codicechiamante))
        return;
    caricavettori();
    caricamento_ = 1;
    // A customer missing from the name index leaves the bar on the first position.
    long position = program_.files().customers.positionOf(program_.clientepreventivo);
    if (position < 1)
        position = 1;
    posizione_ = position;
    numerocliente_ = program_.clientepreventivo;
    posizionabarra(position);
    if (program_.testatadarighe == 1) {
        // The boxes hold the quote's header as the rows form put it there.
        program_.testatadarighe = 0;
        program_.documentopronto = 1;
        // A customer that cannot be read is said and leaves none to go on with.
        (void)leggicontroparte(numerocliente_);
    } else {
        caricacliente(position);
    }
    caricamento_ = 0;
    Text3[0].setFocus();
}

void Ambprem::HScroll1_Change()
{
    if (caricamento_ == 1)
        return;
    if (program_.files().tot.read(amb::records::CounterSlot::Clienti).count <= 1)
        return;
    posizione_ = HScroll1.value();
    if (program_.testatadarighe == 0)
        caricacliente(posizione_);
}

void Ambprem::bottone_Click(int index)
{
    if (index != 1)
        return;
    if (!contropartevalida())
        return;
    program_.clientepreventivo = numerocliente_;
    hide();
    program_.ambprez().show();
}

} // namespace ambpre
