#pragma once
// The counter sales program: this version carries no counter sales, and its window says so.

#include "common/program/notice_program.h"

namespace ambrca {

class Program : public amb::program::NoticeProgram
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambrca
