/*
 * Ties delivery notes and fiscal receipts to the issued invoice that billed them by two stored
 * values: a flag and the invoice's stamp written as text. A document counts as marked by an
 * invoice only when both agree, and the two flags run opposite ways. The marking functions change
 * just the record in memory. rimettiSegniPersi scans both registers and takes one stamp's marks
 * off again, while segniSenzaFattura reads the issued invoices first and then names the documents
 * whose mark matches none of them. Both compare marks as text, so the text of a stamp must stay
 * the same everywhere.
 */
#include "common/archives/invoiced_marks.h"

#include "common/archives/check_files.h"
#include "common/archives/record_marks.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <charconv>
#include <string_view>
#include <unordered_set>

namespace amb::archives {

using records::CounterSlot;
using records::RecDdt;
using records::RecFattura;

namespace {

// A mark's text as stored, without the blanks or zero bytes that fill its field.
std::string_view senzaRiempimento(std::string_view stored)
{
    // The length 2 is given because a zero byte would otherwise end the literal, and only blanks
    // would be stripped.
    const auto end = stored.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string_view::npos ? std::string_view() : stored.substr(0, end + 1);
}

// An empty mark matches nothing, so stamp 0 cannot claim the documents whose field is blank.
bool porta(std::string_view stored, const std::string& marca)
{
    return !marca.empty() && senzaRiempimento(stored) == marca;
}

// A record with no bytes counts as unmarked.
bool ddtSegnato(vb::RecordBytes<RecDdt> d)
{
    return !d.empty() && d.get<&RecDdt::fatturato>() != 0;
}

// Here 0 is the marked state, the reverse of a delivery note's flag. The empty test comes first so
// that a record without bytes is not taken for a marked one.
bool ricevutaSegnata(vb::RecordBytes<RecFattura> r)
{
    return !r.empty() && r.get<&RecFattura::notacredito>() == 0;
}

// The records among 1 .. count of `archive` that `segnato` finds marked with `marca`; false
// when they could not be read.
template <class R, auto member, class Segnato>
bool segnatiCon(vb::Archive<R>& archive, long count, const std::string& marca, Segnato&& segnato,
                std::vector<long>& out)
{
    // A count of 0 or less succeeds without touching the archive.
    return count <= 0 || vb::scan(archive, 1, count, [&](long n, vb::RecordBytes<R> r) {
               if (segnato(r) && porta(r.template stored<member>(), marca))
                   out.push_back(n);
           });
}

// Opens the company file at `path` for reading and writing when it is there: false when it is
// missing (it holds no mark) or cannot be opened (`failed` names it then).
template <class R> bool apri(vb::Archive<R>& archive, const std::string& path, std::string& failed)
{
    if (!vb::fileExists(path))
        return false;
    if (archive.open(path))
        return true;
    // Both failures return false; the caller tells a missing file from one that would not open by
    // whether this text was filled.
    failed = path;
    return false;
}

// Takes the marks of `marca` off the records of `archive` the scan finds carrying it
// (`segnato` on their bytes), each read again under its lock and changed by `togli` while it
// still carries it (`ancora`).
template <class R, auto member, class Segnato, class Ancora, class Togli>
bool rimetti(vb::Archive<R>& archive, long count, const std::string& marca, Segnato&& segnato,
             Ancora&& ancora, Togli&& togli, long& rimessi, std::string& failed)
{
    // The record numbers are gathered first and changed after the scan has ended. A record may
    // change in between, hence the second look at each one under its lock.
    std::vector<long> trovati;
    if (!segnatiCon<R, member>(archive, count, marca, segnato, trovati)) {
        failed = archive.path();
        return false;
    }
    for (long n : trovati) {
        const Marcatura m = marcasottolock(
            archive, n, nullptr,
            [&](const R& r) { return ancora(r) ? std::string() : std::string("non più segnato"); },
            togli);
        // Only a failure stops the loop. A record refused because it no longer carries the mark is
        // passed over uncounted; those already changed before a failure stay changed and counted.
        if (m.esito == EsitoMarca::Fallito) {
            failed = archive.path();
            return false;
        }
        rimessi += m ? 1 : 0;
    }
    return true;
}

// Starts with a blank so that it can follow the document's number directly; an invalid date adds
// nothing.
std::string dataMostrata(const std::string& ymd)
{
    const vb::Date d = vb::Date::parseYmd(ymd);
    return d.isValid() ? " del " + d.format() : std::string();
}

} // namespace

std::string marcaFattura(double stamp)
{
    if (stamp == 0)
        return {};
    // Whatever the locale of the program: every program reads the text the others wrote.
    char text[48];
    // Nine fixed decimals, with a point in any locale: 45353.5 becomes 45353.500000000. Changing
    // the format would leave the marks already stored matching no invoice.
    const auto end = std::to_chars(text, text + sizeof text, stamp, std::chars_format::fixed, 9);
    return std::string(text, end.ptr);
}

// With stamp 0 the flag is set but the text stays empty, and segnatoDa then answers false for
// every stamp.
void segnaDdt(RecDdt& d, double stamp)
{
    d.fatturato = 1;
    d.marcafattura = marcaFattura(stamp);
}

void segnaRicevuta(RecFattura& r, double stamp)
{
    r.notacredito = 0;
    r.riservato463 = marcaFattura(stamp);
}

bool segnatoDa(const RecDdt& d, double stamp)
{
    return d.fatturato != 0 && porta(d.marcafattura, marcaFattura(stamp));
}

bool segnataDa(const RecFattura& r, double stamp)
{
    return r.notacredito == 0 && porta(r.riservato463, marcaFattura(stamp));
}

// Text left behind in a record whose flag says not invoiced is ignored.
std::string marcaDi(const RecDdt& d)
{
    return d.fatturato != 0 ? std::string(senzaRiempimento(d.marcafattura)) : std::string();
}

std::string marcaDi(const RecFattura& r)
{
    return r.notacredito == 0 ? std::string(senzaRiempimento(r.riservato463)) : std::string();
}

// Clears the text alone; the flag is the caller's to change.
void senzaMarca(RecDdt& d)
{
    d.marcafattura.clear();
}

void senzaMarca(RecFattura& r)
{
    // The receipts' save leaves these bytes zero.
    r.riservato463 = std::string(33, '\0');
}

SegniRimessi rimettiSegniPersi(CountersFile& tot,
                               const std::function<std::string(const std::string&)>& pathOf,
                               double stamp)
{
    SegniRimessi out;
    const std::string marca = marcaFattura(stamp);
    if (marca.empty())
        return out;
    // Counts that cannot be read are no empty registers, whose marks would stay.
    const std::optional<long> ddtContati = slotCount(tot, CounterSlot::DocumentiTrasporto);
    const std::optional<long> ricevuteContate = slotCount(tot, CounterSlot::RicevuteFiscali);
    if (!ddtContati || !ricevuteContate) {
        tot.err().dismiss("said by the caller, naming the file");
        out.failed = tot.path();
        return out;
    }
    vb::Err err;
    vb::Archive<RecDdt> bol(err);
    vb::Archive<RecFattura> ric(err);
    // A missing register is skipped as done. One that cannot be opened also gets past the first
    // half of its condition, so the failure text is tested before the receipts are tried, and
    // again after them.
    const bool fatto = (!apri(bol, pathOf("ambrelo.bol"), out.failed) ||
                        rimetti<RecDdt, &RecDdt::marcafattura>(
                            bol, *ddtContati, marca, ddtSegnato,
                            [&](const RecDdt& d) { return segnatoDa(d, stamp); },
                            [](RecDdt& d) {
                                d.fatturato = 0;
                                senzaMarca(d);
                            },
                            out.ddt, out.failed)) &&
                       out.failed.empty() &&
                       (!apri(ric, pathOf("ambrelo.ric"), out.failed) ||
                        rimetti<RecFattura, &RecFattura::riservato463>(
                            ric, *ricevuteContate, marca, ricevutaSegnata,
                            [&](const RecFattura& r) { return segnataDa(r, stamp); },
                            [](RecFattura& r) {
                                // 1 puts the receipt back to not invoiced.
                                r.notacredito = 1;
                                senzaMarca(r);
                            },
                            out.ricevute, out.failed));
    if (!fatto || !out.failed.empty())
        err.dismiss("said by the caller, naming the file");
    return out;
}

std::string SegniSenzaFattura::message() const
{
    // An unreadable file takes precedence: documents found before the reading stopped are left out
    // of the text.
    if (!unreadable.empty())
        return "Impossibile leggere il file " + unreadable +
               ": i documenti segnati come fatturati non possono essere controllati";
    if (found.empty())
        return {};
    std::string said = "Documenti segnati come fatturati da una fattura che non è stata "
                       "memorizzata (vanno fatturati di nuovo):";
    for (const SegnoSenzaFattura& s : found)
        said += "\n" + s.documento;
    return said;
}

SegniSenzaFattura segniSenzaFattura(const vb::Installation& install, int company)
{
    SegniSenzaFattura check;
    CheckFiles files(install, company);
    if (!files.openCounters(check.unreadable))
        return check;
    CountersFile& tot = files.tot;
    vb::Archive<RecFattura> fte(files.err);
    vb::Archive<RecDdt> bol(files.err);
    vb::Archive<RecFattura> ric(files.err);
    // These results are not tested here; a register whose slot counts no record is never scanned
    // below.
    files.open(fte, "ambrelo.fte");
    files.open(bol, "ambrelo.bol");
    files.open(ric, "ambrelo.ric");
    auto unreadable = [&](const auto& archive) {
        files.err.dismiss("said by the check, naming the file");
        check.unreadable = archive.path();
        // Hands back a copy that keeps what was found so far.
        return check;
    };
    // A count that cannot be read is no empty register: the check stops there.
    const std::optional<long> fattureContate = slotCount(tot, CounterSlot::FattureEmesse);
    const std::optional<long> ddtContati = slotCount(tot, CounterSlot::DocumentiTrasporto);
    const std::optional<long> ricevuteContate = slotCount(tot, CounterSlot::RicevuteFiscali);
    if (!fattureContate || !ddtContati || !ricevuteContate)
        return unreadable(tot);

    // The stamps of all counted invoices as mark text. Deleted ones are included, so a document
    // billed by a deleted invoice is not named.
    std::unordered_set<std::string> fatture;
    const long invoices = *fattureContate;
    if (invoices > 0 && !vb::scan(fte, 1, invoices, [&](long, vb::RecordBytes<RecFattura> f) {
            if (!f.empty())
                fatture.insert(marcaFattura(f.get<&RecFattura::marcatempo>()));
        }))
        return unreadable(fte);
    // Whether a mark names a stamp and no counted invoice carries it.
    auto senzaFattura = [&](std::string_view stored) {
        const std::string_view marca = senzaRiempimento(stored);
        // A flagged document with no mark text is not named, as nothing says which invoice it
        // belongs to. This also makes the empty text of an invoice with stamp 0 harmless in the
        // set.
        return !marca.empty() && fatture.count(std::string(marca)) == 0;
    };

    const long ddt = *ddtContati;
    if (ddt > 0 && !vb::scan(bol, 1, ddt, [&](long n, vb::RecordBytes<RecDdt> d) {
            // Deleted documents are passed over, whatever their mark.
            if (!ddtSegnato(d) || d.get<&RecDdt::eliminato>() != 0 ||
                !senzaFattura(d.stored<&RecDdt::marcafattura>()))
                return;
            check.found.push_back({n, false,
                                   "Documento di trasporto n. " +
                                       std::to_string(d.get<&RecDdt::numero>()) +
                                       dataMostrata(d.get<&RecDdt::data>())});
        }))
        return unreadable(bol);
    const long ricevute = *ricevuteContate;
    if (ricevute > 0 && !vb::scan(ric, 1, ricevute, [&](long n, vb::RecordBytes<RecFattura> r) {
            if (!ricevutaSegnata(r) || r.get<&RecFattura::eliminata>() != 0 ||
                !senzaFattura(r.stored<&RecFattura::riservato463>()))
                return;
            check.found.push_back({n, true,
                                   "Ricevuta fiscale n. " + vb::trim(r.get<&RecFattura::numero>()) +
                                       dataMostrata(r.get<&RecFattura::dataemissione>())});
        }))
        return unreadable(ric);
    return check;
}

} // namespace amb::archives
