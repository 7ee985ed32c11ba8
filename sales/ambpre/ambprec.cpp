#include "sales/ambpre/ambprec.h"

#include "common/ambsel/ambsel.h"
#include "common/docheader/transport_data.h"
#include "platform/forms/application.h"
#include "platform/vb/working_date.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/program.h"

namespace ambpre {

using amb::records::CounterSlot;

namespace {

constexpr int row(int r)
{
    return 300 + r * 330;
}

// Labels of the quote header's third frame that the dialog relabels, by index.
struct Didascalia
{
    int index;
    const char* text;
    forms::Rect rect;
};

constexpr Didascalia etichetteDdt[] = {
    {13, "Numero DDT", {120, row(0), 2580, 300}},
    {14, "Data DDT", {120, row(1), 2580, 300}},
    {15, "Numero colli", {120, row(2), 2580, 300}},
    {16, "Peso", {5760, row(0), 1800, 300}},
    {17, "Causale trasporto", {120, row(3), 2580, 300}},
    {18, "Data inizio trasporto", {5760, row(1), 1800, 300}},
    {19, "Ora inizio trasporto", {5760, row(2), 1800, 300}},
};

constexpr int larghezze[QuoteHeader::campiPreventivo] = {10, 10, 10, 15, 10, 10};

} // namespace

Ambprec::Ambprec(Program& program) : QuoteHeader(program, "ambprec", codiceAmbprec)
{
    setCaption("Emissione DDT");
    pagamentiInCombo1_ = false;
    // The third frame holds the DDT's boxes and the transport choices, one row more than the
    // quote's references; what lies below it moves down by that row.
    Frame3.setCaption("Documento di trasporto");
    Frame3.setRect({120, 3540, 11760, 2040});
    constexpr int giu = 180;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &label2, &HScroll1, &Label3, &Lab1, &nome, &b_cerca, &b_lista})
        c->setRect({c->left(), c->top() + giu, c->width(), c->height()});
    for (const Didascalia& d : etichetteDdt) {
        etichetta[d.index].setContainer(&Frame3);
        etichetta[d.index].setRect(d.rect);
        etichetta[d.index].setCaption(d.text);
        etichetta[d.index].setVisible(true);
    }
    for (int i = 0; i < campiPreventivo; ++i)
        Text3[i].setMaxLength(larghezze[i]);
    for (int i = casellaPeso; i <= casellaOraTrasporto; ++i)
        Text3[i].setRect({7620, row(i - casellaPeso), 1500, 300});
    // Only the DDT date has a calendar.
    text5[1].setVisible(false);
    Combo1.setRect({2760, row(3), 2940, 315});
    didascalia[0].setCaption("Aspetto dei beni");
    didascalia[1].setCaption("Porto");
    didascalia[2].setCaption("Trasporto");
    bottone[1].setCaption("Continua");

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box hides the dialog and goes back to the list: the quote stays accepted.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        cancel = true;
        hide();
        program_.ambpre().show();
    };
}

void Ambprec::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The lists are filled at each activation, from the code tables as they are then.
}

void Ambprec::caricaliste()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    amb::docheader::caricalistetrasporto(Combo1, Combo2, Combo4, t);
    riempivettori();
    // Every list starts on its first entry; the carrier's (the busy flag set by the caller)
    // leaves the carrier boxes as the customer's.
    for (forms::ComboBox* list : {&Combo1, &Combo2, &Combo3, &Combo4[0], &Combo4[1]})
        if (list->listCount() > 0)
            list->setListIndex(0);
}

void Ambprec::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    const amb::records::RecContatore ddt =
        program_.files().tot.read(CounterSlot::DocumentiTrasporto);
    for (int i = 0; i < campiPreventivo; ++i)
        Text3[i].setText("");
    // At 32,767 no number can follow.
    if (ddt.lastNumber < 32767)
        Text3[casellaNumeroDdt].setText(std::to_string(ddt.lastNumber + 1));
    Text3[casellaDataDdt].setText(vb::today(program_.install()).format());
    caricamento_ = 1;
    caricaliste();
    // The boxes hold what the acceptance put there: the bar only takes the customer's place.
    long position = program_.files().customers.positionOf(program_.clientepreventivo);
    if (position < 1)
        position = 1;
    posizione_ = position;
    numerocliente_ = program_.clientepreventivo;
    cliente_ = program_.files().cli.get(numerocliente_);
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
    if (numerocliente_ <= 0 || cliente_.eliminato != 0)
        return;
    program_.reportpronto = 0;
    program_.numscelto = numerocliente_;
    hide();
    program_.ambprea().show();
}

} // namespace ambpre
