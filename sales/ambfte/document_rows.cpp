/*
 * Turns one row of text cells into a typed line. The cells are read one by one, so a blank or odd
 * cell gives a zero or blank field without stopping the rest.
 */
#include "sales/ambfte/document_rows.h"

#include "common/archives/rows_file.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambfte {

namespace {

int16_t intero(const std::string& text)
{
    // 2.5 gives 2 and 3.5 gives 4; blank text reads as 0, and so does a value cint refuses.
    return vb::cint(vb::val(vb::trim(text))).value_or(0);
}

} // namespace

amb::docedit::RigaDoc rigadocumento(const TabellaRighe& righe, int row)
{
    amb::docedit::RigaDoc l;
    l.numart = intero(righe.cell(row, colonnaNumart));
    l.codice2 = campotesto(righe.cell(row, colonnaCodice2), 15);
    l.codice = campotesto(righe.cell(row, colonnaCodice), 15);
    l.descrizione = campotesto(righe.cell(row, colonnaDescrizione), 60);
    l.um = campotesto(righe.cell(row, colonnaUm), 2);
    l.sconto1 = intero(righe.cell(row, colonnaSconto1));
    l.sconto2 = intero(righe.cell(row, colonnaSconto2));
    l.iva = intero(righe.cell(row, colonnaIva));
    // Quantity and price avoid val, which stops at a comma and would read "12,5" as 12.
    l.quantita = amb::archives::valvirgola(righe.cell(row, colonnaQuantita));
    l.prezzo = amb::archives::valvirgola(righe.cell(row, colonnaPrezzo));
    return l;
}

} // namespace ambfte
