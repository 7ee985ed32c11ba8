/*
 * Turns a text file of suppliers into supplier records by giving the shared import reader a table
 * of target fields and two callbacks. `replace` changes the texts cut from the file and `finish`
 * completes the supplier record made from them. Start, length, value and label are all found by
 * the same field number, so the order of the table fixes the meaning of the stored map.
 */
#include "masters/ambfor/supplier_import.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace ambfor {

namespace {

using R = amb::records::RecFornitore;
using Target = amb::masters::ImportField<R>;

// The payment term is read as text and turned into its number by `finish`.
const Target targets[importFields + 1] = {
    {"", nullptr, 0, nullptr},
    {"Ragione sociale 1", &R::nome, 40, nullptr},
    {"Ragione sociale 2", &R::intestazione, 40, nullptr},
    {"Indirizzo", &R::indirizzo, 40, nullptr},
    {"CAP", &R::cap, 5, nullptr},
    {"Città", &R::citta, 40, nullptr},
    {"Nome destinazione 1", &R::nomeamm, 40, nullptr},
    {"Nome destinazione 2", &R::intestazioneamm, 40, nullptr},
    {"Indirizzo destinazione", &R::indirizzoamm, 40, nullptr},
    {"CAP destinazione", &R::capamm, 5, nullptr},
    {"Città destinazione", &R::cittaamm, 40, nullptr},
    {"Telefono 1", &R::telefono1, 15, nullptr},
    {"Telefono 2", &R::telefono2, 15, nullptr},
    {"Telefono 3", &R::telefono3, 15, nullptr},
    {"E-mail", &R::email, 40, nullptr, nullptr, true},
    {"Codice fiscale", &R::codicefiscale, 16, nullptr},
    {"Suffisso partita iva", &R::nazione, 2, nullptr},
    {"Partita iva", &R::partitaiva, 11, nullptr},
    {"Banca di appoggio", &R::banca, 30, nullptr},
    {"Codice ABI", &R::abi, 5, nullptr},
    {"Codice CAB", &R::cab, 5, nullptr},
    {"Codice C/C", &R::contocorrente, 12, nullptr},
    {"Codice CIN", &R::cin, 1, nullptr},
    {"Codice di pagamento", &R::pagamento, 40, nullptr},
};

} // namespace

const std::string& importFieldLabel(int n)
{
    // Built from the table at the first call and kept for the rest of the run.
    static const amb::masters::ImportLabels labels(targets);
    return labels.at(n);
}

amb::masters::ImportReading<R> readImportFile(const std::string& bytes, const ImportSettings& s,
                                              ImportState& state)
{
    auto replace = [&s](std::span<std::string> values) {
        // Entry 23 is the payment term in the table above. A setting of 0 leaves the text read
        // from the file.
        if (s.pagamento > 0)
            values[23] = std::to_string(s.pagamento);
    };
    auto finish = [](R& r) {
        // The payment term's number in decimal digits, 0 when the text holds none.
        const double term = std::trunc(vb::val(r.pagamento));
        // "2" stays "2", "7.9" becomes "7", and "x", "-1" or "40000" become "0". The range is
        // tested before the cast, so a huge number never reaches the conversion to long.
        r.pagamento = std::to_string(term >= 0 && term <= 32767 ? static_cast<long>(term) : 0L);
        r.iban.clear();
        r.etichettesecondario = "0";
        r.postaelettronica = "0";
        r.clientecopia = r.sconto1 = r.sconto2 = r.eliminato = 0;
        // Fields the run never sets are stored as zero bytes, as the other importers of the
        // masters leave them.
        for (std::string* z : {&r.spesometro, &r.soggettoiva, &r.ivanondifferibile, &r.tipoprezzo})
            *z = std::string(1, '\0');
        r.codicearticoli = std::string(4, '\0');
        r.riservato = std::string(9, '\0');
    };
    // The values belong to the caller's state, so a field that is not cut from a record still
    // holds its earlier text, even from a previous run.
    return amb::masters::readImportRecords<R>(bytes, s.layout, targets, state.start, state.length,
                                              state.values, replace, finish);
}

} // namespace ambfor
