#pragma once
// The rows window `ambemrx` of a receipt and the hub of its flow: up to 200 article rows with
// discounts and VAT codes, taken by code, barcode or list with their extended description and
// the price made VAT-inclusive when prices include VAT, and the receipt's totals. "Conferma"
// hands the totals to the header window; the header's buttons set `passo` and show this window
// again, whose activation carries the step out: a new receipt, back to the rows, abandon,
// print only, or the save with its rows file, the copies and the PDF.

#include "common/docedit/movement_rows.h"
#include "common/invoices/receipt_save.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/report/invoice_page.h"
#include "platform/forms/dialogs.h"

#include <array>
#include <functional>
#include <string>

namespace ambemr {

class Program;
using amb::invoices::DatiRicevuta;

class Ambemrx : public amb::docedit::MovementRows
{
public:
    explicit Ambemrx(Program& program);

    // The receipt number shown while the rows are typed (emptied for a new receipt).
    forms::Label numfat{*this, "numfat", {120, 6060, 4500, 300}};
    forms::CheckBox postael{*this,
                            "postael",
                            {10200, 6420, 4500, 300},
                            nullptr,
                            "Invia il documento per posta elettronica"};

    // 1 once a copy's print file was written and closed in the current copies loop.
    int stampata = 0;
    const amb::docedit::TotaliRighe& totali() const { return totali_; }
    // What the save takes from the three windows.
    DatiRicevuta datiricevuta() const;
    // What the printout takes from them (the article codes are read when it prints).
    amb::report::DatiFattura datistampa() const;

protected:
    [[nodiscard]] bool impostazione() override;
    int ivacliente() const override { return cliente_.sostituzioneiva; }
    void aggiornatotali() override;
    void conferma() override;

private:
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const amb::records::RecArticolo& a) override;
    void prendi(long numero, const amb::records::RecArticolo& a, const std::string& codice);
    void eseguipasso(const std::function<void()>& impostazioneNuova);
    void salvastampa();
    // The copies, the print file held by `turno`.
    void copie(amb::report::TurnoStampa& turno);
    // One copy: true when it was printed (false when declined or not printed, which is said).
    bool stamparicevuta(amb::report::TurnoStampa& turno);
    void creapdfricevuta();

    Program& program_;
    amb::records::RecCliente cliente_;
    amb::docedit::TotaliRighe totali_;
    std::array<std::string, 21> intestazione_{}; // lines 1 .. 20 of ambrelo.int
    amb::layouts::Layout layout_;
    amb::layouts::Grid griglia_;
};

} // namespace ambemr
