#pragma once
// The taking of an article into a document line, shared by the rows windows that put the
// article's extended description in new lines below it (the later lines move down):
//
//     ArticoloScelto a;
//     records::RecDescrizione d;
//     if (!leggiscelto(app(), art, prx, numero, a, d))
//         return;                                   // said naming the file; the line stays
//     prendiarticolo(righe, r, a, cliente.sostituzioneiva, prezz[1].value(), scorporo, rates,
//                    settings, d);

#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "platform/vb/archive.h"

namespace forms {
class Application;
}

#include <string>
#include <vector>

namespace amb::docedit {

struct ArticoloScelto
{
    long numero = 0;              // record number in `ambrelo.art`
    records::RecArticolo record;  // the article as read
    std::string codice;           // what the line shows as its code (the code or the barcode)
};

// Article `numero` picked from a list and its extended description, read for a line, the code
// shown the article's: false, said naming the file, when either cannot be read, so that the
// line takes nothing from an empty record.
[[nodiscard]] bool leggiscelto(forms::Application& app, vb::Archive<records::RecArticolo>& art,
                               vb::Archive<records::RecDescrizione>& prx, long numero,
                               ArticoloScelto& scelto, records::RecDescrizione& descrizione);

// Line r gets the article: record number, code, description, unit, unit weight, VAT code (the
// customer's replacement code when it lies in 1 .. 24), the first or the second price, made
// VAT-inclusive at the code's rate and rounded to the price decimals when `scorporo` is on and
// the code is one of the `codiciAliquota` rate codes (below 13, below 9 in a receipt); its
// quantity and discounts stay. When the extended description's
// marker is 123, each of its ten lines that is not empty once cleaned of control characters
// and trimmed comes in as a free line with that text below the article (and the lines written
// before it), pushing the later lines down as `inseririga` does; lines pushed past the
// document's last line are dropped, and so are description lines with no line left for them.
// Returns the number of description lines written.
// With `acquisto` the price is the article's purchase price (the supplier orders' "Acquisto").
int prendiarticolo(std::vector<RigaDoc>& righe, int r, const ArticoloScelto& articolo,
                   int ivacliente, bool prezzo2, bool scorporo, const AliquoteRighe& aliquote,
                   const printing::Settings& settings, const records::RecDescrizione& descrizione,
                   bool acquisto = false, int codiciAliquota = aliquoteFattura);

// A line emptied: no article, blank texts, zero numbers, no origin (its second code and
// `altri` stay).
void svuotariga(RigaDoc& r);
// Whether a line holds nothing a person typed or took: no article, code, description, unit,
// VAT code, quantity, price or discount (what svuotariga leaves).
bool rigavuota(const RigaDoc& r);

// Line r made room for: lines r to the last but one move down one place (the last one is
// dropped) and line r is emptied. `righe` holds element 0 unused and lines 1 to the last.
void inseririga(std::vector<RigaDoc>& righe, int r);
// Line r taken out: the lines after it move up one place and the last line is emptied.
void cancellariga(std::vector<RigaDoc>& righe, int r);

} // namespace amb::docedit
