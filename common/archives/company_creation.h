#pragma once
// Creation of a new company: its folder and empty archives (`creaarchivi`), and the
// companies list line of the company window's creation modes.
//
//     auto code = amb::archives::createCompany(install, header, vb::today(install),
//                                              vb::TimeOfDay::systemNow());
//
// A code is free again once its company is deleted, but the deleted company's folder stays
// on disk. A new company on that code must not inherit the old files, so the old folder is
// first moved aside under a name that says it was deleted and when
// ("ambaz0.007-eliminata-20261218-153000").

#include "common/archives/companies.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace amb::archives {

struct CreatedFolder
{
    bool complete = false; // every file was written
    std::string setAside;  // where an earlier folder of the code was moved; empty if none
    vb::Err err;           // not complete: the last failure, naming its file
};

// The name an earlier folder of `code` is moved to.
std::string setAsideName(int code, const vb::Date& day, const vb::TimeOfDay& time);

// Makes the company folder of `code` with the files of a new company: `ambrelo.tot` (50 zero
// records), the takings files `ambYYYY.cor` and `ambYYYY.crr` of the year of `today` (372
// records of 104 bytes: 64 zero bytes and 40 blanks), `ambrelo.mas` (9999 records of 40
// blanks), `ambrelo.aut` (999 records of 170 bytes, texts blank and integers 0), the first
// content of `ambrelo.tab` and the header `ambrelo.int`. A folder already there is moved
// aside first; when that fails nothing is created and nullopt is returned.
std::optional<CreatedFolder> creaarchivi(const vb::Installation& install, int code,
                                         const CompanyHeader& header, const vb::Date& today,
                                         const vb::TimeOfDay& now);

// The creation modes of the company window. Without a complete companies list (the first
// company) the list is written anew with the company as 000 and "*" elsewhere; otherwise the
// company takes the lowest free code of the list as it stands, under its lock (cambiaelenco).
// Then the company in use is written and the folder made. Returns the new code, or nullopt
// when every code is taken or the list is there and cannot be read (nothing is written then)
// or the folder could not be made.
std::optional<int> createCompany(const vb::Installation& install, const CompanyHeader& header,
                                 const vb::Date& today, const vb::TimeOfDay& now);

} // namespace amb::archives
