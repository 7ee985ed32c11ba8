/*
 * Shows prices before and after a recalculation side by side, in a grid filled once while the
 * window loads. The load handler sets up the columns and then starts the fill, which takes its
 * choices from the panel of the ambart window and its articles from the program's open archives.
 * Each article is reached through the code index, tested against the selection and recalculated on
 * a copy in memory. Closing the window brings the ambart window back.
 */
#include "masters/ambart/ambartr.h"

#include "common/docedit/window_behaviour.h"
#include "common/masters/list_grid.h"
#include "common/printing/number_format.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/article_utilities.h"
#include "masters/ambart/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"

#include <array>

namespace ambart {

using amb::records::CounterSlot;
using amb::records::RecArticolo;

Ambartr::Ambartr(Program& program)
    : forms::Form(program.app(), "ambartr", {195, 285, 14910, 8520}, "Ricalcolo prezzi articoli"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    bottone[0].setCaption("Esci");
    Load = [this] {
        centre();
        static const std::array<const char*, 8> headings{
            "Articolo",     "Descrizione",  "Pr.Vendita 1", "Nuovo prezzo",
            "Pr.Vendita 2", "Nuovo prezzo", "Pr.Acquisto",  "Nuovo prezzo"};
        // The new-price columns are wide enough for their "Nuovo prezzo" heading.
        static const std::array<int, 7> widths{2000, 5050, 1100, 1300, 1100, 1300, 1100};
        using A = forms::Alignment;
        static const std::array<A, 8> align{A::Left,  A::Left,  A::Right, A::Right,
                                            A::Right, A::Right, A::Right, A::Right};
        elenco.setCols(8);
        amb::masters::impostacolonne(elenco, headings, widths, align);
        // The fill writes by column number, so it runs after the columns are set up.
        ricalcolaprezzi();
    };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambart().show(); };
    bottone.Click = [this](int) { unload(); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Ambartr::ricalcolaprezzi()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    // Room is made in advance: row 0 is the heading, so at most 31999 articles fit, and the loop
    // condition stops there.
    elenco.setRows(32000);
    int row = 1;
    // The panel's choices are taken once, before the loop, so every row is worked out with the
    // same selection, percentages and rounding.
    const Selpre& panel = program_.ambart().selpre;
    const Selection selection = panel.selection();
    const PanelPercentages percentages = panel.percentages();
    const amb::articles::Arrotondamento rounding = panel.rounding();
    const amb::printing::Settings& settings = program_.settings();
    ArticleFiles& f = program_.files();
    const long n = f.tot.read(CounterSlot::Articoli).count;
    auto money = [&](double v) { return amb::printing::formimporto(settings, v); };
    for (long i = 1; i <= n && row < 32000; ++i) {
        // An index entry or article that cannot be read is said once, naming its file, and
        // the list stops there: no article is left out unsaid.
        amb::records::RecIndiceCod entry;
        if (f.sra.read(i, entry) == vb::ReadStatus::Failed) {
            forms::showArchiveError(app(), f.sra);
            break;
        }
        RecArticolo a;
        // The index position i is not the article's record number; entry.record is what leads into
        // the article archive.
        const vb::ReadStatus read = f.art.read(entry.record, a);
        if (read == vb::ReadStatus::Failed) {
            forms::showArchiveError(app(), f.art);
            break;
        }
        // An article skipped here does not advance row, so the list has no gaps.
        if (read != vb::ReadStatus::Found || !articoloselezionato(a, selection))
            continue;
        // The apply step's own routine, so the new prices are those it will write.
        RecArticolo next = a;
        ricalcolaarticolo(next, program_.tiporicalcolo, percentages, rounding, settings);
        elenco.setTextMatrix(row, 0, a.codice);
        elenco.setTextMatrix(row, 1, a.descrizione);
        elenco.setTextMatrix(row, 2, money(a.prezzo1));
        elenco.setTextMatrix(row, 3, money(next.prezzo1));
        elenco.setTextMatrix(row, 4, money(a.prezzo2));
        elenco.setTextMatrix(row, 5, money(next.prezzo2));
        elenco.setTextMatrix(row, 6, money(a.prezzoacquisto));
        elenco.setTextMatrix(row, 7, money(next.prezzoacquisto));
        ++row;
    }
    // Here row is one past the last line filled and so equals the row count, heading included: 40
    // articles give 41 rows, while 3 articles give 4 and the grid is kept at 28. The breaks on a
    // read error arrive here too, which makes the grid visible again and resets the mouse pointer.
    elenco.setRows(std::max(row, 28));
    amb::docedit::coloraSeDueColori(elenco, settings.generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

} // namespace ambart
