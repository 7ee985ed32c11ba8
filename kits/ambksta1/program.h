#pragma once
// The statistics kit of the supplier turnover: the received invoices of the working company against
// a second company, month by month: the statistics frame fed its variant.

#include "kits/kitstat/program.h"

namespace ambksta1 {

class Program : public amb::kitstat::Program
{
public:
    // `arguments`: the launch text after the program path (token and company).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambksta1
