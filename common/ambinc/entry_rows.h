#pragma once
// The journal entry window "Estremi movimento contabile" as any program hosts it: the person
// corrects the rows of an entry (account parts with type-ahead in the chart list, debit and
// credit, search by description, the running imbalance) and posts it or goes back. The host
// fills the rows (a proposal) and says what happens after posting and on going back: the
// collection entry (Ambincc) goes back to the invoice list; the issued-invoice program can
// host it for the entry of an invoice.

#include "common/archives/counters_file.h"
#include "common/archives/reference_search.h"
#include "common/payments/entry.h"
#include "common/payments/variant.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace amb::ambinc {

// What the entry rows use of their host.
struct EntryRowsContext
{
    payments::Side side; // whose default accounts (cash) the tables give
    forms::Application& app;
    const vb::Installation& install;
    const int& company;
    printing::Settings& settings;
    archives::CountersFile& counters;
    vb::Archive<records::RecConto>& chart;
};

class EntryRows : public forms::Form
{
public:
    EntryRows(const EntryRowsContext& context, const std::string& name);
    ~EntryRows() override = default;

    static constexpr int rows = amb::payments::entryRows;
    forms::ControlArray<forms::Label> Label2{
        *this, "Label2", {{240, 120, 4800, 255}, {5200, 120, 2400, 255}, {7800, 120, 1500, 255}}};
    // Description of the entry (0) and document (1).
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", {{240, 400, 4800, 315}, {5200, 400, 2400, 315}}};
    forms::DatePicker text2{*this, "text2", {7800, 400, 1500, 315}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 840, 10000, 4100}, nullptr, "Dettaglio conti movimenti"};
    forms::ControlArray<forms::Label> Label3{*this,
                                             "Label3",
                                             {{120, 240, 1400, 255},
                                              {1800, 240, 5000, 255},
                                              {6880, 240, 1400, 255},
                                              {8340, 240, 1400, 255}},
                                             &Frame1};
    forms::ControlArray<forms::TextBox> cn1{*this, "cn1", rows, row(120, 400), &Frame1};
    forms::ControlArray<forms::TextBox> cn2{*this, "cn2", rows, row(580, 400), &Frame1};
    forms::ControlArray<forms::TextBox> cn3{*this, "cn3", rows, row(1040, 700), &Frame1};
    forms::ControlArray<forms::TextBox> ds{*this, "ds", rows, row(1800, 5000), &Frame1};
    forms::ControlArray<forms::TextBox> dare{*this, "dare", rows, row(6880, 1400), &Frame1};
    forms::ControlArray<forms::TextBox> avere{*this, "avere", rows, row(8340, 1400), &Frame1};
    // The search by description, laid over the description box of a row.
    forms::TextBox ccerca{*this, "ccerca", {1800, 540, 5000, 315}, &Frame1};
    forms::Frame Frame2{*this, "Frame2", {120, 5000, 6900, 2200}, nullptr, "Elenco conti"};
    forms::ListBox List1{*this, "List1", {120, 240, 6660, 1860}, &Frame2};
    forms::PictureBox Picture1{*this, "Picture1", {7200, 5100, 2900, 400}};
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", 8,
        [](int i) {
            return forms::Rect{60 + (i == 5 ? 1300 : 0), 60, 1200, 255};
        },
        &Picture1};
    forms::Label Label4{*this,
                        "Label4",
                        {7200, 5600, 2900, 1200},
                        nullptr,
                        "Ai sensi della normativa antiriciclaggio non sono consentite "
                        "operazioni di cassa per contanti per importi pari o superiori ai 1.000 "
                        "Euro"};
    // Back (0), post (1), delete row (3), insert row (4); there is no button 2.
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            return forms::Rect{9300 - i * 900, 7400, 800, 375};
        }};

    // Clears the six boxes of every row.
    void pulisciritighe();
    // Writes a proposed (or recorded) entry into the date, description and document boxes
    // and into the account parts and amounts of every row; the description boxes of the
    // rows are left as they are, for verificaconti to fill.
    void riempi(const amb::payments::ProposedEntry& entry);
    // Fills the account list with every chart record, in record order.
    void caricalistaconti();
    // Finds the accounts of all rows in one walk of the chart; a chart record that cannot be
    // read is said naming the file and ends the walk.
    void verificaconti();
    // The account lookup of a row: its description into `ds` and its chart record kept;
    // NotFound (and `ds` emptied) when no account matches; Failed (`ds` emptied) when the chart
    // could not be read, said naming the file.
    amb::archives::Search trovaconto(int row);
    // Shows the difference of debits and credits, or hides it when they balance.
    void calcolasbilancio();
    // Validates and posts the entry, then runs posted(); or says why not and stays open.
    void registramovinc();
    // For an invoice of register `origine` ("1" issued, "2" received) whose entry is to be
    // changed: on request, the entry recorded earlier with the invoice's stamp `marcatempo`
    // (payments::findInvoiceEntry), for the host to put into the boxes. When none is found, or
    // the journal cannot be read (the file named), the person is told; nullopt: a proposal
    // follows.
    std::optional<amb::records::RecMovimento> movimentoDaRiaprire(double marcatempo,
                                                                  const std::string& origine);

    int rigaconto() const { return rigaconto_; }
    // The chart record found for a row, 0 while none was.
    long accountOf(int row) const { return accountRecord_[static_cast<size_t>(row)]; }
    const amb::payments::EntryTables& tables() const { return tables_; }

protected:
    // The commands: 0 back(), 1 post, 3 delete the row of the cursor, 4 insert a row there.
    virtual void command(int index);
    // Going back without posting (command 0).
    virtual void back() = 0;
    // After the entry was written.
    virtual void posted() = 0;
    // What the posted entry records and where it goes: by default a collection or payment
    // entry appended to the journal.
    virtual payments::EntryKind entryKind() { return {}; }
    // Whether an entry whose debits and credits differ asks before it is stored.
    virtual bool asksWhenUnbalanced() const { return false; }
    // Whether a cash row of 1,000 or more asks before it is stored.
    virtual bool checksCash() const { return true; }
    // The host's own check of the entry's kind, run once the accounts are found and before
    // the balance is asked about; false (having said why) stops the posting.
    virtual bool kindAccepted() { return true; }
    // The journal record the posting fills and writes: a host that changes a stored entry
    // reads that entry into it first.
    amb::records::RecMovimento& entryBuffer() { return recmovimento_; }
    // No row is current (a header box took the focus): a pick in the list changes no row.
    void noCurrentRow() { rigaconto_ = -1; }
    // What the boxes hold now is the entry as shown (proposed, read or cleared): the close box
    // asks before it drops anything typed after it (closeBoxGoesBack).
    void shown() { typed_.take(); }
    // The window's close box: `back` runs (where the window goes), once the person answered
    // Yes to dropping what was typed into the entry since it was shown.
    void closeBoxGoesBack(std::function<void()> back);

    const EntryRowsContext c_;
    amb::payments::EntryTables tables_;

private:
    forms::TypedWork typed_;
    static std::function<forms::Rect(int)> row(int left, int width)
    {
        return [left, width](int i) { return forms::Rect{left, 540 + i * 350, width, 315}; };
    }
    void caricatabmov();
    void List1_Click();
    void cn_KeyPress(int part, int index, int& key);
    void enterFromCn3(int index);
    void ccerca_KeyPress(int& key);
    std::string rowCode(int index) const;
    forms::ControlArray<forms::TextBox>& part(int p);
    void moveRow(int from, int to);
    // Empties the six boxes of row `r`.
    void clearRow(int r);
    // Whether row `r` holds neither an account part nor an amount.
    bool rowIsEmpty(int r) const;
    void amountGotFocus(int index, forms::ControlArray<forms::TextBox>& other);
    void amountKeyPress(int index, int& key, forms::ControlArray<forms::TextBox>& self,
                        forms::ControlArray<forms::TextBox>& other);

    int rigaconto_ = 0;
    bool busy_ = false;
    std::array<long, rows> accountRecord_{};
    amb::records::RecMovimento recmovimento_;
};

} // namespace amb::ambinc
