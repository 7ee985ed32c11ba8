#pragma once
// The compilation of the journal book (`elaboragiornale`): the journal read once in number
// order, each entry of the period laid out in as many lines as it needs (its first line with
// number, date and description; the VAT details of its invoice beside the account rows; the
// address lines of a customer's or supplier's account under it), between the "Riporto" row of
// the entries before the listing and the "A riportare" row of the running totals.
//
//     JournalOptions options{chiavedal, chiaveal, chiaveriporto, limsta, m, visiva, clifor};
//     JournalBook book = elaboragiornale(files, settings, labels, options);
//     if (!book.readFailure.empty()) ...tell it, show nothing...
//     for (size_t r = 0; r < book.righe.size(); ++r) ...book.righe.cell(r, c), grid row r + 1...
//
// The counts of the journal, the chart and the invoices are read from the counters at every
// compilation. The invoice behind an entry is found by its key through an index of each
// invoice archive built once per compilation; an entry whose invoice kind is not yet known
// gets "1" or "2" written into its byte 262 through vb::saveRecord, that field alone, so a
// change another program stored meanwhile stays.

#include "common/archives/code_tables.h"
#include "common/printing/settings.h"
#include "reports/ambstig/journal_files.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ambstig {

// What the window's controls ask for.
struct JournalOptions
{
    std::string chiavedal;     // period start "yyyymmdd"
    std::string chiaveal;      // period end
    std::string chiaveriporto; // start of the carry-forward
    bool limsta = false;       // list only from entry `dalnumero` on
    double dalnumero = 0;
    bool visiva = false; // VAT details of the invoices
    bool clifor = false; // address lines of customers' and suppliers' accounts
};

// Line 0 of the VAT and exemption code entries 1 .. 16 (the rate, the exemption's label), as
// stored; entry 0 is unused.
struct VatLabels
{
    std::array<std::string, 17> ivaemesse;
    std::array<std::string, 17> ivaricevute;
    std::array<std::string, 17> esentiemesse;
    std::array<std::string, 17> esentiricevute;
};

// One grid row: columns 0 entry number (first line only), 1 date, 2 description, 3 VAT label,
// 4 VAT amount, 5 account, 6 account description or address line, 7 Dare, 8 Avere, 9 the entry
// number of every line.
using JournalRow = std::array<std::string, 10>;

// The rows of a compilation, every one of them (the grid lists the first ones, the print all):
// their cells kept one after the other in one text, with the entry number and the Dare and
// Avere of each row as numbers, so that a book of any length costs no string per cell.
class JournalRows
{
public:
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Cell `c` (0 .. 9) of row `r` (0 .. size() - 1).
    std::string_view cell(size_t r, size_t c) const
    {
        const size_t i = r * cells + c;
        const size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    // The entry of the row (its column 9 as a number), 0 for the carry rows.
    long entry(size_t r) const { return entries_[r]; }
    // Columns 7 and 8 as numbers, as the totals add them.
    double dare(size_t r) const { return amounts_[r][0]; }
    double avere(size_t r) const { return amounts_[r][1]; }

    void push(const JournalRow& row, long entry, double dare, double avere);
    void clear();

private:
    static constexpr size_t cells = 10;
    std::string text_;
    std::vector<uint32_t> ends_; // the end of each cell in text_
    std::vector<long> entries_;
    std::vector<std::array<double, 2>> amounts_;
};

// The VAT summary accumulators: rows 1 .. 16 the VAT codes (taxable and VAT of issued
// invoices in columns 0 and 1, of received ones in 2 and 3), rows 17 .. 32 the exemption codes
// (issued in column 0, received in column 2).
using TotIva = std::array<std::array<double, 4>, 33>;

struct JournalBook
{
    JournalRows righe; // grid rows from 1: "Riporto", the lines, "A riportare"
    double ripdare = 0;
    double ripavere = 0;
    double totdare = 0;
    double totavere = 0;
    TotIva totiva{};
    // The entries whose invoice kind this compilation wrote.
    std::vector<long> marcate;
    // The failure that stopped the compilation (a read), said naming the file; empty when none.
    std::string readFailure;
    // The failure of writing an invoice kind: the compilation goes on and writes no other kind.
    std::string writeFailure;
};

// The lines of entry `n` in the grid are its lines holding a text in columns 2 to 6.
JournalBook elaboragiornale(JournalFiles& files, const amb::printing::Settings& settings,
                            const VatLabels& labels, const JournalOptions& options);

// The VAT and exemption labels of the company's code tables.
VatLabels vatLabels(const amb::archives::CodeTables& tables);

} // namespace ambstig
