#pragma once
// The windows of an order program of the order family, written once and fed the program's
// variant: the new order's header `amborcx` and rows `amborcs`, the stored order's rows
// `amborcz` and its change-of-counterparty dialog `amborcm`. They hand each other the program's
// values (which window starts afresh, the order and counterparty open) and show and hide one
// another as the program names them.

#include "common/ambpref/ambpref.h"
#include "common/archives/order_archive.h"
#include "common/orders/order_header.h"
#include "common/orders/order_rows.h"
#include "common/records/counters.h"
#include "platform/forms/control_array.h"
#include "platform/forms/record_read.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace amb::orders {

class ChangeDialog;

// The program's values and windows the order windows use.
struct FinestreOrdini
{
    int& primaattivazione;    // 0: the window shown next initialises itself, then sets 1
    int& modoapertura;        // 0 a window opened afresh from the register
    long& ordinecorrente;     // registration number of the order opened from the register
    int16_t& codcliente;      // counterparty of the order opened, or of the new order
    int& aggiornaelenco;      // 1: an editor saved, the register lists again when active
    int16_t& codicechiamante; // the selection list's caller code
    std::function<forms::Form&()> registro;
    std::function<OrderHeader&()> testataNuovo;     // amborcx
    std::function<forms::Form&()> righeNuovo;       // amborcs
    std::function<forms::Form&()> righeMemorizzato; // amborcz
    std::function<ChangeDialog&()> modifica;        // amborcm
};

// The header dialog of a new order: each opening from the register proposes the next number
// of the orders' counters slot, today's dates, empty references and the first counterparty;
// the confirmation checks the two dates and the counterparty and shows the new order's rows.
// The dialog then stays loaded, hidden: the rows window reads its boxes when it saves.
class NewOrderHeader : public OrderHeader
{
public:
    NewOrderHeader(forms::Application& app, const docheader::HeaderContext& context,
                   const FinestreOrdini& finestre, records::CounterSlot ordini);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    FinestreOrdini finestre_;
    records::CounterSlot ordini_;
};

// The change-of-counterparty dialog of a stored order: loaded and filled by the stored order's
// rows window, shown by its command 5. Its confirmation makes the counterparty shown the
// order's and hides it; its close box hides it too, keeping its boxes, and shows the order
// again. It writes nothing: the rows window's save reads its boxes. A supplier dialog whose
// boxes were left on a supplier browsed to and not confirmed shows the order's supplier again
// at its next activation, so that a confirmation never keeps one supplier with another's data.
class ChangeDialog : public OrderHeader
{
public:
    ChangeDialog(forms::Application& app, const docheader::HeaderContext& context,
                 const FinestreOrdini& finestre, int codiceLista, const char* caption);

    // The boxes from the stored order `o` and the record of its counterparty.
    void riempi(const archives::Ordine& o);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    FinestreOrdini finestre_;
    long mostrato_ = 0; // the counterparty whose data the boxes show
};

// `comando` indexes of a new order's rows window; the program may add its own after these.
inline constexpr int righeChiudi = 0;
inline constexpr int righeSalva = 1;
inline constexpr int righeInserisci = 2;
inline constexpr int righeCancella = 3;
inline constexpr int righeImposta = 4;
inline constexpr int comandiRigheComuni = 5;

// Whom an order's rows belong to: the counterparty record `n` as the line editor and the
// price options read it, into `c`; false when it cannot be read (said naming the file).
using LetturaControparte = std::function<bool(long n, records::RecCliente& c)>;

// The reading of record n of the counterparties' `archivio` as the rows see it (`vista`: the
// record itself, or a supplier seen as a customer), checked.
template <class R, class Vista>
LetturaControparte letturaControparte(forms::Application& app, vb::Archive<R>& archivio,
                                      Vista vista)
{
    return [&app, &archivio, vista](long n, records::RecCliente& c) {
        R r;
        if (!forms::readRecord(app, archivio, n, r))
            return false;
        c = vista(r);
        return true;
    };
}

// The rows of a new order: shown by the header's confirmation, it starts empty on its first
// activation and holds the order's 200 rows; its save stores the order as a new block of
// `archivio` with the header's values, moves the articles, prints when `titoloStampa` is given,
// and goes back to the register, unloading the header.
class NewOrderRows : public RigheOrdine
{
public:
    NewOrderRows(const OrderProgram& program, const VarianteRighe& variante,
                 const FinestreOrdini& finestre, vb::Archive<records::RecRigaOrd>& archivio,
                 LetturaControparte controparte, const char* caption, const char* titoloStampa,
                 int comandi);

    forms::ControlArray<forms::ImageButton> comando;
    forms::Label Importa{*this, "Importa", {4680, 8070, 1380, 255}};
    // Hand-shake with the stored-order pick list of the import.
    forms::Label numfat{*this, "numfat", {0, 0, 100, 100}};

    // The new order as the window and the header hold it.
    archives::Ordine ordine() const;

protected:
    // Back to the register; the header dialog goes with the rows.
    void chiudi();
    // The activation before the window's own: true when it did all (the program's return
    // from a window of its own).
    virtual bool attivazionePropria() { return false; }
    // The program's own commands, from comandiRigheComuni.
    virtual void comandoProprio(int) {}
    // Lines 1 to 200 from a stored order of `archivio_` picked in the import list `variante`
    // over `elenco`; the list is modal, so that this window takes no input while it waits.
    void importaordine(const ambpref::Variante& variante, std::function<ambpref::Elenco()> elenco);

    FinestreOrdini finestre_;
    vb::Archive<records::RecRigaOrd>& archivio_;

private:
    void Form_Activate();
    void comando_Click(int index);
    void salva();

    LetturaControparte controparte_;
    const char* titoloStampa_;
    std::unique_ptr<ambpref::Ambpref> ambpref_;
};

// `comando` indexes of a stored order's rows window.
inline constexpr int comandoChiudi = 0;
inline constexpr int comandoSalva = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoImposta = 4;
inline constexpr int comandoControparte = 5;
inline constexpr int comandoElimina = 6;
inline constexpr int comandiOrdine = 7;

// The rows of a stored order, opened by a click on the register: on its first activation it
// reads the order the register names (`ordinecorrente`), puts its rows on the line editor with
// the fulfilled quantities in the "Evaso" cells and fills the change dialog from it. Its
// buttons go back to the register, save the order with its rows and the counterparty and
// header of the change dialog (moving the articles from the order as stored to the order as
// edited), print it when `titoloStampa` is given, insert and delete lines, set up the printer,
// show the change dialog and delete the order (after "Sei proprio sicuro?").
class StoredOrderRows : public RigheOrdine
{
public:
    StoredOrderRows(const OrderProgram& program, const VarianteRighe& variante,
                    const FinestreOrdini& finestre, vb::Archive<records::RecRigaOrd>& archivio,
                    LetturaControparte controparte, const char* caption,
                    const char* captionControparte, const char* titoloStampa);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiOrdine, [](int i) {
            static constexpr int left[comandiOrdine] = {13500, 12300, 240, 1770, 3300, 5460, 6660};
            static constexpr int width[comandiOrdine] = {1155, 1155, 1485, 1485, 1485, 1155, 1155};
            return forms::Rect{left[i], 8010, width[i], 375};
        }};
    forms::CheckBox eva{
        *this, "eva", {10200, 6780, 4500, 300}, nullptr, "Considera l'ordine completamente evaso"};

    // The order as read at the first activation.
    const archives::Ordine& ordine() const { return ordine_; }

private:
    void Form_Activate();
    void comando_Click(int index);
    // False when the order, its counterparty or an article cannot be read (said).
    bool caricaordine();
    void chiudi();
    void salva();
    void elimina();

    FinestreOrdini finestre_;
    vb::Archive<records::RecRigaOrd>& archivio_;
    LetturaControparte controparte_;
    const char* titoloStampa_;
    archives::Ordine ordine_;
};

} // namespace amb::orders

namespace amb::orders {

// The program-wide values of an order program's windows, held by its program.
struct ValoriOrdini
{
    int primaattivazione = 0; // 0: the window shown next initialises itself, then sets 1
    int aggiornaelenco = 0;   // 1: an editor saved, the register lists again when active
    // 0 a window opened afresh from the register; 1 back from a window an editor opened; 99
    // back from a list of the program's own (the customer orders' quote import).
    int modoapertura = 0;
    long ordinecorrente = 0;     // registration number of the order opened from the register
    int16_t codcliente = 0; // counterparty of the order opened, or of the new order
    // The selection list's caller code is the program skeleton's `codicechiamante`.
    // The 84 lines of the company's PDF settings (line j of entry k at k + 21 j).
    std::array<std::string, 84> impostazionipdf{};
};

// The values and windows of program `p` (its ValoriOrdini and its amborc, amborcx, amborcs,
// amborcz and amborcm), for the order windows.
template <class Program> FinestreOrdini finestreDi(Program& p)
{
    return {p.primaattivazione,
            p.modoapertura,
            p.ordinecorrente,
            p.codcliente,
            p.aggiornaelenco,
            p.codicechiamante,
            [&p]() -> forms::Form& { return p.amborc(); },
            [&p]() -> OrderHeader& { return p.amborcx(); },
            [&p]() -> forms::Form& { return p.amborcs(); },
            [&p]() -> forms::Form& { return p.amborcz(); },
            [&p]() -> ChangeDialog& { return p.amborcm(); }};
}

} // namespace amb::orders
