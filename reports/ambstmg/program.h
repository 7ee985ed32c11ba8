#pragma once
// The warehouse journal program "Giornale movimenti di magazzino": the movements of a period in
// archive order with their loads and unloads, opened by the carry-forward from a start date and
// closed by the running totals; printed with the totals carried from page to page.
//
//   ambstmg       the main window: period, carry-forward start, the journal
//   ambrelo.tot   counters: slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.art   the articles, read
//   ambrelo.mag   the warehouse movements, read

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstmg {

class Ambstmg;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstmg& ambstmg() { return *ambstmg_; }

private:
    Ambstmg* ambstmg_ = nullptr;
};

} // namespace ambstmg
