#pragma once
// The settlement detail `ambivall` ("Verifica fatture liquidazione iva"): the issued and the
// received documents whose VAT falls in the period and year of the settlement form, row by
// row, with the collections of a deferred document and the non-deductible share of a
// purchase, then the summary of VAT due and in credit. It counts through the same rules as the
// settlement (vat_rules), so its summary equals the settlement's boxes. Shown by the
// settlement form, which it shows again when left; it recomputes at each activation and
// prints its grid as it stands ("dettaglioliquidazione.pdf").

#include "common/report/report_window.h"
#include "tax/ambiva/settlement_totals.h"
#include "tax/ambiva/vat_rules.h"

#include <string>

namespace ambiva {

class Program;

// What a detail row writer is handed of one document.
struct DocumentoDettaglio;

class Ambivall : public amb::report::ReportWindow
{
public:
    Ambivall(Program& program, const amb::report::ReportContext& context);

    // The rates of the issued codes and the deductible percentages of the received codes of
    // `ambrelo.tab`, and the PDF folder (`leggetabelleiva`).
    void leggetabelleiva();
    // Rebuilds the grid for the settlement form's period and year (`elaboradettaglio`).
    void elabora() override;

    // The totals of the last computation: sales, takings, purchases, non-deductible.
    double ivavendite = 0;
    double ivacorrispettivi = 0;
    double ivaacquisti = 0;
    double ivanondetraibile = 0;
    TabelleLiquidazione tabelle;
    // The rows the grid is filled up to, heading row included; the summary always finds room.
    int capacita = 30000;

private:
    PrintSpec printSpec() const override;
    // The documents of one archive pair: issued (`emesse`) or received; `seconda` for the
    // second company's. False when a read failed.
    bool passo(InvoiceArchives& a, bool emesse, bool seconda, const Periodo& p, int riservate);
    void rigadettaglio(const DocumentoDettaglio& d, int riservate);
    void riepilogo();

    Program& program_;
};

} // namespace ambiva
