/*
 * Builds the list of instalments still open, shared by the full schedule and the overdue list. The
 * two windows turn their boxes into a FiltroScadenze and call costruisci, which runs passata on
 * the current company's archives and, if asked, passataSeconda on another company's; both write to
 * one grid and add to totale_. leggemodalita must run before the first build, because passata
 * takes the payment terms from pagamenti_. A guard flag, guardia, keeps the combo boxes from
 * starting builds while they are being filled. Hidden columns carry the sort keys for the buttons
 * under the grid.
 */
#include "common/invoicelists/schedule.h"

#include "common/invoicelists/parties.h"
#include "common/printing/number_format.h"
#include "common/program/companies_box.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <optional>
#include <vector>

namespace amb::invoicelists {

using records::RecCliente;
using records::RecContatore;
using records::RecFattura;
using records::RecFattura2;
using records::RecFornitore;
using report::GridColumn;
using report::ListingColumn;

namespace {

// The hidden keys: number, name, due date "yyyymmdd", payment term.
constexpr int chiaveNumero = 7;

// The position is the filter value: 0 lets all pass, and position n stands for the kind that
// modalitaTermine returns as n - 1. The order must therefore follow the values of that kind.
constexpr std::array<const char*, 6> modalita{"Tutte le modalità", "Riba", "Bonifico",
                                              "Contanti",          "Rid",  "Altro"};

} // namespace

// Gives the kind as a number counted from 0; passata adds 1 before comparing it with the combo's
// position.
int modalitaTermine(const archives::PaymentTerm& termine)
{
    return static_cast<int>(archives::CodeTables::parseRule(termine.regola).tipo);
}

// The two windows differ here in sizes only; scadute chooses them. Headings are taken from the
// lato parameter and not from lato_, so they do not depend on the order in which members are
// built. The last four grid columns are the hidden keys, and the seven before them match the seven
// printed ones.
Scadenze::Scadenze(reportprogram::ReportProgram& program, Lato lato, bool scadute)
    : Elenco(program), srx(*this, "srx", 7,
                           [scadute](int i) {
                               return forms::Rect{240 + i * 1000, scadute ? 6600 : 6180, 1000, 255};
                           }),
      lato_(lato), griglia_{{{"Fattura", 1100},
                             {"Data", 1000},
                             {testi(lato).parte, scadute ? 4500 : 5000},
                             {"Importo", 1000, forms::Alignment::Right},
                             {"Scadenza", 1000},
                             {"Scoperto", 1000, forms::Alignment::Right},
                             {"Pagamento", 0},
                             {"", -1},
                             {"", -1},
                             {"", -1},
                             {"", -1}}},
      stampa_{{{"Fattura", scadute ? 10 : 8, 0},
               {"Data", 10, 0},
               {testi(lato).parte, scadute ? 30 : 25, 0},
               {"Importo", scadute ? 10 : 11, 1},
               {"Scadenza", scadute ? 10 : 11, 0},
               {"Scoperto", scadute ? 10 : 11, 1},
               {"Pagamento", scadute ? 20 : 25, 0}}}
{
    // The grid ends above the sort buttons.
    elenco.setHeight(scadute ? 6165 : 5745);
    imposta(griglia_, stampa_);
    // There is one button under each visible column, but only those at even places sort and carry
    // a caption.
    for (int i = 0; i < 7; ++i)
        srx[i].setCaption(i % 2 == 0 ? "Riordina" : " ");
    srx.Click = [this](int i) { srx_Click(i); };
}

void Scadenze::leggemodalita(forms::ComboBox& termini)
{
    // Emptied first, so that terms read earlier do not survive when the file is now missing or
    // unreadable.
    pagamenti_ = {};
    const std::string tab = program_.companyFile("ambrelo.tab");
    archives::CodeTables tables;
    // A missing file leaves the terms empty; one that cannot be read is told.
    if (tables.leggitabelle(tab) == archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    else
        for (int k = 1; k <= 60; ++k)
            pagamenti_[static_cast<size_t>(k)] = tables.paymentTerm(k);
    termini.clear();
    termini.addItem("Tutti le modalità");
    // A term without description still gets its item. The position in the box is the term's
    // number, and leaving one out would shift all that follow.
    for (int k = 1; k <= 60; ++k)
        termini.addItem(pagamenti_[static_cast<size_t>(k)].descrizione);
}

void Scadenze::srx_Click(int index)
{
    // Buttons 0, 2, 4 and 6 sort on hidden columns 7, 8, 9 and 10: button 4 gives 7 + 2 = 9, the
    // due key. The shown date starts with the day and would not sort in time order.
    if (index % 2 == 0 && index >= 0 && index <= 6)
        riordina(chiaveNumero + index / 2, forms::SortMode::GenericAscending);
    else
        stripe();
}

// Writes one grid row for each open instalment that passes the filter. It returns true at the end
// of the archive and also on a full grid; false means a read failed, and fallito then names the
// file.
bool Scadenze::passata(const FiltroScadenze& filtro, vb::Archive<RecFattura>& fatture,
                       vb::Archive<RecFattura2>& seconde, vb::Archive<RecCliente>& cli,
                       vb::Archive<RecFornitore>& forn, long conteggio, std::string& fallito)
{
    const printing::Settings& st = program_.settings();
    Parti parti(cli, forn, lato_);
    // The second records are read in runs beside the headers, each decoded into one record
    // kept for the pass (only the instalments' members); a company without second records has
    // instalments 1 to 4 only.
    vb::Beside<RecFattura2, &RecFattura2::marcatore, &RecFattura2::scadenza, &RecFattura2::rata,
               &RecFattura2::pagato>
        secondi(seconde, conteggio);
    RecFattura f;
    RecFattura2& f2 = secondi.record();
    std::vector<RataAperta> aperte;
    std::string data, scadenza;
    bool pieno = false;
    const bool letto = vb::scan(fatture, 1, conteggio, [&](long n, vb::RecordBytes<RecFattura> b) {
        // Deleted documents are dropped on the stored bytes, before the cost of decoding.
        if (b.get<&RecFattura::eliminata>() != 0)
            return true;
        // f is reused for the whole pass, so a member missing from this list would not hold the
        // current document's value. eliminata is included because rateAperte tests it again.
        b.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataemissione,
               &RecFattura::scadenza, &RecFattura::rata, &RecFattura::pagato,
               &RecFattura::notacredito, &RecFattura::pagamento, &RecFattura::eliminata>(f);
        const int termine = static_cast<int>(vb::val(f.pagamento));
        if (filtro.termine > 0 && termine != filtro.termine)
            return true;
        // Guards the index into pagamenti_. A term outside 1 to 60 falls back to an empty one, so
        // the document can still be listed, with a blank description.
        const bool conosciuto = termine >= 1 && termine <= 60;
        const archives::PaymentTerm nessuno{};
        const archives::PaymentTerm& t =
            conosciuto ? pagamenti_[static_cast<size_t>(termine)] : nessuno;
        // A document without a term takes the kind of an empty rule, as the tables read it.
        if (filtro.modalita > 0 && modalitaTermine(t) + 1 != filtro.modalita)
            return true;
        // The second record has the same number as its header. It is read after the filters on
        // term and kind, which need the header alone.
        if (!secondi.read(n)) {
            fallito = seconde.path();
            return false;
        }
        // Has to follow each read, since the read overwrites f2, and to come before the
        // instalments are computed from it.
        records::inizializzaest(f2);
        // Comes ahead of the name and agent lookups, so that the party archive is consulted only
        // for documents with something open in the period.
        const size_t quante = rateAperte(st, f, f2, filtro.dadata, filtro.adata, aperte);
        if (quante == 0)
            return true;
        const std::string& nome = parti.nome(f.numcli);
        const int agente = parti.agente(f.numcli);
        if (parti.failed()) {
            fallito = (lato_ == Lato::Emesse ? cli.path() : forn.path());
            return false;
        }
        if (!iniziaPer(nome, filtro.prefisso))
            return true;
        // An agent of 0 means no filter. Received documents skip the test whatever the filter
        // holds.
        if (lato_ == Lato::Emesse && filtro.agente != 0 && agente != filtro.agente)
            return true;
        // Amounts are stored without the credit note's sign: an open 100 on one shows as -100 and
        // lowers the total by 100.
        const double segno = records::notaCredito(f) ? -1 : 1;
        // The sum of all the document's instalments, repeated on each of its rows, beside the open
        // rest of the single instalment.
        const std::string totale =
            printing::formimporto(st, segno * records::instalmentSums(f, f2).due);
        data = vb::shownFromYmd(f.dataemissione);
        for (size_t k = 0; k < quante; ++k) {
            const RataAperta& a = aperte[k];
            const int r = nextRow(1);
            if (r < 0) {
                pieno = true;
                return false;
            }
            scadenza =
                vb::shownFromDmy(a.scadenza.size() < 8 ? vb::padRight(a.scadenza, 8) : a.scadenza);
            elenco.setTextMatrix(r, 0, f.numero);
            elenco.setTextMatrix(r, 1, data);
            elenco.setTextMatrix(r, 2, nome);
            elenco.setTextMatrix(r, 3, totale);
            elenco.setTextMatrix(r, 4, scadenza);
            elenco.setTextMatrix(r, 5, printing::formimporto(st, segno * a.scoperto));
            elenco.setTextMatrix(r, 6, t.descrizione);
            // Number, name and term are written a second time as keys. This lets the total row
            // show one thing and sort by another.
            elenco.setTextMatrix(r, 7, f.numero);
            elenco.setTextMatrix(r, 8, nome);
            elenco.setTextMatrix(r, 9, a.chiave);
            elenco.setTextMatrix(r, 10, t.descrizione);
            totale_ += segno * a.scoperto;
        }
        return true;
    });
    // A full grid ends the list; a record that could not be read ends it too, and is told: the
    // scan stops without a failure of its own when the pass gives up on a second record or a
    // party.
    if (pieno)
        return true;
    if (!letto && fallito.empty())
        fallito = fatture.path();
    return fallito.empty();
}

// Opens the other company's archives for reading, takes its document count and runs the same pass
// on them. A failure is told here, yet the rows already listed stay in the grid.
bool Scadenze::passataSeconda(const FiltroScadenze& filtro, int azienda, std::string& fallito)
{
    const TestiLato& t = testi(lato_);
    const vb::Installation& install = program_.install();
    // Declared before the archives that are built on it, so that it is destroyed after them.
    vb::Err err;
    vb::Archive<RecContatore> tot(err);
    vb::Archive<RecFattura> fatture(err);
    vb::Archive<RecFattura2> seconde(err);
    vb::Archive<RecCliente> cli(err);
    vb::Archive<RecFornitore> forn(err);
    // A file the other company does not have reads as empty; one that is there must open.
    auto apri = [&](auto& archivio, const char* nome) {
        const std::string path = install.companyFile(azienda, nome);
        if (vb::entryKind(path) == vb::EntryKind::Missing)
            return true;
        if (archivio.open(path, vb::Access::Read))
            return true;
        fallito = path;
        return false;
    };
    // The chain stops at the first file that fails to open, which leaves that file's path in
    // fallito. Only the party archive of the current side is opened.
    const bool aperti = apri(tot, "ambrelo.tot") && apri(fatture, t.fatture) &&
                        apri(seconde, t.seconde) &&
                        (lato_ == Lato::Emesse ? apri(cli, t.parti) : apri(forn, t.parti));
    // Without a counters file the count stays 0 and nothing of the other company is listed.
    long conteggio = 0;
    RecContatore c;
    // The count is read at every build: documents the other company registers meanwhile are
    // listed by the next one.
    if (aperti && tot.isOpen()) {
        if (tot.read(static_cast<long>(t.contatore), c) == vb::ReadStatus::Failed)
            fallito = tot.path();
        else
            conteggio = c.count;
    }
    // A company without an invoice file counts as read, with no rows.
    const bool letto =
        aperti && fallito.empty() &&
        (!fatture.isOpen() || passata(filtro, fatture, seconde, cli, forn, conteggio, fallito));
    // The other company's files say their own failure.
    if (!letto && !fallito.empty()) {
        forms::showFileError(app(), err, fallito);
        // Cleared so that costruisci does not tell the same failure a second time with the
        // program's own error.
        fallito.clear();
    }
    return letto;
}

// Runs a complete build: fill, one or two passes, the total row and then any message. The second
// company is read only if the first pass succeeded.
void Scadenze::costruisci(const FiltroScadenze& filtro, std::optional<int> seconda)
{
    auto& files = program_.files();
    const bool emesse = lato_ == Lato::Emesse;
    beginFill(seconda ? 30000 : 31000);
    totale_ = 0;
    std::string fallito;
    // If the counters cannot be read the count is 0, and the pass finds no documents.
    const long conteggio = program_.leggicontatori() ? program_.contatori[0] : 0;
    bool letto = passata(filtro, emesse ? files.fte : files.ftr, emesse ? files.f2e : files.f2r,
                         files.cli, files.forn, conteggio, fallito);
    if (letto && seconda)
        letto = passataSeconda(filtro, *seconda, fallito);
    const int r = nextRow();
    if (r > 0) {
        elenco.setTextMatrix(r, 2, "Totale");
        elenco.setTextMatrix(r, 5, printing::formimporto(program_.settings(), totale_));
        // The total covers both companies and already has the credit notes subtracted.
        elenco.setTextMatrix(r, 7, "99999999");
        elenco.setTextMatrix(r, 8, "zzzzzz");
        // High values in the key columns, so that an ascending sort on a due date or an ordinary
        // name leaves the total below the other rows.
        elenco.setTextMatrix(r, 9, "99999999");
        elenco.setTextMatrix(r, 10, "zzzzzz");
    }
    endFill(26);
    if (!letto && !fallito.empty())
        forms::showFileError(app(), program_.err(), fallito);
}

// --- The schedule ---

Scadenziario::Scadenziario(reportprogram::ReportProgram& program, Lato lato)
    : Scadenze(program, lato, false)
{
    // Repeats the call made by the base constructor, this time with the two date boxes of this
    // window.
    imposta(colonne(), colonneStampa(), {&text1[0], &text1[1]});
    Label1.setCaption(testi(lato).parte);
    Label4[0].setCaption("Analizza anche le fatture dell'azienda/anno");
    // The received side has no agent.
    Label6.setVisible(lato == Lato::Emesse);
    Text3.setVisible(lato == Lato::Emesse);
    // The lists build at once once the start has preset them.
    Combo1.Click = [this] {
        if (guardia == 1)
            elaborascadenze();
    };
    // Copies the handler assigned just above, so it has to come after it.
    Combo3.Click = Combo1.Click;
    text1.KeyPress = [this](int i, int& key) { report::periodKeyPress(text1, i, key); };
    // Ticking the box checks the chosen company at once but does not build. If secondaAzienda
    // clears the tick and that raises Click again, the value is no longer 1 and the handler does
    // nothing.
    prec.Click = [this](int) {
        if (prec[0].value() == 1)
            secondaAzienda();
    };
    Combo2.Click = [this](int) {
        if (prec[0].value() == 1)
            secondaAzienda();
    };
}

void Scadenziario::avviata()
{
    leggemodalita(Combo1);
    Combo3.clear();
    for (const char* m : modalita)
        Combo3.addItem(m);
    disponipulsanti(srx);
    // From here until it is set to 1 the combo handlers do nothing. Presetting the two boxes would
    // otherwise build the list twice before the window is shown; the one build is the explicit
    // call below.
    guardia = 0;
    program::caricaaziende(Combo2[0], program_.install(), program_.settings().generale.aziendaprec,
                           program_.company);
    Combo3.setListIndex(0);
    Combo1.setListIndex(0);
    guardia = 1;
    show();
    app().doEvents();
    elaborascadenze();
    text1[0].setFocus();
}

// Returns the other company's number, or nothing when the box is not ticked or the choice is empty
// or refused; in those last two cases the tick is removed as well.
std::optional<int> Scadenziario::secondaAzienda()
{
    if (prec[0].value() != 1)
        return std::nullopt;
    // The number is taken from the first three characters of the item.
    const int scelta = static_cast<int>(vb::val(vb::left(Combo2[0].text(), 3)));
    if (Combo2[0].text().empty() || !program::aziendaDiversa(app(), scelta, program_.company)) {
        prec[0].setValue(0);
        return std::nullopt;
    }
    return scelta;
}

FiltroScadenze Scadenziario::filtro() const
{
    FiltroScadenze f;
    f.dadata = report::periodKey(text1[0]);
    f.adata = report::periodKey(text1[1]);
    f.prefisso = vb::ucase(vb::trim(Text2.text()));
    // A box with nothing selected reports -1, which becomes 0, that is, no filter. Otherwise the
    // position is the term's number itself.
    f.termine = std::max(0, Combo1.listIndex());
    f.modalita = std::max(0, Combo3.listIndex());
    f.agente = lato() == Lato::Emesse ? static_cast<int>(vb::val(Text3.text())) : 0;
    return f;
}

void Scadenziario::elaborascadenze()
{
    // The two arguments may be evaluated in either order: secondaAzienda can clear the tick, but
    // filtro does not read it.
    costruisci(filtro(), secondaAzienda());
}

// --- The overdue list ---

Scadute::Scadute(reportprogram::ReportProgram& program, Lato lato) : Scadenze(program, lato, true)
{
    Label1.setCaption(testi(lato).parte);
    Label3.setVisible(lato == Lato::Emesse);
    Text3.setVisible(lato == Lato::Emesse);
    Combo1.Click = [this] {
        if (guardia == 1)
            elaborascadute();
    };
}

void Scadute::avviata()
{
    leggemodalita(Combo1);
    // The limit date must be in place before the first build, which reads it through filtro.
    text1[0].setText(vb::today(program_.install()).format());
    disponipulsanti(srx);
    guardia = 0;
    Combo1.setListIndex(0);
    guardia = 1;
    show();
    app().doEvents();
    elaborascadute();
    text1[0].setFocus();
}

// Sets no dadata, so the list reaches back without limit. The upper date is included: an
// instalment due on that very day is listed.
FiltroScadenze Scadute::filtro() const
{
    FiltroScadenze f;
    f.adata = report::periodKey(text1[0]);
    f.prefisso = vb::ucase(vb::trim(Text2.text()));
    f.termine = std::max(0, Combo1.listIndex());
    f.agente = lato() == Lato::Emesse ? static_cast<int>(vb::val(Text3.text())) : 0;
    return f;
}

void Scadute::elaborascadute()
{
    // The overdue list covers the current company alone.
    costruisci(filtro(), std::nullopt);
}

} // namespace amb::invoicelists
