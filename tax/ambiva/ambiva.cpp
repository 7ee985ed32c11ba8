/*
 * Runs the program's main window, from start-up to the opening of the other windows. Loading
 * checks the launch, reads settings and tables, opens the archives and then computes the VAT grid,
 * once, for the company in use. Ticking `prec` opens the archives again together with those of the
 * company chosen in `Combo1`, but the grid is not computed anew. The handlers of these two
 * controls set each other off, and `guardia_` keeps `prec_Click` from running inside itself.
 */
#include "tax/ambiva/ambiva.h"

#include "common/ambivai/ambivai.h"
#include "common/archives/code_tables.h"
#include "common/archives/companies.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/program/companies_box.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambiva/ambivac.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/ambivav.h"
#include "tax/ambiva/ambivax.h"
#include "tax/ambiva/program.h"

namespace ambiva {

using forms::MsgIcon;
using forms::MsgStyle;

namespace {

const char* const mesi[12] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                              "Maggio",    "Giugno",   "Luglio",   "Agosto",
                              "Settembre", "Ottobre",  "Novembre", "Dicembre"};

} // namespace

Ambiva::Ambiva(Program& program)
    : forms::Form(program.app(), "ambiva", {0, 0, 14910, 8520}, "Gestione conteggi iva"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(forms::rgb(58, 112, 177));
    // The order is that of the `bottone` indexes in the header, which `bottone_Click` switches on;
    // a caption moved here alone would open another window than it names.
    static const char* const captions[8] = {"Fine lavoro",   "Iva vendite",  "Iva acquisti",
                                            "Corrispettivi", "Liquidazione", "Riepilogo iva",
                                            "Quadro VT",     "Impostazioni"};
    for (int i = 0; i < 8; ++i) {
        bottone[i].setCaption(captions[i]);
        forms::pressedLook(bottone[i], 8010, 8030);
    }
    xx_versione.setCaption("Dez. U.15.1");
    Label1.setAlignment(forms::Alignment::Center);
    Label1.setForeColor(forms::rgb(255, 255, 192));
    Label1.setTransparent(true);
    Label1.setCaption("Il prospetto evidenzia conteggi iva calcolati sul mese di registrazione del "
                      "documento. In caso di gestione di documenti con iva ad esigibilità "
                      "differita fare riferimento ai conteggi proposti dalla funzione "
                      "\"liquidazione iva\"");
    prec.setCaption("Analizza anche le fatture dell'azienda (o anno precedente)");
    // The window's own blue behind the light text: the lighter blue reads at only 3.0:1.
    prec.setBackColor(forms::rgb(58, 112, 177));
    prec.setForeColor(forms::rgb(255, 255, 192));
    Combo1.setFontName("Small Fonts");
    Combo1.setFontSize(6.75);
    Combo1.setFontBold(true);

    Load = [this] { Form_Load(); };
    // The close box ends the program by the same call as "Fine lavoro".
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    prec.Click = [this] { prec_Click(); };
    Combo1.Click = [this] { Combo1_Click(); };
}

void Ambiva::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // A refused launch or unreadable settings leave the window without a grid or company list, and
    // `guardia_` still at 1, so `prec` does nothing.
    const auto start = program_.checkLaunch();
    if (!start)
        return;
    program_.modo = start->mode;
    if (!program_.loadSettings())
        return;
    program_.caricatabelle();
    program_.apriarchiviiva(std::nullopt);
    impostaelenco();
    calcolaperiodi();
    // From here on a click on `prec` counts. Filling the company list afterwards opens nothing,
    // since `Combo1_Click` returns while `prec` is unticked.
    guardia_ = 0;
    caricaaziende();
}

void Ambiva::impostaelenco()
{
    static const char* const headings[6] = {"Periodo",  "Vendite",    "Corrispettivi",
                                            "Acquisti", "Detraibile", "Non detraibile"};
    static constexpr int widths[6] = {6895, 1200, 1200, 1200, 1200, 1200};
    elenco.setRows(28);
    elenco.setFixedCols(0);
    elenco.setCols(8);
    int w = 340;
    for (int c = 0; c < 6; ++c) {
        elenco.setTextMatrix(0, c, headings[c]);
        elenco.setColWidth(c, widths[c]);
        elenco.setColAlignment(c, c == 0 ? forms::Alignment::Left : forms::Alignment::Right);
        w += elenco.colWidth(c);
    }
    elenco.setTextMatrix(0, 6, "Differenza");
    // "Differenza" takes what the others leave: 340 + 6895 + 5 × 1200 is 13235, so 1240 of the
    // grid's 14475 remain.
    elenco.setColWidth(6, elenco.width() - w);
    elenco.setColAlignment(6, forms::Alignment::Right);
    // The eighth column is never written: it takes no room.
    elenco.setColHidden(7, true);
}

// Months stand in rows 1 to 12, the year in 14 and the quarters in 16 to 19; rows 13 and 15 stay
// blank as separators.
void Ambiva::righeprospetto()
{
    for (int m = 1; m <= 12; ++m)
        elenco.setTextMatrix(m, 0, mesi[m - 1]);
    elenco.setTextMatrix(rigaTotale, 0, "Totale");
    for (int q = 1; q <= 4; ++q)
        elenco.setTextMatrix(rigaTrimestre + q - 1, 0, std::to_string(q) + "' trimestre");
}

// Column 0 is not blanked, as its labels are written again at the end. The range reaches past row
// 19, the last one filled.
void Ambiva::pulisciprospetto()
{
    for (int r = 1; r <= 26; ++r)
        for (int c = 1; c <= 6; ++c)
            elenco.setTextMatrix(r, c, "");
    righeprospetto();
}

// Month rows show the deductible VAT as computed; the year and quarter rows pass
// `detraibileDaColonne` and take it from the two columns beside it, so that the row adds up as
// shown: purchases 220 and non-deductible 20 give 200.
void Ambiva::scriviriga(int riga, const CellePeriodo& c, bool detraibileDaColonne)
{
    const amb::printing::Settings& s = program_.settings();
    auto put = [&](int col, double v) {
        elenco.setTextMatrix(riga, col, amb::printing::formimporto(s, v));
    };
    put(1, c.vendite);
    put(2, c.corrispettivi);
    put(3, c.acquisti);
    put(4, detraibileDaColonne ? c.acquisti - c.nondetraibile : c.detraibile);
    put(5, c.nondetraibile);
    put(6, c.differenza());
}

// Clears the grid before reading anything, so that a failure leaves the labels alone and no
// amounts from before. Both ways out set the mouse pointer back.
void Ambiva::calcolaperiodi()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    pulisciprospetto();
    const int anno = vb::today(program_.install()).year();
    amb::archives::CodeTables& t = program_.tabelle();
    PerCodice aliquote{};
    PerCodice detraibilita{};
    // Codes run from 1 to 16 and index the tables directly; slot 0 stays 0. Issued codes give the
    // rate, received codes the deductible share.
    for (int k = 1; k <= 16; ++k) {
        aliquote[static_cast<size_t>(k)] = vb::val(t.vatCodeIssued(k).iva);
        detraibilita[static_cast<size_t>(k)] = vb::val(t.vatCodeReceived(k).detr);
    }
    // The year's takings files are made when missing, for the takings program and the other
    // windows.
    vb::Err fatto;
    // This failure has an `Err` of its own: it is shown, but doesn't stop the computation, which
    // looks only at `err`.
    if (!amb::archives::ensureTakingsYear(fatto, program_.install(), program_.company, anno))
        forms::showFileError(app(), fatto);
    vb::Err err;
    amb::archives::TakingsFile cor(err);
    const std::string nome =
        *amb::archives::takingsFileName(vb::zeroPad(anno, 4), amb::archives::TakingsKind::ConIva);
    // Only a missing file is forgiven, and the computation then gets an unopened `cor`. Any other
    // error stays in `err` and skips the computation.
    if (!cor.open(program_.companyFile(nome), vb::Access::Read))
        vb::clearIfMissing(err); // a year that could not be made (and was told) adds no takings
    // The namespace is spelled out because the member function of the same name hides the free one
    // that does the work.
    if (!err)
        griglia_ = ambiva::calcolaperiodi(err, program_.settings(), program_.files().corrente, &cor,
                                          anno, aliquote, detraibilita);
    cor.close();
    // Catches both a failed opening and an error met during the computation, which may have left
    // `griglia_` partly filled; it is emptied so that `griglia()` agrees with the blank grid.
    if (err) {
        // A grid over what could not be read shows nothing.
        griglia_ = Griglia{};
        forms::showFileError(app(), err);
        app().setMousePointer(forms::MousePointer::Default);
        return;
    }
    for (int m = 1; m <= 12; ++m)
        scriviriga(m, griglia_.mese[static_cast<size_t>(m)], false);
    scriviriga(rigaTotale, griglia_.anno(), true);
    for (int q = 1; q <= 4; ++q)
        scriviriga(rigaTrimestre + q - 1, griglia_.trimestre(q), true);
    if (program_.settings().generale.duecolori == "1")
        amb::docedit::coloragriglia(elenco, program_.settings().generale);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambiva::caricaaziende()
{
    amb::program::caricaaziende(Combo1, program_.install(),
                                program_.settings().generale.aziendaprec, program_.company);
}

// Ticking checks the chosen company and opens its archives beside the current ones; unticking
// opens the current ones alone. `secondaAzienda` keeps the last accepted company even after an
// untick.
void Ambiva::prec_Click()
{
    if (guardia_ == 1)
        return;
    guardia_ = 1;
    if (prec.value() == 1) {
        // The company number is the first three characters of the list entry: "012 ..." gives 12.
        const int seconda = static_cast<int>(vb::val(vb::left(Combo1.text(), 3)));
        if (!amb::program::aziendaDiversa(app(), seconda, program_.company)) {
            // Unticking raises Click again. With `guardia_` at 1 that call returns at once, and
            // the archives stay as they were.
            prec.setValue(0);
        } else {
            secondaAzienda = seconda;
            program_.apriarchiviiva(seconda);
        }
    } else {
        program_.apriarchiviiva(std::nullopt);
    }
    guardia_ = 0;
}

void Ambiva::Combo1_Click()
{
    if (prec.value() != 1)
        return;
    // Each change of value runs `prec_Click`: the first drops the former second company, the
    // second checks and opens the new one. If the new one is refused, the box ends up unticked.
    prec.setValue(0);
    prec.setValue(1);
}

void Ambiva::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneLiquidazione:
        hide();
        program_.ambival().mostra();
        break;
    case bottoneIvaVendite:
    case bottoneIvaAcquisti:
        // Sales and purchases share one window, so the register type has to be set before it is
        // shown.
        program_.tiporegistro =
            index == bottoneIvaVendite ? TipoRegistro::Vendite : TipoRegistro::Acquisti;
        hide();
        program_.ambivax().show();
        break;
    case bottoneCorrispettivi:
        hide();
        program_.ambivac().show();
        break;
    case bottoneImpostazioni:
        hide();
        program_.ambivai().show();
        break;
    case bottoneRiepilogo:
        hide();
        program_.ambivar().show();
        break;
    case bottoneQuadroVT:
        hide();
        program_.ambivav().show();
        break;
    default:
        amb::program::nonDisponibile(app());
        break;
    }
}

} // namespace ambiva
