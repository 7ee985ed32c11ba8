#pragma once
// Chart of accounts `ambrelo.con`, record length 150, records 1 .. count of counters slot 6 in
// ascending order of the ten-character code: a new account is inserted at its place and the
// later ones move up by one record. Written by the chart program, the masters (the account of
// a new customer or supplier) and the posting programs (progressives); read by ledgers,
// balance sheets and every posting form. Customer accounts lie in groups 1 .. 24.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

struct RecConto
{
    std::string codice;       // 0, 10: eight digits (group 2, ledger 2, account 4) and 2 blanks
    std::string descrizione;  // 10, 40
    double saldochiusura = 0; // 50: closing balance, debit minus credit
    double progdare = 0;      // 58: progressive debit of the year
    double progavere = 0;     // 66: progressive credit of the year
    double dareprec = 0;      // 74: "Dare precedente"
    double avereprec = 0;     // 82: "Avere precedente"
    double dareperiodo = 0;   // 90: work field of the balance sheet
    double avereperiodo = 0;  // 98
    int16_t riservato = 0;    // 106: always 0
    int16_t cliente = 0;      // 108: record number in `ambrelo.cli`, 0 none
    int16_t fornitore = 0;    // 110: record number in `ambrelo.for`, 0 none
    std::string libero;       // 112, 36: free
    int16_t escluso = 0;      // 148: exclusion mark, written 0

    static constexpr int length = 150;
    static constexpr auto fields =
        std::tuple{vb::text(&RecConto::codice, 10),     vb::text(&RecConto::descrizione, 40),
                   vb::field(&RecConto::saldochiusura), vb::field(&RecConto::progdare),
                   vb::field(&RecConto::progavere),     vb::field(&RecConto::dareprec),
                   vb::field(&RecConto::avereprec),     vb::field(&RecConto::dareperiodo),
                   vb::field(&RecConto::avereperiodo),  vb::field(&RecConto::riservato),
                   vb::field(&RecConto::cliente),       vb::field(&RecConto::fornitore),
                   vb::text(&RecConto::libero, 36),     vb::field(&RecConto::escluso)};
    // The progressives of the year, raised by every posting program at once: a save that
    // fails puts them back by taking off its own amounts, so that another program's stay.
    static constexpr auto runningTotals = std::tuple{&RecConto::progdare, &RecConto::progavere};
};
static_assert(vb::layoutMatches<RecConto>());

// Names of the groups and ledgers of the chart `ambrelo.mas`, record length 40: group g
// (1 .. 99) is record g, ledger m of group g is record 99 x g + m; records 9901 .. 9999 are
// never used. A position whose name is blank is free. Company creation writes all 9999 records
// blank; the chart program names and clears them.
struct RecMastro
{
    std::string nome; // 0, 40

    static constexpr int length = 40;
    static constexpr auto fields = std::tuple{vb::text(&RecMastro::nome, 40)};
};
static_assert(vb::layoutMatches<RecMastro>());

} // namespace amb::records
