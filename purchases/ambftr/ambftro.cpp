/*
 * Lists the orders of the current supplier and returns the chosen one through
 * `program_.ordinescelto`. Each activation fills the grid anew for `program_.numfornitore`, and a
 * hidden column keeps each order's position in the archive. A click on an order stores that
 * position, leaving stores -1, and both hide the window, which gives control back to the caller.
 */
#include "purchases/ambftr/ambftro.h"

#include "common/archives/order_archive.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/program.h"

namespace ambftr {

using amb::records::CounterSlot;

Ambftro::Ambftro(Program& program)
    : forms::Form(program.app(), "ambftro", {0, 0, 14910, 8520}, "Seleziona ordine da importare"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Label1.setCaption("Clic sulla griglia per selezionare l'ordine da importare oppure clic sul "
                      "bottone 'esci' per non importare alcun ordine");
    Label1.setAlignment(forms::Alignment::Center);
    Load = [this] { Form_Load(); };
    Activate = [this] { caricaordiniftr(); };
    // Closing the window counts as leaving without a choice, so the caller finds -1 and not a
    // value from before.
    QueryUnload = [this](bool&, forms::UnloadMode) { esci(); };
    elenco.Click = [this] { elenco_Click(); };
    indice.Click = [this] { esci(); };
    forms::pressedLook(indice, 8010, 8020);
}

void Ambftro::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    elenco.setCols(4);
    elenco.setFixedCols(0);
    elenco.setRows(1);
    static const char* const headings[3] = {"Ordine", "Data", "Descrizione"};
    // The first two columns take 3000, and the description takes the rest less 340: with a grid
    // 14475 wide it gets 11135.
    const int widths[3] = {1500, 1500, elenco.width() - 3340};
    for (int c = 0; c < 3; ++c) {
        elenco.setTextMatrix(0, c, headings[c]);
        elenco.setColWidth(c, widths[c]);
        elenco.setColAlignment(c, forms::Alignment::Left);
    }
    elenco.setColHidden(3, true);
}

void Ambftro::caricaordiniftr()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    ReceivedFiles& f = program_.files();
    // Back to the heading row alone, so that no order of a previous supplier remains.
    elenco.setRows(1);
    int riga = 1;
    const long m = f.tot.read(CounterSlot::OrdiniFornitori).count;
    // An order that cannot be read ends the list: it is said naming the file.
    bool illeggibile = false;
    // `k` counts orders, not records: `primorecordordine` turns it into the order's first record,
    // the only one read here. If only orders 2 and 5 match, they fill rows 1 and 2 with 2 and 5 in
    // the hidden column.
    for (long k = 1; k <= m && !illeggibile; ++k) {
        amb::records::RecRigaOrd t;
        illeggibile = f.orf.read(amb::archives::primorecordordine(k), t) == vb::ReadStatus::Failed;
        if (illeggibile || t.cliente != program_.numfornitore || t.eliminato != 0)
            continue;
        elenco.setRows(riga + 1);
        elenco.setTextMatrix(riga, 0, vb::padRight(t.numero, 10));
        elenco.setTextMatrix(riga, 1, vb::shownFromYmd(t.data));
        elenco.setTextMatrix(riga, 2, vb::padRight(t.testo1, 40));
        elenco.setTextMatrix(riga, 3, std::to_string(k));
        ++riga;
    }
    // Short lists are filled up with blank rows to 28, heading included. With three orders `riga`
    // is 4, and rows 4 to 27 stay empty.
    if (riga < 28)
        elenco.setRows(28);
    app().setMousePointer(forms::MousePointer::Default);
    if (illeggibile)
        forms::showArchiveError(app(), f.orf);
}

void Ambftro::elenco_Click()
{
    const double k = vb::val(elenco.textMatrix(elenco.row(), 3));
    // The heading and the blank rows have no position in column 3, which reads as 0, so a click
    // there does nothing.
    if (!(k > 0))
        return;
    // The editor behind keeps the invoice it holds: it is not set up anew.
    program_.ordinescelto = k;
    hide();
}

void Ambftro::esci()
{
    program_.ordinescelto = -1;
    hide();
}

} // namespace ambftr
