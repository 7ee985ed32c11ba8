// The print library's table: the print dialog, the printer's description and the printing of
// a finished job, all that the host needs of Qt's print support.

#include "platform/qt/print/print_job.h"
#include "platform/qt/print_module.h"
#include "platform/qt/qt_convert.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <algorithm>

namespace qthost {

namespace {

// Works on a temporary QPrinter: `current` is loaded into it, the dialog edits it, and the
// accepted choices are read back from it. Cancelling gives nullopt.
std::optional<forms::PrinterSetup> printerDialog(const forms::PrinterSetup& current,
                                                 QWidget* parent,
                                                 const std::function<int(QDialog&)>& exec)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!current.deviceName.empty())
        printer.setPrinterName(qstr(current.deviceName));
    printer.setPageOrientation(current.orientation == forms::Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setCopyCount(std::max(1, current.copies));
    // A first page of 0 means no range, as it does in QPrinter, so the range is then left unset.
    if (current.fromPage > 0)
        printer.setFromTo(current.fromPage, current.toPage);
    QPrintDialog dialog(&printer, parent);
    if (exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Starts as a copy, so that fields not read back below keep their values.
    forms::PrinterSetup setup = current;
    setup.deviceName = utf8(printer.printerName());
    setup.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                            ? forms::Orientation::Landscape
                            : forms::Orientation::Portrait;
    setup.copies = printer.copyCount();
    setup.fromPage = printer.fromPage();
    setup.toPage = printer.toPage();
    return setup;
}

// Overwrites only what it finds out: without a default printer the name and sheet in `info` stay
// as they came, and an invalid page size leaves the sheet alone.
void printerInfo(forms::PrinterInfo& info)
{
    const QPrinterInfo device = QPrinterInfo::defaultPrinter();
    if (!device.isNull()) {
        info.deviceName = utf8(device.printerName());
        const QPageSize size = device.defaultPageSize();
        if (size.isValid()) {
            const QSizeF points = size.size(QPageSize::Point);
            // A point is 20 twips, and adding 0.5 rounds to the nearest: 612 x 792 points give
            // 12240 x 15840.
            info.paperWidth = static_cast<int>(points.width() * 20 + 0.5);
            info.paperHeight = static_cast<int>(points.height() * 20 + 0.5);
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    // An inch is 1440 twips, so at 1200 dots per inch one dot is 1.2 twips.
    if (printer.resolution() > 0)
        info.twipsPerPixel = 1440.0 / printer.resolution();
}

// Why the print server's queue `name` (the default one when empty) cannot take a job, or
// empty when it can. Qt hands the finished job to the server without looking at its answer,
// so a queue that refuses jobs is asked before printing.
QString queueRefusal(const std::string& name)
{
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
    // A queue that is not found gives no refusal: printing goes on and its own result decides.
    if (!dest)
        return {};
    QString refusal;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting && QByteArray(accepting) == "false")
        refusal = QStringLiteral("la stampante «%1» non accetta lavori")
                      .arg(QString::fromUtf8(dest->name));
    // `accepting` and the queue's name point into `dest`, so it is freed only after the message
    // has its own copy.
    cupsFreeDests(1, dest);
    return refusal;
}

// A PDF path wins over the printer named in the job and skips the printer and queue checks.
// `refuse` returns false, so after `||` it stores the cause on failure and leaves the result
// false.
bool print(const forms::PrintJob& job, const QString& pdfPath, QString* cause)
{
    const auto refuse = [cause](const QString& why) {
        if (cause)
            *cause = why;
        return false;
    };
    if (!pdfPath.isEmpty())
        return printJobToPdf(job, pdfPath) ||
               refuse(QStringLiteral("il file %1 non può essere scritto").arg(pdfPath));
    QPrinter printer(QPrinter::HighResolution);
    if (!job.setup.deviceName.empty())
        printer.setPrinterName(qstr(job.setup.deviceName));
    if (job.setup.fromPage > 0)
        printer.setFromTo(job.setup.fromPage, job.setup.toPage);
    if (!printer.isValid())
        return refuse(QStringLiteral("la stampante non è disponibile"));
    // Asks about the name QPrinter holds, so a job that names no device is checked too.
    const QString refusal = queueRefusal(utf8(printer.printerName()));
    if (!refusal.isEmpty())
        return refuse(refusal);
    return printJob(job, printer) || refuse(QStringLiteral("la stampante non è disponibile"));
}

} // namespace

} // namespace qthost

// openPrintModule() looks this function up by its plain name: C linkage keeps it unmangled and
// default visibility keeps it exported.
extern "C" __attribute__((visibility("default"))) const qthost::PrintModule* ambPrintModule()
{
    // Filled by position, in the order of PrintModule's members. The size is the one this library
    // was compiled with.
    static const qthost::PrintModule module{sizeof(qthost::PrintModule), qthost::printerDialog,
                                            qthost::printerInfo, qthost::print};
    return &module;
}
