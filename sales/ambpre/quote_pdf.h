#pragma once
// The command line that hands a printed quote or DDT to the PDF program: the document kind's
// mail text, the print file, "\prv" (a DDT: "\bll") + number + ".pdf" in the kind's PDF
// folder, the recipient ("***" when the document is not mailed) and the kind's background PDF
// when there is one.

#include "common/report/document_pdf.h"

#include <string>

namespace ambpre {

struct RichiestaPdf
{
    int codiceazienda = 0;
    std::string numero;   // the number box as typed: its leading number is taken
    bool postael = false; // mail to the customer asked
    std::string email;    // the customer's e-mail address
    std::string cartella; // the quotes' PDF folder ("C:" when empty)
    std::string sfondo;   // the quotes' background PDF, optional
    int tipodocumento = 7; // 7 quote, 5 DDT
};

// The PDF program's command line, its refusal, the PDF path and the notice of a mail that
// cannot go.
using ComandoPdf = amb::report::RigaPdf;

// Refused when the folder, the recipient or the background holds a comma, which would shift
// the fields the PDF program splits at its commas.
ComandoPdf comandopdf(const RichiestaPdf& r);

} // namespace ambpre
