#pragma once
// What the two rows windows of an order share, in every program of the order family: the new
// order `amborcs` and the stored order `amborcz` host the same document line editor and price
// options and run the same article lookup; the lines go to and come from the order archive's
// rows the same way. Each program feeds its archives and its variant (document kind, the
// article quantity its orders move, its print).

#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/layouts/grid_file.h"
#include "common/orders/order_header.h"
#include "common/program/skeleton.h"
#include "common/records/customer.h"
#include "common/report/document_tables.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/dialogs.h"

#include <array>
#include <string>

namespace amb::orders {

// What the rows windows take from their program.
struct OrderProgram
{
    program::ProgramCore& core;
    int& codiceazienda;
    archives::CountersFile& tot;
    vb::Archive<records::RecArticolo>& art;
    vb::RandomFile& blocchiArticoli;
    vb::Archive<records::RecIndiceBar>& srb;
    vb::Archive<records::RecDescrizione>& prx;
    std::array<std::string, 84>& impostazionipdf;

    // A program on the skeleton whose files() hold the article archives, with its
    // `impostazionipdf`.
    template <class Program> static OrderProgram of(Program& p)
    {
        auto& f = p.files();
        return {p,     p.codiceazienda,  f.tot, f.art, f.blocchiArticoli, f.srb,
                f.prx, p.impostazionipdf};
    }
};

// What tells one program's order rows from another's.
struct VarianteRighe
{
    int tipodoc = report::tipoOrdine; // the document kind of the tables, layout and grid
    // The supplier orders: three price options (the third "Acquisto", the purchase price), no
    // commitment of the articles, the rows move the quantity ordered from suppliers.
    bool fornitori = false;
};

class RigheOrdine : public docedit::RowsWindow
{
public:
    RigheOrdine(const OrderProgram& program, const VarianteRighe& variante, std::string name,
                std::string caption, bool evaso);

    forms::CheckBox impegno{
        *this, "impegno", {10200, 6060, 4500, 300}, nullptr, "Impegna articoli ordinati"};
    forms::CheckBox postael{
        *this, "postael", {10200, 6420, 4500, 300}, nullptr, "Invia documento via e-mail"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // 1 once the printout wrote and closed the print file.
    int stampapronta = 0;
    const report::TabelleDocumento& tabelle() const { return tabelle_; }

protected:
    // The part of the Load handler the rows windows share: centring, the document tables of
    // the variant's kind, the VAT rates and list, and the order's form grid.
    void caricatabelle();
    // The counterparty's price and e-mail choices as the options show them.
    void impostacliente();
    // The price option chosen, as `condizioni` stores it.
    archives::SceltaPrezzo sceltaprezzo() const;
    // Sets the price options from a stored choice.
    void mostraprezzo(archives::SceltaPrezzo p);
    // Whether "Acquisto" is chosen (supplier orders).
    bool acquisto() const { return prezz.count() > 2 && prezz[2].value(); }
    // The discount cells of the twelve rows grey under "Acquisto", else in the unit cell's
    // colour (supplier orders).
    void coloresconti();
    // Asks whether to print (title `titolo`), prints as many copies as asked, then offers
    // the PDF when the print file of the last copy was written.
    void stampacopie(const OrderHeader& h, const char* titolo);
    // One copy after its confirmation, the print file taken by `turno`; false when it is
    // another program's or could not be written (said in a message).
    bool stampaordine(const OrderHeader& h, report::TurnoStampa& turno);
    // Offers the PDF of the last print file and runs the PDF program, waiting for it; the
    // recipient is the e-mail address the header shows.
    void generapdf(const OrderHeader& h);
    // The article count of counters slot 3.
    long articoli();
    // The article file and count as the order archive's writers take them.
    archives::ArticoliOrdine articoliordine();
    // Lines 1 to 200 from the rows of a stored order: the article's current code, the
    // description padded to 60. False when an article could not be read: said naming the
    // file, its code left blank.
    bool righedaordine(const archives::Ordine& o);
    // The lines into the rows of `o`, and the header's boxes into its header (`h`'s
    // counterparty choice aside: the caller sets `cliente`).
    void inordine(archives::Ordine& o, const OrderHeader& h) const;

    // The saves of the order family, each with the hourglass and, on a failure, its message
    // (the rows stay as typed so that the person can try again): a new order stored at the
    // end of `archivio`, a stored order `n` read as `caricato` rewritten as `o`, order `n`
    // deleted after "Sei proprio sicuro?". Whether the archive was written. A new order whose
    // number another document of the register and year carries is not stored: the first free
    // number goes into `numero`, the header's number box, for the person to store again.
    bool memorizzanuovo(vb::Archive<records::RecRigaOrd>& archivio, const archives::Ordine& o,
                        forms::TextBox& numero);
    // A stored order changed to a number (or year) another document of the register and year
    // carries is not stored either, and the first free number goes into `numero` the same way.
    bool memorizzamodifica(vb::Archive<records::RecRigaOrd>& archivio, long n,
                           const archives::Ordine& caricato, const archives::Ordine& o,
                           forms::TextBox& numero);
    bool eliminamemorizzato(vb::Archive<records::RecRigaOrd>& archivio, long n);

    void aggiornatotali() override;

    OrderProgram ordini_;
    VarianteRighe variante_;
    // The counterparty of the order as the line editor and the options read it.
    records::RecCliente bufcliente_;

private:
    void dallalista(std::optional<long> numero) override;
    // The cells of the supplier orders: the VAT cell is skipped (its code comes from the
    // article or, on a typed price, from the general record's default), the price reads the
    // Italian way ("0,03" is 0.03), and under "Acquisto" Enter in the quantity (or received
    // quantity) goes to the price and the discount cells send the focus there too.
    void celleFornitori();

    docedit::AliquoteRighe aliquote_;
    docedit::TotaliRighe totaliiva_;
    report::TabelleDocumento tabelle_;
    layouts::Grid griglia_;
};

} // namespace amb::orders
