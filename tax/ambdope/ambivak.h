#pragma once
// The verification window `ambivak`: the documents of the data year of one archive (issued
// invoices, fiscal receipts or received invoices, by `tipoverifica` when it loads) in a grid
// where a click on a mark ("SI" or "NO") of the columns 8 to 12 toggles it and writes it into
// the document at once; Tutti and Nessuno put "Elenca" of every row; Indietro closes, telling
// that the communication's list is to be gathered again once a mark was written.
//
// A mark is written as its byte only into the record still holding the listed document
// (scrivisegno). A record that no longer holds it (the archive was re-sorted or compacted
// meanwhile) is not written: the person is told and the list loads again. A write that cannot
// be made (a second company's row after its archives were closed, a failed lock, read or
// write) is told naming the file, and the cell keeps the stored mark. An archive that another
// program wrote anew in the place of the one held open (a reorder) is not written either: the
// person is told, the archives are opened again and the list reloads.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "tax/ambdope/verification_list.h"
#include "tax/ambdope/verification_marks.h"

#include <optional>
#include <string>

namespace ambdope {

class Program;

// `bottone` indexes of the verification window.
inline constexpr int verificaTutti = 0;
inline constexpr int verificaNessuno = 1;
inline constexpr int verificaIndietro = 10;

class Ambivak : public forms::Form
{
public:
    explicit Ambivak(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {180, 420, 14475, 5955}};
    forms::ControlArray<forms::Label> lab;
    // Only 0 (Tutti), 1 (Nessuno) and 10 (Indietro) are on the window.
    forms::ControlArray<forms::ImageButton> bottone;

    // The list mode the window was loaded with.
    int modo() const { return modo_; }
    // Document rows plus one: rows 1 to righe - 1 hold documents.
    int righe = 0;
    // 1 once a mark has been written into an archive.
    int variazioni = 0;
    // The rows as loaded, grid row r at index r - 1.
    const ListaVerifica& lista() const { return lista_; }

    // Puts "Elenca" of every row that does not show it yet: "SI" for `include` 1, "NO" for 0.
    void segnatutti(int include);

    enum class Esito {
        Scritto,   // in the document; `variazioni` set
        Schermo,   // nothing to write (no record, or no field under the column): screen only
        Rifiutato, // told, nothing written: the cell keeps the stored mark
        Ricarica,  // told, nothing written: the list is to be loaded again
    };
    // Writes the mark of column `colonna` of `riga` (`si`: "SI") into its document: what a
    // click on a mark and Tutti and Nessuno do for each row they change.
    Esito scrivi(const RigaVerifica& riga, int colonna, bool si);

private:
    void Form_Load();
    void intestazioni();
    void caricaverifica();
    // Loads the list again over the archives opened anew: a reorder by another program puts
    // new files in the place of those held open.
    void ricarica();
    void elenco_Click();
    void bottone_Click(int index);
    void colorariga(int r, bool rossa);

    Program& program_;
    int modo_ = 0;
    // "Elenca": the rest of the grid after columns 0 to 11.
    int larghezzaElenca_ = 0;
    ListaVerifica lista_;
    // The second company whose documents the list holds; none when it holds none.
    std::optional<int> seconda_;
};

} // namespace ambdope
