#pragma once
// The company tables the record editor reads once when it is loaded: the company header
// lines, the installed-program flags, the withholding tribute codes; and, in the program's
// code tables, the withholding rates of VAT codes 1 .. 12 written with a decimal comma are
// turned to plain decimal text so that every later reading takes the whole rate.

#include "common/archives/code_tables.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>

namespace ambfte {

struct TabelleEditor
{
    // Lines 1 .. 20 of `ambrelo.int` (entry 0 unused); lines past the file's end are empty.
    std::array<std::string, 21> intestazione;
    bool contabilita = false; // "=PIA": chart of accounts
    bool agenti = false;      // "=AGE"
    bool emissione = false;   // "=EMF", "=EMP" or "=EMX": an invoice-issuing program
    // The first ten lines of `ambrelo.trb`, always ten (empty past the file's end).
    std::array<std::string, 10> tributi;
    // What to say of a file that is there but could not be read (its part left empty), one
    // message a line; empty when every file was read or missing.
    std::string errori;
};

// Reads the tables of `company`; a missing file leaves its part empty (flags 0). Changes the
// withholding rates of `tables` in memory only.
TabelleEditor caricatabfat(const vb::Installation& install, int company,
                           amb::archives::CodeTables& tables);

} // namespace ambfte
