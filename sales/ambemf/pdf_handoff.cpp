/*
 * Turns the issued invoice into a PDF once the user agrees, then records the file's path in the
 * invoice's second record. The request is gathered from the windows and settings, prepared, and
 * run; a message from the preparation ends the flow, and the path is stored only after a run that
 * reports a written file.
 */
#include "sales/ambemf/pdf_handoff.h"

#include "common/archives/pdf_settings.h"
#include "common/invoices/pdf_path.h"
#include "common/report/document_output.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

namespace ambemf {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

amb::report::RichiestaPdf richiestapdfemf(Program& p)
{
    amb::report::RichiestaPdf r;
    r.codazienda = p.codazienda;
    r.numero = p.ambemft().Text2[0].text();
    r.postael = p.ambemfx().postael.value() == forms::CheckBox::Checked;
    r.email = p.ambemfx().clientedoc().email;
    r.cartella = p.settings().config[7];
    r.sfondo = p.impostazionipdf.element(static_cast<int>(amb::archives::PdfKind::FattureEmesse), 3);
    return r;
}

void creapdfemf(Program& p)
{
    forms::Application& app = p.app();
    if (app.msgBox("Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
                   MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes)
        return;
    // The path of the invoice's number in the PDF folder: no other name is looked for.
    const amb::report::ConsegnaPdf c = amb::report::preparapdf(richiestapdfemf(p), {});
    if (!c.messaggio.empty()) {
        app.msgBox(c.messaggio, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    amb::report::PdfFatto fatto;
    if (amb::report::eseguipdf(app, p.install(), p.runProgram, c, &fatto) &&
        !fatto.scritto.empty())
        registrapdfemf(p);
}

void registrapdfemf(Program& p)
{
    Composizione& doc = p.documento();
    IssueFiles& f = p.files();
    // salvafatemf sets numreg only once the invoice is stored, but fills percorsopdf before the
    // save, so a path alone does not prove there is a record to update.
    if (doc.numreg <= 0 || vb::trim(doc.percorsopdf).empty())
        return;
    if (!amb::invoices::registraPercorsoPdf(f.f2e, doc.numreg, doc.percorsopdf)) {
        forms::showFileError(p.app(), p.err(), f.f2e.path());
        return;
    }
    // Updated only after the archive write succeeded, so that the header in memory does not name a
    // PDF the stored record lacks.
    doc.testata2.percorsopdf = doc.percorsopdf;
}

void avvisapostaemf(Program& p)
{
    const Ambemfx& righe = p.ambemfx();
    if (!p.documento().fatturaPA())
        amb::report::avvisaposta(p.app(), righe.postael.value() == forms::CheckBox::Checked,
                                 righe.clientedoc().email);
}

} // namespace ambemf
