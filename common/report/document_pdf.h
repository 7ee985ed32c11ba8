#pragma once
// The PDF hand-off of an invoice or fee note just printed, from the issued-invoice editor and
// from invoice issuing: the PDF path of the document in its kind's PDF folder and the command
// line of the PDF program, which reads the print file, writes the PDF and mails it to the
// recipient field ("***" asks for no mail).
//
//     ConsegnaPdf c = preparapdf(richiesta, exists);
//     if (!c.messaggio.empty()) ...tell the user, start nothing...
//     eseguipdf(app, install, program.runProgram, c.riga);

#include "common/report/pdf_output.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace forms {
class Application;
}
namespace vb {
class Installation;
}

namespace amb::report {

struct RichiestaPdf
{
    int codazienda = 0;
    bool parcella = false;   // fee note: "par" names and the fee-note mail text
    std::string numero;      // the number box as typed
    bool postael = false;    // mail to the customer asked
    std::string email;       // the customer's e-mail
    std::string cartella;    // PDF folder of the kind ("" gives "C:")
    std::string sfondo;      // background PDF of the kind, optional
    std::string proprio;     // the PDF path stored with this document, if any
    // A customer order (kind 6): "orc" names and the order mail text; the path is not stored
    // with the order, so any length goes.
    bool ordine = false;
    // A supplier order (kind 10): "orf" names and the supplier order mail text, as `ordine`
    // otherwise.
    bool ordineFornitore = false;
    // A fiscal receipt (PDF entry 2): "ric" names and the receipt mail text; the path is not
    // stored with the receipt, so any length goes.
    bool ricevuta = false;
    // A proforma fee note: always "\proforma.pdf" in its folder, with the proforma mail text;
    // it is stored with no document, so no other document's PDF is its own.
    bool proforma = false;
};

// The pieces every document's PDF hand-off shares.
// The company's mail text file as the PDF program reads it: "\ambwin\ambwin\ambaz0.NNN\<file>".
std::string testoMailPdf(int codazienda, const std::string& fileName);
// The PDF folder of the settings, trimmed; "C:" when empty.
std::string cartellaPdf(const std::string& setting);
// The whole part of the document number's leading number, for the file name; 0 when it is not
// a finite number a whole number can hold.
long numeroPdf(const std::string& numero);
// The command line for `percorso` once it is known: the recipient (the e-mail when `postael`,
// else "***"), the refusal of a folder, recipient (the customer's, or the supplier's when
// `fornitore`) or background holding a comma (then `riga` stays empty), else the line; and
// the notice of a mail asked for a recipient without an address (postaSenzaIndirizzo).
struct RigaPdf
{
    std::string riga;      // the PDF program's command line
    std::string messaggio; // non-empty: refused, with the reason to show
    std::string percorso;  // the PDF path
    std::string avviso;    // non-empty: said before the line runs, which runs all the same
};
// What preparapdf gives: the same path, line, refusal and notice.
using ConsegnaPdf = RigaPdf;
RigaPdf rigaPdf(const std::string& testoMail, const std::string& cartella,
                const std::string& percorso, bool postael, const std::string& email,
                const std::string& sfondo, bool fornitore = false);

// What a document's ticked mail box says when its recipient (the customer, the supplier when
// `fornitore`) has no e-mail address: the PDF is made and no mail goes. Empty when the box is
// not ticked or there is an address.
std::string postaSenzaIndirizzo(bool postael, const std::string& email, bool fornitore = false);

// Whether the mail box of a document's PDF hand-off starts ticked: the customer takes its
// documents by mail (its mark `marcaCliente` is "1") and the PDF settings of the document's
// kind mail them (their e-mail line `lineaPosta` is a number other than 0).
bool postaelIniziale(const std::string& marcaCliente, const std::string& lineaPosta);

// The longest PDF path a document can keep.
inline constexpr std::size_t percorsoPdfMassimo = 60;

// The message that refuses a PDF path longer than a document can keep; empty when it fits.
std::string percorsoPdfTroppoLungo(const std::string& percorso);

// The PDF path a file chosen in the file dialog gives: trimmed, without its drive letter;
// none (nothing changes) when the name holds no "PDF" in any case or holds a "*" (the
// dialog's own pattern, left when it was cancelled).
std::optional<std::string> pdfscelto(std::string_view fileName);

// Builds the path and the command line. A path taken by another document's PDF (`exists`
// says a path is there and it is not `proprio`) gets "-2", "-3"... before ".pdf". Refused
// when the path is longer than a document can keep or a field holds a comma, which would
// split it for the PDF program.
ConsegnaPdf preparapdf(const RichiestaPdf& r,
                       const std::function<bool(const std::string& path)>& exists);
// The same over the files of `install`: a path is there when any entry stands at it, looked at
// as the file layer reaches it (a link counted, never followed).
ConsegnaPdf preparapdf(const RichiestaPdf& r, const vb::Installation& install);

// The whole hand-off of a document just printed: preparapdf over the files of `install`, a
// refusal said (exclamation icon), else the PDF program run by `run` and waited for under the
// print file's lock, with its notice and where the PDF was written said (eseguipdf). False
// when it did not run.
bool consegnapdf(forms::Application& app, const vb::Installation& install, const ProgramRun& run,
                 const RichiestaPdf& r);

} // namespace amb::report
