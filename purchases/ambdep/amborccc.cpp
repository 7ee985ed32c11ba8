#include "purchases/ambdep/amborccc.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/window_behaviour.h"
#include "common/records/movement.h"
#include "platform/forms/bound_texts.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcrr.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

namespace {

constexpr int row(int r)
{
    return 300 + r * 330;
}

// The window's own frame holds the load's date, description and reference; the number, the
// references and the payment term of the other headers are not used.
constexpr amb::docheader::TestiDocumento testiEstinzione = {
    "Riferimenti al carico di magazzino per il reso dei prodotti",
    {"Data del reso dei prodotti",
     "Descrizione da riportare sul giornale dei movimenti di magazzino",
     "Estremi del documento di reso", "", ""},
    6,
    0};

} // namespace

Amborccc::Amborccc(Program& program)
    : DocHeader(program.app(), amb::docheader::HeaderContext::of(program), "amborccc",
                codiceAmborccc, testiEstinzione),
      program_(program)
{
    setCaption("Estinzione conto deposito");
    pagamentiInCombo1_ = false;
    fuocoSulNome_ = true;
    caselleCalendario_ = {};
    Combo1.setVisible(false);
    for (int i : {0, 3, 4, 5})
        Text3[i].setVisible(false);
    // The captions of the description and the reference take the frame's left half.
    etichetta[14].setRect({120, row(1), 5520, 300});
    etichetta[15].setRect({120, row(2), 5520, 300});
    etichetta[16].setVisible(false);
    etichetta[17].setVisible(false);
    Text3[1].setRect({5760, row(1), 4200, 300});
    Text3[1].setMaxLength(40);
    Text3[2].setRect({5760, row(2), 1200, 300});
    Text3[2].setMaxLength(10);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    Text3.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i == 1)
            Text3[2].setFocus();
    };
    // The description and the reference go into the loads' movements. The close box goes back
    // to the register, asking first while they or the date were typed.
    (void)forms::bind<&amb::records::RecMovMag::descrizione>(Text3[1]);
    (void)forms::bind<&amb::records::RecMovMag::documento>(Text3[2]);
    amb::docedit::closeBoxGoesBack(
        *this, [this] { return reso_.typed(); }, [this] { program_.ambdep().show(); });
}

void Amborccc::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricavettori();
}

void Amborccc::Form_Activate()
{
    if (ritornoDaLista(program_.codicechiamante))
        return;
    Text3[1].setText("");
    Text3[2].setText("");
    text.setValue(forms::Date::fromVb(vb::today(program_.install())));
    posizionabarra(1);
    caricacliente(1);
    nome.setFocus();
    reso_.take();
}

void Amborccc::bottone_Click(int index)
{
    if (index != 1 || !contropartevalida())
        return;
    program_.primaattivazione = 0;
    program_.codcliente = static_cast<int16_t>(numerocliente_);
    // The header stays loaded: the extinction reads its boxes.
    hide();
    program_.amborcrr().apri(numerocliente_);
}

std::string Amborccc::datareso() const
{
    return vb::ymdFromShown(text.text());
}

} // namespace ambdep
