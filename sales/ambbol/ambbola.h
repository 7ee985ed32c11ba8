#pragma once
// The rows window `ambbola` of the goods issue: the articles sent to the start window's
// customer. "Conferma" checks the date and, row by row, the stock; posts one issue movement per
// row (unless "Scarica articoli da magazzino" is unticked) and registers the DDT with them in one
// go; then offers the print, as many copies as asked, and after a print the PDF.

#include "common/docedit/movement_rows.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/dialogs.h"

#include <array>
#include <string>

namespace ambbol {

class Program;

// The printer set-up button, after the shared four.
inline constexpr int righeImposta = 4;

class Ambbola : public amb::docedit::MovementRows
{
public:
    explicit Ambbola(Program& program);

    forms::CheckBox scarica{
        *this, "scarica", {10200, 6060, 4500, 300}, nullptr, "Scarica articoli da magazzino"};
    forms::CheckBox postael{
        *this, "postael", {10200, 6420, 4500, 300}, nullptr, "Invia documento via e-mail"};
    forms::ImageButton imposta{*this, "imposta", {2640, 8010, 1200, 375}, nullptr, "Imposta"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // 1 once the last copy's print file was written and closed.
    int stampaeseguita = 0;

protected:
    [[nodiscard]] bool impostazione() override;
    int ivacliente() const override { return cliente_.sostituzioneiva; }
    void aggiornatotali() override;
    void conferma() override;

private:
    // One copy, the print file taken by `turno`, kept by the caller until the PDF's end.
    void stampaddt(amb::report::TurnoStampa& turno);
    // The PDF offered and run, waited for.
    void generapdf();

    Program& program_;
    amb::records::RecCliente cliente_;
    std::array<std::string, 21> intestazione_{}; // lines 1 .. 20 of ambrelo.int
    amb::layouts::Layout tracciato_;
    amb::layouts::Grid griglia_;
};

} // namespace ambbol
