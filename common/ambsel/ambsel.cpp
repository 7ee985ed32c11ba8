/*
 * Shows the names of an archive in index order and hands the picked one back to the form that
 * opened the list. A ListSource hides which files are read; the window asks it for a count and
 * then for entries one by one at each activation. List and caller share the caller code: apriLista
 * sets it before showing, a pick turns it into 99 and an exit into 0, and ritornoDaLista consumes
 * the 99 when the caller is activated again. The text box to fill is found by that code, so
 * registraChiamante has to run before the list is used.
 */
#include "common/ambsel/ambsel.h"

#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <string>
#include <vector>

namespace amb::ambsel {

namespace {

// Size of the grid while it is filled. Row 0 is the heading, so at most 31999 entries fit and the
// fill stops there.
constexpr int gridRows = 32000;

// A source over an open counters slot, index and archive; `number` takes the record number
// out of an index entry, `fields` the shown fields out of a record.
template <class Entry, class Record, class Number, class Fields>
ListSource indexedSource(archives::CountersFile& tot, records::CounterSlot slot,
                         vb::Archive<Entry>& index, vb::Archive<Record>& archive, Number number,
                         Fields fields)
{
    // The lambdas keep references to the counters file, index and archive, which must outlive the
    // source and any list holding it. A closed counters file counts as 0 entries, a closed index
    // or archive yields an empty entry.
    ListSource s;
    s.count = [&tot, slot] { return tot.isOpen() ? static_cast<long>(tot.read(slot).count) : 0L; };
    s.entry = [&index, &archive, number, fields](long i) {
        ListEntry e;
        if (!index.isOpen() || !archive.isOpen())
            return e;
        // An index entry or a record that cannot be read is no empty entry: it is said.
        const auto illeggibile = [&e](auto& a) {
            // Clearing the whole entry matters when the record read fails, since numrec is already
            // set by then. The message is taken before the error is cleared, because clearing
            // first would lose its cause.
            e = {};
            e.illeggibile = forms::fileErrorText(a.file().err(), a.path());
            a.file().err().clear();
            return e;
        };
        Entry key;
        // Only Failed is reported as an error; any other status goes on to the record number test
        // below.
        if (index.read(i, key) == vb::ReadStatus::Failed)
            return illeggibile(index);
        e.numrec = number(key);
        // An entry without a record number names no record: it is passed over.
        if (e.numrec <= 0)
            return e;
        Record r;
        if (archive.read(e.numrec, r) == vb::ReadStatus::Failed)
            return illeggibile(archive);
        fields(r, e);
        return e;
    };
    return s;
}

// The count is read at each call, not when the source is built, so agents added meanwhile are
// counted at the next activation.
std::function<long()> agentsCount(archives::CountersFile& tot)
{
    return [&tot] {
        return tot.isOpen() ? static_cast<long>(tot.read(records::CounterSlot::Agenti).count) : 0L;
    };
}

long nameNumber(const records::RecIndice& e)
{
    return e.numrec;
}

struct Column
{
    const char* title;
    int width; // 0: the rest of the grid, for the last visible column
    forms::Alignment alignment = forms::Alignment::Left;
};

// The number of columns returned also fixes the number of sort buttons, and button i sorts column
// i. Only the last column may have width 0, as Form_Load computes that one from what is left.
std::vector<Column> columnsOf(ListKind kind)
{
    switch (kind) {
    case ListKind::Articoli:
        return {{"Codice", 2000},
                {"Descrizioe", 8000},
                {"Codice a barre", 2000},
                {"Cat.Merc.", 900},
                {"Giacenza", 0, forms::Alignment::Right}};
    case ListKind::Soggetti:
        return {{"Cognome/Ragione sociale", 6000}, {"Nome", 6000}, {"Codice fiscale", 0}};
    case ListKind::Clienti:
    case ListKind::Fornitori:
    case ListKind::Agenti:
        break;
    }
    return {
        {"Nominativo", 3700},
        {"Ragione sociale 2", 3000},
        {"Indirizzo", 3000},
        {"Città", 3000},
        {"Partita iva", 0}};
}

// The name lists of customers, suppliers and agents share the customer record's leading
// fields.
template <class Record> void nameFields(const Record& r, ListEntry& e)
{
    // The name goes both into the filter text and into column 0, which is the text a pick hands
    // back.
    e.nome = r.nome;
    e.campi = {r.nome, r.intestazione, r.indirizzo, r.citta, r.partitaiva};
    e.eliminato = r.eliminato != 0;
}

// The hosts' caller codes.
constexpr CallerForm ambpreCallers[] = {{55, "ambprex"}, {56, "ambprem"}, {57, "ambprec"}};
// Shared by several programs below: codes have a meaning only within a program, and the same code
// may name another form elsewhere.
constexpr CallerForm orderCallers[] = {{51, "amborcx"}, {52, "amborcm"}, {53, "amborcc"}};
constexpr CallerForm depositCallers[] = {
    {51, "amborcx"}, {52, "amborcm"}, {53, "amborcc"}, {54, "amborccc"}};
constexpr CallerForm ambcliCallers[] = {{1, "ambcli"}};
// One form under two codes: registraChiamante has to register its box for both.
constexpr CallerForm invoiceCallers[] = {{7, "ambftem"}, {8, "ambftem"}};
constexpr CallerForm ambforCallers[] = {{1, "ambfor"}};
constexpr CallerForm ambftrCallers[] = {{7, "ambftem"}};
constexpr CallerForm ambemfCallers[] = {{4, "ambemf"}};
constexpr CallerForm ambartCallers[] = {{1, "ambart"}};
constexpr CallerForm ambageCallers[] = {{21, "ambage"}};
constexpr CallerForm ambempCallers[] = {{5, "ambemp"}};
constexpr CallerForm ambbleCallers[] = {{3, "ambblex"}};
constexpr CallerForm ambproCallers[] = {{2, "ambpro"}};
constexpr CallerForm ambmagCallers[] = {{3, "ambmagm"}};
constexpr CallerForm ambemrCallers[] = {{6, "ambemr"}};
constexpr CallerForm ambbolCallers[] = {{2, "ambbol"}};
constexpr CallerForm ambscpCallers[] = {{9, "ambscp"}};
constexpr CallerForm ambacqCallers[] = {{2, "ambacq"}};

// Program names are matched without regard to case, so "ambSCP" is found as "ambscp" too. The
// spans point at the constant arrays above, which live as long as the program.
const ListHost hosts[] = {
    {"ambpre", ListKind::Clienti, ambpreCallers},   {"amborc", ListKind::Clienti, orderCallers},
    {"ambdep", ListKind::Clienti, depositCallers},  {"amblav", ListKind::Clienti, orderCallers},
    {"amborf", ListKind::Fornitori, orderCallers},  {"ambcli", ListKind::Clienti, ambcliCallers},
    {"ambfte", ListKind::Clienti, invoiceCallers},  {"ambfor", ListKind::Fornitori, ambforCallers},
    {"ambftr", ListKind::Fornitori, ambftrCallers}, {"ambemf", ListKind::Clienti, ambemfCallers},
    {"ambart", ListKind::Articoli, ambartCallers},  {"ambage", ListKind::Agenti, ambageCallers},
    {"ambemp", ListKind::Clienti, ambempCallers},   {"ambble", ListKind::Clienti, ambbleCallers},
    {"ambdben", ListKind::Soggetti, ambcliCallers}, {"ambrfe", ListKind::Clienti, invoiceCallers},
    {"ambpro", ListKind::Articoli, ambproCallers},  {"ambmag", ListKind::Articoli, ambmagCallers},
    {"ambemr", ListKind::Clienti, ambemrCallers},   {"ambbol", ListKind::Clienti, ambbolCallers},
    {"ambSCP", ListKind::Clienti, ambscpCallers},   {"ambacq", ListKind::Fornitori, ambacqCallers},
};

} // namespace

// Agents get the supplier caption here; Form_Activate replaces it when the caller code is 21.
std::string captionOf(ListKind kind)
{
    switch (kind) {
    case ListKind::Clienti:
        break;
    case ListKind::Fornitori:
    case ListKind::Agenti:
        return "Selezione fornitore";
    case ListKind::Articoli:
        return "Selezione articolo";
    case ListKind::Soggetti:
        return "Selezione familiare / socio";
    }
    return "Selezione cliente";
}

ListSource customerSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& src,
                          vb::Archive<records::RecCliente>& cli)
{
    // The customer record names its first two fields differently from the other name records,
    // hence its own lambda. agentCount stays empty, so code 21 has no special effect on this list.
    return indexedSource(tot, records::CounterSlot::Clienti, src, cli, nameNumber,
                         [](const records::RecCliente& r, ListEntry& e) {
                             e.nome = r.ragsoc1;
                             e.campi = {r.ragsoc1, r.ragsoc2, r.indirizzo, r.citta, r.partitaiva};
                             e.eliminato = r.eliminato != 0;
                         });
}

ListSource supplierSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& srf,
                          vb::Archive<records::RecFornitore>& fornitori)
{
    ListSource s = indexedSource(tot, records::CounterSlot::Fornitori, srf, fornitori, nameNumber,
                                 nameFields<records::RecFornitore>);
    // Lets the same list serve the agents program: with caller code 21 the activation takes this
    // count in place of the suppliers' one.
    s.agentCount = agentsCount(tot);
    return s;
}

ListSource agentSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& srg,
                       vb::Archive<records::RecAgente>& agenti)
{
    ListSource s = indexedSource(tot, records::CounterSlot::Agenti, srg, agenti, nameNumber,
                                 nameFields<records::RecAgente>);
    s.agentCount = agentsCount(tot);
    return s;
}

ListSource articleSource(archives::CountersFile& tot, vb::Archive<records::RecIndiceCod>& sra,
                         vb::Archive<records::RecArticolo>& art, const printing::Settings& settings)
{
    // The settings are held by reference and used each time an entry is read, so they must outlive
    // the source. The code serves as the name, so it is what the filter searches and what a pick
    // writes back.
    return indexedSource(
        tot, records::CounterSlot::Articoli, sra, art,
        [](const records::RecIndiceCod& e) { return static_cast<long>(e.record); },
        [&settings](const records::RecArticolo& r, ListEntry& e) {
            e.nome = r.codice;
            e.campi = {r.codice, r.descrizione, r.codicebarre, r.categoria,
                       printing::formimporto(settings, r.disponibile)};
            e.eliminato = r.eliminato != 0;
        });
}

ListSource subjectSource(archives::CountersFile& tot, vb::Archive<records::RecIndiceSog>& srs,
                         vb::Archive<records::RecSoggetto>& soc)
{
    return indexedSource(
        tot, records::CounterSlot::Soggetti, srs, soc,
        [](const records::RecIndiceSog& e) { return static_cast<long>(e.numero); },
        [](const records::RecSoggetto& r, ListEntry& e) {
            e.nome = r.denominazione;
            // This list has three columns; the two empty texts fill the places that caricaclienti
            // still writes, into hidden columns.
            e.campi = {r.denominazione, r.nomepersona, r.codicefiscale, "", ""};
            e.eliminato = r.eliminato != 0;
        });
}

Ambsel::Ambsel(forms::Application& app, int16_t& chiamante, const records::RecGenerale& generale,
               ListSource source, std::string caption)
    : Ambsel(app, chiamante, generale, ListKind::Clienti, std::move(source))
{
    // Kept in caption_ as well as set on the window, because each load sets the caption again from
    // caption_.
    caption_ = std::move(caption);
    setCaption(caption_);
}

// The button count comes from the parameter and not from kind_, which is initialised later than
// srx. All buttons start on the same rectangle and Form_Load spreads them over the columns. The
// caller code and the general record are held by reference and must outlive the window.
Ambsel::Ambsel(forms::Application& app, int16_t& chiamante, const records::RecGenerale& generale,
               ListKind kind, ListSource source)
    : forms::Form(app, "ambsel", {0, 0, 14910, 8520}, captionOf(kind)),
      srx(*this, "srx", static_cast<int>(columnsOf(kind).size()),
          [](int) {
              return forms::Rect{240, 6600, 1000, 255};
          }),
      chiamante_(chiamante), generale_(generale), kind_(kind), caption_(captionOf(kind)),
      source_(std::move(source))
{
    // Handlers first; the properties of the kind are set by every load.
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    srx.Click = [this](int i) { srx_Click(i); };
    elenco.Click = [this] { elenco_Click(); };
    // Both exit buttons end in esci; Form_Load shows only the one that belongs to the kind.
    indice.Click = [this] { esci(); };
    bottone.Click = [this](int) { esci(); };

    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    forms::pressedLook(indice, 8010, 8020);
    forms::pressedLook(bottone, 8010, 8030);
}

void Ambsel::Form_Load()
{
    // The properties of the kind are set at every load, which starts from the form's design.
    setCaption(caption_);
    elenco.setFixedCols(0);
    // The box is a hidden carrier for the filter. Its text is left alone here, since apriLista
    // writes it before the window is shown.
    selnome.setVisible(false);
    xsfondo.setStretch(true);
    for (int i = srx.lbound(); i <= srx.ubound(); ++i)
        srx[i].setCaption("Riordina");
    // The button under the stock does not sort: it carries no caption.
    if (kind_ == ListKind::Articoli)
        srx[4].setCaption("");
    bottone[0].setCaption("Esci");
    // Both buttons occupy the same rectangle, so exactly one of them may be visible.
    bool articles = kind_ == ListKind::Articoli;
    indice.setVisible(!articles);
    bottone[0].setVisible(articles);

    forms::Size screen = app().screenSize();
    setLeft((screen.width - width()) / 2);
    setTop((screen.height - height()) / 2);
    xsfondo.move(0, 0, width() - 60, 8550);

    // The visible columns stand 340 twips inside the grid, so that the record number of the
    // column after them lies past its right edge.
    const std::vector<Column> columns = columnsOf(kind_);
    const int last = static_cast<int>(columns.size()) - 1;
    // Always six columns, whatever the kind: 0 to 4 for the fields and 5 for the record number
    // that elenco_Click reads back.
    elenco.setCols(6);
    elenco.setRow(0);
    int position = 340;
    for (int c = 0; c <= last; ++c) {
        const Column& column = columns[static_cast<size_t>(c)];
        elenco.setTextMatrix(0, c, column.title);
        elenco.setColAlignment(c, column.alignment);
        // The last column takes the remainder. For the name lists 340 + 3700 + 3 x 3000 = 13040 is
        // used up, and a grid 14475 wide leaves 1435.
        int w = c < last ? column.width : elenco.width() - position;
        elenco.setColWidth(c, w);
        position += w;
    }

    // The record numbers after the visible columns are kept, not shown.
    for (int c = last + 1; c < elenco.cols(); ++c)
        elenco.setColHidden(c, true);

    int left = elenco.left();
    for (int i = 0; i <= last; ++i) {
        // The first button is 60 wider than its column and the last 240 wider. As left grows by
        // the button's width, the later buttons all move 60 to the right with it.
        int w = elenco.colWidth(i) + (i == 0 ? 60 : i == last ? 240 : 0);
        srx[i].setLeft(left);
        srx[i].setWidth(w);
        left += w;
    }
}

// Runs the fill again at every activation, so the grid follows the current filter text and files.
// The agents' caption needs both code 21 and a source that can count agents; otherwise the
// ordinary count is used, or 0 when the source has none.
void Ambsel::Form_Activate()
{
    if (chiamante_ == codiceAgenti && source_.agentCount) {
        setCaption("Selezione agente");
        caricaclienti(source_.agentCount());
        return;
    }
    caricaclienti(source_.count ? source_.count() : 0);
}

// Refills the grid from entries 1 to count, skipping deleted ones, those without a record number
// and those the filter rejects. An unreadable entry ends the loop; the rows found before it stay,
// and its message is shown last, once the grid is visible and the pointer restored.
void Ambsel::caricaclienti(long count)
{
    // A new fill makes the earlier pick void, so the caller has to read sceltoRecord before the
    // list is activated again.
    sceltoRecord_ = 0;
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Shrinking to the heading row first drops the old entries, so that the rows added next start
    // out empty.
    elenco.setRows(1);
    elenco.setRows(gridRows);
    std::string filter = vb::ucase(vb::trim(selnome.text()));
    int counter = 1;
    std::string illeggibile;
    for (long i = 1; i <= count && counter < gridRows && illeggibile.empty(); ++i) {
        ListEntry e = source_.entry(i);
        illeggibile = e.illeggibile;
        if (e.eliminato || e.numrec <= 0 || !illeggibile.empty())
            continue;
        // The filter matches anywhere in the name and ignores case: "ross" finds "DE ROSSI" as
        // well as "Rossi". An empty filter lets every name through.
        if (!filter.empty() && vb::instr(vb::ucase(vb::trim(e.nome)), filter) == 0)
            continue;
        ++counter;
        int row = counter - 1;
        // The record number travels with its row, so a pick still finds the right record after the
        // rows have been sorted.
        elenco.setTextMatrix(row, 5, std::to_string(e.numrec));
        for (int c = 0; c < 5; ++c)
            elenco.setTextMatrix(row, c, e.campi[static_cast<size_t>(c)]);
    }
    // Counts the heading too: 3 entries give 4. It is taken before the padding below, which adds
    // empty rows that hold no entry.
    righeUsate_ = counter;
    elenco.setRows(counter < docedit::fillerThreshold ? docedit::fillerThreshold : counter);
    elenco.setVisible(true);
    docedit::coloraSeDueColori(elenco, generale_);
    app().setMousePointer(forms::MousePointer::Default);
    if (!illeggibile.empty())
        app().msgBox(illeggibile, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     forms::titleAttenzione);
}

void Ambsel::srx_Click(int index)
{
    // The button under the stock of the article list does not sort.
    const bool sorts = !(kind_ == ListKind::Articoli && index == 4);
    docedit::riordina(app(), elenco, righeUsate_, index, sorts, generale_);
}

// Null when no box was registered for the current code; a pick or an exit then changes only the
// code.
forms::TextBox* Ambsel::callerBox()
{
    auto it = callers_.find(chiamante_);
    return it == callers_.end() ? nullptr : it->second;
}

void Ambsel::elenco_Click()
{
    int row = elenco.row();
    // The heading and the padding rows have no number in column 5, so val gives 0 and the click is
    // ignored.
    const double record = vb::val(elenco.textMatrix(row, 5));
    if (record <= 0)
        return;
    sceltoRecord_ = static_cast<long>(record);
    // The hidden box takes the name as stored, the caller's box without its blanks.
    selnome.setText(elenco.textMatrix(row, 0));
    std::string name = vb::trim(selnome.text());
    // The box is looked up while the code still names the caller; once the code is 99 the lookup
    // would miss it.
    if (forms::TextBox* nome = callerBox())
        nome->setText(name);
    chiamante_ = codicePick;
    unload();
}

// Leaves without a pick: the caller's box is emptied, again before the code changes, and code 0
// makes ritornoDaLista return false.
void Ambsel::esci()
{
    sceltoRecord_ = 0;
    if (forms::TextBox* nome = callerBox())
        nome->setText("");
    chiamante_ = 0;
    unload();
}

void apriLista(Ambsel& list, int16_t& chiamante, int code, const forms::TextBox& nome)
{
    // Code and filter are set before show because the activation reads both, the code to choose
    // the count and the text to filter the names.
    chiamante = static_cast<int16_t>(code);
    list.selnome.setText(vb::trim(nome.text()));
    list.show();
}

bool ritornoDaLista(int16_t& chiamante, const std::function<void()>& cercaNome)
{
    if (chiamante != codicePick)
        return false;
    // Reset before the search runs, so that an activation caused by the search itself does not
    // start it a second time.
    chiamante = 0;
    if (cercaNome)
        cercaNome();
    return true;
}

bool ritornoDaLista(int16_t& chiamante, const Ambsel& list,
                    const std::function<void(long scelto)>& cercaNome)
{
    // The record is read only after a pick. The list has been unloaded by then, but the number is
    // a member of the Ambsel object, which must still exist.
    return ritornoDaLista(chiamante, [&] {
        if (cercaNome)
            cercaNome(list.sceltoRecord());
    });
}

const ListHost* listHost(std::string_view program)
{
    for (const ListHost& h : hosts)
        if (vb::ucase(std::string(h.program)) == vb::ucase(std::string(program)))
            return &h;
    return nullptr;
}

bool registraChiamante(Ambsel& list, std::string_view program, const forms::Form& caller,
                       forms::TextBox& nome)
{
    const ListHost* host = listHost(program);
    if (!host)
        return false;
    bool found = false;
    // The loop goes on after a match because a form may have several codes: for "ambfte" the box
    // of "ambftem" is registered under 7 and 8. Form names, unlike program names, must match in
    // case. The list keeps a pointer to the box, which must stay alive while the list can be used.
    for (const CallerForm& c : host->callers)
        if (c.form == caller.name()) {
            list.chiamata(c.code, nome);
            found = true;
        }
    return found;
}

} // namespace amb::ambsel
