#include "sales/ambpre/ambprea.h"

#include "common/docheader/transport_data.h"
#include "common/fulfilment/fulfilment.h"
#include "common/printing/number_format.h"
#include "common/report/ddt_page.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/program.h"

namespace ambpre {

using amb::archives::righePreventivo;
using amb::docedit::RigaDoc;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// A number cell of the hidden grid as a 16-bit integer: its leading number, rounded; 0 when
// it does not fit.
int16_t intero(const std::string& cell)
{
    return vb::cint(vb::val(cell)).value_or(int16_t{0});
}

} // namespace

Ambprea::Ambprea(Program& program)
    : RigheForm(program, "ambprea",
                "Accettazione preventivo - generazione DDT e movimento di magazzino",
                CellaBarcode::Barcode)
{
    static const char* const commands[comandiAccettazione] = {
        "Annulla", "Conferma", "Inserisci riga", "Cancella riga", "Imposta"};
    for (int i = 0; i < comandiAccettazione; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8020);
    static const char* const labels[3] = {"Movimento", "Documento", "Data"};
    for (int i = 0; i < 3; ++i)
        etichetta[i].setCaption(labels[i]);
    Text1[0].setMaxLength(40);
    Text1[1].setMaxLength(12);
    // The acceptance has no VAT-inclusive prices.
    scorporo.setVisible(false);
    elenco.setVisible(false);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambpre().show(); };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Ambprea::Form_Load()
{
    // The DDT's tables, PDF entry and form grid.
    caricatabelle(tipoDdt);
    scarica.setValue(forms::CheckBox::Checked);
    svuotaelenco();
}

void Ambprea::svuotaelenco()
{
    elenco.setFixedRows(0);
    elenco.setFixedCols(0);
    elenco.setRows(righePreventivo);
    elenco.setCols(colonneConsegna);
    for (int r = 0; r < righePreventivo; ++r)
        for (int c = 0; c < colonneConsegna; ++c)
            elenco.setTextMatrix(r, c, "");
}

void Ambprea::Form_Activate()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    visrighe();
    righedaelenco();
    armato_ = 1;
    bufcliente_ = program_.files().cli.get(program_.clientepreventivo);
    // The article count, the barcode box and the article list follow the general record and
    // the archive.
    righe.apriDocumento();
    scorporo.setValue(forms::CheckBox::Unchecked);
    Text1[0].setText("");
    text.setValue(forms::Date::fromVb(vb::today(program_.install())));
    Text1[1].setText("DDT n." + vb::trim(program_.ambprec().Text3[casellaNumeroDdt].text()));
    // A quote window loaded since this form's load left the quotes' PDF values in force.
    impostaconfigpdf(program_.settings(), program_.impostazionipdf, tipoDdt);
    impostaposta();
    righe.VScroll1_Change();
    totalipreventivo();
    righe.artic[0].setFocus();
}

void Ambprea::righedaelenco()
{
    QuoteFiles& f = program_.files();
    for (int k = 1; k <= righePreventivo; ++k) {
        RigaDoc& l = righe.righe[static_cast<size_t>(k)];
        const int r = k - 1;
        l.numart = intero(elenco.textMatrix(r, 0));
        // The code as the article holds it, blanks and all.
        if (l.numart > 0)
            l.codice = vb::left(vb::padRight(f.art.get(l.numart).codice, 15), 15);
        l.descrizione = vb::left(vb::padRight(elenco.textMatrix(r, 1), 60), 60);
        l.quantita = vb::val(elenco.textMatrix(r, 2));
        l.sconto1 = intero(elenco.textMatrix(r, 3));
        l.sconto2 = intero(elenco.textMatrix(r, 4));
        l.prezzo = vb::val(elenco.textMatrix(r, 5));
        l.iva = l.prezzo == 0 ? int16_t{0} : intero(elenco.textMatrix(r, 6));
        l.um = vb::left(vb::padRight(elenco.textMatrix(r, 7), 2), 2);
        l.peso = vb::val(elenco.textMatrix(r, 8));
    }
}

void Ambprea::totalipreventivo()
{
    RigheForm::totalipreventivo();
    const amb::printing::Settings& s = program_.settings();
    const amb::docedit::TotaliRighe& t = totaliiva();
    tota[0].setCaption(amb::printing::formimporto(s, t.totaleImponibile) + " ");
    tota[1].setCaption(amb::printing::formimporto(s, t.totaleComplessivo) + " ");
    tota[2].setCaption(vb::str(t.pezzi) + " ");
    if (s.generale.autopeso == 1)
        program_.ambprec().Text3[casellaPeso].setText(amb::printing::formpeso(s, t.peso));
}

void Ambprea::comando_Click(int index)
{
    switch (index) {
    case accettaAnnulla:
        annulla();
        break;
    case accettaConferma:
        conferma();
        break;
    case accettaInserisci:
    case accettaCancella:
        spostarighe(index == accettaInserisci);
        break;
    case accettaImposta:
        CMDialog1.showPrinter();
        break;
    default:
        break;
    }
}

void Ambprea::annulla()
{
    if (app().msgBox("Confermi l'annullamento del movimento di magazzino?",
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != forms::MsgResult::Yes)
        return;
    hide();
    program_.ambpre().show();
}

void Ambprea::conferma()
{
    QuoteFiles& f = program_.files();
    const Ambprec& d = program_.ambprec();
    amb::fulfilment::ArchiviEvasione archivi{
        f.tot, f.art, f.mag, f.bol,
        [this](const std::string& name) { return program_.companyFile(name); }};
    amb::fulfilment::Conferma c =
        amb::fulfilment::valoriconferma(scarica, text, Text1[0], Text1[1]);
    // The movements go to the quote's customer, the DDT to the one the dialog confirmed.
    c.clienteMovimenti = static_cast<int16_t>(program_.clientepreventivo);
    c.titolo = "Accettazione preventivo";
    const amb::fulfilment::DatiTrasporto t =
        amb::docheader::datitrasporto(d, static_cast<int16_t>(program_.numscelto));
    amb::fulfilment::PassiForm passi;
    passi.dataErrata = [this] { text.setFocus(); };
    passi.stampaddt = [this] { stampaddt(); };
    passi.generapdf = [this] { generapdf(); };
    const amb::fulfilment::Esito esito = amb::fulfilment::conferma(
        app(), program_.settings(), archivi, righe.righe, righe.contatoreArticoli.count, c, t,
        program_.dataoraregistrazione, stampato, passi);
    // A refused date or a failed write (after which nothing of it stays written) keeps the
    // form open with its rows.
    if (esito == amb::fulfilment::Esito::DataErrata)
        return;
    if (esito == amb::fulfilment::Esito::ScritturaFallita) {
        program_.err().clear(); // the confirmation showed the failure, naming the file
        return;
    }
    hide();
    program_.ambpre().show();
}

void Ambprea::stampaddt()
{
    if (app().msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question,
                     "Stampa documento di trasporto") != forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    const Ambprec& h = program_.ambprec();
    amb::report::DatiDdt d = amb::docheader::datiddt(h, tabelle().intestazioneazienda);
    d.righe.assign(righe.righe.begin() + 1, righe.righe.begin() + 1 + righePreventivo);
    vb::Err err;
    const amb::report::EsitoPagine e =
        amb::report::stampaddt(app().printer(), err, amb::report::printFilePath(program_.install()),
                               program_.settings(), d, tabelle().tracciato, griglia_);
    app().setMousePointer(forms::MousePointer::Default);
    // Only a print file written whole goes on to the PDF.
    if (err || !e.scritto) {
        stampato = 0;
        app().msgBox("Impossibile scrivere il file di stampa: il PDF non è stato generato",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    stampato = 1;
}

void Ambprea::generapdf()
{
    offripdf(program_.ambprec().Text3[casellaNumeroDdt].text(), tipoDdt);
}

} // namespace ambpre
