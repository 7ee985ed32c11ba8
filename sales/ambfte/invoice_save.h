#pragma once
// Saving, reading back and deleting the open document of the record editor: the procedures
// `salvafat`, `scrivirighe`, `leggedoc` and `cancfat` over the program's archives and the
// open document, with the questions and messages of each step. The storing itself is the
// shared issued-invoice library's (common/invoices); these routines read the editor's boxes,
// ask, and show what failed, naming the file.
//
//     salvafat(program);    // the editor's save command
//     leggedoc(program);    // after a stored document's records were read into the editor
//     cancfat(program);     // the editor's delete command

#include "common/invoices/editor_boxes.h"
#include "common/invoices/invoice_store.h"

namespace ambfte {

class Program;
class Ambftea;

// The record editor's boxes as the save reads them.
amb::invoices::EditorBoxes leggiCaselle(const Ambftea& editor);
// The document's two records as the editor's boxes would make them, in their bytes: against
// those of the document as first shown, the close box tells what the person typed.
std::string comeCaselle(Program& program);

// Keeps in the document the records as the editor, just filled with a stored document, would
// write them with nothing typed.
void ricordaMostrata(Program& program);

// The shared library's view of the program's archives.
amb::invoices::InvoiceFiles archiviFatture(Program& program);

// Checks the editor, copies it into the document's records and stores them: a new document
// at the end of the archives (its rows file too when its rows were opened), a changed one in
// place with its rows file and, on request (asked before anything is written), its stock
// movements, under its change mark. Then the ledger question of a changed document. A check
// that fails or a write that fails keeps the editor open; a failed write is told naming its
// file, and nothing after it is done.
void salvafat(Program& program);

// Writes the open document's rows file under its link ("f" or "p"); false after telling the
// person which file could not be written.
bool scrivirighe(Program& program);

// Puts the rows file of the stored document back into the open document and the editor: the
// file under its link, else the older name (the link then becomes -1), else nothing (link 0);
// then the customer into the header window's boxes.
void leggedoc(Program& program);

// Deletes the stored document after "Sei proprio sicuro?" and the questions on its stock
// movements and journal entry, all asked before anything is written: on request annuls its
// entry, then marks it deleted with, on request, its stock movements cancelled
// (amb::invoices::eliminaFattura), then removes its rows file.
void cancfat(Program& program);

} // namespace ambfte
