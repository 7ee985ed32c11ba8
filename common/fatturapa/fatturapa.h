#pragma once
// The electronic invoice to a public administration: the per-invoice data files `\fpa<n>`,
// named by the progressive of counters slot 5 (sending_progressive.h), and the XML file of one
// invoice.
// The issued-invoice program and the invoice-issuing program both hand the writer records and
// plain values, never their windows:
//
//     amb::fatturapa::DocumentoPa doc{settings, invoice, customer};
//     doc.righe = rows; doc.totali = totals; doc.iva = vatTable; ...
//     auto done = amb::fatturapa::creafatturapa(install, company, printSettings, doc, progressive);
//     if (!done.ok) showError(done.message); else showInfo(done.message);
//
// Nothing is written when the invoice cannot make a file: no folder set, a number that cannot
// name a file in that folder, no row, a customer without VAT number and fiscal code or without
// office code, a withholding without its payment causal,
// a value the format's schema cannot take (a number that is not plain ASCII, a row without
// description, a discount or surcharge above 100 %, an exemption nature past N6), or a file
// that cannot be created. Instalments that do not add up to the amount due (a part paid in
// advance) are put to the person, naming both amounts; the file is written only on Yes.

#include "common/invoices/due_dates.h"
#include "common/records/customer.h"
#include "common/records/fatturapa.h"
#include "common/records/invoice.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace amb::printing {
class Settings;
}
namespace amb::archives {
class WriteGuard;
}

namespace amb::fatturapa {

using records::RecCliente;
using records::RecFatturaPA;

// One row of the invoice as the writer reads it.
struct RigaPa
{
    std::string descrizione;  // up to 60 characters
    std::string unitaMisura;  // up to 2 characters
    int codiceIva = 0;        // 1 .. 12 VAT code, 13 .. 24 exemption code + 12
    double quantita = 0;      // -9999: a row without quantity
    double prezzo = 0;        // unit price, or the amount of a row without quantity
    int sconto1 = 0;          // whole percent
    int sconto2 = 0;
};

// Totals per VAT code and exemption code, indexes 1 .. 12 used, rounded to the currency.
struct TotaliPa
{
    std::array<double, 13> imponibili{};
    std::array<double, 13> imposte{};
    std::array<double, 13> esenti{};
};

// What the code tables say of a VAT code (index 1 .. 12).
struct CodiceIvaPa
{
    std::string aliquota;  // rate, percent, as text
    std::string ritenuta;  // withholding percent, "0" or blank for none
};

// What the code tables say of an exemption code (index 1 .. 12).
struct EsenzionePa
{
    std::string riferimento; // legal reference, first line of the code
    std::string natura;      // nature index, one digit, 0-based
};

// One instalment of the invoice: amount text with a point, due date dd/mm/yyyy. The file
// carries the invoice's instalments in four, as invoices::rateaccorpate makes them.
using RataPa = invoices::Rata;

struct DocumentoPa
{
    const RecFatturaPA& impostazioni; // the company's settings, record 1 of ambrelo.fpa
    // This invoice's data: its number names the file; payment terms and mode, the article-73
    // and deferred-VAT flags are read from it, so the caller stores them first.
    const RecFatturaPA& fattura;
    const RecCliente& cliente;

    std::vector<RigaPa> righe{};      // in row order, at most 500
    TotaliPa totali{};
    std::array<CodiceIvaPa, 13> iva{};
    std::array<EsenzionePa, 13> esenzioni{};
    std::array<RataPa, 4> rate{}; // as invoices::rateaccorpate makes them
    // The rows' prices include VAT: the lines carry them net of the VAT of their code.
    bool scorporo = false;
};

// One line of the file as the writer computes it from a row: its code (1 .. 24), its unit price
// (eight decimals, net of VAT), its quantity (empty for a row without one) and its total (two
// decimals): the unit price less its discounts, times the quantity.
struct LineaPa
{
    int codice = 1;
    std::string prezzo;
    std::string quantita;
    std::string totale;
};
LineaPa lineapa(const DocumentoPa& doc, const RigaPa& riga);

// Number forms of the file: the leading number of the text (point as decimal separator),
// two or eight decimals, halves away from zero, "-" before negatives.
std::string xmlimporto(std::string_view text);
std::string xmlprezzo(std::string_view text);
// The same for a number held as a Double (its 15-digit decimal text).
std::string xmlimporto(double value);
std::string xmlprezzo(double value);

// A value as the file carries it: trimmed, control characters dropped, "&", "<", ">"
// escaped; invalid UTF-8 bytes are read as Windows-1252.
std::string xmltesto(std::string_view value);

// The document type proposed for a document kind: "TD04 Nota di credito" for a credit note
// (kind 1), "TD01 Fattura" for an invoice and an invoice to a public administration.
std::string tipodocumentoproposto(int kind);

// The most bytes a file of the electronic-invoice records holds (the settings `ambrelo.fpa`, a
// per-invoice file), read whole: a settings file's, where the suite writes one record.
inline constexpr long long fpaFileLimit = vb::settingsFileLimit;
// The most bytes the XML file of one invoice holds: its heading and 500 rows come to some
// hundreds of kilobytes.
inline constexpr long long xmlFileLimit = 16LL << 20;

// The path of the per-invoice file of a progressive: company folder, "fpa" and the number.
std::string percorsofpa(const vb::Installation& install, int company, int progressivo);
// Record 1 of a per-invoice file; nothing when the file is missing, or (the error in `err`)
// when something is there that cannot be read.
std::optional<RecFatturaPA> leggifpa(vb::Err& err, const std::string& path);
// The per-invoice data of an invoice to a public administration stored without its XML file (an
// invoice of the deferred run, one of the demo), as its electronic-invoice window then proposes
// them: the customer's office code, document type TD01, the invoice's number and issue date
// (`data`, dd/mm/yyyy), sending progressive `progressivo`, payment terms by its instalments
// (TP02 for one) and bank transfer, neither article 73 nor deferred VAT. The company's part of
// the record stays blank: the window takes it from the settings.
RecFatturaPA datiproposti(const RecCliente& cliente, const records::RecFattura& fattura,
                          int progressivo, const std::string& data);

// Whether the company's settings number FatturaPA invoices apart from the others ("1" at 707).
bool numerazioneSeparata(const RecFatturaPA& settings);
// The same read from the settings file at `path` (false when it is missing); nothing, the error
// in `err` naming the file, when something is there that cannot be read.
std::optional<bool> numerazioneSeparata(vb::Err& err, const std::string& path);
// Writes the record as the whole file; false (the error in `err`) when it failed.
[[nodiscard]] bool scrivifpa(vb::Err& err, const std::string& path, const RecFatturaPA& record);
// The name of the XML file of the invoice numbered `numero` under the company's settings: the
// transmitter's country and code, "_", the number with "/" and "\" as "-" ("15/A": "15-A"),
// ".xml".
std::string nomefilexml(const RecFatturaPA& settings, std::string_view numero);

// The document total of the file (`ImportoTotaleDocumento`): taxable amounts, VAT and exempt
// amounts of every code.
double totaledocumento(const DocumentoPa& doc);
// What is said of instalments that do not pay the invoice: when one instalment is above 0, the
// instalments above 0 should add up, at the cent, to the amount due, the document total less
// the withholding applied (its size, for a credit note); nothing when they do or none is.
std::optional<std::string> ratenonquadrate(const DocumentoPa& doc);

// The payment terms the file carries (`CondizioniPagamento`): TP03 (an advance) when `scelta`
// is TP03; otherwise TP01 (in instalments) for more than one instalment above 0, TP02 (in
// full) for one; without an instalment the code of `scelta`. `scelta` is the chosen entry, its
// code first.
std::string condizionipagamento(std::string_view scelta, const std::array<RataPa, 4>& rate);
// The entry of the payment terms list ("TP01 Pagamento a rate", ...) that the file made from
// all of the invoice's instalments `tutte` carries for the chosen entry `scelta`: what a
// window shows, so that it shows what the file will hold.
std::string vocecondizioni(std::string_view scelta, std::span<const RataPa> tutte);

// Puts a question to the person (Yes or No, No proposed); true on Yes.
using ConfermaPa = std::function<bool(const std::string& domanda)>;
// The question after what ratenonquadrate says.
inline constexpr const char* creareComunque = "Creare comunque il file?";

// The whole XML file of the invoice, CR LF line ends, UTF-8.
std::string xmlfatturapa(const printing::Settings& settings, const DocumentoPa& doc);

struct EsitoPa
{
    bool ok = false;
    std::string message;     // what to tell the user, success or refusal; empty when the
                             // person answered No to the question on the instalments
    std::string fileName;    // the XML file's name
    std::string path;        // where it went
    int progressivo = 0;     // creafatturapa: the progressive of the data file written
};

// Checks the invoice and writes its XML file into the settings' folder, carrying the sending
// progressive of `fattura` as it stands (taken for good by the caller, sending_progressive.h); no
// per-invoice file is written. With `guard` the file is kept by it before it is written, so that
// what the file replaced can be put back. Instalments that do not add up are put to `conferma`
// once every other check passed: on No nothing is written and the result carries no message;
// without `conferma` they are refused.
EsitoPa scrivixmlpa(const vb::Installation& install, const printing::Settings& settings,
                    const DocumentoPa& doc, archives::WriteGuard* guard = nullptr,
                    const ConfermaPa& conferma = {});

// Checks the invoice, writes its XML file into the settings' folder and then `fattura` as the
// per-invoice file of `progressivo` (above 0: the invoice's own, or the sending progressive just
// taken for an invoice that has none): for an invoice already stored. Instalments that do not add
// up are put to `conferma` as scrivixmlpa does. A data file that cannot be written after the XML
// file is said with it (`ok` false, `path` set).
EsitoPa creafatturapa(const vb::Installation& install, int company,
                      const printing::Settings& settings, const DocumentoPa& doc, int progressivo,
                      const ConfermaPa& conferma = {});

} // namespace amb::fatturapa
