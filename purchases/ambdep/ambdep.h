#pragma once
// The main window `ambdep` ("Gestione c/deposito"): the register of the deposits, one row per
// block of `ambrelo.dep` with its state (open: the expiry date; extinguished: "ESTINTO";
// annulled: "C/deposito annullato"); a click on a row opens the deposit, the button bar starts
// a new deposit, the extinction, the replenishment and the reports, reloads the list and ends
// the program, and the `srtt` link compacts the archive. Its Load handler is the program's
// start-up.

#include "common/docedit/register_window.h"

namespace ambdep {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneNuovo = 2;
inline constexpr int bottoneElenco = 3;
inline constexpr int bottoneScadenziario = 4;
inline constexpr int bottoneEstinzione = 5;
inline constexpr int bottoneSchedeClienti = 6;
inline constexpr int bottoneSchedeArticoli = 7;
inline constexpr int bottoneReintegro = 8;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazione = 0;
inline constexpr int colonnaScadenza = 5;
inline constexpr int colonnaScadenzaOrdinata = 7; // the stored yyyymmdd expiry, out of sight
inline constexpr int colonnaDataOrdinata = 8;     // the stored yyyymmdd date, out of sight

class Ambdep : public amb::docedit::RegisterWindow
{
public:
    explicit Ambdep(Program& program);

    // Fills the list from the deposit archive (`caricadepositi`).
    void caricadepositi();
    // A click on a row of the list: opens its deposit.
    void elenco_Click() override;
    // The archive compaction behind the `srtt` link.
    void srtt_Click() override;

private:
    void Form_Load() override;
    void bottone_Click(int index) override;
    void elenca() override { caricadepositi(); }
    void impostaelenco();

    Program& program_;
};

} // namespace ambdep
