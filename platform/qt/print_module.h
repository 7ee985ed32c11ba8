#pragma once
// The host's printing lives in a library of its own, opened at the first print: Qt's print
// support would cost every program about a millisecond at start, and most of them never print.

#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace qthost {

struct PrintModule
{
    // Guards against a library left from another build: both sides must agree on the table.
    std::size_t size = sizeof(PrintModule);
    // The system's print dialog over `current`; `exec` runs it modal and gives its result.
    std::optional<forms::PrinterSetup> (*printerDialog)(const forms::PrinterSetup& current,
                                                        QWidget* parent,
                                                        const std::function<int(QDialog&)>& exec);
    // The default printer's name, sheet and resolution, over what `info` holds.
    void (*printerInfo)(forms::PrinterInfo& info);
    // Prints the job on the printer it names, or into the PDF file `pdfPath` when that is
    // not empty; false when the printer or the file could not take it, with the cause in
    // `cause` when one is given.
    bool (*printJob)(const forms::PrintJob& job, const QString& pdfPath, QString* cause);
};

// The print library, opened on first use from the programs' folder. Null when it cannot be
// opened, with the reason in `error`.
const PrintModule* printModule(std::string& error);

// Opens the first of `places` that is the print library; null with the reason in `error`
// when none is.
const PrintModule* openPrintModule(const QStringList& places, std::string& error);

} // namespace qthost

// The library's one entry point.
extern "C" const qthost::PrintModule* ambPrintModule();
