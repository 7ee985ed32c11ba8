#include "sales/amborc/amborcs.h"

#include "common/ambpref/quote_pick.h"
#include "common/archives/quote_archive.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcs::Amborcs(Program& program)
    : RigheOrdine(amb::orders::OrderProgram::of(program), {}, "amborcs", "Gestione ordini clienti",
                  false),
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
    caricatabelle();
}

void Amborcs::Form_Activate()
{
    // Back from the quote list: its pick joins the lines.
    if (program_.modoapertura == 99) {
        program_.modoapertura = 1;
        if (program_.preventivoscelto > 0)
            accodapreventivo(program_.preventivoscelto);
        return;
    }
    // Opened afresh by the header's confirmation: the rows start empty once; coming back
    // from another window keeps them.
    if (program_.modoapertura != 0)
        return;
    program_.modoapertura = 1;
    svuotarighe();
    bufcliente_ = program_.files().cli.get(program_.codcliente);
    righe.apriDocumento();
    impostacliente();
    impegno.setValue(forms::CheckBox::Unchecked);
    aggiornatotali();
    righe.artic[0].setFocus();
}

amb::archives::Ordine Amborcs::ordine() const
{
    amb::archives::Ordine o;
    inordine(o, program_.amborcx());
    o.cliente = program_.codcliente;
    return o;
}

void Amborcs::salva()
{
    if (!memorizzanuovo(program_.files().orc, ordine()))
        return;
    program_.aggiornaelenco = 1;
    stampacopie(program_.amborcx(), "Ordine cliente");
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
        righedaordine(amb::archives::leggiordine(f.orc, n));
    }
    righe.artic[0].setFocus();
}

void Amborcs::accodapreventivo(long block)
{
    OrderFiles& f = program_.files();
    const amb::archives::Preventivo p = amb::archives::leggipreventivo(f.prv, block);
    // A line is in use when it has a code, a description or a quantity.
    int ultima = 0;
    for (int r = 1; r <= amb::archives::righeOrdine; ++r) {
        const amb::docedit::RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        if (!vb::trim(l.codice).empty() || !vb::trim(l.descrizione).empty() || l.quantita != 0)
            ultima = r;
    }
    for (int k = 1; ultima + k <= amb::archives::righeOrdine; ++k) {
        const amb::archives::RigaPreventivo& q = p.righe[static_cast<size_t>(k)];
        riga(righe.righe[static_cast<size_t>(ultima + k)],
             {q.articolo, q.descrizione, q.um, q.quantita, q.prezzo, 0, q.codiceiva, q.sconto1,
              q.sconto2});
    }
    aggiornatotali();
    righe.VScroll1_Change();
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
    case righeImportaPreventivo:
        program_.preventivoscelto = 0;
        hide();
        program_.amborcb().show();
        return;
    default:
        return;
    }
}

} // namespace amborc
