/*
 * Fills a grid with one row per transport document read from the register and turns a click on a
 * row into the program's current document. Start-up loads the settings, then opens the archives,
 * then fills the grid; the view options and the refresh button run the same fill again. Each row
 * carries its register record number in a hidden column, and a click reads that record afresh
 * rather than relying on the row's texts. The click leaves the record, its number and the parts of
 * its body file name in the program object, where the windows opened next find them. The column,
 * row and sort functions are free functions, so another list of the same shape can use them.
 */
#include "sales/ambble/ambble.h"

#include "common/archives/ddt_register.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/host.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambble/ambbles.h"
#include "sales/ambble/ambblex.h"
#include "sales/ambble/program.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace ambble {

using amb::records::CounterSlot;
using amb::records::RecDdt;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// An almost empty register still fills the visible grid with blank rows.
constexpr int righeMinime = 26;
// The heading takes one of these rows, so a fill stops after 31999 documents.
constexpr int righeMassime = 32000;

} // namespace

Ambble::Ambble(Program& program)
    : forms::Form(program.app(), "ambble", {0, 0, 14910, 8520},
                  "Gestione documenti di trasporto emessi"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[4] = {"Fine lavoro", "Aggiorna lista", "Riordina", "Stampa"};
    for (int i = 0; i < 4; ++i)
        indice[i].setCaption(captions[i]);
    forms::pressedLook(indice, 8010, 8030);
    // The fourth button keeps a blank caption because riordinaddtelenco sorts nothing for the
    // status column.
    for (int i = 0; i < srx.count(); ++i) {
        srx[i].setCaption(i < 3 ? "Riordina" : " ");
        srx[i].setFontSize(7);
    }
    selvis[0].setCaption("Visualizza tutte le registrazioni");
    selvis[1].setCaption("Visualizza solo le ultime 500 registrazioni");
    selvis[2].setCaption("Visualizza solo le ultime 2000 registrazioni");
    selvis[0].setValue(true);
    visua[0].setCaption("Visualizza a partire dalla prima registrazione");
    visua[1].setCaption("Visualizza a partire dall'ultima registrazione");
    visua[0].setValue(true);
    bolel.setBackColor(forms::Color{0x0000FF});
    bolel.setVisible(false);
    Label1.setForeColor(forms::Color{0xFFFFFF});
    Label1.setAlignment(forms::Alignment::Center);
    Label1.setWordWrap(true);
    Label1.setCaption(
        "Il file contenente i dati del documento di trasporto selezionato è corrotto oppure è "
        "stato eliminato. Ambrelo, analizzando l'archivio dei movimenti di magazzino, potrebbe "
        "essere in grado di ricostruirlo. Non potranno essere ricostruite le righe contenenti "
        "descrizioni libere oppure articoli non codificati. In alternativa potrete eliminare il "
        "documento e riemetterlo con l'apposita funzione.");
    static const char* const panel[3] = {"Ricostruisci", "Elimina", "Esci"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(panel[i]);
    forms::pressedLook(bottone, 330, 350);

    // The handlers are attached last, so no value set above can reach vista_Click before the
    // settings are loaded.
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    indice.Click = [this](int i) { indice_Click(i); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    elenco.Click = [this] { elenco_Click(); };
    srx.Click = [this](int i) { srx_Click(i); };
    selvis.Click = [this](int) { vista_Click(); };
    visua.Click = [this](int) { vista_Click(); };
}

// The order matters: impostavista reads the loaded settings and caricaddt needs both the view
// options and the open archives. A step that fails ends the start-up there, with the grid
// unfilled.
void Ambble::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.checkLaunch())
        return;
    srt.setVisible(false);
    srt.setRect({360, 8040, srt.width(), srt.height()});
    program_.aggiornaelenco = 0;
    if (!program_.loadSettings())
        return;
    impostavista();
    if (!program_.openArchives())
        return;
    impostaelenco();
    caricaddt();
}

void colonneddt(forms::FlexGrid& elenco)
{
    static const char* const headers[4] = {"DDT", "Data", "Cliente", "Status"};
    static constexpr int widths[3] = {1000, 1000, 9400};
    elenco.setCols(6);
    elenco.setFixedCols(0);
    elenco.setRow(0);
    for (int c = 0; c < 4; ++c) {
        elenco.setTextMatrix(0, c, headers[c]);
        elenco.setColAlignment(c, c == colonnaNumero ? forms::Alignment::Right
                                                     : forms::Alignment::Left);
    }
    for (int c = 0; c < 3; ++c)
        elenco.setColWidth(c, widths[c]);
    // Status takes what the other columns leave: on a grid 14475 wide, 14475 - 340 - 11400 = 2735.
    elenco.setColWidth(colonnaStatus, elenco.width() - 340 - 1000 - 1000 - 9400);
    // The two keys lie beyond the visible width.
    for (int c = colonnaDataOrdinata; c <= colonnaRecord; ++c)
        elenco.setColHidden(c, true);
}

// Fills only the members a row needs, so the record is not a complete one; elenco_Click therefore
// reads the whole record again.
void membririgaddt(vb::RecordBytes<RecDdt> bytes, RecDdt& d)
{
    bytes.into<&RecDdt::numero, &RecDdt::data, &RecDdt::cliente, &RecDdt::fatturare,
               &RecDdt::fatturato, &RecDdt::eliminato>(d);
    // Of the type a row looks at its first character alone.
    const std::string_view tipo = bytes.stored<&RecDdt::tipo>().substr(0, 1);
    // A plain ASCII byte stands for itself: put over the one the record reused holds, if any.
    if (tipo.size() == 1 && static_cast<unsigned char>(tipo[0]) < 0x80) {
        if (d.tipo.size() == 1)
            d.tipo[0] = tipo[0];
        else
            d.tipo.assign(tipo);
    } else
        vb::fromCp1252(tipo, d.tipo);
}

namespace {
// The name of a customer outside the file.
const std::string nessuno;
} // namespace

// Tells two cases apart: a number outside the file gives a pointer to an empty name, a failed read
// gives nullptr. The pointers stay good as long as this object, since adding at the end of a deque
// does not move the names already in it.
const std::string* NomiClienti::operator()(long n)
{
    if (n < 1 || n > count_)
        return &nessuno;
    // One place more than there are customers, so that customer n sits at index n and index 0
    // stays unused.
    if (posto_.empty())
        posto_.assign(static_cast<size_t>(count_) + 1, nullptr);
    const std::string*& posto = posto_[static_cast<size_t>(n)];
    if (posto == nullptr) {
        const std::string& nome = clienti_.name(n);
        // The place is left null on a failure, so asking again for this customer tries the read
        // again.
        if (clienti_.failed())
            return nullptr;
        posto = &shown_.emplace_back(vb::padRight(nome, 40));
    }
    return posto;
}

// The texts are views, so the strings and buffers behind them must live until setRowTexts. The
// customer is looked up before anything is written, which is what leaves the row untouched on
// failure.
bool rigaddt(NomiClienti& nomi, forms::FlexGrid& elenco, int r, long i, const RecDdt& d)
{
    const std::string* cliente = nomi(d.cliente);
    if (!cliente)
        return false;
    // The row's texts, the numbers written into room of their own, stored in one go.
    std::string_view texts[colonnaRecord + 1];
    char numero[24];
    texts[colonnaNumero] =
        d.tipo.starts_with('R')
            ? std::string_view("Estinzione c/deposito")
            : std::string_view(numero, std::to_chars(numero, numero + sizeof numero, d.numero).ptr);
    const std::string data = vb::shownFromYmd(d.data);
    texts[colonnaData] = data;
    texts[colonnaCliente] = *cliente;
    texts[colonnaStatus] = amb::archives::statoddt(d);
    // A stored date of eight plain characters is its own padded text, written as it is: not
    // counted again, nor copied first.
    std::string ordinata;
    if (d.data.size() == 8 && vb::isAscii(d.data))
        texts[colonnaDataOrdinata] = d.data;
    else
        texts[colonnaDataOrdinata] = ordinata = vb::padRight(d.data, 8);
    char record[24];
    texts[colonnaRecord] =
        std::string_view(record, std::to_chars(record, record + sizeof record, i).ptr);
    elenco.setRowTexts(r, texts);
    return true;
}

// The shown date gives way to the hidden yyyymmdd one, whose numeric order is the order of time:
// 20231231 comes before 20240101. Customers are compared as text.
void riordinaddtelenco(forms::Application& app, forms::FlexGrid& elenco, int righe, int index,
                       const amb::records::RecGenerale& generale)
{
    const int column = index == colonnaData ? colonnaDataOrdinata : index;
    amb::docedit::riordina(app, elenco, righe, column, index != colonnaStatus, generale, -1,
                           index == colonnaCliente ? forms::SortMode::GenericAscending
                                                   : forms::SortMode::NumericAscending);
}

void Ambble::impostaelenco()
{
    colonneddt(elenco);
    amb::docedit::dispostipulsanti(elenco, srx, srx.count());
}

void Ambble::impostavista()
{
    // Raised while the options are set from the settings, so that a Click coming from that is
    // ignored by vista_Click instead of storing the view and filling the list before the archives
    // are open.
    caricamento_ = 1;
    amb::docedit::mostravistaOTutti(program_.settings().generale.vistamagazzino, visua, selvis);
    caricamento_ = 0;
}

void Ambble::vista_Click()
{
    if (caricamento_ != 0)
        return;
    amb::docedit::memorizzavista(app(), program_.settings(),
                                 program_.settings().generale.vistamagazzino, visua, selvis);
    caricaddt();
}

// Rebuilds the whole grid, hidden meanwhile. After a failed read the rows already made stay in the
// list, and the pointer and the grid are restored all the same.
void Ambble::caricaddt()
{
    BleFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    elenco.setRows(righeMassime);
    const long count = f.tot.read(CounterSlot::DocumentiTrasporto).count;
    const long clienti = f.tot.read(CounterSlot::Clienti).count;
    long first = 1;
    // With 1200 documents the start is 701, and 701 to 1200 makes 500. With 300 it would be -199,
    // which the max below raises to 1.
    if (selvis[1].value())
        first = count - 499;
    else if (selvis[2].value())
        first = count - 1999;
    first = std::max(first, 1L);
    int r = 0;
    // The register read in runs, each customer once. A record that cannot be read is said
    // naming its file and the list stops before it.
    NomiClienti nomi(f.cli, clienti);
    bool clienteLetto = true;
    RecDdt d;
    // An empty register has count 0 and first 1, so nothing is scanned and it counts as read.
    const bool letto =
        count < first ||
        vb::scan(f.bol, first, count, registro_, [&](long i, vb::RecordBytes<RecDdt> m) {
            if (r >= righeMassime - 1)
                return false;
            membririgaddt(m, d);
            clienteLetto = rigaddt(nomi, elenco, r + 1, i, d);
            if (!clienteLetto)
                return false;
            ++r;
            return true;
        });
    if (!letto)
        forms::showArchiveError(app(), f.bol);
    else if (!clienteLetto)
        forms::showArchiveError(app(), f.cli);
    // r counts the documents, so this includes the heading; the blank rows added up to righeMinime
    // are not in it.
    righepresenti_ = r + 1;
    elenco.setRows(std::max(righepresenti_, righeMinime));
    // With 100 documents the grid has 101 rows and starts at row 79, leaving rows 79 to 100, the
    // last 22, in view.
    if (visua[1].value() && righepresenti_ > 23)
        elenco.setTopRow(elenco.rows() - 22);
    elenco.setVisible(true);
    if (program_.settings().generale.duecolori == "1")
        listafac();
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambble::listafac()
{
    amb::docedit::coloragriglia(elenco, program_.settings().generale);
}

void Ambble::Form_Activate()
{
    if (program_.aggiornaelenco != elencoDaAggiornare)
        return;
    // Cleared before the setting is looked at: with automatic lists off the request is dropped,
    // not kept for a later activation.
    program_.aggiornaelenco = 0;
    if (vb::val(program_.settings().generale.autoliste) == 1)
        caricaddt();
}

void Ambble::indice_Click(int index)
{
    switch (index) {
    case indiceFine:
        program_.endProgram();
        break;
    case indiceAggiorna:
        caricaddt();
        break;
    // Acts on the register through riordinaddt, whereas the srx buttons reorder only the rows in
    // the grid.
    case indiceRiordina:
        riordinaddt();
        break;
    case indiceStampa:
        hide();
        program_.ambbles().show();
        break;
    default:
        break;
    }
}

void Ambble::srx_Click(int index)
{
    riordinaddtelenco(app(), elenco, righepresenti_, index, program_.settings().generale);
    elenco.setFocus();
}

void Ambble::elenco_Click()
{
    // While the recovery panel is open, another click must not change the current document its
    // buttons were shown for.
    if (bolel.visible())
        return;
    const int row = elenco.row();
    const double record = vb::val(elenco.textMatrix(row, colonnaRecord));
    // Blank filler rows have no record number, so they stop here.
    if (!(record > 0))
        return;
    BleFiles& f = program_.files();
    // Read into a local first, so a failed read leaves the previous current document as it was.
    RecDdt letto;
    if (!forms::readRecord(app(), f.bol, static_cast<long>(record), letto))
        return;
    program_.recordcorrente = static_cast<long>(record);
    program_.ddtcorrente = letto;
    RecDdt& d = program_.ddtcorrente;
    if (d.eliminato == 1) {
        app().msgBox("Documento eliminato", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    program_.numerocorrente = vb::val(elenco.textMatrix(row, colonnaNumero));
    float serial = d.serial;
    // A link out of range becomes 0, which Ambblem::caricacorpo takes as no linked body, going
    // straight to the older name.
    if (serial < 1 || serial > 1000000000)
        serial = 0;
    NomeCorpo& nome = program_.nomecorpo;
    nome.serial = amb::archives::goodsFileName(amb::archives::GoodsKind::Ddt, serial).substr(1);
    nome.prefisso = "\\bll";
    // Two digits of the year, counting from 1: a date of 20240315 gives ".a24".
    nome.suffisso = ".a" + vb::mid(d.data, 3, 2);
    // For this type the grid shows a wording in place of the number, so the number comes from
    // estinzione and the body has its own prefix.
    if (vb::left(d.tipo, 1) == "R") {
        program_.numerocorrente = d.estinzione;
        nome.prefisso = "\\blr";
    }
    if (vb::fileExists(program_.corpoSeriale()) || vb::fileExists(program_.corpoPrecedente())) {
        // Drops any earlier request, so coming back refills the list only if something done from
        // here on asks for it, as Ambblem::salva does.
        program_.aggiornaelenco = 0;
        program_.ambblex().show();
        return;
    }
    mostrapannello(true);
}

void Ambble::bottone_Click(int index)
{
    switch (index) {
    case bottoneRicostruisci:
        ricostruisciddt();
        break;
    case bottoneElimina:
        eliminaddt();
        break;
    case bottoneEsci:
        mostrapannello(false);
        break;
    default:
        break;
    }
}

// Hiding the image buttons keeps refresh, re-sort, print and exit out of reach until the panel
// closes. The panel's area, 6720 to 7755 down the window, also takes in both boxes of view
// options.
void Ambble::mostrapannello(bool visibile)
{
    bolel.setVisible(visibile);
    for (int i = 0; i < indice.count(); ++i)
        indice[i].setVisible(!visibile);
}

} // namespace ambble
