#include "tax/ambdope/ambivav.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/settings_load.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/program.h"
#include "tax/ambdope/telematic_viewer.h"

#include <algorithm>

namespace ambdope {

namespace {

constexpr int bottoneChiudi = 10;

struct Colonna
{
    const char* titolo;
    int larghezza; // 0: the rest of the grid
};
// "Posiz" a little wider than the viewer always had it, so that its heading shows whole.
constexpr Colonna colonne[4] = {{"Rec", 700}, {"Tipo", 500}, {"Posiz", 620}, {"Dati", 0}};

} // namespace

Ambivav::Ambivav(Program& program)
    : forms::Form(program.app(), "ambivav", {0, 0, 14910, 8520}, "Verifica file telematico"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    for (int i = 0; i < bottoneChiudi; ++i)
        bottone[i].setVisible(false);
    bottone[bottoneChiudi].setCaption("Esci");
    forms::pressedLook(bottone, 8010, 8030);
    Load = [this] { Form_Load(); };
    bottone.Click = [this](int i) {
        if (i == bottoneChiudi)
            unload();
    };
    // Closed in any way, the viewer gives the main window back.
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambdope().show(); };
}

void Ambivav::apri()
{
    if (loaded()) {
        show();
        return;
    }
    CMDialog1.fileName.clear();
    if (!CMDialog1.showOpen() || CMDialog1.fileName.empty())
        return;
    file_ = CMDialog1.fileName;
    show();
}

void Ambivav::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The grid colours and the striping switch as the general record holds them now.
    amb::printing::caricaconfig(app(), program_.settings());
    elenco.setCols(5);
    elenco.setFixedCols(0);
    elenco.setRow(0);
    int usata = 340;
    for (int c = 0; c < 4; ++c) {
        elenco.setCol(c);
        elenco.setText(colonne[c].titolo);
        elenco.setColWidth(c, colonne[c].larghezza > 0 ? colonne[c].larghezza
                                                       : elenco.width() - usata);
        elenco.setColAlignment(c, forms::Alignment::Left);
        usata += elenco.colWidth(c);
    }
    // The fifth column is never written: kept out of sight.
    elenco.setColHidden(4, true);
    leggifiletelematico();
}

void Ambivav::leggifiletelematico()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    vb::Err err;
    const Visura v = ambdope::leggifiletelematico(err, file_);
    if (v.esito == Visura::Esito::Illeggibile) {
        forms::showFileError(app(), err, file_);
    } else if (v.esito == Visura::Esito::NonSpesometro) {
        app().msgBox("Il file selezionato non contiene i dati dello spesometro",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    } else if (err) {
        // A read that failed after the header: the list says where, the message names the file.
        forms::showFileError(app(), err, file_);
    }
    elenco.setRows(std::max(v.contarighe, 26));
    for (int r = 1; r < static_cast<int>(v.righe.size()); ++r) {
        const RigaVisore& riga = v.righe[static_cast<std::size_t>(r)];
        elenco.setTextMatrix(r, 0, riga.rec);
        elenco.setTextMatrix(r, 1, riga.tipo);
        elenco.setTextMatrix(r, 2, riga.posiz);
        elenco.setTextMatrix(r, 3, riga.dati);
    }
    if (program_.settings().generale.duecolori == "1")
        amb::docedit::coloragrigliasegnata(elenco, program_.settings().generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

} // namespace ambdope
