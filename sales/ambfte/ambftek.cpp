#include "sales/ambfte/ambftek.h"

#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/program.h"

namespace ambfte {

using amb::docedit::campoParcella;
using amb::docedit::RigaParcella;

Ambftek::Ambftek(Program& program)
    : FeeRowsForm({program.app(), program.install(), program.settings()}, "ambftek",
                  "Estremi del documento"),
      program_(program)
{
    static const char* const commands[4] = {"Annulla", "Conferma", "Inserisci riga",
                                            "Cancella riga"};
    for (int i = 0; i < 4; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8020);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the editor as "Annulla" does, once the person said so when a
    // row was typed or changed since the rows were opened.
    amb::docedit::closeBoxGoesBack(
        *this, [this] { return righeCambiate(); }, [this] { program_.ambftea().show(); });
    comando.Click = [this](int i) { comando_Click(i); };
    List1.Click = [this] { copiaservizio(true); };
}

void Ambftek::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.caricatabelle();
    aliquote_ = amb::docedit::aliquoteParcella(program_.tabelle());
    applicaIva_ = program_.tabelle().applicaIva();
}

void Ambftek::Form_Activate()
{
    if (program_.inizializzato != 0)
        return;
    program_.inizializzato = 1;
    app().doEvents();
    const TabellaRighe& t = program_.documento().righeNota;
    for (int r = 1; r <= righeNota; ++r) {
        RigaParcella& x = righe_[static_cast<size_t>(r)];
        const int g = r - 1;
        x.data = campoParcella(vb::trim(t.cell(g, colonnaData)), 10);
        x.descrizione = campoParcella(vb::trim(t.cell(g, colonnaDescrizioneP)), 50);
        x.spese = amb::archives::valvirgola(t.cell(g, colonnaSpese));
        x.anticipazioni = amb::archives::valvirgola(t.cell(g, colonnaAnticipazioni));
        x.onorari = amb::archives::valvirgola(t.cell(g, colonnaOnorari));
    }
    if (VScroll1.value() != 1)
        VScroll1.setValue(1);
    else
        VScroll1_Change();
    caricatpr(program_.companyFile("ambrelo.tpr"));
    righeAperte();
    artic[0].setFocus();
}

void Ambftek::parcellaingriglia()
{
    TabellaRighe& t = program_.documento().righeNota;
    for (int r = 1; r <= righeNota; ++r) {
        const RigaParcella& x = righe_[static_cast<size_t>(r)];
        const int g = r - 1;
        t.setCell(g, colonnaData, vb::trim(x.data));
        t.setCell(g, colonnaDescrizioneP, vb::trim(x.descrizione));
        t.setCell(g, colonnaSpese, amb::docedit::LineEditor::numberText(x.spese));
        t.setCell(g, colonnaAnticipazioni, amb::docedit::LineEditor::numberText(x.anticipazioni));
        t.setCell(g, colonnaOnorari, amb::docedit::LineEditor::numberText(x.onorari));
    }
}

void Ambftek::comando_Click(int index)
{
    switch (index) {
    case 0:
        hide();
        program_.ambftea().show();
        break;
    case 1:
        conferma();
        break;
    case 2:
        inseriscirriga();
        break;
    case 3:
        cancellariga();
        break;
    default:
        break;
    }
}

void Ambftek::conferma()
{
    const Testata& t = program_.documento().testata;
    const amb::docedit::CodiciParcella codici{t.ivaono + 1, t.ivaspe + 1, t.ivaant + 1};
    const amb::docedit::ScomposizioneParcella s = amb::docedit::scomponiparcella(
        righe(), codici, aliquote_, applicaIva_, program_.settings());
    Ambftea& editor = program_.ambftea();
    auto text = [](double v) { return v == 0 ? std::string() : vb::trim(vb::str(v)); };
    auto carry = [&](int first, int last, int offset) {
        for (int n = first; n <= last; ++n) {
            const amb::docedit::LineaIva& l = s.riepilogoiva[static_cast<size_t>(n)];
            editor.impon[n - offset].setText(text(l.imponibile));
            editor.ivai[n - offset].setText(text(l.imposta));
            editor.esent[n - offset].setText(text(l.esente));
        }
    };
    editor.VScroll1.setValue(1);
    carry(1, 8, 1);
    editor.VScroll1.setValue(5);
    carry(9, 12, 5);
    editor.VScroll1.setValue(1);
    double ritenute = 0;
    for (int r = 0; r < 4; ++r)
        ritenute += amb::archives::valvirgola(editor.raimp[r].text());
    if (ritenute != s.ritenuta) {
        editor.raimpo[0].setText(vb::trim(vb::str(s.imponibileRitenuta)));
        editor.raimp[0].setText(vb::trim(vb::str(s.ritenuta)));
        for (int r = 1; r < 4; ++r) {
            editor.raimpo[r].setText("");
            editor.raimp[r].setText("");
        }
    }
    editor.totaliiva();
    parcellaingriglia();
    program_.inizializzato = 0;
    hide();
    editor.show();
}

} // namespace ambfte
