#pragma once
// The unsold-goods analysis "Analisi invenduto": the articles of the filters whose sales of a
// period add up to a value of exactly 0, with their category; sorted, printed, made a PDF.
//
//   ambrelo.tot   counters: slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.art   the articles, read through the code index ambrelo.sra
//   ambrelo.mag   the warehouse movements, read
//   ambrelo.tmp   the analysis work file: each article's sold quantity and value, written

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstmn {

class Ambstmn;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstmn& ambstmn() { return *ambstmn_; }

private:
    Ambstmn* ambstmn_ = nullptr;
};

} // namespace ambstmn
