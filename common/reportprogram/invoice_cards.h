#pragma once
// The invoice cards of the customers or of the suppliers ("Schede clienti", "Schede
// fornitori"): for every master of the name range (and, for customers, of the agent) a card of
// its documents registered in the period, each with its number, date, payment mode and signed
// total, closed by the card's "Totale" and a blank row. Deleted documents are left out and only
// kind 1 is a credit note, as in the registers and the account cards. One window, fed its
// side; it waits for "Aggiorna lista".

#include "common/records/invoice.h"
#include "common/reportprogram/master_list.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace amb::reportprogram {

struct InvoiceCardSide
{
    bool clienti;
    const char* dal;
    const char* al;
    const char* intestazione; // "Cliente"
};
const InvoiceCardSide& schedeFattureClienti();
const InvoiceCardSide& schedeFattureFornitori();

// The signed total of a document on a card: none for a deleted one or one registered outside
// the period [dal, al] ("yyyymmdd").
std::optional<double> importoScheda(const records::RecFattura& f, const records::RecFattura2& f2,
                                    const std::string& dal, const std::string& al);

class InvoiceCardsWindow : public FrameWindow
{
public:
    InvoiceCardsWindow(ReportProgram& program, const InvoiceCardSide& side);

private:
    const InvoiceCardSide& side_;
    std::array<report::GridColumn, 6> griglia_;
    std::array<report::ListingColumn, 5> stampa_;

public:
    forms::Label Label1{*this, "Label1", {240, 7180, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {240, 7480, 1000, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{1300, 7140 + i * 300, 1515, 285};
        }};
    forms::Label Label3{*this, "Label3", {3100, 7180, 800, 255}, nullptr, "Agente"};
    forms::TextBox Text3{*this, "Text3", {3960, 7140, 1200, 285}};
    forms::Label Label4{*this, "Label4", {9900, 7180, 1150, 255}, nullptr, side_.dal};
    forms::Label Label5{*this, "Label5", {9900, 7480, 1150, 255}, nullptr, side_.al};
    forms::TextBox t_inizio{*this, "t_inizio", {11100, 7140, 3615, 285}};
    forms::TextBox t_fine{*this, "t_fine", {11100, 7440, 3615, 285}};

    std::array<std::string, 61> descpagamento;

    // elaboraschedefatture / elaboraschedefatturefor.
    void elabora() override;

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    std::array<forms::DatePicker*, 2> date_{};
};

} // namespace amb::reportprogram
