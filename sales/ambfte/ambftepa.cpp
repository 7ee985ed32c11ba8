#include "sales/ambfte/ambftepa.h"

#include "common/ambinc/date_boxes.h"
#include "common/archives/rows_file.h"
#include "common/fatturapa/code_lists.h"
#include "common/fatturapa/invoice_input.h"
#include "common/fatturapa/sending_progressive.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/document_rows.h"
#include "sales/ambfte/program.h"

#include <array>
#include <optional>

namespace ambfte {

using forms::MsgDefault;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;
using R = amb::records::RecFatturaPA;
using amb::records::FieldAt;

namespace {

constexpr const char* titolo = "Fattura elettronica PA";

// The record field each of boxes 0 .. 16 edits, and the characters the box takes.
struct Campo
{
    FieldAt field;
    int maxLength;
};
constexpr std::array<Campo, Ambftepa::campiFattura> campiTesto{{
    {R::numeroDocumento, 20},
    {R::numeroDdt, 20},
    {R::numeroOrdine, 20},
    {R::itemOrdine, 20},
    {R::commessaOrdine, 40},
    {R::numeroContratto, 20},
    {R::itemContratto, 20},
    {R::commessaContratto, 40},
    {R::numeroConvenzione, 20},
    {R::itemConvenzione, 20},
    {R::commessaConvenzione, 40},
    {R::numeroRicezione, 20},
    {R::itemRicezione, 20},
    {R::commessaRicezione, 40},
    {R::codiceCup, 15},
    {R::codiceCig, 15},
    {R::progressivoInvio, 20},
}};
constexpr std::array<FieldAt, Ambftepa::dateFattura> campiData{
    R::dataDocumento, R::dataDdt,         R::dataOrdine,
    R::dataContratto, R::dataConvenzione, R::dataRicezione};

// Where the Enter key moves the focus: box index, or -1 - index for a date box.
constexpr int ordineInvio[] = {0, -1, 16, 1, -2, 2,  -3, 3,  4,  5,  -4, 6,
                               7, 8,  -5, 9, 10, 11, -6, 12, 13, 14, 15};

constexpr int riga(int r)
{
    return 300 + r * 400;
}

// Frame 2: the row of each reference block (DDT, order, contract, agreement, receipt) and
// the columns of its number, date, picker, item and job code.
constexpr int xNumero = 2160;
constexpr int xData = 4620;
constexpr int xPicker = 5820;
constexpr int xItem = 8640;
constexpr int xCommessa = 10440;

struct Etichetta
{
    const char* text;
    int frame; // 1 or 2
    forms::Rect rect;
};

std::vector<Etichetta> etichette()
{
    std::vector<Etichetta> e = {
        {"Intestazione ", 1, {120, 300, 1320, 300}},
        {"Indirizzo", 1, {120, 1020, 1320, 300}},
        {"CAP Città", 1, {6000, 300, 1440, 300}},
        {"Codice fiscale", 1, {6000, 660, 1440, 300}},
        {"Partita iva", 1, {6000, 1020, 1440, 300}},
        {"Documento", 2, {120, riga(0), 1260, 300}},
        {"Numero progressivo invio", 2, {7320, riga(0), 2220, 300}},
        {"Tipo documento", 2, {120, riga(1), 1920, 300}},
        {"Condizioni pagamento", 2, {6060, riga(1), 1980, 300}},
        {"Modalità pagamento", 2, {6060, riga(2), 1980, 300}},
        {"Vettore", 2, {6060, riga(3), 1980, 300}},
        {"Codice CUP", 2, {120, riga(9), 1260, 300}},
        {"Codice CIG", 2, {4020, riga(9), 1200, 300}},
        {"Ritenuta d'acconto", 2, {120, riga(10), 2040, 300}},
        {"Tipo ritenuta", 2, {2220, riga(10), 1440, 300}},
        {"Causale pagamanto", 2, {120, riga(11), 2040, 300}},
        {"(come da modello 770S)", 2, {120, riga(12), 2460, 300}},
    };
    const char* blocchi[] = {"DDT", "Ordine", "Contratto", "Convenzione", "Ricezione"};
    for (int b = 0; b < 5; ++b) {
        const int y = riga(4 + b);
        e.push_back({blocchi[b], 2, {120, y, 1260, 300}});
        e.push_back({"Numero", 2, {1380, y, 780, 300}});
        e.push_back({"Data", 2, {4020, y, 600, 300}});
        if (b > 0) {
            e.push_back({"Numero Item", 2, {7380, y, 1260, 300}});
            e.push_back({"Commessa", 2, {9360, y, 1080, 300}});
        }
    }
    e.push_back({"Numero", 2, {1380, riga(0), 780, 300}});
    e.push_back({"Data", 2, {4020, riga(0), 600, 300}});
    return e;
}

template <size_t N> void riempi(forms::ComboBox& c, const char* const (&voci)[N])
{
    c.clear();
    for (const char* v : voci)
        c.addItem(v);
}

// A list position read back from a stored code: no selection below the list, the current
// one above it.
void posiziona(forms::ComboBox& c, int posizione)
{
    if (posizione < 0)
        c.setListIndex(-1);
    else if (posizione < c.listCount())
        c.setListIndex(posizione);
}

int numeroCodice(const std::string& code)
{
    return static_cast<int>(vb::val(vb::mid(code, 3, 2)));
}

// A carrier's name; a name of "*" stands for an empty one.
std::string nomeVettore(const amb::archives::CodeTables& t, int k)
{
    const std::string name = vb::trim(t.carrierName(k));
    return name == "*" ? std::string() : name;
}

} // namespace

Ambftepa::Ambftepa(Program& program)
    : forms::Form(program.app(), "ambftepa", {0, 0, 12000, 9000}, titolo), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    xsfondo.setStretch(true);

    // The customer's data: shown, never edited.
    struct Mostra
    {
        int index;
        forms::Rect rect;
    };
    for (const Mostra& m :
         {Mostra{20, {1560, 300, 4320, 300}}, Mostra{21, {1560, 660, 4320, 300}},
          Mostra{22, {1560, 1020, 4320, 300}}, Mostra{23, {7560, 300, 780, 300}},
          Mostra{24, {8400, 300, 3240, 300}}, Mostra{18, {7560, 660, 4080, 300}},
          Mostra{17, {7560, 1020, 480, 300}}, Mostra{19, {8100, 1020, 3540, 300}}}) {
        Text2[m.index].setContainer(&Frame1);
        Text2[m.index].setRect(m.rect);
        Text2[m.index].setLocked(true);
    }
    // The invoice's data.
    auto box = [this](int index, forms::Rect r) {
        Text2[index].setContainer(&Frame2);
        Text2[index].setRect(r);
        const Campo& c = campiTesto[static_cast<size_t>(index)];
        Text2[index].setMaxLength(c.maxLength);
        forms::bindWidth(Text2[index], c.field.width);
    };
    auto data = [this](int index, int y) {
        dsca[index].setContainer(&Frame2);
        dsca[index].setRect({xData, y, 1140, 300});
        dsca[index].setMaxLength(10);
        ddsca[index].setContainer(&Frame2);
        ddsca[index].setRect({xPicker, y, 1440, 300});
    };
    box(0, {xNumero, riga(0), 1800, 300});
    data(0, riga(0));
    box(16, {9600, riga(0), 1920, 300});
    box(1, {xNumero, riga(4), 1800, 300});
    data(1, riga(4));
    for (int b = 0; b < 4; ++b) {
        const int y = riga(5 + b);
        const int first = 2 + 3 * b;
        box(first, {xNumero, y, 1800, 300});
        data(2 + b, y);
        box(first + 1, {xItem, y, 660, 300});
        box(first + 2, {xCommessa, y, 1200, 300});
    }
    box(14, {1440, riga(9), 2400, 300});
    box(15, {5280, riga(9), 2400, 300});

    const forms::Rect liste[5] = {{2160, riga(1), 3780, 315},
                                  {2640, riga(11), 8880, 315},
                                  {3720, riga(10), 7800, 315},
                                  {8100, riga(1), 3420, 315},
                                  {8100, riga(2), 3420, 315}};
    for (int i = 0; i < 5; ++i) {
        Combo7[i].setStyle(forms::ComboBox::Style::DropDownList);
        Combo7[i].setContainer(&Frame2);
        Combo7[i].setRect(liste[i]);
    }
    Combo1.setContainer(&Frame2);
    Combo1.setRect({8100, riga(3), 3420, 315});
    art73.setContainer(&Frame2);
    art73.setRect({120, riga(2), 5820, 300});
    esig.setContainer(&Frame2);
    esig.setRect({120, riga(3), 5820, 300});

    const std::vector<Etichetta> e = etichette();
    for (size_t k = 0; k < e.size(); ++k) {
        forms::Label& l = etichetta[static_cast<int>(k)];
        l.setContainer(e[k].frame == 1 ? static_cast<forms::Control*>(&Frame1) : &Frame2);
        l.setRect(e[k].rect);
        l.setCaption(e[k].text);
    }
    for (int k = static_cast<int>(e.size()); k < etichetta.count(); ++k)
        etichetta[k].setVisible(false);

    for (int i = 0; i < comando.count(); ++i)
        comando[i].setVisible(i == 1 || i == 4);
    comando[4].setRect({120, 8010, 1200, 375});
    comando[4].setCaption("Esci");
    comando[1].setRect({10680, 8010, 1200, 375});
    comando[1].setCaption("Crea XML");
    forms::pressedLook(comando, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Unload = [this](bool&) { program_.ambftea().show(); };
    // The close box first asks while the data were changed since the window proposed or reloaded
    // them and no file was made of them ("Esci" closes unasked).
    dati_ = forms::TypedWork(forms::controlli(Text2, dsca, Combo7, Combo1, art73, esig));
    forms::closeBoxAsks(*this, [this] { return dati_.typed(); }, {});
    comando.Click = [this](int i) {
        if (i == 1)
            creaxmlpa();
        else if (i == 4)
            unload();
    };
    Combo1.Click = [this] { Combo1_Click(); };
    Text2.Change = [this](int i) { Text2_Change(i); };
    Text2.GotFocus = [this](int i) {
        if (i >= campiFattura)
            Text2[0].setFocus();
    };
    Text2.KeyPress = [this](int i, int& key) { invio(key, Text2[i]); };
    dsca.KeyPress = [this](int i, int& key) { invio(key, dsca[i]); };
    dsca.GotFocus = [this](int i) { dsca_GotFocus(i); };
    dsca.Change = [this](int i) { dsca_Change(i); };
    dsca.LostFocus = [this](int i) { amb::ambinc::lasciadata(dsca[i]); };
    ddsca.CloseUp = [this](int i) { dsca[i].setText(ddsca[i].text()); };
}

void Ambftepa::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricacodicipa();
}

void Ambftepa::caricacodicipa()
{
    tabelle_ = amb::archives::CodeTables();
    tabelle_.leggitabelle(program_.companyFile("ambrelo.tab"));
    vb::Err err;
    const std::string fpa = program_.companyFile("ambrelo.fpa");
    const std::optional<R> azienda = amb::fatturapa::leggifpa(err, fpa);
    // Settings there but unreadable are no settings to fill in: the window says the file and
    // closes, so that the sending progressive is not taken from blank ones and written over it.
    erroreFpa_ = err ? forms::fileErrorText(err, fpa) : std::string();
    aziendapa_ = azienda ? *azienda : R{};
    if (!azienda)
        aziendapa_.set(R::marca, "000");
    caricaliste();
}

void Ambftepa::caricaliste()
{
    Combo1.clear();
    for (int k = 1; k <= 40; ++k)
        Combo1.addItem(nomeVettore(tabelle_, k));
    riempi(Combo7[0], amb::fatturapa::tipiDocumento);
    riempi(Combo7[1], amb::fatturapa::causaliRitenuta);
    riempi(Combo7[2], amb::fatturapa::tipiRitenuta);
    riempi(Combo7[3], amb::fatturapa::condizioniPagamento);
    riempi(Combo7[4], amb::fatturapa::modalitaPagamento);
}

void Ambftepa::Form_Activate()
{
    Documento& doc = program_.documento();
    Ambftea& editor = program_.ambftea();
    // A customer that cannot be read is said naming its file: no electronic invoice is made
    // out of an empty one.
    if (!forms::readRecord(app(), program_.files().cli, doc.numcliente, cliente_)) {
        unload();
        return;
    }
    const std::pair<int, const std::string*> mostrati[] = {
        {20, &cliente_.ragsoc1},     {21, &cliente_.ragsoc2},   {22, &cliente_.indirizzo},
        {23, &cliente_.cap},         {24, &cliente_.citta},     {18, &cliente_.codicefiscale},
        {17, &cliente_.suffissoiva}, {19, &cliente_.partitaiva}};
    for (const auto& [index, value] : mostrati)
        Text2[index].setText(vb::trim(*value));

    fatturapa_ = R{};
    for (int i = 0; i < campiFattura - 1; ++i)
        Text2[i].setText("");
    const forms::Date oggi = forms::Date::fromVb(vb::today(program_.install()));
    for (int i = 0; i < dateFattura; ++i) {
        dsca[i].setText("");
        ddsca[i].setValue(oggi);
    }
    if (!erroreFpa_.empty()) {
        app().msgBox(erroreFpa_, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        unload();
        return;
    }
    if (vb::val(aziendapa_.get(R::marca)) != 999) {
        app().msgBox("Le impostazioni della fattura elettronica non sono ancora state compilate: "
                     "compilarle nelle tabelle del programma principale per poter generare la "
                     "fattura elettronica",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        unload();
        return;
    }
    caricarighepa();
    calcolatotalipa();

    Text2[0].setText(vb::trim(editor.Text2[0].text()));
    dsca[0].setText(editor.text3[1].text());
    art73.setValue(forms::CheckBox::Unchecked);
    esig.setValue(editor.esig.value() == forms::CheckBox::Checked ? forms::CheckBox::Checked
                                                                  : forms::CheckBox::Unchecked);
    Text2[1].setText(vb::trim(doc.testata.trasporto[0]));
    Text2[2].setText(vb::trim(doc.testata.trasporto[1]));

    Combo7[0].setText(amb::fatturapa::tipodocumentoproposto(doc.tipodoc));
    Combo7[1].setListIndex(0);
    Combo7[2].setListIndex(0);
    Combo7[3].setListIndex(amb::archives::valvirgola(editor.sca[1].text()) != 0 ? 0 : 1);
    const int termine = editor.Combo1.listIndex() + 1;
    const std::string regola = termine >= 1 ? tabelle_.cell(5, termine, 1) : std::string();
    const char* const perTipo[] = {"MP12 RIBA", "MP05 Bonifico", "MP01 Contanti", "MP09 RID"};
    const double tipo = vb::val(vb::mid(regola, 23, 1));
    Combo7[4].setText(tipo >= 0 && tipo <= 3 ? perTipo[static_cast<int>(tipo)] : "MP02 Assegno");

    if (!ricaricadati()) {
        unload();
        return;
    }
    // The payment terms shown are those the file will carry for the editor's instalments.
    Combo7[3].setText(amb::fatturapa::vocecondizioni(Combo7[3].text(), rateeditor()));
    // The office the file goes to is the customer's as it stands now, also over stored data.
    fatturapa_.set(R::codiceDestinatario, vb::trim(cliente_.codiceufficio));

    const int vettore = program_.ambftem().Combo4.listIndex();
    Combo1.setListIndex(vettore < Combo1.listCount() ? vettore : -1);
    Combo1_Click();
    Text2[0].setFocus();
    dati_.take();
}

bool Ambftepa::ricaricadati()
{
    Documento& doc = program_.documento();
    vb::Err err;
    const std::string path = amb::fatturapa::percorsofpa(program_.install(), program_.codazienda,
                                                         static_cast<int>(doc.progressivopa));
    const std::optional<R> salvati =
        doc.progressivopa > 0 ? amb::fatturapa::leggifpa(err, path) : std::nullopt;
    // A data file that is there but cannot be read is not a missing one: taking it as missing
    // would give the invoice a second progressive.
    if (err) {
        app().msgBox("Impossibile leggere il file " + path + " (" + err.description() +
                         "): i dati della fattura elettronica non sono stati caricati",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    if (!salvati) {
        // No data yet, or their file went missing: the next create gives a new progressive.
        progressivoProprio_ = 0;
        doc.progressivopa = 0;
        // A proposal: the progressive is taken for good as the file is made.
        Text2[16].setText(std::to_string(
            amb::fatturapa::ultimoprogressivo(
                program_.files().tot.read(amb::records::CounterSlot::FatturaPA), aziendapa_) +
            1));
        return true;
    }
    fatturapa_ = *salvati;
    // The progressive its file was made with: this invoice's own, which it keeps when it is made
    // again.
    progressivoProprio_ = amb::fatturapa::progressivodigitato(fatturapa_.get(R::progressivoInvio))
                              .progressivo;
    art73.setValue(vb::val(fatturapa_.get(R::documentoArt73)) == 1 ? forms::CheckBox::Checked
                                                                   : forms::CheckBox::Unchecked);
    posiziona(Combo7[0],
              static_cast<int>(vb::val(vb::mid(fatturapa_.get(R::tipoDocumento), 4, 1))) - 1);
    const std::string causale = vb::trim(fatturapa_.get(R::causalePagamento));
    int k = 0;
    while (k < Combo7[1].listCount() - 1 && vb::left(Combo7[1].list(k), 1) != causale)
        ++k;
    Combo7[1].setListIndex(k);
    posiziona(Combo7[2], numeroCodice(fatturapa_.get(R::tipoRitenuta)));
    posiziona(Combo7[3], numeroCodice(fatturapa_.get(R::condizioniPagamento)) - 1);
    posiziona(Combo7[4], numeroCodice(fatturapa_.get(R::modalitaPagamento)) - 1);
    // The boxes' change handlers write the texts back: read every field before.
    std::array<std::string, campiFattura> testi;
    std::array<std::string, dateFattura> giorni;
    for (int i = 0; i < campiFattura; ++i)
        testi[static_cast<size_t>(i)] =
            vb::trim(fatturapa_.get(campiTesto[static_cast<size_t>(i)].field));
    for (int i = 0; i < dateFattura; ++i)
        giorni[static_cast<size_t>(i)] =
            vb::trim(fatturapa_.get(campiData[static_cast<size_t>(i)]));
    for (int i = 0; i < campiFattura; ++i)
        Text2[i].setText(testi[static_cast<size_t>(i)]);
    for (int i = 0; i < dateFattura; ++i)
        dsca[i].setText(giorni[static_cast<size_t>(i)]);
    return true;
}

void Ambftepa::Combo1_Click()
{
    const int k = Combo1.listIndex() + 1;
    if (k < 1) {
        for (FieldAt f : {R::idPaeseVettore, R::idCodiceVettore, R::codiceFiscaleVettore,
                          R::denominazioneVettore})
            fatturapa_.set(f, "");
        return;
    }
    const amb::archives::CarrierTaxData dati = tabelle_.carrierTaxData(k);
    fatturapa_.set(R::idPaeseVettore, vb::trim(dati.idStato));
    fatturapa_.set(R::idCodiceVettore, vb::trim(dati.codice));
    fatturapa_.set(R::codiceFiscaleVettore, vb::trim(dati.codiceFiscale));
    fatturapa_.set(R::denominazioneVettore, nomeVettore(tabelle_, k));
}

void Ambftepa::Text2_Change(int index)
{
    if (index >= 0 && index < campiFattura)
        fatturapa_.set(campiTesto[static_cast<size_t>(index)].field, Text2[index].text());
}

void Ambftepa::dsca_GotFocus(int index)
{
    const vb::Date d = vb::Date::parse(vb::trim(dsca[index].text()));
    if (!d.isValid())
        dsca[index].setText(vb::today(program_.install()).format());
    else
        ddsca[index].setValue(forms::Date::fromVb(d));
}

void Ambftepa::dsca_Change(int index)
{
    const std::string t = vb::trim(dsca[index].text());
    const vb::Date d = vb::Date::parse(t);
    if (!d.isValid()) {
        ddsca[index].setValue(forms::Date::fromVb(vb::today(program_.install())));
        // An emptied box empties its date, so that the file does not carry a date the window
        // no longer shows; a date being typed leaves the last valid one.
        if (t.empty())
            fatturapa_.set(campiData[static_cast<size_t>(index)], "");
        return;
    }
    ddsca[index].setValue(forms::Date::fromVb(d));
    fatturapa_.set(campiData[static_cast<size_t>(index)], dsca[index].text());
}

void Ambftepa::invio(int& key, const forms::Control& from)
{
    if (key != 13)
        return;
    key = 0;
    constexpr int count = static_cast<int>(std::size(ordineInvio));
    for (int k = 0; k + 1 < count; ++k) {
        const int here = ordineInvio[k];
        const forms::Control& c =
            here >= 0 ? static_cast<const forms::Control&>(Text2[here]) : dsca[-1 - here];
        if (&c != &from)
            continue;
        const int next = ordineInvio[k + 1];
        if (next >= 0)
            Text2[next].setFocus();
        else
            dsca[-1 - next].setFocus();
        return;
    }
}

void Ambftepa::caricarighepa()
{
    const TabellaRighe& righe = program_.documento().righe;
    righepa_.assign(static_cast<size_t>(righeFattura), {});
    for (int r = 0; r < righeFattura; ++r)
        righepa_[static_cast<size_t>(r)] = rigadocumento(righe, r);
}

void Ambftepa::calcolatotalipa()
{
    const amb::fatturapa::TotaliFatturaPa t = amb::fatturapa::totalifatturapa(
        righepa_, program_.documento().scorporo, tabelle_, program_.settings());
    totali_ = t.totali;
    importoritenutapa_ = t.importoritenuta;
    aliquotaritenutapa_ = t.aliquotaritenuta;
}

std::vector<amb::fatturapa::RataPa> Ambftepa::rateeditor()
{
    Ambftea& editor = program_.ambftea();
    const auto rate = amb::invoices::ratescatole(editor.sca, editor.dsca);
    return {rate.begin(), rate.end()};
}

void Ambftepa::creaxmlpa()
{
    Documento& doc = program_.documento();
    // The sending progressive as typed (the box's text goes into the record as it changes).
    const amb::fatturapa::ProgressivoDigitato digitato =
        amb::fatturapa::progressivodigitato(fatturapa_.get(R::progressivoInvio));
    if (!digitato.rifiuto.empty()) {
        app().msgBox(digitato.rifiuto, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        Text2[16].setFocus();
        return;
    }
    // The rows cannot change while the window is open; the withholding stored below is the
    // one the file carries.
    calcolatotalipa();
    amb::fatturapa::FatturaPa invoice{righepa_, doc.scorporo, rateeditor()};
    const amb::fatturapa::SceltePa scelte{Combo7[0].text(),
                                          Combo7[2].text(),
                                          Combo7[1].text(),
                                          Combo7[3].text(),
                                          Combo7[4].text(),
                                          art73.value() == forms::CheckBox::Checked,
                                          esig.value() == forms::CheckBox::Checked,
                                          Combo1.listIndex() + 1};
    Combo7[3].setText(amb::fatturapa::vocecondizioni(Combo7[3].text(), invoice.rate));

    // The progressive is taken for good under slot 5's lock as the file is made, whatever
    // program gave the ones before: two windows that proposed the same one at opening, or this
    // window and the issuing program, never both make a file with it. The number typed is kept
    // when no file carries it yet, or it is this invoice's own (its file made again); otherwise
    // nothing is made and the next free one is proposed. The file is made with the settings as
    // stored then, which the window keeps. An invoice without a data file takes the progressive's
    // (fpa<n>). A question on the instalments is asked with the lock let go, and the whole taken
    // again on Yes.
    const std::string fpa = program_.companyFile("ambrelo.fpa");
    amb::fatturapa::EsitoPa esito;
    const amb::fatturapa::FileConProgressivo fatto = amb::fatturapa::creaconprogressivo(
        program_.files().tot, fpa, {digitato.progressivo, progressivoProprio_},
        [&](int progressivo, const R& attuali, const amb::fatturapa::ConfermaPa& conferma) {
            fatturapa_.set(R::progressivoInvio, std::to_string(progressivo));
            const amb::fatturapa::DocumentoPa pa = amb::fatturapa::preparafatturapa(
                attuali, fatturapa_, cliente_, invoice, scelte, tabelle_, program_.settings());
            esito = amb::fatturapa::creafatturapa(
                program_.install(), program_.codazienda, program_.settings(), pa,
                doc.progressivopa > 0 ? static_cast<int>(doc.progressivopa) : progressivo,
                conferma);
            // A file written carries the progressive for good, its data file or not.
            return !esito.path.empty() && !esito.fileName.empty();
        },
        [&](const std::string& domanda) {
            return app().msgBox(domanda, MsgStyle::YesNo | MsgIcon::Question | MsgDefault::Button2,
                                titolo) == MsgResult::Yes;
        });
    if (fatto.abbandonato)
        return;
    const amb::fatturapa::ProgressivoInvio& preso = fatto.preso;
    const bool letti = preso.esito != amb::fatturapa::EsitoProgressivo::Fallito;
    // What the settings file holds now is what the window's next file is made with.
    if (letti)
        aziendapa_ = preso.impostazioni;
    if (preso.esito != amb::fatturapa::EsitoProgressivo::Preso) {
        const std::string rifiuto = preso.rifiuto("il file XML non è stato creato");
        if (preso.esito == amb::fatturapa::EsitoProgressivo::Usato)
            Text2[16].setText(std::to_string(preso.progressivo));
        // An empty message: the file refused it, and says why.
        const std::string detto = rifiuto.empty() ? esito.message : rifiuto;
        if (!detto.empty())
            app().msgBox(detto, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        if (preso.esito == amb::fatturapa::EsitoProgressivo::Usato)
            Text2[16].setFocus();
        return;
    }
    progressivoProprio_ = preso.progressivo;
    Text2[16].setText(std::to_string(preso.progressivo));
    doc.progressivopa = esito.progressivo;
    filexml_ = esito.path;
    if (!esito.ok) {
        // The file was made, its data file could not be written.
        app().msgBox(esito.message, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    // What the window shows now is in the file and its data file.
    dati_.take();
    app().msgBox(esito.message, MsgStyle::OkOnly | MsgIcon::Information, titolo);
}

} // namespace ambfte
