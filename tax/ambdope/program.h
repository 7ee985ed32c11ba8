#pragma once
// The communication program of VAT-relevant operations (the "Spesometro"): one window that
// gathers the data year's invoices, credit notes and fiscal receipts of the company, and on
// request the invoices of a second company, into the frames of the communication, analytic
// (FE, NE, FR, NR, DF) or aggregated (FA, SA); keeps its front page; prints the list or makes
// it a PDF; writes the telematic file `ambrelo.nsp` and a CSV export. The main program starts
// it from "Contabilità", "Comunicazioni fiscali", "Spesometro".
//
//     ambtest::HeadlessHost host;
//     ambdope::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                         // loads: settings, archives, list gathered
//     program.ambdope().bottone[8].click();    // "Crea file"
//
// Windows:
//   ambdope  "Spesometro ... - contabilità ...": the list, the front page over it, the output
//            folder, the command row.
//   ambivai  "Voci da ecludere dallo spesometro": the exemption codes left out (ambrelo.ils).
//   ambivak  "Verifica fatture emesse" (ricevute, ricevute fiscali): the documents of the year,
//            each reported or not and its special marks, written into the document at once.
//   ambivav  "Verifica file telematico": a written telematic file, record by record.
// Files:
//   ambdope.cfg of the program folder: the data year and the producer's tax code.
//   ambrelo.tot, .cli, .src, .for, .srf, .fte, .f2e, .ftr, .f2r, .ric of the company, and of
//   the second company while `prec` is ticked (DopeFiles); ambrelo.tlx (front page) and
//   ambrelo.ils (excluded exemption codes) of the company; the output files ambrelo.nsp, the
//   CSV export and spesometro.pdf.

#include "common/program/skeleton.h"
#include "tax/ambdope/dope_files.h"
#include "common/archives/communication_settings.h"
#include "tax/ambdope/elenco.h"

#include <functional>
#include <optional>

namespace amb::ambivai {
class Esclusioni;
}

namespace ambdope {

class Ambdope;
class Ambivak;
class Ambivav;

// Which documents the verification window lists (`tipoverifica`); stored values.
enum class TipoVerifica : int {
    Nessuna = 0,
    FattureEmesse = 1,
    RicevuteFiscali = 2,
    FattureRicevute = 3,
};

class Program : public amb::program::Skeleton<DopeFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    amb::archives::CommunicationSettings impostazioni;
    TipoVerifica tipoverifica = TipoVerifica::Nessuna;
    // The list the last gathering made: what the grid shows and what the outputs read.
    Elenco elenco = elencoVuoto(false);

    // Opens the company's archives and, when given, those of `second` (apriarchivicom).
    void apriarchivicom(std::optional<int> second);

    // The windows of the verification lists, the exclusions and the file viewer, shown
    // modeless over this one; until they are set the commands tell they are not available.
    std::function<void()> mostraVerifica;      // ambivak, by `tipoverifica`
    std::function<void()> mostraVisualizzatore; // ambivav, the telematic file viewer
    std::function<void()> mostraEsclusioni;    // ambivai, the excluded exemption codes

    Ambdope& ambdope() { return *ambdope_; }
    amb::ambivai::Esclusioni& ambivai() { return *ambivai_; }
    Ambivak& ambivak() { return *ambivak_; }
    Ambivav& ambivav() { return *ambivav_; }

private:
    Ambdope* ambdope_ = nullptr;
    amb::ambivai::Esclusioni* ambivai_ = nullptr;
    Ambivak* ambivak_ = nullptr;
    Ambivav* ambivav_ = nullptr;
};

} // namespace ambdope
