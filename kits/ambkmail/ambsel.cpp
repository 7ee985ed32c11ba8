/*
 * Lists the stored layouts and hands the chosen number to the editor. A click or the exit button
 * goes through rispondi, which records the answer, closes the list and calls copiaprospetto. The
 * close box only records 0, if the answer is still pending, and makes no call. Closing in either
 * way shows the main window.
 */
#include "kits/ambkmail/ambsel.h"

#include "common/docedit/window_behaviour.h"
#include "kits/ambkmail/ambkmail.h"
#include "kits/ambkmail/ambnote.h"
#include "kits/ambkmail/layouts.h"
#include "platform/forms/file_error.h"
#include "kits/ambkmail/program.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"

namespace ambkmail {

Ambsel::Ambsel(Program& program)
    : forms::Form(program.app(), "ambsel", {0, 0, 9060, 8925},
                  "Seleziona prospetto da importare"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    bottone[0].setCaption("Esci");
    forms::pressedLook(bottone, 8010, 8030);
    Load = [this] { Form_Load(); };
    // Read again at each activation, so layouts saved or deleted in the meantime are up to date.
    Activate = [this] { caricaprospetti(); };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int) { rispondi(0); };
    // Closed by its close box: no layout.
    QueryUnload = [this](bool&, forms::UnloadMode mode) {
        // The test on the mode limits this to the close box, and the test on the answer keeps one
        // already given from being overwritten.
        if (mode == forms::UnloadMode::FormControlMenu &&
            program_.rispostaLista == rispostaInAttesa)
            program_.rispostaLista = 0;
    };
    Unload = [this](bool&) { program_.ambkmail().show(); };
}

void Ambsel::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaprospetti();
}

void Ambsel::caricaprospetti()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    amb::docedit::puliscigriglia(elenco);
    elenco.setCols(4);
    elenco.setFixedCols(0);
    elenco.setTextMatrix(0, 0, "Prospetto");
    elenco.setTextMatrix(0, 1, "Descrizione");
    elenco.setColWidth(0, 1100);
    elenco.setColWidth(1, elenco.width() - 340 - 1100);
    elenco.setColAlignment(0, forms::Alignment::Left);
    elenco.setColAlignment(1, forms::Alignment::Left);
    elenco.setColHidden(2, true);
    elenco.setColHidden(3, true);
    LayoutScan scan = leggiprospetti(program_.install(), program_.err());
    // Layouts found before the failure are still listed. The error is cleared because the main
    // window uses the same object.
    if (program_.err()) {
        forms::showFileError(app(), program_.err(), indexPath(program_.install()));
        program_.err().clear();
    }
    int row = 0;
    for (const LayoutEntry& e : scan.layouts) {
        // The first layout makes row 1 and the row count 2, header included.
        elenco.setRows(++row + 1);
        elenco.setTextMatrix(row, 0, e.record.prospetto);
        elenco.setTextMatrix(row, 1, e.record.descrizione);
    }
    // The "000" of this row reads as 0, so a click on it answers nothing.
    if (row == 0) {
        elenco.setRows(++row + 1);
        elenco.setTextMatrix(row, 0, "000");
        elenco.setTextMatrix(row, 1, "Nessun prospetto disponibile");
    }
    if (elenco.rows() < 28)
        elenco.setRows(28);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambsel::elenco_Click()
{
    // "012" gives 12. The heading, the placeholder and the blank filler rows give 0 and leave the
    // list open.
    const int numero = static_cast<int>(vb::val(elenco.textMatrix(elenco.row(), 0)));
    if (numero > 0)
        rispondi(numero);
}

void Ambsel::rispondi(int numero)
{
    // Recorded before the unload, so the answer is no longer pending while the list closes. The
    // editor is called for 0 too, and then copies nothing.
    program_.rispostaLista = numero;
    unload();
    program_.ambnote().copiaprospetto(numero);
}

} // namespace ambkmail
