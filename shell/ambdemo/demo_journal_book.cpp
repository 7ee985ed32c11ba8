#include "shell/ambdemo/demo_journal_book.h"

#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/journal_headings.h"
#include "common/archives/unique_stamp.h"
#include "common/payments/entry.h"
#include "common/payments/journal.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_failures.h"

#include <array>

namespace ambdemo {

std::optional<std::string> addDemoJournalBook(const vb::Installation& install, int company,
                                              const vb::Date& today)
{
    using amb::archives::DefaultAccount;
    using amb::records::CounterSlot;
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecConto> con(err);
    vb::Archive<amb::records::RecMovimento> gio(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecFornitore> forn(err);
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecFattura> ftr(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{con.open(path("ambrelo.con")), "ambrelo.con"},
                            std::pair{gio.open(path("ambrelo.gio")), "ambrelo.gio"},
                            std::pair{mag.open(path("ambrelo.mag")), "ambrelo.mag"},
                            std::pair{cli.open(path("ambrelo.cli")), "ambrelo.cli"},
                            std::pair{forn.open(path("ambrelo.for")), "ambrelo.for"},
                            std::pair{fte.open(path("ambrelo.fte")), "ambrelo.fte"},
                            std::pair{ftr.open(path("ambrelo.ftr")), "ambrelo.ftr"}})
        if (!ok)
            return cannotWrite(err, path(name));
    amb::archives::CodeTables tables;
    tables.leggitabelle(path("ambrelo.tab"));

    // Each invoice of a register: its stamp taken and stored, then its entry posted with it.
    auto post = [&](vb::Archive<amb::records::RecFattura>& invoices, bool issued)
        -> std::optional<std::string> {
        const long count =
            tot.read(issued ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute).count;
        const std::string file = issued ? "ambrelo.fte" : "ambrelo.ftr";
        for (long n = 1; n <= count; ++n) {
            amb::records::RecFattura f;
            if (auto failure = readDemoRecord(invoices, n, f))
                return failure;
            if (f.eliminata == 1 || f.numcli <= 0)
                continue;
            double taxable = 0, vat = 0;
            for (size_t k = 0; k < 8; ++k) {
                taxable += f.imponibile[k] + f.esente[k];
                vat += f.imposta[k];
            }
            if (taxable + vat == 0)
                continue;
            std::string party;
            if (issued) {
                amb::records::RecCliente c;
                if (auto failure = readDemoRecord(cli, f.numcli, c))
                    return failure;
                party = c.contocliente;
            } else {
                amb::records::RecFornitore s;
                if (auto failure = readDemoRecord(forn, f.numcli, s))
                    return failure;
                party = s.contofornitore;
            }
            const std::string other = tables.defaultAccount(issued ? DefaultAccount::Ricavi
                                                                   : DefaultAccount::Costi);
            const std::string tax = tables.defaultAccount(issued ? DefaultAccount::IvaDebito
                                                                 : DefaultAccount::IvaCredito);
            const long accounts = tot.read(CounterSlot::Conti).count;
            // The party on one side, revenue or cost and VAT on the other; a credit note the
            // other way round.
            const bool partyDebit = issued == (f.notacredito != 1);
            auto row = [&](const std::string& code, double amount, bool debit) {
                return amb::payments::PostingRow{amb::archives::findAccount(con, accounts, code),
                                                 code, debit ? amount : 0, debit ? 0 : amount};
            };
            std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
            rows[0] = row(party, taxable + vat, partyDebit);
            rows[1] = row(other, taxable, !partyDebit);
            if (vat != 0)
                rows[2] = row(tax, vat, !partyDebit);
            const std::string date = vb::shownFromYmd(f.dataregistrazione);
            const std::string text = std::string(issued ? "Fattura emessa n. " : "Fattura ricevuta n. ") +
                                     vb::trim(f.numero);
            const std::string origine = issued ? "1" : "2";
            std::optional<std::string> failure;
            auto entry = [&](double stamp) {
                amb::records::RecMovimento working;
                const auto posted = amb::payments::registramovimento(
                    tot, con, gio, working, {date, text, vb::trim(f.numero)}, rows,
                    amb::payments::invoiceEntry(stamp, 0, origine));
                if (!posted)
                    failure = posted.message();
                return static_cast<bool>(posted);
            };
            if (f.marcatempo != 0) {
                // A stamped invoice gets its entry unless the journal has one already.
                const auto found = amb::payments::findInvoiceEntry(tot, gio, f.marcatempo, origine);
                if (found.readFailed())
                    return cannotWrite(err, found.unreadable);
                if (found.numero == 0 && !entry(f.marcatempo))
                    return failure;
                continue;
            }
            bool lockFailed = false;
            vb::Err stampErr;
            const vb::Date when = vb::Date::parse(date).isValid() ? vb::Date::parse(date) : today;
            const bool done = amb::archives::underStampLock(
                tot, mag.file(), path, vb::dateTimeSerial(when, vb::TimeOfDay{9, 0, 0}),
                [&](double stamp) {
                    if (!vb::updateRecord(invoices, n, [&](amb::records::RecFattura& r) {
                            r.marcatempo = stamp;
                            return true;
                        })) {
                        failure = cannotWrite(err, path(file));
                        return false;
                    }
                    return entry(stamp);
                },
                lockFailed, stampErr);
            if (failure)
                return failure;
            if (!done)
                return cannotWrite(err, stampErr.file().empty() ? path("ambrelo.tot") : stampErr.file());
        }
        return std::nullopt;
    };
    if (auto failed = post(fte, true))
        return failed;
    if (auto failed = post(ftr, false))
        return failed;

    const DemoCompany& c = demoCompany();
    if (!amb::archives::scriviintestazionigiornale(
            err, path("ambrelo.itg"),
            {c.denominazione, std::string(c.indirizzo) + " - " + c.citta,
             std::string("Libro giornale - P.IVA ") + c.partitaIva}))
        return cannotWrite(err, path("ambrelo.itg"));
    return std::nullopt;
}

} // namespace ambdemo
