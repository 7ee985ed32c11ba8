/*
 * Moves a quote's lines between the stored record, the line editor, the totals and the printer.
 * The tables are loaded first, because the VAT list feeds the totals and the form grid feeds the
 * printout. An article found by barcode or from the list ends up in prendi, which writes it into
 * the current line. Printing records its success in stampato, and that decides whether the PDF is
 * offered.
 */
#include "sales/ambpre/quote_rows.h"

#include "common/archives/quote_archive.h"
#include "common/docedit/article_taking.h"
#include "common/docedit/stored_articles.h"
#include "common/printing/number_format.h"
#include "common/report/document_output.h"
#include "common/report/print_file.h"
#include "common/report/quote_page.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/ascii.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/program.h"
#include "sales/ambpre/quote_header.h"
#include "sales/ambpre/quote_pdf.h"

#include <span>

namespace ambpre {

using amb::archives::Preventivo;
using amb::archives::righePreventivo;
using amb::archives::SceltaPrezzo;
using amb::docedit::LineEditor;
using amb::docedit::RigaDoc;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr int visibili = LineEditor::visibleRows;

} // namespace

// Any state other than Checked counts as off.
bool spuntato(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked;
}

// The setup is filled by a lambda called on the spot, so the base class receives it complete as
// one argument.
RigheForm::RigheForm(Program& program, std::string name, std::string caption, CellaBarcode cella)
    : amb::docedit::RowsWindow(program.app(), amb::docedit::rowsWindowFiles(program), bufcliente_,
                               [&] {
                                   amb::docedit::RowsWindowSetup s;
                                   s.name = std::move(name);
                                   s.caption = std::move(caption);
                                   s.height = 8580;
                                   s.lines = righePreventivo;
                                   amb::docedit::prezziBrevi(s);
                                   s.blankBeforeTotals = true;
                                   return s;
                               }()),
      program_(program), cella_(cella)
{
    // The totals depend on this switch, so a click recomputes them at once. The call is virtual,
    // so what a derived window adds runs too.
    scorporo.Click = [this] { totalipreventivo(); };
}

void RigheForm::caricatabelle(int tipo)
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Must come before leggetabelledoc, which is given the program's code tables.
    program_.caricatabelle();
    tabelle_ = leggetabelledoc(program_.install(), program_.codiceazienda, program_.tabelle(),
                               program_.impostazionipdf, program_.settings(), tipo);
    // Needs tabelle_ already filled; aliquote_ then serves both the totals and prendi.
    amb::report::aliquoterighe(tabelle_, aliquote_, righe);
    // Set before leggelayout, which takes the kind from here to choose the grid.
    program_.tipolayout = tipo;
    leggelayout(program_.install(), program_.codiceazienda, program_.tipolayout, griglia_);
}

void RigheForm::visrighe()
{
    // Lines count from 1 to 200, so slot 0 of the array is left alone; the cells below count from
    // 0 and cover just the visible rows.
    for (int r = 1; r <= righePreventivo; ++r)
        amb::docedit::svuotariga(righe.righe[static_cast<size_t>(r)]);
    for (int k = 0; k < visibili; ++k)
        for (auto* cells : {&righe.artic, &righe.ds, &righe.prezzo, &righe.quantita, &righe.um,
                            &righe.sc1, &righe.sc2, &righe.civ})
            (*cells)[k].setText("");
    // Resets the held summary directly, without going through totalipreventivo.
    totaliiva_ = {};
    righe.VScroll1.setValue(1);
}

void RigheForm::impostacliente()
{
    // The value 1 picks the second price; anything else, a blank included, falls back to the
    // first.
    if (vb::val(bufcliente_.prezzo) == 1)
        prezz[1].setValue(true);
    else
        prezz[0].setValue(true);
    impostaposta();
}

void RigheForm::impostaposta()
{
    postael.setValue(bufcliente_.postael == "1" ? forms::CheckBox::Checked
                                                : forms::CheckBox::Unchecked);
    // Runs after the customer's choice so that the setting wins: a customer with "1" still shows
    // the box off when config[9] is "0" or empty.
    if (vb::val(program_.settings().config[9]) == 0)
        postael.setValue(forms::CheckBox::Unchecked);
}

void RigheForm::totalipreventivo()
{
    const auto& all = righe.righe;
    // Starts at element 1 so that the unused slot 0 never enters the sums.
    const std::span<const RigaDoc> rows(all.data() + 1, righePreventivo);
    // Kept in the member because stampapreventivo later prints these same totals.
    totaliiva_ =
        amb::docedit::totalirighe(rows, aliquote_, spuntato(scorporo), program_.settings());
    mostratotali(totaliiva_, program_.settings());
}

bool RigheForm::righedapreventivo(const Preventivo& p)
{
    QuoteFiles& f = program_.files();
    // A failed read does not stop the loop: the remaining lines are still filled, and one message
    // at the end covers all failures.
    bool letti = true;
    // Of each article only its code is shown.
    amb::records::RecArticolo a;
    std::string bytes;
    for (int i = 1; i <= righePreventivo; ++i) {
        const amb::archives::RigaPreventivo& q = p.righe[static_cast<size_t>(i)];
        RigaDoc& l = righe.righe[static_cast<size_t>(i)];
        // A number below 1 marks a line without article. It gets a blank code of 15 characters,
        // but its description, quantity and price are still copied below.
        if (q.articolo < 1) {
            l.numart = 0;
            l.codice = std::string(15, ' ');
        } else {
            // The code shown is the article's current one: the quote does not store it.
            l.numart = q.articolo;
            if (f.art.readMembers<&amb::records::RecArticolo::codice>(q.articolo, a, bytes) ==
                vb::ReadStatus::Failed)
                letti = false;
            l.codice = amb::docedit::campotesto(a.codice, 15);
        }
        // The description cut or padded to 60 characters, in the line's own memory when it
        // is plain ASCII (one byte a character), as it nearly always is.
        if (q.descrizione.size() <= 60 && vb::isAscii(q.descrizione)) {
            l.descrizione.assign(q.descrizione);
            l.descrizione.resize(60, ' ');
        } else {
            l.descrizione = vb::padRight(q.descrizione, 60);
        }
        l.um = q.um;
        l.quantita = q.quantita;
        l.prezzo = q.prezzo;
        // A row stored with price 0 and VAT code 4 loads with code 0, and preventivoda would then
        // store 0.
        l.iva = q.prezzo == 0 ? int16_t{0} : q.codiceiva;
        l.sconto1 = q.sconto1;
        l.sconto2 = q.sconto2;
    }
    // An article whose code could not be read is said, naming its file.
    if (!letti)
        forms::showArchiveError(app(), f.art);
    return letti;
}

Preventivo RigheForm::preventivoda(const QuoteHeader& h, long cliente) const
{
    Preventivo p;
    p.numero = h.Text3[0].text();
    p.datapreventivo = vb::ymdFromShown(h.Text3[1].text());
    p.datascadenza = vb::ymdFromShown(h.Text3[2].text());
    // The record holds the customer in 16 bits, so the number must not exceed 32767.
    p.cliente = static_cast<int16_t>(cliente);
    // Three boxes feed each of these blocks: for j = 1 they are Text3[4], Text2[9] and Text2[18].
    for (size_t j = 0; j < 3; ++j) {
        const int k = static_cast<int>(j);
        p.testi[0][j] = h.Text3[3 + k].text();
        p.testi[1][j] = h.Text2[8 + k].text();
        p.testi[3][j] = h.Text2[17 + k].text();
    }
    // This block has just two boxes, so its third text stays empty.
    p.testi[2] = {h.Text2[11].text(), h.Text2[12].text(), ""};
    p.prezzo = prezz[0].value()   ? SceltaPrezzo::Prezzo1
               : prezz[1].value() ? SceltaPrezzo::Prezzo2
                                  : SceltaPrezzo::Nessuna;
    p.scorporo = spuntato(scorporo) ? 1 : 0;
    // The list counts from 0 and the stored payment code from 1; with nothing selected, index -1
    // becomes code 0.
    p.pagamento = static_cast<int16_t>(h.Combo1.listIndex() + 1);
    // Blank lines are copied too, so each line keeps its position when the quote is loaded again.
    for (int i = 1; i <= righePreventivo; ++i) {
        const RigaDoc& l = righe.righe[static_cast<size_t>(i)];
        amb::archives::RigaPreventivo& q = p.righe[static_cast<size_t>(i)];
        q.articolo = l.numart;
        q.descrizione = l.descrizione;
        q.um = l.um;
        q.quantita = l.quantita;
        q.prezzo = l.prezzo;
        q.sconto1 = l.sconto1;
        q.sconto2 = l.sconto2;
        q.codiceiva = l.iva;
    }
    return p;
}

void RigheForm::stampacopie(const QuoteHeader& h)
{
    // Cleared first, or a printout made earlier from this window would offer the PDF again.
    stampato = 0;
    // The print file is this quote's from its copies to the end of its PDF.
    amb::report::TurnoStampa turno(app(), program_.install());
    amb::report::stampacopie(
        app(), {"Stampare il preventivo?", "Gestione preventivi", "Gestione preventivi"},
        [&] { return stampapreventivo(h, turno); });
    // Still 1 when a first copy was written and a further one was then declined.
    if (stampato == 1)
        offripdf(h.Text3[0].text());
}

bool RigheForm::stampapreventivo(const QuoteHeader& h, amb::report::TurnoStampa& turno)
{
    // Declining is not a failure, so it returns true and leaves stampato as it was.
    if (app().msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question,
                     "Stampa preventivo") != forms::MsgResult::Yes)
        return true;
    // Taken after the confirmation, so a declined copy never claims the print file.
    if (!turno.prendi())
        return false;
    amb::report::DatiPreventivo d;
    amb::docheader::datiinstampa(h, tabelle_, bufcliente_.banca, totaliiva_,
                                 {righe.righe.data() + 1, righePreventivo}, d);
    d.scadenza = h.Text3[2].text();
    // Filled through the reference captured by the lambda below and read afterwards for the error
    // text.
    vb::Err err;
    const std::string rto = amb::report::printFilePath(program_.install());
    const amb::report::EsitoPagine e =
        amb::report::stampasufile(app(), program_.install(), [&](const std::string& path) {
            return amb::report::stampapreventivo(app().printer(), err, path, program_.settings(), d,
                                                 tabelle_.tracciato, griglia_);
        });
    if (!e.scritto) {
        app().msgBox(forms::fileErrorText(err, rto) + " Il PDF non è stato generato.",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    // Reached only after the print file was written.
    stampato = 1;
    return true;
}

void RigheForm::offripdf(const std::string& numero, int tipo)
{
    amb::report::offripdf(app(), program_.install(), program_.runProgram, [&] {
        RichiestaPdf r;
        r.codiceazienda = program_.codiceazienda;
        r.numero = numero;
        r.tipodocumento = tipo;
        r.postael = spuntato(postael);
        r.email = bufcliente_.email;
        r.cartella = program_.settings().config[7];
        r.sfondo = program_.impostazionipdf[static_cast<size_t>(vocepdf(tipo) + 21 * 3)];
        return comandopdf(r);
    });
}

// --- Article lookup ---

void RigheForm::dalbarcode(long numero, const amb::records::RecArticolo& a)
{
    // Passing a code here replaces the one read with the article, so the cell shows what the
    // window was set up to show.
    prendi(numero, cella_ == CellaBarcode::Barcode ? a.codicebarre : a.codice);
}

void RigheForm::dallalista(std::optional<long> numero)
{
    // No number means nothing was chosen, and the line stays unchanged.
    if (numero)
        prendi(*numero, std::nullopt);
}

void RigheForm::prendi(long numero, const std::optional<std::string>& codice)
{
    QuoteFiles& f = program_.files();
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righePreventivo)
        return;
    amb::docedit::ArticoloScelto a;
    amb::records::RecDescrizione d;
    // A failed read leaves before any line is touched.
    if (!amb::docedit::leggiscelto(app(), f.art, f.prx, numero, a, d))
        return;
    // Must follow the read, which fills the article being changed here.
    if (codice)
        a.codice = vb::trim(*codice);
    amb::docedit::prendiarticolo(righe.righe, r, a, bufcliente_.sostituzioneiva, prezz[1].value(),
                                 spuntato(scorporo), aliquote_, program_.settings(), d);
    // The scroll bar has not moved, so its handler is called directly to redraw the cells from the
    // lines.
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

} // namespace ambpre
