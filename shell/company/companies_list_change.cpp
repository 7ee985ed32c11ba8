/*
 * Both functions go through one archives::cambiaelenco call; liberacodice only supplies the
 * callback that decides, and cambiaelencoaziende then copies the resulting list into the main
 * window.
 */
#include "shell/company/companies_list_change.h"

#include "platform/forms/file_error.h"
#include "platform/vb/error.h"

namespace amb::company {

archives::ListChange
cambiaelencoaziende(tables::MainWindow& main,
                    const std::function<bool(archives::CompaniesList& list, bool whole)>& change)
{
    const std::string path = main.install().programFile("ambrelo.azi");
    vb::Err err;
    archives::CompaniesList list;
    const archives::ListChange done = archives::cambiaelenco(err, path, list, change);
    if (done == archives::ListChange::Failed) {
        forms::showFileError(main.app(), err, path);
        return done;
    }
    // Refused gets here as well as Written, so a callback returning false still refreshes the
    // window's lines; after Failed they stay as they were.
    for (int c = 0; c < archives::CompaniesList::companies; ++c)
        main.elencoaziende()[static_cast<size_t>(c)] = list.line(c);
    return done;
}

archives::ListChange liberacodice(tables::MainWindow& main, int code, const std::string& line)
{
    return cambiaelencoaziende(main, [&](archives::CompaniesList& list, bool) {
        // Compared with the list handed to the callback, since the main window's lines may be out
        // of date.
        if (list.line(code) != line)
            return false;
        list.setLine(code, archives::CompaniesList::freeLine);
        return true;
    });
}

} // namespace amb::company
