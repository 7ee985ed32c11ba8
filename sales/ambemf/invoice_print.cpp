#include "sales/ambemf/invoice_print.h"

#include "common/archives/companies.h"
#include "common/invoices/folded_row.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/report/article_codes.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

namespace ambemf {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr int tipoLayoutFattura = 1;

} // namespace

void caricalayoutemf(Program& program)
{
    Ambemfx& x = program.ambemfx();
    x.campilayout = amb::layouts::caricalayout(
        program.companyFile(amb::layouts::layoutFileName(tipoLayoutFattura)), tipoLayoutFattura);
    x.griglia = amb::layouts::leggelayout(program.install(), program.codazienda, tipoLayoutFattura);
}

namespace {

// The company header's lines, read from its file.
void intestazioneemf(Program& program, amb::report::DatiFattura& d)
{
    amb::archives::CompanyHeader header;
    header.read(program.companyFile("ambrelo.int"));
    for (size_t n = 1; n <= 16; ++n)
        d.intestazione[n] = header.lines[n - 1];
}

// Every value the printout shows but the company header.
amb::report::DatiFattura datidocumentoemf(Program& program)
{
    const Composizione& doc = program.documento();
    Ambemf& cli = program.ambemf();
    Ambemft& fin = program.ambemft();
    amb::report::DatiFattura d;

    for (int i = 0; i < Ambemf::campiCliente; ++i)
        d.cliente[static_cast<size_t>(i)] = cli.Text2[i].text();
    for (int i = 0; i < 6; ++i)
        d.trasporto[static_cast<size_t>(i)] = cli.Text3[i].text();
    d.causale = cli.Combo1.text();
    d.aspetto = cli.Combo2.text();
    for (int i = 0; i < 3; ++i)
        if (cli.sped[i].value())
            d.spedizione = amb::report::testoSpedizione(i);

    const amb::records::RecCliente& c = program.ambemfx().clientedoc();
    d.iban = amb::report::ibanStampa(c);
    d.email = c.email;
    d.banca = c.banca;

    d.numero = fin.Text2[0].text();
    d.dataEmissione = fin.text3[1].text();
    d.numeroConAnno = vb::val(program.settings().generale.annonumero) == 1;
    d.esig = fin.esig.value() == forms::CheckBox::Checked;
    d.pagamento = fin.combo[1].text();
    // The print's four places: the later instalments added into the fourth.
    const auto rate = amb::invoices::rateaccorpate(amb::invoices::ratescatole(fin.sca, fin.dsca));
    for (size_t i = 0; i < rate.size(); ++i) {
        d.sca[i] = rate[i].importo;
        d.dsca[i] = rate[i].scadenza;
    }

    for (size_t k = 1; k <= 12; ++k) {
        const amb::docedit::LineaIva& l = doc.totaliiva.riepilogoiva[k];
        d.riepiva[k] = {l.imponibile, l.imposta, l.esente};
        d.aliquota[k] = doc.aliquote.aliquote[k];
        d.esenzione[k] = doc.descrizioninonimponibili[k];
    }
    d.ritenuta = doc.totaliiva.importoritenuta;
    d.aliquotaRitenuta = vb::trim(vb::str(doc.totaliiva.aliquotaritenuta));
    d.copiaInterna = doc.fatturaPA();
    d.notaCredito = doc.tipodocumento == tipoNotaCredito;
    // A document without described rows gives no page.
    d.paginaSenzaRighe = false;

    const std::vector<amb::docedit::RigaDoc>& righe = program.righe();
    d.righe.resize(righeDocumento);
    for (size_t n = 1; n <= static_cast<size_t>(righeDocumento) && n < righe.size(); ++n) {
        const amb::docedit::RigaDoc& r = righe[n];
        d.righe[n - 1] = {r.numart, r.descrizione, r.um, r.iva, r.quantita,
                          r.prezzo, r.sconto1,     r.sconto2};
    }
    return d;
}

} // namespace

amb::report::DatiFattura datistampaemf(Program& program)
{
    amb::report::DatiFattura d = datidocumentoemf(program);
    intestazioneemf(program, d);
    return d;
}

namespace {

// The title of the print's questions: a credit note is printed as a credit note.
std::string titoloStampa(Program& program)
{
    return std::string("Stampa ") + program.documento().nome();
}

} // namespace

EsitoStampaEmf stampafatemf(Program& program, amb::report::TurnoStampa& turno)
{
    forms::Application& app = program.app();
    // The rows' article codes are read first: nothing is asked or printed over an article
    // archive that cannot be read. The company header is read only for a copy printed: looking
    // for its file in a folder of many documents costs more than the rest of the values.
    amb::report::DatiFattura dati = datidocumentoemf(program);
    if (!amb::report::codiciarticoli(app, program.files().art, dati))
        return EsitoStampaEmf::Illeggibile;
    const bool pa = program.documento().fatturaPA();
    if (app.msgBox(pa ? "Stampare una copia per uso interno della fatturaPA?"
                      : "Iniziare la stampa?",
                   MsgStyle::YesNo | MsgIcon::Question,
                   pa ? "Emissione fatturaPA" : titoloStampa(program)) != MsgResult::Yes)
        return EsitoStampaEmf::Rifiutata;
    intestazioneemf(program, dati);
    if (!turno.prendi())
        return EsitoStampaEmf::Occupata;
    app.setMousePointer(forms::MousePointer::Hourglass);
    Ambemfx& x = program.ambemfx();
    vb::Err err;
    const std::string rto = amb::report::printFilePath(program.install());
    const amb::report::EsitoFattura e = amb::report::stampafattura(
        app.printer(), err, rto, program.settings(), dati, x.campilayout, x.griglia);
    app.setMousePointer(forms::MousePointer::Default);
    if (!e.stampaok) {
        app.msgBox(forms::fileErrorText(err, rto) + " Il PDF non è stato generato.",
                   MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return EsitoStampaEmf::FileNonScritto;
    }
    return EsitoStampaEmf::Eseguita;
}

void stampacopieemf(Program& program, int& filestampato, amb::report::TurnoStampa& turno)
{
    filestampato = 0;
    bool ancora = false;
    do {
        const EsitoStampaEmf esito = stampafatemf(program, turno);
        switch (esito) {
        case EsitoStampaEmf::Eseguita: filestampato = 1; break;
        case EsitoStampaEmf::FileNonScritto:
        case EsitoStampaEmf::Occupata:
        case EsitoStampaEmf::Illeggibile:
            filestampato = 0;
            break;
        case EsitoStampaEmf::Rifiutata: break; // the file stays as the last copy left it
        }
        // Another copy is offered only after one went to the printer.
        ancora = esito != EsitoStampaEmf::Rifiutata && esito != EsitoStampaEmf::Occupata &&
                 esito != EsitoStampaEmf::Illeggibile &&
                 program.app().msgBox("Stampa altra copia", MsgStyle::YesNo | MsgIcon::Question,
                                      titoloStampa(program)) == MsgResult::Yes;
    } while (ancora);
}

} // namespace ambemf
