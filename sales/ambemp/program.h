#pragma once
// The fee-note program: its application, installation, the archives it holds open, the values
// its windows hand each other, and its windows. Tests make one over the headless host; main.cpp
// over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambemp::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                       // the customer window loads: the whole start-up
//     program.ambemp().bottone[1].click();   // a new fee note for the customer shown

#include "common/archives/pdf_settings.h"
#include "common/docedit/fee_note.h"
#include "common/program/skeleton.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/service_sheet.h"
#include "sales/ambemp/fee_files.h"

#include <array>
#include <cstdint>

namespace amb::ambinc {
class Ambxord;
}

namespace ambemp {

class Ambemp;
class Ambempx;
class Ambempt;
class SceltaProforma;
using amb::ambinc::Ambxord;

// Document kinds (tipodoc).
inline constexpr int16_t tipoParcella = 0;
inline constexpr int16_t tipoNotaCredito = 1;
inline constexpr int16_t tipoProforma = 2;

// The steps of the issuing flow the body window runs at its activation (passo).
inline constexpr int16_t passoNuovo = 0;            // a new document
inline constexpr int16_t passoDopoProforma = 1;     // nothing: the proforma store closed
inline constexpr int16_t passoRighe = 9;            // back to the rows unchanged
inline constexpr int16_t passoAnnulla = 90;         // the document dropped
inline constexpr int16_t passoProforma = 98;        // print the proforma, offer to store it
inline constexpr int16_t passoEmetti = 99;          // save, rows file, print, PDF, movement
inline constexpr int16_t passoStampaProforma = 980; // print the proforma only
inline constexpr int16_t passoStampa = 990;         // print the fee note only

// The values every window of the program reads and writes, for the whole run.
struct Condivisi
{
    int16_t tipodoc = 0;  // tipoParcella, tipoNotaCredito, tipoProforma
    long numcliente = 0;  // customer record of the document being issued
    long numcliente2 = 0; // the same record number, kept for the rows file
    int16_t passo = 0;    // the step the body window acts on at its next activation
    int16_t attivato = 0; // 0: the next activation of the window shown runs its set-up
    // Caller of the customer selection list: 5 while it is open from the customer window, 99
    // after a pick, 0 when idle.
    int16_t chiamante = 0;
};

class Program : public amb::program::Skeleton<FeeFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Condivisi condivisi;
    int& azienda = company;
    // The customer of the document being issued, read when it starts.
    amb::records::RecCliente cliente;
    // The document's amounts as the body window's "Conferma" worked them out.
    amb::docedit::ScomposizioneParcella totali;

    // The moment the document was confirmed, then the stamp its save took: the link of its
    // journal entry to it.
    double dataregistrazione = 0;
    // The records of the document as its save stored them, and its record number.
    amb::records::RecFattura testata;
    amb::records::RecFattura2 testata2;
    long numreg = 0;
    // The path the PDF of the fee note saved takes (empty: the settings keep none): stored in
    // its second record once the PDF is made, never before.
    std::string percorsopdf;
    // The company's PDF settings and whether it keeps the accounts ("=PIA" installed), read
    // when the body window loads.
    amb::archives::PdfSettings impostazionipdf;
    bool contabilita = false;
    // The customer's sheet as the body window took it (its customer, records 1 .. 200), and
    // which of its entries went into the rows. The save reads the sheet again under its lock:
    // an entry taken that the file holds otherwise (billed by another desk, or changed) is
    // taken out of the document; the emptying blanks only what the file still holds as taken,
    // so that an entry stored meanwhile, or one that did not fit in the rows, stays.
    long schedaCliente = 0;
    std::array<amb::records::RecScheda, amb::records::RecScheda::vociPerCliente> schedaLetta{};
    std::array<bool, amb::records::RecScheda::vociPerCliente> schedaPresa{};

    // Hands the document the customer window started over to the body window: the import
    // buttons only for a fee note or a proforma, the sheet's deletion unticked.
    void iniziaDocumento();

    Ambemp& ambemp() { return *ambemp_; }
    Ambempx& ambempx() { return *ambempx_; }
    Ambempt& ambempt() { return *ambempt_; }
    Ambxord& ambxord() { return *ambxord_; }
    // The proforma store's dialogs: where to store, which to load.
    SceltaProforma& ambemps() { return *ambemps_; }
    SceltaProforma& ambempb() { return *ambempb_; }

private:
    Ambemp* ambemp_ = nullptr;
    Ambempx* ambempx_ = nullptr;
    Ambempt* ambempt_ = nullptr;
    Ambxord* ambxord_ = nullptr;
    SceltaProforma* ambemps_ = nullptr;
    SceltaProforma* ambempb_ = nullptr;
};

} // namespace ambemp
