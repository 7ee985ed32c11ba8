#pragma once
// The customers' address book "Rubrica clienti": the address book window fed the customers' side.
//
//   ambstct      the main window
//   ambrelo.tot  counters: slot 1
//   ambrelo.cli  the customers, read
//   ambrelo.src  their name index, read

#include "common/reportprogram/address_book.h"

#include <string>

namespace ambstct {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::SideProgram<amb::reportprogram::AddressBookWindow,
                                                       amb::reportprogram::AddressBookSide>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::AddressBookWindow& ambstct() { return window(); }
};

} // namespace ambstct
