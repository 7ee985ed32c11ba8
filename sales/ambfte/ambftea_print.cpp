// The editor's print command: the invoice or fee-note print on the printer and into the print
// file, then the offer to make the PDF of it.

#include "sales/ambfte/ambftea.h"

#include "common/archives/code_tables.h"
#include "common/archives/companies.h"
#include "common/archives/pdf_settings.h"
#include "common/invoices/ledger_proposal.h"
#include "common/layouts/document_layout.h"
#include "common/report/document_output.h"
#include "common/report/document_pdf.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/fee_print.h"
#include "sales/ambfte/invoice_print.h"
#include "sales/ambfte/program.h"

namespace ambfte {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;
using amb::report::ConsegnaPdf;
using amb::report::RichiestaPdf;

namespace {

// The company tables and the editor's boxes the invoice print reads.
DatiStampa datiStampa(Program& program, Ambftea& editor)
{
    DatiStampa d;
    amb::archives::CompanyHeader header;
    header.read(program.companyFile("ambrelo.int"));
    for (size_t n = 1; n <= 16; ++n)
        d.intestazione[n] = header.lines[n - 1];
    caricaaliquote(d, program.tabelle());
    d.numeroConAnno = program.settings().generale.annonumero == "1";
    d.esig = editor.esig.value() == 1;
    d.pagamento = editor.Combo1.text();
    d.causale = program.ambftem().Combo3.text();
    d.aspetto = program.ambftem().Combo2.text();
    // The print's four places: the later instalments added into the fourth.
    const auto rate =
        amb::invoices::rateaccorpate(amb::invoices::ratescatole(editor.sca, editor.dsca));
    for (size_t i = 0; i < rate.size(); ++i) {
        d.sca[i] = rate[i].importo;
        d.dsca[i] = rate[i].scadenza;
    }
    d.articoli = &program.files().art;
    return d;
}

} // namespace

void Ambftea::stampa()
{
    Documento& doc = program_.documento();
    stampaeseguita = 0;
    const bool parcella = doc.notaParcella();
    const bool pa = !parcella && doc.progressivopa > 0;
    if (app().msgBox(pa ? "Stampare una copia per uso interno?" : "Iniziare la stampa?",
                     MsgStyle::YesNo | MsgIcon::Question,
                     pa         ? "Emissione fatturaPA"
                     : parcella ? "Stampa parcella"
                     : amb::invoices::isCreditNote(doc.fattura) ? "Stampa nota di credito"
                                                                : "Stampa fattura") !=
        MsgResult::Yes)
        return;
    // The print file is this document's until the PDF program has read it.
    amb::report::TurnoStampa turno(app(), program_.install());
    if (!turno.prendi())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    // Kind 3 is the fee note's layout and form grid, kind 1 the invoice's.
    const int kind = parcella ? 3 : 1;
    const amb::layouts::Layout layout = amb::layouts::caricalayout(
        program_.companyFile(parcella ? "ambrelo.lyp" : "ambrelo.lyf"), kind);
    griglia_ = amb::layouts::leggelayout(program_.install(), program_.codazienda, kind);
    vb::Err err;
    const std::string rto = amb::report::printFilePath(program_.install());
    const DatiStampa dati = datiStampa(program_, *this);
    bool scritto = false;
    if (parcella) {
        const amb::archives::CodeTables& t = program_.tabelle();
        const TabelleParcella p{amb::docedit::aliquoteParcella(t), t.applicaIva(),
                             t.integrativeContributionDescription()};
        scritto = stampapar(app().printer(), err, rto, program_.settings(), doc, dati, p,
                            layout, griglia_)
                      .stampaok;
    } else {
        scritto = stampafat(app().printer(), err, rto, program_.settings(), doc, dati, layout,
                            griglia_)
                      .stampaok;
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (!scritto) {
        app().msgBox(forms::fileErrorText(err, rto) + " Il PDF non è stato generato.",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    stampaeseguita = 1;
    creapdf();
}

void Ambftea::creapdf()
{
    if (app().msgBox("Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes)
        return;
    Documento& doc = program_.documento();
    // The PDF settings of the document's own kind, read for new and stored documents alike.
    const amb::archives::PdfSettings pdfSettings =
        amb::archives::PdfSettings::read(program_.install(), program_.codazienda);
    const int riga = static_cast<int>(doc.notaParcella() ? amb::archives::PdfKind::Parcelle
                                                         : amb::archives::PdfKind::FattureEmesse);
    RichiestaPdf r;
    r.codazienda = program_.codazienda;
    r.parcella = doc.notaParcella();
    r.numero = doc.numero;
    r.email = doc.cliente.email;
    r.postael = postael.value() == forms::CheckBox::Checked;
    if (pdfSettings.complete) {
        r.cartella = pdfSettings.element(riga, 2);
        r.sfondo = pdfSettings.element(riga, 3);
    }
    r.proprio = doc.fattura2.percorsopdf;
    const vb::Installation& install = program_.install();
    const ConsegnaPdf c = amb::report::preparapdf(r, install);
    if (!c.messaggio.empty()) {
        app().msgBox(c.messaggio, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    if (amb::report::eseguipdf(app(), install, program_.runProgram, c))
        pdf.setCaption(c.percorso);
}

} // namespace ambfte
