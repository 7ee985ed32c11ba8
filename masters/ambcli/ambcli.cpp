// The customer window. `modo` decides which layout is shown and which handlers act: while
// browsing (0) the scroll bar, the search box and the command row are shown; while editing
// (1 new, 2 change) only the store and cancel buttons. MasterWindow::editFrom is the one way
// into the editing layout and MasterWindow::browsing / annullacliente the ways out.

#include "masters/ambcli/ambcli.h"

#include "common/ambinc/ambinc.h"
#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "common/ambstis/ambstis.h"
#include "common/archives/chart.h"
#include "common/archives/existence_switches.h"
#include "common/archives/regions.h"
#include "common/archives/rows_file.h"
#include "common/masters/fiscal_checks.h"
#include "common/masters/office_layout.h"
#include "common/program/selection_list.h"
#include "common/report/document_pdf.h"
#include "masters/ambcli/ambclii.h"
#include "masters/ambcli/ambclis.h"
#include "masters/ambcli/ambstcb.h"
#include "masters/ambcli/program.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <array>
#include <cmath>
#include <iterator>

namespace ambcli {

using amb::masters::checkTaxCode;
using amb::masters::checkVatNumber;
using namespace amb::masters::layout;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// Text2(0) to Text2(43), by index. Registered office and tax data in frame 1, secondary
// address and commercial data in frame 2, payment, bank and accounts in frame 3.
// clang-format off
constexpr auto text2Places = joined(
    amb::masters::partyBoxes(std::array<FramePlace, 9>{{
        {2, {1620, row(6), 720, 300}},  // agent
        {2, {1620, row(5), 4020, 300}}, // e-mail
        {2, {1620, row(8), 4020, 300}}, // carrier, three lines
        {2, {1620, row(9), 4020, 300}},
        {2, {1620, row(10), 4020, 300}},
        {2, {1620, row(11), 4020, 300}}, // notes, two lines
        {2, {1620, row(12), 4020, 300}},
        {2, {3120, row(6), 480, 300}}, // discounts
        {2, {3840, row(6), 480, 300}},
    }}),
    std::array<FramePlace, 1>{{
        {1, {4140, row(6), 1500, 300}}, // office code of a public administration
    }});
// A row's position is the index of its Text2 box, and the constructor reads rows 0 to 43. A row
// added or dropped in the middle would move every later box to another place, so the count is
// fixed at compile time; the last row is Text2(43), the office code.
static_assert(text2Places.size() == 44);

// Captions are fitted to the boxes by their numbers: "Vettore" starts at 2880 and is 660 wide,
// ending at 3540 where Combo4 begins, and "Sconti" ends at 2520 + 600 = 3120, the left edge of the
// first discount box. Moving a box means moving its caption too.
constexpr auto fieldLabels = joined(
    amb::masters::registeredOfficeCaptions,
    std::array<FrameCaption, 1>{{{{1, {2880, row(6) + 45, 1260, 270}}, "Codice Ufficio"}}},
    amb::masters::secondOfficeCaptions,
    std::array<FrameCaption, 8>{{
        {{2, {120, row(5) + 45, 1440, 270}}, "E Mail"},
        {{2, {120, row(6) + 45, 1440, 270}}, "Codice agente"},
        {{2, {2520, row(6) + 45, 600, 270}}, "Sconti"},
        {{2, {3630, row(6) + 45, 180, 270}}, "+"},
        {{2, {120, row(7) + 45, 1440, 270}}, "Utilizza prezzo:"},
        {{2, {2880, row(7) + 45, 660, 270}}, "Vettore"},
        {{2, {120, row(8) + 45, 1440, 270}}, "Vettore usuale"},
        {{2, {120, row(11) + 45, 1440, 600}}, "Note da stampare sui documenti"},
    }},
    amb::masters::bankAccountCaptions("Conto cliente", "Conto ricavi"));
// clang-format on
static_assert(std::size(fieldLabels) == Ambcli::fieldLabelCount);

using amb::records::RecCliente;

// Which box shows and stores which text field of the customer; binding gives each box its
// field's width as MaxLength. The tax office code (Text2(43)) is stored trimmed, and only for
// a public administration, so it is bound for its length alone.
forms::BoundTexts<RecCliente> boundTexts(forms::ControlArray<forms::TextBox>& t)
{
    (void)forms::bind<&RecCliente::codiceufficio>(t[43]);
    // Boxes 16, 23 and 24 are missing because they hold numbers, and 31 to 42 because each account
    // is split over three boxes. viscliente and setcliente convert those by hand, so a new field
    // of that sort has to be added in both.
    return {forms::bind<&RecCliente::ragsoc1>(t[0]),
            forms::bind<&RecCliente::ragsoc2>(t[1]),
            forms::bind<&RecCliente::indirizzo>(t[2]),
            forms::bind<&RecCliente::cap>(t[3]),
            forms::bind<&RecCliente::citta>(t[4]),
            forms::bind<&RecCliente::codicefiscale>(t[5]),
            forms::bind<&RecCliente::suffissoiva>(t[6]),
            forms::bind<&RecCliente::partitaiva>(t[7]),
            forms::bind<&RecCliente::nomesec1>(t[8]),
            forms::bind<&RecCliente::nomesec2>(t[9]),
            forms::bind<&RecCliente::indirizzosec>(t[10]),
            forms::bind<&RecCliente::capsec>(t[11]),
            forms::bind<&RecCliente::cittasec>(t[12]),
            forms::bind<&RecCliente::telefono1>(t[13]),
            forms::bind<&RecCliente::telefono2>(t[14]),
            forms::bind<&RecCliente::telefono3>(t[15]),
            forms::bind<&RecCliente::email>(t[17]),
            forms::bind<&RecCliente::vettore1>(t[18]),
            forms::bind<&RecCliente::vettore2>(t[19]),
            forms::bind<&RecCliente::vettore3>(t[20]),
            forms::bind<&RecCliente::note1>(t[21]),
            forms::bind<&RecCliente::note2>(t[22]),
            forms::bind<&RecCliente::banca>(t[25]),
            forms::bind<&RecCliente::ibanpaese>(t[26]),
            forms::bind<&RecCliente::cin>(t[27]),
            forms::bind<&RecCliente::abi>(t[28]),
            forms::bind<&RecCliente::cab>(t[29]),
            forms::bind<&RecCliente::contocorrente>(t[30])};
}

} // namespace

// Bases are built in the order the class lists them, so the frames exist before CustomerControls
// puts its controls into them, and the text boxes exist before texts_ binds them. The callbacks
// given to window_ hold only `this` and read members such as installed_ when they are called.
Ambcli::Ambcli(Program& program)
    : forms::Form(program.app(), "ambcli", {0, 0, 12000, 8900}, "Gestione archivio clienti"),
      PartyFrames(*this, boxCount, fieldLabelCount), CustomerControls(*this, *this),
      PartyBrowse(*this, *this), program_(program),
      window_(amb::masters::masterControls(*this), {"Anagrafica non trovata", "Il cliente "},
              {[this] { caricacliente(); }, [this] { viscliente(); },
               [this] { window_.editFrom(Text2[0]); }, [this] { window_.browsing(); },
               [this] { browsingCommands(installed_.fte, installed_.inc, installed_.pia); },
               [this](bool editing) { editingCommands(editing); }},
              program.files().customers, program.files().err),
      texts_(boundTexts(Text2))
{
    window_.nameSearchTexts("cliente");
    nome.setMaxLength(40);
    prezz[0].setCaption("1");
    prezz[1].setCaption("2");
    // The position is the button's index, the same number bottone_Click switches on: 6 is
    // "Scheda", 13 is "DDT da fatturare". Reordering the captions would leave the buttons doing
    // what their old text said.
    static const char* const captions[14] = {
        "Esci",    "Nuovo",   "Modifica",  "Duplica", "Elimina",  "Importa",  "Scheda",
        "Fatture", "Annulla", "Memorizza", "Note",    "Mastrino", "Riordina", "DDT da fatturare"};
    for (int i = 0; i < 14; ++i)
        bottone[i].setCaption(captions[i]);
    // This comes after texts_ has bound the box to vettore2, so 38 is the limit that holds.
    Text2[19].setMaxLength(38);
    // The account codes are stored in pieces of two, two and four characters.
    for (int a = 0; a < 4; ++a) {
        // Account a takes boxes 31 + 3a to 33 + 3a: contocliente 31 to 33, contoricavi 34 to 36,
        // contoiva 37 to 39, contoesenti 40 to 42. viscliente, setcliente and caricacodiciiva use
        // the same arithmetic.
        Text2[31 + 3 * a].setMaxLength(2);
        Text2[32 + 3 * a].setMaxLength(2);
        Text2[33 + 3 * a].setMaxLength(4);
    }
    // The order must follow the frame numbers 1, 2, 3 used in the two tables of places.
    forms::Frame* const frames[] = {&Frame1, &Frame2, &Frame3};
    for (int i = 0; i < 44; ++i)
        amb::masters::placeIn(Text2[i], frames, text2Places[i]);
    amb::masters::placeCaptions(fieldLabel, frames, fieldLabels, true);
    label2.setForeColor(forms::rgb(128, 0, 0)); // 192 reads at only 3.6:1 on the grey
    label2.setFontBold(true);

    // Putting the cursor into a field of a live customer while browsing starts changing it.
    wireEvents(*this, program_, window_,
               {[this] { caricatabcli(); }, [this] { nuovocliente(); },
                [this] { duplicacliente(); }, [this] { annullacliente(); },
                [this] { memorizzacliente(); }, [this](int i) { return bottone_Click(i); },
                [this](int i) { b_iva_Click(i); }, "Questo cliente è già stato memorizzato"},
               amb::program::partyList(program_, program_.chiamante, codiceAmbcli, nome, window_),
               existence_, HScroll1, prezz,
               {&Combo1, &Combo2, &Combo3, &Combo4, &pa, &differ, &soggiva, &alle, &riba, &indrib,
                &postael, &indeti});
    Combo4.Click = [this] { Combo4_Click(); };
}

// --- Start-up ---

void Ambcli::caricatabcli()
{
    // The lists are filled in table order because the customer stores positions, not texts:
    // pagamento is the list index plus one, regione and sostituzioneiva are the index itself.
    tables_ = CustomerTables::read(program_.companyFile("ambrelo.tab"));
    Combo1.clear();
    for (const std::string& p : tables_.pagamenti)
        Combo1.addItem(p);
    Combo3.clear();
    for (const std::string& v : tables_.vatChoices())
        Combo3.addItem(v);
    Combo4.clear();
    // Only the first line of a carrier shows in the list; Combo4_Click uses the list position to
    // find all three lines in vettori, so the two must stay in the same order.
    for (const Carrier& c : tables_.vettori)
        Combo4.addItem(c.lines[0]);
    Combo2.clear();
    for (const std::string& r : amb::archives::regions())
        Combo2.addItem(r);
    bloccovettore_ = true;
    Combo4.setListIndex(0);
    bloccovettore_ = false;
    Combo1.setListIndex(0);
    Combo3.setListIndex(0);

    // These flags are what the browsing callback hands to browsingCommands.
    installed_ = InstalledPrograms::read(program_.install().programFile("ambrelo.prg"));
}

// --- Showing a customer ---

void Ambcli::caricacliente()
{
    // The rest runs only when showRecord returns false, and puts the choices at fixed values so
    // that those of a customer shown earlier do not stay on the form.
    if (showRecord(window_, [this] { viscliente(); }))
        return;
    for (forms::CheckBox* c : {&consumatore, &indeti, &indrib, &differ, &postael, &riba})
        c->setValue(0);
    alle.setValue(1);
    soggiva.setValue(1);
    prezz[0].setValue(true);
    Combo1.setListIndex(0);
    Combo2.setListIndex(0);
    Combo3.setListIndex(3);
    label2.setVisible(false);
}

// Copies window_.record to the form and leaves the record as it is; setcliente is the way back. A
// field added to one needs its counterpart in the other, or a change stored from the form would
// not carry what was shown.
void Ambcli::viscliente()
{
    const amb::records::RecCliente& r = window_.record;
    texts_.show(r);
    Text2[16].setText(std::to_string(r.agente));
    Text2[23].setText(std::to_string(r.sconto1));
    Text2[24].setText(std::to_string(r.sconto2));
    const std::string* accounts[] = {&r.contocliente, &r.contoricavi, &r.contoiva, &r.contoesenti};
    for (int a = 0; a < 4; ++a) {
        // mid counts from 1, so the account 24010015 shows as 24, 01 and 0015.
        Text2[31 + 3 * a].setText(vb::mid(*accounts[a], 1, 2));
        Text2[32 + 3 * a].setText(vb::mid(*accounts[a], 3, 2));
        Text2[33 + 3 * a].setText(vb::mid(*accounts[a], 5, 4));
    }
    Text2[43].setText(r.pa == "1" ? vb::trim(r.codiceufficio) : std::string());
    pa.setValue(r.pa == "1" ? 1 : 0);
    // The comparisons differ on purpose of the blank field: a flag tested with == "1" shows
    // unticked when it is blank, while soggiva and spesometro, tested with != "0", show ticked.
    differ.setValue(r.nondifferibile == "1" ? 1 : 0);
    soggiva.setValue(r.soggiva != "0" ? 1 : 0);
    alle.setValue(r.spesometro != "0" ? 1 : 0);
    consumatore.setValue(r.consumatore == "1" ? 1 : 0);
    riba.setValue(r.riba == 1 ? 1 : 0);
    indrib.setValue(r.indrib == "1" ? 1 : 0);
    postael.setValue(r.postael == "1" ? 1 : 0);
    indeti.setValue(r.indeti == "1" ? 1 : 0);
    if (r.prezzo == "1")
        prezz[1].setValue(true);
    else
        prezz[0].setValue(true);
    // pagamento counts from 1 and the list from 0: with five entries, 5 selects index 4, while 0
    // or 6 selects nothing.
    Combo1.setListIndex(r.pagamento >= 1 && r.pagamento <= Combo1.listCount() ? r.pagamento - 1
                                                                              : -1);
    // A code outside the range shows as entry 0, for example 22 here or 25 in Combo3. setcliente
    // stores the entry that is selected, so that is also what a later store writes.
    Combo2.setListIndex(r.regione >= 0 && r.regione <= 21 ? r.regione : 0);
    Combo3.setListIndex(r.sostituzioneiva >= 0 && r.sostituzioneiva <= 24 ? r.sostituzioneiva : 0);
    // Combo4 is only a picker and has no field of its own. The flag makes Combo4_Click return at
    // once; without it, going back to the first entry could copy that carrier over the three lines
    // just shown from the record.
    bloccovettore_ = true;
    Combo4.setListIndex(0);
    bloccovettore_ = false;
}

// Fills window_.record from the form in memory only; storeNew or storeChange writes it afterwards.
// The values are taken as they stand, so memorizzacliente runs its checks first.
void Ambcli::setcliente()
{
    amb::records::RecCliente& r = window_.record;
    texts_.store(r);
    // Must follow texts_.store, which puts the suffix into the record as typed.
    r.suffissoiva = vb::ucase(Text2[6].text());
    // A whole number that does not fit 16 bits leaves the field as it was; a code is read by
    // its leading number, a discount as a typed percentage (decimal comma) and then rounded.
    auto whole = [](double typed, int16_t& field) {
        // Halves go to the even number: a discount typed as 12,5 is stored as 12, and 13,5 as 14.
        // The range is tested after rounding, since that is the value the cast receives.
        double v = vb::roundHalfEven(typed);
        if (v >= -32768 && v <= 32767)
            field = static_cast<int16_t>(v);
    };
    auto percent = [this](int box) { return amb::archives::valvirgola(Text2[box].text()); };
    whole(vb::val(Text2[16].text()), r.agente);
    whole(percent(23), r.sconto1);
    whole(percent(24), r.sconto2);
    std::string* accounts[] = {&r.contocliente, &r.contoricavi, &r.contoiva, &r.contoesenti};
    // Joins the pieces that viscliente splits: 24, 01 and 0015 become 24010015.
    for (int a = 0; a < 4; ++a)
        *accounts[a] = vb::left(Text2[31 + 3 * a].text(), 2) +
                       vb::left(Text2[32 + 3 * a].text(), 2) +
                       vb::left(Text2[33 + 3 * a].text(), 4);
    r.codiceufficio = vb::trim(Text2[43].text());
    r.pa = pa.value() == 1 ? "1" : "0";
    r.nondifferibile = differ.value() == 1 ? "1" : "0";
    r.soggiva = soggiva.value() == 1 ? "1" : "0";
    r.spesometro = alle.value() == 1 ? "1" : "0";
    r.consumatore = consumatore.value() == 1 ? "1" : "0";
    r.riba = riba.value() == 1 ? 1 : 0;
    r.indrib = indrib.value() == 1 ? "1" : "0";
    r.postael = postael.value() == 1 ? "1" : "0";
    r.indeti = indeti.value() == 1 ? "1" : "0";
    // The button captioned 1 is stored as "0" and the one captioned 2 as "1".
    r.prezzo = prezz[0].value() ? "0" : "1";
    // With nothing selected the index is -1, which is stored as 0 and shows again as no selection.
    r.pagamento = static_cast<int16_t>(Combo1.listIndex() + 1);
    r.regione = static_cast<int16_t>(Combo2.listIndex() < 0 ? 0 : Combo2.listIndex());
    r.sostituzioneiva = static_cast<int16_t>(Combo3.listIndex() < 0 ? 0 : Combo3.listIndex());
    // Whatever the record held before, storing it from the form marks it as not deleted.
    r.eliminato = 0;
}

// --- Browsing ---

// --- Commands ---

bool Ambcli::bottone_Click(int index)
{
    // True tells the caller that the button was dealt with here; false leaves it to the commands
    // shared with other windows. Each window opened here finds the customer through program_, so
    // the number is set before show() or apri().
    switch (index) {
    case 10:
        program_.cliscelto = window_.recordNumber;
        program_.numscelto = 1;
        program_.ambnote().apri(window_.recordNumber, amb::ambnote::Archivio::Clienti);
        return true;
    case 11:
        schedaconto();
        return true;
    case 6:
        program_.cliscelto = window_.recordNumber;
        program_.ambclis().show();
        return true;
    case 13:
        program_.cliscelto = window_.recordNumber;
        program_.ambstcb().show();
        return true;
    case 7:
        // Here numscelto carries the record number, with tiposcelto at 0, while the notes command
        // puts the number in cliscelto and sets numscelto to 1. The two uses must not be mixed up.
        program_.numscelto = window_.recordNumber;
        program_.tiposcelto = 0;
        program_.ambinc().show();
        return true;
    default:
        return false;
    }
}

// Switches to the new-customer layout and fills the form with starting values. Nothing is written
// until memorizzacliente, so cancelling leaves no trace of the customer in the archive.
void Ambcli::nuovocliente()
{
    window_.enterNew();
    for (int i = 0; i < 44; ++i)
        Text2[i].setText("");
    // Has to come after the loop, which empties the account boxes 31 to 42 as well.
    caricacodiciiva();
    for (forms::CheckBox* c : {&riba, &consumatore, &indrib, &indeti, &differ, &pa})
        c->setValue(0);
    for (forms::CheckBox* c : {&alle, &soggiva, &postael})
        c->setValue(1);
    prezz[0].setValue(true);
    Combo1.setListIndex(0);
    Combo2.setListIndex(0);
    Combo3.setListIndex(0);
    bloccovettore_ = true;
    Combo4.setListIndex(0);
    bloccovettore_ = false;
    Text2[0].setFocus();
}

// When duplicate returns false the form is left as it was. Otherwise the accounts are proposed
// afresh, so the copy gets a free customer account instead of sharing the one it was copied from.
void Ambcli::duplicacliente()
{
    if (!window_.duplicate("Duplicazione anagrafica"))
        return;
    caricacodiciiva();
    // Differs from nuovocliente: postael is cleared here but ticked there, and pa, the price
    // choice and Combo3 are not touched.
    for (forms::CheckBox* c : {&riba, &consumatore, &indrib, &indeti, &differ, &postael})
        c->setValue(0);
    alle.setValue(1);
    soggiva.setValue(1);
    Combo1.setListIndex(0);
    Combo2.setListIndex(0);
    Text2[0].setFocus();
}

// Proposes the four accounts from the default ones in the tables, entries 1 to 4 of contidefault.
// The customer account takes only its group and ledger from entry 1, as its last four digits must
// be a number still free; the other three are copied whole.
void Ambcli::caricacodiciiva()
{
    const auto& d = tables_.contidefault;
    const std::string& s1 = d[1][0];
    Text2[31].setText(vb::mid(s1, 1, 2));
    Text2[32].setText(vb::mid(s1, 3, 2));
    for (int a = 1; a <= 3; ++a) {
        // Account 1 reads entry 2 and fills boxes 34 to 36, account 3 reads entry 4 and fills
        // boxes 40 to 42.
        const std::string& s = d[static_cast<size_t>(a + 1)][0];
        Text2[31 + 3 * a].setText(vb::mid(s, 1, 2));
        Text2[32 + 3 * a].setText(vb::mid(s, 3, 2));
        Text2[33 + 3 * a].setText(vb::mid(s, 5, 4));
    }
    // Group and ledger are read back from the boxes filled above, so this has to follow them: a
    // default starting with 2401 searches group 24, ledger 1.
    long proposal = firstFreeAccount(program_.files(), static_cast<long>(vb::val(Text2[31].text())),
                                     static_cast<long>(vb::val(Text2[32].text())));
    // With every number of the ledger taken the proposal passes 9999; the store refuses it.
    Text2[33].setText(amb::masters::digits(proposal, 4));
}

// Runs in a fixed order: checks, mail notice, record filled and stored, ledger account, back to
// browsing. Each return before the end leaves the editing layout open with what was typed, so the
// user can correct it and store again.
void Ambcli::memorizzacliente()
{
    // Each row starts with the box and its lowest and highest number, both allowed: 24 passes in
    // box 31, while 0 or 25 stops the store. Only the three pieces of the customer account are
    // checked here, not the other accounts.
    static const amb::masters::BoxRange ranges[] = {
        {31, 1, 24, 2, "Il numero del gruppo del conto cliente deve essere compreso tra 1 e 24"},
        {32, 1, 99, 2, "Il numero del mastro del conto cliente deve essere compreso tra 1 e 99"},
        {33, 1, 9999, 4, "Il numero del conto cliente deve essere compreso tra 1 e 9999"}};
    // The address is checked when it is typed: one stored as it is stays with the customer.
    if (!amb::masters::checkRanges(app(), Text2, ranges) ||
        !amb::masters::checkMailAddress(
            app(), Text2[17], window_.modo == Modo::Modify ? window_.loaded.email : std::string()))
        return;
    // The documents' mail asked for with nowhere to send it: said, as the documents say it, and
    // the customer stored as typed.
    if (const std::string avviso =
            amb::report::postaSenzaIndirizzo(postael.value() == 1, Text2[17].text());
        !avviso.empty())
        app().msgBox(avviso, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    app().setMousePointer(forms::MousePointer::Hourglass);
    CustomerFiles& f = program_.files();
    if (window_.modo == Modo::New) {
        setcliente();
        if (!window_.storeNew()) {
            app().setMousePointer(forms::MousePointer::Default);
            app().msgBox("Il cliente non è stato memorizzato: l'archivio clienti non può essere "
                         "aggiornato",
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            return;
        }
        // Only after a successful store, since the account is created for window_.recordNumber; a
        // customer that was refused gets no account.
        accountOf(f);
    } else if (window_.modo == Modo::Modify) {
        setcliente();
        // A change that was not written stays on the form, to be stored again.
        if (!window_.storeChange())
            return;
        accountOf(f);
    }
    window_.browsing();
}

// The outcome is reported but not returned, so a failure here does not undo the customer, who is
// already stored, and memorizzacliente still goes back to browsing.
void Ambcli::accountOf(CustomerFiles& f)
{
    amb::masters::reportAccount(
        app(), amb::archives::creacontocli(f.tot, f.con, window_.record, window_.recordNumber));
}

void Ambcli::annullacliente()
{
    window_.browsing();
    // Browsing again before the reload, so that the fields' focus does not re-enter editing.
    caricacliente();
    // The search box is no field of the customer, so the cursor can rest there without starting a
    // change.
    nome.setFocus();
}

// Copies the chosen carrier's three lines into boxes 18 to 20, where they can still be edited; the
// customer keeps the text, not a link to the carrier's entry.
void Ambcli::Combo4_Click()
{
    if (bloccovettore_)
        return;
    int p = Combo4.listIndex();
    // No selection gives -1, and the size check keeps the index inside vettori.
    if (p < 0 || p >= static_cast<int>(tables_.vettori.size()))
        return;
    const Carrier& c = tables_.vettori[static_cast<size_t>(p)];
    for (int k = 0; k < 3; ++k) {
        std::string t = vb::trim(c.lines[static_cast<size_t>(k)]);
        // A line holding just "*" leaves its box alone, while an empty line clears it: the lines
        // "A", "*" and "" put A in box 18, keep box 19 and empty box 20.
        if (t != "*")
            Text2[18 + k].setText(t);
    }
}

// --- Checks ---

void Ambcli::b_iva_Click(int index)
{
    // Button 0 checks the tax code, the other the VAT number with its suffix. Both read the boxes,
    // not the record, so they judge what is typed before it is stored, and they only show a
    // message.
    const amb::masters::CheckMessage m =
        index == 0
            ? amb::masters::taxCodeMessage(checkTaxCode(Text2[5].text()))
            : amb::masters::vatNumberMessage(checkVatNumber(Text2[6].text(), Text2[7].text()));
    amb::masters::showCheck(app(), m);
}

// --- Delete, recover, reorder, ledger account ---

void Ambcli::schedaconto()
{
    // The account comes from the record, not from boxes 31 to 33, so the card is that of the
    // customer as last loaded or stored. The number of accounts is read from the counters at each
    // call, so accounts added since the window opened are counted.
    CustomerFiles& f = program_.files();
    showLedgerCardOf(program_, app(), f.con, f.tot.read(amb::records::CounterSlot::Conti).count,
                     window_.record.contocliente,
                     "Il conto del cliente non esiste nel piano dei conti");
}

} // namespace ambcli
