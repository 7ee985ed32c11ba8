#pragma once
// The sales to customers by article "Analisi vendite a clienti": each party of a name range with
// its movements of a period, one by one or grouped by article, and its total.
//
//   ambrelo.tot  counters: the parties, slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.cli, ambrelo.src  the customers and their name index, read
//   ambrelo.art  the articles, read
//   ambrelo.mag  the warehouse movements, read

#include "common/partysales/party_sales.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstcm {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::partysales::PartySales& ambstcm() { return *window_; }

private:
    amb::partysales::PartySales* window_ = nullptr;
};

} // namespace ambstcm
