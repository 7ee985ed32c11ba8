#pragma once
// The main window `amblav` ("Gestione c/lavorazione"): the register of the processing
// entries, one row per block of `ambrelo.lav`; a click on a row opens the entry, the button
// bar loads a new entry, opens the overdue report, reloads the list and ends the program, and
// the `srtt` link compacts the archive. Its Load handler is the program's start-up.

#include "common/docedit/register_window.h"

namespace amblav {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneCarico = 2;
inline constexpr int bottoneElenco = 3;
inline constexpr int bottoneScadenziario = 4;
inline constexpr int bottoneScaduto = 5;
inline constexpr int bottoneSchedeClienti = 6;
inline constexpr int bottoneSchedeArticoli = 7;
inline constexpr int bottoneScarico = 8;

class Amblav : public amb::docedit::RegisterWindow
{
public:
    explicit Amblav(Program& program);

    // Fills the list from the processing archive (`caricaordini`).
    void caricaordini();
    // A click on a row of the list: opens its entry.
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

} // namespace amblav
