#pragma once
// What the quote windows read once from the company folder when the modification window is
// loaded (`leggetabellepre`): the company heading, the VAT rates and exemption descriptions,
// the payment terms, the quote layout and the PDF settings; and the form grid of a document
// kind (`leggelayout`). The code tables come through the program's one CodeTables.

#include "common/archives/code_tables.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>
#include <vector>

namespace ambpre {

// The quote kind of the layout and grid readers.
inline constexpr int tipoPreventivo = 7;
// Document kind of the transport document (DDT).
inline constexpr int tipoDdt = 5;
// The PDF settings entry of quotes.
inline constexpr int vocePdfPreventivi = 8;
// The PDF settings entry of document kind `tipo`: the DDT's, or the quotes'.
int vocepdf(int tipo);

struct TabellePreventivo
{
    std::array<std::string, 21> intestazioneazienda{}; // lines 1 .. 20 of ambrelo.int
    std::array<std::string, 17> aliquoteiva{};         // rate text of VAT codes 1 .. 16
    std::array<std::string, 17> esenzioni{};           // exemption descriptions 1 .. 16
    amb::layouts::Layout tracciato;                    // the quote layout, fields 1 .. 100
    std::vector<std::string> pagamenti;                // payment terms 1 .. 60, in order
};

// Reads the tables of the company. A missing or short heading leaves its missing lines empty;
// a missing tables file gives 60 empty payment terms and 24 VAT entries with empty rates; a
// layout that is missing or has fewer than 600 lines is replaced whole by the defaults
// (position "000000", size "9", "Arial", not bold, not italic, colour 0; field 98 with empty
// position, size and font). Into the program's `impostazionipdf` go the 84 lines of
// `ambrelo.pdf` (line j of entry k at k + 21 j, left as they were when the file is missing),
// into settings.config[7] the quotes' PDF folder ("C:" when empty) and into config[9] their
// e-mail switch.
TabellePreventivo leggetabellepre(const vb::Installation& install, int company,
                                  const amb::archives::CodeTables& tabelle,
                                  std::array<std::string, 84>& impostazionipdf,
                                  amb::printing::Settings& settings, int tipodocumento);

// The form grid of document kind `tipolayout` from the company folder: what the grid file
// gives, as far as it goes; an empty grid (count 0) for a kind without a grid file or a file
// that is not there.
amb::layouts::Grid leggelayout(const vb::Installation& install, int company, int tipolayout);

} // namespace ambpre
