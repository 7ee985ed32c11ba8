#include "sales/ambemr/ambemr.h"

#include "common/ambsel/ambsel.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "sales/ambemr/ambemrx.h"
#include "sales/ambemr/program.h"

namespace ambemr {

namespace {

constexpr amb::docheader::TestiDdt testiRicevuta = {
    "Dati inerenti la fatturazione e la spedizione",
    {"DDT", "Ordine", "Numero colli", "Peso", "Causale trasporto", "Inizio trasporto", "Ora"},
    {120, 40, 10, 10, 10, 10}};

} // namespace

Ambemr::Ambemr(Program& program)
    : DdtHeader(program.app(),
                {program.install(), program.files().tot, program.files().cli,
                 program.files().customers, program.tabelle(),
                 [&program] { program.caricatabelle(); }, program.chiamante,
                 [&program]() -> amb::ambsel::Ambsel& { return program.ambsel(); }},
                "ambemr", chiamanteRicevute, testiRicevuta),
      program_(program)
{
    setCaption("Emissione ricevute fiscali");
    Label3.setCaption("Per cercare un cliente utilizzare il cursore a lato oppure inserire nel "
                      "campo sottostante il nome (o parte di esso) del cliente e clic sul "
                      "bottone 'cerca'");
    Lab1.setCaption("Nome/Ragione sociale cliente da cercare:");
    bottone[bottoneFine].setVisible(true);
    bottone[bottoneFine].setCaption("Fine lavoro");
    bottone[bottoneContinua].setCaption("Continua");
    // The carriage terms have no place on a receipt: the description of the movements
    // takes their row; the transport by is the shipment choice.
    Combo4[0].setVisible(false);
    didascalia[1].setCaption("Descrizione magazzino");
    didascalia[2].setCaption("Spedizione a mezzo:");
    magazzino.setMaxLength(40);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

void Ambemr::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.checkLaunch())
        return;
    program_.attivato = 0;
    program_.loadSettings();
    program_.openArchives();
    caricalistetrasporto();
}

void Ambemr::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.chiamante, [this] { cercanome(); }))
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
    // The carrier chosen here leaves the customer's carrier boxes as they are.
    caricamento_ = 1;
    for (forms::ComboBox* list : {&Combo1, &Combo2, &Combo3, &Combo4[1]})
        if (list->listCount() > 0)
            list->setListIndex(0);
    posizionabarra(1);
    caricacliente(1);
    caricamento_ = 0;
    nome.setFocus();
}

void Ambemr::bottone_Click(int index)
{
    if (index == bottoneFine) {
        program_.endProgram();
        return;
    }
    if (numerocliente() <= 0 || cliente().eliminato != 0)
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
