#pragma once
// The annual VAT communication as the window holds it: the eighteen amounts of the home page,
// the tax year of its year box and the entries of the data pages, kept in `ambrelo.tlm`
// (DatiComunicazioneIva). The telematic file and both prints read this, never the boxes.

#include "common/archives/annual_vat_entries.h"

#include <array>
#include <string>

namespace ambdiva {

using amb::archives::DatiComunicazioneIva;

inline constexpr int numeroImporti = 18;

// The amount boxes Text1(0) .. Text1(17).
enum Importo : int {
    totaleattive = 0,
    attivenonimponibili,
    attiveesenti,
    cessioniintra,
    cessionistrumentali,
    totalepassive,
    passivenonimponibili,
    passiveesenti,
    acquistiintra,
    acquististrumentali,
    oroimponibile,
    oroimposta,
    rottamiimponibile,
    rottamiimposta,
    ivaesigibile,
    ivadetratta,
    ivadebito,
    ivacredito,
};

// The sender boxes Text2(0) .. Text2(22) the outputs read.
enum Fornitore : int {
    cffornitore = 0,
    forndatanascita = 3,
};

// The contributor, declarant and intermediary boxes Text3(0) .. Text3(12).
enum Contribuente : int {
    contrdenominazione = 0,
    contrcognome,
    contrnome,
    contrpartitaiva,
    contrcodicefiscale,
    codiceattivita,
    cfdichiarante,
    cfsocietadichiarante,
    codicecarica,
    cfintermediario,
    iscrizionecaf,
    dataimpegno,
    cfresponsabile,
};

// The check boxes `flag` by index.
enum Flag : int {
    confermata = 0,
    cfnonregistrato = 1,
    gruppoiva = 5,
    eventieccezionali = 6,
    contabilitaseparata = 7,
    firmaintermediario = 12,
    firmadichiarante = 13,
    impegnocontribuente = 14,
    impegnosoggetto = 15,
    vistoconformita = 16,
    firmaresponsabile = 17,
};

// The option `tipofor(5)`, "10 - Altri intermediari / CAF".
inline constexpr int tipoIntermediario = 5;

struct Comunicazione
{
    std::array<std::string, numeroImporti> importi;
    std::string anno; // the year box
    DatiComunicazioneIva dati;

    const std::string& importo(Importo i) const { return importi[static_cast<std::size_t>(i)]; }
    const std::string& contribuente(Contribuente c) const
    {
        return dati.Text3[static_cast<std::size_t>(c)];
    }
    bool spuntato(Flag f) const { return dati.flag[static_cast<std::size_t>(f)]; }
};

// R(x): the whole euros of an amount, Int(x + 0.51). A hair is added so that a sum whose
// binary value lies just under its decimal one (0.49 as 0.48999...) rounds as the decimal.
long long arrotondaeuro(double x);

// `ivadebito` and `ivacredito` from the numbers `ivaesigibile` and `ivadetratta` begin with:
// the positive difference on its side, written with no blanks; both empty when equal.
void calcolasaldoiva(std::array<std::string, numeroImporti>& importi);

// The taxpayer's name of both prints: the company name as typed when it holds anything but
// blanks, else the surname and the first name trimmed and joined by one blank.
std::string nomeContribuente(const DatiComunicazioneIva& d);

// The commitment date as ddmmyyyy: characters 1-2, 4-5 and 7-10 of the box joined.
std::string dataSenzaBarre(const std::string& data);

} // namespace ambdiva
