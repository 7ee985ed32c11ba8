#pragma once
// The suppliers' address book "Rubrica fornitori": the address book window fed the suppliers' side.
//
//   ambstft      the main window
//   ambrelo.tot  counters: slot 2
//   ambrelo.for  the suppliers, read
//   ambrelo.srf  their name index, read

#include "common/reportprogram/address_book.h"

#include <string>

namespace ambstft {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::SideProgram<amb::reportprogram::AddressBookWindow,
                                                       amb::reportprogram::AddressBookSide>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::AddressBookWindow& ambstft() { return window(); }
};

} // namespace ambstft
