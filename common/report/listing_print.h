#pragma once
// The printout of a list window's grid, on the printer or into the print description file
// for the PDF program. Every list window starts it the same way: the printer route asks
// "Iniziare la stampa?" first, the file route creates the print file anew with the format
// line of the printer's orientation; then the rows, then the end.
//
//     amb::report::ListingPrint job(app, install, settings, destination, "Stampa mastrini");
//     if (!job.started())
//         return;
//     job.setColumns(columns);
//     for (int r = 1; r < rows; ++r) {
//         ...settings.tabstampa[k].testo = grid cell...
//         job.row(titolo);
//     }
//     if (job.finish(titolo) && destination == amb::report::Destination::PrintFile)
//         ...start the PDF program on the print file...

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "common/report/report.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <limits>
#include <optional>
#include <span>
#include <string>

namespace forms {
class Application;
}

namespace amb::report {

// Where a listing goes; the stored values are the windows' own destination codes.
enum class Destination : int {
    Printer = 0,
    PrintFile = 1,
};

// One column of a listing: heading, width in column units, cell kind (`formato`) and whether
// the column keeps its texts inside its rules (`restringi` of tabstampa: a text too wide prints
// whole in a smaller font rather than cut, a numeric title is fitted within the rules).
struct ListingColumn
{
    const char* titolo;
    int larghezza;
    int formato;
    bool restringi = false;
};

class ListingPrint
{
public:
    // Settings whose header or global settings could not be read (printing::Settings::
    // illeggibile) are said naming the file and leave the job not started. Printer: asks
    // `question` (Yes/No, question icon, `questionTitle`); any
    // answer but Yes leaves the job not started. Print file: no question; creates the file
    // at printFilePath(install) with the format line of the application printer's
    // orientation; a file that cannot be created is shown naming it (showFileError) and
    // leaves the job not started. The print file route first takes the installation's print
    // file lock and holds it as long as the job lives, so that the PDF program started before
    // the job ends reads this printout alone; a lock not taken is said and leaves the job not
    // started. `fileOrientation` (1 portrait, 2 landscape), when given, is the print file's
    // sheet whatever the printer's set-up: a report too wide for a portrait page takes the
    // landscape one there, where no printer dialog offers it.
    ListingPrint(forms::Application& app, const vb::Installation& install,
                 printing::Settings& settings, Destination destination,
                 const std::string& questionTitle,
                 const std::string& question = "Iniziare la stampa?",
                 std::optional<int> fileOrientation = std::nullopt);
    ListingPrint(const ListingPrint&) = delete;
    ListingPrint& operator=(const ListingPrint&) = delete;

    bool started() const { return started_; }
    Destination destination() const { return destination_; }
    // 1 portrait, 2 landscape: the application printer's orientation when the job began, or
    // on the print file route the orientation the job was given.
    int orientamento() const { return orientamento_; }
    Report& report() { return report_; }
    // The rows placed on the current page (0 after a page end).
    int riga() const { return riga_; }

    // Fills `tabstampa`: entry 0 with the columns in use (all of them when `inUse` is
    // negative) and one-line titles, entries 1 to columns.size() with the columns. The
    // report's pages are numbered.
    void setColumns(std::span<const ListingColumn> columns, int inUse = -1);
    // Prints the current cells of `tabstampa` as one row on the job's route.
    void row(const std::string& titolo);
    // The rows a page of the job's route holds: on the printer those the row routine places
    // before it ends a page by itself (Report::righePagina), in the print file the layout's
    // fixed count.
    int righePagina();
    // Whether `lines` more rows, the row that closes the page with the carried totals among
    // them, go on the page being filled: always on a page without rows; otherwise while the
    // page keeps within the rows of its route and, in the print file, within `most` rows. The
    // room a group of rows needs is so known before it is written: the row routine never
    // ends a page inside it, nor before the closing row.
    bool roomFor(int lines, int most = std::numeric_limits<int>::max());
    // Prints the current cells on the last line of the page being filled and completes the
    // page: in the print file the page's last row; on the printer the line that
    // Report::calcolafondopagina gives, at most the first position past the rows the row
    // routine places; never above a row already printed.
    void rowAtFoot(const std::string& titolo);
    // The frame of the page being filled when it holds rows, and on the printer a new page;
    // the next row starts a page.
    void closePage(const std::string& titolo);
    // The last page's frame and the end of the document. True when the output is complete:
    // always on the printer route, on the file route when the file was written whole (else
    // the failure is shown naming the file).
    bool finish(const std::string& titolo);

private:
    forms::Application& app_;
    printing::Settings& settings_;
    Destination destination_;
    vb::Err err_;
    std::optional<PrintFileLock> lock_;
    std::string path_;
    PrintFile file_;
    Report report_;
    int orientamento_ = 1;
    int riga_ = 0;
    bool started_ = false;
};

} // namespace amb::report
