#pragma once
// The export kit: chosen fields of one of nine company archives (customers, suppliers,
// articles, chart of accounts, issued invoices, fiscal receipts, received invoices, warehouse
// movements, journal entries) written into a text file, comma-separated, fixed width or custom.
//
// Windows:
//   ambkexp  "Kit esportazione archivi": archive, file name, layout and fields to export.
// Files: the code tables `ambrelo.tab` read at start; at each export the counters and the
// archives it needs opened for reading, closed at its end; the export file written whole.

#include "common/program/skeleton.h"

#include <string>

namespace ambkexp {

class Ambkexp;

class Program : public amb::program::Skeleton<amb::program::NoFiles>
{
public:
    // `arguments`: the launch text after the program path (token and company).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Ambkexp& ambkexp() { return *ambkexp_; }

private:
    Ambkexp* ambkexp_ = nullptr;
};

} // namespace ambkexp
