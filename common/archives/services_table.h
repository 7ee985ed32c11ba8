#pragma once
// The services table `ambrelo.tpr` of a company: 100 services a professional usually bills,
// five lines each (reference, description, advances, expenses, fees as text), 500 lines in
// all. Kept by the customer service sheets; read by them and by the fee rows window.
//
//     auto table = amb::archives::leggiservizi(err, install.companyFile(code, "ambrelo.tpr"));
//     table[0].riferimento;                   // entry 1
//     if (!amb::archives::scriviservizi(err, path, table)) ...

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

struct Servizio
{
    std::string riferimento;   // shown in the list
    std::string descrizione;   // one line, up to 500 characters
    std::string anticipazioni; // amounts as typed
    std::string spese;
    std::string onorari;
};

// A service's three amounts as every program takes them into its rows (the service sheets, the
// fee rows of the invoices and fee notes): each text read as a typed amount is (valvirgola),
// so "100,5" is 100.50 and "1.234,50" is 1234.50 wherever the service is picked.
struct ServiceAmounts
{
    double anticipazioni = 0;
    double spese = 0;
    double onorari = 0;
};
ServiceAmounts serviceAmounts(const Servizio& servizio);

inline constexpr int serviziInTabella = 100;
using TabellaServizi = std::array<Servizio, serviziInTabella>;

// The entries as read; those a missing or short file does not reach stay empty (the error of
// a missing file is recorded in `err`).
TabellaServizi leggiservizi(vb::Err& err, const std::string& path);
// Writes the 500 lines (CR LF) in place of the old file; false with the error in `err`, the
// old file unchanged.
[[nodiscard]] bool scriviservizi(vb::Err& err, const std::string& path, const TabellaServizi& t);

} // namespace amb::archives
