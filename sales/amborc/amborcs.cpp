#include "sales/amborc/amborcs.h"

#include "common/docedit/article_taking.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/program.h"

#include <span>

namespace amborc {

using forms::MsgIcon;
using forms::MsgStyle;

Amborcs::Amborcs(Program& program)
    : amb::docedit::RowsWindow(program.app(),
                               {program.files().tot, program.files().art,
                                program.files().blocchiArticoli, program.files().srb,
                                program.settings().generale},
                               bufcliente_,
                               [] {
                                   amb::docedit::RowsWindowSetup s;
                                   s.name = "amborcs";
                                   s.caption = "Gestione ordini clienti";
                                   s.height = 8580;
                                   s.lines = amb::archives::righeOrdine;
                                   s.price1 = "Prezzo 1";
                                   s.price2 = "prezzo 2";
                                   s.blankBeforeTotals = true;
                                   return s;
                               }()),
      program_(program)
{
    static const char* const captions[comandiRighe] = {
        "Chiudi",  "Memorizza", "Inserisci riga", "Cancella riga",
        "Imposta", "Ordine",    "Preventivo"};
    for (int i = 0; i < comandiRighe; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Importa.setCaption("Importa:");
    numfat.setCaption("00000");
    numfat.setVisible(false);
    scorporo.setVisible(false);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode mode) {
        if (mode == forms::UnloadMode::FormControlMenu) {
            program_.amborcx().unload();
            program_.amborc().show();
        }
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Amborcs::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.caricatabelle();
    for (int c = 1; c <= 16; ++c)
        aliquote_.aliquote[static_cast<size_t>(c)] = program_.tabelle().vatCodeIssued(c).iva;
}

void Amborcs::Form_Activate()
{
    // Opened afresh by the header's confirmation: the rows start empty once; coming back
    // from another window keeps them.
    if (program_.modoapertura != 0)
        return;
    program_.modoapertura = 1;
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    for (int r = 1; r <= amb::archives::righeOrdine; ++r)
        amb::docedit::svuotariga(righe.righe[static_cast<size_t>(r)]);
    bufcliente_ = program_.files().cli.get(program_.codcliente);
    righe.apriDocumento();
    prezz[vb::val(bufcliente_.prezzo) == 1 ? 1 : 0].setValue(true);
    righe.VScroll1.setValue(1);
    righe.VScroll1_Change();
    aggiornatotali();
    righe.artic[0].setFocus();
}

void Amborcs::aggiornatotali()
{
    const std::span<const amb::docedit::RigaDoc> rows(righe.righe.data() + 1,
                                                      amb::archives::righeOrdine);
    mostratotali(amb::docedit::totalirighe(rows, aliquote_, false, program_.settings()),
                 program_.settings());
}

void Amborcs::dallalista(std::optional<long> numero)
{
    if (!numero)
        return;
    OrderFiles& f = program_.files();
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > amb::archives::righeOrdine)
        return;
    const amb::records::RecArticolo a = f.art.get(*numero);
    amb::docedit::prendiarticolo(righe.righe, r, {*numero, a, vb::trim(a.codice)},
                                 bufcliente_.sostituzioneiva, prezz[1].value(), false, aliquote_,
                                 program_.settings(), f.prx.get(*numero));
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

amb::archives::Ordine Amborcs::ordine() const
{
    const Amborcx& h = program_.amborcx();
    amb::archives::Ordine o;
    o.numero = h.Text3[0].text();
    o.data = vb::ymdFromShown(vb::trim(h.Text3[1].text()));
    o.dataevasione = vb::ymdFromShown(vb::trim(h.Text3[2].text()));
    o.cliente = program_.codcliente;
    for (int i = 0; i < 3; ++i) {
        o.testi[0][static_cast<size_t>(i)] = h.Text3[3 + i].text();
        o.testi[1][static_cast<size_t>(i)] = h.Text2[8 + i].text();
        o.testi[3][static_cast<size_t>(i)] = h.Text2[17 + i].text();
    }
    o.testi[2][0] = h.Text2[11].text();
    o.testi[2][1] = h.Text2[12].text();
    o.condizioni = h.condizioni(prezz[0].value()   ? amb::archives::SceltaPrezzo::Prezzo1
                                : prezz[1].value() ? amb::archives::SceltaPrezzo::Prezzo2
                                                   : amb::archives::SceltaPrezzo::Nessuna);
    for (int r = 1; r <= amb::archives::righeOrdine; ++r) {
        const amb::docedit::RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        amb::archives::RigaOrdine& row = o.righe[static_cast<size_t>(r)];
        row.articolo = l.numart;
        row.descrizione = vb::rtrim(l.descrizione);
        row.um = l.um;
        row.quantita = l.quantita;
        row.prezzo = l.prezzo;
        row.iva = l.iva;
        row.sconto1 = l.sconto1;
        row.sconto2 = l.sconto2;
    }
    return o;
}

void Amborcs::salva()
{
    OrderFiles& f = program_.files();
    const double adesso =
        vb::dateTimeSerial(vb::today(program_.install()), vb::TimeOfDay::systemNow());
    app().setMousePointer(forms::MousePointer::Hourglass);
    const auto esito = amb::archives::nuovoordine(f.tot, f.orc, ordine(), adesso);
    app().setMousePointer(forms::MousePointer::Default);
    if (esito.block == 0) {
        // The rows stay as typed, so the person can try again.
        app().msgBox(esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().clear();
        return;
    }
    program_.aggiornaelenco = 1;
    if (app().msgBox("Stampare l'ordine?", MsgStyle::YesNo | MsgIcon::Question, "Ordine cliente") ==
        forms::MsgResult::Yes)
        // The order's printout is not in this version.
        nonDisponibile(app());
    chiudi();
}

void Amborcs::importaordine()
{
    OrderFiles& f = program_.files();
    std::string& risposta = program_.settings().config[10];
    ambpref_ = app().make<amb::ambpref::Ambpref>(
        app(), amb::ambpref::ordiniClienti, program_.settings().generale,
        [&f] { return amb::ambpref::elencoordini(f.tot, f.orc, f.cli); }, risposta, numfat);
    // The list is modal: this window takes no input while the import waits.
    const std::string scelta = amb::ambpref::sceglidocumento(*ambpref_, numfat, risposta);
    const long n = static_cast<long>(vb::val(scelta));
    if (n > 0) {
        const amb::archives::Ordine o = amb::archives::leggiordine(f.orc, n);
        for (int r = 1; r <= amb::archives::righeOrdine; ++r) {
            const amb::archives::RigaOrdine& q = o.righe[static_cast<size_t>(r)];
            amb::docedit::RigaDoc& l = righe.righe[static_cast<size_t>(r)];
            // The code shown is the article's current one: the order does not store it.
            l.numart = q.articolo < 1 ? int16_t{0} : q.articolo;
            l.codice =
                vb::padRight(q.articolo < 1 ? "" : vb::trim(f.art.get(q.articolo).codice), 15);
            l.descrizione = vb::padRight(q.descrizione, 60);
            l.um = q.um;
            l.quantita = q.quantita;
            l.prezzo = q.prezzo;
            l.iva = q.iva;
            l.sconto1 = q.sconto1;
            l.sconto2 = q.sconto2;
        }
        aggiornatotali();
        righe.VScroll1_Change();
    }
    righe.artic[0].setFocus();
}

void Amborcs::chiudi()
{
    program_.amborcx().unload();
    hide();
    program_.amborc().show();
}

void Amborcs::comando_Click(int index)
{
    switch (index) {
    case righeChiudi:
        chiudi();
        return;
    case righeSalva:
        salva();
        return;
    case righeInserisci:
    case righeCancella:
        spostarighe(index == righeInserisci);
        return;
    case righeImposta:
        CMDialog1.showPrinter();
        return;
    case righeImportaOrdine:
        importaordine();
        return;
    default:
        // The import of a quote is not in this version.
        nonDisponibile(app());
        return;
    }
}

} // namespace amborc
