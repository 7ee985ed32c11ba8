#pragma once
// The purchases from suppliers by article "Analisi acquisti da fornitori": each party of a name
// range with its movements of a period, one by one or grouped by article, and its total.
//
//   ambrelo.tot  counters: the parties, slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.for, ambrelo.srf  the suppliers and their name index, read
//   ambrelo.art  the articles, read
//   ambrelo.mag  the warehouse movements, read

#include "common/partysales/party_sales.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstfm {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::partysales::PartySales& ambstfm() { return *window_; }

private:
    amb::partysales::PartySales* window_ = nullptr;
};

} // namespace ambstfm
