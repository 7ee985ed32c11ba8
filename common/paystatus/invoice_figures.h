#pragma once
// What the payment reports read of an invoice: its instalments 1 .. 4 from the header and
// 5, 6 from the second record (only once the second record is in its current layout), what
// was paid on each and when, and the customer's or supplier's name, address, city and agent.
//
//     amb::paystatus::Parties parti(side, cli, forn, count);
//     const amb::paystatus::Party& p = parti(invoice.numcli);     // each read once a pass
//     const amb::paystatus::Figures f = amb::paystatus::figures(invoice, second);

#include "common/payments/variant.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/scan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace amb::paystatus {

inline constexpr int rate = 6;

struct Figures
{
    double importo = 0;                          // the instalments' sum, as stored
    double pagato = 0;                           // what was paid on them, as stored
    std::array<double, rate> versato{};          // paid on instalment k
    std::array<std::string, rate> datapagamento; // "ddmmyyyy"
};

// The figures of an invoice; `second` is its second record (blank ones and those of the older
// layout add nothing).
Figures figures(const records::RecFattura& header, const records::RecFattura2& second);

// "Versato 600,00 il 15/02/2024": the detail line of an amount paid on `date` ("ddmmyyyy").
std::string versato(const std::string& amount, const std::string& date);

// A customer or supplier as the payment reports show it.
struct Party
{
    std::string nome, indirizzo, citta;
    int16_t agente = 0;
    bool eliminato = false;
};

// The customers (collections) or suppliers (payments) by record number, each decoded on its
// first use; a number outside the archive gives an empty party.
class Parties
{
public:
    Parties(payments::Side side, vb::Archive<records::RecCliente>& cli,
            vb::Archive<records::RecFornitore>& forn, long count = LONG_MAX);
    const Party& operator()(long n);
    // A record inside the file could not be read.
    bool failed() const;

private:
    payments::Side side_;
    vb::Masters<records::RecCliente, &records::RecCliente::ragsoc1, &records::RecCliente::indirizzo,
                &records::RecCliente::citta, &records::RecCliente::agente,
                &records::RecCliente::eliminato>
        cli_;
    vb::Masters<records::RecFornitore, &records::RecFornitore::nome,
                &records::RecFornitore::indirizzo, &records::RecFornitore::citta,
                &records::RecFornitore::eliminato>
        forn_;
    std::unordered_map<long, Party> kept_;
};

} // namespace amb::paystatus
