#pragma once
// The sales statistics "Statistica vendite" (ambstmt) and the purchase statistics "Statistica
// acquisti" (ambstmq): every article's progressive quantity and value sold, or bought, as the
// documents left them in the article record, with the average price and the value of all.
//
//   ambstmt       the main window: filters, the list
//   ambrelo.tot   counters: slot 3 the articles
//   ambrelo.art   the articles, read through the code index ambrelo.sra

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstmt {

class Ambstmt;

enum class Statistica {
    Vendite,  // ambstmt: the sold quantity and value
    Acquisti, // ambstmq: the purchased quantity and value
};

extern const amb::reportprogram::ReportValues valoriVendite;
extern const amb::reportprogram::ReportValues valoriAcquisti;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments,
            Statistica statistica);
    Ambstmt& ambstmt() { return *ambstmt_; }

private:
    Ambstmt* ambstmt_ = nullptr;
};

} // namespace ambstmt
