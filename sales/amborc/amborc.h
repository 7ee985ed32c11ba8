#pragma once
// The main window `amborc` ("Gestione ordini clienti"): the register of the company's customer
// orders, one row per block of the order archive; a click on a row opens the order, the
// button bar starts a new order, the fulfilment and the order reports, reloads the list and
// ends the program, and the `srtt` link compacts the archive. Its Load handler is the
// program's start-up.

#include "common/docedit/register_window.h"

namespace amborc {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneNuovo = 2;
inline constexpr int bottoneElenco = 3;
inline constexpr int bottoneScadenziario = 4;
inline constexpr int bottoneValorizzazione = 5;
inline constexpr int bottoneSchedeClienti = 6;
inline constexpr int bottoneSchedeArticoli = 7;
inline constexpr int bottoneEvasione = 8;
inline constexpr int bottoniOrdini = 9;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazione = 0;
inline constexpr int colonnaEvasione = 5;
inline constexpr int colonnaDataOrdinata = 8; // the stored yyyymmdd date, out of sight

class Amborc : public amb::docedit::RegisterWindow
{
public:
    explicit Amborc(Program& program);

    // Fills the list from the order archive (`caricaordini`).
    void caricaordini();
    // A click on a row of the list: opens its order.
    void elenco_Click() override;
    // The archive compaction behind the `srtt` link.
    void srtt_Click() override;

private:
    void Form_Load() override;
    void bottone_Click(int index) override;
    void elenca() override { caricaordini(); }
    void impostaelenco();

    Program& program_;
};

} // namespace amborc
