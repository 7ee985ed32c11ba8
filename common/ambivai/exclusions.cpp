/*
 * Lets the user tick which of twelve sales and twelve purchase exemption codes are left out, and
 * stores the ticks in one file. All rows are on screen at once, so the check boxes themselves hold
 * the state between loading and saving, and no click handler is needed for them. Loading sets
 * captions and boxes and then takes the boxes as the baseline for the question of the close box.
 * Saving turns the boxes back into an `archives::Esclusioni` and writes that.
 */
#include "common/ambivai/exclusions.h"

#include "common/archives/code_tables.h"
#include "common/program/skeleton.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"

namespace amb::ambivai {

namespace {

constexpr forms::Color bluScuro = forms::rgb(0, 0, 128);
constexpr forms::Color blu = forms::rgb(0, 0, 255);
// A dark red: the bright one reads at only 2.2:1 on the labels' grey.
constexpr forms::Color rosso = forms::rgb(128, 0, 0);

// The last row, 11, starts at 600 + 300 * 11 = 3900 and ends at 4095, above the line drawn at
// 4260; a thirteenth row would run across it.
int rigaTop(int r)
{
    return 600 + 300 * r;
}

// Code tables groups of the sales and the purchase exemption codes.
constexpr int gruppoVendite = 3;
constexpr int gruppoAcquisti = 4;

} // namespace

// `typed_` watches the two check box arrays, so it has to stay declared after them: members are
// built in declaration order, whatever the order of this list.
Esclusioni::Esclusioni(program::ProgramCore& program, forms::Form& opener)
    : forms::Form(program.app(), "ambivai", {0, 0, 14910, 8520},
                  "Voci da ecludere dallo spesometro"),
      Label2(*this, "Label2", 2,
             [](int i) { return forms::Rect{i == 0 ? 180 : 7260, 300, i == 0 ? 6840 : 7100, 195}; },
             &Frame1),
      esx(*this, "esx", righeEsclusioni,
          [](int r) { return forms::Rect{180, rigaTop(r), 5595, 195}; }, &Frame1),
      esente(*this, "esente", righeEsclusioni,
             [](int r) { return forms::Rect{6000, rigaTop(r), 1000, 195}; }, &Frame1),
      xesx(*this, "xesx", righeEsclusioni,
           [](int r) { return forms::Rect{7260, rigaTop(r), 5775, 195}; }, &Frame1),
      xesente(*this, "xesente", righeEsclusioni,
              [](int r) { return forms::Rect{13200, rigaTop(r), 1000, 195}; }, &Frame1),
      lab(*this, "lab", 2,
          [](int i) {
              return i == 0 ? forms::Rect{180, 4920, 14160, 375} : forms::Rect{120, 5340, 14220, 375};
          },
          &Frame1),
      bottone(*this, "bottone", 10,
              [](int i) { return forms::Rect{i == esclusioniSalva ? 12300 : 13500, 8010, 1155, 375}; }),
      typed_(forms::controlli(esente, xesente)), program_(program), opener_(opener)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Frame1.setBackColor(forms::colorWhite);
    Label2[0].setCaption("Definizione esenti / non imponibili relativi ad operazioni attive");
    Label2[1].setCaption("Definizione esenti / non imponibili relativi ad operazioni passive");
    for (int i = 0; i < 2; ++i) {
        Label2[i].setFontBold(true);
        Label2[i].setForeColor(bluScuro);
    }
    for (int r = 0; r < righeEsclusioni; ++r) {
        // Stands until the first load, when leggeesclusioni() puts the table's text in its place.
        esx[r].setCaption("01");
        xesx[r].setCaption("01");
        esente[r].setCaption("Escludi");
        xesente[r].setCaption("Escludi");
        esente[r].setForeColor(blu);
        xesente[r].setForeColor(blu);
    }
    lab[0].setCaption("Abilitate le caselle di controllo \"escludi\" per le sole voci che "
                      "desiderate NON elencare nello spesometro");
    lab[1].setCaption("Gli importi fatturati con tale codice non verranno riepilogati nello "
                      "spesometro (dati analitici)");
    lab[0].setForeColor(rosso);
    lab[1].setForeColor(rosso);
    // The array needs ten places because the save button's index is 9; the places without a job
    // are hidden so that they cannot be clicked.
    for (int i = 0; i < 10; ++i)
        bottone[i].setVisible(i == esclusioniChiudi || i == esclusioniSalva);
    bottone[esclusioniChiudi].setCaption("Chiudi");
    bottone[esclusioniSalva].setCaption("Salva");
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] {
        centre();
        xsfondo.move(0, 0, width() - 60, 8550);
        leggeesclusioni();
        // Taken after the boxes are set, otherwise the ticks read from the file would count as the
        // user's changes.
        typed_.take();
    };
    // The close box shows the opener as "Chiudi" does, once the person said so when ticks were
    // changed and not saved.
    forms::closeBoxAsks(*this, [this] { return typed_.typed(); }, [this] { opener_.show(); });
    bottone.Click = [this](int i) {
        if (i == esclusioniSalva && !salvaesclusioni())
            return;
        unload();
    };
}

void Esclusioni::leggeesclusioni()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    archives::CodeTables& t = program_.tabelle();
    const std::string tab = program_.companyFile("ambrelo.tab");
    if (t.leggitabelle(tab) == archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    // The code line exactly as stored, blanks included.
    for (int r = 0; r < righeEsclusioni; ++r) {
        // Rows count from 0 and code entries from 1: row 0 shows entry 1, row 11 entry 12. The
        // flags below and esclusioni() use the same shift, which keeps each tick on the entry its
        // label names.
        esx[r].setCaption(t.cell(gruppoVendite, r + 1, 0));
        xesx[r].setCaption(t.cell(gruppoAcquisti, r + 1, 0));
    }
    vb::Err err;
    // Qualified because the plain name means the window class here.
    archives::Esclusioni e;
    const std::string ils = program_.companyFile(archives::fileEsclusioni);
    if (!archives::leggiesclusioni(err, ils, e))
        forms::showFileError(app(), err, ils);
    for (int r = 0; r < righeEsclusioni; ++r) {
        esente[r].setValue(e.esclude(r + 1, archives::Lato::Vendite) ? 1 : 0);
        xesente[r].setValue(e.esclude(r + 1, archives::Lato::Acquisti) ? 1 : 0);
    }
    app().setMousePointer(forms::MousePointer::Default);
}

// Builds a new object from the boxes at each call. The enum value of the side serves as the
// column, so the purchase box of row 4 sets `escluso[5]` at `Lato::Acquisti`.
archives::Esclusioni Esclusioni::esclusioni() const
{
    archives::Esclusioni e;
    for (int r = 0; r < righeEsclusioni; ++r) {
        auto& riga = e.escluso[static_cast<std::size_t>(r + 1)];
        riga[static_cast<std::size_t>(archives::Lato::Vendite)] = esente[r].value() == 1;
        riga[static_cast<std::size_t>(archives::Lato::Acquisti)] = xesente[r].value() == 1;
    }
    return e;
}

bool Esclusioni::salvaesclusioni()
{
    vb::Err err;
    const std::string ils = program_.companyFile(archives::fileEsclusioni);
    // The `archives::` prefix matters: the bare name would find this member function and not the
    // one that writes the file.
    if (!archives::salvaesclusioni(err, ils, esclusioni()))
        return forms::showFileError(app(), err, ils);
    return true;
}

} // namespace amb::ambivai
