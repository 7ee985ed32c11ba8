/*
 * Shows and prints the takings register of one month, a row per day and a column per chosen VAT or
 * exemption code. On activation the window reads its tables and column choice, lays out the grid
 * and selects the first month, whose Click fills the rows. Printing builds its own headings and
 * widths from the same column choice, then leaves the rest to `ReportWindow`, which gets them
 * through `printSpec`. Codes are numbered 1 to 16 throughout: 1 to 8 are VAT rates, 9 to 16 the
 * exemptions 1 to 8.
 */
#include "tax/ambiva/ambivac.h"

#include "common/archives/code_tables.h"
#include "common/archives/vat_register_settings.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambiva/ambiva.h"
#include "common/vat/heading_lines.h"
#include "tax/ambiva/ambivaz.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/takings_register.h"

namespace ambiva {

namespace {

const char* const mesi[12] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                              "Maggio",    "Giugno",   "Luglio",   "Agosto",
                              "Settembre", "Ottobre",  "Novembre", "Dicembre"};

// Room for the fullest layout: the day, 16 codes, the total and the note.
constexpr int colonneGriglia = 19;
constexpr int larghezzaNota = 2400;

} // namespace

Ambivac::Ambivac(Program& program)
    : ReportWindow(program.reportContext(), "ambivac", "Registro corrispettivi"),
      program_(program)
{
    bottone[bottoneCorrispettiviColonne].setCaption("Colonne");
    Label1.setTransparent(true);
    // Only the day column is known at load; the others depend on the column choice and are laid
    // out in `Form_Activate`.
    Load = [this] {
        static const std::array<amb::report::GridColumn, 1> giorno{{{"Giorno", 600}}};
        loadFrame(giorno);
    };
    Activate = [this] { Form_Activate(); };
    showOnClose(program.ambiva());
    Combo1.Click = [this] { caricaregistro(); };
    numera.Click = [this] { numera_Click(); };
    // Button 4 opens the column window in place of a computation.
    auto frame = bottone.Click;
    // The base window's handler is copied before it is replaced, so the other buttons go on
    // working as it set them.
    bottone.Click = [this, frame](int i) {
        if (i != bottoneCorrispettiviColonne) {
            frame(i);
            return;
        }
        hide();
        program_.ambivaz().show();
    };
}

// Runs at each activation, so a column choice changed in the window behind "Colonne" is picked up
// on return. A file that can't be read is reported, and the loading goes on with what is there.
void Ambivac::leggeparametri()
{
    amb::archives::CodeTables& t = program_.tabelle();
    const std::string tab = program_.companyFile("ambrelo.tab");
    if (t.leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    for (int k = 1; k <= 16; ++k) {
        const auto v = t.vatCodeIssued(k);
        aliquotevendite_[static_cast<size_t>(k)] = {v.iva, v.ra, v.ci, v.cp};
        const auto e = t.exemptionIssued(k);
        esenzionivendite_[static_cast<size_t>(k)] = {e.articolo, t.cell(3, k, 1)};
    }
    leggiIntestazioneIva(app(), settings(), program_.companyFile("ambrelo.itv"));
    vb::Err err;
    // The columns: the file's first sixteen lines, the defaults when it has fewer.
    amb::archives::ColonneCorrispettivi itc;
    const std::string itcPath = program_.companyFile("ambrelo.itc");
    if (!itc.leggi(err, itcPath))
        forms::showFileError(app(), err, itcPath);
    if (itc.lette < amb::archives::ColonneCorrispettivi::colonne)
        itc = amb::archives::ColonneCorrispettivi::predefinite(t);
    colonne_ = itc.stampa;
    // The handler is taken off while the list is refilled, so that no register is computed before
    // the columns are laid out, and put back for the selection that ends `Form_Activate`.
    Combo1.Click = nullptr;
    Combo1.clear();
    for (const char* m : mesi)
        Combo1.addItem(m);
    Combo1.Click = [this] { caricaregistro(); };
    settings().config[7] = amb::report::reportPdfFolder(program_.install(), program_.company,
                                                        &settings().config[8],
                                                        &settings().config[9]);
}

// With `stampa` the code goes in front: column 3 at rate 10 reads "Iva 10 %" in the grid and "3)
// Iva 10 %" in print, and column 10 starts with "E2) ".
std::string Ambivac::intestazione(int j, bool stampa) const
{
    const std::string testo =
        j <= 8 ? "Iva " + vb::trim(aliquotevendite_[static_cast<size_t>(j)][0]) + " %"
               : vb::trim(esenzionivendite_[static_cast<size_t>(j - 8)][0]);
    if (!stampa)
        return testo;
    return (j <= 8 ? std::to_string(j) : "E" + std::to_string(j - 8)) + ") " + testo;
}

// Lays the grid out afresh each time, since the number of columns may differ from the last
// activation. The month goes back to January as well.
void Ambivac::Form_Activate()
{
    leggeparametri();
    elenco.setCols(colonneGriglia);
    for (int c = 0; c < colonneGriglia; ++c) {
        elenco.setTextMatrix(0, c, "");
        // Columns hidden by an earlier layout with fewer codes must show again.
        elenco.setColHidden(c, false);
    }
    // `w` adds up the widths already given away. The code columns and the total share the rest:
    // with a grid 13340 wide and 4 codes, (13340 - 940 - 2400) / 5 gives 2000 each.
    int w = 340 + 600;
    elenco.setTextMatrix(0, 0, "Giorno");
    elenco.setColWidth(0, 600);
    elenco.setColAlignment(0, forms::Alignment::Left);
    int n = 0;
    for (int j = 1; j <= 16; ++j)
        n += colonne_[static_cast<size_t>(j)] ? 1 : 0;
    // The note keeps a width of its own inside the grid, so that it shows beside the totals.
    w += larghezzaNota;
    const int W = (elenco.width() - w) / (1 + n);
    int c = 0;
    for (int j = 1; j <= 16; ++j) {
        if (!colonne_[static_cast<size_t>(j)])
            continue;
        ++c;
        elenco.setTextMatrix(0, c, intestazione(j, false));
        elenco.setColWidth(c, W);
        elenco.setColAlignment(c, forms::Alignment::Right);
        w += W;
    }
    elenco.setTextMatrix(0, c + 1, "Totale");
    // The total takes all that is left, including what the division above rounded off.
    elenco.setColWidth(c + 1, elenco.width() - w);
    elenco.setColAlignment(c + 1, forms::Alignment::Right);
    // The note column, headed as the printout heads it; the columns after it stay unused.
    elenco.setTextMatrix(0, c + 2, "Note");
    elenco.setColWidth(c + 2, larghezzaNota);
    elenco.setColAlignment(c + 2, forms::Alignment::Left);
    for (int k = c + 3; k < colonneGriglia; ++k)
        elenco.setColHidden(k, true);
    // The list's first month computes through its Click.
    Combo1.setListIndex(0);
}

// Reads the chosen month whole before writing any row. A failed read closes the fill with no rows
// and then shows the error.
void Ambivac::caricaregistro()
{
    const amb::printing::Settings& s = settings();
    const int anno = vb::today(program_.install()).year();
    // Without a selection the list index is -1, which counts as January.
    const int mese = std::max(0, Combo1.listIndex()) + 1;
    totali_.fill(0);
    std::vector<GiornoCorrispettivi> giorni;
    vb::Err err;
    beginFill(35);
    if (!leggiCorrispettivi(err, program_.install(), program_.company, anno, mese, giorni)) {
        endFill(0);
        forms::showFileError(app(), err);
        return;
    }
    int ultima = 0;
    for (size_t d = 1; d <= giorni.size(); ++d) {
        const GiornoCorrispettivi& g = giorni[d - 1];
        const int r = nextRow();
        elenco.setTextMatrix(r, 0, vb::str(static_cast<double>(d)));
        int c = 0;
        double t = 0;
        for (size_t j = 1; j <= 16; ++j) {
            // Hidden codes get no cell and stay out of the day's total: with 100 and 50 in shown
            // columns and 30 in a hidden one, the row totals 150. `totali_` gathers the 30 under
            // its code, but the total row doesn't show it.
            if (colonne_[j]) {
                ++c;
                elenco.setTextMatrix(r, c, amb::printing::formimporto(s, g.importo[j]));
                t += g.importo[j];
            }
            totali_[j] += g.importo[j];
        }
        elenco.setTextMatrix(r, c + 1, amb::printing::formimporto(s, t));
        elenco.setTextMatrix(r, c + 2, g.nota);
        // Slot 0, which no code uses, holds the grand total of the shown columns.
        totali_[0] += t;
        ultima = c;
    }
    nextRow(); // the empty row
    const int r = nextRow();
    elenco.setTextMatrix(r, 0, "Totale");
    int c = 0;
    for (size_t j = 1; j <= 16; ++j)
        if (colonne_[j])
            elenco.setTextMatrix(r, ++c, amb::printing::formimporto(s, totali_[j]));
    elenco.setTextMatrix(r, ultima + 1, amb::printing::formimporto(s, totali_[0]));
    endFill(0);
}

// Ticking proposes page 1 unless a number is already typed; unticking empties the box.
void Ambivac::numera_Click()
{
    if (numera.value() == 1) {
        if (vb::val(Text.text()) == 0)
            Text.setText("1");
    } else {
        Text.setText("");
    }
}

// Prepares what `printSpec` hands over, so it must finish before the base class is called on the
// last line.
void Ambivac::stampa(int modo)
{
    titoli_.clear();
    colonneStampa_.clear();
    int n = 0;
    for (size_t j = 1; j <= 16; ++j)
        n += colonne_[j] ? 1 : 0;
    // The codes share 95 evenly, rounded down: 4 codes get 23 each. No code at all gives 0 instead
    // of a division by zero.
    const int larghezza = n == 0 ? 0 : 95 / n;
    titoli_.reserve(19);
    titoli_.push_back("Giorno");
    for (int j = 1; j <= 16; ++j)
        if (colonne_[static_cast<size_t>(j)])
            titoli_.push_back(intestazione(j, true));
    titoli_.push_back("Totale");
    titoli_.push_back("Note");
    // The columns point into the strings of `titoli_`, so this loop starts only when the last
    // heading is in; `titoli_` must not change until the printing is done.
    for (size_t i = 0; i < titoli_.size(); ++i) {
        const bool ultima = i + 1 == titoli_.size();
        // The code columns keep their headings inside their rules, each told apart by its code.
        const bool codice = i > 0 && i + 2 < titoli_.size();
        colonneStampa_.push_back({titoli_[i].c_str(),
                                  i == 0   ? 8
                                  : ultima ? 25
                                           : larghezza,
                                  i == 0 || ultima ? 0 : 1, codice});
    }
    // Emptied first, so that a page number from an earlier print doesn't linger after `numera` is
    // unticked.
    paginaTesto_.clear();
    if (numera.value() == 1) {
        double p = vb::val(Text.text());
        // Empty, zero or negative input prints as page 1, and the box is corrected to match.
        if (p < 1) {
            p = 1;
            Text.setText("1");
        }
        paginaTesto_ = " - pagina " + vb::trim(vb::str(p));
    }
    ReportWindow::stampa(modo);
}

// Names the month by the same rule as `caricaregistro`, so the title agrees with the rows:
// "Registro dei corrispettivi Marzo 2014 - pagina 5".
Ambivac::PrintSpec Ambivac::printSpec() const
{
    const int mese = std::max(0, Combo1.listIndex());
    const std::string periodo = std::string(mesi[mese]) + " " +
                                vb::zeroPad(vb::today(program_.install()).year(), 4);
    return {colonneStampa_, "Registro dei corrispettivi " + periodo + paginaTesto_,
            "Stampa registro corrispettivi", "registrocorrispettivi.pdf"};
}

} // namespace ambiva
