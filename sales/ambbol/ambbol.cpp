#include "sales/ambbol/ambbol.h"

#include "common/ambsel/ambsel.h"
#include "common/docheader/transport_data.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "sales/ambbol/ambbola.h"
#include "sales/ambbol/program.h"

namespace ambbol {

using amb::records::CounterSlot;

namespace {

constexpr int row(int r)
{
    return 300 + r * 330;
}

constexpr amb::docheader::TestiDocumento testiDdt = {
    "Dati inerenti la spedizione",
    {"Numero DDT", "Data", "Numero colli", "Peso", "Causale trasporto"}};

// The header's labels of the third frame that the window places anew, by index.
struct Didascalia
{
    int index;
    const char* text;
    forms::Rect rect;
};

constexpr Didascalia etichetteDdt[] = {
    {16, "Peso", {5760, row(0), 1800, 300}},
    {18, "Inizio trasporto", {5760, row(1), 1800, 300}},
    {19, "Ora", {5760, row(2), 1800, 300}},
};

} // namespace

Ambbol::Ambbol(Program& program)
    : DocHeader(program.app(),
                {program.install(), program.files().tot, program.files().cli,
                 program.files().customers, program.tabelle(),
                 [&program] { program.caricatabelle(); }, program.codicechiamante,
                 [&program]() -> amb::ambsel::Ambsel& { return program.ambsel(); }},
                "ambbol", chiamanteInizio, testiDdt),
      program_(program)
{
    setCaption("Scarico di magazzino");
    pagamentiInCombo1_ = false;
    // The third frame holds the transport boxes and choices, one row more than the header's;
    // what lies below it moves down by that row.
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
    for (int i = 0; i < campiDocumento; ++i)
        Text3[i].setMaxLength(10);
    for (int i = casellaPeso; i <= casellaOra; ++i)
        Text3[i].setRect({7620, row(i - casellaPeso), 1500, 300});
    // The calendar of the header's second date would write into "Numero colli".
    text5[1].setVisible(false);
    Combo1.setRect({2760, row(3), 2940, 315});
    didascalia[0].setCaption("Aspetto dei beni");
    didascalia[1].setCaption("Porto");
    didascalia[2].setCaption("Trasporto");
    Label3.setCaption("Per cercare un cliente utilizzare il cursore a lato oppure inserire nel "
                      "campo sottostante il nome (o parte di esso) del cliente e clic sul "
                      "bottone 'cerca'");
    Lab1.setCaption("Nome cliente da cercare:");
    bottone[bottoneFine].setVisible(true);
    bottone[bottoneFine].setCaption("Fine lavoro");
    bottone[bottoneContinua].setCaption("Continua");

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

void Ambbol::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.checkLaunch())
        return;
    program_.loadSettings();
    program_.leggimodalita();
    program_.openArchives();
    caricaliste();
    setCaption(titolo(program_));
}

void Ambbol::caricaliste()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    amb::docheader::caricalistetrasporto(Combo1, Combo2, Combo4, t);
    riempivettori();
    for (forms::ComboBox* list : {&Combo4[0], &Combo4[1]})
        list->setListIndex(0);
}

void Ambbol::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    program_.codicechiamante = 0;
    const amb::records::RecContatore ddt =
        program_.files().tot.read(CounterSlot::DocumentiTrasporto);
    for (int i = 0; i < campiDocumento; ++i)
        Text3[i].setText("");
    // At 32,767 no number can follow.
    if (ddt.lastNumber < 32767)
        Text3[casellaNumeroDdt].setText(std::to_string(ddt.lastNumber + 1));
    const std::string oggi = vb::today(program_.install()).format();
    Text3[casellaData].setText(oggi);
    Text3[casellaInizio].setText(oggi);
    Text3[casellaOra].setText(vb::TimeOfDay::systemNow().formatHourMinute());
    // The carrier chosen here leaves the customer's carrier boxes as they are.
    caricamento_ = 1;
    for (forms::ComboBox* list : {&Combo1, &Combo2, &Combo3})
        if (list->listCount() > 0)
            list->setListIndex(0);
    posizionabarra(1);
    caricacliente(1);
    caricamento_ = 0;
    nome.setFocus();
}

void Ambbol::bottone_Click(int index)
{
    if (index == bottoneFine) {
        program_.endProgram();
        return;
    }
    if (numerocliente() <= 0 || cliente().eliminato != 0)
        return;
    program_.clientescelto = numerocliente();
    program_.primaattivazione = 0;
    program_.ambbola().scarica.setValue(forms::CheckBox::Checked);
    hide();
    program_.ambbola().show();
}

} // namespace ambbol
