#pragma once
// The address book of the customers or of the suppliers ("Rubrica clienti", "Rubrica
// fornitori"): every master of the company in name-index order with its three telephones and
// its e-mail address, narrowed to a name range and, for customers, to one agent; "Riordina"
// under the name and the e-mail columns sorts the listed rows again, and the printout prints
// the grid as it stands in five columns. One window, fed its side.

#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "common/reportprogram/master_list.h"

#include <span>
#include <string>

namespace amb::reportprogram {

// The record-number column beyond the visible width.
inline constexpr int colonnaRecordRubrica = 7;

// What tells one address book from the other.
struct AddressBookSide
{
    bool clienti;             // customers (with the agent filter) or suppliers
    const char* dal;          // "Dal cliente"
    const char* al;           // "Al cliente"
    const char* intestazione; // the heading of the name column: "Cliente"
};
const AddressBookSide& rubricaClienti();
const AddressBookSide& rubricaFornitori();

// One row of the book: the first name line, the telephones and the e-mail address as stored,
// those of the master it is made of.
struct VoceRubrica
{
    const std::string &nome, &telefono1, &telefono2, &telefono3, &email;
};
VoceRubrica voceRubrica(const records::RecCliente& c);
VoceRubrica voceRubrica(const records::RecFornitore& f);

// The agent filter of a customer: `agente` the numeric value of the box (text that is no
// number is 0); 0 keeps every customer.
bool passaAgente(double agente, const records::RecCliente& c);

class AddressBookWindow : public FrameWindow
{
public:
    AddressBookWindow(ReportProgram& program, const AddressBookSide& side);

private:
    const AddressBookSide& side_;
    std::array<report::GridColumn, 8> griglia_;
    std::array<report::ListingColumn, 5> stampa_;

public:
    // "Riordina" under the name (0) and the e-mail address (4); 1 to 3 blank.
    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 5, [](int i) {
            return forms::Rect{240 + i * 1300, 6630, 1300, 255};
        }};
    forms::Label Label3{*this, "Label3", {240, 7480, 900, 255}, nullptr, "Agente"};
    forms::TextBox Text3{*this, "Text3", {1200, 7440, 1200, 315}};
    forms::Label Label1{*this, "Label1", {9900, 7180, 1380, 255}, nullptr, side_.dal};
    forms::TextBox t_inizio{*this, "t_inizio", {11340, 7140, 3300, 285}};
    forms::Label Label2{*this, "Label2", {9900, 7480, 1380, 255}, nullptr, side_.al};
    forms::TextBox t_fine{*this, "t_fine", {11340, 7440, 3300, 285}};

    // Fills the grid from the boxes (button 4): `elaborarubrica` or `elaborarubricafor`.
    void elabora() override;
    // "Riordina": the listed rows sorted on the name (0) or on the e-mail address (4).
    void srx_Click(int index);

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    void avviata() override;

private:
    template <class Rec, class Passa>
    void elaborarubrica(vb::Archive<records::RecIndice>& indice, vb::Archive<Rec>& archivio,
                        const char* fileIndice, const char* fileMaster, Passa passa);
};

} // namespace amb::reportprogram
