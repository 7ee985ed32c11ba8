#include "sales/ambpre/ambprez.h"

#include "common/docedit/article_taking.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/stored_articles.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/kept_listings.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprem.h"
#include "sales/ambpre/program.h"
#include "sales/ambpre/quote_pdf.h"

namespace ambpre {

using amb::archives::Preventivo;
using amb::archives::righePreventivo;
using amb::archives::SceltaPrezzo;
using amb::docedit::LineEditor;
using amb::docedit::RigaDoc;
using forms::MsgIcon;
using forms::MsgStyle;

Ambprez::Ambprez(Program& program)
    : RigheForm(program, "ambprez", "Modifica preventivo", CellaBarcode::Codice)
{
    static const char* const commands[comandiPreventivo] = {
        "Esci", "Salva", "Inserisci riga", "Cancella riga", "Stampante", "Intestazione", "Elimina"};
    for (int i = 0; i < comandiPreventivo; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // However it closes, the header goes with it and the list shows again; the close box asks
    // first when a row was typed or changed since the quote was opened.
    forms::closeBoxAsks(
        *this, [this] { return righeCambiate(); },
        [this] {
            program_.ambprem().unload();
            program_.ambpre().show();
        });
    comando.Click = [this](int i) { comando_Click(i); };
}

void Ambprez::Form_Load()
{
    // The window's tables, heading, layouts and the header's tables come from one folder.
    const vb::KeptListings kept;
    caricatabelle();
    Ambprem& header = program_.ambprem();
    header.load();
    header.caricapagamenti(tabelle().pagamenti);
}

void Ambprez::Form_Activate()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    // A quote whose customer, rows or articles cannot be read is said and not opened: its save
    // would write back what was not read.
    if (program_.documentopronto == 0 && !caricapreventivo()) {
        chiudi();
        return;
    }
    righe.artic[0].setFocus();
}

bool Ambprez::caricapreventivo()
{
    QuoteFiles& f = program_.files();
    visrighe();
    armato_ = 1;
    if (program_.clientepreventivo == 0)
        program_.clientepreventivo = 1;
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), f.cli, program_.clientepreventivo, cliente))
        return false;
    // Read straight into the quote as read, which only a save of the open window looks at: a
    // quote that cannot be shown closes the window.
    Preventivo& p = caricato_;
    if (!amb::archives::leggipreventivo(f.prv, program_.numscelto, p)) {
        forms::showArchiveError(app(), f.prv);
        return false;
    }
    bufcliente_ = cliente;
    // The barcode box and the article list follow the general record and the archive.
    righe.apriDocumento();
    impostacliente();
    Ambprem& h = program_.ambprem();
    amb::docedit::mostracliente(h.Text2, bufcliente_);

    if (!righedapreventivo(p))
        return false;
    // A date box left empty shows the working date, each read from the program folder.
    const vb::KeptListings kept;
    h.Text3[0].setText(p.numero);
    h.Text3[1].setText(vb::shownFromYmd(p.datapreventivo));
    h.Text3[2].setText(vb::shownFromYmd(p.datascadenza));
    for (int j = 0; j < 3; ++j) {
        h.Text3[3 + j].setText(p.testi[0][static_cast<size_t>(j)]);
        h.Text2[8 + j].setText(p.testi[1][static_cast<size_t>(j)]);
        h.Text2[17 + j].setText(p.testi[3][static_cast<size_t>(j)]);
    }
    h.Text2[11].setText(p.testi[2][0]);
    h.Text2[12].setText(p.testi[2][1]);
    if (p.prezzo == SceltaPrezzo::Prezzo1)
        prezz[0].setValue(true);
    else if (p.prezzo == SceltaPrezzo::Prezzo2)
        prezz[1].setValue(true);
    scorporo.setValue(p.scorporo == 1 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    h.Combo1.setListIndex(p.pagamento >= 1 && p.pagamento <= h.Combo1.listCount() ? p.pagamento - 1
                                                                                  : -1);
    program_.testatadarighe = 1;
    totalipreventivo();
    righe.VScroll1_Change();
    prendirighe();
    return true;
}

Preventivo Ambprez::preventivo()
{
    return preventivoda(program_.ambprem(), program_.clientepreventivo);
}

void Ambprez::comando_Click(int index)
{
    switch (index) {
    case comandoEsci:
        chiudi();
        break;
    case comandoSalva:
        salva();
        break;
    case comandoInserisci:
    case comandoCancella:
        spostarighe(index == comandoInserisci);
        break;
    case comandoStampante:
        CMDialog1.showPrinter();
        break;
    case comandoIntestazione:
        program_.testatadarighe = 1;
        program_.ambprem().show();
        break;
    case comandoElimina:
        elimina();
        break;
    default:
        break;
    }
}

void Ambprez::chiudi()
{
    unload();
}

void Ambprez::salva()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::archives::EsitoRiscrittura saved = amb::archives::salvapreventivo(
        program_.files().prv, program_.numscelto, caricato_, preventivo());
    app().setMousePointer(forms::MousePointer::Default);
    // The quote stays open with its changes, so the person can try again.
    if (saved.stato == vb::SaveStatus::Conflict) {
        forms::showSaveConflict(app(), "Il preventivo " + vb::trim(caricato_.numero));
        return;
    }
    if (saved.stato == vb::SaveStatus::Failed) {
        app().msgBox(saved.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    stampacopie(program_.ambprem());
    program_.aggiornaelenco = 1;
    chiudi();
}

void Ambprez::elimina()
{
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                     "Eliminazione preventivo") != forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    const auto failed = amb::archives::marcaeliminato(program_.files().prv, program_.numscelto, 1);
    app().setMousePointer(forms::MousePointer::Default);
    if (failed) {
        app().msgBox(*failed, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    chiudi();
}

void Ambprez::generapdf()
{
    offripdf(program_.ambprem().Text3[0].text());
}

} // namespace ambpre
