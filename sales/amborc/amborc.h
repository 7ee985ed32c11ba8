#pragma once
// The main window `amborc` ("Gestione ordini clienti"): the register of the company's customer
// orders, one row per block of the order archive; a click on a row opens the order, the
// button bar starts a new order, the fulfilment and the order reports, reloads the list and
// ends the program, and the `srtt` link compacts the archive. Its Load handler is the
// program's start-up.

#include "common/docedit/order_register.h"

namespace amborc {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = amb::docedit::ordiniFine;
inline constexpr int bottoneAggiorna = amb::docedit::ordiniAggiorna;
inline constexpr int bottoneNuovo = amb::docedit::ordiniNuovo;
inline constexpr int bottoneElenco = amb::docedit::ordiniElenco;
inline constexpr int bottoneScadenziario = amb::docedit::ordiniScadenziario;
inline constexpr int bottoneValorizzazione = amb::docedit::ordiniValorizzazione;
inline constexpr int bottoneSchedeClienti = amb::docedit::ordiniSchede;
inline constexpr int bottoneSchedeArticoli = amb::docedit::ordiniSchedeArticoli;
inline constexpr int bottoneEvasione = amb::docedit::ordiniEvasione;
inline constexpr int bottoniOrdini = 9;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazione = amb::docedit::colonnaRegistrazioneOrdine;
inline constexpr int colonnaEvasione = amb::docedit::colonnaEvasioneOrdine;
inline constexpr int colonnaDataOrdinata = amb::docedit::colonnaDataOrdine;

class Amborc : public amb::docedit::RegistroOrdiniDi<Program>
{
public:
    explicit Amborc(Program& program);
};

} // namespace amborc
