/*
 * Sums two companies' archives month by month and shows the result as a grid, a chart or a
 * printout. A computation goes from the ticked filters through the archive sums into `serie`, and
 * from there into the grid's text; the chart and the printout read that text back, so they depend
 * on the grid having been filled first. Loading fills the filter lists and opens the working
 * company's archives before the first computation. Later computations start from the update button
 * or from a change of the comparison, not from editing a filter. The comparison archives are
 * opened and closed as the tick box and the company list change.
 */
#include "kits/kitstat/statistica.h"

#include "common/archives/code_tables.h"
#include "common/archives/companies.h"
#include "common/archives/regions.h"
#include "common/printing/number_format.h"
#include "common/program/companies_box.h"
#include "common/report/pdf_output.h"
#include "kits/kitstat/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::kitstat {

namespace {

constexpr const char* mesi[12] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                  "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                  "Settembre", "Ottobre",  "Novembre", "Dicembre"};
constexpr forms::Color coloreMese = forms::rgb(255, 255, 192);
constexpr forms::Color coloreConfronto = forms::rgb(255, 224, 192);
// Row 0 holds the headings and rows 1 to 12 the months, so 14 leaves row 13 empty above the
// totals. Of the 26 rows, 15 to 25 stay blank and only fill the grid's height.
constexpr int rigaTotali = 14;
constexpr int righeGriglia = 26;

// The order must follow the `Bottone` enum, because captions are assigned by index.
const char* const etichetteBottoni[9] = {"Fine lavoro", "Crea PDF",       "Stampa",
                                         "Imposta",     "Aggiorna lista", "Grafico",
                                         "Testo",       "Lineare",        "Barre"};

std::string prefisso(const forms::TextBox& box)
{
    return vb::ucase(vb::trim(box.text()));
}

} // namespace

// The controls' default initializers in the header read `v_` (captions, the frame's left edge), so
// `v_` has to stay declared ahead of them. The body fits one layout to the variant by hiding the
// controls it doesn't use.
Statistica::Statistica(Program& program, const Variante& variante)
    : forms::Form(program.app(), variante.programma, {0, 0, 14910, 8520}, variante.titolo),
      program_(program), v_(variante)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    griglia.setBorderColor(forms::colorWhite);
    xx_versione.setAlignment(forms::Alignment::Right);
    xx_versione.setForeColor(forms::colorWhite);
    xx_versione.setTransparent(true);
    for (int i = 0; i < 9; ++i)
        bottone[i].setCaption(etichetteBottoni[i]);
    forms::pressedLook(bottone, 8010, 8030);
    // The chart view's buttons start hidden. `graficoVisibile` reads the visibility of
    // `bottoneTesto`, so this also sets the initial state to the grid view.
    for (int i = 6; i <= 8; ++i)
        bottone[i].setVisible(false);
    auto etichetta = [](forms::Label& l, forms::Alignment a) {
        l.setAlignment(a);
        l.setForeColor(forms::colorWhite);
        l.setFont({"Small Fonts", 6.75});
        l.setTransparent(true);
        l.setVisible(false);
    };
    for (int i = 0; i < 10; ++i)
        etichetta(lab_v[i], forms::Alignment::Right);
    for (int i = 0; i < 12; ++i)
        etichetta(lab_o[i], forms::Alignment::Center);
    griglia.setVisible(false);
    for (forms::CheckBox* c : {&prec, &nomi, &rica, &arti, &age, &regio}) {
        // The window's blue behind the light text: the lighter blue reads at only 3.0:1.
        c->setBackColor(0x00B1703A);
        c->setForeColor(0x00C0FFFF);
    }
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo3})
        c->setFont({"Small Fonts", 6.75, true});
    // The item filter (`rica`, `Combo2`) and the article filter (`arti`, `Text3`) occupy the same
    // place on the form, so exactly one pair is shown.
    const bool fatture = v_.tipo != Tipo::Magazzino;
    rica.setVisible(fatture);
    Combo2.setVisible(fatture);
    arti.setVisible(!fatture);
    Text3.setVisible(!fatture);
    // A null caption means that the variant has no such filter.
    age.setVisible(v_.age != nullptr);
    Text2.setVisible(v_.age != nullptr);
    regio.setVisible(v_.regioni);
    Combo3.setVisible(v_.regioni);

    Load = [this] { Form_Load(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    prec.Click = [this] { prec_Click(); };
    Combo1.Click = [this] { Combo1_Click(); };
    // Closing the window takes the same path as the close button: both sets of archives are closed
    // before the program ends.
    QueryUnload = [this](bool&, forms::UnloadMode) {
        program_.corrente.close();
        program_.confronto.close();
        program_.endProgram();
    };
}

void Statistica::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // When the start is refused, nothing is loaded, opened or shown.
    if (!program_.avvia())
        return;
    caricafiltri();
    const std::string failed =
        program_.corrente.open(program_.install(), program_.company, v_.tipo);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
    elenco.move(240, 420, elenco.width(), elenco.height());
    inelaborazione = 0;
    program::caricaaziende(Combo1, program_.install(), program_.settings().generale.aziendaprec,
                           program_.company);
    // The list stays empty in the warehouse variant, where `caricafiltri` doesn't fill it, so
    // there may be no first item to select.
    if (Combo2.listCount() > 0)
        Combo2.setListIndex(0);
    if (Combo3.listCount() > 0)
        Combo3.setListIndex(0);
    Text1.setText("");
    Text2.setText("");
    Text3.setText("");
    intestazione();
    show();
    elabora();
}

// Fills the lists whose positions `elabora` later turns into filter values, so the order of the
// items matters as much as their text.
void Statistica::caricafiltri()
{
    if (v_.tipo != Tipo::Magazzino) {
        program_.caricatabelle();
        const archives::CodeTables& t = program_.tabelle();
        Combo2.clear();
        for (int k = 1; k <= 100; ++k) {
            if (v_.tipo == Tipo::Clienti) {
                Combo2.addItem(t.revenueType(k));
            } else {
                const std::string d = t.costType(k).descrizione;
                // A code without a description still takes an entry, which keeps position and code
                // in step: item 0 is code 1, item 99 is code 100.
                Combo2.addItem(d.empty() ? " " : d);
            }
        }
    }
    // The position in this list goes into the filter unchanged, without the 1 added for `Combo2`.
    if (v_.regioni) {
        Combo3.clear();
        for (const std::string& r : archives::regions())
            Combo3.addItem(r);
    }
    // Kept in the settings for `stampastatistica`, which passes this folder to the PDF program.
    program_.settings().config[7] = report::reportPdfFolder(program_.install(), program_.company);
}

void Statistica::intestazione()
{
    const int cols = static_cast<int>(v_.colonne.size());
    elenco.setCols(cols);
    elenco.setRows(2);
    elenco.setFixedCols(0);
    int used = 340;
    for (int c = 0; c < cols; ++c) {
        const ColonnaGriglia& col = v_.colonne[static_cast<size_t>(c)];
        elenco.setTextMatrix(0, c, col.titolo);
        // A width of 0 means the rest of the grid. With a grid of 14475 and earlier columns adding
        // up to 2000, the column gets 14475 - 340 - 2000 = 12135. Columns to its right are not
        // counted, so such a column belongs at the end.
        const int w = col.larghezza == 0 ? elenco.width() - used : col.larghezza;
        elenco.setColWidth(c, w);
        elenco.setColAlignment(c, c == 0 ? forms::Alignment::Left : forms::Alignment::Right);
        used += w;
    }
}

void Statistica::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.corrente.close();
        program_.confronto.close();
        program_.endProgram();
        break;
    case bottonePdf:
        stampastatistica(1);
        break;
    case bottoneStampa:
        stampastatistica(0);
        break;
    case bottoneImposta:
        CMDialog1.showPrinter();
        break;
    case bottoneAggiorna:
        elabora();
        break;
    case bottoneGrafico:
        // The view is switched and pending events are handled before the drawing. Opening the
        // chart goes back to lines, even if bars were shown last.
        vistagrafico(true);
        app().doEvents();
        modografico = 1;
        visgrafica();
        break;
    case bottoneTesto:
        vistagrafico(false);
        break;
    case bottoneLineare:
        modografico = 1;
        visgrafica();
        break;
    case bottoneBarre:
        modografico = 2;
        visgrafica();
        break;
    default:
        break;
    }
}

// Swaps the two sets of controls. The close and update buttons are in neither list and remain
// available in both views. The hidden grid keeps its text, which the chart needs.
void Statistica::vistagrafico(bool grafico)
{
    for (int i : {bottonePdf, bottoneStampa, bottoneImposta, bottoneGrafico})
        bottone[i].setVisible(!grafico);
    for (int i : {bottoneTesto, bottoneLineare, bottoneBarre})
        bottone[i].setVisible(grafico);
    elenco.setVisible(!grafico);
    griglia.setVisible(grafico);
    for (int i = 0; i < 10; ++i)
        lab_v[i].setVisible(grafico);
    for (int i = 0; i < 12; ++i)
        lab_o[i].setVisible(grafico);
    if (!grafico)
        clearDrawing();
}

bool Statistica::apriconfronto()
{
    // The previous comparison is closed first, so a refusal below can't leave another company's
    // archives open under the new number.
    program_.confronto.close();
    const std::string codice = archives::companyCode(aziendaconfronto);
    // The range is tested before `disponibili`, which is therefore not asked about a number
    // outside the list.
    if (aziendaconfronto < 0 || aziendaconfronto >= archives::CompaniesList::companies ||
        !StatArchives::disponibili(program_.install(), aziendaconfronto, v_.tipo)) {
        app().msgBox("Archivi dell'azienda " + codice + " non disponibili",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return false;
    }
    const std::string failed =
        program_.confronto.open(program_.install(), aziendaconfronto, v_.tipo);
    if (!failed.empty()) {
        forms::showFileError(app(), program_.err(), failed);
        // Drops whatever was opened before the failure, so that the comparison is either fully
        // open or closed.
        program_.confronto.close();
        return false;
    }
    return true;
}

void Statistica::prec_Click()
{
    if (inelaborazione == 1)
        return;
    inelaborazione = 1;
    if (prec.value() == 1) {
        // The company number is read from the first three characters of the entry: one starting
        // with "012" gives 12.
        aziendaconfronto = static_cast<int>(vb::val(vb::left(Combo1.text(), 3)));
        // The grid shows no comparison yet: a refused company leaves it as it is.
        if (Combo1.listIndex() < 0 ||
            !program::aziendaDiversa(app(), aziendaconfronto, program_.company) || !apriconfronto())
            prec.setValue(0);
        else
            elabora();
    } else {
        // Computing again without the comparison empties its columns.
        program_.confronto.close();
        elabora();
    }
    inelaborazione = 0;
}

// Acts only while the comparison is on; otherwise the choice waits until `prec_Click` reads it.
void Statistica::Combo1_Click()
{
    if (inelaborazione == 1)
        return;
    inelaborazione = 1;
    if (prec.value() == 1) {
        aziendaconfronto = static_cast<int>(vb::val(vb::left(Combo1.text(), 3)));
        if (!program::aziendaDiversa(app(), aziendaconfronto, program_.company) ||
            !apriconfronto()) {
            // A refusal by `aziendaDiversa` comes before `apriconfronto`, so the former company's
            // archives would still be open here.
            program_.confronto.close();
            prec.setValue(0);
        }
        // Runs after a refusal too, unlike in `prec_Click`, because the grid still shows the
        // former company's figures.
        elabora();
    }
    inelaborazione = 0;
}

void Statistica::elabora()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Shrinking to the heading row discards the old figures. `riempigriglia` skips the comparison
    // cells when there is no comparison, so it relies on starting from blank rows.
    elenco.setRows(1);
    elenco.setRows(righeGriglia);
    for (Mesi& s : serie)
        s.fill(0);
    const bool confronto = prec.value() == 1 && program_.confronto.tot.isOpen();
    std::string failed;
    if (v_.tipo == Tipo::Magazzino) {
        FiltroMovimenti f;
        if (nomi.value() == 1)
            f.nome = prefisso(Text1);
        if (arti.value() == 1)
            f.articolo = prefisso(Text3);
        if (age.value() == 1)
            f.categoria = prefisso(Text2);
        if (regio.value() == 1)
            f.regione = Combo3.listIndex();
        // The warehouse fills two series per company, 0 and 1 for the working one and 2 and 3 for
        // the comparison; the invoices fill one each, 0 and 1. `riempigriglia` expects this split
        // into halves.
        failed = sommaMovimenti(program_.corrente, f, serie[0], serie[1]);
        if (failed.empty() && confronto)
            failed = sommaMovimenti(program_.confronto, f, serie[2], serie[3]);
    } else {
        FiltroFatture f;
        if (nomi.value() == 1)
            f.nome = prefisso(Text1);
        // Turns the list position back into the code: position 0 is code 1. With nothing selected
        // the filter stays unset.
        if (rica.value() == 1 && Combo2.listIndex() >= 0)
            f.voce = Combo2.listIndex() + 1;
        if (v_.regioni && regio.value() == 1)
            f.regione = Combo3.listIndex();
        if (v_.age && age.value() == 1)
            f.agente = static_cast<int>(vb::val(Text2.text()));
        failed = sommaFatture(program_.corrente, v_.tipo, f, serie[0]);
        if (failed.empty() && confronto)
            failed = sommaFatture(program_.confronto, v_.tipo, f, serie[1]);
    }
    if (!failed.empty()) {
        // A figure that could not be read all shows nothing: no partial sum is shown.
        for (Mesi& s : serie)
            s.fill(0);
        // With 1 the printout's loop over the rows has nothing to print.
        righeusate = 1;
        if (graficoVisibile())
            visgrafica();
        else
            elenco.setVisible(true);
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), program_.err(), failed);
        return;
    }
    riempigriglia();
    if (graficoVisibile())
        visgrafica();
    else
        elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

// Series k takes two columns, the month's figure at 1 + 2k and the running total at 2 + 2k, so
// series 1 is in columns 3 and 4. The second half of the series belongs to the comparison company.
void Statistica::riempigriglia()
{
    const printing::Settings& s = program_.settings();
    const bool confronto = prec.value() == 1;
    const int meta = v_.serie / 2;
    std::array<double, 4> progressivo{};
    for (int m = 1; m <= 12; ++m) {
        elenco.setTextMatrix(m, 0, mesi[m - 1]);
        for (int k = 0; k < v_.serie; ++k) {
            // The comparison cells of the warehouse grid are written only with the comparison
            // on; its sums are 0 otherwise, so the invoice grids' cells stay empty all the same.
            if (k >= meta && !confronto)
                continue;
            const double v = serie[static_cast<size_t>(k)][static_cast<size_t>(m)];
            progressivo[static_cast<size_t>(k)] += v;
            elenco.setTextMatrix(m, 1 + 2 * k, printing::formimporto(s, v));
            elenco.setTextMatrix(m, 2 + 2 * k,
                                 printing::formimporto(s, progressivo[static_cast<size_t>(k)]));
        }
    }
    elenco.setTextMatrix(rigaTotali, 0, "Totali");
    for (int k = 0; k < v_.serie; ++k)
        if (k < meta || confronto)
            elenco.setTextMatrix(rigaTotali, 2 + 2 * k,
                                 printing::formimporto(s, progressivo[static_cast<size_t>(k)]));
    righeusate = rigaTotali + 1;
    // The months after the last one with a figure show no running total.
    for (int k = 0; k < v_.serie; ++k)
        for (int m = 12; m >= 1; --m) {
            // Stops at the last month with a figure, so gaps inside the year keep their total.
            // With 100 in January and 50 in March, February shows 100, March 150, and April to
            // December are blank. The totals row is not touched.
            if (serie[static_cast<size_t>(k)][static_cast<size_t>(m)] != 0)
                break;
            elenco.setTextMatrix(m, 2 + 2 * k, "");
        }
    const int cols = elenco.cols();
    for (int r = 1; r < elenco.rows(); ++r) {
        elenco.setRow(r);
        elenco.setCol(0);
        elenco.setCellBackColor(coloreMese);
        // The first comparison column is 3 with two series and 5 with four.
        for (int c = 1 + 2 * meta; c < cols; ++c) {
            elenco.setCol(c);
            elenco.setCellBackColor(coloreConfronto);
        }
    }
    // Colouring works on the current cell, so the loop has moved it; this puts it back on the
    // first month.
    elenco.setRow(1);
    elenco.setCol(0);
}

// Rebuilds the whole chart from the grid's text. The variant says which columns supply the monthly
// figures and the running totals, and the totals come from row 14.
void Statistica::visgrafica()
{
    DatiGrafico d;
    auto cella = [&](int r, int c) { return printing::valnum(elenco.textMatrix(r, c)); };
    for (int m = 1; m <= 12; ++m) {
        const size_t i = static_cast<size_t>(m);
        d.mensile[i] = cella(m, v_.mensile);
        d.mensileConfronto[i] = cella(m, v_.mensileConfronto);
        d.progressivo[i] = cella(m, v_.progressivo);
        d.progressivoConfronto[i] = cella(m, v_.progressivoConfronto);
    }
    d.totale = cella(rigaTotali, v_.progressivo);
    d.totaleConfronto = cella(rigaTotali, v_.progressivoConfronto);
    const Grafico g =
        disegnaGrafico(d, modografico, prec.value() == 1,
                       {griglia.left(), griglia.top(), griglia.width(), griglia.height()});
    // The old strokes are removed first, or a switch from lines to bars would show both.
    clearDrawing();
    for (const forms::DrawOp& op : g.ops)
        draw(op);
    for (int i = 0; i < 10; ++i) {
        const Etichetta& e = g.scala[static_cast<size_t>(i)];
        lab_v[i].setCaption(e.caption);
        lab_v[i].move(e.left, e.top, lab_v[i].width(), lab_v[i].height());
    }
    for (int i = 0; i < 12; ++i) {
        const Etichetta& e = g.mesi[static_cast<size_t>(i)];
        lab_o[i].setCaption(e.caption);
        lab_o[i].move(e.left, e.top, lab_o[i].width(), lab_o[i].height());
    }
}

void Statistica::stampastatistica(int destinazione)
{
    const auto dest =
        destinazione == 1 ? report::Destination::PrintFile : report::Destination::Printer;
    printing::Settings& s = program_.settings();
    report::ListingPrint job(app(), program_.install(), s, dest, v_.domanda);
    if (!job.started())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    job.setColumns(v_.stampa);
    const int cols = static_cast<int>(v_.stampa.size());
    // Normally rows 1 to 14, the empty row 13 included.
    for (int r = 1; r <= righeusate - 1; ++r) {
        // The print columns count from 1 and the grid's from 0, so print column 1 takes the month
        // name.
        for (int k = 1; k <= cols; ++k)
            s.tabstampa[static_cast<size_t>(k)].testo = elenco.textMatrix(r, k - 1);
        job.row(v_.titolo);
    }
    const bool complete = job.finish(v_.titolo);
    app().setMousePointer(forms::MousePointer::Default);
    // The PDF program is started only for a print file that was finished completely.
    if (dest != report::Destination::PrintFile || !complete)
        return;
    report::startPdfProgram(app(), program_.install(), program_.runProgram, vb::trim(s.config[7]),
                            v_.filePdf);
}

} // namespace amb::kitstat
