#pragma once
// The one writer of a new transport document: counters slot 12, its register record in
// `ambrelo.bol` and its body file `\b<serial>` in the company folder.
//
//     auto at = amb::archives::registerDdt(tot, bol, pathOf, record, body);
//     if (!at) ...at.full: 32,767 DDTs; else at.failed names the file...
//
// Everything happens under the slot's lock: the next record (count + 1) and the next serial
// whose body file does not exist yet are taken, the body file and the record are written, and
// only then the slot gets the new count, the DDT number as its last number (never lower than
// the one it had) and the serial. A failed write leaves the slot as it was, so no later DDT
// sees a half-registered one.
//
// The one writer of a DDT's invoiced mark too, for the invoicing programs:
//
//     auto m = amb::archives::segnaddtfatturato(bol, n, &guard, stamp, &asListed);
//     if (m.esito == EsitoMarca::Rifiutato) ...another desk invoiced, deleted or changed it...

#include "common/archives/counters_file.h"
#include "common/archives/document_numbers.h"
#include "common/archives/movement_resort.h"
#include "common/archives/record_marks.h"
#include "common/archives/rows_file.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"

#include <functional>
#include <optional>
#include <string>

namespace amb::archives {

inline constexpr const char* ddtFullMessage =
    "L'archivio dei documenti di trasporto è pieno (32.767 documenti): il documento di "
    "trasporto non può essere registrato";

struct DdtPlace
{
    long recordNumber = 0; // where the record went; 0 when the DDT was not registered
    float serial = 0;      // the serial of its body file
    bool full = false;     // refused: the register holds 32,767 DDTs
    std::string failed;    // the file that could not be written (the register when full)
    // Refused: the number was taken meanwhile (only with a `numeroUsato` check).
    std::optional<NumberInUse> refused;
    explicit operator bool() const { return recordNumber > 0; }
};

// Registers `record` (its serial is set here) with `body` as its body file. `pathOf` gives the
// path of a file of the company folder by its name. A body file written before a failed write
// of the record is removed again. With `numeroUsato`, asked under the slot's lock, a number it
// says a stored DDT carries is refused and nothing is written (`refused`). It is preparaddt()
// and contaddt() under one hold of the slot.
DdtPlace registerDdt(CountersFile& tot, vb::Archive<records::RecDdt>& bol,
                     const std::function<std::string(const std::string&)>& pathOf,
                     const records::RecDdt& record, const GoodsRows& body,
                     const std::function<bool(long numero)>& numeroUsato = {});

// The registration in two steps, for a save that counts other records between them (a goods
// issue counts its movements after the DDT's record and before the DDT's count, so that a crash
// never leaves a counted DDT without its movements). preparaddt(), under the slot's lock, which
// the caller holds (SlotHold) until contaddt(): the number checked as registerDdt() checks it,
// the next serial that names no body file, the body file (through its own work copy, which
// the next write of it removes when a crash left it) and the record at count + 1; nothing is
// counted. The place, or as registerDdt() says why not.
DdtPlace preparaddt(CountersFile& tot, vb::Archive<records::RecDdt>& bol,
                    const std::function<std::string(const std::string&)>& pathOf,
                    const records::RecDdt& record, const GoodsRows& body,
                    const std::function<bool(long numero)>& numeroUsato = {});
// The DDT prepared at `at` counted: the count, `numero` as last number (never lower than the
// one the slot had) and its serial. False, `failed` the counters file, when the slot cannot be
// written.
bool contaddt(CountersFile& tot, const DdtPlace& at, int16_t numero, std::string& failed);

// What a goods issue with a DDT killed between the count of its movements and the DDT's own
// left: the DDT's record just past the count of slot 12, with the serial the slot hands out
// next and its body file, that no counted DDT claims (by serial or stamp). Its movements in force
// are cancelled with their effect on the articles, and its body file removed: the issue is lost
// whole, and the next DDT takes the place and the serial. Under the locks of slots 11 and 12, in
// that order; every goods issue with a DDT runs it before it registers. False, with `failed`
// naming the file (`readFailed` when it could not be read), when a lock, a read or a write
// failed.
bool recuperaddt(CountersFile& tot, vb::Archive<records::RecDdt>& bol,
                 vb::Archive<records::RecMovMag>& mag, vb::Archive<records::RecArticolo>& art,
                 const std::function<std::string(const std::string&)>& pathOf, std::string& failed,
                 bool& readFailed);

// The status of a register record as every list of DDTs shows it: "Non definito", then by the
// invoicing status "Da non fatturare" (0) or "Da fatturare" (1), then "Fatturato" when it is
// invoiced and "Eliminato" when it is deleted, each later one replacing the earlier. The text
// is one of five kept for the whole run: a list copies it into its cell, making none.
const std::string& statoddt(const records::RecDdt& d);

// Why a DDT, as read under its lock, cannot be invoiced now: "" while it is still to invoice
// (status 1, neither invoiced nor deleted) and, given `elencato`, holds what it held when it
// was listed or imported; else what the person is told, naming the DDT's number as listed.
std::string ddtNonFatturabile(const records::RecDdt& ora,
                              const records::RecDdt* elencato = nullptr);

// The body file of register record `d` (readDdtBody): under its serial, else under its older
// name, a deposit closing's by its closing number.
std::optional<GoodsRows> readDdtBodyOf(vb::Err& err,
                                       const std::function<std::string(const std::string&)>& pathOf,
                                       const records::RecDdt& d);

// Whether the body file of the DDT `ora` (its record as read under its lock) still gives what a
// list or an import took from it: read again, `same` says whether the rows match. "" when they
// do; else what the person is told, naming DDT number `numero`: its rows changed, or its body
// file cannot be read (naming the file).
std::string ddtBodyChanged(const std::function<std::string(const std::string&)>& pathOf,
                           const records::RecDdt& ora, long numero,
                           const std::function<bool(const GoodsRows& body)>& same);

// Marks the DDT at record n invoiced by the invoice of stamp `fattura` (marcasottolock,
// segnaDdt: the mark names the invoice), refused as ddtNonFatturabile says and, given
// `ancheSe`, as it says of the record read under the lock (another check of the DDT made under
// that lock, such as of its body file).
Marcatura segnaddtfatturato(vb::Archive<records::RecDdt>& bol, long n, WriteGuard* guard,
                            double fattura, const records::RecDdt* elencato = nullptr,
                            const std::function<std::string(const records::RecDdt&)>& ancheSe = {});

// A fresh body serial for a DDT already registered (a rebuilt body, a DDT that had none): under
// the lock of counters slot 12 the next serial that names no body file is handed to `write`,
// which writes the body file and the record; only when it succeeds the slot keeps the serial
// (count and last number unchanged). False, with `failed` naming the file, when the lock or a
// write fails; the slot is then left as it was.
bool nuovoSerialeDdt(CountersFile& tot,
                     const std::function<std::string(const std::string&)>& pathOf,
                     const std::function<bool(float serial, std::string& failed)>& write,
                     std::string& failed);

// The re-sort of the register (riordinaarchivio): the DDTs not marked deleted, in ascending
// order of their signed number, equal numbers in their record order, then the count and the
// slot's deletion flag 0.
Resort riordinaddt(CountersFile& tot, const std::string& bolPath, const std::string& workPath,
                   const std::function<void(long position, long total)>& progress = {});

} // namespace amb::archives
