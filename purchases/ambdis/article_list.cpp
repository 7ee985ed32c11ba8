/*
 * Fills a grid with the live articles in the order of their code index and lets the user filter,
 * re-sort and mark the rows for the print. Loading the form sets up the grid, then the category
 * names and the article count, and then builds the first list; every rebuild relies on those
 * three. A rebuild reads index entries, follows each to its article, drops those the filters
 * refuse and writes the rest as rows. The marks live in grid column 5 and nowhere else, so sorting
 * carries them along and a rebuild starts again with every row marked.
 */
#include "purchases/ambdis/article_list.h"

#include "platform/forms/file_error.h"
#include "common/archives/category_table.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/program.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

namespace ambdis {

using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// The row count handed to endFill; a grid with fewer filled rows than this is shortened while it
// is sorted.
constexpr int righeLista = 26;

// An empty start matches every text, and a text shorter than the start does not match. The
// comparison is exact, so callers upper-case both sides first.
bool beginsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

ArticleList::ArticleList(Program& program, const amb::report::ReportContext& context,
                         const Kind& kind)
    : ReportWindow(context, kind.name, kind.caption), program_(program),
      kind_(kind), columns_{{{kind.singular, 1800},
                             {"Descrizione", 8500},
                             {"U.M", 600},
                             {"C.M", 600},
                             {"Codice a barre", 1800},
                             {"Stampa", 0, forms::Alignment::Center},
                             {"", -1}}},
      print_{{{kind.singular, 15, 0},
              {"Descrizione", 40, 0},
              {"U.M.", 5, 0},
              {"C.M.", 5, 0},
              {"Codice a barre", 15, 0}}}
{
    setBackColor(0x00B1703A);
    elenco.setHeight(5715);
    static constexpr const char* captions[5] = {"Dall'articolo", "Descrizione", "All'articolo",
                                                "Categoria merceologica", "Codice fornitore"};
    for (int i = 0; i < 5; ++i) {
        Label1[i].setCaption(captions[i]);
        Label1[i].setForeColor(0x00FFFFFF);
        Label1[i].setTransparent(true);
    }
    static constexpr const char* sorts[6] = {"Riordina", "Riordina", "Riord",
                                             "Riord",    "Riordina", " "};
    for (int i = 0; i < 6; ++i) {
        srx[i].setCaption(sorts[i]);
        srx[i].setBackColor(0x00FFD6A8);
    }
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Text[0].setVisible(false);
    Text[1].setMaxLength(4);
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
    // Elements 5 and 6 are not among the buttons the frame made: they must be loaded before they
    // can be moved, shown or captioned. With marksLeft at 300 they would stand at 300 and 1500.
    for (int i = 5; i <= 6; ++i) {
        bottone.load(i);
        bottone[i].move(kind.marksLeft + (i - 5) * 1200, 8010, 1155, 375);
        bottone[i].setVisible(true);
    }
    bottone[5].setCaption("Tutti");
    bottone[6].setCaption("Nessuno");
    // The frame's own handler is kept and called for the other buttons; replacing it outright
    // would leave them dead.
    auto frame = bottone.Click;
    bottone.Click = [this, frame](int i) {
        if (i == 5)
            mark("SI");
        else if (i == 6)
            mark("NO");
        else
            frame(i);
    };
    Load = [this] { Form_Load(); };
    elenco.Click = [this] { elenco_Click(); };
    srx.Click = [this](int i) { srx_Click(i); };
    // Enter handling is shared: each box names the one that follows it, the start code leading to
    // the end code and that to the description.
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    t_fine.KeyPress = [this](int& key) { t_inizio_KeyPress(Text3, key); };
    // Enter is swallowed in the supplier box by zeroing the key; it neither moves on nor rebuilds
    // the list.
    Text.KeyPress = [](int, int& key) {
        if (key == 13)
            key = 0;
    };
}

std::span<const GridColumn> ArticleList::colonne() const
{
    return columns_;
}

// The order matters: the column widths exist only after loadFrame, and elabora needs the category
// box filled with an entry selected and the count read. The count is not read again by elabora, so
// a rebuild scans the same number of index entries.
void ArticleList::Form_Load()
{
    loadFrame(colonne());
    leggecategorie();
    conteggio_ = program_.files().sheets.articleCount();
    int left = elenco.left();
    for (int i = 0; i < 6; ++i) {
        // Each sort button takes the width of its column and starts where the previous one ends.
        // The first is 60 wider and the last 240 wider than the column beneath.
        const int w = elenco.colWidth(i) + (i == 0 ? 60 : i == 5 ? 240 : 0);
        srx[i].move(left, srx[i].top(), w, srx[i].height());
        left += w;
    }
    elabora();
}

void ArticleList::leggecategorie()
{
    // A local error object keeps a missing or bad category table apart from the error state shared
    // by the archives.
    vb::Err err;
    const auto table = amb::archives::CategoryTable::read(
        err, context().install.companyFile(context().company, "ambrelo.tb2"));
    err.dismiss("an unreadable table gives blank names, as a missing one");
    Combo0[0].clear();
    Combo0[0].addItem("Tutte le categorie");
    categorie_[0].clear();
    for (int n = 1; n <= amb::archives::CategoryTable::categories; ++n) {
        categorie_[static_cast<size_t>(n)] = table.lines[static_cast<size_t>(n - 1)];
        Combo0[0].addItem(categorie_[static_cast<size_t>(n)]);
    }
    Combo0[0].setListIndex(0);
}

void ArticleList::elabora()
{
    DisFiles& f = program_.files();
    beginFill();
    const auto range = amb::report::NameRange::of(t_inizio.text(), t_fine.text());
    // Trimmed and upper-cased once here, since it is compared with every article; a box holding
    // only blanks becomes empty and switches the filter off.
    const std::string supplier = vb::ucase(vb::trim(Text[1].text()));
    const std::string description = vb::ucase(vb::trim(Text3.text()));
    const int category = Combo0[0].listIndex();
    // An index entry or article that cannot be read ends the list, said once naming its file:
    // no row stands for it.
    std::string illeggibile;
    bool indice = true;
    {
        // The index in runs, each article from runs of the archive, read into memory kept from
        // one list to the next; of an article only the members the filters and the row read
        // decoded (the supplier codes only for a supplier filter), into one record kept for the
        // list; each row goes into the grid at once.
        using amb::records::RecArticolo;
        vb::Masters<RecArticolo> articoli(f.art, LONG_MAX, 256, memoria_);
        RecArticolo& a = articolo_;
        char numero[24];
        // These views point into the reused article record, the category names and the number
        // buffer, so they hold only until the next article is decoded. Element 5 is set once
        // because every new row starts marked.
        std::string_view testi[7];
        testi[5] = "SI";
        indice = vb::scan(
            f.sra, 1, conteggio_, [&](long, vb::RecordBytes<amb::records::RecIndiceCod> entry) {
                const long n = entry.get<&amb::records::RecIndiceCod::record>();
                // An entry naming no record is read as one, for the error that says it.
                if (n < 1) {
                    RecArticolo nessuno;
                    if (f.art.read(n, nessuno) == vb::ReadStatus::Failed) {
                        illeggibile = forms::fileErrorText(f.art.file().err(), f.art.path());
                        return false;
                    }
                }
                const vb::RecordBytes<RecArticolo> bytes(articoli.bytes(n));
                // The failure must be tested before the bytes are decoded, or the row would be
                // made from a record that was not read.
                if (articoli.failed()) {
                    illeggibile = forms::fileErrorText(f.art.file().err(), f.art.path());
                    return false;
                }
                bytes.into<&RecArticolo::codice, &RecArticolo::descrizione,
                           &RecArticolo::codicebarre, &RecArticolo::um, &RecArticolo::categoria,
                           &RecArticolo::eliminato, &RecArticolo::prodotto>(a);
                // The category is stored as text. A blank one gives 0 and so belongs to box
                // position 1; code 7 passes when position 8 is chosen.
                const int number = static_cast<int>(vb::val(a.categoria));
                if (category > 0 && category != number + 1)
                    return true;
                // An article passes when any one of its three supplier codes starts with the typed
                // text.
                if (!supplier.empty()) {
                    bytes.into<&RecArticolo::codfornitore1, &RecArticolo::codfornitore2,
                               &RecArticolo::codfornitore3>(a);
                    if (!beginsWith(vb::ucase(a.codfornitore1), supplier) &&
                        !beginsWith(vb::ucase(a.codfornitore2), supplier) &&
                        !beginsWith(vb::ucase(a.codfornitore3), supplier))
                        return true;
                }
                if (!range.inRange(a.codice))
                    return true;
                if (!description.empty() && !beginsWith(vb::ucase(a.descrizione), description))
                    return true;
                if (a.eliminato != 0 || (kind_.onlyProducts && a.prodotto != 1))
                    return true;
                // A row is taken only after all filters have passed, so refused articles leave no
                // gaps. A negative row means no more can be added and ends the scan.
                const int r = nextRow();
                if (r < 0)
                    return false;
                testi[0] = a.codice;
                testi[1] = a.descrizione;
                testi[2] = a.um;
                // A code outside the table shows a blank name instead of indexing past the array.
                testi[3] = number >= 0 && number < amb::archives::CategoryTable::categories
                               ? std::string_view(categorie_[static_cast<size_t>(number + 1)])
                               : std::string_view();
                testi[4] = a.codicebarre;
                // The record number goes in the last column. A long needs at most 20 characters,
                // so the 24 of the buffer suffice and the conversion result is not checked.
                testi[6] =
                    std::string_view(numero, std::to_chars(numero, numero + sizeof numero, n).ptr);
                elenco.setRowTexts(r, testi);
                return true;
            });
    }
    // A false result is taken as a failure of the index itself, and its text replaces the one an
    // article may have left.
    if (!indice)
        illeggibile = forms::fileErrorText(f.sra.file().err(), f.sra.path());
    f.err.clear(); // said below
    endFill(righeLista);
    // Told after endFill, so the rows read before the failure are already shown behind the
    // message.
    if (!illeggibile.empty())
        app().msgBox(illeggibile, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     forms::titleAttenzione);
}

// Only an exact "NO" turns to "SI"; any other text turns to "NO". The print takes rows whose mark
// is exactly "SI".
void ArticleList::elenco_Click()
{
    const int r = elenco.row();
    elenco.setCol(5);
    elenco.setTextMatrix(r, 5, elenco.textMatrix(r, 5) == "NO" ? "SI" : "NO");
}

void ArticleList::mark(const char* value)
{
    // Row 0 holds the titles, and righe() is one past the last filled row, so the blank rows at
    // the bottom stay unmarked.
    for (int r = 1; r < righe(); ++r)
        elenco.setTextMatrix(r, 5, value);
}

// Sorts the filled rows by the column under the button. Button 5 has no sort: it only stripes the
// grid again and returns the focus to the start code.
void ArticleList::srx_Click(int index)
{
    const int rows = elenco.rows();
    // The blank rows are cut off for the sort and put back afterwards. With 10 articles righe() is
    // 11, the grid shrinks to 11 rows and rows 1 to 10 are sorted. At least the title and one row
    // are kept.
    const bool cut = righe() < righeLista;
    if (cut)
        elenco.setRows(std::max(righe(), 2));
    if (index <= 4 && righe() > 1) {
        elenco.setRow(1);
        elenco.setRowSel(righe() - 1);
        elenco.setCol(index);
        elenco.setColSel(index);
        // Column 4, the barcode, is compared as numbers; the others as text.
        elenco.sort(index == 4 ? forms::SortMode::NumericAscending
                               : forms::SortMode::GenericAscending);
    }
    app().doEvents();
    if (cut)
        elenco.setRows(rows);
    // Striped once the rows are sorted and the grid has its full height again, so that the bands
    // follow the final positions.
    stripe();
    t_inizio.setFocus();
}

// The lower-cased caption makes the title: "Elenco prodotti" gives "Stampa elenco prodotti".
ArticleList::PrintSpec ArticleList::printSpec() const
{
    return {print_, kind_.caption, std::string("Stampa ") + vb::lcase(kind_.caption), kind_.pdf};
}

} // namespace ambdis
