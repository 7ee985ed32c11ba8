/*
 * Builds the chosen balance statement in the grid by one pass over the chart of accounts in record
 * order, closing a ledger or group total whenever those parts of the account code change. Button
 * and option clicks all end in elaborabilancio, which recomputes the period figures when
 * statoelaborazione is not 1 or the dates differ, then takes each account's amounts from
 * calcolato_. Balances or progressives are summed into ledger, group and grand totals as rows are
 * written. Two flags guard the handlers: inCorso_ while a build runs and impostando_ while the
 * window sets its own options.
 */
#include "reports/ambbil/ambbil.h"

#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "reports/ambbil/program.h"

#include <cmath>

namespace ambbil {

using amb::records::RecConto;
using amb::records::RecMastro;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// Columns 2 to 5 take the amounts; the untitled seventh receives the chart record number on
// account rows.
const std::array<GridColumn, 7> griglia{{{"Conto", 1255},
                                         {"Descrizione", 8100},
                                         {"Dare preced.", 1200, forms::Alignment::Right},
                                         {"Avere preced.", 1200, forms::Alignment::Right},
                                         {"Dare", 1200, forms::Alignment::Right},
                                         {"Avere", 0, forms::Alignment::Right},
                                         {"", -1}}};

// Same six positions as the grid's first columns, so the previous year's pair keeps its place with
// blank headings when it is not shown.
const std::array<ListingColumn, 6> stampaSenza{{{"Conto", 10, 0},
                                                {"Descrizione", 30, 0},
                                                {"", 12, 1},
                                                {"", 12, 1},
                                                {"Dare", 12, 1},
                                                {"Avere", 12, 1}}};
const std::array<ListingColumn, 6> stampaCon{{{"Conto", 10, 0},
                                              {"Descrizione", 30, 0},
                                              {"Dare anno prec.", 12, 1},
                                              {"Avere anno prec.", 12, 1},
                                              {"Dare", 12, 1},
                                              {"Avere", 12, 1}}};

const char* const prospetti[4] = {"Bilancio di verifica", "Stato patrimoniale", "Conto economico",
                                  "Inventario patrimoniale"};
const char* const titoli[4] = {"Bilancio di verifica", "Stato patrimoniale", "Conto economico",
                               "Inventario contabile"};
const char* const livelli[4] = {"Gruppi", "Mastri", "Conti", "Conti (esclusi clienti/fornitori)"};

std::string due(int v)
{
    // Two zeros go in front and the last two characters are kept: 3 gives "003", then "03".
    return vb::right("00" + std::to_string(v), 2);
}

// Four amounts: period debit and credit, previous year's debit and credit.
using Importi = std::array<double, 4>;

// Tests the four sums, not their balance: a debit of 100 against a credit of 100 is not zero here.
bool zero(const Importi& a)
{
    return a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0;
}

} // namespace

std::string titolobilancio(int tipo, const std::string& periodoal)
{
    const std::string& d = periodoal;
    // A kind outside 0 to 3 takes the first title. Positions count from 1, so "20141231" is cut
    // into 31, 12 and 2014.
    return std::string(titoli[tipo < 0 || tipo > 3 ? 0 : tipo]) + " al " + vb::mid(d, 7, 2) + "/" +
           vb::mid(d, 5, 2) + "/" + vb::mid(d, 1, 4);
}

Ambbil::Ambbil(Program& program) : FrameWindow(program)
{
    // The grid ends above the statement's row of boxes.
    elenco.move(240, 420, 14475, 6180);
    for (int i = 0; i < 4; ++i)
        combo2[i].setCaption(livelli[i]);
    combo4[0].setCaption("Saldi");
    combo4[1].setCaption("Progressivi");
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);
    Combo1.Click = [this] { Combo1_Click(); };
    combo2.Click = [this](int) { opzione_Click(); };
    combo4.Click = [this](int) { opzione_Click(); };
    combo3.Click = [this] { opzione_Click(); };
    combo5.Click = [this] { opzione_Click(); };
    // Unlike the other options, this one sets the state to 1 itself, so ticking it builds even
    // before button 4 was used; the date comparison in elaborabilancio still forces a
    // recomputation if none was done for these dates.
    arro.Click = [this] {
        if (impostando_ || inCorso_)
            return;
        statoelaborazione = 1;
        elaborabilancio();
    };
}

std::span<const GridColumn> Ambbil::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambbil::colonneStampa() const
{
    return combo5.value() == 1 ? std::span<const ListingColumn>(stampaCon)
                               : std::span<const ListingColumn>(stampaSenza);
}

std::span<forms::DatePicker* const> Ambbil::date()
{
    // The span returned points into the member date_, which therefore has to outlive the call; a
    // local array would leave it dangling.
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void Ambbil::avviata()
{
    // Held while the list and options get their first values, so that their click handlers return
    // without building anything.
    impostando_ = true;
    leggeimpostazionibil();
    combo2[0].setValue(true);
    combo4[0].setValue(true);
    impostando_ = false;
    statoelaborazione = 0;
    periododal = amb::report::periodKey(text1[0]);
    periodoal = amb::report::periodKey(text1[1]);
    text1[0].setFocus();
}

void Ambbil::leggeimpostazionibil()
{
    program_.caricatabelle();
    using amb::archives::DefaultAccount;
    const DefaultAccount which[2] = {DefaultAccount::MastroClienti,
                                     DefaultAccount::MastroFornitori};
    // Splits each default account into group and ledger numbers, to be compared with those of each
    // account: "0202" becomes {2, 2}.
    for (int k = 0; k < 2; ++k) {
        const std::string code = vb::trim(program_.tabelle().defaultAccount(which[k]));
        mastriclifor_[static_cast<size_t>(k)] = {static_cast<int>(vb::val(vb::mid(code, 1, 2))),
                                                 static_cast<int>(vb::val(vb::mid(code, 3, 2)))};
    }
    Combo1.clear();
    for (const char* p : prospetti)
        Combo1.addItem(p);
    Combo1.setListIndex(0);
}

void Ambbil::Combo1_Click()
{
    if (impostando_ || inCorso_)
        return;
    // The options are preset under impostando_, so these changes start no builds of their own and
    // the single call below does the work.
    if (Combo1.listIndex() == 3) {
        // The inventory: every account of the balance sheet with its balance, one build.
        impostando_ = true;
        combo2[2].setValue(true);
        combo3.setValue(0);
        combo4[0].setValue(true);
        combo5.setValue(0);
        impostando_ = false;
    }
    if (statoelaborazione == 1)
        elaborabilancio();
}

void Ambbil::opzione_Click()
{
    if (impostando_ || inCorso_)
        return;
    if (statoelaborazione == 1)
        elaborabilancio();
}

void Ambbil::elabora()
{
    if (inCorso_)
        return;
    // State 2 makes elaborabilancio recompute even when the dates are unchanged, which picks up
    // journal entries stored since.
    statoelaborazione = 2;
    elaborabilancio();
}

void Ambbil::elaborabilancio()
{
    if (inCorso_)
        return;
    // The recomputation processes window events while it reads the journal, so a click can arrive
    // in the middle of a build. Each way out below has to clear this flag and call endFill, or
    // later clicks would be ignored.
    inCorso_ = true;
    beginFill();
    periododal = amb::report::periodKey(text1[0]);
    periodoal = amb::report::periodKey(text1[1]);
    // Figures of other dates, or none computed by this window, are no figures of this period.
    if (statoelaborazione != 1 || calcolatodal_ != periododal || calcolatoal_ != periodoal) {
        // ricalcolaconti has already shown the file error, so only the grid and the flag are left
        // to settle.
        if (!ricalcolaconti()) {
            endFill(program_.valori().righeMinime);
            inCorso_ = false;
            return;
        }
    }
    auto& files = program_.files();
    const int tipo = std::max(0, Combo1.listIndex());
    // The balance sheet and the inventory take groups 1 to 50, the income statement 51 to 99, and
    // the trial balance 1 to 99.
    const int gLo = tipo == 2 ? 51 : 1, gHi = tipo == 0 || tipo == 2 ? 99 : 50;
    // Level 1 shows groups, 2 ledgers, 3 accounts. The fourth option is also level 3 and differs
    // only by `esclusi`.
    int livello = 1;
    for (int i = 1; i < 4; ++i)
        if (combo2[i].value())
            livello = i == 1 ? 2 : 3;
    const bool esclusi = combo2[3].value();
    const bool progressivi = combo4[1].value();
    const bool filtro = combo3.value() == 1, prec = combo5.value() == 1;
    const amb::printing::Settings& st = program_.settings();
    auto fmt = [&](double v) { return amb::printing::formimporto(st, v); };
    // Taken after the recomputation, which reads the counters again.
    const long n = program_.contatori[1];
    vb::Masters<RecMastro> nomi(files.mas);

    // The amounts still open for the current ledger and group, and for the whole statement; prevG
    // and prevM tell which ledger and group the first two belong to.
    Importi mastro{}, gruppo{}, totale{};
    int prevG = 0, prevM = 0;
    bool ultimoMostrato = false;
    auto put = [&](int r, int c, const std::string& v) {
        if (r > 0)
            elenco.setTextMatrix(r, c, v);
    };
    // A pair placed by its sign: the debit column when zero or more, else the credit column.
    auto perSegno = [&](int r, int colDare, double v) {
        if (v >= 0)
            put(r, colDare, fmt(v));
        else
            put(r, colDare + 1, fmt(-v));
    };
    // Progressives show both sides as summed; otherwise only the net is placed. A ledger holding
    // 500 debit and 200 credit shows 500 and 200 in the first case, 300 in the debit column in the
    // second.
    auto importi = [&](int r, const Importi& a) {
        if (progressivi) {
            put(r, 4, fmt(a[0]));
            put(r, 5, fmt(a[1]));
            if (prec) {
                put(r, 2, fmt(a[2]));
                put(r, 3, fmt(a[3]));
            }
        } else {
            perSegno(r, 4, a[0] - a[1]);
            if (prec)
                perSegno(r, 2, a[2] - a[3]);
        }
    };
    auto separatore = [&](const std::string& segno) {
        const int r = nextRow(3);
        put(r, 4, segno);
        put(r, 5, segno);
        if (prec) {
            put(r, 2, segno);
            put(r, 3, segno);
        }
    };
    // Uses prevG and prevM, so it has to run before they move to the next account. `vuota` asks
    // for an empty row after the total and counts at account level only.
    auto totaleMastro = [&](bool vuota) {
        if (filtro && zero(mastro))
            return;
        if (livello == 3 && ultimoMostrato)
            separatore(std::string(27, '-'));
        const int r = nextRow(3);
        put(r, 0, due(prevG) + "." + due(prevM));
        const std::string nome = nomi(amb::archives::nameRecord(prevG, prevM)).nome;
        put(r, 1, livello == 2 ? nome : "Totale " + nome);
        importi(r, mastro);
        if (livello == 3 && vuota)
            nextRow(3);
    };
    // Closes the group in prevG. With balances, the grand total grows here by each group's net on
    // one side: 500 debit and 200 credit add 300 to the debit total. With progressives the
    // accounts have already been added to it.
    auto totaleGruppo = [&](bool ultimo) {
        if (!progressivi) {
            const double net = gruppo[0] - gruppo[1], pnet = gruppo[2] - gruppo[3];
            (net >= 0 ? totale[0] : totale[1]) += std::fabs(net);
            (pnet >= 0 ? totale[2] : totale[3]) += std::fabs(pnet);
        }
        if (filtro && zero(gruppo))
            return;
        if (livello >= 2)
            separatore(std::string(13, '='));
        const int r = nextRow(3);
        put(r, 0, due(prevG));
        const std::string nome = nomi(amb::archives::nameRecord(prevG)).nome;
        put(r, 1, livello == 1 ? nome : "Totale " + nome);
        importi(r, gruppo);
        if (livello >= 2 || ultimo)
            nextRow(3);
    };

    if (n > 0) {
        // Subtotals depend on the accounts of a ledger, and the ledgers of a group, lying next to
        // each other in the chart; a group met again later would get a second total.
        vb::scan(files.con, 1, n, [&](long i, vb::RecordBytes<RecConto> rec) {
            const std::string code = rec.get<&RecConto::codice>();
            const int g = static_cast<int>(vb::val(vb::mid(code, 1, 2)));
            const int m = static_cast<int>(vb::val(vb::mid(code, 3, 2)));
            if (g < gLo || g > gHi)
                return;
            // Zero means no account was taken yet, which works because accepted groups start at 1;
            // the first account thus opens its group without closing another.
            if (prevG == 0)
                prevG = g;
            if (prevM == 0)
                prevM = m;
            // The group is compared too, since ledger 1 of group 4 may follow ledger 1 of group 3.
            // The ledger closes before the group so that its total comes first, and it leaves no
            // empty row when the group total follows.
            if (livello >= 2 && (g != prevG || m != prevM)) {
                totaleMastro(g == prevG && i < n);
                prevM = m;
                mastro = {};
            }
            if (g != prevG) {
                totaleGruppo(false);
                prevG = g;
                gruppo = {};
            }
            // This window's period figures, not those stored by the last desk to recompute.
            const auto [dare, avere] = calcolato_.of(i, code);
            Importi a{dare, avere, rec.get<&RecConto::dareprec>(), rec.get<&RecConto::avereprec>()};
            // Each side is rounded before the balance is taken, so totals are sums of whole
            // amounts: debit 100.6 and credit 50.4 become 101 and 50, a balance of 51 rather than
            // 50.2.
            if (arro.value() == 1)
                for (double& v : a)
                    v = std::floor(v + 0.5);
            const double saldo = amb::printing::arrotimporto(st, a[0] - a[1]);
            const double saldoprec = amb::printing::arrotimporto(st, a[2] - a[3]);
            // Each balance goes to the side of its sign, so accounts of +300 and -100 leave the
            // ledger at 300 and 100. The grand total waits for the group to close.
            if (!progressivi) {
                for (Importi* acc : {&mastro, &gruppo}) {
                    ((*acc)[saldo >= 0 ? 0 : 1]) += std::fabs(saldo);
                    ((*acc)[saldoprec >= 0 ? 2 : 3]) += std::fabs(saldoprec);
                }
            } else {
                for (Importi* acc : {&mastro, &gruppo, &totale})
                    for (size_t k = 0; k < 4; ++k)
                        (*acc)[k] += a[k];
            }
            // The sums are already updated at this point, so accounts left out of the grid by
            // level, exclusion or filter still count in the totals.
            if (livello != 3)
                return;
            const bool escluso =
                esclusi && (std::pair{g, m} == mastriclifor_[0] || std::pair{g, m} == mastriclifor_[1]);
            // Tells totaleMastro whether to draw a dashed line. It follows the exclusion alone,
            // not the zero filter below.
            ultimoMostrato = !escluso;
            // The filter looks at the period balance only: an account with just a previous year
            // balance gets no row.
            if (escluso || (filtro && saldo == 0))
                return;
            const int r = nextRow(3);
            put(r, 0, vb::mid(code, 1, 2) + "." + vb::mid(code, 3, 2) + "." + vb::mid(code, 5, 4));
            put(r, 1, rec.get<&RecConto::descrizione>());
            if (progressivi) {
                importi(r, a);
            } else {
                perSegno(r, 4, saldo);
                if (prec)
                    perSegno(r, 2, saldoprec);
            }
            put(r, 6, " " + std::to_string(i));
        });
        // Checked before the closing totals, so a chart read only in part never gets a grand
        // total.
        if (files.con.file().err()) {
            endFill(program_.valori().righeMinime);
            inCorso_ = false;
            forms::showFileError(app(), program_.err(), files.con.path());
            return;
        }
        // With no account in the statement's groups there is no ledger or group to close.
        if (prevG != 0) {
            // No later account triggers the break for the last ledger and group, so they are
            // closed here. `true` gives an empty row after the last group at group level too.
            if (livello >= 2)
                totaleMastro(false);
            totaleGruppo(true);
        }
        int r = nextRow();
        put(r, 1, "Totale a pareggio");
        put(r, 4, fmt(totale[0]));
        put(r, 5, fmt(totale[1]));
        if (prec) {
            put(r, 2, fmt(totale[2]));
            put(r, 3, fmt(totale[3]));
        }
        // Compared at the cent: sums of amounts with cents are not exact as binary numbers.
        if (!amb::printing::sameAmount(st, totale[0], totale[1])) {
            // With 1000 debit and 900 credit the difference is 100, written in the credit column.
            const double diff = totale[0] - totale[1];
            r = nextRow();
            put(r, 1, "Differenza");
            // On the lighter side, so that the statement balances.
            if (diff > 0)
                put(r, 5, fmt(diff));
            else
                put(r, 4, fmt(-diff));
            if (prec && !amb::printing::sameAmount(st, totale[2], totale[3])) {
                const double pdiff = totale[2] - totale[3];
                if (pdiff > 0)
                    put(r, 3, fmt(pdiff));
                else
                    put(r, 2, fmt(-pdiff));
            }
        }
    }
    endFill(program_.valori().righeMinime);
    inCorso_ = false;
    // Called once the grid is finished. It clears ricalcolo_.done after telling, so rebuilding
    // from the same figures does not repeat the message.
    tellOrphans();
}

amb::report::ReportWindow::PrintSpec Ambbil::printSpec() const
{
    // The title takes the end date stored by the last build, not the date box, which may have
    // changed since.
    return {colonneStampa(), titolobilancio(Combo1.listIndex(), periodoal),
            program_.valori().titoloDomanda, program_.valori().filePdf};
}

} // namespace ambbil
