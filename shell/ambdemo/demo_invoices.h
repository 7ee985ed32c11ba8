#pragma once
// The demo company's issued documents: two invoices and a credit note with their rows files,
// a fee note with its fee rows file and the services table it is drawn from, and an invoice
// to the public-administration customer in six monthly instalments with its electronic-invoice
// data and the company's electronic-invoice settings, an invoice with VAT due on collection and
// a deleted invoice, all stored through the suite's own writers (the counters protocol of the
// invoice archives, the rows-file writer, the services-table writer, the invoice window's
// deletion) with totals and instalments from the suite's own routines.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The folder of the drive that the demo's electronic-invoice settings send XML files to.
inline constexpr const char* cartellaFatturePa = "C:\\fatturepa";

// Invoice 6, record and number 6 to customer 4, has its VAT due on collection (1000 at 22 %);
// its collection takes this share of its instalment.
inline constexpr long fatturaDifferita = 6;
inline constexpr double quotaIncassataDifferita = 0.4;

// Invoice 5, to the public administration, is paid in six monthly instalments (5 and 6 on its
// second record), the first due on the document date: its first instalment collected in full
// on its due date, the second in this share on its own or, when that is still to come, on the
// day the demo is made.
inline constexpr long fatturaRate = 5;
inline constexpr int rateFatturaPa = 6;
inline constexpr double quotaIncassataSecondaRata = 0.5;

// The last issued invoice, record and number 7 to customer 3 (500 at 22 %), was deleted.
inline constexpr long fatturaEliminata = 7;

// Nothing when every document was stored, else the message naming the file that failed.
std::optional<std::string> addDemoInvoices(const vb::Installation& install, int company,
                                           const vb::Date& today);

// The collections of issued invoices 1, 2 and the deferred-VAT one, as the collections program
// stores them with their entries (demo_payments.h): the first instalment of invoice 1 in full,
// half that of invoice 2 and 40 % of the deferred one (its VAT due entered in the deferred-VAT
// table, the entry moving it off the deferred VAT), dated today. Nothing when stored, else the
// message naming the file.
std::optional<std::string> addDemoCollections(const vb::Installation& install, int company,
                                              const vb::Date& today);

// The collections of the instalment invoice (fatturaRate), as the collections program stores
// them with their entry: its first two instalments, each on its due date or, when that is
// after `today`, on `today`.
std::optional<std::string> addDemoInstalmentCollections(const vb::Installation& install,
                                                        int company, const vb::Date& today);

// The refund of the demo's credit note, in full, on `date` (not before the credit note), as the
// collections program stores it with its entry.
std::optional<std::string> addDemoCreditNoteRefund(const vb::Installation& install, int company,
                                                   const vb::Date& date);

// Two received invoices of the first two suppliers, protocols 1 and 2, and one of supplier 4,
// protocol 3, on the received code deductible at 40 % (500 at 22 %), added under the lock of
// their counters slot: the payments program lists them as uncovered.
std::optional<std::string> addDemoReceivedInvoices(const vb::Installation& install, int company,
                                                   const vb::Date& today);

// The previous-year company `previous`, its year ending on `lastDay`: the demo's first
// customer, with the accounts it has in `company`, and two issued invoices of November and
// December (41 and 42), on a small chart of the accounts they and the year end need, each an
// account of `company`'s chart, so that the previous year opens into this one.
std::optional<std::string> addDemoPreviousYear(const vb::Installation& install, int company,
                                               int previous, const vb::Date& lastDay);

// The previous year's books closed once its invoices are all stored: each invoice posted as
// the invoice program posts it, then the income statement closed into the profit and loss and
// the balance sheet into the closing account on `lastDay`, by the closing routine; `company`
// then names `previous` as its previous-year company in its general record.
std::optional<std::string> closeDemoPreviousYear(const vb::Installation& install, int company,
                                                 int previous, const vb::Date& lastDay);

// The previous year's invoices collected this year, as the collections program of `company`
// stores them, their entries in `company`'s journal: the first (41) in full on `today`, the one
// with VAT due on collection (43, demo_annual_vat.h) in January, on its due date or ahead of it.
std::optional<std::string> addDemoPreviousYearCollection(const vb::Installation& install,
                                                         int company, int previous,
                                                         const vb::Date& today);

// The description of the year's opening entries.
inline constexpr const char* descrizioneApertura = "Apertura contabile";

// The year opened as the opening window opens it: the balance-sheet balances the previous-year
// company `previous` closed, opened into `company`'s opening account on 1 January of `today`'s
// year. Nothing when posted, else the message naming the file or the account.
std::optional<std::string> openDemoYear(const vb::Installation& install, int company, int previous,
                                        const vb::Date& today);

} // namespace ambdemo
