// The window's start-up, its pages and its commands. The amounts live in the boxes as the
// computation wrote them or the person typed them; the telematic file and both prints read
// the communication the boxes make (comunicazione()), never the archives.
#include "tax/ambdiva/ambdiva.h"

#include "common/ambinc/date_boxes.h"
#include "common/archives/annual_vat_entries.h"
#include "common/archives/code_tables.h"
#include "common/program/companies_box.h"
#include "common/program/front_page.h"
#include "common/program/telematic_output.h"
#include "common/report/pdf_output.h"
#include "common/vat/heading_lines.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambdiva/figures.h"
#include "tax/ambdiva/prints.h"
#include "tax/ambdiva/program.h"
#include "tax/ambdiva/telematic_file.h"

#include <array>

namespace ambdiva {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

using amb::program::altezzaCasella;
using amb::program::Casella;
using amb::program::Didascalia;
using amb::program::postiCaselle;
using amb::program::postiDidascalie;

// The amounts page: captions, then the boxes Text1(0) .. Text1(17).
constexpr std::array<Didascalia, etichetteImporti> etichetteImportiPagina{{
    {"Totale delle operazioni attive (al netto dell'IVA)", 120, 360, 5100},
    {"di cui operazioni non imponibili", 600, 720, 4600},
    {"operazioni esenti", 1200, 1080, 4000},
    {"cessioni intracomunitarie di beni", 1200, 1440, 4000},
    {"cessioni beni strumentali", 1200, 1800, 4000},
    {"Totale delle operazioni passive (al netto dell'IVA)", 120, 2400, 5100},
    {"di cui operazioni non imponibili", 600, 2760, 4600},
    {"operazioni esenti", 1200, 3120, 4000},
    {"acquisti intracomunitarie di beni", 1200, 3480, 4000},
    {"acquisti beni strumentali", 1200, 3840, 4000},
    {"Importazioni di oro e argento puro senza pagamento dell' IVA in dogana", 7300, 360, 6900},
    {"Imponibile", 7300, 720, 1100},
    {"Imposta", 10200, 720, 900},
    {"Importazione di rottami e altri materiali senza pagamento dell' IVA in dogana", 7300, 1200,
     6900},
    {"Imponibile", 7300, 1560, 1100},
    {"Imposta", 10200, 1560, 900},
    {"Iva esigibile", 7300, 2400, 3000},
    {"Iva detratta", 7300, 2760, 3000},
    {"Iva dovuta", 7300, 3240, 3000},
    {"A debito", 7300, 3600, 1100},
    {"A credito", 10200, 3600, 900},
    {"Le caselle vuote dopo il calcolo (cessioni e acquisti intracomunitari, oro, rottami) "
     "vanno compilate a mano.",
     120, 5760, 14100},
    {"", 0, 0, 0},
}};
// Left, top and width by index of Text1, so the order matters to everything that reads the amounts
// by index. 0 to 4 are the sales side, 5 to 9 the purchases, 10 to 13 the two kinds of import as
// taxable amount and tax, 14 and 15 the VAT due and deducted, 16 and 17 the balance as debit and
// credit. The caption "Iva dovuta" heads the last two and has no box of its own. The tops lie 30
// above those of the captions beside them.
constexpr std::array<Casella, numeroImporti> postiImporti{{{5400, 330, 1500},
                                                           {5400, 690, 1500},
                                                           {5400, 1050, 1500},
                                                           {5400, 1410, 1500},
                                                           {5400, 1770, 1500},
                                                           {5400, 2370, 1500},
                                                           {5400, 2730, 1500},
                                                           {5400, 3090, 1500},
                                                           {5400, 3450, 1500},
                                                           {5400, 3810, 1500},
                                                           {8500, 690, 1500},
                                                           {11200, 690, 1500},
                                                           {8500, 1530, 1500},
                                                           {11200, 1530, 1500},
                                                           {11200, 2370, 1500},
                                                           {11200, 2730, 1500},
                                                           {8500, 3570, 1500},
                                                           {11200, 3570, 1500}}};

// The sender page.
constexpr std::array<Didascalia, etichetteFornitore> etichetteFornitorePagina{{
    {"Tipo fornitore", 120, 300, 1500},
    {"Codice fiscale fornitore", 120, 660, 2300},
    {"Persona fisica", 120, 1080, 2000},
    {"Cognome - Nome", 120, 1440, 1600},
    {"Data di nascita (gg/mm/aaaa)", 7300, 1440, 2700},
    {"Comune di nascita", 120, 1800, 1600},
    {"Provincia", 6000, 1800, 900},
    {"Comune di residenza", 120, 2160, 1800},
    {"Provincia", 6000, 2160, 900},
    {"Indirizzo di residenza", 120, 2520, 1900},
    {"CAP", 8200, 2520, 500},
    {"Persona non fisica", 120, 2940, 2000},
    {"Denominazione", 120, 3300, 1600},
    {"Comune sede legale", 120, 3660, 1800},
    {"Provincia", 6000, 3660, 900},
    {"Indirizzo sede legale", 120, 4020, 1900},
    {"CAP", 6800, 4020, 500},
    {"Comune domicilio fiscale", 120, 4380, 2200},
    {"Provincia", 6000, 4380, 900},
    {"Indirizzo domicilio fiscale", 120, 4740, 2400},
    {"CAP", 6800, 4740, 500},
    {"CAF", 120, 5160, 1000},
    {"Comune domicilio fiscale", 120, 5520, 2200},
    {"Provincia", 6000, 5520, 900},
    {"Indirizzo domicilio fiscale", 120, 5880, 2400},
    {"CAP", 6800, 5880, 500},
    {"", 0, 0, 0},
    {"", 0, 0, 0},
}};
// Indexed as Text2, and the saved data is read and shown by the same indexes: moving an entry
// changes which value a box holds. The date box, entry 3, ends at 10100 + 1200 = 11300, just left
// of the calendar placed at 11340.
constexpr std::array<Casella, 23> postiText2{
    {{2500, 630, 2100},  {1800, 1410, 2800}, {4700, 1410, 2400}, {10100, 1410, 1200},
     {1800, 1770, 4000}, {7000, 1770, 500},  {2000, 2130, 3800}, {7000, 2130, 500},
     {2100, 2490, 5900}, {8800, 2490, 1200}, {1800, 3270, 6000}, {2000, 3630, 3800},
     {7000, 3630, 500},  {2100, 3990, 4500}, {7400, 3990, 800},  {2400, 4350, 3400},
     {7000, 4350, 500},  {2600, 4710, 4000}, {7400, 4710, 800},  {2400, 5490, 3400},
     {7000, 5490, 500},  {2600, 5850, 4000}, {7400, 5850, 800}}};
// Longest text by index, in step with postiText2: 16 for a tax code, 10 for a date as dd/mm/yyyy,
// 2 for a province, 5 for a postcode. An entry added to one table needs its partner in the other.
constexpr std::array<int, 23> lunghezzeText2{16, 24, 20, 10, 40, 2, 40, 2,  355, 40, 60, 40,
                                             2,  35, 5,  40, 2,  35, 5, 40, 2,   35, 5};

// The telematic data page.
constexpr std::array<Didascalia, etichetteTelematico> etichetteTelematicoPagina{{
    {"Dati contribuente", 120, 300, 2500},
    {"Denominazione", 120, 660, 1500},
    {"Cognome - Nome", 120, 1020, 1500},
    {"Codice attività", 7200, 1020, 1500},
    {"Partita iva - Codice fiscale", 120, 1380, 2500},
    {"Dati dichiarante", 120, 2160, 2500},
    {"Codice fiscale ", 120, 2520, 1500},
    {"Codice fiscale società dichiarante", 4000, 2520, 3300},
    {"Codice carica", 120, 2880, 1500},
    {"Dati intermediario", 120, 3300, 2500},
    {"Codice fiscale  - Numero iscrizione al CAF", 120, 3660, 4000},
    {"Data impegno a trasmettere (gg/mm/aaaa)", 120, 4020, 3900},
    {"Altre informazioni", 120, 5160, 2500},
    {"Codice fiscale del responsabile del CAF o del professionista", 120, 5520, 5600},
    {"", 0, 0, 0},
    {"", 0, 0, 0},
}};
// The order is that of Text3, not of the screen: entry 5, the activity code, lies on the line of
// entries 1 and 2. The date, entry 11, ends at 5400, and its calendar begins at 5440.
constexpr std::array<Casella, 13> postiText3{{{1700, 630, 6000},
                                              {1700, 990, 2600},
                                              {4400, 990, 2600},
                                              {2700, 1350, 1500},
                                              {4300, 1350, 2100},
                                              {8800, 990, 1900},
                                              {1700, 2490, 2100},
                                              {7400, 2490, 2100},
                                              {1700, 2850, 400},
                                              {4200, 3630, 2100},
                                              {6400, 3630, 800},
                                              {4200, 3990, 1200},
                                              {5800, 5490, 2100}}};
// Paired with postiText3 by index: entry 8 takes the single character of the office held, and
// entry 11 the ten of a date.
constexpr std::array<int, 13> lunghezzeText3{60, 20, 20, 11, 16, 16, 16, 16, 1, 16, 5, 10, 16};
// flag(0) .. flag(17); a zero width is an index the window has no box for.
constexpr std::array<Didascalia, 18> etichetteFlag{{
    {"Dichiarazione confermata", 8000, 660, 2700},
    {"Codice fiscale anagrafica non registrato in anagrafe", 6600, 1380, 5400},
    {"", 0, 0, 0},
    {"", 0, 0, 0},
    {"", 0, 0, 0},
    {"Società aderente al gruppo", 2700, 1740, 2900},
    {"Eventi eccezionali", 5800, 1740, 2200},
    {"Contabilità separata", 120, 1740, 2400},
    {"", 0, 0, 0},
    {"", 0, 0, 0},
    {"", 0, 0, 0},
    {"", 0, 0, 0},
    {"Firma", 6000, 4020, 900},
    {"Firma", 2300, 2880, 900},
    {"Impegno a trasmettere la dichiarazione predisposta dal contribuente", 120, 4380, 7400},
    {"Impegno a trasmettere la dichiarazione predisposta dal soggetto che la trasmette", 120, 4740,
     8400},
    {"Visto di conformità", 120, 5880, 2400},
    {"Firma del responsabile del CAF o del professionista", 2700, 5880, 5200},
}};

// The model print page.
constexpr std::array<Didascalia, etichetteModello> etichetteModelloPagina{{
    {"Centratura del modello ministeriale", 120, 300, 4000},
    {"I valori che seguono spostano l'intera stampa sul modello ministeriale.", 120, 660, 13000},
    {"Un numero negativo indica lo spostamento verso sinistra o in alto, mentre un numero "
     "positivo indica lo spostamento verso destra o in basso.",
     120, 960, 14100},
    {"Ad esempio, -4 nel campo orizzontale sposta ogni campo di 4 millimetri verso sinistra.", 120,
     1260, 13000},
    {"Sposta la stampa in orizzontale di ", 120, 1740, 3300},
    {"millimetri ", 4400, 1740, 1100},
    {"Sposta la stampa in verticale di ", 120, 2100, 3300},
    {"millimetri ", 4400, 2100, 1100},
}};

// Captions by button index, the same index bottone_Click switches on. The order on screen is
// another one, given by postoBottone.
const char* const etichetteBottoni[11] = {
    "Fine lavoro", "Crea PDF",  "Stampa",    "Imposta",      "Aggiorna lista", "Mod.Minister.",
    "Fornitore",   "Telematico", "Crea file", "Impostazioni", "Indietro"};

// The place in ordine gives the column: button 8 stands at k = 3, so its left edge is 300 + 1460 *
// 3 = 4680. The last column ends at 11980 + 1400 = 13380, which leaves room for the button at
// 13440.
forms::Rect postoBottone(int i)
{
    // Left to right: 5, 6, 7, 8, 3, 2, 1, 4, 9, then 0 (and 10 in its place).
    static constexpr int ordine[9] = {5, 6, 7, 8, 3, 2, 1, 4, 9};
    // Both buttons take the same rectangle, so they must not show together; modo() shows one and
    // hides the other.
    if (i == bottoneFine || i == bottoneIndietro)
        return {13440, 8010, 1245, 375};
    for (int k = 0; k < 9; ++k)
        if (ordine[k] == i)
            return {300 + 1460 * k, 8010, 1400, 375};
    // An index found nowhere above gets an empty rectangle.
    return {};
}

// Enter moves on to the next box of the array; the last box keeps the focus.
void invioAvanti(forms::ControlArray<forms::TextBox>& boxes)
{
    // The handler keeps a reference to the array, so the array must live as long as its boxes can
    // raise the event. Clearing the key swallows Enter, in the last box too, where the focus has
    // nowhere further to go.
    boxes.KeyPress = [&boxes](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i + 1 < boxes.count())
            boxes[i + 1].setFocus();
    };
}

} // namespace

// Controls are created from the tables above and given the page that holds them, so that hiding a
// page hides its contents. A page must therefore exist before its controls. Members are built in
// the order the class declares them, whatever the order written here.
Ambdiva::Ambdiva(Program& program)
    : forms::Form(program.app(), "ambdiva", {0, 0, 14910, 8520}, "Comunicazione annuale dati iva"),
      Label1(*this, "Label1", etichetteImporti, postiDidascalie(etichetteImportiPagina), &importi),
      Text1(*this, "Text1", numeroImporti, postiCaselle(postiImporti), &importi),
      visfor(*this, "visfor", 2,
             [](int) {
                 // The two data pages share one rectangle and would cover each other, so only one
                 // may be visible at a time. They end at 6900, above the line of labels at 7080.
                 return forms::Rect{240, 240, 14445, 6660};
             }),
      Label4(*this, "Label4", etichetteFornitore, postiDidascalie(etichetteFornitorePagina),
             &visfor[0]),
      Text2(*this, "Text2", 23, postiCaselle(postiText2), &visfor[0]),
      tipofor(*this, "tipofor", {{0, 0, 6400, 255}, {}, {}, {}, {}, {6600, 0, 3200, 255}},
              &Picture1),
      sessofor(*this, "sessofor", {{7700, 1800, 1100, 255}, {8900, 1800, 1100, 255}}, &visfor[0]),
      Label5(*this, "Label5", etichetteTelematico, postiDidascalie(etichetteTelematicoPagina),
             &visfor[1]),
      Text3(*this, "Text3", 13, postiCaselle(postiText3), &visfor[1]),
      flag(*this, "flag", 18, postiDidascalie(etichetteFlag), &visfor[1]),
      ddata(*this, "ddata", {{11340, 1410, 285, 300}, {5440, 3990, 285, 300}}),
      Label6(*this, "Label6", etichetteModello, postiDidascalie(etichetteModelloPagina), &acro),
      text4(*this, "text4", {{3500, 1710, 800, altezzaCasella}, {3500, 2070, 800, altezzaCasella}},
            &acro),
      text5(*this, "text5", {{120, 2640, 8000, 255}, {120, 2640, 8000, 255}}, &acro),
      Label3(*this, "Label3",
             {{240, 7080, 2900, 255},
              {3200, 7080, 10100, 255},
              {2200, 300, 12000, 255},
              {120, 300, 2000, 255}}),
      bottone(*this, "bottone", 11, postoBottone),
      confronto(
          program.app(), prec, Combo1, program.company,
          [&program](std::optional<int> seconda) { program.apriarchivicom(seconda); },
          [this] {
              // The amounts depend on the second archive, so after a change of the comparison they
              // are computed again, replacing what the boxes held.
              calcolaimporti();
              Text1[0].setFocus();
          }),
      program_(program)
{
    // Hands over the controls with their tables: captions, check boxes and longest texts are
    // matched by index, and the last entry lists the pages that lie over the amounts.
    amb::program::costruiscifrontespizio(
        *this, {.comandi = {bottone, etichetteBottoni, bottoneIndietro, xbottone[0], 7080, Label3,
                            cartellaIniziale},
                .etichette = {{Label1, etichetteImportiPagina},
                              {Label4, etichetteFornitorePagina},
                              {Label5, etichetteTelematicoPagina},
                              {Label6, etichetteModelloPagina}},
                .spunte = {{flag, etichetteFlag}},
                .caselle = {{Text2, lunghezzeText2}, {Text3, lunghezzeText3}},
                .sesso = {&sessofor},
                .pagine = {&visfor[0], &visfor[1], &acro, &pan}});
    for (int i = 0; i < numeroImporti; ++i) {
        Text1[i].setMaxLength(10);
        Text1[i].setAlignment(forms::Alignment::Right);
    }
    Label2.setCaption("Attenzione: questa versione del programma permette la gestione della "
                      "Comunicazione annuale IVA per l'anno di imposta");
    // Holds the place until the first activation writes the tax year from the settings.
    anno.setText("0000");
    anno.setMaxLength(4);
    anno.setForeColor(forms::rgb(0, 0, 255));
    anno.setBackColor(forms::rgb(255, 255, 255));
    // The year cannot be typed: the focus passes on to the first amount.
    anno.GotFocus = [this] { Text1[0].setFocus(); };

    visfor[0].setCaption("Dati relativi al fornitore");
    visfor[1].setCaption("Dati per la creazione del supporto telematico");
    Picture1.setContainer(&visfor[0]);
    Picture1.move(1800, 270, 12400, 285);
    tipofor[0].setCaption("01 - Soggetti che inviano le proprie dichiarazioni tramite Internet");
    tipofor[tipoIntermediario].setCaption("10 - Altri intermediari / CAF");
    // Only the first and the intermediary's option are offered. The ones between have no place in
    // the window, but keep the indexes equal to the saved kinds of sender.
    for (int i = 1; i < tipoIntermediario; ++i)
        tipofor[i].setVisible(false);
    // The calendars are created on the window and then moved into the pages, so that they show and
    // hide with the date boxes they serve.
    ddata[0].setContainer(&visfor[0]);
    ddata[1].setContainer(&visfor[1]);
    text4[0].setMaxLength(10);
    text4[1].setMaxLength(10);
    // Neither control is shown. The caption of text5[1] serves as storage for the name of the
    // model file: mostradati() writes it and dati() reads it back, so changing the caption changes
    // what is saved.
    text5[0].setVisible(false);
    text5[1].setVisible(false);
    text5[1].setCaption(amb::archives::modelloPredefinito);

    // This label is more than decoration: cartellafile() takes the folder of the telematic file
    // from its caption.
    Label3[2].setContainer(&pan);
    Label3[2].setCaption(cartellaIniziale);
    Label3[3].setContainer(&pan);
    Label3[3].setCaption("Unità selezionata");
    scegli.setCaption("Scegli cartella");
    forms::pressedLook(scegli, 760, 780);
    prec.setCaption("Analizza anche le fatture dell'azienda (o anno precedente)");
    // The window's own blue behind the light text: the lighter blue reads at only 3.0:1.
    prec.setBackColor(forms::rgb(58, 112, 177));
    prec.setForeColor(forms::rgb(255, 255, 192));

    // Load prepares the archives and the window; the first activation then fills the boxes. The
    // amounts need the archives opened by the former.
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Closing over a data page keeps what was typed there, as "Indietro" does; a save that
    // failed, said naming the file, keeps the window.
    amb::program::chiusuracomunicazione(
        *this, [this] { return paginadati(); }, [this] { return scrivedatisalvati(); },
        [this] { program_.endProgram(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    xbottone.Click = [this](int i) { xbottone_Click(i); };
    scegli.Click = [this] { sceglicartella(); };
    Text1.LostFocus = [this](int) {
        // Leaving any amount box works the balance out again from the eighteen texts. Only the
        // debit and credit boxes are written back, so a figure typed there lasts only if
        // calcolasaldoiva arrives at the same one.
        std::array<std::string, numeroImporti> b;
        for (int i = 0; i < numeroImporti; ++i)
            b[static_cast<std::size_t>(i)] = Text1[i].text();
        calcolasaldoiva(b);
        Text1[ivadebito].setText(b[ivadebito]);
        Text1[ivacredito].setText(b[ivacredito]);
    };
    // Each array gets its own handler, so Enter never passes from one page's boxes to another's.
    invioAvanti(Text1);
    invioAvanti(Text2);
    invioAvanti(Text3);
    invioAvanti(text4);
    // The calendars beside the two date boxes follow the typed text; a picked day is written in.
    Text2.Change = [this](int i) {
        // Text2 raises Change for whichever of its boxes is edited; only the birth date has a
        // calendar to follow it.
        if (i == forndatanascita)
            amb::ambinc::seguidata(Text2[i], ddata[0], program_.install());
    };
    Text3.Change = [this](int i) {
        if (i == dataimpegno)
            amb::ambinc::seguidata(Text3[i], ddata[1], program_.install());
    };
    // The reverse way: the day picked in calendar 0 goes to the sender's birth date, that of
    // calendar 1 to the date of the commitment. The text box is what gets saved, not the calendar.
    ddata.CloseUp = [this](int i) {
        if (i == 0)
            Text2[forndatanascita].setText(ddata[0].text());
        else
            Text3[dataimpegno].setText(ddata[1].text());
    };
}

// When the common start-up reports failure nothing further is opened or filled. Otherwise the
// archives are opened with no second company, which is what the empty optional stands for.
void Ambdiva::Form_Load()
{
    if (!amb::program::avviacomunicazione(*this, xsfondo, program_, program_.impostazioni))
        return;
    program_.apriarchivicom(std::nullopt);
    bottone[bottoneIndietro].move(bottone[bottoneIndietro].left(), 8010,
                                  bottone[bottoneIndietro].width(),
                                  bottone[bottoneIndietro].height());
    bottone[bottoneIndietro].setVisible(false);
    // The comparison shares Combo1 and prec with this window, so it is marked busy while the list
    // of companies is filled and released at the end.
    confronto.occupato = 1;
    amb::program::caricaaziende(Combo1, program_.install(),
                                program_.settings().generale.aziendaprec, program_.company);
    // The communication is named after the year following the tax year: with "2013" the title
    // reads 2014 and the accounts 2013. vb::val gives 0 for a text without leading digits, so an
    // empty year would show as 1.
    const std::string& y = program_.impostazioni.annoimposta;
    setCaption("Comunicazione annuale dati iva " +
               std::to_string(static_cast<long>(vb::val(y)) + 1) + " - contabilità " + y +
               " (provvisiorio)");
    // Leaves the filling of the boxes to the next activation.
    attivato = false;
    confronto.occupato = 0;
}

void Ambdiva::Form_Activate()
{
    // Only the first activation: the return from the settings window changes nothing.
    if (attivato || app().quitting())
        return;
    // Set before the work begins: a message shown during it may activate the window again, and
    // that second call must return at once.
    attivato = true;
    // Has to come before calcolaimporti(), which takes the year from this box and not from the
    // settings.
    anno.setText(program_.impostazioni.annoimposta);
    for (int i = 0; i < numeroImporti; ++i)
        Text1[i].setText("");
    visfor[0].setVisible(false);
    visfor[1].setVisible(false);
    acro.setVisible(false);
    // Reads the sender, telematic and model data into their hidden pages at the start, so that a
    // file or a print can be made without opening those pages first.
    leggedatisalvati();
    confronto.occupato = 1;
    // The tables go first, because the computation receives the rates, deductible shares and flags
    // loaded here through codiciiva.
    leggetabelleiva();
    calcolaimporti();
    confronto.occupato = 0;
    Text1[0].setFocus();
}

void Ambdiva::leggetabelleiva()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    TabelleIva& tab = program_.codiciiva;
    // Codes run from 1 to 16 and keep their number as index; entry 0 is not filled. The rate comes
    // from the table of issued documents, the deductible share from that of received ones.
    for (int k = 1; k <= 16; ++k) {
        tab.aliquote[static_cast<std::size_t>(k)] = vb::val(t.vatCodeIssued(k).iva);
        tab.detraibilita[static_cast<std::size_t>(k)] = vb::val(t.vatCodeReceived(k).detr);
    }
    amb::vat::leggiIntestazioneIva(app(), program_.settings(), program_.companyFile("ambrelo.itv"));
    vb::Err err;
    const std::string ilx = program_.companyFile("ambrelo.ilx");
    // Flags of an earlier reading are dropped first, so they can't survive a failed one. A failure
    // is shown, but the rest of the loading goes on.
    tab.flag = amb::archives::FlagCodiciIva{};
    if (!tab.flag.leggi(err, ilx))
        forms::showFileError(app(), err, ilx);
    // Kept with the tables because the print on the ministerial model receives it from there.
    tab.modello = posmodello();
    // Fixed here for the company in use; both the PDF and the print on white paper pass this
    // folder on.
    program_.cartellapdf = amb::report::reportPdfFolder(program_.install(), program_.company);
}

// Fills the amounts from the archives. The boxes are emptied first, so figures typed by hand are
// lost at each recalculation, and a failed one leaves the page blank instead of showing old
// amounts.
void Ambdiva::calcolaimporti()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    for (int i = 0; i < numeroImporti; ++i)
        Text1[i].setText("");
    DivaFiles& files = program_.files();
    // Gathers what the computation reads. The second archive is passed as a pointer that is null
    // when no comparison is chosen, so the reader must test it.
    const Fonti in{program_.settings(),
                   files.corrente,
                   files.seconda ? &files.confronto : nullptr,
                   program_.install(),
                   program_.company,
                   anno.text(),
                   program_.codiciiva};
    Cifre c;
    // The namespace is needed: inside the class the bare name would find this member function,
    // which takes no arguments.
    const bool calcolato = ambdiva::calcolaimporti(program_.err(), in, c);
    // Restored before the result is examined, so the hourglass is gone on both paths and does not
    // stay up behind the error message.
    app().setMousePointer(forms::MousePointer::Default);
    if (!calcolato) {
        // Figures over records that could not be read are not shown.
        forms::showFileError(app(), program_.err());
        return;
    }
    for (int i = 0; i < numeroImporti; ++i)
        Text1[i].setText(c.importi[static_cast<std::size_t>(i)]);
}

// The pages as a record, used both for saving and for the communication. It reads the controls
// whether their page is visible or not.
DatiComunicazioneIva Ambdiva::dati() const
{
    DatiComunicazioneIva d;
    // Two kinds only: the intermediary, or 0 for anything else. mostradati() applies the same rule
    // in reverse, so saving and reading back gives the same choice.
    d.tipofornitore = tipofor[tipoIntermediario].value() ? tipoIntermediario : 0;
    d.sessofor = sessofor[1].value() ? 1 : 0;
    // Covers the indexes without a visible box too, which keeps the positions in the record equal
    // to those of the controls.
    for (int i = 0; i < 18; ++i)
        d.flag[static_cast<std::size_t>(i)] = flag[i].value() == forms::CheckBox::Checked;
    amb::program::leggicaselle(Text2, d.Text2);
    amb::program::leggicaselle(Text3, d.Text3);
    d.filemodello = text5[1].caption();
    d.spostamentox = text4[0].text();
    d.spostamentoy = text4[1].text();
    return d;
}

// The counterpart of dati(): a field added to one must be added to the other, or it is lost
// between saving and showing. A kind of sender or a sex outside the known values falls back to
// option 0.
void Ambdiva::mostradati(const DatiComunicazioneIva& d)
{
    tipofor[d.tipofornitore == tipoIntermediario ? tipoIntermediario : 0].setValue(true);
    sessofor[d.sessofor == 1 ? 1 : 0].setValue(true);
    for (int i = 0; i < 18; ++i)
        flag[i].setValue(d.flag[static_cast<std::size_t>(i)] ? forms::CheckBox::Checked
                                                             : forms::CheckBox::Unchecked);
    amb::program::mostracaselle(Text2, d.Text2);
    amb::program::mostracaselle(Text3, d.Text3);
    text5[1].setCaption(d.filemodello);
    text4[0].setText(d.spostamentox);
    text4[1].setText(d.spostamentoy);
}

// Takes a copy of what the boxes hold now. A figure corrected by hand therefore reaches prints and
// file, and later typing does not alter a communication already taken.
Comunicazione Ambdiva::comunicazione() const
{
    Comunicazione c;
    for (int i = 0; i < numeroImporti; ++i)
        c.importi[static_cast<std::size_t>(i)] = Text1[i].text();
    c.anno = anno.text();
    c.dati = dati();
    return c;
}

void Ambdiva::leggedatisalvati()
{
    vb::Err err;
    // Read into a fresh record and shown only after success, so a failed reading can't leave the
    // pages half changed.
    DatiComunicazioneIva d;
    const std::string path = program_.companyFile(amb::archives::fileDatiComunicazioneIva);
    if (!amb::archives::leggidatisalvati(err, path, d)) {
        // The boxes keep what they hold rather than the defaults of an unread file.
        forms::showFileError(app(), err, path);
        return;
    }
    mostradati(d);
}

// The caller learns from the result whether the entries are on disk. indietro() and the closing of
// the window both depend on it to decide whether the page may be left.
bool Ambdiva::scrivedatisalvati()
{
    vb::Err err;
    const std::string path = program_.companyFile(amb::archives::fileDatiComunicazioneIva);
    if (!amb::archives::scrivedatisalvati(err, path, dati()))
        return forms::showFileError(app(), err, path);
    return true;
}

// Switches between the main view and an open page. Whatever would stay usable beside the page is
// hidden, so a page can't be left by starting another command.
void Ambdiva::modo(bool pagina)
{
    // Covers the buttons below bottoneIndietro, the exit included, whose place the return button
    // then takes.
    for (int i = 0; i < bottoneIndietro; ++i)
        bottone[i].setVisible(!pagina);
    bottone[bottoneIndietro].setVisible(pagina);
    xbottone[0].setVisible(!pagina);
    Label3[0].setVisible(!pagina);
    Label3[1].setVisible(!pagina);
    Combo1.setVisible(!pagina);
    prec.setVisible(!pagina);
    // The pages lie over the amounts, which show again when they close.
    importi.setVisible(!pagina);
}

void Ambdiva::apripagina(forms::Control& pagina)
{
    // A data page opens with what was last saved, not with what its boxes happened to hold. The
    // folder page has nothing in that file. If the reading fails the message appears and the page
    // opens all the same, with the boxes as they were.
    if (&pagina != &pan)
        leggedatisalvati();
    modo(true);
    pagina.setVisible(true);
}

// The folder page is left out on purpose of the rule: it has no entries in the saved data, so
// leaving it requires no save.
bool Ambdiva::paginadati() const
{
    return visfor[0].visible() || visfor[1].visible() || acro.visible();
}

void Ambdiva::indietro()
{
    // A data page is left only once its entries are saved: a failed save keeps it open with
    // what was typed.
    if (paginadati() && !scrivedatisalvati())
        return;
    // Hides the four pages without asking which was open, since hiding one already hidden changes
    // nothing. The amounts return last, through modo().
    visfor[0].setVisible(false);
    visfor[1].setVisible(false);
    acro.setVisible(false);
    pan.setVisible(false);
    modo(false);
}

// The opening commands set the focus after apripagina(), because a box on a page still hidden
// could not receive it.
void Ambdiva::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneCreaPdf:
        // The same print as on white paper, sent to a file instead of the printer. It takes the
        // figures from the boxes, so no recalculation takes place.
        stampacartabianca(app(), program_.install(), program_.settings(), program_.runProgram,
                          amb::report::Destination::PrintFile, comunicazione(),
                          program_.cartellapdf);
        break;
    case bottoneStampa:
        sceltastampa();
        break;
    case bottoneImposta:
        CMDialog1.showPrinter();
        break;
    case bottoneAggiorna:
        // Also discards what was typed in the amounts, the boxes to be compiled by hand included.
        calcolaimporti();
        Text1[0].setFocus();
        break;
    case bottoneModello:
        apripagina(acro);
        text4[0].setFocus();
        break;
    case bottoneFornitore:
        apripagina(visfor[0]);
        Text2[0].setFocus();
        break;
    case bottoneTelematico:
        apripagina(visfor[1]);
        Text3[0].setFocus();
        break;
    case bottoneCreaFile:
        creafiletelematico();
        break;
    case bottoneImpostazioni:
        // The callback may be unset; the button then does nothing.
        if (program_.mostraImpostazioni)
            program_.mostraImpostazioni();
        break;
    case bottoneIndietro:
        indietro();
        break;
    default:
        break;
    }
}

// Shows the folder page and opens the dialog over it at once. Cancelling the dialog leaves the
// page open with the earlier folder; "Indietro" closes it.
void Ambdiva::xbottone_Click(int index)
{
    if (index != 0)
        return;
    apripagina(pan);
    sceglicartella();
}

void Ambdiva::sceglicartella()
{
    // The desktop's folder dialog; a cancelled dialog keeps the folder shown.
    const std::optional<std::string> cartella = amb::program::sceglicartella(
        CMDialog1, "Selezione unità sulla quale creare il file telematico");
    if (!cartella)
        return;
    // The folder is shown twice, in the main view and on the folder page. The two captions must
    // stay equal, because the person sees the first while cartellafile() reads the second.
    Label3[1].setCaption(*cartella);
    Label3[2].setCaption(*cartella);
}

std::string Ambdiva::cartellafile() const { return Label3[2].caption(); }

// Check, confirmation, writing and the final message, in that order; a refusal at any step ends
// the command before the next, so nothing is written for a communication with a failing field.
void Ambdiva::creafiletelematico()
{
    // Taken once, so the fields checked below are the same ones written to the file, whatever
    // happens to the boxes while a message is open.
    const Comunicazione c = comunicazione();
    // Empty when the fields pass, otherwise the name of the first thing to correct, which goes
    // into the message.
    const std::string campo = controllacampi(c);
    if (!campo.empty()) {
        amb::program::campoerrato(app(), campo);
        return;
    }
    if (!amb::program::confermacreazione(app(), "della comunicazione annuale dati iva"))
        return;
    // The folder's text loses its outer blanks and the file name follows directly, with no
    // separator put between them here.
    const std::string path =
        program_.install().resolve(vb::trim(cartellafile()) + fileTelematico);
    // Qualified so as to reach the function that builds the bytes; the bare name would be this
    // command itself.
    const std::string bytes = ambdiva::creafiletelematico(c, program_.impostazioni.produttore);
    // Any outcome other than a completed writing ends here, so the message that the file was
    // created can't appear without it.
    if (amb::program::scriviFileTelematico(app(), path, bytes) !=
        amb::program::EsitoTelematico::Scritto)
        return;
    amb::program::filecreato(app(), path);
}

// Yes prints on the ministerial form, with the model file position loaded by leggetabelleiva(); No
// prints the same communication on white paper. Any other answer prints nothing.
void Ambdiva::sceltastampa()
{
    const MsgResult r =
        app().msgBox("Stampare la comunicazione iva su modello ministeriale (clic su SI) oppure "
                     "su carta bianca (clic su NO)?",
                     MsgStyle::YesNo | MsgIcon::Question, "Stampa comunicazione iva");
    if (r == MsgResult::Yes)
        stampaministeriale(app(), comunicazione(), program_.codiciiva.modello);
    else if (r == MsgResult::No)
        stampacartabianca(app(), program_.install(), program_.settings(), program_.runProgram,
                          amb::report::Destination::Printer, comunicazione(),
                          program_.cartellapdf);
}

} // namespace ambdiva
