#pragma once
// The one way the company windows change the companies list `ambrelo.azi`: this work's lines
// put over the list as it stands at the write, under the list's lock, and the main window's
// companies given the list written.

#include "common/archives/companies.h"
#include "shell/tables/main_window.h"

#include <functional>

namespace amb::company {

// archives::cambiaelenco on the installation's list; the main window's companies then hold the
// list as read and changed (Written) or as read (Refused). Failed: said naming the list.
archives::ListChange
cambiaelencoaziende(tables::MainWindow& main,
                    const std::function<bool(archives::CompaniesList& list, bool whole)>& change);

// Frees `code` in the list when it still holds `line`, this work's own: a work that took a
// code and could not go on gives it back, never one another program has taken since.
archives::ListChange liberacodice(tables::MainWindow& main, int code, const std::string& line);

} // namespace amb::company
