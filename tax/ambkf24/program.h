#pragma once
// The F24 payment form program: one window in which a person fills the F24 form of the tax
// authority (header, contributor and five payment sections), keeps it in data files of the
// company's folder `ff24`, remembers a contributor, prints it as a PDF over the background
// page of a copy and writes the interbank payment file. The main program's kit menu starts it
// on an empty form; the VAT settlement starts it in mode "M" on its hand-over file.
//
//     ambtest::HeadlessHost host;
//     ambkf24::Program program(host, install, amb::launch::kitArguments(tokens, 0));
//     program.start();                       // the window loads: the whole start-up
//     program.ambf24().comando[5].click();   // "PDF F24"
//
// Windows:
//   ambf24  "Ambrelo Velpagon": the form, one payment section at a time, and its commands.
// Files (opened only for one operation each):
//   ff24\*.f24 data files, ff24\$$iva-*.f24 the settlement's hand-overs, ff24\ambrelo.chk the
//   contributor memory, ff24\f24.pdf the print; ambrelo.int and ambrelo.tab of the company
//   (header lines, banks); ambkf24_1.pdf .. _3.pdf, the background pages, in the program
//   folder; c:\ambdoc.rto, the print description file.

#include "common/archives/code_tables.h"
#include "common/program/skeleton.h"
#include "common/records/f24.h"

#include <array>
#include <string>
#include <vector>

namespace ambkf24 {

class Ambf24;

// The program holds no archive open: each file is opened for one operation.
struct F24Files
{
    explicit F24Files(vb::Err&) {}
    void open(const vb::Installation&, int) {}
    void close() {}
};

// The mode letters of the command line.
inline constexpr char modoStampa = 'S';   // print to PDF without a window, then end
inline constexpr char modoConsegna = 'M'; // the settlement's hand-over: no "Nuovo", "Carica F24"
inline constexpr char modoNormale = 'N';  // any other letter, or no file part

class Program : public amb::program::Skeleton<F24Files>
{
public:
    // `arguments`: the launch text after the program path (token, company, digit, and for a
    // form to open the mode letter and the file's path).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // --- The window's shared state ---
    char modo = modoNormale; // the mode letter (`modalita`)
    std::string filedati;    // the data file the form is saved to; empty for none
    bool modificato = false; // the form holds data not saved
    bool caricamento = false;
    std::array<double, 11> saldi{}; // 1 .. 6 the balances of the sections
    amb::records::RecF24 recf24;    // the form's data: every box writes into it

    // --- Set once at start-up (preparaf24) ---
    std::string filepdf; // "\ambwin\ambwin\ambaz0.NNN\ff24\f24.pdf"
    std::array<std::string, 3> sfondo; // the background pages of the three copies
    std::array<std::string, 10> intestazione; // lines 1 .. 9 of the company header
    std::array<amb::archives::Bank, 31> banche; // banks 1 .. 30; 0 empty
    std::string cfcreditore;

    Ambf24& ambf24() { return *ambf24_; }

private:
    Ambf24* ambf24_ = nullptr;
};

} // namespace ambkf24
