/*
 * Finds issued invoices left without their rows file, stock movements or accounting entry, and
 * words the result for the user. The stamp `marcatempo` ties an invoice to its movements and, as
 * `collegamento`, to its journal entries. The check reads the counters first, because their counts
 * bound the later scans, then gathers the stamps and change marks, and last walks the invoices
 * against them. The first archive or rows file that cannot be read ends the check with its name.
 * The mark routines bracket a change: a mark still in the folder names one that did not finish.
 */
#include "common/archives/invoice_parts.h"

#include "common/archives/check_files.h"
#include "common/archives/movement_cutoff.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/write_order.h"

#include <charconv>
#include <unordered_map>
#include <unordered_set>

namespace amb::archives {

using records::CounterSlot;
using records::RecFattura;
using records::RecMovMag;

namespace {

// "Fattura n. 15 del 02/03/2024" for the invoice's kind, number and issue date.
std::string documentoDi(const RecFattura& f)
{
    // The fee note flag wins over the credit note kind, and a date that does not parse is left out
    // of the text.
    const bool nota = f.notacredito == static_cast<int16_t>(records::TipoFattura::NotaCredito);
    std::string said = f.flagparcella != 0 ? "Parcella" : nota ? "Nota di credito" : "Fattura";
    said += " n. " + vb::trim(f.numero);
    const vb::Date d = vb::Date::parseYmd(f.dataemissione);
    if (d.isValid())
        said += " del " + d.format();
    return said;
}

// Whether a row of the rows file moves stock as the issue moves it.
bool muove(const std::array<std::string, invoiceRowCells>& cells, long articoli)
{
    // Cell 0 is the article's number, cell 1 must be blank and cell 8 above zero. With 500
    // articles counted, a row naming article 501 moves nothing.
    const double articolo = vb::val(cells[0]);
    return vb::trim(cells[1]).empty() && articolo >= 1 && articolo <= articoli &&
           vb::val(cells[8]) > 0;
}

} // namespace

std::string segnoModifica(const std::string& folder, long record)
{
    // Record 12 gives "fte12.mod". The check lists "fte*.mod" and reads the number back from the
    // name, so both must change together.
    return folder + "/fte" + std::to_string(record) + ".mod";
}

bool segnaModifica(vb::Err& err, const std::string& folder, long record, double stamp)
{
    // to_chars without a precision writes the shortest text that reads back as the very same
    // double, which the check needs because it compares stamps with ==. An empty text would be
    // read back as 0, which fits any stamp.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, stamp);
    const std::string bytes = ec == std::errc() ? std::string(text, end) : std::string();
    // On the disk before the first record of the change, so that a power cut never keeps a
    // changed record without the mark that names the change unfinished.
    return vb::writeFileRange(err, segnoModifica(folder, record), 0, bytes) &&
           vb::flushChanges(err);
}

bool togliSegnoModifica(vb::Err& err, const std::string& folder, long record)
{
    // No mark counts as success. If the flush fails the deletion is not tried, so the mark stays
    // and the change still shows as unfinished.
    const std::string path = segnoModifica(folder, record);
    // Taken off only once what the change wrote is on the disk.
    return !vb::fileExists(path) || (vb::flushChanges(err) && vb::deleteFile(err, path));
}

bool intestazionePersa(const records::RecContatore& slot, const RecFattura& left)
{
    // A header whose link is the serial the counter would give out next was written without the
    // counter moving on.
    return left.link == nextSerial(slot.serial);
}

std::string InvoicePartsCheck::message() const
{
    // Comes before the findings: a check that stopped early may hold some already, and they would
    // pass for the full list.
    if (!unreadable.empty())
        return "Impossibile leggere il file " + unreadable +
               ": le fatture emesse non possono essere controllate";
    std::string lost;
    if (perso)
        lost = "Movimenti di magazzino di una fattura il cui salvataggio si è interrotto: " +
               perso->documento + ", " + std::to_string(perso->movimenti) +
               (perso->movimenti == 1 ? " movimento" : " movimenti") +
               ". La prossima fattura emessa li annulla.";
    // With no lost movements either, this is the empty string: nothing to tell.
    if (found.empty())
        return lost;
    std::string said = "Fatture emesse memorizzate senza quanto serve loro:";
    for (const InvoiceWithoutParts& f : found) {
        said += "\n" + f.documento + ": ";
        // The both-missing case must be tested before the rows-only one, which would otherwise
        // hide it.
        if (f.modificaInterrotta)
            said += "la sua modifica si è interrotta prima di essere memorizzata per intero: "
                    "riaprirla e memorizzarla di nuovo";
        else if (f.registrazioneAnnullata)
            said += "il suo movimento contabile è stato annullato ma la fattura non è stata "
                    "eliminata";
        else if (f.senzaRighe && f.senzaMovimenti)
            said += "manca il file delle righe e nessun movimento di magazzino la riguarda";
        else if (f.senzaRighe)
            said += "manca il file delle righe";
        else
            said += "le sue righe muovono il magazzino ma mancano i movimenti di magazzino";
    }
    return lost.empty() ? said : said + "\n" + lost;
}

namespace {

// The stamps the entries 1 .. count of the issued register carry (collections and payments left
// out): those of the entries annulled that no entry in force carries. False when the journal
// could not be read.
bool registrazioniAnnullate(long count, vb::Archive<records::RecMovimento>& gio,
                            std::unordered_set<double>& annullate)
{
    using records::RecMovimento;
    // Stamps are gathered in two sets because an annulled entry and one in force can share a
    // stamp, in either order on file. If stamp 7 stands on both, it is taken out of `annullate`
    // after the scan, and its invoice is not reported.
    std::unordered_set<double> inVigore;
    const bool read = count <= 0 || vb::scan(gio, 1, count, [&](long, vb::RecordBytes<RecMovimento> e) {
        if (e.empty())
            return false;
        const double stamp = e.get<&RecMovimento::collegamento>();
        // Entries without a stamp say nothing of an invoice, so they are passed over together with
        // the kinds left out.
        if (stamp == 0 || e.get<&RecMovimento::tipofattura>() == "2" ||
            e.get<&RecMovimento::tipo>() ==
                static_cast<int16_t>(records::TipoMovimentoContabile::IncassoPagamento))
            return true;
        if (records::movimentoInVigore(e.get<&RecMovimento::annullato>()))
            inVigore.insert(stamp);
        else
            annullate.insert(stamp);
        return true;
    });
    for (const double stamp : inVigore)
        annullate.erase(stamp);
    return read;
}

} // namespace

InvoicePartsCheck fattureSenzaParti(CountersFile& tot, vb::Archive<RecFattura>& fte,
                                    vb::Archive<RecMovMag>& mag, const std::string& folder,
                                    vb::Archive<records::RecMovimento>* gio)
{
    InvoicePartsCheck check;
    // A count that cannot be read is no empty archive: the check stops there.
    // The invoices' and the movements' slots whole: the lost header and the reset's cut-off
    // are read from them.
    records::RecContatore slot, slot11;
    const std::optional<long> articoliContati = slotCount(tot, CounterSlot::Articoli);
    // Without a journal the count is 0 rather than absent, so that the test below does not take it
    // for a failed read.
    const std::optional<long> voci = gio ? slotCount(tot, CounterSlot::MovimentiContabili) : 0L;
    if (tot.read(CounterSlot::FattureEmesse, slot) == vb::ReadStatus::Failed ||
        tot.read(CounterSlot::MovimentiMagazzino, slot11) == vb::ReadStatus::Failed ||
        !articoliContati || !voci) {
        check.unreadable = tot.path();
        return check;
    }
    const long invoices = slot.count;
    const long movements = slot11.count;
    // The movements of the invoices registered before it went with an annual reset.
    const std::string azzerati = movimentiAzzeratiPrima(slot11);
    const long articoli = *articoliContati;
    // The header a lost save left just past the count, whose issues may be counted.
    RecFattura left;
    // With 12 invoices counted this reads record 13. A closed archive or a negative count is
    // treated as having nothing there.
    const vb::ReadStatus past =
        invoices >= 0 && fte.isOpen() ? fte.read(invoices + 1L, left) : vb::ReadStatus::PastEnd;
    if (past == vb::ReadStatus::Failed) {
        check.unreadable = fte.path();
        return check;
    }
    // The stamp must not be 0, or movements that carry none would be counted as this header's.
    const bool lostHeader =
        past == vb::ReadStatus::Found && left.marcatempo != 0 && intestazionePersa(slot, left);
    const MovimentiPropri lostOwn = scarichiPropri(left.marcatempo);
    long lostMoved = 0;
    // The stamps the movements in force carry.
    std::unordered_set<double> moved;
    if (movements > 0 && !vb::scan(mag, 1, movements, [&](long, vb::RecordBytes<RecMovMag> m) {
            if (m.empty() || m.get<&RecMovMag::annullato>() != 0)
                return;
            const double stamp = m.get<&RecMovMag::marcatempo>();
            // Every movement in force adds its stamp, whereas the count for the lost header takes
            // only those that `movimentoProprio` accepts as its own.
            moved.insert(stamp);
            if (lostHeader && stamp == left.marcatempo && movimentoProprio(m.record(), lostOwn))
                ++lostMoved;
        })) {
        check.unreadable = mag.path();
        return check;
    }
    // A lost header with no such movements is not reported, as there is nothing in the warehouse
    // to annul.
    if (lostMoved > 0)
        check.perso = LostIssueMovements{documentoDi(left), lostMoved};
    // The change marks in the folder: the record each names, with the stamp it holds (0: any).
    std::unordered_map<long, double> modifiche;
    {
        vb::Err err;
        for (const std::string& name : vb::listFolder(err, folder, "fte*.mod")) {
            // The 7 characters taken off are "fte" and ".mod": "fte12.mod" has 9, which leaves the
            // 2 of "12".
            const std::string digits = name.substr(3, name.size() - 7);
            long record = 0;
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), record);
            // The whole middle part must be a number from 1 up; "fte12a.mod" or "fte0.mod" is not
            // taken for a mark.
            if (ec != std::errc() || end != digits.data() + digits.size() || record < 1)
                continue;
            vb::Err readErr;
            const std::string text = vb::readFile(readErr, folder + "/" + name);
            // Stays 0 when the text is empty or no number, and 0 fits whatever stamp the record
            // has.
            double stamp = 0;
            std::from_chars(text.data(), text.data() + text.size(), stamp);
            readErr.dismiss("a mark whose stamp cannot be read names its record whatever its stamp");
            modifiche[record] = stamp;
        }
        err.dismiss("a folder that cannot be listed holds no change mark the check can name");
    }
    std::unordered_set<double> annullate;
    if (gio && !registrazioniAnnullate(*voci, *gio, annullate)) {
        check.unreadable = gio->path();
        return check;
    }
    RecFattura f;
    const bool read = invoices <= 0 || vb::scan(fte, 1, invoices, [&](long n,
                                                                       vb::RecordBytes<RecFattura>
                                                                           bytes) {
        // Only these fields are decoded into `f`, which is reused from one invoice to the next. A
        // test on a further field needs that field added here.
        bytes.into<&RecFattura::numero, &RecFattura::dataregistrazione,
                   &RecFattura::dataemissione, &RecFattura::notacredito,
                   &RecFattura::marcatempo, &RecFattura::link, &RecFattura::eliminata,
                   &RecFattura::flagparcella>(f);
        if (bytes.empty() || f.eliminata == 1)
            return true;
        // The tests run from here in order and the first that applies ends the invoice, so each is
        // reported once at most. A mark holding stamp 5 is ignored when its record now carries
        // stamp 9.
        if (const auto mark = modifiche.find(n);
            mark != modifiche.end() && (mark->second == 0 || mark->second == f.marcatempo)) {
            InvoiceWithoutParts stopped{n, documentoDi(f)};
            stopped.modificaInterrotta = true;
            check.found.push_back(std::move(stopped));
            return true;
        }
        if (f.marcatempo != 0 && annullate.count(f.marcatempo) != 0) {
            InvoiceWithoutParts annulled{n, documentoDi(f)};
            annulled.registrazioneAnnullata = true;
            check.found.push_back(std::move(annulled));
            return true;
        }
        // Without a link there is no rows file to look for.
        if (!(f.link > 0))
            return true;
        const RowsKind kind = f.flagparcella != 0 ? RowsKind::FeeNote : RowsKind::Invoice;
        const std::string path = folder + "/" + rowsFileName(kind, f.link);
        InvoiceWithoutParts lack{n, documentoDi(f)};
        // Only invoices and credit notes are expected to move stock, never fee notes. One
        // registered on the cut-off date itself is still expected to have its movements; only
        // earlier ones are excused.
        const bool withoutMovements = kind == RowsKind::Invoice && moved.count(f.marcatempo) == 0 &&
                                      !(f.dataregistrazione < azzerati);
        // With the file gone its rows cannot be asked whether they move stock, so the absence of
        // movements is reported as it stands.
        if (!vb::fileExists(path)) {
            lack.senzaRighe = true;
            lack.senzaMovimenti = withoutMovements;
            check.found.push_back(std::move(lack));
            return true;
        }
        // Spares reading the rows of an invoice that has its movements or needs none.
        if (!withoutMovements)
            return true;
        vb::Err err;
        const std::optional<InvoiceRows> rows = readInvoiceRows(err, path);
        if (!rows) {
            err.dismiss("said by the check, naming the file");
            check.unreadable = path;
            return false;
        }
        // An invoice without movements is in order when none of its rows moves stock; a single row
        // that does is enough to report it.
        for (const auto& cells : rows->righe)
            if (muove(cells, articoli)) {
                lack.senzaMovimenti = true;
                check.found.push_back(std::move(lack));
                break;
            }
        return true;
    });
    // A rows file that could not be read has already left its own name here, which must not be
    // replaced by the archive's.
    if (!read && check.unreadable.empty())
        check.unreadable = fte.path();
    return check;
}

InvoicePartsCheck fattureSenzaParti(const vb::Installation& install, int company)
{
    CheckFiles files(install, company);
    InvoicePartsCheck check;
    // On failure the name is already in `check.unreadable`, and the empty findings go back with
    // it.
    if (!files.openCounters(check.unreadable))
        return check;
    vb::Archive<RecFattura> fte(files.err);
    vb::Archive<RecMovMag> mag(files.err);
    vb::Archive<records::RecMovimento> gio(files.err);
    files.open(fte, "ambrelo.fte");
    files.open(mag, "ambrelo.mag");
    files.open(gio, "ambrelo.gio");
    // The three archives share `files.err`, so a failure met by the check is still recorded there
    // and is dismissed once the result names the file.
    check = fattureSenzaParti(files.tot, fte, mag, install.companyFolder(company), &gio);
    if (!check.unreadable.empty())
        files.err.dismiss("said by the check, naming the file");
    return check;
}

} // namespace amb::archives
