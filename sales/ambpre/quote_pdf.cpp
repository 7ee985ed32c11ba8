/*
 * Turns a request for a PDF into the PDF program's command line, with folder, mail text and file
 * prefix chosen by document kind.
 */
#include "sales/ambpre/quote_pdf.h"

#include "common/layouts/document_kinds.h"
#include "common/report/document_pdf.h"
#include "common/report/document_tables.h"

namespace ambpre {

ComandoPdf comandopdf(const RichiestaPdf& r)
{
    const std::string cartella = amb::report::cartellaPdf(r.cartella);
    // Number 45 of kind 5 ends in "\bll45.pdf"; of kind 7, in "\prv45.pdf".
    return amb::report::rigaPdf(
        amb::report::testoMailPdf(r.codiceazienda, amb::layouts::emailFileName(r.tipodocumento)),
        cartella,
        cartella + (r.tipodocumento == amb::report::tipoDdt ? "\\bll" : "\\prv") +
            std::to_string(amb::report::numeroPdf(r.numero)) + ".pdf",
        r.postael, r.email, r.sfondo);
}

} // namespace ambpre
