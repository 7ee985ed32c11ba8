/*
 * Edits one company's issuer record for electronic invoices and saves it without undoing what
 * others stored meanwhile. Loading first takes the hold on the company, then reads the record into
 * the boxes and lists, and last keeps in `mostrato_` what those controls would write if left
 * untouched. Confirming checks the fiscal data, collects the controls into a record and merges the
 * changed fields into the file as it is by then. `raccolte` is the one way from the controls to a
 * record, so the close box and the saving work from the same bytes.
 */
#include "shell/tables/ambkfpa.h"

#include "common/archives/fpa_settings.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "shell/tables/fiscal_codes.h"
#include "shell/tables/window_helpers.h"

namespace amb::tables {

namespace {

using R = records::RecFatturaPA;

// The box of each field that is a plain text, by Text2 index.
constexpr records::FieldAt textFields[25] = {
    R::cognome,       R::nome,          R::denominazione,    R::numeroRea,      R::reaUfficio,
    R::capitaleSociale, R::sedeIndirizzo, R::sedeCivico,     R::sedeCap,        R::sedeComune,
    R::sedeProvincia, R::sedeNazione,   R::stabileIndirizzo, R::stabileCivico,  R::stabileCap,
    R::stabileComune, R::stabileProvincia, R::stabileNazione, R::telefono,      R::fax,
    R::email,         R::idCodice,      R::idPaese,          R::codiceFiscale,  R::partitaIva,
};
// The fields the window writes, each once: what the person may change.
const std::vector<vb::FieldSpan>& campiFinestra()
{
    // Built once, at the first call. `idPaese` is added by name and comes again as textFields[22],
    // so `add` drops a field whose offset is already there; otherwise it would stand twice in the
    // list given to the merge.
    static const std::vector<vb::FieldSpan> campi = [] {
        std::vector<vb::FieldSpan> v;
        const auto add = [&v](records::FieldAt f) {
            for (const vb::FieldSpan& s : v)
                if (s.offset == f.offset)
                    return;
            v.push_back({f.offset, f.width});
        };
        for (records::FieldAt f : {R::marca, R::idPaese})
            add(f);
        for (records::FieldAt f : textFields)
            add(f);
        for (records::FieldAt f :
             {R::regimeFiscale, R::tipoSoggetto, R::rea, R::socioUnico, R::statoLiquidazione,
              R::numerazioneSeparata, R::registroIva, R::cartellaXml})
            add(f);
        return v;
    }();
    return campi;
}
// By Text2 index, like `textFields` and `boxRects`: the three tables must keep the same order.
// Index 24, the `partitaIva` field, takes 11 characters.
constexpr int maxLengths[25] = {60, 60, 80, 20, 2, 15, 24, 8, 5, 24, 2, 2, 24,
                                8,  5,  24, 2,  2, 12, 12, 100, 28, 2, 16, 11};

// The record stores the position in this list, not the RF code: RF04 is stored as 3. Moving or
// inserting an entry would change the meaning of records already saved.
const char* const regimes[] = {
    "RF01 Ordinario",
    "RF02 Contribuenti minimi (art.1, c.96-117, L. 244/07)",
    "RF03 Nuove iniziative produttive (art.13, L. 388/00)",
    "RF04 Agricoltura e attività connesse e pesca (artt.34 e 34-bis, DPR 633/72)",
    "RF05 Vendita sali e tabacchi (art.74, c.1, DPR. 633/72)",
    "RF06 Commercio fiammiferi (art.74, c.1, DPR 633/72)",
    "RF07 Editoria (art.74, c.1, DPR 633/72)",
    "RF08 Gestione servizi telefonia pubblica (art.74, c.1, DPR 633/72)",
    "RF09 Rivendita documenti di trasporto pubblico e di sosta (art.74, c.1, DPR 633/72)",
    "RF10 Intrattenimenti, giochi e altre attività di cui alla tariffa allegata al DPR 640/72 "
    "(art.74, c.6)",
    "RF11 Agenzie viaggi e turismo (art.74-ter, DPR 633/72)",
    "RF12 Agriturismo (art.5, c.2, L. 413/91)",
    "RF13 Vendite a domicilio (art.25-bis, c.6, DPR 600/73)",
    "RF14 Rivendita beni usati, oggetti d\u2019arte, d\u2019antiquariato o da collezione (art.36, "
    "DL 41/95)",
    "RF15 Agenzie vendite all\u2019asta oggetti d\u2019arte, antiquariato o da collezione "
    "(art.40-bis, DL 41/95)",
    "RF16 IVA per cassa P.A. (art.6, c.5, DPR 633/72)",
    "RF17 IVA per cassa soggetti con vol. d\u2019affari inferiore ad euro 200.000 (art.7, DL "
    "185/2008)",
    "RF18 Altro",
};
const char* const subjects[] = {"Persona fisica", "Società di persone", "Società di capitali"};

bool blank(const std::string& text)
{
    return vb::trim(text).empty();
}

// The stored position of a list as a number rounded to an integer; a position the list does
// not hold leaves the list as it was.
void selectStored(forms::ComboBox& list, const std::string& stored)
{
    // A blank field counts as 0 and picks the first entry; "2" picks the third. With the nine
    // registers of Combo2 a stored 9 is out of range and changes nothing, so the caller sets a
    // default first.
    const double n = vb::val(stored);
    const long position = static_cast<long>(vb::roundHalfEven(n));
    if (position >= 0 && position < list.listCount())
        list.setListIndex(static_cast<int>(position));
}

} // namespace

namespace {

// The data frame in two columns: the subjects and the registered office at the left, the
// stable organisation, contacts and fiscal data at the right; a caption at the start of
// each line.
constexpr int leftCaption = 120;
constexpr int leftBox = 2400;
constexpr int rightCaption = 7300;
constexpr int rightBox = 9600;

// Boxes 6 and 7 start at the same point, and so do 12 and 13: the constructor hides 7 and 13, and
// the address box takes the full width.
constexpr forms::Rect boxRects[25] = {
    {leftBox, 1020, 2300, 285},   {4800, 1020, 2300, 285},      {leftBox, 1740, 4700, 285},
    {leftBox, 2400, 1800, 285},   {5100, 2400, 500, 285},       {leftBox, 2730, 1800, 285},
    {leftBox, 3780, 4700, 285},   {leftBox, 3780, 1000, 285},   {leftBox, 4110, 700, 285},
    {3200, 4110, 3900, 285},      {leftBox, 4440, 500, 285},    {4300, 4440, 500, 285},
    {rightBox, 1020, 4600, 285},  {rightBox, 1020, 1000, 285},  {rightBox, 1350, 700, 285},
    {10400, 1350, 3800, 285},     {rightBox, 1680, 500, 285},   {11500, 1680, 500, 285},
    {rightBox, 2400, 1800, 285},  {12100, 2400, 2100, 285},     {rightBox, 2730, 4600, 285},
    {rightBox, 3450, 2700, 285},  {13500, 3450, 500, 285},      {rightBox, 3780, 2000, 285},
    {rightBox, 4110, 1500, 285}};

struct Caption
{
    forms::Rect rect;
    const char* text;
};

// The caption of a text box sits 15 lower than the box it names: 1035 beside a box at 1020. An
// entry missing here would still compile and leave a null text for the constructor to set.
constexpr Caption captions[Ambkfpa::lineCaptions] = {
    {{leftCaption, 330, 2200, 255}, "Tipo di soggetto"},
    {{5600, 330, 2100, 255}, "Regime fiscale"},
    {{leftCaption, 1035, 2200, 255}, "Cognome e Nome"},
    {{leftCaption, 1755, 2200, 255}, "Denominazione"},
    {{leftCaption, 2415, 2200, 255}, "Numero REA"},
    {{4300, 2415, 750, 255}, "Ufficio"},
    {{leftCaption, 2745, 2200, 255}, "Capitale Sociale"},
    {{leftCaption, 3795, 2200, 255}, "Indirizzo"},
    {{leftCaption, 4125, 2200, 255}, "CAP Città"},
    {{leftCaption, 4455, 2200, 255}, "Provincia"},
    {{3100, 4455, 1150, 255}, "Nazione"},
    {{rightCaption, 1035, 2200, 255}, "Indirizzo"},
    {{rightCaption, 1365, 2200, 255}, "CAP Città"},
    {{rightCaption, 1695, 2200, 255}, "Provincia"},
    {{10300, 1695, 1150, 255}, "Nazione"},
    {{rightCaption, 2415, 2200, 255}, "Telefono"},
    {{11500, 2415, 550, 255}, "Fax"},
    {{rightCaption, 2745, 2200, 255}, "Indirizzo posta elettronica"},
    {{rightCaption, 3465, 2200, 255}, "ID Codice"},
    {{12400, 3465, 1050, 255}, "ID Paese"},
    {{rightCaption, 3795, 2200, 255}, "Codice fiscale"},
    {{rightCaption, 4125, 2200, 255}, "Partita iva"},
};

constexpr Caption sections[Ambkfpa::sectionCount] = {
    {{leftCaption, 720, 6900, 255}, "Soggetti persone fisiche"},
    {{leftCaption, 1440, 6900, 255}, "Soggetti non persone fisiche"},
    {{leftCaption, 3480, 6900, 255}, "Sede legale"},
    {{rightCaption, 720, 6900, 255}, "Stabile organizzazione"},
    {{rightCaption, 2100, 6900, 255}, "Recapiti"},
    {{rightCaption, 3150, 6900, 255}, "Dati fiscali"},
};

// Below the boxes, the captions of the register list and of the XML folder.
constexpr Caption bottomCaptions[2] = {
    {{leftCaption, 6330, 4000, 255}, "Registra le fatturePA nel registro iva"},
    {{leftCaption, 6750, 4000, 255}, "Cartella ove salvare il file XML"},
};

} // namespace

std::function<forms::Rect(int)> Ambkfpa::boxLayout()
{
    return [](int i) { return boxRects[i]; };
}

forms::Rect Ambkfpa::captionRect(int i)
{
    return i < lineCaptions ? captions[i].rect : bottomCaptions[i - lineCaptions].rect;
}

forms::Rect Ambkfpa::sectionRect(int i)
{
    return sections[i].rect;
}

Ambkfpa::Ambkfpa(MainWindow& main)
    : forms::Form(main.app(), "ambkfpa", {0, 0, 14910, 8520}, "Impostazioni fatturaPA"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    // Each box takes at most what its field of the record holds, narrower where the window
    // says so.
    for (int i = 0; i < 25; ++i) {
        Text2[i].setMaxLength(maxLengths[i]);
        forms::bindWidth(Text2[i], textFields[i].width);
    }
    // These boxes stay hidden but are still filled and collected, so a `sedeCivico` or
    // `stabileCivico` already stored is kept when the window saves.
    Text2[7].setVisible(false);
    Text2[13].setVisible(false);
    for (int i = 0; i < captionCount; ++i)
        Label5[i].setCaption(i < lineCaptions ? captions[i].text
                                              : bottomCaptions[i - lineCaptions].text);
    for (int i = 0; i < sectionCount; ++i) {
        Label6[i].setCaption(sections[i].text);
        Label6[i].setFontBold(true);
    }
    bottone[0].setCaption("Annulla");
    bottone[1].setCaption("Conferma");
    bottone[2].setCaption("Continua");
    bottone[2].setVisible(false);
    pan.setVisible(false);

    Load = [this] { Form_Load(); };
    // The settings typed and not confirmed are not dropped by the close box unasked.
    forms::closeBoxAsks(*this, [this] { return raccolte(recfatturapa).bytes != mostrato_.bytes; },
                        {});
    // The hold lasts until here because fpaPath takes the company number from it, and release sets
    // that number to -1.
    Unload = [this](bool&) { hold_.release(); };
    bottone.Click = [this](int i) {
        if (i == 0)
            unload();
        else if (i == 1)
            confirm();
        else
            continua();
    };
    forms::pressedLook(bottone, 8010, 8030);
    sfoglia.Click = [this] { browse(); };
    forms::pressedLook(sfoglia, 5940, 5960);
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { mostracartella(); };
    // Enter moves to the next box, and the key is set to 0 so that the box does not handle it as
    // well. From 6 it goes to 8 and from 12 to 14, past the hidden boxes, which cannot take the
    // focus; on box 24 it stays.
    Text2.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i == 24)
            return;
        const int next = i == 6 ? 8 : i == 12 ? 14 : i + 1;
        Text2[next].setFocus();
    };
}

void Ambkfpa::Form_Load()
{
    // Comes before all reading: without the hold there is no company for fpaPath to name. `take`
    // has already told the person why it failed, so the window just closes.
    if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        unload();
        return;
    }
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    visfor.move(240, 420, visfor.width(), visfor.height());
    pan.move(240, 420, pan.width(), pan.height());
    pan.setVisible(false);
    show();
    main_.caricaconfig();
    leggifpa();
    // Taken from the controls, not from the file, since filling and collecting can alter the
    // bytes: a stored country "it" is collected as "IT", which must not count as a change by the
    // person.
    mostrato_ = raccolte(recfatturapa);
    Text2[0].setFocus();
}

std::string Ambkfpa::fpaPath() const
{
    // The company the window opened on, which it holds until it closes.
    return main_.install().companyFile(hold_.company(), "ambrelo.fpa");
}

// Reads the record, then fills the controls in two steps: defaults first, then the stored values,
// if the record is marked "999".
void Ambkfpa::leggifpa()
{
    const std::string path = fpaPath();
    nonletto_.clear();
    // Something there under the name (a folder, a link, a pipe too) is a file that cannot be
    // read: the read refuses it, naming it.
    if (vb::entryKind(path) != vb::EntryKind::Missing) {
        vb::Err err;
        std::string bytes = vb::readFileRange(err, path, 0, R::length);
        // A file that is there and cannot be read is said, and the window's defaults are
        // never saved over it.
        if (err) {
            forms::showFileError(main_.app(), err, path);
            nonletto_ = path;
        }
        // A file shorter than a record is filled up with blanks to R::length, so the fields past
        // its end read as blank instead of lying outside the string.
        bytes.resize(R::length, ' ');
        recfatturapa.bytes = bytes;
        letto_ = recfatturapa;
    } else {
        letto_ = R{};
        inizializzafpa();
    }
    Combo1.clear();
    for (const char* r : regimes)
        Combo1.addItem(r);
    Combo2.clear();
    for (int n = 1; n <= 9; ++n)
        Combo2.addItem("Registro iva " + std::to_string(n));
    Combo3.clear();
    for (const char* s : subjects)
        Combo3.addItem(s);
    for (int i = 0; i < 25; ++i)
        Text2[i].setText("");
    rea.setValue(forms::CheckBox::Unchecked);
    sociounico.setValue(forms::CheckBox::Unchecked);
    liquidazione.setValue(forms::CheckBox::Unchecked);
    // These positions stand when the record is not marked, and also when selectStored meets a
    // position out of range, so they must be set before it is called.
    Combo1.setListIndex(0);
    Combo2.setListIndex(0);
    Combo3.setListIndex(1);
    if (recfatturapa.get(R::marca) != "999")
        return;
    Text2[22].setText(vb::trim(recfatturapa.get(R::idPaese)));
    Text2[21].setText(vb::trim(recfatturapa.get(R::idCodice)));
    Text2[23].setText(vb::trim(recfatturapa.get(R::codiceFiscale)));
    Text2[24].setText(vb::trim(recfatturapa.get(R::partitaIva)));
    selectStored(Combo1, recfatturapa.get(R::regimeFiscale));
    selectStored(Combo3, recfatturapa.get(R::tipoSoggetto));
    rea.setValue(vb::roundHalfEven(vb::val(recfatturapa.get(R::rea))) == 1
                     ? forms::CheckBox::Checked
                     : forms::CheckBox::Unchecked);
    // Boxes 0 to 20, each once; 21 to 24 are filled above. Trimming takes off the blanks that pad
    // the fields.
    for (int i : {4, 3, 5, 2, 0, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        Text2[i].setText(vb::trim(recfatturapa.get(textFields[i])));
    sociounico.setValue(recfatturapa.get(R::socioUnico) == "SU" ? forms::CheckBox::Checked
                                                                 : forms::CheckBox::Unchecked);
    liquidazione.setValue(recfatturapa.get(R::statoLiquidazione) == "LS"
                              ? forms::CheckBox::Checked
                              : forms::CheckBox::Unchecked);
    nfile.setCaption(vb::trim(recfatturapa.get(R::cartellaXml)));
    selectStored(Combo2, recfatturapa.get(R::registroIva));
    numera.setValue(vb::val(recfatturapa.get(R::numerazioneSeparata)) == 1
                        ? forms::CheckBox::Checked
                        : forms::CheckBox::Unchecked);
}

// Fills the record in memory and does not touch the file. The list positions "0", "2" and "0"
// select RF01, "Società di capitali" and "Registro iva 1".
void Ambkfpa::inizializzafpa()
{
    recfatturapa = records::RecFatturaPA{};
    recfatturapa.set(R::marca, "999");
    recfatturapa.set(R::idPaese, "IT");
    recfatturapa.set(R::regimeFiscale, "0");
    recfatturapa.set(R::tipoSoggetto, "2");
    recfatturapa.set(R::rea, "0");
    recfatturapa.set(R::socioUnico, "SM");
    recfatturapa.set(R::statoLiquidazione, "LN");
    recfatturapa.set(R::numerazioneSeparata, "0");
    recfatturapa.set(R::registroIva, "0");
    recfatturapa.set(R::cartellaXml, "C:\\");
}

bool Ambkfpa::scrivifpa()
{
    if (!nonletto_.empty()) {
        main_.app().msgBox("Il file " + nonletto_ +
                               " non è stato letto: le impostazioni non sono state salvate.",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           forms::titleAttenzione);
        return false;
    }
    vb::Err err;
    const std::string path = fpaPath();
    // Collected before the update starts, over the record last read; the callback below gets the
    // file's current record in `attuale`.
    const R nuove = raccolte(recfatturapa);
    R ora;
    switch (archives::aggiornaimpostazioni(err, path, ora, [&](R& attuale) {
        // If the person changed Telefono and another desk changed Fax, the merge keeps both. If
        // both changed Telefono, `conflitti` is not empty and the callback returns false, so that
        // the record is not written.
        std::vector<int> conflitti;
        const std::string messe =
            vb::mergeChangedFields(letto_.bytes, nuove.bytes, attuale.bytes, attuale.bytes,
                                   campiFinestra(), conflitti, mostrato_.bytes);
        if (!conflitti.empty())
            return false;
        attuale.bytes = messe;
        return true;
    })) {
    case archives::EsitoImpostazioni::Scritte:
        // The stored record becomes the new starting point. With the old copies kept, the next
        // comparison would still count the fields just saved as changed.
        recfatturapa = letto_ = ora;
        mostrato_ = raccolte(ora);
        return true;
    case archives::EsitoImpostazioni::Conflitto:
        main_.app().msgBox(
            "Le impostazioni sono state modificate da un altro programma dopo l'apertura di "
            "questa finestra: le modifiche non sono state memorizzate. Chiudere la finestra e "
            "riaprirla per vedere le impostazioni come sono ora.",
            forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return false;
    case archives::EsitoImpostazioni::Fallite:
        break;
    }
    // Only `Fallite` gets here, with the cause in `err`; the window's copies are left as they
    // were, so the person can confirm again.
    return forms::showFileError(main_.app(), err, path);
}

// `base` is a copy, so the caller's record does not change; the bytes of fields without a control
// pass through from it.
R Ambkfpa::raccolte(R base) const
{
    base.set(R::marca, "999");
    // Written trimmed and in capitals; the loop leaves out index 22, or it would put the text as
    // typed over this one.
    base.set(R::idPaese, vb::ucase(vb::trim(Text2[22].text())));
    for (int i = 0; i < 25; ++i)
        if (i != 22)
            base.set(textFields[i], Text2[i].text());
    // A list with nothing selected has index -1, which is stored as 0, its first entry.
    base.set(R::regimeFiscale, std::to_string(std::max(0, Combo1.listIndex())));
    base.set(R::tipoSoggetto, std::to_string(std::max(0, Combo3.listIndex())));
    base.set(R::rea, rea.value() == forms::CheckBox::Checked ? "1" : "0");
    base.set(R::socioUnico, sociounico.value() == forms::CheckBox::Checked ? "SU" : "SM");
    base.set(R::statoLiquidazione, liquidazione.value() == forms::CheckBox::Checked ? "LS" : "LN");
    base.set(R::numerazioneSeparata, numera.value() == forms::CheckBox::Checked ? "1" : "0");
    base.set(R::registroIva, std::to_string(std::max(0, Combo2.listIndex())));
    base.set(R::cartellaXml, vb::trim(nfile.caption()));
    return base;
}

// The first check that fails tells the person and ends the method, so nothing is written until all
// have passed. The blank tests come before controllocf, so that a missing code gets a different
// message from a wrong one.
void Ambkfpa::confirm()
{
    const forms::MsgStyle error = forms::MsgStyle::OkOnly | forms::MsgIcon::Critical;
    auto refuse = [&](const std::string& text) {
        main_.app().msgBox(text, error, forms::titleAttenzione);
    };
    if ((!blank(Text2[0].text()) || !blank(Text2[1].text())) && !blank(Text2[2].text()))
        return refuse("Non compilare contemporaneamente i campi 'Cognome' e 'Nome' e il campo "
                      "'Denominazione'");
    if (blank(Text2[21].text()))
        return refuse("Il campo 'ID Codice' nel riquadro 'Dati fiscali' non è stato compilato: "
                      "per i soggetti italiani residenti compilare questo campo con il codice "
                      "fiscale");
    if (blank(Text2[22].text()))
        return refuse("Il campo 'ID Paese' nel riquadro 'Dati fiscali' non è stato compilato: "
                      "per i soggetti italiani residenti compilare questo campo con il IT");
    if (blank(Text2[23].text()))
        return refuse("Il campo 'Codice fiscale' nel riquadro 'Dati fiscali' non è stato "
                      "compilato");
    // The second argument is 0 for the fiscal code and 1 for the VAT number; a result below 1 is
    // refused.
    if (controllocf(Text2[23].text(), 0) < 1)
        return refuse("Il campo 'Codice fiscale' nel riquadro 'Dati fiscali' non è corretto");
    if (blank(Text2[24].text()))
        return refuse("Il campo 'Partita iva' nel riquadro 'Dati fiscali' non è stato compilato");
    if (controllocf(Text2[24].text(), 1) < 1)
        return refuse("Il campo 'Partita iva' nel riquadro 'Dati fiscali' non è corretto");

    std::string capital = vb::trim(Text2[5].text());
    // An amount that reads as zero is blanked. Otherwise "10000" becomes "10000.00" and "10000,50"
    // becomes "10000.50"; a text that has a point by then gets nothing added.
    if (capital.empty() || vb::val(capital) == 0) {
        capital.clear();
    } else {
        capital = vb::replace(capital, ",", ".");
        if (vb::instr(capital, ".") == 0)
            capital += ".00";
    }
    // Put back in the box before saving, because `raccolte` reads the box and not `capital`.
    Text2[5].setText(capital);
    if (scrivifpa())
        unload();
}

// While `pan` lies over the data, Annulla and Conferma give way to Continua, which stands where
// Annulla was. Browsing starts at the root of C:, not at the folder shown in `nfile`.
void Ambkfpa::browse()
{
    Dir1.setPath(main_.install().resolve("c:\\"));
    mostracartella();
    pan.setVisible(true);
    bottone[1].setVisible(false);
    bottone[0].setVisible(false);
    bottone[2].setVisible(true);
}

void Ambkfpa::Drive1_Change()
{
    // Dir1 has to follow the drive first, because the caption is read from its path.
    followDrive(main_, Drive1, Dir1);
    mostracartella();
}

void Ambkfpa::mostracartella()
{
    Label4.setCaption(vb::trim(Dir1.path()));
}

void Ambkfpa::continua()
{
    pan.setVisible(false);
    std::string folder = Dir1.path();
    if (folder.empty())
        folder = main_.install().resolve("c:\\");
    // Changes the caption alone: `raccolte` takes the folder from it at confirmation, and until
    // then the close box counts a new folder as unsaved.
    nfile.setCaption(folder);
    bottone[1].setVisible(true);
    bottone[0].setVisible(true);
    bottone[2].setVisible(false);
}

} // namespace amb::tables
