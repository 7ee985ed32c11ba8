/*
 * Shows the ledger card of one account in a grid and prints it. Loading the form sets the three
 * dates and the columns, then builds the card: the journal is turned into lines, and each line
 * becomes a grid row. The member righe_ links the screen and the printout. It is one past the last
 * filled row, or 0 when the card could not be read. Printing takes its text from the grid and not
 * from the journal, so changed dates count only after the card has been built again.
 */
#include "common/ambstis/ambstis.h"

#include "common/ambstis/ledger_lines.h"
#include "common/archives/account_code.h"
#include "common/archives/chart.h"
#include "common/masters/list_grid.h"
#include "common/printing/number_format.h"
#include "common/records/journal.h"
#include "common/report/listing_print.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <functional>

namespace amb::ambstis {

using masters::chiavedata;
using masters::impostabottoni;
using masters::impostacolonne;

using records::CounterSlot;

namespace {

// The length test also refuses short forms of a valid date: "1/1/2024" has 8 characters and fails.
bool exactDate(const std::string& text)
{
    std::string t = vb::trim(text);
    return vb::len(t) == 10 && vb::Date::parse(t).isValid();
}

} // namespace

std::string checkedDateText(const std::string& text, const std::string& today)
{
    return exactDate(text) ? text : today;
}

Ambstis::Ambstis(const LedgerCardContext& context)
    : forms::Form(context.app, "ambstis", {0, 0, 14910, 8520}, "Mastrini"), c_(context)
{
    // Like the other listing windows: a fixed size that shows the command row whole.
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    // The handlers capture this, so the form must stay at its address for as long as they can
    // fire.
    Load = [this] { Form_Load(); };
    text1.KeyPress = [this](int i, int& key) { text1_KeyPress(i, key); };
    text1.LostFocus = [this](int i) { text1_LostFocus(i); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    impostabottoni(bottone);
}

void Ambstis::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    setCaption(amb::archives::contomostrato(c_.codconto) + " " + c_.desconto);
    cartellapdf_ = report::reportPdfFolder(c_.install, c_.company);
    // The year comes from the working date. The fields must be filled before elaboramastrino runs,
    // because it reads its period from them.
    const std::string year = std::to_string(vb::today(c_.install).year());
    text1[0].setText("01/01/" + year);
    text1[1].setText("31/12/" + year);
    text1[2].setText("01/01/" + year);
    static const char* const headings[] = {"Registr", "Data",  "Descrizione movimento",
                                           "Dare",    "Avere", "Saldo"};
    static const int widths[] = {800, 1050, 8680, 1200, 1200};
    static const forms::Alignment align[] = {forms::Alignment::Right, forms::Alignment::Left,
                                             forms::Alignment::Left,  forms::Alignment::Right,
                                             forms::Alignment::Right, forms::Alignment::Right};
    impostacolonne(elenco, headings, widths, align);
    elaboramastrino();
}

// The keys are compared with > in text1_KeyPress, so their order has to follow the calendar.
std::string Ambstis::key(int index) const
{
    return chiavedata(text1[index].text());
}

// Rebuilds the whole card. The grid is hidden while it is filled, and errors are shown only after
// the grid and the pointer are back to normal.
void Ambstis::elaboramastrino()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Cutting down to the heading drops the old lines. The grid is then opened to its full size
    // once and trimmed at the end.
    elenco.setRows(1);
    elenco.setRows(32000);
    righe_ = 0;
    int riga = 1;
    const printing::Settings& s = c_.settings;
    auto amount = [&](double v) { return printing::formimporto(s, v); };
    const long n = c_.counters.read(CounterSlot::MovimentiContabili).count;
    const long accounts = c_.counters.read(CounterSlot::Conti).count;
    vb::Err err;
    vb::Archive<records::RecMovimento> gio(err);
    const std::string path = c_.install.companyFile(c_.company, "ambrelo.gio");
    gio.open(path, vb::Access::Read);
    // With the error cleared, a missing journal counts as read and gives an empty card, while any
    // other failure to open still sets letto to false.
    vb::clearIfMissing(err); // no journal: no movements
    std::vector<AccountLedger> conto(1);
    conto[0].codice = c_.codconto;
    conto[0].descrizione = c_.desconto;
    // A journal that is there but cannot be opened, or an entry that cannot be read, is said.
    // An account of the chart that cannot be read would leave its counterpart lines without a
    // name: the card shows nothing and says the chart.
    archives::AccountNames descrizione(c_.chart, accounts);
    // The grid takes rows 1 .. 31999: no line past them is built.
    const bool righe = gio.isOpen()
                           ? ledgerLines(gio, n, {key(0), key(1), key(2)}, regi.value() == 1,
                                         std::ref(descrizione), conto, {31999, 1})
                           : !err;
    // Asked only after ledgerLines has run, since the names are looked up during that call. It was
    // passed with std::ref so that the failure is recorded in this object and not in a copy.
    const bool letto = righe && !descrizione.failed();
    auto put = [&](int c, const std::string& v) {
        if (riga < 32000)
            elenco.setTextMatrix(riga, c, v);
    };
    const AccountLedger& a = conto[0];
    for (const LedgerLine& l : letto ? a.righe : std::vector<LedgerLine>{}) {
        switch (l.tipo) {
        case LedgerLineKind::Riporto:
            put(2, std::string(l.descrizione));
            put(3, amount(l.totdare));
            put(4, amount(l.totavere));
            put(5, printing::balanceText(s, l.saldo));
            break;
        case LedgerLineKind::Movimento:
            put(0, std::to_string(l.registrazione));
            put(1, vb::shownFromYmd(l.data));
            put(2, std::string(l.descrizione));
            put(l.dare ? 3 : 4, amount(l.importo));
            put(5, printing::balanceText(s, l.saldo));
            break;
        // Counterpart amounts stand in brackets and carry no balance, which sets them apart from
        // the account's own movements.
        case LedgerLineKind::Contropartita:
            put(2, std::string(l.descrizione));
            put(l.dare ? 3 : 4, "(" + amount(l.importo) + ")");
            break;
        }
        ++riga;
    }
    if (letto && !a.righe.empty()) {
        put(2, "A riportare");
        put(3, amount(a.totdare));
        put(4, amount(a.totavere));
        ++riga;
    }
    // Three lines and the closing row take riga from 1 to 5, so rows 1 to 4 are filled. The grid
    // still gets 26 rows.
    righe_ = std::min(riga, 32000);
    if (!letto) {
        // A card missing an entry would carry wrong totals: none is shown.
        righe_ = 0;
        elenco.setRows(1);
    }
    elenco.setRows(std::max(righe_, 26));
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    // A chart failure also makes letto false, so it is tested first. Otherwise the journal would
    // be named as the file at fault.
    if (descrizione.failed())
        forms::showArchiveError(app(), c_.chart);
    else if (!letto)
        forms::showFileError(app(), err, path);
}

void Ambstis::text1_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    // Uses up the Enter key, so that it is not processed further as typed input.
    keyAscii = 0;
    if (index < 2) {
        text1[index + 1].setFocus();
        return;
    }
    if (!exactDate(text1[2].text()))
        return;
    // Reached from the third field only. A period that starts after it ends sends the user back to
    // the first date, and the card is not rebuilt here.
    if (key(0) > key(1))
        text1[0].setFocus();
}

void Ambstis::text1_LostFocus(int index)
{
    // Text that is not a full valid date, an empty field included, is replaced by the working
    // date.
    text1[index].setText(checkedDateText(text1[index].text(), vb::today(c_.install).format()));
}

void Ambstis::bottone_Click(int index)
{
    switch (index) {
    case 0:
        unload();
        break;
    case 1:
        stampamastrino(1);
        break;
    case 2:
        stampamastrino(0);
        break;
    case 3:
        CMDialog1.showPrinter();
        break;
    case 4:
        elaboramastrino();
        break;
    default:
        break;
    }
}

void Ambstis::stampamastrino(int destinazione)
{
    // These must stay in the order of the grid columns, because the cells are copied by position.
    static constexpr report::ListingColumn cols[6] = {
        {"Reg.", 8, 0},  {"Data", 12, 0},  {"Descrizione movimento", 35, 0},
        {"Dare", 12, 1}, {"Avere", 12, 1}, {"Saldo", 12, 1}};
    const auto destination = static_cast<report::Destination>(destinazione);
    printing::Settings& s = c_.settings;
    report::ListingPrint job(app(), c_.install, s, destination, "Stampa mastrini");
    if (!job.started())
        return;
    job.setColumns(cols);
    const std::string titolo = caption();
    for (int r = 1; r <= righe_ - 1; ++r) {
        // The print cells count from 1 and the grid columns from 0: cell 4, "Dare", takes grid
        // column 3.
        for (int k = 1; k <= 6; ++k)
            s.tabstampa[static_cast<size_t>(k)].testo = elenco.textMatrix(r, k - 1);
        job.row(titolo);
    }
    // An account without entries in the period still prints its title, account and period.
    if (righe_ <= 1) {
        for (int k = 1; k <= 6; ++k)
            s.tabstampa[static_cast<size_t>(k)].testo.clear();
        s.tabstampa[3].testo = "Nessun movimento dal " + text1[0].text() + " al " + text1[1].text();
        job.row(titolo);
    }
    // The PDF program starts only for the file destination, and only once the job has finished
    // successfully.
    if (job.finish(titolo) && destination == report::Destination::PrintFile)
        report::startPdfProgram(c_.app, c_.install, c_.runProgram, cartellapdf_, "mastrino.pdf");
}

} // namespace amb::ambstis
