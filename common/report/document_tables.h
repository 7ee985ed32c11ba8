#pragma once
// What a document window reads once from the company folder when it is loaded
// (`leggetabelledoc`): the company heading, the VAT rates and exemption descriptions, the
// payment terms, the layout of its document kind and the PDF settings; and the form grid of
// a document kind (`leggelayout`). The code tables come through the program's one CodeTables.

#include "common/archives/code_tables.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/report/document_print.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>
#include <vector>

namespace amb::report {

// Document kinds of the layout and grid readers: the transport document (DDT), the customer
// order, the quote and the supplier order.
inline constexpr int tipoDdt = 5;
inline constexpr int tipoOrdine = 6;
inline constexpr int tipoPreventivo = 7;
inline constexpr int tipoOrdineFornitore = 10;
// The PDF settings entry of quotes.
inline constexpr int vocePdfPreventivi = 8;
// The PDF settings entry of document kind `tipo`: the DDT's, the customer orders', the
// supplier orders', or the quotes'.
int vocepdf(int tipo);

struct TabelleDocumento
{
    std::array<std::string, 21> intestazioneazienda{}; // lines 1 .. 20 of ambrelo.int
    std::array<std::string, 17> aliquoteiva{};         // rate text of VAT codes 1 .. 16
    std::array<std::string, 17> esenzioni{};           // exemption descriptions 0 .. 16
    amb::layouts::Layout tracciato;                    // the kind's layout, fields 1 .. 100
    std::vector<std::string> pagamenti;                // payment terms 1 .. 60, in order
};

// Lines 1 .. 20 of the company heading `ambrelo.int`: a missing or short file leaves its
// missing lines empty; one that is there and cannot be read gives empty lines and is kept in
// settings.intestazioneIlleggibile, so that no document prints under a blank heading.
std::array<std::string, 21> intestazioneAzienda(const vb::Installation& install, int company,
                                                amb::printing::Settings& settings);

// Reads the tables of the company for document kind `tipodocumento`. The heading as
// intestazioneAzienda reads it; a missing tables file gives 60 empty payment terms
// and 24 VAT entries with empty rates. A layout that is missing or has fewer than 600 lines
// gives, for a customer order, the order's default layout (caricalayout), and for the other
// kinds the blank defaults (position "000000", size "9", "Arial", not bold, not italic,
// colour 0; field 98 with empty position, size and font). Into the program's
// `impostazionipdf` go the 84 lines of `ambrelo.pdf` (line j of entry k at k + 21 j, left as
// they were when the file is missing), into settings.config[7] the kind's PDF folder ("C:"
// when empty) and into config[9] its e-mail switch.
TabelleDocumento leggetabelledoc(const vb::Installation& install, int company,
                                 const amb::archives::CodeTables& tabelle,
                                 std::array<std::string, 84>& impostazionipdf,
                                 amb::printing::Settings& settings, int tipodocumento);

// The VAT rates of codes 1 .. 16 for a rows window's totals, and its VAT list filled with the
// rates of codes 1 .. 12 and the exemptions of codes 13 .. 24.
void aliquoterighe(const TabelleDocumento& t, amb::docedit::AliquoteRighe& aliquote,
                   amb::docedit::LineEditor& righe);

// The company heading lines 1 .. 16 (trimmed) and the VAT and exemption texts of codes 1 .. 12
// into a printout's data.
void tabelleinstampa(const TabelleDocumento& t, DatiRiepilogo& d);

// Sets settings.config[9] (the e-mail switch) and config[7] (the PDF folder, "C:" when empty)
// from the entry of document kind `tipo` in the program's PDF settings, which every window
// shares: a window that stays loaded takes its kind's values back when it is shown again.
void impostaconfigpdf(amb::printing::Settings& settings,
                      const std::array<std::string, 84>& impostazionipdf, int tipo);

// The form grid of document kind `tipolayout` from the company folder: what the grid file
// gives, as far as it goes; an empty grid (count 0) for a kind without a grid file or a file
// that is not there.
amb::layouts::Grid leggelayout(const vb::Installation& install, int company, int tipolayout);
// The same into a window's grid, made in its memory.
void leggelayout(const vb::Installation& install, int company, int tipolayout,
                 amb::layouts::Grid& into);

} // namespace amb::report
