/*
 * Edits the rows of a received invoice, kept in a .ftr file of their own. apri asks for a fresh
 * reading and the activation that follows loads the file into righe.righe; later activations leave
 * the rows being edited alone. Rows come from typing, an article picked by list or barcode, or an
 * imported order, and calcolatotaliftr turns them into totali_. Conferma writes the file and only
 * then carries the VAT totals to the editor. The invoice's rows start at index 1, and row 0 is
 * never written.
 */
#include "purchases/ambftr/ambftex.h"

#include "common/archives/code_tables.h"
#include "common/archives/order_archive.h"
#include "common/docedit/article_taking.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/ambftro.h"
#include "purchases/ambftr/program.h"

#include <string>
#include <vector>

namespace ambftr {

using amb::docedit::campotesto;
using amb::docedit::LineEditor;
using amb::docedit::RigaDoc;
using amb::records::CounterSlot;

namespace {

// A row of the form as the rows file holds it, and back.
amb::archives::RigaFtr versoFile(const RigaDoc& l)
{
    // The values are matched to the file row by position, with codice2 second, the field dalFile
    // reads back as riferimento. A field moved here without its counterpart would be stored in the
    // wrong place.
    return {l.numart,  l.codice2, l.codice, l.descrizione, l.um,
            l.sconto1, l.sconto2, l.iva,    l.quantita,    l.prezzo};
}

RigaDoc dalFile(const amb::archives::RigaFtr& r)
{
    RigaDoc l;
    amb::docedit::svuotariga(l);
    l.numart = r.numart;
    // The widths 15, 60 and 2 are also those used by importaordineftr and riempiriga, so the text
    // fields are treated alike whatever a row's source.
    l.codice2 = campotesto(r.riferimento, 15);
    l.codice = campotesto(r.codice, 15);
    l.descrizione = campotesto(r.descrizione, 60);
    l.um = campotesto(r.um, 2);
    l.sconto1 = r.sconto1;
    l.sconto2 = r.sconto2;
    l.iva = r.iva;
    l.quantita = r.quantita;
    l.prezzo = r.prezzo;
    return l;
}

// A quantity alone does not make a row used: the order import looks for the last used row with
// this test and starts right after it.
bool usata(const RigaDoc& l)
{
    return !vb::trim(l.descrizione).empty() || !vb::trim(l.codice).empty() || l.prezzo != 0;
}

// Tells which order rows count as left out when the invoice is full; blank ones are dropped
// without a word.
bool recordUsato(const amb::records::RecRigaOrd& r)
{
    return r.articolo >= 1 || !vb::trim(r.descrizione).empty() || r.prezzo != 0 || r.quantita != 0;
}

} // namespace

Ambftex::Ambftex(Program& program)
    : amb::docedit::RowsWindow(program.app(), amb::docedit::rowsWindowFiles(program), cliente_,
                               [] {
                                   amb::docedit::RowsWindowSetup s;
                                   s.name = "ambftex";
                                   s.caption = "Fattura ricevuta";
                                   s.lines = righeDocumento;
                                   s.listBlanks = 88;
                                   s.barcodeCaption = "Utilizza lettore di codici a barre";
                                   s.noArticleToDescription = true;
                                   return s;
                               }()),
      program_(program)
{
    // Out of sight but needed: percorso builds the name of the rows file from its caption.
    numfat.setVisible(false);
    // This form offers no price-list choice: the rows take the purchase price.
    Picture2.setVisible(false);
    static const char* const commands[5] = {"Annulla", "Conferma", "Inserisci riga",
                                            "Cancella riga", "Importa ordine"};
    for (int i = 0; i < 5; ++i)
        comando[i].setCaption(commands[i]);
    totaEtichetta[0].setCaption("Totale imponibile");
    totaEtichetta[1].setCaption("Totale complessivo");
    totaEtichetta[2].setCaption("Numero pezzi");
    for (int i = 0; i < 3; ++i)
        tota[i].setCaption("0");
    forms::pressedLook(comando, 8010, 8020);

    collegaeventi(comando, {[this] { caricatabelle(); }, [this] { Form_Activate(); },
                            [this](int i) { comando_Click(i); },
                            [this]() -> forms::Form& { return program_.ambftea(); },
                            [this] { calcolatotaliftr(); }});
}

void Ambftex::caricatabelle()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    for (int i = 1; i <= 16; ++i) {
        aliquote_.aliquote[static_cast<size_t>(i)] = t.vatCodeReceived(i).iva;
        // The title of an exemption entry: its first line up to its first comma.
        const std::string titolo = vb::trim(t.exemptionReceived(i).articolo);
        // "Art. 8, comma 1" becomes "Art. 8". Without a comma find gives npos and substr keeps the
        // whole title.
        esenzioni_[static_cast<size_t>(i)] = titolo.substr(0, titolo.find(','));
    }
    // Codes from 13 on are exemptions: code - 12 turns 13 into exemption entry 1. The last
    // callback therefore only suits codes above 12, as a smaller one would leave the range filled
    // above.
    righe.caricalistaiva([this](int code) { return aliquote_.aliquote[static_cast<size_t>(code)]; },
                         [](int) { return std::string(); },
                         [this](int code) { return esenzioni_[static_cast<size_t>(code - 12)]; });
}

void Ambftex::apri()
{
    // Must be set before show(), because the activation it brings about is what reads the flag.
    daLeggere_ = true;
    show();
}

std::string Ambftex::percorso() const
{
    // A caption of "15" gives "15.ftr" among the company's files. Reading and writing both use
    // this path, so the caption must not change while the window is open.
    return program_.companyFile(vb::trim(numfat.caption()) + ".ftr");
}

void Ambftex::Form_Activate()
{
    if (daLeggere_) {
        // The invoice's rows, once for each opening from the editor.
        daLeggere_ = false;
        setCaption("Fattura ricevuta");
        armato_ = 1;
        // The rows must be in place before the scroll bar handler draws them and calcolatotaliftr
        // adds them up.
        leggirigheftr();
        righe.apriDocumento();
        // From here on the supplier window, if opened, starts from the program's numfornitore and
        // goes back to the editor on closing.
        program_.modifica = 1;
        // Setting the value to what it already is raises no Change, so the handler is then called
        // directly. Either way the form is drawn again from the first row.
        if (righe.VScroll1.value() != 1)
            righe.VScroll1.setValue(1);
        else
            righe.VScroll1_Change();
        calcolatotaliftr();
        prendirighe();
        righe.artic[0].setFocus();
        return;
    }
}

void Ambftex::leggirigheftr()
{
    // Every row is emptied before reading, otherwise rows of the invoice opened before would
    // remain below a shorter file or when the file is missing.
    for (int r = 0; r <= righeDocumento; ++r) {
        RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        l = RigaDoc{};
        amb::docedit::svuotariga(l);
    }
    vb::Err err;
    const std::vector<amb::archives::RigaFtr> lette =
        amb::archives::readReceivedRows(err, percorso());
    // A missing file is an invoice whose rows were never confirmed: the rows stay empty. One
    // that cannot be read is said, naming the file.
    vb::clearIfMissing(err);
    if (err)
        forms::showFileError(app(), err, percorso());
    // The first row of the file goes to form row 1, the same offset righeFile uses when writing.
    for (size_t r = 0; r < lette.size(); ++r)
        righe.righe[r + 1] = dalFile(lette[r]);
}

std::vector<amb::archives::RigaFtr> Ambftex::righeFile() const
{
    std::vector<amb::archives::RigaFtr> out;
    out.reserve(righeDocumento);
    // Empty rows are handed over too, so a gap left between rows keeps its place.
    for (int r = 1; r <= righeDocumento; ++r)
        out.push_back(versoFile(righe.righe[static_cast<size_t>(r)]));
    return out;
}

bool Ambftex::scrivirigheftr()
{
    vb::Err err;
    if (amb::archives::writeReceivedRows(err, percorso(), righeFile()))
        return true;
    forms::showFileError(app(), err, percorso());
    return false;
}

void Ambftex::calcolatotaliftr()
{
    const amb::printing::Settings& s = program_.settings();
    // Every quantity other than 0 multiplies the price, -9999 too.
    std::vector<RigaDoc> r(righe.righe.begin() + 1, righe.righe.begin() + 1 + righeDocumento);
    double pezzi = 0;
    // r is a copy, so the changes made here for the sum never reach the rows on the form.
    for (RigaDoc& l : r)
        if (l.quantita == amb::docedit::quantitaSenzaPezzi) {
            // The whole amount moves into the price and the quantity becomes 0: a price of 2 with
            // -9999 pieces turns into -19998, still to be rounded. The pieces are kept apart in
            // pezzi.
            l.prezzo = amb::printing::arrotimporto(s, l.prezzo * l.quantita);
            pezzi += l.quantita;
            l.quantita = 0;
        }
    totali_ =
        amb::docedit::totalirighe(r, aliquote_, scorporo.value() == forms::CheckBox::Checked, s);
    // Rows changed above reached totalirighe with quantity 0, so their pieces are added back here.
    totali_.pezzi += pezzi;
    tota[0].setCaption(amb::printing::formimporto(s, totali_.totaleImponibile) + " ");
    tota[1].setCaption(amb::printing::formimporto(s, totali_.totaleComplessivo) + " ");
    tota[2].setCaption(vb::str(totali_.pezzi) + " ");
}

void Ambftex::importaordineftr()
{
    int ultima = 0;
    // Searched from the bottom: the order goes after the last used row, and empty rows further up
    // are not filled. On an empty invoice ultima stays 0 and the import starts at row 1.
    for (int r = righeDocumento; r >= 1; --r)
        if (usata(righe.righe[static_cast<size_t>(r)])) {
            ultima = r;
            break;
        }
    ReceivedFiles& f = program_.files();
    const long blocco = static_cast<long>(program_.ordinescelto);
    // An order that cannot be read whole is said naming its file and nothing of it comes in.
    amb::archives::Ordine ordine;
    if (!amb::archives::leggiordine(f.orf, blocco, ordine)) {
        forms::showArchiveError(app(), f.orf);
        return;
    }
    // The rows' article codes are read first: an article that cannot be read is said naming its
    // file and nothing of the order comes in.
    std::vector<std::string> codici(ordine.letti.size());
    // Only articles of rows that still fit are read. With a limit of 200 and ultima at 198, i goes
    // through 0 and 1, so an unreadable article further down the order does not stop the import.
    for (size_t i = 0;
         i < ordine.letti.size() && ultima + 1 + static_cast<long>(i) <= righeDocumento; ++i) {
        amb::records::RecArticolo a;
        if (ordine.letti[i].articolo >= 1 &&
            !forms::readRecord(app(), f.art, ordine.letti[i].articolo, a))
            return;
        codici[i] = a.codice;
    }
    long escluse = 0;
    for (size_t i = 0; i < ordine.letti.size(); ++i) {
        const amb::records::RecRigaOrd& o = ordine.letti[i];
        ++ultima;
        // ultima keeps counting past the limit, so every remaining order row comes here and the
        // used ones are counted for the message.
        if (ultima > righeDocumento) {
            if (recordUsato(o))
                ++escluse;
            continue;
        }
        RigaDoc& l = righe.righe[static_cast<size_t>(ultima)];
        l = RigaDoc{};
        amb::docedit::svuotariga(l);
        if (o.articolo >= 1) {
            l.numart = o.articolo;
            l.codice = campotesto(codici[i], 15);
        }
        l.descrizione = campotesto(o.descrizione, 60);
        l.um = campotesto(o.um, 2);
        l.quantita = o.quantita;
        l.prezzo = o.prezzo;
        l.sconto1 = o.sconto1;
        l.sconto2 = o.sconto2;
        // An order row without a price, such as a plain description, takes VAT code 0 whatever the
        // order holds.
        l.iva = o.prezzo == 0 ? 0 : o.iva;
    }
    // The rows were changed in memory only; this call draws them on the form.
    righe.VScroll1_Change();
    calcolatotaliftr();
    righe.artic[righe.rigacorrente].setFocus();
    if (escluse > 0)
        app().msgBox(std::to_string(escluse) +
                         " righe dell'ordine non sono state importate: la fattura contiene al "
                         "massimo 200 righe",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
}

void Ambftex::comando_Click(int index)
{
    Ambftea& editor = program_.ambftea();
    switch (index) {
    case 1: {
        // The totals are made anew first, because riportaiva below carries totali_ to the editor.
        calcolatotaliftr();
        // A rows file that cannot be written keeps the form open with its rows.
        if (!scrivirigheftr())
            return;
        // Reached only once the rows are on file, so the editor never receives VAT totals of rows
        // that failed to be stored.
        amb::docedit::riportaiva(totali_, editor.VScroll1, editor.impon, editor.ivai, editor.esent);
        hide();
        editor.show();
        break;
    }
    case 2:
    case 3:
        spostarighe(index == 2);
        break;
    case 4:
        // The modal window holds the code here until it is closed, so ordinescelto can be read on
        // return; 0 or less means no order was chosen.
        program_.ambftro().showModal();
        // The choice is taken once, at once: a later activation imports nothing.
        if (program_.ordinescelto > 0) {
            importaordineftr();
            program_.ordinescelto = -1;
        }
        break;
    default:
        break;
    }
}

void Ambftex::dalbarcode(long numero, const amb::records::RecArticolo& articolo)
{
    // A row found by its barcode shows the barcode.
    riempiriga(numero, articolo, vb::trim(articolo.codicebarre));
}

void Ambftex::dallalista(std::optional<long> numero)
{
    // No number means that no article was chosen, and the row keeps what it had.
    if (!numero)
        return;
    // An article that cannot be read is said naming its file and the row takes nothing.
    amb::records::RecArticolo a;
    if (!forms::readRecord(app(), program_.files().art, *numero, a))
        return;
    riempiriga(*numero, a, vb::trim(a.codice));
}

void Ambftex::riempiriga(long numero, const amb::records::RecArticolo& a, const std::string& codice)
{
    // rigacorrente counts from the first row in view: with primariga at 11 and rigacorrente at 3
    // the article goes to row 14.
    const int r = primariga() + righe.rigacorrente;
    RigaDoc& l = righe.righe[static_cast<size_t>(r)];
    l.numart = static_cast<int16_t>(numero);
    l.codice = campotesto(codice, 15);
    l.descrizione = campotesto(a.descrizione, 60);
    l.iva = a.codiceiva;
    double prezzo = a.prezzoacquisto;
    // With scorporo checked the rows hold prices with VAT, so the purchase price is raised by the
    // rate: 100 at 22 per cent becomes 122 before rounding. Exemption codes, 13 and above, leave
    // it as it is.
    if (scorporo.value() == forms::CheckBox::Checked && l.iva < 13) {
        // A negative code falls back to entry 0, which keeps the index inside the table.
        const size_t code = l.iva >= 0 && l.iva <= 16 ? static_cast<size_t>(l.iva) : 0;
        const double p = vb::val(aliquote_.aliquote[code]);
        prezzo = amb::printing::arrotprezzo(program_.settings(), prezzo * (100 + p) / 100);
    }
    l.prezzo = prezzo;
    l.um = campotesto(a.um, 2);
    righe.VScroll1_Change();
    // The quantity and discounts are not touched above, so the focus goes to the quantity, the
    // next thing to enter.
    righe.quantita[righe.rigacorrente].setFocus();
}

} // namespace ambftr
