// The window's start-up, its three views (list, front page over it) and its commands. The list
// the gathering made lives in the program (Program::elenco); the grid shows it and the outputs
// (telematic file, CSV, print) read it, never the grid's cells.
#include "tax/ambdope/ambdope.h"

#include "common/ambinc/date_boxes.h"
#include "common/archives/communication_exclusions.h"
#include "common/archives/communication_front_page.h"
#include "common/docedit/window_behaviour.h"
#include "common/program/companies_box.h"
#include "common/program/front_page.h"
#include "common/program/telematic_output.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/drives.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambdope/code_checks.h"
#include "tax/ambdope/csv_export.h"
#include "tax/ambdope/gathering.h"
#include "tax/ambdope/program.h"
#include "tax/ambdope/summary_print.h"
#include "tax/ambdope/telematic_file.h"

#include <array>
#include <filesystem>

namespace ambdope {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// Background of the heading rows of the list; rosso marks the single cells whose row carries
// cfRosso or pivaRosso.
const forms::Color giallo = forms::rgb(255, 255, 192);
const forms::Color rosso = forms::rgb(255, 192, 192);

// The front page inside `visfor`: the boxes (Text2 and the dates) and their captions.
using amb::program::Casella;
using amb::program::Didascalia;

// Text2(0) .. Text2(23).
constexpr std::array<Casella, 24> postiText2{
    {{2580, 300, 1900},   {6900, 660, 2000},  {11080, 660, 2000}, {1260, 1380, 1300},
     {4060, 1380, 1900},  {8560, 1380, 800},  {2560, 1740, 4500}, {10420, 1380, 1500},
     {12520, 1380, 1500}, {1660, 2100, 2400}, {4100, 2100, 2000}, {8620, 1740, 3000},
     {12760, 1740, 400},  {1560, 2460, 6000}, {1460, 3180, 1900}, {4720, 3180, 700},
     {1660, 3540, 2400},  {4100, 3540, 2000}, {1560, 3900, 3000}, {5620, 3900, 400},
     {7680, 3900, 6000},  {1460, 4620, 1900}, {6980, 4620, 800},  {7620, 300, 1900}}};
// Entry i belongs to Text2(i), as in postiText2, so the two tables change together.
constexpr std::array<int, 24> lunghezzeText2{16, 17, 17, 16, 16, 6,  80, 15, 15, 24, 20, 40,
                                             2,  60, 16, 6,  24, 20, 40, 2,  60, 16, 5,  16};
// text(0) .. text(4), each with its picker right of it.
constexpr std::array<Casella, 5> postiDate{{{9840, 2100, 1100},
                                            {7140, 3180, 1100},
                                            {10240, 3180, 1100},
                                            {9840, 3540, 1100},
                                            {11160, 4620, 1100}}};

// The size must stay etichetteFrontespizio, because Label6 is built with that count from the same
// table; the 33 real captions are padded with empty ones up to 40.
constexpr std::array<Didascalia, etichetteFrontespizio> etichette{
    {{"Codice fiscale del fornitore", 120, 300, 2400},
     {"Codice fiscale del soggetto obbligato", 4600, 300, 2960},
     {"Tipologia invio", 120, 660, 1740},
     {"Protocollo telematico", 4920, 660, 1920},
     {"Protocollo documento", 9060, 660, 1960},
     {"Dati del soggetto cui si riferisce la comunicazione", 120, 1080, 6000},
     {"Partita iva", 120, 1380, 1080},
     {"Codice fiscale", 2660, 1380, 1340},
     {"Codice attività prevalente", 6060, 1380, 2440},
     {"Telefono", 9460, 1380, 900},
     {"Fax", 12020, 1380, 440},
     {"Indirizzo posta elettronica", 120, 1740, 2380},
     {"Comune nascita", 7160, 1740, 1400},
     {"Provincia", 11720, 1740, 980},
     {"Cognome - Nome", 120, 2100, 1480},
     {"Data di nascita", 8400, 2100, 1380},
     {"Denominazione", 120, 2460, 1380},
     {"Persone fisiche", 7700, 2460, 1600},
     {"Dati del soggetto tenuto alla comunicazione", 120, 2880, 6000},
     {"Codice fiscale", 120, 3180, 1280},
     {"Codice carica", 3460, 3180, 1200},
     {"Inizio procedura", 5500, 3180, 1580},
     {"Fine procedura", 8700, 3180, 1480},
     {"Cognome - Nome", 120, 3540, 1480},
     {"Data di nascita", 8400, 3540, 1380},
     {"Comune nascita", 120, 3900, 1380},
     {"Provincia", 4640, 3900, 940},
     {"Denominazione", 6180, 3900, 1440},
     {"Dati del soggetto che si assume l'impegno alla trasmissione telematica", 120, 4320, 7000},
     {"Codice fiscale", 120, 4620, 1280},
     {"Numero di iscrizione all'albo dei C.A.F.", 3460, 4620, 3460},
     {"Data impegno trasmissione telematica", 7860, 4620, 3240},
     {"Soggetti non persone fisiche", 9400, 2460, 2600},
     {"", 0, 0, 0},
     {"", 0, 0, 0},
     {"", 0, 0, 0},
     {"", 0, 0, 0},
     {"", 0, 0, 0},
     {"", 0, 0, 0},
     {"", 0, 0, 0}}};

// Indexed like bottone, not in screen order; the null holds the place of index 6, which has no
// button.
const char* const etichetteBottoni[11] = {
    "Fine lavoro", "Crea PDF",     "Stampa",    "Imposta",      "Aggiorna lista", "Esporta",
    nullptr,       "Frontespizio", "Crea file", "Impostazioni", "Indietro"};

// Turns a button index into its place by searching for the index in the left-to-right order:
// button 7 is found at k = 2, so its left edge is 300 + 1560 * 2 = 3420.
forms::Rect postoBottone(int i)
{
    // Left to right: 8, 5, 7, 3, 2, 1, 4, 9, then 0 (and 10 in its place).
    static constexpr int ordine[11] = {8, 5, 7, 3, 2, 1, 4, 9, 0, 0, 10};
    if (i == 0 || i == 10)
        return {13440, 8010, 1245, 375};
    // Stops after the eight buttons of the row; 0 and 10 have already returned above, so the last
    // three entries of ordine are not reached.
    for (int k = 0; k < 8; ++k)
        if (ordine[k] == i)
            return {300 + 1560 * k, 8010, 1485, 375};
    // Reached for index 6, which is not in ordine: an empty rectangle.
    return {};
}

} // namespace

// Members are built in the order the header declares them, whatever the order here: visfor and
// Picture1 must stay declared before the arrays placed inside them, and prec and Combo1 before
// confronto. program_ is declared last, so the initialisers above it use the parameter program
// instead.
Ambdope::Ambdope(Program& program)
    : forms::Form(program.app(), "ambdope", {0, 0, 14910, 8520}, "Spesometro"),
      Label6(*this, "Label6", etichetteFrontespizio, amb::program::postiDidascalie(etichette),
             &visfor),
      Text2(*this, "Text2", 24, amb::program::postiCaselle(postiText2), &visfor),
      text(*this, "text", 5, amb::program::postiCaselle(postiDate), &visfor),
      ttext(*this, "ttext", 5, amb::program::postiCalendari(postiDate), &visfor),
      sessofor(*this, "sessofor", {{6200, 2100, 1000, 240}, {7260, 2100, 1040, 240}}, &visfor),
      xsessofor(*this, "xsessofor", {{0, 0, 1000, 240}, {1060, 0, 1040, 240}}, &Picture1),
      bottone(*this, "bottone", 11, postoBottone),
      confronto(
          program.app(), prec, Combo1, program.company,
          [&program](std::optional<int> seconda) { program.apriarchivicom(seconda); },
          [this] { elaboraspesometro(); }),
      program_(program)
{
    amb::program::costruiscifrontespizio(*this,
                                         {.comandi = {bottone, etichetteBottoni, bottoneIndietro,
                                                      xbottone[0], 7080, Label3, cartellaIniziale},
                                          .etichette = {{Label6, etichette}},
                                          .caselle = {{Text2, lunghezzeText2}},
                                          .date = {&text},
                                          .sesso = {&sessofor, &xsessofor},
                                          .pagine = {&visfor}});
    bottonex.setCaption("Esegui");
    forms::pressedLook(bottonex, 7080, 7100);
    // The lists start on the program's folder; the labels show "C:\" until the person
    // changes them.
    {
        // The error_code form does not throw for a current folder that cannot be read; Dir1 then
        // keeps the path it had.
        std::error_code ec;
        const std::filesystem::path qui = std::filesystem::current_path(ec);
        if (!ec)
            Dir1.setPath(qui.string());
    }
    // Label4 is declared with a count of 0, so its element 1 has to be loaded here before it can
    // be set up. Its place, 780 from the top of pan, is just above Label5 at 1080.
    forms::Label& unita = Label4.load(1);
    unita.setContainer(&pan);
    unita.move(6600, 780, 3000, 255);
    unita.setCaption("Unità selezionata");
    unita.setVisible(true);
    pan.setVisible(false);
    prec.setCaption("Analizza anche le fatture dell'azienda");
    // The window's own blue behind the light text: the lighter blue reads at only 3.0:1.
    prec.setBackColor(forms::rgb(58, 112, 177));
    prec.setForeColor(forms::rgb(255, 255, 192));
    Label2.setForeColor(forms::rgb(255, 255, 192));
    Label2.setTransparent(true);
    Label2.setCaption("Attenzione: questa versione del programma permette la gestione dello "
                      "\"Spesometro\" per il solo anno di imposta");
    // Stands until Form_Load writes the year. The caption is more than display: elaboraspesometro
    // and creafiletelematico read the year from it.
    text1[0].setCaption("0000");
    text1[0].setForeColor(forms::rgb(255, 255, 192));
    text1[0].setTransparent(true);

    Load = [this] { Form_Load(); };
    // Closing while the front page shows keeps what was typed there, as "Indietro" does; a save
    // that failed, said naming the file, keeps the window.
    amb::program::chiusuracomunicazione(
        *this, [this] { return visfor.visible(); }, [this] { return salvafrontespizio(); },
        [this] { program_.endProgram(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    bottonex.Click = [this] { bottonex_Click(); };
    xbottone.Click = [this](int i) { xbottone_Click(i); };
    // Connected after the setPath above, so the starting folder does not run visdir and the output
    // folder stays at cartellaIniziale until a choice is made.
    Dir1.Change = [this] { visdir(); };
    Drive1.Change = [this] { Drive1_Change(); };
    Combo4.Click = [this] { Combo4_Click(); };
    amb::ambinc::collegadate(text, ttext, program_.install(), nullptr, true);
    // Enter moves on through the front page.
    Text2.KeyPress = [this](int i, int& key) {
        // The order follows the boxes on screen, not their indexes: Text2(23) lies on the first
        // row beside Text2(0), so Enter goes 0, 23, 1, 2 and on to 22. From 22 next stays null.
        forms::Control* next = nullptr;
        if (i == 0)
            next = &Text2[23];
        else if (i == 23)
            next = &Text2[1];
        else if (i >= 1 && i <= 21)
            next = &Text2[i + 1];
        amb::docedit::enterTo(next, key);
    };
    text.KeyPress = [this](int i, int& key) {
        // Where Enter leads from text(0) to text(3): back into the Text2 boxes, except text(1),
        // which goes on to text(2). text(4) has no entry and passes null, which the range test
        // below provides for.
        forms::Control* const next[4] = {&Text2[13], &text[2], &Text2[16], &Text2[20]};
        amb::docedit::enterTo(i >= 0 && i < 4 ? next[i] : nullptr, key);
    };
}

// Start-up in a fixed order: archives, front page, company list, year, and last the choice in
// Combo4 that brings up the first list. Each later step relies on what the earlier ones have put
// in place.
void Ambdope::Form_Load()
{
    // When the common start-up reports false nothing more is loaded, and the archives are not
    // opened.
    if (!amb::program::avviacomunicazione(*this, xsfondo, program_, program_.impostazioni))
        return;
    // No second company at this point; confronto passes one to the same call when it is chosen.
    program_.apriarchivicom(std::nullopt);
    caricafrontespizio();
    cartellapdf = amb::report::reportPdfFolder(program_.install(), program_.company);
    // Marks confronto as occupied while Combo1 is being filled; it goes back to 0 before the first
    // list is gathered.
    confronto.occupato = 1;
    amb::program::caricaaziende(Combo1, program_.install(),
                                program_.settings().generale.aziendaprec, program_.company);
    const std::string& anno = program_.impostazioni.annodati;
    text1[0].setCaption(anno);
    // The title carries the year after the data: with annodati "2014" it reads "Spesometro 2015 -
    // contabilità 2014 (provvisorio)".
    setCaption("Spesometro " + std::to_string(static_cast<long>(vb::val(anno)) + 1) +
               " - contabilità " + anno + " (provvisorio)");
    confronto.occupato = 0;
    // Has to come last: the choice leads to Combo4_Click, which lays out the columns and gathers
    // the operations, and that needs the open archives and the year in text1(0).
    Combo4.setListIndex(0);
}

// Fills the lists before the front page is shown, because mostrafrontespizio also sets Combo2 and
// Combo3, whose entries must exist by then.
void Ambdope::caricafrontespizio()
{
    amb::program::caricainvio(Combo2, Combo3);
    Combo4.clear();
    // The position counts, not the text: Combo4_Click and elaboraspesometro take entry 0 as the
    // analytic form and anything else as the aggregated one.
    for (const char* s : {"Dati esposti in forma analitica", "Dati esposti in forma aggregata"})
        Combo4.addItem(s);
    Combo5.clear();
    // bottonex_Click switches on these positions, so a new or moved entry needs the same change
    // there.
    for (const char* s :
         {"Verifica fatture emesse", "Verifica fatture ricevute",
          "Verifica ricevute fiscali emesse", "Verifica file telematico (Ambrelo.nsp)"})
        Combo5.addItem(s);
    Combo5.setListIndex(0);
    // Shown whatever the read reports: if the file gives nothing, the boxes get the defaults of a
    // newly built Frontespizio.
    Frontespizio f;
    amb::program::filefrontespizio(app(), program_.companyFile(amb::archives::fileFrontespizio),
                                   [&f](vb::Err& err, const std::string& path) {
                                       return amb::archives::caricafrontespizio(err, path, f);
                                   });
    mostrafrontespizio(f);
}

// Reads the boxes as they stand, so the telematic file is made from what is typed even before it
// has been saved.
Frontespizio Ambdope::frontespizio() const
{
    Frontespizio f;
    amb::program::leggifrontespizio(f, Text2, text, sessofor, Combo2, Combo3);
    // The common reader is not given xsessofor, so it is read here. Anything but the first option
    // chosen counts as 1, including no option at all.
    f.xsessofor = xsessofor[0].value() ? 0 : 1;
    return f;
}

void Ambdope::mostrafrontespizio(const Frontespizio& f)
{
    amb::program::mostrafrontespizio(f, Text2, text, sessofor, Combo2, Combo3);
    // The reverse of the reading in frontespizio(): 0 selects the first option, any other value
    // the second, so the index stays within the two buttons.
    xsessofor[f.xsessofor == 0 ? 0 : 1].setValue(true);
}

// Writes the content of the boxes to the company's front page file. The result matters to the
// closing of the window, which goes ahead on true.
bool Ambdope::salvafrontespizio()
{
    const Frontespizio f = frontespizio();
    return amb::program::filefrontespizio(
        app(), program_.companyFile(amb::archives::fileFrontespizio),
        [&f](vb::Err& err, const std::string& path) {
            return amb::archives::salvafrontespizio(err, path, f);
        });
}

// Rebuilds the grid for the chosen form, then gathers again, since the two forms differ in their
// columns and in the rows they hold.
void Ambdope::Combo4_Click()
{
    // The same test as in elaboraspesometro; the two must agree, or the rows gathered would not
    // fit the columns laid out here.
    const bool aggregata = Combo4.listIndex() != 0;
    // Drops the data rows first, so no cell of the former layout is left under the new headings.
    elenco.setRows(1);
    elenco.setCols(aggregata ? colonneAggregata : colonneAnalitica);
    elenco.setFixedCols(0);
    // Width already used, starting from an allowance of 340. The last visible column takes the
    // rest: with a grid of 14445 and 10000 for the columns before it, it gets 14445 - 10340 =
    // 4105.
    int w = 340;
    // Generic because the two column tables may differ in size; the number of visible columns
    // comes from the table passed in, while elenco.cols() also counts the hidden ones.
    auto layout = [&](const auto& colonne) {
        const int last = static_cast<int>(colonne.size()) - 1;
        for (int c = 0; c <= last; ++c) {
            const ColonnaElenco& col = colonne[static_cast<std::size_t>(c)];
            elenco.setTextMatrix(0, c, col.titolo);
            elenco.setColHidden(c, false);
            elenco.setColWidth(c, c == last ? elenco.width() - w : col.larghezza);
            elenco.setColAlignment(c,
                                   col.destra ? forms::Alignment::Right : forms::Alignment::Left);
            w += elenco.colWidth(c);
        }
        // The columns without heading carry data for the outputs, right of the visible area.
        for (int c = last + 1; c < elenco.cols(); ++c)
            elenco.setColHidden(c, true);
    };
    if (aggregata)
        layout(colonneVisteAggregata);
    else
        layout(colonneVisteAnalitica);
    elaboraspesometro();
}

// Gathers the year's operations into program_.elenco and shows them. Runs on a change of form, on
// "Aggiorna lista" and from confronto, so it takes all its input anew from the window and the
// program.
void Ambdope::elaboraspesometro()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    const bool aggregata = Combo4.listIndex() != 0;
    DopeFiles& files = program_.files();
    // Positional: the values must keep the order of Raccolta's fields. The second company's files
    // are passed by pointer, null when files.seconda is not set; the empty braces are the
    // exclusions, read below.
    Raccolta in{files.corrente,
                files.seconda ? &files.precedente : nullptr,
                static_cast<int>(vb::val(text1[0].caption())),
                {},
                program_.settings(),
                aggregata};
    vb::Err err;
    const std::string ils = program_.companyFile(amb::archives::fileEsclusioni);
    bool letto = amb::archives::leggiesclusioni(err, ils, in.esclusi);
    if (!letto) {
        // Without the exclusions the list cannot be made. It is emptied as well as the grid,
        // because the outputs read program_.elenco and would otherwise still use the one gathered
        // before.
        program_.elenco = elencoVuoto(aggregata);
        mostraelenco();
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), err, ils);
        return;
    }
    // The qualified name reaches the free function of the gathering; unqualified, it would find
    // this member instead.
    letto = ambdope::elaboraspesometro(in, program_.elenco);
    // Shown before the result is tested, so the grid agrees with program_.elenco after a failure
    // too. The pointer likewise goes back to normal before any message opens.
    mostraelenco();
    app().setMousePointer(forms::MousePointer::Default);
    if (!letto) {
        // The gathering leaves its error in the program, not in the local err, which serves the
        // exclusions file.
        forms::showFileError(app(), program_.err());
        return;
    }
    // The limit counts row 0, the headings, so one is taken off for the message: a limit of 1000
    // means 999 operations. elencoCompleto later tests the same flag and refuses the outputs.
    if (program_.elenco.tagliato)
        app().msgBox("Le operazioni dell'anno sono più delle " +
                         std::to_string(program_.elenco.limite() - 1) +
                         " righe che l'elenco può contenere: sono mostrate solo le prime. Il "
                         "file telematico e l'esportazione non si possono creare da un elenco "
                         "incompleto.",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

// Copies program_.elenco into the grid. Row r of the list becomes row r of the grid; row 0 is left
// to the headings that Combo4_Click wrote.
void Ambdope::mostraelenco()
{
    const Elenco& e = program_.elenco;
    // Hidden while it is filled cell by cell, and shown again at the end.
    elenco.setVisible(false);
    // Cutting back to the heading row clears the old texts and colours. It is needed because the
    // loop below skips empty cells, which would otherwise keep the text of the previous list.
    elenco.setRows(1);
    // righeusate() counts row 0, so a value of 1 is an empty list; the grid still gets righeMinime
    // rows.
    elenco.setRows(std::max(righeMinime, e.righeusate()));
    const int colonne = elenco.cols();
    for (int r = 1; r < e.righeusate(); ++r) {
        const RigaOperazione& riga = e.righe[static_cast<std::size_t>(r)];
        for (int c = 0; c < colonne; ++c)
            if (!riga.cella[static_cast<std::size_t>(c)].empty())
                elenco.setTextMatrix(r, c, riga.cella[static_cast<std::size_t>(c)]);
        // The colour and font calls work on the current cell, so the row is set here and the
        // column before each of them.
        elenco.setRow(r);
        if (riga.intestazione) {
            for (int c = 0; c < colonne; ++c) {
                elenco.setCol(c);
                elenco.setCellBackColor(giallo);
                elenco.setCellFontBold(true);
            }
        }
        // Comes after the heading colour, so on a row with both marks cells 2 and 3 end up red,
        // not yellow.
        if (riga.cfRosso) {
            elenco.setCol(2);
            elenco.setCellBackColor(rosso);
        }
        if (riga.pivaRosso) {
            elenco.setCol(3);
            elenco.setCellBackColor(rosso);
        }
    }
    if (program_.settings().generale.duecolori == "1")
        amb::docedit::coloragrigliasegnata(elenco, program_.settings().generale);
    // While the front page is open the grid stays hidden, since it occupies the same place.
    elenco.setVisible(!visfor.visible());
}

// Switches the window between the list, the front page and the folder panel. All three share one
// rectangle, so exactly one of them is made visible, and the command row goes away with the list.
void Ambdope::modo(Modo m)
{
    const bool normale = m == Modo::Normale;
    for (int i = 0; i <= 9; ++i)
        if (i != 6)
            bottone[i].setVisible(normale);
    // "Indietro" occupies the place of "Fine lavoro", so the two are shown in turn.
    bottone[bottoneIndietro].setVisible(!normale);
    Label3[0].setVisible(normale);
    Label3[1].setVisible(normale);
    Combo1.setVisible(normale);
    prec.setVisible(normale);
    xbottone[0].setVisible(normale);
    // The front page and the folder panel lie over the list, which shows again when they
    // close.
    elenco.setVisible(normale);
    visfor.setVisible(m == Modo::Frontespizio);
    pan.setVisible(m == Modo::Cartella);
}

void Ambdope::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneCreaPdf:
    case bottoneStampa:
        // "Crea PDF" and "Stampa" make the same print of the gathered list and differ in the
        // destination alone; the PDF folder was read once in Form_Load.
        stampaspesometro(app(), program_.install(), program_.settings(), program_.runProgram,
                         index == bottoneCreaPdf ? amb::report::Destination::PrintFile
                                                 : amb::report::Destination::Printer,
                         program_.elenco, cartellapdf);
        break;
    case bottoneImposta:
        CMDialog1.showPrinter();
        break;
    case bottoneAggiorna:
        elaboraspesometro();
        break;
    case bottoneEsporta:
        esportadati();
        break;
    case bottoneFrontespizio:
        // The front page is made visible before the focus goes to its first box, as a hidden
        // control cannot take it.
        modo(Modo::Frontespizio);
        Text2[0].setFocus();
        break;
    case bottoneCreaFile:
        creafiletelematico();
        break;
    case bottoneImpostazioni:
        // An optional callback: calling an empty std::function would throw, so without one the
        // person is told that the function is not available.
        if (program_.mostraEsclusioni)
            program_.mostraEsclusioni();
        else
            amb::program::nonDisponibile(app());
        break;
    case bottoneIndietro:
        // Asked before modo() hides the front page; afterwards the test would be false and nothing
        // would be saved.
        if (visfor.visible())
            salvafrontespizio();
        // Closing the folder panel saves nothing: the folder stays in Label3(1).
        modo(Modo::Normale);
        break;
    default:
        break;
    }
}

// Opens the check chosen in Combo5. The first three entries share one window and tell it what to
// show through program_.tipoverifica, which is therefore set before mostraVerifica is called.
void Ambdope::bottonex_Click()
{
    switch (Combo5.listIndex()) {
    case 0:
        program_.tipoverifica = TipoVerifica::FattureEmesse;
        break;
    case 1:
        program_.tipoverifica = TipoVerifica::FattureRicevute;
        break;
    case 2:
        program_.tipoverifica = TipoVerifica::RicevuteFiscali;
        break;
    // Entry 3, the telematic file, and also no choice at all. It opens the viewer and returns,
    // leaving tipoverifica as it was.
    default:
        if (program_.mostraVisualizzatore)
            program_.mostraVisualizzatore();
        else
            amb::program::nonDisponibile(app());
        return;
    }
    if (program_.mostraVerifica)
        program_.mostraVerifica();
    else
        amb::program::nonDisponibile(app());
}

void Ambdope::xbottone_Click(int index)
{
    if (index == 0)
        modo(Modo::Cartella);
}

// Both labels get the same folder, but Label3(1) is the one percorsoUscita reads.
void Ambdope::visdir()
{
    std::string cartella = vb::trim(Dir1.path());
    // The separator follows the path itself: "C:\dati" becomes "C:\dati\", "/srv/dati" becomes
    // "/srv/dati/", and "C:\" already ends with one and stays as it is.
    const char separatore = cartella.find('\\') != std::string::npos ? '\\' : '/';
    // The empty test comes first, since back() on an empty string is undefined.
    if (cartella.empty() || cartella.back() != separatore)
        cartella += separatore;
    Label5.setCaption(cartella);
    Label3[1].setCaption(cartella);
}

void Ambdope::Drive1_Change()
{
    // A drive that is not there is said, and the folder list goes back to the root of C:.
    forms::followDrive(app(), Drive1, Dir1, program_.install().resolve("c:\\"));
    // Called directly as well, so the labels agree with Dir1 even if the change of drive did not
    // raise its Change.
    visdir();
}

std::string Ambdope::percorsoUscita(const std::string& nome) const
{
    // The name is joined on with no separator between, which relies on the one visdir puts at the
    // end: "C:\" and "a.txt" give "C:\a.txt", then resolved against the installation.
    return program_.install().resolve(vb::trim(Label3[1].caption()) + nome);
}

// Guards the outputs that must not be made from a cut list. cosa ends the sentence of the message,
// so it is passed as a clause in lower case with its full stop.
bool Ambdope::elencoCompleto(const char* cosa)
{
    if (!program_.elenco.tagliato)
        return true;
    app().msgBox(std::string("L'elenco delle operazioni non è completo (supera le righe che può "
                             "contenere): ") +
                     cosa,
                 MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    return false;
}

// All the checks come before the disk is touched: front page, complete list, confirmation, then
// the building of the file in memory. Any of them ends the command with nothing written.
void Ambdope::creafiletelematico()
{
    const Frontespizio f = frontespizio();
    // An empty string means the front page passed; otherwise it names what campoerrato has to
    // report.
    const std::string campo = controllafrontespizio(f);
    if (!campo.empty()) {
        amb::program::campoerrato(app(), campo,
                                  "Correggete i dati del frontespizio clickando sul bottone "
                                  "'Frontespizio'");
        return;
    }
    if (!elencoCompleto("il file telematico non può essere creato."))
        return;
    if (!amb::program::confermacreazione(app(), "dello spesometro"))
        return;
    // The qualified name is the free function that builds the bytes; this member has the same
    // name. A text in rifiuto is its refusal, shown as it is.
    const FileTelematico file = ambdope::creafiletelematico(
        f, text1[0].caption(), program_.impostazioni.produttore, program_.elenco);
    if (!file.rifiuto.empty()) {
        app().msgBox(file.rifiuto, MsgStyle::OkOnly | MsgIcon::Critical, "Creazione file");
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    const std::string path = percorsoUscita(fileTelematico);
    // A work copy renamed in when whole: a failure leaves no part of a file behind.
    const bool scritto = vb::writeFile(err, path, file.byte);
    // Restored before the result is tested, so neither message below opens under the hourglass.
    app().setMousePointer(forms::MousePointer::Default);
    if (!scritto) {
        forms::showFileError(app(), err, path);
        return;
    }
    app().msgBox("Operazione eseguita. E' stato crato un file denominato AMBRELO.NSP nel percorso "
                 "specificato (" +
                     path +
                     "). Controllate che i dati in esso contenuti siano coerenti e corretti. "
                     "Zulmark non si assume alcuna responsabilità in caso di errate "
                     "presentazioni e/o omissioni di dati.",
                 MsgStyle::OkOnly | MsgIcon::Information, "Creazione file");
}

void Ambdope::esportadati()
{
    if (!elencoCompleto("i dati non possono essere esportati."))
        return;
    // The dialog object lives as long as the window, so the name and title left from an earlier
    // use are cleared before it opens.
    CMDialog1.fileName.clear();
    CMDialog1.dialogTitle.clear();
    // A cancelled dialog and a name of spaces alone both end the export without a message.
    if (!CMDialog1.showSave() || vb::trim(CMDialog1.fileName).empty())
        return;
    if (app().msgBox("Confermi l'esportazione dei dati dello spesometro?",
                     MsgStyle::YesNo | MsgIcon::Question, "Esportazione dati") != MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    // The rows come from program_.elenco, so the export holds the operations as last gathered; a
    // setting changed since then counts after "Aggiorna lista".
    amb::program::scriviesportazione(app(), program_.install().resolve(vb::trim(CMDialog1.fileName)),
                                     righeEsportazione(program_.elenco));
}

} // namespace ambdope
