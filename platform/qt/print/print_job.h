#pragma once
// Printing a finished document of the form model's printer.

#include <QString>

class QPrinter;

namespace forms {
struct PrintJob;
}

namespace qthost {

// Sets up `printer` for the job's page size, orientation and copies and draws every page.
// Returns false when the printer (or the PDF file) could not be started or refused a page.
bool printJob(const forms::PrintJob& job, QPrinter& printer);

// Prints the job into a PDF file.
bool printJobToPdf(const forms::PrintJob& job, const QString& pdfPath);

} // namespace qthost
