#pragma once
// The customer list program "Elenco clienti": the customers of the company in the order of
// their name index, narrowed by the filters under the grid, each with a print mark.
//
//   ambstcc      the main window: the filters, the list and its marks
//   zultab       the column layout editor of ambstcc.tab
//   ambrelo.tot  counters: slot 1 the customers
//   ambrelo.cli  the customers, read
//   ambrelo.src  their name index, read

#include "common/reportprogram/master_list.h"

#include <string>

namespace ambstcc {

class Ambstcc;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ListProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstcc& ambstcc() { return *ambstcc_; }
    // The column layout editor, made on first use.
    amb::report::Zultab& zultab();

private:
    Ambstcc* ambstcc_ = nullptr;
};

} // namespace ambstcc
