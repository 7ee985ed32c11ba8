#pragma once
// The reorder of an invoice archive pair (headers of 522 bytes and their second records of 838
// bytes at the same number): issued invoices `ambrelo.fte`/`f2e`, received invoices
// `ambrelo.ftr`/`f2r`. The live documents (deletion flag not 1) are put as records 1 .. kept
// in ascending order of their key; what lies past them stays as it was, the files are never
// shortened. A second record not yet in the current layout is reset on its way.
//
//     InvoiceReorder r{fte, f2e, copy1, copy2, CounterSlot::FattureEmesse, key,
//                      SecondReset::Inizializzaest};
//     auto done = riordinaFatture(tot, r, count, progress, closeArchives, openArchives);
//     if (!done) ...done.fase says the phase that failed (1 .. 4), done.err why...
//
// Each archive is read once, whole, and the copies `ambrelo.$$$` and `$2$` are written from
// what was read, so they keep the archives as they were; the reordered archives are made in
// memory and each put in place through a work file renamed over it, only when both are
// complete: the headers go back when the second records cannot follow. The count goes into
// the counters slot last; the slot's lock, which every insert takes, is held from the first
// read of the archives to that write. A failure at any phase leaves the archives and the count
// as they were.

#include "common/archives/counters_file.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/vb/error.h"

#include <functional>
#include <string>
#include <string_view>

namespace amb::archives {

// How a second record that predates the current layout is reset while it is moved.
enum class SecondReset {
    Inizializzaest, // the issued invoices' initialisation (PDF path and progressive kept)
    Pulisciestr,    // the received invoices': every byte from 338 to 586 kept as stored
};

struct InvoiceReorder
{
    std::string headers;     // the header archive
    std::string seconds;     // its second records
    std::string headersCopy; // where the headers are copied first
    std::string secondsCopy; // where the second records are copied first
    records::CounterSlot slot;
    // The sort key of a live document at record `numero`; keys are compared as text and must
    // be unique (they end with the record number).
    std::function<std::string(const records::RecFattura&, long numero)> key;
    SecondReset reset = SecondReset::Inizializzaest;
};

struct InvoiceReorderOutcome
{
    // 0 done; else the phase that failed: 1 loading, 2 copying, 3 opening, 4 saving.
    int fase = 0;
    vb::Err err;
    // Saving: the headers could not be put back either; the text says which file to check.
    std::string notRestored;
    long kept = 0; // the live documents, now 1 .. kept
    explicit operator bool() const { return fase == 0; }
};

// The sort key of a document: 10 characters, then the record number in 7 digits. `ordine` 0
// the document number's value, 1 the registration date "yyyymmdd" and two blanks (a blank date
// sorts first), 2 the protocol; numbers as plain decimal text, zero-padded and cut to their
// last 10 characters.
std::string chiaveRiordino(const records::RecFattura& fattura, int ordine, long numero);

// The record bytes that `pulisciestr` leaves: a second record reset to the current layout
// (marker 999, amounts 0, dates, periods and the reserved text at 587 blank), its bytes 338 to
// 586 exactly as they were. `stored` is the record's bytes as read (empty past the end).
std::string pulisciestr(std::string_view stored);

// The reorder described above over the first `count` records. `progress` is told each record's
// position in both passes (first the keys, then the rewrite); `beforeReplace` runs before the
// archives are replaced (the caller closes its channels on them) and `afterReplace` after, done
// or not (it opens them again).
InvoiceReorderOutcome riordinaFatture(CountersFile& tot, const InvoiceReorder& reorder, long count,
                                      const std::function<void(long position)>& progress,
                                      const std::function<void()>& beforeReplace,
                                      const std::function<void()>& afterReplace);

} // namespace amb::archives
