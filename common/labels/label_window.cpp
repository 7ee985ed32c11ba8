/*
 * Runs the part common to the label windows: the copies column, the buttons and the print run. A
 * click on a row or on a button changes only the text of the copies cells; stampaEtichette later
 * reads those cells to decide what to print. Derived windows supply the list through elabora and
 * the label texts through campi, and both find their rows by the column numbers given to the
 * constructor.
 */
#include "common/labels/label_window.h"

#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::labels {

// Switches a cell between the number in the copies box and zero. With 3 in the box, "1" becomes
// "3", "3" becomes "0" and "0" becomes "3" again; a blank cell stays blank.
std::string toggleCopie(const std::string& cell, const std::string& copie)
{
    if (vb::trim(cell).empty())
        return cell;
    const double n = vb::val(copie);
    const double v = vb::val(cell);
    if (vb::trim(cell) == "0" || v != n)
        return vb::trim(vb::str(n));
    if (v > 0)
        return "0";
    return cell;
}

std::string copieDaGiacenza(double giacenza)
{
    // Part units give no label: 7.8 gives "7", while -0.5 rounds down to -1 and so gives "0".
    const double whole = std::floor(giacenza);
    return whole < 0 ? "0" : vb::trim(vb::str(whole));
}

LabelWindow::LabelWindow(reportprogram::ReportProgram& program, int kind, int colonnaCopie,
                         int colonnaRecord)
    : FrameWindow(program), kind_(kind), colonnaCopie_(colonnaCopie), colonnaRecord_(colonnaRecord)
{
    elenco.setHeight(6015);
    for (forms::Label* l : {&Label10, &Label11}) {
        l->setTransparent(true);
    }
    Text1[0].setText("1");
    Text1[1].setText("1");
    for (int i = 5; i <= 6; ++i) {
        forms::ImageButton& b = bottone.load(i);
        b.move(13440 - i * 1560, 8010, 1485, 375);
        b.setVisible(true);
    }
    bottone[5].setCaption("Nessuna");
    bottone[6].setCaption("Tutte");
    bottone.Click = [this](int i) {
        switch (i) {
        case 0:
            unload();
            break;
        case 1:
            copieDaMagazzino();
            break;
        case 2:
            stampaEtichette();
            break;
        case 3:
            CMDialog1.showPrinter();
            break;
        case 4:
            elabora();
            break;
        case 5:
            impostaCopie("0");
            break;
        case 6:
            // Going through val and str turns the typed text into a plain number; trim removes the
            // space str puts before a positive one.
            impostaCopie(vb::trim(vb::str(vb::val(Text1[0].text()))));
            break;
        default:
            break;
        }
    };
    elenco.Click = [this] {
        const int r = elenco.row();
        // Row 0 holds the headings, and rows from righe() on are outside the range that the copies
        // and print loops cover.
        if (r < 1 || r >= righe())
            return;
        elenco.setTextMatrix(r, colonnaCopie_,
                             toggleCopie(elenco.textMatrix(r, colonnaCopie_), Text1[0].text()));
    };
}

void LabelWindow::impostaCopie(const std::string& text)
{
    for (int r = 1; r < righe(); ++r)
        elenco.setTextMatrix(r, colonnaCopie_, text);
}

void LabelWindow::stampaEtichette()
{
    if (app().msgBox("Iniziare la stampa?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     "Stampa etichette") != forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    stampato_ = tracciato();
    // Must come before the first call of campi, which may rely on what is loaded here.
    preparaStampa();
    layouts::LabelPrint run(app().printer(), stampato_, layouts::labelFieldCount(kind_),
                            traccia.value() == 1);
    disponiCampi(run);
    run.skip(static_cast<int>(vb::val(Text1[1].text())));
    for (int r = 1; r < righe(); ++r) {
        // A cell of "2.7" prints two labels; blank, zero and negative cells are skipped before
        // their record is read.
        const double q = std::floor(vb::val(elenco.textMatrix(r, colonnaCopie_)));
        if (q <= 0)
            continue;
        // Read once per row, so all copies of a label carry the same texts.
        const std::vector<std::string> texts =
            campi(static_cast<long>(vb::val(elenco.textMatrix(r, colonnaRecord_))));
        for (double k = 1; k <= q; ++k)
            run.label(texts);
    }
    // The result is known only once the run is closed; the pointer is restored before any message,
    // and stampaFinita follows in both cases.
    const bool stampate = run.end();
    app().setMousePointer(forms::MousePointer::Default);
    if (!stampate)
        app().msgBox("La stampante " + app().printer().deviceName() +
                         " ha rifiutato una pagina: le etichette non sono state stampate.",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Stampa etichette");
    stampaFinita();
}

layouts::LabelLayout LabelWindow::tracciato()
{
    const std::string path = program_.install().programFile(layouts::labelFileName(kind_));
    const layouts::LabelRead read = layouts::readLabelFile(path, kind_);
    // The failure is told but does not stop the print: the layout in `read` is returned either
    // way.
    if (read.unreadable)
        forms::showFileError(app(), read.error, path);
    return read.layout;
}

} // namespace amb::labels
