#include "sales/ambbol/ambbol.h"

#include "common/ambsel/ambsel.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "sales/ambbol/ambbola.h"
#include "sales/ambbol/program.h"

namespace ambbol {

using amb::records::CounterSlot;

Ambbol::Ambbol(Program& program)
    : DdtHeader(program.app(), amb::docheader::HeaderContext::of(program), "ambbol",
                chiamanteInizio, amb::docheader::testiSpedizione),
      program_(program)
{
    setCaption("Scarico di magazzino");
    testiricerca();
    // "Continua" and "Fine lavoro" side by side at the bottom right.
    bottone[bottoneFine].setVisible(true);
    bottone[bottoneFine].setCaption("Fine lavoro");
    bottone[bottoneFine].setRect({10680, 8010, 1200, 375});
    bottone[bottoneContinua].setCaption("Continua");
    bottone[bottoneContinua].setRect({9420, 8010, 1200, 375});

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Any unload ends the program; the close box first asks while the transport data were changed
    // since the new DDT was proposed, or the customer's boxes since the customer was shown ("Fine
    // lavoro" ends unasked; choosing a customer alone is no change).
    proposta_ = intestazione();
    forms::closeBoxAsks(
        *this, [this] { return proposta_.typed() || cartellaCambiata(); },
        [this] { program_.endProgram(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
}

void Ambbol::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.avvia())
        return;
    program_.leggimodalita();
    if (!program_.openArchives())
        return;
    caricalistetrasporto();
    for (forms::ComboBox* list : {&Combo4[0], &Combo4[1]})
        list->setListIndex(0);
    setCaption(titolo(program_));
}

void Ambbol::Form_Activate()
{
    if (ritornoDaLista(program_.codicechiamante))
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
    primocliente({&Combo1, &Combo2, &Combo3});
    proposta_.take();
}

void Ambbol::bottone_Click(int index)
{
    if (index == bottoneFine) {
        program_.endProgram();
        return;
    }
    if (!contropartevalida())
        return;
    program_.clientescelto = numerocliente();
    program_.primaattivazione = 0;
    program_.ambbola().scarica.setValue(forms::CheckBox::Checked);
    hide();
    program_.ambbola().show();
}

} // namespace ambbol
