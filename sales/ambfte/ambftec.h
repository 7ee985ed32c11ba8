#pragma once
// The ledger-movement window `ambftec`: the journal entry of an issued invoice or credit note
// as `setfat` proposed it or as it was recorded earlier. The person corrects the rows and
// stores the entry (a new one appended, or the invoice's earlier entry replaced in place when
// the record editor asked to change it) or goes back to the browser.

#include "common/ambinc/entry_rows.h"
#include "common/records/invoice.h"

namespace ambfte {

class Program;

class Ambftec : public amb::ambinc::EntryRows
{
public:
    explicit Ambftec(Program& program);

    // The invoice the window read at its activation.
    const amb::records::RecFattura& fattura() const { return fattura_; }
    // The boxes are being filled with a new proposal or the entry recorded earlier: what they
    // hold at the next activation is the entry as shown, which the close box drops unasked.
    void proposto() { proposto_ = true; }

protected:
    void command(int index) override;
    void back() override;
    void posted() override;
    amb::payments::EntryKind entryKind() override;
    bool asksWhenUnbalanced() const override { return true; }
    bool checksCash() const override { return false; }

private:
    void Form_Activate();

    Program& program_;
    amb::records::RecFattura fattura_;
    bool proposto_ = false;
};

// Fills `ambftec` with the journal entry of the open invoice: for a document that was opened
// stored, on request the entry recorded earlier; otherwise (or when none is found) the
// proposal from its VAT lines, withholding and accounts. Writes nothing to disk.
void setfat(Program& program, bool apertaMemorizzata);
// The same for a fee note (or a credit note on fee notes): the proposal from its fee rows, the
// header's VAT codes and the company's contribution and withholding rates.
void setpar(Program& program, bool apertaMemorizzata);

} // namespace ambfte
