/*
 * Collects the customer, the deposit's references and the DDT's transport data for a new deposit.
 * The constructor adds a transport frame to the shared header, loading fills its lists, and the
 * first activation proposes numbers, dates and time. The confirmation checks the dates and the
 * customer, hides the window and opens the rows `amborcs`. That window later reads the boxes back
 * through `datitrasporto`, `datiddt` and `condizioni`, so the header must stay loaded until the
 * deposit and its DDT are done.
 */
#include "purchases/ambdep/amborcx.h"

#include "common/ambsel/ambsel.h"
#include "common/docheader/transport_data.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcs.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr amb::docheader::TestiDocumento testiDeposito = {"Riferimenti deposito",
                                                          {"Numero attribuito al deposito",
                                                           "Data di registrazione", "Data scadenza",
                                                           "Riferimenti ordine", ""},
                                                          12,
                                                          4};

// Top of a frame line, 330 apart: row(0) is 300, row(2) is 960.
constexpr int row(int r)
{
    return 300 + r * 330;
}

// The DDT's boxes, their calendars and captions in the transport frame.
struct Posto
{
    int box;
    forms::Rect label;
    const char* caption;
    forms::Rect rect;
};

// Boxes 6 to 11 belong to the DDT and 0 to 5 to the deposit. `datitrasporto` copies 6 to 11 as one
// run, so their numbering has to stay consecutive.
constexpr Posto postiDdt[6] = {
    {6, {120, row(0), 1440, 300}, "Numero DDT", {1620, row(0), 1200, 300}},
    {7, {4080, row(0), 1200, 300}, "Data", {5340, row(0), 1200, 300}},
    {8, {120, row(1), 1440, 300}, "Numero colli", {1620, row(1), 1200, 300}},
    {9, {4080, row(1), 1200, 300}, "Peso", {5340, row(1), 1200, 300}},
    {10, {120, row(2), 1440, 300}, "Inizio trasporto", {1620, row(2), 1200, 300}},
    {11, {4080, row(2), 1200, 300}, "Ora", {5340, row(2), 1200, 300}},
};

constexpr const char* liste[4] = {"Causale trasporto", "Aspetto dei beni", "Porto", "Trasporto"};

} // namespace

Amborcx::Amborcx(Program& program)
    : DocHeader(program.app(), amb::docheader::HeaderContext::of(program), "amborcx", codiceAmborcx,
                testiDeposito),
      program_(program)
{
    pagamentiInCombo1_ = false;
    fuocoSulNome_ = true;
    // The transport frame lies below the deposit's; what lies below moves down by it.
    setHeight(9540);
    xsfondo.setRect({0, 0, 12000, 9540});
    constexpr int giu = 1800;
    // Each control keeps its left edge and size and only its top changes: one at 5000 goes to
    // 6800.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &label2, &HScroll1, &Label3, &Lab1, &nome, &b_cerca, &b_lista})
        c->setRect({c->left(), c->top() + giu, c->width(), c->height()});
    bottone[1].setRect({10680, 8970, 1200, 375});
    // The payment row of the deposit's frame is not used: the reason takes its list.
    etichetta[17].setVisible(false);
    Combo1.setContainer(&Frame4);
    Combo1.setRect({9360, row(0), 2280, 315});
    for (size_t k = 0; k < 6; ++k) {
        const Posto& p = postiDdt[k];
        Text3[p.box].setContainer(&Frame4);
        Text3[p.box].setRect(p.rect);
        Text3[p.box].setMaxLength(10);
        didascalia[static_cast<int>(k)].setRect(p.label);
        didascalia[static_cast<int>(k)].setCaption(p.caption);
    }
    // Captions 0 to 5 are taken by the boxes above, so the four lists use 6 to 9.
    for (int i = 0; i < 4; ++i) {
        didascalia[6 + i].setRect({7800, row(i), 1500, 300});
        didascalia[6 + i].setCaption(liste[i]);
    }
    // The DDT date and the transport start have their calendars beside them.
    text5[2].setContainer(&Frame4);
    text5[2].setRect({6600, row(0), 1080, 300});
    text5[3].setContainer(&Frame4);
    text5[3].setRect({2880, row(2), 1080, 300});
    // The boxes in the order of their calendars: `text5[2]` stands beside box 7 and `text5[3]`
    // beside box 10. A change in this order would part a calendar from its box.
    caselleCalendario_ = {1, 2, 7, 10};

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box goes back to the register, asking first while the deposit's or the DDT's
    // boxes were typed.
    chiusuraNuovo([this] { program_.ambdep().show(); });
}

void Amborcx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, height());
    caricaspedizione();
}

// The lists are filled before a first entry is chosen in them. `Combo1` and `Combo2` get theirs in
// `Form_Activate`, at each new deposit.
void Amborcx::caricaspedizione()
{
    context_.caricatabelle();
    amb::docheader::caricalistetrasporto(context_.tabelle, Combo1, Combo2, Combo4);
    riempivettori();
    // The first carrier is chosen without copying its lines over the customer's.
    primovettore();
    Combo4[0].setListIndex(0);
    Combo4[1].setListIndex(0);
}

// Fills the boxes only when `primaattivazione` is 0, then sets it to 1, so that activating the
// window again keeps what was typed. A return from the selection list leaves before that test.
void Amborcx::Form_Activate()
{
    if (ritornoDaLista(program_.codicechiamante))
        return;
    if (program_.primaattivazione != 0)
        return;
    program_.primaattivazione = 1;
    auto& tot = program_.files().tot;
    // Both counters are only read here, so the numbers are proposals. If the deposit's number is
    // taken meanwhile, `crea` in `amborcs` puts another in box 0.
    const amb::records::RecContatore depositi = tot.read(variante.slot);
    const amb::records::RecContatore ddt = tot.read(CounterSlot::DocumentiTrasporto);
    for (int i = 0; i < 6; ++i)
        Text3[i].setText("");
    // At 32,767 no number can follow.
    if (depositi.lastNumber < 32767)
        Text3[0].setText(std::to_string(depositi.lastNumber + 1));
    // The clearing loop stops at box 5, so the empty text is set here explicitly.
    Text3[6].setText(ddt.lastNumber < 32767 ? std::to_string(ddt.lastNumber + 1) : "");
    const std::string today = vb::today(program_.install()).format();
    for (int i : {1, 2, 7, 10})
        Text3[i].setText(today);
    Text3[11].setText(vb::TimeOfDay::systemNow().formatHourMinute());
    for (forms::ComboBox* list : {&Combo1, &Combo2})
        if (list->listCount() > 0)
            list->setListIndex(0);
    posizionabarra(1);
    caricacliente(1);
    nome.setFocus();
    documentoImpostato();
}

// The checks run in the order deposit date, expiry date, customer, and the first that fails ends
// the confirmation. Nothing in `program_` changes until all three have passed.
void Amborcx::bottone_Click(int index)
{
    if (index != 1)
        return;
    if (!dataValida(Text3[1].text())) {
        app().msgBox("La data del deposito non è corretta", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        Text3[1].setFocus();
        return;
    }
    if (!dataValida(Text3[2].text())) {
        app().msgBox("La data presunta di scadenza non è corretta",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        Text3[2].setFocus();
        return;
    }
    if (!contropartevalida())
        return;
    // The number is narrowed to 16 bits, so it has to be at most 32767 to arrive unchanged.
    program_.codcliente = static_cast<int16_t>(numerocliente_);
    program_.modoapertura = modoNuovo;
    // The header stays loaded: the creation and the DDT read its boxes.
    hide();
    program_.amborcs().show();
}

// Gives the lists as positions, where `datiddt` gives their texts for the printout.
amb::fulfilment::DatiTrasporto Amborcx::datitrasporto() const
{
    amb::fulfilment::DatiTrasporto t;
    t.cliente = program_.codcliente;
    // Shifts by six: `caselle[0]` is the DDT number of box 6 and `caselle[5]` the time of box 11.
    for (int i = 0; i < 6; ++i)
        t.caselle[static_cast<size_t>(i)] = Text3[6 + i].text();
    t.causale = Combo1.listIndex();
    t.aspetto = Combo2.listIndex();
    t.porto = Combo4[0].listIndex();
    t.trasporto = Combo4[1].listIndex();
    // Which `Text2` boxes follow, in order: `coda[4]` is box 12 and `coda[5]` is box 17, as 13 to
    // 16 are left out.
    static constexpr int coda[10] = {8, 9, 10, 11, 12, 17, 18, 19, 20, 21};
    for (size_t i = 0; i < 10; ++i)
        t.coda[i] = Text2[coda[i]].text();
    return t;
}

amb::report::DatiDdt Amborcx::datiddt(const std::array<std::string, 21>& intestazione) const
{
    amb::report::DatiDdt d;
    // Entries 1 to 16 of the 21 are copied to the same positions; entry 0 and those from 17 on are
    // not passed.
    for (size_t i = 1; i <= 16; ++i)
        d.intestazione[i] = vb::trim(intestazione[i]);
    for (size_t i = 0; i < d.cliente.size(); ++i)
        d.cliente[i] = Text2[static_cast<int>(i)].text();
    d.numero = Text3[6].text();
    d.dataEmissione = Text3[7].text();
    d.colli = Text3[8].text();
    d.peso = Text3[9].text();
    d.dataTrasporto = Text3[10].text();
    d.oraTrasporto = Text3[11].text();
    d.causale = Combo1.text();
    d.aspetto = Combo2.text();
    d.porto = Combo4[0].text();
    d.trasporto = Combo4[1].text();
    d.sconti = false;
    d.paginaSenzaRighe = true;
    return d;
}

// The price choice comes from the caller, because it is made in the rows window `amborcs`.
amb::archives::CondizioniOrdine Amborcx::condizioni(amb::archives::SceltaPrezzo prezzo) const
{
    return {Combo4[0].listIndex(), Combo4[1].listIndex(), -1, prezzo};
}

} // namespace ambdep
