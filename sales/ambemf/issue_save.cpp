#include "sales/ambemf/issue_save.h"

#include "common/archives/rows_file.h"
#include "common/docedit/window_behaviour.h"
#include "common/fatturapa/fatturapa.h"
#include "common/invoices/invoice_store.h"
#include "common/invoices/ledger_proposal.h"
#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <cmath>
#include <vector>

namespace ambemf {

using amb::records::CounterSlot;

namespace {

// "dd/mm/yyyy" as "yyyymmdd".
std::string dataArchivio(const std::string& ddmmyyyy)
{
    if (ddmmyyyy.size() < 10)
        return std::string(8, ' ');
    return ddmmyyyy.substr(6, 4) + ddmmyyyy.substr(3, 2) + ddmmyyyy.substr(0, 2);
}

// A due date box "dd/mm/yyyy" as "ddmmyyyy" (blank when the box holds no date).
std::string scadenza(const std::string& text)
{
    const std::string t = vb::trim(text);
    if (t.size() < 10)
        return std::string(8, ' ');
    return t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 4);
}

std::string flag(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked ? "1" : "0";
}

int16_t intero(double v)
{
    return vb::cint(v).value_or(0);
}

amb::invoices::InvoiceFiles archiviFatture(Program& p)
{
    IssueFiles& f = p.files();
    return {f.tot, f.fte, f.f2e, f.mag, f.art, f.gio, p.companyFile("")};
}

} // namespace

EsitoEmissione salvafatemf(Program& program)
{
    Composizione& doc = program.documento();
    Ambemft& t = program.ambemft();
    Ambemfx& x = program.ambemfx();
    const amb::docedit::TotaliRighe& tot = doc.totaliiva;
    const std::string numero = vb::trim(t.Text2[0].text());
    const double numeroValore = vb::val(numero);

    amb::records::RecFattura h;
    h.numcli = static_cast<int16_t>(doc.numcliente);
    h.numero = numero;
    h.voce = static_cast<int16_t>(t.combo[2].listIndex() + 1);
    h.dataregistrazione = dataArchivio(t.text3[2].text());
    h.dataemissione = dataArchivio(t.text3[1].text());
    for (size_t i = 0; i < 4; ++i) {
        h.scadenza[i] = scadenza(t.dsca[static_cast<int>(i)].text());
        h.datapagamento[i] = std::string(8, ' ');
        h.rata[i] = amb::archives::valvirgola(t.sca[static_cast<int>(i)].text());
    }
    for (size_t i = 0; i < 8; ++i) {
        h.imponibile[i] = tot.riepilogoiva[i + 1].imponibile;
        h.imposta[i] = tot.riepilogoiva[i + 1].imposta;
        h.esente[i] = tot.riepilogoiva[i + 1].esente;
    }
    h.notacredito = doc.tipodocumento;
    h.riba = t.rib.value() == forms::CheckBox::Checked ? 1 : 0;
    h.pagamento = " " + std::to_string(t.combo[1].listIndex() + 1);
    h.aliqprovv = vb::trim(t.pro[0].text());
    h.provvigione = amb::archives::valvirgola(t.pro[1].text());
    h.voce2 = static_cast<int16_t>(t.combo[3].listIndex() + 1);
    h.voce3 = static_cast<int16_t>(t.combo[4].listIndex() + 1);
    h.importovoce2 = amb::archives::valvirgola(t.Text2[11].text());
    h.importovoce3 = amb::archives::valvirgola(t.Text2[12].text());
    h.protocollo = vb::val(t.Text2[3].text());
    h.registroiva = static_cast<int16_t>(std::max(0, t.combo[5].listIndex()));
    h.spesometro = flag(t.xxiva[0]);
    h.ivanonesposta = flag(t.xxiva[2]);
    h.riepilogativo = flag(t.xxiva[4]);
    h.ivadifferita = flag(t.esig);
    h.leasing = t.xxiva[1].value() == forms::CheckBox::Checked
                    ? std::to_string(t.combo[7].listIndex() + 1)
                    : "0";
    h.autofattura = flag(t.xxiva[3]);
    h.link = -1; // the save gives the next free link
    h.marcatempo = 0;

    amb::records::RecFattura2 s;
    amb::records::azzeraest(s);
    for (size_t k = 0; k < 4; ++k) {
        s.imponibile[k] = tot.riepilogoiva[9 + k].imponibile;
        s.imposta[k] = tot.riepilogoiva[9 + k].imposta;
        s.esente[k] = tot.riepilogoiva[9 + k].esente;
    }
    for (size_t k = 0; k < 2; ++k) {
        s.scadenza[k] = scadenza(t.dsca[4 + static_cast<int>(k)].text());
        s.rata[k] = amb::archives::valvirgola(t.sca[4 + static_cast<int>(k)].text());
    }
    std::string cartella = vb::trim(program.settings().config[7]);
    std::string pdf = (cartella.empty() ? std::string("C:") : cartella) + "\\ftr" +
                      vb::trim(vb::str(std::trunc(numeroValore))) + ".pdf";
    if (pdf.size() >= 2 && pdf[1] == ':')
        pdf = pdf.substr(2);
    s.percorsopdf = vb::left(pdf, 60);
    s.ritenuta[0] = tot.importoritenuta;
    s.imponibilerit[0] = tot.imponibileritenuta;
    if (h.ivadifferita == "1" && h.dataemissione.size() == 8)
        s.termineiva = h.dataemissione.substr(4, 2) +
                       std::to_string(static_cast<int>(vb::val(h.dataemissione.substr(0, 4))) + 1);
    else
        s.termineiva = std::string(6, ' ');
    s.numeropa = doc.progressivopa;

    IssueFiles& f = program.files();
    // A FatturaPA invoice numbered apart keeps its number and progressive in slot 5; the
    // progressive never goes back. The number is taken for good by the save, under the lock.
    const bool numeraPA = doc.fatturaPA() && t.numera.value() == forms::CheckBox::Checked;
    const amb::invoices::Numerazione numerazione{
        numero, amb::fatturapa::numerazioneSeparata(t.datipa), numeraPA,
        numeraPA ? intero(vb::val(t.Text2[4].text())) : int16_t{0}};
    vb::Date dataMomento;
    vb::TimeOfDay oraMomento;
    vb::splitDateTimeSerial(doc.momentoregistrazione, dataMomento, oraMomento);
    amb::invoices::InvoiceFiles files = archiviFatture(program);
    const amb::invoices::SaveResult saved =
        amb::invoices::salvaNuova(files, h, s, numerazione, dataMomento, oraMomento);
    if (saved.status == amb::invoices::SaveStatus::NumberInUse)
        return {false, false, saved.message(), saved.numeroUsato.proposed};
    if (!saved)
        return {false, false, saved.message()};
    doc.momentoregistrazione = h.marcatempo;
    doc.testata = h;
    doc.testata2 = s;
    doc.numreg = saved.numreg;

    // Stock: each row tied to an existing article moves what its source has not moved yet.
    const long articoli = f.tot.read(CounterSlot::Articoli).count;
    std::vector<amb::invoices::RowMovement> movimenti;
    const bool scorporo = x.scorporo.value() == forms::CheckBox::Checked;
    for (int r = 1; r <= righeDocumento; ++r) {
        const amb::docedit::RigaDoc& l = program.righe()[static_cast<size_t>(r)];
        const double q = l.quantita - l.evaso;
        if (q <= 0 || l.numart <= 0 || l.numart > articoli)
            continue;
        const int code = l.iva;
        const double rate =
            code >= 1 && code <= 12 ? vb::val(doc.aliquote.aliquote[static_cast<size_t>(code)])
                                    : 0;
        movimenti.push_back({l.numart, q,
                             amb::invoices::prezzoMovimento(program.settings(), l.prezzo,
                                                            l.sconto1, l.sconto2, scorporo,
                                                            code, rate)});
    }
    amb::invoices::MovementDocument md;
    md.marcatempo = h.marcatempo;
    md.notaCredito = doc.tipodocumento == tipoNotaCredito;
    md.data = h.dataregistrazione;
    md.documento = vb::left((md.notaCredito ? "NC " : "FT ") + numero, 12);
    md.cliente = h.numcli;
    md.descrizione = program.ambemf().Text3[6].text();
    const amb::invoices::MovementsResult moved =
        amb::invoices::rifaiMovimenti(files, md, movimenti);
    if (!moved)
        return {false, true, moved.message()};
    return {true, true, {}};
}

EsitoEmissione scrivirigheemf(Program& program)
{
    Composizione& doc = program.documento();
    Ambemf& c = program.ambemf();
    Ambemft& t = program.ambemft();
    amb::archives::InvoiceRows rows;
    rows.numcliente = static_cast<double>(doc.numcliente);
    rows.tipodoc = doc.tipodocumento;
    for (size_t i = 0; i < 6; ++i)
        rows.spedizione[i] = c.Text3[static_cast<int>(i)].text();
    rows.causale = c.Combo1.listIndex();
    rows.aspetto = c.Combo2.listIndex();
    rows.sped = c.sped[0].value() ? "0" : c.sped[1].value() ? "1" : "2";
    rows.scorporo = program.ambemfx().scorporo.value() == forms::CheckBox::Checked ? "1" : "0";
    rows.numero = t.Text2[0].text();
    rows.dataemissione = t.text3[1].text();
    rows.dataregistrazione = t.text3[2].text();
    for (size_t r = 0; r < amb::archives::invoiceRowCount; ++r) {
        const amb::docedit::RigaDoc& l = program.righe()[r + 1];
        rows.righe[r] = {amb::archives::cellNumber(l.numart),
                         vb::left(vb::padRight(l.codice2, 15), 15),
                         vb::left(vb::padRight(l.codice, 15), 15),
                         vb::left(vb::padRight(l.descrizione, 60), 60),
                         vb::left(vb::padRight(l.um, 2), 2),
                         amb::archives::cellNumber(l.sconto1),
                         amb::archives::cellNumber(l.sconto2),
                         amb::archives::cellNumber(l.iva),
                         amb::archives::cellNumber(l.quantita),
                         amb::archives::cellNumber(l.prezzo)};
    }
    const std::string path = program.companyFile(
        amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, doc.testata.link));
    vb::Err err;
    if (!amb::archives::writeInvoiceRows(err, path, rows))
        return {false, true,
                "Impossibile scrivere il file " + path +
                    ": la fattura è memorizzata senza le sue righe"};
    return {true, true, {}};
}

void generamovemf(Program& program)
{
    Composizione& doc = program.documento();
    Ambemft& t = program.ambemft();
    const amb::records::RecCliente& c = program.ambemfx().clientedoc();
    const auto tables =
        amb::invoices::InvoicePostingTables::load(program.tabelle(), program.settings().generale);
    doc.movimento = amb::invoices::proponiFattura(
        tables, {doc.testata, doc.testata2,
                 {c.contocliente, c.contoricavi, c.contoiva, c.contoesenti},
                 false, doc.totaliiva.importoritenuta,
                 amb::docedit::filtratesto(t.Text2[0].text()), t.text3[1].text(),
                 t.text3[2].text(), t.Text2[3].text(), c.ragsoc1});
    // At issuing the movement is dated on the issue date of the finalisation window.
    doc.movimento.data = t.text3[1].text();
}

} // namespace ambemf
