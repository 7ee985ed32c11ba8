#pragma once
// The daily takings program: the closing of a day, the takings subject to VAT by the issued VAT
// codes 1 to 8 and those not subject to VAT by the exemption codes 1 to 8, with the day's note,
// kept in the yearly takings files `amb<yyyy>.cor` and `amb<yyyy>.crr` that the VAT settlement
// and registers read.
//
// Windows:
//   ambcor   "Gestione corrispettivi": the day, its sixteen amounts and its note.

#include "common/program/skeleton.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambcor {

class Ambcor;

// The program holds no archive open: each day's files are opened for its reading and saving.
class Program : public amb::program::Skeleton<amb::program::NoFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Ambcor& ambcor() { return *ambcor_; }

private:
    Ambcor* ambcor_ = nullptr;
};

} // namespace ambcor
