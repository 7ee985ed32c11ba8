#pragma once
// The working date: the date every program of an installation takes for today.
//
//     vb::Date d = vb::today(install);          // the working date, or the system date
//     if (!vb::setWorkingDate(err, install, d)) ...  // the main program's date box
//     if (!vb::clearWorkingDate(err, install)) ...   // back to the system date
//
// The main program's date box sets it; the computer's clock is never changed. It is kept in
// the program folder in a one-line text file of our own, "ambrelo.dtw", as "dd/mm/yyyy".

#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace vb {

// The installation's working date when one is set and valid, else the system date.
Date today(const Installation& install);
// Sets the working date; an empty date clears it.
[[nodiscard]] bool setWorkingDate(Err& err, const Installation& install, const Date& date);
[[nodiscard]] bool clearWorkingDate(Err& err, const Installation& install);
// The file that holds it.
std::string workingDateFile(const Installation& install);

} // namespace vb
