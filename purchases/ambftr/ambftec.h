#pragma once
// The ledger-movement windows of a received invoice. `ambftec` "Estremi movimento contabile"
// shows, at every showing, the journal entry of the invoice just stored: the proposal from its
// VAT lines, withholding and the supplier's accounts or, for a changed invoice whose entry is
// to be updated, on request the entry recorded earlier. The person corrects the rows and stores
// the entry (appended, or the earlier one replaced in place) or goes back to the register. After
// a new invoice that called for an integrated self-invoice, `ambftecc` follows with the
// integrated entry: the VAT of the self-invoiced lines on the supplier's account and on its
// VAT account, always appended with the self-invoice's stamp.

#include "common/ambinc/entry_rows.h"
#include "common/invoices/ledger_proposal.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"

namespace ambftr {

class Program;

// What both windows read at their showing: the stored invoice and its supplier.
class ReceivedEntry : public amb::ambinc::EntryRows
{
public:
    ReceivedEntry(Program& program, const std::string& name);

    const amb::records::RecFattura& fattura() const { return fattura_; }
    const amb::records::RecFattura2& fattura2() const { return fattura2_; }

protected:
    void command(int index) override;
    void back() override;
    bool asksWhenUnbalanced() const override { return true; }
    bool checksCash() const override { return false; }
    // Reads the invoice at `numregistrazione` and its supplier, fills the list once, fills the
    // rows (genera), finds their accounts and shows the imbalance.
    void activate();
    virtual void genera() = 0;
    // The supplier's own, cost, VAT and exempt accounts.
    amb::invoices::InvoiceAccounts conti() const;

    Program& program_;
    amb::records::RecFattura fattura_;
    amb::records::RecFattura2 fattura2_;
    amb::records::RecFornitore fornitore_;
};

class Ambftec : public ReceivedEntry
{
public:
    explicit Ambftec(Program& program);

    // `tabiva` (the deductible shares) and `tabcont` (templates, withholding and deferred VAT
    // accounts) as read at the window's load.
    const amb::invoices::ReceivedPostingTables& tabelle() const { return tabelle_; }

protected:
    void posted() override;
    amb::payments::EntryKind entryKind() override;

private:
    void caricatabmovftr();
    void genera() override { generamovcon(); }
    void generamovcon();

    amb::invoices::ReceivedPostingTables tabelle_;
};

class Ambftecc : public ReceivedEntry
{
public:
    explicit Ambftecc(Program& program);

protected:
    void posted() override;
    amb::payments::EntryKind entryKind() override;

private:
    void genera() override { generamovconrc(); }
    void generamovconrc();
};

} // namespace ambftr
