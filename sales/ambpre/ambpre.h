#pragma once
// The main window `ambpre` ("Gestione preventivi"): the list of the company's quotes, one row
// per block of the quote archive, with its "Modifica" and "Accetta" cells, and the buttons
// exit, refresh, new quote and the quote reports. Its Load handler is the program's start-up.

#include "common/docedit/register_window.h"
#include "common/records/quote_row.h"

namespace ambpre {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneNuovo = 2;
inline constexpr int bottoniPreventivi = 8;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazione = 0;
inline constexpr int colonnaModifica = 6;
inline constexpr int colonnaAccetta = 7;

class Ambpre : public amb::docedit::RegisterWindow
{
public:
    explicit Ambpre(Program& program);

    // Fills the list from the quote archive.
    void elencapreventivi();
    // A click on a cell of the list (the row and column the mouse is on).
    void elenco_Click() override;
    // The archive compaction behind the `srtt` link.
    void srtt_Click() override;

private:
    void Form_Load() override;
    void bottone_Click(int index) override;
    void elenca() override { elencapreventivi(); }
    void impostaelenco();
    // Column 7 of quote n: marks it accepted and, when a DDT is wanted, fills the transport
    // dialog and the acceptance rows from the quote and shows the dialog.
    void accetta(long n, const amb::records::RecRigaPrev& primo);

    Program& program_;
    // The quote this window accepted and whose DDT the person declined: until the list is
    // drawn again its cell still offers the acceptance, and a second click on it asks both
    // questions again and may issue the DDT. 0 when none.
    long accettatoSenzaDdt_ = 0;
};

} // namespace ambpre
