#pragma once
// The two prints of the communication. The official model: only the values, each at the place
// of its box on the pre-printed sheet in the printer, in millimetres, moved by the shifts of
// the model print page. Plain paper: a two-column listing of 30 rows (description and value)
// in the printing module's page frame, on the printer or as `comunicazioneiva.pdf` through the
// PDF program. Both read the communication as the window holds it.

#include "common/printing/settings.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "tax/ambdiva/communication.h"
#include "tax/ambdiva/vat_tables.h"
#include "platform/vb/installation.h"

#include <string>
#include <vector>

namespace forms {
class Application;
class Printer;
}

namespace ambdiva {

// How a row of the model is written: 0 the text from x, 1 one character every 5 mm, 2 the
// text ending at x, 3 one character every 3.8 mm, X a capital X when the box is ticked.
enum class Modo { Testo, Caselle5, Destra, Caselle38, Croce };

struct CampoModello
{
    std::string testo;
    Modo modo = Modo::Testo;
    bool spuntato = false; // for Croce
};
// The 34 rows of the model, in the order of the positions table.
std::vector<CampoModello> campiModello(const Comunicazione& c);

// Draws the page on `printer` and ends the document: the rows whose shifted x or y is not
// above 0 are left out. The printer's unit is back in twips afterwards.
void disegnamodello(forms::Printer& printer, const Comunicazione& c, const TabellaModello& t);

// `stampaministeriale`: asks "Iniziare la stampa?" and prints.
void stampaministeriale(forms::Application& app, const Comunicazione& c, const TabellaModello& t);

// The title of every page of the plain-paper print.
std::string titoloCartaBianca(const Comunicazione& c);
// The 30 rows: description, value and whether the value is an amount.
struct RigaCartaBianca
{
    std::string descrizione;
    std::string valore;
    bool importo = false;
};
std::vector<RigaCartaBianca> righeCartaBianca(const Comunicazione& c);

// `stampacartabianca`: on the printer after "Iniziare la stampa?", or into the print file and
// then `comunicazioneiva.pdf` in `cartellapdf`, told once the PDF program made it.
void stampacartabianca(forms::Application& app, const vb::Installation& install,
                       amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                       amb::report::Destination destination, const Comunicazione& c,
                       const std::string& cartellapdf);

} // namespace ambdiva
