#include "sales/ambpre/ambpres.h"

#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/working_date.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprex.h"
#include "sales/ambpre/program.h"

namespace ambpre {

Ambpres::Ambpres(Program& program)
    : RigheForm(program, "ambpres", "Gestione preventivi", CellaBarcode::Barcode)
{
    static const char* const commands[comandiNuovo] = {
        "Annulla", "Conferma", "Inserisci riga", "Cancella riga", "Imposta", "Importa"};
    for (int i = 0; i < comandiNuovo; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8020);
    numfat.setVisible(false);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box shows the list again, the header staying loaded, once the person said so
    // when a row holds something.
    forms::closeBoxAsks(
        *this, [this] { return righeDigitate(); }, [this] { program_.ambpre().show(); });
    comando.Click = [this](int i) { comando_Click(i); };
}

void Ambpres::Form_Load()
{
    caricatabelle();
}

void Ambpres::Form_Activate()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    // The rows take the customer's prices, VAT substitution and e-mail: one that cannot be read
    // is said naming its file and the list is shown again, as the close box does: no quote is
    // begun from an empty one.
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), program_.files().cli, program_.numscelto, cliente)) {
        hide();
        program_.ambpre().show();
        return;
    }
    visrighe();
    armato_ = 1;
    bufcliente_ = cliente;
    // The article count, the barcode box and the article list follow the general record
    // and the archive.
    righe.apriDocumento();
    impostacliente();
    scorporo.setValue(program_.settings().generale.autoscorporo != 0 ? forms::CheckBox::Checked
                                                                     : forms::CheckBox::Unchecked);
    totalipreventivo();
    righe.artic[0].setFocus();
}

void Ambpres::comando_Click(int index)
{
    switch (index) {
    case nuovoAnnulla:
        chiudi();
        break;
    case nuovoInserisci:
    case nuovoCancella:
        spostarighe(index == nuovoInserisci);
        break;
    case nuovoImposta:
        CMDialog1.showPrinter();
        break;
    case nuovoConferma:
        salva();
        break;
    case nuovoImporta:
        importa();
        break;
    default:
        break;
    }
}

void Ambpres::salva()
{
    QuoteFiles& f = program_.files();
    Ambprex& header = program_.ambprex();
    const double adesso =
        vb::dateTimeSerial(vb::today(program_.install()), vb::TimeOfDay::systemNow());
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::archives::EsitoNuovo esito = amb::archives::nuovopreventivo(
        f.tot, f.prv, preventivoda(header, program_.numscelto), adesso);
    app().setMousePointer(forms::MousePointer::Default);
    if (esito.block == 0) {
        // The rows stay as typed, so the person can try again; a number another quote took
        // meanwhile gives way to the first free one, in the header's number box.
        app().msgBox(esito.messaggio, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
        // A failed read or write is told in the message, naming the file.
        program_.err().dismiss("said by the message, naming the file");
        if (esito.numeroUsato)
            header.Text3[0].setText(std::to_string(esito.numeroUsato->proposed));
        return;
    }
    program_.dataoraregistrazione = adesso;
    stampacopie(header);
    program_.aggiornaelenco = 1;
    chiudi();
}

void Ambpres::importa()
{
    QuoteFiles& f = program_.files();
    std::string& risposta = program_.settings().config[10];
    ambpref_ = app().make<amb::ambpref::Ambpref>(
        app(), amb::ambpref::preventivi, program_.settings().generale,
        [&f] { return amb::ambpref::elencopreventivi(f.tot, f.prv, f.cli); }, risposta, numfat);
    // The list is modal: this window takes no input, so no other command of it runs while
    // the import waits. Its activation when the list closes empties every line.
    const std::string scelta = amb::ambpref::sceglidocumento(*ambpref_, numfat, risposta);
    const long n = static_cast<long>(vb::val(scelta));
    if (n > 0) {
        amb::archives::Preventivo p;
        // A quote that cannot be read whole is said and nothing of it comes in.
        if (!amb::archives::leggipreventivo(f.prv, n, p)) {
            forms::showArchiveError(app(), f.prv);
            righe.artic[0].setFocus();
            return;
        }
        // An article that cannot be read is said by it; its line keeps the article's number.
        (void)righedapreventivo(p);
        scorporo.setValue(p.scorporo == 1 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        totalipreventivo();
        righe.VScroll1_Change();
    }
    righe.artic[0].setFocus();
}

void Ambpres::chiudi()
{
    // The rows go without a question, the header dialog with them.
    program_.ambprex().unload();
    unload();
}

} // namespace ambpre
