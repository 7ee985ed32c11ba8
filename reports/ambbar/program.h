#pragma once
// The barcode labels "Etichette codici a barre": the articles of the filters, or the goods
// received on a day, each with the number of labels to print, printed with their EAN-13 or
// EAN-8 symbol on the barcode label sheet (ambrelo.etb of the program folder).
//
//   ambrelo.tot   counters: slot 3 the articles, slot 11 the warehouse movements
//   ambrelo.art   the articles, read through the code index ambrelo.sra
//   ambrelo.mag   the warehouse movements: the receipts of the chosen day
//   ambrelo.tab   the VAT rates and exemption texts; ambrelo.tb2 the 500 categories

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambbar {

class Ambbar;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambbar& ambbar() { return *ambbar_; }

private:
    Ambbar* ambbar_ = nullptr;
};

} // namespace ambbar
