#include "common/orders/order_windows.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/numbers.h"

#include <utility>

namespace amb::orders {

NewOrderHeader::NewOrderHeader(forms::Application& app, const docheader::HeaderContext& context,
                               const FinestreOrdini& finestre, records::CounterSlot ordini)
    : OrderHeader(app, context, "amborcx", 51), finestre_(finestre), ordini_(ordini)
{
    setWidth(14910);
    // The person goes on searching by name.
    fuocoSulNome_ = true;
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box goes back to the register, asking first while the new order's number, dates
    // or references were typed.
    chiusuraNuovo([this] { finestre_.registro().show(); });
}

void NewOrderHeader::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaspedizione();
}

void NewOrderHeader::Form_Activate()
{
    if (ritornoDaLista(finestre_.codicechiamante))
        return;
    if (finestre_.primaattivazione != 0)
        return;
    finestre_.primaattivazione = 1;
    // Empty references, the number after the slot's last, today as both dates.
    nuovodocumento(ordini_);
}

void NewOrderHeader::bottone_Click(int index)
{
    if (index != 1 || !confermanuovo())
        return;
    finestre_.codcliente = static_cast<int16_t>(numerocliente_);
    finestre_.modoapertura = 0;
    // The dialog stays loaded: the rows window reads its boxes when it saves.
    hide();
    finestre_.righeNuovo().show();
}

ChangeDialog::ChangeDialog(forms::Application& app, const docheader::HeaderContext& context,
                           const FinestreOrdini& finestre, int codiceLista, const char* caption)
    : OrderHeader(app, context, "amborcm", codiceLista), finestre_(finestre)
{
    setCaption(caption);
    bottone[1].setCaption("Conferma");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The browsing does nothing while the activation stands the bar on the order's
    // counterparty.
    HScroll1.Change = [this] {
        if (caricamento_ != 0)
            return;
        HScroll1_Change();
        mostrato_ = numerocliente_;
    };
    // The rows window's save reads the boxes: closing keeps them and the choice as they were.
    docedit::closeBoxGoesBack(*this, [this] { finestre_.righeMemorizzato().show(); });
}

void ChangeDialog::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaspedizione();
}

void ChangeDialog::riempi(const archives::Ordine& o)
{
    // A counterparty that cannot be read is said: its boxes stay empty.
    (void)leggicontroparte(o.cliente);
    if (context_.suppliers)
        mostrafornitore();
    else
        docedit::mostracliente(Text2, cliente_);
    mostrato_ = o.cliente;
    daordine(o);
    prezz[static_cast<int>(o.condizioni.prezzo)].setValue(true);
}

void ChangeDialog::Form_Activate()
{
    if (ritornoDaLista(finestre_.codicechiamante))
        return;
    // The bar stands on the order's counterparty; the boxes keep what the rows window or the
    // person put there.
    posizionasu(finestre_.codcliente);
    if (context_.suppliers && mostrato_ != finestre_.codcliente) {
        mostrafornitore();
        mostrato_ = finestre_.codcliente;
    }
}

void ChangeDialog::bottone_Click(int index)
{
    if (index != 1 || !contropartevalida())
        return;
    finestre_.codcliente = static_cast<int16_t>(numerocliente_);
    mostrato_ = numerocliente_;
    hide();
    finestre_.righeMemorizzato().show();
}

NewOrderRows::NewOrderRows(const OrderProgram& program, const VarianteRighe& variante,
                           const FinestreOrdini& finestre,
                           vb::Archive<records::RecRigaOrd>& archivio,
                           LetturaControparte controparte, const char* caption,
                           const char* titoloStampa, int comandi)
    : RigheOrdine(program, variante, "amborcs", caption, false),
      comando(*this, "comando", comandi,
              [](int i) {
                  static constexpr int left[] = {13500, 12300, 300, 1830, 3360, 6180, 7470};
                  return forms::Rect{left[i], 8010, 1200, 375};
              }),
      finestre_(finestre), archivio_(archivio), controparte_(std::move(controparte)),
      titoloStampa_(titoloStampa)
{
    static const char* const captions[comandiRigheComuni] = {
        "Chiudi", "Memorizza", "Inserisci riga", "Cancella riga", "Imposta"};
    for (int i = 0; i < comandiRigheComuni; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Importa.setCaption("Importa:");
    Importa.setVisible(comandi > comandiRigheComuni);
    numfat.setCaption("00000");
    numfat.setVisible(false);
    Load = [this] { caricatabelle(); };
    Activate = [this] { Form_Activate(); };
    // The close box drops a new order as "Chiudi" does: typed rows only when the person says so.
    forms::closeBoxAsksAlone(
        *this, [this] { return righeDigitate(); },
        [this] {
            finestre_.testataNuovo().unload();
            finestre_.registro().show();
        });
    comando.Click = [this](int i) { comando_Click(i); };
}

void NewOrderRows::Form_Activate()
{
    if (attivazionePropria())
        return;
    // Opened afresh by the header's confirmation: the rows start empty once; coming back
    // from another window keeps them.
    if (finestre_.modoapertura != 0)
        return;
    // A counterparty that cannot be read is said and the order is not begun on an empty one.
    records::RecCliente cliente;
    if (!controparte_(finestre_.codcliente, cliente)) {
        chiudi();
        return;
    }
    finestre_.modoapertura = 1;
    svuotadocumento();
    bufcliente_ = cliente;
    righe.apriDocumento();
    impostacliente();
    impegno.setValue(forms::CheckBox::Unchecked);
    // A supplier order takes the header's price choice, which the person may have changed.
    if (variante_.fornitori) {
        prezz[finestre_.testataNuovo().sceltaprezzo()].setValue(true);
        coloresconti();
    }
    aggiornatotali();
    righe.artic[0].setFocus();
}

archives::Ordine NewOrderRows::ordine() const
{
    archives::Ordine o;
    inordine(o, finestre_.testataNuovo());
    o.cliente = finestre_.codcliente;
    return o;
}

void NewOrderRows::salva()
{
    if (!memorizzanuovo(archivio_, ordine(), finestre_.testataNuovo().Text3[0]))
        return;
    finestre_.aggiornaelenco = 1;
    if (titoloStampa_)
        stampacopie(finestre_.testataNuovo(), titoloStampa_);
    chiudi();
}

void NewOrderRows::importaordine(const ambpref::Variante& variante,
                                 std::function<ambpref::Elenco()> elenco)
{
    program::ProgramCore& p = ordini_.core;
    std::string& risposta = p.settings().config[10];
    ambpref_ = app().make<ambpref::Ambpref>(app(), variante, p.settings().generale,
                                            std::move(elenco), risposta, numfat);
    const std::string scelta = ambpref::sceglidocumento(*ambpref_, numfat, risposta);
    const long n = static_cast<long>(vb::val(scelta));
    archives::Ordine o;
    // An order that cannot be read is said and nothing of it comes in.
    if (n > 0 && !archives::leggiordine(archivio_, n, o))
        forms::showArchiveError(app(), archivio_);
    else if (n > 0)
        righedaordine(o);
    righe.artic[0].setFocus();
}

void NewOrderRows::chiudi()
{
    finestre_.testataNuovo().unload();
    hide();
    finestre_.registro().show();
}

void NewOrderRows::comando_Click(int index)
{
    // "Chiudi" drops a new order: typed rows are dropped only when the person says so.
    const auto esci = [this] {
        if (righeDigitate() && !forms::uscireSenzaMemorizzare(app()))
            return;
        chiudi();
    };
    if (!comandorighe(
            index, esci, [this] { salva(); }, CMDialog1))
        comandoProprio(index);
}

StoredOrderRows::StoredOrderRows(const OrderProgram& program, const VarianteRighe& variante,
                                 const FinestreOrdini& finestre,
                                 vb::Archive<records::RecRigaOrd>& archivio,
                                 LetturaControparte controparte, const char* caption,
                                 const char* captionControparte, const char* titoloStampa)
    : RigheOrdine(program, variante, "amborcz", caption, true), finestre_(finestre),
      archivio_(archivio), controparte_(std::move(controparte)), titoloStampa_(titoloStampa)
{
    const char* const captions[comandiOrdine] = {"Chiudi",        "Memorizza", "Inserisci riga",
                                                 "Cancella riga", "Imposta",   captionControparte,
                                                 "Elimina"};
    for (int i = 0; i < comandiOrdine; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Load = [this] { caricatabelle(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the register as "Chiudi" does, asking first when a row was
    // typed or changed and not stored.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        cancel = true;
        if (mode == forms::UnloadMode::FormControlMenu && righeCambiate() &&
            !forms::uscireSenzaMemorizzare(app()))
            return;
        chiudi();
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void StoredOrderRows::Form_Activate()
{
    if (finestre_.primaattivazione != 0 || finestre_.modoapertura != 0)
        return;
    finestre_.primaattivazione = 1;
    // An order that cannot be read whole is said and not opened: its save would write back
    // what was not read.
    if (!caricaordine()) {
        chiudi();
        return;
    }
    ChangeDialog& m = finestre_.modifica();
    m.load();
    m.riempi(ordine_);
}

bool StoredOrderRows::caricaordine()
{
    if (!archives::leggiordine(archivio_, finestre_.ordinecorrente, ordine_)) {
        forms::showArchiveError(app(), archivio_);
        return false;
    }
    records::RecCliente cliente;
    if (ordine_.cliente > 0 && !controparte_(ordine_.cliente, cliente))
        return false;
    svuotadocumento();
    bufcliente_ = cliente;
    righe.apriDocumento();
    impostacliente();
    impegno.setValue(ordine_.impegnati ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    eva.setValue(ordine_.ordineevaso == 1 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    // The stored price list overrides the counterparty's: neither option of a customer order
    // priced by neither.
    mostraprezzo(ordine_.condizioni.prezzo);
    if (!righedaordine(ordine_))
        return false;
    prendirighe();
    righe.artic[0].setFocus();
    return true;
}

void StoredOrderRows::chiudi()
{
    finestre_.modifica().unload();
    hide();
    finestre_.registro().show();
}

void StoredOrderRows::salva()
{
    archives::Ordine o = ordine_;
    inordine(o, finestre_.modifica());
    o.cliente = finestre_.codcliente;
    o.ordineevaso = eva.value() == forms::CheckBox::Checked ? 1 : 0;
    if (!memorizzamodifica(archivio_, finestre_.ordinecorrente, ordine_, o,
                           finestre_.modifica().Text3[0]))
        return;
    finestre_.aggiornaelenco = 1;
    if (titoloStampa_)
        stampacopie(finestre_.modifica(), titoloStampa_);
    chiudi();
}

void StoredOrderRows::elimina()
{
    if (!eliminamemorizzato(archivio_, finestre_.ordinecorrente))
        return;
    // The register lists the order as deleted.
    finestre_.aggiornaelenco = 1;
    chiudi();
}

void StoredOrderRows::comando_Click(int index)
{
    if (comandorighe(
            index, [this] { chiudi(); }, [this] { salva(); }, CMDialog1))
        return;
    switch (index) {
    case comandoControparte:
        finestre_.modoapertura = 1;
        finestre_.modifica().show();
        return;
    case comandoElimina:
        elimina();
        return;
    default:
        return;
    }
}

} // namespace amb::orders
