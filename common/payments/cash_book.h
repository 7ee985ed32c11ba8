#pragma once
// The cash book's movements in the journal: a receipt or a payment of cash or through a bank,
// stored as a kind-100 entry of two rows (the counter-part's statement position and the means),
// changed in place and annulled in place. Like every journal row, its rows move the
// progressives of the chart's accounts that hold their codes. The cash lists and the account
// cards read them.
//
//     MovimentoCassa m{.data = "20240515", .descrizione = "Incasso", .entrata = true,
//                      .contropartita = 3, .mezzo = 2, .importo = 150};
//     if (auto why = rifiutoMovimentoCassa(m); !why.empty()) ...      // nothing written
//     AppendResult r = registraMovimentoCassa(tot, con, gio, m);      // at count + 1

#include "common/archives/counters_file.h"
#include "common/payments/journal.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <string>

namespace amb::payments {

// What the cash book's form holds of a movement.
struct MovimentoCassa
{
    std::string data;        // "yyyymmdd"
    std::string descrizione; // up to 40 characters
    std::string documento;   // up to 20 characters
    bool entrata = false;    // a receipt ("Entrata")
    bool uscita = false;     // a payment ("Uscita")
    int contropartita = 0;   // statement position 1 .. 100; 0 the generic counter-part
    int mezzo = 0;           // bank 1 .. 30; 0 cash
    double importo = 0;
};

// The account of a counter-part of prefix "5101" (receipts) or "5201" (payments): the prefix
// and the position as four digits, "9999" for the generic counter-part.
std::string contoContropartita(bool entrata, int contropartita);

// Why the movement cannot be stored, empty when it can: no date, no amount, neither or both of
// receipt and payment.
std::string rifiutoMovimentoCassa(const MovimentoCassa& m);

// The entry of a movement (memorizzamovcassa): kind 100, "0" as invoice origin, in force; a
// receipt credits the counter-part on row 1 and debits the means on row 2, a payment the other
// way round, both rows of the amount; rows 4 to 10 empty. Row 3 and the bytes the cash book does
// not use come from `stored` (the entry being changed) or are empty for a new one.
records::RecMovimento memorizzamovcassa(const MovimentoCassa& m,
                                        const records::RecMovimento* stored = nullptr);
// The annulled entry (eliminamovcassa): "Movimento annullato", a blank document reference,
// every row with a blank code and no amount, kind 100, annulled; the rest as stored.
records::RecMovimento eliminamovcassa(const records::RecMovimento& stored);

// Appends a new movement at count + 1 of counters slot 13 (postEntry): its two rows move the
// progressives of the chart's accounts with their codes, when the chart holds them; a position
// the chart does not hold moves nothing. Refused before anything is written when
// rifiutoMovimentoCassa says why.
AppendResult registraMovimentoCassa(archives::CountersFile& tot,
                                    vb::Archive<records::RecConto>& con,
                                    vb::Archive<records::RecMovimento>& gio,
                                    const MovimentoCassa& m);
// Changes entry `numero` as the form changed it (repostEntry): under the lock of counters slot
// 13 (as every replacement of an entry) the entry is read again and only the fields the form
// changed are put (vb::mergeRead); the rows as they were come off their accounts and the new
// ones go on. `loaded` is the entry as the form read it and becomes what was written. An entry
// annulled or no longer a cash movement meanwhile is NotInForce, a field changed by another
// program meanwhile Refused; nothing written then.
AppendResult modificaMovimentoCassa(archives::CountersFile& tot,
                                    vb::Archive<records::RecConto>& con,
                                    vb::Archive<records::RecMovimento>& gio, long numero,
                                    records::RecMovimento& loaded, const MovimentoCassa& m);
// Annuls entry `numero` in place, the same way: its rows come off their accounts.
AppendResult eliminaMovimentoCassa(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                                   vb::Archive<records::RecMovimento>& gio, long numero,
                                   records::RecMovimento& loaded);

} // namespace amb::payments
