#pragma once
// The files of the documents a restore undid: their PDF copies and the XML files of their
// electronic invoices. A restore brings the counters back to the copy's last numbers, and the
// next documents take again the numbers of the documents it undid: a PDF or XML file left under
// such a number would be taken for the next document's (the list of invoices would offer the
// old invoice 8's PDF as the copy of the new invoice 8). So the restore moves them into a folder
// of the copy of the company it made aside first, and its end message says where.
//
// Undone are the numbers after the last number of a register that the restored counters hold,
// up to the last number the counters held before the restore (those of the copy made aside):
// issued invoices and fee notes (slot 7, and slot 5 for electronic invoices numbered apart),
// receipts (8), DDT (12), customer and supplier orders (14, 15), quotes (17); the received
// invoices are those after the restored count of slot 10, named by their protocols. Their files are
// looked for where the company's settings before the restore had them written, under the names
// they were written with: the PDF folder of each kind of document (`ambrelo.pdf`; a kind without
// one is passed over, as the annual reset passes it over) and the XML folder of the
// electronic-invoice settings (`ambrelo.fpa`): "ftr8.pdf", "bll6.pdf", "IT01234567890_9.xml", and
// the XML file of each issued invoice undone under the name its number gives it, whatever the
// number holds ("IT01234567890_9-A.xml" of invoice "9/A").
// Those settings lie in the shared folder: a folder they name is used only when it lies below the
// installation's root, and it is opened from the root one name at a time, a link refused at
// each (a link anywhere on the way, to a folder of the person who restores, would have the
// person's files of such names moved into the share); any other is named in the end message and
// nothing of it is moved. Only ordinary files are moved, each by its folder's descriptor.
//
// The rows files ("f" or "p" and the link) of the issued invoices the restore undid (the records
// of `ambrelo.fte` after the restored count of slot 7, as the copy made aside holds them) go aside
// too, from the company folder, unless the restore itself brought a file of that name.
//
// The end message names what the restore undid: the documents of each register numbered after the
// copy, the journal entries after the copy's count of slot 13, and the issued and received
// invoices it keeps whose journal entry was among those (the copy was taken before the invoice
// was posted) and that no entry of the restored journal records: the person is told how to post
// them again, each in its program. An
// invoice whose entry of the copy the restored journal holds in force is not among them (posted
// again its income and VAT would count twice); a journal or archive that cannot be read while
// they are looked for is said, and no invoice is named as if it had lost its entry.

#include "platform/vb/installation.h"

#include <string>
#include <vector>

namespace amb::company {

struct UndoneFiles
{
    std::string folder;                // where they were moved; "" when none was
    std::vector<std::string> moved;    // their names
    std::vector<std::string> notMoved; // "path: cause", for what could not be looked at or moved
    // What the restore undid, one text a register: "Fatture n. 9, 10, 11", "DDT n. 6".
    std::vector<std::string> documents;
    std::vector<long> entries;         // the journal entries undone
    std::vector<std::string> unposted; // the numbers of the kept invoices whose entry went
    // The protocols of the kept received invoices whose entry went.
    std::vector<std::string> unpostedReceived;
    // "path (cause)" of the file that could not be read while the kept invoices' entries were
    // looked for: which of them lost their entry is not known. Empty when all was read.
    std::string entriesUnread;
};

// Moves the files of the documents that the restore of company `code` undid into the folder
// "documenti-annullati" of `aside`, the copy of the company made before the restore (the folder
// made when the first file comes, never through a link in its place), and says what was undone.
// `brought`: the names the restore copied into the company folder. A file is moved whole or stays
// where it was.
UndoneFiles setUndoneFilesAside(const vb::Installation& install, int code, const std::string& aside,
                                const std::vector<std::string>& brought);

// The lines of the restore's end message about them: "" when nothing was undone, moved or failed.
std::string undoneFilesNote(const UndoneFiles& files);

// The restore's question for the copy whose counters file (or diskette image) is `copyFile`:
// the copy named by the date and time that file was last written (local time), which the copy
// wrote when it was made, and the documents registered after it that the restore undoes. A file
// that is not there, or not an ordinary file, gives a copy of date not known.
std::string restoreQuestion(const std::string& copyFile);

} // namespace amb::company
