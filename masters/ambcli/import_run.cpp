/*
 * Turns a text file of customers into customer records by giving the shared import reader a table
 * of target fields and two callbacks. `replace` works on the field texts, `finish` on the record,
 * filling what no column of the file supplies. Nothing is written to the archives here: the caller
 * receives the records, the problems and the encoding verdict.
 */
#include "masters/ambcli/import_run.h"

#include "platform/vb/strings.h"

#include <utility>

namespace ambcli {

namespace {

using R = amb::records::RecCliente;
using Target = amb::masters::ImportField<R>;

// The position in the table is the field number, so entry 0 is a placeholder and the order must
// agree with the field map and with the indexes 26 to 29 used in `readImportFile`. Text fields
// give a member and its width in the second and third columns; numeric fields leave those empty
// and give their member in the fourth.
const Target targets[importFields + 1] = {
    {"", nullptr, 0, nullptr},
    {"Ragione sociale 1", &R::ragsoc1, 40, nullptr},
    {"Ragione sociale 2", &R::ragsoc2, 40, nullptr},
    {"Indirizzo", &R::indirizzo, 40, nullptr},
    {"CAP", &R::cap, 5, nullptr},
    {"Città", &R::citta, 40, nullptr},
    {"Nome destinazione 1", &R::nomesec1, 40, nullptr},
    {"Nome destinazione 2", &R::nomesec2, 40, nullptr},
    {"Indirizzo destinazione", &R::indirizzosec, 40, nullptr},
    {"CAP destinazione", &R::capsec, 5, nullptr},
    {"Città destinazione", &R::cittasec, 40, nullptr},
    {"Telefono 1", &R::telefono1, 15, nullptr},
    {"Telefono 2", &R::telefono2, 15, nullptr},
    {"Telefono 3", &R::telefono3, 15, nullptr},
    {"E-mail", &R::email, 36, nullptr, nullptr, true},
    {"Codice fiscale", &R::codicefiscale, 16, nullptr},
    {"Suffisso partita iva", &R::suffissoiva, 2, nullptr},
    {"Partita iva", &R::partitaiva, 11, nullptr},
    {"Vettore riga 1", &R::vettore1, 40, nullptr},
    {"Vettore riga 2", &R::vettore2, 40, nullptr},
    {"Vettore riga 3", &R::vettore3, 32, nullptr},
    {"Banca di appoggio", &R::banca, 36, nullptr},
    {"Codice ABI", &R::abi, 5, nullptr},
    {"Codice CAB", &R::cab, 5, nullptr},
    {"Codice C/C", &R::contocorrente, 12, nullptr},
    {"Codice CIN", &R::cin, 1, nullptr},
    {"Codice di pagamento", nullptr, 0, &R::pagamento},
    {"Codice agente", nullptr, 0, &R::agente},
    {"Sconto 1", nullptr, 0, &R::sconto1},
    {"Sconto 2", nullptr, 0, &R::sconto2},
    {"Note riga 1", &R::note1, 37, nullptr},
    {"Note riga 2", &R::note2, 37, nullptr},
};

} // namespace

const std::string& importFieldLabel(int n)
{
    // Built from `targets` on the first call and kept, so later calls only look the label up.
    static const amb::masters::ImportLabels labels(targets);
    return labels.at(n);
}

ImportReading readImportFile(const std::string& bytes, const ImportSettings& s, ImportState& state)
{
    // Filled by position: the last three values are all `bool`, so a swapped pair would still
    // compile.
    const amb::masters::ImportLayout layout{s.recordLength, s.crlf, s.skipFirst, s.partial};
    auto replace = [&s](std::span<std::string> values) {
        // A blank setting leaves the file's value alone, while a typed "0" counts as a
        // replacement. An agent typed as " 001 " puts "001" in field 27, whatever the file holds
        // there.
        if (!vb::trim(s.agente).empty())
            values[27] = vb::trim(s.agente);
        if (!vb::trim(s.sconto1).empty())
            values[28] = vb::trim(s.sconto1);
        if (!vb::trim(s.sconto2).empty())
            values[29] = vb::trim(s.sconto2);
        // Here 0 means no replacement, unlike the discounts; the code becomes text because the
        // values are still strings at this stage.
        if (s.pagamento > 0)
            values[26] = std::to_string(s.pagamento);
    };
    auto finish = [](R& r) {
        r.riba = 0;
        r.regione = 0;
        r.sostituzioneiva = 0;
        // These flags take the character "0", not a zero byte; for `postael` it means that
        // documents are not sent by mail.
        r.postael = r.indrib = r.indeti = r.consumatore = "0";
        // Fields the run never sets are stored as zero bytes, as the archive's other
        // importers leave them.
        for (std::string* z : {&r.pa, &r.nondifferibile, &r.prezzo, &r.soggiva, &r.spesometro})
            *z = std::string(1, '\0');
        // The length is given explicitly because a string built from a literal of zero bytes would
        // stop at the first one and be empty.
        r.codiceufficio = std::string(6, '\0');
    };
    auto read = amb::masters::readImportRecords<R>(bytes, layout, targets, state.map.start,
                                                   state.map.length, state.values, replace, finish);
    ImportReading out;
    out.wrongEncoding = read.wrongEncoding;
    out.customers = std::move(read.records);
    out.problems = std::move(read.problems);
    return out;
}

} // namespace ambcli
