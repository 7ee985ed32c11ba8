#pragma once
// The print of an F24 form: the values of the form's record as text records of the print
// description file, in millimetres from the top left of an A4 page, to be drawn by the PDF
// program over the background page of the chosen copy (which carries the model's frames and
// captions). The text is the same for every copy.
//
//     std::vector<amb::report::RecStampa> page = ambkf24::recordStampaF24(record);
//     if (!ambkf24::stampaf24(err, amb::report::printFilePath(install), record)) ...

#include "common/records/f24.h"
#include "common/report/print_file.h"
#include "platform/vb/error.h"

#include <string>
#include <vector>

namespace ambkf24 {

// The text records of the form, in print order: header and contributor, the six sections
// with their totals, the final balance and the payment date.
std::vector<amb::report::RecStampa> recordStampaF24(const amb::records::RecF24& record);

// An amount in cents right-aligned to end just left of `x`: one record per digit or minus
// sign, two millimetres a character and one the decimal comma; nothing for 0.
void importoStampa(std::vector<amb::report::RecStampa>& out, long long cents, int x, int y);

// Writes the print description file at `path`: the portrait format line, the records of the
// form and the end of the page. False, with the error recorded, when it could not be written
// whole.
[[nodiscard]] bool stampaf24(vb::Err& err, const std::string& path,
                             const amb::records::RecF24& record);

} // namespace ambkf24
