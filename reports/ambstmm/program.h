#pragma once
// The warehouse movements list "Elenco movimenti di magazzino": the movements of a period in
// the order they were recorded, each with its article and its description (or the customer's
// or supplier's name), its quantity loaded or issued, and the totals of both columns.
//
//   ambrelo.tot   counters: slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.mag   the warehouse movements, read
//   ambrelo.art   the articles, read
//   ambrelo.cli, ambrelo.for  the customers and the suppliers, read for their names

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstmm {

class Ambstmm;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstmm& ambstmm() { return *ambstmm_; }

private:
    Ambstmm* ambstmm_ = nullptr;
};

} // namespace ambstmm
