#pragma once
// The PDF hand-off of the invoice just issued and printed (`creapdfemf`): on the user's yes,
// the PDF program is run, and waited for under the print file's lock, on the print description
// file with the
// company's e-mail text, the PDF path in the issued invoices' PDF folder, the customer's
// address when the document is to be mailed and the background PDF of issued invoices.

#include "common/report/document_pdf.h"

namespace ambemf {

class Program;

// What the hand-off of the document under composition asks of the PDF program: number of the
// finalisation window, `postael` of the composition window, the customer's address, the PDF
// folder and background of issued invoices.
amb::report::RichiestaPdf richiestapdfemf(Program& program);

// Asks, builds the command line and runs the PDF program; a refused field or a program that
// cannot be started is told. When the PDF program wrote the PDF, its path is stored with the
// document (registrapdfemf).
void creapdfemf(Program& program);

// The saved document's PDF path put into its second record, read again under its lock with only
// the path changed; a file that cannot be read or written is said naming it.
void registrapdfemf(Program& program);

// The composition window's mail box ticked for a customer without an e-mail address: said
// (never for an electronic invoice, whose box is unticked at once).
void avvisapostaemf(Program& program);

} // namespace ambemf
