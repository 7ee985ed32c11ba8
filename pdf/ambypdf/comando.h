#pragma once
// The command line of the older PDF program, the same text the PDF service program takes:
//
//   mail text path or "***", print file path, PDF path, recipient or "***"
//
// It is split at its first three commas and nothing is trimmed: everything after the third
// comma, further commas included, is the recipient. With fewer commas the splitting stops
// where they end and the rest is the recipient: three fields give an empty PDF path, no comma
// at all makes the whole line the recipient.

#include <string>
#include <string_view>

namespace ambypdf {

struct Comando
{
    std::string mailTextPath;  // field 1
    std::string printFilePath; // field 2
    std::string pdfPath;       // field 3, empty for the default PDF
    std::string recipient;     // field 4
};

Comando splitComando(std::string_view line);

// The recipient without its surrounding blanks is "***": no mail.
bool noMail(const std::string& recipient);

} // namespace ambypdf
