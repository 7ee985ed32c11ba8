#pragma once
// The bill-of-materials program: its application, installation, the archives it holds open,
// the product handed from the main window to the others and its forms. Tests make one over
// the headless host; main.cpp over the Qt host.
//
//   ambdis   "Distinta base": the products with a sheet; a click selects one for the others
//   ambdisc  "Scheda prodotto": the structure exploded to a chosen level, printed or as PDF
//   ambdisa  "Analisi fabbisogno": the requirement of every line for a number of pieces
//   ambdisd  "Analisi costi di produzione": raw materials, labour, revenue, selling price
//   ambdiss  "Analisi sottoscorta": the lines whose stock does not cover a run, in packs
//   ambdisx  "Produzione": a run loaded and unloaded as warehouse movements
//   ambdisp  "Elenco prodotti", ambdise "Elenco articoli": filtered lists, marked and printed
//
// Archives: ambrelo.tot (counters), .art (articles), .sra (code index), .srb (barcode index,
// never read), .pro (composition sheets), .mag (warehouse movements, written by a run).

#include "common/program/skeleton.h"
#include "purchases/ambdis/dis_files.h"

#include <cstdint>
#include <string>

namespace ambdis {

class Ambdis;
class Ambdisc;
class Ambdisa;
class Ambdisd;
class Ambdiss;
class Ambdisx;
class Ambdisp;
class Ambdise;

class Program : public amb::program::Skeleton<DisFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // --- Program-wide values ---
    int& azienda = company;
    int32_t numprodotto = 0; // sheet of the product handed to the analyses and the run
    int16_t artprodotto = 0; // its article, handed to the run only
    // The main window's selection label after its fixed "Prodotto selezionato: ", trimmed.
    std::string selezione() const;

    // --- Forms ---
    Ambdis& ambdis() { return *ambdis_; }
    Ambdisc& ambdisc() { return *ambdisc_; }
    Ambdisa& ambdisa() { return *ambdisa_; }
    Ambdisd& ambdisd() { return *ambdisd_; }
    Ambdiss& ambdiss() { return *ambdiss_; }
    Ambdisx& ambdisx() { return *ambdisx_; }
    Ambdisp& ambdisp() { return *ambdisp_; }
    Ambdise& ambdise() { return *ambdise_; }

private:
    Ambdis* ambdis_ = nullptr;
    Ambdisc* ambdisc_ = nullptr;
    Ambdisa* ambdisa_ = nullptr;
    Ambdisd* ambdisd_ = nullptr;
    Ambdiss* ambdiss_ = nullptr;
    Ambdisx* ambdisx_ = nullptr;
    Ambdisp* ambdisp_ = nullptr;
    Ambdise* ambdise_ = nullptr;
};

} // namespace ambdis
