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
    caricavettori();
}

void Amborcm::riempi(const amb::archives::Ordine& d)
{
    const amb::records::RecCliente c =
        d.cliente > 0 ? program_.files().cli.get(d.cliente) : amb::records::RecCliente{};
    amb::docedit::mostracliente(Text2, c);
    amb::docheader::mostraordine(*this, d);
}

void Amborcm::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    // The bar stands on the deposit's customer; the boxes keep what was put there.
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

} // namespace ambdep
