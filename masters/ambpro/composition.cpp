/*
 * Moves composition sheets between their stored form and the editor's array of lines, shifts lines
 * for insert and delete, and decides whether another product's sheet may be copied. Line numbers
 * passed in are 1-based while righe is 0-based, so line p is righe[p - 1].
 */
#include "masters/ambpro/composition.h"

#include "platform/vb/strings.h"

namespace ambpro {

using amb::archives::sheetLines;

void CompositionLines::insertAt(int p)
{
    if (p < 1 || p > sheetLines)
        return;
    for (int i = sheetLines - 1; i >= p; --i)
        righe[i] = righe[i - 1];
    righe[p - 1] = EditorLine{};
}

void CompositionLines::removeAt(int p)
{
    if (p < 1 || p > sheetLines)
        return;
    for (int i = p; i < sheetLines; ++i)
        righe[i - 1] = righe[i];
    righe[sheetLines - 1] = EditorLine{};
}

bool CompositionLines::load(const amb::archives::ProductSheet& sheet,
                            vb::Archive<amb::records::RecArticolo>& art, int32_t articleCount)
{
    amb::records::RecArticolo a;
    for (int i = 0; i < sheetLines; ++i) {
        const auto& s = sheet.righe[i];
        EditorLine& l = righe[i];
        l = {s.componente, "", vb::rtrim(s.descrizione), s.quantita, s.prezzo};
        if (s.componente >= 1 && s.componente <= articleCount) {
            // One failed read drops the lines already taken too, so a caller cannot store a
            // half-loaded sheet.
            if (art.read(s.componente, a) == vb::ReadStatus::Failed) {
                clear();
                return false;
            }
            l.codice = vb::trim(a.codice);
            l.descrizione = vb::trim(a.descrizione);
        }
    }
    return true;
}

amb::archives::ProductSheet CompositionLines::toSheet(amb::archives::SheetParameter labour,
                                                      amb::archives::SheetParameter revenue) const
{
    amb::archives::ProductSheet out;
    for (int i = 0; i < sheetLines; ++i) {
        const EditorLine& l = righe[i];
        out.righe[i] = {l.componente, l.quantita, l.prezzo, l.descrizione};
    }
    out.manodopera = labour;
    out.ricavo = revenue;
    return out;
}

// The source is tested in order: picked, has a sheet, is not the edited one. An editedSheet of 0
// never matches, since s is nonzero by then. sourceSheet stays 0 unless the result is Ok.
Duplication checkDuplication(amb::archives::ProductSheets& sheets, int16_t source,
                             int32_t editedSheet, int32_t& sourceSheet)
{
    sourceSheet = 0;
    if (source == 0)
        return Duplication::NoneSelected;
    const int32_t s = sheets.find(source);
    if (s == 0)
        return Duplication::NoSheet;
    if (s == editedSheet)
        return Duplication::SameSheet;
    sourceSheet = s;
    return Duplication::Ok;
}

std::string duplicationMessage(Duplication d)
{
    switch (d) {
    case Duplication::NoneSelected:
        return "Non è stato selezionato alcun articolo";
    case Duplication::NoSheet:
        return "L'articolo selezionato non ha associata alcuna scheda di composizione";
    case Duplication::SameSheet:
        return "E' stato selezionato lo stesso articolo del quale si sta impostando la scheda";
    case Duplication::Ok:
        break;
    }
    return {};
}

} // namespace ambpro
