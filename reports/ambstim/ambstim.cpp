/*
 * Fills the list in one pass over the journal: each entry is tested for period, balance, amount
 * and description, and one that passes gets a line for its first row and one for each later row
 * with an account. The filters are read from the controls once, when a fill begins. The totals
 * grow as rows are written, so the closing line sums what the grid shows. Each fill runs from
 * beginFill to endFill, also when the chart of accounts cannot be read.
 */
#include "reports/ambstim/ambstim.h"

#include "common/ambstis/ambstis.h"
#include "common/archives/chart.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstim/program.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace ambstim {

using amb::records::RecMovimento;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// Last column of `griglia`, without a heading and absent from `stampaMovimenti`. Only an entry's
// first line gets the record number here.
constexpr int colonnaRecord = 7;

// The fill writes by column number (3 the account, 5 Dare, 6 Avere), so a column moved here must
// move there too.
const std::array<GridColumn, 8> griglia{{{"Registr", 800, forms::Alignment::Right},
                                         {"Data", 1050},
                                         {"Descrizione movimento", 4200},
                                         {"Conto", 1500},
                                         {"Descrizione conto", 4200},
                                         {"Dare", 1200, forms::Alignment::Right},
                                         {"Avere", 0, forms::Alignment::Right},
                                         {"", -1}}};

const std::array<ListingColumn, 7> stampaMovimenti{{{"Reg.", 7, 0},
                                                    {"Data", 11, 0},
                                                    {"Descrizione movimento", 27, 0},
                                                    {"Conto", 10, 0},
                                                    {"Descrizione conto", 26, 0},
                                                    {"Dare", 14, 1},
                                                    {"Avere", 14, 1}}};

// Group, ledger and account of a code joined by points.
std::string contoPunti(const std::string& code)
{
    // "01010001" becomes "01.01.0001": the pieces overwrite ten points except those at positions 2
    // and 5. Cutting by bytes is right only for ASCII, where a byte is a character.
    if (code.size() == 8 && vb::isAscii(code)) { // eight plain characters: cut where they stand
        std::string out(10, '.');
        out.replace(0, 2, code, 0, 2);
        out.replace(3, 2, code, 2, 2);
        out.replace(6, 4, code, 4, 4);
        return out;
    }
    // A short code is padded first, so that the last four characters are the account part and not
    // a piece of the ledger.
    const std::string c = vb::padRight(code, 8);
    return vb::mid(c, 1, 2) + "." + vb::mid(c, 3, 2) + "." + vb::right(c, 4);
}

} // namespace

double importoFiltro(const std::string& text)
{
    std::string t = vb::trim(text);
    // The points go before the comma becomes one, or the decimal point would be erased too:
    // "1.234,50" gives 1234.5, while "1.234" stays 1.234.
    if (t.find(',') != std::string::npos) {
        std::erase(t, '.');
        std::replace(t.begin(), t.end(), ',', '.');
    }
    return vb::val(t);
}

Ambstim::Ambstim(Program& program) : FrameWindow(program)
{
    Text2.setMaxLength(40);
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
    text1.LostFocus = [this](int i) {
        text1[i].setText(
            amb::ambstis::checkedDateText(text1[i].text(), vb::today(program_.install()).format()));
    };
    zop.Click = [this] { elaboramovimenti(); };
    vis.Click = [this] { elaboramovimenti(); };
}

std::span<const GridColumn> Ambstim::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstim::colonneStampa() const
{
    return stampaMovimenti;
}

std::span<forms::DatePicker* const> Ambstim::date()
{
    // The span returned points into the member; a local array would be gone by the time the caller
    // reads it.
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void Ambstim::avviata()
{
    elaboramovimenti();
}

void Ambstim::elaboramovimenti()
{
    beginFill();
    // Both keys are compared as text with the entry's year-month-day date, where text order is
    // date order; the two end days are included.
    const std::string dal = amb::report::periodKey(text1[0]);
    const std::string al = amb::report::periodKey(text1[1]);
    // Trimmed and in capitals, as each description is when compared: "fatt" finds "Fattura 12".
    const std::string filtro = vb::ucase(vb::trim(Text2.text()));
    const double importo = importoFiltro(Text3.text());
    const bool zoppe = zop.value() == 1;
    const bool descrizioni = vis.value() == 1;
    const amb::printing::Settings& st = program_.settings();
    auto formato = [&](double v) { return amb::printing::formimporto(st, v); };
    double totdare = 0, totavere = 0;

    // Each code looked up once a fill: the journal names the same accounts over and over.
    std::unordered_map<std::string, std::string> trovate;
    amb::archives::AccountNames cercaconto(program_.files().con, program_.contatori[0]);
    auto descrizione = [&](const std::string& code) -> const std::string& {
        auto it = trovate.find(code);
        if (it == trovate.end())
            it = trovate.emplace(code, cercaconto(code)).first;
        return it->second;
    };
    using Riga = amb::records::RigheMovimento::Riga;
    // Writes one account row on grid line `r` and adds its amount to the total of the same side:
    // `segno` 0 is Dare, anything else Avere.
    auto riga = [&](int r, const Riga& m) {
        const std::string conto = vb::fromCp1252(m.conto);
        elenco.setTextMatrix(r, 3, contoPunti(conto));
        if (descrizioni)
            elenco.setTextMatrix(r, 4, descrizione(conto));
        elenco.setTextMatrix(r, m.segno == 0 ? 5 : 6, formato(m.importo));
        (m.segno == 0 ? totdare : totavere) += m.importo;
    };
    // The counters are read first because contatori[1] bounds the scan; if that fails the scan
    // does not start. In the callback true goes on to the next entry, listed or not, and false
    // stops the scan.
    auto& gio = program_.files().gio;
    // Of each entry the date; of one in the period its flag, description and rows.
    const bool letti =
        program_.leggicontatori() &&
        vb::scan(gio, 1, program_.contatori[1], [&](long j, vb::RecordBytes<RecMovimento> bytes) {
            const std::string d = bytes.get<&RecMovimento::data>();
            if (d < dal || d > al)
                return true;
            const amb::records::RigheMovimento righe(bytes.bytes());
            // A cancelled entry moves nothing: it counts as balanced and matches no amount.
            const bool annullato =
                !amb::records::movimentoInVigore(bytes.get<&RecMovimento::annullato>());
            if (zoppe) {
                double dare = 0, avere = 0;
                for (int k = 1; k <= 10; ++k) {
                    const Riga& m = righe.riga(k);
                    if (m.codice > 0)
                        (m.segno == 0 ? dare : avere) += m.importo;
                }
                // Rounded before comparing, since sums of doubles can differ in their last bits:
                // 0.1 + 0.2 is not exactly 0.3.
                if (annullato ||
                    amb::printing::arrotimporto(st, avere) == amb::printing::arrotimporto(st, dare))
                    return true;
            }
            // Zero means no amount filter. One matching row lists the whole entry: 122 finds an
            // entry of 122 against 100 and 22, and all three rows show.
            if (importo != 0) {
                bool trovato = false;
                for (int k = 1; k <= 10 && !annullato; ++k)
                    trovato = trovato || righe.riga(k).importo == importo;
                if (!trovato)
                    return true;
            }
            std::string testo = bytes.get<&RecMovimento::descrizione>();
            if (!filtro.empty() && !vb::ucase(vb::trim(testo)).starts_with(filtro))
                return true;
            int r = nextRow(1);
            if (r < 0)
                return false;
            elenco.setTextMatrix(r, colonnaRecord, std::to_string(j));
            elenco.setTextMatrix(r, 0, std::to_string(j));
            elenco.setTextMatrix(r, 1, vb::shownFromYmd(d));
            elenco.setTextMatrix(r, 2, std::move(testo));
            // Its number, date and description are listed, with no account rows and nothing added
            // to the totals.
            if (annullato)
                return true;
            // The first row shares the line of the number and date; later ones take new lines with
            // only the account columns filled, and those without an account are passed over.
            riga(r, righe.riga(1));
            for (int k = 2; k <= 10; ++k) {
                const Riga& m = righe.riga(k);
                if (m.codice <= 0)
                    continue;
                r = nextRow(1);
                if (r < 0)
                    return false;
                riga(r, m);
            }
            // A failed account lookup ends the scan here; the check after it then discards the
            // list.
            return !cercaconto.failed();
        });
    if (cercaconto.failed()) {
        // An account of the chart that cannot be read leaves no entry without its name: the
        // grid lists nothing.
        forms::showArchiveError(app(), program_.files().con);
        beginFill();
        endFill(program_.valori().righeMinime);
        return;
    }
    // The scan also ends early when nextRow gives no line, so a message appears only if the file
    // holds an error. The lines already listed stay, with their totals.
    if (!letti && gio.file().err())
        forms::showFileError(app(), program_.err(), gio.path());
    const int r = nextRow();
    if (r > 0) {
        elenco.setTextMatrix(r, 2, "Totale");
        elenco.setTextMatrix(r, 5, formato(totdare));
        elenco.setTextMatrix(r, 6, formato(totavere));
    }
    endFill(program_.valori().righeMinime);
}

} // namespace ambstim
