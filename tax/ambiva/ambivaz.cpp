/*
 * Lets the user tick, for sixteen takings columns, whether each is printed and whether it is
 * counted. Each activation rebuilds the captions from the code tables and the ticks from the saved
 * choices, so unsaved ticks are lost when the window is activated again. Labels are placed by
 * arithmetic on their index, and caricacolonne uses the matching arithmetic to caption them, so
 * the two have to change together.
 */
#include "tax/ambiva/ambivaz.h"

#include "common/archives/code_tables.h"
#include "common/archives/takings_columns.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/strings.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambivac.h"
#include "tax/ambiva/program.h"

namespace ambiva {

namespace {

constexpr int riga0 = 600;  // row 1's top inside the frame
constexpr int passo = 300;  // rows 300 twips apart
constexpr int destra = 7080; // the right half's offset

// Rows count from 1: row 1 is at 600, row 9 at 600 + 8 * 300 = 3000.
int rigaTop(int k)
{
    return riga0 + (k - 1) * passo;
}

forms::Rect etichetta(int i)
{
    if (i == 0 || i == 1)
        return {240 + i * destra, 300, 6600, 195};
    // Indexes 2 to 5 and 6 to 9 both run over rows 9 to 12. Index 7 gives 9 + 5 % 4 = 10, in the
    // right half.
    const int k = 9 + (i - 2) % 4;
    return {3660 + (i >= 6 ? destra : 0), rigaTop(k), 2300, 195};
}

forms::Rect voce(int i)
{
    if (i <= 15)
        return {240 + (i >= 8 ? destra : 0), rigaTop(i % 8 + 1), 3300, 195};
    if (i == 16)
        return {240, rigaTop(13) + 420, 13900, 435};
    if (i == 17)
        return {240, rigaTop(13) + 960, 13900, 435};
    // Tested before the general formula, which would put 26 in the right half at the width of a
    // single entry.
    if (i == 26)
        return {240, rigaTop(13), 13900, 195};
    // Index 20 gives 20 - 9 = 11 and index 24 gives 24 - 13 = 11: the same row, left and right.
    const int k = i <= 21 ? i - 9 : i - 13; // 9 .. 12
    return {240 + (i >= 22 ? destra : 0), rigaTop(k), 3300, 195};
}

// Box 10 falls in row 10 % 8 + 1 = 3 of the right half, level with label 10 from voce. x is the
// left edge within the left half.
forms::Rect casella(int i, int x)
{
    return {x + (i >= 8 ? destra : 0), rigaTop(i % 8 + 1), 1100, 195};
}

} // namespace

// The control arrays take Frame1 as parent. Members are built in the order the class declares
// them, so Frame1 has to stay declared ahead of the arrays.
Ambivaz::Ambivaz(Program& program)
    : forms::Form(program.app(), "ambivaz", {0, 0, 14910, 8520},
                  "Impostazione colonne registro corrispettivi"),
      Label2(*this, "Label2", 10, etichetta, &Frame1), iv(*this, "iv", 27, voce, &Frame1),
      stamp(*this, "stamp", 16, [](int i) { return casella(i, 3660); }, &Frame1),
      bila(*this, "bila", 16, [](int i) { return casella(i, 4860); }, &Frame1), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Label2[0].setCaption("Vendite assogettate ad iva");
    Label2[1].setCaption("Vendite non assogettate ad iva (esenti, non imponibili)");
    for (int i = 2; i <= 9; ++i)
        Label2[i].setCaption("Non utilizzabile");
    for (int i = 0; i < 16; ++i) {
        stamp[i].setCaption("Stampa");
        bila[i].setCaption("Conteggia");
    }
    // Placeholders until caricacolonne runs; labels 18 to 25 get their captions only there.
    for (int i = 0; i < 16; ++i)
        iv[i].setCaption(i < 8 ? "aliquota iva" : "esente");
    iv[16].setCaption("Abilitando la casella di controllo \"Stampa\" segnalerete al programma di "
                      "stampare sul registro dei corrispettivi la colonna relativa all'aliquota "
                      "iva o alla voce di esenzione di riferimento.");
    iv[17].setCaption("Abilitando la casella di controllo \"Conteggia\" segnalerete al programma "
                      "di conteggiare nel bilancino di contabilità sempli- ficata (se abilitato) "
                      "l'importo derivante dall'aliquota iva o dalla voce di esenzione di "
                      "riferimento.");
    iv[26].setCaption(
        "I codici Iva da 9 a 12 non sono utilizzabili per la gestione dei corrispettivi.");
    bottone[0].setCaption("Indietro");
    bottone[1].setCaption("Salva");
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { caricacolonne(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    QueryUnload = [this](bool&, forms::UnloadMode mode) {
        // Leaving by a button unloads from code, and bottone_Click then shows the takings
        // register; the main window comes up only for the other ways of closing.
        if (mode != forms::UnloadMode::FormCode)
            program_.ambiva().show();
    };
}

void Ambivaz::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
}

void Ambivaz::caricacolonne()
{
    amb::archives::CodeTables& t = program_.tabelle();
    const std::string tab = program_.companyFile("ambrelo.tab");
    if (t.leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    // Codes 1 to 8 sit beside the boxes, codes 9 to 12 in the rows without any. Code 3 goes to
    // labels 2 and 10, code 10 to labels 19 and 23.
    for (int k = 1; k <= 12; ++k) {
        const std::string aliquota = " Aliquota " + t.vatCodeIssued(k).iva + "%";
        const std::string esenzione = " " + t.exemptionIssued(k).articolo;
        iv[k <= 8 ? k - 1 : k + 9].setCaption(aliquota);
        iv[k <= 8 ? k + 7 : k + 13].setCaption(esenzione);
    }
    // The defaults are worked out from the tables, so this comes after reading them. If reading
    // the file fails, the error is shown and the boxes are still filled from c.
    amb::archives::ColonneCorrispettivi c = amb::archives::ColonneCorrispettivi::predefinite(t);
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.itc");
    if (!c.leggi(err, path))
        forms::showFileError(app(), err, path);
    for (int j = 1; j <= 16; ++j) {
        stamp[j - 1].setValue(c.stampa[static_cast<size_t>(j)] ? 1 : 0);
        bila[j - 1].setValue(c.conteggia[static_cast<size_t>(j)] ? 1 : 0);
    }
}

bool Ambivaz::salvacolonne()
{
    amb::archives::ColonneCorrispettivi c;
    // Elements 1 to 16 are set from the boxes one place lower, so column 9 comes from box 8, the
    // first of the right half.
    for (int j = 1; j <= 16; ++j) {
        c.stampa[static_cast<size_t>(j)] = stamp[j - 1].value() == 1;
        c.conteggia[static_cast<size_t>(j)] = bila[j - 1].value() == 1;
    }
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.itc");
    if (!c.scrivi(err, path))
        return forms::showFileError(app(), err, path);
    return true;
}

void Ambivaz::bottone_Click(int index)
{
    // The save is attempted only for button 1. When it fails, the window stays open with the ticks
    // as they are, so the user can try again.
    if (index == bottoneColonneSalva && !salvacolonne())
        return;
    unload();
    // program_ is read after unload(), so this object has to outlive its own unloading.
    program_.ambivac().show();
}

} // namespace ambiva
