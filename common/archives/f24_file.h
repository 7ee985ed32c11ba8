#pragma once
// An F24 data file (`ff24\*.f24` of a company folder, and the settlement's hand-over
// `ff24\$$iva-*.f24`): one F24 form, record 1 of length 4593. Read and written here.
//
//     amb::records::RecF24 form;
//     if (amb::archives::leggiF24(err, path, form) == amb::archives::LetturaF24::Letto) ...

#include "common/records/f24.h"
#include "platform/vb/error.h"

#include <string>

namespace amb::archives {

enum class LetturaF24 {
    Letto,       // the record read; a short file reads as NUL past its end
    Mancante,    // no such file (FileNotFound recorded)
    Illeggibile, // the file is there but cannot be read (the error recorded)
};

// Record 1 of the file at `path` into `record` (left as it was unless Letto).
LetturaF24 leggiF24(vb::Err& err, const std::string& path, records::RecF24& record);

// Writes the form as the whole file (a work copy renamed in): a failed write leaves the old
// file as it was. False with the error recorded.
[[nodiscard]] bool scriviF24(vb::Err& err, const std::string& path, const records::RecF24& record);

} // namespace amb::archives
