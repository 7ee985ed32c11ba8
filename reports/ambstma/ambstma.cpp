/*
 * Lists the articles that pass the filters in a grid, lets the user mark and sort the rows, and
 * prints the marked ones. The filters are read when a fill begins, and each row keeps its
 * article's record number beside the shown cells. Printing takes order, mark and record number
 * from the rows and reads the article itself again from its file. The table of fields is indexed
 * by code, so a code must mean the same field there, in the two switches and in stored layouts.
 */
#include "reports/ambstma/ambstma.h"

#include "common/docedit/grid_sort.h"
#include "common/report/report.h"
#include "common/reportprogram/article_variants.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "reports/ambstma/program.h"

namespace ambstma {

using amb::records::RecArticolo;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

struct Campo
{
    const char* nome;
    const char* titolo;
    int formato;
};

// Codes 1 .. 23 (entry 0 unused).
constexpr std::array<Campo, campiArticolo + 1> campi{{
    {"", "", 0},
    {"Numero articolo", "Numero", 0},
    {"Codice articolo", "Codice", 0},
    {"Descrizione articolo", "Descrizione", 0},
    {"Codice a barre", "Codice barre", 0},
    {"U.M.", "U.M.", 0},
    {"C.M.", "C.M.", 0},
    {"C.Iva", "C.I.", 0},
    {"Prezzo vendita 1", "Vendita 1", 5},
    {"Prezzo vendita 2", "Vendita 2", 5},
    {"Prezzo acquisto", "Acquisto", 5},
    {"Prezzo medio", "Medio", 5},
    {"Giacenza", "Giacenza", 2},
    {"Giacenza impegnata", "Impegnato", 2},
    {"Ordinato da clienti", "Ord.clienti", 2},
    {"Ordinato a fornitori", "Ord.fornitori", 2},
    {"Scorta minima", "Sc.minima", 2},
    {"Lotto di riordino", "Lt.riordino", 2},
    {"Giacenza iniziale", "Giac.iniziale", 2},
    {"Valore iniziale", "Val.iniziale", 5},
    {"Progressivo acquisti (quantità)", "Q.tà acquisti", 2},
    {"Progressivo acquisti (valore)", "Val.acquisti", 5},
    {"Progressivo vendite (quantità)", "Q.tà vendite", 2},
    {"Progressivo vendite (valore)", "Val.vendite", 5},
}};

// Pairs of field code and width in per cent, in printing order: code, description, unit, category
// and barcode, 20 + 49 + 8 + 8 + 15 = 100.
constexpr std::array<amb::report::LayoutColumn, 5> predefinito{
    {{2, 20}, {3, 49}, {5, 8}, {6, 8}, {4, 15}}};

// A decoded article seen member by member, as vb::RecordBytes sees a record's bytes: the
// cells are made the same way from either.
struct Membri
{
    const RecArticolo& a;
    template <auto member> const auto& get() const { return a.*member; }
};

// The numeric value behind codes 8 .. 23.
template <class Fonte> double valore(int codice, const Fonte& a)
{
    // Each case must name the member its table entry describes: code 12 is headed Giacenza and
    // reads disponibile. A wrong pairing would compile and print a plausible number under another
    // heading.
    switch (codice) {
    case 8:
        return a.template get<&RecArticolo::prezzo1>();
    case 9:
        return a.template get<&RecArticolo::prezzo2>();
    case 10:
        return a.template get<&RecArticolo::prezzoacquisto>();
    case 11:
        return a.template get<&RecArticolo::valoremedio>();
    case 12:
        return a.template get<&RecArticolo::disponibile>();
    case 13:
        return a.template get<&RecArticolo::impegnato>();
    case 14:
        return a.template get<&RecArticolo::ordinatoclienti>();
    case 15:
        return a.template get<&RecArticolo::ordinatofornitori>();
    case 16:
        return a.template get<&RecArticolo::scortaminima>();
    case 17:
        return a.template get<&RecArticolo::pezziconfezione>();
    case 18:
        return a.template get<&RecArticolo::qtainiziale>();
    case 19:
        return a.template get<&RecArticolo::valoreunitario>();
    case 20:
        return a.template get<&RecArticolo::qtaacquistata>();
    case 21:
        return a.template get<&RecArticolo::importoacquisti>();
    case 22:
        return a.template get<&RecArticolo::qtavenduta>();
    case 23:
        return a.template get<&RecArticolo::importovendite>();
    default:
        return 0;
    }
}

} // namespace

// Built once, at the first call. Entry 0 of the table is left out, so the vector counts from 0:
// the name of code 20 is at index 19.
const std::vector<std::string>& catalogo()
{
    static const std::vector<std::string> nomi = [] {
        std::vector<std::string> v;
        for (int k = 1; k <= campiArticolo; ++k)
            v.emplace_back(campi[static_cast<size_t>(k)].nome);
        return v;
    }();
    return nomi;
}

// Codes can come from a layout file, so one outside the table, such as 0 or 24, gives an empty
// heading instead of a read past the end.
const char* intestazione(int codice)
{
    return codice >= 1 && codice <= campiArticolo ? campi[static_cast<size_t>(codice)].titolo : "";
}

int formato(int codice)
{
    return codice >= 1 && codice <= campiArticolo ? campi[static_cast<size_t>(codice)].formato : 0;
}

std::span<const amb::report::LayoutColumn> layoutPredefinito()
{
    return predefinito;
}

namespace {

// Makes one cell's text from either source of an article, Membri for a decoded record or
// vb::RecordBytes for raw bytes; both offer get<member>(). Text fields come back with their
// padding.
template <class Fonte>
std::string campoDi(int codice, long numero, const Fonte& a,
                    const amb::reportprogram::CategoryNames& categorie,
                    const amb::report::Report& formati)
{
    switch (codice) {
    case 1:
        return std::to_string(numero);
    case 2:
        return a.template get<&RecArticolo::codice>();
    case 3:
        return a.template get<&RecArticolo::descrizione>();
    case 4:
        return a.template get<&RecArticolo::codicebarre>();
    case 5:
        return a.template get<&RecArticolo::um>();
    case 6:
        return amb::reportprogram::nomeCategoria(categorie,
                                                 a.template get<&RecArticolo::categoria>());
    case 7:
        return std::to_string(a.template get<&RecArticolo::codiceiva>());
    default:
        break;
    }
    if (codice < 8 || codice > campiArticolo)
        return "";
    const double v = valore(codice, a);
    // A zero quantity or price prints as an empty cell; the VAT code above does print its 0.
    if (v == 0)
        return "";
    // The printing module's own text of the cell's kind, so that the decimals stay also
    // while the currency is the lira.
    return formati.formatoCella(formato(codice), v);
}

} // namespace

std::string campo(int codice, long numero, const RecArticolo& a,
                  const amb::reportprogram::CategoryNames& categorie,
                  const amb::report::Report& formati)
{
    return campoDi(codice, numero, Membri{a}, categorie, formati);
}

Ambstma::Ambstma(Program& program) : FrameWindow(program)
{
    elenco.setHeight(5715);
    // The array starts empty, so the box has to be loaded here before filtro reads Text[1].
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(8400, 7140, 615, 285);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
    for (int i = 0; i < 6; ++i)
        srx[i].setCaption(i == 0 || i == 1 || i == 4 ? "Riordina" : i == 5 ? "" : "Riord");
    srx.Click = [this](int i) { srx_Click(i); };
    // The column editor (5), every row "NO" (6), every row "SI" (7).
    static constexpr int left[3] = {240, 3765, 2550};
    static constexpr const char* caption[3] = {"Imposta colonne di stampa", "Nessuno", "Tutti"};
    // The lefts are not in button order: on screen 5 ends at 240 + 2250 = 2490, 7 stands from 2550
    // to 3735 and 6 begins at 3765.
    for (int i = 5; i <= 7; ++i) {
        forms::ImageButton& b = bottone.load(i);
        b.move(left[i - 5], 8010, i == 5 ? 2250 : 1185, 375);
        b.setCaption(caption[i - 5]);
        b.setVisible(true);
    }
    // The handler already installed is copied before it is replaced. Buttons other than 5, 6 and 7
    // go on to it; without the copy the fill and print buttons would do nothing.
    auto clic = bottone.Click;
    bottone.Click = [this, clic](int i) {
        if (i == 5)
            static_cast<Program&>(program_).zultab().show();
        else if (i == 6 || i == 7)
            segna(i == 6 ? "NO" : "SI");
        else
            clic(i);
    };
    elenco.Click = [this] { amb::docedit::invertisegno(elenco, colonnaSegno); };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    t_fine.KeyPress = [this](int& key) { t_fine_KeyPress(Text3, key); };
}

std::span<const GridColumn> Ambstma::colonne() const
{
    return amb::reportprogram::variante(amb::reportprogram::ProgrammaArticoli::Elenco).colonne;
}

// The printout takes its columns from the layout file (stampaarticoli), not from the grid.
std::span<const ListingColumn> Ambstma::colonneStampa() const
{
    return {};
}

void Ambstma::avviata()
{
    // The names come first because the fill needs them for column 3 and the filter reads the
    // combo's line. The same call fills the combo.
    categorie_ = amb::reportprogram::leggecategorieart(program_, Combo0[0]);
    // A click anywhere on a row flips its mark: no column is fixed.
    elenco.setFixedCols(0);
    disponipulsanti(srx);
    show();
    app().doEvents();
    elaboraarticoli();
    t_inizio.setFocus();
}

amb::reportprogram::ArticleFilter Ambstma::filtro() const
{
    return amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                                 Text3.text(), Combo0[0].listIndex());
}

void Ambstma::srx_Click(int index)
{
    // Button and column numbers agree for 0 .. 4. The barcode alone sorts as a number: 90 goes
    // before 700, where as text it would come after. Button 5, without a caption, sorts nothing
    // and calls stripe.
    if (index <= 3)
        riordina(index, forms::SortMode::GenericAscending);
    else if (index == 4)
        riordina(4, forms::SortMode::NumericAscending);
    else
        stripe();
    t_inizio.setFocus();
}

void Ambstma::elaboraarticoli()
{
    const amb::reportprogram::ArticleFilter f = filtro();
    beginFill();
    std::string fallito;
    static const std::string si = "SI";
    // Only the members the rows show are decoded, besides those the filter tests.
    amb::reportprogram::elencaArticoliDi<&RecArticolo::um, &RecArticolo::codicebarre>(
        program_.files(), program_.contatori[0], f,
        [&](long n, const RecArticolo& a) {
            const int r = nextRow();
            if (r < 0)
                return false;
            // The record number, not the code, leads printing back to the article, and as part of
            // the row it follows every sort.
            elenco.setTextMatrix(r, colonnaRecord, std::to_string(n));
            elenco.setTextMatrix(r, 0, a.codice);
            elenco.setTextMatrix(r, 1, a.descrizione);
            // The unit and the barcode can be read here because the call names them in its
            // template arguments; a cell showing a further member needs that member added there
            // too.
            elenco.setTextMatrix(r, 2, a.um);
            elenco.setTextMatrix(r, 3, amb::reportprogram::nomeCategoria(categorie_, a));
            elenco.setTextMatrix(r, 4, a.codicebarre);
            elenco.setTextMatrix(r, colonnaSegno, si);
            return true;
        },
        fallito);
    endFill(program_.valori().righeMinime);
    // The error waits until the fill is closed, so the grid is finished behind the message box.
    if (!fallito.empty())
        forms::showFileError(app(), program_.err(), fallito);
}

// Stops at righe(), which leaves out the blank filler rows; a mark there would send a row without
// an article to the printer.
void Ambstma::segna(const std::string& segno)
{
    for (int r = 1; r < righe(); ++r)
        elenco.setTextMatrix(r, colonnaSegno, segno);
}

bool Ambstma::stampaRiga(int r) const
{
    return elenco.textMatrix(r, colonnaSegno) == "SI";
}

void Ambstma::stampaarticoli(int modo)
{
    // The marked articles read in runs, each run once, and of each only the members of the
    // printed columns decoded from its bytes.
    auto& art = program_.files().art;
    vb::Masters<RecArticolo> articoli(art);
    // Shared by two of the lambdas below: the reader sets it and the cell maker looks into it, so
    // a row's cells must be made before the next record is read.
    std::string_view bytes;
    std::string scartato;
    stampaColonneScelte(
        modo,
        {program_.install().programFile("ambstma.tab"), predefinito, campiArticolo, colonnaRecord,
         [](int codice, int larghezza) {
             return ListingColumn{intestazione(codice), larghezza, formato(codice)};
         },
         [&](long n) {
             // A number that names no record is the file's own error.
             if (n < 1)
                 return art.file().read(n, scartato);
             bytes = articoli.bytes(n);
             // Asked before the test for emptiness, because empty bytes would otherwise pass a
             // failed read off as a number past the end.
             if (articoli.failed())
                 return vb::ReadStatus::Failed;
             return bytes.empty() ? vb::ReadStatus::PastEnd : vb::ReadStatus::Found;
         },
         [&](int codice, long n, const amb::report::Report& formati) {
             return campoDi(codice, n, vb::RecordBytes<RecArticolo>(bytes), categorie_, formati);
         },
         art.path()});
}

} // namespace ambstma
