#pragma once
// The ledger-movement window `ambxord`, the last step of issuing a document: the journal entry
// proposed for the document just saved. The person corrects the rows and stores the entry
// (appended to the journal with the issue instant as its link to the document) or goes back
// without storing, by "Indietro" or the window's close box, and is then told that the document
// stays to be posted and how (invoices::daContabilizzare); either way the host's document window
// comes back. The invoice-issuing and the fee-note programs host it, and the withholding program
// for the entry of a payment.

#include "common/ambinc/entry_rows.h"

#include <functional>
#include <string>

namespace amb::ambinc {

// What the movement window asks of its host program.
struct AmbxordHost
{
    // Shows the host's document window again, after storing or going back.
    std::function<void()> showDocument;
    // The issue instant of the document just saved, the journal entry's link to it.
    std::function<double()> momentoregistrazione;
    // What the document just saved is called (invoices::documentoDaContabilizzare), for the
    // message on going back without storing; not set for a host whose entry is of no document.
    std::function<std::string()> documento{};
};

class Ambxord : public EntryRows
{
public:
    // `movimento`: what the stored entry records, for a host whose entry belongs to no
    // document (a payment of withholding: an ordinary entry without link); empty: the
    // document's entry, linked to it by its issue instant.
    Ambxord(const EntryRowsContext& context, AmbxordHost host,
            std::function<amb::payments::EntryKind()> movimento = {});

    // Stores the movement: the date and the accounts of the rows are checked, then the entry
    // is appended to the journal and the rows' amounts go onto their accounts. A refusal or a
    // failed write says why and leaves the window open.
    void salvamovemf() { registramovinc(); }

protected:
    void back() override;
    void posted() override;
    amb::payments::EntryKind entryKind() override;
    // An unbalanced movement is stored as it stands (the window only shows the imbalance), and
    // a document's movement knows no cash limit.
    bool asksWhenUnbalanced() const override { return false; }
    bool checksCash() const override { return false; }

private:
    void Form_Activate();
    // Leaving without storing: the document named as still to be posted, then its window shown.
    void leave();

    AmbxordHost host_;
    std::function<amb::payments::EntryKind()> movimento_;
};

} // namespace amb::ambinc
