/*
 * Fills a report window with the products whose sheets use the article named by
 * program_.numarticolo. Loading sets up the columns, runs elabora and then builds the caption from
 * articolo_, which elabora reads. A failed file read empties the grid and shows the file error, so
 * a partial result does not stay on screen. printSpec takes its titles from the same articolo_ and
 * so depends on an earlier elabora.
 */
#include "masters/ambpro/ambprov.h"

#include "common/printing/number_format.h"
#include "masters/ambpro/program.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"

#include <array>
#include <vector>

namespace ambpro {

using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr std::array<GridColumn, 4> columns{{{"Prodotto", 2500},
                                             {"Descrizione", 10000},
                                             {"U.M.", 600},
                                             {"Fabbisogno", 0, forms::Alignment::Right}}};

} // namespace

Ambprov::Ambprov(Program& program, const amb::report::ReportContext& context)
    : ReportWindow(context, "ambprov", "Verifica utilizzi"), program_(program)
{
    Load = [this] { Form_Load(); };
}

std::string Ambprov::articleText() const
{
    return vb::trim(articolo_.codice) + " " + vb::trim(articolo_.descrizione);
}

void Ambprov::Form_Load()
{
    loadFrame(columns);
    // Blanked first because elabora skips the read when numarticolo is 0, and the titles would
    // otherwise still show the article of an earlier load.
    articolo_ = {};
    elabora();
    setCaption("Verifica utilizzi:" + articleText());
}

void Ambprov::elabora()
{
    ProductFiles& f = program_.files();
    beginFill();
    // The article, its sheets and their products as stored: one that cannot be read is said and
    // nothing is listed (never "not used" for sheets that could not be read).
    auto unreadable = [&] {
        // Filling starts over because the failure can come after some rows are in, when a later
        // product cannot be read.
        beginFill();
        endFill();
        forms::showFileError(app(), f.err);
        f.err.clear();
    };
    std::vector<amb::archives::SheetUse> uses;
    if ((program_.numarticolo > 0 &&
         f.art.read(program_.numarticolo, articolo_) == vb::ReadStatus::Failed) ||
        !f.sheets.whereUsed(program_.numarticolo, uses))
        return unreadable();
    amb::records::RecArticolo product;
    for (const amb::archives::SheetUse& u : uses) {
        const int r = nextRow();
        if (r < 0)
            break;
        if (u.product > 0 && f.art.read(u.product, product) == vb::ReadStatus::Failed)
            return unreadable();
        elenco.setTextMatrix(r, 0, product.codice);
        elenco.setTextMatrix(r, 1, product.descrizione);
        elenco.setTextMatrix(r, 2, product.um);
        // A quantity of 0 leaves the cell empty instead of showing a formatted zero.
        elenco.setTextMatrix(r, 3,
                             u.quantita == 0
                                 ? std::string()
                                 : amb::printing::formita(settings(), u.quantita, "########0.#0"));
    }
    if (uses.empty()) {
        const int r = nextRow();
        if (r > 0)
            elenco.setTextMatrix(r, 1,
                                 "Questo articolo non viene utilizzato in alcuna distinta base");
    }
    endFill();
}

Ambprov::PrintSpec Ambprov::printSpec() const
{
    static constexpr std::array<ListingColumn, 4> print{
        {{"Prodotto", 15, 0}, {"Descrizione", 50, 0}, {"U.M.", 3, 0}, {"Fabbisogno", 10, 1}}};
    return {print, "Utilizzo: " + articleText(), "Verifica utilizzi:" + articleText(),
            "verificautilizzi.pdf"};
}

} // namespace ambpro
