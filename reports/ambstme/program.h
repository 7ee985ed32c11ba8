#pragma once
// The article labels "Etichette articoli": the articles of the filters, each with the number
// of labels to print, printed on the article label sheet (ambrelo.eta) on the printer.
//
//   ambrelo.tot   counters: slot 3 the articles
//   ambrelo.art   the articles, read through the code index ambrelo.sra
//   ambrelo.tab   the VAT rates and exemption texts; ambrelo.tb2 the categories

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstme {

class Ambstme;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstme& ambstme() { return *ambstme_; }

private:
    Ambstme* ambstme_ = nullptr;
};

} // namespace ambstme
