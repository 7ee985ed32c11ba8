#pragma once
// The command line that hands a printed quote or DDT to the PDF program: the document kind's
// mail text, the print file, "\prv" (a DDT: "\bll") + number + ".pdf" in the kind's PDF
// folder, the recipient ("***" when the document is not mailed) and the kind's background PDF
// when there is one.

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

struct ComandoPdf
{
    std::string riga;      // the PDF program's command line
    std::string messaggio; // non-empty: refused, with the reason to show
};

// Refused when the folder, the recipient or the background holds a comma, which would shift
// the fields the PDF program splits at its commas.
ComandoPdf comandopdf(const RichiestaPdf& r);

} // namespace ambpre
