// The supplier window. `modo` decides which layout is shown and which handlers act: while
// browsing (0) the scroll bar, the search box and the command row are shown; while editing
// (1 new, 2 change) only the store and cancel buttons. MasterWindow::editFrom is the one way
// into the editing layout and MasterWindow::browsing / annullafornitore the ways out.

#include "masters/ambfor/ambfor.h"

#include "common/ambinc/ambinc.h"
#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "common/ambstis/ambstis.h"
#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/archives/existence_switches.h"
#include "common/archives/installed_programs.h"
#include "common/archives/rows_file.h"
#include "common/masters/customer_copy.h"
#include "common/masters/fiscal_checks.h"
#include "common/masters/office_layout.h"
#include "common/program/selection_list.h"
#include "masters/ambfor/ambclii.h"
#include "masters/ambfor/ambclis.h"
#include "masters/ambfor/program.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <array>
#include <iterator>

namespace ambfor {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

using namespace amb::masters::layout;

// Text2(0) to Text2(37), by index. Registered office and tax data in frame 1, administrative
// office and commercial data in frame 2, payment, bank and accounts in frame 3.
// clang-format off
constexpr auto text2Places = amb::masters::partyBoxes(std::array<FramePlace, 4>{{
    {2, {1620, row(6), 480, 300}},  // discounts
    {2, {2400, row(6), 480, 300}},
    {2, {1620, row(5), 4020, 300}}, // e-mail
    {2, {4440, row(9), 600, 300}},  // code of the articles bought
}});
// The constructor reads places 0 to 37 in one loop over the boxes, so a row missing from the table
// stops the build here instead of leaving a box without a place.
static_assert(text2Places.size() == 38);


// The captions are matched to the labels by their position in the joined list, so a caption added
// in the middle moves those after it to the next label. The 45 twips added to a row bring the
// caption down to the level of the text in its box.
constexpr auto fieldLabels = joined(
    amb::masters::registeredOfficeCaptions,
    amb::masters::secondOfficeCaptions,
    std::array<FrameCaption, 5>{{
        {{2, {120, row(5) + 45, 1440, 270}}, "E Mail"},
        {{2, {120, row(6) + 45, 1440, 270}}, "Sconti"},
        {{2, {2160, row(6) + 45, 180, 270}}, "+"},
        {{2, {120, row(7) + 45, 1440, 270}}, "Utilizza prezzo"},
        {{2, {120, row(9) + 45, 4200, 600}},
         "Codice identificativo articoli acquistati dal fornitore"},
    }},
    amb::masters::bankAccountCaptions("Conto fornitore", "Conto costi"));
// clang-format on
static_assert(std::size(fieldLabels) == Ambfor::fieldLabelCount);

// The record's text fields against their boxes (the discounts, the payment term, the accounts
// and the switches are converted apart).
using R = amb::records::RecFornitore;
// Which box shows and stores which text field of the supplier; binding gives each box its
// field's width as MaxLength.
forms::BoundTexts<R> boundTexts(forms::ControlArray<forms::TextBox>& t)
{
    // Boxes 16 and 17 are left out because they hold numbers, and 26 to 37 because one account is
    // spread over three boxes. visfornitore and setfornitore treat these by hand, so a field added
    // there needs a line in both.
    return {forms::bind<&R::nome>(t[0]),          forms::bind<&R::intestazione>(t[1]),
            forms::bind<&R::indirizzo>(t[2]),     forms::bind<&R::cap>(t[3]),
            forms::bind<&R::citta>(t[4]),         forms::bind<&R::codicefiscale>(t[5]),
            forms::bind<&R::nazione>(t[6]),       forms::bind<&R::partitaiva>(t[7]),
            forms::bind<&R::nomeamm>(t[8]),       forms::bind<&R::intestazioneamm>(t[9]),
            forms::bind<&R::indirizzoamm>(t[10]), forms::bind<&R::capamm>(t[11]),
            forms::bind<&R::cittaamm>(t[12]),     forms::bind<&R::telefono1>(t[13]),
            forms::bind<&R::telefono2>(t[14]),    forms::bind<&R::telefono3>(t[15]),
            forms::bind<&R::email>(t[18]),        forms::bind<&R::codicearticoli>(t[19]),
            forms::bind<&R::banca>(t[20]),        forms::bind<&R::iban>(t[21]),
            forms::bind<&R::cin>(t[22]),          forms::bind<&R::abi>(t[23]),
            forms::bind<&R::cab>(t[24]),          forms::bind<&R::contocorrente>(t[25])};
}
// The four accounts, each in three boxes from this one on.
constexpr std::pair<int, std::string R::*> accountFields[] = {
    {26, &R::contofornitore}, {29, &R::contocosti}, {32, &R::contoiva}, {35, &R::contoesenti}};

} // namespace

// Takes the needed part of the code tables as a value of its own; the tables object itself is gone
// when this returns.
SupplierTables SupplierTables::read(const std::string& path)
{
    amb::archives::CodeTables tables;
    tables.leggitabelle(path);
    SupplierTables t;
    // Terms are numbered from 1 but land in a vector that starts at 0: term 1 becomes entry 0 and
    // term 60 entry 59. The payment list keeps this order, hence the 1 subtracted when a supplier
    // is shown and added when it is stored.
    for (int k = 1; k <= 60; ++k)
        t.pagamenti.push_back(tables.paymentTerm(k).descrizione);
    using amb::archives::DefaultAccount;
    // Slot 0 stays empty so that the index equals the number of the default account.
    // caricacodiciiva relies on it: slot 1 is the supplier's own ledger, slots 2 to 4 the other
    // three accounts.
    t.contidefault[1] = tables.defaultAccount(DefaultAccount::MastroFornitori);
    t.contidefault[2] = tables.defaultAccount(DefaultAccount::Costi);
    t.contidefault[3] = tables.defaultAccount(DefaultAccount::IvaCredito);
    t.contidefault[4] = tables.defaultAccount(DefaultAccount::EsentiAcquisti);
    return t;
}

// The base classes come first, so the boxes exist when window_ and texts_ are built on them. The
// callbacks given to window_ read the members when they run, not now: the three programme flags
// are still false here and get their values in caricatabfor.
Ambfor::Ambfor(Program& program)
    : forms::Form(program.app(), "ambfor", {0, 0, 12000, 8900}, "Gestione archivio fornitori"),
      PartyFrames(*this, boxCount, fieldLabelCount), SupplierControls(*this, *this),
      PartyBrowse(*this, *this), program_(program),
      window_(amb::masters::masterControls(*this), {"Anagrafica non trovata", "Il fornitore "},
              {[this] { caricafornitore(); }, [this] { visfornitore(); },
               [this] { window_.editFrom(Text2[0]); }, [this] { window_.browsing(); },
               [this] { browsingCommands(ricevute_, pagamenti_, piano_); },
               [this](bool editing) { editingCommands(editing); }},
              program.files().suppliers, program.files().err),
      texts_(boundTexts(Text2))
{
    window_.nameSearchTexts("fornitore");
    xx_versione.setCaption("Dez. U.15.1");
    nome.setMaxLength(40);
    static const char* const options[3] = {"Vendita 1 - sconto", "Vendita 2 - sconto", "Acquisto"};
    for (int i = 0; i < 3; ++i)
        prezz[i].setCaption(options[i]);
    // The position of a caption is the number of its command, the same that bottone_Click
    // receives: 6 is "Scheda", 13 is "Copia in clienti". Moving a caption means moving its case
    // too.
    static const char* const captions[14] = {
        "Esci",      "Nuovo",   "Modifica",  "Duplica", "Elimina",  "Importa",  "Scheda",
        "Pagamenti", "Annulla", "Memorizza", "Note",    "Mastrino", "Riordina", "Copia in clienti"};
    for (int i = 0; i < 14; ++i)
        bottone[i].setCaption(captions[i]);
    forms::Frame* const frames[] = {&Frame1, &Frame2, &Frame3};
    for (int i = 0; i < 38; ++i)
        amb::masters::placeIn(Text2[i], frames, text2Places[i]);
    // The code of the articles bought takes 3 of its field's 4 characters; the accounts are
    // stored in pieces of two, two and four.
    Text2[19].setMaxLength(3);
    // The limits of 2, 2 and 4 add up to the eight characters of a stored account. setfornitore
    // cuts each piece to the same widths, so nothing typed within these limits is lost.
    for (const auto& [box, field] : accountFields) {
        Text2[box].setMaxLength(2);
        Text2[box + 1].setMaxLength(2);
        Text2[box + 2].setMaxLength(4);
    }
    amb::masters::placeCaptions(fieldLabel, frames, fieldLabels, true);
    label2.setForeColor(forms::rgb(255, 255, 255));
    label2.setBackColor(forms::rgb(192, 0, 0));
    label2.setFontBold(true);

    // Putting the cursor into a field of a live supplier while browsing starts changing it.
    wireEvents(
        *this, program_, window_,
        {[this] { caricatabfor(); }, [this] { nuovofornitore(); }, [this] { duplicafornitore(); },
         [this] { annullafornitore(); }, [this] { memorizzafornitore(); },
         [this](int i) { return bottone_Click(i); }, [this](int i) { b_iva_Click(i); },
         "Questo fornitore è già stato memorizzato"},
        amb::program::partyList(program_, program_.codicechiamante, codiceAmbfor, nome, window_),
        existence_, nome, prezz, {&Combo1, &alle, &indeti, &postael, &soggiva, &differ});
    // The pressed look: 20 twips down while the mouse button is held.
    forms::pressedLook(b_cerca, b_cerca.top(), b_cerca.top() + 20);
    forms::pressedLook(b_lista, b_lista.top(), b_lista.top() + 20);
    forms::pressedLook(b_chk, row(4), row(4) + 20);
    forms::pressedLook(b_copia, row(1), row(1) + 10);
}

// --- Start-up ---

void Ambfor::caricatabfor()
{
    // The tables stay in tables_ after the start, because caricacodiciiva takes the default
    // accounts from them for each new or duplicated supplier.
    tables_ = SupplierTables::read(program_.companyFile("ambrelo.tab"));
    // Emptied first, so that a second run does not add the 60 terms again and break the link
    // between list position and term number.
    Combo1.clear();
    for (const std::string& p : tables_.pagamenti)
        Combo1.addItem(p);
    Combo1.setListIndex(0);
    const auto installed =
        amb::archives::InstalledPrograms::read(program_.install().programFile("ambrelo.prg"));
    // The flags are kept as members and not only applied to the buttons below, since the browsing
    // callback of window_ hands them to browsingCommands when that layout is set up.
    ricevute_ = installed.has("=FTR");
    pagamenti_ = installed.has("=PAG");
    piano_ = installed.has("=PIA");
    bottone[6].setVisible(ricevute_);
    bottone[7].setVisible(pagamenti_);
    bottone[11].setVisible(piano_);
}

// --- Showing a supplier ---

void Ambfor::caricafornitore()
{
    // showRecord gets visfornitore as the way to fill the form, and when it returns true the work
    // is done. Otherwise the price option, the switches and the payment term go to defaults, so
    // that they do not go on showing those of the supplier seen before.
    if (showRecord(window_, [this] { visfornitore(); }))
        return;
    prezz[0].setValue(true);
    for (forms::CheckBox* c : {&indeti, &postael, &differ})
        c->setValue(0);
    alle.setValue(1);
    soggiva.setValue(1);
    Combo1.setListIndex(0);
    label2.setVisible(false);
}

// Fills the form from window_.record and is the counterpart of setfornitore: a field converted in
// one needs the reverse conversion in the other.
void Ambfor::visfornitore()
{
    const R& r = window_.record;
    texts_.show(r);
    Text2[16].setText(std::to_string(r.sconto1));
    Text2[17].setText(std::to_string(r.sconto2));
    const double term = vb::val(r.pagamento);
    // Term "3" selects list entry 2. An empty, zero or too large term selects nothing (-1). The
    // range is tested on the double, before the cast, so a huge number in the field cannot
    // overflow the int.
    Combo1.setListIndex(term >= 1 && term <= Combo1.listCount() ? static_cast<int>(term) - 1 : -1);
    // An account "26010005" is shown as "26", "01" and "0005". Trimming removes the blanks that
    // setfornitore pads with, so an unused account gives three empty boxes.
    for (const auto& [box, field] : accountFields) {
        Text2[box].setText(vb::trim(vb::mid(r.*field, 1, 2)));
        Text2[box + 1].setText(vb::trim(vb::mid(r.*field, 3, 2)));
        Text2[box + 2].setText(vb::trim(vb::mid(r.*field, 5, 4)));
    }
    // Any value other than "1" or "2", an empty field included, shows the first option.
    if (r.tipoprezzo == "2")
        prezz[2].setValue(true);
    else if (r.tipoprezzo == "1")
        prezz[1].setValue(true);
    else
        prezz[0].setValue(true);
    // The switches differ in what an empty field means: these two are ticked unless the field is
    // "0", the three below only when it is "1". A record in which they were never filled thus
    // shows the first two on and the others off.
    alle.setValue(r.spesometro != "0" ? 1 : 0);
    soggiva.setValue(r.soggettoiva != "0" ? 1 : 0);
    differ.setValue(r.ivanondifferibile == "1" ? 1 : 0);
    indeti.setValue(r.etichettesecondario == "1" ? 1 : 0);
    postael.setValue(r.postaelettronica == "1" ? 1 : 0);
}

// Carries the form into window_.record in memory only; storeNew or storeChange must follow to
// write it. Fields without a control here, such as clientecopia, keep the value they had.
void Ambfor::setfornitore()
{
    R& r = window_.record;
    texts_.store(r);
    // Must come after texts_.store, which puts the country in as typed; before it, the capitals
    // would be overwritten.
    r.nazione = vb::ucase(Text2[6].text());
    // A whole number that does not fit 16 bits leaves the field as it was; a code is read by
    // its leading number, a discount as a typed percentage (decimal comma) and then rounded.
    auto whole = [](double typed, int16_t& field) {
        // Rounding comes before the range test, and halves go to the even number: "12,5" is stored
        // as 12 and "13,5" as 14. The test has to precede the cast, as converting a double outside
        // the 16-bit range is undefined.
        double v = vb::roundHalfEven(typed);
        if (v >= -32768 && v <= 32767)
            field = static_cast<int16_t>(v);
    };
    auto percent = [this](int box) { return amb::archives::valvirgola(Text2[box].text()); };
    whole(percent(16), r.sconto1);
    whole(percent(17), r.sconto2);
    // With nothing selected the index is -1 and "0" is stored, which visfornitore shows again as
    // no selection.
    r.pagamento = std::to_string(Combo1.listIndex() + 1);
    // Each piece is padded with blanks to its full width: "6", "1" and "25" become "6 1 25  ".
    // Without the padding a short piece would pull the following ones forward and visfornitore
    // would cut the account at the wrong places.
    for (const auto& [box, field] : accountFields)
        r.*field = vb::left(Text2[box].text() + "  ", 2) +
                   vb::left(Text2[box + 1].text() + "  ", 2) +
                   vb::left(Text2[box + 2].text() + "    ", 4);
    r.postaelettronica = postael.value() == 1 ? "1" : "0";
    r.etichettesecondario = indeti.value() == 1 ? "1" : "0";
    r.spesometro = alle.value() == 1 ? "1" : "0";
    r.soggettoiva = soggiva.value() == 1 ? "1" : "0";
    r.ivanondifferibile = differ.value() == 1 ? "1" : "0";
    r.tipoprezzo = prezz[0].value() ? "0" : prezz[1].value() ? "1" : "2";
    // Storing makes the supplier a live one; copiaInClienti, for example, turns away a record with
    // 1 here.
    r.eliminato = 0;
}

// --- Browsing ---

// --- Commands ---

bool Ambfor::bottone_Click(int index)
{
    // The supplier is handed over through the shared Program, so its number is set before the
    // other window is shown. A false result tells the caller that the command is not one of these.
    switch (index) {
    case 6:
        program_.numrecord = window_.recordNumber;
        program_.ambclis().show();
        return true;
    case 7:
        program_.numfornitore = window_.recordNumber;
        program_.archivioprec = 0;
        program_.ambinc().show();
        return true;
    case 10:
        program_.numrecord = window_.recordNumber;
        program_.ambnote().apri(window_.recordNumber, amb::ambnote::Archivio::Fornitori);
        return true;
    case 11:
        schedaconto();
        return true;
    case 13:
        copiaInClienti();
        return true;
    default:
        return false;
    }
}

void Ambfor::nuovofornitore()
{
    // The mode changes before the cursor goes to the first box at the end: entering a field while
    // still browsing would start a change of the supplier shown.
    window_.enterNew();
    label2.setVisible(false);
    for (int i = 0; i < 38; ++i)
        Text2[i].setText("");
    prezz[0].setValue(true);
    // Comes after the boxes are emptied, because it fills boxes 26 to 37 with the default accounts
    // and the loop would wipe them.
    caricacodiciiva();
    for (forms::CheckBox* c : {&alle, &soggiva, &postael})
        c->setValue(1);
    differ.setValue(0);
    indeti.setValue(0);
    Combo1.setListIndex(0);
    app().setMousePointer(forms::MousePointer::Default);
    Text2[0].setFocus();
}

void Ambfor::duplicafornitore()
{
    // A false result ends the command before any control is touched.
    if (!window_.duplicate("Duplicazione anagrafica"))
        return;
    // The accounts on the form are replaced by the defaults with a newly proposed number, so the
    // duplicate does not start on the ledger account of the supplier it comes from.
    caricacodiciiva();
    alle.setValue(1);
    soggiva.setValue(1);
    for (forms::CheckBox* c : {&differ, &indeti, &postael})
        c->setValue(0);
    Combo1.setListIndex(0);
    Text2[0].setFocus();
}

// Proposes the accounts of a supplier about to be entered. For its own account the table gives
// only group and ledger, the number being searched for; the other three are taken whole.
void Ambfor::caricacodiciiva()
{
    const std::string& own = tables_.contidefault[1];
    Text2[26].setText(vb::mid(own, 1, 2));
    Text2[27].setText(vb::mid(own, 3, 2));
    // Slot a + 1 goes to the three boxes from 26 + 3a: a = 1 puts slot 2 into boxes 29 to 31, a =
    // 3 puts slot 4 into boxes 35 to 37.
    for (int a = 1; a <= 3; ++a) {
        const std::string& s = tables_.contidefault[static_cast<size_t>(a + 1)];
        Text2[26 + 3 * a].setText(vb::mid(s, 1, 2));
        Text2[27 + 3 * a].setText(vb::mid(s, 3, 2));
        Text2[28 + 3 * a].setText(vb::mid(s, 5, 4));
    }
    SupplierFiles& f = program_.files();
    // The search reads group and ledger from boxes 26 and 27, so these must be filled first.
    const long proposal = amb::archives::firstFreeAccount(
        f.con, f.tot.read(CounterSlot::Conti).count, static_cast<long>(vb::val(Text2[26].text())),
        static_cast<long>(vb::val(Text2[27].text())));
    // With every number of the ledger taken the proposal passes 9999; the store refuses it.
    Text2[28].setText(amb::masters::digits(proposal, 4));
}

void Ambfor::memorizzafornitore()
{
    // Only the supplier's own account is held to these ranges; the cost, VAT and exempt accounts
    // are stored as typed.
    static const amb::masters::BoxRange ranges[] = {
        {26, 26, 49, 2,
         "Il numero del gruppo del conto fornitore deve essere compreso tra 26 e 49"},
        {27, 1, 99, 2, "Il numero del mastro del conto fornitore deve essere compreso tra 1 e 99"},
        {28, 1, 9999, 4, "Il numero del conto fornitore deve essere compreso tra 1 e 9999"}};
    // The address is checked when it is typed: one stored as it is stays with the supplier.
    if (!amb::masters::checkRanges(app(), Text2, ranges) ||
        !amb::masters::checkMailAddress(
            app(), Text2[18], window_.modo == Modo::Modify ? window_.loaded.email : std::string()))
        return;
    // A copy, since controllapartitaiva trims its argument and the box should keep what was typed.
    // The number is checked only when present and when the country is "IT" in capitals or small
    // letters; a foreign or blank one passes.
    std::string vat = Text2[7].text();
    if (!vb::trim(vat).empty() && vb::ucase(Text2[6].text()) == "IT" &&
        controllapartitaiva(vat) == 0) {
        app().msgBox("La partita iva non è corretta", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        Text2[7].setFocus();
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    if (window_.modo == Modo::New) {
        setfornitore();
        // setfornitore does not touch this field, so the new supplier could otherwise keep the
        // customer number of the one shown before, and copiaInClienti would say it was already
        // copied.
        window_.record.clientecopia = 0;
        if (!window_.storeNew()) {
            app().setMousePointer(forms::MousePointer::Default);
            app().msgBox(
                "Il fornitore non è stato memorizzato: l'archivio fornitori non può essere "
                "aggiornato",
                MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            return;
        }
        // Follows the store, so that a supplier that could not be written does not leave a ledger
        // account behind.
        creacontofor();
    } else if (window_.modo == Modo::Modify) {
        setfornitore();
        // A change that was not written stays on the form, to be stored again.
        if (!window_.storeChange())
            return;
        // Needed after a change too, because another account number may have been typed.
        creacontofor();
    }
    window_.browsing();
}

void Ambfor::creacontofor()
{
    SupplierFiles& f = program_.files();
    // The archive function has the same name as this method; without the namespace the call would
    // find the method itself.
    amb::masters::reportAccount(
        app(), amb::archives::creacontofor(f.tot, f.con, window_.record, window_.recordNumber));
}

void Ambfor::annullafornitore()
{
    window_.browsing();
    // Browsing again before the reload, so that the fields' focus does not re-enter editing.
    caricafornitore();
    nome.setFocus();
}

// --- Checks ---

int controllapartitaiva(std::string& text)
{
    // The trimming reaches the caller's string. Blanks around the number are accepted, one inside
    // is not: "123 5678901" has eleven characters but fails the digit test.
    text = vb::trim(text);
    // Only digits make a VAT number: a letter would count by its distance from "0".
    if (vb::len(text) != 11 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    // Reached only with exactly eleven digits, which the check digit sum counts on.
    return amb::masters::elevenDigitsRight(text) ? 1 : 0;
}

// Button 0 checks the tax code, the other the VAT number together with the country in box 6. The
// result is only shown; nothing is stored or refused here.
void Ambfor::b_iva_Click(int index)
{
    using namespace amb::masters;
    showCheck(app(), index == 0
                         ? taxCodeMessage(checkTaxCode(Text2[5].text()))
                         : vatNumberMessage(checkVatNumber(Text2[6].text(), Text2[7].text())));
}

// --- Delete, recover, reorder, ledger account, copy ---

void Ambfor::schedaconto()
{
    // The account comes from the record, not from the boxes.
    SupplierFiles& f = program_.files();
    showLedgerCardOf(program_, app(), f.con, f.tot.read(CounterSlot::Conti).count,
                     window_.record.contofornitore, "Il conto associato al fornitore non esiste");
}

void Ambfor::copiaInClienti()
{
    // No supplier is shown, so there is nothing to copy.
    if (window_.recordNumber <= 0)
        return;
    const char* const title = "Copia fornitore nei clienti";
    if (window_.record.eliminato == 1) {
        app().msgBox(amb::masters::deletedSupplierCopyMessage, MsgStyle::OkOnly | MsgIcon::Critical,
                     title);
        return;
    }
    // fortocli writes the number of the new customer into clientecopia, so a value below 1 means
    // that no copy was made yet. A repeated copy is allowed after the second question.
    const char* question =
        window_.record.clientecopia < 1
            ? "Questa funzione consente di copiare il fornitore selezionato nell'archivio dei "
              "clienti per poter, ad esempio, emettere un DDT intestato al fornitore o "
              "effettuare una operazione in regime di reverse charge o una operazione "
              "intracomunitaria: confermi?"
            : "Per questo fornitore è già stato copiato nell' archivio dei clienti: si desidera "
              "copiare nuovamente il fornitore?";
    if (app().msgBox(question, MsgStyle::YesNo | MsgIcon::Question, title) == MsgResult::Yes)
        fortocli();
}

// Asks nothing and does not look at the deleted mark: those tests are in copiaInClienti, and
// another caller must see to them beforehand.
void Ambfor::fortocli()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    SupplierFiles& f = program_.files();
    // The customer files are opened for the copy alone, on handles of their own.
    vb::Err err;
    amb::archives::CountersFile tot(err);
    // When the counters do not open, the empty result stands for a failed copy and the reason is
    // in the local err.
    const amb::masters::CustomerCopy copy =
        tot.open(program_.companyFile("ambrelo.tot"))
            ? amb::masters::appendCustomerFromSupplier(err, tot, program_.install(),
                                                       program_.company, window_.record)
            : amb::masters::CustomerCopy{};
    // Tested before the general failure because a full archive has a message of its own in place
    // of a file error.
    if (copy.status == amb::masters::CustomerCopyStatus::ArchiveFull) {
        app().setMousePointer(forms::MousePointer::Default);
        app().msgBox(amb::masters::customersFullMessage, MsgStyle::OkOnly | MsgIcon::Critical,
                     "Copia fornitore nei clienti");
        return;
    }
    if (!copy) {
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), err);
        return;
    }
    // The customer is already added at this point; what remains is to note its number in the
    // supplier.
    window_.record.clientecopia = static_cast<int16_t>(copy.numero);
    // Cleared so that a refused save is reported with its own error and not with one left by an
    // earlier operation.
    f.err.clear();
    const vb::SaveStatus saved =
        vb::saveRecord(f.fornitori, window_.recordNumber, window_.loaded, window_.record);
    if (saved != vb::SaveStatus::Written) {
        app().setMousePointer(forms::MousePointer::Default);
        window_.refused(saved, f.err, vb::trim(window_.loaded.nome));
        return;
    }
    app().setMousePointer(forms::MousePointer::Default);
    app().msgBox("Operazione eseguita", MsgStyle::OkOnly | MsgIcon::Exclamation,
                 "Copia fornitore nei clienti");
}

} // namespace ambfor
