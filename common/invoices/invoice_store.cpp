// Two invariants hold across these routines. A stamp is taken and written under the lock of
// counters slot 7 (salvaNuova, salvaModificata), and only after stampInUse found no record
// carrying it, so no two documents share one. A movement's effect is undone only by the pass
// that marks it cancelled (annullaMovimenti), and a cancelled movement is never taken again,
// so no effect is undone twice.

#include "common/invoices/invoice_store.h"

#include "common/printing/number_format.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cstring>

namespace amb::invoices {

using records::CounterSlot;
using records::RecArticolo;
using records::RecContatore;
using records::RecFattura;
using records::RecFattura2;
using records::RecMovMag;

namespace {

// The Doubles stored at `offset` of records 1 .. count of an archive, read in one pass over
// its bytes (a record the file does not hold reads as 0).
void collect(vb::RandomFile& file, long count, long length, size_t offset, std::vector<double>& out)
{
    if (count <= 0)
        return;
    const std::string bytes = file.readRun(1, count);
    for (long n = 0; n < count; ++n) {
        const size_t at = static_cast<size_t>(n) * static_cast<size_t>(length) + offset;
        double value = 0;
        if (at + sizeof value <= bytes.size())
            std::memcpy(&value, bytes.data() + at, sizeof value);
        out.push_back(value);
    }
}

// Every stamp the invoices, movements and journal entries carry, sorted.
std::vector<double> stampsInUse(InvoiceFiles& files)
{
    std::vector<double> stamps;
    collect(files.fte.file(), files.tot.read(CounterSlot::FattureEmesse).count, RecFattura::length,
            444, stamps);
    collect(files.mag.file(), files.tot.read(CounterSlot::MovimentiMagazzino).count,
            RecMovMag::length, 62, stamps);
    collect(files.gio.file(), files.tot.read(CounterSlot::MovimentiContabili).count,
            records::RecMovimento::length, 254, stamps);
    std::sort(stamps.begin(), stamps.end());
    return stamps;
}

// The first free stamp from the moment given, one second later each time one is taken.
double freeStamp(InvoiceFiles& files, vb::Date date, vb::TimeOfDay time)
{
    const std::vector<double> taken = stampsInUse(files);
    double stamp = marcatempo(date, time);
    while (std::binary_search(taken.begin(), taken.end(), stamp)) {
        if (++time.second == 60) {
            time.second = 0;
            if (++time.minute == 60) {
                time.minute = 0;
                if (++time.hour == 24) {
                    time.hour = 0;
                    date = date.addDays(1);
                }
            }
        }
        stamp = marcatempo(date, time);
    }
    return stamp;
}

bool rowsFileExists(const InvoiceFiles& files, float serial)
{
    return vb::fileExists(files.folder + "/" +
                          archives::rowsFileName(archives::RowsKind::Invoice, serial)) ||
           vb::fileExists(files.folder + "/" +
                          archives::rowsFileName(archives::RowsKind::FeeNote, serial));
}

// The next serial after `last` that names no rows file.
float freeSerial(const InvoiceFiles& files, float last)
{
    float serial = archives::nextSerial(last);
    for (long tries = 0; tries <= 32767 && rowsFileExists(files, serial); ++tries)
        serial = archives::nextSerial(serial);
    return serial;
}

// Writes both records at n; names the failing file.
bool putPair(InvoiceFiles& files, long n, const RecFattura& header, const RecFattura2& second,
             std::string& failed)
{
    if (!files.fte.put(n, header)) {
        failed = files.fte.path();
        return false;
    }
    if (!files.f2e.put(n, second)) {
        failed = files.f2e.path();
        return false;
    }
    return true;
}

} // namespace

double marcatempo(const vb::Date& date, const vb::TimeOfDay& time)
{
    return vb::dateTimeSerial(date, time);
}

bool stampInUse(InvoiceFiles& files, double stamp)
{
    const std::vector<double> taken = stampsInUse(files);
    return std::binary_search(taken.begin(), taken.end(), stamp);
}

archives::RowsKind rowsKind(const RecFattura& header)
{
    return header.flagparcella != 0 ? archives::RowsKind::FeeNote : archives::RowsKind::Invoice;
}

std::string rowsFilePath(const InvoiceFiles& files, const RecFattura& header)
{
    return files.folder + "/" + archives::rowsFileName(rowsKind(header), header.link);
}

std::string SaveResult::message() const
{
    switch (status) {
    case SaveStatus::Stored:
        return {};
    case SaveStatus::ArchiveFull:
        return invoiceArchiveFullMessage;
    case SaveStatus::Failed:
        break;
    }
    return "Impossibile scrivere il file " + file + ": il documento non è stato memorizzato";
}

SaveResult salvaNuova(InvoiceFiles& files, RecFattura& header, RecFattura2& second,
                      std::optional<int16_t> lastNumber, const vb::Date& date,
                      const vb::TimeOfDay& time)
{
    if (archives::slotFull(files.tot, CounterSlot::FattureEmesse))
        return {SaveStatus::ArchiveFull, 0, {}};
    RecFattura stored = header;
    std::string failed;
    archives::InsertRules rules = archives::rulesFor(CounterSlot::FattureEmesse);
    // The record editor's save marks the slot changed, unlike the slot's general rule.
    rules.setChanged = true;
    rules.takesSerial = header.link == -1;
    rules.serialInUse = [&](float serial) { return rowsFileExists(files, serial); };
    auto added = archives::insertRecord(
        files.tot, CounterSlot::FattureEmesse, rules,
        [&](long n, float serial) {
            stored = header;
            if (stored.marcatempo == 0)
                stored.marcatempo = freeStamp(files, date, time);
            if (stored.link == -1)
                stored.link = serial;
            return putPair(files, n, stored, second, failed);
        },
        lastNumber);
    if (!added) {
        if (archives::slotFull(files.tot, CounterSlot::FattureEmesse))
            return {SaveStatus::ArchiveFull, 0, {}};
        return {SaveStatus::Failed, 0, failed.empty() ? files.tot.path() : failed};
    }
    header = stored;
    return {SaveStatus::Stored, added->recordNumber, {}};
}

SaveResult salvaModificata(InvoiceFiles& files, long numreg, RecFattura& header,
                           RecFattura2& second, const vb::Date& date, const vb::TimeOfDay& time)
{
    RecFattura stored = header;
    std::string failed;
    const bool ok = files.tot.update(CounterSlot::FattureEmesse, [&](RecContatore& slot) {
        stored = header;
        if (stored.marcatempo == 0)
            stored.marcatempo = freeStamp(files, date, time);
        if (stored.link == -1) {
            stored.link = freeSerial(files, slot.serial);
            slot.serial = stored.link;
        }
        if (!putPair(files, numreg, stored, second, failed))
            return false;
        slot.changed = 1;
        return true;
    });
    if (!ok)
        return {SaveStatus::Failed, 0, failed.empty() ? files.tot.path() : failed};
    header = stored;
    return {SaveStatus::Stored, numreg, {}};
}

double prezzoMovimento(const printing::Settings& settings, double prezzo, double sconto1,
                       double sconto2, bool scorporo, int iva, double rate)
{
    double p = printing::scontato(settings, prezzo, sconto1, sconto2);
    if (scorporo && iva < 13)
        p = printing::arrotprezzo(settings, p / ((rate + 100) / 100));
    return p;
}

std::vector<RowMovement> movimentiDaRighe(
    const std::array<std::array<std::string, archives::invoiceRowCells>, archives::invoiceRowCount>&
        grid,
    const printing::Settings& settings, bool scorporo, const std::function<double(int iva)>& rateOf)
{
    std::vector<RowMovement> out;
    for (const auto& cells : grid) {
        const double numart = vb::intFloor(vb::val(cells[0]));
        if (!vb::trim(cells[1]).empty() || !(numart > 0) || numart > 32767)
            continue;
        const int iva = static_cast<int>(vb::intFloor(vb::val(cells[7])));
        RowMovement m;
        m.articolo = static_cast<int16_t>(numart);
        m.quantita = archives::valvirgola(cells[8]);
        m.prezzo = prezzoMovimento(settings, archives::valvirgola(cells[9]),
                                   vb::intFloor(vb::val(cells[5])), vb::intFloor(vb::val(cells[6])),
                                   scorporo, iva, rateOf ? rateOf(iva) : 0);
        out.push_back(m);
    }
    return out;
}

std::string MovementsResult::message() const
{
    if (ok)
        return {};
    if (full)
        return movementsFullMessage;
    return (readFailed ? "Impossibile leggere il file " : "Impossibile scrivere il file ") + file +
           ": i movimenti di magazzino del documento non sono stati aggiornati" +
           (notRestored.empty()
                ? std::string()
                : " e il ripristino non è riuscito: controllare il file " + notRestored);
}

MovementsResult annullaMovimenti(InvoiceFiles& files, const printing::Settings& settings,
                                 double stamp, bool deletionFlag)
{
    MovementsResult result;
    if (stamp == 0)
        return result;
    const long count = files.tot.read(CounterSlot::MovimentiMagazzino).count;
    for (long n = 1; n <= count; ++n) {
        RecMovMag m;
        const vb::ReadStatus scanned = files.mag.read(n, m);
        if (scanned == vb::ReadStatus::Failed) {
            result = {false, result.cancelled, result.added, files.mag.path(), false, true};
            return result;
        }
        if (scanned == vb::ReadStatus::PastEnd || m.marcatempo != stamp || m.annullato != 0)
            continue;
        vb::FileLock lock = vb::lockRecord(files.mag, n);
        // Read again under the lock: another program may have cancelled it meanwhile.
        if (!lock.locked()) {
            result = {false, result.cancelled, result.added, files.mag.path()};
            return result;
        }
        if (files.mag.read(n, m) != vb::ReadStatus::Found) {
            result = {false, result.cancelled, result.added, files.mag.path(), false, true};
            return result;
        }
        if (m.annullato != 0)
            continue;
        m.annullato = 1;
        if (!files.mag.put(n, m)) {
            result = {false, result.cancelled, result.added, files.mag.path()};
            return result;
        }
        const double q = m.quantita;
        const double value = printing::arrotimporto(settings, q * m.prezzo);
        if (m.articolo > 0 && !archives::changeStock(files.art, m.articolo, q, -q, -value,
                                                     result.file, result.readFailed)) {
            result.ok = false;
            m.annullato = 0; // in force again, as its article still counts it
            if (!files.mag.put(n, m))
                result.notRestored = files.mag.path();
            return result;
        }
        ++result.cancelled;
    }
    if (deletionFlag) {
        const bool flagged = files.tot.update(CounterSlot::MovimentiMagazzino, [](RecContatore& s) {
            s.deleted = 1;
            return true;
        });
        if (!flagged)
            return {false, result.cancelled, result.added, files.tot.path()};
    }
    return result;
}

MovementsResult rifaiMovimenti(InvoiceFiles& files, const printing::Settings& settings,
                               const MovementDocument& doc, const std::vector<RowMovement>& rows)
{
    // Refused before anything changes when the new movements cannot all be written.
    if (!archives::movementsFit(files.tot, static_cast<long>(rows.size()))) {
        MovementsResult full;
        full.ok = false;
        full.full = true;
        full.file = files.mag.path();
        return full;
    }
    MovementsResult result = annullaMovimenti(files, settings, doc.marcatempo, false);
    if (!result)
        return result;
    for (const RowMovement& row : rows) {
        const double q = row.quantita;
        RecMovMag m;
        m.data = doc.data;
        m.descrizione = doc.descrizione;
        m.progressivi = 1;
        m.documento = doc.documento;
        m.marcatempo = doc.marcatempo;
        m.articolo = row.articolo;
        m.anagrafica = doc.cliente;
        m.quantita = doc.notaCredito ? -q : q;
        m.prezzo = row.prezzo;
        m.tipo = static_cast<int16_t>(records::TipoMovimento::Scarico);
        m.annullato = 0;
        // The same effect that undoing the stored (signed) quantity takes off again.
        const double value = printing::arrotimporto(settings, m.quantita * row.prezzo);
        const archives::MovementPlace added =
            archives::addIssue(files.tot, files.mag, files.art, m, value);
        if (!added) {
            result.ok = false;
            result.full = added.full;
            result.file = added.failed;
            result.readFailed = added.readFailed;
            return result;
        }
        ++result.added;
    }
    return result;
}

SaveResult eliminaFattura(InvoiceFiles& files, long numreg, RecFattura& header)
{
    RecFattura deleted = header;
    deleted.eliminata = 1;
    std::string failed;
    const bool ok = files.tot.update(CounterSlot::FattureEmesse, [&](RecContatore& slot) {
        if (!files.fte.put(numreg, deleted)) {
            failed = files.fte.path();
            return false;
        }
        slot.changed = 1;
        slot.deleted = 1;
        return true;
    });
    if (!ok)
        return {SaveStatus::Failed, 0, failed.empty() ? files.tot.path() : failed};
    header = deleted;
    return {SaveStatus::Stored, numreg, {}};
}

bool cancellaRighe(const InvoiceFiles& files, const RecFattura& header)
{
    if (!(header.link > 0))
        return true;
    const std::string path = rowsFilePath(files, header);
    if (!vb::fileExists(path))
        return true;
    vb::Err err;
    return vb::deleteFile(err, path);
}

} // namespace amb::invoices
