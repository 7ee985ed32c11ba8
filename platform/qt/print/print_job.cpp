/*
 * Replays a finished job on a QPrinter: page setup and copy count are set first, then one
 * PagePainter spans the whole document and each recorded operation goes to the painter method that
 * draws it. The PDF entry point only prepares its printer and takes the same path, where the
 * output format decides how copies are made.
 */
#include "platform/qt/print/print_job.h"

#include "platform/forms/printer.h"
#include "platform/qt/print/page_painter.h"
#include "platform/qt/qt_convert.h"

#include <QPrinter>

#include <type_traits>

namespace qthost {

namespace {

// The members are filled by position, so the order must stay that of PrintFont: two swapped
// booleans would still compile.
PrintFont printFont(const forms::Font& font)
{
    return PrintFont{qstr(font.name), font.size,      font.bold,
                     font.italic,     font.underline, font.strikethrough};
}

void paint(PagePainter& painter, const forms::PrintOp& op)
{
    std::visit(
        [&painter](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, forms::TextOp>) {
                painter.text(o.x, o.y, qstr(o.text), printFont(o.font), qcolor(o.color));
            } else if constexpr (std::is_same_v<T, forms::LineOp>) {
                painter.line(o.x1, o.y1, o.x2, o.y2, qcolor(o.color), o.width);
            } else if constexpr (std::is_same_v<T, forms::BoxOp>) {
                painter.box(o.x1, o.y1, o.x2, o.y2, qcolor(o.color), o.width, o.filled,
                            qcolor(o.fillColor));
            } else {
                // Takes the place of missing picture bytes, so no null pointer is followed. The
                // result of picture() is not looked at, and the page goes on either way.
                static const std::string none;
                painter.picture(
                    o.picture.bytes ? *o.picture.bytes : none, o.x, o.y, o.width, o.height,
                    o.transparent ? std::optional<unsigned>(static_cast<unsigned>(*o.transparent))
                                  : std::nullopt);
            }
        },
        op);
}

} // namespace

bool printJob(const forms::PrintJob& job, QPrinter& printer)
{
    PageSetup setup;
    // A size of zero or less keeps the A4 default.
    setup.width = job.pageWidth > 0 ? job.pageWidth : setup.width;
    setup.height = job.pageHeight > 0 ? job.pageHeight : setup.height;
    setup.landscape = job.setup.orientation == forms::Orientation::Landscape;
    applyPageSetup(printer, setup);
    const int copies = job.setup.copies > 0 ? job.setup.copies : 1;
    // A printer's queue may leave the copies to a device that makes one file of each job, as
    // a PDF queue does: the copies are drawn into the job, one whole document after another.
    const bool drawnCopies = printer.outputFormat() == QPrinter::NativeFormat;
    // With 3 copies of a 2-page job, a native printer is told 1 copy and gets 6 pages, in the
    // order 1, 2, 1, 2, 1, 2; PDF output is told 3 and the 2 pages are drawn once.
    printer.setCopyCount(drawnCopies ? 1 : copies);
    PagePainter painter(printer);
    if (!painter.isActive())
        return false;
    // Starting the painter already opened a page, so newPage() is skipped once for the whole job,
    // not once per copy.
    bool first = true;
    for (int copy = 0; copy < (drawnCopies ? copies : 1); ++copy) {
        for (const forms::PrintPage& page : job.pages) {
            if (!first && !painter.newPage())
                return false;
            first = false;
            for (const forms::PrintOp& op : page.ops)
                paint(painter, op);
        }
    }
    return painter.end();
}

bool printJobToPdf(const forms::PrintJob& job, const QString& pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return printJob(job, printer);
}

} // namespace qthost
