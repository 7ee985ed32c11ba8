#pragma once
// What the invoice list, the collection (payment) form and the entry form use of the master
// program that hosts them, and the owner of the three windows. The customer program hosts
// them on the collections side (issued invoices, customers), the supplier program on the
// payments side (received invoices, suppliers).
//
//     amb::ambinc::PaymentWindows windows({Side::Collections, app, install, ditta, settings,
//                                          files.tot, files.fte, files.f2e, files.con,
//                                          files.err, partyReader, {numscelto, ...}});
//     numscelto = customerRecord;  windows.ambinc().show();

#include "common/archives/counters_file.h"
#include "common/payments/variant.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <functional>
#include <memory>
#include <string>

namespace forms {
class Application;
}

namespace amb::ambinc {

class Ambinc;
class Ambinca;
class Ambincc;

// The party of an invoice as the windows use it: a customer or a supplier.
struct Party
{
    std::string name;       // as stored, 40 characters
    std::string account;    // the customer's or supplier's account
    std::string vatAccount; // its VAT account
    // The message of a record that could not be read, naming the file ("" when it was read):
    // the party is then empty and nothing is to be filled from it.
    std::string unreadable;
};
Party partyOf(const records::RecCliente& customer);
Party partyOf(const records::RecFornitore& supplier);

// Party n of a master archive, read checked: one past the end is an empty party, one that
// cannot be read an empty party whose `unreadable` says so (the archive's failure goes into
// that message).
template <class R> Party readParty(vb::Archive<R>& archive, long n)
{
    R r;
    if (archive.read(n, r) != vb::ReadStatus::Failed)
        return partyOf(r);
    Party p;
    p.unreadable = forms::fileErrorText(archive.file().err(), archive.path());
    archive.file().err().clear();
    return p;
}

// The names of the side's archives: the master, its invoices and their second records.
struct SideFiles
{
    const char* master;
    const char* invoices;
    const char* seconds;
    records::CounterSlot invoiceSlot;
};
SideFiles sideFiles(payments::Side side);

// The master archive of a side, opened on a company (the other company's set).
class PartyArchive
{
public:
    PartyArchive(payments::Side side, vb::Err& err);
    bool open(const std::string& path);
    void close();
    // Party n, read as readParty reads it.
    Party get(long n);

private:
    payments::Side side_;
    vb::Archive<records::RecCliente> customers_;
    vb::Archive<records::RecFornitore> suppliers_;
};

// The program-wide values the windows hand each other and the host, held by the host.
struct PaymentValues
{
    long& numscelto;    // record of the party whose invoices are listed
    long& cliscelto;    // record of the invoice handed to the collection form
    int& tiposcelto;    // 0: the invoice lies in the company's own archives, 1: the other's
    int& ricaricalista; // 1: the list reloads itself when activated again
    // 0: the next activation of the collection or the entry window loads the selected invoice
    // and sets it back to 1.
    int& loadFlag;
    // Set by the collection window when it loads: 1 when the chart of accounts program
    // ("=PIA"), the cash-book program ("=CAS") is installed.
    int& generalLedger;
    int& cashBook;
};

struct PaymentsHost
{
    payments::Side side;
    forms::Application& app;
    const vb::Installation& install;
    const int& company;
    printing::Settings& settings;
    // The company's own archives, held open by the host.
    archives::CountersFile& counters;
    vb::Archive<records::RecFattura>& invoices;
    vb::Archive<records::RecFattura2>& seconds;
    vb::Archive<records::RecConto>& chart;
    vb::Err& err; // the error record of those archives
    // Party n of the company's own master archive.
    std::function<Party(long)> party;
    PaymentValues values;

    std::string companyFile(const std::string& name) const
    {
        return install.companyFile(company, name);
    }
};

// What a program whose main window is the invoice list gives it. The list then shows every
// invoice of the company, not those of one party, and its start and end are the program's.
struct ListProgram
{
    // The launch check, the company's settings and archives; false when the program is ending.
    std::function<bool()> start;
    // Closes the program's files and ends it.
    std::function<void()> end;
};

// The three windows over one host; each reaches the others through it.
class PaymentWindows
{
public:
    explicit PaymentWindows(PaymentsHost host, ListProgram program = {});
    ~PaymentWindows();
    PaymentWindows(const PaymentWindows&) = delete;
    PaymentWindows& operator=(const PaymentWindows&) = delete;

    PaymentsHost& host() { return host_; }
    // The program that the list is the main window of; empty when a master program hosts it.
    const ListProgram& program() const { return program_; }
    bool wholeCompany() const { return static_cast<bool>(program_.start); }
    Ambinc& ambinc() { return *ambinc_; }
    Ambinca& ambinca() { return *ambinca_; }
    Ambincc& ambincc() { return *ambincc_; }

private:
    PaymentsHost host_;
    ListProgram program_;
    std::unique_ptr<Ambinc> ambinc_;
    std::unique_ptr<Ambinca> ambinca_;
    std::unique_ptr<Ambincc> ambincc_;
};

// What a program that holds the three windows offers its forms and tests: the windows, made
// once among the program's forms into `payments_`.
class PaymentWindowsOwner
{
public:
    Ambinc& ambinc() { return payments_->ambinc(); }
    Ambinca& ambinca() { return payments_->ambinca(); }
    Ambincc& ambincc() { return payments_->ambincc(); }

protected:
    PaymentWindows* payments_ = nullptr;
};

// The three windows' names, for a program that holds them to offer in its own namespace:
//
//     using namespace amb::ambinc::windows; // ambcli::Ambinc, ambcli::Ambinca, ...
namespace windows {
using ambinc::Ambinc;
using ambinc::Ambinca;
using ambinc::Ambincc;
} // namespace windows

} // namespace amb::ambinc
