/*
 * Produces the printed copy and the PDF of the document held by the windows. stampaparcella
 * gathers the controls, the code tables and the company heading into one DatiParcella and has it
 * printed through the print file; creapdfparcella then asks for the PDF and, for a stored fee
 * note, records its path in the document's second record. The window ambempx calls them in that
 * order within one print turn, the PDF only after a printed copy. Both read the controls as they
 * stand, so the windows must still hold the document.
 */
#include "sales/ambemp/fee_print.h"

#include "common/archives/companies.h"
#include "common/archives/pdf_settings.h"
#include "common/invoices/pdf_path.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/report/document_output.h"
#include "common/report/document_pdf.h"
#include "common/report/fee_page.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/program.h"

namespace ambemp {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// The layout and grid kinds: 3 fee note and credit note, 9 proforma.
constexpr int modulo(bool proforma)
{
    return proforma ? 9 : 3;
}

// The VAT code of a regime list position (from 0): 1 .. 12, 0 when none is chosen.
int codiceRegime(int posizione)
{
    // Position 0 gives code 1 and position 11 gives 12; -1, nothing chosen, and positions past the
    // offered regimes give 0.
    const int k = posizione + 1;
    return k >= 1 && k <= regimiOfferti ? k : 0;
}

amb::report::DatiParcella datiParcella(Program& program, bool proforma)
{
    const Ambemp& c = program.ambemp();
    const Ambempt& t = program.ambempt();
    const amb::archives::CodeTables& tabelle = program.tabelle();
    amb::report::DatiParcella d;
    amb::archives::CompanyHeader header;
    header.read(program.companyFile("ambrelo.int"));
    // The heading is numbered from 1 and the lines read from the file from 0, so lines[0] goes to
    // slot 1 and lines[15] to slot 16.
    for (size_t n = 1; n <= 16; ++n)
        d.intestazione[n] = header.lines[n - 1];
    for (int i = 0; i < Ambemp::campiCliente; ++i)
        d.cliente[static_cast<size_t>(i)] = c.Text2[i].text();
    // A proforma is printed without a number, even if the header window shows one.
    d.numero = proforma ? std::string() : t.Text2[0].text();
    d.dataEmissione = t.text3[1].text();
    d.numeroConAnno = program.settings().generale.annonumero == "1";
    d.esig = t.esig.value() == forms::CheckBox::Checked;
    for (int i = 0; i < 4; ++i) {
        d.pratica[static_cast<size_t>(i)] = c.Text3[i].text();
        d.dsca[static_cast<size_t>(i)] = t.dsca[i].text();
        d.sca[static_cast<size_t>(i)] = t.sca[i].text();
    }
    d.pagamento = t.Combo1.text();
    d.banca = program.cliente.banca;
    d.codici = {codiceRegime(c.ivaono.listIndex()), codiceRegime(c.ivaspe.listIndex()),
                codiceRegime(c.ivaant.listIndex())};
    d.aliquote = amb::docedit::aliquoteParcella(tabelle);
    // Slot 0 is left alone: it belongs to code 0, where no regime is chosen.
    for (int k = 1; k <= regimiOfferti; ++k)
        d.esenzione[static_cast<size_t>(k)] = tabelle.exemptionIssued(k).articolo;
    d.applicaIva = tabelle.applicaIva();
    d.notaCredito = program.condivisi.tipodoc == tipoNotaCredito;
    d.descrizioneIntegrativo = tabelle.integrativeContributionDescription();
    const auto righe = program.ambempx().righe();
    // The rows are copied, so the gathered data no longer depends on the window.
    d.righe.assign(righe.begin(), righe.end());
    return d;
}

} // namespace

bool stampaparcella(Program& program, bool proforma, amb::report::TurnoStampa& turno)
{
    forms::Application& app = program.app();
    if (app.msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question,
                   "Stampa documento") != MsgResult::Yes)
        return false;
    // Taken only after the person agreed, so a declined copy does not ask for the print file. The
    // false returned here, for a declined copy and for a failed print looks the same to
    // stampacopie, which ends its loop on each.
    if (!turno.prendi())
        return false;
    app.setMousePointer(forms::MousePointer::Hourglass);
    // The same kind picks the layout file and the grid, which have to belong together.
    const int kind = modulo(proforma);
    const amb::layouts::Layout layout =
        amb::layouts::caricalayout(program.companyFile(amb::layouts::layoutFileName(kind)), kind);
    amb::layouts::Grid grid = amb::layouts::leggelayout(program.install(), program.company, kind);
    vb::Err err;
    const std::string rto = amb::report::printFilePath(program.install());
    const amb::report::EsitoParcella e = amb::report::stampaparcella(
        app.printer(), err, rto, program.settings(), datiParcella(program, proforma), layout, grid);
    // Restored before the result is tested, so the hourglass does not stay on under the error
    // message.
    app.setMousePointer(forms::MousePointer::Default);
    if (!e.stampaok) {
        app.msgBox(forms::fileErrorText(err, rto) + " Il PDF non è stato generato.",
                   MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    return true;
}

namespace {

// The PDF name of the stored document: the one its second record names, else the one its save
// reserved.
std::string nomepdf(const Program& program)
{
    const std::string stored = vb::trim(program.testata2.percorsopdf);
    return stored.empty() ? program.percorsopdf : stored;
}

// The PDF made at `fatto` (the path its command line named): that path goes into the stored
// document's second record, read again under its lock with only the path changed. It is the
// path of the PDF as made, whether or not the save reserved a name for it (the settings may make
// no PDF of fee notes by themselves, and the person asked for one).
void registrapdfparcella(Program& program, const std::string& fatto)
{
    const std::string percorso = amb::invoices::percorsoPdfArchiviato(fatto);
    // Nothing is written without a stored document, without a path, or when the record in memory
    // already holds this path, as when the PDF is made again under the same name.
    if (program.numreg <= 0 || vb::trim(percorso).empty() ||
        vb::trim(program.testata2.percorsopdf) == vb::trim(percorso))
        return;
    if (!amb::invoices::registraPercorsoPdf(program.files().f2e, program.numreg, percorso)) {
        forms::showFileError(program.app(), program.err(), program.files().f2e.path());
        return;
    }
    // Changed only after the write succeeded, so the copy in memory does not name a path the
    // archive lacks.
    program.testata2.percorsopdf = percorso;
}

} // namespace

void creapdfparcella(Program& program, int kind)
{
    forms::Application& app = program.app();
    const bool proforma = kind == pdfProforma;
    const amb::archives::PdfKind voce =
        proforma ? amb::archives::PdfKind::ParcelleProforma : amb::archives::PdfKind::Parcelle;
    // Set before the question, so the folder setting changes even when the answer is No.
    program.settings().config[7] = amb::report::cartellaPdf(program.impostazionipdf.folder(voce));
    if (app.msgBox("Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
                   MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes)
        return;
    amb::report::RichiestaPdf r;
    r.codazienda = program.company;
    r.parcella = true;
    r.proforma = proforma;
    r.numero = program.ambempt().Text2[0].text();
    r.email = program.cliente.email;
    r.postael = program.ambempx().postael.value() == forms::CheckBox::Checked;
    r.cartella = program.impostazionipdf.element(static_cast<int>(voce), 2);
    r.sfondo = program.impostazionipdf.element(static_cast<int>(voce), 3);
    // Empty for a proforma, which has no stored record to name its PDF.
    r.proprio = proforma ? std::string() : nomepdf(program);
    const vb::Installation& install = program.install();
    const amb::report::ConsegnaPdf c = amb::report::preparapdf(r, install);
    // A message from the preparation ends the request before any PDF is made.
    if (!c.messaggio.empty()) {
        app.msgBox(c.messaggio, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    amb::report::PdfFatto fatto;
    // The order of the conditions matters: eseguipdf does the work and must run for a proforma
    // too, so testing proforma first would skip its PDF. The path is recorded only when the run
    // succeeded, the document is not a proforma and a written file is reported.
    if (amb::report::eseguipdf(app, install, program.runProgram, c, &fatto) && !proforma &&
        !fatto.scritto.empty())
        registrapdfparcella(program, c.percorso);
}

} // namespace ambemp
