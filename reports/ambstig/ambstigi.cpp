/*
 * Edits the three heading lines of the journal book kept in the company's file. The load fills the
 * boxes and records that state as the starting point; "Salva" writes the three boxes and closes,
 * "Esci" closes without writing. Nothing is passed to the main window, which reads the file itself
 * when it compiles.
 */
#include "reports/ambstig/ambstigi.h"

#include "common/archives/journal_headings.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/optional_file.h"
#include "reports/ambstig/ambstig.h"
#include "reports/ambstig/program.h"

namespace ambstig {

Ambstigi::Ambstigi(Program& program)
    : forms::Form(program.app(), "ambstigi", {0, 0, 10935, 6120},
                  "Personalizza intestazione libro giornale"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    static const char* const labels[3] = {"Intestazione prima riga", "Intestazione seconda riga",
                                          "Intestazione terza riga"};
    for (int i = 0; i < 3; ++i) {
        Label1[i].setCaption(labels[i]);
        Text1[i].setBackColor(forms::rgb(0xEB, 0xF7, 0xFE));
    }
    bottone[1].setCaption("Salva");
    bottone[0].setCaption("Esci");
    forms::pressedLook(bottone, 5190, 5210);
    Load = [this] { Form_Load(); };
    // The close box shows the main window as "Esci" does, once the person said so when headings
    // were typed and not saved.
    forms::closeBoxAsks(
        *this, [this] { return typed_.typed(); }, [this] { program_.ambstig().show(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
}

void Ambstigi::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 5730);
    caricaintestazioni();
    // Must follow the filling of the boxes: the question at the close box is about headings
    // changed since this point, and the lines just read must not count as typed.
    typed_.take();
    Text1[0].setFocus();
}

void Ambstigi::caricaintestazioni()
{
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.itg");
    const auto lines = amb::archives::leggiintestazionigiornale(err, path);
    vb::clearIfMissing(err);
    if (err)
        forms::showFileError(app(), err, path);
    // A file with two lines leaves the third box empty. The company's own lines, which the book
    // uses when the file lacks them, are not proposed here.
    for (int i = 0; i < 3; ++i)
        Text1[i].setText(static_cast<size_t>(i) < lines.size() ? lines[static_cast<size_t>(i)]
                                                                : std::string());
}

bool Ambstigi::salvaintestazioni()
{
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.itg");
    // The three boxes are handed over in order, blank ones too, whichever of them was changed.
    if (!amb::archives::scriviintestazionigiornale(err, path,
                                                   {Text1[0].text(), Text1[1].text(),
                                                    Text1[2].text()}))
        return forms::showFileError(app(), err, path);
    return true;
}

void Ambstigi::bottone_Click(int index)
{
    // A save that fails keeps the dialog open with what was typed.
    if (index == 1 && !salvaintestazioni())
        return;
    unload();
}

void Ambstigi::Text1_KeyPress(int index, int& keyAscii)
{
    // Enter moves down the boxes; in the last one the key passes untouched, since there is no
    // Text1[3] to go to.
    if (keyAscii != 13 || index >= 2)
        return;
    keyAscii = 0;
    Text1[index + 1].setFocus();
}

} // namespace ambstig
