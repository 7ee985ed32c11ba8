#include "purchases/ambdep/amborcm.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_filling.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "purchases/ambdep/amborcz.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

namespace {

constexpr amb::docheader::TestiDocumento testiModifica = {
    "Riferimenti deposito",
    {"Numero attribuito al deposito", "Data di registrazione", "Data di scadenza",
     "Riferimenti ordine", ""}};

} // namespace

Amborcm::Amborcm(Program& program)
    : DocHeader(program.app(), amb::docheader::HeaderContext::of(program), "amborcm", codiceAmborcm,
                testiModifica),
      program_(program)
{
    setCaption("Modifica cliente");
    pagamentiInCombo1_ = false;
    fuocoSulNome_ = true;
    // A deposit has no payment term.
    etichetta[17].setVisible(false);
    Combo1.setVisible(false);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The browsing does nothing while the activation stands the bar on the deposit's customer.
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
    context_.caricatabelle();
    riempivettori();
    caricamento_ = 1;
    if (Combo3.listCount() > 0)
        Combo3.setListIndex(0);
    caricamento_ = 0;
}

void Amborcm::riempi(const amb::archives::Ordine& d)
{
    const amb::records::RecCliente c =
        d.cliente > 0 ? program_.files().cli.get(d.cliente) : amb::records::RecCliente{};
    amb::docedit::mostracliente(Text2, c);
    Text3[0].setText(d.numero);
    Text3[1].setText(vb::shownFromYmd(d.data));
    Text3[2].setText(vb::shownFromYmd(d.dataevasione));
    for (int i = 0; i < 3; ++i) {
        Text3[3 + i].setText(d.testi[0][static_cast<size_t>(i)]);
        Text2[8 + i].setText(d.testi[1][static_cast<size_t>(i)]);
        Text2[17 + i].setText(d.testi[3][static_cast<size_t>(i)]);
    }
    Text2[11].setText(d.testi[2][0]);
    Text2[12].setText(d.testi[2][1]);
}

void Amborcm::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    caricamento_ = 1;
    // The bar stands on the deposit's customer; the boxes keep what was put there.
    long position = program_.files().customers.positionOf(program_.codcliente);
    if (position < 1)
        position = 1;
    posizione_ = position;
    posizionabarra(position);
    numerocliente_ = program_.codcliente;
    cliente_ =
        numerocliente_ > 0 ? program_.files().cli.get(numerocliente_) : amb::records::RecCliente{};
    caricamento_ = 0;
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

} // namespace ambdep
