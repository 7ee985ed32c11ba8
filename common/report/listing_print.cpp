/*
 * Drives one listing from its start to its last page, sending each step to the printer or the
 * print file according to destination_. The constructor makes the checks that can refuse the job,
 * and the printing methods do nothing unless it set started_. Cell texts travel through
 * settings_.tabstampa, which the caller refills before each row, while riga_ holds the place
 * reached on the current page and decides whether there is a page to close.
 */
#include "common/report/listing_print.h"

#include "common/report/unread_settings.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/printer.h"

#include <algorithm>

namespace amb::report {

// err_ must stay declared before file_, which is built on it, and lock_ before file_ too, so that
// the file object is destroyed before the lock.
ListingPrint::ListingPrint(forms::Application& app, const vb::Installation& install,
                           printing::Settings& settings, Destination destination,
                           const std::string& questionTitle, const std::string& question,
                           std::optional<int> fileOrientation)
    : app_(app), settings_(settings), destination_(destination), file_(err_), report_(settings)
{
    // Nothing is printed over a heading or currency settings that could not be read.
    if (!impostazioniLette(app_, settings_))
        return;
    if (destination_ == Destination::Printer &&
        app_.msgBox(question, forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                    questionTitle) != forms::MsgResult::Yes)
        return;
    orientamento_ = app_.printer().orientation() == forms::Orientation::Portrait ? 1 : 2;
    if (destination_ == Destination::PrintFile && fileOrientation)
        orientamento_ = *fileOrientation == 2 ? 2 : 1;
    path_ = printFilePath(install);
    // The lock comes before open, which creates the file anew and would otherwise replace a
    // printout another program is still using.
    if (destination_ == Destination::PrintFile && !prendiFileStampa(app_, lock_.emplace(install)))
        return;
    if (destination_ == Destination::PrintFile && !file_.open(path_, orientamento_)) {
        forms::showFileError(app_, err_, path_);
        return;
    }
    report_.contapagine = -1;
    started_ = true;
}

void ListingPrint::setColumns(std::span<const ListingColumn> columns, int inUse)
{
    auto& tab = settings_.tabstampa;
    tab[0].ncolonne = static_cast<int16_t>(inUse < 0 ? static_cast<int>(columns.size()) : inUse);
    tab[0].tipotitoli = 1;
    // Column k goes into entry k + 1, since entry 0 describes the whole table; columns beyond the
    // end of tab are not copied.
    for (size_t k = 0; k < columns.size() && k + 1 < tab.size(); ++k) {
        tab[k + 1].titolo = columns[k].titolo;
        tab[k + 1].larghezza = static_cast<int16_t>(columns[k].larghezza);
        tab[k + 1].formato = static_cast<int16_t>(columns[k].formato);
        tab[k + 1].restringi = columns[k].restringi ? 1 : 0;
    }
}

void ListingPrint::row(const std::string& titolo)
{
    if (!started_)
        return;
    if (destination_ == Destination::Printer)
        report_.stamparigo(app_.printer(), riga_, titolo);
    else
        report_.stamparigopdf(file_, riga_, titolo, orientamento_);
}

int ListingPrint::righePagina()
{
    return destination_ == Destination::Printer ? report_.righePagina(app_.printer())
                                                : report_.righePaginaPdf(orientamento_);
}

bool ListingPrint::roomFor(int lines, int most)
{
    if (!started_ || riga_ <= 0)
        return true;
    const int page = righePagina();
    // With 40 rows placed and 43 to a page, 3 more fit and 4 do not; a most of 42 refuses the 3 as
    // well, but only in the print file.
    return riga_ + lines <= (destination_ == Destination::Printer ? page : std::min(most, page));
}

void ListingPrint::rowAtFoot(const std::string& titolo)
{
    if (!started_)
        return;
    const int page = righePagina();
    int foot = page - 1;
    if (destination_ == Destination::Printer) {
        // The row routine ends the page after this line by itself, having no room below it.
        const int line = report_.calcolafondopagina(app_.printer());
        if (line > 0)
            foot = std::min(line, page);
    }
    // Moves down to the foot but never back up over printed rows. If row then ends the page by
    // itself, riga_ is 0 and closePage does nothing, so no second frame or extra page follows.
    riga_ = std::max(riga_, foot);
    row(titolo);
    closePage(titolo);
}

void ListingPrint::closePage(const std::string& titolo)
{
    if (!started_ || riga_ <= 0)
        return;
    if (destination_ == Destination::Printer) {
        riga_ = report_.cornicepagina(app_.printer(), riga_, titolo);
        app_.printer().newPage();
    } else {
        riga_ = report_.cornicepaginapdf(file_, riga_, titolo, orientamento_);
    }
}

bool ListingPrint::finish(const std::string& titolo)
{
    if (!started_)
        return false;
    if (destination_ == Destination::Printer) {
        report_.chiudistampa(app_.printer(), riga_, titolo);
        return true;
    }
    if (report_.chiudistampapdf(file_, riga_, titolo, orientamento_))
        return true;
    return forms::showFileError(app_, err_, path_);
}

} // namespace amb::report
