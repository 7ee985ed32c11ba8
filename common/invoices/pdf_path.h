#pragma once
// The PDF path of an issued invoice, stored in its second record once the PDF is made: the list
// of issued invoices and the editor offer the PDF of an invoice whose second record names one.
//
//     if (!amb::invoices::registraPercorsoPdf(f2e, numreg, "\\ambwin\\pdf\\ftr12.pdf"))
//         forms::showFileError(app, f2e.file().err(), f2e.path());

#include "common/records/invoice.h"
#include "platform/vb/archive.h"

#include <string>

namespace amb::invoices {

// A PDF's path as the second record keeps it: without its drive ("D:\pdf\ftr12.pdf" is kept as
// "\pdf\ftr12.pdf", on the installation's drive), cut to its 60 characters.
std::string percorsoPdfArchiviato(std::string path);

// Puts `path` (cut to its 60 characters) as the PDF path of second record `numreg`, read again
// under its lock with only the path changed: what another program changed there meanwhile stays.
// False, with the failure in the archive's Err, when it cannot be read or written.
[[nodiscard]] bool registraPercorsoPdf(vb::Archive<records::RecFattura2>& f2e, long numreg,
                                       const std::string& path);

} // namespace amb::invoices
