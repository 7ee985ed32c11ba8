#pragma once
// The suite's number routines: amounts, prices and quantities as Italian text (point between
// thousands, comma before the decimals), rounding to the currency in use, percentages of an
// amount, and reading back a number typed the Italian way.
//
//     std::string text = amb::printing::formimporto(settings, 1234.5);    // "1.234,50"
//     double total = amb::printing::arrotimporto(settings, 10.005);       // 10.01
//
// Rounding adds 0.51, not 0.5, before taking the floor at the scale of the last kept digit
// (cents in euro, the configured price decimal, whole lire): the stored amounts of every
// program depend on it, so it must not be "corrected". `config` element 1 says euro ("1") or
// lire ("0"), element 5 the decimals of unit prices ("2" to "5").

#include "common/printing/settings.h"

#include <string>
#include <string_view>

namespace amb::printing {

// The masks of the routines.
inline constexpr std::string_view maskWhole = "###,###,###,###";
inline constexpr std::string_view maskTwo = "###,###,###,##0.#0";
inline constexpr std::string_view maskThree = "###,###,###,##0.##0";
inline constexpr std::string_view maskFour = "###,###,###,##0.###0";
inline constexpr std::string_view maskFive = "###,###,###,##0.####0";

// An amount for printing: empty for 0; two decimals in euro, whole lire otherwise.
std::string formimporto(const Settings& settings, double amount);
// The same written over `out`, whose room is kept (a list formats an amount a row).
void formimportoInto(const Settings& settings, double amount, std::string& out);
// An amount rounded to the currency: floor(x * 100 + 0.51) / 100 in euro, floor(x + 0.51) in
// lire.
double arrotimporto(const Settings& settings, double amount);
// Whether two amounts are the same once both are rounded by arrotimporto. A sum of amounts with
// cents is not exact as a binary number (10.10 + 20.20 is not 30.30), so every difference,
// balance and uncovered amount that decides whether a row or an amount is shown is tested here,
// never with == on the sums.
bool sameAmount(const Settings& settings, double a, double b);
// Whether an amount (a difference, a balance, what is left uncovered) rounds to nothing.
bool noAmount(const Settings& settings, double amount);
// Whether `a` is above `b` once both are rounded by arrotimporto: what is due above what was
// paid leaves something uncovered only when it is at least a cent (a lira) more.
bool amountAbove(const Settings& settings, double a, double b);
// A balance or difference for printing: empty when it rounds to nothing (noAmount), else as
// formimporto gives it.
std::string balanceText(const Settings& settings, double amount);
// An amount in euro rounded to the cent as arrotimporto rounds it, in whole cents:
// floor(x * 100 + 0.51). Figures that must agree on screen, on paper and in a file are added
// up from these, so a sum is the sum of what its rows show. A value beyond +-9e15 cents (where a
// double no longer holds every cent) is held at that bound; a value that is no number gives 0.
long long centesimi(double amount);
// `percentage` of `amount`, rounded: floor(a * p + 0.51) / 100 in euro, floor(a * p / 100 +
// 0.51) in lire.
double calcperc(const Settings& settings, double amount, double percentage);
// The VAT of `amount` at `rate` per cent: in euro rounded to the configured price decimals,
// floor(a * q * 10^(n-2) + 0.51) / 10^n; in lire rounded up to the whole lira,
// floor(a * q / 100 + 0.99).
double calcolaiva(const Settings& settings, double amount, double rate);
// The VAT on a price at `rate` percent in the price decimals d (element 5: 3, 4 or 5; any other
// value counts as 2), whatever the currency: floor(x * rate * 10^(d - 2) + 0.51) / 10^d.
double arrotondaprezzo(const Settings& settings, double price, double rate);
// `amount` less calcperc(amount, sconto1), then less calcperc of that result with sconto2:
// the net unit price of a document line with two discounts.
double scontato(const Settings& settings, double amount, double sconto1, double sconto2);
// As calcperc in euro; in lire any fraction rounds up: floor(a * p / 100 + 0.99).
double calcpercsup(const Settings& settings, double amount, double percentage);
// Cut to two decimals towards the lower value: floor(x * 100) / 100.
double tronca2(double amount);
// A number typed the Italian way: points are thousands separators and are dropped, the comma
// is the decimal separator; then the leading number is read.
double valnum(std::string_view text);
// A typed amount: with a comma, the Italian way (thousands points dropped before the decimal
// comma, "1.234,56" is 1234.56); without one, the leading number with a point ("1234.56");
// 0 when the text starts with no number.
double importoDi(std::string_view text);
// `value` formatted with `mask` under the number settings; a result that ends with a point
// and two digits is turned to Italian separators.
std::string formita(const Settings& settings, double value, std::string_view mask);
// As formita, for a result that ends with a point and as many digits as element 5 says.
std::string formitadec(const Settings& settings, double value, std::string_view mask);
// A quantity of the warehouse listings: "########0.#0" (two decimals, no thousands points),
// empty for 0.
std::string formquantita(const Settings& settings, double quantity);
// A price or quantity: empty for 0; in euro with the configured decimals, in lire whole.
std::string formprezzo(const Settings& settings, double value);
// A price rounded to the configured decimals (2 unless element 5 says 3, 4 or 5); whole lire.
double arrotprezzo(const Settings& settings, double price);
// A document's total weight: up to three decimals when it has a fraction ("###,###,##0.###"),
// else whole ("###,###,##0"), with the separators of the number settings: "5,5", "1.200".
std::string formpeso(const Settings& settings, double weight);
// The text's value formatted whole when it has no fraction, else with two decimals, with the
// separators of the number settings and no forcing.
std::string formnum(const Settings& settings, std::string_view text);

} // namespace amb::printing
