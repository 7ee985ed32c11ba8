#include "shell/tables/ambkfpa.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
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
constexpr int maxLengths[25] = {60, 60, 80, 20, 2, 15, 24, 8, 5, 24, 2, 2, 24,
                                8,  5,  24, 2,  2, 12, 12, 100, 28, 2, 16, 11};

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
    const double n = vb::val(stored);
    const long position = static_cast<long>(vb::roundHalfEven(n));
    if (position >= 0 && position < list.listCount())
        list.setListIndex(static_cast<int>(position));
}

} // namespace

std::function<forms::Rect(int)> Ambkfpa::boxLayout()
{
    return [](int i) {
        return forms::Rect{120 + (i % 3) * 4700, 2200 + (i / 3) * 400, 4500, 285};
    };
}

Ambkfpa::Ambkfpa(MainWindow& main)
    : forms::Form(main.app(), "ambkfpa", {0, 0, 14910, 8520}, "Impostazioni fatturaPA"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    for (int i = 0; i < 25; ++i)
        Text2[i].setMaxLength(maxLengths[i]);
    Text2[7].setVisible(false);
    Text2[13].setVisible(false);
    bottone[0].setCaption("Annulla");
    bottone[1].setCaption("Conferma");
    bottone[2].setCaption("Continua");
    bottone[2].setVisible(false);
    pan.setVisible(false);

    Load = [this] { Form_Load(); };
    bottone.Click = [this](int i) {
        if (i == 0)
            unload();
        else if (i == 1)
            confirm();
        else
            continua();
    };
    wirePressedLook(bottone, 8030, 8010);
    sfoglia.Click = [this] { browse(); };
    sfoglia.MouseDown = [this](int, int, int, int) { sfoglia.setTop(5960); };
    sfoglia.MouseUp = [this](int, int, int, int) { sfoglia.setTop(5940); };
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { mostracartella(); };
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
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    visfor.move(240, 420, visfor.width(), visfor.height());
    pan.move(240, 420, pan.width(), pan.height());
    pan.setVisible(false);
    show();
    main_.caricaconfig();
    leggifpa();
    Text2[0].setFocus();
}

void Ambkfpa::leggifpa()
{
    const std::string path = currentCompanyFile(main_, "ambrelo.fpa");
    if (vb::fileExists(path)) {
        vb::Err err;
        std::string bytes = vb::readFileRange(err, path, 0, R::length);
        bytes.resize(R::length, ' ');
        recfatturapa.bytes = bytes;
    } else {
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
    recfatturapa.set(R::marca, "999");
    recfatturapa.set(R::idPaese, vb::ucase(vb::trim(Text2[22].text())));
    for (int i = 0; i < 25; ++i)
        if (i != 22)
            recfatturapa.set(textFields[i], Text2[i].text());
    recfatturapa.set(R::regimeFiscale, std::to_string(std::max(0, Combo1.listIndex())));
    recfatturapa.set(R::tipoSoggetto, std::to_string(std::max(0, Combo3.listIndex())));
    recfatturapa.set(R::rea, rea.value() == forms::CheckBox::Checked ? "1" : "0");
    recfatturapa.set(R::socioUnico, sociounico.value() == forms::CheckBox::Checked ? "SU" : "SM");
    recfatturapa.set(R::statoLiquidazione,
                     liquidazione.value() == forms::CheckBox::Checked ? "LS" : "LN");
    recfatturapa.set(R::numerazioneSeparata,
                     numera.value() == forms::CheckBox::Checked ? "1" : "0");
    recfatturapa.set(R::registroIva, std::to_string(std::max(0, Combo2.listIndex())));
    recfatturapa.set(R::cartellaXml, vb::trim(nfile.caption()));
    vb::Err err;
    const std::string path = currentCompanyFile(main_, "ambrelo.fpa");
    return vb::writeFileRange(err, path, 0, recfatturapa.bytes) ||
           forms::showFileError(main_.app(), err, path);
}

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
    if (controllocf(Text2[23].text(), 0) < 1)
        return refuse("Il campo 'Codice fiscale' nel riquadro 'Dati fiscali' non è corretto");
    if (blank(Text2[24].text()))
        return refuse("Il campo 'Partita iva' nel riquadro 'Dati fiscali' non è stato compilato");
    if (controllocf(Text2[24].text(), 1) < 1)
        return refuse("Il campo 'Partita iva' nel riquadro 'Dati fiscali' non è corretto");

    std::string capital = vb::trim(Text2[5].text());
    if (capital.empty() || vb::val(capital) == 0) {
        capital.clear();
    } else {
        capital = vb::replace(capital, ",", ".");
        if (vb::instr(capital, ".") == 0)
            capital += ".00";
    }
    Text2[5].setText(capital);
    if (scrivifpa())
        unload();
}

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
    const std::string root = Drive1.drive();
    if (!vb::folderExists(root)) {
        main_.app().msgBox("Periferica non pronta",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           forms::titleAttenzione);
        Dir1.setPath(main_.install().resolve("c:\\"));
    } else {
        Dir1.setPath(root);
    }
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
    nfile.setCaption(folder);
    bottone[1].setVisible(true);
    bottone[0].setVisible(true);
    bottone[2].setVisible(false);
}

} // namespace amb::tables
