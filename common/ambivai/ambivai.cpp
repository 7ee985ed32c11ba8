/*
 * Shows and edits the three heading lines and the VAT flags through eight rows per frame laid over
 * longer lists of table entries. Loading copies the code tables into string arrays and the flags
 * into `flag_`, then VScroll1_Change paints the rows from both. Clicks write straight into
 * `flag_`, so ticks outlive the rows that scroll away, and saving writes the text boxes and
 * `flag_` to two files. In the row arrays the position carries the meaning: index modulo 8 is the
 * row, index divided by 8 the block, and the layout, painting and click code must agree on it.
 */
#include "common/ambivai/ambivai.h"

#include "common/archives/code_tables.h"
#include "common/program/skeleton.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"

// The boxes show the flags of the entries the scroll bars reach (entry = scroll value + row);
// a click stores the box's value into the entry it shows, except while `caricamento` is 1,
// which the window sets whenever it moves boxes itself to show or to keep "Esente" and "Non
// imponibile" exclusive.

namespace amb::ambivai {

using archives::FlagCodiciIva;

namespace {

constexpr int destra = 7080; // the purchase half's offset
constexpr int primaRiga = 480;
constexpr int passo = 240;

int rigaTop(int r)
{
    return primaRiga + r * passo;
}

const char* const testoAliquote =
    "Questa tabella permette di indicare come riepilogare nella comunicazione annuale iva gli "
    "importi fatturati senza applicazione dell'iva oppure con iva non esposta. Se per "
    "l'operazione non è stata esposta l'iva, abilitare la relativa casella nel 2' riquadro. "
    "Indicate inoltre se l'iva fa riferimento a cessione/acquisto beni strumentali.";
const char* const testoEsenzioni =
    "Se la voce deve essere considerata \"esente\" oppure \"non imponibile\" abilitare la "
    "relativa casella nel 3' riquadro. Nel caso la voce non deve essere considerata ai fini "
    "della comunicazione annuale iva e dell'allegato clienti e fornitori non abilitare alcuna "
    "casella di controllo.";

} // namespace

Ambivai::Ambivai(program::ProgramCore& program, Variante variante, forms::Form& opener)
    : forms::Form(program.app(), "ambivai", {0, 0, 14910, 8520}, variante.caption),
      Label1(*this, "Label1", 3,
             [](int i) { return forms::Rect{240, 240 + i * 290, 2400, 195}; }, &Frame1),
      Text1(*this, "Text1", 3,
            [](int i) { return forms::Rect{2760, 200 + i * 290, 11400, 285}; }, &Frame1),
      Label2(*this, "Label2", 4,
             [](int i) { return forms::Rect{240 + (i == 1 || i == 2 ? destra : 0), 210, 6800, 195}; }),
      esx(*this, "esx", 32,
          [](int i) {
              return forms::Rect{240 + ((i / 8) % 2 == 1 ? destra : 0), rigaTop(i % 8),
                                 i < 16 ? 3000 : 2400, 195};
          }),
      esente(*this, "esente", 48,
             [](int i) {
                 if (i < 16)
                     return forms::Rect{3360 + (i >= 8 ? destra : 0), rigaTop(i % 8), 1200, 195};
                 // Blocks 2 and 4 are sales, 3 and 5 purchases. Box 42 is block 5, row 2: left
                 // 4950 + 7080 = 12030, top 480 + 2 * 240 = 960.
                 const bool acquisti = (i / 8) % 2 == 1;
                 const int x = i < 32 ? 2700 : 4950;
                 return forms::Rect{x + (acquisti ? destra : 0), rigaTop(i % 8),
                                    i < 32 ? 2200 : 1800, 195};
             }),
      nonimpo(*this, "nonimpo", 16,
              [](int i) {
                  return forms::Rect{4620 + (i >= 8 ? destra : 0), rigaTop(i % 8), 1700, 195};
              }),
      VScroll1(*this, "VScroll1", 2, [](int) { return forms::Rect{14100, 420, 255, 1950}; }),
      Label3(*this, "Label3", 4,
             [](int i) {
                 return i == 3 ? forms::Rect{240, 7140, 14415, 780}
                               : forms::Rect{240, 6300, 14415, 780};
             }),
      program_(program), opener_(opener)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const intestazioni[3] = {
        "Intestazione prima riga", "Intestazione seconda riga", "Intestazione terza riga"};
    for (int i = 0; i < 3; ++i)
        Label1[i].setCaption(intestazioni[i]);
    visres[0].setCaption("Definizione esenti / non imponibili");
    visres[1].setCaption("Definizione aliquote iva");
    for (int i = 0; i < 4; ++i)
        Label2[i].setContainer(&visres[i < 2 ? 0 : 1]);
    Label2[0].setCaption("Definizione esenti / non imponibili relativi ad operazioni attive");
    Label2[1].setCaption("Definizione esenti / non imponibili relativi ad operazioni passive");
    Label2[2].setCaption("Definizione aliquote iva relative ad operazioni passive");
    Label2[3].setCaption("Definizione aliquote iva relative ad operazioni attive");
    for (int i = 0; i < 32; ++i)
        esx[i].setContainer(&visres[i < 16 ? 0 : 1]);
    for (int i = 0; i < 48; ++i) {
        esente[i].setContainer(&visres[i < 16 ? 0 : 1]);
        esente[i].setCaption(i < 16   ? "Esente"
                             : i < 32 ? "Importi senza esposiz.iva"
                                      : "Beni strumentali");
    }
    for (int i = 0; i < 16; ++i) {
        nonimpo[i].setContainer(&visres[0]);
        nonimpo[i].setCaption("Non imponibile");
    }
    for (int k = 0; k < 2; ++k) {
        // Bar and frame indexes run opposite ways: bar 0 moves the rates in frame 1, bar 1 the
        // exemptions in frame 0.
        VScroll1[k].setContainer(&visres[k == scorriAliquote ? 1 : 0]);
        VScroll1[k].setMin(1);
        // With eight rows a bar value of 5 makes the last row entry 5 + 7 = 12. A maximum above 9
        // would take the entry number past 16, the last slot of the string arrays.
        VScroll1[k].setMax(5);
        VScroll1[k].setValue(1);
    }
    Label3[0].setVisible(false);
    Label3[1].setVisible(false);
    Label3[2].setCaption(testoAliquote);
    Label3[3].setCaption(testoEsenzioni);
    bottone[0].setVisible(false);
    bottone[bottoneChiudi].setCaption("Chiudi");
    bottone[bottoneSalva].setCaption("Salva");
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    // The close box shows the opener as "Chiudi" does, once the person said so when headings or
    // flags were changed and not saved.
    forms::closeBoxAsks(
        *this, [this] { return intestazioni_.typed() || flag_.righe() != flagLetti_; },
        [this] { opener_.show(); });
    VScroll1.Change = [this](int i) { VScroll1_Change(i); };
    esente.Click = [this](int i) { esente_Click(i); };
    nonimpo.Click = [this](int i) { nonimpo_Click(i); };
    bottone.Click = [this](int i) {
        if (i == bottoneSalva && !salvacodiva())
            return;
        chiudi();
    };
    Text1.KeyPress = [this](int i, int& key) {
        // Enter moves on to the next heading and is swallowed by setting the key to 0. The third
        // box has no next one, so there the key goes through unchanged.
        if (key == 13 && i < 2) {
            key = 0;
            Text1[i + 1].setFocus();
        }
    };
}

void Ambivai::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // leggecodiva() ends by painting the boxes through VScroll1_Change. While this is 1,
    // esente_Click and nonimpo_Click return at once, so the flags just read are not rewritten from
    // half painted rows.
    caricamento = 1;
    leggecodiva();
    caricamento = 0;
    // The baselines are taken after reading; taken earlier, the loaded values themselves would
    // count as changes and the close box would ask without cause.
    intestazioni_.take();
    flagLetti_ = flag_.righe();
    Text1[0].setFocus();
}

void Ambivai::leggecodiva()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    archives::CodeTables& t = program_.tabelle();
    const std::string tab = program_.companyFile("ambrelo.tab");
    if (t.leggitabelle(tab) == archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    for (int n = 1; n <= 16; ++n) {
        const auto k = static_cast<size_t>(n);
        const auto v = t.vatCodeIssued(n);
        aliquotevendite_[k] = {v.iva, v.ra, v.ci, v.cp};
        const auto a = t.vatCodeReceived(n);
        aliquoteacquisti_[k] = {a.iva, a.detr, ""};
        esenzionivendite_[k] = {t.exemptionIssued(n).articolo, t.cell(3, n, 1)};
        esenzioniacquisti_[k] = {t.exemptionReceived(n).articolo, t.cell(4, n, 1)};
    }
    vb::Err err;
    archives::IntestazioneIva itv;
    const std::string itvPath = program_.companyFile("ambrelo.itv");
    if (!itv.leggi(err, itvPath))
        forms::showFileError(app(), err, itvPath);
    for (int i = 0; i < 3; ++i)
        Text1[i].setText(itv.righe[static_cast<size_t>(i)]);
    // Drops what an earlier showing left, unsaved clicks included, before the file is read.
    flag_ = archives::FlagCodiciIva{};
    const std::string ilxPath = program_.companyFile("ambrelo.ilx");
    if (!flag_.leggi(err, ilxPath))
        forms::showFileError(app(), err, ilxPath);
    for (int k = 0; k < 2; ++k) {
        VScroll1[k].setValue(1);
        // Called directly so that the rows are filled even when the bar already stood at 1. It has
        // to come after the tables and the flags, since it paints from both.
        VScroll1_Change(k);
    }
    app().setMousePointer(forms::MousePointer::Default);
}

// Repaints both halves of one frame, starting from the entry at the bar's value: 3 puts entries 3
// to 10 in rows 0 to 7.
void Ambivai::VScroll1_Change(int index)
{
    const int s = VScroll1[index].value();
    for (int r = 0; r < 8; ++r) {
        const auto n = static_cast<size_t>(s + r);
        if (index == scorriEsenzioni) {
            for (int lato = 0; lato < 2; ++lato) {
                const int i = r + 8 * lato;
                esx[i].setCaption(lato == 0 ? esenzionivendite_[n][0] : esenzioniacquisti_[n][0]);
                // One stored flag drives two boxes: 0 clears both, `FlagCodiciIva::esente` ticks
                // "Esente" and any other number ticks "Non imponibile", so the pair is never
                // painted with both ticked.
                const int c = FlagCodiciIva::numero(flag_.flagesenzioni[n][static_cast<size_t>(lato)]);
                esente[i].setValue(c == FlagCodiciIva::esente ? 1 : 0);
                nonimpo[i].setValue(c != 0 && c != FlagCodiciIva::esente ? 1 : 0);
            }
        } else {
            // The percent sign is added when the text starts with a positive number: "22" becomes
            // "Imponibili iva 22%", while "0" or a word stays without it.
            auto etichetta = [](const std::string& aliquota) {
                return "Imponibili iva " + aliquota + (vb::val(aliquota) > 0 ? "%" : "");
            };
            esx[r + 16].setCaption(etichetta(aliquotevendite_[n][0]));
            esx[r + 24].setCaption(etichetta(aliquoteacquisti_[n][0]));
            auto tick = [&](int box, int column) {
                esente[box].setValue(FlagCodiciIva::numero(flag_.flagaliquote[n][static_cast<size_t>(column)]) != 0 ? 1 : 0);
            };
            // These columns must match the (i - 16) / 8 of esente_Click for the same boxes, or a
            // tick would be stored in a column other than the one it is painted from.
            tick(r + 16, FlagCodiciIva::senzaIvaVendite);
            tick(r + 24, FlagCodiciIva::senzaIvaAcquisti);
            tick(r + 32, FlagCodiciIva::beniStrumentaliVendite);
            tick(r + 40, FlagCodiciIva::beniStrumentaliAcquisti);
        }
    }
}

void Ambivai::esente_Click(int i)
{
    if (caricamento == 1)
        return;
    const std::string valore = esente[i].value() == 1 ? "1" : "0";
    const auto R = static_cast<size_t>(VScroll1[scorriAliquote].value());
    const auto E = static_cast<size_t>(VScroll1[scorriEsenzioni].value());
    if (i < 16) {
        // With the bar at 3, box 10 is row 2 of the purchase half: entry 3 + 2 = 5, column 10 / 8
        // = 1.
        flag_.flagesenzioni[E + static_cast<size_t>(i % 8)][static_cast<size_t>(i / 8)] = valore;
        // Clearing the partner box can raise its own click, and nonimpo_Click would then store "0"
        // over the value just written, so it is held off meanwhile.
        caricamento = 1;
        nonimpo[i].setValue(0);
        caricamento = 0;
        return;
    }
    const int column = (i - 16) / 8; // 0 .. 3, as the array's columns
    // With the bar at 2, box 27 gives entry 2 + 27 % 8 = 5 and column (27 - 16) / 8 = 1.
    flag_.flagaliquote[R + static_cast<size_t>(i % 8)][static_cast<size_t>(column)] = valore;
}

void Ambivai::nonimpo_Click(int i)
{
    if (caricamento == 1)
        return;
    const auto E = static_cast<size_t>(VScroll1[scorriEsenzioni].value());
    // This is the slot esente_Click uses for the box of equal index, so a "2" from here replaces a
    // "1" from there, and unticking leaves "0".
    flag_.flagesenzioni[E + static_cast<size_t>(i % 8)][static_cast<size_t>(i / 8)] =
        nonimpo[i].value() == 1 ? "2" : "0";
    caricamento = 1;
    esente[i].setValue(0);
    caricamento = 0;
}

// Writes the headings first, then the flags. When the first write fails the flags file is not
// touched; when the second fails the headings are already on disk, and saving again writes both.
bool Ambivai::salvacodiva()
{
    vb::Err err;
    archives::IntestazioneIva itv;
    for (int i = 0; i < 3; ++i)
        itv.righe[static_cast<size_t>(i)] = Text1[i].text();
    const std::string itvPath = program_.companyFile("ambrelo.itv");
    if (!itv.scrivi(err, itvPath))
        return forms::showFileError(app(), err, itvPath);
    const std::string ilxPath = program_.companyFile("ambrelo.ilx");
    if (!flag_.scrivi(err, ilxPath))
        return forms::showFileError(app(), err, ilxPath);
    return true;
}

void Ambivai::chiudi()
{
    unload();
}

} // namespace amb::ambivai
