#pragma once
// Due dates and instalments of a document from its payment term: one due date from the
// document date, the due dates of every instalment of a term, and the amount due shared over
// the instalments. Pure arithmetic; the editors read the boxes and write the results back.
//
//     const auto shifts = amb::invoices::spostamenti(tables);
//     const auto rule = amb::archives::CodeTables::parseRule(tables.paymentTerm(3).regola);
//     auto dates = amb::invoices::scadenze(vb::Date::fromDmy(31, 1, 2015), rule, shifts);
//     auto amounts = amb::invoices::rate(settings, 100.0, rule); // 33.34, 33.33, 33.33

#include "common/archives/code_tables.h"
#include "platform/vb/date.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace amb::printing {
class Settings;
}

namespace amb::invoices {

inline constexpr int rateMassime = 6;

// The company's two moves of due dates: August to a day of September, 31 December to a day
// of January of the next year. A day of 0 (or a blank) counts as none given.
struct Spostamenti
{
    bool agosto = false;
    int giornoAgosto = 0;
    bool dicembre = false;
    int giornoDicembre = 0;
};

Spostamenti spostamenti(const archives::CodeTables& tables);

// The instalment rule of payment mode `modo` (1 .. 60) of the tables; all zeros (one
// instalment on the document date) for any other number, the "none chosen" of the lists.
archives::PaymentRule regolapagamento(const archives::CodeTables& tables, int modo);

// One due date "dd/mm/yyyy": `mesi` months after the document date (day, month, year). Under
// an end-of-month rule the due date falls on `giorno` of the following month, or on the last
// day of the month when `giorno` is 0. A day past the month's length (the document's day,
// the end-of-month day, a moving day) takes the month's last day, so every result is a date.
std::string calcscad(int day, int month, int year, int mesi, bool fineMese, int giorno,
                     const Spostamenti& s);

// The due dates of instalments 1 .. 6: instalment 1 always, the others when their months are
// above 0. The document date must be valid (the editor starts from today otherwise).
std::array<std::optional<std::string>, rateMassime>
scadenze(const vb::Date& documento, const archives::PaymentRule& rule, const Spostamenti& s);

// The amount due shared over the instalments of the rule: each existing instalment 2 .. 6 gets
// the share rounded to the currency, instalment 1 the remainder; missing ones get nothing.
std::array<std::optional<double>, rateMassime> rate(const printing::Settings& settings,
                                                    double netto,
                                                    const archives::PaymentRule& rule);

// One instalment as a document's boxes hold it: the amount as number text with a point (blank
// for none), the due date dd/mm/yyyy.
struct Rata
{
    std::string importo;
    std::string scadenza;
};

// The places a document has for its instalments: the issuing window's rows, the printout's
// fields, the electronic invoice's payment details.
inline constexpr int postiRate = 4;

// The instalments of a document in its four places: the first three as they are; when one
// past the fourth has an amount above 0, the fourth holds the sum of the fourth and of every
// later one above 0 (two decimals), due on the last of them; otherwise the fourth as it is.
std::array<Rata, postiRate> rateaccorpate(std::span<const Rata> tutte);

} // namespace amb::invoices
