#include "purchases/amborf/amborca.h"

#include "common/docedit/article_taking.h"
#include "common/fulfilment/ddt_rows.h"
#include "common/fulfilment/order_choice.h"
#include "common/printing/number_format.h"
#include "common/records/movement.h"
#include "common/report/document_tables.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/program.h"

#include <array>
#include <optional>
#include <span>

namespace amborf {

using amb::docedit::RigaDoc;
using amb::fulfilment::BasePrezzo;
using amb::fulfilment::Esito;

namespace {

amb::docedit::RowsWindowSetup impostazione()
{
    amb::docedit::RowsWindowSetup r;
    r.name = "amborca";
    r.caption = "Evasione ordine - generazione movimento di magazzino";
    r.height = 8580;
    r.lines = amb::fulfilment::righeDdt;
    r.price1 = "Vendita 1";
    r.price2 = "Vendita 2";
    r.price3 = "Acquisto";
    return r;
}

} // namespace

Amborca::Amborca(Program& program)
    : RowsWindow(program.app(), amb::docedit::rowsWindowFiles(program), controparte_,
                 impostazione()),
      program_(program)
{
    static const char* const commands[4] = {"Annulla", "Conferma", "Inserisci riga",
                                            "Cancella riga"};
    for (int i = 0; i < 4; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8020);
    static const char* const labels[3] = {"Movimento", "Documento", "Data"};
    for (int i = 0; i < 3; ++i)
        etichetta[i].setCaption(labels[i]);
    // The movements' description and document reference: bound for their length.
    (void)forms::bind<&amb::records::RecMovMag::descrizione>(Text1[0]);
    (void)forms::bind<&amb::records::RecMovMag::documento>(Text1[1]);
    // The price basis comes from the order; no VAT-inclusive prices.
    Picture2.setVisible(false);
    impostabase(BasePrezzo::Acquisto);
    scorporo.setVisible(false);
    elenco.setVisible(false);
    // The choice fills the grid before the form first loads.
    amb::fulfilment::pulisciconsegna(elenco);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the register, nothing written, and asks first when rows or the
    // movement's description, document or date were typed or changed since the window set up its
    // receipt.
    typed_ = forms::TypedWork({&Text1[0], &Text1[1], &text});
    forms::closeBoxAsks(
        *this, [this] { return righeCambiate() || typed_.typed(); },
        [this] { program_.amborc().show(); });
    comando.Click = [this](int i) { comando_Click(i); };
    Text1.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i == 0)
            Text1[1].setFocus();
        else
            text.setFocus();
    };
}

void Amborca::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Only the VAT rates and exemptions of the tables are taken: the settings and the PDF
    // entries of the program stay as they are.
    program_.caricatabelle();
    amb::printing::Settings s = program_.settings();
    std::array<std::string, 84> pdf{};
    const amb::report::TabelleDocumento t =
        amb::report::leggetabelledoc(program_.install(), program_.codiceazienda, program_.tabelle(),
                                     pdf, s, amb::report::tipoOrdine);
    amb::report::aliquoterighe(t, aliquote_, righe);
}

void Amborca::Form_Activate()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    amb::fulfilment::svuotarighe(righe);
    totali_ = {};
    // An article or the supplier that cannot be read is said naming its file and the receipt
    // is not begun from empty records.
    amb::records::RecFornitore f;
    if (!amb::fulfilment::leggiconsegna(elenco, program_.files().art, righe.righe, false, true)) {
        forms::showArchiveError(app(), program_.files().art);
        hide();
        program_.amborc().show();
        return;
    }
    if (!forms::readRecord(app(), program_.files().forn, program_.fornitorescelto, f)) {
        hide();
        program_.amborc().show();
        return;
    }
    armato_ = 1;
    controparte_ = {};
    controparte_.sconto1 = f.sconto1;
    controparte_.sconto2 = f.sconto2;
    // The article count, the barcode box and the article list follow the general record and
    // the archive.
    righe.apriDocumento();
    Text1[0].setText("");
    Text1[1].setText("");
    text.setValue(forms::Date::fromVb(vb::today(program_.install())));
    righe.VScroll1_Change();
    calcolatotali();
    prendirighe();
    typed_.take();
    righe.artic[0].setFocus();
}

BasePrezzo Amborca::base() const
{
    if (prezz[0].value())
        return BasePrezzo::Vendita1;
    return prezz[1].value() ? BasePrezzo::Vendita2 : BasePrezzo::Acquisto;
}

void Amborca::impostabase(BasePrezzo b)
{
    prezz[b == BasePrezzo::Vendita1 ? 0 : b == BasePrezzo::Vendita2 ? 1 : 2].setValue(true);
}

void Amborca::calcolatotali()
{
    const std::span<const RigaDoc> rows(righe.righe.data() + 1, amb::fulfilment::righeDdt);
    totali_ = amb::docedit::totalirighe(rows, aliquote_, false, program_.settings());
    // Each total followed by one blank.
    mostratotali(totali_, program_.settings());
}

void Amborca::comando_Click(int index)
{
    switch (index) {
    case caricoAnnulla:
        annulla();
        break;
    case caricoConferma:
        conferma();
        break;
    case caricoInserisci:
    case caricoCancella:
        spostarighe(index == caricoInserisci);
        break;
    default:
        break;
    }
}

void Amborca::annulla()
{
    if (!amb::fulfilment::annullamovimento(app()))
        return;
    hide();
    program_.amborc().show();
}

void Amborca::conferma()
{
    OrderFiles& f = program_.files();
    amb::fulfilment::Carico c;
    c.data = text.text();
    c.descrizione = Text1[0].text();
    c.documento = Text1[1].text();
    c.fornitore = static_cast<int16_t>(program_.fornitorescelto);
    c.base = base();
    amb::fulfilment::Conferma ordini;
    if (!amb::fulfilment::preparaconsegne(app(), f.tot, f.orf, f.art, program_.consegne,
                                          amb::fulfilment::QuantitaOrdinate::Fornitori, "Ordine",
                                          ordini))
        return; // said; the form stays open with its rows
    c.ordini = ordini.ordini;
    c.sospese = ordini.sospese;
    // The rows' articles as the archive counts them now: said, and nothing loaded, when that
    // cannot be read.
    const std::optional<long> articoli = righe.articoliContati();
    if (!articoli)
        return; // the form stays open with its rows
    amb::fulfilment::ArchiviCarico archivi{
        f.tot, f.art, f.mag, [this](const std::string& n) { return program_.companyFile(n); }};
    const Esito esito =
        amb::fulfilment::carica(app(), program_.settings(), archivi, righe.righe, *articoli, c);
    if (esito == Esito::DataErrata) {
        text.setFocus();
        return;
    }
    if (esito == Esito::ScritturaFallita) {
        program_.err().dismiss("the confirmation showed the failure, naming the file");
        return;
    }
    // A load whose orders failed after the loads were written told its failure, naming the
    // file; the register closes all the same.
    if (esito == Esito::Interrotta)
        program_.err().dismiss("the confirmation told the failure, naming the file");
    else
        program_.err().clear();
    // Written (or put back after an interruption): the register lists the orders as they are.
    program_.consegne.clear();
    program_.aggiornaelenco = 1;
    hide();
    program_.amborc().show();
}

void Amborca::dalbarcode(long numero, const amb::records::RecArticolo& a)
{
    // The Articolo cell keeps the barcode.
    prendi(numero, a.codicebarre);
}

void Amborca::dallalista(std::optional<long> numero)
{
    if (numero)
        prendi(*numero, std::nullopt);
}

void Amborca::prendi(long numero, const std::optional<std::string>& codice)
{
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > amb::fulfilment::righeDdt)
        return;
    // The receipt takes no extended description.
    amb::docedit::ArticoloScelto a{numero, {}, {}};
    if (!forms::readRecord(app(), program_.files().art, numero, a.record))
        return;
    a.codice = vb::trim(codice ? *codice : a.record.codice);
    amb::docedit::prendiarticolo(righe.righe, r, a, 0, base() == BasePrezzo::Vendita2, false,
                                 aliquote_, program_.settings(), amb::records::RecDescrizione{},
                                 base() == BasePrezzo::Acquisto);
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

} // namespace amborf
