// The editor's save. The checks come first and write nothing; then the records are filled from
// the boxes and stored under the lock of counters slot 10 (the stamp `marcatempo` taken under the
// stamp lock around it, unique among issued and received invoices, movements and journal
// entries); only a stored
// document goes on to its stock movements, and only stored movements to the work after them.

#include "purchases/ambftr/received_save.h"

#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"

#include <string_view>

namespace ambftr {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr const char* descrizioneCarico = "Carico per acquisto";
constexpr const char* domandaCarichi = "Desideri aggiornare anche gli eventuali movimento di magazzino?";

void errore(Program& p, const std::string& testo)
{
    p.app().setMousePointer(forms::MousePointer::Default);
    p.app().msgBox(testo, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

MsgResult domanda(Program& p, const std::string& testo, const std::string& titolo)
{
    return p.app().msgBox(testo, MsgStyle::YesNo | MsgIcon::Question, titolo);
}

// "yyyymmdd" of a "dd/mm/yyyy" box.
std::string ymd(const std::string& box)
{
    const std::string t = vb::trim(box);
    if (t.size() < 10)
        return t;
    return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);
}

// "ddmmyyyy" of a "dd/mm/yyyy" box; an empty box gives an empty (blank) field.
std::string dmy(const std::string& box)
{
    const std::string t = box + std::string(10, ' ');
    if (vb::trim(box).empty())
        return {};
    return t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 4);
}

// "mmyyyy" of a month and a year box.
std::string periodo(const std::string& mese, const std::string& anno)
{
    const std::string m = "00" + vb::trim(mese);
    const std::string a = "0000" + vb::trim(anno);
    return m.substr(m.size() - 2) + a.substr(a.size() - 4);
}

std::string segno(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked ? "1" : "0";
}

bool dataErrata(const std::string& t)
{
    return !vb::Date::parse(vb::trim(t)).isValid();
}

} // namespace

amb::invoices::InvoiceFiles archiviRicevute(Program& program)
{
    ReceivedFiles& f = program.files();
    amb::invoices::InvoiceFiles files{f.tot,
                                      f.ftr,
                                      f.f2r,
                                      f.mag,
                                      f.art,
                                      f.gio,
                                      program.companyFile(""),
                                      CounterSlot::FattureRicevute,
                                      &f.fte.file()};
    return files;
}

bool numeroArchiviato(ReceivedFiles& files, const std::string& numero, int fornitore)
{
    const long count = files.tot.read(CounterSlot::FattureRicevute).count;
    if (count <= 0)
        return false;
    const std::string cercato = vb::trim(numero);
    // Read in runs that stay in cache, not into one buffer of the archive's size in fresh
    // memory on every check. A record the file ends inside ends the scan.
    constexpr long perRun = 64;
    vb::RecordRuns<RecFattura> runs(files.ftr, count, perRun);
    RecFattura f;
    for (long n = 1; n <= count; ++n) {
        const std::string_view bytes = runs.bytes(n);
        if (bytes.size() < static_cast<size_t>(RecFattura::length))
            break;
        // Only the two fields compared are decoded.
        vb::decodeMembers<RecFattura, &RecFattura::numcli, &RecFattura::numero>(bytes, f);
        if (f.numcli == fornitore && vb::trim(f.numero) == cercato)
            return true;
    }
    return false;
}

void compilaRecord(Program& program, RecFattura& r, RecFattura2& e)
{
    const Ambftea& ed = program.ambftea();
    r.numcli = static_cast<int16_t>(program.numfornitore);
    r.numero = ed.Text2[0].text();
    r.voce = static_cast<int16_t>(ed.Combo2.listIndex() + 1);
    r.dataregistrazione = ymd(ed.text3[2].text());
    r.dataemissione = ymd(ed.text3[1].text());
    for (int k = 0; k < 4; ++k) {
        r.scadenza[k] = dmy(ed.dsca[k].text());
        r.rata[k] = amb::archives::valvirgola(ed.sca[k].text());
    }
    r.riba = 0;
    r.pagamento = std::to_string(ed.Combo1.listIndex() + 1);
    r.riservato400.clear();
    r.aliqprovv = "0";
    r.provvigione = 0;
    r.voce2 = static_cast<int16_t>(ed.Combo3.listIndex() + 1);
    r.voce3 = static_cast<int16_t>(ed.Combo4.listIndex() + 1);
    r.importovoce2 = amb::archives::valvirgola(ed.Text2[5].text());
    r.importovoce3 = amb::archives::valvirgola(ed.Text2[6].text());
    r.protocollo = vb::val(ed.Text2[3].text());
    r.registroiva = static_cast<int16_t>(ed.Combo5.listIndex());
    r.spesometro = segno(ed.xxiva[0]);
    r.riepilogativo = segno(ed.xxiva[1]);
    r.ivanonesposta = segno(ed.xxiva[2]);
    r.leasing = segno(ed.xxiva[4]);
    r.autofattura = segno(ed.xxiva[3]);
    r.ivadifferita = segno(ed.esig);
    r.eliminata = 0;
    for (int k = 0; k < 2; ++k) {
        e.scadenza[k] = dmy(ed.dsca[k + 4].text());
        e.rata[k] = amb::archives::valvirgola(ed.sca[k + 4].text());
    }
    for (int k = 0; k < 8; ++k) {
        e.periodoiva[k] = periodo(ed.tmese[k].text(), ed.tanno[k].text());
        e.ivapagata[k] = amb::archives::valvirgola(ed.timp[k].text());
        e.ivacompetenza[k] = amb::archives::valvirgola(ed.tiva[k].text());
    }
    e.termineiva = periodo(ed.tmese[8].text(), ed.tanno[8].text());
    for (int k = 0; k < 4; ++k) {
        e.imponibilerit[k] = amb::archives::valvirgola(ed.raimpo[k].text());
        e.ritenuta[k] = amb::archives::valvirgola(ed.raimp[k].text());
        e.scadritenuta[k] = dmy(ed.rascad[k].text());
        e.versritenuta[k] = dmy(ed.ravers[k].text());
    }
    e.percorsopdf = vb::trim(ed.pdf.caption());
    e.codicetributo = static_cast<int16_t>(ed.Combo6.listIndex() + 1);
}

namespace {

// The checks before anything is written; false when one refused (the focus is on the box at
// fault) or the person declined.
bool verifica(Program& p, bool nuova)
{
    Ambftea& ed = p.ambftea();
    if (dataErrata(ed.text3[1].text())) {
        errore(p, "La data del documento non è valida");
        ed.text3[1].setFocus();
        return false;
    }
    if (dataErrata(ed.text3[2].text())) {
        errore(p, "La data di registrazione del documento non è valida");
        ed.text3[2].setFocus();
        return false;
    }
    // A new document is asked about a registration date other than today's.
    if (nuova && vb::trim(ed.text3[2].text()) != vb::today(p.install()).format() &&
        domanda(p,
                "La data di registrazione del documento è diversa dalla data di lavoro: "
                "continuare?",
                "Attenzione") != MsgResult::Yes) {
        ed.text3[2].setFocus();
        return false;
    }
    for (int k = 0; k < Ambftea::rate; ++k) {
        if (dataErrata(ed.dsca[k].text()) && amb::archives::valvirgola(ed.sca[k].text()) != 0) {
            errore(p, "Una o più date di scadenza non sono valide");
            ed.dsca[k].setFocus();
            return false;
        }
    }
    if (nuova) {
        double somma = 0;
        for (int k = 0; k < Ambftea::rate; ++k)
            somma += amb::archives::valvirgola(ed.sca[k].text());
        const amb::printing::Settings& s = p.settings();
        if (amb::printing::arrotimporto(s, ed.totaledoc()) !=
                amb::printing::arrotimporto(s, somma) &&
            domanda(p,
                    "Il frazionamento in scadenze non coincide con il totale della fattura. "
                    "Continuare?",
                    "Attenzione") != MsgResult::Yes)
            return false;
    }
    // The highest line whose VAT code calls for an integrated self-invoice and that has a
    // taxable amount above 0.
    const std::string tipi = p.tabelle().cell(4, 0, 0);
    const FatturaAperta& doc = p.fatturaAperta();
    p.rigarc = 0;
    p.tiporc = 0;
    for (int k = 1; k <= Ambftea::lineeIva; ++k) {
        const char c = k <= static_cast<int>(tipi.size()) ? tipi[static_cast<size_t>(k - 1)] : '0';
        const double imponibile =
            k <= 8 ? doc.fattura.imponibile[k - 1] : doc.fattura2.imponibile[k - 9];
        if (c > '0' && c <= '9' && imponibile > 0) {
            p.tiporc = c - '0';
            p.rigarc = k;
        }
    }
    if (p.rigarc > 0 && nuova &&
        domanda(p, "Si desidera registrare la fattura integrata in automatico?",
                p.tiporc == 1 ? "Operazione in regime di reverse charge"
                              : "Operazione intracomitaria") != MsgResult::Yes) {
        p.rigarc = 0;
        p.tiporc = 0;
    }
    return true;
}

} // namespace

namespace {

// The loads of the open invoice's rows under `stamp`, with its own earlier loads to cancel, into
// `change`. False, said naming the file, when the rows file is there but cannot be read (it would
// take the stock off with nothing back); a missing one gives no loads.
bool carichiDaRighe(Program& p, double stamp, amb::archives::MovementChange& change)
{
    ReceivedFiles& f = p.files();
    const FatturaAperta& doc = p.fatturaAperta();
    amb::records::RecFattura fattura = doc.fattura;
    fattura.marcatempo = stamp;
    change.cancelOwn = movimentiRicevuta(fattura);
    vb::Err err;
    const std::string percorso = p.companyFile(amb::archives::receivedRowsFile(doc.fattura.link));
    const std::vector<amb::archives::RigaFtr> righe =
        amb::archives::readReceivedRows(err, percorso);
    vb::clearIfMissing(err);
    if (err) {
        p.app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(p.app(), err, percorso);
        return false;
    }
    // An articles' count that cannot be read is no archive without articles: no row would load.
    const std::optional<long> contaArticoli =
        amb::archives::slotCount(f.tot, CounterSlot::Articoli);
    if (!contaArticoli) {
        p.app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(p.app(), f.tot.err(), f.tot.path());
        return false;
    }
    const long articoli = *contaArticoli;
    for (const amb::archives::RigaFtr& r : righe) {
        // A row whose article lies past the archive moves nothing rather than another record.
        if (r.numart <= 0 || r.numart > articoli)
            continue;
        amb::records::RecMovMag m;
        m.data = doc.fattura.dataregistrazione;
        m.descrizione = descrizioneCarico;
        m.progressivi = 1;
        m.marcatempo = stamp;
        m.articolo = r.numart;
        m.anagrafica = doc.fattura.numcli;
        m.quantita = r.quantita;
        m.prezzo = r.prezzo;
        m.tipo = change.cancelOwn->direzione;
        change.movements.push_back(m);
    }
    change.markChanged = true;
    return true;
}

// The message of a change of the loads that failed.
std::string caricoFallito(const amb::archives::MovementChangeResult& done)
{
    amb::archives::MovementsResult said;
    said.ok = false;
    said.file = done.failed;
    said.full = done.full;
    said.readFailed = done.readFailed;
    said.notRestored = done.notRestored;
    return said.message();
}

} // namespace

void salvafatftr(Program& p)
{
    Ambftea& ed = p.ambftea();
    FatturaAperta& doc = p.fatturaAperta();
    const bool nuova = doc.nuovaFattura();
    if (!verifica(p, nuova))
        return;
    p.app().setMousePointer(forms::MousePointer::Hourglass);
    RecFattura fattura = doc.fattura;
    RecFattura2 fattura2 = doc.fattura2;
    compilaRecord(p, fattura, fattura2);
    if (nuova) {
        fattura.datapagamento = {};
        fattura.pagato = {};
        fattura.notacredito = static_cast<int16_t>(p.notacredito);
        fattura.saldata = 0;
        fattura.flagparcella = 0;
        fattura.riservato398 = 0;
        fattura2.datapagamento = {};
        fattura2.pagato = {};
    }
    amb::invoices::InvoiceFiles files = archiviRicevute(p);
    const vb::Date oggi = vb::today(p.install());
    const vb::TimeOfDay adesso = vb::TimeOfDay::systemNow();
    const bool conRighe = ed.righeaperte == 1 && p.notacredito == 0;
    // A new invoice's loads are asked for before anything is written and go in with it, before
    // its count: a crash leaves it counted with its loads, or not counted, its loads (when they
    // counted) cancelled by the next new invoice stored.
    amb::invoices::DocumentParts carichi;
    amb::archives::MovementChange change;
    std::string carichiFalliti;
    if (nuova && conRighe) {
        p.app().setMousePointer(forms::MousePointer::Default);
        const bool si = domanda(p, domandaCarichi, "Gestione fattura ricevuta") == MsgResult::Yes;
        p.app().setMousePointer(forms::MousePointer::Hourglass);
        if (si) {
            if (!carichiDaRighe(p, 0, change))
                return;
            change.cancelOwn.reset(); // a stamp taken now: no load carries it yet
            carichi = [&](long, const RecFattura& stored, std::string& failed) {
                for (amb::records::RecMovMag& m : change.movements) {
                    m.marcatempo = stored.marcatempo;
                    m.data = stored.dataregistrazione;
                    m.anagrafica = stored.numcli;
                }
                amb::archives::WriteGuard guard;
                const amb::archives::MovementChangeResult done =
                    amb::archives::changeMovements(files.tot, files.mag, files.art, guard, change);
                if (!done) {
                    failed = done.failed;
                    carichiFalliti = caricoFallito(done);
                    return false;
                }
                guard.commit();
                return true;
            };
        }
    }
    const amb::invoices::SaveResult saved =
        nuova ? amb::invoices::salvaNuova(files, fattura, fattura2, {ed.Text2[0].text()}, oggi,
                                          adesso, carichi)
              : amb::invoices::salvaModificata(files, doc.numreg, doc.caricata, fattura,
                                               doc.caricata2, fattura2, oggi, adesso, &doc.mostrata,
                                               &doc.mostrata2);
    if (saved.status == amb::invoices::SaveStatus::Conflict) {
        p.app().setMousePointer(forms::MousePointer::Default);
        forms::showSaveConflict(p.app(), amb::records::nomeDocumento(doc.caricata), true);
        return;
    }
    if (!saved) {
        errore(p, carichiFalliti.empty() ? saved.message() : carichiFalliti);
        return;
    }
    doc.fattura = fattura;
    doc.fattura2 = fattura2;
    doc.caricata = fattura;
    doc.caricata2 = fattura2;
    doc.mostrata = fattura;
    doc.mostrata2 = fattura2;
    doc.numreg = saved.numreg;
    p.numregistrazione = static_cast<int>(saved.numreg);
    // Stored: the register lists it when it shows next.
    p.aggiornaelenco = 1;
    p.app().setMousePointer(forms::MousePointer::Default);
    if (conRighe && !nuova && !aggiornamagftr(p))
        return;
    switch (p.afterStockUpdate(nuova)) {
    case Program::AfterSave::Stop:
        return;
    case Program::AfterSave::HandedOver:
        p.fatturacaricata = 0;
        return;
    case Program::AfterSave::ShowRegister:
        break;
    }
    p.fatturacaricata = 0;
    ed.unload();
    p.ambftr().show();
}

amb::archives::MovimentiPropri movimentiRicevuta(const RecFattura& fattura)
{
    return {fattura.marcatempo, static_cast<int16_t>(amb::records::TipoMovimento::Carico), false};
}

bool aggiornamagftr(Program& p)
{
    if (domanda(p, domandaCarichi, "Gestione fattura ricevuta") != MsgResult::Yes)
        return true;
    ReceivedFiles& f = p.files();
    p.app().setMousePointer(forms::MousePointer::Hourglass);
    amb::archives::MovementChange change;
    if (!carichiDaRighe(p, p.fatturaAperta().fattura.marcatempo, change))
        return false;
    amb::archives::WriteGuard guard;
    const amb::archives::MovementChangeResult done =
        amb::archives::changeMovements(f.tot, f.mag, f.art, guard, change);
    p.app().setMousePointer(forms::MousePointer::Default);
    if (done) {
        guard.commit();
        return true;
    }
    errore(p, caricoFallito(done));
    return false;
}

} // namespace ambftr
