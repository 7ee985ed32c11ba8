#pragma once
// The issued-receipt program: the archive of the fiscal receipts issued by the receipt program,
// listed and re-sorted.
//
// Windows:
//   ambfte   "Gestione ricevute fiscali emesse": the register of the receipts, with the views,
//            the column sorts and the re-sort of the archive by number or registration date.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/stored_articles.h"
#include "common/program/skeleton.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <cstdint>
#include <string>

namespace ambrfe {

// The archives of the program (`apriarchivi`), each opened whatever happened to the others.
struct RfeFiles
{
    explicit RfeFiles(vb::Err& e);
    void open(const vb::Installation& install, int company);
    void close();
    // The receipts alone (the re-sort replaces the file).
    void openReceipts(const vb::Installation& install, int company);

    amb::archives::CountersFile tot;               // 15
    vb::Archive<amb::records::RecCliente> cli;     //  1
    vb::Archive<amb::records::RecIndice> src;      //  2
    vb::Archive<amb::records::RecArticolo> art;    //  3
    vb::Archive<amb::records::RecIndiceCod> sra;   //  4
    vb::Archive<amb::records::RecIndiceBar> srb;   //  6
    vb::Archive<amb::records::RecFattura> ric;     //  7 the receipts
    vb::Archive<amb::records::RecMovMag> mag;      //  8
    vb::Archive<amb::records::RecDescrizione> prx; // 11
    vb::RandomFile blocchiArticoli;                // 19 the articles again, 20 a record
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
};

class Ambfte;

class Program : public amb::program::Skeleton<RfeFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    int& codazienda = company;
    // --- Program-wide values the windows hand each other ---
    long numregistrazione = 0; // the receipt the record editor shows
    long numcliente = 0;       // its customer's record number
    int modifica = 0;          // 1 while a change of customer is under way
    int ricevutacaricata = 0;  // 0: the record editor loads the stored receipt anew
    int16_t codicesel = 0;     // caller of the customer list, 99 after a pick
    int aggiornaelenco = 0;    // 1 after a save or a deletion: the register lists again

    Ambfte& ambfte() { return *ambfte_; }

private:
    Ambfte* ambfte_ = nullptr;
};

} // namespace ambrfe
