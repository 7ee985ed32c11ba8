#include "common/docedit/line_editor.h"

#include "common/archives/article_indexes.h"
#include "common/archives/rows_file.h"
#include "common/docedit/window_behaviour.h"

#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

// Every cell of a row stores itself into line v + r of `righe` from its Change handler, so
// the refill of the rows after a scroll (which assigns every cell) also writes the shown
// values back into the lines: a description loses its leading blanks there and a priced line
// without VAT code gets its proposed code. The handlers take v from the scroll bar each time.

namespace amb::docedit {

std::string campotesto(const std::string& text, long width)
{
    return vb::left(vb::padRight(vb::trim(text), width), width);
}

namespace {

constexpr int codeWidth = 15;
constexpr int descriptionWidth = 60;

std::string fixed(const std::string& s, long width)
{
    return vb::left(vb::padRight(s, width), width);
}

std::string twoDigits(int code)
{
    return vb::format(code, "00");
}

// A discount is typed as a percentage (decimal comma) and kept as a whole number.
int16_t discount(const std::string& text)
{
    return vb::cint(archives::valvirgola(text)).value_or(0);
}

forms::Rect cell(const LineEditorLayout& l, int r, int left, int width)
{
    return {left, l.top + r * l.rowPitch, width, 285};
}

// How much narrower the description is on forms with `evaso`: the unit and quantity move left
// to make room for the fulfilled-quantity cell, the cells right of it keep their places.
int shift(const LineEditorLayout& l)
{
    return l.evaso ? 1130 : 0;
}

// The column headings: each over its cells, the "Evaso" one only on the order forms.
struct Heading
{
    int left;
    int width;
    const char* text;
};

std::vector<Heading> headings(const LineEditorLayout& l)
{
    std::vector<Heading> h = {{120, 1500, "Codice"},
                              {1650, 4100 - shift(l), "Descrizione"},
                              {5780 - shift(l), 400, "UM"},
                              {6210 - shift(l), 1100, "Quantità"}};
    if (l.evaso)
        h.push_back({6210, 1100, "Evaso"});
    h.insert(h.end(),
             {{7340, 350, "S1"}, {7720, 350, "S2"}, {8100, 1200, "Prezzo"}, {9330, 450, "CI"}});
    return h;
}

// The sort key of a line: its code as stored, or the character of code 255 for a line without
// code, compared on the code page bytes.
std::string sortKey(const RigaDoc& line)
{
    if (vb::trim(line.codice).empty())
        return std::string(1, '\xFF');
    return vb::toCp1252(fixed(line.codice, codeWidth));
}

} // namespace

bool numeroValido(const std::string& text)
{
    const std::string t = vb::trim(text);
    bool digits = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (!(c == '.' || c == ',' || ((c == '-' || c == '+') && i == 0)))
            return false;
    }
    return digits || t.empty();
}

bool lasciaNumero(forms::TextBox& cell, const char* message)
{
    if (numeroValido(cell.text()))
        return true;
    cell.app().msgBox(message, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
    cell.setText("");
    cell.setFocus();
    return false;
}

void rifiutaImportiNonNumeri(forms::ControlArray<forms::TextBox>& antic,
                             forms::ControlArray<forms::TextBox>& spese,
                             forms::ControlArray<forms::TextBox>& onorari)
{
    auto refuse = [](forms::ControlArray<forms::TextBox>& cells, const char* message) {
        cells.LostFocus = [&cells, message](int i) { lasciaNumero(cells[i], message); };
    };
    refuse(antic, "Le anticipazioni indicate non sono un numero");
    refuse(spese, "Le spese indicate non sono un numero");
    refuse(onorari, "Gli onorari indicati non sono un numero");
}

std::string LineEditor::numberText(double value)
{
    return vb::numberText(value, vb::Precision::Double, '.', false);
}

LineEditor::LineEditor(forms::Form& form, LineEditorHost host, const records::RecCliente& cliente,
                       const records::RecGenerale& generale, archives::CountersFile& tot,
                       vb::Archive<records::RecArticolo>& articoli, LineEditorLayout layout)
    : artic(form, "artic", visibleRows, [&](int r) { return cell(layout, r, 120, 1500); }),
      ds(form, "ds", visibleRows,
         [&](int r) { return cell(layout, r, 1650, 4100 - shift(layout)); }),
      um(form, "um", visibleRows,
         [&](int r) { return cell(layout, r, 5780 - shift(layout), 400); }),
      quantita(form, "quantita", visibleRows,
               [&](int r) { return cell(layout, r, 6210 - shift(layout), 1100); }),
      evaso(form, "evaso", layout.evaso ? visibleRows : 0,
            [&](int r) { return cell(layout, r, 6210, 1100); }),
      sc1(form, "sc1", visibleRows, [&](int r) { return cell(layout, r, 7340, 350); }),
      sc2(form, "sc2", visibleRows, [&](int r) { return cell(layout, r, 7720, 350); }),
      prezzo(form, "prezzo", visibleRows, [&](int r) { return cell(layout, r, 8100, 1200); }),
      civ(form, "civ", visibleRows, [&](int r) { return cell(layout, r, 9330, 450); }),
      Combo1(form, "Combo1", {9330, layout.top, 1500, 315}, nullptr,
             forms::ComboBox::Style::DropDownList),
      VScroll1(form, "VScroll1", {9810, layout.top, 255, visibleRows * layout.rowPitch}),
      Frame1(form, "Frame1", {10200, layout.top - 300, 4500, 3300}, nullptr,
             "Lista articoli memorizzati in magazzino"),
      List1(form, "List1", {120, 240, 4260, 2900}, &Frame1),
      listx(form, "listx", {120, layout.top + visibleRows * layout.rowPitch + 60, 14500, 255}),
      barcode(form, "barcode", {10200, layout.top + 3100, 3000, 255}, nullptr,
              "Utilizza codici a barre"),
      command3d3(form, "command3d3", {13300, layout.top + 3100, 375, 375}),
      riordina(form, "riordina", {13800, layout.top + 3100, 375, 375}),
      Label1(form, "Label1", {120, layout.top - 570, 8000, 255}, nullptr,
             "Per cercare un articolo tramite la descrizione, inserirla e premere F1)"),
      titoli(form, "titoli", static_cast<int>(headings(layout).size()),
             [&](int i) {
                 const Heading h = headings(layout)[static_cast<size_t>(i)];
                 return forms::Rect{h.left, layout.top - 270, h.width, 255};
             }),
      righe(static_cast<size_t>(layout.lines) + 1), form_(form), host_(std::move(host)),
      cliente_(cliente), generale_(generale), tot_(tot), articoli_(articoli), layout_(layout)
{
    for (RigaDoc& l : righe) {
        l.codice = std::string(codeWidth, ' ');
        l.descrizione = std::string(descriptionWidth, ' ');
        l.um = "  ";
    }
    const std::vector<Heading> h = headings(layout);
    for (size_t i = 0; i < h.size(); ++i)
        titoli[static_cast<int>(i)].setCaption(h[i].text);
    for (int r = 0; r < visibleRows; ++r) {
        artic[r].setMaxLength(15);
        ds[r].setMaxLength(50);
        um[r].setMaxLength(2);
        // The description and the unit are stored into the line as they are typed: the cells
        // of the line's text fields (the code is taken only at Enter, the numbers are read).
        forms::bindWidth(ds[r], descriptionWidth);
        forms::bindWidth(um[r], 2);
        quantita[r].setMaxLength(12);
        if (evaso.exists(r))
            evaso[r].setMaxLength(12);
        sc1[r].setMaxLength(2);
        sc2[r].setMaxLength(2);
        prezzo[r].setMaxLength(12);
        civ[r].setAlignment(forms::Alignment::Center);
    }
    VScroll1.setMin(1);
    VScroll1.setMax(layout.lines - 11);
    VScroll1.setValue(1);
    List1.setSorted(true);
    List1.setFont(forms::Font{"Courier New", 8.25, true});
    listx.setFont(forms::Font{"Courier New", 8.25, true});
    forms::pressedLook(command3d3, command3d3.top(), command3d3.top() + 10);

    ds.Change = [this](int r) { line(r).descrizione = fixed(ds[r].text(), descriptionWidth); };
    um.Change = [this](int r) { line(r).um = fixed(um[r].text(), 2); };
    quantita.Change = [this](int r) {
        line(r).quantita = archives::valvirgola(quantita[r].text());
        totali();
    };
    evaso.Change = [this](int r) {
        line(r).evaso = archives::valvirgola(evaso[r].text());
        totali();
    };
    sc1.Change = [this](int r) {
        line(r).sconto1 = discount(sc1[r].text());
        totali();
    };
    sc2.Change = [this](int r) {
        line(r).sconto2 = discount(sc2[r].text());
        totali();
    };
    prezzo.Change = [this](int r) {
        line(r).prezzo = archives::valvirgola(prezzo[r].text());
        proposeVat(r);
        totali();
    };

    auto entered = [this](int r) {
        rigacorrente = r;
        Combo1.setVisible(false);
        visgiacenza(line(r).numart);
    };
    um.GotFocus = entered;
    quantita.GotFocus = entered;
    evaso.GotFocus = entered;
    sc2.GotFocus = entered;
    prezzo.GotFocus = entered;
    sc1.GotFocus = [this](int r) {
        Combo1.setVisible(false);
        if (archives::valvirgola(sc1[r].text()) == 0) {
            sc1[r].setText(numberText(cliente_.sconto1));
            if (archives::valvirgola(sc1[r].text()) == 0)
                sc1[r].setText("");
            sc2[r].setText(numberText(cliente_.sconto2));
            if (archives::valvirgola(sc2[r].text()) == 0)
                sc2[r].setText("");
        }
        rigacorrente = r;
        visgiacenza(line(r).numart);
    };
    ds.GotFocus = [this](int r) {
        Combo1.setVisible(false);
        rigacorrente = r;
        line(r).numart = 0;
        line(r).codice = std::string(codeWidth, ' ');
        artic[r].setText("");
    };
    // A cell that takes a number and is left with letters in it would be read as the number it
    // begins with ("3x,5" as 3): it is refused, as every such cell of the row is.
    auto numbers = [](forms::ControlArray<forms::TextBox>& cells, const char* message) {
        return [&cells, message](int r) { lasciaNumero(cells[r], message); };
    };
    auto discounts = [](forms::ControlArray<forms::TextBox>& cells) {
        return [&cells](int r) {
            if (lasciaNumero(cells[r], "Lo sconto indicato non è un numero") &&
                archives::valvirgola(cells[r].text()) == 0)
                cells[r].setText("");
        };
    };
    sc1.LostFocus = discounts(sc1);
    sc2.LostFocus = discounts(sc2);
    prezzo.LostFocus = numbers(prezzo, "Il prezzo indicato non è un numero");
    evaso.LostFocus = numbers(evaso, "La quantità evasa indicata non è un numero");
    // A quantity that is not a number would charge the price once: it is refused. So is a
    // typed 0 on a priced line: the rows keep no difference between an empty quantity and 0,
    // and a line without quantity charges its bare price, so a 0 would charge it once.
    quantita.LostFocus = [this](int r) {
        if (!lasciaNumero(quantita[r], "La quantità indicata non è un numero"))
            return;
        const std::string text = vb::trim(quantita[r].text());
        if (text.empty() || archives::valvirgola(text) != 0)
            return;
        const bool refused = line(r).prezzo != 0;
        if (refused)
            form_.app().msgBox("La quantità 0 non è ammessa: una riga senza quantità addebita il "
                               "prezzo una volta. Per non addebitare la riga cancellarne il "
                               "prezzo.",
                               forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
        // A 0 on a line without price is the empty quantity the line keeps anyway.
        quantita[r].setText("");
        if (refused)
            quantita[r].setFocus();
    };

    auto enterTo = [](forms::ControlArray<forms::TextBox>& next) {
        return [&next](int r, int& keyAscii) {
            if (keyAscii != forms::Key::Enter)
                return;
            keyAscii = 0;
            next[r].setFocus();
        };
    };
    ds.KeyPress = enterTo(um);
    um.KeyPress = enterTo(quantita);
    if (layout_.evaso) {
        quantita.KeyPress = enterTo(evaso);
        evaso.KeyPress = enterTo(sc1);
    } else {
        quantita.KeyPress = enterTo(sc1);
    }
    sc1.KeyPress = enterTo(sc2);
    sc2.KeyPress = enterTo(prezzo);
    prezzo.KeyPress = [this](int r, int& keyAscii) {
        if (keyAscii != forms::Key::Enter)
            return;
        keyAscii = 0;
        enterFromPriceCell(VScroll1, artic, r, visibleRows);
    };
    ds.KeyDown = [this](int r, int& keyCode, int) { ds_KeyDown(r, keyCode); };
    Combo1.KeyPress = [this](int& keyAscii) {
        if (keyAscii == forms::Key::Enter && host_.Combo1_Click)
            host_.Combo1_Click();
    };
    List1.Click = [this] {
        if (statolista != -1 && rigacorrente >= 0 && rigacorrente < visibleRows &&
            host_.List1_Click)
            host_.List1_Click();
    };
    barcode.Click = [this] { barcode_Click(); };
    command3d3.Click = [this] { command3d3_Click(); };
    riordina.Click = [this] { riordina_Click(); };
    VScroll1.Change = [this] { VScroll1_Change(); };
}

RigaDoc& LineEditor::line(int r)
{
    long n = static_cast<long>(VScroll1.value()) + r;
    if (n < 1)
        n = 1;
    if (n > layout_.lines)
        n = layout_.lines;
    return righe[static_cast<size_t>(n)];
}

void LineEditor::totali()
{
    if (refilling_ > 0)
        totalsWanted_ = true;
    else if (host_.totali)
        host_.totali();
}

void LineEditor::proposeVat(int r)
{
    RigaDoc& l = line(r);
    if (l.prezzo == 0 || l.iva != 0)
        return;
    int code = cliente_.sostituzioneiva;
    if (code >= 1 && code <= layout_.customerVatMax) {
        civ[r].setText(twoDigits(code));
        l.iva = static_cast<int16_t>(code);
    } else {
        civ[r].setText(generale_.ivadefault);
        l.iva = static_cast<int16_t>(vb::val(generale_.ivadefault));
    }
}

void enterFromPriceCell(forms::VScrollBar& bar, forms::ControlArray<forms::TextBox>& artic, int r,
                        int rows)
{
    if (r < rows - 1) {
        artic[r + 1].setFocus();
        return;
    }
    int v = bar.value();
    if (v + rows - 2 < bar.max())
        bar.setValue(v + 1);
    artic[rows - 1].setFocus();
}

void LineEditor::ds_KeyDown(int r, int& keyCode)
{
    if (keyCode == forms::Key::Enter) {
        keyCode = 0;
        um[r].setFocus();
        return;
    }
    if (keyCode != 112 || !List1.enabled() || statolista != 0)
        return;
    std::string typed = vb::ucase(vb::trim(ds[r].text()));
    long n = vb::len(typed);
    long found = 0;
    records::RecArticolo article;
    for (long i = 1; i <= contatoreArticoli.count; ++i) {
        if (articoli_.read(i, article) == vb::ReadStatus::Failed) {
            // Said: no article is taken for one that could not be read, none said missing.
            forms::showArchiveError(form_.app(), articoli_);
            keyCode = 0;
            return;
        }
        if (vb::ucase(vb::left(fixed(article.descrizione, 40), n)) == typed) {
            found = i;
            break;
        }
    }
    if (found > 0) {
        statolista = -1;
        std::string code = vb::ucase(vb::trim(article.codice));
        bool selected = false;
        for (int j = 0; j < List1.listCount(); ++j) {
            if (vb::ucase(List1.list(j)).starts_with(code)) {
                List1.setListIndex(j);
                selected = true;
                break;
            }
        }
        statolista = 0;
        if (selected && List1.Click)
            List1.Click();
    }
    keyCode = 0;
}

namespace {

// Whether `text`'s first characters, as many as `key` (of `keyLength` characters) has,
// upper-cased are `key`: what ucase(left(text, keyLength)) == key says, where both are plain
// ASCII compared byte by byte without making a string.
bool iniziaCon(std::string_view text, std::string_view key, long keyLength)
{
    if (text.size() >= key.size()) {
        size_t k = 0;
        for (; k < key.size(); ++k) {
            const auto t = static_cast<unsigned char>(text[k]);
            const auto c = static_cast<unsigned char>(key[k]);
            if (t >= 0x80 || c >= 0x80)
                break;
            if (static_cast<unsigned char>(vb::upperAscii(static_cast<char>(t))) != c)
                return false;
        }
        if (k == key.size())
            return true;
    }
    return vb::ucase(vb::left(text, keyLength)) == key;
}

// iniziaCon with one key over many texts, the key looked at once: of a plain ASCII key, each
// character takes the plain bytes whose capital it is (a capital letter itself and its small
// one, a small letter none, anything else itself), so that a byte of a text is told by one or
// two comparisons; a text whose byte there is not plain, and any text for a key that is not
// plain ASCII, is told by iniziaCon.
class InizioChiave
{
public:
    InizioChiave(std::string_view key, long keyLength) : key_(key), length_(keyLength)
    {
        taken_.resize(key.size());
        for (size_t k = 0; k < key.size(); ++k) {
            const int c = static_cast<unsigned char>(key[k]);
            if (c >= 0x80)
                plain_ = false;
            if (c >= 'A' && c <= 'Z')
                taken_[k] = {c, c + 32};
            else if (c >= 'a' && c <= 'z')
                taken_[k] = {-1, -1};
            else
                taken_[k] = {c, c};
        }
    }
    bool operator()(std::string_view text) const
    {
        if (!plain_ || text.size() < key_.size())
            return iniziaCon(text, key_, length_);
        for (size_t k = 0; k < key_.size(); ++k) {
            const int t = static_cast<unsigned char>(text[k]);
            if (t == taken_[k][0] || t == taken_[k][1])
                continue;
            return t >= 0x80 && iniziaCon(text, key_, length_);
        }
        return true;
    }

private:
    std::string_view key_;
    long length_;
    bool plain_ = true;
    std::vector<std::array<int, 2>> taken_;
};

} // namespace

int LineEditor::cercalista(const std::string& key)
{
    if (statolista != 0 || !List1.enabled())
        return 0;
    statolista = -1;
    int trovato = 0;
    const InizioChiave iniziaConChiave(key, vb::len(key));
    const std::vector<std::string>& voci = List1.items();
    for (int j = 0; j < static_cast<int>(voci.size()); ++j) {
        if (iniziaConChiave(voci[static_cast<size_t>(j)])) {
            List1.setListIndex(j);
            trovato = 1;
            break;
        }
    }
    statolista = 0;
    return trovato;
}

void LineEditor::invioarticolo(
    int r, int& trovato, vb::Archive<records::RecIndiceBar>& barcodes,
    const std::function<void(long numero, const records::RecArticolo& a)>& prendi)
{
    const std::string typed = vb::ucase(vb::trim(artic[r].text()));
    if (typed.empty()) {
        ds[r].setFocus();
        return;
    }
    rigacorrente = r;
    const auto nonEsistente = [&] {
        form_.app().msgBox("Articolo non esistente",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        artic[r].setFocus();
    };
    if (barcode.value() != forms::CheckBox::Checked) {
        if (trovato == 0)
            nonEsistente();
        else if (host_.List1_Click)
            host_.List1_Click();
        return;
    }
    trovato = 0;
    const std::optional<long> trovata = archives::findBarcode(barcodes, tot_, typed);
    if (!trovata) {
        // An index that cannot be read is said, naming its file: not taken for "not found".
        forms::showArchiveError(form_.app(), barcodes);
        artic[r].setFocus();
        return;
    }
    const long numero = *trovata;
    if (numero <= 0) {
        nonEsistente();
        return;
    }
    trovato = 1;
    // The row takes the article's code, description and price: never an empty one's.
    records::RecArticolo a;
    if (!forms::readRecord(form_.app(), articoli_, numero, a)) {
        artic[r].setFocus();
        return;
    }
    if (a.eliminato != 0) {
        nonEsistente();
        return;
    }
    prendi(numero, a);
}

std::optional<long> LineEditor::articoliContati()
{
    records::RecContatore c;
    if (tot_.read(records::CounterSlot::Articoli, c) != vb::ReadStatus::Failed)
        return c.count;
    forms::showFileError(form_.app(), tot_.err(), tot_.path());
    tot_.err().clear();
    return std::nullopt;
}

void LineEditor::leggiContatoreArticoli()
{
    if (tot_.read(records::CounterSlot::Articoli, contatoreArticoli) != vb::ReadStatus::Failed)
        return;
    // Said: the pick list is left empty, and the save reads the count again.
    contatoreArticoli = {};
    forms::showFileError(form_.app(), tot_.err(), tot_.path());
    tot_.err().clear();
}

void LineEditor::ricaricaarticoli(int modo)
{
    leggiContatoreArticoli();
    if (modo == 1) {
        List1.setEnabled(true);
        if (statolista == -1 && host_.caricaarticoli)
            host_.caricaarticoli(0);
    } else {
        List1.setEnabled(false);
    }
}

void LineEditor::focusArticle()
{
    if (rigacorrente < 0 || rigacorrente >= visibleRows)
        rigacorrente = 0;
    artic[rigacorrente].setFocus();
}

void LineEditor::barcode_Click()
{
    if (barcode.value() == 1)
        ricaricaarticoli(0);
    if (statolista >= 0 && barcode.value() == 0)
        ricaricaarticoli(1);
    if (contatoreArticoli.count > 0 && barcode.value() == 0)
        ricaricaarticoli(1);
    focusArticle();
}

void LineEditor::command3d3_Click()
{
    statolista = -1;
    ricaricaarticoli(1);
    focusArticle();
}

void LineEditor::riordina_Click()
{
    const int last = layout_.lines;
    for (int p = 1; p < last; ++p) {
        int q = p + 1;
        while (q <= last) {
            if (sortKey(righe[static_cast<size_t>(q)]) < sortKey(righe[static_cast<size_t>(p)])) {
                righe[0] = righe[static_cast<size_t>(q)];
                righe[static_cast<size_t>(q)] = righe[static_cast<size_t>(p)];
                righe[static_cast<size_t>(p)] = righe[0];
                q = p + 1;
            } else {
                ++q;
            }
        }
    }
    VScroll1_Change();
    focusArticle();
}

void LineEditor::VScroll1_Change()
{
    form_.app().doEvents();
    mostrarighe(0);
}

void LineEditor::mostrarighe(int from)
{
    // The totals follow only the lines, and no total changes a line: while the rows are
    // refilled the cells' changes only note that they are wanted, and the outermost refill asks
    // the host once, after its last cell, for those of the lines as the rows now show them.
    bool wanted = false;
    {
        struct Refill
        {
            LineEditor& e;
            bool& wanted;
            ~Refill()
            {
                if (--e.refilling_ == 0)
                    wanted = std::exchange(e.totalsWanted_, false);
            }
        } refill{*this, wanted};
        ++refilling_;
        refillRows(from);
    }
    if (wanted)
        totali();
}

void LineEditor::refillRows(int from)
{
    for (int r = from; r < visibleRows; ++r) {
        // Each field is read when its cell is set: a cell's Change handler may have changed
        // the line meanwhile (a price proposes the VAT code that `civ` then shows).
        artic[r].setText(vb::trim(line(r).codice));
        ds[r].setText(vb::trim(line(r).descrizione));
        um[r].setText(vb::trim(line(r).um));
        quantita[r].setText(line(r).quantita == 0 ? "" : numberText(line(r).quantita));
        if (evaso.exists(r))
            evaso[r].setText(line(r).evaso == 0 ? "" : numberText(line(r).evaso));
        prezzo[r].setText(line(r).prezzo == 0 ? "" : numberText(line(r).prezzo));
        sc1[r].setText(line(r).sconto1 == 0 ? "" : numberText(line(r).sconto1));
        sc2[r].setText(line(r).sconto2 == 0 ? "" : numberText(line(r).sconto2));
        civ[r].setText(line(r).iva == 0 ? "" : twoDigits(line(r).iva));
    }
}

void LineEditor::apriDocumento()
{
    leggiContatoreArticoli();
    statolista = -1;
    barcode.setValue(generale_.autobarre == 1 ? 1 : 0);
    if (barcode.value() == 0 && contatoreArticoli.count >= 1)
        ricaricaarticoli(1);
}

void LineEditor::visgiacenza(int numero)
{
    if (numero <= 0)
        return;
    if (static_cast<int>(vb::val(vb::right(listx.caption(), 5))) == numero)
        return;
    records::RecArticolo a;
    if (!forms::readRecord(form_.app(), articoli_, numero, a)) {
        // Said: no stock shown from an empty record.
        listx.setCaption("");
        return;
    }
    std::string text =
        fixed(a.codice, 15) + " - " + fixed(a.descrizione, layout_.infoDescriptionWidth) +
        " - Giacenza:" + numberText(a.disponibile) + " - Impegnato:" + numberText(a.impegnato);
    listx.setCaption(fixed(text, layout_.infoLength) + vb::format(numero, "00000"));
}

std::string dueCifre(int code)
{
    return vb::format(code, "00");
}

void LineEditor::caricalistaiva(const std::function<std::string(int code)>& aliquota,
                                const std::function<std::string(int code)>& ritenuta,
                                const std::function<std::string(int code)>& esenzione)
{
    Combo1.clear();
    for (int code = 1; code <= layout_.vatRates; ++code) {
        std::string text = dueCifre(code) + " Iva " + aliquota(code) + "%";
        const std::string ra = ritenuta(code);
        if (vb::val(ra) > 0)
            text += " - Rit.Acconto " + ra + "%";
        Combo1.addItem(text);
    }
    for (int code = layout_.vatRates + 1; code <= 2 * layout_.vatRates; ++code)
        Combo1.addItem(dueCifre(code) + " " + esenzione(code));
}

void LineEditor::mostralistaiva(int k, int& armed)
{
    Combo1.setVisible(true);
    Combo1.setTop(civ[k].top());
    armed = 0;
    rigacorrente = k;
    int code = static_cast<int>(vb::val(civ[k].text()));
    if (code < 1)
        code = 1;
    if (code > 2 * layout_.vatRates)
        code = 2 * layout_.vatRates;
    Combo1.setListIndex(code - 1);
    visgiacenza(line(k).numart);
    Combo1.setFocus();
    armed = 1;
}

bool LineEditor::sceltaiva(int armed)
{
    if (armed != 1)
        return false;
    const int k = rigacorrente;
    RigaDoc& l = line(k);
    l.iva = static_cast<int16_t>(Combo1.listIndex() + 1);
    civ[k].setText(dueCifre(l.iva));
    prezzo[k].setFocus();
    Combo1.setVisible(false);
    return true;
}

} // namespace amb::docedit
