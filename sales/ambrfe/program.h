#pragma once
// The issued-receipt program: the archive of the fiscal receipts issued by the receipt program,
// listed and re-sorted.
//
// Windows:
//   ambfte   "Gestione ricevute fiscali emesse": the register of the receipts, with the views,
//            the column sorts and the re-sort of the archive by number or registration date.
//   ambftea  the record editor of a stored receipt: number, dates, VAT lines, payment mode
//            and marks, saved or deleted (the deletion optionally giving the stock back).
//   ambftem  the customer window of the editor: the receipt's customer changed, its heading
//            and transport data as printed and stored in the rows file.
//   ambftex  the rows form of the editor: the receipt's rows and their VAT lines.
//   ambsel   "Selezione cliente": the customer list of the customer window (caller 8).

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/archives/rows_file.h"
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
class Ambftea;
class Ambftem;
class Ambftex;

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
    // The open receipt's rows file (`ddd`): read once when the editor opens the receipt, its
    // rows as the rows form last confirmed them; the save writes it.
    amb::archives::ReceiptRows ddd;
    bool righeconfermate = false; // the rows form confirmed rows since the opening

    Ambfte& ambfte() { return *ambfte_; }
    Ambftea& ambftea() { return *ambftea_; }
    Ambftem& ambftem() { return *ambftem_; }
    Ambftex& ambftex() { return *ambftex_; }

private:
    Ambfte* ambfte_ = nullptr;
    Ambftea* ambftea_ = nullptr;
    Ambftem* ambftem_ = nullptr;
    Ambftex* ambftex_ = nullptr;
};

} // namespace ambrfe
