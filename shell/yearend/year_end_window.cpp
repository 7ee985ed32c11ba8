/*
 * Carries the two-step course shared by the closing and opening windows: the parameters are filled
 * in, 'Conferma' runs the analysis into the grid, and a second 'Conferma' leads to the posting.
 * Whether the grid is visible tells which step is current, so showing it in mostraanteprima is
 * what turns the button from analysis to posting. The helpers lean on one another in order:
 * caricafinestra opens the archives, parametri fixes the account, iniziaanteprima, rigaanteprima
 * and mostraanteprima build the preview, then confermato, registra and registrato frame the
 * posting. Because the posting yields to the event loop, registrando_ holds off the buttons and
 * the unload until it ends.
 */
#include "shell/yearend/year_end_window.h"

#include "common/ambinc/account_list.h"
#include "common/archives/chart.h"
#include "common/docedit/window_behaviour.h"
#include "common/payments/collection.h"
#include "common/printing/number_format.h"
#include "common/printing/settings_load.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>

namespace amb::yearend {

using records::CounterSlot;

namespace {

// The grid grows by this many rows at a time, so that it is not resized for each entry: the call
// that would write row 20000 first raises it to 40000, up to the grid's own limit.
constexpr int previewRows = 20000;
// Heading included: a preview of 5 entries has righe_ at 6 and is still shown with 28 rows, 22 of
// them blank.
constexpr int minimumRows = 28;

} // namespace

// No archive is opened here. The settings start on company 0 and are replaced in caricafinestra,
// once the company is held.
YearEndWindow::YearEndWindow(YearEndContext& context, const std::string& name,
                             const std::string& caption)
    : forms::Form(context.app, name, {0, 0, 15180, 8580}, caption), c_(context),
      settings_(context.install, 0)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Label1[0].setCaption("Descrizione del movimento");
    Label1[1].setCaption("Numero del documento");
    Label1[2].setCaption("Data di registrazione movimento");
    // Index 1 has an empty rectangle in the layout, and the Enter order in Text1_KeyPress does not
    // lead to it.
    Text1[1].setVisible(false);
    Text1[0].setMaxLength(40);
    Text1[2].setMaxLength(20);
    Text1[3].setMaxLength(2);
    Text1[4].setMaxLength(2);
    Text1[5].setMaxLength(4);
    List2.setFontName("Courier New");
    elenco.setVisible(false);
    Label2.setWordWrap(true);
    bottone[0].setCaption("Annulla");
    bottone[1].setCaption("Conferma");
    forms::pressedLook(bottone, 8010, 8030);
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
    List1.Click = [this] { List1_Click(); };
    QueryUnload = [this](bool& cancel, forms::UnloadMode) {
        // The archives stay open until the posting that yields to the screen has ended.
        if (registrando_) {
            cancel = true;
            return;
        }
        // The files are closed before the hold goes, so the company stays held for as long as its
        // archives are open.
        files_.close();
        hold_.release();
    };
    bottone.Click = [this](int i) {
        if (registrando_)
            return;
        if (i != 1)
            chiudi();
        else if (!elenco.visible())
            analizza();
        else
            conferma();
    };
}

bool YearEndWindow::parametri(forms::Control& focusOnBadDate)
{
    if (datascelta().empty()) {
        messaggio("La data del movimento non è valida");
        focusOnBadDate.setFocus();
        return false;
    }
    contoscelto_ = cercacontoscelto();
    if (contoscelto_ == 0) {
        messaggio(missingAccount());
        Text1[3].setFocus();
        return false;
    }
    return true;
}

bool YearEndWindow::confermato(const std::string& question, const std::string& title)
{
    // After a Yes the hourglass and the waiting text stay on through the posting; registrato takes
    // them off, on failure too.
    if (app().msgBox(question, forms::MsgStyle::YesNo | forms::MsgIcon::Question, title) !=
        forms::MsgResult::Yes) {
        chiudi();
        return false;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    Label2.setCaption("Attendere...");
    return true;
}

Posting YearEndWindow::registra(const std::function<Posting(const std::function<void()>&)>& post)
{
    // Raised before the call, because doEvents can deliver a click or a close request in the
    // middle of the posting.
    registrando_ = true;
    const Posting posting = post([this] { app().doEvents(); });
    registrando_ = false;
    return posting;
}

void YearEndWindow::registrato(const Posting& posting, const std::string& done,
                               const std::string& title)
{
    Label2.setCaption("");
    app().setMousePointer(forms::MousePointer::Default);
    if (!posting.failure.empty()) {
        messaggio(posting.failure);
        return;
    }
    app().msgBox(done, forms::MsgStyle::OkOnly | forms::MsgIcon::Information, title);
    chiudi();
}

payments::PostingHeader YearEndWindow::testata() const
{
    return {vb::trim(text.text()), Text1[0].text(), Text1[2].text()};
}

bool YearEndWindow::caricafinestra()
{
    // The hold comes first, and what follows uses its company rather than asking the main program
    // again, so settings and archives belong to the company actually held.
    if (!hold_.take(*this, c_.install, c_.company())) {
        unload();
        return false;
    }
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    settings_ = printing::Settings(c_.install, hold_.company());
    printing::caricaconfig(app(), settings_);
    if (!files_.apricontabili(c_.install, hold_.company())) {
        forms::showFileError(app(), files_.err);
        files_.err.clear();
    }
    impostaelenco();
    ambinc::caricalistaconti(app(), List1, tot_, con_);
    return true;
}

void YearEndWindow::impostaelenco()
{
    static const char* const headings[6] = {
        "Data", "Descrizione movimento", "Conto", "Descrizione conto", "Dare", "Avere"};
    static constexpr int widths[5] = {1050, 4600, 1500, 4600, 1200};
    elenco.setCols(6);
    elenco.setRows(2);
    // The last column takes what is left: 340 plus the five widths makes 13290, so a grid of 14640
    // gives "Avere" 1350.
    int left = 340;
    for (int c = 0; c < 6; ++c) {
        elenco.setTextMatrix(0, c, headings[c]);
        const int w = c < 5 ? widths[c] : elenco.width() - left;
        elenco.setColWidth(c, w);
        left += w;
        elenco.setColAlignment(c, c >= 4 ? forms::Alignment::Right : forms::Alignment::Left);
    }
}

// Zero stands both for a code that no account has and for a failed read, which is told here. In
// either case `desc` keeps its earlier text.
long YearEndWindow::cercacontoscelto()
{
    const long count = tot_.read(CounterSlot::Conti).count;
    bool failed = false;
    const long found = archives::findAccount(con_, count, codicescelto(), failed);
    if (failed) {
        forms::showFileError(app(), err_, con_.path());
        return 0;
    }
    if (found > 0)
        desc.setCaption(con_.get(found).descrizione);
    return found;
}

std::string YearEndWindow::codicescelto() const
{
    return Text1[3].text() + Text1[4].text() + Text1[5].text();
}

void YearEndWindow::messaggio(const std::string& text)
{
    app().msgBox(text, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
}

std::string YearEndWindow::datascelta() const
{
    const std::string d = vb::trim(text.text());
    return payments::dataerrata10(d) == 0 ? d : std::string();
}

void YearEndWindow::Text1_LostFocus(int index)
{
    if (!ready() || index < 3)
        return;
    const int width = index == 5 ? 4 : 2;
    // The code is compared at full width, so a short entry is padded with zeros: "7" in box 3
    // becomes "07", "12" in box 5 becomes "0012". Text that is no number counts as 0.
    const std::string digits = vb::trim(vb::str(vb::val(Text1[index].text())));
    Text1[index].setText(vb::right(std::string(static_cast<size_t>(width), '0') + digits, width));
    if (index == 5 && cercacontoscelto() == 0) {
        messaggio(missingAccount());
        Text1[3].setFocus();
    }
}

void YearEndWindow::Text1_KeyPress(int index, int& key)
{
    if (key != 13)
        return;
    key = 0;
    // Enter goes from box 0 to 2, 3, 4, 5 and back to 0.
    static constexpr int next[6] = {2, 0, 3, 4, 5, 0};
    Text1[next[index]].setFocus();
}

void YearEndWindow::List1_Click()
{
    const std::string line = List1.listIndex() >= 0 ? List1.text() : std::string();
    // A line that does not begin with a positive number is no account, and neither is an empty
    // selection. The code stands in columns 1-2, 4-5 and 7-10 of an account line, the description
    // from column 12.
    if (!(vb::val(vb::left(line, 2)) > 0)) {
        Text1[3].setFocus();
        return;
    }
    Text1[3].setText(vb::mid(line, 1, 2));
    Text1[4].setText(vb::mid(line, 4, 2));
    Text1[5].setText(vb::mid(line, 7, 4));
    desc.setCaption(vb::mid(line, 12));
    Text1[0].setFocus();
    List1.setListIndex(-1);
}

void YearEndWindow::iniziaanteprima()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    Label2.setCaption("Attendere...");
    List2.clear();
    elenco.setRows(1);
    elenco.setRows(previewRows);
    righe_ = 1;
}

void YearEndWindow::rigaanteprima(const YearEndLine& line, bool inDebit)
{
    // righe_ counts the heading as well, so the first entry makes it 2 and is written in row 1.
    ++righe_;
    const int r = righe_ - 1;
    if (r >= elenco.rows())
        elenco.setRows(std::min(elenco.rows() + previewRows, forms::FlexGrid::maxRows));
    // The sign is dropped because the column chosen by `inDebit` carries it.
    const std::string amount = printing::formimporto(settings_, std::abs(line.saldo));
    elenco.setTextMatrix(r, 0, text.text());
    elenco.setTextMatrix(r, 1, Text1[0].text());
    elenco.setTextMatrix(r, 2, contomostrato(line.codice));
    elenco.setTextMatrix(r, 3, line.descrizione);
    elenco.setTextMatrix(r, inDebit ? 4 : 5, amount);
    List2.addItem(contomostrato(line.codice) + " " + vb::padRight(line.descrizione, 40) +
                  std::string(29, ' ') + (inDebit ? "" : std::string(15, ' ')) +
                  vb::right(std::string(12, ' ') + amount, 12));
}

void YearEndWindow::mostraanteprima(const printing::Settings& settings)
{
    elenco.setRows(righe_ < minimumRows ? minimumRows : righe_);
    docedit::coloraSeDueColori(elenco, settings.generale);
    Frame1.setVisible(false);
    List1.setVisible(false);
    List2.setVisible(false);
    elenco.setVisible(true);
    Label2.setCaption("Per confermare le registrazioni e procedere alla chiusura dei conti clic "
                      "su 'Conferma'; per uscire senza memorizzare nulla clic su 'Annulla'");
    app().setMousePointer(forms::MousePointer::Default);
}

void YearEndWindow::chiudi()
{
    app().setMousePointer(forms::MousePointer::Default);
    unload();
}

} // namespace amb::yearend
