// The article import. A run reads and cuts the whole file through the shared import run of the
// masters, then treats the records one by one: the check run writes them into the work file
// `ambrelo.$$$` of the program folder, the real run stores each new article through the article
// master (over the first deleted article, else at count + 1, with a blank extended
// description) or updates the article of a known code.

#include "masters/ambart/ambarti.h"

#include "common/archives/rows_file.h"
#include "common/docedit/window_behaviour.h"
#include "common/masters/import_run.h"
#include "common/masters/list_grid.h"
#include "common/printing/number_format.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <optional>

namespace ambart {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using forms::MsgIcon;
using forms::MsgStyle;
using R = RecArticolo;

namespace {

const amb::masters::ImportWords words{"Importazione articoli", "Test importazione articoli",
                                      "articolo", "articoli", "Verifica"};
// The check run fills this file and `Ambarte` lists it. The number of records that belong to the
// last check is `importazione.written`, not something taken from the file.
constexpr const char* workFile = "ambrelo.$$$";

// The 21 fields in map order; place 0 unused. Category and VAT code are cut only: their
// conversion needs the number of the text (finish below).
const amb::masters::ImportField<R> fields[articleImportFields + 1] = {
    {},
    {"Codice articolo", &R::codice, 15},
    {"Descrizione", &R::descrizione, 40},
    {"Codice a barre", &R::codicebarre, 13},
    {"Unita' di misura", &R::um, 2},
    {"Categoria merceologica", &R::categoria, 3},
    {"Codice iva"},
    {"Collegamento a fornitori", &R::codfornitore1, 4},
    {"Prezzo vendita 1", nullptr, 0, nullptr, &R::prezzo1},
    {"Prezzo vendita 2", nullptr, 0, nullptr, &R::prezzo2},
    {"Prezzo di acquisto", nullptr, 0, nullptr, &R::prezzoacquisto},
    {"Prezzo medio", nullptr, 0, nullptr, &R::valoremedio},
    {"Giacenza", nullptr, 0, nullptr, &R::disponibile},
    {"Scorta minima", nullptr, 0, nullptr, &R::scortaminima},
    {"Pezzi per confezione", nullptr, 0, nullptr, &R::pezziconfezione},
    {"Impegnato", nullptr, 0, nullptr, &R::impegnato},
    {"Ordinato a clienti", nullptr, 0, nullptr, &R::ordinatoclienti},
    {"Ordinato a fornitori", nullptr, 0, nullptr, &R::ordinatofornitori},
    {"Valore progressivo di acquisto", nullptr, 0, nullptr, &R::importoacquisti},
    {"Quantita' progressiva di acquisto", nullptr, 0, nullptr, &R::qtaacquistata},
    {"Valore progressivo di vendita", nullptr, 0, nullptr, &R::importovendite},
    {"Quantita' progressiva di vendita", nullptr, 0, nullptr, &R::qtavenduta},
};

// The six amounts that the divisor applies to.
constexpr int amountFields[] = {8, 9, 10, 11, 18, 20};

// 0 the file, 1 the record length, 2 the prefix, 4 the supplier, 5 the stock, 6 the divisor (3
// is not used).
constexpr forms::Rect fileBoxes[7] = {
    {2300, 390, 9300, 315},  {3300, 4560, 1200, 315}, {6660, 1575, 5860, 315}, {0, 0, 0, 0},
    {6660, 2835, 5860, 315}, {6660, 3465, 5860, 315}, {11340, 5130, 1200, 315}};

} // namespace

// Works through three lambdas: `taken` decides which fields the map uses, `replace` edits the cut
// texts of a record, and `finish` sets what depends on converted values. It stores nothing in the
// archives, so the caller can still refuse the whole file after it returns.
ImportedArticles readArticleImport(const std::string& bytes, const ArticleImportOptions& o,
                                   const ArticleImport& map,
                                   const amb::printing::Settings& settings,
                                   const std::function<void(const std::string&)>& reading)
{
    amb::masters::ImportLayout layout;
    layout.recordLength = o.recordLength;
    layout.crlf = o.crlf;
    std::array<double, articleImportFields + 1> start{}, length{};
    for (int n = 1; n <= articleImportFields; ++n) {
        start[static_cast<size_t>(n)] = map.start[static_cast<size_t>(n)];
        length[static_cast<size_t>(n)] = map.length[static_cast<size_t>(n)];
    }
    // A start or length of zero leaves a field out, and so does a sum past the record length. With
    // records of 100, start 80 and length 20 are taken, start 90 and length 20 are not.
    auto taken = [&](int n) {
        const double s = start[static_cast<size_t>(n)], l = length[static_cast<size_t>(n)];
        return s > 0 && l > 0 && s + l <= o.recordLength;
    };
    // Declared out here because `finish` reads the category and VAT texts from it by reference,
    // while the shared reader receives it as its buffer. It holds one record at a time.
    std::array<std::string, articleImportFields + 1> values;
    ImportedArticles out;
    // Each record starts from empty texts: a field the map does not take stays empty.
    auto replace = [&](std::span<std::string> v) {
        // The order matters: the clearing comes first, so that the fixed values set further down
        // survive even for a field the map does not take.
        for (int n = 1; n <= articleImportFields; ++n)
            if (!taken(n))
                v[static_cast<size_t>(n)].clear();
        // Only mapped amounts are divided; an unmapped one stays empty instead of turning into
        // "0".
        if (o.divide)
            for (int n : amountFields) {
                std::string& t = v[static_cast<size_t>(n)];
                if (taken(n)) {
                    // A divisor of 0 counts as 1, which avoids a division by zero. With a divisor
                    // of 100 the text "12345" becomes 123.45, which `arrotimporto` then rounds
                    // according to the settings.
                    const double d = o.divisor == 0 ? 1 : o.divisor;
                    t = vb::trim(vb::str(amb::printing::arrotimporto(settings, vb::val(t) / d)));
                }
            }
        // Called before the prefix is added, so the progress line shows the code as it stands in
        // the file.
        if (reading)
            reading(vb::trim(v[1]));
        if (!vb::trim(o.prefix).empty())
            v[1] = vb::trim(o.prefix) + v[1];
        // Category 0 is a real choice, so "do not replace" is -1 here. VAT codes begin at 1, which
        // lets 0 have that meaning for `vatCode` below.
        if (o.category >= 0)
            v[5] = std::to_string(o.category);
        if (!vb::trim(o.supplier).empty())
            v[7] = vb::trim(o.supplier);
        if (!vb::trim(o.stock).empty())
            v[12] = vb::trim(o.stock);
        if (o.vatCode > 0)
            v[6] = std::to_string(o.vatCode);
    };
    // Adds one entry to `given` for the record it completes, so `given` and `records` must keep
    // the same order and length: `importaarticoli` pairs them by index.
    auto finish = [&](R& r) {
        const double category = vb::val(values[5]);
        // Categories run from 0 to 199 and are used as an index into the category table, so a
        // number outside that range falls back to category 0.
        if (category < 0 || category > 199)
            r.categoria = "0";
        // Halves round to the even number: 2.5 gives code 2 and 3.5 gives code 4. An empty text,
        // 0.5 (rounded to 0) and 25 are all outside 1 .. 24 and give code 1.
        const double vat = vb::roundHalfEven(vb::val(values[6]));
        r.codiceiva = vat >= 1 && vat <= 24 ? static_cast<int16_t>(vat) : int16_t{1};
        // What the file gave, before the raise to 1: an update replaces only non-zero values.
        out.given.push_back({r.scortaminima, r.pezziconfezione});
        if (r.scortaminima < 1)
            r.scortaminima = 1;
        if (r.pezziconfezione < 1)
            r.pezziconfezione = 1;
        // The map has no field for these, so they get fixed blanks and zeros. This matters for new
        // articles; an update copies none of them into the stored article.
        r.codfornitore2 = r.codfornitore3 = "";
        r.ricarico1 = r.ricarico2 = r.scontoacquisto = "";
        r.qtainiziale = r.valoreunitario = 0;
        // The import never sets offsets 227 .. 322: a new article gets zero bytes there.
        r.foto = std::string(40, '\0');
        r.locazione = std::string(20, '\0');
        r.riservato = std::string(20, '\0');
    };
    auto reading_ = amb::masters::readImportRecords<R>(bytes, layout, fields, start, length, values,
                                                       replace, finish);
    out.wrongEncoding = reading_.wrongEncoding;
    out.records = std::move(reading_.records);
    return out;
}

// The base classes are built before `window_`, which is why `window_` can be given references to
// them and to their controls.
Ambarti::Ambarti(Program& program)
    : forms::Form(program.app(), "ambarti", {0, 0, 12800, 8160}, "Importazione articoli"),
      ArticleImportBackground(static_cast<forms::Form&>(*this)),
      ImportBases(
          *this, 12520, "text2", 7, [](int i) { return fileBoxes[i]; }, {11700, 345, 840, 315},
          "Sfoglia", 6100),
      program_(program),
      window_({*this, *this, *this, VScroll1, msg, bottone, buttonTop}, words,
              {program.importazione.start, program.importazione.length,
               [](int n) {
                   // Place 0 and the 21 fields are all the table has; a higher number gets an
                   // empty label instead of reading past its end.
                   return n <= articleImportFields ? fields[static_cast<size_t>(n)].label : "";
               },
               25})
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    static const char* const replacements[5] = {
        "Aggiungi il prefisso al codice articolo",
        "Sostituisci il campo CATEGORIA MERCEOLOGICA con il valore",
        "Sostituisci il campo COLLEGAMENTO A FORNITORE con il valore",
        "Sostituisci il campo GIACENZA con il valore",
        "Sostituisci il campo CODICE IVAcon il valore"};
    for (int i = 0; i < 5; ++i)
        Label6[i].setCaption(replacements[i]);
    impo.setCaption("Gli importi sono comprensivi dei decimali: per calcolare l'importo corretto "
                    "dividi ogni importo per:");
    text2[3].setVisible(false);
    static const char* const options[3] = {
        "Importa tutto", "Importa gli articoli non esistenti ed aggiorna gli articoli esistenti",
        "Importa solo gli articoli non esistenti"};
    for (int i = 0; i < 3; ++i)
        doppi[i].setCaption(options[i]);
    for (int i = 0; i < 7; ++i) {
        voce[i].setMaxLength(40);
        mot[i].setMaxLength(40);
        cred[i].setMaxLength(40);
    }

    Load = [this] { Form_Load(); };
    // `ambarte` is unloaded first because its own `QueryUnload` shows this window again. Showing
    // `ambart` last leaves the article window as the one the user returns to.
    QueryUnload = [this](bool&, forms::UnloadMode) {
        program_.ambarte().unload();
        program_.ambart().show();
    };
    // Enter walks through the replacement boxes 1, 2, 4, 5 and passes over the hidden box 3.
    // Setting the key to 0 consumes it in every box, also in those where the focus does not move.
    text2.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i == 1)
            text2[2].setFocus();
        else if (i == 2)
            text2[4].setFocus();
        else if (i == 4)
            text2[5].setFocus();
    };
    // Ticking the box proposes 100, which suits amounts written with two decimals and no
    // separator. Clearing it empties the divisor; `importaarticoli` ignores the box while the
    // option is off.
    impo.Click = [this] { text2[6].setText(impo.value() == 1 ? "100" : ""); };
    VScroll1.Change = [this] { window_.scrolled(); };
    bottone.Click = [this](int i) {
        if (i == 0)
            close();
        else
            importaarticoli(i == 1 ? ImportRun::Import : ImportRun::Check);
    };
}

// The preview goes first, since unloading it shows this window, which must not reappear after its
// own unload.
void Ambarti::close()
{
    program_.ambarte().unload();
    unload();
}

void Ambarti::Form_Load()
{
    centre();
    msg.setCaption("");
    doppi[0].setValue(true);
    caricamappaart();
}

// Row 0 of both lists means "do not replace", and `importaarticoli` relies on that position: the
// row of `Combo1` is the VAT code itself, the row of `Combo2` is the category plus one. Another
// row in front would shift both. The entries come from the article window, which must have its
// lists filled by then.
void Ambarti::caricamappaart()
{
    // The VAT codes as the article window lists them: codes 1 .. 12, then exemptions 1 .. 12.
    Combo1.clear();
    Combo1.addItem("Non sostituire");
    for (const std::string& e : program_.ambart().vociIva())
        Combo1.addItem(e);
    Combo1.setListIndex(0);
    window_.firstRows();
    Combo2.clear();
    Combo2.addItem("Non sostituire");
    for (int i = 0; i < amb::archives::CategoryTable::categories; ++i)
        Combo2.addItem(program_.ambart().categorie().lines[static_cast<size_t>(i)]);
    Combo2.setListIndex(0);
}

// Both runs share this path, so the preview applies the same options, lookup and skipping as the
// real import. The file is read and converted completely before the first record is written; from
// then on a failure ends the loop, and articles already stored stay stored.
void Ambarti::importaarticoli(ImportRun mode)
{
    const std::optional<amb::masters::ImportStart> start = window_.begin(mode == ImportRun::Check);
    if (!start)
        return;
    ArticleImportOptions o;
    o.recordLength = start->recordLength;
    const bool partial = start->partial;
    o.crlf = cr.value() == 1;
    o.prefix = text2[2].text();
    // Row 3 gives category 2, and row 0 gives -1, which keeps the category of the file.
    o.category = Combo2.listIndex() > 0 ? Combo2.listIndex() - 1 : -1;
    o.supplier = text2[4].text();
    o.stock = text2[5].text();
    // The row needs no shift: row 12 is VAT code 12 and row 13 is code 13, the first exemption.
    o.vatCode = Combo1.listIndex() > 0 ? Combo1.listIndex() : 0;
    o.divide = impo.value() == 1;
    o.divisor = amb::archives::valvirgola(text2[6].text());
    // The options and the values of `Doppi` must stay in the same order, because the index of the
    // selected option is cast to the rule.
    Doppi rule = Doppi::ImportaTutto;
    for (int i = 0; i < 3; ++i)
        if (doppi[i].value())
            rule = static_cast<Doppi>(i);

    // This state belongs to the program and is shared with `Ambarte`, which reads `written` from
    // it. Resetting it before the file is read means a run that stops early leaves a count of 0.
    ArticleImport& state = program_.importazione;
    state.written = 0;
    const std::optional<std::string> bytes = window_.readFile(start->file);
    if (!bytes)
        return;
    vb::Err workErr;
    vb::Archive<R> work(workErr);
    // This exit comes before the buttons are hidden, so it puts back the pointer and does not go
    // through `finishRun`.
    if (mode == ImportRun::Check && !work.open(program_.install().programFile(workFile))) {
        app().setMousePointer(forms::MousePointer::Default);
        return window_.error("Non è possibile aprire il file selezionato");
    }
    window_.showButtons(false);
    auto reading = [this](const std::string& code) { window_.progress(" Leggo articolo " + code); };
    ImportedArticles in = readArticleImport(*bytes, o, state, program_.settings(), reading);
    // Every way out from here on has to pass through this, or the work file stays open and the run
    // is never ended.
    auto finishRun = [&] {
        work.close();
        window_.endRun();
    };
    if (in.wrongEncoding) {
        finishRun();
        return window_.refuseEncoding();
    }

    ArticleFiles& f = program_.files();
    // The loop treats a set `f.err` as a failed lookup, so an error left by an earlier operation
    // would stop the import at its first record.
    f.err.clear();
    // The lookup searches the index as it was sorted when the run began: the entries this
    // run appends stand unsorted after it.
    const long sorted = f.articles.count();
    bool skipped = false;
    std::optional<std::string> failure; // the file a write could not reach
    bool full = false;
    for (size_t k = 0; k < in.records.size(); ++k) {
        R& r = in.records[k];
        // `found` is a position in the code index, not a record number, and 0 means a new article.
        // "Importa tutto" skips the lookup, so even a known code is stored as another article.
        const long found = rule == Doppi::ImportaTutto ? 0 : f.articles.find(r.codice, sorted);
        // A code index that cannot be read finds nothing: the code is not taken for a new one.
        if (f.err) {
            failure = program_.companyFile("ambrelo.sra");
            break;
        }
        // The third option leaves out the codes already in the archive.
        if (rule == Doppi::SoloNuovi && found != 0)
            continue;
        // With `elimina` ticked, the first record that gets this far is dropped; `skipped` limits
        // this to one per run.
        if (elimina.value() == 1 && !skipped) {
            skipped = true;
            continue;
        }
        // The check run saves this position with the record, and `Ambarte` reads it back to tell
        // an update from a new article.
        r.prodotto = static_cast<int16_t>(found);
        // In a check every record counts, since the count is also its record number in the work
        // file, starting at 1. In a real import only new articles count, so updates do not bring
        // the limit of a partial run closer.
        if (mode == ImportRun::Check || found == 0)
            ++state.written;
        if (mode == ImportRun::Check) {
            if (!work.put(state.written, r)) {
                failure = program_.install().programFile(workFile);
                break;
            }
        } else if (found == 0) {
            // Taken before the call, so that a refusal because the archive is full can be told
            // from a failed write. Reaching 32767 is not enough for a refusal, as a deleted
            // article can still be reused.
            const long before = f.articles.count();
            const std::optional<amb::archives::MasterPlace> at = f.articles.add(r);
            if (!at) {
                full = before >= 32767 && !f.err;
                failure = program_.companyFile("ambrelo.art");
                --state.written;
                break;
            }
            // The record number may have belonged to a deleted article, whose description would
            // otherwise show up under the new one.
            if (!f.prx.put(at->recordNumber, amb::records::RecDescrizione{})) {
                failure = program_.companyFile("ambrelo.prx");
                break;
            }
        } else {
            amb::records::RecIndiceCod entry;
            if (f.sra.read(found, entry) == vb::ReadStatus::Failed) {
                failure = program_.companyFile("ambrelo.sra");
                break;
            }
            // The index entry leads from the position in code order to the record of the article
            // in `ambrelo.art`.
            const long record = entry.record;
            R a;
            if (!f.art.get(record, a)) {
                failure = program_.companyFile("ambrelo.art");
                break;
            }
            const ImportedArticles::Given& given = in.given[k];
            // An update touches only these three prices, the minimum stock and the pieces per
            // pack; the rest of the stored article keeps its values. A price of 0 in the file
            // leaves the stored price alone.
            for (double R::*price : {&R::prezzo1, &R::prezzo2, &R::prezzoacquisto})
                if (r.*price != 0)
                    a.*price = r.*price;
            // The test uses `given` because `r` already holds the value raised to 1. With a stored
            // minimum of 12, an empty field gives 0 and keeps 12, while 0.5 counts as given and
            // stores 1.
            if (given.scortaminima != 0)
                a.scortaminima = r.scortaminima;
            if (given.pezziconfezione != 0)
                a.pezziconfezione = r.pezziconfezione;
            if (!f.art.put(record, a)) {
                failure = program_.companyFile("ambrelo.art");
                break;
            }
        }
        // The test follows the write, so a partial run ends once 21 records have been counted.
        if (partial && state.written > 20)
            break;
    }
    finishRun();
    // Runs after a failure too, because the articles added before it are already in the archive
    // and the scroll bar has to reach them.
    if (mode == ImportRun::Import)
        program_.ambart().articoliAggiunti();
    if (mode == ImportRun::Check && !failure) {
        // Unloading first makes `Load` run again, which is where the list is filled; a preview
        // still open would keep showing the previous check.
        program_.ambarte().unload();
        program_.ambarte().show();
        return;
    }
    // Must come before the test of `failure`, which is set in this case as well and would report a
    // file error that did not happen.
    if (full)
        return window_.error("L'archivio articoli non può contenere più di 32767 articoli: gli "
                             "articoli seguenti non sono stati importati");
    if (failure) {
        forms::showFileError(app(), mode == ImportRun::Check ? workErr : f.err, *failure);
        return;
    }
    app().msgBox("Operazione completata", MsgStyle::OkOnly | MsgIcon::Information,
                 window_.words().title);
}

Ambarte::Ambarte(Program& program)
    : forms::Form(program.app(), "ambarte", {0, 0, 14910, 8520}, "Elenco articoli da importare"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    bottone[0].setCaption("Esci");
    Load = [this] {
        centre();
        static const std::array<const char*, 7> headings{"Articolo", "Descrizione", "U.M", "C.M",
                                                         "Prezzo",   "Operazione",  ""};
        // Six widths for seven headings: the last column is hidden below and needs none.
        static const std::array<int, 6> widths{2200, 5800, 600, 1500, 1000, 14475 - 11440};
        using A = forms::Alignment;
        static const std::array<A, 7> align{A::Left,  A::Left, A::Left, A::Left,
                                            A::Right, A::Left, A::Left};
        amb::masters::impostacolonne(elenco, headings, widths, align);
        // The work-file record number is kept out of sight.
        elenco.setColHidden(6, true);
        caricaimportatiart();
    };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambarti().show(); };
    bottone.Click = [this](int) { unload(); };
    forms::pressedLook(bottone, 8010, 8030);
}

// Fills a grid made large in advance and then cuts it to size. It stays invisible meanwhile, so
// the user does not see the rows being filled or removed.
void Ambarte::caricaimportatiart()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Going down to the heading row first discards the rows of an earlier list before the grid
    // grows again.
    elenco.setRows(1);
    elenco.setRows(32000);
    // Row 0 holds the headings, so 32000 rows have room for 31999 records; later ones are not
    // listed.
    const long n = std::min<long>(program_.importazione.written, 31999);
    vb::Err err;
    vb::Archive<R> work(err);
    const std::string path = program_.install().programFile(workFile);
    // The result is not tested here because a failed open sets `err`: the loop then does not
    // start, and the error is shown at the end.
    work.open(path);
    const auto& names = program_.ambart().categorie().lines;
    long shown = 0;
    for (long k = 1; k <= n && !err; ++k) {
        const R r = work.get(k);
        // A record that cannot be read is no blank new article: the list stops before it.
        if (err)
            break;
        shown = k;
        const int row = static_cast<int>(k);
        const double c = vb::val(r.categoria);
        // The same fallback as in the import, needed here because the number indexes `names`
        // directly.
        const size_t category = c < 0 || c > 199 ? 0 : static_cast<size_t>(c);
        elenco.setTextMatrix(row, 0, r.codice);
        elenco.setTextMatrix(row, 1, r.descrizione);
        elenco.setTextMatrix(row, 2, r.um);
        elenco.setTextMatrix(row, 3, names[category]);
        elenco.setTextMatrix(row, 4, vb::trim(vb::str(r.prezzo1)));
        // `prodotto` holds the position found in the code index during the check; 0 means the code
        // was not there or was not looked up.
        elenco.setTextMatrix(row, 5, r.prodotto != 0 ? "Aggiorna" : "Nuovo");
        elenco.setTextMatrix(row, 6, std::to_string(k));
    }
    work.close();
    // One row more than the records, for the headings, and never fewer than 28: 5 records give 28
    // rows, 100 records give 101.
    elenco.setRows(static_cast<int>(std::max<long>(shown + 1, 28)));
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    // Told last, when the grid is visible and the pointer is normal again; the records read before
    // the error remain listed.
    if (err)
        forms::showFileError(app(), err, path);
}

} // namespace ambart
