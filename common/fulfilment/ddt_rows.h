#pragma once
// The rows form of a DDT that issues goods (order fulfilment, quote acceptance, change of an
// issued DDT): the document line editor over the DDT's 200 lines with unit weights, the
// article lookup by code, list, barcode or description, the totals with the weight, the
// movement description, reference and date, and the commands 0 "Annulla", 1 "Conferma",
// 2 "Inserisci riga", 3 "Cancella riga", 4 "Imposta". The calling window writes the DDT's
// lines into the hidden grid `elenco` and shows the form; each activation turns the grid
// into the 200 lines. "Conferma" runs fulfilment::conferma with the printout `stampaddt`
// (one copy) and the PDF `generapdf` ("bll" + the DDT number).
//
// A program derives its form from RigheDdt and gives what it owns: the DDT header it keeps
// (`trasporto`, `testata`, `numeroDdt`, `scrivipeso`), the customers, the window it goes back
// to and what the confirmation applies besides the stock issue (`preparaconferma`).
//
//     class Amborca : public amb::fulfilment::RigheDdt { ... };
//     Amborca::Amborca(Program& p)
//         : RigheDdt(amb::fulfilment::ContestoRigheDdt::of(p), {"amborca", "...", "..."}) {}

#include "common/archives/code_tables.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/fulfilment/fulfilment.h"
#include "common/layouts/grid_file.h"
#include "common/records/customer.h"
#include "common/report/ddt_page.h"
#include "common/report/document_tables.h"
#include "common/report/pdf_output.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/vb/installation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace amb::fulfilment {

inline constexpr int righeDdt = 200;

// `comando` indexes.
inline constexpr int comandoAnnulla = 0;
inline constexpr int comandoConferma = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoImposta = 4;
inline constexpr int comandiRigheDdt = 5;

// Columns of the hidden grid: article record number, description (50), quantity, discount 1,
// discount 2, unit price, VAT code, and, when the caller hands them over, unit and unit
// weight, then the line's origin (RigaDoc::origine); numbers as plain text with a point, an
// empty cell reading 0.
inline constexpr int colonneConsegna = 10;
inline constexpr int colonnaOrigine = 9;

// The program around the form.
struct ContestoRigheDdt
{
    forms::Application& app;
    docedit::RowsWindowFiles files;
    vb::Archive<records::RecDescrizione>& prx;
    vb::Archive<records::RecCliente>& cli;
    vb::Archive<records::RecMovMag>& mag;
    vb::Archive<records::RecDdt>& bol;
    printing::Settings& settings;
    const vb::Installation& install;
    const int& codiceazienda;
    // The code tables, read afresh.
    std::function<const archives::CodeTables&()> tabelle;
    std::array<std::string, 84>& impostazionipdf;
    int& tipolayout;
    // Runs the PDF program and waits for it.
    const report::ProgramRun& runProgram;
    std::function<std::string(const std::string& name)> companyFile;
    // The time stamp of the last goods issue, the DDT's movement link.
    double& dataoraregistrazione;
    vb::Err& err;

    // The context of a program on the skeleton whose files() hold the document archives.
    template <class Program> static ContestoRigheDdt of(Program& p)
    {
        auto& f = p.files();
        return {p.app(),
                docedit::rowsWindowFiles(p),
                f.prx,
                f.cli,
                f.mag,
                f.bol,
                p.settings(),
                p.install(),
                p.codiceazienda,
                [&p]() -> const archives::CodeTables& {
                    p.caricatabelle();
                    return p.tabelle();
                },
                p.impostazionipdf,
                p.tipolayout,
                p.runProgram,
                [&p](const std::string& n) { return p.companyFile(n); },
                p.dataoraregistrazione,
                p.err()};
    }
};

// The places of the movement boxes of a fulfilment's rows form: the labels "Movimento",
// "Documento", "Data", the description and reference boxes, the date.
inline forms::Rect posizioneEtichetta(int i)
{
    static constexpr forms::Rect r[3] = {
        {120, 6060, 1200, 300}, {6120, 6060, 1080, 300}, {120, 6420, 1200, 300}};
    return r[i];
}
inline forms::Rect posizioneTestoMovimento(int i)
{
    return i == 0 ? forms::Rect{1380, 6060, 4620, 300} : forms::Rect{7260, 6060, 1560, 300};
}
inline constexpr forms::Rect posizioneDataMovimento{1380, 6420, 1500, 300};

// "Confermi l'annullamento del movimento di magazzino?": whether the user said Yes.
bool annullamovimento(forms::Application& app);
// Empties the 200 lines and the visible cells of a fulfilment's rows form and shows line 1.
void svuotarighe(docedit::LineEditor& righe);
// Empties the 200 rows and 9 columns of a hand-over grid.
void pulisciconsegna(forms::FlexGrid& elenco);
// Lines 1 to 200 of `righe` from the rows of a hand-over grid: the article's code (and,
// unless `umPesoDaConsegna` takes them from columns 7 and 8, its unit and weight), the
// description, quantity, discounts, price and VAT code (none on a line without price unless
// `ivaSenzaPrezzo`) and the origin. False when an article cannot be read (the failure is in the
// archive's Err): the caller says it and does not open the document.
[[nodiscard]] bool leggiconsegna(const forms::FlexGrid& elenco,
                                 vb::Archive<records::RecArticolo>& art,
                                 std::vector<docedit::RigaDoc>& righe, bool umPesoDaConsegna,
                                 bool ivaSenzaPrezzo);

// What differs from program to program.
struct ImpostaRigheDdt
{
    std::string name;
    std::string caption;
    std::string titolo; // title of the DDT question
    // Whether the unit and the unit weight come from grid columns 7 and 8 (else from the
    // article of the line).
    bool umPesoDaConsegna = false;
    // Whether a line without price keeps the VAT code of its grid row (a stored DDT's lines);
    // else such a line has none.
    bool ivaSenzaPrezzo = false;
};

class RigheDdt : public docedit::RowsWindow
{
public:
    RigheDdt(ContestoRigheDdt context, ImpostaRigheDdt setup);
    ~RigheDdt() override = default;

    // The DDT's lines as the caller hands them over, one grid row a line.
    forms::FlexGrid elenco{*this, "elenco", {120, 7680, 600, 300}};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 3, posizioneEtichetta};
    // 0 movement description, 1 document reference.
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 2, posizioneTestoMovimento};
    // The movement date.
    forms::DatePicker text{*this, "text", posizioneDataMovimento};
    forms::CheckBox scarica{
        *this, "scarica", {3060, 6420, 4500, 300}, nullptr, "Scarica articoli da magazzino"};
    forms::CheckBox postael{
        *this, "postael", {10200, 6420, 4500, 300}, nullptr, "Invia documento via e-mail"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiRigheDdt, [](int i) {
            static constexpr int left[comandiRigheDdt] = {13500, 12240, 120, 1380, 2640};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    void comando_Click(int index);
    // calcolatotali: the totals by VAT code, the three total labels and, when the general
    // record asks for it, the DDT's weight.
    void calcolatotali();
    // Empties every cell of the hidden grid.
    void svuotaelenco();

    // 1 once a printout has written the print file.
    int stampato = 0;
    const amb::docedit::TotaliRighe& totaliiva() const { return totaliiva_; }
    const amb::records::RecCliente& bufcliente() const { return bufcliente_; }

protected:
    // The DDT header the program keeps: what the registration writes, what the printout
    // shows with the company heading lines (rows left empty), the DDT number as typed, and the
    // weight box.
    virtual DatiTrasporto trasporto() const = 0;
    virtual report::DatiDdt testata(const std::array<std::string, 21>& intestazione) const = 0;
    virtual std::string numeroDdt() const = 0;
    virtual void scrivipeso(const std::string& peso) = 0;
    // The customer of the lines (prices, discounts, e-mail) and of the movements.
    virtual long clienteRighe() const = 0;
    virtual int16_t clienteMovimenti() const { return static_cast<int16_t>(clienteRighe()); }
    // Shows the window the form goes back to (after a cancel, a confirmation, the close box).
    virtual void torna() = 0;
    // The price option of the lines: by default the customer's price choice.
    virtual void impostaprezzo();
    // Adds to the confirmation what the program writes with the stock issue; false when what
    // it reads for that cannot be read (said): nothing is confirmed.
    virtual bool preparaconferma(Conferma&) { return true; }
    // After a confirmation that wrote.
    virtual void confermato() {}

    // One copy of the DDT (stampato 1 only when the print file was written whole), the print
    // file taken by `turno`, which the caller keeps until the PDF's end.
    void stampaddt(report::TurnoStampa& turno);
    // The DDT's PDF: its mail text, "bll" + the DDT number, the DDT entry's background.
    void generapdf();

    ContestoRigheDdt context_;
    amb::records::RecCliente bufcliente_;

private:
    void Form_Load();
    void Form_Activate();
    // Lines 1 to 200 from the rows of the hidden grid.
    [[nodiscard]] bool righedaelenco();
    void annulla();
    void conferma();

    void aggiornatotali() override { calcolatotali(); }
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const amb::records::RecArticolo& articolo) override;
    void prendi(long numero, const std::optional<std::string>& codice);

    ImpostaRigheDdt setup_;
    report::TabelleDocumento tabelle_;
    amb::layouts::Grid griglia_;
    amb::docedit::AliquoteRighe aliquote_;
    amb::docedit::TotaliRighe totaliiva_;
};

// One copy of a DDT, asked with "Iniziare la stampa?": declined, printed (the print file written
// whole) or failed (said in a message, no PDF to follow). The print file is taken by `turno`
// after the question; another program's print file is said and fails the copy, nothing printed.
enum class CopiaDdt { Rifiutata, Stampata, Fallita };
CopiaDdt stampacopiaddt(forms::Application& app, const vb::Installation& install,
                        report::TurnoStampa& turno, const printing::Settings& settings,
                        const report::DatiDdt& d, const layouts::Layout& tracciato,
                        layouts::Grid& griglia);

// The DDT's PDF offered and handed to the PDF program, run by `run` and waited for, and where it
// was written said: the one route of every DDT printed (a fulfilment, a goods issue, a deposit,
// a DDT saved again from its register). Its mail text, the folder of the DDT entry of the
// company's PDF settings read now, "bll" and the value of the DDT number typed (no path from
// the box), the entry's background; the customer's `email` when `postael`.
void generapdfddt(forms::Application& app, const vb::Installation& install,
                  const report::ProgramRun& run, int codiceazienda, const std::string& numero,
                  bool postael, const std::string& email);

} // namespace amb::fulfilment
