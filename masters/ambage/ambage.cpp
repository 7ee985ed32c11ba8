// The agent window. The edit state decides which layout is shown and which handlers act: while
// browsing (0) the scroll bar, the search box and the command row are shown; while editing
// (1 new, 2 change) only the store and cancel buttons. controllaposizione is the one way into
// the editing layout and returnToBrowsing / annullaagente the ways out.

#include "masters/ambage/ambage.h"

#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "common/masters/fiscal_checks.h"
#include "common/masters/office_layout.h"
#include "masters/ambage/ambagec.h"
#include "masters/ambage/ambagee.h"
#include "masters/ambage/ambagef.h"
#include "masters/ambage/ambagep.h"
#include "masters/ambage/program.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/strings.h"

#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace ambage {

using amb::records::RecAgente;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

using namespace amb::masters::layout;
constexpr const auto& office = amb::masters::registeredOfficeBoxes;
constexpr const auto& second = amb::masters::secondOfficeBoxes;

// Text2(0) to Text2(24): the field each box shows and stores, its place, and how many
// characters it takes when fewer than the field holds (0: as many as the field holds).
struct Box
{
    // A pointer to the member, so that this one table drives both showing and storing: a box's
    // index here is its index in Text2.
    std::string RecAgente::*field;
    FramePlace place;
    int maxLength;
};

// clang-format off
const Box boxes[Ambage::boxCount] = {
    {&RecAgente::nome,              office[0], 0},
    {&RecAgente::intestazione,      office[1], 0},
    {&RecAgente::indirizzo,         office[2], 0},
    {&RecAgente::cap,               office[3], 0},
    {&RecAgente::citta,             office[4], 0},
    {&RecAgente::codicefiscale,     office[5], 0},
    {&RecAgente::nazione,           office[6], 0},
    {&RecAgente::partitaiva,        office[7], 0},
    {&RecAgente::nomeamm,           second[0], 0},
    {&RecAgente::intestazioneamm,   second[1], 0},
    {&RecAgente::indirizzoamm,      second[2], 0},
    {&RecAgente::capamm,            second[3], 0},
    {&RecAgente::cittaamm,          second[4], 0},
    {&RecAgente::telefono1,         second[5], 0},
    {&RecAgente::telefono2,         second[6], 0},
    {&RecAgente::telefono3,         {2, {1620, row(5), 1300, 300}}, 0},
    {&RecAgente::email,             {2, {1620, row(6), 4020, 300}}, 0},
    {&RecAgente::banca,             {3, {1440, row(0), 4200, 300}}, 0},
    {&RecAgente::iban,              {3, {1440, row(2), 600, 300}}, 0},
    {&RecAgente::cin,               {3, {2100, row(2), 300, 300}}, 0},
    {&RecAgente::abi,               {3, {2460, row(2), 720, 300}}, 0},
    {&RecAgente::cab,               {3, {3240, row(2), 720, 300}}, 0},
    {&RecAgente::contocorrente,     {3, {4020, row(2), 1800, 300}}, 0},
    {&RecAgente::linkCode,          {3, {4200, row(3), 720, 300}}, 0},
    {&RecAgente::commissionPercent, {3, {4200, row(4), 720, 300}}, 4},
};

// The two shared tables supply 10 of the 16 captions and the list below the other six; adding one
// means raising fieldLabelCount too, or the static_assert stops the build.
constexpr auto fieldLabels = joined(
    amb::masters::registeredOfficeCaptions,
    amb::masters::secondOfficeCaptions,
    std::array<FrameCaption, 6>{{
        {{2, {120, row(6) + 45, 1440, 270}}, "E Mail"},
        {{3, {120, row(0) + 45, 1260, 270}}, "Banca appoggio"},
        {{3, {1440, row(1) + 45, 4380, 270}}, "ITxx   CIN ABI     CAB     C/C"},
        {{3, {120, row(2) + 45, 1260, 270}}, "Codice IBAN"},
        {{3, {120, row(3) + 45, 3960, 270}}, "Codice di collegamento ai clienti"},
        {{3, {120, row(4) + 45, 3960, 270}}, "Percentuale di provvigione standard"},
    }});
// clang-format on
static_assert(std::size(fieldLabels) == Ambage::fieldLabelCount);

} // namespace

// The window supplies the agent-specific steps as callbacks and window_ decides when to run them.
// window_ and texts_ are declared after the controls in the class, so the controls already exist
// when masterControls collects them.
Ambage::Ambage(Program& program)
    : forms::Form(program.app(), "ambage", {0, 0, 12000, 8900}, "Gestione archivio agenti"),
      program_(program),
      window_(amb::masters::masterControls(*this), {"Anagrafica non trovata", "L'agente "},
              {[this] { caricaagente(); }, [this] { visagente(); },
               [this] { controllaposizione(); }, [this] { returnToBrowsing(); },
               [this] { mostrabottoniage(); }, [this](bool editing) { nascondibottoni(editing); }},
              program.files().agents, program.files().err)
{
    window_.nameSearchTexts("agente");
    label2.setForeColor(forms::rgb(255, 255, 255));
    label2.setBackColor(forms::rgb(192, 0, 0));
    label2.setFontBold(true);
    nome.setMaxLength(40);
    // The position in this list is the button's index everywhere else: bottone_Click switches on
    // it, and 8 and 9 are the cancel and store buttons that the editing layout shows.
    static const char* const captions[13] = {
        "Esci",        "Nuovo",   "Modifica",  "Duplica", "Elimina",   "Elenco",  "Clienti",
        "Provvigioni", "Annulla", "Memorizza", "Note",    "Fatturato", "Riordina"};
    for (int i = 0; i < 13; ++i)
        bottone[i].setCaption(captions[i]);
    forms::Frame* const frames[] = {&Frame1, &Frame2, &Frame3};
    std::vector<forms::BoundText<RecAgente>> bound;
    for (int i = 0; i < boxCount; ++i) {
        amb::masters::placeIn(Text2[i], frames, boxes[i].place);
        Text2[i].setMaxLength(boxes[i].maxLength);
        bound.push_back(forms::bind(Text2[i], boxes[i].field));
    }
    texts_ = forms::BoundTexts<RecAgente>(std::move(bound));
    amb::masters::placeCaptions(fieldLabel, frames, fieldLabels, false);
    b_iva[0].setCaption("verifica");
    b_iva[1].setCaption("verifica");

    window_.showWhileEditing({&b_copia, &b_iva[0], &b_iva[1]});
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    window_.closeBoxEnds([this] { program_.endProgram(); });
    window_.wire([this] { nome_search(); },
                 [this] {
                     amb::ambsel::apriLista(program_.ambsel(), program_.codicechiamata,
                                            codiceAmbage, nome);
                 },
                 {[this] { program_.endProgram(); }, [this] { nuovoagente(); },
                  [this] { duplicaagente(); }, [this] { eliminaagente(); },
                  [this] { annullaagente(); }, [this] { memorizzaagente(); }},
                 [this](int i) { bottone_Click(i); });
    forms::pressedLook(b_cerca, 7440, 7460);
    forms::pressedLook(b_lista, 7440, 7460);
    forms::pressedLook(b_copia, row(5), row(5) + 10);
    // The tops repeat the rectangle given to b_iva in the class, so the two must change together.
    // Button 1 rests at row(5) and sits at row(5) + 10 while held down.
    b_iva.MouseDown = [this](int i, int, int, int, int) { b_iva[i].setTop(row(4 + i) + 10); };
    b_iva.MouseUp = [this](int i, int, int, int, int) { b_iva[i].setTop(row(4 + i)); };
    Text2.KeyPress = [this](int i, int& key) {
        // Enter is swallowed and moves to the next box, 0 to 1 and so on up to 24. In box 24 there
        // is no next one, so the key is left as it came.
        if (key == 13 && i < boxCount - 1) {
            key = 0;
            Text2[i + 1].setFocus();
        }
    };
    // Focus on a data box is itself what leads into editing. Any code that calls setFocus on a
    // Text2 box therefore also runs controllaposizione.
    Text2.GotFocus = [this](int) { controllaposizione(); };
    b_copia.Click = [this] {
        // Copies name, heading, address, postcode and town from the registered office to the same
        // fields of the second one, 8 places further on: box 3 (cap) goes to box 11 (capamm).
        for (int i = 0; i < 5; ++i)
            Text2[8 + i].setText(vb::trim(Text2[i].text()));
        Text2[8].setFocus();
    };
    b_iva.Click = [this](int i) { b_iva_Click(i); };
}

// --- Start-up ---

void Ambage::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.avvia())
        return;
    window_.opening();
    bottone[8].setTop(8010);
    bottone[9].setTop(8010);
    // opened() runs only with the archives open; on failure the window stays as opening() left it.
    if (!program_.openArchives())
        return;
    window_.opened();
}

void Ambage::Form_Activate()
{
    // Back from a pick in the selection list: the agent of the row picked.
    amb::ambsel::ritornoDaLista(program_.codicechiamata,
                                [this] { window_.showPicked(program_.ambsel().sceltoRecord()); });
}

// --- Showing an agent ---

void Ambage::caricaagente()
{
    // The mark for a deleted agent has to follow visagente, which rewrites Text2[0] from the
    // record. When no agent can be read, the boxes are blanked instead and the label is hidden.
    if (window_.readShown()) {
        visagente();
        window_.markIfDeleted(Text2[0]);
        return;
    }
    // The standard commission percentage keeps what it showed.
    for (int i = 0; i < boxCount - 1; ++i)
        Text2[i].setText("");
    label2.setVisible(false);
}

void Ambage::visagente()
{
    texts_.show(window_.record);
}

void Ambage::setagente()
{
    texts_.store(window_.record);
    // Has to follow the store, which copies box 6 as typed and would undo the capitals: "it" is
    // kept in the record as "IT".
    window_.record.nazione = vb::ucase(Text2[6].text());
    // Whatever is stored from the form counts as a live agent, because eliminato is what
    // eliminaagente tests to choose between deleting and recovering.
    window_.record.eliminato = 0;
}

// --- Browsing ---

void Ambage::nome_search()
{
    window_.searchName(nome.text());
}

void Ambage::controllaposizione()
{
    window_.editFrom(Text2[0]);
}

void Ambage::mostrabottoniage()
{
    for (int i = 0; i < 13; ++i)
        bottone[i].setVisible(i != 8 && i != 9);
}

void Ambage::nascondibottoni(bool mostraconferma)
{
    // Everything is hidden first, then only cancel and store come back, and only if asked for.
    // With false the whole row is empty, which frees the strip where srtval has its place.
    for (int i = 0; i < 13; ++i)
        bottone[i].setVisible(false);
    bottone[8].setVisible(mostraconferma);
    bottone[9].setVisible(mostraconferma);
}

void Ambage::returnToBrowsing()
{
    window_.browsing();
}

// --- Commands ---

void Ambage::openChild(forms::Form& child)
{
    // Set before show(), so the child already finds the current record number while it opens.
    program_.agentecorrente = window_.recordNumber;
    child.show();
}

void Ambage::bottone_Click(int index)
{
    switch (index) {
    case 5:
        openChild(program_.ambagee());
        break;
    case 6:
        openChild(program_.ambagec());
        break;
    case 7:
        openChild(program_.ambagep());
        break;
    case 10:
        program_.agentecorrente = window_.recordNumber;
        program_.tiponote = 3;
        program_.ambnote().apri(window_.recordNumber, amb::ambnote::Archivio::Agenti);
        break;
    case 11:
        openChild(program_.ambagef());
        break;
    case 12:
        window_.reorder();
        break;
    // Buttons 0 to 4, 8 and 9 do nothing here; the actions for ending, new, duplicate, delete,
    // cancel and store were handed to window_.wire.
    default:
        break;
    }
}

void Ambage::nuovoagente()
{
    // Must precede the setFocus below, whose GotFocus handler runs controllaposizione: by then the
    // window has to be in the new-agent state already.
    window_.enterNew();
    // Stops one short on purpose of the count: box 24, the commission percentage, keeps its text,
    // so if the last agent showed 10 the new one starts with 10.
    for (int i = 0; i < boxCount - 1; ++i)
        Text2[i].setText("");
    app().setMousePointer(forms::MousePointer::Default);
    Text2[0].setFocus();
}

void Ambage::duplicaagente()
{
    if (!window_.duplicate("Duplicazione anagrafica"))
        return;
    Text2[0].setFocus();
}

void Ambage::memorizzaagente()
{
    // An agent without a name would be stored and never shown: refused before any write.
    if ((window_.modo == Modo::New || window_.modo == Modo::Modify) &&
        vb::trim(Text2[0].text()).empty()) {
        app().msgBox("Inserire il nome dell'agente", MsgStyle::OkOnly | MsgIcon::Exclamation,
                     "Attenzione");
        Text2[0].setFocus();
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    AgentFiles& f = program_.files();
    // Cleared so that an error found after the store belongs to this store and not to an earlier
    // operation.
    f.err.clear();
    if (window_.modo == Modo::New) {
        // A new agent starts from an empty record: the spans agents do not use hold zeros.
        window_.record = {};
        // Fills the record only after the reset above; in the other order the typed values would
        // be wiped before being written.
        setagente();
        if (!window_.storeNew()) {
            // A write that failed names its file; a full archive or a counters slot that
            // could not be locked names the agent archive. The agent stays on the form.
            app().setMousePointer(forms::MousePointer::Default);
            forms::showFileError(app(), f.err,
                                 program_.install().companyFile(program_.ditta, "ambrelo.age"));
            return;
        }
    } else if (window_.modo == Modo::Modify) {
        // The record is not reset here as it is for a new agent, so fields without a box on the
        // form keep the values they already had.
        setagente();
        // A change that was not written stays on the form, to be stored again.
        if (!window_.storeChange())
            return;
    }
    returnToBrowsing();
}

void Ambage::annullaagente()
{
    returnToBrowsing();
    // Reading the agent again is what discards the typed text: the boxes are refilled from the
    // record.
    caricaagente();
    // Focus goes to the search box because a data box would lead straight back into editing.
    nome.setFocus();
}

// One button does both jobs, depending on the agent shown: with eliminato at 0 it deletes,
// otherwise it recovers.
void Ambage::eliminaagente()
{
    if (window_.recordNumber <= 0)
        return;
    AgentFiles& f = program_.files();
    // Taken before the question is asked, so the operation applies to the agent that was on the
    // form when the button was pressed.
    const amb::archives::MasterPlace at = window_.place();
    // Only deletion asks for confirmation; for a deleted agent the first test fails and no box
    // appears.
    if (window_.record.eliminato == 0 &&
        app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                     "Eliminazione anagrafica") != MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    f.err.clear();
    // A deleted agent's name carries one extra leading character, which mid from position 2 drops:
    // "xAgente" gives "Agente". The name is worked out now because the steps below can change the
    // record.
    const std::string name = vb::trim(
        window_.record.eliminato == 0 ? window_.record.nome : vb::mid(window_.record.nome, 2));
    const vb::SaveStatus done = window_.record.eliminato == 0
                                    ? f.agents.markDeleted(at, window_.record)
                                    : f.agents.recover(at, window_.record);
    // A copy, because caricaagente reads through the same error object and could overwrite the
    // failure before it is reported.
    const vb::Err failure = f.err;
    // Read again whether or not the operation succeeded, so the form shows what the archive now
    // holds before any message appears.
    caricaagente();
    app().setMousePointer(forms::MousePointer::Default);
    window_.refused(done, failure, name);
}

void Ambage::b_iva_Click(int index)
{
    using namespace amb::masters;
    // Button 0 checks the tax code alone; button 1 needs the country in box 6 along with the VAT
    // number in box 7. The outcome is only shown: memorizzaagente stores without running either
    // check.
    const CheckMessage m = index == 0
                               ? taxCodeMessage(checkTaxCode(Text2[5].text()))
                               : vatNumberMessage(checkVatNumber(Text2[6].text(), Text2[7].text()));
    showCheck(app(), m);
}

} // namespace ambage
