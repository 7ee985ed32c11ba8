#pragma once
// The choice of the order rows a fulfilment takes (`amborcr`, "Evasione ordini") for every
// program of the order family: every still open row of the chosen counterparty's open orders,
// in archive order, and the marks of what the fulfilment takes: a click on the order number
// marks its whole order, a click on "Da evadere" the whole row, a click on "Evaso" opens the
// quantity box (Italian numbers, "*" for a text row, negatives refused). "Continua"
// (`evadiordini`) turns the marks into the rows form's lines (each with the order row it came
// from) and the deliveries (each with its row as listed), written at the rows form's
// confirmation; "Indietro" and the close box go back to the register, writing nothing.
//
// A program derives its form from SceltaRighe and gives its variant and what it owns: the
// rows form's hand-over grid, the window it goes back to, and what the first delivered row's
// order sets in the fulfilment (shipping data, price basis). Its header calls apri() with the
// counterparty confirmed.
//
//     VarianteEvasione v;                  // the customer orders: a DDT, "Aggiorna dati ..."
//     v.slot = CounterSlot::OrdiniFornitori;
//     v.fornitori = true;                  // the on-order quantity of suppliers, no commitment
//     v.ddt = false;                       // no DDT: no "Aggiorna" box
//     v.righeIniziali = [] { return std::vector<std::string>{"Rif. Vs. DDT ..."}; };

#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/fulfilment/fulfilment.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/order_row.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/archive.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace amb::fulfilment {

// Columns of the grid.
inline constexpr int colonnaOrdine = 0;
inline constexpr int colonnaDaEvadere = 5;
inline constexpr int colonnaEvaso = 6;
inline constexpr int colonnaRecord = 7;
inline constexpr int colonnaBlocco = 8;
// Rows the grid shows at least, its title row included.
inline constexpr int righeMinime = 28;
// Lines a fulfilment takes at most: the rows form's.
inline constexpr int righeEvasione = 200;

// A delivery taken in the choice: row `riga` of order block `blocco`, and the row as the list
// showed it.
struct ConsegnaOrdine
{
    long blocco = 0;
    int riga = 0;
    double quantita = 0;
    archives::RigaElencata elencata;
};

// What differs from one fulfilment to another. Later kinds add their own values here.
struct VarianteEvasione
{
    std::string caption = "Evasione ordini";
    // The order archive's counters slot (the count of order blocks).
    records::CounterSlot slot = records::CounterSlot::OrdiniClienti;
    // The counterparty is a supplier: a delivery lowers the articles' quantity ordered from
    // suppliers and releases no commitment.
    bool fornitori = false;
    // A DDT is made: the box "Aggiorna dati spedizione cliente" is offered.
    bool ddt = true;
    // The grid is disabled while a partial quantity is typed.
    bool bloccaGriglia = false;
    // The refusal of a choice past the lines the fulfilment takes, followed by the count.
    std::string troppeRighe =
        "Un documento di trasporto può contenere al massimo 200 righe: ne sono state segnate ";
    // Text lines the hand-over starts with (before the chosen rows, counted in the 200).
    std::function<std::vector<std::string>()> righeIniziali;
    // The reference line the hand-over writes before the first delivered row of order
    // `blocco` ("Rif. Vs. DDT ..."): one line each time the reference changes from the last
    // one written, none for an empty one; counted in the 200. None when the order cannot be
    // read (the error in the orders' Err): the fulfilment says it and takes nothing.
    std::function<std::optional<std::string>(long blocco)> riferimento;
    // A quantity above what the row still has to deliver ("Da evadere") is refused.
    bool limitaResiduo = false;
    // The form's name, the grid's headings (columns 0 to 6) and widths (0 to 5; column 6 takes
    // the rest), the help lines under the grid, the captions of "back" and "go on" and the
    // refusals of the quantity box.
    std::string nome = "amborcr";
    std::array<std::string, 7> titoli = {
        "Ordine", "Data", "Descrizione ordine", "Articolo", "Ordinato", "Da evadere", "Evaso"};
    std::array<int, 6> larghezze = {1000, 1000, 4200, 4665, 1100, 1100};
    std::array<std::string, 3> aiuti = {
        "Per evadere integralmente un ordine clic sul numero dell'ordine riportato nella colonna "
        "'ordine' (prima da sinistra)",
        "Per evadere completamente un articolo clic sulla quantità ancora da evadere nella colonna "
        "'da evadere' (seconda da destra) ",
        "Per evadere parzialmente un articolo clic sulla quantità evasa nella colonna 'evaso' "
        "(prima da destra) "};
    std::array<std::string, 2> pulsanti = {"Indietro", "Continua"};
    std::string negativa = "La quantità evasa non può essere negativa";
    std::string oltreResiduo = "La quantità evasa non può superare la quantità ancora da evadere";
};

// The program around the form.
struct ContestoScelta
{
    forms::Application& app;
    const printing::Settings& settings;
    archives::CountersFile& tot;
    vb::Archive<records::RecRigaOrd>& orc;
    vb::Archive<records::RecArticolo>& art;
    long& controparte;                     // the counterparty confirmed in the header
    int& primaattivazione;                 // set to 0 when a fulfilment starts
    std::vector<ConsegnaOrdine>& consegne; // handed to the rows form's confirmation

    // The context of a program on the skeleton, over its document archive `arc` and the
    // counterparty `controparte` its header confirms.
    template <class Program>
    static ContestoScelta of(Program& p, vb::Archive<records::RecRigaOrd>& arc, long& controparte)
    {
        return {p.app(),       p.settings(), p.files().tot,      arc,
                p.files().art, controparte,  p.primaattivazione, p.consegne};
    }
};

class SceltaRighe : public forms::Form
{
public:
    SceltaRighe(ContestoScelta context, VarianteEvasione variante);
    ~SceltaRighe() override = default;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14910, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::TextBox quantita{*this, "quantita", {13320, 720, 1095, 285}};
    forms::CheckBox aggiorna{
        *this, "aggiorna", {11460, 7500, 3195, 195}, nullptr, "Aggiorna dati spedizione cliente"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{i == 0 ? 13500 : 12300, 8010, 1155, 375};
        }};
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", 3, [](int i) {
            return forms::Rect{240, 7020 + 240 * i, 11115, 195};
        }};

    // The header's confirmation: a new fulfilment for `controparte`; the header hides itself.
    void apri(long controparte);
    // Lists the open rows of the chosen counterparty's open orders.
    void caricadaevadere();
    // The next activation lists the rows afresh (a new fulfilment); later ones, after a
    // message box, keep the marks.
    void nuovaselezione() { elencare_ = true; }
    // A click in the grid on the current row, in column `colonna`.
    void elenco_Click(int colonna);
    // Enter in the quantity box.
    void quantita_KeyPress(int& key);
    // "Continua": the marks into the rows form and the deliveries.
    void evadiordini();
    // What the "go on" button does: evadiordini(), unless the program's form does its own.
    virtual void continua() { evadiordini(); }

    const VarianteEvasione& variante() const { return variante_; }
    // The blocks the grid lists, each once, in grid order.
    std::vector<long> blocchielencati() const;
    // The order row of record `record` as the grid lists it (none when it lists no such row).
    std::optional<archives::RigaElencata> elencata(long record) const;

protected:
    // The rows form's hand-over grid, emptied; rows 0 .. 199, columns 0 .. 6 as
    // RigheDdt::elenco reads them.
    virtual forms::FlexGrid& svuotaconsegna() = 0;
    // Shows the rows form after the hand-over.
    virtual void mostrarighe() = 0;
    // Shows the register (back, the close box).
    virtual void indietro() = 0;
    // The order of the first delivered row, block `blocco`, read at the hand-over: what it
    // sets in the fulfilment (its shipping data, the price basis). False when the order could
    // not be read: said, and the hand-over stops.
    virtual bool primaconsegna(long /*blocco*/) { return true; }

    ContestoScelta context_;

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    // The "Evaso" mark of row r from the quantity q ("*" for 0).
    void segna(int r, double q);
    std::string formato(double q) const;

    VarianteEvasione variante_;
    bool elencare_ = true;
    // The rows listed, by record, as they were read for the grid.
    std::map<long, archives::RigaElencata> elencate_;
};

// What a program's choice form goes through: the rows form's hand-over grid (emptied here
// before the hand-over), the showing of the rows form and of the register, and what the first
// delivered row's order sets in the fulfilment (none when empty), given the choice form: false
// when it could not read the order (said), and the hand-over stops.
struct PezziScelta
{
    std::function<forms::FlexGrid&()> consegna;
    std::function<void()> righe;
    std::function<void()> registro;
    std::function<bool(SceltaRighe& scelta, long blocco)> primaconsegna;

    // The hooks of a program whose rows form `amborca()` holds the hand-over grid `elenco`,
    // going back to `registro`.
    template <class Program> static PezziScelta of(Program& p, forms::Form& registro)
    {
        return {[&p]() -> forms::FlexGrid& { return p.amborca().elenco; },
                [&p] { p.amborca().show(); },
                [&registro] { registro.show(); },
                {}};
    }
};

// The choice form of a program, fed its variant and its hooks.
class SceltaProgramma : public SceltaRighe
{
public:
    SceltaProgramma(ContestoScelta context, VarianteEvasione variante, PezziScelta pezzi);

private:
    forms::FlexGrid& svuotaconsegna() override;
    void mostrarighe() override { pezzi_.righe(); }
    void indietro() override { pezzi_.registro(); }
    bool primaconsegna(long blocco) override;

    PezziScelta pezzi_;
};

// Which quantities of the articles a fulfilment's deliveries move: the customers' ordered and
// committed ones, the quantity ordered from suppliers, or none (the processing entries).
enum class QuantitaOrdinate { Clienti, Fornitori, Nessuna };

// The order writes of a fulfilment's confirmation: `consegne` grouped by order and written
// with evadirighe() inside the confirmation's guard (received quantities, the on-order
// quantity of customers or of suppliers falling by at most each row's open quantity,
// commitments released, an order marked fulfilled when no row has more ordered than
// received), and what the releases give back to each article's available quantity. Each order
// is read again under its lock as it is written: a row found otherwise than the list showed
// it, and every row of an order found fulfilled or deleted, are left out (Escluse), named with
// `documento` ("Ordine") and the order's number. False when an order or an article cannot be
// read: said naming its file, and nothing is to be confirmed.
[[nodiscard]] bool preparaconsegne(forms::Application& app, archives::CountersFile& tot,
                                   vb::Archive<records::RecRigaOrd>& orc,
                                   vb::Archive<records::RecArticolo>& art,
                                   const std::vector<ConsegnaOrdine>& consegne,
                                   QuantitaOrdinate quantita, const std::string& documento,
                                   Conferma& c);

} // namespace amb::fulfilment
