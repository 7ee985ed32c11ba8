#pragma once
// The invoice-issuing program: its application, installation, the archives it holds open, the
// document under composition that its windows hand each other, and its windows. Tests make one
// over the headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambemf::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                       // the customer window loads: the whole start-up
//     program.ambemf().bottone[0].click();   // new invoice for the customer shown

#include "common/ambpref/quote_pick.h"
#include "common/archives/code_tables.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/invoices/issued_pass.h"
#include "common/payments/entry.h"
#include "common/program/skeleton.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "platform/vb/date.h"
#include "sales/ambemf/issue_files.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace amb::ambsel {
class Ambsel;
}
namespace amb::ambinc {
class Ambxord;
}

namespace ambemf {

class Ambemf;
class Ambemfx;
class Ambemft;
class SelettoreDaFatturare;
class SelettoreDaImportare;
using amb::ambpref::SceltaPreventivo;
using amb::ambinc::Ambxord;
using amb::ambsel::Ambsel;

// What the composition window does at its next activation (passoemissione).
enum class Passo : int {
    Nuovo = 0,       // start a new document
    Righe = 9,       // back to the rows unchanged
    ImportaDdt = 11, // import the chosen transport documents
    ImportaRicevute = 12,
    ImportaPreventivo = 13,
    ImportaFattura = 14,
    Ristampa = 90,  // print again, then back to the finalisation
    Abbandona = 98, // drop the document, back to the customer choice
    Emetti = 99,    // save, rows file, print, PDF, ledger movement
};

// Document kinds, the index of the kind button pressed.
inline constexpr int16_t tipoFattura = 0;
inline constexpr int16_t tipoNotaCredito = 1;
inline constexpr int16_t tipoFatturaPA = 7;

// The rows of a document.
inline constexpr int righeDocumento = 500;

// The document under composition: one at a time. Its rows are the composition window's line
// editor rows (1 .. 500); each row's origin mark rides in RigaDoc::codice2 and the quantity its
// source document already took out of stock in RigaDoc::evaso, so that insertion, deletion and
// the sort move them with the row.
struct Composizione
{
    long numcliente = 0;        // customer record of the document
    int16_t tipodocumento = 0;  // tipoFattura, tipoNotaCredito, tipoFatturaPA
    int16_t progressivopa = -1; // -1 no electronic invoice; 0 not assigned yet; > 0 assigned
    int16_t riepilogopa = 0;    // 1 once the electronic-invoice summary has been opened
    // The sending progressive the XML file written for the document carries; 0 while no file
    // was written, or its file was dropped.
    int16_t progressivoxml = 0;
    // The sending progressive the document took for good for its XML file (0 none yet): its
    // own, which a file made again may carry, also once the first file was dropped.
    int16_t progressivopreso = 0;
    Passo passoemissione = Passo::Nuovo;
    int attivazione = 0;       // 0: the next activation does its work
    int16_t numpreventivo = 0; // quote chosen for import, 0 none
    int ddtimportati = 0;      // 1: the save marks the DDT chosen in their selector invoiced
    int ricevuteimportate = 0; // 1: the save marks the chosen receipts no longer to invoice
    // The DDT and receipts whose rows the imports took: the ones the save marks (a chosen one
    // that could not be read is left unmarked). Each DDT with its record and body file, each
    // receipt with its rows file, as the import read them, which the save's mark finds again
    // under the record's lock or refuses.
    struct DdtLetto
    {
        long record = 0;
        amb::records::RecDdt ddt;
        amb::archives::GoodsRows corpo;
    };
    std::vector<DdtLetto> ddtletti;
    struct RicevutaLetta
    {
        long record = 0;
        amb::records::RecFattura ricevuta; // the record as the import read it
        amb::archives::GoodsRows righe;
    };
    std::vector<RicevutaLetta> ricevutelette;
    double momentoregistrazione = 0;
    // The memory of the runs the question of a later date and the save read the issued
    // invoices into. No record is kept from the question for the save: keeping and comparing
    // them costs more than the save's decoding the members its checks look at.
    amb::invoices::PassataEmesse emesse{
        .lette = {}, .byteLetti = {}, .corsa = {}, .conservaRecord = false};
    // The later date of the register the person accepted at that question (none: none was
    // found), which the save checks again under its lock.
    std::optional<vb::Date> dataAccettata;

    // Taxable, VAT and non-taxable amount by VAT code (lines 1 .. 12), with the withholding.
    amb::docedit::TotaliRighe totaliiva;
    // Rates and withholding percentages of VAT codes 1 .. 12 and the descriptions of the
    // non-taxable codes 13 .. 24 (line i for code 12 + i), from the code tables.
    amb::docedit::AliquoteRighe aliquote;
    std::array<std::string, 17> descrizioninonimponibili{};

    // The header records of the document as the save stored them (number, dates, link).
    amb::records::RecFattura testata;
    amb::records::RecFattura2 testata2;
    long numreg = 0; // the saved document's record number, 0 before the save
    // The path of the saved document's PDF, stored with it only once the PDF is made.
    std::string percorsopdf;
    // The journal entry proposed for the saved document.
    amb::payments::ProposedEntry movimento;

    bool fatturaPA() const { return progressivopa >= 0; }
    // What the document is called in the questions about it: "fattura" or "nota di credito".
    const char* nome() const
    {
        return tipodocumento == tipoNotaCredito ? "nota di credito" : "fattura";
    }
};

class Program : public amb::program::Skeleton<IssueFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Composizione& documento() { return documento_; }
    // The rows of the document under composition, 1 .. 500 (element 0 unused).
    std::vector<amb::docedit::RigaDoc>& righe();

    // The company's PDF settings as loaded for issuing (impostazionipdf).
    amb::archives::PdfSettings impostazionipdf;
    // The VAT-register flags of sales positions 1 .. 12 as loaded for issuing (`ambrelo.ilx`):
    // the amounts shown without VAT (flagilx1) and the exemption class (flagilx2), as texts.
    std::array<std::string, 17> flagilx1{};
    std::array<std::string, 17> flagilx2{};

    int& codazienda = company;
    // Caller of the customer selection list; 99 after a pick.
    int16_t chiamante = 0;

    Ambemf& ambemf() { return *ambemf_; }
    Ambemfx& ambemfx() { return *ambemfx_; }
    Ambemft& ambemft() { return *ambemft_; }
    Ambxord& ambxord() { return *ambxord_; }
    // The import selectors: receipts and DDT still to invoice, an invoice or a quote to copy.
    SelettoreDaFatturare& ambemfr() { return *ambemfr_; }
    SelettoreDaFatturare& ambemfb() { return *ambemfb_; }
    SelettoreDaImportare& ambemff() { return *ambemff_; }
    SceltaPreventivo& ambemfp() { return *ambemfp_; }

private:
    Composizione documento_;
    Ambemf* ambemf_ = nullptr;
    Ambemfx* ambemfx_ = nullptr;
    Ambemft* ambemft_ = nullptr;
    Ambxord* ambxord_ = nullptr;
    SelettoreDaFatturare* ambemfr_ = nullptr;
    SelettoreDaFatturare* ambemfb_ = nullptr;
    SelettoreDaImportare* ambemff_ = nullptr;
    SceltaPreventivo* ambemfp_ = nullptr;
};

} // namespace ambemf
