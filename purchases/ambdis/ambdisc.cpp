/*
 * Shows the structure for one piece of the product, followed by what its sheet says of labour and
 * revenue. elabora reads the sheet before the structure is walked, so a failed read leaves no
 * partial listing. The walk and the two closing rows share the grid between beginFill and endFill.
 */
#include "purchases/ambdis/ambdisc.h"

#include "platform/forms/file_error.h"
#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/program.h"

namespace ambdis {

using amb::report::GridColumn;

namespace {

// The labour and revenue rows that follow the structure.
constexpr int settingRows = 2;

} // namespace

Ambdisc::Ambdisc(Program& program, const amb::report::ReportContext& context)
    : AnalysisWindow(program, context, "ambdisc", "Scheda prodotto", false,
                     {"Escludi i commenti", "Visualizza i commenti"})
{
}

std::span<const GridColumn> Ambdisc::colonne() const
{
    return colonneStruttura;
}

void Ambdisc::elabora()
{
    beginFill();
    // The sheet's settings are read first: a sheet that cannot be read is said naming its
    // file and nothing of it is shown.
    amb::archives::ProductSheet sheet;
    if (!program_.files().sheets.read(program_.numprodotto, sheet)) {
        // The fill is closed on this path too, before the message appears.
        endFill();
        forms::showArchiveError(app(), program_.files().pro);
        return;
    }
    esplodi([this](const ExplodedLine& l) -> std::optional<double> {
        if (!mostrata(l))
            return std::nullopt;
        // Two rows stay reserved during the walk, so a structure that fills the grid still leaves
        // room for labour and revenue.
        const int r = nextRow(settingRows);
        if (r < 0)
            return std::nullopt;
        righaStruttura(r, l, l.quantita);
        return l.quantita;
    });
    const auto& s = settings();
    auto settingRow = [&](const amb::archives::SheetParameter& p, const char* percent,
                          const char* after, const char* fixed) {
        // A setting of 0 gets no row. A percentage of 10 reads "Manodopera (10% sul costo materie
        // prime)", while a fixed amount follows its label in the price format.
        if (p.valore == 0)
            return;
        const int r = nextRow();
        if (r < 0)
            return;
        elenco.setTextMatrix(r, 1,
                             p.percentuale ? percent + vb::trim(vb::str(p.valore)) + after
                                           : fixed + amb::printing::formprezzo(s, p.valore));
    };
    settingRow(sheet.manodopera, "Manodopera (", "% sul costo materie prime)", "Manodopera ");
    settingRow(sheet.ricavo, "Ricavo (", "% sul costo di produzione)", "Ricavo fisso ");
    endFill();
    tellUnreadable();
}

Ambdisc::PrintSpec Ambdisc::printSpec() const
{
    return {stampaStruttura, titolo(), "Stampa scheda prodotto", "schedaprodotto.pdf"};
}

} // namespace ambdis
