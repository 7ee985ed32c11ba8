#pragma once
// The bank receipts program: this version issues no bank receipts, and its window says so.

#include "common/program/notice_program.h"

namespace ambemb {

class Program : public amb::program::NoticeProgram
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambemb
