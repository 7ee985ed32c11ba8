#pragma once
// The one routine that gives a document or a movement its stamp `marcatempo`: the day serial
// from 30/12/1899 with the time of day as fraction, unique among the stamps the issued
// invoices (counters slot 7), the received invoices (slot 10), the receipts, the DDT movement
// links, the warehouse movements (slot 11) and the journal entries (slot 13) carry, and the
// stamp of the header an invoice's or a receipt's save lost by a crash left just past the count
// of slot 7, 10 or 8, or the key of the block a deposit's or processing document's save so left
// past the count of slot 19 or 18, which the next save claims with what carries it. A stamp ties a
// document to its movements and its journal entry, so two documents of one second, of one register
// or of two, must never share one.
//
//     bool lockFailed = false;
//     bool ok = underStampLock(tot, mag.file(), pathOf, moment, [&](double stamp) {
//         record.marcatempo = stamp;
//         return insertRecord(tot, slot, ...);      // written before the lock ends
//     }, lockFailed, err);
//
// Every writer takes its stamp this way: under the lock of counters slot 7, whatever register
// it writes, with the document or its first movement written before that lock ends. A writer
// that locks slot 7 itself (the issued invoices) does it inside, where the update of the slot
// runs under the lock held (CountersFile::update).

#include "common/archives/counters_file.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"

#include <functional>
#include <string>
#include <vector>

namespace amb::archives {

// The open files whose records carry stamps. A file that is not open carries none.
struct StampedFiles
{
    vb::RandomFile& fte; // issued invoices, stamp in RecFattura::marcatempo
    vb::RandomFile& mag; // warehouse movements, stamp in RecMovMag::marcatempo
    vb::RandomFile& gio; // journal entries, stamp in RecMovimento::collegamento
    // DDT register, movement link in RecDdt::marcatempo (a DDT whose goods left the stock
    // with no movement carries it alone); none when not given.
    vb::RandomFile* bol = nullptr;
    // Received invoices, stamp in RecFattura::marcatempo, counted by slot 10; none when not
    // given.
    vb::RandomFile* ftr = nullptr;
    // Receipts, stamp in RecFattura::marcatempo, counted by their slot; none when not given.
    vb::RandomFile* ric = nullptr;
    // The issued invoices' stamps from the moment on, when the caller read them in a pass of
    // its own (with the checks it makes under the same lock): of `fte` only the record past
    // the count is read then.
    const std::vector<double>* issuedStamps = nullptr;
    // Deposits and processing documents (counters slots 19 and 18): of each only the key of
    // the block just past the count, which a new document's save lost by a crash left there;
    // none when not given.
    vb::RandomFile* dep = nullptr;
    vb::RandomFile* lav = nullptr;
};

// Reads the issued invoices' stamps from `from` on into `stamps` (with whatever else the caller
// checks in that pass); false when they could not be read.
using IssuedStamps = std::function<bool(double from, std::vector<double>& stamps)>;

// The stamp of the moment given, one second later each time while a record carries it; 0 when
// a count of tot could not be read (the failure in tot's Err).
double uniqueStamp(CountersFile& tot, const StampedFiles& files, vb::Date date, vb::TimeOfDay time);

// Whether any invoice, movement or journal entry carries `stamp`; true when a count of tot could
// not be read (the failure in tot's Err).
bool stampInUse(CountersFile& tot, const StampedFiles& files, double stamp);

// Runs `work` with the stamp of `moment` (a day serial with the time as fraction) made unique
// among issued and received invoices, receipts, movements, journal entries and DDT movement
// links, under the lock of counters slot 7, so that the document or movements `work` writes with
// it are counted before another document can take it; slot 7 itself is not changed here, and
// each count `work` writes is on the disk when its own update returns, as outside the lock. The
// invoices, receipts, journal and DDT files (and the custody files, below) are read through
// `pathOf` (a company file by name):
// one that is there and cannot be read leaves its failure in `err` and nothing is done, since no
// stamp could be told unique; a missing one carries no stamp. `lockFailed` tells a lock that
// could not be taken. With `readIssued` the issued invoices' stamps are read through it, under
// the lock, instead of from "ambrelo.fte": when it fails nothing is done. What `work` returns.
//
// With StampFor::CustodyDocument the stamp passes over, too, the key of the block a deposit's or
// processing document's save lost by a crash left past the count of slot 19 or 18: only those
// documents write the movements of kind 99 that the next new document cancels under that key
// (recuperacustodia), so no other document's stamp needs to, and their saves open neither file.
enum class StampFor { Document, CustodyDocument };
bool underStampLock(CountersFile& tot, vb::RandomFile& mag,
                    const std::function<std::string(const std::string& name)>& pathOf,
                    double moment, const std::function<bool(double stamp)>& work, bool& lockFailed,
                    vb::Err& err, const IssuedStamps& readIssued = {},
                    StampFor stampFor = StampFor::Document);

} // namespace amb::archives
