/*
 * Holds what the master lists and other report windows share: field codes with their headings,
 * payment descriptions, address rows and period boxes, together with the list window itself. The
 * window loads its tables, shows itself and runs `elabora`; the user then flips the "SI"/"NO" mark
 * of the rows. Printing takes the marked rows, finds each master through the record number kept in
 * its row and lays out the columns named by the layout file. A field code is a position counted
 * from 1, and the headings, the catalogue and the default layout must agree on it.
 */
#include "common/reportprogram/master_list.h"

#include "common/ambstis/ambstis.h"
#include "common/archives/code_tables.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <algorithm>
#include <utility>

namespace amb::reportprogram {

using report::GridColumn;
using report::ListingColumn;

namespace {

// The second name line has a heading of its own and the three middle columns are 100 twips
// narrower than the classic list's, so that every heading shows whole and "Stampa" fits.
const std::array<GridColumn, 6> griglia{{{"Nominativo", 4500},
                                         {"Nominativo (segue)", 2900},
                                         {"Indirizzo", 2900},
                                         {"Città", 2900},
                                         {"Stampa", 0, forms::Alignment::Center},
                                         {"", -1}}};

// In the order of the filter boxes: `filtriAnagrafica` reads the first six by position, so moving
// a label means moving its filter too.
constexpr std::array<const char*, 8> etichette{"Indirizzo",   "Città",       "CAP",    "Telefono",
                                               "Partita iva", "Cod.fiscale", "Agente", "Note"};

} // namespace

namespace {

// Indexed by field code; entry 0 is blank because codes start at 1.
constexpr std::array<const char*, campiComuni + 1> intestazioniComuni{"",
                                                                      "Numero",
                                                                      "Nominativo",
                                                                      "Nominativo (riga 2)",
                                                                      "Indirizzo",
                                                                      "CAP",
                                                                      "Città",
                                                                      "Destinazione",
                                                                      "Destinazione (riga 2)",
                                                                      "Indirizzo",
                                                                      "CAP",
                                                                      "Città",
                                                                      "Telefono 1",
                                                                      "Telefono 2",
                                                                      "Telefono 3",
                                                                      "Codice fiscale",
                                                                      "Partita iva",
                                                                      "E-mail",
                                                                      "Banca appoggio",
                                                                      "IBAN",
                                                                      "CIN",
                                                                      "ABI",
                                                                      "CAB",
                                                                      "C/C",
                                                                      "Pagamento"};

// Pairs of field code and width: number, two name lines, address, CAP and city, with widths adding
// up to 100.
constexpr std::array<report::LayoutColumn, 6> predefinito{
    {{1, 6}, {2, 22}, {3, 22}, {4, 22}, {5, 6}, {6, 22}}};

} // namespace

// A code outside 1 .. `campiComuni` gives an empty heading instead of reading past the table.
const char* intestazioneComune(int codice)
{
    return codice >= 1 && codice <= campiComuni ? intestazioniComuni[static_cast<size_t>(codice)]
                                                : "";
}

// Entry k - 1 describes field code k: "CAP" stands fifth and is code 5. The order must follow
// `intestazioniComuni`, or a column would be chosen under one name and printed under another. The
// caller supplies the text for code 1.
std::vector<std::string> catalogoComune(const char* primo)
{
    return {primo,
            "Nominativo riga 1",
            "Nominativo riga 2",
            "Indirizzo",
            "CAP",
            "Città",
            "Destinazione riga 1",
            "Destinazione riga 2",
            "Indirizzo destinazione",
            "CAP destinazione",
            "Città destinazione",
            "Telefono 1",
            "Telefono 2",
            "Telefono 3",
            "Codice fiscale",
            "Partita iva",
            "E-mail",
            "Banca appoggio",
            "Codice IBAN (ITxx)",
            "Codice CIN",
            "Codice ABI",
            "Codice CAB",
            "Numero C/C",
            "Forma di pagamento"};
}

std::span<const report::LayoutColumn> layoutAnagrafiche()
{
    return predefinito;
}

// With the usual 61 entries, modes 1 to 60 have a description; 0, negative numbers and 61 upwards
// give an empty text. The lower bound is tested first, so a negative number is never converted to
// an index.
std::string descrizionePagamento(int m, std::span<const std::string> pagamenti)
{
    return m >= 1 && static_cast<size_t>(m) < pagamenti.size() ? pagamenti[static_cast<size_t>(m)]
                                                               : std::string();
}

std::string pagamentoDocumento(const std::string& campo, std::span<const std::string> pagamenti)
{
    // The field is text: "7" picks entry 7, while an empty one counts as 0 and has no description.
    // A number that `cint` cannot convert gives an empty text too.
    const auto m = vb::cint(vb::val(campo));
    return m ? descrizionePagamento(*m, pagamenti) : std::string();
}

// The members are filled by position, so this list and the supplier one below must keep the same
// order. The city comes before the CAP here, whereas `rigaIndirizzo` takes the CAP first.
Anagrafica anagrafica(const records::RecCliente& c)
{
    return {c.ragsoc1,       c.ragsoc2,       c.indirizzo,    c.citta,      c.cap,
            c.nomesec1,      c.nomesec2,      c.indirizzosec, c.cittasec,   c.capsec,
            c.telefono1,     c.telefono2,     c.telefono3,    c.partitaiva, c.codicefiscale,
            c.indeti == "1", c.eliminato != 0};
}

// The second name line is `intestazione`, and the `...amm` fields fill the places of the
// customer's secondary address.
Anagrafica anagrafica(const records::RecFornitore& f)
{
    return {f.nome,          f.intestazione, f.indirizzo,       f.citta,
            f.cap,           f.nomeamm,      f.intestazioneamm, f.indirizzoamm,
            f.cittaamm,      f.capamm,       f.telefono1,       f.telefono2,
            f.telefono3,     f.partitaiva,   f.codicefiscale,   f.etichettesecondario == "1",
            f.eliminato != 0};
}

std::string conto(const std::string& codice)
{
    // "01020034" becomes "01.02.0034". Padding to eight characters keeps the `substr` calls within
    // the text for a short code: "0102" becomes "01.02." followed by four blanks.
    const std::string c = vb::left(codice + std::string(8, ' '), 8);
    return c.substr(0, 2) + "." + c.substr(2, 2) + "." + c.substr(4, 4);
}

// The handlers keep references to `text1` and `install`, so both must outlive the use of the
// boxes. Leaving a box replaces its text with the checked date, for which today's date is
// supplied.
void collegaPeriodo(forms::ControlArray<forms::DatePicker>& text1, const vb::Installation& install)
{
    text1.KeyPress = [&text1](int i, int& key) { report::periodKeyPress(text1, i, key); };
    text1.LostFocus = [&text1, &install](int i) {
        text1[i].setText(ambstis::checkedDateText(text1[i].text(), vb::today(install).format()));
    };
}

ListProgram::ListProgram(forms::Host& host, vb::Installation install, std::string arguments,
                         const ReportValues& values, const ListSide& side)
    : ReportProgram(host, std::move(install), std::move(arguments), values), side_(side)
{
}

// Made at the first request and reused afterwards, so `owner` counts only in that first call.
report::Zultab& ListProgram::zultab(forms::Form& owner)
{
    if (!zultab_)
        zultab_ =
            &make<report::Zultab>(app(),
                                  report::LayoutCatalogue{side_.catalogo, side_.predefinito,
                                                          install().programFile(side_.fileLayout)},
                                  owner);
    return *zultab_;
}

MasterListWindow::MasterListWindow(ListProgram& program)
    : FrameWindow(program), side_(program.side())
{
    elenco.setHeight(6015);
    // `side_.filtri` may be 8 at most: the labels and the position tables of `filterRect` have
    // eight entries each.
    for (int i = 0; i < side_.filtri; ++i)
        Label3[i].setCaption(etichette[static_cast<size_t>(i)]);
    segni[0].setCaption("Nessuno");
    segni[1].setCaption("Tutti");
    // The two buttons mark the whole list: index 0 writes "NO" in every row, index 1 "SI".
    segni.Click = [this](int i) { segna(i == 0 ? "NO" : "SI"); };
    colonne_.Click = [this] { apriZultab(); };
    elenco.Click = [this] { docedit::invertisegno(elenco, colonnaSegno); };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    Text1.KeyPress = [this](int i, int& key) {
        docedit::enterToNext(Text1, i, key, side_.filtri - 1);
    };
}

forms::Rect MasterListWindow::filterRect(int i, bool label)
{
    // Column and row of each box: "Indirizzo" and "Città" under the name range, the next four
    // in the middle column, "Agente" and "Note" on the right.
    static constexpr int colonna[8] = {0, 0, 1, 1, 1, 1, 2, 2};
    static constexpr int riga[8] = {2, 3, 0, 1, 2, 3, 0, 1};
    // Box 3 ("Città") is in column 0, row 3: left 240, top 6500 + 3 * 360 = 7580. Its label sits
    // 40 lower at 7620 and the text box starts at 240 + 1260 = 1500, which leaves 60 twips after
    // the label.
    const int left = 240 + colonna[i] * 4920;
    const int top = 6500 + riga[i] * 360;
    return label ? forms::Rect{left, top + 40, 1200, 255}
                 : forms::Rect{left + 1260, top, 3300, 315};
}

std::span<const GridColumn> MasterListWindow::colonne() const
{
    return griglia;
}

// The printout takes its columns from the layout file (stampatabulato), not from the grid.
std::span<const ListingColumn> MasterListWindow::colonneStampa() const
{
    return {};
}

// The size of `out` sets how many modes are read: 61 entries give modes 1 to 60, and entry 0 stays
// empty.
void leggipagamenti(forms::Application& app, const std::string& tab, std::span<std::string> out)
{
    // Cleared first so that a failed read cannot leave the descriptions of an earlier one behind.
    std::fill(out.begin(), out.end(), std::string());
    archives::CodeTables tables;
    // A missing file leaves the descriptions empty; one that cannot be read is told.
    if (tables.leggitabelle(tab) == archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app, tab);
    else
        for (size_t k = 1; k < out.size(); ++k)
            out[k] = tables.paymentTerm(static_cast<int>(k)).descrizione;
}

void MasterListWindow::avviata()
{
    leggipagamenti(app(), program_.companyFile("ambrelo.tab"), descpagamento);
    leggetabelle();
    // A click anywhere on a row flips its mark: no column is fixed.
    elenco.setFixedCols(0);
    // Shown and given its pending events before the list is filled, so that the window can appear
    // while the archives are still being read.
    show();
    app().doEvents();
    elabora();
    t_inizio.setFocus();
}

report::Filtri MasterListWindow::filtriAnagrafica() const
{
    report::Filtri f;
    f.nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    // The numbers 2 to 7 are shifted by two to reach the boxes: `box(4)` reads `Text1[2]`,
    // labelled "CAP". The text is trimmed and put in capitals, so a box holding only blanks counts
    // as empty.
    auto box = [this](int k) { return vb::ucase(vb::trim(Text1[k - 2].text())); };
    f.indirizzo = box(2);
    f.citta = box(3);
    f.cap = box(4);
    f.telefono = box(5);
    f.partitaiva = box(6);
    f.codicefiscale = box(7);
    return f;
}

namespace {

// The four address cells of a row, the record number and the mark.
void rigaIndirizzo(forms::FlexGrid& elenco, int r, long numero, const std::string& nome1,
                   const std::string& nome2, const std::string& indirizzo, const std::string& cap,
                   const std::string& citta, const char* segno)
{
    // Printing reads the master again through this number, so it must be the archive record number
    // and not the row's position.
    elenco.setTextMatrix(r, colonnaRecord, std::to_string(numero));
    elenco.setTextMatrix(r, 0, nome1);
    elenco.setTextMatrix(r, 1, nome2);
    elenco.setTextMatrix(r, 2, indirizzo);
    elenco.setTextMatrix(r, 3, report::capCitta(cap, citta));
    elenco.setTextMatrix(r, colonnaSegno, segno);
}

} // namespace

void rigaIndirizzo(forms::FlexGrid& elenco, int r, long numero, const records::RecCliente& c,
                   const char* segno)
{
    // The flag switches names and address together; empty secondary fields are shown empty, with
    // no return to the primary ones. Any value other than "1", an empty one included, means the
    // primary address.
    if (c.indeti != "1")
        rigaIndirizzo(elenco, r, numero, c.ragsoc1, c.ragsoc2, c.indirizzo, c.cap, c.citta, segno);
    else
        rigaIndirizzo(elenco, r, numero, c.nomesec1, c.nomesec2, c.indirizzosec, c.capsec,
                      c.cittasec, segno);
}

void rigaIndirizzo(forms::FlexGrid& elenco, int r, long numero, const records::RecFornitore& f,
                   const char* segno)
{
    // Same rule as for customers, on the supplier's own flag and `...amm` fields.
    if (f.etichettesecondario != "1")
        rigaIndirizzo(elenco, r, numero, f.nome, f.intestazione, f.indirizzo, f.cap, f.citta,
                      segno);
    else
        rigaIndirizzo(elenco, r, numero, f.nomeamm, f.intestazioneamm, f.indirizzoamm, f.capamm,
                      f.cittaamm, segno);
}

void MasterListWindow::apriZultab()
{
    // The constructor accepts nothing but a `ListProgram`, which makes this cast valid.
    static_cast<ListProgram&>(program_).zultab(*this).show();
}

void MasterListWindow::segna(const std::string& segno)
{
    // Row 0 holds the headings and is left alone.
    for (int r = 1; r < righe(); ++r)
        elenco.setTextMatrix(r, colonnaSegno, segno);
}

void MasterListWindow::stampatabulato(int modo)
{
    // Each marked master read once and only the fields of the printed columns made from it:
    // the columns are named (one call each, in print order) before the first row is read. A
    // field printed in one column only hands its cell over; one printed in more gives copies.
    const int campi = static_cast<int>(side_.catalogo.size());
    // The distinct codes in the order they are first named. For a layout of codes 2, 5, 2 this
    // becomes {2, 5}, with `posto[2]` = 0, `posto[5]` = 1, `volte[2]` = 2 and `volte[5]` = 1.
    std::vector<int> stampati;
    std::vector<int> posto(static_cast<size_t>(campi) + 1, -1); // code -> its cell in testi
    std::vector<int> volte(static_cast<size_t>(campi) + 1, 0);  // code -> its printed columns
    // The cells of the current master, in the order of `stampati`.
    std::vector<std::string> testi;
    inizioStampa();
    stampaColonneScelte(
        modo,
        {program_.install().programFile(side_.fileLayout), side_.predefinito, campi, colonnaRecord,
         [&](int codice, int larghezza) {
             // A layout file can name a code beyond the catalogue. It gets no cell here, and its
             // column prints with empty texts.
             if (codice >= 1 && codice <= campi) {
                 if (posto[static_cast<size_t>(codice)] < 0) {
                     posto[static_cast<size_t>(codice)] = static_cast<int>(stampati.size());
                     stampati.push_back(codice);
                 }
                 ++volte[static_cast<size_t>(codice)];
             }
             return ListingColumn{side_.intestazione(codice), larghezza, 0};
         },
         [&](long n) {
             // Emptied for each master, because some cells have been moved out and the others
             // still hold the previous master's texts.
             testi.clear();
             return celle(n, stampati, testi) ? vb::ReadStatus::Found : vb::ReadStatus::Failed;
         },
         [&](int codice, long, const report::Report&) {
             const int k = codice >= 1 && codice <= campi ? posto[static_cast<size_t>(codice)] : -1;
             // Covers both a code without a cell and a `celle` that delivered fewer texts than
             // asked.
             if (k < 0 || static_cast<size_t>(k) >= testi.size())
                 return std::string();
             std::string& testo = testi[static_cast<size_t>(k)];
             // Moving is right only while a cell is asked for once per master; a second column on
             // a moved cell would print blank, hence the count.
             return volte[static_cast<size_t>(codice)] == 1 ? std::move(testo) : testo;
         },
         fileArchivio()});
    fineStampa();
}

bool MasterListWindow::stampaRiga(int r) const
{
    // The comparison is exact, so a row marked "NO" or with an empty mark stays out of the
    // printout.
    return elenco.textMatrix(r, colonnaSegno) == "SI";
}

} // namespace amb::reportprogram
