#include "purchases/ambdep/amborcs.h"

#include "common/fulfilment/ddt_rows.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcx.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

using amb::fulfilment::Esito;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

Amborcs::Amborcs(Program& program)
    : RigheDeposito(program, "amborcs", "Creazione nuovo deposito", false)
{
    static const char* const captions[comandiNuovo] = {
        "Annulla", "Conferma", "Inserisci riga", "Cancella riga", "Imposta", "Importa"};
    for (int i = 0; i < comandiNuovo; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    numfat.setCaption("00000");
    numfat.setVisible(false);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the register; the header stays loaded, hidden.
    QueryUnload = [this](bool&, forms::UnloadMode mode) {
        if (mode == forms::UnloadMode::FormControlMenu)
            program_.ambdep().show();
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Amborcs::Form_Load()
{
    caricatabelle();
}

void Amborcs::Form_Activate()
{
    // Opened afresh by the header's confirmation: the rows start empty once; coming back
    // keeps them.
    if (program_.modoapertura != modoNuovo)
        return;
    program_.modoapertura = modoAperto;
    svuotarighe();
    bufcliente_ = program_.files().cli.get(program_.codcliente);
    righe.apriDocumento();
    impostacliente();
    aggiornatotali();
    righe.artic[0].setFocus();
}

amb::archives::DocumentoCustodia Amborcs::deposito() const
{
    const Amborcx& h = program_.amborcx();
    amb::archives::DocumentoCustodia d;
    indeposito(d.documento, h, h.condizioni(sceltaprezzo()));
    d.documento.cliente = program_.codcliente;
    d.riferimento = "DDT " + vb::trim(h.Text3[6].text());
    return d;
}

Esito Amborcs::crea()
{
    const double adesso =
        vb::dateTimeSerial(vb::today(program_.install()), vb::TimeOfDay::systemNow());
    auto a = program_.archivi();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::archives::EsitoCustodia e =
        amb::archives::nuovodocumentocustodia(a, variante, deposito(), articoli(), adesso);
    app().setMousePointer(forms::MousePointer::Default);
    if (!e) {
        // Nothing was written: the rows stay as typed, so the person can try again.
        app().msgBox(e.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().clear();
        return Esito::ScritturaFallita;
    }
    program_.aggiornaelenco = 1;
    program_.dataoraregistrazione = e.chiave;
    if (app().msgBox("Stampare il documento di trasporto?", MsgStyle::YesNo | MsgIcon::Question,
                     "Gestione c/deposito") != MsgResult::Yes)
        return Esito::Fatto;
    stampato = 0;
    if (!registraddtdeposito(e.chiave)) {
        program_.err().clear();
        return Esito::Interrotta;
    }
    do
        stampaddtdeposito();
    while (stampato == 1 && app().msgBox("Stampa altra copia?", MsgStyle::YesNo | MsgIcon::Question,
                                         "Stampa documento di trasporto") == MsgResult::Yes);
    if (stampato == 1)
        amb::fulfilment::generapdfddt(
            app(), program_.startProgram, program_.settings(), program_.codiceazienda,
            program_.impostazionipdf, program_.amborcx().Text3[6].text(),
            postael.value() == forms::CheckBox::Checked, bufcliente_.email);
    return Esito::Fatto;
}

bool Amborcs::registraddtdeposito(double chiave)
{
    auto& f = program_.files();
    amb::fulfilment::ArchiviEvasione a{f.tot, f.art, f.mag, f.bol, [this](const std::string& n) {
                                           return program_.companyFile(n);
                                       }};
    // Not to be invoiced; the goods left the stock with the deposit's unloads.
    return amb::fulfilment::registraddt(app(), a, righe.righe, program_.amborcx().datitrasporto(),
                                        chiave, true, 0)
        .has_value();
}

void Amborcs::stampaddtdeposito()
{
    amb::report::DatiDdt d = program_.amborcx().datiddt(tabelle().intestazioneazienda);
    d.righe.assign(righe.righe.begin() + 1, righe.righe.begin() + 1 + amb::report::righeDdt);
    const amb::fulfilment::CopiaDdt copia = amb::fulfilment::stampacopiaddt(
        app(), program_.install(), program_.settings(), d, tabelle().tracciato, griglia_);
    if (copia != amb::fulfilment::CopiaDdt::Rifiutata)
        stampato = copia == amb::fulfilment::CopiaDdt::Stampata ? 1 : 0;
}

void Amborcs::importa()
{
    auto& f = program_.files();
    std::string& risposta = program_.settings().config[10];
    ambpref_ = app().make<amb::ambpref::Ambpref>(
        app(), amb::ambpref::depositi, program_.settings().generale,
        [&f] { return amb::ambpref::elencoordini(f.tot, f.arc, f.cli, variante.slot); }, risposta,
        numfat);
    // The list is modal: this window takes no input while the import waits.
    const std::string scelta = amb::ambpref::sceglidocumento(*ambpref_, numfat, risposta);
    // The hand-off holds a block number: a text with a comma names none.
    const long n = scelta.find(',') == std::string::npos ? static_cast<long>(vb::val(scelta)) : 0;
    if (n > 0 && n <= f.tot.read(variante.slot).count)
        accodadeposito(amb::archives::leggiordine(f.arc, n));
    righe.artic[0].setFocus();
}

void Amborcs::chiudi()
{
    program_.amborcx().unload();
    hide();
    program_.ambdep().show();
}

void Amborcs::comando_Click(int index)
{
    switch (index) {
    case comandoAnnulla:
        chiudi();
        return;
    case comandoConferma:
        if (crea() != Esito::ScritturaFallita)
            chiudi();
        return;
    case comandoInserisci:
    case comandoCancella:
        spostarighe(index == comandoInserisci);
        return;
    case comandoImposta:
        CMDialog1.showPrinter();
        return;
    case comandoImporta:
        importa();
        return;
    default:
        return;
    }
}

} // namespace ambdep
