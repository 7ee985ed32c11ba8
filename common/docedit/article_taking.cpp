/*
 * Puts a chosen article into a document line and shifts the lines around it. The article and its
 * extended description are read first; the taking then fills the line and opens a new one below
 * for each description text. Shifts copy lines within the vector, whose size stays the same, so
 * its last element marks the end of the document.
 */
#include "common/docedit/article_taking.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::docedit {

bool leggiscelto(forms::Application& app, vb::Archive<records::RecArticolo>& art,
                 vb::Archive<records::RecDescrizione>& prx, long numero, ArticoloScelto& scelto,
                 records::RecDescrizione& descrizione)
{
    // The reset clears what an earlier choice left; after a failed read the code is still empty,
    // though the number is set.
    scelto = {numero, {}, {}};
    if (!forms::readRecord(app, art, numero, scelto.record) ||
        !forms::readRecord(app, prx, numero, descrizione))
        return false;
    scelto.codice = vb::trim(scelto.record.codice);
    return true;
}

void svuotariga(RigaDoc& r)
{
    r.numart = 0;
    r.codice = std::string(15, ' ');
    r.descrizione = std::string(60, ' ');
    r.um = "  ";
    r.iva = 0;
    r.quantita = 0;
    r.evaso = 0;
    r.prezzo = 0;
    r.sconto1 = 0;
    r.sconto2 = 0;
    r.peso = 0;
    r.origine = 0;
}

bool rigavuota(const RigaDoc& r)
{
    // Texts are trimmed because an emptied line holds blanks, not empty strings.
    return r.numart == 0 && vb::trim(r.codice).empty() && vb::trim(r.descrizione).empty() &&
           vb::trim(r.um).empty() && r.iva == 0 && r.quantita == 0 && r.prezzo == 0 &&
           r.sconto1 == 0 && r.sconto2 == 0;
}

void inseririga(std::vector<RigaDoc>& righe, int r)
{
    const int last = static_cast<int>(righe.size()) - 1;
    // Runs from the bottom up so that no line is overwritten before it is copied: with last = 5
    // and r = 3, 4 goes to 5, then 3 to 4.
    for (int i = last - 1; i >= r; --i)
        righe[static_cast<size_t>(i + 1)] = righe[static_cast<size_t>(i)];
    svuotariga(righe[static_cast<size_t>(r)]);
}

void cancellariga(std::vector<RigaDoc>& righe, int r)
{
    const int last = static_cast<int>(righe.size()) - 1;
    // Runs downwards for the same reason: with last = 5 and r = 3, 4 goes to 3, then 5 to 4.
    for (int i = r; i < last; ++i)
        righe[static_cast<size_t>(i)] = righe[static_cast<size_t>(i + 1)];
    svuotariga(righe[static_cast<size_t>(last)]);
}

int prendiarticolo(std::vector<RigaDoc>& righe, int r, const ArticoloScelto& articolo,
                   int ivacliente, bool prezzo2, bool scorporo, const AliquoteRighe& aliquote,
                   const printing::Settings& settings, const records::RecDescrizione& d,
                   bool acquisto, int codiciAliquota)
{
    const records::RecArticolo& a = articolo.record;
    RigaDoc& l = righe[static_cast<size_t>(r)];
    l.numart = static_cast<int16_t>(articolo.numero);
    l.codice = campotesto(articolo.codice, 15);
    l.descrizione = campotesto(a.descrizione, 60);
    l.iva = a.codiceiva;
    l.peso = a.peso;
    // Must precede the price, whose rate is looked up by the line's final code.
    if (ivacliente >= 1 && ivacliente <= 24)
        l.iva = static_cast<int16_t>(ivacliente);
    double prezzo = acquisto ? a.prezzoacquisto : prezzo2 ? a.prezzo2 : a.prezzo1;
    if (scorporo && l.iva <= codiciAliquota) {
        const size_t code = l.iva >= 0 ? static_cast<size_t>(l.iva) : 0;
        const double rate = vb::val(aliquote.aliquote[code]);
        // A price of 10 at rate 22 becomes 10 * 122 / 100 = 12.2 before rounding.
        prezzo = printing::arrotprezzo(settings, prezzo * (rate + 100) / 100);
    }
    l.prezzo = prezzo;
    l.um = campotesto(a.um, 2);
    if (d.marcatore != 123)
        return 0;
    const int last = static_cast<int>(righe.size()) - 1;
    int k = 0;
    for (const std::string* t : {&d.riga1, &d.riga2, &d.riga3, &d.riga4, &d.riga5, &d.riga6,
                                 &d.riga7, &d.riga8, &d.riga9, &d.riga10}) {
        const std::string line = vb::trim(filtratesto(*t));
        if (line.empty() || r + k + 1 > last)
            continue;
        // The line comes in below the ones already written and pushes the later lines down.
        ++k;
        inseririga(righe, r + k);
        righe[static_cast<size_t>(r + k)].descrizione = campotesto(line, 60);
    }
    return k;
}

} // namespace amb::docedit
