#include "sales/ambemr/ambemr.h"

#include "common/ambsel/ambsel.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "sales/ambemr/ambemrx.h"
#include "sales/ambemr/program.h"

namespace ambemr {

Ambemr::Ambemr(Program& program)
    : ReceiptHeader(program.app(), amb::docheader::HeaderContext::of(program, program.chiamante),
                    "ambemr", chiamanteRicevute),
      program_(program)
{
    setCaption("Emissione ricevute fiscali");
    bottone[bottoneFine].setVisible(true);
    bottone[bottoneFine].setCaption("Fine lavoro");
    bottone[bottoneContinua].setCaption("Continua");
    // The description of the movements takes the row of the carriage terms.
    didascalia[1].setCaption("Descrizione magazzino");
    magazzino.setMaxLength(40);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Any unload ends the program; the close box first asks while the transport data or the
    // movements' description were changed since the new receipt was proposed, or the customer's
    // boxes since the customer was shown ("Fine lavoro" ends unasked; choosing a customer alone
    // is no change).
    proposta_ = intestazione({&magazzino});
    forms::closeBoxAsks(
        *this, [this] { return proposta_.typed() || cartellaCambiata(); },
        [this] { program_.endProgram(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
}

void Ambemr::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.checkLaunch())
        return;
    program_.attivato = 0;
    if (!program_.loadSettings())
        return;
    if (!program_.openArchives())
        return;
    caricalistetrasporto();
}

void Ambemr::Form_Activate()
{
    if (ritornoDaLista(program_.chiamante))
        return;
    if (program_.attivato != 0)
        return;
    program_.attivato = 1;
    program_.chiamante = 0;
    for (int i = 0; i < campiDocumento; ++i)
        Text3[i].setText("");
    Text3[casellaInizio].setText(vb::today(program_.install()).format());
    Text3[casellaOra].setText(vb::TimeOfDay::systemNow().formatHourMinute());
    magazzino.setText("Scarico per vendita diretta");
    primocliente({&Combo1, &Combo2, &Combo3, &Combo4[1]});
    proposta_.take();
}

void Ambemr::bottone_Click(int index)
{
    if (index == bottoneFine) {
        program_.endProgram();
        return;
    }
    if (!contropartevalida())
        return;
    program_.numcliente = numerocliente();
    program_.attivato = 0;
    program_.tipodoc = 0;
    program_.passo = passoNuova;
    program_.primaattivazione = 0;
    program_.ambemrx().numfat.setCaption("");
    hide();
    program_.ambemrx().show();
}

} // namespace ambemr
