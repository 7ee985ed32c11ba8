#pragma once
// The main window `ambmag` ("Gestione movimenti di magazzino"): the register of the company's
// warehouse movements, one row per registration; the sort buttons under the columns, the view
// options, the search by registration number, the reload and the re-sort of the archive. Its
// Load handler is the program's start-up.

#include "common/docedit/register_window.h"

namespace ambmag {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneRiordina = 2;
inline constexpr int bottoneCarico = 3;
inline constexpr int bottoneScarico = 4;
inline constexpr int bottoneCerca = 5;
inline constexpr int bottoniRegistro = 6;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazione = 0;
inline constexpr int colonnaData = 1;
inline constexpr int colonnaMovimento = 4;
inline constexpr int colonnaCarico = 5;
inline constexpr int colonnaScarico = 6;
inline constexpr int colonnaDataOrdinata = 8; // the stored yyyymmdd date, out of sight

class Ambmag : public amb::docedit::RegisterWindow
{
public:
    explicit Ambmag(Program& program);

    forms::Label& Label1;
    forms::TextBox& Text1;

    // Fills the list from the movement archive (`caricamovimenti`).
    void caricamovimenti();
    // Grid rows holding a movement, plus the heading row (`righeelenco`).
    int righeelenco() const { return righepresenti(); }

private:
    void Form_Load() override;
    void bottone_Click(int index) override;
    void elenco_Click() override;
    void srx_Click(int index) override;
    void elenca() override { caricamovimenti(); }
    bool busy() const override { return riordinando_; }
    void impostaelenco();
    void cerca();
    void riordinamag();
    void mostracomandi(bool visibili);

    Program& program_;
    long contati_ = 0;         // the movement count of the last fill
    bool riordinando_ = false; // the re-sort runs: no other command acts
};

} // namespace ambmag
