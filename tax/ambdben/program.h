#pragma once
// The program of the communication of goods granted for use to members, partners and family
// (`ambdben`): it keeps the register of the subjects and of the goods granted to each, keeps
// the front page of the communication, writes its telematic file `ambrelo.txt`, exports the
// goods to a text file and prints a summary. The main program starts it from "Contabilità",
// "Comunicazioni fiscali", "Comunicazione beni concessi ai soci/familiari".
//
//     ambtest::HeadlessHost host;
//     ambdben::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                              // loads: settings, front page, archives, list
//     program.ambdben().bottone[6].click();         // "Soci/familiari": the register
//
// Windows:
//   ambdben  "Comunicazione beni concessi ai soci/familiari ...": the subjects, the front page
//            over them on request, the folder of the telematic file, the command row.
//   ambcli   "Gestione archivio clienti": the register of the subjects, one at a time, with the
//            goods of each in the grid below and the goods area in place of both.
//   ambsel   "Selezione familiare / socio": the selection list of the register.
//   ambnote  the notes of a subject, kept in amb<record>.soc of the company folder.
// Files (company folder):
//   ambrelo.tot (slot 22), ambrelo.soc (subjects), ambrelo.srs (their name index), ambrelo.ben
//   (goods, 200 a subject); ambrelo.tbk (front page); ambrelo.pdf (the PDF folder); outputs:
//   ambrelo.txt in the chosen folder, the export file, benisoci.pdf.
// Program folder: ambdope.cfg, whose second line is the software producer's tax code.

#include "common/program/skeleton.h"
#include "tax/ambdben/subject_files.h"

#include <cstdint>
#include <functional>
#include <string>

namespace amb::ambnote {
class Ambnote;
}

namespace ambdben {

class Ambdben;
class Ambcli;

// The tax year this edition serves; the communication is of the year after.
inline constexpr int annoimposta = 2013;

// The caller codes of the selection list (`codicechiamante`).
inline constexpr int16_t codiceRegistro = 1; // the list was opened from the register

class Program : public amb::program::Skeleton<SubjectFiles>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // The software producer's tax code written into records B and C.
    std::string produttore;
    // The notes window of the subjects, opened by the register for the subject on display.
    amb::ambnote::Ambnote& ambnote() { return *ambnote_; }

    Ambdben& ambdben() { return *ambdben_; }
    Ambcli& ambcli() { return *ambcli_; }

private:
    Ambdben* ambdben_ = nullptr;
    Ambcli* ambcli_ = nullptr;
    amb::ambnote::Ambnote* ambnote_ = nullptr;
};

} // namespace ambdben
