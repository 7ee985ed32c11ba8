// The reprint of a stored receipt by the receipt printout, after the receipt layout (kind 2),
// and its PDF by the PDF program ("ric" names, PDF settings entry 2).

#include "sales/ambrfe/ambftea.h"

#include "common/archives/code_tables.h"
#include "common/archives/companies.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/report/article_codes.h"
#include "common/report/document_pdf.h"
#include "common/report/invoice_page.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/program.h"

namespace ambrfe {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// The kind of the receipt's layout and form grid.
constexpr int tipoRicevuta = 2;

} // namespace

amb::report::DatiFattura Ambftea::datistampa(const amb::archives::ReceiptRows& righe,
                                             const amb::records::RecCliente& c) const
{
    const amb::archives::CodeTables& t = program_.tabelle();
    amb::report::DatiFattura d;
    d.ricevuta = true;
    amb::archives::CompanyHeader header;
    header.read(program_.companyFile("ambrelo.int"));
    for (size_t i = 0; i < 16 && i < header.lines.size(); ++i)
        d.intestazione[i + 1] = vb::trim(header.lines[i]);
    // The heading as the customer window shows it.
    const Ambftem& m = program_.ambftem();
    for (int i = 0; i < Ambftem::campiCliente; ++i)
        d.cliente[static_cast<size_t>(i)] = m.Text2[i].text();
    for (int i = 0; i < Ambftem::campiDocumento; ++i)
        d.trasporto[static_cast<size_t>(i)] = m.Text3[i].text();
    d.causale = m.Combo1.text();
    d.aspetto = m.Combo2.text();
    d.spedizione = amb::report::testoSpedizione(m.spedizione());
    d.iban = amb::report::ibanStampa(c);
    d.email = c.email;
    d.banca = c.banca;
    d.numero = Text2[0].text();
    d.dataEmissione = text3[1].text();
    d.pagamento = Combo1.text();
    for (int i = 0; i < rateRicevuta; ++i) {
        d.sca[static_cast<size_t>(i)] = sca[i].text();
        d.dsca[static_cast<size_t>(i)] = dsca[i].text();
    }
    // VAT line k holds code k + 1 and the exemption the rows give as 13 + k.
    const amb::records::RecFattura r = dalleCaselle();
    for (size_t k = 0; k < righeIva; ++k) {
        d.riepiva[k + 1] = {r.imponibile[k], r.imposta[k], r.esente[k]};
        d.aliquota[k + 1] = vb::trim(t.vatCodeIssued(static_cast<int>(k) + 1).iva);
    }
    for (size_t k = 1; k <= 12; ++k)
        d.esenzione[k] = vb::trim(t.cell(3, static_cast<int>(k), 0));
    d.righe.resize(amb::report::righeRicevutaStampa);
    for (size_t i = 0; i < righe.righe.size() && i < d.righe.size(); ++i) {
        const amb::archives::ReceiptRow& x = righe.righe[i];
        d.righe[i] = {x.numart,   x.descrizione, x.um,      x.iva,
                      x.quantita, x.prezzo,      x.sconto1, x.sconto2};
    }
    return d;
}

void Ambftea::stamparicevuta()
{
    // The customer's bank and mail are printed: one that cannot be read is said naming its
    // file and nothing is printed.
    amb::records::RecCliente c;
    if (!leggicliente(c))
        return;
    amb::report::DatiFattura d = datistampa(program_.ddd, c);
    if (!amb::report::codiciarticoli(app(), program_.files().art, d))
        return;
    const vb::Installation& install = program_.install();
    const int company = program_.codazienda;
    const amb::layouts::Layout layout = amb::layouts::caricalayout(
        install.companyFile(company, amb::layouts::layoutFileName(tipoRicevuta)), tipoRicevuta);
    amb::layouts::Grid griglia = amb::layouts::leggelayout(install, company, tipoRicevuta);
    // The print file is this receipt's until the PDF program has read it.
    amb::report::TurnoStampa turno(app(), install);
    if (!amb::report::stamparicevuta(app(), install, turno, program_.settings(), d, layout,
                                     griglia))
        return;
    creapdfemf(d);
}

void Ambftea::creapdfemf(const amb::report::DatiFattura& d)
{
    if (app().msgBox("Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes)
        return;
    // The receipts' PDF settings as the opening read them.
    const amb::archives::PdfSettings& pdf = impostazionipdf_;
    const int voce = static_cast<int>(amb::archives::PdfKind::RicevuteFiscali);
    amb::report::RichiestaPdf r;
    r.codazienda = program_.codazienda;
    r.ricevuta = true;
    r.numero = d.numero;
    r.postael = postael.value() == forms::CheckBox::Checked;
    r.email = d.email;
    r.cartella = pdf.element(voce, 2);
    r.sfondo = pdf.element(voce, 3);
    amb::report::consegnapdf(app(), program_.install(), program_.runProgram, r);
}

} // namespace ambrfe
