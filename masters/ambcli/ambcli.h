#pragma once
// The customer window `ambcli`: one customer at a time in name-index order, the search box,
// the command row and the editing layout (store and cancel only).

#include "common/masters/master_window.h"
#include "common/masters/party_controls.h"
#include "common/records/customer.h"
#include "masters/ambcli/code_tables.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <optional>
#include <string>

namespace ambcli {

class Program;
struct CustomerFiles;

using Modo = amb::masters::Modo;
using amb::masters::PartyCheck;

// The customer window's own controls, between the frames and the browsing row.
struct CustomerControls : amb::masters::PartyOwnControls
{
    using PartyOwnControls::PartyOwnControls;

    forms::ComboBox Combo2{form_,
                           "Combo2",
                           {2760, row(9), 2880, 315},
                           &frames_.Frame1,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{form_,
                           "Combo3",
                           {120, row(10), 5520, 315},
                           &frames_.Frame1,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo4{form_,
                           "Combo4",
                           {3540, row(7), 2100, 315},
                           &frames_.Frame2,
                           forms::ComboBox::Style::DropDownList};
    forms::CheckBox pa{
        form_, "pa", {120, row(6), 2700, 300}, &frames_.Frame1, "Pubblica amministrazione"};
    forms::CheckBox differ = check(PartyCheck::differ, {3240, row(7), 2400, 300}, frames_.Frame1);
    forms::CheckBox soggiva = check(PartyCheck::soggiva, {120, row(7), 3000, 300}, frames_.Frame1);
    forms::CheckBox alle = check(PartyCheck::alle, {120, row(8), 5520, 300}, frames_.Frame1);
    forms::CheckBox consumatore{form_,
                                "consumatore",
                                {120, row(9), 2640, 300},
                                &frames_.Frame1,
                                "Consumatore finale: regione"};
    forms::CheckBox riba{
        form_, "riba", {120, row(3), 1800, 300}, &frames_.Frame3, "Emissione RIBA"};
    forms::CheckBox indrib{form_,
                           "indrib",
                           {2040, row(3), 3600, 300},
                           &frames_.Frame3,
                           "Utilizza indirizzo secondario nelle RIBA"};
    forms::CheckBox postael = check(PartyCheck::postael, {5760, row(3), 4200, 300}, frames_.Frame3);
    forms::CheckBox indeti = check(PartyCheck::indeti, {120, row(4), 5400, 300}, frames_.Frame3);
    forms::ControlArray<forms::OptionButton> prezz{
        form_, "prezz", 2, forms::acrossFrom({1620, row(7), 480, 300}, 540), &frames_.Frame2};
};

class Ambcli : public forms::Form,
               public amb::masters::PartyFrames,
               public CustomerControls,
               public amb::masters::PartyBrowse
{
public:
    explicit Ambcli(Program& program);

    // The 44 data boxes and the captions beside them are placed in their frames by the
    // constructor, from one table each.
    static constexpr int boxCount = 44;
    static constexpr int fieldLabelCount = 30;

    // --- Procedures other windows and tests use ---
    void caricacliente();
    Modo modo() const { return window_.modo; }
    long posizione() const { return window_.position; }
    long numcli() const { return window_.recordNumber; }
    const amb::records::RecCliente& reccliente() const { return window_.record; }
    const CustomerTables& tables() const { return tables_; }
    int controlloesistenza() const { return existence_.value; }

private:
    void caricatabcli();
    void viscliente();
    void setcliente();
    // The commands of the customer window alone; false for another one.
    bool bottone_Click(int index);
    void nuovocliente();
    void duplicacliente();
    void memorizzacliente();
    void annullacliente();
    // Creates the shown customer's ledger account when it is missing; a failure is said.
    void accountOf(CustomerFiles& f);
    void caricacodiciiva();
    void schedaconto();
    void b_iva_Click(int index);
    void Combo4_Click();

    Program& program_;
    // The browsing, search, store, delete and recover of the customers; the customer shown.
    amb::masters::MasterWindow<amb::archives::CustomerMaster> window_;
    // The boxes that show and store the customer's text fields, each taking at most what its
    // field holds.
    forms::BoundTexts<amb::records::RecCliente> texts_;
    CustomerTables tables_;
    InstalledPrograms installed_;
    amb::masters::ExistenceCheck existence_{b_chk, controll, 1, "dei clienti"};
    bool bloccovettore_ = false;
};

} // namespace ambcli
