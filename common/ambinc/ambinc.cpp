#include "common/ambinc/ambinc.h"

#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/ambinc/host.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/printing/settings_load.h"
#include "common/program/companies_box.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

namespace amb::ambinc {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr int maxRows = 32000;
// The list shows at least this many rows, the heading included.
constexpr int minRows = 26;

// What the invoice list of each side shows: the supplier's list has the protocol number in
// column 1 and every later column one place on.
struct ListLayout
{
    const char* caption;
    const char* hint;
    const char* exitCaption;
    const char* refreshCaption;
    int shown; // columns in view; the record-set and record-number columns follow
    std::array<const char*, 8> headings;
    std::array<int, 7> widths; // the last shown column takes the rest
    std::array<forms::Alignment, 8> align;
    std::array<bool, 8> sortable;
    int protocol; // the protocol number's column, -1 none
    // The hint of the main window of the collections (payments) program.
    const char* programHint;
};

using A = forms::Alignment;

const ListLayout collectionsList{
    "Gestione incassi fatture emesse",
    "Per visualizzare la situazione pagamenti clic sulla colonna \"Scoperto\"",
    "Esci",
    "Aggiorna",
    7,
    {"Registr.", "Data", "Fattura", "Data", "Cliente", "Importo", "Scoperto"},
    {1100, 1100, 1200, 1100, 7330, 1200},
    {A::Right, A::Left, A::Left, A::Left, A::Left, A::Right, A::Right},
    {true, false, true, false, true, false, false},
    -1,
    "Per visualizzare la situazione incassi clic sulla colonna \"Scoperto\"",
};

const ListLayout paymentsList{
    "Gestione pagamenti fatture ricevute",
    "Per visualizzare la situazione pagamenti clic sulla colonna \"Scoperto\"",
    "Fine lavoro",
    "Aggiorna lista",
    8,
    {"Registr.", "Protocollo", "Data", "Fattura", "Data", "Fornitore", "Importo", "Scoperto"},
    {1000, 1000, 1000, 1000, 1000, 6830, 1200},
    {A::Right, A::Left, A::Left, A::Left, A::Left, A::Left, A::Right, A::Right},
    {true, true, false, true, false, true, false, false},
    1,
    "Per visualizzare la situazione pagamenti clic sulla colonna \"Scoperto\"",
};

const ListLayout& listLayout(amb::payments::Side side)
{
    return side == amb::payments::Side::Payments ? paymentsList : collectionsList;
}

} // namespace

Ambinc::Ambinc(PaymentWindows& windows)
    : forms::Form(windows.host().app, "ambinc", {0, 0, 14910, 8520},
                  listLayout(windows.host().side).caption),
      side_(windows.host().side), w_(windows), h_(windows.host())
{
    // A fixed window like the collection window it opens: the command row stays in view.
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    const ListLayout& layout = listLayout(side_);
    bottone[0].setCaption(layout.exitCaption);
    bottone[1].setCaption(layout.refreshCaption);
    Label2.setCaption(layout.hint);
    visua[0].setCaption("Visualizza a partire dalla prima registrazione");
    visua[1].setCaption("Visualizza a partire dall'ultima registrazione");
    visua[0].setValue(true);
    for (int i = 0; i < srx.count(); ++i)
        srx[i].setCaption(layout.sortable[static_cast<size_t>(i)] ? "Riordina" : "");
    Picture2.setVisible(false);
    for (int i = 0; i < 6; ++i) {
        rata[i].setCaption(std::to_string(i + 1) + "' rata");
        ldov[i].setCaption("importo dovuto");
        lscad[i].setCaption("scadenza");
        lver[i].setCaption("importo versato");
        dver[i].setCaption("data");
        iscad[i].setCaption("000.000,00");
        iver[i].setCaption("000.000,00");
        iscad[i].setAlignment(forms::Alignment::Right);
        iver[i].setAlignment(forms::Alignment::Right);
    }
    for (int i = 0; i < 12; ++i)
        scad[i].setCaption("00/00/0000");
    selvis[0].setCaption("Visualizza tutte le registrazioni");
    selvis[1].setCaption("Visualizza solo le ultime 1000 registrazioni");
    selvis[2].setCaption("Visualizza solo le ultime 5000 registrazioni");
    if (w_.wholeCompany()) {
        wholeCompanyLayout();
    } else {
        Picture1.setVisible(false);
        xx_versione.setVisible(false);
    }
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) {
        w_.ambinca().unload();
        w_.ambincc().unload();
        fteSec_.close();
        f2eSec_.close();
        partySec_.close();
        totSec_.close();
        // The list is the program's main window: its exit and its close box end the program.
        if (w_.wholeCompany())
            w_.program().end();
    };
    visua.Click = [this](int) {
        if (incaricamento_ != 0)
            return;
        if (w_.wholeCompany())
            memorizzavista();
        else
            caricafatturecli();
    };
    selvis.Click = [this](int) {
        if (incaricamento_ == 0 && w_.wholeCompany())
            memorizzavista();
    };
    prec.Click = [this] { prec_Click(); };
    Combo1.Click = [this] { Combo1_Click(); };
    elenco.Click = [this] { elenco_Click(); };
    // The instalment panel belongs to the row it was opened on: it goes when another row is
    // pressed, when the pointer moves away from the press, when the rows are filled or sorted
    // again, when the window is left and on Esc.
    elenco.MouseDown = [this](int, int, int x, int y) {
        mouseX_ = x;
        mouseY_ = y;
        if (elenco.mouseRow() != panelRow_)
            nascondipagamenti();
    };
    elenco.MouseMove = [this](int, int, int x, int y) {
        if (std::abs(x - mouseX_) > 500 || std::abs(y - mouseY_) > 200)
            nascondipagamenti();
    };
    Deactivate = [this] { nascondipagamenti(); };
    setKeyPreview(true);
    KeyDown = [this](int& keyCode, int) {
        if (keyCode == forms::Key::Escape && Picture2.visible()) {
            nascondipagamenti();
            keyCode = 0;
        }
    };
    srx.Click = [this](int i) {
        nascondipagamenti();
        if (w_.wholeCompany()) {
            amb::docedit::riordina(app(), elenco, righeelenco_, i,
                                   listLayout(side_).sortable[static_cast<size_t>(i)],
                                   h_.settings.generale);
            elenco.setFocus();
            return;
        }
        if (!listLayout(side_).sortable[static_cast<size_t>(i)])
            return;
        int rows = elenco.rows();
        if (righeelenco_ < 26)
            elenco.setRows(righeelenco_);
        elenco.setRow(1);
        elenco.setRowSel(1);
        elenco.setCol(i);
        elenco.setColSel(i);
        elenco.sort(forms::SortMode::GenericAscending);
        elenco.setRows(rows);
        elenco.setFocus();
    };
    bottone.Click = [this](int i) {
        if (i == 0) {
            unload();
        } else {
            contatore_ = h_.counters.read(sideFiles(side_).invoiceSlot);
            refill();
        }
    };
}

// The places and texts of the program's main window: the grid above its sort buttons, the
// second company's row, the record choice at the left and the view order at the right.
void Ambinc::wholeCompanyLayout()
{
    Label2.setCaption(listLayout(side_).programHint);
    elenco.move(240, 420, 14475, 5730);
    for (int i = 0; i < srx.count(); ++i)
        srx[i].move(srx[i].left(), 6150, srx[i].width(), 255);
    prec.move(180, 6720, 255, 255);
    Label3.move(480, 6720, 5940, 255);
    Combo1.move(6540, 6660, 8175, 285);
    visua[0].move(10620, 7080, 4100, 225);
    visua[1].move(10740, 7320, 3980, 225);
    paga.move(11520, 7560, 3200, 255);
    Label2.move(300, 8100, 8000, 255);
    bottone[0].move(13410, 8010, 1245, 375);
    bottone[1].move(11880, 8010, 1485, 375);
}

void Ambinc::refill()
{
    if (w_.wholeCompany())
        caricafatture();
    else
        caricafatturecli();
}

void Ambinc::memorizzavista()
{
    amb::docedit::memorizzavista(app(), h_.settings, h_.settings.generale.vistaricevute, visua,
                                 selvis);
    caricafatture();
}

void Ambinc::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (w_.wholeCompany() && !w_.program().start())
        return;
    amb::printing::Settings& s = h_.settings;
    amb::printing::caricaconfig(app(), s);
    // The view code of list windows stands at offset 2 of the general record.
    incaricamento_ = 1;
    if (w_.wholeCompany())
        amb::docedit::mostravistaOTutti(s.generale.vistaricevute, visua, selvis);
    else if (s.generale.vistaricevute == 0)
        visua[0].setValue(true);
    else if (s.generale.vistaricevute == 10)
        visua[1].setValue(true);
    incaricamento_ = 0;
    inPrec_ = false;
    amb::program::caricaaziende(Combo1, h_.install, s.generale.aziendaprec, h_.company);
    apriarchiviprec();
    contatore_ = h_.counters.read(sideFiles(side_).invoiceSlot);
    const ListLayout& layout = listLayout(side_);
    const int shown = layout.shown;
    elenco.setCols(shown + 2);
    elenco.setRows(2);
    int w = 340;
    for (int c = 0; c < shown; ++c) {
        const auto k = static_cast<size_t>(c);
        elenco.setTextMatrix(0, c, layout.headings[k]);
        elenco.setColAlignment(c, layout.align[k]);
        int width = c < shown - 1 ? layout.widths[k] : elenco.width() - w;
        elenco.setColWidth(c, width);
        w += width;
    }
    // The two columns past the shown ones keep their data out of view.
    for (int c = shown; c < elenco.cols(); ++c)
        elenco.setColHidden(c, true);
    int left = elenco.left();
    for (int i = 0; i < shown; ++i) {
        int width = elenco.colWidth(i) + (i == 0 ? 60 : i == shown - 1 ? 240 : 0);
        srx[i].move(left, srx[i].top(), width, srx[i].height());
        left += width;
    }
    refill();
}

void Ambinc::Form_Activate()
{
    // After a posting the list shows the invoice's new state at once, whatever the lists'
    // reload switch says: a stale row would read as a posting that failed.
    if (h_.values.ricaricalista == 1) {
        contatore_ = h_.counters.read(sideFiles(side_).invoiceSlot);
        refill();
        h_.values.ricaricalista = 0;
    }
}

void Ambinc::apriarchiviprec()
{
    fteSec_.close();
    f2eSec_.close();
    partySec_.close();
    totSec_.close();
    if (prec.value() != 1)
        return;
    const vb::Installation& in = h_.install;
    const SideFiles names = sideFiles(side_);
    // A company without its folder lists nothing, and the person is told why.
    if (w_.wholeCompany() && !vb::folderExists(in.companyFolder(aziendasec_))) {
        app().msgBox("La cartella dell'azienda " + vb::zeroPad(aziendasec_, 3) +
                         " non esiste: le sue fatture non possono essere elencate",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    totSec_.open(in.companyFile(aziendasec_, "ambrelo.tot"));
    partySec_.open(in.companyFile(aziendasec_, names.master));
    fteSec_.open(in.companyFile(aziendasec_, names.invoices));
    f2eSec_.open(in.companyFile(aziendasec_, names.seconds));
    errSec_.dismiss(
        "an archive that cannot be opened reads as empty and fails, said, at its first write");
}

void Ambinc::prec_Click()
{
    if (inPrec_)
        return;
    inPrec_ = true;
    if (prec.value() == 1) {
        aziendasec_ = static_cast<int>(vb::val(vb::left(Combo1.text(), 3)));
        if (aziendasec_ == h_.company) {
            prec.setValue(0);
            inPrec_ = false;
            return;
        }
    }
    apriarchiviprec();
    refill();
    inPrec_ = false;
}

void Ambinc::Combo1_Click()
{
    if (prec.value() != 1)
        return;
    aziendasec_ = static_cast<int>(vb::val(vb::left(Combo1.text(), 3)));
    if (aziendasec_ == h_.company) {
        prec.setValue(0);
        return;
    }
    apriarchiviprec();
    refill();
}

vb::RandomFile* Ambinc::scan(vb::Archive<amb::records::RecFattura>& fte,
                             vb::Archive<amb::records::RecFattura2>& f2e,
                             const std::function<Party(long)>& party, long first, long count,
                             bool second)
{
    const bool whole = w_.wholeCompany();
    const ListLayout& layout = listLayout(side_);
    // Columns after the record number move one place on where the protocol number stands.
    const int p = layout.protocol > 0 ? 1 : 0;
    const amb::printing::Settings& s = h_.settings;
    vb::RandomFile* stopped = nullptr;
    std::unordered_map<long, Party> parties;
    // The second records beside, in runs, only their instalments decoded.
    using amb::records::RecFattura2;
    vb::Beside<RecFattura2, &RecFattura2::marcatore, &RecFattura2::rata, &RecFattura2::pagato>
        seconde(f2e, count);
    RecFattura f;
    // One pass over the invoices' bytes: a record that cannot be read ends the list there
    // (what is left to collect would leave it out); one past the end of the file is passed
    // over. Of an invoice the list takes only the members it shows and sums are decoded.
    const bool read = vb::scan(fte, first, count, [&](long n, vb::RecordBytes<RecFattura> bytes) {
        if (bytes.empty())
            return true;
        // A deleted invoice asks nothing more: the schedules and the payment status leave it
        // out too.
        if (bytes.get<&RecFattura::eliminata>() != 0 ||
            (!whole && bytes.get<&RecFattura::numcli>() != h_.values.numscelto))
            return true;
        bytes.into<&RecFattura::rata, &RecFattura::pagato, &RecFattura::notacredito,
                   &RecFattura::numcli, &RecFattura::protocollo, &RecFattura::dataemissione,
                   &RecFattura::numero, &RecFattura::dataregistrazione>(f);
        // Instalments 5 and 6 are in the second record; one past the end of its file holds
        // none.
        if (!f2e.isOpen() || !seconde.read(n)) {
            if (!f2e.isOpen()) // as a read of a file that is not open says it
                f2e.file().err().raise(vb::ErrorCode::BadFileName, f2e.path(), n);
            stopped = &f2e.file();
            return false;
        }
        const amb::records::InstalmentSums somme =
            amb::records::instalmentSums(f, seconde.record());
        double due = somme.due, paid = somme.paid;
        if ((second || paga.value() == 1) && !amb::printing::amountAbove(s, due, paid))
            return true;
        if (f.notacredito == 1) {
            due = -due;
            paid = -paid;
        }
        // A list longer than the grid's usual size grows it, up to the most rows a grid holds.
        if (rigalista_ >= elenco.rows()) {
            if (elenco.rows() >= forms::FlexGrid::maxRows)
                return false;
            elenco.setRows(std::min(elenco.rows() + maxRows, forms::FlexGrid::maxRows));
        }
        // Each party read once a list: the invoices name the same ones over and over.
        auto known = parties.find(f.numcli);
        if (known == parties.end())
            known = parties.emplace(f.numcli, party(f.numcli)).first;
        const Party& c = known->second;
        // A party that cannot be read ends the list there too, said by the caller.
        if (!c.unreadable.empty()) {
            partyUnreadable_ = c.unreadable;
            stopped = &fte.file();
            return false;
        }
        ++rigalista_;
        int r = rigalista_ - 1;
        elenco.setTextMatrix(r, 0, std::to_string(n));
        if (p)
            elenco.setTextMatrix(r, layout.protocol, vb::trim(vb::str(f.protocollo)));
        elenco.setTextMatrix(r, 1 + p, vb::shownFromYmd(f.dataemissione));
        elenco.setTextMatrix(r, 2 + p, vb::trim(f.numero));
        elenco.setTextMatrix(r, 3 + p, vb::shownFromYmd(f.dataregistrazione));
        elenco.setTextMatrix(r, 4 + p, c.name);
        elenco.setTextMatrix(r, 5 + p, amb::printing::formimporto(s, due));
        elenco.setTextMatrix(r, 6 + p, amb::printing::balanceText(s, due - paid));
        elenco.setTextMatrix(r, 7 + p, second ? "1" : "0");
        elenco.setTextMatrix(r, 8 + p, std::to_string(n));
        return true;
    });
    return read ? stopped : &fte.file();
}

void Ambinc::caricafatturecli()
{
    fill(1);
}

void Ambinc::caricafatture()
{
    const long count = contatore_.count;
    long first = 1;
    if (selvis[1].value())
        first = count - 999;
    else if (selvis[2].value())
        first = count - 4999;
    fill(std::max(first, 1L));
}

// Both lists: the current set from record `first`, the second set whole and uncovered only;
// the whole-company list follows the view order from its 24th row and stripes its rows.
void Ambinc::fill(long first)
{
    const bool whole = w_.wholeCompany();
    nascondipagamenti();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    elenco.setRows(maxRows);
    rigalista_ = 1;
    partyUnreadable_.clear();
    vb::RandomFile* unread =
        scan(h_.invoices, h_.seconds, h_.party, first, contatore_.count, false);
    if (!unread && prec.value() == 1 && totSec_.isOpen()) {
        // Last year's counters that cannot be read are said: their count is not taken as 0.
        if (totSec_.read(static_cast<long>(sideFiles(side_).invoiceSlot), contatoreSec_) ==
            vb::ReadStatus::Failed) {
            contatoreSec_ = {};
            unread = &totSec_.file();
        } else {
            unread = scan(
                fteSec_, f2eSec_, [this](long n) { return partySec_.get(n); }, 1,
                contatoreSec_.count, true);
        }
    }
    righeelenco_ = rigalista_;
    elenco.setRows(rigalista_ < minRows ? minRows : rigalista_);
    if (visua[1].value() && rigalista_ > (whole ? 23 : minRows))
        elenco.setTopRow(elenco.rows() - 22);
    else if (whole)
        elenco.setTopRow(1);
    if (whole)
        amb::docedit::coloraSeDueColori(elenco, h_.settings.generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (!partyUnreadable_.empty()) {
        app().msgBox(partyUnreadable_, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        partyUnreadable_.clear();
    } else if (unread) {
        forms::showFileError(app(), unread->err(), unread->path());
        unread->err().clear();
    }
}

void Ambinc::azzeraincassocli(amb::records::RecFattura2& r)
{
    r.marcatore = amb::records::marcatoreFattura2;
    r.imponibile.fill(0);
    r.imposta.fill(0);
    r.esente.fill(0);
    r.scadenza.fill("");
    r.datapagamento.fill("");
    r.rata.fill(0);
    r.pagato.fill(0);
    r.ivapagata.fill(0);
    r.ivacompetenza.fill(0);
    r.periodoiva.fill("");
    r.riserva = "";
}

void Ambinc::nascondipagamenti()
{
    Picture2.setVisible(false);
    panelRow_ = 0;
}

// The six instalments of an invoice as the sums count them: amounts through the amount
// formatter (blank for 0), "ddmmyyyy" dates shown as dd/mm/yyyy only when they hold a number
// above 0.
void Ambinc::mostrapagamenti(const amb::records::RecFattura& f, const amb::records::RecFattura2& f2)
{
    const amb::printing::Settings& s = h_.settings;
    auto shownDate = [](std::string_view ddmmyyyy) {
        const std::string date(ddmmyyyy);
        if (vb::val(date) <= 0)
            return std::string();
        return vb::shownFromDmy(date);
    };
    for (int n = 0; n < 6; ++n) {
        const amb::records::Instalment due =
            amb::records::instalment(f, f2, static_cast<size_t>(n));
        iscad[n].setCaption(amb::printing::formimporto(s, due.due));
        scad[2 * n].setCaption("");
        scad[2 * n].setCaption(shownDate(due.dueDate));
        iver[n].setCaption(amb::printing::formimporto(s, due.paid));
        scad[2 * n + 1].setCaption(shownDate(due.paidDate));
    }
}

// A click in the column "Scoperto" shows the instalments of the row's invoice; a click
// elsewhere selects the invoice for the collection window, after the cancelled check and,
// for a paid invoice, the offer to clear its collections.
void Ambinc::elenco_Click()
{
    const int r = elenco.mouseRow();
    if (r < 1)
        return;
    const long n = static_cast<long>(vb::val(elenco.textMatrix(r, elenco.cols() - 1)));
    if (n <= 0)
        return;
    h_.values.cliscelto = n;
    // The "Scoperto" column and the record-set column past it.
    const int uncovered = listLayout(side_).shown - 1;
    const bool second = vb::val(elenco.textMatrix(r, uncovered + 1)) != 0;
    auto& fte = second ? fteSec_ : h_.invoices;
    auto& f2e = second ? f2eSec_ : h_.seconds;
    if (elenco.mouseCol() == uncovered) {
        // The pointer's height is the grid's own: the panel goes 200 twips below it on the
        // form, moved up as far as needed to lie whole inside the window, in front of the grid.
        const int below = elenco.top() + mouseY_ + 200;
        const int lowest = scaleHeight() - Picture2.height();
        Picture2.move(8200, std::max(0, std::min(below, lowest)), Picture2.width(),
                      Picture2.height());
        Picture2.zOrder();
        Picture2.setVisible(true);
        panelRow_ = r;
        amb::records::RecFattura f;
        amb::records::RecFattura2 f2;
        // What cannot be read is said, never shown as an invoice without payments.
        if (!forms::readRecord(app(), fte, n, f) || !forms::readRecord(app(), f2e, n, f2)) {
            nascondipagamenti();
            return;
        }
        mostrapagamenti(f, f2);
        return;
    }
    h_.values.loadFlag = 0;
    h_.values.tiposcelto = second ? 1 : 0;
    amb::records::RecFattura f;
    // An invoice that cannot be read is said naming its file, neither shown nor written back;
    // one past the end of the file is not there.
    const vb::ReadStatus letta = fte.read(n, f);
    if (letta == vb::ReadStatus::Failed)
        forms::showArchiveError(app(), fte);
    if (letta != vb::ReadStatus::Found)
        return;
    if (f.eliminata == 1) {
        app().msgBox("Fattura annullata", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    if (f.saldata == 1) {
        if (app().msgBox("Fattura saldata. Vuoi azzerare il pagamento?",
                         MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes)
            return;
        // The invoice as read before the question: only the payment fields are put over the
        // record as the file now holds it, and a collection recorded meanwhile refuses it.
        const amb::records::RecFattura read = f;
        f.datapagamento.fill("");
        f.pagato.fill(0);
        f.saldata = 0;
        switch (vb::saveChanges(fte, n, read, f).status) {
        case vb::SaveStatus::Written:
            break;
        case vb::SaveStatus::Conflict:
            forms::showSaveConflict(app(), amb::records::nomeDocumento(read), true);
            return;
        case vb::SaveStatus::Failed:
            forms::showFileError(app(), fte.file().err());
            return;
        }
        // A second record past the end of its file was never written: it is made here.
        const bool reset = vb::updateRecord(f2e, n, [](amb::records::RecFattura2& f2) {
            if (f2.marcatore == amb::records::marcatoreFattura2)
                azzerapagamentiinv(f2);
            else
                azzeraincassocli(f2);
            return true;
        });
        if (!reset) {
            forms::showFileError(app(), f2e.file().err());
            return;
        }
    }
    hide();
    w_.ambinca().show();
}

void Ambinc::azzerapagamentiinv(amb::records::RecFattura2& r)
{
    r.datapagamento.fill("");
    r.pagato.fill(0);
    r.ivapagata.fill(0);
    r.ivacompetenza.fill(0);
    r.periodoiva.fill("");
}

} // namespace amb::ambinc
