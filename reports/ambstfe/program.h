#pragma once
// The address labels of the suppliers "Etichette fornitori": each of a name range and of the
// address filters with its copies, printed on the label sheet of ambrelo.etf.
//
//   ambrelo.tot  counters: the suppliers
//   ambrelo.for, ambrelo.srf  the suppliers and their name index, read

#include "common/labels/address_labels.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstfe {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::labels::AddressLabels& ambstfe() { return *window_; }

private:
    amb::labels::AddressLabels* window_ = nullptr;
};

} // namespace ambstfe
