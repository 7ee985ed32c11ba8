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

#include "common/archives/counters_file.h"
#include "common/archives/document_numbers.h"
#include "common/archives/rows_file.h"
#include "common/records/ddt.h"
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
// says a stored DDT carries is refused and nothing is written (`refused`).
DdtPlace registerDdt(CountersFile& tot, vb::Archive<records::RecDdt>& bol,
                     const std::function<std::string(const std::string&)>& pathOf,
                     const records::RecDdt& record, const GoodsRows& body,
                     const std::function<bool(long numero)>& numeroUsato = {});

} // namespace amb::archives
