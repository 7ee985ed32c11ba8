#include "common/invoices/receipt_save.h"

#include "common/archives/document_numbers.h"
#include "common/archives/rows_file.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/invoices/invoice_store.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <optional>

namespace amb::invoices {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecMovMag;

namespace {

// "dd/mm/yyyy" as "yyyymmdd".
std::string ymd(const std::string& date)
{
    return vb::mid(date, 7, 4) + vb::mid(date, 4, 2) + vb::mid(date, 1, 2);
}

// A due date "dd/mm/yyyy" as "ddmmyyyy"; blank when the box is empty.
std::string dmy(const std::string& date)
{
    if (vb::trim(date).empty())
        return std::string(8, ' ');
    return vb::mid(date, 1, 2) + vb::mid(date, 4, 2) + vb::mid(date, 7, 4);
}

// Fields the program never sets: zero bytes on disk.
std::string zeri(size_t n)
{
    return std::string(n, '\0');
}

bool rigaDescritta(const amb::docedit::RigaDoc& r)
{
    return !vb::trim(r.descrizione).empty() || r.numart > 0 || r.prezzo != 0 || r.quantita != 0;
}

// The header a receipt's save lost by a crash left just past the count of slot 8, when `serial`
// is the one it took: its link is that serial, whose rows file is in place, it carries a stamp,
// and no counted receipt carries that link or that stamp (a receipt an annual reset moved down
// leaves its old place past the count with both). The serial is taken again by the next save,
// which cancels the movements in force under that stamp, the lost save's own: no other document
// takes the stamp while the header lies there (archives::underStampLock). Read under the slot's
// lock. Nothing when the place holds no such header; `illeggibile` names the file when the
// receipts or their count could not be read (the error in that file's Err).
std::optional<RecFattura> ricevutaPersa(ReceiptFiles& files, float serial, std::string& illeggibile)
{
    const std::optional<long> count =
        amb::archives::slotCount(files.tot, CounterSlot::RicevuteFiscali);
    if (!count) {
        illeggibile = files.tot.path();
        return std::nullopt;
    }
    RecFattura left;
    const vb::ReadStatus at = files.ric.read(*count + 1L, left);
    if (at == vb::ReadStatus::Failed)
        illeggibile = files.ric.path();
    if (at != vb::ReadStatus::Found || left.link != serial || left.marcatempo == 0)
        return std::nullopt;
    bool claimed = false;
    const bool read = vb::scan(files.ric, 1, *count, [&](long, vb::RecordBytes<RecFattura> r) {
        claimed = r.get<&RecFattura::link>() == serial ||
                  r.get<&RecFattura::marcatempo>() == left.marcatempo;
        return !claimed;
    });
    if (!read)
        illeggibile = files.ric.path();
    if (!read || claimed)
        return std::nullopt;
    return left;
}

} // namespace

int codiceListaIva(int entry)
{
    if (entry >= 9 && entry <= 12)
        return 8;
    if (entry >= 21 && entry <= 24)
        return 20;
    return entry;
}

std::string rigaIvaNonAmmessa(const std::vector<amb::docedit::RigaDoc>& righe)
{
    const size_t n = std::min(righe.size(), static_cast<size_t>(righeRicevuta));
    for (size_t i = 0; i < n; ++i) {
        const amb::docedit::RigaDoc& r = righe[i];
        if (rigaDescritta(r) && !amb::archives::receiptVatHeld(r.iva))
            return "La riga " + std::to_string(i + 1) + " ha il codice iva " +
                   std::to_string(r.iva) +
                   ", che la ricevuta fiscale non può memorizzare: sono ammesse le aliquote da 1 "
                   "a 8 e le esenzioni da 13 a 20. Correggere il codice iva della riga.";
    }
    return {};
}

RecFattura recordRicevuta(const DatiRicevuta& d)
{
    RecFattura h;
    h.numcli = static_cast<int16_t>(d.numcliente);
    h.numero = d.numero;
    h.dataregistrazione = ymd(d.dataregistrazione);
    h.dataemissione = ymd(d.dataemissione);
    for (size_t i = 0; i < 4; ++i) {
        h.scadenza[i] = dmy(d.dsca[i]);
        h.datapagamento[i] = std::string(8, ' ');
        h.rata[i] = archives::valvirgola(d.sca[i]);
    }
    for (size_t i = 0; i < 8; ++i) {
        h.imponibile[i] = d.totali.riepilogoiva[i + 1].imponibile;
        h.imposta[i] = d.totali.riepilogoiva[i + 1].imposta;
        h.esente[i] = d.totali.riepilogoiva[i + 1].esente;
    }
    h.notacredito = d.riepilogativa ? 1 : 0;
    h.saldata = d.pagato ? 1 : 0;
    h.pagamento = " " + std::to_string(d.pagamento + 1);
    h.riservato400 = zeri(2);
    h.spesometro = d.spesometro ? "1" : "0";
    h.ivanonesposta = zeri(1);
    h.riepilogativo = zeri(1);
    h.ivadifferita = zeri(1);
    h.riservato460 = zeri(1);
    h.leasing = d.leasing ? std::to_string(std::clamp(d.veicolo + 1, 0, 9)) : "0";
    h.autofattura = zeri(1);
    h.riservato463 = zeri(33);
    return h;
}

amb::archives::ReceiptRows righeFileRicevuta(const DatiRicevuta& d)
{
    amb::archives::ReceiptRows f;
    f.numcliente = static_cast<double>(d.numcliente);
    f.spedizione = d.spedizione;
    f.causale = d.causale;
    f.aspetto = d.aspetto;
    f.sped = d.sped;
    f.scorporo = d.scorporo;
    f.numero = d.numero;
    f.dataemissione = d.dataemissione;
    f.dataregistrazione = d.dataregistrazione;
    const size_t n = std::min(d.righe.size(), static_cast<size_t>(righeRicevuta));
    for (size_t i = 0; i < n; ++i) {
        const amb::docedit::RigaDoc& r = d.righe[i];
        f.righe.push_back({r.numart, vb::trim(r.codice), vb::trim(r.descrizione), vb::trim(r.um),
                           r.sconto1, r.sconto2, r.iva, r.quantita, r.prezzo});
    }
    return f;
}

std::vector<RecMovMag> movimentiRicevuta(const amb::printing::Settings& settings,
                                         const DatiRicevuta& d, long articoli, double marcatempo)
{
    std::vector<RecMovMag> out;
    const size_t n = std::min(d.righe.size(), static_cast<size_t>(righeRicevuta));
    for (size_t i = 0; i < n; ++i) {
        const amb::docedit::RigaDoc& r = d.righe[i];
        const double q = r.quantita - r.evaso;
        if (!(q > 0) || r.numart <= 0 || r.numart > articoli)
            continue;
        const double rate = r.iva >= 1 && r.iva <= 12
                                ? vb::val(d.aliquote.aliquote[static_cast<size_t>(r.iva)])
                                : 0;
        RecMovMag m;
        m.data = ymd(d.dataregistrazione);
        m.descrizione = d.descrizioneMagazzino;
        m.progressivi = 1;
        m.documento = vb::left("RF " + d.numero, 12);
        m.marcatempo = marcatempo;
        m.articolo = r.numart;
        m.anagrafica = static_cast<int16_t>(d.numcliente);
        m.quantita = q;
        m.prezzo = amb::invoices::prezzoMovimento(settings, r.prezzo, r.sconto1, r.sconto2,
                                                  d.scorporo, r.iva, rate);
        m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
        out.push_back(m);
    }
    return out;
}

EsitoRicevuta salvaricevuta(ReceiptFiles& files, const amb::printing::Settings& settings,
                            const DatiRicevuta& d)
{
    EsitoRicevuta e;
    if (amb::archives::slotFull(files.tot, CounterSlot::RicevuteFiscali)) {
        e.message = "L'archivio delle ricevute fiscali è pieno (32.767 ricevute): la ricevuta non "
                    "può essere memorizzata";
        return e;
    }
    // An articles' count that cannot be read is no archive without articles: no row would move.
    const std::optional<long> contaArticoli =
        amb::archives::slotCount(files.tot, CounterSlot::Articoli);
    if (!contaArticoli) {
        files.tot.err().dismiss("said by the message, naming the file");
        e.message = "Impossibile leggere il file " + files.tot.path() +
                    ": la ricevuta non è stata memorizzata";
        return e;
    }
    const long articoli = *contaArticoli;
    const size_t movimenti = movimentiRicevuta(settings, d, articoli, 0).size();
    if (!amb::archives::movementsFit(files.tot, static_cast<long>(movimenti))) {
        e.message = std::string(amb::archives::movementsFullMessage) +
                    ": la ricevuta non è stata memorizzata";
        return e;
    }
    auto rowsPath = [&](float serial) {
        return files.folder + "/" +
               amb::archives::goodsFileName(amb::archives::GoodsKind::Receipt, serial);
    };
    amb::archives::InsertRules rules = amb::archives::rulesFor(CounterSlot::RicevuteFiscali);
    rules.setChanged = true;
    rules.takesSerial = true;
    // A rows file of a serial is a lost save's when its header lies past the count: the serial
    // is taken again, and what that save counted under its stamp is cancelled before its place
    // is written over.
    std::optional<RecFattura> lost;
    std::string illeggibile; // the file that could not be read
    rules.serialInUse = [&](float serial) {
        if (!vb::fileExists(rowsPath(serial)))
            return false;
        std::optional<RecFattura> found = ricevutaPersa(files, serial, illeggibile);
        if (!found)
            return true;
        lost = found;
        return false;
    };
    amb::archives::NumberClaim claim{amb::archives::documentNumber(d.numero), {}, {}};

    amb::archives::WriteGuard guard;
    std::string failed;
    bool readFailed = false; // `failed` could not be read
    bool full = false;
    // After a failure inside the slot's lock: the file that could not be put back there.
    std::string notRestored;
    RecFattura stored;
    double stamp = 0;
    // What the receipt wrote is put back while the slot is still locked: the next receipt
    // takes the same record and serial.
    const auto putBack = [&] {
        notRestored = guard.rollback();
        return false;
    };
    double movimentiDi = 0; // the stamp of the movements counted
    // The header past the count, then the rows file, then the movements counted, then the count
    // of slot 8: a crash at any write leaves the save lost whole, and what it counted is
    // cancelled by the next save (ricevutaPersa).
    auto write = [&](long n, float serial) {
        if (!illeggibile.empty()) {
            failed = illeggibile;
            readFailed = true;
            return false;
        }
        if (lost && lost->link == serial) {
            const amb::archives::MovementsResult undone =
                amb::archives::annullaPropri(files.tot, files.mag, files.art,
                                             amb::archives::scarichiPropri(lost->marcatempo), true);
            if (!undone) {
                failed = undone.file;
                readFailed = undone.readFailed;
                return false;
            }
        }
        stored = recordRicevuta(d);
        stored.link = serial;
        stored.marcatempo = stamp;
        // Past the count: what the file holds there is no receipt, and nothing of it is put back.
        guard.keepPastCount(files.ric, n, 1);
        if (!files.ric.put(n, stored)) {
            failed = files.ric.file().path();
            return putBack();
        }
        // Through the file's own work copy: under the slot's lock no other save writes the
        // serial it gave, and the next save of the serial removes a copy a crash left.
        const std::string path = rowsPath(serial);
        vb::Err err;
        if (!guard.writeFile(
                path,
                archives::rowsFileLimit(archives::goodsFileLines(archives::GoodsKind::Receipt)),
                [&] {
                    return amb::archives::writeReceiptRows(err, path, righeFileRicevuta(d),
                                                           vb::WorkName::Own);
                })) {
            err.dismiss("said by the message, naming the file");
            failed = path;
            return putBack();
        }
        // The movements are counted by their own slot inside this one: once they are, a
        // receipt whose count then cannot be written has them cancelled with their effect, as
        // putting back their articles would leave them counted.
        amb::archives::MovementChange change;
        change.movements = movimentiRicevuta(settings, d, articoli, stored.marcatempo);
        change.markChanged = true;
        amb::archives::WriteGuard movimenti;
        const amb::archives::MovementChangeResult moved =
            amb::archives::changeMovements(files.tot, files.mag, files.art, movimenti, change);
        if (!moved) {
            failed = moved.failed;
            full = moved.full;
            // The movements put back their own writes; the receipt's go back under the lock too.
            putBack();
            if (notRestored.empty())
                notRestored = moved.notRestored;
            return false;
        }
        movimenti.commit();
        if (moved.added > 0)
            movimentiDi = stored.marcatempo;
        return true;
    };
    // The stamp is taken under the stamp lock, the receipt and its movements written inside it.
    std::optional<amb::archives::Inserted> added;
    vb::Err stampErr;
    bool lockFailed = false;
    (void)amb::archives::underStampLock(
        files.tot, files.mag.file(),
        [&](const std::string& name) { return files.folder + "/" + name; }, d.momento,
        [&](double given) {
            stamp = given;
            added = amb::archives::insertRecord(files.tot, CounterSlot::RicevuteFiscali, rules,
                                                write, &claim);
            return added.has_value();
        },
        lockFailed, stampErr);
    if (stampErr) {
        failed = stampErr.file();
        stampErr.clear(); // told by the message, which names the file
    }
    if (!added) {
        // Put back now what the failure did not put back under the lock (nothing was written
        // when the lock or the slot could not be had).
        std::string restore = notRestored.empty() ? guard.rollback() : notRestored;
        // Movements counted before the receipt's count failed are cancelled with their effect.
        if (movimentiDi != 0) {
            const amb::archives::MovementsResult undone = amb::archives::annullaPropri(
                files.tot, files.mag, files.art, amb::archives::scarichiPropri(movimentiDi), true);
            if (!undone && restore.empty())
                restore = undone.file;
        }
        if (full)
            e.message = std::string(amb::archives::movementsFullMessage) +
                        ": la ricevuta non è stata memorizzata";
        else
            e.message =
                (readFailed ? "Impossibile leggere il file " : "Impossibile scrivere il file ") +
                (failed.empty() ? files.tot.path() : failed) +
                ": la ricevuta non è stata memorizzata";
        if (!restore.empty())
            e.message += amb::archives::restoreFailedNote(restore);
        return e;
    }
    guard.commit();
    e.ok = true;
    e.numreg = added->recordNumber;
    e.link = stored.link;
    e.marcatempo = stored.marcatempo;
    e.record = stored;
    return e;
}

} // namespace amb::invoices
