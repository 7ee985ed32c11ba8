#pragma once
// The yearly withholding certificates: per supplier, the received invoices whose withholding
// was paid in a period of payment dates (calcolacertificazioni), and the fields of the
// certificate template that the print merges for one of them.
//
// Suppliers come in name-index order, those deleted or without a name left out. The invoices
// are grouped by supplier in one pass over each set; the previous year's invoices go to the
// company's supplier with the same VAT number (else tax code), and those of a previous year's
// supplier that has none are certified apart, under that supplier, after the others.

#include "common/records/supplier.h"
#include "tax/ambkracc/racc_files.h"

#include <array>
#include <string>
#include <vector>

namespace amb::printing {
class Settings;
}

namespace ambkracc {

inline constexpr int slotTributi = 10;

// One certificate: a supplier and its figures of the period.
struct Certificato
{
    long fornitore = 0;   // record number in its company's supplier archive
    int anno = 0;         // 0 the company's supplier, 1 a previous year's one without match
    std::string nome;     // as stored, 40 characters
    std::string citta;    // as stored
    int fatture = 0;      // invoices with an instalment paid in the period (credit notes too)
    double totale = 0;    // their gross total, signed
    double ritenuta = 0;  // the withholding paid in the period, signed
    std::array<double, slotTributi> imponibile{}; // per tribute slot: the bases paid in it
    std::array<double, slotTributi> ritenute{};   // and their withholding
};

// The tribute slot of a stored code: 1 .. 10, any other code slot 1.
int slotTributo(int codicetributo);

// The certificates of the payment dates dal .. al (yyyymmdd, both included), with the previous
// year's set while it is open. False when an archive could not be read: the program's Err
// names the file and `out` is not to be shown.
[[nodiscard]] bool calcolacertificazioni(const amb::printing::Settings& settings, RaccFiles& files,
                                         const std::string& dal, const std::string& al,
                                         std::vector<Certificato>& out);

// Template fields: 1 .. 41 are merged, 42 .. 100 offered but printed as typed.
inline constexpr int ultimoCampoCertificato = 41;
inline constexpr int campiProspetto = 100;
// The label under which the editor offers field `code` ("Riservato" from 42).
std::string etichettacertificato(int code);
// The editor's list entry: the code in three digits, a blank, the label.
std::string vocecertificato(int code);

// What a certificate's fields are made of: the supplier, its record number and the cells of
// its grid row.
struct DatiCertificato
{
    const amb::records::RecFornitore& fornitore;
    long codice;
    std::string numero;                       // the certificate number
    std::string fatture;                      // the count of invoices, as the grid shows it
    std::array<double, 2 * slotTributi> tributi; // base and withholding of slot 1, slot 2, ...
};

// The value of field `code`, trimmed; amounts formatted, empty when 0.
std::string valorecertificato(const amb::printing::Settings& settings, int code,
                              const DatiCertificato& dati);

} // namespace ambkracc
