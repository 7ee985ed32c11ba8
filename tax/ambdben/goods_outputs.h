#pragma once
// What the summary print, the export and the telematic file share: the walk over the subjects
// of the main window's list, in its order, taking the goods that go into the communication
// (subject marked "1", good marked "1" and in use), and the texts of the codes.

#include "common/printing/settings.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "tax/ambdben/subject_files.h"

#include <functional>
#include <string>
#include <vector>

namespace forms {
class Application;
}

namespace ambdben {

// Calls `each` for every good that goes in, subject by subject in the order of `numeri` (the
// subjects' record numbers; one not above 0 is skipped), slot by slot; `primo` is true for the
// first good of its subject. Each subject and its block are read once. False when a record
// could not be read: the walk stops there and the error in the archives' Err names the file.
bool perBeniElencati(SubjectFiles& f, const std::vector<long>& numeri,
                     const std::function<void(const RecSoggetto&, const RecBene&, bool primo)>& each);

// The texts of the codes as the print and the export write them.
std::string testoUtilizzo(const std::string& utilizzo, bool esteso); // esteso: the export's
std::string testoContratto(const std::string& contratto);
std::string testoTipoBene(const std::string& tipobene);

inline constexpr const char* titoloRiepilogoBeni =
    "Riepilogo dati Comunicazione cessione beni ai soci/familiari";
inline constexpr const char* fileRiepilogoBeni = "benisoci.pdf";

// The summary print (landscape, 8 columns): the printer route asks first; the PDF route writes
// the print description file, runs the PDF program and tells the folder only once the PDF is
// there. A record that cannot be read stops the print and is said naming its file.
void stampabeni(forms::Application& app, const vb::Installation& install,
                amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                amb::report::Destination destination, SubjectFiles& f,
                const std::vector<long>& numeri, const std::string& cartellapdf);

// One line of the export: 29 fields, each a double quote, the value, a double quote and a
// comma.
std::string rigaEsportazione(const RecSoggetto& s, const RecBene& b);

} // namespace ambdben
