#pragma once
// "Estremi movimento contabile": the journal entry of a stored collection (payment). Its
// first activation after a collection proposes the entry from the hidden collection window;
// posting it, or going back, shows the invoice list again.

#include "common/ambinc/entry_rows.h"
#include "common/ambinc/host.h"
#include "common/records/invoice.h"

namespace amb::ambinc {

class PaymentWindows;

class Ambincc : public EntryRows
{
public:
    explicit Ambincc(PaymentWindows& windows);

private:
    void Form_Activate();
    void proponimov();
    void command(int index) override;
    void back() override;
    void posted() override;

    PaymentWindows& w_;
    PaymentsHost& h_;
    amb::records::RecFattura recfattura_;
    Party party_;
};

} // namespace amb::ambinc
