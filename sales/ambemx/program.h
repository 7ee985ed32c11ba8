#pragma once
// The automatic invoicing program `ambemx`: one window, "Fatturazione automatica dei DDT",
// that lists the transport documents still to invoice of a period and a customer range and
// makes one invoice per customer of them: stored, posted, printed and handed to the PDF
// program in a definitive run, only printed in a trial run.
//
//     ambtest::HeadlessHost host;
//     ambemx::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                          // the window loads and collects the list
//     program.ambemx().bottone[2].click();      // the run
//
// Forms: `ambemx` (the list, the options and the run).
// Archives: counters, customers and their index, issued invoices (two records), accounts,
// journal, articles, DDT register, agents, movements (see EmxFiles).

#include "common/archives/pdf_settings.h"
#include "common/program/skeleton.h"
#include "sales/ambemx/emx_files.h"

#include <string>

namespace ambemx {

class Ambemx;

class Program : public amb::program::Skeleton<EmxFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Ambemx& ambemx() { return *ambemx_; }

    int& codazienda = company;
    // The company's PDF settings (impostazionipdf).
    amb::archives::PdfSettings impostazionipdf;
    bool contabilita = false; // the general ledger is installed ("=PIA")
    bool agenti = false;      // the agents program is installed ("=AGE")

private:
    Ambemx* ambemx_ = nullptr;
};

} // namespace ambemx
