#pragma once
// The register of the payments of the received invoices "Registro pagamenti fatture ricevute": the
// register window fed its side, and its detail by master.
//
//   ambstfi      the main window
//   ambstcii     the detail window, made on first use
//   ambrelo.tot  counters: slot 10
//   ambrelo.for, .srf  the suppliers and their name index
//   ambrelo.ftr, .f2r  the received invoices
//   ambrelo.azi  the companies list: the second company

#include "common/reportprogram/collections_register.h"

#include <string>

namespace ambstfi {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::SideProgram<amb::reportprogram::RegisterWindow,
                                                       amb::reportprogram::RegisterSide>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::RegisterWindow& ambstfi() { return window(); }
    amb::reportprogram::RegisterDetailWindow& ambstcii();

private:
    amb::reportprogram::RegisterDetailWindow* detail_ = nullptr;
};

} // namespace ambstfi
