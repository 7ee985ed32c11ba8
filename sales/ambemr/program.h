#pragma once
// The fiscal receipt program: a receipt of up to 200 article rows for a customer, its stock
// issued with one movement per sold row, stored in the receipts archive with its rows file,
// printed on the receipt layout and handed to the PDF program.
//
// Windows:
//   ambemr   "Emissione ricevute fiscali": the customer, browsed, searched or picked, and the
//            transport data of the receipt.
//   ambemrx  the rows of the receipt and the issuing flow, carried out by its activation after
//            the header window set the step in `passo`.
//   ambemrt  "Emissione ricevuta fiscale": number, dates, payment, due dates and flags.
//   ambsel   "Selezione cliente": the customer list of the main window (caller 6).

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/movement_rows.h"
#include "common/program/skeleton.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambemr {

// The archives of the program (`apriarchivi`), each opened whatever happened to the others.
struct RicFiles
{
    explicit RicFiles(vb::Err& e);
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;               // 15
    vb::Archive<amb::records::RecCliente> cli;     //  1
    vb::Archive<amb::records::RecIndice> src;      //  2
    vb::Archive<amb::records::RecFattura> ric;     //  3
    vb::Archive<amb::records::RecArticolo> art;    //  5
    vb::Archive<amb::records::RecIndiceCod> sra;   //  6
    vb::Archive<amb::records::RecMovMag> mag;      //  7
    vb::Archive<amb::records::RecIndiceBar> srb;   //  8
    vb::Archive<amb::records::RecDescrizione> prx; // 12 extended descriptions
    vb::RandomFile blocchiArticoli;                // 19 the articles again, 20 a record
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
};

class Ambemr;
class Ambemrx;
class Ambemrt;

// The caller code of the customer list opened by the main window.
inline constexpr int16_t chiamanteRicevute = 6;

// Steps of the flow carried out by the activation of `ambemrx`.
inline constexpr int passoNuova = 0;
inline constexpr int passoRighe = 9;
inline constexpr int passoSoloStampa = 90;
inline constexpr int passoAbbandona = 98;
inline constexpr int passoConferma = 99;
inline constexpr int passoNessuno = -1; // carried out: later activations change nothing

class Program : public amb::program::Skeleton<RicFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    int& azienda = company;
    int16_t chiamante = 0;        // caller code of the customer list, 99 after a pick
    long numcliente = 0;          // the customer of the receipt
    int tipodoc = 0;              // always 0: a receipt
    int passo = passoNessuno;     // the step for the next activation of `ambemrx`
    int attivato = 0;             // 0: the next window activated runs its set-up
    int primaattivazione = 0;     // the rows editor's own hand-over switch
    double dataregistrazione = 0; // the moment of the confirmation, made unique by the save

    Ambemr& ambemr() { return *ambemr_; }
    Ambemrx& ambemrx() { return *ambemrx_; }
    Ambemrt& ambemrt() { return *ambemrt_; }

private:
    Ambemr* ambemr_ = nullptr;
    Ambemrx* ambemrx_ = nullptr;
    Ambemrt* ambemrt_ = nullptr;
};

} // namespace ambemr
