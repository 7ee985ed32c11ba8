// Two invariants hold across these routines. A stamp is taken and written under the stamp lock
// (archives::underStampLock, counters slot 7) whatever the pair (salvaNuova, salvaModificata),
// and only after no record of any register was found carrying it, so no two documents share
// one. A movement's effect is undone only by the pass that
// marks it cancelled (archives::changeMovements), and a cancelled movement is never taken again, so
// no effect is undone twice.

#include "common/invoices/invoice_store.h"

#include "common/archives/invoice_parts.h"
#include "common/archives/invoiced_marks.h"
#include "common/archives/received_rows.h"
#include "common/archives/unique_stamp.h"
#include "common/payments/entry.h"
#include "common/payments/journal.h"
#include "common/printing/number_format.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace amb::invoices {

using records::CounterSlot;
using records::RecArticolo;
using records::RecContatore;
using records::RecFattura;
using records::RecFattura2;
using records::RecMovMag;

namespace {

// The files whose records carry stamps: the pair's own header archive by its slot, the other
// invoice archive when given. `none` stands for an issued archive the files do not hold.
archives::StampedFiles stamped(InvoiceFiles& files, vb::RandomFile& none)
{
    if (files.ricevute())
        return {files.altre ? *files.altre : none, files.mag.file(), files.gio.file(), nullptr,
                &files.fte.file()};
    return {files.fte.file(), files.mag.file(), files.gio.file(), nullptr, files.altre};
}

// Runs `save` with a stamp: `given` when it is not 0, else the first free one from the moment
// given, taken under the stamp lock (archives::underStampLock) with `save` inside it, whatever
// the register. The refusal when the stamp files cannot be read or the lock cannot be taken.
SaveResult withStamp(InvoiceFiles& files, double given, const vb::Date& date,
                     const vb::TimeOfDay& time, const std::function<SaveResult(double)>& save,
                     const archives::IssuedStamps& readIssued = {})
{
    if (given != 0)
        return save(given);
    SaveResult result{SaveStatus::Failed, 0, files.tot.path(), {}};
    vb::Err err;
    bool lockFailed = false;
    (void)archives::underStampLock(
        files.tot, files.mag.file(),
        [&](const std::string& name) { return files.folder + "/" + name; },
        vb::dateTimeSerial(date, time),
        [&](double stamp) {
            result = save(stamp);
            return static_cast<bool>(result);
        },
        lockFailed, err, readIssued);
    if (err) {
        // Told by the result, which names the file.
        result = {SaveStatus::Failed, 0, err.file().empty() ? files.tot.path() : err.file(), {}};
        err.clear();
    }
    return result;
}

bool rowsFileExists(const InvoiceFiles& files, float serial)
{
    if (files.ricevute())
        return vb::fileExists(files.folder + "/" + archives::receivedRowsFile(serial));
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

// The header a new document lost by a crash left past the count, at count + 1 of the slot: the
// one that carries the serial the slot hands out next. No live document has that serial (the
// slot's serial passed every one given), so what the lost save wrote under it and under its
// stamp is its own (no other document takes that stamp while the header lies there,
// archives::uniqueStamp): the next save takes the serial again, writes its rows file over that
// one, cancels the movements it counted and takes off the invoiced marks it set on DDT and
// receipts (a lost save counts movements and sets marks only once its rows file is in place).
// None when the place holds no such header (the file ends there, or holds what
// an annual reset or a refused save left). Read under the slot's lock. None too, with
// `unreadable` set and the failure in the counters' Err, when the slot cannot be read: an empty
// slot would take a counted invoice for the lost save.
std::optional<RecFattura> lostSave(InvoiceFiles& files, bool& unreadable)
{
    RecContatore slot;
    if (files.tot.read(files.slot, slot) == vb::ReadStatus::Failed) {
        unreadable = true;
        return std::nullopt;
    }
    RecFattura left;
    if (files.fte.read(slot.count + 1L, left) != vb::ReadStatus::Found) {
        // A place that cannot be read holds nothing this save may write over.
        files.fte.file().err().dismiss("a place past the count that cannot be read is left alone");
        return std::nullopt;
    }
    if (!archives::intestazionePersa(slot, left))
        return std::nullopt;
    return left;
}

// Cancels, with their effect, the movements a lost save counted under its stamp: the issues of
// an issued document, the loads of a received one. False, naming the file, when they could not
// be.
bool cancelLostMovements(InvoiceFiles& files, double stamp, std::string& failed)
{
    const archives::MovimentiPropri own =
        files.ricevute()
            ? archives::MovimentiPropri{stamp,
                                        static_cast<int16_t>(records::TipoMovimento::Carico),
                                        false}
            : archives::scarichiPropri(stamp);
    const archives::MovementsResult undone =
        archives::annullaPropri(files.tot, files.mag, files.art, own, true);
    if (!undone)
        failed = undone.file;
    return static_cast<bool>(undone);
}

// What a new received invoice's save lost by a crash counted: its header lies at `n`, the count
// + 1 of its slot, with its rows file (the loads come from it) and carrying a stamp that no
// counted received invoice carries (a stamp is given to one document only,
// archives::underStampLock), and its loads in force carry that stamp; they are cancelled with
// their effect before the place is written over. What an annual reset left past the count is
// never taken for it: a header moved down is counted with its stamp, and a removed one lost its
// rows file with it. False, naming the file, when the header or the archive could not be read or
// the loads cancelled.
bool cancelLostLoads(InvoiceFiles& files, long n, std::string& failed)
{
    RecFattura left;
    const vb::ReadStatus read = files.fte.read(n, left);
    if (read == vb::ReadStatus::Failed) {
        failed = files.fte.path();
        return false;
    }
    if (read != vb::ReadStatus::Found || left.marcatempo == 0 || !(left.link > 0) ||
        !rowsFileExists(files, left.link))
        return true;
    bool counted = false;
    if (!vb::scan(files.fte, 1, n - 1, [&](long, vb::RecordBytes<RecFattura> f) {
            counted = f.get<&RecFattura::marcatempo>() == left.marcatempo;
            return !counted;
        })) {
        failed = files.fte.path();
        return false;
    }
    return counted || cancelLostMovements(files, left.marcatempo, failed);
}

// Takes off the invoiced marks a lost save of an issued document set on DDT and receipts
// (archives::rimettiSegniPersi), that they be invoiced again. False, naming the file, when
// they could not be.
bool putBackLostMarks(InvoiceFiles& files, double stamp, std::string& failed)
{
    if (files.ricevute())
        return true;
    const archives::SegniRimessi back = archives::rimettiSegniPersi(
        files.tot, [&](const std::string& name) { return files.folder + "/" + name; }, stamp);
    if (!back)
        failed = back.failed;
    return static_cast<bool>(back);
}

// Annuls, taking its rows off their accounts, the journal entry a lost save of an issued
// invoice posted under its stamp before its count (the automatic invoicing posts so). The
// chart is opened here: only a lost save that posted needs it. False, naming the file, when the
// entry could not be looked for or annulled.
bool annullaRegistrazionePersa(InvoiceFiles& files, double stamp, std::string& failed)
{
    if (files.ricevute())
        return true;
    const payments::FoundEntry found = payments::findInvoiceEntry(files.tot, files.gio, stamp, "1");
    if (found.readFailed()) {
        failed = found.unreadable;
        return false;
    }
    if (found.numero == 0)
        return true;
    vb::Err err;
    vb::Archive<records::RecConto> con(err);
    const std::string chart = files.folder + "/ambrelo.con";
    if (!con.open(chart)) {
        err.dismiss("said by the caller, naming the file");
        failed = chart;
        return false;
    }
    const payments::AppendResult undone =
        payments::annullamovimento(files.tot, con, files.gio, found.numero, stamp);
    con.close();
    err.dismiss("said by the caller, naming the file");
    if (undone || undone.status == payments::AppendStatus::NotInForce)
        return true;
    failed = undone.file.empty() ? files.gio.path() : undone.file;
    return false;
}

// The refusal of a full archive.
SaveResult full(const InvoiceFiles& files)
{
    SaveResult r{SaveStatus::ArchiveFull, 0, {}, {}};
    r.ricevute = files.ricevute();
    return r;
}

// The file a failed rewrite names: the one its error recorded, else the counters.
std::string failedFile(const InvoiceFiles& files)
{
    const vb::Err& err = files.fte.file().err();
    return err && !err.file().empty() ? err.file() : files.tot.path();
}

} // namespace

double marcatempo(const vb::Date& date, const vb::TimeOfDay& time)
{
    return vb::dateTimeSerial(date, time);
}

bool stampInUse(InvoiceFiles& files, double stamp)
{
    vb::Err err;
    vb::RandomFile none(err, RecFattura::length);
    const bool inUse = archives::stampInUse(files.tot, stamped(files, none), stamp);
    err.dismiss("the stand-in is never opened: it carries no stamp and records no failure");
    return inUse;
}

bool rimettiSalvataggioPerso(InvoiceFiles& files, std::string& failed)
{
    failed.clear();
    // The slot's lock is held, not an update of it made: what the put-back counts (the
    // movements' cancellations) is flushed by its own updates, whose failures it sees.
    const archives::SlotHold hold(files.tot, files.slot);
    if (!hold.held()) {
        // A slot held by another desk's save is no lost save: nothing to put back now.
        files.tot.err().dismiss("a slot another program holds leaves nothing to put back now");
        return true;
    }
    bool unreadable = false;
    const std::optional<RecFattura> lost = lostSave(files, unreadable);
    if (unreadable) {
        failed = files.tot.path();
        files.tot.err().dismiss("said by the caller, naming the file");
        return false;
    }
    if (lost && lost->marcatempo != 0 && rowsFileExists(files, lost->link))
        return cancelLostMovements(files, lost->marcatempo, failed) &&
               putBackLostMarks(files, lost->marcatempo, failed) &&
               annullaRegistrazionePersa(files, lost->marcatempo, failed);
    return true;
}

archives::RowsKind rowsKind(const RecFattura& header)
{
    return header.flagparcella != 0 ? archives::RowsKind::FeeNote : archives::RowsKind::Invoice;
}

std::string rowsFilePath(const InvoiceFiles& files, const RecFattura& header)
{
    if (files.ricevute())
        return files.folder + "/" + archives::receivedRowsFile(header.link);
    return files.folder + "/" + archives::rowsFileName(rowsKind(header), header.link);
}

std::string SaveResult::message() const
{
    switch (status) {
    case SaveStatus::Stored:
        return {};
    case SaveStatus::ArchiveFull:
        return ricevute ? receivedArchiveFullMessage : invoiceArchiveFullMessage;
    case SaveStatus::NumberInUse:
        return archives::numberInUseMessage(numeroUsato);
    case SaveStatus::Conflict:
        return "Il documento è stato modificato da un altro programma mentre era aperto: le "
               "modifiche non sono state memorizzate";
    case SaveStatus::Unreadable:
        return "Impossibile leggere il file " + file +
               ": il numero del documento non può essere controllato e il documento non è stato "
               "memorizzato";
    case SaveStatus::LaterDate:
        return "Nel frattempo è stato memorizzato nello stesso registro un documento con data "
               "successiva (" +
               successiva.format() + "): il documento non è stato memorizzato";
    case SaveStatus::Failed:
        break;
    }
    return "Impossibile scrivere il file " + file + ": il documento non è stato memorizzato";
}

namespace {

// Whether text `a` comes after `b` as std::string orders them: two of eight bytes (dates as
// "yyyymmdd") compared as numbers of their bytes, the first one highest, as the order of bytes
// read as unsigned is.
bool dopo(std::string_view a, std::string_view b)
{
    if (a.size() != 8 || b.size() != 8)
        return a > b;
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a.data(), 8);
    std::memcpy(&y, b.data(), 8);
    if constexpr (std::endian::native == std::endian::little) {
        x = __builtin_bswap64(x);
        y = __builtin_bswap64(y);
    }
    return x > y;
}

// Whether `text` begins with the four characters of year `anno`, as text.compare(0, 4, anno)
// tells it.
bool dellAnno(std::string_view text, const std::string& anno)
{
    if (anno.size() == 4 && text.size() >= 4)
        return std::memcmp(text.data(), anno.data(), 4) == 0;
    return text.compare(0, 4, anno) == 0;
}

// The number a stored document takes in the register of `numerazione` and in year `anno`
// (archives::documentNumber, 0 for a text without one), -1 when it takes none there (deleted,
// of the other register, of another year, or no record). A FatturaPA invoice numbered apart tells
// that the register of its kind stands apart.
long numeroDi(const EmessaLetta& f, const Numerazione& numerazione, const std::string& anno)
{
    if (!f.presente)
        return -1;
    const bool registroPA = numerazione.registroPA || numerazione.separataPA;
    const auto tipoPA = static_cast<int16_t>(records::TipoFattura::FatturaPA);
    const bool pa = registroPA && f.notacredito == tipoPA;
    if (f.eliminata == 1 || pa != numerazione.separataPA || !dellAnno(f.dataemissione(), anno))
        return -1;
    return f.numero;
}

// The latest emission date, later than `data` and in its year, among the stored invoices of
// VAT register `registro` seen one by one; cancelled documents are passed over. The rule of
// the later-date question, asked before the save and checked again under its lock.
class DataPiuTarda
{
public:
    DataPiuTarda(int registro, const vb::Date& data)
        : registro_(registro), data_(data), oltre_(data.ymd())
    {
    }
    void vedi(const EmessaLetta& e)
    {
        // Valid dates as "yyyymmdd" follow one another as their texts do: only a text past the
        // latest found is read as a date.
        if (e.eliminata == 1 || e.registroiva != registro_ || !dopo(e.dataemissione(), oltre_))
            return;
        const vb::Date d = vb::Date::parseYmd(e.dataemissione());
        if (d.isValid() && d.year() == data_.year() && d > data_ && (!latest_ || d > *latest_)) {
            latest_ = d;
            oltre_ = e.dataemissione();
        }
    }
    const std::optional<vb::Date>& latest() const { return latest_; }

private:
    int registro_;
    vb::Date data_;
    std::string oltre_;
    std::optional<vb::Date> latest_;
};

} // namespace

std::optional<bool> numeroFatturaUsato(InvoiceFiles& files, const Numerazione& numerazione,
                                       const std::string& anno, long numero)
{
    // A count that cannot be read is no empty register: whether the number is used cannot be told.
    const std::optional<long> counted = archives::slotCount(files.tot, files.slot);
    if (!counted)
        return std::nullopt;
    const long count = *counted;
    if (count <= 0)
        return false;
    // One pass over the archive's bytes: the check runs at every save, under the slot's lock.
    bool usato = false;
    const bool letto = vb::scan(files.fte, 1, count, [&](long, vb::RecordBytes<RecFattura> f) {
        usato = numeroDi(emessaLetta(f), numerazione, anno) == numero;
        return !usato;
    });
    if (!letto)
        return std::nullopt;
    return usato;
}

namespace {

// The numbers the stored documents of a register and year take, gathered in the save's pass
// over every record: those a 16-bit last number reaches as bits, the few others in a set.
class NumeriPresi
{
public:
    void insert(long numero)
    {
        if (numero >= 0 && numero < bassi) {
            if (bits_.empty())
                bits_.resize(bassi);
            bits_[static_cast<size_t>(numero)] = true;
        } else {
            altri_.insert(numero);
        }
    }
    bool contains(long numero) const
    {
        if (numero >= 0 && numero < bassi)
            return !bits_.empty() && bits_[static_cast<size_t>(numero)];
        return altri_.count(numero) > 0;
    }

private:
    static constexpr long bassi = 65536;
    std::vector<bool> bits_;
    std::unordered_set<long> altri_;
};

// The check of a number under the slot's lock. An archive that cannot be read takes no number:
// `illeggibile` is set (the failure is in the archive's Err) and every number counts as taken,
// so that nothing is stored.
std::function<bool(long)> numeroPreso(InvoiceFiles& files, const Numerazione& numerazione,
                                      const std::string& anno, bool& illeggibile)
{
    illeggibile = false;
    return [&files, &numerazione, anno, &illeggibile](long numero) {
        if (illeggibile)
            return true;
        const std::optional<bool> usato = numeroFatturaUsato(files, numerazione, anno, numero);
        illeggibile = !usato;
        return usato.value_or(true);
    };
}

SaveResult illeggibili(const InvoiceFiles& files)
{
    const vb::Err& err = files.fte.file().err();
    return SaveResult{
        SaveStatus::Unreadable, 0, err && !err.file().empty() ? err.file() : files.fte.path(), {}};
}

} // namespace

bool scriviRighe(archives::WriteGuard& guard, const std::string& path,
                 const std::function<bool(vb::Err& err)>& write, std::string& failed)
{
    vb::Err err;
    // An invoice's rows file, or a fee note's, which is shorter.
    if (guard.writeFile(path, archives::rowsFileLimit(archives::invoiceFileLines),
                        [&] { return write(err); }))
        return true;
    err.dismiss("the save's message names the file that failed");
    failed = path;
    return false;
}

SaveResult salvaNuova(InvoiceFiles& files, RecFattura& header, RecFattura2& second,
                      const Numerazione& numerazione, const vb::Date& date,
                      const vb::TimeOfDay& time, const DocumentParts& parts)
{
    if (archives::slotFull(files.tot, files.slot))
        return full(files);
    RecFattura stored = header;
    std::string failed;
    archives::InsertRules rules = archives::rulesFor(files.slot);
    // The record editor's save marks the slot changed, unlike the slot's general rule.
    rules.setChanged = true;
    rules.takesSerial = header.link == -1;
    // A rows file of the next serial is a lost save's when its header lies past the count: the
    // serial is taken again, and what that save counted under its stamp is cancelled before its
    // place is written over. Only a save that finds such a file reads that place.
    std::optional<RecFattura> lost;
    bool slotUnreadable = false;
    rules.serialInUse = [&](float serial) {
        if (!rowsFileExists(files, serial))
            return false;
        lost = lostSave(files, slotUnreadable);
        return !lost || lost->link != serial;
    };
    const std::string anno = header.dataemissione.substr(0, 4);
    bool illeggibile = false;
    // A new issued invoice reads the archive once under the lock: the stamps from now on and
    // the numbers the stored documents of the register and year take, in one pass; the number
    // check then reads it no more (it does when the stamp is given).
    NumeriPresi presi;
    bool raccolti = false;
    archives::IssuedStamps readIssued;
    // The records the date question read are read again: a kept record's members are taken
    // where its bytes are the same, the others decoded.
    PassataEmesse* passata = files.ricevute() ? nullptr : files.passata;
    // The later-date question asked again on the same pass, under the lock.
    const bool dataChiesta = files.dataChiesta && !files.ricevute();
    const vb::Date data = vb::Date::parseYmd(header.dataemissione);
    DataPiuTarda piuTarda(header.registroiva, data);
    if (!files.ricevute() && header.marcatempo == 0)
        readIssued = [&](double from, std::vector<double>& stamps) {
            const std::optional<long> counted = archives::slotCount(files.tot, files.slot);
            if (!counted)
                return false;
            const long count = *counted;
            auto each = [&](const EmessaLetta& f) {
                if (dataChiesta)
                    piuTarda.vedi(f);
                if (f.marcatempo >= from)
                    stamps.push_back(f.marcatempo);
                if (const long k = numeroDi(f, numerazione, anno); k >= 0)
                    presi.insert(k);
            };
            const long kept = passata ? std::min(count, passata->size()) : 0;
            auto record = [&](long n, vb::RecordBytes<RecFattura> f) {
                if (n <= kept && passata->stessiByte(n, f))
                    each(passata->lette[static_cast<size_t>(n - 1)]);
                else
                    each(emessaLetta(f));
            };
            const bool letto = passata ? vb::scan(files.fte, 1, count, passata->corsa, record)
                                       : vb::scan(files.fte, 1, count, record);
            if (passata)
                passata->clear();
            illeggibile = !letto;
            raccolti = letto;
            return letto;
        };
    auto scansione = numeroPreso(files, numerazione, anno, illeggibile);
    auto inUse = [&](long numero) { return raccolti ? presi.contains(numero) : scansione(numero); };
    archives::NumberClaim number{archives::documentNumber(numerazione.numero), inUse, {}};
    // A received invoice carries its supplier's number: no claim, its number is only kept.
    const bool claims = !files.ricevute() && !numerazione.separataPA;
    if (files.ricevute())
        rules.setLastNumber = vb::cint(vb::val(numerazione.numero));
    // Every new invoice is written under slot 7's lock, so the archive the check reads cannot
    // change before the record is written; a FatturaPA invoice numbered apart takes its
    // number from slot 5, locked inside.
    std::optional<archives::NumberInUse> refusedPA;
    bool slot5Failed = false;
    RecFattura2 storedSecond = second;
    double stamp = 0;
    // Under the slot's lock, before anything is written: whether a document of the register
    // and year is dated later than the one the person accepted, from the save's pass (a given
    // stamp reads none: the dates are read here, records 1 .. n - 1).
    std::optional<vb::Date> successivaTrovata;
    auto dataAccettabile = [&](long n) {
        if (!raccolti && !vb::scan(files.fte, 1, n - 1, [&](long, vb::RecordBytes<RecFattura> f) {
                piuTarda.vedi(emessaLetta(f));
            })) {
            illeggibile = true;
            return false;
        }
        const std::optional<vb::Date>& found = piuTarda.latest();
        if (found && (!files.dataAccettata || *found > *files.dataAccettata))
            successivaTrovata = found;
        return !successivaTrovata;
    };
    auto write = [&](long n, float serial) {
        // A slot that could not be read tells no lost save: nothing is written over it.
        if (slotUnreadable)
            return false;
        if (dataChiesta && !dataAccettabile(n))
            return false;
        if (files.ricevute() && !cancelLostLoads(files, n, failed))
            return false;
        // What a save lost by a crash counted, the invoiced marks it set and the entry it
        // posted go before its place is written over.
        if (rules.takesSerial && lost && lost->link == serial && lost->marcatempo != 0 &&
            (!cancelLostMovements(files, lost->marcatempo, failed) ||
             !putBackLostMarks(files, lost->marcatempo, failed) ||
             !annullaRegistrazionePersa(files, lost->marcatempo, failed)))
            return false;
        stored = header;
        storedSecond = second;
        stored.marcatempo = stamp;
        if (stored.link == -1)
            stored.link = serial;
        if (numerazione.protocolloDalRecord)
            stored.protocollo = static_cast<double>(n);
        // Both records past the count, then what the counted document needs, then the count.
        auto putAll = [&] {
            return putPair(files, n, stored, storedSecond, failed) &&
                   (!parts || parts(n, stored, failed));
        };
        if (!numerazione.separataPA && !numerazione.prendeProgressivoPA)
            return putAll();
        const bool ok = files.tot.update(CounterSlot::FatturaPA, [&](RecContatore& c) {
            if (numerazione.separataPA) {
                refusedPA = archives::checkNumber(number, c.lastNumber);
                if (refusedPA)
                    return false;
            }
            if (numerazione.prendeProgressivoPA) {
                storedSecond.numeropa = numerazione.progressivoPA;
                if (numerazione.datiPA && !numerazione.datiPA(numerazione.progressivoPA, failed))
                    return false;
            }
            if (!putAll())
                return false;
            c.count = std::max(c.count, numerazione.progressivoPA);
            if (numerazione.separataPA)
                c.lastNumber = archives::lastNumberAfter(c.lastNumber, number.number);
            return true;
        });
        slot5Failed = !ok && !refusedPA && failed.empty();
        return ok;
    };
    const SaveResult result = withStamp(
        files, header.marcatempo, date, time,
        [&](double given) {
            stamp = given;
            auto added = archives::insertRecord(files.tot, files.slot, rules, write,
                                                claims ? &number : nullptr);
            if (!added) {
                if (slotUnreadable) {
                    files.tot.err().dismiss("told by the result, which names the file");
                    return SaveResult{SaveStatus::Unreadable, 0, files.tot.path(), {}};
                }
                if (illeggibile)
                    return illeggibili(files);
                if (successivaTrovata) {
                    SaveResult later{SaveStatus::LaterDate, 0, {}, {}};
                    later.successiva = *successivaTrovata;
                    return later;
                }
                const auto refused = numerazione.separataPA ? refusedPA : number.refused;
                if (refused)
                    return SaveResult{SaveStatus::NumberInUse, 0, {}, *refused};
                if (archives::slotFull(files.tot, files.slot))
                    return full(files);
                return SaveResult{SaveStatus::Failed,
                                  0,
                                  failed.empty() || slot5Failed ? files.tot.path() : failed,
                                  {}};
            }
            return SaveResult{SaveStatus::Stored, added->recordNumber, {}, {}};
        },
        readIssued);
    if (illeggibile && !result)
        return illeggibili(files);
    if (result) {
        second = storedSecond;
        header = stored;
    }
    return result;
}

SaveResult salvaModificata(InvoiceFiles& files, long numreg, RecFattura& loaded, RecFattura& header,
                           RecFattura2& loadedSecond, RecFattura2& second, const vb::Date& date,
                           const vb::TimeOfDay& time, const RecFattura* shown,
                           const RecFattura2* shownSecond, const Numerazione* numerazione)
{
    RecFattura stored = header;
    RecFattura wasLoaded = loaded;
    RecFattura2 storedSecond = second;
    RecFattura2 wasLoadedSecond = loadedSecond;
    vb::SaveStatus saved = vb::SaveStatus::Failed;
    std::optional<archives::NumberInUse> refused;
    bool illeggibile = false;
    double stamp = 0;
    auto rewrite = [&](RecContatore& slot) {
        stored = header;
        storedSecond = second;
        wasLoaded = loaded;
        wasLoadedSecond = loadedSecond;
        // A number or issue year changed is checked as a new document's number is; the
        // document itself still holds the loaded ones.
        const std::string anno = header.dataemissione.substr(0, 4);
        if (numerazione &&
            (archives::documentNumber(header.numero) != archives::documentNumber(loaded.numero) ||
             anno != loaded.dataemissione.substr(0, 4))) {
            const archives::NumberClaim number{archives::documentNumber(header.numero),
                                               numeroPreso(files, *numerazione, anno, illeggibile),
                                               {}};
            refused = archives::checkNumber(number, slot.lastNumber);
            if (refused || illeggibile)
                return false;
        }
        stored.marcatempo = stamp;
        if (stored.link == -1) {
            stored.link = freeSerial(files, slot.serial);
            slot.serial = stored.link;
        }
        saved = vb::saveRecordPair(files.fte, numreg, wasLoaded, stored, files.f2e, numreg,
                                   wasLoadedSecond, storedSecond, shown, shownSecond);
        if (saved != vb::SaveStatus::Written)
            return false;
        slot.changed = 1;
        return true;
    };
    const SaveResult result = withStamp(files, header.marcatempo, date, time, [&](double given) {
        stamp = given;
        const bool ok = files.tot.update(files.slot, rewrite);
        if (illeggibile)
            return illeggibili(files);
        if (refused)
            return SaveResult{SaveStatus::NumberInUse, numreg, {}, *refused};
        if (saved == vb::SaveStatus::Conflict)
            return SaveResult{SaveStatus::Conflict, numreg, {}, {}};
        if (!ok)
            return SaveResult{SaveStatus::Failed, 0, failedFile(files), {}};
        return SaveResult{SaveStatus::Stored, numreg, {}, {}};
    });
    if (!result)
        return result;
    loaded = stored;
    header = std::move(stored);
    loadedSecond = storedSecond;
    second = std::move(storedSecond);
    return {SaveStatus::Stored, numreg, {}, {}};
}

double prezzoMovimento(const printing::Settings& settings, double prezzo, double sconto1,
                       double sconto2, bool scorporo, int iva, double rate)
{
    double p = printing::scontato(settings, prezzo, sconto1, sconto2);
    if (scorporo && iva < 13)
        p = printing::arrotprezzo(settings, p / ((rate + 100) / 100));
    return p;
}

std::vector<archives::RowMovement> movimentiDaRighe(
    const std::array<std::array<std::string, archives::invoiceRowCells>, archives::invoiceRowCount>&
        grid,
    const printing::Settings& settings, bool scorporo, const std::function<double(int iva)>& rateOf)
{
    std::vector<archives::RowMovement> out;
    for (const auto& cells : grid) {
        const double numart = vb::intFloor(vb::val(cells[0]));
        if (!vb::trim(cells[1]).empty() || !(numart > 0) || numart > 32767)
            continue;
        const int iva = static_cast<int>(vb::intFloor(vb::val(cells[7])));
        archives::RowMovement m;
        m.articolo = static_cast<int16_t>(numart);
        m.quantita = archives::valvirgola(cells[8]);
        m.prezzo = prezzoMovimento(settings, archives::valvirgola(cells[9]),
                                   vb::intFloor(vb::val(cells[5])), vb::intFloor(vb::val(cells[6])),
                                   scorporo, iva, rateOf ? rateOf(iva) : 0);
        out.push_back(m);
    }
    return out;
}

bool eliminaConScarichi(archives::CountersFile& tot, vb::Archive<RecMovMag>& mag,
                        vb::Archive<RecArticolo>& art, vb::RandomFile& archive, long n,
                        double stamp, const std::function<bool(std::string& failed)>& mark,
                        std::string& failed)
{
    archives::MovementChange change;
    archives::WriteGuard guard;
    change.cancelOwn = archives::scarichiPropri(stamp);
    change.markDeleted = true;
    // The record's mark goes back with the movements when what follows it fails.
    change.alongside = [&](std::string& fail) {
        if (!guard.keep(archive, n)) {
            fail = guard.failed();
            return false;
        }
        return mark(fail);
    };
    change.deletes = archives::DeletionMark{archives::DeletedRecord::Invoice, archive.path(), n};
    const archives::MovementChangeResult done =
        archives::changeMovements(tot, mag, art, guard, change);
    if (!done) {
        failed = done.failed;
        return false;
    }
    guard.commit();
    return true;
}

SaveResult eliminaFattura(InvoiceFiles& files, long numreg, RecFattura& loaded, RecFattura& header,
                          const DeletionWith& with)
{
    RecFattura deleted = header;
    RecFattura wasLoaded = loaded;
    vb::SaveStatus saved = vb::SaveStatus::Failed;
    std::string failed;
    const bool ok = files.tot.update(files.slot, [&](RecContatore& slot) {
        deleted = header;
        deleted.eliminata = 1;
        wasLoaded = loaded;
        const vb::FileLock lock = vb::lockRecord(files.fte, numreg);
        if (!lock.locked())
            return false;
        vb::RecordSave<RecFattura> merged = vb::mergeChanges(files.fte, numreg, wasLoaded, deleted);
        saved = merged.status;
        if (saved != vb::SaveStatus::Written)
            return false;
        saved = vb::SaveStatus::Failed;
        if (with.before && !with.before(failed))
            return false;
        const auto mark = [&](std::string& fail) {
            if (vb::writeMerged(files.fte, numreg, merged))
                return true;
            fail = files.fte.path();
            return false;
        };
        const double stamp = merged.written.marcatempo;
        if (with.movements && stamp != 0) {
            if (!eliminaConScarichi(files.tot, files.mag, files.art, files.fte.file(), numreg,
                                    stamp, mark, failed))
                return false;
        } else if (!mark(failed)) {
            return false;
        }
        saved = vb::SaveStatus::Written;
        deleted = merged.written;
        slot.changed = 1;
        slot.deleted = 1;
        return true;
    });
    if (saved == vb::SaveStatus::Conflict)
        return {SaveStatus::Conflict, numreg, {}, {}};
    if (!ok)
        return {SaveStatus::Failed, 0, failed.empty() ? failedFile(files) : failed, {}};
    loaded = deleted;
    header = std::move(deleted);
    return {SaveStatus::Stored, numreg, {}, {}};
}

bool cancellaRighe(const InvoiceFiles& files, const RecFattura& header)
{
    if (!(header.link > 0))
        return true;
    const std::string path = rowsFilePath(files, header);
    if (!vb::fileExists(path))
        return true;
    vb::Err err;
    return vb::toldByCaller(err, vb::deleteFile(err, path));
}

namespace {

// The bytes EmessaLetta is decoded from: whether the record lies in the file, then the stored
// bytes of the members it takes.
using Letti = vb::RecordBytes<RecFattura>;
template <auto... members> struct ByteDi
{
    static constexpr std::size_t size = 1 + Letti::storedSize<members...>();
    static void into(Letti f, char* out)
    {
        out[0] = f.empty() ? 0 : 1;
        f.storedBytes<members...>(out + 1);
    }
    // Whether `f` holds the bytes `kept` was made from by into(): a whole record's members
    // compared where they lie in it, nothing copied; any other as into() gives it.
    static bool same(Letti f, const char* kept)
    {
        const std::string_view b = f.bytes();
        if (b.size() != static_cast<std::size_t>(RecFattura::length)) {
            char letti[size];
            into(f, letti);
            return std::memcmp(letti, kept, size) == 0;
        }
        if (kept[0] != 1)
            return false;
        const char* at = kept + 1;
        return (sameMember<members>(b.data(), at) && ...);
    }

private:
    template <auto member> static bool sameMember(const char* record, const char*& kept)
    {
        constexpr std::size_t index = vb::fieldIndex<member>();
        constexpr auto offset = static_cast<std::size_t>(vb::fieldOffset<RecFattura, index>());
        constexpr auto length = static_cast<std::size_t>(std::get<index>(RecFattura::fields).size());
        const bool same = std::memcmp(record + offset, kept, length) == 0;
        kept += length;
        return same;
    }
};
using ByteEmessa =
    ByteDi<&RecFattura::numero, &RecFattura::dataemissione, &RecFattura::notacredito,
           &RecFattura::registroiva, &RecFattura::marcatempo, &RecFattura::eliminata>;

// The emission date of a record's bytes (not empty) into `e`.
void leggiData(Letti f, EmessaLetta& e)
{
    // A date of plain ASCII, as every date is, is its own text: its bytes kept as they are.
    const std::string_view data = f.stored<&RecFattura::dataemissione>();
    std::uint64_t bytes = 0;
    static_assert(sizeof e.data == sizeof bytes);
    if (data.size() == sizeof bytes) {
        std::memcpy(&bytes, data.data(), sizeof bytes);
        if ((bytes & 0x8080808080808080ull) == 0) {
            std::memcpy(e.data, data.data(), sizeof bytes);
            e.lunghezzaData = sizeof bytes;
        } else {
            e.altraData = std::make_unique<std::string>(f.get<&RecFattura::dataemissione>());
        }
    } else {
        e.altraData = std::make_unique<std::string>(f.get<&RecFattura::dataemissione>());
    }
}

// The members the later-date question looks at (DataPiuTarda) into `e`, which holds an empty
// record's; the others stay an empty record's.
void leggiPerDomanda(Letti f, EmessaLetta& e)
{
    if (f.empty())
        return;
    e.presente = true;
    e.eliminata = f.get<&RecFattura::eliminata>();
    e.registroiva = f.get<&RecFattura::registroiva>();
    leggiData(f, e);
}

// The members of a record's bytes into `e`, which holds an empty record's.
void leggiEmessa(Letti f, EmessaLetta& e)
{
    if (f.empty())
        return;
    leggiPerDomanda(f, e);
    e.notacredito = f.get<&RecFattura::notacredito>();
    // The number's value read from its stored bytes: a character outside ASCII ends a number
    // there in either code page.
    if (e.eliminata != 1)
        e.numero = archives::documentNumber(f.stored<&RecFattura::numero>());
    e.marcatempo = f.get<&RecFattura::marcatempo>();
}

} // namespace

const EmessaLetta& PassataEmesse::tieni(Letti f)
{
    EmessaLetta& e = lette.emplace_back();
    leggiEmessa(f, e);
    char letti[ByteEmessa::size];
    ByteEmessa::into(f, letti);
    byteLetti.append(letti, ByteEmessa::size);
    return e;
}

bool PassataEmesse::stessiByte(long n, Letti f) const
{
    if (n < 1 || n > size())
        return false;
    return ByteEmessa::same(f, byteLetti.data() + static_cast<std::size_t>(n - 1) * ByteEmessa::size);
}

EmessaLetta emessaLetta(vb::RecordBytes<RecFattura> f)
{
    EmessaLetta e;
    leggiEmessa(f, e);
    return e;
}

std::optional<vb::Date> dataSuccessiva(vb::Archive<records::RecFattura>& fte, long count,
                                       int registro, const vb::Date& data, bool& illeggibile,
                                       PassataEmesse* passata)
{
    illeggibile = false;
    if (passata) {
        passata->clear();
        if (passata->conservaRecord) {
            passata->lette.reserve(static_cast<size_t>(std::max(count, 0L)));
            passata->byteLetti.reserve(static_cast<size_t>(std::max(count, 0L)) *
                                       ByteEmessa::size);
        }
    }
    if (count <= 0)
        return std::nullopt;
    // One pass over the archive's bytes: the members of each invoice the question looks at,
    // and with `passata` those the save's checks look at too.
    DataPiuTarda piuTarda(registro, data);
    const bool conserva = passata && passata->conservaRecord;
    auto each = [&](long, vb::RecordBytes<RecFattura> f) {
        if (conserva) {
            piuTarda.vedi(passata->tieni(f));
        } else {
            EmessaLetta e;
            leggiPerDomanda(f, e);
            piuTarda.vedi(e);
        }
    };
    const bool letto =
        passata ? vb::scan(fte, 1, count, passata->corsa, each) : vb::scan(fte, 1, count, each);
    if (!letto) {
        if (passata)
            passata->clear();
        illeggibile = true;
        return std::nullopt;
    }
    return piuTarda.latest();
}

std::string domandaDataPrecedente(const vb::Date& data, const vb::Date& successiva)
{
    return "La data del documento (" + data.format() +
           ") è anteriore a quella di un documento già memorizzato nello stesso registro (" +
           successiva.format() +
           "), mentre la numerazione deve seguire le date. Memorizzare ugualmente il documento?";
}

} // namespace amb::invoices
