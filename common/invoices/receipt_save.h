#pragma once
// Issuing a fiscal receipt: the receipt record at the next record of the receipts archive, its
// rows file, and one issue movement per row that sells a stocked article, all written in one
// save under the lock of counters slot 8, or none of them; a save a crash stopped is undone by
// the next one. The windows hand plain values in;
// no message is shown here: the caller shows the text given.
//
//     DatiRicevuta d = ...;                         // boxes, rows and totals of the windows
//     EsitoRicevuta e = salvaricevuta(files, settings, d);
//     if (!e) app.msgBox(e.message, ...);           // nothing was stored, no number used up

#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"

#include <array>
#include <string>
#include <vector>

namespace amb::invoices {

// The rows a receipt holds.
inline constexpr int righeRicevuta = 200;

// The files the save writes.
struct ReceiptFiles
{
    amb::archives::CountersFile& tot;
    vb::Archive<amb::records::RecFattura>& ric;
    vb::Archive<amb::records::RecArticolo>& art;
    vb::Archive<amb::records::RecMovMag>& mag;
    std::string folder; // the company folder, where the rows files lie
};

// What the three windows hold of the receipt when it is confirmed.
struct DatiRicevuta
{
    long numcliente = 0;
    std::string numero;                // as typed
    std::string dataemissione;         // dd/mm/yyyy
    std::string dataregistrazione;     // dd/mm/yyyy
    std::array<std::string, 4> dsca{}; // due dates, dd/mm/yyyy or empty
    std::array<std::string, 4> sca{};  // instalment amounts, plain numbers
    int pagamento = -1;                // position of the payment term in its list
    bool pagato = false;               // "Documento pagato"
    bool riepilogativa = false;        // "Emissione fattura riepilogativa": to be invoiced
    bool spesometro = false;
    bool leasing = false;
    int veicolo = -1; // position of the vehicle kind in its list, when `leasing`
    std::string descrizioneMagazzino = "Scarico per vendita diretta";
    bool scorporo = false; // prices include VAT
    // Rows 1 .. 200 at places 0 .. 199.
    std::vector<amb::docedit::RigaDoc> righe;
    amb::docedit::TotaliRighe totali;
    amb::docedit::AliquoteRighe aliquote;
    // The moment of the confirmation (a day serial with the time as fraction); the save makes
    // it unique among the stamps of receipts and movements.
    double momento = 0;
    // The rows file's shipping lines: boxes, list positions and shipment choice.
    std::array<std::string, 6> spedizione{};
    double causale = -1;
    double aspetto = -1;
    std::string sped = "0";
};

struct EsitoRicevuta
{
    bool ok = false;
    std::string message; // when not ok: the Italian reason, naming the file that failed
    long numreg = 0;     // the receipt's record
    float link = 0;      // its rows file's link
    double marcatempo = 0;
    amb::records::RecFattura record; // as written
    explicit operator bool() const { return ok; }
};

// The VAT code a pick in the VAT list stores: entries 1 to 24 are codes 1 to 24, but a
// receipt holds rate codes and exemptions 1 to 8 only, so entries 9 to 12 give 8 and 21 to 24
// give 20.
int codiceListaIva(int entry);

// The refusal of "Conferma" for the first described row whose VAT code the receipt record
// cannot hold (9 to 12, 21 to 24, as an article or the customer may give); empty when none.
std::string rigaIvaNonAmmessa(const std::vector<amb::docedit::RigaDoc>& righe);

// The movements the receipt's rows give: one per row selling a stocked article (quantity
// above 0, article 1 .. `articoli`), at the row's net unit price (discounts, and the VAT taken
// out of an inclusive price of a rate code); stamp and number as the record says.
std::vector<amb::records::RecMovMag> movimentiRicevuta(const amb::printing::Settings& settings,
                                                       const DatiRicevuta& d, long articoli,
                                                       double marcatempo);

// The receipt record of a new receipt, before the save gives it its link and stamp.
amb::records::RecFattura recordRicevuta(const DatiRicevuta& d);

// The rows file of the receipt as the issuing program writes it.
amb::archives::ReceiptRows righeFileRicevuta(const DatiRicevuta& d);

// Stores the receipt. Refused before any write when slot 8 or the movements archive is full
// (32,767) or the movements would not fit. Under slot 8's lock: the next record and a serial
// whose rows file does not exist, the stamp made unique; what a save lost by a crash counted
// (its header just past the count with the serial the slot hands out next, its rows file in
// place) cancelled with its effect, its serial and place taken again; the record past the
// count, the rows file (through its own work copy, which the next save of the serial removes
// when a crash left it) and the movements with their articles, counted in slot 11 (locked
// inside); any failure puts back what was written, so slot 8 and the number stay as they were.
// Then slot 8 takes count + 1, the changed flag, the last number and the serial, so that a
// crash at any write leaves no counted receipt without its rows file or movements.
EsitoRicevuta salvaricevuta(ReceiptFiles& files, const amb::printing::Settings& settings,
                            const DatiRicevuta& d);

} // namespace amb::invoices
