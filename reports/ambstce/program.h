#pragma once
// The address labels of the customers "Etichette clienti": each of a name range and of the address
// filters with its copies, printed on the label sheet of ambrelo.etc.
//
//   ambrelo.tot  counters: the customers
//   ambrelo.cli, ambrelo.src  the customers and their name index, read

#include "common/labels/address_labels.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstce {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::labels::AddressLabels& ambstce() { return *window_; }

private:
    amb::labels::AddressLabels* window_ = nullptr;
};

} // namespace ambstce
