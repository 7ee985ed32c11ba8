#pragma once
// The register of the collections of the issued invoices "Registro incassi fatture emesse": the
// register window fed its side, and its detail by master.
//
//   ambstci      the main window
//   ambstcii     the detail window, made on first use
//   ambrelo.tot  counters: slot 7
//   ambrelo.cli, .src  the customers and their name index
//   ambrelo.fte, .f2e  the issued invoices
//   ambrelo.azi  the companies list: the second company

#include "common/reportprogram/collections_register.h"

#include <string>

namespace ambstci {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::SideProgram<amb::reportprogram::RegisterWindow,
                                                       amb::reportprogram::RegisterSide>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::RegisterWindow& ambstci() { return window(); }
    amb::reportprogram::RegisterDetailWindow& ambstcii();

private:
    amb::reportprogram::RegisterDetailWindow* detail_ = nullptr;
};

} // namespace ambstci
