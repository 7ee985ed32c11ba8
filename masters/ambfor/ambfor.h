#pragma once
// The supplier window `ambfor`: one supplier at a time in name-index order, the search box,
// the command row and the editing layout (store and cancel only).

#include "common/masters/master_window.h"
#include "common/masters/party_controls.h"
#include "common/records/supplier.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include "platform/vb/record_save.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ambfor {

class Program;
struct SupplierFiles;

// The check digit of an Italian VAT number: 1 when `text`, trimmed in place, is 11 digits
// whose last is the check digit of the first ten, else 0.
int controllapartitaiva(std::string& text);

using Modo = amb::masters::Modo;
using amb::masters::PartyCheck;

// What the window takes from the company's code tables: the 60 payment terms and the
// supplier side of default accounts 1 to 4 (group and ledger of new supplier accounts, then
// the cost, VAT and exempt accounts).
struct SupplierTables
{
    std::vector<std::string> pagamenti;
    std::array<std::string, 5> contidefault;
    static SupplierTables read(const std::string& path);
};

// The supplier window's own controls, between the frames and the browsing row.
struct SupplierControls : amb::masters::PartyOwnControls
{
    using PartyOwnControls::PartyOwnControls;

    forms::CheckBox soggiva = check(PartyCheck::soggiva, {120, row(6), 3000, 300}, frames_.Frame1);
    forms::CheckBox differ = check(PartyCheck::differ, {3240, row(6), 2400, 300}, frames_.Frame1);
    forms::CheckBox alle = check(PartyCheck::alle, {120, row(7), 5520, 300}, frames_.Frame1);
    forms::CheckBox indeti = check(PartyCheck::indeti, {120, row(11), 5520, 300}, frames_.Frame2);
    forms::CheckBox postael = check(PartyCheck::postael, {120, row(12), 5520, 300}, frames_.Frame2);
    forms::ControlArray<forms::OptionButton> prezz{
        form_, "prezz", 3, forms::acrossFrom({120, row(8), 1780, 300}, 1840), &frames_.Frame2};
};

class Ambfor : public forms::Form,
               public amb::masters::PartyFrames,
               public SupplierControls,
               public amb::masters::PartyBrowse
{
public:
    explicit Ambfor(Program& program);

    // The 38 data boxes and the captions beside them are placed in their frames by the
    // constructor, from one table each.
    static constexpr int boxCount = 38;
    static constexpr int fieldLabelCount = 26;
    forms::Label xx_versione{*this, "xx_versione", {10200, row(3) + 45, 1320, 270}, &Frame3};

    // --- Procedures other windows and tests use ---
    void caricafornitore();
    // Copies the supplier shown into the customers (after the question of command 13).
    void fortocli();
    Modo modo() const { return window_.modo; }
    long posizione() const { return window_.position; }
    long recordcorrente() const { return window_.recordNumber; }
    const amb::records::RecFornitore& recfornitore() const { return window_.record; }
    int controlloesistenza() const { return existence_.value; }

private:
    void caricatabfor();
    void visfornitore();
    void setfornitore();
    // The commands of the supplier window alone; false for another one.
    bool bottone_Click(int index);
    void nuovofornitore();
    void duplicafornitore();
    void memorizzafornitore();
    void annullafornitore();
    void creacontofor();
    void caricacodiciiva();
    void schedaconto();
    void copiaInClienti();
    void b_iva_Click(int index);

    Program& program_;
    // The browsing, search, store, delete and recover of the suppliers; the supplier shown.
    amb::masters::MasterWindow<amb::archives::SupplierMaster> window_;
    // The boxes that show and store the supplier's text fields, each taking at most what its
    // field holds.
    forms::BoundTexts<amb::records::RecFornitore> texts_;
    SupplierTables tables_;
    bool ricevute_ = false;  // "=FTR": received invoices (supplier card)
    bool pagamenti_ = false; // "=PAG": payments (invoice list)
    bool piano_ = false;     // "=PIA": chart of accounts (ledger card)
    amb::masters::ExistenceCheck existence_{b_chk, controll, 2, "dei fornitori"};
};

} // namespace ambfor
