/*
 * Edits the cash register link of the current company, kept as numbered text lines in
 * `ambrelo.cas`. leggicassa() reads the lines into voci_ and spreads them over the controls;
 * scrivicassa() collects them into the same positions and writes the whole file. The two share one
 * index mapping, so a change in one needs the same change in the other. modellocassa() fills
 * controls from a table of register presets without saving; the values reach the file when the
 * user confirms.
 */
#include "shell/settings/zultcas.h"

#include "platform/forms/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <memory>
#include <vector>

namespace amb::settings {

// The order must match models, since the position picked in the list indexes that table.
const std::array<const char*, 5> Zultcas::modelli = {"Sarema  (POS1)", "Olivetti  (PF)",
                                                     "Olivetti  (PRINTERF)", "Sweda", "Rch"};

namespace {

// The position in this list is the number stored in the file and used by the presets, so
// reordering would change the meaning of saved settings: 5 means Quantità.
constexpr const char* fieldChoices[] = {"Non utilizzato", "Codice articolo", "Codice a barre",
                                        "Descrizione",    "Prezzo",          "Quantità",
                                        "Reparto"};

constexpr const char* functionNames[] = {"Ins.riga", "Canc.riga", "Riga su",  "Riga giù",
                                         "Prezzo 1", "Prezzo 2",  "Conferma", "Annulla",
                                         "Contanti", "Assegno",   "POS",      "Esci"};

// Where the boxes of Text1 stand inside the frame.
forms::Rect text1Rect(int k)
{
    if (k <= 1)
        return {4200, 1250 + 330 * k, 5200, 285};
    // Sixteen department boxes, four a row: k = 7 gives i = 5, second row and second column, at
    // 4170, 2580.
    if (k <= 17) {
        const int i = k - 2;
        return {1770 + (i % 4) * 2400, 2250 + (i / 4) * 330, 600, 285};
    }
    // Three boxes for each of six record fields, in the order prefix, suffix, length: k = 25 gives
    // field 2, part 1, the suffix at 4000, 4550. The gap between prefix and suffix leaves room for
    // the field's list in Combo1.
    if (k <= 35) {
        const int field = (k - 18) / 3;
        const int part = (k - 18) % 3;
        const int lefts[] = {120, 4000, 5600};
        const int widths[] = {1500, 1500, 600};
        return {lefts[part], 3950 + 300 * field, widths[part], 285};
    }
    if (k <= 40)
        return {6400, 3950 + 300 * (k - 36), 2800, 285};
    if (k == 41)
        return {6400, 5850, 2800, 285};
    return {5000, 6150 + 300 * (k - 42), 1200, 285};
}

// The captions inside the frame: each box's or row's before it, each group's above it.
struct Didascalia
{
    std::string testo;
    forms::Rect rect;
};

// Returns 12 fixed captions, 16 for the departments and 12 for the functions, 40 in that order.
// Department caption i belongs to box 2 + i of Text1: i = 9 reads "Esente 2->reparto" and stands
// before box 11.
std::vector<Didascalia> didascalie()
{
    std::vector<Didascalia> d = {
        {"Porta seriale di comunicazione", {120, 300, 2600, 255}},
        {"Nome file dati da creare (compreso path)", {120, 1265, 4000, 255}},
        {"Nome programma da eseguire (compreso path+args)", {120, 1595, 4000, 255}},
        {"Corrispondenze tra reparti e codici iva", {120, 1950, 6000, 255}},
        {"Struttura record dati", {120, 3650, 2500, 255}},
        {"Lunghezza del campo inserito dal programma", {2700, 3650, 3600, 255}},
        {"Codice record di testa", {6400, 3650, 2800, 255}},
        {"Codice record di coda", {6400, 5550, 2800, 255}},
        {"Codice chiusura scontrino tramite denaro contante", {120, 6165, 4800, 255}},
        {"Codice chiusura scontrino tramite assegno", {120, 6465, 4800, 255}},
        {"Codice chiusura scontrino tramite carta di credito (POS)", {120, 6765, 4800, 255}},
        {"Codici a barre per attivare le funzioni", {9600, 300, 4900, 255}},
    };
    // The departments of the VAT codes, then of the exemptions, four a row before their boxes.
    for (int i = 0; i < 16; ++i)
        d.push_back({(i < 8 ? "% Iva " : "Esente ") + std::to_string(i % 8 + 1) + "->reparto",
                     {120 + (i % 4) * 2400, 2265 + (i / 4) * 330, 1590, 255}});
    for (int i = 0; i < 12; ++i)
        d.push_back({functionNames[i], {9600, 615 + 300 * i, 1300, 255}});
    return d;
}

// The record fields of a model preset: prefix, choice, suffix, length.
struct Field
{
    const char* prefisso;
    int scelta;
    const char* suffisso;
    const char* lunghezza;
};

struct Model
{
    bool portaCom2;
    const char* fileDati;
    const char* programma;
    // Appends the port digit to the program line: with COM2 the first preset ends in "POS1 2",
    // which is why its text has a trailing space.
    bool programmaConPorta;
    Field campi[6];
    const char* testa[5];
    bool testaConPorta; // head record 1 followed by the port digit
    const char* chiusure[3];
};

// Same order as modelli. The numbers in the fields index fieldChoices: {"/(", 3, ")", "0"} sets
// prefix "/(", choice Descrizione, suffix ")" and length 0.
const Model models[5] = {
    {true,
     "C:\\AMBWIN\\AMBWIN\\INPUT.SCR",
     "C:\\AMBWIN\\AMBWIN\\POS1 ",
     true,
     {{"plud,c[", 1, "],", "0"},
      {":", 3, ",", "0"},
      {"n", 6, ",", "0"},
      {"p", 4, ",", "0"},
      {"q", 5, "", "0"},
      {"", 0, "", ""}},
     {"", "", "", "", ""},
     false,
     {"cash;", "cheq;", "cred;"}},
    {true,
     "C:\\AMBWIN\\AMBWIN\\PFSND.DAT",
     "C:\\AMBWIN\\AMBWIN\\PF",
     false,
     {{"VE#", 3, "", "0"},
      {"#", 4, "", "0"},
      {"#", 5, "", "0"},
      {"#", 6, "", "0"},
      {"", 0, "", ""},
      {"", 0, "", ""}},
     {"CF#", "", "", "", ""},
     true,
     {"CO", "AS", "C1"}},
    {true,
     "C:\\AMBWIN\\AMBWIN\\REGCASX",
     "C:\\AMBWIN\\AMBWIN\\PRINTERF ",
     true,
     {{"D", 1, "", "16"},
      {"", 3, "", "16"},
      {"", 5, "", "6"},
      {"", 4, "", "9"},
      {"", 6, "", "2"},
      {"", 0, "?", "2"}},
     {"", "", "", "", ""},
     false,
     {"", "", ""}},
    {false,
     "",
     "",
     false,
     {{"\"", 2, "\",", "13"},
      {"\"", 3, "\",", "14"},
      {"", 5, ",", "8"},
      {"0004", 6, ",", "2"},
      {"", 6, ", 000000000", "2"},
      {", 0", 4, "000", "3"}},
     {"", "", "", "", ""},
     false,
     {"", "", ""}},
    {false,
     "C:\\SCONTRINO.INP",
     "",
     false,
     {{"/R", 6, "", "0"},
      {"/$", 4, "", "0"},
      {"/*", 5, "", "0"},
      {"/(", 3, ")", "0"},
      {"", 0, "", ""},
      {"", 0, "", ""}},
     {"1", "9600,8,N,1", "#", "=K", "=C1"},
     false,
     {"T1", "", ""}},
};

} // namespace

Zultcas::Zultcas(Context& context)
    : SettingsForm(context, "zultcas", "Collegamento a registratore di cassa", {0, 0, 14910, 8520},
                   {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}, {6000, 8040, 1155, 375}}),
      porta(
          *this, "porta", 5,
          [](int i) {
              return i < 4 ? forms::Rect{2800 + 900 * i, 300, 850, 255}
                           : forms::Rect{6400, 300, 3000, 255};
          },
          &Frame1),
      flag(
          *this, "flag", 5,
          [](int k) {
              return forms::Rect{4200 + 700 * k, 220, 600, 255};
          },
          &Frame2),
      Text1(*this, "Text1", 45, text1Rect, &Frame1),
      Combo1(
          *this, "Combo1", 7,
          [](int k) {
              // The first six lists belong to the record fields, the seventh picks the preset.
              // That one is taken out of Frame1 below, so its position counts from the window.
              return k < 6 ? forms::Rect{1700, 3950 + 330 * k, 2200, 315}
                           : forms::Rect{2400, 8040, 3400, 315};
          },
          &Frame1),
      Text2(
          *this, "Text2", 12,
          [](int i) {
              return forms::Rect{10950, 600 + 300 * i, 1700, 285};
          },
          &Frame1)
{
    Frame2.move(120, 560, 9300, 555);
    Frame2.setCaption("Flag da utilizzare al richiamo di Winexec");
    for (int i = 0; i < 4; ++i)
        porta[i].setCaption("COM" + std::to_string(i + 1));
    porta[4].setCaption("Nessun registratore collegato");
    for (int k = 0; k < 5; ++k)
        flag[k].setCaption(std::to_string(k));
    Combo1[6].setContainer(nullptr);
    Combo1.forEach([](forms::ComboBox& c) { c.setStyle(forms::ComboBox::Style::DropDownList); });
    Text2.forEach([](forms::TextBox& b) { b.setMaxLength(13); });
    const std::vector<Didascalia> d = didascalie();
    // d.at() throws when there are more labels than captions, so the two counts must be changed
    // together.
    for (int k = 0; k < etichetta.count(); ++k) {
        const Didascalia& t = d.at(static_cast<std::size_t>(k));
        etichetta[k].setContainer(&Frame1);
        etichetta[k].setRect(t.rect);
        etichetta[k].setCaption(t.testo);
    }
    Label1.setCaption("Imposta registratore tipo");
    bottone[2].setCaption("Esegui");
    bottone[2].setPressOffset(10);

    // Enter moves on through the boxes of each array, up to its last one.
    Text1.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i < 44)
            Text1[i + 1].setFocus();
    };
    Text2.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i < 11)
            Text2[i + 1].setFocus();
    };
    Load = [this] { Form_Load(); };
}

std::string Zultcas::casPath() const
{
    return context_.install->companyFile(context_.company(), "ambrelo.cas");
}

void Zultcas::Form_Load()
{
    context_.closeFiles();
    if (!holdCompany())
        return;
    centre();
    layBackground(*this, xsfondo, 8550);
    show();
    leggicassa();
    Text1[0].setFocus();
}

void Zultcas::leggicassa()
{
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, casPath());
    voci_ = {};
    // A file with too few lines counts as missing and nothing of it is used. Lines past fileLines
    // are not read. voci_ is filled from index 1, so an index equals the line number.
    const bool complete = !err && lines.size() >= fileLines;
    if (complete)
        for (int i = 1; i <= fileLines; ++i)
            voci_[i] = lines[static_cast<size_t>(i - 1)];

    Combo1[6].clear();
    for (const char* model : modelli)
        Combo1[6].addItem(model);
    Combo1[6].setListIndex(0);
    for (int k = 0; k < 6; ++k) {
        Combo1[k].clear();
        for (const char* choice : fieldChoices)
            Combo1[k].addItem(choice);
    }

    // Defaults: no register, flag 2, prezzi ticked. The lines left blank by the reset read as 0,
    // so the six field lists show "Non utilizzato".
    if (!complete) {
        voci_ = {};
        voci_[1] = "0";
        voci_[2] = "2";
        voci_[54] = "0";
        voci_[55] = "0";
        voci_[56] = "1";
    }

    const double port = vb::val(voci_[1]);
    if (port == 0)
        porta[4].setValue(true);
    for (int p = 1; p <= 4; ++p)
        if (port == p)
            porta[p - 1].setValue(true);
    const double style = vb::val(voci_[2]);
    for (int k = 0; k <= 4; ++k)
        if (style == k)
            flag[k].setValue(true);
    capo.setValue(vb::val(voci_[54]) == 1 ? 1 : 0);
    barre.setValue(vb::val(voci_[55]) == 1 ? 1 : 0);
    prezzi.setValue(vb::val(voci_[56]) == 1 ? 1 : 0);
    for (int k = 0; k <= 17; ++k)
        Text1[k].setText(vb::trim(voci_[k + 3]));
    for (int k = 18; k <= 44; ++k)
        Text1[k].setText(vb::trim(voci_[k + 9]));
    for (int k = 0; k < 6; ++k) {
        // cint gives no value when the number does not fit 16 bits. That, or a number outside 0 to
        // 6 such as a stored -1, leaves the list without a selection.
        const std::optional<int16_t> choice = vb::cint(vb::val(voci_[21 + k]));
        Combo1[k].setListIndex(choice && *choice >= 0 && *choice <= 6 ? *choice : -1);
    }
    for (int k = 0; k < 12; ++k)
        Text2[k].setText(vb::trim(voci_[81 + k]));
}

std::string Zultcas::portDigit() const
{
    for (int p = 0; p < 4; ++p)
        if (porta[p].value())
            return std::to_string(p + 1);
    // Covers both "Nessun registratore collegato" and no button chosen.
    return "0";
}

bool Zultcas::scrivicassa()
{
    voci_[1] = portDigit();
    // Stands for flag 0 and for no flag chosen, which is why the loop starts at 1.
    voci_[2] = "0";
    for (int k = 1; k <= 4; ++k)
        if (flag[k].value())
            voci_[2] = std::to_string(k);
    for (int k = 0; k <= 17; ++k)
        voci_[k + 3] = Text1[k].text();
    for (int k = 0; k < 6; ++k) {
        const int choice = Combo1[k].listIndex();
        // A number from 0 up gets a space where the sign would stand, " 3" as against "-1";
        // leggicassa() reads both back through val().
        voci_[21 + k] = choice >= 0 ? " " + std::to_string(choice) : std::to_string(choice);
    }
    for (int k = 18; k <= 44; ++k)
        voci_[k + 9] = Text1[k].text();
    voci_[54] = capo.value() == 1 ? "1" : "0";
    voci_[55] = barre.value() == 1 ? "1" : "0";
    voci_[56] = prezzi.value() == 1 ? "1" : "0";
    for (int k = 0; k < 12; ++k)
        voci_[81 + k] = Text2[k].text();
    // voci_[0] is no line of the file and is left out, so voci_[1] becomes the first line.
    std::vector<std::string> lines(voci_.begin() + 1, voci_.end());
    vb::Err err;
    return vb::writeTextFile(err, casPath(), lines) || forms::showFileError(app(), err, casPath());
}

void Zultcas::modellocassa()
{
    const int index = Combo1[6].listIndex();
    // Without a selection the index is -1, which would reach outside models.
    if (index < 0 || index >= static_cast<int>(modelli.size()))
        return;
    const Model& m = models[index];
    for (int k = 2; k <= 17; ++k)
        Text1[k].setText(std::to_string(k - 1));
    // Must come before portDigit(), whose result goes into the program line or the first head
    // record. With no register chosen, Olivetti (PF) switches to COM2 and gives "CF#2"; a COM3
    // already chosen stays and gives "CF#3".
    if (m.portaCom2 && porta[4].value())
        porta[1].setValue(true);
    const std::string digit = portDigit();
    Text1[0].setText(m.fileDati);
    Text1[1].setText(std::string(m.programma) + (m.programmaConPorta ? digit : ""));
    for (int f = 0; f < 6; ++f) {
        Text1[18 + 3 * f].setText(m.campi[f].prefisso);
        Combo1[f].setListIndex(m.campi[f].scelta);
        Text1[19 + 3 * f].setText(m.campi[f].suffisso);
        Text1[20 + 3 * f].setText(m.campi[f].lunghezza);
    }
    for (int h = 0; h < 5; ++h)
        Text1[36 + h].setText(std::string(m.testa[h]) + (h == 0 && m.testaConPorta ? digit : ""));
    // The presets carry no tail record, so one left from earlier input is cleared.
    Text1[41].setText("");
    for (int c = 0; c < 3; ++c)
        Text1[42 + c].setText(m.chiusure[c]);
}

bool Zultcas::conferma()
{
    return scrivicassa();
}

void Zultcas::otherButton(int index)
{
    if (index == 2)
        modellocassa();
}

} // namespace amb::settings
