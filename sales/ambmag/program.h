#pragma once
// The warehouse register program: the company's warehouse movements, their manual receipt and
// issue, their change and cancellation and the re-sort of the archive.
//
// Windows:
//   ambmag   "Gestione movimenti di magazzino": the register of the movements, the view and
//            sort options, the search by registration number and the re-sort.
//   ambmagc  "Carico di magazzino": goods loaded by hand, one receipt per row.
//   ambmags  "Scarico di magazzino": goods issued by hand, with the stock question.
//   ambmagm  "Modifica movimento di magazzino": one movement changed or cancelled, its article
//            browsed, searched or picked.
//   ambsel   "Selezione articolo": the article list of the modification window.
// Archives (opened at start, shared, for every window): counters `ambrelo.tot`, customers and
// their index, suppliers and their index, articles with their code and barcode indexes, the
// movements `ambrelo.mag`, the transport documents `ambrelo.bol`, and the articles again in
// blocks of 20 for the article lists.
//
//     ambtest::HeadlessHost host;
//     ambmag::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/movement_rows.h"
#include "common/program/skeleton.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambmag {

// The archives of the program (`apriarchivimov`), each opened whatever happened to the others.
struct MagFiles
{
    explicit MagFiles(vb::Err& e);
    void open(const vb::Installation& install, int company);
    void close();
    // The movements only, as the re-sort closes and opens them again around the replacement.
    void closeMovements();
    void openMovements(const vb::Installation& install, int company);

    amb::archives::CountersFile tot;                   // 15
    vb::Archive<amb::records::RecCliente> cli;         //  1
    vb::Archive<amb::records::RecIndice> src;          //  2
    vb::Archive<amb::records::RecFornitore> fornitori; // 3 ambrelo.for
    vb::Archive<amb::records::RecIndice> srf;          //  4
    vb::Archive<amb::records::RecArticolo> art;        //  5
    vb::Archive<amb::records::RecIndiceCod> sra;       //  6
    vb::Archive<amb::records::RecMovMag> mag;          //  7
    vb::Archive<amb::records::RecIndiceBar> srb;       //  8
    vb::Archive<amb::records::RecDdt> bol;             //  9
    vb::RandomFile blocchiArticoli;                    // 19 the articles again, 20 a record
    // The articles through their code index (search by the start of the code).
    amb::archives::MasterArchive<amb::archives::ArticleMaster> articles;
};

class Ambmag;
class Ambmagm;
class Ambmagc;
class Ambmags;

// The caller code of the article list opened by the modification window.
inline constexpr int16_t chiamanteModifica = 3;

class Program : public amb::program::Skeleton<MagFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    int aggiornamag = 0;         // 1: a window wrote movements, the register lists again
    int primaattivazione = 0;    // 0: the window shown next sets itself up, then sets 1
    long numeromovimento = 0;    // the registration clicked in the register

    Ambmag& ambmag() { return *ambmag_; }
    Ambmagm& ambmagm() { return *ambmagm_; }
    Ambmagc& ambmagc() { return *ambmagc_; }
    Ambmags& ambmags() { return *ambmags_; }

private:
    Ambmag* ambmag_ = nullptr;
    Ambmagm* ambmagm_ = nullptr;
    Ambmagc* ambmagc_ = nullptr;
    Ambmags* ambmags_ = nullptr;
};

// The context of the register's rows windows: back to the register, which lists again after a
// batch.
amb::docedit::MovementRowsContext righeMagazzino(Program& program);

} // namespace ambmag
