#pragma once
// The 200 lines of the composition sheet editor in memory, with what the editor does to them
// besides typing: load a stored sheet with the components' current codes and descriptions,
// insert and delete a line, and turn them back into a sheet to store.

#include "common/archives/product_sheets.h"
#include "common/records/article.h"
#include "platform/vb/archive.h"

#include <array>
#include <cstdint>
#include <string>

namespace ambpro {

struct EditorLine
{
    int16_t componente = 0;
    std::string codice;      // the article code, or the barcode it was found by
    std::string descrizione; // as typed (the box takes the 40 stored), stored cut to 40
    double quantita = 0;
    double prezzo = 0;
    bool operator==(const EditorLine&) const = default;
};

struct CompositionLines
{
    std::array<EditorLine, amb::archives::sheetLines> righe{};

    void clear() { righe.fill(EditorLine{}); }
    // Line `p` (1 .. 200) becomes blank; the lines from it move one place down and line 200
    // is lost.
    void insertAt(int p);
    // Line `p` goes; the lines after it move up and line 200 becomes blank.
    void removeAt(int p);
    // Takes the lines of `sheet`: a component within 1 .. `articleCount` shows the article's
    // present code and description, any other line is text only with its stored description.
    // False (no lines) when a component's article cannot be read (the error in its Err).
    [[nodiscard]] bool load(const amb::archives::ProductSheet& sheet,
                            vb::Archive<amb::records::RecArticolo>& art, int32_t articleCount);
    amb::archives::ProductSheet toSheet(amb::archives::SheetParameter labour,
                                        amb::archives::SheetParameter revenue) const;
};

// Why a duplication is refused, or Ok with the source's sheet.
enum class Duplication { Ok, NoneSelected, NoSheet, SameSheet };
Duplication checkDuplication(amb::archives::ProductSheets& sheets, int16_t source,
                             int32_t editedSheet, int32_t& sourceSheet);
// The message of a refusal; empty for Ok.
std::string duplicationMessage(Duplication d);

} // namespace ambpro
