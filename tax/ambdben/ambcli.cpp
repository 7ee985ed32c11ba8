// The register window. The register mode decides which layout shows and which handlers act:
// while browsing (0) the scroll bar, the search box and the command row; while a subject is
// edited (1 new, 2 change) the tax-code check buttons and the save and cancel pair; while a
// good is edited the goods area alone. controllaposizione is the one way into editing a
// subject, elenco_Click the way into the goods area, tornaascorrere the way back.
//
// The name index is put in order right after every store that touched it (a new subject, a
// changed name, a deletion, a restore), and when the window closes by either way, so that the
// search finds what was just stored.
#include "tax/ambdben/ambcli.h"

#include "common/ambinc/date_boxes.h"
#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "common/masters/fiscal_checks.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambdben/ambdben.h"
#include "tax/ambdben/goods_outputs.h"
#include "tax/ambdben/program.h"

#include <array>

namespace ambdben {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// A box of the window: the record field it shows, its place in its frame, its length.
template <class R> struct Box
{
    // A pointer to member lets one table serve both directions: the record is shown through it and
    // filled through it again on saving. The position in the table is the index of the box, so
    // entries cannot be reordered without touching the code that names indexes.
    std::string R::*field;
    forms::Rect rect;
    int maxLength;
};
// Text2(0) .. Text2(8) inside Frame1.
const std::array<Box<RecSoggetto>, 9> boxes{{
    {&RecSoggetto::denominazione, {2460, 420, 5745, 285}, 60},
    {&RecSoggetto::codicefiscale, {10080, 420, 2955, 285}, 16},
    {&RecSoggetto::nomepersona, {2460, 780, 5745, 285}, 20},
    {&RecSoggetto::comunedomicilio, {2460, 1140, 4365, 285}, 40},
    {&RecSoggetto::provdomicilio, {7800, 1140, 405, 285}, 2},
    {&RecSoggetto::cfsocio, {10080, 1155, 2955, 285}, 16},
    {&RecSoggetto::statoestero, {3720, 1500, 525, 285}, 4},
    {&RecSoggetto::luogonascita, {2460, 2340, 4365, 285}, 40},
    {&RecSoggetto::provnascita, {7800, 2340, 405, 285}, 2},
}};

struct Caption
{
    const char* text;
    forms::Rect rect;
};
// Label1: the captions of Frame1 (0 is the note beside "Persona fisica").
const std::array<Caption, 11> captions1{{
    {"(nel caso il soggetto sia una persona fisica, compilare anche i campi sottostanti e "
     "abilitare la casella di controllo posta alla sinistra della dicitura \"Persona fisica\")",
     {1800, 1860, 12500, 420}},
    {"Cognome o Denominazione", {120, 465, 2300, 255}},
    {"Codice fiscale", {8400, 465, 1640, 255}},
    {"Nome", {120, 825, 2300, 255}},
    {"Comune domicilio fiscale", {120, 1185, 2300, 255}},
    {"Provincia", {6900, 1185, 860, 255}},
    {"Codice fiscale socio", {8400, 1200, 1640, 255}},
    {"Codice stato estero di residenza", {120, 1545, 3560, 255}},
    {"Qualifica", {5700, 1545, 1160, 255}},
    {"Luogo di nascita", {120, 2385, 2300, 255}},
    {"Data di nascita", {8400, 2385, 1640, 255}},
}};
// The province of birth has its caption beside it too.
constexpr forms::Rect provinciaNascita{6900, 2385, 860, 255};

// Text3(0) .. Text3(10) inside Frame2.
const std::array<Box<RecBene>, 11> boxes3{{
    {&RecBene::descrizione, {2280, 420, 5505, 285}, 60},
    {&RecBene::corrispettivo, {6240, 2160, 1485, 285}, 9},
    {&RecBene::valoremercato, {12780, 2160, 1485, 285}, 9},
    {&RecBene::importofinanziamento, {6240, 2520, 1485, 285}, 9},
    {&RecBene::telaio, {12180, 3240, 2085, 285}, 17},
    {&RecBene::metri, {13500, 3720, 765, 285}, 3},
    {&RecBene::potenzakw, {13500, 4200, 765, 285}, 5},
    {&RecBene::comune, {8640, 4680, 5625, 285}, 40},
    {&RecBene::provincia, {13500, 4980, 765, 285}, 2},
    {&RecBene::foglio, {13500, 5280, 765, 285}, 6},
    {&RecBene::particella, {13500, 5580, 765, 285}, 6},
}};
// The dates of the goods: text(1) .. text(4).
constexpr std::array<std::string RecBene::*, 4> dateBene{
    &RecBene::datasubentro, &RecBene::datainizio, &RecBene::datafine,
    &RecBene::datafinanziamento};
// Place 0 is the date of birth in Frame1, the others are the goods' dates in Frame2. They run one
// ahead of dateBene: text(1) shows dateBene[0], the date of the takeover.
constexpr std::array<forms::Rect, 5> postiDate{{{10080, 2340, 1185, 285},
                                                {12780, 1080, 1185, 285},
                                                {6240, 1800, 1185, 285},
                                                {12780, 1800, 1185, 285},
                                                {12780, 2520, 1185, 285}}};
// Label4: the captions of Frame2 (0 the note over the kinds).
const std::array<Caption, 17> captions2{{
    {"Selezionate il tipo di bene concesso al socio/familiare abilitando la relativa casella di "
     "controllo e compilate gli eventuali campi descrittivi associati.",
     {120, 2910, 14175, 255}},
    {"Descrizione del bene", {120, 465, 2100, 255}},
    {"Tipologia di utilizzo", {120, 825, 2100, 255}},
    {"Tipo di contratto", {120, 1185, 2100, 255}},
    {"Data del subentro", {10900, 1125, 1840, 255}},
    {"Data inizio della concessione", {120, 1845, 6000, 255}},
    {"Data fine della concessione", {9900, 1845, 2840, 255}},
    {"Corrispettivo relativo al bene concesso in godimento", {120, 2205, 6060, 255}},
    {"Valore di mercato", {10900, 2205, 1840, 255}},
    {"Ammontare dei finanziamenti e delle capitalizzazioni", {120, 2565, 6060, 255}},
    {"Data del finanziamento o della capitalizzazione", {7900, 2565, 4840, 255}},
    {"Telaio", {11400, 3285, 740, 255}},
    {"Metri", {12800, 3765, 660, 255}},
    {"Potenza motore KW", {11500, 4245, 1960, 255}},
    {"Comune", {7600, 4725, 1000, 255}},
    {"Provincia", {12400, 5025, 1060, 255}},
    {"Foglio", {12700, 5325, 760, 255}},
}};
// Label4(17), which captions2 does not cover; the constructor gives its text separately.
constexpr forms::Rect particellaCaption{12400, 5625, 1060, 255};

// The position is the code stored in tipobene: ticking box 4, "Immobile", stores "4". A change of
// order would change the meaning of the goods already stored.
constexpr std::array<const char*, 6> tipiBene{"Autovettuta",      "Altro veicolo",
                                              "Unità da diporto", "Aeromobile",
                                              "Immobile",         "Altro"};
constexpr std::array<forms::Rect, 6> postiTipi{{{180, 3300, 2400, 255},
                                                {2700, 3300, 2400, 255},
                                                {180, 3780, 2400, 255},
                                                {180, 4260, 2400, 255},
                                                {180, 5160, 2400, 255},
                                                {180, 6060, 2400, 255}}};

// The lefts of the command buttons (0 where the window has no button of that index); those
// shown only while editing take places of the browsing ones.
constexpr std::array<int, 16> sinistraBottone{13440, 240, 1440, 2640, 3840, 0,     0, 0,
                                               13500, 12300, 5040, 0, 12240, 0, 0, 240};

forms::Rect postoBottone(int i)
{
    // Zero marks an index without a button, so no real button can be placed at left 0. Such an
    // index gets a narrow place of its own, 6740 for index 5, and stays hidden.
    const int left = sinistraBottone[static_cast<std::size_t>(i)];
    if (left == 0)
        return {6240 + 100 * i, 8010, 60, 375};
    return {left, 8010, i == 0 ? 1245 : 1155, 375};
}

// The buttons of the command row while browsing.
constexpr std::array<int, 7> bottoniScorrere{0, 1, 2, 3, 4, 10, 12};

// The kind's text and detail in the goods grid.
std::string tipoGriglia(const std::string& tipobene)
{
    // Just a single digit from 0 to 5 reaches testoTipoBene; a blank or unknown kind leaves the
    // cell empty.
    if (tipobene.size() == 1 && tipobene[0] >= '0' && tipobene[0] <= '5')
        return testoTipoBene(tipobene);
    return "";
}
// One detail for each kind, by the codes of tipiBene: both sorts of vehicle show the chassis
// number, and kind 5 has no detail of its own.
std::string dettaglioGriglia(const RecBene& b)
{
    if (b.tipobene == "0" || b.tipobene == "1")
        return "Telaio " + b.telaio;
    if (b.tipobene == "2")
        return "Metri " + b.metri;
    if (b.tipobene == "3")
        return "KW " + b.potenzakw;
    if (b.tipobene == "4")
        return b.comune;
    return "";
}
std::string contrattoGriglia(const std::string& contratto)
{
    // Code 0, a blank and an unknown code all read as the loan for use, in line with elenco_Click,
    // which falls back to entry 0 of Combo2 for a code out of range.
    if (contratto == "1" || contratto == "2" || contratto == "3" || contratto == "4")
        return testoContratto(contratto);
    return "Comodato d'uso";
}

} // namespace

// The browsing and editing common to a register lies in window_; the callbacks handed to it here
// are the steps peculiar to subjects. It works on the program's own subjects file and error
// object, the same that the methods below reach through program_.files().
Ambcli::Ambcli(Program& program)
    : forms::Form(program.app(), "ambcli", {0, 0, 14910, 8520}, "Gestione archivio clienti"),
      bottone(*this, "bottone", 16, postoBottone),
      Text2(*this, "Text2", 9, [](int i) { return boxes[static_cast<std::size_t>(i)].rect; },
            &Frame1),
      Label1(*this, "Label1", 12,
             [](int i) {
                 return i < 11 ? captions1[static_cast<std::size_t>(i)].rect : provinciaNascita;
             },
             &Frame1),
      sesso(*this, "sesso", {{11940, 2400, 1150, 255}, {13140, 2400, 1150, 255}}, &Frame1),
      b_iva(*this, "b_iva", {{13080, 405, 1100, 300}, {13080, 1140, 1100, 300}}, &Frame1),
      text(*this, "text", 5, [](int i) { return postiDate[static_cast<std::size_t>(i)]; },
           &Frame1),
      ttext(*this, "ttext", 5,
            [](int i) {
                // The picker stands 15 to the right of its date box: for text(0), 10080 + 1185 +
                // 15 puts it at 11280.
                const forms::Rect& r = postiDate[static_cast<std::size_t>(i)];
                return forms::Rect{r.left + r.width + 15, r.top, 285, 300};
            },
            &Frame1),
      Text3(*this, "Text3", 11, [](int i) { return boxes3[static_cast<std::size_t>(i)].rect; },
            &Frame2),
      Label4(*this, "Label4", 18,
             [](int i) {
                 return i < 17 ? captions2[static_cast<std::size_t>(i)].rect : particellaCaption;
             },
             &Frame2),
      Check2(*this, "Check2", 6, [](int i) { return postiTipi[static_cast<std::size_t>(i)]; },
             &Frame2),
      program_(program),
      window_(amb::masters::masterControls(*this), {"Anagrafica non trovata", "Il soggetto "},
              {[this] { mostrasoggetto(); }, [this] { mostradatisoggetto(); },
               [this] { controllaposizione(); }, [this] { tornaascorrere(); },
               [this] { mostrabottonisoc(); },
               [this](bool editing) { nascondibottonisoc(editing); }},
              program.files().soggetti, program.files().err)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(forms::rgb(58, 112, 177));
    Frame1.setBackColor(forms::colorWhite);
    Frame1.setForeColor(forms::rgb(192, 0, 0));
    Frame2.setBackColor(forms::colorWhite);
    Frame2.setForeColor(forms::rgb(192, 0, 0));
    Frame2.setVisible(false);
    for (int i = 0; i < 5; ++i) {
        text[i].setMaxLength(10);
        // The five dates are created inside Frame1. The four of the goods move to Frame2 with
        // their pickers, so that they show and hide with the goods area.
        if (i > 0) {
            text[i].setContainer(&Frame2);
            ttext[i].setContainer(&Frame2);
        }
    }
    for (int i = 0; i < 9; ++i) {
        Text2[i].setMaxLength(boxes[static_cast<std::size_t>(i)].maxLength);
        forms::bind(Text2[i], boxes[static_cast<std::size_t>(i)].field);
    }
    // One loop serves both arrays because each has eleven entries in its table. Label1(11),
    // outside captions1, gets its caption after it.
    for (int i = 0; i < 11; ++i) {
        Label1[i].setCaption(captions1[static_cast<std::size_t>(i)].text);
        Text3[i].setMaxLength(boxes3[static_cast<std::size_t>(i)].maxLength);
        forms::bind(Text3[i], boxes3[static_cast<std::size_t>(i)].field);
    }
    Label1[0].setWordWrap(true);
    Label1[0].setFontBold(false);
    Label1[11].setCaption("Provincia");
    for (int i = 0; i < 17; ++i)
        Label4[i].setCaption(captions2[static_cast<std::size_t>(i)].text);
    Label4[17].setCaption("Particella");
    Label4[0].setForeColor(forms::colorWhite);
    Label4[0].setBackColor(forms::rgb(192, 0, 0));
    Label4[0].setAlignment(forms::Alignment::Center);
    for (int i = 0; i < 6; ++i) {
        Check2[i].setCaption(tipiBene[static_cast<std::size_t>(i)]);
        Check2[i].setForeColor(forms::rgb(0, 0, 192));
    }
    pfisica.setCaption("Persona fisica");
    pfisica.setForeColor(forms::rgb(192, 0, 0));
    pfisica.setBackColor(forms::colorWhite); // the white of its frame
    riporta.setCaption(
        "Elenca il socio/familiare nella Comunicazione cessione beni ai soci/familiari");
    riporta.setForeColor(forms::rgb(192, 0, 0));
    riporta.setBackColor(forms::colorWhite); // the white of its frame
    rriporta.setCaption("Elenca bene nella Comunicazione cessione beni ai soci/familiari");
    rriporta.setForeColor(forms::rgb(192, 0, 0));
    rriporta.setBackColor(forms::colorWhite); // the white of its frame
    sesso[0].setCaption("Maschio");
    sesso[1].setCaption("Femmina");
    b_iva[0].setCaption("Verifica");
    b_iva[1].setCaption("Verifica");
    label2.setCaption("Attenzione:questo nominativo è stato eliminato!");
    label2.setForeColor(forms::colorWhite);
    label2.setBackColor(forms::rgb(192, 0, 0));
    label2.setAlignment(forms::Alignment::Right);
    label2.setVisible(false);
    Label5.setCaption("L'elenco soprastante evidenzia i beni concessi in godimento al socio o al "
                      "familiare selezionato. Per aggiungere un nuovo bene, clic sulla riga "
                      "\"Aggiungi un nuovo bene\"; per modificare oppure eliminare un bene, clic "
                      "sulla descrizione del bene stesso.");
    Label5.setForeColor(forms::rgb(128, 0, 0)); // bright red reads at 2.2:1 on grey
    Label5.setWordWrap(true);
    Label5.setAlignment(forms::Alignment::Center);
    Label3.setCaption("Per cercare un familiare/socio utilizzare il cursore a lato oppure "
                      "inserire nel campo sottostante il cognome o la ragione sociale (o parte di "
                      "essa) e clic sul bottone 'cerca'");
    Label3.setWordWrap(true);
    Label3.setForeColor(forms::colorWhite);
    Label3.setTransparent(true); // on the blue ground
    Lab1.setCaption("Cognome/Intestazione familiare/socio da cercare:");
    Lab1.setForeColor(forms::colorWhite);
    Lab1.setTransparent(true);
    nome.setMaxLength(40);
    Line5.setBorderWidth(2);
    static const char* const facce[16] = {"Fine lavoro", "Inserisci", "Modifica", "Duplica",
                                          "Elimina",     "",          "",         "",
                                          "Annulla",     "Conferma",  "Note",     "",
                                          "Riordina",    "",          "",         "Elimina"};
    // All the buttons start hidden, and each state shows its own set. Two faces read "Elimina":
    // index 4 belongs to the browsing row, index 15 to the goods area, where it leads to
    // eliminabene.
    for (int i = 0; i < 16; ++i) {
        bottone[i].setCaption(facce[i]);
        bottone[i].setVisible(false);
    }
    window_.showWhileEditing({&b_iva[0], &b_iva[1]});

    // The goods grid: 201 rows, 15 columns, the last carrying the slot of its row.
    elenco.setRows(righeBeni);
    elenco.setCols(colonneBeni);
    elenco.setFixedCols(0);
    static const char* const titoli[6] = {
        "Descrizione del bene o del finanziamento attivo/passivo", "Tipo bene", "Data inizio",
        "Data fine", "Tipo contratto ", "Altre informazioni"};
    static const int larghezze[5] = {5000, 1500, 1000, 1000, 2000};
    for (int c = 0; c < 6; ++c) {
        elenco.setTextMatrix(0, c, titoli[c]);
        elenco.setColAlignment(c, forms::Alignment::Left);
        if (c < 5)
            elenco.setColWidth(c, larghezze[c]);
    }
    // 10840 is the sum of the five widths above, 10500, plus 340, so it has to follow a change in
    // any of them.
    elenco.setColWidth(5, elenco.width() - 10840);
    // Column 14 is hidden with the others but holds the key of the row, which elenco_Click reads
    // back to know what was clicked.
    for (int c = 6; c < colonneBeni; ++c)
        elenco.setColHidden(c, true);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // However the register closes (its exit button, its close box), the index is put in
    // order and the main window shows; the next opening loads the register afresh. The close
    // box asks first while a subject is entered or changed.
    window_.closeBoxEnds([this] {
        // The sort is left out while a subject is being entered or changed; the stores made
        // earlier were followed by their own sort in mostranumero.
        if (window_.modo == Modo::Browsing)
            window_.sortIndex();
        program_.ambdben().show();
    });
    // The six commands go in the order exit, new, duplicate, delete, cancel, save. The remaining
    // buttons arrive at bottone_Click by index.
    window_.wire([this] { nome_search(); },
                 [this] {
                     amb::ambsel::apriLista(program_.ambsel(), program_.codicechiamante,
                                            codiceRegistro, nome);
                 },
                 {[this] { esci(); }, [this] { nuovosoggetto(); }, [this] { duplicasoggetto(); },
                  [this] { eliminasoggetto(); }, [this] { annullaoperazione(); },
                  [this] { memorizzasoggetto(); }},
                 [this](int i) { bottone_Click(i); });
    forms::pressedLook(b_cerca, 7440, 7460);
    forms::pressedLook(b_lista, 7440, 7460);
    // The check buttons sink by 20 while pressed. The resting tops, 405 and 1140, must agree with
    // the rectangles given to b_iva in the initialiser list.
    b_iva.MouseDown = [this](int i, int, int, int, int) { b_iva[i].setTop(i == 0 ? 425 : 1160); };
    b_iva.MouseUp = [this](int i, int, int, int, int) { b_iva[i].setTop(i == 0 ? 405 : 1140); };
    b_iva.Click = [this](int i) { b_iva_Click(i); };
    // Putting the focus in one of these fields is enough to begin changing the subject shown; no
    // command is needed first.
    Text2.GotFocus = [this](int) { controllaposizione(); };
    Combo1.GotFocus = [this] { controllaposizione(); };
    sesso.GotFocus = [this](int) { controllaposizione(); };
    pfisica.GotFocus = [this] { controllaposizione(); };
    riporta.GotFocus = [this] { controllaposizione(); };
    // With "Persona fisica" ticked the first box holds a surname of at most 24 characters;
    // otherwise a company name of up to 60, the length given in the table.
    pfisica.Click = [this] { Text2[0].setMaxLength(pfisica.value() == 1 ? 24 : 60); };
    Text2.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        // Enter runs through the nine boxes and ends on the date of birth, passing over the combo
        // and the option buttons.
        if (i < 8)
            Text2[i + 1].setFocus();
        else
            text[0].setFocus();
    };
    amb::ambinc::collegadate(text, ttext, program_.install(), nullptr, true);
    // Enter in the goods area: description, the dates, the amounts, the details in turn.
    text.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        switch (i) {
        case 1:
            text[2].setFocus();
            break;
        case 2:
            text[3].setFocus();
            break;
        case 3:
            Text3[1].setFocus();
            break;
        case 4:
            Text3[4].setFocus();
            break;
        default:
            break;
        }
    };
    // Together with the handler of the dates this makes one chain: Text3(0), text(1) to text(3),
    // Text3(1) to Text3(3), text(4), then Text3(4) to Text3(10), where Enter is swallowed and the
    // focus stays.
    Text3.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i == 0)
            text[1].setFocus();
        else if (i == 3)
            text[4].setFocus();
        else if (i < 10)
            Text3[i + 1].setFocus();
    };
    elenco.Click = [this] { elenco_Click(); };
    Check2.Click = [this](int i) { Check2_Click(i); };
}

// --- Start-up ---

void Ambcli::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Cleared before the first activation, so that Form_Activate does not take the opening for a
    // return from the selection list.
    program_.codicechiamante = 0;
    window_.opening();
    for (int i = 0; i < 5; ++i)
        ttext[i].setValue(forms::Date::fromVb(vb::today(program_.install())));
    // The lists are filled before window_.opened(), because showing a subject selects an entry of
    // Combo1 by its index.
    caricaliste();
    window_.opened();
}

void Ambcli::Form_Activate()
{
    // Back from a pick in the selection list: the subject of the row picked.
    amb::ambsel::ritornoDaLista(program_.codicechiamante,
                                [this] { window_.showPicked(program_.ambsel().sceltoRecord()); });
}

// The position in a list is what the record stores: Combo1 gives qualifica and Combo2 contratto as
// they stand, Combo3 gives utilizzo plus one. A new entry can therefore go at the end, but not in
// the middle.
void Ambcli::caricaliste()
{
    Combo1.clear();
    for (const char* s : qualificheSoggetto)
        Combo1.addItem(s);
    Combo3.clear();
    for (const char* s : {"Utilizzo esclusivo", "Utilizzo non esclusivo", "Subentrante"})
        Combo3.addItem(s);
    Combo2.clear();
    for (const char* s : {"Comodato", "Caso d'uso", "Altro", "Finanziamento", "Capitalizzazione"})
        Combo2.addItem(s);
    Combo1.setListIndex(0);
    Combo3.setListIndex(0);
    Combo2.setListIndex(0);
}

// --- Showing a subject ---

void Ambcli::mostrasoggetto()
{
    // With no record to show the boxes are blanked, so that the previous subject does not linger
    // in them. `riporta` goes back to ticked, as for a new subject.
    if (!window_.readShown()) {
        for (int i = 0; i < 9; ++i)
            Text2[i].setText("");
        text[0].setText("");
        Combo1.setListIndex(0);
        sesso[0].setValue(false);
        sesso[1].setValue(false);
        pfisica.setValue(0);
        riporta.setValue(1);
        label2.setVisible(false);
        return;
    }
    mostradatisoggetto();
    caricabeni();
    const bool eliminato = window_.record.eliminato == 1;
    // The name of a deleted subject is stored with a mark. mostradatisoggetto has just put it in
    // the box as stored, so the clean name has to be written after it; label2 is what tells of the
    // deletion.
    if (eliminato)
        Text2[0].setText(vb::trim(
            amb::archives::MasterArchive<amb::archives::SubjectMaster>::unmarkedName(
                window_.record)));
    label2.setVisible(eliminato);
}

void Ambcli::mostradatisoggetto()
{
    const RecSoggetto& s = window_.record;
    for (int i = 0; i < 9; ++i)
        Text2[i].setText(vb::trim(s.*boxes[static_cast<std::size_t>(i)].field));
    text[0].setText(vb::trim(s.datanascita));
    pfisica.setValue(s.personafisica == "1" ? 1 : 0);
    riporta.setValue(s.elencasoggetto == "1" ? 1 : 0);
    // "1" selects "Femmina"; any other value, a blank included, selects "Maschio".
    sesso[s.sesso == "1" ? 1 : 0].setValue(true);
    const double q = vb::val(s.qualifica);
    // The stored text is checked before it serves as an index: "7" selects entry 7, while "12" or
    // a negative number falls back to entry 0.
    Combo1.setListIndex(q >= 0 && q <= 9 ? static_cast<int>(q) : 0);
}

void Ambcli::caricabeni()
{
    const long n = window_.recordNumber;
    BloccoBeni block;
    SubjectFiles& f = program_.files();
    if (n <= 0)
        return;
    // Cleared first, so that an error told below comes from this read and not from an earlier one.
    f.err.clear();
    if (!leggiblocco(f.ben, n, block)) {
        // The grid keeps what it showed; the failure names the goods file.
        forms::showFileError(app(), f.err, program_.companyFile("ambrelo.ben"));
        return;
    }
    // r is the last grid row filled, libero the first free slot; row and slot differ as soon as
    // there is a gap. With slots 1 and 3 in use, row 1 carries 1, row 2 carries 3, and row 3 is
    // the line for adding, carrying nuovoBene + 2.
    int r = 0;
    int libero = 0;
    for (int s = 1; s <= slotBeni; ++s) {
        const RecBene& b = block[static_cast<std::size_t>(s - 1)];
        if (inUso(b)) {
            ++r;
            elenco.setTextMatrix(r, 0, b.descrizione);
            elenco.setTextMatrix(r, 1, tipoGriglia(b.tipobene));
            elenco.setTextMatrix(r, 2, b.datainizio);
            elenco.setTextMatrix(r, 3, b.datafine);
            elenco.setTextMatrix(r, 4, contrattoGriglia(b.contratto));
            elenco.setTextMatrix(r, 5, dettaglioGriglia(b));
            for (int c = 6; c < 14; ++c)
                elenco.setTextMatrix(r, c, "");
            elenco.setTextMatrix(r, 14, std::to_string(s));
            // The colour belongs to the current cell, so the cell is selected first. Black must be
            // set again because the same row may have held the red line for adding before.
            elenco.setRow(r);
            elenco.setCol(0);
            elenco.setCellForeColor(forms::colorBlack);
        } else if (libero == 0) {
            libero = s;
        }
    }
    bene_ = block[slotBeni - 1];
    // With every slot in use there is no line for adding. When there is one, some slot was free,
    // so libero is not 0 here.
    if (r < slotBeni) {
        ++r;
        elenco.setTextMatrix(r, 0, rigaAggiungi);
        for (int c = 1; c < 14; ++c)
            elenco.setTextMatrix(r, c, "");
        elenco.setTextMatrix(r, 14, std::to_string(nuovoBene + libero));
        elenco.setRow(r);
        elenco.setCol(0);
        elenco.setCellForeColor(forms::rgb(255, 0, 0));
    }
    // The rest is emptied up to the hidden key column: a click on a blank row then reads 0 and
    // elenco_Click does nothing.
    for (int row = r + 1; row <= slotBeni; ++row)
        for (int c = 0; c < colonneBeni; ++c)
            elenco.setTextMatrix(row, c, "");
}

void Ambcli::svuotagriglia()
{
    // Hidden while its cells are emptied one by one, then shown again. The heading in row 0 stays.
    elenco.setVisible(false);
    for (int row = 1; row <= slotBeni; ++row)
        for (int c = 0; c < colonneBeni; ++c)
            elenco.setTextMatrix(row, c, "");
    elenco.setVisible(true);
}

// --- Browsing ---

void Ambcli::nome_search()
{
    window_.searchName(nome.text());
}

void Ambcli::controllaposizione()
{
    window_.editFrom(Text2[0]);
}

void Ambcli::mostrabottonisoc()
{
    // The whole row is hidden first, because cancel (8), save (9) and the goods' delete (15) are
    // not in bottoniScorrere and lie over browsing buttons: 8 over 0, 9 over 12, 15 over 1.
    for (int i = 0; i < 16; ++i)
        bottone[i].setVisible(false);
    for (int i : bottoniScorrere)
        bottone[i].setVisible(true);
}

// Button 15 is not touched here: elenco_Click shows it when a stored good is open, and
// chiudiareabeni hides it.
void Ambcli::nascondibottonisoc(bool mostraconferma)
{
    for (int i : bottoniScorrere)
        bottone[i].setVisible(false);
    bottone[8].setVisible(mostraconferma);
    bottone[9].setVisible(mostraconferma);
}

void Ambcli::mostraricerca(bool visibile)
{
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Lab1, &Label3, &Label5, &nome, &HScroll1, &b_cerca, &b_lista})
        c->setVisible(visibile);
}

void Ambcli::tornaascorrere()
{
    // Both kinds of editing end here. After a subject's edit the goods area is already closed, and
    // closing it again changes nothing.
    chiudiareabeni();
    window_.browsing();
}

void Ambcli::chiudiareabeni()
{
    Frame2.setVisible(false);
    bottone[15].setVisible(false);
    Frame1.setVisible(true);
    elenco.setVisible(true);
    Label5.setVisible(true);
    // From here on no good is open, so whoever still needs the slot must take it from
    // benecorrente_ before calling tornaascorrere.
    benecorrente_ = nessunBene;
}

void Ambcli::mostranumero(long n)
{
    // Another program's insert and sort may move the entry between its look-up and the
    // showing: it is looked up again until the subject shown is the one asked for.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // n is a record number, which stays the same, while the place in the name index shifts
        // with each store. The index is therefore sorted first, and the place asked for after
        // that.
        window_.sortIndex();
        const long at = program_.files().soggetti.positionOf(n);
        // A number that the index does not hold leaves the window as it is.
        if (at <= 0)
            return;
        window_.found(at);
        if (window_.recordNumber == n)
            return;
    }
}

// --- Commands ---

void Ambcli::bottone_Click(int index)
{
    switch (index) {
    case 10:
        // The notes are opened by record number, so there must be a subject on show.
        if (window_.recordNumber > 0)
            program_.ambnote().apri(window_.recordNumber, amb::ambnote::Archivio::Soggetti);
        break;
    case 12:
        window_.reorder();
        break;
    case 15:
        eliminabene();
        break;
    default:
        break;
    }
}

void Ambcli::esci()
{
    // The sort of the index and the return to the main window hang on the closing itself, in the
    // handler given to closeBoxEnds.
    unload();
}

void Ambcli::nuovosoggetto()
{
    window_.enterNew();
    // The mode tells whether enterNew went through; if it did not, the subject on show is left
    // untouched.
    if (window_.modo != Modo::New)
        return;
    for (int i = 0; i < 9; ++i)
        Text2[i].setText("");
    text[0].setText("");
    Combo1.setListIndex(0);
    sesso[0].setValue(false);
    sesso[1].setValue(false);
    pfisica.setValue(0);
    riporta.setValue(1);
    // The goods listed belong to the subject shown until now, not to the one being entered.
    svuotagriglia();
    // A new subject starts from an empty record: its reserved field holds blanks.
    window_.record = RecSoggetto{};
    Text2[0].setFocus();
}

void Ambcli::duplicasoggetto()
{
    if (!window_.duplicate("Duplicazione anagrafica"))
        return;
    Text2[0].setFocus();
}

// Copies the window into the record in hand without resetting it first, so a field that no box
// shows, such as riservato, keeps the value it had.
void Ambcli::compilasoggetto()
{
    RecSoggetto& s = window_.record;
    for (int i = 0; i < 9; ++i)
        s.*boxes[static_cast<std::size_t>(i)].field = Text2[i].text();
    s.datanascita = text[0].text();
    // A combo without a selection has index -1, which is stored as entry 0.
    s.qualifica = std::to_string(std::max(0, Combo1.listIndex()));
    s.sesso = sesso[0].value() ? "0" : "1";
    s.personafisica = pfisica.value() == 1 ? "1" : "0";
    s.elencasoggetto = riporta.value() == 1 ? "1" : "0";
    // Whatever is stored through here is a live subject, even when the record was marked deleted
    // before.
    s.eliminato = 0;
}

bool Ambcli::controllasoggetto()
{
    // For a subject that is no natural person the birth data and the sex are blanked rather than
    // checked, so that leftovers of an earlier choice are not stored.
    if (pfisica.value() != 1) {
        Text2[7].setText("");
        Text2[8].setText("");
        text[0].setText("");
        sesso[0].setValue(false);
        sesso[1].setValue(false);
        return true;
    }
    auto rifiuta = [this](const char* msg, forms::Control& focus) {
        app().msgBox(msg, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        focus.setFocus();
        return false;
    };
    if (!sesso[0].value() && !sesso[1].value())
        return rifiuta("Non è stato definito il sesso della persona fisica", sesso[0]);
    const std::string data = vb::trim(text[0].text());
    // Both tests are needed: the length asks for the full form, so "1/2/1960", with 8 characters,
    // is refused where "01/02/1960" passes, and the parse turns down a date that does not exist.
    if (vb::len(data) != 10 || !vb::Date::parse(data).isValid())
        return rifiuta("Non è stata inserita la data di nascita oppure la data inserita non è "
                       "corretta",
                       text[0]);
    return true;
}

void Ambcli::memorizzasoggetto()
{
    // The save button is shared with the goods area. This test must precede those on the mode,
    // because apriareabeni sets Modify as well and a good's save would otherwise store the
    // subject.
    if (Frame2.visible()) {
        memorizzabene();
        return;
    }
    if (!controllasoggetto())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    SubjectFiles& f = program_.files();
    f.err.clear();
    const std::string soc = program_.companyFile("ambrelo.soc");
    if (window_.modo == Modo::New) {
        // The record is built again from empty, so that nothing of another subject slips in. The
        // reserved field alone is carried over, since no box could give it back.
        const std::string riservato = window_.record.riservato;
        window_.record = RecSoggetto{};
        window_.record.riservato = riservato;
        compilasoggetto();
        // On failure the mode stays New and the boxes keep what was typed, so the save can be
        // tried again.
        if (!window_.storeNew()) {
            app().setMousePointer(forms::MousePointer::Default);
            forms::showFileError(app(), f.err, soc);
            return;
        }
        // A subject stored over a deleted one takes its record: its goods are not its own.
        // When its block cannot be emptied the subject is marked deleted again, so that no
        // live subject shows another's goods, and the failure is told naming the goods file.
        if (!svuotablocco(f.ben, window_.recordNumber)) {
            // Copied because markDeleted works with the same error object, which may hold its own
            // failure by the time this one is told.
            const vb::Err failure = f.err;
            f.err.dismiss("told below through its copy");
            RecSoggetto stored = window_.record;
            const bool ritirato =
                f.soggetti.markDeleted(window_.place(), stored) == vb::SaveStatus::Written;
            app().setMousePointer(forms::MousePointer::Default);
            forms::showFileError(app(), failure, program_.companyFile("ambrelo.ben"));
            if (!ritirato)
                forms::showFileError(app(), f.err, soc);
            tornaascorrere();
            mostranumero(window_.recordNumber);
            return;
        }
    } else if (window_.modo == Modo::Modify) {
        compilasoggetto();
        if (!window_.storeChange())
            return;
    }
    // The number is what finds the subject again: after a changed name mostranumero sorts the
    // index, and the subject may stand in another place.
    const long n = window_.recordNumber;
    tornaascorrere();
    mostranumero(n);
}

void Ambcli::memorizzabene()
{
    SubjectFiles& f = program_.files();
    const long n = window_.recordNumber;
    // benecorrente_ holds two cases in one number: up to nuovoBene it is the slot of a stored
    // good, above it the slot is what exceeds nuovoBene. So nuovoBene + 2 is a new good for slot
    // 2.
    const bool nuovo = benecorrente_ > nuovoBene;
    const int slot = nuovo ? benecorrente_ - nuovoBene : benecorrente_;
    // A change starts from the good as it was read, so that fields without a box survive the save.
    RecBene b = nuovo ? beneVuoto() : beneletto_;
    b.descrizione = Text3[0].text();
    for (int i = 1; i < 11; ++i)
        b.*boxes3[static_cast<std::size_t>(i)].field = Text3[i].text();
    for (int i = 0; i < 4; ++i)
        b.*dateBene[static_cast<std::size_t>(i)] = text[i + 1].text();
    // utilizzo counts from 1 and contratto from 0: the first entry of Combo3 is stored as "1", the
    // first of Combo2 as "0". elenco_Click subtracts the same 1 when it shows the good.
    b.utilizzo = std::to_string(std::max(0, Combo3.listIndex()) + 1);
    b.contratto = std::to_string(std::max(0, Combo2.listIndex()));
    // With no kind ticked, which is how a new good opens, the kind stored is 0.
    int tipo = 0;
    for (int i = 0; i < 6; ++i)
        if (Check2[i].value() == 1)
            tipo = i;
    b.tipobene = std::to_string(tipo);
    b.elencabene = rriporta.value() == 1 ? "1" : "0";
    f.err.clear();
    // A change also passes the good as it was read, against which a record altered in the meantime
    // by someone else can be told; that comes back as Conflict. A new good has no earlier state to
    // compare.
    const vb::SaveStatus done = nuovo ? salvabenenuovo(f.ben, n, slot, b)
                                      : salvabene(f.ben, n, slot, beneletto_, b);
    // After a failure or a conflict the goods area stays open with what was typed.
    if (done == vb::SaveStatus::Failed) {
        forms::showFileError(app(), f.err, program_.companyFile("ambrelo.ben"));
        return;
    }
    if (done == vb::SaveStatus::Conflict) {
        forms::showSaveConflict(app(), "Il bene " + vb::trim(b.descrizione));
        return;
    }
    caricabeni();
    tornaascorrere();
}

void Ambcli::annullaoperazione()
{
    // Read before tornaascorrere, which hides Frame2. Leaving a good does not alter the subject on
    // show, while an abandoned edit of the subject is undone by showing it from the file again.
    const bool beni = Frame2.visible();
    tornaascorrere();
    if (!beni)
        mostrasoggetto();
}

void Ambcli::eliminasoggetto()
{
    const long n = window_.recordNumber;
    window_.deleteOrRecover("L'anagrafica selezionata è stata eliminata: vuoi recuperarla?",
                            "Eliminazione anagrafica", [] { return std::string(); });
    // needsSort serves as the sign that the name index was touched. The subject is then looked up
    // by its number, since its place among the names may have changed; otherwise the view stays as
    // it is.
    if (n > 0 && program_.files().soggetti.needsSort())
        mostranumero(n);
}

void Ambcli::eliminabene()
{
    // Lets through the slot of a stored good alone; a good still being added, numbered above
    // nuovoBene, has nothing in the file to delete.
    if (benecorrente_ < 1 || benecorrente_ > slotBeni)
        return;
    if (app().msgBox("Confermi l'eliminazione del bene?", MsgStyle::YesNo | MsgIcon::Question,
                     "Attenzione") != MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    SubjectFiles& f = program_.files();
    f.err.clear();
    // The archive function has the same name as this method; without the qualification the call
    // would find the method itself.
    const bool fatto = amb::archives::eliminabene(f.ben, window_.recordNumber, benecorrente_);
    app().setMousePointer(forms::MousePointer::Default);
    if (!fatto) {
        forms::showFileError(app(), f.err, program_.companyFile("ambrelo.ben"));
        return;
    }
    // The grid has to be read again here: Frame2 is still visible, so annullaoperazione just goes
    // back to browsing and does not reload the subject.
    caricabeni();
    annullaoperazione();
}

void Ambcli::b_iva_Click(int index)
{
    // Checks what is typed in the box at that moment, stored or not: button 0 the subject's own
    // code in Text2(1), button 1 the member's in Text2(5).
    amb::masters::showCheck(app(), amb::masters::taxCodeMessage(amb::masters::checkTaxCode(
                                       Text2[index == 0 ? 1 : 5].text())));
}

// --- The goods area ---

void Ambcli::apriareabeni()
{
    mostraricerca(false);
    nascondibottonisoc(true);
    elenco.setVisible(false);
    Frame1.setVisible(false);
    Frame2.setVisible(true);
    // An open good counts as a change in progress, so the handlers that act while browsing hold
    // back. memorizzasoggetto and annullaoperazione tell it from a subject's edit by Frame2 being
    // visible.
    if (window_.mayEdit())
        window_.modo = Modo::Modify;
    // Comes last, because a control can take the focus only when its frame is visible.
    Text3[0].setFocus();
}

void Ambcli::elenco_Click()
{
    if (window_.modo != Modo::Browsing) {
        Text2[0].setFocus();
        return;
    }
    // No good counts as open until the row has proved to carry one. The heading, a blank row and a
    // missing subject all end at the test below.
    benecorrente_ = nessunBene;
    const int row = elenco.row();
    const double v = row > 0 ? vb::val(elenco.textMatrix(row, 14)) : 0;
    if (v <= 0 || window_.recordNumber <= 0)
        return;
    // While this is above 0, Check2_Click does not blank the detail boxes as kinds are unticked.
    // Each way out must lower it again, the failed read included.
    ++caricando_;
    for (int i = 0; i < 6; ++i)
        Check2[i].setValue(0);
    // The key of the line for adding is nuovoBene plus the free slot, that of a stored good the
    // bare slot. benecorrente_ takes it as it is, and memorizzabene separates the two again.
    if (v > nuovoBene) {
        benecorrente_ = static_cast<int>(v);
        for (int i = 0; i < 11; ++i)
            Text3[i].setText("");
        for (int i = 1; i < 5; ++i)
            text[i].setText("");
        Combo3.setListIndex(0);
        Combo2.setListIndex(0);
        rriporta.setValue(1);
        bottone[15].setVisible(false);
    } else {
        benecorrente_ = static_cast<int>(v);
        SubjectFiles& f = program_.files();
        f.err.clear();
        if (f.ben.read(recordBene(window_.recordNumber, benecorrente_), bene_) ==
            vb::ReadStatus::Failed) {
            --caricando_;
            benecorrente_ = nessunBene;
            forms::showFileError(app(), f.err, program_.companyFile("ambrelo.ben"));
            return;
        }
        // This copy is left alone while the boxes are edited: memorizzabene uses it both as the
        // base of the new record and as the earlier state to compare.
        beneletto_ = bene_;
        const double k = vb::val(bene_.tipobene);
        // A kind outside 0 to 5 opens as kind 0, and a save then stores it so.
        Check2[k >= 0 && k <= 5 ? static_cast<int>(k) : 0].setValue(1);
        for (int i = 0; i < 11; ++i)
            Text3[i].setText(vb::trim(bene_.*boxes3[static_cast<std::size_t>(i)].field));
        for (int i = 0; i < 4; ++i)
            text[i + 1].setText(vb::trim(bene_.*dateBene[static_cast<std::size_t>(i)]));
        // The stored codes "1" to "3" become entries 0 to 2; a blank gives -1 and falls back to
        // entry 0.
        const double u = vb::val(bene_.utilizzo) - 1;
        Combo3.setListIndex(u >= 0 && u <= 2 ? static_cast<int>(u) : 0);
        const double c = vb::val(bene_.contratto);
        Combo2.setListIndex(c >= 0 && c <= 4 ? static_cast<int>(c) : 0);
        rriporta.setValue(bene_.elencabene == "1" ? 1 : 0);
    }
    --caricando_;
    apriareabeni();
    bottone[15].setVisible(v <= nuovoBene);
}

void Ambcli::Check2_Click(int index)
{
    // The six boxes act as one choice: ticking one unticks the others, and each of those comes
    // back here with value 0 to have its details blanked. Going from "Immobile" to "Altro" empties
    // Text3(7) to Text3(10).
    if (Check2[index].value() == 1) {
        for (int i = 0; i < 6; ++i)
            if (i != index && Check2[i].value() == 1)
                Check2[i].setValue(0);
        return;
    }
    if (caricando_ > 0)
        return;
    // Kinds 0 and 1 share the chassis box, so passing from one to the other empties it too. Kind 5
    // has no detail to blank.
    switch (index) {
    case 0:
    case 1:
        Text3[4].setText("");
        break;
    case 2:
        Text3[5].setText("");
        break;
    case 3:
        Text3[6].setText("");
        break;
    case 4:
        for (int i = 7; i <= 10; ++i)
            Text3[i].setText("");
        break;
    default:
        break;
    }
}

} // namespace ambdben
