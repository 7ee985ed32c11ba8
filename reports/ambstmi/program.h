#pragma once
// The inventory program "Inventario": the articles with their initial and final quantity,
// valued at the average value, the initial unit value or the last purchase price, and the
// value of the warehouse; the final quantity recalculated on request from the movements of a
// period.
//
//   ambstmi       the main window: valuation, filters, the recalculation's period
//   ambrelo.tot   counters: slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.art   the articles, read through the code index ambrelo.sra; the period quantity
//                 written by the recalculation
//   ambrelo.mag   the warehouse movements, read by the recalculation

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstmi {

class Ambstmi;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstmi& ambstmi() { return *ambstmi_; }

private:
    Ambstmi* ambstmi_ = nullptr;
};

} // namespace ambstmi
