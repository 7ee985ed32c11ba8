#pragma once
// The article list program "Elenco articoli": the articles of the company in the order of
// their code index, narrowed by the filters under the grid, each with a print mark.
//
//   ambstma      the main window: the filters, the list and its marks
//   zultab       the column layout editor of ambstma.tab
//   ambrelo.tot  counters: slot 3 the articles
//   ambrelo.art  the articles, read
//   ambrelo.sra  their code index, read
//   ambrelo.tb2  the category names, read at the start

#include "common/report/zultab.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstma {

class Ambstma;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstma& ambstma() { return *ambstma_; }
    // The column layout editor, made on first use.
    amb::report::Zultab& zultab();

private:
    Ambstma* ambstma_ = nullptr;
    amb::report::Zultab* zultab_ = nullptr;
};

} // namespace ambstma
