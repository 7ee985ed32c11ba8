/*
 * Lets the person edit the ten tribute codes of a company in ten text boxes backed by one file.
 * Loading the window reads the file into the boxes and then takes their texts as the state against
 * which typed work is judged. The save button gathers the boxes into a fresh record and rewrites
 * the file, and the window closes only if that succeeded; the other button closes without writing.
 */
#include "tax/ambkracc/ambkracc_z.h"

#include "common/archives/tribute_codes.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/program.h"

#include <vector>

namespace ambkracc {

using amb::archives::TributeCodes;

AmbkraccZ::AmbkraccZ(Program& program)
    : forms::Form(program.app(), "ambkracc_z", {0, 0, 7260, 6060}, "Tabella codici tributo"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(forms::rgb(58, 112, 177));
    bottone[bottoneChiudi].setCaption("Esci");
    bottone[bottoneSalva].setCaption("Salva");
    forms::pressedLook(bottone, 5180, 5200);
    Load = [this] { Form_Load(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    text1.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        // Clearing the key swallows Enter. Boxes 0 to 8 pass the focus to the next one; in box 9,
        // the last, Enter does nothing more.
        key = 0;
        if (i < 9)
            text1[i + 1].setFocus();
    };
    typed_ = forms::TypedWork(forms::controlli(text1));
    // The close box shows the main window as "Esci" does, once the person said so when codes
    // were typed and not saved.
    forms::closeBoxAsks(
        *this, [this] { return typed_.typed(); }, [this] { program_.ambkracc().show(); });
}

void AmbkraccZ::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 5730);
    leggetributi();
    // This must follow leggetributi(): the texts just put in from the file would otherwise count
    // as typed and make the close box ask.
    typed_.take();
    text1[0].setFocus();
}

void AmbkraccZ::leggetributi()
{
    vb::Err err;
    const std::string path = program_.companyFile(TributeCodes::fileName);
    const auto codes = TributeCodes::read(err, path);
    // A failed read returns before any box is touched.
    if (!codes) {
        forms::showFileError(app(), err, path);
        return;
    }
    for (int k = 0; k < TributeCodes::count; ++k)
        text1[k].setText(vb::trim(codes->righe[static_cast<size_t>(k)]));
}

bool AmbkraccZ::scrivitributi()
{
    TributeCodes codes;
    for (int k = 0; k < TributeCodes::count; ++k)
        codes.righe[static_cast<size_t>(k)] = text1[k].text();
    vb::Err err;
    const std::string path = program_.companyFile(TributeCodes::fileName);
    if (!codes.write(err, path))
        return forms::showFileError(app(), err, path);
    return true;
}

void AmbkraccZ::bottone_Click(int index)
{
    // A table that could not be saved stays open with what was typed.
    if (index == bottoneSalva && !scrivitributi())
        return;
    unload(); // QueryUnload shows the main window
}

} // namespace ambkracc
