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
// The debit or credit of row `riga` (from 1) of section `sezione` (0 .. 5), in cents.
long long debitoRiga(const amb::records::RecF24& record, int sezione, int riga);
long long creditoRiga(const amb::records::RecF24& record, int sezione, int riga);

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
