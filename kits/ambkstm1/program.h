#pragma once
// The statistics kit of the warehouse sales: the quantities and values issued to customers, against
// a second company, month by month: the statistics frame fed its variant.

#include "kits/kitstat/program.h"

namespace ambkstm1 {

class Program : public amb::kitstat::Program
{
public:
    // `arguments`: the launch text after the program path (token and company).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambkstm1
