#pragma once
// What the report windows of the customer program share: the PDF folder of reports, the
// start of the PDF program on the print description file, and the opening of a stored PDF.

#include "platform/vb/installation.h"

#include <string>

namespace forms {
class Application;
}

namespace ambcli {

class Program;

// The folder where reports are saved as PDF: line 3 of entry 9 of the company's PDF settings
// `ambrelo.pdf` (84 lines), "C:" when it is empty or the file is short or missing. `first`
// and `second` receive lines 1 and 2 of the entry (empty on a short or missing file).
std::string reportPdfFolder(const vb::Installation& install, int company, std::string* first = {},
                            std::string* second = {});

// The complete PDF path: the folder trimmed, a "\" unless it ends with one, the file name.
std::string pdfPath(const std::string& folder, const std::string& fileName);

// Starts the PDF program on the print description file for `pdf` (no mail text, no
// recipient) and tells the user the outcome: the folder where `upperName` was made, named as
// the computer names it (the installation's folder for "C:"), or that the PDF program cannot
// be run.
void startPdfProgram(Program& program, const std::string& folder, const std::string& fileName,
                     const std::string& upperName);

// Opens a document's PDF copy with the desktop's application; a failure is told with the
// error number and its cause (title "ApriPDF").
void ApriPDF(Program& program, const std::string& percorsopdf);

} // namespace ambcli
