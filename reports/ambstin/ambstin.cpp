/*
 * Builds the cash movements list from the journal and gives the shared frame window its columns,
 * print title and print cells. At the start the code tables are loaded first, because both the
 * filter boxes and the fill take their texts from them. The fill reads the filters back as numbers
 * from the first three characters of the chosen items. It works in three passes: it collects the
 * matching movements, finds all their account names, and only then writes rows, so a chart that
 * fails leaves no partial list.
 */
#include "reports/ambstin/ambstin.h"

#include "common/ambstis/ambstis.h"
#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/codepage.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstin/program.h"

#include <utility>
#include <vector>

namespace ambstin {

using amb::records::RecMovimento;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// Grid column that keeps each movement's journal record number; preparaRiga reads it back when
// printing.
constexpr int colonnaRecord = 7;
// Stands for cash in Movimento::mezzo. It lies outside the bank numbers 1 to 30, so it cannot be
// taken for a bank.
constexpr int contanti = 9999;

// The fill and preparaRiga address these columns by number, so a change of order must be made
// there too.
const std::array<GridColumn, 8> griglia{{{"Data", 1050},
                                         {"Descrizione movimento", 3700},
                                         {"Entrata/uscita a mezzo", 3500},
                                         {"Contropartita", 3500},
                                         {"Entrata", 1200, forms::Alignment::Right},
                                         {"Uscita", 0, forms::Alignment::Right},
                                         {"", -1},
                                         {"", -1}}};

const std::array<ListingColumn, 7> stampaCassa{{{"Reg.", 8, 0},
                                                {"Data", 12, 0},
                                                {"Descrizione movimento", 28, 0},
                                                {"Entrata/uscita", 28, 0},
                                                {"Contropartita", 28, 0},
                                                {"Entrata", 12, 1},
                                                {"Uscita", 12, 1}}};

// Pads to three digits, 7 to "007" and 105 to "105", so that the first three characters of a combo
// item always give its code back.
std::string tre(int n)
{
    return vb::right("000" + std::to_string(n), 3);
}

// A movement that passed the selection, as the list shows it.
struct Movimento
{
    long record = 0;
    std::string data, descrizione, conto3, contropartita;
    int mezzo = contanti;
    bool entrata = false;
    double importo = 0;
};

} // namespace

Ambstin::Ambstin(Program& program) : FrameWindow(program)
{
    Text2.setMaxLength(40);
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
    text1.LostFocus = [this](int i) {
        text1[i].setText(
            amb::ambstis::checkedDateText(text1[i].text(), vb::today(program_.install()).format()));
    };
}

std::span<const GridColumn> Ambstin::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstin::colonneStampa() const
{
    return stampaCassa;
}

std::span<forms::DatePicker* const> Ambstin::date()
{
    // The array is a member because the returned span only points at it; a local one would be gone
    // when the caller reads it.
    date_ = {&text1[0], &text1[1], &text1[2]};
    return date_;
}

Ambstin::PrintSpec Ambstin::printSpec() const
{
    PrintSpec spec = FrameWindow::printSpec();
    // "005 E/C ..." gives 5 and the title names bank 5. Codes 0 and 999 name no single bank and
    // keep the base title.
    const int m = static_cast<int>(vb::val(vb::left(Combo1.text(), 3)));
    if (m >= 1 && m <= 30)
        spec.titolo = "E/C " + tabelle_.banche[static_cast<size_t>(m)];
    return spec;
}

void Ambstin::preparaRiga(int r)
{
    // The record number prints first, then the grid's columns 0 to 5.
    auto& tab = program_.settings().tabstampa;
    // Print cells count from 1 and follow stampaCassa: the record number takes cell 1, then grid
    // column k goes to cell k + 2, so column 5 lands in cell 7.
    tab[1].testo = elenco.textMatrix(r, colonnaRecord);
    for (int k = 0; k <= 5; ++k)
        tab[static_cast<size_t>(k + 2)].testo = elenco.textMatrix(r, k);
}

void Ambstin::caricatabcassa()
{
    // Clearing first keeps no text of an earlier load. Index 0 of both tables stays empty, since
    // the codes start at 1.
    tabelle_ = {};
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    for (int n = 1; n <= 100; ++n) {
        tabelle_.contropartite[static_cast<size_t>(n)][0] = t.revenueType(n);
        tabelle_.contropartite[static_cast<size_t>(n)][1] = t.costType(n).descrizione;
    }
    for (int b = 1; b <= 30; ++b)
        tabelle_.banche[static_cast<size_t>(b)] = t.bank(b).descrizione;
}

void Ambstin::avviata()
{
    caricatabcassa();
    Combo1.clear();
    Combo1.addItem("000 Solo i movimenti di cassa");
    for (int b = 1; b <= 30; ++b) {
        const std::string& nome = tabelle_.banche[static_cast<size_t>(b)];
        // Unnamed banks are left out, so an item's position is not its bank number; only the
        // three-digit prefix is.
        if (!vb::trim(nome).empty())
            Combo1.addItem(tre(b) + " E/C " + nome);
    }
    Combo1.addItem("999 Tutti i movimenti");
    Combo1.setListIndex(Combo1.listCount() - 1);
    Combo2.clear();
    Combo2.addItem("000 Tutte le contropartite");
    // Revenue texts get codes 1 to 100 and cost texts 101 to 200, so one number tells both side
    // and position: cost 5 becomes "105".
    for (int lato = 0; lato < 2; ++lato)
        for (int n = 1; n <= 100; ++n) {
            const std::string& testo =
                tabelle_.contropartite[static_cast<size_t>(n)][static_cast<size_t>(lato)];
            if (!vb::trim(testo).empty())
                Combo2.addItem(tre(n + 100 * lato) + " " + testo);
        }
    Combo2.setListIndex(0);
    elaboracassa();
}

void Ambstin::elaboracassa()
{
    beginFill();
    // The keys compare as text with the journal's year-month-day dates, where text order is date
    // order.
    const std::string dal = amb::report::periodKey(text1[0]);
    const std::string al = amb::report::periodKey(text1[1]);
    const std::string riporto = amb::report::periodKey(text1[2]);
    const std::string filtro = vb::ucase(vb::trim(Text2.text()));
    const int m = static_cast<int>(vb::val(vb::left(Combo1.text(), 3)));
    const int c = static_cast<int>(vb::val(vb::left(Combo2.text(), 3)));
    double entrateIniziali = 0, usciteIniziali = 0;
    std::vector<Movimento> movimenti;

    auto& gio = program_.files().gio;
    // The counters are read first because contatori[1] bounds the scan; if they cannot be read,
    // the scan does not run.
    const bool letti =
        program_.leggicontatori() &&
        vb::scan(gio, 1, program_.contatori[1], [&](long i, vb::RecordBytes<RecMovimento> bytes) {
            if (bytes.get<&RecMovimento::tipo>() !=
                static_cast<int16_t>(amb::records::TipoMovimentoContabile::Cassa))
                return;
            const std::string d = bytes.get<&RecMovimento::data>();
            // With a period of 20240301 to 20240331 and a carry-forward from 20240101, an entry of
            // 20240215 goes to the opening line, while 20231231 and 20240401 are dropped.
            const bool prima = d < dal;
            if ((prima && d < riporto) || d > al)
                return;
            // Of a cash entry of the range its description, its first three rows and its flag.
            std::string descrizione = bytes.get<&RecMovimento::descrizione>();
            // An empty filter passes everything; otherwise the description must start with it,
            // whatever the case. This and the later filters also apply to the opening amounts,
            // which are added only further down.
            if (!filtro.empty() && !vb::ucase(vb::trim(descrizione)).starts_with(filtro))
                return;
            const amb::records::RigheMovimento righe(bytes.bytes());
            const std::string conto1 = vb::fromCp1252(righe.riga(1).conto);
            const std::string conto2 = vb::fromCp1252(righe.riga(2).conto);
            Movimento mv;
            // The first row's account names the counter-part: "51010007" gives series 5101,
            // position 7 and key 7, while "52010007" gives key 107. Any other account leaves the
            // key at 0, so it passes only when no counter-part is chosen.
            const long n = static_cast<long>(vb::val(vb::mid(conto1, 5, 4)));
            const std::string serie = vb::left(conto1, 4);
            int chiave = 0;
            if (n >= 1 && n <= 100 && (serie == "5101" || serie == "5201")) {
                const int lato = serie == "5101" ? 0 : 1;
                mv.contropartita =
                    tabelle_.contropartite[static_cast<size_t>(n)][static_cast<size_t>(lato)];
                chiave = static_cast<int>(n) + 100 * lato;
            }
            if (vb::trim(mv.contropartita).empty())
                mv.contropartita = "Contropartita generica";
            // The second row's account tells the means: a number from 1 to 30 in characters 5 to 8
            // is a bank, anything else is cash.
            const long b = static_cast<long>(vb::val(vb::mid(conto2, 5, 4)));
            mv.mezzo = b >= 1 && b <= 30 ? static_cast<int>(b) : contanti;
            // 999 takes every means, 0 only cash, and any other code only that bank.
            if (m != 999 && ((m == 0 && mv.mezzo != contanti) || (m != 0 && mv.mezzo != m)))
                return;
            if (c != 0 && chiave != c)
                return;
            // A cancelled entry is listed but moves nothing.
            const bool annullato =
                !amb::records::movimentoInVigore(bytes.get<&RecMovimento::annullato>());
            mv.entrata = righe.riga(1).segno != 0;
            mv.importo = annullato ? 0 : righe.riga(1).importo;
            if (prima) {
                (mv.entrata ? entrateIniziali : usciteIniziali) += mv.importo;
                return;
            }
            mv.record = i;
            mv.data = d;
            mv.descrizione = std::move(descrizione);
            mv.conto3 = vb::fromCp1252(righe.riga(3).conto);
            movimenti.push_back(std::move(mv));
        });
    // The failure may also come from the counters, so the journal is named only when it has an
    // error itself.
    if (!letti && gio.file().err())
        forms::showFileError(app(), program_.err(), gio.path());
    // The accounts' names before any row: one the chart cannot give is said and nothing is
    // listed, no movement without its account.
    auto& con = program_.files().con;
    amb::archives::AccountNames nomeconto(con, program_.contatori[0]);
    std::vector<std::string> nomi;
    nomi.reserve(movimenti.size());
    // One name is stored per movement, even an empty one, because the rows below pair the two
    // vectors by index. A third row without an account number is not looked up.
    for (const Movimento& mv : movimenti)
        nomi.push_back(vb::val(mv.conto3) == 0 ? std::string() : nomeconto(mv.conto3));
    if (nomeconto.failed()) {
        forms::showArchiveError(app(), con);
        // The fill opened by beginFill is closed on this early return too.
        endFill(program_.valori().righeMinime);
        return;
    }

    const amb::printing::Settings& st = program_.settings();
    auto importo = [&](double v) { return amb::printing::formimporto(st, v); };
    // Ignores a row number that is not positive, so callers can pass on what nextRow returns when
    // it has no row to give.
    auto put = [&](int r, int col, const std::string& v) {
        if (r > 0)
            elenco.setTextMatrix(r, col, v);
    };
    double entrate = 0, uscite = 0;
    // The opening line holds every movement of the carry-forward range before the period,
    // wherever it stands in the journal; it shows only when the period lists something.
    if (!movimenti.empty()) {
        const int r = nextRow(2);
        put(r, 1, "Saldo iniziale");
        // Opening receipts of 300 and payments of 120 show as both amounts when sald is ticked,
        // otherwise as a net 180 under receipts. The totals start from what is shown, and the
        // final balance is the same either way.
        if (sald.value() == 1) {
            put(r, 4, importo(entrateIniziali));
            put(r, 5, importo(usciteIniziali));
            entrate = entrateIniziali;
            uscite = usciteIniziali;
        } else if (entrateIniziali > usciteIniziali) {
            entrate = entrateIniziali - usciteIniziali;
            put(r, 4, amb::printing::balanceText(st, entrate));
        } else {
            uscite = usciteIniziali - entrateIniziali;
            put(r, 5, amb::printing::balanceText(st, uscite));
        }
    }
    for (size_t k = 0; k < movimenti.size(); ++k) {
        const Movimento& mv = movimenti[k];
        const int r = nextRow(2);
        // Leaving before the amount is added keeps the totals to the movements that got a line.
        if (r < 0)
            break;
        put(r, colonnaRecord, std::to_string(mv.record));
        put(r, 0, vb::shownFromYmd(mv.data));
        put(r, 1, mv.descrizione);
        put(r, 2,
            mv.mezzo == contanti ? "Cassa contanti"
                                 : tabelle_.banche[static_cast<size_t>(mv.mezzo)]);
        const std::string& nome = nomi[k];
        put(r, 3, nome);
        put(r, mv.entrata ? 4 : 5, importo(mv.importo));
        (mv.entrata ? entrate : uscite) += mv.importo;
        // Without an account name the counter-part takes its place on the same line; with one, it
        // goes on a second line below.
        if (vb::trim(nome).empty()) {
            put(r, 3, mv.contropartita);
        } else {
            const int r2 = nextRow(2);
            put(r2, 3, mv.contropartita);
        }
    }
    int r = nextRow();
    put(r, 1, "Totale");
    put(r, 4, importo(entrate));
    put(r, 5, importo(uscite));
    r = nextRow();
    put(r, 1, "Saldo");
    // The balance is never negative: receipts of 500 and payments of 620 show 120 under payments,
    // and equal totals show zero under receipts.
    if (entrate >= uscite)
        put(r, 4, amb::printing::balanceText(st, entrate - uscite));
    else
        put(r, 5, amb::printing::balanceText(st, uscite - entrate));
    endFill(program_.valori().righeMinime);
}

} // namespace ambstin
