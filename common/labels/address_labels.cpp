/*
 * Turns customer or supplier masters into label texts and runs the window that filters, lists and
 * prints them. The constructor fits the shared label window to one of the two kinds; parte_ then
 * decides the filter boxes, the archives and the field builder. A fill reads the boxes through
 * filtri and gives each listed master one copy. When printing, the base class calls preparaStampa
 * first, which loads layout_, and then campi for each row with copies, which reads the master
 * again by its record number.
 */
#include "common/labels/address_labels.h"

#include "common/reportprogram/master_list.h"

#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

namespace amb::labels {

using records::RecCliente;
using records::RecFornitore;
using report::GridColumn;

namespace {

constexpr int keyEnter = 13;
using reportprogram::colonnaRecord;
// The copies stand in the lists' mark column.
constexpr int colonnaCopie = reportprogram::colonnaSegno;
// LabelWindow picks the layout file and the number of fields by these kinds.
constexpr int tipoClienti = 1;
constexpr int tipoFornitori = 2;

// The second name line has a heading of its own, as in the customer list.
const std::array<GridColumn, 6> griglia{{{"Nominativo", 4000},
                                         {"Nominativo (segue)", 3100},
                                         {"Indirizzo", 3100},
                                         {"Città", 3100},
                                         {"Copie", 0, forms::Alignment::Center},
                                         {"", -1}}};

// The caption of box Text1(i) is element i - 2; suppliers stop at box 7 and use the first six.
// filtri reads the boxes by the same numbers, so a new order has to be made in both places.
constexpr std::array<const char*, 8> didascalie{"Indirizzo",   "Città",       "CAP",    "Telefono",
                                                "Partita iva", "Cod.fiscale", "Agente", "Note"};

// The five fixed texts of the layout as fields `first` to `first` + 4.
void testiFissi(std::vector<std::string>& f, size_t first, const layouts::LabelLayout& layout)
{
    for (int k = 0; k < 5; ++k)
        f[first + static_cast<size_t>(k)] = layout.at(layouts::labelTextsRecord, k + 1);
}

// An address block: the main one or the secondary.
struct Indirizzo
{
    // Filled by position in campiCliente and campiFornitore: all members are strings, so a changed
    // order would still compile and put texts in the wrong fields.
    std::string riga1, riga2, indirizzo, cap, citta;
};

// Fields 1 to 13 of an address label: the block the label flag chooses, the secondary block
// when the main one is printed, the telephones; `size` fields in all.
template <class R>
std::vector<std::string> campiIndirizzo(const R& m, bool secondario, const Indirizzo& main,
                                        const Indirizzo& sec, size_t size)
{
    const Indirizzo& a = secondario ? sec : main;
    // Element 0 stays empty so that an index equals its field number; `size` is the last field
    // plus one, 24 for customers and 19 for suppliers.
    std::vector<std::string> f(size);
    f[1] = a.riga1;
    f[2] = a.riga2;
    f[3] = a.indirizzo;
    f[4] = a.cap;
    f[5] = a.citta;
    // When the secondary block already stands in fields 1 to 5, fields 6 to 10 stay empty.
    if (!secondario) {
        f[6] = sec.riga1;
        f[7] = sec.riga2;
        f[8] = sec.indirizzo;
        f[9] = sec.cap;
        f[10] = sec.citta;
    }
    f[11] = m.telefono1;
    f[12] = m.telefono2;
    f[13] = m.telefono3;
    return f;
}

} // namespace

std::vector<std::string> campiCliente(const RecCliente& c, const layouts::LabelLayout& layout)
{
    std::vector<std::string> f = campiIndirizzo(
        c, vb::val(c.indeti) != 0, {c.ragsoc1, c.ragsoc2, c.indirizzo, c.cap, c.citta},
        {c.nomesec1, c.nomesec2, c.indirizzosec, c.capsec, c.cittasec}, 24);
    f[14] = c.vettore1;
    f[15] = c.vettore2;
    f[16] = c.vettore3;
    f[17] = c.note1;
    f[18] = c.note2;
    testiFissi(f, 19, layout);
    return f;
}

std::vector<std::string> campiFornitore(const RecFornitore& s, const layouts::LabelLayout& layout)
{
    std::vector<std::string> f =
        campiIndirizzo(s, vb::val(s.etichettesecondario) != 0,
                       {s.nome, s.intestazione, s.indirizzo, s.cap, s.citta},
                       {s.nomeamm, s.intestazioneamm, s.indirizzoamm, s.capamm, s.cittaamm}, 19);
    testiFissi(f, 14, layout);
    return f;
}

AddressLabels::AddressLabels(reportprogram::ReportProgram& program, Parte parte)
    : LabelWindow(program, parte == Parte::Clienti ? tipoClienti : tipoFornitori, colonnaCopie,
                  colonnaRecord),
      parte_(parte)
{
    const bool fornitori = parte == Parte::Fornitori;
    Label1.setCaption(fornitori ? "Dal fornitore" : "Dal cliente");
    Label2.setCaption(fornitori ? "Al fornitore" : "Al cliente");
    bottone[1].setVisible(false);
    // Boxes 0 and 1 belong to LabelWindow, so the filters start at 2, two to a column. Box 5 gives
    // column 1 and row 1, so its text box stands at x 8050, y 6900.
    for (int i = 2; i <= ultimoFiltro(); ++i) {
        const int col = (i - 2) / 2, row = (i - 2) % 2;
        const int x = 4300 + col * 2700, y = 6540 + row * 360;
        forms::Label& l = Label3.load(i);
        l.move(x, y + 60, 1000, 255);
        l.setCaption(didascalie[static_cast<size_t>(i - 2)]);
        l.setVisible(true);
        forms::TextBox& t = Text1.load(i);
        t.move(x + 1050, y, col == 3 ? 1300 : 1500, 285);
        t.setVisible(true);
    }
    for (forms::Label* l : {&Label1, &Label2}) {
        l->setTransparent(true);
    }
    for (int i = 2; i <= ultimoFiltro(); ++i) {
        Label3[i].setTransparent(true);
    }
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    Text1.KeyPress = [this](int i, int& key) {
        // Enter goes to the next filter box and stays put in the last one; setting the key to 0
        // swallows the keystroke. The two boxes of LabelWindow are left alone.
        if (key != keyEnter || i < 2)
            return;
        key = 0;
        if (i < ultimoFiltro())
            Text1[i + 1].setFocus();
    };
}

std::span<const GridColumn> AddressLabels::colonne() const
{
    return griglia;
}

void AddressLabels::avviata()
{
    elaboraetichette();
    t_inizio.setFocus();
}

report::Filtri AddressLabels::filtri() const
{
    report::Filtri f;
    f.nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    auto box = [this](int k) { return vb::ucase(vb::trim(Text1[k].text())); };
    f.indirizzo = box(2);
    f.citta = box(3);
    f.cap = box(4);
    f.telefono = box(5);
    f.partitaiva = box(6);
    f.codicefiscale = box(7);
    // Boxes 8 and 9 are loaded for customers only, so they must not be read for suppliers. The
    // agent is trimmed but, unlike the other box texts, not put in upper case.
    if (parte_ == Parte::Clienti) {
        f.agente = vb::trim(Text1[8].text());
        f.note = box(9);
    }
    return f;
}

void AddressLabels::elaboraetichette()
{
    beginFill();
    const report::Filtri f = filtri();
    auto& files = program_.files();
    auto riga = [this] { return nextRow(); };
    // Null when nothing failed, otherwise the name of the archive to tell, which waits until
    // endFill has closed the fill.
    const char* fallito =
        parte_ == Parte::Fornitori
            ? reportprogram::elaboraetichette(elenco, files.srf, files.forn, program_.contatori[0],
                                              f, "ambrelo.srf", "ambrelo.for", riga, "1")
            : reportprogram::elaboraetichette(elenco, files.src, files.cli, program_.contatori[0],
                                              f, "ambrelo.src", "ambrelo.cli", riga, "1");
    endFill(program_.valori().righeMinime);
    if (fallito)
        forms::showFileError(app(), program_.err(), program_.companyFile(fallito));
}

void AddressLabels::preparaStampa()
{
    // tracciato has just read this same file and told of a failure, so none is told here. This
    // copy supplies the fixed texts that campi puts on the labels.
    layout_ = layouts::readLabelFile(program_.install().programFile(layouts::labelFileName(kind())),
                                     kind())
                  .layout;
}

std::vector<std::string> AddressLabels::campi(long record)
{
    auto& files = program_.files();
    if (parte_ == Parte::Fornitori) {
        RecFornitore s;
        if (files.forn.read(record, s) == vb::ReadStatus::Failed)
            return {};
        return campiFornitore(s, layout_);
    }
    RecCliente c;
    if (files.cli.read(record, c) == vb::ReadStatus::Failed)
        return {};
    return campiCliente(c, layout_);
}

} // namespace amb::labels
