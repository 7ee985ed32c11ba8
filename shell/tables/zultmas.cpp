/*
 * Edits the default accounts and the descriptions used for automatic postings, on two pages that
 * take turns on screen. Loading takes the company's hold, reads the tables, lists the chart of
 * accounts, fills the boxes and looks up the name of the account in them. The boxes, not `tables`,
 * hold the edits until packed() builds the cells from both pages for the save. Two constant tables
 * tie boxes to cell positions and serve layout, display and lookup; `currentField` remembers which
 * entry a click in the list is meant for, and `busy` marks selections made by the code itself.
 */
#include "shell/tables/zultmas.h"

#include "common/archives/account_code.h"
#include "common/archives/counters_file.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/tables/window_helpers.h"

namespace amb::tables {

namespace {

// The fifteen entries of the accounts page: first box, number of boxes (2 for a group and
// ledger, 3 for an account), the G6 cell and the character where the code starts, and the
// label of an account entry (-1 for none).
struct Entry
{
    int firstBox;
    int boxes;
    int row;
    int column;
    int start;
    int label;
};
// The entries cover boxes 0 to 42 without a gap, and the thirteen with three boxes carry labels 0
// to 12 in order. A start of 81 means that two descriptions of 40 characters come before the code
// in the same cell. packed() writes these positions out again by hand, so a change here has to be
// made there too.
constexpr Entry entries[] = {
    {0, 2, 1, 0, 1, -1},  {2, 3, 2, 0, 1, 0},   {5, 3, 3, 0, 1, 1},   {8, 3, 8, 0, 81, 2},
    {11, 3, 4, 0, 1, 3},  {14, 3, 5, 0, 1, 4},  {17, 3, 6, 0, 1, 5},  {20, 3, 7, 0, 1, 6},
    {23, 2, 1, 1, 1, -1}, {25, 3, 2, 1, 1, 7},  {28, 3, 3, 1, 1, 8},  {31, 3, 8, 1, 81, 9},
    {34, 3, 4, 1, 1, 10}, {37, 3, 5, 1, 81, 11}, {40, 3, 9, 0, 1, 12},
};

const char* const entryCaptions[] = {
    "Mastro e gruppo da utilizzare per la generazione dei conti dei clienti",
    "Conto di default da utilizzare per la registrazione dei ricavi",
    "Conto di default da utilizzare per la registrazione dell'iva a debito",
    "Conto di default da utilizzare per la registrazione dell'iva a debito differita",
    "Conto di default da utilizzare per la registrazione delle partite esenti",
    "Conto di default da utilizzare per la registrazione della ritenuta d'acconto",
    "Conto di default da utilizzare per la registrazione del contributo integrativo",
    "Conto di default da utilizzare per la registrazione della rivalsa sui contributi",
    "Mastro e gruppo da utilizzare per la generazione dei conti dei fornitori",
    "Conto di default da utilizzare per la registrazione dei costi",
    "Conto di default da utilizzare per la registrazione dell'iva a credito",
    "Conto di default da utilizzare per la registrazione dell'iva a credito differita",
    "Conto di default da utilizzare per la registrazione delle partite esenti",
    "Conto di default da utilizzare per la registrazione della ritenuta d'acconto",
    "Conto di default da utilizzare per la registrazione di cassa"};

// Same order as `descriptions` below: one index serves caption, text box and slot.
const char* const descriptionCaptions[] = {"Fattura emessa",
                                           "Nota di credito emessa",
                                           "Fattura ricevuta",
                                           "Nota di credito ricevuta",
                                           "Incasso fattura emessa",
                                           "Pagamento nota di credito emessa",
                                           "Pagamento fattura ricevuta",
                                           "Incasso nota di credito ricevuta",
                                           "Chiusura giornaliera corrispettivi",
                                           "Emissione ricevute bancarie",
                                           "Versamento ritenute d'acconto"};

// The eleven descriptions: G6 cell and first character of their 40.
struct Slot
{
    int row;
    int column;
    int start;
};
// Start 41 is the second description of a cell. The cells (8,0), (8,1) and (5,1) also carry an
// account code from character 81.
constexpr Slot descriptions[] = {{5, 1, 1}, {5, 1, 41}, {6, 1, 1}, {6, 1, 41},
                                 {7, 1, 1}, {7, 1, 41}, {8, 1, 1}, {8, 1, 41},
                                 {8, 0, 1}, {8, 0, 41}, {9, 1, 1}};

const Entry* entryOfBox(int box)
{
    // The result points into `entries`, and callers use its distance from the start of the table
    // as the entry number. They do not test for null, so they have to pass a box from 0 to 42.
    for (const Entry& e : entries)
        if (box >= e.firstBox && box < e.firstBox + e.boxes)
            return &e;
    return nullptr;
}

// A box's text as a stored code part: its number in plain decimal form, zeros in front, cut
// to its last `width` characters.
std::string codePart(const std::string& text, int width)
{
    // With width 2, "7" gives "007" and then "07". An empty box or a letter reads as 0 and gives
    // "00", so the part keeps its width and the parts after it keep their place.
    return vb::right(std::string(static_cast<size_t>(width), '0') + vb::trim(vb::str(vb::val(text))),
                     width);
}

} // namespace

std::function<forms::Rect(int)> Zultmas::boxLayout()
{
    return [](int box) {
        const Entry* e = entryOfBox(box);
        // Box 9 belongs to the entry that starts at box 8, number 3 in the table, and is its part
        // 1: left 540, width 375.
        const int n = static_cast<int>(e - entries);
        const int part = box - e->firstBox;
        const int widths[] = {375, 375, 600};
        const int lefts[] = {120, 540, 960};
        return forms::Rect{lefts[part], entryTop(n) + 195, widths[part], 285};
    };
}

std::function<forms::Rect(int)> Zultmas::descLayout()
{
    return [](int label) {
        // Searches by label, because the entries with two boxes have none and label numbers
        // therefore differ from entry numbers.
        for (const Entry& e : entries)
            if (e.label == label)
                return forms::Rect{1680, entryTop(static_cast<int>(&e - entries)) + 210, 6500, 255};
        return forms::Rect{};
    };
}

Zultmas::Zultmas(MainWindow& main)
    : forms::Form(main.app(), "zultmas", {0, 0, 14910, 8520}, "Tabella codici contabili"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    const char* faces[] = {"Annulla", "Conferma", "Descrizioni registrazioni automatiche",
                           "Conti registrazioni automatiche"};
    for (int i = 0; i < 4; ++i)
        bottone[i].setCaption(faces[i]);
    for (int n = 0; n < Label1.count(); ++n)
        Label1[n].setCaption(entryCaptions[n]);
    for (int i = 0; i < Label2.count(); ++i)
        Label2[i].setCaption(descriptionCaptions[i]);
    for (int box = 0; box < 43; ++box) {
        const Entry* e = entryOfBox(box);
        // The third box of an entry takes four characters, the first two take two: the same widths
        // that packed() stores.
        Text1[box].setMaxLength(box - e->firstBox == 2 ? 4 : 2);
    }
    for (int i = 0; i < 13; ++i)
        desc[i].setCaption("Nessun conto selezionato");
    for (int i = 0; i < 11; ++i)
        Text2[i].setMaxLength(40);

    Load = [this] { Form_Load(); };
    Deactivate = [this] {
        main_.closeAllFiles();
        unload();
    };
    Unload = [this](bool&) { hold_.release(); };
    // A click in the list takes the focus away from the box, so the box last entered is remembered
    // for List1_Click.
    Text1.GotFocus = [this](int i) { currentField = i; };
    Text1.LostFocus = [this](int i) {
        // The lookup waits until the last of the three boxes is left, when the code can be
        // complete. Entries with two boxes name no account and are not looked up.
        const Entry* e = entryOfBox(i);
        if (e->label >= 0 && i == e->firstBox + 2)
            lookUp(e->label);
    };
    Text1.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i <= 32)
            Text1[i + 1].setFocus();
    };
    Text2.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        // The last step goes from box 9 to box 10; in box 10 Enter is swallowed and the focus
        // stays.
        if (i <= 9)
            Text2[i + 1].setFocus();
    };
    List1.Click = [this] { List1_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Zultmas::leggitabelle()
{
    tables = archives::CodeTables{};
    tables.leggitabelle(currentCompanyFile(main_, "ambrelo.tab"));
    // The state of the file at loading, which the save compares with the file as it is then.
    read_ = tables;
}

void Zultmas::apriconti()
{
    // The counters and accounts files are read when the list is filled; nothing stays open.
}

void Zultmas::caricalistaconti()
{
    main_.app().setMousePointer(forms::MousePointer::Hourglass);
    List1.setVisible(true);
    List1.clear();
    vb::Err err;
    archives::CountersFile tot(err);
    // Stays 0 when the counters cannot be opened or read, which leaves the list empty.
    long count = 0;
    records::RecContatore conti;
    if (tot.open(currentCompanyFile(main_, "ambrelo.tot")) &&
        tot.read(records::CounterSlot::Conti, conti) != vb::ReadStatus::Failed)
        count = conti.count;
    tot.close();
    // An error from the counters also skips the chart and is the one reported at the end. A chart
    // that does not exist gives an empty list without an error.
    const std::string path = currentCompanyFile(main_, "ambrelo.con");
    // A chart there but unreadable is said, not listed as a company without accounts.
    const std::string bytes = !err && (vb::fileExists(path) || vb::folderExists(path))
                                  ? vb::readFile(err, path)
                                  : std::string();
    for (long n = 1; n <= count; ++n) {
        // Records are 150 bytes long and the first 50 are used: 10 of code, 40 of name. With 350
        // bytes the third record, at 300, still fits; with 349 the loop stops there even if the
        // counter promises more.
        const size_t at = static_cast<size_t>(n - 1) * 150;
        if (at + 50 > bytes.size())
            break;
        // The fields are cut from the raw bytes and converted afterwards, so the offsets hold
        // whatever the conversion does to the length.
        const std::string code = vb::fromCp1252(std::string_view(bytes).substr(at, 10));
        const std::string text = vb::fromCp1252(std::string_view(bytes).substr(at + 10, 40));
        List1.addItem(amb::archives::contomostrato(code) + " " + text);
    }
    // The normal pointer comes back before the error message is shown.
    main_.app().setMousePointer(forms::MousePointer::Default);
    if (err)
        forms::showFileError(main_.app(), err);
}

void Zultmas::mostratabelle()
{
    for (const Entry& e : entries) {
        // Eight characters are cut out for an entry with two boxes as well, but it uses just the
        // first four.
        const std::string code = vb::mid(tables.cell(6, e.row, e.column), e.start, 8);
        Text1[e.firstBox].setText(vb::mid(code, 1, 2));
        Text1[e.firstBox + 1].setText(vb::mid(code, 3, 2));
        if (e.boxes == 3)
            Text1[e.firstBox + 2].setText(vb::mid(code, 5, 4));
    }
    for (int i = 0; i < 11; ++i) {
        const Slot& s = descriptions[i];
        Text2[i].setText(vb::trim(vb::mid(tables.cell(6, s.row, s.column), s.start, 40)));
    }
}

bool Zultmas::scrivitabelle()
{
    return writeCompanyTables(main_, read_, packed());
}

void Zultmas::Form_Load()
{
    main_.closeAllFiles();
    // Without the hold the window closes before it reads or shows anything.
    if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        unload();
        return;
    }
    layWindow(*this, xsfondo);
    bottone[3].setVisible(false);
    descpage.setVisible(false);
    descpage.move(240, 420, descpage.width(), descpage.height());
    leggitabelle();
    apriconti();
    // The order matters: lookUp searches the list filled here for the codes that mostratabelle
    // puts into the boxes.
    caricalistaconti();
    busy = 0;
    show();
    mostratabelle();
    for (int k = 0; k < 13; ++k)
        lookUp(k);
    Text1[0].setFocus();
}

void Zultmas::lookUp(int account)
{
    // `account` is a label number from 0 to 12, which is sure to find an entry; the pointer is
    // used below without a test.
    const Entry* entry = nullptr;
    for (const Entry& e : entries)
        if (e.label == account)
            entry = &e;
    // Selecting a row from code can raise the list's Click; while `busy` is 1, List1_Click ignores
    // it.
    busy = 1;
    // The parts "12", "34" and "5678" give "12.34.5678", the form in which the list rows begin.
    // These are ten characters, then a blank, so the account's name starts at character 12.
    const std::string key = Text1[entry->firstBox].text() + "." +
                            Text1[entry->firstBox + 1].text() + "." +
                            Text1[entry->firstBox + 2].text();
    bool found = false;
    for (int i = 0; i < List1.listCount(); ++i) {
        const std::string row = vb::trim(List1.list(i));
        // Compares as many characters as the key has, and the first matching row wins.
        if (row.compare(0, key.size(), key) == 0) {
            List1.setListIndex(i);
            desc[account].setCaption(vb::mid(row, 12));
            found = true;
            break;
        }
    }
    if (!found)
        desc[account].setCaption("Conto non esistente o non definito");
    busy = 0;
}

void Zultmas::List1_Click()
{
    if (busy == 1 || List1.listIndex() < 0)
        return;
    // The text is copied first, because clearing the selection on the next lines loses the index.
    const std::string row = List1.list(List1.listIndex());
    busy = 1;
    List1.setListIndex(-1);
    busy = 0;
    // A row that does not begin with a number above 0 fills nothing; the focus goes back to the
    // box it came from.
    if (!(vb::val(vb::left(row, 2)) > 0)) {
        Text1[currentField].setFocus();
        return;
    }
    const Entry* e = entryOfBox(currentField);
    // Characters 3 and 6 are the dots. An entry with two boxes takes just the first two parts of
    // the chosen account; one with three also takes its name from the row, with no new lookup.
    Text1[e->firstBox].setText(vb::mid(row, 1, 2));
    Text1[e->firstBox + 1].setText(vb::mid(row, 4, 2));
    if (e->boxes == 3) {
        Text1[e->firstBox + 2].setText(vb::mid(row, 7, 4));
        desc[e->label].setCaption(vb::mid(row, 12));
    }
}

void Zultmas::confirm()
{
    main_.closeAllFiles();
    // The placeholder goes into the boxes before the save, so it can be seen there if the save
    // fails and the window stays open.
    for (int i = 0; i < 11; ++i)
        if (vb::trim(Text2[i].text()).empty())
            Text2[i].setText("Descrizione non definita");
    if (!scrivitabelle())
        return;
    unload();
}

archives::CodeTables Zultmas::packed() const
{
    std::array<std::string, 15> codes;
    for (int n = 0; n < 15; ++n) {
        const Entry& e = entries[n];
        // Gives four digits for an entry with two boxes and eight for an account. An account left
        // empty is stored as "00000000".
        codes[n] = codePart(Text1[e.firstBox].text(), 2) + codePart(Text1[e.firstBox + 1].text(), 2);
        if (e.boxes == 3)
            codes[n] += codePart(Text1[e.firstBox + 2].text(), 4);
    }
    std::array<std::string, 11> d;
    for (int i = 0; i < 11; ++i) {
        // packed() is const and leaves the boxes alone, so it applies the same placeholder as
        // confirm by itself.
        const std::string text =
            vb::trim(Text2[i].text()).empty() ? "Descrizione non definita" : Text2[i].text();
        // Exactly 40 characters, shorter texts filled with blanks: the second description has to
        // start at 41 and the code after it at 81.
        d[i] = vb::left(vb::padRight(text, 40), 40);
    }
    // Starts from the tables as read, so cells that this window does not edit pass through
    // unchanged.
    archives::CodeTables out = tables;
    // codes[n] is entry n + 1 of the page.
    out.setCell(6, 1, 0, codes[0]);
    out.setCell(6, 1, 1, codes[8]);
    out.setCell(6, 2, 0, codes[1]);
    out.setCell(6, 2, 1, codes[9]);
    out.setCell(6, 3, 0, codes[2]);
    out.setCell(6, 3, 1, codes[10]);
    out.setCell(6, 4, 0, codes[4]);
    out.setCell(6, 4, 1, codes[12]);
    out.setCell(6, 5, 0, codes[5]);
    // 40 + 40 + 8 characters: the cash account begins at 81, where its entry in the table expects
    // it.
    out.setCell(6, 5, 1, d[0] + d[1] + codes[13]);
    out.setCell(6, 6, 0, codes[6]);
    out.setCell(6, 6, 1, d[2] + d[3]);
    out.setCell(6, 7, 0, codes[7]);
    out.setCell(6, 7, 1, d[4] + d[5]);
    out.setCell(6, 8, 0, d[8] + d[9] + codes[3]);
    out.setCell(6, 8, 1, d[6] + d[7] + codes[11]);
    out.setCell(6, 9, 0, codes[14]);
    out.setCell(6, 9, 1, d[10]);
    return out;
}

void Zultmas::bottone_Click(int index)
{
    switch (index) {
    case 0:
        unload();
        break;
    case 1:
        confirm();
        break;
    case 2:
        // Buttons 2 and 3 replace each other along with the pages. The list goes with the accounts
        // page, since a click in it fills account boxes. Nothing is stored on the switch; the
        // hidden boxes keep their text and packed() reads both pages.
        bottone[2].setVisible(false);
        contipage.setVisible(false);
        List1.setVisible(false);
        bottone[3].setVisible(true);
        descpage.setVisible(true);
        Text2[0].setFocus();
        break;
    case 3:
        bottone[3].setVisible(false);
        descpage.setVisible(false);
        bottone[2].setVisible(true);
        contipage.setVisible(true);
        List1.setVisible(true);
        Text1[0].setFocus();
        break;
    default:
        break;
    }
}

} // namespace amb::tables
