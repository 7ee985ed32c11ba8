#pragma once
// Test checks of an electronic-invoice file: valid against the format's public schema (the copy
// kept in common/fatturapa/tests/data/schema) and amounts that agree as the exchange system
// checks them. A test that writes a file requires the outside programs first:
//
//     AMB_NEED_TOOLS("xmllint");
//     AMB_NEED(ambtest::missingPythonModule("stdnum", "python3-stdnum"));
//     ...
//     ambtest::expectAcceptedFatturaPa(path);

#include <optional>
#include <string>
#include <vector>

namespace ambtest {

// The schema file, found from AMB_SOURCE_DIR (set by CTest) or from the test's folder.
std::string schemaFatturaPa();

// xmllint validates the file against the schema, without a word on its error output.
void expectSchemaValidFatturaPa(const std::string& path);

struct LineaLetta
{
    std::string aliquota;
    std::string natura;
    std::optional<double> quantita;
    double prezzo = 0;
    double totale = 0;
    std::vector<std::pair<std::string, double>> sconti; // Tipo, Percentuale
};

struct RiepilogoLetto
{
    std::string aliquota;
    std::string natura;
    double arrotondamento = 0;
    double imponibile = 0;
    double imposta = 0;
};

struct FatturaLetta
{
    std::vector<LineaLetta> linee;
    std::vector<RiepilogoLetto> riepiloghi;
    std::optional<double> totaleDocumento;
    double ritenuta = 0;                    // ImportoRitenuta, 0 without one
    std::vector<double> pagamenti;          // every ImportoPagamento
    std::vector<std::string> scadenze;      // every DataScadenzaPagamento
    std::vector<std::string> codiciIva;     // IdCodice of every IdFiscaleIVA of an Italian party
    std::vector<std::string> codiciFiscali; // every CodiceFiscale and the transmitter's IdCodice
};

// The elements the checks read, from a file of one element per line.
FatturaLetta leggiFatturaPa(const std::string& xml);

// Each line's total is its unit price less its discounts times its quantity within a cent;
// per rate and nature the lines plus the rounding make the taxable amount; the VAT lies within
// a cent of the taxable amount times the rate; the document total is taxable plus VAT; the
// VAT numbers and fiscal codes pass python3-stdnum; the instalments, when there are any, add up
// to the document total less the withholding (its size for a credit note).
void expectCoherentFatturaPa(const std::string& xml);

// Both checks on the file at `path`.
void expectAcceptedFatturaPa(const std::string& path);

} // namespace ambtest
