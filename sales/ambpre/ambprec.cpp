#include "sales/ambpre/ambprec.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/vb/working_date.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/program.h"

namespace ambpre {

using amb::records::CounterSlot;

namespace {

constexpr amb::docheader::TestiDdt testiDdt = {"Documento di trasporto",
                                               {"Numero DDT", "Data DDT", "Numero colli", "Peso",
                                                "Causale trasporto", "Data inizio trasporto",
                                                "Ora inizio trasporto"},
                                               {10, 10, 10, 15, 10, 10}};

} // namespace

Ambprec::Ambprec(Program& program)
    : DdtHeader(program.app(), contestoPreventivo(program), "ambprec", codiceAmbprec, testiDdt),
      program_(program)
{
    setCaption("Emissione DDT");
    bottone[1].setCaption("Continua");

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box hides the dialog and goes back to the list: the quote stays accepted.
    amb::docedit::closeBoxGoesBack(*this, [this] { program_.ambpre().show(); });
}

void Ambprec::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The lists are filled at each activation, from the code tables as they are then.
}

void Ambprec::caricaliste()
{
    caricalistetrasporto();
    // Every list starts on its first entry; the carrier's (the busy flag set by the caller)
    // leaves the carrier boxes as the customer's.
    for (forms::ComboBox* list : {&Combo1, &Combo2, &Combo3, &Combo4[0], &Combo4[1]})
        if (list->listCount() > 0)
            list->setListIndex(0);
}

void Ambprec::Form_Activate()
{
    if (ritornoDaLista(program_.codicechiamante))
        return;
    // The next DDT number, today as its date and as the transport's start, and the time now,
    // as every DDT header proposes them.
    proponiddt();
    caricamento_ = 1;
    caricaliste();
    // The boxes hold what the acceptance put there: the bar only takes the customer's place.
    long position = program_.files().customers.positionOf(program_.clientepreventivo);
    if (position < 1)
        position = 1;
    posizione_ = position;
    numerocliente_ = program_.clientepreventivo;
    // A customer that cannot be read is said and leaves none to go on with.
    (void)leggicontroparte(numerocliente_);
    label2.setVisible(cliente_.eliminato == 1);
    posizionabarra(position);
    caricamento_ = 0;
    Text3[casellaColli].setFocus();
}

void Ambprec::HScroll1_Change()
{
    if (caricamento_ == 1)
        return;
    if (program_.files().tot.read(CounterSlot::Clienti).count <= 1)
        return;
    caricacliente(HScroll1.value());
}

void Ambprec::bottone_Click(int index)
{
    if (index != 1)
        return;
    if (!contropartevalida())
        return;
    program_.reportpronto = 0;
    program_.numscelto = numerocliente_;
    hide();
    program_.ambprea().show();
}

} // namespace ambpre
