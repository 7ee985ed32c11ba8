#include "common/custody/custody_windows.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/numbers.h"

#include <utility>

namespace amb::custody {

using forms::MsgIcon;
using forms::MsgStyle;
using namespace comandi;

NuovaCustodia::NuovaCustodia(const ProgrammaCustodia& program, const VarianteFinestre& variante,
                             const FinestreCustodia& finestre, std::string caption)
    : RigheCustodia(program, "amborcs", std::move(caption), false, variante.posta),
      comando(
          *this, "comando", variante.importa ? comandiNuovo : comandoImporta,
          [&variante](int i) {
              return forms::Rect{variante.sinistraNuovo[static_cast<size_t>(i)], 8010, 1200, 375};
          }),
      variante_(variante), finestre_(finestre)
{
    static const char* const captions[comandiNuovo] = {
        "Annulla", "Conferma", "Inserisci riga", "Cancella riga", "Imposta", "Importa"};
    for (int i = 0; i < comando.count(); ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    numfat.setCaption("00000");
    numfat.setVisible(false);
    Load = [this] { caricatabelle(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the register, the header staying loaded, hidden, once the
    // person said so when a row holds something.
    forms::closeBoxAsksAlone(
        *this, [this] { return righeDigitate(); }, [this] { finestre_.registro().show(); });
    comando.Click = [this](int i) { comando_Click(i); };
}

void NuovaCustodia::Form_Activate()
{
    // Opened afresh by the header's confirmation: the rows start empty once; coming back
    // keeps them.
    if (finestre_.modoapertura != 0) {
        if (variante_.fuocoNuovo)
            righe.artic[0].setFocus();
        return;
    }
    // A customer that cannot be read is said and the document is not begun on an empty one.
    records::RecCliente cliente;
    if (!forms::readRecord(app(), programma_.files.cli, finestre_.codcliente, cliente)) {
        chiudi();
        return;
    }
    finestre_.modoapertura = 1;
    svuotadocumento();
    bufcliente_ = cliente;
    righe.apriDocumento();
    impostacliente();
    aggiornatotali();
    righe.artic[0].setFocus();
}

void NuovaCustodia::importa()
{
    docedit::CustodyFiles& f = programma_.files;
    printing::Settings& s = programma_.core.settings();
    const records::CounterSlot slot = programma_.documenti.slot;
    std::string& risposta = s.config[10];
    ambpref_ = app().make<ambpref::Ambpref>(
        app(), *variante_.importa, s.generale,
        [&f, slot] { return ambpref::elencoordini(f.tot, f.arc, f.cli, slot); }, risposta, numfat);
    const std::string scelta = ambpref::sceglidocumento(*ambpref_, numfat, risposta);
    // The hand-off holds a block number: a text with a comma names none.
    const long n = scelta.find(',') == std::string::npos ? static_cast<long>(vb::val(scelta)) : 0;
    archives::Ordine d;
    if (n > 0 && n <= f.tot.read(slot).count && !archives::leggiordine(f.arc, n, d)) {
        // Nothing comes in from a document that cannot be read.
        forms::showArchiveError(app(), f.arc);
    } else if (n > 0 && n <= f.tot.read(slot).count) {
        if (variante_.importaSostituisce)
            sostituiscidocumento(d);
        else
            accodadocumento(d);
    }
    righe.artic[0].setFocus();
}

void NuovaCustodia::chiudi()
{
    finestre_.testataNuovo().unload();
    hide();
    finestre_.registro().show();
}

void NuovaCustodia::comando_Click(int index)
{
    if (!comandorighe(
            index, [this] { chiudi(); }, [this] { conferma(); }, CMDialog1) &&
        index == comandoImporta)
        importa();
}

CustodiaMemorizzata::CustodiaMemorizzata(const ProgrammaCustodia& program,
                                         const VarianteFinestre& variante,
                                         const FinestreCustodia& finestre, std::string caption)
    : RigheCustodia(program, "amborcz", std::move(caption), variante.evasoMemorizzato,
                    variante.posta),
      variante_(variante), finestre_(finestre)
{
    static const char* const captions[comandiModifica] = {
        "Annulla", "Conferma", "Inserisci riga", "Cancella riga", "Imposta", "Cliente", "Elimina"};
    for (int i = 0; i < comandiModifica; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Load = [this] { caricatabelle(); };
    Activate = [this] { Form_Activate(); };
    // The close box asks first when a row was typed or changed since the document was opened.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode == forms::UnloadMode::FormControlMenu && righeCambiate() &&
            !forms::uscireSenzaMemorizzare(app())) {
            cancel = true;
            return;
        }
        if (variante_.memorizzatoSulModo) {
            cancel = true;
            chiudi();
        } else if (mode == forms::UnloadMode::FormControlMenu) {
            finestre_.registro().show();
        }
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void CustodiaMemorizzata::Form_Activate()
{
    // Back from the change of customer: the rows being edited stay.
    const bool primavolta = finestre_.primaattivazione == 0 &&
                            (!variante_.memorizzatoSulModo || finestre_.modoapertura == 0);
    if (primavolta) {
        finestre_.primaattivazione = 1;
        // A document that cannot be read whole is said and not opened: its save would write
        // back what was not read.
        if (!caricadocumento()) {
            chiudi();
            return;
        }
        if (variante_.memorizzatoSulModo)
            righe.artic[0].setFocus();
        ModificaCliente& m = finestre_.modifica();
        m.load();
        m.riempi(caricato_);
    }
    if (!variante_.memorizzatoSulModo)
        righe.artic[0].setFocus();
}

bool CustodiaMemorizzata::caricadocumento()
{
    docedit::CustodyFiles& f = programma_.files;
    if (!archives::leggiordine(f.arc, finestre_.corrente, caricato_)) {
        forms::showArchiveError(app(), f.arc);
        return false;
    }
    records::RecCliente cliente;
    if (caricato_.cliente > 0 && !forms::readRecord(app(), f.cli, caricato_.cliente, cliente))
        return false;
    svuotadocumento();
    bufcliente_ = cliente;
    righe.apriDocumento();
    mostraprezzo(caricato_);
    if (!righedadocumento(caricato_))
        return false;
    prendirighe();
    return true;
}

void CustodiaMemorizzata::chiudi()
{
    finestre_.modifica().unload();
    hide();
    finestre_.registro().show();
}

void CustodiaMemorizzata::salva()
{
    auto a = archivi();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const archives::EsitoCustodia e = archives::salvadocumentocustodia(
        a, programma_.documenti, finestre_.corrente, caricato_, modificato(), articoli(), adesso());
    concludi(e);
}

void CustodiaMemorizzata::elimina()
{
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                     variante_.titoloElimina) != forms::MsgResult::Yes)
        return;
    auto a = archivi();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const archives::EsitoCustodia e =
        archives::eliminadocumentocustodia(a, programma_.documenti, finestre_.corrente);
    // The register lists the document as deleted.
    concludi(e);
}

void CustodiaMemorizzata::concludi(const archives::EsitoCustodia& e)
{
    app().setMousePointer(forms::MousePointer::Default);
    if (!e) {
        app().msgBox(e.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        programma_.core.err().dismiss("said by the message, naming the file");
        return;
    }
    finestre_.aggiornaelenco = 1;
    chiudi();
}

void CustodiaMemorizzata::comando_Click(int index)
{
    if (comandorighe(
            index, [this] { chiudi(); }, [this] { salva(); }, CMDialog1))
        return;
    switch (index) {
    case modificaCliente:
        (variante_.memorizzatoSulModo ? finestre_.modoapertura : finestre_.primaattivazione) = 1;
        finestre_.modifica().show();
        return;
    case modificaElimina:
        elimina();
        return;
    default:
        return;
    }
}

ModificaCliente::ModificaCliente(forms::Application& app, const docheader::HeaderContext& context,
                                 const FinestreCustodia& finestre, int codiceLista,
                                 const docheader::TestiDocumento& testi)
    : DocHeader(app, context, "amborcm", codiceLista, testi), finestre_(finestre)
{
    setCaption("Modifica cliente");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The browsing does nothing while the activation stands the bar on the document's
    // customer.
    HScroll1.Change = [this] {
        if (caricamento_ == 0)
            HScroll1_Change();
    };
    docedit::closeBoxGoesBack(*this, [this] { finestre_.righeMemorizzato().show(); });
}

void ModificaCliente::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The payment list is filled where the window shows one; the first carrier is selected
    // without copying its lines into the carrier boxes.
    if (pagamentiInCombo1_) {
        caricatabintestazione();
        primovettore();
    } else {
        caricavettori();
    }
}

void ModificaCliente::riempi(const archives::Ordine& d)
{
    const records::RecCliente c =
        d.cliente > 0 ? context_.cli->get(d.cliente) : records::RecCliente{};
    docedit::mostracliente(Text2, c);
    docheader::mostraordine(*this, d);
    riempiproprio(d);
}

void ModificaCliente::Form_Activate()
{
    if (ritornoDaLista(finestre_.codicechiamante))
        return;
    // The bar stands on the document's customer; the boxes keep what was put there.
    sulcliente(finestre_.codcliente);
    nome.setFocus();
}

void ModificaCliente::bottone_Click(int index)
{
    if (index != 1 || !contropartevalida())
        return;
    finestre_.codcliente = static_cast<int16_t>(numerocliente_);
    hide();
    finestre_.righeMemorizzato().show();
}

} // namespace amb::custody
