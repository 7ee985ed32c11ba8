#pragma once
// The sold-goods analysis "Analisi venduto": for every article sold in a period, the quantity,
// the value and the average price of its sales, and the value of all of them.
//
//   ambstmv       the main window: period, filters, the list
//   ambrelo.tot   counters: slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.art   the articles, read through the code index ambrelo.sra
//   ambrelo.mag   the warehouse movements, read: the sales are the unloads a document wrote
//   ambrelo.tmp   the analysis work file: each article's sales summed there

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstmv {

class Ambstmv;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstmv& ambstmv() { return *ambstmv_; }

private:
    Ambstmv* ambstmv_ = nullptr;
};

} // namespace ambstmv
