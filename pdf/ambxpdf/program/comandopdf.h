#pragma once
// The argument text of the PDF service program: up to five fields separated by commas.
//
//   e-mail text path, print file path, PDF path, recipient or "***"[, background PDF path]
//
// Field 1 is kept as written; the others lose their surrounding blanks. Field 5 takes the
// whole rest of the line, commas included. Every caller writes at least three commas; a
// text with fewer is marked incomplete and the program refuses it.

#include <string>
#include <string_view>

namespace ambxpdf {

struct ComandoPdf
{
    std::string emailTextPath;  // field 1, or "***" for no e-mail text
    std::string printFilePath;  // field 2
    std::string pdfPath;        // field 3, empty for the default PDF
    std::string recipient;      // field 4, "***" for no mailing
    std::string backgroundPath; // field 5, empty for no background page
    bool complete = false;      // the first three commas were found
};

ComandoPdf splitComandoPdf(std::string_view text);

} // namespace ambxpdf
