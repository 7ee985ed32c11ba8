/*
 * Closes the fill of a document list with its total row, then tells the file that failed, if there
 * is one.
 */
#include "common/invoicelists/list_window.h"

#include "common/printing/number_format.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"

#include <algorithm>

namespace amb::invoicelists {

void Elenco::chiudiElenco(int nome, int importo, std::initializer_list<int> chiavi, int chiaveNome,
                          int chiaveImporto, double totale, double massimo,
                          const std::string& fallito)
{
    const int r = nextRow();
    if (r > 0) {
        elenco.setTextMatrix(r, nome, "Totale");
        elenco.setTextMatrix(r, importo, printing::formimporto(program_.settings(), totale));
        for (int c : chiavi)
            elenco.setTextMatrix(r, c, "zzzzzz99999999");
        elenco.setTextMatrix(r, chiaveNome, "zzzzzzTotale");
        // Total -300 with a largest amount of 100 gives 101; total 350 with a largest of 250 gives
        // 351.
        elenco.setTextMatrix(r, chiaveImporto, vb::str(std::max(totale, massimo) + 1));
    }
    endFill(26);
    if (!fallito.empty())
        forms::showFileError(app(), program_.err(), fallito);
}

} // namespace amb::invoicelists
