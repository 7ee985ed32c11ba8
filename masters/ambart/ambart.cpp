// The article window. `modo` decides which layout is shown and which handlers act: while
// browsing (0) the scroll bar, the search box and the command row are shown; while editing
// (1 new, 2 change) the store, cancel and extended-description buttons and the card's images.
// controllaposizioneart is the one way into the editing layout and returnToBrowsing /
// annullaarticolo the ways out.

#include "masters/ambart/ambart.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/article_indexes.h"
#include "common/archives/code_tables.h"
#include "common/archives/existence_switches.h"
#include "common/articles/article_picture.h"
#include "common/articles/barcode.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "masters/ambart/ambarti.h"
#include "masters/ambart/article_reports.h"
#include "masters/ambart/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace ambart {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// Told by bottone_Click for a button index that has no case of its own.
constexpr const char* notAvailable = "Funzione non ancora disponibile";

using Place = amb::masters::FramePlace;

using amb::masters::row;
// The rows of the price and stock frames.
constexpr int priceRow(int r)
{
    // The two-line captions beside the percentages are 540 high, so a step of 620 leaves 80
    // between one and the next; priceRow(3) is 2160.
    return 300 + r * 620;
}
constexpr int stockRow(int r)
{
    // The boxes are 300 high, so a step of 360 leaves 60 between them; the last row, stockRow(5),
    // starts at 2100 and ends at 2400.
    return 300 + r * 360;
}

// Text2(0) .. Text2(28) by index; index 4 has no box.
// clang-format off
constexpr Place text2Places[Ambart::boxCount] = {
    {1, {1980, row(0), 1800, 300}},  // code
    {1, {5040, row(0), 4920, 300}},  // description
    {1, {1980, row(1), 1800, 300}},  // barcode
    {1, {8400, row(1), 480, 300}},   // unit of measure
    {0, {}},
    {1, {1980, row(2), 540, 300}},   // supplier codes
    {1, {2580, row(2), 540, 300}},
    {1, {3180, row(2), 540, 300}},
    {1, {4860, row(2), 2400, 300}},  // location
    {1, {8640, row(2), 1320, 300}},  // weight
    {2, {1680, priceRow(0), 1200, 300}}, // sale price 1 and its mark-up
    {2, {6540, priceRow(0), 540, 300}},
    {2, {1680, priceRow(1), 1200, 300}}, // sale price 2 and its mark-up
    {2, {6540, priceRow(1), 540, 300}},
    {2, {1680, priceRow(2), 1200, 300}}, // purchase price and its discount
    {2, {6540, priceRow(2), 540, 300}},
    {2, {1680, priceRow(3), 1200, 300}}, // average value
    {3, {4440, stockRow(0), 1500, 300}}, // stock
    {3, {4440, stockRow(1), 1500, 300}}, // committed
    {3, {4440, stockRow(2), 1500, 300}}, // ordered by customers
    {3, {4440, stockRow(3), 1500, 300}}, // ordered from suppliers
    {3, {4440, stockRow(4), 1500, 300}}, // minimum stock
    {3, {4440, stockRow(5), 1500, 300}}, // pieces a package
    {4, {3300, row(0), 1440, 300}},      // purchased quantity and amount
    {4, {3300, row(1), 1440, 300}},
    {4, {8160, row(0), 1440, 300}},      // sold quantity and amount
    {4, {8160, row(1), 1440, 300}},
    {4, {13020, row(0), 1440, 300}},     // opening quantity and value
    {4, {13020, row(1), 1440, 300}},
};

using Caption = amb::masters::FrameCaption;

// The first number of an entry is the frame, as in text2Places. One-line captions start 45 below
// the row, to stand level with the text of a box 300 high; the two-line ones are 540 high and
// start at the row itself. The assertion below ties the number of entries to the controls declared
// for them.
constexpr Caption fieldLabels[] = {
    {{1, {120, row(0) + 45, 1800, 270}}, "Codice"},
    {{1, {3900, row(0) + 45, 1080, 270}}, "Descrizione"},
    {{1, {120, row(1) + 45, 1800, 270}}, "Codice a barre"},
    {{1, {6900, row(1) + 45, 1440, 270}}, "Unità di misura"},
    {{1, {120, row(2) + 45, 1800, 270}}, "Codici fornitori"},
    {{1, {3840, row(2) + 45, 1000, 270}}, "Locazione"},
    {{1, {7380, row(2) + 45, 1200, 270}}, "Peso unitario"},
    {{1, {120, row(3) + 45, 1800, 270}}, "Categoria merceologica"},
    {{1, {5700, row(3) + 45, 960, 270}}, "Codice iva"},
    {{2, {120, priceRow(0) + 45, 1500, 270}}, "Prezzo vendita 1"},
    {{2, {4200, priceRow(0), 2280, 540}}, "Calcola aumentando il prezzo di acquisto del (%)"},
    {{2, {120, priceRow(1) + 45, 1500, 270}}, "Prezzo vendita 2"},
    {{2, {4200, priceRow(1), 2280, 540}}, "Calcola aumentando il prezzo di acquisto del (%)"},
    {{2, {120, priceRow(2) + 45, 1500, 270}}, "Prezzo di acquisto"},
    {{2, {4200, priceRow(2), 2280, 540}}, "Calcola scontando il prezzo di vendita 1 del (%)"},
    {{2, {120, priceRow(3) + 45, 1500, 270}}, "Valore medio"},
    {{3, {120, stockRow(0) + 45, 4200, 270}}, "Quantità disponibile"},
    {{3, {120, stockRow(1) + 45, 4200, 270}}, "Quantità impegnata"},
    {{3, {120, stockRow(2) + 45, 4200, 270}}, "Quantità ordinata da clienti"},
    {{3, {120, stockRow(3) + 45, 4200, 270}}, "Quantità ordinata a fornitori"},
    {{3, {120, stockRow(4) + 45, 4200, 270}}, "Scorta minima"},
    {{3, {120, stockRow(5) + 45, 4200, 270}}, "Pezzi confezione"},
    {{4, {120, row(0) + 45, 3120, 270}}, "Quantità acquistata"},
    {{4, {120, row(1) + 45, 3120, 270}}, "Importo complessivo degli acquisti"},
    {{4, {4980, row(0) + 45, 3120, 270}}, "Quantità venduta"},
    {{4, {4980, row(1) + 45, 3120, 270}}, "Importo complessivo delle vendite"},
    {{4, {9840, row(0) + 45, 3120, 270}}, "Quantità iniziale"},
    {{4, {9840, row(1) + 45, 3120, 270}}, "Valore unitario"},
};
// clang-format on
static_assert(std::size(fieldLabels) == Ambart::fieldLabelCount);

// The boxes of numbers and the record fields they show, by box index.
using amb::records::RecArticolo;
// A box and the record member it stands for. visarticolo and setarticolo run through the same
// table, one from record to box and the other back, so an entry added here is both shown and
// stored.
struct NumberBox
{
    int box;
    double RecArticolo::*field;
};
// Together with boundTexts this covers the boxes from 0 to 28 except 4. A box left out of both
// tables would stay empty on the card and its field would not be stored from it.
constexpr NumberBox numberBoxes[] = {
    {9, &RecArticolo::peso},
    {10, &RecArticolo::prezzo1},
    {12, &RecArticolo::prezzo2},
    {14, &RecArticolo::prezzoacquisto},
    {16, &RecArticolo::valoremedio},
    {17, &RecArticolo::disponibile},
    {18, &RecArticolo::impegnato},
    {19, &RecArticolo::ordinatoclienti},
    {20, &RecArticolo::ordinatofornitori},
    {21, &RecArticolo::scortaminima},
    {22, &RecArticolo::pezziconfezione},
    {23, &RecArticolo::qtaacquistata},
    {24, &RecArticolo::importoacquisti},
    {25, &RecArticolo::qtavenduta},
    {26, &RecArticolo::importovendite},
    {27, &RecArticolo::qtainiziale},
    {28, &RecArticolo::valoreunitario},
};
// Which box shows and stores which text field of the article; binding gives each box its
// field's width as MaxLength.
forms::BoundTexts<RecArticolo> boundTexts(forms::ControlArray<forms::TextBox>& t)
{
    // The percentages in boxes 11, 13 and 15 are bound as text fields of the record; they become
    // numbers when xbottone_Click computes the prices.
    return {forms::bind<&RecArticolo::codice>(t[0]),
            forms::bind<&RecArticolo::descrizione>(t[1]),
            forms::bind<&RecArticolo::codicebarre>(t[2]),
            forms::bind<&RecArticolo::um>(t[3]),
            forms::bind<&RecArticolo::codfornitore1>(t[5]),
            forms::bind<&RecArticolo::codfornitore2>(t[6]),
            forms::bind<&RecArticolo::codfornitore3>(t[7]),
            forms::bind<&RecArticolo::locazione>(t[8]),
            forms::bind<&RecArticolo::ricarico1>(t[11]),
            forms::bind<&RecArticolo::ricarico2>(t[13]),
            forms::bind<&RecArticolo::scontoacquisto>(t[15])};
}

// A number as the boxes show it: decimal point, no grouping, no blanks.
std::string plainText(double v)
{
    // setarticolo reads these texts back with plainNumber, so the format written here and the one
    // read there must stay the same.
    return vb::numberText(v, vb::Precision::Double, '.', true);
}

} // namespace

// Builds the window: window_ gets the callbacks through which it reads, shows, edits and leaves
// the article, then the body places the controls and wires their events. texts_ is bound before
// the body runs, so the text boxes already have their widths when the loop below asks for them.
// The callbacks hold this, so the window must outlive their use.
Ambart::Ambart(Program& program)
    : forms::Form(program.app(), "ambart", {0, 0, 14940, 8900}, "Gestione archivio articoli"),
      selpre(*this, program), program_(program), pictures_(program.app(), program.install()),
      window_(amb::masters::masterControls(*this), {"Articolo non trovato", "L'articolo "},
              {[this] { caricaarticolo(); }, [this] { visarticolo(); },
               [this] { controllaposizioneart(); }, [this] { returnToBrowsing(); },
               [this] { mostrabottoniart(); },
               [this](bool editing) { nascondibottoniart(editing); }},
              program.files().articles, program.files().err),
      texts_(boundTexts(Text2))
{
    Label3.setCaption("Per cercare un articolo utilizzare il cursore a lato oppure inserire nel "
                      "campo sottostante il codice articolo (o parte di esso) o il codice a barre "
                      "e clic sul bottone 'cerca'");
    Label3.setWordWrap(true);
    Lab1.setCaption("Codice articolo da cercare:");
    label2.setCaption("Attenzione:questo articolo è stato eliminato!");
    label2.setForeColor(forms::rgb(128, 0, 0)); // 192 reads at only 3.6:1 on the grey
    label2.setFontBold(true);
    versione.setCaption("Dez. U.15.1");
    nome.setMaxLength(40);
    static const char* const captions[14] = {
        "Esci",        "Nuovo",   "Modifica",        "Duplica",         "Elimina",
        "Importa",     "Scheda",  "Vendite",         "Annulla",         "Memorizza",
        "Descrizione", "Utilità", "Riordina codici", "Riordina barcode"};
    for (int i = 0; i < 14; ++i)
        bottone[i].setCaption(captions[i]);
    forms::Frame* const frames[] = {&Frame1, &Frame2, &Frame3, &Frame4};
    for (int i = 0; i < boxCount; ++i) {
        // The control of index 4 exists all the same, since the array has no gaps: it is hidden
        // here, and text2_KeyPress steps over it.
        if (i == 4) {
            Text2[i].setVisible(false);
            continue;
        }
        amb::masters::placeIn(Text2[i], frames, text2Places[i]);
        // The numbers' boxes; a text box takes its field's width.
        if (Text2[i].storedWidth() == 0)
            Text2[i].setMaxLength(10);
    }
    // A supplier's code takes 3 of its field's 4 characters.
    for (int box : {5, 6, 7})
        Text2[box].setMaxLength(3);
    // The average value may be longer than the other numbers. This must come after the loop, which
    // has just given the box a limit of 10.
    Text2[16].setMaxLength(40);
    amb::masters::placeCaptions(fieldLabel, frames, fieldLabels, true);
    // The VAT-inclusive prices beside boxes 10, 12 and 14, in the same three rows; text2_Change
    // finds the caption from the box by that order.
    for (int i = 0; i < 3; ++i) {
        prz[i].setContainer(&Frame2);
        prz[i].setRect({2940, priceRow(i) + 45, 1200, 270});
        prz[i].setForeColor(forms::rgb(192, 0, 0));
        prz[i].setAlignment(forms::Alignment::Right);
    }
    // Combo1[0] is the VAT code of the article and Combo1[1] its category.
    Combo1[0].setContainer(&Frame1);
    Combo1[0].setRect({6720, row(3), 3240, 315});
    Combo1[1].setContainer(&Frame1);
    Combo1[1].setRect({1980, row(3), 3600, 315});
    // The category filter belongs to the utilities panel, on its selection row.
    Combo1[2].setContainer(&selpre.frame);
    Combo1[2].setRect({11100, 4080, 3000, 315});
    for (int i = 0; i < 3; ++i)
        Combo1[i].setStyle(forms::ComboBox::Style::DropDownList);
    struct ImagePlace
    {
        forms::Control* container;
        forms::Rect rect;
        const char* caption;
    };
    // The position in this table is the index xbottone_Click switches on: 0 and 1 make a barcode,
    // 2 and 3 choose and remove the picture, 4 computes the prices.
    const ImagePlace images[5] = {
        {&Frame1, {3840, row(1), 660, 300}, "EAN 8"},
        {&Frame1, {4560, row(1), 780, 300}, "EAN 13"},
        {&Frame1, {10080, 2220, 2040, 300}, "scegli immagine"},
        {&Frame1, {12180, 2220, 2100, 300}, "elimina immagine"},
        {&Frame2, {4200, priceRow(3), 2880, 300}, "calcola i prezzi"},
    };
    for (int i = 0; i < 5; ++i) {
        xbottone[i].setContainer(images[i].container);
        xbottone[i].setRect(images[i].rect);
        xbottone[i].setCaption(images[i].caption);
    }
    b_chk[0].setCaption("off");
    b_chk[1].setCaption("on");

    window_.showWhileEditing(
        {&xbottone[0], &xbottone[1], &xbottone[2], &xbottone[3], &xbottone[4], &ottanta});
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    window_.closeBoxEnds([this] { program_.endProgram(); });
    // The handlers in braces are the commands that change the article or end the program;
    // bottone_Click takes a button's index and holds the reports, the extended description, the
    // utilities and the two index rebuilds.
    window_.wire([this] { nome_search(); },
                 [this] {
                     amb::ambsel::apriLista(program_.ambsel(), program_.chiamante, codiceAmbart,
                                            nome);
                 },
                 {[this] { program_.endProgram(); }, [this] { nuovoarticolo(); },
                  [this] { duplicaarticolo(); }, [this] { eliminaarticolo(); },
                  [this] { annullaarticolo(); }, [this] { memorizzaarticolo(); }},
                 [this](int i) { bottone_Click(i); });
    // The card's images and the panel's move 20 twips down while held, from their own places.
    xbottone.forEach([](forms::ImageButton& b) { b.setPressOffset(20); });
    selpre.command3d6.forEach([](forms::ImageButton& b) { b.setPressOffset(20); });
    dsagg.chiudi.setPressOffset(20);
    dsagg.chiudi.Click = [this] {
        // The card's frames come back first, since Text2[0] lies in Frame1, which is hidden while
        // the description shows.
        showDescription(false);
        Text2[0].setFocus();
    };
    Text2.KeyPress = [this](int i, int& key) { text2_KeyPress(i, key); };
    Text2.Change = [this](int i) { text2_Change(i); };
    Text2.LostFocus = [this](int i) { text2_LostFocus(i); };
    // Focus alone starts an edit: entering a box of the card is enough, without the change button.
    Text2.GotFocus = [this](int) { controllaposizioneart(); };
    Combo1.Click = [this](int i) { Combo1_Click(i); };
    Combo1.GotFocus = [this](int i) {
        // Combo1[2] is the filter of the utilities panel, so entering it must not open the article
        // for editing.
        if (i <= 1)
            controllaposizioneart();
    };
    xbottone.Click = [this](int i) { xbottone_Click(i); };
    // Both images run the same toggle, so the index is not needed.
    b_chk.Click = [this](int) { b_chk_Click(); };
}

// --- Start-up ---

void Ambart::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // checkLaunch, loadSettings and openArchives each end the loading when they return false, so
    // window_.opened() is reached only after all three. caricatabart comes before any article is
    // shown because visarticolo selects entries in the lists it fills.
    if (!program_.checkLaunch())
        return;
    dsagg.frame.setVisible(false);
    selpre.frame.setVisible(false);
    window_.opening();
    if (!program_.loadSettings())
        return;
    caricatabart();
    if (!program_.openArchives())
        return;
    // Browsing starts once the scroll bar is set: setting it must not sort the index.
    window_.opened();
}

// Extends the scroll bar to the present number of articles. If no article was on show (position
// 0), the first one is loaded; otherwise the article on the card stays as it is. With an empty
// archive nothing changes.
void Ambart::articoliAggiunti()
{
    const long n = program_.files().articles.count();
    if (n < 1)
        return;
    HScroll1.setMax(static_cast<int>(n));
    if (window_.position == 0) {
        window_.position = 1;
        HScroll1.setValue(1);
        caricaarticolo();
    }
}

void Ambart::Form_Activate()
{
    // Back from a pick in the selection list: the article of the row picked (codes may repeat);
    // without one, the code written into `nome` is searched.
    amb::ambsel::ritornoDaLista(program_.chiamante, [this] {
        window_.showPicked(program_.ambsel().sceltoRecord(), [this] { nome_search(); });
    });
}

void Ambart::caricatabart()
{
    amb::archives::CodeTables tables;
    tables.leggitabelle(program_.companyFile("ambrelo.tab"));
    // Codes 1 to 12 go to places 0 to 11, which are also their positions in Combo1[0];
    // vatInclusive relies on this to use the list position as the index. A blank cell gives a rate
    // of 0.
    for (int code = 1; code <= 12; ++code)
        aliquote_[static_cast<size_t>(code - 1)] = vb::val(vb::trim(tables.cell(1, code, 0)));
    const std::vector<std::string> entries = amb::archives::vociIvaArticoli(tables);
    vatEntries_ = entries;
    // The card's list and the two of the panel hold the same entries in the same order, so
    // position p stands for code p + 1 in each. Clearing first keeps a second loading from
    // doubling them.
    for (forms::ComboBox* list : {&Combo1[0], &selpre.Combo2[0], &selpre.Combo2[1]}) {
        list->clear();
        for (const std::string& e : entries)
            list->addItem(e);
        list->setListIndex(0);
    }
    // nascondibottoniart reads this to decide whether button 10 shows during an edit.
    descrizioneabilitata_ = true;
    existence_.read(app(), program_.companyFile(amb::archives::ExistenceSwitches::fileName));

    vb::Err err;
    const std::string tb2 = program_.companyFile("ambrelo.tb2");
    categorie_ = amb::archives::CategoryTable::read(err, tb2);
    // Blank names in place of a table that cannot be read: said, so that the lists' empty
    // categories are not taken for the company's.
    if (categorie_.unreadable)
        forms::showFileError(app(), err, tb2);
    Combo1[1].clear();
    Combo1[2].clear();
    // This extra first entry shifts the filter by one: category i is at position i in Combo1[1]
    // but at i + 1 in Combo1[2].
    Combo1[2].addItem("Tutte le categorie");
    for (int i = 0; i < amb::archives::CategoryTable::categories; ++i) {
        Combo1[1].addItem(categorie_.lines[static_cast<size_t>(i)]);
        Combo1[2].addItem(categorie_.lines[static_cast<size_t>(i)]);
    }
    Combo1[1].setListIndex(0);
    Combo1[2].setListIndex(0);
}

// --- Showing an article ---

void Ambart::caricaarticolo()
{
    // The description lies in its own archive under the article's record number. The card is
    // filled only when both reads succeed; in the other cases control falls through to the code
    // below, which empties it.
    if (window_.readShown()) {
        if (forms::readRecord(app(), program_.files().prx, window_.recordNumber, recdescrizione_)) {
            // The description as it was read stays here while recdescrizione_ takes the edits;
            // storeChangedArticle needs both.
            loadedDescription_ = recdescrizione_;
            visarticolo();
            visfoto();
            window_.markIfDeleted(Text2[0]);
            return;
        }
        // Its longer description cannot be read (said): the article is not shown, for an
        // empty description not to be stored over it.
        window_.recordNumber = 0;
        window_.record = {};
    }
    // With no article to show, the boxes, the description and the deleted notice are emptied too.
    // Combo1_Click is called outright so that the sale prices with VAT are computed again even
    // when the list position did not change.
    recdescrizione_ = {};
    for (int i = 0; i < boxCount; ++i)
        Text2[i].setText("");
    dsagg.clear();
    Combo1[0].setListIndex(0);
    Combo1_Click(0);
    visfoto();
    label2.setVisible(false);
}

// Fills the card from window_.record and recdescrizione_ without reading any file, so it also
// serves to show again records changed in memory.
void Ambart::visarticolo()
{
    RecArticolo& r = window_.record;
    texts_.show(r);
    for (const NumberBox& n : numberBoxes)
        Text2[n.box].setText(plainText(r.*n.field));
    // A category beyond the end of the list shows as its last entry instead of selecting a
    // position that does not exist.
    Combo1[1].setListIndex(std::min(categoryPosition(r), Combo1[1].listCount() - 1));
    // A code outside the list is corrected in the record itself, not just on the card. A code of 0
    // becomes 1 and selects position 0; a valid 4 selects position 3.
    if (r.codiceiva < 1 || r.codiceiva > vatEntries)
        r.codiceiva = 1;
    Combo1[0].setListIndex(r.codiceiva - 1);
    Combo1_Click(0);
    dsagg.show(recdescrizione_);
}

// The reverse of visarticolo: takes the boxes, the lists and the description back into the
// records, ready to be stored. The picture has no box here, because xbottone_Click writes its name
// straight into the record.
void Ambart::setarticolo()
{
    RecArticolo& r = window_.record;
    texts_.store(r);
    for (const NumberBox& n : numberBoxes)
        r.*n.field = plainNumber(Text2[n.box].text());
    // The category is kept as the text of its list position. With nothing selected the position is
    // -1, and the maximum turns it into "0".
    r.categoria = std::to_string(std::max(0, Combo1[1].listIndex()));
    // Minimum stock and pieces a package are never stored below 1: a 0 typed in either box becomes
    // 1.
    r.scortaminima = std::max(1.0, r.scortaminima);
    r.pezziconfezione = std::max(1.0, r.pezziconfezione);
    // Back from position to code: position 3 gives code 4, and no selection (-1) gives 0 + 1 = 1.
    r.codiceiva = static_cast<int16_t>(std::max(0, Combo1[0].listIndex()) + 1);
    r.eliminato = 0;
    recdescrizione_ = dsagg.record();
}

// The picture is found from the record's foto field, so a caller changes or clears that field
// first and then calls this.
void Ambart::visfoto()
{
    amb::articles::visfoto(picture1, pictures_, window_.record.foto);
}

// --- Browsing, search and the indexes ---

bool Ambart::creaindicebarcode()
{
    ArticleFiles& f = program_.files();
    // withProgress hands back an error only when the rebuild failed. The failure is told here, so
    // a caller needs the returned value just to decide whether to announce success.
    const std::optional<vb::Err> failure = window_.withProgress([&f](const Progress& progress) {
        return amb::archives::rebuildBarcodeIndex(f.art, f.srb, f.tot, progress);
    });
    if (failure)
        forms::showFileError(app(), *failure);
    nome.setFocus();
    return !failure;
}

void Ambart::nome_search()
{
    // A typed " ab1 " is searched as "AB1"; a box with nothing but blanks leaves the article on
    // show untouched.
    const std::string key = vb::ucase(vb::trim(nome.text()));
    if (key.empty())
        return;
    // The bar's move sorts the index before it shows a position: the index is put in order
    // first, so that the position found is the one shown.
    window_.sortIndex();
    // A file that cannot be read is said, naming it: not taken for "not found".
    window_.found(program_.files().findCode(key));
}

// --- Editing ---

void Ambart::controllaposizioneart()
{
    // Wired to the focus of the boxes and of two lists, so it is called again at each move between
    // them while an edit is already under way.
    window_.editFrom(Text2[0]);
}

// The browsing row: all the buttons but cancel (8), store (9) and extended description (10), which
// belong to an edit.
void Ambart::mostrabottoniart()
{
    for (int i = 0; i < 14; ++i)
        bottone[i].setVisible(i != 8 && i != 9 && i != 10);
}

// Hides the whole row first, then brings back what an edit needs. With editing false no button is
// left, which is what showPanel wants while the utilities panel is open.
void Ambart::nascondibottoniart(bool editing)
{
    for (int i = 0; i < 14; ++i)
        bottone[i].setVisible(false);
    if (editing) {
        bottone[8].setVisible(true);
        bottone[9].setVisible(true);
        bottone[10].setVisible(descrizioneabilitata_);
    }
}

void Ambart::nuovoarticolo()
{
    window_.enterNew();
    // A new article starts from an empty record: nothing of the article shown before it
    // (picture, reserved and listing fields) passes to it.
    window_.record = {};
    recdescrizione_ = {};
    for (int i = 0; i < boxCount; ++i)
        Text2[i].setText("");
    dsagg.clear();
    visfoto();
    // The default code comes from the settings as text. "4" selects position 3; a blank, 1, or
    // anything from 13 up selects the first entry.
    const double v = vb::val(program_.settings().generale.ivadefault);
    Combo1[0].setListIndex(v > 1 && v < 13 ? static_cast<int>(v) - 1 : 0);
    Combo1_Click(0);
    Combo1[1].setListIndex(0);
    Combo1[2].setListIndex(0);
    Text2[0].setFocus();
}

// The focus goes to the code only when window_.duplicate reports that the copy was made.
void Ambart::duplicaarticolo()
{
    if (window_.duplicate("Duplicazione articolo"))
        Text2[0].setFocus();
}

// Stores the card as a new article or as a change, according to modo. A store that fails returns
// early, so the editing layout stays with what was typed; the last line, back to browsing, is
// reached only when the article was written or modo is neither of the two.
void Ambart::memorizzaarticolo()
{
    ArticleFiles& f = program_.files();
    // Cleared first, so that an error shown further down belongs to this store and not to an
    // earlier operation.
    f.err.clear();
    if (window_.modo == Modo::New) {
        app().setMousePointer(forms::MousePointer::Hourglass);
        setarticolo();
        const std::optional<amb::articles::StoredArticle> stored = amb::articles::storeNewArticle(
            f.archives(), window_.record, recdescrizione_, program_.today());
        app().setMousePointer(forms::MousePointer::Default);
        if (!stored) {
            app().msgBox("L'articolo non è stato memorizzato: l'archivio articoli non può essere "
                         "aggiornato",
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            return;
        }
        window_.record.prodotto = 0;
        // From here on the stored description is the loaded one, against which a later change is
        // made.
        loadedDescription_ = recdescrizione_;
        window_.placed(stored->place);
        // The article itself is already in the archive at this point, so a description or movement
        // that failed is told, but the card still returns to browsing.
        if (!stored->descriptionWritten || !stored->movementWritten)
            forms::showFileError(app(), f.err);
    } else if (window_.modo == Modo::Modify) {
        setarticolo();
        // Both records as typed, encoded before the store, which can bring values from the archive
        // into them. Comparing the bytes afterwards tells whether the card has to be shown again.
        const std::string edited =
            vb::encodeRecord(window_.record) + vb::encodeRecord(recdescrizione_);
        // A change that was not written stays on the card, to be stored again.
        const vb::SaveStatus saved =
            amb::articles::storeChangedArticle(f.archives(), window_.place(), window_.loaded,
                                               window_.record, loadedDescription_, recdescrizione_);
        // The code passed on is the one the article was loaded with, since the box may hold a
        // retyped one.
        if (saved != vb::SaveStatus::Written) {
            window_.refused(saved, f.err, vb::trim(window_.loaded.codice));
            return;
        }
        // What another program wrote meanwhile (a stock movement) shows on the card.
        if (vb::encodeRecord(window_.record) + vb::encodeRecord(recdescrizione_) != edited)
            visarticolo();
    }
    returnToBrowsing();
}

void Ambart::returnToBrowsing()
{
    showDescription(false);
    window_.browsing();
}

// Reading the article again from the archive is what drops the typed texts and a picture chosen
// meanwhile, as both may already be in the record in memory.
void Ambart::annullaarticolo()
{
    returnToBrowsing();
    caricaarticolo();
    nome.setFocus();
}

void Ambart::showDescription(bool visible)
{
    // The frame lies over the card: the card's frames make way while it shows.
    for (forms::Frame* f : {&Frame2, &Frame3, &Frame4, &Frame1})
        f->setVisible(!visible);
    dsagg.frame.setVisible(visible);
}

// Exchanges the card and the search controls for the utilities panel, or puts them back. Closing
// it also sets the mode to browsing and returns the focus to the search box.
void Ambart::showPanel(bool open)
{
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4})
        f->setVisible(!open);
    selpre.frame.setVisible(open);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &controll, &Label3, &HScroll1, &Lab1, &nome, &b_cerca, &b_lista})
        c->setVisible(!open);
    if (open) {
        b_chk[0].setVisible(false);
        b_chk[1].setVisible(false);
        label2.setVisible(false);
        nascondibottoniart(false);
    } else {
        // The on and off images were both hidden on opening; existence_ brings them back, as their
        // display belongs to the switch.
        existence_.show();
        // The deleted notice returns only if an article is on show and carries the mark; record
        // number 0 means there is none.
        label2.setVisible(window_.recordNumber > 0 && window_.record.eliminato == 1);
        mostrabottoniart();
        window_.modo = Modo::Browsing;
        nome.setFocus();
    }
}

void Ambart::text2_KeyPress(int index, int& keyAscii)
{
    // Enter moves to the next box and is consumed by setting the key to 0. From box 3 it goes to
    // 5, because 4 has no box. In boxes 27 and 28 the key is left alone.
    if (keyAscii == 13 && index <= 26) {
        keyAscii = 0;
        Text2[index == 3 ? 5 : index + 1].setFocus();
    }
}

// The price with VAT as the captions show it. Positions 0 to 11 have a rate: a price of 10 at 22
// gives 10 plus the rounded 2.2, the rounding being applied to the tax and not to the sum. Entries
// from position 12 on have no rate and show the bare price; no selection counts as a rate of 0.
// The final blank keeps the right-aligned figure off the edge.
std::string Ambart::vatInclusive(double price) const
{
    const amb::printing::Settings& s = program_.settings();
    const int c = Combo1[0].listIndex();
    if (c <= 11) {
        const double rate = c >= 0 ? aliquote_[static_cast<size_t>(c)] : 0;
        return amb::printing::formprezzo(s, price +
                                                amb::printing::arrotprezzo(s, price * rate / 100)) +
               " ";
    }
    return amb::printing::formprezzo(s, price) + " ";
}

// Box 10 leads to prz 0, box 12 to (12 - 10) / 2 = 1 and box 14 to 2; the other boxes have no
// caption to refresh.
void Ambart::text2_Change(int index)
{
    if (index == 10 || index == 12 || index == 14)
        prz[(index - 10) / 2].setCaption(vatInclusive(plainNumber(Text2[index].text())));
}

// Only the VAT list matters here, since a new code changes the rate. The other methods also call
// this directly after filling the boxes.
void Ambart::Combo1_Click(int index)
{
    if (index != 0)
        return;
    prz[0].setCaption(vatInclusive(plainNumber(Text2[10].text())));
    prz[1].setCaption(vatInclusive(plainNumber(Text2[12].text())));
}

// On leaving the code of a new article, looks for that code in the sorted code index and warns if
// it is taken. It runs only while the existence switch is 1 and does nothing for a blank code or
// during a change.
void Ambart::text2_LostFocus(int index)
{
    if (index != 0 || existence_.value != 1 || window_.modo != Modo::New)
        return;
    const std::string key = vb::ucase(vb::trim(Text2[0].text()));
    if (key.empty())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    ArticleFiles& f = program_.files();
    const long n = f.articles.count();
    // Halving search with hi one past the last entry; it stops when the middle repeats. With 4
    // entries and a key above all of them, lo and hi start at 1 and 5, the middle is 3, then 4,
    // then 4 again, and the loop ends with nothing found.
    long lo = 1, hi = n + 1, last = 0;
    bool found = false;
    while (true) {
        const long mid = lo + (hi - lo) / 2;
        const bool final = mid == last;
        last = mid;
        amb::records::RecIndiceCod entry;
        if (f.sra.read(mid, entry) == vb::ReadStatus::Failed) {
            // Whether the code is taken is not known: said, not taken for free.
            app().setMousePointer(forms::MousePointer::Default);
            forms::showArchiveError(app(), f.sra);
            return;
        }
        // Uppercased like the key, so codes that differ only in case count as the same.
        const std::string t = vb::trim(vb::ucase(entry.codice));
        if (t == key) {
            found = true;
            break;
        }
        // Entries are ordered by their CP1252 bytes. The halving works only if the index is sorted
        // the same way, so this comparison and that sort must change together.
        if (vb::toCp1252(t) > vb::toCp1252(key))
            hi = mid;
        else
            lo = mid;
        if (final)
            break;
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (found) {
        app().msgBox("Questo articolo è già stato memorizzato",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        Text2[0].setFocus();
    }
}

void Ambart::xbottone_Click(int index)
{
    switch (index) {
    case 0:
    case 1: {
        ArticleFiles& f = program_.files();
        f.err.clear();
        // No value means that the barcode could not be made: the error is shown and the box keeps
        // its text. A code that was made goes only into the box until the article is stored.
        const std::optional<std::string> code = amb::articles::internalBarcode(
            f.tot, Text2[2].text(),
            index == 0 ? amb::articles::Ean::Ean8 : amb::articles::Ean::Ean13,
            ottanta.value() == forms::CheckBox::Checked);
        if (code)
            Text2[2].setText(*code);
        else
            forms::showFileError(app(), f.err);
        break;
    }
    case 2: {
        const std::string p = amb::docedit::filtratesto(vb::trim(window_.record.foto));
        CMDialog1.fileName = p.empty() ? "*.bmp; *.jpg" : p;
        CMDialog1.filter = "";
        CMDialog1.showOpen();
        const std::string chosen = vb::trim(CMDialog1.fileName);
        // The dialog may open with a pattern in place of a name; an asterisk still there
        // afterwards means that no file was picked, and the record keeps its picture.
        if (vb::instr(chosen, "*") == 0)
            window_.record.foto = vb::left(chosen, 40);
        visfoto();
        break;
    }
    case 3:
        if (app().msgBox("Confermi l'eliminazione dell'immagine?",
                         MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes)
            return;
        // Only the record in memory changes: the archive follows when the article is stored, and
        // cancelling reads the old name back.
        window_.record.foto.clear();
        visfoto();
        break;
    case 4: {
        const amb::printing::Settings& s = program_.settings();
        auto value = [this](int box) { return plainNumber(Text2[box].text()); };
        // The purchase price is read once, before any box is rewritten, so both sale prices start
        // from the same figure: 100 with a mark-up of 30 gives 100 + 100 * 30 / 100 = 130. A
        // percentage of 0 leaves its price as it is.
        const double a = value(14);
        if (value(11) != 0)
            Text2[10].setText(plainText(amb::printing::arrotimporto(s, a + a * value(11) / 100)));
        if (value(13) != 0)
            Text2[12].setText(plainText(amb::printing::arrotimporto(s, a + a * value(13) / 100)));
        if (value(15) != 0) {
            // Read here and not at the top, so that a sale price just computed above counts: 130
            // less 10 per cent gives a purchase price of 117.
            const double sale = value(10);
            Text2[14].setText(
                plainText(amb::printing::arrotimporto(s, sale - sale * value(15) / 100)));
        }
        break;
    }
    default:
        break;
    }
}

// Turns the check made by text2_LostFocus on or off, naming the same file from which caricatabart
// reads the switch at start-up.
void Ambart::b_chk_Click()
{
    existence_.toggle(app(), program_.companyFile(amb::archives::ExistenceSwitches::fileName));
    nome.setFocus();
}

// --- Commands ---

void Ambart::bottone_Click(int index)
{
    switch (index) {
    case 5:
        program_.ambarti().show();
        break;
    case 6:
        // The card and the analysis read the article on show; one still open only comes to
        // the front.
        program_.numrecord = window_.recordNumber;
        program_.ambstms().show();
        break;
    case 7:
        // Set before show, because the window opened reads which article to work on from the
        // program and not from this card.
        program_.numrecord = window_.recordNumber;
        program_.ambarta().show();
        break;
    case 10:
        showDescription(true);
        dsagg.voce[0].setFocus();
        break;
    case 11:
        showPanel(true);
        selpre.clearInputs();
        selpre.pre[0].setFocus();
        break;
    case 12: {
        // A failed rebuild is told instead of the message.
        bool rebuilt = true;
        // Fewer than two articles are in order by themselves, so the rebuild is skipped and the
        // message still appears.
        if (program_.files().articles.count() >= 2) {
            rebuilt = window_.rebuildIndex();
            nome.setFocus();
        }
        if (rebuilt)
            app().msgBox("Riordino eseguito", MsgStyle::OkOnly | MsgIcon::Information,
                         "Riordino archivio");
        break;
    }
    case 13:
        // A failure has already been told inside creaindicebarcode, so nothing more is said when
        // it returns false.
        if (creaindicebarcode())
            app().msgBox("Riordino eseguito", MsgStyle::OkOnly | MsgIcon::Information,
                         "Riordino archivio");
        break;
    default:
        app().msgBox(notAvailable, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        break;
    }
}

// Deletes the article on show, or offers to recover it if it is already deleted. window_ runs the
// dialogue; this method supplies the check for registrations that refer to the article and the two
// functions that write. Deleting sets a mark on the record, which is why recovery is possible.
void Ambart::eliminaarticolo()
{
    ArticleFiles& f = program_.files();
    const bool done = window_.deleteOrRecover(
        "L'articolo selezionato è stato eliminato: vuoi recuperarlo?", "Eliminazione articolo",
        [&f, this] {
            // The answer is the reason for refusing, and an empty text means that nothing stands
            // against the deletion. An archive that cannot be read also refuses.
            switch (findArticleReference(f, window_.recordNumber)) {
            case ArticleReference::None:
                return std::string();
            case ArticleReference::Unreadable: { // it may be one that refers to the article
                // The text is taken before the error is cleared, as clearing would lose it; it is
                // cleared so that the same error does not turn up again in a later operation.
                std::string text = forms::fileErrorText(f.err);
                f.err.clear();
                return text;
            }
            default:
                return std::string(
                    "Sono state rilevate registrazioni a carico dell'articolo selezionato");
            }
        },
        [&f](const amb::archives::MasterPlace& at, RecArticolo& r) {
            return amb::archives::recoverArticle(f.articles, at, r);
        },
        [&f](const amb::archives::MasterPlace& at, RecArticolo& r) {
            return amb::archives::markArticleDeleted(f.articles, at, r);
        });
    if (!done)
        nome.setFocus();
}

} // namespace ambart
