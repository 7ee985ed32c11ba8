#include "common/ambinc/ambinca.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambincc.h"
#include "common/ambinc/date_boxes.h"
#include "common/ambinc/host.h"
#include "common/archives/code_tables.h"
#include "common/archives/installed_programs.h"
#include "common/invoices/due_dates.h"
#include "common/payments/collection.h"
#include "common/payments/entry.h"
#include "common/printing/number_format.h"
#include "common/records/journal.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <algorithm>
#include <array>

namespace amb::ambinc {

using amb::payments::Side;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr forms::Color inputBack = forms::rgb(0xEB, 0xF7, 0xFE);
constexpr forms::Color frameText = forms::rgb(0xC0, 0x00, 0x00);
// The red of the captions to click: pure red reads at only 4.0:1 on the white of the frames.
constexpr forms::Color clickText = forms::rgb(0xD0, 0x00, 0x00);
constexpr forms::Color headingText = forms::rgb(0x00, 0x00, 0xC0);
constexpr forms::Color white = forms::rgb(0xFF, 0xFF, 0xFF);

// Labels of the rows of new collections, by row: caption, question and "Clic qui".
constexpr std::array<int, 6> rowCaption{31, 28, 29, 30, 53, 57};
constexpr std::array<int, 6> rowQuestion{32, 35, 37, 39, 51, 55};
constexpr std::array<int, 6> rowClick{33, 34, 36, 38, 52, 56};
// "Importo" beside the earlier collections and beside the new amounts.
constexpr std::array<int, 6> earlierAmount{25, 26, 27, 44, 45, 46};
constexpr std::array<int, 6> newAmount{47, 48, 49, 50, 54, 58};
constexpr int wholeQuestion = 40;
constexpr int wholeClick = 41;
constexpr int meansLabel = 42;
constexpr int notice = 43;

// An instalment date "ddmmyyyy" shown as dd/mm/yyyy.
std::string shownDate(const std::string& ddmmyyyy)
{
    return vb::shownFromDmy(vb::padRight(ddmmyyyy, 8));
}

// The same, empty unless the stored text holds a number above 0.
std::string shownDateIfSet(const std::string& ddmmyyyy)
{
    return vb::val(ddmmyyyy) > 0 ? shownDate(ddmmyyyy) : std::string();
}

} // namespace

Ambinca::Ambinca(PaymentWindows& windows)
    : forms::Form(windows.host().app, "ambinca", {0, 0, 14910, 8520},
                  amb::payments::variant(windows.host().side).captionInvoice),
      w_(windows), h_(windows.host())
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(forms::rgb(0x3A, 0x70, 0xB1));
    xsfondo.setStretch(true);
    const amb::payments::Variant& v = amb::payments::variant(h_.side);
    Frame2.setCaption(v.frame2);
    Frame3.setCaption(v.frame3);
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3}) {
        f->setBackColor(white);
        f->setForeColor(frameText);
    }
    total.setAlignment(forms::Alignment::Right);
    for (forms::TextBox* t : {&Text2[0], &Text2[1], &Text2[2], &total})
        t->setBackColor(inputBack);
    for (int i = 0; i < 12; ++i) {
        dsca[i].setBackColor(inputBack);
        sca[i].setBackColor(inputBack);
        sca[i].setAlignment(forms::Alignment::Right);
    }
    for (int i = 0; i < 6; ++i) {
        dver[i].setMaxLength(10);
        ver[i].setMaxLength(40);
        dver[i].setBackColor(inputBack);
        ver[i].setBackColor(inputBack);
    }
    Combo1.setBackColor(inputBack);
    Combo2.setBackColor(inputBack);
    layoutLabels();
    for (int i : {4, 5}) {
        dver[i].setVisible(false);
        ddver[i].setVisible(false);
        ver[i].setVisible(false);
    }
    for (int i : {4, 5, 10, 11}) {
        dsca[i].setVisible(false);
        sca[i].setVisible(false);
    }
    tiva.setVisible(false);
    bottone[0].setCaption("Annulla");
    bottone[1].setCaption("Conferma");

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Any unload shows the invoice list again; the close box first asks while new collections'
    // dates, amounts or means were typed since the invoice was shown ("Annulla" goes back
    // unasked, as the person's explicit way out).
    forms::closeBoxAsks(
        *this, [this] { return typed_.typed(); }, [this] { w_.ambinc().show(); });

    // The invoice and its earlier collections only inform: the focus goes to the first date.
    auto guard = [this] { dver[0].setFocus(); };
    Combo1.GotFocus = guard;
    total.GotFocus = guard;
    Text2.GotFocus = [guard](int) { guard(); };
    dsca.GotFocus = [guard](int) { guard(); };
    sca.GotFocus = [guard](int) { guard(); };

    collegadate(dver, ddver, h_.install, &ver, true);
    ver.KeyPress = [this](int i, int& key) {
        if (key == 13 && i < 3) {
            key = 0;
            dver[i + 1].setFocus();
        }
    };
    Label1.Click = [this](int i) { Label1_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
    bottone.Click = [this](int i) {
        if (i == 0) {
            tornaallista();
        } else {
            registraincasso();
        }
    };
}

// Captions and places of the labels; the texts of the rows follow the instalment number.
void Ambinca::layoutLabels()
{
    const amb::payments::Variant& v = amb::payments::variant(h_.side);
    auto put = [this](int i, forms::Control* frame, forms::Rect r, const std::string& text) {
        Label1[i].setContainer(frame);
        Label1[i].setRect(r);
        Label1[i].setCaption(text);
        Label1[i].setTransparent(true); // on the white of its frame
    };
    const char* const frame1[] = {"Numero del documento", "Data di emissione",
                                  "Data di registrazione", "Importo complessivo"};
    for (int i = 0; i < 4; ++i)
        put(i, &Frame1, {240 + i * 3000, 240, 2800, 210}, frame1[i]);
    put(4, &Frame2, {240, 300, 2000, 210}, "Tipo di pagamento");
    put(5, &Frame2, {240, 720, 5400, 210}, "Rateizzazione");
    put(6, &Frame2, {7400, 720, 5400, 210}, v.earlierHeading);
    for (int h : {5, 6}) {
        Label1[h].setForeColor(headingText);
        Label1[h].setFontBold(true);
        Label1[h].setFontUnderline(true);
    }
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        const int y = 1050 + i * 360;
        const int row = 350 + i * 400;
        put(7 + i, &Frame2, {240, y, 1600, 210}, "Data " + n + "' scadenza");
        put(13 + i, &Frame2, {3300, y, 800, 210}, "Importo");
        put(19 + i, &Frame2, {7400, y, 1600, 210}, "Data " + n + v.earlierDate);
        put(earlierAmount[static_cast<size_t>(i)], &Frame2, {10460, y, 800, 210}, "Importo");
        put(rowCaption[static_cast<size_t>(i)], &Frame3, {240, row, 2300, 210}, n + v.rowCaption);
        put(newAmount[static_cast<size_t>(i)], &Frame3, {4400, row, 800, 210}, "Importo");
        put(rowQuestion[static_cast<size_t>(i)], &Frame3, {7000, row, 4600, 210},
            "La " + n + v.rowQuestion);
        put(rowClick[static_cast<size_t>(i)], &Frame3, {11700, row, 900, 210}, "Clic qui");
        if (i >= 4)
            for (int k : {7 + i, 13 + i, 19 + i, earlierAmount[static_cast<size_t>(i)],
                          rowCaption[static_cast<size_t>(i)], newAmount[static_cast<size_t>(i)],
                          rowQuestion[static_cast<size_t>(i)], rowClick[static_cast<size_t>(i)]})
                Label1[k].setVisible(false);
    }
    put(wholeQuestion, &Frame3, {7000, 1950, 4600, 210}, v.wholeQuestion);
    put(wholeClick, &Frame3, {11700, 1950, 900, 210}, "Clic qui");
    put(meansLabel, &Frame3, {240, 2550, 2300, 210}, v.meansLabel);
    for (int k : {33, 34, 36, 38, 52, 56, wholeClick}) {
        Label1[k].setForeColor(clickText);
        Label1[k].setFontBold(true);
        Label1[k].setFontUnderline(true);
    }
    put(notice, nullptr, {120, 7250, 14595, 450},
        "Ai sensi della normativa antiriciclaggio non sono consentite operazioni di cassa per "
        "contanti per importi pari o superiori ai 1.000 Euro");
    Label1[notice].setForeColor(white);
    Label1[notice].setAlignment(forms::Alignment::Center);
    Label1[notice].setTransparent(true);
    Label1[notice].setWordWrap(true);
}

void Ambinca::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    total.setText("0 ");
    caricatabinc();
}

void Ambinca::caricatabinc()
{
    Combo1.clear();
    Combo2.clear();
    amb::archives::CodeTables tables;
    tables.leggitabelle(h_.companyFile("ambrelo.tab"));
    // Every payment term, blank ones included: list position = payment-terms number - 1.
    for (int n = 1; n <= 60; ++n)
        Combo1.addItem(tables.paymentTerm(n).descrizione);
    Combo2.addItem("000 Cassa contanti");
    for (int n = 1; n <= 30; ++n) {
        const std::string description = tables.bank(n).descrizione;
        if (!vb::trim(description).empty())
            Combo2.addItem(vb::zeroPad(n, 3) + " " + description);
    }
    const auto installed =
        amb::archives::InstalledPrograms::read(h_.install.programFile("ambrelo.prg"));
    h_.values.generalLedger = installed.has("=PIA") ? 1 : 0;
    h_.values.cashBook = installed.has("=CAS") ? 1 : 0;
}

void Ambinca::tornaallista()
{
    Ambinc& list = w_.ambinc();
    list.show();
    hide();
    list.show();
}

void Ambinca::azzerapagamenti()
{
    Ambinc::azzeraincassocli(recfattura2_);
}

void Ambinca::Form_Activate()
{
    if (h_.values.loadFlag != 0)
        return;
    h_.values.loadFlag = 1;
    const bool second = h_.values.tiposcelto != 0;
    Ambinc& list = w_.ambinc();
    const SideFiles names = sideFiles(h_.side);
    const auto slot = static_cast<long>(names.invoiceSlot);
    // An invoice or a party that cannot be read is said naming its file and the form is not
    // filled: the list comes back (nothing is shown or stored from an empty record).
    recfattura_ = {};
    recfattura2_ = {};
    party_ = {};
    auto& fte = second ? list.fteSec() : h_.invoices;
    auto& f2e = second ? list.f2eSec() : h_.seconds;
    contatore_ = second ? list.totSec().get(slot) : h_.counters.read(names.invoiceSlot);
    if (!forms::readRecord(app(), fte, h_.values.cliscelto, recfattura_) ||
        !forms::readRecord(app(), f2e, h_.values.cliscelto, recfattura2_)) {
        tornaallista();
        return;
    }
    party_ = second ? list.partySec().get(recfattura_.numcli) : h_.party(recfattura_.numcli);
    if (!party_.unreadable.empty()) {
        app().msgBox(party_.unreadable, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        tornaallista();
        return;
    }
    loadedHeader_ = recfattura_;
    loadedSecond_ = recfattura2_;
    if (recfattura2_.marcatore != amb::records::marcatoreFattura2)
        azzerapagamenti();
    const amb::payments::Variant& v = amb::payments::variant(h_.side);
    const std::string suffix = second ? " (anno precedente)" : "";
    // Only kind 1 is a credit note: a FatturaPA invoice (kind 7) is an invoice.
    setCaption((amb::records::notaCredito(recfattura_) ? v.captionCreditNote : v.captionInvoice) +
               suffix);
    if (Combo2.listCount() > 0)
        Combo2.setListIndex(0);
    visincasso();
    for (int i = 0; i < 4; ++i)
        if (dataerrata(dver[i].text()) == 1)
            ddver[i].setText(vb::today(h_.install).format());
    typed_.take();
    dver[0].setFocus();
}

void Ambinca::visincasso()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::printing::Settings& s = h_.settings;
    const auto& f = recfattura_;
    const auto& f2 = recfattura2_;
    Text2[0].setText(vb::trim(f.numero));
    Text2[1].setText(vb::shownFromYmd(f.dataemissione));
    Text2[2].setText(vb::shownFromYmd(f.dataregistrazione));
    std::array<amb::invoices::Rata, 6> due, paid;
    for (int i = 0; i < 6; ++i) {
        const amb::records::Instalment r =
            amb::records::instalment(f, f2, static_cast<size_t>(i));
        const std::string dueDate(r.dueDate);
        const std::string paidDate(r.paidDate);
        dsca[i].setText(i == 0 ? shownDate(dueDate) : shownDateIfSet(dueDate));
        sca[i].setText(amb::printing::formimporto(s, r.due));
        dsca[i + 6].setText(shownDateIfSet(paidDate));
        sca[i + 6].setText(amb::printing::formimporto(s, r.paid));
        const auto at = static_cast<size_t>(i);
        due[at] = {vb::numberText(r.due, vb::Precision::Double, '.', true), dueDate};
        paid[at] = {vb::numberText(r.paid, vb::Precision::Double, '.', true), paidDate};
    }
    // The fourth row as the issuing window shows it: with an instalment past the fourth, the
    // fourth and the later ones added up, due on the last of them; their collections alike.
    folded_ =
        amb::records::instalment(f, f2, 4).due > 0 || amb::records::instalment(f, f2, 5).due > 0;
    if (folded_) {
        const amb::invoices::Rata fourth = amb::invoices::rateaccorpate(due)[3];
        const amb::invoices::Rata fourthPaid = amb::invoices::rateaccorpate(paid)[3];
        dsca[3].setText(shownDateIfSet(fourth.scadenza));
        sca[3].setText(amb::printing::formimporto(s, vb::val(fourth.importo)));
        dsca[9].setText(shownDateIfSet(fourthPaid.scadenza));
        sca[9].setText(amb::printing::formimporto(s, vb::val(fourthPaid.importo)));
    }
    for (int i = 0; i < 6; ++i) {
        dver[i].setText("");
        ver[i].setText("");
    }
    const double sum = amb::records::importoDocumento(f, f2);
    total.setText(amb::printing::formimporto(s, sum) + " ");
    double terms = vb::val(f.pagamento);
    int n = terms >= 1 && terms <= 60 ? static_cast<int>(terms) : 1;
    if (n - 1 < Combo1.listCount())
        Combo1.setListIndex(n - 1);
    app().setMousePointer(forms::MousePointer::Default);
}

double Ambinca::rest(int k) const
{
    const amb::printing::Settings& s = h_.settings;
    const amb::records::Instalment r =
        amb::records::instalment(recfattura_, recfattura2_, static_cast<size_t>(k));
    if (amb::printing::arrotimporto(s, r.paid) == amb::printing::arrotimporto(s, r.due))
        return 0;
    return amb::printing::arrotimporto(s, r.due - r.paid);
}

// One row of new collection for an instalment that is not settled: today's date and the
// remaining amount, written with a decimal point so that the storing reads it back whole.
// The fourth row of an invoice of more instalments takes what is left of them all.
void Ambinca::fillRow(int k)
{
    double left = rest(k);
    if (folded_ && k == 3)
        left = amb::printing::arrotimporto(h_.settings, rest(3) + rest(4) + rest(5));
    if (left == 0)
        return;
    dver[k].setText(vb::today(h_.install).format());
    ver[k].setText(vb::numberText(left, vb::Precision::Double, '.', true));
    dver[k].setFocus();
}

void Ambinca::Label1_Click(int index)
{
    for (int k = 0; k < 6; ++k)
        if (rowClick[static_cast<size_t>(k)] == index) {
            fillRow(k);
            return;
        }
    if (index == wholeClick) {
        for (int k = 0; k < (folded_ ? 4 : 6); ++k)
            fillRow(k);
        dver[0].setFocus();
    }
}

amb::payments::CollectionEntry Ambinca::newCollections() const
{
    std::array<std::string, 6> dates, amounts;
    for (int i = 0; i < 6; ++i) {
        dates[static_cast<size_t>(i)] = dver[i].text();
        amounts[static_cast<size_t>(i)] = ver[i].text();
    }
    auto entry = amb::payments::CollectionEntry::fromTexts(dates, amounts);
    if (!folded_ || entry.amounts[3] <= 0)
        return entry;
    // The fourth row's amount over the fourth and later instalments, in order (the hidden
    // rows of the fifth and sixth are never typed).
    const amb::printing::Settings& s = h_.settings;
    double left = amb::printing::arrotimporto(s, entry.amounts[3]);
    int last = 3;
    for (int k = 3; k < 6; ++k) {
        if (amb::records::instalment(recfattura_, recfattura2_, static_cast<size_t>(k)).due > 0)
            last = k;
        const double share = std::max(0.0, std::min(left, rest(k)));
        entry.amounts[static_cast<size_t>(k)] = share;
        left = amb::printing::arrotimporto(s, left - share);
    }
    const auto lastAt = static_cast<size_t>(last);
    entry.amounts[lastAt] = amb::printing::arrotimporto(s, entry.amounts[lastAt] + left);
    for (int k = 4; k < 6; ++k)
        if (entry.amounts[static_cast<size_t>(k)] != 0)
            entry.dates[static_cast<size_t>(k)] = entry.dates[3];
    return entry;
}

int Ambinca::firstWrongDate() const
{
    return newCollections().firstInvalidRow();
}

void Ambinca::registraincasso()
{
    const auto entry = newCollections();
    const int wrong = entry.firstInvalidRow();
    if (wrong >= 0) {
        app().msgBox("Una o più date di versamento non sono valide",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        dver[wrong].setFocus();
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::printing::Settings& s = h_.settings;
    // The records as read, for a storing that cannot be written: a second try then starts
    // from them again instead of adding the collection twice.
    const amb::records::RecFattura readHeader = recfattura_;
    const amb::records::RecFattura2 readSecond = recfattura2_;
    amb::payments::StoreOutcome out =
        amb::payments::storeCollection(s, recfattura_, recfattura2_, entry);
    for (size_t i = 0; i < out.rowsNotInTable.size(); ++i)
        app().msgBox("Non è stato possibile aggiornare la tabella dell'iva a esigibilità "
                     "differita in quanto è stata raggiunta la massima rateazione possibile. "
                     "Correggete manualmente la tabella dalla gestione delle fatture emesse",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    tiva.setCaption(out.tiva);

    Ambinc& list = w_.ambinc();
    auto& fte = h_.values.tiposcelto == 0 ? h_.invoices : list.fteSec();
    auto& f2e = h_.values.tiposcelto == 0 ? h_.seconds : list.f2eSec();
    // Only the fields the collection changed are put over the records as the files now hold
    // them; a change another program made meanwhile to one of them refuses the collection.
    fte.file().err().clear();
    f2e.file().err().clear();
    const vb::SaveStatus saved =
        vb::saveRecordPair(fte, h_.values.cliscelto, loadedHeader_, recfattura_, f2e,
                           h_.values.cliscelto, loadedSecond_, recfattura2_);
    if (saved != vb::SaveStatus::Written) {
        // Nothing is posted for a collection that is not stored.
        recfattura_ = readHeader;
        recfattura2_ = readSecond;
        app().setMousePointer(forms::MousePointer::Default);
        if (saved == vb::SaveStatus::Conflict) {
            forms::showSaveConflict(app(), amb::records::nomeDocumento(recfattura_), true);
            return;
        }
        const vb::Err& err = f2e.file().err() ? f2e.file().err() : fte.file().err();
        const std::string failed = err.file().empty() ? fte.path() : err.file();
        app().msgBox("Impossibile scrivere il file " + failed +
                         ": l'incasso non è stato registrato",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }

    // The list shows the collection at its next activation, however the person comes back
    // to it.
    h_.values.ricaricalista = 1;
    if (out.total != 0 && h_.values.generalLedger == 1) {
        app().setMousePointer(forms::MousePointer::Default);
        h_.values.loadFlag = 0;
        // The entry form is the only window brought to the front: shown before this window
        // hides, with the list left hidden until the form is left (the form shows it then).
        // A list shown in between would be activated after the form by a window manager.
        w_.ambincc().show();
        hide();
        return;
    }
    if (out.total != 0 && h_.values.cashBook == 1) {
        const int means = static_cast<int>(vb::val(vb::left(Combo2.text(), 3)));
        const auto movement =
            amb::payments::cashBookEntry(amb::payments::variant(h_.side), recfattura_,
                                         party_.account, means, out.total, out.lastDate);
        // The journal is opened for the append only; the entry always goes to the current
        // company's journal and chart, whichever archive set the invoice came from. Its rows
        // move the accounts the chart holds, as every journal row does.
        vb::Archive<amb::records::RecMovimento> gio(h_.err);
        gio.open(h_.companyFile("ambrelo.gio"));
        const auto appended = amb::payments::postEntry(h_.counters, h_.chart, gio, movement);
        gio.close();
        // The collection is stored; a cash-book entry that could not be written is said, so
        // that the person records it by hand.
        if (!appended)
            app().msgBox(appended.message(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    }
    app().setMousePointer(forms::MousePointer::Default);
    list.show();
    hide();
    list.show();
}

} // namespace amb::ambinc
