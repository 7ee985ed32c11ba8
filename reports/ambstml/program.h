#pragma once
// The price lists program "Listini": the company's articles priced by one of nine list kinds,
// with their VAT, or checked for the mark-up of a sale price over the purchase price.
//
//   ambstml       the main window: list kind, discount and mark-up, filters, the list
//   ambrelo.tot   counters: slot 3 the articles
//   ambrelo.art   the articles, read through the code index ambrelo.sra
//   ambrelo.tab   the VAT rates and exemptions; ambrelo.tb2 the category names

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstml {

class Ambstml;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstml& ambstml() { return *ambstml_; }

private:
    Ambstml* ambstml_ = nullptr;
};

} // namespace ambstml
