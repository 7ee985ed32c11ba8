#pragma once
// The imports into the document under composition, each run once by the composition window's
// activation for its step code: the rows of the transport documents and fiscal receipts
// marked in their selectors (appended after the last used row, each document introduced by a
// heading row), the rows of an issued invoice (replacing the whole document) and the rows of
// a quote (appended). Rows already taken out of stock by their DDT or receipt carry that
// quantity, so that the save does not take the goods out twice; the save marks the DDT and
// receipts whose rows were imported as invoiced, refusing one another desk invoiced meanwhile.
//
//     std::string avviso = importaddt(program);
//     if (!avviso.empty()) app.msgBox(avviso, ...);   // rows that did not fit, a missing file

#include <string>

namespace amb::archives {
class WriteGuard;
}

namespace ambemf {

class Program;

// importaddt: step 11. Runs only while the DDT button of the composition window shows, and
// hides it. Returns what the user must be told (a DDT or body file that could not be read,
// naming the file: that DDT is left out and not marked; rows that did not fit), or "".
std::string importaddt(Program& program);
// importaricevute: step 12; hides the receipts button.
std::string importaricevute(Program& program);
// importafattura: step 14, the invoice named by the settings' elements 20 and 10 (the older
// name). Without a rows file under either name the document is left as it was, and the
// answer says so.
std::string importafattura(Program& program);
// importapreventivo: step 13, the quote `numpreventivo` (0: nothing), appended up to row 500.
std::string importapreventivo(Program& program);

// caricapesiemf: the unit weight of every row that has an article and no weight yet. "" when
// read; else the message naming the articles' file, and the rows from the unreadable one on
// keep no weight.
[[nodiscard]] std::string caricapesiemf(Program& program);

// In the save, once the invoice of stamp `fattura` lies past the count with its rows file: the
// imported DDT become invoiced, the imported receipts are no longer to be invoiced, each mark
// naming the invoice (archives::segnaDdt, segnaRicevuta). Each record is read again, checked and
// changed under its lock and named to `guard` before it is written. "" when every mark was
// written; else the message (a DDT or receipt another desk has invoiced or deleted meanwhile,
// or a DDT changed since the import read it, naming its number; a file that could not be
// locked, read or written), and the caller puts back through the guard what was marked.
std::string segnafatturati(Program& program, amb::archives::WriteGuard& guard, double fattura);

} // namespace ambemf
