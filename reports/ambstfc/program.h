#pragma once
// The supplier list program "Elenco fornitori": the suppliers of the company in the order of
// their name index, narrowed by the filters under the grid, each with a print mark.
//
//   ambstfc      the main window: the filters, the list and its marks
//   zultab       the column layout editor of ambstfc.tab
//   ambrelo.tot  counters: slot 2 the suppliers
//   ambrelo.for  the suppliers, read
//   ambrelo.srf  their name index, read

#include "common/reportprogram/master_list.h"

#include <string>

namespace ambstfc {

class Ambstfc;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ListProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstfc& ambstfc() { return *ambstfc_; }
    // The column layout editor, made on first use.
    amb::report::Zultab& zultab();

private:
    Ambstfc* ambstfc_ = nullptr;
};

} // namespace ambstfc
