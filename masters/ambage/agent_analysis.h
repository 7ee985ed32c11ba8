#pragma once
// What the agents' lists and analyses read: the live agents of a name range in index order,
// and the invoices of a period with the amounts the analyses show. An invoice reaches its
// agent through its customer's agent code (linkedTo).

#include "common/printing/settings.h"
#include "common/records/agent.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/report/report_window.h"
#include "masters/ambage/agent_files.h"
#include "platform/vb/scan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ambage {

struct ListedAgent
{
    long record = 0; // record number in `ambrelo.age`
    amb::records::RecAgente agent;
    double link = 0; // linkNumber of the agent's link code, taken once
};

// Index entries 1 to `count` in index order, with their agents: those in use whose name lies
// in `range`. Nothing when an entry or an agent cannot be read (the error in the files' Err).
std::optional<std::vector<ListedAgent>> agentsInRange(AgentFiles& files, long count,
                                                      const amb::report::NameRange& range);

// One issued invoice as the analyses see it, its sums over the twelve VAT lines.
struct PeriodInvoice
{
    int16_t agentCode = 0; // of its customer
    std::string numero;
    std::string dataemissione; // "yyyymmdd"
    std::string cliente;       // the customer's name as stored
    std::string aliqprovv;     // the commission percentage as typed
    double net = 0;            // taxable + exempt
    double gross = 0;          // taxable + VAT + exempt
    double collected = 0;      // instalments 1 to 4
    double commission = 0;     // as stored
    bool creditNote = false;
};

// An invoice as the analyses see it, from its two records and its customer; without
// `withTexts` its number, date, customer name and percentage are left empty (a totals view
// shows none of them).
PeriodInvoice periodInvoice(const amb::records::RecFattura& h, const amb::records::RecFattura2& h2,
                            const amb::records::RecCliente& customer, bool withTexts = true);

// An invoice's three figures in the commission analysis: the net or the gross amount, the
// collected part (none for the net amounts) and the commission, which `recalc` takes again on
// the collected share of the gross; all three negative for a credit note.
struct CommissionFigures
{
    double amount = 0;
    double collected = 0;
    double commission = 0;
};
CommissionFigures commissionFigures(const PeriodInvoice& p, bool net, bool recalc,
                                    const amb::printing::Settings& s);

// Invoices 1 to `count` in record order registered from `from` to `to` ("yyyymmdd", both
// included) whose customer has an agent. Invoices marked deleted are left out. Without
// `withTexts`, as periodInvoice. Nothing when an invoice could not be read (files.err names
// the file).
std::optional<std::vector<PeriodInvoice>> periodInvoices(AgentFiles& files, long count,
                                                         const std::string& from,
                                                         const std::string& to,
                                                         bool withTexts = true);

// The memory a pass over the invoices reads its runs of headers, of second parts and of the
// customers they name into, kept by a window from one computation to the next.
struct InvoiceRuns
{
    std::string headers, seconds;
    vb::MastersMemory customers; // the runs of the customers the invoices name
};

// The same invoices handed one by one to `each`, in one record reused for all of them, the
// runs read into `runs`: for a view that sums them as they come and keeps none. False when an
// invoice could not be read (files.err names the file); `each` may have had some before.
bool eachPeriodInvoice(AgentFiles& files, long count, const std::string& from,
                       const std::string& to, bool withTexts, InvoiceRuns& runs,
                       const std::function<void(const PeriodInvoice&)>& each);

// The agent code a link number names (linkedTo): none for 0 or a number that is no code.
std::optional<int16_t> linkedCode(double link);

// The positions in `invoices` of those linkedTo an agent's link number, in their order: each
// agent finds its own without going through the others'.
class InvoicesByAgent
{
public:
    explicit InvoicesByAgent(const std::vector<PeriodInvoice>& invoices);
    const std::vector<size_t>& of(double link) const;

private:
    std::unordered_map<int16_t, std::vector<size_t>> byCode_;
    std::vector<size_t> none_;
};

// The "%Prov" cell: the percentage read as a number (a comma read as the decimal point) and
// written back in plain form with a leading blank when not negative; empty for a blank text or
// one that is not a number.
std::string percentText(const std::string& typed);

} // namespace ambage
