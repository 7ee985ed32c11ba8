/*
 * Reads the subjects and goods that go into the communication and turns them into the printed
 * summary and the export line. The walk does all the reading and filtering and hands each good,
 * with its subject, to a callback; the print fills one row of cells per call, and the telematic
 * file builds one module per call. Both objects belong to the walk and the good is overwritten by
 * the next one, so a callback has to copy what it wants to keep. The print and the export share
 * the code texts, apart from the longer wording for the use.
 */
#include "tax/ambdben/goods_outputs.h"

#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <array>
#include <string>
#include <string_view>

namespace ambdben {

namespace {

// Whether a stored listing mark reads as 1: a mark of one character (the empty slots of a
// block hold a zero byte there) does so only as the digit itself.
bool elencato(std::string_view mark)
{
    return mark.size() == 1 ? mark[0] == '1' : vb::val(mark) == 1;
}

} // namespace

// A failure can come after `each` has already run for earlier goods, so on false the caller must
// treat its output as partial.
bool perBeniElencati(SubjectFiles& f, const std::vector<long>& numeri,
                     const std::function<void(const RecSoggetto&, const RecBene&, bool primo)>& each)
{
    // The blocks are read one after the other into one buffer: no block lands in fresh memory.
    std::string blocco;
    for (long n : numeri) {
        if (n <= 0)
            continue;
        RecSoggetto s;
        // Only Failed ends the walk; any other status goes on to the mark test below, with a
        // subject constructed anew for each number.
        if (f.soc.read(n, s) == vb::ReadStatus::Failed)
            return false;
        if (vb::val(s.elencasoggetto) != 1)
            continue;
        // The block in one run; a slot is decoded only when it goes in.
        bool primo = true;
        // Shared by the slots of one subject. A member missing from the list of into<> below would
        // reach `each` as constructed, not as stored.
        RecBene bene;
        const long first = recordBene(n, 1);
        const bool letti = vb::scan(
            f.ben, first, first + slotBeni - 1, blocco,
            [&](long, vb::RecordBytes<RecBene> b) {
                // The empty test comes first, before any field is looked at. The return leaves out
                // this slot alone: a good marked "1" with use "0" is passed over and the scan goes
                // on.
                if (b.empty() || !elencato(b.stored<&RecBene::elencabene>()) ||
                    vb::val(b.stored<&RecBene::utilizzo>()) <= 0)
                    return;
                // Every member the outputs write; the reserved area is never written.
                b.into<&RecBene::descrizione, &RecBene::corrispettivo, &RecBene::valoremercato,
                       &RecBene::importofinanziamento, &RecBene::datasubentro, &RecBene::datainizio,
                       &RecBene::datafine, &RecBene::datafinanziamento, &RecBene::telaio,
                       &RecBene::metri, &RecBene::potenzakw, &RecBene::comune, &RecBene::provincia,
                       &RecBene::foglio, &RecBene::particella, &RecBene::elencabene,
                       &RecBene::tipobene, &RecBene::utilizzo, &RecBene::contratto>(bene);
                each(s, bene, primo);
                // Cleared only after a good is delivered: with slots 1 and 2 left out, slot 3 is
                // still the first.
                primo = false;
            },
            slotBeni);
        if (!letti)
            return false;
    }
    return true;
}

std::string testoUtilizzo(const std::string& utilizzo, bool esteso)
{
    if (utilizzo == "2")
        return esteso ? "Utilizzo non esclusivo" : "Non esclusivo";
    if (utilizzo == "3")
        return "Subentrante";
    // Any code other than "2" or "3" ends here, "1" included.
    return esteso ? "Utilizzo esclusivo" : "Esclusivo";
}

std::string testoContratto(const std::string& contratto)
{
    if (contratto == "1")
        return "Caso d'uso";
    if (contratto == "2")
        return "Altro";
    if (contratto == "3")
        return "Finanziamento";
    if (contratto == "4")
        return "Capitalizzazione";
    // Every code outside "1" to "4" takes this text, a blank one too.
    return "Comodato";
}

std::string testoTipoBene(const std::string& tipobene)
{
    if (tipobene == "1")
        return "Altro veicolo";
    if (tipobene == "2")
        return "Unità da diporto";
    if (tipobene == "3")
        return "Aeromobile";
    if (tipobene == "4")
        return "Immobile";
    if (tipobene == "5")
        return "Altro";
    return "Autovettura";
}

namespace {

// The order must match cells 1 to 8 filled in stampabeni: entry 0 here heads tab[1]. The widths
// add up to 134.
constexpr amb::report::ListingColumn colonneRiepilogo[8] = {
    {"Nominativo/ragione sociale", 35, 0}, {"Codice fiscale", 18, 0}, {"Utilizzo", 13, 0},
    {"Subentro", 10, 0},                   {"Data inizio", 10, 0},    {"Data fine", 10, 0},
    {"Tipo contratto", 15, 0},             {"Bene", 23, 0}};

} // namespace

void stampabeni(forms::Application& app, const vb::Installation& install,
                amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                amb::report::Destination destination, SubjectFiles& f,
                const std::vector<long>& numeri, const std::string& cartellapdf)
{
    // The summary is laid out for a landscape page.
    app.printer().setOrientation(forms::Orientation::Landscape);
    amb::report::ListingPrint job(
        app, install, settings, destination,
        "Stampa comunicazione cessione beni ai soci/familiari",
        "Iniziare la stampa (è consigliabile stampare questo prospetto in orizzontale)?");
    if (!job.started())
        return;
    app.setMousePointer(forms::MousePointer::Hourglass);
    job.setColumns(colonneRiepilogo);
    settings.tabstampa[0].riserva = 9;
    auto& tab = settings.tabstampa;
    // Cleared before the walk so that an error shown afterwards comes from this print.
    f.err.clear();
    const bool letti = perBeniElencati(
        f, numeri, [&](const RecSoggetto& s, const RecBene& b, bool primo) {
            // Later goods of a subject write empty texts here, so name and tax code appear once
            // per subject and no earlier text stays in the shared cells.
            tab[1].testo = primo ? vb::trim(s.denominazione) + " " + vb::trim(s.nomepersona) : "";
            tab[2].testo = primo ? s.codicefiscale : "";
            tab[3].testo = testoUtilizzo(b.utilizzo, false);
            tab[4].testo = b.datasubentro;
            tab[5].testo = b.datainizio;
            tab[6].testo = b.datafine;
            tab[7].testo = testoContratto(b.contratto);
            tab[8].testo = testoTipoBene(b.tipobene);
            job.row(titoloRiepilogoBeni);
        });
    // The job is finished and the pointer restored even when the walk failed, before the error is
    // shown.
    const bool completo = job.finish(titoloRiepilogoBeni);
    app.setMousePointer(forms::MousePointer::Default);
    // Returning here keeps the PDF program from running on a partial list.
    if (!letti) {
        forms::showFileError(app, f.err);
        return;
    }
    if (completo && destination == amb::report::Destination::PrintFile)
        amb::report::startPdfProgram(app, install, run, cartellapdf, fileRiepilogoBeni);
}

std::string rigaEsportazione(const RecSoggetto& s, const RecBene& b)
{
    // Compared as text: a blank value also counts as a person, only "0" does not.
    const bool persona = s.personafisica != "0";
    auto t = [](const std::string& v) { return vb::trim(v); };
    // Fields 2 to 8 are for persons and 9 to 12 for the others; the unused group stays as empty
    // fields, so the use is field 13 in both cases. The tax code alone is padded, not trimmed: 11
    // characters get 5 blanks.
    const std::array<std::string, 29> campi{
        vb::padRight(s.codicefiscale, 16),
        persona ? t(s.denominazione) : "",
        persona ? t(s.nomepersona) : "",
        persona ? (s.sesso == "0" ? "M" : "F") : "",
        persona ? t(s.datanascita) : "",
        persona ? t(s.luogonascita) : "",
        persona ? t(s.provnascita) : "",
        persona ? t(s.statoestero) : "",
        persona ? "" : t(s.denominazione),
        persona ? "" : t(s.comunedomicilio),
        persona ? "" : t(s.provdomicilio),
        persona ? "" : t(s.statoestero),
        testoUtilizzo(b.utilizzo, true),
        t(b.datasubentro),
        testoContratto(b.contratto),
        t(b.datainizio),
        t(b.datafine),
        t(b.corrispettivo),
        t(b.valoremercato),
        t(b.importofinanziamento),
        t(b.datafinanziamento),
        testoTipoBene(b.tipobene),
        t(b.telaio),
        t(b.metri),
        t(b.potenzakw),
        t(b.comune),
        t(b.provincia),
        t(b.foglio),
        t(b.particella)};
    std::string riga;
    // The last field has its comma too, and no line break is added: values AB and nothing give
    // "AB","",
    for (const std::string& c : campi)
        riga += "\"" + c + "\",";
    return riga;
}

} // namespace ambdben
