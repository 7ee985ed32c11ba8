#pragma once
// The account cards of the customers or of the suppliers ("Schede contabili clienti",
// "Schede contabili fornitori"): for every master of the name range, the invoices and credit
// notes registered in the period and the collections and payments the journal records for its
// account in the period, with the card's "Totale" and "Differenza" in the "Credito" and
// "Debito" columns. One window, fed its side; it waits for the fill button.
//
// An invoice's amount is the sum of its six instalments; deleted documents are left out and
// only kind 1 is a credit note, as in the registers and the invoice cards, so that every report
// shows one customer the same open balance.

#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/reportprogram/master_list.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace amb::reportprogram {

// What tells one program from the other.
struct CardSide
{
    bool clienti;
    const char* dal;
    const char* al;
    const char* intestazione; // "Cliente"
    const char* fattura;      // "Emessa fattura "
    const char* nota;         // "Emessa nota credito "
    const char* movimento;    // "Incasso/pagamento "
};
const CardSide& schedeClienti();
const CardSide& schedeFornitori();

// "yyyymmdd" as "dd/mm/yyyy".
std::string dataGiorno(const std::string& yyyymmdd);

// One row of a card before it is formatted: a date, a description, a payment mode, and the
// amount in "Credito" (credito true) or "Debito".
struct RigaScheda
{
    std::string data, descrizione, pagamento;
    double importo = 0;
    bool credito = true;
};
// A card's totals and its difference: the larger total less the smaller, in the larger's column.
struct TotaliScheda
{
    double credito = 0, debito = 0;
    double differenzaCredito() const { return debito > credito ? 0 : credito - debito; }
    double differenzaDebito() const { return debito > credito ? debito - credito : 0; }
};
TotaliScheda totali(std::span<const RigaScheda> righe);

// The invoice's row on a card of `side`, when it belongs there: not deleted, registered in the
// period, its instalments summing above 0.
std::optional<RigaScheda> rigaFattura(const CardSide& side, const records::RecFattura& f,
                                      const records::RecFattura2& f2, const std::string& dal,
                                      const std::string& al,
                                      const std::array<std::string, 61>& pagamenti);
// The journal entry's row on the card of the master with account `conto`, when the entry is
// in force (records::movimentoInVigore), dated in the period and records a collection or
// payment on that account, whichever way it was posted:
// - the cash-book entry of a collection (kind 100) whose row 3 holds the account: the amount
//   and side of its row 1;
// - the accounting entry posted from the entry window of a collection (kind 99) with rows on
//   the account (by the code's numeric value, as the ledgers read them): one row of the card
//   for the entry, its amount the credit of those rows less their debit.
// A credit on the master's account (row 1 in credit for a cash-book entry) is a collection of
// an issued invoice or a refund of a received credit note, in "Debito"; a debit in "Credito".
// Entries of any other kind (an invoice's, the journal program's, the year end's) never reach
// a card: the documents stand on it by themselves. The row's text is the entry's document
// reference, or its description when the reference is blank (the entry window proposes none).
std::optional<RigaScheda> rigaMovimento(const CardSide& side, const records::RecMovimento& m,
                                        const std::string& conto, const std::string& dal,
                                        const std::string& al);
// The account numbers a journal entry may stand on a card under (rigaMovimento): row 3's of a
// cash-book entry, every used row's of an entry of a collection, each once; none for other
// kinds.
std::vector<double> contiMovimento(const records::RecMovimento& m);

class AccountCardsWindow : public FrameWindow
{
public:
    AccountCardsWindow(ReportProgram& program, const CardSide& side);

private:
    const CardSide& side_;
    std::array<report::GridColumn, 7> griglia_;
    std::array<report::ListingColumn, 6> stampa_;

public:
    forms::ControlArray<forms::Label> Label2{
        *this, "Label2", 2, [](int i) {
            return i == 0 ? forms::Rect{6700, 7160, 1000, 255} : forms::Rect{9900, 7160, 1150, 255};
        }};
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3", 2, [](int i) {
            return i == 0 ? forms::Rect{6700, 7460, 1000, 255} : forms::Rect{9900, 7460, 1150, 255};
        }};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{7800, 7140 + i * 300, 1515, 285};
        }};
    forms::TextBox t_inizio{*this, "t_inizio", {11100, 7140, 3615, 285}};
    forms::TextBox t_fine{*this, "t_fine", {11100, 7440, 3615, 285}};

    // The payment-mode descriptions 1 .. 60 of the code tables.
    std::array<std::string, 61> descpagamento;

    // Builds the cards from the period and the name range (button 4).
    void elaboraschede();
    void elabora() override { elaboraschede(); }

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    std::array<forms::DatePicker*, 2> date_{};
    // The memory the invoices' and the journal's runs are read into, kept from fill to fill.
    std::string runsFatture_;
    std::string runsMovimenti_;
};

} // namespace amb::reportprogram
