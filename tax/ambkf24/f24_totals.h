#pragma once
// The figures of an F24 form, counted once for the window, the print and the payment file:
// every row amount is taken to the cent as the suite rounds amounts, a section's totals are the
// sums of its rows as they show, the final balance the sum of the sections' balances. All in
// whole cents, so the screen, the paper and the file agree to the cent.
//
//     const ambkf24::TotaliSezione t = ambkf24::totaliSezione(record, 0); // Erario
//     long long saldo = ambkf24::saldoFinale(record);

#include "common/records/f24.h"

#include <array>
#include <string>
#include <string_view>

namespace ambkf24 {

using CampoF24 = std::string amb::records::RecF24::*;

// A payment section by its record fields, in the order of the window's `sezioni` and of the
// payment file: Erario, INPS, Regioni, IMU, INAIL, altri enti.
struct SezioneF24
{
    const char* nome;   // as a refusal names the section
    const char* chiave; // the caption of the key column, whose row is sent when not empty
    int righe;
    CampoF24 chiaveCampo;
    CampoF24 debito;
    CampoF24 credito;
};
extern const std::array<SezioneF24, 6> sezioniF24;

// Characters `da` .. da + larghezza - 1 of row `riga` (from 1) of a column field, through
// puliscicampo.
std::string pezzoRiga(const amb::records::RecF24& record, CampoF24 campo, int riga, int da = 1,
                      int larghezza = amb::records::slotF24);

// A typed amount (as importoDi reads it) in whole cents.
long long centesimiDi(std::string_view text);
// An amount of the form in whole cents: the model has no place for a sign, so an amount below
// zero counts 0 (it is neither added nor printed; the form is refused while it holds one).
long long importoModulo(std::string_view text);
// The debit or credit of row `riga` (from 1) of section `sezione` (0 .. 5), in cents, as the
// form counts it (importoModulo).
long long debitoRiga(const amb::records::RecF24& record, int sezione, int riga);
long long creditoRiga(const amb::records::RecF24& record, int sezione, int riga);
// The IMU deduction, in cents, as the form counts it (importoModulo).
long long detrazioneImu(const amb::records::RecF24& record);

// Why row `riga` (from 1) of section `sezione` (0 .. 5) has no place on the form: "la riga 5
// della sezione Erario ha un importo a debito negativo" when an amount of it is below zero;
// empty when the row can go.
std::string rigaNegativa(const amb::records::RecF24& record, int sezione, int riga);
// The same for one amount of the row: its debit (`debito`) or its credit; empty when that one
// can go, whatever the other.
std::string importoRigaNegativo(const amb::records::RecF24& record, int sezione, int riga,
                                bool debito);
// The same for the IMU deduction: "la detrazione della sezione IMU è negativa", or empty.
std::string detrazioneNegativa(const amb::records::RecF24& record);
// The first amount of the form below zero, said as above: the deduction, then the sections'
// rows in order; empty when there is none. The window, the print and the payment file refuse
// the form with it.
std::string importoNegativo(const amb::records::RecF24& record);

struct TotaliSezione
{
    long long debito = 0;
    long long credito = 0;
    long long saldo() const { return debito - credito; }
};
// The totals of section `sezione` (0 .. 5) over all its rows, whatever their key.
TotaliSezione totaliSezione(const amb::records::RecF24& record, int sezione);
// The sum of the six sections' balances, in cents.
long long saldoFinale(const amb::records::RecF24& record);

} // namespace ambkf24
