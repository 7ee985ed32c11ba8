#pragma once
// The article cards "Schede articoli": for each article of the filters with movements in a
// period, the quantities carried from a date of its own, each movement of the period and the
// quantities to carry.
//
//   ambrelo.tot   counters: slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.art   the articles, read through the code index ambrelo.sra
//   ambrelo.mag   the warehouse movements, read

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstms {

class Ambstms;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstms& ambstms() { return *ambstms_; }

private:
    Ambstms* ambstms_ = nullptr;
};

} // namespace ambstms
