#pragma once
// The ledger-movement window `ambxord`, the last step of issuing a document: the journal entry
// that generamovemf proposed for the document just saved. The person corrects the rows and
// stores the entry (salvamovemf: appended to the journal with the issue instant as its link to
// the invoice) or goes back without storing; either way the customer window comes back.

#include "common/ambinc/entry_rows.h"

namespace ambemf {

class Program;

class Ambxord : public amb::ambinc::EntryRows
{
public:
    explicit Ambxord(Program& program);

    // Stores the movement: the date and the accounts of the rows are checked, then the entry
    // is appended to the journal and the rows' amounts go onto their accounts. A refusal or a
    // failed write says why and leaves the window open.
    void salvamovemf() { registramovinc(); }

protected:
    void back() override;
    void posted() override;
    amb::payments::EntryKind entryKind() override;
    // An unbalanced movement is stored as it stands (the window only shows the imbalance), and
    // an invoice's movement knows no cash limit.
    bool asksWhenUnbalanced() const override { return false; }
    bool checksCash() const override { return false; }

private:
    void Form_Activate();

    Program& program_;
};

} // namespace ambemf
