#pragma once
// The stock analysis program "Analisi scorte": the articles below their minimum stock with the
// quantity to reorder in whole packs and its value, or every article's stock and orders.
//
//   ambstmr       the main window: analysis kind, what the examined quantity counts, filters
//   ambrelo.tot   counters: slot 3 the articles
//   ambrelo.art   the articles, read through the code index ambrelo.sra
//   ambrelo.tb2   the category names

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstmr {

class Ambstmr;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstmr& ambstmr() { return *ambstmr_; }

private:
    Ambstmr* ambstmr_ = nullptr;
};

} // namespace ambstmr
