/*
 * Lets the rows of the open receipt be changed in a working copy and puts them back in one step.
 * Activation rebuilds the copy from program_.ddd through rigaForm, reads the customer and the
 * articles' weights, then opens the grid; calcolatotali works on that copy with the rates
 * caricatabelle stored. Button 1 sends the copy back through rigaFile and passes the VAT totals to
 * the editor, and until then this code leaves ddd untouched. Form rows count from 1, ddd rows from
 * 0.
 */
#include "sales/ambrfe/ambftex.h"

#include "common/archives/code_tables.h"
#include "common/docedit/article_taking.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/program.h"

namespace ambrfe {

using amb::docedit::aliquoteRicevuta;
using amb::docedit::campotesto;
using amb::docedit::RigaDoc;

amb::docedit::RigaDoc rigaForm(const amb::archives::ReceiptRow& r)
{
    RigaDoc l;
    // Fields not copied below, such as the weight, keep what svuotariga gives them; Form_Activate
    // fills the weight in later from the article.
    amb::docedit::svuotariga(l);
    l.numart = static_cast<int16_t>(r.numart);
    l.codice2 = campotesto(r.riferimento, 15);
    l.codice = campotesto(r.codice, 15);
    l.descrizione = campotesto(r.descrizione, 60);
    l.um = campotesto(r.um, 2);
    l.sconto1 = static_cast<int16_t>(r.sconto1);
    l.sconto2 = static_cast<int16_t>(r.sconto2);
    // Exemptions move down by 4 here: row code 13 becomes form code 9, and 20 becomes 16.
    const int file = amb::archives::receiptFileVat(r.iva);
    l.iva = static_cast<int16_t>(file);
    l.quantita = r.quantita;
    l.prezzo = r.prezzo;
    return l;
}

amb::archives::ReceiptRow rigaFile(const RigaDoc& l)
{
    amb::archives::ReceiptRow r;
    r.numart = l.numart;
    r.riferimento = vb::trim(l.codice2);
    r.codice = vb::trim(l.codice);
    r.descrizione = vb::trim(l.descrizione);
    r.um = vb::trim(l.um);
    r.sconto1 = l.sconto1;
    r.sconto2 = l.sconto2;
    // The reverse of the conversion in rigaForm, tried only inside the form's range: with eight
    // rates, 9 goes back to 13, while 17 is stored as 0.
    r.iva = l.iva >= 1 && l.iva <= 2 * aliquoteRicevuta ? amb::archives::receiptRowVat(l.iva) : 0;
    r.quantita = l.quantita;
    r.prezzo = l.prezzo;
    return r;
}

Ambftex::Ambftex(Program& program)
    : amb::docedit::RowsWindow(program.app(), amb::docedit::rowsWindowFiles(program), cliente_,
                               [] {
                                   // The setup comes from a function called on the spot because
                                   // the base class needs it complete before this constructor's
                                   // body runs.
                                   auto s = amb::docedit::invoiceRowsSetup(
                                       "ambftex", "Modifca ricevuta fiscale");
                                   s.lines = righeDocumento;
                                   s.backspaceShortensSearch = true;
                                   s.noArticleToDescription = true;
                                   s.vatRates = aliquoteRicevuta;
                                   s.customerVatMax = aliquoteRicevuta;
                                   return s;
                               }()),
      program_(program)
{
    impostadocumento(numfat, comando, 8020);
    collegaeventi(comando, {[this] { caricatabelle(); }, [this] { Form_Activate(); },
                            [this](int i) { comando_Click(i); },
                            [this]() -> forms::Form& { return program_.ambftea(); },
                            [this] { calcolatotali(); }});
}

void Ambftex::caricatabelle()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    // One index serves two tables: i is a rate code in aliquote_ and an exemption entry in
    // esenzioni_, whose element 0 stays empty.
    for (int i = 1; i <= aliquoteRicevuta; ++i) {
        const amb::archives::VatCodeIssued c = t.vatCodeIssued(i);
        aliquote_.aliquote[static_cast<size_t>(i)] = c.iva;
        // The title of an exemption entry: its first line up to its first comma.
        const std::string titolo = vb::trim(t.exemptionIssued(i).articolo);
        // Without a comma find gives npos, and substr then keeps the whole title.
        esenzioni_[static_cast<size_t>(i)] = titolo.substr(0, titolo.find(','));
    }
    // Exemption codes follow the eight rates, so code 9 reads esenzioni_[1] and 16 reads
    // esenzioni_[8]; a code above 16 would run past the array.
    righe.caricalistaiva(
        [this](int code) { return aliquote_.aliquote[static_cast<size_t>(code)]; },
        [this](int code) { return vb::trim(program_.tabelle().vatCodeIssued(code).ra); },
        [this](int code) { return esenzioni_[static_cast<size_t>(code - aliquoteRicevuta)]; });
}

void Ambftex::Form_Activate()
{
    Picture1.setVisible(false);
    app().doEvents();
    setCaption("Modifca ricevuta fiscale");
    armato_ = 1;
    RfeFiles& f = program_.files();
    // A customer or an article that cannot be read is said naming its file and the rows are
    // not opened: the editor comes back.
    const auto torna = [this] {
        hide();
        program_.ambftea().show();
    };
    if (program_.numcliente > 0 && !forms::readRecord(app(), f.cli, program_.numcliente, cliente_))
        return torna();
    // The open receipt's rows, each with its article's current unit weight: what was changed
    // here and not confirmed is gone.
    const amb::archives::ReceiptRows& doc = program_.ddd;
    for (int r = 1; r <= righeDocumento; ++r) {
        RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        const size_t i = static_cast<size_t>(r - 1);
        // Rows beyond those stored are filled from a blank row, which also wipes what an earlier
        // receipt left in the copy.
        l = i < doc.righe.size() ? rigaForm(doc.righe[i]) : rigaForm({});
        amb::records::RecArticolo a;
        if (l.numart >= 1) {
            // A failure here leaves the copy partly replaced, but ddd is unchanged and the next
            // activation starts again from row 1.
            if (!forms::readRecord(app(), f.art, l.numart, a))
                return torna();
            l.peso = a.peso;
        }
    }
    apririghe(doc.scorporo, cliente_);
}

void Ambftex::calcolatotali()
{
    const amb::printing::Settings& s = program_.settings();
    // Element 0 is no document row, so the span starts at 1 and covers exactly righeDocumento
    // rows.
    totali_ = amb::docedit::totalirighe(
        std::span<const RigaDoc>(righe.righe).subspan(1, righeDocumento), aliquote_,
        scorporo.value() == forms::CheckBox::Checked, s, aliquoteRicevuta);
    mostratotali(totali_, s);
    // The weight box belongs to the customer window, whose Text3 the receipt printout reads, so
    // this figure is the one printed.
    if (s.generale.autopeso == 1)
        program_.ambftem().Text3[amb::docheader::casellaPeso].setText(
            amb::printing::formpeso(s, totali_.peso));
}

void Ambftex::righeingriglia()
{
    amb::archives::ReceiptRows& doc = program_.ddd;
    // After a confirmation ddd holds righeDocumento rows, blank ones included, whatever number it
    // had before.
    doc.righe.resize(righeDocumento);
    for (int r = 1; r <= righeDocumento; ++r)
        doc.righe[static_cast<size_t>(r - 1)] = rigaFile(righe.righe[static_cast<size_t>(r)]);
    doc.scorporo = scorporo.value() == forms::CheckBox::Checked;
}

void Ambftex::comando_Click(int index)
{
    Ambftea& editor = program_.ambftea();
    switch (index) {
    case 1:
        // The totals are recomputed first so that the VAT lines given to the editor match the very
        // rows stored by the next call.
        calcolatotali();
        righeingriglia();
        program_.righeconfermate = true;
        amb::docedit::riportaiva(totali_, editor.impon, editor.ivai, editor.esent);
        hide();
        editor.show();
        break;
    case 2:
    case 3:
        spostarighe(index == 2);
        break;
    default:
        break;
    }
}

void Ambftex::prendi(long numero, const amb::records::RecArticolo& a, const std::string& codice)
{
    const int r = primariga() + righe.rigacorrente;
    // The row is checked before the copy is indexed; outside 1 to righeDocumento the pick is
    // dropped without a message.
    if (r < 1 || r > righeDocumento)
        return;
    // An extended description that cannot be read is said and the line takes nothing.
    amb::records::RecDescrizione d;
    if (!forms::readRecord(app(), program_.files().prx, numero, d))
        return;
    // The customer's VAT code replaces the article's only when it is one of the receipt's
    // rates.
    const int ivacliente =
        cliente_.sostituzioneiva >= 1 && cliente_.sostituzioneiva <= aliquoteRicevuta
            ? cliente_.sostituzioneiva
            : 0;
    // An ivacliente of 0 stands for no replacement: a customer code of 4 is passed on, while 10 is
    // above the eight rates and becomes 0.
    amb::docedit::prendiarticolo(righe.righe, r, {numero, a, codice}, ivacliente, prezz[1].value(),
                                 scorporo.value() == forms::CheckBox::Checked, aliquote_,
                                 program_.settings(), d, false, aliquoteRicevuta);
    // The article went into the array behind the boxes, so the scroll handler is run by hand
    // before the focus moves to the quantity.
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

} // namespace ambrfe
