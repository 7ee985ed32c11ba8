#pragma once
// The printout of the fee note, credit note or proforma being issued, from the three windows
// of the program, and the hand-off of its print file to the PDF program.

#include "common/report/print_file_lock.h"

namespace ambemp {

class Program;

// The document kinds of the PDF hand-off.
inline constexpr int pdfParcella = 0;
inline constexpr int pdfProforma = 1;

// Asks "Iniziare la stampa?"; on Yes takes the print file (`turno`, said when it cannot: nothing
// printed) and prints the document on the printer and into the print file (the proforma on its
// own layout and grid, without a number). True only once the print file was written whole and
// closed; a failure says so, naming the file.
bool stampaparcella(Program& program, bool proforma, amb::report::TurnoStampa& turno);

// Offers the PDF of the print file and runs the PDF program on it, waiting for it
// (creapdfparcella): the settings of entry 3 for a fee note or credit note, of entry 4 for a
// proforma.
void creapdfparcella(Program& program, int kind);

} // namespace ambemp
