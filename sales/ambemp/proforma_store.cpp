/*
 * Keeps a customer's proformas as text files, one line per field, and guards them against changes
 * by other desks. A numbered proforma starts with its description and date, and the base one goes
 * straight to the rows. elencoProforme keeps the full lines of each file it lists; before an
 * update, a deletion or a load, cambiata compares them with the file again. Storing and deleting
 * do this under the customer's lock. The functions that return a string give an empty one on
 * success, otherwise the message to show.
 */
#include "sales/ambemp/proforma_store.h"

#include "common/archives/proforma_lock.h"
#include "common/docedit/fee_rows.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <algorithm>

namespace ambemp {

// Customer 12 has fp12 as the base proforma and fp12.3 as number 3.
std::string nomeProforma(long cliente, std::optional<int> numero)
{
    std::string nome = "fp" + std::to_string(cliente);
    if (numero)
        nome += "." + std::to_string(*numero);
    return nome;
}

std::vector<std::string> righeProforma(std::span<const amb::docedit::RigaParcella> righe,
                                       const std::optional<VoceProforma>& voce)
{
    std::vector<std::string> lines;
    // These two lines decide where the rows start, so a reader must be told through numerata which
    // kind of file it has.
    if (voce) {
        lines.push_back(voce->descrizione);
        lines.push_back(voce->data);
    }
    for (const amb::docedit::RigaParcella& r : righe) {
        // Five lines for each row, in the order righeDa reads them back; the two must change
        // together. In a numbered file the second row starts at index 2 + 5 = 7.
        lines.push_back(amb::docedit::campoParcella(r.data, 10));
        lines.push_back(amb::docedit::campoParcella(r.descrizione, 50));
        // The order of the body window's columns: advances, expenses, fees.
        lines.push_back(vb::str(r.anticipazioni));
        lines.push_back(vb::str(r.spese));
        lines.push_back(vb::str(r.onorari));
    }
    return lines;
}

bool scriviProforma(vb::Err& err, const std::string& path,
                    std::span<const amb::docedit::RigaParcella> righe,
                    const std::optional<VoceProforma>& voce)
{
    return vb::writeTextFile(err, path, righeProforma(righe, voce));
}

namespace {

// The rows of a proforma's lines into `righe`; false when the lines end before the last row.
bool righeDa(const std::vector<std::string>& lines, bool numerata,
             std::span<amb::docedit::RigaParcella> righe)
{
    // Two rows of a numbered proforma need 2 + 2 * 5 = 12 lines. With 11, the first row is filled,
    // then 7 + 5 exceeds 11 and the result is false, so on failure the earlier rows are already
    // overwritten. Lines beyond the last row are ignored.
    size_t l = numerata ? 2 : 0;
    for (amb::docedit::RigaParcella& r : righe) {
        if (l + 5 > lines.size())
            return false;
        r.data = amb::docedit::campoParcella(lines[l], 10);
        r.descrizione = amb::docedit::campoParcella(lines[l + 1], 50);
        r.anticipazioni = vb::val(lines[l + 2]);
        r.spese = vb::val(lines[l + 3]);
        r.onorari = vb::val(lines[l + 4]);
        l += 5;
    }
    return true;
}

// The lock of a customer's proforma store, and what the person is told when it is not held.
class BloccoProforme
{
public:
    // The lock is asked for here but may not be obtained, so callers must look at negato before
    // they touch a file, and keep the object until their work is done.
    BloccoProforme(const vb::Installation& install, int company, long cliente)
        : lock_(install, company, cliente)
    {
    }

    // "" when held, else why not, naming the lock file.
    std::string negato(const std::string& fine) const
    {
        if (lock_.locked())
            return {};
        // This error is read as the lock being held by another desk, so the person is told to try
        // again; other errors name the file and the cause.
        if (lock_.err().code() == vb::ErrorCode::PermissionDenied)
            return "Un'altra postazione sta memorizzando le parcelle proforma del cliente: "
                   "riprovare tra qualche istante. " +
                   fine;
        return "Impossibile bloccare il file " + lock_.path() + " (" + lock_.err().description() +
               "). " + fine;
    }

private:
    amb::archives::ProformaLock lock_;
};

// "" when the listed proforma's file holds the lines the list read, else what the person is
// told.
std::string cambiata(const vb::Installation& install, int company, long cliente,
                     const VoceProforma& elencata, const std::string& fine)
{
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, install.companyFile(company, nomeProforma(cliente, elencata.numero)));
    // Noted before the error is dismissed, because the test below still needs the outcome.
    const bool letta = !err;
    err.dismiss("a proforma that cannot be read is no longer the one listed: said");
    // All lines must match, amounts included, so a change to a single row is enough to refuse; a
    // file that is gone is refused too.
    if (letta && lines == elencata.righe)
        return {};
    return "La parcella proforma " + vb::trim(elencata.descrizione) + " del " +
           vb::trim(elencata.data) +
           " è stata cambiata o eliminata da un'altra postazione: " + fine;
}

} // namespace

// A false result has two causes: with err set the file could not be read, without it the lines
// were too few.
bool leggiProforma(vb::Err& err, const std::string& path, bool numerata,
                   std::span<amb::docedit::RigaParcella> righe)
{
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    if (err)
        return false;
    return righeDa(lines, numerata, righe);
}

// Tries each number up to proformeMassime, so gaps left by deletions do not end the search. A file
// with fewer than two lines lacks its description or date and is not listed.
std::vector<VoceProforma> elencoProforme(const vb::Installation& install, int company, long cliente)
{
    std::vector<VoceProforma> elenco;
    for (int n = 1; n <= proformeMassime; ++n) {
        vb::Err err;
        const std::vector<std::string> lines =
            vb::readTextFile(err, install.companyFile(company, nomeProforma(cliente, n)));
        if (err) {
            err.dismiss("a proforma that cannot be read is left out of the list");
            continue;
        }
        if (lines.size() >= 2)
            elenco.push_back({n, lines[0], lines[1], lines});
    }
    return elenco;
}

std::optional<int> numeroLibero(const std::vector<VoceProforma>& elenco)
{
    // The lowest gap is used first: with 1, 2 and 4 listed the answer is 3.
    for (int n = 1; n <= proformeMassime; ++n)
        if (std::none_of(elenco.begin(), elenco.end(),
                         [n](const VoceProforma& v) { return v.numero == n; }))
            return n;
    return std::nullopt;
}

// There are three cases: voce with aggiornata updates that proforma, voce alone stores a new one,
// and no voce writes the base proforma, which is replaced without comparison. The lock is taken
// before any check, so that nothing can change between the check and the write.
std::string memorizzaproforma(const vb::Installation& install, int company, long cliente,
                              std::span<const amb::docedit::RigaParcella> righe,
                              std::optional<VoceProforma> voce, const VoceProforma* aggiornata)
{
    const std::string fine = "La parcella proforma non è stata memorizzata.";
    const BloccoProforme blocco(install, company, cliente);
    if (std::string negato = blocco.negato(fine); !negato.empty())
        return negato;
    if (voce && aggiornata) {
        if (std::string told =
                cambiata(install, company, cliente, *aggiornata, "non è stata aggiornata.");
            !told.empty())
            return told;
        // The number of the listed proforma replaces the one in voce, so the file written is the
        // one just compared.
        voce->numero = aggiornata->numero;
    } else if (voce) {
        // Another desk may have stored a new one under the number the list proposed.
        const std::optional<int> libero = numeroLibero(elencoProforme(install, company, cliente));
        if (!libero)
            return proformeEsaurite;
        voce->numero = *libero;
    }
    const std::string path = install.companyFile(
        company, nomeProforma(cliente, voce ? std::optional<int>(voce->numero) : std::nullopt));
    vb::Err err;
    if (!scriviProforma(err, path, righe, voce)) {
        err.dismiss("said by the message, naming the file");
        return "Impossibile scrivere il file " + path +
               ": la parcella proforma non è stata memorizzata";
    }
    return {};
}

std::string eliminaproforma(const vb::Installation& install, int company, long cliente,
                            const VoceProforma& elencata)
{
    const BloccoProforme blocco(install, company, cliente);
    if (std::string negato = blocco.negato("La parcella proforma non è stata eliminata.");
        !negato.empty())
        return negato;
    if (std::string told = cambiata(install, company, cliente, elencata, "non è stata eliminata.");
        !told.empty())
        return told;
    const std::string file = install.companyFile(company, nomeProforma(cliente, elencata.numero));
    vb::Err err;
    // A file already missing counts as deleted; any other error is reported.
    if (!vb::deleteFile(err, file))
        vb::clearIfMissing(err);
    if (err)
        return "Impossibile eliminare il file " + file + ": " + err.description();
    return {};
}

std::string caricaproformaelencata(const vb::Installation& install, int company, long cliente,
                                   const VoceProforma& elencata,
                                   std::span<amb::docedit::RigaParcella> righe)
{
    // What is read is not written back: the file as it stands vouches for what is loaded.
    if (std::string told = cambiata(install, company, cliente, elencata, "non è stata caricata.");
        !told.empty())
        return told;
    // The rows come from the list, which cambiata has just found equal to the file, so no second
    // read is needed. When this fails, righe may be partly filled and should not be used.
    if (!righeDa(elencata.righe, true, righe))
        return "La parcella proforma selezionata non esiste oppure il file è corrotto";
    return {};
}

} // namespace ambemp
