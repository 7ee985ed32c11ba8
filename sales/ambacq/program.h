#pragma once
// The goods receipt program: goods taken in from a supplier, one receipt movement per row, at
// the price of the price list chosen for the supplier; a purchase also moves the article's
// average value, purchase progressives and last purchase price.
//
// Windows:
//   ambacq   "Carico di magazzino": the supplier, browsed, searched or picked, and the price
//            list to use.
//   ambacqa  the rows of the receipt, posted on "Conferma".
//   ambsel   "Selezione fornitore": the supplier list of the start window (caller 2).
// The kind comes with the start, on its launch line (launch::modalitaConsegnata): "1" a
// purchase, anything else a receipt that only moves stock.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/movement_rows.h"
#include "common/program/skeleton.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambacq {

// The archives of the program (`apriarchiviacq`), each opened whatever happened to the others.
struct AcqFiles
{
    explicit AcqFiles(vb::Err& e);
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;                   // 15
    vb::Archive<amb::records::RecFornitore> fornitori; //  1 ambrelo.for
    vb::Archive<amb::records::RecIndice> srf;          //  2
    vb::Archive<amb::records::RecArticolo> art;        //  5
    vb::Archive<amb::records::RecIndiceCod> sra;       //  6
    vb::Archive<amb::records::RecMovMag> mag;          //  7
    vb::Archive<amb::records::RecIndiceBar> srb;       //  8
    vb::RandomFile blocchiArticoli;                    // 19 the articles again, 20 a record
    amb::archives::MasterArchive<amb::archives::SupplierMaster> suppliers;
};

class Ambacq;
class Ambacqa;

// The caller code of the supplier list opened by the start window.
inline constexpr int16_t chiamanteInizio = 2;

class Program : public amb::program::Skeleton<AcqFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    long fornitorescelto = 0;    // the supplier handed to the rows window
    int primaattivazione = 0;    // 0: the rows window sets itself up at its next activation

    // A purchase: the movements count in the progressives and take the cost rule.
    bool acquisto() const { return modalita == "1"; }

    Ambacq& ambacq() { return *ambacq_; }
    Ambacqa& ambacqa() { return *ambacqa_; }

private:
    Ambacq* ambacq_ = nullptr;
    Ambacqa* ambacqa_ = nullptr;
};

// The caption of the two windows by kind.
std::string titolo(const Program& program);

} // namespace ambacq
