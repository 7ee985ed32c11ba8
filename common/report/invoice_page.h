#pragma once
// The printout of an invoice or credit note as every invoicing program prints it: pages on the
// printer and the print description file written together by the document-page writer, the
// invoice layout's fields where it puts them, rows 4 mm apart in its rows area, the form grid
// under each page when the layout asks for it, and the instalments, VAT summary, withholding
// and totals on the last page only. The programs differ only in where the values come from:
// each fills `DatiFattura` from its own windows and document.
//
//     DatiFattura d = ...;                       // texts, VAT breakdown and rows
//     EsitoFattura e = stampafattura(printer, err, path, settings, d, layout, grid);
//     if (e.stampaok) ...offer the PDF...

#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/records/customer.h"
#include "common/report/document_print.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/printer.h"
#include "platform/vb/error.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace forms {
class Application;
}
namespace vb {
class Installation;
}

namespace amb::report {

// The rows an invoice holds.
inline constexpr int righeFatturaStampa = 500;
// The rows a fiscal receipt holds.
inline constexpr int righeRicevutaStampa = 200;
// The VAT lines of a receipt's summary and its exemption lines: a code takes the first free
// line, and past them a later code replaces the one on the last line.
inline constexpr int lineeIvaRicevuta = 4;
inline constexpr int lineeEsentiRicevuta = 3;

// One row of the document as the print reads it.
struct RigaStampa
{
    long numart = 0; // article record number, below 1 none
    std::string descrizione;
    std::string um;
    int iva = 0; // 1 .. 12 rate codes, 13 .. 24 exemptions, 0 none
    double quantita = 0;
    double prezzo = 0;
    int sconto1 = 0;
    int sconto2 = 0;
};

// The heading (company, customer, number, date) is the one of every document.
struct DatiFattura : TestataStampa
{
    // The shipping boxes 0 .. 5: DDT references, order references, packages, weight, start
    // date, start time.
    std::array<std::string, 6> trasporto{};
    std::string causale;    // reason for transport as its list shows it
    std::string aspetto;    // outward appearance of the goods
    std::string pagamento;  // payment mode as its list shows it
    std::string iban;       // the customer's IBAN parts joined by "."
    std::string email;      // the customer's e-mail address
    std::string banca;      // the customer's bank
    std::string spedizione; // "Mittente", "Destinatario", "Vettore" or empty
    // The four instalments: amount as its box holds it (a plain number, or typed with the
    // decimal comma) and due date.
    std::array<std::string, 4> sca{};
    std::array<std::string, 4> dsca{};
    // Per VAT code 1 .. 12 (0 unused): taxable amount, VAT, exempt amount of exemption n.
    std::array<std::array<double, 3>, 13> riepiva{};
    // Per code 1 .. 12: the VAT rate text and the exemption's text.
    std::array<std::string, 13> aliquota{};
    std::array<std::string, 13> esenzione{};
    // The withholding tax and the rate text shown with it (shown only when the tax is not 0).
    double ritenuta = 0;
    std::string aliquotaRitenuta;
    // "COPIA DOCUMENTO AD USO INTERNO" on the last page.
    bool copiaInterna = false;
    // The currency code (element 4 of the settings) in place of that mark: a reprint.
    bool siglaValuta = false;
    // "NOTA CREDITO" for the document's name, and the grid's number caption changed.
    bool notaCredito = false;
    // A document without described rows still gives one page; otherwise it gives none.
    bool paginaSenzaRighe = false;
    // A fiscal receipt: rows 1 .. 200, a fourth VAT line in the fields of the withholding,
    // no wording of VAT due on payment, the currency code and "RICEVUTA FISCALE"; the grid's
    // texts print as they stand.
    bool ricevuta = false;
    // Rows 1 .. 500 at places 0 .. 499; missing places print as empty rows.
    std::vector<RigaStampa> righe;
    // The code of the article whose record number is given; empty when unknown. Without it
    // row n prints `codici`[n], the code the document stored (none past its end).
    std::function<std::string(long)> codiceArticolo;
    std::vector<std::string> codici;
};

struct EsitoFattura
{
    // The print file was written whole and closed.
    bool stampaok = false;
    int pagine = 0;
};

// The withholding tax of the VAT codes the document uses (a taxable amount in `riepiva`), each
// `calcperc` of its taxable amount at the code's percentage `percentuali`[code] (1 .. 12), and
// the rate text shown with it: that of the last such code. Sets `ritenuta`, `aliquotaRitenuta`
// and gives the rate.
double calcolaRitenuta(DatiFattura& dati, const printing::Settings& settings,
                       const std::array<std::string, 13>& percentuali);

// The customer's IBAN as the printout shows it: country and check digits, CIN, ABI, CAB and
// account, each as stored, joined by "." (IT60.X.05428.11101.000000123456).
std::string ibanStampa(const records::RecCliente& cliente);
// The caption of the shipping choice 0 "Mittente", 1 "Destinatario", 2 "Vettore"; empty for
// any other.
std::string testoSpedizione(int scelta);

// The VAT rate a row of VAT code `code` shows: the rate text of codes 1 to 12; nothing for the
// exemption codes 13 to 24 (exemption codes 1 to 12), which bear no VAT, nor for 0.
std::string aliquotaRiga(const DatiFattura& dati, int code);

// How many VAT codes (exemption codes) in use the printout leaves unlisted for want of a line:
// the warning before a receipt is printed. Counted in the totals all the same.
struct CodiciNonElencati
{
    int iva = 0;
    int esenzioni = 0;
};
CodiciNonElencati codiciNonElencati(const DatiFattura& dati);
// The warning to give before printing when some codes will not be listed; empty otherwise.
std::string avvisoCodiciNonElencati(const DatiFattura& dati);

// Prints the document on `printer`'s document and into the print file at `path` (replaced),
// ends the printer document and closes the file. `grid` keeps the corners the drawing clamps.
EsitoFattura stampafattura(forms::Printer& printer, vb::Err& err, const std::string& path,
                           const printing::Settings& settings, const DatiFattura& dati,
                           const layouts::Layout& layout, layouts::Grid& grid);

// The print of a receipt from its window: the warning of codes left unlisted and "Iniziare la
// stampa?" asked, the print file taken by `turno` (another program's is said, nothing printed),
// the printout written into the print file of `install`; a print file that cannot be written is
// said naming it, `seguito` after the name. True when printed.
bool stamparicevuta(forms::Application& app, const vb::Installation& install, TurnoStampa& turno,
                    const printing::Settings& settings, const DatiFattura& dati,
                    const layouts::Layout& layout, layouts::Grid& grid,
                    const std::string& seguito = {});

} // namespace amb::report
