#pragma once
// The goods receipt rows form `amborca` ("Evasione ordine - generazione movimento di
// magazzino"): the document line editor over the order rows the choice `amborcr` handed over,
// for checking and correction, with the running totals. "Conferma" loads the goods at cost
// (fulfilment::carica) and writes the orders' received quantities with the movements;
// "Annulla", after its question, and the close box go back to the register writing nothing.

#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/fulfilment/ddt_rows.h"
#include "common/fulfilment/fulfilment.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/typed_work.h"

#include <optional>

namespace amborf {

class Program;

// `comando` indexes.
inline constexpr int caricoAnnulla = 0;
inline constexpr int caricoConferma = 1;
inline constexpr int caricoInserisci = 2;
inline constexpr int caricoCancella = 3;

class Amborca : public amb::docedit::RowsWindow
{
public:
    explicit Amborca(Program& program);

    // The chosen order rows, one grid row a line (fulfilment::leggiconsegna).
    forms::FlexGrid elenco{*this, "elenco", {120, 7680, 600, 300}};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 3,
                                                amb::fulfilment::posizioneEtichetta};
    // 0 movement description, 1 document reference.
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 2,
                                              amb::fulfilment::posizioneTestoMovimento};
    // The movement date.
    forms::DatePicker text{*this, "text", amb::fulfilment::posizioneDataMovimento};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 4, [](int i) {
            static constexpr int left[4] = {13500, 12240, 120, 1380};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // The price basis, held by the hidden options `prezz` "Vendita 1", "Vendita 2", "Acquisto":
    // the first received order chooses it ("Acquisto" until one does).
    amb::fulfilment::BasePrezzo base() const;
    void impostabase(amb::fulfilment::BasePrezzo b);

    void comando_Click(int index);
    void calcolatotali();

private:
    void Form_Load();
    void Form_Activate();
    void conferma();
    void annulla();
    void aggiornatotali() override { calcolatotali(); }
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const amb::records::RecArticolo& articolo) override;
    void prendi(long numero, const std::optional<std::string>& codice);

    Program& program_;
    // The supplier's default discounts, offered by the discount cells.
    amb::records::RecCliente controparte_;
    amb::docedit::AliquoteRighe aliquote_;
    amb::docedit::TotaliRighe totali_;
    // The movement's description, document and date as the window set up its receipt.
    forms::TypedWork typed_;
};

} // namespace amborf
