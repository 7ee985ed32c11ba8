/*
 * Turns the amount texts of an F24 record into whole cents and adds them up. A row amount goes
 * from the fixed-width slot of its column through text cleaning to cents, and the sums build on
 * those cents: rows into sections, sections into the final balance. The sums count an amount below
 * zero as 0, while the refusal texts read the same slots with the sign kept. Nothing is stored
 * between calls.
 */
#include "tax/ambkf24/f24_totals.h"

#include "common/printing/number_format.h"
#include "platform/vb/strings.h"
#include "tax/ambkf24/f24_boxes.h"

namespace ambkf24 {

using amb::records::RecF24;
using amb::records::slotF24;

// The position in this table is the `sezione` number the functions below take, counted from 0;
// `righe` bounds their row loops, so it must match the slots of the columns.
const std::array<SezioneF24, 6> sezioniF24 = {{
    {"Erario", "codice tributo", 6, &RecF24::erariotributo, &RecF24::erariodebito,
     &RecF24::erariocredito},
    {"Inps", "codice sede", 4, &RecF24::inpssede, &RecF24::inpsdebito, &RecF24::inpscredito},
    {"Regioni", "codice regione", 4, &RecF24::regionecodice, &RecF24::regionedebito,
     &RecF24::regionecredito},
    {"IMU", "codice ente", 4, &RecF24::imuente, &RecF24::imudebito, &RecF24::imucredito},
    {"Inail", "codice sede", 3, &RecF24::inailsede, &RecF24::inaildebito, &RecF24::inailcredito},
    {"Altri enti previdenziali", "codice posizione", 2, &RecF24::enteposizione, &RecF24::entedebito,
     &RecF24::entecredito},
}};

std::string pezzoRiga(const RecF24& record, CampoF24 campo, int riga, int da, int larghezza)
{
    // vb::mid counts characters from 1, as the rows do: with slots of 20 characters, row 2 from
    // `da` 1 starts at 20 * 1 + 1 = 21.
    return puliscicampo(vb::mid(record.*campo, slotF24 * (riga - 1) + da, larghezza));
}

long long centesimiDi(std::string_view text)
{
    return amb::printing::centesimi(amb::printing::importoDi(text));
}

long long importoModulo(std::string_view text)
{
    const long long cents = centesimiDi(text);
    // "-5" is -500 cents and becomes 0.
    return cents < 0 ? 0 : cents;
}

namespace {

std::string debitoTesto(const RecF24& record, int sezione, int riga)
{
    return pezzoRiga(record, sezioniF24[static_cast<size_t>(sezione)].debito, riga);
}

std::string creditoTesto(const RecF24& record, int sezione, int riga)
{
    return pezzoRiga(record, sezioniF24[static_cast<size_t>(sezione)].credito, riga);
}

} // namespace

long long debitoRiga(const RecF24& record, int sezione, int riga)
{
    return importoModulo(debitoTesto(record, sezione, riga));
}

long long creditoRiga(const RecF24& record, int sezione, int riga)
{
    return importoModulo(creditoTesto(record, sezione, riga));
}

long long detrazioneImu(const RecF24& record)
{
    return importoModulo(puliscicampo(record.imudetrazione));
}

std::string importoRigaNegativo(const RecF24& record, int sezione, int riga, bool debito)
{
    const std::string testo =
        debito ? debitoTesto(record, sezione, riga) : creditoTesto(record, sezione, riga);
    // Reads centesimiDi, since importoModulo would already have turned a negative amount into 0.
    if (centesimiDi(testo) >= 0)
        return {};
    return "la riga " + std::to_string(riga) + " della sezione " +
           sezioniF24[static_cast<size_t>(sezione)].nome + " ha un importo " +
           (debito ? "a debito" : "a credito") + " negativo";
}

std::string rigaNegativa(const RecF24& record, int sezione, int riga)
{
    // The debit comes first; the credit is looked at when the debit can go.
    std::string why = importoRigaNegativo(record, sezione, riga, true);
    return why.empty() ? importoRigaNegativo(record, sezione, riga, false) : why;
}

std::string detrazioneNegativa(const RecF24& record)
{
    return centesimiDi(puliscicampo(record.imudetrazione)) < 0
               ? "la detrazione della sezione IMU è negativa"
               : std::string();
}

std::string importoNegativo(const RecF24& record)
{
    if (std::string why = detrazioneNegativa(record); !why.empty())
        return why;
    for (int q = 0; q < static_cast<int>(sezioniF24.size()); ++q)
        for (int k = 1; k <= sezioniF24[static_cast<size_t>(q)].righe; ++k)
            if (std::string why = rigaNegativa(record, q, k); !why.empty())
                return why;
    return {};
}

TotaliSezione totaliSezione(const RecF24& record, int sezione)
{
    TotaliSezione t;
    // Adds cents already rounded row by row: debits of 1234.56 and 100 with a credit of 34.56 give
    // 133456 and 3456, a balance of 130000.
    for (int r = 1; r <= sezioniF24[static_cast<size_t>(sezione)].righe; ++r) {
        t.debito += debitoRiga(record, sezione, r);
        t.credito += creditoRiga(record, sezione, r);
    }
    return t;
}

long long saldoFinale(const RecF24& record)
{
    long long saldo = 0;
    for (int q = 0; q < static_cast<int>(sezioniF24.size()); ++q)
        saldo += totaliSezione(record, q).saldo();
    return saldo;
}

} // namespace ambkf24
